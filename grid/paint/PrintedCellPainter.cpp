// A cell on a printed page: its look, its background, the box its graphic takes,
// and its text: HTML through the markup renderer, rich text through its layout,
// wrapped in its column, a single line (cut short where the grid asks), turned
// by an angle, or several lines.
#include "grid/paint/PrintedCellPainter.h"

#include "grid/paint/CellTextFormat.h"
#include "grid/paint/PageCanvas.h"
#include "grid/paint/RotatedText.h"
#include "grid/model/CellGraphic.h"
#include "grid/util/QuillUtilPaint.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilText.h"
#include "platform/graphics/Canvas.h"
#include "render/HTMLRenderer.h"

#include <cmath>

namespace grid {

namespace {

// Types whose box follows a right or centred cell alignment when the cell has no text to print;
// PaintCell joins this test with an empty text. For other types the side comes from the graphic
// alone.
bool IsCheckBox(TCellType Type)
{
    return Type == ctCheckBox || Type == ctDataCheckBox || Type == ctVirtCheckBox || Type == ctRowCheckBox ||
           Type == ctRadioButton || Type == ctTriStateCheckBox;
}


} // namespace

// An inch is 72 points and 254 tenths of a millimetre, so 8 points at scale 1.0 come to 28.2,
// which is cut toward zero and returned as -28.
int PrintFontHeight(int PointSize, double Scale)
{
    return -static_cast<int>(std::trunc(PointSize * 254.0 / 72.0 * Scale));
}

// Asks the look, prepares the text, then paints the background, the text and last the graphic. The
// graphic's box is worked out before the text is drawn, so that the text can keep clear of it.
// Since y runs upwards, a height is Top - Bottom.
void TPrintedCellPainter::PaintCell(int ACol, int DisplayCol, int ARow, const TRect& Cell, int Space, bool HasLeft,
                                    bool HasTop, int PenWidth, bool GradientDrawn)
{
    TPageCanvas& page = *FState.Page;
    TCanvas& canvas = page.Canvas();
    // Copies, because the canvas's font and brush are replaced and altered below; the end of the
    // method puts these back.
    TFont keptFont;
    keptFont.Assign(canvas.Font());
    TBrush keptBrush;
    keptBrush.Assign(canvas.Brush());

    // The starting brush style and font size go in before Ask, which hands these same objects to
    // the grid by reference. What the grid leaves alone keeps the values set here.
    TPrintedLook asked;
    asked.Brush.SetStyle(bsSolid);
    asked.Font.Assign(canvas.Font());
    asked.Font.SetSize(FState.PrintFontSize);
    asked.Ask(FOwner, DisplayCol, ARow);
    TBrush& brush = asked.Brush;
    TFont& font = asked.Font;
    const TColor colorTo = asked.ColorTo;
    canvas.SetBrush(&brush);
    canvas.SetFont(&font);
    // Set before Text is called, because Text measures its line height on the page with the font
    // in force.
    page.SetFontHeight(PrintFontHeight(font.Size(), FState.FontScale));

    const TPrintedText printed = Text(ACol, ARow, asked.VA);
    const std::string& text = printed.Text;
    const TAlignment ha = printed.HA;

    PaintBackground(Cell, HasLeft, HasTop, PenWidth, colorTo, GradientDrawn);

    const bool rotated = printed.Angle != 0;
    if (rotated) {
        // Orientation counts tenths of a degree: an angle of 90 becomes 900, or -900 where
        // TurnsBack is set.
        canvas.Font()->SetOrientation(FState.TurnsBack ? -printed.Angle * 10 : printed.Angle * 10);
    }

    // The cell's graphic: a box at the side the graphic asks for; the text keeps clear of it.
    TRect textCell = Cell;
    const TCellGraphic* graphic = FState.PrintGraphics ? FOwner.CellGraphic(ACol, ARow) : nullptr;
    TRect box;
    if (graphic) {
        const int cellW = Cell.Right - Cell.Left;
        // Measured in screen pixels, then brought to the page.
        TPoint g = FOwner.CellGraphicExtent(ACol, ARow, static_cast<int>(std::lround(cellW / FState.ResFactor)),
                                              static_cast<int>(std::lround((Cell.Top - Cell.Bottom) / FState.ResFactor)), 1.0);
        // A graphic the screen draws under its text prints before the text, at its drawn size.
        if (g.X == 0 || g.Y == 0) {
            // Reached when the extent has no width or no height. The alignments are local copies,
            // so whatever the layout writes to them is dropped; the placing below asks the graphic
            // itself.
            int w = 0, h = 0;
            bool textVisible = true;
            TCellHAlign cellHA = graphic->CellHAlign();
            TCellVAlign cellVA = graphic->CellVAlign();
            FOwner.CellGraphicLayout(ACol, ARow, w, h, textVisible, cellHA, cellVA);
            // A side that was measured is kept: an extent of 0 by 16 with a layout of 20 by 18
            // gives 20 by 16.
            if (g.X == 0) g.X = w;
            if (g.Y == 0) g.Y = h;
        }
        // At a ResFactor of 2.5, a graphic 16 pixels wide takes 40 tenths of a millimetre.
        int gw = static_cast<int>(std::lround(g.X * FState.ResFactor)), gh = static_cast<int>(std::lround(g.Y * FState.ResFactor));
        // A progress bar takes the cell's width and height.
        const bool bar = graphic->CellType() == ctProgress;
        // Done after the conversion, since the cell's own size is already in page units.
        if (bar || graphic->CellHAlign() == haFull) gw = cellW;
        if (bar || graphic->CellVAlign() == vaFull) gh = Cell.Top - Cell.Bottom;
        // One screen pixel in from the left edge, which stands unless a case below moves the box.
        int x = Cell.Left + static_cast<int>(std::lround(FState.ResFactor));
        // A check box without text follows a right or centred cell alignment before the graphic's
        // own is asked: in a cell from 0 to 200, a box 40 wide starts at 160 or at 80.
        const bool alone = IsCheckBox(graphic->CellType()) && text.empty();
        if (alone && ha == taRightJustify) x = Cell.Right - gw;
        else if (alone && ha == taCenter) x = Cell.Left + (cellW - gw) / 2;
        else if (graphic->CellHAlign() == haRight || graphic->CellHAlign() == haAfterText) x = Cell.Right - gw;
        else if (graphic->CellHAlign() == haCenter) x = Cell.Left + (cellW - gw) / 2;
        const int cellH = Cell.Top - Cell.Bottom;
        int top = Cell.Top;
        // The box hangs down from top. In a cell from 100 down to 0 with gh 40, the bottom case
        // gives 40 and the centre case 70, so a centred box covers 70 down to 30.
        if (graphic->CellVAlign() == vaBottom || graphic->CellVAlign() == vaUnderText) top = Cell.Bottom + gh;
        else if (graphic->CellVAlign() == vaCenter) top = Cell.Top - (cellH - gh) / 2;
        box = {x, top, x + gw, top - gh};
        // A lone check box has no text to make room for. Otherwise a place at the right is told
        // from x itself, which covers haRight and haAfterText together; a graphic at the left
        // moves the start of the text to the box's right edge.
        if (!alone) {
            if (x == Cell.Right - gw) textCell.Right -= gw;
            else if (graphic->CellHAlign() != haCenter && graphic->CellHAlign() != haFull) textCell.Left = box.Right;
        }
        if (graphic->CellVAlign() == vaUnderText) textCell.Bottom = box.Top;
        else if (graphic->CellVAlign() == vaAboveText) textCell.Top = box.Bottom;
    }

    // With a clear brush the text does not fill its rectangle over the background just painted.
    canvas.Brush()->SetStyle(bsClear);
    // A radio group prints no text.
    if (!graphic || graphic->CellType() != ctRadio) PaintText(ACol, DisplayCol, ARow, Cell, textCell, Space, printed);

    canvas.Brush()->SetStyle(bsSolid);
    // The graphic needs a real colour behind it, so a cell without one passes white.
    if (graphic) PaintGraphic(ACol, ARow, *graphic, box, Cell, brush.Color() == clNone ? clWhite : brush.Color());
    if (rotated) canvas.Font()->SetOrientation(0);
    canvas.SetFont(&keptFont);
    canvas.SetBrush(&keptBrush);

}

// With PenWidth 3 and both flags false, a cell from 0 to 200 across and 100 down to 0 becomes 6 to
// 200 and 94 down to 0. The top moves by subtraction because y runs upwards.
TRect TPrintedCellPainter::BackgroundRect(const TRect& Cell, bool HasLeft, bool HasTop, int PenWidth)
{
    TRect back = Cell;
    if (!HasLeft) back.Left += 2 * PenWidth;
    if (!HasTop) back.Top -= 2 * PenWidth;
    return back;
}

// A gradient needs both colours. A cell with no colour paints nothing, and plain white or the
// window colour is skipped too, which leaves the paper as it is.
void TPrintedCellPainter::PaintBackground(const TRect& Cell, bool HasLeft, bool HasTop, int PenWidth, TColor ColorTo,
                                          bool GradientDrawn)
{
    TCanvas& canvas = FState.Page->Canvas();
    const TColor from = canvas.Brush()->Color();
    const TRect back = BackgroundRect(Cell, HasLeft, HasTop, PenWidth);
    if (from != clNone && ColorTo != clNone && GradientDrawn) {
        // Drawn with its row; the canvas's pen is left as drawing it leaves it.
        canvas.Pen()->SetColor(ColorTo);
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetWidth(1);
    } else if (from != clNone && ColorTo != clNone) {
        // The brush is copied and put back around the gradient, because PaintCell goes on using
        // the canvas's brush afterwards.
        TBrush brush;
        brush.Assign(canvas.Brush());
        DrawSteppedGradient(canvas, from, ColorTo, 64, FState.Page->LPtoDP(back), false);
        canvas.SetBrush(&brush);
    } else if (from != clNone && from != clWhite && from != clWindow) {
        FState.Page->FillRect(back);
    }
}


// The image list and picture cache stay the owner's; the result holds pointers to them and must
// not be used once they are gone.
THTMLRenderParams TPrintedCellPainter::HTMLParams(TPrintedCellOwner& Owner, int ACol, int ARow,
                                                  const TPrintTextLook& Look, double PictureScale)
{
    THTMLRenderParams params;
    params.Printing = true;
    params.PrintScale = PictureScale;
    params.ShadowColor = clGray;
    params.LinkColor = Look.URLColor;
    // A text the grid cuts short stays on one line instead of wrapping.
    params.WordWrap = !Look.EnhTextSize;
    params.Images = Owner.CellImageList(ACol, ARow);
    params.PictureCache = &Owner.ImageCache();
    return params;
}

// Classifies the formatted text first, then turns it into what is shown. HTML comes back with its
// markup, which RenderHTMLText needs.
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
    // Masking comes last, so it covers a formula's result or the joined runs and not their source.
    if (Owner.IsPasswordCell(ACol, ARow)) text = MaskedPassword(text, Owner.PasswordChar());
    return text;
}

