// Undo steps: how each kind reverts and repeats its change, and the list's merge, limit and replay.
#include "memo/MemoUndo.h"

#include "memo/MemoText.h"
#include "memo/QuillMemo.h"
#include "platform/rtl/ScopeExit.h"

// Each step reverts or repeats one change by standing the caret on one side of it, running its own
// replay and leaving the caret on the other side. Under word wrap the carets are also kept as
// places in the text, looked up as rows again at each replay. The list offers a new step to the
// newest one for merging before it stores it; FPos separates undone steps from those still in
// effect, growing with Undo and shrinking with Redo. Replay may run the memo's editing commands,
// so Add discards what arrives meanwhile.
bool TUndo::Append(TUndo*) { return false; }

void TUndo::Undo()
{
    if (!Memo) return;
    PlaceCaret(FPlace, FUndoCurX, FUndoCurY);
    PerformUndo();
    // The place is turned into a row only now, in the reverted text, because PerformUndo may have
    // moved the rows.
    PlaceCaret(FPlace0, FUndoCurX0, FUndoCurY0);
}

void TUndo::Redo()
{
    if (!Memo) return;
    PlaceCaret(FPlace0, FUndoCurX0, FUndoCurY0);
    PerformRedo();
    PlaceCaret(FPlace, FUndoCurX, FUndoCurY);
}

void TUndo::TakePlaces(const TQuillCustomMemo& Memo)
{
    if (!KeepsPlaces()) return;
    FPlace = Memo.TextFromPos(FUndoCurX, FUndoCurY);
    // For typed text the place before is counted back from the caret behind it: "ab" ending at
    // place 7 began at 5. The text must therefore already hold the change.
    FPlace0 = PlaceBefore(FPlace);
}

int TUndo::PlaceLength(const std::string& Text)
{
    const std::u32string chars = rtl::Utf8ToUtf32(Text);
    int length = static_cast<int>(chars.size());
    // A lone "\r" counts one extra and "\r\n" is two characters already, so "a\rb" and "a\r\nb"
    // both take 4 places.
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i] == U'\r' && (i + 1 == chars.size() || chars[i + 1] != U'\n')) ++length;
    return length;
}

TPoint TUndo::PointOf(int Place, int X, int Y) const
{
    if (Place >= 0) Memo->PosFromText(Place, X, Y);
    return {X, Y};
}

void TUndo::PlaceCaret(int Place, int X, int Y) const
{
    const TPoint at = PointOf(Place, X, Y);
    Memo->SetCurY(at.Y);
    Memo->SetCurX(at.X);
}

bool TUndo::Continues(const TUndo* NewUndo) const
{
    if (NewUndo->ClassType() != ClassType() || NewUndo->FWrapLayout != FWrapLayout) return false;
    // Places win over rows where both steps have them: wrapping may move a word to another row
    // between two keystrokes, while its place stays the same.
    if (FPlace >= 0 && NewUndo->FPlace0 >= 0) return NewUndo->FPlace0 == FPlace;
    return NewUndo->FUndoCurX0 == FUndoCurX && NewUndo->FUndoCurY0 == FUndoCurY;
}

void TUndo::TakeEnd(const TUndo* NewUndo)
{
    FUndoCurX = NewUndo->FUndoCurX;
    FUndoCurY = NewUndo->FUndoCurY;
    FPlace = NewUndo->FPlace;
}

void TUndo::BackspaceText()
{
    std::u32string text = rtl::Utf8ToUtf32(FUndoText);
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        int x = Memo->CurX(), y = Memo->CurY();
        // A character is deleted only if it matches the recorded one, and a break only from column
        // 0 below the first line; on a mismatch the text stays as it is.
        if (*it == U'\r' ? x == 0 && y > 0 : Memo->CharBeforeCaret() == *it) {
            // Onto the line above by its number, not by the rows shown: a fold may hide that line,
            // and the caret opens it rather than skip to the line before the fold.
            if (x > 0) {
                Memo->SetCurX(x - 1);
            } else {
                Memo->SetCurY(y - 1);
                // With 5 characters in the line above, a break puts the caret at column 5, behind
                // them; a character wrapped onto that row puts it at 4, before the one to delete.
                Memo->SetCurX(Memo->LineLength(y - 1) - (*it == U'\r' ? 0 : 1));
            }
            Memo->DeleteChar(x, y);
        }
    }
}

