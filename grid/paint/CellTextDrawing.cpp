// The text of one cell: selection colours, password masking, the cell's
// background picture or gradient, plain text with its alignment, wrapping,
// lines, ellipsis, link look and error marker, HTML through the markup
// renderer, rich text through its layout, and text turned by an angle.
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"

#include <algorithm>

#include "grid/base/MouseActions.h"
#include "grid/base/QuillUtilCellText.h"
#include "grid/base/QuillUtilIndicators.h"
#include "grid/base/QuillUtilPaint.h"
#include "grid/base/QuillUtilText.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/paint/GridPainter.h"
#include "grid/paint/RichText.h"
#include "grid/paint/RotatedText.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLRenderer.h"
#include "grid/print/GridPrinter.h"
#include "platform/graphics/DeviceContext.h"

#include <cmath>
#include <optional>

namespace {

TTextFormat PlainTextFormat(TAlignment HA, TVAlignment VA, bool WW, bool MultiLine)
{
    TTextFormat format{tfNoPrefix, tfExpandTabs};
    if (WW) {
        format.Include(tfWordBreak);
        format.Include(tfEditControl);
    } else if (!MultiLine) {
        format.Include(tfSingleLine);
    }
    format.Include(HA == taRightJustify ? tfRight : HA == taCenter ? tfCenter : tfLeft);
    format.Include(VA == vtaBottom ? tfBottom : VA == vtaCenter ? tfVerticalCenter : tfTop);
    return format;
}

} // namespace

void TQuillStringGrid::DrawRichTextCell(int RCol, int ARow, const TRect& ARect, TCanvas& Canvas)
{
    if (ComponentState().Contains(csDesigning)) return;
    std::vector<grid::TRichRun> runs;
    CellToRich(RCol, ARow, runs);
    // A selected cell on screen shows its text in the selection's text
    // colour unless rich texts keep their own; a page always keeps them.
    const int displayCol = DisplColIndex(RCol);
    const TMouseActions& mouse = *FMouseActions;
    const bool current = displayCol == Col() && ARow == Row() && Focused();
    const bool selected =
        (!mouse.DisjunctRowSelect() && IsSelected(displayCol, ARow) &&
         (!current || Options().Contains(goDrawFocusSelected))) ||
        (mouse.DisjunctRowSelect() && RowSelect(RowFlagIndex(ARow))) ||
        (mouse.DisjunctColSelect() && ColSelect(displayCol));
    if (selected && !FSelectionRTFKeep && !FPrinting->Printing() && FSelectionTextColor != clNone)
        for (grid::TRichRun& run : runs) run.Color = FSelectionTextColor;
    // The rich text keeps its own inset inside the rectangle, at the canvas's resolution.
    int dpi = GetDeviceCaps(Canvas.Handle(), LOGPIXELSX);
    if (dpi <= 0) dpi = ScreenPixelsPerInch;
    const int e = static_cast<int>(std::lround(FXYOffset.X * dpi / static_cast<double>(ScreenPixelsPerInch)));
    const TRect r{ARect.Left + e, ARect.Top + e, std::max(ARect.Left + e, ARect.Right - e),
                  std::max(ARect.Top + e, ARect.Bottom - e)};
    // Lines break at the rectangle's edge where the cell wraps its text.
    bool wrap = WordWrap();
    if (const TCellProperties* props = FindProps(RCol, ARow)) wrap = props->WordWrap();
    DoGetWordWrap(RCol, ARow, wrap);
    grid::LayoutRichText(Canvas, r, runs, wrap);
}

TRect TQuillStringGrid::CellTextRect(int ACol, int ARow, TRect ARect)
{
    if (IsFixed(ACol, ARow)) {
        ARect.Left += GridLineWidth();
        ARect.Top += GridLineWidth();
    }
    ARect.Left += FXYOffset.X;
    ARect.Top += FXYOffset.Y;
    if (!FXYOffsetTopLeftOnly) ARect.Right -= FXYOffset.X;
    if (RealColIndex(ACol) == 0 && HasNodes() && !IsNode(ARow)) ARect.Left += GetNodeIndent(ARow);
    return ARect;
}

