// What the edit controller asks of its grid, grouped by role: where the
// current cell is and the shape around it, what editor a cell takes and
// whether it may be edited, the cells' values and their checks, the settings
// editing follows, steering the current cell and the editor, the grid as a
// window, and the grid's events; beside them the platform grid's own steps
// that the grid's overrides extend, and the grid's overridable steps, so that
// a derived grid's versions still run where and when the grid's own did. The
// roles the pointer controller asks for too are declared once, in
// SharedGridRoles.h, and answered once on the grid's side.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "grid/util/GridEnums.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grids/GridTypes.h"
#include "grid/interact/SharedGridRoles.h"

struct THTMLRenderResult;
struct THTMLRenderParams;
class TControlLook;
class TCustomForm;
class TFilter;
class TFilterDropDown;
class TFloatingFooter;
class TSearchFooter;
class TSortSettings;
class TStringList;
class TStrings;
class TWinControl;
class TEditLink;
class TMouseActions;
class TNavigation;
class TQuillGridUndoRedo;
class TQuillInplaceEdit;
class TQuillStringGridCheck;
class TShowModified;

namespace grid {

class TPointerController;
class TEditController;
class TFixedCellEditor;
class TGridModel;
class TSpecialEditors;
class ICellEditorLink;

// The merged areas around a shown cell (display column), as the keys walk
// them, read off the base grid, which keeps them by real column.
class TEditCellPlace {
public:
    explicit TEditCellPlace(const TBaseGrid& Grid) noexcept : FGrid(Grid) {}
    bool IsMergedCell(int ACol, int ARow) const;
    bool IsMergedNonBaseCell(int ACol, int ARow) const;
    // The top-left cell of the merged block a cell belongs to.
    bool IsBaseCell(int ACol, int ARow) const;
    // The columns and rows a merged block's base cell spans.
    TPoint CellSpan(int ACol, int ARow) const;

private:
    const TBaseGrid& FGrid;
};

// What editor a cell takes and whether it may be edited (real column unless said).
class TEditCellKinds {
public:
    // The cell's kind and its editor (display column), as a derived grid decides them.
    virtual TCellType GetCellType(int ACol, int ARow) = 0;
    virtual void GetEditorTypeForShow(int ACol, int ARow, TEditorType& AEditor) = 0;
    virtual void GetEditorTypeForStore(int ACol, int ARow, TEditorType& AEditor) = 0;
    virtual bool DoHasComboBox(int ACol, int ARow) = 0;

protected:
    ~TEditCellKinds() = default;
};

// The cells' values as the grid writes them and the edited text's
// validation (the texts a check box stores and the texts as stored are the
// model's, the texts with markup and the undo list the base grid's).
class TEditCellValues {
public:
    virtual void SetWideCells(int ACol, int ARow, const std::u16string& Value) = 0;
    // The current cell's text, as a derived grid reads and writes it.
    virtual std::string CurrentCell() = 0;
    virtual void SetCurrentCell(const std::string& Value) = 0;
    virtual void CellValueChanged(int ACol, int ARow) = 0;
    virtual void SetRowModified(int ARow, bool Value) = 0;
    // The grid's validation of an edited text, as a derived grid overrides it.
    virtual bool ValidateCell(const std::string& NewValue) = 0;
    virtual bool ValidateCellWide(const std::string& NewValue) = 0;

protected:
    ~TEditCellValues() = default;
};

// The settings editing follows.
class TEditSettingsAccess {
public:
    // The options as an edit permission of the current cell changes them.
    virtual void SetEditOptions(TGridOptions Value) = 0;
    // The fixed column shows the current row's indicator.
    virtual bool HasRowIndicator() = 0;
    // Tab ends a special editor's edit: goTabs is on, or the program validates cells.
    virtual bool EditorWantsTab() = 0;

protected:
    ~TEditSettingsAccess() = default;
};

// Steering the current cell where the string grid adds to the platform
// grid's moves (the current cell moved and its editor shown or hidden are
// the base grid's own).
class TEditSteering {
public:
    // The grid's own step to the first normal row, as a derived grid overrides it.
    virtual void MoveToFirstRow() = 0;
    // The last rows scrolled clear of the search footer.
    virtual void ScrollAboveSearchFooter() = 0;

protected:
    ~TEditSteering() = default;
};

// The grid as a window: its repaints, the focus glow, and the editors it makes.
class TEditWindow {
public:
    virtual void RepaintActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol) = 0;
    virtual void ShowFocusWindow(const TRect& Rect) = 0;
    virtual void HideFocusWindow() = 0;
    virtual void RepaintRow(int ARow) = 0;
    // The search footer's text box, null while it has none.
    virtual TWinControl* SearchEdit() = 0;
    // The program's edit link when it belongs to this grid, else null.
    virtual TEditLink* OwnEditLink() = 0;
    // The grid's rich text and custom editors as special editors, and the
    // editor laid over its fixed cells.
    virtual std::shared_ptr<ICellEditorLink> MakeRichEditorLink() = 0;
    virtual std::shared_ptr<ICellEditorLink> MakeCustomEditorLink(TEditController& Controller) = 0;
    virtual std::unique_ptr<TFixedCellEditor> MakeFixedEditor(TEditController& Controller) = 0;
    // The special editors' host the controller keeps.
    virtual std::unique_ptr<TSpecialEditors> MakeSpecialEditors(TEditController& Controller) = 0;
    // The control of a kind the grid has none of its own for, from the factory
    // a library above the grid registered; null when there is none.
    virtual ICellEditorLink* MakeRegisteredEditor(TEditorType Kind, TSpecialEditors& Host) = 0;

protected:
    ~TEditWindow() = default;
};

