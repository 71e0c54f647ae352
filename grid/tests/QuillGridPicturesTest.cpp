// Pictures, indicators, comments, markers and rotated text.
#include "grid/tests/QuillGridFixture.h"
#include "grid/model/CellGraphic.h"

#include "platform/graphics/Bitmap.h"

// Calls the grid's methods for cell graphics and floating pictures and reads back what they
// stored, comparing no drawn pixels. A cell gives back a single graphic whose general fields serve
// several kinds, so the tests also check that a call meant for one kind leaves another alone. A
// bitmap passed to an Add call stays the caller's, while one from a Create call belongs to the
// cell, and CellCreated tells the two apart.
TEST_F(QuillGridTest, AddBorrowsAndCreateOwns)
{
    TBitmap mine;
    Grid->AddBitmap(1, 1, &mine, false, haLeft, vaTop);
    EXPECT_EQ(Grid->GetBitmap(1, 1), &mine);
    EXPECT_FALSE(Grid->GetCellGraphic(1, 1)->CellCreated());
    TBitmap* owned = Grid->CreateBitmap(1, 2, false, haLeft, vaTop);
    EXPECT_EQ(Grid->GetBitmap(1, 2), owned);
    EXPECT_TRUE(Grid->GetCellGraphic(1, 2)->CellCreated());
    Grid->RemoveBitmap(1, 1);
    EXPECT_FALSE(Grid->HasBitmap(1, 1));
    EXPECT_NE(Grid->CreatePicture(2, 2, false, Stretch, 0, haLeft, vaTop), nullptr);
    EXPECT_TRUE(Grid->HasPicture(2, 2));
}

// Rows and columns inserted or removed before a floating picture's cell move it with the cells;
// one whose cell is removed lies at the first cell after.
TEST_F(QuillGridTest, FloatingPicturesMoveWithTheirCells)
{
    Grid->SetColCount(8);
    Grid->SetRowCount(8);
    Grid->FloatingPictures().push_back({3, 4, {2, 2}, {50, 30}, std::make_unique<TPicture>()});
    const auto at = [this] { return TPoint{Grid->FloatingPictures()[0].Col, Grid->FloatingPictures()[0].Row}; };
    // The picture's row 4 lies past the insertion at row 2, so it moves down by two to 6.
    Grid->InsertRows(2, 2);
    EXPECT_EQ(at(), (TPoint{3, 6}));
    Grid->InsertRows(7, 1);
    EXPECT_EQ(at(), (TPoint{3, 6})) << "rows inserted past it leave it";
    Grid->InsertCols(1, 1);
    EXPECT_EQ(at(), (TPoint{4, 6}));
    Grid->RemoveRows(1, 2);
    EXPECT_EQ(at(), (TPoint{4, 4}));
    // Rows 3 to 5 go, the picture's row 4 among them, so it lands on 3, the number the next row
    // takes.
    Grid->RemoveRows(3, 3);
    EXPECT_EQ(at(), (TPoint{4, 3})) << "its row removed, it lies on the next";
    // Its own column 4 goes and the next column takes that number, so the position reads
    // unchanged.
    Grid->RemoveCols(4, 1);
    EXPECT_EQ(at(), (TPoint{4, 3}));
    Grid->RemoveCols(0, 2);
    EXPECT_EQ(at(), (TPoint{2, 3}));
}

TEST_F(QuillGridTest, IndicatorsKeepTheirValuesAndColours)
{
    // Of the four colours, the first comes back as the bitmap colour and the third as the icon
    // colour; the last argument, 90, comes back from CellErrLen.
    Grid->AddProgressFormatted(1, 1, clGreen, clWhite, clSilver, clBlack, "%d%%", 10, 90);
    const TCellGraphic* progress = Grid->GetCellGraphic(1, 1);
    EXPECT_TRUE(Grid->HasProgress(1, 1));
    EXPECT_EQ(progress->CellBitmapColor(), clGreen);
    EXPECT_EQ(progress->CellIconColor(), clSilver);
    EXPECT_EQ(progress->CellErrLen(), 90);
    Grid->AddProgressPie(1, 2, clBlue, 10);
    Grid->SetProgressPie(1, 2, 75);
    EXPECT_EQ(Grid->GetCellGraphic(1, 2)->CellAngle(), 75);
    Grid->AddShape(2, 1, csStar, clYellow, clBlack, haLeft, vaTop);
    Grid->SetShapeColor(2, 1, clRed);
    EXPECT_EQ(Grid->GetShapeColor(2, 1), clRed);
    EXPECT_EQ(Grid->GetShapeColor(2, 2), clNone);
    Grid->AddComment(2, 2, "kept");
    Grid->RemoveShape(2, 2);
    EXPECT_EQ(Grid->GetComment(2, 2), "kept") << "only a shape is removed";
    Grid->RemoveShape(2, 1);
    EXPECT_EQ(Grid->GetCellGraphic(2, 1), nullptr);
    Grid->AddScrollBar(3, 1, false);
    Grid->SetScrollPosition(3, 1, 40);
    EXPECT_EQ(Grid->GetScrollPosition(3, 1), 40);
    // A cell without a scroll bar answers -1, which cannot be mistaken for position 0.
    EXPECT_EQ(Grid->GetScrollPosition(3, 2), -1);
}

TEST_F(QuillGridTest, CommentsAndMarkers)
{
    Grid->SetComment(1, 1, "first");
    EXPECT_EQ(Grid->GetComment(1, 1), "first");
    Grid->SetComment(1, 1, "second");
    EXPECT_EQ(Grid->GetComment(1, 1), "second");
    Grid->AddCheckBox(2, 1, true, false);
    Grid->SetComment(2, 1, "ignored");
    EXPECT_EQ(Grid->GetCellType(2, 1), ctCheckBox) << "another graphic is left alone";
    Grid->RemoveAllComments();
    EXPECT_EQ(Grid->GetCellType(1, 1), ctEmpty);
    // Both start at -1, so the checks below show that GetMarker wrote them.
    int pos = -1, len = -1;
    Grid->AddMarker(3, 3, 2, 4);
    Grid->GetMarker(3, 3, pos, len);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(len, 4);
    Grid->RemoveMarker(3, 3);
    EXPECT_EQ(Grid->GetCellType(3, 3), ctEmpty);
}

TEST_F(QuillGridTest, RotatingLeavesNodesAndOwnedObjectsAlone)
{
    FillRows(6);
    Grid->AddRotated(1, 1, -90, "up");
    int angle = 0;
    EXPECT_TRUE(Grid->IsRotated(1, 1, angle));
    // A negative angle comes back as the equal positive one: -90 + 360 = 270.
    EXPECT_EQ(angle, 270);
    EXPECT_EQ(Grid->Cells(1, 1), "up");
    Grid->AddNode(2, 2);
    Grid->SetRotated(0, 2, 45);
    EXPECT_TRUE(Grid->IsNode(2)) << "the node survives";
    Grid->CreateBitmap(1, 3, false, haLeft, vaTop);
    Grid->SetRotated(1, 3, 45);
    EXPECT_TRUE(Grid->HasBitmap(1, 3)) << "an owned bitmap is not orphaned";
    // Unlike the node and the owned bitmap, a check box does not keep its cell from being rotated.
    Grid->AddCheckBox(1, 4, true, false);
    Grid->SetRotated(1, 4, 30);
    EXPECT_TRUE(Grid->IsRotated(1, 4, angle));
    EXPECT_EQ(angle, 30);
}
