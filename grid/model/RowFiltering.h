// The filter of a grid's rows: its conditions, the passes stacked as levels
// of hidden rows, type-ahead narrowing and the filter drop-down's entries.
#pragma once

#include "grid/model/GridLines.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grid/model/RowFilter.h"

class TFilter;
class TSortSettings;
class TStringList;
class TStrings;

namespace grid {

class TGridSettingsOwner;
class TRowStore;

// What filtering asks of the grid that owns the model: its rows, its own row
// test, the hiding of rows, the texts it shows and its events. The grid's
// virtuals and events answer, in the order they always fired. The view
// around a filter (current cell, scrolling, footers, repaints) is the
// grid's, steered by what the calls below report.
class TFilteringOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map.
    const TGridLines& Lines;

    explicit TFilteringOwner(const TGridLines& ALines) noexcept : Lines(ALines) {}
    virtual ~TFilteringOwner() = default;
    // Rows fixed at the bottom of the grid, which no filter tests.
    virtual int FooterRows() const = 0;
    virtual int AllColCount() const = 0;
    // One pass of the grid's row test over display rows First .. Last, with
    // its progress reported per row.
    virtual TFilterScan TestFilterRows(int First, int Last) = 0;
    // Hides the display rows in Drop as filter level Level; shows the rows
    // of the last level again.
    virtual void HideFilterLevel(TRowRuns Drop, int Level) = 0;
    virtual void ShowLastFilterLevel() = 0;
    // The progress once a pass has hidden its rows: Tested of Total rows.
    virtual void FilterPassDone(int Tested, int Total) = 0;
    // Texts for the drop-down's values: a shown cell by display row, a
    // hidden one by real row.
    virtual std::string ShownCellText(int ACol, int ARow) = 0;
    virtual std::string RealCellText(int ACol, int AReal) = 0;
    // The grid's event that adds its own entries to the drop-down.
    virtual void GetColumnFilter(int ACol, TStrings& List) = 0;
};

// What switching the filter or taking a level off changed: whether a level
// came off (its rows show again), and the fixed rows the filter started
// with, which the grid brings back then.
struct TFilterLevelEnd {
    bool Ended = false;
    int FixedRowsAtStart = 0;
};

// The step type-ahead narrowing takes for a newly typed text: one more
// level, the last level off, or every level off and the text applied afresh
// (unless empty).
enum class TNarrowing { Extend, BackOff, Restart };

// An entry chosen in the column's drop-down: the column, the entry's name
// and the condition it stands for ("" clears the column's condition).
struct TFilterChoice {
    int Col = -1;
    std::string FriendlyName;
    std::string Condition;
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
    // Switches the filter; whether its state changed. The caller then
    // applies the filter as a new level (on) or ends the last level (off).
    bool SetActive(bool Value) noexcept;
    // Applies the conditions as one more level of hidden rows.
    void Apply(TFilteringOwner& Owner);
    // Shows the rows of the last level again; RemoveLast does so only when
    // a level is on.
    TFilterLevelEnd EndLevel(TFilteringOwner& Owner);
    TFilterLevelEnd RemoveLast(TFilteringOwner& Owner);
    // Type-ahead: one more character adds a level, one less takes the last
    // off, anything else starts afresh (Narrowing tells which).
    TNarrowing Narrowing(const std::string& ACondition) const;
    // Applies ACondition alone as one more level: in column AColumn, or in
    // whole rows for -1.
    void ApplyCondition(const std::string& ACondition, int AColumn, TFilteringOwner& Owner);
    void SetLastNarrowing(const std::string& Value) { FLastNarrowing = Value; }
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
    void SetDropDownAuto(bool Value) noexcept { FDropDownAuto = Value; }
    bool DropDownCheck() const noexcept { return FDropDownCheck; }
    void SetDropDownCheck(bool Value) noexcept { FDropDownCheck = Value; }
    const std::string& DropDownClear() const noexcept { return FDropDownClear; }
    void SetDropDownClear(const std::string& Value) { FDropDownClear = Value; }
    int DropDownRow() const noexcept { return FDropDownRow; }
    // Only a fixed row of the FixedRows holds the drop-down buttons; other
    // rows are refused. Whether Value was taken.
    bool SetDropDownRow(int Value, int FixedRows) noexcept;
    TStringList& List() noexcept { return *FList; }
    int Column() const noexcept { return FColumn; }
    void SetColumn(int Value) noexcept { FColumn = Value; }
    // The grid's sort, whose order of a column the values in the list take.
    void SetValueOrder(const TSortSettings* Sort) noexcept { FSortSettings = Sort; }
    // Fills the list with column ACol's entries: the clear entry and each
    // distinct value (of the shown rows, and of the hidden ones unless the
    // filter is incremental), in the order the grid's automatic sort gives
    // the column, when the entries are automatic, then whatever the grid's
    // event adds. Whether the list has entries.
    bool GetColumnFilter(int ACol, const TRowStore& Rows, TFilteringOwner& Owner);
    // The condition of entry ItemIndex ("" for the clear entry) and its name.
    std::string EntryCondition(int ItemIndex, std::string& FriendlyName) const;
    // The user chose entry ItemIndex, or checked the entries CheckedItems,
    // in the drop-down of the filter column: the list is made afresh for it;
    // nothing when the column or the entry is out of range.
    std::optional<TFilterChoice> Choice(int ItemIndex, const TRowStore& Rows, TFilteringOwner& Owner);
    std::optional<std::vector<std::string>> CheckedConditions(const std::vector<int>& CheckedItems,
                                                              const TRowStore& Rows, TFilteringOwner& Owner);
    // Column ACol is filtered on Condition (its filter goes for "").
    void SetColumnCondition(int ACol, const std::string& Condition);
    // The conditions become column ACol matching any of Conditions.
    void SetAnyOfConditions(int ACol, const std::vector<std::string>& Conditions);

private:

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
    const TSortSettings* FSortSettings = nullptr;
};

} // namespace grid
