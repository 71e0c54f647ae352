// Filter levels, narrowing and the drop-down's entries over the owner's rows.
#include "grid/model/RowFiltering.h"

#include <algorithm>

#include "grid/util/FilterMatch.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/RowStore.h"
#include "grid/model/SortKey.h"
#include "grid/model/SortSettings.h"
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
    FFixedRowsAtStart = Owner.Lines.FixedRows();
    const int first = Owner.Lines.FixedRows();
    const int last = Owner.Lines.RowCount() - Owner.FooterRows() - 1;
    TFilterScan scan = Owner.TestFilterRows(first, last);
    Owner.HideFilterLevel(std::move(scan.Drop), FLevel);
    ++FLevel;
    if (last >= first) Owner.FilterPassDone(scan.Tested, last - first + 1);
}

bool TRowFiltering::SetActive(bool Value) noexcept
{
    if (Value == FActive) return false;
    FActive = Value;
    return true;
}

// Shows the rows of the last level again. The level count drops with it, so
// that switching the filter off and removing a level count alike.
TFilterLevelEnd TRowFiltering::EndLevel(TFilteringOwner& Owner)
{
    Owner.ShowLastFilterLevel();
    if (FLevel > 0) --FLevel;
    return {true, FFixedRowsAtStart};
}

TFilterLevelEnd TRowFiltering::RemoveLast(TFilteringOwner& Owner)
{
    if (FLevel <= 0) return {};
    return EndLevel(Owner);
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

TNarrowing TRowFiltering::Narrowing(const std::string& ACondition) const
{
    if (ACondition.size() == FLastNarrowing.size() + 1 && ACondition.starts_with(FLastNarrowing))
        return TNarrowing::Extend;
    if (!ACondition.empty() && ACondition.size() + 1 == FLastNarrowing.size() && FLastNarrowing.starts_with(ACondition))
        return TNarrowing::BackOff;
    return TNarrowing::Restart;
}

// The drop-down.

bool TRowFiltering::SetDropDownRow(int Value, int FixedRows) noexcept
{
    if (Value >= FixedRows) return false;
    FDropDownRow = Value;
    return true;
}

namespace {

// The values in the order the grid's automatic sort gives their column: numbers by value ("9"
// before "10", "9.5%" before "12%"), then dates and times by when, each as the column writes them
// (its decimal commas, its day-first dates), then texts, whatever their case where the sort
// ignores it. Values is in text order, without repeats; values the sort holds equal ("10" and
// "1e1", "Apple" and "apple") keep that order. Dates that tell no order of day and month take the
// one the grid's other columns (Grid) tell.
void PutInSortOrder(std::vector<std::string>& Values, bool IgnoreCase, const TGridTexts& Grid)
{
    TColumnWritingScan scan;
    for (const std::string& value : Values) scan.Add(value);
    const TSortLocale locale;
    TSortKeyOptions options;
    options.IgnoreCase = IgnoreCase;
    options.Writing = scan.Writing([&Grid] { return GridToldDateOrder(Grid); });
    options.Locale = &locale;
    // A key views its value or its own text kept here, neither of which moves while the keys are compared.
    std::vector<std::string> owned(Values.size());
    std::vector<TSortKeyRef> keys;
    keys.reserve(Values.size());
    for (std::size_t k = 0; k < Values.size(); ++k)
        keys.push_back(MakeSortKeyRef(ssAutomatic, Values[k], options, owned[k]));
    std::vector<std::size_t> order(Values.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t A, std::size_t B) { return CompareSortKeys(keys[A], keys[B]) < 0; });
    std::vector<std::string> ordered;
    ordered.reserve(Values.size());
    for (const std::size_t k : order) ordered.push_back(std::move(Values[k]));
    Values = std::move(ordered);
}

} // namespace

bool TRowFiltering::GetColumnFilter(int ACol, const TRowStore& Rows, TFilteringOwner& Owner)
{
    FList->Clear();
    FEntries.clear();
    // Fixed columns (row headers) get only the entries the application lists.
    if (FDropDownAuto && ACol >= Owner.Lines.FixedCols()) {
        std::vector<std::string> values;
        for (int r = Owner.Lines.FixedRows(); r < Owner.Lines.RowCount() - Owner.FooterRows(); ++r)
            values.push_back(Trim(Owner.ShownCellText(ACol, r)));
        if (!FIncremental)
            for (const int real : Rows.HiddenReals()) values.push_back(Trim(Owner.RealCellText(ACol, real)));
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        // The other columns as the grid stores them, the texts the file brought, as its sort reads them.
        const TGridTexts stored{Owner.AllColCount(), Owner.Lines.FixedRows(), Owner.Lines.RowCount() - Owner.FooterRows() - 1,
                                [&Rows](int Col, int Row, std::string&) { return std::string_view(Rows.DisplText(Col, Row)); }};
        PutInSortOrder(values, FSortSettings && FSortSettings->IgnoreCase(), stored);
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

std::optional<TFilterChoice> TRowFiltering::Choice(int ItemIndex, const TRowStore& Rows, TFilteringOwner& Owner)
{
    const int col = FColumn;
    if (col < 0 || col >= Owner.AllColCount()) return std::nullopt;
    GetColumnFilter(col, Rows, Owner);
    if (ItemIndex < 0 || ItemIndex >= FList->Count()) return std::nullopt;
    TFilterChoice choice;
    choice.Col = col;
    choice.Condition = EntryCondition(ItemIndex, choice.FriendlyName);
    return choice;
}

std::optional<std::vector<std::string>> TRowFiltering::CheckedConditions(const std::vector<int>& CheckedItems,
                                                                         const TRowStore& Rows, TFilteringOwner& Owner)
{
    const int col = FColumn;
    if (col < 0 || col >= Owner.AllColCount()) return std::nullopt;
    GetColumnFilter(col, Rows, Owner);
    std::vector<std::string> conditions;
    for (int item : CheckedItems) {
        if (item < 0 || item >= FList->Count()) continue;
        std::string name;
        conditions.push_back(EntryCondition(item, name));
    }
    return conditions;
}

void TRowFiltering::SetColumnCondition(int ACol, const std::string& Condition)
{
    if (!Condition.empty()) FConditions->GetColFilter(ACol)->SetCondition(Condition);
    else FConditions->RemoveColumnFilter(ACol);
}

void TRowFiltering::SetAnyOfConditions(int ACol, const std::vector<std::string>& Conditions)
{
    FConditions->Clear();
    bool firstCondition = true;
    for (const std::string& condition : Conditions) {
        TFilterData& data = *FConditions->Add();
        data.SetColumn(ACol);
        data.SetCondition(condition);
        data.SetOperation(firstCondition ? foNONE : foOR);
        firstCondition = false;
    }
}

} // namespace grid
