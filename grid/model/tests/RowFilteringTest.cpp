// The model's filtering with no window: levels stacking and coming off and
// what that reports, type-ahead narrowing's steps, the drop-down's entries
// and choices, and the order in which the owner is asked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "grid/model/FilterSettings.h"
#include "grid/model/tests/TestGridLines.h"
#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"
#include "grid/model/tests/FilterFixture.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"

namespace {

using grid::TGridModel;

// The grid's part played by the test: its rows are the model's shown rows
// with one fixed row, its texts the stored ones, and it records each call
// that hides or shows rows or stands for an event.
struct TTestFilteringOwner : TTestGridLines, grid::TFilteringOwner {
    // TTestGridLines comes first among the bases, so it is already built when AsLines is called to
    // construct the second one.
    explicit TTestFilteringOwner(TGridModel& AModel) : TFilteringOwner(AsLines()), Model(AModel) {}

    // The row test of a grid with no events: the conditions on stored texts.
    struct TPass final : grid::TRowFilter, grid::TFilterOwner {
        explicit TPass(const TGridModel& AModel) : TRowFilter(AModel.Filtering().Conditions(), true), Model(AModel) {}
        bool KeepsFilterRow(int) const override { return false; }
        // The pass plays both parts in the model's row test, the conditions and the owner that
        // supplies the texts, and so hands itself over twice.
        bool FilterRowPasses(int Row) const override { return Model.RowMatches(*this, Row, *this); }
        void FilterProgress(int, int) const override {}
        std::string_view StoredFilterText(int ACol, int Row, std::string&) const override
        {
            // Filtering counts rows as displayed, while the texts are stored by real row. The two
            // differ as soon as a level hides a row, so each read goes through DisplToReal.
            return Model.Rows().Text(ACol, Model.Rows().DisplToReal(Row));
        }
        std::string_view ShownFilterText(int ACol, int Row, std::string& Storage) const override
        {
            return StoredFilterText(ACol, Row, Storage);
        }
        std::string_view StrippedFilterText(int ACol, int Row, std::string& Storage) const override
        {
            return StoredFilterText(ACol, Row, Storage);
        }
        int FilterColumnCount() const override { return 3; }
        const grid::TRowFilter& FilterConditions() const override { return *this; }
        bool FilterRowAccepted(int, bool Matched) const override { return Matched; }
        const TGridModel& Model;
    };

    int FixedRows() const override { return 1; }
    int FixedCols() const override { return 0; }
    int RowCount() const override { return Model.Rows().ShownCount(); }
    int FooterRows() const override { return 0; }
    int AllColCount() const override { return 3; }
    grid::TFilterScan TestFilterRows(int First, int Last) override
    {
        // A new pass for each scan takes the conditions as they are now, which matters when a test
        // changes them between two levels. RowCount covers the shown rows only, so a further level
        // tests just what the earlier ones left.
        const TPass pass(Model);
        return Model.FilterRows(First, Last, RowCount(), pass);
    }
    void HideFilterLevel(grid::TRowRuns Drop, int Level) override
    {
        Calls.push_back("hide level " + std::to_string(Level));
        Model.Rows().HideDisplayRows(Drop, Level, [](int) { return 0; });
    }
    void ShowLastFilterLevel() override
    {
        Calls.push_back("show last level");
        // Levels are numbered from 0 while Level() counts them, so the last of two levels is
        // number 1. This relies on being called while the count still includes the level that is
        // ending.
        Model.Rows().ShowLevel(Model.Filtering().Level() - 1);
    }
    void FilterPassDone(int Tested, int Total) override
    {
        Calls.push_back("done " + std::to_string(Tested) + "/" + std::to_string(Total));
    }
    // ARow is a display row and is converted first. RealCellText below takes a real row and reads
    // it directly.
    std::string ShownCellText(int ACol, int ARow) override { return Model.Rows().Text(ACol, Model.Rows().DisplToReal(ARow)); }
    std::string RealCellText(int ACol, int AReal) override { return Model.Rows().Text(ACol, AReal); }
    void GetColumnFilter(int, TStrings& List) override
    {
        // Appends to the list it is given, as a handler adding its own drop-down entries would.
        for (const std::string& entry : Added) List.Add(entry);
    }

    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        // Empties the record, so each check covers only the calls made since the one before.
        taken.swap(Calls);
        return taken;
    }

