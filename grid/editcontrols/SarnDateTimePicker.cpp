// The grid's date-time picker: its settings and the mouse, hover and focus state its painting reads.
#include "grid/editcontrols/SarnDateTimePicker.h"

#include "grid/util/ThemedComCtl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBars.h"
#include "render/QuillStyleIF.h"
#include "render/ThemeBinders.h"

// Keeps the picker's look settings and the mouse, hover and focus flags that its painting reads.
// The mouse and focus handlers update a flag, request a repaint where the look may depend on it,
// and then pass the event to the base class. Painting sees this state partly through MetroActive,
// UsesTheme, Active and Hot, which combine the flags with design mode and the current theme. The
// button starts two pixels wider than a system scroll bar, so a 17-pixel bar gives 19.
TSarnDateTimePicker::TSarnDateTimePicker(TComponent* AOwner)
    : TDateTimePicker(AOwner), FButtonWidth(GetSystemMetrics(SM_CXVSCROLL) + 2),
      FIsWinXP(IsWindowsXPOrNewer()), FIsThemed(render::OperatingSystem().CommonControlsMajorVersion > 5)
{
    ApplyBorderStyle(bsSingle);
    FBorderStyle = bsNone;
}

void TSarnDateTimePicker::ApplyBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Invalidate();
}

void TSarnDateTimePicker::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor) return;
    FBorderColor = Value;
    Invalidate();
}

void TSarnDateTimePicker::SetMetroStyle(bool Value)
{
    if (Value == FMetroStyle) return;
    FMetroStyle = Value;
    Invalidate();
}

// The metro look is off in the designer, where the picker keeps the base class's button and gets
// no coloured frame.
bool TSarnDateTimePicker::MetroActive() const
{
    return FMetroStyle && !ComponentState().Contains(csDesigning);
}

// FIsThemed is fixed at construction, but the other two conditions are asked again on each call,
// so the answer can change during the picker's life.
bool TSarnDateTimePicker::UsesTheme() const
{
    return FIsThemed && render::ControlsThemeBinder().Loaded() && HasThemedComCtl();
}

bool TSarnDateTimePicker::Active() const
{
    if (ComponentState().Contains(csDesigning)) return Enabled();
    return FMouseInControl || (Screen && Screen->ActiveControl() == this);
}

// The design-mode test is needed because Active() is true for an enabled picker in the designer.
bool TSarnDateTimePicker::Hot() const
{
    return !ComponentState().Contains(csDesigning) && Active() && FFocusBorder;
}

void TSarnDateTimePicker::Dispatch(TMessage& Message)
{
    // Paint and PaintFlatBorder both test Ctl3D(), so a change of it needs a repaint.
    if (Message.Msg == CM_CTL3DCHANGED) Invalidate();
    TDateTimePicker::Dispatch(Message);
}

void TSarnDateTimePicker::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FMouseButtonDown = Button == mbLeft || Button == mbRight;
    // Only PaintButton reads the flag, and it runs only in the metro look, so other looks need no
    // repaint.
    if (MetroActive()) Invalidate();
    TDateTimePicker::HandleMouseDown(Button, Shift, X, Y);
}

void TSarnDateTimePicker::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FMouseButtonDown = false;
    if (MetroActive()) Invalidate();
    TDateTimePicker::HandleMouseUp(Button, Shift, X, Y);
}

void TSarnDateTimePicker::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    // Only X is tested. With Width 120 and FButtonWidth 19 the button counts as hovered from X 102
    // to 119. Repainting just on a change avoids a repaint for every mouse move.
    const bool hover = Width() - FButtonWidth < X && X < Width();
    if (hover != FButtonHover) {
        FButtonHover = hover;
        Invalidate();
    }
    TDateTimePicker::HandleMouseMove(Shift, X, Y);
}

void TSarnDateTimePicker::HandleMouseEnter(TMessage& Message)
{
    if (!ComponentState().Contains(csDesigning) && Enabled()) {
        FMouseInControl = true;
        Invalidate();
    }
    TDateTimePicker::HandleMouseEnter(Message);
}

void TSarnDateTimePicker::HandleMouseLeave(TMessage& Message)
{
    // Cleared without the Enabled() test that HandleMouseEnter makes, so a picker disabled under
    // the mouse does not stay hot. The button hover must go too, as it is otherwise updated only
    // by mouse moves inside the picker.
    FMouseInControl = false;
    FButtonHover = false;
    Invalidate();
    TDateTimePicker::HandleMouseLeave(Message);
}

void TSarnDateTimePicker::HandleEnter(TMessage& Message)
{
    if (!ComponentState().Contains(csDesigning)) {
        FHasFocus = true;
        Invalidate();
    }
    TDateTimePicker::HandleEnter(Message);
}

void TSarnDateTimePicker::HandleExit(TMessage& Message)
{
    if (!ComponentState().Contains(csDesigning)) {
        FHasFocus = false;
        Invalidate();
    }
    TDateTimePicker::HandleExit(Message);
}
