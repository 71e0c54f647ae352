// Balloon tips driven by pointer moves and the headless clock: shown after
// the pointer rests on a cell, closed on another cell or outside the grid,
// with the cell's plain text, a title and an icon the application may set.
#include "grid/interact/tests/GridEditingFixture.h"
#include "grid/model/BehaviourSettings.h"

#include <vector>

#include "grid/interact/GridBalloon.h"

using namespace backend::input;

namespace {

// Drives the grid's balloon through simulated pointer moves and a clock that the tests advance by
// hand, then compares the open window's content with what is expected. The fixture sets the three
// delays to 300, 50 and 2000 before it enables balloons, and the waits in the tests are chosen
// around those numbers. A test fills cells or installs a handler, moves the pointer, advances the
// time and calls Shown again, because each step may open, close or replace the window.
class GridBalloonTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        Grid->Balloon().SetInitialDelay(300);
        Grid->Balloon().SetReshowDelay(50);
        Grid->Balloon().SetAutoHideDelay(2000);
        Grid->Balloon().SetEnable(true);
    }
    const grid::TBalloonContent* Shown()
    {
        // The cast gives null both when no window is open and when the window is of another type.
        // The result points into the window's own content, so fetch it anew after each move or
        // time step instead of keeping it.
        auto* window = dynamic_cast<grid::TBalloonWindow*>(Grid->BalloonWindow());
        return window ? &window->Content() : nullptr;
    }
    std::string ShownText() { return Shown() ? Shown()->Text : "<none>"; }
};

} // namespace

TEST_F(GridBalloonTest, ShowsAfterTheRestAndClosesOnAnotherCellOrOutside)
{
    Grid->SetCells(2, 2, "<b>bold</b> words");
    // Two leading line breaks and an inner tab: the balloon is expected to drop the breaks and
    // turn the tab into a space, giving "first line".
    Grid->SetCells(3, 2, "\r\n\r\nfirst\tline");
    HandleMouseMove(*Grid, Centre(2, 2));
    // 250 is short of the initial delay of 300; the next 100 bring the rest to 350 and past it.
    AdvanceTime(250);
    EXPECT_EQ(Shown(), nullptr) << "not before the initial delay";
    AdvanceTime(100);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Text, "bold words") << "the text without its markup";
    // No handler and no balloon of the cell's own is set here, so these are the defaults: a title
    // of one space and icon 1.
    EXPECT_EQ(Shown()->Title, " ");
    EXPECT_EQ(Shown()->Icon, 1);
    const TRect bounds = Grid->BalloonWindow()->BoundsRect();
    EXPECT_EQ(bounds.TopLeft(), Grid->ClientToScreen({Centre(2, 2).X, Centre(2, 2).Y + 20})) << "below the pointer";
    EXPECT_LE(bounds.Width(), 300);
    HandleMouseMove(*Grid, {Centre(2, 2).X + 3, Centre(2, 2).Y});
    EXPECT_EQ(ShownText(), "bold words") << "moving within the cell keeps it";

    HandleMouseMove(*Grid, Centre(3, 2));
    EXPECT_EQ(Shown(), nullptr) << "another cell closes it";
    // 60 passes the reshow delay of 50 but not the initial 300, so a balloon here proves that the
    // shorter delay applies when moving on from an open one.
    AdvanceTime(60);
    EXPECT_EQ(ShownText(), "first line") << "and shows its own after the reshow delay";
    AdvanceTime(2000);
    EXPECT_EQ(Shown(), nullptr) << "hidden after its time";
    AdvanceTime(1000);
    EXPECT_EQ(Shown(), nullptr) << "and not back on the same cell";

    HandleMouseMove(*Grid, Centre(1, 3));
    // 400 is longer than either show delay, so only the missing text can keep the balloon away.
    AdvanceTime(400);
    EXPECT_EQ(Shown(), nullptr) << "an empty cell shows none";
    HandleMouseMove(*Grid, Centre(2, 2));
    AdvanceTime(400);
    ASSERT_NE(Shown(), nullptr);
    HandleMouseMove(*Other, {5, 5});
    EXPECT_EQ(Shown(), nullptr) << "leaving the grid closes it";
}

