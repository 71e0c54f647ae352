// Per-cell and per-row looks of the string grid, kept in the cells'
// property objects; and the grid's own answers about how a cell looks.
#include "grid/QuillGrid.h"

#include "grid/settings/GridSettings.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilParse.h"
#include "grid/util/QuillUtilText.h"
#include "grid/paint/ColorMix.h"
#include "grid/paint/GridLooks.h"
#include "grid/paint/RichText.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLRenderer.h"

#include <algorithm>
#include <cmath>

// Keeps colours, fonts, alignment and flags in a TCellProperties object per cell, and works out
// the look and size a cell finally has. The const getters use FindProps, which gives nullptr for
// negative coordinates or when the cell holds no such object, and then return a default; setters
// write through WritableProps and repaint. GetFontProperties layers the grid font, the cell's
// properties, DoGetCellColor with its event, and the zoom, in that order. MeasureCellText builds
// on that and on GetFormattedCell.
const TCellProperties* TQuillStringGrid::FindProps(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return nullptr;
    return dynamic_cast<const TCellProperties*>(GetGridObject(ACol, ARow));
}

// clNone stands for no colour of the cell's own, whether the property object is absent or holds
// clNone itself.
TColor TQuillStringGrid::Colors(int ACol, int ARow) const
{
    const TCellProperties* props = FindProps(ACol, ARow);
    return props ? props->BrushColor() : clNone;
}

void TQuillStringGrid::SetColors(int ACol, int ARow, TColor Value)
{
    WritableProps(ACol, ARow).SetBrushColor(Value);
    RepaintLooks(ACol, ARow);
}

TColor TQuillStringGrid::ColorsTo(int ACol, int ARow) const
{
    const TCellProperties* props = FindProps(ACol, ARow);
    return props ? props->BrushColorTo() : clNone;
}

void TQuillStringGrid::SetColorsTo(int ACol, int ARow, TColor Value)
{
    WritableProps(ACol, ARow).SetBrushColorTo(Value);
    RepaintLooks(ACol, ARow);
}

TCellGradientDirection TQuillStringGrid::Gradients(int ACol, int ARow) const
{
    const TCellProperties* props = FindProps(ACol, ARow);
    return props ? props->GradientDirection() : GradientVertical;
}

void TQuillStringGrid::SetGradients(int ACol, int ARow, TCellGradientDirection Value)
{
    WritableProps(ACol, ARow).SetGradientDirection(Value);
    RepaintLooks(ACol, ARow);
}

TColor TQuillStringGrid::FontColors(int ACol, int ARow) const
{
    const TCellProperties* props = FindProps(ACol, ARow);
    return props ? props->FontColor() : clNone;
}

void TQuillStringGrid::SetFontColors(int ACol, int ARow, TColor Value)
{
    WritableProps(ACol, ARow).SetFontColor(Value);
    RepaintLooks(ACol, ARow);
}

TFontStyles TQuillStringGrid::FontStyles(int ACol, int ARow) const
{
    const TCellProperties* props = FindProps(ACol, ARow);
    return props ? props->FontStyle() : TFontStyles{};
}

void TQuillStringGrid::SetFontStyles(int ACol, int ARow, TFontStyles Value)
{
    WritableProps(ACol, ARow).SetFontStyle(Value);
    RepaintLooks(ACol, ARow);
}

// 0 means that the cell has no property object and so no size of its own.
int TQuillStringGrid::FontSizes(int ACol, int ARow) const
{
    const TCellProperties* props = FindProps(ACol, ARow);
    return props ? props->FontSize() : 0;
}

void TQuillStringGrid::SetFontSizes(int ACol, int ARow, int Value)
{
    WritableProps(ACol, ARow).SetFontSize(Value);
    RepaintLooks(ACol, ARow);
}

std::string TQuillStringGrid::FontNames(int ACol, int ARow) const
{
    const TCellProperties* props = FindProps(ACol, ARow);
    return props ? props->FontName() : std::string();
}

