/*
 * Sets up a demonstration grid of eight data rows and reports what is done in it through the
 * window title. The cells, radio groups and node are filled in first, then column moving and
 * editing are switched on, and last the event handlers are attached. Each handler builds a line of
 * text and passes it to one shared report function, which keeps the title object alive.
 */
#include "tools/gridview/MovesAndNodes.h"

#include <memory>
#include <string>

#include "grid/QuillGrid.h"
#include "platform/classes/StringList.h"
#include "tools/gridview/WindowTitle.h"

namespace gridview {

namespace {

// The name and city lists below need at least this many entries, as the fill loop indexes them by
// row.
constexpr int MoveRows = 8;
const char* const Levels[] = {"low", "mid", "high"};

} // namespace

void UseMovesAndNodes(TQuillStringGrid& Grid, const std::shared_ptr<TWindowTitle>& Title)
{
    Grid.SetColCount(5);
    Grid.SetRowCount(MoveRows + 1);
    Grid.SetFixedCols(1);
    Grid.SetFixedRows(1);
    Grid.SetDefaultColWidth(100);
    Grid.SetDefaultRowHeight(24);
    Grid.SetColWidths(4, 200);
    const char* headers[] = {"", "Name", "City", "Count", "Level"};
    for (int c = 0; c < 5; ++c) Grid.SetCells(c, 0, headers[c]);
    const char* names[] = {"pear", "apple", "fig", "plum", "kiwi", "lime", "date", "yuzu"};
    const char* cities[] = {"Lisbon", "Oslo", "Quito", "Rome", "Lima", "Bern", "Riga", "Kyiv"};
    // Row 0 holds the headings, so row r takes list entry r - 1: row 3 gets "fig", "Quito" and 30.
    for (int r = 1; r <= MoveRows; ++r) {
        Grid.SetCells(1, r, names[r - 1]);
        Grid.SetCells(2, r, cities[r - 1]);
        Grid.SetCells(3, r, std::to_string(r * 10));
        TStrings* items = Grid.CreateRadio(4, r, 1, 0);
        for (const char* level : Levels) items->Add(level);
    }
    // Rows 1 to 4 under the node of row 1.
    Grid.AddNode(1, 4);
    TGridOptions options = Grid.Options();
    options.Include(goColMoving);
    options.Include(goEditing);
    Grid.SetOptions(options);
    Grid.SetEnhRowColMove(true);
    Grid.SetArrowColor(clRed);
    Title->SetName("gridview - moves");
    auto report = [Title](const std::string& What) { Title->SetAnswer(What); };
    // Each move step of a drag is counted; the drop says where the column went.
    auto steps = std::make_shared<int>(0);
    Grid.OnColumnMove = [steps](TObject*, int, bool&) { ++*steps; };
    // Both column handlers share the counter, which is set back to zero after each report so that
    // the next drag counts afresh.
    Grid.OnColumnMoved = [steps, report](TObject*, int From, int To) {
        report("column " + std::to_string(From) + " to " + std::to_string(To) + " after " +
               std::to_string(*steps) + " move steps");
        *steps = 0;
    };
    Grid.OnContractNode = [report, &Grid](TObject*, int ARow, int) {
        report("node " + std::to_string(ARow) + " folded, " + std::to_string(Grid.RowCount()) + " rows");
    };
    Grid.OnExpandNode = [report, &Grid](TObject*, int ARow, int) {
        report("node " + std::to_string(ARow) + " unfolded, " + std::to_string(Grid.RowCount()) + " rows");
    };
    // AIdx indexes Levels, so the items must be added in that order: index 1 in row 3 reports "row
    // 3 mid".
    Grid.OnRadioClick = [report](TObject*, int, int ARow, int AIdx) {
        report("row " + std::to_string(ARow) + " " + Levels[AIdx]);
    };
}

} // namespace gridview
