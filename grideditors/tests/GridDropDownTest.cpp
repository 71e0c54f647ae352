// The grid drop-down: its list filled from the items at every opening, the
// edit following the list, choosing by keys and mouse, cancelling, typing
// that completes, finds and narrows, grid mode, sorting, and events.
#include <algorithm>

#include "grideditors/tests/GridDropDownFixture.h"
#include "platform/graphics/ImageList.h"

#include "grid/util/QuillHintInfo.h"
#include "grid/model/SortSettings.h"

namespace grideditors::testing {

// Row 0 carries the headings, so item n stands in row n + 1. Item 1, London, is therefore current
// as row 2, and ItemOfRow(3) leads back to item 2, Oslo.
TEST_F(GridDropDownTest, OpeningFillsTheGridFromTheItemsWithTheChosenRowCurrent)
{
    DropDown->SetItemIndex(1);
    EXPECT_EQ(DropDown->Text(), "London");
    Press(VK_F4);
    ASSERT_TRUE(Open());
    ASSERT_EQ(Grid().RowCount(), 4);
    EXPECT_EQ(Grid().Cells(0, 0), "City");
    EXPECT_EQ(Grid().Cells(1, 3), "Norway");
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().ItemOfRow(3), 2);
    // A second opening rebuilds the rows from the items.
    Grid().SetCells(0, 1, "changed");
    // The list is closed and an item changed meanwhile, so the next opening has to replace both
    // the overwritten cell and the old city name.
    Press(VK_ESCAPE);
    DropDown->Items().Items(0)->Text().SetStrings(0, "Lima");
    Press(VK_F4);
    EXPECT_EQ(Grid().Cells(0, 1), "Lima");
}

TEST_F(GridDropDownTest, KeysMoveTheListTheEditFollowsEnterChoosesEscReturns)
{
    DropDown->SetItemIndex(0);
    Press(VK_DOWN, {ssAlt});
    ASSERT_TRUE(Open());
    Press(VK_DOWN);
    EXPECT_TRUE(Open());
    EXPECT_EQ(DropDown->Text(), "London");
    Press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(DropDown->ItemIndex(), 1);
    EXPECT_EQ(DropDown->Text(), "London");

    // The second round starts with item 1 chosen, moves on to item 2 and cancels. Both the index
    // and the text must stand at London afterwards.
    Press(VK_F4);
    Press(VK_DOWN);
    EXPECT_EQ(DropDown->Text(), "Oslo");
    Press(VK_ESCAPE);
    EXPECT_FALSE(Open());
    EXPECT_EQ(DropDown->ItemIndex(), 1);
    EXPECT_EQ(DropDown->Text(), "London");
}

TEST_F(GridDropDownTest, AClickOnARowChoosesClosesAndFiresOnSelect)
{
    int selected = 0;
    // A counter rather than a flag, so that a selection reported twice, say once for the click and
    // once for the closing, fails the test.
    DropDown->OnSelect = [&](TObject*) { ++selected; };
    Press(VK_F4);
    ASSERT_TRUE(Open());
    backend::input::Click(Grid(), RowCentre(3));
    backend::input::Pump();
    EXPECT_FALSE(Open());
    EXPECT_EQ(DropDown->ItemIndex(), 2);
    EXPECT_EQ(DropDown->Text(), "Oslo");
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(DropDown->Focused());
}

TEST_F(GridDropDownTest, ClosedStepsAndTypingCompletesFromTheLookupColumn)
{
    Press(VK_DOWN);
    EXPECT_EQ(DropDown->Text(), "Lisbon");
    // Two of these three presses lead from Lisbon to Oslo, the last item. The third finds nothing
    // below and must stay there, without wrapping round to the top.
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(DropDown->Text(), "Oslo");
    Press(VK_UP);
    EXPECT_EQ(DropDown->ItemIndex(), 1);

    // The text is emptied so that "lo" is typed at the start. Lisbon shares just the first letter,
    // so London is the entry that fits.
    DropDown->SetText("");
    Type("lo");
    // Once the key is released the text takes the entry's own spelling,
    // the completed part selected.
    EXPECT_EQ(DropDown->Text(), "London");
    EXPECT_EQ(DropDown->ItemIndex(), 1);
    EXPECT_EQ(DropDown->SelStart(), 2);
    EXPECT_EQ(DropDown->SelLength(), 4);
    // Nothing continues "loz": the text is cut at the caret.
    Type("z");
    // The typed z replaces the selected "ndon". The capital L remains from the entry's spelling
    // taken over before.
    EXPECT_EQ(DropDown->Text(), "Loz");
}

