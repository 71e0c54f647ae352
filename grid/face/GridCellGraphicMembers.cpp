// The grid's members whose work is the model's cell graphics (check boxes,
// radio groups and buttons, buttons, expand buttons, the graphic store) and
// its nodes' child rows: each hands it on, with the grid answering the
// model's questions through its own members.
#include "grid/QuillGrid.h"

#include "grid/CellLayout.h"
#include "grid/NodeRows.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridUndoRedo.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/GridModel.h"
#include "grid/model/GridModelCellGraphics.h"
#include "grid/model/GridModelChildRows.h"
#include "grid/settings/MouseActions.h"

// The cells' graphics ask the grid through its public members, so that a
// derived grid's GetCellGraphic, GetCellType and DoCheckBoxChange, the
// check-text events and the editability event take part.
class TQuillStringGrid::TCellGraphicAccess final : public grid::TCellGraphicOwner {
public:
    // The base class is built before the member Grid, so its arguments are read from the parameter
    // AGrid. FLayout and FNodes are dereferenced here, so both must exist before a member that
    // builds this object is called. The members below build a new one on the stack for each call,
    // so settings such as Grouping() and VAlignment() are asked for anew each time.
    explicit TCellGraphicAccess(TQuillStringGrid& AGrid)
        : TCellGraphicOwner(*AGrid.FLayout, AGrid.ControlLook(), AGrid.Grouping(), AGrid.MouseActions(), *AGrid.FNodes,
                            AGrid.VAlignment()),
          Grid(AGrid)
    {
    }

    // Goes through GetCellGraphic, which can answer with the row's check graphic in column 0;
    // OwnCellGraphic below skips that substitution and looks only at what the cell itself holds.
    TCellGraphic* CellGraphic(int ACol, int ARow) override { return Grid.GetCellGraphic(ACol, ARow); }
    TCellType CellType(int ACol, int ARow) override { return Grid.GetCellType(ACol, ARow); }
    TCellGraphic* OwnCellGraphic(int ACol, int ARow) override { return Grid.OwnCellGraphic(ACol, ARow); }
    void SetGraphicObject(int ACol, int ARow, TObject* Value) override { Grid.SetGraphicObjectEx(ACol, ARow, Value); }
    // AReal is a real row, so hidden rows can be asked about too. The lookup does not go through
    // GetCellGraphic, so the row check graphic of column 0 is not substituted here.
    TCellGraphic* RealCellGraphic(int ACol, int AReal) override
    {
        // A dynamic_cast of a null pointer gives null, so an empty cell and a cell holding some
        // other kind of object both end as "no graphic" without a separate test.
        const auto* props = dynamic_cast<const TCellProperties*>(Grid.GetRealCellObject(ACol, AReal));
        // The property object may hold a graphic object of another class; the second cast turns
        // that into null as well.
        return props ? dynamic_cast<TCellGraphic*>(props->GraphicObject()) : nullptr;
    }
    TPoint BaseCell(int ACol, int ARow) override { return Grid.BaseCell(ACol, ARow); }

