// Locale settings, number texts and R1C1 cell references read out of cell text.
#include "grid/util/QuillUtilParse.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Utf32.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

using namespace grid;

namespace {

// The zero of every run of ten decimal digits in the Basic Multilingual Plane.
constexpr std::array<char32_t, 37> DigitZeros = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
    0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0,
    0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
    0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// Goes through unsigned char so that a byte from 0x80 up, such as a 0xA0 separator, becomes U+00A0
// and not a huge sign-extended value.
char32_t AsChar(char c)
{
    return static_cast<unsigned char>(c);
}

} // namespace

char LocaleDecimalSeparator()
{
    return FormatSettings().DecimalSeparator;
}

char LocaleThousandSeparator()
{
    return FormatSettings().ThousandSeparator;
}

char LocaleDateSeparator()
{
    return FormatSettings().DateSeparator;
}

char LocaleTimeSeparator()
{
    return FormatSettings().TimeSeparator;
}

std::string LocaleShortDateFormat()
{
    return FormatSettings().ShortDateFormat;
}

bool IsDigitChar(char32_t Ch)
{
    // Finds the first zero above Ch, so the entry before it starts the one run that could hold Ch.
    // This needs DigitZeros in ascending order. For U+0665 the entry before is 0x0660, and the
    // difference of 5 makes it a digit.
    const auto above = std::upper_bound(DigitZeros.begin(), DigitZeros.end(), Ch);
    // A character below "0", such as "-", has no entry before it, so the first test must come
    // before above - 1 is read.
    return above != DigitZeros.begin() && Ch - *(above - 1) < 10;
}

bool IsDigitOrMinus(char32_t Ch)
{
    return IsDigitChar(Ch) || Ch == U'-';
}

// Signs are left out on purpose of this set: NormalizeNumberText relies on "-" failing here to
// notice it among the leading characters.
bool IsNumberChar(char32_t Ch)
{
    return IsDigitChar(Ch) || Ch == AsChar(LocaleThousandSeparator()) || Ch == AsChar(LocaleDecimalSeparator()) ||
           Ch == U'e' || Ch == U'E';
}

bool IsInvariantNumberChar(char32_t Ch)
{
    return IsDigitChar(Ch) || Ch == U'.' || Ch == U'-' || Ch == U'e' || Ch == U'E' || Ch == U'+';
}

bool IsSignedNumberChar(char32_t Ch)
{
    return IsNumberChar(Ch) || Ch == U'+' || Ch == U'-';
}

