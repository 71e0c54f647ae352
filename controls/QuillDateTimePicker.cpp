// TQuillDateTimePicker: the kinds, the companion time picker and its place,
// the date and time parts, AutoTab across the date fields, the check box's
// hold on the companion, and the attached label.
#include "controls/QuillDateTimePicker.h"

#include <cmath>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/VirtualKeys.h"
#include "render/QuillStyleIF.h"
#include "render/ThemeBinders.h"

namespace {

// A provisional size: UpdateTimePicker replaces it with one measured from the displayed text.
constexpr int CompanionWidth = 90, CompanionHeight = 17;

// Value's day with the hours, minutes and seconds of Time (milliseconds dropped).
TDateTime DayWithTime(TDateTime Day, TDateTime Time)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(Day, year, month, day);
    DecodeTime(Time, hour, minute, second, msec);
    return EncodeDateTime(year, month, day, hour, minute, second, 0);
}

} // namespace

TQuillDateTimePicker::TQuillDateTimePicker(TComponent* AOwner) : TCustomDateTimePicker(AOwner)
{
    // Set before anything here can ask for a label, so that a new label gets the picker's font and
    // click handlers.
    FLabelLink.OnLabelCreated = [this](TLabel& Label) {
        Label.SetFont(LabelFont());
        Label.SetParentFont(ParentFont());
        ForwardLabelClicks(Label, this, OnLabelClick, OnLabelDblClick);
    };
    ApplyBorderStyle(bsSingle);
    // Undoes the inherited constructor's setting, so the flat outline in PaintNonClient is not
    // drawn for this class.
    SetCtl3D(true);
    // FKind starts as dkDateTime, so a new picker has its companion at once; choosing another kind
    // later removes it.
    CreateTimePicker();
    UpdateTimePicker();
}

// The label sits on the picker's parent, not on the picker, so it is deleted explicitly. The
// companion has this picker as its owner and needs no line here.
TQuillDateTimePicker::~TQuillDateTimePicker() { delete FLabelLink.Label(); }

void TQuillDateTimePicker::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TCustomDateTimePicker::HandleNotification(AComponent, Operation);
    if (Operation != opRemove) return;
    FLabelLink.Forget(AComponent);
    // Clears the pointer when the companion is destroyed from elsewhere. The other methods test
    // FTimePicker for null before using it and would otherwise reach a dead object.
    if (AComponent == FTimePicker) FTimePicker = nullptr;
}

std::string TQuillDateTimePicker::Version() const
{
    const std::uint32_t v = GetVersionNr();
    return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 0xFF) + "." + std::to_string((v >> 8) & 0xFF) +
           "." + std::to_string(v & 0xFF);
}

void TQuillDateTimePicker::DoChange()
{
    if (OnChange) OnChange(this);
}

void TQuillDateTimePicker::DoClick()
{
    if (OnClick) OnClick(this);
}

// ---- Kind and value

void TQuillDateTimePicker::SetKind(TQuillDateTimeKind Value)
{
    if (Value == FKind) return;
    // Has to come before the calls below, since CreateTimePicker and UpdateTimePicker both decide
    // by FKind.
    FKind = Value;
    // The inherited picker knows only date or time. dkDateTime runs as a date picker, and the
    // companion shows the time.
    TDateTimePicker::SetKind(Value == dkTime ? dtkTime : dtkDate);
    if (Value == dkTime && !FTimeFormat.empty()) SetFormat(FTimeFormat);
    if (Value == dkDateTime) CreateTimePicker();
    UpdateTimePicker();
}

TDateTime TQuillDateTimePicker::DateTime() const
{
    if (!FTimePicker) return TDateTimePicker::DateTime();
    return DayWithTime(TDateTimePicker::DateTime(), FTimePicker->Time());
}

void TQuillDateTimePicker::ApplyDateTime(TDateTime Value)
{
    // The fraction of a TDateTime counts forward within the day even when the number is negative,
    // hence the abs: -1.25 gives 0.25, six o'clock. The seconds are whole afterwards, so both
    // pickers get the same value.
    const TDateTime value = DayWithTime(Value, std::abs(Value - std::trunc(Value)));
    TDateTimePicker::SetDateTime(value);
    if (FKind == dkDateTime && !FTimePicker) CreateTimePicker();
    if (FTimePicker) FTimePicker->SetDateTime(value);
}

