// TWinControl: handles, children, the non-client frame and message dispatch.
#include "platform/ui/WinControl.h"

#include "platform/ui/WindowLongs.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Redraw.h"

#include <algorithm>
#include <unordered_map>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Preedit.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {
// Gives windowed controls their handles, keeps the parent and child lists in step, and routes
// messages to overridable handlers. Outside messages enter at MainWndProc, which guards against
// exceptions, and go on to WndProc, which may stop focus and scroll bar messages; Dispatch matches
// a message number to its handler. CreateWnd registers a handle and builds the child windows, and
// DestroyWnd releases what is keyed by that handle before clearing it. The handle table, the
// redraw-off list and the message counter are shared by all windowed controls and have no locking
// here.
std::unordered_map<HWND, TWinControl*>& HandleTable()
{
    static std::unordered_map<HWND, TWinControl*> table;
    return table;
}
// Handles count upwards and are not handed out again after a window is destroyed. Zero is kept to
// mean no window.
HWND gNextHandle = 0x100;

// Windows with repainting switched off, each listed at most once. The pointers are not owned, so
// the destructor of TWinControl takes its own entry out.
std::vector<TWinControl*>& RedrawOffList()
{
    static std::vector<TWinControl*> list;
    return list;
}
} // namespace

namespace ui {

// This is a switch, not a counter: two calls with On false are undone by a single call with On
// true.
void SetRedraw(TWinControl& Window, bool On)
{
    auto& list = RedrawOffList();
    const auto at = std::find(list.begin(), list.end(), &Window);
    if (On && at != list.end()) list.erase(at);
    if (!On && at == list.end()) list.push_back(&Window);
}

// Walks from the control up through its parents, so switching off one window silences its whole
// subtree.
bool RedrawOn(const TControl& Control)
{
    const auto& list = RedrawOffList();
    if (list.empty()) return true;
    for (const TControl* c = &Control; c; c = c->Parent())
        if (std::find(list.begin(), list.end(), c) != list.end()) return false;
    return true;
}

// Returns a copy, so a caller can switch windows back on while going through the result.
std::vector<TWinControl*> RedrawOffWindows() { return RedrawOffList(); }

} // namespace ui

// A destroyed window's handle gives null, because DestroyWnd erases its entry.
TWinControl* FindControl(HWND Handle)
{
    auto& t = HandleTable();
    auto it = t.find(Handle);
    return it == t.end() ? nullptr : it->second;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    Destroying();
    // Removes this window from the redraw-off list, which would otherwise keep a dangling pointer.
    ui::SetRedraw(*this, true);
    // Leave the parent while this is still a windowed control, so the form
    // forgets it as focus and active control.
    if (Parent()) Parent()->RemoveControl(this);
    // Children that this control does not own stay alive but lose their parent.
    while (!FControls.empty()) FControls.back()->SetParent(nullptr);
    if (ui::FocusedControl() == this) ui::SetFocus(0);
    ui::ForgetPreedit(this);
    // Virtual calls made from here reach only this class's versions, since the derived parts are
    // already gone. Subclass cleanup that depends on the window must happen earlier.
    if (FHandle) DestroyWnd();
}

HWND TWinControl::Handle()
{
    if (!FHandle) {
        if (Parent()) Parent()->HandleNeeded();
        CreateWnd();
    }
    return FHandle;
}

// Builds the description from the control's current properties, so a window made again by
// RecreateWnd picks up values changed since the last time.
void TWinControl::CreateParams(TCreateParams& Params)
{
    Params = {};
    Params.Caption = FText;
    Params.Style = WS_CHILD | WS_CLIPCHILDREN;
    if (Visible()) Params.Style |= WS_VISIBLE;
    if (!Enabled()) Params.Style |= WS_DISABLED;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    if (Parent()) Params.WndParent = Parent()->Handle();
}

