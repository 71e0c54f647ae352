// Searching the string grid's cells under the find options, jumping to a
// hit, replacing text in every hit and the quick lookup by the sort column.
#include "grid/QuillGrid.h"

#include <algorithm>

#include "grid/util/AuxLists.h"
#include "grid/model/GridModelSearch.h"
#include "grid/model/SortSettings.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

std::string TQuillStringGrid::SearchCellText(int ACol, int ARow, TFindParams FindParams)
{
    return FindParams.Contains(fnIncludeHiddenRows) ? AllCells(ACol, ARow) : GetCellEx(ACol, ARow);
}

bool TQuillStringGrid::SearchArea(TFindParams FindParams, grid::TSearchArea& Area)
{
    if (ColCount() == FixedCols() || ColCount() == 0 || RowCount() + NumHiddenRows() == FixedRows() ||
        RowCount() == 0)
        return false;
    // Bounds, then the restrictions that pin a row or a column.
    const bool fixed = FindParams.Contains(fnIncludeFixed);
    int c0 = fixed ? 0 : FixedCols();
    int c1 = fixed ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
    int r0 = fixed ? 0 : FixedRows();
    int r1 = fixed ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
    if (FindParams.Contains(fnSelectedCells)) {
        const TGridRect selection = Selection();
        c0 = selection.Left;
        c1 = selection.Right;
        r0 = selection.Top;
        r1 = selection.Bottom;
    }
    if (FindParams.Contains(fnIncludeHiddenColumns)) c1 += NumHiddenColumns();
    if (FindParams.Contains(fnIncludeHiddenRows)) r1 += NumHiddenRows();
    const auto pin = [](int& From, int& To, int Value) { From = To = Value; };
    if (FindParams.Contains(fnFindInCurrentRow)) pin(r0, r1, Row());
    if (FindParams.Contains(fnFindInPresetRow)) pin(r0, r1, FFindRow);
    if (FindParams.Contains(fnFindInCurrentCol)) pin(c0, c1, Col());
    if (FindParams.Contains(fnFindInPresetCol)) pin(c0, c1, FFindCol);
    Area = {c0, c1, r0, r1, FindParams.Contains(fnDirectionLeftRight), FindParams.Contains(fnBackward)};
    return c0 <= c1 && r0 <= r1;
}

TPoint TQuillStringGrid::WalkSearch(TPoint StartCell, TFindParams FindParams,
                                    const std::function<bool(std::string_view)>& Test)
{
    FFindParams = FindParams;
    FSearchCell = {-1, -1};
    grid::TSearchArea area;
    if (!SearchArea(FindParams, area)) return {-1, -1};
    grid::TSearchWalk walk(area, {StartCell.X, StartCell.Y});
    ExportNotification(esExportStart, walk.Line());
    const grid::TCellPos hit = walk.Run([&](int c, int r) {
        const int realCol = FindParams.Contains(fnIncludeHiddenColumns) ? c : RealColIndex(c);
        if (IsIgnoredColumn(realCol)) return false;
        ExportNotification(esExportNextRow, r);
        return Test(SearchCellText(realCol, r, FindParams));
    });
    ExportNotification(esExportDone, walk.Line());
    FSearchCell = {hit.Col, hit.Row};
    if (FindParams.Contains(fnAutoGoto) && hit.Found()) GotoSearchHit(FSearchCell, FindParams);
    return FSearchCell;
}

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

TPoint TQuillStringGrid::Find(TPoint StartCell, const std::string& s, TFindParams FindParams)
{
    const grid::TTextSearch search(s, {FindParams.Contains(fnMatchCase), FindParams.Contains(fnIgnoreHTMLTags),
                                       FindParams.Contains(fnMatchFull), FindParams.Contains(fnMatchStart),
                                       FindParams.Contains(fnMatchRegular)});
    FSearchCache = search.Compared();
    FSearchCacheWide = rtl::Utf8ToUtf16(FSearchCache);
    return WalkSearch(StartCell, FindParams, [&](std::string_view Cell) { return search.Matches(Cell); });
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

TPoint TQuillStringGrid::FindNext()
{
    // The cache is already in the case the options compare in.
    return Find(FSearchCell, FSearchCache, FFindParams);
}

int TQuillStringGrid::Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams FindParams)
{
    if (OrigStr.empty()) return 0;
    int written = 0;
    TPoint at{-1, -1};
    // Hits are found as the cells show; the replacement goes into the stored
    // texts, so shown decoration never becomes data.
    while ((at = Find(at, OrigStr, FindParams)).X >= 0) {
        const int col = FindParams.Contains(fnIncludeHiddenColumns) ? at.X : RealColIndex(at.X);
        const bool real = FindParams.Contains(fnIncludeHiddenRows);
        const std::string stored = real ? AllGridCells(col, at.Y) : Cells(col, at.Y);
        const std::string replaced = StringReplace(stored, OrigStr, NewStr, rfReplaceAll | rfIgnoreCase);
        if (replaced == stored) continue;
        if (real) SetAllGridCells(col, at.Y, replaced);
        else SetCells(col, at.Y, replaced);
        ++written;
    }
    return written;
}

int TQuillStringGrid::Search(const std::string& s)
{
    if (RowCount() < 2) return -1;
    int col = FixedCols();
    if (FSortSettings->Show())
        col = FSortSettings->IndexShow() ? (FSortIndexes->Count() > 0 ? FSortIndexes->GetSortColumns(0) : FixedCols())
                                          : FSortSettings->Column();
    if (col < 0) return -1;
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const std::string text = AnsiUpperCase(StripHTMLMarkup(GetCellEx(col, r)));
        if (text.starts_with(s)) return r;
    }
    return -1;
}
