// The correction of the word a keystroke ends, from the auto-correct table or OnWordComplete.
#include "memo/services/MemoAutoCorrector.h"

#include "memo/MemoAutoCorrect.h"
#include "memo/MemoText.h"

namespace memo {

void TMemoAutoCorrector::CorrectWordAtCaret()
{
    bool useTable = FMemo.FAutoCorrect->Active() && FMemo.FAutoCorrect->OldValue().Count() > 0;
    if (!FMemo.OnWordComplete && !useTable) return;
    if (FMemo.FLines->Count() == 0 || FMemo.FCurY >= FMemo.FLines->Count()) return;
    // Only the part of the word left of the caret has just been typed; the
    // characters right of it stay whatever the replacement.
    const std::string word = FMemo.WordTillCursor();
    if (word.empty()) return;
    std::string replacement = useTable ? FMemo.FAutoCorrect->Replacement(word) : word;
    if (FMemo.OnWordComplete) FMemo.OnWordComplete(&FMemo, word, replacement);
    if (replacement == word) return;
    const std::string line = FMemo.LineText(FMemo.FCurY);
    const int start = FMemo.FCurX - memo::Length(word);
    FMemo.FUndoList->Add(new TCorrectUndo(FMemo.FCurX, start + memo::Length(replacement), FMemo.FCurY, line));
    FMemo.PutLine(FMemo.FCurY, memo::Left(line, start) + replacement + memo::Mid(line, FMemo.FCurX));
    FMemo.FCurX = start + memo::Length(replacement);
    FMemo.RewrapEdits();
    FMemo.ClearSelection();
    FMemo.LinesChanged();
}

} // namespace memo
