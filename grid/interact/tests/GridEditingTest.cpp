// Editing cells through the keyboard: opening by typing and F2, committing
// by Enter, Tab and focus loss, cancelling by Esc, validation.
#include "grid/interact/tests/GridEditingFixture.h"

#include <algorithm>
#include <vector>

#include "grid/model/ModelEnums.h"
#include "grid/base/GridUndoRedo.h"
#include "platform/ui/Clipboard.h"

TEST_F(GridEditingTest, TypingOpensTheEditorAndEnterCommits)
{
    Grid->SetCells(1, 1, "old");
    Type("ab");
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), "ab");
    EXPECT_EQ(Grid->Cells(1, 1), "old") << "nothing is stored while typing";
    Press(VK_RETURN);
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), "ab");
}

TEST_F(GridEditingTest, EscapeRestoresTheCellAndF2ReopensOnIt)
{
    Grid->SetCells(1, 1, "keep");
    Type("xyz");
    Press(VK_ESCAPE);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cells(1, 1), "keep");
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), "keep");
}

// The editor is one control reused for every edit: loaded with the very text the last edit
// left, it must not keep that edit's undo step, which Ctrl+Z would play into the stored value.
TEST_F(GridEditingTest, AReopenedEditorHasNothingToUndo)
{
    Type("hello");
    Press(VK_RETURN);
    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    ASSERT_EQ(EditorText(), "hello");
    Press('Z', {ssCtrl});
    EXPECT_EQ(EditorText(), "hello");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "hello");
}

TEST_F(GridEditingTest, AnEditorClosedUnchangedKeepsTheStoredMarkup)
{
    Grid->SetCells(1, 1, "<b>bold</b> text");
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), "bold text") << "markup is edited as its plain text";
    Press(VK_RETURN);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cells(1, 1), "<b>bold</b> text");
    Press(VK_F2);
    Press(VK_END);
    Type("!");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "bold text!") << "an edited text replaces the cell";
}

TEST_F(GridEditingTest, FocusLeavingTheGridCommits)
{
    Type("gone");
    Other->SetFocus();
    backend::input::Pump();
    EXPECT_FALSE(EditorShown());
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Grid->Cells(1, 1), "gone");
}

// A sort closes the open editor first; the handler of its closing may change
// how the grid shows its texts, and the sort reads the cells as shown then.
TEST_F(GridEditingTest, SortReadsTheTextsAsTheEditorsClosingLeavesThemShown)
{
    Grid->SetCells(1, 1, "c");
    Grid->SetCells(1, 2, "a");
    Grid->SetCells(1, 3, "b");
    Grid->SetCells(1, 4, "d");
    Grid->OnEditingDone = [&](TObject*) {
        Grid->OnGetDisplText = [](TObject*, int, int, std::string& Value) {
            if (Value == "a") Value = "z";
        };
    };
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    Grid->Sort(1, sdAscending);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(ShownColumn(), " b c d a") << "a sorts by the text it shows, z";
}

TEST_F(GridEditingTest, RefusedValueIsNeverStoredAndStaysInTheEditor)
{
    Grid->SetCells(1, 1, "10");
    std::vector<std::string> seen;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string& value, bool& valid) {
        seen.push_back(value);
        valid = value != "bad";
    };
    Type("bad");
    Press(VK_RETURN);
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), "bad") << "what was typed is not lost";
    EXPECT_EQ(Grid->Cells(1, 1), "10");
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 1) << "a refused value keeps the cell";
    Other->SetFocus();
    backend::input::Pump();
    EXPECT_EQ(Grid->Cells(1, 1), "10") << "a final focus loss drops the refused value";
    Grid->SetFocus();
    Type("ok");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "ok");
    EXPECT_EQ(seen, (std::vector<std::string>{"bad", "bad", "bad", "ok"}));
}

