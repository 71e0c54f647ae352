// What the grid viewer puts into a grid: rows of texts, and the
// demonstration of fixed cells, merged cells, check boxes, a progress cell
// and an HTML cell.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TQuillStringGrid;

namespace gridview {

using TTextRows = std::vector<std::vector<std::string>>;

// Sizes the grid to the rows (the first row and column become fixed) and
// fills it.
void FillGrid(TQuillStringGrid& Grid, const TTextRows& Rows);
// A grid of eight columns and twelve rows showing what the grid can draw.
void FillDemoGrid(TQuillStringGrid& Grid);
// How columns are headed: numbered ("Column 8") as the demonstration's and a file's added
// columns are, or by their letters (A, B, ... AA) as a workbook sheet's.
enum class ColumnHeadingStyle { Numbered, Letters };
// Heads every column of Grid from From on whose header cell is empty; the first column after
// the row headers is column 1, or A.
void HeadAddedColumns(TQuillStringGrid& Grid, int From, ColumnHeadingStyle Style);
// Shows a number in each row header left empty, the data row's place from 1 (a row a filter
// hides keeps its place): the fixed column of a file's grid and of the demonstration. The number
// is drawn, never held by the cell, so a sort, its undoing, a paste that adds rows or another
// file read leave every row its place and change nothing to save. Numbers show while Shown
// answers yes (always without it).
void ShowRowNumbers(TQuillStringGrid& Grid, std::function<bool()> Shown = {});
// Keeps the demonstration's shape while it is edited: its amounts aligned right and edited as
// numbers, and the rows and columns a paste adds numbered in the row headers and headed as the
// demonstration's are, each new row with its check box and bar.
void KeepDemoShape(TQuillStringGrid& Grid);

} // namespace gridview
