#include "spreadsheet/FilledCells.h"

#include <algorithm>

#include "grid/QuillGrid.h"

namespace spreadsheet {

void FilledCells(const TQuillStringGrid& Grid, TGridRect Area, std::vector<TGridCoord>& Out,
                 bool (*Texts)(std::string_view))
{
    Out.clear();
    Area.Left = std::max(Area.Left, 0);
    Area.Top = std::max(Area.Top, 0);
    Area.Right = std::min(Area.Right, Grid.ColCount() - 1);
    Area.Bottom = std::min(Area.Bottom, Grid.RowCount() - 1);
    if (Area.Right < Area.Left || Area.Bottom < Area.Top) return;
    // Found row by row, handed out column by column: a counting sort on the column, needed
    // only when the cells found lie in more than one column.
    std::vector<grid::TFilledCell> filled;
    std::vector<int> start(static_cast<size_t>(Area.Right - Area.Left) + 2, 0);
    for (int r = Area.Top; r <= Area.Bottom; ++r) {
        Grid.FilledTexts(r, Area.Left, Area.Right, filled);
        for (const grid::TFilledCell cell : filled) {
            if (Texts && !Texts(*cell.Text)) continue;
            Out.push_back({cell.Col, r});
            ++start[static_cast<size_t>(cell.Col - Area.Left) + 1];
        }
    }
    if (std::is_sorted(Out.begin(), Out.end(), [](TGridCoord a, TGridCoord b) { return a.X < b.X; })) return;
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    const std::vector<TGridCoord> byRow = std::move(Out);
    Out.assign(byRow.size(), TGridCoord{});
    for (const TGridCoord cell : byRow) Out[static_cast<size_t>(start[static_cast<size_t>(cell.X - Area.Left)]++)] = cell;
}

} // namespace spreadsheet
