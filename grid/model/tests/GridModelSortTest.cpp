// Sorting the model's rows with no window: keys from the stored texts, ties
// left for the next column, cells with objects keyed by the owner, whole
// passes in every style against a stable sort with the model's own
// comparison, and the rows' data and flags moved to the new order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "grid/model/GridModel.h"
#include "grid/model/GridShape.h"
#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"
#include "platform/classes/Object.h"
#include "platform/rtl/FormatSettings.h"

namespace {

using grid::TGridModel;
using grid::TSortColumn;
using grid::TSortRuns;

// Display rows 0..5 after real row 2 ("hidden") is hidden: column 0 holds
// numbers with ties and a blank, column 1 the words that break the ties.
struct GridModelSortTest : ::testing::Test {
    void SetUp() override
    {
        Model.Rows().SetShownCount(7);
        const char* numbers[] = {"10", "2", "hidden", "10", "", "2", "1e1"};
        const char* words[] = {"b", "z", "-", "a", "m", "y", "c"};
        for (int r = 0; r < 7; ++r) {
            Model.Rows().SetText(0, r, numbers[r]);
            Model.Rows().SetText(1, r, words[r]);
        }
        Model.Rows().SetHidden(2, true);
    }
    // The display rows in the order the sort leaves them.
    std::vector<std::uint32_t> AllRows() const
    {
        std::vector<std::uint32_t> order(6);
        std::iota(order.begin(), order.end(), 0u);
        return order;
    }
    // For each real row, the real row its data held before sorting.
    std::vector<int> Origins() const
    {
        std::vector<int> origins;
        for (int r = 0; r < Model.Rows().Total(); ++r) origins.push_back(Model.SortedRowIndex(r));
        return origins;
    }
    std::vector<std::string> Column(int Col, const std::vector<std::uint32_t>& Order) const
    {
        std::vector<std::string> texts;
        for (std::uint32_t row : Order) texts.push_back(Model.Rows().Text(Col, Model.Rows().DisplToReal(int(row))));
        return texts;
    }
    TGridModel Model;
    grid::TSortScratch Scratch;
    const grid::TOwnerSortKey NoOwner = [](int, std::string&, std::string&) -> grid::TSortKeyRef {
        ADD_FAILURE() << "a stored text went to the owner";
        return {};
    };
};

TEST_F(GridModelSortTest, ColumnsDecideInTurnAndTiesStayForTheNext)
{
    std::vector<std::uint32_t> order = AllRows();
    std::size_t compares = 0;
    const TSortColumn numbers{0, false, ssNumeric, {}, 1};
    TSortRuns tied = Model.SortRunsByKeys(0, numbers, true, order, {{0, order.size()}}, NoOwner, compares, Scratch);
    // "2" twice, then "10", "10", "1e1" in their old order, the blank last.
    EXPECT_EQ(Column(0, order), (std::vector<std::string>{"2", "2", "10", "10", "1e1", ""}));
    EXPECT_EQ(Column(1, order), (std::vector<std::string>{"z", "y", "b", "a", "c", "m"})) << "the sort is stable";
    ASSERT_EQ(tied.size(), 2u);
    EXPECT_EQ(tied[0].Begin, 0u);
    EXPECT_EQ(tied[0].End, 2u);
    EXPECT_EQ(tied[1].Begin, 2u);
    EXPECT_EQ(tied[1].End, 5u);

    const TSortColumn words{1, true, ssAlphabetic, {}, 0};
    tied = Model.SortRunsByKeys(0, words, true, order, tied, NoOwner, compares, Scratch);
    EXPECT_EQ(Column(1, order), (std::vector<std::string>{"z", "y", "c", "b", "a", "m"}))
        << "only the tied runs move, each descending";
    EXPECT_TRUE(tied.empty());
    EXPECT_GT(compares, 0u);

    order = AllRows();
    const TSortColumn blanksFirst{0, true, ssNumeric, {}, -1};
    Model.SortRunsByKeys(0, blanksFirst, true, order, {{0, order.size()}}, NoOwner, compares, Scratch);
    EXPECT_EQ(Column(0, order).front(), "") << "a placed blank goes first whatever the direction";
    EXPECT_EQ(Column(0, order)[1], "10");
}

TEST_F(GridModelSortTest, TheOwnerKeysCellsWithObjectsOrEveryCellWhenNotDirect)
{
    TObject object;
    Model.Rows().SetObject(0, 1, &object);
    std::vector<int> asked;
    const grid::TOwnerSortKey owner = [&](int Row, std::string&, std::string& KeyText) {
        asked.push_back(Row);
        KeyText = "0";
        grid::TSortKeyRef key;
        key.Number = 0;
        key.Text = KeyText;
        return key;
    };
    std::vector<std::uint32_t> order = AllRows();
    std::size_t compares = 0;
    const TSortColumn numbers{0, false, ssNumeric, {}, 0};
    Model.SortRunsByKeys(0, numbers, true, order, {{0, order.size()}}, owner, compares, Scratch);
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(order.front(), 1u) << "the owner's key 0 sorts first";

    asked.clear();
    order = AllRows();
    Model.SortRunsByKeys(0, numbers, false, order, {{0, order.size()}}, owner, compares, Scratch);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(order, AllRows()) << "equal keys keep their order";
}

TEST_F(GridModelSortTest, RowsMoveWithTheirCellsAndFlagsOrOneColumnAlone)
{
    // Real rows 0, 1, 3 take the data of 3, 0, 1.
    const int reals[] = {0, 1, 3};
    const int source[] = {2, 0, 1};
    Model.ModifiedRows().Set(0, true);
    Model.RowSelect().Set(3, true);
    Model.MoveRowsToOrder(reals, source, 0);
    EXPECT_EQ(Model.Rows().Text(0, 0), "10");
    EXPECT_EQ(Model.Rows().Text(0, 1), "10");
    EXPECT_EQ(Model.Rows().Text(0, 3), "2");
    EXPECT_EQ(Model.Rows().Text(1, 0), "b") << "only the single column moved";

    Model.MoveRowsToOrder(reals, source, -1);
    EXPECT_EQ(Model.Rows().Text(1, 0), "a");
    EXPECT_EQ(Model.Rows().Text(1, 1), "b");
    EXPECT_EQ(Model.Rows().Text(1, 3), "z");
    EXPECT_EQ(Model.Rows().Text(1, 2), "-") << "a row outside the move stays";

    const int places[] = {0, 1, 2};
    const int placeSource[] = {2, 0, 1};
    Model.ReorderRowFlags(places, placeSource, reals, source, true);
    EXPECT_TRUE(Model.ModifiedRows().Get(1)) << "the flag of display row 0 went to row 1";
    EXPECT_FALSE(Model.ModifiedRows().Get(0));
    EXPECT_TRUE(Model.RowSelect().Get(0)) << "a persistent selection follows real row 3 to real row 0";
}

// The heights of display rows, as a grid's scroll axis keeps them.
struct TTestHeights : grid::TRowHeightOwner {
    std::vector<int> Heights{20, 21, 22, 23, 24, 25};
    int ShownRowHeight(int Row) override { return Heights.at(static_cast<std::size_t>(Row)); }
    void SetShownRowHeight(int Row, int Height) override { Heights.at(static_cast<std::size_t>(Row)) = Height; }
};

TEST_F(GridModelSortTest, SortedRowsTakeTheirOriginsHeightsFlagsAndFollowedRowAlong)
{
    // Real rows 0..3 take the data of 3, 0, 1 and 2: the hidden record of
    // real row 2 moves to real row 3, and the shown display rows 0..2 take
    // the data (and heights and flags) of display rows 2, 0 and 1.
    const int reals[] = {0, 1, 2, 3};
    const int source[] = {3, 0, 1, 2};
    Model.InitSortXRef();
    TTestHeights heights;
    Model.ModifiedRows().Set(2, true);
    Model.SetSortFollowRow(2);
    EXPECT_EQ(Model.MoveSortedRows(reals, source, false, heights), 4u);
    EXPECT_EQ(Model.Rows().Text(1, 0) + Model.Rows().Text(1, 1) + Model.Rows().Text(1, 2) + Model.Rows().Text(1, 3), "abz-");
    EXPECT_TRUE(Model.Rows().IsHidden(3));
    EXPECT_FALSE(Model.Rows().IsHidden(2));
    EXPECT_EQ(Origins(), (std::vector<int>{3, 0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(heights.Heights, (std::vector<int>{22, 20, 21, 23, 24, 25}));
    EXPECT_TRUE(Model.ModifiedRows().Get(0));
    EXPECT_FALSE(Model.ModifiedRows().Get(2));
    EXPECT_EQ(Model.SortFollowRow(), 0) << "the followed row goes with its data";

    // One column alone: the other cells, heights and the hidden row stay.
    Model.SortSettings().SetSingleColumn(true);
    Model.SortSettings().SetColumn(0);
    Model.SetSortFollowRow(-1);
    EXPECT_EQ(Model.MoveSortedRows(reals, source, false, heights), 4u);
    EXPECT_EQ(Model.Rows().Text(0, 0), "hidden");
    EXPECT_EQ(Model.Rows().Text(1, 0), "a");
    EXPECT_EQ(Origins(), (std::vector<int>{2, 3, 0, 1, 4, 5, 6}));
    EXPECT_EQ(heights.Heights, (std::vector<int>{22, 20, 21, 23, 24, 25}));
}

TEST_F(GridModelSortTest, SwappedRowsTakeTheirOriginsHeightsAndFollowedRowAlong)
{
    Model.InitSortXRef();
    TTestHeights heights;
    // Display rows 0 and 4 are real rows 0 and 5.
    Model.SetSortFollowRow(4);
    Model.SwapSortedRows(0, 4, false, heights);
    EXPECT_EQ(Model.Rows().Text(1, 0), "y");
    EXPECT_EQ(Model.Rows().Text(1, 5), "b");
    EXPECT_EQ(Origins(), (std::vector<int>{5, 1, 2, 3, 4, 0, 6}));
    EXPECT_EQ(heights.Heights, (std::vector<int>{24, 21, 22, 23, 20, 25}));
    EXPECT_EQ(Model.SortFollowRow(), 0);

    Model.SortSettings().SetSingleColumn(true);
    Model.SortSettings().SetColumn(1);
    Model.SwapSortedRows(0, 4, false, heights);
    EXPECT_EQ(Model.Rows().Text(1, 0), "b");
    EXPECT_EQ(Model.Rows().Text(0, 0), "2") << "only column 1 swapped back";
    EXPECT_EQ(heights.Heights, (std::vector<int>{24, 21, 22, 23, 20, 25}));
}

// The grid's part in a sort played by the test: one style, prefix and
// suffix for every column, the shape that keeps the ignored columns, and the
// texts it shows, which the sort reads when it is not direct.
struct TTestSortOwner : grid::TSortOwner {
    TTestSortOwner(const TGridModel& AModel, const grid::TGridShape& AShape) : TSortOwner(AShape), Model(AModel) {}
    void SortFormat(int, TSortStyle& AStyle, std::string& APrefix, std::string& ASuffix) override
    {
        AStyle = Style;
        APrefix = Prefix;
        ASuffix = Suffix;
    }
    grid::TSortKeyRef CellSortKey(const grid::TSortPass::TColumn& Column, int Row, std::string& CellText, std::string& KeyText) override
    {
        CellText = Model.Rows().Text(Column.Col, Model.Rows().DisplToReal(Row));
        if (Shown) Shown(CellText);
        if (Column.Scan) Column.Scan->Add(CellText);
        grid::TSortKeyRef key;
        if (!grid::IsEventSortStyle(Column.Style))
            key = grid::MakeSortKeyRef(Column.Style, CellText, {false, Column.Prefix, Column.Suffix}, KeyText);
        key.Blank = CellText.empty();
        return key;
    }
    int EventCompare(const grid::TSortPass::TColumn& Column, int Row1, int Row2) override
    {
        return Compare ? Compare(Column.Col, Row1, Row2) : 0;
    }

    const TGridModel& Model;
    TSortStyle Style = ssAutomatic;
    std::string Prefix;
    std::string Suffix;
    // Changes a stored text into the shown one.
    std::function<void(std::string&)> Shown;
    std::function<int(int Col, int Row1, int Row2)> Compare;
};

// Whole sort passes over display rows 0 .. n-1 of three columns: the values
// in column 1 and their row number in column 2.
class GridModelSortPassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = FormatSettings();
        FormatSettings().DateSeparator = '/';
        FormatSettings().TimeSeparator = ':';
        FormatSettings().ShortDateFormat = "dd/mm/yyyy";
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
    }
    void TearDown() override { FormatSettings() = saved; }

    void FillColumn(const std::vector<std::string>& Values)
    {
        Model = std::make_unique<TGridModel>();
        Owner = std::make_unique<TTestSortOwner>(*Model, Shape);
        Model->Rows().SetShownCount(static_cast<int>(Values.size()));
        for (std::size_t i = 0; i < Values.size(); ++i) {
            Model->Rows().SetText(1, static_cast<int>(i), Values[i]);
            Model->Rows().SetText(2, static_cast<int>(i), std::to_string(i));
        }
    }
    int Rows() const { return Model->Rows().ShownCount(); }
    std::string Column(int ACol) const
    {
        std::string s;
        for (int r = 0; r < Rows(); ++r) s += (r ? "|" : "") + Model->Rows().Text(ACol, Model->Rows().DisplToReal(r));
        return s;
    }
    // A sort by column ACol, the columns after it (up to LastCol) breaking
    // its ties when Full.
    grid::TSortPass Pass(int ACol, bool Descending, bool Full = true, int BlankOrder = 0, int LastCol = 2) const
    {
        grid::TSortPass pass;
        pass.Full = Full;
        pass.First = 0;
        pass.Last = Rows() - 1;
        pass.BlankOrder = BlankOrder;
        for (int c = ACol; c <= (Full ? LastCol : ACol); ++c) pass.Columns.push_back({c, Descending, ssAutomatic, {}, {}});
        return pass;
    }
    // Sorts with a scratch of its own, or with Kept, which an earlier sort
    // may have left holding its arrays.
    void Sort(grid::TSortPass Pass, grid::TSortScratch* Kept = nullptr)
    {
        grid::TSortScratch own;
        grid::TSortScratch& scratch = Kept ? *Kept : own;
        const std::span<const int> source = Model->SortOrder(Pass, *Owner, scratch);
        if (source.empty()) return;
        std::vector<int> reals(source.size());
        for (std::size_t k = 0; k < reals.size(); ++k) reals[k] = Model->Rows().DisplToReal(static_cast<int>(k));
        Model->MoveRowsToOrder(reals, source, -1);
    }
    // The model's comparison of two whole rows.
    int CompareRows(grid::TSortPass& Pass, int Row1, int Row2)
    {
        return Model->CompareRows(Pass, Row1, Row2, *Owner, false);
    }
    // The order of the row numbers a stable sort with the model's own row
    // comparison gives, taken before the model sorts.
    std::string ExpectedOrder(grid::TSortPass Pass, bool Descending)
    {
        std::vector<int> rows(static_cast<std::size_t>(Rows()));
        std::iota(rows.begin(), rows.end(), 0);
        const int sign = Descending ? -1 : 1;
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return CompareRows(Pass, a, b) * sign < 0; });
        std::string s;
        for (int r : rows) s += (r == rows.front() ? "" : "|") + Model->Rows().Text(2, Model->Rows().DisplToReal(r));
        return s;
    }

