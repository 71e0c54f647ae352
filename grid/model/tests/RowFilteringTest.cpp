// The model's filtering with no window: levels stacking and coming off,
// type-ahead narrowing, the drop-down's entries and choices, and the order
// in which the owner is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/model/FilterSettings.h"
#include "grid/model/GridModel.h"
#include "grid/model/tests/FilterFixture.h"
#include "platform/classes/StringList.h"

namespace {

using grid::TGridModel;

// The grid's part played by the test: its rows are the model's shown rows
// with one fixed row, its texts the stored ones, and it records each call
// that stands for an event or a change of the grid's view.
struct TTestFilteringOwner : grid::TFilteringOwner {
    explicit TTestFilteringOwner(TGridModel& AModel) : Model(AModel) {}

    // The row test of a grid with no events: the conditions on stored texts.
    struct TPass final : grid::TRowFilter, grid::TFilterOwner {
        explicit TPass(const TGridModel& AModel) : TRowFilter(AModel.Filtering().Conditions(), true), Model(AModel) {}
        bool KeepsFilterRow(int) const override { return false; }
        bool FilterRowPasses(int Row) const override { return Model.RowMatches(*this, Row, *this); }
        void FilterProgress(int, int) const override {}
        std::string_view StoredFilterText(int ACol, int Row, std::string&) const override
        {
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
    int RowCount() const override { return Model.Rows().ShownCount(); }
    int FooterRows() const override { return 0; }
    int AllColCount() const override { return 3; }
    grid::TFilterScan TestFilterRows(int First, int Last) override
    {
        const TPass pass(Model);
        return Model.FilterRows(First, Last, RowCount(), pass);
    }
    void HideFilterLevel(std::vector<unsigned char> Drop, int Level) override
    {
        Calls.push_back("hide level " + std::to_string(Level));
        Model.Rows().HideDisplayRows(Drop, Level, [](int, grid::TRowRecord&) {});
    }
    void ShowLastFilterLevel() override
    {
        Calls.push_back("show last level");
        Model.Rows().ShowLevel(Model.Filtering().Level() - 1);
    }
    void FilterPassDone(int Tested, int Total) override
    {
        Calls.push_back("done " + std::to_string(Tested) + "/" + std::to_string(Total));
    }
    void FilterStarting() override { Calls.push_back("starting"); }
    void FilterLevelEnded(int FixedRowsAtStart) override { Calls.push_back("ended " + std::to_string(FixedRowsAtStart)); }
    void FilterSwitched() override { Calls.push_back("switched"); }
    void FilteredRowsChanged() override { Calls.push_back("footers"); }
    void KeepFixedRowShown() override { Calls.push_back("keep fixed row"); }
    void RepaintFilter() override { Calls.push_back("repaint"); }
    std::string ShownCellText(int ACol, int ARow) override { return Model.Rows().Text(ACol, Model.Rows().DisplToReal(ARow)); }
    std::string RealCellText(int ACol, int AReal) override { return Model.Rows().Text(ACol, AReal); }
    void GetColumnFilter(int, TStrings& List) override
    {
        for (const std::string& entry : Added) List.Add(entry);
    }
    void FilterSelected(int ACol, int ItemIndex, const std::string& FriendlyName, std::string& Condition) override
    {
        Calls.push_back("selected " + std::to_string(ACol) + " " + std::to_string(ItemIndex) + " " + FriendlyName + " " +
                        Condition);
    }
    void FilterDone() override { Calls.push_back("filter done"); }
    void FocusAfterFilterChoice() override { Calls.push_back("focus"); }
    void GoToFirstFilteredRow() override { Calls.push_back("first row"); }

    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(Calls);
        return taken;
    }

    TGridModel& Model;
    std::vector<std::string> Calls;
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
        std::string shown;
        for (int d = 0; d < Model.Rows().ShownCount(); ++d)
            shown += (d ? " " : "") + Model.Rows().Text(1, Model.Rows().DisplToReal(d));
        return shown;
    }

