// The memo's members that hand the caret and selection, the commands and keys, and the mouse
// and drag and drop to its controller.
#include "memo/QuillMemo.h"

#include "memo/controller/MemoCaret.h"
#include "memo/controller/MemoCommands.h"
#include "memo/controller/MemoPointer.h"

#include <string>

// The caret and selection.
char32_t TQuillCustomMemo::CharBeforeCaret() const { return FCaret->CharBeforeCaret(); }
// The members of this group pass straight to FCaret, but the caret and selection fields stay in
// the memo. FCaret's owner interface, answered by TServiceAccess, reads and writes them there.
void TQuillCustomMemo::SetCurX(int Value) { FCaret->SetCurX(Value); }
void TQuillCustomMemo::SetCurY(int Value) { FCaret->SetCurY(Value); }
void TQuillCustomMemo::PlaceCaret(int X, int Y) { FCaret->PlaceCaret(X, Y); }
int TQuillCustomMemo::TextFromPos(int X, int Y) const { return FCaret->TextFromPos(X, Y); }
void TQuillCustomMemo::PosFromText(int TextPos, int& X, int& Y) const { FCaret->PosFromText(TextPos, X, Y); }
void TQuillCustomMemo::OrderedSelection(int& SX, int& SY, int& EX, int& EY) const
{
    FCaret->OrderedSelection(SX, SY, EX, EY);
}
int TQuillCustomMemo::SelStart() const { return FCaret->SelStart(); }
void TQuillCustomMemo::SetSelStart(int Value) { FCaret->SetSelStart(Value); }
int TQuillCustomMemo::SelLength() const { return FCaret->SelLength(); }
void TQuillCustomMemo::SetSelLength(int Value) { FCaret->SetSelLength(Value); }
std::string TQuillCustomMemo::Selection() const { return FCaret->Selection(); }
std::string TQuillCustomMemo::CopiedText() const { return FCaret->CopiedText(); }
void TQuillCustomMemo::ClearSelection() { FCaret->ClearSelection(); }
void TQuillCustomMemo::ExtendSelectionToCaret() { FCaret->ExtendSelectionToCaret(); }
void TQuillCustomMemo::SelectAll() { FCaret->SelectAll(); }
bool TQuillCustomMemo::RemoveSelectedText(bool Redraw) { return FCaret->RemoveSelectedText(Redraw); }
// Ask this before the selection is removed, since the result counts the lines as they were then.
memo::TTakenMarks TQuillCustomMemo::MarksTakenBySelection() const { return FCaret->MarksTakenBySelection(); }
void TQuillCustomMemo::SetSelection(const std::string& Value) { FCaret->SetSelection(Value); }
void TQuillCustomMemo::InsertTextAtXY(const std::string& AValue, int X, int Y) { FCaret->InsertTextAtXY(AValue, X, Y); }
void TQuillCustomMemo::DeleteTextAtXY(int X, int Y, int NumChar) { FCaret->DeleteTextAtXY(X, Y, NumChar); }
void TQuillCustomMemo::DeleteLine() { FCaret->DeleteLine(); }
void TQuillCustomMemo::BlockIndent(int FromLine, int ToLine, int Indent, bool AllowUndo)
{
    FCaret->BlockIndent(FromLine, ToLine, Indent, AllowUndo);
}
void TQuillCustomMemo::PasteFromClipBoard() { FCaret->PasteFromClipBoard(); }
void TQuillCustomMemo::CutToClipBoard() { FCaret->CutToClipBoard(); }
// These three name a command and leave the rest to FCaret->ClipboardCommand.
// TServiceAccess::GiveClipboardCommand calls them too, so a command given by the controller takes
// the same way as a direct call.
void TQuillCustomMemo::ClipboardCopy() { FCaret->ClipboardCommand(memo::TClipboardCommand::Copy); }
void TQuillCustomMemo::ClipboardCut() { FCaret->ClipboardCommand(memo::TClipboardCommand::Cut); }
void TQuillCustomMemo::ClipboardPaste() { FCaret->ClipboardCommand(memo::TClipboardCommand::Paste); }

