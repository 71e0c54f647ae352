// The grid's public face onto its pointer controller, the grid's answers to
// it, and the small view services beside them: the keyboard codes the grid
// asks for, the drop-down editor's button events.
#include "grid/QuillGrid.h"

#include <algorithm>
#include <utility>

#include "grid/interact/SearchPanel.h"
#include "grid/util/ArrowWindow.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/interact/PointerController.h"
#include "grid/interact/PointerOwner.h"
#include "grid/settings/SearchFooter.h"
#include "platform/ui/Hints.h"
#include "platform/ui/ScrollBars.h"
#include "grid/paint/GridPainter.h"

class TQuillStringGrid::TPointerAccess final : public grid::TPointerOwner {
public:
    explicit TPointerAccess(TQuillStringGrid& Grid) : G(Grid) {}

    void FrameworkMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        G.TBaseGrid::HandleMouseDown(Button, Shift, X, Y);
    }
    void FrameworkMouseMove(TShiftState Shift, int X, int Y) override { G.TBaseGrid::HandleMouseMove(Shift, X, Y); }
    void FrameworkMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        G.TBaseGrid::HandleMouseUp(Button, Shift, X, Y);
    }
    void FrameworkMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) override
    {
        G.TBaseGrid::WMMouseButton(Message, Button, Down, Double);
    }
    void FrameworkMouseWheel(TMessage& Message) override { G.TBaseGrid::WMMouseWheel(Message); }
    void FrameworkBoundsChanged() override { G.TBaseGrid::BoundsChanged(); }
    void FixedCellPress(TMouseButton Button, int X, int Y) override { G.FixedCellPress(Button, X, Y); }
    void SetForceSel(bool Value) override { G.EditController().SetForceSelect(Value); }
    void SetColumnFitByDoubleClick(bool Value) override { G.EditController().SetColumnFitByDoubleClick(Value); }
    bool ColumnFitByDoubleClick() override { return G.EditController().ColumnFitByDoubleClick(); }
    void SetEditCell(int ACol, int ARow) override { G.EditController().SetEditCell(ACol, ARow); }
    bool EditDisable() override { return G.EditController().EditDisabled(); }
    bool PressCellControl(int X, int Y) override { return G.PressCellControl(X, Y); }
    void PressCellLink(int ACol, int ARow, int X, int Y) override { G.PressCellLink(ACol, ARow, X, Y); }
    bool FilterButtonRelease(int X, int Y) override { return G.FilterButtonRelease(X, Y); }
    void ReleaseCellButton() override { G.ReleaseCellButton(); }
    void MarkHeldCellButton(grid::TPaintMarks& Marks) override { G.MarkHeldCellButton(Marks); }
    bool HasNodes() override { return G.HasNodes(); }
    void TrackHoverRow(int ARow) override
    {
        if (!G.HoverRow() || ARow == G.FHoverRowIdx) return;
        const int old = std::exchange(G.FHoverRowIdx, ARow);
        if (old >= 0 && old < G.RowCount()) G.InvalidateRow(old);
        G.InvalidateRow(ARow);
    }
    void ClearHoverRow() override
    {
        if (!G.HoverRow() || G.FHoverRowIdx < 0) return;
        const int old = std::exchange(G.FHoverRowIdx, -1);
        if (old < G.RowCount()) G.InvalidateRow(old);
    }
    TRect ExpandButtonRect(int ACol, int ARow) override { return G.GetExpandButtonRect(ACol, ARow); }
    TRect CellButtonRect(int ACol, int ARow) override { return G.GetCellButtonRect(ACol, ARow); }
    TRect CellRectAnywhere(int ACol, int ARow) override { return G.ComputeCellRect(ACol, ARow); }
    bool HitTestHTMLCell(int ACol, int ARow, int X, int Y, THTMLRenderResult& Hit) override
    {
        return G.HitTestHTMLCell(ACol, ARow, X, Y, Hit);
    }
    TCellGraphic* NodeGraphic(int ARow) override { return G.NodeGraphic(ARow); }
    void Click() override { G.HandleClick(); }
    void DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax) override
    {
        G.DoScrollCell(ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
    }
    void SizingStateAt(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) override
    {
        G.HandleCalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, G.CalcDrawInfo());
    }
    void AdjustMouseSelection(TGridRect& ARect) override { G.AdjustMouseSelection(ARect); }
    void DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom) override
    {
        G.DoSelectionChanged(ALeft, ATop, ARight, ABottom);
    }
    void DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor) override
    {
        G.DoGetCellCursor(ACol, ARow, X, Y, ACursor);
    }
    TGridCoord MaxTopLeft() override { return G.MaxTopLeft(); }
    void ClearDisjunctCells() override { G.ForgetDisjunctCells(); }
    bool EditCellClick(int ACol, int ARow) override
    {
        if (!G.EditController().State().CellSelectMode || !G.EditMode()) return false;
        G.EditCellClick(ACol, ARow);
        return true;
    }
    void UpdateRowSelectFromSelection(bool All) override { G.UpdateRowSelectFromSelection(All); }
    void UpdateColSelectFromSelection(bool All) override { G.UpdateColSelectFromSelection(All); }
    int PasteTextBlock(int ACol, int ARow, const std::string& Text, int& BlockCols, int& BlockRows) override
    {
        return G.PasteTextBlock(ACol, ARow, Text, BlockCols, BlockRows);
    }
    void InsertRowFlags(int ARow, int AReal, int ACount) override { G.InsertRowFlags(ARow, AReal, ACount); }
    void DoGridHint(int ACol, int ARow, std::string& HintStr) override { G.DoGridHint(ACol, ARow, HintStr); }
    void MouseWheelScrolled(int Delta, bool& Handled) override { G.MouseWheelScrolled(Delta, Handled); }
    bool FrameworkWheel(TShiftState Shift, TPoint MousePos, int Direction) override
    {
        return Direction > 0 ? G.TBaseGrid::HandleWheelDown(Shift, MousePos)
                             : G.TBaseGrid::HandleWheelUp(Shift, MousePos);
    }
    void StepToRow(int Value) override { G.StepToRow(Value); }
    int HeightAboveSearchFooter() override
    {
        const TSearchPanel* panel = G.SearchPanel();
        if (!panel || !G.SearchFooter().Visible()) return -1;
        const bool everyColumn = G.FixedCols() + G.VisibleColCount() >= G.ColCount();
        return G.Height() - panel->Height() - (everyColumn ? 0 : GetSystemMetrics(SM_CYHSCROLL));
    }

