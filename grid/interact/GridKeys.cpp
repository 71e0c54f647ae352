// The grid's keys outside an editor: what the grid adds before and after
// the platform's navigation (editing permission, check boxes, Tab, scroll
// only, edge wrapping, appending a row), typed characters that start an
// edit, and search as you type.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "grid/NodeRows.h"
#include "grid/interact/SearchPanel.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/settings/SearchFooter.h"
#include "grid/settings/GridSettings.h"
#include "grid/editcontrols/KeypadDecimal.h"
#include "grid/interact/PointerController.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/SortSettings.h"
#include "grid/interact/EditController.h"
#include "grid/interact/SpecialEditors.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"
#include "grid/interact/GridTimer.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/paint/PaintSettings.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/grids/ColumnArrow.h"
#include "render/HTMLControls.h"

namespace grid {

namespace {

// Search as you type starts over after four ticks of the grid timer
// without a typed character.
constexpr int SearchResetTicks = 4;

} // namespace

void TEditController::WMKeyDown(TMessage& Message)
{
    const auto key = static_cast<unsigned short>(Message.WParam);
    const TShiftState shift = KeyDataToShiftState(static_cast<std::uint32_t>(Message.LParam));
    if (FilterListKey(key, shift)) {
        Message.Result = 1;
        return;
    }
    const TGridRect before = View.Selection();
    bool locked = false;
    int top = View.TopRow();
    if (HandleKeyDownMessage(key, shift)) {
        Message.Result = 1;
    } else if (SearchFooterKeyBefore(key, locked, top)) {
        // The search footer used the key up.
        unsigned short copy = key;
        Owner.Events.RaiseKeyDown(copy, shift);
        Message.Result = 1;
    } else {
        // A row-select grid scrolled sideways keeps its scroll on the keys
        // that move up and down (KeepHorizScroll), painting once.
        const int leftCol = View.LeftCol();
        const bool keepLeft = (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) &&
                              Owner.Base.Options().Contains(goRowSelect) &&
                              leftCol != Owner.Layout.FixedCols() && Prefs().Navigation.KeepHorizScroll();
        if (keepLeft) Owner.Repaints.BeginUpdate();
        Owner.BaseSteps.BaseWMKeyDown(Message);
        SearchFooterKeyAfter(key, locked, top);
        if (keepLeft) {
            Owner.Base.SetLeftCol(leftCol);
            Owner.Repaints.EndUpdate();
        }
        KeysAfterPlatform(key, shift);
    }
    // A key that moved or grew the selection reports it.
    if (!(View.Selection() == before)) Pointer().ReportSelectionChange();
}

namespace {

bool IsMoveKey(unsigned short Key) { return Key >= VK_PRIOR && Key <= VK_DOWN; }
bool IsShiftOrAlt(unsigned short Key) { return Key == VK_SHIFT || Key == VK_MENU; }
// The keys that move down or sideways on the last row.
bool IsLastRowKey(unsigned short Key)
{
    return Key == VK_NEXT || Key == VK_END || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_DOWN;
}

} // namespace

// With the search footer shown and the grid scrolled to its end, the last
// row must stay clear of the footer: Down there scrolls it above the footer,
// Left and Right at the row's ends stop, and the keys the platform would
// scroll with are painted once, after the footer's correction. True when
// the key was used up here.
bool TEditController::SearchFooterKeyBefore(unsigned short Key, bool& Locked, int& Top)
{
    Locked = false;
    Top = View.TopRow();
    if (!Prefs().SearchFooter.Visible() || View.TopRow() < Owner.Layout.RowCount() - Owner.Layout.VisibleRowCount())
        return false;
    const bool lastRow = View.Row() == Owner.Layout.RowCount() - 1;
    if (lastRow && Key == VK_DOWN) {
        Owner.Steering.ScrollAboveSearchFooter();
        return true;
    }
    const unsigned short arrow = ui::ColumnArrow(Owner.Focus, Key);
    if (lastRow && ((arrow == VK_RIGHT && View.Col() == Owner.Layout.ColCount() - 1) ||
                    (arrow == VK_LEFT && View.Col() == Owner.Layout.FixedCols())))
        return true;
    if (lastRow ? IsLastRowKey(Key) : !(IsShiftOrAlt(Key) || IsMoveKey(Key))) {
        Owner.Repaints.BeginUpdate();
        Locked = true;
    }
    return false;
}

void TEditController::SearchFooterKeyAfter(unsigned short Key, bool Locked, int Top)
{
    if (Prefs().SearchFooter.Visible() && View.TopRow() >= Owner.Layout.RowCount() - Owner.Layout.VisibleRowCount() &&
        !IsShiftOrAlt(Key) && !IsMoveKey(Key))
        Owner.Steps.SetTopRow(Top);
    if (Locked) Owner.Repaints.EndUpdate();
    if (Prefs().SearchFooter.Visible() && IsLastRowKey(Key) && View.Row() == Owner.Layout.RowCount() - 1)
        Owner.Steering.ScrollAboveSearchFooter();
}

namespace {

// A cell whose HTML text holds form controls takes the keys there.
bool HoldsFormControls(const std::string& Text, bool EnableHTML)
{
    return ClassifyCellText(Text, EnableHTML) == grid::ctkHTML && ContainsControlTag(Text);
}

void IncludeOption(const grid::TEditRoles& Grid, TGridOption Option)
{
    TGridOptions options = Grid.Base.Options();
    if (options.Contains(Option)) return;
    options.Include(Option);
    Grid.Base.SetOptions(options);
}

} // namespace

// True when the grid used the key up: the platform does not see it.
bool TEditController::HandleKeyDownMessage(unsigned short Key, TShiftState Shift)
{
    TEditState& s = *FState;
    s.SwallowEnterChar = false;
    const TNavigation& nav = Prefs().Navigation;
    TMouseActions& mouse = Prefs().MouseActions;
    const int col = Owner.Layout.RealColIndex(View.Col());
    auto report = [&] {
        unsigned short copy = Key;
        Owner.Events.RaiseKeyDown(copy, Shift);
        return true;
    };

    if (nav.MoveScrollOnly()) {
        const int visible = Owner.Layout.VisibleRowCount();
        switch (Key) {
        case VK_PRIOR:
            Owner.Steps.SetTopRow(std::max(View.TopRow() - visible, Owner.Layout.FixedRows()));
            return true;
        case VK_NEXT:
            if (View.TopRow() + visible < Owner.Layout.RowCount()) Owner.Steps.SetTopRow(View.TopRow() + visible);
            return true;
        case VK_END:
            Owner.Steps.SetTopRow(std::max(Owner.Layout.RowCount() - visible, Owner.Layout.FixedRows()));
            return true;
        case VK_HOME:
            Owner.Steps.SetTopRow(Owner.Layout.FixedRows());
            return true;
        case VK_UP:
            if (View.TopRow() > Owner.Layout.FixedRows()) Owner.Steps.SetTopRow(View.TopRow() - 1);
            return true;
        case VK_DOWN:
            if (View.TopRow() + visible < Owner.Layout.RowCount()) Owner.Steps.SetTopRow(View.TopRow() + 1);
            return true;
        default: break;
        }
    }
    // Ctrl+F goes to the search footer's text.
    if (Key == 'F' && Shift.Contains(ssCtrl) && Prefs().SearchFooter.Visible() && Owner.Window.SearchEdit() &&
        Owner.Window.SearchEdit()->CanFocus())
        Owner.Window.SearchEdit()->SetFocus();
    const bool editKey = Key == VK_RETURN || Key == VK_F2;
    // Where a double click or a click starts the edit, Enter and F2 still do.
    if (editKey && mouse.EditOnDblClickOnly()) {
        const bool rangeEdit = mouse.RangeSelectAndEdit();
        mouse.SetRangeSelectAndEdit(true);
        const rtl::ScopeExit restore([&mouse, rangeEdit] { mouse.SetRangeSelectAndEdit(rangeEdit); });
        if (Owner.Queries.IsEditable(col, View.Row())) {
            IncludeOption(Owner, goEditing);
            ShowInplaceEdit();
            return true;
        }
    }
    if (editKey && mouse.RangeSelectAndEdit() && !Owner.Base.Options().Contains(goEditing)) {
        if (!Owner.Queries.IsEditable(col, View.Row())) return report();
        IncludeOption(Owner, goEditing);
        ShowInplaceEdit();
        return true;
    }
    if (editKey) {
        if (Owner.Base.Options().Contains(goEditing) && !Owner.Queries.IsEditable(col, View.Row()))
            return report();
        // The cell's form controls take the keys.
        if (HoldsFormControls(Owner.Model.Rows().DisplText(col, View.Row()), Prefs().Paint.EnableHTML)) return true;
    }
    if (Key == VK_RETURN && !Owner.Queries.IsEditable(col, View.Row())) {
        // A form that previews keys still sees Enter.
        const TCustomForm* form = Owner.Focus.GetParentForm();
        if (form && form->KeyPreview()) return false;
        return report();
    }
    if (editKey) Owner.GridSteps.StoreOldCellValue(View.Col(), View.Row());
    // A button with a glyph is pressed by the keys as a plain one is.
    if ((Key == VK_SPACE || Key == VK_RETURN) &&
        (HasClickableControl(col, View.Row()) ||
         Owner.Graphics.BaseCellTypeIn(col, View.Row(), {ctButton, ctBitButton}))) {
        bool canEdit = Owner.Base.Options().Contains(goEditing) || mouse.RangeSelectAndEdit() || s.EditDisable;
        Owner.Queries.GetCellEditable(col, View.Row(), canEdit);
        const bool radios = canEdit || Prefs().ControlLook.RadioAlwaysActive();
        if (Key == VK_SPACE && Owner.Graphics.HasCheckBox(col, View.Row())) {
            if (canEdit || Prefs().ControlLook.CheckAlwaysActive()) {
                (void)Owner.CellControls.ToggleCheck(col, View.Row(), false);
                if (Prefs().ShowModified.Enabled()) {
                    Owner.CellValues.SetRowModified(Owner.Layout.RealRowIndex(View.Row()), true);
                    Owner.Repaints.RepaintCell(0, View.Row());
                }
                bool state = false;
                (void)Owner.CellControls.GetCheckBoxState(col, Owner.Layout.RealRowIndex(View.Row()), state);
                Owner.CellControls.DoCheckBoxClick(col, View.Row(), state);
            }
        } else if (Key == VK_SPACE && Owner.Graphics.BaseCellTypeIn(col, View.Row(), {ctRadio})) {
            if (radios) {
                Owner.GridSteps.SelectNextRadio(col, View.Row(), false);
                const TCellGraphic* group = Owner.Graphics.CellGraphic(col, View.Row());
                Owner.CellEvents.RaiseRadioClick(col, View.Row(), group ? group->CellIndex() : -1);
            }
        } else if (Key == VK_SPACE && Owner.Graphics.BaseCellTypeIn(col, View.Row(), {ctRadioButton})) {
            if (radios) {
                Owner.CellControls.PickRadioButton(col, View.Row());
                Owner.CellEvents.RaiseRadioButtonClick(col, View.Row());
            }
        } else if (canEdit && Owner.Graphics.BaseCellTypeIn(col, View.Row(), {ctButton, ctBitButton})) {
            Owner.Steps.DoButtonClick(col, View.Row());
        }
        Owner.Repaints.RepaintCell(View.Col(), View.Row());
    }
    if ((Key == VK_HOME || Key == VK_END) && !Shift.Contains(ssCtrl) && HomeEndKey(Key, Shift)) return report();
    // A node row with its cell merged across opens and closes by Right and Left.
    if ((Key == VK_RIGHT || Key == VK_LEFT) && grid::IsNode(Owner.Base, View.Row()) &&
        Owner.Place.IsMergedCell(View.Col(), View.Row())) {
        if (Key == VK_RIGHT) Owner.Steps.ExpandNode(Owner.Layout.RealRowIndex(View.Row()));
        else Owner.Steps.ContractNode(Owner.Layout.RealRowIndex(View.Row()));
    }
    if ((Key == VK_LEFT || Key == VK_RIGHT) && RowSelectScroll(Key, Shift)) return report();
    if (Key == VK_TAB && Owner.Base.Options().Contains(goTabs)) {
        MoveToNextTabCell(Shift.Contains(ssShift));
        return true;
    }
    if (nav.SkipFixedCells() && Key >= VK_LEFT && Key <= VK_DOWN && !Shift.Contains(ssCtrl) && StepOverFixedCells(Key))
        return report();
    if (Key == VK_DOWN && nav.AppendOnArrowDown() && IsLastDataRow()) AppendRowOnArrowDown();
    if (nav.AllowClipboardShortCuts() && ClipboardShortCut(Key, Shift)) return true;
    const bool plain = !Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
    if (Key == VK_INSERT && plain && nav.AllowInsertRow()) return InsertRowKey();
    if (Key == VK_DELETE && !Shift.Contains(ssAlt) && nav.AllowDeleteRow() && DeleteRowKey()) return true;
    if (Key == VK_F2) Owner.GridSteps.F2KeyPressed();
    if (Key == 'A' && Shift.Contains(ssCtrl) &&
        (Owner.Base.Options().Contains(goRangeSelect) ||
         Owner.Base.Options().Contains(goRowSelect))) {
        TGridRect all{EffectiveFixedCols(), Owner.Layout.FixedRows(),
                      Owner.Layout.ColCount() - Owner.Layout.FixedRightCols() - 1,
                      Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1};
        if (mouse.DisjunctRowSelect())
            for (int r = all.Top; r <= all.Bottom; ++r) Owner.Marks.SetRowSelect(r, true);
        Owner.GridSteps.AdjustSelectAll(all);
        Owner.Base.SetSelection(all);
        return report();
    }
    return false;
}

// Left and Right in a row-select grid wider than its view scroll it: with
// LeftRightRowSelect only together with Ctrl (and the key goes on),
// otherwise alone (and the key is used up).
bool TEditController::RowSelectScroll(unsigned short Key, TShiftState Shift)
{
    if (!Owner.Base.Options().Contains(goRowSelect) || grid::IsNode(Owner.Base, View.Row()) ||
        Owner.Layout.ColCount() - Owner.Layout.FixedCols() <= Owner.Layout.VisibleColCount())
        return false;
    const bool leftRight = Prefs().Navigation.LeftRightRowSelect();
    if (leftRight && !Shift.Contains(ssCtrl)) return false;
    const unsigned short arrow = ui::ColumnArrow(Owner.Focus, Key);
    if (arrow == VK_LEFT && View.LeftCol() > Owner.Layout.FixedCols()) Owner.Base.SetLeftCol(View.LeftCol() - 1);
    if (arrow == VK_RIGHT && View.LeftCol() + Owner.Layout.VisibleColCount() < Owner.Layout.ColCount())
        Owner.Base.SetLeftCol(View.LeftCol() + 1);
    return !leftRight;
}

// An arrow whose neighbour cell is fixed (fixed columns and rows inside the
// grid, and cells OnIsFixedCell names) jumps to the first cell past the run
// that is not; with none before the edge the current cell stays. True when
// the neighbour was fixed: the platform then moves nothing.
bool TEditController::StepOverFixedCells(unsigned short Key)
{
    const bool vertical = Key == VK_UP || Key == VK_DOWN;
    // In a row-select grid Up and Down move one row, onto fixed rows too.
    if (vertical && Owner.Base.Options().Contains(goRowSelect)) return false;
    const unsigned short arrow = ui::ColumnArrow(Owner.Focus, Key);
    const int step = arrow == VK_LEFT || arrow == VK_UP ? -1 : 1;
    const int first = vertical ? Owner.Layout.FixedRows() : Owner.Layout.FixedCols();
    const int last = vertical ? Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1
                              : Owner.Layout.ColCount() - Owner.Layout.FixedRightCols() - 1;
    auto fixedAt = [&](int i) {
        return vertical ? Owner.Base.IsFixed(View.Col(), i) : Owner.Base.IsFixed(i, View.Row());
    };
    int i = (vertical ? View.Row() : View.Col()) + step;
    if (i < first || i > last || !fixedAt(i)) return false;
    while (i >= first && i <= last && fixedAt(i)) i += step;
    if (i >= first && i <= last) {
        if (vertical) Owner.Steps.StepToRow(i);
        else Owner.Steps.SetCol(i);
    }
    return true;
}

// What the grid adds once the platform moved the current cell: the
// selection frame follows, and disjunct row and column selections take the
// row and column the keys reach.
void TEditController::KeysAfterPlatform(unsigned short Key, TShiftState Shift)
{
    if (Pointer().SelectionRectangle()) Owner.Repaints.InvalidateGridRect(View.Selection());
    const TMouseActions& mouse = Prefs().MouseActions;
    const int row =
        mouse.DisjunctRowSelect() && mouse.RowSelectPersistent() ? Owner.Layout.RealRowIndex(View.Row()) : View.Row();
    const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
    if (Key >= VK_PRIOR && Key <= VK_DOWN) {
        if (mouse.DisjunctRowSelect()) {
            if (!shift && !ctrl) Owner.Marks.ClearRowSelect();
            if (shift) Owner.Marks.UpdateRowSelectFromSelection(false);
            else Owner.Marks.SetRowSelect(row, true);
        }
        if (mouse.DisjunctColSelect()) {
            if (!shift && !ctrl) Owner.Marks.ClearColSelect();
            if (shift) Owner.Marks.UpdateColSelectFromSelection(false);
            else Owner.Marks.SetColSelect(View.Col(), true);
        }
    } else if (Key == VK_SPACE) {
        if (mouse.DisjunctRowSelect())
            Owner.Marks.SetRowSelect(row, !Owner.Model.RowInSelection(Pointer().SelectionState(), row));
        if (mouse.DisjunctColSelect()) Owner.Marks.SetColSelect(View.Col(), !Owner.Model.ColSelect().Get(View.Col()));
    }
}

bool TEditController::ClipboardShortCut(unsigned short Key, TShiftState Shift)
{
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    // The selection is read once the event allowed the operation: its handler may move it.
    auto run = [this](void (TEditEvents::*ask)(bool&), auto operation) {
        bool allow = true;
        (Owner.Events.*ask)(allow);
        if (allow) operation(Owner.Transfer, View.Selection());
        return true;
    };
    if ((ctrl && Key == 'X') || (shift && Key == VK_DELETE))
        return run(&TEditEvents::RaiseClipboardCut,
                   [](files::TCellTransfer& Transfer, const TGridRect& S) { Transfer.CutSelection(S); });
    if ((ctrl && Key == 'V') || (shift && Key == VK_INSERT))
        return run(&TEditEvents::RaiseClipboardPaste, [this](files::TCellTransfer& Transfer, const TGridRect& S) {
            Transfer.PasteSelection(S, Owner.Base.Options().Contains(goRowSelect));
        });
    if (ctrl && (Key == 'C' || Key == VK_INSERT))
        return run(&TEditEvents::RaiseClipboardCopy,
                   [](files::TCellTransfer& Transfer, const TGridRect& S) { Transfer.CopySelection(S); });
    return false;
}

void TEditController::KeyDown(unsigned short& Key, TShiftState Shift)
{
    if (FilterListToggleKey(Key, Shift) || DropDownCellKey(Key, Shift)) {
        Key = 0;
        return;
    }
    const TGridCoord pressed{View.Col(), View.Row()};
    const unsigned short key = Key;
    Owner.BaseSteps.BaseKeyDown(Key, Shift);
    const rtl::ScopeExit sync([this] { Pointer().SyncPartnerCell(); });
    WrapAtEdges(key, pressed);
    // A disabled row refused the move: the key goes on to the next enabled row.
    if (Owner.Model.UsesEnabledRows() && Prefs().Navigation.SkipDisabledRows() && View.Row() == pressed.Y) {
        if (key == VK_UP) {
            for (int r = View.Row() - 1; r >= Owner.Layout.FixedRows(); --r)
                if (!Owner.Model.DisabledRows().Get(r)) {
                    Owner.Steps.StepToRow(r);
                    break;
                }
        } else if (key == VK_DOWN) {
            for (int r = View.Row() + 1; r < Owner.Layout.RowCount(); ++r)
                if (!Owner.Model.DisabledRows().Get(r)) {
                    Owner.Steps.StepToRow(r);
                    break;
                }
        }
    }
}

bool TEditController::DropDownCellKey(unsigned short Key, TShiftState Shift)
{
    if (Key != VK_DOWN || !Shift.Contains(ssAlt) || Shift.Contains(ssCtrl) || Shift.Contains(ssShift) || EditMode())
        return false;
    const TPoint base = Owner.Layout.BaseCell(View.Col(), View.Row());
    TEditorType editor = Settings().DefaultEditor;
    Owner.Kinds.GetEditorTypeForShow(Owner.Layout.RealColIndex(base.X), base.Y, editor);
    switch (editor) {
    case edComboEdit: case edComboList: case edDateEdit: case edDateTimeEdit: case edTrackbarDropDown:
    case edMemoDropDown: case edCalculatorDropDown: case edTimePickerDropDown: case edDetailDropDown:
    case edGridDropDown: case edColorPickerDropDown: case edImagePickerDropDown: case edQuillGridDropDown: break;
    default: return false;
    }
    ShowInplaceEdit();
    if (EditMode()) Specials().DropDownOpenEditor();
    return true;
}

// Wrapping at the grid's edges by CursorAdvance, judged by where the key
// was pressed.
void TEditController::WrapAtEdges(unsigned short Key, TGridCoord Pressed)
{
    const TCursorAdvance advance = Prefs().Navigation.CursorAdvance();
    if (advance == caDefault) return;
    const bool snake = advance == caSnake;
    const int lastDataCol = Owner.Layout.ColCount() - Owner.Layout.FixedRightCols() - 1;
    const int lastDataRow = Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1;
    Key = ui::ColumnArrow(Owner.Focus, Key);
    if (Key == VK_LEFT && Pressed.X == Owner.Layout.FixedCols()) {
        Owner.Steps.SetCol(lastDataCol);
        if (snake && Pressed.Y > Owner.Layout.FixedRows()) Owner.Steps.StepToRow(Pressed.Y - 1);
    } else if (Key == VK_UP && Pressed.Y == Owner.Layout.FixedRows()) {
        Owner.Steps.StepToRow(lastDataRow);
        if (snake && Pressed.X > Owner.Layout.FixedCols()) Owner.Steps.SetCol(Pressed.X - 1);
    } else if (Key == VK_RIGHT && Pressed.X == Owner.Layout.ColCount() - 1) {
        Owner.Steps.SetCol(Owner.Layout.FixedCols());
        if (snake && Pressed.Y < lastDataRow) Owner.Steps.StepToRow(Pressed.Y + 1);
    } else if (Key == VK_DOWN && Pressed.Y == Owner.Layout.RowCount() - 1) {
        Owner.Steps.StepToRow(Owner.Layout.FixedRows());
        if (snake && Pressed.X < lastDataCol) Owner.Steps.SetCol(Pressed.X + 1);
    }
}

void TEditController::KeyUp(unsigned short& Key, TShiftState Shift)
{
    // The release of a key the open filter list took is the list's too.
    if (FilterListKeyUp(Key)) {
        Key = 0;
        return;
    }
    if ((Key >= VK_PRIOR && Key <= VK_DOWN && Key != VK_HOME) || Key == VK_INSERT || Key == VK_DELETE)
        FState->SearchInc.clear();
    Owner.BaseSteps.BaseKeyUp(Key, Shift);
    const bool arrow = Key >= VK_LEFT && Key <= VK_DOWN;
    if (Prefs().Navigation.AlwaysEdit() &&
        (arrow || (Key == VK_TAB && Owner.Base.Options().Contains(goTabs))) &&
        !HasClickableControl(Owner.Layout.RealColIndex(View.Col()), View.Row()))
        ShowInplaceEdit();
    if (Key == VK_SPACE && Prefs().MouseActions.DisjunctCellSelect() &&
        !Owner.Base.Options().Contains(goEditing))
        SpaceSelectsCell(Shift);
}

// Space in a disjunct cell selection: with Ctrl the current cell joins the
// list or leaves it, without it the list starts over from it; a selected
// block joins whole.
void TEditController::SpaceSelectsCell(TShiftState Shift)
{
    const TPoint base = Owner.Layout.BaseCell(View.Col(), View.Row());
    if (Owner.Base.IsFixed(base.X, base.Y)) return;
    bool canSelect = true;
    Owner.CellEvents.RaiseSelectCell(base.X, base.Y, canSelect);
    if (!canSelect) return;
    const TGridRect s = View.Selection();
    if (Shift.Contains(ssCtrl)) {
        const bool picked = Owner.Model.CellInSelection(Pointer().SelectionState(), base.X, base.Y);
        Owner.Marks.SetSelectedCells(base.X, base.Y, !picked);
    } else {
        // The list starts over; the selection itself stays.
        Owner.GridSteps.ForgetSelectedCells();
        Owner.Marks.SetSelectedCells(base.X, base.Y, true);
    }
    for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r)
        for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c)
            if (c != base.X || r != base.Y) Owner.Marks.SetSelectedCells(c, r, true);
    Owner.Repaints.RepaintCell(View.Col(), View.Row());
}

