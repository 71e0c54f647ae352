// What the string grid's painter draws around the cells: the coloured border
// of the modern looks, the focus glow around an edited cell, and the dotted
// lines that follow the mouse while a column or row is sized; and the height
// that shows whole rows.
#include "grid/QuillGrid.h"
#include "grid/model/AppearanceSettings.h"

#include <algorithm>

#include "grid/CellLayout.h"
#include "grid/util/ArrowWindow.h"
#include "grid/util/GlowMask.h"
#include "grid/paint/GridPainter.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/ScrollBars.h"

namespace grid {

void TGridPainter::Paint(TCanvas& Canvas, const TPaintMarks& Marks, const std::function<void()>& PaintCells)
{
    FMarks = Marks;
    const TStep paint(*this);
    PaintCells();
    DrawFloatingPictures(Canvas);
    PaintAroundCells(Canvas);
}

void TGridPainter::PaintAroundCells(TCanvas& Canvas)
{
    if (FState.EditMode) {
        const TGridOptions options = FState.Options;
        const bool lines = FLayout.GridLineWidth() >= 1 && (options.Contains(goVertLine) || options.Contains(goHorzLine));
        Canvas.Pen()->SetColor(lines ? FState.GridLineColor : FState.Color);
        Canvas.Pen()->SetWidth(1);
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Rectangle(FLayout.CellRect(FState.Col, FState.Row));
        Canvas.Brush()->SetStyle(bsSolid);
    }
    TBackGround& background = *FSettings.BackGround;
    if (!background.Bitmap()->Empty() || background.ColorTo() != clNone) PaintGridBackground(Canvas);
    DrawBorderFrame(Canvas);
    FEvents.PaintDesignHelper(Canvas);
    DrawFillHandle(Canvas, FMarks);
    DrawPanIndicator(Canvas, FMarks);
    // The border being dragged, drawn over the painted cells until the drop.
    if (FMarks.SizeLinePos >= 0) {
        if (FMarks.SizeLineColumn) DrawColSizeLine(Canvas, FMarks.SizeLinePos);
        else DrawRowSizeLine(Canvas, FMarks.SizeLinePos);
    }
}

// There is no frame outside the client area here: the border is its outermost pixels.
void TGridPainter::DrawBorderFrame(TCanvas& Canvas)
{
    DrawWindowFrame(Canvas, FSettings.Look, FSettings.BorderColor, FSettings.Flat, false, clNone,
                    {0, 0, FLayout.ClientWidth(), FLayout.ClientHeight()});
}

int TGridPainter::WholeRowsHeight(int Height, int RowHeight)
{
    if (!FSettings.IntegralHeight || RowHeight <= 0) return Height;
    // Room for the horizontal scroll bar while not every column shows; the
    // grid has no window border of its own.
    const int bar = FLayout.VisibleColCount() + FLayout.FixedCols() < FLayout.ColCount() ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    const int rows = std::max(0, Height - bar);
    return rows - rows % RowHeight + bar;
}

void TGridPainter::DrawNonClientFrame(HDC WindowDC)
{
    TWinControl& window = FOwner.Base;
    TCanvas canvas;
    canvas.SetHandle(WindowDC);
    const TColor parentColor = window.Parent() ? window.Parent()->Color() : clNone;
    DrawWindowFrame(canvas, FSettings.Look, FSettings.BorderColor, FSettings.Flat, FSettings.FitCellsInGrid,
                    parentColor, {0, 0, window.Width(), window.Height()});
    canvas.SetHandle(nullptr);
}

} // namespace grid

