// How a cell of the string grid looks: the one place where the grid's
// defaults, the cell's own properties, the fixed cells' look, the colour
// events and the selection meet, in their order of precedence; and the
// measuring of a cell's text that sizing and the editors use.
#include "grid/QuillGrid.h"
#include "grid/paint/GridLooks.h"

#include <algorithm>
#include <cmath>

#include "grid/base/QuillUtilCellText.h"
#include "grid/base/QuillUtilParse.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"
#include "grid/model/ColumnMap.h"
#include "grid/model/PrintSettings.h"
#include "grid/base/GridSettings.h"
#include "grid/base/MouseActions.h"
#include "grid/base/QuillUtilText.h"
#include "grid/paint/ColorMix.h"
#include "grid/paint/RichText.h"
#include "platform/graphics/Canvas.h"
#include "render/HTMLRenderer.h"

namespace grid {

TColor MixColors(TColor Color, TColor Color2, int Percent)
{
    if (Percent >= 100) return Color;
    if (Percent <= 0 || Color == clNone) return Color2;
    if (Color2 == clNone) return Color;
    const TColorRef a = ColorToRGB(Color), b = ColorToRGB(Color2);
    const double p = Percent / 100.0;
    auto channel = [p](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::min(255.0, std::nearbyint(p * x + (1 - p) * y)));
    };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

} // namespace grid

namespace {

// Types whose colour counts only when set; every other type takes the
// cell's colour as it is.
bool IsPlainTextType(TCellType Type) { return Type == ctEmpty || Type == ctRotated; }

void ApplyCellFont(const TCellProperties& Props, TFont& Font)
{
    if (Props.FontColor() != clNone) Font.SetColor(Props.FontColor());
    if (!Props.FontStyle().Empty()) Font.SetStyle(Props.FontStyle());
    if (Props.FontSize() != 0) Font.SetSize(Props.FontSize());
    if (!Props.FontName().empty()) Font.SetName(Props.FontName());
}

} // namespace

void TQuillStringGrid::GetDefaultCellProps(int, int, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                           TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                           TVAlignment& VA, bool& WW, TCellGradientDirection& GD)
{
    // A new property object sets no colour of its own, so the grid's and
    // the look's colours keep showing through it.
    AFont.Assign(&Font());
    AFont.SetColor(clNone);
    ABrush.SetColor(clNone);
    AColorTo = AMirrorColor = AMirrorColorTo = clNone;
    HA = DefaultAlignment();
    VA = VAlignment();
    WW = WordWrap();
    GD = GradientVertical;
}

void TQuillStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                           bool Remap, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                           TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA, TVAlignment& VA,
                                           bool& WW, TCellGradientDirection& GD)
{
    const bool inFixedBand = ACol < FixedCols() || ARow < FixedRows();
    TPrintSettings& print = *FPrintSettings;
    if (Print && !print.UseDisplayFont())
        AFont.Assign(inFixedBand ? print.FixedFont() : print.Font());
    else
        AFont.Assign(inFixedBand ? FFixedFont.get() : &Font());
    const int rCol = Remap ? RealColIndex(ACol) : ACol;
    ABrush.SetColor(clNone);
    AColorTo = AMirrorColor = AMirrorColorTo = clNone;

    bool ownColour = false;
    const TCellProperties* props = FindProps(rCol, ARow);
    if (props) {
        const TCellType type = GetCellType(rCol, ARow);
        if (!IsPlainTextType(type) || props->BrushColor() != clNone) {
            ABrush.SetColor(props->BrushColor());
            ownColour = IsPlainTextType(type);
        }
        ApplyCellFont(*props, AFont);
        WW = props->WordWrap();
        AColorTo = props->BrushColorTo();
        GD = props->GradientDirection();
    }
    if (AState.Contains(gdSelected)) GD = GradientVertical;

    const int footerRow = RowCount() - FFixedFooters;
    if (ABrush.Color() == clNone) {
        ABrush.SetColor(Color());
        const TBands& bands = *FBands;
        if (bands.Active() && (!Print || bands.Print()) && ACol >= FixedCols() &&
            ACol < ColCount() + NumHiddenColumns() - FFixedRightCols && ARow >= FixedRows() && ARow < footerRow &&
            bands.TotalLength() > 0)
            ABrush.SetColor((ARow - FixedRows()) % bands.TotalLength() < bands.PrimaryLength() ? bands.PrimaryColor()
                                                                                               : bands.SecondaryColor());
        if (inFixedBand || DisplColIndex(ACol) >= ColCount() - FFixedRightCols || ARow >= footerRow)
            ABrush.SetColor(FixedColor());
    }

    const bool fixed = inFixedBand || IsFixed(ACol, ARow);
    if (fixed && !ownColour) {
        if (!Print) {
            ABrush.SetColor(FixedColor());
            AFont.Assign(FFixedFont.get());
            AState.Include(gdFixed);
        }
        if (Look() > glClassic && Look() != glCustom && LookColors().Fixed.From != clNone) {
            ABrush.SetColor(LookColors().Fixed.From);
            AColorTo = LookColors().Fixed.To;
            AMirrorColor = LookColors().Fixed.MirrorFrom;
            AMirrorColorTo = LookColors().Fixed.MirrorTo;
        }
    }

    if (Print)
        DoGetCellPrintColor(rCol, ARow, AState, &ABrush, &AFont);
    else
        DoGetCellColor(rCol, ARow, AState, &ABrush, &AFont);
    if (OnGetCellGradient) {
        TColor from = ABrush.Color();
        OnGetCellGradient(this, ARow, rCol, from, AColorTo, AMirrorColor, AMirrorColorTo, GD);
        ABrush.SetColor(from);
    }

    // The colours the cell shows when it is not selected.
    const TColor plainBrush = ABrush.Color(), plainFont = AFont.Color();
    auto showSelected = [&](TColor Brush) {
        ABrush.SetColor(Brush);
        AColorTo = LookColors().SelectionColorTo;
        AMirrorColor = LookColors().SelectionMirrorColor;
        AMirrorColorTo = LookColors().SelectionMirrorColorTo;
        if (SelectionTextColor() != clNone) AFont.SetColor(SelectionTextColor());
        AState.Include(gdSelected);
    };
    auto mixedSelection = [&] {
        return ABrush.Color() == Color() ? SelectionColor()
                                         : grid::MixSelectionColor(SelectionColor(), ABrush.Color(),
                                                                   SelectionColorMixer(), SelectionColorMixerFactor());
    };
    const TMouseActions& mouse = *FMouseActions;
    const bool mouseDown = GridState() == gsSelecting;
    const bool shown = Select && !Print && FShowSel && !fixed;
    const bool normalCell = ACol >= FixedCols() && ARow >= FixedRows();
    // Flagged rows or columns show selected; the line under a pressed mouse
    // shows what the press marks until the mouse comes up.
    auto disjunctLine = [&](bool Flagged, bool Current) {
        if ((Flagged && (!mouseDown || !Current)) || (mouseDown && !Flagged && AState.Contains(gdSelected))) {
            AState = TGridDrawState{gdSelected};
            showSelected(mixedSelection());
        } else {
            AState.Exclude(gdSelected);
        }
    };
    if (shown && normalCell && mouse.DisjunctRowSelect()) disjunctLine(RowSelect(RowFlagIndex(ARow)), ARow == Row());
    if (shown && normalCell && mouse.DisjunctColSelect()) disjunctLine(ColSelect(ACol), ACol == Col());
    const bool disjunctLines = mouse.DisjunctRowSelect() || mouse.DisjunctColSelect();
    if ((shown && !disjunctLines && !mouse.DisjunctCellSelect() && IsSelected(ACol, ARow)) ||
        (AState.Contains(gdSelected) && mouseDown && FShowSel && !Print))
        showSelected(mixedSelection());
    if (mouse.DisjunctCellSelect() && FShowSel && !Print) {
        if (FSelectedCells.Contains(ACol, ARow)) {
            showSelected(SelectionColor());
        } else if (ACol == Col() && ARow == Row()) {
            AState.Exclude(gdSelected);
            ABrush.SetColor(plainBrush);
            AFont.SetColor(plainFont);
        }
    }

    if (UseDisabledFont() && (!Enabled() || (ARow >= 0 && !RowEnabled(ARow)))) AFont.SetColor(DisabledFontColor());

    DoGetWordWrap(rCol, ARow, WW);
    std::tie(HA, VA) = ResolveCellAlignment(rCol, ARow);
}

void TQuillStringGrid::DoGetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    if (ActiveCellShow()) {
        const int displ = DisplColIndex(ACol);
        if ((ARow == Row() && FixedCols() > 0 && displ == FixedCols() - 1) ||
            (displ == Col() && FixedRows() > 0 && ARow == FixedRows() - 1)) {
            AFont->Assign(FActiveCellFont.get());
            ABrush->SetColor(LookColors().ActiveCellColor);
        }
    }
    if (const TCellProperties* props = FindProps(ACol, ARow)) {
        const TCellType type = GetCellType(ACol, ARow);
        const bool ownBrush = type == ctIcon || type == ctNone || type == ctImageList || type == ctEmpty ||
                              type == ctImages || type == ctComment;
        if (ownBrush && props->BrushColor() != clNone) ABrush->SetColor(props->BrushColor());
        ApplyCellFont(*props, *AFont);
    }
    if (OnGetCellColor) OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TQuillStringGrid::DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    if (OnGetCellPrintColor) OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

