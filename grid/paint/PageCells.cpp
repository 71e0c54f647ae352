// The painter's cells on a printed page: their look, their background, the box
// a graphic takes, and their text: HTML through the markup renderer, rich text
// through its layout, plain text in its room on the page drawn as the screen
// draws it.
#include "grid/paint/PageCells.h"

#include "grid/CellLayout.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/CellGraphic.h"
#include "grid/paint/CellTextFormat.h"
#include "grid/paint/GridPainter.h"
#include "grid/paint/PageCanvas.h"
#include "grid/base/BaseGrid.h"
#include "grid/paint/RichText.h"
#include "grid/paint/kinds/CellKind.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilPaint.h"
#include "grid/util/QuillUtilText.h"
#include "grid/util/TextWidthUpTo.h"
#include "platform/graphics/Canvas.h"
#include "render/HTMLRenderer.h"
#include "render/StyledFills.h"

#include <cmath>

namespace grid {

namespace {

// A text up to this long is laid out whole: bounding it costs more than it saves.
constexpr std::size_t kShortText = 1024;

// The side of its cell a graphic's own alignment puts it at: after its text is at the right.
TAlignment AlignmentOf(TCellHAlign HA)
{
    return HA == haRight || HA == haAfterText ? taRightJustify : HA == haCenter ? taCenter : taLeftJustify;
}

} // namespace

int PrintFontHeight(int PointSize, double Scale)
{
    return -static_cast<int>(std::trunc(PointSize * 254.0 / 72.0 * Scale));
}

TPrintTextLook TGridPainter::PageTextLook()
{
    const TStep taken(*this);
    return {FSettings.EnableHTML, FState.MultiLineCells, FState.WordWrap, FSettings.EnhTextSize,
            FState.URLShow,       FState.URLFull,        FSettings.URLColor, FSettings.XYOffset};
}

void TGridPainter::AskPageLook(int DisplayCol, int ARow, TPrintedLook& Look)
{
    ResolveVisualProperties(DisplayCol, ARow, Look.State, true, false, true, Look.Brush, Look.ColorTo, Look.Mirror,
                            Look.MirrorTo, Look.Font, Look.HA, Look.VA, Look.WordWrap, Look.Gradient);
}

void TGridPainter::PaintPageCell(const TPrintPaintState& Context, int ACol, int DisplayCol, int ARow,
                                 const TRect& Cell, int Space, bool HasLeft, bool HasTop, int PenWidth,
                                 bool GradientDrawn)
{
    const TStep taken(*this);
    TPageCanvas& page = *Context.Page;
    TCanvas& canvas = page.Canvas();
    TFont keptFont;
    keptFont.Assign(canvas.Font());
    TBrush keptBrush;
    keptBrush.Assign(canvas.Brush());

    TPrintedLook asked;
    asked.Brush.SetStyle(bsSolid);
    asked.Font.Assign(canvas.Font());
    asked.Font.SetSize(Context.PrintFontSize);
    AskPageLook(DisplayCol, ARow, asked);
    TBrush& brush = asked.Brush;
    TFont& font = asked.Font;
    const TColor colorTo = asked.ColorTo;
    canvas.SetBrush(&brush);
    canvas.SetFont(&font);
    page.SetFontHeight(PrintFontHeight(font.Size(), Context.FontScale));

    // The text is taken before the graphic's box, whose place depends on it (a toggle without text
    // takes the text's alignment): the whole cell, which holds any room the box leaves, bounds
    // how much of a long text is kept.
    TPrintedText printed = PageText(Context, ACol, ARow, asked.VA, Cell);
    const std::string& text = printed.Text;
    const TAlignment ha = printed.HA;

    PaintPageBackground(Context, Cell, HasLeft, HasTop, PenWidth, colorTo, GradientDrawn);


    // The cell's graphic: a box at the side the graphic asks for; the text keeps clear of it.
    TRect textCell = Cell;
    const TCellGraphic* graphic = Context.PrintGraphics ? FOwner.Graphics.CellGraphic(ACol, ARow) : nullptr;
    TRect box;
    if (graphic) {
        const int cellW = Cell.Right - Cell.Left;
        // Measured in screen pixels, then brought to the page.
        TPoint g = FOwner.CellGraphicExtent(ACol, ARow, static_cast<int>(std::lround(cellW / Context.ResFactor)),
                                              static_cast<int>(std::lround((Cell.Top - Cell.Bottom) / Context.ResFactor)), 1.0);
        // A graphic the screen draws under its text prints before the text, at its drawn size.
        if (g.X == 0 || g.Y == 0) {
            int w = 0, h = 0;
            bool textVisible = true;
            TCellHAlign cellHA = graphic->CellHAlign();
            TCellVAlign cellVA = graphic->CellVAlign();
            FMeasure.GraphicLayout(FOwner.Graphics.CellGraphic(ACol, ARow), ACol, ARow, w, h, textVisible, cellHA, cellVA);
            if (g.X == 0) g.X = w;
            if (g.Y == 0) g.Y = h;
        }
        int gw = static_cast<int>(std::lround(g.X * Context.ResFactor)), gh = static_cast<int>(std::lround(g.Y * Context.ResFactor));
        const TKindTraits& traits = KindTraits(graphic->CellType());
        if (traits.FillsPrintedCell || graphic->CellHAlign() == haFull) gw = cellW;
        if (traits.FillsPrintedCell || graphic->CellVAlign() == vaFull) gh = Cell.Top - Cell.Bottom;
        // A box with no text beside it follows the text's alignment to the right or the centre; any
        // other graphic keeps its own, as the page places boxes.
        const bool alone = traits.Toggle && text.empty();
        const TAlignment side = alone && ha != taLeftJustify ? ha : AlignmentOf(graphic->CellHAlign());
        box = ToggleBoxPlace(Cell, {gw, gh}, graphic->CellVAlign(), side, 0, PaperBoxRule(Context.ResFactor));
        if (!alone) {
            if (box.Left == Cell.Right - gw) textCell.Right -= gw;
            else if (graphic->CellHAlign() != haCenter && graphic->CellHAlign() != haFull) textCell.Left = box.Right;
        }
        if (graphic->CellVAlign() == vaUnderText) textCell.Bottom = box.Top;
        else if (graphic->CellVAlign() == vaAboveText) textCell.Top = box.Bottom;
    }
    // Laid out as in a left-to-right grid, then mirrored within the cell, as the screen draws it.
    if (Context.Mirrored) {
        box = MirroredWithin(box, Cell);
        textCell = MirroredWithin(textCell, Cell);
        printed.HA = MirroredAlignment(printed.HA);
    }

    canvas.Brush()->SetStyle(bsClear);
    if (!graphic || !KindTraits(graphic->CellType()).HidesPrintedText)
        PaintPageText(Context, ACol, DisplayCol, ARow, Cell, textCell, Space, printed);

    canvas.Brush()->SetStyle(bsSolid);
    if (graphic)
        PrintCellGraphic(page, ACol, ARow, *graphic, box, Cell, brush.Color() == clNone ? clWhite : brush.Color(),
                         Context.ResFactor);
    canvas.SetFont(&keptFont);
    canvas.SetBrush(&keptBrush);

}

TRect TGridPainter::PageBackgroundRect(const TRect& Cell, bool HasLeft, bool HasTop, int PenWidth, bool Mirrored)
{
    TRect back = Cell;
    if (!HasLeft && Mirrored) back.Right -= 2 * PenWidth;
    else if (!HasLeft) back.Left += 2 * PenWidth;
    if (!HasTop) back.Top -= 2 * PenWidth;
    return back;
}

void TGridPainter::PaintPageBackground(const TPrintPaintState& Context, const TRect& Cell, bool HasLeft, bool HasTop,
                                       int PenWidth, TColor ColorTo, bool GradientDrawn)
{
    TCanvas& canvas = Context.Page->Canvas();
    const TColor from = canvas.Brush()->Color();
    const TRect back = PageBackgroundRect(Cell, HasLeft, HasTop, PenWidth, Context.Mirrored);
    if (from != clNone && ColorTo != clNone && GradientDrawn) {
        // Drawn with its row; the canvas's pen is left as drawing it leaves it.
        canvas.Pen()->SetColor(ColorTo);
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetWidth(1);
    } else if (from != clNone && ColorTo != clNone) {
        TBrush brush;
        brush.Assign(canvas.Brush());
        DrawSteppedGradient(canvas, from, ColorTo, 64, Context.Page->LPtoDP(back), false);
        canvas.SetBrush(&brush);
    } else if (from != clNone && from != clWhite && from != clWindow) {
        Context.Page->FillRect(back);
    }
}


THTMLRenderParams TGridPainter::PageHTMLParams(int ACol, int ARow, const TPrintTextLook& Look, double PictureScale)
{
    THTMLRenderParams params;
    params.Printing = true;
    params.PrintScale = PictureScale;
    params.ShadowColor = clGray;
    params.LinkColor = Look.URLColor;
    params.WordWrap = !Look.EnhTextSize;
    params.Images = FOwner.CellImageList(ACol, ARow);
    params.PictureCache = FSettings.ImageCache.get();
    return params;
}

std::string TGridPainter::PageCellText(int ACol, int ARow, int* StoredKind)
{
    const TStep taken(*this);
    if (StoredKind) *StoredKind = ctkPlain;
    if (FOwner.Graphics.HasDataControl(ACol, ARow)) return {};
    std::string text = FOwner.FormattedCell(ACol, ARow);
    const int kind = ClassifyCellText(text, FSettings.EnableHTML);
    if (StoredKind) *StoredKind = kind;
    if (kind == ctkFormula) {
        FOwner.DisplayCellText(ACol, ARow, text);
    } else if (kind == ctkRTF) {
        text.clear();
        for (const TRichRun& run : RichRunsOfText(FOwner.Base.GetCellEx(ACol, ARow))) text += run.Text;
    }
    if (FOwner.IsPasswordCell(ACol, ARow)) text = MaskedPassword(text, FState.PasswordChar);
    return text;
}

std::vector<std::string> TGridPainter::PageTextLines(std::string Text, bool Multiline)
{
    std::vector<std::string> lines;
    if (!Multiline) return {TakeFirstLine(Text, false)};
    do {
        lines.push_back(TakeFirstLine(Text, true));
    } while (!Text.empty());
    return lines;
}

TPrintedText TGridPainter::PageText(const TPrintPaintState& Context, int ACol, int ARow, TVAlignment VA, const TRect& Room)
{
    TPrintedText printed;
    // The kind is the stored text's; a formula's is its shown text's.
    printed.Text = PageCellText(ACol, ARow, &printed.Kind);
    printed.Look = PageTextLook();
    if (printed.Kind == ctkFormula) printed.Kind = ClassifyCellText(printed.Text, printed.Look.EnableHTML);
    printed.HA = CellAlignment(ACol, ARow).first;
    printed.VA = VA;
    int angle = 0;
    if (TCellGraphicObjects::IsRotated(FOwner.Graphics.CellGraphic(ACol, ARow), angle)) printed.Angle = angle;
    // A page shows no more of a long plain text than its cell's room holds, the part the screen
    // shows: the rest is neither split into lines nor laid out, on this page or the next (each
    // asks for its own part). A link's scheme the grid hides would shorten what shows: such a
    // text is kept whole.
    const bool plain = printed.Kind != ctkHTML && printed.Kind != ctkRTF && printed.Angle == 0;
    const bool schemeHidden = printed.Look.URLShow && !printed.Look.URLFull;
    if (plain && !schemeHidden && printed.Text.size() > kShortText) {
        TPlainTextLayout layout = PagePlainLayout(Context, printed);
        // A right-to-left grid's cell is drawn mirrored: its text aligned the other way.
        if (Context.Mirrored) layout.HA = MirroredAlignment(layout.HA);
        KeepShowablePart(*Context.Page, printed.Text, layout, Room.Right - Room.Left, Room.Top - Room.Bottom);
    }
    printed.Lines = PageTextLines(printed.Text, printed.Look.MultiLineCells);
    return printed;
}

void TGridPainter::PaintPageText(const TPrintPaintState& Context, int ACol, int DisplayCol, int ARow,
                                 const TRect& Cell, const TRect& TextCell, int Space, const TPrintedText& Text)
{
    TPageCanvas& page = *Context.Page;
    TCanvas& canvas = page.Canvas();
    const TPrintTextLook& look = Text.Look;
    if (Text.Kind == ctkHTML) {
        const TRect device = page.LPtoDP(TextCell);
        canvas.Font()->SetSize(Context.HTMLFontSize);
        const THTMLRenderParams params = PageHTMLParams(ACol, ARow, look, Context.FontRatio);
        THTMLRenderResult result;
        RenderHTMLText(&canvas, Text.Text, device, params, result);
    } else if (Text.Kind == ctkRTF) {
        DrawRichTextCell(ACol, ARow, page.LPtoDP(Cell), canvas);
    } else {
        PaintPagePlainText(Context, DisplayCol, ARow, Cell, TextCell, Space, Text);
    }
}

void TGridPainter::PaintPagePlainText(const TPrintPaintState& Context, int DisplayCol, int ARow, const TRect& Cell,
                                      const TRect& TextCell, int Space, const TPrintedText& Text)
{
    const TPrintTextLook& look = Text.Look;
    const bool rotated = Text.Angle != 0;
    const bool severalLines = Text.Lines.size() > 1;
    const TPlainTextLayout layout = PagePlainLayout(Context, Text);
    const bool wrapped = layout.WordWrap;
    const bool ellipsis = layout.Ellipsis;
    TRect room = TextCell;
    room.Left = std::max(room.Left, Context.BandLeft);
    room.Right = std::min(room.Right, Context.BandRight);
    if (wrapped) {
        room.Left += static_cast<int>(std::lround(2 * Context.ResFactor));
    } else {
        // A line sits in the cell's first row, or in the whole area a merged cell spans.
        const bool spansRows = FLayout.CellExt(DisplayCol, ARow).Y > 0;
        room.Bottom = (spansRows ? Cell.Bottom : room.Top - Space) - Context.RowSpacing;
    }
    if (ellipsis && !wrapped && !rotated && !severalLines) {
        // The screen's text offsets, added as they are.
        room = Context.Mirrored
                   ? TRect{room.Left, TextCell.Top + look.XYOffset.Y, TextCell.Right - look.XYOffset.X, TextCell.Bottom}
                   : TRect{TextCell.Left + look.XYOffset.X, TextCell.Top + look.XYOffset.Y, room.Right, TextCell.Bottom};
    } else if (!rotated) {
        if (Text.HA == taLeftJustify) room.Left += Context.Inset;
        else if (Text.HA == taRightJustify) room.Right -= Context.Inset;
    }
    std::string shown = PageShownText(Text, wrapped);
    // A cell shows on the page no more of a long text than its room holds, the part the screen
    // shows; the rest is never laid out.
    if (!rotated) KeepShowablePart(*Context.Page, shown, layout, room.Right - room.Left, room.Bottom - room.Top);
    // A long wrapped text's start as high as its room holds is found by measuring, far less than
    // the bound above lets through when the text runs on over pages; a short text is drawn whole.
    if (wrapped && shown.size() > kShortText) {
        const TPageCanvas& page = *Context.Page;
        const int width = room.Right - room.Left;
        const TTextWidth height = [&page, width](std::string_view Start) {
            return page.MeasureWrapped(width, std::string(Start));
        };
        shown.resize(StartMeasuringUpTo(height, shown, room.Top - room.Bottom).Start.size());
    }
    DrawPlainCellText(Context.Text, shown, layout, room, Cell);
}

TPlainTextLayout TGridPainter::PagePlainLayout(const TPrintPaintState& Context, const TPrintedText& Text)
{
    const bool rotated = Text.Angle != 0;
    // The grid's own column widths wrap a text in its column; wrapped text runs from the top of
    // its cell in whole lines.
    const bool wrapped = Text.Look.WordWrap && Context.NoAutoSize && !rotated;
    // Where the screen's ellipsis may show: the columns keep the widths they have there.
    const bool ellipsis = Text.Look.EnhTextSize && Context.NoAutoSize;
    const bool severalLines = Text.Lines.empty() ? Text.Look.MultiLineCells : Text.Lines.size() > 1;
    return {Text.HA, wrapped ? vtaTop : Text.VA, wrapped, severalLines, ellipsis, Text.Angle};
}

std::string TGridPainter::PageShownText(const TPrintedText& Text, bool Whole)
{
    const bool strip = Text.Look.URLShow && !Text.Look.URLFull;
    if (!strip && Whole) return Text.Text;
    if (!strip && Text.Lines.size() == 1) return Text.Lines.front();
    std::string shown;
    const std::vector<std::string> whole = Whole ? PageTextLines(Text.Text, true) : std::vector<std::string>{};
    const std::vector<std::string>& lines = Whole ? whole : Text.Lines;
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string line = lines[k];
        if (strip) StripURLScheme(line);
        if (k > 0) shown += "\r\n";
        shown += line;
    }
    return shown;
}

} // namespace grid
