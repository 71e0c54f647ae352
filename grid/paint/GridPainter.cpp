/*
 * Draws the pieces a grid paint is put together from: the gradients and edges of fixed cells,
 * focus and selection marks, pictures, borders and the window frame. Many routines are static and
 * work from their arguments alone; the others read the colours in FSettings or reuse a font and a
 * graphic the painter keeps. All share the canvas's pen and brush and may leave their colours
 * behind, so each sets what it needs, and those that clear the brush make it solid again.
 * Rectangles are adjusted on private copies, except for the drop-down header, which hands its
 * reduced rectangle back.
 */
#include "grid/paint/GridPainter.h"

#include "grid/util/QuillUtilPaint.h"
#include "grid/paint/ColorMix.h"
#include <algorithm>

#include "grid/base/CellProperties.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/ui/ThemeLibrary.h"
#include "render/PictureContainer.h"
#include "render/ThemeBinders.h"
#include "render/StyledFills.h"

namespace grid {

// FMeasure is handed FSettings, which the class declares before it. Members are built in
// declaration order, so that order must stay.
TGridPainter::TGridPainter(TPaintOwner& Owner, TPaintEvents& Events, const TCellLayout& Layout)
    : FOwner(Owner), FEvents(Events), FLayout(Layout), FMeasure(Owner, FSettings), FCellFont(std::make_unique<TFont>())
{
}

// Defined here rather than in the header, where TFont and TCellGraphic are only declared: the
// unique_ptr members need the complete types to delete them.
TGridPainter::~TGridPainter() = default;

// Name, size, style and colour are all set on each call, so none of them carries over from the
// previous cell. Two results cannot be held side by side, as both refer to the same font.
TFont& TGridPainter::CellFont(const TCellProperties& Props)
{
    FCellFont->SetName(Props.FontName());
    FCellFont->SetSize(Props.FontSize());
    FCellFont->SetStyle(Props.FontStyle());
    FCellFont->SetColor(Props.FontColor());
    return *FCellFont;
}

// Of 5 rows, 3 selected gives a grayed, unchecked box, 5 a checked one and 0 a plain empty one.
// The two flags are never set together.
TCellGraphic& TGridPainter::HeaderRowCheckGraphic(bool Flat, int Selected, int Rows)
{
    // Grayed while some but not all rows are selected.
    return RowCheckGraphic(Flat, Selected > 0 && Selected < Rows, Selected >= Rows);
}

TCellGraphic& TGridPainter::RowCheckGraphic(bool Flat, bool Grayed, bool Checked)
{
    // Built on first use and kept; the setters below run on every call because header and rows
    // share the object in different states.
    if (!FRowCheckGraphic) FRowCheckGraphic = std::make_unique<TCellGraphic>();
    TCellGraphic& g = *FRowCheckGraphic;
    g.SetCellType(ctRowCheckBox);
    g.SetCellTransparent(Flat);
    // For this cell type the angle carries the grayed state, 1 for grayed and 0 for not.
    g.SetCellAngle(Grayed ? 1 : 0);
    g.SetCellBoolean(Checked);
    return g;
}

void TGridPainter::DrawCellGradient(TCanvas& Canvas, const TRect& R, const TCellGradient& G)
{
    // No start colour means nothing is drawn at all, not even the border.
    if (G.From == clNone) return;
    if (G.MirrorFrom == clNone) {
        DrawSteppedGradient(Canvas, G.From, G.To, 128, R, false);
    } else {
        // With Top 10 and Bottom 31 mid is 20, so the halves are 10 to 20 and 20 to 31: they meet
        // without a gap and the lower one takes the odd pixel.
        const int mid = R.Top + (R.Bottom - R.Top) / 2;
        DrawSteppedGradient(Canvas, G.From, G.To, 128, {R.Left, R.Top, R.Right, mid}, false);
        DrawSteppedGradient(Canvas, G.MirrorFrom, G.MirrorTo, 128, {R.Left, mid, R.Right, R.Bottom}, false);
    }
    if (G.Border == clNone) return;
    // Rectangle fills its inside with the brush, so a solid one would paint over the gradient just
    // drawn.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Pen()->SetColor(G.Border);
    Canvas.Rectangle(R);
    Canvas.Brush()->SetStyle(bsSolid);
}

bool TGridPainter::LookHasGradientHeaders(TGridLook Look)
{
    return Look == glQOR || Look == glXP || Look == glVista || Look == glWin7 || Look == glOffice2007;
}

void TGridPainter::DrawHotFixedCell(TCanvas& Canvas, TRect R, bool Pressed) const
{
    ++R.Bottom;
    DrawCellGradient(Canvas, R, Pressed ? FSettings.Colors.Down : FSettings.Colors.Hover);
}

void TGridPainter::DrawActiveFixedCell(TCanvas& Canvas, const TRect& R) const
{
    DrawSteppedGradient(Canvas, FSettings.Colors.ActiveCellColor, FSettings.Colors.ActiveCellColorTo, 128, R, false);
}

void TGridPainter::DrawVistaHeaderEdge(TCanvas& Canvas, const TRect& R)
{
    Canvas.Pen()->SetColor(clWhite);
    Canvas.MoveTo(R.Left, R.Top);
    Canvas.LineTo(R.Left, R.Bottom);
}

// Looks without a case here get no edges. The classic look draws its edges whatever Options says,
// while the others draw theirs only when the matching fixed line option is set.
void TGridPainter::DrawFixedCellEdges(TCanvas& Canvas, TGridLook Look, TColor FixedColor, TGridOptions Options,
                                      TRect R)
{
    const TColor half = HalveColor(FixedColor);
    const bool horzLine = Options.Contains(goFixedHorzLine);
    switch (Look) {
    case glClassic: {
        ++R.Top;
        ++R.Bottom;
        ++R.Left;
        // DrawEdge takes a rectangle it may write to, so it gets a copy, reset before the second
        // call to start both edges from the same place.
        TRect inner = R;
        DrawEdge(Canvas.Handle(), inner, BDR_RAISEDINNER, BF_TOPLEFT);
        inner = R;
        DrawEdge(Canvas.Handle(), inner, BDR_RAISEDINNER | BDR_RAISEDOUTER, BF_BOTTOMRIGHT);
        Canvas.Pen()->SetColor(clBlack);
        Canvas.MoveTo(R.Right - 1, R.Top);
        Canvas.LineTo(R.Right - 1, R.Bottom - 1);
        Canvas.LineTo(R.Left - 1, R.Bottom - 1);
        break;
    }
    case glQOR:
    case glXP:
        ++R.Bottom;
        if (!horzLine) break;
        // For a cell {0, 0, 50, 20} Bottom is now 21: the dark line runs along y 20 from x 0 to
        // 49, and the white one along y 1 from x 48 to 1, then down to y 20.
        Canvas.Pen()->SetColor(half);
        Canvas.MoveTo(R.Left, R.Bottom - 1);
        Canvas.LineTo(R.Right - 1, R.Bottom - 1);
        Canvas.Pen()->SetColor(clWhite);
        Canvas.MoveTo(R.Right - 2, R.Top + 1);
        Canvas.LineTo(R.Left + 1, R.Top + 1);
        Canvas.LineTo(R.Left + 1, R.Bottom - 1);
        break;
    case glSoft:
        ++R.Right;
        ++R.Bottom;
        if (horzLine) {
            Canvas.Pen()->SetColor(half);
            Canvas.MoveTo(R.Left, R.Bottom - 1);
            Canvas.LineTo(R.Right - 1, R.Bottom - 1);
            Canvas.Pen()->SetColor(clWhite);
            Canvas.MoveTo(R.Right, R.Top + 1);
            Canvas.LineTo(R.Left + 1, R.Top + 1);
            Canvas.LineTo(R.Left + 1, R.Bottom - 1);
        }
        // For the same cell Right is now 51, which puts the dark line at x 49 and the white one
        // beside it at x 50.
        if (Options.Contains(goFixedVertLine)) {
            Canvas.Pen()->SetColor(half);
            Canvas.MoveTo(R.Right - 2, R.Top);
            Canvas.LineTo(R.Right - 2, R.Bottom - 1);
            Canvas.Pen()->SetColor(clWhite);
            Canvas.MoveTo(R.Right - 1, R.Top);
            Canvas.LineTo(R.Right - 1, R.Bottom - 1);
        }
        break;
    default:
        break;
    }
}

void TGridPainter::DrawPushedFixedCell(TCanvas& Canvas, TRect R)
{
    ++R.Bottom;
    ++R.Right;
    // A fresh copy for each call, as in DrawFixedCellEdges. The top left edge comes last and so
    // wins where the two meet.
    TRect edge = R;
    DrawEdge(Canvas.Handle(), edge, BDR_SUNKENINNER, BF_BOTTOMRIGHT);
    edge = R;
    DrawEdge(Canvas.Handle(), edge, BDR_SUNKENINNER, BF_TOPLEFT);
}

void TGridPainter::DrawCellFocus(TCanvas& Canvas, TRect R, int GridLineWidth)
{
    // A line width of 1 leaves the size alone, 0 shrinks it by a pixel on each side and 3 grows it
    // by two. With width 1, {10, 10, 60, 30} ends as {10, 10, 59, 29} after the next two lines.
    InflateRect(R, GridLineWidth - 1, GridLineWidth - 1);
    --R.Right;
    --R.Bottom;
    Canvas.Brush()->SetStyle(bsSolid);
    // The canvas font stays black afterwards, so text drawn later must set its own colour.
    Canvas.Font()->SetColor(clBlack);
    Canvas.DrawFocusRect(R);
}

void TGridPainter::DrawFillHandle(TCanvas& Canvas, const TPaintMarks& Marks)
{
    // Frame and handle are tested separately, so either can be drawn without the other.
    const TRect& frame = Marks.FillFrame;
    if (frame.Right > frame.Left) {
        // Two pixels wide, inside the selection's outer grid lines.
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Pen()->SetColor(Marks.SelectionFrameColor);
        Canvas.Pen()->SetWidth(2);
        Canvas.Rectangle({frame.Left, frame.Top, frame.Right, frame.Bottom});
        // Put back to one pixel because the pen is shared: lines drawn later without setting a
        // width would come out double.
        Canvas.Pen()->SetWidth(1);
        Canvas.Brush()->SetStyle(bsSolid);
    }
    const TRect& handle = Marks.FillHandle;
    if (handle.Right <= handle.Left) return;
    Canvas.Brush()->SetColor(Marks.SelectionFrameColor);
    Canvas.FillRect(handle);
}

// A white disc with arrows in the directions the view can pan.
void TGridPainter::DrawPanIndicator(TCanvas& Canvas, const TPaintMarks& Marks)
{
    if (!Marks.Panning || (!Marks.PanVertical && !Marks.PanHorizontal)) return;
    const TPoint o = Marks.PanOrigin;
    // PanOrigin serves as the top left corner of the mark's square, so the centre lies 16 pixels
    // right of it and below.
    const int c = PanMarkSize / 2;
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clWhite);
    Canvas.Pen()->SetColor(clGray);
    Canvas.Pen()->SetWidth(1);
    Canvas.Ellipse(o.X + 1, o.Y + 1, o.X + PanMarkSize - 1, o.Y + PanMarkSize - 1);
    Canvas.Brush()->SetColor(clBlack);
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Ellipse(o.X + c - 2, o.Y + c - 2, o.X + c + 2, o.Y + c + 2);
    // Each arrow as a triangle pointing away from the centre.
    auto arrow = [&](int ux, int uy) {
        // For the upward arrow (0, -1) with the origin at (0, 0) the centre is (16, 16), the tip
        // (16, 4) and the base corners (12, 9) and (20, 9). Swapping ux and uy in side turns the
        // base across the arrow's direction.
        const TPoint tip{o.X + c + ux * 12, o.Y + c + uy * 12};
        const TPoint base{o.X + c + ux * 7, o.Y + c + uy * 7};
        const TPoint side{uy * 4, ux * 4};
        const TPoint points[3] = {tip, {base.X + side.X, base.Y + side.Y}, {base.X - side.X, base.Y - side.Y}};
        Canvas.Polygon(points);
    };
    if (Marks.PanVertical) {
        arrow(0, -1);
        arrow(0, 1);
    }
    if (Marks.PanHorizontal) {
        arrow(-1, 0);
        arrow(1, 0);
    }
}