    std::unique_ptr<TGridModel> Model;
    std::unique_ptr<TTestSortOwner> Owner;
    grid::TGridShape Shape;
    TFormatSettings saved;
};

const std::vector<std::string> AwkwardCellTexts = {
    "",      "10",       "b",          "9",    "B",         "100",        "x1",         "",
    "a",     "-3",       "1,000.5",    "2e3",  "31/04/2011", "01/02/2011", "12/31/2011", "15/01/2011",
    "10:30", "<b>z</b>", "<i>a</i>",   "abc",  "ABC",       "$ 12",       "12 kg",      "abc",
};

TEST_F(GridModelSortPassTest, EveryStyleSortsAsAStableSortWithItsOwnComparison)
{
    for (int style = ssAutomatic; style <= ssAlphaNumericNoCase; ++style) {
        if (style == ssCustom || style == ssRaw) continue;
        for (bool descending : {false, true})
            for (bool ignoreBlanks : {false, true}) {
                SCOPED_TRACE(testing::Message() << "style " << style << (descending ? " descending" : "")
                                                << (ignoreBlanks ? " blanks last" : ""));
                FillColumn(AwkwardCellTexts);
                Owner->Style = static_cast<TSortStyle>(style);
                Owner->Prefix = "$ ";
                Owner->Suffix = " kg";
                const grid::TSortPass pass = Pass(1, descending, false, ignoreBlanks ? 1 : 0);
                const std::string expected = ExpectedOrder(pass, descending);
                Sort(pass);
                EXPECT_EQ(Column(2), expected);
                if (ignoreBlanks) {
                    EXPECT_EQ(Model->Rows().Text(1, Rows() - 1), "");
                }
            }
    }
}

