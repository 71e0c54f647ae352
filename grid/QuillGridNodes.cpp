// Nodes of the string grid: node rows in column 0, their spans and levels,
// contracting and expanding through the hidden rows, and summary rows.
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"

#include <algorithm>

#include "grid/base/CellProperties.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/GridModelOutline.h"
#include "grid/model/RowStore.h"

// Makes rows act as outline nodes that hide and show the rows below them. A node is a ctNode
// graphic in column 0: CellBoolean is true while it is contracted, CellIndex holds its span and
// CellErrFrom its sub-node count, while the level sits in the cell's properties. This lookup gives
// nullptr for negative rows and rows without a node. Queries take displayed row numbers, but
// ExpandNode and ContractNode take real ones, which also count hidden rows, so callers convert
// with RealRowIndex.
TCellGraphic* TQuillStringGrid::NodeGraphic(int ARow)
{
    if (ARow < 0) return nullptr;
    // Nodes stay nodes while column 0 shows the shared row check boxes.
    TCellGraphic* graphic = OwnCellGraphic(0, ARow);
    return graphic && graphic->CellType() == ctNode ? graphic : nullptr;
}

bool TQuillStringGrid::IsNode(int ARow) { return NodeGraphic(ARow) != nullptr; }

bool TQuillStringGrid::IsSummary(int ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctSummary; }

grid::TOutlineRow TQuillStringGrid::OutlineRow(int ARow)
{
    if (!IsNode(ARow)) return {false, IsSummary(ARow)};
    return {true, false, GetNodeState(ARow), GetNodeSpan(ARow), GetNodeLevel(ARow)};
}

bool TQuillStringGrid::GetNodeState(int ARow)
{
    const TCellGraphic* node = NodeGraphic(ARow);
    return node && node->CellBoolean();
}

// -1 means that the row is no node, while 0 is also the level of a node without a property object.
int TQuillStringGrid::GetNodeLevel(int ARow)
{
    if (!IsNode(ARow)) return -1;
    const auto* props = dynamic_cast<const TCellProperties*>(GetGridObject(0, ARow));
    return props ? props->NodeLevel() : 0;
}

int TQuillStringGrid::GetNodeSpan(int ARow)
{
    const TCellGraphic* node = NodeGraphic(ARow);
    return node ? node->CellIndex() : -1;
}

int TQuillStringGrid::GetSubNodeCount(int ARow)
{
    const TCellGraphic* node = NodeGraphic(ARow);
    return node ? node->CellErrFrom() : 0;
}

// Applies to any row with properties, not just to nodes: level 2 with an indent of 10 gives 20.
int TQuillStringGrid::GetNodeIndent(int ARow)
{
    if (NumNodes() == 0 || ARow < 0) return 0;
    const auto* props = dynamic_cast<const TCellProperties*>(GetGridObject(0, ARow));
    return props ? props->NodeLevel() * CellNode().NodeIndent() : 0;
}

// Returns 0 for a node, 2 when the next row stays at this level or deeper, and 1 when the branch
// ends here. Level 2 followed by level 1 gives 1.
int TQuillStringGrid::GetNodeSpanType(int ARow)
{
    if (IsNode(ARow)) return 0;
    if (ARow >= RowCount() - FixedFooters() - 1) return 1;
    const auto* own = dynamic_cast<const TCellProperties*>(GetGridObject(0, ARow));
    const auto* next = dynamic_cast<const TCellProperties*>(GetGridObject(0, ARow + 1));
    return next && next->NodeLevel() >= (own ? own->NodeLevel() : 0) ? 2 : 1;
}

int TQuillStringGrid::GetParentRow(int ARow)
{
    if (NumNodes() == 0) return -1;
    return grid::OutlineParentRow(ARow, FixedRows(), [this](int Row) { return OutlineRow(Row); });
}

