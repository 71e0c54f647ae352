// Whether a press falls on what a cell draws for the pointer to work: a
// node's expand glyph, or what the cell's graphic's kind says it takes (a
// check box, a radio group's item, a button, a rating's value).
#include "grid/NodeRows.h"
#include "grid/interact/PointerController.h"

#include "grid/interact/PointerOwner.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/paint/kinds/CellKind.h"
#include "grid/settings/MouseActions.h"
#include "platform/graphics/Bitmap.h"

namespace grid {

bool TPointerController::IsNodeButtonHit(int ARow, int X)
{
    if (!Prefs().MouseActions.PreciseNodeClick()) return true;
    const int L = grid::NodeLevel(Owner.Base, ARow);
    TCellNode& look = Prefs().CellNode;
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

namespace {

// The pressed cell (real column) as its kind's hit test asks of it.
class TPressedCell final : public TKindPressOwner {
public:
    TPressedCell(const TPointerRoles& Owner, int ACol, int ARow) : Owner(Owner), Col(ACol), Row(ARow) {}
    TRect DrawnPlace() override { return Owner.Hits.CellButtonRect(Owner.Layout.DisplColIndex(Col), Row); }
    TCanvas& TextCanvas() override { return *Owner.Control.Canvas(); }

private:
    const TPointerRoles& Owner;
    const int Col, Row;
};

} // namespace

TKindHit TPointerController::GraphicHit(int ACol, int ARow, const TRect& Cell, TPoint At)
{
    const TCellGraphic* graphic = Owner.Graphics.CellGraphic(ACol, ARow);
    if (!graphic) return {};
    TPressedCell pressed(Owner, ACol, ARow);
    const TKindPress press{.Owner = pressed,
                           .Graphic = *graphic,
                           .Look = Prefs().ControlLook,
                           .Cell = Cell,
                           .At = At,
                           .Mirrored = Owner.Layout.MirroredLayout()};
    return CellKind(graphic->CellType()).Hit(press);
}

TKindHit TPointerController::GraphicHitAt(TGridCoord Cell, TPoint At)
{
    const TPoint base = Owner.Layout.BaseCell(Cell.X, Cell.Y);
    return GraphicHit(Owner.Layout.RealColIndex(base.X), base.Y, Owner.Layout.CellRect(base.X, base.Y), At);
}

bool TPointerController::IsInCheckBox(int ACol, int ARow, int XPos, int YPos)
{
    const TCellGraphic* graphic = Owner.Graphics.CellGraphic(ACol, ARow);
    if (!graphic || !KindTraits(graphic->CellType()).Toggle) return false;
    if (!Prefs().MouseActions.PreciseCheckBoxCheck()) return true;
    return GraphicHit(ACol, ARow, Owner.Layout.CellRect(Owner.Layout.DisplColIndex(ACol), ARow), {XPos, YPos}).On;
}

} // namespace grid
