// A workbook's sheet shows in gridview as values: a formula shows the value the workbook stored,
// or, where the workbook stored none (as programs that do not calculate write workbooks), the
// value it computes to here, as gridconv computes it.
#pragma once

#include <string>
#include <vector>

class TQuillStringGrid;

namespace spreadsheet {
class TWorkbookAsRead;
}

namespace gridview {

// Fills the cells of Grid, which shows sheet Sheet (the first when empty) of workbook FileName
// from its first saved cell on, whose formulas the workbook stored no value for. Each cell filled
// counts as read as it shows in AsRead, the workbook read into Grid (when given), so that a save
// over the file keeps its formula. Returns the formulas left empty, as this program does not
// compute them, a line per cell ("B2: =MOD(A2,3)").
std::vector<std::string> ComputeUnstoredFormulas(TQuillStringGrid& Grid, const std::string& FileName,
                                                 const std::string& Sheet, spreadsheet::TWorkbookAsRead* AsRead);

// The formulas of workbook FileName, on any sheet, that this program does not compute (a function
// it lacks, another workbook read, an array formula), a line per cell ("Data!B2: =CUBEVALUE(...)"): the results a
// save keeps for them are the ones the file stores.
std::vector<std::string> FormulasNotComputed(const std::string& FileName);
// A workbook just saved over the file it was read from, its cells changed as a grid shows them
// and its formulas kept with the results the file stored: every formula is computed again, here,
// from the cells as saved, and each result that changed is written over the file, so that no
// formula stores a result its cells no longer give. One not computed here keeps its result.
void ComputeSavedFormulas(const std::string& FileName);

} // namespace gridview
