// What the string grid paints around its cells: the coloured border of the
// modern looks, the focus glow around an edited cell, and the dotted lines
// that follow the mouse while a column or row is sized.
#include "grid/QuillGrid.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/interact/HeaderPressState.h"
#include "grid/interact/PointerState.h"

#include <algorithm>

#include "grid/paint/GridPainter.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/ScrollBars.h"

void TQuillStringGrid::Paint()
{
    TBaseGrid::Paint();
    TCanvas& canvas = *Canvas();
    if (EditMode()) {
        const bool lines = GridLineWidth() >= 1 && (Options().Contains(goVertLine) || Options().Contains(goHorzLine));
        canvas.Pen()->SetColor(lines ? GridLineColor() : Color());
        canvas.Pen()->SetWidth(1);
        canvas.Brush()->SetStyle(bsClear);
        canvas.Rectangle(CellRect(Col(), Row()));
        canvas.Brush()->SetStyle(bsSolid);
    }
    if (!FBackGround->Bitmap()->Empty() || FBackGround->ColorTo() != clNone) PaintGridBackground(canvas);
    const grid::TPaintMarks marks = PaintMarks();
    FPainter->DrawFocusGlow(canvas, marks, Color());
    DrawBorderFrame(canvas);
    PaintDesignHelper(canvas);
    PaintThinScrollBars(canvas);
    grid::TGridPainter::DrawFillHandle(canvas, marks);
    grid::TGridPainter::DrawPanIndicator(canvas, marks);
    PaintSizeLine();
    if (OnPainted) OnPainted(this);
}

grid::TPaintMarks TQuillStringGrid::PaintMarks()
{
    grid::TPaintMarks marks;
    marks.PushedFixedCell = FPointer->PushedFixedCell;
    marks.HotFixedCell = FHotFixedCell;
    marks.HotFixedCellPressed = FHotFixedCellPressed;
    marks.FocusGlowShown = FFocusGlowShown;
    marks.FocusGlowRect = FFocusGlowRect;
    MarkPanning(marks);
    MarkFillHandle(marks);
    return marks;
}

void TQuillStringGrid::DrawBorderFrame(TCanvas& ACanvas)
{
    // There is no frame outside the client area here: the border is its outermost pixels.
    grid::TGridPainter::DrawWindowFrame(ACanvas, FLook, FBorderColor, FFlat, false, clNone,
                                        {0, 0, ClientWidth(), ClientHeight()});
}

void TQuillStringGrid::SetBorderColor(TColor Value)
{
    FBorderColor = Value;
    Invalidate();
}

// The frame outside the client area, where the platform gives the grid one:
// with FitCellsInGrid the border one pixel in, ringed in the parent's colour.
void TQuillStringGrid::WMNCPaint(TMessage& Message)
{
    TBaseGrid::WMNCPaint(Message);
    if (FUpdateCount > 0) {
        Message.Result = 0;
        return;
    }
    if (!Message.WParam) return;
    TCanvas canvas;
    canvas.SetHandle(reinterpret_cast<HDC>(Message.WParam));
    const TColor parentColor = Parent() ? Parent()->Color() : clNone;
    grid::TGridPainter::DrawWindowFrame(canvas, FLook, FBorderColor, FFlat, FFitCellsInGrid, parentColor,
                                        {0, 0, Width(), Height()});
    canvas.SetHandle(nullptr);
}

void TQuillStringGrid::SetFitCellsInGrid(bool Value)
{
    FFitCellsInGrid = Value;
    Invalidate();
}

void TQuillStringGrid::SetIntegralHeight(bool Value)
{
    FIntegralHeight = Value;
    SetBounds(Left(), Top(), Width(), Height());
}

void TQuillStringGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const int rowHeight = DefaultRowHeight();
    if (FIntegralHeight && FUpdateCount == 0 && rowHeight > 0) {
        // Room for the horizontal scroll bar while not every column shows;
        // the grid has no window border of its own.
        const int bar = VisibleColCount() + FixedCols() < ColCount() ? GetSystemMetrics(SM_CYHSCROLL) : 0;
        const int rows = std::max(0, AHeight - bar);
        AHeight = rows - rows % rowHeight + bar;
    }
    TBaseGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TQuillStringGrid::ShowFocusWindow(const TRect& Rect)
{
    FFocusGlowRect = Rect;
    FFocusGlowShown = true;
    FocusFrameGrid = this;
    Invalidate();
}

void TQuillStringGrid::PlaceFocusWindow()
{
    if (!FFocusGlowShown) return;
    FFocusGlowRect = CellRect(Col(), Row());
    Invalidate();
}

void TQuillStringGrid::HandleTopLeftChanged()
{
    TBaseGrid::HandleTopLeftChanged();
    CloseEditorOnScroll();
    PlaceFocusWindow();
    UpdateProportionalScroll();
    FollowTopLeft();
}

void TQuillStringGrid::HandleColWidthsChanged()
{
    TBaseGrid::HandleColWidthsChanged();
    PlaceFocusWindow();
    UpdateProportionalScroll();
    FollowSizes();
}

void TQuillStringGrid::HandleRowHeightsChanged()
{
    TBaseGrid::HandleRowHeightsChanged();
    PlaceFocusWindow();
    UpdateProportionalScroll();
    FollowSizes();
}

void TQuillStringGrid::HideFocusWindow()
{
    if (FocusFrameGrid == this) FocusFrameGrid = nullptr;
    if (!FFocusGlowShown) return;
    FFocusGlowShown = false;
    Invalidate();
}

namespace {

// A dotted black line drawn with XOR, so drawing it again restores the pixels.
void DrawSizeLine(TCanvas& Canvas, TPoint From, TPoint To)
{
    TPen saved;
    saved.Assign(Canvas.Pen());
    Canvas.Pen()->SetColor(clWhite);
    Canvas.Pen()->SetStyle(psDot);
    Canvas.Pen()->SetWidth(1);
    Canvas.Pen()->SetMode(pmXor);
    Canvas.MoveTo(From.X, From.Y);
    Canvas.LineTo(To.X, To.Y);
    Canvas.Pen()->Assign(&saved);
}

} // namespace

void TQuillStringGrid::DrawColSizeLine(int X)
{
    const int lastBottom = static_cast<int>(std::min<std::int64_t>(
        CellRect(0, RowCount() - 1).Bottom, Height()));
    DrawSizeLine(*Canvas(), {X, 0}, {X, std::max(Height(), lastBottom)});
}

void TQuillStringGrid::DrawRowSizeLine(int Y)
{
    const int lastRight = CellRect(ColCount() - 1, 0).Right;
    DrawSizeLine(*Canvas(), {0, Y}, {std::max(Width(), lastRight), Y});
}

// The border being dragged, drawn over the painted cells until the drop.
void TQuillStringGrid::PaintSizeLine()
{
    const int pos = FHeaderPress->SizeLinePos;
    if (pos < 0 || !FPointer->Sizing) return;
    if (FPointer->SizingColumn) DrawColSizeLine(pos);
    else DrawRowSizeLine(pos);
}

