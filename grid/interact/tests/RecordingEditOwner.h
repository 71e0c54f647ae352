// A stand-in for the string grid that answers the edit controller's
// questions from a small fixed layout and records what the controller asks
// it to do. No grid and no grid window stand behind it; it makes no special
// editors.
#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid/interact/tests/CallRecorder.h"
#include "grid/interact/tests/SharedRoleFakes.h"
#include "grid/interact/tests/StandaloneSettings.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/FixedCellEditor.h"
#include "grid/interact/SpecialEditors.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/SortSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/settings/SearchFooter.h"
#include "grid/interact/CellEditorFactory.h"
#include "platform/classes/StringList.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/grids/GridViewState.h"

// Every cell may be edited unless Editable is cleared; the current cell is
// View's. Each action is recorded as its name and its whole-number
// arguments, such as "StoreOldCellValue 1,1"; questions are not recorded.
class TRecordingEditOwner final : public TCallRecorder,
                                  public TSharedRoleFakes,
                                  public grid::TEditCellPlace,
                                  public grid::TEditCellKinds,
                                  public grid::TEditCellValues,
                                  public grid::TEditSettingsAccess,
                                  public grid::TEditSteering,
                                  public grid::TEditWindow,
                                  public grid::TEditFilterLists,
                                  public grid::TEditCellControls,
                                  public grid::TEditRowChanges,
                                  public grid::TEditEvents,
                                  public grid::TEditBaseSteps,
                                  public grid::TEditGridSteps,
                                  public grid::TEditAnswers {
public:
    TGridViewState View;
    TStandaloneSettings Set;
    // The application's changing events refuse every move of the current cell.
    bool RefuseMoves = false;

    TRecordingEditOwner() : TSharedRoleFakes(*this, View) {}

    int TotalColCount() override { return Cols; }
    bool IsMergedCell(int, int) override { return {}; }
    bool IsMergedNonBaseCell(int, int) override { return {}; }
    bool IsBaseCell(int, int) override { return true; }
    TPoint CellSpan(int, int) override { return {}; }
    bool IsHiddenColumn(int) override { return {}; }
    int NumHiddenColumns() override { return {}; }
    bool IsLastDataRow() override { return {}; }
    TGridCoord MouseCoord(int, int) override { return {}; }
    int EffectiveFixedCols() override { return 1; }
    bool RowEnabled(int) override { return true; }
    bool IsCellEditable(int, int) override { return Editable; }
    bool ReadOnly(int, int) override { return {}; }
    TCellType GetCellType(int, int) override { return {}; }
    void GetEditorTypeForShow(int ACol, int ARow, TEditorType&) override { Record("GetEditorTypeForShow", ACol, ARow); }
    void GetEditorTypeForStore(int ACol, int ARow, TEditorType&) override { Record("GetEditorTypeForStore", ACol, ARow); }
    bool DoHasComboBox(int, int) override { return {}; }
    const std::string& GetGridCell(int, int) override { return NoText; }
    const std::string& Cells(int, int) override { return NoText; }
    std::string GetCellEx(int, int) override { return {}; }
    void SetWideCells(int ACol, int ARow, const std::u16string&) override { Record("SetWideCells", ACol, ARow); }
    std::string CurrentCell() override { return {}; }
    void SetCurrentCell(const std::string&) override { Record("SetCurrentCell"); }
    void CellValueChanged(int ACol, int ARow) override { Record("CellValueChanged", ACol, ARow); }
    void SetRowModified(int ARow, bool) override { Record("SetRowModified", ARow); }
    bool ValidateCell(const std::string&) override { return {}; }
    bool ValidateCellWide(const std::string&) override { return {}; }
    TQuillStringGridCheck* CellChecker() override { return {}; }
    const std::string& CheckTrue() override { return CheckedText; }
    const std::string& CheckFalse() override { return UncheckedText; }
    void SetEditOptions(TGridOptions) override { Record("SetEditOptions"); }
    bool EditWithTags() override { return {}; }
    bool UseEnabledRows() override { return {}; }
    bool SelectionRectangle() override { return {}; }
    bool HasRowIndicator() override { return {}; }
    bool EditorWantsTab() override { return {}; }
    bool MoveCurrent(int, int, bool, bool) override { return {}; }
    void Select() override { Record("Select"); }
    void MoveToNextEditCell(int ACol, int ARow, bool, bool, bool, bool) override { Record("MoveToNextEditCell", ACol, ARow); }
    void MoveToNextTabCell(bool) override { Record("MoveToNextTabCell"); }
    void MoveToFirstRow() override { Record("MoveToFirstRow"); }
    void ScrollInView(int ACol, int ARow) override { Record("ScrollInView", ACol, ARow); }
    void ScrollAboveSearchFooter() override { Record("ScrollAboveSearchFooter"); }
    void ShowEditor() override { Record("ShowEditor"); }
    void HideEditor() override { Record("HideEditor"); }
    void HideInplaceEdit() override { Record("HideInplaceEdit"); }
    bool EditMode() override { return {}; }
    HWND Handle() override { return {}; }
    void RepaintActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol) override { Record("RepaintActiveHeaders", OldCol, OldRow, NewRow, NewCol); }
    void ShowFocusWindow(const TRect&) override { Record("ShowFocusWindow"); }
    void HideFocusWindow() override { Record("HideFocusWindow"); }
    TWinControl& Control() override { return Window; }
    TWinControl* Parent() override { return {}; }
    LRESULT Perform(unsigned, WPARAM, LPARAM) override { return {}; }
    void RepaintRow(int ARow) override { Record("RepaintRow", ARow); }
    TWinControl* SearchEdit() override { return {}; }
    TQuillInplaceEdit* NormalEdit() override { return {}; }
    TEditLink* OwnEditLink() override { return {}; }
    std::shared_ptr<grid::ICellEditorLink> MakeRichEditorLink() override { return {}; }
    std::shared_ptr<grid::ICellEditorLink> MakeCustomEditorLink(grid::TEditController&) override { return {}; }
    std::unique_ptr<grid::TFixedCellEditor> MakeFixedEditor(grid::TEditController&) override { return {}; }
    std::unique_ptr<grid::TSpecialEditors> MakeSpecialEditors(grid::TEditController&) override { return {}; }
    grid::TEditRoles Roles() override { return grid::EditRolesOf(*this); }
    grid::ICellEditorLink* MakeRegisteredEditor(TEditorType, grid::TSpecialEditors&) override { return {}; }
    int FilterDropDownRow() override { return {}; }
    bool FilterDropDownAuto() override { return {}; }
    bool FilterDropDownCheck() override { return {}; }
    int FilterCol() override { return {}; }
    void SetFilterCol(int Value) override { Record("SetFilterCol", Value); }
    void HideFilterDropDown() override { Record("HideFilterDropDown"); }
    bool DoGetColumnFilter(int) override { return {}; }
    bool HandlesGetColumnFilter() override { return {}; }
    void FilterListSelect(int ItemIndex) override { Record("FilterListSelect", ItemIndex); }
    void FilterOnConditions(int ACol, const std::vector<std::string>&) override { Record("FilterOnConditions", ACol); }
    bool ToggleCheck(int, int, bool) override { return {}; }
    bool GetCheckBoxState(int, int, bool&) override { return {}; }
    void DoCheckBoxClick(int ACol, int ARow, bool) override { Record("DoCheckBoxClick", ACol, ARow); }
    bool GetRadioIdx(int, int, int&) override { return {}; }
    bool HasRadioButton(int, int) override { return {}; }
    void SetRadioButtonColumnIndex(int ACol, int Index) override { Record("SetRadioButtonColumnIndex", ACol, Index); }
    void CutSelectionToClipboard() override { Record("CutSelectionToClipboard"); }
    void PasteSelectionFromClipboard() override { Record("PasteSelectionFromClipboard"); }
    void CopySelectionToClipboard() override { Record("CopySelectionToClipboard"); }
    void DoCanInsertRow(int ARow, bool&) override { Record("DoCanInsertRow", ARow); }
    void DoCanAddRow(bool&) override { Record("DoCanAddRow"); }
    void DoAutoDeleteRow(int ARow) override { Record("DoAutoDeleteRow", ARow); }
    void InsertGridRow(int ARow) override { Record("InsertGridRow", ARow); }
    void ClearRows(int RowIndex, int RCount) override { Record("ClearRows", RowIndex, RCount); }
    int GetParentRow(int) override { return {}; }
    void RemoveNormalRow(int ARow) override { Record("RemoveNormalRow", ARow); }
    void RemoveChildRow(int ARow) override { Record("RemoveChildRow", ARow); }
    void SetGridCell(int ACol, int ARow, const std::string&) override { Record("SetGridCell", ACol, ARow); }
    void AddRow() override { Record("AddRow"); }
    void CalcFooter(int ACol) override { Record("CalcFooter", ACol); }
    void RaiseAutoInsertRow(int ARow) override { Record("RaiseAutoInsertRow", ARow); }
    void RaiseAutoAddRow(int ARow) override { Record("RaiseAutoAddRow", ARow); }
    void RaiseCanAddRow(bool&) override { Record("RaiseCanAddRow"); }
    void RaiseAutoInsertCol(int ACol) override { Record("RaiseAutoInsertCol", ACol); }
    void RaiseCanDeleteRow(int ARow, bool&) override { Record("RaiseCanDeleteRow", ARow); }
    void RaiseAutoDeleteRow(int ARow) override { Record("RaiseAutoDeleteRow", ARow); }
    void RaiseEditingDone() override { Record("RaiseEditingDone"); }
    void RaiseEditCellDone(int ACol, int ARow) override { Record("RaiseEditCellDone", ACol, ARow); }
    void RaiseUnitChanged(int ACol, int ARow, const std::string&) override { Record("RaiseUnitChanged", ACol, ARow); }
    void RaiseDateTimeChange(int ACol, int ARow, double) override { Record("RaiseDateTimeChange", ACol, ARow); }
    bool HandlesEditChange() override { return {}; }
    void RaiseEditChange(int ACol, int ARow, const std::string&) override { Record("RaiseEditChange", ACol, ARow); }
    void RaiseDatePickerCloseUp(int ARow, int ACol) override { Record("RaiseDatePickerCloseUp", ARow, ACol); }
    void RaiseDatePickerDropDown(int ARow, int ACol) override { Record("RaiseDatePickerDropDown", ARow, ACol); }
    void RaiseCellValidate(int ACol, int ARow, std::string&, bool&) override { Record("RaiseCellValidate", ACol, ARow); }
    void RaiseCellValidateWide(int ACol, int ARow, std::string&, bool&) override { Record("RaiseCellValidateWide", ACol, ARow); }
    void RaiseComboChange(int ACol, int ARow, int, const std::string&, TObject*) override
    {
        Record("RaiseComboChange", ACol, ARow);
    }
    void RaiseSpinClick(int ACol, int ARow, int, bool) override { Record("RaiseSpinClick", ACol, ARow); }
    void RaiseFloatSpinClick(int ACol, int ARow, double, bool) override { Record("RaiseFloatSpinClick", ACol, ARow); }
    void RaiseDateSpinClick(int ACol, int ARow, double, bool) override { Record("RaiseDateSpinClick", ACol, ARow); }
    void RaiseTimeSpinClick(int ACol, int ARow, double, bool) override { Record("RaiseTimeSpinClick", ACol, ARow); }
    bool HandlesCustomStrToDate() override { return {}; }
    void RaiseCustomStrToDate(const std::string&, double&) override { Record("RaiseCustomStrToDate"); }
    bool HandlesGetEditorType() override { return {}; }
    void RaiseGetEditorType(int ACol, int ARow, TEditorType&) override { Record("RaiseGetEditorType", ACol, ARow); }
    bool HandlesHasComboBox() override { return {}; }
    void RaiseHasComboBox(int ACol, int ARow, bool&) override { Record("RaiseHasComboBox", ACol, ARow); }
    bool HandlesHasSpinEdit() override { return {}; }
    void RaiseHasSpinEdit(int ACol, int ARow, bool&) override { Record("RaiseHasSpinEdit", ACol, ARow); }
    void RaiseGetEditText(int ACol, int ARow, std::string&) override { Record("RaiseGetEditText", ACol, ARow); }
    void RaiseRowChanging(int OldRow, int NewRow, bool&) override { Record("RaiseRowChanging", OldRow, NewRow); }
    void RaiseColChanging(int OldCol, int NewCol, bool&) override { Record("RaiseColChanging", OldCol, NewCol); }
    void RaiseCellChanging(int OldRow, int OldCol, int NewRow, int NewCol, bool&) override { Record("RaiseCellChanging", OldRow, OldCol, NewRow, NewCol); }
    void RaiseCanEditCell(int ARow, int ACol, bool&) override { Record("RaiseCanEditCell", ARow, ACol); }
    void RaiseAutoAdvance(int OldRow, int OldCol, int&, int&, bool&) override { Record("RaiseAutoAdvance", OldRow, OldCol); }
    void RaiseClipboardCut(bool&) override { Record("RaiseClipboardCut"); }
    void RaiseClipboardPaste(bool&) override { Record("RaiseClipboardPaste"); }
    void RaiseClipboardCopy(bool&) override { Record("RaiseClipboardCopy"); }
    bool HandlesKeyDown() override { return {}; }
    void RaiseKeyDown(unsigned short&, TShiftState) override { Record("RaiseKeyDown"); }
    void SwapMouseEvents(TMouseEvent&, TMouseEvent&) override { Record("SwapMouseEvents"); }
    void RaiseControlClick(int ARow, int ACol, const std::string&, const std::string&, const std::string&) override { Record("RaiseControlClick", ARow, ACol); }
    void RaiseControlEditDone(int ARow, int ACol, const std::string&, const std::string&, const std::string&) override { Record("RaiseControlEditDone", ARow, ACol); }
    void RaiseControlComboList(int ARow, int ACol, const std::string&, const std::string&, const std::string&, TStrings*, bool&, int&) override { Record("RaiseControlComboList", ARow, ACol); }
    bool HandlesControlComboSelect() override { return {}; }
    void RaiseControlComboSelect(int ARow, int ACol, int ItemIndex, const std::string&, const std::string&) override { Record("RaiseControlComboSelect", ARow, ACol, ItemIndex); }
    bool Destroying() const override { return {}; }
    bool BaseCanEditShow() override { return true; }
    bool BaseSelectCell(int, int) override { return true; }
    void BaseWMKeyDown(TMessage&) override { Record("BaseWMKeyDown"); }
    void BaseKeyDown(unsigned short&, TShiftState) override { Record("BaseKeyDown"); }
    void BaseKeyUp(unsigned short&, TShiftState) override { Record("BaseKeyUp"); }
    void BaseKeyPress(char32_t&) override { Record("BaseKeyPress"); }
    void BaseMouseDown(TMouseButton, TShiftState, int X, int Y) override { Record("BaseMouseDown", X, Y); }
    void BaseMouseUp(TMouseButton, TShiftState, int X, int Y) override { Record("BaseMouseUp", X, Y); }
    void BaseSetFocus(TMessage&) override { Record("BaseSetFocus"); }
    void BaseEnter(TMessage&) override { Record("BaseEnter"); }
    void BaseKillFocus(TMessage&) override { Record("BaseKillFocus"); }
    void BaseClick() override { Record("BaseClick"); }
    void KeyDown(unsigned short&, TShiftState) override { Record("KeyDown"); }
    void EditorKeyDown(unsigned short&, TShiftState) override { Record("EditorKeyDown"); }
    void EditorWMKeyDown(TMessage&) override { Record("EditorWMKeyDown"); }
    bool HasCustomBorders() override { return {}; }
    void StoreOldCellValue(int ACol, int ARow) override { Record("StoreOldCellValue", ACol, ARow); }
    void StoreEditorText(int ACol, int ARow, const std::string&) override { Record("StoreEditorText", ACol, ARow); }
    void RestoreCellFromCache() override { Record("RestoreCellFromCache"); }
    void OpenCellEditor(int ACol, int ARow) override { Record("OpenCellEditor", ACol, ARow); }
    void CloseCellEditor(int ACol, int ARow) override { Record("CloseCellEditor", ACol, ARow); }
    void DoGetEditorProp(int ACol, int ARow) override { Record("DoGetEditorProp", ACol, ARow); }
    void DoFixedEdit(int ACol, int ARow, TGridFixedCellEditor&, TStrings*) override { Record("DoFixedEdit", ACol, ARow); }
    void DoCellChanging(int NewCol, int NewRow, bool& Allow) override
    {
        Record("DoCellChanging", NewCol, NewRow);
        if (RefuseMoves) Allow = false;
    }
    void DoComboDropDown(int ACol, int ARow) override { Record("DoComboDropDown", ACol, ARow); }
    void DoComboCloseUp(int ACol, int ARow) override { Record("DoComboCloseUp", ACol, ARow); }
    void DoEllipsClick(const std::string& S, std::string& Result) override
    {
        Record("DoEllipsClick");
        Result = S;
    }
    void AppendRow() override { Record("AppendRow"); }
    bool SelectNextRadio(int, int, bool) override { return {}; }
    void SnapToBaseCell() override { Record("SnapToBaseCell"); }
    void F2KeyPressed() override { Record("F2KeyPressed"); }
    void AdjustSelectAll(TGridRect&) override { Record("AdjustSelectAll"); }
    void ReportSelectionChange() override { Record("ReportSelectionChange"); }
    void ReportSelection() override { Record("ReportSelection"); }
    void SyncPartnerCell() override { Record("SyncPartnerCell"); }
    void ForgetSelectedCells() override { Record("ForgetSelectedCells"); }
    void NotifySelectionChanged(int ACol, int ARow) override { Record("NotifySelectionChanged", ACol, ARow); }
    void ReportRowUpdate(int NewRow) override { Record("ReportRowUpdate", NewRow); }
    void NotifyCellEdited(int ACol, int ARow) override { Record("NotifyCellEdited", ACol, ARow); }
    std::string ProvideEditText(int, int) override { return {}; }
    void ShowEditHint(const std::string&, TPoint, int SelStart) override { Record("ShowEditHint", SelStart); }
    bool SetCellSelectMode(bool) override { return {}; }
    void LoadCellLook(TWinControl&) override { Record("LoadCellLook"); }
    TColor CellColor(int, int) override { return {}; }
    grid::TPointerController& Pointer() override { throw std::logic_error("the pointer controller is not asked here"); }
    void KeyPress(char32_t&) override { Record("KeyPress"); }
    std::string FilterEntryCondition(int, std::string&) const override { return {}; }
    bool HitTestHTMLText(int, int, const std::string&, THTMLRenderParams&, THTMLRenderResult&) override { return {}; }
    void OpenCellLink(int ACol, int ARow, const std::string&) override { Record("OpenCellLink", ACol, ARow); }

private:
    TWinControl Window{nullptr};
    std::string NoText;
    std::string CheckedText = "1";
    std::string UncheckedText = "0";
};
