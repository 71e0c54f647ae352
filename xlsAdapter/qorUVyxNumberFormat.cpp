// Number format rendering: the section for the value is chosen, then walked
// once, each run of characters handed to the float or date-time formatter.
#include "xlsAdapter/qorUVyxNumberFormat.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorUVyxNumberFraction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr const char* NoSection = "###################";
constexpr int MaxSections = 4;

struct TResultCondition {
    bool SupressNeg = false;
    bool SupressNegComp = false;
    bool Complement = false;
    bool Assigned = false;
};

struct TSections {
    std::array<std::string, MaxSections> Text;
    std::array<TResultCondition, MaxSections> Conditions;
    int Count = 0;
};

struct TRenderState {
    bool Dates1904 = false;
    bool HasDate = false;
    bool HasTime = false;
    int* Color = nullptr;
    // A date or time part met a value shown as no day (a negative date, a day before year 1 or
    // past 32767-12-31).
    bool DateUnshown = false;
    // The section is walked again for such a value: every date or time part, a count of
    // elapsed hours too, shows as "##" and no sign stands before it, never as a number half shown.
    bool ShowNoDate = false;
    // The section counts elapsed time ([h]), which a day past 9999-12-31 is not shown in.
    bool Elapsed = false;
};

char Upper(char c)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// A character beyond ASCII (a currency sign written as it is: "#,##0.00 €") is no code.
bool IsLiteralChar(char c)
{
    return std::strchr(" !$&'()<=>^{}~", c) != nullptr || static_cast<unsigned char>(c) >= 0x80;
}

// The bytes of the character at Pos, all of a UTF-8 sequence: an escaped, padding or fill
// character ("\€", "_€", "*€") is the whole character.
std::size_t CharacterLength(std::string_view s, std::size_t pos)
{
    std::size_t end = pos + 1;
    if (static_cast<unsigned char>(s[pos]) >= 0xC0)
        while (end < s.size() && end - pos < 4 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
            ++end;
    return end - pos;
}

bool IsDateChar(char c)
{
    return c != 0 && std::strchr("./:ACDHMNPQSTWY\\", Upper(c)) != nullptr;
}

bool IsNumberChar(char c)
{
    return c != 0 && std::strchr("\"#%*+,-.0?E\\e", c) != nullptr;
}

// The number of "0" after the "." that follows a seconds part at Pos (the "00" of "ss.00"),
// at most three: a second shows no finer than to the thousandth. The built-in format of
// minutes and tenths of a second is written "mm:ss,0", so a "," there is the same mark.
int SecondFractionDigitsAt(std::string_view s, std::size_t pos)
{
    if (pos >= s.size() || (s[pos] != '.' && s[pos] != ','))
        return 0;
    int digits = 0;
    while (digits < 3 && pos + 1 + static_cast<std::size_t>(digits) < s.size() &&
           s[pos + 1 + static_cast<std::size_t>(digits)] == '0')
        ++digits;
    return digits;
}

// The time a section shows, rounded once to the finest part it shows before any part is
// written: 12:30:00.6 shows as 12:30:01 under "hh:mm:ss" and its carry reaches the minutes,
// hours and the day.
struct TShownTime {
    double Value = 0;          // the value, rounded when Rounded is set
    bool Rounded = false;
    long long Seconds = 0;     // whole seconds, towards zero, with the value's sign
    long long Fraction = 0;    // the rest, in units of the last digit shown
    int FractionDigits = 0;
};

// Whether Section shows a time part (hours, minutes counted with them, seconds or an
// elapsed count) and to how many digits of a second.
bool SectionShowsTime(std::string_view section, int& fractionDigits)
{
    bool time = false;
    fractionDigits = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"') {
            i = std::min(section.find('"', i + 1), section.size());
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = std::min(section.find(']', i), section.size());
            const std::string_view inside = section.substr(i + 1, close - i - 1);
            const char letter = inside.empty() ? 0 : Upper(inside[0]);
            if ((letter == 'H' || letter == 'M' || letter == 'S') &&
                std::all_of(inside.begin(), inside.end(), [letter](char l) { return Upper(l) == letter; })) {
                time = true;
                if (letter == 'S')
                    fractionDigits = std::max(fractionDigits, SecondFractionDigitsAt(section, close + 1));
            }
            i = close;
        } else if (Upper(c) == 'H' || Upper(c) == 'S') {
            time = true;
            if (Upper(c) == 'S' && (i + 1 >= section.size() || Upper(section[i + 1]) != 'S'))
                fractionDigits = std::max(fractionDigits, SecondFractionDigitsAt(section, i + 1));
        }
    }
    return time;
}

