// Filtering the string grid's rows: the row test, filter passes stacked as
// levels of hidden rows, type-ahead narrowing and the filter drop-down's
// entries and selections.
#include "grid/QuillGrid.h"

#include <algorithm>
#include <cmath>

#include "grid/util/AuxLists.h"
#include "grid/util/FilterMatch.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/GridModel.h"
#include "grid/model/RowFilter.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"

namespace {

short FilterPercent(int Tested, int Total) { return static_cast<short>(std::nearbyint(Tested * 100.0 / Total)); }

} // namespace

// The conditions of the grid's filter as one pass reads them, with the
// grid answering what the model cannot: the texts it does not hold, the
// rows an outline keeps, the grid's own row test and the progress event.
struct TQuillStringGrid::TFilterPass final : grid::TRowFilter, grid::TFilterOwner {
    explicit TFilterPass(TQuillStringGrid& AGrid) : TRowFilter(*AGrid.FFilter, AGrid.ShowsStoredTexts()), Grid(AGrid) {}
    bool KeepsFilterRow(int Row) const override
    {
        // Node and summary rows exist only in an outline.
        return Grid.FFilterNormalCellsOnly && Grid.FNumNodes > 0 && (Grid.IsNode(Row) || Grid.IsSummary(Row));
    }
    bool FilterRowPasses(int Row) const override { return Grid.DoCustomFilter(Row); }
    void FilterProgress(int Tested, int Total) const override
    {
        if (Grid.OnFilterProgress) Grid.OnFilterProgress(&Grid, FilterPercent(Tested, Total));
    }
    std::string_view FilterCellText(const TFilterData& Data, int Row, std::string& Storage) const override
    {
        return Grid.FilterCellText(Data.Column(), Row, Data.Data(), Storage);
    }

    TQuillStringGrid& Grid;
};

std::string_view TQuillStringGrid::FilterCellText(int ACol, int ARow, TFilterCells Data, std::string& Storage)
{
    switch (Data) {
    case fcNormal: return Cells(ACol, ARow);
    case fcStripHTML: return Storage = StrippedCells(ACol, ARow);
    case fcRow:
        Storage.clear();
        for (int c = 0; c < TotalColCount(); ++c) Storage += (c ? "\n" : "") + GetCellEx(c, ARow);
        return Storage;
    case fcVirtual:
    case fcCalculated: break;
    }
    return Storage = GetCellEx(ACol, ARow);
}

bool TQuillStringGrid::RowPassesFilter(int ARow, const TFilterPass& Pass)
{
    bool result = FModel->RowMatches(Pass, ARow, Pass);
    if (OnCustomFilter) OnCustomFilter(this, ARow, result);
    return result;
}

bool TQuillStringGrid::DoCustomFilter(int ARow)
{
    if (FFilterPass) return RowPassesFilter(ARow, *FFilterPass);
    const TFilterPass pass(*this);
    return RowPassesFilter(ARow, pass);
}

void TQuillStringGrid::FilterRow(int ARow)
{
    if (!DoCustomFilter(ARow)) HideRow(RealRowIndex(ARow));
}

void TQuillStringGrid::ApplyFilter()
{
    FFilterFixedRows = FixedRows();
    const int first = FixedRows();
    const int last = RowCount() - FFixedFooters - 1;
    const TFilterPass pass(*this);
    FFilterPass = &pass;
    rtl::ScopeExit endPass([this] { FFilterPass = nullptr; });
    grid::TFilterScan scan = FModel->FilterRows(first, last, RowCount(), pass);
    HideFilterPass(std::move(scan.Drop));
    if (OnFilterProgress && last >= first) OnFilterProgress(this, FilterPercent(scan.Tested, last - first + 1));
}

void TQuillStringGrid::SetFilterActive(bool Value)
{
    if (Value != FFilterActive) {
        FFilterActive = Value;
        if (Value) {
            if (Row() < 0 || Row() >= RowCount() || Col() < 0 || Col() >= ColCount())
                FocusCell(FixedCols(), FixedRows(), true);
            ApplyFilter();
            FSelHidden = false;
        } else {
            EndFilterLevel();
        }
        SetTopRow(FixedRows());
    }
    CalcFooter(-1);
}

// Shows the rows of the last level again. The level count drops with it, so
// that switching the filter off and removing a level count alike.
void TQuillStringGrid::EndFilterLevel()
{
    UnHideRowList();
    SetFixedRows(std::min(FFilterFixedRows, std::max(RowCount() - 1, 0)));
    if (FSelHidden) UnHideSelection();
    if (FFilterLevel > 0) --FFilterLevel;
}

bool TQuillStringGrid::RemoveLastFilter()
{
    if (FFilterLevel <= 0) return false;
    EndFilterLevel();
    CalcFooter(-1);
    return FFilterLevel > 1;
}

void TQuillStringGrid::RemoveAllFilters()
{
    if (FFilterLevel <= 0) {
        FFilter->Clear();
        return;
    }
    while (FFilterLevel > 0) RemoveLastFilter();
}