TEST_F(GridDropDownTest, TypingIntoTheOpenListFindsAndAListStyleRestartsOnAMiss)
{
    Press(VK_F4);
    Type("os");
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_EQ(DropDown->Text(), "Oslo");
    Press(VK_ESCAPE);

    DropDown->SetStyle(dsDropDownList);
    Press(VK_F4);
    Type("lx");
    // "lx" finds nothing; "x" alone neither: the search string is cleared.
    Type("l");
    // The last l starts a new search and finds Lisbon, the first entry with that letter. Had the x
    // been kept, "xl" would have matched nothing.
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(DropDown->Text(), "Lisbon");
}

TEST_F(GridDropDownTest, NarrowingDownFiltersTheRowsAndShowsTheFirstLeft)
{
    DropDown->SetLookupMethod(lmNarrowDown);
    Press(VK_F4);
    Type("li");
    // The heading row is not filtered, so one matching city leaves two rows. London and Oslo do
    // not begin with "li".
    EXPECT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Grid().Cells(0, 1), "Lisbon");
    EXPECT_EQ(Grid().Row(), 1);
    Press(VK_RETURN);
    EXPECT_EQ(DropDown->Text(), "Lisbon");
}

TEST_F(GridDropDownTest, GridModeListsTheRowsTheApplicationFilled)
{
    // Without items the inner grid's own cells are the source, so the rows are written straight
    // into it and an opening must leave them as they are.
    DropDown->SetUseItems(false);
    TQuillColGrid& grid = Grid();
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetCells(0, 0, "Code");
    grid.SetCells(0, 1, "AB");
    grid.SetCells(0, 2, "CD");
    DropDown->SetItemIndex(1);
    EXPECT_EQ(DropDown->Text(), "CD");
    // Two data rows allow the indexes 0 and 1. Index 5 is ignored and the earlier choice stays.
    DropDown->SetItemIndex(5);
    EXPECT_EQ(DropDown->ItemIndex(), 1);

    // Unlike 5, -1 is accepted: it takes the choice away and empties the text.
    DropDown->SetItemIndex(-1);
    EXPECT_EQ(DropDown->Text(), "");
    Press(VK_F4);
    ASSERT_TRUE(Open());
    // With nothing chosen the opening makes the first data row current. One Down then leads to row
    // 2, and Enter turns that into index 1.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(DropDown->Columns().Count(), 2);
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_EQ(DropDown->ItemIndex(), 1);
    EXPECT_EQ(DropDown->Text(), "CD");
}

