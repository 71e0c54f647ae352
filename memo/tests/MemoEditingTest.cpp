// Typing, movement and editing keys through the key pipeline, and undo and redo of every edit.
#include "MemoFixture.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/EditControls.h"

#include <functional>
#include <stdexcept>

// Drives a memo through typed text, key presses and direct calls, then compares its text, caret,
// selection and undo list with expected values. Most of the tests load lines, place the caret,
// make an edit and then replay it with undo and redo, so an edit has to restore exactly what it
// changed. Caret pairs are column first, then line, both from zero and counted in characters, not
// bytes. The text helper shows line breaks as a bar, while the memo's own selection text has CR
// LF. Order matters in the set-up: the line is set before the column, and a lone caret move is
// followed by clearing the selection where a key is about to extend it.
TEST_F(MemoTest, NewMemoDefaults)
{
    EXPECT_EQ(Memo->Lines().Count(), 1);
    EXPECT_TRUE(Memo->IsEmpty());
    EXPECT_EQ(Caret(), std::make_pair(0, 0));
    EXPECT_EQ(Memo->TabSize(), 4);
    EXPECT_EQ(Memo->UndoLimit(), 100);
    EXPECT_EQ(Memo->RightMargin(), 80);
    EXPECT_EQ(Memo->Version(), "2.3.11.0");
    TQuillMemo loose(nullptr);
    EXPECT_EQ(loose.Width(), 350);
    EXPECT_EQ(loose.Height(), 250);
}

TEST_F(MemoTest, TypingMovingAndSelectingWithTheKeyboard)
{
    Type("hello world");
    EXPECT_EQ(Text(), "hello world");
    EXPECT_EQ(Caret(), std::make_pair(11, 0));
    // From column 11 the word move lands on 6, because "hello " takes six columns.
    Press(VK_LEFT, {ssCtrl});
    EXPECT_EQ(Caret(), std::make_pair(6, 0)) << "word left stops at the word start";
    Press(VK_HOME);
    EXPECT_EQ(Caret(), std::make_pair(0, 0));
    Press(VK_RIGHT, {ssCtrl});
    EXPECT_EQ(Caret(), std::make_pair(6, 0));
    Press(VK_RIGHT, {ssShift});
    Press(VK_RIGHT, {ssShift});
    EXPECT_EQ(Memo->Selection(), "wo");
    Press(VK_RIGHT);
    EXPECT_EQ(Memo->Selection(), "") << "a plain move collapses the selection";
    Press(VK_END);
    EXPECT_EQ(Caret(), std::make_pair(11, 0));
    Press(VK_RETURN);
    Type("x");
    EXPECT_EQ(Text(), "hello world|x");
    // Enter and x left the caret at (1, 1), so Up gives (1, 0). That column is the anchor for both
    // selections below: one character before it, the rest of the text after it.
    Press(VK_UP);
    // Ctrl+Shift+Home and Ctrl+Shift+End select from the anchor, which stays put.
    Press(VK_HOME, {ssShift, ssCtrl});
    EXPECT_EQ(Memo->Selection(), "h");
    Press(VK_END, {ssShift, ssCtrl});
    EXPECT_EQ(Memo->Selection(), "ello world\r\nx");
}

TEST_F(MemoTest, ArrowsAtLineEdgesAndVirtualSpace)
{
    SetText({"ab", "cdef"});
    // With this off the caret is held to the text, so the moves below stop at a line's end or go
    // on to the next line.
    Memo->SetAutoExpand(false);
    Memo->SetCurX(2);
    Press(VK_RIGHT);
    EXPECT_EQ(Caret(), std::make_pair(0, 1)) << "right at a line end goes to the next line";
    Press(VK_END);
    Press(VK_RIGHT);
    EXPECT_EQ(Caret(), std::make_pair(4, 1)) << "at the end of the last line the caret stays";
    Press(VK_UP);
    EXPECT_EQ(Caret(), std::make_pair(2, 0)) << "up to a shorter line stops at its end";

    SetText({""});
    // With this on, column 10 of an empty line is a valid caret place. Typing there first fills
    // the line, so Z comes out behind ten blanks.
    Memo->SetAutoExpand(true);
    Memo->SetCurX(10);
    Type("Z");
    EXPECT_EQ(Text(), "          Z");
}

TEST_F(MemoTest, PageMovesByTheVisibleRows)
{
    Memo->Lines().Clear();
    for (int i = 0; i < 100; ++i) Memo->Lines().Add("line " + std::to_string(i));
    Memo->SetCurY(0);
    backend::input::Pump();
    // Integer division drops a partly visible last row, so a page is the number of whole rows.
    int rows = Memo->TextAreaRect().Height() / Memo->CellSize().H;
    // Stops the test if the text area is too small, since the page moves below would then prove
    // little.
    ASSERT_GT(rows, 3);
    Press(VK_NEXT);
    EXPECT_EQ(Memo->CurY(), rows);
    // The view scrolls by the same number of rows as the caret, so the caret stays on the same
    // screen row.
    EXPECT_EQ(Memo->TopLine(), rows);
    Press(VK_PRIOR);
    EXPECT_EQ(Memo->CurY(), 0);
    Press(VK_NEXT, {ssCtrl});
    EXPECT_EQ(Caret(), std::make_pair(7, 99));
}

