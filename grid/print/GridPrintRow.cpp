// One row of a band on a page: where each cell lies, its lines and the row's
// gradients, with the cells painted by the painter's print step; and the print
// size of one cell.
#include "grid/CellLayout.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/FilledColumns.h"
#include "grid/model/GridModel.h"
#include "grid/model/PrintSettings.h"
#include "grid/paint/GridPainter.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilPaint.h"
#include "grid/util/QuillUtilText.h"
#include "grid/util/TextWidthUpTo.h"
#include "grid/print/GridPrintLayout.h"
#include "grid/print/PrintOwner.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/ui/Printers.h"
#include "render/HTMLRenderer.h"
#include "render/StyledFills.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>

namespace grid::print {

int TGridPrinter::PrinterLandscapeAngle() { return Printer()->LandscapeAngle(); }

// Refills the layout's one paint state and returns a reference to it, so the next call for the
// same layout overwrites what an earlier caller still holds. FFontscalefactor is read here, so
// PrintRow sets it before any cell is painted.
const TPrintPaintState& TGridPrinter::CellContext(Layout& L)
{
    TPrintSettings& S = FOwner->PrintSettings();
    L.Paint.Page = L.Page;
    L.Paint.Inset = L.HalfG;
    L.Paint.ResFactor = L.ResFactor;
    L.Paint.FontRatio = L.FontRatio;
    L.Paint.HTMLFontSize = static_cast<int>(std::trunc(S.Font()->Size() * L.Scale));
    // Indents holds one entry past the band's last column: that entry is the band's right edge.
    const int bandEnd = Indents[static_cast<size_t>(L.EndCol + 1)];
    // Only the side where the band ends is limited, the other stays open. Mirrored, on a page 1000
    // wide with the band ending at 800, BandLeft is 200 and BandRight has no limit; unmirrored,
    // BandRight is 800 and BandLeft has none.
    L.Paint.BandLeft = L.Mirrored ? OnPage(L, bandEnd) : std::numeric_limits<int>::min();
    L.Paint.BandRight = L.Mirrored ? std::numeric_limits<int>::max() : bandEnd;
    L.Paint.Mirrored = L.Mirrored;
    L.Paint.RowSpacing = S.RowSpacing();
    L.Paint.NoAutoSize = S.NoAutoSize();
    L.Paint.PrintGraphics = S.PrintGraphics();
    L.Paint.PrintFontSize = L.PrintFontSize;
    L.Paint.FontScale = FFontscalefactor;
    L.Paint.Text.Units = L.Page;
    // The text rectangle of a printed cell already keeps inside its lines.
    L.Paint.Text.RotatedMargin = 0;
    L.Paint.Text.SpacedLines = true;
    L.Paint.Text.RowSpacing = S.RowSpacing();
    return L.Paint;
}

// Takes the first source that applies: the grid's own height, the fixed height, the row asked for
// last, a height kept for the job, and only then a measurement. The first two return before the
// owner's PrintRowHeight is called and leave the one-row cache alone.
int TGridPrinter::RowHeight(Layout& L, int ARow)
{
    TPrintSettings& S = FOwner->PrintSettings();
    if (S.NoAutoSizeRow()) return static_cast<int>(std::lround(FCellLayout.RowHeight(ARow) * L.ResFactor)) - 4;
    if (S.UseFixedHeight()) return S.FixedHeight();
    if (L.CachedRow == ARow) return L.CachedHeight;
    // Heights measured with the widths or by the job's counting pass hold while the fonts
    // are not scaled: a row's cells are measured once a job.
    const size_t row = static_cast<size_t>(ARow);
    // A height kept at scale 1.0 would be wrong for scaled fonts, so any other scale neither reads
    // nor fills the store. An entry of 0 means the row is not measured yet.
    const bool kept = L.Scale == 1.0 && L.Heights && row <= static_cast<size_t>(L.Range.Bottom);
    int h = kept && row < L.Heights->size() ? (*L.Heights)[row] : 0;
    if (h == 0) {
        // The cells are measured under the layout's scale; the former factor is put back below
        // because callers may be in the middle of a row with their own.
        const double keptScale = FFontscalefactor;
        FFontscalefactor = L.Scale;
        if (const std::optional<int> kind = FOwner->PlainCellLookKind(ARow)) {
            h = PlainRowHeight(L, ARow, *kind);
        } else {
            for (int c = L.Range.Left; c <= L.Range.Right; ++c)
                if (!FCellLayout.IsYMergedCell(c, ARow)) h = std::max(h, PrintCellSize(L, FCellLayout.RealColIndex(c), ARow).Y);
        }
        // When every cell of the row belongs to an area merged downwards, the loop measures none
        // of them. The rightmost column's cell then gives the height, so the row doesn't collapse
        // to nothing.
        if (h == 0) h = PrintCellSize(L, FCellLayout.RealColIndex(L.Range.Right), ARow).Y;
        FFontscalefactor = keptScale;
        // The bare measurement is stored, before the extra eighth and the owner's PrintRowHeight,
        // so a stored height goes through both steps again when it is read back.
        if (kept) {
            if (L.Heights->size() <= row) L.Heights->resize(static_cast<size_t>(L.Range.Bottom) + 1, 0);
            (*L.Heights)[row] = h;
        }
    }
    // An eighth is added by integer division: 40 becomes 45, while anything below 8 stays as it
    // is.
    int height = h + h / 8;
    FOwner->PrintRowHeight(ARow, height);
    L.CachedRow = ARow;
    L.CachedHeight = height;
    return height;
}

// Gives the largest line step among the fonts of the band's filled cells, or 0 when the band has
// none at this row. FontLinePitch may leave its own font on the canvas, so the caller's font is
// put back at the end.
double TGridPrinter::RowLinePitch(Layout& L, int ARow)
{
    TCanvas& canvas = *L.Canvas;
    TFont keptFont;
    keptFont.Assign(canvas.Font());
    const double keptScale = std::exchange(FFontscalefactor, L.Scale);
    double pitch = 0;
    for (int c = L.StartCol; c <= L.EndCol; ++c) {
        if (!HoldsSomething(FOwner->Model.Rows(), FCellLayout.RealColIndex(c), ARow)) continue;
        TPrintedLook asked;
        // Each cell's look starts from the font the canvas had on entry, not from the one that
        // measuring the cell before may have left there.
        asked.Font.Assign(&keptFont);
        FOwner->Painter.AskPageLook(c, ARow, asked);
        pitch = std::max(pitch, FontLinePitch(L, asked.Font));
    }
    FFontscalefactor = keptScale;
    canvas.SetFont(&keptFont);
    return pitch;
}

// Gives the line step in tenths of a millimetre, measured once for each font name, mapped height
// and style. Sizes that map to the same height share an entry. On a miss the canvas keeps the
// measured font, so the caller has to restore its own.
double TGridPrinter::FontLinePitch(Layout& L, const TFont& Font)
{
    const int fontHeight = MapFontHeight(Font.Size());
    const auto key = std::make_tuple(Font.Name(), fontHeight, Font.Style().Bits());
    if (const auto kept = L.LinePitches.find(key); kept != L.LinePitches.end()) return kept->second;
    ++FLineStepsMeasured;
    TPageCanvas& page = *L.Page;
    TCanvas& canvas = *L.Canvas;
    canvas.SetFont(&Font);
    page.SetFontHeight(fontHeight);
    // Lines follow each other by a step finer than a pixel: the step is read off as many lines
    // as a row may run over (the lines of kMostRowPages pages' rows), so that a page's last whole
    // line ends where the step says, not lines later.
    const std::int64_t room = std::int64_t{-L.HeaderHeight} - FOwner->PrintSettings().TitleSpacing() -
                              (std::int64_t{L.PageHeight} + L.FooterHeight);
    // Vertical page coordinates fall towards the bottom, so PageHeight is negative. With a header
    // of 100, no title spacing, a PageHeight of -2800 and a footer of 100, room is -100 - (-2700)
    // = 2600; at a text height of 50 that makes 53 lines.
    const std::int64_t pageLines = room / std::max(page.TextHeight("Wg"), 1) + 1;
    // At least two lines are measured, so the step between lines counts, and at most 4096, which
    // bounds the text built below.
    const int lines = static_cast<int>(std::clamp<std::int64_t>(pageLines * (kMostRowPages + 1), 2, 4096));
    std::string text;
    for (int k = 0; k < lines; ++k) text += k ? "\nWg" : "Wg";
    // The box is wide enough that no line wraps, and tfCalcRect makes the call measure without
    // drawing.
    TRect box{0, 0, std::numeric_limits<int>::max() / 2, 0};
    canvas.TextRect(box, text, TTextFormat{tfCalcRect, tfNoPrefix});
    const double pitch = box.Height() * 254.0 / lines / std::max(page.DpiY(), 1);
    L.LinePitches.emplace(key, pitch);
    return pitch;
}

// The height of kMostRowPages pages between header and footer, worked out in 64 bits. The ceiling
// of half the int range leaves RowHeight room to add its eighth without overflow; the floor of 1
// covers a page with no room left.
int TGridPrinter::MostRowHeight(const Layout& L) const
{
    const std::int64_t room = std::int64_t{-L.HeaderHeight} - FOwner->PrintSettings().TitleSpacing() -
                              (std::int64_t{L.PageHeight} + L.FooterHeight);
    return static_cast<int>(std::clamp<std::int64_t>(room * kMostRowPages, 1, INT_MAX / 2));
}

// Measures only the cells that show something and takes the others from heights kept by look kind
// and column. This gives the row's height before RowHeight adds its eighth.
int TGridPrinter::PlainRowHeight(Layout& L, int ARow, int Kind)
{
    std::vector<int>& filled = L.FilledCols;
    FilledColumns(FOwner->Model.Rows(), FOwner->Model.Columns(), ARow, L.Range.Left, L.Range.Right, true, filled);
    const bool shownTexts = FOwner->ShowsTextsOfEmptyCells();
    std::vector<int>& empty = L.EmptyHeights[Kind];
    // -1 marks a column not measured yet. The vector is sized once, by display column, so
    // Range.Right must not grow while these heights are kept.
    if (empty.empty()) empty.assign(static_cast<size_t>(L.Range.Right) + 1, -1);
    int h = 0;
    // The filled columns are walked in step with c, which needs them in ascending order and within
    // the range; a column out of order would hold up the walk, and the ones after it would be
    // taken for empty.
    auto next = filled.begin();
    for (int c = L.Range.Left; c <= L.Range.Right; ++c) {
        const bool holds = next != filled.end() && *next == c;
        if (holds) ++next;
        const int realCol = FCellLayout.RealColIndex(c);
        if (holds || (shownTexts && !FOwner->ShownText(realCol, ARow).empty())) {
            // A cell merged with rows above or below says nothing about this row's height alone,
            // so it is left out, as in RowHeight.
            if (!FCellLayout.IsYMergedCell(c, ARow)) h = std::max(h, PrintCellSize(L, realCol, ARow).Y);
            continue;
        }
        // A cell that holds nothing is no merged area's: it takes its column's empty height.
        int& height = empty[static_cast<size_t>(c)];
        if (height < 0) height = L.EmptySizes.At(Kind, c, [&] { return PrintCellSize(L, realCol, ARow); }).Y;
        h = std::max(h, height);
    }
    return h;
}

// A cell without content of its own may still be given a text by the owner. That text is asked for
// only when the owner says it shows such texts.
bool TGridPrinter::ShowsNothing(int RealCol, int ARow)
{
    return !HoldsSomething(FOwner->Model.Rows(), RealCol, ARow) &&
           (!FOwner->ShowsTextsOfEmptyCells() || FOwner->ShownText(RealCol, ARow).empty());
}

// With a look kind, a cell that shows nothing takes the size kept for its kind and column, and
// ARow serves only to measure it when none is kept. Without a kind, the cell is measured each
// time.
TPoint TGridPrinter::KeptPrintCellSize(Layout& L, int DisplayCol, int ARow, std::optional<int> Kind,
                                      TEmptyCellLooks<TPoint>& EmptySizes)
{
    const int realCol = FCellLayout.RealColIndex(DisplayCol);
    if (Kind && ShowsNothing(realCol, ARow))
        return EmptySizes.At(*Kind, DisplayCol, [&] { return PrintCellSize(L, realCol, ARow); });
    return PrintCellSize(L, realCol, ARow);
}

// Returns the size in the page's logical units with a positive height, and puts the canvas font
// back on both ways out. HTML text is sized by the renderer and returns early; other text is
// wrapped to its column or measured line by line, then widened for its graphic and rotation.
TPoint TGridPrinter::PrintCellSize(Layout& L, int ACol, int ARow)
{
    ++FCellsMeasured;
    TPrintSettings& S = FOwner->PrintSettings();
    TPageCanvas& page = *L.Page;
    TCanvas& canvas = *L.Canvas;
    const int displayCol = FCellLayout.DisplColIndex(ACol);
    std::string text = FOwner->Painter.PageCellText(ACol, ARow);
    TFont keptFont;
    keptFont.Assign(canvas.Font());
    const TPrintTextLook look = FOwner->Painter.PageTextLook();

    if (ClassifyCellText(text, look.EnableHTML) == ctkHTML) {
        // Only columns of fixed width make HTML text wrap; otherwise 65535 lets it run as wide as
        // it needs.
        const int width = S.NoAutoSize() ? page.ToDeviceX(static_cast<int>(std::lround((FCellLayout.ColWidth(displayCol) + 12) * L.ResFactor)))
                                         : 65535;
        canvas.Font()->SetSize(static_cast<int>(std::trunc(S.Font()->Size() * L.Scale)));
        THTMLRenderParams params = FOwner->Painter.PageHTMLParams(ACol, ARow, look, L.FontRatio);
        params.MeasureOnly = true;
        THTMLRenderResult result;
        RenderHTMLText(&canvas, text, {0, 0, width, 65535}, params, result);
        canvas.SetFont(&keptFont);
        // The height is negated because logical y falls down the page, while callers expect a
        // positive height. The graphic and the owner's CustomCellSize take no part in an HTML
        // cell's size.
        return {page.ToLogicalX(result.Width), -page.ToLogicalY(result.Height)};
    }

    TPrintedLook asked;
    asked.Font.Assign(canvas.Font());
    FOwner->Painter.AskPageLook(displayCol, ARow, asked);
    TFont& font = asked.Font;
    canvas.SetFont(&font);
    page.SetFontHeight(MapFontHeight(font.Size()));
    int angle = 0;
    const bool rotated = TCellGraphicObjects::IsRotated(FOwner->CellGraphic(ACol, ARow), angle);
    TPoint graphic{0, 0};
    if (S.PrintGraphics() && FOwner->CellGraphic(ACol, ARow)) {
        TPoint g = FOwner->CellGraphicSize(ACol, ARow);
        graphic = {static_cast<int>(std::lround(g.X * L.ResFactor)), static_cast<int>(std::lround(g.Y * L.ResFactor))};
    }
    // An empty text is measured as "gh", so an empty cell still gets the height of one line.
    if (text.empty()) text = "gh";
    TPoint size;
    if (look.WordWrap && S.NoAutoSize() && !rotated) {
        const int lastSlot = static_cast<int>(MaxWidths.size()) - 1;
        const std::size_t slot = static_cast<std::size_t>(std::clamp(displayCol, 0, lastSlot));
        // A cell merged across columns has more room than its own column, so its text is not
        // wrapped at that column's width.
        const int width = FCellLayout.IsXMergedCell(displayCol, ARow) ? 65535 : MaxWidths[slot];
        // A row goes on over as many pages as its text needs, up to the most a print may run
        // a row over: a longer text is wrapped no further than those pages show of it.
        const int most = MostRowHeight(L);
        const TTextWidth wrapped = [&page, width](std::string_view Start) {
            return page.MeasureWrapped(width, std::string(Start));
        };
        // The width is the column's whatever the text needs; only the height comes from the text,
        // capped at MostRowHeight.
        size = {width, std::min(most, TextExtentUpTo(wrapped, text, most))};
    } else {
        const std::vector<std::string> lines = TGridPainter::PageTextLines(text, look.MultiLineCells);
        // A column is never laid out wider than the page: a longer line is measured no further.
        const TTextWidth width = [&page](std::string_view Line) { return page.TextWidth(Line); };
        int widest = 0;
        for (std::string line : lines) {
            // The scheme is stripped from this copy of the line, so that the width measured is
            // that of the address without it.
            if (look.URLShow && !look.URLFull) StripURLScheme(line);
            if (widest < L.PageWidth)
                widest = std::min(L.PageWidth, std::max(widest, TextExtentUpTo(width, line, L.PageWidth)));
        }
        const int lineHeight = page.TextHeight("gh");
        size = {widest + graphic.X, lineHeight * static_cast<int>(lines.size())};
        if (rotated) {
            // The size becomes that of the box around the turned text. Without a graphic, a text
            // 100 wide and 20 high turned by 90 degrees becomes 20 wide and 100 high.
            const double theta = angle * std::numbers::pi / 180.0;
            const int w = size.X, h = size.Y;
            size.X = std::abs(static_cast<int>(std::lround(std::cos(theta) * w))) +
                     std::abs(static_cast<int>(std::lround(std::sin(theta) * h)));
            size.Y = std::abs(static_cast<int>(std::lround(std::sin(theta) * widest))) +
                     std::abs(static_cast<int>(std::lround(std::cos(theta) * h)));
        }
    }
    size.Y = std::max(size.Y, graphic.Y);
    size.X = std::max(size.X, graphic.X);
    // The caller's font is back on the canvas before the owner's CustomCellSize gets it.
    canvas.SetFont(&keptFont);
    FOwner->CustomCellSize(&canvas, ACol, ARow, size);
    return size;
}

int TGridPrinter::OnPage(const Layout& L, int X) { return L.Mirrored ? L.PageWidth - X : X; }

// Left and right change places as well as sides, so Left stays the smaller: on a page 1000 wide,
// 100 to 300 becomes 700 to 900.
TRect TGridPrinter::OnPage(const Layout& L, const TRect& R)
{
    return L.Mirrored ? TRect{L.PageWidth - R.Right, R.Top, L.PageWidth - R.Left, R.Bottom} : R;
}

// Works out a cell's rectangle, lines and pen without drawing. The rectangle covers the whole
// merged area and is in the left-to-right layout, so callers pass it through OnPage before
// painting. Space is what the row ARow itself takes up.
TGridPrinter::TPlacedCell TGridPrinter::PlaceCell(Layout& L, int Col, int ARow, int Y, int Space)
{
    TPrintSettings& S = FOwner->PrintSettings();
    TPlacedCell placed;
    placed.RealCol = FCellLayout.RealColIndex(Col);
    placed.Ext = FCellLayout.CellExt(Col, ARow);
    const TPoint ext = placed.Ext;
    int width = 0;
    // Ext counts the columns beyond the first, so the loop takes one more than that: an ext of 2
    // over widths 100, 50 and 70 with a spacing of 5 gives 235. It stops at the last known width.
    for (int k = 0; k <= ext.X && Col + k < static_cast<int>(MaxWidths.size()); ++k) width += MaxWidths[static_cast<size_t>(Col + k)] + L.Spacing;
    // A row's space on the page: the grid's row height when the rows keep it, else the
    // height the row is printed with, so a merged area ends where its last row ends.
    auto rowTerm = [&](int r) {
        if (!S.NoAutoSizeRow()) return 2 * L.Gap + RowHeight(L, r) + S.RowSpacing();
        const int h = static_cast<int>(std::trunc((FCellLayout.RowHeight(r) - 4) * L.ResFactor));
        // With a grid height of 24 and a factor of 2, the text part is (24 - 4) * 2 = 40, and its
        // eighth makes it 45, before gaps and row spacing.
        return h + h / 8 + 2 * L.Gap + S.RowSpacing();
    };
    int height = ext.Y > 0 && S.NoAutoSizeRow() ? rowTerm(ARow) : Space;
    for (int r = ARow + 1; r <= ARow + ext.Y; ++r) height += rowTerm(r);
    const int left = Indents[static_cast<size_t>(Col)];
    // The bottom is Y less the height, held at CellsEnd. From Y = -500 a height of 300 would reach
    // -800; with CellsEnd at -700 the cell ends there.
    placed.Cell = {left, Y, left + width, std::max(Y - height, L.CellsEnd)};

    switch (S.Borders()) {
    case pbSingle:
    case pbDouble: placed.Lines = TCellBorders{cbTop, cbLeft, cbRight, cbBottom}; break;
    case pbVertical:
    case pbAroundVertical: placed.Lines = TCellBorders{cbLeft, cbRight}; break;
    case pbHorizontal:
    case pbAroundHorizontal: placed.Lines = TCellBorders{cbTop, cbBottom}; break;
    default: break;
    }
    // The owner's CellPrintBorder gets a copy of the pen, so the canvas pen stays untouched.
    // Colour and width are read back after the call, and the width is scaled only then: a handler
    // works in unscaled widths.
    TPen cellPen;
    cellPen.Assign(L.Canvas->Pen());
    cellPen.SetWidth(1);
    cellPen.SetColor(S.BorderColor());
    FOwner->CellPrintBorder(placed.RealCol, ARow, placed.Lines, &cellPen);
    placed.LineColor = cellPen.Color();
    // A preview is the printed page: its pen is as wide as the printer's.
    placed.PenWidth = static_cast<int>(std::lround(cellPen.Width() * L.ResFactor));
    return placed;
}

// Collects the gradients of the row's base cells, draws runs that meet as one and returns the
// display columns covered. PrintRow passes that on as GradientDrawn, so the cells don't lay their
// gradient a second time.
std::vector<int> TGridPrinter::DrawRowGradients(Layout& L, int Y, int FromCol, int ToCol, int ARow, int Space,
                                                std::optional<int> Kind)
{
    TCanvas& canvas = *L.Canvas;
    const bool selectedOnly = L.SelectedOnly && !L.IgnoreSelection;
    struct TGradient {
        int Col;
        TColor From, To;
        TRect Back; // in the left-to-right layout
    };
    std::vector<TGradient> gradients;
    for (int c = FromCol; c <= ToCol; ++c) {
        if (!ColIncluded(c, selectedOnly) || !FCellLayout.IsBaseCell(c, ARow)) continue;
        const TPlacedCell placed = PlaceCell(L, c, ARow, Y, Space);
        TColor from = clNone, to = clNone;
        if (Kind && ShowsNothing(placed.RealCol, ARow)) {
            // PrintEmptyCell uses the same store with the same kind and column, so both places
            // have to ask for the look in the same way.
            std::tie(from, to) = L.EmptyColors.At(*Kind, c, [&] {
                TPrintedLook asked;
                FOwner->Painter.AskPageLook(c, ARow, asked);
                return std::pair{asked.Brush.Color(), asked.ColorTo};
            });
        } else {
            TPrintedLook asked;
            asked.Brush.SetStyle(bsSolid);
            asked.Font.Assign(canvas.Font());
            asked.Font.SetSize(L.PrintFontSize);
            FOwner->Painter.AskPageLook(c, ARow, asked);
            from = asked.Brush.Color();
            to = asked.ColorTo;
        }
        if (from == clNone || to == clNone) continue;
        // The rectangle is taken unmirrored, so that neighbours can be compared left to right
        // below; mirroring waits until the joined rectangle is drawn.
        gradients.push_back({c, from, to, TGridPainter::PageBackgroundRect(placed.Cell, placed.Lines.Contains(cbLeft),
                                                                         placed.Lines.Contains(cbTop), placed.PenWidth, false)});
    }
    // Gradients of the same colours and height that meet are one gradient: the same bands.
    std::vector<int> drawn;
    TBrush kept;
    kept.Assign(canvas.Brush());
    for (size_t first = 0; first < gradients.size();) {
        size_t last = first;
        TRect joined = gradients[first].Back;
        while (last + 1 < gradients.size()) {
            const TGradient& next = gradients[last + 1];
            // Backs from 0 to 100 and from 100 to 180 with equal colours, top and bottom join into
            // 0 to 180. A gap of one unit, another colour or another height starts a new gradient.
            if (next.From != gradients[first].From || next.To != gradients[first].To || next.Back.Top != joined.Top ||
                next.Back.Bottom != joined.Bottom || next.Back.Left != joined.Right)
                break;
            joined.Right = next.Back.Right;
            ++last;
        }
        DrawSteppedGradient(canvas, gradients[first].From, gradients[first].To, 64, L.Page->LPtoDP(OnPage(L, joined)), false);
        for (size_t i = first; i <= last; ++i) drawn.push_back(gradients[i].Col);
        first = last + 1;
    }
    canvas.SetBrush(&kept);
    return drawn;
}

// Draws the row's cells from FromCol to ToCol with Y as the top edge, contents before lines, and
// returns the vertical space the row takes.
int TGridPrinter::PrintRow(Layout& L, int Y, int FromCol, int ToCol, int ARow)
{
    TPrintSettings& S = FOwner->PrintSettings();
    const int space = 2 * L.Gap + RowHeight(L, ARow) + S.RowSpacing();
    // A page that is not drawn still needs the row's space, so the height is worked out before
    // this return.
    if (!PageDrawn(L)) return space;
    FFontscalefactor = L.Scale;
    TPageCanvas& page = *L.Page;
    TCanvas& canvas = *L.Canvas;
    const bool selectedOnly = L.SelectedOnly && !L.IgnoreSelection;
    const std::optional<int> kind = FOwner->PlainCellLookKind(ARow);
    // A fixed row heads every page of a document: the gradients of its cells that meet
    // side by side are drawn as one for the row, before the cells' contents.
    std::vector<int> drawnGradients;
    if (ARow < FCellLayout.FixedRows() && IsDocumentDC(canvas.Handle()))
        drawnGradients = DrawRowGradients(L, Y, FromCol, ToCol, ARow, space, kind);
    for (int c = FromCol; c <= ToCol; ++c) {
        if (!ColIncluded(c, selectedOnly)) continue;
        TPlacedCell placed = PlaceCell(L, c, ARow, Y, space);
        const int realCol = placed.RealCol;
        const TPoint ext = placed.Ext;
        TRect& cell = placed.Cell;
        TCellBorders& lines = placed.Lines;
        const int penWidth = placed.PenWidth;
        const bool gradientDrawn = std::find(drawnGradients.begin(), drawnGradients.end(), c) != drawnGradients.end();

        // Only the base cell of a merged area paints content. A cell that shows nothing takes the
        // short way. For others KeepOnColumnGradient is asked first, and it does more than test:
        // when it returns true it has queued the cell for FlushPage, so painting it here as well
        // would draw it twice.
        const bool base = FCellLayout.IsBaseCell(c, ARow);
        if (base && kind && ShowsNothing(realCol, ARow))
            PrintEmptyCell(L, c, ARow, *kind, OnPage(L, cell), lines.Contains(cbLeft), lines.Contains(cbTop), penWidth,
                           gradientDrawn);
        else if (base && !KeepOnColumnGradient(L, realCol, c, ARow, OnPage(L, cell), space, lines.Contains(cbLeft),
                                               lines.Contains(cbTop), penWidth))
            PrintCellContent(L, realCol, c, ARow, OnPage(L, cell), space, lines.Contains(cbLeft), lines.Contains(cbTop),
                             penWidth, gradientDrawn);

        // Cells covered by a merged area give up the lines that would run through it.
        if (!base) {
            if (ext.X > 0) lines = lines - TCellBorders{cbLeft, cbRight};
            if (ext.Y > 0) lines = lines - TCellBorders{cbTop, cbBottom};
        }
        if (FCellLayout.IsYMergedCell(c, ARow) && ext.Y == 0) lines.Exclude(cbTop);
        if (FCellLayout.IsXMergedCell(c, ARow) && ext.X == 0) lines.Exclude(cbLeft);

        // An area reaching below the footer limit is cut back to this row's end and left open at
        // the bottom. With PageHeight -2800 and a footer of 100 the limit is -2700: a bottom of
        // -2750 for a row at -2600 with a space of 60 becomes -2660.
        if (cell.Bottom < L.PageHeight + S.FooterSize()) {
            cell.Bottom = Y - space;
            lines.Exclude(cbBottom);
        }
        // An area wider than the page ends at the right edge of the band's last column.
        if (cell.Right > L.PageWidth) cell.Right = Indents[static_cast<size_t>(L.EndCol + 1)];
        if (lines.Empty()) continue;
        canvas.Pen()->SetColor(placed.LineColor);
        canvas.Pen()->SetStyle(S.BorderStyle());
        page.SetPenWidth(penWidth);
        // The left line moves back by the pen width to fall on the right line of the cell before
        // it: where two cells meet at 200 with a pen of 3, both are drawn at 197. The first column
        // drawn has no such neighbour, and the grid's last column keeps its right line on the edge
        // itself.
        const int lineLeft = c > FromCol ? cell.Left - penWidth : cell.Left;
        const int lineRight = c == FCellLayout.ColCount() - 1 ? cell.Right : cell.Right - penWidth;
        const int left = OnPage(L, cell.Left), right = OnPage(L, cell.Right);
        if (lines.Contains(cbLeft)) page.Line(OnPage(L, lineLeft), cell.Top, OnPage(L, lineLeft), cell.Bottom);
        if (lines.Contains(cbRight)) page.Line(OnPage(L, lineRight), cell.Top, OnPage(L, lineRight), cell.Bottom);
        if (lines.Contains(cbTop)) page.Line(left, cell.Top, right, cell.Top);
        if (lines.Contains(cbBottom)) page.Line(left, cell.Bottom, right, cell.Bottom);
        // The pen was changed for this cell's lines; the frame pen goes back before the next cell
        // is painted.
        canvas.SetPen(&L.FramePen);
    }
    // The factor goes back to 1.0, not to the value it had on entry.
    FFontscalefactor = 1.0;
    return space;
}

// Keeps a gradient for the page, fills a plain colour at once, or draws nothing.
void TGridPrinter::PrintEmptyCell(Layout& L, int DisplayCol, int ARow, int Kind, const TRect& Cell, bool HasLeft,
                                  bool HasTop, int PenWidth, bool GradientDrawn)
{
    const auto [from, to] = L.EmptyColors.At(Kind, DisplayCol, [&] {
        TPrintedLook asked;
        FOwner->Painter.AskPageLook(DisplayCol, ARow, asked);
        return std::pair{asked.Brush.Color(), asked.ColorTo};
    });
    // White or the window colour without a gradient needs no fill, as the paper already shows it.
    if (from == clNone || (to == clNone && (from == clWhite || from == clWindow))) return;
    // Nothing else is drawn in a cell that holds nothing: its gradient joins those of the
    // cells below it, drawn as one with the page's lines.
    if (to != clNone && !GradientDrawn) {
        L.Page->KeepGradient(TGridPainter::PageBackgroundRect(Cell, HasLeft, HasTop, PenWidth, L.Mirrored), from, to);
        return;
    }
    TCanvas& canvas = *L.Canvas;
    TBrush kept;
    kept.Assign(canvas.Brush());
    TBrush brush;
    brush.SetStyle(bsSolid);
    brush.SetColor(from);
    canvas.SetBrush(&brush);
    // Reached with a plain colour, or with a gradient DrawRowGradients has already laid;
    // GradientDrawn tells the painter which.
    TGridPainter::PaintPageBackground(CellContext(L), Cell, HasLeft, HasTop, PenWidth, to, GradientDrawn);
    canvas.SetBrush(&kept);
}

// Returns true when the cell is taken over: its gradient is kept on the page and its content waits
// in KeptCells for FlushPage. On false nothing is queued and PrintRow paints the cell itself. Only
// unmerged cells of fixed columns with both gradient colours qualify.
bool TGridPrinter::KeepOnColumnGradient(Layout& L, int ACol, int DisplayCol, int ARow, const TRect& Cell, int Space,
                                        bool HasLeft, bool HasTop, int PenWidth)
{
    // A page of rows places the column's gradient once rather than once a row; a cell drawn
    // by the grid's own handler is drawn where it stands.
    if (DisplayCol >= FCellLayout.FixedCols() || !IsDocumentDC(L.Canvas->Handle()) ||
        FOwner->Handles(TPrintEvent::CustomCellDraw) || FCellLayout.CellExt(DisplayCol, ARow) != TPoint{0, 0})
        return false;
    TPrintedLook asked;
    asked.Brush.SetStyle(bsSolid);
    asked.Font.Assign(L.Canvas->Font());
    asked.Font.SetSize(L.PrintFontSize);
    FOwner->Painter.AskPageLook(DisplayCol, ARow, asked);
    if (asked.Brush.Color() == clNone || asked.ColorTo == clNone) return false;
    L.Page->KeepGradient(TGridPainter::PageBackgroundRect(Cell, HasLeft, HasTop, PenWidth, L.Mirrored), asked.Brush.Color(),
                         asked.ColorTo);
    L.KeptCells.push_back({CellContext(L), ACol, DisplayCol, ARow, Cell, Space, HasLeft, HasTop, PenWidth});
    return true;
}

// The order matters: the kept gradients go down first, then the contents of the cells waiting on
// them, then the page's remaining output. Contents painted earlier would be covered by their own
// gradient.
void TGridPrinter::FlushPage(Layout& L)
{
    L.Page->FlushGradients();
    // The list is emptied as it is taken, so the next page doesn't paint these cells again. The
    // last argument says that the gradient is already there.
    for (const Layout::TKeptCell& kept : std::exchange(L.KeptCells, {}))
        FOwner->Painter.PaintPageCell(kept.Context, kept.RealCol, kept.DisplayCol, kept.Row, kept.Cell, kept.Space,
                                        kept.HasLeft, kept.HasTop, kept.PenWidth, true);
    L.Page->Flush();
}

void TGridPrinter::PrintCellContent(Layout& L, int ACol, int DisplayCol, int ARow, const TRect& Cell, int Space,
                                    bool HasLeft, bool HasTop, int PenWidth, bool GradientDrawn)
{
    FOwner->Painter.PaintPageCell(CellContext(L), ACol, DisplayCol, ARow, Cell, Space, HasLeft, HasTop, PenWidth,
                                    GradientDrawn);
    if (!FOwner->Handles(TPrintEvent::CustomCellDraw)) return;
    TCanvas& canvas = *L.Canvas;
    TFont keptFont;
    keptFont.Assign(canvas.Font());
    // The handler draws straight on the canvas, so what the page still holds back goes out first;
    // otherwise it could land on top of the handler's drawing.
    L.Page->Flush();
    // The handler gets device coordinates and one row's space in height, even for an area merged
    // downwards: a top of -500 with a space of 60 gives a bottom of -560 before conversion.
    TRect r = L.Page->LPtoDP({Cell.Left, Cell.Top, Cell.Right, Cell.Top - Space});
    canvas.Font()->SetSize(L.PrintFontSize);
    FOwner->CustomCellDraw(&canvas, ACol, ARow, r);
    canvas.SetFont(&keptFont);
}

} // namespace grid::print
