// How far a sheet of a .xls workbook reaches, and the one check, shared by every save of a
// grid as a workbook, that the grid's filled cells fit in it.
#pragma once

#include "platform/graphics/GridTypes.h"

#include <optional>
#include <string>
#include <string_view>

class TQuillStringGrid;
class TQuillSpreadGrid;

namespace spreadsheet {

inline constexpr int WorkbookSheetRows = 65536;
inline constexpr int WorkbookSheetCols = 256;
// The characters a cell's text holds.
inline constexpr int WorkbookCellTextChars = 32767;
// A formula of a .xls workbook names a sheet by a signed 16-bit index, so no formula reaches a
// sheet past this many: a workbook naming more is refused before any sheet is read.
inline constexpr int WorkbookMostSheets = 32767;

// Throws, naming the count, when a workbook of Count sheets is more than a workbook holds:
// "a .xls workbook holds at most 32,767 sheets, and this one names 40,000."
void CheckWorkbookSheetCount(int Count);

// Null when every cell of Grid that holds something, from GridFirst on, lands inside a .xls
// sheet, GridFirst going to the sheet's row and column SheetFirst (both counted from 1);
// empty rows and columns past the sheet's end do not count. Else why not, naming the row or
// column as the sheet counts them: "a .xls workbook holds 65,536 rows, and row 70,001<Where>
// holds data."
std::optional<std::string> WorkbookRoomShortfall(const TQuillStringGrid& Grid, TGridCoord GridFirst,
                                                 TGridCoord SheetFirst, std::string_view Where = {});

// Grows Grid until every cell its formulas name in it is one of its cells, so that a cell past
// the data of a file is an empty cell to them, as on a sheet, not one outside the grid. It grows
// no farther than a sheet of a .xls workbook reaches. A grid bound to others (SetBinder) grows
// those its formulas name too, so call it once every grid is bound.
void MakeRoomForNamedCells(TQuillSpreadGrid& Grid);

// Whether Formula, a formula of Grid, names a cell past the last column or row of its grid (or
// of a sheet bound to Grid) that a .xls sheet still holds: an error here, an empty cell to a
// spreadsheet reading the saved workbook.
bool NamesCellsPastItsSheet(TQuillSpreadGrid& Grid, std::string_view Formula);

} // namespace spreadsheet
