// The drop-down cell editors over a grid: for every kind, a cell opened,
// a value chosen, committed by Enter, cancelled by Esc, refused by the
// validation (the editor stays open on the value), and the keys that leave.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/dropdown/DropDownForm.h"
#include "grid/QuillGrid.h"
#include "grid/face/GridEditorFactory.h"
#include "grideditors/GridDropDownEditors.h"
#include "grideditors/GridEditorRegistry.h"
#include "grid/settings/GridControlLook.h"
#include "grid/settings/MouseActions.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/VirtualKeys.h"

namespace grideditors::testing {

namespace {

// One kind: how its drop-down is prepared, the cell text it opens on, how
// a value is chosen in it and what the cell then holds.
struct KindCase {
    // Handed to the grid by the fixture's OnGetEditorType handler, through FKind, when column 1
    // asks which editor to use.
    TEditorType Kind;
    std::string Start;
    // May be empty for a kind that needs no items; OpenOn tests it before calling. It runs on an
    // editor that is already open, because the control is taken from the grid after F2.
    std::function<void(controls::TQuillCustomDropDown&)> Prepare;
    // Changes the value in the open editor and does not commit it, so the key pressed afterwards
    // decides between storing and cancelling. The looping tests call it without a check, so an
    // entry in Kinds() must fill it in.
    std::function<void(controls::TQuillCustomDropDown&)> Choose;
    // The cell text expected after a commit. It has to differ from Start, or a lost commit and a
    // cancelled edit would look the same.
    std::string Chosen;
};

// Builds a fresh table on each call. Some tests pick entries by position: 0 for the detail list, 1
// for the colour picker and 3 for the column grid. Add new kinds at the end, or adjust those
// indexes.
std::vector<KindCase> Kinds()
{
    return {
        {edDetailDropDown, "Apple",
         [](controls::TQuillCustomDropDown& d) {
             auto& detail = dynamic_cast<controls::TQuillDetailDropDown&>(d);
             // The tests open a kind more than once, and an editor that still has its items must
             // not get them twice: item 1 has to stay the only Banana.
             if (detail.Items().Count() > 0) return;
             detail.Items().Add()->SetCaption("Apple");
             detail.Items().Add()->SetCaption("Banana");
         },
         [](controls::TQuillCustomDropDown& d) { dynamic_cast<controls::TQuillDetailDropDown&>(d).SetItemIndex(1); },
         "Banana"},
        {edColorPickerDropDown, "Red", {},
         [](controls::TQuillCustomDropDown& d) {
             // The choice is made by colour value while the cell is expected to hold the colour's
             // name: clBlue is stored as "Blue".
             dynamic_cast<controls::TQuillColorPickerDropDown&>(d).SetSelectedColor(clBlue);
         },
         "Blue"},
        {edImagePickerDropDown, "0",
         [](controls::TQuillCustomDropDown& d) {
             auto& picker = dynamic_cast<controls::TQuillImagePickerDropDown&>(d);
             if (picker.Items().Count() > 0) return;
             // The items get image indexes 0 to 2 and no captions, so the cell holds the number:
             // it opens on "0", and choosing image 2 stores "2".
             for (int i = 0; i < 3; ++i) picker.Items().Add()->SetImageIndex(i);
         },
         [](controls::TQuillCustomDropDown& d) {
             dynamic_cast<controls::TQuillImagePickerDropDown&>(d).SetImageIndex(2);
         },
         "2"},
        {edQuillGridDropDown, "Lisbon",
         [](controls::TQuillCustomDropDown& d) {
             auto& g = dynamic_cast<TCustomQuillGridDropDown&>(d);
             if (g.Items().Count() > 0) return;
             g.Columns().Add()->SetHeader("City");
             // Lisbon becomes item 0 and Oslo item 1, so SetItemIndex(1) below picks Oslo. The
             // header "City" is a column title and takes no item index.
             for (const char* city : {"Lisbon", "Oslo"}) g.Items().Add()->Text().Add(city);
             g.EndUpdate();
         },
         [](controls::TQuillCustomDropDown& d) { dynamic_cast<TCustomQuillGridDropDown&>(d).SetItemIndex(1); },
         "Oslo"},
        {edTrackbarDropDown, "10", {},
         [](controls::TQuillCustomDropDown& d) { dynamic_cast<controls::TQuillTrackBarDropDown&>(d).SetText("30"); },
         "30"},
        {edMemoDropDown, "one", {},
         [](controls::TQuillCustomDropDown& d) {
             // Two memo lines become one cell text joined by a carriage return and line feed, with
             // no break after the last line: "two" and "lines" give "two\r\nlines".
             TStringList lines;
             lines.Add("two");
             lines.Add("lines");
             dynamic_cast<controls::TQuillMemoDropDown&>(d).SetMemoText(lines);
         },
         "two\r\nlines"},
        {edGridDropDown, "Lisbon",
         [](controls::TQuillCustomDropDown& d) {
             auto& g = dynamic_cast<controls::TQuillMultiColumnDropDown&>(d);
             if (g.Items().Count() > 0) return;
             g.Columns().Add()->SetHeader("City");
             for (const char* city : {"Lisbon", "Oslo"}) g.Items().Add()->Text().Add(city);
             g.EndUpdate();
         },
         [](controls::TQuillCustomDropDown& d) { dynamic_cast<controls::TQuillMultiColumnDropDown&>(d).SetItemIndex(1); },
         "Oslo"},
    };
}

} // namespace

// Gives each test a shown form with an editable grid of 3 columns and 4 rows. Column 1 uses the
// editor kind held in FKind, and most tests work on cell (1, 1), which leaves row 2 free below it
// for the tests that move down.
class GridDropDownEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The backend comes first because the form and grid need it. The keyboard state and
        // message queue are then reset so that a key held or a message posted in an earlier test
        // cannot reach this one.
        backend::InstallHeadlessBackend();
        ui::ResetKeyboardState();
        ui::ResetMessageQueue();
        // Puts the drop-down editors at the grid's disposal for the kinds the tests ask for.
        // TearDown replaces this registration with an empty one.
        RegisterGridEditors();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 600, 400);
        Grid = new TQuillStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetColCount(3);
        Grid->SetRowCount(4);
        // The options are read into a local set, extended and written back, so the grid's other
        // options keep their values. Without goEditing, F2 would have no edit to begin.
        TGridOptions options = Grid->Options();
        options.Include(goEditing);
        Grid->SetOptions(options);
        // FKind is read when the grid asks, not when the handler is set, so a test can switch
        // kinds on the same grid by assigning FKind before it opens the cell. Other columns keep
        // the kind passed in, which makes column 2 a plain cell for the Alt+Down test.
        Grid->OnGetEditorType = [this](TObject*, int ACol, int, TEditorType& Kind) {
            if (ACol == 1) Kind = FKind;
        };
        Form->Show();
        // The grid needs the focus before the first key, since Press sends keys to the form and
        // not to a chosen control.
        Grid->SetFocus();
    }
    void TearDown() override
    {
        // The form has no owner, so it is deleted here and takes the grid and the other components
        // it owns with it. Pumping afterwards handles messages still queued, so that they do not
        // wait for the next test.
        delete Form;
        backend::input::Pump();
        // An empty factory undoes RegisterGridEditors, which is not tied to this form and would
        // otherwise outlast the test.
        grid::RegisterCellEditorFactory({});
    }
    // Sends one key and then empties the message queue, so that work posted by the key, such as
    // closing an editor or moving the focus, is done before the test checks the result.
    void Press(unsigned short vk, TShiftState shift = {})
    {
        backend::input::PressKey(*Form, vk, shift);
        backend::input::Pump();
    }
    // Opens the kind's editor on cell (1, 1) holding Text.
    controls::TQuillCustomDropDown* OpenOn(const KindCase& c)
    {
        // Must be set before F2, because the grid asks for the editor kind while it opens the
        // cell.
        FKind = c.Kind;
        // Rewriting the text and the focus makes each call start from the same state, whatever the
        // previous round stored and wherever it moved. A test can therefore call OpenOn
        // repeatedly. Cell colours and shapes are not reset.
        Grid->SetCells(1, 1, c.Start);
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        // Gives null when no editor opened or when it is not a drop-down. Callers check for that
        // before they use the result.
        auto* editor = dynamic_cast<controls::TQuillCustomDropDown*>(Grid->EditCtrl());
        if (editor && c.Prepare) {
            c.Prepare(*editor);
            // Loaded again now that the list holds the cell's value.
            dynamic_cast<grid::ICellEditorLink*>(editor)->LoadCellText(c.Start);
        }
        return editor;
    }

    TForm* Form = nullptr;
    TQuillStringGrid* Grid = nullptr;
    // Starts as the plain kind, so a test that does not set it gets no drop-down in column 1.
    TEditorType FKind = edNormal;
};

