// The calendar behind TDateTime: encoding, decoding, the clock and month arithmetic.
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

namespace {

constexpr int64_t MSecsPerDay = 86400000;
// Days from 0000-03-01 (the proleptic Gregorian epoch of the algorithm below) to 1899-12-30.
constexpr int64_t EpochShift = 693901 - 2;

// Day number since 1899-12-30 of a valid civil date (Gregorian, proleptic).
int64_t DaysFromCivil(int year, int month, int day)
{
    // January and February count as the last months of the year before, which puts a leap day at
    // the very end of the counted year.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    // An era is 400 years, or 146097 days. Years from 1 up keep y at 0 or more, so plain division
    // rounds down as needed.
    const int64_t era = y / 400;
    const int64_t yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 31 for April (155 /
    // 5) and 61 for May (308 / 5).
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - EpochShift;
}

// Inverse of DaysFromCivil, using the same years that begin in March.
void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    const int64_t z = days + EpochShift;
    const int64_t era = z / 146097; // z stays positive for years 1..9999
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year. The last term matters only
    // on the final day of an era: 146096 - 100 + 4 - 1 = 145999, which gives year 399 and not 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Splits a value into its day number and the milliseconds of its time of day.
void SplitDateTime(TDateTime value, int64_t& day, int64_t& msecs)
{
    constexpr int64_t firstDay = -693593; // 0001-01-01
    constexpr int64_t lastDay = 2958465;  // 9999-12-31
    // Written as a negated range so that a NaN, which fails every comparison, is refused too. The
    // bounds are a day wider because times on the first day lie below it: -693593.75 is 0001-01-01
    // 18:00.
    if (!(value > firstDay - 1 && value < lastDay + 1))
        throw EConvertError("Invalid date-time value " + std::to_string(value));
    // Truncating towards zero keeps the day of a negative value: -1.25 gives day -1 and 0.25 of a
    // day, 21600000 ms.
    day = static_cast<int64_t>(std::trunc(value));
    msecs = std::llround(std::fabs(value - std::trunc(value)) * MSecsPerDay);
    if (msecs >= MSecsPerDay) {
        // The time rounded up to midnight: it is the start of the following day.
        msecs = 0;
        day += value < 0 ? -1 : 1;
    }
    // Checked again because rounding can carry a time late on 9999-12-31, such as
    // 2958465.999999999, past the last day.
    if (day < firstDay || day > lastDay)
        throw EConvertError("Invalid date-time value " + std::to_string(value));
}

} // namespace

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInAMonth(int Year, int Month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Month < 1 || Month > 12)
        return 0;
    return days[Month - 1] + (Month == 2 && IsLeapYear(Year) ? 1 : 0);
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date)
{
    // The month is checked before DaysInAMonth is asked, and Date stays unchanged on failure.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month))
        return false;
    Date = static_cast<TDateTime>(DaysFromCivil(Year, Month, Day));
    return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time)
{
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
        return false;
    // 18:00 is 64800000 of 86400000 ms, so 0.75. The largest sum, 86399999, fits an int.
    Time = static_cast<double>(((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec) / MSecsPerDay;
    return true;
}

bool TryEncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec, TDateTime& Value)
{
    // Both parts go into locals, so Value is written only when date and time are both valid.
    TDateTime date;
    TDateTime time;
    if (!TryEncodeDate(Year, Month, Day, date) || !TryEncodeTime(Hour, Min, Sec, MSec, time))
        return false;
    // Before day 0 the time is subtracted, so its size remains the time of day: day -1 at 06:00
    // gives -1.25.
    Value = date < 0 ? date - time : date + time;
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    TDateTime value;
    if (!TryEncodeDate(Year, Month, Day, value))
        throw EConvertError("Invalid argument to date encode");
    return value;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec)
{
    TDateTime value;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, value))
        throw EConvertError("Invalid argument to time encode");
    return value;
}

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec)
{
    TDateTime value;
    if (!TryEncodeDateTime(Year, Month, Day, Hour, Min, Sec, MSec, value))
        throw EConvertError("Invalid argument to date-time encode");
    return value;
}