// The normal editor loads a cell as it is painted: its colour and font, and
// OnGetEditorProp (real column, row) after the kind is chosen; loading the
// text tells OnEditChange nothing.
TEST_F(GridEditingTest, TheNormalEditorTakesTheCellsLookAndAsksForItsProperties)
{
    Grid->SetCells(1, 1, "abc");
    Grid->SetCells(1, 2, "def");
    Grid->SetColors(1, 1, clYellow);
    Grid->OnGetCellColor = [](TObject*, int ARow, int ACol, TGridDrawState, TBrush*, TFont* AFont) {
        if (ACol == 1 && ARow == 1) AFont->SetStyle({fsBold});
    };
    std::vector<std::string> log;
    Grid->OnGetEditorType = [&](TObject*, int ACol, int ARow, TEditorType&) {
        log.push_back("type " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    Grid->OnGetEditorProp = [&](TObject*, int ACol, int ARow, TEditLink*) {
        log.push_back("prop " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    Grid->OnEditChange = [&](TObject*, int, int, std::string Value) { log.push_back("change " + Value); };
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(log, (std::vector<std::string>{"type 1,1", "prop 1,1"}));
    EXPECT_EQ(Grid->NormalEdit()->Color(), clYellow);
    EXPECT_TRUE(Grid->NormalEdit()->Font().Style().Contains(fsBold));
    Type("x");
    EXPECT_EQ(log.back(), "change x");
    Press(VK_ESCAPE);
    Grid->FocusCell(1, 2, true);
    Press(VK_F2);
    EXPECT_EQ(Grid->NormalEdit()->Color(), Grid->Color()) << "a cell without a colour shows the grid's";
    EXPECT_FALSE(Grid->NormalEdit()->Font().Style().Contains(fsBold));
    Press(VK_ESCAPE);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("change", 0) == 0; }), 1)
        << "only the typed x was a change";
}

TEST_F(GridEditingTest, EscapeTakesBackAPasteIntoTheEditorAndEnterOrTheProgramKeepsIt)
{
    Grid->SetCells(1, 1, "keep");
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    Press(VK_END);
    Clipboard()->SetAsText("Y1\nY2\n");
    Press('V', TShiftState{ssCtrl});
    EXPECT_EQ(EditorText(), "keepY1\nY2\n");
    Press(VK_ESCAPE);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cells(1, 1), "keep") << "Esc restores the text the cell had";

    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    Press(VK_F2);
    Press(VK_END);
    Press('V', TShiftState{ssCtrl});
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "keepY1\nY2\n");
    undo.Undo();
    EXPECT_EQ(Grid->Cells(1, 1), "keep") << "a kept paste is undone as a typed edit is";

    // An edit the program ends (a save, a menu's command) keeps the paste and what was typed
    // after it, as Enter does.
    Press(VK_F2);
    Press(VK_END);
    Press('V', TShiftState{ssCtrl});
    Type("z");
    Grid->HideInplaceEdit();
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cells(1, 1), "keepY1\nY2\nz");
    undo.Undo();
    EXPECT_EQ(Grid->Cells(1, 1), "keep");
    Grid->SetUndoRedo(nullptr);
}

// A cell whose text goes beyond Latin-1 (東京) is edited like any other: Undo takes its change
// back first, and those who follow the cells hear of it.
TEST_F(GridEditingTest, AnEditOfATextBeyondLatin1IsUndoneAndTold)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    std::vector<TRect> changed;
    Grid->OnCellsChanged = [&changed](TObject*, TRect R) { changed.push_back(R); };
    Grid->SetCells(1, 1, "Smith");
    Grid->SetCells(1, 2, "\xE6\x9D\xB1\xE4\xBA\xAC");
    Type("ab");
    Press(VK_RETURN);
    Press(VK_DOWN);
    changed.clear();
    Press(VK_F2);
    Press(VK_END);
    Type("X");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 2), "\xE6\x9D\xB1\xE4\xBA\xAC" "X");
    EXPECT_EQ(changed, std::vector<TRect>{TRect(1, 2, 1, 2)});
    undo.Undo();
    EXPECT_EQ(Grid->Cells(1, 2), "\xE6\x9D\xB1\xE4\xBA\xAC") << "the last edit goes back first";
    EXPECT_EQ(Grid->Cells(1, 1), "ab");
    undo.Undo();
    EXPECT_EQ(Grid->Cells(1, 1), "Smith");
    Grid->OnCellsChanged = nullptr;
    Grid->SetUndoRedo(nullptr);
}

