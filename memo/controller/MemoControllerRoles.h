// What the memo's controller asks of the memo beyond the roles its services ask
// (memo/services/MemoServiceRoles.h), grouped by role: more of the lines, the caret and the
// selection, edits and undo, and the steps of the view. Each controller's owner gathers the roles
// it needs; the memo's one adaptor answers them all.
#pragma once

#include "memo/document/MemoTakenMarks.h"
#include "memo/services/MemoServiceRoles.h"

#include <string>
#include <string_view>

class TBidiLine;
class TQuillUndoList;

namespace memo {

// A place of the caret: a column and a line.
struct TCaretPlace {
    int X = 0, Y = 0;
    friend bool operator==(const TCaretPlace&, const TCaretPlace&) = default;
};

// A piece of a line laid out as it is seen, as the view answers it: no layout where that text
// holds no right-to-left script. It goes back to the view whole when the caret steps in it.
struct TSeenPiece {
    const TBidiLine* Layout = nullptr;
    int From = 0, Count = 0, X = 0, Advance = 0;
    bool Last = true;
};

// More of the lines: lengths and text as the caret counts them, and lines as the view shows them.
class TControlLines {
public:
    virtual int LineLength(int Line) = 0;
    virtual std::string TrimmedLine(int Line) = 0;
    // The blanks that fill Line up to column X when text goes in there past its end.
    virtual std::string FillUpTo(int X, int Line) = 0;
    virtual bool FoldingActive() = 0;
    // The line Rows rows of the view away from Line, collapsed regions counting one row.
    virtual int LineRowsAway(int Line, int Rows) = 0;
    // Opens the collapsed regions that hide Line: the caret never stands on a line nobody sees.
    virtual void RevealLine(int Line) = 0;
    // Whether a word move stops at column X of Text.
    virtual bool StartsWord(std::u32string_view Text, int X) = 0;

protected:
    ~TControlLines() = default;
};

// More of the caret and the selection.
class TControlCaret {
public:
    // Writes the caret line alone: nothing clamps or scrolls.
    virtual void StoreCaretY(int Value) = 0;
    // Where the caret stood when the selection last followed it: Shift and a move extend the
    // selection only from there.
    virtual TCaretPlace SelectionCaret() = 0;
    virtual void StoreSelectionCaret(TCaretPlace Value) = 0;
    virtual int SelLength() = 0;
    virtual void ExtendSelectionToCaret() = 0;
    virtual void SelectAll() = 0;
    virtual bool RemoveSelectedText(bool Redraw) = 0;
    // With AutoExpand the caret may stand past a line's end.
    virtual bool AutoExpand() = 0;
    virtual void SetAutoExpand(bool Value) = 0;

protected:
    ~TControlCaret() = default;
};

// More of edits: the undo list, refreshing held off while an edit goes on, and the marks and
// folds an edit changes.
class TControlEdits {
public:
    virtual TQuillUndoList& UndoList() = 0;
    virtual bool Refreshing() = 0;
    virtual void SetRefreshing(bool Value) = 0;
    virtual void ClearLineErrors(int Line) = 0;
    virtual void AutoCodeFold() = 0;
    // A caret move to another line folds the text anew once an edit asked for it.
    virtual bool CodeFoldingCheckDue() = 0;
    virtual void SetCodeFoldingCheckDue(bool Value) = 0;
    // The bookmarks and folding regions a removal of lines First to Last takes with them, kept for
    // its undo. Joined: what is left of them joins line First - 1.
    virtual TTakenMarks MarksTakenWith(int First, int Last, bool Joined) = 0;
    // Marks taken by a removal, set again where they were: by an undo, or where the edit moves them.
    virtual void PutBackMarks(const TTakenMarks& Taken) = 0;

protected:
    ~TControlEdits() = default;
};

// The steps of the view around a caret move or an edit.
class TControlView {
public:
    // Off while a caret move is part of a larger change that shows itself once done.
    virtual bool FollowsCaret() = 0;
    virtual void ScrollCaretIntoView() = 0;
    virtual void RefreshScrollBars() = 0;
    virtual void StatusChanged() = 0;
    // The shown caret moves to where the caret stands now.
    virtual void RefreshCaret() = 0;
    virtual void CursorChanged() = 0;
    virtual void ColumnChanged(int Col) = 0;
    virtual void FollowCaretWithHint() = 0;
    // Line's row is drawn again, all of it.
    virtual void InvalidateLineRow(int Line) = 0;
    virtual int TopLine() = 0;
    virtual void SetTopLine(int Value) = 0;
    virtual int LeftCol() = 0;
    virtual void SetLeftCol(int Value) = 0;
    // Pixels from the start of Line to column Col, and the column boundary nearest to X pixels.
    virtual int ColumnX(int Line, int Col) = 0;
    virtual int ColumnAtX(int Line, int X) = 0;

protected:
    ~TControlView() = default;
};

// Holds the memo's refreshing off for a scope and puts it back however the scope ends.
class TRefreshPause {
public:
    explicit TRefreshPause(TControlEdits& Edits) : FEdits(Edits), FSaved(Edits.Refreshing()) { Edits.SetRefreshing(false); }
    ~TRefreshPause() { FEdits.SetRefreshing(FSaved); }
    TRefreshPause(const TRefreshPause&) = delete;
    TRefreshPause& operator=(const TRefreshPause&) = delete;

private:
    TControlEdits& FEdits;
    bool FSaved;
};

} // namespace memo
