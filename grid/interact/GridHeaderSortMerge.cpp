// The columns listed in MergedColumns, merged by equal neighbouring texts:
// every change of the list merges them afresh, and a header sort with
// SortSettings.AutoColumnMerge splits them before the rows move and merges
// them again after.
#include "grid/interact/PointerController.h"

#include "grid/interact/PointerOwner.h"
#include "grid/util/AuxLists.h"

namespace grid {

TIntList& TPointerController::MergedColumns()
{
    if (!FMergedColumns) {
        FMergedColumns = std::make_unique<TIntList>(-1, -1);
        FMergedColumns->OnChange = [this](TObject*, int, int) { MergedColumnsChanged(); };
    }
    return *FMergedColumns;
}

void TPointerController::MergedColumnsChanged()
{
    SplitMergedColumns();
    RemergeColumns();
}

void TPointerController::SplitMergedColumns()
{
    for (int c = 0; c < Owner.Layout.ColCount(); ++c) Owner.Changes.SplitColumnCells(c);
}

void TPointerController::RemergeColumns()
{
    if (!FMergedColumns) return;
    for (int i = 0; i < FMergedColumns->Count(); ++i) {
        const int col = FMergedColumns->GetInteger(i);
        if (col >= 0 && col < Owner.Layout.ColCount()) Owner.Changes.MergeColumnCells(col, i == 0);
    }
}

} // namespace grid
