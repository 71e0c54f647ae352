/*
 * Prepares a grid for editing on wrapped lines and shows its answers in the window title. The Note
 * and Done columns are looked up once by header text, and row heights are set for the rows
 * present, so the grid must be filled beforehand. Qty is instead recognised by its header at each
 * validation.
 */
#include "tools/gridview/EditingLines.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "grid/QuillGrid.h"
#include "grid/settings/SearchFooter.h"
#include "tools/gridview/SearchAnswer.h"
#include "tools/gridview/SearchBarKey.h"
#include "tools/gridview/WindowTitle.h"

namespace gridview {

namespace {

// Compares with row 0 exactly; the leftmost of duplicate headers wins, and -1 means none.
int ColumnHeaded(TQuillStringGrid& Grid, const std::string& Header)
{
    for (int c = 0; c < Grid.ColCount(); ++c)
        if (Grid.Cells(c, 0) == Header) return c;
    return -1;
}

} // namespace

void UseWrappedEditing(TQuillStringGrid& Grid, TForm& Form, std::shared_ptr<TWindowTitle> Title)
{
    // Each handler copies this lambda and with it the shared pointer, which keeps the title alive
    // after the function returns.
    auto report = [Title](const std::string& What) { Title->SetAnswer(What); };
    Grid.SetWordWrap(true);
    if (const int note = ColumnHeaded(Grid, "Note"); note >= 0) Grid.SetColWidths(note, 150);
    for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r) Grid.SetRowHeights(r, 50);
    // Done holds Y or N, shown as a check box that Space toggles.
    if (const int done = ColumnHeaded(Grid, "Done"); done >= 0) Grid.AddCheckBoxColumn(done, false, true);
    // Plain assignment drops any handler set earlier, here and for the two events below.
    Grid.OnCheckBoxClick = [report](TObject*, int, int ARow, bool State) {
        report("row " + std::to_string(ARow) + (State ? " done" : " not done"));
    };
    // Qty takes whole numbers, negative ones too (files hold returns as -33), or nothing;
    // anything else is refused with a balloon.
    Grid.SetInvalidEntryTitle("Not a number");
    Grid.SetInvalidEntryText("Qty takes whole numbers only.");
    Grid.SetInvalidEntryIcon(ieError);
    Grid.OnCellValidate = [&Grid, report](TObject*, int ACol, int, std::string& Value, bool& Valid) {
        if (Grid.Cells(ACol, 0) != "Qty") return;
        // One leading minus is cut: "-33" leaves "33", while "--3" leaves "-3" and fails. A lone
        // "-" leaves nothing, which all_of would accept, hence the separate emptiness test.
        const std::string_view digits = std::string_view(Value).substr(Value.starts_with('-') ? 1 : 0);
        Valid = (Value.empty() || !digits.empty()) &&
                std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!Valid) report("refused " + Value);
    };
    TSearchFooter& footer = Grid.SearchFooter();
    footer.SetFindNextCaption("Find &next");
    footer.SetFindPrevCaption("Find &previous");
    footer.SetHighLightCaption("&Highlight");
    footer.SetMatchCaseCaption("Match case");
    footer.SetShowHighLight(true);
    footer.SetVisible(true);
    // A search that runs past the last match finds no cell: (-1, -1).
    Grid.OnSearchFooterAction = [&Grid, report](TObject*, std::string Value, int ACol, int ARow,
                                                TSearchAction Action) {
        report(SearchAnswer(Grid, Value, ACol, ARow, Action));
    };
    OpenSearchBarByCtrlF(Form, Grid);
}

} // namespace gridview