// Each row: the starting text and caret, the keys, and the text and caret after.
struct EditCase {
    const char* name;
    // An initializer_list does not own its strings. Their array lives as long as the table that is
    // braced in place, so a row copied out must not outlive the table.
    std::initializer_list<const char*> lines;
    int x, y;
    // The fixture is passed in, so the rows need no captures and the loop decides which memo gets
    // the keys.
    std::function<void(MemoTest&)> keys;
    const char* after;
    int afterX, afterY;
};

TEST_F(MemoTest, EditingKeysAndTheirUndoAndRedo)
{
    // Worked rows: Tab at column 1 puts in four blanks and ends at 5, a fixed width and not the
    // next multiple of four. Enter at column 6 of "  abc  def  " leaves "  abc " above, then swaps
    // the one blank before def for the indent of two, which puts the caret at column 2.
    const EditCase cases[] = {
        {"backspace at column 0 joins", {"ab", "cd"}, 0, 1, [](MemoTest& t) { t.Press(VK_BACK); }, "abcd", 2, 0},
        {"delete at line end joins", {"ab", "cd"}, 2, 0, [](MemoTest& t) { t.Press(VK_DELETE); }, "abcd", 2, 0},
        {"three deletes", {"abcdef"}, 1, 0,
         [](MemoTest& t) {
             // Delete leaves the caret at column 1 while b, c and d go in turn.
             t.Press(VK_DELETE);
             t.Press(VK_DELETE);
             t.Press(VK_DELETE);
         },
         "aef", 1, 0},
        {"tab inserts spaces", {"ab"}, 1, 0, [](MemoTest& t) { t.Press(VK_TAB); }, "a    b", 5, 0},
        {"enter keeps the indent", {"  abc  def  "}, 6, 0, [](MemoTest& t) { t.Press(VK_RETURN); }, "  abc |  def  ", 2, 1},
        // The blanks between the words give way to the indent; text moved from inside the
        // indent keeps its column.
        {"enter between words", {"    foo  bar"}, 7, 0, [](MemoTest& t) { t.Press(VK_RETURN); }, "    foo|    bar", 4, 1},
        {"enter inside the indent", {"    foo bar"}, 2, 0, [](MemoTest& t) { t.Press(VK_RETURN); }, "  |    foo bar", 4, 1},
        {"ctrl+backspace deletes a word", {"one two"}, 7, 0, [](MemoTest& t) { t.Press(VK_BACK, {ssCtrl}); }, "one ", 4, 0},
        {"typing a multi-byte word", {"ab"}, 1, 0, [](MemoTest& t) { t.Type("\xC3\xA9\xE2\x82\xAC"); }, "a\xC3\xA9\xE2\x82\xAC" "b", 3, 0},
        {"backspace over multi-byte", {"x\xC3\xA9\xE2\x82\xACy"}, 3, 0,
         [](MemoTest& t) {
             // The first key takes the three-byte character and the second the two-byte one, so
             // the column falls from 3 to 1, one for each character.
             t.Press(VK_BACK);
             t.Press(VK_BACK);
         },
         "xy", 1, 0},
        // Lines that read from the right: deleting backwards still goes by the text's order.
        {"backspace at the end of a Hebrew line", {"שלום עולם", "second"}, 9, 0,
         [](MemoTest& t) { t.Press(VK_BACK); }, "שלום עול|second", 8, 0},
        {"backspace at the end of an Arabic last line", {"abc", "مرحبا"}, 5, 1,
         [](MemoTest& t) {
             // The line has five letters, and two backspaces from column 5 leave the first three
             // in stored order, whichever side they are drawn on.
             t.Press(VK_BACK);
             t.Press(VK_BACK);
         },
         "abc|مرح", 3, 1},
        {"ctrl+backspace at the end of a Hebrew line", {"שלום עולם", "x"}, 9, 0,
         [](MemoTest& t) { t.Press(VK_BACK, {ssCtrl}); }, "שלום |x", 5, 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Memo->Lines().Clear();
        for (const char* line : c.lines) Memo->Lines().Add(line);
        // The line comes first because a column is applied to the caret's current line.
        Memo->SetCurY(c.y);
        Memo->SetCurX(c.x);
        Memo->ClearSelection();
        // The history is emptied after the set-up, so the undo loop below can take back just what
        // the row's keys did and must end at the text saved next.
        Memo->ClearUndoRedo();
        std::string before = Text();
        c.keys(*this);
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(Caret(), std::make_pair(c.afterX, c.afterY));
        while (Memo->CanUndo()) Memo->Undo();
        // The loop ran until nothing was left to undo, so a row need not say how many steps its
        // keys made.
        EXPECT_EQ(Text(), before) << "undo gives the text back";
        EXPECT_EQ(Caret(), std::make_pair(c.x, c.y)) << "undo puts the caret back";
        while (Memo->CanRedo()) Memo->Redo();
        EXPECT_EQ(Text(), c.after) << "redo repeats the edit";
        EXPECT_EQ(Caret(), std::make_pair(c.afterX, c.afterY));
    }
}

TEST_F(MemoTest, TypingRunsMergeIntoOneStep)
{
    Type("abc");
    EXPECT_EQ(Memo->UndoList().Count(), 1);
    Press(VK_LEFT);
    Type("d");
    EXPECT_EQ(Memo->UndoList().Count(), 2) << "a caret move starts a new step";
    Memo->Undo();
    EXPECT_EQ(Text(), "abc");
    // One step, abc, is left after the undo. The x must go in as a second step and not grow the
    // first, hence the count of 2 below.
    Type("x");
    EXPECT_FALSE(Memo->CanRedo()) << "a new keystroke drops the redo step";
    EXPECT_EQ(Memo->UndoList().Count(), 2) << "and does not merge into an undone step";
    Memo->SetUndoLineByLine(true);
    SetText({""});
    Type("ab");
    Press(VK_RETURN);
    Type("cd");
    // The three steps are ab, the line break and cd. In this mode Enter does not merge with the
    // typing on either side of it.
    EXPECT_EQ(Memo->UndoList().Count(), 3);
}

// A save or a trip to another window in the middle of a run of keys: undo stops at the text
// as it stood then.
TEST_F(MemoTest, AnEndedMergeLeavesTheTextBetweenForUndo)
{
    TEdit* other = new TEdit(Form);
    other->SetParent(Form);
    // The two interruptions run through the same checks, so a direct call and a real loss of focus
    // have to end a run of keys in the same way.
    const std::pair<const char*, std::function<void()>> breaks[] = {
        {"the list told (a save)", [&] { Memo->UndoList().EndMerge(); }},
        {"the focus gone and back (a dialog)", [&] {
             other->SetFocus();
             // Pumping lets the focus change take effect before the focus is asked back.
             backend::input::Pump();
             Memo->SetFocus();
             backend::input::Pump();
         }},
    };
    for (const auto& [name, interrupt] : breaks) {
        SCOPED_TRACE(name);
        SetText({"one two"});
        Press(VK_END);
        Type(" abc");
        interrupt();
        Type(" def");
        Memo->Undo();
        EXPECT_EQ(Text(), "one two abc");
        Memo->Undo();
        EXPECT_EQ(Text(), "one two");
        Memo->Redo();
        Memo->Redo();
        EXPECT_EQ(Text(), "one two abc def");
        // Deletions merge as typing does. Two backspaces leave "one two abc d", the interruption
        // ends that run, and the third becomes a step of its own, so the first undo gives back
        // just the d.
        Press(VK_BACK);
        Press(VK_BACK);
        interrupt();
        Press(VK_BACK);
        Memo->Undo();
        EXPECT_EQ(Text(), "one two abc d");
        Memo->Undo();
        EXPECT_EQ(Text(), "one two abc def");
        // Both backspace steps are undone by now, which leaves the two typed steps. The two
        // characters share one new step, making three.
        Type("!");
        Type("?");
        EXPECT_EQ(Memo->UndoList().Count(), 3) << "after the break, keys merge again";
    }
}

TEST_F(MemoTest, OverwriteModeReplacesAndAppends)
{
    SetText({"abcd"});
    Memo->SetCurX(1);
    Press(VK_INSERT);
    EXPECT_TRUE(Memo->Overwrite());
    EXPECT_EQ(Memo->UndoList().Count(), 0) << "with an empty undo list no toggle step is recorded";
    // X and Y replace b and c. At the line's end there is nothing to replace, so Z is appended.
    Type("XY");
    Press(VK_END);
    Type("Z");
    EXPECT_EQ(Text(), "aXYdZ");
    while (Memo->CanUndo()) Memo->Undo();
    EXPECT_EQ(Text(), "abcd");
    while (Memo->CanRedo()) Memo->Redo();
    EXPECT_EQ(Text(), "aXYdZ");
}

TEST_F(MemoTest, SmartTabAlignsWithTheLineAboveAndBackspaceReturns)
{
    SetText({"    word", ""});
    Memo->SetSmartTabs(true);
    Memo->SetCurY(1);
    // The word above starts at column 4, so one Tab goes there from column 0, and one Backspace
    // goes all the way back instead of taking a single blank.
    Press(VK_TAB);
    EXPECT_EQ(Caret(), std::make_pair(4, 1));
    Press(VK_BACK);
    EXPECT_EQ(Caret(), std::make_pair(0, 1));
    EXPECT_EQ(Text(), "    word|");
}

TEST_F(MemoTest, ShiftTabMovesLeftWithoutChangingText)
{
    SetText({"abcdefgh"});
    Memo->SetCurX(6);
    Press(VK_TAB, {ssShift});
    // The move is one tab width, 6 - 4 = 2, and not back to the nearest multiple of four, which
    // would be 4.
    EXPECT_EQ(Caret(), std::make_pair(2, 0));
    EXPECT_EQ(Text(), "abcdefgh");
}

TEST_F(MemoTest, PasteOverSelectionUndoesInOneStep)
{
    SetText({"one two three"});
    Clipboard()->SetAsText("A\nB");
    Memo->SetCurX(4);
    // Drops any selection left by the caret move, so the Shift move that follows starts its
    // selection at column 4.
    Memo->ClearSelection();
    Press(VK_RIGHT, {ssShift, ssCtrl});
    ASSERT_EQ(Memo->Selection(), "two ");
    Memo->PasteFromClipBoard();
    EXPECT_EQ(Text(), "one A|Bthree");
    Memo->Undo();
    EXPECT_EQ(Text(), "one two three");
    EXPECT_EQ(Memo->Selection(), "two ") << "the deleted selection comes back selected";
    Memo->Redo();
    EXPECT_EQ(Text(), "one A|Bthree");
}

// Undoing a paste of many lines, or cutting them, takes them out as one block: the caret is not
// walked through each line, which with folding on counted the view's rows from the top at every
// step and froze the window for minutes over a paste of 20,000 lines. Counted here by the
// caret's status reports, which a walk sends at every line.
TEST_F(MemoTest, RemovingManyLinesDoesNotWalkTheCaretThroughThem)
{
    constexpr int Pasted = 2000;
    SetText({"first", "last"});
    Memo->CodeFolding().SetEnabled(true);
    std::string block;
    for (int i = 0; i < Pasted; ++i) block += "line " + std::to_string(i) + "\n";
    Clipboard()->SetAsText(block);
    Memo->SetCursor(4, 1);
    Memo->ClearSelection();
    Memo->PasteFromClipBoard();
    // The block holds 2000 line breaks and goes in at the end of "last", so the memo gains exactly
    // that many lines. The final one is empty, because the block ends with a break.
    ASSERT_EQ(Memo->Lines().Count(), Pasted + 2);
    int reports = 0;
    // Attached after the paste, so that the reports of the paste itself do not count.
    Memo->OnStatusChange = [&](TObject*) { ++reports; };
    Memo->Undo();
    EXPECT_EQ(Text(), "first|last");
    // The bound leaves room for a handful of reports from the edit as a whole, while a walk
    // through the block would send about 2000.
    EXPECT_LT(reports, 20) << "undoing the paste";
    Memo->Redo();
    ASSERT_EQ(Memo->Lines().Count(), Pasted + 2);
    Memo->SetCursor(0, 1);
    Memo->ClearSelection();
    Memo->SetCursor(0, Pasted + 1);
    Memo->ExtendSelectionToCaret();
    // Placing the caret and selecting may send reports too, so the count starts again just before
    // the cut.
    reports = 0;
    Memo->CutToClipBoard();
    EXPECT_LT(reports, 20) << "cutting the lines";
    EXPECT_EQ(Memo->Lines().Count(), 2);
}

// A word or a line break typed over a selection replaces it in one undo step, and one redo.
TEST_F(MemoTest, TypingOverASelectionUndoesInOneStep)
{
    // Selected by keys the caret ends the selection; found, it starts it.
    for (bool found : {false, true})
        for (const char* typed : {"XY", "\r"}) {
            SCOPED_TRACE(std::string(typed[0] == '\r' ? "Enter" : "letters") + (found ? " over a found word" : ""));
            SetText({"one two three", "  two"});
            Memo->SetCurX(4);
            Memo->ClearSelection();
            // The search has no match-case option, so TWO finds two. It selects the bare word,
            // while the word move also takes the blank behind it.
            if (found) Memo->FindText("TWO", {frDown});
            else Press(VK_RIGHT, {ssShift, ssCtrl});
            ASSERT_EQ(Memo->Selection(), found ? "two" : "two ");
            // The carriage return in the table is just a mark for the Enter key, which has to be
            // pressed as a key.
            if (typed[0] == '\r') Press(VK_RETURN);
            else Type(typed);
            const std::string changed = Text();
            // The result differs between the four combinations, so it is recorded and not spelled
            // out. This check keeps an edit that did nothing from passing the undo and redo
            // checks.
            EXPECT_NE(changed, "one two three|  two");
            Memo->Undo();
            EXPECT_EQ(Text(), "one two three|  two");
            Memo->Redo();
            EXPECT_EQ(Text(), changed);
        }
}

TEST_F(MemoTest, DeleteLineAndItsUndoKeepEveryLine)
{
    SetText({"only"});
    Memo->DeleteLine();
    EXPECT_EQ(Text(), "");
    Memo->Undo();
    EXPECT_EQ(Text(), "only") << "the memo's only line comes back without an extra empty line";
    SetText({"a", "b", "c"});
    Memo->SetCurY(2);
    // The last line has no line after it, so the undo has to put it back at the end of the list.
    Memo->DeleteLine();
    EXPECT_EQ(Text(), "a|b");
    Memo->Undo();
    EXPECT_EQ(Text(), "a|b|c");
}

TEST_F(MemoTest, PositionsAndOffsets)
{
    SetText({"ab", "cd"});
    // A line break counts as two: 2 for "ab", 2 for the break and 1 for the column make 5.
    EXPECT_EQ(Memo->TextFromPos(1, 1), 5);
    int x = -1, y = -1;
    Memo->PosFromText(5, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 1));
    // An offset past the end of the text gives (0, 0), not the last position.
    Memo->PosFromText(100, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
    SetText({"a", "b", "c", "d", "e"});
    Memo->SetCurY(1000);
    // A line number that is too large is held to the last line, index 4 of five lines.
    EXPECT_EQ(Memo->CurY(), 4);
    Memo->SetCurY(4);
    // A column below zero steps back over the line break, to the end of the line above: (1, 3),
    // behind the d.
    Memo->SetCurX(-1);
    EXPECT_EQ(Caret(), std::make_pair(1, 3));
}

// The caret stays by the indented lines through the undo and the redo.
TEST_F(MemoTest, BlockIndentAndUndo)
{
    SetText({"a", "b", "c", "d", "e", "f"});
    Memo->SetCursor(1, 4);
    Memo->BlockIndent(5, 2, 4, true);
    EXPECT_EQ(Text(), "a|b|    c|    d|    e|    f");
    Memo->Undo();
    EXPECT_EQ(Text(), "a|b|c|d|e|f");
    EXPECT_EQ(Caret(), std::make_pair(1, 4));
    Memo->Redo();
    EXPECT_EQ(Text(), "a|b|    c|    d|    e|    f");
    // The column stays at 1 although the letter on that line moved four places to the right.
    EXPECT_EQ(Caret(), std::make_pair(1, 4));
}

// An unindent takes from each line only the spaces it has; undoing gives back just those.
TEST_F(MemoTest, EachUndoOfIndentAndUnindentGivesBackTheLinesBeforeIt)
{
    SetText({"f() {", "    if (x) {", "        return 1;", "    }", "}"});
    const std::string start = Text();
    Memo->BlockIndent(1, 3, 4, true);
    const std::string indented = Text();
    // Holds the text before each unindent. The indents of the three lines go from 8, 12, 8 to 4,
    // 8, 4, then 0, 4, 0, then all zero, so the third call shortens just the middle line.
    std::vector<std::string> before;
    for (int i = 0; i < 3; ++i) {
        before.push_back(Text());
        Memo->BlockIndent(1, 3, -4, true);
    }
    EXPECT_EQ(Text(), "f() {|if (x) {|return 1;|}|}");
    for (int i = 2; i >= 0; --i) {
        Memo->Undo();
        EXPECT_EQ(Text(), before[i]) << "undo of unindent " << i + 1;
    }
    EXPECT_EQ(Text(), indented);
    Memo->Undo();
    EXPECT_EQ(Text(), start);
    // Four steps: the one indent and the three unindents.
    for (int i = 0; i < 4; ++i) Memo->Redo();
    EXPECT_EQ(Text(), "f() {|if (x) {|return 1;|}|}") << "redo repeats each step";
}

TEST_F(MemoTest, UndoLimitClampsAndDropsOldest)
{
    Memo->SetUndoLimit(0);
    EXPECT_EQ(Memo->UndoLimit(), 1);
    Memo->SetUndoLimit(500);
    // The limit is held between 1 and 100, so 500 comes out as 100.
    EXPECT_EQ(Memo->UndoLimit(), 100);
    for (int i = 0; i < 101; ++i) {
        Type("a");
        // The caret move keeps the letters from merging, so the loop makes 101 steps and the
        // oldest has to give way.
        Press(VK_LEFT);
    }
    EXPECT_EQ(Memo->UndoList().Count(), 100);
}

TEST_F(MemoTest, BackspaceInVirtualSpaceOnlyWalksLeft)
{
    SetText({"long line", "ab", "next"});
    Memo->SetCurX(6);
    Press(VK_DOWN);
    ASSERT_EQ(Caret(), std::make_pair(6, 1)) << "the caret keeps its column past the short line's end";
    // Column 6 is four past the end of "ab", so there is no character before the caret to delete
    // and just the column changes.
    Press(VK_BACK);
    EXPECT_EQ(Text(), "long line|ab|next") << "the next line is not joined";
    EXPECT_EQ(Caret(), std::make_pair(5, 1));
}

TEST_F(MemoTest, MultiByteCharactersStayWhole)
{
    SetText({"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xE2\x82\xAC x"});
    Press(VK_DELETE);
    EXPECT_EQ(Text(), "t\xC3\xA9 \xE2\x82\xAC\xE2\x82\xAC x");
    // After the delete the line starts with two letters and a blank, so the next word is at column
    // 3, though at byte 4.
    Press(VK_RIGHT, {ssCtrl});
    EXPECT_EQ(Caret(), std::make_pair(3, 0));
    Press(VK_RIGHT, {ssShift});
    EXPECT_EQ(Memo->Selection(), "\xE2\x82\xAC");
    Memo->Undo();
    EXPECT_EQ(Text(), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xE2\x82\xAC x");
}

// A step whose replay fails must not leave the list replaying for ever.
class FailingUndo : public TUndo {
public:
    FailingUndo() : TUndo(0, 0, 0, 0, {}) {}
    // Throws in the middle of the undo, which shows whether the list still leaves its replaying
    // state.
    void PerformUndo() override { throw std::runtime_error("replay failed"); }
    void PerformRedo() override {}
};

TEST_F(MemoTest, FailedReplayStillRecordsLaterEdits)
{
    Memo->AddUndoStep(new FailingUndo);
    EXPECT_THROW(Memo->Undo(), std::runtime_error);
    EXPECT_FALSE(Memo->UndoList().IsPerforming());
    // Automatic indenting has to be on after the throw as well, or Enter would stop keeping the
    // indent after one failed undo.
    EXPECT_TRUE(Memo->AutoIndent());
    Type("a");
    EXPECT_TRUE(Memo->CanUndo()) << "the keystroke after the failure is recorded";
}

TEST_F(MemoTest, ProportionalFontIsReplacedByAFixedOne)
{
    TFont font;
    font.SetName("Arial");
    font.SetSize(10);
    Memo->SetFont(font);
    EXPECT_EQ(Memo->Font().Name(), "FixedSys");
    EXPECT_GT(Memo->CellSize().W, 0);
}

TEST_F(MemoTest, SmartTabsUndoAndRedoExactly)
{
    SetText({"    word", "      x"});
    Memo->SetSmartTabs(true);
    Memo->SetCurY(1);
    Memo->SetCurX(6);
    Memo->ClearSelection();
    // The word above starts at column 4, so the first Backspace goes from 6 to 4 and the second
    // from 4 to 0. Each undo has to give back all the blanks its key took.
    Press(VK_BACK);
    EXPECT_EQ(Text(), "    word|    x") << "smart backspace returns to the word above";
    Press(VK_BACK);
    EXPECT_EQ(Text(), "    word|x");
    Memo->Undo();
    Memo->Undo();
    EXPECT_EQ(Text(), "    word|      x");
    EXPECT_EQ(Caret(), std::make_pair(6, 1));
    Memo->Redo();
    Memo->Redo();
    EXPECT_EQ(Text(), "    word|x");
    EXPECT_EQ(Caret(), std::make_pair(0, 1));
}

TEST_F(MemoTest, TypingInVirtualSpaceUndoesItsPadding)
{
    SetText({"ab", "long line"});
    Memo->SetCurY(1);
    Memo->SetCurX(6);
    Press(VK_UP);
    ASSERT_EQ(Caret(), std::make_pair(6, 0));
    Type("xy");
    // The caret stood at column 6 and the text ended at 2, so four blanks go in before the typed
    // letters.
    EXPECT_EQ(Text(), "ab    xy|long line");
    Memo->Undo();
    EXPECT_EQ(Text(), "ab|long line") << "the blanks typing put before the characters go with them";
    // The padding and the letters are one step, so a single undo empties the list.
    EXPECT_FALSE(Memo->CanUndo());
    Memo->Redo();
    EXPECT_EQ(Text(), "ab    xy|long line");
    EXPECT_EQ(Caret(), std::make_pair(8, 0));
}

// Moving the caret past the ends of shorter lines (Up and Down, Right, Page Down, Shift+Up, a
// word move) changes no text: nothing to undo, nothing modified, a copy holds the lines as they are.
TEST_F(MemoTest, MovingTheCaretPastLineEndsChangesNoText)
{
    SetText({"a long first line", "short", "\xE4\xB8\xAD\xE6\x96\x87", "end"});
    const std::string before = Text();
    Press(VK_END);
    // The first line is 17 columns long and the others 5, 2 and 3, so keeping the column takes the
    // caret far past their ends. Filling the lines up to it would show as changed text.
    for (unsigned short key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_PRIOR, VK_NEXT}) Press(key);
    Press(VK_UP, {ssShift});
    Press(VK_RIGHT, {ssCtrl});
    Press(VK_UP);
    EXPECT_EQ(Text(), before);
    EXPECT_FALSE(Memo->CanUndo());
    EXPECT_FALSE(Memo->Modified());
    Memo->SelectAll();
    EXPECT_EQ(Memo->Selection(), "a long first line\r\nshort\r\n\xE4\xB8\xAD\xE6\x96\x87\r\nend");
}

// Text put in past a line's end fills the line up to the caret as part of that change, so one
// undo takes the blanks back too; a Delete there joins the next
// line where the text ends, Ctrl+Backspace deletes the line's last word, and a selection that
// starts there starts at the line's end.
TEST_F(MemoTest, EditsPastALineEndUndoExactly)
{
    struct Case {
        const char* Name;
        std::function<void()> Edit;
        const char* After;
    } cases[] = {
        {"a paste", [&] { Memo->PasteFromClipBoard(); }, "ab     P|Q|long line|x"},
        {"Delete", [&] { Press(VK_DELETE); }, "ablong line|x"},
        {"Ctrl+Backspace", [&] { Press(VK_BACK, {ssCtrl}); }, "|long line|x"},
        {"a selection starting past the end",
         [&] {
             // Column 7 is kept going down, so the selection covers "long li". As it starts at the
             // end of "ab" and not at column 7, no blanks come in and "ab" joins "ne".
             Press(VK_DOWN, {ssShift});
             Press(VK_DELETE);
         },
         "abne|x"},
        {"a smart tab",
         [&] {
             // The words above start at columns 0 and 5. From column 3 the tab goes to 5, and as x
             // ends at column 1, four blanks are added.
             Memo->SetSmartTabs(true);
             Memo->SetCurY(2);
             Memo->SetCurX(3);
             Memo->ClearSelection();
             Press(VK_TAB);
         },
         "ab|long line|x    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetText({"ab", "long line", "x"});
        // The smart tab case switches this on and the cases share one memo, so it is reset each
        // time.
        Memo->SetSmartTabs(false);
        Clipboard()->SetAsText("P\nQ");
        // Five columns past the end of "ab", which is why the paste comes out behind five blanks.
        Memo->SetCurX(7);
        Memo->ClearSelection();
        const std::string before = Text();
        c.Edit();
        EXPECT_EQ(Text(), c.After);
        Memo->Undo();
        EXPECT_EQ(Text(), before);
        EXPECT_FALSE(Memo->CanUndo()) << "one step took the whole change";
        Memo->Redo();
        EXPECT_EQ(Text(), c.After);
    }
}

TEST_F(MemoTest, AutoCorrectReplacesTheTypedWordAsAnUndoableStep)
{
    TStringList before, after;
    before.Add("teh");
    before.Add("dont");
    before.Add("orphan"); // no partner: typed as it is
    after.Add("the");
    after.Add("don't");
    // The two lists are paired by index, so the third old word has no replacement.
    Memo->AutoCorrect().SetOldValue(before);
    Memo->AutoCorrect().SetNewValue(after);
    // A word is corrected when the blank after it is typed. This makes five steps: teh, its
    // correction, " dont", its correction and " orphan ".
    Type("teh dont orphan ");
    EXPECT_EQ(Text(), "the don't orphan ");
    EXPECT_EQ(Caret(), std::make_pair(17, 0));
    Memo->Undo(); // " orphan "
    Memo->Undo(); // the correction of dont
    EXPECT_EQ(Text(), "the dont");
    Memo->Undo(); // " dont"
    Memo->Undo(); // the correction of teh
    EXPECT_EQ(Text(), "teh");
    Memo->Undo();
    EXPECT_EQ(Text(), "");
    // Four of the five steps are redone, so " orphan " stays out.
    for (int i = 0; i < 4; ++i) Memo->Redo();
    EXPECT_EQ(Text(), "the don't");

    // Only the part of a word left of the caret was typed: the rest stays.
    SetText({"tehxyz"});
    Memo->SetCurX(3);
    Type(" ");
    EXPECT_EQ(Text(), "the xyz");
    // The word event is raised even with the correction list switched off.
    Memo->AutoCorrect().SetActive(false);
    std::vector<std::pair<std::string, std::string>> seen;
    // The replacement arrives holding the word itself, so a handler that leaves it alone changes
    // nothing.
    Memo->OnWordComplete = [&](TObject*, const std::string& word, std::string& replacement) {
        seen.emplace_back(word, replacement);
        if (word == "up") replacement = "UP";
    };
    SetText({""});
    // The blank completes go and the full stop completes up, so the handler runs twice.
    Type("go up.");
    EXPECT_EQ(Text(), "go UP.");
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"go", "go"}, {"up", "up"}}));
}