void TUndo::RetypeText(bool MarkModified)
{
    for (char32_t ch : rtl::Utf8ToUtf32(FUndoText)) {
        if (ch == U'\r') {
            Memo->InsertNewLine();
            if (MarkModified) Memo->MarkModified(Memo->CurY());
        } else {
            Memo->InsertChar(ch);
        }
    }
}

bool TInsertCharUndo::Append(TUndo* NewUndo)
{
    if (!Continues(NewUndo)) return false;
    // The text is copied over because the list still owns NewUndo and frees it after the merge.
    FUndoText += NewUndo->UndoText();
    TakeEnd(NewUndo);
    return true;
}

bool TNewLineUndo::Append(TUndo* NewUndo)
{
    if (!Continues(NewUndo)) return false;
    FUndoText += NewUndo->UndoText();
    TakeEnd(NewUndo);
    return true;
}

// Swaps the stored character with the one in the line, so the same call serves undo and redo: with
// "o" stored, "cat" at column 1 becomes "cot" and the step then holds "a".
void TOverwriteCharUndo::Exchange()
{
    const TPoint at = PointOf(FPlace, FUndoCurX, FUndoCurY);
    std::string line = Memo->LineText(at.Y);
    std::string current = rtl::Utf8Encode(memo::CharAt(line, at.X));
    Memo->PutLine(at.Y, memo::Left(line, at.X) + FUndoText + memo::Mid(line, at.X + 1));
    FUndoText = current;
    Memo->LinesChanged();
}

void TCorrectUndo::Exchange()
{
    // The line may be gone by now; there is then nothing to exchange.
    if (FUndoCurY < 0 || FUndoCurY >= Memo->EffectiveLines().Count()) return;
    std::string current = Memo->LineText(FUndoCurY);
    Memo->PutLine(FUndoCurY, FUndoText);
    FUndoText = std::move(current);
    Memo->RewrapEdits();
    Memo->LinesChanged();
}

void TReplaceLinesUndo::Exchange() { FLines = Memo->ExchangeLineRange(FFirst, FCount, std::move(FLines), FGroups); }

bool TDeleteCharUndo::Append(TUndo* NewUndo)
{
    auto* other = dynamic_cast<TDeleteCharUndo*>(NewUndo);
    if (!Continues(NewUndo) || !other || other->FIsBackspace != FIsBackspace) return false;
    // Newest goes first. Delete over "ab" stores "ba", put back one by one at the same caret;
    // Backspace takes "b", then "a", and stores "ab", retyped forwards.
    FUndoText = NewUndo->UndoText() + FUndoText;
    FJoinedMarks.insert(FJoinedMarks.begin(), other->FJoinedMarks.begin(), other->FJoinedMarks.end());
    TakeEnd(NewUndo);
    return true;
}

void TDeleteCharUndo::PerformUndo()
{
    // The text holds the last deletion first: each line break put back restores the text as it was
    // when that break was removed, the lines its marks were counted on.
    size_t joins = 0;
    for (char32_t ch : rtl::Utf8ToUtf32(FUndoText)) {
        if (!FIsBackspace) PlaceCaret(FPlace0, FUndoCurX0, FUndoCurY0);
        if (ch != U'\r') {
            Memo->InsertChar(ch);
            continue;
        }
        Memo->InsertNewLine();
        // After the new break the caret is on the lower line, so the line that had been joined to
        // is the one above.
        if (joins < FJoinedMarks.size()) Memo->PutBackJoinedMarks(FJoinedMarks[joins++], Memo->CurY() - 1);
    }
    Memo->Invalidate();
}

void TDeleteCharUndo::PerformRedo()
{
    for (size_t i = rtl::Utf8ToUtf32(FUndoText).size(); i > 0; --i) {
        if (FIsBackspace) Memo->DeleteCharBack();
        else Memo->DeleteChar(-1, -1);
    }
}

