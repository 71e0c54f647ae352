// The controls around the cells: the footer strip, the search bar, partner
// grids, the custom editor link and the rich-text editor.
#include "grid/interact/tests/GridEditingFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "grid/interact/EditLink.h"
#include "grid/interact/FooterPanel.h"
#include "grid/interact/QuillRichEdit.h"
#include "grid/interact/SearchPanel.h"
#include "grid/settings/GridSettings.h"
#include "grid/buttons/QuillCheckBox.h"
#include "grid/buttons/QuillGridButton.h"
#include "grid/settings/SearchFooter.h"
#include "grid/interact/GridEditorWrappers.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/FloatingFooter.h"
#include "grid/paint/RichText.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/ScrollBars.h"

using FooterPanelTest = GridEditingTest;

// FixedFooters counts the rows kept out of the cells, and the strip is a separate panel showing
// the last of them. The footer settings drive both, so each step below changes one setting and
// checks the count and the strip apart from each other.
TEST_F(FooterPanelTest, ShowingTheLastRowStripTakesTheFooterRowOutOfTheCells)
{
    TFloatingFooter& footer = Grid->FloatingFooter();
    footer.SetVisible(true);
    EXPECT_EQ(Grid->FixedFooters(), 1);
    ASSERT_NE(Grid->FooterPanel(), nullptr);
    EXPECT_TRUE(Grid->FooterPanel()->Visible());
    // The strip is one pixel lower than the footer's own height, so a footer of 40 gives a strip
    // of 39 and one of 30 gives 29.
    EXPECT_EQ(Grid->FooterPanel()->Height(), footer.Height() - 1);
    footer.SetFooterStyle(fsColumnPreview);
    EXPECT_EQ(Grid->FixedFooters(), 1) << "the style alone leaves FixedFooters";
    footer.SetHeight(40);
    EXPECT_EQ(Grid->FooterPanel()->Height(), 39) << "a new height reaches the shown strip";
    footer.SetShowHint(true);
    EXPECT_TRUE(Grid->FooterPanel()->ShowHint());
    // Two footer rows are set by hand here so that the next call can be seen to change the height
    // without putting the count back to 1.
    Grid->SetFixedFooters(2);
    // The default row height is passed on to the footer, which in turn resizes the strip: 30 for
    // the footer, 29 for the panel.
    Grid->SetDefaultRowHeight(30);
    EXPECT_EQ(footer.Height(), 30);
    EXPECT_EQ(Grid->FooterPanel()->Height(), 29);
    EXPECT_EQ(Grid->FixedFooters(), 2) << "the row height leaves the footer rows alone";
    footer.SetVisible(false);
    // Hiding drops the count to 0 from 2, so rows added by hand do not survive it. The panel
    // object stays alive, with no height.
    EXPECT_EQ(Grid->FixedFooters(), 0);
    EXPECT_FALSE(Grid->FooterPanel()->Visible());
    EXPECT_EQ(Grid->FooterPanel()->Height(), 0);
}

// A tag of the form <#n> is replaced by the text of column n in the current row, here row 1. The
// footer is never made visible in this test: the panel exists and can expand a template without
// being shown.
TEST_F(FooterPanelTest, TemplatesTakeTheCurrentRowsCells)
{
    Grid->SetCells(2, 1, "15");
    Grid->SetCells(3, 1, "pears");
    // The later cases are the malformed ones. A column that is no number (x) or does not exist
    // (99) expands to nothing while the text around it stays, and a tag without its closing
    // bracket is dropped up to the end, so "open <#2" gives "open ".
    const struct {
        const char* Template;
        const char* Expanded;
    } cases[] = {
        {"Total: <#2>", "Total: 15"},
        {"<#3> cost <#2>", "pears cost 15"},
        {"a<#x>b", "ab"},
        {"<#99>!", "!"},
        {"open <#2", "open "},
        {"", ""},
    };
    ASSERT_NE(Grid->FooterPanel(), nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(Grid->FooterPanel()->ExpandTemplate(c.Template), c.Expanded) << c.Template;
}

// The result of a calculation is written as ordinary text into the last row, so it is read back
// with Cells like any other value. The grid has five rows here, which makes row 4 the footer and
// rows 1 to 3 the summed ones.
TEST_F(FooterPanelTest, ColumnCalculationsLiveInTheFooterCellAndFollowEdits)
{
    TFloatingFooter& footer = Grid->FloatingFooter();
    footer.SetVisible(true);
    EXPECT_EQ(footer.GetColumnCalc(2), acNONE);
    Grid->SetCells(2, 1, "1");
    Grid->SetCells(2, 2, "2");
    Grid->SetCells(2, 3, "3");
    footer.SetColumnCalc(2, acSUM);
    EXPECT_EQ(footer.GetColumnCalc(2), acSUM);
    // 1 + 2 + 3, stored with two decimals.
    EXPECT_EQ(Grid->Cells(2, 4), "6.00");
    Grid->FocusCell(2, 2, true);
    // Typing on the focused cell replaces its "2", and Return stores the new value. The sum then
    // becomes 1 + 12 + 3 = 16.
    Type("12");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(2, 4), "16.00") << "an edit recalculates the footer";
}

TEST_F(FooterPanelTest, GrowingTheGridKeepsTheFooterInTheLastRow)
{
    Grid->FloatingFooter().SetVisible(true);
    // With ten rows the footer is row 9. Growing to twelve must carry its text to row 11 and leave
    // both row 9 and the new row 10 empty, or a stale total would stand among the data.
    Grid->SetRowCount(10);
    Grid->SetCells(1, 9, "sum");
    Grid->SetRowCount(12);
    EXPECT_EQ(Grid->Cells(1, 11), "sum");
    EXPECT_EQ(Grid->Cells(1, 9), "");
    EXPECT_EQ(Grid->Cells(1, 10), "");
}

