/*
 * An edit with a button that opens a popup form, in which a hosted control may sit. Opening runs
 * from a click or key through DoShowDropDown, which saves the text, sizes and places the form and
 * shows it; closing runs through DoHideDropDown, which keeps a resized form's size and, on a
 * cancel, puts the saved text back. FDroppedDown is set on showing and cleared by the form's
 * OnHide. Keys pressed in the form or the hosted control are sent on to the edit as messages, so
 * its KeyDown decides for them too.
 */
#include "controls/dropdown/QuillDropDown.h"

#include "controls/AffixedCaret.h"

#include <algorithm>

#include "controls/dropdown/DropDownForm.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Screen.h"
#include "render/ThemeBinders.h"

namespace controls {

TQuillCustomDropDown::TQuillCustomDropDown(TComponent* AOwner)
    : TCustomEdit(AOwner)
{
    SetBounds(Left(), Top(), 200, 21);
    CreateDropDownForm();
    CreateDropDownButton();
    // A strip shown or hidden while the popup is open shows at once.
    auto appearanceChanged = [this](TObject*) {
        if (FDroppedDown) FDropDownForm->InitializeAndUpdate();
    };
    FDropDownHeader.OnChange = appearanceChanged;
    FDropDownFooter.OnChange = appearanceChanged;
    SetSelectionColorStyle(scOffice2007);
    SetComponentStyle(tsOffice2007Luna);
}

TQuillCustomDropDown::~TQuillCustomDropDown()
{
    if (ui::OpenPopup() == this) ui::SetOpenPopup(nullptr);
    // The form is freed with the members, after this body, so its events are cut off first;
    // otherwise they could call into a partly destroyed edit.
    FDropDownForm->OnHide = nullptr;
    FDropDownForm->OnDestroy = nullptr;
    delete FLabelLink.Label();
    // The button goes with the other owned components; nothing may reach it then.
    FButton = nullptr;
}

void TQuillCustomDropDown::CreateDropDownButton()
{
    if (FButton) return;
    FButton = new TDropDownEditButton(*this, *this);
    FButton->OnClick = [this](TObject*) {
        // The edit takes the focus first, so that the keys reach it while open.
        if (CanFocus() && !Focused()) SetFocus();
        OpenFromClick();
    };
    FButton->SetParent(this);
    UpdateDropDownButton();
}

void TQuillCustomDropDown::UpdateDropDownButton()
{
    if (!FButton) return;
    FButton->SetButtonWidth(FButtonWidth);
    FButton->SetHeight(17);
    FButton->SetVisible(true);
    FButton->SetFocusControl(this);
    PositionDropDownButton();
}

void TQuillCustomDropDown::SetDropDownButtonHint(const std::string& Value)
{
    FButtonHint = Value;
    if (!FButton) return;
    // The pointer rests on the painted button, which shows the hint.
    for (TControl* c : {static_cast<TControl*>(FButton), static_cast<TControl*>(&FButton->Button())}) {
        c->SetHint(Value);
        c->SetShowHint(!Value.empty());
    }
}

void TQuillCustomDropDown::CreateDropDownForm()
{
    if (FDropDownForm) return;
    FDropDownForm = std::make_unique<TDropDownForm>(*this);
    FDropDownForm->SetBounds(0, 0, FDropDownWidth, FDropDownHeight);
    TDropDownForm& form = *FDropDownForm;
    form.OnHide = [this](TObject*) { DropDownHidden(); };
    form.OnDestroy = [this](TObject*) { DropDownFormDestroyed(); };
    form.OnKeyPress = [this](TObject*, char32_t& Key) { FormKeyPress(Key); };
    form.OnKeyDown = [this](TObject*, unsigned short& Key, TShiftState Shift) { FormKeyDown(Key, Shift); };
    form.OnKeyUp = [this](TObject*, unsigned short& Key, TShiftState Shift) { FormKeyUp(Key, Shift); };
    form.OnMouseWheelDown = [this](TObject*, TShiftState Shift, TPoint Pos, bool& Handled) {
        FormMouseWheelDown(Shift, Pos, Handled);
    };
    form.OnMouseWheelUp = [this](TObject*, TShiftState Shift, TPoint Pos, bool& Handled) {
        FormMouseWheelUp(Shift, Pos, Handled);
    };
    form.OnSizing = [this](TObject*) { FormSizing(); };
}

void TQuillCustomDropDown::FormMouseWheelDown(TShiftState, TPoint, bool&) { SelectionWheelDown(); }

void TQuillCustomDropDown::FormMouseWheelUp(TShiftState, TPoint, bool&) { SelectionWheelUp(); }

void TQuillCustomDropDown::FormKeyPress(char32_t& Key) { Perform(WM_CHAR, Key, 0); }

void TQuillCustomDropDown::FormKeyDown(unsigned short& Key, TShiftState) { Perform(WM_KEYDOWN, Key, 0); }

void TQuillCustomDropDown::FormKeyUp(unsigned short& Key, TShiftState) { Perform(WM_KEYUP, Key, 0); }

void TQuillCustomDropDown::ControlKeyDown(unsigned short& Key, TShiftState) { Perform(WM_KEYDOWN, Key, 0); }

void TQuillCustomDropDown::ControlKeyUp(unsigned short& Key, TShiftState) { Perform(WM_KEYUP, Key, 0); }

void TQuillCustomDropDown::ControlKeyPress(char32_t& Key) { Perform(WM_CHAR, Key, 0); }

void TQuillCustomDropDown::DoLabelClick()
{
    if (OnLabelClick) OnLabelClick(this);
}

void TQuillCustomDropDown::DoLabelDblClick()
{
    if (OnLabelDblClick) OnLabelDblClick(this);
}

void TQuillCustomDropDown::DrawBackgroundGradient(TCanvas& Canvas, TColor FromColor, TColor ToColor,
                                                  TGradientDirection Direction, const TRect& Rect, int Steps)
{
    DrawGradient(Canvas, FromColor, ToColor, Direction == gdHorizontal, Rect, Steps);
}

void TQuillCustomDropDown::SetDropDownControl(TControl* AControl)
{
    if (AControl == FControl) return;
    // The edit asks to be told when the control is freed, so that HandleNotification can clear
    // FControl; the old control's request is withdrawn first.
    if (FControl) FControl->RemoveFreeNotification(this);
    FControl = AControl;
    if (FControl) {
        FControl->FreeNotification(this);
        PlaceDropDownControl();
    }
}

void TQuillCustomDropDown::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TCustomEdit::HandleNotification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FControl) FControl = nullptr;
    if (AComponent == FFocusControl) FFocusControl = nullptr;
    // ButtonRect then answers an empty rectangle, and UpdateDropDownButton does nothing.
    if (AComponent == FButton) FButton = nullptr;
    FLabelLink.Forget(AComponent);
}

