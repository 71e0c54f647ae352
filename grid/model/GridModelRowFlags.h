// What the row and column flags ask of the grid: how its mouse settings
// keep a row's selection flag, its current row, the events a row's flag
// fires, and the repaints. The grid answers through its own members, so
// that the grid's events take part as they always did.
#pragma once

namespace grid {

// Rows are display rows unless a name says otherwise.
class TRowFlagOwner {
public:
    // Row selection flags are kept by real row.
    virtual bool RowSelectPersistent() const = 0;
    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    virtual int FixedRows() const = 0;
    virtual int Row() const = 0;
    // Makes ARow current with the grid's own reports.
    virtual void StepToRow(int ARow) = 0;
    // Whether the selection flag at AFlagIndex may become Value (asked only
    // when it changes), and the notice that it was set.
    virtual bool AllowRowSelect(int AFlagIndex, bool Value) = 0;
    virtual void RowSelectSet(int AFlagIndex) = 0;
    virtual void RepaintRow(int ARow) = 0;
    virtual void RepaintCol(int ACol) = 0;

protected:
    ~TRowFlagOwner() = default;
};

} // namespace grid
