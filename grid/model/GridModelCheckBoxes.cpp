// Check boxes and radio buttons in the cells as the model keeps them: which
// box a cell holds and whether it is checked (in the graphic, in the cell's
// text or in the row's selection flag), toggling by the user, the boxes of
// a node's rows kept in step with the node's box, and radio buttons of a
// column of which one is on.
#include "grid/model/GridModelCellGraphics.h"

#include "grid/model/BehaviourSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/model/GridModel.h"
#include "grid/settings/MouseActions.h"
#include "platform/rtl/Exceptions.h"

namespace grid {

namespace {

// Creates, reads and changes the toggle controls of grid cells. The Add methods take a prepared
// graphic from NewToggleGraphic and then give it its kind. Later calls look the graphic up and
// branch on its cell type, which decides where the state lives: in the graphic, in the cell's text
// as compared with the check texts, or in the row's selection. ToggleCheck flips one box and
// returns the new state, and AutoCheckGroup carries a state down to a node's rows or sums the rows
// up into the node's box. Several methods report touched cells through Changed, with the column as
// a display index.
TCellVAlign CellVAlignOf(TVAlignment Value)
{
    switch (Value) {
    case vtaCenter: return vaCenter;
    case vtaBottom: return vaBottom;
    default: return vaTop;
    }
}

} // namespace

// With two fixed rows the column starts at row 2, or at row 0 when the check-all setting is on, so
// that the fixed rows get boxes as well.
int CheckColumnFirstRow(const TGridLines& Lines, const TMouseActions& MouseActions)
{
    return MouseActions.CheckAllCheck() ? 0 : Lines.FixedRows();
}

// Does the part shared by all toggles: it checks the upper bounds, creates the graphic and sets
// its placement. The caller must still make it a check box or radio button. With 10 shown and 3
// hidden rows, row 12 is accepted and row 13 throws before anything is created.
TCellGraphic& TGridModel::NewToggleGraphic(int ACol, int ARow, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    // Every row counts, the hidden ones too.
    if (ACol >= Owner.Lines.TotalColCount() || ARow >= Owner.Lines.RowCount() + FRows.HiddenCount())
        throw Exception("Invalid cell");
    TCellGraphic& graphic = CreateCellGraphic(ACol, ARow, Owner, Changed);
    graphic.SetCellTransparent(true);
    graphic.SetCellHAlign(haBeforeText);
    graphic.SetCellVAlign(CellVAlignOf(Owner.VAlignment));
    return graphic;
}

void TGridModel::AddCheckBox(int ACol, int ARow, bool State, bool Data,
                             TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    TCellGraphic& graphic = NewToggleGraphic(ACol, ARow, Owner, Changed);
    // The alignments just set are read back and passed on, so making the graphic a check box keeps
    // its placement.
    graphic.SetCheckBox(State, Data, true, graphic.CellHAlign(), graphic.CellVAlign());
    // A data box whose text already is a check text keeps it: the text decides.
    const std::string& text = FRows.DisplText(ACol, ARow);
    // State is written only over a text that is neither check text. A cell already holding the
    // unchecked text stays unchecked even when State is true.
    if (Data && text != FCellTexts.CheckTrue && text != FCellTexts.CheckFalse)
        Owner.SetCells(ACol, ARow, State ? FCellTexts.CheckTrue : FCellTexts.CheckFalse);
}

void TGridModel::AddCheckBox(int ACol, int ARow, TCheckBoxState State, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    TCellGraphic& graphic = NewToggleGraphic(ACol, ARow, Owner, Changed);
    graphic.SetCheckBox(State, true, graphic.CellHAlign(), graphic.CellVAlign());
}

void TGridModel::AddRadioButton(int ACol, int ARow, bool State, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    TCellGraphic& graphic = NewToggleGraphic(ACol, ARow, Owner, Changed);
    graphic.SetRadioButton(State, true, graphic.CellHAlign(), graphic.CellVAlign());
}

void TGridModel::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox,
                                   TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    // Only the shown rows are walked, by display index; hidden rows get no box from this call.
    for (int r = CheckColumnFirstRow(Owner.Lines, Owner.MouseActions); r < Owner.Lines.RowCount(); ++r) {
        if (Owner.IsSummary(r)) continue;
        // A node row's box shows whether all, none or some of its rows are checked.
        if (Owner.Nodes.IsNode(r)) AddCheckBox(ACol, r, cbUnchecked, Owner, Changed);
        else AddCheckBox(ACol, r, DefaultState, DataCheckBox, Owner, Changed);
    }
}

