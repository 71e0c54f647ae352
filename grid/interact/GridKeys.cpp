// The grid's keys outside an editor: what the grid adds before and after
// the platform's navigation (editing permission, check boxes, Tab, scroll
// only, edge wrapping, appending a row), typed characters that start an
// edit, and search as you type.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/interact/SearchPanel.h"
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
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"
#include "grid/interact/GridTimer.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"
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
    const TGridRect before = G.Selection();
    bool locked = false;
    int top = G.TopRow();
    if (HandleKeyDownMessage(key, shift)) {
        Message.Result = 1;
    } else if (SearchFooterKeyBefore(key, locked, top)) {
        // The search footer used the key up.
        unsigned short copy = key;
        if (G.OnKeyDown) G.OnKeyDown(&G, copy, shift);
        Message.Result = 1;
    } else {
        // A row-select grid scrolled sideways keeps its scroll on the keys
        // that move up and down (KeepHorizScroll), painting once.
        const int leftCol = G.LeftCol();
        const bool keepLeft = (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) &&
                              G.Options().Contains(goRowSelect) && leftCol != G.FixedCols() && G.Navigation().KeepHorizScroll();
        if (keepLeft) G.BeginUpdate();
        FOwner->BaseWMKeyDown(Message);
        SearchFooterKeyAfter(key, locked, top);
        if (keepLeft) {
            G.SetLeftCol(leftCol);
            G.EndUpdate();
        }
        KeysAfterPlatform(key, shift);
    }
    // A key that moved or grew the selection reports it.
    if (!(G.Selection() == before)) FOwner->ReportSelectionChange();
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
    Top = G.TopRow();
    if (!G.SearchFooter().Visible() || G.TopRow() < G.RowCount() - G.VisibleRowCount()) return false;
    const bool lastRow = G.Row() == G.RowCount() - 1;
    if (lastRow && Key == VK_DOWN) {
        G.ScrollAboveSearchFooter();
        return true;
    }
    if (lastRow && ((Key == VK_RIGHT && G.Col() == G.ColCount() - 1) || (Key == VK_LEFT && G.Col() == G.FixedCols())))
        return true;
    if (lastRow ? IsLastRowKey(Key) : !(IsShiftOrAlt(Key) || IsMoveKey(Key))) {
        G.BeginUpdate();
        Locked = true;
    }
    return false;
}

