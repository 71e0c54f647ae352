// Dates and times read out of cell text, and the step of a date series.
#include "grid/util/QuillUtilDates.h"

#include "grid/util/QuillUtilParse.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <optional>

namespace {

// A date or time field: an integer that fits 16 unsigned bits.
std::optional<int> ReadField(std::string_view text)
{
    int32_t value = 0;
    if (!TryStrToInt(text, value) || value < 0 || value > 0xFFFF)
        return std::nullopt;
    return value;
}

// Cuts the text before the first separator off Text; nothing when it is absent.
std::optional<std::string_view> CutField(std::string_view& text, char separator)
{
    const size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view field = text.substr(0, at);
    text.remove_prefix(at + 1);
    return field;
}

enum DatePart { Day, Month, Year };

// The order of day, month and year in the locale short date format.
std::optional<std::array<DatePart, 3>> FieldOrder()
{
    const std::string format = UpperCase(LocaleShortDateFormat());
    std::array<std::pair<size_t, DatePart>, 3> places = {
        std::pair{format.find('D'), Day}, {format.find('M'), Month}, {format.find('Y'), Year}};
    for (const auto& [place, part] : places)
        if (place == std::string::npos)
            return std::nullopt;
    std::sort(places.begin(), places.end());
    return std::array<DatePart, 3>{places[0].second, places[1].second, places[2].second};
}

struct TimeOfDay {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

enum class TimeRead { Ok, NoSeparator, Invalid };

TimeRead ReadTime(std::string_view text, TimeOfDay& time)
{
    const char separator = LocaleTimeSeparator();
    const auto hour = CutField(text, separator);
    if (!hour)
        return TimeRead::NoSeparator;
    const auto hours = ReadField(*hour);
    if (!hours || *hours > 23)
        return TimeRead::Invalid;
    std::optional<int> minutes;
    std::optional<int> seconds = 0;
    if (const auto minute = CutField(text, separator)) {
        minutes = ReadField(*minute);
        seconds = ReadField(text);
        if (!seconds || *seconds > 60)
            return TimeRead::Invalid;
    } else {
        minutes = ReadField(text);
    }
    if (!minutes || *minutes > 59)
        return TimeRead::Invalid;
    time = {*hours, *minutes, *seconds};
    return TimeRead::Ok;
}

TDateTime ParseShortDate(std::string_view text, bool monthFirst)
{
    char separator = 0;
    for (char candidate : {'/', '.', '-'})
        if (text.find(candidate) != std::string_view::npos) {
            separator = candidate;
            break;
        }
    if (separator == 0)
        return 0;
    const auto first = CutField(text, separator);
    const auto second = CutField(text, separator);
    if (!first || !second)
        return 0;
    int32_t a = 0;
    int32_t b = 0;
    int32_t year = 0;
    if (!TryStrToInt(*first, a) || !TryStrToInt(*second, b) || !TryStrToInt(text, year))
        return 0;
    if (year >= 0 && year <= 25)
        year += 2000;
    else if (year > 25 && year < 100)
        year += 1900;
    TDateTime date = 0;
    const int month = monthFirst ? a : b;
    const int day = monthFirst ? b : a;
    // An impossible date is unreadable like any other text, not an error.
    if (!TryEncodeDate(year, month, day, date))
        return 0;
    return date;
}

} // namespace

bool ParseLocaleDateTime(std::string_view Text, TDateTime& Value)
{
    const char separator = LocaleDateSeparator();
    std::string_view rest = Text;
    const auto firstText = CutField(rest, separator);
    if (!firstText)
        return false;
    const auto first = ReadField(*firstText);
    if (!first)
        return false;
    const auto middleText = CutField(rest, separator);
    if (!middleText)
        return false;
    const auto middle = ReadField(*middleText);
    if (!middle)
        return false;

    const std::string last = Trim(rest);
    std::string_view lastField = last;
    std::string_view timeText;
    const bool hasTime = lastField.find(' ') != std::string_view::npos;
    if (hasTime) {
        timeText = lastField.substr(lastField.find(' '));
        lastField = lastField.substr(0, lastField.find(' '));
    }
    const auto lastValue = ReadField(lastField);
    if (!lastValue)
        return false;
    const auto order = FieldOrder();
    if (!order)
        return false;

    std::array<int, 3> parts{};
    parts[(*order)[0]] = *first;
    parts[(*order)[1]] = *middle;
    parts[(*order)[2]] = *lastValue;
    if (parts[Day] > 31 || parts[Month] > 12)
        return false;

    TimeOfDay time;
    TimeRead timeRead = TimeRead::Ok;
    if (hasTime) {
        timeRead = ReadTime(Trim(timeText), time);
        if (timeRead == TimeRead::Invalid)
            return false;
    }
    TDateTime date = 0;
    TDateTime clock = 0;
    if (!TryEncodeDate(parts[Year], parts[Month], parts[Day], date))
        return false;
    if (timeRead == TimeRead::NoSeparator) {
        Value = date;
        return false;
    }
    if (!TryEncodeTime(time.Hour, time.Minute, time.Second, 0, clock))
        return false;
    Value = date + clock;
    return true;
}

TDateTime ParseMDYShortDate(std::string_view Text)
{
    return ParseShortDate(Text, true);
}

TDateTime ParseDMYShortDate(std::string_view Text)
{
    return ParseShortDate(Text, false);
}

bool IsDateLikeText(std::string_view Text)
{
    const char separator = LocaleDateSeparator();
    const size_t first = Text.find(separator);
    if (first == std::string_view::npos || first == 0)
        return false;
    const size_t second = Text.find(separator, first + 1);
    return second != std::string_view::npos && second > first + 1;
}

TDateTime IncrementDate(int16_t YearStep, int16_t MonthStep, int16_t DayStep, TDateTime Date, double Delta)
{
    const bool onlyDays = DayStep != 0 && MonthStep == 0 && YearStep == 0;
    const bool onlyYears = YearStep != 0 && MonthStep == 0 && DayStep == 0;
    const bool onlyMonths = MonthStep != 0 && YearStep == 0 && DayStep == 0;
    if (onlyDays)
        return Date + DayStep;
    if (!onlyYears && !onlyMonths)
        return Date + Delta;
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(Date, year, month, day);
    if (onlyYears) {
        year += YearStep;
    } else {
        // Months counted from year 0 so that steps of any size wrap into 1 to 12.
        const int months = year * 12 + (month - 1) + MonthStep;
        year = months >= 0 ? months / 12 : (months - 11) / 12;
        month = months - year * 12 + 1;
    }
    // A day past the end of the target month (a monthly series from the 31st) becomes
    // that month's last day; a year outside the calendar still raises.
    if (month >= 1 && month <= 12 && year >= 1 && year <= 9999)
        day = std::min(day, DaysInAMonth(year, month));
    return EncodeDate(year, month, day);
}

namespace {

// The fields of a date picker for a short date format: the picker names the month "M" ("m" are
// its minutes) and writes the locale's date separator for "/".
std::string PickerFields(std::string_view ShortDateFormat)
{
    std::string fields;
    for (const char c : ShortDateFormat) fields += c == 'm' ? 'M' : c == '/' ? LocaleDateSeparator() : c;
    return fields;
}

} // namespace

TCellDate ReadCellDate(const std::string& Text, std::optional<TDateOrder> ColumnOrder)
{
    TCellDate read;
    // Only a column that puts day and month the other way round than the locale reads otherwise.
    const TDateOrder locale = ShortDateOrder(FormatSettings().ShortDateFormat);
    if (ColumnOrder && *ColumnOrder != locale && *ColumnOrder != TDateOrder::YMD && locale != TDateOrder::YMD)
        read.ColumnOrder = ColumnOrder;
    if (Text.empty()) return read;
    TFormatSettings yearFirst = FormatSettings();
    yearFirst.ShortDateFormat = "yyyy-mm-dd";
    yearFirst.DateSeparator = '-';
    yearFirst.TimeSeparator = ':';
    if (TryStrToDateTime(Text, read.Value, CellDateSettings(read))) read.Text = Text;
    else if (TryStrToDateTime(Text, read.Value, yearFirst)) {
        read.Text = Text;
        read.YearFirst = true;
    } else {
        read.Unread = Text;
    }
    return read;
}

TFormatSettings CellDateSettings(const TCellDate& Read)
{
    TFormatSettings settings = FormatSettings();
    if (!Read.ColumnOrder) return settings;
    // The runs of day and month letters change places: "mm/dd/yyyy" becomes "dd/mm/yyyy".
    std::string& format = settings.ShortDateFormat;
    const size_t day = format.find_first_of("dD");
    const size_t month = format.find_first_of("mM");
    if (day == std::string::npos || month == std::string::npos) return settings;
    const size_t first = std::min(day, month);
    const size_t second = std::max(day, month);
    const char* const firstLetters = first == day ? "dD" : "mM";
    const char* const secondLetters = first == day ? "mM" : "dD";
    const size_t firstEnd = std::min(format.find_first_not_of(firstLetters, first), second);
    const size_t secondEnd = std::min(format.find_first_not_of(secondLetters, second), format.size());
    format = format.substr(0, first) + format.substr(second, secondEnd - second) +
             format.substr(firstEnd, second - firstEnd) + format.substr(first, firstEnd - first) +
             format.substr(secondEnd);
    return settings;
}

std::string DateEditorFormat(const TCellDate& Read, const std::string& Current)
{
    // The editor's field letters: M is the month, m the minutes.
    constexpr std::string_view YearFirstFields = "yyyy-MM-dd";
    // The fields of a column that writes day and month the other way round than the locale.
    const TCellDate swapped = ReadCellDate(
        {}, ShortDateOrder(FormatSettings().ShortDateFormat) == TDateOrder::DMY ? TDateOrder::MDY : TDateOrder::DMY);
    const std::string swappedFields = swapped.ColumnOrder ? PickerFields(CellDateSettings(swapped).ShortDateFormat) : "";
    if (!Current.empty() && Current != YearFirstFields && (swappedFields.empty() || Current != swappedFields))
        return Current;
    if (Read.YearFirst) return std::string(YearFirstFields);
    return Read.ColumnOrder ? swappedFields : std::string();
}

namespace {

// The format that writes a date (and time) in the shape of Sample, a text in
// the order of day, month and year of ShortDateFormat: each number with as many digits
// as Sample gives it ("01/15/2026 10:30" gives "mm/dd/yyyy hh:nn"), Sample's
// separators, and a 12-hour clock when Sample names the half of the day.
// Empty when Sample is no date in that order.
std::string FormatOfSample(std::string_view Sample, std::string_view ShortDateFormat)
{
    std::string order;
    for (const char c : ShortDateFormat) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((letter == 'd' || letter == 'm' || letter == 'y') && order.find(letter) == std::string::npos) order += letter;
    }
    if (order.size() != 3) return {};
    constexpr std::string_view TimeLetters = "hns";
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    std::string format;
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < Sample.size();) {
        std::size_t end = i;
        if (isDigit(Sample[i])) {
            while (end < Sample.size() && isDigit(Sample[end])) ++end;
            if (numbers >= order.size() + TimeLetters.size()) return {};
            const char letter = numbers < order.size() ? order[numbers] : TimeLetters[numbers - order.size()];
            const std::size_t width = letter == 'y' ? (end - i <= 2 ? 2 : 4) : std::min<std::size_t>(end - i, 2);
            format.append(width, letter);
            ++numbers;
        } else if (isLetter(Sample[i])) {
            while (end < Sample.size() && isLetter(Sample[end])) ++end;
            format += std::islower(static_cast<unsigned char>(Sample[i])) ? "am/pm" : "AM/PM";
        } else {
            end = i + 1;
            if (Sample[i] == '"') return {};
            format += '"';
            format += Sample[i];
            format += '"';
        }
        i = end;
    }
    return numbers >= order.size() ? format : std::string();
}

