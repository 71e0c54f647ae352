// What a left press records for the moves and the release: where it fell,
// the cell whose border it may size, the spin button half it hit; what a
// sizing gesture leaves; a header's drop-down menu; the combo that closes
// its editor when an item is picked; the footer's canvas.
#include "grid/interact/tests/GridEditingFixture.h"

#include <vector>

#include "grid/interact/FooterPanel.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/PointerController.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/SortSettings.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/Menus.h"

using namespace backend::input;

namespace {

// Drives a grid with simulated mouse input and compares what it leaves behind: fields of the
// pointer controller, events noted in a log in the order they arrive, and the grid's widths, menus
// and editor. The fixture switches editing off and gives the columns unequal widths, so a size
// recorded from the wrong column shows up. Pointer() asks the current Grid anew on each call, so
// it still works in the test that swaps the grid. Popup menus are caught by a hook that lives
// outside the grid and has to be cleared after a test.
class GridPressRecordTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        SetOption(goEditing, false);
        for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetColWidths(c, 50 + 10 * c);
    }
    // The hooks capture logs and menus local to a test by reference. Clearing the hook here keeps
    // a later test from calling into variables that are gone.
    void TearDown() override
    {
        ui::SetPopupMenuHook(nullptr);
        GridEditingTest::TearDown();
    }
    const grid::TPointerController& Pointer() { return Grid->PointerRecord(); }
    // The second that passes first keeps two calls in a row from counting as a double click, so
    // each press is judged alone.
    void Click(TPoint P)
    {
        AdvanceTime(1000);
        HandleMouseDown(*Grid, P);
        HandleMouseUp(*Grid, P);
    }
};

// A grid whose column sizes may be changed at the end of a sizing.
class WidthRoundingGrid : public TQuillStringGrid {
public:
    using TQuillStringGrid::TQuillStringGrid;
    // The base call comes first, so a handler of OnUpdateColumnSize is given the width as dragged
    // and the rounding has the last word. Integer division drops the rest: 81 / 10 * 10 is 80.
    void DoUpdateColumnSize(int ACol, int& AWidth) override
    {
        TQuillStringGrid::DoUpdateColumnSize(ACol, AWidth);
        AWidth = AWidth / 10 * 10;
    }
};

} // namespace