// The filter lists under header cells: the column's entries and the filter
// they set (where they drop, their look and the column whose list is open
// are the model's).
class TEditFilterLists {
public:
    // Fills FilterList with the column's (real) entries; false when it has none.
    virtual bool DoGetColumnFilter(int ACol) = 0;
    virtual bool HandlesGetColumnFilter() = 0;
    // An entry chosen from the list, and the ticked entries of a check list.
    virtual void FilterListSelect(int ItemIndex) = 0;
    virtual void FilterOnConditions(int ACol, const std::vector<std::string>& Conditions) = 0;

protected:
    ~TEditFilterLists() = default;
};

// The controls in cells the keys work (real column): check boxes, radio
// groups and radio buttons, cell buttons; and the clipboard.
class TEditCellControls {
public:
    virtual bool ToggleCheck(int ACol, int ARow, bool CheckEditable) = 0;
    virtual bool GetCheckBoxState(int ACol, int ARow, bool& State) = 0;
    virtual void DoCheckBoxClick(int ACol, int ARow, bool State) = 0;
    // A person's pick of a radio button column's row: a step of the grid's history.
    virtual void PickRadioButton(int ACol, int ARow) = 0;

protected:
    ~TEditCellControls() = default;
};

// The rows the keys add and take away (rows as shown), the undo list told
// by the caller, and the footer counted afresh.
class TEditRowChanges {
public:
    // The grid's overridable say on adding and inserting, and its deletion step.
    virtual void DoCanInsertRow(int ARow, bool& CanInsert) = 0;
    virtual void DoCanAddRow(bool& CanAdd) = 0;
    virtual void DoAutoDeleteRow(int ARow) = 0;
    virtual void InsertGridRow(int ARow) = 0;
    virtual void ClearRows(int RowIndex, int RCount) = 0;
    // A child row taken out of its node.
    virtual void RemoveChildRow(int ARow) = 0;
    virtual void AddRow() = 0;
    // Tab past the last column may add a column.
    virtual void CalcFooter(int ACol) = 0;
    virtual void RaiseAutoInsertRow(int ARow) = 0;
    virtual void RaiseAutoAddRow(int ARow) = 0;
    virtual void RaiseCanAddRow(bool& CanAdd) = 0;
    virtual void RaiseAutoInsertCol(int ACol) = 0;
    virtual void RaiseCanDeleteRow(int ARow, bool& CanDelete) = 0;
    virtual void RaiseAutoDeleteRow(int ARow) = 0;

protected:
    ~TEditRowChanges() = default;
};

