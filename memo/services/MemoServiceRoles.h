// What the memo's services ask of the memo, grouped by role: its lines, its caret and
// selection, and edits as the memo makes them. Each service's owner gathers the roles it needs
// with questions of its own; one adaptor on the memo's side answers every service.
#pragma once

#include <functional>
#include <memory>
#include <string>

class TQuillMemoStrings;
class TUndo;

namespace memo {

// A selection from its start to its end, as set (the start may lie after the end).
struct TSelectionBounds {
    int StartX = 0, StartY = 0, EndX = 0, EndY = 0;
};

// The lines the memo works on: its source's when it has one.
class TServiceLines {
public:
    virtual TQuillMemoStrings& Lines() = 0;
    virtual std::string LineText(int Line) = 0;

protected:
    ~TServiceLines() = default;
};

// The caret and the selection; columns count characters.
class TServiceCaret {
public:
    virtual int CaretX() = 0;
    virtual int CaretY() = 0;
    // Through the caret setters, which clamp and scroll as the memo does.
    virtual void SetCurX(int Value) = 0;
    virtual void SetCurY(int Value) = 0;
    // Writes the caret column alone: nothing clamps or scrolls.
    virtual void StoreCaretX(int Value) = 0;
    virtual TSelectionBounds SelectionBounds() = 0;
    virtual void SetSelectionBounds(const TSelectionBounds& Value) = 0;
    virtual void ClearSelection() = 0;
    // The selection's start as a text position.
    virtual int SelStart() = 0;
    // Tells the memo's listeners the selection changed.
    virtual void SelectionChanged() = 0;

protected:
    ~TServiceCaret() = default;
};

// Edits as the memo makes them: line writes noted for the lexer and the wrap, undo steps, and
// the refresh after them.
class TServiceEdits {
public:
    virtual bool ReadOnly() = 0;
    virtual bool IsEditAllowed() = 0;
    virtual void PutLine(int Line, const std::string& Text) = 0;
    virtual void NoteEdit(int Line) = 0;
    virtual void MarkModified(int Line) = 0;
    // Records a step whose change is already made.
    virtual void AddUndoStep(std::unique_ptr<TUndo> Step) = 0;
    // Makes a step's change on the memo, then records it.
    virtual void ApplyUndoStep(std::unique_ptr<TUndo> Step) = 0;
    virtual void RewrapEdits() = 0;
    virtual void LinesChanged() = 0;
    virtual void Invalidate() = 0;
    // Lines from First on were inserted and removed unheard: each mark goes from its line to
    // Moved(line), and what the view counted from First is counted again.
    virtual void LinesMovedUnheard(int First, const std::function<int(int)>& Moved) = 0;

protected:
    ~TServiceEdits() = default;
};

} // namespace memo
