// Measures of cells for fitting rows and columns, and the worksheet's
// row-height and column-width recalculation.
#include "xlsAdapter/qorUXlsAutofit.h"

#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUVyxNumberFormat.h"
#include "xlsAdapter/qorUXlsWorkSheet.h"
#include "xlsAdapter/qorUXlsWorkbookGlobals.h"
#include "xlsAdapter/qorUXlsXF.h"

#include <algorithm>
#include <cmath>

using namespace xlsAdapter;

namespace {

// A line is its font's height and a quarter more for leading: the standard
// 10-point font gives the standard row of 255 twips.
constexpr double LineSpacing = 255.0 / 200.0;
// Room around the text inside the cell, in 1/256 characters.
constexpr int CellPadding = 182;
// Fits in 16 bits, so a height capped here survives the cast to uint16_t in RecalcRowHeights.
constexpr int MaxRowHeight = 32767;
constexpr int MaxColWidth = 255 * 256;

// Lengths of the lines of Text, in characters.
template <typename Visit>
void ForEachLine(const std::u16string& Text, Visit visit)
{
    // An empty text is one line of length 0, and a break at the end opens a last empty line:
    // "ab\n" gives 2 and then 0. The visitor therefore runs at least once.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = Text.find(u'\n', start);
        visit((end == std::u16string::npos ? Text.size() : end) - start);
        if (end == std::u16string::npos)
            return;
        start = end + 1;
    }
}

// Rounds halves to the even number in the default rounding mode, so 255 twips at 1.5 (382.5) give
// 382. The result can exceed the largest height or width, which is why both callers cap it
// afterwards.
int Adjusted(double Value, double Adjustment)
{
    // A negative adjustment or one of 1 leaves the measure as it is.
    if (Adjustment >= 0 && Adjustment != 1)
        Value = std::nearbyint(Value * Adjustment);
    return static_cast<int>(Value);
}

} // namespace

// The first font of the workbook sets the unit all other sizes are compared with. Without fonts,
// or with a size of zero there, the default of 200 stays, so Look never divides by zero.
TCellMeasure::TCellMeasure(TWorkbookGlobals& aWg) : FGlobals(aWg)
{
    if (FGlobals.Fonts().Count() > 0 && FGlobals.Fonts().GetItems(0)->VyxFont().Size20 > 0)
        FStandardSize20 = FGlobals.Fonts().GetItems(0)->VyxFont().Size20;
}

// Resolves a format once and keeps the result for the life of the measure, so later changes to
// fonts or formats need a new TCellMeasure. The returned reference stays valid while further looks
// are added, because an unordered_map does not move its elements when it grows.
const TCellMeasure::TLook& TCellMeasure::Look(int XF)
{
    const auto known = FLooks.find(XF);
    if (known != FLooks.end())
        return known->second;
    TLook look;
    TXFRecordList& xfs = FGlobals.XF();
    // An index outside the format table keeps the defaults of TLook: scale 1, a line of 255 twips,
    // no wrapping. That look is cached too.
    if (XF >= 0 && XF < xfs.Count()) {
        const TVyxFormat format = xfs.GetItems(XF)->VyxFormat(FGlobals.Fonts(), FGlobals.Formats());
        const int size20 = format.Font.Size20 > 0 ? format.Font.Size20 : FStandardSize20;
        // With a standard size of 200, a font of size 400 gives a scale of 2 and, below, a line of
        // 510 twips.
        look.Scale = static_cast<double>(size20) / FStandardSize20;
        // Bold glyphs are about a tenth wider.
        if (format.Font.Style.Contains(flsBold))
            look.Scale *= 1.1;
        look.LineHeight = static_cast<int>(std::lround(size20 * LineSpacing));
        look.Wrap = format.WrapText;
        look.Format = format.Format;
    }
    return FLooks.emplace(XF, std::move(look)).first->second;
}

// Measures what the number format displays, not the stored value, so a format that adds digits or
// symbols widens the cell. The colour the format may choose is not used.
std::u16string TCellMeasure::ShownText(const Variant& Value, const TLook& Look) const
{
    if (Value.IsEmpty())
        return {};
    int color = 0;
    return rtl::Utf8ToUtf16(
        ApplyNumberFormat(Value, Look.Format.empty() ? "General" : Look.Format, FGlobals.Is1904(), nullptr, color));
}

