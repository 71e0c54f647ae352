// The grid's node rows as the model's steps read and mark them. A node
// lives in column 0's cell objects, which the grid keeps and the model
// cannot see, so the grid hands an object over them once; what a node is
// stays the grid's.
#pragma once

class TCellGraphic;

namespace grid {

// Rows are display rows.
class TGridNodeRows {
public:
    // The node's graphic in column 0, which keeps whether it is expanded and
    // the rows it spans; null for a row that is no node.
    virtual TCellGraphic* NodeGraphic(int ARow) const = 0;
    virtual bool IsNode(int ARow) const = 0;
    // The rows the node spans, itself included; -1 for no node.
    virtual int NodeSpan(int ARow) const = 0;
    // The node's level, 0 at the outermost; -1 for no node.
    virtual int NodeLevel(int ARow) const = 0;
    // Whether the node hides the rows of its span (false for no node).
    virtual bool NodeContracted(int ARow) const = 0;
    // The node row a row lies under (a node's own row when no outer node
    // holds it); -1 outside every node.
    virtual int ParentRow(int ARow) const = 0;
    // Whether the node was made for a sub-group by column ACol.
    virtual bool IsNodeOfColumn(int ARow, int ACol) const = 0;

    // A row's level, kept whether or not it is a node, and the column a
    // node's sub-group is made by.
    virtual void SetNodeLevel(int ARow, int Level) = 0;
    virtual void SetNodeColumn(int ARow, int ACol) = 0;

protected:
    ~TGridNodeRows() = default;
};

} // namespace grid
