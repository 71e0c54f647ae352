// Filtering the string grid: conditions and their joins, passes stacked as
// levels, type-ahead narrowing and the drop-down's entries, with the user's
// text always matched literally.
#include "grid/tests/QuillGridFixture.h"

#include <string>
#include <vector>

#include "grid/model/FilterSettings.h"
#include "grid/model/SortSettings.h"
#include "platform/classes/StringList.h"

namespace {

// Fills one column with values, filters it by conditions, type-ahead or drop-down entries, and
// compares the texts of the rows left in view. The fixture's helpers write the data, add
// conditions to the grid's filter and join the shown texts of column 1 with spaces, header first,
// so an empty cell appears as an extra space. Each pass applied hides more rows and adds a level,
// which can be taken off again. A drop-down choice needs FilterCol set first, since applying it
// resets that to -1.
class QuillGridFilterTest : public QuillGridTest {
protected:
    // A header row, then the values in column 1.
    void FillValues(const std::vector<std::string>& Values)
    {
        Grid->SetColCount(3);
        Grid->SetRowCount(static_cast<int>(Values.size()) + 1);
        Grid->SetFixedRows(1);
        Grid->SetCells(1, 0, "head");
        for (std::size_t i = 0; i < Values.size(); ++i) {
            Grid->SetCells(1, static_cast<int>(i) + 1, Values[i]);
            // Column 2 gets the value's index, so the rows differ there even when their values
            // repeat.
            Grid->SetCells(2, static_cast<int>(i) + 1, std::to_string(i));
        }
    }
    // Returns the condition that the filter holds, so a caller can adjust it further. The
    // operation joins it to the conditions before it; the first one uses foNONE or foSHORT.
    TFilterData& AddCondition(int ACol, const std::string& Condition, TFilterOperation Operation)
    {
        TFilterData& data = *Grid->Filter().Add();
        data.SetColumn(ACol);
        data.SetCondition(Condition);
        data.SetOperation(Operation);
        return data;
    }
    std::string Shown() { return ShownColumn(1); }
};

TEST_F(QuillGridFilterTest, ConditionsJoinByTheirOperations)
{
    // Only 50 and 500 lie between the limits; "abc" is no number and fails the comparison.
    FillValues({"5", "50", "500", "5000", "abc"});
    AddCondition(1, ">10", foNONE);
    AddCondition(1, "<1000", foAND);
    Grid->SetFilterActive(true);
    EXPECT_EQ(Shown(), "head 50 500");
    Grid->SetFilterActive(false);
    EXPECT_EQ(Shown(), "head 5 50 500 5000 abc");

    // A failing short condition stops the row test; the custom hook still decides.
    Grid->Filter().Clear();
    AddCondition(1, "5*", foSHORT);
    AddCondition(1, "*0", foAND);
    std::vector<int> asked;
    Grid->OnCustomFilter = [&](TObject*, int ARow, bool& Accept) {
        asked.push_back(ARow);
        if (Grid->Cells(1, ARow) == "abc") Accept = true;
    };
    Grid->SetFilterActive(true);
    EXPECT_EQ(Shown(), "head 50 500 5000 abc");
    // The hook is asked for each of the five data rows, also for those the conditions refused,
    // which is how "abc" gets in.
    EXPECT_EQ(asked.size(), 5u);
}



TEST_F(QuillGridFilterTest, ProgressFollowsTheRowsTestedAndEndsOnceTheRowsAreHidden)
{
    FillValues({"a", "b", "c", "d"});
    AddCondition(1, "a", foNONE);
    std::vector<int> progress;
    std::string shownAtTheEnd;
    Grid->OnFilterProgress = [&](TObject*, short Percent) {
        progress.push_back(Percent);
        // Overwritten on every report, so it ends up with the rows shown at the last one.
        shownAtTheEnd = Shown();
    };
    Grid->ApplyFilter();
    // Four rows give steps of 25; the second 100 comes after the rows were hidden.
    EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100, 100}));
    EXPECT_EQ(shownAtTheEnd, "head a");
}

TEST_F(QuillGridFilterTest, NodeAndSummaryRowsStayUnlessFilteringEveryRow)
{
    FillValues({"group", "a", "b"});
    Grid->AddNode(1, 3);
    AddCondition(1, "b", foNONE);
    Grid->ApplyFilter();
    // "group" does not match the condition but stays because it is a node row.
    EXPECT_EQ(Shown(), "head group b");
    // Takes the first pass off, so that the next one tests all rows again under the new setting.
    Grid->RemoveLastFilter();
    Grid->SetFilterNormalCellsOnly(false);
    Grid->ApplyFilter();
    EXPECT_EQ(Shown(), "head b");
}

