/*
 * Finds the fraction part of a number format section and turns a magnitude into fraction text.
 * FindFractionLayout cuts the section into a layout, ShowFraction uses it to work out whole part,
 * numerator and denominator, and FractionText joins these into a string; the same layout must
 * serve both later steps. Numerator and Denominator in the layout are views into the section text,
 * so that text must outlive it. A FixedDenominator above 0 selects rounding to that denominator,
 * while 0 leads to a continued-fraction search.
 */
#include "xlsAdapter/qorUVyxNumberFraction.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsDigitPlaceholder(char c)
{
    return c == '?' || c == '#' || c == '0';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The "/" of a fraction: digit placeholders on its left, placeholders or a fixed denominator on
// its right, outside quoted text, escaped or padded characters and brackets.
std::size_t FindFractionBar(std::string_view s)
{
    // An unclosed quote or bracket has to return at once: npos plus the loop's increment would
    // wrap to 0 and scan the section again.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            i = s.find('"', i + 1);
            if (i == std::string_view::npos)
                return i;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            i = s.find(']', i);
            if (i == std::string_view::npos)
                return i;
        } else if (c == '/' && i > 0 && IsDigitPlaceholder(s[i - 1]) && i + 1 < s.size() &&
                   (IsDigitPlaceholder(s[i + 1]) || (s[i + 1] >= '1' && s[i + 1] <= '9'))) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The closest fraction to Value with a denominator of at most MaxDenominator: the last
// continued-fraction convergent within the bound, or the best semiconvergent past it.
TShownFraction Closest(double Value, double MaxDenominator)
{
    // p1/q1 is the newest convergent and p0/q0 the one before. For 0.375 with a bound of 9 they
    // run 0/1, 1/2, 1/3, 3/8.
    double p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double rest = Value;
    for (int step = 0; step < 64; ++step) {
        const double a = std::floor(rest);
        const double q2 = q0 + a * q1;
        if (q2 > MaxDenominator)
            break;
        const double p2 = p0 + a * p1;
        p0 = p1, q0 = q1, p1 = p2, q1 = q2;
        const double fraction = rest - a;
        // Stops before 1 / 0, and once the quotient equals Value, since further terms would come
        // from rounding noise.
        if (fraction <= 0 || p1 / q1 == Value)
            break;
        rest = 1 / fraction;
    }
    // Takes as many further steps of p1/q1 as the bound allows. For 0.14159 and 99 the loop ends
    // at 1/7, as 106 is too large; k is 14 and 14/99 lies closer. On a tie the convergent stays.
    const double k = std::floor((MaxDenominator - q0) / q1);
    const double p = p0 + k * p1, q = q0 + k * q1;
    TShownFraction shown;
    if (q > 0 && std::fabs(p / q - Value) < std::fabs(p1 / q1 - Value))
        shown.Numerator = p, shown.Denominator = q;
    else
        shown.Numerator = p1, shown.Denominator = q1;
    return shown;
}

std::string Digits(double Value)
{
    // The largest double has 309 digits before the point, so 400 characters hold any finite value.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, 0).ptr;
    return std::string(text, end);
}

// Digits right-aligned in Placeholders: a "?" left over shows a blank, a "0" a zero.
std::string PadNumerator(std::string_view Placeholders, const std::string& Digits)
{
    std::string out;
    for (std::size_t i = 0; i + Digits.size() < Placeholders.size(); ++i)
        if (Placeholders[i] != '#')
            out += Placeholders[i] == '?' ? ' ' : '0';
    return out + Digits;
}

// Digits left-aligned in Placeholders: a "?" left over shows a blank after them.
std::string PadDenominator(std::string_view Placeholders, const std::string& Digits)
{
    std::string out = Digits;
    for (std::size_t i = Digits.size(); i < Placeholders.size(); ++i)
        if (Placeholders[i] == '?')
            out += ' ';
    return out;
}

} // namespace

