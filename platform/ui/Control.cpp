// TControl: geometry, appearance, shared message handlers and mouse input.
#include "platform/ui/Controls.h"

#include "platform/ui/WindowHooks.h"
#include <cctype>

#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/FloatingDockHost.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WinControl.h"

namespace {
// The control that holds the mouse, or null. It is not owned; a control that is destroyed clears
// it in its destructor.
TControl* gCapture = nullptr;
}

namespace ui {

TControl* CaptureControl() { return gCapture; }

void SetCaptureControl(TControl* Control)
{
    // Taking the capture again is no change, so no control or form is notified.
    if (gCapture == Control) return;
    TControl* old = gCapture;
    // Switched before the old holder is told, so that its handler already finds the capture gone.
    gCapture = Control;
    if (old) old->Perform(WM_CAPTURECHANGED, 0, 0);
    // The new holder's form is told it has the capture. Failing such a form, the old holder's form
    // is told that it has ended.
    if (TCustomForm* form = Control ? Control->GetParentForm() : nullptr) form->NativeCaptureChanged(true);
    else if (TCustomForm* oldForm = old ? old->GetParentForm() : nullptr) oldForm->NativeCaptureChanged(false);
}

TShiftState MouseKeysToShiftState(WPARAM keys)
{
    TShiftState s;
    if (keys & MK_SHIFT) s.Include(ssShift);
    if (keys & MK_CONTROL) s.Include(ssCtrl);
    if (keys & MK_LBUTTON) s.Include(ssLeft);
    if (keys & MK_RBUTTON) s.Include(ssRight);
    if (keys & MK_MBUTTON) s.Include(ssMiddle);
    // The mouse key flags have no bit for Alt, so it is read from the keyboard; a negative state
    // means the key is down.
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

WPARAM ShiftStateToMouseKeys(TShiftState shift)
{
    // Alt and the double-click mark have no flag here and are dropped, so a round trip through
    // both functions can lose them.
    WPARAM k = 0;
    if (shift.Contains(ssShift)) k |= MK_SHIFT;
    if (shift.Contains(ssCtrl)) k |= MK_CONTROL;
    if (shift.Contains(ssLeft)) k |= MK_LBUTTON;
    if (shift.Contains(ssRight)) k |= MK_RBUTTON;
    if (shift.Contains(ssMiddle)) k |= MK_MBUTTON;
    return k;
}

} // namespace ui

bool IsAccel(char32_t Key, const std::string& Text)
{
    // Accelerators are matched for ASCII alone, which also keeps the argument of tolower in range.
    if (Key >= 128) return false;
    int wanted = std::tolower(static_cast<int>(Key));
    // The first single ampersand decides. In "Save && E&xit" the doubled one is skipped as a
    // literal, then "x" is compared, so both x and X match. Stopping one short of the end ignores
    // a trailing ampersand.
    for (std::size_t i = 0; i + 1 < Text.size(); ++i) {
        if (Text[i] != '&') continue;
        if (Text[i + 1] == '&') {
            ++i;
            continue;
        }
        return std::tolower(static_cast<unsigned char>(Text[i + 1])) == wanted;
    }
    return false;
}

// ---- TSizeConstraints

void TSizeConstraints::SetMinWidth(int Value) { FMinWidth = Value; Changed(); }
void TSizeConstraints::SetMinHeight(int Value) { FMinHeight = Value; Changed(); }
void TSizeConstraints::SetMaxWidth(int Value) { FMaxWidth = Value; Changed(); }
void TSizeConstraints::SetMaxHeight(int Value) { FMaxHeight = Value; Changed(); }

void TSizeConstraints::Assign(const TPersistent* Source)
{
    // The fields are copied directly, not through the setters, so the owner hears of one change
    // instead of four and does not pass through half-copied limits.
    if (auto* s = dynamic_cast<const TSizeConstraints*>(Source)) {
        FMinWidth = s->FMinWidth;
        FMinHeight = s->FMinHeight;
        FMaxWidth = s->FMaxWidth;
        FMaxHeight = s->FMaxHeight;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TSizeConstraints::Apply(int& Width, int& Height) const noexcept
{
    // A maximum of zero means no limit. The minimum is applied last and therefore wins: with a
    // maximum of 50 and a minimum of 80, a width of 60 becomes 50 and then 80.
    if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
    if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
    if (Width < FMinWidth) Width = FMinWidth;
    if (Height < FMinHeight) Height = FMinHeight;
}

void TSizeConstraints::Changed()
{
    // In a control this handler applies the current bounds again, so a new limit takes effect
    // immediately.
    if (OnChange) OnChange(this);
}

// ---- TMargins

void TMargins::SetBounds(int ALeft, int ATop, int ARight, int ABottom)
{
    // Equal margins return early and spare the parent a realignment.
    if (FLeft == ALeft && FTop == ATop && FRight == ARight && FBottom == ABottom) return;
    FLeft = ALeft;
    FTop = ATop;
    FRight = ARight;
    FBottom = ABottom;
    if (OnChange) OnChange(this);
}

void TMargins::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TMargins*>(Source)) {
        // Going through SetBounds gives one notification for the four sides, and none if they are
        // equal.
        SetBounds(s->FLeft, s->FTop, s->FRight, s->FBottom);
        return;
    }
    TPersistent::Assign(Source);
}

TRect TMargins::Inside(const TRect& Rect) const noexcept
{
    // With margins of 3, a rectangle 0, 0, 100, 50 becomes 3, 3, 97, 47. The result is not
    // clamped, so margins larger than the rectangle turn it inside out.
    return {Rect.Left + FLeft, Rect.Top + FTop, Rect.Right - FRight, Rect.Bottom - FBottom};
}

// ---- TControl

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FConstraints(std::make_unique<TSizeConstraints>()), FMargins(std::make_unique<TMargins>()),
      FFont(std::make_unique<TFont>())
{
    // Perform calls WindowProc, not WndProc, so code that replaces this function sees the messages
    // first and can pass them on to the earlier one.
    WindowProc = [this](TMessage& m) { WndProc(m); };
    FFont->OnChange = [this](TObject* s) { FontChanged(s); };
    // SetBounds runs the constraints over the present size and returns early when it already fits.
    FConstraints->OnChange = [this](TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); };
    // Margins affect the layout just for an aligned control that uses them; otherwise the change
    // is merely stored.
    FMargins->OnChange = [this](TObject*) {
        if (FParent && FAlignWithMargins && FAlign != alNone) FParent->Realign();
    };
}

