// The grid button's properties, looks, groups, action link and mouse handling.
#include "grid/buttons/QuillGridButton.h"

#include <array>

#include "platform/graphics/Bitmap.h"
#include "platform/ui/Menus.h"
#include "render/QuillStyleIF.h"

namespace {

// Holds the grid button's state and changes it on mouse, accelerator, group and action events,
// with colours that can come from a table of looks. FDown is the lasting pressed state, and FState
// the one to show at the moment, which follows the pointer during a press. HandleMouseDown starts
// a press, HandleMouseMove tracks it, and HandleMouseUp settles it before calling Click. When a
// grouped button goes down it broadcasts through the parent, and its siblings release themselves
// in ButtonPressed. An attached action supplies caption, states and group through its link.
struct TButtonLook {
    TColor Color, ColorTo, ColorHot, ColorHotTo, ColorDown, ColorDownTo, ColorChecked, ColorCheckedTo,
        BorderDownColor, BorderHotColor;
    bool Rounded;
};

// The row number is the value SetLook takes, and AdaptToTheme selects rows by position, so
// reordering them changes what callers get. The columns follow the field order of TButtonLook.
constexpr std::array<TButtonLook, 7> kLooks{{
    {0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A, 0xC3CECE, true},
    {clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31, false},
    {0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000, false},
    {0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000, false},
    {0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000, false},
    {clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone, false},
    {0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080, 0x808080, false},
}};

// Glyphs always draw with their bottom-left colour left out, whatever the source bitmap said.
void CopyGlyph(TBitmap& Glyph, const TBitmap& Source)
{
    Glyph.Assign(&Source);
    Glyph.SetTransparentMode(tmAuto);
    Glyph.SetTransparent(true);
}

// Each pixel becomes grey at half its brightness, lifted by 96.
void MakeDisabledGlyph(const TBitmap& Glyph, TBitmap& Disabled)
{
    CopyGlyph(Disabled, Glyph);
    for (int y = 0; y < Disabled.Height(); ++y) {
        TRGBQuad* row = Disabled.ScanLine(y);
        for (int x = 0; x < Disabled.Width(); ++x) {
            const int sum = row[x].rgbRed + row[x].rgbGreen + row[x].rgbBlue;
            // White sums to 765 and gives 255, then 127, then 223; black gives 96. The result thus
            // stays between 96 and 223 and fits the byte.
            const auto grey = static_cast<std::uint8_t>((sum + 1) / 3 / 2 + 96);
            row[x].rgbRed = row[x].rgbGreen = row[x].rgbBlue = grey;
        }
    }
    // The rows were written directly through ScanLine, so the bitmap is told once when all are
    // done.
    Disabled.PixelsChanged();
}

// A $808080 silhouette of the glyph's opaque pixels on white; white takes the
// bottom-left corner, so it is the shade's transparent colour too.
void MakeShadeGlyph(const TBitmap& Glyph, TBitmap& Shade)
{
    CopyGlyph(Shade, Glyph);
    // An empty glyph has no last row to take the key colour from.
    if (Shade.Empty()) return;
    // The key is a copy read from the source glyph, so overwriting the shade's own rows cannot
    // alter it during the loop.
    const TRGBQuad key = Glyph.ScanLine(Glyph.Height() - 1)[0];
    for (int y = 0; y < Shade.Height(); ++y) {
        TRGBQuad* row = Shade.ScanLine(y);
        for (int x = 0; x < Shade.Width(); ++x) {
            const bool transparent =
                row[x].rgbRed == key.rgbRed && row[x].rgbGreen == key.rgbGreen && row[x].rgbBlue == key.rgbBlue;
            const std::uint8_t level = transparent ? 0xFF : 0x80;
            row[x] = {level, level, level, 0xFF};
        }
    }
    Shade.PixelsChanged();
}

} // namespace

// ---- TQuillGridButtonActionLink

TQuillGridButtonActionLink::TQuillGridButtonActionLink(TQuillGridButton& Client)
    : TGridActionLink(Client), FButton(Client)
{
}

bool TQuillGridButtonActionLink::IsCheckedLinked() const
{
    // Follows only where SetDown can both press and release the button: in a group that allows all
    // buttons up. The action still holds its old value here, so a button whose state already
    // differs is left alone.
    return TGridActionLink::IsCheckedLinked() && FButton.GroupIndex() != 0 && FButton.AllowAllUp() &&
           Action()->Checked() == FButton.Down();
}

bool TQuillGridButtonActionLink::IsGroupIndexLinked() const
{
    return TGridActionLink::IsGroupIndexLinked() && Action()->GroupIndex() == FButton.GroupIndex();
}

void TQuillGridButtonActionLink::SetChecked(bool Value)
{
    if (IsCheckedLinked()) FButton.SetDown(Value);
}