    void SetCells(int ACol, int ARow, const std::string& Value) override { Grid.SetCells(ACol, ARow, Value); }
    std::string CellEx(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    void SetCellEx(int ACol, int ARow, const std::string& Value) override { Grid.SetCellEx(ACol, ARow, Value); }
    std::string AllCells(int ACol, int AReal) override { return Grid.AllCells(ACol, AReal); }
    void SetAllCells(int ACol, int AReal, const std::string& Value) override { Grid.SetAllCells(ACol, AReal, Value); }
    std::string CheckText(int ACol, int ARow, bool Checked) override { return Grid.CheckText(ACol, ARow, Checked); }
    void RegisterChange(int ACol, int ARow, const std::string& Before, const std::string& After) override
    {
        // UndoRedo() is null when the grid has no history; the change then simply goes unrecorded.
        if (Grid.UndoRedo()) Grid.UndoRedo()->RegisterChange(ACol, ARow, Before, After);
    }
    void RegisterCheckChange(int ACol, int ARow, TCheckBoxState Before, TCheckBoxState After) override
    {
        if (Grid.UndoRedo()) Grid.UndoRedo()->RegisterCheckChange(ACol, ARow, Before, After);
    }

    bool CellEditable(int ACol, int ARow) override
    {
        // The answer comes back by reference. It starts as true, so a cell counts as editable
        // unless GetCellEditable says otherwise.
        bool canEdit = true;
        Grid.GetCellEditable(ACol, ARow, canEdit);
        return canEdit;
    }
    bool RowSelect(int ARow) override { return Grid.RowSelect(ARow); }
    void SetRowSelect(int ARow, bool Value) override { Grid.SetRowSelect(ARow, Value); }
    bool IsSummary(int ARow) override { return Grid.IsSummary(ARow); }

    // Ends in the same DoCheckBoxChange that ToggleCheck calls directly, so an override of it sees
    // changes from both ways.
    void CheckBoxChanged(int ACol, int ARow, bool State) override { Grid.DoCheckBoxChange(ACol, ARow, State); }

private:
    TQuillStringGrid& Grid;
};

namespace {

// Repaints the cells whose look a step of the model changed, in its order.
void RepaintChanged(TQuillStringGrid& Grid, const grid::TChangedCells& Cells)
{
    // An empty list repaints nothing, so callers hand their list over without testing whether the
    // model changed something.
    for (const TPoint& cell : Cells) Grid.RepaintCell(cell.X, cell.Y);
}

} // namespace

// The graphic store.

TCellGraphic* TQuillStringGrid::CreateCellGraphic(int ACol, int ARow)
{
    // The access object is a local that lives for this one call; the model gets it as an argument
    // along with the list it fills.
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    // The model answers with a reference, so the pointer returned below is not null.
    // TCellObjectsAccess::NewCellGraphic relies on this and dereferences it unchecked.
    TCellGraphic& graphic = Model().CreateCellGraphic(ACol, ARow, access, changed);
    // The model collects the cells while it works and they are repainted only once it has
    // returned, so painting does not meet a half-finished change. The members below that pass a
    // changed list keep the same order.
    RepaintChanged(*this, changed);
    return &graphic;
}

// The model takes no list of changed cells here, so this member repaints nothing itself. The
// result is passed on by RemoveCellGraphicOfType.
bool TQuillStringGrid::RemoveCellGraphic(int ACol, int ARow)
{
    TCellGraphicAccess access(*this);
    return Model().RemoveCellGraphic(ACol, ARow, access);
}

// Check boxes.

void TQuillStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    Model().AddCheckBox(ACol, ARow, State, Data, access, changed);
    RepaintChanged(*this, changed);
}

// Takes the three-valued state, so a box can start out grayed; the overload above knows only on
// and off.
void TQuillStringGrid::AddCheckBox(int ACol, int ARow, TCheckBoxState State)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    Model().AddCheckBox(ACol, ARow, State, access, changed);
    RepaintChanged(*this, changed);
}

// A single call can change many cells, and the list carries them all back for repainting one by
// one.
void TQuillStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    Model().AddCheckBoxColumn(ACol, DefaultState, DataCheckBox, access, changed);
    RepaintChanged(*this, changed);
}

void TQuillStringGrid::RemoveCheckBox(int ACol, int ARow)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    Model().RemoveCheckBox(ACol, ARow, access, changed);
    RepaintChanged(*this, changed);
}

// The result tells whether the state could be read and State receives it by reference, so callers
// should test the result before they use State.
bool TQuillStringGrid::GetCheckBoxState(int ACol, int ARow, bool& State)
{
    TCellGraphicAccess access(*this);
    return Model().GetCheckBoxState(ACol, ARow, State, access);
}

// The three-valued form tells grayed from unchecked. RestoreCheckBoxState reads through this one
// so that its comparison with the wanted state is exact.
bool TQuillStringGrid::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State)
{
    TCellGraphicAccess access(*this);
    return Model().GetCheckBoxState(ACol, ARow, State, access);
}

bool TQuillStringGrid::SetCheckBoxState(int ACol, int ARow, bool State)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    // The result is kept in a local because the repaint has to happen before returning, whether
    // the model reports success or not.
    const auto result = Model().SetCheckBoxState(ACol, ARow, State, access, changed);
    RepaintChanged(*this, changed);
    return result;
}

bool TQuillStringGrid::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    const auto result = Model().SetCheckBoxState(ACol, ARow, State, access, changed);
    RepaintChanged(*this, changed);
    return result;
}

