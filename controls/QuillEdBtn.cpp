// TEditButton and TQuillEditBtn: the button window's size and click, and the
// edit's button placement, text rectangle, minimum height, keys and lock.
#include "controls/QuillEdBtn.h"

#include <algorithm>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/TextOutput.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"

namespace {

// GetKeyState sets the high bit of its signed 16-bit result while the key is down, which makes the
// value negative.
bool KeyHeld(int VirtualKey) { return GetKeyState(VirtualKey) < 0; }

} // namespace

// ---- Button window

TEditButton::TEditButton(TQuillEditBtn& Edit)
    : TEditButton(Edit, Edit, [](TEditButton& Owner) { return new TQuillSpeedButton(Owner); })
{
}

TEditButton::TEditButton(TWinControl& Edit, TEditButtonHost& Host, TMakeButton Make) : TWinControl(&Edit), FHost(Host)
{
    FButton = Make(*this);
    FButton->SetParent(this);
    FButton->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int, int) { HandleButtonMouseUp(Button); };
    // Comes after the painted button exists, so that SetBounds can size it along with the window.
    SetBounds(0, 0, 16, 25);
}

void TEditButton::SetButtonWidth(int Value)
{
    // A negative width counts as 0. FBWidth must be stored before the SetBounds call, which takes
    // the width from the field and ignores its argument.
    FBWidth = std::max(0, Value);
    SetBounds(Left(), Top(), FBWidth, Height());
}

void TEditButton::SetBounds(int ALeft, int ATop, int, int AHeight)
{
    // The width is the button width, whatever was asked.
    TWinControl::SetBounds(ALeft, ATop, FBWidth, AHeight);
    if (FButton) FButton->SetBounds(0, 0, FBWidth, AHeight);
}

void TEditButton::SetFocusControl(TWinControl* Value)
{
    // The free notification lets HandleNotification clear the pointer when the control is
    // destroyed first. The old control is released before the new one is registered, so just the
    // current one is watched.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TEditButton::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::HandleNotification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FFocusControl) FFocusControl = nullptr;
    if (AComponent == FButton) FButton = nullptr;
}

void TEditButton::HandleButtonMouseUp(TMouseButton Button)
{
    // Enabled() mirrors the edit's state through UpdateButtonEnabled, so a disabled or read-only
    // edit ignores the release.
    if (Button != mbLeft || !Enabled()) return;
    if (OnClick) OnClick(this);
    // The focus moves after the handler has returned, so a modal dialog opened by the click is
    // closed by then. FFocusControl comes first; this window is the fallback, under the same
    // tests.
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
    else if (TabStop() && CanFocus() && !Focused())
        SetFocus();
}

// ---- Edit

TQuillEditBtn::TQuillEditBtn(TComponent* AOwner) : TQuillEdit(AOwner)
{
    FButton = new TEditButton(*this);
    FButton->SetBounds(0, 0, 17, 17);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    // DoClickBtn is virtual, and KeyDown calls it too, so an override in a descendant serves both
    // the mouse and F4.
    FButton->OnClick = [this](TObject*) { DoClickBtn(); };
    SetText("");
    SetIndents(0, 18);
    ResizeButton();
}

TQuillEditBtn::~TQuillEditBtn()
{
    // The button is freed with the other owned components; nothing may reach it then.
    FButton = nullptr;
}

void TQuillEditBtn::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TQuillEdit::HandleNotification(AComponent, Operation);
    // The button can go before the edit does. Clearing the pointer here is what makes the FButton
    // tests in the other methods work.
    if (Operation == opRemove && AComponent == FButton) FButton = nullptr;
}

void TQuillEditBtn::DoClickBtn()
{
    if (OnClickBtn) OnClickBtn(this);
}

void TQuillEditBtn::SetFlat(bool Value)
{
    if (Value == FFlat) return;
    // Stored before the width nudge below, because ResizeButton reads FFlat to pick the border
    // offsets.
    FFlat = Value;
    if (FButton) FButton->Button().SetFlat(Value);
    TQuillEdit::SetFlat(Value);
    // The nudge redoes the layout for the new border.
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
}

void TQuillEditBtn::SetEtched(bool Value)
{
    if (Value == FEtched) return;
    FEtched = Value;
    if (FButton) FButton->Button().SetEtched(Value);
    Invalidate();
}

void TQuillEditBtn::SetButtonWidth(int Value)
{
    if (!FButton) return;
    FButton->SetButtonWidth(Value);
    // The 3 pixels are the gap between text and button, the same gap SetEditRect leaves. A width
    // of 18 gives an indent of 21.
    SetIndents(0, Value + 3);
    ResizeButton();
}

void TQuillEditBtn::SetButtonHint(const std::string& Value)
{
    if (Value == FButtonHint) return;
    FButtonHint = Value;
    if (!FButton) return;
    FButton->SetHint(Value);
    FButton->SetShowHint(!Value.empty());
}

void TQuillEditBtn::SetButtonStyle(TButtonStyle Value)
{
    FButtonStyle = Value;
    if (FButton) FButton->Button().Invalidate();
}

void TQuillEditBtn::UpdateButtonEnabled()
{
    if (!FButton) return;
    // Reads both states back from the edit, so callers must change the edit first and call this
    // afterwards, as SetReadOnly and SetEnabled do.
    FButton->SetEnabled(Enabled() && !ReadOnly());
    FButton->Button().Invalidate();
}

void TQuillEditBtn::SetReadOnly(bool Value)
{
    TQuillEdit::SetReadOnly(Value);
    UpdateButtonEnabled();
}

void TQuillEditBtn::SetEnabled(bool Value)
{
    TQuillEdit::SetEnabled(Value);
    UpdateButtonEnabled();
}

