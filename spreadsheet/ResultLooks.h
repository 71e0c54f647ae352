// How a formula's number is shown: as the numbers it reads were typed. A sum of euro amounts
// shows euros, a share of a percentage a percentage, a date moved by days a date; a workbook
// saves the result with that format, so that it shows the same elsewhere.
#pragma once

#include <optional>

#include "spreadsheet/TypedNumber.h"

class TQuillSpreadGrid;
class TParsedFormulas;

namespace spreadsheet {

class TResultLooks {
public:
    // The looks are kept with the forms Parsed keeps of the grid's formulas.
    TResultLooks(TQuillSpreadGrid& Grid, TParsedFormulas& Parsed) : FGrid(Grid), FParsed(Parsed) {}

    // The look of the numbers the formula in the cell reads; none when they have none of the
    // looks a result takes, or when it subtracts dates. Kept with the formula from the first
    // time it is asked after the formula was computed until it is computed again.
    std::optional<TTypedNumber> ResultLook(int ACol, int ARow);
    // The look of a cell (of the formula in it when Follow is set), looking at no more than
    // Budget cells more.
    std::optional<TTypedNumber> CellLook(int ACol, int ARow, bool Follow, int& Budget);

private:
    std::optional<TTypedNumber> FormulaLook(int ACol, int ARow, int& Budget);

    TQuillSpreadGrid& FGrid;
    TParsedFormulas& FParsed;
};

} // namespace spreadsheet
