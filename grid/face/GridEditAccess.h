// The grid's answers to its edit controller: the platform grid's steps
// under the grid's overrides, and the grid's own overridable steps.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/interact/EditOwner.h"

class TQuillStringGrid::TEditAccess final : public grid::TEditOwner {
public:
    explicit TEditAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}

    bool Destroying() const override { return FGrid.FDestroying; }

    bool BaseCanEditShow() override { return FGrid.TBaseGrid::HandleCanEditShow(); }
    bool BaseSelectCell(int ACol, int ARow) override { return FGrid.TBaseGrid::HandleSelectCell(ACol, ARow); }
    void BaseWMKeyDown(TMessage& Message) override { FGrid.TBaseGrid::WMKeyDown(Message); }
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
    void KeyDown(unsigned short& Key, TShiftState Shift) override { FGrid.HandleKeyDown(Key, Shift); }

    bool HasNodes() override { return FGrid.HasNodes(); }
    bool HasCustomBorders() override { return FGrid.HasCustomBorders(); }
    void StoreOldCellValue(int ACol, int ARow) override { FGrid.StoreOldCellValue(ACol, ARow); }
    void StoreEditorText(int ACol, int ARow, const std::string& Value) override
    {
        FGrid.StoreEditorText(ACol, ARow, Value);
    }
    void RestoreCellFromCache() override { FGrid.RestoreCellFromCache(); }
    void OpenCellEditor(int ACol, int ARow) override { FGrid.OpenCellEditor(ACol, ARow); }
    void CloseCellEditor(int ACol, int ARow) override { FGrid.CloseCellEditor(ACol, ARow); }
    void DoGetEditorProp(int ACol, int ARow) override { FGrid.DoGetEditorProp(ACol, ARow); }
    void DoCellChanging(int NewCol, int NewRow, bool& Allow) override { FGrid.DoCellChanging(NewCol, NewRow, Allow); }
    void DoIsFixedCell(int ACol, int ARow, bool& IsFixed) override { FGrid.DoIsFixedCell(ACol, ARow, IsFixed); }
    void AppendRow() override { FGrid.AppendRow(); }
    bool SelectNextRadio(int ACol, int ARow, bool CheckEditable) override
    {
        return FGrid.SelectNextRadio(ACol, ARow, CheckEditable);
    }
    void UpdateRowSelectFromSelection(bool All) override { FGrid.UpdateRowSelectFromSelection(All); }
    void UpdateColSelectFromSelection(bool All) override { FGrid.UpdateColSelectFromSelection(All); }
    void SnapToBaseCell() override { FGrid.SnapToBaseCell(); }
    void F2KeyPressed() override { FGrid.F2KeyPressed(); }
    void AdjustSelectAll(TGridRect& R) override { FGrid.AdjustSelectAll(R); }
    void EditorKeyDown(unsigned short& Key, TShiftState Shift) override { FGrid.EditorKeyDown(Key, Shift); }
    void EditorWMKeyDown(TMessage& Message) override { FGrid.EditorWMKeyDown(Message); }
    void ReportSelectionChange() override { FGrid.ReportSelectionChange(); }
    void ReportSelection() override
    {
        const TGridRect s = FGrid.Selection();
        FGrid.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
    void SyncPartnerCell() override { FGrid.SyncPartnerCell(); }
    void StepToRow(int Value) override { FGrid.StepToRow(Value); }
    void ForgetSelectedCells() override
    {
        FGrid.ForgetDisjunctCells();
        FGrid.Invalidate();
    }
    void NotifySelectionChanged(int ACol, int ARow) override { FGrid.NotifySelectionChanged(ACol, ARow); }
    void NotifyCellEdited(int ACol, int ARow) override { FGrid.NotifyCellEdited(ACol, ARow); }
    std::string ProvideEditText(int ACol, int ARow) override { return FGrid.ProvideEditText(ACol, ARow); }
    void ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart) override
    {
        FGrid.ShowEditHint(Text, CaretPos, SelStart);
    }
    bool SetCellSelectMode(bool Value) override { return FGrid.SetCellSelectMode(Value); }
    void LoadCellLook(TWinControl& Editor) override;
    TColor CellColor(int ACol, int ARow) override;
    grid::TPointerController& Pointer() override { return FGrid.PointerController(); }
    void KeyPress(char32_t& Key) override { FGrid.KeyPress(Key); }
    std::string FilterEntryCondition(int ItemIndex, std::string& FriendlyName) const override
    {
        return FGrid.FilterEntryCondition(ItemIndex, FriendlyName);
    }
    bool HitTestHTMLCell(int ACol, int ARow, int X, int Y, THTMLRenderResult& Result) override
    {
        return FGrid.HitTestHTMLCell(ACol, ARow, X, Y, Result);
    }
    bool HitTestHTMLText(int ACol, int ARow, const std::string& Text, THTMLRenderParams& Params,
                         THTMLRenderResult& Result) override
    {
        return FGrid.HitTestHTMLText(ACol, ARow, Text, Params, Result);
    }
    void OpenCellLink(int ACol, int ARow, const std::string& Target) override { FGrid.OpenCellLink(ACol, ARow, Target); }

private:
    // A cell's colour and font as it is painted.
    void ResolveCellLook(int ACol, int ARow, TColor& Color, TFont& Font);

    TQuillStringGrid& FGrid;
};
