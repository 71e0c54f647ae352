// The memo's mouse and drag and drop: what a press, a move, a release, a double click or the
// wheel does to the caret, the selection and the view, and text dragged within, into and out
// of the memo.
#pragma once

#include "memo/MemoGeometry.h"
#include "memo/controller/MemoControllerRoles.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

#include <memory>
#include <string>

class TCanvas;
class TObject;

namespace memo {

class TMemoDropTarget;

// Where things lie on the memo and the settings its mouse and drag and drop follow, taken once
// for each step.
struct TPointerLayout {
    TTextGeometry Text;
    // The gutter's rectangle, and the x its own part (numbers, marks) ends at: the folding column
    // lies beyond it.
    bool GutterShown = false;
    TRect Gutter;
    int GutterEdge = 0;
    // The display row of the top line, and how many lines the view shows.
    int TopRow = 0;
    int VisibleLines = 0;
    bool ActiveLineAtCursor = false;
    TDragMode DragMode = dmManual;
    bool AcceptFiles = false;
    bool Designing = false;
    bool DocksWhenDragged = false;
    // OnDragOver is set.
    bool AsksDragOver = false;
    // The memo itself, as a drag source.
    TObject* Self = nullptr;

    bool InGutter(TPoint P) const noexcept { return GutterShown && PtInRect(Gutter, P); }
    bool LeftOfGutterEdge(int X) const noexcept { return GutterShown && X < GutterEdge; }
    bool InFoldingColumn(TPoint P) const noexcept { return PtInRect(Text.FoldingColumn, P); }
};

// What the mouse and drag and drop ask of the memo beyond its lines, caret, edits and view and
// its layout: lines and columns under points, the gutter's and the active line's events, folding,
// the caret, words, focus, the cursor and the hover hint, and the memo's drag steps and events.
class TPointerOwner : public TServiceLines, public TServiceCaret, public TServiceEdits, public TControlLines,
                      public TControlCaret, public TControlEdits, public TControlView {
public:
    virtual TPointerLayout PointerLayout() = 0;

    // The line under a point, the column boundary nearest to a client x, the line shown at a
    // row, and where a column starts.
    virtual int LineAtPoint(int X, int Y) = 0;
    virtual int NearestColumnAtClientX(int Line, int X) = 0;
    virtual int LineAtRow(int Row) = 0;
    virtual int ClientColumnX(int Line, int Col) = 0;
    virtual void InvalidateRect(const TRect& Rect) = 0;
    virtual TPoint ScreenToClient(TPoint P) = 0;

    // The gutter, folding and the active line.
    virtual void GutterClicked(int Line) = 0;
    virtual void GutterRightClicked(int Line) = 0;
    virtual void GutterDoubleClicked(int Line) = 0;
    virtual void SetActiveLine(int Line) = 0;
    // Marks Line active without the repaint and report the setter makes.
    virtual void StoreActiveLine(int Line) = 0;
    // Line starts a folding region that is collapsed now.
    virtual bool IsCollapsedNode(int Line) = 0;
    virtual void SetExpandNode(int Line, bool Value) = 0;
    virtual void ToggleNode(int Line) = 0;

    // The caret as the mouse places it, and words as a double click selects them.
    virtual void PlaceCaret(int X, int Y) = 0;
    virtual void SetSelStart(int Value) = 0;
    virtual void SetSelLength(int Value) = 0;
    virtual std::string Selection() = 0;
    // The selection as it goes to another program.
    virtual std::string CopiedText() = 0;
    virtual void SetSelection(const std::string& Text) = 0;
    virtual int TextFromPos(int X, int Y) = 0;
    virtual bool InOneWord(char32_t Before, char32_t After) = 0;
    virtual bool MakesWords(char32_t Ch) = 0;
    virtual void OpenURLAt(int Line) = 0;
    // The shown caret where the caret stands, and shown as it was.
    virtual void ShowCaret() = 0;
    virtual void KeepCaretShown() = 0;
    virtual void TakeFocus() = 0;
    virtual void DoubleClicked() = 0;
    virtual void ForgetHoverHint(int X, int Y) = 0;
    virtual void UpdateMouseCursor(int X, int Y) = 0;

    // Drag and drop: the memo's window, and its overridable steps and events.
    virtual HWND WindowHandle() = 0;
    virtual void BeginDockDrag() = 0;
    virtual void StartDrag() = 0;
    virtual void EndDrag(bool DroppedHere, int X, int Y) = 0;
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) = 0;
    virtual void DragDrop(TObject* Source, int X, int Y) = 0;
    virtual void DragOverEvent(TObject* Source, int X, int Y, TDragState State, bool& Accept) = 0;
    virtual void DragDropEvent(TObject* Source, int X, int Y) = 0;
    // OnFileDrop: whether the memo opens the dropped file itself.
    virtual bool OpensDroppedFile(const std::string& FileName) = 0;

protected:
    ~TPointerOwner() = default;
};

// Keeps the state of a press and of a drag between the messages that make them; the memo hands
// it its mouse and drop messages and asks it where the drop mark stands.
class TMemoPointer {
public:
    explicit TMemoPointer(TPointerOwner& Owner);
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
    TPoint DropMark() const noexcept { return FDragPos; }

private:
    friend class TMemoDropTarget;

    void MouseClickAt(int X, int Y, bool Select, TShiftState Shift, TMouseButton Button);
    void SelectWordAtCaret();
    void StartSelectionDrag();
    void UpdateDropCaret(TPoint P, TDragState State);
    TRect DropMarkRect();
    void CollapseSelectionAtCaret();

    TPointerOwner& FOwner;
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
    TPoint FDragPos{0, -1};
    std::shared_ptr<TMemoDropTarget> FDropTarget;
};

} // namespace memo
