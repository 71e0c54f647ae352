// The captions of spreadview's Undo and Redo, which name the cell a step changes.
#include "tools/spreadview/StepCaptions.h"

#include "grid/base/GridUndoRedo.h"
#include "spreadsheet/QuillSprd.h"

namespace tools {

namespace {

// A group of several cells ends (and, seen from the other side, starts) with a marker; a
// change of the grid's size or rows has no cell of the sheet.
std::string Caption(const char* Verb, const TQuillSpreadGrid& Grid, const TQuillGridUndoRedo& History, int Index)
{
    std::string text = Verb;
    const TUndoRedoItem* step = History.Items().Items(Index);
    if (!step->IsMarker() && step->Col() >= Grid.FixedCols() && step->Row() >= Grid.FixedRows())
        text += " " + Grid.CellToName(step->Col(), step->Row());
    return text;
}

} // namespace

TStepCaptions StepCaptions(const TQuillSpreadGrid& Grid, const TQuillGridUndoRedo* History)
{
    TStepCaptions captions{"&Undo", "&Redo"};
    if (History && History->CanUndo()) captions.Undo = Caption("&Undo", Grid, *History, History->Level() - 1);
    if (History && History->CanRedo()) captions.Redo = Caption("&Redo", Grid, *History, History->Level());
    return captions;
}

} // namespace tools
