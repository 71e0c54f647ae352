// The memo's members that hand the mouse and drag and drop to its controller.
#include "memo/QuillMemo.h"

#include "memo/controller/MemoPointer.h"

void TQuillCustomMemo::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    FPointer->MouseDown(Button, Shift, X, Y);
}

void TQuillCustomMemo::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseMove(Shift, X, Y);
    FPointer->MouseMove(Shift, X, Y);
}

void TQuillCustomMemo::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
    FPointer->MouseUp(Button, Shift, X, Y);
}

void TQuillCustomMemo::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    if (Down && Double && Button == mbLeft) FPointer->DoubleClick(Message.LParamLoSigned(), Message.LParamHiSigned());
    else TCustomControl::WMMouseButton(Message, Button, Down, Double);
}

bool TQuillCustomMemo::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    TCustomControl::DoMouseWheelDown(Shift, MousePos);
    FPointer->WheelDown();
    return true;
}

bool TQuillCustomMemo::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    TCustomControl::DoMouseWheelUp(Shift, MousePos);
    FPointer->WheelUp();
    return true;
}

void TQuillCustomMemo::SetAcceptFiles(bool Value)
{
    FAcceptFiles = Value;
    // The window takes drops from its creation on; it is made now when it is not yet.
    FPointer->RegisterDropTarget();
}

void TQuillCustomMemo::CreateWnd()
{
    TCustomControl::CreateWnd();
    FPointer->RegisterDropTarget();
}

void TQuillCustomMemo::DropText(int X, int Y, const std::string& s) { FPointer->DropText(X, Y, s); }

void TQuillCustomMemo::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    FPointer->DragOver(Source, X, Y, State, Accept);
}

void TQuillCustomMemo::DragDrop(TObject* Source, int X, int Y) { FPointer->DragDrop(Source, X, Y); }

void TQuillCustomMemo::HandleDropFiles(TMessage& Message) { FPointer->DropFiles(Message); }

bool TQuillCustomMemo::DraggingSelection() const noexcept { return FPointer->DraggingSelection(); }

TCellPos TQuillCustomMemo::DropMark() const noexcept { return FPointer->DropMark(); }