void TEditController::SearchFooterKeyAfter(unsigned short Key, bool Locked, int Top)
{
    if (G.SearchFooter().Visible() && G.TopRow() >= G.RowCount() - G.VisibleRowCount() && !IsShiftOrAlt(Key) &&
        !IsMoveKey(Key))
        G.SetTopRow(Top);
    if (Locked) G.EndUpdate();
    if (G.SearchFooter().Visible() && IsLastRowKey(Key) && G.Row() == G.RowCount() - 1) G.ScrollAboveSearchFooter();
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
bool TEditController::HandleKeyDownMessage(unsigned short Key, TShiftState Shift)
{
    TEditState& s = *FState;
    s.SwallowEnterChar = false;
    const TNavigation& nav = G.Navigation();
    TMouseActions& mouse = G.MouseActions();
    const int col = G.RealCol();
    auto report = [&] {
        unsigned short copy = Key;
        if (G.OnKeyDown) G.OnKeyDown(&G, copy, Shift);
        return true;
    };

    if (nav.MoveScrollOnly()) {
        const int visible = G.VisibleRowCount();
        switch (Key) {
        case VK_PRIOR: G.SetTopRow(std::max(G.TopRow() - visible, G.FixedRows())); return true;
        case VK_NEXT: if (G.TopRow() + visible < G.RowCount()) G.SetTopRow(G.TopRow() + visible); return true;
        case VK_END: G.SetTopRow(std::max(G.RowCount() - visible, G.FixedRows())); return true;
        case VK_HOME: G.SetTopRow(G.FixedRows()); return true;
        case VK_UP: if (G.TopRow() > G.FixedRows()) G.SetTopRow(G.TopRow() - 1); return true;
        case VK_DOWN: if (G.TopRow() + visible < G.RowCount()) G.SetTopRow(G.TopRow() + 1); return true;
        default: break;
        }
    }
    // Ctrl+F goes to the search footer's text.
    if (Key == 'F' && Shift.Contains(ssCtrl) && G.SearchFooter().Visible() && G.SearchPanel() &&
        G.SearchPanel()->Edit().CanFocus())
        G.SearchPanel()->Edit().SetFocus();
    const bool editKey = Key == VK_RETURN || Key == VK_F2;
    // Where a double click or a click starts the edit, Enter and F2 still do.
    if (editKey && mouse.EditOnDblClickOnly()) {
        const bool rangeEdit = mouse.RangeSelectAndEdit();
        mouse.SetRangeSelectAndEdit(true);
        const rtl::ScopeExit restore([&mouse, rangeEdit] { mouse.SetRangeSelectAndEdit(rangeEdit); });
        if (G.IsEditable(col, G.Row())) {
            IncludeOption(G, goEditing);
            G.ShowInplaceEdit();
            return true;
        }
    }
    if (editKey && mouse.RangeSelectAndEdit() && !G.Options().Contains(goEditing)) {
        if (!G.IsEditable(col, G.Row())) return report();
        IncludeOption(G, goEditing);
        G.ShowInplaceEdit();
        return true;
    }
    if (editKey) {
        if (G.Options().Contains(goEditing) && !G.IsEditable(col, G.Row())) return report();
        // The cell's form controls take the keys.
        if (HoldsFormControls(G, col, G.Row())) return true;
    }
    if (Key == VK_RETURN && !G.IsEditable(col, G.Row())) {
        // A form that previews keys still sees Enter.
        const TCustomForm* form = G.GetParentForm();
        if (form && form->KeyPreview()) return false;
        return report();
    }
    if (editKey) FOwner->StoreOldCellValue(G.Col(), G.Row());
    // A button with a glyph is pressed by the keys as a plain one is.
    if ((Key == VK_SPACE || Key == VK_RETURN) && (G.HasClickableControl(col, G.Row()) || G.HasButton(col, G.Row()))) {
        bool canEdit = G.Options().Contains(goEditing) || mouse.RangeSelectAndEdit() || s.EditDisable;
        G.GetCellEditable(col, G.Row(), canEdit);
        const bool radios = canEdit || G.ControlLook().RadioAlwaysActive();
        if (Key == VK_SPACE && G.HasCheckBox(col, G.Row())) {
            if (canEdit || G.ControlLook().CheckAlwaysActive()) {
                (void)G.ToggleCheck(col, G.Row(), false);
                if (G.ShowModified().Enabled()) {
                    G.SetRowModified(G.RealRowIndex(G.Row()), true);
                    G.RepaintCell(0, G.Row());
                }
                bool state = false;
                (void)G.GetCheckBoxState(col, G.RealRowIndex(G.Row()), state);
                G.DoCheckBoxClick(col, G.Row(), state);
            }
        } else if (Key == VK_SPACE && G.IsRadio(col, G.Row())) {
            if (radios) {
                FOwner->SelectNextRadio(col, G.Row(), false);
                int index = -1;
                G.GetRadioIdx(col, G.Row(), index);
                if (G.OnRadioClick) G.OnRadioClick(&G, col, G.Row(), index);
            }
        } else if (Key == VK_SPACE && G.HasRadioButton(col, G.Row())) {
            if (radios) {
                G.SetRadioButtonColumnIndex(col, G.Row());
                if (G.OnRadioButtonClick) G.OnRadioButtonClick(&G, col, G.Row());
            }
        } else if (canEdit && G.HasButton(col, G.Row())) {
            G.DoButtonClick(col, G.Row());
        }
        G.RepaintCell(G.Col(), G.Row());
    }
    if ((Key == VK_HOME || Key == VK_END) && !Shift.Contains(ssCtrl) && HomeEndKey(Key, Shift)) return report();
    // A node row with its cell merged across opens and closes by Right and Left.
    if ((Key == VK_RIGHT || Key == VK_LEFT) && G.IsNode(G.Row()) && G.IsMergedCell(G.Col(), G.Row())) {
        if (Key == VK_RIGHT) G.ExpandNode(G.RealRowIndex(G.Row()));
        else G.ContractNode(G.RealRowIndex(G.Row()));
    }
    if ((Key == VK_LEFT || Key == VK_RIGHT) && RowSelectScroll(Key, Shift)) return report();
    if (Key == VK_TAB && G.Options().Contains(goTabs)) {
        G.MoveToNextTabCell(Shift.Contains(ssShift));
        return true;
    }
    if (nav.SkipFixedCells() && Key >= VK_LEFT && Key <= VK_DOWN && !Shift.Contains(ssCtrl) && StepOverFixedCells(Key))
        return report();
    if (Key == VK_DOWN && nav.AppendOnArrowDown() && G.IsLastDataRow()) AppendRowOnArrowDown();
    if (nav.AllowClipboardShortCuts() && ClipboardShortCut(Key, Shift)) return true;
    const bool plain = !Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
    if (Key == VK_INSERT && plain && nav.AllowInsertRow()) return InsertRowKey();
    if (Key == VK_DELETE && !Shift.Contains(ssAlt) && nav.AllowDeleteRow() && DeleteRowKey()) return true;
    if (Key == VK_F2) FOwner->F2KeyPressed();
    if (Key == 'A' && Shift.Contains(ssCtrl) && (G.Options().Contains(goRangeSelect) || G.Options().Contains(goRowSelect))) {
        TGridRect all{G.EffectiveFixedCols(), G.FixedRows(), G.ColCount() - G.FixedRightCols() - 1, G.RowCount() - G.FixedFooters() - 1};
        if (mouse.DisjunctRowSelect())
            for (int r = all.Top; r <= all.Bottom; ++r) G.SetRowSelect(r, true);
        FOwner->AdjustSelectAll(all);
        G.SetSelection(all);
        return report();
    }
    return false;
}

// Left and Right in a row-select grid wider than its view scroll it: with
// LeftRightRowSelect only together with Ctrl (and the key goes on),
// otherwise alone (and the key is used up).
bool TEditController::RowSelectScroll(unsigned short Key, TShiftState Shift)
{
    if (!G.Options().Contains(goRowSelect) || G.IsNode(G.Row()) || G.ColCount() - G.FixedCols() <= G.VisibleColCount()) return false;
    const bool leftRight = G.Navigation().LeftRightRowSelect();
    if (leftRight && !Shift.Contains(ssCtrl)) return false;
    if (Key == VK_LEFT && G.LeftCol() > G.FixedCols()) G.SetLeftCol(G.LeftCol() - 1);
    if (Key == VK_RIGHT && G.LeftCol() + G.VisibleColCount() < G.ColCount()) G.SetLeftCol(G.LeftCol() + 1);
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
    if (vertical && G.Options().Contains(goRowSelect)) return false;
    const int step = Key == VK_LEFT || Key == VK_UP ? -1 : 1;
    const int first = vertical ? G.FixedRows() : G.FixedCols();
    const int last = vertical ? G.RowCount() - G.FixedFooters() - 1 : G.ColCount() - G.FixedRightCols() - 1;
    auto fixedAt = [&](int i) { return vertical ? G.IsFixed(G.Col(), i) : G.IsFixed(i, G.Row()); };
    int i = (vertical ? G.Row() : G.Col()) + step;
    if (i < first || i > last || !fixedAt(i)) return false;
    while (i >= first && i <= last && fixedAt(i)) i += step;
    if (i >= first && i <= last) {
        if (vertical) FOwner->StepToRow(i);
        else G.SetCol(i);
    }
    return true;
}

// What the grid adds once the platform moved the current cell: the
// selection frame follows, and disjunct row and column selections take the
// row and column the keys reach.
void TEditController::KeysAfterPlatform(unsigned short Key, TShiftState Shift)
{
    if (G.SelectionRectangle()) G.InvalidateGridRect(G.Selection());
    const TMouseActions& mouse = G.MouseActions();
    const int row = mouse.DisjunctRowSelect() && mouse.RowSelectPersistent() ? G.RealRowIndex(G.Row()) : G.Row();
    const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
    if (Key >= VK_PRIOR && Key <= VK_DOWN) {
        if (mouse.DisjunctRowSelect()) {
            if (!shift && !ctrl) G.ClearRowSelect();
            if (shift) FOwner->UpdateRowSelectFromSelection(false);
            else G.SetRowSelect(row, true);
        }
        if (mouse.DisjunctColSelect()) {
            if (!shift && !ctrl) G.ClearColSelect();
            if (shift) FOwner->UpdateColSelectFromSelection(false);
            else G.SetColSelect(G.Col(), true);
        }
    } else if (Key == VK_SPACE) {
        if (mouse.DisjunctRowSelect()) G.SetRowSelect(row, !G.RowSelect(row));
        if (mouse.DisjunctColSelect()) G.SetColSelect(G.Col(), !G.ColSelect(G.Col()));
    }
}

bool TEditController::ClipboardShortCut(unsigned short Key, TShiftState Shift)
{
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    auto run = [this](const TClipboardEvent& ask, void (TQuillStringGrid::*operation)()) {
        bool allow = true;
        if (ask) ask(&G, allow);
        if (allow) (G.*operation)();
        return true;
    };
    if ((ctrl && Key == 'X') || (shift && Key == VK_DELETE))
        return run(G.OnClipboardCut, &TQuillStringGrid::CutSelectionToClipboard);
    if ((ctrl && Key == 'V') || (shift && Key == VK_INSERT))
        return run(G.OnClipboardPaste, &TQuillStringGrid::PasteSelectionFromClipboard);
    if (ctrl && (Key == 'C' || Key == VK_INSERT)) return run(G.OnClipboardCopy, &TQuillStringGrid::CopySelectionToClipboard);
    return false;
}

void TEditController::KeyDown(unsigned short& Key, TShiftState Shift)
{
    const TGridCoord pressed{G.Col(), G.Row()};
    const unsigned short key = Key;
    FOwner->BaseKeyDown(Key, Shift);
    const rtl::ScopeExit sync([this] { FOwner->SyncPartnerCell(); });
    WrapAtEdges(key, pressed);
    // A disabled row refused the move: the key goes on to the next enabled row.
    if (G.UseEnabledRows() && G.Navigation().SkipDisabledRows() && G.Row() == pressed.Y) {
        if (key == VK_UP) {
            for (int r = G.Row() - 1; r >= G.FixedRows(); --r)
                if (G.RowEnabled(r)) {
                    FOwner->StepToRow(r);
                    break;
                }
        } else if (key == VK_DOWN) {
            for (int r = G.Row() + 1; r < G.RowCount(); ++r)
                if (G.RowEnabled(r)) {
                    FOwner->StepToRow(r);
                    break;
                }
        }
    }
}

// Wrapping at the grid's edges by CursorAdvance, judged by where the key
// was pressed.
void TEditController::WrapAtEdges(unsigned short Key, TGridCoord Pressed)
{
    const TCursorAdvance advance = G.Navigation().CursorAdvance();
    if (advance == caDefault) return;
    const bool snake = advance == caSnake;
    const int lastDataCol = G.ColCount() - G.FixedRightCols() - 1;
    const int lastDataRow = G.RowCount() - G.FixedFooters() - 1;
    if (Key == VK_LEFT && Pressed.X == G.FixedCols()) {
        G.SetCol(lastDataCol);
        if (snake && Pressed.Y > G.FixedRows()) FOwner->StepToRow(Pressed.Y - 1);
    } else if (Key == VK_UP && Pressed.Y == G.FixedRows()) {
        FOwner->StepToRow(lastDataRow);
        if (snake && Pressed.X > G.FixedCols()) G.SetCol(Pressed.X - 1);
    } else if (Key == VK_RIGHT && Pressed.X == G.ColCount() - 1) {
        G.SetCol(G.FixedCols());
        if (snake && Pressed.Y < lastDataRow) FOwner->StepToRow(Pressed.Y + 1);
    } else if (Key == VK_DOWN && Pressed.Y == G.RowCount() - 1) {
        FOwner->StepToRow(G.FixedRows());
        if (snake && Pressed.X < lastDataCol) G.SetCol(Pressed.X + 1);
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
    FOwner->BaseKeyUp(Key, Shift);
    const bool arrow = Key >= VK_LEFT && Key <= VK_DOWN;
    if (G.Navigation().AlwaysEdit() && (arrow || (Key == VK_TAB && G.Options().Contains(goTabs))) &&
        !G.HasClickableControl(G.RealCol(), G.Row()))
        G.ShowInplaceEdit();
    if (Key == VK_SPACE && G.MouseActions().DisjunctCellSelect() && !G.Options().Contains(goEditing)) SpaceSelectsCell(Shift);
}

// Space in a disjunct cell selection: with Ctrl the current cell joins the
// list or leaves it, without it the list starts over from it; a selected
// block joins whole.
void TEditController::SpaceSelectsCell(TShiftState Shift)
{
    const TPoint base = G.BaseCell(G.Col(), G.Row());
    if (G.IsFixed(base.X, base.Y)) return;
    bool canSelect = true;
    if (G.OnSelectCell) G.OnSelectCell(&G, base.X, base.Y, canSelect);
    if (!canSelect) return;
    const TGridRect s = G.Selection();
    if (Shift.Contains(ssCtrl)) {
        G.SetSelectedCells(base.X, base.Y, !G.SelectedCells(base.X, base.Y));
    } else {
        // The list starts over; the selection itself stays.
        FOwner->ForgetSelectedCells();
        G.SetSelectedCells(base.X, base.Y, true);
    }
    for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r)
        for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c)
            if (c != base.X || r != base.Y) G.SetSelectedCells(c, r, true);
    G.RepaintCell(G.Col(), G.Row());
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
    const int col = G.RealCol();
    if (Key == U'\r') {
        if (!G.Navigation().AdvanceOnEnter() && !G.IsEditable(col, G.Row())) {
            Key = 0;
            return;
        }
        if (editorOpen || G.HasClickableControl(col, G.Row())) {
            G.MoveToNextEditCell(G.Col(), G.Row(), false, false, true, editorOpen);
            if (!G.Navigation().AdvanceAutoEdit() || G.HasClickableControl(col, G.Row())) {
                Key = 0;
                return;
            }
        }
    }
    if (!G.Options().Contains(goEditing) && G.Navigation().AutoGotoWhenSorted() && SearchAsYouType(Key)) {
        Key = 0;
        return;
    }
    // A typed character starts the edit; a special editor gets it when it opens.
    const bool typed = Key == U'\b' || (Key >= 32 && Key != 127);
    if (typed && !editorOpen && G.Options().Contains(goEditing)) {
        if (G.HasClickableControl(col, G.Row())) {
            Key = 0;
            return;
        }
        s.StartEditChar = Key;
    }
    FOwner->BaseKeyPress(Key);
    s.StartEditChar = 0;
}

