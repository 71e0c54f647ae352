// Small whole-grid operations: checking cells through the cell checker, test
// fills, repaints of rows, columns and ranges.
#include "grid/QuillGrid.h"

#include <algorithm>
#include <random>

#include "grid/SearchPanel.h"
#include "grid/settings/SearchFooter.h"
#include "grid/util/StringGridCheck.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Forms.h"

// Runs cell texts through the attached cell checker, fills cells with test values, and repaints
// parts of the grid given in cell coordinates. The column, row and grid checks only choose bounds
// for CheckCells, which calls CheckCell on each cell between the checker's StartCheck and
// StopCheck. A cell passes when the checker leaves its text unchanged, so a corrected cell counts
// as failed although the new text is stored. The fills differ only in the function they give
// FillCells, and the repaints turn cells into one pixel rectangle to invalidate.
bool TQuillStringGrid::CheckCell(int Col, int Row)
{
    TQuillStringGridCheck* checker = CellChecker();
    if (!checker) return true;
    const std::string text = GetCellEx(Col, Row);
    if (checker->GotoCell()) FocusCell(Col, Row, true);
    std::string checked = text;
    // Correction runs before marking, so that the marks are placed in the text that will be
    // stored.
    if (checker->UseCorrect()) checked = checker->Correct(Col, Row, checked);
    if (checker->UseMarkError()) checked = checker->MarkError(Col, Row, checked);
    SetCellEx(Col, Row, checked);
    return checked == text;
}

bool TQuillStringGrid::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    TQuillStringGridCheck* checker = CellChecker();
    if (!checker) return true;
    checker->StartCheck();
    // CheckCell moves the focus from cell to cell when the checker asks for it, so the starting
    // cell is kept to return to afterwards.
    const int row = Row(), col = Col();
    bool passed = true;
    // CheckCell stands before the && so that it still runs after an earlier failure; the other way
    // round, the first failed cell would end the checking.
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c) passed = CheckCell(c, r) && passed;
    checker->StopCheck();
    if (checker->GotoCell()) FocusCell(col, row, true);
    return passed;
}

bool TQuillStringGrid::CheckCol(bool DoFixed, int Col)
{
    return CheckCells(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow());
}

bool TQuillStringGrid::CheckRow(bool DoFixed, int Row)
{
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

// The column is the first argument and the row the second: "%d/%d" gives "2/5" for column 2, row
// 5.
void TQuillStringGrid::FormatFill(bool DoFixed, const std::string& Fmt)
{
    FillCells(DoFixed, [&](int c, int r) { return Format(Fmt, {c, r}); });
}

void TQuillStringGrid::RandomFill(bool DoFixed, int Rnd)
{
    std::mt19937 engine{std::random_device{}()};
    // A bound below 1 leaves only 0 to draw.
    std::uniform_int_distribution<int> draw(0, std::max(Rnd - 1, 0));
    // One engine serves the whole fill and draws anew for each cell; a Rnd of 10 gives values from
    // 0 to 9.
    FillCells(DoFixed, [&](int, int) { return std::to_string(draw(engine)); });
}

void TQuillStringGrid::LinearFill(bool DoFixed)
{
    FillCells(DoFixed, [](int c, int r) { return std::to_string(c) + ":" + std::to_string(r); });
}

bool TQuillStringGrid::IsPasswordCell(int ACol, int ARow)
{
    // The answer stays false unless DoIsPasswordCell sets it.
    bool password = false;
    DoIsPasswordCell(ACol, ARow, password);
    return password;
}

void TQuillStringGrid::RepaintRow(int ARow)
{
    const TRect first = CellRect(0, ARow);
    // Reaches one column past those counted as visible, to take in one cut off at the edge:
    // LeftCol 3 with 5 visible gives column 8, or column 5 when the grid has only 6 columns.
    const TRect last = CellRect(std::min(LeftCol() + VisibleColCount(), ColCount() - 1), ARow);
    const TRect r{first.Left, first.Top, last.Right, last.Bottom};
    InvalidateRect(&r, true);
}

void TQuillStringGrid::RepaintCol(int ACol)
{
    const TRect first = CellRect(ACol, TopRow());
    const TRect last = CellRect(ACol, std::min(TopRow() + VisibleRowCount(), RowCount() - 1));
    const TRect r{first.Left, first.Top, last.Right, last.Bottom};
    InvalidateRect(&r, true);
}

// R holds inclusive cell indexes, not pixels, and a negative index makes the call do nothing.
void TQuillStringGrid::RepaintRect(const TRect& R)
{
    if (R.Left < 0 || R.Top < 0 || R.Right < 0 || R.Bottom < 0) return;
    const TRect first = CellRect(R.Left, R.Top);
    const TRect last = CellRect(std::min(R.Right, VisibleColCount() + FixedCols()), R.Bottom);
    // A corner cell without a rectangle gives no usable bounds, so the whole grid is repainted
    // instead.
    if (first.IsEmpty() || last.IsEmpty()) {
        Invalidate();
        return;
    }
    const TRect r = UnionRect(first, last);
    InvalidateRect(&r, true);
}

void TQuillStringGrid::InvalidateGridRect(const TGridRect& R)
{
    // A range dragged backwards has its corners swapped: Left 4 and Right 2 become columns 2 to 4.
    const TRect cells{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
                      std::max(R.Top, R.Bottom)};
    RepaintRect(cells);
}

// The old cell is passed column first but the new one row first. A negative index, as for no
// previous cell, is skipped.
void TQuillStringGrid::RepaintActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol)
{
    // The header in the last fixed row above a cell and in the last fixed column beside it.
    auto headers = [this](int ACol, int ARow) {
        if (FixedRows() > 0 && ACol >= 0) RepaintCell(ACol, FixedRows() - 1);
        if (FixedCols() > 0 && ARow >= 0) RepaintCell(FixedCols() - 1, ARow);
    };
    headers(OldCol, OldRow);
    headers(NewCol, NewRow);
}

void TQuillStringGrid::EditCell(int ACol, int ARow)
{
    if (CanFocus()) SetFocus();
    // The move has to precede ShowInplaceEdit, which takes no cell and so works on the current
    // one.
    GotoCell(ACol, ARow);
    ShowInplaceEdit();
}

void TQuillStringGrid::MoveCurrentCell(int ACol, int ARow) { (void)MoveCurrent(ACol, ARow, true, true); }

TCustomForm* TQuillStringGrid::FindParentForm(TControl* AControl)
{
    // The search starts with AControl itself, so a form is its own answer; null gives null.
    for (TControl* c = AControl; c; c = c->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
    return nullptr;
}

bool TQuillStringGrid::LastRowAboveSearchFooter()
{
    // With TopRow 10, 5 visible rows and 20 rows in all, 15 is less than 19, so the last row is
    // still out of view and the answer is false.
    if (!SearchFooter().Visible() || TopRow() + VisibleRowCount() < RowCount() - 1) return false;
    const int panel = SearchPanel() ? SearchPanel()->Height() : 0;
    // For a client height of 300 and a panel of 24, the row's bottom must lie above 278. Without a
    // search panel its height counts as 0.
    return CellRect(0, RowCount() - 1).Bottom < ClientHeight() - panel + 2;
}