void TDeleteLineUndo::PerformUndo()
{
    Memo->ClearSelection();
    TQuillMemoStrings& lines = Memo->EffectiveLines();
    if (FOnlyLine && lines.Count() == 1) {
        Memo->PutLine(0, FUndoText);
    } else {
        Memo->NoteEdit(FUndoCurY0);
        // If fewer lines are left than the recorded index, the line is appended at the end.
        lines.DoInsert(std::min(FUndoCurY0, lines.Count()), FUndoText);
    }
    Memo->PutBackMarks(FTakenMarks);
    Memo->LinesChanged();
}

void TDeleteLineUndo::PerformRedo() { Memo->DeleteLine(); }

void TSelUndo::SelectTakenText() const
{
    const bool places = FPlace >= 0;
    const TPoint start = PointOf(FPlace, FUndoSelStartX, FUndoSelStartY);
    // The taken text begins at FPlace and ends its own length further on: from place 10, "ab\rc"
    // ends at 15.
    const TPoint end = PointOf(places ? FPlace + PlaceLength(FUndoText) : -1, FUndoSelEndX, FUndoSelEndY);
    Memo->FSelStartX = start.X;
    Memo->FSelStartY = start.Y;
    Memo->FSelEndX = end.X;
    Memo->FSelEndY = end.Y;
}

void TDeleteBufUndo::PerformUndo()
{
    Memo->ClearSelection();
    // The row is read before the insertion moves the caret, as the marks are put back from where
    // the text begins.
    const int from = Memo->CurY();
    Memo->SetSelection(FUndoText);
    Memo->PutBackJoinedMarks(FTakenMarks, from);
    if (Memo->CanFocus()) Memo->SetFocus();
    SelectTakenText();
    Memo->DoSelectionChange();
}

void TDeleteBufUndo::PerformRedo()
{
    SelectTakenText();
    Memo->RemoveSelectedText(true);
}

void TPasteUndo::PerformUndo()
{
    // Both ends are looked up while the pasted text is still in the memo; it lies between the two
    // carets.
    const TPoint start = PointOf(FPlace0, FUndoCurX0, FUndoCurY0), end = PointOf(FPlace, FUndoCurX, FUndoCurY);
    Memo->FSelStartX = start.X;
    Memo->FSelStartY = start.Y;
    Memo->FSelEndX = end.X;
    Memo->FSelEndY = end.Y;
    // Marks set on the pasted lines since go with them, and come back when the paste is redone.
    FTakenMarks = Memo->MarksTakenBySelection();
    Memo->RemoveSelectedText(true);
}

void TPasteUndo::PerformRedo()
{
    Memo->ClearSelection();
    const int from = Memo->CurY();
    Memo->SetSelection(FUndoText);
    Memo->PutBackJoinedMarks(FTakenMarks, from);
}

// FInsertMode is the value FOverwrite returns to on undo; redo sets its opposite.
void TInsertOverwriteUndo::PerformUndo() { Memo->FOverwrite = FInsertMode; }
void TInsertOverwriteUndo::PerformRedo() { Memo->FOverwrite = !FInsertMode; }

void TIndentUndo::PerformUndo()
{
    if (FIndent > 0) {
        Memo->BlockIndent(FSelRowFrom, FSelRowTo, -FIndent, false);
        return;
    }
    const int first = std::max(FSelRowFrom, 0);
    // Lines that gave up 4, 1 and 0 spaces get back 4, 1 and nothing, each by a call of its own.
    for (size_t i = 0; i < FRemoved.size(); ++i)
        if (FRemoved[i] > 0) Memo->BlockIndent(first + static_cast<int>(i), first + static_cast<int>(i), FRemoved[i], false);
}
void TIndentUndo::PerformRedo() { Memo->BlockIndent(FSelRowFrom, FSelRowTo, FIndent, false); }

TQuillUndoList::~TQuillUndoList()
{
    for (int i = 0; i < Count(); ++i) delete Items(i);
    TList::Clear();
}

