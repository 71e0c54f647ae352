// A memo's text apart from any window: its lines, undo history and folding state.
#pragma once

#include "memo/MemoLines.h"
#include "memo/MemoUndo.h"
#include "memo/document/DocumentListener.h"

#include <memory>
#include <string>

namespace memo {

// The lines (with each line's data: folding nodes, marks, attributes) and the
// steps that undo and redo changes to them. The document never steers a view:
// it reports what changed to its listener, which the memo showing it sets.
class TMemoDocument {
public:
    TMemoDocument();
    ~TMemoDocument();
    TMemoDocument(const TMemoDocument&) = delete;
    TMemoDocument& operator=(const TMemoDocument&) = delete;

    TQuillMemoStrings& Lines() const noexcept { return *FLines; }
    TQuillUndoList& UndoList() const noexcept { return *FUndoList; }

    // Lines inserted, removed and changed are reported to Value from now on; none: to nobody.
    TDocumentListener* Listener() const noexcept { return FLines->Listener(); }
    void SetListener(TDocumentListener* Value) { FLines->SetListener(Value); }

    // Line text read by column (a column a character); a line past either end reads empty.
    int LineLength(int Y) const;
    std::string LineText(int Y) const;
    // Line Y without its trailing blanks, unless a soft-wrap continuation follows it.
    std::string TrimmedLine(int Y) const;
    // The blanks that fill line Y up to column X (none inside the line).
    std::string FillUpTo(int X, int Y) const;
    // One line, and that line empty.
    bool IsEmpty() const { return FLines->Count() == 1 && FLines->Strings(0).empty(); }

    bool CanUndo() const { return FUndoList->Pos() < FUndoList->Count(); }
    bool CanRedo() const { return FUndoList->Pos() > 0; }

    // The folding regions the lines hold.
    int FoldingNodeCount() const noexcept { return FFoldingNodeCount; }
    void FoldingNodeAdded() noexcept { ++FFoldingNodeCount; }
    void FoldingNodeRemoved() noexcept { --FFoldingNodeCount; }
    void ForgetFoldingNodes() noexcept { FFoldingNodeCount = 0; }

private:
    // Declared before the undo steps, which go first: a step may refer to the lines it changed.
    std::unique_ptr<TQuillMemoStrings> FLines;
    std::unique_ptr<TQuillUndoList> FUndoList;
    int FFoldingNodeCount = 0;
};

} // namespace memo