void TQuillGridButtonActionLink::SetGroupIndex(int Value)
{
    if (IsGroupIndexLinked()) FButton.SetGroupIndex(Value);
}

// ---- TQuillGridButton

TQuillGridButton::TQuillGridButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()), FGlyphDisabled(std::make_unique<TBitmap>()),
      FGlyphHot(std::make_unique<TBitmap>()), FGlyphDown(std::make_unique<TBitmap>()),
      FGlyphShade(std::make_unique<TBitmap>())
{
    // Changes that the main glyph reports repaint the button; the other glyph bitmaps have no such
    // handler.
    FGlyph->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
    SetColor(clBtnFace);
    SetBounds(0, 0, 23, 22);
    // Replaces the whole style set, leaving out csClickEvents, so clicks come from HandleMouseUp.
    // Mouse capture is what lets a press be followed outside the button.
    ControlStyle() = TControlStyle{csCaptureMouse, csDoubleClicks};
    SetParentFont(true);
}

TQuillGridButton::~TQuillGridButton() = default;

void TQuillGridButton::Click()
{
    // An OnClick handler takes precedence, and the link's action is executed directly only when
    // there is none.
    if (OnClick) TGraphicControl::Click();
    else if (FActionLink) FActionLink->Execute();
}

void TQuillGridButton::DblClick()
{
    if (FDown) TGraphicControl::DblClick();
}

void TQuillGridButton::SetGroupIndex(int Value)
{
    if (Value == FGroupIndex) return;
    FGroupIndex = Value;
    // Sent after the new index is stored, so the members of the new group are the ones addressed.
    NotifyGroup();
}

void TQuillGridButton::SetAllowAllUp(bool Value)
{
    if (Value == FAllowAllUp) return;
    FAllowAllUp = Value;
    // Siblings copy this flag in ButtonPressed, which keeps it the same across the group.
    NotifyGroup();
}

void TQuillGridButton::SetDown(bool Value)
{
    // A plain button outside a group cannot stay down.
    if (FGroupIndex == 0 && FStyle == tasButton) Value = false;
    // Check buttons switch freely and send no group message.
    if (FStyle == tasCheck) {
        FDown = Value;
        Invalidate();
        return;
    }
    // In a group that does not allow all up, a pressed button ignores requests to release it; it
    // comes up when a sibling goes down.
    if (Value == FDown || (FDown && !FAllowAllUp)) return;
    // Must be stored before NotifyGroup, because the siblings read the sender's FDown to decide
    // whether to come up.
    FDown = Value;
    if (Value) {
        if (FState == bsUp) Invalidate();
        FState = bsExclusive;
        NotifyGroup();
    } else {
        FState = bsUp;
        Invalidate();
    }
}

void TQuillGridButton::SetGlyph(const TBitmap& Value)
{
    CopyGlyph(*FGlyph, Value);
    // A disabled image is derived only when there is none, so one that is already set is kept.
    if (FGlyphDisabled->Empty()) MakeDisabledGlyph(*FGlyph, *FGlyphDisabled);
}

void TQuillGridButton::SetGlyphDisabled(const TBitmap& Value)
{
    CopyGlyph(*FGlyphDisabled, Value);
}

void TQuillGridButton::SetGlyphHot(const TBitmap& Value)
{
    CopyGlyph(*FGlyphHot, Value);
}

void TQuillGridButton::SetGlyphDown(const TBitmap& Value)
{
    CopyGlyph(*FGlyphDown, Value);
}

void TQuillGridButton::GlyphChanged(TObject*)
{
    Invalidate();
}

void TQuillGridButton::SetShaded(bool Value)
{
    FShaded = Value;
    // During loading the glyph may not have been read yet, so Loaded builds the shade instead.
    if (FShaded && !ComponentState().Contains(csLoading)) BuildShadeGlyph();
}

void TQuillGridButton::BuildShadeGlyph()
{
    MakeShadeGlyph(*FGlyph, *FGlyphShade);
}

void TQuillGridButton::SetLayout(TButtonLayout Value)
{
    if (Value == FLayout) return;
    FLayout = Value;
    Invalidate();
}

void TQuillGridButton::SetSpacing(int Value)
{
    if (Value == FSpacing) return;
    FSpacing = Value;
    Invalidate();
}

void TQuillGridButton::SetMargin(int Value)
{
    // -1 is the centring value and the lowest one accepted; anything below it is ignored.
    if (Value == FMargin || Value < -1) return;
    FMargin = Value;
    Invalidate();
}

void TQuillGridButton::SetFlat(bool Value)
{
    if (Value == FFlat) return;
    FFlat = Value;
    Invalidate();
}

void TQuillGridButton::SetShowCaption(bool Value)
{
    if (Value == FShowCaption) return;
    FShowCaption = Value;
    Invalidate();
}

