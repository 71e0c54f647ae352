// The pointer resting and moving over the grid: cell hints after the pause,
// the size shown while a border is dragged, the cursor of each region, and
// which fixed cells light up.
#include "grid/interact/tests/GridEditingFixture.h"

#include "grid/settings/MouseActions.h"
#include "grid/interact/HTMLHintWindow.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Screen.h"

using namespace backend::input;

namespace {

// Covers what the grid answers while the pointer rests or moves: hint texts and windows, cursors
// and hot fixed cells. Hints are tested in two ways. HintAt sends the hint request straight to the
// grid and returns the filled record, so texts and positions need no waiting, while HintShown
// looks at the application's real hint window after the clock has been advanced by the hint pause.
// The cursor, hover and sizing tests send mouse messages and read the grid's state after them.
class GridHoverTest : public GridEditingTest {
protected:
    // What the grid answers to a hint request at a client point.
    THintInfo HintAt(TPoint p)
    {
        THintInfo info;
        info.HintControl = Grid;
        info.CursorPos = p;
        info.HintStr = Grid->Hint();
        Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }
    bool HintShown() { return Application->HintWindow() && Application->HintWindow()->Visible(); }
};

} // namespace

TEST_F(GridHoverTest, RestingOverACutOffTextShowsItWholeUntilThePointerMovesOn)
{
    Grid->SetShowHint(true);
    Grid->SetHintShowLargeText(true);
    Grid->SetHintColor(clYellow);
    Grid->SetCells(1, 1, "a text far too long for the sixty-four pixels of its column");
    Grid->SetCells(2, 1, "fits");
    // The short text goes first: waiting out the full pause over it must show nothing, so the
    // later hint is known to come from the cut-off text.
    HandleMouseMove(*Grid, Centre(2, 1));
    AdvanceTime(Application->HintPause());
    EXPECT_FALSE(HintShown()) << "a text that fits needs no hint";
    HandleMouseMove(*Grid, Centre(1, 1));
    // The repeated move to the same point must not keep the hint from appearing once the pause is
    // over.
    HandleMouseMove(*Grid, Centre(1, 1));
    AdvanceTime(Application->HintPause());
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), Grid->Cells(1, 1));
    EXPECT_EQ(Application->HintWindow()->Color(), clYellow);
    const TRect cell = Grid->CellRect(1, 1);
    EXPECT_EQ(Application->HintWindow()->BoundsRect().TopLeft(), Grid->ClientToScreen(cell.TopLeft()))
        << "the hint lies over the cell's text";
    HandleMouseMove(*Grid, Centre(2, 2));
    // No time is advanced here, so the move itself has to hide the hint.
    EXPECT_FALSE(HintShown()) << "another cell takes the hint away";
    HandleMouseMove(*Grid, Centre(1, 1));
    AdvanceTime(Application->HintPause());
    EXPECT_TRUE(HintShown()) << "and resting again brings it back";
}

// A cut-off text that begins with a tag shows whole as the grid draws it: without its tags,
// as HTML, in a grid of markup; as the text it is, tags and all, in a grid that draws none.
TEST_F(GridHoverTest, ACutOffTextOfTagsShowsAsTheGridDrawsIt)
{
    Grid->SetShowHint(true);
    Grid->SetHintShowLargeText(true);
    Grid->SetUseInternalHintClass(true);
    // The text is wider than its column and starts with a tag, so the same string tests both ways
    // of showing it.
    const std::string text = "<b>not html</b> & a text far too long for its column";
    Grid->SetCells(1, 1, text);
    const THintInfo markup = HintAt(Centre(1, 1));
    // Just the tags go; the bare ampersand stays in the text.
    EXPECT_EQ(markup.HintStr, "not html & a text far too long for its column");
    Grid->SetEnableHTML(false);
    const THintInfo plain = HintAt(Centre(1, 1));
    EXPECT_EQ(plain.HintStr, text);
    EXPECT_EQ(plain.HintWindowClass, nullptr) << "the tags show as text, not as markup";
}