void TQuillCustomDropDown::SetDropDownWidth(int Value)
{
    if (Value == FDropDownWidth) return;
    FDropDownWidth = Value;
    // A size left by the user's resizing wins over this one when the popup opens, so it is dropped
    // here for the new width to count.
    FUserDropDownWidth = -1;
}

void TQuillCustomDropDown::SetDropDownHeight(int Value)
{
    if (Value == FDropDownHeight) return;
    FDropDownHeight = Value;
    FUserDropDownHeight = -1;
}

void TQuillCustomDropDown::SetEditorEnabled(bool Value)
{
    FEditorEnabled = Value;
    SetCursor(Value ? crIBeam : crArrow);
}

void TQuillCustomDropDown::SetDropDownButtonWidth(int Value)
{
    FButtonWidth = std::max(0, Value);
    if (FButton) FButton->SetButtonWidth(FButtonWidth);
    PositionDropDownButton();
}

void TQuillCustomDropDown::ApplyText(const std::string& Value)
{
    const std::string value = FormattedValue(Value);
    WriteValue(value);
    // What an open popup shows is not chosen yet (a calculator's running
    // number, a list's hot item): a cancel returns to the text from before it opened.
    if (!FDroppedDown) FOldText = value;
    FIsModified = false;
}

const TCustomForm* TQuillCustomDropDown::PopupForm() const { return FDropDownForm.get(); }

bool TQuillCustomDropDown::PopupVisible() const { return FDropDownForm->Visible(); }

void TQuillCustomDropDown::BeforeDropDown()
{
    if (OnBeforeDropDown) OnBeforeDropDown(this);
}