// The footer's text and its calculation belong to the last row, wherever that row is after a
// resize. Shrinking is the harder direction, since the new last row already holds data that the
// footer has to replace.
TEST_F(FooterPanelTest, ResizingTheGridCarriesTheFooterCalculationsToTheNewLastRow)
{
    TFloatingFooter& footer = Grid->FloatingFooter();
    footer.SetVisible(true);
    Grid->SetRowCount(10);
    // Stops at row 8, because row 9 is the footer. 1 + 2 + ... + 8 = 36.
    for (int r = 1; r < 9; ++r) Grid->SetCells(2, r, std::to_string(r));
    footer.SetColumnCalc(2, acSUM);
    EXPECT_EQ(Grid->Cells(2, 9), "36.00");
    // Six rows make row 5 the footer. Its former value 5 is not summed, which leaves 1 + 2 + 3 + 4
    // = 10.
    Grid->SetRowCount(6);
    EXPECT_EQ(footer.GetColumnCalc(2), acSUM) << "shrunk";
    EXPECT_EQ(Grid->Cells(2, 5), "10.00") << "rows 1 to 4 remain";
    // The footer moves on to row 7, and row 5 must lose the total it showed, otherwise the next
    // sum would count it as data.
    Grid->SetRowCount(8);
    EXPECT_EQ(footer.GetColumnCalc(2), acSUM) << "grown again";
    EXPECT_EQ(Grid->Cells(2, 5), "") << "the former footer row is a normal row";
    EXPECT_NE(Grid->Cells(2, 7), "");
}

// With the default footer style the strip stands for the last row, so a move onto that row has to
// be refused as a whole: texts, heights, current row and event all stay as they were.
TEST_F(FooterPanelTest, NoRowMovesOntoTheFootersLastRow)
{
    for (int r = 1; r < 5; ++r) Grid->SetCells(1, r, std::to_string(r));
    // The odd height marks row 2, so a refused move that still swapped the heights would be
    // noticed.
    Grid->SetRowHeights(2, 40);
    int moves = 0;
    Grid->OnRowMoved = [&](TObject*, int, int) { ++moves; };
    Grid->FloatingFooter().SetVisible(true);
    Grid->FocusCell(1, 2, true);
    Grid->MoveRow(2, 4);
    EXPECT_EQ(ShownColumn(), " 1 2 3 4");
    EXPECT_EQ(Grid->RowHeights(2), 40) << "the heights stay too";
    EXPECT_EQ(Grid->RowHeights(4), Grid->DefaultRowHeight());
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(moves, 0);
    // Both rows lie above the footer, so the move goes through: 1 2 3 4 becomes 1 3 2 4, and the
    // event is raised once.
    Grid->MoveRow(2, 3);
    EXPECT_EQ(ShownColumn(), " 1 3 2 4") << "other rows move";
    EXPECT_EQ(moves, 1);
    // In the preview style row 4 is a normal row again and a valid target. Taking the first of 1 3
    // 2 4 to the end gives 3 2 4 1.
    Grid->FloatingFooter().SetFooterStyle(fsColumnPreview);
    Grid->MoveRow(1, 4);
    EXPECT_EQ(ShownColumn(), " 3 2 4 1") << "a preview strip holds no row";
}

TEST_F(FooterPanelTest, AClickReportsTheColumnUnderThePointer)
{
    TFloatingFooter& footer = Grid->FloatingFooter();
    footer.SetVisible(true);
    std::vector<std::pair<int, int>> clicks;
    // The handler receives the row before the column, the reverse of the order used by Cells and
    // FocusCell.
    Grid->OnClickCell = [&](TObject*, int ARow, int ACol) { clicks.emplace_back(ARow, ACol); };
    TFooterPanel& panel = *Grid->FooterPanel();
    // The middle of column 1: the whole of column 0 and then half of the next width.
    const int x = Grid->ColWidths(0) + Grid->ColWidths(1) / 2;
    backend::input::Click(panel, {x, 3});
    // A second passes between the clicks so that the next one counts as a click of its own and not
    // as the second half of a double click.
    backend::input::AdvanceTime(1000);
    // Two pixels from the right edge of the strip. This relies on the columns together being
    // narrower than the panel, so that no column lies under the point.
    backend::input::Click(panel, {panel.Width() - 2, 3});
    ASSERT_EQ(clicks.size(), 2u);
    // A click on the strip is reported for the footer row, which is the last row of the grid.
    EXPECT_EQ(clicks[0], std::make_pair(Grid->RowCount() - 1, 1));
    EXPECT_EQ(clicks[1].second, -1) << "past the last column there is none";
}

TEST_F(FooterPanelTest, PaintsTheLastRowAndATopLineOnlyInABorderColour)
{
    TFloatingFooter& footer = Grid->FloatingFooter();
    footer.SetVisible(true);
    footer.SetColor(clWhite);
    Grid->SetCells(1, Grid->RowCount() - 1, "XXXXXXXX");
    TFooterPanel& panel = *Grid->FooterPanel();
    // A pixel of the strip as the form shows it.
    const auto pixel = [&](int X, int Y) {
        const TPoint p = panel.ClientToScreen({X, Y}), f = Form->ClientToScreen({0, 0});
        const TRGBQuad q = Form->Surface().ScanLine(p.Y - f.Y + Form->MenuBarHeight())[p.X - f.X];
        // A TColor keeps red in the lowest byte and blue in the third, the reverse of the order in
        // which a bitmap pixel is usually written, so the bytes are put together by hand to
        // compare with clRed and clBlack.
        return static_cast<TColor>(q.rgbBlue << 16 | q.rgbGreen << 8 | q.rgbRed);
    };
    const int x = Grid->ColWidths(0) + 2;
    // The pixels come from what is already painted, so each change has to be followed by Update
    // before it can be read.
    Form->Update();
    EXPECT_NE(pixel(x + 20, 0), clRed) << "no border line in clNone";
    footer.SetBorderColor(clRed);
    Form->Update();
    EXPECT_EQ(pixel(x + 20, 0), clRed);
    bool dark = false;
    // Starts at y = 1 to pass over the border line. On the white strip one black pixel within
    // column 1 is enough to prove that the text was drawn, whatever the font.
    for (int px = x; px < x + Grid->ColWidths(1) - 4; ++px)
        for (int py = 1; py < panel.Height(); ++py) dark = dark || pixel(px, py) == clBlack;
    EXPECT_TRUE(dark) << "the footer row's text is drawn in the strip";
}

using SearchPanelTest = GridEditingTest;

