// Check boxes and radio buttons of the grid's cells, in each control style:
// the frame-control look, the themed look, the program's bitmaps, the
// application's glyphs and the raised box drawn with lines.
#include "grid/paint/GridPainter.h"

#include "grid/base/BaseGrid.h"
#include "grid/model/ControlLook.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/Resources.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "render/ThemeBinders.h"

namespace {

// A bitmap drawn with its corner pixel's colour left out.
void DrawGlyph(TCanvas& Canvas, const TBitmap& Glyph, int X, int Y)
{
    if (Glyph.Empty()) return;
    // Transparency is set on a copy because the glyph is const here and can belong to the control
    // look, whose own bitmap must keep its settings.
    TBitmap copy;
    copy.Assign(&Glyph);
    copy.SetTransparent(true);
    Canvas.Draw(X, Y, &copy);
}

// The bitmap is loaded afresh from the program's resources on each call and released on return, so
// nothing is kept between cells.
void DrawResourceGlyph(TCanvas& Canvas, const char* Name, int X, int Y)
{
    TBitmap glyph;
    glyph.LoadFromResourceName(HInstance, Name);
    DrawGlyph(Canvas, glyph, X, Y);
}

// Resource names of the bitmap styles: on, on disabled, off, off disabled.
const char* const QORChecks[] = {"SARNCHK01", "SARNCHK03", "SARNCHK02", "SARNCHK04"};
const char* const XPChecks[] = {"SARNCHK05", "SARNCHK07", "SARNCHK06", "SARNCHK08"};
const char* const QORRadios[] = {"SARNRAD01", "SARNRAD03", "SARNRAD02", "SARNRAD04"};
const char* const XPRadios[] = {"SARNRAD05", "SARNRAD07", "SARNRAD06", "SARNRAD08"};

// The index relies on the order of the name tables: 0 for on or 2 for off, plus 1 when disabled.
// Off and disabled gives 2 + 1 = 3, which is "SARNCHK04" in QORChecks.
const char* BitmapName(const char* const (&Names)[4], bool On, bool Enabled)
{
    return Names[(On ? 0 : 2) + (Enabled ? 0 : 1)];
}

void Line(TCanvas& Canvas, int X1, int Y1, int X2, int Y2)
{
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

// The raised box with a tick in the look's colour.
void DrawTamberCheck(TCanvas& Canvas, const TRect& R, bool Checked, bool Enabled, int Size, TColor TickColor)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Enabled ? clBtnFace : clBtnShadow);
    Canvas.Pen()->SetWidth(1);
    Canvas.Pen()->SetColor(clBtnFace);
    Canvas.Rectangle(R);
    // Light left and top edges against dark right and bottom ones make the box look raised. They
    // are painted over the outline Rectangle has just drawn, so they have to come after it.
    Canvas.Pen()->SetColor(clBtnHighlight);
    Line(Canvas, R.Left, R.Bottom - 1, R.Left, R.Top);
    Line(Canvas, R.Left, R.Top, R.Right - 1, R.Top);
    Canvas.Pen()->SetColor(clBtnShadow);
    Line(Canvas, R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1);
    Line(Canvas, R.Right - 1, R.Bottom - 1, R.Left, R.Bottom - 1);
    if (!Checked) return;
    Canvas.Pen()->SetColor(Enabled ? TickColor : clGray);
    // The tick is two short upright strokes and two long diagonals, each pair one pixel apart to
    // give it thickness. Size only sets where the short strokes start; the other ends follow R.
    // With R at 0,0,16,16 and Size 15 the first stroke runs from (2,7) to (2,14) and its diagonal
    // from there to (14,2).
    Line(Canvas, R.Left + 2, R.Top + Size / 2, R.Left + 2, R.Bottom - 2);
    Line(Canvas, R.Left + 3, R.Top + Size / 2 - 1, R.Left + 3, R.Bottom - 3);
    Line(Canvas, R.Left + 2, R.Bottom - 2, R.Right - 2, R.Top + 2);
    Line(Canvas, R.Left + 3, R.Bottom - 2, R.Right - 1, R.Top + 2);
}

// The 16-pixel diamond of the raised radio button.
void DrawTamberRadio(TCanvas& Canvas, int L, int T, bool On, TColor DotColor)
{
    const TPoint diamond[] = {{L + 2, T + 8}, {L + 8, T + 2}, {L + 14, T + 8}, {L + 8, T + 14}};
    Canvas.Pen()->SetWidth(1);
    Canvas.Pen()->SetColor(clBtnFace);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clBtnFace);
    Canvas.Polygon(diamond);
    // The two left edges and the two right edges swap colours with the state: light on the left
    // looks raised for off, dark on the left looks pressed in for on.
    Canvas.Pen()->SetColor(On ? TColor(0x808080) : clWhite);
    Line(Canvas, L + 8, T + 14, L + 2, T + 8);
    Line(Canvas, L + 2, T + 8, L + 8, T + 2);
    Canvas.Pen()->SetColor(On ? clWhite : TColor(0x808080));
    Line(Canvas, L + 8, T + 2, L + 14, T + 8);
    Line(Canvas, L + 14, T + 8, L + 8, T + 14);
    if (!On) return;
    // The dot is a smaller diamond around the same centre, (L + 8, T + 8), reaching two pixels
    // each way.
    const TPoint dot[] = {{L + 6, T + 8}, {L + 8, T + 6}, {L + 10, T + 8}, {L + 8, T + 10}};
    Canvas.Pen()->SetColor(DotColor);
    Canvas.Brush()->SetColor(DotColor);
    Canvas.Polygon(dot);
}

} // namespace

