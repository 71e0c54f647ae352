// spreadview's Undo and Redo: what a person did to a workbook, one step for each action, in the
// order taken, whichever sheet it was taken on.
#include "tools/spreadview/WorkbookSteps.h"

#include <utility>

namespace tools {

TSheetHistory::TSheetHistory(std::function<void()> OnStep) : TQuillGridUndoRedo(nullptr), FOnStep(std::move(OnStep)) {}

bool TSheetHistory::InSequence() const
{
    return FOpenedAt >= 0 && FOpenedAt < Items().Count() && Items().Items(FOpenedAt)->SequenceStart();
}

void TSheetHistory::RegisterChange(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue)
{
    TQuillGridUndoRedo::RegisterChange(ACol, ARow, OldValue, NewValue);
    if (!InSequence() && FOnStep) FOnStep();
}

void TSheetHistory::StartSequence()
{
    TQuillGridUndoRedo::StartSequence();
    FOpenedAt = Items().Count() - 1;
}

void TSheetHistory::StopSequence()
{
    TQuillGridUndoRedo::StopSequence();
    FOpenedAt = -1;
    if (FOnStep) FOnStep();
}

void TWorkbookSteps::Add(TWorkbookStep Step)
{
    FSteps.resize(FLevel);
    Step.Serial = ++FLastSerial;
    FSteps.push_back(std::move(Step));
    FLevel = FSteps.size();
}

void TWorkbookSteps::JoinLast()
{
    if (FLevel < 2 || FLevel != FSteps.size()) return;
    TWorkbookStep last = std::move(FSteps.back());
    FSteps.pop_back();
    FLevel = FSteps.size();
    TWorkbookStep& first = FSteps.back();
    // The joined step leaves the workbook where the last one did: it is told by that one's serial.
    first.Serial = last.Serial;
    first.Undo = [undoFirst = std::move(first.Undo), undoLast = std::move(last.Undo)] {
        if (undoLast) undoLast();
        if (undoFirst) undoFirst();
    };
    first.Redo = [redoFirst = std::move(first.Redo), redoLast = std::move(last.Redo)] {
        if (redoFirst) redoFirst();
        if (redoLast) redoLast();
    };
}

void TWorkbookSteps::Undo()
{
    if (FLevel == 0) return;
    TWorkbookStep& step = FSteps[--FLevel];
    if (step.Undo) step.Undo();
}

void TWorkbookSteps::Redo()
{
    if (FLevel >= FSteps.size()) return;
    TWorkbookStep& step = FSteps[FLevel++];
    if (step.Redo) step.Redo();
}

void TWorkbookSteps::Clear()
{
    FSteps.clear();
    FLevel = 0;
}

} // namespace tools