void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec, int& MSec)
{
    int64_t day;
    int64_t msecs;
    SplitDateTime(Value, day, msecs);
    CivilFromDays(day, Year, Month, Day);
    // 45296789 ms splits into 12 h, 34 min, 56 s and 789 ms.
    Hour = static_cast<int>(msecs / 3600000);
    Min = static_cast<int>(msecs / 60000 % 60);
    Sec = static_cast<int>(msecs / 1000 % 60);
    MSec = static_cast<int>(msecs % 1000);
}

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day)
{
    int hour, min, sec, msec;
    DecodeDateTime(Date, Year, Month, Day, hour, min, sec, msec);
}

void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec)
{
    int year, month, day;
    // A bare time such as 0.75 decodes as a time on day 0. The full decode also means that a value
    // outside the calendar raises, though only its time is wanted.
    DecodeDateTime(Time, year, month, day, Hour, Min, Sec, MSec);
}

TDateTime Now()
{
    // The clock is read once, so the seconds and the milliseconds come from the same moment.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto msecs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_sec may be 60 in a leap second, which the encoder would refuse, so it is held at 59.
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          std::min(local.tm_sec, 59), static_cast<int>(msecs));
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time()
{
    // One reading serves both terms; a second could fall on the other side of midnight.
    const TDateTime now = Now();
    return now - std::trunc(now);
}

bool TryFoldIntoCalendar(TDateTime Value, TDateTime& Folded, int& YearsLater)
{
    // The negated comparison also turns away a NaN.
    if (!(std::floor(Value) <= LastSpreadsheetDay)) return false;
    const double lastDay = std::floor(MaxDateTime);
    // The + 1 makes 9999-12-31 itself move by one cycle. LastSpreadsheetDay gives 8315842 /
    // 146097, about 56.9, so 57 cycles or 22800 years: 32767 becomes 9967.
    const double cycles = Value < lastDay ? 0 : std::ceil((std::floor(Value) - lastDay + 1) / CalendarCycleDays);
    Folded = Value - cycles * CalendarCycleDays;
    YearsLater = static_cast<int>(cycles) * 400;
    return true;
}

int DayOfWeek(TDateTime Value)
{
    int64_t day;
    int64_t msecs;
    // Uses the same rounding as DecodeDateTime, so the weekday belongs to the decoded date. The
    // remainder below is shifted by 7 because % keeps the sign: day 0 gives -1, then 6, then 7 for
    // Saturday.
    SplitDateTime(Value, day, msecs);
    // Day 0, 1899-12-30, was a Saturday.
    return static_cast<int>(((day - 1) % 7 + 7) % 7) + 1;
}

TDateTime IncMonth(TDateTime Value, int NumberOfMonths)
{
    int year, month, day, hour, min, sec, msec;
    DecodeDateTime(Value, year, month, day, hour, min, sec, msec);
    // Months are counted in one 64-bit number, which no int argument can overflow. 2024-01-31 plus
    // one month gives 24289, so year 2024 and month 2, and the day is clamped to 29.
    const int64_t monthIndex = static_cast<int64_t>(year) * 12 + (month - 1) + NumberOfMonths;
    const int newYear = static_cast<int>(monthIndex / 12);
    const int newMonth = static_cast<int>(monthIndex % 12) + 1;
    // An index below 12 lies before year 1. This also catches negative indexes, for which / and %
    // would not give a usable year and month.
    if (monthIndex < 12 || newYear > 9999)
        throw EConvertError("Invalid argument to date encode");
    return EncodeDateTime(newYear, newMonth, std::min(day, DaysInAMonth(newYear, newMonth)), hour, min, sec, msec);
}
