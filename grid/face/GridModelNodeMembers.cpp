// The grid's nodes: the model counts them, the grid makes and removes their
// glyphs.
#include "grid/QuillGrid.h"

#include "grid/model/CellGraphic.h"
#include "grid/model/GridModel.h"

// The grid's node calls reach the model through this adapter. AddNode, RemoveNode, RemoveAllNodes
// and CountLoadedNodes each build one on the stack over the grid and pass it along, and the model
// calls back through it for row facts, glyphs and repaints. Node glyphs sit in column 0. The
// adapter holds only a reference to the grid, so it is good for the one call it was built for.
class TQuillStringGrid::TNodeAccess final : public grid::TNodeOwner {
public:
    explicit TNodeAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    int RowCount() const override { return Grid.RowCount(); }
    int ColCount() const override { return Grid.ColCount(); }
    int FixedRows() const override { return Grid.FixedRows(); }
    int Col() const override { return Grid.Col(); }
    void SetCol(int ACol) override { Grid.SetCol(ACol); }
    // The model gets a reference made from CreateCellGraphic's pointer, so that call has to return
    // an object here.
    TCellGraphic& CreateNodeGraphic(int ARow) override { return *Grid.CreateCellGraphic(0, ARow); }
    void RemoveNodeGraphic(int ARow) override { Grid.RemoveCellGraphicOfType(0, ARow, ctNode); }
    bool IsNode(int ARow) override { return Grid.IsNode(ARow); }
    int NodeSpan(int ARow) override { return Grid.GetNodeSpan(ARow); }
    TCellType CellType(int ACol, int ARow) override { return Grid.GetCellType(ACol, ARow); }
    // Takes a real row index, unlike the ARow members around it.
    void ExpandNode(int AReal) override { Grid.ExpandNode(AReal); }
    void ChangeNodeLevels(int FromRow, int Count, int Delta) override { Grid.ChangeNodeLevels(FromRow, Count, Delta); }
    void RepaintNodeColumn() override { Grid.InvalidateCol(0); }
    void Invalidate() override { Grid.Invalidate(); }

private:
    TQuillStringGrid& Grid;
};

int TQuillStringGrid::NumNodes() const noexcept { return Model().NodeCount(); }
bool TQuillStringGrid::HasNodes() { return Model().NodeCount() > 0; }

void TQuillStringGrid::AddNode(int ARow, int Span)
{
    TNodeAccess access(*this);
    Model().AddNode(ARow, Span, access);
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
}

void TQuillStringGrid::CountLoadedNodes()
{
    TNodeAccess access(*this);
    Model().CountLoadedNodes(access);
}
