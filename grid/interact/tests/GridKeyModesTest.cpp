// The navigation and editing modes of the keys: stepping over cells made
// fixed, row-select scrolling, disjunct selections by key, disabled rows, a
// partner grid, editing only by a double click or by range selection, form
// controls in cells, and what the special editors do besides their value.
#include "grid/interact/tests/GridEditingFixture.h"

#include <string>
#include <vector>

#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/GridBalloon.h"
#include "grid/interact/GridEditorWrappers.h"
#include "platform/classes/StringList.h"
#include "platform/ui/Screen.h"

// Sends key presses to a grid from the shared fixture and checks which cell is current, which
// rows, columns or cells are marked, whether an editor is open and what text is stored. The tests
// switch a navigation, mouse or editor setting, send keys through Press and Type, then read the
// result back from the grid. Event handlers are lambdas that record calls in captured locals or
// decide an outcome by writing to a reference parameter. Steps inside a test build on each other:
// the current cell, the options and the open editor carry over from one key to the next.
TEST_F(GridEditingTest, ArrowsStepOverCellsOnIsFixedCellMakesFixed)
{
    struct TCase {
        TGridCoord From;
        unsigned short Key;
        TGridCoord To;
    };
    // Columns 2 and 3 of every row are fixed, and row 2 of column 1.
    Grid->SetColCount(6);
    // The handler gets the row before the column. It ORs into IsFixed, so a cell the grid already
    // passes in as fixed stays fixed; a plain assignment would clear that for the header cells.
    Grid->OnIsFixedCell = [](TObject*, int ARow, int ACol, bool& IsFixed) {
        IsFixed = IsFixed || ACol == 2 || ACol == 3 || (ACol == 1 && ARow == 2);
    };
    // Right from 1,1 passes columns 2 and 3 and lands on 4. Down from 1,1 passes row 2, because
    // 1,2 is fixed, and lands on row 3. The last case is a plain step from 4 to 5 with nothing to
    // pass.
    const TCase cases[] = {
        {{1, 1}, VK_RIGHT, {4, 1}},
        {{4, 1}, VK_LEFT, {1, 1}},
        {{1, 1}, VK_DOWN, {1, 3}},
        {{1, 3}, VK_UP, {1, 1}},
        {{4, 1}, VK_RIGHT, {5, 1}},
    };
    // The four arrow keys have consecutive codes from VK_LEFT to VK_DOWN, so the range test
    // catches them all. Five presses must give exactly five reports: passing over several cells is
    // still one key event.
    int reported = 0;
    Grid->OnKeyDown = [&](TObject*, unsigned short& Key, TShiftState) {
        if (Key >= VK_LEFT && Key <= VK_DOWN) ++reported;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.From.X << "," << c.From.Y << " key " << c.Key);
        Grid->FocusCell(c.From.X, c.From.Y, true);
        Press(c.Key);
        EXPECT_EQ(At(Grid), c.To);
    }
    EXPECT_EQ(reported, 5);
    // No cell that is not fixed before the edge: the current cell stays.
    Grid->OnIsFixedCell = [](TObject*, int, int ACol, bool& IsFixed) { IsFixed = IsFixed || ACol >= 2; };
    Grid->FocusCell(1, 1, true);
    Press(VK_RIGHT);
    EXPECT_EQ(At(Grid), (TGridCoord{1, 1}));
    // The cell stays at 1,1 under both settings but for different reasons. With skipping, the
    // search runs through columns 2 to 5 and finds no free cell; without it, column 2 itself is
    // the target and is fixed.
    Grid->Navigation().SetSkipFixedCells(false);
    Press(VK_RIGHT);
    EXPECT_EQ(At(Grid), (TGridCoord{1, 1})) << "without SkipFixedCells the move onto the fixed cell is refused";
}