void TGridModel::RemoveCheckBox(int ACol, int ARow, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    const TCellType type = Owner.CellType(ACol, ARow);
    // Virtual and row check boxes are left in place, as are radio buttons and other graphics.
    if (type != ctCheckBox && type != ctDataCheckBox && type != ctTriStateCheckBox) return;
    RemoveCellGraphic(ACol, ARow, Owner);
    Changed.push_back({FColumns.RealToDispl(ACol), ARow});
}

// Tells the callers how to read ARow: as a real row while any row is hidden, otherwise as a
// display row. They must use RealRow to pick the matching text accessor and to convert rows for
// Changed. Null means there is no graphic to work on.
TCellGraphic* TGridModel::CheckGraphic(int ACol, int ARow, bool& RealRow, TCellGraphicOwner& Owner)
{
    RealRow = FRows.HiddenCount() > 0;
    if (!RealRow) return Owner.CellGraphic(ACol, ARow);
    if (ACol < 0 || ARow < 0) return nullptr;
    return Owner.RealCellGraphic(ACol, ARow);
}

// Returns false when the cell has no check box, and State then keeps the value the caller gave it.
bool TGridModel::GetCheckBoxState(int ACol, int ARow, bool& State, TCellGraphicOwner& Owner)
{
    bool realRow = false;
    const TCellGraphic* graphic = CheckGraphic(ACol, ARow, realRow, Owner);
    if (!graphic) return false;
    switch (graphic->CellType()) {
    case ctCheckBox: State = graphic->CellBoolean(); return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        // Only an exact match with the checked text counts as checked; any other text reads as
        // unchecked.
        State = (realRow ? Owner.AllCells(ACol, ARow) : Owner.CellEx(ACol, ARow)) == Owner.CheckText(ACol, ARow, true);
        return true;
    case ctRowCheckBox:
        // A row check box answers only in column 0, here and in the methods that set it.
        if (ACol != 0) return false;
        State = graphic->CellBoolean();
        return true;
    // A tri-state box reads as checked only when it is checked.
    case ctTriStateCheckBox: State = graphic->CellCheckBoxState() == cbChecked; return true;
    default: return false;
    }
}

// Keeps grayed apart for a tri-state box. Other boxes go through the bool overload, whose answer
// becomes checked or unchecked.
bool TGridModel::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State, TCellGraphicOwner& Owner)
{
    bool realRow = false;
    const TCellGraphic* graphic = CheckGraphic(ACol, ARow, realRow, Owner);
    if (graphic && graphic->CellType() == ctTriStateCheckBox) {
        State = graphic->CellCheckBoxState();
        return true;
    }
    bool checked = false;
    if (!GetCheckBoxState(ACol, ARow, checked, Owner)) return false;
    State = checked ? cbChecked : cbUnchecked;
    return true;
}

// Sets the state without calling CheckBoxChanged. A tri-state box is refused with false here; it
// takes the overload with TCheckBoxState.
bool TGridModel::SetCheckBoxState(int ACol, int ARow, bool State, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    bool realRow = false;
    TCellGraphic* graphic = CheckGraphic(ACol, ARow, realRow, Owner);
    if (!graphic) return false;
    switch (graphic->CellType()) {
    case ctCheckBox:
        graphic->SetCellBoolean(State);
        // A hidden row has no display cell to report, so its graphic changes without an entry in
        // Changed.
        if (!realRow || !FRows.IsHidden(ARow))
            Changed.push_back({FColumns.RealToDispl(ACol), realRow ? FRows.RealToDispl(ARow) : ARow});
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        if (realRow) Owner.SetAllCells(ACol, ARow, Owner.CheckText(ACol, ARow, State));
        else Owner.SetCellEx(ACol, ARow, Owner.CheckText(ACol, ARow, State));
        return true;
    case ctRowCheckBox:
        if (ACol != 0) return false;
        Owner.SetRowSelect(ARow, State);
        return true;
    default: return false;
    }
}

