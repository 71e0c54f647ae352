// The wrapped editors' own keys and their start: the page keys and End in
// combos and edits with a button, the button editor's arrows and Esc, the
// combo's caret when it takes the focus, the caret under the pointer after
// a click, and the spin button half a press hit.
#include "grid/interact/tests/GridEditingFixture.h"

#include <vector>

#include "grid/settings/MouseActions.h"
#include "grid/interact/GridEditorWrappers.h"
#include "grid/model/ControlLook.h"

using namespace backend::input;

namespace {

// Opens the in-place editors that wrap other controls over a grid cell, drives them with simulated
// keys and clicks, and reads back the cell, the edit mode, the selection and the logged events. A
// handler installed before each test answers the grid's question for an editor type from one
// shared field, so a test chooses its editor by setting that field before it opens the cell. The
// loops over several cases close the edit at the end of each turn, so that the next turn opens a
// new one.
class GridEditorWrapperKeysTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        // The field is read at the moment the grid asks, so a later change counts from the next
        // opening without a new handler.
        Grid->OnGetEditorType = [this](TObject*, int, int, TEditorType& k) { k = Kind; };
        // The order matters to the combo tests: Apple is item 0, Apricot 1 and Pear 2.
        for (const char* item : {"Apple", "Apricot", "Pear"}) Grid->AddComboString(item);
    }
    // The caret the character under a point of the grid would take in the editor.
    int CharAt(TCustomEdit& Editor, TPoint At)
    {
        // The editor has a client origin of its own, so the grid's point goes through screen
        // coordinates.
        const TPoint local = Editor.ScreenToClient(Grid->ClientToScreen(At));
        // EM_CHARFROMPOS returns the character index in the low word and the line in the high
        // word; the mask keeps the index alone.
        return static_cast<int>(Editor.Perform(EM_CHARFROMPOS, 0, MakeLParam(local.X, local.Y)) & 0xFFFF);
    }
    TEditorType Kind = edNormal;
};

} // namespace

TEST_F(GridEditorWrapperKeysTest, PageKeysEndTheEditWhereItStandsAndEndStaysInTheText)
{
    // Ends tells whether the key closes the edit and stores the text; when false the editor must
    // stay open and only its caret moves.
    struct TCase {
        const char* Name;
        TEditorType Kind;
        unsigned short Key;
        bool Ends;
    };
    const TCase cases[] = {
        {"closed edit-field combo, Page Down", edComboEdit, VK_NEXT, true},
        {"closed edit-field combo, Page Up", edComboEdit, VK_PRIOR, true},
        {"closed edit-field combo, End", edComboEdit, VK_END, false},
        {"edit with a button, Page Down", edEditBtn, VK_NEXT, true},
        {"edit with a button, Page Up", edNumericEditBtn, VK_PRIOR, true},
        {"edit with a button, End", edEditBtn, VK_END, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Kind = c.Kind;
        // Both the old text and the typed one are digits, so the numeric kind in the table can
        // take them like the others.
        Grid->SetCells(1, 2, "12");
        Grid->FocusCell(1, 2, true);
        Press(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        auto* editor = dynamic_cast<TCustomEdit*>(Grid->EditCtrl());
        ASSERT_NE(editor, nullptr);
        // With all of the text selected, typing replaces it, so the editor holds "34" and not
        // "1234", whatever selection it opened with.
        editor->SelectAll();
        Type("34");
        // From position 0 the caret has a way to go, so End reaching 2 proves that the editor
        // itself handled the key.
        editor->SetSelStart(0);
        Press(c.Key);
        EXPECT_EQ(!Grid->EditMode(), c.Ends);
        EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{1, 2})) << "no key here moves the grid";
        if (c.Ends) {
            EXPECT_EQ(Grid->Cells(1, 2), "34") << "the typed value is stored";
            EXPECT_TRUE(Grid->Focused());
        } else {
            EXPECT_EQ(editor->SelStart(), 2) << "End goes to the end of the text";
            // Esc drops the typed "34", so the cell shows its old "12" again and the next case
            // starts with no edit open.
            Press(VK_ESCAPE);
            EXPECT_EQ(Grid->Cells(1, 2), "12");
        }
    }
}

