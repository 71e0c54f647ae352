// The page engine: measures and fits the columns, cuts the column range into bands that
// fit the page width and each band into pages, repeats fixed rows and columns, writes
// headers and footers, draws page frames and raises the print events.
#include "grid/CellLayout.h"
#include "grid/model/FloatingPictures.h"
#include "grid/model/GridModel.h"
#include "grid/model/PrintSettings.h"
#include "grid/paint/GridPainter.h"
#include "grid/settings/MouseActions.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/TextWidthUpTo.h"
#include "platform/ui/grids/GridViewState.h"
#include "grid/print/GridPrintLayout.h"
#include "grid/print/PrintOwner.h"
#include "render/HTMLRenderer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Printers.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace grid::print {

namespace {

bool IsTop(TPrintPosition P) { return P == ppTopLeft || P == ppTopRight || P == ppTopCenter; }
bool IsBottom(TPrintPosition P) { return P == ppBottomLeft || P == ppBottomRight || P == ppBottomCenter; }
bool IsLeft(TPrintPosition P) { return P == ppTopLeft || P == ppBottomLeft; }

// Keeps the canvas's font, pen and brush over a layout.
struct CanvasState {
    explicit CanvasState(TCanvas& C) : Canvas(C)
    {
        Font.Assign(C.Font());
        Pen.Assign(C.Pen());
        Brush.Assign(C.Brush());
    }
    ~CanvasState()
    {
        Canvas.SetFont(&Font);
        Canvas.SetPen(&Pen);
        Canvas.SetBrush(&Brush);
    }
    TCanvas& Canvas;
    TFont Font;
    TPen Pen;
    TBrush Brush;
};

} // namespace

TGridPrinter::TGridPrinter(std::unique_ptr<TPrintOwner> Owner, const TCellLayout& CellLayout)
    : FOwner(std::move(Owner)), FCellLayout(CellLayout), FExtents(std::make_unique<TTextExtentCache>())
{
}
TGridPrinter::~TGridPrinter() = default;

int TGridPrinter::MapFontHeight(int PointSize) const { return PrintFontHeight(PointSize, FFontscalefactor); }

int TGridPrinter::MapFontSize(int Height) { return static_cast<int>(std::trunc(Height * 72.0 / 254.0)); }

int TGridPrinter::PrintColWidth(int ACol) const
{
    if (ACol < 0 || ACol > PrintColumnSlots - 2) throw EQuillGridError("Columns is not in valid range");
    return MaxWidths[static_cast<size_t>(ACol)];
}

int TGridPrinter::PrintColOffset(int ACol) const
{
    if (ACol < 0 || ACol > PrintColumnSlots - 2) throw EQuillGridError("Columns is not in valid range");
    return Indents[static_cast<size_t>(ACol)];
}

bool TGridPrinter::RowIncluded(int ARow, bool SelectedOnly) const
{
    if (!SelectedOnly) return true;
    if (ARow < FCellLayout.FixedRows()) {
        if (FOwner->PrintSettings().FixedCellsAlways()) return true;
    }
    if (FOwner->MouseActions.DisjunctRowSelect())
        return FOwner->Model.RowSelect().Get(FOwner->MouseActions.RowSelectPersistent() ? FCellLayout.RealRowIndex(ARow)
                                                                                          : ARow);
    const TGridRect sel = FOwner->View.Selection();
    return ARow >= sel.Top && ARow <= sel.Bottom;
}

bool TGridPrinter::ColIncluded(int ACol, bool SelectedOnly) const
{
    if (!SelectedOnly || FOwner->MouseActions.DisjunctRowSelect()) return true;
    if (ACol < FCellLayout.FixedCols() && FOwner->PrintSettings().FixedCellsAlways()) return true;
    if (FOwner->MouseActions.DisjunctColSelect()) return FOwner->Model.ColSelect().Get(ACol);
    const TGridRect sel = FOwner->View.Selection();
    return ACol >= sel.Left && ACol <= sel.Right;
}

bool TGridPrinter::PageDrawn(const Layout& L) const
{
    const int page = L.PageCounter + 1;
    return (L.Mode == ModePreview || L.Mode == ModeDraw) && page >= FPreviewPage && page <= FPrintPageTo;
}