namespace {

// The bytes of an ASCII text, read as its characters without a copy.
struct TAsciiChars {
    // A view only, so the text must outlive this object.
    std::string_view Text;
    std::size_t size() const noexcept { return Text.size(); }
    char32_t operator[](std::size_t I) const noexcept { return AsChar(Text[I]); }
};

// Tests three readings in one pass: integer, decimal and scientific. Each starts as possible and
// is struck out by the first character that breaks it; the counts settle the rest. With "," and
// "." as separators, "1,234.5" loses the integer reading at the comma and the scientific one too,
// and ends as ntkDecimal. The text must not be empty, or it would pass as an integer.
template <typename Chars>
int ClassifyNumberChars(const Chars& chars, char32_t thousand, char32_t decimal)
{
    bool pureInteger = true;
    bool decimalForm = true;
    bool scientificForm = true;
    bool seenExponent = false;
    std::optional<size_t> lastThousand;
    int decimalCount = 0;
    int minusCount = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const bool digit = c < 0x80 ? c >= U'0' && c <= U'9' : IsDigitChar(c);
        const bool exponent = c == U'e' || c == U'E';
        if (c == U'-') {
            ++minusCount;
            // A minus after the first character can still belong to an exponent, as in "1e-5", so
            // only the other two readings are struck out.
            if (i > 0) {
                pureInteger = false;
                decimalForm = false;
            }
        } else if (!digit) {
            pureInteger = false;
            if (c != thousand) {
                if (c == decimal)
                    ++decimalCount;
                else
                    decimalForm = false;
            }
        }
        // In "1,234,567" the separators stand at 1 and 5, a distance of 4, which passes; in
        // "1,23,456" they stand at 1 and 4, a distance of 3, which does not.
        if (c == thousand) {
            // Thousand separators need at least three characters between them.
            if (lastThousand && i - *lastThousand <= 3)
                decimalForm = false;
            lastThousand = i;
            scientificForm = false;
        }
        if (exponent) {
            if (seenExponent || i == 0)
                scientificForm = false;
            seenExponent = true;
        }
        // An exponent letter or sign needs something after it, so "1e" and "1e+" are not
        // scientific.
        if (i + 1 == chars.size() && (exponent || c == U'+' || c == U'-'))
            scientificForm = false;
        // IsSignedNumberChar, with the separators asked for once.
        if (!(digit || c == thousand || c == decimal || exponent || c == U'+' || c == U'-'))
            scientificForm = false;
    }
    if (pureInteger)
        return ntkInteger;
    int kind = (!decimalForm || seenExponent) ? ntkNotANumber : ntkDecimal;
    if (scientificForm && seenExponent) {
        // Must come before the check on minusCount below: "-1.5e-3" has two minus signs, which
        // count as one here and so pass.
        kind = ntkScientific;
        // One sign for the mantissa and one for the exponent.
        if (minusCount == 2)
            minusCount = 1;
    }
    // Catches what the single pass only counted, such as "1.2.3" with its two decimal separators.
    if (minusCount > 1 || decimalCount > 1)
        return ntkNotANumber;
    return kind;
}

} // namespace