TEST_F(GridEditorWrapperKeysTest, AKeyClosingADroppedListCommitsOnceWithDirectComboClose)
{
    Kind = edComboEdit;
    Grid->MouseActions().SetDirectComboClose(true);
    std::vector<std::string> log;
    Grid->OnComboCloseUp = [&](TObject*, int, int) { log.push_back("CloseUp"); };
    Grid->OnEditingDone = [&](TObject*) { log.push_back("EditingDone"); };
    Grid->OnCellValidate = [&](TObject*, int, int, std::string& v, bool&) { log.push_back("Validate " + v); };
    Press(VK_F2);
    auto* combo = Grid->Combobox();
    ASSERT_EQ(Grid->EditCtrl(), combo);
    combo->SetDroppedDown(true);
    ASSERT_TRUE(combo->DroppedDown());
    // The item is picked in code while the list is open; the value is committed only by the Enter
    // that follows.
    combo->SetItemIndex(2);
    Press(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), "Pear");
    // The whole log is compared, so a second validation or a second EditingDone would fail here,
    // and so would a close-up reported before the validation.
    EXPECT_EQ(log, (std::vector<std::string>{"Validate Pear", "CloseUp", "EditingDone"}));
    EXPECT_TRUE(Grid->MouseActions().DirectComboClose()) << "switched on again after the key";
    EXPECT_TRUE(Grid->Focused());
}

TEST_F(GridEditorWrapperKeysTest, EnterInADroppedListStoresTheItemTheArrowsHighlighted)
{
    for (const TEditorType kind : {edComboList, edComboEdit}) {
        SCOPED_TRACE(kind == edComboList ? "list style" : "edit-field style");
        Kind = kind;
        // The first turn leaves "Pear" in the cell. Setting "Apple" again makes both turns start
        // from item 0, from where two presses of Down lead over Apricot to Pear.
        Grid->SetCells(1, 1, "Apple");
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        auto* combo = Grid->Combobox();
        ASSERT_EQ(Grid->EditCtrl(), combo);
        combo->SetDroppedDown(true);
        Press(VK_DOWN);
        Press(VK_DOWN);
        ASSERT_TRUE(combo->DroppedDown()) << "the arrows stay in the open list";
        Press(VK_RETURN);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_EQ(Grid->Cells(1, 1), "Pear");
    }
}