TEST_F(QuillGridFilterTest, PassesStackAndComeOffOneByOne)
{
    FillValues({"ab", "abc", "abd", "x"});
    AddCondition(1, "a*", foNONE);
    Grid->ApplyFilter();
    // Changes the same condition in place. The next pass tests only the rows that "a*" left: ab,
    // abc and abd.
    Grid->Filter().GetItem(0)->SetCondition("*c");
    Grid->ApplyFilter();
    EXPECT_EQ(Shown(), "head abc");
    EXPECT_EQ(Grid->FilterLevel(), 2);
    EXPECT_FALSE(Grid->RemoveLastFilter());
    EXPECT_EQ(Shown(), "head ab abc abd");
    // Drops the levels but keeps the condition; only a second call, with no level left, clears the
    // conditions too.
    Grid->RemoveAllFilters();
    EXPECT_EQ(Shown(), "head ab abc abd x");
    EXPECT_EQ(Grid->Filter().Count(), 1);
    Grid->RemoveAllFilters();
    EXPECT_EQ(Grid->Filter().Count(), 0) << "with no level applied the conditions go";
    EXPECT_FALSE(Grid->RemoveLastFilter());
}

TEST_F(QuillGridFilterTest, NarrowDownTypesOnBackAndAfresh)
{
    FillValues({"a", "ab", "abc", "xab", "a b", "A B c"});
    Grid->NarrowDown("a", 1);
    EXPECT_EQ(Grid->FilterLevel(), 1);
    // The text grew from "a" to "ab", so a second level narrows the rows already found.
    Grid->NarrowDown("ab", 1);
    EXPECT_EQ(Grid->FilterLevel(), 2);
    EXPECT_EQ(Shown(), "head ab abc xab");
    // Going back to a shorter text takes the last level off instead of adding one.
    Grid->NarrowDown("a", 1);
    EXPECT_EQ(Grid->FilterLevel(), 1);
    EXPECT_EQ(Shown(), "head a ab abc xab a b A B c");
    // "x" does not continue "a", so the narrowing starts afresh from all rows: xab was found under
    // "a" too, but the level stays at 1.
    Grid->NarrowDown("x", 1);
    EXPECT_EQ(Grid->FilterLevel(), 1);
    EXPECT_EQ(Shown(), "head xab");
    Grid->NarrowDown("a b", 1);
    EXPECT_EQ(Shown(), "head a b A B c") << "a space is part of the text";
    Grid->NarrowDown("", 1);
    EXPECT_EQ(Grid->FilterLevel(), 0);
    // Column -1 searches the whole row instead of one column.
    Grid->NarrowDown("b C", -1);
    EXPECT_EQ(Shown(), "head A B c") << "whole rows, ignoring case";
}

TEST_F(QuillGridFilterTest, TypedAndChosenTextIsMatchedLiterally)
{
    // Most special texts come with values that a reading as operators or wildcards would also
    // show: R and D beside R&D, xy beside x*, 3 beside <5.
    const std::vector<std::string> values = {"R&D", "R", "D", "a|b", "a", "b", "(none", "none", "x*", "xy",
                                             "<5", "3", "!x", "y", "a=b", "=b"};
    for (const char* typed : {"R&D", "a|b", "(none", "x*", "<5", "!x", "a=b"}) {
        FillValues(values);
        Grid->NarrowDown(typed, 1);
        EXPECT_EQ(Shown(), std::string("head ") + typed) << typed;
        Grid->NarrowDown("", 1);
    }
    FillValues(values);
    // No value contains this text, so just the header stays; the unclosed parentheses must not
    // raise an error either.
    Grid->NarrowDown("((", 1);
    EXPECT_EQ(Shown(), "head");

    // Every value of the column, chosen from the drop-down, shows its own row only.
    FillValues(values);
    Grid->SetFilterDropDownAuto(true);
    // Each choice has to start from all rows. If it narrowed the rows left by the one before, the
    // second value in the loop would find none.
    Grid->SetFilterIncremental(false);
    ASSERT_TRUE(Grid->DoGetColumnFilter(1));
    EXPECT_EQ(Grid->FilterList().Count(), static_cast<int>(values.size()) + 1);
    // Starts at 1 because entry 0 is "(All)", which is also the extra one in the count above.
    for (int item = 1; item < Grid->FilterList().Count(); ++item) {
        const std::string value = Grid->FilterList().Strings(item);
        Grid->SetFilterCol(1);
        Grid->FilterListSelect(nullptr, item);
        EXPECT_EQ(Shown(), "head " + value) << value;
    }
}

