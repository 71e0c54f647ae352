// Dragging one control onto another within this program, or a control itself
// to a dock site or a floating window: the drag's state, the control under
// the pointer, the cursor, and the drop or cancel.
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/ui/DragObjects.h"
#include "platform/ui/FloatingDockHost.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WinControl.h"

namespace {

// Where a dock drag would put the control, shown as a frame on the screen:
// four thin windows of their own above everything, as a frame drawn on the
// desktop itself would need a compositor.
class TDockOutline {
public:
    static constexpr int Thickness = 3;

    void Show(const TRect& r)
    {
        const TRect edges[] = {{r.Left, r.Top, r.Right, r.Top + Thickness},
                               {r.Left, r.Bottom - Thickness, r.Right, r.Bottom},
                               {r.Left, r.Top + Thickness, r.Left + Thickness, r.Bottom - Thickness},
                               {r.Right - Thickness, r.Top + Thickness, r.Right, r.Bottom - Thickness}};
        for (std::size_t i = 0; i < FEdges.size(); ++i) {
            if (!FEdges[i]) {
                FEdges[i] = std::make_unique<TCustomForm>(nullptr);
                FEdges[i]->SetPopup(true);
                FEdges[i]->SetBorderStyle(bsNone);
                FEdges[i]->SetFormStyle(fsStayOnTop);
                FEdges[i]->SetColor(clHighlight);
            }
            FEdges[i]->SetBoundsRect(edges[i]);
            FEdges[i]->Show();
        }
    }
    bool Owns(const TCustomForm* form) const
    {
        for (const auto& edge : FEdges)
            if (edge.get() == form) return true;
        return false;
    }

private:
    std::array<std::unique_ptr<TCustomForm>, 4> FEdges;
};

struct TControlDragState {
    TControl* Source = nullptr;
    TDragKind Kind = dkDrag;
    // The object targets see: one a start handler handed over, or our own.
    TDragObject* Object = nullptr;
    std::unique_ptr<TDragObject> OwnedObject;
    TPoint Start;
    int Threshold = 0;
    bool Moving = false;
    // The control under the pointer; for a dock drag the dock site there.
    TControl* Target = nullptr;
    bool Accepted = false;
    TCursor SavedCursor = crDefault;
    // Dock drags: where the pointer holds the control, from its top-left,
    // and the frame showing where it would land.
    TPoint Grab;
    std::unique_ptr<TDockOutline> Outline;
};

std::optional<TControlDragState> gDrag;

// The deepest visible control under a screen point: popups first (they float
// above), then the active form, then the others.
TControl* ControlAtScreen(TPoint screen)
{
    if (!Screen) return nullptr;
    auto hit = [&](TCustomForm* form) -> TControl* {
        if (!form->Visible() || !form->BoundsRect().Contains(screen)) return nullptr;
        TControl* c = form;
        while (auto* w = dynamic_cast<TWinControl*>(c)) {
            TPoint local = w->ScreenToClient(screen);
            if (!w->ClientRect().Contains(local)) break;
            TControl* child = w->ControlAtPos(local, false);
            if (!child) break;
            c = child;
        }
        return c;
    };
    for (int pass = 0; pass < 3; ++pass)
        for (int i = Screen->FormCount() - 1; i >= 0; --i) {
            TCustomForm* form = Screen->Forms(i);
            const bool wanted = pass == 0 ? form->Popup() : pass == 1 ? form == Screen->ActiveForm()
                                                                      : !form->Popup() && form != Screen->ActiveForm();
            if (!wanted || (gDrag && gDrag->Outline && gDrag->Outline->Owns(form))) continue;
            if (TControl* c = hit(form)) return c;
        }
    return nullptr;
}

void ShowDragCursor()
{
    if (!Screen) return;
    const TCursor refused = gDrag->Kind == dkDock ? crDefault : crNoDrop;
    Screen->SetCursor(gDrag->Accepted ? gDrag->Source->DragCursor() : refused);
}

// What a target is told is being dragged: the control, unless its start
// handler handed over an object of another kind.
TObject* SourceObject(const TControlDragState& d)
{
    auto* controlObject = dynamic_cast<TDragControlObject*>(d.Object);
    return controlObject ? static_cast<TObject*>(controlObject->Control()) : d.Object;
}

// The dock site a dock drag of source would land in at the control hit: the
// nearest one up from there, not the source itself nor anything inside it.
TWinControl* DockSiteAt(TControl* hit, const TControl* source)
{
    for (TControl* c = hit; c; c = c->Parent())
        if (c == source) hit = c->Parent();
    for (TControl* c = hit; c; c = c->Parent())
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->DockSite()) return w;
    return nullptr;
}

