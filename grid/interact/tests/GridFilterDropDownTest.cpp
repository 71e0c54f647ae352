// Header filter buttons driven by mouse messages: the list they drop, what
// choosing or ticking an entry filters, and where the list shows.
#include "grid/interact/tests/GridEditingFixture.h"
#include "grid/model/AppearanceSettings.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "grid/model/FilterSettings.h"
#include "grid/model/SortSettings.h"
#include "platform/ui/Buttons.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/PopupWatch.h"

using namespace backend::input;

namespace {

// Fills column 1 with six texts, turns on the automatic filter buttons in the header, and sends
// clicks and keys to the grid and to the list it drops. The result of a choice is read from the
// rows the grid still shows. Because a click on a header can also sort, a counter of sort clicks
// tells whether a click was taken by the filter button or by the header around it. The grid's
// pointer to the list is null while no list is open, so the tests check it before they use the
// list.
class GridFilterDropDownTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        Grid->SetRowCount(7);
        // The texts hold a duplicate, a number, one that reads like a condition and one with a
        // blank, so merging, ordering and escaping are all put to the test.
        const char* fruit[] = {"pear", "apple", ">5", "7", "pear", "fig tree"};
        for (int r = 1; r < 7; ++r) Grid->SetCells(1, r, fruit[r - 1]);
        Grid->SetFilterDropDownAuto(true);
        Grid->SortSettings().SetShow(true);
        Grid->OnClickSort = [this](TObject*, int) { ++Sorts; };
    }
    // The middle of the filter button of a header cell.
    TPoint Button(int ACol)
    {
        const TRect r = Grid->CellRect(ACol, 0);
        // The button takes the last 16 pixels of the header cell: with a right edge at 100 it
        // starts at 84, and the point lies at 91.
        return {r.Right - 9, r.Top + 8};
    }
    std::vector<std::string> Entries()
    {
        std::vector<std::string> items;
        // With no list open the result is empty, so a comparison fails instead of reading through
        // a null pointer.
        if (TCustomListBox* list = Grid->FilterDropDownList())
            for (int i = 0; i < list->Count(); ++i) items.push_back(list->Items().Strings(i));
        return items;
    }
    void Choose(const std::string& Entry)
    {
        TCustomListBox* list = Grid->FilterDropDownList();
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_NE(list, nullptr);
        const int item = list->Items().IndexOf(Entry);
        ASSERT_GE(item, 0) << Entry;
        const TRect r = list->ItemRect(item);
        Click(*list, {r.Left + 20, (r.Top + r.Bottom) / 2});
        Pump();
    }
    int Sorts = 0;
};

} // namespace

TEST_F(GridFilterDropDownTest, ButtonDropsTheColumnsEntriesAndChoosingOneFilters)
{
    Click(*Grid, Button(1));
    // The two pears give one entry, and the entry that clears the filter stands before the sorted
    // values.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"(All)", "7", ">5", "apple", "fig tree", "pear"}));
    EXPECT_EQ(Grid->FilterCol(), 1);
    EXPECT_EQ(Sorts, 0) << "a click on the filter button never sorts";
    // An entry holding the filter language's characters matches itself only.
    Choose(">5");
    EXPECT_EQ(Grid->FilterDropDownList(), nullptr);
    // Taken as a condition, ">5" would have let the row with 7 through.
    EXPECT_EQ(ShownColumn(), " >5");
    Click(*Grid, Button(1));
    Choose("(All)");
    EXPECT_EQ(ShownColumn(), " pear apple >5 7 pear fig tree");

    // A click on the open list's button closes it; one beside the button sorts.
    Click(*Grid, Button(1));
    ASSERT_NE(Grid->FilterDropDownList(), nullptr);
    Click(*Grid, Button(1));
    EXPECT_EQ(Grid->FilterDropDownList(), nullptr);
    // The column is 1 while its list is open and -1 when none is.
    EXPECT_EQ(Grid->FilterCol(), -1);
    Click(*Grid, Button(1));
    ASSERT_NE(Grid->FilterDropDownList(), nullptr);
    const TRect header = Grid->CellRect(1, 0);
    // Ten pixels from the left edge is well away from the button, so this one click both closes
    // the list and sorts; the clicks on the button before it have left the count at 0.
    Click(*Grid, {header.Left + 10, header.Top + 8});
    EXPECT_EQ(Grid->FilterDropDownList(), nullptr) << "a press elsewhere closes the list";
    EXPECT_EQ(Sorts, 1);
}

