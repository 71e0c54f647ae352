// The cells a save visits: the filled cells of each row, read off the row's record.
#include "grid/files/SavedCells.h"

#include "grid/model/FilledColumns.h"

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
    // With hidden cells saved the area counts real columns; otherwise shown ones.
    FilledColumns(FModel.Rows(), FModel.Columns(), Row, FArea.FirstCol, FArea.LastCol, !FArea.HiddenCells, FColumns);
    return FColumns;
}

} // namespace grid::files