int TGridPrinter::PrintPages(TCanvas& Canvas, int Mode, int TotalPages, bool SelectedOnly)
{
    TPrintSettings& S = FOwner->PrintSettings();
    // Texts are measured once over the passes of a job, on the job's one canvas.
    TPageCanvas page(Canvas, FMeasures.Kept ? FExtents.get() : nullptr);
    if (Mode == ModePreview) page.SetLeastPenWidth(FPreviewLeastPen);
    CanvasState kept(Canvas);
    Layout L;
    L.Mode = Mode;
    L.Paint.Text.TurnsBack = Mode == ModeDraw && FPrinterDriverFix && PrinterLandscapeAngle() != 270;
    L.Page = &page;
    L.Canvas = &Canvas;
    L.TotalPages = TotalPages;
    L.SelectedOnly = SelectedOnly;
    L.Mirrored = FCellLayout.MirroredLayout();
    FLayout = &L;
    auto done = rtl::ScopeExit([this, &page] {
        page.Flush();
        FLayout = nullptr;
        FFontscalefactor = 1.0;
    });

    // Fonts drawn at the canvas's resolution against the screen's, and screen pixels in tenths of a millimetre.
    L.FontRatio = double(page.DpiY()) / ScreenPixelsPerInch;
    L.ResFactor = 254.0 / ScreenPixelsPerInch;
    FFontscalefactor = 1.0;

    Canvas.Pen()->SetColor(clBlack);
    Canvas.Pen()->SetStyle(S.BorderStyle());
    page.SetPenWidth(S.Borders() == pbDouble ? 10 : 2);
    L.FramePen.Assign(Canvas.Pen());

    auto measureFont = [&](const TFont* font) {
        Canvas.SetFont(font);
        page.SetFontHeight(MapFontHeight(font->Size()));
    };
    measureFont(S.HeaderFont());
    L.HeaderTextHeight = page.TextHeight("gh");
    measureFont(S.FooterFont());
    L.FooterTextHeight = page.TextHeight("gh");
    measureFont(S.Font());
    const int lineHeight = page.TextHeight("gh"), charWidth = page.TextWidth("g");
    L.Gap = lineHeight / 8;
    L.HalfG = charWidth / 2;
    L.PrintFontSize = S.Font()->Size();

    if (Mode == ModeDraw) {
        const TRect clip = page.DPtoLP(Canvas.ClipRect());
        L.PageWidth = clip.Right - clip.Left;
        L.PageHeight = clip.Bottom;
    } else if (Mode == ModeCountPrint) {
        L.PageWidth = FPrevRect.Right - FPrevRect.Left;
        L.PageHeight = -FPrevRect.Bottom - FPrevRect.Top;
    } else {
        const TRect r = page.DPtoLP(FPrevRect);
        L.PageWidth = r.Right - r.Left;
        L.PageHeight = r.Bottom - r.Top;
    }
    FPrintPageRect = {0, 0, L.PageWidth, L.PageHeight};
    L.Spacing = S.UseFixedWidth() ? 0 : S.ColumnSpacing() + 20;
    L.Scale = 1.0;

    // The range ends with the grid's columns and rows; every column of it prints, on bands across.
    L.Range = FPrintRect;
    L.Range.Left = std::max(L.Range.Left, 0);
    L.Range.Top = std::max(L.Range.Top, 0);
    L.Range.Right = std::min(L.Range.Right, FCellLayout.ColCount() - 1);
    L.Range.Bottom = std::min(L.Range.Bottom, FCellLayout.RowCount() - 1);
    if (L.Range.Left > L.Range.Right || L.Range.Top > L.Range.Bottom) return 0;
    KeepColumnsUpTo(L.Range.Right);
    L.EmptySizes = TEmptyCellLooks<TPoint>(static_cast<int>(MaxWidths.size()));
    L.EmptyColors = TEmptyCellLooks<std::pair<TColor, TColor>>(static_cast<int>(MaxWidths.size()));
    // Settings that leave a page no room would print page after page of nothing.
    HeaderAndFooterHeights(L);
    CheckPageRoom(L, lineHeight, charWidth);

    MeasureColumns(L);
    FitColumns(L);
    for (int c = L.Range.Left; c <= L.Range.Right; ++c) FOwner->PrintColumnWidth(c, MaxWidths[static_cast<size_t>(c)]);

    L.StartCol = L.EndCol = L.Range.Left;
    while (L.EndCol <= L.Range.Right && !L.Cancel) LayOutBand(L);
    return L.PageCounter;
}

void TGridPrinter::KeepColumnsUpTo(int LastCol)
{
    const std::size_t slots =
        std::max(static_cast<std::size_t>(PrintColumnSlots), static_cast<std::size_t>(LastCol) + 2);
    MaxWidths.resize(slots);
    Indents.resize(slots);
}

void TGridPrinter::KeepMeasures(bool Keep)
{
    FMeasures = {};
    FMeasures.Kept = Keep;
}

