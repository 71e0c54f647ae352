// The watch's preset looks and the colours it takes from a component style.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>

#include "controls/pickers/QuillWatch.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Numbers.h"

namespace controls {

namespace {

// A font of the presets: face (null: kept), size (0: kept), bold or not,
// colour (clDefault: kept).
struct TPresetFont {
    const char* Name = nullptr;
    int Size = 0;
    // Bold has no "kept" value, unlike the other three members: a preset that names a font at all
    // also decides its weight, and leaving this out means not bold.
    bool Bold = false;
    // clDefault serves as the "leave it" mark here, so a preset cannot ask for clDefault itself as
    // a font colour.
    TColor Color = clDefault;
};

// A length in pixels, or one taken from the watch's smaller side.
struct TLength {
    // Both constructors are implicit so that a preset can write a bare number, as in .HubSize = 6,
    // or a rule in the same place.
    constexpr TLength(int Value) : Pixels(Value) {}
    // A rule has to arrive as a plain function pointer, hence the + before the lambdas in the
    // table: an implicit conversion from lambda to pointer to TLength would take two user-defined
    // steps, which C++ does not chain.
    constexpr TLength(int (*Rule)(int Side)) : OfSide(Rule) {}
    // A rule wins over Pixels, which stays 0 when a rule is given. With a side of 180, the hour
    // marks of wsSuperNova get 180 / 4.5 = 40 pixels, its minute marks 180 / 3 = 60, and the hub
    // of wsSports 180 / 3.6 = 50.
    int For(int Side) const { return OfSide ? OfSide(Side) : Pixels; }

