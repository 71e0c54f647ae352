// The date and time picker the string grid opens over a date or time cell.
// Once a typed digit has changed a field, it moves the caret on to the next
// field by itself (not past the last field of a custom format); it keeps the
// calendar's week-number and today settings, which the grid gives the
// calendar when it drops; and it paints its frame over in the window colour,
// so the picker looks like the cell it covers.
#pragma once

#include "grid/editcontrols/SarnDateTimePicker.h"

namespace grid {

class TGridDatePickerBase : public TSarnDateTimePicker {
    VISTRA_CLASS(TGridDatePickerBase, TSarnDateTimePicker)

    explicit TGridDatePickerBase(TComponent* AOwner);

    bool Weeknumbers() const noexcept { return FWeekNumbers; }
    void SetWeeknumbers(bool Value) noexcept { FWeekNumbers = Value; }
    bool ShowToday() const noexcept { return FShowToday; }
    void SetShowToday(bool Value) noexcept { FShowToday = Value; }
    bool ShowTodayCircle() const noexcept { return FShowTodayCircle; }
    void SetShowTodayCircle(bool Value) noexcept { FShowTodayCircle = Value; }
    // The calendar styles the three settings ask for (MCS_ values).
    unsigned CalendarStylesWanted() const noexcept;

protected:
    // Moves to the next field when the digits typed into it completed it and changed the
    // value's field, right after the last digit is taken.
    virtual void ShiftFieldAfterDigit();

    void KeyPress(char32_t& Key) override;
    void PaintNonClient(TCanvas& Canvas) override;

    // The value's parts before the first digit typed into the current field (the value follows
    // each digit, so the field's value before its last digit may be one typed).
    unsigned short Fy = 0, Fm = 0, Fd = 0, Fth = 0, Ftm = 0, Fts = 0;

private:
    bool FWeekNumbers = false;
    bool FShowToday = true;
    bool FShowTodayCircle = true;
};

} // namespace grid
