// How a cell of the string grid looks: the one place where the grid's
// defaults, the cell's own properties, the fixed cells' look, the colour
// events and the selection meet, in their order of precedence.
#include "grid/paint/GridPainter.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "grid/CellLayout.h"
#include "grid/base/BaseGrid.h"
#include "grid/model/GridModel.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilParse.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"
#include "grid/model/ColumnMap.h"
#include "grid/model/PrintSettings.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/util/QuillUtilText.h"
#include "grid/base/CellProperties.h"
#include "grid/paint/ColorMix.h"
#include "platform/graphics/GraphicsObjects.h"

namespace grid {

// Each channel is weighted by Percent in favour of Color: 200 against 100 at 25 gives 0.25 * 200 +
// 0.75 * 100 = 125. The order of the early returns matters with clNone: at 100 or more Color is
// returned even if it is clNone, while below that a clNone on one side yields the other colour
// unmixed.
TColor MixColors(TColor Color, TColor Color2, int Percent)
{
    if (Percent >= 100) return Color;
    if (Percent <= 0 || Color == clNone) return Color2;
    if (Color2 == clNone) return Color;
    // Past the early returns neither side is clNone, which has no channels to mix; ColorToRGB also
    // turns system colours into real RGB values first.
    const TColorRef a = ColorToRGB(Color), b = ColorToRGB(Color2);
    const double p = Percent / 100.0;
    auto channel = [p](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::min(255.0, std::nearbyint(p * x + (1 - p) * y)));
    };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

} // namespace grid

namespace grid {

// A property at its unset value (clNone, empty style, size 0, empty name) leaves the font as the
// caller prepared it. An empty style therefore cannot take bold off a bold base font, while a set
// style replaces the base style as a whole: italic over bold gives italic only.
void ApplyCellFont(const TCellProperties& Props, TFont& Font)
{
    if (Props.FontColor() != clNone) Font.SetColor(Props.FontColor());
    if (!Props.FontStyle().Empty()) Font.SetStyle(Props.FontStyle());
    if (Props.FontSize() != 0) Font.SetSize(Props.FontSize());
    if (!Props.FontName().empty()) Font.SetName(Props.FontName());
}

} // namespace grid

namespace {

// Types whose colour counts only when set; every other type takes the
// cell's colour as it is.
bool IsPlainTextType(TCellType Type) { return Type == ctNone || Type == ctEmpty || Type == ctRotated; }

} // namespace