// The commands and the keys and messages that run them.
bool TQuillCustomMemo::IsSymbolDelimiter(char32_t Ch) { return FCommands->IsSymbolDelimiter(Ch); }
void TQuillCustomMemo::MoveCaret(int DX, int DY, TShiftState Shift, TCaretOrder Order)
{
    using TCommandsOrder = memo::TMemoCommands::TCaretOrder;
    // The memo and its commands each have an order type of their own, so the value is translated.
    // Anything but InText becomes AsSeen; a third order would need a case here.
    FCommands->MoveCaret(DX, DY, Shift, Order == TCaretOrder::InText ? TCommandsOrder::InText : TCommandsOrder::AsSeen);
}
void TQuillCustomMemo::MovePage(int Dir, TShiftState Shift) { FCommands->MovePage(Dir, Shift); }
void TQuillCustomMemo::CaretHome(TShiftState Shift) { FCommands->CaretHome(Shift); }
void TQuillCustomMemo::CaretEnd(TShiftState Shift) { FCommands->CaretEnd(Shift); }
// TServiceAccess::InsertChar leads here as well, so a character asked for through it is handled by
// the same commands as a direct call.
void TQuillCustomMemo::InsertChar(char32_t Ch) { FCommands->InsertChar(Ch); }
void TQuillCustomMemo::DeleteChar(int ACurX0, int ACurY0) { FCommands->DeleteChar(ACurX0, ACurY0); }
void TQuillCustomMemo::DeleteCharBack() { FCommands->DeleteCharBack(); }
void TQuillCustomMemo::DeleteWordBack() { FCommands->DeleteWordBack(); }
std::string TQuillCustomMemo::SmartTabText() const { return FCommands->SmartTabText(); }
void TQuillCustomMemo::InsertTab(TShiftState Shift) { FCommands->InsertTab(Shift); }
std::string TQuillCustomMemo::AutoIndentText() const { return FCommands->AutoIndentText(); }
void TQuillCustomMemo::InsertNewLine() { FCommands->InsertNewLine(); }
void TQuillCustomMemo::ExecuteKeyCommand(unsigned Key, TShiftState Shift) { FCommands->ExecuteKeyCommand(Key, Shift); }

void TQuillCustomMemo::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // The base class gets the key first and by reference: if it changes the key, the commands see
    // the changed one.
    TCustomControl::KeyDown(Key, Shift);
    FCommands->KeyDown(Key, Shift);
}

// The base class is not called here. The commands reach its KeyPress through
// TServiceAccess::ControlKeyPress.
void TQuillCustomMemo::KeyPress(char32_t& Key) { FCommands->KeyPress(Key); }

void TQuillCustomMemo::WndProc(TMessage& Message)
{
    TCustomControl::WndProc(Message);
    // Messages can still arrive while the memo is being destroyed, when its commands may no longer
    // be fit to handle them. The state is read after the base class has run, because the message
    // just handled may have begun the destruction.
    if (!ComponentState().Contains(csDestroying)) FCommands->HandleMessage(Message);
}

// The mouse and drag and drop.

void TQuillCustomMemo::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Press, move and release keep the same order: the base class first, then FPointer, which so
    // finds whatever the base class has changed.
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
    // A left double click goes to FPointer alone, and the base class never sees it; the memo's
    // DblClick is reached through TServiceAccess::DoubleClicked. The coordinates are read as
    // signed words, since a point left of or above the client area is negative.
    if (Down && Double && Button == mbLeft) FPointer->DoubleClick(Message.LParamLoSigned(), Message.LParamHiSigned());
    else TCustomControl::WMMouseButton(Message, Button, Down, Double);
}

bool TQuillCustomMemo::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // The base class's result is dropped: the memo scrolls through FPointer in either case and
    // reports the wheel as handled. The same goes for the wheel turned up.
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
    // Stored before the registration, so that a PointerLayout asked for during it carries the new
    // value.
    FAcceptFiles = Value;
    // The window takes drops from its creation on; it is made now when it is not yet.
    FPointer->RegisterDropTarget();
}

void TQuillCustomMemo::CreateWnd()
{
    TCustomControl::CreateWnd();
    // The registration belongs to a window handle, so it follows the base class's creation of the
    // window and is repeated for each window made anew.
    FPointer->RegisterDropTarget();
}

void TQuillCustomMemo::DropText(int X, int Y, const std::string& s) { FPointer->DropText(X, Y, s); }

void TQuillCustomMemo::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    // The base class is not called. FPointer can raise the memo's own event through
    // TServiceAccess::DragOverEvent.
    FPointer->DragOver(Source, X, Y, State, Accept);
}

void TQuillCustomMemo::DragDrop(TObject* Source, int X, int Y) { FPointer->DragDrop(Source, X, Y); }

void TQuillCustomMemo::HandleDropFiles(TMessage& Message) { FPointer->DropFiles(Message); }

bool TQuillCustomMemo::DraggingSelection() const noexcept { return FPointer->DraggingSelection(); }

TCellPos TQuillCustomMemo::DropMark() const noexcept
{
    // In the mark, X is the column and Y the line, and the cell position takes them in that order.
    const TPoint mark = FPointer->DropMark();
    return {mark.X, mark.Y};
}