TShownTime RoundToShownTime(std::string_view section, double value)
{
    TShownTime shown;
    shown.Value = value;
    int digits = 0;
    if (!SectionShowsTime(section, digits))
        return shown;
    long long perSecond = 1;
    for (int d = 0; d < digits; ++d)
        perSecond *= 10;
    const double units = std::round(value * 86400.0 * static_cast<double>(perSecond));
    // Past 2^53 units a double holds no exact count; such a value is no day of the calendar.
    if (!(std::fabs(units) < 9007199254740992.0))
        return shown;
    const auto count = static_cast<long long>(units);
    shown.Rounded = true;
    shown.Seconds = count / perSecond;
    shown.Fraction = std::llabs(count % perSecond);
    shown.FractionDigits = digits;
    shown.Value = static_cast<double>(shown.Seconds) / 86400.0;
    return shown;
}

// Writes the fraction of a second for the ".0", ".00" or ".000" at Pos and moves past it.
bool AppendSecondFraction(std::string_view s, std::size_t& pos, const TShownTime& shown, char decimalSeparator,
                          std::string& out)
{
    const int digits = SecondFractionDigitsAt(s, pos);
    if (digits == 0)
        return false;
    std::string fraction = std::to_string(shown.Fraction);
    const auto rounded = static_cast<std::size_t>(shown.FractionDigits);
    if (fraction.size() < rounded)
        fraction.insert(0, rounded - fraction.size(), '0');
    fraction.resize(static_cast<std::size_t>(digits), '0');
    out += decimalSeparator;
    out += fraction;
    pos += 1 + static_cast<std::size_t>(digits);
    return true;
}

// Whether the group of one or two M's at Pos stands before seconds ("mm:ss", "m ss"), where it
// counts minutes; in a date it is the month.
bool MinutesBeforeSeconds(std::string_view s, std::size_t pos)
{
    std::size_t next = pos;
    while (next < s.size() && Upper(s[next]) == 'M')
        ++next;
    if (next - pos > 2)
        return false;
    while (next < s.size() && (s[next] == ':' || s[next] == '.' || IsLiteralChar(s[next])))
        ++next;
    return next < s.size() && Upper(s[next]) == 'S';
}

// A condition at the "[" at Pos; sets Cond and returns true when there is one.
bool ReadCondition(std::string_view format, std::size_t pos, double x, TResultCondition& cond, bool& holds)
{
    static const char* const operators[] = {"<=", "<>", ">=", "<", "=", ">"};
    const std::string_view rest = format.substr(pos + 1);
    for (const char* op : operators) {
        const std::string_view o(op);
        if (!rest.starts_with(o))
            continue;
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return false;
        double t = 0;
        if (!TryTextToFloat(rest.substr(o.size(), close - o.size()), t))
            return false;
        if (o == "<")
            holds = x < t, cond.SupressNeg = t <= 0, cond.SupressNegComp = true;
        else if (o == "<=")
            holds = x <= t, cond.SupressNeg = t <= 0, cond.SupressNegComp = true;
        else if (o == "<>")
            holds = x != t, cond.SupressNeg = false, cond.SupressNegComp = true;
        else if (o == "=")
            holds = x == t, cond.SupressNeg = true, cond.SupressNegComp = false;
        else if (o == ">")
            holds = x > t, cond.SupressNeg = false, cond.SupressNegComp = t <= 0;
        else
            holds = x >= t, cond.SupressNeg = false, cond.SupressNegComp = t <= 0;
        cond.Complement = !holds;
        cond.Assigned = true;
        return true;
    }
    return false;
}

