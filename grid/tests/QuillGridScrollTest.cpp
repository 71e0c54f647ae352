// The string grid's scroll bars through the platform's scroll messages, its
// scroll hints and scrolling while the mouse drags beyond an edge.
#include "grid/tests/QuillGridFixture.h"
#include "grid/model/BehaviourSettings.h"

#include <string>
#include <vector>

#include "grid/base/tests/GridPicture.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBars.h"

namespace {

// Far more rows than the bar has thumb positions, so one position stands for 1000000 / 127, about
// 7874 rows.
constexpr int MillionRows = 1000000;

// Scrolling goes in as window messages, and the outcome is read twice: from the grid's top row and
// from the scroll bar's own numbers, which must agree.
class QuillGridScrollTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        QuillGridTest::SetUp();
        Grid->SetBounds(0, 0, 400, 300);
        Grid->SetColCount(4);
    }
    // The scroll code goes into the low word of WPARAM and the thumb position into the high word,
    // as the platform's scroll messages expect. Position 64 is therefore passed as 0x400000 plus
    // the code, and a position has to fit in 16 bits.
    void Scroll(unsigned Message, unsigned Code, int Pos = 0)
    {
        (void)Grid->Perform(Message, static_cast<WPARAM>(Code) | (static_cast<WPARAM>(Pos) << 16), 0);
    }
    // Returns a copy as the bar stands at the moment of the call, so a result kept in a variable
    // does not follow later changes and can be compared with them.
    SCROLLINFO VertBar()
    {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        (void)GetScrollInfo(Grid->Handle(), SB_VERT, info);
        return info;
    }
    // The top row that puts the last row at the bottom of the view: 30 rows with 10 visible give
    // 20. It is worked out anew on each call, so it follows changes of size and row count.
    int LastTopRow() { return Grid->RowCount() - Grid->VisibleRowCount(); }
};

TEST_F(QuillGridScrollTest, ThumbFollowsTheFirstMiddleAndLastOfAMillionRows)
{
    Grid->SetRowCount(MillionRows);
    // Both modes run on the same grid. Each pass starts with SB_TOP, so where the previous one
    // ended does not matter, and proportional mode is still on for the checks after the loop.
    for (const bool proportional : {false, true}) {
        SCOPED_TRACE(proportional ? "proportional" : "plain");
        Grid->SetScrollProportional(proportional);
        Scroll(WM_VSCROLL, SB_TOP);
        // Row 0 lies above the part that scrolls, so thumb position 0 belongs to row 1.
        EXPECT_EQ(Grid->TopRow(), 1);
        EXPECT_EQ(VertBar().nPos, 0);
        Scroll(WM_VSCROLL, SB_THUMBPOSITION, 64);
        // Position 64 of 127 points at about row 503937, not exactly the middle. The tolerance is
        // the number of rows that one thumb position covers.
        EXPECT_NEAR(Grid->TopRow(), MillionRows / 2, MillionRows / 127);
        EXPECT_NEAR(VertBar().nPos, 64, 1);
        // One row further down moves the top row by exactly one, however far down it is.
        const int middle = Grid->TopRow();
        Scroll(WM_VSCROLL, SB_LINEDOWN);
        EXPECT_EQ(Grid->TopRow(), middle + 1);
        // The last top row stays on the bar: its scrolled-off part exceeds
        // the content less the control's height.
        Scroll(WM_VSCROLL, SB_BOTTOM);
        EXPECT_EQ(Grid->TopRow(), LastTopRow());
        EXPECT_EQ(VertBar().nPos, 127);
        // Dragging the thumb to its last position must land on the same row as SB_BOTTOM.
        Scroll(WM_VSCROLL, SB_THUMBPOSITION, 127);
        EXPECT_EQ(Grid->TopRow(), LastTopRow());
    }
    // A million rows leave the smallest thumb.
    EXPECT_EQ(VertBar().nMax, 127);
    EXPECT_EQ(VertBar().nPage, 1u);
}

