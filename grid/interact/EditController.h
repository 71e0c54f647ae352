// The string grid's edit controller: the life of a cell's editor (the kind
// chosen and the editor opened, the value validated and stored, the editor
// closed and the end of the edit told) and the balloon a refused value
// shows. The editors talk to it, never to the grid's insides; it calls the
// grid back through the grid's public face and its owner interface, so that
// a derived grid's virtuals and the events fire as they always did.
#pragma once

#include <cassert>
#include <memory>
#include <optional>
#include <string>

#include "grid/interact/EditOwner.h"
#include "grid/interact/GridSettingsObjects.h"
#include "grid/interact/PointerEditing.h"
#include "grid/util/GridEnums.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grids/GridTypes.h"
#include "platform/ui/grids/GridViewState.h"

class TQuillInplaceEdit;
class TFocusHelper;
class TStringList;
class TWinControl;
class TCustomListBox;

namespace grid {

struct TEditSettings;
struct TEditState;
struct TFormsState;
struct TPaintMarks;
class TFixedCellEditor;
class TCellControlEditor;
class TSpecialEditors;
class TPointerController;
class ICellEditorLink;

class TEditController final : public TPointerEditing {
public:
    // The view is the grid's, read as data; the owner answers the rest.
    TEditController(const TEditRoles& AOwner, const TGridViewState& AView);
    // Keeps the object that answers the roles as long as the controller lives.
    TEditController(std::unique_ptr<TEditAnswers> AAnswers, const TGridViewState& AView);
    // The editors outlive the controller by a moment while the grid is
    // freed: from here on they must not call back.
    ~TEditController();
    TEditController(const TEditController&) = delete;
    TEditController& operator=(const TEditController&) = delete;

    // Where the grid's view stands, for the editors the controller keeps.
    const TGridViewState& ViewState() const noexcept { return View; }
    // The roles the controller was handed, for the editors it makes.
    const TEditRoles& Roles() const noexcept { return Owner; }
    // The grid's settings objects, read directly; handed over as soon as
    // both the controller and they are there.
    void AdoptSettingsObjects(const TGridSettingsObjects& Objects) { FPrefs.emplace(Objects); }
    const TGridSettingsObjects& Prefs() const noexcept
    {
        assert(FPrefs);
        return *FPrefs;
    }

    // The edit under way and the settings of keyboard editing.
    TEditState& State() noexcept { return *FState; }
    TSpecialEditors& Specials() noexcept;

    // --- What the grid's own members read and set of the edit.
    // The settings the grid's editing properties read and write.
    TEditSettings& Settings() noexcept;
    // The kind of the editor open or last open; whether one is open, a
    // special one among them; whether an edit of the current cell is under way.
    TEditorType EditControl() const noexcept;
    bool EditMode() const noexcept override;
    bool SpecialEditorOpen() const noexcept;
    bool Editing() const noexcept;
    // The grid took goEditing away on a cell that may not be edited.
    bool EditDisabled() const noexcept override;
    // The normal text editor, null until the platform grid made it.
    TQuillInplaceEdit* NormalEdit() const noexcept;
    void AdoptNormalEdit(TQuillInplaceEdit* Editor) noexcept;
    // The combo editor's list, as the program fills it, and the item it selects.
    TStringList& ComboItems() noexcept;
    void SetComboIndex(int Index) noexcept;
    // The text typed so far for search as you type.
    const std::string& SearchInc() const noexcept;
    TFocusHelper& FocusHelper() noexcept;
    // The grid moves the focus itself; focus changes leave the edit alone then.
    bool InvokedFocusChange() const noexcept;
    void SetInvokedFocusChange(bool Value) noexcept;
    // While a special editor closes, or a key that ended an edit is
    // replayed, the grid's focus messages leave the edit alone.
    bool KillFocusBlocked() const noexcept;
    bool FocusBlocked() const noexcept;
    // While set, every selection is accepted at once.
    void SetForceSelect(bool Value) noexcept override;
    // The open special editor is to close without telling the end of its
    // edit: a press that closes it to open the next cell's list at once
    // would otherwise see that list closed by the posted notice.
    void ClearEditActive() noexcept override;
    // The cell (display column) the coming edit compares with.
    void SetEditCell(int ACol, int ARow) noexcept override;