void TQuillGridButton::SetColorTo(TColor Value)
{
    FColorTo = Value;
    Invalidate();
}

void TQuillGridButton::SetColorChecked(TColor Value)
{
    FColorChecked = Value;
    Invalidate();
}

void TQuillGridButton::SetColorCheckedTo(TColor Value)
{
    FColorCheckedTo = Value;
    Invalidate();
}

void TQuillGridButton::SetBorderColor(TColor Value)
{
    FBorderColor = Value;
    Invalidate();
}

void TQuillGridButton::SetStyle(TQuillGridButtonStyle Value)
{
    FStyle = Value;
    Invalidate();
}

void TQuillGridButton::SetRounded(bool Value)
{
    FRounded = Value;
    Invalidate();
}

void TQuillGridButton::SetDropDownButton(bool Value)
{
    FDropDownButton = Value;
    Invalidate();
}

void TQuillGridButton::SetDropDownMenu(TPopupMenu* Value)
{
    // Registration moves from the old menu to the new one, so that HandleNotification hears when
    // the current menu is destroyed and drops the pointer.
    if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
    FDropDownMenu = Value;
    if (FDropDownMenu) FDropDownMenu->FreeNotification(this);
}

void TQuillGridButton::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TGraphicControl::HandleNotification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDropDownMenu) FDropDownMenu = nullptr;
}

void TQuillGridButton::SetLook(int Value)
{
    // An unknown look changes nothing, not even FLook.
    if (Value < 0 || Value >= static_cast<int>(kLooks.size())) return;
    FLook = Value;
    const TButtonLook& look = kLooks[static_cast<std::size_t>(Value)];
    SetColor(look.Color);
    FColorTo = look.ColorTo;
    FColorHot = look.ColorHot;
    FColorHotTo = look.ColorHotTo;
    FColorDown = look.ColorDown;
    FColorDownTo = look.ColorDownTo;
    FColorChecked = look.ColorChecked;
    FColorCheckedTo = look.ColorCheckedTo;
    FBorderDownColor = look.BorderDownColor;
    FBorderHotColor = look.BorderHotColor;
    // A look also clears the border colour and turns Flat on, so individual colours have to be set
    // after it to last.
    FBorderColor = clNone;
    FRounded = look.Rounded;
    FFlat = true;
    Invalidate();
}

void TQuillGridButton::SetAutoThemeAdapt(bool Value)
{
    FAutoThemeAdapt = Value;
    // Switching this off leaves the current look in place.
    if (FAutoThemeAdapt) AdaptToTheme();
}

// The blue, olive and silver schemes have looks 2 to 4; no scheme gives the classic look.
void TQuillGridButton::AdaptToTheme()
{
    const int scheme = CurrentXPColorScheme();
    SetLook(scheme == 0 ? 1 : scheme + 1);
}

void TQuillGridButton::Loaded()
{
    TGraphicControl::Loaded();
    if (FShaded) BuildShadeGlyph();
    // Runs once the stored properties are in, so the theme's look replaces any colours that were
    // loaded.
    if (FAutoThemeAdapt) AdaptToTheme();
}

grid::TGridAction* TQuillGridButton::Action() const
{
    return FActionLink ? FActionLink->Action() : nullptr;
}

// A new action hands the button its caption, states, hint and group at once.
void TQuillGridButton::SetAction(grid::TGridAction* Value)
{
    if (!Value) {
        // Destroying the link takes it off the action's list; the button keeps the caption and
        // states it has.
        FActionLink.reset();
        return;
    }
    if (!FActionLink) FActionLink = std::make_unique<TQuillGridButtonActionLink>(*this);
    FActionLink->SetAction(Value);
    SetCaption(Value->Caption());
    SetEnabled(Value->Enabled());
    SetHint(Value->Hint());
    SetVisible(Value->Visible());
    // The group has to come before the checked state: SetDown would turn true into false for a
    // plain button whose group is still 0.
    SetGroupIndex(Value->GroupIndex());
    SetDown(Value->Checked());
}

void TQuillGridButton::NotifyGroup()
{
    // Group 0 means no group, and without a parent there are no siblings to tell.
    if (FGroupIndex == 0 || !Parent()) return;
    TMessage message{CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this), 0};
    Parent()->Broadcast(message);
}

void TQuillGridButton::ButtonPressed(int Group, TQuillGridButton& Sender)
{
    // The sender may receive its own broadcast and must not release itself.
    if (Group != FGroupIndex || &Sender == this) return;
    if (Sender.FDown && FDown) {
        // Written directly, because SetDown refuses the release when the group does not allow all
        // up.
        FDown = false;
        FState = bsUp;
        // FDown is already false while the action still holds true, so the link sees a difference
        // and does not call back into SetDown.
        if (FActionLink && FActionLink->Action()) FActionLink->Action()->SetChecked(false);
        Invalidate();
    }
    // Taken over even when neither button is down, so a change made by SetAllowAllUp reaches the
    // whole group.
    FAllowAllUp = Sender.FAllowAllUp;
}

