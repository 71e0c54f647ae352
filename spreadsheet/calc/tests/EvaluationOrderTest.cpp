// The order formula cells are evaluated in: every cell after the cells of the set it
// reads, alone or in a range, whatever order they come in; cycles and what reads them left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "spreadsheet/calc/EvaluationOrder.h"

namespace {

// Only the addresses of these two matter: they stand for two grids, and a read concerns a formula
// when the pointers are equal. The values 1 and 2 are not used.
const int GridOne = 1;
const int GridTwo = 2;

// A formula is known by its index in the vector it is listed in. Compute's callback, Order and
// Circular all use that index, so reordering a case's list means renumbering its expected results.
struct Formula {
    const int* Grid;
    TGridCoord Cell;
    std::vector<TEvaluationOrder::TRead> Reads;
};

// A single cell is a range whose corners coincide, so both helpers build the same kind of read.
// Corners are inclusive and go left, top, right, bottom.
TEvaluationOrder::TRead Cell(const int* Grid, int Col, int Row) { return {Grid, {Col, Row, Col, Row}}; }
TEvaluationOrder::TRead Range(const int* Grid, int Left, int Top, int Right, int Bottom)
{
    return {Grid, {Left, Top, Right, Bottom}};
}

struct Result {
    std::vector<int> Order;
    std::vector<int> Circular;
};

Result Ordered(const std::vector<Formula>& Formulas)
{
    std::vector<TEvaluationOrder::TCell> cells;
    for (const Formula& f : Formulas) cells.push_back({f.Grid, f.Cell});
    Result result;
    TEvaluationOrder order;
    // Compute gets only the grid and place of each cell and asks the callback for the reads of
    // cell k when it needs them. The reads are appended to Out, so whatever it already holds is
    // kept.
    order.Compute(
        cells,
        [&](int k, std::vector<TEvaluationOrder::TRead>& Out) {
            const auto& reads = Formulas[static_cast<size_t>(k)].Reads;
            Out.insert(Out.end(), reads.begin(), reads.end());
        },
        result.Order, result.Circular);
    return result;
}

// Every cell of the order comes after every cell of the set it reads.
void ExpectReadsComeFirst(const std::vector<Formula>& Formulas, const Result& R)
{
    // Maps a formula's index to its position in the order. Cells left out as circular have no
    // entry, so their own reads are not checked here.
    std::map<int, size_t> at;
    for (size_t k = 0; k < R.Order.size(); ++k) at[R.Order[k]] = k;
    for (const auto& [k, position] : at)
        for (const TEvaluationOrder::TRead& read : Formulas[static_cast<size_t>(k)].Reads)
            for (size_t j = 0; j < Formulas.size(); ++j)
                if (Formulas[j].Grid == read.Grid && read.Cells.Contains(Formulas[j].Cell.X, Formulas[j].Cell.Y)) {
                    // Must come before the lookup below: indexing the map with a missing key would
                    // insert position 0 and hide the fault. A failed assertion returns from this
                    // helper only, and the calling test goes on.
                    ASSERT_TRUE(at.count(static_cast<int>(j))) << k << " reads " << j << ", which has no place";
                    EXPECT_LT(at[static_cast<int>(j)], position) << k << " reads " << j;
                }
}

} // namespace

