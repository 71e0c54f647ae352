// Values committed from the in-place editor move the footer row's running
// totals, as any single edit does, instead of counting the column again.
#include "grid/interact/tests/GridEditingFixture.h"

#include "grid/base/CellProperties.h"
#include "grid/model/FloatingFooter.h"

#include <vector>

namespace {

class GridEditFooterTest : public GridEditingTest {
protected:
    static constexpr int Rows = 300;
    // Rows far below the view, which painting never reads.
    static constexpr int FarRow = 100;

    void FillWithFooter(TColumnCalcType Calc)
    {
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(1);
        Grid->FloatingFooter().SetVisible(true);
        for (int r = 1; r < Rows - 1; ++r) Grid->SetCells(1, r, std::to_string(r));
        Grid->GetCellProperties(1, Rows - 1)->SetCalcType(Calc);
        Grid->CalcFooter(-1);
    }
    // Types the text into the current cell and commits it with Enter.
    void Commit(int ARow, std::string_view Text)
    {
        Grid->FocusCell(1, ARow, true);
        Type(Text);
        Press(VK_RETURN);
    }
    std::string Footer() { return Grid->Cells(1, Rows - 1); }
};

TEST_F(GridEditFooterTest, CommittedValuesMoveTheTotalsAsAFullCalculationWould)
{
    for (const TColumnCalcType calc : {acSUM, acAVG, acMIN, acMAX, acSTDDEV, acDISTINCT, acCOUNT}) {
        SCOPED_TRACE(testing::Message() << "calculation " << calc);
        FillWithFooter(calc);
        int farReads = 0;
        Grid->OnGetDisplText = [&](TObject*, int, int ARow, std::string&) { farReads += ARow >= FarRow; };
        // The smallest value replaced, a number turned into a text, a
        // value repeated.
        Commit(1, "500");
        Commit(2, "x");
        Commit(3, "4");
        EXPECT_EQ(Grid->Cells(1, 2), "x");
        EXPECT_EQ(farReads, 0) << "the commit read the column again";
        const std::string kept = Footer();
        Grid->CalcFooter(-1);
        EXPECT_EQ(kept, Footer());
        Grid->OnGetDisplText = nullptr;
    }
}

} // namespace

namespace {

// A grid that writes down the cells CellValueChanged is told of.
struct TValueRecordingGrid : TQuillStringGrid {
    using TQuillStringGrid::TQuillStringGrid;
    void CellValueChanged(int ACol, int ARow) override
    {
        Changed.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
        TQuillStringGrid::CellValueChanged(ACol, ARow);
    }
    std::vector<std::string> Changed;
};

} // namespace

TEST_F(GridEditFooterTest, AValidatedEditAndANewCalculationKindReportTheChangedCell)
{
    delete Grid;
    auto* grid = new TValueRecordingGrid(Form);
    Grid = grid;
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 500, 300);
    TGridOptions options = Grid->Options();
    options.Include(goEditing);
    Grid->SetOptions(options);
    FillWithFooter(acSUM);
    Grid->SetFocus();
    grid->Changed.clear();
    Commit(2, "1000");
    EXPECT_EQ(grid->Changed, std::vector<std::string>{"1,2"});
    const std::string sum = Footer();
    Grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& Valid) { Valid = false; };
    Commit(3, "7");
    EXPECT_EQ(grid->Changed.size(), 1u) << "a refused value changed nothing";
    Press(VK_ESCAPE);
    Grid->OnCellValidate = nullptr;
    Grid->FloatingFooter().SetColumnCalc(1, acMAX);
    EXPECT_EQ(grid->Changed.back(), "1," + std::to_string(Rows - 1));
    EXPECT_EQ(Footer(), "1000.00") << "the footer counts the new way at once";
    EXPECT_NE(sum, Footer());
}
