// Moving the input from one form control of an HTML cell to the next.
#include "grid/QuillGrid.h"
#include "grid/interact/CellControlEditor.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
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
    TRect r = CellTextRect(displCol, ARow, CellRect(displCol, ARow));
    --r.Left;
    TBitmap probe(1, 1);
    TCanvas& canvas = *probe.Canvas();
    canvas.Font()->Assign(&Font());
    THTMLRenderParams params;
    params.HitTest = true;
    params.ControlID = next;
    params.LinkColor = URLColor();
    params.WordWrap = WordWrap();
    THTMLRenderResult found;
    RenderHTMLText(&canvas, text, r, params, found);
    std::string value;
    ReadControlValue(text, next, value);
    const std::string type = found.ControlType.empty() ? std::string("EDIT") : found.ControlType;
    ControlEditor().Open(text, type, ARow, ACol, found.ControlRect, value, next);
}
