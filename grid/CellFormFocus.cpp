// Opening the editor of a form control in an HTML cell, and moving the
// input from one such control to the next.
#include "grid/QuillGrid.h"
#include "grid/interact/CellControlEditor.h"
#include "grid/interact/EditController.h"
#include "render/HTMLControls.h"
#include "render/HTMLRenderer.h"

void TQuillStringGrid::FocusNextCellControl(int ACol, int ARow, const std::string& CurrentID)
{
    const std::string text = ACol >= 0 && ACol < AllColCount() && ARow >= 0 && ARow < RowCount() ? Cells(ACol, ARow)
                                                                                                 : std::string();
    const std::string next = NextEditControlID(text, CurrentID);
    const int displCol = DisplColIndex(ACol);
    if (next.empty() || displCol < 0 || CellRect(displCol, ARow).IsEmpty()) {
        if (CanFocus()) SetFocus();
        return;
    }
    // Where the control lies, as the cell's text is drawn.
    THTMLRenderParams params;
    params.ControlID = next;
    THTMLRenderResult found;
    HitTestHTMLText(displCol, ARow, text, params, found);
    std::string value;
    ReadControlValue(text, next, value);
    const std::string type = found.ControlType.empty() ? std::string("EDIT") : found.ControlType;
    ShowCellControlEditor(text, type, ARow, ACol, displCol, found.ControlRect, value, next);
}

void TQuillStringGrid::ShowCellControlEditor(const std::string& CellText, const std::string& CtrlType, int ARow,
                                             int ARealCol, int, const TRect& R, const std::string& CtrlValue,
                                             const std::string& CtrlID)
{
    EditController().ControlEditor().Open(CellText, CtrlType, ARow, ARealCol, R, CtrlValue, CtrlID);
}
