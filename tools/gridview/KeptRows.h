// A workbook's sheet in a grid whose rows a person inserts, deletes and moves in place (Insert
// and Delete, Undo and Redo): the rows' lasting names tell a save over the workbook as read
// which row of the file each grid row is, so that what the grid does not hold (names,
// conditional formats, charts, page breaks, formulas kept as read) follows its row.
#pragma once

#include "tools/common/AnyGridFile.h"

#include <string>
#include <vector>

class TQuillStringGrid;

namespace gridview {

// Names Grid's rows as they stand once the sheet Kept read into it is laid out.
void NameRowsAsRead(const tools::TWorkbookKept& Kept, TQuillStringGrid& Grid);
// Kept with the rows inserted into Grid and deleted from it since, for a save to write over;
// Kept itself stays as read, for the next save to start from.
tools::TWorkbookKept KeptWithRowsSince(const tools::TWorkbookKept& Kept, TQuillStringGrid& Grid);
// What a save over Kept cannot keep of Grid's sheet, named Sheet, after its rows were sorted into
// another order or its columns dragged by their headings, a line each, for the save to name before
// it writes: such lines are written as the grid shows them, over the cells read where they stand.
std::vector<std::string> MovesNotKept(const tools::TWorkbookKept& Kept, TQuillStringGrid& Grid,
                                      const std::string& Sheet);

} // namespace gridview
