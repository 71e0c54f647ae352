// The MDI client area and the framed windows of its child forms.
#include "platform/ui/MDIClient.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/VirtualKeys.h"

namespace ui {

namespace {

// The frame a sizeable form has: a border of 3 and a caption of 19 above it.
constexpr int Border = 3;
constexpr int CaptionHeight = 19;
constexpr TColor WorkspaceColor = static_cast<TColor>(0xABABAB);
constexpr TColor ActiveCaption = static_cast<TColor>(0xD17F3A);
constexpr TColor InactiveCaption = static_cast<TColor>(0xBFB4AA);
// A minimised child: its caption bar alone, side by side along the bottom.
constexpr int IconWidth = 160;
constexpr int IconHeight = Border + CaptionHeight + Border;
// The caption buttons, right-aligned in the caption; close stands apart.
constexpr int ButtonWidth = 16;
constexpr int ButtonHeight = 14;
constexpr int CloseGap = 2;
// Along a frame's edge, the stretch next to a corner that holds the corner,
// so a corner is not a three-pixel target.
constexpr int CornerReach = CaptionHeight;
// A child resized by hand keeps its caption's buttons and a little of its
// title in sight, and its caption above an empty client at the least.
constexpr int MinimumTitleWidth = 40;
// Adds up to 98: 6 for the borders, 2 right of the close button, 48 for the buttons, 2 for the gap
// and 40 for the title.
constexpr int MinimumFrameWidth = 2 * Border + 2 + 3 * ButtonWidth + CloseGap + MinimumTitleWidth;
constexpr int MinimumFrameHeight = 2 * Border + CaptionHeight;

// The three buttons, right-aligned and centred in a strip (a caption or the menu bar).
TRect ButtonRect(const TRect& Strip, int Button)
{
    const int top = Strip.Top + (Strip.Height() - ButtonHeight) / 2;
    const int closeLeft = Strip.Right - 2 - ButtonWidth;
    // Button counts from 1 at the left to 3 at the right. In a strip ending at 200 the third
    // starts at 182, the second at 164 and the first at 148, which leaves the gap between 180 and
    // 182.
    const int left = closeLeft - (3 - Button) * ButtonWidth - (Button < 3 ? CloseGap : 0);
    return {left, top, left + ButtonWidth, top + ButtonHeight};
}

} // namespace

// A child form's host window inside the client: its bounds in the client's
// coordinates and the image the form last presented.
class TMDIChildWindow final : public TNativeWindow {
public:
    TMDIChildWindow(TMDIClient& client, const TNativeWindowParams& params, TNativeWindowEvents& events,
                    TCustomForm& form)
        : Client(&client), Events(events), Form(form), Caption(params.Caption), Bounds(params.Bounds)
    {
    }
    // Takes the window out of the client's list, which holds plain pointers. Client is null when
    // the client was destroyed first.
    ~TMDIChildWindow() override
    {
        if (Client) Client->ChildGone(*this);
    }

    void SetCaption(const std::string& caption) override
    {
        Caption = caption;
        if (Client) Client->ChildChanged(*this);
    }
    void SetBounds(const TRect& bounds) override
    {
        Bounds = bounds;
        if (!Client) return;
        Client->UpdateScrollBars();
        Client->Invalidate();
    }
    // Only noted here; ResizeHeld applies it when the user drags an edge.
    void SetMinSize(int width, int height) override { MinImageSize = {width, height}; }
    void Show(bool activate) override
    {
        // Set before ActivateChild, which ignores windows that are not visible.
        Visible = true;
        if (!Client) return;
        if (activate) Client->ActivateChild(&Form);
        Client->ChildChanged(*this);
    }
    void Hide() override
    {
        // Cleared before ChildChanged, which takes an active window that is no longer visible as
        // the sign to activate another.
        Visible = false;
        if (Client) Client->ChildChanged(*this);
    }
    void Activate() override
    {
        if (Client) Client->ActivateChild(&Form);
    }
    void Present(const TBitmap& image, const TRect&) override
    {
        // The address is kept, not a copy, and Paint reads it later, so the bitmap must stay alive
        // for as long as the window can be painted.
        Image = &image;
        if (Client) Client->Invalidate();
    }
    void SetCursor(TNativeCursor cursor) override
    {
        // Cursor, capture and drags are passed to the frame's host window, since a child is only
        // an area painted inside it.
        if (auto* n = FrameWindow()) n->SetCursor(cursor);
    }
    void SetMouseCapture(bool capture) override
    {
        if (auto* n = FrameWindow()) n->SetMouseCapture(capture);
    }
    void SetModal(bool) override {}
    void SetDialogOwner(TNativeWindow*) override {}
    std::unique_ptr<TNativeChildView> EmbedNativeView(void*) override { return nullptr; }
    int RunDrag(TDragOffer& data, int allowedEffects) override
    {
        auto* n = FrameWindow();
        return n ? n->RunDrag(data, allowedEffects) : 0;
    }
    // Null once the client is gone, so callers test the result before using it.
    TNativeWindow* FrameWindow() const { return Client ? Client->Frame().NativeWindow() : nullptr; }

