// Check boxes, radio groups, radio buttons, buttons and expand buttons in
// the cells of the string grid.
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"

#include <cmath>
#include <cstdint>

#include "grid/base/GridUndoRedo.h"
#include "grid/settings/MouseActions.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/paint/GridPainter.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"

namespace {

// Gives cells their check boxes, radio groups, radio buttons, buttons and expand buttons, each
// held as a TCellGraphic whose cell type decides which of its fields carry the state. The Add and
// Create methods build the graphic, and the readers and setters look it up again and branch on
// that type. A check box can be changed in three ways: SetCheckBoxState stores a state without
// calling DoCheckBoxChange, ChangeCheckBoxState calls it when the state differs, and ToggleCheck
// adds the editable test, the undo entry and the update of the node group. Data boxes keep their
// state as cell text, so they are read by comparing that text with CheckText.
TCellVAlign CellVAlignOf(TVAlignment Value)
{
    switch (Value) {
    case vtaCenter: return vaCenter;
    case vtaBottom: return vaBottom;
    default: return vaTop;
    }
}

} // namespace

// The grid's own check text is put in first, so a handler that leaves Value alone keeps the
// default and one that writes it gives this cell its own text.
void TQuillStringGrid::DoGetCheckTrue(int ACol, int ARow, std::string& Value)
{
    Value = CheckTrue();
    if (OnGetCheckTrue) OnGetCheckTrue(this, ACol, ARow, Value);
}

void TQuillStringGrid::DoGetCheckFalse(int ACol, int ARow, std::string& Value)
{
    Value = CheckFalse();
    if (OnGetCheckFalse) OnGetCheckFalse(this, ACol, ARow, Value);
}

// Both the comparison that reads a data box and the write that changes it go through here, so a
// handler must give the same text each time for the same cell, or a box just checked would read as
// unchecked.
std::string TQuillStringGrid::CheckText(int ACol, int ARow, bool Checked)
{
    std::string text;
    if (Checked) DoGetCheckTrue(ACol, ARow, text);
    else DoGetCheckFalse(ACol, ARow, text);
    return text;
}

// Common start for check boxes and radio buttons. An index at or past the total counts throws
// before anything is created. The alignments are stored first because the callers read them back
// from the graphic to pass to SetCheckBox or SetRadioButton.
TCellGraphic& TQuillStringGrid::NewToggleGraphic(int ACol, int ARow)
{
    if (ACol >= TotalColCount() || ARow >= TotalRowCount()) throw Exception("Invalid cell");
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellTransparent(true);
    graphic.SetCellHAlign(haBeforeText);
    graphic.SetCellVAlign(CellVAlignOf(VAlignment()));
    return graphic;
}

void TQuillStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data)
{
    TCellGraphic& graphic = NewToggleGraphic(ACol, ARow);
    graphic.SetCheckBox(State, Data, true, graphic.CellHAlign(), graphic.CellVAlign());
    // A data box whose text already is a check text keeps it: the text decides.
    const std::string& text = Cells(ACol, ARow);
    // With check texts Y and N and State true, a cell holding "maybe" becomes Y, while a cell
    // holding N stays N and so shows an unchecked box.
    if (Data && text != CheckTrue() && text != CheckFalse()) SetCells(ACol, ARow, State ? CheckTrue() : CheckFalse());
}

void TQuillStringGrid::AddCheckBox(int ACol, int ARow, TCheckBoxState State)
{
    TCellGraphic& graphic = NewToggleGraphic(ACol, ARow);
    graphic.SetCheckBox(State, true, graphic.CellHAlign(), graphic.CellVAlign());
}

void TQuillStringGrid::AddRadioButton(int ACol, int ARow, bool State)
{
    TCellGraphic& graphic = NewToggleGraphic(ACol, ARow);
    graphic.SetRadioButton(State, true, graphic.CellHAlign(), graphic.CellVAlign());
}

