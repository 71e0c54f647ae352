#include "spreadsheet/WorkbookSheetRoom.h"

#include "grid/QuillGrid.h"
#include "platform/rtl/Numbers.h"
#include "xlsAdapter/qorUVyxMessages.h"

#include <algorithm>
#include <vector>

namespace spreadsheet {

std::optional<std::string> WorkbookRoomShortfall(const TQuillStringGrid& Grid, TGridCoord GridFirst,
                                                 TGridCoord SheetFirst, std::string_view Where)
{
    int lastRow = -1, lastCol = -1;
    std::vector<int> filled;
    for (int r = GridFirst.Y; r < Grid.RowCount(); ++r) {
        Grid.FilledColumns(r, GridFirst.X, Grid.ColCount() - 1, filled);
        for (const int c : filled)
            if (!Grid.Cells(c, r).empty()) {
                lastRow = r;
                lastCol = std::max(lastCol, c);
            }
    }
    const std::string where(Where);
    if (const int row = lastRow - GridFirst.Y + SheetFirst.Y; lastRow >= 0 && row > WorkbookSheetRows)
        return "a .xls workbook holds " + FormatFloat("#,##0", WorkbookSheetRows) + " rows, and row " +
               FormatFloat("#,##0", row) + where + " holds data.";
    if (const int col = lastCol - GridFirst.X + SheetFirst.X; lastCol >= 0 && col > WorkbookSheetCols)
        return "a .xls workbook holds " + std::to_string(WorkbookSheetCols) + " columns, A to IV, and column " +
               ColNumberToLetters(col) + where + " holds data.";
    return std::nullopt;
}

} // namespace spreadsheet
