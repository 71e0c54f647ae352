// The correction of the word a keystroke ends, from the auto-correct table or OnWordComplete.
#include "memo/services/MemoAutoCorrector.h"

#include "memo/MemoAutoCorrect.h"
#include "memo/MemoLines.h"
#include "memo/MemoText.h"
#include "memo/MemoUndo.h"

namespace memo {

void TMemoAutoCorrector::CorrectWordAtCaret()
{
    TAutoCorrect& table = FOwner.AutoCorrect();
    bool useTable = table.Active() && table.OldValue().Count() > 0;
    if (!FOwner.ReportsWordComplete() && !useTable) return;
    if (FOwner.Lines().Count() == 0 || FOwner.CaretY() >= FOwner.Lines().Count()) return;
    // Only the part of the word left of the caret has just been typed; the
    // characters right of it stay whatever the replacement.
    const std::string word = FOwner.WordTillCursor();
    if (word.empty()) return;
    std::string replacement = useTable ? table.Replacement(word) : word;
    if (FOwner.ReportsWordComplete()) FOwner.WordComplete(word, replacement);
    if (replacement == word) return;
    const int caretX = FOwner.CaretX(), caretY = FOwner.CaretY();
    const std::string line = FOwner.LineText(caretY);
    const int start = caretX - memo::Length(word);
    FOwner.AddUndoStep(std::make_unique<TCorrectUndo>(caretX, start + memo::Length(replacement), caretY, line));
    FOwner.PutLine(caretY, memo::Left(line, start) + replacement + memo::Mid(line, caretX));
    FOwner.StoreCaretX(start + memo::Length(replacement));
    FOwner.RewrapEdits();
    FOwner.ClearSelection();
    FOwner.LinesChanged();
}

} // namespace memo
