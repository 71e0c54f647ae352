// Stand-ins for the roles the edit controller alone is handed, one class a role, each recording
// what it is asked to do into the log it is given (questions are not recorded): a test hands those
// its case reaches and writes its own only for the role its case checks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "grid/interact/CellEditorFactory.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/FixedCellEditor.h"
#include "grid/interact/SpecialEditors.h"
#include "grid/interact/tests/CallRecorder.h"
#include "grid/interact/tests/SharedRoleFakes.h"
#include "platform/classes/StringList.h"
#include "platform/ui/WinControl.h"

// Plain text cells.
class TFakeEditCellKinds : public grid::TEditCellKinds {
public:
    // Only binds the reference and records nothing, so building a fake leaves no entry in the log.
    // The log is not copied: it must live as long as calls can reach the fake.
    explicit TFakeEditCellKinds(TCallRecorder& Log) : FLog(Log) {}
    TCellType GetCellType(int, int) override { return {}; }
    // The editor type comes back through the reference, which is left as the caller set it, so the
    // caller's starting value stands. Unlike GetCellType, the call leaves an entry, such as
    // "GetEditorTypeForShow 2,3" for column 2, row 3.
    void GetEditorTypeForShow(int ACol, int ARow, TEditorType&) override { FLog.Record("GetEditorTypeForShow", ACol, ARow); }
    void GetEditorTypeForStore(int ACol, int ARow, TEditorType&) override { FLog.Record("GetEditorTypeForStore", ACol, ARow); }
    bool DoHasComboBox(int, int) override { return {}; }

private:
    // A reference to the one log the fakes share, so taking the calls from that log empties it for
    // every role at once.
    TCallRecorder& FLog;
};

// Empty cells.
class TRecordingEditCellValues : public grid::TEditCellValues {
public:
    explicit TRecordingEditCellValues(TCallRecorder& Log) : FLog(Log) {}
    // The text is dropped and only the cell is logged. A case that checks what was written needs
    // its own override.
    void SetWideCells(int ACol, int ARow, const std::u16string&) override { FLog.Record("SetWideCells", ACol, ARow); }
    std::string CurrentCell() override { return {}; }
    // Stores nothing: CurrentCell still returns an empty string afterwards, so a value set here
    // cannot be read back.
    void SetCurrentCell(const std::string&) override { FLog.Record("SetCurrentCell"); }
    void CellValueChanged(int ACol, int ARow) override { FLog.Record("CellValueChanged", ACol, ARow); }
    // The flag is not logged, so marking row 4 modified and clearing it again both read
    // "SetRowModified 4".
    void SetRowModified(int ARow, bool) override { FLog.Record("SetRowModified", ARow); }
    // False for any text, and no entry: the log does not show that a validation was asked for.
    // ValidateCellWide answers the same way.
    bool ValidateCell(const std::string&) override { return {}; }
    bool ValidateCellWide(const std::string&) override { return {}; }

private:
    TCallRecorder& FLog;
};

// Settings that ask for nothing beyond plain editing; changes of the options recorded.
class TRecordingEditSettings : public grid::TEditSettingsAccess {
public:
    explicit TRecordingEditSettings(TCallRecorder& Log) : FLog(Log) {}
    // The options passed in are neither kept nor logged. A case that reads them back from the grid
    // needs an override that applies them.
    void SetEditOptions(TGridOptions) override { FLog.Record("SetEditOptions"); }
    bool HasRowIndicator() override { return {}; }
    bool EditorWantsTab() override { return {}; }

private:
    TCallRecorder& FLog;
};

// Steps recorded; the current cell does not move and no editor is open.
class TRecordingEditSteering : public grid::TEditSteering {
public:
    explicit TRecordingEditSteering(TCallRecorder& Log) : FLog(Log) {}
    // No row becomes current through this; code that reads the position afterwards finds it where
    // it was.
    void MoveToFirstRow() override { FLog.Record("MoveToFirstRow"); }
    void ScrollAboveSearchFooter() override { FLog.Record("ScrollAboveSearchFooter"); }

private:
    TCallRecorder& FLog;
};

