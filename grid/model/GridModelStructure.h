// What the model's row and column blocks ask of the grid whose structure
// they change: its platform axes (counts, row heights, column widths, the
// current cell and the selection), the objects it keeps in cells and the
// notices its events hang on. The grid answers through its own members, so
// that a derived grid's overrides and the grid's events take part as they
// always did; its settings, which no structure change alters, come as data.
#pragma once

#include "grid/model/GridLines.h"

#include <string>
#include <vector>

#include "grid/model/FooterTotals.h"
#include "platform/graphics/Types.h"
#include "platform/ui/grids/GridViewState.h"

class TObject;

namespace grid {

// A block of cells, inclusive on every side, as a selection holds it.
struct TCellBlock {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TCellBlock&, const TCellBlock&) = default;
};

// The footer strip's row as a change of the row count finds it: its real
// and display row, the count asked for and the texts it shows.
struct TFooterRowCarry {
    int OldReal = -1;
    int OldRow = -1;
    int NewCount = 0;
    std::vector<std::string> Texts;
};

// What the view does once DeleteRowBlock removed rows, in this order:
// scroll back to TopRow and make Row current again (-1: neither), or park
// the selection when no normal row is left; then the controls in cells
// follow and the cells of Changed are announced.
struct TRowBlockRemoved {
    int TopRow = -1;
    int Row = -1;
    bool ParkSelection = false;
    TRect Changed;
};

// Shown rows about to be hidden: Count of them from display row First on,
// the first at real row FromRow or below.
struct TRowsToHide {
    int FromRow = 0;
    int First = -1;
    int Count = 0;
};

// The grid's settings a structure change reads, taken when the step begins:
// moving rows or columns changes none of them.
struct TStructureSettings {
    int DefaultRowHeight = 0;
    int DefaultColWidth = 0;
    // The fixed rows (columns) stay fixed when no normal one is left.
    bool FixedRowAlways = false;
    bool FixedColAlways = false;
    // Row selection flags are kept by real row, so they stay with their
    // rows through hiding.
    bool RowSelectPersistent = false;
    // Clearing keeps the objects in cells and empties their texts only.
    bool ClearTextOnly = false;
    // The grid is being destroyed: nothing is announced or repainted.
    bool Destroying = false;
};

// Rows and columns are display indexes unless a name says real.
class TStructureOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map;
    // and where its view stands (the current cell).
    const TGridLines& Lines;
    const TGridViewState& View;

    TStructureOwner(const TGridLines& ALines, const TGridViewState& AView) noexcept : Lines(ALines), View(AView) {}
    TStructureSettings Settings;

    // The platform's axes (the columns the store holds in every row are the
    // lines' TotalColCount). The row axis. The Shown* steps change the platform's rows only.
    virtual void SetRowHeight(int ARow, int Height) = 0;
    virtual void InsertShownRowSizes(int ARow, const std::vector<int>& Heights) = 0;
    virtual void RemoveShownRowSizes(int ARow, int ACount) = 0;
    virtual void SetShownRowSizes(const std::vector<int>& Heights) = 0;
    // The column axis; the Axis* steps change the platform's columns only.
    virtual void SetColWidth(int ACol, int Width) = 0;
    virtual void SetAxisColCount(int Value) = 0;
    virtual void MoveAxisColumn(int FromIndex, int ToIndex) = 0;

    // The current column, which steps left while the column under it is
    // hidden, and the selection.
    virtual void SetCol(int ACol) = 0;
    virtual TCellBlock Selection() const = 0;
    virtual void SetSelection(const TCellBlock& Block) = 0;

    // What the grid keeps in and beside the cells.
    virtual void FreeCellObject(TObject* Object) = 0;
    virtual void FreeRowObjects(int AReal) = 0;
    // A cell's object now belongs to display row ARow.
    virtual void ObjectMovedToRow(TObject* Object, int ARow) = 0;
    virtual void SetRealText(int ACol, int AReal, const std::string& Value) = 0;
    // A cell's text by real row, as the grid shows it.
    virtual std::string RealText(int ACol, int AReal) = 0;
    // Clears a cell: its object unless only texts are cleared, and its text
    // when Text.
    virtual void ClearCell(int ACol, int ARow, bool Text) = 0;
    // Whether a clear may empty the store itself: nothing but the store hears
    // a cell's text written (no derived grid's own write, no footer counting
    // the cells). The grid then repaints the display rows FirstRow .. LastRow
    // that held what was cleared, in one step.
    virtual bool ClearsInStore() = 0;
    virtual void StoredCellsCleared(int FirstRow, int LastRow) = 0;
    // The grid's own clearing, which a derived grid may extend.
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) = 0;
    virtual void RemoveAllNodes() = 0;
    virtual void InsertRowControls(int FromReal, int Count) = 0;
    virtual void DeleteRowControls(int ARow, int ACount) = 0;
    // The controls in cells follow rows or columns that moved.
    virtual void CellControlsMoved() = 0;
    virtual void FooterRowsChanging(int ARow, int ACount, TRowChange Change) = 0;
    virtual void NoteRowCount(int Value) = 0;
    virtual void NoteColCount(int Value) = 0;
    // Cells of the area changed: the grid's change events fire.
    virtual void CellsChanged(const TRect& Area) = 0;

protected:
    ~TStructureOwner() = default;
};

} // namespace grid
