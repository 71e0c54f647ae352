// Sorting the string grid: the styles, keys and comparisons the grid's events
// and cells decide, indexes, rows and their lists moving, groups and
// unsorting. The orders of stored texts are the model's, tested there.
#include "grid/tests/QuillGridFixture.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "grid/util/AuxLists.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/SortSettings.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// Sorting reads dates and numbers through the global format settings, so the fixture sets them to
// known values and puts the old ones back for the tests that follow.
class QuillGridSortTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        QuillGridTest::SetUp();
        // Copied before the first change; TearDown restores this copy.
        saved = FormatSettings();
        FormatSettings().DateSeparator = '/';
        FormatSettings().TimeSeparator = ':';
        FormatSettings().ShortDateFormat = "dd/mm/yyyy";
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
    }
    void TearDown() override
    {
        FormatSettings() = saved;
        QuillGridTest::TearDown();
    }

    // One fixed row, then the values in column 1 and their row number in column 2.
    void FillColumn(const std::vector<std::string>& Values)
    {
        Grid->SetColCount(3);
        // One row more than there are values, for the fixed row on top.
        Grid->SetRowCount(static_cast<int>(Values.size()) + 1);
        Grid->SetFixedRows(1);
        for (std::size_t i = 0; i < Values.size(); ++i) {
            Grid->SetCells(1, static_cast<int>(i) + 1, Values[i]);
            // The number counts from 0, so data row r starts with r - 1. After a sort, column 2
            // tells where each row came from.
            Grid->SetCells(2, static_cast<int>(i) + 1, std::to_string(i));
        }
    }
    // Joins the column's rows below the fixed ones with bars, as in "a|b|d". Footer rows are
    // included, while hidden rows are missing because RowCount covers the rows shown.
    std::string Column(int ACol)
    {
        std::string s;
        for (int r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
            s += (r > Grid->FixedRows() ? "|" : "") + Grid->Cells(ACol, r);
        return s;
    }

    TFormatSettings saved;
};

TEST_F(QuillGridSortTest, ShownTextsAndTheFormatEventDecideTheKeys)
{
    // Texts shown other than stored send every cell through the grid, with
    // the prefix the format event gives.
    FillColumn({"$ 10", "$ 9", "abc", "$ 100"});
    Grid->OnGetDisplText = [](TObject*, int, int, std::string& Value) {
        if (Value == "abc") Value = "$ 50";
    };
    // The event sets the style and the prefix by reference. The prefix is removed before the rest
    // is compared, so "$ 9" sorts as 9.
    Grid->OnGetFormat = [](TObject*, int, TSortStyle& AStyle, std::string& Prefix, std::string&) {
        AStyle = ssNumeric;
        Prefix = "$ ";
    };
    Grid->Sort(1, sdAscending);
    // The sort sees "abc" as its shown text "$ 50" and puts it between 10 and 100; the column is
    // read back as stored.
    EXPECT_EQ(Column(1), "$ 9|$ 10|abc|$ 100");
    // Rows 1 and 3 now hold 9 and, as shown, 50, so the first one is smaller.
    EXPECT_EQ(Grid->CompareRowCells(1, 1, 3, false), -1);
    Grid->OnGetDisplText = nullptr;
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(Column(1), "$ 9|$ 10|$ 100|abc") << "stored, abc is no number";
}

TEST_F(QuillGridSortTest, IndexedSortUsesEachEntrysDirection)
{
    FillColumn({"a", "b", "a", "b"});
    // Column 0 keeps the original row number, which tells the equal texts apart.
    for (int r = 1; r <= 4; ++r) Grid->SetCells(0, r, std::to_string(r));
    // Without an index there is nothing to sort by, and the call throws.
    EXPECT_THROW(Grid->QSortIndexed(), EQuillGridError);
    // Column 1 goes first, descending, and column 0 breaks ties, ascending: the b rows 2 and 4
    // come before the a rows 1 and 3.
    Grid->SortIndexes().AddIndex(1, false);
    Grid->SortIndexes().AddIndex(0, true);
    Grid->QSortIndexed();
    EXPECT_EQ(Column(0), "2|4|1|3");
    EXPECT_EQ(Grid->SortIndexes().Count(), 2);
    Grid->SortByColumn(1);
    EXPECT_EQ(Grid->SortIndexes().Count(), 0) << "a column sort forgets the indexes";
}

