#include "tools/gridview/ControlColumns.h"

#include <string>

#include "grid/QuillGrid.h"
#include "grid/util/AuxLists.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "tools/gridview/WindowTitle.h"

namespace gridview {

namespace {

constexpr int ControlRows = 6;

// The images: a red, a green and a blue disc on white.
void FillImages(TImageList& Images)
{
    for (TColor color : {clRed, clGreen, clBlue}) {
        TBitmap image;
        image.SetSize(16, 16);
        image.Canvas()->Brush()->SetColor(clFuchsia);
        image.Canvas()->FillRect({0, 0, 16, 16});
        image.Canvas()->Brush()->SetColor(color);
        image.Canvas()->Pen()->SetColor(clBlack);
        image.Canvas()->Ellipse(1, 1, 15, 15);
        Images.AddMasked(&image, clFuchsia);
    }
}

// A green arrow pointing right on the button's face.
void DrawRunGlyph(TBitmap& Glyph)
{
    Glyph.SetSize(14, 14);
    Glyph.Canvas()->Brush()->SetColor(clFuchsia);
    Glyph.Canvas()->FillRect({0, 0, 14, 14});
    Glyph.Canvas()->Brush()->SetColor(clGreen);
    Glyph.Canvas()->Pen()->SetColor(clGreen);
    const TPoint arrow[] = {{3, 2}, {12, 7}, {3, 12}};
    Glyph.Canvas()->Polygon(arrow);
}

} // namespace

void UseControlColumns(TQuillStringGrid& Grid, const std::shared_ptr<TWindowTitle>& Title)
{
    static TImageList images(16, 16);
    if (images.Count() == 0) FillImages(images);
    Grid.SetColCount(5);
    Grid.SetRowCount(ControlRows + 1);
    Grid.SetFixedCols(0);
    Grid.SetFixedRows(1);
    Grid.SetDefaultColWidth(100);
    Grid.SetDefaultRowHeight(24);
    const char* headers[] = {"Task", "Done", "Pick", "Action", "Colour"};
    for (int c = 0; c < 5; ++c) Grid.SetCells(c, 0, headers[c]);
    Grid.SetGridImages(&images);
    for (int r = 1; r <= ControlRows; ++r) {
        Grid.SetCells(0, r, "task " + std::to_string(r));
        DrawRunGlyph(*Grid.CreateBitButton(3, r, 80, 20, "Run", haLeft, vaCenter));
        Grid.SetCells(4, r, "colour");
        Grid.AddImageIdx(4, r, (r - 1) % 3, haBeforeText, vaCenter);
    }
    // A task is done or not: a click ticks an empty box at once. (A three-state box would step
    // through the mixed state first.)
    Grid.AddCheckBoxColumn(1, false, false);
    Grid.AddRadioButtonColumn(2);
    Grid.SetRadioButtonColumnIndex(2, 1);
    // The title says what the last control answered.
    Title->SetName("gridview - controls");
    auto report = [Title](const std::string& What) { Title->SetAnswer(What); };
    Grid.OnCheckBoxClick = [&Grid, report](TObject*, int ACol, int ARow, bool) {
        bool checked = false;
        Grid.GetCheckBoxState(ACol, ARow, checked);
        report("check " + std::to_string(ARow) + (checked ? " checked" : " unchecked"));
    };
    Grid.OnRadioButtonClick = [&Grid, report](TObject*, int ACol, int) {
        report("radio " + std::to_string(Grid.GetRadioButtonColumnIndex(ACol)));
    };
    Grid.OnButtonClick = [report](TObject*, int, int ARow) { report("button " + std::to_string(ARow)); };
}

} // namespace gridview
