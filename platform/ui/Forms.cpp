// TCustomForm: showing, closing, modal loops, activation and the form's focus.
#include "platform/ui/Forms.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/MDIClient.h"
#include "platform/graphics/Icon.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/PopupFrame.h"
#include "platform/ui/PopupWatch.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"

namespace {
// The one form that holds activation, or null. ActivateForm is its sole writer and turns popups
// away. It points at a form it does not own, so the destructor clears it before the form goes.
// Placement, dialog ownership and modal loops read it as the window the user was last working in.
TCustomForm* gActiveForm = nullptr;

bool SizablePopup(TFormBorderStyle style, bool popup)
{
    return popup && (style == bsSizeable || style == bsSizeToolWin);
}

// Frame thickness the host draws around a form: left, caption, right, bottom.
TRect FrameFor(TFormBorderStyle style, bool popup)
{
    // These thicknesses turn form bounds into the area the host shows, so UpdateNativeBounds and
    // ClientOrigin must both take them from here; otherwise drawing and screen coordinates drift
    // apart.
    if (SizablePopup(style, popup)) {
        const int e = ui::PopupSizingEdge;
        return {e, e, e, e};
    }
    switch (style) {
    case bsNone: return {0, 0, 0, 0};
    case bsToolWindow: case bsSizeToolWin: return {3, 19, 3, 3};
    default: return {3, 22, 3, 3};
    }
}

// A popup's Sizeable frame is the host's sizing edge.
ui::TNativeFrame NativeFrameFor(TFormBorderStyle style, bool popup)
{
    using ui::TNativeFrame;
    // Tested before the switch because a bsSizeToolWin popup would otherwise come out as
    // ToolWindow, which does not match the even edges FrameFor gives it.
    if (SizablePopup(style, popup)) return TNativeFrame::Sizeable;
    switch (style) {
    case bsNone: return TNativeFrame::None;
    case bsSingle: return TNativeFrame::Single;
    case bsDialog: return TNativeFrame::Dialog;
    case bsToolWindow: case bsSizeToolWin: return TNativeFrame::ToolWindow;
    default: return TNativeFrame::Sizeable;
    }
}

// A window another one leaves to takes the desktop's keyboard too: without a window
// manager to hand it on, the keyboard would stay with the root window, and no key
// would reach the program until the user clicked a window.
void ReturnKeyboardTo(TCustomForm& Form)
{
    ui::ActivateForm(&Form);
    // ActivateForm refuses popups, and a handler it runs may activate some other form. In either
    // case the desktop's keyboard is left where it is.
    if (ui::ActiveForm() != &Form) return;
    if (auto* n = Form.NativeWindow()) n->Activate();
}

// Runs the ancestors of a control from the outermost down.
std::vector<TWinControl*> ChainOf(TWinControl* c)
{
    // Inserting at the front puts the form at index 0, which lets SetFocusedControl compare two
    // chains from their roots. A null control gives an empty chain.
    std::vector<TWinControl*> chain;
    for (; c; c = c->Parent()) chain.insert(chain.begin(), c);
    return chain;
}
} // namespace