    // Where the form's image goes, in the client's coordinates: the bounds
    // the form gives are those of its menu bar and client area. A minimised
    // child shows none.
    TRect ImageRect() const { return State == wsMinimized ? TRect{} : Bounds; }
    // The window with its border and caption around the image.
    TRect FrameRect() const
    {
        // A minimised window's place is worked out from its slot and the current client height, so
        // it follows the bottom edge when the client is resized. Slot 2 spans 320 to 480.
        if (State == wsMinimized && Client) {
            const int top = Client->ClientHeight() - IconHeight;
            return {IconSlot * IconWidth, top, (IconSlot + 1) * IconWidth, top + IconHeight};
        }
        // Bounds is the image alone and the frame is added around it: an image from (10, 30) to
        // (110, 80) has a frame from (7, 8) to (113, 83).
        return {Bounds.Left - Border, Bounds.Top - Border - CaptionHeight, Bounds.Right + Border,
                Bounds.Bottom + Border};
    }
    TRect CaptionRect() const
    {
        const TRect frame = FrameRect();
        // The top border and the caption, 22 high together; there is no border below, as the image
        // starts right there.
        return {frame.Left, frame.Top, frame.Right, frame.Top + Border + CaptionHeight};
    }
    // The caption inside the border: where its text and buttons stand.
    TRect CaptionStrip() const
    {
        const TRect caption = CaptionRect();
        return {caption.Left + Border, caption.Top + Border, caption.Right - Border, caption.Bottom};
    }