TEST_F(GridModelSortPassTest, AutomaticStyleDetectsNumbersDatesAndTexts)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Values;
        bool AutoFormat;
        const char* Sorted;
    };
    const Case cases[] = {
        {"numbers", {"10", "9", "100"}, true, "9|10|100"},
        {"numbers as text", {"10", "9", "100"}, false, "10|100|9"},
        {"dates", {"02/01/2012", "31/12/2011", "01/02/2011"}, true, "01/02/2011|31/12/2011|02/01/2012"},
        {"separator at 4 is text", {"2011/02/01", "201/1/01", "10/01/2011"}, true, "10/01/2011|201/1/01|2011/02/01"},
        {"numbers before texts", {"n/a", "10", "9"}, true, "9|10|n/a"},
        {"impossible date is text", {"31/04/2011", "01/01/2011"}, true, "01/01/2011|31/04/2011"},
        {"times", {"10:30", "9:15", "23:00"}, true, "9:15|10:30|23:00"},
        {"blanks first", {"b", "", "a"}, true, "|a|b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FillColumn(c.Values);
        // Without the automatic format a grid sorts its texts alphabetically.
        Owner->Style = c.AutoFormat ? ssAutomatic : ssAlphabetic;
        Sort(Pass(1, false));
        EXPECT_EQ(Column(1), c.Sorted);
    }
}