void TQuillStringGrid::SetFontNames(int ACol, int ARow, const std::string& Value)
{
    WritableProps(ACol, ARow).SetFontName(Value);
    RepaintLooks(ACol, ARow);
}

TAlignment TQuillStringGrid::Alignments(int ACol, int ARow) const
{
    const TCellProperties* props = FindProps(ACol, ARow);
    return props ? props->Alignment() : taLeftJustify;
}

void TQuillStringGrid::SetAlignments(int ACol, int ARow, TAlignment Value)
{
    WritableProps(ACol, ARow).SetAlignment(Value);
    RepaintLooks(ACol, ARow);
}

// Reads through WritableProps instead of FindProps, so there is no fallback value here and the
// method is not const; WordWraps works the same way.
bool TQuillStringGrid::ReadOnly(int ACol, int ARow) { return WritableProps(ACol, ARow).ReadOnly(); }

void TQuillStringGrid::SetReadOnly(int ACol, int ARow, bool Value)
{
    WritableProps(ACol, ARow).SetReadOnly(Value);
    RepaintLooks(ACol, ARow);
}

bool TQuillStringGrid::WordWraps(int ACol, int ARow) { return WritableProps(ACol, ARow).WordWrap(); }

void TQuillStringGrid::SetWordWraps(int ACol, int ARow, bool Value)
{
    WritableProps(ACol, ARow).SetWordWrap(Value);
    RepaintLooks(ACol, ARow);
}

// Runs over AllColCount from the first column after the fixed ones, so fixed columns on the left
// keep their colour. The row is invalidated once at the end instead of after each cell.
void TQuillStringGrid::SetRowColor(int ARow, TColor Value)
{
    for (int c = FixedCols(); c < AllColCount(); ++c) WritableProps(c, ARow).SetBrushColor(Value);
    InvalidateRow(ARow);
}

void TQuillStringGrid::SetRowColorTo(int ARow, TColor Value)
{
    for (int c = FixedCols(); c < AllColCount(); ++c) WritableProps(c, ARow).SetBrushColorTo(Value);
    InvalidateRow(ARow);
}

void TQuillStringGrid::SetRowFontColor(int ARow, TColor Value)
{
    // Clearing the font colour spares cells that have a background colour.
    for (int c = FixedCols(); c < AllColCount(); ++c)
        if (Value != clNone || Colors(c, ARow) == clNone) WritableProps(c, ARow).SetFontColor(Value);
    InvalidateRow(ARow);
}

namespace {
// The value every normal cell of a row gives; clNone when two differ.
TColor SharedRowColor(const TQuillStringGrid& G, int ARow, TColor (TQuillStringGrid::*Read)(int, int) const)
{
    // With no normal column there is no first cell to compare with, so the answer is clNone.
    if (G.FixedCols() >= G.AllColCount()) return clNone;
    const TColor first = (G.*Read)(G.FixedCols(), ARow);
    // One differing cell settles the result: red, red, blue gives clNone. A caller therefore
    // cannot tell a mixed row from a row without colours.
    for (int c = G.FixedCols() + 1; c < G.AllColCount(); ++c)
        if ((G.*Read)(c, ARow) != first) return clNone;
    return first;
}
} // namespace

TColor TQuillStringGrid::RowColor(int ARow) const { return SharedRowColor(*this, ARow, &TQuillStringGrid::Colors); }
TColor TQuillStringGrid::RowColorTo(int ARow) const { return SharedRowColor(*this, ARow, &TQuillStringGrid::ColorsTo); }
TColor TQuillStringGrid::RowFontColor(int ARow) const { return SharedRowColor(*this, ARow, &TQuillStringGrid::FontColors); }

// Both corners are included, and negative starts are raised to 0: columns -1 to 2 colour 0, 1 and
// 2. A start beyond its end colours nothing.
void TQuillStringGrid::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor)
{
    for (int r = std::max(ARow1, 0); r <= ARow2; ++r)
        for (int c = std::max(ACol1, 0); c <= ACol2; ++c) SetColors(c, r, AColor);
}

