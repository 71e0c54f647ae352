// The running values behind one footer cell.
#include "grid/model/FooterTotals.h"

#include <algorithm>
#include <cmath>

#include "grid/model/CellNumbers.h"
#include "platform/rtl/Strings.h"

namespace grid {

// Prepares only what Calc needs, so a value made for one calculation does not serve another.
// Folding the case makes "abc" and "ABC" one distinct text.
TFooterCellValue TFooterTotals::ValueOf(std::string_view Text, TColumnCalcType Calc)
{
    TFooterCellValue value;
    if (WantsTexts(Calc)) value.Folded = AnsiUpperCase(Text);
    if (WantsNumbers(Calc)) value.HasNumber = TryStatisticValue(Text, value.Number);
    return value;
}

bool TFooterTotals::WantsNumbers(TColumnCalcType Calc)
{
    return Calc == acSUM || Calc == acAVG || Calc == acMIN || Calc == acMAX || Calc == acSTDDEV;
}

bool TFooterTotals::WantsTexts(TColumnCalcType Calc) { return Calc == acDISTINCT; }

TFooterTotals::TFooterTotals(TColumnCalcType Calc, const std::vector<TFooterCellValue>& Values) : FCalc(Calc)
{
    if (Calc == acSTDDEV) {
        // The mean of the first values is the shift, so the first result
        // is the two-pass deviation.
        double sum = 0;
        int count = 0;
        for (const TFooterCellValue& value : Values)
            if (value.HasNumber) {
                sum += value.Number;
                ++count;
            }
        // The shift then stays fixed, since Remove must subtract exactly what Add put in. For
        // 1000001, 1000002 and 1000003 it is 1000002, so the sums work with -1, 0 and 1 and lose
        // no digits to huge squares.
        FShift = count == 0 ? 0 : sum / count;
    }
    for (const TFooterCellValue& value : Values) Add(value);
}

void TFooterTotals::Add(const TFooterCellValue& Value)
{
    if (!Value.Counted) return;
    if (WantsTexts(FCalc)) {
        // Counts the cells per text, so a text stays until its last cell is removed.
        ++FTexts[Value.Folded];
        return;
    }
    if (!Value.HasNumber) return;
    ++FCount;
    const double shifted = Value.Number - FShift;
    FSum += shifted;
    FSquares += shifted * shifted;
    // A minimum cannot be undone by arithmetic: once the smallest number goes, the next one must
    // be at hand. Hence every number is kept with its count.
    if (FCalc == acMIN || FCalc == acMAX) ++FNumbers[Value.Number];
}

// Expects the value as it was given to Add, with the same flags, text and number; otherwise the
// sums no longer match the cells.
void TFooterTotals::Remove(const TFooterCellValue& Value)
{
    if (!Value.Counted) return;
    if (WantsTexts(FCalc)) {
        const auto text = FTexts.find(Value.Folded);
        // Entries at zero have to go, because Result takes the number of entries as the distinct
        // count.
        if (text != FTexts.end() && --text->second == 0) FTexts.erase(text);
        return;
    }
    if (!Value.HasNumber) return;
    --FCount;
    const double shifted = Value.Number - FShift;
    FSum -= shifted;
    FSquares -= shifted * shifted;
    if (FCalc == acMIN || FCalc == acMAX) {
        const auto number = FNumbers.find(Value.Number);
        // Likewise, a spent number left at either end would still be reported as the minimum or
        // maximum.
        if (number != FNumbers.end() && --number->second == 0) FNumbers.erase(number);
    }
    // Without values the sums are exactly 0, not what rounding left over.
    if (FCount == 0) FSum = FSquares = 0;
}

// An infinite or NaN sum stays that way however many values are subtracted, until the last one
// goes and Remove resets the sums.
bool TFooterTotals::Overflowed() const noexcept { return !std::isfinite(FSum) || !std::isfinite(FSquares); }

double TFooterTotals::Result() const
{
    if (FCalc == acDISTINCT) return static_cast<double>(FTexts.size());
    // Guards the divisions below and the reads of FNumbers, which has no first entry when empty.
    if (FCount == 0) return 0;
    switch (FCalc) {
    case acSUM: return FSum + FShift * FCount;
    case acAVG: return FSum / FCount + FShift;
    case acMIN: return FNumbers.begin()->first;
    case acMAX: return FNumbers.rbegin()->first;
    case acSTDDEV: {
        const double mean = FSum / FCount;
        // Rounding can push the variance of nearly equal values just below 0, where the root would
        // be NaN. The division is by the full count: 2 and 4, shifted to -1 and 1, give 2 / 2 - 0
        // = 1, a deviation of 1.
        return std::sqrt(std::max(0.0, FSquares / FCount - mean * mean));
    }
    default: return 0;
    }
}

} // namespace grid
