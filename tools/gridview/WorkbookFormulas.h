// A workbook's sheet shows in gridview as values: a formula shows the value the workbook stored,
// or, where the workbook stored none (as programs that do not calculate write workbooks), the
// value it computes to here, as gridconv computes it.
#pragma once

#include <string>
#include <vector>

class TQuillStringGrid;

namespace gridview {

// Fills the cells of Grid, which shows sheet Sheet (the first when empty) of workbook FileName
// from its first saved cell on, whose formulas the workbook stored no value for. Returns the
// formulas left empty, as this program does not compute them, a line per cell ("B2: =MOD(A2,3)").
std::vector<std::string> ComputeUnstoredFormulas(TQuillStringGrid& Grid, const std::string& FileName,
                                                 const std::string& Sheet);

} // namespace gridview
