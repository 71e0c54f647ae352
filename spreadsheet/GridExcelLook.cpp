// How the export translates a cell's look into the workbook's terms: its font, fill, borders
// and colours, and the formats that empty cells and merged blocks are left to.
#include "spreadsheet/QuillGridExcelIO.h"

#include "grid/QuillGrid.h"
#include "grid/base/CellProperties.h"
#include "platform/graphics/GraphicsObjects.h"
#include "spreadsheet/GridExcelExportShared.h"
#include "spreadsheet/WorkbookFormatValues.h"
#include "xlsAdapter/qorUExcelAdapter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using spreadsheet::excel_export::HasSpan;
using spreadsheet::excel_export::SheetVAlignment;

constexpr int LastMappedPaletteEntry = 55;

long long ColorDistance(std::uint32_t A, std::uint32_t B)
{
    const auto part = [](std::uint32_t c, int shift) { return static_cast<long long>((c >> shift) & 0xFF); };
    long long sum = 0;
    for (int shift : {0, 8, 16}) {
        const long long d = part(A, shift) - part(B, shift);
        sum += d * d;
    }
    return sum;
}

// The entry of 1..55 nearest to Color among those Accept takes (exact match
// first, then the lowest entry of the smallest distance); 0 when none is taken.
template <class Accept>
int NearestEntry(TExcelFile& File, std::uint32_t Color, Accept accept)
{
    int best = 0;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (int i = 1; i <= LastMappedPaletteEntry; ++i) {
        if (!accept(i)) continue;
        const long long d = ColorDistance(File.GetColorPalette(i) & 0xFFFFFF, Color);
        if (d == 0) return i;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

void TQuillGridExcelIO::ReadUsedColors(TExcelFile& File, std::vector<bool>& UsedColors)
{
    UsedColors.clear();
    if (!FOptions->UseExcelStandardColorPalette()) UsedColors = File.GetUsedPaletteColors();
}

int TQuillGridExcelIO::PaletteIndexOfColor(TExcelFile& File, TColor Color, std::vector<bool>& UsedColors)
{
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(Color)) & 0xFFFFFF;
    const int nearest = NearestEntry(File, rgb, [](int) { return true; });
    if (UsedColors.empty()) return nearest;
    if (ColorDistance(File.GetColorPalette(nearest) & 0xFFFFFF, rgb) == 0) return nearest;
    for (size_t i = 0; i < 3 && i < UsedColors.size(); ++i) UsedColors[i] = true;
    const int freeEntry = NearestEntry(File, rgb, [&](int i) {
        return static_cast<size_t>(i) < UsedColors.size() && !UsedColors[static_cast<size_t>(i)];
    });
    if (freeEntry == 0) return nearest;
    File.SetColorPalette(freeEntry, rgb);
    UsedColors[static_cast<size_t>(freeEntry)] = true;
    return freeEntry;
}

void TQuillGridExcelIO::ExportCellBorders(int ACol, int ARow, TRowBorderArray& Borders, int /*SpanY*/, int SpanX,
                                          TVyxFormat& Fmt, TExcelFile& File, std::vector<bool>& UsedColors)
{
    TQuillStringGrid& g = *CurrentGrid();
    const int entries = static_cast<int>(Borders.size());
    SpanX = std::clamp(SpanX, 0, std::max(entries - ACol - 2, 0));
    if (ACol < 0 || ACol + SpanX + 1 >= entries) return;

    TPen pen;
    TCellBorders sides;
    g.DoGetCellBorder(ACol, ARow, &pen, sides);
    // Only the sides' colours are written; pens of their own are made only for a handler that may change them.
    TColor left = pen.Color(), top = left, right = left, bottom = left;
    if (g.OnGetCellBorderProp) {
        TPen leftPen, topPen, rightPen, bottomPen;
        for (TPen* side : {&leftPen, &topPen, &rightPen, &bottomPen}) side->Assign(&pen);
        g.OnGetCellBorderProp(&g, ARow, ACol, &leftPen, &topPen, &rightPen, &bottomPen);
        left = leftPen.Color();
        top = topPen.Color();
        right = rightPen.Color();
        bottom = bottomPen.Color();
    }

    if (FOptions->ExportHardBorders() && g.GridLineWidth() > 0) {
        const auto hard = [&](TCellBorder side, TColor& sideColor) {
            if (sides.Contains(side)) return;
            sides.Include(side);
            sideColor = g.GridLineColor();
        };
        if (g.Options().Contains(goVertLine)) {
            hard(cbLeft, left);
            hard(cbRight, right);
        }
        if (g.Options().Contains(goHorzLine)) {
            hard(cbTop, top);
            hard(cbBottom, bottom);
        }
    }
    const auto thin = [&](TVyxOneBorder& border, int colorIndex) {
        border.Style = fbs_Thin;
        border.ColorIndex = colorIndex;
    };
    TOneRowBorder& above = Borders[static_cast<size_t>(ACol)];
    if (sides.Contains(cbTop))
        thin(Fmt.Borders.Top, PaletteIndexOfColor(File, top, UsedColors));
    else if (above.HasBottom)
        thin(Fmt.Borders.Top, above.BottomColor);

    // A spanning cell reads the carry where its left neighbour stored its right border.
    TOneRowBorder& leftOf = Borders[static_cast<size_t>(ACol)];
    if (sides.Contains(cbLeft))
        thin(Fmt.Borders.Left, PaletteIndexOfColor(File, left, UsedColors));
    else if (leftOf.HasRight)
        thin(Fmt.Borders.Left, leftOf.RightColor);

    if (sides.Contains(cbBottom)) {
        const int index = PaletteIndexOfColor(File, bottom, UsedColors);
        thin(Fmt.Borders.Bottom, index);
        for (int i = ACol; i <= ACol + SpanX; ++i) {
            Borders[static_cast<size_t>(i)].HasBottom = true;
            Borders[static_cast<size_t>(i)].BottomColor = index;
        }
    } else {
        for (int i = ACol; i <= ACol + SpanX; ++i) Borders[static_cast<size_t>(i)].HasBottom = false;
    }
    TOneRowBorder& next = Borders[static_cast<size_t>(ACol + SpanX + 1)];
    if (sides.Contains(cbRight)) {
        const int index = PaletteIndexOfColor(File, right, UsedColors);
        thin(Fmt.Borders.Right, index);
        next.HasRight = true;
        next.RightColor = index;
    } else {
        next.HasRight = false;
    }
}

namespace {

// A column's format restyles every cell the column holds: the cells written above Row keep
// the formats they were written with (a percentage, a date, their alignment).
void SetColumnFormatBelow(TExcelFile& File, int Col, int XF, int Row)
{
    std::vector<std::pair<int, int>> written;
    for (int r = 1; r < Row; ++r)
        if (const int xf = File.GetCellFormat(r, Col); xf >= 0) written.emplace_back(r, xf);
    File.SetColumnFormat(Col, XF);
    for (const auto& [r, xf] : written) File.SetCellFormat(r, Col, xf);
}

} // namespace

void TQuillGridExcelIO::ExportFont(TExcelFile& File, const TFont& Font, TVyxFormat& Fmt, std::vector<bool>& UsedColors)
{
    Fmt.Font.ColorIndex = PaletteIndexOfColor(File, Font.Color(), UsedColors);
    // The font's size in points, not its pixel height: a pixel is three quarters of a point at
    // the screen's resolution, and a height in pixels read back as points would shrink or grow
    // the size with every save (10 points are 13 pixels, which are 9.75 points).
    const int points = std::abs(Font.Size());
    const auto imported = FImportedFontSizes.find(points);
    Fmt.Font.Size20 = imported != FImportedFontSizes.end() && imported->second
                          ? *imported->second
                          : static_cast<std::uint16_t>(points * 20);
    Fmt.Font.Name = Font.Name();
    const TFontStyles styles = Font.Style();
    const auto setStyle = [&](TVyxFontStyle Style, bool On) {
        if (On)
            Fmt.Font.Style.Include(Style);
        else
            Fmt.Font.Style.Exclude(Style);
    };
    setStyle(flsBold, styles.Contains(fsBold));
    setStyle(flsItalic, styles.Contains(fsItalic));
    setStyle(flsStrikeOut, styles.Contains(fsStrikeOut));
    Fmt.Font.Underline = styles.Contains(fsUnderline) ? fu_Single : fu_None;
}

void TQuillGridExcelIO::ExportFill(TExcelFile& File, TColor Brush, TVyxFormat& Fmt, std::vector<bool>& UsedColors)
{
    if ((ColorToRGB(Brush) & 0xFFFFFF) == clWhite) {
        Fmt.FillPattern.Pattern = spreadsheet::NoFillPattern;
    } else {
        Fmt.FillPattern.Pattern = spreadsheet::SolidPattern;
        Fmt.FillPattern.FgColorIndex = PaletteIndexOfColor(File, Brush, UsedColors);
    }
}

// The cells a workbook does not store, and those of its Normal style, show the workbook's default
// font: a workbook written anew takes the grid's, so that a cell typed later where the file has
// none, in another program or in this one reading the file again, looks as the grid's own did.
void TQuillGridExcelIO::ExportNormalFont(TExcelFile& File, TQuillStringGrid& g, std::vector<bool>& UsedColors)
{
    TVyxFormat normal = File.GetFormatList(DefaultCellFormat);
    ExportFont(File, g.Font(), normal, UsedColors);
    File.SetFontList(NormalStyleFont, normal.Font);
}

TVyxFormat TQuillGridExcelIO::BlankCellFormat(TExcelFile& File, TQuillStringGrid& g, TFormatCache& Formats,
                                              std::vector<bool>& UsedColors)
{
    TVyxFormat fmt = Formats.Get(File, Formats.EffectiveIndex(File, FXlsStartRow, FXlsStartCol));
    ExportFont(File, g.Font(), fmt, UsedColors);
    ExportFill(File, g.Color(), fmt, UsedColors);
    fmt.HAlignment = fha_general;
    fmt.VAlignment = SheetVAlignment(g.VAlignment());
    if (FOptions->ExportReadonlyCellsAsLocked()) fmt.Locked = false;
    if (g.WordWrap() && FOptions->ExportWordWrapped()) fmt.WrapText = true;
    return fmt;
}

bool TQuillGridExcelIO::LeftToBlankFormat(TExcelFile& File, TQuillStringGrid& g, TBlankFormats& Blank, int ACol,
                                          int ARow, int xr, int xc, const TCellProperties* Props,
                                          const TVyxFormat& Fmt)
{
    const TCellProperties* inherited = Props ? nullptr : g.InheritedLook(ACol, ARow);
    if (!inherited) return Fmt == Blank.Grid;
    const auto [kept, first] = Blank.Inherited.try_emplace(inherited, Fmt);
    // A column's look covers the rows past the grid's too: the column's format says it once.
    if (first && g.HasColumnLook(ACol)) SetColumnFormatBelow(File, xc, File.AddFormat(Fmt), xr);
    return kept->second == Fmt;
}

void TQuillGridExcelIO::FormatMergedBlock(TExcelFile& File, const TCellProperties* Props, const TVyxFormat& Fmt,
                                          int xr, int xc)
{
    if (!HasSpan(Props)) return;
    const int xf = File.AddFormat(Fmt);
    for (int r = xr; r <= xr + std::max(Props->CellSpanY(), 0); ++r)
        for (int c = xc; c <= xc + std::max(Props->CellSpanX(), 0); ++c) File.SetCellFormat(r, c, xf);
}
