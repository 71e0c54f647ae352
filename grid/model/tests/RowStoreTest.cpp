// The row store's real/display mapping against a plain count, through both
// of its lookup paths, and its row moves and removals.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "grid/model/FilledColumns.h"
#include "grid/model/RowStore.h"
#include "platform/rtl/Exceptions.h"

namespace {

// The mapping written the slow, obvious way.
struct TPlainMap {
    std::vector<bool> Hidden;
    int RealToDispl(int real) const
    {
        int shown = 0;
        for (int r = 0; r < real && r < static_cast<int>(Hidden.size()); ++r) shown += Hidden[static_cast<std::size_t>(r)] ? 0 : 1;
        return real < static_cast<int>(Hidden.size()) ? shown : shown + real - static_cast<int>(Hidden.size());
    }
    int DisplToReal(int displ) const
    {
        int shown = 0;
        for (int r = 0; r < static_cast<int>(Hidden.size()); ++r)
            if (!Hidden[static_cast<std::size_t>(r)] && shown++ == displ) return r;
        return static_cast<int>(Hidden.size()) + displ - shown;
    }
};

void ExpectSameMapping(const grid::TRowStore& store, const TPlainMap& plain, const std::string& what)
{
    const int total = static_cast<int>(plain.Hidden.size());
    for (int real = 0; real < total + 3; ++real)
        ASSERT_EQ(store.RealToDispl(real), plain.RealToDispl(real)) << what << ", real " << real;
    for (int displ = 0; displ < store.ShownCount() + 3; ++displ)
        ASSERT_EQ(store.DisplToReal(displ), plain.DisplToReal(displ)) << what << ", display " << displ;
}

} // namespace

TEST(RowStoreTest, MappingMatchesPlainCountAtTheEdges)
{
    struct TCase {
        const char* Name;
        std::vector<int> Hidden;
    } cases[] = {
        {"nothing hidden", {}},
        {"first row", {0}},
        {"last row", {19}},
        {"first two and last two", {0, 1, 18, 19}},
        {"all but one", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"scattered", {3, 4, 9, 12, 17}},
    };
    for (const TCase& c : cases) {
        grid::TRowStore store;
        store.SetShownCount(20);
        TPlainMap plain{std::vector<bool>(20, false)};
        for (int r : c.Hidden) {
            store.SetHidden(r, true);
            plain.Hidden[static_cast<std::size_t>(r)] = true;
        }
        EXPECT_EQ(store.ShownCount(), 20 - static_cast<int>(c.Hidden.size())) << c.Name;
        // Twice: the second round runs on the flat maps the first one paid for.
        ExpectSameMapping(store, plain, c.Name);
        ExpectSameMapping(store, plain, std::string(c.Name) + " (settled)");
    }
}

TEST(RowStoreTest, MappingStaysRightThroughRandomChanges)
{
    std::mt19937 random(7);
    grid::TRowStore store;
    store.SetShownCount(500);
    TPlainMap plain{std::vector<bool>(500, false)};
    for (int step = 0; step < 300; ++step) {
        const int r = static_cast<int>(random() % static_cast<unsigned>(store.Total()));
        switch (random() % 4) {
        case 0:
        case 1: {
            const bool hide = !plain.Hidden[static_cast<std::size_t>(r)];
            store.SetHidden(r, hide);
            plain.Hidden[static_cast<std::size_t>(r)] = hide;
            break;
        }
        case 2:
            store.InsertRows(r, 3);
            plain.Hidden.insert(plain.Hidden.begin() + r, 3, false);
            break;
        case 3:
            store.SetShownCount(store.ShownCount() + 2);
            plain.Hidden.insert(plain.Hidden.end(), 2, false);
            break;
        }
        if (step % 25 == 0) ExpectSameMapping(store, plain, "step " + std::to_string(step));
        // A few lookups between changes use the tree, not the flat maps.
        const int d = static_cast<int>(random() % static_cast<unsigned>(store.ShownCount()));
        ASSERT_EQ(store.DisplToReal(d), plain.DisplToReal(d)) << "step " << step;
    }
}

