// The string grid's row and column structure apart from its cells: the fixed
// rows and columns it keeps, its footer rows and right columns, the largest
// counts it has had, what saving and clearing take in, the limits of sizing to
// contents, the headers it writes into its fixed cells and the columns its
// searches pass by.
#pragma once

#include "grid/model/GridLines.h"

#include <memory>
#include <vector>

class TIntList;
class TStringList;

namespace grid {

// The fixed rows (or columns) a grid keeps. With Always the grid reports at
// least one even where the platform's axis has none, and a program may not
// make every line fixed; Chosen is the count a program set last, which the
// grid sets again once the lines grow past it.
class TFixedLines {
public:
    bool Always() const noexcept { return FAlways; }
    void SetAlways(bool Value) noexcept { FAlways = Value; }
    int Chosen() const noexcept { return FChosen; }
    void SetChosen(int Value) noexcept { FChosen = Value; }

    // The count the grid reports for the platform axis's Platform.
    int Shown(int Platform) const noexcept { return Platform == 0 && FAlways ? 1 : Platform; }
    // The count a program's Value becomes with Count lines in all.
    int Allowed(int Value, int Count) const noexcept { return FAlways && Value >= Count ? Count - 1 : Value; }
    // Whether the axis, now Count lines with Platform fixed, goes back to Chosen.
    bool Restores(int Count, int Platform) const noexcept { return FAlways && FChosen < Count && Platform != FChosen; }

private:
    bool FAlways = false;
    int FChosen = 0;
};

// The lines of one axis that saving covers: Start .. End, Count of them.
struct TSaveSpan {
    int Start = 0;
    int End = -1;
    int Count = 0;
    friend bool operator==(const TSaveSpan&, const TSaveSpan&) = default;
};

// What stretching a column to fill the client width asks of the grid.
class TStretchOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map.
    const TGridLines& Lines;

    explicit TStretchOwner(const TGridLines& ALines) noexcept : Lines(ALines) {}
    // Nothing stretches while the grid is being destroyed or when its
    // column sizing does not ask for it.
    virtual bool Destroying() const = 0;
    virtual bool Stretches() const = 0;
    virtual void SetColWidth(int ACol, int Width) = 0;
    virtual int DefaultColWidth() const = 0;
    // The first scrollable column is the leftmost shown.
    virtual bool ScrolledToStart() const = 0;

protected:
    ~TStretchOwner() = default;
};

// What reporting the current row asks of the grid: OnRowUpdate (whether
// anyone listens, and the report itself).
class TShapeOwner {
public:
    virtual bool HearsRowUpdates() const = 0;
    virtual void RowUpdated(int OldRow, int NewRow) = 0;

protected:
    ~TShapeOwner() = default;
};

// The rows a new fixed row height reaches at once.
enum class TFixedRowSizing {
    None,          // the grid is loading: the height is only kept
    DefaultHeight, // it is the default height, which sizes every row again
    FixedRows,     // the platform's fixed rows take it
};

// What changing the rows of the platform's row axis asks of the grid: the
// axis's rows and their heights, the steps that change the axis alone, and
// the controls in cells, which follow the rows.
class TRowAxisOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map.
    const TGridLines& Lines;

    explicit TRowAxisOwner(const TGridLines& ALines) noexcept : Lines(ALines) {}
    virtual void SetRowHeight(int ARow, int Height) = 0;
    virtual void SetAxisRowCount(int Value) = 0;
    // Adds rows after the last: a count change that leaves the rows above alone.
    virtual void AppendAxisRows(int ACount) = 0;
    virtual void MoveAxisRow(int FromIndex, int ToIndex) = 0;
    virtual void CellControlsMoved() = 0;

protected:
    ~TRowAxisOwner() = default;
};

class TGridShape {
public:
    TGridShape();
    ~TGridShape();
    TGridShape(const TGridShape&) = delete;
    TGridShape& operator=(const TGridShape&) = delete;

    TFixedLines& FixedRowLines() noexcept { return FFixedRows; }
    const TFixedLines& FixedRowLines() const noexcept { return FFixedRows; }
    TFixedLines& FixedColLines() noexcept { return FFixedCols; }
    const TFixedLines& FixedColLines() const noexcept { return FFixedCols; }
    int FixedRowHeight() const noexcept { return FFixedRowHeight; }
    // Keeps the height and says which rows take it: none while the grid is
    // loading, all of them (through the default height) when it is the
    // grid's DefaultRowHeight, else the fixed rows.
    [[nodiscard]] TFixedRowSizing SetFixedRowHeight(int Value, bool Loading, int DefaultRowHeight) noexcept;
    // Rows at the bottom and columns at the right that stay in place.
    int FixedFooters() const noexcept { return FFixedFooters; }
    void SetFixedFooters(int Value) noexcept { FFixedFooters = Value; }
    int FixedRightCols() const noexcept { return FFixedRightCols; }
    void SetFixedRightCols(int Value) noexcept { FFixedRightCols = Value; }

    // The most rows and columns the grid has had; removing rows takes
    // them off again, never below 0.
    int MaxRowCount() const noexcept { return FMaxRowCount; }
    int MaxColCount() const noexcept { return FMaxColCount; }
    void NoteRowCount(int Value) noexcept;
    void NoteColCount(int Value) noexcept;
    void NoteRowsRemoved(int Count) noexcept;