    TMDIClient* Client;  // null once the client is gone
    TNativeWindowEvents& Events;
    TCustomForm& Form;
    std::string Caption;
    TRect Bounds;
    const TBitmap* Image = nullptr;
    bool Visible = false;
    TWindowState State = wsNormal;
    TRect RestoreBounds;  // the form's bounds before it was minimised or maximised
    int IconSlot = 0;     // its place along the bottom while minimised
    TPoint MinImageSize;  // the smallest the form lets its menu bar and client be
};

TMDIClient::TMDIClient(TCustomForm& Frame) : TCustomControl(&Frame), FFrame(Frame)
{
    SetParent(&Frame);
    SetAlign(alClient);
    SetColor(WorkspaceColor);
    // Runs over the addresses of the two members, so that one body both fills each pointer and can
    // tell which bar it is making.
    for (TScrollBar** bar : {&FHorzBar, &FVertBar}) {
        *bar = new TScrollBar(this);
        (*bar)->SetKind(bar == &FHorzBar ? sbHorizontal : sbVertical);
        (*bar)->SetVisible(false);
        (*bar)->SetParent(this);
        (*bar)->SetSmallChange(16);
        (*bar)->OnChange = [this, horizontal = bar == &FHorzBar](TObject* Sender) {
            // UpdateScrollBars changes the bars itself; without this test its changes would come
            // back as scrolling by the user and move the children.
            if (FSettingBars) return;
            // The bars' position 0 is the client's origin: a new position moves the children by that much.
            const int moved = static_cast<TScrollBar*>(Sender)->Position();
            ScrollChildren(horizontal ? moved : 0, horizontal ? 0 : moved);
        };
    }
}

TMDIClient::~TMDIClient()
{
    // The child windows belong to whoever received them from CreateChildWindow and may outlive the
    // client. With Client null, their methods skip the client from then on.
    for (TMDIChildWindow* w : FWindows) w->Client = nullptr;
}

int TMDIClient::ChildCount() const
{
    return static_cast<int>(FWindows.size());
}

TCustomForm* TMDIClient::Child(int Index) const
{
    // The index follows the stacking order, 0 being the window at the back, so it changes when a
    // child is activated. An index out of range throws std::out_of_range.
    return &FWindows.at(static_cast<std::size_t>(Index))->Form;
}

TCustomForm* TMDIClient::ActiveChild() const
{
    return FActive ? &FActive->Form : nullptr;
}

std::unique_ptr<TNativeWindow> TMDIClient::CreateChildWindow(const TNativeWindowParams& Params,
                                                             TNativeWindowEvents& Events, TCustomForm& Child)
{
    auto window = std::make_unique<TMDIChildWindow>(*this, Params, Events, Child);
    // FWindows runs from back to front and does not own its entries; ChildGone removes them. A new
    // window enters at the back and stays hidden until Show, which can also bring it forward.
    FWindows.insert(FWindows.begin(), window.get());
    return window;
}

// Null for a null Child or a form that is not in the list; ActivateChild and the message handling
// rely on that to ignore foreign forms.
TMDIChildWindow* TMDIClient::WindowOf(const TCustomForm* Child) const
{
    for (TMDIChildWindow* w : FWindows)
        if (&w->Form == Child) return w;
    return nullptr;
}

void TMDIClient::ActivateChild(TCustomForm* Child)
{
    TMDIChildWindow* window = WindowOf(Child);
    if (!window || !window->Visible) return;
    // Moving the window to the end of the list puts it in front. This happens even when it is
    // already the active one, as another may have been stacked above it.
    std::erase(FWindows, window);
    FWindows.push_back(window);
    if (FActive != window) {
        TMDIChildWindow* previous = FActive;
        // Changed before the states and the forms are touched, so that code they set off, such as
        // MaximizedActive, already sees the new window.
        FActive = window;
        // Maximised is the workspace's state, not one child's: the child
        // brought forward fills the workspace as the one before it did.
        if (previous && previous->State == wsMaximized && window->State != wsMaximized) {
            ApplyState(*previous, wsNormal);
            ApplyState(*window, wsMaximized);
            FFrame.Invalidate();
        }
        if (previous) previous->Form.SetActive(false);
        window->Form.SetActive(true);
        // Gives the focus back to the control that was active in this form.
        if (TWinControl* control = window->Form.ActiveControl()) window->Form.FocusControl(control);
        RefreshMenu();
    }
    Invalidate();
}

bool TMDIClient::WindowKey(unsigned short Key, TShiftState Shift)
{
    // True means the key was used up. Only Ctrl without Alt counts, and only while a child is
    // active.
    if (!Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || !FActive) return false;
    if (Key == VK_F4 && !Shift.Contains(ssShift)) {
        FActive->Form.Close();
        return true;
    }
    if (Key != VK_F6 && Key != VK_TAB) return false;
    std::vector<TMDIChildWindow*> shown;
    // Copied to a list of its own, since hidden windows are skipped and FWindows is reordered
    // below.
    for (TMDIChildWindow* window : FWindows)
        if (window->Visible) shown.push_back(window);
    // Front to back the windows are the list's end to its start: forwards the
    // one at the back comes to the front; backwards the front one goes to the back.
    if (shown.size() < 2) return true;
    // With A, B, C from back to front, forwards activates A and gives B, C, A. Backwards first
    // puts C at the back, giving C, A, B, and then activates B.
    if (Shift.Contains(ssShift)) {
        TMDIChildWindow* front = shown.back();
        std::erase(FWindows, front);
        FWindows.insert(FWindows.begin(), front);
        ActivateChild(&shown[shown.size() - 2]->Form);
    } else {
        ActivateChild(&shown.front()->Form);
    }
    return true;
}

void TMDIClient::RefreshMenu()
{
    // WndProc merely answers this message with 0; sending it announces that the children or the
    // active one have changed.
    TMessage message{WM_MDIREFRESHMENU, 0, 0, 0};
    WindowProc(message);
}

void TMDIClient::ActivateTopmostOpen(TMDIChildWindow* Except)
{
    // Two searches, both from the front: first for a window that is not minimised, then for any
    // visible one. Except is left out because it is being minimised, hidden or destroyed.
    TMDIChildWindow* next = nullptr;
    for (auto it = FWindows.rbegin(); it != FWindows.rend() && !next; ++it)
        if (*it != Except && (*it)->Visible && (*it)->State != wsMinimized) next = *it;
    for (auto it = FWindows.rbegin(); it != FWindows.rend() && !next; ++it)
        if (*it != Except && (*it)->Visible) next = *it;
    // With no other visible child nothing changes, so a lone child that is minimised stays the
    // active one.
    if (!next) return;
    ActivateChild(&next->Form);
    // A maximised child that closes leaves the workspace maximised: the next one fills it.
    if (Except && Except->State == wsMaximized && next->State == wsNormal) {
        // ActivateChild could not do this itself: ChildChanged and ChildGone clear FActive first,
        // so it had no previous window whose state it could hand on.
        ApplyState(*next, wsMaximized);
        FFrame.Invalidate();
    }
}

void TMDIClient::SetChildState(TCustomForm& Child, TWindowState State)
{
    TMDIChildWindow* window = WindowOf(&Child);
    if (!window || window->State == State) return;
    // Comes before the activation, because ActivateTopmostOpen has to find this window already
    // minimised and ActivateChild has to see its new state.
    ApplyState(*window, State);
    if (State != wsMinimized) ActivateChild(&Child);
    else if (FActive == window) ActivateTopmostOpen(window);
    UpdateScrollBars();
    Invalidate();
    // The frame's menu bar shows or hides the maximised child's buttons.
    FFrame.Invalidate();
}

void TMDIClient::ApplyState(TMDIChildWindow& Window, TWindowState State)
{
    TCustomForm& child = Window.Form;
    if (Window.State == State) return;
    // Saved only when leaving the normal state. A child that goes from normal to maximised, then
    // minimised, then normal thus returns to its first place, not to the maximised bounds.
    if (Window.State == wsNormal) Window.RestoreBounds = child.BoundsRect();
    // Set before the form is told, so that a request for the same state coming back from the form
    // ends at the test above.
    Window.State = State;
    child.SetWindowState(State);
    switch (State) {
    case wsMinimized:
        // The lowest place along the bottom that no other minimised child holds.
        for (Window.IconSlot = 0;; ++Window.IconSlot) {
            // With places 0 and 2 held, the search stops at 1. It must end, as there are only as
            // many places held as there are windows.
            bool taken = false;
            for (TMDIChildWindow* w : FWindows)
                taken = taken || (w != &Window && w->Visible && w->State == wsMinimized && w->IconSlot == Window.IconSlot);
            if (!taken) break;
        }
        break;
    case wsMaximized: FitMaximized(child); break;
    case wsNormal:
        child.SetBounds(Window.RestoreBounds.Left, Window.RestoreBounds.Top, Window.RestoreBounds.Width(),
                        Window.RestoreBounds.Height());
        break;
    }
    Invalidate();
}

// A client of 400 by 300 gives the form the bounds -3, -22 with a size of 406 by 325, which leaves
// its image exactly over the client.
void TMDIClient::FitMaximized(TCustomForm& Child)
{
    // Its content fills the client area; its border and caption lie outside it.
    Child.SetBounds(-Border, -Border - CaptionHeight, ClientWidth() + 2 * Border,
                    ClientHeight() + CaptionHeight + 2 * Border);
}

void TMDIClient::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Runs first, because FitMaximized and UpdateScrollBars read the new client size.
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // A maximised child keeps filling the client area.
    for (TMDIChildWindow* w : FWindows)
        if (w->State == wsMaximized) FitMaximized(w->Form);
    UpdateScrollBars();
}