private:
    TQuillStringGrid& G;
};

void TQuillStringGrid::TPointerAccessDeleter::operator()(TPointerAccess* Access) const noexcept { delete Access; }

grid::TPointerController& TQuillStringGrid::PointerController()
{
    if (!FPointerCtl) {
        FPointerAccess.reset(new TPointerAccess(*this));
        FPointerCtl.reset(new grid::TPointerController(*this, *FPointerAccess));
    }
    return *FPointerCtl;
}

// The controller is made with the grid, so the const face finds it there.
const grid::TPointerController& TQuillStringGrid::PointerController() const noexcept { return *FPointerCtl; }

grid::TPaintMarks TQuillStringGrid::PaintMarks() { return PointerController().PaintMarks(); }
int TQuillStringGrid::ZoomFactor() const noexcept { return FPointerCtl ? FPointerCtl->ZoomFactor() : 0; }

bool TQuillStringGrid::EnhRowColMove() const noexcept { return FPointerCtl && FPointerCtl->EnhRowColMove; }
void TQuillStringGrid::SetEnhRowColMove(bool Value) noexcept { PointerController().EnhRowColMove = Value; }
TColor TQuillStringGrid::ArrowColor() const { return FPointerCtl ? FPointerCtl->ArrowColor : clLime; }

void TQuillStringGrid::SetArrowColor(TColor Value)
{
    PointerController().ArrowColor = Value;
    FPointerCtl->ApplyArrowColor();
}

THeaderDragButton* TQuillStringGrid::MoveButton() const noexcept { return FPointerCtl ? FPointerCtl->MoveButton() : nullptr; }
TForm* TQuillStringGrid::MoveForm() const noexcept { return FPointerCtl ? FPointerCtl->MoveForm() : nullptr; }

TArrowWindow* TQuillStringGrid::MoveArrow(TArrowDirection Direction) const noexcept
{
    return FPointerCtl ? FPointerCtl->Arrow(Direction) : nullptr;
}

bool TQuillStringGrid::Hovering() const noexcept { return FPointerCtl && FPointerCtl->Hovering; }
bool TQuillStringGrid::EnableBlink() const noexcept { return FPointerCtl && FPointerCtl->EnableBlink; }
bool TQuillStringGrid::GridBlink() const noexcept { return FPointerCtl && FPointerCtl->GridBlink; }
bool TQuillStringGrid::SelectionRectangle() const noexcept { return FPointerCtl && FPointerCtl->SelectionRectangle(); }
bool TQuillStringGrid::SelectionResizer() const noexcept { return FPointerCtl && FPointerCtl->SelectionResizer(); }

TForm* TQuillStringGrid::DragImage() const noexcept { return FPointerCtl ? FPointerCtl->DragImage() : nullptr; }

