// What the model's cell store asks of the grid when it reads or writes a
// cell by real row, copies another grid's cells or writes a cell: the
// grid's accessors of shown cells (merged areas, display-text events), its
// store of a text, its property objects, its hiding and sizing, and the
// repaints and footer a write brings. The grid answers through its own
// members, so that a derived grid's overrides and the grid's events take
// part as they always did.
#pragma once

#include <string>

class TObject;

namespace grid {

// Rows are display rows unless a name says real; columns are real ones.
class TCellStoreOwner {
public:
    // A shown row's cell as the grid shows it, and its write of one.
    virtual std::string ShownText(int ACol, int ARow) = 0;
    virtual void SetShownText(int ACol, int ARow, const std::string& Value) = 0;
    virtual void SetShownObject(int ACol, int ARow, TObject* Value) = 0;
    // The display-text events for a hidden row's cell, given by real row.
    virtual void HiddenDisplayText(int ACol, int AReal, std::string& Text) = 0;
    // The grid's store of a text by real row (the footer's totals follow).
    virtual void StoreCellText(int ACol, int AReal, const std::string& Value) = 0;
    // Repaints a cell of a display row when its column shows.
    virtual void RepaintShownColumn(int ACol, int ARow) = 0;
    // A new property object of the grid for a cell of a real row.
    virtual TObject* NewCellProperties(int ACol, int AReal) = 0;

    // The grid's counts, hiding, clearing and sizing, for a copy of cells.
    virtual int RowCount() const = 0;
    virtual int TotalColCount() const = 0;
    virtual void UnHideRowsAll() = 0;
    virtual void UnHideColumnsAll() = 0;
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) = 0;
    virtual void SetColCount(int Value) = 0;
    virtual void SetRowCount(int Value) = 0;
    virtual void HideRow(int AReal) = 0;
    virtual void HideColumn(int ACol) = 0;
    virtual void Invalidate() = 0;

protected:
    ~TCellStoreOwner() = default;
};

// A write of a cell's text: the grid's store (a derived grid may keep its
// own), the footer, the repaint of the cell when the grid draws and of the
// in-place editor over it. TGridModel::WriteCellText calls a final owner
// without a virtual call per write.
class TCellWriteOwner {
public:
    virtual void SetGridCell(int ACol, int ARow, const std::string& Value) = 0;
    virtual void FooterCellEdited(int ACol, int ARow) = 0;
    virtual int DisplColIndex(int ACol) = 0;
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    // Whether the grid repaints now (not under BeginUpdate, which repaints
    // the whole grid once at the end).
    virtual bool RedrawOn() const = 0;
    virtual void InvalidateCell(int ACol, int ARow) = 0;
    virtual bool EditorMode() const = 0;
    virtual int Col() const = 0;
    virtual int Row() const = 0;
    virtual void InvalidateEditor() = 0;

protected:
    ~TCellWriteOwner() = default;
};

} // namespace grid