// Adding and removing a column of boxes share this start, so both cover the same rows as long as
// the setting and the fixed rows stay the same. CheckAll and UnCheckAll start below the fixed rows
// whatever the setting is.
int TQuillStringGrid::CheckColumnFirstRow() { return MouseActions().CheckAllCheck() ? 0 : FixedRows(); }

void TQuillStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox)
{
    for (int r = CheckColumnFirstRow(); r < RowCount(); ++r) {
        // Summary rows get no box, so RemoveCheckBoxColumn finds nothing to remove there unless
        // one was added by other means.
        if (IsSummary(r)) continue;
        // A node row's box shows whether all, none or some of its rows are checked.
        if (IsNode(r)) AddCheckBox(ACol, r, cbUnchecked);
        else AddCheckBox(ACol, r, DefaultState, DataCheckBox);
    }
}

// Unlike AddCheckBoxColumn, this makes no exception for summary or node rows: each row from the
// first one on gets the same state.
void TQuillStringGrid::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState state)
{
    for (int r = CheckColumnFirstRow(); r < RowCount(); ++r) AddCheckBox(ACol, r, state);
}

void TQuillStringGrid::RemoveCheckBox(int ACol, int ARow)
{
    // Only the three kinds that the AddCheckBox overloads make are removed. HasCheckBox also
    // accepts ctVirtCheckBox and ctRowCheckBox, so RemoveCheckBoxColumn may call this for such a
    // cell and it is left as it is.
    const TCellType type = GetCellType(ACol, ARow);
    if (type != ctCheckBox && type != ctDataCheckBox && type != ctTriStateCheckBox) return;
    RemoveCellGraphic(ACol, ARow);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TQuillStringGrid::RemoveCheckBoxColumn(int ACol)
{
    for (int r = CheckColumnFirstRow(); r < RowCount(); ++r)
        if (HasCheckBox(ACol, r)) RemoveCheckBox(ACol, r);
}

bool TQuillStringGrid::HasCheckBox(int ACol, int ARow)
{
    return BaseCellTypeIn(ACol, ARow, {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

bool TQuillStringGrid::HasDataCheckBox(int ACol, int ARow)
{
    return BaseCellTypeIn(ACol, ARow, {ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

// With hidden rows, ARow counts all rows and the graphic is taken from the real cell object;
// without them both ways of counting agree and the plain lookup will do. RealRow tells the caller
// which it was, so that it picks the matching text access and repaints the right display row.
TCellGraphic* TQuillStringGrid::CheckGraphic(int ACol, int ARow, bool& RealRow)
{
    RealRow = NumHiddenRows() > 0;
    if (!RealRow) return GetCellGraphic(ACol, ARow);
    if (ACol < 0 || ARow < 0) return nullptr;
    const auto* props = dynamic_cast<const TCellProperties*>(GetRealCellObject(ACol, ARow));
    return props ? dynamic_cast<TCellGraphic*>(props->GraphicObject()) : nullptr;
}

// State is written only when the result is true; a caller that ignores the result must set it
// beforehand.
bool TQuillStringGrid::GetCheckBoxState(int ACol, int ARow, bool& State)
{
    bool realRow = false;
    const TCellGraphic* graphic = CheckGraphic(ACol, ARow, realRow);
    if (!graphic) return false;
    switch (graphic->CellType()) {
    case ctCheckBox: State = graphic->CellBoolean(); return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        // The text has to come from the same way of counting rows as the graphic did, otherwise
        // the state of another row would be read. A text that is neither check text reads as
        // unchecked.
        State = (realRow ? AllCells(ACol, ARow) : GetCellEx(ACol, ARow)) == CheckText(ACol, ARow, true);
        return true;
    case ctRowCheckBox:
        // A row check box counts only in column 0; in another column the cell answers as if it had
        // no box.
        if (ACol != 0) return false;
        State = graphic->CellBoolean();
        return true;
    // A tri-state box reads as checked only when it is checked.
    case ctTriStateCheckBox: State = graphic->CellCheckBoxState() == cbChecked; return true;
    default: return false;
    }
}

// Tri-state boxes answer with their own state. The other kinds go through the bool overload,
// chosen by the type of the local variable, and so never give cbGrayed.
bool TQuillStringGrid::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State)
{
    bool realRow = false;
    const TCellGraphic* graphic = CheckGraphic(ACol, ARow, realRow);
    if (graphic && graphic->CellType() == ctTriStateCheckBox) {
        State = graphic->CellCheckBoxState();
        return true;
    }
    bool checked = false;
    if (!GetCheckBoxState(ACol, ARow, checked)) return false;
    State = BoolToCheckBoxState(checked);
    return true;
}

// False means either an unchecked box or no box at all; GetCheckBoxState tells the two apart.
bool TQuillStringGrid::IsChecked(int ACol, int ARow)
{
    bool checked = false;
    return GetCheckBoxState(ACol, ARow, checked) && checked;
}

// Returns false for a tri-state box, which needs the overload taking a TCheckBoxState. The literal
// type of the argument therefore decides which boxes a call can change.
bool TQuillStringGrid::SetCheckBoxState(int ACol, int ARow, bool State)
{
    bool realRow = false;
    TCellGraphic* graphic = CheckGraphic(ACol, ARow, realRow);
    if (!graphic) return false;
    switch (graphic->CellType()) {
    case ctCheckBox:
        graphic->SetCellBoolean(State);
        // A hidden row has no place on the display, so its new state is stored without a repaint.
        if (!realRow || !IsHiddenRow(ARow)) RepaintCell(DisplColIndex(ACol), realRow ? DisplRowIndex(ARow) : ARow);
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        if (realRow) SetAllCells(ACol, ARow, CheckText(ACol, ARow, State));
        else SetCellEx(ACol, ARow, CheckText(ACol, ARow, State));
        return true;
    case ctRowCheckBox:
        if (ACol != 0) return false;
        SetRowSelect(ARow, State);
        return true;
    default: return false;
    }
}

// Changes tri-state boxes only and returns false for the other kinds, leaving them untouched.
bool TQuillStringGrid::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State)
{
    bool realRow = false;
    TCellGraphic* graphic = CheckGraphic(ACol, ARow, realRow);
    if (!graphic || graphic->CellType() != ctTriStateCheckBox) return false;
    graphic->SetCellCheckBoxState(State);
    RepaintCell(DisplColIndex(ACol), realRow ? DisplRowIndex(ARow) : ARow);
    return true;
}

// canEdit starts as true, so a cell is editable unless GetCellEditable changes it. The question is
// not put at all when the caller skips the check or the control is set to be always active.
bool TQuillStringGrid::ControlEditable(int ACol, int ARow, bool CheckEditable, bool AlwaysActive)
{
    if (!CheckEditable || AlwaysActive) return true;
    bool canEdit = true;
    GetCellEditable(ACol, ARow, canEdit);
    return canEdit;
}

// Returns true once the box has been toggled, and false when the cell has no check box or may not
// be edited, in which case nothing has changed.
bool TQuillStringGrid::ToggleCheck(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!graphic) return false;
    switch (graphic->CellType()) {
    case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRowCheckBox: case ctTriStateCheckBox: break;
    default: return false;
    }
    if (!ControlEditable(ACol, ARow, CheckEditable, ControlLook().CheckAlwaysActive())) return false;
    const bool groupNode = Grouping().AutoCheckGroup() && IsNode(ARow);
    bool state = false;
    switch (graphic->CellType()) {
    case ctCheckBox:
        state = !graphic->CellBoolean();
        graphic->SetCellBoolean(state);
        break;
    case ctTriStateCheckBox: {
        // A node's box goes between checked and unchecked; elsewhere the box
        // passes through grayed.
        static constexpr TCheckBoxState nextInNode[] = {cbChecked, cbUnchecked, cbChecked};
        // The tables are indexed by the present state, in the order unchecked, checked, grayed.
        // Repeated toggles here go from unchecked to grayed to checked and back to unchecked; in a
        // node a grayed box becomes checked. Reordering the enumerators would break both tables.
        static constexpr TCheckBoxState next[] = {cbGrayed, cbUnchecked, cbChecked};
        const TCheckBoxState now = graphic->CellCheckBoxState();
        graphic->SetCellCheckBoxState(groupNode ? nextInNode[now] : next[now]);
        state = groupNode && graphic->CellCheckBoxState() == cbChecked;
        break;
    }
    default: {
        // The old text must be read before SetCellEx overwrites it, since the undo entry needs
        // both texts.
        const std::string before = GetGridCell(ACol, ARow);
        const std::string checkTrue = CheckText(ACol, ARow, true);
        // Anything but the checked text counts as unchecked, so the first toggle of an empty or
        // foreign text checks the box.
        state = GetCellEx(ACol, ARow) != checkTrue;
        const std::string after = state ? checkTrue : CheckText(ACol, ARow, false);
        SetCellEx(ACol, ARow, after);
        // Only a box whose state is its text changes a text to undo; the
        // change registered is the one made.
        if (UndoRedo() && before != after) UndoRedo()->RegisterChange(ACol, ARow, before, after);
        break;
    }
    }
    RepaintCell(DisplColIndex(ACol), ARow);
    // The handler runs after the new state is stored, so it reads the new value from the grid, but
    // before AutoCheckGroup, so the other boxes of the group still show their old states.
    DoCheckBoxChange(ACol, ARow, state);
    if (Grouping().AutoCheckGroup()) AutoCheckGroup(ACol, ARow, state);
    return true;
}

// Works both ways: a toggled node hands its state down to its rows, and a toggled row makes its
// parent's box be worked out again. Both go through SetCheckBoxState, which does not come back
// here and reports no change for the boxes it sets.
void TQuillStringGrid::AutoCheckGroup(int ACol, int ARow, bool State)
{
    if (IsNode(ARow)) {
        // The span includes the node row itself, so a span of 4 means the three rows at offsets 1
        // to 3.
        const int span = GetNodeSpan(ARow);
        // The rows of a contracted node are not on display, so they are counted on from the node's
        // real index. Those of an open node are displayed, so each display index is translated by
        // itself.
        const bool contracted = GetNodeState(ARow);
        for (int k = 1; k < span; ++k)
            SetCheckBoxState(ACol, contracted ? RealRowIndex(ARow) + k : RealRowIndex(ARow + k), State);
        return;
    }
    const int parent = GetParentRow(ARow);
    if (parent < 0) return;
    const int first = RealRowIndex(parent), span = GetNodeSpan(parent);
    int checked = 0, rows = 0;
    // With the node at real row 5 and a span of 4, rows 6 to 8 are counted. A row without a box
    // adds to rows but not to checked, and so keeps the node from becoming checked.
    for (int r = first + 1; r < first + span; ++r, ++rows) {
        bool on = false;
        if (GetCheckBoxState(ACol, r, on) && on) ++checked;
    }
    // Two checked rows out of three give cbGrayed. The argument is a TCheckBoxState, so only a
    // tri-state box on the node row is updated.
    SetCheckBoxState(ACol, first, checked == rows ? cbChecked : checked == 0 ? cbUnchecked : cbGrayed);
}

// The result says whether the cell has a box this method can change, not whether the state
// changed: true also comes back when the box already had the state. Tri-state boxes are not
// handled and give false.
bool TQuillStringGrid::ChangeCheckBoxState(int ACol, int ARow, bool State)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!graphic) return false;
    switch (graphic->CellType()) {
    case ctCheckBox:
        if (graphic->CellBoolean() != State) {
            graphic->SetCellBoolean(State);
            DoCheckBoxChange(ACol, ARow, State);
            RepaintCell(DisplColIndex(ACol), ARow);
        }
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        // Read before the text is replaced, as the comparison would otherwise always match the new
        // state. The text is written even when the state stays the same: "maybe" set to unchecked
        // becomes the unchecked text with no change reported.
        const bool wasChecked = GetCellEx(ACol, ARow) == CheckText(ACol, ARow, true);
        SetCellEx(ACol, ARow, CheckText(ACol, ARow, State));
        if (State != wasChecked) DoCheckBoxChange(ACol, ARow, State);
        return true;
    }
    case ctRowCheckBox:
        if (ACol != 0) return false;
        if (RowSelect(ARow) != State) {
            SetRowSelect(ARow, State);
            DoCheckBoxChange(ACol, ARow, State);
        }
        return true;
    default: return false;
    }
}

// Each box that really changes makes its own DoCheckBoxChange call; tri-state boxes and cells
// without a box are passed over.
void TQuillStringGrid::CheckAll(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r) ChangeCheckBoxState(ACol, r, true);
}

