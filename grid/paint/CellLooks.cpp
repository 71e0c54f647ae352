// A cell's looks as the grid answers them outside a paint too: the defaults
// of a new property object, its colours and font, whether it is fixed, its
// alignment, its text as shown and the room that text takes.
#include "grid/paint/GridPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "grid/CellLayout.h"
#include "grid/base/BaseGrid.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/CellNumbers.h"
#include "grid/model/RowStore.h"
#include "grid/base/CellProperties.h"
#include "grid/paint/ColorMix.h"
#include "grid/paint/RichText.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilParse.h"
#include "grid/util/QuillUtilText.h"
#include "grid/util/TextWidthUpTo.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLRenderer.h"

namespace {

bool IsNumberText(std::string_view Text)
{
    const int kind = ClassifyNumberText(Text);
    return kind == grid::ntkInteger || kind == grid::ntkDecimal || kind == grid::ntkScientific;
}

} // namespace

namespace grid {

void TGridPainter::DefaultCellProps(const TFont& GridFont, bool WordWrap, TFont& AFont, TBrush& ABrush,
                                    TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                    TVAlignment& VA, bool& WW, TCellGradientDirection& GD) const
{
    AFont.Assign(&GridFont);
    AFont.SetColor(clNone);
    ABrush.SetColor(clNone);
    AColorTo = AMirrorColor = AMirrorColorTo = clNone;
    HA = FSettings.DefaultAlignment;
    VA = FSettings.VAlignment;
    WW = WordWrap;
    GD = GradientVertical;
}

void TGridPainter::CellColors(int ACol, int ARow, TGridDrawState AState, TBrush& ABrush, TFont& AFont)
{
    const TStep taken(*this);
    if (FSettings.ActiveCellShow) {
        // The headers of the current cell's row and column.
        const int displ = FLayout.DisplColIndex(ACol);
        const int fixedCols = FState.FixedCols, fixedRows = FState.FixedRows;
        if ((ARow == FState.Row && fixedCols > 0 && displ == fixedCols - 1) ||
            (displ == FState.Col && fixedRows > 0 && ARow == fixedRows - 1)) {
            AFont.Assign(FSettings.ActiveCellFont.get());
            ABrush.SetColor(FSettings.Colors.ActiveCellColor);
        }
    }
    if (const TCellProperties* props = FOwner.Looks.Shown(ACol, ARow)) {
        // Types that draw no text of their own show the cell's brush here.
        const TCellType type = FOwner.GetCellType(ACol, ARow);
        const bool ownBrush = type == ctIcon || type == ctNone || type == ctImageList || type == ctEmpty ||
                              type == ctImages || type == ctComment;
        if (ownBrush && props->BrushColor() != clNone) ABrush.SetColor(props->BrushColor());
        ApplyCellFont(*props, AFont);
    }
    FEvents.CellColorEvent(ACol, ARow, AState, ABrush, AFont);
}

void TGridPainter::CellTextFont(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont, TBrush& ABrush)
{
    const TStep taken(*this);
    const bool fixed = ACol < FState.FixedCols || ARow < FState.FixedRows ||
                       FOwner.Base.IsFixed(FLayout.DisplColIndex(ACol), ARow);
    AFont.Assign(fixed ? FSettings.FixedFont.get() : FState.Font);
    if (const TCellProperties* props = FOwner.Looks.Shown(RCol, ARow)) ApplyCellFont(*props, AFont);
    FOwner.GetCellColor(RCol, ARow, AState, ABrush, AFont, false);
    // Zoomed cells paint (and measure) their fonts by the zoom steps larger or smaller.
    if (const int zoom = FState.Zoom; zoom != 0) AFont.SetSize(std::max(1, AFont.Size() + zoom));
}

bool TGridPainter::IsFixedCell(int ACol, int ARow)
{
    const TStep taken(*this);
    const TPoint base = FLayout.BaseCell(ACol, ARow);
    if (base.Y >= FState.RowCount - FState.FixedFooters || base.X >= FState.ColCount - FState.FixedRightCols)
        return true;
    return FEvents.FixedCellEvent(FLayout.RealColIndex(base.X), base.Y, false);
}

void TGridPainter::ResolveFixedCell(int ACol, int ARow, bool& IsFixed)
{
    if (IsFixed) return;
    const TStep taken(*this);
    const int displ = FLayout.DisplColIndex(ACol);
    IsFixed = ARow < FState.FixedRows || displ < FState.FixedCols || ARow >= FState.RowCount - FState.FixedFooters ||
              displ >= FState.ColCount - FState.FixedRightCols;
    if (!IsFixed) IsFixed = FEvents.FixedCellEvent(ACol, ARow, false);
}

std::pair<TAlignment, TVAlignment> TGridPainter::CellAlignment(int ACol, int ARow)
{
    TAlignment ha = FSettings.DefaultAlignment;
    TVAlignment va = FSettings.VAlignment;
    const TCellProperties* look = FOwner.Looks.Shown(ACol, ARow);
    // A column's or the sheet's look aligns by its text, as a spreadsheet's general alignment does.
    const bool inherited = look && !FOwner.Looks.Own(ACol, ARow);
    bool formula = false;
    if (FSettings.AutoNumAlign || inherited) {
        std::string text = FOwner.Base.GetCellEx(ACol, ARow);
        // A grid that shows a formula's result as the cell's text still stores the formula.
        formula = text.starts_with('=') || FOwner.Rows.DisplText(ACol, ARow).starts_with('=');
        if (text.starts_with('=') || (text.size() > 3 && text.starts_with("|\\") && text[3] == '='))
            FOwner.DisplayCellText(ACol, ARow, text);
        ha = InheritedAlignment(inherited ? look->Alignment() : ha, text);
    }
    if (look && !inherited && !formula) ha = look->Alignment();
    FOwner.GetCellAlignment(ACol, ARow, ha, va);
    return {ha, va};
}

TAlignment TGridPainter::InheritedAlignment(TAlignment LookAlignment, std::string_view Text) const
{
    if ((FSettings.AutoNumAlign || LookAlignment == taLeftJustify) && IsNumberText(Trim(Text))) return taRightJustify;
    return LookAlignment;
}

std::string TGridPainter::FormattedCellText(int ACol, int ARow)
{
    const TStep taken(*this);
    std::string text = FOwner.Base.GetCellEx(ACol, ARow);
    if (!FState.AsksFloatFormat || !IsNumberText(text)) return text;
    bool isFloat = true;
    std::string format = FState.FloatFormat;
    FEvents.FloatFormatEvent(ACol, ARow, isFloat, format);
    if (!isFloat || format.empty()) return text;
    try {
        // The cell read as the event left it; a text that reads as no number
        // of the format's kind shows as it is stored.
        const std::string number = FOwner.Base.GetCellEx(ACol, ARow);
        if (format.find('d') != std::string::npos) {
            std::int32_t value = 0;
            return grid::TryCellInt(number, value) ? Format(format, {value}) : text;
        }
        double value = 0;
        return grid::TryCellFloat(number, value) ? Format(format, {value}) : text;
    } catch (const Exception&) {
        // A format the number does not fit shows the number as it is stored.
        return text;
    }
}

int TGridPainter::LineHeight(TCanvas& Canvas)
{
    const TFont& font = *Canvas.Font();
    const bool bold = font.Style().Contains(fsBold), italic = font.Style().Contains(fsItalic);
    const auto& last = FLineHeight;
    if (!last || last->Canvas != &Canvas || last->Face != font.Name() || last->Height != font.Height() ||
        last->Bold != bold || last->Italic != italic || last->Orientation != font.Orientation())
        FLineHeight = TLineHeight{&Canvas, font.Name(), font.Height(), bold, italic, font.Orientation(),
                                  Canvas.TextHeight("gh")};
    return FLineHeight->Value;
}

TSize TGridPainter::MeasureCellText(TCanvas& Canvas, int RealCol, int DisplCol, int ARow, bool VS, bool SB,
                                    int MostWidth)
{
    const TStep taken(*this);
    std::string text = FOwner.FormattedCell(RealCol, ARow);
    const int kind = ClassifyCellText(text, FSettings.EnableHTML);
    TGridDrawState state;
    // The cell's own font is that of its real column, as painting reads it;
    // the display column only gives the rectangle.
    CellTextFont(DisplCol, RealCol, ARow, state, *Canvas.Font(), *Canvas.Brush());
    if (kind == ctkFormula) FOwner.DisplayCellText(RealCol, ARow, text);

    TRect r = FLayout.CellRect(DisplCol, ARow);
    if (FSettings.XYOffsetTopLeftOnly) {
        r.Left += FSettings.XYOffset.X;
        r.Top += FSettings.XYOffset.Y;
    } else {
        InflateRect(r, -FSettings.XYOffset.X, -FSettings.XYOffset.Y);
    }
    if (SB) r.Right -= 17;
    if (kind == ctkHTML) {
        r.Bottom = 65535;
        if (!VS) r.Right = 65535;
        THTMLRenderParams params;
        params.MeasureOnly = true;
        params.WordWrap = VS;
        params.LinkColor = FSettings.URLColor;
        params.PictureCache = FSettings.ImageCache.get();
        THTMLRenderResult result;
        RenderHTMLText(&Canvas, text, r, params, result);
        return {result.Width + 2, result.Height + 2};
    }
    if (kind == ctkRTF) {
        try {
            if (!VS) r.Right = 65535;
            return LayoutRichText(Canvas, r, ReadRichText(text), VS, true);
        } catch (const EReadError&) {
            // Text that is no readable RTF is measured as it shows: plain.
        }
    }
    int angle = 0;
    const bool rotated = TCellGraphicObjects::IsRotated(FOwner.Graphics.CellGraphic(RealCol, ARow), angle);
    TSize size{};
    if (VS) {
        InflateRect(r, -2, -2);
        // While the cell is edited an empty last line counts.
        if (FState.EditMode && FState.Col == DisplCol && FState.Row == ARow && text.ends_with('\n')) text += 'w';
        TTextFormat format{tfCalcRect, tfEditControl, tfNoPrefix};
        format.Include(rotated ? tfSingleLine : tfWordBreak);
        Canvas.TextRect(r, text, format);
        size = {r.Right - r.Left, r.Bottom - r.Top};
    } else {
        // One line unless cells have lines: a line break inside the text does
        // not start another. Links are measured as they show.
        const bool link = FState.URLShow && !FState.URLFull && kind == ctkPlain;
        const bool multiLine = FState.MultiLineCells;
        // A plain line's width is found by shaping it alone, the same width its layout gives
        // for far less work: a column is fitted to every cell it holds.
        const TTextWidth width = [&Canvas](std::string_view Text) {
            int shaped = 0;
            return GetLineTextWidth(Canvas.Handle(), Text, shaped) ? shaped : Canvas.TextWidth(Text);
        };
        int lines = 0;
        do {
            std::string line = multiLine ? TakeFirstLine(text, true) : std::exchange(text, std::string());
            if (link && IsURLText(line)) StripURLScheme(line);
            if (size.cx < MostWidth) size.cx = std::max(size.cx, TextExtentUpTo(width, line, MostWidth));
            ++lines;
        } while (!text.empty());
        size.cy = lines * LineHeight(Canvas);
    }
    if (rotated) {
        const double a = angle * M_PI / 180.0;
        // The box around the turned text holds both projections of each side.
        const int hs = std::abs(static_cast<int>(size.cy * std::sin(a)));
        const int wc = std::abs(static_cast<int>(size.cx * std::cos(a)));
        const int hc = std::abs(static_cast<int>(size.cy * std::cos(a)));
        const int ws = std::abs(static_cast<int>(size.cx * std::sin(a)));
        size = {hs + wc + 12, hc + ws + 12};
    }
    return size;
}

} // namespace grid
