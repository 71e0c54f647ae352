// A cell's graphic drawn by its kind, on the screen and on a page; and the
// in-cell scroll bar beside a cell's text.
#include "grid/paint/GridPainter.h"

#include <algorithm>

#include "grid/CellLayout.h"
#include "grid/model/CellGraphic.h"
#include "grid/paint/PageCanvas.h"
#include "grid/paint/kinds/CellKind.h"
#include "platform/graphics/Canvas.h"

namespace grid {

// ACol is a display column here, unlike in PrintCellGraphic; the owner is asked by the real
// column.
void TGridPainter::DrawCellGraphic(TCanvas& ACanvas, int ACol, int ARow, TRect R, const TCellGraphic& Graphic,
                                   TGridDrawState AState, TAlignment HA, TVAlignment VA, int TextWidth)
{
    const TStep taken(*this);
    const int realCol = FLayout.RealColIndex(ACol);
    // The room is narrowed first, because both the graphic's place and the Room handed to the kind
    // are taken from it.
    R = CellGraphicRoom(Graphic, R);
    const TRect place = CellGraphicPlace(ACol, ARow, R, Graphic, HA, VA, TextWidth);
    const bool selected = CellShownSelected(ACol, ARow, AState);
    const TColor selection = FSettings.SelectionColor;
    // The selection colour counts only when the cell shows selected, selections are shown and a
    // colour is set. Otherwise the canvas brush decides, and the grid's own colour stands in for
    // clNone.
    const TColor background = selected && FState.ShowSelection && selection != clNone ? selection
                              : ACanvas.Brush()->Color() == clNone                    ? FState.Color
                                                                                      : ACanvas.Brush()->Color();
    // Kinds draw on a TPageCanvas, so the screen is wrapped as one and the same Draw serves screen
    // and paper.
    TPageCanvas screen = TPageCanvas::Pixels(ACanvas);
    const TKindPaint paint{.Painter = *this,
                           .Owner = FOwner,
                           .Page = screen,
                           .Graphic = Graphic,
                           .Col = realCol,
                           .DisplayCol = ACol,
                           .Row = ARow,
                           .Room = R,
                           .Box = place,
                           .Background = background,
                           .ShownSelected = selected,
                           .DrawnSelected = AState.Contains(gdSelected),
                           .Enabled = FOwner.CellEditable(realCol, ARow)};
    CellKind(Graphic.CellType()).Draw(paint);
}

// ACol is the real column, from which the display column is derived. The caller supplies the box
// and background, and the selection and enabled fields keep their defaults.
void TGridPainter::PrintCellGraphic(TPageCanvas& Page, int ACol, int ARow, const TCellGraphic& Graphic,
                                    const TRect& Box, const TRect& Cell, TColor Background, double ResFactor)
{
    const TStep taken(*this);
    const TKindPaint paint{.Painter = *this,
                           .Owner = FOwner,
                           .Page = Page,
                           .Graphic = Graphic,
                           .Col = ACol,
                           .DisplayCol = FLayout.DisplColIndex(ACol),
                           .Row = ARow,
                           .Room = Cell,
                           .Box = Box,
                           .Background = Background,
                           .Paper = true,
                           .ResFactor = ResFactor};
    CellKind(Graphic.CellType()).Draw(paint);
}

// CellAngle is the page, CellErrFrom the range and CellIndex the position. The result is the right
// end left for the text: the track's left edge, or R.Right when no bar is drawn.
int TGridPainter::DrawCellScrollBar(TCanvas& ACanvas, const TCellGraphic& Graphic, const TRect& R)
{
    const int page = Graphic.CellAngle(), range = Graphic.CellErrFrom();
    // A page that shows the whole range needs no bar.
    if (page >= range || range <= 0) return R.Right;
    const TRect track{R.Right - CellScrollBarWidth, R.Top, R.Right, R.Bottom};
    ACanvas.Pen()->SetColor(clBtnShadow);
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(clBtnFace);
    ACanvas.Rectangle(track);
    // One pixel of frame is left out at the top and the bottom.
    const int height = track.Bottom - track.Top - 2;
    // The thumb takes the page's share of the track: height 98, page 25 and range 100 give 24.
    // Without a page it takes a quarter, and it is at least 6 so that it stays visible.
    const int thumb = std::max(6, page > 0 ? height * page / range : height / 4);
    // The position is scaled over the travel left by the thumb: index 50 of 100 moves it 74 * 50 /
    // 100 = 37. The early return has already ruled out a range of 0.
    const int top = track.Top + 1 + (height - thumb) * std::clamp(Graphic.CellIndex(), 0, range) / range;
    ACanvas.Brush()->SetColor(clBtnShadow);
    ACanvas.FillRect({track.Left + 2, top, track.Right - 2, top + thumb});
    return track.Left;
}

} // namespace grid