// Switches a box as a user's action would: the model toggles it, then the grid repaints, raises
// the change event and, if the setting asks for it, lets the group follow. The event runs between
// the two model steps, so its handler sees the new state of this box before the group has been
// adjusted.
bool TQuillStringGrid::ToggleCheck(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphicAccess access(*this);
    const std::optional<grid::TCheckToggled> toggled = Model().ToggleCheck(ACol, ARow, CheckEditable, access);
    // An empty optional means that nothing was toggled, so there is no repaint, no event and no
    // group step.
    if (!toggled) return false;
    // The box is repainted and reported before the boxes of its group follow it.
    RepaintCell(toggled->DisplCol, ARow);
    // The event gets the column the caller passed, while the repaint above uses the display column
    // the model reported; the two need not be equal.
    DoCheckBoxChange(ACol, ARow, toggled->State);
    // The event may have changed the setting: it is read again.
    if (Grouping().AutoCheckGroup()) {
        // A fresh list for the group step alone, as the toggled box has already been repainted
        // above.
        grid::TChangedCells changed;
        Model().AutoCheckGroup(ACol, ARow, toggled->State, access, changed);
        RepaintChanged(*this, changed);
    }
    // True reports the toggle itself, whether or not a group step followed.
    return true;
}

// Brings a check box or radio button to the given state, whichever of the two the cell holds. ARow
// is a display row; it is turned into a real row for the check boxes but passed as it is for radio
// buttons.
void TQuillStringGrid::RestoreCheckBoxState(int ACol, int ARow, TCheckBoxState State)
{
    if (GetCellType(ACol, ARow) == ctRadioButton) {
        // A radio button has only on and off, so cbGrayed is treated like cbUnchecked here.
        SetRadioButtonState(ACol, ARow, State == cbChecked);
        return;
    }
    // The boxes are found by real row while rows are hidden.
    const int row = RealRowIndex(ARow);
    TCheckBoxState now = cbUnchecked;
    // Returns when there is no box to set or when it already has the wanted state, so restoring
    // the same state twice writes only once.
    if (!GetCheckBoxState(ACol, row, now) || now == State) return;
    // Only a three-state box is given the full state. For a plain box it is reduced to on or off:
    // cbChecked gives true, while cbUnchecked and cbGrayed both give false.
    if (GetCellType(ACol, ARow) == ctTriStateCheckBox) SetCheckBoxState(ACol, row, State);
    else SetCheckBoxState(ACol, row, State == cbChecked);
}

bool TQuillStringGrid::ChangeCheckBoxState(int ACol, int ARow, bool State)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    const auto result = Model().ChangeCheckBoxState(ACol, ARow, State, access, changed);
    RepaintChanged(*this, changed);
    return result;
}

// Radio groups and radio buttons.

void TQuillStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStrings* sl)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    Model().AddRadio(ACol, ARow, DirRadio, IdxRadio, sl, access, changed);
    RepaintChanged(*this, changed);
}

// Hands back the string list the model returns for the new radio group, after the changed cells
// have been repainted.
TStrings* TQuillStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    const auto result = Model().CreateRadio(ACol, ARow, DirRadio, IdxRadio, access, changed);
    RepaintChanged(*this, changed);
    return result;
}

// Only reads, so there is no list of changed cells and no repaint. IdxRadio is filled by reference
// and the result tells whether the model could answer.
bool TQuillStringGrid::GetRadioIdx(int ACol, int ARow, int& IdxRadio)
{
    TCellGraphicAccess access(*this);
    return Model().GetRadioIdx(ACol, ARow, IdxRadio, access);
}

bool TQuillStringGrid::SetRadioIdx(int ACol, int ARow, int IdxRadio)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    const auto result = Model().SetRadioIdx(ACol, ARow, IdxRadio, access, changed);
    RepaintChanged(*this, changed);
    return result;
}

bool TQuillStringGrid::SelectNextRadio(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    const auto result = Model().SelectNextRadio(ACol, ARow, CheckEditable, access, changed);
    RepaintChanged(*this, changed);
    return result;
}

void TQuillStringGrid::AddRadioButton(int ACol, int ARow, bool State)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    Model().AddRadioButton(ACol, ARow, State, access, changed);
    RepaintChanged(*this, changed);
}