void TGridPainter::DrawWindowFrame(TCanvas& Canvas, TGridLook Look, TColor Border, bool Flat, bool Fit,
                                   TColor ParentColor, const TRect& Window)
{
    // The range test depends on the order of the TGridLook values: a look inserted between glQOR
    // and glOffice2007 would get this border too.
    const bool modernLook = Look == glSoft || (Look >= glQOR && Look <= glOffice2007);
    if (!modernLook || Border == clNone || Flat) return;
    // The frame goes around content that is already painted, which a filled rectangle would wipe
    // out.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Pen()->SetWidth(1);
    Canvas.Pen()->SetColor(Border);
    if (!Fit) {
        Canvas.Rectangle(Window);
    } else {
        Canvas.Rectangle({Window.Left + 1, Window.Top + 1, Window.Right - 1, Window.Bottom - 1});
        if (ParentColor != clNone) {
            Canvas.Pen()->SetColor(ParentColor);
            Canvas.Rectangle(Window);
        }
    }
    Canvas.Brush()->SetStyle(bsSolid);
}

void TGridPainter::DrawListViewHeader(TCanvas& Canvas, HWND Window, TRect R, bool Hot, bool Pressed)
{
    const render::TThemeLibraryBinder& theme = render::ControlsThemeBinder();
    if (theme.ThemeActive()) {
        ++R.Bottom;
        // Pressed wins over hot when both are set.
        const int state = Pressed ? HIS_PRESSED : Hot ? HIS_HOT : HIS_NORMAL;
        theme.DrawPart(Window, "Header", HP_HEADERITEM, state, Canvas.Handle(), R);
        Canvas.Pen()->SetColor(clWhite);
        Canvas.MoveTo(R.Left, R.Top);
        Canvas.LineTo(R.Right, R.Top);
        return;
    }
    Canvas.Pen()->SetColor(clWhite);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clBtnFace);
    Canvas.Rectangle(R);
}