void TQuillStringGrid::SetURLUnderlineOnHover(bool Value) { PointerController().SetURLUnderlineOnHover(Value); }
bool TQuillStringGrid::URLUnderlineOnHover() const noexcept { return FPointerCtl && FPointerCtl->URLUnderlineOnHover(); }
bool TQuillStringGrid::URLEdit() const noexcept { return FPointerCtl && FPointerCtl->URLEdit(); }
void TQuillStringGrid::SetURLEdit(bool Value) noexcept { PointerController().SetURLEdit(Value); }

TGridCoord TQuillStringGrid::HoverButton() const noexcept
{
    return FPointerCtl ? FPointerCtl->HoverButton() : TGridCoord{-1, -1};
}

void TQuillStringGrid::BalloonInit() { PointerController().BalloonInit(); }
void TQuillStringGrid::BalloonDone() { PointerController().BalloonDone(); }
THintWindow* TQuillStringGrid::BalloonWindow() const noexcept { return FPointerCtl ? FPointerCtl->BalloonWindow() : nullptr; }

void TQuillStringGrid::SetHovering(bool Value)
{
    PointerController().Hovering = Value;
    FPointerCtl->KeepGridTimer();
}

void TQuillStringGrid::SetEnableBlink(bool Value)
{
    PointerController().EnableBlink = Value;
    FPointerCtl->KeepGridTimer();
}

void TQuillStringGrid::HandleCalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                             int& SizingOfs, const TGridDrawInfo& FixedInfo)
{
    TBaseGrid::HandleCalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
    PointerController().AdjustSizingState(X, Y, State, Index, SizingPos, SizingOfs);
}

void TQuillStringGrid::DoUpdateColumnSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TQuillStringGrid::HandleCursorChanged(TMessage& Message)
{
    TBaseGrid::Dispatch(Message);
    PointerController().CursorChanged();
}

void TQuillStringGrid::DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom)
{
    PointerController().SelectionChanged({ALeft, ATop, ARight, ABottom});
}

void TQuillStringGrid::AdjustMouseSelection(TGridRect& ARect) { (void)ARect; }
void TQuillStringGrid::BeginSelectionReport() { PointerController().BeginSelectionReport(); }
void TQuillStringGrid::ReportSelectionChange() { PointerController().ReportSelectionChange(); }
TMouseSelectMode TQuillStringGrid::MouseSelectMode() const noexcept
{
    return FPointerCtl ? FPointerCtl->MouseSelectMode() : msNormal;
}
void TQuillStringGrid::ShowGridCursor(TCursor Value) { PointerController().ShowGridCursor(Value); }

TPoint TQuillStringGrid::HotFixedCell() const noexcept { return FPointerCtl ? FPointerCtl->HotFixedCell() : TPoint{-1, -1}; }
bool TQuillStringGrid::HotFixedCellPressed() const noexcept { return FPointerCtl && FPointerCtl->HotFixedCellPressed(); }
void TQuillStringGrid::SetHotFixedCell(TPoint Cell, bool Pressed) { PointerController().SetHotFixedCell(Cell, Pressed); }
void TQuillStringGrid::SuspendFixedHover(bool Value) { PointerController().SuspendFixedHover(Value); }
void TQuillStringGrid::ResetFixedCellHighlight() { PointerController().ResetFixedCellHighlight(); }
bool TQuillStringGrid::FixedAsButtons() const noexcept { return FPointerCtl && FPointerCtl->FixedAsButtons(); }
void TQuillStringGrid::SetFixedAsButtons(bool Value) noexcept { PointerController().SetFixedAsButtons(Value); }

TGridCoord TQuillStringGrid::PushedFixedCell() const noexcept
{
    return FPointerCtl ? FPointerCtl->PushedFixedCell() : TGridCoord{-1, -1};
}

bool TQuillStringGrid::PressCellGraphicControl(int ACol, int ARow, int X, int Y, bool Editable)
{
    return PointerController().PressCellGraphicControl(ACol, ARow, X, Y, Editable);
}

bool TQuillStringGrid::ReleaseCellGraphicButton(int X, int Y) { return PointerController().ReleaseCellGraphicButton(X, Y); }
bool TQuillStringGrid::HintShowSizing() const noexcept { return FPointerCtl && FPointerCtl->HintShowSizing(); }
void TQuillStringGrid::SetHintShowSizing(bool Value) noexcept { PointerController().SetHintShowSizing(Value); }
THintWindow* TQuillStringGrid::SizingHintWindow() const noexcept { return FPointerCtl ? FPointerCtl->SizingHintWindow() : nullptr; }
int TQuillStringGrid::SortTime() const noexcept { return FPointerCtl ? FPointerCtl->SortTime() : 0; }

bool TQuillStringGrid::GridDropTargetRegistered() const { return FPointerCtl && FPointerCtl->DropTargetRegistered(); }
void TQuillStringGrid::RegisterGridDropTarget() { PointerController().RegisterDropTarget(); }
void TQuillStringGrid::RevokeGridDropTarget() { PointerController().RevokeDropTarget(); }

