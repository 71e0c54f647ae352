// The grid's keys outside an editor: what the grid adds before and after
// the platform's navigation (editing permission, check boxes, Tab, scroll
// only, edge wrapping, appending a row), typed characters that start an
// edit, and search as you type.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/SearchPanel.h"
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
#include "grid/interact/EditState.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"
#include "render/HTMLControls.h"

namespace {

// The grid timer ticks every half second; search as you type starts over
// after four ticks without a typed character.
constexpr std::uintptr_t GridTimerId = 111;
constexpr unsigned GridTimerInterval = 500;
constexpr int SearchResetTicks = 4;

} // namespace

void TQuillStringGrid::WMKeyDown(TMessage& Message)
{
    const auto key = static_cast<unsigned short>(Message.WParam);
    const TShiftState shift = KeyDataToShiftState(static_cast<std::uint32_t>(Message.LParam));
    if (FilterListKey(key, shift)) {
        Message.Result = 1;
        return;
    }
    const TGridRect before = Selection();
    bool locked = false;
    int top = TopRow();
    if (HandleKeyDownMessage(key, shift)) {
        Message.Result = 1;
    } else if (SearchFooterKeyBefore(key, locked, top)) {
        // The search footer used the key up.
        unsigned short copy = key;
        if (OnKeyDown) OnKeyDown(this, copy, shift);
        Message.Result = 1;
    } else {
        // A row-select grid scrolled sideways keeps its scroll on the keys
        // that move up and down (KeepHorizScroll), painting once.
        const int leftCol = LeftCol();
        const bool keepLeft = (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) &&
                              Options().Contains(goRowSelect) && leftCol != FixedCols() && Navigation().KeepHorizScroll();
        if (keepLeft) BeginUpdate();
        TBaseGrid::WMKeyDown(Message);
        SearchFooterKeyAfter(key, locked, top);
        if (keepLeft) {
            SetLeftCol(leftCol);
            EndUpdate();
        }
        KeysAfterPlatform(key, shift);
    }
    // A key that moved or grew the selection reports it.
    if (!(Selection() == before)) ReportSelectionChange();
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
bool TQuillStringGrid::SearchFooterKeyBefore(unsigned short Key, bool& Locked, int& Top)
{
    Locked = false;
    Top = TopRow();
    if (!SearchFooter().Visible() || TopRow() < RowCount() - VisibleRowCount()) return false;
    const bool lastRow = Row() == RowCount() - 1;
    if (lastRow && Key == VK_DOWN) {
        ScrollAboveSearchFooter();
        return true;
    }
    if (lastRow && ((Key == VK_RIGHT && Col() == ColCount() - 1) || (Key == VK_LEFT && Col() == FixedCols())))
        return true;
    if (lastRow ? IsLastRowKey(Key) : !(IsShiftOrAlt(Key) || IsMoveKey(Key))) {
        BeginUpdate();
        Locked = true;
    }
    return false;
}

void TQuillStringGrid::SearchFooterKeyAfter(unsigned short Key, bool Locked, int Top)
{
    if (SearchFooter().Visible() && TopRow() >= RowCount() - VisibleRowCount() && !IsShiftOrAlt(Key) &&
        !IsMoveKey(Key))
        SetTopRow(Top);
    if (Locked) EndUpdate();
    if (SearchFooter().Visible() && IsLastRowKey(Key) && Row() == RowCount() - 1) ScrollAboveSearchFooter();
}

namespace {

// A cell whose HTML text holds form controls takes the keys there.
bool HoldsFormControls(TQuillStringGrid& Grid, int ACol, int ARow)
{
    const std::string text = Grid.Cells(ACol, ARow);
    return ClassifyCellText(text, Grid.EnableHTML()) == grid::ctkHTML && ContainsControlTag(text);
}

void IncludeOption(TQuillStringGrid& Grid, TGridOption Option)
{
    TGridOptions options = Grid.Options();
    if (options.Contains(Option)) return;
    options.Include(Option);
    Grid.SetOptions(options);
}

} // namespace

// True when the grid used the key up: the platform does not see it.
bool TQuillStringGrid::HandleKeyDownMessage(unsigned short Key, TShiftState Shift)
{
    grid::TEditState& s = Edit();
    s.SwallowEnterChar = false;
    const TNavigation& nav = Navigation();
    TMouseActions& mouse = MouseActions();
    const int col = RealCol();
    auto report = [&] {
        unsigned short copy = Key;
        if (OnKeyDown) OnKeyDown(this, copy, Shift);
        return true;
    };

    if (nav.MoveScrollOnly()) {
        const int visible = VisibleRowCount();
        switch (Key) {
        case VK_PRIOR: SetTopRow(std::max(TopRow() - visible, FixedRows())); return true;
        case VK_NEXT: if (TopRow() + visible < RowCount()) SetTopRow(TopRow() + visible); return true;
        case VK_END: SetTopRow(std::max(RowCount() - visible, FixedRows())); return true;
        case VK_HOME: SetTopRow(FixedRows()); return true;
        case VK_UP: if (TopRow() > FixedRows()) SetTopRow(TopRow() - 1); return true;
        case VK_DOWN: if (TopRow() + visible < RowCount()) SetTopRow(TopRow() + 1); return true;
        default: break;
        }
    }
    // Ctrl+F goes to the search footer's text.
    if (Key == 'F' && Shift.Contains(ssCtrl) && SearchFooter().Visible() && SearchPanel() &&
        SearchPanel()->Edit().CanFocus())
        SearchPanel()->Edit().SetFocus();
    const bool editKey = Key == VK_RETURN || Key == VK_F2;
    // Where a double click or a click starts the edit, Enter and F2 still do.
    if (editKey && mouse.EditOnDblClickOnly()) {
        const bool rangeEdit = mouse.RangeSelectAndEdit();
        mouse.SetRangeSelectAndEdit(true);
        const rtl::ScopeExit restore([&mouse, rangeEdit] { mouse.SetRangeSelectAndEdit(rangeEdit); });
        if (IsEditable(col, Row())) {
            IncludeOption(*this, goEditing);
            ShowInplaceEdit();
            return true;
        }
    }
    if (editKey && mouse.RangeSelectAndEdit() && !Options().Contains(goEditing)) {
        if (!IsEditable(col, Row())) return report();
        IncludeOption(*this, goEditing);
        ShowInplaceEdit();
        return true;
    }
    if (editKey) {
        if (Options().Contains(goEditing) && !IsEditable(col, Row())) return report();
        // The cell's form controls take the keys.
        if (HoldsFormControls(*this, col, Row())) return true;
    }
    if (Key == VK_RETURN && !IsEditable(col, Row())) {
        // A form that previews keys still sees Enter.
        const TCustomForm* form = GetParentForm();
        if (form && form->KeyPreview()) return false;
        return report();
    }
    if (editKey) StoreOldCellValue(Col(), Row());
    if ((Key == VK_SPACE || Key == VK_RETURN) && HasClickableControl(col, Row())) {
        bool canEdit = Options().Contains(goEditing) || mouse.RangeSelectAndEdit() || s.EditDisable;
        GetCellEditable(col, Row(), canEdit);
        const bool radios = canEdit || ControlLook().RadioAlwaysActive();
        if (Key == VK_SPACE && HasCheckBox(col, Row())) {
            if (canEdit || ControlLook().CheckAlwaysActive()) {
                (void)ToggleCheck(col, Row(), false);
                if (ShowModified().Enabled()) {
                    SetRowModified(RealRowIndex(Row()), true);
                    RepaintCell(0, Row());
                }
                bool state = false;
                (void)GetCheckBoxState(col, RealRowIndex(Row()), state);
                DoCheckBoxClick(col, Row(), state);
            }
        } else if (Key == VK_SPACE && IsRadio(col, Row())) {
            if (radios) {
                SelectNextRadio(col, Row(), false);
                int index = -1;
                GetRadioIdx(col, Row(), index);
                if (OnRadioClick) OnRadioClick(this, col, Row(), index);
            }
        } else if (Key == VK_SPACE && HasRadioButton(col, Row())) {
            if (radios) {
                SetRadioButtonColumnIndex(col, Row());
                if (OnRadioButtonClick) OnRadioButtonClick(this, col, Row());
            }
        } else if (canEdit && GetCellType(col, Row()) == ctButton) {
            DoButtonClick(col, Row());
        }
        RepaintCell(Col(), Row());
    }
    if ((Key == VK_HOME || Key == VK_END) && !Shift.Contains(ssCtrl) && HomeEndKey(Key, Shift)) return report();
    // A node row with its cell merged across opens and closes by Right and Left.
    if ((Key == VK_RIGHT || Key == VK_LEFT) && IsNode(Row()) && IsMergedCell(Col(), Row())) {
        if (Key == VK_RIGHT) ExpandNode(RealRowIndex(Row()));
        else ContractNode(RealRowIndex(Row()));
    }
    if ((Key == VK_LEFT || Key == VK_RIGHT) && RowSelectScroll(Key, Shift)) return report();
    if (Key == VK_TAB && Options().Contains(goTabs)) {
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
    if (Key == VK_F2) F2KeyPressed();
    if (Key == 'A' && Shift.Contains(ssCtrl) && (Options().Contains(goRangeSelect) || Options().Contains(goRowSelect))) {
        TGridRect all{EffectiveFixedCols(), FixedRows(), ColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1};
        if (mouse.DisjunctRowSelect())
            for (int r = all.Top; r <= all.Bottom; ++r) SetRowSelect(r, true);
        AdjustSelectAll(all);
        SetSelection(all);
        return report();
    }
    return false;
}

// Left and Right in a row-select grid wider than its view scroll it: with
// LeftRightRowSelect only together with Ctrl (and the key goes on),
// otherwise alone (and the key is used up).
bool TQuillStringGrid::RowSelectScroll(unsigned short Key, TShiftState Shift)
{
    if (!Options().Contains(goRowSelect) || IsNode(Row()) || ColCount() - FixedCols() <= VisibleColCount()) return false;
    const bool leftRight = Navigation().LeftRightRowSelect();
    if (leftRight && !Shift.Contains(ssCtrl)) return false;
    if (Key == VK_LEFT && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
    if (Key == VK_RIGHT && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
    return !leftRight;
}

// An arrow whose neighbour cell is fixed (fixed columns and rows inside the
// grid, and cells OnIsFixedCell names) jumps to the first cell past the run
// that is not; with none before the edge the current cell stays. True when
// the neighbour was fixed: the platform then moves nothing.
bool TQuillStringGrid::StepOverFixedCells(unsigned short Key)
{
    const bool vertical = Key == VK_UP || Key == VK_DOWN;
    // In a row-select grid Up and Down move one row, onto fixed rows too.
    if (vertical && Options().Contains(goRowSelect)) return false;
    const int step = Key == VK_LEFT || Key == VK_UP ? -1 : 1;
    const int first = vertical ? FixedRows() : FixedCols();
    const int last = vertical ? RowCount() - FFixedFooters - 1 : ColCount() - FFixedRightCols - 1;
    auto fixedAt = [&](int i) { return vertical ? IsFixed(Col(), i) : IsFixed(i, Row()); };
    int i = (vertical ? Row() : Col()) + step;
    if (i < first || i > last || !fixedAt(i)) return false;
    while (i >= first && i <= last && fixedAt(i)) i += step;
    if (i >= first && i <= last) {
        if (vertical) StepToRow(i);
        else SetCol(i);
    }
    return true;
}

// What the grid adds once the platform moved the current cell: the
// selection frame follows, and disjunct row and column selections take the
// row and column the keys reach.
void TQuillStringGrid::KeysAfterPlatform(unsigned short Key, TShiftState Shift)
{
    if (SelectionRectangle()) InvalidateGridRect(Selection());
    const TMouseActions& mouse = MouseActions();
    const int row = mouse.DisjunctRowSelect() && mouse.RowSelectPersistent() ? RealRowIndex(Row()) : Row();
    const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
    if (Key >= VK_PRIOR && Key <= VK_DOWN) {
        if (mouse.DisjunctRowSelect()) {
            if (!shift && !ctrl) ClearRowSelect();
            if (shift) UpdateRowSelectFromSelection(false);
            else SetRowSelect(row, true);
        }
        if (mouse.DisjunctColSelect()) {
            if (!shift && !ctrl) ClearColSelect();
            if (shift) UpdateColSelectFromSelection(false);
            else SetColSelect(Col(), true);
        }
    } else if (Key == VK_SPACE) {
        if (mouse.DisjunctRowSelect()) SetRowSelect(row, !RowSelect(row));
        if (mouse.DisjunctColSelect()) SetColSelect(Col(), !ColSelect(Col()));
    }
}

void TQuillStringGrid::DoCheckBoxClick(int ACol, int ARow, bool State)
{
    if (OnCheckBoxClick) OnCheckBoxClick(this, ACol, ARow, State);
}

bool TQuillStringGrid::ClipboardShortCut(unsigned short Key, TShiftState Shift)
{
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    auto run = [this](const TClipboardEvent& ask, void (TQuillStringGrid::*operation)()) {
        bool allow = true;
        if (ask) ask(this, allow);
        if (allow) (this->*operation)();
        return true;
    };
    if ((ctrl && Key == 'X') || (shift && Key == VK_DELETE))
        return run(OnClipboardCut, &TQuillStringGrid::CutSelectionToClipboard);
    if ((ctrl && Key == 'V') || (shift && Key == VK_INSERT))
        return run(OnClipboardPaste, &TQuillStringGrid::PasteSelectionFromClipboard);
    if (ctrl && (Key == 'C' || Key == VK_INSERT)) return run(OnClipboardCopy, &TQuillStringGrid::CopySelectionToClipboard);
    return false;
}

void TQuillStringGrid::HandleKeyDown(unsigned short& Key, TShiftState Shift)
{
    const TGridCoord pressed{Col(), Row()};
    const unsigned short key = Key;
    TBaseGrid::HandleKeyDown(Key, Shift);
    const rtl::ScopeExit sync([this] { SyncPartnerCell(); });
    WrapAtEdges(key, pressed);
    // A disabled row refused the move: the key goes on to the next enabled row.
    if (FUseEnabledRows && Navigation().SkipDisabledRows() && Row() == pressed.Y) {
        if (key == VK_UP) {
            for (int r = Row() - 1; r >= FixedRows(); --r)
                if (RowEnabled(r)) {
                    StepToRow(r);
                    break;
                }
        } else if (key == VK_DOWN) {
            for (int r = Row() + 1; r < RowCount(); ++r)
                if (RowEnabled(r)) {
                    StepToRow(r);
                    break;
                }
        }
    }
}

// Wrapping at the grid's edges by CursorAdvance, judged by where the key
// was pressed.
void TQuillStringGrid::WrapAtEdges(unsigned short Key, TGridCoord Pressed)
{
    const TCursorAdvance advance = Navigation().CursorAdvance();
    if (advance == caDefault) return;
    const bool snake = advance == caSnake;
    const int lastDataCol = ColCount() - FFixedRightCols - 1;
    const int lastDataRow = RowCount() - FFixedFooters - 1;
    if (Key == VK_LEFT && Pressed.X == FixedCols()) {
        SetCol(lastDataCol);
        if (snake && Pressed.Y > FixedRows()) StepToRow(Pressed.Y - 1);
    } else if (Key == VK_UP && Pressed.Y == FixedRows()) {
        StepToRow(lastDataRow);
        if (snake && Pressed.X > FixedCols()) SetCol(Pressed.X - 1);
    } else if (Key == VK_RIGHT && Pressed.X == ColCount() - 1) {
        SetCol(FixedCols());
        if (snake && Pressed.Y < lastDataRow) StepToRow(Pressed.Y + 1);
    } else if (Key == VK_DOWN && Pressed.Y == RowCount() - 1) {
        StepToRow(FixedRows());
        if (snake && Pressed.X < lastDataCol) SetCol(Pressed.X + 1);
    }
}

void TQuillStringGrid::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    // The release of a key the open filter list took is the list's too.
    if (FilterListKeyUp(Key)) {
        Key = 0;
        return;
    }
    if ((Key >= VK_PRIOR && Key <= VK_DOWN && Key != VK_HOME) || Key == VK_INSERT || Key == VK_DELETE)
        Edit().SearchInc.clear();
    TBaseGrid::HandleKeyUp(Key, Shift);
    const bool arrow = Key >= VK_LEFT && Key <= VK_DOWN;
    if (Navigation().AlwaysEdit() && (arrow || (Key == VK_TAB && Options().Contains(goTabs))) &&
        !HasClickableControl(RealCol(), Row()))
        ShowInplaceEdit();
    if (Key == VK_SPACE && MouseActions().DisjunctCellSelect() && !Options().Contains(goEditing)) SpaceSelectsCell(Shift);
}

// Space in a disjunct cell selection: with Ctrl the current cell joins the
// list or leaves it, without it the list starts over from it; a selected
// block joins whole.
void TQuillStringGrid::SpaceSelectsCell(TShiftState Shift)
{
    const TPoint base = BaseCell(Col(), Row());
    if (IsFixed(base.X, base.Y)) return;
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, base.X, base.Y, canSelect);
    if (!canSelect) return;
    const TGridRect s = Selection();
    if (Shift.Contains(ssCtrl)) {
        SetSelectedCells(base.X, base.Y, !SelectedCells(base.X, base.Y));
    } else {
        // The list starts over; the selection itself stays.
        FSelectedCells.Clear();
        Invalidate();
        SetSelectedCells(base.X, base.Y, true);
    }
    for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r)
        for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c)
            if (c != base.X || r != base.Y) SetSelectedCells(c, r, true);
    RepaintCell(Col(), Row());
}

