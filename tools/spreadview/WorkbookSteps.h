// spreadview's Undo and Redo: what a person did to a workbook, one step for each action, in the
// order taken, whichever sheet it was taken on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "grid/base/GridUndoRedo.h"

namespace tools {

// A sheet's history of typed, pasted and cleared cells, which tells each step it takes (a change,
// or a sequence of them closed) as it is taken.
class TSheetHistory : public TQuillGridUndoRedo {
public:
    explicit TSheetHistory(std::function<void()> OnStep);

    void RegisterChange(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue) override;
    void StartSequence() override;
    void StopSequence() override;

private:
    bool InSequence() const;

    std::function<void()> FOnStep;
    // The item that opened the sequence under way; none (-1), or an item that is no longer that
    // opening (a sequence that changed nothing leaves no item), when none is under way.
    int FOpenedAt = -1;
};

// One action, taken on the sheet SheetID, which is shown while the step is undone or redone.
// Caption names it in the Edit menu ("delete row"); empty for a step of cells, which its sheet's
// history names.
struct TWorkbookStep {
    int SheetID = -1;
    std::string Caption;
    std::function<void()> Undo;
    std::function<void()> Redo;
    // Given by Add, one higher for each step, never given again (not after Clear either): tells a
    // step from another taken in its place. A step joined with the next takes that one's.
    int Serial = 0;
};

class TWorkbookSteps {
public:
    // A new step: the steps undone and not redone go, as a new change ends their future.
    void Add(TWorkbookStep Step);
    // The step Undo takes back, or the one Redo takes again; null when there is none.
    TWorkbookStep* ToUndo() { return FLevel > 0 ? &FSteps[FLevel - 1] : nullptr; }
    TWorkbookStep* ToRedo() { return FLevel < FSteps.size() ? &FSteps[FLevel] : nullptr; }
    // Joins the last step taken into the one before it, which Undo and Redo then take as one (a
    // cut and the paste that moves its cells).
    void JoinLast();
    // Undoes or redoes one step, which plays it.
    void Undo();
    void Redo();
    void Clear();

private:
    std::vector<TWorkbookStep> FSteps;
    // Steps 0 .. FLevel-1 are done, the rest undone.
    size_t FLevel = 0;
    int FLastSerial = 0;
};

} // namespace tools