TDragDockObject& DockObject(const TControlDragState& d) { return static_cast<TDragDockObject&>(*d.Object); }

// The rectangle the dragged control would take with the pointer at screen.
TRect DockRectAt(const TControlDragState& d, TPoint screen)
{
    return Bounds(screen.X - d.Grab.X, screen.Y - d.Grab.Y, d.Source->Width(), d.Source->Height());
}

// Asks the target under the pointer: DragOver of a control, DockOver of a dock site.
void AskTarget(TControl* target, TPoint screen, TDragState state, bool& accept)
{
    TPoint p = target->ScreenToClient(screen);
    if (gDrag->Kind == dkDock) static_cast<TWinControl*>(target)->DockOver(&DockObject(*gDrag), p.X, p.Y, state, accept);
    else target->DragOver(SourceObject(*gDrag), p.X, p.Y, state, accept);
}

void MoveTo(TPoint screen)
{
    TControlDragState& d = *gDrag;
    if (!d.Moving) {
        if (std::abs(screen.X - d.Start.X) < d.Threshold && std::abs(screen.Y - d.Start.Y) < d.Threshold) return;
        d.Moving = true;
        d.SavedCursor = Screen ? Screen->Cursor() : crDefault;
    }
    d.Object->SetDragPos(screen);
    TControl* target = ControlAtScreen(screen);
    if (d.Kind == dkDock) {
        target = DockSiteAt(target, d.Source);
        DockObject(d).SetDockRect(DockRectAt(d, screen));
    }
    d.Object->SetDragTarget(target);
    if (target != d.Target && d.Target) {
        bool ignored = false;
        TControl* leaving = d.Target;
        d.Target = nullptr;
        AskTarget(leaving, screen, dsDragLeave, ignored);
        if (!gDrag) return;
    }
    const TDragState state = target == gDrag->Target ? dsDragMove : dsDragEnter;
    gDrag->Target = target;
    bool accept = false;
    if (target) {
        if (gDrag->Kind == dkDock) DockObject(*gDrag).SetFloating(false);
        AskTarget(target, screen, state, accept);
        if (!gDrag) return;
    }
    gDrag->Accepted = accept;
    if (gDrag->Kind == dkDock) {
        DockObject(*gDrag).SetFloating(!accept);
        if (!gDrag->Outline) gDrag->Outline = std::make_unique<TDockOutline>();
        gDrag->Outline->Show(DockObject(*gDrag).DockRect());
    }
    ShowDragCursor();
}

// A dock drag dropped: into the accepting site under the pointer, or floating
// there. Returns where the control went, null when it stayed.
TWinControl* DropDock(TControlDragState& d, TPoint screen)
{
    TDragDockObject& dock = DockObject(d);
    auto* site = static_cast<TWinControl*>(d.Target);
    if (site && d.Accepted) {
        if (TWinControl* old = ui::DockSiteOf(*d.Source); old && old != site && !old->DoUnDock(site, d.Source))
            return nullptr;
        TPoint p = site->ScreenToClient(screen);
        site->DockDrop(&dock, p.X, p.Y);
        return site;
    }
    if (site) {
        bool ignored = false;
        TPoint p = site->ScreenToClient(screen);
        site->DockOver(&dock, p.X, p.Y, dsDragLeave, ignored);
    }
    return d.Source->ManualFloat(dock.DockRect()) ? d.Source->HostDockSite() : nullptr;
}

void FinishDock(TControlDragState& d, bool drop, TPoint screen)
{
    TWinControl* host = nullptr;
    // A press released where it began moves nothing.
    const bool moved = d.Moving && (screen.X != d.Start.X || screen.Y != d.Start.Y);
    if (drop && moved) {
        d.Object->SetDragPos(screen);
        host = DropDock(d, screen);
    } else if (d.Target) {
        d.Object->SetCancelling(!drop);
        bool ignored = false;
        TPoint p = d.Target->ScreenToClient(screen);
        static_cast<TWinControl*>(d.Target)->DockOver(&DockObject(d), p.X, p.Y, dsDragLeave, ignored);
    }
    d.Object->SetDropped(host != nullptr);
    TPoint p = host ? host->ScreenToClient(screen) : d.Source->ScreenToClient(screen);
    d.Source->DoEndDock(host, p.X, p.Y);
}

