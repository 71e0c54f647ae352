// Where the string grid's cells lie and how its view maps them: the counts
// and fixed lines, column widths and row heights, the display and real
// indexes, merged areas and the mirroring of a right-to-left grid. The grid
// hands it to what paints, prints and works it, which read it as data; each
// answer is read from the grid's axes and model as they stand.
#pragma once

#include <cstdint>

#include "grid/model/GridLines.h"
#include "platform/graphics/GridTypes.h"
#include "platform/graphics/Types.h"

class TBaseGrid;

namespace grid {

class TGridShape;

class TCellLayout final : public TGridLines {
public:
    TCellLayout(TBaseGrid& Grid, const TGridShape& Shape) noexcept : FGrid(Grid), FShape(Shape) {}

    // Counts of shown columns and rows, and the fixed lines at each edge.
    int ColCount() const noexcept override;
    int RowCount() const noexcept override;
    int FixedCols() const noexcept override;
    int FixedRows() const noexcept override;
    int FixedRightCols() const noexcept override;
    int FixedFooters() const noexcept override;
    // Every column, the hidden ones included, and those hidden besides the shown ones.
    int TotalColCount() const override;
    int NumHiddenColumns() const;

    // The first scrolling column and row shown, how many are wholly
    // visible, and the client area they are shown in.
    int LeftCol() const noexcept;
    int TopRow() const noexcept override;
    int VisibleColCount() const;
    int VisibleRowCount() const;
    int ClientWidth() const override;
    int ClientHeight() const;
    int GridLineWidth() const noexcept;
    int DefaultRowHeight() const noexcept override;

    // Sizes by display column and row; pixels from the start of column
    // (row) 0 to the start of ACol (ARow), lines included.
    int ColWidth(int ACol) const override;
    int RowHeight(int ARow) const override;
    std::int64_t ColOffset(int ACol) const;
    std::int64_t RowOffset(int ARow) const;

    // A display column's real column and back; a shown row's real row.
    int RealColIndex(int ACol) const override;
    int DisplColIndex(int ACol) const override;
    int RealRowIndex(int ARow) const;

    // A cell's rectangle in client coordinates (a merged area's whole), its
    // size, and the room its content is drawn in inside its grid lines.
    TRect CellRect(int ACol, int ARow) const;
    // The cell under the client point (X, Y), (-1, -1) off the cells.
    TGridCoord CellAt(int X, int Y) const;
    TPoint CellSize(int ACol, int ARow) const;
    TRect CellContentRect(int ACol, int ARow) const;
    // Of the merged area a shown cell (display column) belongs to: its
    // top-left cell, whether the cell is that one, the whole area, the
    // columns and rows it spans past its first, and how far it reaches past
    // the cell. Merged areas are kept by real column and shown over the
    // display columns they span.
    TPoint BaseCell(int ACol, int ARow) const;
    bool IsBaseCell(int ACol, int ARow) const;
    TRect FullCell(int ACol, int ARow) const;
    TPoint CellSpan(int ACol, int ARow) const;
    TPoint CellExt(int ACol, int ARow) const;
    // Whether the cell lies in an area merged across columns (rows).
    bool IsXMergedCell(int ACol, int ARow) const;
    bool IsYMergedCell(int ACol, int ARow) const;

    // A right-to-left grid mirrors its left-to-right picture: LayoutX and
    // LayoutRect map client coordinates into that picture and back.
    bool MirroredLayout() const noexcept;
    int LayoutX(int X) const;
    TRect LayoutRect(const TRect& R) const;

    // The grid's shape the layout reads its fixed lines from: what is saved,
    // the columns left out of sorting.
    const TGridShape& Shape() const noexcept { return FShape; }

private:
    TBaseGrid& FGrid;
    const TGridShape& FShape;
};

} // namespace grid