void TQuillStringGrid::HandleKeyPress(char32_t& Key)
{
    grid::TEditState& s = Edit();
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
            CancelEdit();
            Key = 0;
        }
        return;
    }
    const int col = RealCol();
    if (Key == U'\r') {
        if (!Navigation().AdvanceOnEnter() && !IsEditable(col, Row())) {
            Key = 0;
            return;
        }
        if (editorOpen || HasClickableControl(col, Row())) {
            MoveToNextEditCell(Col(), Row(), false, false, true, editorOpen);
            if (!Navigation().AdvanceAutoEdit() || HasClickableControl(col, Row())) {
                Key = 0;
                return;
            }
        }
    }
    if (!Options().Contains(goEditing) && Navigation().AutoGotoWhenSorted() && SearchAsYouType(Key)) {
        Key = 0;
        return;
    }
    // A typed character starts the edit; a special editor gets it when it opens.
    const bool typed = Key == U'\b' || (Key >= 32 && Key != 127);
    if (typed && !editorOpen && Options().Contains(goEditing)) {
        if (HasClickableControl(col, Row())) {
            Key = 0;
            return;
        }
        s.StartEditChar = Key;
    }
    TBaseGrid::HandleKeyPress(Key);
    s.StartEditChar = 0;
}

bool TQuillStringGrid::SearchAsYouType(char32_t Key)
{
    grid::TEditState& s = Edit();
    if (Key < 32 && Key != U'\b') return false;
    std::string typed;
    rtl::Utf8Append(typed, Key);
    if (Navigation().AutoGotoIncremental()) {
        if (Key == U'\b') {
            if (!s.SearchInc.empty()) s.SearchInc.pop_back();
        } else {
            s.SearchInc += typed;
        }
        s.SearchTics = 0;
        if (HandleAllocated()) (void)SetTimer(Handle(), GridTimerId, GridTimerInterval);
    } else {
        s.SearchInc = Key == U'\b' ? std::string() : typed;
    }
    const int row = s.SearchInc.empty() ? -1 : IncrementalSearchRow(AnsiUpperCase(s.SearchInc));
    if (row < 0) s.SearchInc.clear();
    else StepToRow(row);
    return true;
}