// Cells as people write amounts, percentages, dates and decimals in a file
// sort by what they stand for, read the way the column writes them. The
// locale here writes "1,234.5" and dates month first.
TEST_F(GridModelSortPassTest, AutomaticStyleReadsFormattedNumbersAndTheColumnsWayOfWriting)
{
    FormatSettings().ShortDateFormat = "m/d/yyyy";
    struct Case {
        const char* Name;
        std::vector<std::string> Values;
        const char* Sorted;
        // Without the columns after it, its ties keep their order.
        bool Full = true;
    };
    const Case cases[] = {
        {"percentages", {"12%", "9.5%", "100%"}, "9.5%|12%|100%"},
        {"percentages among numbers", {"0.5", "12%", "-3%"}, "-3%|12%|0.5"},
        {"amounts", {"$1,200", "$95", "-$4", "($7.50)"}, "($7.50)|-$4|$95|$1,200"},
        {"amounts after the number", {"1,200 \u20AC", "95 \u20AC"}, "95 \u20AC|1,200 \u20AC"},
        {"day first, as 25/12/2023 shows", {"03/02/2024", "25/12/2023", "01/03/2024"},
         "25/12/2023|03/02/2024|01/03/2024"},
        {"month first, as the locale writes", {"03/02/2024", "12/25/2023", "01/03/2024"},
         "12/25/2023|01/03/2024|03/02/2024"},
        {"dates of both orders stay the locale's", {"03/02/2024", "25/12/2023", "12/25/2023"},
         "12/25/2023|03/02/2024|25/12/2023"},
        {"decimal commas", {"1,5", "10,25", "1,25", "1.234,5"}, "1,25|1,5|10,25|1.234,5"},
        {"decimal commas keep the order of their ties", {"1,50", "1,5", "10,25"}, "1,50|1,5|10,25", false},
        {"day first with short years", {"03/02/24", "25/12/23", "01/03/24"}, "25/12/23|03/02/24|01/03/24"},
        {"thousands, as the locale writes", {"1,500", "1,5000", "2.5", "1,234"}, "2.5|1,234|1,500|1,5000"},
        {"texts after numbers", {"n/a", "12%", "$3"}, "12%|$3|n/a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FillColumn(c.Values);
        Sort(Pass(1, false, c.Full));
        EXPECT_EQ(Column(1), c.Sorted);
    }
}

TEST_F(GridModelSortPassTest, ShortDatesOfBothOrdersReadFourDigitYearsAndNeverRaise)
{
    FillColumn({"12/31/2011", "31/04/2011", "01/15/2010", "02/01/2011"});
    Owner->Style = ssShortDateUS;
    Sort(Pass(1, false));
    // The impossible date counts as 0 and goes first; the others by date.
    EXPECT_EQ(Column(1), "31/04/2011|01/15/2010|02/01/2011|12/31/2011");
}

TEST_F(GridModelSortPassTest, EqualKeysKeepTheirOrderOrGoToTheNextColumn)
{
    FillColumn({"b", "a", "b", "a"});
    for (int r = 0; r < 4; ++r) Model->Rows().SetText(2, r, std::to_string(4 - r));
    Sort(Pass(1, false, false));
    EXPECT_EQ(Column(2), "3|1|4|2");
    Sort(Pass(1, false, true));
    EXPECT_EQ(Column(2), "1|3|2|4");
    Shape.IgnoreColumns().Add(2);
    Sort(Pass(1, true, true));
    EXPECT_EQ(Column(2), "2|4|1|3");
}

TEST_F(GridModelSortPassTest, LongColumnsWithManyTiesSortAsTheRowComparisonDoes)
{
    // Enough rows for the quick paths of long sorts; keys that tie often in
    // both sort columns, and the row number in column 3 to show the order.
    const char* const keys[] = {"", "10", "9", "-0", "0", "1,000.5", "31/12/2011", "01/02/2011", "31/04/2011",
                                "10:30", "abc", "ABC", "abcdefghij", "abcdefghik", "n/a", "<b>z</b>"};
    constexpr int rows = 1500;
    // One scratch for all the sorts: each finds the arrays the last one left.
    grid::TSortScratch kept;
    // With few ties, the first column leaves only some rows to the next one:
    // distinct texts but for every seventh or every 23rd row.
    for (int tieEvery : {1, 7, 23})
        for (bool shownTexts : {false, true})
            for (bool descending : {false, true}) {
                SCOPED_TRACE(testing::Message() << "ties every " << tieEvery << (shownTexts ? " shown texts " : " ")
                                                << (descending ? "descending" : "ascending"));
                FillColumn(std::vector<std::string>(rows));
                for (int r = 0; r < rows; ++r) {
                    const int n = r + 1;
                    Model->Rows().SetText(1, r, n % tieEvery ? "k" + std::to_string(n * 37 % 1499)
                                                             : keys[(n * 7) % std::size(keys)]);
                    Model->Rows().SetText(2, r, keys[(n * 5 / 3) % std::size(keys)]);
                    Model->Rows().SetText(3, r, std::to_string(n));
                }
                // Texts shown other than stored send every cell through the
                // owner.
                if (shownTexts)
                    Owner->Shown = [](std::string& Value) {
                        if (Value == "abc") Value = "zz";
                    };
                grid::TSortPass pass = Pass(1, descending, true, descending ? -1 : 0, 3);
                pass.Direct = !shownTexts;
                std::vector<int> order(rows);
                std::iota(order.begin(), order.end(), 0);
                const int sign = descending ? -1 : 1;
                std::stable_sort(order.begin(), order.end(),
                                 [&](int a, int b) { return CompareRows(pass, a, b) * sign < 0; });
                std::string expected;
                for (int r : order) expected += (r == order.front() ? "" : "|") + std::to_string(r + 1);
                Sort(pass, &kept);
                std::string sorted;
                for (int r = 0; r < rows; ++r) sorted += (r ? "|" : "") + Model->Rows().Text(3, r);
                EXPECT_EQ(sorted, expected);
                // Shown as "zz", the stored "abc" sorts after "n/a".
                int lastNa = -1, firstAbc = rows;
                for (int r = rows - 1; r >= 0; --r) {
                    if (Model->Rows().Text(1, r) == "n/a") lastNa = std::max(lastNa, r);
                    if (Model->Rows().Text(1, r) == "abc") firstAbc = r;
                }
                EXPECT_EQ(firstAbc > lastNa, shownTexts == !descending);
            }
}

TEST_F(GridModelSortPassTest, BlanksGoLastInBothDirections)
{
    for (bool descending : {false, true}) {
        FillColumn({"", "b", "", "a"});
        Sort(Pass(1, descending, true, 1));
        EXPECT_EQ(Column(1), descending ? "b|a||" : "a|b||");
    }
    FillColumn({"b", "", "a"});
    Sort(Pass(1, false));
    EXPECT_EQ(Column(1), "|a|b");
}

TEST_F(GridModelSortPassTest, EventStylesAskTheOwnerPairByPairAndTiesGoOn)
{
    // Custom: by length, descending; the row numbers break the ties.
    FillColumn({"ccc", "a", "bb", "dd"});
    Owner->Style = ssCustom;
    Owner->Compare = [&](int Col, int Row1, int Row2) {
        const auto value = [&](int Row) {
            const std::string& text = Model->Rows().Text(Col, Row);
            return Col == 1 ? static_cast<int>(text.size()) : std::stoi(text);
        };
        return value(Row1) - value(Row2);
    };
    grid::TSortPass pass = Pass(1, true);
    Sort(pass);
    EXPECT_EQ(Column(1), "ccc|dd|bb|a") << "the tie of bb and dd goes to column 2, descending";
    EXPECT_EQ(CompareRows(pass, 0, 3), 1);
    EXPECT_GT(pass.Compares, 0u);
    Owner->Compare = nullptr;
    Sort(Pass(1, false, false));
    EXPECT_EQ(Column(1), "ccc|dd|bb|a") << "no answer keeps the order";
}

TEST_F(GridModelSortTest, TheQuickSearchLooksDownTheColumnTheSortShows)
{
    // Display row r's text in column c reads as "<letter of r><c>".
    const auto folded = [](int c, int r) { return std::string(1, static_cast<char>('A' + r)) + std::to_string(c); };
    EXPECT_EQ(Model.QuickSearch("C1", 1, 1, 5, folded), 2) << "without a shown sort, the first normal column";
    Model.SortSettings().SetShow(true);
    Model.SortSettings().SetColumn(3);
    EXPECT_EQ(Model.QuickSearch("C3", 1, 1, 5, folded), 2);
    EXPECT_EQ(Model.QuickSearch("C1", 1, 1, 5, folded), -1);
    EXPECT_EQ(Model.QuickSearch("A3", 1, 1, 5, folded), -1) << "fixed rows are not searched";
    EXPECT_EQ(Model.QuickSearch("A", 1, 0, 1, folded), -1) << "fewer than two rows";
    Model.SortSettings().SetIndexShow(true);
    EXPECT_EQ(Model.QuickSearch("D1", 1, 1, 5, folded), 3) << "no sort index: the first normal column";
    Model.SortIndexes().AddIndex(4, true);
    EXPECT_EQ(Model.QuickSearch("D4", 1, 1, 5, folded), 3);
    Model.SortSettings().SetIndexShow(false);
    Model.SortSettings().SetColumn(-1);
    EXPECT_EQ(Model.QuickSearch("B", 1, 1, 5, folded), -1) << "no sort column";
}

} // namespace