// R belongs to the caller and comes back one pixel taller as well as 16 narrower. From {0, 0, 100,
// 20} the button takes x 84 to 100, the arrow's corners are (92, 8), (98, 8) and (95, 11), and R
// ends as {0, 0, 84, 21}.
void TGridPainter::DrawFixedDropDownCell(TCanvas& Canvas, TRect& R, bool Pressed, bool ButtonPressed) const
{
    ++R.Bottom;
    const TRect button{R.Right - 16, R.Top, R.Right, R.Bottom};
    const TRect rest{R.Left, R.Top, R.Right - 16, R.Bottom};
    // At most one part looks pressed: ButtonPressed picks which, and without Pressed both take the
    // hover gradient.
    DrawCellGradient(Canvas, rest, Pressed && !ButtonPressed ? FSettings.Colors.Down : FSettings.Colors.Hover);
    DrawCellGradient(Canvas, button, Pressed && ButtonPressed ? FSettings.Colors.Down : FSettings.Colors.Hover);
    Canvas.Pen()->SetColor(Pressed ? FSettings.Colors.Down.Border : FSettings.Colors.Hover.Border);
    Canvas.MoveTo(R.Right - 16, R.Top);
    Canvas.LineTo(R.Right - 16, R.Bottom);
    const TPoint arrow[] = {{R.Right - 8, R.Top + 8}, {R.Right - 2, R.Top + 8}, {R.Right - 5, R.Top + 11}};
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clBlack);
    Canvas.Polygon(arrow);
    R.Right -= 16;
}

