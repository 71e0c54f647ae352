// A merged area's cells name their base cell by display offsets, which hold only while its rows
// stand side by side on screen. Its cells leave the area before the rows change and the area is
// laid again after, where its rows are; the cells of a row hidden meanwhile are plain too.
#include "grid/face/TallMergedAreas.h"

#include <unordered_map>

#include "grid/model/GridModel.h"

TQuillStringGrid::TTallAreasKept::TTallAreasKept(TQuillStringGrid& AGrid) : Grid(AGrid)
{
    if (!Grid.FModel->Rows().MayHoldObjects()) return;
    std::vector<int> filled;
    for (int r = 0; r < Grid.RowCount(); ++r) {
        Grid.FilledColumns(r, 0, Grid.TotalColCount() - 1, filled);
        for (const int c : filled) {
            if (!Grid.IsMergedCell(c, r) || !Grid.IsBaseCell(c, r)) continue;
            const TRect area = Grid.FullCell(c, r);
            if (area.Bottom == area.Top || area.Bottom >= Grid.RowCount()) continue;
            Areas.push_back(area);
        }
    }
    for (const TRect& area : Areas) {
        std::vector<TObject*>& objects = RowObjects.emplace_back();
        for (int r = area.Top; r <= area.Bottom; ++r) {
            objects.push_back(Grid.GetGridObject(area.Left, r));
            for (int c = area.Left; c <= area.Right; ++c) Grid.ClearMergeState(c, r);
        }
    }
}

TQuillStringGrid::TTallAreasKept::~TTallAreasKept()
{
    if (Areas.empty()) return;
    // Where each area's rows stand now, by the objects that went with them; -1 for a row not shown.
    std::unordered_map<int, std::unordered_map<TObject*, int>> shownAt;
    for (const TRect& area : Areas) {
        auto [column, made] = shownAt.try_emplace(area.Left);
        if (!made) continue;
        for (int r = 0; r < Grid.RowCount(); ++r)
            if (TObject* object = Grid.GetGridObject(area.Left, r)) column->second.emplace(object, r);
    }
    for (std::size_t k = 0; k < Areas.size(); ++k) {
        const TRect& area = Areas[k];
        const auto& column = shownAt[area.Left];
        const auto rowAfter = [&](int Row) {
            const auto at = column.find(RowObjects[k][static_cast<std::size_t>(Row - area.Top)]);
            return at == column.end() ? -1 : at->second;
        };
        Grid.RelayMovedAreas({area}, [](int Col) { return Col; }, rowAfter);
    }
}
