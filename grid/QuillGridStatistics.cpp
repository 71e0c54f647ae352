// Column and row statistics over the values the model reads, and the
// selection sets of the string grid.
#include "grid/QuillGrid.h"
#include "grid/model/GridModel.h"
#include "grid/paint/RichText.h"

#include <algorithm>

#include "grid/settings/MouseActions.h"

// Statistics.

double TQuillStringGrid::ColumnSum(int ACol, int FromRow, int ToRow)
{
    // ColumnValues alone decides which cells count. The average, minimum, maximum and deviation
    // below read through it too, so a change there affects them all alike.
    return grid::Sum(ColumnValues(ACol, FromRow, ToRow));
}

double TQuillStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow)
{
    return grid::Mean(ColumnValues(ACol, FromRow, ToRow));
}

double TQuillStringGrid::ColumnMin(int ACol, int FromRow, int ToRow)
{
    return grid::Least(ColumnValues(ACol, FromRow, ToRow));
}

double TQuillStringGrid::ColumnMax(int ACol, int FromRow, int ToRow)
{
    return grid::Greatest(ColumnValues(ACol, FromRow, ToRow));
}

double TQuillStringGrid::ColumnStdDev(int ACol, int FromRow, int ToRow)
{
    return grid::StdDev(ColumnValues(ACol, FromRow, ToRow));
}

double TQuillStringGrid::ColumnCustomCalc(int ACol, int FromRow, int ToRow)
{
    // Stays 0 without a handler. The handler gets the range as passed in and does its own reading,
    // as ColumnValues is not used here.
    double result = 0;
    if (OnColumnCalc) OnColumnCalc(this, ACol, FromRow, ToRow, result);
    return result;
}

double TQuillStringGrid::RowSum(int ARow, int FromCol, int ToCol)
{
    // The row statistics follow the column ones, with RowValues choosing the cells.
    return grid::Sum(RowValues(ARow, FromCol, ToCol));
}

double TQuillStringGrid::RowAvg(int ARow, int FromCol, int ToCol)
{
    return grid::Mean(RowValues(ARow, FromCol, ToCol));
}

double TQuillStringGrid::RowMin(int ARow, int FromCol, int ToCol)
{
    return grid::Least(RowValues(ARow, FromCol, ToCol));
}

double TQuillStringGrid::RowMax(int ARow, int FromCol, int ToCol)
{
    return grid::Greatest(RowValues(ARow, FromCol, ToCol));
}

// Selection sets.

void TQuillStringGrid::SelectCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    SetSelection({FromCol, FromRow, ToCol, ToRow});
}

std::string TQuillStringGrid::SelectedText()
{
    // The loops below count upwards, so a selection with its corners reversed would give no text
    // unless put in order first.
    const TGridRect s = grid::OrderedRect(Selection());
    std::vector<int> rows;
    // With disjunct row selection the rows come from the row flags and may have gaps, but the
    // columns still come from the selection rectangle.
    if (MouseActions().DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (RowSelect(RowFlagIndex(r))) rows.push_back(r);
    } else {
        for (int r = s.Top; r <= s.Bottom; ++r) rows.push_back(r);
    }
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int c = s.Left; c <= s.Right; ++c) {
            // Separators go between cells and rows, never after the last: two rows of a, b and c,
            // d give a, tab, b, line break, c, tab, d.
            if (c > s.Left) text += '\t';
            const std::string cell = GetCellEx(RealColIndex(c), rows[i]);
            // The marker is looked for anywhere in the cell, so plain text that contains it also
            // goes through CellToRich.
            if (cell.find("{\\") == std::string::npos) {
                text += cell;
                continue;
            }
            // Rich text is given as the text it shows.
            std::vector<grid::TRichRun> runs;
            CellToRich(RealColIndex(c), rows[i], runs);
            for (const grid::TRichRun& run : runs)
                for (char ch : run.Text) ch == '\n' ? text += "\r\n" : text += ch;
        }
        if (i + 1 < rows.size()) text += "\r\n";
    }
    return text;
}

void TQuillStringGrid::ClearSelectedCells()
{
    // One cell stays selected, the first outside the fixed columns and rows. Despite the method's
    // name, no cell text is changed here.
    SetSelection({FixedCols(), FixedRows(), FixedCols(), FixedRows()});
    ForgetDisjunctCells();
    Invalidate();
}