TEST_F(QuillGridSortTest, CustomAndRawComparisonsDecide)
{
    FillColumn({"ccc", "a", "bb"});
    Grid->OnGetFormat = [](TObject*, int, TSortStyle& AStyle, std::string&, std::string&) { AStyle = ssCustom; };
    // Compares by length, which gives an order the grid could not get from a built-in style by
    // chance; descending then runs 3, 2, 1.
    Grid->OnCustomCompare = [](TObject*, std::string a, std::string b, int& Res) {
        Res = static_cast<int>(a.size()) - static_cast<int>(b.size());
    };
    Grid->Sort(1, sdDescending);
    EXPECT_EQ(Column(1), "ccc|bb|a");
    Grid->OnGetFormat = [](TObject*, int, TSortStyle& AStyle, std::string&, std::string&) { AStyle = ssRaw; };
    // A raw comparison is given two row numbers instead of two texts, so the handler fetches the
    // cells itself.
    Grid->OnRawCompare = [this](TObject*, int ACol, int Row1, int Row2, int& Res) {
        Res = Grid->Cells(ACol, Row1).compare(Grid->Cells(ACol, Row2));
    };
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(Column(1), "a|bb|ccc");
}

TEST_F(QuillGridSortTest, CheckBoxesSortUntickedFirst)
{
    FillColumn({"", "", ""});
    Grid->AddCheckBox(1, 1, true, false);
    Grid->AddCheckBox(1, 2, false, false);
    Grid->AddCheckBox(1, 3, true, false);
    Grid->Sort(1, sdAscending);
    // The cell texts are empty, so the tick state alone decides. Row number 1, the unticked one,
    // moves up, and the two ticked rows keep their order.
    EXPECT_EQ(Column(2), "1|0|2");
}

TEST_F(QuillGridSortTest, UnSortRestoresTheFirstOrderAfterTwoSorts)
{
    FillColumn({"c", "a", "d", "b"});
    Grid->Sort(1, sdAscending);
    Grid->Sort(2, sdDescending);
    Grid->Sort(1, sdDescending);
    // Undoes the whole chain of sorts, returning to the order before the first one and not just to
    // that before the last.
    Grid->QUnSort();
    EXPECT_EQ(Column(1), "c|a|d|b");
    EXPECT_EQ(Column(2), "0|1|2|3");
}

TEST_F(QuillGridSortTest, SortMovesObjectsAndHeightsButKeepsFixedPartsAndFooters)
{
    FillColumn({"b", "c", "a", "z"});
    Grid->SetFixedCols(1);
    Grid->SetFixedFooters(1);
    for (int r = 1; r <= 4; ++r) Grid->SetCells(0, r, "h" + std::to_string(r));
    // Colour and height are put on the row of "a", which the sort moves from row 3 to row 1.
    Grid->SetColors(1, 3, clRed);
    Grid->SetRowHeights(3, 40);
    // Without this the fixed column would be sorted along with its rows.
    Grid->SortSettings().SetNormalCellsOnly(true);
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(Column(1), "a|b|c|z") << "the footer row stays last";
    EXPECT_EQ(Column(0), "h1|h2|h3|h4") << "the fixed column keeps its order";
    EXPECT_EQ(Grid->Colors(1, 1), clRed);
    EXPECT_EQ(Grid->RowHeights(1), 40);
    // The height moved away with its row; the row that took its place has the default height.
    EXPECT_EQ(Grid->RowHeights(3), Grid->DefaultRowHeight());
}