void TEditController::KeyPress(char32_t& Key)
{
    TEditState& s = *FState;
    const bool editorOpen = s.EditMode;
    if (FilterListChar(Key)) {
        Key = 0;
        return;
    }
    if (Key == U'\r' && std::exchange(s.SwallowEnterChar, false)) {
        Key = 0;
        return;
    }
    if (Key == 27) {
        if (editorOpen) {
            Cancel();
            Key = 0;
        }
        return;
    }
    const int col = Owner.Layout.RealColIndex(View.Col());
    if (Key == U'\r') {
        if (!Prefs().Navigation.AdvanceOnEnter() && !Owner.Queries.IsEditable(col, View.Row())) {
            Key = 0;
            return;
        }
        if (editorOpen || HasClickableControl(col, View.Row())) {
            MoveToNextEditCell(View.Col(), View.Row(), false, false, true, editorOpen);
            if (!Prefs().Navigation.AdvanceAutoEdit() || HasClickableControl(col, View.Row())) {
                Key = 0;
                return;
            }
        }
    }
    if (!Owner.Base.Options().Contains(goEditing) && Prefs().Navigation.AutoGotoWhenSorted() &&
        SearchAsYouType(Key)) {
        Key = 0;
        return;
    }
    // A typed character starts the edit; a special editor gets it when it opens.
    const bool typed = Key == U'\b' || (Key >= 32 && Key != 127);
    if (typed && !editorOpen && Owner.Base.Options().Contains(goEditing)) {
        if (HasClickableControl(col, View.Row())) {
            Key = 0;
            return;
        }
        s.StartEditChar = Key;
    }
    Owner.BaseSteps.BaseKeyPress(Key);
    s.StartEditChar = 0;
}

