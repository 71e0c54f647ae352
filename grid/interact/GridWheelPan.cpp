// The grid's zoom and wheel messages, handed on to the pointer controller.
#include "grid/QuillGrid.h"
#include "grid/interact/PointerController.h"

void TQuillStringGrid::Zoom(int X) { PointerController().Zoom(X); }
void TQuillStringGrid::WMMouseWheel(TMessage& Message) { PointerController().WheelMessage(Message); }

void TQuillStringGrid::MouseWheelScrolled(int Delta, bool& Handled)
{
    (void)Delta;
    (void)Handled;
}

// Towards the user (Down) a notch moves on; Ctrl zooms instead.
bool TQuillStringGrid::HandleWheelDown(TShiftState Shift, TPoint MousePos)
{
    return PointerController().WheelStep(Shift, MousePos, 1);
}

bool TQuillStringGrid::HandleWheelUp(TShiftState Shift, TPoint MousePos)
{
    return PointerController().WheelStep(Shift, MousePos, -1);
}