TEST_F(GridEditorWrapperKeysTest, TheButtonEditorHandsArrowsToTheGridAndEscTakesBackItsClicks)
{
    Kind = edButton;
    Grid->SetCells(1, 2, "old");
    std::vector<std::string> keys;
    Grid->OnKeyDown = [&](TObject*, unsigned short& k, TShiftState) { keys.push_back("down " + std::to_string(k)); };
    Grid->OnKeyUp = [&](TObject*, unsigned short& k, TShiftState) { keys.push_back("up " + std::to_string(k)); };
    // What the handler writes to its string parameter becomes the cell's text as soon as the
    // button is clicked.
    Grid->OnEllipsClick = [](TObject*, int, int, std::string& s) { s = "clicked"; };

    Grid->FocusCell(1, 2, true);
    Press(VK_F2);
    TGridButton* button = Grid->GridButton();
    ASSERT_EQ(Grid->EditCtrl(), button);
    // F2 was heard by the grid as well; the log starts anew so that its first entries belong to
    // the arrow.
    keys.clear();
    Press(VK_DOWN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(button->Visible());
    EXPECT_FALSE(button->Enabled());
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Grid->Row(), 3) << "the grid moved by the arrow";
    // The grid hears the key go down and up before the key's own release reaches it.
    ASSERT_GE(keys.size(), 2u);
    // 40 is the code of VK_DOWN. Only the first two entries are compared, because the key's own
    // release may add another once the grid has the focus.
    EXPECT_EQ(keys[0], "down 40");
    EXPECT_EQ(keys[1], "up 40");

    Grid->FocusCell(1, 2, true);
    Press(VK_F2);
    button->Click();
    keys.clear();
    // The click has already written to the cell although the edit is still open, so Esc has a
    // stored value to take back and not just an editor's text.
    EXPECT_EQ(Grid->Cells(1, 2), "clicked");
    Press(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 2), "old") << "Esc takes back what the click wrote";
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"down 27", "up 27"})) << "and the grid is told of Esc";

    keys.clear();
    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    Press(VK_UP);
    EXPECT_FALSE(Grid->EditMode()) << "on the first row the arrow moves nothing and still closes";
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(GridEditorWrapperKeysTest, TheEditWithAButtonTellsTheGridOfTheKeysThatStayInIt)
{
    Kind = edEditBtn;
    std::vector<unsigned short> keys;
    Grid->OnKeyDown = [&](TObject*, unsigned short& k, TShiftState) { keys.push_back(k); };
    Press(VK_F2);
    ASSERT_EQ(Grid->EditCtrl(), Grid->EditBtn());
    // Drops what opening the editor logged, so that the final comparison covers only the keys
    // pressed from here on.
    keys.clear();
    Press(VK_LEFT);
    Press('A');
    Press(VK_RETURN, TShiftState{ssCtrl});
    EXPECT_TRUE(Grid->EditMode()) << "with Ctrl Enter is the field's";
    Press(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    // A key pressed with Ctrl is preceded by the Ctrl key itself, which is the VK_CONTROL here.
    // Neither the Enter pressed with it nor the plain Enter that ends the edit is reported.
    EXPECT_EQ(keys, (std::vector<unsigned short>{VK_LEFT, 'A', VK_CONTROL}));
}

TEST_F(GridEditorWrapperKeysTest, AnEditFieldComboPutsTheCaretAfterItsTextUnlessAllIsSelected)
{
    Kind = edComboEdit;
    Grid->SetCells(1, 1, "Plum");
    Press(VK_F2);
    ASSERT_EQ(Grid->EditCtrl(), Grid->Combobox());
    EXPECT_EQ(Grid->Combobox()->SelLength(), 4) << "EditSelectAll selects the whole text";
    Press(VK_ESCAPE);
    // Without select-all the same four letters give a caret at 4 and an empty selection, where
    // before the selection was 4 long.
    Grid->Navigation().SetEditSelectAll(false);
    Press(VK_F2);
    EXPECT_EQ(Grid->Combobox()->SelStart(), 4);
    EXPECT_EQ(Grid->Combobox()->SelLength(), 0);
    Press(VK_ESCAPE);
}

// With MouseActions.CaretPositioning an edit begun by a click takes the caret
// where the pointer is, in the normal editor and the combo; without it, or
// begun by a key, the editor selects as ever.
TEST_F(GridEditorWrapperKeysTest, CaretPositioningPutsTheCaretUnderTheClick)
{
    struct TCase {
        const char* Name;
        TEditorType Kind;
        bool CaretPositioning;
    };
    const TCase cases[] = {
        {"normal editor", edNormal, true},
        {"normal editor, caret positioning off", edNormal, false},
        {"combo", edComboEdit, true},
        {"combo, caret positioning off", edComboEdit, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Kind = c.Kind;
        Grid->MouseActions().SetCaretPositioning(c.CaretPositioning);
        Grid->SetCells(1, 1, "abcdefgh");
        // The current cell is first put elsewhere, so the double click has to move to the cell and
        // begin its edit.
        Grid->FocusCell(1, 2, true);
        const TRect r = Grid->CellRect(1, 1);
        // Twenty pixels from the left edge falls inside the eight letters, so the expected caret
        // is neither at the start nor at the end.
        const TPoint at{r.Left + 20, (r.Top + r.Bottom) / 2};
        DoubleClick(*Grid, at);
        Pump();
        auto* editor = c.Kind == edNormal ? static_cast<TCustomEdit*>(Grid->NormalEdit())
                                          : dynamic_cast<TCustomEdit*>(Grid->EditCtrl());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->Focused());
        if (c.CaretPositioning) {
            EXPECT_EQ(editor->SelLength(), 0);
            // The two bounds rule out a caret left at 0 or put at 8, where the comparison with
            // CharAt alone could agree by chance.
            EXPECT_GT(editor->SelStart(), 0);
            EXPECT_LT(editor->SelStart(), 8);
            EXPECT_EQ(editor->SelStart(), CharAt(*editor, at));
        } else {
            EXPECT_EQ(editor->SelLength(), 8) << "the whole text selected";
        }
        Press(VK_ESCAPE);
        // The same cell is opened again by F2 with the setting unchanged, so a click position kept
        // from the first edit would show as a missing selection.
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        auto* again = c.Kind == edNormal ? static_cast<TCustomEdit*>(Grid->NormalEdit())
                                         : dynamic_cast<TCustomEdit*>(Grid->EditCtrl());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->SelLength(), 8) << "a key-begun edit selects the whole text";
        Press(VK_ESCAPE);
    }
}

