// The grid's button messages, handed on to the pointer controller.
#include "grid/QuillGrid.h"
#include "grid/interact/PointerController.h"

void TQuillStringGrid::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    PointerController().ButtonMessage(Message, Button, Down, Double);
}

void TQuillStringGrid::HandleLButtonDown(TMessage& Message) { PointerController().LeftButtonDown(Message); }
void TQuillStringGrid::HandleRButtonDown(TMessage& Message) { PointerController().RightButtonDown(Message); }
void TQuillStringGrid::HandleRButtonUp(TMessage& Message) { PointerController().RightButtonUp(Message); }
void TQuillStringGrid::HandleLButtonDblClk(TMessage& Message) { PointerController().LeftDoubleClick(Message); }
