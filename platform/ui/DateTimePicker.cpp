// TDateTimePicker: the fields, the keys and the mouse, the check box, the
// button, and the month calendar it drops in date mode.
#include "platform/ui/DateTimePicker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Utf32.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PopupWatch.h"
#include "platform/ui/ScrollBars.h"

namespace {

constexpr int CheckBoxSize = 13;

std::string DefaultFormat(TDateTimeKind Kind)
{
    const TFormatSettings& settings = FormatSettings();
    if (Kind == dtkTime) return std::string("HH") + settings.TimeSeparator + "mm" + settings.TimeSeparator + "ss";
    // The short date format names the month "m" and the separator "/".
    std::string format;
    for (char c : settings.ShortDateFormat)
        format += c == 'm' ? 'M' : c == '/' ? settings.DateSeparator : c;
    return format;
}

} // namespace

// ---- Month calendar

namespace {

// The ISO week number (weeks from Monday; week 1 holds the year's first Thursday).
int IsoWeek(TDateTime Day)
{
    const int fromMonday = (DayOfWeek(Day) + 5) % 7;
    const TDateTime thursday = std::trunc(Day) - fromMonday + 3;
    int year = 0, month = 0, day = 0;
    DecodeDate(thursday, year, month, day);
    return static_cast<int>((thursday - EncodeDate(year, 1, 1)) / 7) + 1;
}

} // namespace

// The dropped month: a header with the month and arrows to the months
// around it, the day names, six weeks of days, and as its style says a
// column of week numbers and a "Today:" line. It never takes the
// activation; the picker keeps the keyboard and moves its day.
class TDateTimePicker::TCalendarPopup final : public TCustomForm, private ui::TOpenPopup {
public:
    static constexpr int CellWidth = 24, CellHeight = 16, HeaderHeight = 20;

    TCalendarPopup(TDateTimePicker& Picker) : TCustomForm(nullptr), FPicker(Picker), FDay(Picker.Date())
    {
        SetPopup(true);
        SetBorderStyle(bsNone);
        FColor = clWindow;
    }
    ~TCalendarPopup() override
    {
        if (ui::OpenPopup() == this) ui::SetOpenPopup(nullptr);
    }

    TDateTime Day() const noexcept { return FDay; }
    // Hidden, and no longer the open popup; freed later.
    void Withdraw()
    {
        if (ui::OpenPopup() == this) ui::SetOpenPopup(nullptr);
        Hide();
    }
    void SetDay(TDateTime Value)
    {
        FDay = std::trunc(Value);
        Invalidate();
    }
    // The least size that shows the month with the picker's styles.
    TSize MinSize() const
    {
        return {(7 + (WeekNumbers() ? 1 : 0)) * CellWidth + 2, HeaderHeight + (7 + (ShowsToday() ? 1 : 0)) * CellHeight + 4};
    }
    void Restyle()
    {
        const TSize size = MinSize();
        SetBounds(Left(), Top(), size.cx, size.cy);
        Invalidate();
    }
    void Open(TPoint At)
    {
        const TSize size = MinSize();
        SetBounds(At.X, At.Y, size.cx, size.cy);
        Show();
        ui::SetOpenPopup(this);
    }
    // The day under a client point (the "Today:" line gives today), or the
    // month step of an arrow; false when the point holds neither.
    bool DayAt(TPoint P, TDateTime& Day, int& MonthStep) const
    {
        MonthStep = 0;
        if (P.Y < HeaderHeight) {
            if (P.X < CellWidth) MonthStep = -1;
            else if (P.X >= Width() - CellWidth) MonthStep = 1;
            return MonthStep != 0;
        }
        const int row = (P.Y - HeaderHeight - CellHeight) / CellHeight, column = (P.X - DaysLeft()) / CellWidth;
        if (row == 6 && ShowsToday()) {
            Day = std::trunc(::Now());
            return true;
        }
        if (P.Y < HeaderHeight + CellHeight || row > 5 || P.X < DaysLeft() || column > 6) return false;
        Day = FirstShown() + row * 7 + column;
        return true;
    }

protected:
    void Paint() override
    {
        TCanvas& c = *Canvas();
        const TFormatSettings& settings = FormatSettings();
        c.Brush()->SetColor(clWindow);
        c.Pen()->SetColor(clBtnShadow);
        c.Rectangle(ClientRect());
        int year = 0, month = 0, day = 0;
        DecodeDate(FDay, year, month, day);
        c.Brush()->SetColor(clBtnFace);
        c.FillRect({1, 1, Width() - 1, HeaderHeight});
        c.Brush()->SetStyle(bsClear);
        c.Font()->SetColor(clWindowText);
        const TTextFormat centred{tfCenter, tfVerticalCenter, tfSingleLine};
        std::string title = settings.LongMonthNames[static_cast<size_t>(month - 1)] + " " + std::to_string(year);
        TRect header{CellWidth, 0, Width() - CellWidth, HeaderHeight};
        c.TextRect(header, title, centred);
        std::string previous = "<", next = ">";
        TRect left{0, 0, CellWidth, HeaderHeight}, right{Width() - CellWidth, 0, Width(), HeaderHeight};
        c.TextRect(left, previous, centred);
        c.TextRect(right, next, centred);
        for (int column = 0; column < 7; ++column) {
            std::string name = settings.ShortDayNames[static_cast<size_t>(column)].substr(0, 2);
            TRect r = Cell(-1, column);
            c.TextRect(r, name, centred);
        }
        const TDateTime first = FirstShown(), today = std::trunc(::Now());
        for (int i = 0; i < 42; ++i) {
            const TDateTime shown = first + i;
            int y = 0, m = 0, d = 0;
            DecodeDate(shown, y, m, d);
            TRect r = Cell(i / 7, i % 7);
            if (shown == FDay) {
                c.Brush()->SetStyle(bsSolid);
                c.Brush()->SetColor(clHighlight);
                c.FillRect(r);
                c.Brush()->SetStyle(bsClear);
            }
            if (shown == today && CirclesToday()) {
                c.Pen()->SetColor(clRed);
                c.Ellipse(r.Left + 1, r.Top, r.Right - 1, r.Bottom);
            }
            c.Font()->SetColor(shown == FDay ? clHighlightText : m == month ? clWindowText : clGrayText);
            std::string text = std::to_string(d);
            c.TextRect(r, text, centred);
        }
        c.Font()->SetColor(clGrayText);
        for (int row = 0; WeekNumbers() && row < 6; ++row) {
            TRect r{1, Cell(row, 0).Top, 1 + CellWidth, Cell(row, 0).Bottom};
            std::string week = std::to_string(IsoWeek(first + row * 7 + 1));
            c.TextRect(r, week, centred);
        }
        if (ShowsToday()) {
            const int top = Cell(6, 0).Top;
            TRect line{DaysLeft(), top, Width() - 1, top + CellHeight};
            // Today reads as the field shows a date, not in another format beside it.
            const std::string shown = FPicker.FFields->DateText(today);
            std::string text = "Today: " + (shown.empty() ? DateToStr(today) : shown);
            c.Font()->SetColor(clWindowText);
            c.TextRect(line, text, TTextFormat{tfLeft, tfVerticalCenter, tfSingleLine});
        }
    }
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        TCustomForm::HandleMouseDown(Button, Shift, X, Y);
        TDateTime day = 0;
        int step = 0;
        if (Button != mbLeft || !DayAt({X, Y}, day, step)) return;
        if (step != 0) {
            SetDay(IncMonth(FDay, step));
            return;
        }
        SetDay(day);
        FPicker.CloseUp(true);
    }

