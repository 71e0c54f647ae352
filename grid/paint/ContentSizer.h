// Sizing a string grid's columns and rows to their contents, and fitting its
// columns into its width: the room each cell's text and graphic take, as the
// painter lays them out, set as widths and heights within the limits of the
// grid's shape.
#pragma once

#include <vector>

class TQuillStringGrid;

namespace grid {

class TGridPainter;

// Made where the grid sizes its cells; it keeps nothing of its own. Widths
// and heights go through the grid's setters, so that its width events and
// stretching follow each change.
class TContentSizer {
public:
    TContentSizer(TQuillStringGrid& Grid, TGridPainter& Painter) : G(Grid), FPainter(Painter) {}

    // Columns and rows (the fixed ones too with DoFixedCells) grown to what
    // each cell's text and graphic need, plus the paddings and text offset.
    void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY);
    // The widest content of a display column in the rows its sizing covers:
    // text and graphic, room for the filter and sort marks in the headers.
    int ContentWidth(int ACol);
    // The widest a fitted column's content is measured: no screen shows a wider one.
    static constexpr int kWidestFittedColumn = 1 << 15;
    // A display column's width (a row's height) to its content within the
    // limits; GrowOnly never narrows it. The width asks OnUpdateColumnSize.
    void SizeColumnToContent(int ACol, bool GrowOnly);
    void SizeRowToContent(int ARow, bool GrowOnly);
    void AutoSizeColumns(bool DoFixedCols, int Padding);
    // Rows sized to their lines: to their content with word wrap, else to
    // the most lines a cell of the row holds.
    void AutoSizeRows(bool DoFixedRows, int Padding);
    void SizeRowToLines(int ARow, int Lines, int Padding);
    // The most lines a cell of the row holds (1 without multi-line cells).
    int RowLineCount(int ARow);
    // The longest line, in characters, a column's saved texts hold.
    int MaxCellTextLength(int ACol);
    // The columns (the fixed ones too with DoFixedCells) scaled to fill the
    // grid's width beside a vertical scroll bar when one shows; what
    // rounding leaves goes to the widest.
    void AutoFitColumns(bool DoFixedCells);
    // The grid's client area made to fit all its columns and rows, with no
    // scroll bars taking room meanwhile.
    void SizeToCells();

private:
    class TLetterBound;
    // ContentWidth of the display columns First .. Last, in one pass over the rows.
    std::vector<int> ContentWidths(int First, int Last);
    // The column's width for content ContentWidth wide, as SizeColumnToContent sets it.
    void SizeColumnTo(int ACol, int ContentWidth, bool GrowOnly);

    TQuillStringGrid& G;
    TGridPainter& FPainter;
};

} // namespace grid
