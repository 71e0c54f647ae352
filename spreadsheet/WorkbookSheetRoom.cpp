#include "spreadsheet/WorkbookSheetRoom.h"

#include "grid/QuillGrid.h"
#include "platform/classes/StringList.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/QuillPars.h"
#include "spreadsheet/QuillSprd.h"
#include "platform/rtl/Numbers.h"
#include "xlsAdapter/qorUVyxMessages.h"

#include <algorithm>
#include <unordered_map>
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
    // The size each grid named needs, this one's own and those of the sheets bound to it.
    std::unordered_map<TQuillStringGrid*, TGridCoord> needed;
    const auto grow = [&](TQuillStringGrid& Named, TGridRect Cells) {
        // Cells are named as this grid counts them; the named grid may have other fixed lines.
        const int right = std::max(Cells.Left, Cells.Right) + Named.FixedCols() - Grid.FixedCols();
        const int bottom = std::max(Cells.Top, Cells.Bottom) + Named.FixedRows() - Grid.FixedRows();
        TGridCoord& size = needed.try_emplace(&Named, TGridCoord{Named.ColCount(), Named.RowCount()}).first->second;
        size.X = std::max(size.X, std::min(right + 1, Named.FixedCols() + WorkbookSheetCols));
        size.Y = std::max(size.Y, std::min(bottom + 1, Named.FixedRows() + WorkbookSheetRows));
    };
    for (int r = 0; r < Grid.RowCount(); ++r) {
        Grid.FilledColumns(r, 0, Grid.ColCount() - 1, filled);
        for (const int c : filled) {
            if (!Grid.HasFormula(c, r)) continue;
            words.clear();
            ReadFormulaWords(Grid.Cells(c, r), noNames, words);
            for (const TFormulaWord& word : words) {
                TQuillStringGrid* named = &Grid;
                if (!word.Grid.empty()) {
                    TBaseGrid* bound = Grid.Binder() ? Grid.Binder()->Grids().GetGridByName(word.Grid) : nullptr;
                    named = dynamic_cast<TQuillStringGrid*>(bound);
                    if (!named) continue;
                }
                const TGridCoord cell = Grid.NameToCell(word.Cells);
                grow(*named, word.Cells.find(':') != std::string::npos ? Grid.NameToRange(word.Cells)
                                                                       : TGridRect{cell.X, cell.Y, cell.X, cell.Y});
            }
        }
    }
    for (const auto& [named, size] : needed) {
        if (size.X > named->ColCount()) named->SetColCount(size.X);
        if (size.Y > named->RowCount()) named->SetRowCount(size.Y);
    }
}

} // namespace spreadsheet
