#include "tools/gridview/KeptRows.h"

#include "grid/QuillGrid.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/WorkbookAsRead.h"

#include <memory>
#include <vector>

namespace gridview {

namespace {

// The names of every row, hidden ones too, in the grid's real order.
std::vector<int> RowNames(TQuillStringGrid& Grid)
{
    std::vector<int> names;
    const int rows = Grid.TotalRowCount();
    names.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) names.push_back(Grid.RowKey(row));
    return names;
}

} // namespace

void NameRowsAsRead(const tools::TWorkbookKept& Kept, TQuillStringGrid& Grid)
{
    if (spreadsheet::TSheetAsRead* sheet = Kept ? Kept->Find(TQuillGridExcelIO::GridKey(Grid)) : nullptr)
        sheet->RowKeys = RowNames(Grid);
}

tools::TWorkbookKept KeptWithRowsSince(const tools::TWorkbookKept& Kept, TQuillStringGrid& Grid)
{
    const std::uintptr_t key = TQuillGridExcelIO::GridKey(Grid);
    const spreadsheet::TSheetAsRead* sheet = Kept ? Kept->Find(key) : nullptr;
    if (!sheet || sheet->RowKeys.empty()) return Kept;
    auto moved = std::make_shared<spreadsheet::TWorkbookAsRead>(*Kept);
    *moved->Find(key) = sheet->FollowingRows(RowNames(Grid));
    return moved;
}

} // namespace gridview
