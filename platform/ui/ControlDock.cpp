// Docking controls into dock sites and floating them in windows of their own.
#include "platform/ui/DragObjects.h"
#include "platform/ui/FloatingDockHost.h"

namespace {

// The control's bounds on the screen.
TRect ScreenBounds(const TControl& control)
{
    // Left and Top count from the parent's client area; without a parent they are already screen
    // coordinates.
    TPoint topLeft{control.Left(), control.Top()};
    if (control.Parent()) topLeft = control.Parent()->ClientToScreen(topLeft);
    return Bounds(topLeft.X, topLeft.Y, control.Width(), control.Height());
}

} // namespace

namespace ui {

TFloatingDockHost::TFloatingDockHost(TControl* AClient) : TCustomForm(AClient)
{
    SetBorderStyle(bsSizeToolWin);
    SetCaption(AClient->Name());
}

void TFloatingDockHost::PlaceClientArea(const TRect& ScreenRect)
{
    // The distance from the window's corner to its client origin is the frame. With 4 pixels at
    // the left and 24 at the top, a client area wanted at 100, 200 puts the window at 96, 176. The
    // size grows by the frame in the same way.
    const TPoint origin = ClientOrigin();
    SetBounds(ScreenRect.Left - (origin.X - Left()), ScreenRect.Top - (origin.Y - Top()),
              ScreenRect.Width() + Width() - ClientWidth(), ScreenRect.Height() + Height() - ClientHeight());
}

void TFloatingDockHost::AlignControls(TControl*, TRect& Rect)
{
    // Controls fill the whole client area, whatever their own alignment says.
    for (TControl* c : FControls) c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
}

// Closing the window hides the control with it; showing the control again
// brings the window back.
void TFloatingDockHost::DoClose(TCloseAction& Action)
{
    // Runs first because it may change Action. The loop below walks a copy, so the list may change
    // while controls are hidden.
    TCustomForm::DoClose(Action);
    if (Action == caHide)
        for (TControl* c : std::vector<TControl*>(FControls)) c->Hide();
}

TWinControl* DockSiteOf(const TControl& Control)
{
    // A recorded dock site takes precedence; a parent counts if it accepts docking.
    if (Control.HostDockSite()) return Control.HostDockSite();
    TWinControl* parent = Control.Parent();
    return parent && parent->DockSite() ? parent : nullptr;
}

} // namespace ui

bool TControl::Floating() const { return dynamic_cast<ui::TFloatingDockHost*>(FHostDockSite) != nullptr; }

void TControl::Dock(TWinControl* NewDockSite, const TRect& ARect)
{
    // Must come before FHostDockSite is assigned: SetParent compares it with the new parent to
    // release a floating window left behind.
    SetParent(NewDockSite);
    SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
    FHostDockSite = NewDockSite;
}

bool TControl::ManualFloat(const TRect& ScreenPos)
{
    // A control that already floats just has its window moved, without asking for undocking.
    if (auto* host = dynamic_cast<ui::TFloatingDockHost*>(FHostDockSite)) {
        host->PlaceClientArea(ScreenPos);
        if (FVisible) host->Show();
        return true;
    }
    // The old site can refuse, and then nothing has changed yet. The null target stands for
    // floating.
    if (TWinControl* old = ui::DockSiteOf(*this); old && !old->DoUnDock(nullptr, this)) return false;
    auto* host = new ui::TFloatingDockHost(this); // owned by this control
    host->PlaceClientArea(ScreenPos);
    Dock(host, Bounds(0, 0, ScreenPos.Width(), ScreenPos.Height()));
    // The window of a hidden control stays hidden until SetVisible shows both.
    if (FVisible) host->Show();
    return true;
}

bool TControl::ManualDock(TWinControl* NewDockSite, TControl* DropControl, TAlign ControlSide)
{
    // No site means floating at the place on the screen where the control is now.
    if (!NewDockSite) return ManualFloat(ScreenBounds(*this));
    if (TWinControl* old = ui::DockSiteOf(*this); old && old != NewDockSite && !old->DoUnDock(NewDockSite, this))
        return false;
    // Coming from elsewhere the control keeps its size and its place within its old parent.
    TDragDockObject dock(this);
    // Left and Top are reused as a position in the new site. With its origin at 300, 400, a
    // control at 10, 20 gets the screen point 310, 420, which DockDrop converts back to 10, 20.
    const TPoint at = NewDockSite->ClientToScreen({FLeft, FTop});
    dock.SetDockRect(Bounds(at.X, at.Y, FWidth, FHeight));
    dock.SetDragPos(at);
    dock.SetDragTarget(NewDockSite);
    dock.SetDropAlign(ControlSide);
    dock.SetDropOnControl(DropControl);
    dock.SetFloating(false);
    // The dock object lives on the stack, so handlers must not keep a pointer to it.
    NewDockSite->DockDrop(&dock, FLeft, FTop);
    dock.SetDropped(true);
    return true;
}

void TControl::DoStartDrag(TDragObject*& DragObject)
{
    // The object is passed by reference, so a handler can supply its own.
    if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoStartDock(TDragDockObject*& DragObject)
{
    if (OnStartDock) OnStartDock(this, DragObject);
}

void TControl::DoEndDock(TObject* Target, int X, int Y)
{
    if (OnEndDock) OnEndDock(this, Target, X, Y);
}

void TWinControl::DockOver(TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    // Docking is accepted unless a handler objects.
    Accept = true;
    if (OnDockOver) OnDockOver(this, Source, X, Y, State, Accept);
}

void TWinControl::DockDrop(TDragDockObject* Source, int X, int Y)
{
    TControl* client = Source->Control();
    const TRect r = Source->DockRect();
    const TPoint topLeft = ScreenToClient(r.TopLeft());
    client->Dock(this, Bounds(topLeft.X, topLeft.Y, r.Width(), r.Height()));
    // Set after docking, when the new parent can realign the control; alNone keeps its present
    // alignment.
    if (Source->DropAlign() != alNone) client->SetAlign(Source->DropAlign());
    if (OnDockDrop) OnDockDrop(this, Source, X, Y);
}

bool TWinControl::DoUnDock(TWinControl* NewTarget, TControl* Client)
{
    // Without a handler the control may leave.
    bool allow = true;
    if (OnUnDock) OnUnDock(this, Client, NewTarget, allow);
    return allow;
}