// Runs the kinds one after another through the same cell, so it also shows that the grid can
// change from one editor kind to the next.
TEST_F(GridDropDownEditorsTest, EachKindOpensOnItsCellAndEnterStoresTheChosenValueAndMovesOn)
{
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.Kind);
        controls::TQuillCustomDropDown* editor = OpenOn(c);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->Visible());
        EXPECT_TRUE(editor->Focused());
        EXPECT_TRUE(Grid->EditMode());
        // Compared before anything is chosen: loading the text and reading it back must give the
        // same text, for instance "0" for the image picker, or merely opening a cell would alter
        // it.
        EXPECT_EQ(dynamic_cast<grid::ICellEditorLink*>(editor)->CellValue(), c.Start);
        c.Choose(*editor);
        Press(VK_RETURN);
        EXPECT_FALSE(Grid->EditMode());
        // The editor is read after the edit has ended, so this relies on the grid hiding the
        // control rather than destroying it.
        EXPECT_FALSE(editor->Visible());
        EXPECT_EQ(Grid->Cells(1, 1), c.Chosen);
        EXPECT_TRUE(Grid->Focused());
    }
}

TEST_F(GridDropDownEditorsTest, EscLeavesTheCellAsItWasAndUpAndDownStoreAndMove)
{
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.Kind);
        controls::TQuillCustomDropDown* editor = OpenOn(c);
        ASSERT_NE(editor, nullptr);
        c.Choose(*editor);
        // One Esc is enough here because the popup was not opened. With an open popup the first
        // Esc goes to the popup.
        Press(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), c.Start);

        // OpenOn puts Start back and returns to row 1, so the Down half does not depend on how the
        // Esc half ended.
        editor = OpenOn(c);
        c.Choose(*editor);
        // With the popup closed, Down belongs to the grid: the value is stored in (1, 1) and the
        // row goes from 1 to 2.
        Press(VK_DOWN);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Row(), 2);
        EXPECT_EQ(Grid->Cells(1, 1), c.Chosen) << "Down stored the chosen value";
    }
}

