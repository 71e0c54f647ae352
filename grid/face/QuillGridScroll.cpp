// The grid's scroll bar properties and messages, handed on to the pointer
// controller's scroller.
#include "grid/QuillGrid.h"
#include "grid/interact/GridScroller.h"
#include "grid/interact/PointerController.h"

// Passes scrolling settings and events to the scroller that the pointer controller holds. The grid
// keeps no copy of these settings, so getters and setters work on the scroller's own state.
// Control enters through three overrides: CreateHandle applies the scroll type to a new window,
// HandleScrollMessage shows the scroller each message, and DragOver drives scrolling during a
// drag. Each of them also runs the base grid's version, before or after the scroller as the case
// needs.
TScrollType TQuillStringGrid::ScrollType() const noexcept { return PointerController().Scroller().ScrollType(); }
void TQuillStringGrid::SetScrollType(TScrollType Value) { PointerController().Scroller().SetScrollType(Value); }
TColor TQuillStringGrid::ScrollColor() const noexcept { return PointerController().Scroller().ScrollColor(); }
void TQuillStringGrid::SetScrollColor(TColor Value) { PointerController().Scroller().SetScrollColor(Value); }
int TQuillStringGrid::ScrollWidth() const noexcept { return PointerController().Scroller().ScrollWidth(); }
void TQuillStringGrid::SetScrollWidth(int Value) { PointerController().Scroller().SetScrollWidth(Value); }

TScrollBarAlways TQuillStringGrid::ScrollBarAlways() const noexcept
{
    return PointerController().Scroller().ScrollBarAlways();
}

void TQuillStringGrid::SetScrollBarAlways(TScrollBarAlways Value)
{
    PointerController().Scroller().SetScrollBarAlways(Value);
}

// The argument is unnamed and ignored; the scroller goes by its own setting.
void TQuillStringGrid::UpdateScrollBarsAlways(bool) { PointerController().Scroller().UpdateScrollBarsAlways(); }
bool TQuillStringGrid::ScrollProportional() const noexcept { return PointerController().Scroller().ScrollProportional(); }
void TQuillStringGrid::SetScrollProportional(bool Value) { PointerController().Scroller().SetScrollProportional(Value); }
void TQuillStringGrid::UpdateVertProportionalScroll() { PointerController().Scroller().UpdateVertProportional(); }
void TQuillStringGrid::UpdateHorzProportionalScroll() { PointerController().Scroller().UpdateHorzProportional(); }
void TQuillStringGrid::UpdateProportionalScroll() { PointerController().Scroller().UpdateProportional(); }
TScrollHintType TQuillStringGrid::ScrollHints() const noexcept { return PointerController().Scroller().ScrollHints(); }
void TQuillStringGrid::SetScrollHints(TScrollHintType Value) noexcept { PointerController().Scroller().SetScrollHints(Value); }
bool TQuillStringGrid::ScrollSynch() const noexcept { return PointerController().Scroller().ScrollSynch(); }
void TQuillStringGrid::SetScrollSynch(bool Value) noexcept { PointerController().Scroller().SetScrollSynch(Value); }
TColor TQuillStringGrid::HintColor() const noexcept { return PointerController().Scroller().HintColor(); }
void TQuillStringGrid::SetHintColor(TColor Value) noexcept { PointerController().Scroller().SetHintColor(Value); }
THintWindow* TQuillStringGrid::ScrollHintWindow() const noexcept { return PointerController().Scroller().ScrollHintWindow(); }
// Hands out the scroller's own options, so changes made through the reference need no setter.
TDragScrollOptions& TQuillStringGrid::DragScrollOptions() noexcept { return PointerController().Scroller().DragScrollOptions(); }

void TQuillStringGrid::CreateHandle()
{
    TBaseGrid::CreateHandle();
    // Has to follow the base call, which creates the window. It runs again whenever the handle is
    // recreated, so the chosen type is carried over to the new window.
    PointerController().Scroller().ApplyScrollType();
}

void TQuillStringGrid::BoundsChanged() { PointerController().BoundsChanged(); }

void TQuillStringGrid::HandleScrollMessage(TMessage& Message)
{
    PointerController().Scroller().ScrollMessage(Message);
    // The scroller has seen the message by now. Naming the base class makes this a non-virtual
    // call, so the message can't come round to an override in this grid.
    TBaseGrid::Dispatch(Message);
}

void TQuillStringGrid::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    // Leaving the grid ends the drag scroll, and every other drag state feeds it the pointer
    // position. DragOver receives no shift state, so the left button is reported as held.
    if (State == dsDragLeave) PointerController().Scroller().StopDragScroll();
    else PointerController().Scroller().DragScrollOver(TShiftState{ssLeft}, X, Y);
    // Accept is settled here, as the scroller is never given it.
    TBaseGrid::DragOver(Source, X, Y, State, Accept);
}
