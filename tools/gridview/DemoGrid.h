// What the grid viewer puts into a grid: rows of texts, and the
// demonstration of fixed cells, merged cells, check boxes, a progress cell
// and an HTML cell.
#pragma once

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
// Keeps the demonstration's shape while it is edited: its amounts aligned right, and the rows
// and columns a paste adds numbered in the row headers and headed as the demonstration's are,
// each new row with its check box and bar.
void KeepDemoShape(TQuillStringGrid& Grid);

} // namespace gridview