TEST_F(QuillGridScrollTest, ProportionalThumbCoversTheVisibleShare)
{
    Grid->SetRowCount(40);
    Grid->SetScrollProportional(true);
    const SCROLLINFO bar = VertBar();
    // The fixed row is taken off both the view and the content, since it does not scroll.
    // RowOffset(40) lies one past the last row, 39, and so gives the lower end of the content.
    const double share = static_cast<double>(Grid->Height() - Grid->RowOffset(1) - Grid->GridLineWidth()) /
                         static_cast<double>(Grid->RowOffset(40) - Grid->RowOffset(1) + Grid->GridLineWidth());
    EXPECT_GT(bar.nPage, 1u);
    // The bar's range runs from 0 to nMax inclusive, hence the + 1. The tolerance leaves room for
    // rounding the page to whole units.
    EXPECT_NEAR(static_cast<double>(bar.nPage) / (bar.nMax + 1), share, 0.02);
    // Every thumb position stays reachable: the last one is 127.
    EXPECT_EQ(bar.nMax - static_cast<int>(bar.nPage) + 1, 127);
    // More rows shrink the thumb at once, before the view moves.
    Grid->SetRowCount(80);
    // The earlier snapshot still holds the page for 40 rows.
    EXPECT_LT(VertBar().nPage, bar.nPage);
    EXPECT_GT(VertBar().nPage, 1u);
    // Columns that all fit leave the horizontal bar as it was.
    SCROLLINFO horz;
    horz.fMask = SIF_ALL;
    (void)GetScrollInfo(Grid->Handle(), SB_HORZ, horz);
    EXPECT_EQ(horz.nPage, 0u);
}

TEST_F(QuillGridScrollTest, DraggedThumbShowsTheRowItPointsAtAndScrollsInSynch)
{
    Grid->SetRowCount(MillionRows);
    Grid->SetScrollHints(shVertical);
    std::string shown;
    // Text arrives holding the grid's own wording, which is kept in shown before the handler
    // replaces it.
    Grid->OnScrollHint = [&](TObject*, int ARow, std::string& Text) {
        shown = Text;
        Text = "row " + std::to_string(ARow);
    };
    // Without ScrollSynch, tracking the thumb updates the hint and leaves the top row alone until
    // the scroll is carried out.
    Scroll(WM_VSCROLL, SB_THUMBTRACK, 127);
    EXPECT_EQ(shown, "Row : " + std::to_string(LastTopRow()));
    // The checks that follow dereference the window, so the test has to stop here if there is
    // none.
    ASSERT_NE(Grid->ScrollHintWindow(), nullptr);
    EXPECT_TRUE(Grid->ScrollHintWindow()->Visible());
    EXPECT_EQ(Grid->TopRow(), 1);
    // The end of the scroll hides the hint window but keeps the object, which is why it can still
    // be asked for Visible.
    Scroll(WM_VSCROLL, SB_ENDSCROLL);
    EXPECT_FALSE(Grid->ScrollHintWindow()->Visible());
    // Horizontal hints are not asked for.
    shown.clear();
    Scroll(WM_HSCROLL, SB_THUMBTRACK, 64);
    EXPECT_EQ(shown, "");
    // With synch on, the same tracking message that left the view at row 1 before now moves it.
    Grid->SetScrollSynch(true);
    Scroll(WM_VSCROLL, SB_THUMBTRACK, 127);
    EXPECT_EQ(Grid->TopRow(), LastTopRow());
}