// Rows appended one at a time to settled maps keep the mapping right, with
// hidden rows among the old ones and the last appended row hidden after.
TEST(RowStoreTest, RowsAppendedOneByOneKeepTheMappingRight)
{
    grid::TRowStore store;
    store.SetShownCount(40);
    TPlainMap plain{std::vector<bool>(40, false)};
    for (int r : {0, 7, 39}) {
        store.SetHidden(r, true);
        plain.Hidden[static_cast<std::size_t>(r)] = true;
    }
    ExpectSameMapping(store, plain, "before the appends");
    for (int i = 0; i < 30; ++i) {
        if (i % 2) store.InsertRows(store.Total(), 1);
        else store.SetShownCount(store.ShownCount() + 1);
        plain.Hidden.push_back(false);
        ExpectSameMapping(store, plain, "append " + std::to_string(i));
    }
    store.SetHidden(store.Total() - 1, true);
    plain.Hidden.back() = true;
    ExpectSameMapping(store, plain, "last appended row hidden");
}

TEST(RowStoreTest, RemovingRowsKeepsTheOthersAndTheirFlags)
{
    grid::TRowStore store;
    store.SetShownCount(6);
    for (int r = 0; r < 6; ++r) store.SetText(0, r, "r" + std::to_string(r));
    store.SetHidden(2, true);
    // Drop shown rows 1..3, keeping hidden row 2 in its place among the rest.
    auto removed = store.RemoveRows(1, 4, [](int, bool Hidden) { return !Hidden; });
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(store.Total(), 4);
    EXPECT_EQ(store.Text(0, 1), "r2");
    EXPECT_TRUE(store.IsHidden(1));
    EXPECT_EQ(store.Text(0, 2), "r4");
    EXPECT_EQ(store.DisplToReal(1), 2);
}

// Whether a row is hidden is kept by its record's slot: a new row that takes
// the slot of a removed hidden row is shown and has kept nothing.
TEST(RowStoreTest, ANewRowInTheSlotOfARemovedHiddenRowIsShown)
{
    grid::TRowStore store;
    store.SetShownCount(4);
    for (int r = 0; r < 4; ++r) store.SetText(0, r, "r" + std::to_string(r));
    store.SetHiddenRow(1, {30, 2});
    store.SetHidden(1, true);
    EXPECT_EQ(store.RemoveRows(0, 4, [](int, bool Hidden) { return Hidden; }).size(), 1u);
    EXPECT_EQ(store.HiddenCount(), 0);
    store.InsertRows(1, 1);
    store.SetText(0, 1, "new");
    EXPECT_FALSE(store.IsHidden(1));
    EXPECT_EQ(store.HiddenRow(1).Height, 0);
    EXPECT_EQ(store.HiddenRow(1).Level, 0);
    EXPECT_EQ(store.ShownCount(), 4);
    EXPECT_EQ(store.DisplToReal(1), 1);
}

TEST(RowStoreTest, ShrinkingKeepsDataBeyondTheCountAndShowsCutHiddenRows)
{
    grid::TRowStore store;
    store.SetShownCount(5);
    store.SetText(0, 4, "last");
    store.SetHidden(3, true);
    store.SetShownCount(2);
    EXPECT_EQ(store.Total(), 2);
    EXPECT_EQ(store.HiddenCount(), 0);
    store.SetShownCount(5);
    EXPECT_EQ(store.Text(0, 4), "last");
    EXPECT_FALSE(store.IsHidden(3));
}

// A cell written far down: the rows above it hold nothing until written or
// hidden, and move, hide, go and trade places as rows do.
TEST(RowStoreTest, RowsAboveAFarCellAreEmptyRowsInEveryOperation)
{
    grid::TRowStore store;
    store.SetShownCount(100000);
    store.SetText(2, 99999, "far");
    EXPECT_EQ(store.Text(2, 50000), "");
    EXPECT_FALSE(store.IsHidden(50000));
    store.SetHidden(50000, true);
    EXPECT_EQ(store.DisplToReal(50000), 50001);
    store.MoveRow(99999, 0);
    EXPECT_EQ(store.Text(2, 0), "far");
    EXPECT_EQ(store.RemoveRows(1, 10, [](int, bool) { return true; }).size(), 9u);
    EXPECT_EQ(store.Total(), 99991);
    EXPECT_TRUE(store.IsHidden(49992)) << "the hidden row moved down one and up nine";
    store.ReorderRows(std::vector<int>{0, 49992}, std::vector<int>{1, 0});
    EXPECT_EQ(store.Text(2, 49992), "far");
    EXPECT_TRUE(store.IsHidden(0));
    EXPECT_EQ(store.HiddenCount(), 1);
    EXPECT_EQ(store.DisplToReal(0), 1);
    store.SetShownCount(5);
    EXPECT_EQ(store.HiddenCount(), 1) << "the hidden row above the cut stays hidden";
}

