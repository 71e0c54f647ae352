// The footer strip: painting in its four styles, hints and clicks. Its
// controller places it (grid/interact/FooterPanelController.h).
#include "grid/interact/FooterPanel.h"

#include <cctype>

#include "grid/interact/PanelHosts.h"
#include "grid/model/FloatingFooter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hints.h"
#include "render/HTMLRenderer.h"

// Draws the strip below the grid and turns mouse positions on it into grid columns. Settings,
// columns and texts are asked of FHost when they are needed, so the strip keeps no copy that could
// go stale. Paint hands over to PaintLastRow, PaintPreview or the application. The strip's own
// painting is laid out left to right and mirrored by Placed, while ColumnAt mirrors mouse
// positions back. FRepaintPending ties ValuesChanged to the next Paint, and FLastHintColumn ties a
// shown hint to the mouse move that cancels it.
TFooterPanel::TFooterPanel(TComponent* AOwner) : TCustomPanel(AOwner), FHost(grid::FooterPanelHostOf(AOwner))
{
    if (!FHost) throw EInvalidOperation("The footer strip needs a grid as owner");
    FGrid = FHost->Grid();
    SetBevelOuter(bvNone);
    SetVisible(false);
    SetHeight(0);
    SetParent(&FHost->Window());
    SetAlign(alBottom);
}

TFooterPanel::~TFooterPanel() = default;

void TFooterPanel::CreateWnd()
{
    TCustomPanel::CreateWnd();
    const TFloatingFooter& footer = FHost->FloatingFooter;
    // The height is settled before the host announces the footer, and a hidden footer takes no
    // room.
    SetHeight(footer.Visible() ? footer.Height() : 0);
    FHost->RaiseCreatedFloatingFooter();
}

// Copies the text between tags and replaces each tag in one pass: "A<#2>B" yields "A", the text of
// column 2, then "B". Inserted text is not scanned again, so a cell that contains "<#1>" shows it
// as it is.
std::string TFooterPanel::ExpandTemplate(const std::string& Template) const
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
        // At most nine digits pass, so the number fits an int and std::stoi cannot throw.
        bool valid = !number.empty() && number.size() < 10;
        for (const char c : number) valid = valid && std::isdigit(static_cast<unsigned char>(c));
        if (valid) out += FHost->CurrentRowText(std::stoi(number));
        i = end + 1;
    }
    return out;
}

int TFooterPanel::PaintedWidth() const
{
    int width = 0;
    for (const grid::TStripColumn& column : FHost->ShownColumns()) width += column.Width;
    return width;
}

// Left and right swap roles so that the result keeps Left before Right: in a strip 200 wide, 10 to
// 60 becomes 140 to 190.
TRect TFooterPanel::Placed(const TRect& R) const
{
    if (!FHost->RightToLeft()) return R;
    return {Width() - R.Right, R.Top, Width() - R.Left, R.Bottom};
}

