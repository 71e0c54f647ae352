// Filter levels, narrowing and the drop-down's entries over the owner's rows.
#include "grid/model/RowFiltering.h"

#include <algorithm>

#include "grid/util/FilterMatch.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/RowStore.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Strings.h"

namespace grid {

TRowFiltering::TRowFiltering(TGridSettingsOwner* SettingsOwner)
    : FConditions(std::make_unique<TFilter>(SettingsOwner)), FList(std::make_unique<TStringList>())
{
}

TRowFiltering::~TRowFiltering() = default;
TRowFiltering::TRowFiltering(TRowFiltering&&) noexcept = default;
TRowFiltering& TRowFiltering::operator=(TRowFiltering&&) noexcept = default;

void TRowFiltering::Apply(TFilteringOwner& Owner)
{
    FFixedRowsAtStart = Owner.FixedRows();
    const int first = Owner.FixedRows();
    const int last = Owner.RowCount() - Owner.FooterRows() - 1;
    TFilterScan scan = Owner.TestFilterRows(first, last);
    Owner.HideFilterLevel(std::move(scan.Drop), FLevel);
    ++FLevel;
    if (last >= first) Owner.FilterPassDone(scan.Tested, last - first + 1);
}

void TRowFiltering::SetActive(bool Value, TFilteringOwner& Owner)
{
    if (Value != FActive) {
        FActive = Value;
        if (Value) {
            Owner.FilterStarting();
            Apply(Owner);
        } else {
            EndLevel(Owner);
        }
        Owner.FilterSwitched();
    }
    Owner.FilteredRowsChanged();
}

// Shows the rows of the last level again. The level count drops with it, so
// that switching the filter off and removing a level count alike.
void TRowFiltering::EndLevel(TFilteringOwner& Owner)
{
    Owner.ShowLastFilterLevel();
    Owner.FilterLevelEnded(FFixedRowsAtStart);
    if (FLevel > 0) --FLevel;
}

bool TRowFiltering::RemoveLast(TFilteringOwner& Owner)
{
    if (FLevel <= 0) return false;
    EndLevel(Owner);
    Owner.FilteredRowsChanged();
    return FLevel > 1;
}

void TRowFiltering::RemoveAll(TFilteringOwner& Owner)
{
    if (FLevel <= 0) {
        FConditions->Clear();
        return;
    }
    while (FLevel > 0) RemoveLast(Owner);
}

void TRowFiltering::ApplyCondition(const std::string& ACondition, int AColumn, TFilteringOwner& Owner)
{
    FConditions->Clear();
    TFilterData& data = *FConditions->Add();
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
    Apply(Owner);
}

void TRowFiltering::NarrowDown(const std::string& ACondition, int AColumn, TFilteringOwner& Owner)
{
    Owner.KeepFixedRowShown();
    if (ACondition.size() == FLastNarrowing.size() + 1 && ACondition.starts_with(FLastNarrowing)) {
        ApplyCondition(ACondition, AColumn, Owner);
    } else if (!ACondition.empty() && ACondition.size() + 1 == FLastNarrowing.size() &&
               FLastNarrowing.starts_with(ACondition)) {
        RemoveLast(Owner);
    } else {
        RemoveAll(Owner);
        if (!ACondition.empty()) ApplyCondition(ACondition, AColumn, Owner);
    }
    FLastNarrowing = ACondition;
}

// The drop-down.

void TRowFiltering::SetDropDownAuto(bool Value, TFilteringOwner& Owner)
{
    FDropDownAuto = Value;
    Owner.RepaintFilter();
}

void TRowFiltering::SetDropDownRow(int Value, TFilteringOwner& Owner)
{
    if (Value >= Owner.FixedRows()) return;
    FDropDownRow = Value;
    Owner.RepaintFilter();
}

bool TRowFiltering::GetColumnFilter(int ACol, const TRowStore& Rows, TFilteringOwner& Owner)
{
    FList->Clear();
    FEntries.clear();
    if (FDropDownAuto) {
        std::vector<std::string> values;
        for (int r = Owner.FixedRows(); r < Owner.RowCount() - Owner.FooterRows(); ++r)
            values.push_back(Trim(Owner.ShownCellText(ACol, r)));
        if (!FIncremental)
            for (const int real : Rows.HiddenReals()) values.push_back(Trim(Owner.RealCellText(ACol, real)));
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        FList->Add(FDropDownClear);
        FEntries.emplace_back(FDropDownClear, std::string());
        // Each value's entry is the value itself; its condition, kept beside
        // the list, matches that value only.
        for (const std::string& value : values) {
            if (value.empty()) continue;
            FList->Add(value);
            FEntries.emplace_back(value, EscapeFilterText(value));
        }
    }
    Owner.GetColumnFilter(ACol, *FList);
    return FList->Count() > 0;
}

std::string TRowFiltering::EntryCondition(int ItemIndex, std::string& FriendlyName) const
{
    const std::string entry = FList->Strings(ItemIndex);
    FriendlyName = entry;
    std::string condition = entry;
    const auto item = static_cast<std::size_t>(ItemIndex);
    if (item < FEntries.size() && FEntries[item].first == entry) {
        condition = FEntries[item].second;
    } else if (const std::size_t equals = entry.find('='); equals != std::string::npos) {
        // An entry the application added: friendly name "=" condition.
        FriendlyName = entry.substr(0, equals);
        condition = entry.substr(equals + 1);
    }
    return condition == FDropDownClear ? std::string() : condition;
}

void TRowFiltering::SelectEntry(int ItemIndex, const TRowStore& Rows, TFilteringOwner& Owner)
{
    Owner.FocusAfterFilterChoice();
    const int col = FColumn;
    if (col < 0 || col >= Owner.AllColCount()) return;
    GetColumnFilter(col, Rows, Owner);
    if (ItemIndex < 0 || ItemIndex >= FList->Count()) return;
    std::string name;
    std::string condition = EntryCondition(ItemIndex, name);
    if (FAutoUpdate) SetActive(false, Owner);
    Owner.FilterSelected(col, ItemIndex, name, condition);
    if (!condition.empty()) FConditions->GetColFilter(col)->SetCondition(condition);
    else FConditions->RemoveColumnFilter(col);
    if (FAutoUpdate) {
        Owner.KeepFixedRowShown();
        SetActive(true, Owner);
        Owner.GoToFirstFilteredRow();
        Owner.FilterDone();
    }
    FColumn = -1;
}

void TRowFiltering::SelectCheckedEntries(const std::vector<int>& CheckedItems, const TRowStore& Rows,
                                         TFilteringOwner& Owner)
{
    const int col = FColumn;
    if (col < 0 || col >= Owner.AllColCount()) return;
    GetColumnFilter(col, Rows, Owner);
    std::vector<std::string> conditions;
    for (int item : CheckedItems) {
        if (item < 0 || item >= FList->Count()) continue;
        std::string name;
        conditions.push_back(EntryCondition(item, name));
    }
    FilterOnConditions(col, conditions, Owner);
}

void TRowFiltering::FilterOnConditions(int ACol, const std::vector<std::string>& Conditions, TFilteringOwner& Owner)
{
    if (FAutoUpdate) SetActive(false, Owner);
    FConditions->Clear();
    bool firstCondition = true;
    for (const std::string& condition : Conditions) {
        TFilterData& data = *FConditions->Add();
        data.SetColumn(ACol);
        data.SetCondition(condition);
        data.SetOperation(firstCondition ? foNONE : foOR);
        firstCondition = false;
    }
    SetActive(true, Owner);
    Owner.RepaintFilter();
}

} // namespace grid