bool TGridModel::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State,
                                  TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    bool realRow = false;
    TCellGraphic* graphic = CheckGraphic(ACol, ARow, realRow, Owner);
    // The counterpart of the bool overload: it accepts tri-state boxes alone, so a plain box is
    // left as it is.
    if (!graphic || graphic->CellType() != ctTriStateCheckBox) return false;
    graphic->SetCellCheckBoxState(State);
    Changed.push_back({FColumns.RealToDispl(ACol), realRow ? FRows.RealToDispl(ARow) : ARow});
    return true;
}

bool TGridModel::ControlEditable(int ACol, int ARow, bool CheckEditable, bool AlwaysActive, TCellGraphicOwner& Owner)
{
    // The cell's own editability is asked last, and only if the caller wants the check and the
    // look does not keep controls always active.
    return !CheckEditable || AlwaysActive || Owner.CellEditable(ACol, ARow);
}

// Flips the box at a display cell and returns its display column and new state. No value means
// nothing was toggled, because there is no check box or it may not be edited.
std::optional<TCheckToggled> TGridModel::ToggleCheck(int ACol, int ARow, bool CheckEditable, TCellGraphicOwner& Owner)
{
    TCellGraphic* graphic = Owner.CellGraphic(ACol, ARow);
    if (!graphic) return std::nullopt;
    switch (graphic->CellType()) {
    case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRowCheckBox: case ctTriStateCheckBox: break;
    default: return std::nullopt;
    }
    if (!ControlEditable(ACol, ARow, CheckEditable, Owner.ControlLook.CheckAlwaysActive(), Owner))
        return std::nullopt;
    const bool groupNode = Owner.Grouping.AutoCheckGroup() && Owner.Nodes.IsNode(ARow);
    bool state = false;
    switch (graphic->CellType()) {
    case ctCheckBox:
        state = !graphic->CellBoolean();
        graphic->SetCellBoolean(state);
        Owner.RegisterCheckChange(ACol, ARow, state ? cbUnchecked : cbChecked, state ? cbChecked : cbUnchecked);
        break;
    case ctTriStateCheckBox: {
        // A node's box goes between checked and unchecked; elsewhere the box
        // passes through grayed.
        static constexpr TCheckBoxState nextInNode[] = {cbChecked, cbUnchecked, cbChecked};
        // Indexed by the current state in the order unchecked, checked, grayed. Repeated toggling
        // therefore runs unchecked, grayed, checked and back to unchecked.
        static constexpr TCheckBoxState next[] = {cbGrayed, cbUnchecked, cbChecked};
        const TCheckBoxState now = graphic->CellCheckBoxState();
        graphic->SetCellCheckBoxState(groupNode ? nextInNode[now] : next[now]);
        Owner.RegisterCheckChange(ACol, ARow, now, graphic->CellCheckBoxState());
        // Outside a group node the returned state is false for every tri-state value.
        state = groupNode && graphic->CellCheckBoxState() == cbChecked;
        break;
    }
    default: {
        // Copied rather than referenced, since the write below may change the stored text and the
        // undo entry needs the old one.
        const std::string before = FRows.DisplText(ACol, ARow);
        const std::string checkTrue = Owner.CheckText(ACol, ARow, true);
        state = Owner.CellEx(ACol, ARow) != checkTrue;
        const std::string after = state ? checkTrue : Owner.CheckText(ACol, ARow, false);
        Owner.SetCellEx(ACol, ARow, after);
        // Only a box whose state is its text changes a text to undo; the
        // change registered is the one made.
        if (before != after) Owner.RegisterChange(ACol, ARow, before, after);
        break;
    }
    }
    return TCheckToggled{FColumns.RealToDispl(ACol), state};
}

