// Values a workbook cell holds that a grid cell keeps only as text: a logical (TRUE), an error
// value (#DIV/0!), a formula's result that the grid does not compute. The value lives in the
// cell's own object and stands while the cell holds the text it held then, so a workbook written
// from the grid stores a value of the same kind again, and a cell typed over holds what was typed.
#pragma once

#include "platform/rtl/Variant.h"

class TQuillStringGrid;

namespace spreadsheet {

class TKeptResultGraphic;

// The cell's object that keeps a value, made in place of (and from) its graphic when it has none;
// null for a cell outside the grid or holding an object of the program's own.
TKeptResultGraphic* KeptResultGraphicOf(TQuillStringGrid& Grid, int ACol, int ARow);
// Keeps Value for the cell's text now: a spreadsheet grid as a formula's stored result, any
// other grid as the cell's value of its kind.
void KeepWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow, const Variant& Value);
// The value kept for the cell's text; null when none was kept or the cell holds another text.
const Variant* KeptWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow);

} // namespace spreadsheet