bool TEditController::SearchAsYouType(char32_t Key)
{
    TEditState& s = *FState;
    if (Key < 32 && Key != U'\b') return false;
    std::string typed;
    rtl::Utf8Append(typed, Key);
    if (G.Navigation().AutoGotoIncremental()) {
        if (Key == U'\b') {
            if (!s.SearchInc.empty()) s.SearchInc.pop_back();
        } else {
            s.SearchInc += typed;
        }
        s.SearchTics = 0;
        if (G.HandleAllocated()) (void)SetTimer(G.Handle(), GridTimerId, GridTimerInterval);
    } else {
        s.SearchInc = Key == U'\b' ? std::string() : typed;
    }
    const int row = s.SearchInc.empty() ? -1 : IncrementalSearchRow(AnsiUpperCase(s.SearchInc));
    if (row < 0) s.SearchInc.clear();
    else FOwner->StepToRow(row);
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
    const int sorted = G.SortSettings().Column();
    const int col = sorted >= 0 && sorted < G.TotalColCount() ? sorted : G.RealColIndex(std::min(G.FixedCols(), G.ColCount() - 1));
    for (int r = G.FixedRows(); r < G.RowCount() - G.FixedFooters(); ++r) {
        const std::string& text = G.GetGridCell(col, r);
        if (text.size() < UpperText.size()) continue;
        if (AnsiUpperCase(std::string_view(text).substr(0, UpperText.size())) == UpperText) return r;
    }
    return -1;
}

