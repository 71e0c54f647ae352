// Column widths while a sheet shows its formulas instead of their results.
#include "tools/spreadview/FormulaWidths.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "spreadsheet/QuillSprd.h"

namespace tools {

// Records a grid's column widths, widens columns to fit formula text, and puts recorded widths
// back. Widening keeps no record of what it replaced, so a caller must take ColumnWidths first and
// hand that list to SetColumnWidths afterwards.
std::vector<int> ColumnWidths(const TQuillSpreadGrid& Grid)
{
    std::vector<int> widths;
    for (int c = 0; c < Grid.ColCount(); ++c) widths.push_back(Grid.ColWidths(c));
    return widths;
}

void SetColumnWidths(TQuillSpreadGrid& Grid, const std::vector<int>& Widths)
{
    // With 30 columns and 27 recorded widths, the last three columns keep the width they have.
    const int count = std::min(Grid.ColCount(), static_cast<int>(Widths.size()));
    for (int c = 0; c < count; ++c)
        if (Grid.ColWidths(c) != Widths[static_cast<size_t>(c)]) Grid.SetColWidths(c, Widths[static_cast<size_t>(c)]);
}

void WidenColumnsToFormulas(TQuillSpreadGrid& Grid)
{
    TCanvas& canvas = *Grid.Canvas();
    // TextWidth measures in the canvas's current font, so the grid's font is set before measuring.
    canvas.Font()->Assign(&Grid.Font());
    // The text's margins on both sides, as a cell draws it.
    const int margins = 2 * Grid.XYOffset().X + 4;
    std::vector<int> needed(static_cast<size_t>(Grid.ColCount()), 0);
    std::vector<int> filled;
    for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r) {
        Grid.FilledColumns(r, Grid.FixedCols(), Grid.ColCount() - 1, filled);
        for (const int c : filled)
            if (Grid.HasFormula(c, r))
                needed[static_cast<size_t>(c)] =
                    std::max(needed[static_cast<size_t>(c)], canvas.TextWidth(Grid.Cells(c, r)) + margins);
    }
    for (int c = Grid.FixedCols(); c < Grid.ColCount(); ++c) {
        // A formula needing 600 pixels is capped at 480: a column at 100 grows to 480, one at 500
        // stays.
        const int width = std::min(needed[static_cast<size_t>(c)], MostFormulaWidth);
        if (width > Grid.ColWidths(c)) Grid.SetColWidths(c, width);
    }
}

} // namespace tools
