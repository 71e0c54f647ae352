// The grid the grid targets load into. Making a grid costs far more than
// loading a small input (its controls, glyphs and settings, and the coverage
// all that code leaves to be collected), so a process makes one grid and
// brings it back before each input to a new grid's cells and shape: no hidden
// or merged cells, the size and fixed rows and columns it was made with.
// Settings a target changes it sets again for each input.
#pragma once

#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"

inline TQuillStringGrid& FreshGrid()
{
    struct TMade {
        TQuillStringGrid* Grid;
        int Cols, Rows, FixedCols, FixedRows;
    };
    // Kept for the life of the process.
    static const TMade made = [] {
        backend::InstallHeadlessBackend();
        auto* grid = new TQuillStringGrid(nullptr);
        return TMade{grid, grid->ColCount(), grid->RowCount(), grid->FixedCols(), grid->FixedRows()};
    }();
    TQuillStringGrid& grid = *made.Grid;
    grid.UnHideColumnsAll();
    grid.UnHideRowsAll();
    grid.SplitAllCells();
    grid.ClearAll();
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetColCount(made.Cols);
    grid.SetRowCount(made.Rows);
    grid.SetFixedCols(made.FixedCols);
    grid.SetFixedRows(made.FixedRows);
    return grid;
}