    TGridModel& Model;
    std::vector<std::string> Calls;
    // Entries in the form name=condition: "Not a=!a" shows "Not a" and filters by "!a".
    std::vector<std::string> Added;
};

class RowFilteringTest : public ::testing::Test {
protected:
    // A header row, then the values in column 1 and their number in column 2.
    void FillValues(const std::vector<std::string>& Values) { grid::test::FillValues(Model, Values); }
    TFilterData& AddCondition(int ACol, const std::string& Condition, TFilterOperation Operation)
    {
        return grid::test::AddCondition(Filtering().Conditions(), ACol, Condition, Operation);
    }
    grid::TRowFiltering& Filtering() { return Model.Filtering(); }
    // Column 1 of the shown rows, joined by spaces.
    std::string Shown()
    {
        // The header row is always shown and counts as a display row, so the joined text starts
        // with "head".
        std::string shown;
        for (int d = 0; d < Model.Rows().ShownCount(); ++d)
            shown += (d ? " " : "") + Model.Rows().Text(1, Model.Rows().DisplToReal(d));
        return shown;
    }

    TGridModel Model;
    // Owner keeps a reference to Model, so it has to be declared after it: members are built in
    // this order and destroyed in reverse.
    TTestFilteringOwner Owner{Model};
};

TEST_F(RowFilteringTest, ALevelHidesTheFailingRowsAndItsEndShowsThemAndReportsTheFixedRows)
{
    // 5 fails the first condition, 5000 the second, and "abc" is not a number within the range,
    // which leaves 50 and 500.
    FillValues({"5", "50", "500", "5000", "abc"});
    AddCondition(1, ">10", foNONE);
    AddCondition(1, "<1000", foAND);
    EXPECT_TRUE(Filtering().SetActive(true));
    EXPECT_FALSE(Filtering().SetActive(true)) << "no change";
    EXPECT_TRUE(Filtering().Active());
    Filtering().Apply(Owner);
    EXPECT_EQ(Shown(), "head 50 500");
    // The first level is number 0, and the five tested rows leave out the fixed header. Level()
    // then gives the count, 1.
    EXPECT_EQ(Owner.TakeCalls(), (std::vector<std::string>{"hide level 0", "done 5/5"}));
    EXPECT_EQ(Filtering().Level(), 1);

    EXPECT_TRUE(Filtering().SetActive(false));
    // Switching the filter off comes first, and the rows come back here, through the owner's
    // ShowLastFilterLevel.
    const grid::TFilterLevelEnd end = Filtering().EndLevel(Owner);
    EXPECT_TRUE(end.Ended);
    EXPECT_EQ(end.FixedRowsAtStart, 1);
    EXPECT_EQ(Shown(), "head 5 50 500 5000 abc");
    EXPECT_EQ(Owner.TakeCalls(), (std::vector<std::string>{"show last level"}));
    EXPECT_EQ(Filtering().Level(), 0);
}

TEST_F(RowFilteringTest, LevelsStackAndComeOffOneByOne)
{
    FillValues({"ab", "abc", "abd", "x"});
    AddCondition(1, "a*", foNONE);
    Filtering().Apply(Owner);
    // Changes the same condition rather than adding one. The second level tests only ab, abc and
    // abd, while "x" stays hidden by the first level although the condition that hid it is gone.
    Filtering().Conditions().GetItem(0)->SetCondition("*c");
    Filtering().Apply(Owner);
    EXPECT_EQ(Shown(), "head abc");
    EXPECT_EQ(Filtering().Level(), 2);
    EXPECT_TRUE(Filtering().RemoveLast(Owner).Ended);
    EXPECT_EQ(Shown(), "head ab abc abd");
    EXPECT_TRUE(Filtering().RemoveLast(Owner).Ended);
    EXPECT_EQ(Shown(), "head ab abc abd x");
    // Drops the calls recorded so far, so that the empty list below speaks for the refused removal
    // alone.
    Owner.TakeCalls();
    EXPECT_FALSE(Filtering().RemoveLast(Owner).Ended) << "no level left";
    EXPECT_TRUE(Owner.TakeCalls().empty());
    EXPECT_EQ(Filtering().Conditions().Count(), 1) << "the conditions stay";
}