// Alt+Down on a drop-down cell opens its editor with the popup dropped, as in the open editor;
// on a plain cell it moves down as Down does.
TEST_F(GridDropDownEditorsTest, AltDownOnADropDownCellOpensItsEditorDropped)
{
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.Kind);
        // The steps of OpenOn are repeated without F2, because here Alt+Down itself must begin the
        // edit. Prepare is not run either, so the popup has to drop even when the list has not
        // been filled.
        FKind = c.Kind;
        Grid->SetCells(1, 1, c.Start);
        Grid->FocusCell(1, 1, true);
        Press(VK_DOWN, TShiftState{ssAlt});
        auto* editor = dynamic_cast<controls::TQuillCustomDropDown*>(Grid->EditCtrl());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(Grid->EditMode());
        EXPECT_TRUE(editor->DroppedDown());
        EXPECT_EQ(Grid->Row(), 1) << "the grid stayed on the cell";
        // The first Esc closes the popup and the second ends the edit. After a single one the grid
        // would still be in edit mode.
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), c.Start);
    }
    // Column 2 is not given FKind by the handler, so its cell has no drop-down to open and the
    // same key moves from row 1 to row 2.
    Grid->FocusCell(2, 1, true);
    Press(VK_DOWN, TShiftState{ssAlt});
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Row(), 2) << "a plain cell moves down";
}

