// The search footer's keys (Ctrl+F, the access keys of its buttons, the last
// row kept clear of it), the component notices the grid answers, the
// special editors' key tables and the grid's change handlers.
#include "grid/interact/tests/GridEditingFixture.h"

#include <cctype>
#include <string>
#include <vector>

#include "grid/interact/FormControlEditors.h"
#include "grid/model/SearchPanelState.h"
#include "grid/interact/SearchPanel.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/SearchFooter.h"
#include "grid/util/StringGridCheck.h"
#include "grid/interact/GridEditorWrappers.h"
#include "platform/classes/StringList.h"
#include "platform/ui/Clipboard.h"

namespace {

// Drives a grid through the fixture's simulated keys, typing and mouse moves, then reads back its
// row, cells, edit mode and clipboard. The footer tests first call ShowFooter, which fills the
// rows and makes the footer visible before keys are sent to its search box and buttons. The other
// tests use the plain editing fixture and install grid handlers that choose an editor, validate a
// value or record a call. Within a test the steps build on each other, since the current row, the
// open editor and the recorded calls carry over from one key to the next.
class GridFooterKeysTest : public GridEditingTest {
protected:
    // Leaves rows 1 to 39 holding "row 1" to "row 39" in column 1. Automatic search is off, so the
    // current row moves on a button's key and not while text is typed. The focus ends on the grid,
    // where the tests start pressing keys.
    void ShowFooter()
    {
        SetOption(goEditing, false);
        Grid->SetRowCount(40);
        for (int r = 1; r < 40; ++r) Grid->SetCells(1, r, "row " + std::to_string(r));
        TSearchFooter& footer = Grid->SearchFooter();
        footer.SetFindNextCaption("Find &next");
        footer.SetFindPrevCaption("Find &previous");
        footer.SetHighLightCaption("&Highlight");
        footer.SetShowHighLight(true);
        footer.SetVisible(true);
        footer.SetAutoSearch(false);
        Grid->SetFocus();
    }
};

} // namespace

TEST_F(GridFooterKeysTest, CtrlFAndTheButtonsAccessKeysWorkTheFooter)
{
    ShowFooter();
    // Stops the test before the panel is dereferenced below.
    ASSERT_NE(Grid->SearchPanel(), nullptr);
    Press('F', {ssCtrl});
    ASSERT_TRUE(Grid->SearchPanel()->Edit().Focused()) << "Ctrl+F goes to the footer's text";
    Type("row 3");
    EXPECT_EQ(Grid->SearchPanel()->Edit().Text(), "row 3");
    EXPECT_EQ(Grid->Row(), 1) << "the footer took the typing, and it does not search by itself here";
    struct TCase {
        unsigned short Key;
        int Row;
        bool Highlighted;
    };
    // Alt and the underlined letter: Next finds row 3 and then row 30; Previous goes back.
    const TCase cases[] = {{'N', 3, false}, {'N', 30, false}, {'P', 3, false}, {'H', 3, true}, {'H', 3, false}};
    // The cases are one sequence, not independent checks. From row 1, "row 3" is first found in
    // row 3. The next match is row 30, because texts such as "row 13" do not contain "row 3".
    // Previous returns to 3, and the two H presses switch the highlight on and off without moving
    // the row.
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Alt+" << char(c.Key));
        Press(c.Key, {ssAlt});
        EXPECT_EQ(Grid->Row(), c.Row);
        EXPECT_EQ(Grid->SearchPanelState().HighlightDown, c.Highlighted);
    }
    Grid->SearchFooter().SetVisible(false);
    // The search box had the input until now, so the grid must take it back before the key is
    // tried. With the footer still working, Alt+N would go from row 3 to row 30.
    Grid->SetFocus();
    Press('N', {ssAlt});
    EXPECT_EQ(Grid->Row(), 3) << "a hidden footer takes no access keys";
}

TEST_F(GridFooterKeysTest, TheLastRowStaysClearOfTheFooter)
{
    ShowFooter();
    // Row 38 is the last but one, so the first Down makes the step onto row 39, the last row. The
    // top row is read only after that step, which makes it the settled position the second Down
    // has to keep.
    Grid->FocusCell(1, 38, true);
    Press(VK_DOWN);
    ASSERT_EQ(Grid->Row(), 39);
    std::vector<unsigned short> reported;
    // Installed after the first Down, so the list holds just the two keys that cannot move the
    // cell any further.
    Grid->OnKeyDown = [&](TObject*, unsigned short& Key, TShiftState) { reported.push_back(Key); };
    const int top = Grid->TopRow();
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 39);
    EXPECT_EQ(Grid->TopRow(), top);
    // The first column after the fixed ones is the leftmost a data cell can be in, so Left has
    // nowhere to go from here.
    Grid->FocusCell(Grid->FixedCols(), 39, true);
    Press(VK_LEFT);
    EXPECT_EQ(Grid->Col(), Grid->FixedCols()) << "Left at the row's start is used up";
    EXPECT_EQ(reported, (std::vector<unsigned short>{VK_DOWN, VK_LEFT})) << "both are reported";
}