void TQuillGridButton::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_BUTTONPRESSED:
        // Every button class of the parent broadcasts this; only grid buttons join our groups.
        if (auto* sender = dynamic_cast<TQuillGridButton*>(reinterpret_cast<TControl*>(Message.LParam)))
            ButtonPressed(static_cast<int>(Message.WParam), *sender);
        return;
    case CM_DIALOGCHAR:
        // The accelerator acts like a click, but only for an enabled, visible button on a parent
        // that is showing.
        if (IsAccel(static_cast<char32_t>(Message.WParam), Caption()) && Enabled() && Visible() && Parent() &&
            Parent()->Showing()) {
            Click();
            Message.Result = 1;
        }
        return;
    case WM_THEMECHANGED:
    case CM_SYSFONTCHANGED:
        // The message still goes on to the inherited handler after the look is adapted.
        if (FAutoThemeAdapt) AdaptToTheme();
        break;
    default:
        break;
    }
    TGraphicControl::Dispatch(Message);
}

bool TQuillGridButton::OnDropDownPart(int X) const
{
    return FDropDownButton && X >= Width() - DropDownPartWidth;
}

void TQuillGridButton::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::HandleMouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    // The drop-down part starts no press: FDragging stays false, so the later release neither
    // changes the state nor calls Click.
    if (OnDropDownPart(X)) {
        FState = bsUp;
        Invalidate();
        if (OnDropDown) OnDropDown(this);
        if (FDropDownMenu) {
            // The menu opens at the button's bottom-left corner, converted to screen coordinates.
            const TPoint corner = ClientToScreen({0, Height()});
            FDropDownMenu->Popup(corner.X, corner.Y);
        }
        return;
    }
    // A grouped button that is already down keeps its look while pressed, whereas a check button
    // shows each press.
    if (!FDown || FStyle == tasCheck) {
        FState = bsDown;
        Invalidate();
    }
    FDragging = true;
}

void TQuillGridButton::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::HandleMouseMove(Shift, X, Y);
    if (!FDragging) {
        // With no press under way, a move only updates the hot state.
        UpdateTracking(X, Y);
        return;
    }
    TButtonState state;
    // A button that is down looks the same wherever the pointer is; one that is up shows pressed
    // only while the pointer is over it.
    if (FStyle == tasCheck && FDown) state = bsDown;
    else if (FDown) state = bsExclusive;
    else state = ClientRect().Contains({X, Y}) ? bsDown : bsUp;
    if (state != FState) {
        FState = state;
        Invalidate();
    }
}

void TQuillGridButton::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::HandleMouseUp(Button, Shift, X, Y);
    if (!FDragging) return;
    FDragging = false;
    const bool inside = ClientRect().Contains({X, Y});
    if (FGroupIndex == 0) {
        // A release outside cancels the click, so a check button keeps its state too.
        if (FStyle == tasCheck && inside) SetDown(!FDown);
        FState = bsUp;
        Invalidate();
    } else if (inside) {
        // SetDown may refuse this for a pressed button in a group that does not allow all up;
        // Click still follows below.
        SetDown(!FDown);
    } else if (FDown) {
        // Released outside, a button that was down returns to its lasting state.
        FState = bsExclusive;
        Invalidate();
    }
    // Comes after the state is settled, so the handler reads the new Down value.
    if (inside) Click();
    // Leaving during the press did not clear the hot state, so it is worked out again from the
    // release point.
    UpdateTracking(X, Y);
}

void TQuillGridButton::UpdateTracking(int X, int Y)
{
    // Hot tracking by mouse moves applies to flat, enabled buttons only.
    if (!FFlat || !Enabled()) return;
    SetMouseInControl(ClientRect().Contains({X, Y}));
}

void TQuillGridButton::SetMouseInControl(bool Value)
{
    if (Value == FMouseInControl) return;
    FMouseInControl = Value;
    Invalidate();
}

void TQuillGridButton::HandleMouseEnter(TMessage& Message)
{
    // While another control holds the mouse capture, passing over this button does not make it
    // hot.
    if (Enabled() && !FDragging && !ui::CaptureControl()) SetMouseInControl(true);
    TGraphicControl::HandleMouseEnter(Message);
}

void TQuillGridButton::HandleMouseLeave(TMessage& Message)
{
    // During a press the hot state is kept until the release settles it.
    if (!FDragging) SetMouseInControl(false);
    TGraphicControl::HandleMouseLeave(Message);
}