TEST_F(GridHoverTest, HintTextsOfCellsCommentsAndLinks)
{
    Grid->SetCells(1, 1, "<b>bold</b> words");
    Grid->SetCells(1, 0, "<b>header</b>");
    Grid->AddComment(2, 2, "checked by Ana");
    Grid->SetCells(3, 3, "<a href=\"https://example.org\" title=\"the site\">go</a>");
    Grid->SetCells(3, 2, "<a href=\"https://example.org/x\">x</a>");

    // HintAt starts the record with the grid's own Hint, which is empty here, so an empty answer
    // means that the grid put no text of its own in.
    EXPECT_EQ(HintAt(Centre(1, 1)).HintStr, "") << "no hint unless asked for";
    Grid->SetHintShowCells(true);
    THintInfo plain = HintAt(Centre(1, 1));
    EXPECT_EQ(plain.HintStr, "bold words");
    EXPECT_EQ(plain.HintWindowClass, nullptr);
    // The text the cell shows, without its markup.
    Grid->OnGetDisplText = [](TObject*, int ACol, int ARow, std::string& Value) {
        if (ACol == 1 && ARow == 1) Value = "<i>shown</i> instead";
    };
    EXPECT_EQ(HintAt(Centre(1, 1)).HintStr, "shown instead");
    Grid->OnGetDisplText = nullptr;
    EXPECT_EQ(HintAt(Centre(1, 0)).HintStr, "") << "fixed cells show no cell hint";
    Grid->SetHTMLHint(true);
    THintInfo html = HintAt(Centre(1, 1));
    // With HTMLHint the markup is kept in the text and a window class able to draw it is named;
    // without it the tags were removed and the class stayed null.
    EXPECT_EQ(html.HintStr, "<b>bold</b> words");
    EXPECT_EQ(html.HintWindowClass, &THTMLHintWindow::Create) << "HTML is shown as HTML";
    // Cell hints are switched off so that the following answers come from the comment and the
    // links, not from the cells' texts.
    Grid->SetHintShowCells(false);

    const THintInfo comment = HintAt(Centre(2, 2));
    EXPECT_EQ(comment.HintStr, "checked by Ana");
    const TRect cell = Grid->CellRect(2, 2);
    EXPECT_EQ(comment.HintPos, Grid->ClientToScreen({cell.Right, cell.Top})) << "beside the comment mark";

    Grid->SetAnchorHint(true);
    std::vector<std::string> asked;
    // The handler receives the link's title, or its address when there is no title, and may
    // replace it. Here "the site" becomes "example", while the address passes through unchanged.
    Grid->OnAnchorHint = [&](TObject*, int ARow, int ACol, std::string& anchor) {
        asked.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + anchor);
        if (anchor == "the site") anchor = "example";
    };
    const TRect link = Grid->CellRect(3, 3);
    // Four pixels from the cell's left edge lies on the short link text, and the vertical middle
    // is on its line.
    const TPoint onLink{link.Left + 4, (link.Top + link.Bottom) / 2};
    const THintInfo title = HintAt(onLink);
    EXPECT_EQ(title.HintStr, "example");
    EXPECT_EQ(title.HintPos, Grid->ClientToScreen({onLink.X + 8, onLink.Y - 16}));
    const TRect link2 = Grid->CellRect(3, 2);
    EXPECT_EQ(HintAt({link2.Left + 4, (link2.Top + link2.Bottom) / 2}).HintStr, "https://example.org/x")
        << "a link without a title shows its address";
    EXPECT_EQ(HintAt({link.Right - 2, (link.Top + link.Bottom) / 2}).HintStr, "") << "beside the link: nothing";
    // Two entries for three requests: the point beside the link did not call the handler.
    EXPECT_EQ(asked, (std::vector<std::string>{"3,3 the site", "3,2 https://example.org/x"}));

    // Cell (2, 4) has neither text nor comment, so the hint must come from this handler.
    Grid->OnGridHint = [](TObject*, int ARow, int ACol, std::string& hint) {
        hint = "cell " + std::to_string(ACol) + "," + std::to_string(ARow);
    };
    EXPECT_EQ(HintAt(Centre(2, 4)).HintStr, "cell 2,4");
}

TEST_F(GridHoverTest, SizingAColumnShowsItsWidthAsItGoes)
{
    SetOption(goColSizing, true);
    SetOption(goRowSizing, true);
    const int border = Grid->CellRect(1, 0).Right;
    const int y = Centre(1, 0).Y;
    // A press on the right edge of a header grabs the border, and the drag with the button held
    // changes the width.
    HandleMouseDown(*Grid, {border, y});
    HandleMouseMove(*Grid, {border + 10, y}, {ssLeft});
    EXPECT_EQ(Grid->SizingHintWindow(), nullptr) << "only with HintShowSizing";
    HandleMouseUp(*Grid, {border + 10, y});

    Grid->SetHintShowSizing(true);
    // The first drag has already widened the column, so its edges are read again.
    const int left = Grid->CellRect(1, 0).Left;
    const int edge = Grid->CellRect(1, 0).Right;
    HandleMouseDown(*Grid, {edge, y});
    // Aims for a width of exactly 57. The cell rectangle may be wider than the column itself, and
    // that difference is added so that it cancels out. With a width of 74 and a rectangle of 75,
    // the pointer goes from left + 75 to left + 58, which is 17 less, and 74 - 17 = 57.
    HandleMouseMove(*Grid, {left + 57 + (edge - left - Grid->ColWidths(1)), y}, {ssLeft});
    ASSERT_NE(Grid->SizingHintWindow(), nullptr);
    EXPECT_TRUE(Grid->SizingHintWindow()->Visible());
    EXPECT_EQ(Grid->SizingHintWindow()->Caption(), "cw=<b>57</b>");
    // The hint stands at the column's left edge and the top of the grid, not at the pointer.
    EXPECT_EQ(Grid->SizingHintWindow()->BoundsRect().TopLeft(), Grid->ClientToScreen({left, 0}));
    HandleMouseUp(*Grid, {left + 57, y});
    EXPECT_FALSE(Grid->SizingHintWindow()->Visible()) << "the release takes it away";

    const int bottom = Grid->CellRect(0, 2).Bottom;
    const int top = Grid->CellRect(0, 2).Top;
    const int x = Centre(0, 2).X;
    HandleMouseDown(*Grid, {x, bottom});
    HandleMouseMove(*Grid, {x, bottom + 12}, {ssLeft});
    // Rows are measured from their top edge: a row 20 pixels high dragged down by 12 shows 32.
    EXPECT_EQ(Grid->SizingHintWindow()->Caption(), "rh=<b>" + std::to_string(bottom + 12 - top) + "</b>");
    HandleMouseUp(*Grid, {x, bottom + 12});
}