// Without wrapping the text is not looked at: the cell takes one line whatever its length or line
// breaks, and ColWidth has no effect.
int TCellMeasure::CalcCellHeight(const Variant& Value, int XF, int ColWidth)
{
    const TLook& look = Look(XF);
    if (!look.Wrap)
        return look.LineHeight;
    // Wrapped text takes as many lines as its paragraphs need in the column.
    const double charsPerLine = std::max(1.0, (ColWidth - CellPadding) / (256.0 * look.Scale));
    long lines = 0;
    ForEachLine(ShownText(Value, look), [&](std::size_t length) {
        // An empty paragraph would round up to 0 lines, yet it still takes one on screen.
        lines += std::max(1L, static_cast<long>(std::ceil(length / charsPerLine)));
    });
    return static_cast<int>(std::min<long>(MaxRowHeight, std::max(1L, lines) * look.LineHeight));
}

// Uses the longest line and ignores wrapping. Ten characters at scale 1 need 10 * 256 + 182 =
// 2742, the same width that CalcCellHeight reads back as ten characters per line.
int TCellMeasure::CalcCellWidth(const Variant& Value, int XF)
{
    const TLook& look = Look(XF);
    std::size_t longest = 0;
    ForEachLine(ShownText(Value, look), [&](std::size_t length) { longest = std::max(longest, length); });
    // The padding is left out here so that RecalcColWidths can tell a column with nothing to show
    // by its 0.
    if (longest == 0)
        return 0;
    return std::min(MaxColWidth, static_cast<int>(std::lround(longest * 256 * look.Scale)) + CellPadding);
}

// Each row gets the height of its tallest cell. One measure serves the whole run, so a format
// shared by many cells is resolved once.
void TWorkSheet::RecalcRowHeights(int Row1, int Row2, bool Forced, bool KeepAutoFit, double Adjustment)
{
    TCellMeasure measure(*FWorkbookGlobals);
    TRowRecordList& rows = FCells.RowList();
    const TCellList& cells = FCells.CellList();
    const int last = std::min(Row2, rows.Count() - 1);
    for (int row = std::max(Row1, 0); row <= last; ++row) {
        if (!rows.HasRow(row))
            continue;
        TRowEntry& record = *rows.GetItems(row);
        if (!Forced && !record.IsAutoHeight())
            continue;
        const int rowFormat = GetRowFormat(row);
        // The row's own format gives the minimum height, which also serves rows without cells. An
        // empty value counts as one line even in a wrapping format, so the column width of 0 does
        // no harm. Format 15 is that of the Normal style.
        int height = measure.CalcCellHeight({}, rowFormat < 0 ? 15 : rowFormat, 0);
        if (const TCellRecordList* list = cells.CellRow(row))
            for (int i = 0; i < list->Count(); ++i)
                height = std::max(height,
                                  measure.CalcCellHeight(list->GetValue(i), list->XF(i), GetColWidth(list->Column(i))));
        // The cap comes after the adjustment, which may have pushed the height past it.
        record.SetHeight(static_cast<std::uint16_t>(std::min(MaxRowHeight, Adjusted(height, Adjustment))));
        if (!KeepAutoFit)
            record.ManualHeight();
    }
}

// Cells are stored by row, so the widest cell of every column is collected over all rows before a
// width is set.
void TWorkSheet::RecalcColWidths(int Col1, int Col2, bool IgnoreStrings, double Adjustment)
{
    TCellMeasure measure(*FWorkbookGlobals);
    const int first = std::max(Col1, 0);
    const int last = std::min(Col2, 255);
    if (first > last)
        return;
    // Indexed from the first column of the range: with first = 3, column 5 is at index 2.
    std::vector<int> widths(static_cast<std::size_t>(last - first + 1), 0);
    const TCellList& cells = FCells.CellList();
    for (int row = 0; row < cells.Count(); ++row) {
        const TCellRecordList* list = cells.CellRow(row);
        for (int i = 0; list && i < list->Count(); ++i) {
            const int col = list->Column(i);
            if (col < first || col > last)
                continue;
            const Variant value = list->GetValue(i);
            // The test is on the value's type, so a formula whose result is text is skipped as
            // well.
            if (IgnoreStrings && value.VarType() == varString)
                continue;
            int& width = widths[static_cast<std::size_t>(col - first)];
            width = std::max(width, measure.CalcCellWidth(value, list->XF(i)));
        }
    }
    // Columns without anything to show keep their width.
    for (int col = first; col <= last; ++col)
        if (const int width = widths[static_cast<std::size_t>(col - first)]; width > 0)
            SetColWidth(col, std::min(MaxColWidth, Adjusted(width, Adjustment)));
}