TEST_F(GridEditingTest, RowSelectGridsScrollSidewaysByLeftAndRight)
{
    Grid->SetColCount(30);
    SetOption(goRowSelect, true);
    // Guards the rest of the test: if all 29 scrolling columns fitted in the view, there would be
    // nothing to scroll and LeftCol would say nothing about the keys.
    ASSERT_LT(Grid->VisibleColCount(), 29);
    Press(VK_RIGHT, TShiftState{ssCtrl});
    EXPECT_GE(Grid->LeftCol(), 2) << "with LeftRightRowSelect, Ctrl+Right scrolls";
    Grid->SetLeftCol(1);
    Grid->Navigation().SetLeftRightRowSelect(false);
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(Grid->LeftCol(), 3) << "without it, Right alone scrolls";
    // The two Rights took LeftCol from 1 to 3. Three Lefts go to 2, then 1, and the third is held
    // there because column 0 is fixed.
    Press(VK_LEFT);
    Press(VK_LEFT);
    Press(VK_LEFT);
    EXPECT_EQ(Grid->LeftCol(), 1) << "not past the fixed columns";
    // KeepHorizScroll: Down keeps the view scrolled sideways.
    Press(VK_RIGHT);
    // The Right just before leaves LeftCol at 2, so the view is already scrolled when Down moves
    // the row from 1 to 2.
    Grid->Navigation().SetKeepHorizScroll(true);
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->LeftCol(), 2);
    // A count above zero here would mean that an update begun while handling the keys was never
    // ended.
    EXPECT_EQ(Grid->UpdateCount(), 0);
}

TEST_F(GridEditingTest, DisjunctRowAndColumnSelectionsFollowTheKeys)
{
    SetOption(goEditing, false);
    Grid->MouseActions().SetDisjunctRowSelect(true);
    // The grid starts at row 1. Down marks row 2 alone, so the row that was left takes no mark.
    Press(VK_DOWN);
    EXPECT_EQ(Grid->RowSelectCount(), 1);
    EXPECT_TRUE(Grid->RowSelect(2));
    Press(VK_DOWN, TShiftState{ssShift});
    EXPECT_TRUE(Grid->RowSelect(2) && Grid->RowSelect(3)) << "Shift marks the rows of the selection";
    // Space works as a toggle on the current row. The check asks Grid->Row() for that row instead
    // of naming a number.
    Press(VK_SPACE);
    EXPECT_FALSE(Grid->RowSelect(Grid->Row())) << "Space takes the current row's mark away";
    Press(VK_UP);
    EXPECT_EQ(Grid->RowSelectCount(), 1) << "a plain arrow starts over";
    // Row marking is switched off before column marking is switched on, so that Right, from column
    // 1 to 2, is judged by the column rule alone.
    Grid->MouseActions().SetDisjunctRowSelect(false);
    Grid->MouseActions().SetDisjunctColSelect(true);
    Press(VK_RIGHT);
    EXPECT_TRUE(Grid->ColSelect(2));
    EXPECT_EQ(Grid->ColSelectCount(), 1);
}

TEST_F(GridEditingTest, SpaceBuildsADisjunctCellSelection)
{
    SetOption(goEditing, false);
    Grid->MouseActions().SetDisjunctCellSelect(true);
    Press(VK_SPACE);
    // Moving by FocusCell leaves the mark on 1,1 in place. Ctrl+Space then adds 3,2 to it, which
    // makes two marked cells.
    Grid->FocusCell(3, 2, true);
    Press(VK_SPACE, TShiftState{ssCtrl});
    EXPECT_EQ(Grid->SelectedCellsCount(), 2);
    EXPECT_TRUE(Grid->SelectedCells(1, 1) && Grid->SelectedCells(3, 2));
    Press(VK_SPACE);
    EXPECT_EQ(Grid->SelectedCellsCount(), 1) << "Space without Ctrl leaves only the current cell";
}

TEST_F(GridEditingTest, ArrowsPassDisabledRowsAndAPartnerGridFollows)
{
    // Form is passed as the owner, and the test does not delete the partner itself.
    auto* partner = new TQuillStringGrid(Form);
    partner->SetParent(Form);
    partner->SetBounds(0, 310, 300, 80);
    partner->SetColCount(4);
    partner->SetRowCount(5);
    // The link is set on Grid alone. The keys go to Grid, and the partner's row is expected to
    // follow because SetSelectionRow is on.
    Grid->SyncGrid().SetGrid(partner);
    Grid->SyncGrid().SetSelectionRow(true);
    // Disabled row 2 lies between rows 1 and 3, so one Down and one Up cross it in both
    // directions, and the partner must never be left on it.
    Grid->SetRowEnabled(2, false);
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 3) << "the disabled row is passed";
    EXPECT_EQ(partner->Row(), 3);
    Press(VK_UP);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(partner->Row(), 1);
}

