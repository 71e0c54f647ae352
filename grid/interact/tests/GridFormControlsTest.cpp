// Form controls and anchors in HTML cells worked by mouse messages: check
// boxes and radio buttons rewrite the markup, edits and combos get an editor
// whose text goes back into the control, read-only cells only report.
#include "grid/interact/tests/GridEditingFixture.h"

#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/MaskEdit.h"
#include "grid/interact/DropLists.h"
#include "render/HTMLControls.h"
#include "render/HTMLRenderer.h"

using namespace backend::input;

namespace {

// Puts control and link markup into grid cells, works it with clicks and keys, and reads the
// result back out of the cell text. Control builds a tag, On asks the HTML renderer where that
// control lies so a click can hit it, and Value extracts its current value from the cell's markup.
// Clicks on controls are gathered in a list the tests compare with the expected reports. Time is
// advanced between some clicks because two quick ones count as a double click. The drop list test
// at the end uses none of this and builds its own form.
std::string Control(const char* Type, const char* ID, const char* Value, const char* Extra = "")
{
    return std::string("<CONTROL TYPE=\"") + Type + "\" ID=\"" + ID + "\" VALUE=\"" + Value + "\" WIDTH=\"80\"" +
           Extra + ">";
}

class GridFormControlsTest : public GridEditingTest {
protected:
    // Columns of 130 and rows of 30 leave room for a control 80 wide, with some text beside it.
    void SetUp() override
    {
        GridEditingTest::SetUp();
        for (int c = 1; c < 4; ++c) Grid->SetColWidths(c, 130);
        for (int r = 1; r < 5; ++r) Grid->SetRowHeights(r, 30);
        // The event passes the row before the column. The record turns them round, so a control in
        // column 2, row 3 would start with "2,3".
        Grid->OnControlClick = [this](TObject*, int row, int col, std::string id, std::string type, std::string value) {
            Clicks.push_back(std::to_string(col) + "," + std::to_string(row) + " " + id + " " + type + " " + value);
        };
    }
    // A point on the control ID of the cell: the renderer lays the text out
    // from the cell's left edge, as the grid draws it.
    TPoint On(int ACol, int ARow, const char* ID)
    {
        const TRect cell = Grid->CellRect(ACol, ARow);
        // The bitmap serves only to lend a canvas for laying out the text, so one pixel is enough.
        // It takes the grid's font because the control's place depends on the width of the text
        // before it.
        TBitmap probe(1, 1);
        probe.Canvas()->Font()->Assign(&Grid->Font());
        THTMLRenderParams params;
        params.HitTest = true;
        params.ControlID = ID;
        // Puts the hit point outside the text. The control is looked up by its ID, not by
        // position.
        params.XPos = -100;
        params.YPos = -100;
        THTMLRenderResult result;
        // Laid out from (0, 0) at the cell's width, so the resulting rectangle is relative to the
        // cell. That is why the cell's corner is added back below, with a few pixels more to land
        // inside the control.
        RenderHTMLText(probe.Canvas(), Grid->Cells(ACol, ARow), {0, 0, cell.Right - cell.Left, 100}, params, result);
        return {cell.Left + result.ControlRect.Left + 6, cell.Top + result.ControlRect.Top + 8};
    }
    std::string Value(int ACol, int ARow, const char* ID)
    {
        std::string value;
        return ReadControlValue(Grid->Cells(ACol, ARow), ID, value) ? value : "<none>";
    }
    std::vector<std::string> Clicks;
};

} // namespace

// A click on "true" gives "TRUE", because the lower-case text counts as off and is switched on;
// the next click gives "FALSE". For radio buttons, choosing r2 also clears r1 in the same cell.
TEST_F(GridFormControlsTest, CheckBoxesAndRadioButtonsRewriteTheirValues)
{
    Grid->SetCells(1, 1, Control("CHECK", "c", "true"));
    Click(*Grid, On(1, 1, "c"));
    EXPECT_EQ(Value(1, 1, "c"), "TRUE") << "only the exact text TRUE is on";
    // Keeps the next click from counting as the second half of a double click.
    AdvanceTime(1000);
    Click(*Grid, On(1, 1, "c"));
    EXPECT_EQ(Value(1, 1, "c"), "FALSE");
    Grid->SetCells(2, 2, Control("RADIO", "r1", "TRUE") + " " + Control("RADIO", "r2", "FALSE"));
    Click(*Grid, On(2, 2, "r2"));
    EXPECT_EQ(Value(2, 2, "r1"), "FALSE");
    EXPECT_EQ(Value(2, 2, "r2"), "TRUE");
    EXPECT_EQ(Clicks, (std::vector<std::string>{"1,1 c CHECK true", "1,1 c CHECK TRUE", "2,2 r2 RADIO FALSE"}))
        << "the value before the click is reported";
    EXPECT_EQ(Grid->CellControlEditor(), nullptr);
}