// A positive width or height setting wins. Otherwise the width comes from a visible hosted
// control, or else from the edit, and the height is summed up: with a border width of 1, a control
// 150 high and both strips shown at 22, it is 2 + 150 + 22 + 22 = 196. DoShowDropDown raises a
// result that is too small.
void TQuillCustomDropDown::AdaptDropDownSize(int& Width, int& Height)
{
    bool control = FControl && FControl->Visible();
    Width = FDropDownWidth > 0 ? FDropDownWidth : control ? FControl->Width() : this->Width();
    if (FDropDownHeight > 0) {
        Height = FDropDownHeight;
        return;
    }
    Height = 2 * FDropDownBorderWidth + (control ? FControl->Height() : 0);
    if (FDropDownHeader.Visible()) Height += FDropDownHeader.Height;
    if (FDropDownFooter.Visible()) Height += FDropDownFooter.Height;
}

void TQuillCustomDropDown::PlaceDropDownControl()
{
    if (!FControl) return;
    FControl->SetParent(FDropDownForm.get());
    FControl->SetAlign(alClient);
}

void TQuillCustomDropDown::DoShowDropDown()
{
    if (PopupVisible() || !IsEnabledWithParents() || ReadOnly()) return;
    // A cancel returns to the text as it was when the popup opened, so
    // nothing the user typed before opening is lost by Esc.
    FOldText = Text();
    // FDroppedDown is still false here, so an ApplyText call from this handler also replaces
    // FOldText and outlives a cancel.
    BeforeDropDown();
    FDropDownForm->SetShadow(FDropDownShadow);
    FDropDownForm->InitializeAndUpdate();
    int width = 0, height = 0;
    AdaptDropDownSize(width, height);
    PlaceDropDownControl();
    // The hosted control's keys reach the edit as the popup's own do.
    if (auto* control = dynamic_cast<TWinControl*>(FControl)) {
        control->OnKeyDown = [this](TObject*, unsigned short& Key, TShiftState Shift) { ControlKeyDown(Key, Shift); };
        control->OnKeyUp = [this](TObject*, unsigned short& Key, TShiftState Shift) { ControlKeyUp(Key, Shift); };
        control->OnKeyPress = [this](TObject*, char32_t& Key) { ControlKeyPress(Key); };
    }
    bool accept = true;
    if (OnDropDown) OnDropDown(this, accept);
    // A refusal leaves the popup closed with FDroppedDown still false; no OnDropUp follows.
    if (!accept) return;
    // -1 means that no size was kept from the last closing. The minimum is applied last, so it
    // holds for kept and computed sizes alike.
    if (FUserDropDownWidth != -1) width = FUserDropDownWidth;
    if (FUserDropDownHeight != -1) height = FUserDropDownHeight;
    width = std::max(width, MinPopupWidth);
    height = std::max(height, MinPopupHeight);
    // Left and Top are in the parent's client coordinates. With the parent's client area at (100,
    // 200) on the screen and a 200 x 21 edit at (10, 20), topLeft is (110, 220) and the edit's
    // rectangle ends at (310, 241).
    TPoint topLeft = Parent() ? Parent()->ClientToScreen({Left(), Top()}) : ClientToScreen({0, 0});
    TRect edit{topLeft.X, topLeft.Y, topLeft.X + Width(), topLeft.Y + Height()};
    TRect work = Screen ? Screen->WorkAreaRect() : ui::Backend().ScreenMetrics().WorkArea;
    FDropDownForm->SetBoundsRect(PlaceDropDown(edit, width, height, FDropPosition, work));
    // Set before Show, so code that runs while the form appears already finds the popup open.
    FDroppedDown = true;
    FDropDownForm->Show();
    if (FDropDownShadow && FForceShadow) {
        // Mapped a second time, the popup takes the shadow it asked for.
        FDropDownForm->Hide();
        // Hide raised OnHide, whose DropDownHidden cleared the flag.
        FDroppedDown = true;
        FDropDownForm->Show();
    }
    ui::SetOpenPopup(this);
    Invalidate();
    FocusDropDownControl();
}

