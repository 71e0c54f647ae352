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
        // The minimum left with the first value: only a fresh pass finds the next.
        EXPECT_EQ(running.NeedsFreshPass(), calc == acMIN) << "calculation " << calc;
        if (running.NeedsFreshPass()) continue;
        const TFooterTotals fresh(calc, later);
        EXPECT_NEAR(running.Result(), fresh.Result(), 1e-6) << "calculation " << calc;
    }
    TFooterTotals none(acMIN, {Number(4)});
    none.Remove(Number(4));
    EXPECT_EQ(none.Result(), 0) << "no values give 0";
}

TEST(FooterTotals, ASumKeepsWhatEachStepRoundsOff)
{
    // 1 is below the spacing of doubles near 1e16: a plain running sum loses
    // it, and taking the large value away again leaves 0.
    TFooterTotals sum(acSUM, {Number(1e16), Number(1)});
    sum.Remove(Number(1e16));
    EXPECT_EQ(sum.Result(), 1);
    // Many edits that come back where they started leave the sum exact.
    TFooterTotals edited(acSUM, {Number(0.1), Number(0.2)});
    for (int k = 0; k < 10'000; ++k) {
        edited.Remove(Number(0.1));
        edited.Add(Number(1e9 + 0.7));
        edited.Remove(Number(1e9 + 0.7));
        edited.Add(Number(0.1));
    }
    EXPECT_DOUBLE_EQ(edited.Result(), TFooterTotals(acSUM, {Number(0.1), Number(0.2)}).Result());
}

TEST(FooterTotals, AFreshPassIsNeededOnlyWhenTheRunningValuesCannotGiveTheResult)
{
    TFooterTotals maximum(acMAX, {Number(5), Number(3), Number(5)});
    maximum.Remove(Number(5));
    EXPECT_FALSE(maximum.NeedsFreshPass()) << "the maximum still occurs once";
    EXPECT_EQ(maximum.Result(), 5);
    maximum.Remove(Number(3));
    maximum.Add(Number(4));
    EXPECT_FALSE(maximum.NeedsFreshPass()) << "values below the maximum come and go freely";
    maximum.Remove(Number(5));
    EXPECT_TRUE(maximum.NeedsFreshPass()) << "its last occurrence left";
    maximum.Remove(Number(4));
    EXPECT_FALSE(maximum.NeedsFreshPass()) << "no values left: the result is 0";
    EXPECT_EQ(maximum.Result(), 0);

    TFooterTotals minimum(acMIN, {Number(2), Number(7)});
    minimum.Add(Number(1));
    minimum.Remove(Number(2));
    EXPECT_EQ(minimum.Result(), 1) << "a new minimum took over before the old one left";
    EXPECT_FALSE(minimum.NeedsFreshPass());

    // An overflowed sum stays infinite whatever leaves it later.
    TFooterTotals huge(acSUM, {Number(1e308), Number(1e308)});
    EXPECT_TRUE(huge.NeedsFreshPass());
    EXPECT_EQ(huge.Result(), HUGE_VAL);
    TFooterTotals squares(acSTDDEV, {Number(1e200), Number(-1e200)});
    EXPECT_TRUE(squares.NeedsFreshPass());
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
