// Seeded runs of steps a person takes (typing, pasting, pasting lines that grow the grid, inserting
// and deleting rows with the keys, moving rows and columns, grouping and ungrouping) mixed with
// states the grid records nowhere (a filter, hidden rows and columns, a sort by a header click,
// folded and expanded nodes, merged areas, groups, a floating footer, marked rows a program
// removes) and with Undo and Redo, each checked after every step against a plain model: rows known
// by the number in their fixed first column, each with its cells, in real order.
#include "grid/interact/tests/GridEditingFixture.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/SortSettings.h"
#include "grid/settings/MouseActions.h"
#include "platform/ui/Clipboard.h"

using namespace backend::input;

namespace {

constexpr int Columns = 4;

struct TModelRow {
    std::string Number;
    std::vector<std::string> Cells; // by real column, the number's column included
};

// What one step did, as the model undoes and redoes it: rows by their numbers.
struct TModelStep {
    enum class Kind { Cells, Insert, Delete, MoveRow, MoveColumn } What = Kind::Cells;
    struct TCellChange {
        std::string Number;
        int Col;
        std::string Old, New;
    };
    std::vector<TCellChange> Changes;
    std::string Number;       // the row inserted, deleted or moved
    TModelRow Row;            // a deleted row
    std::string FormerNext;   // the row after it before the step ("" for none)
    std::string Next;         // the row after it after the step
    int From = 0, To = 0;     // a moved column's real places
};

class TModel {
public:
    std::vector<TModelRow> Rows;
    std::vector<TModelStep> Steps;
    std::size_t Level = 0;

    int Find(const std::string& Number) const
    {
        for (std::size_t k = 0; k < Rows.size(); ++k)
            if (Rows[k].Number == Number) return static_cast<int>(k);
        return -1;
    }
    std::string After(int AReal) const
    {
        return AReal + 1 < static_cast<int>(Rows.size()) ? Rows[static_cast<std::size_t>(AReal) + 1].Number : "";
    }
    void PutBefore(TModelRow Row, const std::string& Next)
    {
        const int at = Next.empty() ? -1 : Find(Next);
        Rows.insert(at < 0 ? Rows.end() : Rows.begin() + at, std::move(Row));
    }
    TModelRow Take(const std::string& Number)
    {
        const int at = Find(Number);
        TModelRow row = Rows[static_cast<std::size_t>(at)];
        Rows.erase(Rows.begin() + at);
        return row;
    }
    void MoveColumn(int From, int To)
    {
        for (TModelRow& row : Rows) {
            std::string cell = row.Cells[static_cast<std::size_t>(From)];
            row.Cells.erase(row.Cells.begin() + From);
            row.Cells.insert(row.Cells.begin() + To, cell);
        }
    }
    void Record(TModelStep Step)
    {
        Steps.resize(Level);
        Steps.push_back(std::move(Step));
        Level = Steps.size();
    }
    void PlayChanges(const TModelStep& Step, bool Undo)
    {
        if (Undo)
            for (auto c = Step.Changes.rbegin(); c != Step.Changes.rend(); ++c)
                Rows[static_cast<std::size_t>(Find(c->Number))].Cells[static_cast<std::size_t>(c->Col)] = c->Old;
        else
            for (const auto& c : Step.Changes)
                Rows[static_cast<std::size_t>(Find(c.Number))].Cells[static_cast<std::size_t>(c.Col)] = c.New;
    }
    void Play(TModelStep& Step, bool Undo)
    {
        using K = TModelStep::Kind;
        switch (Step.What) {
        case K::Cells:
            PlayChanges(Step, Undo);
            break;
        case K::Insert:
            // Rows a paste adds come with the cells it wrote above them.
            if (Undo) Take(Step.Number);
            else PutBefore(Step.Row, Step.Next);
            PlayChanges(Step, Undo);
            break;
        case K::Delete:
            if (Undo) PutBefore(Step.Row, Step.Next);
            else Take(Step.Number);
            break;
        case K::MoveRow:
            PutBefore(Take(Step.Number), Undo ? Step.FormerNext : Step.Next);
            break;
        case K::MoveColumn:
            if (Undo) MoveColumn(Step.To, Step.From);
            else MoveColumn(Step.From, Step.To);
            break;
        }
    }
};

class GridUndoRandomTest : public GridEditingTest {
protected:
    // With Footer the last row is the floating footer's, which no step writes and which stays last.
    void Start(bool Footer)
    {
        Grid->FloatingFooter().SetVisible(false);
        Grid->UnGroup();
        GroupedBy = -1;
        Grid->Filter().Clear();
        Grid->SetFilterActive(false);
        Grid->ClearRowSelect();
        Grid->UnHideColumnsAll();
        Grid->UnHideRowsAll();
        Grid->RemoveAllNodes();
        Grid->SplitAllCells();
        Merged = false;
        // Rows cut by a smaller count keep their texts for a count that grows again.
        Grid->ClearAll();
        Grid->SetColCount(Columns);
        HasFooter = Footer;
        Grid->SetRowCount(7 + Footer);
        Model = {};
        GroupFault.clear();
        Serial = 0;
        Marked.clear();
        for (int r = 0; r < 7 + Footer; ++r) {
            TModelRow row{r == 0 ? "" : r == 7 ? "T" : std::to_string(r), {}};
            row.Cells.push_back(row.Number);
            for (int c = 1; c < Columns; ++c)
                row.Cells.push_back(r == 0 ? "h" + std::to_string(c) : r == 7 ? "t" + std::to_string(c) : Next());
            for (int c = 0; c < Columns; ++c) Grid->SetCells(c, r, row.Cells[static_cast<std::size_t>(c)]);
            Model.Rows.push_back(row);
        }
        LastNumber = 6;
        Grid->FloatingFooter().SetVisible(Footer);
    }
    std::string Next() { return "v" + std::to_string(++Serial); }