TEST_F(GridPressRecordTest, APressRecordsWhereItFellAndTheCellWhoseBorderItMaySize)
{
    struct Case {
        const char* Name;
        bool RightToLeft;
        int Col, Row, DX, DY;   // the press, from the cell's left and top
        int Colclicked, Rowclicked;
    };
    // A press just past a border belongs to the cell before it, whose size a drag would change: 2
    // pixels into column 2 records column 1. Nothing comes before column 0 or row 0, so there the
    // index stays 0. Right to left, the cell before stands at the right, so a press 67 pixels into
    // the 70-pixel column 2, 3 from its right border, records column 1.
    const Case cases[] = {
        {"inside a cell", false, 2, 2, 20, 10, 2, 2},
        {"just right of a column's left border", false, 2, 2, 2, 10, 1, 2},
        {"just below a row's top border", false, 2, 2, 20, 1, 2, 1},
        {"column 0 looks straight up", false, 0, 2, 2, 10, 0, 2},
        {"row 0 looks straight back", false, 2, 0, 2, 1, 1, 0},
        {"right to left: near the right border the cell before", true, 2, 2, 70 - 3, 10, 1, 2},
        {"right to left: inside", true, 2, 2, 20, 10, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The direction is set before the rectangle is read, since CellRect answers for the
        // current direction.
        Grid->SetBiDiMode(c.RightToLeft ? bdRightToLeft : bdLeftToRight);
        const TRect r = Grid->CellRect(c.Col, c.Row);
        const TPoint p{r.Left + c.DX, r.Top + c.DY};
        Click(p);
        EXPECT_EQ(Pointer().Clickposx, p.X);
        EXPECT_EQ(Pointer().Clickposy, p.Y);
        EXPECT_EQ(Pointer().Colclicked, c.Colclicked);
        EXPECT_EQ(Pointer().Rowclicked, c.Rowclicked);
        // The sizes are those of the recorded cell, not of the one under the pointer: the second
        // case expects column 1's 60 pixels although the press is in column 2, which has 70.
        EXPECT_EQ(Pointer().Colclickedsize, Grid->ColWidths(c.Colclicked));
        EXPECT_EQ(Pointer().Rowclickedsize, Grid->RowHeights(c.Rowclicked));
        // The distance to the border is taken in layout coordinates, so one formula serves both
        // directions. It is negative for a press short of the border. Vertical positions are not
        // mirrored, so p.Y is used as it is.
        const TRect sized = Grid->LayoutRect(Grid->CellRect(c.Colclicked, c.Rowclicked));
        EXPECT_EQ(Pointer().Clickposdx, Grid->LayoutX(p.X) - sized.Right);
        EXPECT_EQ(Pointer().Clickposdy, p.Y - sized.Bottom);
    }
}

TEST_F(GridPressRecordTest, APressOnAnAlwaysVisibleSpinButtonRecordsItsHalf)
{
    Grid->ControlLook().SetSpinButtonsAlwaysVisible(true);
    Grid->OnHasSpinEdit = [](TObject*, int ACol, int, bool& Has) { Has = ACol == 2; };
    const TRect r = Grid->CellRect(2, 2);
    Click({r.Right - 5, r.Top + 2});
    EXPECT_TRUE(Pointer().FSpinUpClick);
    EXPECT_FALSE(Pointer().FSpinDnClick);
    // Each press sets both flags afresh: the upper one, set by the press before, has to be false
    // again.
    Click({r.Right - 5, r.Bottom - 2});
    EXPECT_FALSE(Pointer().FSpinUpClick);
    EXPECT_TRUE(Pointer().FSpinDnClick);
    Click({r.Right - 25, r.Bottom - 2});
    EXPECT_FALSE(Pointer().FSpinUpClick || Pointer().FSpinDnClick) << "beside the button";
    // This press is as far from the right and the top as the first one, so only the answer of
    // OnHasSpinEdit makes the difference.
    const TRect other = Grid->CellRect(3, 2);
    Click({other.Right - 5, other.Top + 2});
    EXPECT_FALSE(Pointer().FSpinUpClick || Pointer().FSpinDnClick) << "a cell without a spin editor";
}

TEST_F(GridPressRecordTest, SizingAColumnEndsWithItsUpdateAndNeverSorts)
{
    // The rounding needs a WidthRoundingGrid, so the fixture's grid is replaced. The widths from
    // SetUp go with the old one: column 1 now starts at 64, as the 81 reported after a drag of 17
    // shows.
    delete Grid;
    Grid = new WidthRoundingGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 500, 300);
    Grid->SetColCount(4);
    Grid->SetRowCount(5);
    SetOption(goColSizing, true);
    // Sorting is on, so the absence of ClickSort from the log shows that the release was taken as
    // the end of a sizing and not as a header click.
    Grid->SortSettings().SetShow(true);
    std::vector<std::string> log;
    Grid->OnEndColumnSize = [&](TObject*, int c) { log.push_back("EndColumnSize " + std::to_string(c)); };
    Grid->OnUpdateColumnSize = [&](TObject*, int c, int& w) { log.push_back("UpdateColumnSize " + std::to_string(c) + " " + std::to_string(w)); };
    Grid->OnClickSort = [&](TObject*, int) { log.push_back("ClickSort"); };
    const TRect r = Grid->CellRect(1, 0);
    AdvanceTime(1000);
    HandleMouseDown(*Grid, {r.Right, r.Top + 5});
    HandleMouseMove(*Grid, {r.Right + 17, r.Top + 5}, TShiftState{ssLeft});
    EXPECT_TRUE(Pointer().ColSized);
    HandleMouseUp(*Grid, {r.Right + 17, r.Top + 5});
    EXPECT_EQ(log, (std::vector<std::string>{"EndColumnSize 1", "UpdateColumnSize 1 81"}));
    EXPECT_EQ(Grid->ColWidths(1), 80) << "the override's width is applied";
    EXPECT_TRUE(Pointer().ColSizeFlg);
    EXPECT_EQ(Pointer().Colclicked, -1) << "the sizing is over";
}

TEST_F(GridPressRecordTest, AHeadersDropDownButtonOpensItsMenu)
{
    Grid->ControlLook().SetFixedDropDownButton(true);
    Grid->SetHoverFixedCells(hfFixedRows);
    Grid->SortSettings().SetShow(true);
    TPopupMenu menu(Form), other(Form);
    Grid->SetFixedDropDownMenu(&menu);
    std::vector<std::string> log;
    // The hook notes which menu would open and the tag it carries. The grid's own menu is given
    // the column as its tag, 2 here, while a menu supplied by the handler keeps 0.
    ui::SetPopupMenuHook([&](TPopupMenu& m) -> TMenuItem* {
        log.push_back(std::string(&m == &menu ? "menu" : "other") + " tag " + std::to_string(m.Tag()));
        return nullptr;
    });
    Grid->OnClickSort = [&](TObject*, int) { log.push_back("ClickSort"); };
    const TRect r = Grid->CellRect(2, 0);
    Click({r.Right - 8, r.Top + 5});
    EXPECT_EQ(log, (std::vector<std::string>{"menu tag 2"})) << "the button opens the menu and never sorts";

    log.clear();
    // The handler reads keep by reference, so changing it below changes the answer of the handler
    // already installed.
    bool keep = false;
    Grid->OnFixedDropDownClick = [&](TObject*, int c, int, TPopupMenu*& m, bool& k) {
        log.push_back("FixedDropDownClick " + std::to_string(c));
        m = &other;
        k = keep;
    };
    Click({r.Right - 8, r.Top + 5});
    EXPECT_EQ(log, (std::vector<std::string>{"FixedDropDownClick 2", "other tag 0"}));
    keep = true;
    Click({r.Right - 8, r.Top + 5});
    EXPECT_EQ(Grid->HotFixedCell(), (TPoint{2, 0})) << "kept lit after its menu closed";
    Grid->SuspendFixedHover(false);

    log.clear();
    Click({r.Left + 10, r.Top + 5});
    EXPECT_EQ(log, (std::vector<std::string>{"ClickSort"})) << "the rest of the header sorts";
}