TEST_F(GridHoverTest, EachRegionShowsItsCursor)
{
    SetOption(goColSizing, true);
    Grid->MouseActions().SetRowSelect(true);
    Grid->MouseActions().SetColSelect(true);
    Grid->MouseActions().SetAllSelect(true);
    // The shape really shown can be read from the headless window alone, so the test stops if
    // another backend is in use.
    auto* window = dynamic_cast<backend::THeadlessWindow*>(Form->NativeWindow());
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* where;
        TPoint at;
        TCursor cursor;
        ui::TNativeCursor shape;
    };
    const int border = Grid->CellRect(2, 0).Right;
    // The border of column 2 belongs to a header that also selects its column, and there the
    // sizing cursor must win.
    const Case cases[] = {
        {"row header", Centre(0, 2), grid::crRowSelect, ui::TNativeCursor::ArrowE},
        {"column header", Centre(2, 0), grid::crColSelect, ui::TNativeCursor::ArrowS},
        {"corner", Centre(0, 0), grid::crSelectAll, ui::TNativeCursor::ArrowSE},
        {"column border", {border, Centre(2, 0).Y}, crHSplit, ui::TNativeCursor::SizeWE},
        {"data cell", Centre(2, 2), crDefault, ui::TNativeCursor::Arrow},
    };
    for (const Case& c : cases) {
        HandleMouseMove(*Grid, c.at);
        EXPECT_EQ(Grid->Cursor(), c.cursor) << c.where;
        EXPECT_EQ(window->Cursor(), c.shape) << c.where << ": shown by the move that chose it";
    }
    // The last case ended on a data cell, so the mode is back to normal. Hovering over a row
    // header then changes it without a press.
    EXPECT_EQ(Grid->MouseSelectMode(), msNormal);
    HandleMouseMove(*Grid, Centre(0, 2));
    EXPECT_EQ(Grid->MouseSelectMode(), msRow);

    // The application's cursor comes back between regions; a handler may
    // choose one per cell.
    Grid->SetCursor(crHandPoint);
    HandleMouseMove(*Grid, Centre(2, 0));
    HandleMouseMove(*Grid, Centre(2, 2));
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
    // The cursor comes in by reference with the grid's choice, so cells the handler leaves alone
    // keep the hand.
    Grid->OnGetCellCursor = [](TObject*, int ACol, int ARow, TCursor& cursor) {
        if (ACol == 3 && ARow == 3) cursor = crCross;
    };
    HandleMouseMove(*Grid, Centre(3, 3));
    EXPECT_EQ(Grid->Cursor(), crCross);
    HandleMouseMove(*Grid, Centre(2, 3));
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
}

TEST_F(GridHoverTest, HoverCoversTheChosenFixedCellsAndPausesWhileAMenuIsOpen)
{
    // HotFixedCell holds the column in X and the row in Y, and -1 in both means that no fixed cell
    // is lit.
    const TPoint none{-1, -1};
    Grid->SetHoverFixedCells(hfFixedRows);
    HandleMouseMove(*Grid, Centre(0, 3));
    EXPECT_EQ(Grid->HotFixedCell(), none) << "a row header is no fixed row";
    HandleMouseMove(*Grid, Centre(2, 0));
    EXPECT_EQ(Grid->HotFixedCell(), (TPoint{2, 0}));
    Grid->SetHoverFixedCells(hfFixedColumns);
    HandleMouseMove(*Grid, Centre(3, 0));
    EXPECT_EQ(Grid->HotFixedCell(), none);
    HandleMouseMove(*Grid, Centre(0, 3));
    EXPECT_EQ(Grid->HotFixedCell(), (TPoint{0, 3}));

    Grid->SetHoverFixedCells(hfNone);
    Grid->SetLook(glListView);
    HandleMouseMove(*Grid, Centre(1, 0));
    EXPECT_EQ(Grid->HotFixedCell(), (TPoint{1, 0})) << "the list-view look lights its headers by itself";

    // While suspended, neither a move to another header nor leaving the grid changes the hot cell.
    Grid->SuspendFixedHover(true);
    HandleMouseMove(*Grid, Centre(2, 0));
    HandleMouseMove(*Other, {5, 5});
    EXPECT_EQ(Grid->HotFixedCell(), (TPoint{1, 0})) << "a menu of the header is open";
    // Resuming catches up at once: the pointer is over Other by now, so the hot cell is cleared
    // without a further move.
    Grid->SuspendFixedHover(false);
    EXPECT_EQ(Grid->HotFixedCell(), none);
}