TEST_F(GridEditingTest, EnterF2AndTypingEditWhereOnlyADoubleClickWould)
{
    Grid->MouseActions().SetEditOnDblClickOnly(true);
    // goEditing is switched off again before each key that could start an edit, so the outcome
    // does not depend on what an earlier edit left in that option.
    SetOption(goEditing, false);
    Press(VK_F2);
    EXPECT_TRUE(EditorShown()) << "F2 still edits";
    Press(VK_ESCAPE);
    SetOption(goEditing, false);
    // The character both opens the editor and becomes its first text, so "z" must not be lost
    // while the editor is being created.
    Type("z");
    EXPECT_TRUE(EditorShown()) << "a typed character starts the edit";
    EXPECT_EQ(EditorText(), "z");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "z");
    Grid->SetReadOnly(1, 1, true);
    SetOption(goEditing, false);
    Press(VK_F2);
    EXPECT_FALSE(EditorShown()) << "not on a cell that may not be edited";
}

TEST_F(GridEditingTest, RangeSelectAndEditStartsEditingByKeys)
{
    Grid->MouseActions().SetRangeSelectAndEdit(true);
    SetOption(goEditing, false);
    int keys = 0;
    // The handler counts and leaves the character as it is. The check below asks for at least one
    // report, so a character reported more than once also passes.
    Grid->OnKeyPress = [&](TObject*, char32_t&) { ++keys; };
    Type("q");
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), "q");
    EXPECT_GE(keys, 1) << "the character was reported";
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "q");
    SetOption(goEditing, false);
    Grid->SetReadOnly(2, 1, true);
    Grid->FocusCell(2, 1, true);
    Press(VK_F2);
    EXPECT_FALSE(EditorShown());
}

TEST_F(GridEditingTest, CellsWithFormControlsTakeNoEditorFromKeys)
{
    // Both ways of starting an edit are tried. The full markup is compared afterwards because a
    // typed "a" that got through would have replaced it and destroyed the control.
    Grid->SetCells(1, 1, "Name <CONTROL TYPE=\"EDIT\" ID=\"n\" VALUE=\"x\">");
    Press(VK_F2);
    Type("a");
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cells(1, 1), "Name <CONTROL TYPE=\"EDIT\" ID=\"n\" VALUE=\"x\">");
}

TEST_F(GridEditingTest, SpaceWorksRadioButtonsAndGroups)
{
    Grid->AddRadioButtonColumn(2);
    int buttonClicks = 0;
    Grid->OnRadioButtonClick = [&](TObject*, int, int) { ++buttonClicks; };
    Grid->FocusCell(2, 3, true);
    Press(VK_SPACE);
    // The index of a radio button column is a grid row, so Space in row 3 gives 3.
    EXPECT_EQ(Grid->GetRadioButtonColumnIndex(2), 3);
    EXPECT_EQ(buttonClicks, 1);
    TStringList options;
    options.Add("a");
    options.Add("b");
    Grid->AddRadio(3, 1, 0, 0, &options);
    // Starts at -1, which no option index can be, so the check fails if the event never runs.
    // Options count from 0, so 1 stands for "b".
    int chosen = -1;
    Grid->OnRadioClick = [&](TObject*, int, int, int AIdx) { chosen = AIdx; };
    Grid->FocusCell(3, 1, true);
    Press(VK_SPACE);
    EXPECT_EQ(chosen, 1);
}

TEST_F(GridEditingTest, SpaceAndEnterPressCellButtonsWithOrWithoutAGlyph)
{
    Grid->AddButton(2, 1, 60, 18, "Go", haLeft, vaCenter);
    (void)Grid->CreateBitButton(3, 1, 60, 18, "Run", haLeft, vaCenter);
    std::vector<TGridCoord> pressed;
    Grid->OnButtonClick = [&](TObject*, int ACol, int ARow) { pressed.push_back({ACol, ARow}); };
    for (unsigned short key : {VK_SPACE, VK_RETURN}) {
        for (int col : {2, 3}) {
            // Emptied before each press, so a size of 1 means one event for that key on that
            // button. The ASSERT on the size also keeps pressed[0] from reading an empty vector.
            pressed.clear();
            Grid->FocusCell(col, 1, true);
            Press(key);
            ASSERT_EQ(pressed.size(), 1u) << "key " << key << " on the button of column " << col;
            EXPECT_EQ(pressed[0].X, col);
        }
    }
}