namespace {

constexpr TColor FocusGlowColor = static_cast<TColor>(0xFDD397);
constexpr std::uint8_t FocusGlowOpacity = 230;
// The glow reaches this far outside the cell on each side.
constexpr int FocusGlowMargin = 4;

// Set while the focus window moves: its own moves reach the window hook,
// which would place it again.
bool PlacingFocusWindow = false;

// The grid's focus window, an owned component made on first use.
TGridFocusWindow* FocusWindowOf(TWinControl& Grid, bool Make)
{
    for (int i = 0; i < Grid.ComponentCount(); ++i)
        if (auto* window = dynamic_cast<TGridFocusWindow*>(Grid.Components(i))) return window;
    return Make ? new TGridFocusWindow(&Grid) : nullptr;
}

// Puts the glow picture for a cell of the given client rectangle into the
// window and places the window around the cell on the screen: a blurred
// rounded ring, its alpha from the mask, clear inside; only the ring is the
// window's region.
void LayFocusWindow(TWinControl& Grid, TGridFocusWindow& Window, const TRect& Cell)
{
    PlacingFocusWindow = true;
    const rtl::ScopeExit placed([] { PlacingFocusWindow = false; });
    const int w = Cell.Width() + 2 * FocusGlowMargin + 1, h = Cell.Height() + 2 * FocusGlowMargin + 1;
    TBitmap mask;
    BuildRoundRectMask(mask, w, h, 3, 5, 4);
    TBitmap colour;
    colour.SetPixelFormat(pf24bit);
    colour.SetSize(w, h);
    colour.Canvas()->Brush()->SetColor(FocusGlowColor);
    colour.Canvas()->FillRect({0, 0, w, h});
    TGridAlphaMask glow;
    glow.MergeMask(mask, colour, FocusGlowColor);
    glow.SetOpacity(FocusGlowOpacity);
    const TPoint at = Grid.ClientToScreen({Cell.Left - FocusGlowMargin, Cell.Top - FocusGlowMargin});
    Window.SetBounds(at.X, at.Y, w, h);
    if (!Window.Visible()) Window.Show();
    ShowLayeredImage(Window, glow);
    HRGN ring = CreateRectRgn(0, 0, w, h);
    HRGN inside = CreateRectRgn(FocusGlowMargin, FocusGlowMargin, FocusGlowMargin + Cell.Width(),
                                FocusGlowMargin + Cell.Height());
    CombineRgn(ring, ring, inside, RGN_DIFF);
    DeleteObject(inside);
    SetWindowRgn(Window.Handle(), ring, true);
}

} // namespace

namespace grid {

void TGridPainter::ShowFocusGlow(const TRect& Cell)
{
    TGridFocusWindow* window = FocusWindowOf(FOwner.Base, true);
    window->Hide();
    FFocusGlowRect = Cell;
    FFocusGlowShown = true;
    LayFocusWindow(FOwner.Base, *window, Cell);
}

void TGridPainter::PlaceFocusGlow()
{
    const TStep taken(*this);
    if (!FFocusGlowShown || PlacingFocusWindow) return;
    TWinControl& grid = FOwner.Base;
    TGridFocusWindow* window = FocusWindowOf(grid, false);
    const TRect cell = FLayout.CellRect(FState.Col, FState.Row);
    const bool resized = cell.Width() != FFocusGlowRect.Width() || cell.Height() != FFocusGlowRect.Height();
    FFocusGlowRect = cell;
    if (!window) return;
    // A new size needs a new picture; a move only moves the window.
    if (resized) {
        LayFocusWindow(grid, *window, cell);
        return;
    }
    const TPoint at = grid.ClientToScreen({cell.Left - FocusGlowMargin, cell.Top - FocusGlowMargin});
    if (at.X == window->Left() && at.Y == window->Top()) return;
    PlacingFocusWindow = true;
    const rtl::ScopeExit placed([] { PlacingFocusWindow = false; });
    window->SetBounds(at.X, at.Y, window->Width(), window->Height());
}

void TGridPainter::HideFocusGlow()
{
    if (!FFocusGlowShown) return;
    FFocusGlowShown = false;
    if (TGridFocusWindow* window = FocusWindowOf(FOwner.Base, false)) window->Hide();
}

} // namespace grid

void TQuillStringGrid::HandleTopLeftChanged()
{
    TBaseGrid::HandleTopLeftChanged();
    CloseEditorOnScroll();
    PlaceFocusWindow();
    UpdateProportionalScroll();
    FollowTopLeft();
}

void TQuillStringGrid::HandleRowHeightsChanged()
{
    TBaseGrid::HandleRowHeightsChanged();
    PlaceFocusWindow();
    UpdateProportionalScroll();
    FollowSizes();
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

namespace grid {

void TGridPainter::DrawColSizeLine(TCanvas& Canvas, int X)
{
    const TStep taken(*this);
    const int height = FOwner.Base.Height();
    const int lastBottom =
        static_cast<int>(std::min<std::int64_t>(FLayout.CellRect(0, FState.RowCount - 1).Bottom, height));
    DrawSizeLine(Canvas, {X, 0}, {X, std::max(height, lastBottom)});
}

void TGridPainter::DrawRowSizeLine(TCanvas& Canvas, int Y)
{
    const TStep taken(*this);
    const int lastRight = FLayout.CellRect(FState.ColCount - 1, 0).Right;
    DrawSizeLine(Canvas, {0, Y}, {std::max(FOwner.Base.Width(), lastRight), Y});
}

} // namespace grid
