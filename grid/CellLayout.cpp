// Reads the grid's layout from its platform axes, its fixed lines and its index maps.
#include "grid/CellLayout.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/ShownBaseCell.h"
#include "grid/model/GridShape.h"

namespace grid {

int TCellLayout::ColCount() const noexcept { return FGrid.ColCount(); }
int TCellLayout::RowCount() const noexcept { return FGrid.RowCount(); }
// The qualified call reads the platform grid's own count, past any FixedCols of a derived grid.
// The shape's fixed lines then turn it into the count answered here, so the two numbers may
// differ.
int TCellLayout::FixedCols() const noexcept { return FShape.FixedColLines().Shown(FGrid.TCustomGrid::FixedCols()); }
// Rows go the same way as the columns: the platform's own count first, then the shape's fixed row
// lines.
int TCellLayout::FixedRows() const noexcept { return FShape.FixedRowLines().Shown(FGrid.TCustomGrid::FixedRows()); }
int TCellLayout::FixedRightCols() const noexcept { return FShape.FixedRightCols(); }
int TCellLayout::FixedFooters() const noexcept { return FShape.FixedFooters(); }
int TCellLayout::TotalColCount() const { return FGrid.TotalColCount(); }
// Worked out as a difference, so shown and hidden columns add up to TotalColCount: 10 columns in
// all with 7 shown give 3.
int TCellLayout::NumHiddenColumns() const { return FGrid.TotalColCount() - FGrid.ColCount(); }

int TCellLayout::LeftCol() const noexcept { return FGrid.LeftCol(); }
int TCellLayout::TopRow() const noexcept { return FGrid.TopRow(); }
int TCellLayout::VisibleColCount() const { return FGrid.VisibleColCount(); }
int TCellLayout::VisibleRowCount() const { return FGrid.VisibleRowCount(); }
int TCellLayout::ClientWidth() const { return FGrid.ClientWidth(); }
int TCellLayout::ClientHeight() const { return FGrid.ClientHeight(); }
int TCellLayout::GridLineWidth() const noexcept { return FGrid.GridLineWidth(); }
int TCellLayout::DefaultRowHeight() const noexcept { return FGrid.DefaultRowHeight(); }

int TCellLayout::ColWidth(int ACol) const { return FGrid.ColWidths(ACol); }
int TCellLayout::RowHeight(int ARow) const { return FGrid.RowHeights(ARow); }
std::int64_t TCellLayout::ColOffset(int ACol) const { return FGrid.ColOffset(ACol); }
std::int64_t TCellLayout::RowOffset(int ARow) const { return FGrid.RowOffset(ARow); }

int TCellLayout::RealColIndex(int ACol) const { return FGrid.RealColIndex(ACol); }
int TCellLayout::DisplColIndex(int ACol) const { return FGrid.DisplColIndex(ACol); }
int TCellLayout::RealRowIndex(int ARow) const { return FGrid.RealRowIndex(ARow); }

TRect TCellLayout::CellRect(int ACol, int ARow) const { return FGrid.CellRect(ACol, ARow); }
TGridCoord TCellLayout::CellAt(int X, int Y) const { return FGrid.MouseCoord(X, Y); }
TPoint TCellLayout::CellSize(int ACol, int ARow) const { return FGrid.CellSize(ACol, ARow); }
TRect TCellLayout::CellContentRect(int ACol, int ARow) const { return FGrid.CellContentRect(ACol, ARow); }
TPoint TCellLayout::BaseCell(int ACol, int ARow) const { return ShownBaseCell(FGrid, ACol, ARow); }
// Both sides are display coordinates, so the cell must not be translated to a real column before
// this test.
bool TCellLayout::IsBaseCell(int ACol, int ARow) const { return BaseCell(ACol, ARow) == TPoint{ACol, ARow}; }
TRect TCellLayout::FullCell(int ACol, int ARow) const { return ShownFullCell(FGrid, ACol, ARow); }

TPoint TCellLayout::CellSpan(int ACol, int ARow) const
{
    // Right and Bottom name the area's last column and row, not the ones after it. An area over
    // columns 2 to 4 and rows 5 to 6 therefore gives (2, 1), and an area of one cell gives (0, 0).
    const TRect area = FullCell(ACol, ARow);
    return {area.Right - area.Left, area.Bottom - area.Top};
}

TPoint TCellLayout::CellExt(int ACol, int ARow) const
{
    // The distance is measured from the cell asked about and not from the area's first cell. In an
    // area over columns 2 to 4, column 2 gives 2, column 3 gives 1 and column 4 gives 0.
    const TRect area = FullCell(ACol, ARow);
    return {area.Right - ACol, area.Bottom - ARow};
}

// The grid's test takes a real column, so the display column is translated first, while the row
// goes through unchanged. Passing ACol itself would test another column once columns are hidden or
// moved.
bool TCellLayout::IsXMergedCell(int ACol, int ARow) const { return FGrid.IsXMergedCell(FGrid.RealColIndex(ACol), ARow); }
bool TCellLayout::IsYMergedCell(int ACol, int ARow) const { return FGrid.IsYMergedCell(FGrid.RealColIndex(ACol), ARow); }

bool TCellLayout::MirroredLayout() const noexcept { return FGrid.MirroredLayout(); }
int TCellLayout::LayoutX(int X) const { return FGrid.LayoutX(X); }
TRect TCellLayout::LayoutRect(const TRect& R) const { return FGrid.LayoutRect(R); }

} // namespace grid