// Splits the format into up to four sections and picks the number of the one
// for x, which may lie past the sections there are.
int ChooseSection(std::string_view format, double x, TSections& sections, bool& suppressMinus)
{
    sections = {};
    std::string current;
    int chosenByCondition = -1;
    bool quoted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '"')
            quoted = !quoted;
        if (quoted || c == '"') {
            current += c;
            continue;
        }
        if (c == '\\' && i + 1 < format.size()) {
            current += format.substr(i, 2);
            ++i;
            continue;
        }
        if (c == '[') {
            if (format.size() - i > 2) {
                TResultCondition& cond = sections.Conditions[static_cast<std::size_t>(sections.Count)];
                bool holds = false;
                if (ReadCondition(format, i, x, cond, holds) && holds && chosenByCondition < 0)
                    chosenByCondition = sections.Count;
            }
            const std::size_t close = format.find(']', i);
            const std::size_t end = close == std::string_view::npos ? format.size() - 1 : close;
            current += format.substr(i, end - i + 1);
            i = end;
            continue;
        }
        if (c == ';') {
            sections.Text[static_cast<std::size_t>(sections.Count)] = current;
            current.clear();
            if (++sections.Count == MaxSections)
                break;
            continue;
        }
        current += c;
    }
    if (sections.Count < MaxSections)
        sections.Text[static_cast<std::size_t>(sections.Count++)] = current;

    const int n = sections.Count;
    const auto& c = sections.Conditions;
    if (chosenByCondition >= 0) {
        suppressMinus = c[static_cast<std::size_t>(chosenByCondition)].SupressNeg;
        return chosenByCondition;
    }
    suppressMinus = false;
    int chosen = 1;
    if (!c[0].Assigned && (x > 0 || n < 2 || (x == 0 && n <= 2)))
        chosen = 0;
    else if (c[1].Assigned || (x >= 0 && n > 2))
        chosen = c[2].Assigned ? 3 : 2;
    else
        suppressMinus = n == 2 && c[0].Assigned ? c[0].SupressNegComp : true;
    return chosen;
}

// The text of the section that shows x, or none when the format has no such section.
const std::string* GetSectionForValue(std::string_view format, double x, TSections& sections, bool& suppressMinus)
{
    const int chosen = ChooseSection(format, x, sections, suppressMinus);
    return chosen < sections.Count ? &sections.Text[static_cast<std::size_t>(chosen)] : nullptr;
}

std::string PlainText(const Variant& value, bool suppressMinus)
{
    if (suppressMinus && value.IsNumeric() && value.AsDouble() < 0)
        return VariantToText(Variant(-value.AsDouble()));
    return VariantToText(value);
}

bool ReadColorTag(std::string_view section, std::size_t& pos, int* color)
{
    static const std::pair<const char*, int> colors[] = {
        {"Black", 0x000000}, {"Cyan", 0xFFFF00},    {"Blue", 0xFF0000},  {"Green", 0x008000},
        {"Magenta", 0xFF00FF}, {"Red", 0x0000FF}, {"White", 0xFFFFFF}, {"Yellow", 0x00FFFF},
    };
    if (!section.starts_with('['))
        return false;
    const std::size_t close = section.find(']');
    if (close == std::string_view::npos)
        return false;
    // Names in any case: other programs write "[RED]".
    const std::string_view name = section.substr(1, close - 1);
    for (const auto& [colorName, value] : colors)
        if (name.size() == std::strlen(colorName) &&
            std::equal(name.begin(), name.end(), colorName, [](char a, char b) { return Upper(a) == Upper(b); })) {
            if (color)
                *color = value;
            pos = close + 1;
            return true;
        }
    return false;
}

// "[$text]" or "[$text-locale]": the text before the "-" or "]" is shown and
// the bracket skipped.
bool ReadCurrencyTag(std::string_view s, std::size_t& pos, std::string& out)
{
    if (s.substr(pos, 2) != "[$")
        return false;
    const std::size_t textEnd = std::min(s.find_first_of("-]", pos + 2), s.size());
    out += s.substr(pos + 2, textEnd - pos - 2);
    const std::size_t close = s.find(']', textEnd);
    pos = close == std::string_view::npos ? s.size() : close + 1;
    return true;
}

// "[$text-locale]": shown as a currency tag; a locale number the settings
// know switches them for the rest of the section. Settings points at
// long-lived settings, so no section copies them.
bool ReadLocaleTag(std::string_view s, std::size_t& pos, std::string& out, const TFormatSettings*& settings)
{
    if (s.substr(pos, 2) != "[$" || s.size() - pos < 4)
        return false;
    const std::size_t dash = s.find_first_of("-]", pos + 2);
    if (dash == std::string_view::npos || s[dash] != '-')
        return false;
    const std::size_t close = s.find(']', dash);
    if (close != std::string_view::npos) {
        const std::string_view tail = s.substr(dash + 1, close - dash - 1);
        const std::string_view hex = tail.substr(tail.size() > 4 ? tail.size() - 4 : 0);
        unsigned locale = 0;
        const bool allHex = std::all_of(hex.begin(), hex.end(), [&locale](char c) {
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
            locale = locale * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : Upper(c) - 'A' + 10);
            return true;
        });
        // US English is the one locale known by number; others keep the settings.
        if (allHex && locale == 0x409)
            settings = &InvariantFormatSettings();
    }
    return ReadCurrencyTag(s, pos, out);
}