// The search bar works through the grid: a changed text searches from the bar's edit, the keys
// step between hits, and the grid's current row shows where the search stands. The buttons are
// enabled just while there is a text to look for.
TEST_F(SearchPanelTest, TypingEnablesTheButtonsAndReturnSearches)
{
    for (int r = 1; r < 5; ++r) Grid->SetCells(2, r, "item " + std::to_string(r));
    Grid->SetCells(3, 3, "find me");
    Grid->SearchFooter().SetVisible(true);
    TSearchPanel& panel = *Grid->SearchPanel();
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.Height(), 32);
    EXPECT_FALSE(panel.ForwardButton().Enabled());
    EXPECT_FALSE(panel.HighlightButton().Enabled());
    std::vector<std::string> actions;
    // Each report is kept as "action:column,row".
    Grid->OnSearchFooterAction = [&](TObject*, const std::string&, int ACol, int ARow, TSearchAction Action) {
        actions.push_back(std::to_string(Action) + ":" + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    panel.Edit().SetFocus();
    Type("item");
    EXPECT_TRUE(panel.ForwardButton().Enabled());
    EXPECT_TRUE(panel.BackwardButton().Enabled());
    EXPECT_EQ(Grid->Row(), 1) << "typing finds the first match";
    // Rows 1 to 4 all hold a match, so each step moves by one row: typing stops at 1, Return goes
    // to 2 and Ctrl+Return back to 1.
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Row(), 2) << "Return finds the next";
    EXPECT_EQ(panel.Edit().Text(), "item") << "no line break is typed";
    Press(VK_RETURN, {ssCtrl});
    EXPECT_EQ(Grid->Row(), 1) << "Ctrl+Return finds the previous";
    panel.Edit().SetText("");
    EXPECT_FALSE(panel.ForwardButton().Enabled());
    // A lower bound, because the number of reports made while the word is being typed is left
    // open. The typing and the two Return keys account for at least three.
    EXPECT_GE(actions.size(), 3u);
}

// The bar lies over the lower part of the cells, so a row can count as being in view and still be
// covered. Scrolling to a cell must therefore measure against the top of the bar once it shows.
TEST_F(SearchPanelTest, AHitUnderTheBarIsScrolledAboveIt)
{
    Grid->SetRowCount(60);
    // The letters on both sides make each text unique as a search: "a5z" matches row 5 alone,
    // whereas a bare 5 would also match 15 or 50.
    for (int r = 1; r < 60; ++r) Grid->SetCells(1, r, "a" + std::to_string(r) + "z");
    // Calls the handler for a changed search text directly, so no focus or typing is needed to
    // start the search.
    const auto find = [this](int ARow) { Grid->SearchPanelEditChange("a" + std::to_string(ARow) + "z"); };
    // Every column shown, and too many columns, so that the horizontal scroll bar takes its room.
    for (const int cols : {4, 12}) {
        SCOPED_TRACE(cols);
        Grid->SetColCount(cols);
        // The second pass starts with the bar shown and the view at its end, so both are put back
        // first.
        Grid->SearchFooter().SetVisible(false);
        Grid->SetTopRow(1);
        // The last row wholly in view: the bar covers it once it shows.
        const int covered = Grid->VisibleRowCount();
        Grid->ScrollInView(1, covered);
        EXPECT_EQ(Grid->TopRow(), 1) << "without the bar a row in view stays where it is";
        Grid->SearchFooter().SetVisible(true);
        const int barTop = Grid->SearchPanel()->Top();
        // The precondition for what follows. If the bar did not cover this row, the scrolling
        // below would have nothing to do and would prove nothing.
        ASSERT_GT(Grid->CellRect(0, covered).Bottom, barTop);
        Grid->ScrollInView(1, covered);
        EXPECT_LE(Grid->CellRect(0, covered).Bottom, barTop) << "the hit ends above the bar";
        // The row after the hit still reaches under the bar, which shows that the view stopped as
        // soon as the hit was clear.
        EXPECT_GT(Grid->CellRect(0, covered + 1).Bottom, barTop) << "the view moved no further than needed";
        // The last row lies under the bar at the end of the view: the search stops there.
        find(59);
        EXPECT_EQ(Grid->Row(), 59);
        const int end = Grid->TopRow();
        // Asks for the last row at the top, which is further than the view can go. Landing on the
        // same top row shows that the search had scrolled to the limit and not short of it.
        Grid->SetTopRow(Grid->RowCount() - 1);
        EXPECT_EQ(Grid->TopRow(), end) << "the view is at its end";
    }
}

TEST_F(SearchPanelTest, LayoutFollowsTheFootersSwitchesAndReadingOrder)
{
    TSearchFooter& footer = Grid->SearchFooter();
    footer.SetVisible(true);
    TSearchPanel& panel = *Grid->SearchPanel();
    EXPECT_EQ(panel.MatchCaseBox().Left(), 425);
    footer.SetShowHighLight(false);
    // Hiding the highlight button closes the gap it leaves: the box after it moves left by 95,
    // from 425 to 330.
    EXPECT_EQ(panel.MatchCaseBox().Left(), 330);
    EXPECT_EQ(panel.HighlightButton().Height(), 0);
    footer.SetFindNextCaption("Onward");
    EXPECT_EQ(panel.ForwardButton().Caption(), "Onward");
    panel.SetBiDiMode(bdRightToLeft);
    // The layout is run by hand, so the new reading order is applied before the positions are
    // read.
    panel.LayoutChildren();
    // Mirrored, the button keeps a margin of 5 pixels from the right edge.
    EXPECT_EQ(panel.ExitButton().Left(), panel.Width() - panel.ExitButton().Width() - 5)
        << "the close button sits at the right edge";
    footer.SetVisible(false);
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(panel.Height(), 0);
}

// An access key is the letter after the & in a caption. The grid receives it as CM_DIALOGCHAR and
// answers 1 when a button of the bar took it and 0 when the key remains free for other controls.
TEST_F(SearchPanelTest, AccessKeysWorkTheBarsShownButtons)
{
    TSearchFooter& footer = Grid->SearchFooter();
    footer.SetFindNextCaption("Find &next");
    footer.SetFindPrevCaption("Find &previous");
    footer.SetHighLightCaption("&Highlight");
    // Highlighting writes into the cells of the search column, so the column is set before the
    // toggle is tried.
    footer.SetSearchColumn(2);
    for (int r = 1; r < 5; ++r) Grid->SetCells(2, r, "item " + std::to_string(r));
    std::vector<TSearchAction> actions;
    Grid->OnSearchFooterAction = [&](TObject*, const std::string&, int, int, TSearchAction Action) {
        actions.push_back(Action);
    };
    const auto dialogChar = [this](char32_t Key) { return Grid->Perform(CM_DIALOGCHAR, Key, 0); };
    EXPECT_EQ(dialogChar(U'n'), 0) << "a hidden bar takes no key";
    footer.SetVisible(true);
    TSearchPanel& panel = *Grid->SearchPanel();
    EXPECT_EQ(dialogChar(U'n'), 0) << "nor does a disabled button";
    // Setting the text has the same effect as typing it: the buttons become enabled and the first
    // match, in row 1, becomes the current row.
    panel.Edit().SetText("item");
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(dialogChar(U'n'), 1);
    EXPECT_EQ(actions.back(), saFindNext);
    EXPECT_EQ(dialogChar(U'p'), 1);
    EXPECT_EQ(actions.back(), saFindPrevious);
    // The toggle flips as a click flips it, and the search column follows.
    EXPECT_EQ(dialogChar(U'h'), 1);
    EXPECT_TRUE(panel.HighlightButton().Down());
    // The highlight is kept as <hi> tags within the cell's own text, so code that reads the cells
    // while it is on sees the tags. Switching it off has to take them out again.
    EXPECT_EQ(Grid->Cells(2, 3), "<hi>item</hi> 3");
    EXPECT_EQ(dialogChar(U'h'), 1);
    EXPECT_FALSE(panel.HighlightButton().Down());
    EXPECT_EQ(Grid->Cells(2, 3), "item 3");
    footer.SetShowFindNext(false);
    EXPECT_EQ(dialogChar(U'n'), 0) << "a hidden button takes no key";
    // No caption marks x as its access key.
    EXPECT_EQ(dialogChar(U'x'), 0);
}

