// Reading TDateTime values from text in the order and with the separators of the format settings.
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <cctype>
#include <cmath>

namespace {

// A cursor over the text being read.
class Scanner {
public:
    // The scanner keeps only a view, so the text passed in must outlive it.
    explicit Scanner(std::string_view text) : FText(text) {}

    void SkipBlanks()
    {
        while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t'))
            ++FPos;
    }
    bool AtEnd() const { return FPos >= FText.size(); }
    size_t Position() const { return FPos; }
    void SetPosition(size_t pos) { FPos = pos; }

    // Steps over the character only when it is the next one. A mismatch leaves the cursor where it
    // was, so callers can use the result to test for an optional part.
    bool Char(char c)
    {
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    // Up to MaxDigits decimal digits; Digits receives their count.
    bool Number(int& value, size_t& digits, size_t maxDigits = 4)
    {
        value = 0;
        digits = 0;
        // The digit limit also bounds the value: four digits give at most 9999, so the
        // multiplication cannot overflow.
        while (FPos < FText.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(FText[FPos]))) {
            value = value * 10 + (FText[FPos++] - '0');
            ++digits;
        }
        // A longer run of digits fails instead of being split: with a limit of 2, "123" reads 12
        // and is refused because 3 follows. The cursor is not moved back on failure.
        return digits > 0 && !(FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos])));
    }

    bool Word(std::string_view word)
    {
        // An empty word never matches, so an empty AM or PM string in the settings is passed over
        // instead of being found everywhere. The length test comes before substr so that the
        // comparison gets a piece as long as the word.
        if (word.empty() || FPos + word.size() > FText.size() || !AnsiSameText(FText.substr(FPos, word.size()), word))
            return false;
        FPos += word.size();
        return true;
    }

private:
    std::string_view FText;
    size_t FPos = 0;
};

int CurrentYear()
{
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    return year;
}

// Collects two or three numbers first and gives them their meaning afterwards from the format's
// order. It stops right after the last number and does not require the end of the text, so
// TryStrToDateTime can go on reading a time from the same scanner.
bool ScanDate(Scanner& scanner, const TFormatSettings& settings, TDateTime& value)
{
    int numbers[3];
    size_t digits[3];
    int count = 0;
    scanner.SkipBlanks();
    while (count < 3) {
        if (!scanner.Number(numbers[count], digits[count]))
            return false;
        ++count;
        // After a separator another number must follow: "12/31/" is not a date.
        if (count == 3 || !scanner.Char(settings.DateSeparator))
            break;
    }
    // A lone number is no date. This is also what lets "12:30" fall through to the time reader
    // when the date separator is "/".
    if (count < 2)
        return false;
    const TDateOrder order = ShortDateOrder(settings.ShortDateFormat);
    int year, month, day;
    size_t yearDigits = 4;
    // Without a year the current one is used, and only the DMY order puts the day first: "3/4" is
    // 3 April there, and 4 March for both MDY and YMD. yearDigits stays 4, so the current year is
    // not expanded below.
    if (count == 2) {
        year = CurrentYear();
        month = order == TDateOrder::DMY ? numbers[1] : numbers[0];
        day = order == TDateOrder::DMY ? numbers[0] : numbers[1];
    } else if (order == TDateOrder::MDY) {
        month = numbers[0], day = numbers[1], year = numbers[2], yearDigits = digits[2];
    } else if (order == TDateOrder::DMY) {
        day = numbers[0], month = numbers[1], year = numbers[2], yearDigits = digits[2];
    } else {
        year = numbers[0], month = numbers[1], day = numbers[2], yearDigits = digits[0];
    }
    // The number of digits typed decides, not the value: "05" is expanded, while "0005" stays year
    // 5.
    if (yearDigits <= 2)
        year = ExpandTwoDigitYear(year, settings);
    return TryEncodeDate(year, month, day, value);
}

// Leaves marker untouched when nothing matches, so the caller must set it to 0 beforehand. The
// cursor then goes back to before the skipped blanks.
bool ScanAmPm(Scanner& scanner, const TFormatSettings& settings, int& marker)
{
    const size_t before = scanner.Position();
    scanner.SkipBlanks();
    // The words from the settings are tried first, then the English ones, which are accepted under
    // any settings.
    if (scanner.Word(settings.TimeAMString) || scanner.Word("AM"))
        marker = 1;
    else if (scanner.Word(settings.TimePMString) || scanner.Word("PM"))
        marker = 2;
    else
        scanner.SetPosition(before);
    return marker != 0;
}

bool ScanTime(Scanner& scanner, const TFormatSettings& settings, TDateTime& value)
{
    int marker = 0;
    scanner.SkipBlanks();
    // The marker may stand before the time as well as after it: "PM 3:15" or "3:15 PM".
    ScanAmPm(scanner, settings, marker);
    scanner.SkipBlanks();
    int hour = 0, min = 0, sec = 0, msec = 0;
    size_t digits;
    if (!scanner.Number(hour, digits, 2))
        return false;
    bool separated = false;
    if (scanner.Char(settings.TimeSeparator)) {
        separated = true;
        if (!scanner.Number(min, digits, 2))
            return false;
        if (scanner.Char(settings.TimeSeparator)) {
            if (!scanner.Number(sec, digits, 2))
                return false;
            if (scanner.Char(settings.DecimalSeparator) && !scanner.Number(msec, digits, 3))
                return false;
        }
    }
    // Looked for only if none came first. In "AM 3:15 PM" the second marker stays unread, and the
    // callers' Finished test then rejects the text.
    if (marker == 0)
        ScanAmPm(scanner, settings, marker);
    if (!separated && marker == 0)
        return false; // a lone number is not a time
    if (marker != 0) {
        if (hour < 1 || hour > 12)
            return false;
        // The remainder turns 12 into 0 before the afternoon offset is added: 12 AM gives 0, 12 PM
        // gives 12 and 3 PM gives 15.
        hour = hour % 12 + (marker == 2 ? 12 : 0);
    }
    return TryEncodeTime(hour, min, sec, msec, value);
}

