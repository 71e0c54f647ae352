#include "tools/gridview/PastedValues.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"
#include "grid/util/QuillUtilDates.h"
#include "grideditors/GridDateEditors.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Dialogs.h"

namespace gridview {

namespace {

// The refused cells a message names before it only counts the others.
constexpr std::size_t NamedRefusals = 8;

// The order of day and month the cell's column writes its dates in where it is not the locale's,
// asked only of a value the locale reads as no date.
using TColumnOrderOf = std::function<std::optional<TDateOrder>()>;

// Whether Value reads as a date in the order of day and month its column writes, as the column's
// date editors read it: a date copied from the column pastes back into it.
bool ReadsAsColumnDate(const std::string& Value, const TColumnOrderOf& ColumnOrder)
{
    const std::optional<TDateOrder> order = ColumnOrder();
    return order && !ReadCellDate(Value, order).Text.empty();
}

// Whether Value has the form the editor kind edits; other kinds take any text.
bool HasEditorForm(TEditorType Kind, const std::string& Value, const TColumnOrderOf& ColumnOrder)
{
    int32_t number = 0;
    double real = 0;
    TDateTime when = 0;
    switch (Kind) {
    case edNumeric:
    case edSpinEdit:
    case edNumericEditBtn:
    case edNumericUnitEditBtn: return TryStrToInt(Value, number);
    case edPositiveNumeric: return TryStrToInt(Value, number) && number >= 0;
    case edFloat:
    case edFloatSpinEdit:
    case edFloatEditBtn:
    case edFloatUnitEditBtn: return TryStrToFloat(Value, real);
    case edPositiveFloat: return TryStrToFloat(Value, real) && real >= 0;
    case edDateEdit:
    case edDateEditUpDown:
    case edDateSpinEdit: return TryStrToDate(Value, when) || ReadsAsColumnDate(Value, ColumnOrder);
    case edTimeEdit:
    case edTimeSpinEdit: return TryStrToTime(Value, when);
    case edDateTimeEdit: return TryStrToDateTime(Value, when) || ReadsAsColumnDate(Value, ColumnOrder);
    default: return true;
    }
}

// What an editor kind takes, for a person told that a value was refused; empty for a kind that
// takes any text.
std::string KindTakes(TEditorType Kind)
{
    switch (Kind) {
    case edNumeric:
    case edSpinEdit:
    case edNumericEditBtn:
    case edNumericUnitEditBtn: return "a whole number";
    case edPositiveNumeric: return "a whole number from 0 up";
    case edFloat:
    case edFloatSpinEdit:
    case edFloatEditBtn:
    case edFloatUnitEditBtn: return "a number";
    case edPositiveFloat: return "a number from 0 up";
    case edDateEdit:
    case edDateEditUpDown:
    case edDateSpinEdit: return "a date";
    case edTimeEdit:
    case edTimeSpinEdit: return "a time";
    case edDateTimeEdit: return "a date and a time";
    default: return {};
    }
}

// Whether the control a cell shows can show Value: a progress bar a number of its range, a
// check box one of the check texts (any other text would untick it).
bool HasControlForm(TQuillStringGrid& Grid, int RealCol, int ARow, const std::string& Value)
{
    if (Grid.HasCheckBox(RealCol, ARow)) return Value == Grid.CheckTrue() || Value == Grid.CheckFalse();
    if (!Grid.HasProgress(RealCol, ARow)) return true;
    const TCellGraphic* bar = Grid.CellGraphics(RealCol, ARow);
    double number = 0;
    return TryStrToFloat(Value, number) && (!bar || (number >= bar->CellErrFrom() && number <= bar->CellErrLen()));
}

struct TPasteRefusals {
    std::vector<std::string> Cells;
    bool Pasting = false;
    // The date order of each column (real index) pasted into, found once a paste.
    std::map<int, std::optional<TDateOrder>> ColumnOrders;
};

std::string RefusalMessage(const std::vector<std::string>& Cells)
{
    std::string message = "These cells cannot hold what was pasted and kept their values:";
    for (std::size_t i = 0; i < Cells.size() && i < NamedRefusals; ++i) message += "\n" + Cells[i];
    if (Cells.size() > NamedRefusals) message += "\nand " + std::to_string(Cells.size() - NamedRefusals) + " more.";
    return message;
}

// What the control of a cell (real column) takes, for a person told that a value was refused.
std::string ControlTakes(TQuillStringGrid& Grid, int RealCol, int ARow)
{
    if (Grid.HasCheckBox(RealCol, ARow)) return "its check box takes " + Grid.CheckTrue() + " or " + Grid.CheckFalse();
    const TCellGraphic* bar = Grid.CellGraphics(RealCol, ARow);
    return bar ? "its bar takes a number from " + std::to_string(bar->CellErrFrom()) + " to " +
                     std::to_string(bar->CellErrLen())
               : "its bar takes a number";
}

// The editor kind of the cell (display column).
TEditorType EditorKind(TQuillStringGrid& Grid, int ACol, int ARow)
{
    TEditorType kind = Grid.DefaultEditor();
    Grid.GetEditorTypeForStore(ACol, ARow, kind);
    return kind;
}

// A cell (real column) as a person finds it: its column's heading and its row.
std::string CellName(TQuillStringGrid& Grid, int RealCol, int ARow)
{
    return Grid.Cells(RealCol, 0) + ", row " + std::to_string(ARow);
}

// What the program's validation said of the value it refused last: the text of the balloon it
// would show under a typed one, without its closing full stop, as it stands inside brackets.
std::string ValidationSays(TQuillStringGrid& Grid)
{
    std::string said = Grid.InvalidEntryText();
    if (said.ends_with('.')) said.pop_back();
    return said;
}

// The date order of the cell's column, read from the column each time it is asked.
TColumnOrderOf ColumnOrderOf(TQuillStringGrid& Grid, int ACol)
{
    return [&Grid, ACol] { return grideditors::GridColumnDates(Grid, ACol).Order; };
}

// CellCanHold, with the column's date order from ColumnOrder.
bool CellCanHoldIn(TQuillStringGrid& Grid, int ACol, int ARow, std::string& Value, const TColumnOrderOf& ColumnOrder)
{
    // Emptying a cell is always allowed, as deleting its text by keys is.
    if (Value.empty()) return true;
    if (!HasControlForm(Grid, Grid.RealColIndex(ACol), ARow, Value)) return false;
    if (!HasEditorForm(EditorKind(Grid, ACol, ARow), Value, ColumnOrder)) return false;
    if (!Grid.OnCellValidate) return true;
    std::string settled = Value;
    bool valid = true;
    Grid.OnCellValidate(&Grid, Grid.RealColIndex(ACol), ARow, settled, valid);
    if (valid) Value = settled;
    return valid;
}

} // namespace

bool CellCanHold(TQuillStringGrid& Grid, int ACol, int ARow, std::string& Value)
{
    return CellCanHoldIn(Grid, ACol, ARow, Value, ColumnOrderOf(Grid, ACol));
}

void CheckPastedValues(TQuillStringGrid& Grid)
{
    auto refusals = std::make_shared<TPasteRefusals>();
    // Only cells pasted into by the grid are checked here: an open editor's paste is a piece of
    // the text that its validation checks when the edit ends.
    Grid.OnClipboardBeforePasteCell = [&Grid, refusals, earlier = Grid.OnClipboardBeforePasteCell](
                                          TObject* Sender, int ACol, int ARow, bool& Allow, std::string& Value) {
        if (earlier) earlier(Sender, ACol, ARow, Allow, Value);
        if (!Allow || Sender != &Grid || !refusals->Pasting) return;
        const std::string pasted = Value;
        const int real = Grid.RealColIndex(ACol);
        // A merged area holds one value, its first cell's: a value for a cell it covers would
        // take the place of that one, or be lost without a word.
        if (Grid.IsMergedNonBaseCell(real, ARow)) {
            Allow = false;
            const TPoint base = Grid.BaseCell(real, ARow);
            refusals->Cells.push_back(CellName(Grid, real, ARow) + ": " + pasted + " (the cell lies under the merged cell " +
                                      CellName(Grid, base.X, base.Y) + ", which holds one value)");
            return;
        }
        // A paste asks each column's date order once, not once a cell.
        const TColumnOrderOf columnOrder = [&Grid, &refusals, ACol, real] {
            auto [known, added] = refusals->ColumnOrders.try_emplace(real);
            if (added) known->second = grideditors::GridColumnDates(Grid, ACol).Order;
            return known->second;
        };
        if (CellCanHoldIn(Grid, ACol, ARow, Value, columnOrder)) return;
        Allow = false;
        std::string refused = CellName(Grid, real, ARow) + ": " + pasted;
        // A cell with a control says what the control takes, one whose editor edits values of
        // a form what that form is, one the program's validation refused what the validation
        // says of it, as its balloon would.
        const TEditorType kind = EditorKind(Grid, ACol, ARow);
        if (!HasControlForm(Grid, real, ARow, pasted)) refused += " (" + ControlTakes(Grid, real, ARow) + ")";
        else if (!HasEditorForm(kind, pasted, columnOrder)) refused += " (its editor takes " + KindTakes(kind) + ")";
        else if (const std::string said = ValidationSays(Grid); !said.empty()) refused += " (" + said + ")";
        refusals->Cells.push_back(refused);
    };
    Grid.OnClipboardPaste = [&Grid, refusals, earlier = Grid.OnClipboardPaste](TObject* Sender, bool& Allow) {
        if (earlier) earlier(Sender, Allow);
        if (!Allow || Sender != &Grid) return;
        // The paste runs here, so that its refusals are told once it is over.
        Allow = false;
        refusals->Cells.clear();
        refusals->ColumnOrders.clear();
        refusals->Pasting = true;
        {
            rtl::ScopeExit pasted([&refusals] { refusals->Pasting = false; });
            Grid.PasteSelectionFromClipboard();
        }
        if (!refusals->Cells.empty()) ShowMessage(RefusalMessage(refusals->Cells));
    };
}

void CheckTypedValues(TQuillStringGrid& Grid)
{
    // The balloon a refused value shows: the program's own, or what the cell takes.
    const std::string ownTitle = Grid.InvalidEntryTitle(), ownText = Grid.InvalidEntryText();
    // The editor keeps to its kind's form itself (a date editor writes the date as the cell
    // held it): a typed value is checked against what the cell's control shows.
    Grid.OnCellValidate = [&Grid, ownTitle, ownText, earlier = Grid.OnCellValidate](
                              TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid) {
        Grid.SetInvalidEntryTitle(ownTitle);
        Grid.SetInvalidEntryText(ownText);
        if (Value.empty() || HasControlForm(Grid, ACol, ARow, Value)) {
            if (earlier) earlier(Sender, ACol, ARow, Value, Valid);
            return;
        }
        Valid = false;
        Grid.SetInvalidEntryTitle("Not taken");
        Grid.SetInvalidEntryText(Grid.Cells(ACol, 0) + " cannot hold " + Value + ": " + ControlTakes(Grid, ACol, ARow));
    };
}

} // namespace gridview
