// The one rule deciding whether a cell text is a number.
#include "spreadsheet/TypedNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ShownNumber.h"
#include "spreadsheet/FormulaText.h"
#include "xlsAdapter/qorUVyxNumberFormat.h"

namespace spreadsheet {

namespace {

bool TakeChar(std::string_view& Text, char Ch)
{
    if (Text.empty() || Text.front() != Ch) return false;
    Text.remove_prefix(1);
    return true;
}

// A date written with two slashes in the order of the locale's short date (4/1/2024 under
// m/d/yyyy), read as formulas read it: its number and the pattern it was written in, as many
// digits in each part as were typed.
std::optional<TTypedNumber> ReadSlashDate(std::string_view Text)
{
    std::string order;
    for (char c : FormatSettings().ShortDateFormat) {
        const char letter = static_cast<char>(c | 0x20);
        if ((letter == 'd' || letter == 'm' || letter == 'y') && order.find(letter) == std::string::npos)
            order += letter;
    }
    std::string pattern;
    std::string_view t = Text;
    for (size_t part = 0; part < 3; ++part) {
        if (part > 0 && !TakeChar(t, '/')) return std::nullopt;
        const size_t before = t.size();
        if (!TakeDigits(t, 1, 4)) return std::nullopt;
        const char letter = part < order.size() ? order[part] : '?';
        if (letter == '?' || (letter != 'y' && before - t.size() > 2)) return std::nullopt;
        pattern += (part > 0 ? "/" : "") + std::string(before - t.size(), letter);
    }
    TDateTime date = 0;
    if (!t.empty() || !TryStrToDate(Text, date)) return std::nullopt;
    TTypedNumber number{date, TNumberLook::Date};
    number.DatePattern = std::move(pattern);
    return number;
}

// A date as yyyy-mm-dd, as day.month.year with one or two digits for the day and the
// month, or with slashes in the locale's order: its number (days since 30 December 1899) and
// the pattern it was written in.
std::optional<TTypedNumber> ReadDate(std::string_view Text)
{
    if (std::count(Text.begin(), Text.end(), '/') == 2) return ReadSlashDate(Text);
    std::string_view t = Text;
    std::optional<int> year, month, day;
    std::string pattern;
    if (Text.size() == 10 && Text[4] == '-') {
        year = TakeDigits(t, 4, 4);
        month = TakeChar(t, '-') ? TakeDigits(t, 2, 2) : std::nullopt;
        day = month && TakeChar(t, '-') ? TakeDigits(t, 2, 2) : std::nullopt;
        pattern = "yyyy-mm-dd";
    } else {
        day = TakeDigits(t, 1, 2);
        const size_t dayDigits = Text.size() - t.size();
        const size_t monthStart = t.size() - 1;
        month = day && TakeChar(t, '.') ? TakeDigits(t, 1, 2) : std::nullopt;
        if (!month) return std::nullopt;
        const size_t monthDigits = monthStart - t.size();
        year = TakeChar(t, '.') ? TakeDigits(t, 4, 4) : std::nullopt;
        pattern = std::string(dayDigits, 'd') + "." + std::string(monthDigits, 'm') + ".yyyy";
    }
    TDateTime date = 0;
    if (!year || !month || !day || !t.empty() || !TryEncodeDate(*year, *month, *day, date)) return std::nullopt;
    TTypedNumber number{date, TNumberLook::Date};
    number.DatePattern = std::move(pattern);
    return number;
}

// AM or PM (in any case) after a time, with or without a space before it: 1 for AM, 2 for PM, 0
// when the text holds neither.
int TakeAmPm(std::string_view& Text)
{
    std::string_view t = TrimSpaces(Text);
    if (t.size() != 2 || (t[1] | 0x20) != 'm') return 0;
    const char marker = static_cast<char>(t[0] | 0x20);
    if (marker != 'a' && marker != 'p') return 0;
    Text = {};
    return marker == 'a' ? 1 : 2;
}

// A fraction of a second after a time's last group (.5, ,25 under a decimal comma), at most the
// thousandths a format shows: its value and the pattern's decimals ("" when there is none).
std::optional<std::pair<double, std::string>> TakeSecondFraction(std::string_view& Text)
{
    std::string_view t = Text;
    if (!TakeChar(t, '.') && !TakeChar(t, FormatSettings().DecimalSeparator)) return std::pair(0.0, std::string());
    const size_t before = t.size();
    const std::optional<int> digits = TakeDigits(t, 1, 3);
    if (!digits) return std::nullopt;
    const size_t count = before - t.size();
    Text = t;
    return std::pair(*digits / std::pow(10.0, static_cast<double>(count)), "." + std::string(count, '0'));
}

// A time as h:mm or h:mm:ss, with AM or PM after it or not, or as minutes and seconds with a
// fraction (2:03.7, as spreadsheets take a text whose seconds have one): its number as a fraction
// of a day and the pattern it shows in. Hours past 23 without AM or PM are a duration, as
// spreadsheets take them (25:00 is a day and an hour, shown as [h]:mm), unless AllowDuration is
// false (the time of a date); so are minutes past 59. Minutes and seconds past 59 after the
// first group, an hour of 0 or past 12 before AM or PM, and anything after the time are no time.
std::optional<TTypedNumber> ReadTime(std::string_view Text, bool AllowDuration)
{
    std::string_view t = Text;
    const size_t before = t.size();
    // Six digits of hours are over a hundred years: a longer run is no time a cell means.
    const std::optional<int> first = TakeDigits(t, 1, 6);
    const size_t firstDigits = before - t.size();
    const std::optional<int> second = first && TakeChar(t, ':') ? TakeDigits(t, 1, 2) : std::nullopt;
    if (!second || *second > 59) return std::nullopt;
    std::optional<int> third;
    if (TakeChar(t, ':') && (!(third = TakeDigits(t, 1, 2)) || *third > 59)) return std::nullopt;
    const std::optional<std::pair<double, std::string>> fraction = TakeSecondFraction(t);
    if (!fraction) return std::nullopt;
    const bool minutesFirst = !third && !fraction->second.empty();
    const int marker = minutesFirst ? 0 : TakeAmPm(t);
    if (!t.empty()) return std::nullopt;
    // Counted in doubles: six digits of hours overflow an int's seconds.
    double hours = minutesFirst ? 0 : *first;
    const double minutes = minutesFirst ? *first : *second;
    const double seconds = minutesFirst ? *second : third.value_or(0);
    const char lead = minutesFirst ? 'm' : 'h';
    std::string pattern(firstDigits == 2 && Text.front() == '0' ? 2 : 1, lead);
    if (marker != 0) {
        if (hours < 1 || hours > 12) return std::nullopt;
        hours = std::fmod(hours, 12) + (marker == 2 ? 12 : 0);
    } else if (minutesFirst ? minutes > 59 : hours > 23) {
        if (!AllowDuration) return std::nullopt;
        pattern = "[" + pattern + "]";
    } else if (minutesFirst) {
        pattern = "mm";
    }
    pattern += minutesFirst ? ":ss" : third ? ":mm:ss" : ":mm";
    pattern += fraction->second;
    if (marker != 0) pattern += " AM/PM";
    TTypedNumber number;
    number.Value = ((hours * 60 + minutes) * 60 + seconds + fraction->first) / 86400.0;
    number.Look = TNumberLook::Time;
    number.TimePattern = std::move(pattern);
    return number;
}

// A time, or a date in one of the patterns read above, a space and a time of day.
std::optional<TTypedNumber> ReadTimeOrDateTime(std::string_view Text)
{
    const size_t space = Text.find(' ');
    // A space before AM or PM belongs to the time.
    if (space == std::string_view::npos || Text.find(':') < space) return ReadTime(Text, true);
    std::optional<TTypedNumber> date = ReadDate(Text.substr(0, space));
    std::optional<TTypedNumber> time = date ? ReadTime(TrimSpaces(Text.substr(space)), false) : std::nullopt;
    if (!time) return std::nullopt;
    // Before 30 December 1899 the day counts down and its time still runs forward.
    time->Value = date->Value < 0 ? date->Value - time->Value : date->Value + time->Value;
    time->DatePattern = std::move(date->DatePattern);
    return time;
}

// How plain decimal digits were written, and the number they stand for.
struct TPlainDecimal {
    double Value = 0;
    int IntegerDigits = 0;
    int Decimals = 0;
    bool ZeroLed = false;
    bool Padded = false;
};

// Plain decimal digits with at most a sign and one decimal separator ("12", "-0.5", "3."), the
// commonest cell text, read at once: the general rule below gives such a text the same number
// and look. None for every other text, and for one the quick reading cannot decide (a currency
// symbol of the locale that could be part of it, a number too long for the buffer or out of
// range), which the general rule reads.
// Whether the quick reading below may read Text under Locale: its decimal separator is no digit,
// sign or space, and its currency symbol, which could be made of them, stands at neither end.
bool QuickReadingApplies(std::string_view Text, const TFormatSettings& Locale)
{
    const char decimal = Locale.DecimalSeparator;
    if (IsAsciiDigit(decimal) || decimal == '+' || decimal == '-' || decimal == ' ') return false;
    return Locale.CurrencyString.empty() ||
           !(Text.starts_with(Locale.CurrencyString) || Text.ends_with(Locale.CurrencyString));
}

std::optional<TPlainDecimal> ReadPlainDecimal(std::string_view Text, const TFormatSettings& Locale)
{
    if (!QuickReadingApplies(Text, Locale)) return std::nullopt;
    const char decimal = Locale.DecimalSeparator;
    const bool negative = !Text.empty() && Text.front() == '-';
    const std::string_view body = !Text.empty() && (negative || Text.front() == '+') ? Text.substr(1) : Text;
    char plain[64];
    if (body.empty() || body.size() >= sizeof plain) return std::nullopt;
    // Up to 15 digits are a whole number a double holds exactly; divided by a power of ten, also
    // exact, it rounds once, to the number the digits stand for, as reading them would.
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr size_t ExactDigits = 15;
    std::uint64_t whole = 0;
    size_t point = std::string_view::npos;
    for (size_t k = 0; k < body.size(); ++k) {
        const char c = body[k];
        if (c == decimal && point == std::string_view::npos) {
            point = k;
            plain[k] = '.';
        } else if (IsAsciiDigit(c)) {
            plain[k] = c;
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        } else {
            return std::nullopt;
        }
    }
    const size_t integerDigits = std::min(point, body.size());
    if (body.size() == 1 && point == 0) return std::nullopt;
    TPlainDecimal number;
    number.Decimals = point == std::string_view::npos ? 0 : static_cast<int>(body.size() - point - 1);
    double value = 0;
    if (body.size() - (point == std::string_view::npos ? 0 : 1) <= ExactDigits) {
        value = static_cast<double>(whole) / Powers[number.Decimals];
    } else if (const auto [end, error] = std::from_chars(plain, plain + body.size(), value);
               error != std::errc() || end != plain + body.size()) {
        return std::nullopt;
    }
    number.Value = negative ? -value : value;
    number.IntegerDigits = static_cast<int>(integerDigits);
    number.ZeroLed = integerDigits > 1 && body.front() == '0';
    number.Padded = number.ZeroLed || (number.Decimals > 0 && body.back() == '0');
    return number;
}

} // namespace

std::optional<TTypedNumber> ReadTypedNumber(std::string_view Text)
{
    std::string_view t = TrimSpaces(Text);
    // Every number, date and time has a digit: a text without one ("North") is none.
    if (std::none_of(t.begin(), t.end(), IsAsciiDigit)) return std::nullopt;
    const TFormatSettings& locale = FormatSettings();
    if (const std::optional<TPlainDecimal> plain = ReadPlainDecimal(t, locale)) {
        TTypedNumber number;
        number.Value = plain->Value;
        number.IntegerDigits = plain->IntegerDigits;
        number.Decimals = plain->Decimals;
        number.ZeroLed = plain->ZeroLed;
        number.Padded = plain->Padded;
        return number;
    }
    if (std::optional<TTypedNumber> date = ReadDate(t)) return date;
    if (t.find(':') != std::string_view::npos) return ReadTimeOrDateTime(t);

    const std::optional<TShownNumber> shown = ReadShownNumber(t, locale.DecimalSeparator, locale.ThousandSeparator);
    if (!shown) return std::nullopt;
    TTypedNumber number;
    number.Value = shown->Value;
    number.Currency = shown->Currency;
    number.CurrencyAfter = shown->CurrencyAfter;
    number.CurrencySpaced = shown->CurrencySpaced;
    number.Parenthesized = shown->Parenthesized;
    number.Grouped = shown->Grouped;
    const std::string& body = shown->Digits;
    const size_t exponent = body.find_first_of("eE");
    number.Look = shown->Percent             ? TNumberLook::Percent
                  : !number.Currency.empty() ? TNumberLook::Currency
                  : exponent != std::string::npos ? TNumberLook::Scientific
                                                  : TNumberLook::Plain;
    const size_t decimal = body.find(locale.DecimalSeparator);
    number.Decimals = decimal < exponent ? static_cast<int>(std::min(exponent, body.size()) - decimal - 1) : 0;
    const std::string_view integer = std::string_view(body).substr(0, std::min(decimal, exponent));
    number.IntegerDigits = static_cast<int>(std::count_if(integer.begin(), integer.end(), IsAsciiDigit));
    number.ZeroLed = number.IntegerDigits > 1 && integer.front() == '0';
    number.Padded =
        number.ZeroLed || (number.Decimals > 0 && body[decimal + static_cast<size_t>(number.Decimals)] == '0');
    return number;
}

bool IsPlainNumberText(std::string_view Text, double Value)
{
    // A fraction without its leading zero (.5) has a look of its own.
    const std::optional<TPlainDecimal> plain = ReadPlainDecimal(Text, FormatSettings());
    return plain && plain->Value == Value && !plain->Padded && plain->IntegerDigits > 0;
}

bool IsExactDigitsPlainNumberText(std::string_view Digits)
{
    return QuickReadingApplies(Digits, FormatSettings());
}

namespace {

// A format of two sections: Positive for positive numbers, and for negative ones the same in
// parentheses where the number was written in them, after a minus otherwise.
std::string WithNegativeSection(const std::string& Positive, const TTypedNumber& Number)
{
    return Positive + ";" + (Number.Parenthesized ? "(" + Positive + ")" : "-" + Positive);
}

} // namespace

std::string NumberFormatOfLook(const TTypedNumber& Number)
{
    // The general format shows no zero the number does not need and no grouping: a plain
    // number without either keeps the cell's own format.
    const bool fractionAlone = Number.IntegerDigits == 0 && Number.Decimals > 0;
    if (Number.Look == TNumberLook::Plain && !Number.Padded && !Number.Grouped && !fractionAlone &&
        !Number.Parenthesized)
        return {};
    // Formats hold at most 30 decimals; a longer text keeps its value all the same.
    const std::string decimals =
        Number.Decimals > 0 ? "." + std::string(static_cast<size_t>(std::min(Number.Decimals, 30)), '0') : "";
    switch (Number.Look) {
    case TNumberLook::Percent: return "0" + decimals + "%";
    case TNumberLook::Scientific: {
        // The format shows one digit before the point: every other digit of the mantissa
        // (123.45e3 has four) is a decimal there, or the number read back would be another.
        // Two at least, as a number in E-notation shows by default.
        const int digits = std::clamp(Number.IntegerDigits - 1 + Number.Decimals, 2, 30);
        return "0." + std::string(static_cast<size_t>(digits), '0') + "E+00";
    }
    case TNumberLook::Date:
    case TNumberLook::Time: {
        // A point in a number format is the decimal point unless escaped.
        std::string pattern;
        for (char c : Number.DatePattern) pattern += c == '.' ? std::string("\\.") : std::string(1, c);
        if (!pattern.empty() && !Number.TimePattern.empty()) pattern += ' ';
        return pattern + Number.TimePattern;
    }
    case TNumberLook::Currency: {
        // The symbol keeps the side it stood on; the space beside it, when it had one.
        const std::string digits = "#,##0" + decimals;
        const std::string amount =
            Number.CurrencyAfter
                ? digits + "\"" + (Number.CurrencySpaced ? " " : "") + Number.Currency + "\""
                : "\"" + Number.Currency + (Number.CurrencySpaced ? " " : "") + "\"" + digits;
        return WithNegativeSection(amount, Number);
    }
    case TNumberLook::Plain: break;
    }
    // Only zeros that led the number (007) pad its whole part; 850.00 shows 5 as 5.00, not 005.00.
    // A fraction written without its leading zero (.5) shows none.
    const std::string integer = Number.Grouped ? "#,##0"
                                : Number.ZeroLed ? std::string(static_cast<size_t>(Number.IntegerDigits), '0')
                                : fractionAlone  ? "#"
                                                 : "0";
    const std::string digits = integer + decimals;
    return Number.Parenthesized ? WithNegativeSection(digits, Number) : digits;
}

double TypedPercentage(double Typed) { return std::abs(Typed) < 1 ? Typed : Typed / 100; }

std::optional<std::string> TypedInHeldLook(std::string_view Typed, std::string_view Held)
{
    const std::optional<TTypedNumber> typed = ReadTypedNumber(Typed);
    if (!typed || typed->Look != TNumberLook::Plain || typed->Grouped || typed->Padded) return std::nullopt;
    std::optional<TTypedNumber> held = ReadTypedNumber(Held);
    // A date, a time or an exponent would turn the typed number into something else, or round it.
    if (!held || held->Look == TNumberLook::Date || held->Look == TNumberLook::Time ||
        held->Look == TNumberLook::Scientific)
        return std::nullopt;
    double value = typed->Value;
    int decimals = typed->Decimals;
    if (held->Look == TNumberLook::Percent) {
        value = TypedPercentage(value);
        // A share keeps its digits: 0.125 writes 12.5 %.
        if (value == typed->Value) decimals = std::max(0, decimals - 2);
    }
    // The cell keeps every decimal typed: it holds what it shows.
    held->Decimals = std::max(held->Decimals, decimals);
    const std::string format = NumberFormatOfLook(*held);
    if (format.empty()) return std::nullopt;
    int colour = 0;
    return ApplyNumberFormat(Variant(value), format, false, nullptr, colour);
}

std::string KeptAsText(std::string_view Text)
{
    // A text that begins with "=" would read as a formula: a text cell of a file stays a text.
    const bool readsOtherwise =
        !Text.empty() && (Text.front() == '\'' || Text.front() == '=' || ReadTypedNumber(Text));
    return readsOtherwise ? "'" + std::string(Text) : std::string(Text);
}

std::string_view WithoutTextMark(std::string_view Cell)
{
    return Cell.starts_with('\'') ? Cell.substr(1) : Cell;
}

} // namespace spreadsheet
