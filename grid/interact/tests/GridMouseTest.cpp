// Mouse messages through the platform: selecting by press, move and
// release; sizing at a border's pixels; moving columns; header sorting;
// check boxes in merged cells; links; the wheel and zoom.
#include "grid/interact/tests/GridEditingFixture.h"

#include <vector>

#include "grid/settings/MouseActions.h"
#include "grid/model/SortSettings.h"
#include "platform/ui/Shell.h"

using namespace backend::input;

// Sends presses, moves, releases and wheel turns to the grid at pixel positions and reads back the
// selection, sizes, order, cursor or opened links. Centre and CellRect turn a column and row into
// pixels, so the positions follow the grid's current layout and must be asked for again after it
// changes. A drag is a press, usually moves that carry ssLeft, and a release, with the grid
// keeping its state in between. Options and handlers stay in force for the later steps of a test,
// so some are reset midway.
TEST_F(GridEditingTest, PressMoveReleaseSelectsCellsRangesAndRows)
{
    Click(*Grid, Centre(2, 2));
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 2, 2, 2}));
    HandleMouseDown(*Grid, Centre(1, 1));
    HandleMouseMove(*Grid, Centre(3, 3), {ssLeft});
    HandleMouseUp(*Grid, Centre(3, 3));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 3, 3}));
    SetOption(goRowSelect, true);
    Click(*Grid, Centre(2, 4));
    // A TGridRect lists left, top, right, bottom. The click was in column 2, but with row select
    // the selection spans columns 1 to 3 of row 4.
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 4, 3, 4}));
    // A refused move holds in a row-select grid too.
    Grid->OnRowChanging = [](TObject*, int, int, bool& allow) { allow = false; };
    // The refusal is tried by mouse and by key: the click aims at row 2 and Up at row 3, and both
    // must leave row 4 current.
    Click(*Grid, Centre(2, 2));
    Press(VK_UP);
    EXPECT_EQ(Grid->Row(), 4);
    // Removed before the right click below, which also changes the row and would otherwise be
    // refused.
    Grid->OnRowChanging = nullptr;
    SetOption(goRowSelect, false);
    Grid->MouseActions().SetSelectOnRightClick(true);
    HandleMouseDown(*Grid, Centre(3, 2), 1);
    HandleMouseUp(*Grid, Centre(3, 2), 1);
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{3, 2}));
}

TEST_F(GridEditingTest, SizingStartsWithinTheBordersPixelsOnly)
{
    SetOption(goColSizing, true);
    // The sizing border of column 1 is the right edge of its header cell. The point 10 pixels to
    // its left is already outside the sensitive strip.
    const int border = Grid->CellRect(1, 0).Right;
    const int width = Grid->ColWidths(1);
    const int y = Centre(1, 0).Y;
    HandleMouseMove(*Grid, {border, y});
    EXPECT_EQ(Grid->Cursor(), crHSplit);
    EXPECT_TRUE(Grid->IsOverSizingBorder(border, y));
    EXPECT_FALSE(Grid->IsOverSizingBorder(border - 10, y));
    HandleMouseMove(*Grid, {border - 10, y});
    EXPECT_EQ(Grid->Cursor(), crDefault);
    // The width must grow by exactly the distance dragged, 30 pixels.
    HandleMouseDown(*Grid, {border, y});
    HandleMouseMove(*Grid, {border + 30, y}, {ssLeft});
    HandleMouseUp(*Grid, {border + 30, y});
    EXPECT_EQ(Grid->ColWidths(1), width + 30);
    // Dragged past the column's start it keeps enough to be grabbed again.
    const int border2 = Grid->CellRect(1, 0).Right;
    // The border is read again because the column is now 30 pixels wider. There is no move between
    // press and release, so the release alone has to apply the size; 20 pixels left of the
    // column's start would make the width negative.
    HandleMouseDown(*Grid, {border2, y});
    HandleMouseUp(*Grid, {Grid->CellRect(1, 0).Left - 20, y});
    EXPECT_GE(Grid->ColWidths(1), 4);
}