TEST_F(GridEditorWrapperKeysTest, ASpinEditorOpenedOnItsButtonStepsOnceByTheHalfPressed)
{
    Kind = edSpinEdit;
    Grid->ControlLook().SetSpinButtonsAlwaysVisible(true);
    // Only column 1 is said to have a spin editor, so the buttons that are always visible belong
    // to that column's cells.
    Grid->OnHasSpinEdit = [](TObject*, int ACol, int, bool& Has) { Has = ACol == 1; };
    struct TCase {
        const char* Name;
        int DY;   // from the cell's top; negative: from its bottom
        const char* Value;
    };
    const TCase cases[] = {{"upper half", 2, "6"}, {"lower half", -2, "4"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetCells(1, 1, "5");
        Grid->FocusCell(1, 2, true);
        const TRect r = Grid->CellRect(1, 1);
        // Five pixels from the right edge lies on the buttons; a DY of 2 counts down from the top
        // and -2 counts up from the bottom, which picks the half.
        DoubleClick(*Grid, {r.Right - 5, c.DY > 0 ? r.Top + c.DY : r.Bottom + c.DY});
        Pump();
        ASSERT_EQ(Grid->EditCtrl(), Grid->SpinEdit());
        // One step takes 5 to 6 or to 4; if both presses of the double click had stepped, the text
        // would be 7 or 3.
        EXPECT_EQ(Grid->SpinEdit()->Text(), c.Value);
        Press(VK_ESCAPE);
        Press(VK_F2);
        EXPECT_EQ(Grid->SpinEdit()->Text(), "5") << "the next opening by a key does not step";
        Press(VK_ESCAPE);
    }
}

TEST_F(GridEditorWrapperKeysTest, ADoubleClickInsideAnOpenEditorIsTheCells)
{
    std::vector<std::string> log;
    // The event passes the row before the column, while the log writes the column first, so "2,3"
    // is column 2, row 3.
    Grid->OnDblClickCell = [&](TObject*, int ARow, int ACol) {
        log.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
    };
    for (TEditorType kind : {edNormal, edEditBtn}) {
        SCOPED_TRACE(kind);
        Kind = kind;
        log.clear();
        Grid->FocusCell(2, 3, true);
        Press(VK_F2);
        TWinControl* editor = kind == edNormal ? static_cast<TWinControl*>(Grid->NormalEdit()) : Grid->EditCtrl();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->Visible());
        // The point is in the editor's own coordinates, since the click goes to the editor and not
        // to the grid beneath it.
        DoubleClick(*editor, {4, 4});
        Pump();
        EXPECT_EQ(log, (std::vector<std::string>{"2,3"}));
        EXPECT_TRUE(Grid->EditMode()) << "the editor stays open";
        Press(VK_ESCAPE);
    }
}