void TQuillStringGrid::ChangeNodeLevels(int FromRow, int Count, int Delta)
{
    for (int r = FromRow; r < FromRow + Count && r < RowCount(); ++r) {
        TCellProperties* props = GetCellProperties(0, r);
        // Levels stop at 0, so lowering level 1 by 3 gives 0, and raising it again by 3 gives 3
        // instead of the old level.
        props->SetNodeLevel(std::max(0, props->NodeLevel() + Delta));
    }
}

int TQuillStringGrid::NodeEndReal(int ARow)
{
    const int span = GetNodeSpan(ARow);
    const int real = RealRowIndex(ARow);
    // The span counts the node row itself and the result is the row after the last one covered:
    // real row 10 with span 4 ends at 14, so ContractNode hides 11 to 13.
    if (span > 0) return real + span;
    // A span of 0 reaches to the next node row.
    for (int r = ARow + 1; r < RowCount(); ++r)
        if (IsNode(r)) return RealRowIndex(r);
    return TotalRowCount();
}

void TQuillStringGrid::ExpandNode(int ARow)
{
    // A hidden row has no displayed position, so this test must come before DisplRowIndex.
    if (IsHiddenRow(ARow)) return;
    const int d = DisplRowIndex(ARow);
    TCellGraphic* node = NodeGraphic(d);
    if (!node || !node->CellBoolean()) return;
    node->SetCellBoolean(false);
    // The rows hidden under the node lie between it and the next shown row.
    const int first = RealRowIndex(d) + 1;
    // With the node at real row 5 and the next shown row at 9, rows 6 to 8 come back. If the next
    // shown row is 6, the range is empty and nothing is unhidden.
    const int last = (d + 1 < RowCount() ? RealRowIndex(d + 1) : TotalRowCount()) - 1;
    if (first <= last) UnHideRows(first, last);
}

void TQuillStringGrid::ContractNode(int ARow)
{
    if (IsHiddenRow(ARow)) return;
    CloseEditor();
    const int d = DisplRowIndex(ARow);
    TCellGraphic* node = NodeGraphic(d);
    if (!node || node->CellBoolean()) return;
    const int from = RealRowIndex(d) + 1;
    // A span reaching past the last row is cut off at the end of the grid.
    const int to = std::min(NodeEndReal(d), TotalRowCount()) - 1;
    // Contracted nodes inside come back expanded with this one's rows.
    for (int r = from; r <= to; ++r)
        if (!IsHiddenRow(r))
            if (TCellGraphic* inner = NodeGraphic(DisplRowIndex(r))) inner->SetCellBoolean(false);
    node->SetCellBoolean(true);
    if (from <= to) HideRows(from, to);
}

void TQuillStringGrid::SetNodeState(int ARow, bool Value)
{
    if (!IsNode(ARow) || GetNodeState(ARow) == Value) return;
    if (Value) ContractNode(RealRowIndex(ARow));
    else ExpandNode(RealRowIndex(ARow));
}

void TQuillStringGrid::ExpandAll()
{
    // RowCount is read again on each pass, so nodes that reappear through an expansion are visited
    // as well.
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsNode(r)) ExpandNode(RealRowIndex(r));
}

void TQuillStringGrid::ContractAll()
{
    // Nodes inside contracted ones have no displayed row, so everything is expanded before the
    // loop looks for nodes.
    ExpandAll();
    // Outer nodes last, so that each contracts over its expanded inner ones.
    for (int r = RowCount() - 1; r >= FixedRows(); --r)
        if (IsNode(r)) ContractNode(RealRowIndex(r));
}

void TQuillStringGrid::SetNodeSpan(int ARow, int Span)
{
    if (TCellGraphic* node = NodeGraphic(ARow)) node->SetCellIndex(Span);
}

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

void TQuillStringGrid::MarkSummaryRow(int ARow) { CreateCellGraphic(0, DisplRowIndex(ARow))->SetCellType(ctSummary); }