void TWinControl::CreateWnd()
{
    ControlState().Include(csCreating);
    CreateParams(FParams);
    FHandle = gNextHandle++;
    // The handle is registered before CreateHandle and WM_CREATE run, so code called from them can
    // already find this control through FindControl.
    HandleTable()[FHandle] = this;
    ControlState().Exclude(csCreating);
    CreateHandle();
    Perform(WM_CREATE, 0, 0);
    // Child windows come into being with their parent.
    for (TControl* c : std::vector<TControl*>(FControls))
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
    Realign();
    Invalidate();
}

void TWinControl::CreateHandle() {}

// Takes the windows down from the bottom up: child windows go first, this one last. The controls
// stay in FControls, so CreateWnd can build their windows again.
void TWinControl::DestroyHandle()
{
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->FHandle) w->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd()
{
    // Makes a second call harmless, as when the destructor follows a removal that already
    // destroyed the window.
    if (!FHandle) return;
    ControlState().Include(csDestroyingHandle);
    // The focus is given up while the handle still leads to this control. WM_DESTROY also goes out
    // before the records keyed by the handle are dropped, so its handlers can still use them.
    if (ui::FocusedControl() == this) ui::SetFocus(0);
    Perform(WM_DESTROY, 0, 0);
    ui::KillTimersOf(FHandle);
    ui::ForgetWindowScrollBars(FHandle);
    ui::ForgetDropTarget(FHandle);
    ui::ForgetWindowLongs(FHandle);
    HandleTable().erase(FHandle);
    FHandle = 0;
    ControlState().Exclude(csDestroyingHandle);
}

void TWinControl::RecreateWnd()
{
    if (!FHandle) return;
    // Must be read before DestroyHandle, because destroying the window also drops the focus.
    bool hadFocus = Focused();
    DestroyHandle();
    HandleNeeded();
    if (hadFocus && CanFocus()) SetFocus();
}