TEST_F(MemoTest, CharCaseConvertsTypedLetters)
{
    Memo->SetCharCase(ecUpperCase);
    Type("ab1");
    Memo->SetCharCase(ecLowerCase);
    Type("CD");
    EXPECT_EQ(Text(), "AB1cd");
}

TEST_F(MemoTest, CorrectionStepsExchangeTheLineAndSkipALineThatIsGone)
{
    SetText({"one", "two"});
    Memo->Lines().SetStrings(1, "TWO");
    // The step holds a line index and the text to exchange with that line. Undo puts in "two" and
    // keeps "TWO" for the redo.
    Memo->AddUndoStep(new TCorrectUndo(1, "two"));
    Memo->Undo();
    EXPECT_EQ(Text(), "one|two");
    Memo->Redo();
    EXPECT_EQ(Text(), "one|TWO");
    // The memo has two lines, so index 7 does not exist. The step has to pass without changing the
    // text or leaving the list in its replaying state.
    Memo->AddUndoStep(new TCorrectUndo(7, "gone"));
    Memo->Undo();
    EXPECT_EQ(Text(), "one|TWO");
    EXPECT_FALSE(Memo->UndoList().IsPerforming());
}

TEST_F(MemoTest, AltBackspaceFindReplaceAndClipboardMessages)
{
    Type("abc");
    Press(VK_BACK, {ssAlt});
    EXPECT_EQ(Text(), "");
    // With Shift added, the undo key becomes the redo key.
    Press(VK_BACK, {ssAlt, ssShift});
    EXPECT_EQ(Text(), "abc");
    Memo->SetReadOnly(true);
    Press(VK_BACK, {ssAlt});
    EXPECT_EQ(Text(), "abc") << "a read-only memo is not undone";
    Memo->SetReadOnly(false);

    int finds = 0, replaces = 0;
    Memo->OnFind = [&](TObject*) { ++finds; };
    Memo->OnReplace = [&](TObject*) { ++replaces; };
    Press('F', {ssCtrl});
    Press('H', {ssCtrl});
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(replaces, 1);
    EXPECT_EQ(Text(), "abc") << "the letters are not typed";

    Memo->SelectAll();
    Memo->Perform(WM_COPY, 0, 0);
    EXPECT_EQ(Clipboard()->AsText(), "abc");
    Memo->Perform(WM_CUT, 0, 0);
    EXPECT_EQ(Text(), "");
    Memo->Perform(WM_PASTE, 0, 0);
    Memo->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), "abcabc");

    // EM_GETSEL answers the selection as text offsets, a line break counting two.
    SetText({"ab", "cdef"});
    Memo->SetSelStart(1);
    // From offset 1 the five units are b, the two of the line break, c and d, so the end is 1 + 5
    // = 6.
    Memo->SetSelLength(5);
    int start = -1, end = -1;
    Memo->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 6));
    Memo->Perform(EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end)) ;
    EXPECT_EQ(end, 6) << "either place may be left out";
}