int TQuillStringGrid::IncrementalSearchRow(const std::string& UpperText)
{
    // The sort column, or the first normal column of an unsorted grid.
    const int sorted = SortSettings().Column();
    const int col = sorted >= 0 && sorted < TotalColCount() ? sorted : RealColIndex(std::min(FixedCols(), ColCount() - 1));
    for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r) {
        const std::string& text = GetGridCell(col, r);
        if (text.size() < UpperText.size()) continue;
        if (AnsiUpperCase(std::string_view(text).substr(0, UpperText.size())) == UpperText) return r;
    }
    return -1;
}

void TQuillStringGrid::AppendRowOnArrowDown()
{
    bool canAdd = true;
    DoCanAddRow(canAdd);
    if (!canAdd) return;
    const bool floating = FloatingFooter().Visible();
    if (floating) {
        // The floating footer's row stays last: its texts move to the new last row.
        const int last = RowCount() - 1;
        std::vector<std::string> footer(static_cast<std::size_t>(TotalColCount()));
        for (int c = 0; c < TotalColCount(); ++c) footer[static_cast<std::size_t>(c)] = GetGridCell(c, last);
        AppendRow();
        ClearRows(last, 1);
        for (int c = 0; c < TotalColCount(); ++c) SetGridCell(c, last + 1, footer[static_cast<std::size_t>(c)]);
    } else {
        AppendRow();
        ClearRows(RowCount() - 1, 1);
    }
    if (floating || FFixedFooters > 0) StepToRow(Row() + 1);
    if (floating) CalcFooter(-1);
    if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FFixedFooters - 1);
}

