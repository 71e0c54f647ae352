// TSarnCustomCombo: its settings, focus colours, mouse tracking, list
// notifications and the attached label.
#include "grid/editcontrols/SarnComboBox.h"

#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBars.h"

namespace {
// Limits for SetButtonWidth. The constructor's default, the system scroll bar width plus 2, is not
// checked against them.
constexpr int MinButtonWidth = 14;
constexpr int MaxButtonWidth = 32;
} // namespace

TSarnCustomCombo::TSarnCustomCombo(TComponent* AOwner)
    : TCustomComboBox(AOwner), FButtonWidth(GetSystemMetrics(SM_CXVSCROLL) + 2)
{
    // The handler holds this, so it must not outlive the combo; the destructor takes it off again.
    LabelFont().OnChange = [this](TObject*) { UpdateLabel(); };
}

TSarnCustomCombo::~TSarnCustomCombo() { LabelFont().OnChange = nullptr; }

bool TSarnCustomCombo::Loading() const { return ComponentState().Contains(csLoading); }

// Takes the current colour as the one ShowNormalLook goes back to when focus leaves.
void TSarnCustomCombo::Init() { FNormalColor = Color(); }

void TSarnCustomCombo::SelectItem(const std::string& AString)
{
    const int index = Items().IndexOf(AString);
    // A string that is not in the list leaves the selection as it was.
    if (index >= 0) SetItemIndex(index);
}

void TSarnCustomCombo::Loaded()
{
    TCustomComboBox::Loaded();
    SetDroppedWidth(FDropWidth);
    // A combo loaded as disabled has no colour saved by SetEnabled yet, so the loaded one is what
    // a flat combo gets back when first enabled.
    FDisabledSavedColor = FLoadingColor;
    if (FFlat || !FFlatParentColor) SetColor(FLoadingColor);
    FLabelLink.FollowEnabled(Enabled());
    UpdateLabel();
    // Runs after the colour has been settled above, or the normal colour would be recorded too
    // early.
    Init();
}

// ---- Settings

void TSarnCustomCombo::SetFlat(bool Value)
{
    if (Value == FFlat) return;
    FFlat = Value;
    if (FFlat && FFlatParentColor) SetParentColor(true);
    else SetColor(FLoadingColor);
    Invalidate();
}

void TSarnCustomCombo::SetFlatLineColor(TColor Value)
{
    FFlatLineColor = Value;
    Invalidate();
}

void TSarnCustomCombo::SetFlatParentColor(bool Value)
{
    // Only the flag changes here; SetFlat and Loaded read it when they choose the colour.
    FFlatParentColor = Value;
    Invalidate();
}

void TSarnCustomCombo::SetEtched(bool Value)
{
    FEtched = Value;
    Invalidate();
}

void TSarnCustomCombo::SetButtonWidth(int Value)
{
    // A width out of range is ignored, not clamped: 14 and 32 are taken, while 13 and 33 leave the
    // old width.
    if (Value < MinButtonWidth || Value > MaxButtonWidth) return;
    FButtonWidth = Value;
    // The button lies in the frame, so the text area changes with it.
    Realign();
    Invalidate();
}

void TSarnCustomCombo::SetDropWidth(int Value)
{
    // Kept as well as applied, because Loaded applies it once more.
    FDropWidth = Value;
    SetDroppedWidth(Value);
}

void TSarnCustomCombo::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor) return;
    FBorderColor = Value;
    if (HandleAllocated()) Invalidate();
}

void TSarnCustomCombo::SetFocusBorder(bool Value)
{
    FFocusBorder = Value;
    Invalidate();
}

void TSarnCustomCombo::SetFocusBorderColor(TColor Value)
{
    FFocusBorderColor = Value;
    Invalidate();
}

void TSarnCustomCombo::SetDisabledBorder(bool Value)
{
    FDisabledBorder = Value;
    Invalidate();
}