void TQuillStringGrid::UnCheckAll(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r) ChangeCheckBoxState(ACol, r, false);
}

void TQuillStringGrid::DoCheckBoxChange(int ACol, int ARow, bool State)
{
    if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, State);
}

// Radio groups and radio buttons.

void TQuillStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStrings* sl)
{
    // The general fields of the graphic are reused: the bitmap field holds the option list, the
    // angle the number of options at this moment, the boolean the direction and the index the
    // chosen option. SelectNextRadio takes its count from the list itself.
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctRadio);
    graphic.SetCellBitmap(sl);
    graphic.SetCellAngle(sl ? sl->Count() : 0);
    graphic.SetCellBoolean(DirRadio != 0);
    graphic.SetCellIndex(IdxRadio);
}

// The caller fills the returned list, which starts empty. The created flag tells a list made here
// from one handed to AddRadio, where the flag is not set.
TStrings* TQuillStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio)
{
    auto* options = new TStringList;
    AddRadio(ACol, ARow, DirRadio, IdxRadio, options);
    GetCellGraphic(ACol, ARow)->SetCellCreated(true);
    return options;
}

// IdxRadio holds a radio choice only when the result is true.
bool TQuillStringGrid::GetRadioIdx(int ACol, int ARow, int& IdxRadio)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!graphic) return false;
    IdxRadio = graphic->CellIndex();
    return graphic->CellType() == ctRadio;
}

