// The date and time picker: a one-line control showing a date or a time in
// the fields of its format. Digits and the arrow keys edit the field under the
// caret, a check box may switch the value off, and in date mode a button (or
// F4, Alt+Down) drops a month calendar; in time mode the button steps the field.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/DateTime.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/DateTimeFields.h"

class TCustomForm;

enum TDateTimeKind { dtkDate, dtkTime };
// How a date is changed besides typing: a dropped month calendar, or up and
// down buttons stepping the field under the caret.
enum TDTDateMode { dmComboBox, dmUpDown };

// Styles of the dropped month calendar: a column of week numbers, and no
// "Today:" line or no circle around today's day.
inline constexpr unsigned MCS_WEEKNUMBERS = 0x04;
inline constexpr unsigned MCS_NOTODAYCIRCLE = 0x08;
inline constexpr unsigned MCS_NOTODAY = 0x10;

class TDateTimePicker : public TCustomControl {
    VISTRA_CLASS(TDateTimePicker, TCustomControl)

    explicit TDateTimePicker(TComponent* AOwner);
    ~TDateTimePicker() override;

    TDateTimeKind Kind() const noexcept { return FKind; }
    void SetKind(TDateTimeKind Value);
    // A picker made of parts (a date with a companion time) gives them joined.
    virtual TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime Value) { SetDateTimeValue(Value); }
    // The whole days, and the time of day; setting one keeps the other.
    TDateTime Date() const;
    TDateTime Time() const;
    void SetDate(TDateTime Value);
    void SetTime(TDateTime Value);
    // The earliest and the latest value the user can give; 0 is no limit.
    TDateTime MinDate() const noexcept { return FMinDate; }
    void SetMinDate(TDateTime Value) { FMinDate = Value; }
    TDateTime MaxDate() const noexcept { return FMaxDate; }
    void SetMaxDate(TDateTime Value) { FMaxDate = Value; }
    TDTDateMode DateMode() const noexcept { return FDateMode; }
    void SetDateMode(TDTDateMode Value);
    // Empty: the short date format, or hours, minutes and seconds.
    const std::string& Format() const noexcept { return FFormat; }
    void SetFormat(const std::string& Value);
    bool ShowCheckbox() const noexcept { return FShowCheckbox; }
    void SetShowCheckbox(bool Value);
    // Off: the value is shown greyed and the fields take no input.
    bool Checked() const noexcept { return FChecked; }
    virtual void SetChecked(bool Value);
    // The sunken frame; off, a flat one-pixel frame.
    bool DroppedDown() const noexcept { return FCalendar != nullptr; }
    // Drops the calendar (date kind, combo mode) and closes it, taking its
    // date or not. OnDropDown runs once the calendar exists, before it shows.
    void DropDown();
    void CloseUp(bool Accept);
    // The MCS_ styles of the calendar; an open calendar takes them at once.
    unsigned CalendarStyle() const noexcept { return FCalendarStyle; }
    void SetCalendarStyle(unsigned Value);
    // The dropped calendar's window, null while none is dropped.
    TCustomForm* CalendarForm() const noexcept;
    // The field the caret stands in, counted among the editable fields.
    int FieldIndex() const noexcept { return FField; }
    void SetFieldIndex(int Value);
    // The text of the value in the control's format.
    std::string DisplayText() const;
    // The text the field shows: the value's, with the digits typed into the current field
    // while they wait for more (the value already reads them as a date reads them).
    std::string ShownText() const;
    // Ctrl+A: every field is selected, and a date typed next is read from its first field on.
    bool AllSelected() const noexcept { return FAllSelected; }
    // Digits typed into the current field were refused (a day its month lacks), and the field
    // shows them marked until a key or the program changes it: the value is not what was typed.
    bool TypingRefused() const noexcept { return !FRefusedDigits.empty(); }
    // Digits typed into the current field wait for more before the field is completed; the
    // value reads them meanwhile.
    bool DigitsPending() const noexcept { return !FTyped.empty(); }
    // The date typed names a day its month lacks (31 typed over June, 29 February before its
    // year): the value stays, and a later field typed may still make the date whole.
    bool DateHeld() const noexcept { return FDateHeld; }
    // The value is about to be used: the current field takes its digits, and a date held for a
    // later field is refused (TypingRefused), the value back where it was before the date.
    void FinishTyping();

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void CMCtl3DChanged(TMessage& Message) override;
    // Sends a new value to the control; every change of value goes through here.
    virtual void SetDateTimeValue(TDateTime Value);
    // The user changed the value or the check box; Unchecked when the box was
    // cleared. The base raises OnChange.
    virtual void DateTimeChanged(bool Unchecked);
    // The button's rectangle in client coordinates.
    TRect ButtonRect() const;
    // The client area as far as the parent's client area shows it, top to bottom.
    TRect ShownClientRect() const;
    // The fields' rectangle: between the check box and the button.
    TRect TextRect() const;
    // Moves on to the next field because typed digits completed the current
    // one: the separator typed next, which stands before the field reached,
    // closes the field already closed and is not taken as a move.
    void AdvanceAfterDigits();
    // Typing goes on in Next (a companion holding the time) once this one's last field is
    // complete: Next's first field takes the keys that follow. A digit Next gets straight after a
    // year completed by four digits is that year's fifth: it comes back here and is refused.
    void HandTypingTo(TDateTimePicker& Next);
    // The field the caret stands in (a literal when the format has none).
    ui::TDateField CurrentField() const;

    TRect NonClientMargins() const override;
    void PaintNonClient(TCanvas& Canvas) override;
    void Paint() override;
    void HandleGetDlgCode(TMessage& Message) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleKillFocus(TMessage& Message) override;
    void HandleExit(TMessage& Message) override;

