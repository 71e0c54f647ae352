// What the model's cell store asks of the grid when it reads or writes a
// cell by real row or copies another grid's cells: the grid's accessors of
// shown cells (merged areas, display-text events), its store of a text, its
// property objects, and its hiding and sizing. The grid answers through its own
// members, so that a derived grid's overrides and the grid's events take
// part as they always did.
#pragma once

#include "grid/model/GridLines.h"

#include <string>

class TObject;

namespace grid {

// Rows are display rows unless a name says real; columns are real ones.
class TCellStoreOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map.
    const TGridLines& Lines;

    explicit TCellStoreOwner(const TGridLines& ALines) noexcept : Lines(ALines) {}
    // A shown row's cell as the grid shows it, and its write of one.
    virtual std::string ShownText(int ACol, int ARow) = 0;
    virtual void SetShownText(int ACol, int ARow, const std::string& Value) = 0;
    virtual void SetShownObject(int ACol, int ARow, TObject* Value) = 0;
    // The display-text events for a hidden row's cell, given by real row.
    virtual void HiddenDisplayText(int ACol, int AReal, std::string& Text) = 0;
    // The grid's store of a text by real row (the footer's totals follow).
    virtual void StoreCellText(int ACol, int AReal, const std::string& Value) = 0;
    // A new property object of the grid for a cell of a real row, holding the graphic the cell's
    // slim object (SlimCellObject.h), if it has one, stands for.
    virtual TObject* NewCellProperties(int ACol, int AReal) = 0;

    // The grid's counts, hiding, clearing and sizing, for a copy of cells.
    virtual void UnHideRowsAll() = 0;
    virtual void UnHideColumnsAll() = 0;
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) = 0;
    virtual void SetColCount(int Value) = 0;
    virtual void SetRowCount(int Value) = 0;
    virtual void HideRow(int AReal) = 0;
    virtual void HideColumn(int ACol) = 0;

protected:
    ~TCellStoreOwner() = default;
};

} // namespace grid
