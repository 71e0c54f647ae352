// Sorting the string grid's rows as the grid reads its cells: each column's
// style and the keys of cells the model cannot read, sorts by one column or
// by the sort indexes with the current row, scroll position and fixed column
// kept, and sorts inside groups. The model orders and moves the rows (see
// GridModelSortMembers.cpp).
#include "grid/GridSortPass.h"

#include <algorithm>
#include <string>
#include <vector>

#include "grid/util/AuxLists.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/rtl/ScopeExit.h"

namespace {

bool IsCheckBoxType(TCellType Type)
{
    return Type == ctCheckBox || Type == ctDataCheckBox || Type == ctVirtCheckBox || Type == ctRowCheckBox;
}

} // namespace

int TQuillStringGrid::TSortPass::EventCompare(const TColumn& Column, int Row1, int Row2)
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

TSortStyle TQuillStringGrid::ColumnSortStyle(int ACol, std::string& Prefix, std::string& Suffix)
{
    const TSortSettings& settings = SortSettings();
    TSortStyle style = settings.AutoFormat() ? ssAutomatic : (settings.IgnoreCase() ? ssAlphaNoCase : ssAlphabetic);
    Prefix.clear();
    Suffix.clear();
    DoGetFormat(ACol, style, Prefix, Suffix);
    return style;
}

std::string_view TQuillStringGrid::SortCellText(int ACol, int ARow, std::string& Storage)
{
    if (!SortSettings().SortOnVirtualCells()) return Cells(ACol, ARow);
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
        key = grid::MakeSortKeyRef(Style, text, {SortSettings().IgnoreCase(), Prefix, Suffix}, KeyText);
    }
    key.Blank = text.empty();
    return key;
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

bool TQuillStringGrid::ShowsStoredTexts() const
{
    // A derived grid may show other texts through its own virtuals.
    return !OnGetDisplText && !OnGetDisplWideText && !URLShowInText() && typeid(*this) == typeid(TQuillStringGrid);
}

// Sorts.

void TQuillStringGrid::QuickSort(int Col, int Left, int Right)
{
    TSortPass pass = ColumnSortPass(Col, Left, Right);
    SortRows(pass, -1);
}

void TQuillStringGrid::QuickSortIndexed(int Left, int Right)
{
    TSortPass pass = IndexedSortPass(Left, Right);
    SortRows(pass, -1);
}

void TQuillStringGrid::SortNormalRows(bool Indexed)
{
    BeginRowSort();
    // With NormalCellsOnly the fixed column keeps its order: its cells are
    // put back after the rows moved, also when the sort fails.
    std::vector<std::string> fixedTexts;
    std::vector<TObject*> fixedObjects;
    const bool keepFixedColumn = SortSettings().NormalCellsOnly() && FixedCols() > 0;
    if (keepFixedColumn)
        for (int r = 0; r < RowCount(); ++r) {
            fixedTexts.push_back(Cells(0, r));
            fixedObjects.push_back(GetGridObject(0, r));
        }
    const int oldTop = TopRow();
    const int oldRow = Row();
    const bool moveRow = Navigation().MoveRowOnSort();
    rtl::ScopeExit restore([&] {
        if (keepFixedColumn)
            for (int r = 0; r < RowCount() && r < static_cast<int>(fixedTexts.size()); ++r) {
                SetGridCell(0, r, fixedTexts[static_cast<std::size_t>(r)]);
                SetGridObject(0, r, fixedObjects[static_cast<std::size_t>(r)]);
            }
        if (Navigation().KeepScrollOnSort()) SetTopRow(oldTop);
        Invalidate();
    });
    const int first = FixedRows();
    const int last = RowCount() - FixedFooters() - 1;
    TSortPass pass = Indexed ? IndexedSortPass(first, last) : ColumnSortPass(SortSettings().Column(), first, last);
    // The current row's data may move: the row it goes to becomes current.
    const int followed = SortRows(pass, oldRow);
    if (Indexed || !MouseActions().DisjunctRowSelect()) {
        if (moveRow && followed >= FixedRows() && followed < RowCount() && followed != Row()) StepToRow(followed);
    }
    if (!Indexed && !moveRow && OnRowUpdate) OnRowUpdate(this, oldRow, Row());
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
    BeginRowSort();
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
        TSortPass pass = Indexed ? IndexedSortPass(r + 1, end) : ColumnSortPass(SortSettings().Column(), r + 1, end);
        SortRows(pass, -1);
    }
    Invalidate();
}

void TQuillStringGrid::QSortGroup() { SortGroups(false); }

void TQuillStringGrid::QSortGroupIndexed() { SortGroups(true); }
