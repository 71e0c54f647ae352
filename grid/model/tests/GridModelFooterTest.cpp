// The footer row's running totals with no window: moved by edits, by rows
// coming and going and by merged areas, they show what a fresh pass over the
// column shows; anything else that changes what a footer counts makes it read
// its column again.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "grid/model/CellNumbers.h"
#include "grid/model/GridModel.h"

namespace {

using grid::TFooterCell;
using grid::TFooterCellValue;
using grid::TFooterFrame;
using grid::TFooterTotals;
using grid::TGridModel;

// A grid of one fixed row, counted rows and the footer row last, whose
// column 1 and 2 footers calculate. It reads its cells from the model and
// writes what a footer shows into a map, counting the cells it reads.
struct TFooterGrid final : grid::TFooterOwner {
    explicit TFooterGrid(TGridModel& AModel) : Model(AModel) {}
    TFooterFrame FooterFrame() const override { return {true, 1, Model.Rows().ShownCount(), CountsHidden, 3}; }
    TFooterCell FooterCell(int ACol) const override
    {
        const auto cell = Calcs.find(ACol);
        return cell == Calcs.end() ? TFooterCell{} : TFooterCell{&Cells[static_cast<std::size_t>(ACol)].back(), cell->second};
    }
    // Column ACol's footer cell is made anew.
    void NewFooterCell(int ACol) { Cells[static_cast<std::size_t>(ACol)].emplace_back(); }
    TFooterCellValue FooterCellValue(int ACol, int AReal, TColumnCalcType Calc) override
    {
        ++Reads;
        TFooterCellValue value;
        if (Merged.contains(AReal)) {
            value.Counted = false;
            return value;
        }
        const std::string& text = Model.Rows().Text(ACol, AReal);
        if (TFooterTotals::WantsTexts(Calc)) value.Folded = text;
        if (TFooterTotals::WantsNumbers(Calc)) value.HasNumber = grid::TryStatisticValue(text, value.Number);
        return value;
    }
    void ShowFooterNumber(int ACol, double Result, grid::TShownFooterNumber&) override { Shown[ACol] = Result; }
    void ShowFooterCount(int ACol, int Count) override { Shown[ACol] = Count; }
    void ShowFooterText(int ACol, const std::string& Text) override { Texts[ACol] = Text; }
    // The custom calculation answers with its column and row.
    std::string FooterCalcText(int ACol, int ARow) override { return std::to_string(ACol) + "@" + std::to_string(ARow); }

