// Opening the editor of a form control in an HTML cell, moving the input
// from one such control to the next, and a press on a cell's link.
#include "grid/QuillGrid.h"
#include "grid/interact/CellControlEditor.h"
#include "grid/interact/EditController.h"

void TQuillStringGrid::FocusNextCellControl(int ACol, int ARow, const std::string& CurrentID)
{
    EditController().FocusNextCellControl(ACol, ARow, CurrentID);
}

void TQuillStringGrid::ShowCellControlEditor(const std::string& CellText, const std::string& CtrlType, int ARow,
                                             int ARealCol, int, const TRect& R, const std::string& CtrlValue,
                                             const std::string& CtrlID)
{
    EditController().ControlEditor().Open(CellText, CtrlType, ARow, ARealCol, R, CtrlValue, CtrlID);
}

void TQuillStringGrid::PressCellLink(int ACol, int ARow, int X, int Y)
{
    EditController().PressCellLink(ACol, ARow, X, Y);
}
