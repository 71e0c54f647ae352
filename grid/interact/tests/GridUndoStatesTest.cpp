// Undo and redo in every state a person or a program can leave the grid in: filtered, a row or a
// column hidden, a node folded, sorted by a header click (which the grid records nowhere), a
// column moved. Each step is undone and redone and every cell, hidden ones too, is checked
// against a plain model of the rows: a row is known by the number in its first column.
#include "grid/interact/tests/GridEditingFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/SortSettings.h"
#include "platform/ui/Clipboard.h"

using namespace backend::input;

namespace {

// A row as the model knows it: its cells by real column.
using TRowCells = std::vector<std::string>;
// Rows in real order, hidden ones too.
using TRows = std::vector<TRowCells>;

TRows AllRows(TQuillStringGrid& Grid)
{
    TRows rows;
    for (int r = 0; r < Grid.TotalRowCount(); ++r) {
        TRowCells cells;
        for (int c = 0; c < Grid.TotalColCount(); ++c) cells.push_back(Grid.AllGridCells(c, r));
        rows.push_back(cells);
    }
    return rows;
}

std::string Describe(const TRows& Rows)
{
    std::string text;
    for (const TRowCells& row : Rows) {
        for (const std::string& cell : row) text += cell + ",";
        text += "\n";
    }
    return text;
}

// The rows of Order (by their numbers) with the cells Cells gives each number.
TRows RowsInOrder(const std::vector<std::string>& Order, const TRows& Cells)
{
    std::map<std::string, TRowCells> byNumber;
    for (const TRowCells& row : Cells) byNumber[row[0]] = row;
    TRows rows;
    for (const std::string& number : Order) {
        const auto row = byNumber.find(number);
        rows.push_back(row == byNumber.end() ? TRowCells{"no row " + number} : row->second);
    }
    return rows;
}

std::vector<std::string> Numbers(const TRows& Rows)
{
    std::vector<std::string> numbers;
    for (const TRowCells& row : Rows) numbers.push_back(row[0]);
    return numbers;
}

// The number of the row after the row numbered Number ("" for none, "gone" when it has none).
std::string RowAfter(const TRows& Rows, const char* Number)
{
    if (!Number) return {};
    const std::vector<std::string> order = Numbers(Rows);
    const auto at = std::find(order.begin(), order.end(), Number);
    if (at == order.end()) return "gone";
    return at + 1 == order.end() ? std::string() : *(at + 1);
}

// Row Number put back before the row Next (at the end for none), where it was before a step.
void PutBefore(std::vector<std::string>& Order, const std::string& Number, const std::string& Next)
{
    std::erase(Order, Number);
    const auto at = Next.empty() ? Order.end() : std::find(Order.begin(), Order.end(), Next);
    Order.insert(at, Number);
}

class GridUndoStatesTest : public GridEditingTest {
protected:
    void Fill()
    {
        Grid->UnHideColumnsAll();
        Grid->UnHideRowsAll();
        Grid->RemoveAllNodes();
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        const char* rows[][4] = {{"", "Name", "City", "Qty"}, {"1", "Anna", "Paris", "7"},
                                 {"2", "Ben", "Oslo", "3"},   {"3", "Cleo", "Rome", "9"},
                                 {"4", "Dan", "Lima", "5"},   {"5", "Eve", "Kiev", "1"}};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c) Grid->SetCells(c, r, rows[r][c]);
    }
    // The display row of the row numbered Number.
    int ShownRowOf(const std::string& Number)
    {
        for (int r = 0; r < Grid->RowCount(); ++r)
            if (Grid->Cells(0, r) == Number) return r;
        return -1;
    }
};

struct TStep {
    const char* Name;
    std::function<void()> Take;
    // The row a step took away or moved, and the row that followed it before: undone, the row
    // stands before that one again (the plain model's order).
    const char* Row = nullptr;
};

