// The running values behind one footer cell, kept in step with edits and
// with rows coming and going, so that the footer never re-reads its column.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grid/util/GridEnums.h"

namespace grid {

// What one cell gives a footer statistic: its number, when it holds one,
// and its folded text for the distinct count. A cell covered by a merged
// area gives nothing: its base cell stands for it.
struct TFooterCellValue {
    bool Counted = true;
    bool HasNumber = false;
    double Number = 0;
    std::string Folded;
};

// The number a footer cell was last written with and its text, and what
// else the text was made from (the owner's format), so that a result that
// did not change is not formatted again.
struct TShownFooterNumber {
    bool Known = false;
    double Value = 0;
    // The format, the decimal and thousand separators and the currency
    // string and layouts (format, negative format, decimals) it was written with.
    std::string Format;
    std::array<char, 2> Separators{};
    std::string Currency;
    std::array<int, 3> CurrencyLayout{};
    std::string Text;
};

// Whether shown rows were just inserted or are about to be removed.
enum class TRowChange { Inserted, Removing };

class TFooterTotals {
public:
    // Starts from the values of every row of the column at once.
    TFooterTotals(TColumnCalcType Calc, const std::vector<TFooterCellValue>& Values);

    // Which cell values the calculation reads.
    static bool WantsNumbers(TColumnCalcType Calc);
    static bool WantsTexts(TColumnCalcType Calc);
    // Whether the calculation is kept by running totals at all.
    static bool Tracks(TColumnCalcType Calc) { return WantsNumbers(Calc) || WantsTexts(Calc); }
    // What a counted cell's text gives the calculation: as much of its
    // folded text and its number as Calc reads.
    static TFooterCellValue ValueOf(std::string_view Text, TColumnCalcType Calc);

    TColumnCalcType Calc() const noexcept { return FCalc; }
    void Add(const TFooterCellValue& Value);
    void Remove(const TFooterCellValue& Value);
    // The statistic as a full pass over the same values gives it; 0 without
    // values. Asked only while the totals have not overflowed.
    double Result() const;
    // Whether a running sum overflowed: taking the huge values away again
    // cannot bring an infinite sum back, so the column is read again.
    bool Overflowed() const noexcept;

    // What the totals were taken for: the footer cell's property object,
    // the number of rows, of the hidden rows left out and of the fixed rows. A footer that no longer
    // matches is calculated afresh.
    const void* Footer = nullptr;
    int Rows = 0;
    int Hidden = 0;
    // The first counted row: the fixed rows above it are left out.
    int First = 0;
    TShownFooterNumber Shown;

private:
    TColumnCalcType FCalc;
    int FCount = 0;
    // Sums of the numbers less a shift near their mean, which keeps the
    // deviation exact enough when values are large and close together.
    double FShift = 0;
    double FSum = 0;
    double FSquares = 0;
    // How often each number (minimum, maximum) or folded text (distinct) occurs.
    std::map<double, int> FNumbers;
    std::unordered_map<std::string, int> FTexts;
};

// The totals of each tracked footer cell, by real column.
struct TFooterTotalsMap : std::unordered_map<int, TFooterTotals> {};

} // namespace grid
