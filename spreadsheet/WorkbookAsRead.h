// A workbook file as it was read, and each sheet's cells and sizes as the grid showed them
// then: a save starts from the file's own records and writes over them only what the person
// changed, so that what no grid holds (print setup, names, charts, conditional formats...)
// stays as it was.
#pragma once

#include "platform/graphics/PrinterOrientation.h"
#include "spreadsheet/WorkbookPageSetup.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace spreadsheet {

// One grid cell as it was read: its row and column in the grid and a digest of what it
// saves and shows (CellAsShown), which tells whether the person changed it.
struct TCellAsRead {
    int Row = 0;
    int Col = 0;
    std::uint64_t Shown = 0;
};

// The row and column a structural edit starts at, and how many it inserts (Count > 0) or
// deletes (Count < 0), in the sheet's own 1-based rows or columns.
struct TLinesMoved {
    bool Rows = true;
    int At = 1;
    int Count = 0;
};

struct TSheetAsRead {
    // The sheet's 1-based position in the file as read.
    int Sheet = 0;
    // What the sheet was read into: a workbook sheet's identity or the grid's address, as the
    // import that read it gives it; a save finds the sheet by it whatever it is named now.
    std::uintptr_t Key = 0;
    // What the grid's rows and columns add up to the sheet's (1-based) ones, as read.
    int RowOffset = 0;
    int ColOffset = 0;
    // The scale the sheet's sizes and fonts were read at.
    long double Zoom = 1;
    // The filled cells the grid held once the sheet was read, in rows, each row's by column.
    std::vector<TCellAsRead> Cells;
    // The grid's row heights and column widths in pixels, by grid row and column.
    std::vector<int> RowHeights;
    std::vector<int> ColWidths;
    // The way up the grid printed the sheet once it was read: one the person turns since (in the
    // print dialog) is written to the sheet's page setup.
    TPrinterOrientation Orientation = poPortrait;
    // The grid's page setup once the sheet was read: what the person changes since (in Page
    // Setup) is written over the sheet's own.
    TPageSetupShown PageSetup;
    // The rows and columns inserted and deleted since, in order, in the grid's rows and columns.
    std::vector<TLinesMoved> Moves;

    // The lasting names of the grid's rows (its RowKey) by grid row, once the sheet was read and
    // laid out, when a grid's rows are to tell which row as read each is; else empty.
    std::vector<int> RowKeys;

    // The cell at grid Row and Col counts as read showing Shown, in its place among the others.
    void KeepCell(int Row, int Col, std::uint64_t Shown);
    // Count rows or columns (deleted when negative) at grid row or column At: the move is kept
    // for the file's records to follow, and the cells and sizes as read move with it.
    void MoveLines(bool Rows, int At, int Count);
    // The sheet with the rows inserted and deleted that turn the grid's rows named RowKeys into
    // those named Now, by grid row: a name not read is a row inserted, a name gone a row deleted.
    // New rows after the last row read still there fill the sheet's rows and insert none. Rows read
    // that no longer stand in the order read (a sort), or a grid none of whose rows was read (its
    // rows made anew), move nothing: every cell is then compared with the one read where it stands.
    TSheetAsRead FollowingRows(std::span<const int> Now) const;
    // Whether the rows read that the grid's rows named Now still hold stand in another order
    // than read (a sort): a save then compares every cell with the one read where it stands.
    bool RowsReordered(std::span<const int> Now) const;

private:
    void RecordMove(TLinesMoved Move);
};

class TWorkbookAsRead {
public:
    // The file's bytes.
    std::vector<std::uint8_t> Bytes;
    std::vector<TSheetAsRead> Sheets;

    // The sheet read into Key; none when no sheet was.
    const TSheetAsRead* Find(std::uintptr_t Key) const;
    TSheetAsRead* Find(std::uintptr_t Key);
};

} // namespace spreadsheet