bool FormatElapsedTime(std::string_view s, std::size_t& pos, const TShownTime& shown, std::string& out, bool& hourFlag,
                       char decimalSeparator, TRenderState& state)
{
    if (s[pos] != '[' || pos + 1 >= s.size())
        return false;
    const char letter = Upper(s[pos + 1]);
    if (letter != 'H' && letter != 'M' && letter != 'S')
        return false;
    std::size_t i = pos + 1;
    while (i < s.size() && Upper(s[i]) == letter)
        ++i;
    if (i >= s.size() || s[i] != ']')
        return false;
    const int secondsPerUnit = letter == 'H' ? 3600 : letter == 'M' ? 60 : 1;
    // A count from the rounded whole seconds: a product of the value and 24 may fall just
    // short of the hour it stands for.
    const double count = shown.Rounded ? static_cast<double>(shown.Seconds / secondsPerUnit)
                                       : std::trunc(shown.Value * 86400.0 / secondsPerUnit);
    out += state.ShowNoDate ? std::string("##") : FormatFloat(std::string(i - pos - 1, '0'), count, FormatSettings());
    state.HasTime = true;
    state.Elapsed = true;
    hourFlag = letter == 'H';
    pos = i + 1;
    if (letter == 'S') {
        std::string fraction;
        AppendSecondFraction(s, pos, shown, decimalSeparator, fraction);
        if (!state.ShowNoDate)
            out += fraction;
    }
    return true;
}

// The blanks "_x" leaves, as many as x is wide where a blank is half a digit: one for
// narrow marks and letters, three for the widest letters, two for the others.
std::size_t PaddingBlanks(char c)
{
    if (c != 0 && std::strchr("!\"'()*,-./:;I[\\]`fijlrt{|}", c) != nullptr)
        return 1;
    if (c != 0 && std::strchr("%@GMNOQWm", c) != nullptr)
        return 3;
    return 2;
}

// "_x" leaves a blank as wide as x; "*x" fills the rest of a cell with x, which no text has.
bool ReadLiteral(std::string_view s, std::size_t& pos, std::string& out)
{
    const char c = s[pos];
    if (IsLiteralChar(c)) {
        out += c;
        ++pos;
    } else if ((c == '\\' || c == '*' || c == '_') && pos + 1 < s.size()) {
        const std::size_t length = CharacterLength(s, pos + 1);
        if (c == '\\')
            out += s.substr(pos + 1, length);
        else if (c == '_')
            out.append(PaddingBlanks(s[pos + 1]), ' ');
        pos += 1 + length;
    } else if (c == '"') {
        const std::size_t close = s.find('"', pos + 1);
        const std::size_t end = close == std::string_view::npos ? s.size() : close;
        out += s.substr(pos + 1, end - pos - 1);
        pos = end == s.size() ? end : end + 1;
    } else {
        return false;
    }
    return true;
}

// A workbook's day number before day 0 counts whole days down from it and the time of day up from
// the day's start, as spreadsheets read it (-0.25 is 1899-12-29 18:00); the calendar's value of a
// day before day 0 keeps its time after the sign instead (1899-12-29 18:00 is -1.75).
double CalendarDay(double Serial)
{
    const double day = std::floor(Serial);
    return day < 0 ? day - (Serial - day) : Serial;
}

// Whether a workbook's day number (from 1904 when Dates1904) falls on or after the calendar's
// first day (0001-01-01).
bool FromFirstDay(double Serial)
{
    return std::floor(Serial) >= MinDateTime;
}

// Pattern with each four-digit year ("yyyy", "yyy") outside its quoted texts written as Year;
// a two-digit year is the same 400 years on.
std::string WithYear(std::string_view Pattern, int Year)
{
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < Pattern.size();) {
        if (Pattern[i] == '"') quoted = !quoted;
        std::size_t run = 0;
        while (!quoted && i + run < Pattern.size() && Upper(Pattern[i + run]) == 'Y')
            ++run;
        if (run >= 3) {
            out += '"' + std::to_string(Year) + '"';
            i += run;
        } else if (run > 0) {
            out.append(Pattern.substr(i, run));
            i += run;
        } else {
            out += Pattern[i++];
        }
    }
    return out;
}