private:
    bool WeekNumbers() const noexcept { return (FPicker.FCalendarStyle & MCS_WEEKNUMBERS) != 0; }
    bool ShowsToday() const noexcept { return (FPicker.FCalendarStyle & MCS_NOTODAY) == 0; }
    bool CirclesToday() const noexcept { return (FPicker.FCalendarStyle & MCS_NOTODAYCIRCLE) == 0; }
    int DaysLeft() const noexcept { return 1 + (WeekNumbers() ? CellWidth : 0); }
    // The Sunday on or before the month's first day.
    TDateTime FirstShown() const
    {
        int year = 0, month = 0, day = 0;
        DecodeDate(FDay, year, month, day);
        const TDateTime first = EncodeDate(year, month, 1);
        return first - (DayOfWeek(first) - 1);
    }
    TRect Cell(int Row, int Column) const
    {
        const int top = HeaderHeight + CellHeight + Row * CellHeight, left = DaysLeft() + Column * CellWidth;
        return {left, top, left + CellWidth, top + CellHeight};
    }
    const TCustomForm* PopupForm() const override { return this; }
    const TCustomForm* OwnerForm() const override { return FPicker.GetParentForm(); }
    void Dismiss() override { FPicker.CloseUp(false); }

    TDateTimePicker& FPicker;
    TDateTime FDay;
};

// ---- Picker

TDateTimePicker::TDateTimePicker(TComponent* AOwner)
    : TCustomControl(AOwner), FDateTime(::Now()), FFields(std::make_unique<ui::TDateTimeFields>(DefaultFormat(dtkDate)))
{
    FColor = clWindow;
    SetTabStop(true);
    SetBounds(Left(), Top(), 186, 21);
}

TDateTimePicker::~TDateTimePicker() = default;

// Days before 1899-12-30 count down, while their time of day still counts up.
TDateTime TDateTimePicker::Date() const { return std::trunc(FDateTime); }

TDateTime TDateTimePicker::Time() const { return std::abs(FDateTime - std::trunc(FDateTime)); }

void TDateTimePicker::SetDate(TDateTime Value)
{
    const TDateTime day = std::trunc(Value);
    SetDateTimeValue(day < 0 ? day - Time() : day + Time());
}

void TDateTimePicker::SetTime(TDateTime Value)
{
    const TDateTime time = std::abs(Value - std::trunc(Value));
    SetDateTimeValue(Date() < 0 ? Date() - time : Date() + time);
}

void TDateTimePicker::SetDateMode(TDTDateMode Value)
{
    if (Value == FDateMode) return;
    CloseUp(false);
    FDateMode = Value;
    Invalidate();
}

TDateTime TDateTimePicker::Clamped(TDateTime Value) const
{
    if (FMaxDate != 0 && Value > FMaxDate) return FMaxDate;
    if (FMinDate != 0 && Value < FMinDate) return FMinDate;
    return Value;
}