TEST_F(RowFilteringTest, NarrowingExtendsBacksOffOrStartsAfresh)
{
    struct TStep {
        const char* Last;
        const char* Typed;
        grid::TNarrowing Step;
    };
    // One character added at the end extends and one taken off the end backs off. Taking off two,
    // as from "abc" to "a", starts afresh, and so does clearing the text, even from a single
    // character.
    const TStep steps[] = {
        {"", "a", grid::TNarrowing::Extend},     {"a", "ab", grid::TNarrowing::Extend},
        {"ab", "a", grid::TNarrowing::BackOff},  {"a", "x", grid::TNarrowing::Restart},
        {"a", "", grid::TNarrowing::Restart},    {"ab", "xa", grid::TNarrowing::Restart},
        {"abc", "a", grid::TNarrowing::Restart}, {"ab", "ba", grid::TNarrowing::Restart},
    };
    for (const TStep& step : steps) {
        // Sets the previous text directly, so no step depends on the one before it.
        Filtering().SetLastNarrowing(step.Last);
        EXPECT_EQ(Filtering().Narrowing(step.Typed), step.Step) << step.Last << " -> " << step.Typed;
    }
}

TEST_F(RowFilteringTest, ANarrowingConditionMatchesItsTextLiterallyInAColumnOrWholeRows)
{
    struct TCase {
        const char* Typed;
        int Column;
        const char* Shown;
    };
    // In a column the typed text matches from the start and whatever its case, so "a b" finds "A B
    // c". Over whole rows it matches anywhere, as "b C" does. The "&" and "*" must count as plain
    // characters: a "*" read as a wildcard would keep every row.
    const TCase cases[] = {
        {"a b", 1, "head a b A B c"},
        {"b C", -1, "head A B c"},
        {"R&D", 1, "head"},
        {"*", 1, "head"},
    };
    FillValues({"a", "ab", "abc", "xab", "a b", "A B c"});
    for (const TCase& c : cases) {
        Filtering().ApplyCondition(c.Typed, c.Column, Owner);
        EXPECT_EQ(Filtering().Level(), 1) << c.Typed;
        EXPECT_EQ(Shown(), c.Shown) << c.Typed;
        // Takes the level off again, so the next case starts from all rows and its level is 1 once
        // more.
        Filtering().RemoveLast(Owner);
    }
}

TEST_F(RowFilteringTest, DropDownEntriesAreDistinctTrimmedValuesThenTheOwnersOwn)
{
    FillValues({" b ", "a", "b", "", "a", "c*"});
    Filtering().SetDropDownAuto(true);
    Owner.Added = {"Not a=!a"};
    // A hidden row's value is listed only when the filter is not incremental.
    Model.Rows().HideDisplayRows(grid::TRowRuns::Of({6}), grid::TRowRecord::NoFilterLevel, [](int) { return 0; });
    // The hidden row 6 holds "c*". Of the others, " b " and "b" trim to one entry, "a" is listed
    // once and the empty value not at all, which with the clear entry and the owner's own makes
    // four.
    ASSERT_TRUE(Filtering().GetColumnFilter(1, Model.Rows(), Owner));
    const TStringList& list = Filtering().List();
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Strings(0), "(All)");
    EXPECT_EQ(list.Strings(1), "a");
    EXPECT_EQ(list.Strings(2), "b");
    EXPECT_EQ(list.Strings(3), "Not a=!a");
    Filtering().SetIncremental(false);
    // The list is filled anew in place, so the reference taken above shows the new entries. "c*"
    // takes index 3 and the owner's entry moves to 4.
    ASSERT_TRUE(Filtering().GetColumnFilter(1, Model.Rows(), Owner));
    EXPECT_EQ(list.Strings(3), "c*");

    std::string name;
    EXPECT_EQ(Filtering().EntryCondition(0, name), "") << "the clear entry";
    // The star is escaped because a bare "c*" would match every value that begins with c.
    EXPECT_EQ(Filtering().EntryCondition(3, name), "c\\*") << "a value matches itself only";
    EXPECT_EQ(name, "c*");
    EXPECT_EQ(Filtering().EntryCondition(4, name), "!a");
    EXPECT_EQ(name, "Not a");

    Filtering().SetDropDownAuto(false);
    Owner.Added.clear();
    // With no values collected and nothing added by the owner there is nothing to list, and the
    // call says so by returning false.
    EXPECT_FALSE(Filtering().GetColumnFilter(1, Model.Rows(), Owner));
}

