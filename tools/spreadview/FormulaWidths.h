// Column widths while a sheet shows its formulas instead of their results.
#pragma once

#include <vector>

class TQuillSpreadGrid;

namespace tools {

// The widths of every column of Grid, fixed ones too.
std::vector<int> ColumnWidths(const TQuillSpreadGrid& Grid);
// Gives the columns the widths Widths recorded, as many as both have.
void SetColumnWidths(TQuillSpreadGrid& Grid, const std::vector<int>& Widths);
// Widens each column to show the longest formula it holds whole, up to MostFormulaWidth pixels;
// a column wide enough already, or holding no formula, keeps its width.
void WidenColumnsToFormulas(TQuillSpreadGrid& Grid);

// As wide as a column gets for its formulas: a page of formula text stays readable in a window.
constexpr int MostFormulaWidth = 480;

} // namespace tools