void TQuillStringGrid::AppendRow() { SetRowCount(RowCount() + 1); }

void TQuillStringGrid::Dispatch(TMessage& Message)
{
    // While updates are locked nothing is painted; the region stays owed.
    if ((Message.Msg == WM_PAINT || Message.Msg == WM_ERASEBKGND) && FUpdateCount > 0) {
        Message.Result = 0;
        return;
    }
    if (PanMessage(Message)) return;
    if (Message.Msg == CM_CURSORCHANGED) {
        HandleCursorChanged(Message);
        return;
    }
    if (Message.Msg == WM_CHAR && HandleCharMessage(Message)) return;
    if (Message.Msg == grid::GridEditDoneMessage()) {
        if (OnEditCellDone) OnEditCellDone(this, static_cast<int>(Message.WParam), static_cast<int>(Message.LParam));
        if (MouseActions().EditOnDblClickOnly()) {
            HideEditor();
            TGridOptions options = Options();
            options.Exclude(goEditing);
            SetOptions(options);
        }
        return;
    }
    if (Message.Msg == WM_TIMER) {
        HandleTimer(Message);
        return;
    }
    // A lost capture ends a column or row drag: nothing moves.
    if (Message.Msg == WM_CANCELMODE && PointerController().MoveFeedbackShown()) PointerController().CancelMove();
    if (Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL) {
        HandleScrollMessage(Message);
        return;
    }
    TBaseGrid::Dispatch(Message);
}