bool FormatDateRun(std::string_view s, std::size_t& pos, const TShownTime& shown, std::string& out, bool& hourFlag,
                   const TFormatSettings& settings, TRenderState& state)
{
    const double value = shown.Value;
    std::string pattern;
    bool showsDate = false;
    std::size_t i = pos;
    while (i < s.size()) {
        const char c = s[i];
        const char u = Upper(c);
        if (i > pos && Upper(s[i - 1]) == 'S') {
            std::string fraction;
            if (AppendSecondFraction(s, i, shown, settings.DecimalSeparator, fraction)) {
                pattern += '"' + fraction + '"';
                continue;
            }
        }
        if (!IsDateChar(c)) {
            // Plain text between two date parts ("h:mm AM/PM") stays in the run as a
            // quoted literal, so the hour sees the marker after it and counts 12 hours.
            std::size_t next = i;
            while (next < s.size() && IsLiteralChar(s[next]) && s[next] != '\'')
                ++next;
            if (next == i || next == s.size() || !IsDateChar(s[next]) || pattern.empty())
                break;
            pattern += '"';
            pattern += s.substr(i, next - i);
            pattern += '"';
            i = next;
            continue;
        }
        if (c == '\\' && i + 1 < s.size()) {
            const std::size_t length = CharacterLength(s, i + 1);
            pattern += '"';
            pattern += s.substr(i + 1, length);
            pattern += '"';
            i += 1 + length;
            continue;
        }
        if (u == 'A' && i + 5 <= s.size() && Upper(s[i + 1]) == 'M' && s[i + 2] == '/' && Upper(s[i + 3]) == 'P' &&
            Upper(s[i + 4]) == 'M') {
            pattern += "AMPM";
            state.HasTime = true;
            i += 5;
            continue;
        }
        if (u == 'M' && (hourFlag || MinutesBeforeSeconds(s, i))) {
            while (i < s.size() && Upper(s[i]) == 'M') {
                pattern += 'n';
                ++i;
            }
            hourFlag = false;
            state.HasTime = true;
            continue;
        }
        if (u == 'H') {
            hourFlag = true;
            state.HasTime = true;
        } else if (u == 'N' || u == 'S') {
            state.HasTime = true;
        } else if (u == 'C' || u == 'D' || u == 'Y' || u == 'M') {
            state.HasDate = true;
            showsDate = true;
        }
        pattern += c;
        ++i;
    }
    if (i == pos)
        return false;
    // A day before day 0 is a date as other spreadsheets show it (1899-12-25 for -5), as is one
    // past 9999-12-31 up to the last they show (10000-01-01 for 2958466); a day before year 1 or
    // past that is none. A time of day alone keeps the formatter's range.
    const double day = value + (state.Dates1904 ? 1462 : 0);
    double shownDay = 0;
    int yearsLater = 0;
    if (state.ShowNoDate || !FromFirstDay(day) ||
        !TryFoldIntoCalendar(showsDate ? CalendarDay(day) : day, shownDay, yearsLater) ||
        (state.Elapsed && yearsLater > 0)) {
        state.DateUnshown = true;
        out += "##";
        pos = i;
        return true;
    }
    if (yearsLater > 0) {
        int year = 0, month = 0, dayOfMonth = 0;
        DecodeDate(shownDay, year, month, dayOfMonth);
        pattern = WithYear(pattern, year + yearsLater);
    }
    // The settings are copied only when they lack the AM and PM texts: a date run
    // is written for every date cell of a sheet.
    if (settings.TimeAMString.empty() || settings.TimePMString.empty()) {
        TFormatSettings working = settings;
        EnsureAmPmStrings(working);
        out += FormatDateTime1904(pattern, false, working, shownDay);
    } else {
        out += FormatDateTime1904(pattern, false, settings, shownDay);
    }
    pos = i;
    return true;
}

// A "?" shows a digit, or a blank where a "0" would show a zero that is no digit of the value:
// before the first digit of the whole part, after the last of the decimals. Text is the number
// written with every "?" of Placeholders (its digit placeholders and point, in order) as a "0".
void BlankUnfilledPlaceholders(std::string& text, std::string_view placeholders)
{
    const TFormatSettings& settings = FormatSettings();
    const std::size_t point = std::min(placeholders.find('.'), placeholders.size());
    std::string whole(placeholders.substr(0, point));
    // A "#" before the first "0" or "?" shows no digit the value lacks.
    whole.erase(0, std::min(whole.find_first_of("0?"), whole.size()));
    std::erase(whole, '#');
    const std::string_view decimals = placeholders.substr(std::min(point + 1, placeholders.size()));
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t start = 0;
    while (start < text.size() && !isDigit(text[start]) && text[start] != settings.DecimalSeparator)
        ++start;
    std::vector<std::size_t> digits; // the whole part's digits in Text
    std::size_t end = start;
    for (; end < text.size() && (isDigit(text[end]) || text[end] == settings.ThousandSeparator); ++end)
        if (isDigit(text[end]))
            digits.push_back(end);
    if (digits.size() <= whole.size())
        for (std::size_t k = 0; k < digits.size() && text[digits[k]] == '0'; ++k) {
            if (whole[whole.size() - digits.size() + k] != '?')
                break;
            text[digits[k]] = ' ';
        }
    if (end >= text.size() || text[end] != settings.DecimalSeparator || decimals.find('#') != std::string_view::npos)
        return;
    std::size_t last = end + 1;
    while (last < text.size() && last - end - 1 < decimals.size() && isDigit(text[last]))
        ++last;
    for (std::size_t k = last; k > end + 1 && text[k - 1] == '0' && decimals[k - end - 2] == '?'; --k)
        text[k - 1] = ' ';
}

