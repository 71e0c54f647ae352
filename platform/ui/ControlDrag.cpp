// Dragging one control onto another within this program: the drag's state,
// the control under the pointer, the cursor, and the drop or cancel.
#include <cstdlib>
#include <optional>

#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WinControl.h"

namespace {

struct TControlDragState {
    TControl* Source = nullptr;
    TPoint Start;
    int Threshold = 0;
    bool Moving = false;
    TControl* Target = nullptr;
    bool Accepted = false;
    TCursor SavedCursor = crDefault;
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
            if (!wanted) continue;
            if (TControl* c = hit(form)) return c;
        }
    return nullptr;
}

void ShowDragCursor()
{
    if (Screen) Screen->SetCursor(gDrag->Accepted ? gDrag->Source->DragCursor() : crNoDrop);
}

void MoveTo(TPoint screen)
{
    TControlDragState& d = *gDrag;
    if (!d.Moving) {
        if (std::abs(screen.X - d.Start.X) < d.Threshold && std::abs(screen.Y - d.Start.Y) < d.Threshold) return;
        d.Moving = true;
        d.SavedCursor = Screen ? Screen->Cursor() : crDefault;
    }
    TControl* target = ControlAtScreen(screen);
    if (target != d.Target && d.Target) {
        bool ignored = false;
        TPoint p = d.Target->ScreenToClient(screen);
        TControl* leaving = d.Target;
        d.Target = nullptr;
        leaving->DragOver(d.Source, p.X, p.Y, dsDragLeave, ignored);
        if (!gDrag) return;
    }
    const TDragState state = target == gDrag->Target ? dsDragMove : dsDragEnter;
    gDrag->Target = target;
    bool accept = false;
    if (target) {
        TPoint p = target->ScreenToClient(screen);
        target->DragOver(gDrag->Source, p.X, p.Y, state, accept);
        if (!gDrag) return;
    }
    gDrag->Accepted = accept;
    ShowDragCursor();
}

void Finish(bool drop, TPoint screen)
{
    TControlDragState d = *gDrag;
    gDrag.reset();
    if (d.Moving && Screen) Screen->SetCursor(d.SavedCursor);
    d.Source->ControlState().Exclude(csClicked);
    if (ui::CaptureControl() == d.Source) ui::SetCaptureControl(nullptr);
    TControl* dropped = nullptr;
    TPoint p = screen;
    if (d.Target) {
        p = d.Target->ScreenToClient(screen);
        if (drop && d.Moving && d.Accepted) {
            dropped = d.Target;
            d.Target->DragDrop(d.Source, p.X, p.Y);
        } else {
            bool ignored = false;
            d.Target->DragOver(d.Source, p.X, p.Y, dsDragLeave, ignored);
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
    if (gDrag || ComponentState().Contains(csDesigning) || FDragKind != dkDrag) return;
    TControlDragState d;
    d.Source = this;
    d.Start = PointerNow();
    d.Threshold = Threshold >= 0 ? Threshold : Mouse ? Mouse->DragThreshold() : 5;
    gDrag = d;
    ui::SetCaptureControl(this);
    if (Immediate) {
        gDrag->Threshold = 0;
        MoveTo(d.Start);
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
        gDrag.reset();
    } else if (gDrag->Target == control) {
        gDrag->Target = nullptr;
        gDrag->Accepted = false;
    }
}

} // namespace ui