    // The model's row shown at display row ARow.
    TModelRow& ShownRow(int ARow) { return Model.Rows[static_cast<std::size_t>(Grid->RealRowIndex(ARow))]; }

    // A difference between the grid and the model, or nothing.
    std::optional<std::string> Difference()
    {
        if (!GroupFault.empty()) return GroupFault;
        if (Grid->TotalRowCount() != static_cast<int>(Model.Rows.size()))
            return "rows " + std::to_string(Grid->TotalRowCount()) + ", model " + std::to_string(Model.Rows.size());
        const auto columns = static_cast<int>(Model.Rows.front().Cells.size());
        if (Grid->TotalColCount() != columns)
            return "columns " + std::to_string(Grid->TotalColCount()) + ", model " + std::to_string(columns);
        for (int r = 0; r < Grid->TotalRowCount(); ++r)
            for (int c = 0; c < columns; ++c)
                if (Grid->AllGridCells(c, r) != Model.Rows[static_cast<std::size_t>(r)].Cells[static_cast<std::size_t>(c)])
                    return "real cell " + std::to_string(c) + "," + std::to_string(r) + " holds \"" +
                           Grid->AllGridCells(c, r) + "\", model \"" +
                           Model.Rows[static_cast<std::size_t>(r)].Cells[static_cast<std::size_t>(c)] + "\"";
        return std::nullopt;
    }

