// Filtering: the model filters the rows and reports what changed; the grid
// answers for the texts it does not hold, its outline and its events, and
// steers its view around each step: the current cell, the scroll position,
// the fixed rows, the footers and the repaint.
#include "grid/QuillGrid.h"

#include "grid/CellLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "grid/model/FilterSettings.h"
#include "grid/model/GridModel.h"
#include "grid/model/RowFilter.h"
#include "platform/classes/StringList.h"

namespace {

short FilterPercent(int Tested, int Total) { return static_cast<short>(std::nearbyint(Tested * 100.0 / Total)); }

} // namespace

// The conditions of the grid's filter as one pass reads them, with the
// grid answering what the model cannot: the texts it does not hold, the
// rows an outline keeps, the grid's own row test, the custom filter event's
// last say on a row and the progress event.
// Where no event is set and no derived class can override the row test,
// nothing outside the model runs during the pass, so the row test is the
// model's own and the checks for events are made once.
struct TQuillStringGrid::TFilterPass final : grid::TRowFilter, grid::TFilterOwner {
    explicit TFilterPass(TQuillStringGrid& AGrid)
        : TRowFilter(AGrid.Filter(), AGrid.ShowsStoredTexts()), Grid(AGrid),
          ModelTestOnly(StoredTexts() && !AGrid.OnCustomFilter && !AGrid.OnFilterProgress),
          KeepsOutline(AGrid.NumNodes() > 0 && AGrid.FilterNormalCellsOnly())
    {
    }
    bool KeepsFilterRow(int Row) const override
    {
        // Node and summary rows exist only in an outline.
        if (ModelTestOnly) return KeepsOutline && (Grid.IsNode(Row) || Grid.IsSummary(Row));
        return Grid.FilterNormalCellsOnly() && Grid.NumNodes() > 0 && (Grid.IsNode(Row) || Grid.IsSummary(Row));
    }
    bool FilterRowPasses(int Row) const override
    {
        return ModelTestOnly ? Grid.Model().RowMatches(*this, Row, *this) : Grid.DoCustomFilter(Row);
    }
    void FilterProgress(int Tested, int Total) const override
    {
        if (!ModelTestOnly && Grid.OnFilterProgress) Grid.OnFilterProgress(&Grid, FilterPercent(Tested, Total));
    }
    std::string_view StoredFilterText(int ACol, int Row, std::string&) const override { return Grid.Cells(ACol, Row); }
    std::string_view ShownFilterText(int ACol, int Row, std::string& Storage) const override
    {
        return Storage = Grid.GetCellEx(ACol, Row);
    }
    std::string_view StrippedFilterText(int ACol, int Row, std::string& Storage) const override
    {
        return Storage = Grid.StrippedCells(ACol, Row);
    }
    int FilterColumnCount() const override { return Grid.TotalColCount(); }
    const grid::TRowFilter& FilterConditions() const override { return *this; }
    bool FilterRowAccepted(int Row, bool Matched) const override
    {
        bool result = Matched;
        if (Grid.OnCustomFilter) Grid.OnCustomFilter(&Grid, Row, result);
        return result;
    }

    TQuillStringGrid& Grid;
    const bool ModelTestOnly;
    const bool KeepsOutline;
};

bool TQuillStringGrid::DoCustomFilter(int ARow)
{
    // During a pass the row test reads the pass's conditions.
    if (const grid::TFilterOwner* running = Model().RunningFilter()) return Model().RowPasses(ARow, *running);
    return Model().RowPasses(ARow, TFilterPass(*this));
}

class TQuillStringGrid::TFilteringAccess final : public grid::TFilteringOwner {
public:
    explicit TFilteringAccess(TQuillStringGrid& AGrid) : TFilteringOwner(*AGrid.FLayout), Grid(AGrid) {}

