// Nodes of the string grid: node rows in column 0, their spans and levels,
// contracting and expanding through the hidden rows, and summary rows.
#include "grid/QuillGrid.h"

#include "grid/CellLayout.h"
#include "grid/NodeRows.h"
#include "grid/model/CellGraphic.h"

#include "grid/base/CellProperties.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/GridModel.h"
#include "grid/model/GridModelOutline.h"
#include "grid/model/RowStore.h"

// Keeps a tree of rows through the cells of column 0. A node's glyph there, of type ctNode, also
// stores the node's span as its cell index and its count of sub-nodes in CellErrFrom, while the
// level sits in the cell's properties. Adding, removing and counting nodes is the model's work,
// which calls back through TNodeAccess for the glyphs. Rows are counted either as displayed or as
// stored, hidden ones included, so DisplRowIndex and RealRowIndex translate where a call needs the
// other kind.
TCellGraphic* TQuillStringGrid::NodeGraphic(int ARow) { return grid::NodeGraphic(*this, ARow); }
bool TQuillStringGrid::IsNode(int ARow) { return grid::IsNode(*this, ARow); }

bool TQuillStringGrid::IsSummary(int ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctSummary; }

bool TQuillStringGrid::GetNodeState(int ARow) { return grid::NodeState(*this, ARow); }
int TQuillStringGrid::GetNodeLevel(int ARow) { return grid::NodeLevel(*this, ARow); }
int TQuillStringGrid::GetNodeSpan(int ARow) { return grid::NodeSpan(*this, ARow); }

// A row that is no node has no sub-nodes and gives 0.
int TQuillStringGrid::GetSubNodeCount(int ARow)
{
    const TCellGraphic* node = NodeGraphic(ARow);
    return node ? node->CellErrFrom() : 0;
}

// The indent grows with the level kept in column 0: level 2 at a node indent of 10 gives 20. A
// grid without nodes, or a cell without properties, has none.
int TQuillStringGrid::GetNodeIndent(int ARow)
{
    if (NumNodes() == 0 || ARow < 0) return 0;
    const auto* props = dynamic_cast<const TCellProperties*>(GetGridObject(0, ARow));
    return props ? props->NodeLevel() * CellNode().NodeIndent() : 0;
}

int TQuillStringGrid::GetNodeSpanType(int ARow)
{
    // The last row handed over is the one above the footers: with 10 rows and 1 footer, row 8.
    return grid::NodeSpanType(*this, ARow, RowCount() - FixedFooters() - 1);
}

int TQuillStringGrid::GetParentRow(int ARow) { return FNodes->ParentRow(ARow); }

void TQuillStringGrid::ChangeNodeLevels(int FromRow, int Count, int Delta)
{
    // The model walks the rows and asks for each row's properties through this call; the result is
    // dereferenced, so GetCellProperties must give an object for each row asked.
    grid::TGridModel::ChangeNodeLevels(FromRow, Count, Delta, RowCount(),
                                       [this](int ARow) -> TCellProperties& { return *GetCellProperties(0, ARow); });
}

// True contracts the node and false expands it. A row that is no node, or is already in that
// state, is left alone, and the row goes on as a real index because that is what both operations
// take.
void TQuillStringGrid::SetNodeState(int ARow, bool Value)
{
    if (!IsNode(ARow) || GetNodeState(ARow) == Value) return;
    if (Value) ContractNode(RealRowIndex(ARow));
    else ExpandNode(RealRowIndex(ARow));
}

void TQuillStringGrid::SetNodeSpan(int ARow, int Span)
{
    if (TCellGraphic* node = NodeGraphic(ARow)) node->SetCellIndex(Span);
}

// Moves the stored span by Delta: a span of 3 with -1 becomes 2. Rows that are no nodes are passed
// over.
void TQuillStringGrid::UpdateNodeSpan(int ARow, int Delta)
{
    if (TCellGraphic* node = NodeGraphic(ARow)) node->SetCellIndex(node->CellIndex() + Delta);
}

void TQuillStringGrid::UpdateSubNodeCount(int ARow, int Delta)
{
    if (TCellGraphic* node = NodeGraphic(ARow)) node->SetCellErrFrom(node->CellErrFrom() + Delta);
}

void TQuillStringGrid::InsertNormalRow(int ARow)
{
    // Hidden rows after the new one move down with it in the row store.
    InsertRows(DisplRowIndex(ARow), 1, true);
}

void TQuillStringGrid::RemoveNormalRow(int ARow) { RemoveRows(ARow, 1); }

// Takes a real row and marks its displayed one, which is where IsSummary looks for the type.
void TQuillStringGrid::MarkSummaryRow(int ARow) { CreateCellGraphic(0, DisplRowIndex(ARow))->SetCellType(ctSummary); }

// The grid's nodes: the model counts them, the grid makes and removes their
// glyphs.

class TQuillStringGrid::TNodeAccess final : public grid::TNodeOwner {
public:
    // Made on the stack for a single call into the model; it refers to the grid and must not
    // outlive it.
    explicit TNodeAccess(TQuillStringGrid& AGrid) : TNodeOwner(*AGrid.FLayout, *AGrid.FNodes), Grid(AGrid) {}

    TCellGraphic& CreateNodeGraphic(int ARow) override { return *Grid.CreateCellGraphic(0, ARow); }
    void RemoveNodeGraphic(int ARow) override { Grid.RemoveCellGraphicOfType(0, ARow, ctNode); }
    TCellType CellType(int ACol, int ARow) override { return Grid.GetCellType(ACol, ARow); }
    void ExpandNode(int AReal) override { Grid.ExpandNode(AReal); }
    void ChangeNodeLevels(int FromRow, int Count, int Delta) override { Grid.ChangeNodeLevels(FromRow, Count, Delta); }
    int HiddenNodeRows() override
    {
        int nodes = 0;
        // Hidden rows have no displayed index, so their cells are reached by real index through
        // AllObjects. Cells without properties or without a graphic add nothing.
        for (const int real : Grid.Model().Rows().HiddenReals())
            if (const auto* props = dynamic_cast<const TCellProperties*>(Grid.AllObjects(0, real)))
                if (const auto* graphic = dynamic_cast<const TCellGraphic*>(props->GraphicObject()))
                    nodes += graphic->CellType() == ctNode;
        return nodes;
    }

private:
    TQuillStringGrid& Grid;
};

int TQuillStringGrid::NumNodes() const noexcept { return Model().NodeCount(); }
bool TQuillStringGrid::HasNodes() { return Model().NodeCount() > 0; }

void TQuillStringGrid::AddNode(int ARow, int Span)
{
    TNodeAccess access(*this);
    // The node column starts showing the tree; the current cell leaves it.
    if (Model().AddNode(ARow, Span, access)) InvalidateCol(0);
    // With only one column there is nowhere else to go, so the current cell stays.
    if (Col() == 0 && ColCount() > 1) SetCol(1);
}

void TQuillStringGrid::RemoveNode(int ARow)
{
    TNodeAccess access(*this);
    Model().RemoveNode(ARow, access);
}

void TQuillStringGrid::RemoveAllNodes()
{
    TNodeAccess access(*this);
    Model().RemoveAllNodes(access);
    Invalidate();
}

void TQuillStringGrid::CountLoadedNodes()
{
    TNodeAccess access(*this);
    // The node column shows the new tree.
    if (Model().CountLoadedNodes(access) > 0) Invalidate();
}