namespace ui {

TCustomForm* ActiveForm() { return gActiveForm; }

// Moves activation in two halves: the old form gets WM_NCACTIVATE and WM_ACTIVATE first, then the
// new one, so OnDeactivate runs before OnActivate. Null takes activation from the old form and
// clears the focus. The WM_ACTIVATE messages end in SetActive, which restores the form's own
// focus.
void ActivateForm(TCustomForm* Form)
{
    if (Form && Form->Popup()) return;
    TCustomForm* old = gActiveForm;
    if (old == Form) return;
    // Stored before any message goes out, so handlers that ask for the active form see the new
    // one, and a nested call for the same form returns at once.
    gActiveForm = Form;
    HWND oldHandle = old && old->HandleAllocated() ? old->Handle() : 0;
    HWND newHandle = Form ? Form->Handle() : 0;
    if (old) {
        PopupWatchDeactivated(old);
        TMessage nc{WM_NCACTIVATE, 0, 0, 0};
        old->MainWndProc(nc);
        TMessage act{WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(newHandle), 0};
        old->MainWndProc(act);
    }
    if (!Form) {
        SetFocus(0);
        return;
    }
    TMessage nc{WM_NCACTIVATE, 1, 0, 0};
    Form->MainWndProc(nc);
    TMessage act{WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(oldHandle), 0};
    Form->MainWndProc(act);
    if (Screen) Screen->FormActivated(Form);
}

} // namespace ui

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), FIcon(std::make_unique<TIcon>()), FHost(std::make_unique<ui::TFormHost>(*this))
{
    // The fields are set directly, not through their setters, so no bounds or visibility handling
    // runs on a half-built form.
    FVisible = false;
    ControlStyle().Include(csAcceptsControls);
    FColor = clBtnFace;
    FWidth = 320;
    FHeight = 240;
    if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    // OnDestroy runs first, while the controls, the window and the registration with Screen are
    // still there for the handler to use.
    Destroying();
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            // An exception that left a destructor would end the program, so it is reported here
            // and the teardown goes on.
            if (Application) Application->HandleException(this);
        }
    }
    // Deactivation sends messages to this form, so it has to come before the window and the
    // controls are taken apart.
    if (gActiveForm == this) ui::ActivateForm(nullptr);
    // Checked apart from activation, because a popup can hold the focus without ever being the
    // active form.
    if (TWinControl* f = ui::FocusedControl(); f && f->GetParentForm() == this) ui::SetFocus(0);
    if (Screen) Screen->RemoveForm(this);
    if (Application) Application->FormDestroyed(this);
    while (!FControls.empty()) FControls.back()->SetParent(nullptr);
    // Done here and not left to the base destructor: by then virtual calls no longer reach this
    // class's DestroyWnd, and FHost is already gone.
    DestroyHandle();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    // The style, the frame kind and the frame thickness are handed over when the window is made,
    // so a new border needs a new window.
    RecreateWnd();
}

void TCustomForm::SetMenu(TMainMenu* Value)
{
    if (FMenu == Value) return;
    FMenu = Value;
    // Asks to be told when the menu is freed; HandleNotification then drops the pointer, since the
    // form does not own the menu.
    if (Value) Value->FreeNotification(this);
    MenuChanged();
}

void TCustomForm::MenuChanged()
{
    // The bar is kept when one menu replaces another, and goes only when no menu is left.
    if (FMenu && !FMenuBar) FMenuBar = std::make_unique<ui::TMenuBar>(*this);
    if (!FMenu) FMenuBar.reset();
    // The host shows the bar inside the window's area, so the window keeps its
    // place and size (which the desktop may have changed since the form last
    // set them); only the client area below the bar changes.
    if (HandleAllocated()) Realign();
    Invalidate();
}

void TCustomForm::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::HandleNotification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FMenu) {
        // Cleared before MenuChanged, which looks at FMenu to decide whether the bar goes.
        FMenu = nullptr;
        MenuChanged();
    }
}

int TCustomForm::MenuBarHeight() const { return FMenuBar ? FMenuBar->Height() : 0; }

TCanvas* TCustomForm::Canvas()
{
    // Made on first use. PaintWindow lends it a device context for the length of one painting and
    // takes it back afterwards.
    if (!FCanvas) FCanvas = std::make_unique<TCanvas>();
    return FCanvas.get();
}

TRect TCustomForm::NonClientMargins() const
{
    TRect f = FrameFor(FBorderStyle, FPopup);
    // The menu bar counts as margin here but not in UpdateNativeBounds, because the host's area
    // includes it. A bsSingle form with a bar 20 high has a top margin of 22 + 20 = 42.
    f.Top += MenuBarHeight();
    return f;
}

TPoint TCustomForm::ClientOrigin() const
{
    TRect m = NonClientMargins();
    // An MDI child's place is within its frame's client window.
    if (TCustomForm* frame = ui::MDIFrameFor(*this); frame && frame->MDIClient()) {
        const TPoint client = frame->MDIClient()->ClientOrigin();
        return {client.X + FLeft + m.Left, client.Y + FTop + m.Top};
    }
    // A bsSingle form at 100, 50 without a menu has its client corner at 103, 72.
    return {FLeft + m.Left, FTop + m.Top};
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    if (Value == FFormStyle) return;
    // The workspace window exists just while the style is fsMDIForm, so it is deleted on the way
    // out of that style and made anew on the way in.
    if (FFormStyle == fsMDIForm && FMDIClient) {
        delete FMDIClient;
        FMDIClient = nullptr;
    }
    FFormStyle = Value;
    if (Value == fsMDIForm) FMDIClient = new ui::TMDIClient(*this);
}