TEST_F(GridEditingTest, HeaderClicksSortBothWaysAndAMovedColumnKeepsItsSettings)
{
    Grid->SortSettings().SetShow(true);
    // Entry 0 is a filler, so that the index equals the grid row; row 0 is the header and is not
    // filled.
    const char* names[] = {"", "pear", "apple", "fig", "kiwi"};
    for (int r = 1; r < 5; ++r) Grid->SetCells(1, r, names[r]);
    std::vector<int> sorted;
    Grid->OnClickSort = [&](TObject*, int col) { sorted.push_back(col); };
    Click(*Grid, Centre(1, 0));
    // The leading space comes from the empty header cell, whose text is joined with the others.
    EXPECT_EQ(ShownColumn(), " apple fig kiwi pear");
    Click(*Grid, Centre(1, 0));
    EXPECT_EQ(ShownColumn(), " pear kiwi fig apple");
    EXPECT_EQ(sorted, (std::vector<int>{1, 1}));
    // Cleared here so that the size checked at the end covers the click after "zebra" and would
    // reveal an extra sort raised by the drag.
    sorted.clear();
    EXPECT_EQ(Grid->SortSettings().Direction(), sdDescending);
    // After the descending sort, row 1 holds "pear", and "zebra" replaces it in the editor.
    // Sorting before the commit would have put "pear" last or written "zebra" to another row.
    Grid->FocusCell(1, 1, true);
    Type("zebra");
    Click(*Grid, Centre(1, 0));
    EXPECT_EQ(ShownColumn(), " apple fig kiwi zebra") << "the open edit is committed before the sort";

    SetOption(goColMoving, true);
    // The fifth column is filled and then hidden, so the move from 1 to 3 happens beside a hidden
    // column that must keep its place and text.
    Grid->SetColCount(5);
    Grid->SetCells(4, 1, "hidden");
    Grid->HideColumn(4);
    Grid->SetColWidths(1, 90);
    HandleMouseDown(*Grid, Centre(1, 0));
    HandleMouseMove(*Grid, Centre(3, 0), {ssLeft});
    HandleMouseUp(*Grid, Centre(3, 0));
    EXPECT_EQ(Grid->ColWidths(3), 90) << "the size moves with the column";
    EXPECT_EQ(Grid->Cells(3, 1), "apple");
    EXPECT_EQ(Grid->SortSettings().Column(), 3) << "the sort column moves with it";
    EXPECT_TRUE(Grid->IsHiddenColumn(4));
    // AllCells also reaches hidden columns.
    EXPECT_EQ(Grid->AllCells(4, 1), "hidden");
    EXPECT_EQ(sorted.size(), 1u) << "a drag is no sort click";
}

TEST_F(GridEditingTest, ClickOnACheckBoxInAMergedCellTogglesIt)
{
    Grid->MergeCells(1, 1, 2, 2);
    Grid->AddCheckBox(1, 1, false, false);
    int clicks = 0;
    Grid->OnCheckBoxClick = [&](TObject*, int col, int row, bool state) {
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 1);
        EXPECT_TRUE(state);
        ++clicks;
    };
    // The merged area covers columns 1 to 2 and rows 1 to 2. The click falls on the covered cell
    // 2,2, yet the box and its event belong to the base cell 1,1.
    Click(*Grid, Centre(2, 2));
    EXPECT_TRUE(Grid->IsChecked(1, 1));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Grid->EditMode());
}

TEST_F(GridEditingTest, LinksOpenOnlyWebAndMailAddresses)
{
    std::vector<std::string> opened;
    // Takes the place of really opening a target: it notes the address and reports success.
    ui::SetShellOpenHandler([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    // Only a press on an anchor's own text opens it.
    Grid->SetCells(1, 1, "<a href=\"https://example.org/a\">see here</a>");
    Grid->SetCells(2, 1, "<A HREF='file:///bin/sh'>run</A>");
    Grid->SetCells(3, 1, "mailto:someone@example.org");
    // Row 99999 lies far outside the grid, whereas r4c3 below names row 4, column 3, which is the
    // coordinate {3, 4}.
    Grid->SetCells(1, 2, "<a href=\"CELL://R99999C2\">far</a>");
    Grid->SetCells(2, 2, "<a href=\"cell://r4c3\">near</a>");
    SetOption(goEditing, false);
    // Six pixels in from the left edge falls on the text; three pixels before the right edge, used
    // below, is past its end.
    auto onText = [&](int c, int r) { return TPoint{Grid->CellRect(c, r).Left + 6, Centre(c, r).Y}; };
    Click(*Grid, {Grid->CellRect(1, 1).Right - 3, Centre(1, 1).Y});
    EXPECT_TRUE(opened.empty()) << "beside the anchor";
    for (TPoint p : {onText(1, 1), onText(2, 1), onText(3, 1), onText(1, 2)}) Click(*Grid, p);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a", "mailto:someone@example.org"}));
    // Row 2 is where the last click itself landed, on cell 1,2; the link adds no further move.
    EXPECT_EQ(Grid->Row(), 2) << "an address outside the grid is ignored";
    Click(*Grid, onText(2, 2));
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{3, 4}));
    // A plain address is a link only while addresses are shown as links.
    Grid->SetURLShow(false);
    opened.clear();
    Click(*Grid, onText(3, 1));
    Click(*Grid, onText(1, 1));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a"}));
    // The handler holds a reference to the local vector, so it has to be removed before that
    // vector goes away.
    ui::SetShellOpenHandler(nullptr);
}

TEST_F(GridEditingTest, WheelAtTheEndStays)
{
    Grid->SetRowCount(50);
    Grid->FocusCell(1, 49, true);
    // Row 49 is the last of fifty, so a turn down has nowhere to go. The turn up that follows
    // moves three rows, from 49 to 46.
    Wheel(*Grid, -120, Centre(1, Grid->TopRow()));
    EXPECT_EQ(Grid->Row(), 49);
    Wheel(*Grid, 120, Centre(1, Grid->TopRow()));
    EXPECT_EQ(Grid->Row(), 46);
}