// Adds up widths until they reach X. With columns 50 and 30 wide, X up to 50 gives the first, 51
// to 80 the second, and 81 gives -1.
int TFooterPanel::ColumnAt(int X) const
{
    if (FHost->RightToLeft()) X = Width() - X;
    int sum = 0;
    for (const grid::TStripColumn& column : FHost->ShownColumns()) {
        sum += column.Width;
        if (sum >= X) return column.Col;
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
    // Cleared before painting starts, so a value that changes while the application paints can ask
    // for another repaint.
    FRepaintPending = false;
    TCanvas& canvas = *Canvas();
    SetBiDiMode(FHost->BiDiMode());
    const TFloatingFooter& footer = FHost->FloatingFooter;
    const int width = PaintedWidth();
    switch (footer.FooterStyle()) {
    case fsFixedLastRow: PaintLastRow(canvas, width); break;
    case fsColumnPreview: PaintPreview(canvas, width, false); break;
    case fsCustomPreview: PaintPreview(canvas, width, true); break;
    case fsCustomPaint: FHost->PaintByApplication(*this, footer.Column(), canvas, ClientRect()); break;
    }
    // The border comes last because the styles above fill the strip from its top edge and would
    // cover it.
    if (footer.BorderColor() != clNone) {
        canvas.Pen()->SetColor(footer.BorderColor());
        const TRect top = Placed({0, 0, width, 1});
        canvas.MoveTo(top.Left, 0);
        canvas.LineTo(top.Right, 0);
    }
}

// Works in layers: backgrounds, then the grid lines of the columns, then the cells. A cell that
// spans several columns can thus cover the lines inside it with its fill.
void TFooterPanel::PaintLastRow(TCanvas& ACanvas, int Width)
{
    const TFloatingFooter& footer = FHost->FloatingFooter;
    const grid::TStripLook look = FHost->Look();
    const int height = ClientHeight();
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(footer.Color());
    ACanvas.FillRect(Placed({0, 0, Width, height}));
    ACanvas.Brush()->SetColor(look.Color);
    // The rest of the strip takes the grid's colour. std::max leaves this rectangle empty, not
    // reversed, when the columns are wider than the strip.
    ACanvas.FillRect(Placed({Width, 0, std::max(Width, ClientWidth()), height}));

    const std::vector<grid::TStripColumn> columns = FHost->ShownColumns();
    const auto line = [&](TColor Color, int X1, int Y1, int X2, int Y2) {
        ACanvas.Pen()->SetColor(Color);
        // Each end is mirrored as a box one pixel wide: in a strip 200 wide, pixel 10 lands on
        // 189. Mirroring the bare coordinate would give 190, one pixel off.
        const TRect a = Placed({X1, Y1, X1 + 1, Y1 + 1});
        const TRect b = Placed({X2, Y2, X2 + 1, Y2 + 1});
        ACanvas.MoveTo(a.Left, a.Top);
        ACanvas.LineTo(b.Left, b.Top);
    };
    int x = 0;
    for (const grid::TStripColumn& column : columns) {
        const int w = column.Width;
        if (look.VertLines && look.Soft) line(clWhite, x, 0, x, height);
        if (look.HorzLines) line(look.GridLineColor, x, 0, x + w - 1, 0);
        if (look.VertLines) {
            const TColor color = column.Fixed || look.GridLineEnds ? look.GridLineColor : clGray;
            line(color, x + w - 1, 0, x + w - 1, height);
        }
        x += w;
    }

    const int row = FHost->Lines.RowCount() - 1;
    const int top = look.HorzLines ? 1 : 0;
    x = 0;
    for (const grid::TStripColumn& column : columns) {
        const int cellX = x;
        // Advanced before the skip below, so a column without a span width still keeps its place
        // and later cells stay aligned.
        x += column.Width;
        const std::optional<int> spanWidth = FHost->SpanWidth(column.Col, row);
        if (!spanWidth) continue;
        // The rectangle leaves out the lines drawn above: a cell 50 wide at 0 ends before pixel
        // 49, where its right line runs, and starts at 1 when the soft look has a white line at 0.
        const TRect r = Placed({cellX + (look.Soft ? 1 : 0), top, cellX + *spanWidth - 1, height});
        if (const TColor fill = FHost->FooterFill(column.Col, row, column.Fixed); fill != clNone) {
            ACanvas.Brush()->SetColor(fill);
            ACanvas.FillRect(r);
        }
        // A clear brush lets the text keep the fill behind it; the solid style is set again below
        // for the next column's fill.
        ACanvas.Brush()->SetStyle(bsClear);
        if (!FHost->PaintByApplication(*this, column.Col, ACanvas, r))
            FHost->DrawCell(ACanvas, column.Col, row, r, TGridDrawState{gdFixed});
        ACanvas.Brush()->SetStyle(bsSolid);
    }
}

// Both previews share the background and the frame, and differ in what goes inside: the expanded
// template, or one column of the current row.
void TFooterPanel::PaintPreview(TCanvas& ACanvas, int Width, bool Template)
{
    const TFloatingFooter& footer = FHost->FloatingFooter;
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
        ACanvas.Font()->Assign(&FHost->Font());
        ACanvas.Brush()->SetStyle(bsClear);
        // While designing, the raw template is shown with its tags, and no row is read.
        if (ComponentState().Contains(csDesigning)) {
            ACanvas.TextRect(inner, inner.Left, inner.Top, footer.CustomTemplate());
        } else {
            THTMLRenderParams params;
            FHost->TemplateParams(params);
            THTMLRenderResult result;
            RenderHTMLText(&ACanvas, ExpandTemplate(footer.CustomTemplate()), inner, params, result);
        }
    } else if (footer.Column() >= 0 && footer.Column() < FHost->Lines.ColCount() && FHost->Row() < FHost->Lines.RowCount()) {
        if (!FHost->PaintByApplication(*this, footer.Column(), ACanvas, inner)) {
            ACanvas.Brush()->SetStyle(bsClear);
            FHost->DrawPreviewCell(ACanvas, footer.Column(), FHost->Row(), inner);
        }
    }
    // The branches above may leave the brush clear, so it is made solid before the area beyond the
    // columns is filled.
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(FHost->Look().Color);
    ACanvas.FillRect(Placed({Width, 0, std::max(Width, ClientWidth()), height}));
}

// Result 0 lets the hint appear and 1 holds it back. Past the last column the host is not asked,
// and the text already in the hint decides.
void TFooterPanel::HandleHintShow(TMessage& Message)
{
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (!info) return;
    const int col = ColumnAt(info->CursorPos.X);
    if (col >= 0) FHost->AskHint(col, info->HintStr);
    const bool show = FHost->FloatingFooter.ShowHint() && !info->HintStr.empty();
    if (show) FLastHintColumn = col;
    Message.Result = show ? 0 : 1;
}

void TFooterPanel::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomPanel::HandleMouseMove(Shift, X, Y);
    // Resetting the column first makes the cancel happen once, not on each further move.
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
    // The host gets -1 for a release past the last column, and is told whichever button was
    // released.
    FHost->Clicked(ColumnAt(X));
}
