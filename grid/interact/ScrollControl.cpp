/*
 * Draws a thin scroll thumb over the grid's cells and turns mouse presses and drags into
 * scrolling. Painting and hit testing both take the thumb from Thumb(), which asks the parent grid
 * afresh through Owner(), so the two agree on where it lies. Outside a drag no scroll position is
 * kept here. A drag runs from the press that stores its starting values, through the moves
 * measured from them, to the release that ends it.
 */
#include "grid/interact/ScrollControl.h"

#include <algorithm>
#include <cmath>

#include "grid/GridScrollTypes.h"
#include "grid/interact/ScrollOwner.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/ScrollBars.h"

TScrollControl::TScrollControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetColor(clSilver);
    AlignToSide();
}

void TScrollControl::SetScrollWidth(int Value)
{
    if (FScrollWidth == Value) return;
    FScrollWidth = Value;
    Invalidate();
}

void TScrollControl::SetDirection(TScrollDirection Value)
{
    if (FDirection == Value) return;
    FDirection = Value;
    AlignToSide();
    Invalidate();
}

void TScrollControl::AlignToSide()
{
    if (!Vertical()) SetAlign(alBottom);
    else SetAlign(ui::VertScrollBarOnLeft(*this) ? alLeft : alRight);
}

void TScrollControl::CMBiDiModeChanged(TMessage& Message)
{
    TCustomControl::CMBiDiModeChanged(Message);
    AlignToSide();
}

std::unique_ptr<grid::TScrollOwner> TScrollControl::Owner() const { return grid::ScrollOwnerOf(Parent()); }

TScrollControl::TThumb TScrollControl::Thumb() const
{
    const std::unique_ptr<grid::TScrollOwner> owner = Owner();
    // The empty TThumb has Shown false, which Paint and HandleMouseDown both take as nothing to
    // do.
    if (!owner) return {};
    const grid::TScrollAxis axis = owner->Axis(FDirection);
    const grid::TThinThumb thumb = grid::ThinThumb(Vertical() ? Height() : Width(), axis.FixedExtent, axis.FooterExtent,
                                                   axis.Fixed, axis.Count, axis.First, axis.Page);
    return {thumb.Shown, thumb.Start, thumb.Length};
}

void TScrollControl::Paint()
{
    const TThumb thumb = Thumb();
    if (!thumb.Shown) return;
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    canvas.Pen()->SetColor(Color());
    if (Vertical()) {
        canvas.Rectangle(0, thumb.Start, FScrollWidth, thumb.Start + thumb.Length);
        return;
    }
    // Columns run leftwards in a right-to-left grid, and so does the thumb.
    int start = thumb.Start;
    if (Owner()->MirroredLayout()) start = Width() - thumb.Start - thumb.Length;
    canvas.Rectangle(start, 0, start + thumb.Length, FScrollWidth);
}

void TScrollControl::HandleEraseBkgnd(TMessage& Message) { Message.Result = 1; }

int TScrollControl::Along(grid::TScrollOwner& Owner, int X, int Y) const
{
    if (Vertical()) return Y;
    // Undoes the mirroring done in Paint: with Width() 100, Start 10 and Length 20 the thumb
    // covers pixels 70 to 89, and X 89 gives 10 while X 70 gives 29.
    return Owner.MirroredLayout() ? Width() - 1 - X : X;
}

void TScrollControl::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    const std::unique_ptr<grid::TScrollOwner> owner = Owner();
    const TThumb thumb = Thumb();
    if (!owner || Button != mbLeft || !thumb.Shown) return;
    const int along = Along(*owner, X, Y);
    const grid::TScrollAxis axis = owner->Axis(FDirection);
    if (along < thumb.Start) {
        // Paging back stops at the first scrolling row or column: Fixed 1, First 5 and Page 10
        // give 1, not -5.
        owner->ScrollTo(FDirection, std::max(axis.Fixed, axis.First - axis.Page));
    } else if (along >= thumb.Start + thumb.Length) {
        owner->ScrollTo(FDirection, std::min(axis.First + axis.Page, axis.Count - axis.Page));
    } else {
        // Each move is worked out from these values of the press, not from the move before, so
        // rounding does not add up during a drag.
        FDragging = true;
        FDragStart = along;
        FDragFirst = axis.First;
        // The capture keeps the moves and the release coming when the pointer leaves the narrow
        // bar.
        SetMouseCapture(true);
    }
    Invalidate();
}

void TScrollControl::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseMove(Shift, X, Y);
    const std::unique_ptr<grid::TScrollOwner> owner = Owner();
    if (!owner || !FDragging) return;
    const grid::TScrollAxis axis = owner->Axis(FDirection);
    // The pointer's travel as a share of all rows (columns), the first one's size left off.
    const int extent = (Vertical() ? Height() : Width()) - axis.FirstExtent;
    // With an extent of 200 and a Count of 100, 10 pixels of travel give 5 rows. An extent of 0 or
    // less gives no travel, which also avoids dividing by zero.
    const int delta = extent > 0 ? static_cast<int>(std::lround(static_cast<double>(Along(*owner, X, Y) - FDragStart) /
                                                                extent * axis.Count))
                                 : 0;
    // The lower bound is applied last, so Fixed wins when Count - Page falls below it.
    owner->ScrollTo(FDirection, std::max(axis.Fixed, std::min(FDragFirst + delta, axis.Count - axis.Page)));
    Invalidate();
}

void TScrollControl::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
    if (!FDragging) return;
    FDragging = false;
    SetMouseCapture(false);
}