TEST_F(QuillGridFilterTest, DropDownEntriesAndChoices)
{
    FillValues({" b ", "a", "b", "", "a"});
    Grid->SetFilterDropDownAuto(true);
    // An entry added as "name=condition" shows the name and filters by the condition: "Not a"
    // applies "!a".
    Grid->OnGetColumnFilter = [](TObject*, int, TStrings* Filter) { Filter->Add("Not a=!a"); };
    ASSERT_TRUE(Grid->DoGetColumnFilter(1));
    // "(All)", a, b and the added entry: the texts are trimmed, so " b " and "b" share one entry,
    // duplicates are merged and the empty cell gets none.
    EXPECT_EQ(Grid->FilterList().Count(), 4);
    EXPECT_EQ(Grid->FilterList().Strings(0), "(All)");
    EXPECT_EQ(Grid->FilterList().Strings(1), "a");
    EXPECT_EQ(Grid->FilterList().Strings(2), "b");

    std::string chosenName;
    Grid->OnFilterSelect = [&](TObject*, int, int, std::string Name, std::string&) { chosenName = Name; };
    int done = 0;
    Grid->OnFilterDone = [&](TObject*) { ++done; };
    Grid->SetFilterCol(1);
    Grid->FilterListSelect(nullptr, 3);
    EXPECT_EQ(chosenName, "Not a");
    // The trailing space is the empty cell, which "!a" lets through as well.
    EXPECT_EQ(Shown(), "head  b  b ");
    EXPECT_EQ(done, 1);
    Grid->SetFilterCol(1);
    Grid->FilterListSelect(nullptr, 0);
    EXPECT_EQ(Shown(), "head  b  a b  a");
    EXPECT_FALSE(Grid->Filter().HasFilter(1)) << "(All) removes the column's condition";
    Grid->SetFilterCol(1);
    Grid->FilterListSelect(nullptr, 9);
    EXPECT_EQ(Grid->FilterCol(), 1) << "an entry out of range is ignored";

    Grid->SetFilterCol(1);
    // Entries 1 and 2 are a and b. Rows matching either stay, " b " included, and the empty one
    // goes.
    Grid->FilterCheckListSelect({1, 2});
    EXPECT_EQ(Shown(), "head  b  a b a");
}

TEST_F(QuillGridFilterTest, AChosenEntryIsAnnouncedWithTheFilterOffThenAppliedFromTheFirstRow)
{
    FillValues({"a", "b", "a", "c"});
    Grid->SetFilterDropDownAuto(true);
    // Row 4 holds "c", which the choice of "a" will hide, so the current row has to move.
    Grid->SetRow(4);
    std::vector<std::string> log;
    // Reads the grid at the moment of each event, so the log shows the order: the choice is
    // announced before the filter goes on, and done comes after the row has moved.
    const auto state = [&] { return std::string(Grid->FilterActive() ? " on" : " off") + " row " + std::to_string(Grid->Row()); };
    Grid->OnFilterSelect = [&](TObject*, int, int, std::string Name, std::string&) { log.push_back(Name + state()); };
    Grid->OnFilterDone = [&](TObject*) { log.push_back("done" + state()); };
    Grid->SetFilterCol(1);
    Grid->FilterListSelect(nullptr, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a off row 4", "done on row 1"}));
    EXPECT_EQ(Shown(), "head a a");
    EXPECT_TRUE(Grid->FixedRowAlways()) << "the fixed row stays in view";
    EXPECT_EQ(Grid->FilterCol(), -1);
}

TEST_F(QuillGridFilterTest, FilterDropDownRowTakesOnlyFixedRows)
{
    FillValues({"a"});
    // With one fixed row only row 0 qualifies; 1 is the first normal row and is refused.
    Grid->SetFilterDropDownRow(Grid->FixedRows());
    EXPECT_EQ(Grid->FilterDropDownRow(), 0);
}

} // namespace

// The filter's conditions and the sort column name the data they test: a column moved, or columns
// inserted or removed before it, take them along (and with them the header's marks); a column
// removed takes its own away. The filter applied again keeps the same rows.
TEST_F(QuillGridFilterTest, ConditionsAndTheSortColumnFollowTheirColumnWhenColumnsMoveComeOrGo)
{
    FillValues({"5", "50", "500"});
    AddCondition(1, ">10", foNONE);
    Grid->SortSettings().SetColumn(1);
    Grid->SetFilterActive(true);
    ASSERT_EQ(Shown(), "head 50 500");
    // Switching the filter off and on tests the rows again. Without that, the rows hidden earlier
    // would still look right even if the condition named the wrong column.
    const auto filtersColumn = [&](int ACol) {
        Grid->SetFilterActive(false);
        Grid->SetFilterActive(true);
        EXPECT_TRUE(Grid->Filter().HasFilter(ACol));
        EXPECT_EQ(Grid->SortSettings().Column(), ACol);
        EXPECT_EQ(ShownColumn(ACol), "head 50 500");
    };
    Grid->MoveColumn(1, 2);
    EXPECT_FALSE(Grid->Filter().HasFilter(1));
    filtersColumn(2);
    // Two columns inserted at the left push the data from column 2 to 4; removing one of them
    // below brings it to 3.
    Grid->InsertCols(0, 2);
    filtersColumn(4);
    Grid->RemoveCols(1, 1);
    filtersColumn(3);
    Grid->RemoveCols(3, 1);
    EXPECT_EQ(Grid->Filter().Count(), 0) << "a removed column's condition goes with it";
    EXPECT_EQ(Grid->SortSettings().Column(), -1);
}
