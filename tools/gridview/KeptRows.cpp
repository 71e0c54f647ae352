/*
 * Ties a grid's rows to the rows of the sheet read into it by storing the grid's row keys in the
 * kept sheet. NameRowsAsRead takes that snapshot; the other two functions set it against the keys
 * the grid has later, one to build a workbook whose rows follow the grid, the other to word
 * warnings. Until a snapshot exists, rows are neither followed nor reported as sorted.
 */
#include "tools/gridview/KeptRows.h"

#include "grid/QuillGrid.h"
#include "spreadsheet/FormulaText.h"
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

// Whether a column stands elsewhere than read: each column read is headed by its letter, which
// moves with it.
bool ColumnsMoved(TQuillStringGrid& Grid)
{
    // Letters count from the first column after the fixed ones: with one fixed column, grid column
    // 3 must be headed by ColumnLetters(2).
    for (int col = Grid.FixedCols(); col < Grid.ColCount(); ++col)
        if (Grid.Cells(col, 0) != spreadsheet::ColumnLetters(col - Grid.FixedCols())) return true;
    return false;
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
    // With nothing to follow, the caller gets the same shared workbook back, not a copy.
    if (!sheet || sheet->RowKeys.empty()) return Kept;
    // The key is looked up again in the copy because sheet points into Kept.
    auto moved = std::make_shared<spreadsheet::TWorkbookAsRead>(*Kept);
    *moved->Find(key) = sheet->FollowingRows(RowNames(Grid));
    return moved;
}

std::vector<std::string> MovesNotKept(const tools::TWorkbookKept& Kept, TQuillStringGrid& Grid,
                                      const std::string& Sheet)
{
    const spreadsheet::TSheetAsRead* sheet = Kept ? Kept->Find(TQuillGridExcelIO::GridKey(Grid)) : nullptr;
    if (!sheet) return {};
    std::vector<std::string> told;
    if (!sheet->RowKeys.empty() && sheet->RowsReordered(RowNames(Grid)))
        told.push_back(Sheet + ": the rows a sort moved are saved as the grid shows them: their formulas as their "
                               "values, their links and borders left where the rows were read");
    // This test goes by the headings alone, so it works without row keys, and both warnings can be
    // returned together.
    if (ColumnsMoved(Grid))
        told.push_back(Sheet + ": the columns moved are saved as the grid shows them: their formulas as their "
                               "values, their links, borders and the names of their cells left where the columns "
                               "were read");
    return told;
}

} // namespace gridview
