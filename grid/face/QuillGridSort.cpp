// Sorting the string grid's rows: by one column, by the sort indexes or
// inside groups, and the grid's answers to the model's sorts (the keys of
// the cells it shows and the comparison events). The model sorts and moves
// the rows (see GridModelSortMembers.cpp).
#include "grid/face/GridSortAccess.h"

#include "grid/model/GridModelRowSort.h"
#include "grid/model/GridModelShownKeys.h"
#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"

grid::TSortKeyRef TQuillStringGrid::TSortAccess::CellSortKey(const grid::TSortPass::TColumn& Column, int Row,
                                                             std::string& CellText, std::string& KeyText)
{
    return Grid.Model().ShownSortKey(Column, Row, *this, CellText, KeyText);
}

int TQuillStringGrid::TSortAccess::EventCompare(const grid::TSortPass::TColumn& Column, int Row1, int Row2)
{
    int result = 0;
    if (Column.Style == ssCustom) {
        if (Grid.OnCustomCompare) {
            const bool shown = Grid.SortSettings().SortOnVirtualCells();
            Grid.OnCustomCompare(&Grid, shown ? Grid.GetCellEx(Column.Col, Row1) : Grid.Cells(Column.Col, Row1),
                                 shown ? Grid.GetCellEx(Column.Col, Row2) : Grid.Cells(Column.Col, Row2), result);
        }
    } else if (Grid.OnRawCompare) {
        Grid.OnRawCompare(&Grid, Column.Col, Row1, Row2, result);
    }
    return result;
}

void TQuillStringGrid::DoGetFormat(int ACol, TSortStyle& AStyle, std::string& aPrefix, std::string& aSuffix)
{
    if (OnGetFormat) OnGetFormat(this, ACol, AStyle, aPrefix, aSuffix);
}

bool TQuillStringGrid::ShowsStoredTexts() const
{
    // A derived grid may show other texts through its own virtuals.
    return !OnGetDisplText && !OnGetDisplWideText && !URLShowInText() && typeid(*this) == typeid(TQuillStringGrid);
}

// Sorts.

void TQuillStringGrid::QuickSort(int Col, int Left, int Right)
{
    TSortAccess access(*this);
    Model().SortRange(false, Col, Left, Right, -1, access);
}

void TQuillStringGrid::QuickSortIndexed(int Left, int Right)
{
    TSortAccess access(*this);
    Model().SortRange(true, -1, Left, Right, -1, access);
}

void TQuillStringGrid::SortNormalRows(bool Indexed)
{
    TSortAccess access(*this);
    Model().SortNormalRows(Indexed, access);
}

void TQuillStringGrid::QSort()
{
    if (SortSettings().Column() < 0) return;
    SortIndexes().Clear();
    SortNormalRows(false);
}

void TQuillStringGrid::Sort(int Column, TSortDirection Direction)
{
    SortSettings().SetColumn(Column);
    SortSettings().SetDirection(Direction);
    QSort();
}

void TQuillStringGrid::SortByColumn(int Col)
{
    if (RowCount() <= 1) return;
    SortSettings().SetColumn(Col);
    QSort();
}

void TQuillStringGrid::QSortIndexed()
{
    if (SortIndexes().Count() == 0) throw EQuillGridError("No indexes specified for indexed sort");
    SortNormalRows(true);
}

void TQuillStringGrid::SortGroups(bool Indexed)
{
    TSortAccess access(*this);
    Model().SortGroups(Indexed, access);
}

void TQuillStringGrid::QSortGroup() { SortGroups(false); }

void TQuillStringGrid::QSortGroupIndexed() { SortGroups(true); }