TEST_F(RowFilteringTest, DropDownListsNumbersByValueBeforeTexts)
{
    const auto entries = [&] {
        Filtering().SetDropDownAuto(true);
        std::vector<std::string> listed;
        EXPECT_TRUE(Filtering().GetColumnFilter(1, Model.Rows(), Owner));
        // Starts at 1 to pass over the clear entry, "(All)".
        for (int k = 1; k < Filtering().List().Count(); ++k) listed.push_back(Filtering().List().Strings(k));
        return listed;
    };
    FillValues({"10", "9", "100", "-2", "2.5", "9", "1e1"});
    // Sorted as texts, "10" and "100" would come before "9". Entries are distinct by text, not by
    // number: 10 and 1e1 are equal in value but both are listed, in the order of their rows, while
    // the second 9 is dropped.
    EXPECT_EQ(entries(), (std::vector<std::string>{"-2", "2.5", "9", "10", "1e1", "100"}));
    FillValues({"10", "n/a", "9", "Abc", "#"});
    EXPECT_EQ(entries(), (std::vector<std::string>{"9", "10", "#", "Abc", "n/a"}))
        << "texts keep their order after the numbers";

    // Each entry still filters on its own value.
    Filtering().SetColumn(1);
    // Index 2 counts in the sorted list, "(All)", "9", "10", and not in the rows, where 10 comes
    // first. An index taken from any other order would filter on a different value.
    Filtering().SetColumnCondition(1, Filtering().Choice(2, Model.Rows(), Owner)->Condition);
    Filtering().Apply(Owner);
    EXPECT_EQ(Shown(), "head 10");
}

// The values are listed as the grid's sort orders the column: names whatever their case where
// the sort ignores it, dates by when, as the column writes them (day first, as 25/12 tells, or as
// the grid's other columns tell where its own tell nothing), after the numbers and before the texts.
TEST_F(RowFilteringTest, DropDownListsValuesAsTheColumnsSortOrdersThem)
{
    const TFormatSettings saved = FormatSettings();
    // The format settings are shared beyond this test, so they are put back on every way out,
    // including the early return of a failed ASSERT.
    const rtl::ScopeExit restore([&saved] { FormatSettings() = saved; });
    FormatSettings().DateSeparator = '/';
    // A month-first locale, so a day-first order in the results can only come from the texts
    // themselves.
    FormatSettings().ShortDateFormat = "mm/dd/yyyy";
    // The last two cases hold the same dates. Read month first, 01/03/2025 is 3 January and leads
    // the list. With 26/12/2024 in column 0, which can only be day first, it is 1 March and comes
    // last.
    const struct {
        bool IgnoreCase;
        std::vector<std::string> Values;
        std::vector<std::string> Listed;
        // Column 0's texts from the first normal row down.
        std::vector<std::string> Beside = {};
    } cases[] = {
        {true, {"Zebra", "apple", "Mango", "banana", "Apple"}, {"Apple", "apple", "banana", "Mango", "Zebra"}},
        {false, {"Zebra", "apple", "Mango"}, {"Mango", "Zebra", "apple"}},
        {true,
         {"03/02/2024", "25/12/2023", "01/03/2024", "10/02/2024"},
         {"25/12/2023", "03/02/2024", "10/02/2024", "01/03/2024"}},
        {true, {"n/a", "01/03/2024", "10", "Total", "9"}, {"9", "10", "01/03/2024", "n/a", "Total"}},
        // Dates that tell no order: the locale's, or the one the grid's other columns tell.
        {true, {"02/01/2025", "01/03/2025", "03/02/2025"}, {"01/03/2025", "02/01/2025", "03/02/2025"}},
        {true,
         {"02/01/2025", "01/03/2025", "03/02/2025"},
         {"02/01/2025", "03/02/2025", "01/03/2025"},
         {"a", "26/12/2024"}},
    };
    for (const auto& c : cases) {
        FillValues(c.Values);
        // Row 0 is the header, so the texts beside the values start at row 1.
        for (std::size_t r = 0; r < c.Beside.size(); ++r) Model.Rows().SetText(0, static_cast<int>(r) + 1, c.Beside[r]);
        Model.SortSettings().SetIgnoreCase(c.IgnoreCase);
        Filtering().SetDropDownAuto(true);
        ASSERT_TRUE(Filtering().GetColumnFilter(1, Model.Rows(), Owner));
        std::vector<std::string> listed;
        for (int k = 1; k < Filtering().List().Count(); ++k) listed.push_back(Filtering().List().Strings(k));
        EXPECT_EQ(listed, c.Listed) << c.Values.front() << (c.IgnoreCase ? ", whatever the case" : "");
    }
}

