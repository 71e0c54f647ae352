// The running values behind one footer cell.
#include "grid/model/FooterTotals.h"

#include <algorithm>
#include <cmath>

#include "grid/model/CellNumbers.h"
#include "platform/rtl/Strings.h"

namespace grid {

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
        FShift = count == 0 ? 0 : sum / count;
    }
    for (const TFooterCellValue& value : Values) Add(value);
}

void TCompensatedSum::Add(double Value) noexcept
{
    const double sum = FSum + Value;
    // What the addition rounded off, taken from the smaller of the two.
    FCarry += std::abs(FSum) >= std::abs(Value) ? (FSum - sum) + Value : (Value - sum) + FSum;
    FSum = sum;
}

double TCompensatedSum::Value() const noexcept { return std::isfinite(FSum) ? FSum + FCarry : FSum; }

void TFooterTotals::Add(const TFooterCellValue& Value)
{
    if (!Value.Counted) return;
    if (WantsTexts(FCalc)) {
        ++FTexts[Value.Folded];
        return;
    }
    if (!Value.HasNumber) return;
    if (FCalc == acMIN || FCalc == acMAX) {
        const bool beyond = FCalc == acMIN ? Value.Number < FExtreme : Value.Number > FExtreme;
        if (FCount == 0 || beyond) {
            FExtreme = Value.Number;
            FExtremeCount = 1;
        } else if (Value.Number == FExtreme) {
            ++FExtremeCount;
        }
    }
    ++FCount;
    const double shifted = Value.Number - FShift;
    FSum.Add(shifted);
    FSquares.Add(shifted * shifted);
}

void TFooterTotals::Remove(const TFooterCellValue& Value)
{
    if (!Value.Counted) return;
    if (WantsTexts(FCalc)) {
        const auto text = FTexts.find(Value.Folded);
        if (text != FTexts.end() && --text->second == 0) FTexts.erase(text);
        return;
    }
    if (!Value.HasNumber) return;
    --FCount;
    const double shifted = Value.Number - FShift;
    FSum.Add(-shifted);
    FSquares.Add(-(shifted * shifted));
    if ((FCalc == acMIN || FCalc == acMAX) && Value.Number == FExtreme && --FExtremeCount == 0) FExtremeLost = true;
    // Without values the totals are exactly empty, not what rounding left over.
    if (FCount == 0) {
        FSum.Clear();
        FSquares.Clear();
        FExtremeCount = 0;
        FExtremeLost = false;
    }
}

bool TFooterTotals::NeedsFreshPass() const noexcept
{
    return FExtremeLost || !std::isfinite(FSum.Value()) || !std::isfinite(FSquares.Value());
}

double TFooterTotals::Result() const
{
    if (FCalc == acDISTINCT) return static_cast<double>(FTexts.size());
    if (FCount == 0) return 0;
    const double sum = FSum.Value();
    switch (FCalc) {
    case acSUM: return sum + FShift * FCount;
    case acAVG: return sum / FCount + FShift;
    case acMIN:
    case acMAX: return FExtreme;
    case acSTDDEV: {
        const double mean = sum / FCount;
        return std::sqrt(std::max(0.0, FSquares.Value() / FCount - mean * mean));
    }
    default: return 0;
    }
}

} // namespace grid
