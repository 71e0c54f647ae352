// What the calc engine needs of a sheet: computing one formula cell, and telling a cell it
// lies on a cycle. The sheet reads its formulas and tells its engine what each one reads; the
// engine decides which formulas to compute and in which order, and keeps their results.
#pragma once

#include "platform/ui/grids/GridTypes.h"

namespace spreadsheet::calc {

class TCalcEngine;
class TCalcSheet;

// A formula cell of a sheet, with where the sheet keeps the compiled form of its formula
// (-1 when unknown), so that computing it needs no look-up.
struct TFormulaCell {
    TCalcSheet* Sheet = nullptr;
    TGridCoord Cell{};
    int Form = -1;
};

class TCalcSheet {
public:
    virtual ~TCalcSheet() = default;

    // The engine that keeps this sheet's results and the readers of its cells.
    virtual TCalcEngine& Engine() = 0;
    // Computes the formula of Cell and stores its result in the engine's values; Form is
    // where the sheet kept its compiled form, or -1.
    virtual void Evaluate(TGridCoord Cell, int Form) = 0;
    // The formula of Cell lies on a cycle or reads one: it has no value. Report says that
    // the user is told.
    virtual void Circular(TGridCoord Cell, bool Report) = 0;
};

} // namespace spreadsheet::calc