TEST_F(GridModelSortPassTest, WholeRowsCompareColumnByColumnAndTurnDescendingOnes)
{
    FillColumn({"b", "a", "b"});
    grid::TSortPass pass = Pass(1, false);
    EXPECT_EQ(CompareRows(pass, 0, 1), 1);
    EXPECT_EQ(CompareRows(pass, 0, 2), -1) << "the tie goes to the row numbers";
    Shape.IgnoreColumns().Add(2);
    EXPECT_EQ(CompareRows(pass, 0, 2), 0) << "an ignored column ties";
    Shape.IgnoreColumns().Clear();
    grid::TSortPass firstOnly = Pass(1, false, false, 0, 2);
    firstOnly.Columns.push_back({2, false, ssAutomatic, {}, {}});
    EXPECT_EQ(CompareRows(firstOnly, 0, 2), 0) << "without Full only the first column decides";
    grid::TSortPass descending = Pass(1, true);
    EXPECT_EQ(CompareRows(descending, 0, 1), 1) << "as the cells compare";
    EXPECT_EQ(Model->CompareRows(descending, 0, 1, *Owner, true), -1) << "turned for a descending column";

    EXPECT_TRUE(Model->RowsOutOfOrder(pass, 0, 1, *Owner));
    EXPECT_FALSE(Model->RowsOutOfOrder(pass, 1, 0, *Owner));
    EXPECT_FALSE(Model->RowsOutOfOrder(descending, 0, 1, *Owner));
    EXPECT_TRUE(Model->RowsOutOfOrder(descending, 0, 2, *Owner)) << "the row numbers decide, descending";
    EXPECT_FALSE(Model->RowsOutOfOrder(pass, 0, 0, *Owner)) << "equal rows stay";
    Shape.IgnoreColumns().Add(1);
    EXPECT_TRUE(Model->RowsOutOfOrder(pass, 0, 1, *Owner)) << "an ignored column still orders a line";
}