// Moving over the header cell of column 2 puts the grid into column selection, which needs both
// the fixed row and ColSelect. A cursor set by the application then returns the mode to normal
// without another mouse move.
TEST_F(GridEditingTest, TheApplicationsCursorEndsThePointersSelectionMode)
{
    Grid->SetFixedRows(1);
    Grid->MouseActions().SetColSelect(true);
    backend::input::HandleMouseMove(*Grid, Centre(2, 0));
    ASSERT_EQ(Grid->MouseSelectMode(), msColumn);
    Grid->SetCursor(crHandPoint);
    EXPECT_EQ(Grid->MouseSelectMode(), msNormal);
}

// Each case opens an editor of the given kind on (1, 2) and presses one key. Ending the edit and
// moving the cell are checked apart, because they differ: Down on a check box ends the edit and
// goes to (1, 3), while Right ends it and stays on (1, 2).
TEST_F(GridEditingTest, CheckBoxAndSpinEditorsEndByTheirKeys)
{
    struct TCase {
        TEditorType Kind;
        unsigned short Key;
        bool Ends;
        TGridCoord At;
    };
    // Every case starts on (1, 2).
    const TCase cases[] = {
        {edCheckBox, VK_DOWN, true, {1, 3}},   {edCheckBox, VK_RIGHT, true, {1, 2}},
        {edCheckBox, VK_NEXT, true, {1, 2}},   {edCheckBox, VK_HOME, false, {1, 2}},
        {edCheckBox, VK_RETURN, true, {1, 2}}, {edSpinEdit, VK_DOWN, true, {1, 3}},
        {edSpinEdit, VK_UP, true, {1, 1}},     {edSpinEdit, VK_NEXT, false, {1, 2}},
    };
    TEditorType kind = edNormal;
    // The handler captures kind by reference, so assigning it in the loop decides which editor the
    // next F2 opens.
    Grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& k) { k = kind; };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.Kind << " key " << c.Key);
        kind = c.Kind;
        Grid->FocusCell(1, 2, true);
        Press(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        Press(c.Key);
        EXPECT_EQ(!Grid->EditMode(), c.Ends);
        EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), c.At);
        // Home in the check box and Page Down in the spin editor leave the editor open. Esc closes
        // it so that the next case starts from a grid that is not editing.
        if (Grid->EditMode()) Press(VK_ESCAPE);
    }
}

// The same key is tried under both settings. With ComboGetUpDown, Down goes from "Apple" to "Pear"
// inside the list; without it, Down closes the editor and moves from row 1 to row 2.
TEST_F(GridEditingTest, ComboEditorGivesUpAndDownToTheGridWithoutComboGetUpDown)
{
    Grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edComboEdit; };
    Grid->AddComboString("Apple");
    Grid->AddComboString("Pear");
    Grid->SetMaxComboLength(4);
    Grid->SetCells(1, 1, "Apple");
    Press(VK_F2);
    ASSERT_EQ(Grid->EditCtrl(), Grid->Combobox());
    EXPECT_EQ(Grid->Combobox()->MaxLength(), 4);
    EXPECT_EQ(Grid->EditCombo(), Grid->Combobox());
    Press(VK_DOWN);
    EXPECT_TRUE(Grid->EditMode()) << "with ComboGetUpDown the combo steps";
    EXPECT_EQ(Grid->Combobox()->Text(), "Pear");
    // Esc drops the "Pear" that was stepped to, which is why the cell still reads "Apple" at the
    // end.
    Press(VK_ESCAPE);
    Grid->Navigation().SetComboGetUpDown(false);
    Press(VK_F2);
    Press(VK_DOWN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Cells(1, 1), "Apple");
}

// Compares pointers, so two separately created controls of the same kind would fail. The two Trans
// editors must exist before use, and the edit one is checked to be a hidden child of the grid.
TEST_F(GridEditingTest, EditorsOfTheGridsConstructionNamesAreTheSameControls)
{
    EXPECT_EQ(Grid->BtnEdit(), Grid->EditBtn());
    EXPECT_EQ(Grid->BtnUnitEdit(), Grid->UnitEditBtn());
    EXPECT_EQ(Grid->Btn(), Grid->GridButton());
    ASSERT_NE(Grid->EditTrans(), nullptr);
    ASSERT_NE(Grid->ComboTrans(), nullptr);
    EXPECT_FALSE(Grid->EditTrans()->Visible());
    EXPECT_EQ(Grid->EditTrans()->Parent(), Grid);
}

// One handler is asked per value: "ab" goes to the narrow one, the text with multi-byte characters
// to the wide one. A refusal leaves the cell at its earlier "ab" and the editor open for another
// try.
TEST_F(GridEditingTest, WideTextIsValidatedByOnCellValidateWide)
{
    std::vector<std::string> asked;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string& Value, bool&) { asked.push_back("narrow " + Value); };
    Grid->OnCellValidateWide = [&](TObject*, int, int, std::string& Value, bool& Valid) {
        asked.push_back("wide " + Value);
        Valid = Value != "\xce\xb1\xce\xb2";
    };
    Type("ab");
    Press(VK_RETURN);
    Type("\xce\xb1\xce\xb2");
    Press(VK_RETURN);
    EXPECT_TRUE(EditorShown()) << "a refused wide text keeps the editor";
    EXPECT_EQ(Grid->Cells(1, 1), "ab");
    Press(VK_END);
    // Backspace removes one character, here the two bytes \xce\xb2, and what remains differs from
    // the refused text and is accepted.
    Press(VK_BACK);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "\xce\xb1");
    EXPECT_EQ(asked, (std::vector<std::string>{"narrow ab", "wide \xce\xb1\xce\xb2", "wide \xce\xb1"}));
}

