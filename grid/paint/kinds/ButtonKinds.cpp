// Buttons: push buttons with a caption and perhaps a glyph, drawn hot under
// the mouse and down while held, and the expand button at a cell's far top
// corner. Buttons are drawn on the screen only; a press works a button where
// drawing places it.
#include "grid/paint/kinds/KindFamilies.h"

#include "grid/base/BaseGrid.h"
#include "grid/model/ControlLook.h"
#include "grid/paint/GridPainter.h"
#include "grid/paint/PageCanvas.h"
#include "grid/paint/kinds/CellKindOwner.h"
#include "grid/paint/kinds/KindSupport.h"
#include "grid/util/CellMirror.h"
#include "grid/util/QuillUtilPaint.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Controls.h"
#include "render/QuillStyleIF.h"
#include "render/ThemeBinders.h"

namespace grid::kinds {

namespace {

// How the cell's buttons look: the push button's look by the control look
// and the theme, flat in the tones of a flat look that has them.
struct TButtonLook {
    int Style;
    const TColorTones& Tones;
};
TButtonLook ButtonLook(const TKindPaint& P)
{
    const TPaintSettings& settings = P.Painter.Settings();
    const bool themed = render::ControlsThemeBinder().ThemeActive() && CommonControlsThemed();
    int style = P.Owner.ControlLook().FlatButton() ? 2 : themed ? 0 : 1;
    if (settings.Flat && settings.ColorTones.Background.BrushColor != clNone) style = 3;
    return {style, settings.ColorTones};
}

// Held down, hot under the mouse, or normal.
int PressState(const TKindPaint& P)
{
    return P.Graphic.CellBoolean() ? 2 : P.Painter.Marks().HoverButton == TGridCoord{P.DisplayCol, P.Row} ? 1 : 0;
}

class TButtonKind final : public TCellKind {
public:
    // Beside a text the button takes its width, over it its height; one as
    // wide as the cell keeps the width its caption needs.
    TPoint Size(const TKindMeasure& M, bool& KeepsWidth) const override
    {
        const TCellGraphic& g = M.Graphic;
        int w = g.ButtonWidth(), h = g.ButtonHeight();
        TCanvas& canvas = *M.Owner.Base.Canvas();
        if (!M.Owner.Base.GetCellEx(M.Col, M.Row).empty()) {
            if (g.CellHAlign() == haCenter) w = 0;
            if (g.CellHAlign() == haFull) w = canvas.TextWidth(g.CellText()) + 4;
            if (OverText(g)) w = 0;
            else h = 0;
        } else if (g.CellHAlign() == haFull) {
            canvas.Font()->Assign(&M.Owner.Base.Font());
            w = canvas.TextWidth(g.CellText()) + 4;
            KeepsWidth = !g.CellText().empty();
        }
        return {w, h};
    }
    TPoint Extent(const TKindMeasure& M, int, int, double) const override { return Layout(M); }
    TPoint Layout(const TKindMeasure& M) const override
    {
        return {M.Graphic.ButtonWidth(), M.Graphic.ButtonHeight()};
    }
    TKindHit Hit(const TKindPress& P) const override { return {.On = P.Owner.DrawnPlace().Contains(P.At)}; }
    void Draw(const TKindPaint& P) const override
    {
        if (P.Paper) return;
        TCanvas& canvas = P.Page.Canvas();
        const bool mirrored = P.Painter.State().MirroredLayout;
        const TButtonLook look = ButtonLook(P);
        const bool enabled = P.Enabled || P.Owner.ControlLook().NoDisabledButtonLook();
        const int state = enabled ? PressState(P) : 3;
        TRect G = P.Box;
        {
            // The bevel is lit from the right in a right-to-left grid.
            const TCellMirror mirror(canvas, G, mirrored);
            DrawPushButton(canvas, P.Owner.Base.Handle(), G, look.Style, state, look.Tones);
        }
        if (state == 2) OffsetRect(G, mirrored ? -1 : 1, 1);
        TRect caption = G;
        ++caption.Left;
        if (P.Graphic.CellType() == ctBitButton)
            if (const auto* glyph = dynamic_cast<const TBitmap*>(P.Graphic.CellBitmap()); glyph && !glyph->Empty()) {
                TBitmap copy;
                copy.Assign(glyph);
                copy.SetTransparent(true);
                canvas.Draw(G.Left + 1, G.Top + 1, &copy);
                caption.Left += glyph->Width() + 2;
            }
        if (look.Style == 3) {
            const TColorTone& tone = state == 3   ? look.Tones.Disabled
                                     : state == 2 ? look.Tones.Selected
                                     : state == 1 ? look.Tones.Hover
                                                  : look.Tones.Background;
            canvas.Font()->SetColor(tone.TextColor);
        }
        std::string text = P.Graphic.CellText();
        TTextFormat format{tfCenter, tfVerticalCenter, tfEndEllipsis};
        format.Include(text.find('\r') != std::string::npos ? tfWordBreak : tfSingleLine);
        canvas.Brush()->SetStyle(bsClear);
        canvas.TextRect(caption, text, format);
        canvas.Brush()->SetStyle(bsSolid);
    }
};

// A small button with an arrow at the cell's far top corner, pointing down
// while the cell is collapsed and up while it is expanded; never disabled.
class TExpandKind final : public TCellKind {
public:
    TKindHit Hit(const TKindPress& P) const override
    {
        return {.On = ExpandButtonBox(P.Cell, P.Mirrored).Contains(P.At)};
    }
    void Draw(const TKindPaint& P) const override
    {
        if (P.Paper) return;
        TCanvas& canvas = P.Page.Canvas();
        const TRect& R = P.Room;
        const TButtonLook look = ButtonLook(P);
        // At the cell's far side with its arrow, both mirrored right to left.
        const TCellMirror mirror(canvas, R, P.Painter.State().MirroredLayout);
        DrawPushButton(canvas, P.Owner.Base.Handle(), {R.Right - 13, R.Top, R.Right, R.Top + 13}, look.Style,
                       PressState(P), look.Tones);
        const Variant& value = P.Graphic.CellVar();
        const bool expanded = value.VarType() == varBoolean && value.AsBoolean();
        canvas.Pen()->SetColor(clBlack);
        canvas.Pen()->SetWidth(1);
        canvas.MoveTo(R.Right - 10, R.Top + (expanded ? 8 : 5));
        canvas.LineTo(R.Right - 7, R.Top + (expanded ? 5 : 8));
        canvas.LineTo(R.Right - 3, R.Top + (expanded ? 9 : 4));
    }
};

const TButtonKind ButtonKind;
const TExpandKind ExpandKind;

} // namespace

const TCellKind& Button = ButtonKind;
const TCellKind& Expand = ExpandKind;

} // namespace grid::kinds

namespace grid {

TRect ExpandButtonBox(const TRect& Cell, bool Mirrored)
{
    const TRect button{Cell.Right - 13, Cell.Top + 2, Cell.Right - 2, Cell.Top + 13};
    return Mirrored ? MirroredWithin(button, Cell) : button;
}

} // namespace grid
