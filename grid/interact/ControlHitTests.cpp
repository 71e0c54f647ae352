// Whether a press falls on what a cell draws for the pointer to work: a
// node's expand glyph, or a check box or radio button.
#include "grid/interact/PointerController.h"

#include "grid/interact/PointerOwner.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/ControlLook.h"
#include "grid/paint/kinds/CellKind.h"
#include "grid/settings/MouseActions.h"
#include "platform/graphics/Bitmap.h"

namespace grid {

bool TPointerController::IsNodeButtonHit(int ARow, int X)
{
    if (!Owner.Settings.MouseActions().PreciseNodeClick()) return true;
    const int L = Owner.Kinds.NodeLevel(ARow);
    TCellNode& look = Owner.Settings.CellNode();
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
    X = Owner.Layout.LayoutX(X);
    return (L - 1) * N + S < X && X < L * N + W;
}

bool TPointerController::IsInCheckBox(int ACol, int ARow, int XPos, int YPos)
{
    const TCellGraphic* graphic = Owner.Kinds.CellGraphic(ACol, ARow);
    if (!graphic || !KindTraits(graphic->CellType()).Toggle) return false;
    if (!Owner.Settings.MouseActions().PreciseCheckBoxCheck()) return true;
    const TRect r = Owner.Layout.CellRect(Owner.Layout.DisplColIndex(ACol), ARow);
    // A right-to-left grid draws the box at its mirror place in the cell.
    if (Owner.Layout.MirroredLayout()) XPos = r.Left + r.Right - 1 - XPos;
    const TAlignment textHA = Owner.Kinds.CellAlignment(ACol, ARow);
    const int textWidth = textHA == taRightJustify && !Owner.Kinds.ControlValue(ACol, ARow).empty()
                              ? Owner.Kinds.CellTextSize(ACol, ARow).cx
                              : 0;
    const TRect box =
        ToggleHitBox(r, Owner.SettingValues.ControlLook().CheckSize(), graphic->CellVAlign(), textHA, textWidth);
    return XPos >= box.Left && XPos < box.Right && YPos >= box.Top && YPos < box.Bottom;
}

} // namespace grid