void TQuillCustomDropDown::DoHideDropDown(bool Cancel)
{
    if (!PopupVisible()) return;
    if (OnBeforeDropUp) OnBeforeDropUp(this);
    // A popup the user cannot resize has no size of the user's to keep: a
    // later opening, perhaps with another control, computes its size again.
    const bool sizeable = FDropDownForm->Sizeable();
    FUserDropDownWidth = sizeable ? FDropDownForm->Width() : -1;
    FUserDropDownHeight = sizeable ? FDropDownForm->Height() : -1;
    if (ui::OpenPopup() == this) ui::SetOpenPopup(nullptr);
    // A control in the popup that holds the focus gives it back to the edit.
    if (const TWinControl* focused = ui::FocusedControl();
        focused && focused->GetParentForm() == FDropDownForm.get() && CanFocus())
        SetFocus();
    FDropDownForm->Hide();
    if (Application) Application->CancelHint();
    // Hide has cleared FDroppedDown by now, so ApplyText stores FOldText anew along with the text,
    // and OnDropUp below already sees the restored value.
    if (Cancel) ApplyText(FOldText);
    if (OnDropUp) OnDropUp(this, Cancel);
}

void TQuillCustomDropDown::DropDownHidden()
{
    // The edit kept the focus while the popup showed: nothing to return.
    FDroppedDown = false;
    Invalidate();
}

void TQuillCustomDropDown::Dismiss()
{
    // BlockActivate keeps the popup open and leaves everything as it is. Otherwise the form's
    // CancelOnDeActivate decides whether leaving the popup keeps the new text or brings back
    // FOldText.
    if (FDropDownForm->BlockActivate()) return;
    FDropDownForm->NoteDeactivated();
    DoHideDropDown(FDropDownForm->CancelOnDeActivate());
}

void TQuillCustomDropDown::OpenFromClick()
{
    if (PopupVisible()) return;
    // A click on the edit's button or face can first dismiss the open popup and then arrive here.
    // Opening is refused within ReopenGuardMs of that, or one click would close the popup and open
    // it again. A dismissal at 5000 and a click at 5040 give 40, which is refused if the guard is
    // 40 or more.
    std::uint64_t since = ui::Backend().NowMs() - FDropDownForm->DeActivateTime();
    if (FDropDownForm->DeActivateTime() != 0 && since <= ReopenGuardMs) return;
    DoShowDropDown();
}

// Returns true when the popup used the key. Enter closes and keeps the text, Esc closes and
// restores it; with the popup closed both return false and stay free for the edit. F4 counts as
// used in either state, even when DoShowDropDown declines to open.
bool TQuillCustomDropDown::DispatchPopupKey(unsigned short Key)
{
    if (Key == VK_RETURN && PopupVisible()) {
        DoHideDropDown(false);
        return true;
    }
    if (Key == VK_ESCAPE && PopupVisible()) {
        DoHideDropDown(true);
        return true;
    }
    if (Key == VK_F4) {
        if (PopupVisible()) DoHideDropDown(false);
        else DoShowDropDown();
        return true;
    }
    return false;
}

void TQuillCustomDropDown::KeyDown(unsigned short& Key, TShiftState Shift)
{
    if ((Key == VK_DOWN || Key == VK_UP) && Shift.Contains(ssAlt)) {
        if (PopupVisible()) DoHideDropDown(false);
        else DoShowDropDown();
        Key = 0;
        return;
    }
    if (!FEditorEnabled) {
        bool used = !ReadOnly() && DispatchPopupKey(Key);
        // Without an editor, only an Enter or Esc that the popup did not use goes on to the base
        // class. Left, for instance, means nothing to the popup but is still set to 0, so it goes
        // no further.
        if (used || (Key != VK_RETURN && Key != VK_ESCAPE)) {
            Key = 0;
            return;
        }
        TCustomEdit::KeyDown(Key, Shift);
        return;
    }
    // Must come before the Enter tests below, or Ctrl+Enter would close the popup or move the
    // focus.
    if (Shift.Contains(ssCtrl) && (Key == VK_TAB || Key == VK_RETURN)) {
        TCustomEdit::KeyDown(Key, Shift);
        return;
    }
    if (FReturnIsTab && Key == VK_RETURN) {
        // Enter moves on as Tab would, and leaves an open popup open.
        Key = 0;
        if (TCustomForm* form = GetParentForm()) form->Perform(WM_NEXTDLGCTL, 0, 0);
        return;
    }
    if (TAffixedCaret(*this, FPrefix, FSuffix).GuardKey(Key, Shift.Contains(ssShift))) {
        Key = 0;
        return;
    }
    TCustomEdit::KeyDown(Key, Shift);
    TAffixedCaret(*this, FPrefix, FSuffix).KeepOutOfPrefix();
    // The base class may have set Key to 0, and the popup must not act on a key already used. An
    // Esc that closes the popup becomes 0 here, so the branch below runs only for an Esc pressed
    // with the popup closed.
    if (Key != 0 && DispatchPopupKey(Key)) Key = 0;
    if (Key == VK_ESCAPE && FCanUndo) {
        // The value stays as typed; only its modified mark goes.
        SelectAll();
        FIsModified = false;
    }
}