TEST_F(QuillGridScrollTest, AControlDraggedOverTheBottomEdgeScrollsTheGridUntilItLeaves)
{
    using namespace backend::input;
    Grid->SetRowCount(30);
    Grid->DragScrollOptions().SetActive(true);
    // The form is passed as the owner and frees the panel, so the test does not delete it.
    auto* source = new TPanel(Form);
    source->SetParent(Form);
    // The panel starts 20 below the grid, so a point such as {5, 5} on it is outside the grid. The
    // move that ends the scrolling relies on this.
    source->SetBounds(0, Grid->Height() + 20, 40, 20);
    source->SetDragMode(dmAutomatic);
    std::vector<std::string> overs;
    // Refusing the drop must not hold back the scrolling, which goes on although Accept is false.
    Grid->OnDragOver = [&](TObject*, TObject*, int, int, TDragState State, bool& Accept) {
        overs.push_back(State == dsDragEnter ? "enter" : State == dsDragLeave ? "leave" : "move");
        Accept = false;
    };
    // Positions on the grid, given from the dragged panel.
    const auto onGrid = [&](int X, int Y) { return TPoint{X - source->Left(), Y - source->Top()}; };
    HandleMouseDown(*source, {5, 5});
    // The mouse still belongs to the panel during the drag, so its coordinates count from the
    // panel. With the grid 300 high, 290 on the grid is 290 - 320 = -30 for the panel. The point
    // is inside the grid but close enough to its bottom edge to scroll.
    HandleMouseMove(*source, onGrid(30, Grid->Height() - 10));
    const int start = Grid->TopRow();
    // Time is advanced by the test, so 999 and then 1 pin the first delay to exactly 1000 ms.
    AdvanceTime(999);
    EXPECT_EQ(Grid->TopRow(), start);
    AdvanceTime(1);
    EXPECT_EQ(Grid->TopRow(), start + 1) << "the initial delay, then one row";
    // After the first step the timer repeats every 250 ms.
    AdvanceTime(250);
    EXPECT_EQ(Grid->TopRow(), start + 2);
    HandleMouseMove(*source, {5, 5});
    // Long enough for eight more steps if the timer were still running.
    AdvanceTime(2000);
    EXPECT_EQ(Grid->TopRow(), start + 2) << "leaving the grid stops the scrolling";
    HandleMouseUp(*source, {5, 5});
    EXPECT_EQ(overs, (std::vector<std::string>{"enter", "leave"})) << "the grid's OnDragOver still fires";
}

TEST_F(QuillGridScrollTest, DraggingPastTheBottomScrollsOnATimerAndStopsAtTheEnd)
{
    using namespace backend::input;
    Grid->SetRowCount(30);
    Grid->DragScrollOptions().SetActive(true);
    const TRect cell = Grid->CellRect(1, 1);
    // The same x as the pressed cell keeps the drag vertical, and the y lies 20 beyond the grid's
    // lower edge.
    const TPoint below{cell.Left + 5, Grid->Height() + 20};
    HandleMouseDown(*Grid, {cell.Left + 5, cell.Top + 5});
    // The shift state has to say that the left button is down; the last move of this test omits it
    // and scrolls nothing.
    HandleMouseMove(*Grid, below, {ssLeft});
    const int start = Grid->TopRow();
    AdvanceTime(999);
    EXPECT_EQ(Grid->TopRow(), start);
    AdvanceTime(1);
    EXPECT_EQ(Grid->TopRow(), start + 1);
    AdvanceTime(250);
    EXPECT_EQ(Grid->TopRow(), start + 2);
    // A refused step scrolls nothing.
    Grid->OnDragScroll = [](TObject*, int, int, TDragScrollDirection&, bool& CanScroll) { CanScroll = false; };
    AdvanceTime(250);
    EXPECT_EQ(Grid->TopRow(), start + 2);
    // Refusing a step does not end the timer: once the handler is gone, scrolling resumes without
    // another mouse move.
    Grid->OnDragScroll = nullptr;
    // 40 ticks are more than the 30 rows, so the end is reached and the surplus ticks show that
    // the top row stops there.
    for (int i = 0; i < 40; ++i) AdvanceTime(250);
    EXPECT_EQ(Grid->TopRow(), LastTopRow());
    EXPECT_EQ(Grid->TopRow() + Grid->VisibleRowCount(), Grid->RowCount());
    // Releasing the button stops the timer; the top row then stays put.
    HandleMouseUp(*Grid, below);
    // Back at the top there is room to move again, so a timer that was still running would show up
    // as a changed top row.
    Scroll(WM_VSCROLL, SB_TOP);
    for (int i = 0; i < 8; ++i) AdvanceTime(250);
    EXPECT_EQ(Grid->TopRow(), 1);
    // Moving over the edge without the button pressed scrolls nothing.
    HandleMouseMove(*Grid, below);
    AdvanceTime(2000);
    EXPECT_EQ(Grid->TopRow(), 1);
}