// No time passes between the clicks, so the second arrives as a double click, which could
// otherwise open the cell editor. The value goes from FALSE to TRUE and back.
TEST_F(GridFormControlsTest, ASecondQuickPressIsTheControlsTooAndOpensNoEditor)
{
    Grid->SetCells(1, 1, Control("CHECK", "c", "FALSE"));
    Click(*Grid, On(1, 1, "c"));
    Click(*Grid, On(1, 1, "c"));
    EXPECT_EQ(Value(1, 1, "c"), "FALSE") << "both presses toggle";
    EXPECT_FALSE(Grid->EditMode()) << "the markup is never handed to the cell editor";
    EXPECT_EQ(Clicks.size(), 2u);
}

TEST_F(GridFormControlsTest, ControlsOfCellsThatMayNotBeEditedOnlyReportTheClick)
{
    Grid->SetCells(1, 1, Control("CHECK", "c", "FALSE"));
    // The text in front moves the control away from the cell's left edge, leaving a spot where a
    // press misses it.
    Grid->SetCells(2, 1, "text " + Control("CHECK", "d", "FALSE"));
    std::vector<std::string> anchors;
    Grid->OnAnchorClick = [&](TObject*, int, int, std::string anchor, bool&) { anchors.push_back(anchor); };
    // Editing is refused in two ways: by the cell's read-only flag for column 1, and by the
    // handler for column 2. Both give the same result, an anchor click named "ctrl" and an
    // unchanged value.
    Grid->SetReadOnly(1, 1, true);
    Click(*Grid, On(1, 1, "c"));
    Grid->OnCanEditCell = [](TObject*, int, int, bool& canEdit) { canEdit = false; };
    Click(*Grid, On(2, 1, "d"));
    EXPECT_EQ(anchors, (std::vector<std::string>{"ctrl", "ctrl"}));
    EXPECT_EQ(Value(1, 1, "c"), "FALSE");
    EXPECT_EQ(Value(2, 1, "d"), "FALSE");
    // Beside its controls a press only selects the cell.
    Grid->OnCanEditCell = nullptr;
    Click(*Grid, {Grid->CellRect(2, 1).Left + 4, Grid->CellRect(2, 1).Top + 8});
    EXPECT_EQ((TPoint{Grid->Col(), Grid->Row()}), (TPoint{2, 1}));
    // Covers the whole test: the refused clicks are not reported as control clicks either.
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(anchors.size(), 2u);
}

// A grid that draws no markup shows a control's or a link's tags as text: a press where they
// would stand works neither, as a press on the same cells of a grid of markup does (addresses
// shown as links, which make a plain text one link, are off).
TEST_F(GridFormControlsTest, AGridThatDrawsNoMarkupTakesNoControlOrLinkFromItsTexts)
{
    Grid->SetURLShow(false);
    Grid->SetCells(1, 1, Control("CHECK", "c", "FALSE"));
    Grid->SetCells(2, 1, "<A HREF=\"note\">link</A>");
    // Both points are fixed before the loop, so the same pixels are pressed with markup off and
    // on.
    const TPoint onControl = On(1, 1, "c");
    const TPoint onLink{Grid->CellRect(2, 1).Left + 6, Grid->CellRect(2, 1).Top + 8};
    std::vector<std::string> anchors;
    Grid->OnAnchorClick = [&](TObject*, int, int, std::string anchor, bool& Open) {
        anchors.push_back(anchor);
        Open = false;
    };
    // The pass without markup has to come first, since the value and both lists carry over. It
    // must leave "FALSE" and empty lists, and the second pass then adds exactly one toggle and one
    // anchor.
    for (const bool markup : {false, true}) {
        Grid->SetEnableHTML(markup);
        Click(*Grid, onControl);
        AdvanceTime(1000);
        Click(*Grid, onLink);
        AdvanceTime(1000);
        EXPECT_EQ(Value(1, 1, "c"), markup ? "TRUE" : "FALSE") << (markup ? "markup" : "no markup");
        EXPECT_EQ(Clicks.size(), markup ? 1u : 0u);
        EXPECT_EQ(anchors, markup ? std::vector<std::string>{"note"} : std::vector<std::string>{});
    }
}