TEST_F(GridFilterDropDownTest, EveryEntryHasARowAsTallAsItsTextIsDrawn)
{
    // Text in a script the list's font lacks comes in a taller font; its row
    // holds it, so it does not run into the next entry.
    Grid->SetCells(1, 3, "\u6771\u4eac");
    Click(*Grid, Button(1));
    TCustomListBox* list = Grid->FilterDropDownList();
    ASSERT_NE(list, nullptr);
    // The bitmap is never drawn on; its canvas only measures texts in the list's font, so one
    // pixel is enough.
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(&list->Font());
    for (int i = 0; i < list->Count(); ++i)
        EXPECT_LE(probe.Canvas()->TextHeight(list->Items().Strings(i)), list->ItemHeight()) << list->Items().Strings(i);
}

TEST_F(GridFilterDropDownTest, OnlyColumnsWithEntriesShowAButton)
{
    Grid->SetFilterDropDownAuto(false);
    Grid->OnGetColumnFilter = [](TObject*, int Column, TStrings* Filter) {
        // The part before the equals sign is shown in the list and the part after it is the
        // condition, so with the values 1 to 6 choosing "Short" leaves 1, 2 and 3.
        if (Column == 2) Filter->Add("Short=<4");
    };
    EXPECT_FALSE(Grid->HasFilterButton(1, 0));
    EXPECT_TRUE(Grid->HasFilterButton(2, 0));
    EXPECT_FALSE(Grid->HasFilterButton(2, 1)) << "only the filter row";
    Click(*Grid, Button(1));
    EXPECT_EQ(Grid->FilterDropDownList(), nullptr);
    // Column 1 has no entries and so no button; the click at the place where one would be is an
    // ordinary header click and sorts.
    EXPECT_EQ(Sorts, 1);
    for (int r = 1; r < 7; ++r) Grid->SetCells(2, r, std::to_string(r));
    Click(*Grid, Button(2));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Short"})) << "only the display part shows";
    Choose("Short");
    EXPECT_EQ(ShownColumn(2), " 1 2 3");
}

TEST_F(GridFilterDropDownTest, AutomaticButtonsSitOnNormalColumnsOnly)
{
    ASSERT_EQ(Grid->FixedCols(), 1);
    bool listsForFixed = false;
    // The flag is captured by reference, so setting it later changes the answer without a new
    // handler.
    Grid->OnGetColumnFilter = [&listsForFixed](TObject*, int Column, TStrings* Filter) {
        if (Column == 0 && listsForFixed) Filter->Add("Marked=X");
    };
    EXPECT_FALSE(Grid->HasFilterButton(0, 0)) << "the fixed column gets no automatic list";
    EXPECT_TRUE(Grid->HasFilterButton(1, 0));
    EXPECT_TRUE(Grid->HasFilterButton(2, 0)) << "an empty normal column still offers its clear entry";
    listsForFixed = true;
    EXPECT_TRUE(Grid->HasFilterButton(0, 0)) << "what the application lists for a fixed column shows";
    Click(*Grid, Button(0));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Marked"})) << "no clear entry nor values of the row headers";
}

TEST_F(GridFilterDropDownTest, TickedEntriesFilterTogetherAndStayTickedWhenReopened)
{
    Grid->SetFilterDropDownCheck(true);
    Click(*Grid, Button(1));
    Choose("apple");
    EXPECT_NE(Grid->FilterDropDownList(), nullptr) << "the check list stays open while ticking";
    Choose("fig tree");
    EXPECT_EQ(ShownColumn(), " apple fig tree");
    Click(*Grid, Grid->CellRect(2, 2).TopLeft());
    EXPECT_EQ(Grid->FilterDropDownList(), nullptr);
    Click(*Grid, Button(1));
    // The reopened list is built from the rows that pass the filter, so the values hidden by it
    // are missing.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"(All)", "apple", "fig tree"}));
    // Unticking one keeps the other, which the list shows ticked.
    Choose("apple");
    EXPECT_EQ(ShownColumn(), " fig tree");
    ASSERT_EQ(Grid->Filter().Count(), 1);
    // The blank is escaped with a backslash in the stored condition, which makes the entry match
    // as one literal text.
    EXPECT_EQ(Grid->Filter().GetItem(0)->Condition(), "fig\\ tree");
}

TEST_F(GridFilterDropDownTest, AGridFreedWithItsListOpenLeavesNoListBehind)
{
    Click(*Grid, Button(1));
    ASSERT_NE(Grid->FilterDropDownList(), nullptr);
    delete Grid;
    // The pointer belongs to the fixture; cleared, it no longer leads to the freed grid.
    Grid = nullptr;
    // A click on another control and a round of messages give a list that was left open the chance
    // to show itself.
    Click(*Other);
    Pump();
    EXPECT_EQ(ui::OpenPopup(), nullptr);
}