void TWinControl::InsertControl(TControl* AControl)
{
    if (ContainsControl(AControl)) return;
    // The walk starts at this control, so it catches inserting a control into itself as well as
    // into its own descendant. It throws before either control has changed.
    for (TWinControl* p = this; p; p = p->Parent())
        if (p == AControl) throw EInvalidOperation("Control '" + AControl->Name() + "' cannot be its own ancestor");
    AControl->FParent = this;
    FControls.push_back(AControl);
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) FTabList.push_back(w);
    AControl->UpdateAnchorRules();
    // FParent is already set at this point, so the handlers of these notifications can read the
    // new parent's settings.
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    AControl->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
    if (AControl->ParentShowHint()) AControl->FShowHint = ShowHint();
    // If this window does not exist yet, the child's window is left for CreateWnd to make.
    if (FHandle)
        if (auto* w = dynamic_cast<TWinControl*>(AControl)) w->HandleNeeded();
    // WParam carries the control; LParam is 1 for an insertion and 0 for a removal.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
    AControl->InvalidateControl();
    Realign();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    if (!ContainsControl(AControl)) return;
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    // Has to come before FParent is cleared, since a windowed control without a parent does not
    // invalidate anything here.
    AControl->InvalidateControl();
    if (ui::CaptureControl() == AControl) ui::SetCaptureControl(nullptr);
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        std::erase(FTabList, w);
        if (TCustomForm* form = GetParentForm()) form->ControlRemoved(w);
        // The child's windows are destroyed while it is still linked to this parent, so its
        // WM_DESTROY handlers still see where it belonged.
        w->DestroyHandle();
    }
    std::erase(FControls, AControl);
    AControl->FParent = nullptr;
    Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const
{
    return std::find(FControls.begin(), FControls.end(), Control) != FControls.end();
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const
{
    // Later children lie on top, so the search runs backwards and the first hit is the topmost.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || (!AllowDisabled && !c->Enabled())) continue;
        if (!AllowWinControls && dynamic_cast<TWinControl*>(c)) continue;
        // A window with WS_EX_TRANSPARENT lets the mouse through.
        if (auto* w = dynamic_cast<TWinControl*>(c);
            w && w->HandleAllocated() && (GetWindowLong(w->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT))
            continue;
        if (!c->BoundsRect().Contains(Pos)) continue;
        TPoint local{Pos.X - c->Left(), Pos.Y - c->Top()};
        // The child decides in its own coordinates: for one at Left 10, Top 20, the point (15, 50)
        // is tested as (5, 30). A zero answer lets the search go on to the controls beneath.
        if (c->Perform(CM_HITTEST, 0, MakeLParam(local.X, local.Y)) != 0) return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message)
{
    // Iterates over a copy, so a handler that changes the child list does not upset the loop.
    // Result must be zero on entry, or the first child ends the broadcast.
    for (TControl* c : std::vector<TControl*>(FControls)) {
        c->WindowProc(Message);
        if (Message.Result != 0) return;
    }
}

// The rectangle holds four thicknesses, not corners. With a border of 1 and a vertical bar 16 wide
// the result is {1, 1, 17, 1}, or {17, 1, 1, 1} when the bar is on the left.
TRect TWinControl::NonClientMargins() const
{
    int b = FBorderWidth;
    TSize bars = ui::WindowScrollBarSpace(*this);
    if (ui::VertScrollBarOnLeft(*this)) return {b + bars.cx, b, b, b + bars.cy};
    return {b, b, b + bars.cx, b + bars.cy};
}

TRect TWinControl::WithSingleBorder(TRect Margins, TBorderStyle Style)
{
    const int b = Style == bsSingle ? 2 : 0;
    return {Margins.Left + b, Margins.Top + b, Margins.Right + b, Margins.Bottom + b};
}

void TWinControl::PaintSingleBorder(TCanvas& Canvas, TBorderStyle Style) const
{
    TRect r{0, 0, Width(), Height()};
    if (Style == bsSingle) DrawEdge(Canvas.Handle(), r, EDGE_SUNKEN, BF_RECT | (FCtl3D ? 0u : BF_MONO));
}

TRect TWinControl::WindowClientRect() const
{
    TRect m = FrameMargins();
    TRect r{m.Left, m.Top, FWidth - m.Right, FHeight - m.Bottom};
    // A frame thicker than the window gives an empty area, not a negative one: width 10 with
    // margins of 8 on both sides gives Left 8 and Right 2, and Right is raised to 8.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

TRect TWinControl::ClientRect() const
{
    TRect r = WindowClientRect();
    return {0, 0, r.Width(), r.Height()};
}

// Adds the frame's left and top thickness, so positions inside the client area are counted from
// within the frame.
TPoint TWinControl::ClientOrigin() const
{
    TPoint outer = TControl::ClientOrigin();
    TRect m = FrameMargins();
    return {outer.X + m.Left, outer.Y + m.Top};
}

void TWinControl::SetBorderWidth(int Value)
{
    FBorderWidth = std::max(0, Value);
    Realign();
    Invalidate();
}

void TWinControl::BoundsChanged()
{
    // With a window, WM_SIZE leads to Realign through HandleSize; without one there is nobody to
    // message, so the children are aligned directly.
    if (FHandle) {
        FParams.Width = FWidth;
        FParams.Height = FHeight;
        Perform(WM_SIZE, 0, MakeLParam(ClientWidth(), ClientHeight()));
    } else {
        Realign();
    }
    TControl::BoundsChanged();
}

void TWinControl::Invalidate() { InvalidateRect(nullptr, true); }

// A windowed control without a parent has no surrounding area to mark, so nothing happens.
void TWinControl::InvalidateControl()
{
    if (Parent()) TControl::InvalidateControl();
}

// A given rectangle is in client coordinates and is clipped to the client area; null covers the
// frame too. For a 100 by 50 window with margins of 2, null gives {-2, -2, 98, 48}, which is then
// shifted to the form's coordinates.
void TWinControl::InvalidateRect(const TRect* R, bool Erase)
{
    TCustomForm* form = GetParentForm();
    if (!form || !Visible() || !ui::RedrawOn(*this)) return;
    TRect client = ClientRect();
    TRect area = R ? IntersectRect(*R, client) : TRect{0, 0, FWidth, FHeight};
    if (!R) {
        // The whole window, frame included, in client coordinates.
        TRect wc = WindowClientRect();
        OffsetRect(area, -wc.Left, -wc.Top);
    }
    if (area.IsEmpty()) return;
    TPoint o = ClientToParent({0, 0}, form);
    OffsetRect(area, o.X, o.Y);
    form->InvalidateFormArea(area, Erase);
}

void TWinControl::Update()
{
    if (TCustomForm* form = GetParentForm()) form->PaintNow();
}

// Pairs with DisableAlign. After two disables only the second enable realigns, and a surplus call
// is ignored.
void TWinControl::EnableAlign()
{
    if (FAlignLevel > 0 && --FAlignLevel == 0) Realign();
}

void TWinControl::SetTabStop(bool Value)
{
    if (FTabStop == Value) return;
    FTabStop = Value;
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

// Counts from 0 among all windowed siblings, whether or not they are tab stops; -1 means there is
// no parent.
int TWinControl::TabOrder() const
{
    if (!Parent()) return -1;
    const auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The control is taken out first, so Value is its index in the finished list: moving A to 1 in A,
// B, C gives B, A, C. Negative or too large values put it last.
void TWinControl::SetTabOrder(int Value)
{
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    std::erase(list, this);
    std::size_t at = Value < 0 ? list.size() : std::min<std::size_t>(static_cast<std::size_t>(Value), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

// Appends to List without clearing it, each control directly before its own descendants. Hidden,
// disabled and non-tab-stop controls are included, so callers must filter.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const
{
    for (TWinControl* c : FTabList) {
        List.push_back(c);
        c->GetTabOrderList(List);
    }
}

// The handlers are virtual, so a subclass changes a listed message by overriding its handler.
// Messages not listed go to TControl.
void TWinControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN: WMKeyDown(Message); break;
    case WM_KEYUP: HandleKeyUpMessage(Message); break;
    case WM_CHAR: WMChar(Message); break;
    case WM_SYSKEYDOWN: HandleSysKeyDown(Message); break;
    case WM_SYSCHAR: WMSysChar(Message); break;
    case CN_KEYDOWN: CNKeyDown(Message); break;
    case CN_CHAR: CNChar(Message); break;
    case CN_SYSKEYDOWN: CNSysKeyDown(Message); break;
    case WM_SETFOCUS: HandleSetFocus(Message); break;
    case WM_KILLFOCUS: HandleKillFocus(Message); break;
    case WM_GETDLGCODE: HandleGetDlgCode(Message); break;
    case WM_PAINT: HandlePaintMessage(Message); break;
    case WM_NCPAINT: HandleNCPaint(Message); break;
    case WM_ERASEBKGND: HandleEraseBkgnd(Message); break;
    case WM_SIZE: HandleSize(Message); break;
    case WM_NCHITTEST: WMNCHitTest(Message); break;
    case WM_NEXTDLGCTL: WMNextDlgCtl(Message); break;
    case CM_DIALOGKEY: CMDialogKey(Message); break;
    case CM_DIALOGCHAR: HandleDialogChar(Message); break;
    case CM_ENTER: HandleEnter(Message); break;
    case CM_EXIT: HandleExit(Message); break;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(Message); break;
    case CM_CHILDKEY: CMChildKey(Message); break;
    case CM_CTL3DCHANGED: CMCtl3DChanged(Message); break;
    case CM_PARENTCTL3DCHANGED: CMParentCtl3DChanged(Message); break;
    default: TControl::Dispatch(Message); break;
    }
}

void TWinControl::HandleSize(TMessage&) { Realign(); }

void TWinControl::WMNCHitTest(TMessage& Message) { Message.Result = HTCLIENT; }

void TWinControl::HandleEnabledChanged(TMessage& Message)
{
    if (!Enabled() && Focused()) {
        if (TCustomForm* form = GetParentForm()) form->SelectNext(this, true, true);
        // The form may have found no other control to take the focus; a disabled control must not
        // keep it.
        if (Focused()) ui::SetFocus(0);
    }
    TControl::HandleEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage& Message)
{
    if (!Visible() && Parent()) {
        TWinControl* focused = ui::FocusedControl();
        if (focused && (focused == this || ContainsControl(focused) ||
                        std::ranges::any_of(FTabList, [&](TWinControl* w) { return w == focused; }))) {
            if (TCustomForm* form = GetParentForm()) form->SelectNext(this, true, true);
            // An unchanged focus means SelectNext found no other place for it, so it is dropped.
            if (focused == ui::FocusedControl()) ui::SetFocus(0);
        }
    }
    for (TControl* c : FControls) c->Perform(CM_SHOWINGCHANGED, 0, 0);
    TControl::CMVisibleChanged(Message);
}

void TWinControl::HandleColorChanged(TMessage& Message)
{
    TControl::HandleColorChanged(Message);
    // Runs after the inherited handling, so that children are told only once this control has
    // dealt with its own change.
    for (TControl* c : FControls) c->Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TWinControl::HandleFontChanged(TMessage& Message)
{
    TControl::HandleFontChanged(Message);
    for (TControl* c : FControls) c->Perform(CM_PARENTFONTCHANGED, 0, 0);
}

namespace {
// Counts messages entering through MainWndProc and calls to NoteInput. Messages sent straight
// through Perform are not added here.
std::uint64_t gDispatched = 0;
}

std::uint64_t ui::DispatchedMessageCount() { return gDispatched; }

void ui::NoteInput() { ++gDispatched; }

void TWinControl::MainWndProc(TMessage& Message)
{
    // Counted before handling, so a message whose handler throws is included.
    ++gDispatched;
    try {
        WindowProc(Message);
    } catch (...) {
        // Without an application object there is nowhere to report to, so the exception goes on to
        // the caller.
        if (Application) Application->HandleException(this);
        else throw;
    }
}

void TWinControl::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_SETFOCUS) {
        // The form learns of the new focus first, so CM_EXIT and CM_ENTER
        // precede the control's own focus handling.
        TCustomForm* form = GetParentForm();
        // When the form refuses the focus change, the message ends here and HandleSetFocus does
        // not run.
        if (form && !form->SetFocusedControl(this)) return;
    }
    bool mouse = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONUP || Message.Msg == WM_LBUTTONDBLCLK ||
                 Message.Msg == WM_MOUSEMOVE;
    // Presses on the window's own scroll bars never reach the control's handlers.
    if (mouse && ui::WindowScrollBarMouse(*this, Message)) return;
    TControl::WndProc(Message);
}

void TWinControl::HandleEraseBkgnd(TMessage& Message)
{
    TCanvas c;
    c.SetHandle(reinterpret_cast<HDC>(Message.WParam));
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    // The device context belongs to the sender of the message, so the canvas lets go of it before
    // being destroyed.
    c.SetHandle(nullptr);
    Message.Result = 1;
}

void TWinControl::HandlePaintMessage(TMessage& Message)
{
    TCanvas c;
    c.SetHandle(reinterpret_cast<HDC>(Message.WParam));
    PaintWindow(c);
    c.SetHandle(nullptr);
}

// The order matters: the background fill comes first, then the bevels, then the scroll bars on
// top. A window without any frame skips all three.
void TWinControl::HandleNCPaint(TMessage& Message)
{
    if (FrameMargins() == TRect{}) return;
    TCanvas c;
    c.SetHandle(reinterpret_cast<HDC>(Message.WParam));
    PaintNonClient(c);
    PaintBevels(c);
    ui::PaintWindowScrollBars(*this, c);
    c.SetHandle(nullptr);
}

// Draws nothing; the plain background comes from HandleEraseBkgnd, and subclasses add their
// content here.
void TWinControl::PaintWindow(TCanvas&) {}

// Fills the whole window rectangle, client area included, so content drawn earlier on the same
// canvas is covered unless clipping protects it.
void TWinControl::PaintNonClient(TCanvas& Canvas)
{
    Canvas.Brush()->SetColor(Color());
    Canvas.FillRect({0, 0, FWidth, FHeight});
}
