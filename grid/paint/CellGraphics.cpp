// A cell's graphic: where it sits beside, above or below the cell's text,
// and how each kind is drawn.
#include "grid/paint/GridPainter.h"

#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/ControlLook.h"
#include "grid/model/InterfacedCell.h"

#include <algorithm>
#include <cmath>

#include "grid/util/AuxLists.h"
#include "grid/util/FilePicture.h"
#include "grid/settings/MouseActions.h"
#include "grid/util/QuillUtilIndicators.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilPaint.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "render/ThemeBinders.h"

namespace {

IInterfacedCell* InterfaceOf(const TCellGraphic& Graphic)
{
    return dynamic_cast<IInterfacedCell*>(Graphic.CellBitmap());
}

// Each RGB channel flipped, for text over a bar of that colour.
TColor Inverse(TColor Color) { return static_cast<TColor>(~ColorToRGB(Color) & 0xFFFFFF); }

} // namespace

namespace grid {

void TGridPainter::DrawCellGraphic(TCanvas& ACanvas, int ACol, int ARow, TRect R, const TCellGraphic& Graphic,
                                   TGridDrawState AState, TAlignment HA, TVAlignment VA, int TextWidth)
{
    const TStep taken(*this);
    const TCellGraphic& g = Graphic;
    const TCellType kind = g.CellType();
    const int realCol = FOwner.RealColIndex(ACol);
    const TPoint offset = FSettings.XYOffset;
    R = CellGraphicRoom(g, R);
    const TRect G = CellGraphicPlace(ACol, ARow, R, g, HA, VA, TextWidth);

    const bool enabled = FOwner.CellEditable(realCol, ARow);
    const bool selected = CellShownSelected(ACol, ARow, AState);
    const TColor selection = FSettings.SelectionColor;
    const TColor background = selected && FState.ShowSelection && selection != clNone ? selection
                              : ACanvas.Brush()->Color() == clNone                    ? FState.Color
                                                                                      : ACanvas.Brush()->Color();
    const TImageList* images = FOwner.CellImageList(realCol, ARow);
    const TControlLook& look = *FState.ControlLook;
    auto drawImage = [&](int index, int x, int y) {
        if (images && index >= 0 && index < images->Count()) images->Draw(&ACanvas, x, y, index, true);
    };

    switch (kind) {
    case ctBitmap:
        if (const auto* bitmap = dynamic_cast<const TBitmap*>(g.CellBitmap())) {
            if (g.CellTransparent()) DrawBitmapTransparent(ACanvas, *bitmap, background, G);
            else ACanvas.Draw(G.Left, G.Top, bitmap);
        }
        break;
    case ctIcon:
        if (g.CellIcon()) ACanvas.Draw(G.Left, G.Top, g.CellIcon());
        break;
    case ctImageList: drawImage(g.CellIndex(), G.Left, G.Top); break;
    case ctDataImage: drawImage(StrToIntDef(Trim(FOwner.CellText(realCol, ARow)), -1), G.Left, G.Top); break;
    case ctImages:
        if (const auto* list = dynamic_cast<const TIntList*>(g.CellBitmap()); list && images) {
            int x = G.Left, y = G.Top;
            for (int i = 0; i < list->Count(); ++i) {
                drawImage(list->GetInteger(i), x, y);
                if (g.CellBoolean()) x += images->Width();
                else y += images->Height();
            }
        }
        break;
    case ctCheckBox:
    case ctRowCheckBox:
        DrawCheckBox(ACanvas, G, g.CellBoolean(), cbUnchecked, false, look.ControlStyle(), g.CellAngle() > 0,
                     enabled);
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        const bool checked = FOwner.CellText(realCol, ARow) == FOwner.CheckText(realCol, ARow, true);
        DrawCheckBox(ACanvas, G, checked, cbUnchecked, false, look.ControlStyle(), false, enabled);
        break;
    }
    case ctTriStateCheckBox:
        DrawCheckBox(ACanvas, G, false, g.CellCheckBoxState(), true, look.ControlStyle(), g.CellAngle() > 0,
                     enabled);
        break;
    case ctRadioButton: {
        const int side = look.RadioSize();
        const TRect box{G.Left + offset.X, G.Top, G.Left + offset.X + side, G.Top + side};
        DrawRadioGroup(ACanvas, box, false, 1.0, look.ControlStyle(), ARow, realCol, false, nullptr, !enabled,
                       false, g.CellBoolean() ? 0 : -1, 1);
        break;
    }
    case ctRadio: {
        const TStrings* options = FOwner.RadioStrings(realCol, ARow);
        DrawRadioGroup(ACanvas, R, false, 1.0, look.ControlStyle(), ARow, realCol,
                       AState.Contains(gdSelected), dynamic_cast<const TStrings*>(g.CellBitmap()), !enabled,
                       g.CellBoolean(), g.CellIndex(), options ? options->Count() : 0);
        break;
    }
    case ctPicture:
        if (const auto* picture = dynamic_cast<const TPicture*>(g.CellBitmap()); picture && picture->Graphic()) {
            if (g.CellAngle() != noStretch) ACanvas.StretchDraw(G, picture->Graphic());
            else ACanvas.Draw(G.Left, G.Top, picture->Graphic());
        }
        break;
    case ctFilePicture:
        if (const auto* picture = dynamic_cast<const TFilePicture*>(g.CellBitmap())) {
            // A file that went away since it was added shows nothing.
            try {
                picture->DrawPicture(ACanvas, G);
            } catch (const Exception&) {
            }
        }
        break;
    case ctProgress: DrawProgressCell(ACanvas, realCol, ARow, R, g); break;
    case ctXPProgress: DrawLevelProgressCell(ACanvas, realCol, ARow, R, g); break;
    case ctProgressPie:
        DrawPieProgress(ACanvas, {G.Left, G.Top, G.Left + 20, G.Top + 20}, g.CellBitmapColor(), g.CellAngle(), false);
        break;
    case ctRangeIndicator: {
        const TRect bar{R.Left + look.ProgressMarginX(), R.Top + look.ProgressMarginY(),
                        R.Right - look.ProgressMarginX(), R.Bottom - look.ProgressMarginY()};
        DrawSignedBar(ACanvas, bar, StrToIntDef(Trim(FOwner.CellText(realCol, ARow)), 0), g.CellIndex(),
                      g.CellBoolean(), g.CellBitmapColor(), g.CellIconColor());
        break;
    }
    case ctComment: {
        if (look.CommentColor() == clNone) break;
        const TColor mark = g.CellIndex() == static_cast<int>(clNone) ? look.CommentColor()
                                                                     : static_cast<TColor>(g.CellIndex());
        const TPoint corner[] = {{R.Right - 7, R.Top}, {R.Right - 2, R.Top}, {R.Right - 2, R.Top + 5}};
        ACanvas.Pen()->SetColor(mark);
        ACanvas.Brush()->SetStyle(bsSolid);
        ACanvas.Brush()->SetColor(mark);
        ACanvas.Polygon(corner);
        ACanvas.Brush()->SetColor(FState.Color);
        break;
    }
    case ctButton:
    case ctBitButton:
    case ctExpand: DrawCellButton(ACanvas, ACol, ARow, R, G, g, enabled); break;
    case ctInterface:
        if (IInterfacedCell* object = InterfaceOf(g); object && !object->DrawsBeforeText())
            FOwner.DrawInterfacedCell(*object, ACanvas, {R.Left - 1, R.Top - 1, R.Right, R.Bottom}, realCol, ARow,
                                      AState.Contains(gdSelected));
        break;
    case ctShape:
        DrawCellShape(ACanvas, G.Left, G.Top, G.Right - G.Left - 1, G.Bottom - G.Top - 1,
                      static_cast<TCellShape>(g.CellAngle()), static_cast<TColor>(g.CellIndex()), g.CellBitmapColor());
        break;
    case ctRating: {
        const double v = std::trunc(2 * StrToFloatDef(Trim(FOwner.CellText(realCol, ARow)), 0)) / 2;
        const TColor full = static_cast<TColor>(g.CellIndex()), empty = g.CellBitmapColor();
        for (int i = 1; i <= g.CellAngle(); ++i) {
            const int x = G.Left + 18 * (i - 1);
            // Stars keep a dark outline so that an empty one shows on any background.
            DrawCellShape(ACanvas, x, G.Top, 16, 16, csStar, i > v ? empty : full, clBlack);
            if (i > v && i - 1 < v) DrawCellShape(ACanvas, x, G.Top, 16, 16, csHalfStar, full, clBlack);
        }
        break;
    }
    case ctNode: {
        const TCellMirror mirror(ACanvas, R, FState.MirroredLayout);
        DrawNode(ACanvas, ACol, ARow, R, g, selected);
        break;
    }
    default: break;
    }
}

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
    const int height = track.Bottom - track.Top - 2;
    const int thumb = std::max(6, page > 0 ? height * page / range : height / 4);
    const int top = track.Top + 1 + (height - thumb) * std::clamp(Graphic.CellIndex(), 0, range) / range;
    ACanvas.Brush()->SetColor(clBtnShadow);
    ACanvas.FillRect({track.Left + 2, top, track.Right - 2, top + thumb});
    return track.Left;
}