// The grid's events an edit raises; a raise that answers True or False tells
// whether the program handles the event at all. Cells are as each event passes them.
class TEditEvents {
public:
    virtual void RaiseEditingDone() = 0;
    virtual void RaiseEditCellDone(int ACol, int ARow) = 0;
    virtual void RaiseUnitChanged(int ACol, int ARow, const std::string& NewUnit) = 0;
    virtual void RaiseDateTimeChange(int ACol, int ARow, double ADateTime) = 0;
    virtual void RaiseEditChange(int ACol, int ARow, const std::string& Value) = 0;
    virtual void RaiseDatePickerCloseUp(int ARow, int ACol) = 0;
    virtual void RaiseDatePickerDropDown(int ARow, int ACol) = 0;
    virtual void RaiseCellValidate(int ACol, int ARow, std::string& Value, bool& Valid) = 0;
    virtual void RaiseCellValidateWide(int ACol, int ARow, std::string& Value, bool& Valid) = 0;
    virtual bool RaiseGetEditorType(int ACol, int ARow, TEditorType& AEditor) = 0;
    virtual bool RaiseHasComboBox(int ACol, int ARow, bool& Has) = 0;
    virtual bool RaiseHasSpinEdit(int ACol, int ARow, bool& Has) = 0;
    virtual void RaiseGetEditText(int ACol, int ARow, std::string& Value) = 0;
    virtual void RaiseRowChanging(int OldRow, int NewRow, bool& Allow) = 0;
    virtual void RaiseColChanging(int OldCol, int NewCol, bool& Allow) = 0;
    virtual void RaiseCellChanging(int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow) = 0;
    virtual void RaiseCanEditCell(int ARow, int ACol, bool& CanEdit) = 0;
    virtual void RaiseAutoAdvance(int OldRow, int OldCol, int& NewRow, int& NewCol, bool& Allow) = 0;
    // A combo editor's choice: OnComboChange, then OnComboObjectChange with the item's object.
    virtual void RaiseComboChange(int ACol, int ARow, int ItemIndex, const std::string& Selection,
                                  TObject* Object) = 0;
    // A spin editor stepped, each spin type by its own event.
    virtual void RaiseSpinClick(int ACol, int ARow, int Value, bool Up) = 0;
    virtual void RaiseFloatSpinClick(int ACol, int ARow, double Value, bool Up) = 0;
    virtual void RaiseDateSpinClick(int ACol, int ARow, double Value, bool Up) = 0;
    virtual void RaiseTimeSpinClick(int ACol, int ARow, double Value, bool Up) = 0;
    // The program reads a date text itself (OnCustomStrToDate).
    virtual bool RaiseCustomStrToDate(const std::string& Text, double& Value) = 0;
    // The program's say on a cut, paste or copy by key.
    virtual void RaiseClipboardCut(bool& Allow) = 0;
    virtual void RaiseClipboardPaste(bool& Allow) = 0;
    virtual void RaiseClipboardCopy(bool& Allow) = 0;
    // The program's key-down handler, as the grid's own keys reach it.
    virtual bool RaiseKeyDown(unsigned short& Key, TShiftState Shift) = 0;
    // Exchanges the program's mouse press and release handlers with these:
    // a synthetic click runs with none and gives them back.
    virtual void SwapMouseEvents(TMouseEvent& Down, TMouseEvent& Up) = 0;
    // Form controls in HTML cells, (row, real column).
    virtual void RaiseControlClick(int ARow, int ACol, const std::string& ID, const std::string& Type,
                                   const std::string& Value) = 0;
    virtual void RaiseControlEditDone(int ARow, int ACol, const std::string& ID, const std::string& Type,
                                      const std::string& Value) = 0;
    virtual void RaiseControlComboList(int ARow, int ACol, const std::string& ID, const std::string& Type,
                                       const std::string& Value, TStrings* Values, bool& Edit, int& DropCount) = 0;
    virtual void RaiseControlComboSelect(int ARow, int ACol, int ItemIndex, const std::string& ID,
                                         const std::string& Value) = 0;

protected:
    ~TEditEvents() = default;
};

// The platform grid's own steps under the grid's overrides, and the grid's
// key steps a derived grid's versions extend.
class TEditBaseSteps {
public:
    // The platform grid's own steps, as the grid's overrides call them.
    virtual bool BaseCanEditShow() = 0;
    virtual bool BaseSelectCell(int ACol, int ARow) = 0;
    virtual void BaseWMKeyDown(TMessage& Message) = 0;
    virtual void BaseKeyDown(unsigned short& Key, TShiftState Shift) = 0;
    virtual void BaseKeyUp(unsigned short& Key, TShiftState Shift) = 0;
    virtual void BaseKeyPress(char32_t& Key) = 0;
    virtual void BaseMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void BaseMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void BaseSetFocus(TMessage& Message) = 0;
    virtual void BaseEnter(TMessage& Message) = 0;
    virtual void BaseKillFocus(TMessage& Message) = 0;
    virtual void BaseClick() = 0;
    // The grid's own key-down step (its override, or a derived grid's).
    virtual void KeyDown(unsigned short& Key, TShiftState Shift) = 0;
    // The grid's hooks on the normal editor's key-down step and its key messages.
    virtual void EditorKeyDown(unsigned short& Key, TShiftState Shift) = 0;
    virtual void EditorWMKeyDown(TMessage& Message) = 0;

protected:
    ~TEditBaseSteps() = default;
};