    // --- The editor's life.
    // Every opening of an editor passes here, whatever started the edit:
    // True lets the platform grid show its normal editor; special kinds are
    // opened here and answer False.
    bool CanEditShow();
    // Opens the special editor of the chosen kind over the cell (display
    // column); the grid's OpenCellEditor.
    void OpenSpecialEditor(int ACol, int ARow);
    // Validates the open editor's value and closes the editor when it was
    // accepted; a refused value stays in the editor. True when accepted.
    bool Commit();
    // Commit, when an editor is open.
    void CloseEditor() override;
    // Closes the open editor without storing anything.
    void Cancel();
    // A paste into the open editor stored Text in the edited cell.
    void EditorStoredPaste(const std::string& Text);
    // ValidateCellWide where the edit holds wide text (characters no 8-bit
    // code page holds), else ValidateCell.
    bool ValidateText(const std::string& Text);
    // Whether the cell being edited is still where the edit began.
    bool EditedCellUnmoved();
    // Hides the special editor and reports the end of the edit; the value
    // was taken (or dropped) by the validation before. The grid's CloseCellEditor.
    void HideSpecialEditor(int ACol, int ARow);
    // The normal editor went out of sight: the edit is over.
    void InplaceEditorHidden();
    // OnEditingDone now and, posted, the end of the edit of (real column, row).
    void NotifyEditingDone(int ACol, int ARow);
    // The balloon under the editor with InvalidEntryTitle, -Text and -Icon.
    void ShowRefusalBalloon();
    void HideRefusalBalloon();

    // --- Values: the cell's text when the edit began, and its validation.
    // The grid's StoreOldCellValue and RestoreCellFromCache.
    void RememberOldValue(int ACol, int ARow);
    void RestoreCachedValue();
    // The grid's ValidateCell and ValidateCellWide: True when the text was
    // accepted (and stored) or no validation was due.
    bool Validate(const std::string& NewValue);
    bool ValidateWide(const std::string& NewValue);
    // A key (Enter, Tab, an arrow) ended the edit of a special editor: the
    // grid's DoneInplaceEdit.
    void DoneEdit(unsigned short Key, TShiftState Shift);

    // --- Which cells an editor opens on, and opening it.
    // The cell (real column) may be edited: neither read-only, refused by
    // OnCanEditCell nor fixed.
    bool IsCellEditable(int ACol, int ARow);
    // Check boxes, radio buttons and cell buttons (real column) are worked
    // by click and key, never by an editor.
    bool HasClickableControl(int ACol, int ARow) override;
    // OnGetEditorType gives the cell no editor at all.
    bool IsEditorNone(int ACol, int ARow);
    // Opens the current cell's editor, scrolling the cell into view first.
    void ShowInplaceEdit() override;
    // The editor of cell (ACol, ARow) has closed: the grid takes the focus and
    // the current cell goes to the next (Forward) or previous cell of the row
    // that may be edited, reopening its editor with CursorWalkAlwaysEdit. A
    // neighbour holding a check box, radio or button simply becomes current.
    // Left and Right at the ends of an editor's text walk so with
    // Navigation's CursorWalkEditor.
    void WalkFromCell(int ACol, int ARow, bool Forward);
    // Whether a cell shows its editor's combo (spin) buttons with no editor
    // open: OnHasComboBox (OnHasSpinEdit) decides when set; otherwise the
    // control look shows them always and the cell's editor is of that kind.
    // Fixed cells show no spin buttons.
    bool ShowsComboButton(int ACol, int ARow);
    bool ShowsSpinButtons(int ACol, int ARow);
    // The text an editor of the cell (display column) starts from: the
    // stored text of the merged area's base cell as OnGetEditText gives it,
    // its tags stripped unless the grid edits with tags.
    std::string StartText(int ACol, int ARow);
    // The combo list's item S taken out, or made the selected one; False
    // when the list lacks it.
    bool RemoveComboItem(const std::string& S);
    bool SelectComboItem(const std::string& S);

    // --- The grid's focus messages and its click: the editor reopens in
    // always-edit mode, the current value is remembered for the coming
    // edit, and nothing moves while a special editor closes.
    void SetFocusMessage(TMessage& Message);
    void EnterMessage(TMessage& Message);
    void KillFocusMessage(TMessage& Message);
    void Click();

    // --- Moving the current cell.
    // The check every move of the current cell passes: covered cells of
    // merged areas, the node column, the edit permission of the new cell,
    // the pending edit's validation and the changing events.
    bool SelectCell(int ACol, int ARow);
    // OnRowChanging, OnColChanging and OnCellChanging for a move there.
    void CellChanging(int NewCol, int NewRow, bool& Allow);
    // The current row is the last one above the footers, fixed or floating.
    bool IsLastDataRow() const;
    // The first column a move may reach: the node column when no column is fixed.
    int EffectiveFixedCols() const;
    // Down on the last data row adds a row, after DoCanAddRow.
    void AppendRowOnArrowDown();
    // The grid's DoAutoDeleteRow: Delete took the row (display) away, or
    // emptied the last normal one; then OnAutoDeleteRow.
    void AutoDeleteRow(int ARow);

