/*
 * Looks through the cells a formula names, as ForEachNamedRange delivers them, and stops testing
 * at the first that holds a text.
 */
#include "spreadsheet/FormulaReadsText.h"

#include "grid/QuillGrid.h"
#include "spreadsheet/FormulaNamedCells.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/QuillSprd.h"

#include <algorithm>
#include <vector>

namespace spreadsheet {

namespace {

bool HoldsText(TQuillStringGrid& Named, int Col, int Row)
{
    // A formula cell is judged by its computed value, any other cell by what is stored in it.
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Named); spread && spread->HasFormula(Col, Row))
        return spread->CellValue(Col, Row).VarType() == varString;
    const std::string text = PlainCellText(Named.Cells(Col, Row));
    return !text.empty() && !CellTextReadsAsNumber(text);
}

} // namespace

bool ReadsTextCell(TQuillSpreadGrid& Grid, std::string_view Formula)
{
    std::vector<TFormulaWord> words;
    std::vector<int> filled;
    bool found = false;
    ForEachNamedRange(Grid, Formula, words, [&](TQuillStringGrid& Named, TGridRect Cells) {
        // The walk over references cannot be broken off, so later visits return at once.
        if (found || Cells.Left < 0 || Cells.Left >= Named.ColCount()) return;
        const int top = std::max(Cells.Top, 0), bottom = std::min(Cells.Bottom, Named.RowCount() - 1);
        for (int r = top; r <= bottom && !found; ++r) {
            // Rows and columns are clipped here because the rectangle may extend beyond the named
            // grid.
            Named.FilledColumns(r, Cells.Left, std::min(Cells.Right, Named.ColCount() - 1), filled);
            found = std::any_of(filled.begin(), filled.end(), [&](int c) { return HoldsText(Named, c, r); });
        }
    });
    return found;
}

} // namespace spreadsheet