void TGridPrinter::MeasureColumns(Layout& L)
{
    TPrintSettings& S = FOwner->PrintSettings();
    for (int c = L.Range.Left; c <= L.Range.Right; ++c) MaxWidths[static_cast<size_t>(c)] = 0;
    // Repeated fixed columns outside the range are measured like the range's own; the columns
    // between them and the range are not printed.
    const int fixedCols = FCellLayout.FixedCols();
    const int firstCol = S.RepeatFixedCols() && fixedCols > 0 ? 0 : L.Range.Left;
    const int dpi = L.Page->DpiY();
    TMeasures& kept = FMeasures;
    if (kept.Valid && kept.Range == L.Range && kept.SelectedOnly == L.SelectedOnly && kept.Dpi == dpi &&
        kept.FirstCol == firstCol) {
        std::copy(kept.Widths.begin(), kept.Widths.end(), MaxWidths.begin() + firstCol);
        L.Heights = &kept.Heights;
        return;
    }
    // The heights the row step asks for come with the widths: every cell is measured once.
    const bool heightsToo = !S.NoAutoSize() && !S.UseFixedWidth() && !S.NoAutoSizeRow() && !S.UseFixedHeight();
    std::vector<int> heights(heightsToo ? static_cast<size_t>(L.Range.Bottom) + 1 : 0, 0);
    // The kinds of the rows measured, for the cells that hold nothing (the
    // repeated fixed rows have none).
    std::vector<std::optional<int>> kinds(static_cast<size_t>(L.Range.Bottom) + 1);
    for (int r = L.Range.Top; r <= L.Range.Bottom; ++r) kinds[static_cast<size_t>(r)] = FOwner->PlainCellLookKind(r);
    TEmptyCellLooks<TPoint> emptySizes(L.Range.Right + 1);
    for (int c = firstCol; c <= L.Range.Right; ++c) {
        int& width = MaxWidths[static_cast<size_t>(c)];
        width = 0;
        const bool inRange = c >= L.Range.Left;
        if (!inRange && c >= fixedCols) continue;
        const bool widthWanted = ColIncluded(c, L.SelectedOnly) || !inRange;
        if (!widthWanted && !heightsToo) continue;
        if (S.NoAutoSize()) {
            width = static_cast<int>(std::lround(FCellLayout.ColWidth(c) * L.ResFactor));
            continue;
        }
        auto measure = [&](int r) {
            const bool forWidth = widthWanted && FCellLayout.CellSpan(c, r).X <= 0 && !FCellLayout.IsXMergedCell(c, r);
            const bool forHeight = heightsToo && inRange && !FCellLayout.IsYMergedCell(c, r);
            if (!forHeight && S.UseFixedWidth()) {
                if (forWidth) width = std::max(width, S.FixedWidth());
                return;
            }
            if (!forWidth && !forHeight) return;
            const TPoint size = KeptPrintCellSize(L, c, r, kinds[static_cast<size_t>(r)], emptySizes);
            if (forWidth) width = std::max(width, size.X);
            if (forHeight) heights[static_cast<size_t>(r)] = std::max(heights[static_cast<size_t>(r)], size.Y);
        };
        if (S.RepeatFixedRows())
            for (int r = 0; r < std::min(FCellLayout.FixedRows(), L.Range.Top); ++r) measure(r);
        for (int r = L.Range.Top; r <= L.Range.Bottom; ++r) measure(r);
    }
    kept.Valid = kept.Kept;
    kept.Range = L.Range;
    kept.SelectedOnly = L.SelectedOnly;
    kept.Dpi = dpi;
    kept.FirstCol = firstCol;
    kept.Widths.assign(MaxWidths.begin() + firstCol, MaxWidths.begin() + L.Range.Right + 1);
    kept.Heights = std::move(heights);
    L.Heights = &kept.Heights;
}

void TGridPrinter::FitColumns(Layout& L)
{
    TPrintSettings& S = FOwner->PrintSettings();
    if (S.FitToPage() == fpNever) return;
    int total = 0;
    for (int c = L.Range.Left; c <= L.Range.Right; ++c)
        if (ColIncluded(c, L.SelectedOnly)) total += MaxWidths[static_cast<size_t>(c)] + L.Spacing;
    const int spacingTotal = (L.Range.Right - L.Range.Left + 1) * L.Spacing;
    double scale = 1.0;
    if (total != spacingTotal)
        scale = double(L.PageWidth - S.RightSize() - S.LeftSize() - spacingTotal) / double(total - spacingTotal);
    switch (S.FitToPage()) {
    case fpShrink: scale = std::min(scale, 1.0); break;
    case fpGrow: scale = std::max(scale, 1.0); break;
    case fpCustom:
        if (scale != 1.0) {
            bool allow = true;
            FOwner->FitToPage(scale, allow);
            if (!allow) scale = 1.0;
        }
        break;
    default: break;
    }
    L.Scale = scale;
    if (scale == 1.0) return;
    for (int c = L.Range.Left; c <= L.Range.Right; ++c) {
        int& width = MaxWidths[static_cast<size_t>(c)];
        width = static_cast<int>(std::trunc(width * scale));
    }
}