// The bar is made when first shown: a grid whose footer never shows (each sheet of a large
// workbook) owns none, and what the footer was told while hidden shows on the first bar.
TEST_F(SearchPanelTest, TheBarIsMadeWhenFirstShownWithTheFootersSettings)
{
    // Counts through the grid's owned components, so a bar that was made but not shown would be
    // found as well.
    const auto ownedBars = [this] {
        int bars = 0;
        for (int k = 0; k < Grid->ComponentCount(); ++k) bars += dynamic_cast<TSearchPanel*>(Grid->Components(k)) != nullptr;
        return bars;
    };
    TSearchFooter& footer = Grid->SearchFooter();
    footer.SetFindNextCaption("Onward");
    footer.SetShowHighLight(false);
    footer.SetColor(clYellow);
    EXPECT_EQ(ownedBars(), 0) << "a hidden footer makes no bar";
    int created = 0;
    // Assigned before the bar is first shown, as the event is raised while the bar is being made.
    Grid->OnCreatedSearchFooter = [&](TObject*) { ++created; };
    footer.SetVisible(true);
    EXPECT_EQ(ownedBars(), 1);
    TSearchPanel& panel = *Grid->SearchPanel();
    EXPECT_EQ(created, 1) << "the bar's window is made with it, on a grid that has one";
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.Height(), TSearchPanel::PanelHeight);
    EXPECT_EQ(panel.ForwardButton().Caption(), "Onward");
    EXPECT_FALSE(panel.HighlightButton().Visible());
    // The same place the box takes when the highlight button is hidden on an existing bar, so the
    // first layout already respects the switch.
    EXPECT_EQ(panel.MatchCaseBox().Left(), 330);
    EXPECT_EQ(panel.Color(), clYellow);
    EXPECT_FALSE(panel.ForwardButton().Glyph().Empty()) << "the bar's buttons have their glyphs";
    footer.SetVisible(false);
    footer.SetVisible(true);
    EXPECT_EQ(ownedBars(), 1) << "the bar is made once";
}

// Closing goes through the footer's setting and does not just hide the window. Were the two to
// differ, the footer would claim to be visible while no bar is on the form.
TEST_F(SearchPanelTest, TheCloseButtonHidesTheBar)
{
    Grid->SearchFooter().SetVisible(true);
    bool closed = false;
    Grid->OnSearchFooterClose = [&](TObject*) { closed = true; };
    Grid->SearchPanel()->ExitButton().Click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Grid->SearchFooter().Visible());
    EXPECT_FALSE(Grid->SearchPanel()->Visible());
}

// Puts a second grid on the same form below the first. Both have 60 rows, so that a row of one
// also exists in the other.
class SyncGridTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        // Has to run first, since it makes the form and the grid used below.
        GridEditingTest::SetUp();
        Grid->SetRowCount(60);
        Partner = new TQuillStringGrid(Form);
        Partner->SetParent(Form);
        Partner->SetBounds(0, 300, 500, 100);
        Partner->SetRowCount(60);
        Partner->SetColCount(4);
    }
    // Owned by the form, so a test may leave it alone or delete it itself.
    TQuillStringGrid* Partner = nullptr;
};

// Following is opt-in: setting the partner only links the grids, and each of scrolling, current
// row and current column has its own switch.
TEST_F(SyncGridTest, ThePartnerFollowsScrollingAndTheCurrentCell)
{
    TSyncGrid& sync = Grid->SyncGrid();
    sync.SetGrid(Partner);
    Grid->SetTopRow(20);
    EXPECT_EQ(Partner->TopRow(), 1) << "nothing follows until asked";
    sync.SetScrollVertical(true);
    sync.SetSelectionRow(true);
    sync.SetSelectionColumn(true);
    Grid->SetTopRow(25);
    EXPECT_EQ(Partner->TopRow(), 25);
    Grid->SetRow(30);
    EXPECT_EQ(Partner->Row(), 30);
    Grid->SetCol(3);
    EXPECT_EQ(Partner->Col(), 3);
    Press(VK_DOWN);
    EXPECT_EQ(Partner->Row(), Grid->Row()) << "keys move the partner too";
    // Two grids pointing at each other do not echo a change endlessly.
    Partner->SyncGrid().SetGrid(Grid);
    Partner->SyncGrid().SetScrollVertical(true);
    Partner->SetTopRow(10);
    EXPECT_EQ(Grid->TopRow(), 10);
}