void TDateTimePicker::SetCalendarStyle(unsigned Value)
{
    FCalendarStyle = Value;
    if (FCalendar) FCalendar->Restyle();
}

TCustomForm* TDateTimePicker::CalendarForm() const noexcept { return FCalendar.get(); }

void TDateTimePicker::SetKind(TDateTimeKind Value)
{
    if (Value == FKind) return;
    CloseUp(false);
    FKind = Value;
    SetFormat(FFormat);
}

void TDateTimePicker::SetFormat(const std::string& Value)
{
    FFormat = Value;
    FFields = std::make_unique<ui::TDateTimeFields>(Value.empty() ? DefaultFormat(FKind) : Value);
    FTyped.clear();
    FFieldCleared = false;
    EndTypedDate();
    FField = std::clamp(FField, 0, std::max(0, static_cast<int>(FFields->Editable().size()) - 1));
    Invalidate();
}

void TDateTimePicker::SetShowCheckbox(bool Value)
{
    FShowCheckbox = Value;
    Invalidate();
}

void TDateTimePicker::SetChecked(bool Value)
{
    FChecked = Value;
    Invalidate();
}

void TDateTimePicker::CMCtl3DChanged(TMessage& Message)
{
    // The frame's width changes with it.
    TWinControl::CMCtl3DChanged(Message);
    Realign();
}

void TDateTimePicker::SetFieldIndex(int Value)
{
    FRefusedDigits.clear();
    FRefusedWhole = false;
    FAllSelected = false;
    FFilledYear.clear();
    CommitTyped();
    FFieldCleared = false;
    FField = std::clamp(Value, 0, std::max(0, static_cast<int>(FFields->Editable().size()) - 1));
    Invalidate();
}

std::string TDateTimePicker::DisplayText() const { return FFields->Text(FDateTime); }

std::string TDateTimePicker::PartShown(size_t Index) const
{
    const auto& editable = FFields->Editable();
    const ui::TDateFieldPart& part = FFields->Parts()[Index];
    if (!editable.empty() && static_cast<int>(Index) == editable[static_cast<size_t>(FField)]) {
        if (!FRefusedDigits.empty()) return FRefusedDigits;
        // A lone 0 makes no month or day yet: the field shows the one there is until more come.
        int number = 0;
        if (!FTyped.empty() && ui::TDateTimeFields::TypedNumber(part.Field, FTyped, number)) return FTyped;
        if (FFieldCleared) return std::string(static_cast<size_t>(std::max(1, part.Width)), ' ');
    }
    // While the typed date is held or refused the value does not hold it: the fields show what was typed.
    if (const int* number = FTypedDate.Slot(part.Field); number && *number && (FDateHeld || TypingRefused()))
        return ui::TDateTimeFields::NumberText(part, *number);
    return ui::TDateTimeFields::PartText(part, FDateTime);
}

std::string TDateTimePicker::ShownText() const
{
    std::string text;
    for (size_t i = 0; i < FFields->Parts().size(); ++i) text += PartShown(i);
    return text;
}

void TDateTimePicker::SetDateTimeValue(TDateTime Value)
{
    FRefusedDigits.clear();
    // A value from elsewhere ends the digits typed into the field and the date typed, which would
    // no longer be its value.
    if (Value != FDateTime) {
        FTyped.clear();
        FFieldCleared = false;
        if (!FFollowingTyped) EndTypedDate();
    }
    FDateTime = Value;
    if (FCalendar) FCalendar->SetDay(Value);
    Invalidate();
}

void TDateTimePicker::DateTimeChanged(bool)
{
    if (OnChange) OnChange(this);
}

void TDateTimePicker::UserSets(TDateTime Value)
{
    Value = Clamped(Value);
    if (Value == FDateTime) return;
    SetDateTimeValue(Value);
    DateTimeChanged(false);
}

ui::TDateField TDateTimePicker::CurrentField() const
{
    const auto& editable = FFields->Editable();
    if (editable.empty()) return ui::TDateField::Literal;
    return FFields->Parts()[static_cast<size_t>(editable[static_cast<size_t>(FField)])].Field;
}

bool TDateTimePicker::SeparatorFollowsField(char32_t Key) const
{
    const auto& editable = FFields->Editable();
    if (Key < U' ' || static_cast<size_t>(FField) + 1 >= editable.size()) return false;
    const auto& parts = FFields->Parts();
    const size_t next = static_cast<size_t>(editable[static_cast<size_t>(FField)]) + 1;
    if (next >= parts.size() || parts[next].Field != ui::TDateField::Literal) return false;
    const std::u32string literal = rtl::Utf8ToUtf32(parts[next].Literal);
    return literal.find(Key) != std::u32string::npos;
}

bool TDateTimePicker::SeparatorPrecedesField(char32_t Key) const
{
    const auto& editable = FFields->Editable();
    if (Key < U' ' || editable.empty()) return false;
    const size_t at = static_cast<size_t>(editable[static_cast<size_t>(FField)]);
    const auto& parts = FFields->Parts();
    if (at == 0 || parts[at - 1].Field != ui::TDateField::Literal) return false;
    return rtl::Utf8ToUtf32(parts[at - 1].Literal).find(Key) != std::u32string::npos;
}

