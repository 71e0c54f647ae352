// Sorting the string grid's rows: the cell comparison of every sort style,
// sorts by one column or by the sort indexes, inside groups, and unsorting.
// A sort turns each compared cell into a key once, sorts the keys stably and
// then moves every row once, so it costs n log n comparisons of plain values
// and n row moves; SortSwapRows serves single swaps (SortLine and callers).
#include "grid/QuillGrid.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <typeinfo>

#include "grid/util/AuxLists.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/model/PackedSort.h"
#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"
#include "platform/rtl/ScopeExit.h"

// A sort pass over the grid's rows, answering for the grid what the model
// cannot read from its texts: each column's style, the keys of cells with
// objects or shown texts, the comparisons of events and the ignored columns.
struct TQuillStringGrid::TSortPass : grid::TSortPass, grid::TSortOwner {
    TSortPass(TQuillStringGrid& AGrid, int Left, int Right) : Grid(AGrid)
    {
        const TSortSettings& settings = *Grid.FSortSettings;
        Full = settings.Full();
        First = Left;
        Last = Right;
        IgnoreCase = settings.IgnoreCase();
        BlankOrder = settings.IgnoreBlanks() ? (settings.BlankPos() == blFirst ? -1 : 1) : 0;
        // A cell without an object in a grid that shows its stored texts is
        // read straight from the model.
        Direct = (!settings.SortOnVirtualCells() || Grid.ShowsStoredTexts()) &&
                 typeid(Grid) == typeid(TQuillStringGrid);
    }
    TSortStyle ColumnSortStyle(int Col, std::string& Prefix, std::string& Suffix) override
    {
        return Grid.ColumnSortStyle(Col, Prefix, Suffix);
    }
    bool IsIgnoredSortColumn(int Col) override { return Grid.IsIgnoredColumn(Col); }
    grid::TSortKeyRef CellSortKey(const TColumn& Column, int Row, std::string& CellText, std::string& KeyText) override
    {
        return Grid.CellSortKey(Column.Col, Row, Column.Style, Column.Prefix, Column.Suffix, CellText, KeyText);
    }
    int EventCompare(const TColumn& Column, int Row1, int Row2) override;

    TQuillStringGrid& Grid;
};

namespace {

bool IsCheckBoxType(TCellType Type)
{
    return Type == ctCheckBox || Type == ctDataCheckBox || Type == ctVirtCheckBox || Type == ctRowCheckBox;
}

// The heights of the grid's shown rows, which its scroll axis keeps, for
// the model's row moves.
struct TGridRowHeights final : grid::TRowHeightOwner {
    explicit TGridRowHeights(TQuillStringGrid& AGrid) : Grid(AGrid) {}
    int ShownRowHeight(int Row) override { return Grid.RowHeights(Row); }
    void SetShownRowHeight(int Row, int Height) override { Grid.SetRowHeights(Row, Height); }
    TQuillStringGrid& Grid;
};

} // namespace