// Each grid holds a plain reference to the other, so the destruction of either must clear it on
// the remaining side. Both orders are tried, and the survivor is then scrolled, which would reach
// the freed grid if a reference had been left.
TEST_F(SyncGridTest, FreeingEitherPartnerLeavesNoReference)
{
    Grid->SyncGrid().SetGrid(Partner);
    Partner->SyncGrid().SetGrid(Grid);
    delete Partner;
    EXPECT_EQ(Grid->SyncGrid().Grid(), nullptr);
    // Vertical scrolling is switched on so that the next line really would pass the new top row to
    // a partner.
    Grid->SyncGrid().SetScrollVertical(true);
    Grid->SetTopRow(5);
    auto* other = new TQuillStringGrid(Form);
    other->SyncGrid().SetGrid(Grid);
    Grid->SyncGrid().SetGrid(other);
    // Here the link is undone from one side before the other grid goes, while that grid still
    // points at this one.
    Grid->SyncGrid().SetGrid(nullptr);
    delete other;
    EXPECT_EQ(Grid->SyncGrid().Grid(), nullptr);
    EXPECT_EQ(Grid->SyncGrid().Grid(), nullptr) << "a grid cannot be its own partner";
    // A grid given itself as partner refuses it and keeps the reference empty.
    Grid->SyncGrid().SetGrid(Grid);
    EXPECT_EQ(Grid->SyncGrid().Grid(), nullptr);

    // The grid that leads goes first: its follower forgets it.
    auto* follower = new TQuillStringGrid(Form);
    follower->SyncGrid().SetGrid(Grid);
    follower->SyncGrid().SetScrollVertical(true);
    Grid->SyncGrid().SetGrid(follower);
    delete Grid;
    // The fixture's pointer would dangle after the delete, so it is cleared at once.
    Grid = nullptr;
    EXPECT_EQ(follower->SyncGrid().Grid(), nullptr);
    // Rows enough for row 12 to be a valid top row. The follower still has vertical scrolling
    // switched on, so moving it would use its former partner.
    follower->SetRowCount(40);
    follower->SetTopRow(12);
    EXPECT_EQ(follower->TopRow(), 12);
}

// Column widths have no switch of their own. They follow together with horizontal scrolling,
// because two views scrolled sideways stay aligned only if their columns are equally wide.
TEST_F(SyncGridTest, ColumnWidthsFollowWithHorizontalScrolling)
{
    TSyncGrid& sync = Grid->SyncGrid();
    sync.SetGrid(Partner);
    const int before = Partner->ColWidths(2);
    Grid->SetColWidths(2, before + 40);
    EXPECT_EQ(Partner->ColWidths(2), before) << "only with horizontal scrolling shared";
    sync.SetScrollHorizontal(true);
    // A change to column 1 also brings column 2 into line, which was widened before the sharing
    // began: one width change passes on the widths of the columns the two grids have in common.
    Grid->SetColWidths(1, 90);
    EXPECT_EQ(Partner->ColWidths(1), 90);
    EXPECT_EQ(Partner->ColWidths(2), before + 40) << "every column is brought in line";
    Partner->SetColWidths(3, 33);
    EXPECT_NE(Grid->ColWidths(3), 33) << "the partner does not lead";
    Partner->SyncGrid().SetGrid(Grid);
    Partner->SyncGrid().SetScrollHorizontal(true);
    // The new width goes to the grid and, since that grid leads too, back to the partner. The
    // second step must find nothing left to do.
    Partner->SetColWidths(3, 44);
    EXPECT_EQ(Grid->ColWidths(3), 44) << "grids that lead each other follow each other once";
    // The grid now has columns 4 to 7, which the partner lacks. Passing on the width of column 7
    // must neither fail nor add columns there.
    Grid->SetColCount(8);
    Grid->SetColWidths(7, 20);
    EXPECT_EQ(Partner->ColCount(), 4) << "columns the partner lacks are left";
}

// A program's own control as the editor of edCustom cells: a plain edit
// whose keys and exit go to the link.
class TTestEditLink : public TEditLink {
public:
    using TEditLink::TEditLink;
    // Null until CreateEditor has run.
    TWinControl* GetEditControl() override { return FEdit; }
    // Owned by the link and therefore freed with it, but placed in the given parent. It starts
    // hidden, since making the editor and showing it are separate steps.
    void CreateEditor(TWinControl* AParent) override
    {
        FEdit = new TEdit(this);
        FEdit->SetParent(AParent);
        FEdit->SetVisible(false);
        // The key is passed on by reference, so the link can change it before the edit control
        // acts on it. Without this forwarding, Return, Escape and the arrow keys would never end
        // the edit.
        FEdit->OnKeyDown = [this](TObject* Sender, unsigned short& Key, TShiftState Shift) {
            EditKeyDown(Sender, Key, Shift);
        };
        // Tells the link when the control loses the focus.
        FEdit->OnExit = [this](TObject* Sender) { FormExit(Sender); };
    }
    std::string GetEditorValue() override { return FEdit->Text(); }
    void SetEditorValue(const std::string& s) override { FEdit->SetText(s); }
    TEdit* FEdit = nullptr;
};

// The event handler names edCustom for every cell, so any edit in these tests goes through the
// link.
class EditLinkTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        Link = new TTestEditLink(Form);
        Grid->SetEditLink(Link);
        Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& Kind) { Kind = edCustom; };
        Grid->SetCells(1, 1, "before");
    }
    // The control is made on demand, so the pointer is tested before it is used.
    bool LinkShown() { return Link->FEdit && Link->FEdit->Visible(); }
    TTestEditLink* Link = nullptr;
};

// One full round: F2 loads the cell's text into the control and puts it at the cell's corner,
// Return stores the text, hides the control and gives the focus back to the grid.
TEST_F(EditLinkTest, TheProgramsControlEditsTheCellInPlace)
{
    Press(VK_F2);
    ASSERT_TRUE(LinkShown());
    EXPECT_EQ(Link->FEdit->Text(), "before");
    const TRect cell = Grid->CellRect(1, 1);
    EXPECT_EQ(Link->FEdit->Left(), cell.Left);
    EXPECT_EQ(Link->FEdit->Top(), cell.Top);
    Link->FEdit->SetText("after");
    Press(VK_RETURN);
    EXPECT_FALSE(LinkShown());
    EXPECT_EQ(Grid->Cells(1, 1), "after");
    EXPECT_TRUE(Grid->Focused());
}

TEST_F(EditLinkTest, EscapeRestoresTheTextAndStoresNothing)
{
    for (const TEditStyle style : {esInplace, esPopup}) {
        // The style is changed between edits, while no editor is open.
        Link->EditStyle = style;
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        ASSERT_TRUE(LinkShown()) << style;
        Link->FEdit->SetText("changed");
        Press(VK_ESCAPE);
        EXPECT_EQ(Grid->Cells(1, 1), "before") << style;
        // The control gets its old text back too, so a later reading of its value cannot store the
        // discarded one.
        EXPECT_EQ(Link->FEdit->Text(), "before") << style;
        EXPECT_FALSE(Grid->EditMode()) << style;
    }
}

