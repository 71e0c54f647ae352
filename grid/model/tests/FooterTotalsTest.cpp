// A footer cell's running totals with no grid: kept in step with values
// coming and going, they give what a full pass over the values gives.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "grid/model/FooterTotals.h"

namespace {

using grid::TFooterCellValue;
using grid::TFooterTotals;

TFooterCellValue Number(double Value) { return {true, true, Value, ""}; }
TFooterCellValue Text(const char* Folded) { return {true, false, 0, Folded}; }

TEST(FooterTotals, RunningTotalsMatchAFreshPass)
{
    // Large close values test the shifted sums of the deviation.
    const std::vector<TFooterCellValue> start = {Number(1e9 + 1), Number(1e9 + 3), Text("x"), Number(1e9 + 5)};
    const std::vector<TFooterCellValue> later = {Number(1e9 + 3), Number(1e9 + 5), Number(1e9 + 7)};
    for (TColumnCalcType calc : {acSUM, acAVG, acMIN, acMAX, acSTDDEV}) {
        TFooterTotals running(calc, start);
        running.Remove(start[0]);
        running.Add(later[2]);
        const TFooterTotals fresh(calc, later);
        EXPECT_NEAR(running.Result(), fresh.Result(), 1e-6) << "calculation " << calc;
    }
    TFooterTotals none(acMIN, {Number(4)});
    none.Remove(Number(4));
    EXPECT_EQ(none.Result(), 0) << "no values give 0";
}

TEST(FooterTotals, DistinctCountsFoldedTextsAndSkipsUncountedCells)
{
    TFooterTotals distinct(acDISTINCT, {Text("a"), Text("b"), Text("a")});
    EXPECT_EQ(distinct.Result(), 2);
    distinct.Remove(Text("a"));
    EXPECT_EQ(distinct.Result(), 2) << "one \"a\" is left";
    distinct.Remove(Text("a"));
    EXPECT_EQ(distinct.Result(), 1);
    TFooterCellValue covered = Text("c");
    covered.Counted = false;
    distinct.Add(covered);
    EXPECT_EQ(distinct.Result(), 1) << "a cell under a merge counts through its base cell only";
    EXPECT_TRUE(TFooterTotals::Tracks(acSUM));
    EXPECT_FALSE(TFooterTotals::Tracks(acCOUNT));
}

} // namespace
