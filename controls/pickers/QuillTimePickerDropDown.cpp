/*
 * Keeps one time of day in step between a fixed-width text, a popup watch and an optional picker.
 * SetTime is the usual way in: it stores FTime and rewrites the text under FInternalCall, so that
 * Change does not parse the control's own writing. Typing goes the other way: WMChar overwrites
 * one character through PlaceTimeDigit, and Change parses the text into FTime. While the popup is
 * open the watch leads, the picker only moves the watch, and DropDownHidden takes the watch's time
 * at the end. A cancel must therefore put back the watch as well as FTime.
 */
#include "controls/pickers/QuillTimePickerDropDown.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "controls/QuillEditInput.h"
#include "controls/dropdown/DropDownForm.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Beep.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/VirtualKeys.h"

namespace controls {

namespace {

// Ctrl with a letter reaches WM_CHAR as the letter's place in the alphabet, so Ctrl+A is 1.
constexpr char32_t CtrlA = 1;

std::string Separator() { return std::string(1, FormatSettings().TimeSeparator); }

std::string TwoDigits(int Value) { return Value < 10 ? "0" + std::to_string(Value) : std::to_string(Value); }

// Strips blanks only, at both ends. The early return is needed because substr throws when its
// start is npos, which is what a text of blanks alone would give it.
std::string Trimmed(const std::string& Text)
{
    const auto first = Text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

// std::stoi throws on text that is no number, so TypedTime checks each part with IsTwoDigitNumber
// first. An empty part is 0, as the second is when seconds are not shown.
int PartValue(const std::string& Part) { return Part.empty() ? 0 : std::stoi(Part); }

} // namespace

// The size is checked before Part[1] is read. "7" and "07" pass, "123" and "7 " do not. The range
// is not looked at, so "99" passes too.
bool IsTwoDigitNumber(const std::string& Part)
{
    if (Part.empty()) return true;
    if (Part.size() > 2 || !IsDigit(static_cast<unsigned char>(Part[0]))) return false;
    return Part.size() == 1 || IsDigit(static_cast<unsigned char>(Part[1]));
}

// Overwrites one character and never inserts, so the text keeps its length. In "09:30:00" a "2" at
// 0 makes the hour 29, which is above 23, but 20 is possible, so the text becomes "20:30:00". A
// "3" there is refused since 30 is above 23, and in "23:30:00" a "9" at 1 is refused because only
// a first digit may change its neighbour.
bool PlaceTimeDigit(std::string& Text, int Pos, char Digit, char Separator)
{
    if (Pos < 0 || Pos >= static_cast<int>(Text.size()) || Text[static_cast<std::size_t>(Pos)] == Separator) return false;
    const std::size_t at = static_cast<std::size_t>(Pos);
    // The part begins after the last separator before the digit. A start of 0 means there is none,
    // which is how the hour is told from the minute and second below.
    const std::size_t start = Text.rfind(Separator, at) == std::string::npos ? 0 : Text.rfind(Separator, at) + 1;
    // find gives npos in the last part; the minimum turns that into the end of the text.
    const std::size_t end = std::min(Text.find(Separator, at), Text.size());
    const int most = start == 0 ? 23 : 59;
    std::string part = Text.substr(start, end - start);
    part[at - start] = Digit;
    // A blank, or anything else that is no digit (a pasted text), counts as 0.
    auto value = [](const std::string& Digits) {
        int n = 0;
        for (char c : Digits) n = n * 10 + (IsDigit(static_cast<unsigned char>(c)) ? c - '0' : 0);
        return n;
    };
    if (value(part) > most) {
        // A first digit that can begin the part ("2" over the hour 09) leads a zero.
        if (at != start || part.size() != 2 || value(part.substr(0, 1)) * 10 > most) return false;
        part[1] = '0';
    }
    // The part goes back at its old length, so separators and caret positions stay valid for the
    // caller.
    Text.replace(start, part.size(), part);
    return true;
}

TQuillTimePickerDropDown::TQuillTimePickerDropDown(TComponent* AOwner)
    : TQuillCustomDropDown(AOwner), FWatchAppearance(std::make_unique<TWatchAppearance>()),
      FWatchSettings(std::make_unique<TWatchSettings>())
{
    // The base constructor styled the drop-down before the watch's look existed.
    SetComponentStyle(GetComponentStyle());
    // Builds the popup's controls at once, because the key and closing handlers use FQuillWatch
    // without a null check.
    CreateDropDownForm();
    // WMChar drops characters while the editor is disabled, so typing does nothing until the owner
    // enables it.
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    // FTime already starts at 0, which the text written here shows, so Change has nothing to read
    // back.
    FInternalCall = true;
    SetMask();
    SetRawText(FormatTimeText(0, 0, 0));
    FInternalCall = false;
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
}

// Both handlers capture this. Detaching them keeps a late change of the watch or picker from
// calling into an object that is being destroyed.
TQuillTimePickerDropDown::~TQuillTimePickerDropDown()
{
    if (FQuillWatch) FQuillWatch->OnChange = nullptr;
    if (FDateTimePicker) FDateTimePicker->OnChange = nullptr;
}

// With ":" as separator this gives "!90:00:00;1; ", or "!90:00;1; " without seconds. It depends on
// FShowSeconds, so it has to be rebuilt when that changes.
void TQuillTimePickerDropDown::SetMask()
{
    const std::string sep = Separator();
    FEditMask = "!90" + sep + "00" + (FShowSeconds ? sep + "00" : std::string()) + ";1; ";
}

// Pads each part to two digits, so 9, 5, 0 gives "09:05:00". The length of 8, or 5 without
// seconds, is what TypedTime accepts as complete. The values are not checked here.
std::string TQuillTimePickerDropDown::FormatTimeText(int Hour, int Minute, int Second) const
{
    std::string text = TwoDigits(Hour) + Separator() + TwoDigits(Minute);
    if (FShowSeconds) text += Separator() + TwoDigits(Second);
    return text;
}

// Puts the flag back to its former value instead of false, so a call made inside another internal
// write does not end the outer one's protection.
void TQuillTimePickerDropDown::WriteOwnText(const std::string& Text)
{
    const bool was = FInternalCall;
    FInternalCall = true;
    SetRawText(Text);
    FInternalCall = was;
}

void TQuillTimePickerDropDown::SetTime(TDateTime Value)
{
    // Set even when the time is unchanged: a time set by code, by stepping or by the popup becomes
    // the one HandleKillFocus falls back to.
    FTimeAtFocus = Value;
    // An equal time leaves the text untouched too. Callers that need the text written again must
    // change FTime first, as SetShowSeconds does, or write it themselves.
    if (Value == FTime) return;
    FTime = Value;
    const TTimeParts p = TimePartsOf(Value);
    WriteOwnText(FormatTimeText(p.Hour, p.Minute, p.Second));
}

void TQuillTimePickerDropDown::SetShowSeconds(bool Value)
{
    if (Value == FShowSeconds) return;
    FShowSeconds = Value;
    // Emptied as an internal write, so Change does not parse it and FTime survives while the
    // layout changes.
    WriteOwnText("");
    SetMask();
    const TDateTime time = FTime;
    // Moved by a day, so that writing the same time again is no skipped change.
    FTime = time + 1;
    SetTime(time);
}

void TQuillTimePickerDropDown::SetComponentStyle(TQORStyle AStyle)
{
    TQuillCustomDropDown::SetComponentStyle(AStyle);
    if (FWatchAppearance) TQuillWatch::ApplyComponentStyle(*FWatchAppearance, AStyle);
}

void TQuillTimePickerDropDown::SetTimeHour(int Value)
{
    TTimeParts p = TimePartsOf(FTime);
    if (Value == p.Hour || Value < 0 || Value > 23) return;
    // The whole part of a TDateTime is the day and the fraction the time, so floor keeps the date:
    // 10.25 (06:00) with hour 18 becomes 10.75. Minute, second and milliseconds are carried over.
    SetTime(std::floor(FTime) + EncodeTime(Value, p.Minute, p.Second, p.MSec));
    if (OnTimeChange) OnTimeChange(this);
}

void TQuillTimePickerDropDown::SetTimeMinute(int Value)
{
    TTimeParts p = TimePartsOf(FTime);
    if (Value == p.Minute || Value < 0 || Value >= 60) return;
    SetTime(std::floor(FTime) + EncodeTime(p.Hour, Value, p.Second, p.MSec));
    if (OnTimeChange) OnTimeChange(this);
}

void TQuillTimePickerDropDown::SetTimeSecond(int Value)
{
    TTimeParts p = TimePartsOf(FTime);
    if (Value == p.Second || Value < 0 || Value >= 60) return;
    SetTime(std::floor(FTime) + EncodeTime(p.Hour, p.Minute, Value, p.MSec));
    if (OnTimeChange) OnTimeChange(this);
}

// ---- The popup

void TQuillTimePickerDropDown::CreateDropDownForm()
{
    // The base comes first because the panel is parented to DropDownForm(). The null checks below
    // let this run again without creating the controls twice.
    TQuillCustomDropDown::CreateDropDownForm();
    if (!FPanelCtrl) {
        FPanelCtrl = new TPanel(this);
        FPanelCtrl->SetParent(DropDownForm());
        FPanelCtrl->SetBevelOuter(bvNone);
        FPanelCtrl->SetBevelInner(bvNone);
        FPanelCtrl->SetBounds(0, 0, WatchSize, 180);
    }
    if (!FQuillWatch) {
        FQuillWatch = new TQuillWatch(this);
        FQuillWatch->SetParent(FPanelCtrl);
        FQuillWatch->SetAlign(alClient);
    }
    SetDropDownControl(FPanelCtrl);
}

void TQuillTimePickerDropDown::BeforeDropDown()
{
    TQuillCustomDropDown::BeforeDropDown();
    // A click elsewhere closes the popup taking the watch's time.
    DropDownForm()->SetCancelOnDeActivate(false);
    // Taken before the watch's handler is attached, so it holds the time from before the popup
    // could change it. DoHideDropDown gives it back on a cancel.
    FTimeAtOpening = FTime;
    FPanelCtrl->SetColor(DropDownColor());
    TQuillWatch& w = *FQuillWatch;
    // Detached while the watch is loaded; otherwise settings applied here could reach
    // HandleWatchChange and overwrite FTime.
    w.OnChange = nullptr;
    w.SetAppearance(*FWatchAppearance);
    w.SetSettings(*FWatchSettings);
    w.SetShowAMPM(FShowWatchAMPM);
    w.SetShowNumbers(FShowWatchNumbers);
    w.SetAnimation(FAnimation);
    w.SetAnimationFactor(FAnimationFactor);
    // With Auto on, the watch is not given FTime and keeps its own time.
    if (!FWatchSettings->Auto()) w.SetTime(FTime);
    w.OnChange = [this](TObject*) { HandleWatchChange(); };
    if (FShowTimePicker) {
        // Created at the first opening that wants it, then kept and only hidden when
        // ShowTimePicker is off.
        if (!FDateTimePicker) {
            FDateTimePicker = new TDateTimePicker(this);
            FDateTimePicker->SetParent(FPanelCtrl);
            FDateTimePicker->SetKind(dtkTime);
            FDateTimePicker->SetAlign(alBottom);
        }
        FDateTimePicker->OnChange = nullptr;
        FDateTimePicker->SetFormat(FShowSeconds ? "HH:mm:ss" : "HH:mm");
        FDateTimePicker->SetDateTime(FTime);
        FDateTimePicker->SetVisible(true);
        FDateTimePicker->BringToFront();
        FDateTimePicker->OnChange = [this](TObject*) { HandlePickerChange(); };
        // The picker can hold the focus itself, so its keys are handed to the same handlers the
        // popup's control uses.
        FDateTimePicker->OnKeyDown = [this](TObject*, unsigned short& Key, TShiftState Shift) { ControlKeyDown(Key, Shift); };
        FDateTimePicker->OnKeyUp = [this](TObject*, unsigned short& Key, TShiftState Shift) { ControlKeyUp(Key, Shift); };
    } else if (FDateTimePicker) FDateTimePicker->SetVisible(false);
}

void TQuillTimePickerDropDown::AdaptDropDownSize(int& Width, int& Height)
{
    const int picker = FShowTimePicker && FDateTimePicker ? FDateTimePicker->Height() : 0;
    // Alignment goes off first so that the bounds set next hold. The panel grows by the picker's
    // height, which leaves the watch its square: a picker 24 high makes 170 by 194.
    FPanelCtrl->SetAlign(alNone);
    FPanelCtrl->SetBounds(0, 0, WatchSize, WatchSize + picker);
    TQuillCustomDropDown::AdaptDropDownSize(Width, Height);
}

void TQuillTimePickerDropDown::HandleWatchChange()
{
    const TDateTime watch = FQuillWatch->Time();
    // Compares hour and minute as seconds since midnight, 09:30 being 9 * 3600 + 30 * 60 = 34200.
    // Seconds are left out, so a watch that moves only by seconds does not touch the picker.
    if (FDateTimePicker && FShowTimePicker && TimePartsOf(FDateTimePicker->DateTime()).Minute * 60 +
                                                      TimePartsOf(FDateTimePicker->DateTime()).Hour * 3600 !=
                                                  TimePartsOf(watch).Minute * 60 + TimePartsOf(watch).Hour * 3600) {
        // Detached for the write, or HandlePickerChange would send the watch's own time back to
        // it.
        FDateTimePicker->OnChange = nullptr;
        FDateTimePicker->SetDateTime(watch);
        FDateTimePicker->OnChange = [this](TObject*) { HandlePickerChange(); };
        if (OnTimeChange) OnTimeChange(this);
    }
    SetTime(watch);
}

void TQuillTimePickerDropDown::HandlePickerChange()
{
    // The picker does not write FTime itself. Its time goes to the watch and reaches FTime through
    // HandleWatchChange or, at the latest, DropDownHidden. With Auto on it is not passed on.
    if (!FWatchSettings->Auto()) FQuillWatch->SetTime(FDateTimePicker->DateTime());
}

void TQuillTimePickerDropDown::DoHideDropDown(bool Cancel)
{
    // Esc leaves the time as it was when the popup opened, however far the
    // watch moved it meanwhile.
    if (Cancel && DroppedDown()) {
        // The watch has to go back as well, since DropDownHidden copies its time into FTime
        // afterwards. The DroppedDown test matters because FTimeAtOpening is stale while the popup
        // is closed.
        FQuillWatch->OnChange = nullptr;
        FQuillWatch->SetTime(FTimeAtOpening);
        SetTime(FTimeAtOpening);
    }
    TQuillCustomDropDown::DoHideDropDown(Cancel);
}

void TQuillTimePickerDropDown::DropDownHidden()
{
    TQuillCustomDropDown::DropDownHidden();
    // The watch outlives the popup, so it is detached until BeforeDropDown attaches it again;
    // changes it makes while hidden do not reach the value.
    FQuillWatch->OnChange = nullptr;
    SetTime(FQuillWatch->Time());
}

// ---- Keys

bool TQuillTimePickerDropDown::KeyStaysInPopup(unsigned short Key, TShiftState Shift) const
{
    // Page Up, Page Down, Up and Down step the time, so they are kept from the base class. With
    // Alt held they go through to it.
    const bool stepping = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    return stepping && !Shift.Contains(ssAlt);
}

void TQuillTimePickerDropDown::FormKeyDown(unsigned short& Key, TShiftState Shift)
{
    if (!KeyStaysInPopup(Key, Shift)) {
        // The base gets a copy, so the watch still receives the key if the base clears it. The
        // popup may be closed by then, hence the test that follows.
        unsigned short sent = Key;
        TQuillCustomDropDown::FormKeyDown(sent, Shift);
    }
    if (DroppedDown()) FQuillWatch->HandleWatchKey(Key);
}

void TQuillTimePickerDropDown::FormKeyUp(unsigned short& Key, TShiftState Shift)
{
    if (!KeyStaysInPopup(Key, Shift)) TQuillCustomDropDown::FormKeyUp(Key, Shift);
}

void TQuillTimePickerDropDown::ControlKeyDown(unsigned short& Key, TShiftState Shift)
{
    // Stepping keys pressed in the picker arrive here and are left to the picker.
    if (!KeyStaysInPopup(Key, Shift)) TQuillCustomDropDown::ControlKeyDown(Key, Shift);
}

void TQuillTimePickerDropDown::ControlKeyUp(unsigned short& Key, TShiftState Shift)
{
    if (!KeyStaysInPopup(Key, Shift)) TQuillCustomDropDown::ControlKeyUp(Key, Shift);
}

void TQuillTimePickerDropDown::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // With the popup open the edit keeps the focus: its keys are the popup's.
    if (DroppedDown() && Key != VK_RETURN && Key != VK_ESCAPE && Key != VK_F4 && !Shift.Contains(ssAlt)) {
        FQuillWatch->HandleWatchKey(Key);
        Key = 0;
        return;
    }
    switch (Key) {
    case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END: case VK_UP: case VK_DOWN:
        // These keys can move the caret or step a field, so the next digit no longer belongs to a
        // whole time begun with Ctrl+A.
        FTypingWhole = false;
        EndRefusal();
        break;
    default: break;
    }
    // Alt counts from either source: a negative GetKeyState means the key is down.
    const bool alt = Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0;
    if (!DroppedDown() && !alt && !Shift.Contains(ssCtrl) && (Key == VK_UP || Key == VK_DOWN)) {
        StepFieldAtCaret(Key == VK_UP);
        Key = 0;
        return;
    }
    // Delete would break the fixed layout of the mask.
    if (Key == VK_DELETE) {
        Key = 0;
        return;
    }
    TQuillCustomDropDown::KeyDown(Key, Shift);
}

void TQuillTimePickerDropDown::StepFieldAtCaret(bool Up)
{
    const std::string text = Text();
    const int P = SelStart();
    const TTimeParts p = TimePartsOf(FTime);
    const std::string sep = Separator();
    // Finds the field from the separators. In "09:30:45" a is 3 and b is 3, so a caret at 0 to 2
    // is in the hour, 3 to 5 in the minute and 6 or more in the second.
    const auto first = text.find(sep);
    const int a = first == std::string::npos ? 0 : static_cast<int>(first) + 1;
    const int delta = Up ? -1 : 1;
    // Each field wraps within itself: one past 23 is hour 0 and one below 0 is 23, with no carry
    // into the next field.
    auto wrap = [](int V, int Top) { return V < 0 ? Top : V > Top ? 0 : V; };
    if (P < a) SetTimeHour(wrap(p.Hour + delta, 23));
    else {
        const std::string rest = text.substr(static_cast<std::size_t>(a));
        const auto second = rest.find(sep);
        const int b = second == std::string::npos ? 0 : static_cast<int>(second) + 1;
        if (P - a >= b && b > 0 && FShowSeconds) SetTimeSecond(wrap(p.Second + delta, 59));
        else SetTimeMinute(wrap(p.Minute + delta, 59));
    }
    // The setters rewrite the text; the caret goes back so that a repeated key steps the same
    // field.
    SetSelStart(P);
    SetSelLength(0);
}

void TQuillTimePickerDropDown::WMChar(TMessage& Message)
{
    // The watch takes the popup's keys; no character reaches the text.
    if (DroppedDown() || !EditorEnabled() || ReadOnly()) return;
    const auto key = static_cast<char32_t>(Message.WParam);
    std::string text = Text();
    const char sep = FormatSettings().TimeSeparator;
    int pos = SelStart();
    if (key == CtrlA) {
        // The whole time selected: the digits typed next are a time from its first digit on.
        EndRefusal();
        SelectAll();
        FTypingWhole = true;
        FTimeBeforeWhole = FTime;
        return;
    }
    // Code 8 is Backspace. From caret 3 in "09:30:00" it passes the separator and blanks the 9,
    // giving "0 :30:00" with the caret at 1. Nothing is removed, so the layout holds.
    if (key == 8) {
        EndRefusal();
        FTypingWhole = false;
        // Backspace blanks the digit before the caret.
        --pos;
        while (pos >= 0 && text[static_cast<std::size_t>(pos)] == sep) --pos;
        if (pos < 0) return;
        text[static_cast<std::size_t>(pos)] = ' ';
        SetRawText(text);
        SetSelStart(pos);
        return;
    }
    if (!IsDigit(key) && key != U' ') return;
    if (FRefused) {
        MessageBeep(0);
        return;
    }
    // A whole time typed starts at its first digit whatever the caret showed.
    if (FTypingWhole && SelLength() > 0) pos = 0;
    while (pos < static_cast<int>(text.size()) && text[static_cast<std::size_t>(pos)] == sep) ++pos;
    // Behind the last digit there is nothing to overwrite, and the text must not grow.
    if (pos >= static_cast<int>(text.size())) return;
    if (!PlaceTimeDigit(text, pos, static_cast<char>(key), sep)) {
        // The field shows a time of day after every key, and the value is the time shown.
        RefuseTypedDigit();
        return;
    }
    SetRawText(text);
    ++pos;
    while (pos < static_cast<int>(text.size()) && text[static_cast<std::size_t>(pos)] == sep) ++pos;
    SetSelStart(pos);
    // Without a selection the jump to position 0 above applies only to the first digit after
    // Ctrl+A.
    SetSelLength(0);
}

void TQuillTimePickerDropDown::RefuseTypedDigit()
{
    MessageBeep(0);
    if (std::exchange(FTypingWhole, false)) {
        const int caret = SelStart();
        SetTime(FTimeBeforeWhole);
        SetSelStart(caret);
        SetSelLength(0);
    }
    // Saving the colour a second time would store red as the colour to return to.
    if (FRefused) return;
    FRefused = true;
    FColourBeforeRefusal = Font().Color();
    Font().SetColor(clRed);
}

void TQuillTimePickerDropDown::EndRefusal()
{
    // Tests and clears the flag in one step, so callers may call this whether or not a digit was
    // refused.
    if (!std::exchange(FRefused, false)) return;
    Font().SetColor(FColourBeforeRefusal);
}

bool TQuillTimePickerDropDown::HasTimeLayout(const std::string& Text) const
{
    // Counts separators only, not their places. "123:4:56" passes here and fails in TypedTime,
    // where its hour has three digits.
    const char sep = FormatSettings().TimeSeparator;
    const auto count = std::count(Text.begin(), Text.end(), sep);
    return count == (FShowSeconds ? 2 : 1);
}

std::optional<TTypedTime> TQuillTimePickerDropDown::TypedTime(const std::string& Raw) const
{
    // The length is that of the trimmed text, so a blank at either end makes it incomplete. A
    // blank inside counts as 0: "0 :30:00" reads as 00:30:00. Ranges are left to the callers, so
    // "25:99:00" yields a value.
    if (Trimmed(Raw).size() != (FShowSeconds ? 8u : 5u) || !HasTimeLayout(Raw)) return std::nullopt;
    std::string text = Raw;
    for (char& c : text)
        if (c == ' ') c = '0';
    const char sep = FormatSettings().TimeSeparator;
    const auto s1 = text.find(sep);
    const auto s2 = FShowSeconds ? text.find(sep, s1 + 1) : std::string::npos;
    const std::string hour = Trimmed(text.substr(0, s1));
    const std::string minute = Trimmed(text.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1));
    const std::string second = s2 == std::string::npos ? std::string() : Trimmed(text.substr(s2 + 1));
    if (!IsTwoDigitNumber(hour) || !IsTwoDigitNumber(minute) || !IsTwoDigitNumber(second)) return std::nullopt;
    return TTypedTime{PartValue(hour), PartValue(minute), PartValue(second)};
}