TEST_F(GridDropDownTest, AHeaderSortKeepsTheChosenItemCurrent)
{
    DropDown->SetSorting(gsSingleColumn);
    DropDown->SetItemIndex(0);
    int sorts = 0;
    DropDown->OnGridClickSort = [&](TObject*, int) { ++sorts; };
    Press(VK_F4);
    ASSERT_TRUE(Grid().SortSettings().Show());
    const TRect header = Grid().CellRect(1, 0);
    backend::input::Click(Grid(), {(header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2});
    backend::input::Pump();
    EXPECT_EQ(sorts, 1);
    // Sorted by country: England, Norway, Portugal; Lisbon moved to row 3.
    EXPECT_EQ(Grid().Cells(0, 3), "Lisbon");
    EXPECT_EQ(Grid().Row(), 3);
    // The index counts items, not rows, so the sort leaves it at 0 although the row changed from 1
    // to 3.
    EXPECT_EQ(DropDown->ItemIndex(), 0);
}

TEST_F(GridDropDownTest, ForwardedEventsKeepTheirArgumentsAndTheColumnsSettings)
{
    // Null until the event fires, so the comparison after the End key shows both that the grid
    // scrolled and which object is passed as sender.
    TObject* topLeftSender = nullptr;
    DropDown->OnGridTopLeftChanged = [&](TObject* Sender) { topLeftSender = Sender; };
    DropDown->Columns().Items(1)->SetAlignment(taRightJustify);
    TAlignment seen = taLeftJustify;
    DropDown->OnGridGetAlignment = [&](TObject*, int, int ACol, TAlignment& H, TVAlignment&) {
        if (ACol == 1) seen = H;
    };
    // A column's colour is on the brush the colour handler gets.
    DropDown->Columns().Items(1)->SetColor(TColor(0xCCFFCC));
    TColor brush = clNone;
    // The row comes before the column in this event, while OnGridCustomCellBkgDraw has the column
    // first; swapping them here would look at another cell.
    DropDown->OnGridGetCellColor = [&](TObject*, int ARow, int ACol, TGridDrawState, TBrush* ABrush, TFont*) {
        if (ACol == 1 && ARow == 2) brush = ABrush->Color();
    };
    // Twenty more rows make the list longer than it can show at once, so that End has to scroll
    // and change the top row.
    for (int i = 0; i < 20; ++i) AddItem({"Town" + std::to_string(i), "Land"});
    DropDown->EndUpdate();
    Press(VK_F4);
    Grid().Repaint();
    EXPECT_EQ(seen, taRightJustify);
    EXPECT_EQ(brush, TColor(0xCCFFCC));
    Press(VK_END);
    EXPECT_EQ(topLeftSender, DropDown);

    // The float format reaches the handler emptied; what it sets goes back.
    std::string given = "unset";
    // The start value "unset" tells a handler that did not run from one that received an empty
    // format.
    DropDown->OnGridGetFloatFormat = [&](TObject*, int, int, bool&, std::string& Format) {
        given = Format;
        Format = "%.2f";
    };
    ASSERT_TRUE(Grid().OnGetFloatFormat);
    bool isFloat = true;
    std::string format = "%g";
    Grid().OnGetFloatFormat(&Grid(), 1, 1, isFloat, format);
    EXPECT_EQ(given, "");
    EXPECT_EQ(format, "%.2f");

    DropDown->OnGridGetCellGradient = [](TObject*, int, int, TColor& C, TColor& To, TColor&, TColor&,
                                         TCellGradientDirection&) { C = clRed, To = clBlue; };
    ASSERT_TRUE(Grid().OnGetCellGradient);
    TColor from = clNone, to = clNone, mirror = clNone, mirrorTo = clNone;
    TCellGradientDirection direction{};
    Grid().OnGetCellGradient(&Grid(), 1, 1, from, to, mirror, mirrorTo, direction);
    EXPECT_EQ(from, clRed);
    EXPECT_EQ(to, clBlue);
}

TEST_F(GridDropDownTest, TheBackgroundDrawingIsForwardedWhenAskedForAndTheImagesReachTheInnerGrid)
{
    for (int i = 0; i < 3; ++i) AddItem({"Town" + std::to_string(i), "Land"});
    DropDown->EndUpdate();
    Press(VK_F4);
    EXPECT_FALSE(Grid().OnCustomCellBkgDraw) << "no drop-down event, nothing attached";
    Press(VK_ESCAPE);

    std::vector<std::pair<int, int>> cells;
    DropDown->OnGridCustomCellBkgDraw = [&](TObject* Sender, TCanvas*, int ACol, int ARow, TGridDrawState,
                                            const TRect&, bool Printing) {
        // The sender here is the inner grid, unlike OnGridTopLeftChanged, which names the
        // drop-down; a handler shared between them would see different objects.
        EXPECT_EQ(Sender, &Grid());
        EXPECT_FALSE(Printing);
        cells.emplace_back(ACol, ARow);
    };
    TImageList images;
    DropDown->SetGridImages(&images);
    EXPECT_EQ(Grid().GridImages(), &images) << "handed over at once";
    // Taking the images off the inner grid directly leaves it to the next opening to put them
    // back, which is what the check after it needs.
    Grid().SetGridImages(nullptr);
    Press(VK_F4);
    EXPECT_EQ(Grid().GridImages(), &images) << "and again at every opening";
    Grid().Repaint();
    EXPECT_NE(std::find(cells.begin(), cells.end(), std::pair{1, 2}), cells.end());
    // The image list is a local of this test, so the pointer is withdrawn before the list is
    // destroyed.
    DropDown->SetGridImages(nullptr);
    EXPECT_EQ(Grid().GridImages(), nullptr);

    // Moves of the inner grid's rows and columns, and rows the keys delete, reach the drop-down's events.
    std::vector<std::string> moves;
    DropDown->OnGridRowMoved = [&](TObject*, int From, int To) { moves.push_back("row " + std::to_string(From) + ">" + std::to_string(To)); };
    DropDown->OnGridColumnMoved = [&](TObject*, int From, int To) { moves.push_back("col " + std::to_string(From) + ">" + std::to_string(To)); };
    ASSERT_TRUE(Grid().OnRowMoved && Grid().OnColumnMoved);
    Grid().OnRowMoved(&Grid(), 1, 3);
    Grid().OnColumnMoved(&Grid(), 0, 1);
    DropDown->OnGridDeleteRow = [&](TObject*, int ARow) { moves.push_back("deleted " + std::to_string(ARow)); };
    ASSERT_TRUE(Grid().OnAutoDeleteRow);
    Grid().OnAutoDeleteRow(&Grid(), 2);
    EXPECT_EQ(moves, (std::vector<std::string>{"row 1>3", "col 0>1", "deleted 2"}));
}

TEST_F(GridDropDownTest, AColumnMovedByTheMouseKeepsTheListOpenAndReachesTheDropDownsEvents)
{
    DropDown->SetColumnMoving(true);
    Press(VK_F4);
    ASSERT_TRUE(Open());
    // The moved column travels in a window of its own.
    Grid().SetEnhRowColMove(true);
    std::vector<std::string> heard;
    // Both handlers sample BlockActivate while the drag is running, since it is false again once
    // the button is up; one true reading is enough.
    bool blockedWhileMoving = false;
    DropDown->OnGridColumnMove = [&](TObject* Sender, int ACol, bool&) {
        EXPECT_EQ(Sender, &Grid());
        blockedWhileMoving = blockedWhileMoving || DropDown->DropDownForm()->BlockActivate();
        heard.push_back("move " + std::to_string(ACol));
    };
    DropDown->OnGridColumnMoving = [&](TObject*, int ACol, bool&) {
        blockedWhileMoving = blockedWhileMoving || DropDown->DropDownForm()->BlockActivate();
        heard.push_back("moving " + std::to_string(ACol));
    };
    DropDown->OnGridColumnMoved = [&](TObject*, int From, int To) {
        heard.push_back("moved " + std::to_string(From) + ">" + std::to_string(To));
    };
    const TRect from = Grid().CellRect(0, 0), to = Grid().CellRect(1, 0);
    backend::input::AdvanceTime(1000);
    backend::input::HandleMouseDown(Grid(), {(from.Left + from.Right) / 2, (from.Top + from.Bottom) / 2});
    // The drag goes in steps: first to the middle of column 1, then to 3 pixels inside its right
    // edge, where the release drops column 0 behind it.
    backend::input::HandleMouseMove(Grid(), {(to.Left + to.Right) / 2, (to.Top + to.Bottom) / 2}, {ssLeft});
    backend::input::HandleMouseMove(Grid(), {to.Right - 3, (to.Top + to.Bottom) / 2}, {ssLeft});
    backend::input::HandleMouseUp(Grid(), {to.Right - 3, (to.Top + to.Bottom) / 2});
    backend::input::Pump();
    ASSERT_FALSE(heard.empty());
    // Entries from OnGridColumnMoving may lie between the first and the last one, and their number
    // depends on the drag, so just the two ends are checked.
    EXPECT_EQ(heard.front(), "move 0");
    EXPECT_TRUE(blockedWhileMoving) << "the moved column's window may take the activation";
    EXPECT_FALSE(DropDown->DropDownForm()->BlockActivate()) << "released with the mouse button";
    EXPECT_EQ(heard.back(), "moved 0>1");
    EXPECT_EQ(Grid().Cells(1, 0), "City");
    EXPECT_TRUE(Open());
}

TEST_F(GridDropDownTest, RowEditingSpinAndOfficeHintEventsAreForwardedWithTheirArguments)
{
    Press(VK_F4);
    std::vector<std::string> heard;
    auto say = [&](std::string What, int A, int B = -1) {
        heard.push_back(What + " " + std::to_string(A) + (B < 0 ? "" : "," + std::to_string(B)));
    };
    DropDown->OnGridRowMove = [&](TObject*, int R, bool& A) { say("rowmove", R), A = false; };
    DropDown->OnGridRowMoving = [&](TObject*, int R, bool&) { say("rowmoving", R); };
    // Column and row are packed into one number, column times 100 plus row: column 1 and row 2
    // become 102, followed by the value 7.
    DropDown->OnGridSpinClick = [&](TObject*, int C, int R, int V, bool Up) { say(Up ? "spin up" : "spin down", C * 100 + R, V); };
    DropDown->OnGridInsertRow = [&](TObject*, int R) { say("inserted", R); };
    DropDown->OnGridCanInsertRow = [&](TObject*, int R, bool& A) { say("caninsert", R), A = false; };
    DropDown->OnGridCanDeleteRow = [&](TObject*, int R, bool& A) { say("candelete", R), A = false; };
    DropDown->OnGridOfficeHint = [&](TObject* Sender, int C, int R, TQuillHintInfo* H) {
        EXPECT_EQ(Sender, &Grid());
        H->SetTitle("from the drop-down");
        say("office", C, R);
    };
    bool allow = true;
    Grid().OnRowMove(&Grid(), 2, allow);
    EXPECT_FALSE(allow);
    Grid().OnRowMoving(&Grid(), 3, allow);
    Grid().OnSpinClick(&Grid(), 1, 2, 7, true);
    Grid().OnAutoInsertRow(&Grid(), 4);
    // Set back to true before the question is put, or the false of an earlier handler would pass
    // for this one's answer.
    allow = true;
    Grid().OnCanInsertRow(&Grid(), 4, allow);
    EXPECT_FALSE(allow);
    allow = true;
    Grid().OnCanDeleteRow(&Grid(), 1, allow);
    EXPECT_FALSE(allow);
    Grid().OnOfficeHint(&Grid(), 1, 2, &Grid().OfficeHint());
    EXPECT_EQ(Grid().OfficeHint().Title(), "from the drop-down");
    EXPECT_EQ(heard, (std::vector<std::string>{"rowmove 2", "rowmoving 3", "spin up 102,7", "inserted 4", "caninsert 4",
                                               "candelete 1", "office 1,2"}));
}

TEST_F(GridDropDownTest, StylesSetTheHeaderAndLineColours)
{
    DropDown->SetComponentStyle(tsOffice2003Blue);
    EXPECT_EQ(DropDown->HeaderColor(), static_cast<TColor>(0xD68759));
    EXPECT_EQ(DropDown->LineColor(), static_cast<TColor>(0x962D00));
    // The header colour of the first style is kept for comparison, because the second style is
    // expected to give the same one.
    const TColor header = DropDown->HeaderColor();
    DropDown->SetComponentStyle(tsOffice2010Blue);
    EXPECT_EQ(DropDown->HeaderColor(), header);
    EXPECT_EQ(DropDown->GetVersionNr(), 0x06000000u);
}

} // namespace grideditors::testing
