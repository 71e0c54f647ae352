// Checks: check boxes of every kind, radio buttons and radio groups. On a
// page a box is drawn at its screen size as shapes and scaled into its place.
#include "grid/paint/kinds/KindFamilies.h"

#include <algorithm>

#include "grid/base/BaseGrid.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/ControlLook.h"
#include "grid/paint/GridPainter.h"
#include "grid/paint/PageCanvas.h"
#include "grid/paint/kinds/CellKindOwner.h"
#include "grid/paint/kinds/KindSupport.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"

namespace grid::kinds {

namespace {

TControlStyle StyleOf(const TKindPaint& P) { return P.Owner.ControlLook().ControlStyle(); }

// A check box as the cells draw theirs on a page: enabled, never grayed.
void PaperCheckBox(const TKindPaint& P, bool Checked, TCheckBoxState State, bool TriState)
{
    const TPoint screen = ScreenPixels(P);
    StretchDrawn(P.Page.Canvas(), DeviceBox(P), screen.X, screen.Y, [&](TCanvas& c) {
        P.Painter.DrawCheckBox(c, {0, 0, screen.X, screen.Y}, Checked, State, TriState, StyleOf(P), false, true);
    });
}

// A press on a check box or radio button: on the box where the cell draws it.
TKindHit ToggleHit(const TKindPress& P) { return {.On = P.Owner.DrawnPlace().Contains(P.At)}; }

// The check boxes: a square of the look's check size wherever it is measured.
class TCheckKinds : public TCellKind {
public:
    TPoint Size(const TKindMeasure& M, bool&) const override { return Square(M); }
    TPoint Extent(const TKindMeasure& M, int, int, double) const override { return Square(M); }
    TPoint Layout(const TKindMeasure& M) const override { return Square(M); }
    TKindHit Hit(const TKindPress& P) const override { return ToggleHit(P); }

protected:
    static TPoint Square(const TKindMeasure& M)
    {
        const int side = M.Owner.ControlLook().CheckSize();
        return {side, side};
    }
    // On paper a two-state box prints the state the grid reads for it.
    static void PaperTwoState(const TKindPaint& P)
    {
        bool checked = false;
        P.Owner.CheckBoxState(P.Col, P.Row, checked);
        PaperCheckBox(P, checked, cbUnchecked, false);
    }
};

// A box that keeps its state in its graphic: the cell's own and a row's. A
// turned graphic draws the box grayed.
class TCheckBoxKind final : public TCheckKinds {
public:
    void Draw(const TKindPaint& P) const override
    {
        if (P.Paper) return PaperTwoState(P);
        const TCellGraphic& g = P.Graphic;
        P.Painter.DrawCheckBox(P.Page.Canvas(), P.Box, g.CellBoolean(), cbUnchecked, false, StyleOf(P),
                               g.CellAngle() > 0, P.Enabled);
    }
};

// A box whose state is the cell's text: checked while it is the checked text.
class TDataCheckBoxKind final : public TCheckKinds {
public:
    void Draw(const TKindPaint& P) const override
    {
        if (P.Paper) return PaperTwoState(P);
        const bool checked = P.Owner.Base.GetCellEx(P.Col, P.Row) == P.Owner.CheckText(P.Col, P.Row, true);
        P.Painter.DrawCheckBox(P.Page.Canvas(), P.Box, checked, cbUnchecked, false, StyleOf(P), false, P.Enabled);
    }
};

class TTriStateCheckBoxKind final : public TCheckKinds {
public:
    void Draw(const TKindPaint& P) const override
    {
        if (P.Paper) {
            TCheckBoxState state = cbUnchecked;
            P.Owner.CheckBoxState(P.Col, P.Row, state);
            return PaperCheckBox(P, false, state, true);
        }
        const TCellGraphic& g = P.Graphic;
        P.Painter.DrawCheckBox(P.Page.Canvas(), P.Box, false, g.CellCheckBoxState(), true, StyleOf(P),
                               g.CellAngle() > 0, P.Enabled);
    }
};

// One radio button: its layout keeps two pixels clear on each side of it.
class TRadioButtonKind final : public TCellKind {
public:
    TPoint Size(const TKindMeasure& M, bool&) const override { return Square(M, 0); }
    TPoint Extent(const TKindMeasure& M, int, int, double) const override { return Square(M, 0); }
    TPoint Layout(const TKindMeasure& M) const override { return Square(M, 4); }
    TKindHit Hit(const TKindPress& P) const override { return ToggleHit(P); }
    void Draw(const TKindPaint& P) const override
    {
        if (P.Paper) {
            unsigned state = DFCS_BUTTONRADIO | (P.Graphic.CellBoolean() ? DFCS_CHECKED : 0);
            if (StyleOf(P) == csFlat) state |= DFCS_FLAT;
            const TPoint screen = ScreenPixels(P);
            StretchDrawn(P.Page.Canvas(), DeviceBox(P), screen.X, screen.Y, [&](TCanvas& c) {
                TRect r{0, 0, screen.X, screen.Y};
                DrawFrameControl(c.Handle(), r, DFC_BUTTON, state);
            });
            return;
        }
        const int side = P.Owner.ControlLook().RadioSize();
        const int left = P.Box.Left + P.Painter.Settings().XYOffset.X;
        const TRect box{left, P.Box.Top, left + side, P.Box.Top + side};
        P.Painter.DrawRadioGroup(P.Page.Canvas(), box, false, 1.0, StyleOf(P), P.Row, P.Col, false, nullptr,
                                 !P.Enabled, false, P.Graphic.CellBoolean() ? 0 : -1, 1);
    }

private:
    static TPoint Square(const TKindMeasure& M, int Margin)
    {
        const int side = M.Owner.ControlLook().RadioSize() + Margin;
        return {side, side};
    }
};

// A group of radio buttons with captions, across or down the cell.
class TRadioGroupKind final : public TCellKind {
public:
    // On screen vertical options stand at least 16 pixels apart.
    TPoint Size(const TKindMeasure& M, bool&) const override { return GroupSize(M, 16); }
    TPoint Extent(const TKindMeasure& M, int, int, double) const override { return GroupSize(M, 0); }
    void Draw(const TKindPaint& P) const override
    {
        const TCellGraphic& g = P.Graphic;
        const TStrings* options = P.Owner.Graphics.RadioStrings(P.Col, P.Row);
        const int count = options ? options->Count() : 0;
        const auto* items = dynamic_cast<const TStrings*>(g.CellBitmap());
        if (!P.Paper) {
            P.Painter.DrawRadioGroup(P.Page.Canvas(), P.Room, false, 1.0, StyleOf(P), P.Row, P.Col, P.DrawnSelected,
                                     items, !P.Enabled, g.CellBoolean(), g.CellIndex(), count);
            return;
        }
        // At the height the grid gives the group on screen, from the box's top.
        TRect box = P.Box;
        box.Bottom = box.Top - Round(P.Owner.CellGraphicSize(P.Col, P.Row).Y * P.ResFactor);
        const TRect r = P.Page.LPtoDP(box);
        const int w = Round((r.Right - r.Left) * ScreenPixelsPerInch / double(P.Page.DpiX()));
        const int h = Round((r.Bottom - r.Top) * ScreenPixelsPerInch / double(P.Page.DpiY()));
        TCanvas& canvas = P.Page.Canvas();
        StretchDrawn(canvas, r, w, h, [&](TCanvas& c) {
            c.SetFont(canvas.Font());
            P.Painter.DrawRadioGroup(c, {0, 0, w, h}, false, 1.0, StyleOf(P), P.Row, P.Col, false, items, false,
                                     g.CellBoolean(), g.CellIndex(), count);
        });
    }