TEST(RowStoreTest, ReorderingMovesWholeRecordsAndKeepsTheMappingRight)
{
    grid::TRowStore store;
    store.SetShownCount(6);
    for (int r = 0; r < 6; ++r) store.SetText(1, r, "r" + std::to_string(r));
    store.SetHidden(4, true);
    // Settle the flat maps, so a stale one would show.
    for (int i = 0; i < 200; ++i) (void)store.DisplToReal(i % 5);

    // The shown rows 0, 1, 3 and 5 take the order 5, 3, 0, 1; row 2 and the
    // hidden row 4 keep their places.
    const std::vector<int> places = {0, 1, 3, 5};
    store.ReorderRows(places, std::vector<int>{3, 2, 0, 1});
    std::string texts;
    for (int r = 0; r < 6; ++r) texts += store.Text(1, r) + " ";
    EXPECT_EQ(texts, "r5 r3 r2 r0 r4 r1 ");
    EXPECT_TRUE(store.IsHidden(4));
    EXPECT_EQ(store.DisplToReal(4), 5);

    // A hidden record moved to another place takes its hidden state along.
    store.ReorderRows(std::vector<int>{4, 5}, std::vector<int>{1, 0});
    EXPECT_TRUE(store.IsHidden(5));
    EXPECT_FALSE(store.IsHidden(4));
    EXPECT_EQ(store.Text(1, 5), "r4");
    EXPECT_EQ(store.DisplToReal(4), 4);
    EXPECT_EQ(store.RealToDispl(5), 5);
    EXPECT_EQ(store.HiddenCount(), 1);
}

TEST(RowStoreTest, ReorderingRejectsAnOrderThatIsNoPermutation)
{
    grid::TRowStore store;
    store.SetShownCount(3);
    for (int r = 0; r < 3; ++r) store.SetText(0, r, std::to_string(r));
    const std::vector<int> places = {0, 1, 2};
    const std::vector<std::vector<int>> broken = {{0, 0, 1}, {0, 1, 3}, {2, -1, 0}, {0, 1}};
    for (const std::vector<int>& source : broken)
        EXPECT_THROW(store.ReorderRows(places, source), EListError);
    EXPECT_THROW(store.ReorderRows(std::vector<int>{0, -2}, std::vector<int>{1, 0}), EListError);
    EXPECT_THROW(store.ReorderRows(std::vector<int>{1, 1}, std::vector<int>{1, 0}), EListError);
    EXPECT_THROW(store.ReorderRows(std::vector<int>{2, 0, 2}, std::vector<int>{1, 2, 0}), EListError);
    EXPECT_EQ(store.Text(0, 0) + store.Text(0, 1) + store.Text(0, 2), "012") << "nothing moved";
}