// The context is saved before the clip is narrowed, so the destructor can bring the old clip back.
// Intersecting keeps any clip already in force, which lets guards nest as long as they end in
// reverse order.
TCanvasClip::TCanvasClip(TCanvas& Canvas, const TRect& R) : FCanvas(Canvas), FSaved(SaveDC(Canvas.Handle()))
{
    IntersectClipRect(Canvas.Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

TCanvasClip::~TCanvasClip()
{
    // Returning to this saved level also discards any level saved after it and left open.
    RestoreDC(FCanvas.Handle(), FSaved);
    // The context's pen, brush and font came back with the clip: the canvas
    // selects its own again on its next drawing.
    FCanvas.Refresh();
}

void TGridPainter::DrawPlacedPicture(TCanvas& Canvas, const TBitmap& Picture, TPoint Place, const TRect& R)
{
    if (Picture.Empty() || R.Right <= R.Left || R.Bottom <= R.Top) return;
    const TRect placed{Place.X, Place.Y, Place.X + Picture.Width(), Place.Y + Picture.Height()};
    // A 32 by 32 picture at (-10, 5) over R {0, 0, 100, 20} meets it in {0, 5, 22, 20}. A picture
    // wholly outside R returns below without touching the context.
    const TRect meet = IntersectRect(placed, R);
    if (meet.IsEmpty()) return;
    TCanvasClip clip(Canvas, meet);
    Canvas.Draw(Place.X, Place.Y, &Picture);
}

void TGridPainter::TilePicture(TCanvas& Canvas, const TBitmap& Picture, TPoint Origin, const TRect& R)
{
    const int w = Picture.Width(), h = Picture.Height();
    // The size check also keeps firstTile from dividing by zero.
    if (Picture.Empty() || w <= 0 || h <= 0 || R.Right <= R.Left || R.Bottom <= R.Top) return;
    // Tiles start at the first copy that reaches into R, wherever the origin lies.
    auto firstTile = [](int origin, int edge, int size) {
        // In C++ the remainder of a negative number is negative, hence the second step. With
        // origin 60, edge 50 and size 16, -10 becomes 6 and the first tile starts at 44, one tile
        // before the origin.
        const int offset = ((edge - origin) % size + size) % size;
        return edge - offset;
    };
    // Counting from Origin and not from R keeps the pattern continuous across cells that are
    // painted one by one with the same origin.
    const int x0 = firstTile(Origin.X, R.Left, w), y0 = firstTile(Origin.Y, R.Top, h);
    TCanvasClip clip(Canvas, R);
    for (int y = y0; y < R.Bottom; y += h)
        for (int x = x0; x < R.Right; x += w) Canvas.Draw(x, y, &Picture);
}

void TGridPainter::DrawCellBackgroundGradient(TCanvas& Canvas, TColor From, TColor To, bool Horizontal, int Extent,
                                              const TRect& R)
{
    // The cell's two edges are looked up on the run from 0 to Extent, so the colour ending one
    // cell starts the next. With Extent 400, a cell from 100 to 200 covers the second quarter of
    // the run.
    const double start = Horizontal ? R.Left : R.Top, end = Horizontal ? R.Right : R.Bottom;
    DrawSteppedGradient(Canvas, GradientColorAt(From, To, 0, Extent, start), GradientColorAt(From, To, 0, Extent, end),
                        128, R, Horizontal);
}

int TGridPainter::DrawRowIndicator(TCanvas& Canvas, const TBitmap& Indicator, const TRect& R, TVAlignment VA,
                                   TColor Background)
{
    // Zero room, so the caller does not shift the cell's content for a missing picture.
    if (Indicator.Empty()) return 0;
    const int h = Indicator.Height();
    // For a cell from 10 to 30 and a picture 12 high, top is 14 when centred, 18 at the bottom and
    // 10 otherwise.
    const int top = VA == vtaCenter ? R.Top + (R.Bottom - R.Top - h) / 2 : VA == vtaBottom ? R.Bottom - h : R.Top;
    DrawBitmapTransparent(Canvas, Indicator, Background, {R.Left + 2, top, R.Left + 2 + Indicator.Width(), top + h});
    return Indicator.Width() + 2;
}

void TGridPainter::DrawModifiedMark(TCanvas& Canvas, const TRect& R, TColor Color)
{
    // In a column narrower than 4 pixels the bar starts at the cell's left edge instead of
    // reaching into its neighbour.
    FillRectWithColor(Canvas, {std::max(R.Left, R.Right - 4), R.Top, R.Right, R.Bottom}, Color);
}

// Pens are ordered left, top, right, bottom, and only those of sides in Borders are used. With R
// {9, 9, 61, 31}, both grid lines on and all widths 1, the left line falls at x 10, the right at x
// 59, the top at y 9 and the bottom at y 29.
void TGridPainter::DrawCellBorders(TCanvas& Canvas, TRect R, TCellBorders Borders, const TPen* const Pens[4],
                                   TGridOptions Options, int GridLineWidth)
{
    if (Borders.Empty()) return;
    // Each side assigns its own pen over the canvas's, so the original is copied here and put back
    // at the end.
    TPen saved;
    saved.Assign(Canvas.Pen());
    // Half the width of the canvas's present pen, rounded up: 1 gives 1 and 3 gives 2. It must be
    // read before line() replaces that pen.
    const int h = (Canvas.Pen()->Width() + 1) / 2;
    const bool vert = Options.Contains(goVertLine), horz = Options.Contains(goHorzLine);
    if (vert) R.Left += h;
    if (horz) R.Bottom -= h;
    if (vert) R.Right -= h;
    auto line = [&](const TPen* Pen, int X1, int Y1, int X2, int Y2) {
        Canvas.Pen()->Assign(Pen);
        Canvas.MoveTo(X1, Y1);
        Canvas.LineTo(X2, Y2);
    };
    if (Borders.Contains(cbLeft)) line(Pens[0], std::max(0, R.Left), R.Top, std::max(0, R.Left), R.Bottom);
    if (Borders.Contains(cbRight)) line(Pens[2], R.Right - 1, R.Top, R.Right - 1, R.Bottom);
    if (Borders.Contains(cbTop)) {
        // Top moves only now, after the left and right lines were drawn from the original top.
        if (horz) R.Top += h;
        // Without grid lines there is no line above to draw on, so the border goes one pixel
        // inside; otherwise it moves up by the line's width, but not above the canvas.
        const int y = GridLineWidth == 0 ? R.Top + 1 : std::max(0, R.Top - GridLineWidth);
        line(Pens[1], R.Left, y, R.Right, y);
    }
    if (Borders.Contains(cbBottom)) line(Pens[3], R.Left - GridLineWidth - 1, R.Bottom - 1, R.Right, R.Bottom - 1);
    Canvas.Pen()->Assign(&saved);
}

} // namespace grid