int TQuillStringGrid::TSortPass::EventCompare(const TColumn& Column, int Row1, int Row2)
{
    int result = 0;
    if (Column.Style == ssCustom) {
        if (Grid.OnCustomCompare) {
            const bool shown = Grid.FSortSettings->SortOnVirtualCells();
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

TSortStyle TQuillStringGrid::ColumnSortStyle(int ACol, std::string& Prefix, std::string& Suffix)
{
    const TSortSettings& settings = *FSortSettings;
    TSortStyle style = settings.AutoFormat() ? ssAutomatic : (settings.IgnoreCase() ? ssAlphaNoCase : ssAlphabetic);
    Prefix.clear();
    Suffix.clear();
    DoGetFormat(ACol, style, Prefix, Suffix);
    return style;
}

std::string_view TQuillStringGrid::SortCellText(int ACol, int ARow, std::string& Storage)
{
    if (!FSortSettings->SortOnVirtualCells()) return Cells(ACol, ARow);
    // A merge shows another cell's text, and merges live in the cells'
    // properties.
    if (ShowsStoredTexts() && !GetGridObject(ACol, ARow)) return GetGridCell(ACol, ARow);
    Storage = GetCellEx(ACol, ARow);
    return Storage;
}

grid::TSortKeyRef TQuillStringGrid::CellSortKey(int ACol, int ARow, TSortStyle Style, std::string_view Prefix,
                                                std::string_view Suffix, std::string& CellText,
                                                std::string& KeyText)
{
    const std::string_view text = SortCellText(ACol, ARow, CellText);
    grid::TSortKeyRef key;
    const auto checkState = [&] {
        bool state = false;
        // The check-box reading takes real rows once rows are hidden.
        (void)GetCheckBoxState(ACol, NumHiddenRows() > 0 ? RealRowIndex(ARow) : ARow, state);
        return state ? 1.0 : 0.0;
    };
    if (Style == ssCheckBox || (Style == ssAutomatic && IsCheckBoxType(GetCellType(ACol, ARow)))) {
        key.Rank = Style == ssAutomatic ? grid::akCheckBox : 0;
        key.Number = checkState();
    } else if (Style == ssImages) {
        key.Number = static_cast<double>(GetCellImageKey(ACol, ARow));
    } else if (!grid::IsEventSortStyle(Style)) {
        key = grid::MakeSortKeyRef(Style, text, {FSortSettings->IgnoreCase(), Prefix, Suffix}, KeyText);
    }
    key.Blank = text.empty();
    return key;
}

int TQuillStringGrid::CompareRowCells(int ACol, int ARow1, int ARow2, bool Descending)
{
    TSortPass pass(*this, ARow1, ARow2);
    // Two cells are compared as the grid reads them, check boxes of the
    // row-select column included.
    pass.Direct = false;
    pass.Columns.push_back({ACol, Descending, ssAutomatic, {}, {}});
    const int result = FModel->CompareRowCells(pass, 0, ARow1, ARow2, pass);
    Compares += static_cast<int>(pass.Compares);
    return result;
}

int TQuillStringGrid::CompareRows(int ACol, int ARow1, int ARow2)
{
    // Columns left of the sort column never decide.
    if (ACol >= TotalColCount()) return 0;
    TSortPass pass = ColumnSortPass(ACol, ARow1, ARow2);
    return CompareWholeRows(pass, ARow1, ARow2, false);
}

int TQuillStringGrid::CompareRowsIndexed(int Index, int ARow1, int ARow2)
{
    TSortPass pass = IndexedSortPass(ARow1, ARow2);
    pass.Columns.erase(pass.Columns.begin(), pass.Columns.begin() + std::clamp(Index, 0, static_cast<int>(pass.Columns.size())));
    return CompareWholeRows(pass, ARow1, ARow2, true);
}

int TQuillStringGrid::CompareWholeRows(TSortPass& Pass, int ARow1, int ARow2, bool TurnDescending)
{
    // Cells are compared as the grid reads them, as CompareRowCells does.
    Pass.Direct = false;
    const int result = FModel->CompareRows(Pass, ARow1, ARow2, Pass, TurnDescending);
    Compares += static_cast<int>(Pass.Compares);
    return result;
}

// Passes.

TQuillStringGrid::TSortPass TQuillStringGrid::ColumnSortPass(int ACol, int Left, int Right)
{
    TSortPass pass(*this, Left, Right);
    const bool descending = FSortSettings->Direction() == sdDescending;
    const int last = pass.Full ? TotalColCount() - 1 : ACol;
    for (int c = ACol; c <= last; ++c) pass.Columns.push_back({c, descending, ssAutomatic, {}, {}});
    return pass;
}

TQuillStringGrid::TSortPass TQuillStringGrid::IndexedSortPass(int Left, int Right)
{
    TSortPass pass(*this, Left, Right);
    for (int i = 0; i < FSortIndexes->Count(); ++i)
        pass.Columns.push_back(
            {FSortIndexes->GetSortColumns(i), !FSortIndexes->GetSortDirections(i), ssAutomatic, {}, {}});
    return pass;
}

void TQuillStringGrid::SortRows(TSortPass& Pass)
{
    const std::vector<int> source = FModel->SortOrder(Pass, Pass);
    Compares += static_cast<int>(Pass.Compares);
    if (source.empty()) return;
    std::vector<int> reals(source.size());
    for (std::size_t k = 0; k < reals.size(); ++k) reals[k] = RealRowIndex(Pass.First + static_cast<int>(k));
    MoveRowsToOrder(reals, source);
}

bool TQuillStringGrid::ShowsStoredTexts() const
{
    // A derived grid may show other texts through its own virtuals.
    return !OnGetDisplText && !OnGetDisplWideText && !URLShowInText() && typeid(*this) == typeid(TQuillStringGrid);
}

void TQuillStringGrid::MoveRowsToOrder(std::span<const int> Reals, std::span<const int> Source)
{
    grid::TSortedRows rows{&FSortRowXRef, FSortSettings->SingleColumn() ? FSortSettings->Column() : -1,
                           FMouseActions->RowSelectPersistent(), FSortRow};
    TGridRowHeights heights(*this);
    Swaps += static_cast<int>(FModel->MoveSortedRows(Reals, Source, rows, heights));
    FSortRow = rows.FollowRow;
}

void TQuillStringGrid::SortSwapRows(int Index, int Index2)
{
    if (Index == Index2) return;
    ++Swaps;
    grid::TSortedRows rows{&FSortRowXRef, FSortSettings->SingleColumn() ? FSortSettings->Column() : -1,
                           FMouseActions->RowSelectPersistent(), FSortRow};
    TGridRowHeights heights(*this);
    FModel->SwapSortedRows(Index, Index2, rows, heights);
    FSortRow = rows.FollowRow;
}

bool TQuillStringGrid::SortLine(int Col, int ARow1, int ARow2)
{
    TSortPass pass(*this, ARow1, ARow2);
    pass.Direct = false;
    const bool descending = FSortSettings->Direction() == sdDescending;
    for (int c = Col; c < TotalColCount(); ++c) pass.Columns.push_back({c, descending, ssAutomatic, {}, {}});
    const bool swap = FModel->RowsOutOfOrder(pass, ARow1, ARow2, pass);
    Compares += static_cast<int>(pass.Compares);
    if (swap) SortSwapRows(ARow1, ARow2);
    return swap;
}

// Sorts.

void TQuillStringGrid::InitSortXRef()
{
    // Hidden rows have their place too, so hiding or showing rows later
    // leaves the record valid.
    FSortRowXRef.resize(static_cast<std::size_t>(FModel->Rows().Total()));
    std::iota(FSortRowXRef.begin(), FSortRowXRef.end(), 0);
}

void TQuillStringGrid::QuickSort(int Col, int Left, int Right)
{
    TSortPass pass = ColumnSortPass(Col, Left, Right);
    SortRows(pass);
}

void TQuillStringGrid::QuickSortIndexed(int Left, int Right)
{
    TSortPass pass = IndexedSortPass(Left, Right);
    SortRows(pass);
}

void TQuillStringGrid::SortNormalRows(bool Indexed)
{
    if (FModel->Rows().Total() != static_cast<int>(FSortRowXRef.size())) InitSortXRef();
    CloseEditor();
    // With NormalCellsOnly the fixed column keeps its order: its cells are
    // put back after the rows moved, also when the sort fails.
    std::vector<std::string> fixedTexts;
    std::vector<TObject*> fixedObjects;
    const bool keepFixedColumn = FSortSettings->NormalCellsOnly() && FixedCols() > 0;
    if (keepFixedColumn)
        for (int r = 0; r < RowCount(); ++r) {
            fixedTexts.push_back(Cells(0, r));
            fixedObjects.push_back(GetGridObject(0, r));
        }
    const int oldTop = TopRow();
    const int oldRow = Row();
    const bool moveRow = FNavigation->MoveRowOnSort();
    rtl::ScopeExit restore([&] {
        if (keepFixedColumn)
            for (int r = 0; r < RowCount() && r < static_cast<int>(fixedTexts.size()); ++r) {
                SetGridCell(0, r, fixedTexts[static_cast<std::size_t>(r)]);
                SetGridObject(0, r, fixedObjects[static_cast<std::size_t>(r)]);
            }
        if (FNavigation->KeepScrollOnSort()) SetTopRow(oldTop);
        Invalidate();
    });
    FSortRow = oldRow;
    const int first = FixedRows();
    const int last = RowCount() - FixedFooters() - 1;
    TSortPass pass = Indexed ? IndexedSortPass(first, last) : ColumnSortPass(FSortSettings->Column(), first, last);
    SortRows(pass);
    if (Indexed || !FMouseActions->DisjunctRowSelect()) {
        if (moveRow && FSortRow >= FixedRows() && FSortRow < RowCount() && FSortRow != Row()) StepToRow(FSortRow);
    }
    if (!Indexed && !moveRow && OnRowUpdate) OnRowUpdate(this, oldRow, Row());
}

void TQuillStringGrid::QSort()
{
    if (FSortSettings->Column() < 0) return;
    FSortIndexes->Clear();
    SortNormalRows(false);
}

void TQuillStringGrid::Sort(int Column, TSortDirection Direction)
{
    FSortSettings->SetColumn(Column);
    FSortSettings->SetDirection(Direction);
    QSort();
}

void TQuillStringGrid::SortByColumn(int Col)
{
    if (RowCount() <= 1) return;
    FSortSettings->SetColumn(Col);
    QSort();
}

void TQuillStringGrid::QSortIndexed()
{
    if (FSortIndexes->Count() == 0) throw EQuillGridError("No indexes specified for indexed sort");
    SortNormalRows(true);
}

void TQuillStringGrid::SortGroups(bool Indexed)
{
    if (FModel->Rows().Total() != static_cast<int>(FSortRowXRef.size())) InitSortXRef();
    CloseEditor();
    const int first = FixedRows();
    const int last = RowCount() - FixedFooters() - 1;
    int deepest = -1;
    for (int r = first; r <= last; ++r)
        if (IsNode(r)) deepest = std::max(deepest, GetNodeLevel(r));
    // Only expanded groups of the deepest level with two rows or more sort;
    // their rows are the ones after the header inside its span.
    for (int r = first; r <= last && deepest >= 0; ++r) {
        if (!IsNode(r) || GetNodeLevel(r) != deepest || GetNodeState(r)) continue;
        const int span = GetNodeSpan(r);
        if (span <= 2) continue;
        const int end = std::min(r + span - 1, last);
        TSortPass pass = Indexed ? IndexedSortPass(r + 1, end) : ColumnSortPass(FSortSettings->Column(), r + 1, end);
        SortRows(pass);
    }
    Invalidate();
}

void TQuillStringGrid::QSortGroup() { SortGroups(false); }

void TQuillStringGrid::QSortGroupIndexed() { SortGroups(true); }

void TQuillStringGrid::QUnSort()
{
    const int count = std::min(static_cast<int>(FSortRowXRef.size()), FModel->Rows().Total());
    if (count == 0) return;
    CloseEditor();
    // The record names, for each real row, the real row its data held before
    // sorting; hidden rows go back too, so every row returns to its place.
    std::vector<int> source(static_cast<std::size_t>(count), -1);
    for (int p = 0; p < count; ++p) {
        const int t = FSortRowXRef[static_cast<std::size_t>(p)];
        if (t >= 0 && t < count && source[static_cast<std::size_t>(t)] < 0) source[static_cast<std::size_t>(t)] = p;
    }
    // A record that is no permutation of the rows cannot be undone: nothing
    // moves.
    for (int p = 0; p < count; ++p)
        if (source[static_cast<std::size_t>(p)] < 0) return;
    std::vector<int> reals(static_cast<std::size_t>(count));
    std::iota(reals.begin(), reals.end(), 0);
    // The record moves with the rows, so it ends as 0, 1, 2, ...
    MoveRowsToOrder(reals, source);
    Invalidate();
}