struct TState {
    const char* Name;
    std::function<void()> Make;
};

} // namespace

TEST_F(GridUndoStatesTest, EveryStepIsUndoneAndRedoneInItsOwnCellsWhateverTheStateBeforeOrAfter)
{
    Grid->Navigation().SetAllowDeleteRow(true);
    Grid->SortSettings().SetShow(true);
    const TStep steps[] = {
        {"type",
         [this] {
             Grid->FocusCell(1, ShownRowOf("4"), true);
             Type("Daniel");
             Press(VK_RETURN);
         }},
        {"paste",
         [this] {
             Clipboard()->SetAsText("p\tq\r\nr\ts");
             Grid->FocusCell(2, ShownRowOf("3"), true);
             Grid->PasteSelectionFromClipboard();
         }},
        {"delete",
         [this] {
             Grid->FocusCell(1, ShownRowOf("3"), true);
             Press(VK_DELETE);
         },
         "3"},
        {"move", [this] { Grid->MoveRow(ShownRowOf("4"), 1); }, "4"},
    };
    const TState states[] = {
        {"filtered",
         [this] {
             TFilterData& data = *Grid->Filter().Add();
             data.SetColumn(1);
             data.SetCondition("!Anna");
             Grid->SetFilterActive(true);
         }},
        {"row hidden", [this] { Grid->HideRow(Grid->RealRowIndex(ShownRowOf("2"))); }},
        {"column hidden", [this] { Grid->HideColumn(2); }},
        {"node folded",
         [this] {
             Grid->AddNode(Grid->RealRowIndex(ShownRowOf("1")), 2);
             Grid->ContractNode(Grid->RealRowIndex(ShownRowOf("1")));
         }},
        {"sorted by a header click", [this] { Click(*Grid, Centre(1, 0)); }},
        {"column moved", [this] { Grid->MoveColumn(1, 3); }},
    };
    for (const bool stateFirst : {false, true}) {
        for (const TStep& step : steps) {
            for (const TState& state : states) {
                SCOPED_TRACE(std::string(step.Name) + (stateFirst ? ", made " : ", then ") + state.Name);
                Grid->Filter().Clear();
                Grid->SetFilterActive(false);
                Fill();
                TQuillGridUndoRedo history(nullptr);
                Grid->SetUndoRedo(&history);
                if (stateFirst) {
                    state.Make();
                    history.Reset();
                }
                const TRows before = AllRows(*Grid);
                const std::string formerNext = RowAfter(before, step.Row);
                step.Take();
                const TRows taken = AllRows(*Grid);
                ASSERT_NE(taken, before) << "the step changed nothing";
                const std::string next = RowAfter(taken, step.Row);
                if (!stateFirst) state.Make();
                const TRows done = AllRows(*Grid);

                // Undone, each row holds what it held, in the order the grid has them now, the row
                // taken away or moved back before the row it stood before.
                std::vector<std::string> order = Numbers(done);
                if (step.Row) PutBefore(order, step.Row, formerNext);
                while (history.CanUndo()) history.Undo();
                EXPECT_EQ(Describe(AllRows(*Grid)), Describe(RowsInOrder(order, before))) << "Undo wrote into other cells";

                // Redone, each row holds what the steps left in it, the row moved again before the
                // row the move put it before, the row deleted gone again.
                if (step.Row && next == "gone") std::erase(order, step.Row);
                else if (step.Row) PutBefore(order, step.Row, next);
                while (history.CanRedo()) history.Redo();
                EXPECT_EQ(Describe(AllRows(*Grid)), Describe(RowsInOrder(order, done))) << "Redo wrote into other cells";
                Grid->SetUndoRedo(nullptr);
            }
        }
    }
}