void TQuillStringGrid::OleColumnDragStart(int ACol, int AIndex, TCustomListBox* AList)
{
    PointerController().ListColumnDragStart(ACol, AIndex, AList);
}

void TQuillStringGrid::GetCellHintInfo(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)
{
    (void)CanShow;
    FPointerCtl->GetCellHintInfo(HintStr, HintInfo);
}

bool TQuillStringGrid::HintShowCells() const noexcept { return FPointerCtl->HintShowCells(); }
void TQuillStringGrid::SetHintShowCells(bool Value) noexcept { FPointerCtl->SetHintShowCells(Value); }
bool TQuillStringGrid::HintShowLargeText() const noexcept { return FPointerCtl->HintShowLargeText(); }
void TQuillStringGrid::SetHintShowLargeText(bool Value) noexcept { FPointerCtl->SetHintShowLargeText(Value); }
bool TQuillStringGrid::HTMLHint() const noexcept { return FPointerCtl->HTMLHint(); }
void TQuillStringGrid::SetHTMLHint(bool Value) noexcept { FPointerCtl->SetHTMLHint(Value); }
bool TQuillStringGrid::AnchorHint() const noexcept { return FPointerCtl->AnchorHint(); }
void TQuillStringGrid::SetAnchorHint(bool Value) noexcept { FPointerCtl->SetAnchorHint(Value); }
bool TQuillStringGrid::UseInternalHintClass() const noexcept { return FPointerCtl->UseInternalHintClass(); }
void TQuillStringGrid::SetUseInternalHintClass(bool Value) noexcept { FPointerCtl->SetUseInternalHintClass(Value); }
bool TQuillStringGrid::EnableWheel() const noexcept { return FPointerCtl->EnableWheel(); }
void TQuillStringGrid::SetEnableWheel(bool Value) noexcept { FPointerCtl->SetEnableWheel(Value); }
bool TQuillStringGrid::IntelliZoom() const noexcept { return FPointerCtl->IntelliZoom(); }
void TQuillStringGrid::SetIntelliZoom(bool Value) noexcept { FPointerCtl->SetIntelliZoom(Value); }
TIntelliPan TQuillStringGrid::IntelliPan() const noexcept { return FPointerCtl->IntelliPan(); }
void TQuillStringGrid::SetIntelliPan(TIntelliPan Value) noexcept { FPointerCtl->SetIntelliPan(Value); }
bool TQuillStringGrid::Panning() const noexcept { return FPointerCtl->Panning(); }
bool TQuillStringGrid::PanMessage(TMessage& Message) { return FPointerCtl->PanMessage(Message); }

void TQuillStringGrid::HandleGetDlgCode(TMessage& Message)
{
    TBaseGrid::HandleGetDlgCode(Message);
    Message.Result |= DLGC_WANTCHARS;
}

void TQuillStringGrid::DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax)
{
    if (OnScrollCell) OnScrollCell(this, ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
}

void TQuillStringGrid::DoDropDownHeaderButtonClick(TObject*, int ButtonIndex)
{
    if (OnDropDownHeaderButtonClick) OnDropDownHeaderButtonClick(this, Col(), Row(), ButtonIndex);
}

void TQuillStringGrid::DoDropDownFooterButtonClick(TObject*, int ButtonIndex)
{
    if (OnDropDownFooterButtonClick) OnDropDownFooterButtonClick(this, Col(), Row(), ButtonIndex);
}

void TQuillStringGrid::UpdateXYOffset(int X, int Y) noexcept { SetXYOffset({X, Y}); }

void TQuillStringGrid::InitOrigColSizes() { PointerController().InitOrigColSizes(); }

void TQuillStringGrid::ScreenToCell(TPoint pt, int& ACol, int& ARow)
{
    const TGridCoord cell = ScreenToCell(pt);
    ACol = cell.X;
    ARow = cell.Y;
}

void TQuillStringGrid::SelectRadioAt(int ACol, int ARow, int DY, int DX)
{
    PointerController().SelectRadioAt(ACol, ARow, DY, DX);
}

TPopupMenu* TQuillStringGrid::FixedDropDownMenu() const noexcept { return PointerController().FixedDropDownMenu(); }
void TQuillStringGrid::SetFixedDropDownMenu(TPopupMenu* Value) { PointerController().SetFixedDropDownMenu(Value); }
TIntList& TQuillStringGrid::MergedColumns() { return PointerController().MergedColumns(); }
void TQuillStringGrid::HandleMergedColumnsChange() { PointerController().MergedColumnsChanged(); }
void TQuillStringGrid::SplitMergedColumns() { PointerController().SplitMergedColumns(); }
void TQuillStringGrid::RemergeColumns() { PointerController().RemergeColumns(); }
