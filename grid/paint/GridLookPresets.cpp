// The string grid's looks, grid styles and older colour schemes: every
// colour each preset writes, the looks and the styles as tables.
#include "grid/QuillGrid.h"
#include "grid/paint/GridLookPresets.h"
#include "grid/paint/PaintSettings.h"
#include "grid/paint/GridLooks.h"

#include "grid/util/QuillUtilPaint.h"
#include "platform/classes/Resources.h"
#include "platform/graphics/Bitmap.h"
#include "grid/editcontrols/SarnComboBox.h"
#include "grid/editcontrols/SarnDateTimePicker.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/model/SortSettings.h"
#include "render/StyledFills.h"

#include <iterator>
#include <optional>

namespace {

using grid::TCellGradient;

constexpr TCellGradient NoGradient{};

// The colours the styles of one family share.
struct TStyleColors {
    TCellGradient Fixed;
    TColor ActiveFrom, ActiveTo;
    TColor SelectionColor;  // clNone keeps the first step's colour
    TColor FooterFrom, FooterTo;
    TColor LineColor, FixedLineColor;
};

// What one grid style writes after the steps every style shares, in this
// order: the look it belongs to (glCustom keeps the look), its colours, the
// hovered and pressed header colours, the sort header and the selection
// style. What a style leaves out stays as its look or the shared steps left it.
struct TStylePreset {
    TGridLook Look = glCustom;
    std::optional<TStyleColors> Colors;
    TColor SelectionTo = clNone;
    // The header's mirror colours stay, and the search footer ends in the
    // lower one.
    bool KeepsMirror = false;
    std::optional<TCellGradient> Hover;
    std::optional<TCellGradient> Down;
    std::optional<TCellGradient> SortHeader;
    std::optional<TGridSelectionStyle> Selection;
};

// The presets name only what they write; the rest keeps its default (GCC 12
// warns about designated initializers that leave members out).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The Office 2010 styles share all but the fixed colour, grid lines and sort header.
constexpr TStylePreset Office2010(TColor Fixed, TColor FixedLine, TColor Sort)
{
    return {.Look = glOffice2007,
            .Colors = TStyleColors{{Fixed, Fixed, Fixed, Fixed}, 0x5BD5FF, 0x71EFFF, 0xFFDBB7, Fixed, Fixed, 0xC0C0C0,
                                   FixedLine},
            .Hover = TCellGradient{0x6BDFFF, 0xAFEFFF, 0xAFEFFF, 0xE6FCFF, 0x3ABFE8},
            .Down = TCellGradient{0x5BD5FF, 0x64E0FF, 0x64E0FF, 0x71EFFF, 0x308AC2},
            .SortHeader = TCellGradient{Sort, Sort, Sort, Sort},
            .Selection = ssDefault};
}

// The Office 2003 styles: a header gradient of their own on shared colours.
constexpr TStylePreset Office2003(TColor FixedFrom, TColor FixedTo)
{
    return {.Look = glXP,
            .Colors = TStyleColors{{FixedFrom, FixedTo}, 0x94E6FB, 0x1595EE, 0x94E6FB, FixedFrom, clNone, 0xC0C0C0, 0x808080},
            .SelectionTo = 0x1595EE};
}

// The sort header of the Vista and Windows 7 styles.
constexpr TCellGradient VistaSortHeader{0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8};

// By TQuillGridStyle.
constexpr TStylePreset StylePresets[] = {
    /* gsOffice2003Blue */ Office2003(0xFCE1CB, 0xE0A57D),
    /* gsOffice2003Silver */ Office2003(0xECE2E1, 0xB39698),
    /* gsOffice2003Olive */ Office2003(0xCFF0EA, 0x8CC0B1),
    /* gsOffice2003Classic */
    {.Look = glXP,
     .Colors = TStyleColors{{0xFFFFFF, 0xCCD4D8}, 0xD8D5D4, 0xD8D5D4, clNone, 0xFFFFFF, clNone, 0xC0C0C0, 0x808080}},
    /* gsOffice2007Luna */
    {.Look = glOffice2007,
     .Colors = TStyleColors{{0xFBF9F6, 0xE8DBD2}, 0x9DD8F9, 0x5EC1F1, 0x5EC1F1, 0xFBF9F6, clNone, 0xF1EDEB, 0xD1BBA4},
     .Hover = TCellGradient{0xE4E2DF, 0xDBD3CD, 0xDBD3CD, 0xD2C5BC, 0xB79F87},
     .Down = TCellGradient{0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D},
     .Selection = ssOffice2007},
    /* gsOffice2007Obsidian */
    {.Look = glOffice2007,
     .Colors = TStyleColors{{0xF7F7F7, 0xDEDEDE}, 0x9DD8F9, 0x5EC1F1, 0x5EC1F1, 0xF7F7F7, clNone, 0xE5D7D0, 0x808080}},
    /* gsWindowsXP */
    {.Look = glXP,
     .Colors = TStyleColors{{clBtnFace, clBtnFace}, clBtnFace, clBtnFace, clNone, clBtnFace, clNone, 0xC0C0C0, 0x808080}},
    /* gsWhidbey */
    {.Colors = TStyleColors{{0xFFFFFF, clBtnFace}, 0x94E6FB, 0x1595EE, clNone, 0xFFFFFF, clNone, 0xC0C0C0, 0x808080}},
    /* gsCustom */ {},
    /* gsOffice2007Silver */
    {.Look = glOffice2007,
     .Colors = TStyleColors{{0xF3F3F1, 0xCAC9C8}, 0x99CCFF, 0x699CFF, 0x95C7F5, 0xF3F3F1, clNone, 0xE5D7D0, 0x808080},
     .KeepsMirror = true},
    /* gsWindowsVista */
    {.Look = glVista,
     .Colors = TStyleColors{{0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1}, 0xFDF8F1, 0xFCEFD5, 0xEACAB6, 0xFFFFFF, 0xF4F2F1,
                            0xECECF0, 0xD4D2D1},
     .Hover = TCellGradient{0xFFF7E3, 0xFFF7E3, 0xFFEDBD, 0xFBE7B7, 0xE3C993},
     .Down = TCellGradient{0xF9E4BC, 0xF9E4BC, 0xF7D68D, 0xF5D18A, 0xAE904F},
     .SortHeader = VistaSortHeader,
     .Selection = ssVista},
    /* gsWindows7 */
    {.Look = glWin7,
     .Colors = TStyleColors{{0xFDFCFA, 0xFAF0E6, 0xF4E6DC, 0xF7E9DD}, 0xFCEBDC, 0xFCDBC1, 0xEACAB6, 0xFDFCFA, 0xF7E9DD,
                            0xECECF0, 0xD4D2D1},
     .Hover = TCellGradient{0xFEFBF8, 0xFAF2ED, 0xF4E4D7, 0xE8D2C1, 0xEEE8E3},
     .Down = TCellGradient{0xF1E8DD, 0xF1E4D8, 0xECDBCF, 0xEDDCCF, 0xD5BCAA},
     .SortHeader = VistaSortHeader,
     .Selection = ssWin7},
    /* gsTerminal */ {.Look = glStandard},
    /* gsOffice2010Blue */ Office2010(0xF5E7DA, 0xC7B0A0, 0xD6CEC7),
    /* gsOffice2010Silver */ Office2010(0xE8E3DF, 0xBAB5B1, 0xAAAAAA),
    /* gsOffice2010Black */ Office2010(0x6A6A6A, 0x444444, 0xBABABA),
};

// What a look writes. Every look but glCustom first clears the header
// gradient and the sort header colour. A look that belongs to a grid style
// then takes that style whole; the others take the colours they share, with
// their own header gradient and either the system's selection (the plain
// looks and the list view) or the look's own.
struct TLookPreset {
    bool KeepsColors = false;
    std::optional<TQuillGridStyle> Style;
    // Header cells in the button face, as the plain looks paint them.
    bool ButtonFace = false;
    TCellGradient Fixed{0xFFFFFF, clBtnFace};
    bool SystemSelection = false;
};

constexpr TLookPreset PlainLook{.ButtonFace = true, .Fixed = {clBtnFace, clNone}, .SystemSelection = true};

// By TGridLook.
constexpr TLookPreset LookPresets[] = {
    /* glStandard */ PlainLook,
    /* glSoft */ PlainLook,
    /* glClassic */ PlainLook,
    /* glQOR */ {.Fixed = {0xFFFFFF, 0xC0C0C0}},
    /* glXP */ {},
    /* glListView */ {.SystemSelection = true},
    /* glVista */ {.Style = gsWindowsVista},
    /* glWin7 */ {.Style = gsWindows7},
    /* glOffice2007 */ {.Style = gsOffice2007Luna},
    /* glCustom */ {.KeepsColors = true},
};
#pragma GCC diagnostic pop
static_assert(std::size(StylePresets) == gsOffice2010Black + 1);
static_assert(std::size(LookPresets) == glCustom + 1);

// What an older colour scheme writes, by TXPColorScheme.
struct TSchemePreset {
    TCellGradient Fixed;
    TColor ActiveFrom, ActiveTo, FooterFrom, FooterTo;
};

constexpr TSchemePreset SchemePresets[] = {
    /* xpNone */ {{0xFFFFFF, clBtnFace}, 0xFFFFFF, 0xFFD9B3, 0xFFFFFF, 0xFFD9B3},
    /* xpBlue */ {{0xFCE1CB, 0xE0A57D}, 0x94E6FB, 0x1595EE, 0xFCE1CB, 0xE0A57D},
    /* xpGreen */ {{0xCFF0EA, 0x8CC0B1}, 0x94E6FB, 0x1595EE, 0xCFF0EA, 0x8CC0B1},
    /* xpGray */ {{0xECE2E1, 0xB39698}, 0x94E6FB, 0x1595EE, 0xECE2E1, 0xB39698},
    /* vistaAero */ {{0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1}, 0x94E6FB, 0x1595EE, 0xECE2E1, 0xB39698},
};
static_assert(std::size(SchemePresets) == vistaAero + 1);

} // namespace

