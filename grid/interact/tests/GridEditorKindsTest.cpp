// Editor kinds: the normal editor's character rules, kinds that open no
// editor, the special editors opened over a cell, and the focus glow.
#include "grid/interact/tests/GridEditingFixture.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "grid/model/ControlLook.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/editcontrols/SarnSpinEdit.h"
#include "grid/editcontrols/KeypadDecimal.h"
#include "platform/ui/ListControls.h"
#include "grid/interact/EditCharFilter.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ListControls.h"

namespace {

using V = grid::TCharVerdict;

// One keystroke put to the filter: the text already in the field, where the selection lies, and
// the expected outcome. Becomes is compared only when the verdict is Accepted, so the 0 in the
// Beep and Dropped rows is a filler.
struct CharCase {
    TEditorType Kind;
    const char32_t* Text;
    int SelStart, SelLength;
    const char32_t* ValidChars;
    char32_t Typed;
    V Verdict;
    char32_t Becomes;
};

} // namespace

TEST(EditCharFilter, AcceptsWhatEachKindTakes)
{
    // The selection counts as already gone when a character is judged: in "1.5" a second point
    // typed at the end is dropped, but typed over the selected point (start 1, length 1) it is
    // accepted. The minus depends on the caret in the same way: it passes at the front of "12",
    // but not at position 1, nor in front of a minus that is already there.
    const CharCase cases[] = {
        {edNumeric, U"12", 0, 0, U"", U'-', V::Accepted, U'-'},
        {edNumeric, U"-12", 0, 0, U"", U'-', V::Beep, 0},
        {edNumeric, U"12", 1, 0, U"", U'-', V::Beep, 0},
        {edNumeric, U"12", 2, 0, U"", U'a', V::Beep, 0},
        {edNumeric, U"12", 2, 0, U"", U'\b', V::Accepted, U'\b'},
        {edPositiveNumeric, U"12", 0, 0, U"", U'-', V::Beep, 0},
        {edFloat, U"1.5", 3, 0, U"", U'.', V::Dropped, 0},
        {edFloat, U"1.5", 1, 1, U"", U'.', V::Accepted, U'.'},
        {edFloat, U"1", 1, 0, U"", U',', V::Dropped, 0},
        {edFloat, U"1", 1, 0, U"", U'x', V::Dropped, 0},
        {edFloat, U"-1", 1, 0, U"", U'-', V::Beep, 0},
        {edPositiveFloat, U"", 0, 0, U"", U'-', V::Dropped, 0},
        {edUpperCase, U"", 0, 0, U"", U'q', V::Accepted, U'Q'},
        {edLowerCase, U"", 0, 0, U"", U'Q', V::Accepted, U'q'},
        {edValidChars, U"", 0, 0, U"ABC", U'B', V::Accepted, U'B'},
        {edValidChars, U"", 0, 0, U"ABC", U'D', V::Beep, 0},
        {edValidChars, U"", 0, 0, U"ABC", U'\r', V::Accepted, U'\r'},
        // With no ValidChars the 8-bit set decides.
        {edValidChars, U"", 0, 0, U"", U'5', V::Accepted, U'5'},
        {edValidChars, U"", 0, 0, U"", U'x', V::Beep, 0},
        {edValidChars, U"", 0, 0, U"", U'\u0135', V::Beep, 0},
        {edNormal, U"", 0, 0, U"", U'\u00e9', V::Accepted, U'\u00e9'},
        {edSpinEdit, U"", 0, 0, U"", U'1', V::Dropped, 0},
    };
    for (const CharCase& c : cases) {
        grid::TEditCharContext context;
        context.Kind = c.Kind;
        context.Text = c.Text;
        context.SelStart = c.SelStart;
        context.SelLength = c.SelLength;
        context.ValidChars = c.ValidChars;
        // The 8-bit set holds the digits in every row, yet it decides only where ValidChars is
        // empty: "ABC" lets B through although B is not in the set. The row with U+0135 guards
        // against cutting a character to its low byte, since 0x35 is '5' and would then pass.
        for (char32_t d = U'0'; d <= U'9'; ++d) context.ValidCharSet.set(d);
        // The filter takes the character by reference and may rewrite it, as when q becomes Q for
        // the upper-case kind, so it works on a copy of the table's value.
        char32_t ch = c.Typed;
        EXPECT_EQ(grid::FilterEditChar(context, ch), c.Verdict) << "kind " << c.Kind << " char " << int(c.Typed);
        if (c.Verdict == V::Accepted) {
            EXPECT_EQ(ch, c.Becomes);
        }
    }
}

