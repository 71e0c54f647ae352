// The memo's mouse and drag and drop: what a press, a move, a release, a double click or the
// wheel does to the caret, the selection and the view, and text dragged within, into and out
// of the memo.
#pragma once

#include "memo/QuillMemo.h"

#include <memory>
#include <string>

namespace memo {

class TMemoDropTarget;

// Keeps the state of a press and of a drag between the messages that make them; the memo hands
// it its mouse and drop messages and asks it where the drop mark stands.
class TMemoPointer {
public:
    explicit TMemoPointer(TQuillCustomMemo& Memo);
    ~TMemoPointer();
    TMemoPointer(const TMemoPointer&) = delete;
    TMemoPointer& operator=(const TMemoPointer&) = delete;

    // After the control's own handling of the message.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The second press of a double click at a client point: the word there is selected.
    void DoubleClick(int X, int Y);
    void WheelDown();
    void WheelUp();

    // The window takes drops of text (and, with AcceptFiles, files) once it exists.
    void RegisterDropTarget();
    void DropText(int X, int Y, const std::string& s);
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void DragDrop(TObject* Source, int X, int Y);
    void DropFiles(TMessage& Message);
    void PaintDropMark(TCanvas& Canvas);

    // The memo's selection is being dragged now.
    bool DraggingSelection() const noexcept { return FSelDrag; }
    // Where the drop mark stands (view column and row); row -1 when none shows.
    TCellPos DropMark() const noexcept { return FDragPos; }

private:
    friend class TMemoDropTarget;

    void MouseClickAt(int X, int Y, bool Select, TShiftState Shift, TMouseButton Button);
    void SelectWordAtCaret();
    void StartSelectionDrag();
    void UpdateDropCaret(TPoint P, TDragState State);
    TRect DropMarkRect();

    TQuillCustomMemo& FMemo;
    // The left button went down on text and is held: moves select.
    bool FLeftButtonDown = false;
    // The press fell inside the selection; releasing it unmoved places the caret.
    bool FSelButtonDown = false;
    // Where that press was: the drag starts once the mouse has moved 2 pixels from it.
    TPoint FSelPressPos;
    // A click placed the caret; the next move only clears this.
    bool FSelClick = false;
    // Dragging the selection: started, its mark, and whether the drop copies.
    bool FSelDrag = false;
    // The selection being dragged was dropped in this memo.
    bool FSelDroppedHere = false;
    bool FDropCopies = false;
    TCellPos FDragPos{0, -1};
    std::shared_ptr<TMemoDropTarget> FDropTarget;
};

} // namespace memo