// Makes no history entry in this member, unlike ToggleRadio. RestoreCheckBoxState uses it to put a
// radio button's state back.
bool TQuillStringGrid::SetRadioButtonState(int ACol, int ARow, bool State)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    const auto result = Model().SetRadioButtonState(ACol, ARow, State, access, changed);
    RepaintChanged(*this, changed);
    return result;
}

// Picks a radio button in its column and records the move as a pair of check changes: the old
// button going off and the new one going on.
bool TQuillStringGrid::ToggleRadio(int ACol, int ARow, bool CheckEditable)
{
    // Must be read before the model toggles, since afterwards the column's index would name the
    // new button and the old one could no longer be recorded.
    const int before = GetRadioButtonColumnIndex(ACol);
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    const auto result = Model().ToggleRadio(ACol, ARow, CheckEditable, access, changed);
    RepaintChanged(*this, changed);
    // One step of the history: Undo switches the button picked before on again.
    if (TQuillGridUndoRedo* undo = UndoRedo(); undo && result && before != ARow) {
        // Groups the entries made while it is in scope, so one Undo takes back both halves of the
        // switch.
        const TUndoSequence step(undo);
        // A negative index means that no button was picked before, so there is nothing to switch
        // back on.
        if (before >= 0) undo->RegisterCheckChange(ACol, before, cbChecked, cbUnchecked);
        // With row 2 picked before and row 5 now, the history gets row 2 from checked to
        // unchecked, then row 5 from unchecked to checked. With -1 before, only the second entry
        // is made; with row 5 picked already, the test above skips both.
        undo->RegisterCheckChange(ACol, ARow, cbUnchecked, cbChecked);
    }
    return result;
}

// Buttons and expand buttons.

TBitmap* TQuillStringGrid::CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                           TCellHAlign hal, TCellVAlign val)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    const auto result = Model().CreateBitButton(ACol, ARow, bw, bh, Caption, hal, val, access, changed);
    RepaintChanged(*this, changed);
    return result;
}

void TQuillStringGrid::PushButton(int ACol, int ARow, bool push)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    Model().PushButton(ACol, ARow, push, access, changed);
    RepaintChanged(*this, changed);
}

void TQuillStringGrid::SetButtonText(int ACol, int ARow, const std::string& Caption)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    Model().SetButtonText(ACol, ARow, Caption, access, changed);
    RepaintChanged(*this, changed);
}

void TQuillStringGrid::AddExpand(int ACol, int ARow, int ExpandedHeight)
{
    TCellGraphicAccess access(*this);
    grid::TChangedCells changed;
    Model().AddExpand(ACol, ARow, ExpandedHeight, access, changed);
    RepaintChanged(*this, changed);
}

// The model gets no list of changed cells for this step, so nothing is repainted from this member.
bool TQuillStringGrid::ToggleExpand(int ACol, int ARow)
{
    TCellGraphicAccess access(*this);
    return Model().ToggleExpand(ACol, ARow, access);
}

bool TQuillStringGrid::GetExpandState(int ACol, int ARow)
{
    TCellGraphicAccess access(*this);
    return Model().GetExpandState(ACol, ARow, access);
}

int TQuillStringGrid::GetExpandHeight(int ACol, int ARow, bool Expanded)
{
    TCellGraphicAccess access(*this);
    return Model().GetExpandHeight(ACol, ARow, Expanded, access);
}

// Child rows: the model grows and shrinks the nodes above a row; the grid
// inserts and removes the row through its own (virtual) row blocks.
class TQuillStringGrid::TChildRowAccess final : public grid::TChildRowOwner {
public:
    // Dereferences FLayout and FNodes, so both must exist before a child row is inserted or
    // removed.
    explicit TChildRowAccess(TQuillStringGrid& AGrid) : TChildRowOwner(*AGrid.FLayout, *AGrid.FNodes), Grid(AGrid) {}

    void GrowNode(int ARow, int Delta) override
    {
        // Span and child count move by the same Delta, negative when rows go, so that the two stay
        // in step.
        Grid.UpdateNodeSpan(ARow, Delta);
        Grid.UpdateSubNodeCount(ARow, Delta);
    }
    void ExpandNode(int AReal) override { Grid.ExpandNode(AReal); }