bool FormatNumberRun(std::string_view s, std::size_t& pos, double value, bool suppressMinus, std::string& out)
{
    std::string pattern;
    std::string placeholders;
    std::string literal; // the run as written, the placeholders included
    double working = value;
    std::size_t i = pos;
    while (i < s.size() && IsNumberChar(s[i])) {
        const char c = s[i];
        if (c == '"' && i > pos) {
            const std::size_t close = s.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? s.size() : close;
            pattern += '"';
            for (char q : s.substr(i + 1, end - i - 1))
                if (q != '\\') {
                    pattern += q;
                    literal += q;
                }
            pattern += '"';
            i = end == s.size() ? end : end + 1;
            continue;
        }
        if (c == '"')
            break;
        if ((c == '\\' || c == '*') && i + 1 < s.size()) {
            const std::size_t length = CharacterLength(s, i + 1);
            if (c == '\\') {
                pattern += '"';
                pattern += s.substr(i + 1, length);
                pattern += '"';
                literal += s.substr(i + 1, length);
            }
            i += 1 + length;
            continue;
        }
        if (c == '%')
            working *= 100;
        if (std::strchr("0#?.", c) != nullptr)
            placeholders += c;
        pattern += c == '?' ? '0' : c;
        literal += c;
        ++i;
    }
    if (i == pos)
        return false;
    // A run with no digit to show (the ", " of "mmmm d, yyyy") is punctuation between
    // other runs: the float formatter would read its "," as grouping and drop it.
    if (literal.find_first_of("0#?%Ee") == std::string::npos) {
        out += literal;
        pos = i;
        return true;
    }
    if (suppressMinus && working < 0)
        working = -working;
    std::string text = FormatFloat(pattern, working, FormatSettings());
    if (placeholders.find('?') != std::string::npos && literal.find_first_of("Ee") == std::string::npos)
        BlankUnfilledPlaceholders(text, placeholders);
    out += text;
    pos = i;
    return true;
}

// A condition bracket was used to choose the section; it shows nothing.
bool SkipConditionBracket(std::string_view s, std::size_t& pos)
{
    if (s[pos] != '[' || pos + 1 >= s.size() || std::strchr("<>=", s[pos + 1]) == nullptr)
        return false;
    const std::size_t close = s.find(']', pos);
    if (close == std::string_view::npos)
        return false;
    pos = close + 1;
    return true;
}

std::string RenderNumberSection(const Variant& value, bool suppressMinus, std::string_view section,
                                TRenderState& state)
{
    const TFormatSettings* settings = &LocaleFormatSettings();
    const double x = value.AsDouble();
    const TShownTime shown = RoundToShownTime(section, x);
    std::size_t pos = 0;
    ReadColorTag(section, pos, state.Color);
    std::string out;
    bool hourFlag = false;
    // A fraction is written whole, where the walk reaches its first placeholder.
    const std::optional<TFractionLayout> fraction =
        std::isfinite(x) ? FindFractionLayout(section) : std::nullopt;
    const TShownFraction shownFraction = fraction ? ShowFraction(*fraction, std::fabs(x)) : TShownFraction();
    // A section that keeps the sign shows it before everything it writes, a currency symbol
    // or a text included: "€"0.00 shows -20 as -€20.00.
    const bool signFirst = !suppressMinus && x < 0 && !(fraction && shownFraction.IsZero());
    bool number = false;
    while (pos < section.size()) {
        if (fraction && pos == fraction->Start) {
            out += FractionText(*fraction, shownFraction);
            pos = fraction->End;
            number = true;
            continue;
        }
        // What stands before a fraction ("-" in "-# ?/?") is walked up to it, never into it.
        const std::string_view walked =
            fraction && pos < fraction->Start ? std::string_view(section).substr(0, fraction->Start) : section;
        if (ReadLocaleTag(walked, pos, out, settings) ||
            FormatElapsedTime(walked, pos, shown, out, hourFlag, settings->DecimalSeparator, state) ||
            ReadCurrencyTag(walked, pos, out) || SkipConditionBracket(walked, pos) ||
            ReadLiteral(walked, pos, out) || FormatDateRun(walked, pos, shown, out, hourFlag, *settings, state))
            continue;
        if (FormatNumberRun(walked, pos, x, suppressMinus || signFirst, out)) {
            number = true;
            continue;
        }
        return PlainText(value, suppressMinus);
    }
    if (state.DateUnshown && !state.ShowNoDate) {
        state.ShowNoDate = true;
        return RenderNumberSection(value, true, section, state);
    }
    // A date before day 0 is a date, not a negative number.
    if (signFirst && number && !state.HasDate) out.insert(out.begin(), '-');
    return out;
}