// The filter's rules as seen through real keys. Of "-1a-2" the first minus and the digits pass,
// while the letter and the minus in mid-text are refused, which leaves "-12".
TEST_F(GridEditingTest, KindRulesApplyToTypedText)
{
    // The handler holds this variable by reference, so assigning another kind further down changes
    // what the next editor opens as without a new handler.
    TEditorType kind = edNumeric;
    Grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& k) { k = kind; };
    Type("-1a-2");
    EXPECT_EQ(EditorText(), "-12");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "-12");
    kind = edUpperCase;
    // The length limit works together with the case rule: of "abcd" three characters get in, each
    // raised, and the d is turned away.
    Grid->SetMaxEditLength(3);
    Grid->FocusCell(2, 1, true);
    Type("abcd");
    EXPECT_EQ(EditorText(), "ABC");
}

TEST_F(GridEditingTest, KindsThatOpenNoEditor)
{
    // Column 1 answers edNone and the other columns edMemoDropDown, so one handler covers both
    // kinds. Neither a typed character nor F2 may leave the grid in edit mode.
    Grid->OnGetEditorType = [](TObject*, int col, int, TEditorType& k) { k = col == 1 ? edNone : edMemoDropDown; };
    Type("a");
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(Grid->EditMode());
    Grid->FocusCell(2, 1, true);
    Press(VK_F2);
    EXPECT_FALSE(Grid->EditMode()) << "drop-down kinds open nothing yet";
    // The handler has to go first, or it would name column 3 a drop-down kind and the check box
    // would not be what keeps F2 from opening an editor.
    Grid->OnGetEditorType = nullptr;
    Grid->AddCheckBox(3, 1, false, false);
    Grid->FocusCell(3, 1, true);
    Press(VK_F2);
    EXPECT_FALSE(Grid->EditMode()) << "a check box is worked by keys and clicks";
    Press(VK_SPACE);
    EXPECT_TRUE(Grid->IsChecked(3, 1));
}

TEST_F(GridEditingTest, SpinEditorLoadsTheNumberAndGetsTheTypedCharacter)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edSpinEdit; };
    // The handler already finds the spin editor in EditCtrl(); the cast to a reference throws if
    // another control is there. Lowering the minimum to -100 keeps -12 within the range.
    Grid->OnGetEditorProp = [this](TObject*, int, int, TEditLink*) {
        dynamic_cast<TSarnSpinEdit&>(*Grid->EditCtrl()).SetMinValue(-100);
    };
    // The text is a number with a tail. The editor shows the part it can read, -12, while the cell
    // must keep the whole "-12x" when Esc ends the edit.
    Grid->SetCells(1, 1, "-12x");
    Press(VK_F2);
    // A special editor is reached through EditCtrl(), which is null while none is open. The tests
    // use that both to see that one opened and to see that it closed.
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->CurrentEditor(), edSpinEdit);
    EXPECT_EQ(Grid->EditCtrl()->Text(), "-12") << "the sign stays";
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->Cells(1, 1), "-12x");
    Type("7");
    backend::input::Pump();
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    // The check looks for the 7 anywhere in the field, so it does not fix what else the spin
    // editor shows beside the typed character.
    EXPECT_NE(Grid->EditCtrl()->Text().find('7'), std::string::npos);
    Grid->EditCtrl()->SetText("42");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->Cells(1, 1), "42");
    EXPECT_TRUE(Grid->Focused());
}