// Text is taken by value because TakeFirstLine cuts the line off it. Even an empty text gives one
// entry, so PaintText can send it through its single-line branch.
std::vector<std::string> TPrintedCellPainter::TextLines(std::string Text, bool Multiline)
{
    std::vector<std::string> lines;
    if (!Multiline) return {TakeFirstLine(Text, false)};
    // The loop relies on TakeFirstLine shortening Text, and ends once nothing is left.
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
    // The second look at the kind lets a formula whose result is HTML print through the renderer.
    if (printed.Kind == ctkFormula) printed.Kind = ClassifyCellText(printed.Text, html);
    printed.HA = FOwner.CellAlignment(ACol, ARow);
    printed.VA = VA;
    printed.LineHeight = FState.Page->TextHeight("gh") + FState.RowSpacing;
    // Whole-number arithmetic: a text 40 high with a RowSpacing of 4 gives 44, then 44 / 8 = 5 is
    // added, so 49.
    printed.LineHeight += printed.LineHeight / 8;
    printed.Lines = TextLines(printed.Text, printed.Look.MultiLineCells);
    int angle = 0;
    // Without a turn the angle stays 0, which PaintCell and PaintText read as not turned.
    if (FOwner.IsRotated(ACol, ARow, angle)) printed.Angle = angle;
    return printed;
}