void TGridPrinter::PlaceColumns(Layout& L, int Width, int FixedColsWidth)
{
    TPrintSettings& S = FOwner->PrintSettings();
    auto indent = [this](int c) -> int& { return Indents[static_cast<size_t>(c)]; };
    const int start = S.Centered() ? 0 : S.LeftSize();
    indent(L.StartCol) = indent(0) = start;
    for (int c = L.StartCol; c <= L.EndCol; ++c)
        indent(c + 1) = indent(c) + (ColIncluded(c, L.SelectedOnly) ? MaxWidths[static_cast<size_t>(c)] + L.Spacing : 0);
    FPrintColStart = L.StartCol;
    FPrintColEnd = L.EndCol;
    // The edges of the repeated fixed columns that are not the band's own: when the band starts
    // right after them, the last fixed column ends where the band's first column begins.
    const int lastFixedEdge = std::min(FCellLayout.FixedCols(), L.StartCol - 1);
    if (L.RepeatCols)
        for (int c = 1; c <= lastFixedEdge; ++c) indent(c) = indent(c - 1) + MaxWidths[static_cast<size_t>(c - 1)] + L.Spacing;
    if (S.Centered() && Width < L.PageWidth) {
        const int offset = (L.PageWidth - Width) / 2;
        for (int c = L.StartCol; c <= L.EndCol + 1; ++c) indent(c) += offset;
        if (L.RepeatCols)
            for (int c = 0; c <= lastFixedEdge; ++c) indent(c) += offset;
    }
    for (int c = L.StartCol; c <= L.EndCol + 1; ++c) indent(c) += FixedColsWidth;
}

void TGridPrinter::HeaderAndFooterHeights(Layout& L) const
{
    TPrintSettings& S = FOwner->PrintSettings();
    const std::array<TPrintPosition, 4> items{S.Time(), S.Date(), S.PageNr(), S.Title()};
    const std::int64_t extraTitleLines =
        S.TitleText().empty() && S.TitleLines()->Count() > 0 ? S.TitleLines()->Count() - 1 : 0;
    // Worked out wide, so that no setting overflows them; a height beyond any page is no page's.
    std::int64_t header = S.HeaderSize(), footer = std::int64_t{L.Gap} + L.FooterTextHeight + S.FooterSize();
    if (std::any_of(items.begin(), items.end(), IsTop))
        header += std::int64_t{L.Gap} + L.HeaderTextHeight +
                  (IsTop(S.Title()) ? extraTitleLines * L.HeaderTextHeight : 0);
    if (std::any_of(items.begin(), items.end(), IsBottom))
        footer += std::int64_t{L.Gap} + L.FooterTextHeight +
                  (IsBottom(S.Title()) ? extraTitleLines * L.FooterTextHeight : 0);
    const auto bounded = [](std::int64_t Height) {
        return static_cast<int>(std::clamp<std::int64_t>(Height, -kMostPageLength, kMostPageLength));
    };
    L.HeaderHeight = bounded(header);
    L.FooterHeight = bounded(footer);
}

void TGridPrinter::CheckPageRoom(const Layout& L, int LineHeight, int CharWidth) const
{
    const TPrintSettings& S = FOwner->PrintSettings();
    const std::int64_t across = std::int64_t{L.PageWidth} - S.LeftSize() - S.RightSize();
    const std::int64_t down = -std::int64_t{L.PageHeight} - L.HeaderHeight - L.FooterHeight - S.TitleSpacing();
    if (across >= CharWidth && down >= LineHeight) return;
    throw EQuillGridError("Cannot print: the margins, header, footer and font of the print settings leave no room "
                          "for a row and a column on the page");
}