bool TQuillStringGrid::SetRadioIdx(int ACol, int ARow, int IdxRadio)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!graphic) return false;
    graphic->SetCellIndex(IdxRadio);
    // Clearing the text makes -1 mean no choice: SelectNextRadio then looks up the empty text,
    // finds no such option, gets -1 + 1 = 0 and starts at the first option.
    if (IdxRadio == -1) SetCells(ACol, ARow, "");
    RepaintCell(DisplColIndex(ACol), ARow);
    return graphic->CellType() == ctRadio;
}

// Looks at the base cell, and gives null when that cell has no radio group or the group has no
// list.
TStrings* TQuillStringGrid::GetRadioStrings(int ACol, int ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    return graphic && graphic->CellType() == ctRadio ? dynamic_cast<TStrings*>(graphic->CellBitmap()) : nullptr;
}

void TQuillStringGrid::RemoveRadioButton(int ACol, int ARow)
{
    if (RemoveCellGraphicOfType(ACol, ARow, ctRadioButton)) RepaintCell(DisplColIndex(ACol), ARow);
}

bool TQuillStringGrid::IsRadioButtonChecked(int ACol, int ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    return graphic && graphic->CellType() == ctRadioButton && graphic->CellBoolean();
}

// Changes this one button only. Clearing the others of the column is left to ToggleRadio and
// SetRadioButtonColumnIndex.
bool TQuillStringGrid::SetRadioButtonState(int ACol, int ARow, bool State)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    if (!graphic || graphic->CellType() != ctRadioButton) return false;
    if (graphic->CellBoolean() != State) {
        graphic->SetCellBoolean(State);
        RepaintCell(DisplColIndex(ACol), ARow);
    }
    return true;
}

