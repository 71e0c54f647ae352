// Small whole-grid operations: checking cells through the cell checker, test
// fills, repaints of rows, columns and ranges.
#include "grid/QuillGrid.h"

#include <algorithm>

#include "grid/interact/SearchPanel.h"
#include "grid/interact/EditController.h"
#include "grid/paint/CellRepaints.h"
#include "grid/settings/SearchFooter.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Forms.h"

// Runs small operations over ranges of cells: checks, fills and repaints. The column, row and grid
// checks only work out inclusive bounds and pass them to CheckCells, which leaves the checking to
// the edit controller. The fills hand FillCells a function from column and row to text, and the
// repaints go through a short-lived TCellRepaints made for the call.
bool TQuillStringGrid::CheckCell(int Col, int Row) { return EditController().CheckCell(Col, Row); }

bool TQuillStringGrid::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    return EditController().CheckCells(FromCol, FromRow, ToCol, ToRow);
}

bool TQuillStringGrid::CheckCol(bool DoFixed, int Col)
{
    return CheckCells(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow());
}

bool TQuillStringGrid::CheckRow(bool DoFixed, int Row)
{
    // Bounds are inclusive. With 8 columns, 1 fixed on the left and 2 on the right, the normal
    // range is 1 to 8 - 2 - 1 = 5; with DoFixed it is 0 to 7.
    return CheckCells(DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : ColCount() - FixedRightCols() - 1,
                      Row);
}

bool TQuillStringGrid::CheckGrid(bool DoFixed)
{
    return CheckCells(DoFixed ? 0 : FixedCols(), DoFixed ? 0 : FixedRows(),
                      DoFixed ? ColCount() - 1 : ColCount() - FixedRightCols() - 1,
                      DoFixed ? RowCount() - 1 : LastNormalRow());
}

void TQuillStringGrid::TextFill(bool DoFixed, const std::string& Txt)
{
    FillCells(DoFixed, [&](int, int) { return Txt; });
}

void TQuillStringGrid::FormatFill(bool DoFixed, const std::string& Fmt)
{
    // The column is the first argument and the row the second, so "%d/%d" gives "2/5" in column 2,
    // row 5.
    FillCells(DoFixed, [&](int c, int r) { return Format(Fmt, {c, r}); });
}

void TQuillStringGrid::LinearFill(bool DoFixed)
{
    FillCells(DoFixed, [](int c, int r) { return std::to_string(c) + ":" + std::to_string(r); });
}

bool TQuillStringGrid::IsPasswordCell(int ACol, int ARow)
{
    bool password = false;
    DoIsPasswordCell(ACol, ARow, password);
    return password;
}

void TQuillStringGrid::RepaintRow(int ARow) { grid::TCellRepaints(*this).Row(ARow); }
void TQuillStringGrid::RepaintCol(int ACol) { grid::TCellRepaints(*this).Col(ACol); }
void TQuillStringGrid::RepaintRect(const TRect& R) { grid::TCellRepaints(*this).Rect(R); }

void TQuillStringGrid::InvalidateGridRect(const TGridRect& R)
{
    // A range may be given from any corner: Left 5 and Right 2 become 2 to 5 before the repaint.
    const TRect cells{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
                      std::max(R.Top, R.Bottom)};
    RepaintRect(cells);
}

// The new row comes before the new column, the reverse of the old pair; all four are plain ints,
// so the compiler will not catch a swap.
void TQuillStringGrid::RepaintActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol)
{
    grid::TCellRepaints(*this).ActiveHeaders(OldCol, OldRow, NewRow, NewCol);
}

void TQuillStringGrid::EditCell(int ACol, int ARow)
{
    if (CanFocus()) SetFocus();
    // The move comes before ShowInplaceEdit, which takes no cell and so depends on the current
    // one.
    GotoCell(ACol, ARow);
    ShowInplaceEdit();
}

void TQuillStringGrid::MoveCurrentCell(int ACol, int ARow) { (void)MoveCurrent(ACol, ARow, true, true); }

TCustomForm* TQuillStringGrid::FindParentForm(TControl* AControl)
{
    // The search begins with AControl itself, so a form passed in is its own answer; a null
    // control gives null.
    for (TControl* c = AControl; c; c = c->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
    return nullptr;
}

bool TQuillStringGrid::LastRowAboveSearchFooter()
{
    // Leaves early while the last row is still out of view: with 100 rows, top row 80 and 10
    // visible, 90 is below 99, so the answer is false.
    if (!SearchFooter().Visible() || TopRow() + VisibleRowCount() < RowCount() - 1) return false;
    const int panel = SearchPanel() ? SearchPanel()->Height() : 0;
    // With a client height of 300 and a panel of 30, the row's bottom must be below 272. Without a
    // panel its height counts as 0.
    return CellRect(0, RowCount() - 1).Bottom < ClientHeight() - panel + 2;
}
