// What a text typed into a workbook's formatted cell stands for under the cell's format.
#include "spreadsheet/TypedInFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ShownNumber.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/FormulaText.h"
#include "xlsAdapter/qorUVyxNumberFormat.h"

namespace spreadsheet {

namespace {

// The letters of Format outside its quoted texts, escaped characters and bracketed tags, in
// lower case: what it shows, not what it writes as it is.
std::string FormatCodeLetters(std::string_view Format)
{
    std::string letters;
    for (size_t k = 0; k < Format.size(); ++k) {
        const char c = Format[k];
        if (c == '"') {
            k = std::min(Format.find('"', k + 1), Format.size());
        } else if (c == '[') {
            k = std::min(Format.find(']', k + 1), Format.size());
        } else if (c == '\\') {
            ++k;
        } else {
            letters += static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
        }
    }
    return letters;
}

// The order in which Format's first section writes a date's day, month and year ("dmy" for
// dd/mm/yyyy); a year it does not show comes last. Minutes come after an hour's h, so the date's m
// is the first one met before any h.
std::string DateOrder(std::string_view Format)
{
    std::string order;
    for (char c : FormatCodeLetters(Format.substr(0, std::min(Format.find(';'), Format.size())))) {
        if (c == 'h' || c == 's') break;
        if ((c == 'd' || c == 'm' || c == 'y') && order.find(c) == std::string::npos) order += c;
    }
    for (char c : std::string_view("dmy"))
        if (order.find(c) == std::string::npos) order += c;
    return order;
}

// A date of three runs of digits joined by one separator ("/", "-" or "."): year first when the
// first run has four digits, else in Order; a year of one or two digits is 2000..2029 below 30,
// else 1930..1999, as spreadsheets read one.
std::optional<double> ReadDateInOrder(std::string_view Text, std::string_view Order)
{
    std::string_view t = Text;
    std::pair<int, size_t> runs[3];
    char separator = 0;
    for (size_t k = 0; k < 3; ++k) {
        if (k > 0) {
            if (t.empty() || (k == 1 ? std::string_view("/-.").find(t.front()) == std::string_view::npos
                                     : t.front() != separator))
                return std::nullopt;
            separator = t.front();
            t.remove_prefix(1);
        }
        const size_t before = t.size();
        const std::optional<int> run = TakeDigits(t, 1, 4);
        if (!run) return std::nullopt;
        runs[k] = {*run, before - t.size()};
    }
    if (!t.empty()) return std::nullopt;
    const std::string_view order = runs[0].second == 4 ? std::string_view("ymd") : Order;
    int year = 0, month = 0, day = 0;
    for (size_t k = 0; k < 3; ++k) {
        const auto [value, digits] = runs[k];
        if (order[k] == 'y') {
            if (digits == 3) return std::nullopt;
            year = digits == 4 ? value : value + (value < 30 ? 2000 : 1900);
        } else if (digits > 2) {
            return std::nullopt;
        } else {
            (order[k] == 'm' ? month : day) = value;
        }
    }
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) return std::nullopt;
    return date;
}

// A date in Order, with a time of day after a space or not.
std::optional<double> ReadDateTimeInOrder(std::string_view Text, std::string_view Order)
{
    const size_t space = Text.find(' ');
    const std::optional<double> date = ReadDateInOrder(Text.substr(0, space), Order);
    if (!date || space == std::string_view::npos) return date;
    const std::optional<TTypedNumber> time = ReadTypedNumber(TrimSpaces(Text.substr(space)));
    if (!time || time->Look != TNumberLook::Time || !time->DatePattern.empty() || time->Value >= 1)
        return std::nullopt;
    // Before 30 December 1899 the day counts down and its time still runs forward.
    return *date < 0 ? *date - time->Value : *date + time->Value;
}

// A time or a duration without a date, or one after a minus: a negative duration.
std::optional<double> ReadDuration(std::string_view Text)
{
    const bool negative = Text.starts_with('-');
    const std::optional<TTypedNumber> time = ReadTypedNumber(negative ? Text.substr(1) : Text);
    if (!time || time->Look != TNumberLook::Time || !time->DatePattern.empty() ||
        (negative && time->TimePattern.ends_with("AM/PM")))
        return std::nullopt;
    return negative ? -time->Value : time->Value;
}

// A number under a format showing neither a date nor a time: any the typed reading takes but a
// date or a time, which would be another value than the format shows; a plain number under a
// percentage is the percentage it writes (5 is 5 %).
std::optional<double> ReadNumberInFormat(std::string_view Text, std::string_view Format)
{
    const std::optional<TTypedNumber> read = ReadTypedNumber(Text);
    if (!read || read->Look == TNumberLook::Date || read->Look == TNumberLook::Time) return std::nullopt;
    const std::string shown = FormatCodeLetters(Format.substr(0, std::min(Format.find(';'), Format.size())));
    if (read->Look == TNumberLook::Plain && shown.find('%') != std::string::npos) return TypedPercentage(read->Value);
    return read->Value;
}

} // namespace

bool IsGeneralNumberFormat(std::string_view Format) { return Format.empty() || SameText(Format, "General"); }