void TQuillStringGrid::HandleTimer(TMessage& Message)
{
    if (Message.WParam != GridTimerId) {
        TBaseGrid::Dispatch(Message);
        return;
    }
    grid::TEditState& s = Edit();
    if (++s.SearchTics >= SearchResetTicks) {
        s.SearchInc.clear();
        // Hover and blink keep the timer going.
        if (!PointerController().WantsTimer()) (void)KillTimer(Handle(), GridTimerId);
    }
    PointerController().TimerTick();
}

// The grid's own share of a character typed on it; true when it used the
// character up.
bool TQuillStringGrid::HandleCharMessage(TMessage& Message)
{
    const int col = RealCol();
    // Characters for a cell's form controls go to their editors.
    if (HoldsFormControls(*this, col, Row())) {
        Message.Result = 1;
        return true;
    }
    TMouseActions& mouse = MouseActions();
    if (mouse.EditOnDblClickOnly()) {
        bool canEdit = true;
        GetCellEditable(col, Row(), canEdit);
        if (canEdit) IncludeOption(*this, goEditing);
    }
    const auto ch = static_cast<char32_t>(Message.WParam);
    // Where a click selects and edits, typing edits too: the character
    // opens the cell's editor, in view, and goes into it.
    if (mouse.RangeSelectAndEdit() && !HasClickableControl(col, Row()) && IsEditable(col, Row()) && ch != U'\t' &&
        ch != 27 && GetKeyState(VK_CONTROL) >= 0) {
        IncludeOption(*this, goEditing);
        ScrollInView(Col(), Row());
    }
    Message.WParam = grid::KeypadDecimal(ch, Message.LParam, Edit().ExcelStyleDecimalSeparator,
                                         static_cast<unsigned char>(CurrentDecimalSeparator()));
    return false;
}
