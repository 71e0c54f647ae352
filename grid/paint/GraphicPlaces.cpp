// Where a cell's graphic lies in its cell: drawing places it there, and the
// pointer finds the cell's button there.
#include "grid/paint/GridPainter.h"

#include <algorithm>

#include "grid/CellLayout.h"
#include "grid/model/CellGraphic.h"
#include "grid/paint/kinds/CellKind.h"
#include "grid/util/CellMirror.h"
#include "platform/graphics/Canvas.h"

namespace grid {

namespace {

TCellVAlign VAlignOf(TVAlignment VA) { return VA == vtaTop ? vaTop : VA == vtaBottom ? vaBottom : vaCenter; }

// The top of a graphic Height high placed in R as VA asks.
int PlacedTop(const TRect& R, int Height, TCellVAlign VA)
{
    const int room = R.Bottom - R.Top;
    switch (VA) {
    case vaBottom: return R.Bottom - Height - 1;
    case vaCenter: return Height < room ? R.Top + (room - Height) / 2 : R.Top + 1;
    case vaUnderText: return R.Bottom - Height;
    case vaFull: return R.Top;
    default: return R.Top + 1;
    }
}

} // namespace

TRect ToggleBoxPlace(const TRect& R, TPoint Size, TCellVAlign VA, TAlignment TextHA, int TextRoom, bool TextBeside)
{
    TRect box;
    // The box follows the text's alignment, not the graphic's own.
    if (TextHA == taRightJustify) box.Left = (TextBeside ? R.Right - TextRoom : R.Right) - Size.X - 1;
    else if (TextHA == taCenter)
        box.Left = TextBeside && TextRoom > 0 ? R.Left + std::max(0, R.Right - TextRoom - R.Left) / 2 - Size.X
                                              : R.Left + std::max(0, R.Right - Size.X - R.Left) / 2;
    else box.Left = R.Left + 1;
    if (box.Left < R.Left) box.Left = R.Left + 1;
    box.Right = box.Left + Size.X;
    box.Top = PlacedTop(R, Size.Y, VA);
    box.Bottom = VA == vaFull ? R.Bottom : box.Top + Size.Y;
    return box;
}

TRect TGridPainter::CellGraphicRoom(const TCellGraphic& Graphic, TRect R) const
{
    if (KindTraits(Graphic.CellType()).KeepsCellRect) return R;
    const TPoint offset = FSettings.XYOffset;
    R.Left += offset.X - 1;
    R.Right -= offset.X - 1;
    R.Top += offset.Y - 1;
    R.Bottom -= offset.Y - 1;
    return R;
}

bool TGridPainter::CellTextShown(const TCellGraphic* Graphic, bool TextVisible) const
{
    // Rotated text is the cell's text turned, drawn by the text step.
    const bool rotated = Graphic && Graphic->CellType() == ctRotated;
    const bool pictured = Graphic && !rotated && Graphic->CellType() != ctEmpty;
    const bool ownDrawing = FSettings.NoDefaultDraw && FState.DrawsOwnCells;
    return (TextVisible || rotated) && !(pictured && FSettings.NoImageAndText) && !ownDrawing;
}

TRect TGridPainter::CellGraphicPlace(int ACol, int ARow, const TRect& R, const TCellGraphic& Graphic, TAlignment HA,
                                     TVAlignment VA, int TextWidth)
{
    const TStep taken(*this);
    const TCellType kind = Graphic.CellType();
    const int realCol = FLayout.RealColIndex(ACol);
    const int t = TextWidth > 0 ? TextWidth + 2 : 0;
    int w = 0, h = 0;
    bool textVisible = true;
    TCellHAlign ha = Graphic.CellHAlign();
    TCellVAlign va = Graphic.CellVAlign();
    FMeasure.GraphicLayout(FOwner.CellGraphic(realCol, ARow), realCol, ARow, w, h, textVisible, ha, va);
    const TKindTraits& traits = KindTraits(kind);
    TRect G;
    if (traits.Toggle) {
        // Check boxes and radio buttons keep to their text's line.
        if (VA != FSettings.VAlignment) va = VAlignOf(VA);
        G = ToggleBoxPlace(R, {w, h}, va, HA, t, traits.TextBeside);
    } else {
        const int width = R.Right - R.Left;
        switch (ha) {
        case haRight: G.Left = R.Right - w - 1; break;
        case haCenter: G.Left = w < width ? R.Left + (width - w) / 2 : R.Left + 1; break;
        case haBeforeText:
            G.Left = HA == taRightJustify ? R.Right - t - w
                     : HA == taCenter     ? R.Left + (width - t - w) / 2
                                          : R.Left + 1;
            if (G.Left < R.Left) G.Left = R.Left + 1;
            break;
        case haAfterText:
            G.Left = HA == taRightJustify ? R.Right - w - 1 : HA == taCenter ? R.Left + t + (width - t - w) / 2 : R.Left + t;
            if (G.Left < R.Left) G.Left = R.Left + 1;
            break;
        case haFull: G.Left = R.Left; break;
        default: G.Left = R.Left + 1; break;
        }
        G.Right = ha == haFull ? R.Right : G.Left + w;
        G.Top = PlacedTop(R, h, va);
        G.Bottom = va == vaFull ? R.Bottom : G.Top + h;
    }
    // Placed as in a left-to-right grid, then mirrored; pictures keep their faces.
    if (FState.MirroredLayout) G = MirroredWithin(G, R);
    return G;
}

TRect TGridPainter::CellButtonRect(int ACol, int ARow)
{
    const TStep taken(*this);
    const int realCol = FLayout.RealColIndex(ACol);
    TCellGraphic* graphic = FOwner.CellGraphic(realCol, ARow);
    if (!graphic) return {};
    // The cell's look as drawing resolves it, on objects of its own: the
    // text beside the button is measured in the cell's font. The grid hands
    // its fixed cells over as fixed.
    TGridDrawState state;
    if (ACol < FState.FixedCols || ARow < FState.FixedRows || FOwner.IsFixed(ACol, ARow)) state.Include(gdFixed);
    TBrush brush;
    TFont font;
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = FSettings.DefaultAlignment;
    TVAlignment va = FSettings.VAlignment;
    bool ww = FState.WordWrap;
    TCellGradientDirection gd = GradientVertical;
    FOwner.VisualProperties(ACol, ARow, state, brush, colorTo, mirror, mirrorTo, font, ha, va, ww, gd);
    if (const int zoom = FMarks.Zoom; zoom != 0) font.SetSize(std::max(1, font.Size() + zoom));
    const bool fixed = state.Contains(gdFixed) || ACol < FState.FixedCols || ARow < FState.FixedRows;

    int w = 0, h = 0;
    bool textVisible = true;
    TCellHAlign graphicHA = haLeft;
    TCellVAlign graphicVA = vaTop;
    FMeasure.GraphicLayout(graphic, realCol, ARow, w, h, textVisible, graphicHA, graphicVA);
    int textWidth = 0;
    if (CellTextShown(graphic, textVisible)) {
        TCanvas& canvas = FOwner.Canvas();
        TFont kept;
        kept.Assign(canvas.Font());
        canvas.Font()->Assign(&font);
        textWidth = FMeasure.TextWidth(canvas, realCol, ARow, ww);
        canvas.Font()->Assign(&kept);
    }
    TRect room = FLayout.CellContentRect(ACol, ARow);
    if (fixed) ++room.Top;
    TRect button = CellGraphicPlace(ACol, ARow, CellGraphicRoom(*graphic, room), *graphic, ha, va, textWidth);
    const TRect cell = FLayout.CellRect(ACol, ARow);
    if (graphic->CellVAlign() == vaFull) {
        button.Top = cell.Top;
        button.Bottom = cell.Bottom;
    }
    if (graphic->CellHAlign() == haFull) {
        button.Left = cell.Left;
        button.Right = cell.Right;
    }
    return button;
}

} // namespace grid