    TGridModel& Model;
    std::map<int, TColumnCalcType> Calcs{{1, acSUM}, {2, acMAX}};
    // The footer cells' objects, the last of each column the current one.
    std::vector<std::deque<char>> Cells = std::vector<std::deque<char>>(3, std::deque<char>(1));
    bool CountsHidden = false;
    // Real rows whose cells a merged area covers.
    std::map<int, bool> Merged;
    std::map<int, double> Shown;
    std::map<int, std::string> Texts;
    int Reads = 0;
};

struct GridModelFooterTest : ::testing::Test {
    void SetUp() override
    {
        // Fixed row, five counted rows, footer row.
        Model.Rows().SetShownCount(7);
        const char* numbers[] = {"head", "1", "2", "x", "4", "5", ""};
        for (int r = 0; r < 7; ++r) {
            Model.Rows().SetText(1, r, numbers[r]);
            Model.Rows().SetText(2, r, numbers[r]);
        }
        Model.UpdateFooter(-1, Grid);
    }
    // What a fresh pass over the column shows now.
    double Fresh(int ACol)
    {
        TGridModel copy;
        copy.Rows().SetShownCount(Model.Rows().Total());
        for (int r = 0; r < Model.Rows().Total(); ++r) {
            copy.Rows().SetText(ACol, r, Model.Rows().Text(ACol, r));
            copy.Rows().SetHidden(r, Model.Rows().IsHidden(r));
        }
        TFooterGrid fresh(copy);
        fresh.Calcs = Grid.Calcs;
        fresh.CountsHidden = Grid.CountsHidden;
        fresh.Merged = Grid.Merged;
        copy.UpdateFooter(ACol, fresh);
        return fresh.Shown.at(ACol);
    }
    TGridModel Model;
    TFooterGrid Grid{Model};
};

TEST_F(GridModelFooterTest, EditsMoveTheTotalsWithoutReadingTheColumnAgain)
{
    EXPECT_EQ(Grid.Shown.at(1), 12);
    EXPECT_EQ(Grid.Shown.at(2), 5);
    Grid.Reads = 0;
    struct TEdit {
        int Row;
        const char* Text;
    };
    // The maximum leaving its row and coming back, a text turning into a
    // number, and a row outside the counted rows that changes nothing.
    const TEdit edits[] = {{5, "3"}, {3, "10"}, {2, "-7"}, {5, "11"}, {0, "100"}, {6, "100"}};
    for (const TEdit& edit : edits) {
        for (int c : {1, 2}) {
            Model.StoreCellText(c, edit.Row, edit.Text, Grid);
            Model.FooterCellEdited(c, edit.Row, Grid.FooterFrame(), Grid);
        }
        for (int c : {1, 2}) EXPECT_EQ(Grid.Shown.at(c), Fresh(c)) << "column " << c << " after row " << edit.Row;
    }
    // Two reads per counted edit (the value that goes and the one that comes).
    EXPECT_EQ(Grid.Reads, 2 * 2 * 4);
}

TEST_F(GridModelFooterTest, HiddenRowsCountOnlyWhenTheFooterSaysSo)
{
    Model.Rows().SetHidden(4, true);
    Model.FooterCellsChanged(Grid);
    EXPECT_EQ(Grid.Shown.at(1), 8) << "hidden rows are left out";
    // An edit in a hidden row shows at once: no cell edit follows it.
    Model.StoreCellText(1, 4, "40", Grid);
    EXPECT_EQ(Grid.Shown.at(1), 8);
    Grid.CountsHidden = true;
    Model.FooterCellsChanged(Grid);
    EXPECT_EQ(Grid.Shown.at(1), 48);
    Model.StoreCellText(1, 4, "41", Grid);
    EXPECT_EQ(Grid.Shown.at(1), 49) << "a counted hidden row's edit shows without a cell edit";
}

TEST_F(GridModelFooterTest, ACountAndACustomTextTakeTheHiddenRowsInOnlyWhenTheFooterCountsThem)
{
    Grid.Calcs = {{1, acCOUNT}, {2, acCUSTOM}};
    Model.Rows().SetHidden(4, true);
    for (const bool countsHidden : {false, true}) {
        Grid.CountsHidden = countsHidden;
        Model.UpdateFooter(-1, Grid);
        // Five rows between the fixed row and the footer row, one hidden.
        EXPECT_EQ(Grid.Shown.at(1), countsHidden ? 5 : 4);
        EXPECT_EQ(Grid.Texts.at(2), countsHidden ? "2@6" : "2@5") << "the footer row counted below the hidden rows";
    }
}

TEST_F(GridModelFooterTest, RowsInsertedAndRemovedAmongTheCountedRowsKeepTheTotalsInStep)
{
    struct TCase {
        const char* Name;
        int Row;
        bool Insert;
        // Whether the change stays among the counted rows.
        bool InStep;
    };
    const TCase cases[] = {
        {"insert among the counted rows", 2, true, true},
        {"remove among the counted rows", 3, false, true},
        {"insert before the footer row", 6, true, true},
        {"insert after the footer row", 7, true, false},
        {"remove the fixed row", 0, false, false},
    };
    for (const TCase& c : cases) {
        Model = TGridModel{};
        Grid.Shown.clear();
        SetUp();
        Grid.Reads = 0;
        if (c.Insert) {
            const std::vector<int> before{c.Row};
            Model.Rows().InsertShownRowsBefore(before);
            Model.Rows().SetText(1, c.Row, "20");
            Model.Rows().SetText(2, c.Row, "20");
            Model.FooterRowsChanging(c.Row, 1, grid::TRowChange::Inserted, Grid);
        } else {
            Model.FooterRowsChanging(c.Row, 1, grid::TRowChange::Removing, Grid);
            (void)Model.Rows().RemoveRows(c.Row, c.Row + 1, [](int, bool) { return true; });
        }
        Model.FooterCellsChanged(Grid);
        for (int col : {1, 2}) EXPECT_EQ(Grid.Shown.at(col), Fresh(col)) << c.Name << ", column " << col;
        if (c.InStep) EXPECT_EQ(Grid.Reads, 2) << c.Name << ": only the changed row is read";
        else EXPECT_GT(Grid.Reads, 2) << c.Name << ": the columns are read again";
    }
}

TEST_F(GridModelFooterTest, AnotherFooterCellOrCalculationIsCalculatedAfresh)
{
    Grid.Calcs[1] = acAVG;
    Model.FooterCellEdited(1, 2, Grid.FooterFrame(), Grid);
    EXPECT_EQ(Grid.Shown.at(1), 3);
    // A footer cell made anew with the same calculation.
    Grid.NewFooterCell(2);
    Model.Rows().SetText(2, 2, "9");
    Grid.Reads = 0;
    Model.FooterCellEdited(2, 2, Grid.FooterFrame(), Grid);
    EXPECT_EQ(Grid.Shown.at(2), 9);
    EXPECT_EQ(Grid.Reads, 5) << "every counted row is read";
}

TEST_F(GridModelFooterTest, AMergedAreaCountsOnceWhileItsCellsAreWritten)
{
    // Rows 1..2 merged: row 2 is covered and stops counting.
    Model.FooterAreaChanging(1, 1, 1, 2, true, Grid);
    Model.SetFooterAreaOut(true);
    Model.StoreCellText(1, 2, "", Grid);
    Model.SetFooterAreaOut(false);
    Grid.Merged[2] = true;
    Model.FooterAreaChanging(1, 1, 1, 2, false, Grid);
    EXPECT_EQ(Grid.Shown.at(1), 10);
    EXPECT_EQ(Grid.Shown.at(1), Fresh(1));
}

} // namespace