TEST_F(GridDropDownEditorsTest, WhileThePopupIsOpenItsListTakesTheKeys)
{
    // Holds the kinds whose popup is a list to step through, with the text one item below Start.
    // For images that is "1", not the "2" that Choose would pick. Kinds absent from the map are
    // skipped.
    const std::map<TEditorType, std::string> next{
        {edDetailDropDown, "Banana"}, {edImagePickerDropDown, "1"}, {edQuillGridDropDown, "Oslo"}, {edGridDropDown, "Oslo"}};
    for (const KindCase& c : Kinds()) {
        const auto found = next.find(c.Kind);
        if (found == next.end()) continue;
        SCOPED_TRACE(c.Kind);
        controls::TQuillCustomDropDown* editor = OpenOn(c);
        ASSERT_NE(editor, nullptr);
        Press(VK_DOWN, {ssAlt});
        ASSERT_TRUE(editor->DroppedDown());
        // The same key that left the cell with the popup closed now moves the list's mark, so the
        // row checked below must still be 1.
        Press(VK_DOWN);
        EXPECT_TRUE(editor->DroppedDown()) << "Down moves in the list";
        EXPECT_TRUE(Grid->EditMode());
        EXPECT_EQ(Grid->Row(), 1);
        // A single Enter does both jobs: it closes the popup with the marked item and stores that
        // item in the cell.
        Press(VK_RETURN);
        EXPECT_FALSE(editor->DroppedDown());
        EXPECT_FALSE(Grid->EditMode()) << "Enter takes the item and stores it";
        EXPECT_EQ(Grid->Cells(1, 1), found->second);

        // Esc drops the choice and closes the list alone; a second Esc leaves the cell as it was.
        editor = OpenOn(c);
        Press(VK_DOWN, {ssAlt});
        Press(VK_DOWN);
        Press(VK_ESCAPE);
        EXPECT_FALSE(editor->DroppedDown());
        EXPECT_TRUE(Grid->EditMode()) << "Esc on the open list closed the editor too";
        Press(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), c.Start);
    }
}

TEST_F(GridDropDownEditorsTest, DirectComboDropOpensThePopupAndItsButtonsReachTheGrid)
{
    // The grid's settings are made before the cell is opened, since the test expects the editor to
    // show them from the moment it appears.
    Grid->MouseActions().SetDirectComboDrop(true);
    Grid->ControlLook().DropDownHeader().Caption = "Pick a fruit";
    Grid->ControlLook().DropDownFooter().SetVisible(false);
    const KindCase detail = Kinds()[0];
    controls::TQuillCustomDropDown* editor = OpenOn(detail);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->DroppedDown());
    EXPECT_EQ(editor->DropDownHeader().Caption, "Pick a fruit") << "the header and footer of the grid's look";
    EXPECT_FALSE(editor->DropDownFooter().Visible());
    std::vector<std::string> clicks;
    // The grid's event carries the cell as well as the button. The editor's own event has just the
    // button, so the column and row must be added on the way.
    Grid->OnDropDownHeaderButtonClick = [&](TObject*, int c, int r, int b) {
        clicks.push_back("header " + std::to_string(c) + "," + std::to_string(r) + " " + std::to_string(b));
    };
    Grid->OnDropDownFooterButtonClick = [&](TObject*, int, int, int b) { clicks.push_back("footer " + std::to_string(b)); };
    // The editor's events are raised directly instead of clicking. Button 2 on the editor in cell
    // (1, 1) must arrive as "header 1,1 2".
    editor->OnDropDownHeaderButtonClick(editor, 2);
    editor->OnDropDownFooterButtonClick(editor, 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"header 1,1 2", "footer 0"}));
    Press(VK_ESCAPE);
}

TEST_F(GridDropDownEditorsTest, AnImageNamedByItsCaptionIsMarkedAndWrittenBackByName)
{
    // Whether a choice is stored as a caption or a number follows the cell's own text, or the cell
    // below when it is empty. "Square" marks item 1 and stores "Triangle"; "0" stores "2" despite
    // "Circle" below. An empty cell stores a name above "Circle" and a number above "1". "Hexagon"
    // matches no item, so nothing is marked and the number is stored.
    struct TCase {
        std::string Start;
        std::string Below; // the column's cell under the edited one
        int Marked;        // the item marked when the editor opens
        std::string Stored;
    };
    const TCase cases[] = {
        {"Square", "", 1, "Triangle"},
        {"0", "Circle", 0, "2"},
        {"", "Circle", -1, "Triangle"},
        {"", "1", -1, "2"},
        {"Hexagon", "", -1, "2"},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE("cell \"" + t.Start + "\" above \"" + t.Below + "\"");
        // Set before opening, so that the cell below already has its text when the editor loads.
        // Each round overwrites it, also with an empty text, so no neighbour is left from the
        // round before.
        Grid->SetCells(1, 2, t.Below);
        const KindCase c{edImagePickerDropDown, t.Start,
                         [](controls::TQuillCustomDropDown& d) {
                             auto& picker = dynamic_cast<controls::TQuillImagePickerDropDown&>(d);
                             if (picker.Items().Count() > 0) return;
                             for (const char* name : {"Circle", "Square", "Triangle"}) {
                                 controls::TImageItem* item = picker.Items().Add();
                                 // Count already includes the item just added, so subtracting one
                                 // gives its own position: Circle 0, Square 1, Triangle 2. Image
                                 // index and item index thus agree.
                                 item->SetImageIndex(picker.Items().Count() - 1);
                                 item->SetCaption(name);
                             }
                         },
                         {}, {}};
        auto* picker = dynamic_cast<controls::TQuillImagePickerDropDown*>(OpenOn(c));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->ItemIndex(), t.Marked);
        // The case leaves Choose empty and picks by item index instead. Item 2 is Triangle, and it
        // is marked in none of the cases at opening, so it is a real change each time.
        picker->SetItemIndex(2);
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(1, 1), t.Stored);
    }
}