// Takes the three ways out of a control's editor: Enter stores the text, Esc drops it, and losing
// the focus stores it. The done list ends with two entries because the Esc reports nothing.
TEST_F(GridFormControlsTest, EditControlsGetAnEditorWhoseTextGoesBackIntoTheCell)
{
    Grid->SetCells(1, 1, "Name: " + Control("EDIT", "n", "Ann", " MAXLEN=\"5\""));
    Grid->SetCells(1, 2, Control("PASSWORD", "p", "pw"));
    std::vector<std::string> done;
    Grid->OnControlEditDone = [&](TObject*, int row, int col, std::string id, std::string, std::string value) {
        done.push_back(std::to_string(col) + "," + std::to_string(row) + " " + id + "=" + value);
    };
    Click(*Grid, On(1, 1, "n"));
    auto* edit = dynamic_cast<TCustomEdit*>(Grid->CellControlEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text(), "Ann");
    EXPECT_EQ(edit->PasswordChar(), 0u);
    Press(VK_END);
    // "Ann" has three characters and the limit is five, so just "ab" of the typed text fits.
    Type("abelle");
    Press(VK_RETURN);
    EXPECT_EQ(Value(1, 1, "n"), "Annab") << "no longer than MAXLEN";
    EXPECT_EQ(Grid->CellControlEditor(), nullptr);
    EXPECT_FALSE(EditorShown()) << "the Enter edits no cell";

    Click(*Grid, On(1, 2, "p"));
    edit = dynamic_cast<TCustomEdit*>(Grid->CellControlEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->PasswordChar(), U'*');
    Type("x");
    Press(VK_ESCAPE);
    EXPECT_EQ(Value(1, 2, "p"), "pw") << "Esc leaves the control as it was";

    // The editor closes, keeping its text, when the focus leaves it.
    AdvanceTime(1000);
    Click(*Grid, On(1, 2, "p"));
    Press(VK_END);
    Type("q");
    Other->SetFocus();
    // Lets the pending messages of the focus change run before the cell is read.
    Pump();
    EXPECT_EQ(Value(1, 2, "p"), "pwq");
    EXPECT_EQ(done, (std::vector<std::string>{"1,1 n=Annab", "1,2 p=pwq"}));
}

// The handler supplies the list and style when the editor opens. The stored "pear" is found at
// index 2, and edit = false gives a combo that cannot be typed into.
TEST_F(GridFormControlsTest, ComboControlsTakeTheirListAndStyleFromTheApplication)
{
    Grid->SetCells(2, 3, Control("COMBO", "k", "pear"));
    Grid->OnControlComboList = [](TObject*, int row, int col, std::string id, std::string, std::string,
                                  TStrings* values, bool& edit, int& dropCount) {
        EXPECT_EQ(row, 3);
        EXPECT_EQ(col, 2);
        EXPECT_EQ(id, "k");
        for (const char* v : {"apple", "fig", "pear"}) values->Add(v);
        edit = false;
        dropCount = 3;
    };
    std::vector<std::string> selected;
    Grid->OnControlComboSelect = [&](TObject*, int, int, int item, std::string id, std::string value) {
        selected.push_back(id + " " + std::to_string(item) + " " + value);
    };
    Click(*Grid, On(2, 3, "k"));
    auto* combo = dynamic_cast<TCustomComboBox*>(Grid->CellControlEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Style(), csDropDownList);
    EXPECT_EQ(combo->DropDownCount(), 3);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_TRUE(combo->DroppedDown());
    // One step up from index 2 reaches "fig" at index 1. The two Returns that follow yield a
    // single selection report, and the cell then holds "fig".
    Press(VK_UP);
    Press(VK_RETURN);
    Press(VK_RETURN);
    EXPECT_EQ(selected, (std::vector<std::string>{"k 1 fig"}));
    EXPECT_EQ(Value(2, 3, "k"), "fig");
}