// Rows inserted, removed, moved and reordered at random keep their texts and
// hidden states, as a plain vector of rows does: records freed by removals
// are taken by later rows. Every third row is never written and so has no
// record until it is hidden.
TEST(RowStoreTest, RowsKeepTheirCellsThroughRandomInsertsRemovalsAndMoves)
{
    struct TPlainRow {
        std::string Text;
        bool Hidden = false;
    };
    std::mt19937 random(11);
    grid::TRowStore store;
    std::vector<TPlainRow> plain;
    int made = 0;
    const auto pick = [&] { return static_cast<int>(random() % static_cast<unsigned>(plain.size())); };
    const auto insert = [&](int at, int count) {
        store.InsertRows(at, count);
        for (int k = 0; k < count; ++k) {
            const int n = made++;
            const std::string text = n % 3 == 0 ? "" : "n" + std::to_string(n);
            store.SetText(1, at + k, text);
            plain.insert(plain.begin() + at + k, {text, false});
        }
    };
    insert(0, 40);
    for (int step = 0; step < 400; ++step) {
        switch (random() % 6) {
        case 0: insert(plain.empty() ? 0 : pick(), 1 + static_cast<int>(random() % 5)); break;
        case 1:
            if (plain.size() > 4) {
                const int from = pick();
                const int to = std::min(from + 1 + static_cast<int>(random() % 30), static_cast<int>(plain.size()));
                const unsigned every = 1 + random() % 3;
                int k = 0;
                (void)store.RemoveRows(from, to, [&](int, bool) { return k++ % every == 0; });
                k = 0;
                std::erase_if(plain, [&, i = 0](const TPlainRow&) mutable {
                    const int at = i++;
                    return at >= from && at < to && (k++ % every == 0);
                });
            }
            break;
        case 2:
            if (!plain.empty()) {
                const int from = pick(), to = pick();
                store.MoveRow(from, to);
                TPlainRow row = plain[static_cast<std::size_t>(from)];
                plain.erase(plain.begin() + from);
                plain.insert(plain.begin() + to, row);
            }
            break;
        case 3:
            if (!plain.empty()) {
                const int r = pick();
                const bool hidden = random() % 2 == 0;
                store.SetHidden(r, hidden);
                plain[static_cast<std::size_t>(r)].Hidden = hidden;
            }
            break;
        case 4: {
            std::vector<int> places(plain.size()), source(plain.size());
            std::iota(places.begin(), places.end(), 0);
            std::iota(source.begin(), source.end(), 0);
            std::shuffle(source.begin(), source.end(), random);
            store.ReorderRows(places, source);
            std::vector<TPlainRow> before = plain;
            for (std::size_t k = 0; k < plain.size(); ++k) plain[k] = before[static_cast<std::size_t>(source[k])];
            break;
        }
        default:
            if (!plain.empty()) {
                const int a = pick(), b = pick();
                store.SwapRows(a, b);
                std::swap(plain[static_cast<std::size_t>(a)], plain[static_cast<std::size_t>(b)]);
            }
        }
        ASSERT_EQ(store.Total(), static_cast<int>(plain.size())) << "step " << step;
        int shown = 0;
        for (std::size_t r = 0; r < plain.size(); ++r) {
            const int real = static_cast<int>(r);
            ASSERT_EQ(store.Text(1, real), plain[r].Text) << "step " << step << ", row " << r;
            ASSERT_EQ(store.IsHidden(real), plain[r].Hidden) << "step " << step << ", row " << r;
            if (!plain[r].Hidden) {
                ASSERT_EQ(store.DisplToReal(shown++), real) << "step " << step;
            }
        }
        ASSERT_EQ(store.ShownCount(), shown) << "step " << step;
    }
}

// Thousands of rows taken out and put back, as an outline rebuilds its rows:
// the records come back into the freed memory with their cells.
TEST(RowStoreTest, ManyRowsTakenOutAndPutBackKeepTheirCells)
{
    constexpr int rows = 3000;
    grid::TRowStore store;
    store.SetShownCount(rows);
    for (int r = 0; r < rows; ++r) store.SetText(0, r, std::to_string(r));
    std::vector<int> places(rows), source(rows);
    std::iota(places.begin(), places.end(), 0);
    for (int k = 0; k < rows; ++k) source[static_cast<std::size_t>(k)] = rows - 1 - k;
    store.ReorderRows(places, source);
    std::vector<grid::TRowRecord> taken = store.RemoveRows(10, rows, [](int, bool) { return true; });
    ASSERT_EQ(store.Total(), 10);
    store.InsertRows(10, static_cast<int>(taken.size()) + 5);
    for (std::size_t k = 0; k < taken.size(); ++k) store.Row(15 + static_cast<int>(k)) = std::move(taken[k]);
    ASSERT_EQ(store.Total(), rows + 5);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(store.Text(0, r), std::to_string(rows - 1 - r));
    for (int r = 10; r < 15; ++r) EXPECT_EQ(store.Text(0, r), "") << "a new row is empty";
    for (int r = 15; r < rows + 5; ++r) ASSERT_EQ(store.Text(0, r), std::to_string(rows + 4 - r)) << r;
}