    TGridModel Model;
    TTestFilteringOwner Owner{Model};
};

TEST_F(RowFilteringTest, SwitchingOnAndOffAsksTheOwnerInOrder)
{
    FillValues({"5", "50", "500", "5000", "abc"});
    AddCondition(1, ">10", foNONE);
    AddCondition(1, "<1000", foAND);
    Filtering().SetActive(true, Owner);
    EXPECT_EQ(Shown(), "head 50 500");
    EXPECT_EQ(Owner.TakeCalls(), (std::vector<std::string>{"starting", "hide level 0", "done 5/5", "switched", "footers"}));
    EXPECT_EQ(Filtering().Level(), 1);

    Filtering().SetActive(true, Owner);
    EXPECT_EQ(Owner.TakeCalls(), (std::vector<std::string>{"footers"})) << "no change, footers only";

    Filtering().SetActive(false, Owner);
    EXPECT_EQ(Shown(), "head 5 50 500 5000 abc");
    EXPECT_EQ(Owner.TakeCalls(), (std::vector<std::string>{"show last level", "ended 1", "switched", "footers"}));
    EXPECT_EQ(Filtering().Level(), 0);
}

TEST_F(RowFilteringTest, LevelsStackAndComeOffOneByOne)
{
    FillValues({"ab", "abc", "abd", "x"});
    AddCondition(1, "a*", foNONE);
    Filtering().Apply(Owner);
    Filtering().Conditions().GetItem(0)->SetCondition("*c");
    Filtering().Apply(Owner);
    EXPECT_EQ(Shown(), "head abc");
    EXPECT_EQ(Filtering().Level(), 2);
    EXPECT_FALSE(Filtering().RemoveLast(Owner));
    EXPECT_EQ(Shown(), "head ab abc abd");
    Filtering().RemoveAll(Owner);
    EXPECT_EQ(Shown(), "head ab abc abd x");
    EXPECT_EQ(Filtering().Conditions().Count(), 1);
    Filtering().RemoveAll(Owner);
    EXPECT_EQ(Filtering().Conditions().Count(), 0) << "with no level applied the conditions go";
    EXPECT_FALSE(Filtering().RemoveLast(Owner));
}

TEST_F(RowFilteringTest, NarrowingTypesOnBacksOffAndStartsAfresh)
{
    struct TStep {
        const char* Typed;
        int Column;
        int Level;
        const char* Shown;
    };
    const TStep steps[] = {
        {"a", 1, 1, "head a ab abc xab a b A B c"},
        {"ab", 1, 2, "head ab abc xab"},
        {"a", 1, 1, "head a ab abc xab a b A B c"},
        {"x", 1, 1, "head xab"},
        {"a b", 1, 1, "head a b A B c"},
        {"", 1, 0, "head a ab abc xab a b A B c"},
        {"b C", -1, 1, "head A B c"},
        {"R&D", 1, 1, "head"},
    };
    FillValues({"a", "ab", "abc", "xab", "a b", "A B c"});
    for (const TStep& step : steps) {
        Filtering().NarrowDown(step.Typed, step.Column, Owner);
        EXPECT_EQ(Filtering().Level(), step.Level) << step.Typed;
        EXPECT_EQ(Shown(), step.Shown) << step.Typed;
        EXPECT_EQ(Filtering().LastNarrowing(), step.Typed);
        EXPECT_EQ(Owner.TakeCalls().front(), "keep fixed row");
    }
}

TEST_F(RowFilteringTest, DropDownEntriesAreDistinctTrimmedValuesThenTheOwnersOwn)
{
    FillValues({" b ", "a", "b", "", "a", "c*"});
    Filtering().SetDropDownAuto(true, Owner);
    Owner.Added = {"Not a=!a"};
    // A hidden row's value is listed only when the filter is not incremental.
    Model.Rows().HideDisplayRows({0, 0, 0, 0, 0, 0, 1}, grid::TRowRecord::NoFilterLevel, [](int, grid::TRowRecord&) {});
    ASSERT_TRUE(Filtering().GetColumnFilter(1, Model.Rows(), Owner));
    const TStringList& list = Filtering().List();
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Strings(0), "(All)");
    EXPECT_EQ(list.Strings(1), "a");
    EXPECT_EQ(list.Strings(2), "b");
    EXPECT_EQ(list.Strings(3), "Not a=!a");
    Filtering().SetIncremental(false);
    ASSERT_TRUE(Filtering().GetColumnFilter(1, Model.Rows(), Owner));
    EXPECT_EQ(list.Strings(3), "c*");

    std::string name;
    EXPECT_EQ(Filtering().EntryCondition(0, name), "") << "the clear entry";
    EXPECT_EQ(Filtering().EntryCondition(3, name), "c\\*") << "a value matches itself only";
    EXPECT_EQ(name, "c*");
    EXPECT_EQ(Filtering().EntryCondition(4, name), "!a");
    EXPECT_EQ(name, "Not a");

    Filtering().SetDropDownAuto(false, Owner);
    Owner.Added.clear();
    EXPECT_FALSE(Filtering().GetColumnFilter(1, Model.Rows(), Owner));
}

TEST_F(RowFilteringTest, ChoosingAnEntryRefiltersTheColumn)
{
    FillValues({" b ", "a", "b", "", "a"});
    Filtering().SetDropDownAuto(true, Owner);
    Owner.Added = {"Not a=!a"};
    Filtering().SetColumn(1);
    Owner.TakeCalls();
    Filtering().SelectEntry(3, Model.Rows(), Owner);
    EXPECT_EQ(Shown(), "head  b  b ");
    EXPECT_EQ(Owner.TakeCalls(),
              (std::vector<std::string>{"focus", "footers", "selected 1 3 Not a !a", "keep fixed row", "starting",
                                        "hide level 0", "done 5/5", "switched", "footers", "first row", "filter done"}));
    EXPECT_EQ(Filtering().Column(), -1);

    Filtering().SetColumn(1);
    Filtering().SelectEntry(0, Model.Rows(), Owner);
    EXPECT_EQ(Shown(), "head  b  a b  a");
    EXPECT_FALSE(Filtering().Conditions().HasFilter(1)) << "(All) removes the column's condition";

    Filtering().SetColumn(1);
    Filtering().SelectEntry(9, Model.Rows(), Owner);
    EXPECT_EQ(Filtering().Column(), 1) << "an entry out of range is ignored";
    Filtering().SetColumn(5);
    Owner.TakeCalls();
    Filtering().SelectEntry(1, Model.Rows(), Owner);
    EXPECT_EQ(Owner.TakeCalls(), (std::vector<std::string>{"focus"})) << "a column past the grid is ignored";

    Filtering().SetColumn(1);
    Filtering().SelectCheckedEntries({1, 2, 7}, Model.Rows(), Owner);
    EXPECT_EQ(Shown(), "head  b  a b a");
    EXPECT_EQ(Filtering().Conditions().GetItem(1)->Operation(), foOR);
}

TEST_F(RowFilteringTest, DropDownRowTakesOnlyFixedRows)
{
    FillValues({"a"});
    Filtering().SetDropDownRow(1, Owner);
    EXPECT_EQ(Filtering().DropDownRow(), 0);
    EXPECT_TRUE(Owner.TakeCalls().empty());
}

} // namespace
