// A number shown as a fraction ("# ?/?", "?/100", "0 ??/16"): its whole part, the numerator
// and the denominator, each laid out by the placeholders the format gives it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TFractionLayout {
    std::size_t Start = 0; // the first placeholder of the whole part, or of the numerator
    std::size_t End = 0;   // past the denominator
    std::string WholePattern; // "#", "0", "#,##0"; empty when the fraction stands alone
    std::string Separator;    // the blanks between the whole part and the numerator
    std::string_view Numerator;
    std::string_view Denominator; // placeholders, or the digits of a fixed denominator
    long long FixedDenominator = 0; // 0: the closest fraction the placeholders allow
};

struct TShownFraction {
    double Whole = 0;
    double Numerator = 0;
    double Denominator = 1;
    // Nothing but a zero shows, which no sign stands before.
    bool IsZero() const { return Whole == 0 && Numerator == 0; }
};

// The fraction in Section, a "/" between digit placeholders outside quotes and brackets.
std::optional<TFractionLayout> FindFractionLayout(std::string_view Section);
// Magnitude (never negative) as Layout shows it: the closest fraction whose denominator has
// no more digits than the placeholders, or the fixed denominator's nearest numerator.
TShownFraction ShowFraction(const TFractionLayout& Layout, double Magnitude);
// The text of Shown: a whole part with no fraction is followed by blanks as wide as the
// fraction would be, so whole numbers line up with the others in a column.
std::string FractionText(const TFractionLayout& Layout, const TShownFraction& Shown);
