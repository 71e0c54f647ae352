// The grid's answers to the strips under its cells, as controls, and the
// footer strip's layout.
#include "grid/interact/PanelHosts.h"

#include "grid/QuillGrid.h"
#include "grid/CellLayout.h"
#include "grid/base/ShownBaseCell.h"
#include "grid/interact/FooterPanel.h"
#include "grid/interact/FooterPanelController.h"
#include "render/HTMLRenderer.h"

namespace grid {

namespace {

// Connects the search panel and the footer strip to the grid that owns them. Two factory functions
// test the owner's type and wrap a matching grid in a host object, which the strip then asks for
// what it needs. The search host passes on little more than window, focus and line colour; the
// footer host also works out columns, merged widths and fills, and lends the grid's cell drawing
// to the strip. Hints and clicks travel the other way and become grid events for the last row.
// Both hosts only refer to the grid, so it must outlive them.
class TSearchPanelHostAccess final : public TSearchPanelHost {
public:
    explicit TSearchPanelHostAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}

    TQuillStringGrid* Grid() override { return &FGrid; }
    TWinControl& Window() override { return FGrid; }
    void FocusGrid() override
    {
        // A hidden or disabled window cannot take the focus, so the grid is asked first and the
        // focus otherwise stays where it is.
        if (FGrid.CanFocus()) FGrid.SetFocus();
    }
    TColor GridLineColor() override { return FGrid.GridLineColor(); }
    void RaiseCreatedSearchFooter() override
    {
        if (FGrid.OnCreatedSearchFooter) FGrid.OnCreatedSearchFooter(&FGrid);
    }

private:
    TQuillStringGrid& FGrid;
};

} // namespace

std::unique_ptr<TSearchPanelHost> SearchPanelHostOf(TComponent* Owner)
{
    // The cast gives null both for a null owner and for one of another class, so callers must be
    // ready for a missing host.
    auto* grid = dynamic_cast<TQuillStringGrid*>(Owner);
    if (!grid) return nullptr;
    return std::make_unique<TSearchPanelHostAccess>(*grid);
}

} // namespace grid

class TQuillStringGrid::TFooterPanelHostAccess final : public grid::TFooterPanelHost {
public:
    // The base takes the layout by reference through FLayout, so the grid's layout must exist
    // before a host is made.
    explicit TFooterPanelHostAccess(TQuillStringGrid& Grid)
        : TFooterPanelHost(*Grid.FLayout, Grid.FloatingFooter()), FGrid(Grid)
    {
    }

    TQuillStringGrid* Grid() override { return &FGrid; }
    TWinControl& Window() override { return FGrid; }
    void RaiseCreatedFloatingFooter() override
    {
        if (FGrid.OnCreatedFloatingFooter) FGrid.OnCreatedFloatingFooter(&FGrid);
    }

    std::vector<grid::TStripColumn> ShownColumns() override
    {
        std::vector<grid::TStripColumn> columns;
        // Fixed columns come first, whatever the scroll position. With 1 fixed column, LeftCol 3
        // and 6 columns, the list holds 0, 3, 4 and 5; columns 1 and 2 are scrolled away.
        for (int c = 0; c < FGrid.FixedCols(); ++c) columns.push_back({c, FGrid.ColWidths(c), true});
        // The list runs to the last column and not to the window's edge, so it can hold columns
        // that lie out of view.
        for (int c = FGrid.LeftCol(); c < FGrid.ColCount(); ++c)
            columns.push_back({c, FGrid.ColWidths(c), c < FGrid.FixedCols()});
        return columns;
    }
    bool RightToLeft() override { return FGrid.UseRightToLeftReading(); }
    TBiDiMode BiDiMode() override { return FGrid.BiDiMode(); }
    grid::TStripLook Look() override
    {
        const TGridOptions options = FGrid.Options();
        const TGridLook look = FGrid.Look();
        // Four looks count as soft, but a flat grid cancels that. glVista is also reported on its
        // own, and Flat does not affect that second answer.
        const bool softLook = look == glSoft || look == glQOR || look == glXP || look == glVista;
        // The values are matched to the fields of TStripLook by position, so a change in that
        // type's field order has to be followed here.
        return {options.Contains(goFixedVertLine), options.Contains(goFixedHorzLine), softLook && !FGrid.Flat(),
                look == glVista, FGrid.GridLineColor(), FGrid.Color()};
    }
    const TFont& Font() override { return FGrid.Font(); }
    int Row() override { return FGrid.Row(); }

