// TQuillCustomDropDown's colour styles: the component styles of the popup,
// header and footer, the colour tones of the button and frame, and the
// selection colour styles of the pickers.
#include <array>

#include "controls/dropdown/QuillDropDown.h"
#include "render/StyledFills.h"
#include "controls/dropdown/ItemSelector.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"

namespace controls {

namespace {

// "Kept" in the table: the colour is left as it is.
constexpr TColor Kept = TColor(0x7FFFFFFF);

// One row per style, filled by position. The header colours serve the footer as well, and the
// three footer values come last so that a row may stop early and leave them Kept.
struct TStyleColors {
    TQORStyle style;
    TColor popup, popupTo, popupBorder;
    TColor header, headerTo, headerFont, headerBorder;
    // These are laid over the header colours the footer gets first. The border comes before the
    // two fills, so a row that sets just the fills has to write Kept for the border, as
    // tsWindowsVista does.
    TColor footerBorder = Kept, footer = Kept, footerTo = Kept;
};

// Searched by style, so the order of the rows is free. The size has to match the number of rows: a
// spare element would be zero-filled and could match the style whose value is 0. clNone is a real
// value here and is written to the target, unlike Kept. tsCustom has no row.
constexpr std::array<TStyleColors, 15> StyleTable{{
    {tsOffice2003Blue, TColor(0xFFFFFF), clNone, Kept, TColor(0xFCE1CB), TColor(0xE0A57D), clBlack, clBlack, TColor(0x962D00)},
    {tsOffice2003Silver, TColor(0xFFFFFF), clNone, Kept, TColor(0xECE2E1), TColor(0xB39698), clBlack, TColor(0x947C7C)},
    {tsOffice2003Olive, TColor(0xFFFFFF), clNone, clNone, TColor(0xCFF0EA), TColor(0x8CC0B1), clBlack, TColor(0x588060)},
    {tsOffice2003Classic, TColor(0xF2F2F2), TColor(0xF2F2F2), clNone, TColor(0x808080), TColor(0x808080), clWhite,
     TColor(0x808080)},
    {tsOffice2007Luna, TColor(0xF3E5DA), TColor(0xF0DED0), clNone, TColor(0xFFEFE3), TColor(0xFFD2AF), TColor(0x723708),
     TColor(0xFFD2AF)},
    {tsOffice2007Obsidian, TColor(0xFFFFFF), clNone, clNone, TColor(0xF2F1F0), TColor(0xC9C2BD), TColor(0x433C37),
     TColor(0x5C534C)},
    {tsWindowsXP, TColor(0xFFFFFF), clNone, Kept, TColor(0xFFFFFF), clBtnFace, clBlack, TColor(0x808080)},
    {tsWhidbey, TColor(0xF5F9FA), TColor(0xF5F9FA), clNone, TColor(0xEBEEEF), TColor(0x7E9898), clWhite, TColor(0x962D00)},
    {tsOffice2007Silver, TColor(0xF8F4F1), TColor(0xF0E8E3), clNone, TColor(0xF8F7F6), TColor(0xE8E0DB), TColor(0x8B4215),
     TColor(0x74706F)},
    {tsWindowsVista, TColor(0xFFFFFF), TColor(0xFFFFFF), TColor(0x979797), TColor(0xFFFDF9), TColor(0xFFFAF0), clBlack,
     TColor(0xFCF2DA), Kept, TColor(0xFFFAF0), TColor(0xFFFDF9)},
    {tsWindows7, TColor(0xFFFFFF), TColor(0xFFFFFF), TColor(0x979797), TColor(0xFDFBFA), TColor(0xFDF3EB), clBlack,
     TColor(0xFBD6B8)},
    {tsTerminal, TColor(0xFFFFFF), TColor(0xFFFFFF), TColor(0x808080), clBtnFace, clBtnFace, clBlack, clNone},
    {tsOffice2010Blue, TColor(0xFFFFFF), TColor(0xF1EFED), TColor(0xEDEDEC), TColor(0xFDF6EF), TColor(0xF0DAC7),
     TColor(0x5B391E), TColor(0xC7B29F)},
    {tsOffice2010Silver, TColor(0xFFFFFF), TColor(0xF1EFED), TColor(0xEDEDEC), TColor(0xFFFFFF), TColor(0xEDE5E0),
     TColor(0x5B391E), TColor(0xD2CDC8)},
    {tsOffice2010Black, TColor(0xFFFFFF), TColor(0xF1EFED), TColor(0xEDEDEC), TColor(0xBFBFBF), TColor(0x919191),
     TColor(0xD7D7D6), TColor(0x6D6D6D)},
}};

// Button colours per style: face, hot, down, disabled and checked.
struct TButtonStyleColors {
    // Filled by position too. Past the style the members are all TColor, so moving one shifts
    // colours without a compile error. The disabled state has no border of its own.
    TQORStyle style;
    TColor color, colorTo, border;
    TColor hot, hotTo, borderHot;
    TColor down, downTo, borderDown;
    TColor disabled, disabledTo;
    TColor checked, checkedTo, borderChecked;
};

// The hot gradient that OfficeButton gives to each of its styles.
constexpr TColor Office2003Hot = TColor(0xEBFDFF), Office2003HotTo = TColor(0xACECFF);

// The Office 2003 and 2007 styles and Whidbey share all but their face.
constexpr TButtonStyleColors OfficeButton(TQORStyle Style, TColor Color, TColor ColorTo)
{
    // The order is face, hot, down, disabled, checked, with clNone as the resting border. For
    // tsOffice2003Blue the face runs from 0xFCE1CB to 0xE0A57D, while the hot state is the shared
    // 0xEBFDFF to 0xACECFF with border 0x99CEDB.
    return {Style, Color, ColorTo, clNone, Office2003Hot, Office2003HotTo, TColor(0x99CEDB), TColor(0xAAD9FF),
            TColor(0x6EBBFF), TColor(0x42AEFE), TColor(0xF2F2F2), TColor(0xB6B6B6), TColor(0x76AFF1),
            TColor(0x4190F3), TColor(0x45667B)};
}

// The 2010 styles differ in their resting border as well as their face, so the border is a
// parameter. Hot, down and checked have clNone as their second colour, and the disabled pair
// equals that of OfficeButton.
constexpr TButtonStyleColors Office2010Button(TQORStyle Style, TColor Color, TColor ColorTo, TColor Border)
{
    return {Style, Color, ColorTo, Border, TColor(0x8AE3FD), clNone, TColor(0x58CAF1), TColor(0x6CD0FF), clNone,
            TColor(0x308AC2), TColor(0xF2F2F2), TColor(0xB6B6B6), TColor(0x45E1FE), clNone, TColor(0x4FA0CE)};
}

// Also searched by style, so it need not follow the row order of StyleTable. A new style needs a
// row in both tables, or SetComponentStyle changes just half of the look.
constexpr std::array<TButtonStyleColors, 15> ButtonStyleTable{{
    OfficeButton(tsOffice2003Blue, TColor(0xFCE1CB), TColor(0xE0A57D)),
    OfficeButton(tsOffice2003Silver, TColor(0xECE2E1), TColor(0xB39698)),
    OfficeButton(tsOffice2003Olive, TColor(0xCFF0EA), TColor(0x8CC0B1)),
    OfficeButton(tsOffice2007Luna, TColor(0xFFEFE3), TColor(0xFFDDC4)),
    OfficeButton(tsOffice2007Obsidian, TColor(0xF2F1F0), TColor(0xC9C2BD)),
    OfficeButton(tsWhidbey, TColor(0xFFFFFF), TColor(0xDFEDF0)),
    OfficeButton(tsOffice2007Silver, TColor(0xF9F8F8), TColor(0xE4E2DF)),
    {tsOffice2003Classic, TColor(0xFFFFFF), TColor(0xC9D1D5), clNone, TColor(0xD2BDB6), TColor(0xD2BDB6),
     TColor(0x808080), TColor(0xB59285), TColor(0xB59285), TColor(0x808080), TColor(0xD8D5D4), TColor(0xD8D5D4),
     TColor(0xD8D5D4), TColor(0xD8D5D4), TColor(0x808080)},
    {tsWindowsXP, TColor(0xFFFFFF), clBtnFace, clNone, TColor(0xEFD3C6), TColor(0xEFD3C6), clHighlight,
     clInactiveCaption, clInactiveCaption, clHighlight, TColor(0xB6B6B6), TColor(0xB6B6B6), TColor(0xB9D8DC),
     TColor(0xB9D8DC), clBlack},
    // The checked border is the pressed one.
    {tsWindowsVista, TColor(0xFFFDF9), TColor(0xFFFAF0), TColor(0xFCF2DA), TColor(0xFEF9F0), TColor(0xFFFAF0),
     TColor(0xFCF2DA), TColor(0xFEF9F0), TColor(0xFDF0D7), TColor(0xFEDF9A), TColor(0xFFFFFF), TColor(0xFFFFFF),
     TColor(0xFEF9F0), TColor(0xFDF0D7), TColor(0xFEDF9A)},
    {tsWindows7, TColor(0xFDFBFA), TColor(0xFDF3EB), TColor(0xFBD6B8), TColor(0xFDFBFA), TColor(0xFDF3EB),
     TColor(0xFBD6B8), TColor(0xFCEBDC), TColor(0xFCDBC1), TColor(0xCEA27D), TColor(0xFFFFFF), TColor(0xFFFFFF),
     TColor(0xFEF9F0), TColor(0xFCDBC1), TColor(0xCEA27D)},
    {tsTerminal, clBtnFace, clBtnFace, clNone, TColor(0xC0C0C0), TColor(0xC0C0C0), TColor(0x808080), clHighlight,
     clHighlight, TColor(0x808080), clBtnFace, clBtnFace, clBtnFace, clBtnFace, clHighlight},
    Office2010Button(tsOffice2010Blue, TColor(0xFDF6EF), TColor(0xF0DAC7), TColor(0xC7B29F)),
    Office2010Button(tsOffice2010Silver, TColor(0xFFFFFF), TColor(0xEDE5E0), TColor(0xD2CDC8)),
    Office2010Button(tsOffice2010Black, TColor(0xBFBFBF), TColor(0x919191), TColor(0xD7D7D6)),
}};

// Writes Value unless it is Kept. clNone passes through, so a row can remove a second colour or a
// border as well as leave one alone.
void Take(TColor& Target, TColor Value)
{
    if (Value != Kept) Target = Value;
}

} // namespace

// Copies the matching row of each table into the popup, header, footer and button appearance. A
// style without a row, such as tsCustom, changes no colour and is just stored and repainted. There
// is no early return for an unchanged style, so setting it again puts back table colours that were
// altered by hand. The selection colours are set apart, by SetSelectionColorStyle.
void TQuillCustomDropDown::SetComponentStyle(TQORStyle AStyle)
{
    FComponentStyle = AStyle;
    for (const TStyleColors& s : StyleTable) {
        if (s.style != AStyle) continue;
        Take(FDropDownColor, s.popup);
        Take(FDropDownColorTo, s.popupTo);
        // With Kept the border of the previous style remains: after tsWindowsVista,
        // tsOffice2003Blue still has the popup border 0x979797, while tsOffice2003Olive sets it to
        // clNone.
        Take(FDropDownBorderColor, s.popupBorder);
        // Both panels get the header's look first. The casts give the braced list a single element
        // type.
        for (TPanelAppearance* panel : {static_cast<TPanelAppearance*>(&FDropDownHeader), static_cast<TPanelAppearance*>(&FDropDownFooter)}) {
            panel->Color = s.header;
            panel->ColorTo = s.headerTo;
            panel->Font().SetColor(s.headerFont);
            panel->BorderColor = s.headerBorder;
        }
        // Has to follow the loop, which would otherwise overwrite these. For tsWindowsVista the
        // border stays the header's 0xFCF2DA, and the fill becomes 0xFFFAF0 to 0xFFFDF9, the
        // header's gradient turned round.
        Take(FDropDownFooter.BorderColor, s.footerBorder);
        Take(FDropDownFooter.Color, s.footer);
        Take(FDropDownFooter.ColorTo, s.footerTo);
    }
    for (const TButtonStyleColors& b : ButtonStyleTable) {
        if (b.style != AStyle) continue;
        TQuillButtonAppearance& a = FButtonAppearance;
        a.Color = b.color, a.ColorTo = b.colorTo, a.BorderColor = b.border;
        a.ColorHot = b.hot, a.ColorHotTo = b.hotTo, a.BorderColorHot = b.borderHot;
        a.ColorDown = b.down, a.ColorDownTo = b.downTo, a.BorderColorDown = b.borderDown;
        // The table holds no disabled border, so the appearance keeps the one it has.
        a.ColorDisabled = b.disabled, a.ColorDisabledTo = b.disabledTo;
        a.ColorChecked = b.checked, a.ColorCheckedTo = b.checkedTo, a.BorderColorChecked = b.borderChecked;
    }
    Invalidate();
}

// Maps the three tones to the button's resting, hot and pressed faces, and gives button and frame
// the Background border. It writes to FButton itself, not to FButtonAppearance as
// SetComponentStyle does, and leaves FComponentStyle alone. FButton is used without a test, so it
// must exist by then.
void TQuillCustomDropDown::SetColorTones(const TColorTones& ATones)
{
    FButton->ButtonColor = ATones.Background.BrushColor;
    FButton->ButtonColorHot = ATones.Hover.BrushColor;
    FButton->ButtonColorDown = ATones.Selected.BrushColor;
    FButton->ButtonBorderColor = ATones.Background.BorderColor;
    SetBorderColor(ATones.Background.BorderColor);
    FButton->Button().Invalidate();
}

// Loads the two gradient colours of a preset. scCustom leaves the current pair in place, so
// colours set by hand survive and a preset can serve as their starting point.
void TQuillCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    FSelectionColorStyle = Value;
    switch (Value) {
    case scOffice2007:
        FSelectionColor = TColor(0xD7FFFD);
        FSelectionColorTo = TColor(0x58D4FC);
        break;
    case scWindowsVista:
        FSelectionColor = TColor(0xFDF8F1);
        FSelectionColorTo = TColor(0xFCEFD5);
        break;
    case scWindows7:
        FSelectionColor = TColor(0xFCEBDC);
        FSelectionColorTo = TColor(0xFCDBC1);
        break;
    case scCustom: break;
    }
}