void TQuillStringGrid::ApplyFilterCondition(const std::string& ACondition, int AColumn)
{
    FFilter->Clear();
    TFilterData& data = *FFilter->Add();
    // The typed text is taken literally: characters of the condition
    // language in it match themselves.
    if (AColumn == -1) {
        data.SetData(fcRow);
        data.SetCondition(ACondition);
    } else {
        data.SetData(fcNormal);
        data.SetCondition("*" + EscapeFilterText(ACondition) + "*");
    }
    data.SetCaseSensitive(false);
    data.SetColumn(AColumn);
    ApplyFilter();
}

void TQuillStringGrid::NarrowDown(const std::string& ACondition, int AColumn)
{
    SetFixedRowAlways(true);
    if (ACondition.size() == FLastFilter.size() + 1 && ACondition.starts_with(FLastFilter)) {
        ApplyFilterCondition(ACondition, AColumn);
    } else if (!ACondition.empty() && ACondition.size() + 1 == FLastFilter.size() &&
               FLastFilter.starts_with(ACondition)) {
        RemoveLastFilter();
    } else {
        RemoveAllFilters();
        if (!ACondition.empty()) ApplyFilterCondition(ACondition, AColumn);
    }
    FLastFilter = ACondition;
}

// The drop-down.

void TQuillStringGrid::SetFilterDropDownAuto(bool Value)
{
    FFilterDropDownAuto = Value;
    Invalidate();
}

void TQuillStringGrid::SetFilterDropDownRow(int Value)
{
    if (Value >= FixedRows()) return;
    FFilterDropDownRow = Value;
    Invalidate();
}

bool TQuillStringGrid::DoGetColumnFilter(int ACol)
{
    FFilterList->Clear();
    FFilterEntries.clear();
    if (FFilterDropDownAuto) {
        std::vector<std::string> values;
        for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r) values.push_back(Trim(GetCellEx(ACol, r)));
        if (!FFilterIncremental)
            for (int r = 0; r < TotalRowCount(); ++r)
                if (IsHiddenRow(r)) values.push_back(Trim(AllCells(ACol, r)));
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        FFilterList->Add(FFilterDropDownClear);
        FFilterEntries.emplace_back(FFilterDropDownClear, std::string());
        // Each value's entry is the value itself; its condition, kept beside
        // the list, matches that value only.
        for (const std::string& value : values) {
            if (value.empty()) continue;
            FFilterList->Add(value);
            FFilterEntries.emplace_back(value, EscapeFilterText(value));
        }
    }
    if (OnGetColumnFilter) OnGetColumnFilter(this, ACol, FFilterList.get());
    return FFilterList->Count() > 0;
}

std::string TQuillStringGrid::FilterEntryCondition(int ItemIndex, std::string& FriendlyName)
{
    const std::string entry = FFilterList->Strings(ItemIndex);
    FriendlyName = entry;
    std::string condition = entry;
    const auto item = static_cast<std::size_t>(ItemIndex);
    if (item < FFilterEntries.size() && FFilterEntries[item].first == entry) {
        condition = FFilterEntries[item].second;
    } else if (const std::size_t equals = entry.find('='); equals != std::string::npos) {
        // An entry the application added: friendly name "=" condition.
        FriendlyName = entry.substr(0, equals);
        condition = entry.substr(equals + 1);
    }
    return condition == FFilterDropDownClear ? std::string() : condition;
}

void TQuillStringGrid::FilterListSelect(TObject*, int ItemIndex)
{
    if (CanFocus()) SetFocus();
    const int col = FFilterCol;
    if (col < 0 || col >= AllColCount()) return;
    DoGetColumnFilter(col);
    if (ItemIndex < 0 || ItemIndex >= FFilterList->Count()) return;
    std::string name;
    std::string condition = FilterEntryCondition(ItemIndex, name);
    if (FAutoFilterUpdate) SetFilterActive(false);
    if (OnFilterSelect) OnFilterSelect(this, col, ItemIndex, name, condition);
    if (!condition.empty()) FFilter->GetColFilter(col)->SetCondition(condition);
    else FFilter->RemoveColumnFilter(col);
    if (FAutoFilterUpdate) {
        SetFixedRowAlways(true);
        SetFilterActive(true);
        if (RowCount() != FixedRows() && RowCount() != 1) StepToRow(FixedRows());
        DoFilterDone();
    }
    FFilterCol = -1;
}

void TQuillStringGrid::FilterCheckListSelect(const std::vector<int>& CheckedItems)
{
    const int col = FFilterCol;
    if (col < 0 || col >= AllColCount()) return;
    DoGetColumnFilter(col);
    std::vector<std::string> conditions;
    for (int item : CheckedItems) {
        if (item < 0 || item >= FFilterList->Count()) continue;
        std::string name;
        conditions.push_back(FilterEntryCondition(item, name));
    }
    FilterOnConditions(col, conditions);
}

void TQuillStringGrid::FilterOnConditions(int ACol, const std::vector<std::string>& Conditions)
{
    if (FAutoFilterUpdate) SetFilterActive(false);
    FFilter->Clear();
    bool firstCondition = true;
    for (const std::string& condition : Conditions) {
        TFilterData& data = *FFilter->Add();
        data.SetColumn(ACol);
        data.SetCondition(condition);
        data.SetOperation(firstCondition ? foNONE : foOR);
        firstCondition = false;
    }
    SetFilterActive(true);
    Invalidate();
}

void TQuillStringGrid::DoFilterDone()
{
    if (OnFilterDone) OnFilterDone(this);
}