TEST_F(GridEditingTest, ComboEditorShowsTheCellsItemAndRefusalKeepsItOpen)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edComboList; };
    Grid->AddComboString("red");
    Grid->AddComboString("green");
    Grid->AddComboString("blue");
    Grid->SetCells(1, 1, "green");
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->EditCtrl()->Text(), "green");
    // Set only after the editor is open. It refuses a single item, blue, so that the same edit can
    // first be refused and then accepted.
    Grid->OnCellValidate = [](TObject*, int, int, std::string& v, bool& valid) { valid = v != "blue"; };
    Press(VK_DOWN);
    EXPECT_EQ(Grid->EditCtrl()->Text(), "blue");
    Press(VK_RETURN);
    ASSERT_NE(Grid->EditCtrl(), nullptr) << "refused: the editor stays open";
    EXPECT_EQ(Grid->EditCtrl()->Text(), "blue");
    EXPECT_EQ(Grid->Cells(1, 1), "green");
    // Moving back from blue to green gives a value the handler accepts, so this Enter closes the
    // edit that the last one could not.
    Press(VK_UP);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "green");
    EXPECT_FALSE(Grid->EditMode());
    Other->SetFocus();
}

TEST_F(GridEditingTest, ComboListOpensOnItsFirstItemForATextNotInTheList)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edComboList; };
    // The object serves by its address alone: the handler compares pointers to show that the
    // item's own object came with the event.
    TObject tag;
    Grid->AddComboStringObject("red", &tag);
    Grid->AddComboString("green");
    Grid->AddComboString("blue");
    Grid->SetCells(1, 1, "purple");
    std::vector<std::string> log;
    Grid->OnComboChange = [&](TObject*, int c, int r, int i, std::string s) {
        log.push_back(std::to_string(c) + "," + std::to_string(r) + " " + std::to_string(i) + " " + s);
    };
    Grid->OnComboObjectChange = [&](TObject*, int, int, int i, std::string s, TObject* o) {
        log.push_back("object " + std::to_string(i) + " " + s + (o == &tag ? " tagged" : ""));
    };
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->EditCtrl()->Text(), "red");
    // Opening put the first item in place of "purple", and that counts as a change: both events
    // fire, the plain one before the one with the object.
    EXPECT_EQ(log, (std::vector<std::string>{"1,1 0 red", "object 0 red tagged"}));
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(1, 1), "purple") << "Esc keeps the cell's own text";
    // A preselection opens on its item, and nobody is told.
    log.clear();
    // Items count from 0, so 2 is blue. The preselection wins over falling back to the first item,
    // although the cell still holds "purple".
    Grid->SetComboSelection(2);
    Press(VK_F2);
    EXPECT_EQ(Grid->EditCtrl()->Text(), "blue");
    EXPECT_TRUE(log.empty());
    Press(VK_ESCAPE);
}

TEST_F(GridEditingTest, DirectComboDropOpensTheListAndReportsTheSelection)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edComboEdit; };
    Grid->AddComboString("red");
    int notices = 0;
    Grid->OnSelectionChanged = [&](TObject*, int, int, int, int) { ++notices; };
    Press(VK_F2);
    // The pointer is fetched once and used again after later Esc and F2 rounds. That relies on the
    // grid keeping the same combo control alive between edits, even while EditCtrl() is null.
    auto* combo = dynamic_cast<TCustomComboBox*>(Grid->EditCtrl());
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->DroppedDown());
    Press(VK_ESCAPE);
    Grid->MouseActions().SetDirectComboDrop(true);
    Press(VK_F2);
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(notices, 0) << "the notice comes with DirectEdit";
    // An edit with a dropped list takes two Esc presses, one for the list and one for the editor;
    // the undropped edit above needed one.
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    Grid->MouseActions().SetDirectEdit(true);
    Press(VK_F2);
    EXPECT_EQ(notices, 1);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    // Direct drop is switched off before the next setting is tried, so the list found open below
    // cannot be put down to it. DirectEdit stays on.
    Grid->MouseActions().SetDirectComboDrop(false);
    Grid->ControlLook().SetDropDownAlwaysVisible(true);
    Press(VK_F2);
    EXPECT_TRUE(combo->DroppedDown()) << "a combo whose button always shows opens dropped";
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
}