void TMDIClient::UpdateScrollBars()
{
    // The constructor sets parent and alignment before it makes the bars, so a resize can arrive
    // while there are none.
    if (!FHorzBar || ComponentState().Contains(csDestroying)) return;
    // Where the children in their own place reach; minimised and maximised ones stay inside.
    TRect extent{0, 0, 0, 0};
    bool any = false;
    for (TMDIChildWindow* w : FWindows) {
        if (!w->Visible || w->State != wsNormal) continue;
        const TRect frame = w->FrameRect();
        extent = any ? TRect{std::min(extent.Left, frame.Left), std::min(extent.Top, frame.Top),
                             std::max(extent.Right, frame.Right), std::max(extent.Bottom, frame.Bottom)}
                     : frame;
        any = true;
    }
    // A maximised active child covers the whole client, so both bars are hidden whatever the
    // others' extent.
    const bool maximised = MaximizedActive() != nullptr;
    const int thickness = GetSystemMetrics(SM_CXVSCROLL);
    int width = ClientWidth(), height = ClientHeight();
    bool horz = false, vert = false;
    // Each bar takes room from the other's direction: decided twice.
    for (int pass = 0; pass < 2 && any && !maximised; ++pass) {
        // With a client of 400 by 300, bars 16 thick and an extent of 390 by 320, the first pass
        // wants only the vertical bar. That leaves a width of 384, and so the second pass wants
        // the horizontal one too.
        horz = extent.Left < 0 || extent.Right > width;
        vert = extent.Top < 0 || extent.Bottom > height;
        width = ClientWidth() - (vert ? thickness : 0);
        height = ClientHeight() - (horz ? thickness : 0);
    }
    FSettingBars = true;
    // Clears the flag however the function is left, an exception included; a flag left set would
    // make the bars deaf to the user.
    const rtl::ScopeExit settled([this] { FSettingBars = false; });
    FHorzBar->SetVisible(horz);
    FVertBar->SetVisible(vert);
    if (horz) {
        FHorzBar->SetBounds(0, ClientHeight() - thickness, width, thickness);
        // Position 0 is the present view, so the range reaches below 0 for children off to the
        // left. An extent from -50 to 500 in a width of 384 gives -50 to 499; the maximum is
        // inclusive, hence the 1 taken off.
        FHorzBar->SetParams(0, std::min(0, extent.Left), std::max(width, extent.Right) - 1);
        FHorzBar->SetPageSize(width);
        // Keeps 16 pixels, one small step, of the old view in sight when paging.
        FHorzBar->SetLargeChange(std::max(1, width - 16));
        FHorzBar->SetPosition(0);
    }
    if (vert) {
        FVertBar->SetBounds(ClientWidth() - thickness, 0, thickness, height);
        FVertBar->SetParams(0, std::min(0, extent.Top), std::max(height, extent.Bottom) - 1);
        FVertBar->SetPageSize(height);
        FVertBar->SetLargeChange(std::max(1, height - 16));
        FVertBar->SetPosition(0);
    }
}