namespace grid {

void TLookPresets::ApplyLook(TGridLook Value)
{
    TGridLookColors& c = FSettings.Colors;
    const bool known = Value >= 0 && static_cast<std::size_t>(Value) < std::size(LookPresets);
    // A look of no known kind is painted as the XP look.
    const TLookPreset& preset = LookPresets[known ? Value : glXP];
    if (!preset.KeepsColors) {
        c.Fixed = NoGradient;
        FGrid.SortSettings().SetHeaderColor(clNone);
    }
    if (preset.Style) {
        FGrid.SetStyle(*preset.Style);
        FSettings.Style = *preset.Style;
    } else if (!preset.KeepsColors) {
        if (!FGrid.DesignMode()) FGrid.PropagateComponentStyle(tsWindowsXP);
        FGrid.SetSelectionStyle(ssDefault);
        if (preset.ButtonFace) FGrid.SetFixedColor(clBtnFace);
        c.Fixed = preset.Fixed;
        FGrid.SetGridFixedLineColor(0x808080);
        FGrid.SetGridLineColor(0xC0C0C0);
        c.ActiveCellColorTo = clNone;
        if (preset.SystemSelection) {
            c.ActiveCellColor = 0x808080;
            FGrid.SetSelectionColor(clHighlight);
            FGrid.SetSelectionTextColor(clHighlightText);
            c.SearchFooterColor = clBtnFace;
            c.SearchFooterColorTo = clBtnFace;
        } else {
            c.ActiveCellColor = 0xEACAB6;
            FGrid.SetSelectionColor(0xEACAB6);
            c.SelectionColorTo = clNone;
            FGrid.SetSelectionTextColor(clBlack);
            c.SearchFooterColor = 0xFFFFFF;
            c.SearchFooterColorTo = clBtnFace;
            c.Hover = {0xCFD0D1, 0xBEC6C8, 0xBEC6C8, 0xABBCBF, c.Hover.Border};
            c.Down = {0x868788, 0x737C7E, 0x737C7E, 0x627376, c.Down.Border};
        }
    }
    FGrid.SetScrollType(ssNormal);
    FSettings.BorderColor = 0xB99D7F;
    FGrid.Invalidate();
}

void TLookPresets::ApplyComponentStyle(TQuillGridStyle AStyle)
{
    // The style's own look change records its base style on the way; the
    // style asked for is what the grid remembers.
    FGrid.SetStyle(AStyle);
    FSettings.Style = AStyle;
    if (!FGrid.DesignMode()) FGrid.PropagateComponentStyle(static_cast<TQORStyle>(AStyle));
}

void TLookPresets::AdaptToOfficeTheme(TOfficeTheme Theme)
{
    if (FGrid.DesignMode() || Theme == FSettings.OfficeTheme) return;
    FSettings.OfficeTheme = Theme;
    static constexpr TQuillGridStyle styles[] = {gsOffice2003Blue,   gsOffice2003Silver, gsOffice2003Olive,
                                                 gsOffice2003Classic, gsOffice2007Luna,   gsOffice2007Silver,
                                                 gsOffice2007Obsidian, gsOffice2010Blue,  gsOffice2010Silver,
                                                 gsOffice2010Black};
    if (Theme >= ot2003Blue && Theme <= ot2010Black) FGrid.SetComponentStyle(styles[Theme]);
}

void TLookPresets::ApplyStyle(TQuillGridStyle AStyle)
{
    TGridLookColors& c = FSettings.Colors;
    FGrid.SetSelectionColor(clHighlight);
    c.SelectionColorTo = clNone;
    FGrid.SetSelectionTextColor(clHighlightText);
    FGrid.SetSelectionStyle(ssDefault);
    SetSortHeaderColors(NoGradient);
    c.Hover.MirrorFrom = c.Hover.MirrorTo = clNone;
    c.Down.MirrorFrom = c.Down.MirrorTo = clNone;
    const bool known = AStyle >= 0 && static_cast<std::size_t>(AStyle) < std::size(StylePresets);
    const TStylePreset& preset = StylePresets[known ? AStyle : gsCustom];
    if (preset.Look != glCustom) FGrid.SetLook(preset.Look);
    if (const std::optional<TStyleColors>& s = preset.Colors) {
        // A style that keeps the header's mirror colours takes them as its
        // look left them.
        const TCellGradient fixed = preset.KeepsMirror ? TCellGradient{s->Fixed.From, s->Fixed.To, c.Fixed.MirrorFrom,
                                                                       c.Fixed.MirrorTo}
                                                       : s->Fixed;
        c.Fixed = {fixed.From, fixed.To, fixed.MirrorFrom, fixed.MirrorTo, c.Fixed.Border};
        c.ActiveCellColor = s->ActiveFrom;
        c.ActiveCellColorTo = s->ActiveTo;
        if (s->SelectionColor != clNone) {
            FGrid.SetSelectionColor(s->SelectionColor);
            c.SelectionColorTo = preset.SelectionTo;
            FGrid.SetSelectionTextColor(clBlack);
        }
        c.SearchFooterColor = s->FooterFrom;
        c.SearchFooterColorTo = preset.KeepsMirror ? c.Fixed.MirrorTo : s->FooterTo;
        FGrid.SetGridLineColor(s->LineColor);
        FGrid.SetGridFixedLineColor(s->FixedLineColor);
    }
    if (preset.Hover) c.Hover = *preset.Hover;
    if (preset.Down) c.Down = *preset.Down;
    if (preset.SortHeader) SetSortHeaderColors(*preset.SortHeader);
    if (preset.Selection) FGrid.SetSelectionStyle(*preset.Selection);
    FGrid.Invalidate();
}

void TLookPresets::SetSortHeaderColors(const TCellGradient& Colors)
{
    TSortSettings& sort = FGrid.SortSettings();
    sort.SetHeaderColor(Colors.From);
    sort.SetHeaderColorTo(Colors.To);
    sort.SetHeaderMirrorColor(Colors.MirrorFrom);
    sort.SetHeaderMirrorColorTo(Colors.MirrorTo);
}

void TLookPresets::ApplyColorScheme(TXPColorScheme Scheme)
{
    if (Scheme < xpNone || Scheme > vistaAero) return;
    const TSchemePreset& s = SchemePresets[Scheme];
    TGridLookColors& c = FSettings.Colors;
    c.Fixed = {s.Fixed.From, s.Fixed.To, s.Fixed.MirrorFrom, s.Fixed.MirrorTo, c.Fixed.Border};
    c.ActiveCellColor = s.ActiveFrom;
    c.ActiveCellColorTo = s.ActiveTo;
    c.SearchFooterColor = s.FooterFrom;
    c.SearchFooterColorTo = s.FooterTo;
    FGrid.Invalidate();
}

void TLookPresets::ApplyColorTones(const TColorTones& ATones)
{
    FSettings.ColorTones = ATones;
    FGrid.SetLook(glClassic);
    FSettings.Flat = true;
    FGrid.SetScrollType(ssMetro);
    FGrid.FixedFont().SetColor(ATones.Foreground.TextColor);
    FGrid.FixedFont().SetName("Segoe UI");
    FGrid.Font().SetName("Segoe UI");
    FGrid.ControlLook().SetControlStyle(csGlyph);
    // The flat glyphs of the tones' check boxes and radio buttons.
    const std::pair<const char*, void (TControlLook::*)(const TBitmap*)> glyphs[] = {
        {"metrocheckon", &TControlLook::SetCheckedGlyph},
        {"metrocheckoff", &TControlLook::SetUnCheckedGlyph},
        {"metroradioon", &TControlLook::SetRadioOnGlyph},
        {"metroradiooff", &TControlLook::SetRadioOffGlyph}};
    for (const auto& [name, set] : glyphs) {
        TBitmap glyph;
        glyph.LoadFromResourceName(HInstance, name);
        (FGrid.ControlLook().*set)(&glyph);
    }
    FGrid.ControlLook().SetFlatButton(true);
    FGrid.CellNode().SetNodeType(cnFlat);
    FGrid.SetFixedColor(ATones.Foreground.BrushColor);
    FGrid.SetColor(ATones.Background.BrushColor);
    FGrid.Font().SetColor(ATones.Background.TextColor);
    FGrid.SetSelectionColor(ATones.Selected.BrushColor);
    FGrid.SetSelectionTextColor(ATones.Selected.TextColor);
    FSettings.Colors.SelectionColorTo = clNone;
    FGrid.SetGridLineColor(0xE6E6E6);
    FGrid.SetGridFixedLineColor(AdjustColorByPercent(ATones.Foreground.BrushColor, -20));
    FSettings.Colors.SearchFooterColor = FSettings.Colors.SearchFooterColorTo = ATones.Foreground.BrushColor;
    // The editors made so far: buttons in the tones, a flat combo box on
    // the grid's colour, the date picker in its metro style, and the
    // drop-down editors through their own tones.
    for (int i = 0; i < FGrid.ControlCount(); ++i) {
        TControl* editor = FGrid.Controls(i);
        if (auto* buttons = dynamic_cast<TButtonColorProperties*>(editor)) {
            buttons->SetButtonColor(ATones.Background.BrushColor);
            buttons->SetButtonColorHot(ATones.Hover.BrushColor);
            buttons->SetButtonColorDown(ATones.Selected.BrushColor);
            buttons->SetButtonBorderColor(ATones.Background.BorderColor);
        }
        if (auto* combo = dynamic_cast<TSarnCustomCombo*>(editor)) {
            combo->SetBorderColor(FGrid.Color());
            combo->SetFlat(true);
        } else if (auto* picker = dynamic_cast<TSarnDateTimePicker*>(editor)) {
            picker->SetBorderColor(ATones.Background.BrushColor);
            picker->SetMetroStyle(true);
        }
        if (auto* toned = dynamic_cast<IQORTones*>(editor)) toned->SetColorTones(ATones);
    }
    FGrid.Invalidate();
}

} // namespace grid
