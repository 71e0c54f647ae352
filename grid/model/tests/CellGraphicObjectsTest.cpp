// The graphic objects of cells over a store of cell graphics: balloons on
// their own cells and on check boxes, markers, rotated text and scroll bars
// found through a merged area's base cell.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "grid/model/CellGraphic.h"
#include "grid/model/CellGraphicObjects.h"

namespace {

// A store of cell graphics by cell; the cells of column 2, rows 1 to 3, are
// one merged area based at (2, 1). Records the cells repainted.
class TGraphicStore final : public grid::TCellGraphicObjectsOwner {
public:
    TCellGraphic* CellGraphic(int ACol, int ARow) override
    {
        // The lookup uses find and not the index operator, which would add an empty entry for each
        // cell merely asked about.
        const auto found = Graphics.find({ACol, ARow});
        return found == Graphics.end() ? nullptr : found->second.get();
    }
    // Puts a fresh graphic in the cell and destroys the one that was there, so pointers to the old
    // graphic must not be used afterwards. The returned reference holds until the cell's graphic
    // is replaced or removed.
    TCellGraphic& NewCellGraphic(int ACol, int ARow) override
    {
        auto& slot = Graphics[{ACol, ARow}];
        slot = std::make_unique<TCellGraphic>();
        return *slot;
    }
    // Removes the graphic only if it is of the type asked for, so a caller that wants its own kind
    // gone cannot take away another kind. An empty cell gives false.
    bool RemoveCellGraphicOfType(int ACol, int ARow, TCellType Type) override
    {
        const TCellGraphic* graphic = CellGraphic(ACol, ARow);
        if (!graphic || graphic->CellType() != Type) return false;
        Graphics.erase({ACol, ARow});
        return true;
    }
    // Cell (2, 3) answers (2, 1), while (2, 0) and (3, 1) lie outside the merged area and answer
    // themselves.
    TPoint BaseCell(int ACol, int ARow) override
    {
        return ACol == 2 && ARow >= 1 && ARow <= 3 ? TPoint{2, 1} : TPoint{ACol, ARow};
    }
    void CellTextChanged(int, int) override {}
    void CellImagesChanged(TObject*, int, int) override {}
    bool HasImages() override { return true; }
    // Both heights are built from their arguments, so a result shows which cell was asked. Row 3
    // gives 23, and the text of cell (2, 3) gives 203.
    int RowHeight(int ARow) override { return 20 + ARow; }
    int TextHeight(int ACol, int ARow) override { return 100 * ACol + ARow; }

    std::map<std::pair<int, int>, std::unique_ptr<TCellGraphic>> Graphics;
};

// Gathers the result of IsBalloon and the values it hands back by reference, so that a test can
// compare them one at a time.
struct TBalloonRead {
    bool Found = false;
    std::string Title, Text;
    TBalloonIcon Icon = biNone;
};

TBalloonRead ReadBalloon(grid::TCellGraphicObjects& Objects, int ACol, int ARow)
{
    TBalloonRead read;
    read.Found = Objects.IsBalloon(ACol, ARow, read.Title, read.Text, read.Icon);
    return read;
}

} // namespace

// A balloon in an empty cell becomes the cell's own graphic, while on a check box it is an
// attachment to a graphic that stays. Removal has to tell the two cases apart.
TEST(CellGraphicObjectsTest, BalloonsOnTheirOwnCellsAndOnCheckBoxes)
{
    TGraphicStore store;
    grid::TCellGraphicObjects objects(store);

    objects.AddBalloon(0, 0, "Title", "Text", biWarning);
    const TBalloonRead own = ReadBalloon(objects, 0, 0);
    EXPECT_TRUE(own.Found);
    EXPECT_EQ(own.Title, "Title");
    EXPECT_EQ(own.Text, "Text");
    EXPECT_EQ(own.Icon, biWarning);

    // A check box keeps its state and takes the balloon beside it; a second
    // balloon replaces the first.
    store.NewCellGraphic(1, 0).SetCheckBox(true, false, false, haLeft, vaTop);
    objects.AddBalloon(1, 0, "First", "one", biInfo);
    objects.AddBalloon(1, 0, "Second", "two", biError);
    const TBalloonRead attached = ReadBalloon(objects, 1, 0);
    EXPECT_TRUE(attached.Found);
    EXPECT_EQ(attached.Title, "Second");
    EXPECT_EQ(attached.Icon, biError);
    // The type is still the check box's, so IsBalloon cannot go by the cell type alone when it
    // looks for a balloon.
    EXPECT_EQ(store.CellGraphic(1, 0)->CellType(), ctCheckBox);

    // Other kinds take none.
    objects.AddColorComment(2, 0, "note", clRed);
    // The cell already holds a comment, so the call has no effect: no balloon is found and the
    // comment text is unchanged.
    objects.AddBalloon(2, 0, "Title", "Text", biInfo);
    EXPECT_FALSE(ReadBalloon(objects, 2, 0).Found);
    std::string comment;
    EXPECT_TRUE(objects.IsComment(2, 0, comment));
    EXPECT_EQ(comment, "note");

    // Removing takes the balloon's own cell away but leaves the check box.
    objects.RemoveBalloon(0, 0);
    EXPECT_EQ(store.CellGraphic(0, 0), nullptr);
    objects.RemoveBalloon(1, 0);
    ASSERT_NE(store.CellGraphic(1, 0), nullptr);
    EXPECT_EQ(store.CellGraphic(1, 0)->CellType(), ctCheckBox);
    // The attached balloon occupied the check box's CellBitmap. Removal must set it back to null,
    // or the check box would go on pointing at the balloon's data.
    EXPECT_EQ(store.CellGraphic(1, 0)->CellBitmap(), nullptr);
    EXPECT_FALSE(ReadBalloon(objects, 1, 0).Found);
}

