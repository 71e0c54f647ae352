// Built-in constants and functions of one, two or three numbers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <random>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "spreadsheet/FormulaBuiltins.h"
#include "spreadsheet/FormulaText.h"

namespace spreadsheet {
namespace {

using R = TArgReader;
using C = TBuiltinCall;

double X(const C& c)
{
    return c.Nums[0];
}

// Computes f(x) unless the argument is outside the domain, which is error 3 at the argument.
template <class Domain, class Fn>
void Checked(C& c, Domain inDomain, Fn f)
{
    if (!inDomain(X(c))) {
        c.Fail(feInvalidValue, c.ArgPos);
        return;
    }
    c.Number = f(X(c));
}

// One part of a date or time, as a cell formatted as a date shows it: a value before 0001-01-01
// or past 32767-12-31 is error 3 at the argument.
template <class Part>
void DatePart(C& c, Part part)
{
    try {
        TDateTime calendarValue;
        int yearsLater;
        if (TryFoldIntoCalendar(X(c), calendarValue, yearsLater)) {
            int year, month, day, hour, minute, second, msec;
            DecodeDateTime(calendarValue, year, month, day, hour, minute, second, msec);
            c.Number = part(year + yearsLater, month, day, hour, minute, second, DayOfWeek(calendarValue));
            return;
        }
    } catch (const EConvertError&) {
        // A day before the calendar's first.
    }
    c.Fail(feInvalidValue, c.ArgPos);
}

// The number fixed argument K gives: its number, or the number the text it produced reads as,
// as arithmetic takes it; false for a text that reads as none.
bool NumberArgument(const C& c, size_t K, double& Number)
{
    const std::u16string& text = c.Texts[K];
    if (text.empty()) {
        Number = c.Nums[K];
        return true;
    }
    return TextToNumber(WithoutNul(text), Number, FormatSettings().DecimalSeparator);
}

std::mt19937_64& Generator()
{
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

constexpr double Pi = std::numbers::pi;

// X rounded to Digits decimals (tens, hundreds for a negative count; a fraction of a count is
// dropped), halves away from zero, as other spreadsheets round: on X's first 15 significant
// digits, so that 2.675, held as 2.67499999..., rounds to 2.68 as it shows.
double RoundedToDigits(double X, double Digits)
{
    constexpr int Significant = 15;
    if (!std::isfinite(X) || X == 0) return X;
    const int digits = static_cast<int>(std::clamp(std::trunc(Digits), -400.0, 400.0));
    // d.dddddddddddddde+EEE: the mantissa's digits and the exponent of the first one.
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", Significant - 1, std::fabs(X));
    std::string mantissa;
    for (const char* p = text; *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    // How many of the digits stand before the place rounded to.
    const int kept = exponent + 1 + digits;
    if (kept >= Significant) return X;
    if (kept < 0) return 0;
    double whole = 0;
    for (int k = 0; k < kept; ++k) whole = whole * 10 + (mantissa[static_cast<size_t>(k)] - '0');
    if (mantissa[static_cast<size_t>(kept)] >= '5') whole += 1;
    if (whole == 0) return 0;
    // Exact for every power of ten a double holds exactly, and one rounding otherwise.
    const double scaled = digits > 0 ? whole / std::pow(10.0, digits) : whole * std::pow(10.0, -digits);
    return X < 0 ? -scaled : scaled;
}

} // namespace

void AddMathBuiltins(std::vector<TBuiltin>& t)
{
    // Constants.
    t.push_back({"PI", R::MatchName, [](C& c) { c.Number = Pi; }});
    t.push_back({"E", R::MatchName, [](C& c) { c.Number = std::exp(1.0); }});
    t.push_back({"TRUE", R::MatchName, [](C& c) { c.Number = 1; }});
    t.push_back({"FALSE", R::MatchName, [](C& c) { c.Number = 0; }});
    t.push_back({"NOW", R::MatchName, [](C& c) { c.Number = Now(); }});
    t.push_back({"TODAY", R::MatchName, [](C& c) { c.Number = Date(); }});
    t.push_back({"ROW", R::MatchName, [](C& c) { c.Number = c.F.Row(); }});
    t.push_back({"COL", R::MatchName, [](C& c) { c.Number = c.F.Col(); }});

    // One number.
    t.push_back({"ABS", R::ReadArg, [](C& c) { c.Number = std::fabs(X(c)); }});
    t.push_back({"SQR", R::ReadArg, [](C& c) { c.Number = X(c) * X(c); }});
    t.push_back({"CUBE", R::ReadArg, [](C& c) { c.Number = X(c) * X(c) * X(c); }});
    t.push_back({"CHS", R::ReadArg, [](C& c) { c.Number = -X(c); }});
    t.push_back({"EXP", R::ReadArg, [](C& c) { c.Number = std::exp(X(c)); }});
    t.push_back({"LN", R::ReadArg, [](C& c) { Checked(c, [](double x) { return x > 0; }, [](double x) { return std::log(x); }); }});
    // ln x / ln 10 and ln x / ln 2, by the library's own functions: exact at the powers of the
    // base (LOG10(1000) is 3, which the quotient misses by a digit).
    t.push_back({"LOG10", R::ReadArg, [](C& c) { Checked(c, [](double x) { return x > 0; }, [](double x) { return std::log10(x); }); }});
    t.push_back({"LOG2", R::ReadArg, [](C& c) { Checked(c, [](double x) { return x > 0; }, [](double x) { return std::log2(x); }); }});
    t.push_back({"SQRT", R::ReadArg, [](C& c) { Checked(c, [](double x) { return x >= 0; }, [](double x) { return std::sqrt(x); }); }});
    t.push_back({"SIN", R::ReadArg, [](C& c) { c.Number = std::sin(X(c)); }});
    t.push_back({"COS", R::ReadArg, [](C& c) { c.Number = std::cos(X(c)); }});
    t.push_back({"TAN", R::ReadArg, [](C& c) {
                     Checked(c, [](double x) { return std::cos(x) != 0; }, [](double x) { return std::sin(x) / std::cos(x); });
                 }});
    t.push_back({"COTAN", R::ReadArg, [](C& c) {
                     Checked(c, [](double x) { return std::sin(x) != 0; }, [](double x) { return std::cos(x) / std::sin(x); });
                 }});
    t.push_back({"ATAN", R::ReadArg, [](C& c) { c.Number = std::atan(X(c)); }});
    t.push_back({"ACOTAN", R::ReadArg, [](C& c) {
                     Checked(c, [](double x) { return x != 0; }, [](double x) { return std::atan(1 / x); });
                 }});
    t.push_back({"ASIN", R::ReadArg, [](C& c) {
                     Checked(c, [](double x) { return std::fabs(x) <= 1; }, [](double x) { return std::asin(x); });
                 }});
    // The principal value: a negative argument gives an angle between pi/2 and pi.
    t.push_back({"ACOS", R::ReadArg, [](C& c) {
                     Checked(c, [](double x) { return std::fabs(x) <= 1; }, [](double x) { return std::acos(x); });
                 }});
    t.push_back({"SINH", R::ReadArg, [](C& c) { c.Number = std::sinh(X(c)); }});
    t.push_back({"COSH", R::ReadArg, [](C& c) { c.Number = std::cosh(X(c)); }});
    t.push_back({"TANH", R::ReadArg, [](C& c) { c.Number = std::tanh(X(c)); }});
    t.push_back({"COTANH", R::ReadArg, [](C& c) {
                     Checked(c, [](double x) { return x != 0; }, [](double x) { return 1 / std::tanh(x); });
                 }});
    // Down to the whole number below, as the workbook the value is saved beside computes it.
    t.push_back({"INT", R::ReadArg, [](C& c) { c.Number = std::floor(X(c)); }});
    t.push_back({"FRAC", R::ReadArg, [](C& c) { c.Number = X(c) - std::trunc(X(c)); }});
    t.push_back({"TRUNC", R::ReadArg, [](C& c) { c.Number = std::trunc(X(c)); }});
    // Of one argument, to the whole number with halves to the even neighbour (the default
    // rounding mode); of two, to that many decimals as other spreadsheets round.
    t.push_back({"ROUND", R::ReadArgAndOptional, [](C& c) {
                     c.Number = c.Nums.size() == 2 ? RoundedToDigits(X(c), c.Nums[1]) : std::nearbyint(X(c));
                 }});
    t.push_back({"FACT", R::ReadArg, [](C& c) {
                     const double n = std::nearbyint(X(c));
                     // A negative number has no factorial.
                     if (X(c) < 0) return c.Fail(feInvalidValue, c.ArgPos);
                     // Beyond 170! a double overflows; the loop is never run that far.
                     if (n > 170) {
                         c.Fail(feOverflow, c.ArgPos);
                         return;
                     }
                     double product = 1;
                     for (int k = 2; k <= n; ++k) product *= k;
                     c.Number = product;
                 }});
    t.push_back({"RAND", R::ReadArg, [](C& c) {
                     const double n = std::nearbyint(X(c));
                     if (n > 9007199254740992.0) {
                         c.Fail(feInvalidValue, c.ArgPos);
                         return;
                     }
                     if (n <= 0) {
                         c.Number = 0;
                         return;
                     }
                     std::uniform_int_distribution<long long> pick(0, static_cast<long long>(n) - 1);
                     c.Number = static_cast<double>(pick(Generator()));
                 }});
    t.push_back({"RADIANS", R::ReadArg, [](C& c) { c.Number = X(c) / 180 * Pi; }});
    t.push_back({"DEGREES", R::ReadArg, [](C& c) { c.Number = X(c) / Pi * 180; }});
    t.push_back({"NOT", R::ReadArg, [](C& c) { c.Number = X(c) == 1 ? 0 : 1; }});
    t.push_back({"YEAR", R::ReadArg, [](C& c) { DatePart(c, [](int y, int, int, int, int, int, int) { return y; }); }});
    t.push_back({"MONTH", R::ReadArg, [](C& c) { DatePart(c, [](int, int m, int, int, int, int, int) { return m; }); }});
    t.push_back({"DAY", R::ReadArg, [](C& c) { DatePart(c, [](int, int, int d, int, int, int, int) { return d; }); }});
    t.push_back({"WEEKDAY", R::ReadArg, [](C& c) { DatePart(c, [](int, int, int, int, int, int, int w) { return w; }); }});
    t.push_back({"HOUR", R::ReadArg, [](C& c) { DatePart(c, [](int, int, int, int h, int, int, int) { return h; }); }});
    t.push_back({"MINUTE", R::ReadArg, [](C& c) { DatePart(c, [](int, int, int, int, int n, int, int) { return n; }); }});
    t.push_back({"SECOND", R::ReadArg, [](C& c) { DatePart(c, [](int, int, int, int, int, int s, int) { return s; }); }});

    // Two or three numbers.
    t.push_back({"EQ", R::ReadArgs2, [](C& c) { c.Number = c.Nums[0] == c.Nums[1] ? 1 : 0; }});
    t.push_back({"LT", R::ReadArgs2, [](C& c) { c.Number = c.Nums[0] > c.Nums[1] ? 1 : 0; }});
    t.push_back({"ST", R::ReadArgs2, [](C& c) { c.Number = c.Nums[0] < c.Nums[1] ? 1 : 0; }});
    t.push_back({"CEILING", R::ReadArgs2, [](C& c) {
                     const double step = c.Nums[1];
                     if (step == 0) {
                         c.Fail(feInvalidValue, c.EndPos());
                         return;
                     }
                     double q = c.Nums[0] / step;
                     q = (q - std::trunc(q) > 0) ? std::trunc(q + 1) : std::trunc(q);
                     c.Number = q * step;
                 }});
    // A choice between numbers: a selector or a chosen value that is a text reading as no number
    // has no number to give, and is error 3 at the argument rather than a 0 nobody wrote.
    t.push_back({"CHOOSE", R::ReadArgs3, [](C& c) {
                     double selector = 0;
                     double chosen = 0;
                     if (!NumberArgument(c, 0, selector) || !NumberArgument(c, selector == 0 ? 1 : 2, chosen))
                         return c.Fail(feInvalidValue, c.ArgPos);
                     c.Number = chosen;
                 }});
}

} // namespace spreadsheet
