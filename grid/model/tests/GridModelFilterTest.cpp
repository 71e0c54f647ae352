// Filtering the model's rows with no window: conditions joined over the
// stored texts, the owner reading every other text, and one pass over a
// range of rows with the rows it keeps and its progress.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid/model/GridModel.h"
#include "grid/model/tests/FilterFixture.h"
#include "platform/classes/Object.h"

namespace {

using grid::TGridModel;

// The grid's part in a filter played by the test: it keeps the rows in
// Kept, gives every text of its own (the stored one and "x") over three
// columns, lets Accepted decide a row when set, and records what it was
// asked.
struct TTestFilterOwner : grid::TFilterOwner {
    TTestFilterOwner(const TGridModel& AModel, const grid::TRowFilter& AFilter) : Model(AModel), Filter(AFilter) {}
    bool KeepsFilterRow(int Row) const override { return Kept.contains(Row); }
    // Matching calls back into this same object for the texts it needs, so the overrides below
    // decide what the conditions see.
    bool FilterRowPasses(int Row) const override { return Model.RowMatches(Filter, Row, *this); }
    // A percentage in whole numbers: 1 row tested of 5 gives 20. A Total of 0 would divide by
    // zero, so a pass with no rows to test must not report at all.
    void FilterProgress(int Tested, int Total) const override { Progress.push_back(Tested * 100 / Total); }
    std::string_view OwnText(int ACol, int Row, std::string& Storage) const
    {
        // One entry per text asked for, not per row: a row read by two conditions is noted twice.
        Asked.push_back(Row);
        // The returned view points into the caller's Storage and holds only until that string is
        // changed or gone. Row counts displayed rows, while texts are kept by real row, hence the
        // conversion. The added x tells an owner's text from a stored one: a becomes ax.
        return Storage = Model.Rows().Text(ACol, Model.Rows().DisplToReal(Row)) + "x";
    }
    std::string_view StoredFilterText(int ACol, int Row, std::string& Storage) const override
    {
        return OwnText(ACol, Row, Storage);
    }
    std::string_view ShownFilterText(int ACol, int Row, std::string& Storage) const override
    {
        return OwnText(ACol, Row, Storage);
    }
    std::string_view StrippedFilterText(int ACol, int Row, std::string& Storage) const override
    {
        return OwnText(ACol, Row, Storage);
    }
    int FilterColumnCount() const override { return 3; }
    const grid::TRowFilter& FilterConditions() const override { return Filter; }
    bool FilterRowAccepted(int Row, bool Matched) const override
    {
        const auto say = Accepted.find(Row);
        // A row with no entry in Accepted keeps the result of the conditions.
        return say == Accepted.end() ? Matched : say->second;
    }

    // Both are references, so the model and the filter must outlive the owner; the tests declare
    // the filter pass before the owner for that reason.
    const TGridModel& Model;
    const grid::TRowFilter& Filter;
    std::set<int> Kept;
    std::map<int, bool> Accepted;
    // Mutable because the owner's methods that record into these lists are const.
    mutable std::vector<int> Progress;
    mutable std::vector<int> Asked;
};

// A header row, then the values in column 1 and their number in column 2.
class GridModelFilterTest : public ::testing::Test {
protected:
    void FillValues(const std::vector<std::string>& Values) { grid::test::FillValues(Model, Values); }
    TFilterData& AddCondition(int ACol, const std::string& Condition, TFilterOperation Operation)
    {
        return grid::test::AddCondition(Filter, ACol, Condition, Operation);
    }
    // The texts of column 1 in the rows a pass over the rows after the
    // header keeps, joined by spaces.
    std::string Shown(bool StoredTexts = true)
    {
        // Built anew on each call, so conditions changed between two calls take effect.
        const grid::TRowFilter pass(Filter, StoredTexts);
        TTestFilterOwner owner(Model, pass);
        owner.Kept = Kept;
        const int count = Model.Rows().ShownCount();
        // The range includes its last row. With only the header there, count is 1 and the range 1
        // to 0 is empty.
        const grid::TFilterScan scan = Model.FilterRows(1, count - 1, count, owner);
        // The owner ends with this call, so its records are copied out; they replace those of the
        // call before.
        Progress = owner.Progress;
        Asked = owner.Asked;
        std::string s;
        int r = 0;
        // Adds the rows from r up to but not including End and leaves r there. With rows head a b
        // c d e and the runs 1 to 2 and 5 to 6 dropped (ends excluded), the first call adds head,
        // the second b c d, and the last nothing.
        const auto keepUpTo = [&](int End) {
            for (; r < End; ++r) s += (s.empty() ? "" : " ") + Model.Rows().Text(1, r);
        };
        // r only moves forward, so the runs must come in rising order without overlap.
        for (const grid::TRowRun& run : scan.Drop) {
            keepUpTo(run.First);
            r = run.End;
        }
        // The rows after the last dropped run; when nothing is dropped, this adds them all.
        keepUpTo(count);
        return s;
    }

