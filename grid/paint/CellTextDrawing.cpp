// The text of one cell: selection colours, password masking, the cell's
// background picture or gradient, plain text with its alignment, wrapping,
// lines, ellipsis, link look and error marker, HTML through the markup
// renderer, rich text through its layout, and text turned by an angle.
#include "grid/paint/GridPainter.h"

#include "grid/CellLayout.h"
#include "grid/NodeRows.h"
#include "grid/base/BaseGrid.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/RowStore.h"
#include "grid/model/CellGraphic.h"

#include <algorithm>

#include "grid/settings/MouseActions.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilIndicators.h"
#include "grid/util/QuillUtilPaint.h"
#include "grid/util/QuillUtilText.h"
#include "grid/base/CellProperties.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/paint/CellTextFormat.h"
#include "grid/paint/PageCanvas.h"
#include "grid/paint/PlainCellText.h"
#include "grid/paint/RichText.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLRenderer.h"
#include "platform/graphics/DeviceContext.h"

#include <cmath>
#include <optional>

namespace grid {

void TGridPainter::DrawRichTextCell(int RCol, int ARow, const TRect& ARect, TCanvas& Canvas)
{
    const TStep taken(*this);
    TPaintOwner& owner = FOwner;
    if (FState.Designing) return;
    std::vector<TRichRun> runs = RichRunsOfText(owner.Base.GetCellEx(RCol, ARow));
    // A selected cell on screen shows its text in the selection's text
    // colour unless rich texts keep their own; a page always keeps them.
    const int displayCol = FLayout.DisplColIndex(RCol);
    const TMouseActions& mouse = *FState.MouseActions;
    const bool current = displayCol == FState.Col && ARow == FState.Row && FState.Focused;
    const bool selected =
        (!mouse.DisjunctRowSelect() && CellSelected(displayCol, ARow) &&
         (!current || FState.Options.Contains(goDrawFocusSelected))) ||
        (mouse.DisjunctRowSelect() && RowPicked(ARow)) ||
        (mouse.DisjunctColSelect() && ColPicked(displayCol));
    const TColor selectionText = FSettings.SelectionTextColor;
    if (selected && !FSettings.SelectionRTFKeep && !FState.Printing && selectionText != clNone)
        for (TRichRun& run : runs) run.Color = selectionText;
    // The rich text keeps its own inset inside the rectangle, at the canvas's resolution.
    int dpi = GetDeviceCaps(Canvas.Handle(), LOGPIXELSX);
    if (dpi <= 0) dpi = ScreenPixelsPerInch;
    const int e = static_cast<int>(std::lround(FSettings.XYOffset.X * dpi / static_cast<double>(ScreenPixelsPerInch)));
    const TRect r{ARect.Left + e, ARect.Top + e, std::max(ARect.Left + e, ARect.Right - e),
                  std::max(ARect.Top + e, ARect.Bottom - e)};
    // Lines break at the rectangle's edge where the cell wraps its text.
    bool wrap = FState.WordWrap;
    if (const TCellProperties* props = owner.Looks.Shown(RCol, ARow)) wrap = props->WordWrap();
    owner.GetWordWrap(RCol, ARow, wrap);
    LayoutRichText(Canvas, r, runs, wrap);
}

TRect TGridPainter::CellTextRect(int ACol, int ARow, TRect ARect)
{
    const TStep taken(*this);
    TPaintOwner& owner = FOwner;
    if (owner.Base.IsFixed(ACol, ARow)) {
        ARect.Left += FState.GridLineWidth;
        ARect.Top += FState.GridLineWidth;
    }
    const TPoint offset = FSettings.XYOffset;
    ARect.Left += offset.X;
    ARect.Top += offset.Y;
    if (!FSettings.XYOffsetTopLeftOnly) ARect.Right -= offset.X;
    if (FLayout.RealColIndex(ACol) == 0 && FState.HasNodes && !grid::IsNode(owner.Base, ARow))
        ARect.Left += owner.Base.GetNodeIndent(ARow);
    return ARect;
}

void TGridPainter::DrawCellText(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState,
                                TAlignment HA, TVAlignment VA, bool WW, const TCellGraphic* Graphic)
{
    const TStep taken(*this);
    TPaintOwner& owner = FOwner;
    const TPaintSettings& look = FSettings;
    const int realCol = FLayout.RealColIndex(ACol);
    const bool fixed = AState.Contains(gdFixed);
    TBrush& brush = *ACanvas.Brush();
    TFont& font = *ACanvas.Font();

    // The selection's colours: selected, or in a selected row of a row-selecting grid.
    const int fixedCols = FState.FixedCols, fixedRows = FState.FixedRows;
    const bool showSel = FState.ShowSelection;
    TColor linkColor = look.URLColor;
    bool selected = !fixed && (AState.Contains(gdSelected) ||
                               (FState.Options.Contains(goRowSelect) && ACol >= fixedCols &&
                                ACol < FState.ColCount - FState.FixedRightCols && ARow >= fixedRows &&
                                RowPicked(ARow)));
    if (selected && showSel) {
        if (look.SelectionColor != clNone) brush.SetColor(look.SelectionColor);
        if (look.SelectionTextColor != clNone) {
            font.SetColor(look.SelectionTextColor);
            linkColor = look.SelectionTextColor;
        }
    }

    std::string text = owner.FormattedCell(realCol, ARow);
    int kind = ClassifyCellText(text, look.EnableHTML);
    if (kind == ctkFormula) {
        owner.DisplayCellText(realCol, ARow, text);
        kind = ClassifyCellText(text, look.EnableHTML);
    }
    // A formula's error marker points into the formula: it is drawn only where the formula is
    // what the cell shows, not under a result or an error's name, whose letters it has nothing
    // to do with.
    int errPos = 0, errLen = 0;
    owner.GetMarker(realCol, ARow, errPos, errLen);
    if (errLen > 0) {
        const std::string& stored = owner.Rows.DisplText(realCol, ARow);
        if (ClassifyCellText(stored, false) == ctkFormula && text != stored) errLen = 0;
    }
    if (owner.IsPasswordCell(realCol, ARow)) text = MaskedPassword(text, FState.PasswordChar);

    // A data cell left out of a disjunct row or column selection shows
    // unselected while the mouse is up, whatever the framework marked.
    const TMouseActions& mouse = *FState.MouseActions;
    if (!fixed && ACol >= fixedCols && ARow >= fixedRows && !FState.Selecting &&
        ((mouse.DisjunctRowSelect() && !RowPicked(ARow)) ||
         (mouse.DisjunctColSelect() && !ColPicked(ACol)))) {
        brush.SetColor(FState.Color);
        font.SetColor(FState.Font->Color());
        linkColor = look.URLColor;
        selected = false;
        owner.GetCellColor(realCol, ARow, AState, brush, font, false);
        if (const int zoom = FMarks.Zoom; zoom != 0) font.SetSize(std::max(1, font.Size() + zoom));
    }

    // The background picture or gradient, where the cell has no colour of its own.
    TBackGround& background = *FSettings.BackGround;
    const int lineWidth = FState.GridLineWidth;
    const bool fixedCell = fixed || ACol < fixedCols || ARow < fixedRows;
    const bool covered = background.Cells() == bcAll || (background.Cells() == bcFixed) == fixedCell;
    const bool gradient = background.Display() == bdGradientHorz || background.Display() == bdGradientVert;
    const TCellProperties* shown = owner.Looks.Shown(realCol, ARow);
    const bool ownColour = shown && shown->BrushColor() != clNone;
    if (covered && !gradient && !background.Bitmap()->Empty() && !ownColour && !selected) {
        TRect r = ARect;
        r.Left -= lineWidth - 1;
        r.Top -= lineWidth - 1;
        if (background.Display() == bdTile) {
            // The tiles run on from the first cell the background covers as
            // if nothing were scrolled, so the picture moves with the cells.
            const bool normalOnly = background.Cells() == bcNormal;
            const TRect cell = FLayout.CellRect(ACol, ARow);
            TPoint origin{cell.Left, cell.Top};
            for (int c = normalOnly ? fixedCols : 0; c < ACol; ++c) origin.X -= FLayout.ColWidth(c) + lineWidth;
            for (int rw = normalOnly ? fixedRows : 0; rw < ARow; ++rw) origin.Y -= FLayout.RowHeight(rw) + lineWidth;
            TileCellBackground(ACanvas, *background.Bitmap(), origin, r);
        } else {
            DrawCellBackgroundBitmap(ACanvas, *background.Bitmap(), {background.Left(), background.Top()}, r);
        }
    } else if (covered && gradient) {
        const bool control =
            owner.Graphics.BaseCellTypeIn(realCol, ARow, {ctCheckBox, ctDataCheckBox, ctRadio, ctButton, ctBitButton});
        const bool focused = AState.Contains(gdFocused);
        const bool hidden = (selected && !focused) || (focused && FState.Options.Contains(goDrawFocusSelected));
        if ((!ownColour || control) && (!hidden || !showSel)) {
            const int g = lineWidth;
            const bool horizontal = background.Display() == bdGradientHorz;
            DrawCellBackgroundGradient(ACanvas, background.Color(), background.ColorTo(), horizontal,
                                       horizontal ? FLayout.ClientWidth() : FLayout.ClientHeight(),
                                       {ARect.Left - 1, ARect.Top - g, ARect.Right, ARect.Bottom + g - 1});
        }
    }
    if (text.empty()) return;

    TRect r = CellTextRect(ACol, ARow, ARect);
    if (r.Right <= r.Left) return;
    // A cell scrolled inside shows its text moved up by the position, within the cell.
    std::optional<TCanvasClip> scrolled;
    if (Graphic && Graphic->CellType() == ctScrollbar && Graphic->CellIndex() > 0) {
        scrolled.emplace(ACanvas, ARect);
        r.Top -= Graphic->CellIndex();
    }

    ACanvas.Brush()->SetStyle(bsClear);
    const TPageCanvas pixels = TPageCanvas::Pixels(ACanvas);
    TTextPaintState screen;
    screen.Units = &pixels;
    const bool sortHeader = IsSortHeader(ACol, ARow);
    // The indicator sits at the top, the middle or the bottom as the text does.
    // The mark is kept inside the cell, however narrow the column.
    auto drawSortMark = [&](int X) {
        const TCanvasClip inside(ACanvas, ARect);
        DrawSortIndicator(ACanvas, realCol, X,
                          VA == vtaTop      ? ARect.Top + 8
                          : VA == vtaCenter ? ARect.Top + (ARect.Bottom - ARect.Top) / 2
                                            : ARect.Bottom - 8);
    };
    if (kind == ctkHTML) {
        const TPaintMarks& marks = FMarks;
        THTMLRenderParams params;
        params.Images = owner.CellImageList(realCol, ARow);
        params.LinkColor = linkColor;
        params.WordWrap = WW && !look.EnhTextSize;
        params.PictureCache = FSettings.ImageCache.get();
        params.Selected = AState.Contains(gdSelected) && !fixed;
        // Links underlined only under the pointer, and a held BUTTON pressed.
        params.HoverOnly = FState.URLUnderlineOnHover;
        params.HoverLink = marks.LinkCell == TGridCoord{ACol, ARow} ? marks.HoverLink : 0;
        if (marks.HeldCellButton.X >= 0 && marks.HeldCellButton == TPoint{realCol, ARow}) {
            params.HandleMouseDown = true;
            params.XPos = marks.HeldCellButtonAt.X;
            params.YPos = marks.HeldCellButtonAt.Y;
        }
        THTMLRenderResult result;
        --r.Left;
        // The text's width is not known before it is rendered: the mark takes the room's end.
        const std::optional<TSortHeadingPlaces> places =
            sortHeader ? std::optional(PlaceSortHeading(ARect, r, r.Right - r.Left, taLeftJustify, SortMarkReach()))
                       : std::nullopt;
        if (places) r = places->Text;
        if (r.Right > r.Left) RenderHTMLText(&ACanvas, text, r, params, result);
        if (places) drawSortMark(places->MarkX);
    } else if (kind == ctkRTF) {
        ACanvas.Pen()->SetColor(brush.Color());
        if (!(AState.Contains(gdSelected) && !AState.Contains(gdFocused) && look.SelectionColor == clNone))
            ACanvas.FillRect(r);
        ACanvas.Brush()->SetStyle(bsClear);
        DrawRichTextCell(realCol, ARow, r, ACanvas);
        font.SetColor(clBlack);
    } else if (Graphic && Graphic->CellType() == ctRotated) {
        TPlainTextLayout turned{HA, VA};
        turned.Angle = Graphic->CellAngle();
        DrawPlainCellText(screen, text, turned, ARect, ARect);
    } else {
        const bool multiLine = FState.MultiLineCells;
        // A link shows underlined in the link colour, without its scheme unless asked.
        const bool link = FState.URLShow && IsURLText(owner.Base.GetCellEx(realCol, ARow));
        const TFontStyles plainStyle = font.Style();
        if (link) {
            if (!FState.URLFull) StripURLScheme(text);
            TFontStyles style = plainStyle;
            style.Include(fsUnderline);
            font.SetStyle(style);
            font.SetColor(linkColor);
        }
        TPlainTextLayout layout{HA, VA, WW, multiLine, look.EnhTextSize};
        // A cell shows no more of a long text than its room holds; the rest is never laid out.
        KeepShowablePart(pixels, text, layout, r.Right - r.Left, r.Bottom - r.Top);
        // A sorted heading's text gives way to its mark: it is cut short where the mark begins.
        std::optional<TSortHeadingPlaces> places;
        if (sortHeader) {
            places = PlaceSortHeading(ARect, r, ACanvas.TextWidth(text.substr(0, text.find('\n'))), HA, SortMarkReach());
            r = places->Text;
        }
        if (r.Right > r.Left) {
            if (!link)
                owner.FitShownText(realCol, ARow, text, r.Right - r.Left,
                                   [&ACanvas](const std::string& s) { return ACanvas.TextWidth(s); });
            r = DrawPlainCellText(screen, text, layout, r, r);
            if (errLen > 0 && (!Graphic || Graphic->CellType() == ctEmpty || Graphic->CellType() == ctValue))
                DrawErrorUnderline(owner.Base, ACanvas, text, r, ACanvas.TextHeight("hg"), errPos, errLen);
        }
        if (places) drawSortMark(places->MarkX);
        if (link) font.SetStyle(plainStyle);
    }
    ACanvas.Brush()->SetStyle(bsSolid);
}

} // namespace grid