void TSarnCustomCombo::ButtonColorChanged(grid::TButtonColorPart Part)
{
    // The face colour switches the button between its usual look and its own colours, so it alone
    // forces a repaint; the other parts show at the next one.
    if (Part == grid::TButtonColorPart::Face) Invalidate();
}

void TSarnCustomCombo::HandleColorChanged(TMessage& Message)
{
    TCustomComboBox::HandleColorChanged(Message);
    // Recorded only while loading, so that later changes, such as the focus colour, do not replace
    // the colour SetFlat returns to.
    if (Loading()) FLoadingColor = Color();
}

void TSarnCustomCombo::SetEnabled(bool Value)
{
    // Must be read before the inherited call below changes Enabled().
    const bool changed = Value != Enabled();
    // A disabled flat combo shows its parent's colour and gets its own back when enabled.
    if (changed && FFlat) {
        if (Value) {
            // The colour goes first and the parent flag second, so that the saved flag has the
            // last word.
            SetColor(FDisabledSavedColor);
            SetParentColor(FDisabledSavedParentColor);
        } else {
            // Both values must be saved before SetParentColor(true), which replaces them.
            FDisabledSavedColor = Color();
            FDisabledSavedParentColor = ParentColor();
            SetParentColor(true);
        }
    }
    TCustomComboBox::SetEnabled(Value);
    // While loading, the label is left to Loaded, which brings it up to date once everything is
    // set.
    if (!changed || Loading() || !ComboLabel()) return;
    FLabelLink.FollowEnabled(Value);
    UpdateLabel();
}

// ---- Focus

void TSarnCustomCombo::ShowFocusLook()
{
    FHasFocus = true;
    if (FFocusColor != clNone) {
        // A combo made in code may never have been given its normal colour.
        if (FNormalColor == clNone) FNormalColor = Color();
        // HandleEnter and HandleSetFocus both lead here, so this can run twice for one focus
        // change. The second run finds FNormalColor already set and does not mistake the focus
        // colour for the normal one.
        SetColor(FFocusColor);
    }
    FLabelLink.ShowFocus(true);
    Invalidate();
}

void TSarnCustomCombo::ShowNormalLook()
{
    FHasFocus = false;
    // Without a focus colour, the combo's colour was never changed on entry, so it is left alone
    // here too.
    if (FFocusColor != clNone && FNormalColor != clNone) SetColor(FNormalColor);
    FLabelLink.ShowFocus(false);
    Invalidate();
}

void TSarnCustomCombo::HandleEnter(TMessage& Message)
{
    ShowFocusLook();
    TCustomComboBox::HandleEnter(Message);
}

void TSarnCustomCombo::HandleExit(TMessage& Message)
{
    ShowNormalLook();
    TCustomComboBox::HandleExit(Message);
}

void TSarnCustomCombo::HandleSetFocus(TMessage& Message)
{
    TCustomComboBox::HandleSetFocus(Message);
    ShowFocusLook();
}

void TSarnCustomCombo::HandleKillFocus(TMessage& Message)
{
    TCustomComboBox::HandleKillFocus(Message);
    ShowNormalLook();
}

bool TSarnCustomCombo::IsActiveControl() const
{
    // True also when the combo is its form's active control without holding the keyboard focus
    // itself. Without a form, only the focus counts.
    if (Focused()) return true;
    TCustomForm* form = GetParentForm();
    return form && form->ActiveControl() == this;
}

// ---- Mouse and list

void TSarnCustomCombo::HandleMouseEnter(TMessage& Message)
{
    TCustomComboBox::HandleMouseEnter(Message);
    if (!Enabled()) return;
    FMouseInControl = true;
    Invalidate();
    // With auto focus on, the pointer brings the focus along, but not while the combo's form is
    // inactive, so passing over a background window takes no focus from the active one.
    if (!FAutoFocus || !CanFocus() || Focused()) return;
    TCustomForm* form = GetParentForm();
    if (!form || form->Active()) SetFocus();
}