void TQuillUndoList::Notify()
{
    if (FMemo) FMemo->UndoChanged();
}

int TQuillUndoList::Add(TUndo* Item)
{
    // Holding the step from the start frees it on each early return, whether discarded or merged.
    std::unique_ptr<TUndo> owned(Item);
    if (FIsPerforming) return -1;
    // A resize or a wrap switch moves text between lines: the step's positions hold in the
    // layout they were taken in, and only there.
    if (FMemo) Item->SetWrapLayout(FMemo->WrapLayout());
    // Must come before the merge below, which compares places.
    if (FMemo && Item->WrapLayout() > 0) Item->TakePlaces(*FMemo);
    // Merging into a step that is undone would hide the new keystroke from
    // undo and replay it at the old place on redo, so undone steps never merge.
    if (Count() > 0 && FPos == 0 && !FMergeEnded && Items(0)->Append(Item)) return -1;
    if (FMemo) Item->Memo = FMemo;
    // Undone steps describe text that the new change has replaced. With 5 steps and FPos 2, two go
    // and the new one makes 4.
    while (FPos > 0) {
        Delete(0);
        --FPos;
    }
    TList::Insert(0, owned.release());
    ++FAdded;
    // Only a stored step reopens merging, so the first keystroke after EndMerge stands alone and
    // later ones may join it.
    FMergeEnded = false;
    if (Count() > FLimit) Delete(Count() - 1);
    Notify();
    return 0;
}

// FPos is left alone; a caller that removes an undone step has to lower it, as Add does.
void TQuillUndoList::Delete(int Index)
{
    delete Items(Index);
    TList::Delete(Index);
}

void TQuillUndoList::Clear()
{
    for (int i = 0; i < Count(); ++i) delete Items(i);
    TList::Clear();
    FPos = 0;
    Notify();
}

template <class F>
void TQuillUndoList::Replaying(F&& Replay)
{
    bool autoIndent = FMemo && FMemo->AutoIndent();
    // Auto-indent would add spaces to replayed line breaks that the recorded text doesn't account
    // for.
    if (FMemo) FMemo->SetAutoIndent(false);
    FIsPerforming = true;
    auto restore = rtl::ScopeExit([&] {
        FIsPerforming = false;
        if (FMemo) FMemo->SetAutoIndent(autoIndent);
    });
    Replay();
}

void TQuillUndoList::ReplayStep(TUndo* Step, bool Undoing)
{
    auto replay = [&] { Undoing ? Step->Undo() : Step->Redo(); };
    if (Step->Memo) Step->Memo->InWrapLayout(Step->WrapLayout(), replay);
    else replay();
}

void TQuillUndoList::Undo()
{
    if (FPos >= Count()) return;
    Replaying([&] {
        // Linked steps are one action: the whole chain is undone together.
        ReplayStep(Items(FPos), true);
        // The flag ties a step to the next older one. With steps 0 and 1 linked, undo runs 0, 1, 2
        // and leaves FPos at 3; the bound stops a chain whose oldest steps were dropped.
        while (Items(FPos)->LinkedUndo() && FPos + 1 < Count()) {
            ++FPos;
            ReplayStep(Items(FPos), true);
        }
        ++FPos;
    });
    Notify();
}

void TQuillUndoList::Redo()
{
    if (FPos <= 0) return;
    Replaying([&] {
        --FPos;
        ReplayStep(Items(FPos), false);
        // Goes the opposite way, oldest first: a newer step follows while its flag ties it to the
        // one just redone.
        while (FPos > 0 && Items(FPos - 1)->LinkedUndo()) {
            --FPos;
            ReplayStep(Items(FPos), false);
        }
    });
    Notify();
    if (FMemo) FMemo->Perform(CM_CHANGED);
}

void TQuillUndoList::SetLimit(int Value)
{
    if (Value == FLimit) return;
    // Zero or less gives 10, and 250 gives 100; a changed limit also empties the history.
    FLimit = Value <= 0 ? 10 : std::min(Value, 100);
    Clear();
}
