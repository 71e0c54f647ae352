// Everything inside one cell of the string grid after the grid base has
// filled its background: the fixed cells' look (hovered, pressed, active,
// sorted), the cell graphic, the text, the edges of the older looks and the
// focus rectangle.
#include "grid/QuillGrid.h"

#include <algorithm>

#include "grid/paint/GridLooks.h"
#include "grid/model/ControlLook.h"

#include "grid/model/SortSettings.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/InterfacedCell.h"
#include "grid/paint/GridPainter.h"
#include "grid/util/QuillUtilPaint.h"
#include "grid/interact/PointerState.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Screen.h"
#include "render/ThemeBinders.h"

void TQuillStringGrid::DrawCellContent(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect,
                                       TGridDrawState AState)
{
    const int realCol = RealColIndex(ACol);
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = DefaultAlignment();
    TVAlignment va = VAlignment();
    bool ww = WordWrap();
    TCellGradientDirection gd = GradientVertical;
    TBrush& brush = *ACanvas.Brush();
    TFont& font = *ACanvas.Font();
    // The cell's colours and font as the look, the cell and the events resolve them.
    auto resolve = [&] {
        GetVisualProperties(ACol, ARow, AState, false, false, true, brush, colorTo, mirror, mirrorTo, font, ha, va,
                            ww, gd);
        if (AState.Contains(gdSelected) && !AState.Contains(gdFocused) && SelectionColor() == clNone)
            brush.SetColor(clHighlight);
        if (const int zoom = FPainter->Marks().Zoom; zoom != 0) font.SetSize(std::max(1, font.Size() + zoom));
    };
    resolve();
    const TColor plainBrush = brush.Color(), plainFont = font.Color();
    const bool fixed = AState.Contains(gdFixed) || ACol < FixedCols() || ARow < FixedRows();
    // A right-to-left grid draws the cell's decorations as the mirror image
    // of a left-to-right one: rect and the steps below keep the left-to-right
    // picture, and each drawing step runs mirrored within the cell.
    const bool mirrored = MirroredLayout();
    if (fixed && grid::TGridPainter::LookHasGradientHeaders(Look()) && !Flat()) {
        const grid::TCellMirror mirror(ACanvas, ARect, mirrored);
        DrawFixedCellLook(ACanvas, ACol, ARow, ARect);
    }

    TRect rect = ARect;
    // The current row's indicator takes room at the left until the borders.
    int indicatorRoom = 0;
    if (realCol == 0 && ARow == Row() && FixedCols() > 0) {
        const grid::TCellMirror mirror(ACanvas, ARect, mirrored);
        indicatorRoom = grid::TGridPainter::DrawRowIndicator(ACanvas, *FRowIndicator, rect, VAlignment(), plainBrush);
    }
    rect.Left += indicatorRoom;
    {
        const grid::TCellMirror mirror(ACanvas, ARect, mirrored);
        if (fixed && Look() == glListView && !Flat()) {
            const grid::TPaintMarks& marks = FPainter->Marks();
            const bool hot = marks.HotFixedCell == TPoint{ACol, ARow};
            FPainter->DrawListViewHeader(ACanvas, Handle(), rect, hot, hot && marks.HotFixedCellPressed);
        }
        if (ACol == 0 && FShowModified->Enabled() && RowModified(ARow))
            grid::TGridPainter::DrawModifiedMark(ACanvas, rect, FShowModified->Color());
    }
    if (OnCustomCellBkgDraw)
        OnCustomCellBkgDraw(this, &ACanvas, realCol, ARow, AState, mirrored ? grid::MirroredWithin(rect, ARect) : rect,
                            false);
    const int textRight = rect.Right;
    if (!fixed && !IsFixed(ACol, ARow)) {
        const grid::TCellMirror mirror(ACanvas, ARect, mirrored);
        DrawEditorButtons(ACanvas, ACol, ARow, rect);
    }

    int graphicWidth = 0, graphicHeight = 0;
    bool textVisible = true;
    TCellHAlign graphicHA = haLeft;
    TCellVAlign graphicVA = vaTop;
    TCellGraphic* graphic =
        GetCellGraphicLayout(realCol, ARow, graphicWidth, graphicHeight, textVisible, graphicHA, graphicVA);
    if (graphic && realCol == 0 && IsNode(ARow))
        graphicWidth = FPainter->RowNodeLevel(ARow) * CellNode().NodeIndent() + 4;
    // An object that paints the cell's background goes under the text.
    IInterfacedCell* background = graphic && graphic->CellType() == ctInterface
                                      ? dynamic_cast<IInterfacedCell*>(graphic->CellBitmap())
                                      : nullptr;
    if (background && !background->DrawsBeforeText()) background = nullptr;
    if (background)
        background->Draw(ACanvas, {rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1}, realCol, ARow,
                         AState.Contains(gdSelected), *this);
    // The text keeps clear of a header's filter button.
    const bool filterButton = fixed && HasFilterButton(ACol, ARow);
    const bool ownDrawing = NoDefaultDraw() && (OnDrawCell || OnCustomCellDraw);
    // Rotated text is the cell's text turned, drawn by the text step.
    const bool pictured = graphic && graphic->CellType() != ctRotated && graphic->CellType() != ctEmpty;
    const bool showText = (textVisible || (graphic && graphic->CellType() == ctRotated)) &&
                          !(pictured && NoImageAndText()) && !ownDrawing;
    const int scrollBarLeft = graphic && graphic->CellType() == ctScrollbar
                                  ? grid::TGridPainter::DrawCellScrollBar(ACanvas, *graphic, rect)
                                  : rect.Right;
    int textWidth = 0;
    if (showText) {
        TRect textRect = rect;
        if (graphicHA == haBeforeText) textRect.Left += graphicWidth;
        else if (graphicHA == haAfterText) textRect.Right -= graphicWidth;
        if (graphicVA == vaAboveText) textRect.Top += graphicHeight;
        else if (graphicVA == vaUnderText) textRect.Bottom -= graphicHeight;
        if (filterButton) textRect.Right -= 18;
        textRect.Right = std::min(textRect.Right, scrollBarLeft);
        // A right-to-left grid mirrors the text's room and its alignment.
        const TAlignment textHA = mirrored ? grid::MirroredAlignment(ha) : ha;
        if (mirrored) textRect = grid::MirroredWithin(textRect, ARect);
        if (textRect.Right > textRect.Left)
            DrawCellText(ACanvas, ACol, ARow, textRect, AState, textHA, va, ww, graphic);
        // The graphic beside the text is placed by the width the text took.
        if (graphic) textWidth = CellTextWidth(ACanvas, realCol, ARow, ww);
    }
    if (filterButton) {
        const grid::TCellMirror mirror(ACanvas, ARect, mirrored);
        DrawFilterButton(ACanvas, realCol, ARect);
    }

    rect.Right = textRight;
    brush.SetColor(plainBrush);
    font.SetColor(plainFont);
    TRect borders = rect;
    InflateRect(borders, 1, 1);
    borders.Left -= indicatorRoom;
    DrawCellBorders(ACanvas, realCol, ARow, borders);

    {
        const grid::TCellMirror mirror(ACanvas, ARect, mirrored);
        if (fixed && !Flat()) grid::TGridPainter::DrawFixedCellEdges(ACanvas, Look(), FixedColor(), Options(), ARect);
        if (FPainter->Marks().PushedFixedCell == TGridCoord{ACol, ARow})
            grid::TGridPainter::DrawPushedFixedCell(ACanvas, ARect);
        if (realCol == 0 && HasNodes() && ARow >= FixedRows() && CellNode().ShowTree())
            FPainter->DrawTreeLines(ACanvas, ARow, ARect);
    }
    if (graphic && !background && graphic->CellType() != ctRotated) {
        // The graphic takes the cell's own colours, not the text's.
        resolve();
        TRect graphicRect = ARect;
        if (fixed) ++graphicRect.Top;
        DrawCellGraphic(ACanvas, ACol, ARow, graphicRect, *graphic, AState, ha, va, textWidth);
    }

    const TRect drawn{ARect.Left + 1, ARect.Top + 1, ARect.Right - GridLineWidth(), ARect.Bottom - GridLineWidth()};
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, drawn, AState);
    if (OnCustomCellDraw) OnCustomCellDraw(this, &ACanvas, realCol, ARow, AState, ARect, false);

    // The focus rectangle around the current cell (its merged area's base).
    const TPoint base = BaseCell(ACol, ARow);
    if (!HideFocusRect() && !fixed && base.X == Col() && base.Y == Row() && Focused() &&
        !Options().Contains(goRowSelect))
        grid::TGridPainter::DrawCellFocus(ACanvas, ARect, GridLineWidth());

    if (ARow == 0 && ShowColumnNumbers() && DesignMode()) DrawColumnNumber(ACanvas, ACol, ARect);
}

