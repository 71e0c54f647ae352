// The normal editor's lines: word-wrapped editing, Up and Down inside the
// lines and out of them, Shift and an arrow past the text, Ctrl+Enter,
// sizing while typing, the formula hooks and the beep of a refused key.
#include "grid/interact/tests/GridEditingFixture.h"

#include <string>
#include <vector>

#include "grid/model/BehaviourSettings.h"
#include "platform/ui/Beep.h"

namespace {

class GridEditorLinesTest : public GridEditingTest {
protected:
    void Wrap()
    {
        Grid->SetWordWrap(true);
        Grid->SetColWidths(1, 70);
        Grid->SetRowHeights(1, 80);
    }
    int EditorLines() { return static_cast<int>(Grid->NormalEdit()->Perform(EM_GETLINECOUNT, 0, 0)); }
};

// A grid that edits formulas: it hears the hint and cell-selection hooks.
class TFormulaGrid : public TQuillStringGrid {
public:
    using TQuillStringGrid::TQuillStringGrid;
    std::vector<std::string> Heard;

protected:
    void ShowEditHint(const std::string& Text, TPoint, int Caret) override
    {
        Heard.push_back("hint " + Text + " " + std::to_string(Caret));
    }
    bool SetCellSelectMode(bool On) override
    {
        Heard.push_back(On ? "select on" : "select off");
        return On;
    }
};

} // namespace

TEST_F(GridEditorLinesTest, WordWrappedCellsAreEditedOnWrappedLines)
{
    Wrap();
    Type("alpha beta gamma delta");
    ASSERT_TRUE(EditorShown());
    EXPECT_TRUE(Grid->NormalEdit()->WordWrap());
    const int lines = EditorLines();
    EXPECT_GT(lines, 1) << "the text breaks at the cell's width";
    // Up and Down move between the lines; past the last the cell is left.
    Press(VK_UP);
    EXPECT_TRUE(EditorShown());
    EXPECT_LT(Grid->NormalEdit()->SelStart(), 22);
    Press(VK_DOWN);
    EXPECT_TRUE(EditorShown());
    Press(VK_DOWN);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cells(1, 1), "alpha beta gamma delta");
    EXPECT_EQ(Grid->Row(), 2);
    // A refused text keeps the editor, whichever line the key leaves from.
    Grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& Valid) { Valid = false; };
    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    Type("x");
    Press(VK_DOWN);
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(GridEditorLinesTest, CtrlEnterBreaksTheLineOnlyWhereCellsShowLines)
{
    Grid->SetWordWrap(false);
    Type("ab");
    Press(VK_RETURN, {ssCtrl});
    EXPECT_EQ(EditorText(), "ab") << "a one-line cell takes no break";
    Press(VK_ESCAPE);
    Wrap();
    Type("ab");
    Press(VK_RETURN, {ssCtrl});
    Type("cd");
    EXPECT_EQ(EditorText(), "ab\ncd");
    EXPECT_EQ(EditorLines(), 2);
    Press(VK_RETURN);
    EXPECT_FALSE(EditorShown()) << "a plain Enter still ends the edit";
    EXPECT_NE(Grid->Cells(1, 1).find('\n'), std::string::npos) << "the cell keeps the break";
    Grid->Navigation().SetAllowCtrlEnter(false);
    Press(VK_F2);
    Press(VK_RETURN, {ssCtrl});
    EXPECT_EQ(EditorLines(), 2) << "without AllowCtrlEnter no line is added";
}

TEST_F(GridEditorLinesTest, ACellOfTwoLinesInARowOfOneIsEditedOnBothLines)
{
    Grid->SetWordWrap(false);
    const int rowHeight = Grid->RowHeights(1);
    Grid->SetCells(1, 1, "two\nlines here");
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), "two\nlines here");
    EXPECT_EQ(EditorLines(), 2);
    EXPECT_GT(Grid->NormalEdit()->Height(), rowHeight) << "the editor reaches over the row below for its second line";
    Press(VK_RETURN, {ssCtrl});
    EXPECT_EQ(EditorText(), "two\nlines here") << "cells of one line take no new break";
    // Up moves the caret from the end of the text to the end of the first line, the cell
    // staying open; a letter there adds to that line.
    Grid->NormalEdit()->SetSelStart(14);
    Press(VK_UP);
    ASSERT_TRUE(EditorShown());
    Type("X");
    Press(VK_RETURN);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cells(1, 1), "twoX\nlines here");
    // A cell of one line opens as low as its row again.
    Grid->FocusCell(2, 1, true);
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_LT(Grid->NormalEdit()->Height(), rowHeight);
    Press(VK_ESCAPE);
    // On the last row the editor reaches below the rows.
    Grid->SetCells(1, 4, "two\nlines");
    Grid->FocusCell(1, 4, true);
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_GT(Grid->NormalEdit()->Height(), rowHeight);
}