namespace grid {

// Style, Enabled and the check state are settled first, on the method's own copies of the
// arguments, and only then is one style drawn. The order matters: printing replaces the style
// before the theme test, so a printed themed box is already a classic one by then.
void TGridPainter::DrawCheckBox(TCanvas& ACanvas, TRect R, bool Checked, TCheckBoxState State, bool TriState,
                                TControlStyle Style, bool Grayed, bool Enabled)
{
    const TStep taken(*this);
    // A page shows its check boxes enabled and as frame controls, whose
    // shapes keep their look at any resolution.
    if (FState.Printing) {
        if (Style != csFlat) Style = csClassic;
        Enabled = true;
    }
    TControlLook& look = *FState.ControlLook;
    if (look.NoDisabledCheckRadioLook() || look.CheckAlwaysActive()) Enabled = true;
    const bool themed = render::ControlsThemeBinder().ThemeActive() && CommonControlsThemed();
    // Without an active theme there are no themed parts to draw, so the frame control stands in.
    if (Style == csTheme && !themed) Style = csClassic;
    // For a three-state box State overrides the Checked argument; otherwise State is ignored and
    // Checked counts. A grayed State leaves Checked false, so the styles that look at Checked
    // alone draw it as off.
    if (TriState) {
        Checked = State == cbChecked;
        if (State == cbGrayed) Grayed = true;
    }
    const int size = look.CheckSize();
    switch (Style) {
    case csClassic:
    case csFlat: {
        // The frame control is centred in R: width 20 and size 15 give a left offset of 2. The
        // bitmap and themed styles start at R's top left corner instead.
        TRect box{R.Left + (R.Width() - size) / 2, R.Top + (R.Height() - size) / 2, 0, 0};
        box.Right = box.Left + size;
        box.Bottom = box.Top + size;
        unsigned state = DFCS_BUTTONCHECK;
        if (Checked) state |= DFCS_CHECKED;
        // The three-state button needs the checked flag as well to show its mixed mark, so Grayed
        // sets both even when Checked is false.
        if (Grayed) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (Style == csFlat) state |= DFCS_FLAT;
        if (!Enabled) state |= DFCS_INACTIVE;
        DrawFrameControl(ACanvas.Handle(), box, DFC_BUTTON, state);
        break;
    }
    case csWinXP:
        DrawResourceGlyph(ACanvas, BitmapName(XPChecks, Checked, Enabled), R.Left, R.Top);
        break;
    case csTarvic:
        DrawTamberCheck(ACanvas, R, Checked, Enabled, size, look.Color());
        break;
    case csQOR:
        DrawResourceGlyph(ACanvas, BitmapName(QORChecks, Checked, Enabled), R.Left, R.Top);
        break;
    case csGlyph:
        // The chosen glyph is dereferenced, so the look must hold a bitmap object for it; an empty
        // one draws nothing. Enabled makes no difference in this style.
        DrawGlyph(ACanvas, Checked ? *look.CheckedGlyph() : *look.UnCheckedGlyph(), R.Left, R.Top);
        break;
    case csTheme: {
        // Grayed is tested first and so wins over Checked.
        const int state = Grayed  ? (Enabled ? CBS_MIXEDNORMAL : CBS_MIXEDDISABLED)
                          : Checked ? (Enabled ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED)
                                    : (Enabled ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED);
        render::ControlsThemeBinder().DrawPart(FOwner.Base.Handle(), "button", BP_CHECKBOX, state, ACanvas.Handle(),
                                               {R.Left, R.Top, R.Left + size, R.Top + size});
        break;
    }
    }
}

// Draws Count buttons in a row or a column, each with its caption from Items if there is one. The
// button at Index is on; with Index -1 it is the one whose caption equals the cell's text. Scale
// affects the frame-control styles only, since the others draw at a fixed 16 pixels.
void TGridPainter::DrawRadioGroup(TCanvas& ACanvas, TRect R, bool Upward, double Scale, TControlStyle Style, int ARow,
                                  int ACol, bool Selected, const TStrings* Items, bool Disabled, bool Horizontal,
                                  int Index, int Count)
{
    const TStep taken(*this);
    if (Count <= 0) return;
    TControlLook& look = *FState.ControlLook;
    if (look.NoDisabledCheckRadioLook() || look.RadioAlwaysActive()) Disabled = false;
    const bool themed = render::ControlsThemeBinder().ThemeActive() && CommonControlsThemed();
    if (Style == csTheme && !themed) Style = csClassic;
    const bool frameStyle = Style == csClassic || Style == csFlat;
    const int radioSize = look.RadioSize();
    const int boxSize = frameStyle ? radioSize : 16;
    // The 16-pixel styles need at least that much per line, or stacked buttons would overlap under
    // a small font.
    const int step = frameStyle ? ACanvas.TextHeight("gh") : std::max(16, ACanvas.TextHeight("gh"));
    // The flat frame is drawn two pixels larger before scaling: a radio size of 13 at Scale 2
    // gives 30, against 26 for the classic one.
    const int scaled = static_cast<int>(std::lround(Scale * (radioSize + (Style == csFlat ? 2 : 0))));
    ACanvas.Brush()->SetStyle(bsClear);
    if (Items && Selected && FState.ShowSelection && FSettings.SelectionTextColor != clNone)
        ACanvas.Font()->SetColor(FSettings.SelectionTextColor);
    // The cell's text is fetched once, before the loop, and only when it has to decide which
    // button is on.
    const std::string cellText = Index == -1 && Items ? FOwner.Base.GetCellEx(ACol, ARow) : std::string();
    int x = R.Left + 2;
    for (int i = 1; i <= Count; ++i) {
        std::string caption;
        bool on = Index == i - 1;
        // Items can hold fewer entries than Count. The buttons beyond them get no caption and can
        // be on through Index alone.
        if (Items && Items->Count() >= i) {
            caption = Items->Strings(i - 1);
            if (Index == -1 && caption == cellText) on = true;
        }
        TPoint box;
        if (Horizontal) {
            box = {x, R.Top + (R.Height() - boxSize) / 2};
        } else {
            // Upward stacks the later buttons above the first: with R.Top 100 and a step of 16 the
            // third is at 70, while downward it is at 134.
            const int y = Upward ? R.Top + 2 - (i - 1) * step : R.Top + 2 + (i - 1) * step;
            box = {R.Left + 2, y};
            // A stacked button without a caption is centred across the cell, using the size its
            // style is really drawn at.
            if (caption.empty()) box.X = R.Left + (R.Width() - (frameStyle ? scaled : boxSize)) / 2;
        }
        // This is the starting position for the caption; the styles below replace it or adjust it
        // where their button needs other spacing.
        TPoint text{box.X + 16, box.Y - 2};
        switch (Style) {
        case csClassic:
        case csFlat: {
            TRect frame{box.X, box.Y, box.X + scaled, box.Y + scaled};
            unsigned state = DFCS_BUTTONRADIO;
            if (Style == csFlat) state |= DFCS_FLAT;
            if (Disabled) state |= DFCS_INACTIVE;
            if (on) state |= DFCS_CHECKED;
            DrawFrameControl(ACanvas.Handle(), frame, DFC_BUTTON, state);
            // The caption's offset scales with the button, and a stacked one gets four more units
            // of gap: with radio size 13 and Scale 2 it starts 26 pixels from the box in a row and
            // 34 in a column.
            text = Horizontal ? TPoint{box.X + static_cast<int>(std::lround(Scale * radioSize)), box.Y - 2}
                              : TPoint{box.X + static_cast<int>(std::lround(Scale * (radioSize + 4))), box.Y - 2};
            break;
        }
        case csTarvic:
            DrawTamberRadio(ACanvas, box.X, box.Y, on, look.Color());
            if (!Horizontal) text.X = R.Left + 20;
            break;
        case csTheme: {
            const int state = on ? (Disabled ? RBS_CHECKEDDISABLED : RBS_CHECKEDNORMAL)
                                 : (Disabled ? RBS_UNCHECKEDDISABLED : RBS_UNCHECKEDNORMAL);
            render::ControlsThemeBinder().DrawPart(FOwner.Base.Handle(), "button", BP_RADIOBUTTON, state, ACanvas.Handle(),
                                                   {box.X, box.Y, box.X + 16, box.Y + 16});
            if (!Horizontal) text.X = R.Left + 20;
            break;
        }
        case csWinXP:
        case csQOR:
        case csGlyph:
            if (Style == csGlyph)
                DrawGlyph(ACanvas, on ? *look.RadioOnGlyph() : *look.RadioOffGlyph(), box.X, box.Y);
            else
                DrawResourceGlyph(ACanvas, BitmapName(Style == csQOR ? QORRadios : XPRadios, on, !Disabled),
                                  box.X, box.Y);
            text = {Horizontal ? box.X + 16 : R.Left + 18, box.Y + 1};
            break;
        }
        if (!caption.empty()) ACanvas.TextOut(text.X, text.Y, caption);
        // The next button follows this one's caption.
        x += (frameStyle ? radioSize : 16) + (caption.empty() ? 0 : ACanvas.TextWidth(caption));
    }
    // The brush is left solid whatever style it had on entry, and a selection colour given to the
    // font above stays set, so a caller that needs other values must set them again.
    ACanvas.Brush()->SetStyle(bsSolid);
}

} // namespace grid
