// The filter of a grid's rows: its conditions, the passes stacked as levels
// of hidden rows, type-ahead narrowing and the filter drop-down's entries.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/model/RowFilter.h"

class TFilter;
class TStringList;
class TStrings;

namespace grid {

class TGridSettingsOwner;
class TRowStore;

// What filtering asks of the grid that owns the model: its rows and current
// cell, its own row test, the texts it shows and its events. The grid's
// virtuals and events answer, in the order they always fired.
class TFilteringOwner {
public:
    virtual ~TFilteringOwner() = default;
    virtual int FixedRows() const = 0;
    virtual int RowCount() const = 0;
    // Rows fixed at the bottom of the grid, which no filter tests.
    virtual int FooterRows() const = 0;
    virtual int AllColCount() const = 0;
    // One pass of the grid's row test over display rows First .. Last, with
    // its progress reported per row.
    virtual TFilterScan TestFilterRows(int First, int Last) = 0;
    // Hides the display rows flagged in Drop as filter level Level; shows
    // the rows of the last level again.
    virtual void HideFilterLevel(std::vector<unsigned char> Drop, int Level) = 0;
    virtual void ShowLastFilterLevel() = 0;
    // The progress once a pass has hidden its rows: Tested of Total rows.
    virtual void FilterPassDone(int Tested, int Total) = 0;
    // Before the first level: the current cell moves into the grid when it
    // stands outside, and a hidden selection is forgotten.
    virtual void FilterStarting() = 0;
    // After a level came off: the fixed rows of the filter's start come back
    // (as far as the rows allow) with a hidden selection.
    virtual void FilterLevelEnded(int FixedRowsAtStart) = 0;
    // The filter was switched: the grid scrolls to its first row.
    virtual void FilterSwitched() = 0;
    // The shown rows changed: the footers are worked out again.
    virtual void FilteredRowsChanged() = 0;
    // The fixed row stays in view while the rows narrow.
    virtual void KeepFixedRowShown() = 0;
    virtual void RepaintFilter() = 0;
    // Texts for the drop-down's values: a shown cell by display row, a
    // hidden one by real row.
    virtual std::string ShownCellText(int ACol, int ARow) = 0;
    virtual std::string RealCellText(int ACol, int AReal) = 0;
    // The grid's events around the drop-down.
    virtual void GetColumnFilter(int ACol, TStrings& List) = 0;
    virtual void FilterSelected(int ACol, int ItemIndex, const std::string& FriendlyName, std::string& Condition) = 0;
    virtual void FilterDone() = 0;
    // The user chose an entry: the grid takes the focus back, and after the
    // filter is applied its current row goes to the first normal row.
    virtual void FocusAfterFilterChoice() = 0;
    virtual void GoToFirstFilteredRow() = 0;
};

class TRowFiltering {
public:
    // SettingsOwner, when given, owns the conditions' collection.
    explicit TRowFiltering(TGridSettingsOwner* SettingsOwner = nullptr);
    ~TRowFiltering();
    TRowFiltering(TRowFiltering&&) noexcept;
    TRowFiltering& operator=(TRowFiltering&&) noexcept;

    TFilter& Conditions() noexcept { return *FConditions; }
    const TFilter& Conditions() const noexcept { return *FConditions; }

    // The passes applied and not yet taken off.
    int Level() const noexcept { return FLevel; }
    void SetLevel(int Value) noexcept { FLevel = Value; }
    bool Active() const noexcept { return FActive; }
    // Switches the filter: on applies it as a new level, off takes the last
    // level off.
    void SetActive(bool Value, TFilteringOwner& Owner);
    // Applies the conditions as one more level of hidden rows.
    void Apply(TFilteringOwner& Owner);
    // Takes the last level off; true while more than one level is left.
    bool RemoveLast(TFilteringOwner& Owner);
    // Takes every level off, or clears the conditions when no level is on.
    void RemoveAll(TFilteringOwner& Owner);
    // Type-ahead: one more character adds a level, one less takes the last
    // off, anything else starts afresh. AColumn -1 matches whole rows.
    void NarrowDown(const std::string& ACondition, int AColumn, TFilteringOwner& Owner);
    const std::string& LastNarrowing() const noexcept { return FLastNarrowing; }

    // Which rows take part.
    bool NormalCellsOnly() const noexcept { return FNormalCellsOnly; }
    void SetNormalCellsOnly(bool Value) noexcept { FNormalCellsOnly = Value; }
    bool Incremental() const noexcept { return FIncremental; }
    void SetIncremental(bool Value) noexcept { FIncremental = Value; }
    bool AutoUpdate() const noexcept { return FAutoUpdate; }
    void SetAutoUpdate(bool Value) noexcept { FAutoUpdate = Value; }

    // The drop-down.
    bool DropDownAuto() const noexcept { return FDropDownAuto; }
    void SetDropDownAuto(bool Value, TFilteringOwner& Owner);
    bool DropDownCheck() const noexcept { return FDropDownCheck; }
    void SetDropDownCheck(bool Value) noexcept { FDropDownCheck = Value; }
    const std::string& DropDownClear() const noexcept { return FDropDownClear; }
    void SetDropDownClear(const std::string& Value) { FDropDownClear = Value; }
    int DropDownRow() const noexcept { return FDropDownRow; }
    // Only a fixed row holds the drop-down buttons; other rows are refused.
    void SetDropDownRow(int Value, TFilteringOwner& Owner);
    TStringList& List() noexcept { return *FList; }
    int Column() const noexcept { return FColumn; }
    void SetColumn(int Value) noexcept { FColumn = Value; }
    // Fills the list with column ACol's entries: the clear entry and each
    // distinct value (of the shown rows, and of the hidden ones unless the
    // filter is incremental) when the entries are automatic, then whatever
    // the grid's event adds. Whether the list has entries.
    bool GetColumnFilter(int ACol, const TRowStore& Rows, TFilteringOwner& Owner);
    // The condition of entry ItemIndex ("" for the clear entry) and its name.
    std::string EntryCondition(int ItemIndex, std::string& FriendlyName) const;
    // The user chose entry ItemIndex, or checked the entries CheckedItems,
    // in the drop-down of the filter column.
    void SelectEntry(int ItemIndex, const TRowStore& Rows, TFilteringOwner& Owner);
    void SelectCheckedEntries(const std::vector<int>& CheckedItems, const TRowStore& Rows, TFilteringOwner& Owner);
    // Filters column ACol on any of Conditions.
    void FilterOnConditions(int ACol, const std::vector<std::string>& Conditions, TFilteringOwner& Owner);

private:
    void EndLevel(TFilteringOwner& Owner);
    void ApplyCondition(const std::string& ACondition, int AColumn, TFilteringOwner& Owner);

    std::unique_ptr<TFilter> FConditions;
    std::unique_ptr<TStringList> FList;
    // The exact conditions of the entries GetColumnFilter made, by entry.
    std::vector<std::pair<std::string, std::string>> FEntries;
    int FLevel = 0;
    bool FActive = false;
    bool FNormalCellsOnly = true;
    bool FIncremental = true;
    bool FAutoUpdate = true;
    bool FDropDownAuto = false;
    bool FDropDownCheck = false;
    std::string FDropDownClear = "(All)";
    int FDropDownRow = 0;
    int FFixedRowsAtStart = 0;
    int FColumn = -1;
    std::string FLastNarrowing;
};

} // namespace grid
