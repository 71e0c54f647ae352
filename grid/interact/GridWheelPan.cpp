// The grid's zoom, and the wheel messages it hands on to the pointer
// controller once the grid's parents have left the wheel to it.
#include <cstdlib>

#include "grid/QuillGrid.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/interact/GridScroller.h"
#include "grid/interact/PointerController.h"
#include "platform/rtl/ScopeExit.h"

namespace {

constexpr int MaxZoom = 10;

} // namespace

void TQuillStringGrid::Zoom(int X)
{
    grid::TMouseMarks& s = EditController().MouseMarks();
    if (std::abs(s.ZoomFactor + X) > MaxZoom) return;
    s.ZoomFactor += X;
    // The thumbs follow once, when every size has changed.
    grid::TGridScroller& bars = PointerController().Scroller();
    bars.SetLocked(true);
    const rtl::ScopeExit unlock([&bars] {
        bars.SetLocked(false);
        bars.UpdateProportional();
    });
    for (int c = 0; c < ColCount(); ++c)
        if (ColWidths(c) > 0 && ColWidths(c) + X > 0) SetColWidths(c, ColWidths(c) + X);
    // Uniform rows change as one; rows of their own sizes one by one.
    bool uniform = true;
    for (int r = 0; r < RowCount() && uniform; ++r) uniform = RowHeights(r) == DefaultRowHeight();
    if (uniform) {
        if (DefaultRowHeight() + X > 0) SetDefaultRowHeight(DefaultRowHeight() + X);
    } else {
        for (int r = 0; r < RowCount(); ++r)
            if (RowHeights(r) > 0 && RowHeights(r) + X > 0) SetRowHeights(r, RowHeights(r) + X);
    }
    // Cells paint their fonts grown or shrunk by the zoom factor.
    Invalidate();
}

// The parent, and its parents in turn, may take the wheel before the grid:
// a form that scrolls or zooms as a whole on the wheel keeps the grid still.
void TQuillStringGrid::WMMouseWheel(TMessage& Message)
{
    if (!Panning() && Parent()) {
        const LRESULT taken = Parent()->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
        if (taken != 0) {
            Message.Result = taken;
            return;
        }
    }
    TBaseGrid::WMMouseWheel(Message);
}

void TQuillStringGrid::MouseWheelScrolled(int Delta, bool& Handled)
{
    (void)Delta;
    (void)Handled;
}

// Towards the user (Down) a notch moves on; Ctrl zooms instead.
bool TQuillStringGrid::HandleWheelDown(TShiftState Shift, TPoint MousePos)
{
    return PointerController().WheelStep(Shift, MousePos, 1);
}

bool TQuillStringGrid::HandleWheelUp(TShiftState Shift, TPoint MousePos)
{
    return PointerController().WheelStep(Shift, MousePos, -1);
}