TEST_F(QuillGridScrollTest, FlatBarsTakeTheGridsWidthAndColour)
{
    Grid->SetRowCount(100);
    const TSize standard = ui::WindowScrollBarSpace(*Grid);
    EXPECT_EQ(standard.cx, 17);
    // Width and colour are stored at once but take effect when the type becomes ssFlat.
    Grid->SetScrollWidth(11);
    Grid->SetScrollColor(clRed);
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cx, 17) << "the normal style keeps the standard bars";
    Grid->SetScrollType(ssFlat);
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cx, 11);
    TBitmap picture;
    CopyGridPicture(*Form, *Grid, picture);
    // The bar lies outside the client area, so the form shows it right of the grid's cells.
    const int barX = Form->ClientOrigin().X + Grid->Left() + Grid->ClientWidth() + 5;
    // Half way down the 300 high grid, clear of the thumb, which is at the top. The surface also
    // contains the menu bar, so its height is added to reach the grid's rows.
    const TRGBQuad track = Form->Surface().ScanLine(Form->MenuBarHeight() + Grid->Top() + 150)[barX];
    EXPECT_EQ(RGB(track.rgbRed, track.rgbGreen, track.rgbBlue), clRed);
    Grid->SetScrollType(ssNormal);
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cx, 17);
}

TEST_F(QuillGridScrollTest, BarsKeptWhileEverythingFits)
{
    // Three rows fit into the height of 300, so no vertical bar is needed. In the returned space,
    // cx is the width of the vertical bar and cy the height of the horizontal one.
    Grid->SetRowCount(3);
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cx, 0);
    Grid->SetScrollBarAlways(saVert);
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cx, 17);
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cy, 0);
    Grid->SetBounds(0, 0, 380, 280);
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cx, 17) << "a size change keeps it";
    Grid->SetScrollBarAlways(saNone);
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cx, 0);
    // ScrollBars decides which bars exist at all, and saBoth can keep just those: the horizontal
    // one here.
    Grid->SetScrollBars(ssHorizontal);
    Grid->SetScrollBarAlways(saBoth);
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cx, 0) << "only bars the grid has";
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cy, 17);
}

TEST_F(QuillGridScrollTest, ProportionalThumbsFollowSizesButWaitWhileZooming)
{
    Grid->SetRowCount(40);
    Grid->SetScrollProportional(true);
    const unsigned page = VertBar().nPage;
    for (int r = 0; r < 40; ++r) Grid->SetRowHeights(r, 40);
    EXPECT_LT(VertBar().nPage, page) << "taller rows, a shorter thumb";
    const unsigned tall = VertBar().nPage;
    // 40 rows of 40 are 1600 high and still exceed 600, so the bar stays and only its page
    // changes.
    Grid->SetBounds(0, 0, 400, 600);
    EXPECT_GT(VertBar().nPage, tall) << "a taller grid, a longer thumb";
    const unsigned before = VertBar().nPage;
    Grid->Zoom(10);
    EXPECT_LT(VertBar().nPage, before) << "updated once the zoom is done";
}

TEST_F(QuillGridScrollTest, ThinThumbGeometry)
{
    struct Case {
        const char* Name;
        int Extent, Fixed, Footer, First, Count, Top, Visible;
        bool Shown;
        int Start, Length;
    };
    // Half way: with 101 rows from row 1 on, top row 51 has 50 of the 100 scrolling rows above it.
    // The thumb starts at 20 + 280 / 2 = 160, below the fixed 20. At the end, 280 + 20 gives
    // exactly the extent of 300.
    const Case cases[] = {
        {"all rows fit", 300, 20, 0, 1, 10, 1, 9, false, 0, 0},
        {"a short thumb is made 20 long", 300, 20, 0, 1, 1000, 1, 20, true, 20, 20},
        {"half way", 300, 20, 0, 1, 101, 51, 50, true, 160, 139},
        {"at the end it stays inside the bar", 300, 20, 20, 1, 1000, 999, 20, true, 280, 20},
    };
    for (const Case& c : cases) {
        const grid::TThinThumb thumb = grid::ThinThumb(c.Extent, c.Fixed, c.Footer, c.First, c.Count, c.Top, c.Visible);
        EXPECT_EQ(thumb.Shown, c.Shown) << c.Name;
        // Without a thumb there is no start or length to compare, so the zeros in that case are
        // not expectations.
        if (!c.Shown) continue;
        EXPECT_EQ(thumb.Start, c.Start) << c.Name;
        EXPECT_EQ(thumb.Length, c.Length) << c.Name;
    }
}

} // namespace
