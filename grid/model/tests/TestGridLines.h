// The shown lines of a test's grid: a grid of no lines unless the test's own
// grid answers a count or a size itself.
#pragma once

#include "grid/model/GridLines.h"

struct TTestGridLines : grid::TGridLines {
    // These lines, for the owner a test's grid also is.
    const grid::TGridLines& AsLines() const noexcept { return *this; }

    int ColCount() const override { return 0; }
    int RowCount() const override { return 0; }
    int FixedCols() const override { return 0; }
    int FixedRows() const override { return 0; }
    int FixedRightCols() const override { return 0; }
    int FixedFooters() const override { return 0; }
    int TotalColCount() const override { return ColCount(); }
    int TopRow() const override { return FixedRows(); }
    int ClientWidth() const override { return 0; }
    int DefaultRowHeight() const override { return 0; }
    int ColWidth(int) const override { return 0; }
    int RowHeight(int) const override { return 0; }
    int RealColIndex(int ACol) const override { return ACol; }
    int DisplColIndex(int ACol) const override { return ACol; }
};