namespace {

// Hears when the component it watches is freed.
class TFreeWatch final : public TComponent {
public:
    // It has no owner, so the unique_ptr that holds a watch is the only one to free it.
    explicit TFreeWatch(TComponent& Watched) : TComponent(nullptr) { Watched.FreeNotification(this); }
    bool Freed = false;

protected:
    void HandleNotification(TComponent* AComponent, TOperation Operation) override
    {
        // The component is not compared, so one watch must be registered with one component only.
        if (Operation == opRemove) Freed = true;
        TComponent::HandleNotification(AComponent, Operation);
    }
};

} // namespace

// A program that asks a question before a chosen entry filters runs the question's message loop
// inside the choice, and the question taking the activation withdraws the list: the list stays
// until the choice that runs in it has returned, then goes.
TEST_F(GridFilterDropDownTest, AQuestionAskedInsideAChoiceFreesTheListOnlyAfterIt)
{
    // Starts as true, so the first case also fails if the handler is never called.
    bool freedInsideTheChoice = true;
    std::unique_ptr<TFreeWatch> watch;
    Grid->OnFilterSelect = [&](TObject*, int, int, std::string, std::string&) {
        // Stands for the question: the form loses the activation, then messages are handled while
        // the choice is still on the stack. A list freed here would be gone when the choice
        // returns into it.
        ui::PopupWatchDeactivated(Form);
        Pump();
        freedInsideTheChoice = watch->Freed;
    };
    const std::pair<const char*, std::function<void()>> choices[] = {
        {"click", [this] { Choose("apple"); }},
        {"Enter", [this] { Press(VK_RETURN); }},
    };
    for (const auto& [name, choose] : choices) {
        SCOPED_TRACE(name);
        Click(*Grid, Button(1));
        TCustomListBox* list = Grid->FilterDropDownList();
        ASSERT_NE(list, nullptr);
        Press(VK_DOWN);
        // The popup form that carries the list is watched, and each turn takes a new watch because
        // each opening makes a new form.
        watch = std::make_unique<TFreeWatch>(*list->GetParentForm());
        choose();
        EXPECT_FALSE(freedInsideTheChoice);
        // The list is freed from the message queue, so the messages have to run before the watch
        // can tell.
        Pump();
        EXPECT_TRUE(watch->Freed) << "the withdrawn list is freed once the choice returned";
        EXPECT_EQ(Grid->FilterDropDownList(), nullptr);
    }
}

TEST_F(GridFilterDropDownTest, ListSitsUnderTheButtonInsideTheGrid)
{
    struct Case {
        const char* Name;
        int Column;
        bool AutoSize, ColumnWidth;
    };
    const Case cases[] = {{"fixed size", 1, false, false}, {"as wide as the column", 2, false, true},
                          {"near the right edge", 3, false, false}, {"fitted to its entries", 1, true, false}};
    // The width of 300 pushes the column's right edge out, to reach the case where a list
    // beginning under the button would not fit into the grid.
    Grid->SetColWidths(3, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->FilterDropDown().SetAutoSize(c.AutoSize);
        Grid->FilterDropDown().SetColumnWidth(c.ColumnWidth);
        Click(*Grid, Button(c.Column));
        TCustomListBox* list = Grid->FilterDropDownList();
        ASSERT_NE(list, nullptr);
        const TCustomForm* popup = list->GetParentForm();
        const TRect cell = Grid->CellRect(c.Column, 0);
        // The popup is placed in screen coordinates; they are turned into the grid's to compare
        // with the cell.
        const TPoint at = Grid->ScreenToClient({popup->Left(), popup->Top()});
        EXPECT_EQ(at.Y, cell.Top + 16);
        if (c.ColumnWidth) {
            EXPECT_EQ(at.X, cell.Left);
            EXPECT_EQ(popup->Width(), cell.Right - cell.Left);
        } else if (c.AutoSize) {
            // The height is that of all the entries plus 4 pixels, so nothing has to scroll.
            EXPECT_EQ(popup->Height(), list->Count() * list->ItemHeight() + 4);
            EXPECT_LT(popup->Width(), 150);
        } else {
            EXPECT_EQ(popup->Width(), 150);
            EXPECT_EQ(popup->Height(), 150);
            // A list 150 wide that begins 16 pixels before the column's edge needs 134 pixels
            // beyond it. Where the grid has fewer, the list moves left until both right edges
            // meet.
            if (cell.Right - 16 + 150 > Grid->ClientWidth()) EXPECT_EQ(at.X + 150, cell.Right) << "ends at the column";
            else EXPECT_EQ(at.X, cell.Right - 16);
        }
        Grid->HideFilterDropDown();
    }
}

