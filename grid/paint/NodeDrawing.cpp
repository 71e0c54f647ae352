// Tree nodes in column 0: the node's box or glyph by node type, and the
// lines that join a node to its rows.
#include "grid/paint/GridPainter.h"

#include "grid/NodeRows.h"
#include "grid/base/BaseGrid.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"

#include <algorithm>

#include "platform/classes/Resources.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"

namespace {

// Uses whatever pen the canvas holds, so callers set colour and width first.
void Line(TCanvas& Canvas, int X1, int Y1, int X2, int Y2)
{
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

// A glyph drawn over the node's background, its corner colour left out.
void DrawOver(TCanvas& Canvas, const TBitmap& Glyph, TColor Background, int X, int Y)
{
    // An empty glyph leaves both the canvas and its brush untouched.
    if (Glyph.Empty()) return;
    TBitmap copy;
    // Transparency is set on a copy, so the caller's glyph keeps its own setting.
    copy.Assign(&Glyph);
    copy.SetTransparent(true);
    Canvas.Brush()->SetStyle(bsSolid);
    // The brush is not put back: after a glyph is drawn the canvas keeps this solid colour.
    Canvas.Brush()->SetColor(Background);
    Canvas.Draw(X, Y, &copy);
}

// The bitmap is loaded anew for each call and released on return; nothing is kept between nodes.
void DrawResourceOver(TCanvas& Canvas, const char* Name, TColor Background, int X, int Y)
{
    TBitmap glyph;
    glyph.LoadFromResourceName(HInstance, Name);
    DrawOver(Canvas, glyph, Background, X, Y);
}

} // namespace

namespace grid {

// Divides the row's indent by the indent of one level, dropping the remainder: with 16 per level,
// an indent of 32 gives level 2. A level indent of zero or less gives 0 and avoids the division.
int TGridPainter::RowNodeLevel(int ARow)
{
    const TStep taken(*this);
    const int indent = FState.CellNode->NodeIndent();
    return indent > 0 ? FOwner.Base.GetNodeIndent(ARow) / indent : 0;
}

// Draws the line pieces above and below the node first, then the node itself over them. R.Left is
// worked out twice from the cell's own left edge, once for the lines and once for the node. Pen
// and brush are left as the last step set them.
void TGridPainter::DrawNode(TCanvas& ACanvas, int ACol, int ARow, TRect R, const TCellGraphic& Graphic, bool Selected)
{
    const TStep taken(*this);
    const TCellNode& node = *FState.CellNode;
    const int nodeIndent = node.NodeIndent();
    const int indent = FOwner.Base.GetNodeIndent(ARow);
    const int cellLeft = R.Left;
    const int height = R.Bottom - R.Top;
    const bool contracted = Graphic.CellBoolean();
    R.Left = cellLeft + indent - nodeIndent;
    if (node.ShowTree() && ARow >= FState.FixedRows) {
        ACanvas.Pen()->SetColor(node.TreeColor());
        ACanvas.Pen()->SetWidth(1);
        // With a cell at 0, an indent of 32 and 16 per level, this is 16 + 8 + 2 = 26.
        // DrawTreeLines reaches the same column for its x, so the two sums must change together or
        // the pieces no longer meet.
        int xc = R.Left + nodeIndent / 2 + 2;
        const TGridLook look = FSettings.Look;
        const bool raised = !FSettings.Flat && (look == glSoft || look == glQOR || look == glXP || look == glListView);
        if (ACol < FState.FixedCols && raised) ++xc;
        const int mid = R.Top + height / 2;
        // Past the last row the indent counts as 0, so no line leaves the grid downwards.
        const int nextIndent = ARow + 1 < FState.RowCount ? FOwner.Base.GetNodeIndent(ARow + 1) : 0;
        // A contracted node gets no line down to a shallower row: at indent 32 with 16 next, only
        // an expanded node draws it.
        if (nextIndent > 0 && !(contracted && nextIndent < indent)) Line(ACanvas, xc, mid, xc, R.Bottom);
        if (ARow > 0 && FOwner.Base.GetNodeIndent(ARow - 1) >= indent) Line(ACanvas, xc, R.Top, xc, R.Top + 6);
    }
    R.Left = cellLeft + indent - nodeIndent / 2 - 4;
    TColor background = ACanvas.Brush()->Color();
    // A canvas without a brush colour falls back on the grid's colours; a selection colour, if
    // set, overrides both.
    if (background == clNone) background = FState.FixedCols == 0 ? FState.Color : FState.FixedColor;
    if (Selected && FSettings.SelectionColor != clNone) background = FSettings.SelectionColor;

    TCellNode& glyphs = *FState.CellNode;
    const TBitmap& expand = *glyphs.ExpandGlyph();
    const TBitmap& contract = *glyphs.ContractGlyph();
    switch (node.NodeType()) {
    case cnLeaf:
        // The offset centres a glyph 12 pixels high: in a row of 22 it starts 5 below the top.
        DrawResourceOver(ACanvas, contracted ? "SARNLEAFCLOSE" : "SARNLEAFOPEN", background, R.Left,
                         R.Top + (height - 12) / 2);
        return;
    case cnXP:
        DrawResourceOver(ACanvas, contracted ? "XPNODEC" : "XPNODEO", background, R.Left + 4, R.Top + (height - 10) / 2);
        return;
    case cnGlyph:
        // Both glyphs are needed. If either is empty, the node gets the plain box below instead.
        if (!expand.Empty() && !contract.Empty()) {
            const TBitmap& glyph = contracted ? contract : expand;
            DrawOver(ACanvas, glyph, background, R.Left, R.Top + (height - glyph.Height()) / 2);
            return;
        }
        break;
    // Fills the cell from the node's left edge and gives it light top and left edges and dark
    // bottom and right ones, then goes on to the box, which is drawn on top.
    case cn3D: {
        ACanvas.Brush()->SetStyle(bsSolid);
        ACanvas.Brush()->SetColor(node.Color());
        ACanvas.Pen()->SetColor(node.Color());
        ACanvas.Rectangle(R);
        ACanvas.Pen()->SetColor(clWhite);
        Line(ACanvas, R.Left, R.Bottom - 1, R.Left, R.Top);
        Line(ACanvas, R.Left, R.Top, R.Right, R.Top);
        ACanvas.Pen()->SetColor(TColor(0x808080));
        Line(ACanvas, R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1);
        Line(ACanvas, R.Right - 1, R.Bottom - 1, R.Left, R.Bottom - 1);
        break;
    }
    default: break;
    }
    // The box of the flat and 3-D nodes and of glyph nodes without glyphs.
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(node.Color());
    // An 8 by 8 box, centred in height: 20 pixels put it 6 below the top. In rows lower than 8 it
    // starts at the top edge rather than above it.
    TRect box{R.Left + 4, R.Top + std::max(0, height - 8) / 2, R.Left + 12, 0};
    box.Bottom = box.Top + 8;
    if (node.NodeType() == cnFlat) {
        ACanvas.Pen()->SetColor(node.NodeColor());
        ACanvas.Rectangle(box.Left, box.Top, box.Left + 9, box.Top + 9);
        // The bar makes a minus; a contracted node adds the upright that turns it into a plus.
        Line(ACanvas, box.Left + 2, box.Top + 4, box.Left + 7, box.Top + 4);
        if (contracted) Line(ACanvas, box.Left + 4, box.Top + 2, box.Left + 4, box.Top + 7);
        return;
    }
    ACanvas.FillRect(box);
    DrawEdge(ACanvas.Handle(), box, contracted ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_SOFT);
}

// Draws the row's own branch first, then the upright of each level further left. RowNodeLevel
// gives the number of levels, so a row at level 0 gets neither the branch nor those uprights.
void TGridPainter::DrawTreeLines(TCanvas& ACanvas, int ARow, TRect R)
{
    const TStep taken(*this);
    const TCellNode& node = *FState.CellNode;
    const int nodeIndent = node.NodeIndent();
    const int level = RowNodeLevel(ARow);
    ACanvas.Pen()->SetColor(node.TreeColor());
    ACanvas.Pen()->SetWidth(1);
    R.Left += FOwner.Base.GetNodeIndent(ARow);
    const int x = R.Left - nodeIndent + nodeIndent / 2 + 2;
    const int mid = R.Top + (R.Bottom - R.Top) / 2;
    if (level > 0) {
        // The full line runs on to the cell's right edge, but around the
        // text rather than through it.
        const int textWidth = FMeasure.TextWidth(ACanvas, 0, ARow, false);
        const int textEnd = R.Left + (grid::IsNode(FOwner.Base, ARow) ? 4 : 0) + 2 + textWidth;
        // A full line with no text in its way runs to the right edge at once. Otherwise this is a
        // short stub, and the next line resumes 2 pixels after the text if room is left.
        Line(ACanvas, x, mid, node.ShowTreeFull() && textWidth == 0 ? R.Right : R.Left + 4, mid);
        if (node.ShowTreeFull() && textWidth > 0 && textEnd + 2 < R.Right) Line(ACanvas, textEnd + 2, mid, R.Right, mid);
    }
    const int spanType = grid::NodeSpanType(FOwner.Base, ARow, FLayout.RowCount() - FLayout.FixedFooters() - 1);
    // Span type 1 stops at mid-height, as the end of a branch; type 2 runs on past the bottom edge
    // to meet the next row. Other types draw no upright.
    if (spanType == 1) Line(ACanvas, x, R.Top, x, mid);
    else if (spanType == 2) Line(ACanvas, x, R.Top, x, R.Bottom + 4);
    const bool lastRow = ARow >= FState.RowCount - 1;
    const int nextLevel = lastRow ? 0 : RowNodeLevel(ARow + 1);
    for (int i = 1; i <= level; ++i) {
        const int xi = x - nodeIndent * i;
        const int toward = x - nodeIndent * (i - 1);
        ACanvas.MoveTo(xi, R.Top);
        ACanvas.LineTo(xi, mid);
        // The pen stands at mid-height here, so each LineTo carries on from there. If the next row
        // still has a level, the upright goes on down; if not, or on the last row, it turns right
        // to the neighbouring column. The outermost level has no such turn.
        if (lastRow) {
            if (i < level) ACanvas.LineTo(toward, mid);
        } else if (nextLevel != 0) {
            ACanvas.LineTo(xi, R.Bottom + 4);
        } else if (i < level) {
            ACanvas.LineTo(toward, mid);
        }
    }
}

} // namespace grid