TEST_F(GridDropDownEditorsTest, AShapeCellsColourEditorOpensOnTheShapesFill)
{
    const KindCase colour = Kinds()[1];
    // The first colour is the fill and the one expected in the editor; the second differs, so that
    // mixing them up would show. OpenOn is not used because it would write text to (1, 1) and
    // reload the editor from text, while the colour here comes from the shape in (1, 2).
    Grid->AddShape(1, 2, csRectangle, clTeal, clGreen, haLeft, vaTop);
    FKind = colour.Kind;
    Grid->FocusCell(1, 2, true);
    Press(VK_F2);
    auto* editor = dynamic_cast<controls::TQuillColorPickerDropDown*>(Grid->EditCtrl());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->SelectedColor(), clTeal);
    Press(VK_ESCAPE);
}

TEST_F(GridDropDownEditorsTest, AColourCellTakesTheChosenColourOnlyWhenTheValueIsStored)
{
    const KindCase colour = Kinds()[1];
    // Opens the cell and picks a colour without committing, leaving the next key or focus change
    // to settle it. The null check is needed because EXPECT_NE reports a failure and carries on.
    auto choose = [&](TColor c) {
        auto* editor = dynamic_cast<controls::TQuillColorPickerDropDown*>(OpenOn(colour));
        EXPECT_NE(editor, nullptr);
        if (editor) editor->SetSelectedColor(c);
    };
    choose(clBlue);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "Blue");
    EXPECT_EQ(Grid->Colors(1, 1), clBlue);

    // The steps build on each other: the cell is still blue from the stored choice, and OpenOn
    // resets its text but not its colour, so lime must leave no trace after Esc.
    choose(clLime);
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Colors(1, 1), clBlue) << "Esc keeps the colour";

    // A colour left by an arrow is stored whole: its name and its colour.
    choose(clTeal);
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Cells(1, 1), "Teal");
    EXPECT_EQ(Grid->Colors(1, 1), clTeal);
    // Blue is stored again so that the refused yellow below can be told apart from both the old
    // teal and the kept colour.
    choose(clBlue);
    Press(VK_RETURN);

    Grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& Valid) { Valid = false; };
    choose(clYellow);
    Press(VK_RETURN);
    EXPECT_TRUE(Grid->EditMode()) << "refused";
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Colors(1, 1), clBlue) << "a refused value sets no colour";
    // The refusing handler must go before the next step, or the value could not be stored when the
    // focus leaves.
    Grid->OnCellValidate = nullptr;

    // Leaving by the focus stores too; a shape cell takes the colour as its fill.
    Grid->AddShape(1, 1, csCircle, clRed, clBlack, haCenter, vaCenter);
    choose(clFuchsia);
    Grid->SetFocus();
    backend::input::Pump();
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->GetShapeColor(1, 1), clFuchsia);
    // The shape took fuchsia as its fill, while the cell's own colour is still the blue stored
    // earlier: the choice goes to one of the two, not both.
    EXPECT_EQ(Grid->Colors(1, 1), clBlue);
}