void TMDIClient::ScrollChildren(int DX, int DY)
{
    if (DX == 0 && DY == 0) return;
    {
        FSettingBars = true;
        const rtl::ScopeExit settled([this] { FSettingBars = false; });
        for (TMDIChildWindow* w : FWindows) {
            TCustomForm& form = w->Form;
            // Only normal children move. For the others the bounds they will return to are shifted
            // instead, so that they come back in step with the rest.
            if (w->State == wsNormal) form.SetBounds(form.Left() - DX, form.Top() - DY, form.Width(), form.Height());
            else OffsetRect(w->RestoreBounds, -DX, -DY);
        }
    }
    // The children have moved, so the ranges are worked out again around a position of 0.
    UpdateScrollBars();
    Invalidate();
}

void TMDIClient::ChildChanged(TMDIChildWindow& Window)
{
    if (!Window.Visible && FActive == &Window) {
        // Cleared before the form is told and the next window sought, so that the hidden one no
        // longer counts as active.
        FActive = nullptr;
        Window.Form.SetActive(false);
        ActivateTopmostOpen(&Window);
    }
    RefreshMenu();
    UpdateScrollBars();
    Invalidate();
}

void TMDIClient::ChildGone(TMDIChildWindow& Window)
{
    // Called from the window's destructor. It leaves the list first, so that none of the steps
    // below can find it there.
    std::erase(FWindows, &Window);
    // Ends a press, drag or resize held on this window; the next mouse move would otherwise use a
    // destroyed object.
    if (FPressed == &Window) {
        FPressed = nullptr;
        FPressedButton = cbNone;
        FDragging = false;
        FSizingEdges = 0;
    }
    if (FActive == &Window) {
        FActive = nullptr;
        // Window's members still exist, since its destructor body makes this call, so its State
        // can be read to decide whether the next child is maximised.
        ActivateTopmostOpen(&Window);
    }
    if (!ComponentState().Contains(csDestroying)) {
        RefreshMenu();
        UpdateScrollBars();
        Invalidate();
    }
}

void TMDIClient::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_MDIACTIVATE: {
        // Null when the handle is not a form's. WindowOf then finds nothing, so form is not
        // dereferenced, and ActivateChild returns at once.
        auto* form = dynamic_cast<TCustomForm*>(FindControl(static_cast<HWND>(Message.WParam)));
        // Chosen from the window list, a minimised child comes back.
        if (TMDIChildWindow* window = WindowOf(form); window && window->State == wsMinimized)
            SetChildState(*form, wsNormal);
        ActivateChild(form);
        Message.Result = 0;
        return;
    }
    case WM_MDIGETACTIVE:
        Message.Result = FActive ? static_cast<LRESULT>(FActive->Form.Handle()) : 0;
        return;
    case WM_MDIREFRESHMENU:
        Message.Result = 0;
        return;
    default:
        TCustomControl::WndProc(Message);
    }
}

void TMDIClient::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    // From back to front, so that windows nearer the front paint over those behind them.
    for (TMDIChildWindow* w : FWindows) {
        if (!w->Visible) continue;
        const bool active = w == FActive;
        c.Pen()->SetColor(clBlack);
        c.Brush()->SetColor(active ? ActiveCaption : InactiveCaption);
        c.Rectangle(w->FrameRect());
        const TRect caption = w->CaptionRect();
        c.Font()->SetColor(active ? clWhite : clBlack);
        c.Font()->SetStyle({fsBold});
        c.Brush()->SetStyle(bsClear);
        // The caption's text stands in the middle of the bar, up to the buttons.
        const int textHeight = c.TextHeight("Wg");
        const int textTop = caption.Top + Border + (CaptionHeight - textHeight) / 2;
        TRect text{caption.Left + Border + 4, textTop, ButtonRect(w->CaptionStrip(), cbMinimize).Left - 2,
                   textTop + textHeight};
        std::string shown = w->Caption;
        // In a narrow frame the buttons leave no room, and the title is left out.
        if (text.Right > text.Left) c.TextRect(text, shown, {tfSingleLine, tfEndEllipsis, tfNoPrefix});
        c.Brush()->SetStyle(bsSolid);
        c.Font()->SetStyle({});
        PaintCaptionButtons(c, w->CaptionStrip(), w->State, FPressed == w ? FPressedButton : cbNone);
        // There is no image before the first Present, and a minimised window shows its caption
        // alone.
        if (w->Image && w->State != wsMinimized) {
            const TRect image = w->ImageRect();
            c.Draw(image.Left, image.Top, w->Image);
        }
    }
}