    // One random step; its name for the report.
    std::string Step(std::mt19937& Random)
    {
        using K = TModelStep::Kind;
        const auto pick = [&](int Count) { return static_cast<int>(Random() % static_cast<unsigned>(Count)); };
        if (Grid->RowCount() - HasFooter < 2) {
            Grid->SetFilterActive(false);
            Grid->UnHideRowsAll();
        }
        // The shown rows of data, the footer's row not among them.
        const int shown = Grid->RowCount() - 1 - HasFooter;
        const int row = 1 + pick(shown);
        const int col = 1 + pick(Grid->ColCount() - 1);
        // Grouped, the steps are those of a person working in the groups and ungrouping.
        constexpr int GroupedSteps[] = {0, 1, 2, 11, 12, 14, 17};
        const int kind = GroupedBy < 0 ? pick(18) : GroupedSteps[pick(7)];
        switch (kind) {
        case 0:
        case 1: {
            // Typing into a merged area writes its base cell.
            const TPoint base = Grid->BaseCell(col, row);
            const std::string text = Next();
            TModelRow& target = ShownRow(base.Y);
            const int real = Grid->RealColIndex(base.X);
            TModelStep step;
            step.Changes.push_back({target.Number, real, target.Cells[static_cast<std::size_t>(real)], text});
            Model.Record(step);
            target.Cells[static_cast<std::size_t>(real)] = text;
            Grid->FocusCell(col, row, true);
            Type(text);
            Press(VK_RETURN);
            return "type " + text + " at " + std::to_string(col) + "," + std::to_string(row);
        }
        case 2: {
            Grid->FocusCell(col, row, true);
            const int at = Grid->Col();
            if (at + 1 >= Grid->ColCount()) return "no paste";
            const std::string a = Next(), b = Next();
            Clipboard()->SetAsText(a + "\t" + b);
            const std::string name = "paste at " + std::to_string(at) + "," + std::to_string(Grid->Row());
            // A paste that would write a cell a merged area covers is refused whole.
            if (Grid->IsMergedNonBaseCell(at, Grid->Row()) || Grid->IsMergedNonBaseCell(at + 1, Grid->Row())) {
                EXPECT_ANY_THROW(Grid->PasteSelectionFromClipboard());
                return name + " refused";
            }
            TModelRow& target = ShownRow(Grid->Row());
            TModelStep step;
            for (const auto& [c, text] : {std::pair{at, a}, std::pair{at + 1, b}}) {
                const auto real = static_cast<std::size_t>(Grid->RealColIndex(c));
                step.Changes.push_back({target.Number, static_cast<int>(real), target.Cells[real], text});
                target.Cells[real] = text;
            }
            Model.Record(step);
            Grid->PasteSelectionFromClipboard();
            return name;
        }
        case 3: {
            // The program numbers the new row in the same step, as a program that keeps row
            // numbers does.
            const int real = Grid->RealRowIndex(row);
            TModelRow added{std::to_string(++LastNumber), std::vector<std::string>(Columns)};
            added.Cells[0] = added.Number;
            const std::string next = Model.Rows[static_cast<std::size_t>(real)].Number;
            TModelStep step;
            step.What = K::Insert;
            step.Number = added.Number;
            step.Row = added;
            step.Next = next;
            Model.Record(step);
            Model.PutBefore(added, next);
            const TUndoSequence together(Grid->UndoRedo());
            Grid->FocusCell(col, row, true);
            Press(VK_INSERT);
            Grid->SetCellEx(0, Grid->Row(), added.Number);
            Grid->UndoRedo()->RegisterChange(0, Grid->Row(), "", added.Number);
            return "insert at " + std::to_string(row);
        }
        case 4: {
            if (shown < 3) return "no delete";
            const int real = Grid->RealRowIndex(row);
            TModelStep step;
            step.What = K::Delete;
            step.Row = Model.Rows[static_cast<std::size_t>(real)];
            step.Number = step.Row.Number;
            step.Next = Model.After(real);
            Model.Take(step.Number);
            Model.Record(step);
            std::erase(Marked, step.Number);
            Grid->FocusCell(col, row, true);
            Press(VK_DELETE);
            return "delete " + std::to_string(row);
        }
        case 5: {
            const int to = 1 + pick(shown);
            if (to == row) return "no move";
            const int from = Grid->RealRowIndex(row), place = Grid->RealRowIndex(to);
            TModelStep step;
            step.What = K::MoveRow;
            step.Number = Model.Rows[static_cast<std::size_t>(from)].Number;
            step.FormerNext = Model.After(from);
            // The row takes the real place of the row shown where it goes, the rows between shifting.
            Model.Rows.insert(Model.Rows.begin() + place, Model.Take(step.Number));
            step.Next = Model.After(place);
            Model.Record(step);
            Grid->MoveRow(row, to);
            return "move row " + std::to_string(row) + " to " + std::to_string(to);
        }
        case 6: {
            const int to = 1 + pick(Grid->ColCount() - 1);
            if (to == col) return "no column move";
            const int from = Grid->RealColIndex(col), place = Grid->RealColIndex(to);
            TModelStep step;
            step.What = K::MoveColumn;
            step.From = from;
            step.To = place;
            Model.Record(step);
            Model.MoveColumn(from, place);
            Grid->MoveColumn(col, to);
            return "move column " + std::to_string(col) + " to " + std::to_string(to);
        }
        case 7: {
            Click(*Grid, Centre(col, 0));
            // Not recorded: the model takes the order the rows are in now.
            std::vector<TModelRow> rows;
            for (int r = 0; r < Grid->TotalRowCount(); ++r) {
                const int at = Model.Find(Grid->AllGridCells(0, r));
                if (at < 0) return "sort lost row " + Grid->AllGridCells(0, r);
                rows.push_back(Model.Rows[static_cast<std::size_t>(at)]);
            }
            Model.Rows = rows;
            return "sort by " + std::to_string(col);
        }
        case 8: {
            if (Grid->FilterActive()) {
                Grid->SetFilterActive(false);
                return "filter off";
            }
            Grid->Filter().Clear();
            TFilterData& data = *Grid->Filter().Add();
            data.SetColumn(Grid->RealColIndex(col));
            data.SetCondition("!" + Grid->Cells(Grid->RealColIndex(col), row));
            Grid->SetFilterActive(true);
            return "filter on " + std::to_string(col) + " by row " + std::to_string(row);
        }
        case 9:
            if (shown < 3) return "no hide";
            if (pick(3) == 0) {
                Grid->UnHideRowsAll();
                return "show rows";
            }
            Grid->HideRow(Grid->RealRowIndex(row));
            return "hide row " + std::to_string(row);
        case 10:
            if (Merged) return "no column hide";
            if (Grid->NumHiddenColumns() > 0) {
                Grid->UnHideColumnsAll();
                return "show columns";
            }
            Grid->HideColumn(Grid->RealColIndex(col));
            return "hide column " + std::to_string(col);
        case 13:
            if (pick(3) > 0) {
                Grid->SetRowSelect(row, true);
                Marked.push_back(ShownRow(row).Number);
                return "mark " + std::to_string(row);
            }
            return RemoveMarked();
        case 14:
            return NodeStep(row, pick);
        case 15:
            if (pick(2) == 0 || col + 1 >= Grid->ColCount()) {
                Grid->SplitAllCells();
                Merged = false;
                return "split all";
            }
        {
            const int rows = 1;
            for (int c = col; c < col + 2; ++c)
                for (int r = row; r < row + rows; ++r)
                    if (Grid->IsMergedCell(c, r)) return "no merge";
            if (Grid->NumHiddenColumns() > 0) return "no merge";
            Grid->MergeCells(col, row, 2, rows);
            Merged = true;
            return "merge " + std::to_string(rows) + " rows at " + std::to_string(col) + "," + std::to_string(row);
        }
        case 16:
            return PasteGrowing(col, shown);
        case 17:
            return GroupedBy < 0 ? GroupStep(col) : UnGroupStep();
        case 11:
            if (Model.Level > 0) Model.Play(Model.Steps[--Model.Level], true);
            Grid->UndoRedo()->Undo();
            return "undo";
        default:
            if (Model.Level < Model.Steps.size()) Model.Play(Model.Steps[Model.Level++], false);
            Grid->UndoRedo()->Redo();
            return "redo";
        }
    }

