// Locale settings, number texts and R1C1 cell references read out of cell text.
#pragma once

#include "platform/graphics/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The process format settings, read afresh at every call so a locale change takes
// effect at once.
char LocaleDecimalSeparator();
char LocaleThousandSeparator();
char LocaleDateSeparator();
char LocaleTimeSeparator();
std::string LocaleShortDateFormat();

// A Unicode decimal digit.
bool IsDigitChar(char32_t Ch);
bool IsDigitOrMinus(char32_t Ch);
// A digit, the locale thousand or decimal separator, "e" or "E".
bool IsNumberChar(char32_t Ch);
// A digit, ".", "-", "e", "E" or "+".
bool IsInvariantNumberChar(char32_t Ch);
// IsNumberChar, "+" or "-".
bool IsSignedNumberChar(char32_t Ch);

namespace grid {

// Results of ClassifyNumberText.
enum NumberTextKind : int {
    ntkInteger = 0,
    ntkDecimal = 1,
    ntkNotANumber = 2,
    ntkScientific = 5,
};

// "-12" or "3.25" under a "." decimal separator: a number by any reading,
// taken without the general classification, to the same double the general
// readers give. False for anything else.
bool ReadPlainDecimal(std::string_view Text, double& Value);
// ReadPlainDecimal without asking the locale, for a caller that checked once
// that its decimal separator is ".".
bool ReadPointDecimal(std::string_view Text, double& Value);

// The digits of a plain decimal ("-12", "3.25": a "." separator, no locale
// asked), read once: its number as ReadPointDecimal gives it, and the two
// integers it lies between, which decide a comparison with any number
// outside them before the number is made.
class TPointDecimal {
public:
    // False for a text that is no plain decimal, or whose number no double
    // holds; the other calls then have no meaning. Inline: filters read
    // every row's text through it.
    bool Read(std::string_view Text)
    {
        if (Text.empty()) return false;
        const char* const end = Text.data() + Text.size();
        FNegative = Text[0] == '-';
        const char* const integer = Text.data() + (FNegative ? 1 : 0);
        std::uint64_t mantissa = 0;
        const char* next = AddDigits(integer, end, mantissa);
        if (next == integer) return false;
        FInteger = mantissa;
        std::size_t count = static_cast<std::size_t>(next - integer);
        FFractionDigits = 0;
        if (next != end) {
            if (*next != '.') return false;
            const char* const fraction = next + 1;
            next = AddDigits(fraction, end, mantissa);
            FFractionDigits = static_cast<std::size_t>(next - fraction);
            if (FFractionDigits == 0 || next != end) return false;
            count += FFractionDigits;
        }
        FMantissa = mantissa;
        FShort = count <= ExactDigits;
        return FShort || ReadLong(Text);
    }
    double Value() const noexcept
    {
        if (!FShort) return FLong;
        // Both the digits and the power of ten are exact doubles, so the
        // one division rounds correctly, as the general reader does.
        const double value = static_cast<double>(FMantissa) / PowersOfTen[FFractionDigits];
        return FNegative ? -value : value;
    }
    // Low <= Value() <= High, where Low and High are the integer part and
    // the next integer away from zero (Low first), or the integer part
    // alone for a text without a fraction. False for a text too long for
    // its digits to make an exact integer, which needs Value().
    bool Bracket(double& Low, double& High) const noexcept
    {
        if (!FShort) return false;
        const double integer = static_cast<double>(FInteger);
        const double next = FFractionDigits == 0 ? integer : integer + 1;
        Low = FNegative ? -next : integer;
        High = FNegative ? -integer : next;
        return true;
    }

private:
    // Up to this many digits a decimal's digits make an integer that a
    // double holds exactly (below 2^53).
    static constexpr std::size_t ExactDigits = 15;
    // The digits from Next up to the first other character, added to
    // Mantissa (wrapping past ExactDigits digits, when no caller uses it).
    static const char* AddDigits(const char* Next, const char* End, std::uint64_t& Mantissa) noexcept
    {
        for (; Next != End; ++Next) {
            const unsigned digit = static_cast<unsigned char>(*Next) - unsigned{'0'};
            if (digit > 9) break;
            Mantissa = Mantissa * 10 + digit;
        }
        return Next;
    }
    static constexpr double PowersOfTen[ExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // A text of more than ExactDigits digits, read in full.
    bool ReadLong(std::string_view Text);

    // The digits, all and up to the "." (exact while FShort).
    std::uint64_t FMantissa = 0;
    std::uint64_t FInteger = 0;
    std::size_t FFractionDigits = 0;
    bool FNegative = false;
    // At most 15 digits, which a double holds exactly; a longer text's
    // number is read in full as Read sees it.
    bool FShort = true;
    double FLong = 0;
};

} // namespace grid

// Whether Text is a number under the locale separators, and of which kind.
int ClassifyNumberText(std::string_view Text);
// Reduces a cell text ("(1.234,50)", "USD 12", "12 kg") to a number text with "." as
// decimal point and "-" for negatives.
std::string NormalizeNumberText(std::string_view Text);
// The locale decimal separator becomes "." and locale thousand separators are dropped.
std::string ToInvariantNumberText(std::string_view Text);

// Reads "R<row>C<column>" (any case) into X = column, Y = row; False leaves Point alone.
bool ParseRowColAddress(std::string_view Text, TPoint& Point);