TEST_F(GridEditingTest, DoubleClickOpensTheEditor)
{
    Grid->SetCells(2, 2, "text");
    DoubleClick(*Grid, Centre(2, 2));
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), "text");
}

TEST_F(GridEditingTest, HotFixedCellFollowsThePointerAndClearsOnLeave)
{
    // The value for no hot cell. In the other points X is the column and Y the row.
    const TPoint none{-1, -1};
    HandleMouseMove(*Grid, Centre(1, 0));
    EXPECT_EQ(Grid->HotFixedCell(), none) << "no fixed cells light up unless asked";
    Grid->SetHoverFixedCells(hfAll);
    HandleMouseMove(*Grid, Centre(1, 0));
    EXPECT_EQ(Grid->HotFixedCell(), (TPoint{1, 0}));
    EXPECT_FALSE(Grid->HotFixedCellPressed());
    HandleMouseMove(*Grid, Centre(0, 3));
    EXPECT_EQ(Grid->HotFixedCell(), (TPoint{0, 3}));
    HandleMouseMove(*Grid, Centre(2, 2));
    EXPECT_EQ(Grid->HotFixedCell(), none) << "a data cell is never hot";
    HandleMouseDown(*Grid, Centre(2, 0));
    EXPECT_EQ(Grid->HotFixedCell(), (TPoint{2, 0}));
    EXPECT_TRUE(Grid->HotFixedCellPressed());
    // The press on 2,0 is remembered apart from the hot cell: over 3,0 that cell is hot but not
    // pressed, and back on 2,0 it shows pressed again until the release.
    HandleMouseMove(*Grid, Centre(3, 0), {ssLeft});
    EXPECT_EQ(Grid->HotFixedCell(), (TPoint{3, 0}));
    EXPECT_FALSE(Grid->HotFixedCellPressed()) << "only the pressed cell shows pressed";
    HandleMouseMove(*Grid, Centre(2, 0), {ssLeft});
    EXPECT_TRUE(Grid->HotFixedCellPressed());
    HandleMouseUp(*Grid, Centre(2, 0));
    EXPECT_EQ(Grid->HotFixedCell(), (TPoint{2, 0}));
    EXPECT_FALSE(Grid->HotFixedCellPressed());
    // A move over another control is how the grid learns that the pointer has left it.
    HandleMouseMove(*Other, {5, 5});
    EXPECT_EQ(Grid->HotFixedCell(), none);
}

// A press on the partly shown row below the view: the grid scrolls it into
// view and goes on selecting; NoAutoRangeScroll ends the range selection at the
// press, NoScrollOnPartialRow keeps the view where it was and ends the press.
TEST_F(GridEditingTest, APressOnThePartlyShownRowFollowsTheScrollSettings)
{
    SetOption(goEditing, false);
    SetOption(goRangeSelect, true);
    Grid->SetRowCount(40);
    // The frame is kept, and the client area is given room for the header and five and a half
    // rows. With 20-pixel rows that is the header plus 110 pixels, so the sixth row shows its
    // upper 10.
    Grid->SetHeight(Grid->Height() - Grid->ClientHeight() + Grid->RowHeights(0) + 5 * Grid->DefaultRowHeight() +
                    Grid->DefaultRowHeight() / 2);
    // With top row 1 and five whole rows in view, this is row 6. Bringing it fully into view takes
    // one step, hence the top row 2 in the cases.
    const int partial = Grid->TopRow() + Grid->VisibleRowCount();
    const TRect rect = Grid->CellRect(1, partial);
    ASSERT_GT(rect.Bottom, rect.Top) << "a row is partly shown below the view";
    // Two pixels below the row's top edge, which is inside its visible half.
    const TPoint onPartial{rect.Left + 5, rect.Top + 2};
    struct TCase {
        bool NoAutoRangeScroll, NoScrollOnPartialRow;
        int Top;
        TGridState After;
    };
    const TCase cases[] = {
        {false, false, 2, gsSelecting},
        {true, false, 2, gsNormal},
        {false, true, 1, gsNormal},
        {true, true, 1, gsNormal},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "NoAutoRangeScroll " << c.NoAutoRangeScroll << " NoScrollOnPartialRow "
                                          << c.NoScrollOnPartialRow);
        Grid->MouseActions().SetNoAutoRangeScroll(c.NoAutoRangeScroll);
        Grid->MouseActions().SetNoScrollOnPartialRow(c.NoScrollOnPartialRow);
        // Each case starts again from cell 1,1 and top row 1, since the case before may have
        // scrolled the view.
        Grid->FocusCell(1, 1, true);
        Grid->SetTopRow(1);
        backend::input::HandleMouseDown(*Grid, onPartial);
        EXPECT_EQ(Grid->TopRow(), c.Top);
        EXPECT_EQ(Grid->GridState(), c.After);
        EXPECT_EQ(Grid->Row(), partial) << "the pressed row becomes current";
        // Ends the press, so that a case left in gsSelecting does not carry over into the next
        // one.
        backend::input::HandleMouseUp(*Grid, onPartial);
    }
}
