// The demonstration grid as a paste meets it: what its typed cells take, and the rows and
// columns a paste adds.
#include <gtest/gtest.h>

#include <string>

#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Clipboard.h"
#include "tools/gridview/DemoGrid.h"
#include "tools/gridview/PastedValues.h"

namespace {

constexpr int Done = 3, Progress = 4, Amount = 6;

class DemoGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Grid = new TQuillStringGrid(Form);
        Grid->SetParent(Form);
        gridview::FillDemoGrid(*Grid);
        gridview::KeepDemoShape(*Grid);
        TGridOptions options = Grid->Options();
        options.Include(goEditing);
        Grid->SetOptions(options);
    }
    void TearDown() override { delete Form; }

    TForm* Form = nullptr;
    TQuillStringGrid* Grid = nullptr;
};

// A value pasted and the same value typed are held or refused alike.
TEST_F(DemoGridTest, ACellWithAControlHoldsOnlyWhatTheControlShows)
{
    gridview::CheckTypedValues(*Grid);
    struct Case {
        int Col;
        std::string Value;
        bool Holds;
    };
    const Case cases[] = {
        {Progress, "55", true},       {Progress, "0", true},      {Progress, "100", true},
        {Progress, "xyz", false},     {Progress, "150", false},   {Progress, "-1", false},
        {Done, Grid->CheckTrue(), true}, {Done, Grid->CheckFalse(), true}, {Done, "maybe", false},
        {1, "maybe", true}, // a name takes any text
    };
    for (const Case& c : cases) {
        std::string value = c.Value;
        EXPECT_EQ(gridview::CellCanHold(*Grid, c.Col, 2, value), c.Holds) << c.Value << " in column " << c.Col;
        std::string typed = c.Value;
        bool valid = true;
        Grid->OnCellValidate(Grid, c.Col, 2, typed, valid);
        EXPECT_EQ(valid, c.Holds) << c.Value << " typed into column " << c.Col;
    }
}

TEST_F(DemoGridTest, RowsAndColumnsAPasteAddsAreShapedAsTheOthers)
{
    const int rows = Grid->RowCount(), cols = Grid->ColCount();
    // Two lines pasted from the last row's Done on: a row and a column more.
    Clipboard()->SetAsText("Y\t40\tn\t1.00\t5\tx\r\nY\t30\tm\t2.00\t6\ty");
    Grid->SetSelection({Done, rows - 1, Done, rows - 1});
    Grid->PasteSelectionFromClipboard();
    ASSERT_EQ(Grid->RowCount(), rows + 1);
    ASSERT_EQ(Grid->ColCount(), cols + 1);
    EXPECT_EQ(Grid->Cells(Amount, rows), "2.00");
    EXPECT_EQ(Grid->Cells(0, rows), std::to_string(rows)) << "the new row numbered after the others";
    EXPECT_EQ(Grid->Cells(cols, 0), "Column " + std::to_string(cols)) << "the new column headed";
    // The new row's Done is a ticked box and its Progress a bar, as in the rows above.
    EXPECT_TRUE(Grid->HasCheckBox(Done, rows));
    bool ticked = false;
    EXPECT_TRUE(Grid->GetCheckBoxState(Done, rows, ticked) && ticked);
    EXPECT_TRUE(Grid->HasProgress(Progress, rows));
    EXPECT_EQ(Grid->Cells(Progress, rows), "30");
    // Every amount lines up on the right, the pasted one too.
    for (int r = 1; r < Grid->RowCount(); ++r)
        EXPECT_EQ(Grid->ResolveCellAlignment(Amount, r).first, taRightJustify) << "row " << r;
}

} // namespace