// A marker needs a graphic to live in. An empty cell gets one of type ctEmpty just for that, and
// RemoveMarker deletes it again, whereas a cell with a graphic of its own lends it to the marker
// and keeps it.
TEST(CellGraphicObjectsTest, MarkersHoldTheirOwnGraphicOrShareTheCells)
{
    TGraphicStore store;
    grid::TCellGraphicObjects objects(store);
    int pos = -1, len = -1;

    objects.AddMarker(0, 0, 3, 4);
    ASSERT_NE(store.CellGraphic(0, 0), nullptr);
    EXPECT_EQ(store.CellGraphic(0, 0)->CellType(), ctEmpty);
    grid::TCellGraphicObjects::GetMarker(store.CellGraphic(0, 0), pos, len);
    EXPECT_EQ(std::make_pair(pos, len), std::make_pair(3, 4));
    objects.RemoveMarker(0, 0);
    EXPECT_EQ(store.CellGraphic(0, 0), nullptr) << "a graphic that only held the marker goes";

    objects.AddProgressPie(1, 0, clGreen, 40);
    objects.AddMarker(1, 0, 1, 2);
    objects.RemoveMarker(1, 0);
    ASSERT_NE(store.CellGraphic(1, 0), nullptr) << "the cell's own graphic stays";
    EXPECT_EQ(store.CellGraphic(1, 0)->CellType(), ctProgressPie);
    grid::TCellGraphicObjects::GetMarker(store.CellGraphic(1, 0), pos, len);
    // The variables still held 3 and 4 from the first part, so the zeros show that GetMarker
    // writes both values even when no marker is left.
    EXPECT_EQ(std::make_pair(pos, len), std::make_pair(0, 0));
}

// SetRotated turns an empty cell into rotated text but leaves a node or a balloon as it is.
// Changing the type of a graphic that holds an object would lose track of what that object is.
TEST(CellGraphicObjectsTest, RotatingLeavesNodesAndOwnedObjects)
{
    TGraphicStore store;
    grid::TCellGraphicObjects objects(store);
    int angle = 0;

    objects.SetRotated(0, 0, 90);
    EXPECT_TRUE(grid::TCellGraphicObjects::IsRotated(store.CellGraphic(0, 0), angle));
    EXPECT_EQ(angle, 90);

    store.NewCellGraphic(1, 0).SetCellType(ctNode);
    objects.SetRotated(1, 0, 90);
    EXPECT_EQ(store.CellGraphic(1, 0)->CellType(), ctNode);

    objects.AddBalloon(2, 0, "Title", "Text", biInfo);
    objects.SetRotated(2, 0, 45);
    EXPECT_FALSE(grid::TCellGraphicObjects::IsRotated(store.CellGraphic(2, 0), angle));
    EXPECT_TRUE(ReadBalloon(objects, 2, 0).Found) << "the balloon's list is still the graphic's";
}

// Each call goes to the merged area's base cell, so a bar added at (2, 1) is set through (2, 3)
// and read through (2, 2).
TEST(CellGraphicObjectsTest, ScrollBarsAreFoundThroughTheBaseCell)
{
    TGraphicStore store;
    grid::TCellGraphicObjects objects(store);
    // Both start at -1, a value no call here sets, so the check can tell values left alone from
    // values set to zero.
    int page = -1, range = -1;

    EXPECT_FALSE(objects.ScrollProp(2, 2, page, range));
    EXPECT_EQ(std::make_pair(page, range), std::make_pair(-1, -1)) << "left alone without a scroll bar";

    objects.AddScrollBar(2, 1, false);
    objects.SetScrollProp(2, 3, 10, 250);
    ASSERT_TRUE(objects.ScrollProp(2, 2, page, range));
    EXPECT_EQ(std::make_pair(page, range), std::make_pair(10, 250));

    EXPECT_TRUE(objects.SetScrollPosition(2, 2, 7)) << "the merged area's bar changes";
    // The scroll position is kept in the CellIndex of the base cell's graphic.
    EXPECT_EQ(store.CellGraphic(2, 1)->CellIndex(), 7);

    // A scroll bar elsewhere is not the merged area's.
    EXPECT_FALSE(objects.SetScrollPosition(3, 1, 9));
    EXPECT_FALSE(objects.ScrollProp(3, 1, page, range));

    // Fitted to the text of the cell asked, in its row's height.
    objects.FitScrollRange(2, 3);
    ASSERT_TRUE(objects.ScrollProp(2, 1, page, range));
    // The page is RowHeight(3), 20 + 3 = 23, and the range is TextHeight(2, 3), 200 + 3 = 203.
    // Measuring the base cell instead would give 21 and 201, so the sizes come from the cell asked
    // while the bar is the one at (2, 1).
    EXPECT_EQ(std::make_pair(page, range), std::make_pair(23, 203));
}