// An edit that leaves the text as it was is validated only with AlwaysValidate,
// and is never told as a change; a changed text is validated and told either way.
TEST_F(GridEditingTest, AlwaysValidateChecksAnUnchangedTextWithoutTellingAChange)
{
    struct TCase {
        bool AlwaysValidate;
        const char* Typed;
        int Validations, Changes;
    };
    const TCase cases[] = {
        {false, "10", 0, 0},
        {true, "10", 1, 0},
        {false, "11", 1, 1},
        {true, "11", 1, 1},
    };
    int validations = 0, changes = 0;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++validations; };
    Grid->OnCellsChanged = [&](TObject*, TRect) { ++changes; };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "AlwaysValidate " << c.AlwaysValidate << " typed " << c.Typed);
        Grid->SetCells(1, 1, "10");
        Grid->FocusCell(1, 1, true);
        Grid->SetAlwaysValidate(c.AlwaysValidate);
        validations = changes = 0;
        Type(c.Typed);
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(1, 1), c.Typed);
        EXPECT_EQ(validations, c.Validations);
        EXPECT_EQ(changes, c.Changes);
    }
    Grid->OnCellValidate = nullptr;
    Grid->OnCellsChanged = nullptr;
}

// A hidden column before a merged area shifts its shown columns: its covered cell, named by its
// shown column, still edits the area's text, not the cell of the next real column.
TEST_F(GridEditingTest, AMergedAreaPastAHiddenColumnEditsItsOwnText)
{
    Grid->SetColCount(6);
    Grid->SetCells(3, 1, "area");
    Grid->MergeCells(3, 1, 2, 1);
    Grid->HideColumn(1);
    // Shown columns 2 and 3 are the area's real columns 3 and 4.
    Grid->FocusCell(3, 1, true);
    EXPECT_EQ(Grid->CurrentCell(), "area");
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), "area");
    Type("new");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(3, 1), "new");
    EXPECT_EQ(Grid->Cells(4, 1), "") << "the covered cell stays empty";
}

// The keys step over a merged area past a hidden column by its shown columns: into it they land
// on its first cell, out of it they go on past its last.
TEST_F(GridEditingTest, KeysStepOverAMergedAreaPastAHiddenColumn)
{
    Grid->SetColCount(7);
    Grid->SetRowCount(6);
    Grid->MergeCells(3, 2, 2, 2);
    Grid->HideColumn(1);
    // Shown columns 2 and 3 by rows 2 and 3 are the area (real columns 3 and 4).
    struct Case {
        const char* Name;
        TGridCoord From;
        unsigned short Vk;
        TGridCoord To;
    } cases[] = {
        {"right into the area lands on its first cell", {1, 3}, VK_RIGHT, {2, 2}},
        {"right from the area leaves it", {2, 2}, VK_RIGHT, {4, 2}},
        {"down from the area leaves it", {2, 2}, VK_DOWN, {2, 4}},
        {"left into the area lands on its first cell", {4, 3}, VK_LEFT, {2, 2}},
        {"up into the area lands on its first cell", {3, 4}, VK_UP, {2, 2}},
        {"left from the area leaves it", {2, 2}, VK_LEFT, {1, 2}},
    };
    for (const Case& c : cases) {
        Grid->FocusCell(c.From.X, c.From.Y, true);
        ASSERT_EQ(At(Grid), c.From) << c.Name;
        Press(c.Vk);
        EXPECT_EQ(At(Grid), c.To) << c.Name;
    }
}