TControl::~TControl()
{
    // Cleared directly, because SetCaptureControl would send a message to this half-destroyed
    // control.
    if (gCapture == this) gCapture = nullptr;
    ui::ForgetDragControl(this);
    // The parent's list must not keep a pointer to this control.
    if (FParent) FParent->RemoveControl(this);
}

LRESULT TControl::Perform(unsigned Msg, WPARAM WParam, LPARAM LParam)
{
    if (ui::HasCallWndProcHooks()) {
        // Hooks receive a window handle where one exists. A control without a window, or whose
        // window is not yet created, is reported with handle 0.
        const auto* windowed = dynamic_cast<const TWinControl*>(this);
        ui::RunCallWndProcHooks(windowed && windowed->HandleAllocated() ? const_cast<TWinControl*>(windowed)->Handle() : 0,
                                Msg, WParam, LParam);
    }
    // The call is synchronous: the message lives on the stack and the result stays 0 unless a
    // handler sets it. Pointers passed in LParam therefore need to last just for the call.
    TMessage m{Msg, WParam, LParam, 0};
    WindowProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message)
{
    // Controls that capture the mouse keep it from press to release.
    if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) {
        // A control dragged automatically takes the press as the drag's start.
        if (FDragMode == dmAutomatic && !ComponentState().Contains(csDesigning)) {
            // Without a Mouse object the drag begins immediately. The press is not dispatched, so
            // it produces neither OnMouseDown nor a later click.
            BeginDrag(!Mouse || Mouse->DragImmediate());
            return;
        }
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
        // Remembers that the press began here; WMMouseButton turns it into a click on release.
        if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
    } else if (Message.Msg == WM_LBUTTONUP) {
        // The capture is given up before the release is dispatched, so click and mouse-up handlers
        // run without it.
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    }
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message)
{
    // Descendants override Dispatch for messages of their own and pass the rest down to here. What
    // this table does not know goes to DefaultHandler.
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: WMMouseButton(Message, mbLeft, true, false); break;
    case WM_LBUTTONDBLCLK: WMMouseButton(Message, mbLeft, true, true); break;
    case WM_LBUTTONUP: WMMouseButton(Message, mbLeft, false, false); break;
    case WM_RBUTTONDOWN: WMMouseButton(Message, mbRight, true, false); break;
    case WM_RBUTTONDBLCLK: WMMouseButton(Message, mbRight, true, true); break;
    case WM_RBUTTONUP: WMMouseButton(Message, mbRight, false, false); break;
    case WM_MBUTTONDOWN: WMMouseButton(Message, mbMiddle, true, false); break;
    case WM_MBUTTONDBLCLK: WMMouseButton(Message, mbMiddle, true, true); break;
    case WM_MBUTTONUP: WMMouseButton(Message, mbMiddle, false, false); break;
    case WM_MOUSEMOVE: WMMouseMove(Message); break;
    case WM_MOUSEWHEEL: case CM_MOUSEWHEEL: WMMouseWheel(Message); break;
    case WM_CONTEXTMENU: HandleContextMenu(Message); break;
    case WM_SETTEXT: WMSetText(Message); break;
    case WM_GETTEXT: WMGetText(Message); break;
    case CM_MOUSEENTER: HandleMouseEnter(Message); break;
    case CM_MOUSELEAVE: HandleMouseLeave(Message); break;
    case CM_ENABLEDCHANGED: HandleEnabledChanged(Message); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); break;
    case CM_COLORCHANGED: HandleColorChanged(Message); break;
    case CM_FONTCHANGED: HandleFontChanged(Message); break;
    case CM_PARENTFONTCHANGED: HandleParentFontChanged(Message); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); break;
    case CM_HITTEST: CMHitTest(Message); break;
    case CM_HINTSHOW: HandleHintShow(Message); break;
    case CM_BIDIMODECHANGED: CMBiDiModeChanged(Message); break;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(Message); break;
    default: DefaultHandler(Message); break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::SetParent(TWinControl* AParent)
{
    if (FParent == AParent) return;
    // Thrown before the old parent is left, so a refused call changes nothing.
    if (AParent == this) throw EInvalidOperation("A control cannot be its own parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
    // Moved anywhere but its dock site, the control is no longer docked; a
    // floating window it leaves has nothing left to show.
    if (FHostDockSite && AParent != FHostDockSite) {
        // Dock assigns FHostDockSite after calling SetParent, so a move to a new site passes
        // through here and drops the old one. A floating window already being destroyed is not
        // released a second time.
        auto* floating = dynamic_cast<ui::TFloatingDockHost*>(FHostDockSite);
        if (floating && !floating->ComponentState().Contains(csDestroying)) floating->Release();
        FHostDockSite = nullptr;
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The limits adjust the local copies before the comparison below, so a request that is cut
    // back to the present size counts as no change.
    FConstraints->Apply(AWidth, AHeight);
    // Applied after the constraints, which let a negative size through when the minimum is
    // negative too.
    if (AWidth < 0) AWidth = 0;
    if (AHeight < 0) AHeight = 0;
    // Also ends the loop with the parent: a realignment that comes back with the same bounds stops
    // here.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    // Marks the old area for painting; the second call, after the fields are set, marks the new
    // one.
    InvalidateControl();
    bool resized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // The anchors measure from the parent's size at the time of the last placement, so that size
    // is recorded again.
    UpdateAnchorRules();
    InvalidateControl();
    // A plain move does not raise OnResize.
    if (resized) BoundsChanged();
    if (FParent && FAlign != alNone) FParent->Realign();
    // Windows that moved or sized say so, as the hooks of the thread expect.
    if (auto* windowed = dynamic_cast<TWinControl*>(this); windowed && windowed->HandleAllocated() &&
                                                           ui::HasCallWndProcHooks())
        Perform(WM_WINDOWPOSCHANGED, 0, 0);
}

void TControl::BoundsChanged() { Resize(); }

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

TRect TControl::ClientRect() const { return {0, 0, FWidth, FHeight}; }

// The difference between outer and client width is the frame. At 100 wide with a client width of
// 96, asking for 120 gives 124.
void TControl::SetClientWidth(int Value) { SetWidth(FWidth - ClientWidth() + Value); }
void TControl::SetClientHeight(int Value) { SetHeight(FHeight - ClientHeight() + Value); }

TPoint TControl::ClientOrigin() const
{
    // Without a parent the position already counts as a screen position. Otherwise the offsets add
    // up along the chain of parents.
    if (!FParent) return {FLeft, FTop};
    TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    TPoint o = ClientOrigin();
    return {P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const
{
    TPoint o = ClientOrigin();
    return {P.X - o.X, P.Y - o.Y};
}

TPoint TControl::ClientToParent(TPoint P, TWinControl* AParent) const
{
    // Null stands for the control's own parent; having neither is an error.
    if (!AParent) AParent = FParent;
    if (!AParent) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    // The way through screen coordinates lets AParent be a window other than the direct parent.
    TPoint s = ClientToScreen(P);
    return AParent->ScreenToClient(s);
}

TPoint TControl::ParentToClient(TPoint P, TWinControl* AParent) const
{
    if (!AParent) AParent = FParent;
    if (!AParent) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    return ScreenToClient(AParent->ClientToScreen(P));
}

void TControl::SetAlign(TAlign Value)
{
    if (FAlign == Value) return;
    FAlign = Value;
    // An aligned control is placed by its parent, so its anchors return to the left and top.
    if (Value != alNone && Value != alCustom) FAnchors = TAnchors{akLeft, akTop};
    // Realigned even when the new value is alNone, because the siblings may take over the space
    // given up.
    if (FParent) FParent->Realign();
}

void TControl::SetAlignWithMargins(bool Value)
{
    if (FAlignWithMargins == Value) return;
    FAlignWithMargins = Value;
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::SetAnchors(TAnchors Value)
{
    FAnchors = Value;
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules()
{
    // Without a parent there is nothing to measure, and the recorded size stays as it was.
    if (!FParent) return;
    TRect r = FParent->ClientRect();
    FOriginalParentSize = {r.Width(), r.Height()};
}

void TControl::SetVisible(bool Value)
{
    if (FVisible == Value) return;
    // InvalidateControl ignores hidden controls, so the area is marked before the flag is cleared
    // when hiding, and after it is set when showing.
    if (!Value) InvalidateControl();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    if (Value) InvalidateControl();
    if (FParent && FAlign != alNone) FParent->Realign();
    // A floating control shows and hides with its window.
    if (auto* floating = dynamic_cast<ui::TFloatingDockHost*>(FHostDockSite)) floating->SetVisible(Value);
}

bool TControl::Showing() const
{
    if (!FVisible) return false;
    // The whole chain has to be visible; a chain that ends here without a parent counts as not
    // showing.
    return FParent ? FParent->Showing() : false;
}

void TControl::SetEnabled(bool Value)
{
    if (FEnabled == Value) return;
    // Records this control's own flag. Whether a disabled parent blocks it is worked out by
    // IsEnabledWithParents.
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::IsEnabledWithParents() const
{
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FEnabled) return false;
    return true;
}

void TControl::SetColor(TColor Value)
{
    // An equal colour still goes through while the parent's colour is followed, since setting it
    // ends the following.
    if (FColor == Value && !FParentColor) return;
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value)
{
    FParentColor = Value;
    // Switching this on fetches the parent's colour right away through CMParentColorChanged;
    // switching it off keeps the present colour.
    if (Value && FParent) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetFont(const TFont& Value) { FFont->Assign(&Value); }

void TControl::FontChanged(TObject*)
{
    // A font changed directly stops following the parent. The flag is set while
    // HandleParentFontChanged copies the parent's font, so that copy does not end the following.
    if (!FFontFromParent) FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value)
{
    FParentFont = Value;
    if (Value && FParent) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetBiDiMode(TBiDiMode Value)
{
    if (FBiDiMode == Value && !FParentBiDiMode) return;
    // Setting the value already in force just detaches the control from its parent, without a
    // change message.
    FParentBiDiMode = false;
    if (FBiDiMode == Value) return;
    FBiDiMode = Value;
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value)
{
    FParentBiDiMode = Value;
    if (Value && FParent) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

void TControl::CMParentBiDiModeChanged(TMessage&)
{
    if (!FParentBiDiMode || !FParent || FParent->BiDiMode() == FBiDiMode) return;
    // Assigned directly, because SetBiDiMode would switch off the following of the parent.
    FBiDiMode = FParent->BiDiMode();
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::CMBiDiModeChanged(TMessage&) { Invalidate(); }

void TControl::SetCursor(TCursor Value)
{
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value)
{
    FShowHint = Value;
    // An explicit choice ends the following of the parent.
    FParentShowHint = false;
}

void TControl::SetParentShowHint(bool Value)
{
    FParentShowHint = Value;
    // Copied here at once instead of by a message as for the font and colour.
    if (Value && FParent) FShowHint = FParent->ShowHint();
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    FPopupMenu = Value;
    // The menu is not owned. Asking to be told of its removal lets HandleNotification clear the
    // pointer before it dangles.
    if (Value) Value->FreeNotification(this);
}

void TControl::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TComponent::HandleNotification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Invalidate() { InvalidateControl(); }

void TControl::InvalidateControl()
{
    // The area belongs to the parent's window, so the bounds are passed in the parent's
    // coordinates. A hidden control or one without a parent has nothing to mark.
    if (FParent && FVisible) {
        TRect r = BoundsRect();
        FParent->InvalidateRect(&r, true);
    }
}

void TControl::Update()
{
    if (FParent) FParent->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::BringToFront()
{
    if (!FParent) return;
    auto& list = FParent->FControls;
    // The end of the list is the front and its beginning the back. Removing the control first
    // keeps it in the list once.
    std::erase(list, this);
    list.push_back(this);
    InvalidateControl();
}

void TControl::SendToBack()
{
    if (!FParent) return;
    auto& list = FParent->FControls;
    std::erase(list, this);
    list.insert(list.begin(), this);
    InvalidateControl();
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

TCustomForm* TControl::GetParentForm() const
{
    const TControl* c = this;
    while (c->FParent) c = c->FParent;
    // The topmost parent is taken, which is the control itself when it has none. The result is
    // null if that is not a form.
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

bool TControl::MouseCapture() const { return gCapture == this; }

void TControl::SetMouseCapture(bool Value)
{
    // Giving up the capture has an effect just for its present holder, so a control cannot end
    // another's.
    if (Value) ui::SetCaptureControl(this);
    else if (gCapture == this) ui::SetCaptureControl(nullptr);
}

std::string TControl::GetText() const
{
    // WM_GETTEXT answers through a pointer to a std::string in LParam.
    std::string text;
    // Asking by message lets a descendant answer with text kept elsewhere. Perform is not const,
    // hence the cast.
    const_cast<TControl*>(this)->Perform(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&text));
    return text;
}

void TControl::SetTextBuf(const std::string& Value)
{
    // The handler gets a pointer to the caller's string and has to copy what it wants to keep.
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&Value));
}

void TControl::WMSetText(TMessage& Message)
{
    const auto* text = reinterpret_cast<const std::string*>(Message.LParam);
    // A null pointer or equal text leaves the result at 0 and raises no change.
    if (!text || *text == FText) return;
    FText = *text;
    Message.Result = 1;
    TextChanged();
}

void TControl::WMGetText(TMessage& Message)
{
    // A null pointer asks for the length alone, which is counted in bytes.
    if (auto* out = reinterpret_cast<std::string*>(Message.LParam)) *out = FText;
    Message.Result = static_cast<LRESULT>(FText.size());
}

void TControl::TextChanged()
{
    Perform(CM_TEXTCHANGED, 0, 0);
    Invalidate();
}

void TControl::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    // The general event goes first, and the one for the direction follows if it did not handle the
    // turn. A delta of 0 counts as up.
    if (!handled) handled = WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

void TControl::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    TShiftState shift = ui::MouseKeysToShiftState(Message.WParam);
    // Read as signed, since a captured mouse can be left of or above the control, where
    // coordinates are negative.
    int x = Message.LParamLoSigned(), y = Message.LParamHiSigned();
    if (Down) {
        if (Double) {
            shift.Include(ssDouble);
            // On a double click OnDblClick comes before OnMouseDown.
            if (Button == mbLeft) DblClick();
        }
        if (!FControlStyle.Contains(csNoStdEvents)) HandleMouseDown(Button, shift, x, y);
        return;
    }
    if (Button == mbLeft && FControlState.Contains(csClicked)) {
        // Cleared before the test, so a release outside the client area cancels the click rather
        // than leaving it pending. A completed click is reported before OnMouseUp.
        FControlState.Exclude(csClicked);
        if (ClientRect().Contains({x, y})) Click();
    }
    if (!FControlStyle.Contains(csNoStdEvents)) HandleMouseUp(Button, shift, x, y);
    if (Button == mbRight && !FControlStyle.Contains(csNoStdEvents)) {
        // Releasing the right button asks for the context menu, whose message carries screen
        // coordinates.
        TPoint s = ClientToScreen({x, y});
        Perform(WM_CONTEXTMENU, 0, MakeLParam(s.X, s.Y));
    }
}

void TControl::WMMouseMove(TMessage& Message)
{
    if (!FControlStyle.Contains(csNoStdEvents))
        HandleMouseMove(ui::MouseKeysToShiftState(Message.WParam), Message.LParamLoSigned(), Message.LParamHiSigned());
}

void TControl::WMMouseWheel(TMessage& Message)
{
    TShiftState shift = ui::MouseKeysToShiftState(Message.WParamLo());
    // The high word is a signed delta: 0xFF88 means -120, a turn downwards.
    int delta = static_cast<std::int16_t>(Message.WParamHi());
    TPoint pos{Message.LParamLoSigned(), Message.LParamHiSigned()};
    // An unhandled turn climbs to the parent with the same parameters, until a control handles it
    // or there is no parent left.
    if (DoMouseWheel(shift, delta, pos)) Message.Result = 1;
    else if (FParent) Message.Result = FParent->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

void TControl::HandleContextMenu(TMessage& Message)
{
    TPoint screen{Message.LParamLoSigned(), Message.LParamHiSigned()};
    // The position -1, -1 marks a request without a mouse position, such as one from the keyboard,
    // and is handed to the event unconverted.
    TPoint local = screen.X == -1 && screen.Y == -1 ? TPoint{-1, -1} : ScreenToClient(screen);
    bool handled = false;
    if (OnContextPopup) OnContextPopup(this, local, handled);
    // A handler that deals with the request itself suppresses the assigned menu.
    if (handled) {
        Message.Result = 1;
        return;
    }
    if (FPopupMenu && FPopupMenu->AutoPopup()) {
        // With no mouse position, the menu opens at the top left corner of the client area.
        if (screen.X == -1 && screen.Y == -1) screen = ClientToScreen({0, 0});
        // Set before Popup so that the menu's handlers can tell which control it was opened for.
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(screen.X, screen.Y);
        Message.Result = 1;
    }
}

void TControl::HandleMouseEnter(TMessage&)
{
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::HandleMouseLeave(TMessage&)
{
    if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::HandleEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMVisibleChanged(TMessage&) {}
void TControl::HandleColorChanged(TMessage&) { Invalidate(); }
void TControl::HandleFontChanged(TMessage&) { Invalidate(); }

void TControl::HandleParentFontChanged(TMessage&)
{
    if (!FParentFont || !FParent) return;
    // The flag brackets the copy, which calls FontChanged through the font's OnChange.
    FFontFromParent = true;
    FFont->Assign(&FParent->Font());
    FFontFromParent = false;
}

void TControl::CMParentColorChanged(TMessage&)
{
    if (!FParentColor || !FParent) return;
    // Written directly, since SetColor would clear FParentColor. The message that follows repaints
    // the control.
    FColor = FParent->Color();
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::CMHitTest(TMessage& Message) { Message.Result = HTCLIENT; }

void TControl::HandleHintShow(TMessage&) {}