bool TQuillStringGrid::ToggleRadio(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!graphic || graphic->CellType() != ctRadioButton) return false;
    if (!ControlEditable(ACol, ARow, CheckEditable, ControlLook().CheckAlwaysActive())) return false;
    // A checked button stays checked when toggled again and still counts as handled, so a click
    // cannot leave the column without a choice.
    if (graphic->CellBoolean()) return true;
    graphic->SetCellBoolean(true);
    RepaintCell(DisplColIndex(ACol), ARow);
    // The walk starts at row 0, so radio buttons in fixed rows belong to the same choice, unlike
    // in the column methods below.
    for (int r = 0; r < RowCount(); ++r)
        if (r != ARow && GetCellType(ACol, r) == ctRadioButton) SetRadioButtonState(ACol, r, false);
    return true;
}

void TQuillStringGrid::AddRadioButtonColumn(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r) AddRadioButton(ACol, r, false);
}

void TQuillStringGrid::RemoveRadioButtonColumn(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r) RemoveRadioButton(ACol, r);
}

// Index is a grid row, not a position among the buttons: with one fixed row the first button is at
// 1. A row outside the loop, such as -1, clears them all.
void TQuillStringGrid::SetRadioButtonColumnIndex(int ACol, int Index)
{
    for (int r = FixedRows(); r < RowCount(); ++r) SetRadioButtonState(ACol, r, r == Index);
}