// Replaces the day and keeps the time now shown, whichever picker holds it.
void TQuillDateTimePicker::SetDate(TDateTime Value) { ApplyDateTime(DayWithTime(Value, Time())); }

TDateTime TQuillDateTimePicker::Time() const
{
    if (FKind == dkDateTime && FTimePicker) return FTimePicker->Time();
    return TDateTimePicker::Time();
}

void TQuillDateTimePicker::SetTime(TDateTime Value)
{
    ApplyDateTime(DayWithTime(DateTime(), std::abs(Value - std::trunc(Value))));
    UpdateTimePicker();
}

void TQuillDateTimePicker::SetTimeFormat(const std::string& Value)
{
    if (FTimePicker) FTimePicker->SetFormat(Value);
    if (FKind == dkTime) SetFormat(Value);
    // Kept for later as well: SetKind applies it on a change to dkTime, and UpdateTimePicker gives
    // it to the companion.
    FTimeFormat = Value;
    UpdateTimePicker();
}

void TQuillDateTimePicker::ApplyAutoTab(bool Value)
{
    TCustomDateTimePicker::ApplyAutoTab(Value);
    if (FTimePicker) FTimePicker->SetAutoTab(Value);
}

void TQuillDateTimePicker::ApplyBorderStyle(TBorderStyle Value)
{
    TCustomDateTimePicker::ApplyBorderStyle(Value);
    UpdateTimePicker();
}

// ---- Companion

void TQuillDateTimePicker::CreateTimePicker()
{
    // Does nothing for other kinds or when a companion exists, so the constructor, SetKind,
    // ApplyDateTime and Loaded can each call it freely.
    if (FKind != dkDateTime || FTimePicker) return;
    FTimePicker = new TCustomDateTimePicker(this);
    // Has the companion's destruction reported to HandleNotification.
    FTimePicker->FreeNotification(this);
    FTimePicker->SetParent(this);
    FTimePicker->SetBounds(0, 0, CompanionWidth, CompanionHeight);
    FTimePicker->SetVisible(false);
    FTimePicker->SetEnabled(Enabled());
    FTimePicker->SetKind(dtkTime);
    // Asks the inherited DateTime on purpose. FTimePicker is already set, so this class's own
    // DateTime would take the time from the new companion itself.
    FTimePicker->SetDateTime(TDateTimePicker::DateTime());
    FTimePicker->SetAutoTab(AutoTab());
    // The handlers are attached after the first SetDateTime, so creating the companion does not
    // raise the picker's change events.
    FTimePicker->OnChange = [this](TObject*) {
        DoChange();
        if (OnTimeChange) OnTimeChange(this);
    };
    FTimePicker->OnClick = [this](TObject*) { DoClick(); };
    FTimePicker->OnKeyPress = [this](TObject* Sender, char32_t& Key) { TimePickerKeyPress(Sender, Key); };
    FTimePicker->OnKeyDown = [this](TObject*, unsigned short& Key, TShiftState Shift) {
        if (OnKeyDown) OnKeyDown(this, Key, Shift);
        // The calendar's keys open it from the time too; the date takes the focus, so that the
        // calendar's own keys reach it.
        const bool alt = Shift.Contains(ssAlt);
        // F4 alone or Alt with Up or Down opens the calendar; Alt+F4 passes through. The user's
        // OnKeyDown ran first and may have changed Key, which is then what is tested here. Setting
        // Key to 0 marks it as used.
        if ((Key == VK_F4 && !alt) || ((Key == VK_DOWN || Key == VK_UP) && alt)) {
            Key = 0;
            if (CanFocus()) SetFocus();
            if (!DroppedDown()) DropDown();
        }
    };
}

void TQuillDateTimePicker::FollowChecked()
{
    // The check box counts only while it is shown; without one the companion just follows Enabled.
    if (FTimePicker) FTimePicker->SetEnabled(Enabled() && (Checked() || !ShowCheckbox()));
}