TEST_F(GridBalloonTest, TheApplicationSetsTitleTextAndIconWithinTheirLimits)
{
    Grid->SetCells(2, 2, std::string(3000, 'a'));
    std::vector<std::string> asked;
    // The handler records the text's length but leaves the text alone, so the text checked below
    // is the grid's own cut.
    Grid->OnCellBalloon = [&](TObject*, int ACol, int ARow, std::string& title, std::string& text, int& icon) {
        asked.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + std::to_string(text.size()));
        title = std::string(150, 't');
        icon = 3;
    };
    HandleMouseMove(*Grid, Centre(2, 2));
    AdvanceTime(400);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"2,2 2048"}) << "a long text is cut before the event";
    // Both limits count the dots: 2045 + 3 = 2048 for the text, and 97 + 3 = 100 for the title of
    // 150 set by the handler.
    EXPECT_EQ(Shown()->Text, std::string(2045, 'a') + "...");
    EXPECT_EQ(Shown()->Title, std::string(97, 't') + "...");
    EXPECT_EQ(Shown()->Icon, 3);
}

TEST_F(GridBalloonTest, EnableStartsAndStopsBalloonsAtOnce)
{
    Grid->SetCells(2, 2, "text");
    HandleMouseMove(*Grid, Centre(2, 2));
    AdvanceTime(400);
    ASSERT_NE(Shown(), nullptr);
    Grid->Balloon().SetEnable(true);
    EXPECT_NE(Shown(), nullptr) << "enabling again keeps the one balloon";
    Grid->Balloon().SetEnable(false);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(Grid->Balloon().Initialized());
    // Going to another cell and back makes cell 2,2 newly entered, so the silence is not just that
    // of a pointer staying on one cell.
    HandleMouseMove(*Grid, Centre(3, 3));
    HandleMouseMove(*Grid, Centre(2, 2));
    AdvanceTime(400);
    EXPECT_EQ(Shown(), nullptr) << "no balloons while off";
    Grid->Balloon().SetEnable(true);
    // The pointer already rests on this cell from the moves made while balloons were off; a
    // further move there must still start one.
    HandleMouseMove(*Grid, Centre(2, 2));
    AdvanceTime(400);
    EXPECT_EQ(ShownText(), "text") << "and back when on again";
}

TEST_F(GridBalloonTest, ACellBalloonShowsItsOwnTitleTextAndIcon)
{
    Grid->SetCells(2, 2, "cell text");
    Grid->AddBalloon(2, 2, "Stock", "Reorder below 10", biWarning);
    Grid->AddCheckBox(3, 2, false, false);
    Grid->AddBalloon(3, 2, "", "Tick to ship", biNone);
    std::vector<std::string> asked;
    Grid->OnCellBalloon = [&](TObject*, int, int, std::string& title, std::string& text, int& icon) {
        // Records the values as they arrive and changes none, so the window must show the same
        // ones. The exact comparison at the end also proves one call for each balloon shown.
        asked.push_back(title + "|" + text + "|" + std::to_string(icon));
    };
    HandleMouseMove(*Grid, Centre(2, 2));
    AdvanceTime(400);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Title, "Stock");
    EXPECT_EQ(Shown()->Text, "Reorder below 10") << "not the cell's text";
    EXPECT_EQ(Shown()->Icon, biWarning);
    HandleMouseMove(*Grid, Centre(3, 2));
    AdvanceTime(60);
    ASSERT_NE(Shown(), nullptr) << "a balloon on a check box shows though the cell has no text";
    EXPECT_EQ(Shown()->Text, "Tick to ship");
    EXPECT_EQ(Shown()->Icon, biNone);
    EXPECT_EQ(asked, (std::vector<std::string>{"Stock|Reorder below 10|2", "|Tick to ship|0"}))
        << "the application sees the balloon's values";
}

TEST_F(GridBalloonTest, ACellBalloonFollowsItsCellPastAHiddenColumn)
{
    // Both balloons are added under the column numbers in use before the hiding. A lookup by the
    // displayed column 1 would wrongly find the hidden cell's balloon.
    Grid->AddBalloon(1, 2, "", "hidden cell's balloon", biNone);
    Grid->AddBalloon(2, 2, "", "own balloon", biInfo);
    Grid->HideColumn(1);
    // Column 2 now shows where column 1 did.
    HandleMouseMove(*Grid, Centre(1, 2));
    AdvanceTime(400);
    EXPECT_EQ(ShownText(), "own balloon");
}