void Finish(bool drop, TPoint screen)
{
    TControlDragState d = std::move(*gDrag);
    gDrag.reset();
    d.Outline.reset();
    if (d.Moving && Screen) Screen->SetCursor(d.SavedCursor);
    d.Source->ControlState().Exclude(csClicked);
    if (ui::CaptureControl() == d.Source) ui::SetCaptureControl(nullptr);
    if (d.Kind == dkDock) {
        FinishDock(d, drop, screen);
        return;
    }
    TControl* dropped = nullptr;
    TPoint p = screen;
    if (d.Target) {
        p = d.Target->ScreenToClient(screen);
        if (drop && d.Moving && d.Accepted) {
            dropped = d.Target;
            d.Object->SetDropped(true);
            d.Target->DragDrop(SourceObject(d), p.X, p.Y);
        } else {
            d.Object->SetCancelling(!drop);
            bool ignored = false;
            d.Target->DragOver(SourceObject(d), p.X, p.Y, dsDragLeave, ignored);
        }
    }
    if (!dropped) p = d.Source->ScreenToClient(screen);
    d.Source->DoEndDrag(dropped, p.X, p.Y);
}

TPoint PointerNow()
{
    TPoint p;
    GetCursorPos(p);
    return p;
}

} // namespace

void TControl::BeginDrag(bool Immediate, int Threshold)
{
    if (gDrag || ComponentState().Contains(csDesigning)) return;
    // A dock drag moves the control within or out of its parent: it needs one.
    if (FDragKind == dkDock && !FParent) return;
    TControlDragState d;
    d.Source = this;
    d.Kind = FDragKind;
    d.Start = PointerNow();
    d.Threshold = Threshold >= 0 ? Threshold : Mouse ? Mouse->DragThreshold() : 5;
    if (FDragKind == dkDock) {
        TDragDockObject* dock = nullptr;
        DoStartDock(dock);
        if (!dock) {
            d.OwnedObject = std::make_unique<TDragDockObject>(this);
            dock = static_cast<TDragDockObject*>(d.OwnedObject.get());
        }
        const TPoint topLeft = FParent->ClientToScreen({FLeft, FTop});
        d.Grab = {d.Start.X - topLeft.X, d.Start.Y - topLeft.Y};
        dock->SetDockRect(Bounds(topLeft.X, topLeft.Y, FWidth, FHeight));
        d.Object = dock;
    } else {
        TDragObject* object = nullptr;
        DoStartDrag(object);
        if (!object) {
            d.OwnedObject = std::make_unique<TDragControlObject>(this);
            object = d.OwnedObject.get();
        }
        d.Object = object;
    }
    d.Object->SetDragPos(d.Start);
    // A start handler may have begun another drag or freed the parent.
    if (gDrag) return;
    gDrag = std::move(d);
    ui::SetCaptureControl(this);
    if (Immediate) {
        gDrag->Threshold = 0;
        MoveTo(gDrag->Start);
    }
}

void TControl::EndDrag(bool Drop)
{
    if (Dragging()) Finish(Drop, PointerNow());
}

bool TControl::Dragging() const { return gDrag && gDrag->Source == this; }

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    Accept = static_cast<bool>(OnDragOver);
    if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y)
{
    if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y)
{
    if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

namespace ui {

bool ControlDragActive() { return gDrag.has_value(); }

bool ControlDragMouse(unsigned Msg, TPoint Screen)
{
    if (!gDrag) return false;
    if (Msg == WM_MOUSEMOVE) MoveTo(Screen);
    else if (Msg == WM_LBUTTONUP) Finish(true, Screen);
    else if (Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN || Msg == WM_LBUTTONDOWN) Finish(false, Screen);
    return true;
}

bool ControlDragCancel()
{
    if (!gDrag) return false;
    Finish(false, PointerNow());
    return true;
}

// A control going away leaves the drag: as its source the drag ends without
// a word to it; as its target it is simply no longer under the pointer.
void ForgetDragControl(const TControl* control)
{
    if (!gDrag) return;
    if (gDrag->Source == control) {
        if (gDrag->Moving && ::Screen) ::Screen->SetCursor(gDrag->SavedCursor);
        // The drag is over before its outline's windows go (they are controls too).
        TControlDragState ended = std::move(*gDrag);
        gDrag.reset();
    } else if (gDrag->Target == control) {
        gDrag->Target = nullptr;
        gDrag->Accepted = false;
        gDrag->Object->SetDragTarget(nullptr);
    }
}

} // namespace ui
