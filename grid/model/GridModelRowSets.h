// What selecting, removing and clearing sets of rows and columns asks of
// the grid: how its mouse selects, its selection, flag setters and check
// boxes, and its own removing and
// clearing steps, so that a derived grid's overrides (RemoveRows,
// RemoveCols, ClearRect ...) and the events they fire take part as they
// always did.
#pragma once

#include "grid/model/GridLines.h"

#include <vector>

#include "grid/model/GridModelStructure.h"

namespace grid {

// Rows and columns are display indexes unless a name says otherwise.
class TRowSetOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map.
    const TGridLines& Lines;

    explicit TRowSetOwner(const TGridLines& ALines) noexcept : Lines(ALines) {}
    // Rows or columns are selected one by one (their flags); a row's flag
    // is kept by real row.
    virtual bool DisjunctRowSelect() const = 0;
    virtual bool DisjunctColSelect() const = 0;
    virtual bool RowSelectPersistent() const = 0;
    virtual TCellBlock Selection() const = 0;
    virtual void SetSelection(const TCellBlock& Block) = 0;
    // The grid's flag setters, which ask and announce as the grid does.
    virtual void SetRowSelect(int AFlagIndex, bool Value) = 0;
    virtual void SetColSelect(int ACol, bool Value) = 0;
    // False for a cell without a check box.
    virtual bool CheckBoxState(int ACol, int ARow, bool& Checked) = 0;

    // The grid's own steps.
    virtual void RemoveRows(int RowIndex, int RCount) = 0;
    virtual void RemoveRowRange(int ARow, int ACount) = 0;
    virtual void FreeRowObjects(int AReal) = 0;
    virtual void DeleteRowBlock(int ARow, int ACount) = 0;
    virtual void NoteRowsRemoved(int Count) = 0;
    virtual void RemoveFlaggedRows(const std::vector<bool>& Drop) = 0;
    virtual void RemoveShownCols(int FromDispl, int ToDispl) = 0;
    virtual void RemoveFlaggedCols(bool Flagged) = 0;
    virtual void ClearRowSelect() = 0;
    virtual void ClearColSelect() = 0;
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) = 0;

protected:
    ~TRowSetOwner() = default;
};

} // namespace grid