int ClassifyNumberText(std::string_view Text)
{
    if (Text.empty())
        return ntkNotANumber;
    // Read once for the whole text, not once per character.
    const char32_t thousand = AsChar(LocaleThousandSeparator());
    const char32_t decimal = AsChar(LocaleDecimalSeparator());
    // A file's numbers are ASCII: their bytes are read as they are, with no
    // wide copy made for every cell a load or a sort asks about.
    if (std::all_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return ClassifyNumberChars(TAsciiChars{Text}, thousand, decimal);
    // Decoded first, so that positions count characters and not bytes, which the distance between
    // thousand separators depends on.
    return ClassifyNumberChars(rtl::Utf8ToUtf32(Text), thousand, decimal);
}

// Skips to the first number character, then copies until one that cannot belong to a number. With
// "." for thousands and "," for decimals, "(1.234,50)" is marked negative by its parentheses,
// loses "(" and ".", stops at ")" and gives "-1234.50".
std::string NormalizeNumberText(std::string_view Text)
{
    if (Text.empty())
        return {};
    std::u32string chars = rtl::Utf8ToUtf32(Trim(Text));
    bool negative = chars.size() >= 2 && chars.front() == U'(' && chars.back() == U')';
    size_t first = 0;
    // Keeps at least one character, so first stays inside the text. A "-" passed on the way is
    // remembered in negative and put back at the end.
    while (chars.size() - first >= 2 && !IsNumberChar(chars[first])) {
        if (chars[first] == U'-')
            negative = true;
        ++first;
    }
    const char32_t thousand = AsChar(LocaleThousandSeparator());
    const char32_t decimal = AsChar(LocaleDecimalSeparator());
    std::string number;
    for (size_t i = first; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        // Comes before the invariant test, which accepts "." and would otherwise keep a "." that
        // separates thousands.
        if (c == thousand)
            continue;
        if (c == decimal)
            number += '.';
        else if (IsInvariantNumberChar(c))
            rtl::Utf8Append(number, c);
        else
            break;
    }
    return negative ? "-" + number : number;
}

// Works byte by byte and checks nothing: other characters, signs and spaces included, are kept.
// With "." for thousands and "," for decimals, "1.234,5" becomes "1234.5".
std::string ToInvariantNumberText(std::string_view Text)
{
    const char thousand = LocaleThousandSeparator();
    const char decimal = LocaleDecimalSeparator();
    std::string out;
    out.reserve(Text.size());
    for (char c : Text) {
        if (c == decimal)
            out += '.';
        else if (c != thousand)
            out += c;
    }
    return out;
}

bool ParseRowColAddress(std::string_view Text, TPoint& Point)
{
    const std::string upper = UpperCase(Text);
    // The shortest reference has four characters, as in "R1C1".
    if (upper.size() <= 3 || upper[0] != 'R')
        return false;
    const size_t c = upper.find('C', 1);
    if (c == std::string::npos)
        return false;
    // Both numbers are read into locals first, so a bad column cannot leave Point half changed.
    // "r12c3" gives Y = 12 and X = 3.
    int32_t row = 0;
    int32_t col = 0;
    if (!TryStrToInt(std::string_view(upper).substr(1, c - 1), row) ||
        !TryStrToInt(std::string_view(upper).substr(c + 1), col))
        return false;
    Point.X = col;
    Point.Y = row;
    return true;
}

namespace {

// Up to this many digits a decimal's digits make an integer that a double
// holds exactly (below 2^53).
constexpr std::size_t ExactDigits = 15;
// Powers of ten up to 1e22 are exact in a double. The index is the count of fraction digits, below
// ExactDigits where the table is used.
constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits from Next up to the first other character, added to Mantissa
// (wrapping past ExactDigits digits, when the caller no longer uses it).
const char* AddDigits(const char* Next, const char* End, std::uint64_t& Mantissa)
{
    for (; Next != End; ++Next) {
        // Characters below "0" wrap to a large unsigned value, so the one comparison with 9
        // rejects both sides.
        const unsigned digit = static_cast<unsigned char>(*Next) - unsigned{'0'};
        if (digit > 9) break;
        Mantissa = Mantissa * 10 + digit;
    }
    return Next;
}

} // namespace

// Under another decimal separator it refuses every text, and the caller has to use the general
// reading.
bool grid::ReadPlainDecimal(std::string_view Text, double& Value)
{
    return LocaleDecimalSeparator() == '.' && ReadPointDecimal(Text, Value);
}

// Collects all digits into one integer and divides once. "-3.25" gives mantissa 325 with two
// fraction digits, so 325 / 100 = 3.25, then negated. Value is written only on success.
bool grid::ReadPointDecimal(std::string_view Text, double& Value)
{
    if (Text.empty()) return false;
    const char* const end = Text.data() + Text.size();
    const bool negative = Text[0] == '-';
    const char* const integer = Text.data() + (negative ? 1 : 0);
    std::uint64_t mantissa = 0;
    const char* next = AddDigits(integer, end, mantissa);
    // At least one digit must come before the point, so "-" and ".5" are refused.
    if (next == integer) return false;
    std::size_t count = static_cast<std::size_t>(next - integer);
    std::size_t fractionDigits = 0;
    if (next != end) {
        if (*next != '.') return false;
        const char* const fraction = next + 1;
        next = AddDigits(fraction, end, mantissa);
        fractionDigits = static_cast<std::size_t>(next - fraction);
        // Refuses "5." and anything left after the fraction, as in "3.25x".
        if (fractionDigits == 0 || next != end) return false;
        count += fractionDigits;
    }
    // Both the digits and the power of ten are exact doubles, so the one
    // division rounds correctly, as the general reader does.
    if (count <= ExactDigits) {
        const double value = static_cast<double>(mantissa) / PowersOfTen[fractionDigits];
        Value = negative ? -value : value;
        return true;
    }
    // With more than 15 digits the mantissa may have wrapped, so the text is read again from its
    // start, sign included. from_chars ignores the locale, and a value out of range gives False.
    const auto [last, error] = std::from_chars(Text.data(), end, Value);
    return error == std::errc() && last == end;
}