TEST_F(GridEditingTest, ARefusedValueShowsTheBalloonUntilTheNextKey)
{
    // Refuses every value, so Enter can neither store "no" nor close the editor, and the cell
    // keeps its empty text.
    Grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& Valid) { Valid = false; };
    Type("no");
    Press(VK_RETURN);
    EXPECT_TRUE(EditorShown()) << "the editor stays on the refused text";
    EXPECT_EQ(Grid->Cells(1, 1), "");
    // Counts the visible balloon windows among all forms of the screen. The cast gives null for
    // other kinds of form, which ends the condition before Visible is asked.
    auto balloons = [] {
        int shown = 0;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (dynamic_cast<grid::TBalloonWindow*>(Screen->Forms(i)) && Screen->Forms(i)->Visible()) ++shown;
        return shown;
    };
    EXPECT_EQ(balloons(), 0) << "no title and no text: no balloon";
    Grid->SetInvalidEntryTitle("Not taken");
    Grid->SetInvalidEntryText("Type a number");
    Grid->SetInvalidEntryIcon(ieError);
    // The editor is still open on the refused text, so this Enter validates again, now with a
    // title and a text to show.
    Press(VK_RETURN);
    EXPECT_EQ(balloons(), 1);
    Type("1");
    EXPECT_EQ(balloons(), 0) << "the next key closes it";
}

TEST_F(GridEditingTest, SpecialEditorsCloseWhenTheGridScrolls)
{
    // Sixty rows leave room to make row 20 the top one, which pushes the edited row 1 out of the
    // view.
    Grid->SetRowCount(60);
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edEditBtn; };
    Press(VK_F2);
    ASSERT_NE(Grid->EditCtrl(), nullptr);
    Type("kept");
    Grid->SetTopRow(20);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->Cells(1, 1), "kept") << "its text is stored";
}

TEST_F(GridEditingTest, EditButtonCanEndTheEditAfterItsClick)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edEditBtn; };
    // The handler writes its result into the string reference, and that text is expected in the
    // cell once the edit ends.
    Grid->OnEllipsClick = [](TObject*, int, int, std::string& s) { s = "chosen"; };
    // The setting belongs to the editor object, so the object has to exist before any edit has
    // opened it.
    ASSERT_NE(Grid->EditBtn(), nullptr);
    Grid->EditBtn()->SetStopEditAfterClick(true);
    Press(VK_F2);
    ASSERT_EQ(Grid->EditCtrl(), Grid->EditBtn());
    // F4 stands in for a click on the button. Because of StopEditAfterClick the edit then ends at
    // once: the text is stored, the editor is gone and the grid has the focus again.
    Press(VK_F4);
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Grid->Cells(1, 1), "chosen");
    EXPECT_NE(Grid->SpinEdit(), nullptr);
    EXPECT_EQ(Grid->SpinEdit()->MaxValue(), 100) << "a spin editor ranges 0 to 100 until told otherwise";
    EXPECT_EQ(Grid->Combobox(), Grid->UniCombo());
}

TEST_F(GridEditingTest, CursorWalkTakesTheEditToTheNeighbourCell)
{
    Grid->Navigation().SetCursorWalkEditor(true);
    // Typing leaves the caret at 2, after "ab". Left takes it to 1 and the first Right back to 2,
    // still inside the text; the second Right finds it at the end and walks to the next cell.
    Type("ab");
    Press(VK_LEFT);
    Press(VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 1) << "Right reaching the end does not walk yet";
    Press(VK_RIGHT);
    EXPECT_EQ(Grid->Cells(1, 1), "ab") << "the text is stored as the edit walks on";
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_TRUE(EditorShown()) << "CursorWalkAlwaysEdit opens the next cell's editor";
    Press(VK_LEFT);
    EXPECT_EQ(Grid->Col(), 1) << "Left at the start walks back";
}

TEST_F(GridEditingTest, RightAlignedCellsAreEditedAtTheRight)
{
    Grid->SetAlignments(2, 1, taRightJustify);
    Grid->FocusCell(2, 1, true);
    Type("5");
    ASSERT_TRUE(EditorShown());
    // VAlign is the flag that goes with right alignment here: set while 2,1 is edited and clear
    // for 1,1. A value left over from the first edit would show in the second check.
    EXPECT_TRUE(Grid->NormalEdit()->VAlign());
    Press(VK_RETURN);
    Grid->FocusCell(1, 1, true);
    Type("6");
    EXPECT_FALSE(Grid->NormalEdit()->VAlign());
}