void TQuillTimePickerDropDown::Change()
{
    TQuillCustomDropDown::Change();
    // Text written by the control itself already matches the state its writer set.
    if (FInternalCall) return;
    const std::string raw = Text();
    const auto typed = TypedTime(raw);
    if (!typed) return;
    TDateTime time = 0;
    // Typing refuses the digits of an impossible time; one pasted (an hour above 23, a
    // minute or second above 59) leaves the time as it was, and the person is told when
    // leaving the field.
    if (!TryEncodeTime(typed->Hour, typed->Minute, typed->Second, 0, time)) return;
    // Assigned directly, since SetTime would rewrite the text during typing and move FTimeAtFocus,
    // which must keep the time from before it.
    FTime = time;
    const std::string canonical = FormatTimeText(typed->Hour, typed->Minute, typed->Second);
    // A blank is filled in only when minute and second are both 0: "1 :00:00" becomes "10:00:00",
    // while "1 :30:00" keeps its blank.
    if (canonical != raw && typed->Minute == 0 && typed->Second == 0) {
        const int caret = SelStart();
        WriteOwnText(canonical);
        SetSelStart(caret);
    }
}

void TQuillTimePickerDropDown::HandleSetFocus(TMessage& Message)
{
    TQuillCustomDropDown::HandleSetFocus(Message);
    FTimeAtFocus = FTime;
}