// The grid's own answers about a cell's look, which its painter and its
// printing ask: the defaults of a new property object, the colour hooks,
// fixed cells, alignment, the texts shown, fonts and text measuring.

void TQuillStringGrid::GetDefaultCellProps(int, int, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                           TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                           TVAlignment& VA, bool& WW, TCellGradientDirection& GD)
{
    // A new property object sets no colour of its own, so the grid's and
    // the look's colours keep showing through it.
    AFont.Assign(&Font());
    // Assign copied the grid font's colour too, so it has to be cleared afterwards.
    AFont.SetColor(clNone);
    ABrush.SetColor(clNone);
    AColorTo = AMirrorColor = AMirrorColorTo = clNone;
    HA = DefaultAlignment();
    VA = VAlignment();
    WW = WordWrap();
    GD = GradientVertical;
}

// Each later step overrides the earlier ones: active-cell highlight, then the cell's own
// properties, then the event handler. Note that the handler receives the row before the column.
void TQuillStringGrid::DoGetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    if (ActiveCellShow()) {
        const int displ = DisplColIndex(ACol);
        // Highlights the headers of the current cell: the last fixed column in its row and the
        // last fixed row in its column. With one fixed column and one fixed row and the current
        // cell at column 3, row 5, these are the cells at column 0, row 5 and column 3, row 0.
        if ((ARow == Row() && FixedCols() > 0 && displ == FixedCols() - 1) ||
            (displ == Col() && FixedRows() > 0 && ARow == FixedRows() - 1)) {
            AFont->Assign(&ActiveCellFont());
            ABrush->SetColor(LookColors().ActiveCellColor);
        }
    }
    if (const TCellProperties* props = FindProps(ACol, ARow)) {
        const TCellType type = GetCellType(ACol, ARow);
        // Only cells of these types take their background from the property object; for the others
        // the brush stays as it came in, though their font settings still apply.
        const bool ownBrush = type == ctIcon || type == ctNone || type == ctImageList || type == ctEmpty ||
                              type == ctImages || type == ctComment;
        if (ownBrush && props->BrushColor() != clNone) ABrush->SetColor(props->BrushColor());
        grid::ApplyCellFont(*props, *AFont);
    }
    if (OnGetCellColor) OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TQuillStringGrid::DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    if (OnGetCellPrintColor) OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

// Answers only for footer rows, fixed right columns and cells the handler declares fixed. Rows
// above FixedRows and columns left of FixedCols are not tested here, so callers check those
// themselves, as GetFontProperties does.
bool TQuillStringGrid::IsFixed(int ACol, int ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    const int displ = base.X;
    if (base.Y >= RowCount() - FixedFooters() || displ >= ColCount() - FixedRightCols()) return true;
    bool fixed = false;
    // The handler expects the row first and a real column, so the displayed column is converted
    // back.
    if (OnIsFixedCell) OnIsFixedCell(this, base.Y, RealColIndex(displ), fixed);
    return fixed;
}

// Covers the fixed area on every side. A cell already marked fixed is left so, and the handler is
// asked only when the position alone does not decide.
void TQuillStringGrid::DoIsFixedCell(int ACol, int ARow, bool& IsFixed)
{
    if (IsFixed) return;
    const int displ = DisplColIndex(ACol);
    IsFixed = ARow < FixedRows() || displ < FixedCols() || ARow >= RowCount() - FixedFooters() ||
              displ >= ColCount() - FixedRightCols();
    if (!IsFixed && OnIsFixedCell) OnIsFixedCell(this, ARow, ACol, IsFixed);
}

namespace {

bool IsNumberText(std::string_view Text)
{
    const int kind = ClassifyNumberText(Text);
    return kind == grid::ntkInteger || kind == grid::ntkDecimal || kind == grid::ntkScientific;
}

} // namespace

