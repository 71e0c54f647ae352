// The fields of a date or time format ("dd/MM/yyyy", "HH:mm:ss"): the text a
// picker shows, and editing one field by stepping or by typed digits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace ui {

// Hour12 shows 1 to 12 ("h"), AmPm the half of the day ("t", "tt") and
// DayName the weekday ("ddd", "dddd"); a Month of width 3 or 4 shows the
// short or long month name ("MMM", "MMMM").
enum class TDateField { Literal, Day, Month, Year, Hour, Minute, Second, Hour12, AmPm, DayName };

// The day, month and year typed into a date's fields since a whole date began to be typed; 0
// where none was typed. A date is read from them together, never a field at a time, so a day
// typed before its month (31 before 12) is not measured against the month it replaces.
struct TTypedDate {
    int Day = 0, Month = 0, Year = 0;
    bool Empty() const noexcept { return Day == 0 && Month == 0 && Year == 0; }
    // The slot of a date field (Day, Month or Year), null for any other field.
    int* Slot(TDateField Field) noexcept;
    const int* Slot(TDateField Field) const noexcept { return const_cast<TTypedDate*>(this)->Slot(Field); }
    static bool Holds(TDateField Field) noexcept
    {
        return Field == TDateField::Day || Field == TDateField::Month || Field == TDateField::Year;
    }
};

struct TDateFieldPart {
    TDateField Field = TDateField::Literal;
    // Digits shown (1: as many as needed, 2: with a leading zero, 4: a
    // four-digit year); for names 3 short and 4 long; for AmPm 1 letter or 2
    // the whole text; or the literal text.
    int Width = 0;
    std::string Literal;
};

class TDateTimeFields {
public:
    // Format letters: d, M, y for the date, H (24 hours) or h (12 hours), m, s
    // and t (AM/PM) for the time; dddd, ddd, MMMM and MMM for names; text
    // in single quotes and every other character are shown as they are.
    explicit TDateTimeFields(std::string_view Format);

    const std::vector<TDateFieldPart>& Parts() const noexcept { return FParts; }
    // Indexes into Parts of the fields that can be edited, in order.
    const std::vector<int>& Editable() const noexcept { return FEditable; }
    // The shown text of Value, and of one part.
    std::string Text(TDateTime Value) const;
    // The text of the date fields alone (from the first to the last, with
    // what stands between them); empty when the format has no date field.
    std::string DateText(TDateTime Value) const;
    static std::string PartText(const TDateFieldPart& Part, TDateTime Value);

    // Value with the field raised or lowered by Delta, wrapping inside its
    // range (the day inside its month); the other fields stay.
    static TDateTime Step(TDateTime Value, TDateField Field, int Delta);
    // A digit typed into the field. Typed collects the field's digits; a
    // digit that would make the number too large starts it anew. Once no
    // further digit could keep the number valid, the field takes it (Typed
    // empties); until then Value is returned unchanged. A day collects up to
    // 31 in every month, so that a day the month lacks (30 February) is
    // refused as Commit refuses it, never taken as another day.
    static TDateTime TypeDigit(TDateTime Value, TDateField Field, int Digit, std::string& Typed,
                               bool* Refused = nullptr);
    // The collecting half of TypeDigit: the digit joins Typed (or starts it anew), and the
    // result tells whether the field is full, no further digit keeping the number valid.
    static bool CollectDigit(TDateField Field, int Digit, std::string& Typed);
    // The number typed digits stand for in a field: a year of one or two digits placed in its
    // century. False when the field holds no such number in any date (month 13, day 0).
    static bool TypedNumber(TDateField Field, const std::string& Typed, int& Number);
    // Value with the typed fields put in its place, all at once; false, Value untouched, when
    // the day does not exist in the month and year they give (31 April, 29 February 2023).
    static bool PlaceTyped(TDateTime& Value, const TTypedDate& Typed);
    // A number as a part shows it (zero-padded to its width, a two-digit year's last two).
    static std::string NumberText(const TDateFieldPart& Part, int Number);
    // A letter typed into the AM/PM field: A (or the first letter of the AM
    // text) the morning, P the afternoon; other fields keep the value.
    static TDateTime TypeLetter(TDateTime Value, TDateField Field, char32_t Letter);
    // The field takes the digits typed so far, when they make a number the
    // field can hold in Value's date (a month or year that would leave the
    // day outside its month is refused too, never cut to the month's end);
    // otherwise Value stays and *Refused is set. Typed empties either way. A 12-hour hour of 13
    // to 23 is that hour of the day. A year of one or two digits is placed in its century
    // as dates read from text place it; three or four digits are the year as written.
    static TDateTime Commit(TDateTime Value, TDateField Field, std::string& Typed, bool* Refused = nullptr);

private:
    std::vector<TDateFieldPart> FParts;
    std::vector<int> FEditable;
};

} // namespace ui