    // --- The keys on the grid (outside an editor).
    // The grid's WM_KEYDOWN: what the grid does before and after the
    // platform's navigation.
    void WMKeyDown(TMessage& Message);
    // The grid's key-down, key-up and key-press steps.
    void KeyDown(unsigned short& Key, TShiftState Shift);
    void KeyUp(unsigned short& Key, TShiftState Shift);
    void KeyPress(char32_t& Key);
    // The grid's share of a character typed on it; true when it used it up.
    bool CharMessage(TMessage& Message);
    // One tick of the grid timer: true when search as you type started over.
    bool SearchTick();
    // The first normal row whose text in the sort column begins with the
    // upper-case text, -1 when none.
    int IncrementalSearchRow(const std::string& UpperText);
    // The posted end of an edit of (real column, row): OnEditCellDone.
    void EditCellDone(int ACol, int ARow);

    // --- Enter and Tab: the grid's MoveToNextEditCell, MoveToNextTabCell
    // and their tab stops; and the synthetic click that starts an edit.
    void MoveToNextEditCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Edit);
    void MoveToNextTabCell(bool Backward);
    bool IsTabStopCell(int ACol, int ARow);
    int FirstTabStopColumn(int ARow);
    int LastTabStopColumn(int ARow);
    void SimulateCellClick(int ACol, int ARow);
    // The right fixed columns not hidden, the edge of the Tab move.
    int VisibleFixedRightCols();

    // --- The editors' reports, for the current cell.
    void UnitEditChanged(const std::string& NewUnit);
    void DateTimePickerChange(TObject* Sender);
    void DatePickerChange(TObject* Sender);
    void DatePickerCloseUp();
    void DatePickerDropDown(TObject* Sender);

    // --- What the editors ask of the grid, through its own (overridable) members.
    void CloseCellEditor(int ACol, int ARow);
    void StoreOldCellValue(int ACol, int ARow);
    void StoreEditorText(int ACol, int ARow, const std::string& Value);
    void RestoreCellFromCache();
    void GetEditorProp(int ACol, int ARow);
    // The current cell's colour and font, as the cell is painted, on the editor.
    void LoadCellLook(TWinControl& Editor);
    TColor CellColor(int ACol, int ARow);
    void ReportSelection();
    void EditorKeyDown(unsigned short& Key, TShiftState Shift);
    void EditorWMKeyDown(TMessage& Message);
    std::string EditText(int ACol, int ARow);
    void ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart);
    bool SetCellSelectMode(bool Value);
    // The grid's key press for a character its editor did not keep.
    void GridKeyPress(char32_t& Key);
    ICellEditorLink* OwnEditorLink(TEditorType Kind);
    TPointerController& Pointer();

    // --- Filter lists under header cells (display column).
    // Opens the list of the column's filter entries under its header cell;
    // the open list closes first.
    void ShowFilterDropDown(int ACol, int ARow);
    // Closes the open list and forgets its column (the grid's HideFilterDropDown).
    void HideFilterDropDown();
    // A press elsewhere closed the open list.
    void DismissFilterDropDown();
    // The open list, null when none.
    TCustomListBox* FilterDropDownList();
    // While a list is open, Enter and Esc are its.
    bool FilterDropDownOpen() const noexcept;
    // Whether a header cell shows a filter button: a cell of the filter row
    // inside the fixed rows whose column has entries (the automatic list
    // always has its clear entry; else OnGetColumnFilter gives them).
    bool ShowsFilterButton(int ACol, int ARow);
    // A left release on a filter button opens its list; True when the
    // release lay on a filter button (it then sorts nothing).
    bool FilterButtonRelease(int X, int Y) override;

    // --- The editor laid over a fixed cell (display column).
    TFixedCellEditor& FixedEditor();
    // The open fixed-cell editor, null when none.
    TWinControl* FixedCellEditor();
    // Opens it unless the open one refuses to close or OnCanEditCell refuses.
    void ShowFixedCellEditor(int ACol, int ARow) override;
    // A press that opens a fixed cell's editor by MouseActions.
    void FixedCellPress(TMouseButton Button, int X, int Y) override;

    // --- Form controls in HTML cells.
    // Moves the input to the next editable form control of the cell (real
    // column) after the control CurrentID; focuses the grid when none follows.
    void FocusNextCellControl(int ACol, int ARow, const std::string& CurrentID);
    // A press on a link in the cell (display column) opens it.
    void PressCellLink(int ACol, int ARow, int X, int Y) override;
    // Writes Value into the control ID of the cell's (a merged area's base
    // cell's) stored text; the cell is written only when the control is there.
    void SetControlValue(int ACol, int ARow, const std::string& ID, const std::string& Value);
    TCellControlEditor& ControlEditor();
    // The open editor of a form control, null when none; ending the edit
    // writes its text into the control.
    TWinControl* CellControlEditor();
    void EndCellControlEdit();
    // A left press on a form control works the control; True when it did
    // (nothing else answers the press then).
    bool PressCellControl(int X, int Y) override;
    // The BUTTON control held down, for the paint; and its release.
    void MarkHeldCellButton(TPaintMarks& Marks) const noexcept;
    void ReleaseCellButton() override;

    // A double click fitted a column to its content: the release that
    // follows does nothing more.
    bool ColumnFitByDoubleClick() const noexcept override;
    void SetColumnFitByDoubleClick(bool Value) override;

    // --- The grid's cell checker over cells (grid/interact/CellChecking.cpp).
    // Corrects and marks one cell's shown text as the checker is set to, the
    // current cell moving there when the checker asks; True when the text
    // came back unchanged or there is no checker.
    bool CheckCell(int ACol, int ARow);
    // Every cell of the range, row by row, also after a failure, between the
    // checker's StartCheck and StopCheck; the current cell comes back when
    // the checker moved it. True when every cell passed.
    bool CheckCells(int FromCol, int FromRow, int ToCol, int ToRow);