namespace grid {

// Later steps overrule earlier ones, so their order is the precedence. WW and GD are read as well
// as written: without cell properties or a selection they keep the caller's value up to the
// events, so the caller must set them first. HA and VA are simply overwritten at the end. AState
// comes back with gdFixed or gdSelected changed, and the caller goes on with it.
void TGridPainter::ResolveVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                           bool Remap, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                           TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA, TVAlignment& VA,
                                           bool& WW, TCellGradientDirection& GD)
{
    const TStep taken(*this);
    TPaintOwner& owner = FOwner;
    const int fixedCols = FState.FixedCols, fixedRows = FState.FixedRows;
    const bool inFixedBand = ACol < fixedCols || ARow < fixedRows;
    TPrintSettings& print = *FState.PrintSettings;
    if (Print && !print.UseDisplayFont())
        AFont.Assign(inFixedBand ? print.FixedFont() : print.Font());
    else
        AFont.Assign(inFixedBand ? FSettings.FixedFont.get() : FState.Font);
    // rCol addresses the cell's own data and the events; ACol stays in use for questions of
    // position, such as fixed bands, selection and the current cell.
    const int rCol = Remap ? FLayout.RealColIndex(ACol) : ACol;
    // clNone marks the brush as undecided; the default colours further down are filled in only
    // while it still holds.
    ABrush.SetColor(clNone);
    AColorTo = AMirrorColor = AMirrorColorTo = clNone;

    bool ownColour = false;
    const TCellProperties* props = owner.Looks.Shown(rCol, ARow);
    if (props) {
        const TCellType type = owner.GetCellType(rCol, ARow);
        if (!IsPlainTextType(type) || props->BrushColor() != clNone) {
            ABrush.SetColor(props->BrushColor());
            // Only a plain text cell can claim its colour as its own. A fixed cell of another type
            // still gets the fixed colour below, even with a brush colour set.
            ownColour = IsPlainTextType(type);
        }
        ApplyCellFont(*props, AFont);
        WW = props->WordWrap();
        AColorTo = props->BrushColorTo();
        GD = props->GradientDirection();
    }
    // Overrides the direction from the cell's properties for a selected cell; the gradient event
    // can still change it.
    if (AState.Contains(gdSelected)) GD = GradientVertical;

    const int colCount = FState.ColCount, fixedRightCols = FState.FixedRightCols;
    const int footerRow = FState.RowCount - FState.FixedFooters;
    if (ABrush.Color() == clNone) {
        ABrush.SetColor(FState.Color);
        const TBands& bands = *FState.Bands;
        // Bands count from the first normal row. With one fixed row, a primary length of 2 and a
        // total of 3, rows 1 and 2 are primary, row 3 is secondary and row 4 primary again. The
        // TotalLength test must stay ahead of the modulo, which would otherwise divide by zero.
        if (bands.Active() && (!Print || bands.Print()) && ACol >= fixedCols &&
            ACol < colCount + FState.NumHiddenColumns - fixedRightCols && ARow >= fixedRows && ARow < footerRow &&
            bands.TotalLength() > 0)
            ABrush.SetColor((ARow - fixedRows) % bands.TotalLength() < bands.PrimaryLength() ? bands.PrimaryColor()
                                                                                             : bands.SecondaryColor());
        // Runs after the bands so that fixed columns at the right and footers end up in the fixed
        // colour.
        if (inFixedBand || FLayout.DisplColIndex(ACol) >= colCount - fixedRightCols || ARow >= footerRow)
            ABrush.SetColor(FState.FixedColor);
    }

    const bool fixed = inFixedBand || owner.Base.IsFixed(ACol, ARow);
    const TPaintSettings& look = FSettings;
    if (fixed && !ownColour) {
        // On screen this replaces the font built so far, cell font included. A printed cell keeps
        // its print font and is not flagged gdFixed.
        if (!Print) {
            ABrush.SetColor(FState.FixedColor);
            AFont.Assign(FSettings.FixedFont.get());
            AState.Include(gdFixed);
        }
        if (look.Look > glClassic && look.Look != glCustom && look.Colors.Fixed.From != clNone) {
            ABrush.SetColor(look.Colors.Fixed.From);
            AColorTo = look.Colors.Fixed.To;
            AMirrorColor = look.Colors.Fixed.MirrorFrom;
            AMirrorColorTo = look.Colors.Fixed.MirrorTo;
        }
    }

    // The events come before the selection, so the selection is mixed from the colours they chose.
    owner.GetCellColor(rCol, ARow, AState, ABrush, AFont, Print);
    TColor from = ABrush.Color();
    if (FEvents.GetCellGradient(rCol, ARow, from, AColorTo, AMirrorColor, AMirrorColorTo, GD)) ABrush.SetColor(from);

    // The colours the cell shows when it is not selected.
    const TColor plainBrush = ABrush.Color(), plainFont = AFont.Color();
    auto showSelected = [&](TColor Brush) {
        ABrush.SetColor(Brush);
        AColorTo = look.Colors.SelectionColorTo;
        AMirrorColor = look.Colors.SelectionMirrorColor;
        AMirrorColorTo = look.Colors.SelectionMirrorColorTo;
        if (look.SelectionTextColor != clNone) AFont.SetColor(look.SelectionTextColor);
        AState.Include(gdSelected);
    };
    // A cell still in the grid's default colour takes the selection colour pure; any other colour
    // is blended with it, so that bands or cell colours stay visible under the selection.
    auto mixedSelection = [&] {
        if (ABrush.Color() == FState.Color) return look.SelectionColor;
        return MixSelectionColor(look.SelectionColor, ABrush.Color(), look.SelectionColorMixer,
                                 look.SelectionColorMixerFactor);
    };
    const TMouseActions& mouse = *FState.MouseActions;
    const bool mouseDown = FState.Selecting;
    const bool showSel = FState.ShowSelection;
    const bool shown = Select && !Print && showSel && !fixed;
    const bool normalCell = ACol >= fixedCols && ARow >= fixedRows;
    // Flagged rows or columns show selected; the line under a pressed mouse
    // shows what the press marks until the mouse comes up.
    auto disjunctLine = [&](bool Flagged, bool Current) {
        // With the mouse up only the flag counts. With it down, a flagged line shows selected
        // unless it is the current one, and an unflagged line shows selected where the base grid
        // passed gdSelected.
        if ((Flagged && (!mouseDown || !Current)) || (mouseDown && !Flagged && AState.Contains(gdSelected))) {
            // Replaces the whole state, so flags such as gdFocused are dropped too.
            AState = TGridDrawState{gdSelected};
            showSelected(mixedSelection());
        } else {
            AState.Exclude(gdSelected);
        }
    };
    if (shown && normalCell && mouse.DisjunctRowSelect())
        disjunctLine(RowPicked(ARow), ARow == FState.Row);
    if (shown && normalCell && mouse.DisjunctColSelect()) disjunctLine(ColPicked(ACol), ACol == FState.Col);
    const bool disjunctLines = mouse.DisjunctRowSelect() || mouse.DisjunctColSelect();
    // The second half follows a running mouse selection by the incoming state alone, without
    // asking Select or whether the cell is fixed.
    if ((shown && !disjunctLines && !mouse.DisjunctCellSelect() && CellSelected(ACol, ARow)) ||
        (AState.Contains(gdSelected) && mouseDown && showSel && !Print))
        showSelected(mixedSelection());
    if (mouse.DisjunctCellSelect() && showSel && !Print) {
        if (FState.Model->CellInSelection(FState.Selection, ACol, ARow)) {
            showSelected(look.SelectionColor);
        } else if (ACol == FState.Col && ARow == FState.Row) {
            // The current cell may arrive as selected though it is not in the selection; its brush
            // and font return to the colours saved after the events.
            AState.Exclude(gdSelected);
            ABrush.SetColor(plainBrush);
            AFont.SetColor(plainFont);
        }
    }

    // Set after the selection, so the disabled colour also wins over the selection's text colour.
    // The ARow test keeps a negative row from the flag lookup.
    if (look.UseDisabledFont && (!FState.Enabled || (ARow >= 0 && FState.Model->DisabledRows().Get(ARow))))
        AFont.SetColor(look.DisabledFontColor);

    owner.GetWordWrap(rCol, ARow, WW);
    std::tie(HA, VA) = CellAlignment(rCol, ARow);
}