HWND TCustomForm::ClientHandle()
{
    return FMDIClient ? FMDIClient->Handle() : 0;
}

int TCustomForm::MDIChildCount() const
{
    return FMDIClient ? FMDIClient->ChildCount() : 0;
}

TCustomForm* TCustomForm::MDIChildren(int Index) const
{
    if (!FMDIClient || Index < 0 || Index >= FMDIClient->ChildCount()) throw EListError("List index out of bounds");
    return FMDIClient->Child(Index);
}

TCustomForm* TCustomForm::ActiveMDIChild() const
{
    return FMDIClient ? FMDIClient->ActiveChild() : nullptr;
}

void TCustomForm::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // A form is not a child window, and it starts hidden: CMVisibleChanged shows the host window
    // once the form is placed and OnShow has run.
    Params.Style &= ~(WS_CHILD | WS_VISIBLE);
    Params.Style |= FBorderStyle == bsNone ? WS_POPUP : (WS_CAPTION | WS_BORDER);
    if (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin) Params.Style |= WS_THICKFRAME;
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
    if (FPopup) Params.ExStyle |= WS_EX_NOACTIVATE;
    Params.WndParent = 0;
}

void TCustomForm::CreateWnd()
{
    TWinControl::CreateWnd();
    ui::TNativeWindowParams p;
    p.Caption = FText;
    p.Bounds = BoundsRect();
    p.Frame = NativeFrameFor(FBorderStyle, FPopup);
    p.Popup = FPopup;
    p.StayOnTop = FFormStyle == fsStayOnTop || FPopup;
    // The owner's window is used if it already exists; creating this form does not force the
    // owner's into being.
    if (auto* owner = dynamic_cast<TCustomForm*>(Owner()); owner && owner->HandleAllocated())
        p.Owner = owner->NativeWindow();
    if (FFormStyle == fsMDIChild) {
        TCustomForm* frame = ui::MDIFrameFor(*this);
        if (!frame || !frame->MDIClient())
            throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
        // The child's host window is made inside the workspace window, which therefore has to
        // exist first.
        frame->MDIClient()->HandleNeeded();
        FHost->AdoptNative(frame->MDIClient()->CreateChildWindow(p, *FHost, *this));
    } else {
        FHost->CreateNative(p);
    }
    // Sizes the surface for the new window and passes on the minimum size, which the creation
    // parameters do not carry.
    UpdateNativeBounds();
}

void TCustomForm::DestroyWnd()
{
    FHost->DestroyNative();
    TWinControl::DestroyWnd();
}

ui::TNativeWindow* TCustomForm::NativeWindow() const noexcept { return FHost->Native(); }

void TCustomForm::UpdateNativeBounds()
{
    TRect frame = FrameFor(FBorderStyle, FPopup);
    // A bsSingle form of 320 by 240 leaves 320 - 3 - 3 = 314 by 240 - 22 - 3 = 215 for the menu
    // bar and client. A form smaller than its frame gives 0, not a negative size.
    int w = std::max(0, FWidth - frame.Left - frame.Right);
    int h = std::max(0, FHeight - frame.Top - frame.Bottom);
    FHost->ResizeSurface(w, h);
    if (auto* n = FHost->Native()) {
        // The host takes the bounds of the area it shows: menu bar and client.
        n->SetBounds(Bounds(FLeft + frame.Left, FTop + frame.Top, w, h));
        n->SetMinSize(std::max(0, Constraints().MinWidth() - frame.Left - frame.Right),
                      std::max(0, Constraints().MinHeight() - frame.Top - frame.Bottom));
    }
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Compared before the base call, which overwrites the old position.
    bool moved = ALeft != FLeft || ATop != FTop;
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // A move changes no size, so BoundsChanged does not run: the host window follows here.
    if (moved && HandleAllocated()) UpdateNativeBounds();
}

void TCustomForm::BoundsChanged()
{
    if (HandleAllocated()) UpdateNativeBounds();
    TWinControl::BoundsChanged();
    Invalidate();
}