void TDateTimePicker::AdvanceAfterDigits()
{
    MoveField(1);
    FAdvancedByDigits = true;
}

void TDateTimePicker::HandTypingTo(TDateTimePicker& Next)
{
    if (!Next.CanFocus()) return;
    // Leaving ends the typed date here; what a fifth year digit needs of it is kept.
    THandedYear handed{FFilledYear, FTypedDate, FTypingWhole};
    Next.SetFieldIndex(0);
    Next.SetFocus();
    FHandedTo = &Next;
    if (handed.Digits.empty()) return;
    FHandedYear = std::move(handed);
    Next.FHandedFrom = this;
}

void TDateTimePicker::TakeBackFifthYearDigit(char Digit)
{
    THandedYear handed = std::exchange(FHandedYear, {});
    if (CanFocus()) SetFocus();
    const auto& editable = FFields->Editable();
    for (size_t i = 0; i < editable.size(); ++i)
        if (FFields->Parts()[static_cast<size_t>(editable[i])].Field == ui::TDateField::Year) SetFieldIndex(static_cast<int>(i));
    FTypedDate = handed.Typed;
    FTypingWhole = handed.Whole;
    RefuseTypedYear(handed.Digits + Digit);
}

void TDateTimePicker::CommitTyped()
{
    FFieldCleared = false;
    if (FTyped.empty()) return;
    std::string digits = FTyped;
    if (ui::TTypedDate::Holds(CurrentField())) {
        TakeDateDigits(digits);
        return;
    }
    bool refused = false;
    const TDateTime value = ui::TDateTimeFields::Commit(FTypedFrom, CurrentField(), digits, &refused);
    FollowTyped(value, {}, refused ? FTyped : std::string());
}

void TDateTimePicker::FinishTyping()
{
    CommitTyped();
    if (!FDateHeld) return;
    TDateTime value = FTypedDateFrom;
    RefuseTypedDate(ui::TDateTimeFields::PlaceTyped(value, FTypedDate) ? ui::TDateField::Year : ui::TDateField::Day);
}

void TDateTimePicker::EndTypedDate()
{
    FTypedDate = {};
    FDateHeld = false;
    FFilledYear.clear();
    FOneDigit.clear();
    FRefusedWhole = false;
    FTypingWhole = false;
    FHourTyped = false;
    FHourOfDayTyped = false;
}

bool TDateTimePicker::ReadTyped(const std::string& Pending, TDateTime& Value) const
{
    const ui::TDateField field = CurrentField();
    ui::TTypedDate typed = FTypedDate;
    if (int* slot = typed.Slot(field)) {
        if (!ui::TDateTimeFields::TypedNumber(field, Pending, *slot)) return false;
        Value = FTypedDate.Empty() ? FTypedFrom : FTypedDateFrom;
        if (!ui::TDateTimeFields::PlaceTyped(Value, typed)) return false;
    } else {
        std::string digits = Pending;
        bool refused = false;
        Value = ui::TDateTimeFields::Commit(FTypedFrom, field, digits, &refused);
        if (refused) return false;
    }
    return Clamped(Value) == Value;
}

bool TDateTimePicker::DateFieldToCome() const
{
    const auto& editable = FFields->Editable();
    for (size_t i = static_cast<size_t>(FField) + 1; i < editable.size(); ++i)
        if (const int* slot = FTypedDate.Slot(FFields->Parts()[static_cast<size_t>(editable[i])].Field); slot && *slot == 0)
            return true;
    return false;
}

void TDateTimePicker::TakeDateDigits(const std::string& Digits)
{
    const ui::TDateField field = CurrentField();
    int number = 0;
    if (!ui::TDateTimeFields::TypedNumber(field, Digits, number)) {
        FollowTyped(FTypedFrom, {}, Digits);
        return;
    }
    if (FTypedDate.Empty()) FTypedDateFrom = FTypedFrom;
    *FTypedDate.Slot(field) = number;
    TDateTime value = FTypedDateFrom;
    const bool exists = ui::TDateTimeFields::PlaceTyped(value, FTypedDate);
    if (exists && Clamped(value) == value) {
        FDateHeld = false;
        FollowTyped(value, {}, {});
        return;
    }
    // A day its month lacks, or a date outside the limits: a field still to be typed may mend
    // it, as 2024 does 29 February; otherwise the date is refused whole, never cut or clamped.
    if (DateFieldToCome()) {
        FDateHeld = true;
        FollowTyped(FTypedFrom, {}, {});
        return;
    }
    RefuseTypedDate(exists ? field : ui::TDateField::Day);
}

void TDateTimePicker::RefuseTypedDate(ui::TDateField Marked)
{
    FDateHeld = false;
    FTyped.clear();
    FFollowingTyped = true;
    UserSets(FTypedDateFrom);
    FFollowingTyped = false;
    // The caret goes to the field at fault, marked, and what is typed there again is read with
    // the other fields typed.
    const auto& editable = FFields->Editable();
    for (size_t i = 0; i < editable.size(); ++i) {
        const ui::TDateFieldPart& part = FFields->Parts()[static_cast<size_t>(editable[i])];
        if (part.Field != Marked) continue;
        FField = static_cast<int>(i);
        const int number = std::exchange(*FTypedDate.Slot(Marked), 0);
        RefuseTyped(ui::TDateTimeFields::NumberText(part, number));
        return;
    }
}

