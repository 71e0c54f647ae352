// Everything the painter draws inside one cell of the string grid after the
// grid base has filled its background: the fixed cells' look (hovered,
// pressed, active, sorted), the cell graphic, the text, the edges of the
// older looks and the focus rectangle.

#include <algorithm>

#include "grid/CellLayout.h"
#include "grid/NodeRows.h"
#include "grid/base/BaseGrid.h"
#include "grid/model/GridModel.h"
#include "grid/paint/GridLooks.h"
#include "grid/model/ControlLook.h"

#include "grid/model/SortSettings.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/InterfacedCell.h"
#include "grid/paint/GridPainter.h"
#include "grid/util/QuillUtilPaint.h"
#include "platform/graphics/Canvas.h"
#include "render/ThemeBinders.h"

namespace grid {

// The order of the steps is the order of painting, so a later step covers an earlier one. rect is
// the room still free, in left-to-right terms: the indicator and the editor buttons narrow it, and
// it is widened again for the borders. R stays the whole cell throughout.
void TGridPainter::DrawCellContent(TCanvas& Canvas, int ACol, int ARow, const TRect& R, TGridDrawState AState)
{
    const TStep taken(*this);
    const int realCol = FLayout.RealColIndex(ACol);
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = FSettings.DefaultAlignment;
    TVAlignment va = FSettings.VAlignment;
    bool ww = FState.WordWrap;
    TCellGradientDirection gd = GradientVertical;
    TBrush& brush = *Canvas.Brush();
    TFont& font = *Canvas.Font();
    // The cell's colours and font as the look, the cell and the events resolve them.
    auto resolve = [&] {
        // AState is captured by reference, so the gdFixed and gdSelected settled here steer the
        // steps that follow.
        FOwner.VisualProperties(ACol, ARow, AState, brush, colorTo, mirror, mirrorTo, font, ha, va, ww, gd);
        if (AState.Contains(gdSelected) && !AState.Contains(gdFocused) && FSettings.SelectionColor == clNone)
            brush.SetColor(clHighlight);
        // The floor of 1 keeps a strong negative zoom from reaching zero or a negative size: 8
        // with a zoom of -10 gives 1.
        if (const int zoom = FMarks.Zoom; zoom != 0) font.SetSize(std::max(1, font.Size() + zoom));
    };
    resolve();
    // Kept because the drawing steps share the canvas and may change its brush and font; the
    // colours are put back before the borders.
    const TColor plainBrush = brush.Color(), plainFont = font.Color();
    const int fixedCols = FState.FixedCols, fixedRows = FState.FixedRows;
    // Must follow resolve(), which can add gdFixed to cells outside the leading fixed bands.
    const bool fixed = AState.Contains(gdFixed) || ACol < fixedCols || ARow < fixedRows;
    // A right-to-left grid draws the cell's decorations as the mirror image
    // of a left-to-right one: rect and the steps below keep the left-to-right
    // picture, and each drawing step runs mirrored within the cell.
    const bool mirrored = FState.MirroredLayout;
    if (fixed && LookHasGradientHeaders(FSettings.Look) && !FSettings.Flat) {
        const TCellMirror mirror(Canvas, R, mirrored);
        DrawFixedCellLook(Canvas, ACol, ARow, R);
    }

    TRect rect = R;
    // The current row's indicator takes room at the left until the borders.
    int indicatorRoom = 0;
    if (realCol == 0 && ARow == FState.Row && fixedCols > 0) {
        const TCellMirror mirror(Canvas, R, mirrored);
        indicatorRoom = DrawRowIndicator(Canvas, *FSettings.RowIndicator, rect, FSettings.VAlignment, plainBrush);
    }
    rect.Left += indicatorRoom;
    {
        const TCellMirror mirror(Canvas, R, mirrored);
        if (fixed && FSettings.Look == glListView && !FSettings.Flat) {
            const bool hot = FMarks.HotFixedCell == TPoint{ACol, ARow};
            DrawListViewHeader(Canvas, FOwner.Base.Handle(), rect, hot, hot && FMarks.HotFixedCellPressed);
        }
        const TShowModified& modified = *FSettings.ShowModified;
        if (ACol == 0 && modified.Enabled() && FState.Model->ModifiedRows().Get(ARow))
            DrawModifiedMark(Canvas, rect, modified.Color());
    }
    // No mirror is active here, so the handler is given the rectangle where it really lies on the
    // canvas.
    FEvents.DrawCellBackground(Canvas, realCol, ARow, AState, mirrored ? MirroredWithin(rect, R) : rect);
    // Saved before the editor buttons take their 16 pixels, so that the borders can later span the
    // full width.
    const int textRight = rect.Right;
    if (!fixed && !FOwner.Base.IsFixed(ACol, ARow)) {
        const TCellMirror mirror(Canvas, R, mirrored);
        DrawEditorButtons(Canvas, ACol, ARow, rect);
    }

    int graphicWidth = 0, graphicHeight = 0;
    bool textVisible = true;
    TCellHAlign graphicHA = haLeft;
    TCellVAlign graphicVA = vaTop;
    TCellGraphic* graphic = FMeasure.GraphicLayout(FOwner.Graphics.CellGraphic(realCol, ARow), realCol, ARow, graphicWidth,
                                                   graphicHeight, textVisible, graphicHA, graphicVA);
    // In a node row the first cell's graphic is as wide as its indentation: level 2 with an indent
    // of 10 gives 2 * 10 + 4 = 24.
    if (graphic && realCol == 0 && grid::IsNode(FOwner.Base, ARow))
        graphicWidth = RowNodeLevel(ARow) * FState.CellNode->NodeIndent() + 4;
    // An object that paints the cell's background goes under the text.
    IInterfacedCell* background = graphic && graphic->CellType() == ctInterface
                                      ? dynamic_cast<IInterfacedCell*>(graphic->CellBitmap())
                                      : nullptr;
    // An object that does not draw before the text is handled as an ordinary graphic near the end.
    if (background && !background->DrawsBeforeText()) background = nullptr;
    if (background)
        FOwner.DrawInterfacedCell(*background, Canvas, {rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1},
                                  realCol, ARow, AState.Contains(gdSelected));
    // The text keeps clear of a header's filter button.
    const bool filterButton = fixed && FOwner.HasFilterButton(ACol, ARow);
    const bool showText = CellTextShown(graphic, textVisible);
    // The scroll bar is drawn before the text because its left edge limits the text's room;
    // without one, rect.Right leaves that room unchanged.
    const int scrollBarLeft =
        graphic && graphic->CellType() == ctScrollbar ? DrawCellScrollBar(Canvas, *graphic, rect) : rect.Right;
    int textWidth = 0;
    if (showText) {
        // Graphic, filter button and scroll bar each take their share from a copy. A room from 0
        // to 100 with a 16 wide graphic before the text and a filter button becomes 16 to 82.
        TRect textRect = rect;
        if (graphicHA == haBeforeText) textRect.Left += graphicWidth;
        else if (graphicHA == haAfterText) textRect.Right -= graphicWidth;
        if (graphicVA == vaAboveText) textRect.Top += graphicHeight;
        else if (graphicVA == vaUnderText) textRect.Bottom -= graphicHeight;
        if (filterButton) textRect.Right -= 18;
        textRect.Right = std::min(textRect.Right, scrollBarLeft);
        // A right-to-left grid mirrors the text's room and its alignment.
        const TAlignment textHA = mirrored ? MirroredAlignment(ha) : ha;
        // Mirrored only after all deductions, since those are made on the left-to-right picture.
        if (mirrored) textRect = MirroredWithin(textRect, R);
        // With no width left the text is skipped, but its width is still measured for placing the
        // graphic.
        if (textRect.Right > textRect.Left) DrawCellText(Canvas, ACol, ARow, textRect, AState, textHA, va, ww, graphic);
        // The graphic beside the text is placed by the width the text took.
        if (graphic) textWidth = FMeasure.TextWidth(Canvas, realCol, ARow, ww);
    }
    if (filterButton) {
        const TCellMirror mirror(Canvas, R, mirrored);
        DrawFilterButton(Canvas, realCol, R);
    }

    rect.Right = textRight;
    brush.SetColor(plainBrush);
    font.SetColor(plainFont);
    TRect borders = rect;
    InflateRect(borders, 1, 1);
    // The borders enclose the indicator as well: with 20 pixels of indicator, a rect from 20 to
    // 100 grows to 19 to 101 and then starts at -1.
    borders.Left -= indicatorRoom;
    DrawCellBorders(Canvas, realCol, ARow, borders);

    const int lineWidth = FState.GridLineWidth;
    const TGridOptions options = FState.Options;
    {
        const TCellMirror mirror(Canvas, R, mirrored);
        if (fixed && !FSettings.Flat) DrawFixedCellEdges(Canvas, FSettings.Look, FState.FixedColor, options, R);
        if (FMarks.PushedFixedCell == TGridCoord{ACol, ARow}) DrawPushedFixedCell(Canvas, R);
        if (realCol == 0 && FState.HasNodes && ARow >= fixedRows && FState.CellNode->ShowTree())
            DrawTreeLines(Canvas, ARow, R);
    }
    // A background object has already been drawn under the text and must not be painted over it
    // now.
    if (graphic && !background && graphic->CellType() != ctRotated) {
        // The graphic takes the cell's own colours, not the text's.
        resolve();
        TRect graphicRect = R;
        if (fixed) ++graphicRect.Top;
        // textWidth is 0 when the cell shows no text.
        DrawCellGraphic(Canvas, ACol, ARow, graphicRect, *graphic, AState, ha, va, textWidth);
    }

    // Leaves out one pixel at the left and top and the grid line at the right and bottom: a 100 by
    // 20 cell at the origin with lines of 1 gives 1, 1, 99, 19.
    const TRect inner{R.Left + 1, R.Top + 1, R.Right - lineWidth, R.Bottom - lineWidth};
    FEvents.CellDrawn(Canvas, ACol, realCol, ARow, AState, inner, R);

    // The focus rectangle around the current cell, around its whole merged area where the cursor
    // stands on any cell of it (a click off the area's first column puts it there).
    const TPoint base = FLayout.BaseCell(ACol, ARow);
    if (!FSettings.HideFocusRect && !fixed && base == FLayout.BaseCell(FState.Col, FState.Row) && FState.Focused &&
        !options.Contains(goRowSelect))
        DrawCellFocus(Canvas, R, lineWidth);

    if (ARow == 0 && FSettings.ShowColNrs && FState.Designing) DrawColumnNumber(Canvas, ACol, R);
}

// Draws at most one kind of button, the combo button winning if the cell has both. R is narrowed
// only when something was drawn, so that the text drawn next stays clear of it.
void TGridPainter::DrawEditorButtons(TCanvas& Canvas, int ACol, int ARow, TRect& R)
{
    const int realCol = FLayout.RealColIndex(ACol);
    const bool combo = FOwner.HasComboBox(realCol, ARow);
    if (!combo && !FOwner.HasSpinEdit(realCol, ARow)) return;
    const bool themed = render::ControlsThemeBinder().ThemeActive() && CommonControlsThemed();
    // A flat button wins over a themed one, and themed over classic; the tones below replace
    // whichever was chosen, but only in a flat grid with a tone background colour set.
    int buttonLook = FState.ControlLook->FlatButton() ? kButtonLookFlat : themed ? kButtonLookThemed : kButtonLookClassic;
    if (FSettings.Flat && FSettings.ColorTones.Background.BrushColor != clNone) buttonLook = kButtonLookTones;
    // A cell that cannot be edited still shows its button, drawn as disabled.
    const int state = FOwner.CellEditable(realCol, ARow) ? kButtonNormal : kButtonDisabled;
    const TRect button{R.Left - 2, R.Top - 1, R.Right + 1, R.Bottom};
    if (combo) DrawComboButton(Canvas, FOwner.Base.Handle(), button, buttonLook, state, FSettings.ColorTones);
    else DrawSpinButtons(Canvas, FOwner.Base.Handle(), button, buttonLook, state, FSettings.ColorTones);
    R.Right -= 16;
}

// The first look that applies is drawn and ends the method: hovered, then active, then sorted,
// then the Vista edge. A hovered header of the sorted column therefore shows no sort colours until
// the pointer leaves it.
void TGridPainter::DrawFixedCellLook(TCanvas& Canvas, int ACol, int ARow, TRect R)
{
    // In the list view look each fixed cell reacts to the pointer, whatever the hover settings
    // say.
    const bool covered = FSettings.HoversFixedCell(ACol, ARow, FState.FixedCols, FState.FixedRows) || FSettings.Look == glListView;
    if (covered && FMarks.HotFixedCell == TPoint{ACol, ARow} && !FState.Designing) {
        if (FState.ControlLook->FixedDropDownButton() && FOwner.CanShowFixedDropDown(ACol))
            DrawFixedDropDownCell(Canvas, R, FMarks.HotFixedCellPressed, FMarks.HotFixedDropDownDown);
        else
            DrawHotFixedCell(Canvas, R, FMarks.HotFixedCellPressed);
        return;
    }
    const int fixedCols = FState.FixedCols, fixedRows = FState.FixedRows;
    const bool lastFixedCol = ACol == fixedCols - 1, lastFixedRow = ARow == fixedRows - 1;
    // Marks the headers next to the normal cells only. With one fixed column, two fixed rows and
    // the current cell at column 3, row 5, these are column 0 in row 5 and column 3 in row 1.
    if (FSettings.ActiveCellShow && ((lastFixedCol && ARow == FState.Row) || (lastFixedRow && ACol == FState.Col))) {
        DrawActiveFixedCell(Canvas, R);
        return;
    }
    const TSortSettings& sort = *FState.SortSettings;
    // The sort column is a real index, so the displayed column is translated before comparing.
    // Only the lowest fixed row is coloured, and a fixed column only if the sort settings include
    // those.
    if (sort.Column() >= 0 && sort.HeaderColor() != clNone && FLayout.RealColIndex(ACol) == sort.Column() &&
        lastFixedRow && (ACol >= fixedCols || sort.FixedCols())) {
        DrawCellGradient(Canvas, R,
                         {sort.HeaderColor(), sort.HeaderColorTo(), sort.HeaderMirrorColor(), sort.HeaderMirrorColorTo()});
        return;
    }
    if (FSettings.Look == glVista) DrawVistaHeaderEdge(Canvas, R);
}

// Leaves its own font on the canvas, which suits its place as the last step of DrawCellContent;
// only the brush style is set back, to solid.
void TGridPainter::DrawColumnNumber(TCanvas& Canvas, int ACol, const TRect& R)
{
    Canvas.Font()->SetSize(8);
    Canvas.Font()->SetStyle({});
    Canvas.Font()->SetColor(0x808080);
    // A clear brush keeps TextOut from filling a box behind the digits.
    Canvas.Brush()->SetStyle(bsClear);
    // The real index is shown, so a moved column keeps its number.
    const std::string number = std::to_string(FLayout.RealColIndex(ACol));
    const TSize size = Canvas.TextExtent(number);
    Canvas.TextOut(R.Right - 2 - size.cx, R.Bottom - size.cy, number);
    Canvas.Brush()->SetStyle(bsSolid);
}

} // namespace grid
