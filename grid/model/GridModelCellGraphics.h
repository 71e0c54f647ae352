// What the cells' graphics ask of the grid: the graphic objects its cells'
// property objects hold, the texts a data check box or a radio group reads
// and writes, whether a cell may change, the row flags a row check box
// shows, the nodes a group's check boxes follow, and the events. Steps that
// change how cells look report the cells; the grid repaints them.
// The grid answers through its own members, so that a derived grid's
// overrides and the check-box events take part.
#pragma once

#include "grid/model/GridLines.h"

#include <string>
#include <vector>

#include "grid/model/CellGraphic.h"
#include "grid/model/GridNodeRows.h"

class TControlLook;
class TGrouping;
class TMouseActions;

namespace grid {

// The first row a column of check boxes starts at: below the fixed rows,
// unless a box there checks the whole column.
int CheckColumnFirstRow(const TGridLines& Lines, const TMouseActions& MouseActions);

// The display cells (column, row) whose look a step changed, in the order it
// changed them.
using TChangedCells = std::vector<TPoint>;

// A box the user toggled: the display column it shows in and the state the
// check-box event reports.
struct TCheckToggled {
    int DisplCol = 0;
    bool State = false;
};

// Columns are real columns and rows display rows unless a name says real.
class TCellGraphicOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map;
    // and the settings objects the controls in cells read (whether a box
    // stays active without focus, whether a group's node checks its rows,
    // whether a fixed row's box checks its column); the node rows a group's
    // boxes follow; and, taken for the step, how the grid aligns cells
    // vertically, which a new box follows.
    const TGridLines& Lines;
    const TControlLook& ControlLook;
    const TGrouping& Grouping;
    const TMouseActions& MouseActions;
    const TGridNodeRows& Nodes;
    const TVAlignment VAlignment;

    TCellGraphicOwner(const TGridLines& ALines, const TControlLook& ALook, const TGrouping& AGrouping,
                      const TMouseActions& AMouseActions, const TGridNodeRows& ANodes, TVAlignment AVAlignment) noexcept
        : Lines(ALines), ControlLook(ALook), Grouping(AGrouping), MouseActions(AMouseActions), Nodes(ANodes),
          VAlignment(AVAlignment)
    {
    }

    // The graphic a cell shows, as the grid answers it.
    virtual TCellGraphic* CellGraphic(int ACol, int ARow) = 0;
    virtual TCellType CellType(int ACol, int ARow) = 0;
    // The graphic a cell's own property object holds (never the shared
    // row-check box), and the object set there without the cell's text
    // changing.
    virtual TCellGraphic* OwnCellGraphic(int ACol, int ARow) = 0;
    virtual void SetGraphicObject(int ACol, int ARow, TObject* Value) = 0;
    // The graphic the property object of a cell holds, by real row.
    virtual TCellGraphic* RealCellGraphic(int ACol, int AReal) = 0;
    // The cell a merged area starts at.
    virtual TPoint BaseCell(int ACol, int ARow) = 0;

    // A cell's text as the grid's Cells writes it, as the merged and
    // hidden-column aware accessors read and write it, and by real row. The
    // text it reads and stores is the model's rows' own (DisplText).
    virtual void SetCells(int ACol, int ARow, const std::string& Value) = 0;
    virtual std::string CellEx(int ACol, int ARow) = 0;
    virtual void SetCellEx(int ACol, int ARow, const std::string& Value) = 0;
    virtual std::string AllCells(int ACol, int AReal) = 0;
    virtual void SetAllCells(int ACol, int AReal, const std::string& Value) = 0;
    // The text a data check box of the cell holds when checked or not.
    virtual std::string CheckText(int ACol, int ARow, bool Checked) = 0;
    // Records a text change for undoing, when the grid keeps a history.
    virtual void RegisterChange(int ACol, int ARow, const std::string& Before, const std::string& After) = 0;
    // Records a change of a box that keeps its state of its own, when the grid keeps a history.
    virtual void RegisterCheckChange(int ACol, int ARow, TCheckBoxState Before, TCheckBoxState After) = 0;

    // Whether the grid lets the cell be edited now.
    virtual bool CellEditable(int ACol, int ARow) = 0;
    virtual bool RowSelect(int ARow) = 0;
    virtual void SetRowSelect(int ARow, bool Value) = 0;
    virtual bool IsSummary(int ARow) = 0;

    // A check box's state changed by the user or by checking a column.
    virtual void CheckBoxChanged(int ACol, int ARow, bool State) = 0;

protected:
    ~TCellGraphicOwner() = default;
};

} // namespace grid