void TDateTimePicker::RefuseTypedYear(std::string Digits)
{
    // A year of five digits is none the field can hold; it is not cut to its first four.
    FTyped.clear();
    FFilledYear.clear();
    FTypedDate.Year = 0;
    FFollowingTyped = true;
    UserSets(FTypedDateFrom);
    FFollowingTyped = false;
    RefuseTyped(std::move(Digits));
}

void TDateTimePicker::RefuseTypedWhole(int At, std::string Digits)
{
    // The date goes back to what it was before it began to be typed, the field at fault marked
    // with its digits.
    const TDateTime before = FTypedDate.Empty() ? FTypedFrom : FTypedDateFrom;
    FTyped.clear();
    FField = At;
    FFollowingTyped = true;
    UserSets(before);
    FFollowingTyped = false;
    EndTypedDate();
    FRefusedWhole = true;
    RefuseTyped(std::move(Digits));
}

void TDateTimePicker::FollowTyped(TDateTime Value, std::string Pending, std::string Refused)
{
    if (!Refused.empty()) Value = FTypedFrom;
    else if (!Pending.empty() && !ReadTyped(Pending, Value)) Value = FTypedFrom;
    FTyped.clear();
    FFollowingTyped = true;
    UserSets(Value);
    FFollowingTyped = false;
    if (!Refused.empty()) {
        RefuseTyped(std::move(Refused));
        return;
    }
    FTyped = std::move(Pending);
    Invalidate();
}

void TDateTimePicker::RefuseTyped(std::string Digits)
{
    // The field keeps the value it had: a date that does not exist (30
    // February) is not turned into one that does.
    FRefusedDigits = std::move(Digits);
    MessageBeep(0);
    Invalidate();
}

void TDateTimePicker::ClearTyped(bool LastDigitOnly)
{
    if (!FChecked || FFields->Editable().empty()) return;
    FAllSelected = false;
    FFilledYear.clear();
    FOneDigit.clear();
    FRefusedWhole = false;
    if (LastDigitOnly && FRefusedDigits.empty()) {
        // Backspace takes back the last digit of the field, also of one its digits completed:
        // the digits left wait for more, as typed.
        if (FTyped.empty()) {
            FTypedFrom = FDateTime;
            const std::string shown = ui::TDateTimeFields::PartText({CurrentField(), 1, {}}, FDateTime);
            if (ui::TTypedDate::Holds(CurrentField()) && shown.size() > 1 &&
                shown.find_first_not_of("0123456789") == std::string::npos)
                FTyped = shown;
        }
        if (FTyped.size() > 1) {
            std::string pending = FTyped.substr(0, FTyped.size() - 1);
            FollowTyped(FTypedFrom, std::move(pending), {});
            return;
        }
    }
    // The field empties; the value goes back to before its digits and stays until others come.
    if (FTyped.empty()) FTypedFrom = FDateTime;
    FRefusedDigits.clear();
    FollowTyped(FTypedFrom, {}, {});
    FFieldCleared = true;
    Invalidate();
}

void TDateTimePicker::PasteDate()
{
    if (!FChecked || DroppedDown()) return;
    std::string text;
    try {
        text = Clipboard()->AsText();
    } catch (const EClipboardUnanswered&) {
        MessageBeep(0);
        return;
    }
    // Typed over the whole date as the keys would type it, so it lands on its day or is refused;
    // once the date is complete, the rest goes where typing was handed on (the time).
    SetFieldIndex(0);
    EndTypedDate();
    FAdvancedByDigits = false;
    FTypingWhole = true;
    FHandedTo = nullptr;
    TDateTimePicker* typing = this;
    for (char32_t c : rtl::Utf8ToUtf32(Trim(text))) {
        if (c == U'\r' || c == U'\n') break;
        typing->KeyPress(c);
        if (FHandedTo && FHandedTo->Focused()) typing = FHandedTo;
        else if (Focused()) typing = this;
    }
    typing->FinishTyping();
}

void TDateTimePicker::MoveField(int Delta) { SetFieldIndex(FField + Delta); }

// ---- Layout and painting

TRect TDateTimePicker::NonClientMargins() const
{
    const int b = Ctl3D() ? 2 : 1;
    return {b, b, b, b};
}

void TDateTimePicker::PaintNonClient(TCanvas& Canvas)
{
    if (Ctl3D()) {
        PaintSingleBorder(Canvas, bsSingle);
        return;
    }
    Canvas.Brush()->SetColor(clWindowFrame);
    Canvas.FrameRect({0, 0, Width(), Height()});
}

TRect TDateTimePicker::ShownClientRect() const
{
    const TRect client{0, 0, ClientWidth(), ClientHeight()};
    if (!Parent()) return client;
    // A picker set into another control reaching past its client area (the time part of a
    // date-and-time picker) keeps its fields and buttons in the part that shows, so none is cut.
    const int top = Top() + NonClientMargins().Top;
    const TRect shown{0, std::max(0, -top), client.Right, std::min(client.Bottom, Parent()->ClientHeight() - top)};
    return shown.Bottom > shown.Top ? shown : client;
}

TRect TDateTimePicker::ButtonRect() const
{
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const TRect shown = ShownClientRect();
    return {ClientWidth() - width, shown.Top, ClientWidth(), shown.Bottom};
}