TMDIChildWindow* TMDIClient::WindowAt(TPoint P) const
{
    // Searched from the front, the reverse of painting, so the window seen at the point is the one
    // found.
    for (auto it = FWindows.rbegin(); it != FWindows.rend(); ++it)
        if ((*it)->Visible && (*it)->FrameRect().Contains(P)) return *it;
    return nullptr;
}

void TMDIClient::Forward(unsigned Msg, TMDIChildWindow& Window, TPoint P, TShiftState Shift)
{
    const TRect image = Window.ImageRect();
    // The form expects points relative to its image: (30, 50) over an image at (10, 30) becomes
    // (20, 20). During a held press they can be negative or lie beyond the image.
    Window.Events.NativeMouse(Msg, {P.X - image.Left, P.Y - image.Top}, Shift);
}

void TMDIClient::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    TMDIChildWindow* window = WindowAt({X, Y});
    if (!window) return;
    // Any button activates. The areas tested below are read after this, since activation may have
    // maximised the window.
    ActivateChild(&window->Form);
    // The caption buttons are tested before the sizing edges and the caption that surround them.
    // Another mouse button pressed on them is swallowed.
    if (const TCaptionButton button = CaptionButtonAt(window->CaptionStrip(), {X, Y}); button != cbNone) {
        if (Button == mbLeft) {
            FPressed = window;
            FPressedButton = button;
            Invalidate();
        }
        return;
    }
    if (const int edges = SizingEdgesAt(*window, {X, Y}); edges != 0) {
        if (Button == mbLeft) {
            FPressed = window;
            FSizingEdges = edges;
            FDragStart = {X, Y};
            // The bounds at the press are kept, and each move is reckoned from them rather than
            // from the last step.
            FSizingOrigin = window->Form.BoundsRect();
        }
        return;
    }
    // A double click on the caption maximises the window or gives it back its size.
    if (Button == mbLeft && Shift.Contains(ssDouble) && window->CaptionRect().Contains({X, Y})) {
        SetChildState(window->Form, window->State == wsNormal ? wsMaximized : wsNormal);
        return;
    }
    if (window->ImageRect().Contains({X, Y})) {
        // From here until the release the mouse belongs to this window, so its form also gets
        // moves and the release from outside the image.
        FPressed = window;
        // Indexed by Button, so the order must stay that of TMouseButton: left, right, middle.
        static constexpr unsigned downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
        Forward(downs[Button], *window, {X, Y}, Shift);
    } else if (Button == mbLeft && window->State == wsNormal && window->CaptionRect().Contains({X, Y})) {
        FDragging = true;
        FPressed = window;
        FDragStart = {X, Y};
        FDragOrigin = {window->Form.Left(), window->Form.Top()};
    }
}

void TMDIClient::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseMove(Shift, X, Y);
    // While a caption button is held, moves neither drag nor reach a form; only the place of the
    // release counts.
    if (FPressedButton != cbNone) return;
    if (FDragging && FPressed) {
        TCustomForm& form = FPressed->Form;
        // Reckoned from the press: a form at (40, 60) pressed at (100, 70) with the pointer now at
        // (130, 75) goes to (70, 65).
        form.SetBounds(FDragOrigin.X + X - FDragStart.X, FDragOrigin.Y + Y - FDragStart.Y, form.Width(),
                       form.Height());
        return;
    }
    if (FSizingEdges != 0 && FPressed) {
        ResizeHeld({X, Y});
        return;
    }
    TMDIChildWindow* target = FPressed ? FPressed : WindowAt({X, Y});
    // The pointer over a border shows which way a press there resizes.
    if (const TCursor shape = SizingCursor(target ? SizingEdgesAt(*target, {X, Y}) : 0); !FPressed && shape != Cursor())
        SetCursor(shape);
    // Without a press a form hears of moves over its image alone; with one held, of moves
    // anywhere.
    if (target && (FPressed || target->ImageRect().Contains({X, Y}))) Forward(WM_MOUSEMOVE, *target, {X, Y}, Shift);
}

