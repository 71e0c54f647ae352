// The footer strip: painting in its four styles, hints and clicks. Its
// controller places it (grid/interact/FooterPanelController.h).
#include "grid/interact/FooterPanel.h"

#include <cctype>

#include "grid/QuillGrid.h"
#include "grid/interact/FooterPanelController.h"
#include "grid/model/FloatingFooter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hints.h"
#include "render/HTMLRenderer.h"

namespace {

// Looks whose fixed cells carry a white line inside their left edge.
bool SoftLook(TGridLook Look)
{
    return Look == glSoft || Look == glQOR || Look == glXP || Look == glVista;
}

} // namespace

TFooterPanel::TFooterPanel(TComponent* AOwner)
    : TCustomPanel(AOwner), FGrid(dynamic_cast<TQuillStringGrid*>(AOwner))
{
    if (!FGrid) throw EInvalidOperation("The footer strip needs a grid as owner");
    SetBevelOuter(bvNone);
    SetVisible(false);
    SetHeight(0);
    SetParent(FGrid);
    SetAlign(alBottom);
}

void TFooterPanel::CreateWnd()
{
    TCustomPanel::CreateWnd();
    const TFloatingFooter& footer = FGrid->FloatingFooter();
    SetHeight(footer.Visible() ? footer.Height() : 0);
    if (FGrid->OnCreatedFloatingFooter) FGrid->OnCreatedFloatingFooter(FGrid);
}

std::string TFooterPanel::ExpandTemplate(const std::string& Template, const TQuillStringGrid& Grid)
{
    std::string out;
    std::size_t i = 0;
    while (i < Template.size()) {
        const std::size_t tag = Template.find("<#", i);
        if (tag == std::string::npos) {
            out.append(Template, i, std::string::npos);
            break;
        }
        out.append(Template, i, tag - i);
        const std::size_t end = Template.find('>', tag + 2);
        if (end == std::string::npos) break; // an unclosed tag ends the text
        const std::string number = Template.substr(tag + 2, end - tag - 2);
        bool valid = !number.empty() && number.size() < 10;
        for (const char c : number) valid = valid && std::isdigit(static_cast<unsigned char>(c));
        if (valid) {
            const int col = std::stoi(number);
            if (col < Grid.AllColCount() && Grid.Row() >= 0 && Grid.Row() < Grid.RowCount())
                out += Grid.Cells(col, Grid.Row());
        }
        i = end + 1;
    }
    return out;
}

int TFooterPanel::PaintedWidth() const
{
    int width = 0;
    for (int c = 0; c < FGrid->FixedCols(); ++c) width += FGrid->ColWidths(c);
    for (int c = FGrid->LeftCol(); c < FGrid->ColCount(); ++c) width += FGrid->ColWidths(c);
    return width;
}

TRect TFooterPanel::Placed(const TRect& R) const
{
    if (!FGrid->UseRightToLeftReading()) return R;
    return {Width() - R.Right, R.Top, Width() - R.Left, R.Bottom};
}

int TFooterPanel::ColumnAt(int X) const
{
    if (FGrid->UseRightToLeftReading()) X = Width() - X;
    int sum = 0;
    for (int c = 0; c < FGrid->FixedCols(); ++c) {
        sum += FGrid->ColWidths(c);
        if (sum >= X) return c;
    }
    for (int c = FGrid->LeftCol(); c < FGrid->ColCount(); ++c) {
        sum += FGrid->ColWidths(c);
        if (sum >= X) return c;
    }
    return -1;
}

void TFooterPanel::ValuesChanged()
{
    if (FRepaintPending || !Visible()) return;
    Invalidate();
    FRepaintPending = true;
}