// The editor's colour can come from two places: one stored for the cell with SetColors, or one the
// OnGetCellColor handler puts in the brush. The grid itself is made white so that neither result
// can be mistaken for its own colour.
TEST_F(GridEditingTest, SpecialEditorsTakeTheColourTheCellIsPaintedIn)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edEditBtn; };
    Grid->SetColor(clWhite);
    Grid->SetColors(1, 1, clYellow);
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->EditCtrl()->Color(), clYellow);
    Press(VK_ESCAPE);
    Grid->OnGetCellColor = [](TObject*, int, int, TGridDrawState, TBrush* ABrush, TFont*) { ABrush->SetColor(clAqua); };
    Grid->FocusCell(2, 2, true);
    Press(VK_F2);
    EXPECT_EQ(Grid->EditCtrl()->Color(), clAqua);
    Press(VK_ESCAPE);
}

TEST_F(GridEditingTest, CheckBoxEditorLeftAsItOpenedKeepsTheCellsText)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edCheckBox; };
    // "yes" is neither of the texts a check box writes, so storing the box's state without a
    // toggle would show at once as a changed cell.
    Grid->SetCells(1, 1, "yes");
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "yes");
    // The cell is named again so that the second edit does not depend on where Enter left the
    // current cell.
    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    Press(VK_SPACE);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "Y") << "a ticked box writes the grid's true text";
}

namespace {

// A grid that watches its normal editor's keys through the hooks.
class THookedGrid : public TQuillStringGrid {
public:
    using TQuillStringGrid::TQuillStringGrid;
    // Both hooks write to this one list, so it also shows the order in which they are called.
    std::vector<std::string> Seen;

protected:
    void EditorWMKeyDown(TMessage& Message) override { Seen.push_back("message " + std::to_string(Message.WParam)); }
    // The key comes by reference, and setting it to 0 marks it as handled, as key events do in
    // this style of control library. Neither hook calls the base class.
    void EditorKeyDown(unsigned short& Key, TShiftState) override
    {
        Seen.push_back("key " + std::to_string(Key));
        if (Key == VK_END) Key = 0;
    }
};

} // namespace

TEST_F(GridEditingTest, TheNormalEditorsKeysReachTheGridsHooks)
{
    auto* hooked = new THookedGrid(Form);
    hooked->SetParent(Form);
    hooked->SetBounds(0, 0, 500, 300);
    // The new grid takes over the fixture grid's options, so that it is set up for editing in the
    // same way.
    hooked->SetOptions(Grid->Options());
    hooked->SetFocus();
    hooked->FocusCell(1, 1, true);
    Press(VK_F2);
    ASSERT_TRUE(hooked->EditMode());
    // Drops whatever opening the editor may have recorded, so that the list holds the Home key
    // alone. Its code is 36, and the message hook sees it before the key hook does.
    hooked->Seen.clear();
    Press(VK_HOME);
    EXPECT_EQ(hooked->Seen, (std::vector<std::string>{"message 36", "key 36"}));
    Press(VK_ESCAPE);
}

TEST_F(GridEditingTest, SpecialEditorCommitsWhenTheFocusLeaves)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edEditBtn; };
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    Type("typed");
    Other->SetFocus();
    backend::input::Pump();
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->Cells(1, 1), "typed");
}

TEST_F(GridEditingTest, DateEditorOpensOnTheCellsDateAndEscapeKeepsTheCell)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edDateEdit; };
    Grid->SetCells(1, 1, "not a date");
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr) << "an unreadable date opens on today";
    Press(VK_UP);
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->Cells(1, 1), "not a date") << "Esc stores nothing";
}

TEST_F(GridEditingTest, TabLeavesASpecialEditorWithItsValueStored)
{
    // Tab moves between cells only with this option. The handler gives the same kind for every
    // cell, so the cell Tab arrives at opens an editor of its own.
    SetOption(goTabs, true);
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edUnitEditBtn; };
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    Type("12");
    Press(VK_TAB);
    EXPECT_EQ(Grid->Cells(1, 1), "12");
    EXPECT_EQ(Grid->Col(), 2);
    ASSERT_NE(Grid->EditCtrl(), nullptr) << "the next cell's editor opens";
    // A non-null EditCtrl() could still be the editor of the cell just left; its left edge shows
    // that it now lies over column 2.
    EXPECT_EQ(Grid->EditCtrl()->Left(), Grid->CellRect(2, 1).Left);
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
}