void TMDIClient::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
    // Taken out and cleared before anything acts, because a caption button may close the form and
    // destroy its window.
    TMDIChildWindow* target = FPressed;
    FPressed = nullptr;
    if (const TCaptionButton pressed = std::exchange(FPressedButton, cbNone); pressed != cbNone) {
        Invalidate();
        // A button acts when the mouse is let go over it, as a push button does.
        if (target && CaptionButtonAt(target->CaptionStrip(), {X, Y}) == pressed) PressCaptionButton(*target, pressed);
        return;
    }
    // The press that began a drag or a resize was not forwarded, so its release is not either.
    if (FDragging || FSizingEdges != 0) {
        FDragging = false;
        FSizingEdges = 0;
        return;
    }
    if (!target) return;
    static constexpr unsigned ups[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    Forward(ups[Button], *target, {X, Y}, Shift);
}

int TMDIClient::SizingEdgesAt(const TMDIChildWindow& Window, TPoint P)
{
    const TFormBorderStyle style = Window.Form.BorderStyle();
    // Minimised and maximised windows and frames of a fixed style have no edges to hold.
    if (Window.State != wsNormal || (style != bsSizeable && style != bsSizeToolWin)) return 0;
    const TRect frame = Window.FrameRect();
    if (!frame.Contains(P)) return 0;
    const bool left = P.X < frame.Left + Border, right = P.X >= frame.Right - Border;
    const bool top = P.Y < frame.Top + Border, bottom = P.Y >= frame.Bottom - Border;
    if (!left && !right && !top && !bottom) return 0;
    int edges = (left ? feLeft : 0) | (right ? feRight : 0) | (top ? feTop : 0) | (bottom ? feBottom : 0);
    // Near a corner, an edge takes the corner's other edge with it.
    if (left || right) {
        // In a frame 200 wide and 150 high at the origin, the point (1, 10) lies on the left
        // border and less than 19 from the top, so it holds the top left corner.
        if (P.Y < frame.Top + CornerReach) edges |= feTop;
        if (P.Y >= frame.Bottom - CornerReach) edges |= feBottom;
    }
    if (top || bottom) {
        if (P.X < frame.Left + CornerReach) edges |= feLeft;
        if (P.X >= frame.Right - CornerReach) edges |= feRight;
    }
    return edges;
}

TCursor TMDIClient::SizingCursor(int Edges)
{
    const bool horizontal = Edges & (feLeft | feRight), vertical = Edges & (feTop | feBottom);
    // Left with top and right with bottom share one diagonal. In both the two flags are equal, as
    // right with bottom has neither left nor top; unequal flags mean the other diagonal.
    if (horizontal && vertical)
        return ((Edges & feLeft) != 0) == ((Edges & feTop) != 0) ? crSizeNWSE : crSizeNESW;
    if (horizontal) return crSizeWE;
    if (vertical) return crSizeNS;
    return crDefault;
}