TEST_F(MemoTest, CtrlShiftZRedoesAsCtrlYDoes)
{
    Type("abc");
    Press('Z', {ssCtrl});
    EXPECT_EQ(Text(), "");
    Press('Z', {ssCtrl, ssShift});
    EXPECT_EQ(Text(), "abc");
    Press('Z', {ssCtrl});
    Press('Y', {ssCtrl});
    EXPECT_EQ(Text(), "abc");
}

// A memo that knows other addresses: the painter styles them and a click opens them.
TEST_F(MemoTest, ADescendantDecidesWhatIsAnAddress)
{
    struct GopherMemo : TQuillMemo {
        using TQuillMemo::TQuillMemo;
        // Adds one prefix and leaves the rest to the base class, so the ordinary addresses are
        // still recognised.
        bool WordIsURL(const std::string& S) const override { return S.starts_with("gopher:") || TQuillMemo::WordIsURL(S); }
    };
    auto* memo = new GopherMemo(Form);
    memo->SetParent(Form);
    memo->Lines().Clear();
    memo->Lines().Add("see gopher://example.org and http://example.org");
    ASSERT_EQ(memo->Lines().Count(), 1);
    // The line comes first here and the column second, the reverse of the caret pairs. Columns 6
    // and 32 lie inside the two addresses, column 1 inside "see".
    EXPECT_TRUE(memo->IsURLAt(0, 6));
    EXPECT_TRUE(memo->IsURLAt(0, 32)) << memo->Lines().Strings(0);
    EXPECT_FALSE(memo->IsURLAt(0, 1));
    memo->BuildHTML(false, -1, true, -1);
    const std::string html = memo->HTMLText();
    // The export has to ask the overridden method as well, or the added kind of address would come
    // out as plain text.
    EXPECT_NE(html.find("href=\"gopher://example.org\""), std::string::npos) << html;
}