    // Folds or expands a node, makes one or takes them all away; no text changes.
    template <class Pick>
    std::string NodeStep(int ARow, Pick& APick)
    {
        std::vector<int> nodes;
        for (int r = 1; r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r)) nodes.push_back(Grid->RealRowIndex(r));
        if (GroupedBy < 0 && (nodes.empty() || APick(4) == 0)) {
            // Over rows of no other node.
            const int span = std::min(2 + APick(2), Grid->RowCount() - HasFooter - ARow);
            for (int r = ARow; r < ARow + span; ++r)
                if (Grid->IsNode(r) || Grid->GetParentRow(r) >= 0) return "no node";
            Grid->AddNode(Grid->RealRowIndex(ARow), span);
            return "node at " + std::to_string(ARow) + " over " + std::to_string(span);
        }
        if (nodes.empty()) return "no node";
        switch (APick(4)) {
        case 0:
            Grid->ExpandAll();
            return "expand all";
        case 1:
            if (GroupedBy >= 0) return "no removal of the groups' nodes";
            Grid->RemoveAllNodes();
            return "no nodes";
        default: {
            const int real = nodes[static_cast<std::size_t>(APick(static_cast<int>(nodes.size())))];
            const bool folded = Grid->GetNodeState(Grid->ShownRowsBefore(real));
            folded ? Grid->ExpandNode(real) : Grid->ContractNode(real);
            return (folded ? "expand " : "fold ") + std::to_string(Grid->ShownRowsBefore(real));
        }
        }
    }

