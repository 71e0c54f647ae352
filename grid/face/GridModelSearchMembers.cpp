// Searching: the model searches the cells and finds the way to a hit; the
// grid answers for its shape, texts, nodes and export notices, and makes the
// hit current.
#include "grid/QuillGrid.h"

#include "grid/CellLayout.h"
#include "grid/NodeRows.h"

#include <optional>

#include "grid/model/GridModel.h"
#include "grid/model/GridModelSearch.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

namespace {

TPoint ToPoint(grid::TCellPos Cell) { return {Cell.Col, Cell.Row}; }
grid::TCellPos ToCell(TPoint Point) { return {Point.X, Point.Y}; }

} // namespace

class TQuillStringGrid::TSearchAccess final : public grid::TSearchOwner, public grid::TSearchHitOwner {
public:
    explicit TSearchAccess(TQuillStringGrid& AGrid) : TSearchHitOwner(*AGrid.FLayout, *AGrid.FNodes), Grid(AGrid) {}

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
    std::string StoredCellText(int RealCol, int Row, bool HiddenRows) override
    {
        return HiddenRows ? Grid.AllGridCells(RealCol, Row) : Grid.Cells(RealCol, Row);
    }
    void WriteStoredCellText(int RealCol, int Row, bool HiddenRows, const std::string& Text) override
    {
        if (HiddenRows) Grid.SetAllGridCells(RealCol, Row, Text);
        else Grid.SetCells(RealCol, Row, Text);
    }

    // Moving to a hit.
    void ExpandNode(int AReal) override { Grid.ExpandNode(AReal); }

    // With fnAutoGoto, a found Hit becomes the current cell, off the last
    // visible row; Hit is handed back.
    grid::TCellPos GoToFoundCell(grid::TCellPos Hit, TFindParams FindParams)
    {
        if (!FindParams.Contains(fnAutoGoto) || !Hit.Found()) return Hit;
        const std::optional<grid::TCellPos> shown = Grid.Model().ShowSearchHit(Hit, FindParams, *this);
        if (!shown) return Hit;
        Grid.StepToRow(shown->Row);
        Grid.SetCol(shown->Col);
        // The hit stays off the last visible row while rows follow it.
        const bool lastVisible = Grid.Row() > Grid.TopRow() + Grid.VisibleRowCount() - 2;
        if (lastVisible && Grid.VisibleRowCount() + Grid.FixedRows() < Grid.RowCount())
            Grid.SetTopRow(Grid.TopRow() + 1);
        return Hit;
    }

private:
    TQuillStringGrid& Grid;
};

TPoint TQuillStringGrid::Find(TPoint StartCell, const std::string& s, TFindParams FindParams)
{
    TSearchAccess access(*this);
    return ToPoint(access.GoToFoundCell(Model().Search().Find(ToCell(StartCell), s, FindParams, access), FindParams));
}

TPoint TQuillStringGrid::FindNext()
{
    TSearchAccess access(*this);
    return ToPoint(access.GoToFoundCell(Model().Search().FindNext(access), Model().Search().FindParams()));
}

int TQuillStringGrid::Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams FindParams)
{
    if (OrigStr.empty()) return 0;
    TSearchAccess access(*this);
    int written = 0;
    for (grid::TCellPos at;
         (at = access.GoToFoundCell(Model().Search().Find(at, OrigStr, FindParams, access), FindParams)).Found();)
        if (Model().Search().ReplaceAt(at, OrigStr, NewStr, FindParams, access)) ++written;
    return written;
}

int TQuillStringGrid::FindCol() const noexcept { return Model().Search().FindCol(); }
void TQuillStringGrid::SetFindCol(int Value) noexcept { Model().Search().SetFindCol(Value); }
int TQuillStringGrid::FindRow() const noexcept { return Model().Search().FindRow(); }
void TQuillStringGrid::SetFindRow(int Value) noexcept { Model().Search().SetFindRow(Value); }
TPoint TQuillStringGrid::SearchCell() const noexcept { return ToPoint(Model().Search().Hit()); }
void TQuillStringGrid::SetSearchCell(TPoint Value) noexcept { Model().Search().SetHit(ToCell(Value)); }
const std::string& TQuillStringGrid::SearchCache() const noexcept { return Model().Search().Cache(); }
grid::TSearchPanelState& TQuillStringGrid::SearchPanelState() noexcept { return Model().Search().Panel(); }

TFindParams TQuillStringGrid::SearchPanelParams(bool Typing)
{
    return Model().Search().PanelParams(SearchFooter(), Typing, ColCount());
}

// The string grid's searches that hand on to Find, and the quick lookup by
// the sort column. The model searches and moves to a
// hit (above).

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
