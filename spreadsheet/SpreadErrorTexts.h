// What a spreadsheet grid's cell in error says: in the cell, by the grid's error display; as
// the workbook's error value; and to a person, in the hint and the programs' messages.
#pragma once

#include <string>

class TQuillSpreadGrid;

namespace spreadsheet {

// What a cell in error shows by the grid's error display; Formula is what edFormula shows.
std::string ShownError(TQuillSpreadGrid& Grid, int ACol, int ARow, const std::string& Formula);
// The workbook's error value a cell in error shows ("#DIV/0!"); the grid's ErrorText where
// the kind is not known.
std::string ErrorValueOf(TQuillSpreadGrid& Grid, int ACol, int ARow);
// The text of the cell's error kind, with the name of a sheet its formula reads that no bound
// grid carries, or of a function it calls that the grid does not compute.
std::string ErrorMessageOf(TQuillSpreadGrid& Grid, int ACol, int ARow);
// The error value, then what went wrong in a person's words ("#VALUE! ROUND takes 1 argument, got 3").
std::string ErrorHintOf(TQuillSpreadGrid& Grid, int ACol, int ARow);

} // namespace spreadsheet