TEST_F(GridFilterDropDownTest, AltDownOpensTheCurrentColumnsListAndClosesIt)
{
    Grid->FocusCell(1, 2, true);
    Press(VK_DOWN, {ssAlt});
    ASSERT_NE(Grid->FilterDropDownList(), nullptr) << "the keyboard reaches the list";
    EXPECT_EQ(Entries().front(), "(All)");
    EXPECT_EQ(Grid->Row(), 2) << "the current cell stays";
    // End goes to the last entry, "pear", whose choice leaves the two rows that hold it.
    Press(VK_END);
    Press(VK_RETURN);
    EXPECT_EQ(ShownColumn(), " pear pear");

    Press(VK_DOWN, {ssAlt});
    ASSERT_NE(Grid->FilterDropDownList(), nullptr);
    Press(VK_DOWN, {ssAlt});
    EXPECT_EQ(Grid->FilterDropDownList(), nullptr) << "Alt+Down again closes it, choosing nothing";
    EXPECT_EQ(ShownColumn(), " pear pear");

    // Without a filter button the key is the grid's as before.
    Grid->SetFilterDropDownAuto(false);
    Press(VK_DOWN, {ssAlt});
    EXPECT_EQ(Grid->FilterDropDownList(), nullptr);
}

TEST_F(GridFilterDropDownTest, KeysWorkTheOpenListWhileTheGridKeepsTheFocus)
{
    // Enter and Esc belong to the open list, not to the form's buttons.
    auto* ok = new TButton(Form);
    ok->SetParent(Form);
    ok->SetBounds(510, 40, 80, 25);
    ok->SetDefault(true);
    auto* cancel = new TButton(Form);
    cancel->SetParent(Form);
    cancel->SetBounds(510, 70, 80, 25);
    cancel->SetCancel(true);
    int buttonClicks = 0;
    // Both buttons share one counter, so a single check at the end covers Enter and Esc.
    ok->OnClick = cancel->OnClick = [&](TObject*) { ++buttonClicks; };
    auto itemIndex = [this] { return Grid->FilterDropDownList()->ItemIndex(); };

    // Entries: "(All)", "7", ">5", "apple", "fig tree", "pear".
    Click(*Grid, Button(1));
    ASSERT_NE(Grid->FilterDropDownList(), nullptr);
    EXPECT_TRUE(Grid->Focused());
    // The list opens with "(All)" current, so the first Down gives 1. Page Down goes from 0
    // straight to 5, because all six entries fit on one page.
    const std::pair<unsigned short, int> moves[] = {
        {VK_DOWN, 1}, {VK_DOWN, 2}, {VK_END, 5}, {VK_UP, 4}, {VK_HOME, 0}, {VK_NEXT, 5}, {VK_PRIOR, 0}, {VK_DOWN, 1},
    };
    for (const auto& [key, expected] : moves) {
        Press(key);
        EXPECT_EQ(itemIndex(), expected) << "after key " << key;
    }
    EXPECT_EQ(Grid->Row(), 1) << "the grid's own cell stays";
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->FilterDropDownList(), nullptr);
    EXPECT_EQ(ShownColumn(), " >5");
    EXPECT_FALSE(EditorShown()) << "Enter's character opened no editor";
    Click(*Grid, Button(1));
    Press(VK_HOME);
    Press(VK_RETURN);
    EXPECT_EQ(ShownColumn(), " pear apple >5 7 pear fig tree");

    // The check list: Space ticks the item reached, Esc closes.
    Grid->SetFilterDropDownCheck(true);
    Click(*Grid, Button(1));
    EXPECT_EQ(itemIndex(), -1);
    // A check list opens with no current item, so four presses go from -1 to 3, which is "apple".
    for (int i = 0; i < 4; ++i) Press(VK_DOWN);
    Press(VK_SPACE);
    EXPECT_EQ(ShownColumn(), " apple");
    ASSERT_NE(Grid->FilterDropDownList(), nullptr) << "ticking keeps the list open";
    // The open list keeps its entries while ticks filter the grid, so the next item is still 4,
    // "fig tree".
    Press(VK_DOWN);
    Press(VK_SPACE);
    EXPECT_EQ(ShownColumn(), " apple fig tree");
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->FilterDropDownList(), nullptr);
    EXPECT_FALSE(EditorShown()) << "Space's character opened no editor";
    EXPECT_EQ(buttonClicks, 0);

    // Closed, Space and Esc are the grid's and the form's again.
    Press(VK_ESCAPE);
    // With no list to take it, Esc reaches the form's cancel button and the count goes from 0 to
    // 1.
    EXPECT_EQ(buttonClicks, 1);

    // A grid that edits after every arrow opens no editor under the list.
    SetOption(goEditing, true);
    // With this setting an arrow in the grid opens an editor, so a Down that slipped past the open
    // list would be seen at once.
    Grid->Navigation().SetAlwaysEdit(true);
    Click(*Grid, Button(1));
    Press(VK_DOWN);
    EXPECT_FALSE(EditorShown());
    Press(VK_ESCAPE);
    Press(VK_DOWN);
    EXPECT_TRUE(EditorShown()) << "closed, the arrows are the grid's again";
}