TEST_F(GridEditingTest, FocusGlowSurroundsAnOpenEditorAndFollowsItsCell)
{
    Press(VK_F2);
    EXPECT_FALSE(Grid->FocusWindowShown()) << "no glow unless asked";
    Press(VK_ESCAPE);
    Grid->FocusHelper().SetEnabled(true);
    Press(VK_F2);
    ASSERT_TRUE(Grid->FocusWindowShown());
    EXPECT_EQ(Grid->FocusWindowRect(), Grid->CellRect(1, 1));
    // Widening column 0 by 20 pushes cell (1,1) to the right while its editor is open. CellRect is
    // asked anew below, so the two agree only if the glow moved along.
    Grid->SetColWidths(0, Grid->ColWidths(0) + 20);
    EXPECT_EQ(Grid->FocusWindowRect(), Grid->CellRect(1, 1));
    Press(VK_ESCAPE);
    EXPECT_FALSE(Grid->FocusWindowShown());
    Press(VK_F2);
    Type("x");
    Press(VK_RETURN);
    EXPECT_FALSE(Grid->FocusWindowShown());
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edSpinEdit; };
    Grid->FocusCell(2, 2, true);
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    EXPECT_TRUE(Grid->FocusWindowShown());
    EXPECT_EQ(Grid->FocusWindowRect(), Grid->CellRect(2, 2));
    Press(VK_RETURN);
    EXPECT_FALSE(Grid->FocusWindowShown());
}

TEST_F(GridEditingTest, CheckBoxEditorStoresTheStateItWasLeftIn)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edCheckBox; };
    Grid->SetCells(1, 1, "Y");
    Press(VK_F2);
    auto* box = dynamic_cast<TCheckBox*>(Grid->EditCtrl());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Checked()) << "opens on the cell's state";
    Press(VK_SPACE);
    EXPECT_FALSE(box->Checked());
    Press(VK_RETURN);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->Cells(1, 1), "N");
    // A click toggles; Down leaves the cell and moves the grid.
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    // The Enter above stored N, so the box opens unticked and one click ticks it. Down then both
    // stores Y and moves the grid to row 2.
    backend::input::Click(*Grid->EditCtrl(), {4, 4});
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Cells(1, 1), "Y");
    EXPECT_EQ(Grid->Row(), 2);
    // Esc keeps the cell as it was.
    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    Press(VK_SPACE);
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->Cells(1, 1), "Y");
}

// This kind has no text field: the handler gets the cell's text, and what it makes of it goes into
// the cell and the caption at once, while the editor is still open. Space acts as a click, so "go"
// becomes "go+" and then "go++", and leaving with Right keeps it.
TEST_F(GridEditingTest, ButtonEditorClickGoesThroughTheEventIntoTheCell)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edButton; };
    std::vector<std::pair<int, int>> clicks;
    Grid->OnEllipsClick = [&clicks](TObject*, int c, int r, std::string& s) {
        clicks.emplace_back(c, r);
        s += "+";
    };
    Grid->SetCells(1, 1, "go");
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->EditCtrl()->Caption(), "go");
    backend::input::Click(*Grid->EditCtrl(), {4, 4});
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(Grid->Cells(1, 1), "go+");
    EXPECT_EQ(Grid->EditCtrl()->Caption(), "go+");
    Press(VK_SPACE);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(Grid->Cells(1, 1), "go++");
    Press(VK_RIGHT);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Cells(1, 1), "go++");
    // Esc takes back what the clicks wrote.
    Grid->SetCells(2, 1, "stop");
    Press(VK_F2);
    Press(VK_SPACE);
    EXPECT_EQ(Grid->Cells(2, 1), "stop+");
    // The click had already stored "stop+", so Esc has to put the earlier text back into the cell,
    // not merely close the editor.
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->Cells(2, 1), "stop");
}

