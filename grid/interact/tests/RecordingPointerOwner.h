// A stand-in for the string grid that answers the pointer controller's
// questions from a small fixed layout and records what the controller asks
// it to do. No grid and no grid window stand behind it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "grid/GridScrollTypes.h"
#include "grid/interact/tests/CallRecorder.h"
#include "grid/interact/tests/SharedRoleFakes.h"
#include "grid/interact/tests/StandaloneSettings.h"
#include "grid/interact/PointerOwner.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/SortSettings.h"
#include "grid/model/tests/RecordingGridOwner.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/util/AuxLists.h"
#include "grid/util/QuillHintInfo.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/grids/GridViewState.h"

// Cells of CellWidth by CellHeight pixels from the client's top-left, one
// fixed row and one fixed column, the view showing every cell. Each action
// is recorded as its name and its whole-number arguments, such as
// "RepaintCell 1,0".
class TRecordingPointerOwner final : public TCallRecorder,
                                     public TSharedRoleFakes,
                                     public grid::TPointerHitTests,
                                     public grid::TPointerGeometry,
                                     public grid::TPointerWindow,
                                     public grid::TPointerCellKinds,
                                     public grid::TPointerSettings,
                                     public grid::TPointerFrameworkSteps,
                                     public grid::TPointerGridChanges,
                                     public grid::TPointerEvents,
                                     public grid::TPointerGestureEvents,
                                     public grid::THeaderPictureOwner {
private:
    TRecordingGridOwner Settings;

public:
    // The view the controller reads, which SetSelection moves as the grid does,
    // and the settings objects it is handed.
    TGridViewState View;
    TStandaloneSettings Set;
    TGridState State = gsNormal;

    // No cell is editable: a press starts no edit.
    TRecordingPointerOwner() : TSharedRoleFakes(*this, View) { Editable = false; }

    TPoint Centre(int ACol, int ARow) const
    {
        return {ACol * CellWidth + CellWidth / 2, ARow * CellHeight + CellHeight / 2};
    }

    TGridCoord CellAt(int X, int Y) override { return CellAtPoint(X, Y); }
    TRect CellButtonRect(int, int) override { return {}; }
    TRect CellRectAnywhere(int ACol, int ARow) override { return CellBox(ACol, ARow); }
    void SizingStateAt(int X, int Y, TGridState&, int&, int&, int&) override { Record("SizingStateAt", X, Y); }
    bool IsNodeButtonHit(int, int) override { return false; }
    int ClientHeight() override { return Rows * CellHeight; }
    int ColWidth(int) override { return CellWidth; }
    int RowHeight(int) override { return CellHeight; }
    void SetColWidth(int ACol, int Value) override { Record("SetColWidth", ACol, Value); }
    void SetRowHeight(int ARow, int Value) override { Record("SetRowHeight", ARow, Value); }
    int DefaultRowHeight() override { return CellHeight; }
    void SetDefaultRowHeight(int Value) override { Record("SetDefaultRowHeight", Value); }
    void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY) override
    {
        Record("AutoSizeCells", DoFixedCells, PaddingX, PaddingY);
    }
    std::int64_t ColOffset(int ACol) override { return std::int64_t{ACol} * CellWidth; }
    std::int64_t RowOffset(int ARow) override { return std::int64_t{ARow} * CellHeight; }
    TGridCoord MaxTopLeft() override { return {1, 1}; }
    int HeightAboveSearchFooter() override { return -1; }
    int GridLineWidth() override { return 1; }
    int Width() override { return Cols * CellWidth; }
    int Height() override { return Rows * CellHeight; }
    TWinControl& Window() override { Record("Window"); return Control; }
    TFont& Font() override { return TextFont; }
    TCanvas* Canvas() override { return nullptr; }
    HWND WindowHandle() override { return 0; }
    bool Visible() override { return false; }
    bool Focused() override { return false; }
    void SetMouseCapture(bool Value) override { Record("SetMouseCapture", Value); }
    TScrollStyle ScrollBars() override { return ssNone; }
    void SetScrollBars(TScrollStyle) override { Record("SetScrollBars"); }
    void Update() override { Record("Update"); }
    void DoStartBlockFocus() override { Record("DoStartBlockFocus"); }
    void DoEndBlockFocus() override { Record("DoEndBlockFocus"); }
    TCursor Cursor() override { return crDefault; }
    void SetCursor(TCursor) override { Record("SetCursor"); }
    void InvalidateRow(int ARow) override { Record("InvalidateRow", ARow); }
    void InvalidateCol(int ACol) override { Record("InvalidateCol", ACol); }
    void MarkHeldCellButton(grid::TPaintMarks&) override { Record("MarkHeldCellButton"); }
    void TrackHoverRow(int ARow) override { Record("TrackHoverRow", ARow); }
    void ClearHoverRow() override { Record("ClearHoverRow"); }
    TCellType CellType(int, int) override { return ctEmpty; }
    const std::string& CellText(int, int) override { return NoText; }
    bool NodeState(int) override { return false; }
    int NodeSpan(int) override { return 0; }
    bool IsIgnoredColumn(int) override { return false; }
    bool ShowsHeaderDropDown(int) override { return false; }
    bool IsHoverFixedCell(int ACol, int ARow) override { return Set.Paint.HoverFixedCells != hfNone && (ACol < 1 || ARow < 1); }
    TCellGraphic* CellGraphic(int, int) override { return nullptr; }
    std::string ControlValue(int, int) override { return {}; }
    TSize CellTextSize(int, int) override { return {}; }
    TAlignment CellAlignment(int, int) override { return taLeftJustify; }
    int NodeLevel(int) override { return 0; }
    bool CheckBoxState(int, int, bool&) override { return false; }
    bool HasExpand(int, int) override { return false; }
    bool IsComment(int, int, std::string&) override { return false; }
    std::string PlainCellText(int, int) override { return {}; }
    TCellGraphic* NodeGraphic(int) override { return nullptr; }
    int NumNodes() override { return 0; }
    bool RadioIndex(int, int, int&) override { return false; }
    bool HasRating(int, int) override { return false; }
    bool HasSpinEdit(int, int) override { return false; }
    bool HasComboBox(int, int) override { return false; }
    bool ExpandState(int, int) override { return false; }
    bool HasScrollBar(int, int) override { return false; }
    TScrollProp ScrollProp(int, int) override { return {}; }
    int ScrollPosition(int, int) override { return 0; }
    bool IsBalloon(int, int, std::string&, std::string&, TBalloonIcon&) override { return false; }
    TCellNode& CellNode() override { return Nodes; }
    TColor GridFixedLineColor() override { return clNone; }
    bool ShowSelection() override { return true; }
    void SetShowSelection(bool Value) override { Record("SetShowSelection", Value); }
    bool Designing() override { return false; }
    void FrameworkMouseDown(TMouseButton, TShiftState, int X, int Y) override { Record("FrameworkMouseDown", X, Y); }
    void FrameworkMouseMove(TShiftState, int X, int Y) override { Record("FrameworkMouseMove", X, Y); }
    void FrameworkMouseUp(TMouseButton, TShiftState, int X, int Y) override { Record("FrameworkMouseUp", X, Y); }
    void FrameworkMouseButton(TMessage&, TMouseButton, bool Down, bool Double) override
    {
        Record("FrameworkMouseButton", Down, Double);
    }
    void FrameworkMouseWheel(TMessage&) override { Record("FrameworkMouseWheel"); }
    void FrameworkBoundsChanged() override { Record("FrameworkBoundsChanged"); }
    void FixedCellPress(TMouseButton, int X, int Y) override { Record("FixedCellPress", X, Y); }
    void SetForceSel(bool Value) override { Record("SetForceSel", Value); }
    void SetColumnFitByDoubleClick(bool Value) override { Record("SetColumnFitByDoubleClick", Value); }
    bool ColumnFitByDoubleClick() override { return false; }
    void SetEditCell(int ACol, int ARow) override { Record("SetEditCell", ACol, ARow); }
    bool EditDisable() override { return false; }
    bool PressCellControl(int, int) override { return false; }
    void PressCellLink(int ACol, int ARow, int X, int Y) override { Record("PressCellLink", ACol, ARow, X, Y); }
    bool FilterButtonRelease(int, int) override { return false; }
    void ReleaseCellButton() override { Record("ReleaseCellButton"); }
    void ClearDisjunctCells() override { Record("ClearDisjunctCells"); }
    bool EditCellClick(int, int) override { return false; }
    int PasteTextBlock(int, int, const std::string&, int&, int&) override { return 0; }
    void InsertRowFlags(int ARow, int AReal, int ACount) override { Record("InsertRowFlags", ARow, AReal, ACount); }
    bool FrameworkWheel(TShiftState, TPoint, int) override { return false; }
    int RowSelectCount() override { return 0; }
    TGridState GridState() override { return State; }
    void SetGridState(TGridState Value) override { State = Value; }
    void CloseEditor() override { Record("CloseEditor"); }
    void ClearEditActive() override { Record("ClearEditActive"); }
    bool Editing() override { return false; }
    void ShowInplaceEdit() override { Record("ShowInplaceEdit"); }
    void ShowFixedCellEditor(int ACol, int ARow) override { Record("ShowFixedCellEditor", ACol, ARow); }
    void AutoSizeCol(int ACol) override { Record("AutoSizeCol", ACol); }
    void SortRows(bool Grouped, bool ByIndexes) override { Record("SortRows", Grouped, ByIndexes); }
    void UnsortRows() override { Record("UnsortRows"); }
    void CopySelection() override { Record("CopySelection"); }
    void PasteSelection() override { Record("PasteSelection"); }
    void SplitColumnCells(int ACol) override { Record("SplitColumnCells", ACol); }
    void MergeColumnCells(int ACol, bool MainMerge) override { Record("MergeColumnCells", ACol, MainMerge); }
    bool ToggleRadio(int, int) override { return false; }
    bool ToggleCheck(int, int) override { return false; }
    void PushButton(int ACol, int ARow, bool Push) override { Record("PushButton", ACol, ARow, Push); }
    void SetRadioIdx(int ACol, int ARow, int Index) override { Record("SetRadioIdx", ACol, ARow, Index); }
    void SetFloats(int ACol, int ARow, double) override { Record("SetFloats", ACol, ARow); }
    void SetScrollPosition(int ACol, int ARow, int Position) override
    {
        Record("SetScrollPosition", ACol, ARow, Position);
    }
    bool ToggleExpand(int, int) override { return false; }
    void ExpandAll() override { Record("ExpandAll"); }
    void ContractAll() override { Record("ContractAll"); }
    void SetRow(int Value) override { Record("SetRow", Value); }
    void MoveColumn(int FromIndex, int ToIndex) override { Record("MoveColumn", FromIndex, ToIndex); }
    void MoveRow(int FromIndex, int ToIndex) override { Record("MoveRow", FromIndex, ToIndex); }
    bool IsSelected(int, int) override { return false; }
    std::string SelectedText() override { return {}; }
    void SaveRectToBinStream(const TRect&, TStream&) override { Record("SaveRectToBinStream"); }
    void LoadAtPointFromBinStream(const TPoint&, TStream&) override { Record("LoadAtPointFromBinStream"); }
    void LoadFromCSV(const std::string&) override { Record("LoadFromCSV"); }
    void LoadFromXLS(const std::string&) override { Record("LoadFromXLS"); }
    void SetRowCount(int Value) override { Record("SetRowCount", Value); }
    void InsertRows(int ARow, int ACount) override { Record("InsertRows", ARow, ACount); }
    void InsertCols(int ACol, int ACount) override { Record("InsertCols", ACol, ACount); }
    void RemoveSelectedRows() override { Record("RemoveSelectedRows"); }
    void ClearSelection() override { Record("ClearSelection"); }
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override
    {
        Record("ClearRect", ACol1, ARow1, ACol2, ARow2);
    }
    void ClearCellTexts(const TGridRect&) override { Record("ClearCellTexts"); }
    void UnHideColumn(int ACol) override { Record("UnHideColumn", ACol); }
    grid::TPointerController* Partner() override { return nullptr; }
    void CellControlsUpdate(bool Rebuild) override { Record("CellControlsUpdate", Rebuild); }
    void Click() override { Record("Click"); }
    void DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax) override
    {
        Record("DoScrollCell", ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
    }
    void AdjustMouseSelection(TGridRect&) override { Record("AdjustMouseSelection"); }
    void DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom) override
    {
        Record("DoSelectionChanged", ALeft, ATop, ARight, ABottom);
    }
    void DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor&) override
    {
        Record("DoGetCellCursor", ACol, ARow, X, Y);
    }
    void DoGridHint(int ACol, int ARow, std::string&) override { Record("DoGridHint", ACol, ARow); }
    void MouseWheelScrolled(int Delta, bool&) override { Record("MouseWheelScrolled", Delta); }
    void DoUpdateColumnSize(int ACol, int&) override { Record("DoUpdateColumnSize", ACol); }
    void DoGetCellColor(int ACol, int ARow, TBrush*, TFont*) override { Record("DoGetCellColor", ACol, ARow); }
    bool DoRatingChange(int, int, double&) override { return false; }
    void DoExpandClick(int ACol, int ARow, bool Expanded) override { Record("DoExpandClick", ACol, ARow, Expanded); }
    void RaiseAnchorEnter(int ARow, int ACol, const std::string&) override { Record("RaiseAnchorEnter", ARow, ACol); }
    void RaiseAnchorExit(int ARow, int ACol, const std::string&) override { Record("RaiseAnchorExit", ARow, ACol); }
    void RaiseAnchorHint(int ARow, int ACol, std::string&) override { Record("RaiseAnchorHint", ARow, ACol); }
    void RaiseGridHint(int ARow, int ACol, std::string&) override { Record("RaiseGridHint", ARow, ACol); }
    void RaiseGridWideHint(int ARow, int ACol, std::string&) override { Record("RaiseGridWideHint", ARow, ACol); }
    void RaiseOfficeHint(int ACol, int ARow) override { Record("RaiseOfficeHint", ACol, ARow); }
    void RaiseClickCell(int ARow, int ACol) override { Record("RaiseClickCell", ARow, ACol); }
    void RaiseFixedCellClick(int ACol, int ARow) override { Record("RaiseFixedCellClick", ACol, ARow); }
    void RaiseCheckBoxClick(int ACol, int ARow, bool State) override
    {
        Record("RaiseCheckBoxClick", ACol, ARow, State);
    }
    void RaiseRightClickCell(int ARow, int ACol) override { Record("RaiseRightClickCell", ARow, ACol); }
    void RaiseDblClickCell(int ARow, int ACol) override { Record("RaiseDblClickCell", ARow, ACol); }
    void RaiseColumnSize(int ACol, bool&) override { Record("RaiseColumnSize", ACol); }
    void RaiseEndColumnSize(int ACol) override { Record("RaiseEndColumnSize", ACol); }
    void RaiseRowSize(int ARow, bool&) override { Record("RaiseRowSize", ARow); }
    void RaiseEndRowSize(int ARow) override { Record("RaiseEndRowSize", ARow); }
    void RaiseColumnSizing(int ACol, int ColumnSize) override { Record("RaiseColumnSizing", ACol, ColumnSize); }
    void RaiseRowSizing(int ARow, int RowSize) override { Record("RaiseRowSizing", ARow, RowSize); }
    bool HandlesFixedDropDownClick() override { return false; }
    void RaiseFixedDropDownClick(int ACol, int ARow, TPopupMenu*&, bool&) override
    {
        Record("RaiseFixedDropDownClick", ACol, ARow);
    }
    void RaiseAnchorClick(int ARow, int ACol, const std::string&, bool&) override
    {
        Record("RaiseAnchorClick", ARow, ACol);
    }
    void RaiseCanSort(int ACol, bool&) override { Record("RaiseCanSort", ACol); }
    void RaiseClickSort(int ACol) override { Record("RaiseClickSort", ACol); }
    void RaiseSelectionChanged(const TGridRect&) override { Record("RaiseSelectionChanged"); }
    void RaiseSelectionResize(const TGridRect&, const TGridRect&) override { Record("RaiseSelectionResize"); }
    void RaiseSelectionResized(const TGridRect&, const TGridRect&) override { Record("RaiseSelectionResized"); }
    bool HandlesClickCell() override { return true; }
    bool HandlesCanClickCell() override { return false; }
    void RaiseCanClickCell(int ARow, int ACol, bool&) override { Record("RaiseCanClickCell", ARow, ACol); }
    void RaiseMouseDown(TMouseButton, TShiftState, int X, int Y) override { Record("RaiseMouseDown", X, Y); }
    void RaiseBeforeExpandNode(int ARow, int ARowReal, bool&) override
    {
        Record("RaiseBeforeExpandNode", ARow, ARowReal);
    }
    void RaiseExpandNode(int ARow, int ARowReal) override { Record("RaiseExpandNode", ARow, ARowReal); }
    void RaiseBeforeContractNode(int ARow, int ARowReal, bool&) override
    {
        Record("RaiseBeforeContractNode", ARow, ARowReal);
    }
    void RaiseContractNode(int ARow, int ARowReal) override { Record("RaiseContractNode", ARow, ARowReal); }
    void RaiseCheckBoxMouseUp(int ACol, int ARow, bool State) override
    {
        Record("RaiseCheckBoxMouseUp", ACol, ARow, State);
    }
    void RaiseRadioMouseUp(int ACol, int ARow, int Index) override { Record("RaiseRadioMouseUp", ACol, ARow, Index); }
    void RaiseColumnMove(int ACol, bool&) override { Record("RaiseColumnMove", ACol); }
    void RaiseRowMove(int ARow, bool&) override { Record("RaiseRowMove", ARow); }
    void RaiseColumnMoving(int ACol, bool&) override { Record("RaiseColumnMoving", ACol); }
    void RaiseRowMoving(int ARow, bool&) override { Record("RaiseRowMoving", ARow); }
    void RaiseScrollHint(int ARow, std::string&) override { Record("RaiseScrollHint", ARow); }
    void RaiseDragScroll(int TopRow, int LeftCol, TDragScrollDirection&, bool&) override
    {
        Record("RaiseDragScroll", TopRow, LeftCol);
    }
    void RaiseOleDrag(int ARow, int ACol, bool&) override { Record("RaiseOleDrag", ARow, ACol); }
    void RaiseOleDragStart(int ARow, int ACol) override { Record("RaiseOleDragStart", ARow, ACol); }
    void RaiseOleDragStop(int Effect) override { Record("RaiseOleDragStop", Effect); }
    void RaiseOleDragOver(int ARow, int ACol, bool&) override { Record("RaiseOleDragOver", ARow, ACol); }
    void RaiseOleDrop(int ARow, int ACol, const std::string&, bool&) override { Record("RaiseOleDrop", ARow, ACol); }
    void RaiseOleDropURL(int ARow, int ACol, const std::string&, bool&) override
    {
        Record("RaiseOleDropURL", ARow, ACol);
    }
    void RaiseOleDropFile(int ARow, int ACol, const std::string&, bool&) override
    {
        Record("RaiseOleDropFile", ARow, ACol);
    }
    void RaiseOleDropCol(int ARow, int PCol, int DropCol) override { Record("RaiseOleDropCol", ARow, PCol, DropCol); }
    void RaiseOleDropped() override { Record("RaiseOleDropped"); }
    void RaiseCellBalloon(int ACol, int ARow, std::string&, std::string&, int&) override
    {
        Record("RaiseCellBalloon", ACol, ARow);
    }
    void PaintFixedCellBackground(TCanvas&, const TRect&) override { Record("PaintFixedCellBackground"); }
    TFont& FixedFont() override { return TextFont; }
    TImageList* HeaderImages() override { return nullptr; }

private:
    TGridCoord CellAtPoint(int X, int Y) const
    {
        if (X < 0 || Y < 0 || X >= Cols * CellWidth || Y >= Rows * CellHeight) return {-1, -1};
        return {X / CellWidth, Y / CellHeight};
    }

    TWinControl Control{nullptr};
    TFont TextFont;
    TCellNode Nodes{&Settings};
    std::string NoText;
};
