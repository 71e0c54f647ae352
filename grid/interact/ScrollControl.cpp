#include "grid/interact/ScrollControl.h"

#include <algorithm>
#include <cmath>

#include "grid/GridScrollTypes.h"
#include "grid/QuillGrid.h"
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

TQuillStringGrid* TScrollControl::Grid() const { return dynamic_cast<TQuillStringGrid*>(Parent()); }

TScrollControl::TThumb TScrollControl::Thumb() const
{
    TQuillStringGrid* g = Grid();
    if (!g) return {};
    grid::TThinThumb thumb;
    if (Vertical()) {
        int fixed = 0, footer = 0;
        for (int r = 0; r < g->FixedRows(); ++r) fixed += g->RowHeights(r);
        for (int r = std::max(g->RowCount() - g->FixedFooters(), 0); r < g->RowCount(); ++r) footer += g->RowHeights(r);
        thumb = grid::ThinThumb(Height(), fixed, footer, g->FixedRows(), g->RowCount(), g->TopRow(), g->VisibleRowCount());
    } else {
        // As many last columns as there are footer rows are left off the way.
        int fixed = 0, footer = 0;
        for (int c = 0; c < g->FixedCols(); ++c) fixed += g->ColWidths(c);
        for (int c = std::max(g->ColCount() - g->FixedFooters(), 0); c < g->ColCount(); ++c) footer += g->ColWidths(c);
        thumb = grid::ThinThumb(Width(), fixed, footer, g->FixedCols(), g->ColCount(), g->LeftCol(), g->VisibleColCount());
    }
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
    if (Grid()->MirroredLayout()) start = Width() - thumb.Start - thumb.Length;
    canvas.Rectangle(start, 0, start + thumb.Length, FScrollWidth);
}

void TScrollControl::HandleEraseBkgnd(TMessage& Message) { Message.Result = 1; }

int TScrollControl::Along(int X, int Y) const
{
    if (Vertical()) return Y;
    return Grid()->MirroredLayout() ? Width() - 1 - X : X;
}

int TScrollControl::First() const { return Vertical() ? Grid()->TopRow() : Grid()->LeftCol(); }

void TScrollControl::ScrollTo(int Value)
{
    if (Vertical()) Grid()->SetTopRow(Value);
    else Grid()->SetLeftCol(Value);
}

void TScrollControl::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    TQuillStringGrid* g = Grid();
    const TThumb thumb = Thumb();
    if (!g || Button != mbLeft || !thumb.Shown) return;
    const int along = Along(X, Y);
    const int fixed = Vertical() ? g->FixedRows() : g->FixedCols();
    const int count = Vertical() ? g->RowCount() : g->ColCount();
    const int page = Vertical() ? g->VisibleRowCount() : g->VisibleColCount();
    if (along < thumb.Start) {
        ScrollTo(std::max(fixed, First() - page));
    } else if (along >= thumb.Start + thumb.Length) {
        ScrollTo(std::min(First() + page, count - page));
    } else {
        FDragging = true;
        FDragStart = along;
        FDragFirst = First();
        SetMouseCapture(true);
    }
    Invalidate();
}

void TScrollControl::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseMove(Shift, X, Y);
    TQuillStringGrid* g = Grid();
    if (!g || !FDragging) return;
    // The pointer's travel as a share of all rows (columns), the first one's size left off.
    const int extent = Vertical() ? Height() - g->RowHeights(0) : Width() - g->ColWidths(0);
    const int count = Vertical() ? g->RowCount() : g->ColCount();
    const int fixed = Vertical() ? g->FixedRows() : g->FixedCols();
    const int page = Vertical() ? g->VisibleRowCount() : g->VisibleColCount();
    const int delta = extent > 0 ? static_cast<int>(std::lround(static_cast<double>(Along(X, Y) - FDragStart) /
                                                                extent * count))
                                 : 0;
    ScrollTo(std::max(fixed, std::min(FDragFirst + delta, count - page)));
    Invalidate();
}

void TScrollControl::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
    if (!FDragging) return;
    FDragging = false;
    SetMouseCapture(false);
}
