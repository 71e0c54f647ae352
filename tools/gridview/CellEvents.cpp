#include "tools/gridview/CellEvents.h"

#include <cstdlib>
#include <string>

#include "grid/QuillGrid.h"
#include "grid/settings/GridSettings.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/ControlLook.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace gridview {

namespace {

bool IsNegativeNumber(const std::string& Text)
{
    if (Text.size() < 2 || Text[0] != '-') return false;
    char* end = nullptr;
    std::strtod(Text.c_str(), &end);
    return end && *end == '\0';
}

// A small arrow pointing at the current row.
void PaintIndicator(TBitmap& Indicator)
{
    Indicator.SetSize(8, 9);
    TCanvas& c = *Indicator.Canvas();
    c.Brush()->SetColor(clWhite);
    c.FillRect({0, 0, 8, 9});
    c.Brush()->SetColor(clNavy);
    c.Pen()->SetColor(clNavy);
    const TPoint arrow[] = {{1, 0}, {6, 4}, {1, 8}};
    c.Polygon(arrow);
}

// Soft diagonal stripes, placed behind the grid's bottom right corner.
void PaintBackground(TBitmap& Picture)
{
    Picture.SetSize(240, 160);
    TCanvas& c = *Picture.Canvas();
    c.Brush()->SetColor(0xF4ECE0);
    c.FillRect({0, 0, 240, 160});
    c.Pen()->SetColor(0xE0C8A8);
    for (int x = -160; x < 240; x += 12) {
        c.MoveTo(x, 160);
        c.LineTo(x + 160, 0);
    }
}

} // namespace

void UseCellEvents(TQuillStringGrid& Grid)
{
    TQuillStringGrid* grid = &Grid;
    // Each handler runs after the one another option set before it, so that the options'
    // paintings and reports add up.
    Grid.OnGetCellColor = [grid, earlier = Grid.OnGetCellColor](TObject* Sender, int ARow, int ACol,
                                                                TGridDrawState AState, TBrush* ABrush, TFont* AFont) {
        if (earlier) earlier(Sender, ARow, ACol, AState, ABrush, AFont);
        if (ARow >= grid->FixedRows() && ACol >= grid->FixedCols() && IsNegativeNumber(grid->Cells(ACol, ARow)))
            AFont->SetColor(clRed);
    };
    Grid.OnCustomCellDraw = [grid, earlier = Grid.OnCustomCellDraw](TObject* Sender, TCanvas* Canvas, int ACol,
                                                                    int ARow, TGridDrawState AState, const TRect& R,
                                                                    bool Printing) {
        if (earlier) earlier(Sender, Canvas, ACol, ARow, AState, R, Printing);
        if (ARow < grid->FixedRows() || ACol != grid->ColCount() - 1) return;
        Canvas->Brush()->SetColor(clTeal);
        Canvas->FillRect({R.Right - 8, R.Top + 4, R.Right - 3, R.Top + 9});
    };
    Grid.Bands().SetPrimaryColor(0xE8F8FF);
    Grid.Bands().SetSecondaryColor(clWhite);
    Grid.Bands().SetActive(true);
    TBitmap picture;
    PaintBackground(picture);
    Grid.BackGround().SetBitmap(&picture);
    Grid.BackGround().SetDisplay(bdFixed);
    Grid.BackGround().SetLeft(560);
    Grid.BackGround().SetTop(300);
    TBitmap indicator;
    PaintIndicator(indicator);
    Grid.SetRowIndicator(&indicator);
    // The grid marks the row of each edit that changed its cell; a refused or unchanged one marks nothing.
    Grid.ShowModified().SetEnabled(true);
    // Headers light under the pointer and carry a drop-down button.
    Grid.SetHoverFixedCells(hfAll);
    Grid.ControlLook().SetFixedDropDownButton(true);
}

} // namespace gridview
