#include "spreadsheet/FormulaNamedCells.h"

#include <algorithm>
#include <string>

#include "grid/QuillGrid.h"
#include "platform/classes/StringList.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/QuillPars.h"
#include "spreadsheet/QuillSprd.h"

namespace spreadsheet {

void ForEachNamedRange(TQuillSpreadGrid& Grid, std::string_view Formula, std::vector<TFormulaWord>& Words,
                       const std::function<void(TQuillStringGrid& Named, TGridRect Cells)>& Visit)
{
    const TStringList noNames;
    Words.clear();
    ReadFormulaWords(Formula, noNames, Words);
    for (const TFormulaWord& word : Words) {
        TQuillStringGrid* named = &Grid;
        if (!word.Grid.empty()) {
            TBaseGrid* bound = Grid.Binder() ? Grid.Binder()->Grids().GetGridByName(word.Grid) : nullptr;
            named = dynamic_cast<TQuillStringGrid*>(bound);
            if (!named) continue;
        }
        const TGridCoord cell = Grid.NameToCell(word.Cells);
        const TGridRect cells = word.Cells.find(':') != std::string::npos ? Grid.NameToRange(word.Cells)
                                                                          : TGridRect{cell.X, cell.Y, cell.X, cell.Y};
        const int dx = named->FixedCols() - Grid.FixedCols(), dy = named->FixedRows() - Grid.FixedRows();
        Visit(*named, {std::min(cells.Left, cells.Right) + dx, std::min(cells.Top, cells.Bottom) + dy,
                       std::max(cells.Left, cells.Right) + dx, std::max(cells.Top, cells.Bottom) + dy});
    }
}

} // namespace spreadsheet