// Header rows inserted among shown and hidden rows in one pass: each new row
// stands right above its shown row, below the hidden rows there, and rows
// listed past the end are passed over.
TEST(RowStoreTest, RowsInsertedBeforeShownRowsInOnePass)
{
    struct TCase {
        const char* Name;
        std::vector<int> Before;
        // The texts of every real row afterwards ("" for a new row), with
        // hidden rows in brackets.
        std::vector<std::string> Rows;
    };
    const TCase cases[] = {
        {"nothing", {}, {"a", "[b]", "c", "d", "[e]"}},
        {"first row", {0}, {"", "a", "[b]", "c", "d", "[e]"}},
        {"below a hidden row", {1}, {"a", "[b]", "", "c", "d", "[e]"}},
        {"twice at one place and at the end", {1, 1, 3}, {"a", "[b]", "", "", "c", "d", "[e]", ""}},
        {"negative and past the end", {-2, 3, 9}, {"", "a", "[b]", "c", "d", "[e]", ""}},
    };
    for (const TCase& c : cases) {
        grid::TRowStore store;
        store.SetShownCount(5);
        const char* texts[] = {"a", "b", "c", "d", "e"};
        for (int r = 0; r < 5; ++r) store.SetText(0, r, texts[r]);
        store.SetHidden(1, true);
        store.SetHidden(4, true);
        store.SetText(0, 6, "beyond");
        ASSERT_EQ(store.Total(), 5) << c.Name;
        const int inserted = store.InsertShownRowsBefore(c.Before);
        EXPECT_EQ(inserted, static_cast<int>(c.Rows.size()) - 5) << c.Name;
        ASSERT_EQ(store.Total(), static_cast<int>(c.Rows.size())) << c.Name;
        EXPECT_EQ(store.HiddenCount(), 2) << c.Name;
        std::vector<std::string> got;
        int shown = 0;
        for (int r = 0; r < store.Total(); ++r) {
            const bool hidden = store.IsHidden(r);
            got.push_back(hidden ? "[" + store.Text(0, r) + "]" : store.Text(0, r));
            if (!hidden) {
                EXPECT_EQ(store.DisplToReal(shown++), r) << c.Name;
            }
        }
        EXPECT_EQ(got, c.Rows) << c.Name;
        EXPECT_EQ(store.Text(0, store.Total() + 1), "beyond") << c.Name << ": data beyond the count moves down with the rows";
    }
    grid::TRowStore store;
    store.SetShownCount(3);
    const std::vector<int> unordered{2, 1};
    EXPECT_THROW(store.InsertShownRowsBefore(unordered), EListError);
    EXPECT_EQ(store.Total(), 3);
}

// Writers skip every merged-area lookup while no cell can hold a property
// object: the store must say so only until the first object goes in, and
// again once every row is forgotten.
TEST(RowStoreTest, MayHoldObjectsFromTheFirstObjectUntilCleared)
{
    grid::TRowStore store;
    store.SetShownCount(4);
    store.SetText(1, 2, "text only");
    EXPECT_FALSE(store.MayHoldObjects());
    int object = 0;
    store.SetObject(1, 3, reinterpret_cast<TObject*>(&object));
    EXPECT_TRUE(store.MayHoldObjects());
    // Conservative: an object gone again may have left others behind.
    store.SetObject(1, 3, nullptr);
    EXPECT_TRUE(store.MayHoldObjects());
    store.Clear();
    EXPECT_FALSE(store.MayHoldObjects());
}

namespace {

// The text slots rows [From, To) keep, their empty cells included.
std::size_t SlotsOfRows(const grid::TRowStore& Store, int From, int To)
{
    std::size_t slots = 0;
    for (int r = From; r < To; ++r) Store.FindRow(r)->Texts.ForEach([&slots](const std::string&) { ++slots; });
    return slots;
}

} // namespace

// A sheet's row headers are one cell a row in a grid of many columns: each
// row keeps room for its header, while the row filled across keeps its cells.
TEST(RowStoreTest, RowsOfOneCellKeepNoRoomForTheGridsWidth)
{
    grid::TRowStore store;
    store.SetRowWidthHint(27);
    store.SetShownCount(200);
    for (int r = 1; r < 200; ++r) store.SetText(0, r, std::to_string(r));
    for (int c = 1; c < 27; ++c) store.SetText(c, 0, std::string(1, static_cast<char>('A' + c - 1)));
    EXPECT_EQ(SlotsOfRows(store, 1, 200), 199u);
    EXPECT_EQ(store.Text(0, 199), "199");
    EXPECT_EQ(store.Text(26, 0), "Z");
    EXPECT_EQ(store.Text(27, 0), "");
}

// Rows filled across, as a load writes them, take the grid's width at their
// first cell: their cells never move to a wider array. Headers written down
// a column afterwards go back to one slot a row.
TEST(RowStoreTest, RowsFilledAcrossMakeRoomForTheGridsWidthAtTheirFirstCell)
{
    grid::TRowStore store;
    store.SetRowWidthHint(10);
    store.SetShownCount(20);
    for (int r = 0; r < 5; ++r) {
        store.SetText(0, r, "first");
        const std::string* first = store.FindRow(r)->Texts.Find(0);
        for (int c = 1; c < 10; ++c) store.SetText(c, r, std::to_string(c));
        if (r > 0) { EXPECT_EQ(store.FindRow(r)->Texts.Find(0), first) << "row " << r; }
        EXPECT_EQ(store.Text(9, r), "9");
    }
    for (int r = 5; r < 20; ++r) store.SetText(0, r, std::to_string(r));
    EXPECT_EQ(SlotsOfRows(store, 6, 20), 14u);
    EXPECT_EQ(store.Text(0, 19), "19");
}