    void InsertRows(int ARow, int ACount, bool UpdateCellControls) override
    {
        Grid.InsertRows(ARow, ACount, UpdateCellControls);
    }
    void RemoveRowRange(int ARow, int ACount) override { Grid.RemoveRowRange(ARow, ACount); }
    // Passes on a reference, not a copy: a text that is still needed after rows are inserted or
    // removed has to be copied first.
    const std::string& GridCell(int ACol, int ARow) override { return Grid.GetGridCell(ACol, ARow); }
    void SetGridCell(int ACol, int ARow, const std::string& Value) override { Grid.SetGridCell(ACol, ARow, Value); }
    TObject* GridObject(int ACol, int ARow) override { return Grid.GetGridObject(ACol, ARow); }
    void SetGridObject(int ACol, int ARow, TObject* Value) override { Grid.SetGridObject(ACol, ARow, Value); }

private:
    TQuillStringGrid& Grid;
};

// ARow is a real row, as it is compared with TotalRowCount and converted with DisplRowIndex.
// Whether the row's mark has to move is decided before the insertion, because the new row changes
// the nodes and row numbers that the test looks at.
void TQuillStringGrid::InsertChildRow(int ARow, int InsertAt)
{
    TChildRowAccess access(*this);
    // On a node's row the node's texts go on in the new row right below it: its mark goes too.
    const bool textsMove = InsertAt == 0 && ARow >= 0 && ARow < TotalRowCount() && !IsHiddenRow(ARow) &&
                           IsNode(DisplRowIndex(ARow));
    // When the model refuses, the row flags stay where they are and nothing is repainted.
    if (!Model().InsertChildRow(ARow, InsertAt, access)) return;
    if (textsMove) {
        const int shown = DisplRowIndex(ARow);
        // Flags are kept by real row when RowSelectPersistent is on and by display row otherwise.
        // With two hidden rows above, real row 6 is shown as row 4: the persistent flag moves from
        // 6 to 7, the other kind from 4 to 5.
        MouseActions().RowSelectPersistent() ? Model().RowFlagMoved(ARow, ARow + 1) : Model().RowFlagMoved(shown, shown + 1);
    }
    // The rows below the new one shift, so the whole grid is redrawn rather than single cells.
    Invalidate();
}

void TQuillStringGrid::RemoveChildRow(int ARow)
{
    TChildRowAccess access(*this);
    Model().RemoveChildRow(ARow, access);
}

// The string grid's cell graphics: finding the graphic a cell's property
// object holds, its type, and removing one of a type (the model makes and
// removes them).

TCellGraphic* TQuillStringGrid::GetCellGraphic(int ACol, int ARow)
{
    // Negative indexes are answered with "no graphic" before the stores are asked; GetCellType
    // then gives ctEmpty and GetCellImageKey -1.
    if (ACol < 0 || ARow < 0) return nullptr;
    // With HotmailRowSelect on, column 0 shows the row's check graphic in place of whatever the
    // cell itself holds.
    if (ACol == 0 && MouseActions().HotmailRowSelect()) return RowCheckGraphic(ARow);
    return OwnCellGraphic(ACol, ARow);
}

TCellGraphic* TQuillStringGrid::OwnCellGraphic(int ACol, int ARow)
{
    return dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(ACol, ARow));
}

// Asks through GetCellGraphic, so an override of that method also decides the type, and column 0
// reports the row check's type while HotmailRowSelect is on.
TCellType TQuillStringGrid::GetCellType(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    return graphic ? graphic->CellType() : ctEmpty;
}

bool TQuillStringGrid::RemoveCellGraphicOfType(int ACol, int ARow, TCellType AType)
{
    // The type is tested first, so a graphic of another type is left alone. False means either a
    // different type or a removal the model did not carry out.
    return GetCellType(ACol, ARow) == AType && RemoveCellGraphic(ACol, ARow);
}

bool TQuillStringGrid::BaseCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> ATypes)
{
    return CellGraphicObjects().BaseCellTypeIn(ACol, ARow, ATypes);
}

bool TQuillStringGrid::HasDataControl(int ACol, int ARow) { return CellGraphicObjects().HasDataControl(ACol, ARow); }

std::intptr_t TQuillStringGrid::GetCellImageKey(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // -1 stands for a cell without a graphic.
    return graphic ? graphic->ImageKey() : -1;
}