TEST_F(GridDropDownEditorsTest, ARefusedValueKeepsTheEditorOpenOnItAndTheCellUnchanged)
{
    // Refuses whatever value arrives, so the outcome depends on the editor and grid alone and not
    // on the text of a kind.
    Grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& Valid) { Valid = false; };
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.Kind);
        controls::TQuillCustomDropDown* editor = OpenOn(c);
        ASSERT_NE(editor, nullptr);
        c.Choose(*editor);
        Press(VK_RETURN);
        EXPECT_TRUE(Grid->EditMode());
        EXPECT_TRUE(editor->Visible());
        EXPECT_EQ(dynamic_cast<grid::ICellEditorLink*>(editor)->CellValue(), c.Chosen);
        EXPECT_EQ(Grid->Cells(1, 1), c.Start);
        // Cancelling is the way out of a refused edit, and it must work with the refusing handler
        // still set, or the next kind could not open.
        Press(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditMode());
    }
}

TEST_F(GridDropDownEditorsTest, TheFocusLeavingStoresAndTheOpenPopupKeepsTheEditorOpen)
{
    // Owned by the form and so freed with it. It lies to the right of the grid, which ends at 500,
    // and serves as a place outside the grid for the focus to go.
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(510, 10, 80, 21);
    const KindCase c = Kinds()[3];
    auto* editor = dynamic_cast<TCustomQuillGridDropDown*>(OpenOn(c));
    ASSERT_NE(editor, nullptr);
    Press(VK_DOWN, {ssAlt});
    ASSERT_TRUE(editor->DropDownForm()->Visible());
    // A click in the list chooses; the edit stays open with the choice.
    // Pressed where the pointer is, as the display reports it to the popup.
    const TRect r = editor->GetColGrid()->CellRect(0, 2);
    // The middle of row 2 is used, which is Oslo because row 0 holds the header. The point goes
    // from the inner grid to the screen and then to the popup form, as the mouse calls below
    // expect the popup's coordinates.
    const TPoint at = editor->GetColGrid()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    const TPoint onPopup = editor->DropDownForm()->ScreenToClient(at);
    backend::input::SurfaceMouse(*editor->DropDownForm(), WM_LBUTTONDOWN, onPopup);
    backend::input::SurfaceMouse(*editor->DropDownForm(), WM_LBUTTONUP, onPopup);
    backend::input::Pump();
    EXPECT_FALSE(editor->DropDownForm()->Visible());
    // A click in the list differs from Enter: it closes the popup and puts the choice in the
    // editor, but the cell is written later, when the focus moves to the other control.
    EXPECT_TRUE(Grid->EditMode());
    EXPECT_EQ(editor->Text(), "Oslo");
    other->SetFocus();
    backend::input::Pump();
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), "Oslo");
}

TEST_F(GridDropDownEditorsTest, ChangesAndChoicesReachTheGridsEvents)
{
    std::string changed;
    Grid->OnEditChange = [&](TObject*, int, int, std::string Value) { changed = Value; };
    TColor chosenColor = clNone;
    Grid->OnColorSelect = [&](TObject*, int, int, TColor Color, std::string) { chosenColor = Color; };
    const std::vector<KindCase> kinds = Kinds();
    OpenOn(kinds[0]);
    // One letter is typed and the event reports "Banana": the text passed on is the one completed
    // from the list, not the bare "B".
    backend::input::TypeText(*Form, "B");
    backend::input::Pump();
    EXPECT_EQ(changed, "Banana");
    Press(VK_ESCAPE);

    auto* colour = dynamic_cast<controls::TQuillColorPickerDropDown*>(OpenOn(kinds[1]));
    ASSERT_NE(colour, nullptr);
    // The reported colour is compared with the editor's own, so the test does not depend on which
    // colour stands at index 3.
    colour->SetItemIndex(3);
    EXPECT_EQ(chosenColor, colour->SelectedColor());
    Press(VK_ESCAPE);
    auto* gridEditor = dynamic_cast<TGridQuillGridDropDown*>(OpenOn(kinds[3]));
    ASSERT_NE(gridEditor, nullptr);
    EXPECT_EQ(gridEditor->Grid(), gridEditor->GetColGrid());
    Press(VK_ESCAPE);
}