void TQuillDateTimePicker::UpdateTimePicker()
{
    // The flag turns away calls that come back in while the companion's properties are being set
    // below.
    if (!FTimePicker || FUpdatingTimePicker) return;
    FUpdatingTimePicker = true;
    if (FTimePicker->Parent() != this) FTimePicker->SetParent(this);
    FTimePicker->SetColor(Color());
    FollowChecked();
    FTimePicker->SetVisible(FKind == dkDateTime);
    // DateTime joins the picker's day with the companion's time, so this gives the companion the
    // current day and leaves its time as it was, down to the second.
    FTimePicker->SetDateTime(DateTime());
    FTimePicker->SetFormat(FTimeFormat);
    FTimePicker->Font().Assign(&Font());
    FUpdatingTimePicker = false;
    // While the form is loading, a hidden companion is kept; Loaded runs this method again and
    // settles it.
    if (!FTimePicker->Visible() && !ComponentState().Contains(csLoading)) {
        // Leaving dkDateTime removes the companion.
        delete FTimePicker;
        FTimePicker = nullptr;
        return;
    }
    // A one-pixel bitmap lends a canvas to measure on. The width depends on format, font and
    // displayed text, so a change to the first two needs this method to run again.
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(&Font());
    const int w = probe.Canvas()->TextWidth(FTimePicker->DisplayText()) + 31;
    if (!IsVistaOrNewer()) {
        FTimePicker->SetBounds(Width() - w - 21, -2, w, Height());
        return;
    }
    // Bevels take room at the right and the bottom.
    const int q = (BevelInner() != bvNone || BevelOuter() != bvNone) && BevelKind() != bkNone ? 4 : 0;
    const render::TThemeLibraryBinder& binder = render::ControlsThemeBinder();
    // The binder is asked for an active theme only once it is known to be loaded. In the themed
    // case with Width 200, w 81 and no bevel, the metro border puts the companion at 98 and
    // otherwise it goes to 85, leaving 21 or 34 pixels for the button.
    if (!CommonControlsThemed() || !binder.Loaded()) FTimePicker->SetBounds(Width() - w - q - 23, -2, w, Height() - q);
    else if (!binder.IsThemeActive()) FTimePicker->SetBounds(Width() - w - q - 21, 2, w, Height() - q - 4);
    else FTimePicker->SetBounds(Width() - w - q - (MetroBorder() ? 21 : 34), 1, w, Height() - q - 2);
}

void TQuillDateTimePicker::BoundsChanged()
{
    TCustomDateTimePicker::BoundsChanged();
    UpdateTimePicker();
}

void TQuillDateTimePicker::Paint()
{
    TCustomDateTimePicker::Paint();
    if (!FFirstRun) return;
    // Cleared before the update, so that a paint it causes does not start another.
    FFirstRun = false;
    UpdateTimePicker();
}

void TQuillDateTimePicker::Loaded()
{
    TCustomDateTimePicker::Loaded();
    CreateTimePicker();
    UpdateTimePicker();
    if (!Checked() && FTimePicker) FTimePicker->SetEnabled(false);
    FLabelLink.FollowEnabled(Enabled());
    UpdateLabel();
}

// ---- Check box

void TQuillDateTimePicker::SetDateTimeValue(TDateTime Value)
{
    TCustomDateTimePicker::SetDateTimeValue(Value);
    if (!ShowCheckbox() || !FTimePicker) return;
    FollowChecked();
    // An enabled companion makes the next DateTimeChanged skip its check box handling once; that
    // method then clears the flag.
    FIgnoreTimePickerCheck = FTimePicker->Enabled();
}

void TQuillDateTimePicker::DateTimeChanged(bool Unchecked)
{
    TCustomDateTimePicker::DateTimeChanged(Unchecked);
    if (ShowCheckbox() && FTimePicker && !FIgnoreTimePickerCheck) {
        FollowChecked();
        // Unchecked overrules FollowChecked, whatever Checked() reports at this moment.
        if (Unchecked) FTimePicker->SetEnabled(false);
    }
    FIgnoreTimePickerCheck = false;
}