void TGridPrinter::LayOutBand(Layout& L)
{
    TPrintSettings& S = FOwner->PrintSettings();
    const int fixedCols = FCellLayout.FixedCols();
    ++L.BandCounter;
    L.PageInBand = 0;
    L.RepeatCols = fixedCols > 0 && S.RepeatFixedCols() && (L.StartCol > L.Range.Left || L.Range.Left >= fixedCols);
    int fixedColsWidth = 0;
    if (L.RepeatCols)
        for (int c = 0; c < fixedCols; ++c) fixedColsWidth += MaxWidths[static_cast<size_t>(c)] + L.Spacing;

    // Columns placed from the left margin have the room up to the right margin; centred ones the
    // page's width less the right margin, as they stand wherever it puts them.
    const int limit = L.PageWidth - S.RightSize() - (S.Centered() ? 0 : S.LeftSize());
    int width = fixedColsWidth;
    bool overflow = false;
    while (width <= limit && L.EndCol <= L.Range.Right) {
        width += MaxWidths[static_cast<size_t>(L.EndCol)] + L.Spacing;
        if (width <= limit)
            ++L.EndCol;
        else
            overflow = true;
    }
    if (overflow) width -= MaxWidths[static_cast<size_t>(L.EndCol)] + L.Spacing;
    --L.EndCol;
    // A band holds at least its first column, even one wider than the page.
    if (L.EndCol < L.StartCol) {
        L.EndCol = L.StartCol;
        width = fixedColsWidth + MaxWidths[static_cast<size_t>(L.StartCol)] + L.Spacing;
    }
    L.EndCol = std::min(L.EndCol, L.Range.Right);
    if (L.EndCol < L.Range.Right) L.SeveralBands = true;
    FPrintPageWidth = width;
    PlaceColumns(L, width, fixedColsWidth);
    HeaderAndFooterHeights(L);
    if ((L.Mode == ModePreview || L.Mode == ModeDraw) && FOwner->Handles(TPrintEvent::PageDrawn)) {
        FlushPage(L);
        FOwner->PrintPage(L.Canvas, L.PageCounter + 1, L.PageWidth, L.PageHeight);
    }

    const int fixedRows = FCellLayout.FixedRows();
    const bool allRows = L.Range.Top <= fixedRows && L.Range.Bottom >= FCellLayout.RowCount() - 1 - FCellLayout.FixedFooters();
    const bool drawing = L.Mode == ModePreview || L.Mode == ModeDraw;
    int V = L.Range.Top;
    L.RowsOnPage = 0;
    // The lowest y a row prints to: the footer's top.
    const auto rowsBottom = [&] { return L.PageHeight + L.FooterHeight; };
    const auto printRowAt = [&](int row, int y) {
        if (L.RepeatCols) PrintRow(L, y, 0, fixedCols - 1, row);
        L.PageRows.emplace_back(row, y);
        L.Y = y - PrintRow(L, y, L.StartCol, L.EndCol, row);
    };
    // The repeated fixed rows head a page only while they take at most half of its room for
    // rows: a block as tall as the page would leave the rows under it none, page after page.
    const auto fixedRowsLeaveRoom = [&] {
        std::int64_t block = 0;
        for (int r = 0; r < fixedRows; ++r) block += 2 * L.Gap + RowHeight(L, r) + S.RowSpacing();
        return 2 * block <= std::int64_t{L.Y} - rowsBottom();
    };
    // A page's header, then the fixed rows it repeats above row Next.
    const auto startPage = [&](int Next) {
        L.Y = -L.HeaderHeight - S.TitleSpacing() - PrintHeaderFooter(L);
        if (Next > 0 && S.RepeatFixedRows() && fixedRows > 0 && (L.PageInBand > 0 || L.Range.Top >= fixedRows) &&
            fixedRowsLeaveRoom()) {
            L.IgnoreSelection = true;
            for (int r = 0; r < fixedRows; ++r) printRowAt(r, L.Y);
            L.IgnoreSelection = false;
            ++L.RowsOnPage;
        }
    };
    // Ends the page before row Next; false when a quick preview needs no page after it.
    const auto breakPage = [&](int Next) {
        PrintFloatingPictures(L);
        DrawPageFrame(L);
        L.RowsOnPage = 0;
        L.LastBreakRow = Next;
        StartNextPage(L);
        const bool further = !(FFastPrint && FPreviewPage < L.PageCounter);
        ++L.PageCounter;
        ++L.PageInBand;
        HeaderAndFooterHeights(L);
        return further;
    };
    const auto pageDone = [&](int Next) {
        if (!drawing) return;
        FlushPage(L);
        FOwner->PrintPageDone(L.Canvas, Next, L.Y, L.PageCounter + 1, L.PageWidth, L.PageHeight);
        FOwner->PrintCancel(L.PageCounter + 1, L.Cancel);
    };
    // A row longer than the room left on the page is cut where the page's rows end, after its last
    // whole line, and goes on at the top of the next pages' rows: none of it prints over the
    // footer, none is left off. False when the pages end before the row does.
    const auto printRow = [&](int row) {
        const int space = 2 * L.Gap + RowHeight(L, row) + S.RowSpacing();
        double pitch = 0;
        for (int y = L.Y;;) {
            const int top = L.Y, bottom = rowsBottom();
            if (y == top && y - space >= bottom) {
                printRowAt(row, y);
                return true;
            }
            if (pitch == 0) pitch = std::max(RowLinePitch(L, row), 1.0);
            const double lines = std::floor((y - bottom) / pitch);
            const int cut = lines > 0 && y - space < bottom ? y - static_cast<int>(std::lround(lines * pitch)) : bottom;
            if (PageDrawn(L)) {
                // What the page keeps of the rows above is drawn whole before the clip to this row.
                FlushPage(L);
                const TCanvasClip clip(*L.Canvas, L.Page->LPtoDP(TRect{0, top, L.PageWidth, cut}));
                // Laid out a page's room past the cut: the lines the page shows are whole, and
                // the text past them waits for the pages that show it.
                L.CellsEnd = cut - (top - bottom);
                printRowAt(row, y);
                L.CellsEnd = INT_MIN;
                FlushPage(L);
            } else {
                printRowAt(row, y);
            }
            if (y - space >= bottom) return true;
            L.Y = cut;
            pageDone(row);
            if (!breakPage(row) || L.Cancel) return false;
            const int shown = y - cut;
            startPage(row);
            y = L.Y + shown;
        }
    };
    // A row longer than a page's rows starts on the page under way: a page of its own would cut it too.
    const auto longerThanAPage = [&](int row) {
        return std::int64_t{-L.HeaderHeight} - S.TitleSpacing() - rowsBottom() < RowHeight(L, row);
    };
    while (V <= L.Range.Bottom && !L.Cancel) {
        FOwner->ExportNotification(allRows ? esExportNewRow : esExportSelRow, V);
        if (L.RowsOnPage == 0) startPage(V);
        if (RowIncluded(V, L.SelectedOnly) && !printRow(V)) {
            V = L.Range.Bottom + 1;
            break;
        }
        ++V;
        ++L.RowsOnPage;
        bool newPage = false;
        FOwner->PrintNewPage(V, newPage);
        const bool pageFull = V <= L.Range.Bottom && L.Y - RowHeight(L, V) < rowsBottom() && !longerThanAPage(V);
        if (pageFull || V > L.Range.Bottom || newPage) pageDone(V);
        if ((pageFull || newPage) && !breakPage(V)) V = L.Range.Bottom + 1;
    }
    if (L.LastBreakRow != V) {
        PrintFloatingPictures(L);
        DrawPageFrame(L);
    }
    L.PageRows.clear();
    L.StartCol = L.EndCol = L.EndCol + 1;
    if (L.StartCol <= L.Range.Right) StartNextPage(L);
    ++L.PageCounter;
}

