// What the model's work over areas of cells asks of the grid: its counts,
// the texts as it shows them, its own write of a cell (which repaints and
// tells the footer and the editor), its merged areas and the objects it
// keeps in cells. The grid answers through its own members, so that a
// derived grid's overrides and the grid's events take part as they always
// did.
#pragma once

#include "grid/model/GridLines.h"

#include <functional>
#include <string>

#include "platform/graphics/Types.h"

class TObject;

namespace grid {

// Rows are display rows; a column is real where the member says so.
class TCellAreaOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map.
    const TGridLines& Lines;

    explicit TCellAreaOwner(const TGridLines& ALines) noexcept : Lines(ALines) {}
    // The text as shown: a merged area's base cell, after the display-text
    // events.
    virtual std::string ShownText(int ACol, int ARow) = 0;
    virtual void WriteCellText(int ACol, int ARow, const std::string& Value) = 0;
    // The grid's write of a shown cell: a merged area's base cell, the
    // footer row, the repaint.
    virtual void SetShownText(int ACol, int ARow, const std::string& Value) = 0;
    // Cells of the area changed: the grid's change events fire.
    virtual void CellsChanged(const TRect& Area) = 0;
    // Clearing leaves the objects in cells alone.
    virtual bool ClearTextOnly() const = 0;
    virtual void FreeCellObject(TObject* Object) = 0;
    virtual void RemoveCols(int ColIndex, int CCount) = 0;

    // Merged areas, by display cell.
    virtual bool IsBaseCell(int ACol, int ARow) const = 0;
    virtual bool IsMergedBase(int ACol, int ARow) const = 0;
    virtual TPoint CellSpan(int ACol, int ARow) const = 0;
    virtual bool RowSpanIdentical(int ARow1, int ARow2) const = 0;
    virtual bool ColSpanIdentical(int ACol1, int ACol2) const = 0;
    virtual void MergeCells(int ACol, int ARow, int SpanX, int SpanY) = 0;
    virtual void SplitCells(int ACol, int ARow) = 0;

protected:
    ~TCellAreaOwner() = default;
};

} // namespace grid