// Paints the selection behind a row or a part of it. The custom style is one flat fill in
// FSelectionColor and uses neither FSelectionColorTo, Background nor Part. The other styles take
// their gradient from the two selection colours and the rest from the table below. The custom
// branch leaves its brush and pen set on the canvas.
void TQuillCustomDropDown::DrawSelectionBackground(TCanvas& Canvas, const TRect& Rect, TColor Background, int Part)
{
    if (FSelectionColorStyle == scCustom) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(FSelectionColor);
        Canvas.Pen()->SetColor(FSelectionColor);
        Canvas.FillRect(Rect);
        return;
    }
    // The styled selection, a rounded box whose pieces join across a row:
    // each style's edge, border, lower and upper inner border and mirror colours.
    struct TBoxColours {
        TColor Edge, Border, InnerBottom, InnerTop, Mirror, MirrorTo;
    };
    // Indexed by the style's enum value, so the rows must keep the enum's order and a new style
    // needs a row at its own value. The empty first row holds the place of scCustom, which has
    // returned above.
    static constexpr TBoxColours styles[] = {
        {},
        {TColor(0xC3D9DF), TColor(0x8DD7D3), TColor(0xCAF8FF), TColor(0xF4FEFF), TColor(0xB3F1FC), TColor(0x58D4FC)},
        {TColor(0xFCEDCB), TColor(0xFDDE99), TColor(0xFDF5E7), TColor(0xFDFBF6), clNone, clNone},
        {TColor(0xE0C5AE), TColor(0xCEA27D), TColor(0xFDEADB), TColor(0xFDF4EB), clNone, clNone},
    };
    const TBoxColours& box = styles[FSelectionColorStyle];
    // The arguments do not follow the member order of TBoxColours: the top inner border goes
    // before the bottom one, and the border before the edge. All are colours, so the compiler
    // would not notice a swap.
    DrawStyledSelection(Canvas, FSelectionColor, FSelectionColorTo, box.Mirror, box.MirrorTo, box.InnerTop,
                        box.InnerBottom, box.Border, box.Edge, Background, Rect, Part);
}

