// The captions of spreadview's Undo and Redo, which name the cell a step changes.
#pragma once

#include <string>

class TQuillSpreadGrid;
class TQuillGridUndoRedo;

namespace tools {

struct TStepCaptions {
    std::string Undo;
    std::string Redo;
};

// A step of one cell names it ("&Undo B3"); a step of several cells or of whole rows, and a
// history with no step that way (or none at all), name none.
TStepCaptions StepCaptions(const TQuillSpreadGrid& Grid, const TQuillGridUndoRedo* History);

} // namespace tools