    // What saving takes in: fixed cells (both axes), fixed rows or fixed
    // columns only, and the cells of hidden columns.
    bool SaveFixedCells() const noexcept { return FSaveFixedCells; }
    void SetSaveFixedCells(bool Value) noexcept { FSaveFixedCells = Value; }
    bool SaveFixedRows() const noexcept { return FSaveFixedRows; }
    void SetSaveFixedRows(bool Value) noexcept { FSaveFixedRows = Value; }
    bool SaveFixedCols() const noexcept { return FSaveFixedCols; }
    void SetSaveFixedCols(bool Value) noexcept { FSaveFixedCols = Value; }
    bool SaveHiddenCells() const noexcept { return FSaveHiddenCells; }
    // Whether a save takes the fixed rows (columns) in: with the fixed cells,
    // or alone.
    bool SavesFixedRows() const noexcept { return FSaveFixedCells || FSaveFixedRows; }
    bool SavesFixedCols() const noexcept { return FSaveFixedCells || FSaveFixedCols; }
    void SetSaveHiddenCells(bool Value) noexcept { FSaveHiddenCells = Value; }
    // Of Count rows with Lead fixed rows and Trail footers: all of them when
    // fixed rows are saved, else the normal ones between. Columns alike.
    TSaveSpan SaveRows(int Count, int Lead, int Trail) const noexcept;
    TSaveSpan SaveCols(int Count, int Lead, int Trail) const noexcept;
    // Clearing cells clears their texts only and keeps their properties.
    bool ClearTextOnly() const noexcept { return FClearTextOnly; }
    void SetClearTextOnly(bool Value) noexcept { FClearTextOnly = Value; }

    // Limits of sizing to contents; 0 or less is no limit.
    int MinColWidth() const noexcept { return FMinColWidth; }
    void SetMinColWidth(int Value) noexcept { FMinColWidth = Value; }
    int MaxColWidth() const noexcept { return FMaxColWidth; }
    void SetMaxColWidth(int Value) noexcept { FMaxColWidth = Value; }
    int MinRowHeight() const noexcept { return FMinRowHeight; }
    void SetMinRowHeight(int Value) noexcept { FMinRowHeight = Value; }
    int MaxRowHeight() const noexcept { return FMaxRowHeight; }
    void SetMaxRowHeight(int Value) noexcept { FMaxRowHeight = Value; }
    bool SizeGrowOnly() const noexcept { return FSizeGrowOnly; }
    void SetSizeGrowOnly(bool Value) noexcept { FSizeGrowOnly = Value; }

    // Stretches column ACol (-1: the last) so that the columns fill the
    // client width; when the others are wider already, the column gets the
    // default width while the view is scrolled to its start. A width change
    // made by the stretch itself does not stretch again. False when ACol
    // is no column (unless the grid is being destroyed).
    bool StretchColumn(int ACol, TStretchOwner& Owner);
    // A stretch has run: later width changes stretch the column again.
    bool Stretched() const noexcept { return ColchgFlg; }

    // Reports the row the current cell moves to to OnRowUpdate, with the
    // row reported last (-1 before the first), when it differs and someone
    // listens. The new row counts as reported before the listener hears of
    // it, so that a move the listener makes is reported from there.
    void ReportRowUpdate(TShapeOwner& Owner, int NewRow);

    // The platform's row axis: ACount rows from display row ADispl taken
    // out, or rows of these heights put in before ADispl (at most the row
    // count); the rows after them keep their heights.
    void RemoveAxisRows(int ADispl, int ACount, TRowAxisOwner& Owner) const;
    void InsertAxisRows(int ADispl, const std::vector<int>& Heights, TRowAxisOwner& Owner) const;

    bool SpreadSheet() const noexcept { return FSpreadSheet; }
    void SetSpreadSheet(bool Value) noexcept { FSpreadSheet = Value; }

    // The headers the grid writes into its first row and column.
    TStringList& ColumnHeaders() noexcept { return *FColumnHeaders; }
    TStringList& RowHeaders() noexcept { return *FRowHeaders; }
    // Real columns that searching and sizing rows pass by.
    TIntList& IgnoreColumns() noexcept { return *FIgnoreColumns; }
    const TIntList& IgnoreColumns() const noexcept { return *FIgnoreColumns; }
    bool IsIgnoredColumn(int ACol) const;

private:
    TFixedLines FFixedRows;
    TFixedLines FFixedCols;
    int FFixedRowHeight = 22;
    int FFixedFooters = 0;
    int FFixedRightCols = 0;
    int FMaxRowCount = 0;
    int FMaxColCount = 0;
    bool FSaveFixedCells = true;
    bool FSaveFixedRows = false;
    bool FSaveFixedCols = false;
    bool FSaveHiddenCells = false;
    bool FClearTextOnly = false;
    int FMinColWidth = 0;
    int FMaxColWidth = 0;
    int FMinRowHeight = 0;
    int FMaxRowHeight = 0;
    bool FSizeGrowOnly = false;
    bool FStretching = false;
    bool ColchgFlg = false;
    int FReportedRow = -1;
    bool FSpreadSheet = false;
    std::unique_ptr<TStringList> FColumnHeaders;
    std::unique_ptr<TStringList> FRowHeaders;
    std::unique_ptr<TIntList> FIgnoreColumns;
};

} // namespace grid