bool TEditController::SearchAsYouType(char32_t Key)
{
    TEditState& s = *FState;
    if (Key < 32 && Key != U'\b') return false;
    std::string typed;
    rtl::Utf8Append(typed, Key);
    if (Prefs().Navigation.AutoGotoIncremental()) {
        if (Key == U'\b') {
            if (!s.SearchInc.empty()) s.SearchInc.pop_back();
        } else {
            s.SearchInc += typed;
        }
        s.SearchTics = 0;
        if (Owner.Focus.HandleAllocated()) (void)SetTimer(Owner.Focus.Handle(), GridTimerId, GridTimerInterval);
    } else {
        s.SearchInc = Key == U'\b' ? std::string() : typed;
    }
    const int row = s.SearchInc.empty() ? -1 : IncrementalSearchRow(AnsiUpperCase(s.SearchInc));
    if (row < 0) s.SearchInc.clear();
    else Owner.Steps.StepToRow(row);
    return true;
}

bool TEditController::SearchTick()
{
    TEditState& s = *FState;
    if (++s.SearchTics < SearchResetTicks) return false;
    s.SearchInc.clear();
    return true;
}

int TEditController::IncrementalSearchRow(const std::string& UpperText)
{
    // The sort column, or the first normal column of an unsorted grid.
    const int sorted = Prefs().SortSettings.Column();
    const int col = sorted >= 0 && sorted < Owner.Layout.TotalColCount()
                        ? sorted
                        : Owner.Layout.RealColIndex(std::min(Owner.Layout.FixedCols(), Owner.Layout.ColCount() - 1));
    for (int r = Owner.Layout.FixedRows(); r < Owner.Layout.RowCount() - Owner.Layout.FixedFooters(); ++r) {
        const std::string& text = Owner.Model.Rows().DisplText(col, r);
        if (text.size() < UpperText.size()) continue;
        if (AnsiUpperCase(std::string_view(text).substr(0, UpperText.size())) == UpperText) return r;
    }
    return -1;
}