// The answer counts rows as SetRadioButtonColumnIndex does, so it can be passed back to it; -1
// means that nothing is checked.
int TQuillStringGrid::GetRadioButtonColumnIndex(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsRadioButtonChecked(ACol, r)) return r;
    return -1;
}

bool TQuillStringGrid::SelectNextRadio(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!graphic || graphic->CellType() != ctRadio) return false;
    if (!ControlEditable(ACol, ARow, CheckEditable, ControlLook().RadioAlwaysActive())) return false;
    const auto* options = dynamic_cast<const TStrings*>(graphic->CellBitmap());
    const int count = options ? options->Count() : 0;
    // A group that keeps no index follows its text.
    int next = graphic->CellIndex() >= 0 ? graphic->CellIndex() + 1
                                         : (options ? options->IndexOf(Cells(ACol, ARow)) : -1) + 1;
    // With three options and the last one chosen, 2 + 1 = 3 wraps to 0. An empty group also ends
    // at 0, which the later test against count catches before the list is used.
    if (next >= count) next = 0;
    // An index below -1 is never overwritten, so such a group goes on following its text. A group
    // at -1 follows its text once and keeps an index from then on.
    if (graphic->CellIndex() >= -1) graphic->SetCellIndex(next);
    graphic->SetCellVar(next);
    // A group without options has no option to show.
    SetCells(ACol, ARow, next < count ? options->Strings(next) : std::string());
    RepaintCell(DisplColIndex(ACol), ARow);
    return false;
}

// Buttons and expand buttons.

void TQuillStringGrid::AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                                 TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetButton(bw, bh, Caption, hal, val);
}

void TQuillStringGrid::AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TBitmap* Glyph,
                                    TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetBitButton(bw, bh, Caption, Glyph, hal, val);
}

// The glyph starts empty for the caller to draw. It is flagged as created here, which AddBitButton
// does not do for a glyph handed in.
TBitmap* TQuillStringGrid::CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                           TCellHAlign hal, TCellVAlign val)
{
    auto* glyph = new TBitmap;
    AddBitButton(ACol, ARow, bw, bh, Caption, glyph, hal, val);
    GetCellGraphic(ACol, ARow)->SetCellCreated(true);
    return glyph;
}

// ACol is a display column: the graphic is found by the real column, while the repaint takes the
// index as given.
void TQuillStringGrid::PushButton(int ACol, int ARow, bool push)
{
    TCellGraphic* graphic = GetCellGraphic(RealColIndex(ACol), ARow);
    if (!graphic || graphic->CellType() == ctNode) return;
    graphic->SetCellBoolean(push);
    RepaintCell(ACol, ARow);
}

void TQuillStringGrid::RemoveAllButtons()
{
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r)
            if (HasButton(c, r)) RemoveButton(c, r);
}