void TFooterPanel::Paint()
{
    FRepaintPending = false;
    TCanvas& canvas = *Canvas();
    SetBiDiMode(FGrid->BiDiMode());
    const TFloatingFooter& footer = FGrid->FloatingFooter();
    const int width = PaintedWidth();
    switch (footer.FooterStyle()) {
    case fsFixedLastRow: PaintLastRow(canvas, width); break;
    case fsColumnPreview: PaintPreview(canvas, width, false); break;
    case fsCustomPreview: PaintPreview(canvas, width, true); break;
    case fsCustomPaint:
        if (FGrid->OnFooterPaint) FGrid->OnFooterPaint(this, footer.Column(), &canvas, ClientRect());
        break;
    }
    if (footer.BorderColor() != clNone) {
        canvas.Pen()->SetColor(footer.BorderColor());
        const TRect top = Placed({0, 0, width, 1});
        canvas.MoveTo(top.Left, 0);
        canvas.LineTo(top.Right, 0);
    }
}

void TFooterPanel::PaintLastRow(TCanvas& ACanvas, int Width)
{
    const TFloatingFooter& footer = FGrid->FloatingFooter();
    TQuillStringGrid& grid = *FGrid;
    const int height = ClientHeight();
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(footer.Color());
    ACanvas.FillRect(Placed({0, 0, Width, height}));
    ACanvas.Brush()->SetColor(grid.Color());
    ACanvas.FillRect(Placed({Width, 0, std::max(Width, ClientWidth()), height}));

    const TGridOptions options = grid.Options();
    const bool vertLines = options.Contains(goFixedVertLine);
    const bool horzLines = options.Contains(goFixedHorzLine);
    const bool soft = SoftLook(grid.Look()) && !grid.Flat();
    std::vector<int> columns;
    for (int c = 0; c < grid.FixedCols(); ++c) columns.push_back(c);
    for (int c = grid.LeftCol(); c < grid.ColCount(); ++c) columns.push_back(c);

    const auto line = [&](TColor Color, int X1, int Y1, int X2, int Y2) {
        ACanvas.Pen()->SetColor(Color);
        const TRect a = Placed({X1, Y1, X1 + 1, Y1 + 1});
        const TRect b = Placed({X2, Y2, X2 + 1, Y2 + 1});
        ACanvas.MoveTo(a.Left, a.Top);
        ACanvas.LineTo(b.Left, b.Top);
    };
    int x = 0;
    for (const int c : columns) {
        const int w = grid.ColWidths(c);
        const bool fixed = c < grid.FixedCols();
        if (vertLines && soft) line(clWhite, x, 0, x, height);
        if (horzLines) line(grid.GridLineColor(), x, 0, x + w - 1, 0);
        if (vertLines) {
            const TColor color = fixed || grid.Look() == glVista ? grid.GridLineColor() : clGray;
            line(color, x + w - 1, 0, x + w - 1, height);
        }
        x += w;
    }

    const int row = grid.RowCount() - 1;
    const int top = horzLines ? 1 : 0;
    x = 0;
    for (const int c : columns) {
        const int w = grid.ColWidths(c);
        const int cellX = x;
        x += w;
        if (grid.IsMergedNonBaseCell(c, row)) continue;
        const TRect span = grid.FullCell(c, row);
        int spanWidth = 0;
        for (int s = span.Left; s <= span.Right && s < grid.ColCount(); ++s) spanWidth += grid.ColWidths(s);
        TRect r{cellX + (soft ? 1 : 0), top, cellX + spanWidth - 1, height};
        r = Placed(r);
        const bool fixed = c < grid.FixedCols();
        const int real = grid.RealColIndex(c);
        TColor fill = clNone;
        if (!fixed && grid.OnGetCellColor) {
            TBrush brush;
            brush.SetColor(clNone);
            TFont font;
            font.Assign(&grid.Font());
            grid.OnGetCellColor(&grid, row, real, TGridDrawState{gdFixed}, &brush, &font);
            fill = brush.Color();
        }
        if (fill == clNone) fill = grid.Colors(real, row);
        if (fill != clNone) {
            ACanvas.Brush()->SetColor(fill);
            ACanvas.FillRect(r);
        }
        ACanvas.Brush()->SetStyle(bsClear);
        if (grid.OnFooterPaint) grid.OnFooterPaint(this, c, &ACanvas, r);
        else grid.DrawCellContent(ACanvas, c, row, r, TGridDrawState{gdFixed});
        ACanvas.Brush()->SetStyle(bsSolid);
    }
}