TEST_F(GridModelSortPassTest, PassesTakeTheirColumnsFromTheSettingsAndTheIndexes)
{
    FillColumn({"b", "a"});
    Model->SortSettings().SetDirection(sdDescending);
    grid::TSortPass full;
    Model->AddColumnSortColumns(full, 1, 3);
    ASSERT_EQ(full.Columns.size(), 3u);
    EXPECT_EQ(full.Columns[2].Col, 3);
    EXPECT_TRUE(full.Columns[0].Descending && full.Columns[2].Descending);
    grid::TSortPass single;
    single.Full = false;
    Model->AddColumnSortColumns(single, 1, 3);
    ASSERT_EQ(single.Columns.size(), 1u) << "without Full only the sort column takes part";

    Model->SortIndexes().LoadFromString("u2;d1");
    grid::TSortPass indexed;
    Model->AddIndexSortColumns(indexed);
    ASSERT_EQ(indexed.Columns.size(), 2u);
    EXPECT_EQ(indexed.Columns[0].Col, 2);
    EXPECT_FALSE(indexed.Columns[0].Descending);
    EXPECT_EQ(indexed.Columns[1].Col, 1);
    EXPECT_TRUE(indexed.Columns[1].Descending) << "each entry in its own direction, whatever the settings say";
}

