// A cell's text on a printed page: HTML through the markup renderer, rich text
// through its layout, wrapped in its column, a single line (cut short where the
// grid asks), turned by an angle, or several lines.
#include "grid/paint/PrintedCellPainter.h"

#include "grid/paint/PageCanvas.h"
#include "grid/paint/RotatedText.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilText.h"
#include "platform/graphics/Canvas.h"
#include "render/HTMLRenderer.h"

#include <cmath>
#include <numbers>

namespace grid {

std::string TPrintedCellPainter::CellText(TPrintedCellOwner& Owner, int ACol, int ARow)
{
    if (Owner.HasDataControl(ACol, ARow)) return {};
    std::string text = Owner.FormattedCell(ACol, ARow);
    const int kind = ClassifyCellText(text, Owner.TextLook().EnableHTML);
    if (kind == ctkFormula) {
        Owner.DisplayCellText(ACol, ARow, text);
    } else if (kind == ctkRTF) {
        std::vector<TRichRun> runs;
        Owner.CellToRich(ACol, ARow, runs);
        text.clear();
        for (const TRichRun& run : runs) text += run.Text;
    }
    return text;
}

std::vector<std::string> TPrintedCellPainter::TextLines(std::string Text, bool Multiline)
{
    std::vector<std::string> lines;
    if (!Multiline) return {TakeFirstLine(Text, false)};
    do {
        lines.push_back(TakeFirstLine(Text, true));
    } while (!Text.empty());
    return lines;
}

TPrintedText TPrintedCellPainter::Text(int ACol, int ARow, TVAlignment VA)
{
    TPrintedText printed;
    printed.Text = CellText(FOwner, ACol, ARow);
    printed.Look = FOwner.TextLook();
    const bool html = printed.Look.EnableHTML;
    // The kind is the stored text's; a formula's is its shown text's.
    printed.Kind = FOwner.HasDataControl(ACol, ARow) ? ctkPlain : ClassifyCellText(FOwner.FormattedCell(ACol, ARow), html);
    if (printed.Kind == ctkFormula) printed.Kind = ClassifyCellText(printed.Text, html);
    printed.HA = FOwner.CellAlignment(ACol, ARow);
    printed.VA = VA;
    printed.LineHeight = FState.Page->TextHeight("gh") + FState.RowSpacing;
    printed.LineHeight += printed.LineHeight / 8;
    printed.Lines = TextLines(printed.Text, printed.Look.MultiLineCells);
    int angle = 0;
    if (FOwner.IsRotated(ACol, ARow, angle)) printed.Angle = angle;
    return printed;
}

void TPrintedCellPainter::PaintText(int ACol, int DisplayCol, int ARow, const TRect& Cell, const TRect& TextCell,
                                    int Space, const TPrintedText& Text)
{
    TPageCanvas& page = *FState.Page;
    TCanvas& canvas = page.Canvas();
    const TPrintTextLook& look = Text.Look;
    const TAlignment ha = Text.HA;
    const TVAlignment va = Text.VA;
    const bool rotated = Text.Angle != 0;
    const int inset = FState.Inset;
    if (Text.Kind == ctkHTML) {
        const TRect device = page.LPtoDP(TextCell);
        canvas.Font()->SetSize(FState.HTMLFontSize);
        THTMLRenderParams params;
        params.Printing = true;
        params.PrintScale = FState.FontRatio;
        params.ShadowColor = clGray;
        params.LinkColor = look.URLColor;
        params.WordWrap = !look.EnhTextSize;
        params.Images = FOwner.CellImageList(ACol, ARow);
        params.PictureCache = &FOwner.ImageCache();
        THTMLRenderResult result;
        RenderHTMLText(&canvas, Text.Text, device, params, result);
    } else if (Text.Kind == ctkRTF) {
        FOwner.DrawRichTextCell(ACol, ARow, page.LPtoDP(Cell), canvas);
    } else if (look.WordWrap && FState.NoAutoSize && !rotated) {
        TRect r = TextCell;
        r.Right = std::min(r.Right, FState.BandRight);
        r.Left += static_cast<int>(std::lround(2 * FState.ResFactor));
        TRect t = r;
        if (ha == taLeftJustify) t.Left += inset;
        else if (ha == taRightJustify) t.Right -= inset;
        TTextFormat format{tfWordBreak, tfEditControl, tfExpandTabs, tfNoPrefix, tfTop};
        format.Include(ha == taRightJustify ? tfRight : ha == taCenter ? tfCenter : tfLeft);
        page.TextRect(t, Text.Text, format);
    } else if (Text.Lines.size() == 1) {
        TRect t = TextCell;
        t.Bottom = t.Top - Space - FState.RowSpacing;
        t.Right = std::min(t.Right, FState.BandRight);
        std::string line = Text.Lines.front();
        if (look.URLShow && !look.URLFull) StripURLScheme(line);
        const TPoint ext = FOwner.CellExt(DisplayCol, ARow);
        if (ext.Y > 0) t.Bottom -= ext.Y * (FState.RowSpacing + Space);
        if (rotated) {
            // Placed in device pixels, where the screen's rule for turned text applies as it is.
            TRect d = page.LPtoDP(t);
            const double theta = Text.Angle * std::numbers::pi / 180.0;
            const int w = canvas.TextWidth(line), h = canvas.TextHeight(line);
            PlaceRotatedText(d, ha, va, Text.Angle, std::abs(static_cast<int>(std::trunc(std::cos(theta) * w))),
                             std::abs(static_cast<int>(std::trunc(std::sin(theta) * h))),
                             std::abs(static_cast<int>(std::trunc(std::sin(theta) * w))),
                             std::abs(static_cast<int>(std::trunc(std::cos(theta) * h))));
            canvas.TextRect(page.LPtoDP(Cell), d.Left, d.Top, line);
        } else if (look.EnhTextSize && FState.NoAutoSize) {
            // The screen's text offsets, added as they are.
            TRect e = TextCell;
            e.Left += look.XYOffset.X;
            e.Top = t.Top + look.XYOffset.Y;
            e.Right = t.Right;
            TTextFormat format{tfSingleLine, tfEndEllipsis, tfNoPrefix};
            format.Include(ha == taRightJustify ? tfRight : ha == taCenter ? tfCenter : tfLeft);
            page.TextRect(e, line, format);
        } else {
            if (ha == taLeftJustify) t.Left += inset;
            else if (ha == taRightJustify) t.Right -= inset;
            TTextFormat format{tfSingleLine, tfEditControl, tfNoPrefix};
            format.Include(ha == taRightJustify ? tfRight : ha == taCenter ? tfCenter : tfLeft);
            if (va == vtaCenter) format.Include(tfVerticalCenter);
            else if (va == vtaBottom) format.Include(tfBottom);
            page.TextRect(t, line, format);
        }
    } else {
        const int count = static_cast<int>(Text.Lines.size());
        const int step = Text.LineHeight - FState.RowSpacing;
        int offset = 0;
        const bool merged = FOwner.IsMergedCell(DisplayCol, ARow);
        if (!merged && va == vtaCenter) offset = (Space - step * count) / 2;
        else if (!merged && va == vtaBottom) offset = Space - step * count;
        for (int k = 0; k < count; ++k) {
            std::string line = Text.Lines[static_cast<size_t>(k)];
            if (look.URLShow && !look.URLFull) StripURLScheme(line);
            const int w = page.TextWidth(line);
            const int x = ha == taLeftJustify ? TextCell.Left + inset
                          : ha == taRightJustify ? TextCell.Right - inset - w
                                                 : TextCell.Left + (TextCell.Right - TextCell.Left - w) / 2;
            page.TextOutClipped(Cell, x, TextCell.Top - offset - k * step, line);
        }
    }
}

} // namespace grid