    // The item under the press: across the cell each as wide as its caption
    // and its button, down the cell each as high as a line or its button.
    TKindHit Hit(const TKindPress& P) const override
    {
        const auto* items = dynamic_cast<const TStrings*>(P.Graphic.CellBitmap());
        if (!items) return {};
        TCanvas& canvas = P.Owner.TextCanvas();
        const int itemSize = P.Look.ControlStyle() > csFlat ? 16 : P.Look.RadioSize();
        const int dx = P.At.X - P.Cell.Left, dy = P.At.Y - P.Cell.Top;
        if (P.Graphic.CellBoolean()) {
            int start = 0;
            for (int i = 0; i < items->Count(); ++i) {
                const int end = start + canvas.TextWidth(items->Strings(i)) + itemSize;
                if (dx > start && dx < end) return {.On = true, .Item = i};
                start = end;
            }
            return {};
        }
        const int step = std::max(itemSize, canvas.TextHeight("gh"));
        for (int i = 0; i < items->Count(); ++i)
            if (dy > i * step && dy < (i + 1) * step) return {.On = true, .Item = i};
        return {};
    }

private:
    // The group's size with the grid's font; vertical options stand at
    // least MinOptionHeight apart.
    static TPoint GroupSize(const TKindMeasure& M, int MinOptionHeight)
    {
        TCanvas& canvas = *M.Owner.Base.Canvas();
        const auto* options = dynamic_cast<const TStrings*>(M.Graphic.CellBitmap());
        const int count = options ? options->Count() : 0;
        const int lineHeight = canvas.TextHeight("gh");
        if (M.Graphic.CellBoolean()) {
            int width = 0;
            for (int i = 0; i < count; ++i) width += 12 + canvas.TextWidth(options->Strings(i));
            return {width, lineHeight};
        }
        int width = 12;
        for (int i = 0; i < count; ++i) width = std::max(width, canvas.TextWidth(options->Strings(i)) + 12);
        return {width, std::max(MinOptionHeight, lineHeight) * count};
    }
};

const TCheckBoxKind CheckBoxKind;
const TDataCheckBoxKind DataCheckBoxKind;
const TTriStateCheckBoxKind TriStateCheckBoxKind;
const TRadioButtonKind RadioButtonKind;
const TRadioGroupKind RadioGroupKind;

} // namespace

const TCellKind& CheckBox = CheckBoxKind;
const TCellKind& DataCheckBox = DataCheckBoxKind;
const TCellKind& TriStateCheckBox = TriStateCheckBoxKind;
const TCellKind& RadioButton = RadioButtonKind;
const TCellKind& RadioGroup = RadioGroupKind;

} // namespace grid::kinds