// The grid's own share of a character typed on it; true when it used the
// character up.
bool TEditController::CharMessage(TMessage& Message)
{
    const int col = Owner.Layout.RealColIndex(View.Col());
    // Characters for a cell's form controls go to their editors.
    if (HoldsFormControls(Owner.Model.Rows().DisplText(col, View.Row()), Prefs().Paint.EnableHTML)) {
        Message.Result = 1;
        return true;
    }
    TMouseActions& mouse = Prefs().MouseActions;
    if (mouse.EditOnDblClickOnly()) {
        bool canEdit = true;
        Owner.Queries.GetCellEditable(col, View.Row(), canEdit);
        if (canEdit) IncludeOption(Owner, goEditing);
    }
    const auto ch = static_cast<char32_t>(Message.WParam);
    // Where a click selects and edits, typing edits too: the character
    // opens the cell's editor, in view, and goes into it.
    if (mouse.RangeSelectAndEdit() && !HasClickableControl(col, View.Row()) &&
        Owner.Queries.IsEditable(col, View.Row()) && ch != U'\t' && ch != 27 && GetKeyState(VK_CONTROL) >= 0) {
        IncludeOption(Owner, goEditing);
        Pointer().ScrollInView(View.Col(), View.Row());
    }
    Message.WParam = KeypadDecimal(ch, Message.LParam, FState->ExcelStyleDecimalSeparator,
                                         static_cast<unsigned char>(FormatSettings().DecimalSeparator));
    return false;
}

} // namespace grid