// Format with a clock after it where Value has a time of day Format does not write.
std::string WithTimeOfDay(const std::string& Format, TDateTime Value)
{
    if (Format.find_first_of("hH") != std::string::npos) return Format;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    DecodeTime(Value, hour, minute, second, millisecond);
    if (hour == 0 && minute == 0 && second == 0) return Format;
    return Format + (second == 0 ? " hh:nn" : " hh:nn:ss");
}

} // namespace

std::string CellTextFormat(const TCellDate& Read)
{
    if (Read.Text.empty()) return {};
    const std::string format =
        FormatOfSample(Read.Text, Read.YearFirst ? "yyyy-mm-dd" : CellDateSettings(Read).ShortDateFormat);
    return !format.empty() && FormatDateTime(format, Read.Value) == Read.Text ? format : std::string();
}

std::string CellDateText(const TCellDate& Read, TDateTime Value, const std::string& LocaleText,
                         std::string_view YearFirstFormat)
{
    if (Value == Read.Value && !Read.Text.empty()) return Read.Text;
    if (Value == Read.Value && !Read.Unread.empty()) return Read.Unread;
    if (Read.Text.empty() && Read.Unread.empty() && !Read.ColumnFormat.empty())
        return FormatDateTime(WithTimeOfDay(Read.ColumnFormat, Value), Value);
    if (Read.YearFirst) return FormatDateTime(YearFirstFormat, Value);
    // A new value takes the cell's own shape, when that shape writes the cell's old value back as it was.
    if (const std::string format = CellTextFormat(Read); !format.empty())
        return FormatDateTime(WithTimeOfDay(format, Value), Value);
    return LocaleText;
}