// A column or row moved, then one beside it hidden, or hidden first and then moved past: undone,
// the order is the one before the move, the hidden one staying hidden.
TEST_F(GridUndoStatesTest, AMoveIsUndoneToTheOrderBeforeItWhateverIsHiddenBeforeOrAfter)
{
    struct TCase {
        const char* Name;
        bool Columns;
        std::function<void(TQuillStringGrid&)> Steps;
        char Hidden; // the letter of the column (row) hidden
    };
    const TCase cases[] = {
        {"column moved, then the first hidden", true, [](TQuillStringGrid& g) { g.MoveColumn(1, 3); g.HideColumn(0); }, 'A'},
        {"column hidden, then one moved past it", true, [](TQuillStringGrid& g) { g.HideColumn(1); g.MoveColumn(0, 2); }, 'B'},
        {"row moved, then the first hidden", false, [](TQuillStringGrid& g) { g.MoveRow(1, 3); g.HideRow(0); }, 'A'},
        {"row hidden, then one moved past it", false, [](TQuillStringGrid& g) { g.HideRow(1); g.MoveRow(0, 2); }, 'B'},
    };
    const std::string letters = "ABCDE";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->UnHideColumnsAll();
        Grid->UnHideRowsAll();
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->SetColCount(5);
        Grid->SetRowCount(5);
        for (int k = 0; k < 5; ++k) {
            Grid->SetCells(k, 0, std::string(1, letters[static_cast<std::size_t>(k)]));
            Grid->SetCells(0, k, std::string(1, letters[static_cast<std::size_t>(k)]));
        }
        TQuillGridUndoRedo history(nullptr);
        Grid->SetUndoRedo(&history);
        const auto order = [&] {
            std::string text;
            const int count = c.Columns ? Grid->TotalColCount() : Grid->TotalRowCount();
            for (int k = 0; k < count; ++k) text += c.Columns ? Grid->AllGridCells(k, 0) : Grid->AllGridCells(0, k);
            return text;
        };
        c.Steps(*Grid);
        const std::string moved = order();
        const char hidden = c.Hidden;
        history.Undo();
        EXPECT_EQ(order(), letters);
        const int at = static_cast<int>(letters.find(hidden));
        EXPECT_TRUE(c.Columns ? Grid->IsHiddenColumn(at) : Grid->IsHiddenRow(at)) << hidden << " stays hidden";
        history.Redo();
        EXPECT_EQ(order(), moved);
        Grid->SetUndoRedo(nullptr);
    }
}

// The Insert key's row undone after a row above it was hidden, filtered away or sorted elsewhere:
// the inserted row goes, every other row stays with its text.
TEST_F(GridUndoStatesTest, AnInsertedRowIsTheOneUndoTakesAway)
{
    Grid->Navigation().SetAllowInsertRow(true);
    Grid->SortSettings().SetShow(true);
    const TState states[] = {
        {"a row above hidden", [this] { Grid->HideRow(1); }},
        {"a row above filtered away",
         [this] {
             TFilterData& data = *Grid->Filter().Add();
             data.SetColumn(1);
             data.SetCondition("!Anna");
             Grid->SetFilterActive(true);
         }},
        {"sorted by a header click", [this] { Click(*Grid, Centre(1, 0)); }},
    };
    for (const TState& state : states) {
        SCOPED_TRACE(state.Name);
        Grid->Filter().Clear();
        Grid->SetFilterActive(false);
        Fill();
        TQuillGridUndoRedo history(nullptr);
        Grid->SetUndoRedo(&history);
        const TRows before = AllRows(*Grid);
        Grid->FocusCell(1, ShownRowOf("3"), true);
        Press(VK_INSERT);
        ASSERT_EQ(Grid->TotalRowCount(), 7);
        state.Make();
        const std::vector<std::string> order = [&] {
            std::vector<std::string> numbers = Numbers(AllRows(*Grid));
            std::erase(numbers, "");
            numbers.insert(numbers.begin(), "");
            return numbers;
        }();
        history.Undo();
        EXPECT_EQ(Describe(AllRows(*Grid)), Describe(RowsInOrder(order, before)));
        Grid->SetUndoRedo(nullptr);
    }
}