// Unlike the plain button kind, these have a field between the event and the cell: the handler
// gets the field's "7" and its "42" goes back into the field. The cell still holds "7" until Enter
// commits.
TEST_F(GridEditingTest, EditButtonClickAndF4AskOnEllipsClickForTheFieldsText)
{
    for (TEditorType kind : {edEditBtn, edNumericEditBtn}) {
        SCOPED_TRACE(kind);
        Grid->OnGetEditorType = [kind](TObject*, int, int, TEditorType& k) { k = kind; };
        std::vector<std::string> asked;
        Grid->OnEllipsClick = [&asked](TObject*, int c, int r, std::string& s) {
            asked.push_back(std::to_string(c) + ":" + std::to_string(r) + " " + s);
            s = "42";
        };
        Grid->SetCells(1, 1, "7");
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        ASSERT_NE(Grid->EditCtrl(), nullptr);
        Press(VK_F4);
        EXPECT_EQ(asked, std::vector<std::string>{"1:1 7"});
        auto* edit = dynamic_cast<TCustomEdit*>(Grid->EditCtrl());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->Text(), "42");
        EXPECT_EQ(Grid->Cells(1, 1), "7") << "the cell takes the text with the edit";
        Press(VK_RETURN);
        EXPECT_EQ(Grid->EditCtrl(), nullptr);
        EXPECT_EQ(Grid->Cells(1, 1), "42");
    }
}

TEST_F(GridEditingTest, PasswordCellsAreEditedMasked)
{
    // This event passes the row before the column, the other way round from OnGetEditorType.
    Grid->OnIsPasswordCell = [](TObject*, int, int ACol, bool& IsPassword) { IsPassword = ACol == 2; };
    Grid->FocusCell(2, 1, true);
    Type("secret");
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Grid->NormalEdit()->PasswordChar(), Grid->PasswordChar());
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(2, 1), "secret");
    Grid->FocusCell(1, 1, true);
    Type("open");
    // A mask of 0 means clear text. The masked edit came just before, so this shows that the mask
    // does not linger in the editor.
    EXPECT_EQ(Grid->NormalEdit()->PasswordChar(), 0u) << "other cells edit in clear";
    Press(VK_ESCAPE);
    // The event still answers false for column 1, so the mask seen here comes from the editor kind
    // alone.
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edPassword; };
    Type("x");
    EXPECT_EQ(Grid->NormalEdit()->PasswordChar(), Grid->PasswordChar()) << "and so does the password kind";
}

TEST_F(GridEditingTest, TypingCompletesFromLookupItemsAndLeavingRemembersTheText)
{
    Grid->LookupItems().Add("Apple");
    Grid->LookupItems().Add("Apricot");
    Grid->SetLookup(true);
    // Both items begin with "ap" whatever the case, and the first in the list wins. The added
    // "ple" is left selected, so the next key typed replaces it: r gives "apr", which fits only
    // Apricot.
    Type("ap");
    EXPECT_EQ(EditorText(), "apple") << "the typed case stays, the rest is completed";
    EXPECT_EQ(Grid->NormalEdit()->SelText(), "ple");
    Press(VK_BACK);
    EXPECT_EQ(EditorText(), "ap") << "Backspace removes the completion and completes nothing";
    Type("r");
    EXPECT_EQ(EditorText(), "apricot");
    Press(VK_ESCAPE);
    Grid->SetLookupCaseSensitive(true);
    Type("ap");
    EXPECT_EQ(EditorText(), "ap") << "case-sensitive: no item begins with ap";
    Grid->SetLookupHistory(true);
    // Case still counts, so no item completes the text and it ends up as "apple pie". Leaving the
    // editor adds it after the two items at 0 and 1, hence index 2.
    Type("ple pie");
    Other->SetFocus();
    backend::input::Pump();
    EXPECT_EQ(Grid->LookupItems().IndexOf("apple pie"), 2);
}

