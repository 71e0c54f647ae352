// A grid file of any format the grid reads or writes, binary workbooks (.xls) included, by its
// extension: what gridconv converts and gridview opens and saves.
#pragma once

#include <string>

class TQuillStringGrid;

namespace tools {

// Reads or writes FileName in the format its extension names; a workbook's first sheet fills
// the grid from its first cell. Writing takes every row, those a filter or a folded node hides
// included. Errors raise an exception saying what failed.
void LoadAnyGridFile(TQuillStringGrid& Grid, const std::string& FileName);
void SaveAnyGridFile(TQuillStringGrid& Grid, const std::string& FileName);
// Whether a file of that name can be read back into a grid.
bool ReadableGridFile(const std::string& FileName);
// The extensions, as "*.csv;*.txt;...;*.xls" for a file dialog's filter.
std::string AnyGridFileMask();

} // namespace tools
