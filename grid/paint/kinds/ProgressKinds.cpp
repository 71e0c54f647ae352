// Progress: bars of a percentage (themed, or in the graphic's colours with
// text over them), bars of levels, pies, and bars of a signed value against a
// range. A bar fills its cell by the look's margins.
#include "grid/paint/kinds/KindFamilies.h"

#include <algorithm>
#include <cmath>

#include "grid/CellLayout.h"
#include "grid/base/BaseGrid.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/paint/GridPainter.h"
#include "grid/paint/PageCanvas.h"
#include "grid/paint/kinds/CellKindOwner.h"
#include "grid/paint/kinds/KindSupport.h"
#include "grid/util/QuillUtilIndicators.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "render/QuillStyleIF.h"
#include "render/ThemeBinders.h"

namespace grid::kinds {

namespace {

// Each RGB channel flipped, for text over a bar of that colour.
TColor Inverse(TColor Color) { return static_cast<TColor>(~ColorToRGB(Color) & 0xFFFFFF); }

double CellValue(const TKindPaint& P) { return StrToFloatDef(Trim(P.Owner.Base.GetCellEx(P.Col, P.Row)), 0); }

// A bar in the graphic's colours, the text over each part in the colours the
// graphic sets or else in the part's inverse colour.
void DrawColouredBar(const TKindPaint& P, const TRect& R)
{
    const TControlLook& look = P.Owner.ControlLook();
    const TCellGraphic& g = P.Graphic;
    const TColor bar = g.CellBitmapColor(), rest = g.CellIconColor();
    const TColor barText = g.CellBoolean() ? static_cast<TColor>(g.CellIndex()) : Inverse(bar);
    const TColor restText = g.CellBoolean() ? static_cast<TColor>(g.CellAngle()) : Inverse(rest);
    DrawProgressBar(P.Page.Canvas(), R, bar, barText, rest, restText, CellValue(P), look.ProgressMarginX(),
                    look.ProgressMarginY(), g.CellErrFrom(), g.CellErrLen(), g.CellText(), look.ProgressBorderColor(),
                    false);
}

// Bars take the cell's width and height wherever they are sized for a page.
class TBarKinds : public TCellKind {
public:
    TPoint Extent(const TKindMeasure& M, int, int, double) const override
    {
        return {M.Owner.Layout.ColWidth(M.Owner.Layout.DisplColIndex(M.Col)), M.Owner.Layout.RowHeight(M.Row)};
    }
};

class TProgressKind final : public TBarKinds {
public:
    void Draw(const TKindPaint& P) const override
    {
        if (P.Paper) {
            // From two screen pixels below the box's top to four below its bottom, to the cell's right.
            const TRect bar{P.Box.Left, P.Box.Top - Round(2 * P.ResFactor), P.Room.Right,
                            P.Box.Bottom + Round(4 * P.ResFactor)};
            return DrawColouredBar(P, P.Page.LPtoDP(bar));
        }
        const TControlLook& look = P.Owner.ControlLook();
        TRect R = P.Room;
        const bool themed = render::ControlsThemeBinder().ThemeActive() && CommonControlsThemed();
        if ((look.ControlStyle() == csWinXP || look.ControlStyle() == csTheme) && themed && look.ProgressXP()) {
            TCanvas& canvas = P.Page.Canvas();
            InflateRect(R, -look.ProgressMarginX(), -look.ProgressMarginY());
            render::ControlsThemeBinder().DrawPart(P.Owner.Base.Handle(), "Progress", PP_BAR, 0, canvas.Handle(), R);
            InflateRect(R, -2, -2);
            const double share = std::clamp(CellValue(P), 0.0, 100.0);
            R.Right = R.Left + static_cast<int>(std::nearbyint(share * (R.Right - R.Left) / 100));
            render::ControlsThemeBinder().DrawPart(P.Owner.Base.Handle(), "Progress", PP_CHUNK, 0, canvas.Handle(), R);
            return;
        }
        InflateRect(R, -2, -2);
        DrawColouredBar(P, R);
    }
};

// A bar whose colour steps through levels as it fills, set by the grid's
// progress appearance; drawn on the screen only.
class TLevelProgressKind final : public TBarKinds {
public:
    void Draw(const TKindPaint& P) const override
    {
        if (P.Paper) return;
        const TPaintState& state = P.Painter.State();
        const TControlLook& look = P.Owner.ControlLook();
        const TGridProgressAppearance& a = *state.ProgressAppearance;
        const TCellGraphic& g = P.Graphic;
        TRect R = P.Room;
        InflateRect(R, -look.ProgressMarginX(), -look.ProgressMarginY());
        --R.Right;
        --R.Bottom;
        TLevelProgressSettings s;
        s.Level0Color = a.Level0Color();
        s.Level0ColorTo = a.Level0ColorTo();
        s.Level1Color = a.Level1Color();
        s.Level1ColorTo = a.Level1ColorTo();
        s.Level2Color = a.Level2Color();
        s.Level2ColorTo = a.Level2ColorTo();
        s.Level3Color = a.Level3Color();
        s.Level3ColorTo = a.Level3ColorTo();
        s.Level1Perc = a.Level1Perc();
        s.Level2Perc = a.Level2Perc();
        s.BorderColor = a.BorderColor();
        s.ShowBorder = a.ShowBorder();
        s.Stacked = a.Stacked();
        s.ShowPercentage = a.ShowPercentage();
        s.Font = state.Font;
        s.CompleteFontColor = a.CompleteFontColor();
        s.CompletionSmooth = a.CompletionSmooth();
        s.ShowGradient = a.ShowGradient();
        s.Steps = a.Steps();
        s.UnCompleteColor = a.UnCompleteColor() == clNone ? state.Color : a.UnCompleteColor();
        // A range without width has no share to show: the bar stays empty.
        const int range = g.CellErrLen() - g.CellErrFrom();
        const int percent =
            range == 0 ? 0 : static_cast<int>(std::nearbyint(std::abs(CellValue(P) - g.CellErrFrom()) / range * 100));
        DrawLevelProgressBar(P.Page.Canvas(), R, percent, s);
    }
};

// A pie of 20 pixels square filled to a percentage.
class TProgressPieKind final : public TCellKind {
public:
    TPoint Size(const TKindMeasure&, bool&) const override { return {Side, Side}; }
    TPoint Extent(const TKindMeasure&, int, int, double) const override { return {Side, Side}; }
    TPoint Layout(const TKindMeasure&) const override { return {Side, Side}; }
    void Draw(const TKindPaint& P) const override
    {
        const TCellGraphic& g = P.Graphic;
        if (!P.Paper)
            return DrawPieProgress(P.Page.Canvas(), {P.Box.Left, P.Box.Top, P.Box.Left + Side, P.Box.Top + Side},
                                   g.CellBitmapColor(), g.CellAngle(), false);
        // Filled by flooding, which needs pixels: drawn on a bitmap of its screen size.
        const TPoint size = P.Owner.CellGraphicSize(P.Col, P.Row);
        StretchPainted(P.Page.Canvas(), DeviceBox(P), size.X, size.Y, P.Background, [&](TCanvas& c) {
            DrawPieProgress(c, {0, 0, size.X, size.Y}, g.CellBitmapColor(), g.CellAngle(), false);
        });
    }

private:
    static constexpr int Side = 20;
};

// A bar from the middle of the cell to the left for a negative value and to
// the right for a positive one, against the graphic's range; on the screen only.
class TRangeIndicatorKind final : public TCellKind {
public:
    void Draw(const TKindPaint& P) const override
    {
        if (P.Paper) return;
        const TControlLook& look = P.Owner.ControlLook();
        const TCellGraphic& g = P.Graphic;
        const TRect bar{P.Room.Left + look.ProgressMarginX(), P.Room.Top + look.ProgressMarginY(),
                        P.Room.Right - look.ProgressMarginX(), P.Room.Bottom - look.ProgressMarginY()};
        DrawSignedBar(P.Page.Canvas(), bar, StrToIntDef(Trim(P.Owner.Base.GetCellEx(P.Col, P.Row)), 0), g.CellIndex(),
                      g.CellBoolean(), g.CellBitmapColor(), g.CellIconColor());
    }
};

const TProgressKind ProgressKind;
const TLevelProgressKind LevelProgressKind;
const TProgressPieKind ProgressPieKind;
const TRangeIndicatorKind RangeIndicatorKind;

} // namespace

const TCellKind& Progress = ProgressKind;
const TCellKind& LevelProgress = LevelProgressKind;
const TCellKind& ProgressPie = ProgressPieKind;
const TCellKind& RangeIndicator = RangeIndicatorKind;

} // namespace grid::kinds