TEST_F(QuillGridSortTest, EveryRowListFollowsItsRowThroughSortAndUnsort)
{
    // Rows "e".."a" with "c" hidden; the shown rows e d b a each carry a
    // height, a colour, a flag or a selection, and sort into a b d e.
    for (bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "selection by real row" : "selection by display row");
        FillColumn({"e", "d", "c", "b", "a"});
        Grid->MouseActions().SetDisjunctRowSelect(true);
        Grid->MouseActions().SetRowSelectPersistent(persistent);
        Grid->HideRow(3);
        Grid->InitSortXRef();
        // Selection flags are kept by display row or by real row, depending on the persistent
        // setting. With row 3 hidden, display row 4 is real row 5.
        const auto flagIndex = [&](int ARow) { return persistent ? Grid->RealRowIndex(ARow) : ARow; };
        Grid->SetRowHeights(1, 31);
        Grid->SetColors(2, 2, clRed);
        Grid->SetRowModified(3, true);
        Grid->SetRowEnabled(2, false);
        // "a" is selected before "e" on purpose, so that the order of selecting differs from the
        // order of the rows.
        Grid->SetRowSelect(flagIndex(4), true);
        Grid->SetRowSelect(flagIndex(1), true);
        // Returns the texts of the shown rows that pass the test, in display order, so it names
        // rows by their data and not by their position.
        const auto rowsWith = [&](auto has) {
            std::string s;
            for (int r = 1; r < Grid->RowCount(); ++r)
                if (has(r)) s += Grid->Cells(1, r);
            return s;
        };
        // Five groups in this order: taller, coloured, modified, disabled, selected. A sort that
        // moves the lists with their rows leaves the first four groups as they are and can only
        // reorder the last.
        const auto state = [&] {
            return rowsWith([&](int r) { return Grid->RowHeights(r) == 31; }) + " " +
                   rowsWith([&](int r) { return Grid->Colors(2, r) == clRed; }) + " " +
                   rowsWith([&](int r) { return Grid->RowModified(r); }) + " " +
                   rowsWith([&](int r) { return !Grid->RowEnabled(r); }) + " " +
                   rowsWith([&](int r) { return Grid->RowSelect(flagIndex(r)); });
        };
        ASSERT_EQ(state(), "e d b d ea");

        Grid->Sort(1, sdAscending);
        EXPECT_EQ(Column(1), "a|b|d|e");
        EXPECT_EQ(state(), "e d b d ae");
        EXPECT_EQ(Grid->SelectedRow(0), flagIndex(1)) << "the first flagged row is still first in flag order";

        Grid->QUnSort();
        EXPECT_EQ(Column(1), "e|d|b|a");
        EXPECT_EQ(state(), "e d b d ea");

        // One swap of SortLine moves them the same way.
        EXPECT_TRUE(Grid->SortLine(1, 1, 2));
        // "e" and "d" in rows 1 and 2 were out of ascending order, so they changed places.
        EXPECT_EQ(Column(1), "d|e|b|a");
        EXPECT_EQ(state(), "e d b d ea");

        Grid->UnHideRowsAll();
        EXPECT_EQ(Column(1), "d|e|c|b|a") << "the hidden row kept its place";
        // The second pass uses the same grid, so flags, heights and colours are taken off again.
        // All rows are shown by now, so the loop reaches the one that was hidden too.
        Grid->ClearRowSelect();
        Grid->ClearModifiedRows();
        for (int r = 1; r < Grid->RowCount(); ++r) {
            Grid->SetRowEnabled(r, true);
            Grid->SetRowHeights(r, Grid->DefaultRowHeight());
            Grid->SetColors(2, r, clNone);
        }
    }
}

