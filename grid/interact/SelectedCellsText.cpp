/*
 * Joins the selected cells into one string: the model picks the cells and their order, and a
 * callback appends each one's text, with rich text reduced to its plain characters.
 */
#include "grid/interact/SelectedCellsText.h"

#include <vector>

#include "grid/CellLayout.h"
#include "grid/base/BaseGrid.h"
#include "grid/model/GridModel.h"
#include "grid/paint/RichText.h"

namespace grid {

namespace {

// Appends a cell's text (real column) as the grid shows it.
void AppendShownText(TBaseGrid& Base, int ACol, int ARow, std::string& Text)
{
    const std::string cell = Base.GetCellEx(ACol, ARow);
    // Only text containing an opening brace and backslash is parsed as rich text; the rest is
    // appended unchanged.
    if (cell.find("{\\") == std::string::npos) {
        Text += cell;
        return;
    }
    for (const TRichRun& run : RichRunsOfText(cell))
        for (char ch : run.Text) ch == '\n' ? Text += "\r\n" : Text += ch;
}

} // namespace

std::string SelectedCellsText(const TGridModel& Model, const TSelectionState& State, TBaseGrid& Base,
                              const TCellLayout& Layout, bool RowSelectPersistent)
{
    // The model counts shown columns, while GetCellEx is given real ones, hence RealColIndex; the
    // row passes through as it is.
    return Model.SelectionText(State, Layout.FixedRows(), Layout.RowCount(), RowSelectPersistent,
                               [&](int c, int r, std::string& text) { AppendShownText(Base, Layout.RealColIndex(c), r, text); });
}

} // namespace grid