// A grid with no window behind it that makes no editors.
class TRecordingEditWindow : public grid::TEditWindow {
public:
    explicit TRecordingEditWindow(TCallRecorder& Log) : FLog(Log) {}
    // The old cell comes column first but the new one row first, and the log keeps that order:
    // going from column 1, row 2 to column 3, row 5 reads "RepaintActiveHeaders 1,2,5,3".
    void RepaintActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol) override { FLog.Record("RepaintActiveHeaders", OldCol, OldRow, NewRow, NewCol); }
    void ShowFocusWindow(const TRect&) override { FLog.Record("ShowFocusWindow"); }
    void HideFocusWindow() override { FLog.Record("HideFocusWindow"); }
    void RepaintRow(int ARow) override { FLog.Record("RepaintRow", ARow); }
    TWinControl* SearchEdit() override { return {}; }
    TEditLink* OwnEditLink() override { return {}; }
    // The links and editors from here down to MakeRegisteredEditor all come back as null pointers
    // and leave no entry, so the log cannot tell whether one was asked for.
    std::shared_ptr<grid::ICellEditorLink> MakeRichEditorLink() override { return {}; }
    std::shared_ptr<grid::ICellEditorLink> MakeCustomEditorLink(grid::TEditController&) override { return {}; }
    std::unique_ptr<grid::TFixedCellEditor> MakeFixedEditor(grid::TEditController&) override { return {}; }
    // Null, so the controller runs, and is destroyed, without special editors; the F2 cases rely
    // on it coping with that.
    std::unique_ptr<grid::TSpecialEditors> MakeSpecialEditors(grid::TEditController&) override { return {}; }
    grid::ICellEditorLink* MakeRegisteredEditor(TEditorType, grid::TSpecialEditors&) override { return {}; }

private:
    TCallRecorder& FLog;
};

// No filter lists; what the controller asks of them recorded.
class TRecordingFilterLists : public grid::TEditFilterLists {
public:
    explicit TRecordingFilterLists(TCallRecorder& Log) : FLog(Log) {}
    bool DoGetColumnFilter(int) override { return {}; }
    bool HandlesGetColumnFilter() override { return {}; }
    void FilterListSelect(int ItemIndex) override { FLog.Record("FilterListSelect", ItemIndex); }
    // One entry a call, however many conditions the list holds, none included; the conditions
    // themselves are dropped.
    void FilterOnConditions(int ACol, const std::vector<std::string>&) override { FLog.Record("FilterOnConditions", ACol); }

private:
    TCallRecorder& FLog;
};

// No check boxes or radio buttons; clicks and the clipboard recorded.
class TRecordingEditCellControls : public grid::TEditCellControls {
public:
    explicit TRecordingEditCellControls(TCallRecorder& Log) : FLog(Log) {}
    // Toggles nothing and, though it is more than a question, leaves no entry. A case that follows
    // a click has to look for "DoCheckBoxClick" instead.
    bool ToggleCheck(int, int, bool) override { return {}; }
    // Returns false and leaves the state reference untouched, so a caller that reads it anyway
    // sees its own starting value.
    bool GetCheckBoxState(int, int, bool&) override { return {}; }
    // The new state is dropped: checking and unchecking the box in column 1, row 2 both read
    // "DoCheckBoxClick 1,2".
    void DoCheckBoxClick(int ACol, int ARow, bool) override { FLog.Record("DoCheckBoxClick", ACol, ARow); }
    void PickRadioButton(int ACol, int ARow) override { FLog.Record("PickRadioButton", ACol, ARow); }

private:
    TCallRecorder& FLog;
};

