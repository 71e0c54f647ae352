// Sorting the string grid's rows: by one column, by the sort indexes or
// inside groups, and the grid's answers to the model's sorts (the keys of
// the cells it shows and the comparison events). The model sorts and moves
// the rows (below).
#include "grid/face/GridSortAccess.h"

#include <numeric>

#include "grid/model/GridModelRowSort.h"
#include "grid/model/GridModelShownKeys.h"
#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"
#include "grid/QuillGrid.h"
#include "grid/model/GridModel.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/rtl/ScopeExit.h"

// Sorts the rows by lending the model a TSortAccess, built afresh for each call, through which the
// model asks back for cell keys and event comparisons. The column sorts and the indexed sort meet
// in SortNormalRows, the group sorts in SortGroups; both close the editor, let the model sort,
// then repaint. The model also holds the settings, the sort indexes and the record of earlier row
// places that QUnSort depends on. SortMark and ShowSortMark save and restore only the settings and
// indexes, without moving rows.
grid::TSortKeyRef TQuillStringGrid::TSortAccess::CellSortKey(const grid::TSortPass::TColumn& Column, int Row,
                                                             std::string& CellText, std::string& KeyText)
{
    return Grid.Model().ShownSortKey(Column, Row, *this, CellText, KeyText);
}

int TQuillStringGrid::TSortAccess::EventCompare(const grid::TSortPass::TColumn& Column, int Row1, int Row2)
{
    // Without a handler the result stays 0, so the two rows compare as equal.
    int result = 0;
    // Only the ssCustom style hands its handler two texts. Any other style that arrives here goes
    // to OnRawCompare, which gets the row numbers and must fetch the cells itself.
    if (Column.Style == ssCustom) {
        if (Grid.OnCustomCompare) {
            // Decides whether the handler compares the texts as shown or the texts as stored.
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

// True only if no display text handler is set, URLs are not shown in the text and the object is
// exactly this class. The typeid test looks at the run-time type, so any derived grid gets false,
// even one that overrides nothing.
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
    // The indexed sort takes its columns from the sort indexes, so -1 stands where QuickSort
    // passes its column.
    Model().SortRange(true, -1, Left, Right, -1, access);
}

void TQuillStringGrid::SortNormalRows(bool Indexed)
{
    // The editor must close before the rows move, or it would stay open over a cell whose data has
    // gone elsewhere. The old top and current row are also read before the sort.
    CloseEditor();
    const int oldTop = TopRow();
    const int oldRow = Row();
    const bool moveRow = Navigation().MoveRowOnSort();
    // The scroll position and the repaint come last, also when the sort
    // fails: after the fixed column the sort holds has gone back, which
    // happens after the current row followed its data (sorted is destroyed
    // first).
    rtl::ScopeExit restoreView([&] {
        // SetTopRow ignores a row that is out of range, so the saved one needs no check here.
        if (Navigation().KeepScrollOnSort()) SetTopRow(oldTop);
        Invalidate();
    });
    TSortAccess access(*this);
    const grid::TSortedRows sorted = Model().SortNormalRows(Indexed, oldRow, access);
    const int followed = sorted.FollowedRow;
    // With disjunct row selection a plain sort leaves the current row where it is; an indexed sort
    // may still move it. For example, if the data of current row 3 ends up in row 7 of 10,
    // StepToRow(7) follows it without rebuilding the row flags, as SetRow would.
    if ((Indexed || !MouseActions().DisjunctRowSelect()) && moveRow && followed >= FixedRows() &&
        followed < RowCount() && followed != Row())
        StepToRow(followed);
    // When the current row is not meant to follow, StepToRow doesn't run to report it, so a plain
    // sort raises the event itself.
    if (!Indexed && !moveRow && OnRowUpdate) OnRowUpdate(this, oldRow, Row());
}

void TQuillStringGrid::QSort()
{
    // A negative column means there is nothing to sort by. Returning here also keeps the sort
    // indexes, which a plain sort otherwise clears.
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
    // Leaves before the column is stored, so a grid of one row or none keeps its earlier sort
    // column. The direction is never changed here.
    if (RowCount() <= 1) return;
    SortSettings().SetColumn(Col);
    QSort();
}

void TQuillStringGrid::QSortIndexed()
{
    // An indexed sort without indexes is an error, whereas QSort without a column quietly returns.
    if (SortIndexes().Count() == 0) throw EQuillGridError("No indexes specified for indexed sort");
    SortNormalRows(true);
}

void TQuillStringGrid::SortGroups(bool Indexed)
{
    CloseEditor();
    TSortAccess access(*this);
    Model().SortGroups(Indexed, access);
    Invalidate();
}

void TQuillStringGrid::QSortGroup() { SortGroups(false); }

void TQuillStringGrid::QSortGroupIndexed() { SortGroups(true); }

// Sorting: the model orders and moves the rows, keeping the record of their
// places before sorting and the row that follows its data, and asks the
// grid through its sort access (GridSortAccess.h, above).

TSortSettings& TQuillStringGrid::SortSettings() noexcept { return Model().SortSettings(); }
TSortIndexList& TQuillStringGrid::SortIndexes() noexcept { return Model().SortIndexes(); }
void TQuillStringGrid::InitSortXRef() { Model().InitSortXRef(); }
int TQuillStringGrid::UnSortedRowIndex(int ARow) const { return Model().UnSortedRowIndex(ARow); }
// Converts the row with RealRowIndex first; UnSortedRowIndex passes its row on unchanged.
int TQuillStringGrid::SortedRowIndex(int ARow) const { return Model().SortedRowIndex(RealRowIndex(ARow)); }
int TQuillStringGrid::UnSortedCellRow(int ARow) const { return Model().UnSortedCellRow(ARow); }

int TQuillStringGrid::CompareRowCells(int ACol, int ARow1, int ARow2, bool Descending)
{
    TSortAccess access(*this);
    return Model().CompareShownCells(ACol, ARow1, ARow2, Descending, access);
}

int TQuillStringGrid::CompareRows(int ACol, int ARow1, int ARow2)
{
    TSortAccess access(*this);
    return Model().CompareShownRows(ACol, ARow1, ARow2, access);
}

int TQuillStringGrid::CompareRowsIndexed(int Index, int ARow1, int ARow2)
{
    TSortAccess access(*this);
    return Model().CompareShownRowsIndexed(Index, ARow1, ARow2, access);
}

bool TQuillStringGrid::SortLine(int Col, int ARow1, int ARow2)
{
    TSortAccess access(*this);
    return Model().SortLine(Col, ARow1, ARow2, access);
}

void TQuillStringGrid::SortSwapRows(int Index, int Index2)
{
    TSortAccess::TRowHeights heights(*this);
    // Swaps counts only the exchanges for which the model returns true.
    if (Model().SwapSortedRows(Index, Index2, MouseActions().RowSelectPersistent(), heights)) ++Swaps;
}

void TQuillStringGrid::PutRowsInOrder(int FirstRow, std::span<const int> Source)
{
    if (Source.empty()) return;
    // The whole block must fit: with 10 rows in total, first row 8 and 3 sources, 8 + 3 = 11
    // exceeds 10 and nothing moves.
    if (FirstRow < 0 || FirstRow + static_cast<int>(Source.size()) > TotalRowCount()) return;
    std::vector<int> reals(Source.size());
    // Lists the rows of the block in ascending order: first row 5 with 3 sources gives 5, 6, 7.
    std::iota(reals.begin(), reals.end(), FirstRow);
    TSortAccess::TRowHeights heights(*this);
    Model().MoveSortedRows(reals, Source, MouseActions().RowSelectPersistent(), heights);
    Invalidate();
}

TSortMark TQuillStringGrid::SortMark()
{
    TSortMark mark{SortSettings().Column(), SortSettings().Direction() == sdAscending, {}};
    const TSortIndexList& indexes = SortIndexes();
    for (int k = 0; k < indexes.Count(); ++k)
        mark.Indexes.emplace_back(indexes.GetSortColumns(k), indexes.GetSortDirections(k));
    return mark;
}

void TQuillStringGrid::ShowSortMark(const TSortMark& Mark)
{
    SortSettings().SetColumn(Mark.Column);
    SortSettings().SetDirection(Mark.Ascending ? sdAscending : sdDescending);
    TSortIndexList& indexes = SortIndexes();
    // Without this the mark's indexes would be added behind the ones already there.
    indexes.Clear();
    for (const auto& [column, ascending] : Mark.Indexes) indexes.AddIndex(column, ascending);
    Invalidate();
}

std::vector<int> TQuillStringGrid::SortOrigins() const
{
    std::vector<int> origins(static_cast<std::size_t>(TotalRowCount()));
    // Asks the model directly, skipping the RealRowIndex step of the grid's own SortedRowIndex,
    // because r already runs over all rows up to TotalRowCount().
    for (std::size_t r = 0; r < origins.size(); ++r) origins[r] = Model().SortedRowIndex(static_cast<int>(r));
    return origins;
}

std::vector<int> TQuillStringGrid::SortOriginsForSort()
{
    // Makes sure the record of places exists before it is read; SortOrigins is const and leaves
    // that to its caller.
    Model().EnsureSortXRef();
    return SortOrigins();
}

void TQuillStringGrid::QUnSort()
{
    // With no record of earlier places there is nothing to restore, and an open editor stays open.
    if (!Model().HasSortXRef()) return;
    CloseEditor();
    TSortAccess access(*this);
    if (Model().UnSort(access)) Invalidate();
}
