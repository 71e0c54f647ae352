// The grid's answers to its edit controller: the current cell and the
// grid's shape, cell kinds and values, settings, steering, the grid as a
// window and its events, the platform grid's steps under the grid's
// overrides, and the grid's own overridable steps.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/face/GridRowReportAccess.h"
#include "grid/face/GridSharedRolesAccess.h"
#include "grid/files/GridFiles.h"
#include "grid/interact/EditOwner.h"

// Answers the edit controller's questions and carries out its requests by forwarding to the grid,
// so that the controller works against small role interfaces. Three routes stand side by side:
// Raise methods call the grid's event handler if one is assigned, Base methods call the platform
// grid's step by its qualified name, and most others call the grid's own method, where an override
// can take part. Swapping one route for another can skip an override or run it again. Roles()
// bundles this object with the grid's layout, model and other parts.
class TQuillStringGrid::TEditAccess final : public TSharedRolesAccess,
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
    // Gathers the parts the controller works with into one object. FLayout and FFiles are
    // dereferenced, so both must exist by the time this is called. Passing *this supplies the role
    // interfaces this class implements.
    grid::TEditRoles Roles() override
    {
        return grid::EditRolesOf(*FGrid.FLayout, FGrid, FGrid.CellGraphicObjects(), FGrid.Model(), FGrid.FDestroying,
                                 FGrid.FCellChecker, FGrid.PointerController(), *FGrid.FFiles, *this);
    }
    // Holds the grid by reference, so the grid has to outlive this object. The base class gets the
    // same grid for the roles it answers itself.
    explicit TEditAccess(TQuillStringGrid& Grid) : TSharedRolesAccess(Grid), FGrid(Grid) {}

    TCellType GetCellType(int ACol, int ARow) override { return FGrid.GetCellType(ACol, ARow); }
    // The type is handed back through AEditor. Showing and storing are separate questions, so the
    // grid may give a different editor type for each.
    void GetEditorTypeForShow(int ACol, int ARow, TEditorType& AEditor) override
    {
        FGrid.GetEditorTypeForShow(ACol, ARow, AEditor);
    }
    void GetEditorTypeForStore(int ACol, int ARow, TEditorType& AEditor) override
    {
        FGrid.GetEditorTypeForStore(ACol, ARow, AEditor);
    }
    bool DoHasComboBox(int ACol, int ARow) override { return FGrid.DoHasComboBox(ACol, ARow); }

    // The UTF-16 counterpart for setting a cell's text; the other value methods here work with
    // std::string.
    void SetWideCells(int ACol, int ARow, const std::u16string& Value) override
    {
        FGrid.SetWideCells(ACol, ARow, Value);
    }
    std::string CurrentCell() override { return FGrid.CurrentCell(); }
    void SetCurrentCell(const std::string& Value) override { FGrid.SetCurrentCell(Value); }
    void CellValueChanged(int ACol, int ARow) override { FGrid.CellValueChanged(ACol, ARow); }
    void SetRowModified(int ARow, bool Value) override { FGrid.SetRowModified(ARow, Value); }
    // Takes the new text as const, so this route returns only a verdict; a handler that is to
    // correct the text gets it by reference in RaiseCellValidate.
    bool ValidateCell(const std::string& NewValue) override { return FGrid.ValidateCell(NewValue); }
    bool ValidateCellWide(const std::string& NewValue) override { return FGrid.ValidateCellWide(NewValue); }

    void SetEditOptions(TGridOptions Value) override { FGrid.SetEditOptions(Value); }
    bool HasRowIndicator() override;
    bool EditorWantsTab() override { return FGrid.EditorWantsTab(); }

    void MoveToFirstRow() override { FGrid.MoveToFirstRow(); }
    void ScrollAboveSearchFooter() override { FGrid.ScrollAboveSearchFooter(); }

    // The new position comes row first and the old one column first. All four are plain ints, so
    // the compiler does not notice a mix-up.
    void RepaintActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol) override
    {
        FGrid.RepaintActiveHeaders(OldCol, OldRow, NewRow, NewCol);
    }
    void ShowFocusWindow(const TRect& Rect) override { FGrid.ShowFocusWindow(Rect); }
    void HideFocusWindow() override { FGrid.HideFocusWindow(); }
    void RepaintRow(int ARow) override { FGrid.RepaintRow(ARow); }
    TWinControl* SearchEdit() override;


    // Runs the grid's full toggle: repaint, change event and, where set, the group step.
    bool ToggleCheck(int ACol, int ARow, bool CheckEditable) override
    {
        return FGrid.ToggleCheck(ACol, ARow, CheckEditable);
    }
    bool GetCheckBoxState(int ACol, int ARow, bool& State) override { return FGrid.GetCheckBoxState(ACol, ARow, State); }
    void DoCheckBoxClick(int ACol, int ARow, bool State) override { FGrid.DoCheckBoxClick(ACol, ARow, State); }
    // Passes false for CheckEditable, so ToggleRadio is not asked to test whether the cell may be
    // edited; a caller that cares has to test it beforehand. The result is dropped, but the
    // history entries of ToggleRadio are still made.
    void PickRadioButton(int ACol, int ARow) override { FGrid.ToggleRadio(ACol, ARow, false); }

    // Goes through the grid's Do method and not straight to an event, so an override can decide as
    // well. CanInsert is both the starting value and the answer.
    void DoCanInsertRow(int ARow, bool& CanInsert) override { FGrid.DoCanInsertRow(ARow, CanInsert); }
    void DoCanAddRow(bool& CanAdd) override { FGrid.DoCanAddRow(CanAdd); }
    void DoAutoDeleteRow(int ARow) override { FGrid.DoAutoDeleteRow(ARow); }
    void InsertGridRow(int ARow) override { FGrid.InsertGridRow(ARow); }
    void ClearRows(int RowIndex, int RCount) override { FGrid.ClearRows(RowIndex, RCount); }
    // Ends in the model's child row step, which also adjusts the node above the removed row.
    void RemoveChildRow(int ARow) override { FGrid.RemoveChildRow(ARow); }
    void AddRow() override { FGrid.AddRow(); }
    // Calls the event alone, whereas DoCanAddRow above goes through the grid's method of that
    // name. Without a handler CanAdd keeps the value the caller put in, so it must be set
    // beforehand.
    void RaiseCanAddRow(bool& CanAdd) override
    {
        if (FGrid.OnCanAddRow) FGrid.OnCanAddRow(&FGrid, CanAdd);
    }
    void RaiseAutoInsertCol(int ACol) override
    {
        if (FGrid.OnAutoInsertCol) FGrid.OnAutoInsertCol(&FGrid, ACol);
    }
    void CalcFooter(int ACol) override { FGrid.CalcFooter(ACol); }
    void RaiseAutoInsertRow(int ARow) override
    {
        if (FGrid.OnAutoInsertRow) FGrid.OnAutoInsertRow(&FGrid, ARow);
    }
    void RaiseAutoAddRow(int ARow) override
    {
        if (FGrid.OnAutoAddRow) FGrid.OnAutoAddRow(&FGrid, ARow);
    }
    // CanDelete keeps the caller's value when no handler is assigned, so that value is the default
    // answer.
    void RaiseCanDeleteRow(int ARow, bool& CanDelete) override
    {
        if (FGrid.OnCanDeleteRow) FGrid.OnCanDeleteRow(&FGrid, ARow, CanDelete);
    }
    void RaiseAutoDeleteRow(int ARow) override
    {
        if (FGrid.OnAutoDeleteRow) FGrid.OnAutoDeleteRow(&FGrid, ARow);
    }
    bool DoGetColumnFilter(int ACol) override { return FGrid.DoGetColumnFilter(ACol); }
    // Tells only whether a handler is assigned, without calling it, so the controller can tell "no
    // handler" from a handler that answers no.
    bool HandlesGetColumnFilter() override { return static_cast<bool>(FGrid.OnGetColumnFilter); }
    // The grid passes itself as the sender, as it does for the events.
    void FilterListSelect(int ItemIndex) override { FGrid.FilterListSelect(&FGrid, ItemIndex); }
    void FilterOnConditions(int ACol, const std::vector<std::string>& Conditions) override
    {
        FGrid.FilterOnConditions(ACol, Conditions);
    }
    TEditLink* OwnEditLink() override;
    std::shared_ptr<grid::ICellEditorLink> MakeRichEditorLink() override;
    std::shared_ptr<grid::ICellEditorLink> MakeCustomEditorLink(grid::TEditController& Controller) override;
    std::unique_ptr<grid::TFixedCellEditor> MakeFixedEditor(grid::TEditController& Controller) override;
    std::unique_ptr<grid::TSpecialEditors> MakeSpecialEditors(grid::TEditController& Controller) override;
    // Returns a plain pointer, unlike the makers above it, so the type does not hand ownership to
    // the caller.
    grid::ICellEditorLink* MakeRegisteredEditor(TEditorType Kind, grid::TSpecialEditors& Host) override;

    void RaiseEditingDone() override
    {
        if (FGrid.OnEditingDone) FGrid.OnEditingDone(&FGrid);
    }
    void RaiseEditCellDone(int ACol, int ARow) override
    {
        if (FGrid.OnEditCellDone) FGrid.OnEditCellDone(&FGrid, ACol, ARow);
    }
    void RaiseUnitChanged(int ACol, int ARow, const std::string& NewUnit) override
    {
        if (FGrid.OnUnitChanged) FGrid.OnUnitChanged(&FGrid, ACol, ARow, NewUnit);
    }
    void RaiseDateTimeChange(int ACol, int ARow, double ADateTime) override
    {
        if (FGrid.OnDateTimeChange) FGrid.OnDateTimeChange(&FGrid, ACol, ARow, ADateTime);
    }
    void RaiseEditChange(int ACol, int ARow, const std::string& Value) override
    {
        if (FGrid.OnEditChange) FGrid.OnEditChange(&FGrid, ACol, ARow, Value);
    }
    // This event and the drop-down one below take the row before the column, unlike most of their
    // neighbours. The order must be kept, as swapped ints would still compile.
    void RaiseDatePickerCloseUp(int ARow, int ACol) override
    {
        if (FGrid.OnDatePickerCloseUp) FGrid.OnDatePickerCloseUp(&FGrid, ARow, ACol);
    }
    void RaiseDatePickerDropDown(int ARow, int ACol) override
    {
        if (FGrid.OnDatePickerDropDown) FGrid.OnDatePickerDropDown(&FGrid, ARow, ACol);
    }
    // The handler may change both the text and the verdict, since both are references. Without one
    // they stay as passed in, so the caller has to set Valid to its default first.
    void RaiseCellValidate(int ACol, int ARow, std::string& Value, bool& Valid) override
    {
        if (FGrid.OnCellValidate) FGrid.OnCellValidate(&FGrid, ACol, ARow, Value, Valid);
    }
    void RaiseCellValidateWide(int ACol, int ARow, std::string& Value, bool& Valid) override
    {
        if (FGrid.OnCellValidateWide) FGrid.OnCellValidateWide(&FGrid, ACol, ARow, Value, Valid);
    }
    // The result says whether a handler is assigned, not what it chose. On false AEditor is
    // untouched and the caller has to find the type in another way.
    bool RaiseGetEditorType(int ACol, int ARow, TEditorType& AEditor) override
    {
        if (!FGrid.OnGetEditorType) return false;
        FGrid.OnGetEditorType(&FGrid, ACol, ARow, AEditor);
        return true;
    }
    // Has carries the handler's answer and the result only says that it was asked. A handler that
    // sets Has to false therefore still gives true here.
    bool RaiseHasComboBox(int ACol, int ARow, bool& Has) override
    {
        if (!FGrid.OnHasComboBox) return false;
        FGrid.OnHasComboBox(&FGrid, ACol, ARow, Has);
        return true;
    }
    bool RaiseHasSpinEdit(int ACol, int ARow, bool& Has) override
    {
        if (!FGrid.OnHasSpinEdit) return false;
        FGrid.OnHasSpinEdit(&FGrid, ACol, ARow, Has);
        return true;
    }
    // The handler can replace the text the editor is to start with; without one Value goes on
    // unchanged.
    void RaiseGetEditText(int ACol, int ARow, std::string& Value) override
    {
        if (FGrid.OnGetEditText) FGrid.OnGetEditText(&FGrid, ACol, ARow, Value);
    }
    // Allow comes in with the caller's default and a handler may clear it to hold the move back.
    void RaiseRowChanging(int OldRow, int NewRow, bool& Allow) override
    {
        if (FGrid.OnRowChanging) FGrid.OnRowChanging(&FGrid, OldRow, NewRow, Allow);
    }
    void RaiseColChanging(int OldCol, int NewCol, bool& Allow) override
    {
        if (FGrid.OnColChanging) FGrid.OnColChanging(&FGrid, OldCol, NewCol, Allow);
    }
    // Old and new cell are both given row first, while DoCellChanging further down takes the new
    // column first.
    void RaiseCellChanging(int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow) override
    {
        if (FGrid.OnCellChanging) FGrid.OnCellChanging(&FGrid, OldRow, OldCol, NewRow, NewCol, Allow);
    }
    // Row comes before column here as well, in contrast to most of the cell events.
    void RaiseCanEditCell(int ARow, int ACol, bool& CanEdit) override
    {
        if (FGrid.OnCanEditCell) FGrid.OnCanEditCell(&FGrid, ARow, ACol, CanEdit);
    }
    // NewRow and NewCol are references, so a handler can send the cursor to another cell as well
    // as refuse the advance through Allow. The caller must read all three back after the call.
    void RaiseAutoAdvance(int OldRow, int OldCol, int& NewRow, int& NewCol, bool& Allow) override
    {
        if (FGrid.OnAutoAdvance) FGrid.OnAutoAdvance(&FGrid, OldRow, OldCol, NewRow, NewCol, Allow);
    }
    // One choice raises two separate events, the plain one first. Only the second carries the
    // item's object, and either may be assigned without the other.
    void RaiseComboChange(int ACol, int ARow, int ItemIndex, const std::string& Selection, TObject* Object) override
    {
        if (FGrid.OnComboChange) FGrid.OnComboChange(&FGrid, ACol, ARow, ItemIndex, Selection);
        if (FGrid.OnComboObjectChange) FGrid.OnComboObjectChange(&FGrid, ACol, ARow, ItemIndex, Selection, Object);
    }
    void RaiseSpinClick(int ACol, int ARow, int Value, bool Up) override
    {
        if (FGrid.OnSpinClick) FGrid.OnSpinClick(&FGrid, ACol, ARow, Value, Up);
    }
    void RaiseFloatSpinClick(int ACol, int ARow, double Value, bool Up) override
    {
        if (FGrid.OnFloatSpinClick) FGrid.OnFloatSpinClick(&FGrid, ACol, ARow, Value, Up);
    }
    void RaiseDateSpinClick(int ACol, int ARow, double Value, bool Up) override
    {
        if (FGrid.OnDateSpinClick) FGrid.OnDateSpinClick(&FGrid, ACol, ARow, Value, Up);
    }
    void RaiseTimeSpinClick(int ACol, int ARow, double Value, bool Up) override
    {
        if (FGrid.OnTimeSpinClick) FGrid.OnTimeSpinClick(&FGrid, ACol, ARow, Value, Up);
    }
    // False means that no handler is assigned and Value is untouched, so the caller has to convert
    // the text itself. True means only that the handler ran, not that the text was a valid date.
    bool RaiseCustomStrToDate(const std::string& Text, double& Value) override
    {
        if (!FGrid.OnCustomStrToDate) return false;
        FGrid.OnCustomStrToDate(&FGrid, Text, Value);
        return true;
    }
    void RaiseClipboardCut(bool& Allow) override
    {
        if (FGrid.OnClipboardCut) FGrid.OnClipboardCut(&FGrid, Allow);
    }
    void RaiseClipboardPaste(bool& Allow) override
    {
        if (FGrid.OnClipboardPaste) FGrid.OnClipboardPaste(&FGrid, Allow);
    }
    void RaiseClipboardCopy(bool& Allow) override
    {
        if (FGrid.OnClipboardCopy) FGrid.OnClipboardCopy(&FGrid, Allow);
    }
    // Key is a reference, so a handler can change it or set it to 0 to swallow the key; the caller
    // has to look at Key again after a true result.
    bool RaiseKeyDown(unsigned short& Key, TShiftState Shift) override
    {
        if (!FGrid.OnKeyDown) return false;
        FGrid.OnKeyDown(&FGrid, Key, Shift);
        return true;
    }
    // Exchanges the grid's mouse handlers with the caller's. Passing empty handlers silences both
    // events and leaves the originals in Down and Up; a second call with the same variables puts
    // them back. An unpaired call would leave the grid without its own handlers.
    void SwapMouseEvents(TMouseEvent& Down, TMouseEvent& Up) override
    {
        std::swap(FGrid.OnMouseDown, Down);
        std::swap(FGrid.OnMouseUp, Up);
    }

    // The control events below share the order row, column; ID and Type name the control within
    // the cell.
    void RaiseControlClick(int ARow, int ACol, const std::string& ID, const std::string& Type,
                           const std::string& Value) override
    {
        if (FGrid.OnControlClick) FGrid.OnControlClick(&FGrid, ARow, ACol, ID, Type, Value);
    }
    void RaiseControlEditDone(int ARow, int ACol, const std::string& ID, const std::string& Type,
                              const std::string& Value) override
    {
        if (FGrid.OnControlEditDone) FGrid.OnControlEditDone(&FGrid, ARow, ACol, ID, Type, Value);
    }
    // The handler fills Values and may change Edit and DropCount, which keep the caller's values
    // when no handler is assigned.
    void RaiseControlComboList(int ARow, int ACol, const std::string& ID, const std::string& Type,
                               const std::string& Value, TStrings* Values, bool& Edit, int& DropCount) override
    {
        if (FGrid.OnControlComboList) FGrid.OnControlComboList(&FGrid, ARow, ACol, ID, Type, Value, Values, Edit, DropCount);
    }
    void RaiseControlComboSelect(int ARow, int ACol, int ItemIndex, const std::string& ID,
                                 const std::string& Value) override
    {
        if (FGrid.OnControlComboSelect) FGrid.OnControlComboSelect(&FGrid, ARow, ACol, ItemIndex, ID, Value);
    }

    // The qualified name makes this a non-virtual call to the platform grid's step. A virtual call
    // would land in the grid's override again, and if that override had asked the controller, the
    // two would call each other without end. The same holds for the Base methods below.
    bool BaseCanEditShow() override { return FGrid.TBaseGrid::HandleCanEditShow(); }
    bool BaseSelectCell(int ACol, int ARow) override { return FGrid.TBaseGrid::HandleSelectCell(ACol, ARow); }
    void BaseWMKeyDown(TMessage& Message) override { FGrid.TBaseGrid::WMKeyDown(Message); }
    // Key stays a reference down to the platform grid, so a key it consumes is seen as consumed by
    // the controller.
    void BaseKeyDown(unsigned short& Key, TShiftState Shift) override { FGrid.TBaseGrid::HandleKeyDown(Key, Shift); }
    void BaseKeyUp(unsigned short& Key, TShiftState Shift) override { FGrid.TBaseGrid::HandleKeyUp(Key, Shift); }
    void BaseKeyPress(char32_t& Key) override { FGrid.TBaseGrid::HandleKeyPress(Key); }
    void BaseMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        FGrid.TBaseGrid::HandleMouseDown(Button, Shift, X, Y);
    }
    void BaseMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        FGrid.TBaseGrid::HandleMouseUp(Button, Shift, X, Y);
    }
    void BaseSetFocus(TMessage& Message) override { FGrid.TBaseGrid::HandleSetFocus(Message); }
    void BaseEnter(TMessage& Message) override { FGrid.TBaseGrid::HandleEnter(Message); }
    void BaseKillFocus(TMessage& Message) override { FGrid.TBaseGrid::HandleKillFocus(Message); }
    void BaseClick() override { FGrid.TBaseGrid::Click(); }
    // Not a Base method: it enters the grid's own HandleKeyDown, overrides included, as if the key
    // had been pressed in the grid. Calling it from within that handling would start it over.
    void KeyDown(unsigned short& Key, TShiftState Shift) override { FGrid.HandleKeyDown(Key, Shift); }

    void StoreOldCellValue(int ACol, int ARow) override { FGrid.StoreOldCellValue(ACol, ARow); }
    // Takes the text from an editor through the grid's own step, so a derived grid can change how
    // it is stored.
    void StoreEditorText(int ACol, int ARow, const std::string& Value) override
    {
        FGrid.StoreEditorText(ACol, ARow, Value);
    }
    // Has no arguments; which cell and text are put back is up to the grid. StoreOldCellValue
    // above names its cell explicitly.
    void RestoreCellFromCache() override { FGrid.RestoreCellFromCache(); }
    void OpenCellEditor(int ACol, int ARow) override { FGrid.OpenCellEditor(ACol, ARow); }
    void CloseCellEditor(int ACol, int ARow) override { FGrid.CloseCellEditor(ACol, ARow); }
    void DoGetEditorProp(int ACol, int ARow) override { FGrid.DoGetEditorProp(ACol, ARow); }
    void DoFixedEdit(int ACol, int ARow, TGridFixedCellEditor& AEditor, TStrings* Values) override
    {
        FGrid.DoFixedEdit(ACol, ARow, AEditor, Values);
    }
    // Column comes first here, the other way round from RaiseCellChanging. Allow holds the answer
    // on return.
    void DoCellChanging(int NewCol, int NewRow, bool& Allow) override { FGrid.DoCellChanging(NewCol, NewRow, Allow); }
    void DoComboDropDown(int ACol, int ARow) override { FGrid.DoComboDropDown(ACol, ARow); }
    void DoComboCloseUp(int ACol, int ARow) override { FGrid.DoComboCloseUp(ACol, ARow); }
    // S is the text going in and Result the one coming back. They are separate so that the caller
    // can compare them or keep the old text.
    void DoEllipsClick(const std::string& S, std::string& Result) override { FGrid.DoEllipsClick(S, Result); }
    void AppendRow() override { FGrid.AppendRow(); }
    bool SelectNextRadio(int ACol, int ARow, bool CheckEditable) override
    {
        return FGrid.SelectNextRadio(ACol, ARow, CheckEditable);
    }
    void F2KeyPressed() override { FGrid.F2KeyPressed(); }
    // R is changed in place, so the grid can narrow or widen the range before it becomes the
    // selection.
    void AdjustSelectAll(TGridRect& R) override { FGrid.AdjustSelectAll(R); }
    void EditorKeyDown(unsigned short& Key, TShiftState Shift) override { FGrid.EditorKeyDown(Key, Shift); }
    void EditorWMKeyDown(TMessage& Message) override { FGrid.EditorWMKeyDown(Message); }
    void ReportSelection() override
    {
        // A copy is taken first, so a handler that changes the selection does not alter the values
        // being reported.
        const TGridRect s = FGrid.Selection();
        // The bounds go out as left column, top row, right column, bottom row.
        FGrid.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
    void ForgetSelectedCells() override
    {
        // The grid has to be redrawn afterwards, since the forgotten cells may lie anywhere in it
        // and would otherwise still look selected.
        FGrid.ForgetDisjunctCells();
        FGrid.Invalidate();
    }
    void NotifySelectionChanged(int ACol, int ARow) override { FGrid.NotifySelectionChanged(ACol, ARow); }
    void ReportRowUpdate(int NewRow) override
    {
        // The report needs its own view of the grid; it is built for this one call and passed to
        // FShape, which does the reporting.
        TRowReportAccess access(FGrid);
        FGrid.FShape->ReportRowUpdate(access, NewRow);
    }
    void NotifyCellEdited(int ACol, int ARow) override { FGrid.NotifyCellEdited(ACol, ARow); }
    // CaretPos places the hint and SelStart gives the position in the text; both are passed on by
    // value.
    void ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart) override
    {
        FGrid.ShowEditHint(Text, CaretPos, SelStart);
    }
    bool SetCellSelectMode(bool Value) override { return FGrid.SetCellSelectMode(Value); }
    void LoadCellLook(TWinControl& Editor) override;
    TColor CellColor(int ACol, int ARow) override;
    // Params and Result are references: the caller prepares Params and reads what was hit from
    // Result when the call returns true.
    bool HitTestHTMLText(int ACol, int ARow, const std::string& Text, THTMLRenderParams& Params,
                         THTMLRenderResult& Result) override
    {
        return FGrid.HitTestHTMLText(ACol, ARow, Text, Params, Result);
    }

private:
    // A cell's colour and font as it is painted.
    void ResolveCellLook(int ACol, int ARow, TColor& Color, TFont& Font);

    TQuillStringGrid& FGrid;
};