private:
    class TCalendarPopup;
    // The button steps the field instead of dropping the calendar.
    bool HasUpDown() const noexcept { return FKind == dtkTime || FDateMode == dmUpDown; }
    TDateTime Clamped(TDateTime Value) const;
    // A change made by the user: the value, then the notification.
    void UserSets(TDateTime Value);
    void CommitTyped();
    // A date field's digits are complete: the typed date lands on its day, waits for a later
    // field (held) or is refused.
    void TakeDateDigits(const std::string& Digits);
    // The value the typed fields and Pending (the current field's digits) read as; false when
    // they make no date, or one outside the limits.
    bool ReadTyped(const std::string& Pending, TDateTime& Value) const;
    // Whether a date field after the current one has not been typed yet.
    bool DateFieldToCome() const;
    // The typed date names no day or one outside the limits: the value goes back to before it,
    // Marked (the day, or the field that left the limits) shown refused.
    void RefuseTypedDate(ui::TDateField Marked);
    void RefuseTypedYear(std::string Digits);
    // A fifth digit of the year typed where the focus was handed on: the focus comes back, and the
    // year is refused as though the digit had been typed here.
    void TakeBackFifthYearDigit(char Digit);
    void RefuseTypedWhole(int At, std::string Digits);
    // A key typed into the half of the day that cannot follow the time typed before it.
    void RefuseTypedTime(std::string Typed);
    // Backspace takes back the last digit typed into the field; otherwise (and Delete) the
    // field is emptied and waits for digits, the value staying until they come.
    void ClearTyped(bool LastDigitOnly);
    // Ctrl+V: the clipboard's text is typed over the whole date.
    void PasteDate();
    void EndTypedDate();
    // The value follows the digits typed into the current field: Value once the field took
    // them; while Pending waits for more, the value reads it as a date read from the field's
    // text would (a lone 0 of a month reads as nothing, and the field shows its value); Refused
    // digits put back the value of before the first of them.
    void FollowTyped(TDateTime Value, std::string Pending, std::string Refused);
    // The text one part shows: the digits waiting in the current field, or the refused ones.
    std::string PartShown(size_t Index) const;
    // Typed digits the field cannot hold are dropped with a warning sound; the field shows them
    // marked, so the refusal is seen and the value left is not taken for what was typed.
    void RefuseTyped(std::string Digits);
    // Whether Key stands in the text between the current field and the next
    // one, or between the previous field and the current one.
    bool SeparatorFollowsField(char32_t Key) const;
    bool SeparatorPrecedesField(char32_t Key) const;
    void MoveField(int Delta);
    int FieldAt(int X) const;

    TDateTimeKind FKind = dtkDate;
    TDateTime FDateTime;
    std::string FFormat;
    std::unique_ptr<ui::TDateTimeFields> FFields;
    int FField = 0;
    std::string FTyped;
    // The value before the first of the digits in FTyped, which the value follows as they come.
    TDateTime FTypedFrom = 0;
    std::string FRefusedDigits;
    // The date fields typed since a whole date began, and the value before it.
    ui::TTypedDate FTypedDate;
    TDateTime FTypedDateFrom = 0;
    bool FDateHeld = false;
    // A year just filled by four digits: a further digit would make a year of five.
    std::string FFilledYear;
    // Backspace or Delete emptied the current field.
    bool FFieldCleared = false;
    // The value changes by typing, which keeps the typed date.
    bool FFollowingTyped = false;
    bool FAllSelected = false;
    // The last move to a field was made by completed digits, and nothing was typed since.
    bool FAdvancedByDigits = false;
    // A date field its first digit completed (3 as a month), and the field's index: a digit typed
    // straight after makes with it one number, which that field cannot hold.
    std::string FOneDigit;
    int FOneDigitAt = 0;
    // A whole date is being typed, from Ctrl+A or a paste: its fields are read in their order, so
    // digits one field cannot hold are refused rather than begun anew or carried on.
    bool FTypingWhole = false;
    // An hour was typed, and the value before it: a half of the day that cannot follow what was
    // typed (13:45 AM, 1:99 PM) is refused, the time going back to before the hour. An hour of 13
    // to 23 typed into a 12-hour field names the half of the day itself.
    bool FHourTyped = false;
    bool FHourOfDayTyped = false;
    TDateTime FHourTypedFrom = 0;
    // A date typed whole was refused at a field that cannot hold its number: the rest of it is
    // not typed into the fields after, until the caret moves or the field is cleared.
    bool FRefusedWhole = false;
    // The typed date as it stood when typing was handed on after a year of four digits, and the
    // picker typing was handed to; in that one, the picker a fifth digit goes back to.
    struct THandedYear {
        std::string Digits;
        ui::TTypedDate Typed;
        bool Whole = false;
    } FHandedYear;
    TDateTimePicker* FHandedTo = nullptr;
    TDateTimePicker* FHandedFrom = nullptr;
    TDateTime FMinDate = 0, FMaxDate = 0;
    TDTDateMode FDateMode = dmComboBox;
    unsigned FCalendarStyle = 0;
    bool FShowCheckbox = false, FChecked = true;
    std::unique_ptr<TCalendarPopup> FCalendar;
};