    int Pixels = 0;
    int (*OfSide)(int Side) = nullptr;
};


// What one preset look writes over the defaults; what it leaves out stays.
struct TWatchPreset {
    // Designated initializers must follow the order of declaration, so moving a member here breaks
    // the presets that name it, and a new one has to be named at its matching place in each entry.
    std::optional<TPresetFont> AMPMFont, HourFont;
    std::optional<TAMPMFrame> AMPMFrame;
    std::optional<TColor> AMPMColor, AMPMBorderColor;
    // Unset and clNone differ: wsBlack writes clNone to BackgroundTo to get a plain fill, while an
    // unset member would leave an earlier second colour, and with it the gradient, in place.
    std::optional<TColor> Background, BackgroundTo;
    std::optional<TWatchGradient> Gradient;
    std::optional<TColor> BorderColor;
    std::optional<int> BorderWidth;
    std::optional<TColor> Hub, HubBorder, HubOuterBorder;
    std::optional<TLength> HubSize;
    std::optional<TColor> HourColor;
    // An unset length writes nothing; it does not mean automatic. To ask for the automatic length
    // a preset would have to write 0.
    std::optional<TLength> HourMarkLength;
    std::optional<int> HourMarkWidth;
    std::optional<THourMarkStyle> HourMarkStyle;
    std::optional<TColor> MinuteColor;
    std::optional<TLength> MinuteMarkLength;
    std::optional<TColor> HourHand, HourHandShadow;
    std::optional<int> HourHandSize;
    std::optional<TColor> MinuteHand, MinuteHandShadow;
    std::optional<int> MinuteHandSize;
    std::optional<TColor> SecondHand;
    std::optional<TWatchShape> Shape;
    std::optional<TPointerStyle> Pointer;
    std::optional<TTickMarks> Ticks;
    // The hands glide, ten steps to a move.
    bool Glides = false;
    // Unset: the watch keeps whether the AM/PM box shows.
    std::optional<bool> ShowAMPM = false;
    // A plain bool, so each preset settles the numbers one way or the other and cannot leave them
    // as they were, as ShowAMPM can with nullopt.
    bool ShowNumbers = true;
};

// The presets name only what they write; the rest keeps its default (GCC 12
// warns about designated initializers that leave members out).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// wsSports and wsSmooth differ in their face, hub and hands' colours.
constexpr TWatchPreset SportsOrSmooth(TColor Background, TColor BackgroundTo, TColor Border, TColor Hub,
                                      TColor HubBorder, TColor HubOuter, TLength HubSize, TColor HourHand,
                                      TColor MinuteHand, TColor Shadow, TColor Second)
{
    // Shadow goes to both hands, and the sizes, fonts and marks are common to the two looks.
    // ShowAMPM is not named, so its default of false hides the AM/PM box in both.
    return {.HourFont = TPresetFont{"Times New Roman", 9, false, 0x797979},
            .Background = Background,
            .BackgroundTo = BackgroundTo,
            .Gradient = wgVertical,
            .BorderColor = Border,
            .BorderWidth = 1,
            .Hub = Hub,
            .HubBorder = HubBorder,
            .HubOuterBorder = HubOuter,
            .HubSize = HubSize,
            .HourColor = 0xABB0B1,
            .MinuteColor = clGray,
            .MinuteMarkLength = 1,
            .HourHand = HourHand,
            .HourHandShadow = Shadow,
            .HourHandSize = 2,
            .MinuteHand = MinuteHand,
            .MinuteHandShadow = Shadow,
            .MinuteHandSize = 2,
            .SecondHand = Second,
            .Ticks = tmQuartHours};
}

// By TWatchStyle.
constexpr TWatchPreset WatchPresets[] = {
    /* wsClassic */
    {.AMPMFont = TPresetFont{"MS Sans Serif"},
     .HourFont = TPresetFont{"Comic Sans MS", 10, true},
     .HourMarkLength = 8,
     .MinuteMarkLength = 4,
     .HourHand = clBlack,
     .HourHandShadow = clBtnShadow,
     .HourHandSize = 5,
     .MinuteHandShadow = clBtnShadow,
     .Glides = true,
     .ShowAMPM = true},
    /* wsTower */
    {.AMPMFont = TPresetFont{"MS Sans Serif"},
     .HourFont = TPresetFont{"Century", 0, true, clWindowText},
     .AMPMFrame = apRect,
     // The AM/PM box in the face's first colour.
     .AMPMColor = 0xB1F0FE,
     .Background = 0xB1F0FE,
     .BackgroundTo = 0x5BCCE8,
     .Gradient = wgDiagonalForward,
     .BorderWidth = 1,
     .Hub = 0x002BD5,
     .HubSize = 6,
     .HourHand = clBlack,
     .HourHandShadow = clBtnShadow,
     .HourHandSize = 5,
     .MinuteHandShadow = clBtnShadow,
     .SecondHand = 0x002BD5,
     .Shape = wsRect,
     .Pointer = psPointer,
     .Ticks = tmHours,
     .ShowAMPM = std::nullopt,
     .ShowNumbers = false},
    /* wsFluorescent */
    {.AMPMFont = TPresetFont{"MS Sans Serif", 10, false, clWindowText},
     .HourFont = TPresetFont{"MS Sans Serif", 8, false, clWindowText},
     .AMPMFrame = apRoundRect,
     .Background = clBlack,
     .BackgroundTo = clBlack,
     .Gradient = wgVertical,
     .BorderColor = 0xFF3E3E,
     .Hub = 0xFF3E3E,
     .HubBorder = clBlack,
     .HubOuterBorder = clBlack,
     .HubSize = 20,
     .HourColor = 0xFF3E3E,
     .HourMarkLength = 10,
     .HourMarkWidth = 2,
     .HourMarkStyle = hmsQuartDblLine,
     .MinuteColor = 0xFF3E3E,
     .HourHand = 0xFF3E3E,
     .HourHandShadow = clBtnShadow,
     .HourHandSize = 2,
     .MinuteHand = 0xFF3E3E,
     .MinuteHandShadow = clBtnShadow,
     .MinuteHandSize = 2,
     .Shape = wsRoundRect,
     .Ticks = tmHours,
     .ShowNumbers = false},
    /* wsEmerald */
    {.AMPMFont = TPresetFont{"MS Sans Serif", 0, false, 0xA00000},
     .HourFont = TPresetFont{"MS Sans Serif", 0, false, 0x3AE800},
     .AMPMFrame = apRoundRect,
     .AMPMColor = clNone,
     .Background = 0x3AE800,
     .BackgroundTo = clBlack,
     .Gradient = wgDiagonalForward,
     .BorderColor = 0x3AE800,
     .Hub = 0x38E100,
     .HubBorder = 0x40FF00,
     .HubOuterBorder = clBlack,
     .HubSize = 16,
     .HourColor = 0x3AE800,
     .HourMarkStyle = hmsQuartDblLine,
     .HourHand = 0x40FF00,
     .HourHandShadow = clBtnShadow,
     .HourHandSize = 5,
     .MinuteHand = 0x40FF00,
     .MinuteHandShadow = clBtnShadow,
     .SecondHand = 0x00FFFF,
     .Shape = wsRect,
     .Pointer = psPointer,
     .Ticks = tmHours,
     .ShowNumbers = false},
    /* wsBlueStar */
    {.AMPMFont = TPresetFont{"MS Sans Serif", 10, false, 0xA00000},
     .HourFont = TPresetFont{"MS Sans Serif", 8, false, 0xFFD5D5},
     .AMPMFrame = apRoundRect,
     .AMPMColor = clNone,
     .AMPMBorderColor = clNone,
     .Background = 0xFFD5D5,
     .BackgroundTo = 0xA00000,
     .Gradient = wgRadial,
     .BorderColor = 0xFFD5D5,
     .HourHand = 0xA00000,
     .HourHandShadow = clBtnShadow,
     .HourHandSize = 5,
     .MinuteHand = 0xA00000,
     .MinuteHandShadow = clBtnShadow,
     .Shape = wsRoundRect,
     .Pointer = psPointer,
     .ShowAMPM = true},
    /* wsFuchsia */
    {.AMPMFont = TPresetFont{"MS Sans Serif", 10, false, clWindowText},
     .HourFont = TPresetFont{"MS Sans Serif", 8, false, clWindowText},
     .AMPMFrame = apRoundRect,
     .Background = clBlack,
     .BackgroundTo = clBlack,
     .Gradient = wgVertical,
     .BorderColor = 0xFFD0FF,
     .HubBorder = 0xDD68DD,
     .HubOuterBorder = clBlack,
     .HubSize = 20,
     .HourColor = 0xFFD0FF,
     .HourMarkLength = 10,
     .HourMarkWidth = 2,
     .HourMarkStyle = hmsQuartDblLine,
     .MinuteColor = 0xFFD0FF,
     .HourHand = 0xFFD0FF,
     .HourHandShadow = clBtnShadow,
     .HourHandSize = 2,
     .MinuteHand = 0xFFD0FF,
     .MinuteHandShadow = clBtnShadow,
     .MinuteHandSize = 2,
     .SecondHand = 0xDD68DD,
     .Shape = wsRect,
     .Ticks = tmQuartHours,
     .ShowNumbers = false},
    /* wsBlack */
    {.AMPMFont = TPresetFont{"MS Sans Serif"},
     .HourFont = TPresetFont{"Century Gothic", 11, false, clWhite},
     .Background = 0x202020,
     .BackgroundTo = clNone,
     .Gradient = wgVertical,
     .BorderColor = clBlack,
     .Hub = clWhite,
     .HubBorder = clWhite,
     .HubOuterBorder = clWhite,
     .HourColor = 0x585858,
     .MinuteColor = 0x585858,
     .MinuteMarkLength = 4,
     .HourHand = clWhite,
     .HourHandShadow = clBtnShadow,
     .HourHandSize = 5,
     .MinuteHand = clWhite,
     .MinuteHandShadow = clBtnShadow},
    /* wsBlackWhite */
    {.HourFont = TPresetFont{"Century Gothic", 14, true, clBlack},
     .Background = clWhite,
     .BackgroundTo = clNone,
     .Gradient = wgVertical,
     .BorderColor = clBlack,
     .BorderWidth = 8,
     .Hub = clBlack,
     .HubBorder = clBlack,
     .HubOuterBorder = clBlack,
     .HubSize = 8,
     .HourColor = 0x585858,
     .MinuteMarkLength = 4,
     .HourHand = clBlack,
     .HourHandShadow = clBtnShadow,
     .HourHandSize = 5,
     .MinuteHand = clBlack,
     .MinuteHandShadow = clBtnShadow,
     .SecondHand = clMaroon,
     .Pointer = psPointer,
     .Ticks = tmQuartHours},
    /* wsGray */
    {.AMPMFont = TPresetFont{"MS Sans Serif", 10},
     .HourFont = TPresetFont{"Comic Sans MS", 8},
     .Background = 0xD1D1D1,
     .BackgroundTo = 0x6C6C6C,
     .Gradient = wgRadial,
     .BorderColor = 0x454545,
     .Hub = clBlack,
     .HubBorder = 0x454545,
     .HubOuterBorder = clNone,
     .HourColor = clBlack,
     .MinuteColor = clGray,
     .HourHand = 0x4E4E4E,
     .HourHandShadow = clNone,
     .HourHandSize = 1,
     .MinuteHand = 0x4E4E4E,
     .MinuteHandShadow = clNone,
     .MinuteHandSize = 1,
     .SecondHand = clRed,
     .ShowAMPM = true},
    /* wsSuperNova: the marks reach in by a share of the watch's side */
    {.BackgroundTo = 0xD1D3D3,
     .BorderColor = clNone,
     .HubOuterBorder = clBlack,
     .HubSize = 10,
     .HourMarkLength = +[](int Side) { return RoundToInt(Side / 4.5); },
     .MinuteColor = clGray,
     .MinuteMarkLength = +[](int Side) { return Side / 3; },
     .HourHand = clBlack,
     .HourHandShadow = clBtnShadow,
     .MinuteHand = clBlack,
     .ShowNumbers = false},
    /* wsSports: the hub grows with the watch */
    SportsOrSmooth(clBlack, clNone, clBlack, 0x191919, 0xFF0000, clBlack, +[](int Side) { return RoundToInt(Side / 3.6); },
                   clRed, 0x00FFFF, clNone, 0x188BFE),
    /* wsSmooth */
    SportsOrSmooth(clWhite, 0xABB0B1, 0x585858, clWhite, clBlack, 0x4A4A4A, 6, 0x4A4A4A, 0x4A4A4A, 0xB2B2B2, 0x4A4A4A),
};
#pragma GCC diagnostic pop
// The table is indexed by the enum's value, so its order must match TWatchStyle. This checks the
// count alone: swapped entries pass, and so does a style added after wsSmooth without an entry,
// which ApplyStyle would then treat as unknown. Keep wsSmooth last or change the bound.
static_assert(std::size(WatchPresets) == wsSmooth + 1);

// Edits a local copy of the current font and hands it back in one setter call, so the appearance
// receives the finished font instead of a string of partial changes. Which names the font by its
// getter and also selects the setter below.
void PresetFont(TWatchAppearance& A, TFont& (TWatchAppearance::*Which)() const noexcept, const TPresetFont& Preset)
{
    TFont f;
    // Starting from the current font is what makes "kept" work. TPresetFont{"MS Sans Serif"}
    // changes the face and clears bold, while size and colour come through from this copy.
    f.Assign(&(A.*Which)());
    if (Preset.Name) f.SetName(Preset.Name);
    if (Preset.Size > 0) f.SetSize(Preset.Size);
    // Replaces the whole style set, so italic or underline set earlier is lost along with bold.
    f.SetStyle(Preset.Bold ? TFontStyles{fsBold} : TFontStyles{});
    if (Preset.Color != clDefault) f.SetColor(Preset.Color);
    // Anything other than HourFont ends up in the AM/PM font, so a third font would need its own
    // branch here.
    if (Which == &TWatchAppearance::HourFont) A.SetHourFont(f);
    else A.SetAMPMFont(f);
}

// T is deduced from the setter and from the optional alike, so pairing a member with a setter of a
// different parameter type fails to compile.
template <class T> void Write(TWatchAppearance& A, void (TWatchAppearance::*Setter)(T), const std::optional<T>& Value)
{
    // An unset value makes no call at all, so it causes no notification; a set value equal to the
    // current one is dropped by the appearance's Store.
    if (Value) (A.*Setter)(*Value);
}

// The overload for lengths: it turns the rule into pixels now, and the appearance stores just the
// resulting int, with no memory of the rule or of the side it came from.
void Write(TWatchAppearance& A, void (TWatchAppearance::*Setter)(int), const std::optional<TLength>& Value, int Side)
{
    if (Value) (A.*Setter)(Value->For(Side));
}

} // namespace

// Writes one preset through the appearance's setters, then the watch's own switches. Nothing is
// reset here: a member the preset leaves out keeps the value the appearance has on entry. The
// setters notify one by one, so an OnChange handler can see a half-applied look.
void TQuillWatch::ApplyStyle(TWatchStyle Value)
{
    TWatchAppearance& a = *FAppearance;
    // Read once, so all the rules of a preset work from the same side. A watch with a side of 0
    // gives lengths of 0, which for the marks means automatic.
    const int side = std::min(Width(), Height());
    // The enum can carry a number outside its named values, and the table must not be indexed with
    // one. The test for negatives comes first because the cast would turn them into huge unsigned
    // numbers.
    const bool known = Value >= 0 && static_cast<std::size_t>(Value) < std::size(WatchPresets);
    // A style of no known kind writes nothing but the boxes' visibility.
    static constexpr TWatchPreset Plain{};
    // A value of 12, one past wsSmooth, selects Plain: the look stays, the AM/PM box is hidden and
    // the numbers are shown, as those are the defaults of TWatchPreset.
    const TWatchPreset& p = known ? WatchPresets[Value] : Plain;
    if (p.AMPMFont) PresetFont(a, &TWatchAppearance::AMPMFont, *p.AMPMFont);
    if (p.HourFont) PresetFont(a, &TWatchAppearance::HourFont, *p.HourFont);
    Write(a, &TWatchAppearance::SetAMPMFrame, p.AMPMFrame);
    Write(a, &TWatchAppearance::SetAMPMColor, p.AMPMColor);
    Write(a, &TWatchAppearance::SetAMPMBorderColor, p.AMPMBorderColor);
    Write(a, &TWatchAppearance::SetBackgroundColor, p.Background);
    Write(a, &TWatchAppearance::SetBackgroundColorTo, p.BackgroundTo);
    Write(a, &TWatchAppearance::SetBackgroundGradient, p.Gradient);
    Write(a, &TWatchAppearance::SetBorderColor, p.BorderColor);
    Write(a, &TWatchAppearance::SetBorderWidth, p.BorderWidth);
    Write(a, &TWatchAppearance::SetCenterPointColor, p.Hub);
    Write(a, &TWatchAppearance::SetCenterPointBorderColor, p.HubBorder);
    Write(a, &TWatchAppearance::SetCenterPointOuterBorderColor, p.HubOuterBorder);
    // The hub size and the two mark lengths are the values that may depend on the watch's size, so
    // just these calls pass the side.
    Write(a, &TWatchAppearance::SetCenterPointSize, p.HubSize, side);
    Write(a, &TWatchAppearance::SetHourColor, p.HourColor);
    Write(a, &TWatchAppearance::SetHourMarkLength, p.HourMarkLength, side);
    Write(a, &TWatchAppearance::SetHourMarkWidth, p.HourMarkWidth);
    Write(a, &TWatchAppearance::SetHourMarkStyle, p.HourMarkStyle);
    Write(a, &TWatchAppearance::SetMinuteColor, p.MinuteColor);
    Write(a, &TWatchAppearance::SetMinuteMarkLength, p.MinuteMarkLength, side);
    Write(a, &TWatchAppearance::SetHourPointer, p.HourHand);
    Write(a, &TWatchAppearance::SetHourPointerShadow, p.HourHandShadow);
    Write(a, &TWatchAppearance::SetHourPointerSize, p.HourHandSize);
    Write(a, &TWatchAppearance::SetMinutePointer, p.MinuteHand);
    Write(a, &TWatchAppearance::SetMinutePointerShadow, p.MinuteHandShadow);
    Write(a, &TWatchAppearance::SetMinutePointerSize, p.MinuteHandSize);
    // The second hand gets a colour only. Its shadow and size, like the face size, border style,
    // minute mark width, rounding and picture, have no member in TWatchPreset and survive a change
    // of preset.
    Write(a, &TWatchAppearance::SetSecondPointer, p.SecondHand);
    Write(a, &TWatchAppearance::SetShape, p.Shape);
    Write(a, &TWatchAppearance::SetPointerStyle, p.Pointer);
    Write(a, &TWatchAppearance::SetTickMarks, p.Ticks);
    // Glides can switch the animation on but not off: a preset without it leaves both fields
    // alone, so the gliding set by wsClassic carries over to the next preset. The fields are
    // written directly, and 10 respects the factor's lower bound of 1.
    if (p.Glides) {
        FAnimation = true;
        FAnimationFactor = 10;
    }
    // Tests whether a value is present, not whether it is true: an optional holding false still
    // passes and hides the box. Only wsTower, with nullopt, skips the call.
    if (p.ShowAMPM) SetShowAMPM(*p.ShowAMPM);
    SetShowNumbers(p.ShowNumbers);
}

namespace {

// One row of colours for a component style. Rows are filled by position and the colours share one
// type, so two swapped values compile without complaint.
struct TWatchColours {
    TQORStyle Style;
    // HubBorder stands before Hub here, the reverse of TWatchPreset. Ink colours the hour and
    // minute marks and both of their hands; Shadow serves the shadows of those two hands.
    TColor AMPMBorder, AMPMFill, Background, BackgroundTo, Border, HubBorder, Hub, Ink, Shadow, Second;
};

// Rows are found by their Style member, so their order is free, unlike that of WatchPresets. The
// count must match, though: with too few rows the array is padded with zeroed ones, which would
// match whichever style has the value 0.
constexpr std::array<TWatchColours, 15> WatchColourTable{{
    {tsOffice2003Blue, 0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xD68759, 0xD68759, 0xD68759, clWhite, clWhite},
    {tsOffice2003Silver, 0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, clWhite, clWhite},
    {tsOffice2003Olive, 0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0x82C0AF, clWhite, clWhite},
    {tsOffice2003Classic, 0x962D00, clGray, 0xF2F2F2, 0xF2F2F2, clGray, clGray, clGray, clGray, clWhite, clGray},
    {tsOffice2007Luna, 0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0x723708, clWhite, 0x723708},
    {tsOffice2007Obsidian, 0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xFFEFE3, 0xFFEFE3, 0xF2F1F0, clWhite,
     0xF2F1F0},
    {tsWindowsXP, clBlack, clBtnFace, clBtnFace, clBtnFace, clBlack, clBlack, clBlack, clBlack, clWhite, clBlack},
    {tsWhidbey, 0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898, clWhite, 0x7E9898},
    {tsOffice2007Silver, 0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB, 0xE8E0DB, 0x74706F, 0x74706F, clWhite, 0x74706F},
    {tsWindowsVista, 0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, clWhite, 0xFEDF9A},
    {tsWindows7, 0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, clWhite, 0xFBD6B8},
    {tsTerminal, clGray, clBtnFace, clBtnFace, clBtnFace, clGray, clGray, clGray, clGray, clWhite, clGray},
    {tsOffice2010Blue, 0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xC7B29F, clWhite, 0xC7B29F},
    {tsOffice2010Silver, 0xD2CDC8, 0xEDE5E0, clWhite, clWhite, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, clSilver, 0xD2CDC8},
    {tsOffice2010Black, 0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, clWhite, 0x6D6D6D},
}};

// Changes the colour on a copy and stores it through the setter, as PresetFont does, but keeps
// face, size and style, so a component style does not disturb a preset's lettering.
void SetFontColour(TWatchAppearance& A, TFont& (TWatchAppearance::*Which)() const noexcept, TColor Color)
{
    TFont f;
    f.Assign(&(A.*Which)());
    f.SetColor(Color);
    if (Which == &TWatchAppearance::HourFont) A.SetHourFont(f);
    else A.SetAMPMFont(f);
}

} // namespace

// Recolours an appearance without touching shape, sizes, marks or gradient direction. It is static
// and uses nothing but its arguments, so it works on an appearance that belongs to no TQuillWatch.
// A style with no row in the table changes just the outer hub border and the two font colours.
void TQuillWatch::ApplyComponentStyle(TWatchAppearance& A, TQORStyle AStyle)
{
    A.SetCenterPointOuterBorderColor(clBlack);
    // The fonts go back to black before the lookup, so that leaving tsOffice2007Obsidian also
    // undoes the text colour set for it below.
    SetFontColour(A, &TWatchAppearance::HourFont, clBlack);
    SetFontColour(A, &TWatchAppearance::AMPMFont, clBlack);
    for (const TWatchColours& c : WatchColourTable) {
        // The loop does not stop at a match; with two rows for one style, the later one would win.
        if (c.Style != AStyle) continue;
        A.SetAMPMBorderColor(c.AMPMBorder);
        A.SetAMPMColor(c.AMPMFill);
        A.SetBackgroundColor(c.Background);
        A.SetBackgroundColorTo(c.BackgroundTo);
        A.SetBorderColor(c.Border);
        A.SetCenterPointBorderColor(c.HubBorder);
        A.SetCenterPointColor(c.Hub);
        A.SetHourColor(c.Ink);
        A.SetMinuteColor(c.Ink);
        A.SetHourPointer(c.Ink);
        A.SetMinutePointer(c.Ink);
        A.SetHourPointerShadow(c.Shadow);
        A.SetMinutePointerShadow(c.Shadow);
        // The table has no shadow for the second hand, so that one keeps its colour.
        A.SetSecondPointer(c.Second);
        // The one style whose text is not black: its face is the dark 0x5C534C, so the fonts take
        // 0xF2F1F0, the same value as the row's Ink. This has to follow the black set at the top,
        // or it would be overwritten.
        if (AStyle == tsOffice2007Obsidian) {
            SetFontColour(A, &TWatchAppearance::AMPMFont, 0xF2F1F0);
            SetFontColour(A, &TWatchAppearance::HourFont, 0xF2F1F0);
        }
    }
}

// Recolours the watch's own appearance and leaves FStyle alone, so Style() goes on reporting the
// preset chosen before.
void TQuillWatch::SetComponentStyle(TQORStyle AStyle) { ApplyComponentStyle(*FAppearance, AStyle); }

} // namespace controls