TEST_F(RowFilteringTest, AChosenEntryNamesItsColumnAndCondition)
{
    FillValues({" b ", "a", "b", "", "a"});
    Filtering().SetDropDownAuto(true);
    Owner.Added = {"Not a=!a"};
    Filtering().SetColumn(1);
    // Entry 3 follows "(All)", "a" and "b", so it is the one the owner added.
    const std::optional<grid::TFilterChoice> choice = Filtering().Choice(3, Model.Rows(), Owner);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->Col, 1);
    EXPECT_EQ(choice->FriendlyName, "Not a");
    EXPECT_EQ(choice->Condition, "!a");
    EXPECT_TRUE(Owner.TakeCalls().empty()) << "choosing hides nothing";
    Filtering().SetColumnCondition(1, choice->Condition);
    Filtering().Apply(Owner);
    // The empty value also passes "!a". It adds only its joining space at the end, and " b " keeps
    // its own spaces, since trimming applies to the entries and not to the stored texts.
    EXPECT_EQ(Shown(), "head  b  b ");
    // Brings the hidden rows back, so that the lists built below hold "a" again.
    Filtering().EndLevel(Owner);

    EXPECT_EQ(Filtering().Choice(0, Model.Rows(), Owner)->Condition, "");
    Filtering().SetColumnCondition(1, "");
    EXPECT_FALSE(Filtering().Conditions().HasFilter(1)) << "(All) removes the column's condition";

    EXPECT_FALSE(Filtering().Choice(9, Model.Rows(), Owner)) << "an entry out of range";
    // The owner reports three columns, so 5 lies past the last one. Neither a single choice nor a
    // checked set can then be made.
    Filtering().SetColumn(5);
    EXPECT_FALSE(Filtering().Choice(1, Model.Rows(), Owner)) << "a column past the grid";
    EXPECT_FALSE(Filtering().CheckedConditions({1}, Model.Rows(), Owner));

    Filtering().SetColumn(1);
    const auto checked = Filtering().CheckedConditions({1, 2, 7}, Model.Rows(), Owner);
    ASSERT_TRUE(checked);
    EXPECT_EQ(*checked, (std::vector<std::string>{"a", "b"})) << "entries out of range are left out";
    // Makes one condition for each checked value, the second joined by OR. A row passes with
    // either "a" or "b", and the empty one is hidden.
    Filtering().SetAnyOfConditions(1, *checked);
    Filtering().Apply(Owner);
    EXPECT_EQ(Shown(), "head  b  a b a");
    EXPECT_EQ(Filtering().Conditions().GetItem(1)->Operation(), foOR);
}

TEST_F(RowFilteringTest, DropDownRowTakesOnlyFixedRows)
{
    FillValues({"a"});
    // The second argument is the number of fixed rows, so with one of them only row 0 is accepted.
    // A refused row leaves the setting as it was.
    EXPECT_FALSE(Filtering().SetDropDownRow(1, 1));
    EXPECT_EQ(Filtering().DropDownRow(), 0);
    // Returns true although row 0 was already set: the result tells whether the row is allowed,
    // not whether anything changed.
    EXPECT_TRUE(Filtering().SetDropDownRow(0, 1));
}

} // namespace