TEST_F(GridModelSortPassTest, SortsRecordWhereRowsCameFromAndUnsortingPutsThemBack)
{
    FillColumn({"b", "a", "b", "a", "c"});
    Model->InitSortXRef();
    Model->SortIndexes().LoadFromString("u1;d2");
    grid::TSortPass pass;
    pass.Last = Rows() - 1;
    Model->AddIndexSortColumns(pass);
    TTestHeights heights;
    // Display row 0 is followed, as the grid follows its current row.
    Model->SetSortFollowRow(0);
    EXPECT_EQ(Model->SortRows(pass, *Owner, false, heights), 5u);
    EXPECT_EQ(Column(2), "3|1|2|0|4");
    EXPECT_EQ(Model->SortFollowRow(), 3) << "the followed row went with its data";
    EXPECT_EQ(heights.Heights, (std::vector<int>{23, 21, 22, 20, 24, 25}));
    EXPECT_EQ(Model->SortedRowIndex(3), 0);
    EXPECT_EQ(Model->UnSortedRowIndex(0), 3);
    EXPECT_EQ(Model->UnSortedCellRow(0), 3);

    EXPECT_EQ(Model->UnSortRows(false, heights), 5u);
    EXPECT_EQ(Column(2), "0|1|2|3|4");
    EXPECT_EQ(heights.Heights, (std::vector<int>{20, 21, 22, 23, 24, 25}));
    for (int r = 0; r < Rows(); ++r) EXPECT_EQ(Model->SortedRowIndex(r), r) << "the record is back in order";
}

