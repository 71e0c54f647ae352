// What the string grid paints around its cells: the coloured border of the
// modern looks, the focus glow around an edited cell, and the dotted lines
// that follow the mouse while a column or row is sized.
#include "grid/QuillGrid.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/interact/PointerController.h"
#include "grid/model/BehaviourSettings.h"

#include <algorithm>

#include "grid/util/ArrowWindow.h"
#include "grid/util/GlowMask.h"
#include "grid/paint/GridPainter.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/ScrollBars.h"

void TQuillStringGrid::Paint()
{
    FPainter->SetMarks(PaintMarks());
    const grid::TPaintMarks& marks = FPainter->Marks();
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
    DrawBorderFrame(canvas);
    PaintDesignHelper(canvas);
    grid::TGridPainter::DrawFillHandle(canvas, marks);
    grid::TGridPainter::DrawPanIndicator(canvas, marks);
    PaintSizeLine(marks);
    if (OnPainted) OnPainted(this);
}

void TQuillStringGrid::DrawBorderFrame(TCanvas& ACanvas)
{
    // There is no frame outside the client area here: the border is its outermost pixels.
    grid::TGridPainter::DrawWindowFrame(ACanvas, Look(), BorderColor(), Flat(), false, clNone,
                                        {0, 0, ClientWidth(), ClientHeight()});
}

// The frame outside the client area, where the platform gives the grid one:
// with FitCellsInGrid the border one pixel in, ringed in the parent's colour.
void TQuillStringGrid::HandleNCPaint(TMessage& Message)
{
    TBaseGrid::HandleNCPaint(Message);
    if (FUpdateCount > 0) {
        Message.Result = 0;
        return;
    }
    if (!Message.WParam) return;
    TCanvas canvas;
    canvas.SetHandle(reinterpret_cast<HDC>(Message.WParam));
    const TColor parentColor = Parent() ? Parent()->Color() : clNone;
    grid::TGridPainter::DrawWindowFrame(canvas, Look(), BorderColor(), Flat(), FFitCellsInGrid, parentColor,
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

namespace {

constexpr TColor FocusGlowColor = static_cast<TColor>(0xFDD397);
constexpr std::uint8_t FocusGlowOpacity = 230;
// The glow reaches this far outside the cell on each side.
constexpr int FocusGlowMargin = 4;

// Set while the focus window moves: its own moves reach the window hook,
// which would place it again.
bool PlacingFocusWindow = false;

// The grid's focus window, an owned component made on first use.
TGridFocusWindow* FocusWindowOf(TQuillStringGrid& Grid, bool Make)
{
    for (int i = 0; i < Grid.ComponentCount(); ++i)
        if (auto* window = dynamic_cast<TGridFocusWindow*>(Grid.Components(i))) return window;
    return Make ? new TGridFocusWindow(&Grid) : nullptr;
}

// Puts the glow picture for a cell of the given client rectangle into the
// window and places the window around the cell on the screen: a blurred
// rounded ring, its alpha from the mask, clear inside; only the ring is the
// window's region.
void LayFocusWindow(TQuillStringGrid& Grid, TGridFocusWindow& Window, const TRect& Cell)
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

void TQuillStringGrid::ShowFocusWindow(const TRect& Rect)
{
    TGridFocusWindow* window = FocusWindowOf(*this, true);
    window->Hide();
    FFocusGlowRect = Rect;
    FFocusGlowShown = true;
    FocusFrameGrid = this;
    LayFocusWindow(*this, *window, Rect);
}

void TQuillStringGrid::PlaceFocusWindow()
{
    if (!FFocusGlowShown || PlacingFocusWindow) return;
    TGridFocusWindow* window = FocusWindowOf(*this, false);
    const TRect cell = CellRect(Col(), Row());
    const bool resized = cell.Width() != FFocusGlowRect.Width() || cell.Height() != FFocusGlowRect.Height();
    FFocusGlowRect = cell;
    if (!window) return;
    // A new size needs a new picture; a move only moves the window.
    if (resized) {
        LayFocusWindow(*this, *window, cell);
        return;
    }
    const TPoint at = ClientToScreen({cell.Left - FocusGlowMargin, cell.Top - FocusGlowMargin});
    if (at.X == window->Left() && at.Y == window->Top()) return;
    PlacingFocusWindow = true;
    const rtl::ScopeExit placed([] { PlacingFocusWindow = false; });
    window->SetBounds(at.X, at.Y, window->Width(), window->Height());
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
    if (ColchgFlg && FColumnSize->Stretch()) StretchColumn(FColumnSize->StretchColumn());
    TBaseGrid::HandleColWidthsChanged();
    PointerController().ColSizeFlg = true;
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
    if (TGridFocusWindow* window = FocusWindowOf(*this, false)) window->Hide();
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
void TQuillStringGrid::PaintSizeLine(const grid::TPaintMarks& Marks)
{
    const int pos = Marks.SizeLinePos;
    if (pos < 0) return;
    if (Marks.SizeLineColumn) DrawColSizeLine(pos);
    else DrawRowSizeLine(pos);
}