// A list position is the row or column it fills, so "first" at index 1 lands in row 1. Both lists
// reach cell (0, 0), and the column list, set second, supplies its text.
TEST_F(GridEditingTest, HeaderListsAndMarksFollowTheirChanges)
{
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    TStringList rows, columns;
    rows.Add("");
    rows.Add("first");
    Grid->SetRowHeaders(rows);
    columns.Add("Name");
    // Holds a backslash and the letter n, not a line break. The header turns the pair into a
    // single carriage return.
    columns.Add("Size\\nkB");
    Grid->SetColumnHeaders(columns);
    EXPECT_EQ(Grid->Cells(0, 0), "Name");
    EXPECT_EQ(Grid->Cells(1, 0), "Size\rkB");
    EXPECT_EQ(Grid->Cells(0, 1), "first");
    Grid->SetCells(2, 2, "red apple");
    Grid->HilightInCell(false, 2, 2, "red");
    EXPECT_EQ(Grid->Cells(2, 2), "<hi>red</hi> apple");
    Grid->UnHilightInCell(2, 2);
    EXPECT_EQ(Grid->Cells(2, 2), "red apple");
}

// A cell with a line break is copied in quotes in both formats. The spreadsheet format also
// replaces the two characters \r\n with one \v, so the cell's break is no longer a line end in the
// copied text.
TEST_F(GridEditingTest, CopiedLinesAreQuotedWithVerticalTabsForSpreadsheets)
{
    Grid->SetCells(1, 1, "one\r\ntwo");
    Grid->FocusCell(1, 1, true);
    Grid->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "\"one\r\ntwo\"");
    Grid->SetExcelClipboardFormat(true);
    Grid->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "\"one\vtwo\"");
}

TEST_F(GridEditingTest, DownOnTheLastRowAppendsTheRowTheGridMakes)
{
    class TCountingGrid : public TQuillStringGrid {
    public:
        using TQuillStringGrid::TQuillStringGrid;
        int Appended = 0;
        // Overrides the virtual method to count the calls and still lets the base add the row. A
        // grid that grew without going through AppendRow would reach 4 rows with a count of 0.
        void AppendRow() override
        {
            ++Appended;
            TQuillStringGrid::AppendRow();
        }
    };
    auto* grid = new TCountingGrid(Form);
    grid->SetParent(Form);
    grid->SetBounds(0, 0, 400, 200);
    grid->SetRowCount(3);
    grid->Navigation().SetAppendOnArrowDown(true);
    // The key has to reach this grid and not the fixture's own one.
    grid->SetFocus();
    // With 3 rows, row 2 is the last. Down appends a fourth, and the cell moves to it as row 3.
    grid->FocusCell(1, 2, true);
    Press(VK_DOWN);
    EXPECT_EQ(grid->Appended, 1);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Row(), 3);
}

// Follows a value through correction, the handler and marking, in that order. Typed "cd" becomes
// "CD", the handler accepts it, and "[CD]" is stored with the row flagged as modified. Typed "ab"
// reaches the handler as "AB" and is refused, so the row gets no flag.
TEST_F(GridEditingTest, ValidationCorrectsMarksAndFlagsTheRowOfAnAcceptedValue)
{
    class TShoutingCheck : public TQuillStringGridCheck {
    public:
        using TQuillStringGridCheck::TQuillStringGridCheck;
        std::string Correct(int, int, const std::string& S) override
        {
            std::string upper = S;
            // std::toupper is undefined for negative values other than EOF, which a plain char may
            // hold, hence the cast to unsigned char first.
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return upper;
        }
        std::string MarkError(int, int, const std::string& S) override { return "[" + S + "]"; }
    };
    TShoutingCheck checker(nullptr);
    checker.SetAutoCorrect(true);
    checker.SetAutoMarkError(true);
    Grid->SetCellChecker(&checker);
    std::string seen;
    bool valid = true;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string& Value, bool& Valid) {
        seen = Value;
        Valid = valid;
    };
    ASSERT_GT(Grid->FixedCols(), 0);
    valid = false;
    Type("ab");
    Press(VK_RETURN);
    EXPECT_EQ(seen, "AB") << "the handler sees the corrected text";
    EXPECT_FALSE(Grid->RowModified(1)) << "a refused value marks nothing";
    Press(VK_ESCAPE);
    valid = true;
    Type("cd");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "[CD]");
    EXPECT_TRUE(Grid->RowModified(1));
    // The checker is a local that ends with this test, so the grid must let go of the pointer
    // before then.
    Grid->SetCellChecker(nullptr);
}
