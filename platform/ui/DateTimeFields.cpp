// The fields of a date or time format and the editing of one field.
#include "platform/ui/DateTimeFields.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/rtl/FormatSettings.h"

namespace ui {

namespace {

struct TParts {
    int year, month, day, hour, minute, second, msec;
};

TParts Split(TDateTime Value)
{
    TParts p{};
    DecodeDateTime(Value, p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
    return p;
}

TDateTime Join(const TParts& p)
{
    const int day = std::min(p.day, DaysInAMonth(p.year, p.month));
    return EncodeDateTime(p.year, p.month, day, p.hour, p.minute, p.second, p.msec);
}

// The date of p exactly as its parts give it; false when the day is not in its month.
bool JoinExact(const TParts& p, TDateTime& Value)
{
    if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > DaysInAMonth(p.year, p.month))
        return false;
    Value = EncodeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
    return true;
}

int& Slot(TParts& p, TDateField Field)
{
    switch (Field) {
    case TDateField::Day: return p.day;
    case TDateField::Month: return p.month;
    case TDateField::Year: return p.year;
    case TDateField::Hour:
    case TDateField::Hour12:
    case TDateField::AmPm: return p.hour;
    case TDateField::DayName: return p.day;
    case TDateField::Minute: return p.minute;
    default: return p.second;
    }
}

// The least and greatest value of a field.
std::pair<int, int> Range(const TParts& p, TDateField Field)
{
    switch (Field) {
    case TDateField::Day:
    case TDateField::DayName: return {1, DaysInAMonth(p.year, p.month)};
    case TDateField::Hour12: return {1, 12};
    case TDateField::Month: return {1, 12};
    case TDateField::Year: return {1, 9999};
    case TDateField::Hour: return {0, 23};
    default: return {0, 59};
    }
}

int MostDigits(TDateField Field) { return Field == TDateField::Year ? 4 : 2; }

// The greatest number typed digits may reach in a field: a day 31 whatever
// the month, so that a day the month lacks is refused, not cut short.
// A 12-hour hour collects up to 23: an hour of the afternoon typed as the clock of 24 hours
// shows it (22 is 10 PM), never cut to its last digit.
int MostTyped(TDateField Field)
{
    if (Field == TDateField::Day) return 31;
    if (Field == TDateField::Hour12) return 23;
    return Range(Split(EncodeDate(2000, 1, 1)), Field).second;
}

TDateField FieldOf(char Letter)
{
    switch (Letter) {
    case 'd': return TDateField::Day;
    case 'M': return TDateField::Month;
    case 'y': return TDateField::Year;
    case 'H': return TDateField::Hour;
    case 'h': return TDateField::Hour12;
    case 't': return TDateField::AmPm;
    case 'm': return TDateField::Minute;
    case 's': return TDateField::Second;
    default: return TDateField::Literal;
    }
}

} // namespace

TDateTimeFields::TDateTimeFields(std::string_view Format)
{
    auto addLiteral = [this](std::string_view text) {
        if (text.empty()) return;
        if (!FParts.empty() && FParts.back().Field == TDateField::Literal) FParts.back().Literal += text;
        else FParts.push_back({TDateField::Literal, 0, std::string(text)});
    };
    for (size_t i = 0; i < Format.size();) {
        const char c = Format[i];
        if (c == '\'') {
            const size_t end = Format.find('\'', i + 1);
            const size_t stop = end == std::string_view::npos ? Format.size() : end;
            addLiteral(Format.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        const TDateField field = FieldOf(c);
        if (field == TDateField::Literal) {
            addLiteral(Format.substr(i, 1));
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + run < Format.size() && Format[i + run] == c) ++run;
        TDateField kind = field;
        int width = field == TDateField::Year ? (run <= 2 ? 2 : 4) : (run == 1 ? 1 : 2);
        if ((field == TDateField::Day || field == TDateField::Month) && run >= 3) {
            // Names: three letters short, four or more long.
            kind = field == TDateField::Day ? TDateField::DayName : TDateField::Month;
            width = run == 3 ? 3 : 4;
        }
        FEditable.push_back(static_cast<int>(FParts.size()));
        FParts.push_back({kind, width, {}});
        i += run;
    }
}

std::string TDateTimeFields::PartText(const TDateFieldPart& Part, TDateTime Value)
{
    if (Part.Field == TDateField::Literal) return Part.Literal;
    const TFormatSettings& names = FormatSettings();
    TParts p = Split(Value);
    switch (Part.Field) {
    case TDateField::AmPm: {
        const std::string& half = p.hour < 12 ? names.TimeAMString : names.TimePMString;
        return Part.Width == 1 ? half.substr(0, 1) : half;
    }
    case TDateField::DayName: {
        const int day = DayOfWeek(Value) - 1;
        return Part.Width == 3 ? names.ShortDayNames[day] : names.LongDayNames[day];
    }
    case TDateField::Month:
        if (Part.Width == 3) return names.ShortMonthNames[p.month - 1];
        if (Part.Width == 4) return names.LongMonthNames[p.month - 1];
        break;
    case TDateField::Hour12: p.hour = p.hour % 12 == 0 ? 12 : p.hour % 12; break;
    default: break;
    }
    return NumberText(Part, Slot(p, Part.Field));
}

std::string TDateTimeFields::Text(TDateTime Value) const
{
    std::string text;
    for (const TDateFieldPart& part : FParts) text += PartText(part, Value);
    return text;
}

std::string TDateTimeFields::DateText(TDateTime Value) const
{
    const auto isDate = [](const TDateFieldPart& Part) {
        return Part.Field == TDateField::Day || Part.Field == TDateField::Month || Part.Field == TDateField::Year ||
               Part.Field == TDateField::DayName;
    };
    const auto first = std::find_if(FParts.begin(), FParts.end(), isDate);
    if (first == FParts.end()) return {};
    const auto last = std::find_if(FParts.rbegin(), FParts.rend(), isDate).base();
    std::string text;
    for (auto part = first; part != last; ++part) text += PartText(*part, Value);
    return text;
}

TDateTime TDateTimeFields::Step(TDateTime Value, TDateField Field, int Delta)
{
    if (Field == TDateField::Literal) return Value;
    TParts p = Split(Value);
    p.day = std::min(p.day, DaysInAMonth(p.year, p.month));
    if (Field == TDateField::AmPm) {
        p.hour = (p.hour + 12) % 24;
        return Join(p);
    }
    // A 12-hour hour steps the time of day as the 24-hour one does, so 11 AM goes on to
    // 12 PM; wrapping inside its half would take 11:30 AM up to 12:30 AM, eleven hours back.
    if (Field == TDateField::Hour12) Field = TDateField::Hour;
    const auto [least, most] = Range(p, Field);
    const int span = most - least + 1;
    int& slot = Slot(p, Field);
    slot = least + (((slot - least + Delta) % span) + span) % span;
    return Join(p);
}

int* TTypedDate::Slot(TDateField Field) noexcept
{
    switch (Field) {
    case TDateField::Day: return &Day;
    case TDateField::Month: return &Month;
    case TDateField::Year: return &Year;
    default: return nullptr;
    }
}

bool TDateTimeFields::CollectDigit(TDateField Field, int Digit, std::string& Typed)
{
    const int most = MostTyped(Field);
    std::string digits = Typed + static_cast<char>('0' + Digit);
    if (static_cast<int>(digits.size()) > MostDigits(Field) || std::stoi(digits) > most)
        digits = std::string(1, static_cast<char>('0' + Digit));
    Typed = digits;
    // The field is full once no further digit could keep the number valid.
    return static_cast<int>(digits.size()) == MostDigits(Field) || std::stoi(digits) * 10 > most;
}

TDateTime TDateTimeFields::TypeDigit(TDateTime Value, TDateField Field, int Digit, std::string& Typed,
                                     bool* Refused)
{
    if (Field == TDateField::Literal || Field == TDateField::AmPm || Field == TDateField::DayName || Digit < 0 ||
        Digit > 9)
        return Value;
    return CollectDigit(Field, Digit, Typed) ? Commit(Value, Field, Typed, Refused) : Value;
}

bool TDateTimeFields::TypedNumber(TDateField Field, const std::string& Typed, int& Number)
{
    if (Typed.empty() || Typed.size() > 4 || Typed.find_first_not_of("0123456789") != std::string::npos) return false;
    // A year given by one or two digits is a year of the century, placed as a date read from
    // text places it (26 is 2026, not the year 26).
    const int typed = std::stoi(Typed);
    Number = Field == TDateField::Year && Typed.size() <= 2 ? ExpandTwoDigitYear(typed, FormatSettings()) : typed;
    return Number >= Range(Split(EncodeDate(2000, 1, 1)), Field).first && Number <= MostTyped(Field);
}

bool TDateTimeFields::PlaceTyped(TDateTime& Value, const TTypedDate& Typed)
{
    TParts p = Split(Value);
    if (Typed.Day) p.day = Typed.Day;
    if (Typed.Month) p.month = Typed.Month;
    if (Typed.Year) p.year = Typed.Year;
    return JoinExact(p, Value);
}

std::string TDateTimeFields::NumberText(const TDateFieldPart& Part, int Number)
{
    if (Part.Field == TDateField::Year && Part.Width == 2) Number %= 100;
    std::string digits = std::to_string(Number);
    if (Part.Width > 1 && static_cast<int>(digits.size()) < Part.Width)
        digits.insert(0, static_cast<size_t>(Part.Width) - digits.size(), '0');
    return digits;
}

TDateTime TDateTimeFields::Commit(TDateTime Value, TDateField Field, std::string& Typed, bool* Refused)
{
    if (Typed.empty() || Field == TDateField::Literal) return Value;
    TParts p = Split(Value);
    int n = 0;
    const bool readable = TypedNumber(Field, Typed, n);
    Typed.clear();
    const auto [least, most] = Range(p, Field);
    TDateTime taken = Value;
    if (Field == TDateField::Hour12 && readable && n > most && n <= 23) {
        // 13 to 23 is the hour of the day itself, the half of the day with it.
        p.hour = n;
        if (JoinExact(p, taken)) return taken;
    } else if (readable && n >= least && n <= most) {
        // A 12-hour hour keeps the half of the day.
        Slot(p, Field) = Field == TDateField::Hour12 ? p.hour / 12 * 12 + n % 12 : n;
        if (JoinExact(p, taken)) return taken;
    }
    if (Refused) *Refused = true;
    return Value;
}

TDateTime TDateTimeFields::TypeLetter(TDateTime Value, TDateField Field, char32_t Letter)
{
    if (Field != TDateField::AmPm) return Value;
    const TFormatSettings& names = FormatSettings();
    auto starts = [Letter](const std::string& Text, char Default) {
        const char first = Text.empty() ? Default : Text[0];
        return Letter < 128 && std::toupper(static_cast<int>(Letter)) == std::toupper(static_cast<unsigned char>(first));
    };
    TParts p = Split(Value);
    if (starts(names.TimeAMString, 'A') && p.hour >= 12) p.hour -= 12;
    else if (starts(names.TimePMString, 'P') && p.hour < 12) p.hour += 12;
    else return Value;
    return Join(p);
}

} // namespace ui