// A text wrapped onto more lines than its row shows opens on all of them, tags and all in a
// grid that draws no markup: the editor never holds only the last piece of a note.
TEST_F(GridEditorLinesTest, AWrappedTextInARowOfOneIsEditedOnAllItsLines)
{
    Grid->SetWordWrap(true);
    Grid->SetEnableHTML(false);
    Grid->SetColWidths(1, 90);
    const int rowHeight = Grid->RowHeights(1);
    const std::string note = "<b>not html</b> & ampersand and more words";
    Grid->SetCells(1, 1, note);
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), note);
    const int lines = EditorLines();
    ASSERT_GT(lines, 2);
    EXPECT_GE(Grid->NormalEdit()->Height(), lines * (rowHeight - 4)) << "every line of " << lines << " shows";
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), note);
    // A short text opens as low as its row again.
    Grid->SetCells(2, 1, "short");
    Grid->FocusCell(2, 1, true);
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_LT(Grid->NormalEdit()->Height(), rowHeight);
}

TEST_F(GridEditorLinesTest, ShiftAndAnArrowPastTheTextLeaveTheCellValidated)
{
    Grid->Navigation().SetCursorWalkEditor(true);
    struct TCase {
        bool Valid;
        unsigned short Key;
        bool Shown;
        std::string Cell;
    };
    const TCase cases[] = {{true, VK_RIGHT, false, "ab"}, {false, VK_RIGHT, true, ""}, {true, VK_LEFT, true, ""}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "valid " << c.Valid << " key " << c.Key);
        Grid->SetCells(1, 1, "");
        Grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool& Valid) { Valid = c.Valid; };
        Grid->FocusCell(1, 1, true);
        Type("ab");
        Press(c.Key, {ssShift});
        EXPECT_EQ(EditorShown(), c.Shown);
        EXPECT_EQ(Grid->Cells(1, 1), c.Cell);
        EXPECT_EQ(Grid->Col(), 1) << "the current cell stays";
        if (EditorShown()) Press(VK_ESCAPE);
    }
}

TEST_F(GridEditorLinesTest, SizeWhileTypingGrowsTheColumnAndFollowsTheLines)
{
    Grid->SizeWhileTyping().SetWidth(true);
    const int width = Grid->ColWidths(1);
    Type("a rather long text for one cell");
    EXPECT_GT(Grid->ColWidths(1), width);
    EXPECT_EQ(Grid->Cells(1, 1), "") << "sizing stores nothing";
    Press(VK_ESCAPE);
    Grid->SizeWhileTyping().SetWidth(false);
    Grid->SizeWhileTyping().SetHeight(true);
    Wrap();
    Grid->SetRowHeights(1, Grid->DefaultRowHeight());
    int ended = 0;
    Grid->OnEndRowSize = [&](TObject*, int ARow) { ended += ARow == 1; };
    Type("alpha beta gamma delta epsilon");
    EXPECT_GT(Grid->RowHeights(1), Grid->DefaultRowHeight()) << "the row grows with the wrapped lines";
    EXPECT_GT(ended, 0);
}

TEST_F(GridEditingTest, FormulaHooksHearTheEditorsText)
{
    auto* grid = new TFormulaGrid(Form);
    grid->SetParent(Form);
    grid->SetBounds(0, 0, 400, 200);
    TGridOptions options = grid->Options();
    options.Include(goEditing);
    grid->SetOptions(options);
    grid->SetFocus();
    grid->FocusCell(1, 1, true);
    Type("=ab");
    EXPECT_EQ(grid->Heard, (std::vector<std::string>{"hint = 1", "select on", "hint =a 2", "select on", "hint =ab 3",
                                                     "select on"}));
    grid->Heard.clear();
    Press(VK_HOME);
    Press(VK_DELETE);
    EXPECT_EQ(grid->Heard.back(), "select off");
}

TEST_F(GridEditingTest, RefusedCharactersBeepWhereTheKindSaysSo)
{
    struct TCase {
        TEditorType Kind;
        const char* Typed;
        int Beeps;
    };
    const TCase cases[] = {{edNumeric, "1a", 1}, {edFloat, "1x", 0}, {edValidChars, "A9", 1}, {edNormal, "a", 0}};
    TEditorType kind = edNormal;
    Grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& k) { k = kind; };
    Grid->SetValidChars("ABC");
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.Kind);
        kind = c.Kind;
        const int before = ui::BeepCount();
        Grid->FocusCell(1, 1, true);
        Type(c.Typed);
        EXPECT_EQ(ui::BeepCount() - before, c.Beeps);
        Press(VK_ESCAPE);
    }
    // With no ValidChars the set of 8-bit characters decides.
    kind = edValidChars;
    Grid->SetValidChars("");
    Grid->ValidCharSet().set('7');
    Grid->FocusCell(1, 1, true);
    Type("78");
    EXPECT_EQ(EditorText(), "7");
}