// Gives an item appearance the colours of a component style. A null appearance or tsCustom changes
// nothing. The fields are written directly, so the appearance's ColorStyle keeps its old value,
// and calling its SetColorStyle with that same value does not bring the preset back.
void TQuillCustomDropDown::SetItemAppearanceStyle(TItemAppearance* Appearance, TQORStyle AStyle)
{
    if (!Appearance || AStyle == tsCustom) return;
    TItemAppearance& a = *Appearance;
    // With clNone here, TCustomItemSelector::DrawItem uses the common BorderColor and the inner
    // border lines for both states.
    a.BorderColorHot = clNone;
    a.BorderColorSelected = clNone;
    a.ColorSelectedText = clBlack;
    // Final for all styles, since a look carries a text colour for the selected state alone.
    a.ColorHotText = clBlack;
    // Top also decides how DrawItem paints: with clNone it draws a plain two-colour gradient with
    // a border and leaves the mirror, bottom and edge colours out.
    struct TLook {
        TColor Hot, HotTo, MirrorHot, MirrorHotTo, Border, Selected, SelectedTo, MirrorSelected, MirrorSelectedTo,
            Top, Bottom, Edge, SelectedText;
    };
    static constexpr TLook office2003{TColor(0xEBFDFF), TColor(0xACECFF), TColor(0x59DAFF), TColor(0xA4E9FF),
                                      TColor(0x42AEFE), TColor(0xAAD9FF), TColor(0x6EBBFF), TColor(0x42AEFE),
                                      TColor(0x7AE1FE), clNone, clNone, clNone, clBlack};
    static constexpr TLook classic{TColor(0xD2BDB6), TColor(0xD2BDB6), clNone, clNone, TColor(0x808080),
                                   TColor(0xB59285), TColor(0xB59285), clNone, clNone, clNone, clNone, clNone, clBlack};
    // Equal to office2003 except for Top, Bottom and Edge, which give it the styled box instead of
    // the plain gradient.
    static constexpr TLook office2007{TColor(0xEBFDFF), TColor(0xACECFF), TColor(0x59DAFF), TColor(0xA4E9FF),
                                      TColor(0x42AEFE), TColor(0xAAD9FF), TColor(0x6EBBFF), TColor(0x42AEFE),
                                      TColor(0x7AE1FE), TColor(0xF4FEFF), TColor(0xCAF8FF), TColor(0xC3D9DF), clBlack};
    // The selection is the system highlight without a second colour, so its text has to be
    // clHighlightText rather than black. The terminal look does the same.
    static constexpr TLook xp{TColor(0xEFD3C6), TColor(0xEFD3C6), clNone, clNone, clHighlight, clHighlight, clNone,
                              clNone, clNone, clNone, clNone, clNone, clHighlightText};
    static constexpr TLook vista{TColor(0xFFFDF9), TColor(0xFFFAF0), clNone, clNone, TColor(0xFEDF9A),
                                 TColor(0xFEF9F0), TColor(0xFDF0D7), clNone, clNone, TColor(0xFDFBF6),
                                 TColor(0xFDF5E7), TColor(0xFCEDCB), clBlack};
    static constexpr TLook seven{TColor(0xFDFBFA), TColor(0xFDF3EB), clNone, clNone, TColor(0xCEA27D),
                                 TColor(0xFCEBDC), TColor(0xFCDBC1), clNone, clNone, TColor(0xFDF4EB),
                                 TColor(0xFDEADB), TColor(0xE0C5AE), clBlack};
    static constexpr TLook terminal{TColor(0xC0C0C0), TColor(0xC0C0C0), clNone, clNone, TColor(0x808080),
                                    clHighlight, clNone, clNone, clNone, clNone, clNone, clNone, clHighlightText};
    static constexpr TLook office2010{TColor(0xD9F9FD), TColor(0x8AE3FD), TColor(0x8AE3FD), TColor(0xD9F9FD),
                                      TColor(0x308AC2), TColor(0x7BEEFF), TColor(0x6CD0FF), TColor(0x6CD0FF),
                                      TColor(0x7BEEFF), clNone, clNone, clNone, clBlack};
    // Stays null for a style value that has no case below.
    const TLook* look = nullptr;
    switch (AStyle) {
    case tsOffice2003Blue: case tsOffice2003Silver: case tsOffice2003Olive: case tsWhidbey: look = &office2003; break;
    case tsOffice2003Classic: look = &classic; break;
    case tsOffice2007Luna: case tsOffice2007Obsidian: case tsOffice2007Silver: look = &office2007; break;
    case tsWindowsXP: look = &xp; break;
    case tsWindowsVista: look = &vista; break;
    case tsWindows7: look = &seven; break;
    case tsTerminal: look = &terminal; break;
    case tsOffice2010Blue: case tsOffice2010Silver: case tsOffice2010Black: look = &office2010; break;
    case tsCustom: return;
    }
    // Without a look just the resets at the top have been applied, and the remaining colours are
    // kept.
    if (!look) return;
    a.ColorHot = look->Hot;
    a.ColorHotTo = look->HotTo;
    a.ColorMirrorHot = look->MirrorHot;
    a.ColorMirrorHotTo = look->MirrorHotTo;
    a.BorderColor = look->Border;
    a.ColorSelected = look->Selected;
    a.ColorSelectedTo = look->SelectedTo;
    a.ColorMirrorSelected = look->MirrorSelected;
    a.ColorMirrorSelectedTo = look->MirrorSelectedTo;
    a.BorderColorTop = look->Top;
    a.BorderColorBottom = look->Bottom;
    a.EdgeColor = look->Edge;
    a.ColorSelectedText = look->SelectedText;
}

} // namespace controls