TEST_F(GridEditingTest, ComboEditorStepsByTheWheelAndRemembersNewTexts)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edComboEdit; };
    Grid->AddComboString("Apple");
    Grid->AddComboString("Pear");
    std::vector<std::string> changes;
    // Records each change as index and text, so "1 Pear" proves that both arguments belong to the
    // same item.
    Grid->OnComboChange = [&](TObject*, int, int, int AItemIndex, std::string ASelection) {
        changes.push_back(std::to_string(AItemIndex) + " " + ASelection);
    };
    Grid->SetCells(1, 1, "Apple");
    Press(VK_F2);
    auto* combo = dynamic_cast<TGridCombo*>(Grid->EditCtrl());
    ASSERT_NE(combo, nullptr);
    // The wheel message carries its delta in the high word of wParam, where it is read as signed.
    // Hence the cast, which keeps the low bits of -120.
    auto wheel = [&](int delta) { combo->Perform(WM_MOUSEWHEEL, MakeWParam(0, static_cast<unsigned>(delta)), 0); };
    // From Apple at index 0 the first turn selects Pear at 1, and the second finds no further item
    // and raises no event. The turn back gives Apple, so three turns make two changes.
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(combo->ItemIndex(), 1) << "not past the last item";
    wheel(120);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(changes, (std::vector<std::string>{"1 Pear", "0 Apple"})) << "the last item stays, with no event";
    Press(VK_ESCAPE);
    Grid->SetLookupHistory(true);
    Press(VK_F2);
    // The editor is fetched again because the pointer from the first edit need not be the editor
    // of this one.
    combo = dynamic_cast<TGridCombo*>(Grid->EditCtrl());
    ASSERT_NE(combo, nullptr);
    combo->SetText("Plum");
    // Giving the focus to another control ends the edit without a key. Pump handles the queued
    // messages before the results are read.
    Other->SetFocus();
    backend::input::Pump();
    EXPECT_EQ(Grid->GetComboCount(), 3) << "the new text joins the shared list";
    EXPECT_EQ(Grid->Cells(1, 1), "Plum");
}

// With MoveScrollOnly the paging and up-down keys scroll the view and leave
// the current cell where it is; the other keys still move it.
TEST_F(GridEditingTest, MoveScrollOnlyKeysScrollTheViewAndKeepTheCell)
{
    Grid->SetRowCount(40);
    Grid->Navigation().SetMoveScrollOnly(true);
    const int visible = Grid->VisibleRowCount();
    ASSERT_GT(visible, 2);
    // Rows are numbered 0 to 39. With 8 visible rows, for example, last is 32 and the view shows
    // 32 to 39.
    const int last = 40 - visible; // the top row showing the last row at the bottom
    struct TCase {
        int Top;
        unsigned short Key;
        int NewTop;
    };
    // With 8 visible rows, Page Down from 1 gives 9 and Page Up from 9 gives 1. Page Up from 3
    // would give -5 and is held at 1, the first row below the header; downward moves are held at
    // last.
    const TCase cases[] = {
        {1, VK_DOWN, 2},          {2, VK_UP, 1},         {1, VK_UP, 1},
        {last, VK_DOWN, last},    {1, VK_NEXT, 1 + visible}, {last, VK_NEXT, last},
        {1 + visible, VK_PRIOR, 1}, {3, VK_PRIOR, 1},    {5, VK_END, last},
        {last, VK_HOME, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "top " << c.Top << " key " << c.Key);
        // The cell is focused before the top row is set, since focusing row 1 afterwards could
        // scroll the view back to it.
        Grid->FocusCell(2, 1, true);
        Grid->SetTopRow(c.Top);
        Press(c.Key);
        EXPECT_EQ(Grid->TopRow(), c.NewTop);
        EXPECT_EQ(At(Grid), (TGridCoord{2, 1})) << "the current cell stays";
    }
    Grid->SetTopRow(1);
    Press(VK_RIGHT);
    EXPECT_EQ(At(Grid), (TGridCoord{3, 1})) << "sideways keys still move the cell";
    Grid->Navigation().SetMoveScrollOnly(false);
    Press(VK_DOWN);
    EXPECT_EQ(At(Grid), (TGridCoord{3, 2}));
}