// Starts from the grid's defaults, lets automatic number alignment move numbers right, then lets
// the cell's properties override that, and finally passes the result to GetCellAlignment for a
// last change.
std::pair<TAlignment, TVAlignment> TQuillStringGrid::ResolveCellAlignment(int ACol, int ARow)
{
    TAlignment ha = DefaultAlignment();
    TVAlignment va = VAlignment();
    bool formula = false;
    if (AutoNumAlign()) {
        std::string text = GetCellEx(ACol, ARow);
        formula = text.starts_with('=');
        // A formula is judged by the text it displays, not by its source, so that one with a
        // numeric result is aligned like a number.
        if (formula || (text.size() > 3 && text.starts_with("|\\") && text[3] == '='))
            GetDisplayCellText(ACol, ARow, text);
        if (IsNumberText(Trim(text))) ha = taRightJustify;
    }
    // Formula cells skip the alignment of their property object, which leaves the result of the
    // number test in place.
    if (const TCellProperties* props = FindProps(ACol, ARow); props && !formula) ha = props->Alignment();
    GetCellAlignment(ACol, ARow, ha, va);
    return {ha, va};
}

// Only number texts are formatted, and only with a handler assigned. The handler may clear isFloat
// or empty the format to have the stored text shown unchanged.
std::string TQuillStringGrid::GetFormattedCell(int ACol, int ARow)
{
    std::string text = GetCellEx(ACol, ARow);
    if (!OnGetFloatFormat || !IsNumberText(text)) return text;
    bool isFloat = true;
    std::string format = FloatFormat();
    OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    if (!isFloat || format.empty()) return text;
    try {
        // The conversion letter picks the argument type, as Format needs a matching one: %d is
        // given the integer value, %.2f the floating-point one.
        if (format.find('d') != std::string::npos) return Format(format, {Ints(ACol, ARow)});
        return Format(format, {Floats(ACol, ARow)});
    } catch (const Exception&) {
        // A format the number does not fit shows the number as it is stored.
        return text;
    }
}

void TQuillStringGrid::GetDisplayCellText(int ACol, int ARow, std::string& Value) { Value = GetCellEx(ACol, ARow); }

// RCol is the real column that selects the properties and colours; ACol serves the test for the
// fixed area. The zoom comes last, so it also scales a size set by the properties or the handler,
// with 1 as the lower limit: size 8 at zoom -10 gives 1.
void TQuillStringGrid::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont,
                                         TBrush& ABrush)
{
    const bool fixed = ACol < FixedCols() || ARow < FixedRows() || IsFixed(DisplColIndex(ACol), ARow);
    AFont.Assign(fixed ? &FixedFont() : &Font());
    if (const TCellProperties* props = FindProps(RCol, ARow)) grid::ApplyCellFont(*props, AFont);
    DoGetCellColor(RCol, ARow, AState, &ABrush, &AFont);
    // Zoomed cells paint (and measure) their fonts by the zoom steps larger or smaller.
    if (const int zoom = ZoomFactor(); zoom != 0) AFont.SetSize(std::max(1, AFont.Size() + zoom));
}

TSize TQuillStringGrid::GetCellTextSize(int ACol, int ARow, bool VS, bool SB)
{
    return MeasureCellText(ACol, DisplColIndex(ACol), ARow, VS, SB);
}