void TQuillStringGrid::DrawEditorButtons(TCanvas& ACanvas, int ACol, int ARow, TRect& ARect)
{
    const TControlLook& look = *FControlLook;
    const int realCol = RealColIndex(ACol);
    const bool combo = DoHasComboBox(realCol, ARow);
    if (!combo && !DoHasSpinEdit(realCol, ARow)) return;
    const bool themed = render::ControlsThemeBinder().ThemeActive() && CommonControlsThemed();
    int buttonLook = look.FlatButton() ? grid::kButtonLookFlat : themed ? grid::kButtonLookThemed : grid::kButtonLookClassic;
    if (Flat() && ColorTones().Background.BrushColor != clNone) buttonLook = grid::kButtonLookTones;
    bool editable = true;
    GetCellEditable(realCol, ARow, editable);
    const int state = editable ? grid::kButtonNormal : grid::kButtonDisabled;
    const TRect button{ARect.Left - 2, ARect.Top - 1, ARect.Right + 1, ARect.Bottom};
    if (combo) DrawComboButton(ACanvas, Handle(), button, buttonLook, state, ColorTones());
    else DrawSpinButtons(ACanvas, Handle(), button, buttonLook, state, ColorTones());
    ARect.Right -= 16;
}

void TQuillStringGrid::DrawFixedCellLook(TCanvas& ACanvas, int ACol, int ARow, TRect ARect)
{
    const bool covered = IsHoverFixedCell(ACol, ARow) || Look() == glListView;
    const grid::TPaintMarks& marks = FPainter->Marks();
    if (covered && marks.HotFixedCell == TPoint{ACol, ARow} && !ComponentState().Contains(csDesigning)) {
        if (FControlLook->FixedDropDownButton() && DoCanShowFixedDropDown(ACol))
            FPainter->DrawFixedDropDownCell(ACanvas, ARect, marks.HotFixedCellPressed, marks.HotFixedDropDownDown);
        else
            FPainter->DrawHotFixedCell(ACanvas, ARect, marks.HotFixedCellPressed);
        return;
    }
    const bool lastFixedCol = ACol == FixedCols() - 1, lastFixedRow = ARow == FixedRows() - 1;
    if (ActiveCellShow() && ((lastFixedCol && ARow == Row()) || (lastFixedRow && ACol == Col()))) {
        FPainter->DrawActiveFixedCell(ACanvas, ARect);
        return;
    }
    const TSortSettings& sort = *FSortSettings;
    if (sort.Column() >= 0 && sort.HeaderColor() != clNone && RealColIndex(ACol) == sort.Column() && lastFixedRow &&
        (ACol >= FixedCols() || sort.FixedCols())) {
        grid::TGridPainter::DrawCellGradient(
            ACanvas, ARect,
            {sort.HeaderColor(), sort.HeaderColorTo(), sort.HeaderMirrorColor(), sort.HeaderMirrorColorTo()});
        return;
    }
    if (Look() == glVista) grid::TGridPainter::DrawVistaHeaderEdge(ACanvas, ARect);
}

void TQuillStringGrid::SetHoverFixedCells(THoverFixedCells Value)
{
    FHoverFixedCells = Value;
    Invalidate();
}

void TQuillStringGrid::SetHotFixedCell(TPoint Cell, bool Pressed)
{
    // A press in the 16 pixels at the far side of a cell with a drop-down
    // button (its right, or its left right to left) holds that button down.
    bool buttonDown = false;
    if (Pressed && Cell.X >= 0 && Mouse) {
        const TPoint at = ScreenToClient(Mouse->CursorPos());
        buttonDown = LayoutX(at.X) >= LayoutRect(CellRect(Cell.X, Cell.Y)).Right - 16;
    }
    if (Cell == FHotFixedCell && Pressed == FHotFixedCellPressed && buttonDown == FDropDownDown) return;
    const TPoint old = FHotFixedCell;
    FHotFixedCell = Cell;
    FHotFixedCellPressed = Pressed;
    FDropDownDown = buttonDown;
    if (old.X >= 0) RepaintCell(old.X, old.Y);
    if (Cell.X >= 0) RepaintCell(Cell.X, Cell.Y);
}