bool TQuillStringGrid::IsFixed(int ACol, int ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    const int displ = base.X;
    if (base.Y >= RowCount() - FFixedFooters || displ >= ColCount() - FFixedRightCols) return true;
    bool fixed = false;
    if (OnIsFixedCell) OnIsFixedCell(this, base.Y, RealColIndex(displ), fixed);
    return fixed;
}

void TQuillStringGrid::DoIsFixedCell(int ACol, int ARow, bool& IsFixed)
{
    if (IsFixed) return;
    const int displ = DisplColIndex(ACol);
    IsFixed = ARow < FixedRows() || displ < FixedCols() || ARow >= RowCount() - FFixedFooters ||
              displ >= ColCount() - FFixedRightCols;
    if (!IsFixed && OnIsFixedCell) OnIsFixedCell(this, ARow, ACol, IsFixed);
}

namespace {

bool IsNumberText(std::string_view Text)
{
    const int kind = ClassifyNumberText(Text);
    return kind == grid::ntkInteger || kind == grid::ntkDecimal || kind == grid::ntkScientific;
}

} // namespace

std::pair<TAlignment, TVAlignment> TQuillStringGrid::ResolveCellAlignment(int ACol, int ARow)
{
    TAlignment ha = DefaultAlignment();
    TVAlignment va = VAlignment();
    bool formula = false;
    if (AutoNumAlign()) {
        std::string text = GetCellEx(ACol, ARow);
        formula = text.starts_with('=');
        if (formula || (text.size() > 3 && text.starts_with("|\\") && text[3] == '='))
            GetDisplayCellText(ACol, ARow, text);
        if (IsNumberText(Trim(text))) ha = taRightJustify;
    }
    if (const TCellProperties* props = FindProps(ACol, ARow); props && !formula) ha = props->Alignment();
    GetCellAlignment(ACol, ARow, ha, va);
    return {ha, va};
}

std::string TQuillStringGrid::GetFormattedCell(int ACol, int ARow)
{
    std::string text = GetCellEx(ACol, ARow);
    if (!OnGetFloatFormat || !IsNumberText(text)) return text;
    bool isFloat = true;
    std::string format = FFloatFormat;
    OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    if (!isFloat || format.empty()) return text;
    try {
        if (format.find('d') != std::string::npos) return Format(format, {Ints(ACol, ARow)});
        return Format(format, {Floats(ACol, ARow)});
    } catch (const Exception&) {
        // A format the number does not fit shows the number as it is stored.
        return text;
    }
}

void TQuillStringGrid::GetDisplayCellText(int ACol, int ARow, std::string& Value) { Value = GetCellEx(ACol, ARow); }

void TQuillStringGrid::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont,
                                         TBrush& ABrush)
{
    const bool fixed = ACol < FixedCols() || ARow < FixedRows() || IsFixed(DisplColIndex(ACol), ARow);
    AFont.Assign(fixed ? FFixedFont.get() : &Font());
    if (const TCellProperties* props = FindProps(RCol, ARow)) ApplyCellFont(*props, AFont);
    DoGetCellColor(RCol, ARow, AState, &ABrush, &AFont);
    // Zoomed cells paint (and measure) their fonts by the zoom steps larger or smaller.
    if (const int zoom = ZoomFactor(); zoom != 0) AFont.SetSize(std::max(1, AFont.Size() + zoom));
}

TSize TQuillStringGrid::GetCellTextSize(int ACol, int ARow, bool VS, bool SB)
{
    return MeasureCellText(ACol, DisplColIndex(ACol), ARow, VS, SB);
}

TSize TQuillStringGrid::MeasureCellText(int RealCol, int DisplCol, int ARow, bool VS, bool SB)
{
    std::string text = GetFormattedCell(RealCol, ARow);
    const int kind = ClassifyCellText(text, EnableHTML());
    TCanvas& canvas = *Canvas();
    TGridDrawState state;
    // The cell's own font is that of its real column, as painting reads it;
    // the display column only gives the rectangle.
    GetFontProperties(DisplCol, RealCol, ARow, state, *canvas.Font(), *canvas.Brush());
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
        r.Bottom = 65535;
        if (!VS) r.Right = 65535;
        THTMLRenderParams params;
        params.MeasureOnly = true;
        params.WordWrap = VS;
        params.LinkColor = URLColor();
        params.PictureCache = FImageCache.get();
        THTMLRenderResult result;
        RenderHTMLText(&canvas, text, r, params, result);
        return {result.Width + 2, result.Height + 2};
    }
    if (kind == grid::ctkRTF) {
        try {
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
        do {
            std::string line = multiLine ? TakeFirstLine(text, true) : std::exchange(text, std::string());
            if (link && IsURLText(line)) StripURLScheme(line);
            size.cx = std::max(size.cx, canvas.TextWidth(line));
            ++lines;
        } while (!text.empty());
        size.cy = lines * canvas.TextHeight("gh");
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

