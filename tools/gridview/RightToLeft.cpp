/*
 * Fills a grid with cells that name their own place, adds a node, check boxes, buttons, a row
 * indicator and a merged cell, and then turns it right to left. The handlers set afterwards put
 * what happened into words and pass it to one shared lambda, which makes it the title's answer.
 * Each answer replaces the one before, so the title tells of the last event only.
 */
#include "tools/gridview/RightToLeft.h"

#include <string>

#include "grid/QuillGrid.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "tools/gridview/WindowTitle.h"

namespace gridview {

void UseRightToLeft(TQuillStringGrid& Grid, const std::shared_ptr<TWindowTitle>& Title)
{
    // One header row and one header column leave 60 data rows and 11 data columns. A cell reads
    // like "r6c5" for row 6, column 5, so its text still tells where it began after its column has
    // been moved.
    Grid.SetColCount(12);
    Grid.SetRowCount(61);
    Grid.SetFixedCols(1);
    Grid.SetFixedRows(1);
    Grid.SetDefaultColWidth(90);
    Grid.SetDefaultRowHeight(22);
    for (int c = 1; c < Grid.ColCount(); ++c) Grid.SetCells(c, 0, "Col " + std::to_string(c));
    for (int r = 1; r < Grid.RowCount(); ++r) {
        Grid.SetCells(0, r, std::to_string(r));
        for (int c = 1; c < Grid.ColCount(); ++c) Grid.SetCells(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
    }
    // Row 2 holds a node over rows 2 to 4, and column 2 check boxes.
    Grid.AddNode(2, 3);
    // The boxes alternate: even rows get true, odd rows false.
    for (int r = 1; r < Grid.RowCount(); ++r) Grid.AddCheckBox(2, r, r % 2 == 0, false);
    // Column 4 holds buttons and the current row the indicator (with --filter
    // the headers hold filter buttons): the mirror image of a left-to-right grid's.
    for (int r = 1; r < Grid.RowCount(); ++r) Grid.AddButton(4, r, 40, 18, "Go", haLeft, vaCenter);
    TBitmap indicator(8, 9);
    indicator.Canvas()->Brush()->SetColor(clFuchsia);
    indicator.Canvas()->FillRect({0, 0, 8, 9});
    indicator.Canvas()->Brush()->SetColor(clNavy);
    indicator.Canvas()->Pen()->SetColor(clNavy);
    // The arrow's tip is at (5, 4), to the right of its base at x = 1. Being lopsided, it shows
    // whether the grid mirrors it.
    const TPoint arrow[] = {{1, 0}, {5, 4}, {1, 8}};
    indicator.Canvas()->Polygon(arrow);
    Grid.SetRowIndicator(&indicator);
    // Row 6 holds a cell over columns 5 and 6, editable as every cell is.
    Grid.MergeCells(5, 6, 2, 1);
    TGridOptions options = Grid.Options();
    options.Include(goEditing);
    options.Include(goColMoving);
    options.Include(goColSizing);
    Grid.SetOptions(options);
    Grid.SetBiDiMode(bdRightToLeft);
    Title->SetName("gridview - rtl");
    auto report = [Title](const std::string& What) { Title->SetAnswer(What); };
    // This event passes the row before the column, the button's event the column before the row.
    // Both are reported as column, row.
    Grid.OnClickCell = [report](TObject*, int ARow, int ACol) {
        report("cell " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    Grid.OnButtonClick = [report](TObject*, int ACol, int ARow) {
        report("button " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    Grid.OnFilterSelect = [report](TObject*, int Column, int, std::string Name, std::string&) {
        report("filter " + std::to_string(Column) + " " + Name);
    };
    Grid.OnColumnMoved = [report](TObject*, int From, int To) {
        report("column " + std::to_string(From) + " to " + std::to_string(To));
    };
    // Where the editor stands, counted from the grid's right edge, and its text rectangle.
    Grid.OnEditChange = [report, &Grid](TObject*, int ACol, int ARow, const std::string&) {
        // With a client width of 800 and an editor ending at 770, "right" is 30. EM_GETRECT fills
        // in the rectangle the edit control lays its text out in, in the control's own client
        // coordinates.
        TQuillInplaceEdit& edit = *Grid.NormalEdit();
        const TRect r = edit.BoundsRect();
        TRect text{};
        edit.Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
        report("editor " + std::to_string(ACol) + "," + std::to_string(ARow) + " right " +
               std::to_string(Grid.ClientWidth() - r.Right) + " top " + std::to_string(r.Top) + " size " +
               std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + " text " + std::to_string(text.Left) +
               "," + std::to_string(text.Top) + "," + std::to_string(text.Right) + "," + std::to_string(text.Bottom));
    };
    Grid.OnTopLeftChanged = [report, &Grid](TObject*) {
        report("view at row " + std::to_string(Grid.TopRow()) + " column " + std::to_string(Grid.LeftCol()));
    };
}

} // namespace gridview
