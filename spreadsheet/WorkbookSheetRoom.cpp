/*
 * Measures grids against the fixed extent of a .xls sheet, for saving and for formulas. One check
 * refuses too many sheets by throwing, while the shortfall check returns its message and leaves
 * the caller to act on it. The other two functions share one walk over the far corners of the
 * ranges a formula names: one grows the grids to reach those corners, the other only asks whether
 * a corner lies outside its grid yet inside a sheet. Grid coordinates count from 0 and sheet
 * coordinates from 1, so the sums below convert between them.
 */
#include "spreadsheet/WorkbookSheetRoom.h"

#include "grid/QuillGrid.h"
#include "spreadsheet/FormulaNamedCells.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/QuillPars.h"
#include "spreadsheet/QuillSprd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "xlsAdapter/qorUVyxMessages.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace spreadsheet {

void CheckWorkbookSheetCount(int Count)
{
    if (Count > WorkbookMostSheets)
        throw Exception("a .xls workbook holds at most " + FormatFloat("#,##0", WorkbookMostSheets) +
                        " sheets, and this one names " + FormatFloat("#,##0", Count) + ".");
}

std::optional<std::string> WorkbookRoomShortfall(const TQuillStringGrid& Grid, TGridCoord GridFirst,
                                                 TGridCoord SheetFirst, std::string_view Where)
{
    // A grid whose every cell has room in the sheet needs no look at its cells.
    if (Grid.RowCount() - 1 - GridFirst.Y + SheetFirst.Y <= WorkbookSheetRows &&
        Grid.ColCount() - 1 - GridFirst.X + SheetFirst.X <= WorkbookSheetCols)
        return std::nullopt;
    // -1 stands for no filled cell found, which the tests below check before trusting the
    // converted position.
    int lastRow = -1, lastCol = -1;
    std::vector<int> filled;
    for (int r = GridFirst.Y; r < Grid.RowCount(); ++r) {
        Grid.FilledColumns(r, GridFirst.X, Grid.ColCount() - 1, filled);
        for (const int c : filled)
            if (!Grid.Cells(c, r).empty()) {
                // Rows are visited in ascending order, so the latest one is the last; columns need
                // the maximum, since a later row may be shorter.
                lastRow = r;
                lastCol = std::max(lastCol, c);
            }
    }
    const std::string where(Where);
    // With GridFirst.Y 1 and SheetFirst.Y 1, grid row 65536 is sheet row 65,536 and fits, while
    // 65537 does not. When rows and columns both overflow, only the row is reported.
    if (const int row = lastRow - GridFirst.Y + SheetFirst.Y; lastRow >= 0 && row > WorkbookSheetRows)
        return "a .xls workbook holds " + FormatFloat("#,##0", WorkbookSheetRows) + " rows, and row " +
               FormatFloat("#,##0", row) + where + " holds data.";
    if (const int col = lastCol - GridFirst.X + SheetFirst.X; lastCol >= 0 && col > WorkbookSheetCols)
        return "a .xls workbook holds " + std::to_string(WorkbookSheetCols) + " columns, A to IV, and column " +
               ColNumberToLetters(col) + where + " holds data.";
    return std::nullopt;
}

namespace {

// The far corner of the cells Formula names, one call per reference, as the grid it names
// counts its cells; references to sheets that are not bound are left out.
void ForEachNamedCorner(TQuillSpreadGrid& Grid, std::string_view Formula, std::vector<TFormulaWord>& Words,
                        const std::function<void(TQuillStringGrid& Named, TGridCoord Corner)>& Visit)
{
    ForEachNamedRange(Grid, Formula, Words,
                      [&](TQuillStringGrid& Named, TGridRect Cells) { Visit(Named, {Cells.Right, Cells.Bottom}); });
}

} // namespace

void MakeRoomForNamedCells(TQuillSpreadGrid& Grid)
{
    std::vector<TFormulaWord> words;
    std::vector<grid::TFilledCell> filled;
    // The size each grid named needs, this one's own and those of the sheets bound to it.
    std::unordered_map<TQuillStringGrid*, TGridCoord> needed;
    const auto grow = [&](TQuillStringGrid& Named, TGridCoord Corner) {
        // The first visit seeds the entry with the grid's present size, so the maximums below can
        // never shrink it.
        TGridCoord& size = needed.try_emplace(&Named, TGridCoord{Named.ColCount(), Named.RowCount()}).first->second;
        // A corner is an index, hence the + 1 for a count. With one fixed column, corner 300 asks
        // for min(301, 257) = 257 columns.
        size.X = std::max(size.X, std::min(Corner.X + 1, Named.FixedCols() + WorkbookSheetCols));
        size.Y = std::max(size.Y, std::min(Corner.Y + 1, Named.FixedRows() + WorkbookSheetRows));
    };
    for (int r = 0; r < Grid.RowCount(); ++r) {
        Grid.FilledTexts(r, 0, Grid.ColCount() - 1, filled);
        for (const grid::TFilledCell cell : filled)
            if (TQuillSpreadGrid::IsFormulaText(*cell.Text)) ForEachNamedCorner(Grid, *cell.Text, words, grow);
    }
    // Sizes are applied only after the scan, so the row and column counts it loops over do not
    // change under it.
    for (const auto& [named, size] : needed) {
        if (size.X > named->ColCount()) named->SetColCount(size.X);
        if (size.Y > named->RowCount()) named->SetRowCount(size.Y);
    }
}

bool NamesCellsPastItsSheet(TQuillSpreadGrid& Grid, std::string_view Formula)
{
    std::vector<TFormulaWord> words;
    bool past = false;
    ForEachNamedCorner(Grid, Formula, words, [&](TQuillStringGrid& Named, TGridCoord Corner) {
        // Both coordinates must lie inside the sheet; a corner beyond it in either direction does
        // not count as past.
        const bool inSheet = Corner.X < Named.FixedCols() + WorkbookSheetCols &&
                             Corner.Y < Named.FixedRows() + WorkbookSheetRows;
        past = past || (inSheet && (Corner.X >= Named.ColCount() || Corner.Y >= Named.RowCount()));
    });
    return past;
}

} // namespace spreadsheet
