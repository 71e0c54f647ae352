// What lights up as the pointer moves over cells: the row under it in the
// hover colours, a cell button drawn hot, the link under it underlined
// (with URLUnderlineOnHover) and the hand cursor over links; the pointer
// entering and leaving anchors is reported. Each move repaints only what
// changed. A right press on an address edits it with URLEdit.
#include "grid/interact/PointerController.h"

#include <utility>

#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilText.h"
#include "grid/interact/PointerOwner.h"
#include "grid/paint/GridPainter.h"
#include "grid/files/FileSettings.h"
#include "platform/ui/Application.h"
#include "render/HTMLRenderer.h"

namespace grid {

void TPointerController::SetURLUnderlineOnHover(bool Value)
{
    if (FHover.URLUnderlineOnHover == Value) return;
    FHover.URLUnderlineOnHover = Value;
    Owner.Repaints.Invalidate();
}

void TPointerController::TrackHover(int X, int Y)
{
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    const bool onCell = cell.X >= 0 && cell.Y >= 0;
    if (onCell && !Owner.Control.ComponentState().Contains(csDesigning)) Owner.Window.TrackHoverRow(cell.Y);
    TrackHoverButton(cell, X, Y);
    TrackCellLinks(cell, X, Y);
    BalloonAt({X, Y});
}

void TPointerController::TrackHoverButton(TGridCoord Cell, int X, int Y)
{
    TGridCoord hot{-1, -1};
    if (Cell.X >= 0 && Cell.Y >= 0) {
        const TPoint base = Owner.Layout.BaseCell(Cell.X, Cell.Y);
        const TCellType kind = Owner.Kinds.CellType(Owner.Layout.RealColIndex(base.X), base.Y);
        if (KindTraits(kind).Family == TKindFamily::Buttons && GraphicHitAt(Cell, {X, Y}).On) hot = {base.X, base.Y};
    }
    if (hot == FHover.Button) return;
    const TGridCoord old = std::exchange(FHover.Button, hot);
    if (old.X >= 0 && old.X < Owner.Layout.ColCount() && old.Y < Owner.Layout.RowCount())
        Owner.Repaints.RepaintCell(old.X, old.Y);
    if (hot.X >= 0) Owner.Repaints.RepaintCell(hot.X, hot.Y);
}

void TPointerController::SetHoverLink(TGridCoord Cell, int Link)
{
    if (Cell == FHover.LinkCell && Link == FHover.HoverLink) return;
    const TGridCoord old = FHover.LinkCell;
    const bool oldLit = FHover.HoverLink >= 0;
    FHover.LinkCell = Cell;
    FHover.HoverLink = Link;
    if (!FHover.URLUnderlineOnHover) return;
    if (oldLit && old.X >= 0 && old.X < Owner.Layout.ColCount() && old.Y < Owner.Layout.RowCount())
        Owner.Repaints.RepaintCell(old.X, old.Y);
    if (Link >= 0 && Cell.X >= 0) Owner.Repaints.RepaintCell(Cell.X, Cell.Y);
}

void TPointerController::LeaveAnchor(TGridCoord Cell)
{
    if (FHover.Anchor.empty()) return;
    FHover.Anchor.clear();
    Owner.HintEvents.RaiseAnchorExit(Cell.Y, Cell.X, FHover.Anchor);
}

void TPointerController::TrackCellLinks(TGridCoord Cell, int X, int Y)
{
    FHover.OverLink = false;
    if (Cell.X < 0 || Cell.Y < 0) {
        SetHoverLink({-1, -1}, -1);
        LeaveAnchor(Cell);
        return;
    }
    const TPoint base = Owner.Layout.BaseCell(Cell.X, Cell.Y);
    const std::string& text = Owner.Base.GetGridCell(Owner.Layout.RealColIndex(base.X), base.Y);
    if (ClassifyCellText(text, Prefs().Paint.EnableHTML) != ctkHTML) {
        // An address in a plain cell is one link as a whole.
        FHover.OverLink = Prefs().Files.URLShow && IsURLText(text);
        SetHoverLink({-1, -1}, -1);
        LeaveAnchor(Cell);
        return;
    }
    THTMLRenderResult hit;
    std::string anchor;
    if (Owner.Queries.HitTestHTMLCell(base.X, base.Y, X, Y, hit)) anchor = hit.LinkValue;
    SetHoverLink({base.X, base.Y}, anchor.empty() ? -1 : hit.HoveredLink);
    if (anchor.empty()) {
        LeaveAnchor(Cell);
        return;
    }
    FHover.OverLink = true;
    // A link's title that changed while its hint shows takes the old hint away.
    std::string title = hit.LinkTitle.empty() ? anchor : hit.LinkTitle;
    if (hit.LinkTitle.empty()) Owner.HintEvents.RaiseAnchorHint(Cell.Y, Cell.X, title);
    if (!FLastAnchorHint.empty() && title != FLastAnchorHint) {
        FLastAnchorHint.clear();
        if (Application) Application->CancelHint();
    }
    if (anchor == FHover.Anchor) return;
    FHover.Anchor = anchor;
    Owner.HintEvents.RaiseAnchorEnter(Cell.Y, Cell.X, anchor);
}

void TPointerController::ClearHover()
{
    Owner.Window.ClearHoverRow();
    TrackHoverButton({-1, -1}, 0, 0);
    SetHoverLink({-1, -1}, -1);
    // Leaving the grid from an anchor leaves the anchor too.
    LeaveAnchor({-1, -1});
    FHover.OverLink = false;
    CloseBalloon();
}

void TPointerController::EditURLCell(TGridCoord Cell)
{
    if (!Prefs().Files.URLShow || !FHover.URLEdit || Cell.X < Owner.Layout.FixedCols() ||
        Cell.Y < Owner.Layout.FixedRows())
        return;
    const TPoint base = Owner.Layout.BaseCell(Cell.X, Cell.Y);
    if (!IsURLText(Owner.Base.GetGridCell(Owner.Layout.RealColIndex(base.X), base.Y))) return;
    ShowEditorAt(base);
}

void TPointerController::MarkHover(TPaintMarks& Marks) const
{
    Marks.HoverButton = FHover.Button;
    Marks.LinkCell = FHover.LinkCell;
    Marks.HoverLink = FHover.HoverLink;
}

} // namespace grid