void TGridPainter::DrawProgressCell(TCanvas& ACanvas, int ACol, int ARow, TRect R, const TCellGraphic& G)
{
    const TControlLook& look = *FState.ControlLook;
    const double value = StrToFloatDef(Trim(FOwner.CellText(ACol, ARow)), 0);
    const bool themed = render::ControlsThemeBinder().ThemeActive() && CommonControlsThemed();
    if ((look.ControlStyle() == csWinXP || look.ControlStyle() == csTheme) && themed &&
        look.ProgressXP()) {
        InflateRect(R, -look.ProgressMarginX(), -look.ProgressMarginY());
        render::ControlsThemeBinder().DrawPart(FOwner.Handle(), "Progress", PP_BAR, 0, ACanvas.Handle(), R);
        InflateRect(R, -2, -2);
        R.Right = R.Left + static_cast<int>(std::nearbyint(std::clamp(value, 0.0, 100.0) * (R.Right - R.Left) / 100));
        render::ControlsThemeBinder().DrawPart(FOwner.Handle(), "Progress", PP_CHUNK, 0, ACanvas.Handle(), R);
        return;
    }
    InflateRect(R, -2, -2);
    const TColor bar = G.CellBitmapColor(), rest = G.CellIconColor();
    const TColor barText = G.CellBoolean() ? static_cast<TColor>(G.CellIndex()) : Inverse(bar);
    const TColor restText = G.CellBoolean() ? static_cast<TColor>(G.CellAngle()) : Inverse(rest);
    DrawProgressBar(ACanvas, R, bar, barText, rest, restText, value, look.ProgressMarginX(), look.ProgressMarginY(),
                    G.CellErrFrom(), G.CellErrLen(), G.CellText(), look.ProgressBorderColor(), false);
}

