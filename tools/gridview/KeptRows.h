// A workbook's sheet in a grid whose rows a person inserts, deletes and moves in place (Insert
// and Delete, Undo and Redo): the rows' lasting names tell a save over the workbook as read
// which row of the file each grid row is, so that what the grid does not hold (names,
// conditional formats, charts, page breaks, formulas kept as read) follows its row.
#pragma once

#include "tools/common/AnyGridFile.h"

class TQuillStringGrid;

namespace gridview {

// Names Grid's rows as they stand once the sheet Kept read into it is laid out.
void NameRowsAsRead(const tools::TWorkbookKept& Kept, TQuillStringGrid& Grid);
// Kept with the rows inserted into Grid and deleted from it since, for a save to write over;
// Kept itself stays as read, for the next save to start from.
tools::TWorkbookKept KeptWithRowsSince(const tools::TWorkbookKept& Kept, TQuillStringGrid& Grid);

} // namespace gridview