// "@" shows the text value itself.
bool ReadTextPlaceholder(std::string_view s, std::size_t& pos, std::string_view text, std::string& out)
{
    if (s[pos] != '@')
        return false;
    out += text;
    ++pos;
    return true;
}

std::string RenderTextSection(const Variant& value, std::string_view format, TRenderState& state)
{
    TSections sections;
    bool suppressMinus = false;
    ChooseSection(format, 0, sections, suppressMinus);
    const bool useFourth = sections.Count == MaxSections;
    const std::string_view section = sections.Text[useFourth ? 3 : 0];
    const std::string text = VariantToText(value);
    if (!useFourth && section.find('@') == std::string_view::npos) {
        std::size_t pos = 0;
        int color = 0;
        if (ReadColorTag(section, pos, &color)) {
            std::string rest(section.substr(pos));
            for (char& c : rest)
                c = Upper(c);
            if ((rest.empty() || rest == "GENERAL") && state.Color)
                *state.Color = color;
        }
        return text;
    }
    std::size_t pos = 0;
    ReadColorTag(section, pos, state.Color);
    std::string out;
    while (pos < section.size()) {
        if (ReadCurrencyTag(section, pos, out) || ReadLiteral(section, pos, out) ||
            ReadTextPlaceholder(section, pos, text, out))
            continue;
        return text;
    }
    return out;
}

// A format with no text placeholder, no bracket and fewer than four sections (the general
// format, or sections for numbers only) shows a text as it is: the walk of its first
// section would meet no "@" and no colour tag. Most text cells have such a format, and
// are spared splitting it into sections.
bool ShowsTextAsItIs(std::string_view Format)
{
    return Format.find_first_of("@[") == std::string_view::npos &&
           std::count(Format.begin(), Format.end(), ';') < MaxSections - 1;
}

// The general format, in any case: a number shows as its plain text.
bool IsGeneralFormat(std::string_view Format)
{
    constexpr std::string_view general = "GENERAL";
    return Format.size() == general.size() &&
           std::equal(Format.begin(), Format.end(), general.begin(), [](char a, char b) { return Upper(a) == b; });
}

// A date written as three numbers (yyyy-mm-dd, d/m/yy, dd\.mm\.yyyy), the commonest look
// of a date cell, for a day of the calendar: written at once, as the runs the section
// is walked in write it (a "-" between the numbers is a run of its own, a "/" the
// locale's date separator, an escaped point a point). False for any other format or
// value, which the walk writes.
bool WriteNumericDate(std::string_view Format, double Value, TRenderState& State, std::string& Out)
{
    constexpr double LastDay = 2958465; // 9999-12-31, whose time may round into a day past the calendar
    const double day = Value + (State.Dates1904 ? 1462 : 0);
    if (!FromFirstDay(day) || day >= LastDay || Format.size() > 16)
        return false;
    char parts[3];
    int widths[3];
    std::string_view separators[2];
    std::size_t pos = 0;
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            const std::string_view rest = Format.substr(pos);
            separators[part - 1] = rest.starts_with("\\.") ? std::string_view(".")
                                   : rest.starts_with('-') ? std::string_view("-")
                                   : rest.starts_with('/') ? std::string_view(&LocaleFormatSettings().DateSeparator, 1)
                                                           : std::string_view();
            if (separators[part - 1].empty())
                return false;
            pos += rest.starts_with('\\') ? 2 : 1;
        }
        const char letter = pos < Format.size() ? Format[pos] : 0;
        if (letter != 'y' && letter != 'm' && letter != 'd')
            return false;
        std::size_t run = 0;
        while (pos + run < Format.size() && Format[pos + run] == letter)
            ++run;
        if (run > (letter == 'y' ? 4u : 2u) || (letter == 'y' && run != 2 && run != 4))
            return false;
        parts[part] = letter;
        widths[part] = static_cast<int>(run);
        pos += run;
    }
    if (pos != Format.size() || parts[0] == parts[1] || parts[1] == parts[2] || parts[0] == parts[2])
        return false;
    int year = 0, month = 0, dayOfMonth = 0;
    DecodeDate(CalendarDay(day), year, month, dayOfMonth);
    for (int part = 0; part < 3; ++part) {
        if (part > 0)
            Out += separators[part - 1];
        const int number = parts[part] == 'y' ? (widths[part] == 2 ? year % 100 : year)
                           : parts[part] == 'm' ? month
                                                : dayOfMonth;
        char digits[8];
        const auto length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
        Out.append(static_cast<std::size_t>(std::max(0, widths[part] - length)), '0');
        Out.append(digits, static_cast<std::size_t>(length));
    }
    State.HasDate = true;
    return true;
}

