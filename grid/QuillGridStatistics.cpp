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
    double result = 0;
    if (OnColumnCalc) OnColumnCalc(this, ACol, FromRow, ToRow, result);
    return result;
}

double TQuillStringGrid::RowSum(int ARow, int FromCol, int ToCol)
{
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

bool TQuillStringGrid::SelectedCells(int ACol, int ARow) const
{
    if (FMouseActions->DisjunctCellSelect()) return FSelectedCells.Contains(ACol, ARow);
    return grid::OrderedRect(Selection()).Contains(ACol, ARow);
}

void TQuillStringGrid::SetSelectedCells(int ACol, int ARow, bool Value)
{
    if (Value ? FSelectedCells.Add(ACol, ARow) : FSelectedCells.Remove(ACol, ARow)) RepaintCell(ACol, ARow);
}

bool TQuillStringGrid::IsSelected(int ACol, int ARow)
{
    if (ACol < FixedCols() || ARow < FixedRows()) return false;
    if (FMouseActions->DisjunctCellSelect()) return FSelectedCells.Contains(ACol, ARow);
    if (FMouseActions->DisjunctRowSelect()) return FModel->RowSelect().Get(RowFlagIndex(ARow));
    if (FMouseActions->DisjunctColSelect()) return FModel->ColSelect().Get(ACol);
    return grid::OrderedRect(Selection()).Contains(ACol, ARow);
}

TGridCoord TQuillStringGrid::SelectedCell(int Index) const
{
    if (FMouseActions->DisjunctCellSelect()) return FSelectedCells.Item(Index);
    // Without a disjunct selection the cells of the rectangle count row by row.
    const TGridRect s = grid::OrderedRect(Selection());
    const int width = s.Right - s.Left + 1;
    if (Index < 0 || Index >= SelectedCellsCount()) return {-1, -1};
    return {s.Left + Index % width, s.Top + Index / width};
}

int TQuillStringGrid::SelectedCellsCount() const
{
    if (FMouseActions->DisjunctCellSelect()) return FSelectedCells.Count();
    const TGridRect s = grid::OrderedRect(Selection());
    return (s.Right - s.Left + 1) * (s.Bottom - s.Top + 1);
}

int TQuillStringGrid::SelectedRowCount() const
{
    if (FMouseActions->DisjunctRowSelect()) return FModel->RowSelect().FlaggedCount();
    const TGridRect s = Selection();
    const TPoint topSpan = CellSpan(s.Left, s.Top);
    if (IsMergedCell(s.Left, s.Top) && s.Bottom < s.Top + topSpan.Y) return topSpan.Y + 1;
    if (!IsMergedCell(s.Left, s.Top) && IsMergedCell(s.Left, s.Bottom))
        return std::abs(s.Top - s.Bottom) + CellSpan(s.Left, s.Bottom).Y + 1;
    return std::abs(s.Top - s.Bottom) + 1;
}

int TQuillStringGrid::SelectedColCount() const
{
    if (FMouseActions->DisjunctColSelect()) return FModel->ColSelect().FlaggedCount();
    const TGridRect s = Selection();
    const TPoint leftSpan = CellSpan(s.Left, s.Top);
    if (IsMergedCell(s.Left, s.Top) && s.Right < s.Left + leftSpan.X) return leftSpan.X + 1;
    if (!IsMergedCell(s.Left, s.Top) && IsMergedCell(s.Right, s.Top))
        return std::abs(s.Left - s.Right) + CellSpan(s.Right, s.Top).X + 1;
    return std::abs(s.Left - s.Right) + 1;
}

int TQuillStringGrid::SelectedRow(int Index) const
{
    if (FMouseActions->DisjunctRowSelect()) {
        const std::vector<int>& rows = FModel->RowSelect().InFlagOrder();
        return Index >= 0 && Index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(Index)] : -1;
    }
    const TGridRect s = grid::OrderedRect(Selection());
    return Index >= 0 && s.Top + Index <= s.Bottom ? s.Top + Index : -1;
}

std::string TQuillStringGrid::SelectedText()
{
    const TGridRect s = grid::OrderedRect(Selection());
    std::vector<int> rows;
    if (FMouseActions->DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (FModel->RowSelect().Get(RowFlagIndex(r))) rows.push_back(r);
    } else {
        for (int r = s.Top; r <= s.Bottom; ++r) rows.push_back(r);
    }
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int c = s.Left; c <= s.Right; ++c) {
            if (c > s.Left) text += '\t';
            const std::string cell = GetCellEx(RealColIndex(c), rows[i]);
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
    SetSelection({FixedCols(), FixedRows(), FixedCols(), FixedRows()});
    FSelectedCells.Clear();
    Invalidate();
}