void TMDIClient::ResizeHeld(TPoint P)
{
    const TMDIChildWindow& window = *FPressed;
    // The form's own minimum is for its image, so the borders are added: 120 becomes 126, which
    // wins over the 98 the caption needs.
    const int minWidth = std::max(MinimumFrameWidth, window.MinImageSize.X + 2 * Border);
    const int minHeight = std::max(MinimumFrameHeight, window.MinImageSize.Y + 2 * Border + CaptionHeight);
    const int dx = P.X - FDragStart.X, dy = P.Y - FDragStart.Y;
    TRect r = FSizingOrigin;
    // The edge held follows the pointer; the opposite edge stays where it was.
    if (FSizingEdges & feLeft) r.Left = std::min(r.Left + dx, r.Right - minWidth);
    // With edges at 100 and 300 and a minimum of 98, a pull of 150 to the left would give 150, so
    // the edge stops at 198.
    if (FSizingEdges & feRight) r.Right = std::max(r.Right + dx, r.Left + minWidth);
    if (FSizingEdges & feTop) r.Top = std::min(r.Top + dy, r.Bottom - minHeight);
    if (FSizingEdges & feBottom) r.Bottom = std::max(r.Bottom + dy, r.Top + minHeight);
    window.Form.SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

TMDIClient::TCaptionButton TMDIClient::CaptionButtonAt(const TRect& Strip, TPoint P)
{
    for (TCaptionButton button : {cbMinimize, cbMaximize, cbClose})
        if (ButtonRect(Strip, button).Contains(P)) return button;
    return cbNone;
}

void TMDIClient::PressCaptionButton(TMDIChildWindow& Window, TCaptionButton Button)
{
    TCustomForm& form = Window.Form;
    switch (Button) {
    // On a minimised child the first button restores, matching the picture PaintCaptionButtons
    // gives it; the second does the same on a maximised one.
    case cbMinimize: SetChildState(form, Window.State == wsMinimized ? wsNormal : wsMinimized); break;
    case cbMaximize: SetChildState(form, Window.State == wsMaximized ? wsNormal : wsMaximized); break;
    case cbClose: form.Close(); break;
    case cbNone: break;
    }
}

TMDIChildWindow* TMDIClient::MaximizedActive() const
{
    return FActive && FActive->Visible && FActive->State == wsMaximized ? FActive : nullptr;
}

void TMDIClient::PaintBarButtons(TCanvas& Canvas, const TRect& Bar)
{
    if (MaximizedActive()) PaintCaptionButtons(Canvas, Bar, wsMaximized, FBarPressed);
}

// For a maximised child, whose own caption lies outside the client, the buttons stand in Bar. True
// tells the caller that the mouse event belonged to them.
bool TMDIClient::BarButtonMouse(unsigned Msg, const TRect& Bar, TPoint P)
{
    TMDIChildWindow* window = MaximizedActive();
    const TCaptionButton button = window ? CaptionButtonAt(Bar, P) : cbNone;
    if (Msg == WM_LBUTTONDOWN && button != cbNone) {
        FBarPressed = button;
        FFrame.Invalidate();
        return true;
    }
    if (Msg == WM_LBUTTONUP && FBarPressed != cbNone) {
        // The held button is forgotten wherever the release falls, but acts only if the release is
        // over it and a maximised child is still active.
        const TCaptionButton pressed = std::exchange(FBarPressed, cbNone);
        FFrame.Invalidate();
        if (window && button == pressed) PressCaptionButton(*window, pressed);
        return true;
    }
    return button != cbNone;
}

void TMDIClient::PaintCaptionButtons(TCanvas& Canvas, const TRect& Strip, TWindowState State, TCaptionButton Down)
{
    // Minimise (a bar), maximise (a window) or restore (two windows), close (a cross).
    enum TGlyph { gMinimize, gMaximize, gRestore, gClose };
    const std::pair<TCaptionButton, TGlyph> buttons[] = {
        {cbMinimize, State == wsMinimized ? gRestore : gMinimize},
        {cbMaximize, State == wsMaximized ? gRestore : gMaximize},
        {cbClose, gClose}};
    for (auto [button, glyph] : buttons) {
        const TRect r = ButtonRect(Strip, button);
        const bool down = Down == button;
        Canvas.Pen()->SetColor(clBlack);
        Canvas.Brush()->SetColor(down ? clBtnShadow : clBtnFace);
        Canvas.Rectangle(r);
        // A pressed button's picture moves one pixel right and down.
        const int l = r.Left + (down ? 1 : 0), t = r.Top + (down ? 1 : 0);
        Canvas.Brush()->SetColor(clBlack);
        switch (glyph) {
        case gMinimize: Canvas.FillRect({l + 4, t + 9, l + 11, t + 11}); break;
        case gMaximize:
            Canvas.FrameRect({l + 3, t + 2, l + 13, t + 11});
            Canvas.FillRect({l + 3, t + 2, l + 13, t + 4});
            break;
        case gRestore:
            Canvas.FrameRect({l + 6, t + 2, l + 13, t + 8});
            Canvas.FillRect({l + 6, t + 2, l + 13, t + 3});
            // The front window is filled with the button's colour before it is framed, to cover
            // the part of the rear one behind it.
            Canvas.Brush()->SetColor(down ? clBtnShadow : clBtnFace);
            Canvas.FillRect({l + 3, t + 5, l + 10, t + 11});
            Canvas.Brush()->SetColor(clBlack);
            Canvas.FrameRect({l + 3, t + 5, l + 10, t + 11});
            Canvas.FillRect({l + 3, t + 5, l + 10, t + 6});
            break;
        case gClose:
            // Each stroke is drawn twice, one pixel apart, which makes the cross two pixels thick.
            for (int d = 0; d < 2; ++d) {
                Canvas.MoveTo(l + 4 + d, t + 3);
                Canvas.LineTo(l + 11 + d, t + 10);
                Canvas.MoveTo(l + 10 + d, t + 3);
                Canvas.LineTo(l + 3 + d, t + 10);
            }
            break;
        }
    }
    Canvas.Brush()->SetStyle(bsSolid);
}

TCustomForm* MDIFrameFor(const TCustomForm& Child)
{
    if (Child.FormStyle() != fsMDIChild) return nullptr;
    // The main form comes first; the child's owner is asked only when the main form is missing or
    // is not an MDI frame. Null means the form is not an MDI child or neither of them is a frame.
    TCustomForm* frame = Application ? Application->MainForm() : nullptr;
    if (frame && frame->FormStyle() == fsMDIForm) return frame;
    if (auto* owner = dynamic_cast<TCustomForm*>(Child.Owner()); owner && owner->FormStyle() == fsMDIForm)
        return owner;
    return nullptr;
}

} // namespace ui
