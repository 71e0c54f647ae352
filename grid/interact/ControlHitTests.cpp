// Whether a press falls on what a cell draws for the pointer to work: a
// node's expand glyph, or a check box or radio button.
#include "grid/interact/PointerController.h"

#include "grid/QuillGrid.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/ControlLook.h"
#include "grid/settings/MouseActions.h"
#include "platform/graphics/Bitmap.h"

namespace grid {

bool TPointerController::IsNodeButtonHit(int ARow, int X)
{
    if (!G.MouseActions().PreciseNodeClick()) return true;
    const int L = G.GetNodeLevel(ARow);
    TCellNode& look = G.CellNode();
    const int N = look.NodeIndent();
    const int glyphWidth = look.ExpandGlyph()->Empty() ? 0 : look.ExpandGlyph()->Width();
    int W = 4, S = 4;
    switch (look.NodeType()) {
    case cnFlat: case cnXP: break;
    case cn3D: W = 6; S = 0; break;
    case cnLeaf: W = 8; S = 2; break;
    case cnGlyph: W = glyphWidth / 2; S = glyphWidth > 0 ? 2 : 0; break;
    }
    // Measured from the node column's start: its right edge in a right-to-left grid.
    X = G.LayoutX(X);
    return (L - 1) * N + S < X && X < L * N + W;
}

bool TPointerController::IsInCheckBox(int ACol, int ARow, int XPos, int YPos)
{
    const TCellGraphic* graphic = G.GetCellGraphic(ACol, ARow);
    if (!graphic) return false;
    switch (graphic->CellType()) {
    case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRowCheckBox: case ctRadioButton:
    case ctTriStateCheckBox:
        break;
    default:
        return false;
    }
    if (!G.MouseActions().PreciseCheckBoxCheck()) return true;
    const TRect r = G.TBaseGrid::CellRect(G.DisplColIndex(ACol), ARow);
    // A right-to-left grid draws the box at its mirror place in the cell.
    if (G.MirroredLayout()) XPos = r.Left + r.Right - 1 - XPos;
    const int S = G.ControlLook().CheckSize();
    int top = r.Top + 2;
    if (graphic->CellVAlign() == vaBottom) top = r.Bottom - S - 2;
    else if (graphic->CellVAlign() == vaCenter) top = r.Top + (r.Height() - S) / 2;
    int left = r.Left + 2;
    switch (G.ResolveCellAlignment(ACol, ARow).first) {
    case taRightJustify:
        left = r.Right - S - 2;
        if (!G.GetCellEx(ACol, ARow).empty()) left -= G.GetCellTextSize(ACol, ARow, false, false).cx;
        break;
    case taCenter:
        left = r.Left + (r.Width() - S) / 2;
        break;
    default:
        break;
    }
    return XPos >= left && XPos < left + S && YPos >= top && YPos < top + S;
}

} // namespace grid
