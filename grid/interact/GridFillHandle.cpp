// The fill handle: a small square at the bottom corner of the selection
// that is its far side (the right, or the left in a right-to-left grid).
// Dragged, it grows the selection, and the release fills the grown block
// from the cells it started with. The pointer controller does the work
// through its owner; the grid's members hand it on.
#include <algorithm>

#include "grid/settings/NavigationSettings.h"
#include "grid/interact/PointerController.h"
#include "grid/interact/PointerOwner.h"
#include "grid/paint/GridPainter.h"
#include "grid/paint/PaintSettings.h"
#include "platform/rtl/ScopeExit.h"

namespace {

constexpr int FillHandleSize = 6;

TGridRect Normalised(TGridRect r)
{
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    return r;
}

} // namespace

namespace grid {

void TPointerController::SetSelectionRectangle(bool Value)
{
    FSelectionRectangle = Value;
    Owner.Repaints.Invalidate();
}

void TPointerController::SetSelectionResizer(bool Value)
{
    FSelectionResizer = Value;
    Owner.Repaints.Invalidate();
}

TRect TPointerController::FillHandleRect() const
{
    if (!FSelectionResizer || !FSelectionRectangle) return {};
    const TGridRect s = Normalised(View.Selection());
    const TRect cell = Owner.Layout.CellRect(s.Right, s.Bottom);
    if (cell.Right <= cell.Left || cell.Bottom <= cell.Top) return {};
    if (Owner.Layout.MirroredLayout())
        return {cell.Left, cell.Bottom - FillHandleSize, cell.Left + FillHandleSize, cell.Bottom};
    return {cell.Right - FillHandleSize, cell.Bottom - FillHandleSize, cell.Right, cell.Bottom};
}

bool TPointerController::OverFillHandle(int X, int Y) const
{
    const TRect r = FillHandleRect();
    return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
}

bool TPointerController::FillHandlePress(int X, int Y)
{
    if (!OverFillHandle(X, Y)) return false;
    const TGridRect s = Normalised(View.Selection());
    FDropSelection = s;
    Owner.Transfer.CopySelection(View.Selection());
    FMouseResize = true;
    Owner.Base.SetSelection(s);
    Owner.Base.SetGridState(gsSelecting);
    return true;
}

bool TPointerController::FillHandleRelease()
{
    if (!FMouseResize) return false;
    FMouseResize = false;
    if (Owner.Base.GridState() == gsSelecting) Owner.Base.SetGridState(gsNormal);
    const TGridRect before = FDropSelection;
    const TGridRect after = Normalised(View.Selection());
    Owner.Gestures.RaiseSelectionResize(before, after);
    {
        // The paste repeats the block or continues its series over the
        // grown area, whatever the clipboard setting says for plain pastes.
        // The grid's edit permission is left alone: a handle grabbed on a
        // read-only cell must not switch editing off for good.
        TNavigation& navigation = Prefs().Navigation;
        const bool smart = navigation.AllowSmartClipboard();
        const rtl::ScopeExit restore([&navigation, smart] { navigation.SetAllowSmartClipboard(smart); });
        navigation.SetAllowSmartClipboard(true);
        Owner.Transfer.PasteSelection(View.Selection(), Owner.Base.Options().Contains(goRowSelect));
    }
    Owner.Gestures.RaiseSelectionResized(before, after);
    return true;
}

void TPointerController::MarkFillHandle(TPaintMarks& Marks) const
{
    Marks.FillHandle = FillHandleRect();
    Marks.SelectionFrameColor = Prefs().Paint.SelectionRectangleColor;
    if (!FSelectionRectangle) return;
    const TGridRect s = Normalised(View.Selection());
    if (s.Left < Owner.Layout.FixedCols() || s.Top < Owner.Layout.FixedRows()) return;
    const TRect from = Owner.Layout.CellRect(s.Left, s.Top), to = Owner.Layout.CellRect(s.Right, s.Bottom);
    Marks.FillFrame = {std::min(from.Left, to.Left), from.Top, std::max(from.Right, to.Right), to.Bottom};
}

} // namespace grid