// Row changes and their events recorded.
class TRecordingRowChanges : public grid::TEditRowChanges {
public:
    explicit TRecordingRowChanges(TCallRecorder& Log) : FLog(Log) {}
    // The permission stays as the caller set it, so its starting value decides whether the insert
    // goes on. The other questions here that answer through a bool reference, from DoCanAddRow to
    // RaiseCanDeleteRow, work the same way.
    void DoCanInsertRow(int ARow, bool&) override { FLog.Record("DoCanInsertRow", ARow); }
    void DoCanAddRow(bool&) override { FLog.Record("DoCanAddRow"); }
    // Does not pass the call on to RaiseAutoDeleteRow. The two names are logged apart, so each
    // entry shows a call made directly to that method.
    void DoAutoDeleteRow(int ARow) override { FLog.Record("DoAutoDeleteRow", ARow); }
    // No row is added, so a row count read after this call has not grown because of it.
    void InsertGridRow(int ARow) override { FLog.Record("InsertGridRow", ARow); }
    void ClearRows(int RowIndex, int RCount) override { FLog.Record("ClearRows", RowIndex, RCount); }
    void RemoveChildRow(int ARow) override { FLog.Record("RemoveChildRow", ARow); }
    void AddRow() override { FLog.Record("AddRow"); }
    void CalcFooter(int ACol) override { FLog.Record("CalcFooter", ACol); }
    void RaiseAutoInsertRow(int ARow) override { FLog.Record("RaiseAutoInsertRow", ARow); }
    void RaiseAutoAddRow(int ARow) override { FLog.Record("RaiseAutoAddRow", ARow); }
    void RaiseCanAddRow(bool&) override { FLog.Record("RaiseCanAddRow"); }
    void RaiseAutoInsertCol(int ACol) override { FLog.Record("RaiseAutoInsertCol", ACol); }
    void RaiseCanDeleteRow(int ARow, bool&) override { FLog.Record("RaiseCanDeleteRow", ARow); }
    void RaiseAutoDeleteRow(int ARow) override { FLog.Record("RaiseAutoDeleteRow", ARow); }

private:
    TCallRecorder& FLog;
};