void TQuillDateTimePicker::SetChecked(bool Value)
{
    TCustomDateTimePicker::SetChecked(Value);
    if (ShowCheckbox()) FollowChecked();
}

void TQuillDateTimePicker::SetEnabled(bool Value)
{
    TCustomDateTimePicker::SetEnabled(Value);
    FLabelLink.FollowEnabled(Value);
    // Comes after the inherited call, because FollowChecked reads Enabled().
    FollowChecked();
}

// ---- AutoTab across the date fields

void TQuillDateTimePicker::AdvanceTimeField()
{
    if (FKind == dkTime) {
        TCustomDateTimePicker::AdvanceTimeField();
        return;
    }
    const ui::TDateField field = CurrentField();
    const bool dateField = field == ui::TDateField::Day || field == ui::TDateField::Month || field == ui::TDateField::Year;
    // Stays put until the digit has completed a day, month or year field.
    if (!FieldCompleted() || !dateField) return;
    auto toCompanion = [this] {
        if (FTimePicker) HandTypingTo(*FTimePicker);
    };
    const std::string& format = Format();
    // Without a format the year is taken as the last field, and completing it passes typing on to
    // the time.
    if (format.empty()) {
        if (field == ui::TDateField::Year) toCompanion();
        else AdvanceAfterDigits();
        return;
    }
    // The format's last letter names the last field: "dd/MM/yyyy" hands over after the year,
    // "yyyy-MM-dd" after the day. A format ending in any other character has no last field here,
    // so typing just advances within the date.
    const char last = format.back();
    const bool lastField = ((last == 'd' || last == 'D') && field == ui::TDateField::Day) ||
                           ((last == 'm' || last == 'M') && field == ui::TDateField::Month) ||
                           ((last == 'y' || last == 'Y') && field == ui::TDateField::Year);
    if (lastField) toCompanion();
    else AdvanceAfterDigits();
}

// ---- Label

void TQuillDateTimePicker::SetLabelCaption(const std::string& Value)
{
    FLabelLink.SetCaption(*this, Value);
    UpdateLabel();
}

void TQuillDateTimePicker::SetLabelPosition(TLabelPosition Value)
{
    FLabelLink.SetPosition(Value);
    UpdateLabel();
}

void TQuillDateTimePicker::SetLabelMargin(int Value)
{
    FLabelLink.SetMargin(Value);
    UpdateLabel();
}

void TQuillDateTimePicker::SetLabelTransparent(bool Value)
{
    FLabelLink.SetTransparent(Value);
    UpdateLabel();
}

void TQuillDateTimePicker::SetLabelAlwaysEnabled(bool Value)
{
    FLabelLink.SetAlwaysEnabled(Value);
    // Takes effect at once, even on a label that was disabled along with the picker.
    if (PickerLabel() && Value) PickerLabel()->SetEnabled(true);
    Invalidate();
}

void TQuillDateTimePicker::UpdateLabel() { FLabelLink.Update(*this, Focused(), ParentFont()); }

void TQuillDateTimePicker::SetParent(TWinControl* AParent)
{
    TCustomDateTimePicker::SetParent(AParent);
    // The label becomes a sibling of the picker under the same parent, so it has to be moved along
    // whenever the parent changes.
    FLabelLink.SetParent(AParent);
    UpdateLabel();
}

void TQuillDateTimePicker::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomDateTimePicker::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Bounds can be set before there is a label or before it has a parent; then there is nothing
    // to place yet.
    if (PickerLabel() && PickerLabel()->Parent()) UpdateLabel();
}

void TQuillDateTimePicker::CMVisibleChanged(TMessage& Message)
{
    TCustomDateTimePicker::CMVisibleChanged(Message);
    // As a sibling the label does not vanish with the picker, so its visibility is passed on by
    // hand.
    FLabelLink.SetVisible(Visible());
}

void TQuillDateTimePicker::HandleEnter(TMessage& Message)
{
    TCustomDateTimePicker::HandleEnter(Message);
    FLabelLink.ShowFocus(true);
}

void TQuillDateTimePicker::HandleExit(TMessage& Message)
{
    TCustomDateTimePicker::HandleExit(Message);
    FLabelLink.ShowFocus(false);
}
