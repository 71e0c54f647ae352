#include "grid/NodeRows.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/GridModelOutline.h"

namespace grid {

TCellGraphic* NodeGraphic(const TBaseGrid& Grid, int ARow)
{
    if (ARow < 0) return nullptr;
    auto* graphic = dynamic_cast<TCellGraphic*>(Grid.GetGraphicObjectEx(0, ARow));
    return graphic && graphic->CellType() == ctNode ? graphic : nullptr;
}

bool IsNode(const TBaseGrid& Grid, int ARow) { return NodeGraphic(Grid, ARow) != nullptr; }

bool NodeState(const TBaseGrid& Grid, int ARow)
{
    const TCellGraphic* node = NodeGraphic(Grid, ARow);
    return node && node->CellBoolean();
}

int NodeSpan(const TBaseGrid& Grid, int ARow)
{
    const TCellGraphic* node = NodeGraphic(Grid, ARow);
    return node ? node->CellIndex() : -1;
}

int NodeLevel(const TBaseGrid& Grid, int ARow)
{
    if (!IsNode(Grid, ARow)) return -1;
    const auto* props = dynamic_cast<const TCellProperties*>(Grid.GetGridObject(0, ARow));
    return props ? props->NodeLevel() : 0;
}

int ParentRow(const TBaseGrid& Grid, int ARow, int FirstRow)
{
    return OutlineParentRow(ARow, FirstRow, [&Grid](int Row) -> TOutlineRow {
        const TCellGraphic* node = NodeGraphic(Grid, Row);
        if (!node) return {};
        return {true, false, node->CellBoolean(), node->CellIndex(), NodeLevel(Grid, Row)};
    });
}

int NodeSpanType(const TBaseGrid& Grid, int ARow, int LastRow)
{
    if (IsNode(Grid, ARow)) return 0;
    if (ARow >= LastRow) return 1;
    const auto* own = dynamic_cast<const TCellProperties*>(Grid.GetGridObject(0, ARow));
    const auto* next = dynamic_cast<const TCellProperties*>(Grid.GetGridObject(0, ARow + 1));
    return next && next->NodeLevel() >= (own ? own->NodeLevel() : 0) ? 2 : 1;
}

} // namespace grid