// VS wraps the text to the cell's width, and SB first takes room for a scroll bar off that width.
// HTML and RTF return early with their own layout size; the rest goes through the plain text
// branch and may then be rotated. The canvas is left with the cell's font and brush.
TSize TQuillStringGrid::MeasureCellText(int RealCol, int DisplCol, int ARow, bool VS, bool SB)
{
    std::string text = GetFormattedCell(RealCol, ARow);
    const int kind = ClassifyCellText(text, EnableHTML());
    TCanvas& canvas = *Canvas();
    TGridDrawState state;
    // The cell's own font is that of its real column, as painting reads it;
    // the display column only gives the rectangle.
    GetFontProperties(DisplCol, RealCol, ARow, state, *canvas.Font(), *canvas.Brush());
    // The kind is classified before this replacement, so a formula stays ctkFormula below and its
    // result is not treated as a link.
    if (kind == grid::ctkFormula) GetDisplayCellText(RealCol, ARow, text);

    TRect r = CellRect(DisplCol, ARow);
    if (XYOffsetTopLeftOnly()) {
        r.Left += XYOffset().X;
        r.Top += XYOffset().Y;
    } else {
        InflateRect(r, -XYOffset().X, -XYOffset().Y);
    }
    if (SB) r.Right -= 17;
    if (kind == grid::ctkHTML) {
        // The large bottom edge keeps the cell's height from limiting the layout; without wrapping
        // the right edge is opened in the same way.
        r.Bottom = 65535;
        if (!VS) r.Right = 65535;
        THTMLRenderParams params;
        params.MeasureOnly = true;
        params.WordWrap = VS;
        params.LinkColor = URLColor();
        params.PictureCache = &ImageCache();
        THTMLRenderResult result;
        RenderHTMLText(&canvas, text, r, params, result);
        return {result.Width + 2, result.Height + 2};
    }
    if (kind == grid::ctkRTF) {
        try {
            // If reading then fails, this widened edge does no harm: without VS the plain branch
            // measures lines and does not use the rectangle.
            if (!VS) r.Right = 65535;
            return grid::LayoutRichText(canvas, r, grid::ReadRichText(text), VS, true);
        } catch (const EReadError&) {
            // Text that is no readable RTF is measured as it shows: plain.
        }
    }
    int angle = 0;
    const bool rotated = IsRotated(RealCol, ARow, angle);
    TSize size{};
    if (VS) {
        InflateRect(r, -2, -2);
        // While the cell is edited an empty last line counts.
        if (EditMode() && Col() == DisplCol && Row() == ARow && text.ends_with('\n')) text += 'w';
        // tfCalcRect makes TextRect fit the rectangle to the text instead of drawing, so the size
        // is read from r afterwards.
        TTextFormat format{tfCalcRect, tfEditControl, tfNoPrefix};
        format.Include(rotated ? tfSingleLine : tfWordBreak);
        canvas.TextRect(r, text, format);
        size = {r.Right - r.Left, r.Bottom - r.Top};
    } else {
        // One line unless cells have lines: a line break inside the text does
        // not start another. Links are measured as they show.
        const bool link = URLShow() && !URLFull() && kind == grid::ctkPlain;
        const bool multiLine = MultiLineCells();
        int lines = 0;
        // The body runs at least once, so an empty text still gets the height of one line. Without
        // multi-line cells the exchange empties text and ends the loop after one pass.
        do {
            std::string line = multiLine ? TakeFirstLine(text, true) : std::exchange(text, std::string());
            if (link && IsURLText(line)) StripURLScheme(line);
            size.cx = std::max(size.cx, canvas.TextWidth(line));
            ++lines;
        } while (!text.empty());
        // Every line counts with the same height, whatever letters it holds: 3 lines at a text
        // height of 16 give 48.
        size.cy = lines * canvas.TextHeight("gh");
    }
    if (rotated) {
        const double a = angle * M_PI / 180.0;
        // The box around the turned text holds both projections of each side.
        const int hs = std::abs(static_cast<int>(size.cy * std::sin(a)));
        const int wc = std::abs(static_cast<int>(size.cx * std::cos(a)));
        const int hc = std::abs(static_cast<int>(size.cy * std::cos(a)));
        const int ws = std::abs(static_cast<int>(size.cx * std::sin(a)));
        // At 90 degrees a text of 100 by 16 has hs 16, wc 0, hc 0 and ws 100, which gives 28 by
        // 112 with the margin of 12.
        size = {hs + wc + 12, hc + ws + 12};
    }
    return size;
}