// The link decides which keys leave the editor. Both flags start out off, and with WantKeyUpDown
// off an arrow key ends the edit and also moves the current cell, here from row 1 to row 2.
TEST_F(EditLinkTest, WantFlagsKeepKeysInTheEditor)
{
    Press(VK_F2);
    Press(VK_HOME);
    EXPECT_TRUE(LinkShown()) << "Home never ends editing";
    Press(VK_DOWN);
    EXPECT_FALSE(LinkShown()) << "Down ends editing without WantKeyUpDown";
    EXPECT_EQ(Grid->Row(), 2);
    Link->WantKeyUpDown = true;
    Press(VK_F2);
    Press(VK_DOWN);
    EXPECT_TRUE(LinkShown());
    EXPECT_EQ(Grid->Row(), 2);
    Press(VK_END);
    EXPECT_FALSE(LinkShown()) << "End ends editing without WantKeyHomeEnd";
}

TEST_F(EditLinkTest, FreeingTheLinkClearsTheGridsReference)
{
    delete Link;
    EXPECT_EQ(Grid->EditLink(), nullptr);
    // The event still asks for edCustom. With no link to supply a control, the grid must not enter
    // edit mode.
    Press(VK_F2);
    EXPECT_FALSE(Grid->EditMode()) << "no link, no editor";
}

using RichEditTest = GridEditingTest;

TEST_F(RichEditTest, SubAndSuperscriptOfTheSelection)
{
    TQuillRichEdit& edit = *Grid->RichEdit();
    grid::TRichRun run;
    run.Text = "x2";
    edit.SetRuns({run});
    // A start and a length: one character from position 1, which is the "2" of "x2".
    edit.SetSelection(1, 1);
    EXPECT_TRUE(edit.IsSelNormal());
    edit.SelSuperscript();
    EXPECT_TRUE(edit.IsSelSuperscript());
    EXPECT_FALSE(edit.IsSelNormal());
    // Subscript replaces superscript directly, with no need to return to normal in between.
    edit.SelSubscript();
    EXPECT_TRUE(edit.IsSelSubscript());
    edit.SelNormal();
    EXPECT_TRUE(edit.IsSelNormal());
    edit.SetSelection(0, 1);
    EXPECT_TRUE(edit.IsSelNormal()) << "only the selected character moved";
}

// Follows formatting through the whole round: keys set it in the editor, the cell stores it as
// RTF, and a second edit reads it back from the cell.
TEST_F(RichEditTest, BoldAndSuperscriptTypedInTheCellAreKept)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& Kind) { Kind = edRichEdit; };
    Press(VK_F2);
    TQuillRichEdit& edit = *Grid->InplaceRichEdit();
    ASSERT_TRUE(edit.Visible());
    ASSERT_TRUE(edit.Focused());
    Type("E=mc");
    // With nothing selected, the shortcut applies to what is typed next. The same shortcut after
    // the "2" ends the superscript, so the blank is back on the line.
    Press(VK_OEM_PLUS, {ssCtrl, ssShift});
    Type("2");
    Press(VK_OEM_PLUS, {ssCtrl, ssShift});
    Type(" ");
    Press('B', {ssCtrl});
    Type("!");
    EXPECT_EQ(edit.Text(), "E=mc2 !");
    Press(VK_TAB);
    EXPECT_FALSE(edit.Visible());
    const std::string stored = Grid->Cells(1, 1);
    ASSERT_TRUE(stored.starts_with("{\\rtf")) << stored;
    const std::vector<grid::TRichRun> runs = grid::ReadRichText(stored);
    std::string text, raised, bold;
    for (const grid::TRichRun& r : runs) {
        text += r.Text;
        // A positive offset marks a raised run.
        if (r.Offset > 0) raised += r.Text;
        if (r.Bold) bold += r.Text;
    }
    EXPECT_EQ(text, "E=mc2 !");
    EXPECT_EQ(raised, "2");
    EXPECT_EQ(bold, "!");
    // Tab has moved on from the cell, so it is focused again before the second edit.
    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    EXPECT_EQ(edit.Text(), "E=mc2 !") << "the editor loads the cell formatted";
    // Position 4 is the "2": E, =, m and c take 0 to 3.
    edit.SetSelection(4, 1);
    EXPECT_TRUE(edit.IsSelSuperscript());
}

TEST_F(RichEditTest, TypingALineGrowsTheRowOnlyWhenAsked)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& Kind) { Kind = edRichEdit; };
    const int before = Grid->RowHeights(1);
    Press(VK_F2);
    TQuillRichEdit& edit = *Grid->InplaceRichEdit();
    Type("one");
    // In this editor Return starts a new line and does not end the edit.
    Press(VK_RETURN);
    Type("two");
    EXPECT_EQ(Grid->RowHeights(1), before) << "SizeWhileTyping.Height is off";
    // Gives up the first edit, so the switch is set before the next editor opens.
    Press(VK_ESCAPE);
    Grid->SizeWhileTyping().SetHeight(true);
    Press(VK_F2);
    // Moves the caret behind any text already there, so the following keys add lines and replace
    // nothing.
    Press(VK_END, {ssCtrl});
    Press(VK_RETURN);
    Type("three");
    // The row takes the height the text needs plus 10 pixels.
    EXPECT_EQ(Grid->RowHeights(1), edit.ReqHeight() + 10);
    EXPECT_GT(Grid->RowHeights(1), before);
    // Holds the row's height until UnlockResize, so the two calls have to be paired.
    edit.LockResize();
    const int grown = Grid->RowHeights(1);
    Press(VK_RETURN);
    Type("four");
    EXPECT_EQ(Grid->RowHeights(1), grown) << "a locked editor grows no row";
    edit.UnlockResize();
}

TEST_F(RichEditTest, TheGridHearsTheEditorsSelectionChange)
{
    int changes = 0;
    Grid->OnRichEditSelectionChange = [&](TObject*) { ++changes; };
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& Kind) { Kind = edRichEdit; };
    Press(VK_F2);
    // Opening the editor may already raise the event, so the count is taken here and just the
    // increase is judged.
    const int opened = changes;
    Type("ab");
    Press(VK_LEFT, {ssShift});
    EXPECT_GT(changes, opened);
}