// Events recorded; the grid handles none of those it is asked about.
class TRecordingEditEvents : public grid::TEditEvents {
public:
    explicit TRecordingEditEvents(TCallRecorder& Log) : FLog(Log) {}
    void RaiseEditingDone() override { FLog.Record("RaiseEditingDone"); }
    void RaiseEditCellDone(int ACol, int ARow) override { FLog.Record("RaiseEditCellDone", ACol, ARow); }
    void RaiseUnitChanged(int ACol, int ARow, const std::string&) override { FLog.Record("RaiseUnitChanged", ACol, ARow); }
    // Only the cell is logged. Record casts its arguments to int, so a date passed along as 2.75
    // would show up as 2.
    void RaiseDateTimeChange(int ACol, int ARow, double) override { FLog.Record("RaiseDateTimeChange", ACol, ARow); }
    // Empty on purpose of neither role nor log: the call leaves no trace, so a case about edit
    // changes must override it.
    void RaiseEditChange(int, int, const std::string&) override {}
    // Row first, unlike RaiseDateTimeChange: for column 1, row 4 this reads
    // "RaiseDatePickerCloseUp 4,1" and the other "RaiseDateTimeChange 1,4". Expected strings must
    // follow the order of each method.
    void RaiseDatePickerCloseUp(int ARow, int ACol) override { FLog.Record("RaiseDatePickerCloseUp", ARow, ACol); }
    void RaiseDatePickerDropDown(int ARow, int ACol) override { FLog.Record("RaiseDatePickerDropDown", ARow, ACol); }
    // Text and verdict are both references and both stay as passed, so the value goes on unaltered
    // and the caller's own starting verdict holds.
    void RaiseCellValidate(int ACol, int ARow, std::string&, bool&) override { FLog.Record("RaiseCellValidate", ACol, ARow); }
    void RaiseCellValidateWide(int ACol, int ARow, std::string&, bool&) override { FLog.Record("RaiseCellValidateWide", ACol, ARow); }
    void RaiseComboChange(int ACol, int ARow, int, const std::string&, TObject*) override
    {
        FLog.Record("RaiseComboChange", ACol, ARow);
    }
    // The number and the flag are dropped here and in the three spin events below, so clicks that
    // differ only in those give equal entries.
    void RaiseSpinClick(int ACol, int ARow, int, bool) override { FLog.Record("RaiseSpinClick", ACol, ARow); }
    void RaiseFloatSpinClick(int ACol, int ARow, double, bool) override { FLog.Record("RaiseFloatSpinClick", ACol, ARow); }
    void RaiseDateSpinClick(int ACol, int ARow, double, bool) override { FLog.Record("RaiseDateSpinClick", ACol, ARow); }
    void RaiseTimeSpinClick(int ACol, int ARow, double, bool) override { FLog.Record("RaiseTimeSpinClick", ACol, ARow); }
    // False with the date left unwritten: the caller may not take a value from the reference after
    // this answer.
    bool RaiseCustomStrToDate(const std::string&, double&) override { return false; }
    bool RaiseGetEditorType(int, int, TEditorType&) override { return false; }
    bool RaiseHasComboBox(int, int, bool&) override { return false; }
    bool RaiseHasSpinEdit(int, int, bool&) override { return false; }
    void RaiseGetEditText(int ACol, int ARow, std::string&) override { FLog.Record("RaiseGetEditText", ACol, ARow); }
    void RaiseRowChanging(int OldRow, int NewRow, bool&) override { FLog.Record("RaiseRowChanging", OldRow, NewRow); }
    void RaiseColChanging(int OldCol, int NewCol, bool&) override { FLog.Record("RaiseColChanging", OldCol, NewCol); }
    // Both cells go row first, while DoCellChanging takes the column first. A move from column 1,
    // row 4 to column 2, row 5 reads "RaiseCellChanging 4,1,5,2" here and "DoCellChanging 2,5"
    // there.
    void RaiseCellChanging(int OldRow, int OldCol, int NewRow, int NewCol, bool&) override { FLog.Record("RaiseCellChanging", OldRow, OldCol, NewRow, NewCol); }
    void RaiseCanEditCell(int ARow, int ACol, bool&) override { FLog.Record("RaiseCanEditCell", ARow, ACol); }
    // Logs the cell being left only. The target row, the target column and the flag keep the
    // caller's values, so the advance is not redirected.
    void RaiseAutoAdvance(int OldRow, int OldCol, int&, int&, bool&) override { FLog.Record("RaiseAutoAdvance", OldRow, OldCol); }
    void RaiseClipboardCut(bool&) override { FLog.Record("RaiseClipboardCut"); }
    void RaiseClipboardPaste(bool&) override { FLog.Record("RaiseClipboardPaste"); }
    void RaiseClipboardCopy(bool&) override { FLog.Record("RaiseClipboardCopy"); }
    // The key stays unchanged and the answer is false. The entry carries no key code: it shows
    // that some key was reported, not which one, which is all the read-only F2 case looks for.
    bool RaiseKeyDown(unsigned short&, TShiftState) override
    {
        FLog.Record("RaiseKeyDown");
        return false;
    }
    // Exchanges nothing: both handlers stay where they were, and only the request shows in the
    // log.
    void SwapMouseEvents(TMouseEvent&, TMouseEvent&) override { FLog.Record("SwapMouseEvents"); }
    void RaiseControlClick(int ARow, int ACol, const std::string&, const std::string&, const std::string&) override { FLog.Record("RaiseControlClick", ARow, ACol); }
    void RaiseControlEditDone(int ARow, int ACol, const std::string&, const std::string&, const std::string&) override { FLog.Record("RaiseControlEditDone", ARow, ACol); }
    // Adds no items to the list and leaves the flag and the index as they came, so the caller goes
    // on with what it had prepared.
    void RaiseControlComboList(int ARow, int ACol, const std::string&, const std::string&, const std::string&, TStrings*, bool&, int&) override { FLog.Record("RaiseControlComboList", ARow, ACol); }
    // Leaves no entry, unlike RaiseControlComboList; a case about the selection needs its own
    // override.
    void RaiseControlComboSelect(int, int, int, const std::string&, const std::string&) override {}

private:
    TCallRecorder& FLog;
};