std::string ApplyNumberFormatCore(const Variant& Value, std::string_view Format, const TFormatSettings* Settings,
                                  TRenderState& state)
{
    if (Value.IsEmpty() || Value.IsNull())
        return {};
    // A logical shows as a workbook names it, whatever its format.
    if (Value.VarType() == varBoolean)
        return Value.AsBoolean() ? "TRUE" : "FALSE";
    if (Format.empty())
        return VariantToText(Value);
    switch (Value.VarType()) {
    case varString:
        return ShowsTextAsItIs(Format) ? VariantToText(Value) : RenderTextSection(Value, Format, state);
    case varInteger:
    case varInt64:
    case varDouble:
    case varCurrency:
    case varDate:
        break;
    default:
        return VariantToText(Value);
    }
    const double x = Value.AsDouble();
    if (IsGeneralFormat(Format))
        return Value.VarType() == varDate && x < 0 ? NoSection : VariantToText(Value);
    // A date value before day 0 is the calendar's, whose time stands after its sign: none shown.
    if (Value.VarType() == varDate && x < 0)
        return NoSection;
    if (std::string text; WriteNumericDate(Format, x, state, text))
        return text;
    TSections sections;
    bool suppressMinus = false;
    const std::string* chosen = GetSectionForValue(Format, x, sections, suppressMinus);
    if (!chosen)
        return NoSection;
    const std::string& section = *chosen;
    std::string upper = section;
    for (char& c : upper)
        c = Upper(c);
    const TFormatSettings& system = Settings ? *Settings : LocaleFormatSettings();
    if (upper.find("[$-F800]") != std::string::npos) {
        state.HasDate = true;
        return FormatDateTime1904(system.LongDateFormat, state.Dates1904, system, x);
    }
    if (upper.find("[$-F400]") != std::string::npos) {
        state.HasTime = true;
        return FormatDateTime1904(system.LongTimeFormat, state.Dates1904, system, x);
    }
    if (Value.VarType() == varDate && x < 0)
        return NoSection;
    return RenderNumberSection(Value, suppressMinus, section, state);
}

} // namespace

bool NumberFormatNamesColor(std::string_view Format)
{
    for (std::size_t open = Format.find('['); open != std::string_view::npos; open = Format.find('[', open + 1))
        if (std::size_t pos = 0; ReadColorTag(Format.substr(open), pos, nullptr)) return true;
    return false;
}

std::optional<std::string> GeneralFormatDoubleText(double Value, std::string_view Format, bool& ExactPlainDigits)
{
    ExactPlainDigits = false;
    if (!Format.empty() && !IsGeneralFormat(Format))
        return std::nullopt;
    return GeneralDoubleText(Value, ExactPlainDigits);
}

std::string ApplyNumberFormat(const Variant& Value, std::string_view Format, bool Dates1904,
                              const TFormatSettings* Settings, int& Color)
{
    TRenderState state;
    state.Dates1904 = Dates1904;
    state.Color = &Color;
    return ApplyNumberFormatCore(Value, Format, Settings, state);
}

bool NumberFormatHasDateTime(std::string_view Format, bool& HasDate, bool& HasTime, const TFormatSettings* Settings)
{
    TRenderState state;
    int color = 0;
    state.Color = &color;
    ApplyNumberFormatCore(Variant(10), Format, Settings, state);
    HasDate = state.HasDate;
    HasTime = state.HasTime;
    return HasDate || HasTime;
}