void TCustomForm::InvalidateFormArea(TRect Area, bool Erase)
{
    // Callers give client coordinates while the host counts from the surface's corner, so the area
    // moves by the client offset. Area is a copy, and the caller's rectangle stays as it was.
    TPoint o = FHost->ClientOffset();
    OffsetRect(Area, o.X, o.Y);
    FHost->Invalidate(Area, Erase);
}

void TCustomForm::PaintNow()
{
    if (HandleAllocated() && FVisible) FHost->Paint();
}

bool TCustomForm::NeedsPaint() const { return HandleAllocated() && FVisible && FHost->NeedsPaint(); }

const TBitmap& TCustomForm::Surface()
{
    // Creates the window if need be. PaintNow does nothing on a hidden form, so its surface comes
    // back as it stands.
    HandleNeeded();
    PaintNow();
    return FHost->Surface();
}

HDC TCustomForm::GetControlDC(TControl* Control, bool WholeWindow)
{
    HandleNeeded();
    // The context draws straight into the retained surface, so nothing appears on screen until
    // PresentControl hands that part to the host.
    HDC dc = CreateBitmapDC(FHost->Surface());
    TPoint o = FHost->ClientOffset();
    TPoint origin = o;
    if (Control != this) {
        TPoint p = Control->ClientToParent({0, 0}, this);
        origin = {o.X + p.X, o.Y + p.Y};
        if (auto* w = dynamic_cast<TWinControl*>(Control); w && WholeWindow) {
            TRect wc = w->WindowClientRect();
            // ClientToParent gave the control's client corner; stepping back by the client
            // rectangle's offset reaches its outer corner. With a border of 2, the origin moves 2
            // left and 2 up.
            origin.X -= wc.Left;
            origin.Y -= wc.Top;
        }
    }
    SetViewportOrgEx(dc, origin.X, origin.Y);
    TRect own = WholeWindow ? TRect{0, 0, Control->Width(), Control->Height()} : Control->ClientRect();
    // Clipping comes after the origin is set, because the rectangle is in the control's own
    // coordinates. It keeps drawing off the neighbouring controls.
    IntersectClipRect(dc, own.Left, own.Top, own.Right, own.Bottom);
    return dc;
}

void TCustomForm::PresentControl(TControl* Control)
{
    if (!HandleAllocated()) return;
    FHost->Surface().PixelsChanged();
    TPoint o = FHost->ClientOffset();
    TRect r{0, 0, FHost->Surface().Width(), FHost->Surface().Height()};
    if (Control != this) {
        TPoint p = Control->ClientToParent({0, 0}, this);
        // Takes 4 pixels more on each side, so a control of 100 by 20 hands over 108 by 28.
        r = Bounds(o.X + p.X - 4, o.Y + p.Y - 4, Control->Width() + 8, Control->Height() + 8);
    }
    FHost->Present(r);
}

void TCustomForm::PlaceOnScreen()
{
    // Placement happens on the first showing only; later ones keep the position the form has by
    // then.
    if (FPlaced) return;
    FPlaced = true;
    TRect work = Screen ? Screen->WorkAreaRect() : TRect{0, 0, 1920, 1080};
    TRect base = work;
    TPosition position = FPosition;
    // A modal window that nobody placed opens over the window it serves, not
    // at the screen's corner.
    if (position == poDesigned && FModal && FLeft == 0 && FTop == 0) position = poOwnerFormCenter;
    if (position == poMainFormCenter || position == poOwnerFormCenter) {
        TCustomForm* anchor = position == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
        // This runs before the form is activated, so gActiveForm is still the window the dialog
        // was opened from. The main form is the last resort, and without an anchor the work area
        // serves as base.
        if (!anchor && FModal) anchor = gActiveForm;
        if (!anchor && Application) anchor = Application->MainForm();
        if (anchor && anchor != this) base = anchor->BoundsRect();
    }
    if (position == poScreenCenter || position == poDesktopCenter || position == poMainFormCenter ||
        position == poOwnerFormCenter) {
        int x = base.Left + (base.Width() - FWidth) / 2;
        int y = base.Top + (base.Height() - FHeight) / 2;
        // The limits keep the top-left corner in the work area when the form is larger than its
        // base: a form 320 wide over a base 200 wide at 0 gives x = -60, raised to 0.
        SetBounds(std::max(work.Left, x), std::max(work.Top, y), FWidth, FHeight);
    }
}