// The grid's own share of a character typed on it; true when it used the
// character up.
bool TEditController::CharMessage(TMessage& Message)
{
    const int col = G.RealCol();
    // Characters for a cell's form controls go to their editors.
    if (HoldsFormControls(G, col, G.Row())) {
        Message.Result = 1;
        return true;
    }
    TMouseActions& mouse = G.MouseActions();
    if (mouse.EditOnDblClickOnly()) {
        bool canEdit = true;
        G.GetCellEditable(col, G.Row(), canEdit);
        if (canEdit) IncludeOption(G, goEditing);
    }
    const auto ch = static_cast<char32_t>(Message.WParam);
    // Where a click selects and edits, typing edits too: the character
    // opens the cell's editor, in view, and goes into it.
    if (mouse.RangeSelectAndEdit() && !G.HasClickableControl(col, G.Row()) && G.IsEditable(col, G.Row()) && ch != U'\t' &&
        ch != 27 && GetKeyState(VK_CONTROL) >= 0) {
        IncludeOption(G, goEditing);
        G.ScrollInView(G.Col(), G.Row());
    }
    Message.WParam = KeypadDecimal(ch, Message.LParam, FState->ExcelStyleDecimalSeparator,
                                         static_cast<unsigned char>(CurrentDecimalSeparator()));
    return false;
}

} // namespace grid
