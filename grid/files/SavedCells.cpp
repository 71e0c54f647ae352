// The cells a save visits: the filled cells of each row, read off the row's record.
#include "grid/files/SavedCells.h"

#include "grid/files/ExportSize.h"
#include "grid/model/FilledColumns.h"
#include "grid/model/RowStore.h"

#include <cstdint>

namespace grid::files {

// Area is kept by reference, so it must outlive this object. With EveryCell the column list is
// built once here and serves every row.
TSavedCells::TSavedCells(const TGridModel& Model, const TSaveArea& Area, bool EveryCell)
    : FModel(Model), FArea(Area), FEveryCell(EveryCell)
{
    if (!FEveryCell) return;
    for (int col = Area.FirstCol; col <= Area.LastCol; ++col)
        FColumns.push_back(col);
}

// The result refers to one list that the next call may refill, so a caller finishes with a row
// before asking for the following one.
const std::vector<int>& TSavedCells::Columns(int Row)
{
    // No record is looked up on this path, so StoredText keeps answering nullptr.
    if (FEveryCell) return FColumns;
    // With hidden cells saved the area counts real columns; otherwise shown ones.
    FilledColumns(FModel.Rows(), FModel.Columns(), Row, FArea.FirstCol, FArea.LastCol, !FArea.HiddenCells, FColumns);
    FRecord = FModel.Rows().FindRow(FModel.Rows().DisplToReal(Row));
    return FColumns;
}

const std::string* TSavedCells::StoredText(int RealCol) const
{
    if (!FRecord || RealCol < 0) return nullptr;
    const auto col = static_cast<std::size_t>(RealCol);
    if (TObject* const* object = FRecord->Objects.Find(col); object && *object) return nullptr;
    const std::string* text = FRecord->Texts.Find(col);
    return text && !text->empty() ? text : nullptr;
}

void CheckEmptyCells(const TGridModel& Model, const TSaveArea& Area, const std::string& Where)
{
    const std::int64_t cols = Area.ColCount(), rows = Area.RowCount();
    // An area that fits as a whole passes without a walk over its rows.
    if (TableAreaFits(cols, rows)) return;
    std::int64_t filled = 0;
    TSavedCells saved(Model, Area, false);
    for (int row = Area.FirstRow; row <= Area.LastRow; ++row)
        filled += static_cast<std::int64_t>(saved.Columns(row).size());
    // An area of 1,000 columns by 1,000 rows with 10 filled cells leaves 999,990 empty ones to
    // hold against the bound.
    if (cols * rows - filled <= kMostTableCells) return;
    throw TableTooLarge(cols, rows, Where, "at most " + std::to_string(kMostTableCells) + " empty cells");
}

} // namespace grid::files