private:
    // An Enter move from (FromCol, FromRow) reached a cell with a check box,
    // radio button or button: the control is pressed as a click would.
    void PressReachedControl(int FromCol, int FromRow);
    // The focus glow around the cell whose editor just opened, when asked for.
    void ShowEditorGlow();
    // The keys' steps; the Bool answers say whether a key was used up.
    bool HandleKeyDownMessage(unsigned short Key, TShiftState Shift);
    bool ClipboardShortCut(unsigned short Key, TShiftState Shift);
    bool InsertRowKey();
    bool DeleteRowKey();
    bool HomeEndKey(unsigned short Key, TShiftState Shift);
    bool RowSelectScroll(unsigned short Key, TShiftState Shift);
    bool StepOverFixedCells(unsigned short Key);
    void KeysAfterPlatform(unsigned short Key, TShiftState Shift);
    void WrapAtEdges(unsigned short Key, TGridCoord Pressed);
    void SpaceSelectsCell(TShiftState Shift);
    bool SearchAsYouType(char32_t Key);
    // The open filter list takes the grid's keys first; the release and
    // the character of a key it took are its too.
    bool FilterListKey(unsigned short Key, TShiftState Shift);
    // Alt+Down opens the current column's filter list, as it drops any drop-down, and closes
    // an open one: without it the list could be reached by the pointer alone.
    bool FilterListToggleKey(unsigned short Key, TShiftState Shift);
    // Alt+Down on a cell whose editor drops a list, a calendar or a popup opens the editor with
    // it dropped, as Alt+Down does in the open editor; on other cells it moves as Down does.
    bool DropDownCellKey(unsigned short Key, TShiftState Shift);
    bool FilterListKeyUp(unsigned short Key);
    bool FilterListChar(char32_t Key);
    // The filter lists', fixed-cell editors' and form controls' state, made on first use.
    TFormsState& Forms();
    // One step of the Enter move (Ended: it stops without a target) and of
    // the Tab move; false when the step went nowhere.
    bool StepEnterTarget(int& ACol, int& ARow, bool Forward, bool& Ended);
    bool StepTabTarget(bool Backward);
    // Down, End, PgDn, Left and Right on the last row with the search footer
    // shown: the platform's move is bracketed so the footer covers no row.
    bool SearchFooterKeyBefore(unsigned short Key, bool& Locked, int& TopRow);
    void SearchFooterKeyAfter(unsigned short Key, bool Locked, int TopRow);

    std::unique_ptr<TEditAnswers> FAnswers;
    const TEditRoles Owner;
    const TGridViewState& View;
    std::optional<TGridSettingsObjects> FPrefs;
    // The grid's own edCustom and edRichEdit editors as the special editors
    // reach them; declared before the edit state, which outlives neither.
    std::shared_ptr<ICellEditorLink> FCustomEditorLink;
    std::shared_ptr<ICellEditorLink> FRichEditorLink;
    std::unique_ptr<TEditState> FState;
    std::unique_ptr<TFormsState> FForms;
};

} // namespace grid