void TCustomForm::Show()
{
    SetVisible(true);
    BringToFrontAndActivate();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::BringToFrontAndActivate()
{
    if (!FVisible) return;
    // A popup is shown without activation, so the form it was opened from keeps the keyboard.
    if (auto* n = NativeWindow()) n->Show(!FPopup);
    if (!FPopup) ui::ActivateForm(this);
}

bool TCustomForm::Showing() const { return FVisible; }

// A dialog, or any form shown modally, belongs to the window it is opened from
// (the active form, else the main form), so that it comes up above that window
// and its tool windows under every window manager.
ui::TNativeWindow* TCustomForm::DialogOwner() const
{
    // Relies on being asked before this form is activated, since the opener is read from
    // gActiveForm. A hidden opener, or the form itself, gives way to the main form.
    if (!FModal && FBorderStyle != bsDialog) return nullptr;
    TCustomForm* opener = gActiveForm;
    if (!opener || opener == this || !opener->Visible()) opener = Application ? Application->MainForm() : nullptr;
    if (!opener || opener == this || !opener->Visible()) return nullptr;
    return opener->NativeWindow();
}

void TCustomForm::CMVisibleChanged(TMessage& Message)
{
    if (FVisible) {
        // The order matters: placement needs a window to move, and OnShow runs before the host
        // window appears, so what the handler changes is in the first image.
        HandleNeeded();
        PlaceOnScreen();
        DoShow();
        Realign();
        Invalidate();
        if (auto* n = NativeWindow()) {
            // The owner is set before the window is shown, so that it already counts when the
            // window manager stacks it.
            if (!FPopup) n->SetDialogOwner(DialogOwner());
            n->Show(!FPopup);
        }
        // Paints at once, without waiting for the message loop to get to it.
        PaintNow();
    } else {
        DoHide();
        if (auto* n = NativeWindow()) n->Hide();
        if (TWinControl* f = ui::FocusedControl(); f && f->GetParentForm() == this) ui::SetFocus(0);
        if (gActiveForm == this) {
            ui::ActivateForm(nullptr);
            if (Screen) Screen->ActivateNextForm(this);
            // If Screen found a successor it is already active, so ReturnKeyboardTo has just the
            // desktop's keyboard left to move.
            if (TCustomForm* next = ui::ActiveForm()) ReturnKeyboardTo(*next);
        }
    }
    TControl::CMVisibleChanged(Message);
}

void TCustomForm::DoShow()
{
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide) OnHide(this);
}

void TCustomForm::DoCreate()
{
    if (OnCreate) OnCreate(this);
}

