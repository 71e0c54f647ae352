#include "spreadsheet/FormulaReadsText.h"

#include "grid/QuillGrid.h"
#include "platform/classes/StringList.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/QuillSprd.h"

#include <algorithm>
#include <vector>

namespace spreadsheet {

namespace {

bool HoldsText(TQuillStringGrid& Named, int Col, int Row)
{
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Named); spread && spread->HasFormula(Col, Row))
        return spread->CellValue(Col, Row).VarType() == varString;
    const std::string text = PlainCellText(Named.Cells(Col, Row));
    return !text.empty() && !CellTextReadsAsNumber(text);
}

} // namespace

bool ReadsTextCell(TQuillSpreadGrid& Grid, std::string_view Formula)
{
    const TStringList noNames;
    std::vector<TFormulaWord> words;
    ReadFormulaWords(Formula, noNames, words);
    std::vector<int> filled;
    for (const TFormulaWord& word : words) {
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
        const int left = std::min(cells.Left, cells.Right) + dx, right = std::max(cells.Left, cells.Right) + dx;
        const int top = std::max(std::min(cells.Top, cells.Bottom) + dy, 0);
        const int bottom = std::min(std::max(cells.Top, cells.Bottom) + dy, named->RowCount() - 1);
        if (left < 0 || left >= named->ColCount()) continue;
        for (int r = top; r <= bottom; ++r) {
            named->FilledColumns(r, left, std::min(right, named->ColCount() - 1), filled);
            for (const int c : filled)
                if (HoldsText(*named, c, r)) return true;
        }
    }
    return false;
}

} // namespace spreadsheet
