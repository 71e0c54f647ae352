// The memo's caret and selection: where they stand, text positions, and the text operations on
// the selection that the commands and the clipboard build on.
#pragma once

#include "memo/controller/MemoControllerRoles.h"
#include "memo/MemoLineAttributes.h"
#include "memo/document/MemoTakenMarks.h"

#include <functional>
#include <string>
#include <utility>

namespace memo {

// The clipboard commands the user gives, each first offered to the memo's handler.
enum class TClipboardCommand { Copy, Cut, Paste };

// What the caret asks of the memo beyond its lines, caret, edits and view: the scroll range
// its column reaches, the active line, and what the clipboard commands need.
class TCaretOwner : public TServiceLines, public TServiceCaret, public TServiceEdits, public TControlLines,
                    public TControlCaret, public TControlEdits, public TControlView {
public:
    // The horizontal range takes in column Col, scrolled to show it, when it did not yet.
    virtual void ReachColumn(int Col) = 0;
    // The active line follows the caret to Line from OldLine where it is set to.
    virtual void FollowCaretWithActiveLine(int Line, int OldLine) = 0;
    virtual bool TrimsTrailingSpaces() = 0;
    // The view is drawn again for a selection that grew or shrank at the caret.
    virtual void InvalidateSelection() = 0;
    // Line's marker goes without a report: the line goes with it.
    virtual void ForgetMarker(int Line) = 0;
    virtual void CopyToClipBoard() = 0;
    virtual bool AllowsClipboardCommand(TClipboardCommand Command) = 0;

protected:
    ~TCaretOwner() = default;
};

// Where the last Up, Down, Page Up or Page Down left the caret and the x on the screen it kept;
// any other move of the caret, and any change of the text, forgets it.
struct TVerticalGoal {
    int Line = -1, Col = -1, X = 0;
};

// Moves the memo's caret and selection and changes the text at them; the memo's caret,
// selection and text members hand their work to it.
class TMemoCaret {
public:
    explicit TMemoCaret(TCaretOwner& Owner) : FOwner(Owner) {}
    TMemoCaret(const TMemoCaret&) = delete;
    TMemoCaret& operator=(const TMemoCaret&) = delete;

    char32_t CharBeforeCaret() const;
    void SetCurX(int Value);
    void SetCurY(int Value);
    void PlaceCaret(int X, int Y);
    int TextFromPos(int X, int Y) const;
    void PosFromText(int TextPos, int& X, int& Y) const;
    void OrderedSelection(int& SX, int& SY, int& EX, int& EY) const;
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    std::string Selection() const;
    // The selection as it goes to another program: a tab the text was read with, where the
    // selection holds its spaces whole, goes as the tab.
    std::string CopiedText() const;
    void ClearSelection();
    void ExtendSelectionToCaret();
    void SelectAll();
    bool RemoveSelectedText(bool Redraw);
    // The bookmarks and folding regions that removing the selection takes with its lines.
    TTakenMarks MarksTakenBySelection() const;
    // Whether the selection from (SX, SY) to (EX, EY) is whole lines, each with its line break.
    bool CoversWholeLines(int SX, int SY, int EX, int EY) const;
    // The first row of the line a removal from row SY to row EY joins to row SY: the rows of
    // EY's line after SY.
    int JoinedRowsStart(int SY, int EY) const;
    void SetSelection(const std::string& Value);
    void InsertTextAtXY(const std::string& AValue, int X, int Y);
    void DeleteTextAtXY(int X, int Y, int NumChar);
    void DeleteLine();
    void BlockIndent(int FromLine, int ToLine, int Indent, bool AllowUndo);
    void PasteFromClipBoard();
    void CutToClipBoard();
    void ClipboardCommand(TClipboardCommand Command);

    // The x a vertical move keeps, handed over whole: taking it forgets it.
    TVerticalGoal TakeVerticalGoal() { return std::exchange(FVerticalGoal, {}); }
    void KeepVerticalGoal(const TVerticalGoal& Goal) { FVerticalGoal = Goal; }
    void ForgetVerticalGoal() { FVerticalGoal = {}; }

private:
    // The selected text, each line's part of it given by Piece (To < 0: to the line's end).
    std::string SelectedPieces(const std::function<std::string(int Line, int From, int To)>& Piece) const;
    // The view's steps after the caret moved, unless it moves as part of a larger change.
    void ShowCaretMoved();
    // Takes lines First to Last out with their markers and folding regions, the caret staying
    // where it stands.
    void RemoveLines(int First, int Last);

    TCaretOwner& FOwner;
    TVerticalGoal FVerticalGoal;
};

// The bookmarks and markers on the rows from First to the end of its line, as a join of that
// line onto line JoinedTo moves them with its text (each MovedTo JoinedTo): soft wrap may have
// cut the line into rows, which go with it.
template <class Owner>
TTakenMarks MarksMovedByJoin(Owner& O, int First, int JoinedTo)
{
    int last = First;
    while (last + 1 < O.Lines().Count() && memo::IsLineWrapped(O.Lines(), last + 1)) ++last;
    TTakenMarks marks = O.MarksTakenWith(First, last, false);
    marks.Regions.clear();
    for (TTakenBookmark& mark : marks.Bookmarks) mark.MovedTo = JoinedTo;
    for (TTakenMarker& mark : marks.Markers) mark.MovedTo = JoinedTo;
    return marks;
}

} // namespace memo