// A focus that returns to the grid normally means that the user left the editor, which stores the
// text and closes it. The flag tells the grid to ignore a change of focus it makes itself.
TEST_F(RichEditTest, TheFocusBackOnTheGridEndsTheEditUnlessTheGridMovesIt)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& Kind) { Kind = edRichEdit; };
    Press(VK_F2);
    TQuillRichEdit& edit = *Grid->InplaceRichEdit();
    Type("kept");
    Grid->SetInvokedFocusChange(true);
    Grid->SetFocus();
    // Must be cleared again, or the focus change below would be ignored as well.
    Grid->SetInvokedFocusChange(false);
    EXPECT_TRUE(edit.Visible()) << "the grid moved the focus itself";
    // The editor needs the focus again first, otherwise the next call would change nothing and end
    // no edit.
    edit.SetFocus();
    Grid->SetFocus();
    EXPECT_FALSE(edit.Visible());
    // Searches for the word and does not compare the whole cell, since the rich editor stores it
    // with its formatting codes.
    EXPECT_NE(Grid->Cells(1, 1).find("kept"), std::string::npos) << "stored";
}

TEST_F(GridEditingTest, SpreadSheetSwitchesOnRangeEditing)
{
    // Switched off first, so the check below shows that the call itself turned editing on.
    SetOption(goEditing, false);
    Grid->SetSpreadSheet(false);
    EXPECT_TRUE(Grid->Options().Contains(goEditing)) << "whatever the value";
    EXPECT_TRUE(Grid->Options().Contains(goRangeSelect));
    EXPECT_TRUE(Grid->SelectionRectangle());
    EXPECT_TRUE(Grid->SelectionResizer());
}

// Changing the wrapping replaces the editor's window while it is open, so visibility and typed
// text have to be carried across.
TEST_F(GridEditingTest, WordWrapReachesTheOpenEditor)
{
    Grid->SetCells(1, 1, "a long line of text");
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    Grid->SetWordWrap(true);
    EXPECT_TRUE(Grid->WordWrap());
    EXPECT_TRUE(Grid->NormalEdit()->WordWrap());
    EXPECT_TRUE(EditorShown()) << "the editor made anew stays open";
    EXPECT_EQ(EditorText(), "a long line of text");
    Grid->SetWordWrap(false);
    EXPECT_FALSE(Grid->NormalEdit()->WordWrap());
}

// With SizeWhileTyping.OverCells a text wider than its cell is read whole while it is typed: the
// editor stands over the cells to its right as far as the text needs, never past the grid's edge,
// and back over its own cell once the text is short again; the column keeps its width.
TEST_F(GridEditingTest, TheEditorGrowsOverTheCellsToItsRightWhileItsTextNeeds)
{
    Grid->SizeWhileTyping().SetOverCells(true);
    Grid->SetWordWrap(false);
    const int width = Grid->ColWidths(1);
    Grid->SetCells(1, 1, "a line of text some cells wide");
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    const TRect cell = Grid->CellRect(1, 1);
    TRect bounds = Grid->NormalEdit()->BoundsRect();
    EXPECT_GT(bounds.Right, cell.Right + Grid->ColWidths(2));
    EXPECT_EQ(bounds.Left, cell.Left);
    // Far wider than the grid, so the limit comes from the client area and no longer from the
    // text.
    Grid->NormalEdit()->SetText(std::string(400, 'w'));
    EXPECT_EQ(Grid->NormalEdit()->BoundsRect().Right, Grid->ClientWidth() - 1) << "as far as the grid's edge";
    Grid->NormalEdit()->SetText("ab");
    bounds = Grid->NormalEdit()->BoundsRect();
    EXPECT_EQ(bounds.Right, cell.Right - 1) << "back within its cell";
    EXPECT_EQ(Grid->ColWidths(1), width);
    // An editor of several lines wraps at its cell's width instead.
    Press(VK_ESCAPE);
    // Wrapping is changed with the editor closed, so the next F2 opens it with several lines.
    Grid->SetWordWrap(true);
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Grid->NormalEdit()->BoundsRect().Right, cell.Right - 1);
}

using CellControlsTest = GridEditingTest;

// The grid keeps the controls by cell and moves them with it. Column comes before row in the
// calls, and the position is worked out anew whenever rows or the view change.
TEST_F(CellControlsTest, ControlsSitOnTheirCellsAndFollowRowsAndScrolling)
{
    Grid->SetRowCount(40);
    auto* a = new TEdit(Form);
    auto* b = new TEdit(Form);
    Grid->SetCellControls(2, 3, a);
    Grid->SetCellControls(2, 6, b);
    EXPECT_EQ(Grid->NumCellControls(), 2);
    EXPECT_EQ(Grid->CellControls(2, 3), a);
    EXPECT_EQ(a->Parent(), Grid);
    Grid->CellControlsUpdate(false);
    const TRect cell = Grid->CellRect(2, 3);
    // The control reaches one pixel beyond the cell at the left and the top, so it covers the grid
    // lines there.
    EXPECT_EQ(a->BoundsRect(), (TRect{cell.Left - 1, cell.Top - 1, cell.Right, cell.Bottom}));
    EXPECT_TRUE(a->Visible());
    // Two rows inserted at row 2 take the first control from row 3 to 5 and the second from row 6
    // to 8.
    Grid->InsertRows(2, 2);
    EXPECT_EQ(a->Top(), Grid->CellRect(2, 5).Top - 1) << "inserted rows move the control down";
    // Removes the first control's row, and the second moves up from 8 to 7. The control itself is
    // hidden and not freed, as the form owns it and the test still reads it.
    Grid->RemoveRows(5, 1);
    EXPECT_FALSE(a->Visible()) << "the control of a removed row is hidden";
    EXPECT_EQ(Grid->NumCellControls(), 1);
    EXPECT_EQ(b->Top(), Grid->CellRect(2, 7).Top - 1);
    Grid->SetTopRow(20);
    EXPECT_FALSE(b->Visible()) << "a control scrolled out of view hides";
    Grid->SetTopRow(1);
    EXPECT_TRUE(b->Visible());
    // A null control takes the entry out of the list.
    Grid->SetCellControls(2, 7, nullptr);
    EXPECT_EQ(Grid->NumCellControls(), 0);
    EXPECT_EQ(Grid->CellControls(2, 7), nullptr);
}