// Runs a message loop of its own until a modal result is set and closing is accepted, or the
// application terminates. The result is set from outside the loop, by Close for instance, which
// stores mrCancel.
TModalResult TCustomForm::ShowModal()
{
    if (FVisible || FModal) throw EInvalidOperation("Cannot make a visible window modal");
    // A control in another window that kept the mouse capture would go on receiving the mouse
    // input meant for the dialog.
    if (ui::CaptureControl()) ui::SetCaptureControl(nullptr);
    TCustomForm* previous = gActiveForm;
    FModalResult = mrNone;
    FModal = true;
    if (Screen) Screen->BeginModal(this);
    // Runs on each way out, including an exception from a handler. Modality is lifted before Hide,
    // so the windows behind are available again when Hide looks for the next form and the keyboard
    // goes back to the previous one.
    const rtl::ScopeExit restore([this, previous] {
        FModal = false;
        if (Screen) Screen->EndModal(this);
        if (auto* n = NativeWindow()) n->SetModal(false);
        Hide();
        if (previous && previous->Visible()) ReturnKeyboardTo(*previous);
    });
    Show();
    if (auto* n = NativeWindow()) n->SetModal(true);
    while (true) {
        Application->HandleMessage();
        // Termination leaves the loop without asking CloseQuery.
        if (Application->Terminated()) break;
        if (FModalResult != mrNone) {
            // Closing may be refused: the loop then goes on.
            TCloseAction action = caHide;
            if (CloseQuery()) DoClose(action);
            else action = caNone;
            // A refusal resets the result; otherwise the next message would ask the same question
            // again.
            if (action == caNone) FModalResult = mrNone;
            else break;
        }
    }
    return FModalResult;
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action)
{
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Close()
{
    if (FModal) {
        // Only records the wish to close. The loop in ShowModal then calls CloseQuery and DoClose,
        // so each is asked once.
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form ends the program, whichever action other than caNone the handler
    // chose.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        Hide();
    } else if (action == caHide) {
        Hide();
    } else if (action == caMinimize) {
        FWindowState = wsMinimized;
    } else {
        Release();
    }
}

void TCustomForm::Release()
{
    Hide();
    // Posted, not carried out here, because the call may come from one of this form's own
    // handlers, which has to return first.
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::SetFocus()
{
    if (!FVisible || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    BringToFrontAndActivate();
}

void TCustomForm::SetActiveControl(TWinControl* Control)
{
    if (Control && Control->GetParentForm() != this) throw EInvalidOperation("Invalid parent for the active control");
    // On an inactive form the control is just remembered, and SetActive focuses it later. Null
    // never moves the focus.
    if (FActive && Control && Control->CanFocus()) FocusControl(Control);
    else FActiveControl = Control;
}

void TCustomForm::FocusControl(TWinControl* Control)
{
    if (!Control) return;
    if (!Control->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = Control;
    // A popup is never active, so it takes the focus directly. A visible inactive form is
    // activated instead, and SetActive then focuses the control stored above. A hidden form merely
    // remembers it.
    if (FActive || FPopup) ui::SetFocus(Control->Handle());
    else if (FVisible) ui::ActivateForm(this);
}

bool TCustomForm::SetFocusedControl(TWinControl* Control)
{
    // Focus on the form's own window counts as no focused control.
    if (Control == this) Control = nullptr;
    if (FFocusedControl == Control) return true;
    TWinControl* previous = FFocusedControl;
    std::vector<TWinControl*> oldChain = ChainOf(previous);
    std::vector<TWinControl*> newChain = ChainOf(Control);
    std::size_t common = 0;
    while (common < oldChain.size() && common < newChain.size() && oldChain[common] == newChain[common]) ++common;
    // Stored before the messages, so handlers see the new state and the checks below can tell when
    // one of them moved the focus again.
    FFocusedControl = Control;
    FActiveControl = Control;
    // Exits run from the inside out, enters from the outside in, and shared ancestors get neither.
    // From form, panel A, edit to form, panel B, button, one entry is common: edit and panel A
    // exit, then panel B and button enter. Losing the focus to null shares nothing, so the form
    // gets CM_EXIT too.
    for (std::size_t i = oldChain.size(); i > common; --i) {
        oldChain[i - 1]->Perform(CM_EXIT, 0, 0);
        // A handler moved the focus, and the nested call has already sent the messages for the
        // newer control; going on would report an outdated one.
        if (FFocusedControl != Control) return false;
    }
    for (std::size_t i = common; i < newChain.size(); ++i) {
        newChain[i]->Perform(CM_ENTER, 0, 0);
        if (FFocusedControl != Control) return false;
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing)
{
    // A control being removed takes its whole subtree along, so an active control deeper inside it
    // is forgotten too.
    if (Removing && Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    if (FActiveControl == Control || FFocusedControl == Control) {
        FActiveControl = nullptr;
        FFocusedControl = nullptr;
    }
}

void TCustomForm::ControlRemoved(TWinControl* Control)
{
    auto inside = [&](TWinControl* c) {
        for (; c; c = c->Parent())
            if (c == Control) return true;
        return false;
    };
    // Moves the focus to the form's own window while the departing control is still known, then
    // drops each pointer into its subtree, the host's mouse tracking included.
    if (inside(ui::FocusedControl())) ui::SetFocus(Handle());
    if (inside(FActiveControl)) FActiveControl = nullptr;
    if (inside(FFocusedControl)) FFocusedControl = nullptr;
    FHost->ControlGone(Control);
}

void TCustomForm::NativeCaptureChanged(bool Captured)
{
    if (auto* n = NativeWindow()) n->SetMouseCapture(Captured);
}

void TCustomForm::SetActive(bool Value)
{
    if (FActive == Value) return;
    FActive = Value;
    if (Value) {
        // The control remembered from last time is used again if it can still take the focus;
        // otherwise the search starts from the beginning, and the form's own window is the
        // fallback. OnActivate runs after that, so its handler may move the focus and have the
        // last word.
        if (!FActiveControl || !FActiveControl->CanFocus()) FActiveControl = FindNextControl(nullptr, true, true, false);
        if (FActiveControl) ui::SetFocus(FActiveControl->Handle());
        else ui::SetFocus(Handle());
        Activate();
    } else {
        Deactivate();
    }
}

void TCustomForm::Activate()
{
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate) OnDeactivate(this);
}

// The low word holds the activation state; in Win32 the high word tells whether the window is
// minimized, so it must not be compared.
void TCustomForm::WMActivate(TMessage& Message) { SetActive(Message.WParamLo() != WA_INACTIVE); }

bool TCustomForm::IsShortCut(unsigned short Key, TShiftState Shift)
{
    bool handled = false;
    // The handler comes first and can keep a key from the menus. An MDI child then returns its
    // frame's answer, so the workspace keys are tried once, by the frame.
    if (OnShortCut) {
        TMessage m{WM_KEYDOWN, Key, 0, 0};
        OnShortCut(m, handled);
        if (handled) return true;
    }
    if (FMenu && FMenu->IsShortCut(ShortCut(Key, Shift))) return true;
    // An MDI child's keys reach its frame's menu too, and then the workspace's window keys.
    if (TCustomForm* frame = ui::MDIFrameFor(*this)) return frame->IsShortCut(Key, Shift);
    return FMDIClient && FMDIClient->WindowKey(Key, Shift);
}

void TCustomForm::CMDialogKey(TMessage& Message)
{
    // GetKeyState is negative while a key is down, so this branch is for keys typed without Alt.
    if (GetKeyState(VK_MENU) >= 0) {
        switch (Message.WParam) {
        case VK_TAB:
            if (GetKeyState(VK_CONTROL) >= 0) {
                // Tab goes forward while Shift is up and backward while it is down. Ctrl+Tab is
                // left to the base class.
                SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                Message.Result = 1;
                return;
            }
            break;
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
            if (FActiveControl && FActiveControl->Parent()) {
                // Arrows move among the controls of the active control's parent, and the last
                // argument lets them reach controls that are not tab stops.
                FActiveControl->Parent()->SelectNext(FActiveControl,
                                                     Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
                Message.Result = 1;
            }
            return;
        default:
            break;
        }
    }
    TWinControl::CMDialogKey(Message);
}

void TCustomForm::HandleDialogChar(TMessage& Message)
{
    // The controls get the character first, then this form's menu bar, and each later step runs
    // only while Result is still 0.
    TWinControl::HandleDialogChar(Message);
    if (Message.Result == 0 && FMenuBar && GetKeyState(VK_MENU) < 0 &&
        FMenuBar->OpenByAccelerator(static_cast<char32_t>(Message.WParam)))
        Message.Result = 1;
    // Alt+letter in an MDI child opens its frame's menus.
    if (Message.Result == 0)
        if (TCustomForm* frame = ui::MDIFrameFor(*this)) frame->HandleDialogChar(Message);
}

void TCustomForm::Paint()
{
    if (OnPaint) OnPaint(this);
}

void TCustomForm::PaintWindow(TCanvas& ACanvas)
{
    TWinControl::PaintWindow(ACanvas);
    TCanvas* own = Canvas();
    own->SetHandle(ACanvas.Handle());
    // The context belongs to the caller, so the form's canvas must let go of it even when OnPaint
    // throws.
    const rtl::ScopeExit release([own] { own->SetHandle(nullptr); });
    Paint();
}

void TCustomForm::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ACTIVATE: WMActivate(Message); break;
    case WM_CLOSE: WMClose(Message); break;
    case WM_GETICON:
        // The icon itself stands for its handle; none while it is empty.
        Message.Result = FIcon->Empty() ? 0 : reinterpret_cast<LRESULT>(FIcon.get());
        break;
    case CM_TEXTCHANGED:
        // The caption is the host window's title.
        if (auto* n = NativeWindow()) n->SetCaption(FText);
        TWinControl::Dispatch(Message);
        break;
    default: TWinControl::Dispatch(Message); break;
    }
}