TEST_F(QuillGridSortTest, SingleColumnMovesOnlyTheSortColumn)
{
    FillColumn({"b", "c", "a"});
    Grid->SortSettings().SetSingleColumn(true);
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(Column(1), "a|b|c");
    // The row numbers stay where they were, so the texts in column 1 no longer stand beside their
    // own numbers.
    EXPECT_EQ(Column(2), "0|1|2");
}

TEST_F(QuillGridSortTest, CurrentRowFollowsItsDataWithMoveRowOnSort)
{
    FillColumn({"c", "a", "b"});
    Grid->SetRow(1);
    Grid->Navigation().SetMoveRowOnSort(true);
    Grid->Sort(1, sdAscending);
    // "c" was the current row and sorts to the end, and the selection goes with it.
    EXPECT_EQ(Grid->Row(), 3);
    Grid->Navigation().SetMoveRowOnSort(false);
    Grid->Sort(1, sdDescending);
    // With the setting off the position stays at 3, where the descending sort has now put "a".
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->Cells(1, 3), "a");
}

TEST_F(QuillGridSortTest, HiddenRowsStayOutsideTheSort)
{
    FillColumn({"d", "c", "b", "a"});
    Grid->HideRow(2);
    Grid->Sort(1, sdAscending);
    // The rows d, b and a are sorted among their own places 1, 3 and 4; "c" stays at place 2 and
    // reappears there.
    EXPECT_EQ(Column(1), "a|b|d");
    Grid->UnHideRowsAll();
    EXPECT_EQ(Column(1), "a|c|b|d");
}

