// What the grid viewer puts into a grid.
#include "tools/gridview/DemoGrid.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "grid/QuillGrid.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/util/QuillUtilCellText.h"
#include "spreadsheet/FormulaText.h"
#include "tools/gridview/EditedMarkup.h"

namespace gridview {

namespace {

constexpr int DoneColumn = 3, ProgressColumn = 4, AmountColumn = 6;

// Every data row's Done shows a check box and its Progress a bar.
void GiveRowControls(TQuillStringGrid& Grid, int Row, bool Ticked)
{
    if (!Grid.HasCheckBox(DoneColumn, Row)) Grid.AddCheckBox(DoneColumn, Row, Ticked, false);
    if (!Grid.HasProgress(ProgressColumn, Row)) Grid.AddProgress(ProgressColumn, Row, clGreen, clWhite);
    // An empty cell's bar shows 0 %: the cell holds the 0 it shows, so that a file says so too.
    if (Grid.Cells(ProgressColumn, Row).empty()) Grid.SetCells(ProgressColumn, Row, "0");
}

} // namespace

void HeadAddedColumns(TQuillStringGrid& Grid, int From, ColumnHeadingStyle Style)
{
    for (int c = std::max(From, Grid.FixedCols()); c < Grid.ColCount(); ++c) {
        if (!Grid.Cells(c, 0).empty()) continue;
        const int number = c - Grid.FixedCols() + 1;
        Grid.SetCells(c, 0, Style == ColumnHeadingStyle::Letters ? spreadsheet::ColumnLetters(number - 1)
                                                                 : "Column " + std::to_string(number));
    }
}

void ShowRowNumbers(TQuillStringGrid& Grid, std::function<bool()> Shown)
{
    Grid.OnGetDisplText = [&Grid, Shown = std::move(Shown), earlier = Grid.OnGetDisplText](TObject* Sender, int ACol,
                                                                                           int ARow, std::string& Value) {
        if (earlier) earlier(Sender, ACol, ARow, Value);
        if (ACol != 0 || Grid.FixedCols() == 0 || !Value.empty() || ARow < Grid.FixedRows() ||
            ARow >= Grid.RowCount() - Grid.FixedFooters() || (Shown && !Shown()))
            return;
        Value = std::to_string(Grid.RealRowIndex(ARow) - Grid.FixedRows() + 1);
    };
}

void FillGrid(TQuillStringGrid& Grid, const TTextRows& Rows)
{
    size_t cols = 1;
    for (const auto& row : Rows) cols = std::max(cols, row.size());
    // A fixed row and column need one normal row and column beside them.
    Grid.SetColCount(static_cast<int>(std::max<size_t>(cols, 2)));
    Grid.SetRowCount(static_cast<int>(std::max<size_t>(Rows.size(), 2)));
    Grid.SetFixedCols(1);
    Grid.SetFixedRows(1);
    for (size_t r = 0; r < Rows.size(); ++r)
        for (size_t c = 0; c < Rows[r].size(); ++c)
            Grid.SetCells(static_cast<int>(c), static_cast<int>(r), Rows[r][c]);
}

void FillDemoGrid(TQuillStringGrid& Grid)
{
    FillGrid(Grid, {{"", "Name", "City", "Done", "Progress", "Note", "Amount", "Rank"},
                    {"1", "Avery", "Lisbon", "", "20", "<b>bold</b> and <i>italic</i>", "12.50", "3"},
                    {"2", "Blake", "Oslo", "", "55", "<font color=\"clRed\">red</font> text", "7.25", "1"},
                    {"3", "Casey", "Quito", "", "80", "plain", "130.00", "2"},
                    {"4", "Devon", "Perth", "", "100", "a longer note that wraps inside its cell", "3.10", "5"},
                    {"5", "Emery", "Turin", "", "0", "", "44.00", "4"},
                    {"6", "Finley", "Kyoto", "", "35", "", "9.99", "6"},
                    {"7", "Gray", "Cairo", "", "60", "", "18.40", "7"},
                    {"8", "Harper", "Dakar", "", "45", "", "27.00", "8"},
                    {"9", "Indigo", "Lima", "", "90", "", "1.00", "9"},
                    {"10", "Jules", "Riga", "", "10", "", "66.60", "10"},
                    {"11", "Kai", "Tunis", "", "70", "", "5.55", "11"}});
    Grid.SetColWidths(0, 32);
    Grid.SetColWidths(5, 150);
    for (int r = 1; r < Grid.RowCount(); ++r) GiveRowControls(Grid, r, r % 2 == 1);
    Grid.SetWordWraps(5, 4, true);
    Grid.SetRowHeights(4, 40);
    // A merged block of cells. The headings stay one a column: a file written of the grid heads
    // each of its columns.
    Grid.MergeCells(5, 5, 2, 3);
    Grid.SetCells(5, 5, "merged area");
    Grid.SetColors(AmountColumn, 2, 0xCCEEFF);
    Grid.SetFontStyles(1, 3, TFontStyles{fsBold});
    // The row headers number the rows, as a file's grid does: a save writes the header row and
    // the cells, not the numbers.
    Grid.SetSaveFixedCells(false);
    Grid.SetSaveFixedCols(false);
    Grid.SetSaveFixedRows(true);
    // The notes' markup is their look: a copy gives other programs the text they show, as a
    // save writes it, and its HTML table the look.
    Grid.Navigation().SetCopyHTMLTagsToClipboard(false);
}

void KeepDemoShape(TQuillStringGrid& Grid)
{
    // Amounts line up at their decimal points, in rows a paste adds too.
    Grid.OnGetAlignment = [earlier = Grid.OnGetAlignment](TObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                                                          TVAlignment& VAlign) {
        if (ACol == AmountColumn && ARow > 0) HAlign = taRightJustify;
        if (earlier) earlier(Sender, ARow, ACol, HAlign, VAlign);
    };
    // Amounts are numbers: their editor takes digits, a sign and a decimal point, and a paste of
    // other text is refused.
    Grid.OnGetEditorType = [earlier = Grid.OnGetEditorType](TObject* Sender, int ACol, int ARow, TEditorType& Kind) {
        if (earlier) earlier(Sender, ACol, ARow, Kind);
        if (ACol == AmountColumn && ARow > 0) Kind = edFloat;
    };
    // A row a paste adds gets its check box and bar before its cells are pasted, so that they
    // take what the controls show (a check text ticks the new box).
    Grid.OnClipboardBeforePasteCell = [&Grid, earlier = Grid.OnClipboardBeforePasteCell](
                                          TObject* Sender, int ACol, int ARow, bool& Allow, std::string& Value) {
        if (ARow >= Grid.FixedRows() && ARow < Grid.RowCount()) GiveRowControls(Grid, ARow, false);
        if (earlier) earlier(Sender, ACol, ARow, Allow, Value);
    };
    // A note's looks come from its tags, which its editor hides: an edit goes into the tags, so
    // that the text around it keeps its looks.
    Grid.OnCellValidate = [&Grid, earlier = Grid.OnCellValidate](TObject* Sender, int ACol, int ARow,
                                                                  std::string& Value, bool& Valid) {
        if (earlier) earlier(Sender, ACol, ARow, Value, Valid);
        if (!Valid || Grid.EditWithTags()) return;
        const std::string& stored = Grid.GetGridCell(ACol, ARow);
        if (ClassifyCellText(stored, true) != grid::ctkHTML) return;
        if (std::optional<std::string> markup = EditedMarkup(stored, Value)) Value = std::move(*markup);
    };
    ShowRowNumbers(Grid);
    Grid.OnCellsChanged = [&Grid, demoCols = Grid.ColCount(), earlier = Grid.OnCellsChanged](TObject* Sender, TRect R) {
        for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r) GiveRowControls(Grid, r, false);
        HeadAddedColumns(Grid, demoCols, ColumnHeadingStyle::Numbered);
        if (earlier) earlier(Sender, R);
    };
}

} // namespace gridview
