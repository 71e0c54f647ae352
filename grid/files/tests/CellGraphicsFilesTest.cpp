// Cell graphics in the grid's files: a picture cell through the binary
// stream, and pictures and image-list images in the HTML export.
#include "grid/tests/QuillGridFixture.h"
#include "grid/files/tests/Occurrences.h"
#include "grid/model/CellGraphic.h"
#include "grid/base/tests/GridPicture.h"

#include "grid/util/AuxLists.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Files.h"
#include "testsupport/TempFolder.h"

namespace {

// Puts pictures and image-list images into cells of a small grid, saves it to a temporary folder
// and checks what the files hold. SetUp fixes the grid's shape after the base fixture's SetUp,
// since it uses Grid at once. One test loads the binary file into a second grid of the same shape
// and compares pixels. The other searches the HTML as text and opens the JPEG files that the
// export puts in an images folder beside it.
class CellGraphicsFilesTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        QuillGridTest::SetUp();
        Grid->SetColCount(5);
        Grid->SetRowCount(1);
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        // Five columns of 70 take 350 of the 360 pixels set below, and the row takes 40 of 45, so
        // the whole grid fits without scrolling.
        Grid->SetDefaultColWidth(70);
        Grid->SetDefaultRowHeight(40);
        Grid->SetBounds(0, 0, 360, 45);
        Grid->SetScrollBars(ssNone);
        Grid->SetShowSelection(false);
        // Row and column 9 lie outside this grid of five columns and one row.
        Grid->SetSelection({9, 9, 9, 9});
    }
    testsupport::TempFolder Dir{"cellgraphicsfiles"};
};

void Paint(TBitmap& Bitmap, int W, int H, TColor Color)
{
    Bitmap.SetSize(W, H);
    Bitmap.Canvas()->Brush()->SetColor(Color);
    Bitmap.Canvas()->FillRect({0, 0, W, H});
}

} // namespace

TEST_F(CellGraphicsFilesTest, APictureCellComesBackFromTheBinaryStreamAndShowsAlike)
{
    TBitmap bits;
    Paint(bits, 24, 16, clTeal);
    Grid->SetCells(0, 0, "pic");
    Grid->CreatePicture(0, 0, false, noStretch, 0, haBeforeText, vaCenter)->SetGraphic(&bits);
    const std::vector<std::uint32_t> drawn = GridCellPixels(*Form, *Grid, 0, 0);
    const std::string file = Dir / "cells.bin";
    Grid->SaveToBinFile(file);

    auto* other = new TQuillStringGrid(Form);
    other->SetParent(Form);
    other->SetColCount(5);
    other->SetRowCount(1);
    other->SetFixedCols(0);
    other->SetFixedRows(0);
    // Sizes and switches repeat those of SetUp: a difference that affects drawing would fail the
    // pixel comparison even if the picture came back whole.
    other->SetDefaultColWidth(70);
    other->SetDefaultRowHeight(40);
    other->SetBounds(0, 50, 360, 45);
    other->SetScrollBars(ssNone);
    other->SetShowSelection(false);
    other->SetSelection({9, 9, 9, 9});
    other->LoadFromBinFile(file);
    const TPicture* picture = other->GetPicture(0, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 24);
    EXPECT_EQ(other->Cells(0, 0), "pic");
    EXPECT_EQ(GridCellPixels(*Form, *other, 0, 0), drawn) << "the loaded cell shows as the saved one did";
}

TEST_F(CellGraphicsFilesTest, HTMLExportWritesPicturesAndImageListImages)
{
    TImageList images(12, 12);
    for (TColor color : {clRed, clBlue, clGreen}) {
        TBitmap image;
        Paint(image, 12, 12, color);
        images.AddMasked(&image, clFuchsia);
    }
    Grid->SetGridImages(&images);
    TBitmap bits;
    Paint(bits, 20, 10, clTeal);
    Grid->SetCells(0, 0, "pic");
    Grid->CreatePicture(0, 0, false, noStretch, 0, haLeft, vaTop)->SetGraphic(&bits);
    Grid->SetCells(1, 0, "listed");
    Grid->AddImageIdx(1, 0, 2, haBeforeText, vaTop);
    Grid->SetCells(2, 0, "1");
    Grid->AddDataImage(2, 0, 0, haLeft, vaTop);
    Grid->AddMultiImage(3, 0, 0, haLeft, vaTop);
    Grid->CellImages(3, 0)->Add(0);
    Grid->CellImages(3, 0)->Add(1);
    Grid->SetCells(4, 0, "7");
    Grid->AddDataImage(4, 0, 0, haLeft, vaTop);
    const std::string file = Dir / "cells.html";
    Grid->SaveToHTML(file);
    const std::string html = testsupport::ReadFile(file);
    // One picture, one listed image, one data image and two from the multi-image cell make five.
    // The 7 in the last cell is beyond the list's indexes 0 to 2 and adds none.
    EXPECT_EQ(Occurrences(html, "<img src="), 5u) << html;
    EXPECT_NE(html.find(">pic<img src= \"file://" + Dir.Path() + "images/img1.jpg\">"), std::string::npos) << html;
    EXPECT_NE(html.find("images/img2.jpg\">listed"), std::string::npos) << "the image before the text";
    EXPECT_EQ(html.find(">1<"), std::string::npos) << "a data image shows its image, not its text";
    EXPECT_EQ(html.find(">7<"), std::string::npos) << "an index outside the list leaves the cell empty";
    TJPEGImage image;
    image.LoadFromFile(Dir / "images/img1.jpg");
    // The widths tell the files apart: 20 is the painted picture, 12 an image from the list.
    EXPECT_EQ(image.Width(), 20);
    image.LoadFromFile(Dir / "images/img2.jpg");
    EXPECT_EQ(image.Width(), 12);
    EXPECT_TRUE(FileExists(Dir / "images/img5.jpg"));
}