bool Finished(Scanner& scanner)
{
    scanner.SkipBlanks();
    return scanner.AtEnd();
}

[[noreturn]] void ThrowInvalid(std::string_view text, const char* what)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid " + what);
}

} // namespace

// Places the year in the hundred years that start at base when the window is positive. With 2024
// as the current year and a window of 50, base is 1974: 80 becomes 1980, while 30 becomes 1930,
// lies before base and moves to 2030. With a window of 0 the year stays in the century of base.
int ExpandTwoDigitYear(int Year, const TFormatSettings& Settings)
{
    const int base = CurrentYear() - Settings.TwoDigitYearCenturyWindow;
    Year += base / 100 * 100;
    if (Settings.TwoDigitYearCenturyWindow > 0 && Year < base)
        Year += 100;
    return Year;
}

TDateOrder ShortDateOrder(std::string_view ShortDateFormat) noexcept
{
    // Read once per date: found in place, without a lower-cased copy.
    const size_t y = ShortDateFormat.find_first_of("yY");
    const size_t m = ShortDateFormat.find_first_of("mM");
    const size_t d = ShortDateFormat.find_first_of("dD");
    // The year counts as first if it precedes whichever of month and day are present; a missing
    // letter does not stand in its way.
    if (y != std::string_view::npos && (m == std::string_view::npos || y < m) && (d == std::string_view::npos || y < d))
        return TDateOrder::YMD;
    if (d != std::string_view::npos && m != std::string_view::npos && d < m)
        return TDateOrder::DMY;
    // Also the answer for an empty format or one that lacks the day or the month.
    return TDateOrder::MDY;
}

bool TryStrToDate(std::string_view S, TDateTime& Value, const TFormatSettings& Settings)
{
    Scanner scanner(S);
    TDateTime date;
    if (!ScanDate(scanner, Settings, date) || !Finished(scanner))
        return false;
    // Assigned only after the whole text was accepted, so a failed call leaves the caller's Value
    // as it was.
    Value = date;
    return true;
}

bool TryStrToTime(std::string_view S, TDateTime& Value, const TFormatSettings& Settings)
{
    Scanner scanner(S);
    TDateTime time;
    if (!ScanTime(scanner, Settings, time) || !Finished(scanner))
        return false;
    Value = time;
    return true;
}

bool TryStrToDateTime(std::string_view S, TDateTime& Value, const TFormatSettings& Settings)
{
    Scanner scanner(S);
    TDateTime date;
    // The time is read again from the start of S, because the failed date attempt may have moved
    // this scanner's cursor.
    if (!ScanDate(scanner, Settings, date))
        return TryStrToTime(S, Value, Settings);
    TDateTime time = 0;
    // Finished also skips the blanks between date and time. A date with nothing after it keeps
    // time 0, which is midnight.
    if (!Finished(scanner) && !(ScanTime(scanner, Settings, time) && Finished(scanner)))
        return false;
    // The fraction of a TDateTime counts away from zero, so for days before the base date the time
    // is subtracted: day -2 at 6:00 is -2.25, not -1.75.
    Value = date < 0 ? date - time : date + time;
    return true;
}

bool TryStrToDate(std::string_view S, TDateTime& Value) { return TryStrToDate(S, Value, FormatSettings()); }
bool TryStrToTime(std::string_view S, TDateTime& Value) { return TryStrToTime(S, Value, FormatSettings()); }
bool TryStrToDateTime(std::string_view S, TDateTime& Value) { return TryStrToDateTime(S, Value, FormatSettings()); }

// The throwing forms wrap the Try functions and turn false into an EConvertError that quotes the
// text.
TDateTime StrToDate(std::string_view S, const TFormatSettings& Settings)
{
    TDateTime value;
    if (!TryStrToDate(S, value, Settings))
        ThrowInvalid(S, "date");
    return value;
}

TDateTime StrToTime(std::string_view S, const TFormatSettings& Settings)
{
    TDateTime value;
    if (!TryStrToTime(S, value, Settings))
        ThrowInvalid(S, "time");
    return value;
}

TDateTime StrToDateTime(std::string_view S, const TFormatSettings& Settings)
{
    TDateTime value;
    if (!TryStrToDateTime(S, value, Settings))
        ThrowInvalid(S, "date and time");
    return value;
}

TDateTime StrToDate(std::string_view S) { return StrToDate(S, FormatSettings()); }
TDateTime StrToTime(std::string_view S) { return StrToTime(S, FormatSettings()); }
TDateTime StrToDateTime(std::string_view S) { return StrToDateTime(S, FormatSettings()); }