    // Two lines pasted into the last row of data: the second goes into a row the paste adds,
    // before the footer's, which the program numbers in the same step.
    std::string PasteGrowing(int ACol, int ALast)
    {
        Grid->FocusCell(ACol, ALast, true);
        const int at = Grid->Col(), row = Grid->Row();
        const std::string a = Next(), b = Next();
        Clipboard()->SetAsText(a + "\r\n" + b);
        const std::string name = "paste lines at " + std::to_string(at) + "," + std::to_string(row);
        if (Grid->IsMergedNonBaseCell(at, row)) {
            EXPECT_ANY_THROW(Grid->PasteSelectionFromClipboard());
            return name + " refused";
        }
        const auto real = static_cast<std::size_t>(Grid->RealColIndex(at));
        TModelRow& target = ShownRow(row);
        TModelRow added{std::to_string(++LastNumber), std::vector<std::string>(Columns)};
        added.Cells[0] = added.Number;
        added.Cells[real] = b;
        TModelStep step;
        step.What = TModelStep::Kind::Insert;
        step.Number = added.Number;
        step.Row = added;
        step.Next = HasFooter ? "T" : "";
        step.Changes.push_back({target.Number, static_cast<int>(real), target.Cells[real], a});
        target.Cells[real] = a;
        Model.PutBefore(added, step.Next);
        Model.Record(step);
        const TUndoSequence together(Grid->UndoRedo());
        Grid->PasteSelectionFromClipboard();
        Grid->SetCellEx(0, row + 1, added.Number);
        Grid->UndoRedo()->RegisterChange(0, row + 1, "", added.Number);
        return name;
    }