void TQuillStringGrid::DrawCellText(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState,
                                    TAlignment HA, TVAlignment VA, bool WW, const TCellGraphic* Graphic)
{
    const int realCol = RealColIndex(ACol);
    const bool fixed = AState.Contains(gdFixed);
    TBrush& brush = *ACanvas.Brush();
    TFont& font = *ACanvas.Font();

    // The selection's colours: selected, or in a selected row of a row-selecting grid.
    TColor linkColor = FURLColor;
    bool selected = !fixed && (AState.Contains(gdSelected) ||
                               (Options().Contains(goRowSelect) && ACol >= FixedCols() &&
                                ACol < ColCount() - FFixedRightCols && ARow >= FixedRows() &&
                                RowSelect(RowFlagIndex(ARow))));
    if (selected && FShowSel) {
        if (FSelectionColor != clNone) brush.SetColor(FSelectionColor);
        if (FSelectionTextColor != clNone) {
            font.SetColor(FSelectionTextColor);
            linkColor = FSelectionTextColor;
        }
    }

    std::string text = GetFormattedCell(realCol, ARow);
    int kind = ClassifyCellText(text, FEnableHTML);
    if (kind == grid::ctkFormula) {
        GetDisplayCellText(realCol, ARow, text);
        kind = ClassifyCellText(text, FEnableHTML);
    }
    int errPos = 0, errLen = 0;
    GetMarker(realCol, ARow, errPos, errLen);
    bool password = false;
    DoIsPasswordCell(realCol, ARow, password);
    if (password) {
        // One mask character for each character, not for each byte.
        const std::string mask = rtl::Utf8Encode(PasswordChar());
        std::string masked;
        for (size_t n = rtl::Utf8Length(text); n > 0; --n) masked += mask;
        text = masked;
    }

    // A data cell left out of a disjunct row or column selection shows
    // unselected while the mouse is up, whatever the framework marked.
    const TMouseActions& mouse = *FMouseActions;
    if (!fixed && ACol >= FixedCols() && ARow >= FixedRows() && GridState() != gsSelecting &&
        ((mouse.DisjunctRowSelect() && !RowSelect(RowFlagIndex(ARow))) ||
         (mouse.DisjunctColSelect() && !ColSelect(ACol)))) {
        brush.SetColor(Color());
        font.SetColor(Font().Color());
        linkColor = FURLColor;
        selected = false;
        DoGetCellColor(realCol, ARow, AState, &brush, &font);
        if (const int zoom = FPainter->Marks().Zoom; zoom != 0) font.SetSize(std::max(1, font.Size() + zoom));
    }

    // The background picture or gradient, where the cell has no colour of its own.
    TBackGround& background = *FBackGround;
    const bool fixedCell = fixed || ACol < FixedCols() || ARow < FixedRows();
    const bool covered = background.Cells() == bcAll || (background.Cells() == bcFixed) == fixedCell;
    const bool gradient = background.Display() == bdGradientHorz || background.Display() == bdGradientVert;
    const bool ownColour = Colors(realCol, ARow) != clNone;
    if (covered && !gradient && !background.Bitmap()->Empty() && !ownColour && !selected) {
        TRect r = ARect;
        r.Left -= GridLineWidth() - 1;
        r.Top -= GridLineWidth() - 1;
        if (background.Display() == bdTile) {
            // The tiles run on from the first cell the background covers as
            // if nothing were scrolled, so the picture moves with the cells.
            const bool normalOnly = background.Cells() == bcNormal;
            const TRect cell = CellRect(ACol, ARow);
            TPoint origin{cell.Left, cell.Top};
            for (int c = normalOnly ? FixedCols() : 0; c < ACol; ++c) origin.X -= ColWidths(c) + GridLineWidth();
            for (int rw = normalOnly ? FixedRows() : 0; rw < ARow; ++rw) origin.Y -= RowHeights(rw) + GridLineWidth();
            grid::TGridPainter::TileCellBackground(ACanvas, *background.Bitmap(), origin, r);
        } else {
            grid::TGridPainter::DrawCellBackgroundBitmap(ACanvas, *background.Bitmap(),
                                                         {background.Left(), background.Top()}, r);
        }
    } else if (covered && gradient) {
        const bool control = BaseCellTypeIn(realCol, ARow, {ctCheckBox, ctDataCheckBox, ctRadio, ctButton, ctBitButton});
        const bool focused = AState.Contains(gdFocused);
        const bool hidden = (selected && !focused) || (focused && Options().Contains(goDrawFocusSelected));
        if ((!ownColour || control) && (!hidden || !FShowSel)) {
            const int g = GridLineWidth();
            const bool horizontal = background.Display() == bdGradientHorz;
            grid::TGridPainter::DrawCellBackgroundGradient(ACanvas, background.Color(), background.ColorTo(),
                                                           horizontal, horizontal ? ClientWidth() : ClientHeight(),
                                                           {ARect.Left - 1, ARect.Top - g, ARect.Right, ARect.Bottom + g - 1});
        }
    }
    if (text.empty()) return;

    TRect r = CellTextRect(ACol, ARow, ARect);
    if (r.Right <= r.Left) return;
    // A cell scrolled inside shows its text moved up by the position, within the cell.
    std::optional<grid::TCanvasClip> scrolled;
    if (Graphic && Graphic->CellType() == ctScrollbar && Graphic->CellIndex() > 0) {
        scrolled.emplace(ACanvas, ARect);
        r.Top -= Graphic->CellIndex();
    }

    ACanvas.Brush()->SetStyle(bsClear);
    const bool sortHeader = IsSortHeader(ACol, ARow);
    // The indicator sits at the top, the middle or the bottom as the text does.
    auto indicatorY = [&] {
        return VA == vtaTop ? ARect.Top + 8 : VA == vtaCenter ? ARect.Top + (ARect.Bottom - ARect.Top) / 2 : ARect.Bottom - 8;
    };
    if (kind == grid::ctkHTML) {
        const grid::TPaintMarks& marks = FPainter->Marks();
        THTMLRenderParams params;
        params.Images = GetCellImageList(realCol, ARow);
        params.LinkColor = linkColor;
        params.WordWrap = WW && !FEnhTextSize;
        params.PictureCache = FImageCache.get();
        params.Selected = AState.Contains(gdSelected) && !fixed;
        // Links underlined only under the pointer, and a held BUTTON pressed.
        params.HoverOnly = URLUnderlineOnHover();
        params.HoverLink = marks.LinkCell == TGridCoord{ACol, ARow} ? marks.HoverLink : 0;
        if (marks.HeldCellButton.X >= 0 && marks.HeldCellButton == TPoint{realCol, ARow}) {
            params.HandleMouseDown = true;
            params.XPos = marks.HeldCellButtonAt.X;
            params.YPos = marks.HeldCellButtonAt.Y;
        }
        THTMLRenderResult result;
        --r.Left;
        if (sortHeader) r.Right -= 10;
        RenderHTMLText(&ACanvas, text, r, params, result);
        if (sortHeader) DrawSortIndicator(ACanvas, realCol, r.Right + 2, indicatorY());
    } else if (kind == grid::ctkRTF) {
        ACanvas.Pen()->SetColor(brush.Color());
        if (!(AState.Contains(gdSelected) && !AState.Contains(gdFocused) && FSelectionColor == clNone))
            ACanvas.FillRect(r);
        ACanvas.Brush()->SetStyle(bsClear);
        DrawRichTextCell(realCol, ARow, r, ACanvas);
        font.SetColor(clBlack);
    } else if (Graphic && Graphic->CellType() == ctRotated) {
        const int angle = Graphic->CellAngle();
        ACanvas.Font()->SetOrientation(angle * 10);
        TRect origin = ARect;
        grid::RotatedTextOrigin(ACanvas, origin, angle, text, HA, VA);
        ACanvas.TextRect(ARect, origin.Left, origin.Top, text);
        ACanvas.Font()->SetOrientation(0);
    } else {
        const bool multiLine = MultiLineCells();
        if (sortHeader && HA == taCenter) r.Left += 10;
        // A link shows underlined in the link colour, without its scheme unless asked.
        const bool link = URLShow() && IsURLText(GetCellEx(realCol, ARow));
        const TFontStyles plainStyle = font.Style();
        if (link) {
            if (!URLFull()) StripURLScheme(text);
            TFontStyles style = plainStyle;
            style.Include(fsUnderline);
            font.SetStyle(style);
            font.SetColor(linkColor);
        }
        TTextFormat format = PlainTextFormat(HA, VA, WW, multiLine);
        const bool oneLine = CountLines(text, multiLine) <= 1;
        if (oneLine && !WW) {
            text = TakeFirstLine(text, false);
            if (FEnhTextSize) format.Include(tfEndEllipsis);
        }
        if (WW && FEnhTextSize && !multiLine) format.Include(tfEndEllipsis);
        const bool lines = WW || (multiLine && !oneLine);
        if (lines && VA != vtaTop) {
            // Text of several lines has no vertical flag of its own: its height moves it.
            TRect measured = r;
            std::string copy = text;
            TTextFormat calc = PlainTextFormat(HA, vtaTop, WW, multiLine);
            calc.Include(tfCalcRect);
            ACanvas.TextRect(measured, copy, calc);
            const int room = (r.Bottom - r.Top) - (measured.Bottom - measured.Top);
            if (room > 0) r.Top += VA == vtaBottom ? room : room / 2;
        }
        if (lines) {
            // A line the cell cannot show whole stays out, rather than showing
            // cut through its letters.
            const int lineHeight = std::max(1, ACanvas.TextHeight("Wg"));
            r.Bottom = std::min(r.Bottom, r.Top + std::max(1, (r.Bottom - r.Top) / lineHeight) * lineHeight);
        }
        ACanvas.TextRect(r, text, format);
        if (errLen > 0 && (!Graphic || Graphic->CellType() == ctEmpty || Graphic->CellType() == ctValue))
            DrawErrorUnderline(*this, ACanvas, text, r, ACanvas.TextHeight("hg"), errPos, errLen);
        if (sortHeader) {
            const int w = std::max(0, std::min(ARect.Right - ARect.Left - 16, ACanvas.TextWidth(text)));
            const int x = HA == taLeftJustify ? ARect.Left + w + (r.Left - ARect.Left) + 10
                          : HA == taRightJustify ? ARect.Right - w - 10
                                                 : ARect.Left + 8;
            DrawSortIndicator(ACanvas, realCol, x, indicatorY());
        }
        if (link) font.SetStyle(plainStyle);
    }
    ACanvas.Brush()->SetStyle(bsSolid);
}