std::optional<double> ReadTypedInFormat(std::string_view Text, std::string_view Format)
{
    const std::string_view t = TrimSpaces(Text);
    if (IsGeneralNumberFormat(Format) || t.empty()) return std::nullopt;
    bool hasDate = false, hasTime = false;
    NumberFormatHasDateTime(Format, hasDate, hasTime);
    if (!hasDate && !hasTime) return ReadNumberInFormat(t, Format);
    if (const std::optional<TTypedNumber> plain = ReadTypedNumber(t); plain && plain->Look == TNumberLook::Plain)
        return plain->Value;
    return hasDate ? ReadDateTimeInOrder(t, DateOrder(Format)) : ReadDuration(t);
}

bool ReadsAs(const TTypedNumber& Read, double Value)
{
    if (Read.Look != TNumberLook::Date && Read.Look != TNumberLook::Time) return Read.Value == Value;
    return std::abs(Read.Value - Value) < SameInstantDays;
}

std::string ExactNumberText(double Value, TNumberLook Look)
{
    const char decimal = FormatSettings().DecimalSeparator;
    const auto asCellText = [decimal](std::string Text) {
        for (char& c : Text) c = c == 'e' ? 'E' : c == '.' ? decimal : c;
        return Text;
    };
    // Without a form, the shorter of plain digits and E notation (1234567.891, 1E-10); the general
    // form would give 1.234567891E+06.
    const auto shortest = [&asCellText](double Number, std::optional<std::chars_format> Form) {
        char digits[64];
        const auto [end, error] = Form ? std::to_chars(digits, digits + sizeof digits, Number, *Form)
                                       : std::to_chars(digits, digits + sizeof digits, Number);
        return asCellText(std::string(digits, error == std::errc() ? end : digits));
    };
    const auto holdsValue = [Value](const std::string& Text) {
        const std::optional<TTypedNumber> read = ReadTypedNumber(Text);
        return read && read->Value == Value;
    };
    if (Look == TNumberLook::Scientific) {
        if (std::string text = shortest(Value, std::chars_format::scientific); holdsValue(text)) return text;
    } else if (Look == TNumberLook::Percent) {
        // A hundredth of the shortest hundredfold is not always Value again; the next digits are tried.
        for (int precision = 1; precision <= 17; ++precision) {
            char digits[64];
            const int length = std::snprintf(digits, sizeof digits, "%.*g", precision, Value * 100);
            const std::string text = asCellText(std::string(digits, static_cast<size_t>(std::clamp(length, 0, 63)))) + "%";
            if (holdsValue(text)) return text;
        }
    }
    return shortest(Value, std::nullopt);
}

std::optional<std::string> DateTimeTextReadingAs(double Value, std::string_view Format, double DateShift)
{
    bool hasDate = false, hasTime = false;
    NumberFormatHasDateTime(Format, hasDate, hasTime);
    if (!hasDate && !hasTime) return std::nullopt;
    const double days = hasDate ? Value + DateShift : Value;
    // A day past the calendar's (after 9999-12-31) has no date to write: it stays its number.
    if (days < MinDateTime || days > MaxDateTime) return std::nullopt;
    if (hasDate && !hasTime && Value == std::floor(Value)) return FormatDateTime("yyyy-mm-dd", days);
    if (days < 0) return std::nullopt;
    // Hours past a day are a duration when the format counts them ([h]), else a date's time.
    const bool elapsed = AnsiLowerCase(Format).find("[h") != std::string::npos;
    const char* exact = days < 1 ? "h:mm:ss" : elapsed ? "[h]:mm:ss" : "yyyy-mm-dd h:mm:ss";
    int colour = 0;
    std::string text = ApplyNumberFormat(Variant(days), exact, false, nullptr, colour);
    const std::optional<TTypedNumber> read = ReadTypedNumber(text);
    if (!read || !ReadsAs(*read, days)) return std::nullopt;
    return text;
}

std::optional<std::string> NegativeDurationEditText(std::string_view Held, std::string_view Format)
{
    bool hasDate = false, hasTime = false;
    NumberFormatHasDateTime(Format, hasDate, hasTime);
    const std::optional<TTypedNumber> held = ReadTypedNumber(Held);
    if (hasDate || !hasTime || !held || held->Look != TNumberLook::Plain || !(held->Value < 0)) return std::nullopt;
    // The duration's text reads as its size, so the minus before it reads as the value held.
    const std::optional<std::string> text = DateTimeTextReadingAs(-held->Value, Format, 0);
    if (!text) return std::nullopt;
    return "-" + *text;
}

std::string TextReadingAs(double Value, std::string_view Typed, std::string_view Format)
{
    const std::string_view typed = TrimSpaces(Typed);
    if (const std::optional<TTypedNumber> read = ReadTypedNumber(typed); read && ReadsAs(*read, Value))
        return std::string(typed);
    if (std::optional<std::string> text = DateTimeTextReadingAs(Value, Format, 0)) return *std::move(text);
    return ExactNumberText(Value, TNumberLook::Plain);
}

} // namespace spreadsheet