void TQuillCustomDropDown::KeyPress(char32_t& Key)
{
    TCustomEdit::KeyPress(Key);
    if (Key == U'\r') Key = 0;
    // A face without editor takes no typing.
    if (!FEditorEnabled) Key = 0;
}

void TQuillCustomDropDown::HandleGetDlgCode(TMessage& Message)
{
    TCustomEdit::HandleGetDlgCode(Message);
    // While the popup is down, Enter and Esc belong to it, not to the form.
    if (FDroppedDown) Message.Result |= DLGC_WANTALLKEYS;
}

void TQuillCustomDropDown::HandleKillFocus(TMessage& Message)
{
    // The focus leaving the edit closes the popup as a click elsewhere does,
    // unless it goes to a control in the popup.
    const TWinControl* next = FindControl(reinterpret_cast<HWND>(Message.WParam));
    // WParam names the window that gains the focus. If it belongs to no known control, next is
    // null and the popup closes.
    if (PopupVisible() && !(next && next->GetParentForm() == FDropDownForm.get())) Dismiss();
    if (FPrecision > 0 && (FEditType == etFloat || FEditType == etMoney) && FEditorEnabled) {
        // Reformatting on leaving is not an edit by the user, so the modified mark is kept across
        // WriteValue. It runs after Dismiss, so text restored by a cancel is formatted too.
        const bool modified = FIsModified;
        WriteValue(FormattedValue(Text()));
        FIsModified = modified;
    }
    TCustomEdit::HandleKillFocus(Message);
    Invalidate();
}

void TQuillCustomDropDown::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && FEditorEnabled && Focused() && InSelection(X, Y)) {
        // A press on the selection leaves it in place; the release places the caret.
        FButtonDown = true;
        return;
    }
    TCustomEdit::HandleMouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && !FEditorEnabled) OpenFromClick();
}

bool TQuillCustomDropDown::InSelection(int X, int Y)
{
    if (SelLength() == 0) return false;
    // EM_CHARFROMPOS answers with the character index in the low word, hence the mask. A selection
    // from 2 with length 3 covers 2 to 4, so index 5 is outside.
    const int at = static_cast<int>(Perform(EM_CHARFROMPOS, 0, MakeLParam(X, Y)) & 0xFFFF);
    return at >= SelStart() && at < SelStart() + SelLength();
}

void TQuillCustomDropDown::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // FButtonDown is set only by a press that HandleMouseDown held back, so an ordinary click or
    // drag skips this and keeps its selection.
    if (Button == mbLeft && FButtonDown) {
        FButtonDown = false;
        const int at = static_cast<int>(Perform(EM_CHARFROMPOS, 0, MakeLParam(X, Y)) & 0xFFFF);
        SetSelStart(at);
        SetSelLength(0);
    }
    TCustomEdit::HandleMouseUp(Button, Shift, X, Y);
    if (Button == mbLeft && FEditorEnabled) TAffixedCaret(*this, FPrefix, FSuffix).KeepInValueAfterClick();
}

bool TQuillCustomDropDown::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = TCustomEdit::DoMouseWheelDown(Shift, MousePos);
    // The selection moves whatever the base class answered; its answer is returned unchanged.
    SelectionWheelDown();
    return handled;
}

bool TQuillCustomDropDown::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = TCustomEdit::DoMouseWheelUp(Shift, MousePos);
    SelectionWheelUp();
    return handled;
}

TRect TQuillCustomDropDown::ButtonRect() const
{
    if (!FButton) return {};
    const TRect m = TCustomEdit::NonClientMargins();
    TRect r = FButton->BoundsRect();
    // BoundsRect counts from the client area, while the result counts from the window's corner.
    // With left and top margins of 2, a button at (180, 0) gives (182, 2).
    OffsetRect(r, m.Left, m.Top);
    return r;
}

void TQuillCustomDropDown::PaintNonClient(TCanvas& Canvas)
{
    TCustomEdit::PaintNonClient(Canvas);
    PaintBorder(Canvas);
}

} // namespace controls