std::optional<TFractionLayout> FindFractionLayout(std::string_view Section)
{
    const std::size_t bar = FindFractionBar(Section);
    if (bar == std::string_view::npos)
        return std::nullopt;
    TFractionLayout layout;
    std::size_t numerator = bar;
    while (numerator > 0 && IsDigitPlaceholder(Section[numerator - 1]))
        --numerator;
    std::size_t end = bar + 1;
    if (IsDigitPlaceholder(Section[end])) {
        while (end < Section.size() && IsDigitPlaceholder(Section[end]))
            ++end;
    } else {
        while (end < Section.size() && IsDigit(Section[end]))
            ++end;
        // A number too large for the type, or above 1,000,000,000, means no fraction layout at
        // all.
        const auto [ptr, error] = std::from_chars(Section.data() + bar + 1, Section.data() + end, layout.FixedDenominator);
        if (error != std::errc() || layout.FixedDenominator > 1'000'000'000)
            return std::nullopt;
    }
    layout.Numerator = Section.substr(numerator, bar - numerator);
    layout.Denominator = Section.substr(bar + 1, end - bar - 1);
    layout.End = end;
    layout.Start = numerator;

    // A whole part: digit placeholders (grouped or not) a blank before the numerator.
    std::size_t separator = numerator;
    while (separator > 0 && Section[separator - 1] == ' ') {
        --separator;
        if (separator > 0 && Section[separator - 1] == '\\')
            --separator;
        layout.Separator += ' ';
    }
    std::size_t whole = separator;
    while (whole > 0 && (IsDigitPlaceholder(Section[whole - 1]) || Section[whole - 1] == ','))
        --whole;
    const std::string_view wholePattern = Section.substr(whole, separator - whole);
    // Without both a blank and a digit placeholder before it the fraction stands alone, and Start
    // stays at the numerator.
    if (layout.Separator.empty() || wholePattern.find_first_of("?#0") == std::string_view::npos) {
        layout.Separator.clear();
        return layout;
    }
    for (char c : wholePattern)
        layout.WholePattern += c == '?' ? '#' : c;
    layout.Start = whole;
    return layout;
}

TShownFraction ShowFraction(const TFractionLayout& Layout, double Magnitude)
{
    const bool hasWhole = !Layout.WholePattern.empty();
    // Without a whole part the fraction carries everything: 1.5 in "?/?" gives 3/2.
    const double whole = hasWhole ? std::floor(Magnitude) : 0;
    const double rest = Magnitude - whole;
    TShownFraction shown;
    if (Layout.FixedDenominator > 0) {
        shown.Denominator = static_cast<double>(Layout.FixedDenominator);
        // The result is not reduced: 2.4 in "# ?/4" gives 2 and 2/4.
        shown.Numerator = std::round(rest * shown.Denominator);
    } else {
        // Two placeholders allow denominators up to 99; the count is capped at nine.
        const auto digits = std::min<std::size_t>(Layout.Denominator.size(), 9);
        shown = Closest(rest, std::pow(10.0, static_cast<double>(digits)) - 1);
    }
    shown.Whole = whole;
    // Rounded up to a whole one: the whole part takes it.
    if (hasWhole && shown.Numerator >= shown.Denominator) {
        shown.Whole += 1;
        shown.Numerator = 0;
    }
    return shown;
}

std::string FractionText(const TFractionLayout& Layout, const TShownFraction& Shown)
{
    std::string out;
    if (!Layout.WholePattern.empty()) {
        out = FormatFloat(Layout.WholePattern, Shown.Whole, FormatSettings());
        if (Shown.Numerator == 0) {
            // A whole pattern may yield no text, yet a value without a fraction must still show a
            // digit.
            if (out.empty())
                out = "0";
            const std::size_t denominatorBlanks = Layout.FixedDenominator > 0 ? 0 : Layout.Denominator.size();
            // 3 in "# ?/?" gets four blanks: separator, numerator, bar and denominator.
            return out.append(Layout.Separator.size() + Layout.Numerator.size() + 1 + denominatorBlanks, ' ');
        }
        out += Layout.Separator;
    }
    out += PadNumerator(Layout.Numerator, Digits(Shown.Numerator));
    out += '/';
    const std::string denominator = Digits(Shown.Denominator);
    out += Layout.FixedDenominator > 0 ? denominator : PadDenominator(Layout.Denominator, denominator);
    return out;
}