// The platform grid's steps recorded; it lets every cell be selected and shown.
class TRecordingBaseSteps : public grid::TEditBaseSteps {
public:
    explicit TRecordingBaseSteps(TCallRecorder& Log) : FLog(Log) {}
    bool BaseCanEditShow() override { return true; }
    // Accepts any cell, so with this answer a refused move has its cause elsewhere, as in
    // DoCellChanging while RefuseMoves is set.
    bool BaseSelectCell(int, int) override { return true; }
    // The platform grid's key handling does not run, so no editor opens through it. That is why
    // the "editing grid" F2 case expects this entry and yet no editor shown.
    void BaseWMKeyDown(TMessage&) override { FLog.Record("BaseWMKeyDown"); }
    // The key is a reference left unchanged, so it is not used up here, and its code is not
    // logged.
    void BaseKeyDown(unsigned short&, TShiftState) override { FLog.Record("BaseKeyDown"); }
    void BaseKeyUp(unsigned short&, TShiftState) override { FLog.Record("BaseKeyUp"); }
    void BaseKeyPress(char32_t&) override { FLog.Record("BaseKeyPress"); }
    void BaseMouseDown(TMouseButton, TShiftState, int X, int Y) override { FLog.Record("BaseMouseDown", X, Y); }
    void BaseMouseUp(TMouseButton, TShiftState, int X, int Y) override { FLog.Record("BaseMouseUp", X, Y); }
    void BaseSetFocus(TMessage&) override { FLog.Record("BaseSetFocus"); }
    void BaseEnter(TMessage&) override { FLog.Record("BaseEnter"); }
    void BaseKillFocus(TMessage&) override { FLog.Record("BaseKillFocus"); }
    void BaseClick() override { FLog.Record("BaseClick"); }
    // Separate from BaseKeyDown: neither calls the other, so the log tells which of the two paths
    // a key took.
    void KeyDown(unsigned short&, TShiftState) override { FLog.Record("KeyDown"); }
    void EditorKeyDown(unsigned short&, TShiftState) override { FLog.Record("EditorKeyDown"); }
    void EditorWMKeyDown(TMessage&) override { FLog.Record("EditorWMKeyDown"); }

private:
    TCallRecorder& FLog;
};

// Steps recorded; a change of the current cell is refused while RefuseMoves is set, as the
// application's changing events may.
class TRecordingEditGridSteps : public grid::TEditGridSteps {
public:
    // Read afresh at every DoCellChanging, so a test can allow one move and refuse the next with
    // the same owner. It stays in force until set back.
    bool RefuseMoves = false;