// The kind decides first, then wrapping, then the number of lines; turned text is kept out of the
// wrapped branch. PaintCell must have set the font and the clear brush beforehand.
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
        // The rectangle is in device pixels here, so the font takes HTMLFontSize in place of the
        // page height set by PaintCell.
        canvas.Font()->SetSize(FState.HTMLFontSize);
        const THTMLRenderParams params = HTMLParams(FOwner, ACol, ARow, look, FState.FontRatio);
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
        // Wrapped as the screen wraps its texts, always from the top, in whole lines.
        TRect device = page.LPtoDP(t);
        KeepWholeLines(canvas, device);
        std::string text = Text.Text;
        canvas.TextRect(device, text, CellTextFormat(ha, vtaTop, true, false));
    } else if (Text.Lines.size() == 1) {
        TRect t = TextCell;
        // The first row ends below Top: with Top 1000, Space 50 and RowSpacing 4, Bottom is 946.
        t.Bottom = t.Top - Space - FState.RowSpacing;
        t.Right = std::min(t.Right, FState.BandRight);
        std::string line = Text.Lines.front();
        // Works on a copy, so the prepared lines keep their scheme.
        if (look.URLShow && !look.URLFull) StripURLScheme(line);
        const TPoint ext = FOwner.CellExt(DisplayCol, ARow);
        // Rows of a merged cell beyond the first are taken to be as high as the first: an extent
        // of 2 in the example above lowers Bottom by 108 to 838.
        if (ext.Y > 0) t.Bottom -= ext.Y * (FState.RowSpacing + Space);
        if (rotated) {
            // Placed in device pixels by the screen's rule for turned text, with no
            // margin of its own: the text rectangle already keeps inside the lines.
            TRect d = page.LPtoDP(t);
            RotatedTextOrigin(canvas, d, Text.Angle, line, ha, va, 0);
            // The origin comes back in d's Left and Top. Clipping uses the whole cell, since a
            // turned text can reach beyond its first row.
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
            // tfNoPrefix prints an ampersand as itself instead of underlining the next character.
            TTextFormat format{tfSingleLine, tfEditControl, tfNoPrefix};
            format.Include(ha == taRightJustify ? tfRight : ha == taCenter ? tfCenter : tfLeft);
            if (va == vtaCenter) format.Include(tfVerticalCenter);
            else if (va == vtaBottom) format.Include(tfBottom);
            page.TextRect(t, line, format);
        }
    } else {
        const int count = static_cast<int>(Text.Lines.size());
        // Takes out the spacing that Text added: 49 with a RowSpacing of 4 steps by 45.
        const int step = Text.LineHeight - FState.RowSpacing;
        int offset = 0;
        const bool merged = FOwner.IsMergedCell(DisplayCol, ARow);
        // Three lines of 45 in a Space of 200 start 32 down when centred and 65 down at the
        // bottom. A merged cell starts at the top, because Space is the height of its first row
        // alone.
        if (!merged && va == vtaCenter) offset = (Space - step * count) / 2;
        else if (!merged && va == vtaBottom) offset = Space - step * count;
        for (int k = 0; k < count; ++k) {
            std::string line = Text.Lines[static_cast<size_t>(k)];
            if (look.URLShow && !look.URLFull) StripURLScheme(line);
            // Measured after the scheme is cut off, so that right and centred lines are placed by
            // what is printed.
            const int w = page.TextWidth(line);
            const int x = ha == taLeftJustify ? TextCell.Left + inset
                          : ha == taRightJustify ? TextCell.Right - inset - w
                                                 : TextCell.Left + (TextCell.Right - TextCell.Left - w) / 2;
            // Later lines have a smaller y. Lines too tall for the row make offset negative and
            // start above it, where clipping to Cell cuts them.
            page.TextOutClipped(Cell, x, TextCell.Top - offset - k * step, line);
        }
    }
}

} // namespace grid
