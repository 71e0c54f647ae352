// What grouping and sub-grouping ask of the grid whose rows they outline:
// its shape, its cells, its nodes and how its header and summary rows look.
// The grid answers through its own members, so that a derived grid's
// overrides and the grid's events take part as they always did.
#pragma once

#include <optional>
#include <map>
#include <string>
#include <vector>

#include "grid/model/GridModelOutline.h"
#include "grid/model/GridNodeRows.h"
#include "platform/graphics/Colors.h"

class TGrouping;

namespace grid {

class TGridLines;

// The grid's shape as grouping reads it off the grid's lines and the model's
// rows; read again after each step that changes it.
struct TGroupFrame {
    int FixedCols = 0;
    int FixedRows = 0;
    int RowCount = 0;
    int ColCount = 0;
    int TotalColCount = 0;
    int TotalRowCount = 0;
    int FixedFooters = 0;
};

// The calculations of the group rows, in the order the grid's group members
// number them.
enum class TGroupCalc { None, Sum, Avg, Min, Max, Count, Custom, Distinct, StdDev };

// Rows are display rows unless a name says real.
class TGroupingOwner {
public:
    // The grid's grouping settings, its shown lines (counts, fixed lines,
    // column widths and the column map) and its node rows, handed once.
    const TGrouping& Grouping;
    const TGridLines& Lines;
    TGridNodeRows& Nodes;
    TGroupingOwner(const TGrouping& AGrouping, const TGridLines& ALines, TGridNodeRows& ANodes) noexcept
        : Grouping(AGrouping), Lines(ALines), Nodes(ANodes)
    {
    }

    // The grid's own ungrouping, which a derived grid may extend.
    virtual void UnGroup() = 0;
    // Sorts the rows by the column about to be grouped when the sort
    // settings ask for it.
    virtual void SortForGrouping(int ACol) = 0;
    virtual void SetColumnWidth(int ACol, int Width) = 0;
    virtual void InsertColumn(int ACol) = 0;
    virtual void RemoveColumn(int ACol) = 0;

    // Cells (read off the model's rows): written as the grid writes its own
    // cells (SetGridCell) or as a client does (SetCells), and a hidden row's
    // text stored by real row.
    virtual void SetGridCell(int ACol, int ARow, const std::string& Value) = 0;
    virtual void SetCells(int ACol, int ARow, const std::string& Value) = 0;
    virtual void StoreHiddenText(int ACol, int AReal, const std::string& Value) = 0;
    virtual void ClearRow(int ARow) = 0;

    // Rows in bulk: new rows before each listed row (ascending), and the
    // flagged rows removed.
    virtual void InsertRowsBefore(const std::vector<int>& Before) = 0;
    virtual void RemoveFlaggedRows(const std::vector<bool>& Drop) = 0;

    // Nodes (their rows read and marked through Nodes) and summary rows.
    virtual bool IsSummary(int ARow) = 0;
    virtual void ExpandAll() = 0;
    virtual void AddNode(int ARow, int Span) = 0;
    virtual void RemoveNode(int ARow) = 0;
    // A node's span and its count of sub-nodes grow by Delta (or shrink).
    virtual void GrowNode(int ARow, int Delta) = 0;
    virtual void MarkSummaryRow(int ARow) = 0;

    // Looks: colours of a whole row (clNone leaves one as it is), a row's
    // cells from column First on merged into one in colours, and the look
    // taken off again (Merged: split; otherwise the set colours cleared).
    virtual void ColorRow(int ARow, TColor Color, TColor ColorTo, TColor TextColor) = 0;
    virtual void MergeRow(int ARow, int First, TColor Color, TColor ColorTo, TColor TextColor) = 0;
    virtual void UnlookRow(int ARow, int First, bool Merged, TColor Color, TColor ColorTo) = 0;

    // A group's calculation over the rows From .. To of column ACol (Count
    // and None are the model's own).
    virtual double GroupValue(TGroupCalc Calc, int ACol, int From, int To) = 0;
    virtual void SetFloats(int ACol, int ARow, double Value) = 0;
    virtual void SetInts(int ACol, int ARow, int Value) = 0;


protected:
    ~TGroupingOwner() = default;
};

// What the model keeps of a grouping to undo it: the grouped column (-1
// when none), its width, its fixed and footer texts, and the values of the
// rows hidden at the time, which no header carries, by the rows' lasting
// names (a row shown again before UnGroup takes its own value back).
struct TGroupState {
    int Column = -1;
    int Width = 0;
    std::string Caption;
    std::string Footer;
    std::map<int, std::string> HiddenValues;
    // While rows are being grouped or ungrouped.
    bool InProgress = false;
};

// A grouping or ungrouping under way, held by the caller: the model answers
// IsGrouping until the run ends, so that the caller's steps after the rows
// changed (the current row's move) still see it. An ungrouping's run leaves
// no grouped column behind, also when it fails.
class TGroupingRun {
public:
    TGroupingRun(TGroupState& AState, bool Ungrouping) : State(AState), EndsGrouping(Ungrouping)
    {
        State.InProgress = true;
    }
    TGroupingRun(const TGroupingRun&) = delete;
    TGroupingRun& operator=(const TGroupingRun&) = delete;
    ~TGroupingRun()
    {
        State.InProgress = false;
        if (EndsGrouping) State.Column = -1;
    }

private:
    TGroupState& State;
    const bool EndsGrouping;
};

} // namespace grid