// The grid's overridable steps around an edit.
class TEditGridSteps {
public:
    virtual void StoreOldCellValue(int ACol, int ARow) = 0;
    virtual void StoreEditorText(int ACol, int ARow, const std::string& Value) = 0;
    virtual void RestoreCellFromCache() = 0;
    virtual void OpenCellEditor(int ACol, int ARow) = 0;
    virtual void CloseCellEditor(int ACol, int ARow) = 0;
    virtual void DoGetEditorProp(int ACol, int ARow) = 0;
    // The editor of a fixed cell (display column) about to open: its kind and its list.
    virtual void DoFixedEdit(int ACol, int ARow, TGridFixedCellEditor& AEditor, TStrings* Values) = 0;
    virtual void DoCellChanging(int NewCol, int NewRow, bool& Allow) = 0;
    // A combo editor's list dropped and closed (display column, real row).
    virtual void DoComboDropDown(int ACol, int ARow) = 0;
    virtual void DoComboCloseUp(int ACol, int ARow) = 0;
    // The button of an edit-button or button editor was clicked: the text S becomes Result.
    virtual void DoEllipsClick(const std::string& S, std::string& Result) = 0;
    virtual void AppendRow() = 0;
    virtual bool SelectNextRadio(int ACol, int ARow, bool CheckEditable) = 0;
    virtual void F2KeyPressed() = 0;
    virtual void AdjustSelectAll(TGridRect& R) = 0;
    // The selection as it is, reported through the grid's own step whether
    // or not it changed.
    virtual void ReportSelection() = 0;
    // The disjunct cell list starts over; the selection itself stays.
    virtual void ForgetSelectedCells() = 0;
    // The grid's listeners hear of a move and of an edited cell.
    virtual void NotifySelectionChanged(int ACol, int ARow) = 0;
    // OnRowUpdate hears of the row the current cell moves to.
    virtual void ReportRowUpdate(int NewRow) = 0;
    virtual void NotifyCellEdited(int ACol, int ARow) = 0;
    virtual void ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart) = 0;
    virtual bool SetCellSelectMode(bool Value) = 0;
    // The current cell's colour and font, as the cell is painted, on an editor.
    virtual void LoadCellLook(TWinControl& Editor) = 0;
    // A cell's colour (display column) as it is painted, the special editors' colour.
    virtual TColor CellColor(int ACol, int ARow) = 0;
    // Lays Text out as the cell (display column) draws it, for the hit test Params asks.
    virtual bool HitTestHTMLText(int ACol, int ARow, const std::string& Text, THTMLRenderParams& Params,
                                 THTMLRenderResult& Result) = 0;

protected:
    ~TEditGridSteps() = default;
};

// The roles the edit controller is handed, each a reference to the object
// that answers it; a test hands its own fake for the roles its case
// reaches. EditRolesOf takes each role from the first of the objects that
// answers it. The base grid (Base) is called as it is for what the base
// grid declares: the current cell moved, snapped to the base cell of its
// merged area, its editor shown and hidden, the texts with markup, and,
// through the string grid's overrides, a cell's text stored and a row
// taken away.
struct TEditRoles : TSharedGridRoles {
    // The grid's model, read directly: hidden columns, enabled rows, the
    // texts of cells and check boxes, the filter lists' settings and the
    // column whose list is open. Writes that repaint, are undone or raise
    // events go through the roles.
    TGridModel& Model;
    // The grid is being freed: no editor opens or closes any more.
    const bool& Destroying;
    // The grid's cell checker, null while it has none.
    TQuillStringGridCheck* const& Checker;
    // The grid's pointer controller: the cell scrolled into view, the
    // selection's change reported, the partner grid synced, cell links.
    TPointerController& Pointer;
    // The merged areas, read off the base grid.
    TEditCellPlace Place;
    TEditCellKinds& Kinds;
    TEditCellValues& CellValues;
    TEditSettingsAccess& EditSettings;
    TEditSteering& Steering;
    TEditWindow& Window;
    TEditFilterLists& FilterLists;
    TEditCellControls& CellControls;
    TEditRowChanges& RowChanges;
    TEditEvents& Events;
    TEditBaseSteps& BaseSteps;
    TEditGridSteps& GridSteps;
};

template <class... TObjects>
TEditRoles EditRolesOf(const TCellLayout& Layout, TBaseGrid& Grid, TCellGraphicObjects& Graphics,
                       TGridModel& Model, const bool& Destroying, TQuillStringGridCheck* const& Checker,
                       TPointerController& Pointer, TObjects&... Objects)
{
    return {SharedGridRolesOf(Layout, Grid, Graphics, Objects...),
            Model,
            Destroying,
            Checker,
            Pointer,
            TEditCellPlace(Grid),
            RoleFrom<TEditCellKinds>(Objects...),
            RoleFrom<TEditCellValues>(Objects...),
            RoleFrom<TEditSettingsAccess>(Objects...),
            RoleFrom<TEditSteering>(Objects...),
            RoleFrom<TEditWindow>(Objects...),
            RoleFrom<TEditFilterLists>(Objects...),
            RoleFrom<TEditCellControls>(Objects...),
            RoleFrom<TEditRowChanges>(Objects...),
            RoleFrom<TEditEvents>(Objects...),
            RoleFrom<TEditBaseSteps>(Objects...),
            RoleFrom<TEditGridSteps>(Objects...)};
}

// One object answering every role, handed to the controller to keep.
class TEditAnswers {
public:
    virtual ~TEditAnswers() = default;
    virtual TEditRoles Roles() = 0;
};

} // namespace grid