    int FooterRows() const override { return Grid.FixedFooters(); }
    int AllColCount() const override { return Grid.AllColCount(); }
    grid::TFilterScan TestFilterRows(int First, int Last) override
    {
        const TFilterPass pass(Grid);
        return Grid.Model().FilterRows(First, Last, Grid.RowCount(), pass);
    }
    void HideFilterLevel(grid::TRowRuns Drop, int Level) override { Grid.HideDisplayRows(std::move(Drop), Level); }
    void ShowLastFilterLevel() override { Grid.UnHideRowList(); }
    void FilterPassDone(int Tested, int Total) override
    {
        if (Grid.OnFilterProgress) Grid.OnFilterProgress(&Grid, FilterPercent(Tested, Total));
    }
    std::string ShownCellText(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    std::string RealCellText(int ACol, int AReal) override { return Grid.AllCells(ACol, AReal); }
    void GetColumnFilter(int ACol, TStrings& List) override
    {
        if (Grid.OnGetColumnFilter) Grid.OnGetColumnFilter(&Grid, ACol, &List);
    }

    // After a filter level came off: the fixed rows of the filter's start
    // come back (as far as the rows allow) with a hidden selection.
    void LevelEnded(const grid::TFilterLevelEnd& End)
    {
        if (!End.Ended) return;
        Grid.SetFixedRows(std::min(End.FixedRowsAtStart, std::max(Grid.RowCount() - 1, 0)));
        if (Grid.SelectionHidden()) Grid.UnHideSelection();
    }
private:
    TQuillStringGrid& Grid;
};

void TQuillStringGrid::ApplyFilter()
{
    TFilteringAccess access(*this);
    Model().Filtering().Apply(access);
}

void TQuillStringGrid::SetFilterActive(bool Value)
{
    if (Model().Filtering().SetActive(Value)) {
        TFilteringAccess access(*this);
        if (Value) {
            // Before the first level the current cell moves into the grid
            // when it stands outside, and a hidden selection is forgotten.
            if (Row() < 0 || Row() >= RowCount() || Col() < 0 || Col() >= ColCount())
                FocusCell(FixedCols(), FixedRows(), true);
            Model().ForgetParkedSelection();
            Model().Filtering().Apply(access);
        } else {
            access.LevelEnded(Model().Filtering().EndLevel(access));
        }
        SetTopRow(FixedRows());
    }
    CalcFooter(-1);
}

bool TQuillStringGrid::RemoveLastFilter()
{
    TFilteringAccess access(*this);
    const grid::TFilterLevelEnd end = Model().Filtering().RemoveLast(access);
    if (!end.Ended) return false;
    access.LevelEnded(end);
    CalcFooter(-1);
    return FilterLevel() > 1;
}

void TQuillStringGrid::RemoveAllFilters()
{
    if (FilterLevel() <= 0) {
        Filter().Clear();
        return;
    }
    while (FilterLevel() > 0) RemoveLastFilter();
}

void TQuillStringGrid::NarrowDown(const std::string& ACondition, int AColumn)
{
    // The fixed row stays in view while the rows narrow.
    SetFixedRowAlways(true);
    TFilteringAccess access(*this);
    switch (Model().Filtering().Narrowing(ACondition)) {
    case grid::TNarrowing::Extend:
        Model().Filtering().ApplyCondition(ACondition, AColumn, access);
        break;
    case grid::TNarrowing::BackOff:
        RemoveLastFilter();
        break;
    case grid::TNarrowing::Restart:
        RemoveAllFilters();
        if (!ACondition.empty()) Model().Filtering().ApplyCondition(ACondition, AColumn, access);
        break;
    }
    Model().Filtering().SetLastNarrowing(ACondition);
}

bool TQuillStringGrid::DoGetColumnFilter(int ACol)
{
    TFilteringAccess access(*this);
    return Model().Filtering().GetColumnFilter(ACol, Model().Rows(), access);
}

void TQuillStringGrid::FilterListSelect(TObject*, int ItemIndex)
{
    if (CanFocus()) SetFocus();
    TFilteringAccess access(*this);
    std::optional<grid::TFilterChoice> choice = Model().Filtering().Choice(ItemIndex, Model().Rows(), access);
    if (!choice) return;
    if (AutoFilterUpdate()) SetFilterActive(false);
    if (OnFilterSelect) OnFilterSelect(this, choice->Col, ItemIndex, choice->FriendlyName, choice->Condition);
    Model().Filtering().SetColumnCondition(choice->Col, choice->Condition);
    if (AutoFilterUpdate()) {
        SetFixedRowAlways(true);
        SetFilterActive(true);
        // The current row goes to the first normal row.
        if (RowCount() != FixedRows() && RowCount() != 1) StepToRow(FixedRows());
        DoFilterDone();
    }
    SetFilterCol(-1);
}

void TQuillStringGrid::FilterCheckListSelect(const std::vector<int>& CheckedItems)
{
    TFilteringAccess access(*this);
    if (const auto conditions = Model().Filtering().CheckedConditions(CheckedItems, Model().Rows(), access))
        FilterOnConditions(FilterCol(), *conditions);
}

void TQuillStringGrid::FilterOnConditions(int ACol, const std::vector<std::string>& Conditions)
{
    if (AutoFilterUpdate()) SetFilterActive(false);
    Model().Filtering().SetAnyOfConditions(ACol, Conditions);
    SetFilterActive(true);
    Invalidate();
}

// The filter's settings, kept by the model.

TFilter& TQuillStringGrid::Filter() noexcept { return Model().Filtering().Conditions(); }
const TFilter& TQuillStringGrid::Filter() const noexcept { return Model().Filtering().Conditions(); }
int TQuillStringGrid::FilterLevel() const noexcept { return Model().Filtering().Level(); }
void TQuillStringGrid::SetFilterLevel(int Value) noexcept { Model().Filtering().SetLevel(Value); }
bool TQuillStringGrid::FilterActive() const noexcept { return Model().Filtering().Active(); }
bool TQuillStringGrid::FilterNormalCellsOnly() const noexcept { return Model().Filtering().NormalCellsOnly(); }
void TQuillStringGrid::SetFilterNormalCellsOnly(bool Value) noexcept { Model().Filtering().SetNormalCellsOnly(Value); }
bool TQuillStringGrid::FilterIncremental() const noexcept { return Model().Filtering().Incremental(); }
void TQuillStringGrid::SetFilterIncremental(bool Value) noexcept { Model().Filtering().SetIncremental(Value); }
bool TQuillStringGrid::AutoFilterUpdate() const noexcept { return Model().Filtering().AutoUpdate(); }
void TQuillStringGrid::SetAutoFilterUpdate(bool Value) noexcept { Model().Filtering().SetAutoUpdate(Value); }
bool TQuillStringGrid::FilterDropDownAuto() const noexcept { return Model().Filtering().DropDownAuto(); }
bool TQuillStringGrid::FilterDropDownCheck() const noexcept { return Model().Filtering().DropDownCheck(); }
void TQuillStringGrid::SetFilterDropDownCheck(bool Value) noexcept { Model().Filtering().SetDropDownCheck(Value); }
const std::string& TQuillStringGrid::FilterDropDownClear() const noexcept { return Model().Filtering().DropDownClear(); }
void TQuillStringGrid::SetFilterDropDownClear(const std::string& Value) { Model().Filtering().SetDropDownClear(Value); }
int TQuillStringGrid::FilterDropDownRow() const noexcept { return Model().Filtering().DropDownRow(); }
TStringList& TQuillStringGrid::FilterList() noexcept { return Model().Filtering().List(); }
std::string TQuillStringGrid::FilterEntryCondition(int ItemIndex, std::string& FriendlyName) const
{
    return Model().Filtering().EntryCondition(ItemIndex, FriendlyName);
}
int TQuillStringGrid::FilterCol() const noexcept { return Model().Filtering().Column(); }
void TQuillStringGrid::SetFilterCol(int Value) noexcept { Model().Filtering().SetColumn(Value); }

void TQuillStringGrid::SetFilterDropDownAuto(bool Value)
{
    Model().Filtering().SetDropDownAuto(Value);
    Invalidate();
}

void TQuillStringGrid::SetFilterDropDownRow(int Value)
{
    if (Model().Filtering().SetDropDownRow(Value, FixedRows())) Invalidate();
}

// The string grid's steps in filtering its rows: hiding a row that fails
// the test, and the end of a filter choice. The model filters (above).

void TQuillStringGrid::FilterRow(int ARow)
{
    if (!DoCustomFilter(ARow)) HideRow(RealRowIndex(ARow));
}

void TQuillStringGrid::DoFilterDone()
{
    if (OnFilterDone) OnFilterDone(this);
}
