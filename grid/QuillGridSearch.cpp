// The string grid's part in searching its cells: the model's search
// answered from the grid's shape, texts and export notices, the move to a
// hit, and the quick lookup by the sort column.
#include "grid/QuillGrid.h"

#include <algorithm>
#include "grid/util/AuxLists.h"
#include "grid/model/GridModelSearch.h"
#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

namespace {

TPoint ToPoint(grid::TCellPos Cell) { return {Cell.Col, Cell.Row}; }
grid::TCellPos ToCell(TPoint Point) { return {Point.X, Point.Y}; }

} // namespace

class TQuillStringGrid::TSearchAccess final : public grid::TSearchOwner {
public:
    explicit TSearchAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    grid::TSearchBounds SearchBounds() override
    {
        const TGridRect selection = Grid.Selection();
        return {Grid.ColCount(),     Grid.FixedCols(),     Grid.FixedRightCols(), Grid.RowCount(), Grid.FixedRows(),
                Grid.FixedFooters(),  Grid.NumHiddenColumns(), Grid.NumHiddenRows(), selection.Left, selection.Top,
                selection.Right,     selection.Bottom,     Grid.Col(),           Grid.Row()};
    }
    int SearchedColumn(int Col, bool HiddenColumns) override
    {
        const int real = HiddenColumns ? Col : Grid.RealColIndex(Col);
        return Grid.IsIgnoredColumn(real) ? -1 : real;
    }
    std::string SearchCellText(int RealCol, int Row, bool HiddenRows) override
    {
        return HiddenRows ? Grid.AllCells(RealCol, Row) : Grid.GetCellEx(RealCol, Row);
    }
    void SearchStarted(int Line) override { Grid.ExportNotification(esExportStart, Line); }
    void SearchVisits(int Row) override { Grid.ExportNotification(esExportNextRow, Row); }
    void SearchEnded(int Line) override { Grid.ExportNotification(esExportDone, Line); }
    void GoToSearchHit(grid::TCellPos Hit, TFindParams FindParams) override { Grid.GotoSearchHit(ToPoint(Hit), FindParams); }
    std::string StoredCellText(int RealCol, int Row, bool HiddenRows) override
    {
        return HiddenRows ? Grid.AllGridCells(RealCol, Row) : Grid.Cells(RealCol, Row);
    }
    void WriteStoredCellText(int RealCol, int Row, bool HiddenRows, const std::string& Text) override
    {
        if (HiddenRows) Grid.SetAllGridCells(RealCol, Row, Text);
        else Grid.SetCells(RealCol, Row, Text);
    }

private:
    TQuillStringGrid& Grid;
};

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
    TSearchAccess access(*this);
    return ToPoint(FModel->Search().Find(ToCell(StartCell), s, FindParams, access));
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
    TSearchAccess access(*this);
    return ToPoint(FModel->Search().FindNext(access));
}

int TQuillStringGrid::Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams FindParams)
{
    TSearchAccess access(*this);
    return FModel->Search().Replace(OrigStr, NewStr, FindParams, access);
}

int TQuillStringGrid::FindCol() const noexcept { return FModel->Search().FindCol(); }
void TQuillStringGrid::SetFindCol(int Value) noexcept { FModel->Search().SetFindCol(Value); }
int TQuillStringGrid::FindRow() const noexcept { return FModel->Search().FindRow(); }
void TQuillStringGrid::SetFindRow(int Value) noexcept { FModel->Search().SetFindRow(Value); }
TPoint TQuillStringGrid::SearchCell() const noexcept { return ToPoint(FModel->Search().Hit()); }
void TQuillStringGrid::SetSearchCell(TPoint Value) noexcept { FModel->Search().SetHit(ToCell(Value)); }
const std::string& TQuillStringGrid::SearchCache() const noexcept { return FModel->Search().Cache(); }
grid::TSearchPanelState& TQuillStringGrid::SearchPanelState() noexcept { return FModel->Search().Panel(); }

TFindParams TQuillStringGrid::SearchPanelParams(bool Typing)
{
    return FModel->Search().PanelParams(SearchFooter(), Typing, ColCount());
}

int TQuillStringGrid::Search(const std::string& s)
{
    if (RowCount() < 2) return -1;
    int col = FixedCols();
    if (const TSortSettings& sort = SortSettings(); sort.Show())
        col = sort.IndexShow() ? (SortIndexes().Count() > 0 ? SortIndexes().GetSortColumns(0) : FixedCols()) : sort.Column();
    if (col < 0) return -1;
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const std::string text = AnsiUpperCase(StripHTMLMarkup(GetCellEx(col, r)));
        if (text.starts_with(s)) return r;
    }
    return -1;
}