TEST_F(GridEditingTest, PasteIntoTheEditorFollowsTheKindsRules)
{
    struct TCase {
        TEditorType Kind;
        const char* Clipboard;
        const char* Result;
    };
    // Each paste goes after "12". A lone line break at the end is cut, but text with a break
    // inside keeps them all. A number kind takes the paste whole or not at all: "-3" would put a
    // minus in mid-text, so the result is "12" and not "123".
    const TCase cases[] = {
        {edNormal, "line\r\n", "12line"},
        {edNormal, "one\r\ntwo\r\n", "12one\r\ntwo\r\n"},
        {edNumeric, "34", "1234"},
        {edNumeric, "-3", "12"},
        {edNumeric, "x", "12"},
        {edPositiveNumeric, "5", "125"},
        {edFloat, ".5", "12.5"},
        {edUpperCase, "ab", "12AB"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Clipboard);
        Grid->OnGetEditorType = [&c](TObject*, int, int, TEditorType& k) { k = c.Kind; };
        Grid->SetCells(1, 1, "12");
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        ASSERT_TRUE(EditorShown());
        // Puts the caret behind the "12" and clears any selection, so that the paste adds to the
        // text and does not replace it.
        Press(VK_END);
        Clipboard()->SetAsText(c.Clipboard);
        // Shift+Insert: the number kinds take no Ctrl+V character.
        Press(VK_INSERT, TShiftState{ssShift});
        EXPECT_EQ(EditorText(), c.Result);
        EXPECT_EQ(Grid->Cells(1, 1), c.Result) << "the paste writes the cell";
        Press(VK_ESCAPE);
    }
    bool asked = false;
    Grid->OnClipboardPaste = [&](TObject* Sender, bool& allow) {
        // The event names the inner edit control as its sender, not the grid, so a handler can
        // tell a paste into the editor by it.
        asked = Sender == Grid->NormalEdit();
        allow = false;
    };
    // Without a handler the cell has its normal kind again, so Ctrl+V can be used for the refused
    // paste.
    Grid->OnGetEditorType = nullptr;
    Grid->SetCells(1, 1, "12");
    Press(VK_F2);
    Press(VK_END);
    Press('V', TShiftState{ssCtrl});
    EXPECT_TRUE(asked);
    EXPECT_EQ(EditorText(), "12") << "a refused paste changes nothing";
}

TEST_F(GridEditingTest, SpinValueKeysAndButtonsReportThroughOnSpinClick)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edSpinEdit; };
    std::vector<std::string> clicks;
    Grid->OnSpinClick = [&clicks](TObject*, int c, int r, int value, bool up) {
        clicks.push_back(std::to_string(c) + ":" + std::to_string(r) + " " + std::to_string(value) + (up ? " up" : " down"));
    };
    Press(VK_F2);
    auto* spin = dynamic_cast<TSarnSpinEdit*>(Grid->EditCtrl());
    ASSERT_NE(spin, nullptr);
    spin->SetMaxValue(100);
    spin->SetIncrement(10);
    struct TStep {
        int Before;
        unsigned short Key;
        int After;
    };
    // Page Up and Page Down move by the increment of 10, but only if the whole step fits the range
    // 0 to 100: 95 stays at 95 and is not pulled up to 100, and 5 stays at 5. Home goes to the
    // maximum and End to the minimum.
    const TStep steps[] = {{95, VK_PRIOR, 95}, {90, VK_PRIOR, 100}, {10, VK_NEXT, 0}, {5, VK_NEXT, 5}, {50, VK_HOME, 100}, {50, VK_END, 0}};
    for (const TStep& step : steps) {
        spin->SetValue(step.Before);
        Press(step.Key);
        EXPECT_EQ(spin->Value(), step.After) << "key " << step.Key << " from " << step.Before;
    }
    // Six keys give six reports, so a step that changed nothing is still reported, with the value
    // kept, and SetValue reports nothing. Home counts as up and End as down.
    EXPECT_EQ(clicks, (std::vector<std::string>{"1:1 95 up", "1:1 100 up", "1:1 0 down", "1:1 5 down", "1:1 100 up", "1:1 0 down"}));
    clicks.clear();
    spin->SetValue(3);
    // The buttons step by the increment.
    spin->UpButtonClick(nullptr);
    spin->DownButtonClick(nullptr);
    EXPECT_EQ(clicks, (std::vector<std::string>{"1:1 13 up", "1:1 3 down"}));
    EXPECT_NE(Grid->EditCtrl(), nullptr) << "the value keys keep the editor open";
}