    TGridModel Model;
    TFilter Filter{nullptr};
    std::set<int> Kept;
    std::vector<int> Progress;
    std::vector<int> Asked;
};

TEST_F(GridModelFilterTest, FirstConditionJoinedByOrOrXor)
{
    FillValues({"a", "b"});
    AddCondition(1, "a", foOR);
    EXPECT_EQ(Shown(), "head a b") << "OR with the starting True lets every row pass";
    // For a, True XOR True is False and the row goes; for b, True XOR False is True and it stays.
    Filter.GetItem(0)->SetOperation(foXOR);
    EXPECT_EQ(Shown(), "head b") << "XOR with the starting True inverts the test";
}

TEST_F(GridModelFilterTest, PrefixSuffixCaseAndWholeRows)
{
    FillValues({"$ 10 kg", "$ 300 kg", "ABC", "xyz"});
    // With prefix and suffix set, the number between them is compared: 10 fails the first bound,
    // 300 meets both.
    TFilterData& data = AddCondition(1, ">100&<1000", foNONE);
    data.SetPrefix("$ ");
    data.SetSuffix(" kg");
    EXPECT_EQ(Shown(), "head $ 300 kg");
    // Clearing also drops the prefix and suffix, which would otherwise still apply to the next
    // checks.
    Filter.Clear();
    AddCondition(1, "abc", foNONE).SetCaseSensitive(true);
    EXPECT_EQ(Shown(), "head");
    Filter.GetItem(0)->SetCaseSensitive(false);
    EXPECT_EQ(Shown(), "head ABC");
    TFilterData& row = *Filter.GetItem(0);
    row.SetData(fcRow);
    // Column 2 numbers the values from 0, so 2 stands in the row of ABC although the condition was
    // added for column 1.
    row.SetCondition("2");
    EXPECT_EQ(Shown(), "head ABC") << "the row's other cells are searched too";
}

TEST_F(GridModelFilterTest, ACellIsMatchedWithoutTheBlanksAtEitherEnd)
{
    FillValues({" ab", "ab ", "\tab\n", "", "abc", "ab", " "});
    AddCondition(1, "a*b", foNONE);
    // The blanks are ignored for matching only. The kept texts are joined as they are stored,
    // which gives the double spaces here.
    EXPECT_EQ(Shown(), "head  ab ab  \tab\n ab") << "blanks before, after and around the text";
}

TEST_F(GridModelFilterTest, StoredTextsAreReadInPlaceAndEveryOtherTextComesFromTheOwner)
{
    FillValues({"a", "b", "a"});
    TObject object;
    Model.Rows().SetObject(1, 3, &object);
    AddCondition(1, "a", foNONE);
    EXPECT_EQ(Shown(), "head a");
    EXPECT_EQ(Asked, std::vector<int>{3}) << "only the cell with an object goes to the owner";
    // Row 3 now passes because the owner gives its text as ax, while row 1 still passes on its
    // stored a.
    AddCondition(1, "ax", foOR);
    EXPECT_EQ(Shown(), "head a a");
    EXPECT_EQ(Shown(false), "head a a");
    // Three rows times two conditions: the first condition fails on ax and bx, so the second is
    // read for every row.
    EXPECT_EQ(Asked, (std::vector<int>{1, 1, 2, 2, 3, 3})) << "texts the grid shows its own way all go to the owner";
    Filter.GetItem(0)->SetData(fcNormal);
    Filter.GetItem(1)->SetData(fcNormal);
    EXPECT_EQ(Shown(), "head a a");
    EXPECT_EQ(Asked, (std::vector<int>{1, 1, 2, 2, 3, 3})) << "stored cells are the owner's to read";
}

TEST_F(GridModelFilterTest, EachConditionReadsTheTextItsDataNames)
{
    // The owner's texts tell where they came from: stored (S), shown (V),
    // shown without markup (H).
    struct TKindsOwner : TTestFilterOwner {
        using TTestFilterOwner::TTestFilterOwner;
        std::string_view Text(char Kind, int ACol, int Row, std::string& Storage) const
        {
            // Puts the kind in front of the stored text, so a read as a shown text becomes Va.
            return Storage = Kind + Model.Rows().Text(ACol, Model.Rows().DisplToReal(Row));
        }
        std::string_view StoredFilterText(int ACol, int Row, std::string& S) const override { return Text('S', ACol, Row, S); }
        std::string_view ShownFilterText(int ACol, int Row, std::string& S) const override { return Text('V', ACol, Row, S); }
        std::string_view StrippedFilterText(int ACol, int Row, std::string& S) const override
        {
            return Text('H', ACol, Row, S);
        }
    };
    struct TCase {
        TFilterCells Data;
        bool StoredTexts;
        const char* Condition;
        bool Passes;
    };
    // StoredTexts lets fcVirtual read the plain a in place, but fcNormal still gets Sa from the
    // owner. The fcRow condition lists columns 0 to 2, which hold nothing, a and 0, each with its
    // V; sa fails because a row is searched by its shown texts.
    const TCase cases[] = {
        {fcNormal, true, "Sa", true},          {fcNormal, true, "a", false},
        {fcStripHTML, true, "Ha", true},       {fcVirtual, true, "a", true},
        {fcCalculated, true, "a", true},       {fcVirtual, false, "Va", true},
        {fcRow, true, "v\nva\nv0", true},     {fcRow, true, "sa", false},
    };
    FillValues({"a"});
    for (const TCase& c : cases) {
        Filter.Clear();
        AddCondition(1, c.Condition, foNONE).SetData(c.Data);
        const grid::TRowFilter pass(Filter, c.StoredTexts);
        const TKindsOwner owner(Model, pass);
        EXPECT_EQ(Model.RowMatches(pass, 1, owner), c.Passes) << "data " << c.Data << ", condition " << c.Condition;
    }
}

TEST_F(GridModelFilterTest, TheOwnerHasTheLastSayOnItsConditionsResult)
{
    FillValues({"a", "b", "a"});
    AddCondition(1, "a", foNONE);
    const grid::TRowFilter pass(Filter, true);
    TTestFilterOwner owner(Model, pass);
    owner.Accepted = {{1, false}, {2, true}};
    // RowPasses is given no filter and takes the conditions from the owner, then lets it overrule
    // the result.
    EXPECT_FALSE(Model.RowPasses(1, owner)) << "a row the conditions pass, refused";
    EXPECT_TRUE(Model.RowPasses(2, owner)) << "a row the conditions fail, taken";
    EXPECT_TRUE(Model.RowPasses(3, owner)) << "the conditions' result stands";
    owner.Accepted.clear();
    EXPECT_FALSE(Model.RowPasses(2, owner));
}

TEST_F(GridModelFilterTest, APassSkipsTheRowsTheOwnerKeepsAndReportsItsProgress)
{
    FillValues({"a", "b", "c", "d", "e"});
    AddCondition(1, "c", foNONE);
    Kept = {2, 4};
    EXPECT_EQ(Shown(), "head b c d");
    // Rows 1, 3 and 5 are tested, as 1, 2 and 3 of a total of 5. The total still includes the kept
    // rows, so the progress stops short of 100.
    EXPECT_EQ(Progress, (std::vector<int>{20, 40, 60})) << "kept rows are neither tested nor counted";
    FillValues({});
    Kept.clear();
    EXPECT_EQ(Shown(), "head");
    EXPECT_TRUE(Progress.empty());
}

TEST_F(GridModelFilterTest, APassIsTheRunningFilterUntilItEndsAlsoByAnError)
{
    // The owner notes, for each row it is asked about, whether it is the
    // model's running filter then.
    struct TWatchingOwner : TTestFilterOwner {
        using TTestFilterOwner::TTestFilterOwner;
        bool FilterRowPasses(int Row) const override
        {
            // Noted before the throw, so a failing row is recorded too.
            Seen.push_back(Model.RunningFilter() == this);
            if (Throws) throw std::runtime_error("the row test failed");
            return TTestFilterOwner::FilterRowPasses(Row);
        }
        bool Throws = false;
        mutable std::vector<bool> Seen;
    };
    FillValues({"a", "b"});
    const grid::TRowFilter pass(Filter, true);
    TWatchingOwner owner(Model, pass);
    EXPECT_EQ(Model.RunningFilter(), nullptr);
    (void)Model.FilterRows(1, 2, 3, owner);
    EXPECT_EQ(owner.Seen, (std::vector<bool>{true, true}));
    EXPECT_EQ(Model.RunningFilter(), nullptr) << "the pass ended";
    owner.Throws = true;
    EXPECT_THROW((void)Model.FilterRows(1, 2, 3, owner), std::runtime_error);
    // The owner is a local of this test; a pointer still set after the error would outlive it.
    EXPECT_EQ(Model.RunningFilter(), nullptr) << "a pass that fails ends too";
}

} // namespace
