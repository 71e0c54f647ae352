// The cells a save visits: the filled cells of each row, read off the row's record.
#include "grid/files/SavedCells.h"

#include <algorithm>
#include <climits>

namespace grid::files {

TSavedCells::TSavedCells(const TGridModel& Model, const TSaveArea& Area, bool EveryCell)
    : FModel(Model), FArea(Area), FEveryCell(EveryCell)
{
    if (!FEveryCell) return;
    for (int col = Area.FirstCol; col <= Area.LastCol; ++col)
        FColumns.push_back(col);
}

const std::vector<int>& TSavedCells::Columns(int Row)
{
    if (FEveryCell) return FColumns;
    FColumns.clear();
    const TRowRecord* record = FModel.Rows().FindRow(FModel.Rows().DisplToReal(Row));
    if (!record) return FColumns;
    const TColumnMap& map = FModel.Columns();
    // With hidden cells saved the area counts real columns; otherwise shown ones.
    const auto keep = [&](std::size_t Real) {
        if (Real > static_cast<std::size_t>(INT_MAX)) return;
        const int real = static_cast<int>(Real);
        if (!FArea.HiddenCells && map.IsHidden(real)) return;
        const int col = FArea.HiddenCells ? real : map.RealToDispl(real);
        if (col >= FArea.FirstCol && col <= FArea.LastCol) FColumns.push_back(col);
    };
    record->Texts.ForEachColumn([&](std::size_t Col, const std::string& Text) {
        if (!Text.empty()) keep(Col);
    });
    record->Objects.ForEachColumn([&](std::size_t Col, TObject* Object) {
        if (Object) keep(Col);
    });
    std::sort(FColumns.begin(), FColumns.end());
    FColumns.erase(std::unique(FColumns.begin(), FColumns.end()), FColumns.end());
    return FColumns;
}

} // namespace grid::files