void TGridPrinter::StartNextPage(Layout& L)
{
    // What the page keeps to draw (gradients, cells, lines) is drawn before the page ends.
    FlushPage(L);
    const int p = L.PageCounter;
    if (p + 2 < FPreviewPage || p + 2 > FPrintPageTo) return;
    if (L.Mode == ModeDraw && p + 1 >= FPreviewPage && Printer()->Printing() && L.Canvas == Printer()->Canvas())
        Printer()->NewPage();
    if ((L.Mode == ModePreview || L.Mode == ModeDraw) && FOwner->Handles(TPrintEvent::PageDrawn))
        FOwner->PrintPage(L.Canvas, p + 2, L.PageWidth, L.PageHeight);
}

void TGridPrinter::PrintFloatingPictures(Layout& L)
{
    const std::vector<std::pair<int, int>> rows = std::exchange(L.PageRows, {});
    const TFloatingPictures& pictures = FOwner->Model.FloatingPictures();
    if (pictures.empty() || rows.empty() || !PageDrawn(L)) return;
    TPrintSettings& S = FOwner->PrintSettings();
    const int lastCol = std::min(L.Range.Right, FCellLayout.ColCount() - 1);
    // The page's cells: the band's columns and the rows printed (y runs down into negative).
    const int left = Indents[static_cast<std::size_t>(L.StartCol)];
    const int right = Indents[static_cast<std::size_t>(L.EndCol + 1)];
    const int top = rows.front().second, bottom = L.Y;
    TPageCanvas& page = *L.Page;
    const TCanvasClip clip(*L.Canvas, page.LPtoDP(TRect{left, top, right, bottom}));
    // A corner Pixels past the start of column (row) First on the screen lies as far into the
    // cell it reaches on the page: a picture covers the cells it covers on the screen.
    const auto across = [&](int First, int Pixels) {
        int c = First, rest = Pixels;
        double x = Indents[static_cast<std::size_t>(First)];
        while (c < lastCol && rest >= FCellLayout.ColWidth(c) && x <= right) {
            rest -= FCellLayout.ColWidth(c);
            x += MaxWidths[static_cast<std::size_t>(c)] + L.Spacing;
            ++c;
        }
        return x + static_cast<double>(rest) * (MaxWidths[static_cast<std::size_t>(c)] + L.Spacing) /
                       std::max(FCellLayout.ColWidth(c), 1);
    };
    const auto down = [&](int First, int Top, int Pixels) {
        const auto space = [&](int r) { return 2 * L.Gap + RowHeight(L, r) + S.RowSpacing(); };
        int r = First, rest = Pixels;
        double y = Top;
        while (r < FCellLayout.RowCount() - 1 && rest >= FCellLayout.RowHeight(r) && y >= bottom) {
            rest -= FCellLayout.RowHeight(r);
            y -= space(r);
            ++r;
        }
        return y - static_cast<double>(rest) * space(r) / std::max(FCellLayout.RowHeight(r), 1);
    };
    for (const TFloatingPicture& p : pictures) {
        if (!p.Picture || !p.Picture->Graphic() || p.Size.X <= 0 || p.Size.Y <= 0) continue;
        const int col = FCellLayout.DisplColIndex(p.Col);
        if (col < L.StartCol || col > L.EndCol) continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&p](const auto& R) { return R.first == p.Row; });
        if (row == rows.end()) continue;
        const TRect placed{static_cast<int>(across(col, p.Offset.X)), static_cast<int>(down(p.Row, row->second, p.Offset.Y)),
                           static_cast<int>(across(col, p.Offset.X + p.Size.X)),
                           static_cast<int>(down(p.Row, row->second, p.Offset.Y + p.Size.Y))};
        L.Canvas->StretchDraw(page.LPtoDP(placed), p.Picture->Graphic());
    }
}