void TGridPainter::DrawLevelProgressCell(TCanvas& ACanvas, int ACol, int ARow, TRect R, const TCellGraphic& G)
{
    const TControlLook& look = *FState.ControlLook;
    const TGridProgressAppearance& a = *FState.ProgressAppearance;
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
    s.Font = FState.Font;
    s.CompleteFontColor = a.CompleteFontColor();
    s.CompletionSmooth = a.CompletionSmooth();
    s.ShowGradient = a.ShowGradient();
    s.Steps = a.Steps();
    s.UnCompleteColor = a.UnCompleteColor() == clNone ? FState.Color : a.UnCompleteColor();
    // A range without width has no share to show: the bar stays empty.
    const int range = G.CellErrLen() - G.CellErrFrom();
    const double value = StrToFloatDef(Trim(FOwner.CellText(ACol, ARow)), 0);
    const int percent = range == 0 ? 0
                                   : static_cast<int>(std::nearbyint(std::abs(value - G.CellErrFrom()) / range * 100));
    DrawLevelProgressBar(ACanvas, R, percent, s);
}

void TGridPainter::DrawCellButton(TCanvas& ACanvas, int ACol, int ARow, const TRect& R, TRect G,
                                  const TCellGraphic& Graphic, bool Enabled)
{
    const TControlLook& look = *FState.ControlLook;
    if (look.NoDisabledButtonLook()) Enabled = true;
    const bool themed = render::ControlsThemeBinder().ThemeActive() && CommonControlsThemed();
    int style = look.FlatButton() ? 2 : themed ? 0 : 1;
    const TColorTones& tones = FSettings.ColorTones;
    if (FSettings.Flat && tones.Background.BrushColor != clNone) style = 3;
    const bool expand = Graphic.CellType() == ctExpand;
    int state = Graphic.CellBoolean() ? 2 : FMarks.HoverButton == TGridCoord{ACol, ARow} ? 1 : 0;
    if (!Enabled && !expand) state = 3;
    if (expand) {
        // At the cell's far side with its arrow, both mirrored right to left.
        const TCellMirror mirror(ACanvas, R, FState.MirroredLayout);
        DrawPushButton(ACanvas, FOwner.Handle(), {R.Right - 13, R.Top, R.Right, R.Top + 13}, style, state, tones);
        const bool expanded = Graphic.CellVar().VarType() == varBoolean && Graphic.CellVar().AsBoolean();
        ACanvas.Pen()->SetColor(clBlack);
        ACanvas.Pen()->SetWidth(1);
        ACanvas.MoveTo(R.Right - 10, R.Top + (expanded ? 8 : 5));
        ACanvas.LineTo(R.Right - 7, R.Top + (expanded ? 5 : 8));
        ACanvas.LineTo(R.Right - 3, R.Top + (expanded ? 9 : 4));
        return;
    }
    {
        // The bevel is lit from the right in a right-to-left grid.
        const TCellMirror mirror(ACanvas, G, FState.MirroredLayout);
        DrawPushButton(ACanvas, FOwner.Handle(), G, style, state, tones);
    }
    if (state == 2) OffsetRect(G, FState.MirroredLayout ? -1 : 1, 1);
    TRect caption = G;
    ++caption.Left;
    if (Graphic.CellType() == ctBitButton)
        if (const auto* glyph = dynamic_cast<const TBitmap*>(Graphic.CellBitmap()); glyph && !glyph->Empty()) {
            TBitmap copy;
            copy.Assign(glyph);
            copy.SetTransparent(true);
            ACanvas.Draw(G.Left + 1, G.Top + 1, &copy);
            caption.Left += glyph->Width() + 2;
        }
    if (style == 3) {
        const TColorTone& tone = state == 3   ? tones.Disabled
                                 : state == 2 ? tones.Selected
                                 : state == 1 ? tones.Hover
                                              : tones.Background;
        ACanvas.Font()->SetColor(tone.TextColor);
    }
    std::string text = Graphic.CellText();
    TTextFormat format{tfCenter, tfVerticalCenter, tfEndEllipsis};
    format.Include(text.find('\r') != std::string::npos ? tfWordBreak : tfSingleLine);
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.TextRect(caption, text, format);
    ACanvas.Brush()->SetStyle(bsSolid);
}

} // namespace grid