TEST_F(GridModelSortPassTest, ANumberSortTakesItsKeysOneSpareCopyAndItsOrderOfMemory)
{
    // The first sort of a grid takes its memory fresh from the system, page
    // by page: a byte a row for the key's class, eight for its number, eight
    // and four for the spare copies the radix passes move keys and rows to,
    // four for the order. The real rows and the rows' move reuse those.
    constexpr int count = 5000;
    std::vector<std::string> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(std::to_string((i * 7919) % 100000) + "." + std::to_string(i % 100));
    FillColumn(numbers);
    grid::TSortPass pass = Pass(1, false, false);
    // The greatest number's row has a height of its own, which goes with it.
    const auto greatest = std::max_element(numbers.begin(), numbers.end(),
                                           [](const std::string& a, const std::string& b) { return std::stod(a) < std::stod(b); });
    TTestHeights heights;
    heights.Heights.assign(count, 20);
    heights.Heights[static_cast<std::size_t>(greatest - numbers.begin())] = 21;
    ASSERT_EQ(Model->SortRows(pass, *Owner, false, heights), std::size_t{count});
    for (int r = 1; r < count; ++r)
        ASSERT_LE(std::stod(Model->Rows().Text(1, r - 1)), std::stod(Model->Rows().Text(1, r))) << r;
    EXPECT_EQ(heights.Heights.back(), 21);
    EXPECT_EQ(std::count(heights.Heights.begin(), heights.Heights.end(), 21), 1);
    EXPECT_LE(Model->Rows().SortScratch().HeldBytes(), std::size_t{25} * count);
}

TEST_F(GridModelSortPassTest, UnsortingAfterRowsCameOrWentMovesOnlyWhatTheRecordCanUndo)
{
    struct TCase {
        const char* Name;
        int RowsAfterSort;
        std::size_t Moved;
        const char* Numbers;
    };
    const TCase cases[] = {
        // The rows the record covers go back; the new row stays last.
        {"a row added since", 6, 5, "0|1|2|3|4|"},
        // The record names a row that is gone: it is no permutation of the rows.
        {"a row removed since", 4, 0, "4|3|2|1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FillColumn({"e", "d", "c", "b", "a"});
        EXPECT_FALSE(Model->HasSortXRef()) << "nothing to undo before a sort";
        Model->InitSortXRef();
        grid::TSortPass pass = Pass(1, false);
        TTestHeights heights;
        Model->SortRows(pass, *Owner, false, heights);
        ASSERT_EQ(Column(2), "4|3|2|1|0");
        Model->Rows().SetShownCount(c.RowsAfterSort);
        EXPECT_EQ(Model->UnSortRows(false, heights), c.Moved);
        EXPECT_EQ(Column(2), c.Numbers);

        Model->EnsureSortXRef();
        for (int r = 0; r < Rows(); ++r) EXPECT_EQ(Model->SortedRowIndex(r), r) << "a record of other rows starts afresh";
    }
}

TEST(GridModelSortColumnsTest, TheSortColumnAndTheIndexesFollowAMovedColumn)
{
    struct Case {
        const char* name;
        int from, to;
        int sortColumn;
        std::vector<int> indexes;
        int expectedColumn;
        std::vector<int> expectedIndexes;
    };
    const Case cases[] = {
        {"the moved column itself goes along", 2, 5, 2, {2, 4}, 5, {5, 3}},
        {"columns between move back by one", 1, 4, 3, {3, 1, 4}, 2, {2, 4, 3}},
        {"moving left pushes the ones between on", 4, 1, 2, {1, 4, 0}, 3, {2, 1, 0}},
        {"columns outside the range stay", 1, 2, 5, {0, 5}, 5, {0, 5}},
        {"no sort column stays none", 0, 3, -1, {}, -1, {}},
    };
    for (const Case& c : cases) {
        TGridModel model;
        model.SortSettings().SetColumn(c.sortColumn);
        for (int col : c.indexes) model.SortIndexes().AddIndex(col, true);
        model.SortColumnMoved(c.from, c.to);
        EXPECT_EQ(model.SortSettings().Column(), c.expectedColumn) << c.name;
        std::vector<int> indexes;
        for (int i = 0; i < model.SortIndexes().Count(); ++i) indexes.push_back(model.SortIndexes().GetSortColumns(i));
        EXPECT_EQ(indexes, c.expectedIndexes) << c.name;
    }
}