    // Groups by the column shown at ACol: the rows keep their texts but that column's, which
    // goes, and header rows come in, each before the rows of its value. Neither step is in the
    // history, which starts afresh.
    std::string GroupStep(int ACol)
    {
        if (HasFooter || Merged || Grid->NumHiddenColumns() > 0) return "no group";
        for (int r = 1; r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r)) return "no group over nodes";
        const int column = Grid->RealColIndex(ACol);
        GroupValues.clear();
        HiddenWhenGrouped.clear();
        for (int r = 0; r < Grid->TotalRowCount(); ++r)
            if (Grid->IsHiddenRow(r)) HiddenWhenGrouped.push_back(Model.Rows[static_cast<std::size_t>(r)].Number);
        Grid->Group(column);
        GroupedBy = column;
        std::vector<TModelRow> rows;
        int headers = 0;
        std::string value;
        for (int r = 0; r < Grid->TotalRowCount(); ++r) {
            const std::string number = Grid->AllGridCells(0, r);
            if (r > 0 && number.empty()) {
                // A header: its value stands in the first column after the node's.
                TModelRow header{"#g" + std::to_string(++headers), {}};
                for (int c = 0; c < Grid->TotalColCount(); ++c) header.Cells.push_back(Grid->AllGridCells(c, r));
                value = header.Cells[1];
                rows.push_back(header);
                continue;
            }
            const int at = Model.Find(number);
            if (at < 0) {
                GroupFault = "grouping lost row " + number;
                return "group by " + std::to_string(column);
            }
            TModelRow row = Model.Rows[static_cast<std::size_t>(at)];
            const std::string own = row.Cells[static_cast<std::size_t>(column)];
            GroupValues[row.Number] = own;
            row.Cells.erase(row.Cells.begin() + column);
            if (r > 0 && !Grid->IsHiddenRow(r) && own != value)
                GroupFault = "row " + number + " of value \"" + own + "\" stands under the header \"" + value + "\"";
            rows.push_back(row);
        }
        Model.Rows = rows;
        Model.Steps.clear();
        Model.Level = 0;
        return "group by " + std::to_string(column);
    }

    // Each row takes the value of the header above it back into the grouped column, one hidden
    // when grouped its own; the headers go.
    std::string UnGroupStep()
    {
        Grid->UnGroup();
        std::vector<TModelRow> rows;
        std::string value;
        for (TModelRow& row : Model.Rows) {
            if (row.Number.starts_with("#g")) {
                value = row.Cells[1];
                continue;
            }
            const bool own = row.Number.empty() || std::ranges::find(HiddenWhenGrouped, row.Number) != HiddenWhenGrouped.end();
            row.Cells.insert(row.Cells.begin() + GroupedBy, own ? GroupValues[row.Number] : value);
            rows.push_back(row);
        }
        Model.Rows = rows;
        Model.Steps.clear();
        Model.Level = 0;
        GroupedBy = -1;
        return "ungroup";
    }

    // A row a filter, a hide or a fold takes away loses its mark.
    void ForgetMarksOfHiddenRows()
    {
        std::erase_if(Marked, [&](const std::string& Number) {
            const int real = Model.Find(Number);
            return real < 0 || Grid->IsHiddenRow(real);
        });
    }

    // The program removes the shown marked rows outside the undo history, as it would to start
    // afresh, so the history starts afresh too.
    std::string RemoveMarked()
    {
        std::vector<std::string> removed;
        for (int r = 1; r < Grid->RowCount(); ++r)
            if (const std::string number = ShownRow(r).Number; std::ranges::find(Marked, number) != Marked.end())
                removed.push_back(number);
        for (const std::string& number : removed) Model.Take(number);
        Marked.clear();
        Model.Steps.clear();
        Model.Level = 0;
        // Flagging is kept off otherwise: with it the rows a step selects are flagged too.
        Grid->MouseActions().SetDisjunctRowSelect(true);
        Grid->RemoveSelectedRows();
        Grid->MouseActions().SetDisjunctRowSelect(false);
        History = std::make_unique<TQuillGridUndoRedo>(nullptr);
        Grid->SetUndoRedo(History.get());
        return "remove marked";
    }

    TModel Model;
    std::vector<std::string> Marked; // the numbers of the rows marked
    bool Merged = false;             // whether cells were merged since the last split
    bool HasFooter = false;          // whether the last row is the floating footer's
    int GroupedBy = -1;              // the real column grouped by, -1 when not grouped
    std::map<std::string, std::string> GroupValues; // each row's text in that column, by number
    std::vector<std::string> HiddenWhenGrouped;
    std::string GroupFault;          // what grouping did wrong, found when it grouped
    std::unique_ptr<TQuillGridUndoRedo> History;
    int Serial = 0;
    int LastNumber = 0;
};

} // namespace

TEST_F(GridUndoRandomTest, StepsUndoAndRedoMatchAPlainModelInEveryState)
{
    Grid->Navigation().SetAllowInsertRow(true);
    Grid->Navigation().SetAllowDeleteRow(true);
    Grid->SortSettings().SetShow(true);
    Grid->Navigation().SetAllowClipboardRowGrow(true);
    // GRID_UNDO_RUNS sets the last seed for a longer run by hand, GRID_UNDO_FIRST_SEED the first,
    // to run again from a seed a failure named.
    const auto fromEnvironment = [](const char* Name, int Default) {
        const char* value = std::getenv(Name);
        return value ? std::atoi(value) : Default;
    };
    const int runs = fromEnvironment("GRID_UNDO_RUNS", 2000), stepsPerRun = 12;
    int failures = 0;
    for (int seed = fromEnvironment("GRID_UNDO_FIRST_SEED", 1); seed <= runs && failures < 5; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        Start(random() % 3 == 0);
        History = std::make_unique<TQuillGridUndoRedo>(nullptr);
        Grid->SetUndoRedo(History.get());
        std::string steps;
        for (int k = 0; k < stepsPerRun; ++k) {
            try {
                steps += Step(random) + "; ";
                ForgetMarksOfHiddenRows();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "seed " << seed << ": the next step threw " << e.what() << "\nafter " << steps;
                ++failures;
                break;
            }
            if (const auto difference = Difference()) {
                ADD_FAILURE() << "seed " << seed << ": " << *difference << "\nafter " << steps;
                ++failures;
                break;
            }
        }
        Grid->SetUndoRedo(nullptr);
    }
}