// Pasted tabs become spaces as typed ones do: the caret stands after them and one Ctrl+Z takes
// the whole paste back.
TEST_F(MemoTest, UndoingAPasteWithTabsRestoresTheLine)
{
    SetText({"abc"});
    Press(VK_END, {ssCtrl});
    Clipboard()->SetAsText("X\tY");
    Press('V', {ssCtrl});
    EXPECT_EQ(Text(), "abcX    Y");
    // The tab became four blanks, so the caret is at 3 + 1 + 4 + 1 = 9. Counting the tab as one
    // character would give 6.
    EXPECT_EQ(Caret(), std::make_pair(9, 0));
    Press('Z', {ssCtrl});
    EXPECT_EQ(Text(), "abc");
    Press('Y', {ssCtrl});
    EXPECT_EQ(Text(), "abcX    Y");
}

// A program that moves the caret alone and then writes the selection inserts at the selection's
// place; undo and redo take back and put again exactly that text there.
TEST_F(MemoTest, SelectionWriteAwayFromTheCaretUndoesWhereItInserted)
{
    for (const char* inserted : {"XY", "X\r\nY"}) {
        SCOPED_TRACE(inserted);
        SetText({"abcdef", "ghijkl"});
        Memo->SetSelStart(2);
        Memo->SetSelLength(0);
        // Moves the caret to the other line while the empty selection stays at offset 2, so the
        // insertion place and the caret differ.
        Memo->SetCurY(1);
        Memo->SetCurX(5);
        Memo->SetSelection(inserted);
        const std::string changed = Text();
        // The second character tells the two inputs apart. In both the text goes in between b and
        // c, and the second line stays as it was.
        EXPECT_EQ(changed, inserted[1] == 'Y' ? "abXYcdef|ghijkl" : "abX|Ycdef|ghijkl");
        Memo->Undo();
        EXPECT_EQ(Text(), "abcdef|ghijkl");
        Memo->Redo();
        EXPECT_EQ(Text(), changed);
    }
}
