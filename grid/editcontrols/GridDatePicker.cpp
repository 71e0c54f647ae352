// The grid's date picker: the field move after a digit, the calendar
// settings and the flat frame.
#include "grid/editcontrols/GridDatePicker.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

namespace {

struct TDateParts {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

TDateParts PartsOf(TDateTime Value)
{
    TDateParts p;
    int msec = 0;
    DecodeDate(Value, p.Year, p.Month, p.Day);
    DecodeTime(Value, p.Hour, p.Minute, p.Second, msec);
    return p;
}

} // namespace

TGridDatePickerBase::TGridDatePickerBase(TComponent* AOwner) : TSarnDateTimePicker(AOwner) {}

unsigned TGridDatePickerBase::CalendarStylesWanted() const noexcept
{
    return (FWeekNumbers ? MCS_WEEKNUMBERS : 0u) | (FShowToday ? 0u : MCS_NOTODAY) |
           (FShowTodayCircle ? 0u : MCS_NOTODAYCIRCLE);
}

void TGridDatePickerBase::KeyPress(char32_t& Key)
{
    if (Key < U'0' || Key > U'9') {
        TSarnDateTimePicker::KeyPress(Key);
        return;
    }
    if (!DigitsPending()) {
        const TDateParts before = PartsOf(DateTime());
        Fy = static_cast<unsigned short>(before.Year);
        Fm = static_cast<unsigned short>(before.Month);
        Fd = static_cast<unsigned short>(before.Day);
        Fth = static_cast<unsigned short>(before.Hour);
        Ftm = static_cast<unsigned short>(before.Minute);
        Fts = static_cast<unsigned short>(before.Second);
    }
    TSarnDateTimePicker::KeyPress(Key);
    // At once: keys typed quickly are already waiting, and each must find the field this digit leads to.
    ShiftFieldAfterDigit();
}

void TGridDatePickerBase::ShiftFieldAfterDigit()
{
    // The value follows each digit: digits waiting for more, or refused, leave the caret.
    if (DigitsPending() || TypingRefused()) return;
    // A day held for the month or year still to come was typed whole.
    if (DateHeld()) {
        AdvanceAfterDigits();
        return;
    }
    const TDateParts now = PartsOf(DateTime());
    auto nextField = [this] { AdvanceAfterDigits(); };
    if (Kind() == dtkTime) {
        if (now.Hour != Fth || now.Minute != Ftm || now.Second != Fts) nextField();
        return;
    }
    // A year or month typed may shorten the day (29 February in a year of 365 days): only a day
    // that changed alone was typed.
    const bool month = now.Month != Fm, year = now.Year != Fy, day = now.Day != Fd && !month && !year;
    if (Format().empty()) {
        // A year typed alone stays: the default format may end on any field.
        if (day || month) nextField();
        return;
    }
    // The last field of a custom format has nowhere to go.
    const char last = Format().back();
    if ((day && (last == 'd' || last == 'D')) || (month && (last == 'm' || last == 'M')) ||
        (year && (last == 'y' || last == 'Y')))
        return;
    if (day || month || year) nextField();
}

void TGridDatePickerBase::PaintNonClient(TCanvas& Canvas)
{
    TSarnDateTimePicker::PaintNonClient(Canvas);
    // Two rings in the window colour hide the sunken border.
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clWindow);
    Canvas.FrameRect({0, 0, Width(), Height()});
    Canvas.FrameRect({1, 1, Width() - 1, Height() - 1});
}

} // namespace grid
