/*
 * Reads the references out of a formula's text and resolves each one to the grid it names, then
 * either reports the first that runs off that grid or hands its cells to a callback. Both walks
 * split the text with ReadFormulaWords and find the grid through NamedGrid. Coordinates are first
 * worked out as Grid counts them, so the difference in fixed columns and rows has to be applied
 * before they are compared with, or used on, the named grid.
 */
#include "spreadsheet/FormulaNamedCells.h"

#include <algorithm>
#include <string>

#include "grid/QuillGrid.h"
#include "platform/classes/StringList.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/QuillPars.h"
#include "spreadsheet/QuillSprd.h"

namespace spreadsheet {

// Null also comes back when Grid has no binder, or when the bound grid is not a TQuillStringGrid,
// so callers test the result before using it.
TQuillStringGrid* NamedGrid(TQuillSpreadGrid& Grid, const TFormulaWord& Word)
{
    if (Word.Grid.empty()) return &Grid;
    TBaseGrid* bound = Grid.Binder() ? Grid.Binder()->Grids().GetGridByName(Word.Grid) : nullptr;
    return dynamic_cast<TQuillStringGrid*>(bound);
}

std::string FirstReferencePastItsGrid(TQuillSpreadGrid& Grid, std::string_view Formula)
{
    const TStringList noNames;
    std::vector<TFormulaWord> words;
    ReadFormulaWords(Formula, noNames, words);
    for (const TFormulaWord& word : words) {
        const TQuillStringGrid* named = word.NameIndex < 0 ? NamedGrid(Grid, word) : nullptr;
        if (!named) continue;
        // The named grid's last column and row, as Grid counts them.
        const int lastCol = named->ColCount() - 1 - (named->FixedCols() - Grid.FixedCols());
        // With 10 rows, 2 of them fixed, against 1 fixed row in Grid, this gives 9 - 1 = 8: row 8
        // of Grid and row 9 of the named grid both lie 7 below the first free row.
        const int lastRow = named->RowCount() - 1 - (named->FixedRows() - Grid.FixedRows());
        bool pastCol = false, pastRow = false;
        for (std::string_view rest = word.Cells; !rest.empty();) {
            const size_t colon = rest.find(':');
            const std::string_view corner = rest.substr(0, colon);
            // npos is tested first because npos + 1 wraps to 0, which would give the same text
            // back and never end the loop.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            const TGridCoord cell = Grid.NameToCell(corner);
            // More letters than a column is written with name no column a grid has.
            const size_t letters = std::count_if(corner.begin(), corner.end(), IsAsciiLetter);
            pastCol = pastCol || cell.X > lastCol ||
                      (Grid.CellNameMode() != nmRC && letters > static_cast<size_t>(MaxColumnLetters));
            pastRow = pastRow || cell.Y > lastRow;
        }
        if (!pastCol && !pastRow) continue;
        std::string colPart, rowPart;
        Grid.CellToNameParts(lastCol, lastRow, colPart, rowPart);
        // A grid wider than a formula's letters reach: the last column a formula names is the limit.
        if (pastCol && colPart.size() > static_cast<size_t>(MaxColumnLetters))
            colPart = std::string(static_cast<size_t>(MaxColumnLetters), 'Z') + ", the last a formula names";
        const std::string reference = (word.Grid.empty() ? "" : word.Grid + "!") + word.Cells;
        // When both limits are passed, only the column is reported.
        return reference + (word.Cells.find(':') == std::string::npos ? " is past the last " : " reaches past the last ") +
               (pastCol ? "column, " + colPart : "row, " + rowPart);
    }
    return {};
}

void ForEachNamedRange(TQuillSpreadGrid& Grid, std::string_view Formula, std::vector<TFormulaWord>& Words,
                       const std::function<void(TQuillStringGrid& Named, TGridRect Cells)>& Visit)
{
    const TStringList noNames;
    Words.clear();
    ReadFormulaWords(Formula, noNames, Words);
    for (const TFormulaWord& word : Words) {
        TQuillStringGrid* named = NamedGrid(Grid, word);
        if (!named) continue;
        const TGridCoord cell = Grid.NameToCell(word.Cells);
        const TGridRect cells = word.Cells.find(':') != std::string::npos ? Grid.NameToRange(word.Cells)
                                                                          : TGridRect{cell.X, cell.Y, cell.X, cell.Y};
        const int dx = named->FixedCols() - Grid.FixedCols(), dy = named->FixedRows() - Grid.FixedRows();
        // The rectangle is shifted but not clipped, so Visit must bound it to the named grid
        // itself. With 2 fixed columns there and 1 in Grid, dx is 1 and column 3 is passed as 4.
        Visit(*named, {std::min(cells.Left, cells.Right) + dx, std::min(cells.Top, cells.Bottom) + dy,
                       std::max(cells.Left, cells.Right) + dx, std::max(cells.Top, cells.Bottom) + dy});
    }
}

} // namespace spreadsheet