    explicit TRecordingEditGridSteps(TCallRecorder& Log) : FLog(Log) {}
    // The F2 cases compare the whole string, "StoreOldCellValue 1,1". Logging another argument or
    // changing the order would make the positive check fail and let the negative one pass
    // unnoticed.
    void StoreOldCellValue(int ACol, int ARow) override { FLog.Record("StoreOldCellValue", ACol, ARow); }
    void StoreEditorText(int ACol, int ARow, const std::string&) override { FLog.Record("StoreEditorText", ACol, ARow); }
    void RestoreCellFromCache() override { FLog.Record("RestoreCellFromCache"); }
    void OpenCellEditor(int ACol, int ARow) override { FLog.Record("OpenCellEditor", ACol, ARow); }
    void CloseCellEditor(int ACol, int ARow) override { FLog.Record("CloseCellEditor", ACol, ARow); }
    void DoGetEditorProp(int ACol, int ARow) override { FLog.Record("DoGetEditorProp", ACol, ARow); }
    void DoFixedEdit(int ACol, int ARow, TGridFixedCellEditor&, TStrings*) override { FLog.Record("DoFixedEdit", ACol, ARow); }
    void DoCellChanging(int NewCol, int NewRow, bool& Allow) override
    {
        // Logged before the refusal is looked at, so a refused move leaves its entry too: the
        // entry proves that the move was asked about, not that it happened.
        FLog.Record("DoCellChanging", NewCol, NewRow);
        // Allow is only ever lowered. With RefuseMoves off it keeps the caller's value, so a
        // refusal already made is not undone.
        if (RefuseMoves) Allow = false;
    }
    void DoComboDropDown(int ACol, int ARow) override { FLog.Record("DoComboDropDown", ACol, ARow); }
    void DoComboCloseUp(int ACol, int ARow) override { FLog.Record("DoComboCloseUp", ACol, ARow); }
    void DoEllipsClick(const std::string& S, std::string& Result) override
    {
        FLog.Record("DoEllipsClick");
        // Hands the text back unchanged, as if the button's click had edited nothing; without this
        // the caller would find whatever Result held before.
        Result = S;
    }
    void AppendRow() override { FLog.Record("AppendRow"); }
    bool SelectNextRadio(int, int, bool) override { return {}; }
    void F2KeyPressed() override { FLog.Record("F2KeyPressed"); }
    void AdjustSelectAll(TGridRect&) override { FLog.Record("AdjustSelectAll"); }
    void ReportSelection() override { FLog.Record("ReportSelection"); }
    void ForgetSelectedCells() override { FLog.Record("ForgetSelectedCells"); }
    void NotifySelectionChanged(int ACol, int ARow) override { FLog.Record("NotifySelectionChanged", ACol, ARow); }
    // Takes the row the move is to reach. The moves test expects "ReportRowUpdate 3" after an
    // allowed SelectCell(2, 3) and no "ReportRowUpdate 4" once moves are refused.
    void ReportRowUpdate(int NewRow) override { FLog.Record("ReportRowUpdate", NewRow); }
    void NotifyCellEdited(int ACol, int ARow) override { FLog.Record("NotifyCellEdited", ACol, ARow); }
    // Text and position are dropped; the one number in the entry is SelStart.
    void ShowEditHint(const std::string&, TPoint, int SelStart) override { FLog.Record("ShowEditHint", SelStart); }
    // Keeps no mode and leaves no entry: the answer is false whatever was passed before.
    bool SetCellSelectMode(bool) override { return {}; }
    void LoadCellLook(TWinControl&) override { FLog.Record("LoadCellLook"); }
    TColor CellColor(int, int) override { return {}; }
    bool HitTestHTMLText(int, int, const std::string&, THTMLRenderParams&, THTMLRenderResult&) override { return {}; }

private:
    TCallRecorder& FLog;
};

// All eleven edit roles recording into one log; a recording owner derives from it beside the
// shared roles.
class TEditRoleFakes : public TFakeEditCellKinds,
                       public TRecordingEditCellValues,
                       public TRecordingEditSettings,
                       public TRecordingEditSteering,
                       public TRecordingEditWindow,
                       public TRecordingFilterLists,
                       public TRecordingEditCellControls,
                       public TRecordingRowChanges,
                       public TRecordingEditEvents,
                       public TRecordingBaseSteps,
                       public TRecordingEditGridSteps {
public:
    // Every base gets the same log, so calls to different roles stand in one sequence, in the
    // order they were made. The bases have no default constructor: a role added to the list above
    // must be given the log here as well. Each keeps its own private FLog, so a deriving owner
    // cannot record through that name and needs its own way to the log.
    explicit TEditRoleFakes(TCallRecorder& Log)
        : TFakeEditCellKinds(Log), TRecordingEditCellValues(Log),
          TRecordingEditSettings(Log), TRecordingEditSteering(Log), TRecordingEditWindow(Log),
          TRecordingFilterLists(Log), TRecordingEditCellControls(Log), TRecordingRowChanges(Log),
          TRecordingEditEvents(Log), TRecordingBaseSteps(Log), TRecordingEditGridSteps(Log)
    {
    }
};