void TGridPrinter::DrawPageFrame(Layout& L)
{
    if (!PageDrawn(L)) return;
    TPrintSettings& S = FOwner->PrintSettings();
    TPageCanvas& page = *L.Page;
    L.Canvas->SetPen(&L.FramePen);
    const int first = L.RepeatCols ? 0 : L.StartCol;
    const int left = OnPage(L, Indents[static_cast<size_t>(first)]);
    const int right = OnPage(L, Indents[static_cast<size_t>(L.EndCol + 1)]);
    const int top = -L.HeaderHeight - S.TitleSpacing();
    const int bottom = L.Y + L.Gap / 2;
    const TPrintBorders b = S.Borders();
    if (b == pbAround || b == pbAroundVertical || b == pbAroundHorizontal) {
        page.Line(left, top, right, top);
        page.Line(right, top, right, bottom);
        page.Line(right, bottom, left, bottom);
        page.Line(left, bottom, left, top);
    }
    if (b == pbDouble || b == pbHorizontal || b == pbAroundHorizontal) page.Line(left, bottom, right, bottom);
    if ((b == pbDouble || b == pbVertical || b == pbAroundVertical) && L.RepeatCols)
        for (int c = 0; c < FCellLayout.FixedCols(); ++c) {
            const int x = OnPage(L, Indents[static_cast<size_t>(c)]);
            page.Line(x, top, x, bottom);
        }
}

