#include "spreadsheet/WorkbookSheetRoom.h"

#include "grid/QuillGrid.h"
#include "platform/classes/StringList.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/QuillSprd.h"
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

void MakeRoomForNamedCells(TQuillSpreadGrid& Grid)
{
    const TStringList noNames;
    std::vector<TFormulaWord> words;
    std::vector<int> filled;
    int cols = Grid.ColCount(), rows = Grid.RowCount();
    for (int r = 0; r < Grid.RowCount(); ++r) {
        Grid.FilledColumns(r, 0, Grid.ColCount() - 1, filled);
        for (const int c : filled) {
            if (!Grid.HasFormula(c, r)) continue;
            words.clear();
            ReadFormulaWords(Grid.Cells(c, r), noNames, words);
            for (const TFormulaWord& word : words) {
                if (!word.Grid.empty()) continue;
                const TGridCoord cell = Grid.NameToCell(word.Cells);
                const TGridRect named = word.Cells.find(':') != std::string::npos
                                            ? Grid.NameToRange(word.Cells)
                                            : TGridRect{cell.X, cell.Y, cell.X, cell.Y};
                cols = std::max(cols, std::min(std::max(named.Left, named.Right) + 1,
                                               Grid.FixedCols() + WorkbookSheetCols));
                rows = std::max(rows, std::min(std::max(named.Top, named.Bottom) + 1,
                                               Grid.FixedRows() + WorkbookSheetRows));
            }
        }
    }
    if (cols > Grid.ColCount()) Grid.SetColCount(cols);
    if (rows > Grid.RowCount()) Grid.SetRowCount(rows);
}

} // namespace spreadsheet