TRect TDateTimePicker::TextRect() const
{
    const int left = FShowCheckbox ? CheckBoxSize + 6 : 2;
    return {left, 0, ButtonRect().Left - 1, ClientHeight()};
}

void TDateTimePicker::Paint()
{
    TCanvas& c = *Canvas();
    const TColor background = Enabled() ? Color() : clBtnFace;
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(background);
    c.FillRect(ClientRect());
    if (FShowCheckbox) {
        const int top = (ClientHeight() - CheckBoxSize) / 2;
        TRect box{3, top, 3 + CheckBoxSize, top + CheckBoxSize};
        DrawFrameControl(c.Handle(), box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (FChecked ? DFCS_CHECKED : 0) | (Enabled() ? 0 : DFCS_INACTIVE));
    }
    c.Font()->Assign(&Font());
    const bool active = Enabled() && FChecked;
    const TRect text = TextRect();
    int x = text.Left;
    const TRect shown = ShownClientRect();
    const int y = shown.Top + (shown.Height() - c.TextHeight("0")) / 2;
    const auto& parts = FFields->Parts();
    const auto& editable = FFields->Editable();
    const bool editing = Focused() && active && !editable.empty();
    // A refused date stays marked once the focus has gone on, so the refusal is seen.
    const bool marked = active && !editable.empty() && TypingRefused();
    for (size_t i = 0; i < parts.size(); ++i) {
        const int at = static_cast<int>(i);
        const bool fieldAt = !editable.empty() && at == editable[static_cast<size_t>(FField)];
        const bool current = editing && (FAllSelected ? at >= editable.front() && at <= editable.back() : fieldAt);
        const std::string shown =
            editing || marked ? PartShown(i) : ui::TDateTimeFields::PartText(parts[i], FDateTime);
        const bool refused = marked && fieldAt;
        const int w = c.TextWidth(shown);
        c.Brush()->SetColor(refused ? clRed : current ? clHighlight : background);
        c.Font()->SetColor(current || refused ? clHighlightText : active ? Font().Color() : clGrayText);
        c.TextOut(x, y, shown);
        x += w;
    }
    TRect button = ButtonRect();
    const unsigned inactive = Enabled() ? 0 : DFCS_INACTIVE;
    if (!HasUpDown()) {
        DrawFrameControl(c.Handle(), button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | inactive | (DroppedDown() ? DFCS_PUSHED : 0));
        return;
    }
    const int middle = button.Top + button.Height() / 2;
    TRect up{button.Left, button.Top, button.Right, middle}, down{button.Left, middle, button.Right, button.Bottom};
    DrawFrameControl(c.Handle(), up, DFC_SCROLL, DFCS_SCROLLUP | inactive);
    DrawFrameControl(c.Handle(), down, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
}

int TDateTimePicker::FieldAt(int X) const
{
    TCanvas& c = *Canvas();
    c.Font()->Assign(&Font());
    int x = TextRect().Left;
    const auto& parts = FFields->Parts();
    const auto& editable = FFields->Editable();
    int nearest = FField;
    for (size_t i = 0; i < parts.size(); ++i) {
        const int w = c.TextWidth(ui::TDateTimeFields::PartText(parts[i], FDateTime));
        const auto at = std::find(editable.begin(), editable.end(), static_cast<int>(i));
        if (at != editable.end()) {
            nearest = static_cast<int>(at - editable.begin());
            if (X < x + w) return nearest;
        }
        x += w;
    }
    return nearest;
}

// ---- Input

void TDateTimePicker::HandleGetDlgCode(TMessage& Message)
{
    TCustomControl::HandleGetDlgCode(Message);
    Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
    // While the calendar is down, Enter and Esc belong to it.
    if (DroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
}

void TDateTimePicker::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    // Only a digit typed straight after typing was handed here goes back as a fifth year digit.
    const bool digitKey = (Key >= '0' && Key <= '9') || (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9);
    if (!digitKey && Key != VK_SHIFT) FHandedFrom = nullptr;
    if ((Key == VK_F4 && !Shift.Contains(ssAlt)) || ((Key == VK_DOWN || Key == VK_UP) && Shift.Contains(ssAlt))) {
        if (DroppedDown()) CloseUp(true);
        else DropDown();
        Key = 0;
        return;
    }
    if (DroppedDown()) {
        // The calendar's keys: days, weeks and months, Enter takes, Esc leaves.
        const TDateTime day = FCalendar->Day();
        switch (Key) {
        case VK_LEFT: FCalendar->SetDay(day - 1); break;
        case VK_RIGHT: FCalendar->SetDay(day + 1); break;
        case VK_UP: FCalendar->SetDay(day - 7); break;
        case VK_DOWN: FCalendar->SetDay(day + 7); break;
        case VK_PRIOR: FCalendar->SetDay(IncMonth(day, -1)); break;
        case VK_NEXT: FCalendar->SetDay(IncMonth(day, 1)); break;
        case VK_RETURN: CloseUp(true); break;
        case VK_ESCAPE: CloseUp(false); break;
        default: return;
        }
        Key = 0;
        return;
    }
    if (!FChecked) return;
    const int last = static_cast<int>(FFields->Editable().size()) - 1;
    if (Key == 'A' && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
        // The whole date selected: what is typed next is a date from its first field on.
        SetFieldIndex(0);
        EndTypedDate();
        FAdvancedByDigits = false;
        FAllSelected = true;
        FTypingWhole = true;
        Key = 0;
        return;
    }
    if (Key == 'V' && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
        PasteDate();
        Key = 0;
        return;
    }
    if (Key == VK_BACK || Key == VK_DELETE) {
        ClearTyped(Key == VK_BACK);
        Key = 0;
        return;
    }
    switch (Key) {
    case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END: case VK_UP: case VK_DOWN:
        FAdvancedByDigits = false;
        FOneDigit.clear();
        FRefusedWhole = false;
        FTypingWhole = false;
        FHourTyped = false;
        FHourOfDayTyped = false;
        break;
    default: break;
    }
    // From the whole date selected, Left goes to its start and Right to its end, as in a text.
    const bool all = FAllSelected;
    switch (Key) {
    case VK_LEFT: all ? SetFieldIndex(0) : MoveField(-1); break;
    case VK_RIGHT: all ? SetFieldIndex(last) : MoveField(1); break;
    case VK_HOME: SetFieldIndex(0); break;
    case VK_END: SetFieldIndex(last); break;
    case VK_UP:
    case VK_DOWN:
        FAllSelected = false;
        CommitTyped();
        UserSets(ui::TDateTimeFields::Step(FDateTime, CurrentField(), Key == VK_UP ? 1 : -1));
        break;
    default: return;
    }
    Key = 0;
}

void TDateTimePicker::KeyPress(char32_t& Key)
{
    TCustomControl::KeyPress(Key);
    if (Key == U' ' && FShowCheckbox) {
        SetChecked(!FChecked);
        DateTimeChanged(!FChecked);
        Key = 0;
        return;
    }
    if (!FChecked || DroppedDown()) return;
    // A digit straight after typing was handed here from a year of four digits is its fifth.
    if (TDateTimePicker* from = std::exchange(FHandedFrom, nullptr); from && Key >= U'0' && Key <= U'9') {
        const char digit = static_cast<char>(Key);
        Key = 0;
        from->TakeBackFifthYearDigit(digit);
        return;
    }
    // The rest of a date refused at a field that cannot hold its number is not typed on.
    if (FRefusedWhole && Key >= U' ') {
        Key = 0;
        return;
    }
    // A typed character replaces the whole date from its first field, the field current.
    if (Key >= U' ' && std::exchange(FAllSelected, false)) Invalidate();
    const bool advanced = std::exchange(FAdvancedByDigits, false);
    const std::string oneDigit = std::exchange(FOneDigit, {});
    if (CurrentField() == ui::TDateField::AmPm && Key >= U'A') {
        if (FHourOfDayTyped) {
            // The hour typed already names the half of the day.
            RefuseTypedTime(rtl::Utf32ToUtf8(std::u32string(1, Key)));
            Key = 0;
            return;
        }
        // A or P chooses the half of the day.
        FTyped.clear();
        UserSets(ui::TDateTimeFields::TypeLetter(FDateTime, CurrentField(), Key));
        Invalidate();
        Key = 0;
        return;
    }
    if (Key < U'0' || Key > U'9') {
        FFilledYear.clear();
        // The separator after digits that completed a field has been met by moving on.
        if (advanced && SeparatorPrecedesField(Key)) {
            Key = 0;
            return;
        }
        const bool separates = SeparatorFollowsField(Key);
        // Past a refused date, a character that leads to no other field of it (the space before
        // a time) ends it: what follows is typed neither into the date nor into the time.
        const auto& editable = FFields->Editable();
        const bool toDateField = separates && static_cast<size_t>(FField) + 1 < editable.size() &&
                                 ui::TTypedDate::Holds(FFields->Parts()[static_cast<size_t>(editable[FField + 1])].Field);
        if (TypingRefused() && Key >= U' ' && ui::TTypedDate::Holds(CurrentField()) && !toDateField) {
            FRefusedWhole = true;
            Key = 0;
            return;
        }
        // The separator that follows the field takes its digits and moves on, as a date is typed.
        if (separates) {
            MoveField(1);
            Key = 0;
        }
        return;
    }
    FRefusedDigits.clear();
    const ui::TDateField field = CurrentField();
    const char digit = static_cast<char>(Key);
    Key = 0;
    if (!FFilledYear.empty() && field == ui::TDateField::Year) {
        RefuseTypedYear(FFilledYear + digit);
        return;
    }
    FFilledYear.clear();
    if (FTyped.empty()) FTypedFrom = FDateTime;
    std::string digits = FTyped;
    if (ui::TTypedDate::Holds(field)) {
        // In a date typed whole, a digit straight after one that completed its field, or one that
        // would make the field's number too large (31 or 13 as a month), is no start of the next
        // number: the date is read in the fields' order and refused, its digits never spilling
        // into later fields. Typed into one field, such a digit begins the field anew.
        if (FTypingWhole && !oneDigit.empty() && (FOneDigitAt == FField || (advanced && FOneDigitAt == FField - 1))) {
            RefuseTypedWhole(FOneDigitAt, oneDigit + digit);
            return;
        }
        const std::string before = digits;
        const bool full = ui::TDateTimeFields::CollectDigit(field, digit - '0', digits);
        if (FTypingWhole && !before.empty() && digits.size() == 1) {
            RefuseTypedWhole(FField, before + digit);
            return;
        }
        if (!full) {
            FollowTyped(FTypedFrom, digits, {});
            return;
        }
        const int at = FField;
        TakeDateDigits(digits);
        if (field == ui::TDateField::Year && digits.size() == 4 && !TypingRefused()) FFilledYear = digits;
        if (digits.size() == 1 && !TypingRefused()) {
            FOneDigit = digits;
            FOneDigitAt = at;
        }
        return;
    }
    if (field == ui::TDateField::AmPm) {
        // The half of the day takes no digit: one typed here is the rest of a number the field
        // before could not hold (the second 9 of 99 minutes).
        RefuseTypedTime(std::string(1, digit));
        return;
    }
    const std::string typed = digits + digit;
    bool refused = false;
    std::string collected = digits;
    const bool hourOfDay = field == ui::TDateField::Hour12 &&
                           ui::TDateTimeFields::CollectDigit(field, digit - '0', collected) && std::stoi(collected) > 12;
    const bool hour = field == ui::TDateField::Hour12 || field == ui::TDateField::Hour;
    if (hour && FTyped.empty()) {
        FHourTyped = true;
        FHourTypedFrom = FTypedFrom;
    }
    const TDateTime value = ui::TDateTimeFields::TypeDigit(FTypedFrom, field, digit - '0', digits, &refused);
    FollowTyped(value, digits, refused ? typed : std::string());
    if (field == ui::TDateField::Hour12 && digits.empty()) FHourOfDayTyped = hourOfDay && !refused;
}

void TDateTimePicker::RefuseTypedTime(std::string Typed)
{
    // The rest of the time is not typed on; the time goes back to before its hour was typed.
    FTyped.clear();
    if (std::exchange(FHourTyped, false)) {
        FFollowingTyped = true;
        UserSets(FHourTypedFrom);
        FFollowingTyped = false;
    }
    FHourOfDayTyped = false;
    FRefusedWhole = true;
    RefuseTyped(std::move(Typed));
}

void TDateTimePicker::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    FHandedFrom = nullptr;
    if (Button != mbLeft || !Enabled()) return;
    FOneDigit.clear();
    FTypingWhole = false;
    FHourTyped = false;
    FHourOfDayTyped = false;
    if (CanFocus() && !Focused()) SetFocus();
    const TPoint p{X, Y};
    if (FShowCheckbox && p.X < CheckBoxSize + 5) {
        SetChecked(!FChecked);
        DateTimeChanged(!FChecked);
        return;
    }
    const TRect button = ButtonRect();
    if (p.X >= button.Left) {
        if (!HasUpDown()) {
            if (DroppedDown()) CloseUp(true);
            else DropDown();
        } else if (FChecked) {
            CommitTyped();
            const bool up = p.Y < button.Top + button.Height() / 2;
            UserSets(ui::TDateTimeFields::Step(FDateTime, CurrentField(), up ? 1 : -1));
        }
        return;
    }
    SetFieldIndex(FieldAt(p.X));
}

