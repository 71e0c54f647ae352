// The grid's button messages, handed on to the pointer controller.
#include "grid/QuillGrid.h"
#include "grid/interact/PointerController.h"

// Sorts a button message by button, by press or release and by double click, and passes it to the
// pointer controller's method for that case; the handlers below only forward.
void TQuillStringGrid::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    // A left release falls to the last branch, because the first asks for Down. A right press goes
    // to HandleRButtonDown whatever Double says.
    if (Button == mbLeft && Down) Double ? HandleLButtonDblClk(Message) : HandleLButtonDown(Message);
    else if (Button == mbRight) Down ? HandleRButtonDown(Message) : HandleRButtonUp(Message);
    else PointerController().ButtonMessage(Message, Button, Down, Double);
}

void TQuillStringGrid::HandleLButtonDown(TMessage& Message) { PointerController().LeftButtonDown(Message); }
void TQuillStringGrid::HandleRButtonDown(TMessage& Message) { PointerController().RightButtonDown(Message); }
void TQuillStringGrid::HandleRButtonUp(TMessage& Message) { PointerController().RightButtonUp(Message); }
void TQuillStringGrid::HandleLButtonDblClk(TMessage& Message) { PointerController().LeftDoubleClick(Message); }
