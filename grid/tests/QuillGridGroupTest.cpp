// Grouping the string grid: header and summary rows, the grouped column
// leaving and coming back, group calculations, and ungrouping that gives the
// grid back exactly.
#include "grid/tests/QuillGridGroupFixture.h"

#include "grid/model/BehaviourSettings.h"
#include "grid/model/SortSettings.h"
#include "grid/settings/MouseActions.h"

#include <map>

namespace {


// A marked row keeps its mark while header rows come in above it and go again.
TEST_F(QuillGridGroupTest, MarksStayOnTheirRowsThroughGroupingAndUngrouping)
{
    for (const bool byReal : {false, true}) {
        SCOPED_TRACE(byReal ? "marks by real row" : "marks by shown row");
        Grid->MouseActions().SetDisjunctRowSelect(true);
        Grid->MouseActions().SetRowSelectPersistent(byReal);
        FillRows({"B", "A", "B"});
        // The same grid serves both passes, so marks left from the first are dropped before row 1
        // is marked.
        Grid->ClearRowSelect();
        Grid->SetRowSelect(1, true); // n1
        const auto marked = [&] {
            std::string s;
            for (int r = 1; r < Grid->RowCount(); ++r)
                if (Grid->RowSelect(r)) s += Grid->Cells(1, r) + " ";
            return s;
        };
        // The marked row moves from row 1 to row 5, behind the header A, n2 and the header B.
        // After UnGroup it stands in row 2, as the rows stay sorted.
        Grid->Group(3);
        EXPECT_EQ(marked(), "n1 ");
        Grid->UnGroup();
        EXPECT_EQ(marked(), "n1 ");
        Grid->MouseActions().SetDisjunctRowSelect(false);
    }
}

TEST_F(QuillGridGroupTest, HeadersSpanTheirGroupsAndTheColumnLeaves)
{
    FillRows({"B", "A", "B"});
    Grid->SetColWidths(3, 77);
    Grid->Group(3);
    EXPECT_EQ(Grid->GroupColumn(), 3);
    EXPECT_EQ(Grid->ColCount(), 3);
    // Column 1 carries the group value in the header rows. Within B, n1 stays ahead of n3, so rows
    // with equal values keep their order.
    EXPECT_EQ(ShownColumn(1), "h1 A n2 B n1 n3");
    EXPECT_TRUE(Grid->IsNode(1));
    // The span includes the header row itself: 2 for A with one row, 3 for B with two.
    EXPECT_EQ(Grid->GetNodeSpan(1), 2);
    EXPECT_TRUE(Grid->IsNode(3));
    EXPECT_EQ(Grid->GetNodeSpan(3), 3);
    EXPECT_FALSE(Grid->IsNode(2));
    Grid->UnGroup();
    EXPECT_EQ(Grid->GroupColumn(), -1);
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(Grid->ColWidths(3), 77);
    EXPECT_EQ(ShownColumn(3), "h3 A B B");
    // Ungrouping removes the header rows but does not bring back the order from before the sort.
    EXPECT_EQ(ShownColumn(1), "h1 n2 n1 n3");
    EXPECT_EQ(Grid->NumNodes(), 0);
}

TEST_F(QuillGridGroupTest, GroupThenUnGroupRestoresTheSortedGridExactly)
{
    FillRows({"x", "y", "x", "z", "y", "x", "R&D", ""});
    Grid->SetRowHeights(3, 40);
    Grid->HideRow(5);
    Grid->SortSettings().SetColumn(3);
    // Grouping sorts the rows too, so the grid is sorted before its state is recorded; otherwise
    // the comparison would fail on the order alone.
    Grid->QSort();
    const std::string sorted = Everything();
    const int rows = Grid->RowCount();
    const int hidden = Grid->NumHiddenRows();
    // The grid is filled only once, so each look starts from what the previous UnGroup left, and a
    // leftover of one look would show in the next.
    ForEachGroupingLook([&](bool, bool merged) {
        Grid->Group(3);
        if (merged) {
            EXPECT_TRUE(Grid->IsBaseCell(1, 1));
            EXPECT_TRUE(Grid->IsMergedNonBaseCell(2, 1)) << "the header row is one merged cell";
        }
        Grid->UnGroup();
        EXPECT_EQ(Everything(), sorted);
        EXPECT_FALSE(Grid->IsMergedNonBaseCell(2, 1));
        EXPECT_EQ(Grid->RowCount(), rows);
        EXPECT_EQ(Grid->NumHiddenRows(), hidden);
        EXPECT_EQ(Grid->Colors(1, 1), clNone) << "no group colour stays behind";
    });
}

// Each row gets its own group value back: one hidden before grouping and
// shown again before ungrouping, and one hidden while grouped.
TEST_F(QuillGridGroupTest, UnGroupGivesRowsHiddenBeforeOrWhileGroupedTheirOwnValues)
{
    ForEachGroupingLook([&](bool, bool) {
        // Filled anew for each look, because the sort and the hiding below change the rows.
        FillRows({"Lima", "Rome", "Lima", "Rome", "Lima"});
        Grid->SortSettings().SetColumn(3);
        Grid->QSort();
        // Finds a row by its number in column 0, since sorting and header rows change its
        // position. It is called while all rows are shown, so the result also suits HideRow.
        const auto rowOf = [&](const std::string& Number) {
            for (int r = 1; r < Grid->RowCount(); ++r)
                if (Grid->Cells(0, r) == Number) return r;
            return -1;
        };
        Grid->HideRow(rowOf("2"));
        Grid->Group(3);
        // Row 2 was hidden when the groups were made and is visible when they go; row 3 is the
        // opposite case. Both must get back their own value, Rome and Lima.
        Grid->UnHideRowsAll();
        Grid->HideRow(rowOf("3"));
        Grid->UnGroup();
        Grid->UnHideRowsAll();
        const std::map<std::string, std::string> expected{
            {"1", "Lima"}, {"2", "Rome"}, {"3", "Lima"}, {"4", "Rome"}, {"5", "Lima"}};
        for (const auto& [number, value] : expected) EXPECT_EQ(Grid->Cells(3, rowOf(number)), value) << "row " << number;
        EXPECT_EQ(Grid->RowCount(), 6);
    });
}

TEST_F(QuillGridGroupTest, SummaryRowFollowsEveryGroup)
{
    FillRows({"c", "a", "b", "a"});
    Grid->Grouping().SetSummary(true);
    Grid->Group(3);
    // a: header, 2 rows, summary; b: header, row, summary; c: header, row, summary.
    EXPECT_EQ(Grid->RowCount(), 1 + 4 + 3 * 2);
    EXPECT_EQ(Kinds(), "HddSHdSHdS");
    Grid->GroupCount(2);
    // The sum replaces the count just written to the same summary cell. Had that 2 been taken for
    // data, the result would be 62.00 instead of 60.00.
    Grid->GroupSum(2);
    EXPECT_EQ(Grid->Cells(2, 4), "60.00") << "rows 2 and 4 hold 20 and 40";
    Grid->GroupCount(1);
    EXPECT_EQ(Grid->Cells(1, 4), "2");
    Grid->UnGroup();
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(ShownColumn(3), "h3 a a b c");
}

TEST_F(QuillGridGroupTest, CalculationsGoToHeadersAndSkipContractedGroups)
{
    FillRows({"a", "a", "b"});
    Grid->Group(3);
    // ContractNode takes a real row, so the shown row 4, the header of b, is converted first.
    Grid->ContractNode(Grid->RealRowIndex(4));
    Grid->GroupCount(2);
    EXPECT_EQ(Grid->Cells(2, 1), "2");
    EXPECT_EQ(Grid->Cells(2, 4), "") << "a contracted group is passed over";
    Grid->OnGroupCalc = [](TObject*, int, int FromRow, int ToRow, double& Res) { Res = FromRow * 100 + ToRow; };
    Grid->GroupCustomCalc(1);
    // Group a has its header in row 1 and its data in rows 2 and 3. The handler gets only the data
    // rows, so 2 * 100 + 3 gives 203.00.
    EXPECT_EQ(Grid->Cells(1, 1), "203.00");
}

TEST_F(QuillGridGroupTest, GroupingByColumnOneKeepsTheValuesInColumnOne)
{
    FillRows({"a", "b"});
    Grid->Group(1);
    // With the names gone from the columns, the amounts move up into column 1, where the header
    // rows also write the group value; both must be told apart again on ungrouping.
    EXPECT_EQ(ShownColumn(1), "h2 n1 10 n2 20");
    Grid->UnGroup();
    EXPECT_EQ(ShownColumn(1), "h1 n1 n2");
}

TEST_F(QuillGridGroupTest, ColumnZeroAndTheGroupColumnProperty)
{
    FillRows({"a", "b"});
    // Without fixed columns, column 0 is an ordinary one, so it is not refused merely for being
    // fixed.
    Grid->SetFixedCols(0);
    Grid->Group(0);
    EXPECT_EQ(Grid->GroupColumn(), -1) << "column 0 carries the outline";
    EXPECT_EQ(Grid->ColCount(), 4);
    Grid->SetGroupColumn(0);
    EXPECT_EQ(Grid->GroupColumn(), -1);
    Grid->SetGroupColumn(3);
    EXPECT_EQ(Grid->GroupColumn(), 3);
    // The index 2 refers to the full set of four columns, as the earlier grouping is undone first;
    // three columns remain, not two.
    Grid->SetGroupColumn(2);
    EXPECT_EQ(Grid->GroupColumn(), 2) << "grouping again ungroups first";
    EXPECT_EQ(Grid->ColCount(), 3);
    Grid->SetGroupColumn(-1);
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(ShownColumn(3), "h3 a b");
}

TEST_F(QuillGridGroupTest, SentinelValueOpensNoGroupAtTheFirstRow)
{
    FillRows({"\xC3\xBF\xC3\xBE", "a"});
    // Sorting is switched off so that the special value stays in the first row, the position under
    // test.
    Grid->SortSettings().SetAutoSortForGrouping(false);
    Grid->Group(3);
    // Row 1 remains a data row without a header above it, and the first header, for a, comes in at
    // row 2.
    EXPECT_FALSE(Grid->IsNode(1));
    EXPECT_TRUE(Grid->IsNode(2));
}

} // namespace
