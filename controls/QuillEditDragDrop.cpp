// The typed edit in drag and drop: a press on the selection that moves drags
// the selected text out (moved, or copied with Ctrl); text dropped on the
// edit goes in at the drop caret, which follows the pointer while a drag
// passes, its first line only and past the kind filter.
#include <algorithm>

#include "controls/QuillEddd.h"
#include "controls/QuillEdit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/VirtualKeys.h"

namespace {

// OLE is set up for the user-interface thread while the program runs.
struct TOleSession {
    TOleSession() { OleInitialize(); }
    ~TOleSession() { OleUninitialize(); }
} gOleSession;

bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

} // namespace

void TQuillEdit::SetOleDropTarget(bool Value)
{
    FOleDropTarget = Value;
    if (ComponentState().Contains(csDesigning)) return;
    if (Value && !FOleDropTargetAssigned) {
        auto target = std::make_shared<TEditDropTarget>(*this);
        FOleDropTargetAssigned = RegisterDragDrop(Handle(), target) == S_OK;
        if (FOleDropTargetAssigned) FDropTarget = std::move(target);
    } else if (!Value && FOleDropTargetAssigned) {
        if (HandleAllocated()) RevokeDragDrop(Handle());
        FDropTarget.reset();
        FOleDropTargetAssigned = false;
    }
}

void TQuillEdit::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    const TPoint point{Message.LParamLoSigned(), Message.LParamHiSigned()};
    if (Button == mbLeft && Down && !Double && HandleLButtonDown(point)) return;
    if (Button == mbLeft && !Down) HandleLButtonUp(point);
    TCustomEdit::WMMouseButton(Message, Button, Down, Double);
}

void TQuillEdit::WMMouseMove(TMessage& Message)
{
    TCustomEdit::WMMouseMove(Message);
    HandleMouseMove();
}

bool TQuillEdit::HandleLButtonDown(TPoint Point)
{
    if (SelLength() == 0 || !Focused()) return false;
    const int at = CharFromPos(Point);
    if (at < SelStart() || at > SelStart() + SelLength()) return false;
    // The press is kept from the edit, so the selection stays for a drag.
    FButtonDown = true;
    return true;
}

void TQuillEdit::HandleMouseMove()
{
    if (!FButtonDown) return;
    FButtonDown = false;
    if (SelLength() == 0 || !FOleDropSource) return;
    FIsDragSource = true;
    FDropOnSelection = false;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = BeginTextDrag(SelText(), "", DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    FIsDragSource = false;
    // A drop back on the selection itself changed nothing, so nothing leaves.
    if (result == DRAGDROP_S_DROP && !CtrlHeld() && !FDropOnSelection) {
        ClearSelection();
        HideDropCaret();
        Invalidate();
    }
    HideDropCaret();
}

bool TQuillEdit::HandleLButtonUp(TPoint Point)
{
    if (!FButtonDown) return false;
    FButtonDown = false;
    const int at = std::clamp(CharFromPos(Point), 0, static_cast<int>(FText32.size()));
    SetSelStart(at);
    SetSelLength(0);
    if (OnClick) OnClick(this);
    return true;
}

TRect TQuillEdit::DropCaretRect(TPoint Point)
{
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(&Font());
    return {Point.X, Point.Y, Point.X + 1, Point.Y + probe.Canvas()->TextHeight("gh")};
}

void TQuillEdit::InvalidateCaretBar(TPoint Point)
{
    const TRect r = DropCaretRect(Point);
    InvalidateRect(&r, false);
}

void TQuillEdit::TrackDropCaret()
{
    const TPoint mouse = ScreenToClient(Mouse->CursorPos());
    const TPoint point = PosFromChar(CharFromPos(mouse));
    if (point == FCaretPos) return;
    if (FCaretPos.X >= 0) InvalidateCaretBar(FCaretPos);
    FCaretPos = point;
    InvalidateCaretBar(FCaretPos);
}

void TQuillEdit::HideDropCaret()
{
    if (FCaretPos.X < 0) return;
    InvalidateCaretBar(FCaretPos);
    FCaretPos = {-1, -1};
}

void TQuillEdit::MoveCaretToMouse()
{
    const int at = std::clamp(CharFromPos(ScreenToClient(Mouse->CursorPos())), 0, static_cast<int>(FText32.size()));
    SetSelStart(at);
    SetSelLength(0);
}

void TQuillEdit::DropTextAt(TPoint ScreenPoint, const std::string& Text)
{
    std::string line = Text.substr(0, Text.find('\r'));
    line = line.substr(0, line.find('\n'));
    if (FIsDragSource) {
        const int at = CharFromPos(ScreenToClient(ScreenPoint));
        if (at >= SelStart() && at <= SelStart() + SelLength()) {
            FDropOnSelection = true;
            return;
        }
        // A move inside the edit: the dragged text leaves first.
        if (!CtrlHeld()) ClearSelection();
    }
    HideDropCaret();
    MoveCaretToMouse();
    SetSelText(line);
    Invalidate();
}

void TQuillEdit::PaintDropCaret(TCanvas& Canvas)
{
    if (FCaretPos.X < 0) return;
    Canvas.Brush()->SetColor(Font().Color());
    Canvas.FillRect(DropCaretRect(FCaretPos));
}