int TGridPrinter::PrintHeaderFooter(Layout& L)
{
    TPrintSettings& S = FOwner->PrintSettings();
    std::array<std::string, 7> texts; // by TPrintPosition
    auto join = [&](TPrintPosition position, const std::string& item) {
        if (position == ppNone) return;
        std::string& text = texts[static_cast<size_t>(position)];
        text = IsLeft(position) ? item + " " + text : text + " " + item;
    };
    const TDateTime now = Now();
    join(S.Time(), FormatDateTime("hh:nn", now));
    join(S.Date(), FormatDateTime(S.DateFormat(), now));
    std::string number;
    if (L.SeveralBands)
        number = std::to_string(L.PageInBand + 1) + "-" + std::to_string(L.BandCounter);
    else if (!S.PageNumSep().empty() && L.TotalPages > 1)
        number = std::to_string(L.PageCounter + 1 + S.PageNumberOffset()) + S.PageNumSep() +
                 std::to_string(static_cast<long long>(L.TotalPages) + S.MaxPagesOffset());
    else
        number = std::to_string(L.PageCounter + 1 + S.PageNumberOffset());
    join(S.PageNr(), S.PagePrefix() + " " + number + " " + S.PageSuffix());
    std::vector<std::string> moreTitleLines;
    std::string htmlTitle;
    if (!S.TitleText().empty()) {
        join(S.Title(), S.TitleText());
    } else if (S.TitleLines()->Count() > 0 && S.Title() != ppNone) {
        std::string all;
        for (int i = 0; i < S.TitleLines()->Count(); ++i) all += S.TitleLines()->Strings(i);
        if (ClassifyCellText(all, true) == ctkHTML) {
            htmlTitle = all;
        } else {
            std::string& text = texts[static_cast<size_t>(S.Title())];
            const std::string first = S.TitleLines()->Strings(0);
            if (text.empty() || first.empty())
                text = IsLeft(S.Title()) ? first + text : text + first;
            else
                text = IsLeft(S.Title()) ? first + " " + text : text + " " + first;
            for (int i = 1; i < S.TitleLines()->Count(); ++i) moreTitleLines.push_back(S.TitleLines()->Strings(i));
        }
    }
    TPageCanvas& page = *L.Page;
    TCanvas& canvas = *L.Canvas;
    const bool drawn = PageDrawn(L);
    // An HTML title is measured on every page, drawn or not, so that counting and drawing
    // break the pages alike; it is drawn in device pixels in the box it takes.
    int titleHeight = 0;
    if (!htmlTitle.empty()) {
        TFont kept;
        kept.Assign(canvas.Font());
        canvas.SetFont(S.HeaderFont());
        THTMLRenderParams params;
        params.Printing = true;
        params.PrintScale = L.FontRatio;
        params.LinkColor = FOwner->Painter.PageTextLook().URLColor;
        THTMLRenderResult result;
        if (IsTop(S.Title())) {
            params.MeasureOnly = true;
            const TRect measure = page.LPtoDP({S.LeftSize(), -S.HeaderSize(), L.PageWidth, -S.HeaderSize() - 65535});
            RenderHTMLText(&canvas, htmlTitle, measure, params, result);
            const int h = static_cast<int>(std::lround(result.Height * 254.0 / page.DpiY() * L.Scale));
            titleHeight = L.Gap + h;
            if (drawn) {
                params.MeasureOnly = false;
                RenderHTMLText(&canvas, htmlTitle, page.LPtoDP({S.LeftSize(), -S.HeaderSize(), L.PageWidth, -S.HeaderSize() - h}),
                               params, result);
            }
        } else if (drawn) {
            RenderHTMLText(&canvas, htmlTitle, page.LPtoDP({S.LeftSize(), L.PageHeight + S.FooterSize(), L.PageWidth, L.PageHeight}),
                           params, result);
        }
        canvas.SetFont(&kept);
    }
    if (!drawn) return titleHeight;

    TFont keptFont;
    keptFont.Assign(canvas.Font());
    const TBrushStyle keptBrush = canvas.Brush()->Style();
    canvas.Brush()->SetStyle(bsClear);
    // The texts keep their fonts' own size, which the room above and below the rows was measured
    // at: columns scaled to the page's width would grow them over the rows and off the page.
    FFontscalefactor = 1.0;
    // A text wider than the page shows as far as the page reaches: the rest is neither measured nor drawn.
    const TTextWidth width = [&page](std::string_view Text) { return page.TextWidth(Text); };
    auto textOut = [&](TPrintPosition position, int y, std::string_view whole) {
        const std::string text(TextFittingIn(width, whole, L.PageWidth));
        const int w = page.TextWidth(text);
        int x = (L.PageWidth - w) / 2;
        if (IsLeft(position)) x = S.LeftSize();
        if (position == ppTopRight || position == ppBottomRight) x = L.PageWidth - w - S.RightSize() - 20;
        page.TextOut(x, y, text);
    };
    canvas.SetFont(S.HeaderFont());
    page.SetFontHeight(MapFontHeight(S.HeaderFont()->Size()));
    for (TPrintPosition p : {ppTopLeft, ppTopRight, ppTopCenter}) {
        const std::string& text = texts[static_cast<size_t>(p)];
        if (!text.empty()) textOut(p, -S.HeaderSize(), text);
    }
    if (IsTop(S.Title()))
        for (size_t i = 0; i < moreTitleLines.size(); ++i)
            textOut(S.Title(), -S.HeaderSize() - static_cast<int>(i + 1) * page.TextHeight("gh"), moreTitleLines[i]);
    canvas.SetFont(S.FooterFont());
    page.SetFontHeight(MapFontHeight(S.FooterFont()->Size()));
    const int footerTop = L.PageHeight + L.FooterTextHeight + L.Gap + S.FooterSize();
    for (TPrintPosition p : {ppBottomLeft, ppBottomRight, ppBottomCenter}) {
        const std::string& text = texts[static_cast<size_t>(p)];
        if (!text.empty()) textOut(p, footerTop, text);
    }
    if (IsBottom(S.Title()))
        for (size_t i = 0; i < moreTitleLines.size(); ++i)
            textOut(S.Title(), footerTop - static_cast<int>(i + 1) * page.TextHeight("gh"), moreTitleLines[i]);
    FFontscalefactor = 1.0;
    canvas.SetFont(&keptFont);
    canvas.Brush()->SetStyle(keptBrush);
    return titleHeight;
}

} // namespace grid::print