TEST_F(QuillGridSortTest, UnSortRestoresEveryRowWhateverWasHiddenOrShownMeanwhile)
{
    // Column 1 sorts descending into e d c b a, that is rows 0 2 4 1 3.
    const auto hideTwo = [&] { Grid->HideRows(2, 3); };
    // Keeps the rows whose number in column 2 is above 1, that is 2, 3 and 4.
    const auto filterAboveOne = [&] {
        TFilterData& data = *Grid->Filter().Add();
        data.SetColumn(2);
        data.SetCondition(">1");
        Grid->ApplyFilter();
    };
    const auto removeFilters = [&] { Grid->RemoveAllFilters(); };
    const auto unhideAll = [&] { Grid->UnHideRowsAll(); };
    const std::function<void()> nothing = [] {};
    struct Case {
        const char* Name;
        std::function<void()> BeforeSort;
        std::function<void()> AfterSort;
        // The row numbers from column 2 that are still shown once the sort is undone.
        const char* ShownAfterUnSort;
    };
    // HideRows counts real rows. In the first case rows 2 and 3 hold numbers 2 and 4 after the
    // sort, so 0, 1 and 3 remain. In the third, numbers 1 and 2 are hidden beforehand and the rest
    // sorts to 0, 4, 3 at real rows 1, 4 and 5; hiding row 4 removes number 4.
    const Case cases[] = {
        {"hide after the sort", nothing, hideTwo, "0|1|3"},
        {"unhide all after the sort", hideTwo, unhideAll, "0|1|2|3|4"},
        {"hide before, hide more after", hideTwo, [&] { Grid->HideRows(4, 4); }, "0|3"},
        {"filter after the sort", nothing, filterAboveOne, "2|3|4"},
        {"remove the filter after the sort", filterAboveOne, removeFilters, "0|1|2|3|4"},
        {"filter before, unhide all after", filterAboveOne, unhideAll, "0|1|2|3|4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The filter left by the previous case has to go before the grid is filled again.
        Grid->Filter().Clear();
        FillColumn({"e", "b", "d", "a", "c"});
        // Rows 1 and 2 are taller, hidden or shown.
        const auto height = [&](int ARow) { return ARow == 2 ? 31 : (ARow == 3 ? 32 : Grid->DefaultRowHeight()); };
        for (int r = 1; r <= 5; ++r) Grid->SetRowHeights(r, height(r));
        c.BeforeSort();
        Grid->Sort(1, sdDescending);
        c.AfterSort();
        Grid->QUnSort();
        EXPECT_EQ(Column(2), c.ShownAfterUnSort);
        Grid->RemoveAllFilters();
        Grid->UnHideRowsAll();
        // With nothing hidden any more, each row must be back exactly once, in its first place and
        // with its own height.
        EXPECT_EQ(Column(2), "0|1|2|3|4");
        EXPECT_EQ(Column(1), "e|b|d|a|c");
        for (int r = 1; r <= 5; ++r) EXPECT_EQ(Grid->RowHeights(r), height(r)) << "row " << r;
        // A second sort and unsort starts from the restored order.
        Grid->Sort(1, sdAscending);
        Grid->QUnSort();
        EXPECT_EQ(Column(2), "0|1|2|3|4");
    }
}

TEST_F(QuillGridSortTest, SortedRowIndexNamesTheRealRowTheDataCameFrom)
{
    FillColumn({"d", "c", "b", "a"});
    Grid->HideRow(2);
    Grid->Sort(1, sdAscending);
    ASSERT_EQ(Column(1), "a|b|d");
    // Shown rows a b d stood at real rows 4 3 1.
    EXPECT_EQ(Grid->SortedRowIndex(1), 4);
    EXPECT_EQ(Grid->SortedRowIndex(2), 3);
    EXPECT_EQ(Grid->SortedRowIndex(3), 1);

    // Read and written by their place before the sort, the hidden one too.
    for (const auto& [place, text] : std::vector<std::pair<int, std::string>>{{1, "d"}, {2, "c"}, {3, "b"}, {4, "a"}})
        EXPECT_EQ(Grid->UnSortedCells(1, place), text) << place;
    // Place 2 is the hidden row and place 4 is now the first shown one. Undoing the sort shows
    // that both writes reached the right data.
    Grid->SetUnSortedCells(1, 2, "C");
    Grid->SetUnSortedCells(1, 4, "A");
    Grid->UnHideRowsAll();
    Grid->QUnSort();
    EXPECT_EQ(Column(1), "d|C|b|A");
}

TEST_F(QuillGridSortTest, GroupSortSortsInsideExpandedGroupsOnly)
{
    FillColumn({"G1", "c", "a", "b", "G2", "z", "y"});
    // The first node spans rows 1 to 4 and the second rows 5 to 7, each including its heading row.
    Grid->AddNode(1, 4);
    Grid->AddNode(5, 3);
    Grid->ContractNode(5);
    Grid->SortSettings().SetColumn(1);
    // The rows under G1 are sorted while both headings stay in place. G2 is folded, so z and y
    // keep their order.
    Grid->QSortGroup();
    Grid->ExpandAll();
    EXPECT_EQ(Column(1), "G1|a|b|c|G2|z|y");
}

TEST_F(QuillGridSortTest, FoldedNodeKeepsItsChildRowsThroughASort)
{
    FillColumn({"m", "x", "w", "a", "b"});
    // The node "m" covers itself and the two rows below it; folding hides x and w and leaves m, a
    // and b to be sorted.
    Grid->AddNode(1, 3);
    Grid->ContractNode(1);
    Grid->Sort(1, sdAscending);
    ASSERT_EQ(Column(1), "a|b|m");
    Grid->ExpandAll();
    // The children follow their node in their old order, x before w, since they took no part in
    // the sort.
    EXPECT_EQ(Column(1), "a|b|m|x|w");
    // The node itself moved as well, from row 1 to row 3.
    EXPECT_TRUE(Grid->IsNode(3));
}

TEST_F(QuillGridSortTest, SortLineSwapsRowsOutOfOrder)
{
    FillColumn({"b", "a"});
    // The result tells whether the rows were swapped, so a second call on the now ordered pair
    // returns false.
    EXPECT_TRUE(Grid->SortLine(1, 1, 2));
    EXPECT_EQ(Column(1), "a|b");
    EXPECT_FALSE(Grid->SortLine(1, 1, 2));
}

} // namespace