void TDateTimePicker::HandleKillFocus(TMessage& Message)
{
    // The field takes its typed digits whenever the keyboard goes elsewhere, to a control set
    // inside this one too (which is no exit): none waits to be taken by a later key, so what
    // the field shows once left is its value. A date held for a later field is refused.
    FHandedFrom = nullptr;
    FinishTyping();
    // A refusal was seen while typing; once left, the field shows the value it holds, and the
    // next date typed starts from it.
    if (TypingRefused()) {
        FRefusedDigits.clear();
        Invalidate();
    }
    EndTypedDate();
    FAllSelected = false;
    FOneDigit.clear();
    FTypingWhole = false;
    TCustomControl::HandleKillFocus(Message);
}

void TDateTimePicker::HandleExit(TMessage& Message)
{
    CloseUp(false);
    TCustomControl::HandleExit(Message);
    Invalidate();
}

// ---- Calendar

void TDateTimePicker::DropDown()
{
    if (HasUpDown() || DroppedDown() || !Enabled() || !FChecked) return;
    CommitTyped();
    FCalendar = std::make_unique<TCalendarPopup>(*this);
    if (OnDropDown) OnDropDown(this);
    if (!FCalendar) return;
    FCalendar->Open(ClientToScreen({-NonClientMargins().Left, ClientHeight() + NonClientMargins().Bottom}));
    Invalidate();
}

void TDateTimePicker::CloseUp(bool Accept)
{
    if (!FCalendar) return;
    const TDateTime day = FCalendar->Day();
    // The popup goes once its own message handling is done.
    FCalendar->Withdraw();
    FCalendar.release()->Release();
    Invalidate();
    if (Accept) {
        int year = 0, month = 0, dayOfMonth = 0, hour = 0, minute = 0, second = 0, msec = 0;
        DecodeDate(day, year, month, dayOfMonth);
        DecodeTime(FDateTime, hour, minute, second, msec);
        UserSets(EncodeDateTime(year, month, dayOfMonth, hour, minute, second, msec));
    }
    if (OnCloseUp) OnCloseUp(this);
}