TEST_F(CellControlsTest, ControlsFollowHiddenRowsAndColumnsMovesWidthsAndTheGridsSize)
{
    Grid->SetRowCount(20);
    auto* a = new TEdit(Form);
    Grid->SetCellControls(2, 4, a);
    Grid->CellControlsUpdate(false);
    Grid->HideRow(4);
    EXPECT_FALSE(a->Visible()) << "hidden with its row";
    Grid->UnHideRow(4);
    EXPECT_TRUE(a->Visible());
    EXPECT_EQ(a->Top(), Grid->CellRect(2, 4).Top - 1);
    Grid->HideRow(1);
    // Hidden rows leave the numbering, so what was row 4 is found at row 3 while row 1 is hidden.
    EXPECT_EQ(a->Top(), Grid->CellRect(2, 3).Top - 1) << "a row hidden above moves it up";
    Grid->UnHideRow(1);
    Grid->HideColumn(2);
    EXPECT_FALSE(a->Visible()) << "hidden with its column";
    Grid->UnHideColumn(2);
    EXPECT_TRUE(a->Visible());
    Grid->MoveColumn(2, 3);
    EXPECT_EQ(a->Left(), Grid->CellRect(3, 4).Left - 1) << "moved with its column";
    Grid->SetColWidths(1, Grid->ColWidths(1) + 30);
    EXPECT_EQ(a->Left(), Grid->CellRect(3, 4).Left - 1) << "a wider column before it moves it";
    Grid->SetRowHeights(2, 50);
    EXPECT_EQ(a->Top(), Grid->CellRect(3, 4).Top - 1) << "a higher row above it moves it";
    // Makes the grid end just below row 2, which puts row 4 out of view.
    Grid->SetBounds(0, 0, 500, Grid->CellRect(3, 2).Bottom);
    EXPECT_FALSE(a->Visible()) << "a grid made too small to show its cell hides it";
    Grid->SetBounds(0, 0, 500, 300);
    EXPECT_TRUE(a->Visible());
}

// Rebuilding the list from the cells finds every control again, a hidden
// row's too, and the rebuilt list goes on moving them with their rows.
TEST_F(CellControlsTest, RebuildingTheListFindsEveryCellsControl)
{
    Grid->SetRowCount(20);
    auto* a = new TEdit(Form);
    auto* b = new TEdit(Form);
    Grid->SetCellControls(2, 3, a);
    Grid->SetCellControls(1, 6, b);
    Grid->HideRow(6);
    // True asks for the list to be rebuilt from the cells, where false, as used above, places the
    // controls already listed.
    Grid->CellControlsUpdate(true);
    EXPECT_EQ(Grid->NumCellControls(), 2);
    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(b->Visible()) << "its row is hidden";
    Grid->InsertRows(1, 1);
    EXPECT_EQ(a->Top(), Grid->CellRect(2, 4).Top - 1) << "inserted rows move the control down";
    // The inserted row moved the hidden row from 6 to 7, so it must be shown again under its new
    // number.
    Grid->UnHideRow(7);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(b->Top(), Grid->CellRect(1, 7).Top - 1);
}

// The scroll bar shown over the cell under the pointer does not stay behind
// on another cell when the view scrolls; the pointer brings it back.
TEST_F(CellControlsTest, TheCellScrollBarLeavesWhenTheViewMoves)
{
    Grid->SetRowCount(40);
    Grid->AddScrollBar(2, 2, false);
    Grid->SetScrollProp(2, 2, TScrollProp{10, 100});
    backend::input::HandleMouseMove(*Grid, Centre(2, 2));
    TScrollBar* bar = nullptr;
    // The bar is made by the grid and has no accessor used here, so the first scroll bar among its
    // child controls is taken.
    for (int i = 0; i < Grid->ControlCount() && !bar; ++i) bar = dynamic_cast<TScrollBar*>(Grid->Controls(i));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->Visible());
    Grid->SetTopRow(5);
    EXPECT_FALSE(bar->Visible());
    Grid->SetTopRow(1);
    // Scrolling back is not enough: the bar returns when the pointer moves over the cell again.
    backend::input::HandleMouseMove(*Grid, Centre(2, 2));
    EXPECT_TRUE(bar->Visible());
}

using GridEditorClassesTest = GridEditingTest;

// Each editor class the grid module registers is made by name; one made
// with the grid as its owner before the grid first edits its kind is the
// one the grid opens, and it edits the cell.
TEST_F(GridEditorClassesTest, EditorsMadeByNameAreTheGridsEditorsOfTheirKind)
{
    const struct {
        const char* Name;
        TEditorType Kind;
    } cases[] = {
        {"TGridSpin", edSpinEdit},   {"TGridCombo", edComboEdit},  {"TGridEditBtn", edEditBtn},
        {"TGridUnitEditBtn", edUnitEditBtn}, {"TGridCheckBox", edCheckBox}, {"TGridButton", edButton},
        {"TGridDatePicker", edDateEdit},
    };
    TEditorType kind = edNormal;
    // Reads the local variable by reference, so changing it in the loop changes the editor the
    // grid asks for next.
    Grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& Kind) { Kind = kind; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Must come before the first F2 of its kind. After that the grid would already have an
        // editor of its own and would not take this one.
        TComponent* made = CreateRegisteredComponent(c.Name, Grid);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ClassName(), c.Name);
        EXPECT_EQ(made->Owner(), Grid);
        kind = c.Kind;
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        EXPECT_EQ(Grid->EditCtrl(), made);
        // Ends the edit so that the next pass can open another kind of editor in the same cell.
        Press(VK_ESCAPE);
    }

    // The spin made by name stores what is typed into it.
    kind = edSpinEdit;
    Grid->SetCells(1, 2, "3");
    Grid->FocusCell(1, 2, true);
    Press(VK_F2);
    ASSERT_EQ(Grid->EditCtrl(), static_cast<TWinControl*>(Grid->SpinEdit()));
    // Page Up raises the spin's value by one, from 3 to 4, and Return stores it.
    Press(VK_PRIOR);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 2), "4");
}

// Made for another owner, an editor is the plain control: its keys reach no grid.
TEST_F(GridEditorClassesTest, AnEditorOwnedElsewhereIsThePlainControl)
{
    // The same class name as in the test above, but with the form as owner, which is the one
    // difference that detaches it from the grid.
    auto* spin = dynamic_cast<TWinControl*>(CreateRegisteredComponent("TGridSpin", Form));
    ASSERT_NE(spin, nullptr);
    spin->SetParent(Form);
    spin->SetBounds(510, 60, 80, 21);
    spin->SetText("5");
    spin->SetFocus();
    Press(VK_RETURN);
    Press(VK_TAB);
    // The spin held a 5 when Return and Tab were pressed, so an empty cell shows that neither key
    // stored it in the grid.
    EXPECT_EQ(Grid->Cells(1, 1), "");
    EXPECT_FALSE(Grid->EditMode());
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& Kind) { Kind = edSpinEdit; };
    Grid->SetFocus();
    Press(VK_F2);
    EXPECT_NE(Grid->EditCtrl(), spin) << "the grid makes its own";
}