TRect TQuillStringGrid::GetCellButtonRect(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(RealColIndex(ACol), ARow);
    if (!graphic) return {};
    const TRect r = CellRect(ACol, ARow);
    // The button's offset in the cell is packed into one number, x in the low 16 bits and y in the
    // high 16. A value of 327683 is 5 * 65536 + 3, so the button starts 3 right of and 5 below the
    // cell's corner. The unsigned type keeps the shift from bringing in a sign.
    const auto offset = static_cast<std::uint32_t>(std::lround(graphic->CellValue()));
    TRect button;
    button.Left = r.Left + static_cast<int>(offset & 0xFFFF);
    button.Top = r.Top + static_cast<int>(offset >> 16);
    button.Right = button.Left + graphic->ButtonWidth();
    button.Bottom = button.Top + graphic->ButtonHeight();
    // Full alignment replaces the packed offset and the button size in that direction, so it has
    // to come after them.
    if (graphic->CellVAlign() == vaFull) {
        button.Top = r.Top;
        button.Bottom = r.Bottom;
    }
    if (graphic->CellHAlign() == haFull) {
        button.Left = r.Left;
        button.Right = r.Right;
    }
    return button;
}

TRect TQuillStringGrid::GetExpandButtonRect(int ACol, int ARow)
{
    if (!HasExpand(ACol, ARow)) return {};
    const TPoint base = BaseCell(ACol, ARow);
    const TRect r = CellRect(DisplColIndex(base.X), base.Y);
    // An 11 by 11 box, 2 in from the top right corner: a cell with right edge 100 and top 20 gives
    // 87 to 98 across and 22 to 33 down.
    const TRect button{r.Right - 13, r.Top + 2, r.Right - 2, r.Top + 13};
    return MirroredLayout() ? grid::MirroredWithin(button, r) : button;
}

void TQuillStringGrid::RemoveButton(int ACol, int ARow)
{
    // The second type is tried only when no plain button was removed.
    if (!RemoveCellGraphicOfType(ACol, ARow, ctButton)) RemoveCellGraphicOfType(ACol, ARow, ctBitButton);
}

void TQuillStringGrid::SetButtonText(int ACol, int ARow, const std::string& Caption)
{
    if (TCellGraphic* graphic = GetCellGraphic(RealColIndex(ACol), ARow)) {
        graphic->SetCellText(Caption);
        RepaintCell(ACol, ARow);
    }
}

std::string TQuillStringGrid::GetButtonText(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(RealColIndex(ACol), ARow);
    return graphic ? graphic->CellText() : std::string();
}

void TQuillStringGrid::AddExpand(int ACol, int ARow, int ExpandedHeight)
{
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctExpand);
    graphic.SetCellAngle(ExpandedHeight);
    // The present row height is kept for collapsing again, so this must run before the row is
    // enlarged.
    graphic.SetCellIndex(RowHeights(ARow));
    // The value has to be a boolean, because GetExpandState tests the type before it reads it.
    graphic.SetCellVar(false);
}

// Flips the flag and returns the new state; the row height is not touched here, and
// GetExpandHeight gives the height that fits the state. False also comes back when there is no
// graphic.
bool TQuillStringGrid::ToggleExpand(int ACol, int ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    if (!graphic) return false;
    const bool expanded = !GetExpandState(ACol, ARow);
    graphic->SetCellVar(expanded);
    return expanded;
}

bool TQuillStringGrid::GetExpandState(int ACol, int ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    // SelectNextRadio stores a number in the same field, so the type test keeps a radio group from
    // reading as expanded.
    return graphic && graphic->CellVar().VarType() == varBoolean && graphic->CellVar().AsBoolean();
}

// After AddExpand with 80 on a row 22 high, this gives 80 for expanded and 22 for collapsed.
int TQuillStringGrid::GetExpandHeight(int ACol, int ARow, bool Expanded)
{
    const TPoint base = BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    if (!graphic) return DefaultRowHeight();
    return Expanded ? graphic->CellAngle() : graphic->CellIndex();
}