void TSarnCustomCombo::HandleMouseLeave(TMessage& Message)
{
    TCustomComboBox::HandleMouseLeave(Message);
    FMouseInControl = false;
    // Cleared here because no mouse move follows once the pointer is outside, and the button would
    // stay drawn as hot.
    FButtonHover = false;
    Invalidate();
}

void TSarnCustomCombo::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomComboBox::HandleMouseMove(Shift, X, Y);
    // X counts from the client area, but the button lies in the frame, so the left margin is
    // added. With a width of 100, a button of 19 and a margin of 2, X from 80 to 97 is over the
    // button.
    const int windowX = X + NonClientMargins().Left;
    const bool hover = Width() - FButtonWidth < windowX && windowX < Width();
    // Moves arrive in quick succession; repainting only when the state flips avoids needless
    // drawing.
    if (hover == FButtonHover) return;
    FButtonHover = hover;
    Invalidate();
}

void TSarnCustomCombo::Dispatch(TMessage& Message)
{
    // The high word of WParam carries the notification code. Opening and closing the list end here
    // and do not reach the inherited Dispatch; other messages do.
    if (Message.Msg == CN_COMMAND && (Message.WParamHi() == CBN_DROPDOWN || Message.WParamHi() == CBN_CLOSEUP)) {
        Invalidate();
        if (Message.WParamHi() == CBN_CLOSEUP && OnDropUp) OnDropUp(this);
        return;
    }
    TCustomComboBox::Dispatch(Message);
}

// ---- Label

void TSarnCustomCombo::SetLabelCaption(const std::string& Value)
{
    FLabelLink.SetCaption(*this, Value);
    UpdateLabel();
}

void TSarnCustomCombo::SetLabelPosition(TLabelPosition Value)
{
    FLabelLink.SetPosition(Value);
    UpdateLabel();
}

void TSarnCustomCombo::SetLabelMargin(int Value)
{
    FLabelLink.SetMargin(Value);
    UpdateLabel();
}

void TSarnCustomCombo::SetLabelTransparent(bool Value)
{
    FLabelLink.SetTransparent(Value);
    UpdateLabel();
}

// Unlike the edit's, turning this off hands the label back the combo's state.
void TSarnCustomCombo::SetLabelAlwaysEnabled(bool Value)
{
    FLabelLink.SetAlwaysEnabled(Value);
    // When on, the label stays enabled even beside a disabled combo; when off, it takes the
    // combo's own state.
    if (ComboLabel()) ComboLabel()->SetEnabled(Value || Enabled());
    UpdateLabel();
}

// The font's change handler updates the label.
void TSarnCustomCombo::SetLabelFont(const TFont& Value) { LabelFont().Assign(&Value); }

// The label setters, moves, parent changes and font changes all come through here, so the label is
// refreshed with the current focus state and font setting.
void TSarnCustomCombo::UpdateLabel() { FLabelLink.Update(*this, FHasFocus, ParentFont()); }

void TSarnCustomCombo::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomComboBox::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Bounds may still change during destruction, when the label must no longer be touched.
    if (!ComponentState().Contains(csDestroying)) UpdateLabel();
}

void TSarnCustomCombo::SetParent(TWinControl* AParent)
{
    TCustomComboBox::SetParent(AParent);
    // The label shares the combo's parent and is not its child, so it has to be moved along before
    // it is placed again.
    FLabelLink.SetParent(AParent);
    UpdateLabel();
}

void TSarnCustomCombo::CMVisibleChanged(TMessage& Message)
{
    TCustomComboBox::CMVisibleChanged(Message);
    // Being a sibling, the label would stay on screen if it were not hidden together with the
    // combo.
    FLabelLink.SetVisible(Visible());
}

void TSarnCustomCombo::HandleParentFontChanged(TMessage& Message)
{
    TCustomComboBox::HandleParentFontChanged(Message);
    UpdateLabel();
}

void TSarnCustomCombo::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TCustomComboBox::HandleNotification(AComponent, Operation);
    // When the label is destroyed by someone else, the link must drop its pointer, or the next
    // update would use a dead object.
    if (Operation == opRemove) FLabelLink.Forget(AComponent);
}