// Tab stores field a as "one!" and opens an editor on field b of the same cell. A second Tab finds
// no further field, so the editor goes and the grid has the focus.
TEST_F(GridFormControlsTest, TabMovesToTheCellsNextFieldOrTheNextCell)
{
    Grid->SetCells(1, 1, Control("EDIT", "a", "one") + " " + Control("EDIT", "b", "two"));
    Click(*Grid, On(1, 1, "a"));
    ASSERT_NE(Grid->CellControlEditor(), nullptr);
    Press(VK_END);
    Type("!");
    Press(VK_TAB);
    EXPECT_EQ(Value(1, 1, "a"), "one!") << "Tab stores the field";
    auto* edit = dynamic_cast<TCustomEdit*>(Grid->CellControlEditor());
    ASSERT_NE(edit, nullptr) << "the input moved to the second field";
    EXPECT_EQ(edit->Text(), "two");
    Press(VK_TAB);
    EXPECT_EQ(Grid->CellControlEditor(), nullptr) << "after the last field the grid has the input";
    EXPECT_TRUE(Grid->Focused());
}

TEST_F(GridFormControlsTest, MaskControlsEditThroughTheirMask)
{
    // The mask has three parts: two digits, a dash and two digits; a 1 that keeps the dash in the
    // saved text; and the character shown for blanks. Typing 12x34 drops the x and passes over the
    // dash, giving "12-34".
    Grid->SetCells(1, 1, Control("MASK", "m", "", " PROP=\"00-00;1;_\""));
    Click(*Grid, On(1, 1, "m"));
    auto* edit = dynamic_cast<TMaskEdit*>(Grid->CellControlEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->EditText(), "__-__");
    Type("12x34");
    Press(VK_RETURN);
    EXPECT_EQ(Value(1, 1, "m"), "12-34") << "letters do not fit digit positions";
}

// A plain list hides itself once a choice is reported, while a check list stays visible so that
// several items can be ticked.
TEST(DropListTest, ChoosingHidesThePlainListAndTickingKeepsTheCheckListOpen)
{
    // This test has no fixture, so it installs the backend itself before it creates a form.
    backend::InstallHeadlessBackend();
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    auto* list = new TDropList(&form);
    list->SetParent(&form);
    list->SetBounds(0, 0, 100, 100);
    list->Items().Add("one");
    list->Items().Add("two");
    std::vector<int> chosen;
    list->OnSelect = [&](TObject*, int Item) { chosen.push_back(Item); };
    form.Show();
    list->SetFocus();
    backend::input::PressKey(form, VK_RETURN);
    EXPECT_EQ(chosen, std::vector<int>{-1}) << "Return with nothing selected reports -1";
    EXPECT_FALSE(list->Visible());
    // The Return has just hidden the list, so it must be shown again before an item can be
    // clicked.
    list->Show();
    backend::input::Click(*list, TPoint{list->ItemRect(1).Left + 2, list->ItemRect(1).Top + 2});
    EXPECT_EQ(chosen.back(), 1);

    auto* checks = new TDropCheckList(&form);
    checks->SetParent(&form);
    checks->SetBounds(100, 0, 100, 100);
    checks->Items().Add("one");
    checks->Items().Add("two");
    std::vector<int> ticks;
    // A tick is reported as -1, not as the item's index, so which items are ticked has to be read
    // from Checked.
    checks->OnSelect = [&](TObject*, int Item) { ticks.push_back(Item); };
    backend::input::Click(*checks, TPoint{checks->ItemRect(0).Left + 2, checks->ItemRect(0).Top + 2});
    // Separates the two clicks so that the second is a plain one.
    backend::input::AdvanceTime(1000);
    backend::input::Click(*checks, TPoint{checks->ItemRect(1).Left + 2, checks->ItemRect(1).Top + 2});
    EXPECT_EQ(ticks, (std::vector<int>{-1, -1}));
    EXPECT_TRUE(checks->Checked(0));
    EXPECT_TRUE(checks->Checked(1));
    EXPECT_TRUE(checks->Visible());
}