// With MouseActions.CaretPositioning an edit begun by a double click takes the
// caret where the pointer is, in the kinds that type their value; one begun
// by a key selects as ever.
TEST_F(GridDropDownEditorsTest, ADoubleClickPutsTheCaretUnderThePointer)
{
    FKind = edMemoDropDown;
    Grid->MouseActions().SetCaretPositioning(true);
    Grid->SetCells(1, 1, "abcdefgh");
    // Another cell is focused first, so the double click both moves to (1, 1) and begins its edit.
    Grid->FocusCell(1, 2, true);
    const TRect r = Grid->CellRect(1, 1);
    const TPoint at{r.Left + 20, (r.Top + r.Bottom) / 2};
    backend::input::DoubleClick(*Grid, at);
    backend::input::Pump();
    auto* editor = dynamic_cast<controls::TQuillCustomDropDown*>(Grid->EditCtrl());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Focused());
    EXPECT_EQ(editor->SelLength(), 0);
    EXPECT_GT(editor->SelStart(), 0);
    // The clicked point is in the grid's coordinates and the editor answers in its own, so it is
    // converted by way of the screen.
    const TPoint local = editor->ScreenToClient(Grid->ClientToScreen(at));
    // EM_CHARFROMPOS returns the character index in the low word and the line in the high word;
    // the mask keeps the index.
    EXPECT_EQ(editor->SelStart(), editor->Perform(EM_CHARFROMPOS, 0, MakeLParam(local.X, local.Y)) & 0xFFFF);
    Press(VK_ESCAPE);

    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    // 8 is the length of "abcdefgh", so the whole text is selected. The pointer from the first
    // edit is used again, which relies on the grid reopening the same control.
    EXPECT_EQ(editor->SelLength(), 8) << "a key-begun edit placed the caret by the pointer";
}

TEST_F(GridDropDownEditorsTest, EnterOnACalculatorCellStoresThePendingResult)
{
    FKind = edCalculatorDropDown;
    Grid->SetCells(1, 1, "");
    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    ASSERT_NE(dynamic_cast<TGridCalculatorDropDown*>(Grid->EditCtrl()), nullptr);
    // The addition is still pending after the 3, so Enter has to complete it before the value is
    // stored; otherwise the cell would miss the sum.
    backend::input::TypeText(*Form, "2+3");
    backend::input::Pump();
    Press(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    // 2 + 3, completed by Enter, in the calculator's two decimals.
    EXPECT_EQ(Grid->Cells(1, 1), "5.00");
}

TEST_F(GridDropDownEditorsTest, TheGridEditorShowsItsInnerGrid)
{
    auto* gridEditor = dynamic_cast<TGridQuillGridDropDown*>(OpenOn(Kinds()[3]));
    ASSERT_NE(gridEditor, nullptr);
    EXPECT_EQ(gridEditor->Grid(), gridEditor->GetColGrid());
}

// The editor library registers its editors' classes when it starts; one
// made by name with the grid as its owner is the grid's editor of its kind.
TEST_F(GridDropDownEditorsTest, EditorsMadeByNameAreTheGridsEditorsOfTheirKind)
{
    for (const char* name : {"TGridTrackbarDropDown", "TGridMemoDropDown", "TGridCalculatorDropDown",
                             "TGridTimepickerDropDown", "TGridDetailPickerDropDown", "TGridGridDropDown",
                             "TGridColorDropDown", "TGridImageDropDown", "TGridDateTimePicker"}) {
        // Made without an owner, so the unique_ptr is what frees it. This half checks that the
        // name is registered and that the object reports that same name as its class.
        std::unique_ptr<TComponent> made(CreateRegisteredComponent(name, nullptr));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->ClassName(), name);
    }
    const std::map<TEditorType, const char*> names = {
        {edDetailDropDown, "TGridDetailPickerDropDown"}, {edColorPickerDropDown, "TGridColorDropDown"},
        {edImagePickerDropDown, "TGridImageDropDown"},   {edTrackbarDropDown, "TGridTrackbarDropDown"},
        {edMemoDropDown, "TGridMemoDropDown"},           {edGridDropDown, "TGridGridDropDown"},
    };
    for (const KindCase& c : Kinds()) {
        const auto name = names.find(c.Kind);
        if (name == names.end()) continue;
        SCOPED_TRACE(name->second);
        // Made before the cell is opened and owned by the grid, which therefore frees it. OpenOn
        // must then return this very object, showing that the grid adopted it instead of making a
        // second editor of that kind.
        TComponent* made = CreateRegisteredComponent(name->second, Grid);
        controls::TQuillCustomDropDown* editor = OpenOn(c);
        ASSERT_EQ(editor, made);
        c.Choose(*editor);
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(1, 1), c.Chosen);
    }
}

} // namespace grideditors::testing