// A row's filled cells with their texts, read off its record: a cell holding only an object
// comes in its column's place with no text, an object gone again leaves no cell, the range
// clips, a far column of a sparse row counts, and the row is the one shown at that place.
TEST(RowStoreTest, FilledTextsGivesEachFilledCellOfTheRangeWithItsText)
{
    grid::TRowStore store;
    store.SetShownCount(3);
    store.SetHidden(0, true);
    int object = 0;
    const auto put = [&](int Real) {
        store.SetText(0, Real, "a");
        store.SetText(2, Real, "c");
        store.SetText(5, Real, "f");
        store.SetObject(2, Real, reinterpret_cast<TObject*>(&object));
        store.SetObject(3, Real, reinterpret_cast<TObject*>(&object));
        store.SetObject(4, Real, reinterpret_cast<TObject*>(&object));
        store.SetObject(4, Real, nullptr);
        store.SetObject(7, Real, reinterpret_cast<TObject*>(&object));
    };
    put(1);
    store.SetText(3, 2, "d");
    store.SetText(1'000'000, 2, "far");
    const auto filled = [&](int Row, int First, int Last) {
        std::vector<grid::TFilledCell> cells;
        grid::FilledTexts(store, Row, First, Last, cells);
        std::vector<std::pair<int, std::string>> seen;
        for (const grid::TFilledCell cell : cells) seen.emplace_back(cell.Col, *cell.Text);
        return seen;
    };
    using TCells = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(filled(0, 1, 5), (TCells{{2, "c"}, {3, ""}, {5, "f"}}));
    EXPECT_EQ(filled(0, 0, 100), (TCells{{0, "a"}, {2, "c"}, {3, ""}, {5, "f"}, {7, ""}}));
    EXPECT_EQ(filled(1, 0, 2'000'000), (TCells{{3, "d"}, {1'000'000, "far"}}));
    EXPECT_EQ(filled(1, 4, 999'999), TCells{});
    EXPECT_EQ(filled(2, 0, 100), TCells{});
    EXPECT_EQ(filled(0, 6, 5), TCells{});
    // By real row, the hidden row's cells come too.
    store.SetText(1, 0, "hidden");
    std::vector<grid::TFilledCell> cells;
    grid::FilledRealTexts(store, 0, 0, 100, cells);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(*cells[0].Text, "hidden");
    grid::FilledRealTexts(store, 1, 0, 100, cells);
    EXPECT_EQ(cells.size(), 5u);
}

// A cell written far down makes a record for its row alone: the rows above hold nothing and
// cost their slots only, and they hide, move, reorder and go as rows with records do.
TEST(RowStoreTest, RowsAboveAFarCellHaveNoRecords)
{
    grid::TRowStore store;
    store.SetShownCount(1'000'000);
    store.SetText(0, 0, "first");
    store.SetText(3, 999'999, "far");
    for (const int r : {1, 500'000, 999'998}) EXPECT_EQ(store.FindRow(r), nullptr) << r;
    store.SetHidden(10, true);
    EXPECT_TRUE(store.IsHidden(10));
    EXPECT_EQ(store.ShownCount(), 999'999);
    store.MoveRow(0, 5);
    EXPECT_EQ(store.Text(0, 5), "first");
    EXPECT_EQ(store.Text(0, 0), "");
    const int places[] = {5, 6, 7};
    const int source[] = {2, 0, 1};
    store.ReorderRows(places, source);
    EXPECT_EQ(store.Text(0, 6), "first");
    const auto removed = store.RemoveRows(0, 20, [](int Real, bool) { return Real % 2 == 1; });
    EXPECT_EQ(removed.size(), 10u);
    EXPECT_EQ(store.Total(), 999'990);
    EXPECT_EQ(store.Text(0, 3), "first");
    EXPECT_TRUE(store.IsHidden(5));
    EXPECT_EQ(store.HiddenCount(), 1);
    store.InsertRows(0, 2);
    EXPECT_EQ(store.Text(0, 5), "first");
    EXPECT_EQ(store.Text(3, store.Total() - 1), "far");
    EXPECT_EQ(store.FindRow(0), nullptr);
}