// Works in one of two directions. On a node row, State is set on the node's rows; on a row under a
// node, State is not used and the node's box is worked out from the rows' present states, so the
// row must be changed before the call.
void TGridModel::AutoCheckGroup(int ACol, int ARow, bool State, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    if (Owner.Nodes.IsNode(ARow)) {
        const int span = Owner.Nodes.NodeSpan(ARow);
        const bool contracted = Owner.Nodes.NodeContracted(ARow);
        // The span includes the node row itself: a span of 4 means k runs from 1 to 3. Rows of a
        // contracted node have no display index, so they are counted on from the node's real row.
        for (int k = 1; k < span; ++k)
            SetCheckBoxState(ACol, contracted ? FRows.DisplToReal(ARow) + k : FRows.DisplToReal(ARow + k), State,
                             Owner, Changed);
        return;
    }
    const int parent = Owner.Nodes.ParentRow(ARow);
    if (parent < 0) return;
    const int first = FRows.DisplToReal(parent), span = Owner.Nodes.NodeSpan(parent);
    int checked = 0, rows = 0;
    // Of three rows, three checked give a checked node, none an unchecked one, and one or two a
    // grayed one. A row without a box counts as not checked, which keeps the node from becoming
    // checked.
    for (int r = first + 1; r < first + span; ++r, ++rows) {
        bool on = false;
        if (GetCheckBoxState(ACol, r, on, Owner) && on) ++checked;
    }
    SetCheckBoxState(ACol, first, checked == rows ? cbChecked : checked == 0 ? cbUnchecked : cbGrayed, Owner, Changed);
}

// Unlike SetCheckBoxState, this takes ARow as a display row throughout and calls CheckBoxChanged,
// but only when the state really differs. True means a box was found, not that it changed.
bool TGridModel::ChangeCheckBoxState(int ACol, int ARow, bool State, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    TCellGraphic* graphic = Owner.CellGraphic(ACol, ARow);
    if (!graphic) return false;
    switch (graphic->CellType()) {
    case ctCheckBox:
        if (graphic->CellBoolean() != State) {
            graphic->SetCellBoolean(State);
            Owner.CheckBoxChanged(ACol, ARow, State);
            Changed.push_back({FColumns.RealToDispl(ACol), ARow});
        }
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        // Read before the write, which would otherwise hide whether the state changed. The text is
        // written in either case, so a text that was neither check text becomes one.
        const bool wasChecked = Owner.CellEx(ACol, ARow) == Owner.CheckText(ACol, ARow, true);
        Owner.SetCellEx(ACol, ARow, Owner.CheckText(ACol, ARow, State));
        if (State != wasChecked) Owner.CheckBoxChanged(ACol, ARow, State);
        return true;
    }
    case ctRowCheckBox:
        if (ACol != 0) return false;
        if (Owner.RowSelect(ARow) != State) {
            Owner.SetRowSelect(ARow, State);
            Owner.CheckBoxChanged(ACol, ARow, State);
        }
        return true;
    default: return false;
    }
}

// Radio buttons: one of a column's is on.

bool TGridModel::SetRadioButtonState(int ACol, int ARow, bool State, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    // The graphic is looked up in the base cell, while Changed gets the cell the caller named.
    const TPoint base = Owner.BaseCell(ACol, ARow);
    TCellGraphic* graphic = Owner.CellGraphic(base.X, base.Y);
    if (!graphic || graphic->CellType() != ctRadioButton) return false;
    if (graphic->CellBoolean() != State) {
        graphic->SetCellBoolean(State);
        Changed.push_back({FColumns.RealToDispl(ACol), ARow});
    }
    return true;
}

bool TGridModel::ToggleRadio(int ACol, int ARow, bool CheckEditable, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    TCellGraphic* graphic = Owner.CellGraphic(ACol, ARow);
    if (!graphic || graphic->CellType() != ctRadioButton) return false;
    if (!ControlEditable(ACol, ARow, CheckEditable, Owner.ControlLook.CheckAlwaysActive(), Owner)) return false;
    // A button that is on stays on: the call succeeds without touching the column or Changed.
    if (graphic->CellBoolean()) return true;
    graphic->SetCellBoolean(true);
    Changed.push_back({FColumns.RealToDispl(ACol), ARow});
    // Clears the column's other radio buttons among the shown rows. Only those that were on reach
    // Changed: with row 1 on, toggling row 3 reports row 3 and then row 1.
    for (int r = 0; r < Owner.Lines.RowCount(); ++r)
        if (r != ARow && Owner.CellType(ACol, r) == ctRadioButton) SetRadioButtonState(ACol, r, false, Owner, Changed);
    return true;
}

} // namespace grid