TEST(EvaluationOrderTest, CellsComeAfterWhatTheyReadAndOtherwiseInTheirOrder)
{
    struct Case {
        const char* Name;
        std::vector<Formula> Formulas;
        std::vector<int> Order;
    };
    // The orders are exact, not just valid ones. In the second case the range covers rows 1 to 3
    // of column 2, and its formulas come from the top down (2, 3, 1) although listed as rows 3, 1,
    // 2. In the last, formula 2 lies within the range's coordinates but on the other grid, so it
    // comes early only because formula 3 reads it.
    const Case cases[] = {
        {"a chain listed from its end", {{&GridOne, {0, 1}, {Cell(&GridOne, 0, 2)}},
                                         {&GridOne, {0, 2}, {Cell(&GridOne, 0, 3)}},
                                         {&GridOne, {0, 3}, {Cell(&GridOne, 5, 5)}}},
         {2, 1, 0}},
        {"a range read before the formulas it holds",
         {{&GridOne, {3, 1}, {Range(&GridOne, 2, 1, 2, 3)}},
          {&GridOne, {2, 3}, {}},
          {&GridOne, {2, 1}, {}},
          {&GridOne, {2, 2}, {}},
          {&GridOne, {2, 9}, {}}},
         {2, 3, 1, 0, 4}},
        {"cells reading nothing of the set", {{&GridOne, {1, 1}, {Cell(&GridOne, 0, 1)}},
                                               {&GridOne, {1, 2}, {Range(&GridOne, 0, 1, 0, 9)}},
                                               {&GridOne, {1, 3}, {}}},
         {0, 1, 2}},
        {"a range of another grid", {{&GridOne, {0, 1}, {Range(&GridTwo, 0, 1, 4, 4)}},
                                     {&GridTwo, {0, 1}, {}},
                                     {&GridOne, {1, 1}, {}},
                                     {&GridTwo, {4, 4}, {Cell(&GridOne, 1, 1)}}},
         {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        const Result r = Ordered(c.Formulas);
        EXPECT_EQ(r.Order, c.Order) << c.Name;
        EXPECT_TRUE(r.Circular.empty()) << c.Name;
    }
}

TEST(EvaluationOrderTest, CyclesAndWhatReadsThemAreLeftOut)
{
    struct Case {
        const char* Name;
        std::vector<Formula> Formulas;
        std::vector<int> Circular; // sorted
    };
    // A cell that merely reads a cycle is circular too: in the first case 2 reads 1, while 3 reads
    // nothing and keeps its place. In the third, 0 reads 1, whose range holds 2, which reads 0;
    // formula 3 is in that range as well but stays in the order.
    const Case cases[] = {
        {"two cells reading each other, and a third reading them",
         {{&GridOne, {0, 2}, {Cell(&GridOne, 1, 2)}},
          {&GridOne, {1, 2}, {Cell(&GridOne, 0, 2)}},
          {&GridOne, {2, 2}, {Cell(&GridOne, 1, 2)}},
          {&GridOne, {3, 2}, {}}},
         {0, 1, 2}},
        {"a range holding its own formula", {{&GridOne, {0, 1}, {Range(&GridOne, 0, 1, 0, 5)}},
                                             {&GridOne, {1, 1}, {Range(&GridOne, 0, 0, 0, 9)}},
                                             {&GridOne, {0, 7}, {}}},
         {0, 1}},
        {"a cycle closed through a range, reached from its middle",
         {{&GridOne, {2, 1}, {Cell(&GridOne, 3, 1)}},
          {&GridOne, {3, 1}, {Range(&GridOne, 1, 1, 1, 3)}},
          {&GridOne, {1, 2}, {Cell(&GridOne, 2, 1)}},
          {&GridOne, {1, 1}, {}}},
         {0, 1, 2}},
        {"a range over a cycle found earlier", {{&GridOne, {0, 1}, {Cell(&GridOne, 0, 2)}},
                                                {&GridOne, {0, 2}, {Cell(&GridOne, 0, 1)}},
                                                {&GridOne, {4, 4}, {Range(&GridOne, 0, 0, 0, 3)}}},
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        Result r = Ordered(c.Formulas);
        // The order in which circular cells are reported is not part of what is checked.
        std::sort(r.Circular.begin(), r.Circular.end());
        EXPECT_EQ(r.Circular, c.Circular) << c.Name;
        // Catches a cell missing from both lists, which the check below would not notice, as it
        // starts from the cells that are in the order.
        EXPECT_EQ(r.Order.size() + r.Circular.size(), c.Formulas.size()) << c.Name;
        ExpectReadsComeFirst(c.Formulas, r);
    }
}

// Running totals over formulas, listed bottom up and top down, nested ranges over
// columns of formulas: every cell after all it reads.
TEST(EvaluationOrderTest, NestedRangesOverFormulasAreOrdered)
{
    for (const bool bottomUp : {false, true}) {
        std::vector<Formula> formulas;
        constexpr int rows = 300;
        for (int k = 0; k < rows; ++k) {
            // With 300 rows, bottom up gives rows 300 down to 1 and top down gives 1 up to 300.
            const int r = bottomUp ? rows - k : k + 1;
            // Column 3 totals column 2 down to its row, and column 4 reads columns 2 and 3 from
            // its row to the last. Column 2 reads columns without formulas, so nothing is
            // circular, yet the cell in column 4, row 1 waits for 600 others.
            formulas.push_back({&GridOne, {3, r}, {Range(&GridOne, 2, 1, 2, r)}});
            formulas.push_back({&GridOne, {2, r}, {Cell(&GridOne, 0, r), Cell(&GridOne, 1, r)}});
            formulas.push_back({&GridOne, {4, r}, {Range(&GridOne, 2, r, 3, rows)}});
        }
        const Result r = Ordered(formulas);
        EXPECT_TRUE(r.Circular.empty());
        ASSERT_EQ(r.Order.size(), formulas.size());
        ExpectReadsComeFirst(formulas, r);
    }
}