TEST_F(GridPressRecordTest, AFreedDropDownMenuIsForgotten)
{
    auto* replaced = new TPopupMenu(Form);
    auto* held = new TPopupMenu(Form);
    Grid->SetFixedDropDownMenu(replaced);
    Grid->SetFixedDropDownMenu(held);
    // The grid may react only to the end of the menu it holds now. Deleting the replaced one must
    // leave the pointer alone; deleting the held one must clear it, or a press on the button would
    // reach a freed menu.
    delete replaced;
    EXPECT_EQ(Grid->FixedDropDownMenu(), held) << "a menu the grid no longer holds goes unnoticed";
    delete held;
    EXPECT_EQ(Grid->FixedDropDownMenu(), nullptr);
    // The header's button then opens no menu.
    Grid->ControlLook().SetFixedDropDownButton(true);
    Grid->SetHoverFixedCells(hfFixedRows);
    int popups = 0;
    ui::SetPopupMenuHook([&](TPopupMenu&) -> TMenuItem* {
        ++popups;
        return nullptr;
    });
    const TRect r = Grid->CellRect(2, 0);
    Click({r.Right - 8, r.Top + 5});
    EXPECT_EQ(popups, 0);
}

TEST_F(GridPressRecordTest, DirectComboCloseStoresThePickedItemAndClosesTheEditor)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edComboList; };
    for (const char* item : {"red", "green", "blue"}) Grid->AddComboString(item);
    Grid->SetCells(1, 1, "green");
    std::vector<std::string> log;
    Grid->OnComboChange = [&](TObject*, int, int, int i, std::string s) { log.push_back(std::to_string(i) + " " + s); };
    Grid->OnComboCloseUp = [&](TObject*, int, int) { log.push_back("CloseUp"); };
    // Opens the editor on the current cell, picks an item and calls OnCloseUp by hand, as when the
    // list closes. Editing is switched on first because SetUp turned it off.
    auto pick = [&](int Item) {
        SetOption(goEditing, true);
        Press(VK_F2);
        auto* combo = dynamic_cast<TCustomComboBox*>(Grid->EditCtrl());
        ASSERT_NE(combo, nullptr);
        combo->SetItemIndex(Item);
        combo->OnCloseUp(combo);
    };
    pick(2);
    EXPECT_NE(Grid->EditCtrl(), nullptr) << "without DirectComboClose the editor stays";
    EXPECT_EQ(log, (std::vector<std::string>{"CloseUp"}));
    Press(VK_ESCAPE);
    log.clear();
    Grid->MouseActions().SetDirectComboClose(true);
    pick(2);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->Cells(1, 1), "blue");
    // The change is told before the close-up, with the item's index and text: index 2 is blue in
    // the list red, green, blue.
    EXPECT_EQ(log, (std::vector<std::string>{"2 blue", "CloseUp"}));
    EXPECT_TRUE(Grid->Focused());
}

TEST_F(GridPressRecordTest, TheFooterCanvasIsThePanels)
{
    Grid->FloatingFooter().SetVisible(true);
    ASSERT_NE(Grid->FooterPanel(), nullptr);
    EXPECT_EQ(Grid->FooterCanvas(), Grid->FooterPanel()->Canvas());
}

TEST_F(GridPressRecordTest, AStretchedColumnIsStretchedAgainWhenAnotherColumnChanges)
{
    Grid->ColumnSize().SetStretch(true);
    Grid->StretchColumn(-1);
    const auto total = [&] {
        int sum = 0;
        for (int c = 0; c < Grid->ColCount(); ++c) sum += Grid->ColWidths(c);
        return sum;
    };
    EXPECT_EQ(total(), Grid->ClientWidth() - 1);
    // The 30 pixels added here have to come off another column, or the sum would exceed the client
    // width less one.
    Grid->SetColWidths(1, Grid->ColWidths(1) + 30);
    EXPECT_EQ(total(), Grid->ClientWidth() - 1) << "the last column gave the room back";
}
