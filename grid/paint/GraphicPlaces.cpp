// Where a cell's graphic lies in its cell: drawing places it there, and the
// pointer finds the cell's button there.
#include "grid/paint/GridPainter.h"

#include <algorithm>
#include <cmath>

#include "grid/CellLayout.h"
#include "grid/base/BaseGrid.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/CellGraphic.h"
#include "grid/paint/kinds/CellKind.h"
#include "grid/util/CellMirror.h"
#include "platform/graphics/Canvas.h"

namespace grid {

namespace {

TCellVAlign VAlignOf(TVAlignment VA) { return VA == vtaTop ? vaTop : VA == vtaBottom ? vaBottom : vaCenter; }

// The top of a graphic Height high placed in R (y downwards) as VA asks.
int PlacedTop(const TRect& R, int Height, TCellVAlign VA, const TBoxPlaceRule& Rule)
{
    const int room = R.Bottom - R.Top;
    switch (VA) {
    case vaBottom: return R.Bottom - Height - Rule.Bottom;
    case vaCenter: return Height < room || !Rule.KeepInside ? R.Top + (room - Height) / 2 : R.Top + Rule.Top;
    case vaUnderText: return R.Bottom - Height;
    case vaFull: return R.Top;
    default: return R.Top + Rule.Top;
    }
}

// A rectangle of a y-upwards page as one of y downwards, and back.
TRect TurnedOver(const TRect& R) { return {R.Left, -R.Top, R.Right, -R.Bottom}; }

} // namespace

TBoxPlaceRule PaperBoxRule(double Scale)
{
    return {.Lead = static_cast<int>(std::lround(Scale)), .Trail = 0, .Top = 0, .Bottom = 0, .KeepInside = false,
            .Upward = true};
}

TRect ToggleBoxPlace(const TRect& R, TPoint Size, TCellVAlign VA, TAlignment HA, int TextRoom,
                     const TBoxPlaceRule& Rule)
{
    const TRect room = Rule.Upward ? TurnedOver(R) : R;
    TRect box;
    if (HA == taRightJustify) box.Left = room.Right - TextRoom - Size.X - Rule.Trail;
    else if (HA == taCenter) {
        // Centred alone, or standing before its centred text.
        const int spare = TextRoom > 0 ? room.Right - TextRoom - room.Left : room.Right - Size.X - room.Left;
        box.Left = room.Left + (Rule.KeepInside ? std::max(0, spare) : spare) / 2 - (TextRoom > 0 ? Size.X : 0);
    } else box.Left = room.Left + Rule.Lead;
    if (Rule.KeepInside && box.Left < room.Left) box.Left = room.Left + Rule.Lead;
    box.Right = box.Left + Size.X;
    box.Top = PlacedTop(room, Size.Y, VA, Rule);
    box.Bottom = VA == vaFull ? room.Bottom : box.Top + Size.Y;
    return Rule.Upward ? TurnedOver(box) : box;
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
    FMeasure.GraphicLayout(FOwner.Graphics.CellGraphic(realCol, ARow), realCol, ARow, w, h, textVisible, ha, va);
    const TKindTraits& traits = KindTraits(kind);
    TRect G;
    if (traits.Toggle) {
        // Check boxes and radio buttons keep to their text's line and follow its alignment, not the
        // graphic's own.
        if (VA != FSettings.VAlignment) va = VAlignOf(VA);
        G = ToggleBoxPlace(R, {w, h}, va, HA, traits.TextBeside ? t : 0, ScreenBoxRule);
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
        G.Top = PlacedTop(R, h, va, ScreenBoxRule);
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
    TCellGraphic* graphic = FOwner.Graphics.CellGraphic(realCol, ARow);
    if (!graphic) return {};
    // The cell's look as drawing resolves it, on objects of its own: the
    // text beside the button is measured in the cell's font. The grid hands
    // its fixed cells over as fixed.
    TGridDrawState state;
    if (ACol < FState.FixedCols || ARow < FState.FixedRows || FOwner.Base.IsFixed(ACol, ARow)) state.Include(gdFixed);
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
        TCanvas& canvas = *FOwner.Base.Canvas();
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