// A paste that grew the grid by rows, undone after rows were hidden or shown again: the rows it
// added go, every other row stays with its text.
TEST_F(GridUndoStatesTest, APasteThatGrewTheGridTakesOnlyItsOwnRowsAwayWhenUndone)
{
    Grid->Navigation().SetAllowClipboardRowGrow(true);
    struct TCase {
        const char* Name;
        std::function<void()> Before, After;
    };
    const TCase cases[] = {
        {"a row hidden before, shown again after", [this] { Grid->HideRow(2); }, [this] { Grid->UnHideRowsAll(); }},
        {"a row hidden after", [] {}, [this] { Grid->HideRow(2); }},
        {"an added row hidden after", [] {}, [this] { Grid->HideRow(Grid->TotalRowCount() - 1); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill();
        TQuillGridUndoRedo history(nullptr);
        Grid->SetUndoRedo(&history);
        const TRows before = AllRows(*Grid);
        c.Before();
        Clipboard()->SetAsText("x\r\ny\r\nz");
        Grid->FocusCell(1, Grid->RowCount() - 1, true);
        Grid->PasteSelectionFromClipboard();
        ASSERT_EQ(Grid->TotalRowCount(), 8) << "the paste grew the grid by two rows";
        c.After();
        history.Undo();
        Grid->UnHideRowsAll();
        EXPECT_EQ(Describe(AllRows(*Grid)), Describe(before));
        Grid->SetUndoRedo(nullptr);
    }
}

// A paste growing a grid with a floating footer writes its lines into new rows above the footer,
// whose text stays in the last row; undone, the grid is as it was, the footer's text with it.
TEST_F(GridUndoStatesTest, APasteGrowingAGridWithAFloatingFooterKeepsEveryLineAndTheFooter)
{
    Grid->Navigation().SetAllowClipboardRowGrow(true);
    Fill();
    Grid->SetRowCount(7);
    Grid->SetCells(1, 6, "Total");
    Grid->FloatingFooter().SetVisible(true);
    TQuillGridUndoRedo history(nullptr);
    Grid->SetUndoRedo(&history);
    const TRows before = AllRows(*Grid);
    Clipboard()->SetAsText("x\r\ny\r\nz");
    Grid->FocusCell(1, 5, true);
    Grid->PasteSelectionFromClipboard();
    std::string column;
    for (int r = 0; r < Grid->RowCount(); ++r) column += Grid->Cells(1, r) + " ";
    EXPECT_EQ(column, "Name Anna Ben Cleo Dan x y z Total ");
    history.Undo();
    EXPECT_EQ(Describe(AllRows(*Grid)), Describe(before));
    Grid->FloatingFooter().SetVisible(false);
    Grid->SetUndoRedo(nullptr);
}

// Grouping takes a column away and puts header rows in, and ungrouping the reverse, which no
// step of the history records: the history starts afresh, so that Undo writes no cell of
// another column or row.
TEST_F(GridUndoStatesTest, GroupingAndUngroupingStartTheHistoryAfresh)
{
    for (const bool ungroup : {false, true}) {
        SCOPED_TRACE(ungroup ? "UnGroup" : "Group");
        Fill();
        TQuillGridUndoRedo history(nullptr);
        Grid->SetUndoRedo(&history);
        Grid->FocusCell(3, 1, true);
        Type("70");
        Press(VK_RETURN);
        Grid->Group(2);
        if (ungroup) Grid->UnGroup();
        const TRows before = AllRows(*Grid);
        EXPECT_FALSE(history.CanUndo());
        history.Undo();
        EXPECT_EQ(Describe(AllRows(*Grid)), Describe(before));
        if (!ungroup) Grid->UnGroup();
        Grid->SetUndoRedo(nullptr);
    }
}
