// Recognising dates and times in typed-in text, and formatting them in
// either date system.
#include "xlsAdapter/qorUVyxMessages.h"

#include "platform/rtl/DateTime.h"

#include <cmath>

namespace {

// Changes only a to z, so the bytes of multi-byte UTF-8 characters pass through untouched.
char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsWholeNumber(std::string_view part)
{
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
}

// A time-only value read from "12.30" or "1.2.3" is a number, not a time.
bool IsPlausibleDateText(std::string_view text, double value)
{
    // A value with a whole day in it is accepted whatever the text looks like.
    if (std::trunc(value) != 0)
        return true;
    int parts = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        // A part that is empty or holds anything but digits, as in "12:30", means the text is not
        // just a dotted number. For the last part dot is npos, which takes the rest of the text.
        if (!IsWholeNumber(text.substr(start, dot == std::string_view::npos ? dot : dot - start)))
            return true;
        ++parts;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // "12.30" has two parts and "1.2.3" three, so both are refused here.
    return parts != 2 && parts != 3;
}

bool Contains(std::string_view text, char c)
{
    return text.find(c) != std::string_view::npos;
}

} // namespace

std::string ReplaceUnquoted(std::string_view S, std::string_view OldPattern, std::string_view NewPattern)
{
    std::string result;
    bool quoted = false;
    std::size_t i = 0;
    const auto matchesAt = [&](std::size_t at) {
        // An empty pattern must never match: i would then advance by 0 and the loop would not end.
        if (OldPattern.empty() || at + OldPattern.size() > S.size())
            return false;
        for (std::size_t k = 0; k < OldPattern.size(); ++k)
            if (AsciiUpper(S[at + k]) != AsciiUpper(OldPattern[k]))
                return false;
        return true;
    };
    while (i < S.size()) {
        if (S[i] == '"') {
            // The quote mark itself is still copied below. A pattern is looked for only outside
            // quotes, and inserted text is not searched again.
            quoted = !quoted;
        } else if (!quoted && matchesAt(i)) {
            result += NewPattern;
            i += OldPattern.size();
            continue;
        }
        result += S[i++];
    }
    return result;
}

void EnsureAmPmStrings(TFormatSettings& Settings)
{
    if (Settings.TimeAMString.empty())
        Settings.TimeAMString = "AM";
    if (Settings.TimePMString.empty())
        Settings.TimePMString = "PM";
}

const TFormatSettings& LocaleFormatSettings()
{
    // Built once, on the first call; later changes to FormatSettings() do not reach this copy.
    static const TFormatSettings settings = [] {
        TFormatSettings s = FormatSettings();
        EnsureAmPmStrings(s);
        return s;
    }();
    return settings;
}

bool TryTextToDateTime(std::string_view Text, double& Value, std::string& Format, const TFormatSettings* Settings,
                       std::string_view TimeFormat, std::string_view DateFormat, bool& HasTime, bool& HasDate)
{
    const TFormatSettings& settings = Settings ? *Settings : LocaleFormatSettings();
    // Every return of false leaves Value 0, Format empty and both flags false.
    Value = 0;
    Format.clear();
    HasTime = false;
    HasDate = false;
    const bool dateMarks = Contains(Text, '.') || Contains(Text, '/') || Contains(Text, '-') ||
                           Contains(Text, settings.DateSeparator);
    const bool timeMarks = Contains(Text, ':') || Contains(Text, settings.TimeSeparator);
    // A text without a date's or a time's separators is neither, whatever it
    // parses as: most texts of a sheet are not read as dates at all.
    if (!dateMarks && !timeMarks)
        return false;
    TDateTime value = 0;
    if (!TryStrToDateTime(Text, value, LocaleFormatSettings()) || !IsPlausibleDateText(Text, value))
        return false;
    // The date needs a non-zero day as well as a mark, whereas a time mark alone is enough for
    // HasTime, so midnight still counts as a time.
    HasDate = dateMarks && std::trunc(value) != 0;
    HasTime = timeMarks;
    if (!HasDate && !HasTime)
        return false;
    const std::string dateFormat(DateFormat.empty() ? std::string_view(settings.ShortDateFormat) : DateFormat);
    // With "hh:mm AMPM" the time part becomes "hh:mm AM/PM"; a quoted "AMPM" is kept as literal
    // text.
    const std::string timeFormat =
        ReplaceUnquoted(TimeFormat.empty() ? std::string_view(settings.ShortTimeFormat) : TimeFormat, "AMPM", "AM/PM");
    Value = value;
    if (HasDate)
        Format = dateFormat;
    // With both parts present, "d/m/yyyy" and "hh:mm" join as "d/m/yyyy hh:mm".
    if (HasTime)
        Format += (HasDate ? " " : "") + timeFormat;
    return true;
}

std::string FormatDateTime1904(std::string_view Format, bool Dates1904, const TFormatSettings& Settings, double Value)
{
    try {
        // The two date systems lie 1462 days apart: value 0 in the 1904 system is passed on as
        // 1462, which is 1 January 1904.
        return FormatDateTime(Format, Value + (Dates1904 ? 1462 : 0), Settings);
    } catch (const std::exception&) {
        // A value or format that makes FormatDateTime throw a standard exception shows as "##"
        // instead of stopping the caller.
        return "##";
    }
}

std::string FormatDateTime1904Default(std::string_view Format, bool Dates1904, double Value)
{
    // Reads FormatSettings() on each call, unlike the copy kept by LocaleFormatSettings.
    return FormatDateTime1904(Format, Dates1904, FormatSettings(), Value);
}