// ---- Layout

int TQuillEditBtn::GetMinHeight() const
{
    // One text line plus a quarter of the smaller of the default font's line and this font's. With
    // lines of 13 (default) and 16 (own) that is 16 + 13 / 4 = 19; an own line of 8 gives 8 + 2 =
    // 10.
    const int font = FontLineHeight(Font());
    return font + std::min(FontLineHeight(TFont()), font) / 4;
}

void TQuillEditBtn::ResizeButton()
{
    // FResizing stops a layout from starting again while the button is being placed.
    if (!FButton || FResizing) return;
    const int minimum = GetMinHeight();
    if (Height() < minimum) {
        // The new height comes back here through the size change.
        SetHeight(minimum);
        Invalidate();
        return;
    }
    const int a = FFlat ? 3 : BorderStyle() == bsSingle ? 4 : 1;
    FResizing = true;
    // For an edit 121 wide with a 17-wide button, a single border gives a = 4, so the button
    // starts at 100 and is 4 shorter than the edit. A flat edit gives a = 3: the button starts at
    // 101, two pixels down.
    FButton->SetBounds(Width() - ButtonWidth() - a, FFlat ? 2 : 0, ButtonWidth(), Height() - a);
    FResizing = false;
    SetEditRect();
    Invalidate();
}

void TQuillEditBtn::SetEditRect()
{
    // The rectangle is set by a message to the edit's window, so before the window exists there is
    // nothing to do; CreateWnd runs the layout again.
    if (!FButton || !HandleAllocated()) return;
    TRect r{0, 0, ClientWidth() - FButton->Width() - 3, ClientHeight() + 1};
    // EM_SETRECTNP does not repaint, unlike EM_SETRECT, which is why ResizeButton invalidates
    // after calling this.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

void TQuillEditBtn::CreateWnd()
{
    TQuillEdit::CreateWnd();
    ResizeButton();
}

void TQuillEditBtn::Loaded()
{
    TQuillEdit::Loaded();
    ResizeButton();
    UpdateButtonEnabled();
}

void TQuillEditBtn::BoundsChanged()
{
    TQuillEdit::BoundsChanged();
    ResizeButton();
}

void TQuillEditBtn::HandleFontChanged(TMessage& Message)
{
    TQuillEdit::HandleFontChanged(Message);
    ResizeButton();
}

// ---- Focus look

bool TQuillEditBtn::IsButtonHot() const
{
    if (MouseInControl()) return true;
    return Screen && Screen->ActiveControl() == this;
}

void TQuillEditBtn::UpdateButtonFocus()
{
    if (FFlat && FButton) FButton->Button().SetFocused(IsButtonHot());
}

void TQuillEditBtn::HandleSetFocus(TMessage& Message)
{
    TQuillEdit::HandleSetFocus(Message);
    SetEditRect();
    UpdateButtonFocus();
}

void TQuillEditBtn::HandleKillFocus(TMessage& Message)
{
    TQuillEdit::HandleKillFocus(Message);
    UpdateButtonFocus();
}

void TQuillEditBtn::HandleMouseEnter(TMessage& Message)
{
    TQuillEdit::HandleMouseEnter(Message);
    if (Enabled()) UpdateButtonFocus();
}

void TQuillEditBtn::HandleMouseLeave(TMessage& Message)
{
    TQuillEdit::HandleMouseLeave(Message);
    if (Enabled()) UpdateButtonFocus();
}

// ---- Keys and the typing lock

void TQuillEditBtn::WMKeyDown(TMessage& Message)
{
    // The locked Delete is swallowed before the base class sees it. Other keys go on, so the caret
    // can still be moved with the arrows.
    if (Message.WParam == VK_DELETE && !FEditorEnabled) {
        Message.WParam = 0;
        Message.Result = 1;
        return;
    }
    // Worked out before the base call, because Message is passed by reference and may come back
    // changed.
    const bool ctrlEnter = Message.WParam == VK_RETURN && KeyHeld(VK_CONTROL);
    TQuillEdit::WMKeyDown(Message);
    // Posted, not sent, so the Up key is handled from the queue after the Enter key is finished
    // with.
    if (ctrlEnter) PostMessage(Handle(), WM_KEYDOWN, VK_UP, 0);
}

void TQuillEditBtn::WMChar(TMessage& Message)
{
    constexpr WPARAM CtrlC = 3, Enter = 13, Escape = 27;
    const WPARAM key = Message.WParam;
    // A locked edit still lets Ctrl+C copy, except from a password field, and lets Enter and Esc
    // through. Other characters are dropped, among them Backspace (8), Ctrl+V (22) and Ctrl+X
    // (24).
    if (FEditorEnabled || (key == CtrlC && EditType() != etPassword) || key == Enter || key == Escape)
        TQuillEdit::WMChar(Message);
}

void TQuillEditBtn::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TQuillEdit::KeyDown(Key, Shift);
    // Key is tested after the base call, so code there that sets it to 0 cancels the click.
    // Ctrl+F4 and Alt+F4 are left out because they customarily close a child window or the
    // application.
    if (Key == VK_F4 && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_LMENU) && !KeyHeld(VK_RMENU) && !Shift.Contains(ssAlt))
        DoClickBtn();
}

void TQuillEditBtn::Dispatch(TMessage& Message)
{
    // Paste and cut can arrive as messages without a keystroke, from a context menu for instance,
    // so the key filters above are not enough to hold the lock.
    if ((Message.Msg == WM_PASTE || Message.Msg == WM_CUT) && (!FEditorEnabled || ReadOnly())) return;
    TQuillEdit::Dispatch(Message);
}