// Gives rows that share the same default look the same number, 0 to 5. Fixed rows, footers and a
// highlighted current row have no such number and return nullopt.
std::optional<int> TGridPainter::PlainPrintedRowKind(int ARow)
{
    const TStep taken(*this);
    const int fixedRows = FState.FixedRows;
    if (ARow < fixedRows || ARow >= FState.RowCount - FState.FixedFooters) return std::nullopt;
    if (FSettings.ActiveCellShow && ARow == FState.Row) return std::nullopt;
    int kind = 0;
    const TBands& bands = *FState.Bands;
    // Bands colour the screen's and a saved workbook's cells even where they are not printed.
    if (bands.Active() && bands.TotalLength() > 0)
        kind = (ARow - fixedRows) % bands.TotalLength() < bands.PrimaryLength() ? 1 : 2;
    // Adding 3 keeps disabled rows apart from the kinds 0 to 2: a disabled row in the secondary
    // band becomes 2 + 3 = 5, one without bands 3.
    if (FSettings.UseDisabledFont && FState.Model->DisabledRows().Get(ARow)) kind += 3;
    return kind;
}

// Without disjunct row selection the incoming gdSelected decides. With it that flag is ignored,
// and the row must be in the selection, with goRowSelect on and the column beyond the fixed ones.
bool TGridPainter::CellShownSelected(int ACol, int ARow, TGridDrawState AState)
{
    const TStep taken(*this);
    if (!FState.ShowSelection) return false;
    const bool disjunct = FState.MouseActions->DisjunctRowSelect();
    if (AState.Contains(gdSelected) && !disjunct) return true;
    return disjunct && FState.Options.Contains(goRowSelect) && ACol >= FState.FixedCols && ARow < FState.RowCount &&
           FState.Model->RowInSelection(FState.Selection, ARow);
}

// RowFlagIndex first turns the row into the index its flag is kept under, which depends on whether
// row selection is persistent.
bool TGridPainter::RowPicked(int ARow) const
{
    const TGridModel& model = *FState.Model;
    return model.RowInSelection(FState.Selection, model.RowFlagIndex(ARow, FState.MouseActions->RowSelectPersistent()));
}

bool TGridPainter::CellSelected(int ACol, int ARow) const
{
    return FState.Model->IsSelectedCell(FState.Selection, ACol, ARow, {FState.FixedCols, FState.FixedRows},
                                        FState.MouseActions->RowSelectPersistent());
}

bool TGridPainter::ColPicked(int ACol) const { return FState.Model->ColSelect().Get(ACol); }

} // namespace grid