void TQuillTimePickerDropDown::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A click places the caret anew: typing goes on from there.
    EndRefusal();
    FTypingWhole = false;
    TQuillCustomDropDown::HandleMouseDown(Button, Shift, X, Y);
}

void TQuillTimePickerDropDown::HandleKillFocus(TMessage& Message)
{
    EndRefusal();
    FTypingWhole = false;
    const std::string raw = Text();
    const auto typed = TypedTime(raw);
    TDateTime time = 0;
    // Only a complete text that is no time of day counts. An incomplete one raises no error.
    const bool impossible = typed && !TryEncodeTime(typed->Hour, typed->Minute, typed->Second, 0, time);
    // Runs before the throw, so the base class has handled the loss of focus by the time the
    // exception leaves.
    TQuillCustomDropDown::HandleKillFocus(Message);
    if (!impossible) return;
    // The field shows the time it had before this typing again (valid times passed on the
    // way, "22:10:00" on the way to "25:99:00", are no choice), and the error says why.
    FTime = FTimeAtFocus;
    const TTimeParts p = TimePartsOf(FTime);
    const std::string kept = FormatTimeText(p.Hour, p.Minute, p.Second);
    // SetTime would return early if the time had not changed and leave the refused text standing,
    // so the text is written directly.
    WriteOwnText(kept);
    throw EConvertError("\"" + Trimmed(raw) + "\" is not a time of day (hours 0 to 23, minutes and seconds 0 to 59); the time stays " + kept + ".");
}

} // namespace controls
