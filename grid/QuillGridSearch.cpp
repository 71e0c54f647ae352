// The string grid's steps in searching its cells: the move to a hit, the
// searches that hand on to Find, and the quick lookup by the sort column.
// The model searches (see GridModelSearchMembers.cpp).
#include "grid/QuillGrid.h"

#include "grid/model/GridModel.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

void TQuillStringGrid::GotoSearchHit(TPoint Hit, TFindParams FindParams)
{
    int row = Hit.Y;
    if (FindParams.Contains(fnIncludeHiddenRows)) {
        // A hit hidden in a contracted node opens the node first.
        if (IsHiddenRow(row))
            for (int d = FixedRows(); d < RowCount() && IsHiddenRow(row); ++d) {
                if (!IsNode(d) || !GetNodeState(d)) continue;
                const int first = RealRowIndex(d);
                if (row > first && row < first + GetNodeSpan(d)) ExpandNode(first);
            }
        if (IsHiddenRow(row)) return;
        row = DisplRowIndex(row);
    }
    int col = Hit.X;
    if (FindParams.Contains(fnIncludeHiddenColumns)) {
        if (IsHiddenColumn(col)) return;
        col = DisplColIndex(col);
    }
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
    StepToRow(row);
    SetCol(col);
    if (Row() > TopRow() + VisibleRowCount() - 2 && VisibleRowCount() + FixedRows() < RowCount())
        SetTopRow(TopRow() + 1);
}

TPoint TQuillStringGrid::FindWide(TPoint StartCell, const std::u16string& s, TFindParams FindParams)
{
    // Cells hold UTF-8, so a wide search text is the same search.
    return Find(StartCell, rtl::Utf16ToUtf8(s), FindParams);
}

TPoint TQuillStringGrid::FindFirst(const std::string& s, TFindParams FindParams)
{
    return Find({-1, -1}, s, FindParams);
}

int TQuillStringGrid::Search(const std::string& s)
{
    return Model().QuickSearch(s, FixedCols(), FixedRows(), RowCount(),
                               [this](int c, int r) { return AnsiUpperCase(StripHTMLMarkup(GetCellEx(c, r))); });
}