    std::optional<int> SpanWidth(int ACol, int ARow) override
    {
        // A cell covered by a merge has no width of its own; nullopt tells it apart from a width
        // of 0. This test wants the real column, while ShownFullCell below takes the shown one.
        if (FGrid.IsMergedNonBaseCell(FGrid.RealColIndex(ACol), ARow)) return std::nullopt;
        const int last = grid::ShownFullCell(FGrid, ACol, ARow).Right;
        int width = 0;
        // If columns 2 to 4 are merged and are 50, 60 and 70 wide, asking for column 2 gives 180.
        // The second test stops a span at the grid's last column.
        for (int s = ACol; s <= last && s < FGrid.ColCount(); ++s) width += FGrid.ColWidths(s);
        return width;
    }
    TColor FooterFill(int ACol, int ARow, bool Fixed) override
    {
        const int real = FGrid.RealColIndex(ACol);
        TColor fill = clNone;
        if (!Fixed && FGrid.OnGetCellColor) {
            TBrush brush;
            // clNone serves as the mark for "not chosen": if it is still there after the event,
            // the handler set no colour. The font is a scratch copy, so changes to it are dropped.
            brush.SetColor(clNone);
            TFont font;
            font.Assign(&FGrid.Font());
            FGrid.OnGetCellColor(&FGrid, ARow, real, TGridDrawState{gdFixed}, &brush, &font);
            fill = brush.Color();
        }
        return fill == clNone ? FGrid.Colors(real, ARow) : fill;
    }
    bool PaintByApplication(TFooterPanel& Strip, int ACol, TCanvas& Canvas, const TRect& R) override
    {
        // False asks the strip to paint the cell itself. The event's sender is the strip, not the
        // grid.
        if (!FGrid.OnFooterPaint) return false;
        FGrid.OnFooterPaint(&Strip, ACol, &Canvas, R);
        return true;
    }
    void DrawCell(TCanvas& Canvas, int ACol, int ARow, const TRect& R, TGridDrawState State) override
    {
        FGrid.DrawCellContent(Canvas, ACol, ARow, R, State);
    }
    void DrawPreviewCell(TCanvas& Canvas, int ACol, int ARow, const TRect& R) override
    {
        // The selection text colour is a setting of the grid itself, so it is kept here, set to
        // black for this one drawing and then put back.
        const TColor selectionText = FGrid.SelectionTextColor();
        FGrid.SetSelectionTextColor(clBlack);
        FGrid.DrawCellContent(Canvas, ACol, ARow, R, TGridDrawState{});
        FGrid.SetSelectionTextColor(selectionText);
    }
    std::string CurrentRowText(int ACol) override
    {
        // A grid with no current row, or a column past AllColCount, gives an empty text instead of
        // a read outside the cells.
        if (ACol >= FGrid.AllColCount() || FGrid.Row() < 0 || FGrid.Row() >= FGrid.RowCount()) return {};
        return FGrid.Cells(ACol, FGrid.Row());
    }
    void TemplateParams(THTMLRenderParams& Params) override
    {
        Params.LinkColor = FGrid.URLColor();
        Params.Images = FGrid.GridImages();
        Params.PictureCache = &FGrid.ImageCache();
    }

    void AskHint(int ACol, std::string& Hint) override
    {
        // The footer stands for the grid's last row: with 10 rows the hint is asked for row 9.
        if (FGrid.OnGridHint) FGrid.OnGridHint(&FGrid, FGrid.RowCount() - 1, ACol, Hint);
    }
    void Clicked(int ACol) override
    {
        // The general click is raised before the cell click. The row count is read after OnClick
        // returns, so rows added or removed by that handler are taken into account.
        if (FGrid.OnClick) FGrid.OnClick(&FGrid);
        if (FGrid.OnClickCell) FGrid.OnClickCell(&FGrid, FGrid.RowCount() - 1, ACol);
    }

private:
    TQuillStringGrid& FGrid;
};

std::unique_ptr<grid::TFooterPanelHost> grid::FooterPanelHostOf(TComponent* Owner)
{
    auto* grid = dynamic_cast<TQuillStringGrid*>(Owner);
    if (!grid) return nullptr;
    return std::make_unique<TQuillStringGrid::TFooterPanelHostAccess>(*grid);
}

// FloatingFooter was shown or hidden: the strip's controller lays out the
// strip and the footer row (there is none before the grid made it, nor
// after it went).
void TQuillStringGrid::ApplyFloatingFooterLayout()
{
    if (grid::TFooterPanelController* strip = FooterPanelController()) strip->ApplyLayout();
}