TEST_F(GridEditingTest, AlwaysEditReopensTheEditorWhenTheGridGetsTheFocus)
{
    Grid->Navigation().SetAlwaysEdit(true);
    Other->SetFocus();
    backend::input::Pump();
    ASSERT_FALSE(EditorShown());
    Grid->SetFocus();
    backend::input::Pump();
    EXPECT_TRUE(EditorShown()) << "the current cell's editor opens";
    Press(VK_ESCAPE);
    Other->SetFocus();
    backend::input::Pump();
    // The cell is locked while the focus is elsewhere, so that the next focus change is the first
    // to meet it as read-only.
    Grid->SetReadOnly(1, 1, true);
    Grid->SetFocus();
    backend::input::Pump();
    EXPECT_FALSE(EditorShown()) << "not on a cell that may not be edited";
}

TEST(KeypadDecimal, OnlyTheKeypadsKeyTypesTheLocaleSeparator)
{
    // The two values differ in bits 16 to 23, where Windows key messages carry the scan code. That
    // is how two keys that both type a point are told apart.
    constexpr long long Keypad = 0x530000, MainKeyboard = 0x340000;
    EXPECT_EQ(grid::KeypadDecimal(U'.', Keypad, true, U','), U',');
    EXPECT_EQ(grid::KeypadDecimal(U'.', MainKeyboard, true, U','), U'.');
    EXPECT_EQ(grid::KeypadDecimal(U'.', Keypad, false, U','), U'.');
    EXPECT_EQ(grid::KeypadDecimal(U'5', Keypad, true, U','), U'5');
}

// With AutoComboDropSize the combo's list is as wide as its widest item needs,
// with room for a scroll bar when not every item shows; short items leave the
// list as wide as the editor, and without the setting the list keeps its width.
TEST_F(GridEditingTest, AutoComboDropSizeWidensTheListToItsWidestItem)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edComboList; };
    const std::string wide = "a much wider item than the column";
    const int wideText = Grid->Canvas()->TextWidth(wide);
    struct TCase {
        bool Auto;
        int Items;        // the wide item and short ones, in all
        bool WithWide;
        int Margin;       // the list's width beyond the wide text; -1: the editor's width
    };
    // The expected widths are the wide text plus a margin: 8 when the three items all show and 25
    // with twelve, the further 17 being the room for the scroll bar. The -2 row asks only that the
    // list stays narrower than the wide text.
    const TCase cases[] = {
        {true, 3, true, 8},
        {true, 12, true, 25},
        {true, 3, false, -1},
        {false, 3, true, -2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "auto " << c.Auto << " items " << c.Items << " wide " << c.WithWide);
        Grid->Navigation().SetAutoComboDropSize(c.Auto);
        // The list belongs to the grid and outlives an edit, so without this the items of earlier
        // passes would add up and upset the count that decides on a scroll bar.
        Grid->ClearComboString();
        for (int i = 0; i < c.Items; ++i) Grid->AddComboString(i == 1 && c.WithWide ? wide : "i" + std::to_string(i));
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        auto* combo = dynamic_cast<TCustomComboBox*>(Grid->EditCtrl());
        ASSERT_NE(combo, nullptr);
        // Guards the cases themselves: if the column were already wide enough for the text, a list
        // that was never widened could pass.
        ASSERT_LT(combo->Width(), wideText) << "the column is narrower than the wide item";
        if (c.Margin >= 0) EXPECT_EQ(combo->DroppedWidth(), wideText + c.Margin);
        else if (c.Margin == -1) EXPECT_EQ(combo->DroppedWidth(), combo->Width());
        else EXPECT_LT(combo->DroppedWidth(), wideText) << "without the setting the list is not widened";
        Press(VK_ESCAPE);
    }
    Other->SetFocus();
}