void TFooterPanel::PaintPreview(TCanvas& ACanvas, int Width, bool Template)
{
    const TFloatingFooter& footer = FGrid->FloatingFooter();
    TQuillStringGrid& grid = *FGrid;
    const int height = ClientHeight();
    const TRect area = Placed({0, 0, Width, height});
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(footer.Color());
    ACanvas.FillRect(area);
    ACanvas.Pen()->SetColor(clGray);
    ACanvas.MoveTo(area.Left, area.Bottom - 1);
    ACanvas.LineTo(area.Right - 1, area.Bottom - 1);
    ACanvas.LineTo(area.Right - 1, area.Top - 1);
    ACanvas.Pen()->SetColor(clWhite);
    ACanvas.MoveTo(area.Left, area.Bottom - 1);
    ACanvas.LineTo(area.Left, area.Top);
    ACanvas.LineTo(area.Right - 1, area.Top);
    TRect inner{area.Left + 2, area.Top + 2, area.Right - 2, area.Bottom - 1};
    if (Template) {
        ACanvas.Font()->Assign(&grid.Font());
        ACanvas.Brush()->SetStyle(bsClear);
        if (ComponentState().Contains(csDesigning)) {
            ACanvas.TextRect(inner, inner.Left, inner.Top, footer.CustomTemplate());
        } else {
            THTMLRenderParams params;
            params.LinkColor = grid.URLColor();
            params.Images = grid.GridImages();
            params.PictureCache = &grid.ImageCache();
            THTMLRenderResult result;
            RenderHTMLText(&ACanvas, ExpandTemplate(footer.CustomTemplate(), grid), inner, params, result);
        }
    } else if (footer.Column() >= 0 && footer.Column() < grid.ColCount() && grid.Row() < grid.RowCount()) {
        if (grid.OnFooterPaint) {
            grid.OnFooterPaint(this, footer.Column(), &ACanvas, inner);
        } else {
            const TColor selectionText = grid.SelectionTextColor();
            grid.SetSelectionTextColor(clBlack);
            ACanvas.Brush()->SetStyle(bsClear);
            grid.DrawCellContent(ACanvas, footer.Column(), grid.Row(), inner, TGridDrawState{});
            grid.SetSelectionTextColor(selectionText);
        }
    }
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(grid.Color());
    ACanvas.FillRect(Placed({Width, 0, std::max(Width, ClientWidth()), height}));
}

void TFooterPanel::HandleHintShow(TMessage& Message)
{
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (!info) return;
    const int col = ColumnAt(info->CursorPos.X);
    if (col >= 0 && FGrid->OnGridHint) FGrid->OnGridHint(FGrid, FGrid->RowCount() - 1, col, info->HintStr);
    const bool show = FGrid->FloatingFooter().ShowHint() && !info->HintStr.empty();
    if (show) FLastHintColumn = col;
    Message.Result = show ? 0 : 1;
}

void TFooterPanel::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomPanel::HandleMouseMove(Shift, X, Y);
    if (FLastHintColumn >= 0 && ColumnAt(X) != FLastHintColumn) {
        FLastHintColumn = -1;
        Application->CancelHint();
    }
}

void TFooterPanel::HandleMouseLeave(TMessage& Message)
{
    FLastHintColumn = -1;
    TCustomPanel::HandleMouseLeave(Message);
}

void TFooterPanel::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomPanel::HandleMouseUp(Button, Shift, X, Y);
    if (FGrid->OnClick) FGrid->OnClick(FGrid);
    if (FGrid->OnClickCell) FGrid->OnClickCell(FGrid, FGrid->RowCount() - 1, ColumnAt(X));
}

// FloatingFooter was shown or hidden: the strip's controller lays out the
// strip and the footer row (there is none before the grid made it, nor
// after it went).
void TQuillStringGrid::ApplyFloatingFooterLayout()
{
    if (grid::TFooterPanelController* strip = FooterPanelController()) strip->ApplyLayout();
}
