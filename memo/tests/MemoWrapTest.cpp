// Soft word wrap: cutting lines, joining them for the logical text, and editing across wraps.
#include "MemoFixture.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "memo/MemoWrap.h"
#include "memo/QuillmWS.h"
#include "render/QuillStyleIF.h"
#include "testsupport/GoldenImage.h"
#include "platform/classes/Streams.h"

#include <functional>

// The pieces put end to end give back the line, so a cut adds and drops no character. For "aa bb
// cc dd" at width 10 the first ten columns end inside "dd", so the cut falls back to just after
// the last blank, giving nine characters and "dd". Only a word longer than the width is cut
// inside, as in the case of 14 b's, which become 10 and 4.
TEST(MemoWrapLine, CutsAfterWholeWordsOrHard)
{
    struct Case {
        const char* line;
        int width;
        std::vector<std::string> pieces;
    };
    // A blank that would fill the last column is no place to cut. In the accented case the first
    // two words with their blanks take exactly 6 of the 6 columns, so the cut comes after the
    // first word, at column 3. A line of exactly the width, such as the ten a's, stays whole.
    const Case cases[] = {
        {"aa bb cc dd", 10, {"aa bb cc ", "dd"}},
        {"aaaaaaaaaa", 10, {"aaaaaaaaaa"}},
        {"abcdefghijklmnopqrstuvwxy", 10, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"aa bbbbbbbbbbbbbb", 10, {"aa ", "bbbbbbbbbb", "bbbb"}},
        // Columns are characters: a two-byte letter counts once.
        {"\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", 6, {"\xC3\xA9\xC3\xA9 ", "\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9"}},
        {"", 5, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(memo::WrapLine(c.line, c.width), c.pieces) << c.line;
}

// Sets the margin to 10 columns but leaves turning wrap on to the tests, which mostly place their
// text first and then switch wrap on to have it cut. Expected rows in the tests are written with
// "|" between stored rows.
class MemoWrapTest : public MemoTest {
public:
    void SetUp() override
    {
        MemoTest::SetUp();
        Memo->SetRightMargin(10);
    }
    // One character for each stored row: 'w' for a row that continues the one above it, '-' for
    // the first row of a logical line. Thus "-w-ww-" means three logical lines cut into two, three
    // and one rows. Text() alone cannot tell a wrap from a real line break.
    std::string Flags() const
    {
        std::string out;
        for (int i = 0; i < Memo->Lines().Count(); ++i) out += memo::IsLineWrapped(Memo->Lines(), i) ? 'w' : '-';
        return out;
    }
};

TEST_F(MemoWrapTest, WrapsAndJoinsBackKeepingLineMarks)
{
    SetText({"aa bb cc dd", "abcdefghijklmnopqrstuvwxy", "short"});
    memo::SetBreakPoint(Memo->Lines(), 2, true);
    Memo->SetWordWrap(wwRightMargin);
    EXPECT_EQ(Text(), "aa bb cc |dd|abcdefghij|klmnopqrst|uvwxy|short");
    EXPECT_EQ(Flags(), "-w-ww-");
    EXPECT_TRUE(memo::BreakPoint(Memo->Lines(), 5)) << "a wrap keeps the marks of the lines it moves";
    EXPECT_EQ(memo::WrappedText(Memo->Lines()), "aa bb cc dd\r\nabcdefghijklmnopqrstuvwxy\r\nshort\r\n");
    EXPECT_EQ(Text(), "aa bb cc |dd|abcdefghij|klmnopqrst|uvwxy|short") << "the logical text is read without unwrapping for good";
    // Saving must write logical lines too, or a file would gain a line break at each place where
    // the margin happened to cut the text.
    TStringStream saved;
    Memo->Lines().SaveToStream(saved);
    EXPECT_EQ(saved.DataString(), "aa bb cc dd\r\nabcdefghijklmnopqrstuvwxy\r\nshort\r\n");
    Memo->SetWordWrap(wwNone);
    EXPECT_EQ(Text(), "aa bb cc dd|abcdefghijklmnopqrstuvwxy|short");
    EXPECT_EQ(Flags(), "---");
    EXPECT_TRUE(memo::BreakPoint(Memo->Lines(), 2));
}

TEST_F(MemoWrapTest, TypingRewrapsAndUndoRestoresTextAndCaret)
{
    SetText({"aa bb cc"});
    Memo->SetWordWrap(wwRightMargin);
    Memo->SetCurX(8);
    // The line grows to 14 characters with the caret at its end. Row 0 keeps the first nine, so
    // the caret lands at 14 - 9 = 5 on row 1.
    Type(" dd ee");
    EXPECT_EQ(Text(), "aa bb cc |dd ee");
    EXPECT_EQ(Caret(), std::make_pair(5, 1)) << "the caret follows its text onto the continuation";
    Type("!");
    EXPECT_EQ(Caret(), std::make_pair(6, 1));
    // Both runs of typing are one undo step although the line was rewrapped between them: a single
    // Undo also removes the "!" and puts the caret back at the end of the eight original
    // characters.
    Memo->Undo();
    EXPECT_EQ(Text(), "aa bb cc");
    EXPECT_EQ(Caret(), std::make_pair(8, 0));
    Memo->Redo();
    EXPECT_EQ(Text(), "aa bb cc |dd ee!");
    EXPECT_EQ(Caret(), std::make_pair(6, 1));
}

TEST_F(MemoWrapTest, DeletingAcrossAWrapRemovesTheRightCharacter)
{
    SetText({"aa bb cc dd ee"});
    Memo->SetWordWrap(wwRightMargin);
    ASSERT_EQ(Text(), "aa bb cc |dd ee");
    // Backspace at the start of a continuation deletes the space before it.
    Memo->SetCurY(1);
    Memo->SetCurX(0);
    // No line break is stored between the two rows, so Backspace here must not merely join them.
    // It has to take the blank at column 8 of row 0, which leaves "ccdd" in the logical text.
    Press(VK_BACK);
    EXPECT_EQ(memo::WrappedText(Memo->Lines()), "aa bb ccdd ee\r\n");
    Memo->Undo();
    EXPECT_EQ(memo::WrappedText(Memo->Lines()), "aa bb cc dd ee\r\n");
    // Delete at the end of a head deletes the continuation's first character.
    Memo->SetCurY(0);
    // Row 0, "aa bb cc ", has nine characters, so column 9 is its end, and it is the same place in
    // the logical text as column 0 of row 1.
    Memo->SetCurX(9);
    Press(VK_DELETE);
    EXPECT_EQ(memo::WrappedText(Memo->Lines()), "aa bb cc d ee\r\n");
    Memo->Undo();
    EXPECT_EQ(memo::WrappedText(Memo->Lines()), "aa bb cc dd ee\r\n");
    EXPECT_EQ(Flags(), "-w");
}

TEST_F(MemoWrapTest, EnterAndSelectionEditsKeepTheLogicalText)
{
    SetText({"aa bb cc dd ee ff"});
    Memo->SetWordWrap(wwRightMargin);
    ASSERT_EQ(Text(), "aa bb cc |dd ee ff");
    Memo->SetCurY(1);
    Memo->SetCurX(3);
    // Column 3 of row 1 is logical column 9 + 3 = 12, just before "ee". Enter makes a real line
    // break there, while the wrap above it must still not show up as one in the logical text.
    Press(VK_RETURN);
    EXPECT_EQ(memo::WrappedText(Memo->Lines()), "aa bb cc dd \r\nee ff\r\n") << "the blank before the break stays";
    Memo->Undo();
    EXPECT_EQ(memo::WrappedText(Memo->Lines()), "aa bb cc dd ee ff\r\n");
    // A selection across the wrap is one run of text with no line break in it.
    Memo->SetCurY(0);
    Memo->SetCurX(6);
    Memo->ClearSelection();
    // Three steps take "cc " from row 0 and three take "dd " from row 1. Crossing the wrap costs
    // no key press of its own.
    for (int i = 0; i < 6; ++i) Press(VK_RIGHT, {ssShift});
    EXPECT_EQ(Memo->Selection(), "cc dd ");
    // The line is now "aa bb xee ff". The blank after "xee" would fall in column 10, the last one,
    // so the cut goes back to after "aa bb ".
    Type("x");
    EXPECT_EQ(Text(), "aa bb |xee ff");
    Memo->Undo();
    EXPECT_EQ(memo::WrappedText(Memo->Lines()), "aa bb cc dd ee ff\r\n") << "one undo takes back the typing over it";
}

TEST_F(MemoWrapTest, ClientWidthFollowsTheWindow)
{
    // A line read from a file too long for the window: the text scrolls sideways until it wraps.
    TStringStream in(std::string(100, 'a') + "\n");
    Memo->Lines().LoadFromStream(in);
    ASSERT_TRUE(Memo->HorzScrollBar().Visible());
    Memo->SetWordWrap(wwClientWidth);
    EXPECT_FALSE(Memo->HorzScrollBar().Visible()) << "text cut at the window's edge has nothing to scroll to";
    // Rows are cut one column short of what the window shows. The text has no blank in it, so it
    // is cut hard and the length of row 0 is the wrap width itself.
    const int width = Memo->VisiblePosCount() - 1;
    ASSERT_GT(width, 5);
    EXPECT_EQ(Memo->Lines().Strings(0).size(), static_cast<size_t>(width));
    // The new size must join the old rows before cutting again. The check of the logical text
    // below would show a letter lost or a break left behind by the first cut.
    Form->SetBounds(10, 10, 250, 300);
    backend::input::Pump();
    EXPECT_EQ(Memo->Lines().Strings(0).size(), static_cast<size_t>(Memo->VisiblePosCount() - 1));
    EXPECT_EQ(memo::WrappedText(Memo->Lines()), std::string(100, 'a') + "\r\n");
    EXPECT_FALSE(Memo->HorzScrollBar().Visible());
}

TEST_F(MemoWrapTest, WrappedHtmlMatchesReference)
{
    TQuillHTMLMemoStyler styler(Form);
    Memo->SetSyntaxStyles(&styler);
    Memo->SetRightMargin(80);
    SetText({"<p class=\"intro\">A paragraph long enough to need two or three rows in this window.</p>",
             "<!-- a comment that runs on and on past the right edge of the memo -->", "<br>"});
    Memo->SetWordWrap(wwClientWidth);
    // Puts a selection into the picture as well, starting inside row 1, a continuation row when
    // the paragraph needs more than one row.
    Memo->SetCurY(1);
    Memo->SetCurX(3);
    Memo->ClearSelection();
    Press(VK_RIGHT, {ssShift, ssCtrl});
    // Pending input is handled and the form painted before the comparison, so that the surface
    // holds the wrapped text and the selection.
    backend::input::Pump();
    Form->Update();
    testsupport::ExpectMatchesGolden(Form->Surface(), "memo-wrapped");
}

TEST_F(MemoWrapTest, AssignCopiesSettingsAndTheLogicalText)
{
    SetText({"aa bb cc dd", "x"});
    Memo->SetWordWrap(wwRightMargin);
    // A value other than the 4 that the copy is expected to keep, so the check below can tell
    // whether the tab size was carried over.
    Memo->SetTabSize(8);
    Memo->SetReadOnly(true);
    Memo->SetBkColor(clYellow);
    Memo->SetCharCase(ecUpperCase);
    Memo->Gutter().SetGutterColor(clRed);
    Memo->AutoCorrect().OldValue().Add("teh");
    Memo->AutoCompletion().SetDelay(123);
    Memo->SetDragMode(dmManual);
    Memo->SetAcceptFiles(true);
    Memo->SetAlignWithMargins(true);
    TQuillMemo copy(Form);
    copy.SetParent(Form);
    // The source holds "aa bb cc " and "dd" as separate rows at this point. Copying them as plain
    // lines would turn the wrap into a real line break in the copy.
    copy.Assign(Memo);
    EXPECT_EQ(copy.RightMargin(), 10);
    EXPECT_EQ(copy.WordWrap(), wwRightMargin);
    EXPECT_TRUE(copy.ReadOnly());
    EXPECT_EQ(copy.BkColor(), clYellow);
    EXPECT_EQ(copy.CharCase(), ecUpperCase);
    EXPECT_EQ(copy.Gutter().GutterColor(), clRed);
    EXPECT_EQ(copy.AutoCorrect().OldValue().Count(), 1);
    EXPECT_EQ(copy.AutoCompletion().Delay(), 123);
    EXPECT_EQ(copy.DragMode(), dmManual);
    EXPECT_TRUE(copy.AcceptFiles());
    EXPECT_TRUE(copy.AlignWithMargins());
    EXPECT_EQ(copy.TabSize(), 4) << "the tab size is not copied";
    EXPECT_EQ(memo::WrappedText(copy.Lines()), "aa bb cc dd\r\nx\r\n") << "wrapped lines arrive as the logical text";
    TStringList text;
    // Eleven characters at the copied margin of 10 make two rows. The copy is read-only by now,
    // which does not keep SetLines from replacing its text.
    text.Add("ee ff gg hh");
    copy.SetLines(text);
    EXPECT_EQ(copy.Lines().Count(), 2) << "text written while wrapping is on is wrapped";
    TStringList notAMemo;
    // Assigning an object of another class must raise no exception and must leave the settings
    // taken from the memo in place.
    copy.Assign(&notAMemo);
    EXPECT_TRUE(copy.ReadOnly());

    // Turning adaptation on replaces the copied red gutter with the theme's pair of colours.
    copy.SetAutoThemeAdapt(true);
    EXPECT_EQ(copy.Gutter().GutterColor(), clWhite);
    EXPECT_EQ(copy.Gutter().GutterColorTo(), clBtnFace);
}

TEST_F(MemoWrapTest, TheGutterFollowsTheDesktopColourScheme)
{
    struct Row {
        const char* scheme;
        bool themed;
        TColor from, to;
    };
    // TColor keeps red in its low byte, so 0xE0A57D is red 0x7D, green 0xA5, blue 0xE0. A scheme
    // without colours of its own here, such as "Royale", gets white to button face, and so does a
    // known name when theming is off: the last row repeats "Metallic" to show that the name alone
    // is not enough.
    const Row rows[] = {{"NormalColor", true, 0xE0A57D, 0xFCE1CB}, {"HomeStead", true, 0x8CC0B1, 0xCFF0EA},
                        {"Metallic", true, 0xB39698, 0xECE2E1},    {"Royale", true, clWhite, clBtnFace},
                        {"Metallic", false, clWhite, clBtnFace}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.scheme) + (r.themed ? "" : ", no visual theme"));
        // The lambda captures the row by copy because the probe stays installed after this round
        // of the loop ends.
        render::SetThemeLibraryProbeForTesting(
            [=]() -> std::optional<render::TThemeLibraryState> { return render::TThemeLibraryState{r.themed, r.scheme}; });
        // Switching off first makes the next call a real change from off to on in each round, so
        // the colours are worked out from the probe just installed.
        Memo->SetAutoThemeAdapt(false);
        Memo->SetAutoThemeAdapt(true);
        EXPECT_EQ(Memo->Gutter().GutterColor(), r.from);
        EXPECT_EQ(Memo->Gutter().GutterColorTo(), r.to);
    }
    // The desktop changing its theme, and loading, are followed while the memo adapts.
    auto useScheme = [](const char* scheme) {
        render::SetThemeLibraryProbeForTesting(
            [=]() -> std::optional<render::TThemeLibraryState> { return render::TThemeLibraryState{true, scheme}; });
    };
    useScheme("HomeStead");
    Memo->Perform(WM_THEMECHANGED);
    EXPECT_EQ(Memo->Gutter().GutterColor(), 0x8CC0B1);
    useScheme("NormalColor");
    Memo->Loaded();
    EXPECT_EQ(Memo->Gutter().GutterColor(), 0xE0A57D);
    // The gutter must keep the colour of the scheme last followed, "NormalColor", although the
    // probe now reports "Metallic" and the message arrives.
    Memo->SetAutoThemeAdapt(false);
    useScheme("Metallic");
    Memo->Perform(WM_THEMECHANGED);
    EXPECT_EQ(Memo->Gutter().GutterColor(), 0xE0A57D) << "not while it does not adapt";
    // The probe is shared by the whole process. Removing it keeps the made-up scheme out of tests
    // that run later.
    render::SetThemeLibraryProbeForTesting(nullptr);
}

TEST_F(MemoWrapTest, MarksStayOnTheirTextWhenLinesAreCutOrJoined)
{
    SetText({"aa bb cc", "marked"});
    Memo->AddMarker(1, 0);
    Memo->SetBookmarks(0, 1);
    Memo->SetWordWrap(wwRightMargin);
    Memo->SetCurX(8);
    Type(" dd");
    ASSERT_EQ(Text(), "aa bb cc |dd|marked");
    EXPECT_EQ(Memo->MarkerList().Markers().Items(0)->LineNumber(), 2);
    EXPECT_EQ(Memo->Bookmarks(0), 2);
    Memo->SetWordWrap(wwNone);
    EXPECT_EQ(Memo->MarkerList().Markers().Items(0)->LineNumber(), 1);
    EXPECT_EQ(Memo->Bookmarks(0), 1);
}

// A few changed lines are rewritten where they stand, many are rebuilt at once: either way a
// mark on a row that joins the row above goes with its text, the flag the gutter draws with the
// bookmark's line.
TEST_F(MemoWrapTest, MarksOnAJoinedRowGoWithItsTextHoweverManyLinesChange)
{
    // The two sizes are there to reach both ways of rewriting the lines, the small change and the
    // large one.
    for (const int wrapped : {1, 70}) {
        SCOPED_TRACE(wrapped);
        SetText({"aa bb cc dd"});
        for (int i = 1; i < wrapped; ++i) Memo->Lines().Add("aa bb cc dd");
        Memo->Lines().Add("last");
        Memo->SetWordWrap(wwRightMargin);
        ASSERT_EQ(Memo->Lines().Count(), 2 * wrapped + 1);
        const int continuation = 2 * wrapped - 1;
        Memo->SetBookmarks(0, continuation);
        Memo->AddMarker(continuation, 0);
        memo::SetBreakPoint(Memo->Lines(), continuation, true);
        memo::SetModifiedStateInt(Memo->Lines(), continuation, lmModified);
        Memo->SetWordWrap(wwNone);
        EXPECT_EQ(Memo->Bookmarks(0), wrapped - 1);
        EXPECT_TRUE(memo::Bookmark(Memo->Lines(), wrapped - 1));
        EXPECT_TRUE(memo::BreakPoint(Memo->Lines(), wrapped - 1));
        EXPECT_EQ(memo::LineModifiedInt(Memo->Lines(), wrapped - 1), lmModified);
        EXPECT_EQ(Memo->MarkerList().Markers().Items(0)->LineNumber(), wrapped - 1);
        // Both rounds use the same memo, so marks left here would be found in the next one.
        Memo->ClearAllMarkers();
        Memo->ClearBookmarks();
    }
}

// Positions in the table count rows from the start of the searched line. The loop adds 1 for the
// "first" line above it, which also shows that a match is placed by its row in the whole text.
TEST_F(MemoWrapTest, FindSelectsAMatchTheWrapCuts)
{
    struct Case {
        const char* Name;
        const char* Line;
        int CaretX, CaretY;
        const char* Search;
        TFindOptions Options;
        int WantX, WantY;
    } cases[] = {
        {"a word cut hard", "abcdefghijklmno", 0, 0, "ijkl", {frDown}, 8, 0},
        {"words cut after a space", "aa bb cc dd", 0, 0, "cc dd", {frDown}, 6, 0},
        {"whole words", "aa bb cc dd", 0, 0, "cc dd", {frDown, frWholeWord}, 6, 0},
        {"backward from the continuation row", "aa bb cc dd", 2, 1, "CC DD", {}, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Wrap is off while the text is set, so that each case is cut afresh from one whole line.
        Memo->SetWordWrap(wwNone);
        SetText({"first", c.Line});
        Memo->SetWordWrap(wwRightMargin);
        ASSERT_EQ(Flags(), "--w");
        Memo->SetCurY(c.CaretY + 1);
        Memo->SetCurX(c.CaretX);
        Memo->ClearSelection();
        // The result is the text position of the match's start, which is also where the caret ends
        // up, whether the search ran forward or backward. "ijkl" starts at column 8 of the first
        // row and goes on for two letters in the next.
        EXPECT_EQ(Memo->FindText(c.Search, c.Options), Memo->TextFromPos(c.WantX, c.WantY + 1));
        EXPECT_EQ(Caret(), std::make_pair(c.WantX, c.WantY + 1));
        // The selection crosses the cut, so the comparison would fail if a line break were read
        // into it. Case is folded because the last case searches for "CC DD" in lower-case text.
        EXPECT_EQ(memo::CaseFolded(rtl::Utf8ToUtf32(Memo->Selection())), memo::CaseFolded(rtl::Utf8ToUtf32(c.Search)));
    }
    // Replacing the selected match rewraps the line, and one undo cuts it as it was.
    Memo->SetWordWrap(wwNone);
    SetText({"aa bb cc dd"});
    Memo->SetWordWrap(wwRightMargin);
    ASSERT_GE(Memo->FindText("cc dd", {frDown}), 0);
    Memo->SetSelection("X");
    EXPECT_EQ(Text(), "aa bb X");
    EXPECT_EQ(Flags(), "-");
    Memo->Undo();
    EXPECT_EQ(Text(), "aa bb cc |dd");
    EXPECT_EQ(Flags(), "-w");
}

// Both matches of "cc dd" are cut by a wrap, the first between rows 1 and 2, the second between
// rows 2 and 3. Going forward the caret ends after the last replacement, at column 4 of "ee Z".
// Going backward the first match in the text is replaced last, and the caret ends at its start,
// column 6 of row 1.
TEST_F(MemoWrapTest, ReplaceAllReplacesAcrossTheCutAndRewraps)
{
    struct Case {
        const char* Name;
        const char *Find, *With;
        TFindOptions Options;
        int CaretX, CaretY;
        int Count;
        const char *After, *AfterFlags;
        std::pair<int, int> CaretAfter;
    } cases[] = {
        {"forward", "cc dd", "Z", {frDown}, 0, 0, 2, "x|aa bb Z |ee Z", "--w", {4, 2}},
        {"backward from the end", "cc dd", "Z", {}, 2, 3, 2, "x|aa bb Z |ee Z", "--w", {6, 1}},
        {"a longer text cut anew", "cc dd ee", "cccc dddd eeee", {frDown}, 0, 0, 1, "x|aa bb |cccc |dddd |eeee cc dd", "--www",
         {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Memo->SetWordWrap(wwNone);
        SetText({"x", "aa bb cc dd ee cc dd"});
        Memo->SetWordWrap(wwRightMargin);
        ASSERT_EQ(Text(), "x|aa bb cc |dd ee cc |dd");
        Memo->SetCurY(c.CaretY);
        Memo->SetCurX(c.CaretX);
        Memo->ClearSelection();
        // In the longer case the line becomes "aa bb cccc dddd eeee cc dd". The blank after "cccc
        // dddd" would fill column 10, so each of these words gets a row of its own, until "eeee cc
        // dd" fits in exactly ten columns.
        EXPECT_EQ(Memo->FindAndReplace(c.Find, c.With, c.Options), c.Count);
        EXPECT_EQ(Text(), c.After);
        EXPECT_EQ(Flags(), c.AfterFlags);
        EXPECT_EQ(Caret(), c.CaretAfter);
        Memo->Undo();
        EXPECT_EQ(Text(), "x|aa bb cc |dd ee cc |dd");
        EXPECT_EQ(Flags(), "--ww");
        // However many matches were replaced, they form one undo step, and neither setting the
        // text nor switching wrap has left a step of its own.
        EXPECT_FALSE(Memo->CanUndo());
        Memo->Redo();
        EXPECT_EQ(Text(), c.After);
        EXPECT_EQ(Flags(), c.AfterFlags);
    }
}

// A resize or a wrap switch moves text between the stored lines; undo and redo still give back
// exactly the text before and after each edit.
TEST_F(MemoWrapTest, UndoAndRedoAfterARewrapActOnTheEditedText)
{
    const std::string original = "aa bb cc dd ee ff gg hh\r\nafter\r\n";
    auto at = [&](int x, int y) {
        Memo->SetCurY(y);
        Memo->SetCurX(x);
        Memo->ClearSelection();
    };
    auto select = [&](int x, int y, int chars) {
        at(x, y);
        for (int i = 0; i < chars; ++i) Press(VK_RIGHT, {ssShift});
    };
    struct Edit {
        const char* name;
        std::function<void()> run;
    };
    // Rows at margin 10: "aa bb cc ", "dd ee ff ", "gg hh", "after".
    const Edit edits[] = {
        {"typing", [&] { at(3, 1), Type("QQQ"); }},
        {"paste", [&] { at(2, 2), Memo->SetSelection("Hello"); }},
        {"paste below", [&] { at(5, 3), Memo->SetSelection("Hello"); }},
        {"cut", [&] { select(3, 1, 3), Press(VK_DELETE); }},
        {"paste over a selection", [&] { select(6, 0, 5), Memo->SetSelection("Hello"); }},
        {"delete", [&] { at(3, 1), Press(VK_DELETE), Press(VK_DELETE); }},
        {"two edits", [&] { at(1, 2), Type("XX"), at(1, 0), Type("YYYY"); }},
    };
    struct Layout {
        const char* name;
        std::function<void()> run;
    };
    const Layout layouts[] = {
        {"more rows", [&] { Memo->SetRightMargin(6); }},
        {"fewer rows", [&] { Memo->SetRightMargin(20); }},
        {"wrap off", [&] { Memo->SetWordWrap(wwNone); }},
    };
    for (const Edit& edit : edits)
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(std::string(edit.name) + ", " + layout.name);
            Memo->SetWordWrap(wwNone);
            Memo->SetRightMargin(10);
            SetText({"aa bb cc dd ee ff gg hh", "after"});
            Memo->SetWordWrap(wwRightMargin);
            ASSERT_EQ(Text(), "aa bb cc |dd ee ff |gg hh|after");
            edit.run();
            const std::string edited = memo::WrappedText(Memo->Lines());
            // An edit that changed nothing would let the undo checks below pass without proving
            // anything.
            ASSERT_NE(edited, original);
            // From here the undo steps recorded at margin 10 are played back over other rows, so a
            // row and column remembered from the edit no longer point at the same text.
            layout.run();
            while (Memo->CanUndo()) Memo->Undo();
            EXPECT_EQ(memo::WrappedText(Memo->Lines()), original);
            while (Memo->CanRedo()) Memo->Redo();
            EXPECT_EQ(memo::WrappedText(Memo->Lines()), edited);
            layout.run();
            // The redo has just run in the other layout. Going back to margin 10 checks that its
            // steps can in turn be undone over different rows.
            Memo->SetRightMargin(10);
            Memo->SetWordWrap(wwRightMargin);
            while (Memo->CanUndo()) Memo->Undo();
            EXPECT_EQ(memo::WrappedText(Memo->Lines()), original);
        }
}

// An edit can move a word to the row below or the row above: Undo puts back the text as it was,
// not a letter or a line break beside it, and Redo makes the same edit again.
TEST_F(MemoWrapTest, UndoAndRedoOfAnEditThatMovesWordsBetweenRows)
{
    struct Edit {
        const char* name;
        const char* text;
        std::function<void()> run;
    };
    auto at = [&](int x, int y) {
        Memo->SetCurY(y);
        Memo->SetCurX(x);
        Memo->ClearSelection();
    };
    // At margin 12 the first text has the rows "aa dddd " and "e}e { ff {". The paste makes the
    // second 13 characters long, and "{h" goes down with the rest. In the second text "dddd"
    // shrinks to "d" after three Deletes, which with its blank ends at column 11 and so moves up
    // to row 0.
    const Edit edits[] = {
        {"a paste pushes the word it lands in down", "aa dddd e}e { ff {", [&] { at(10, 1), Memo->SetSelection("h h"); }},
        {"Delete shortens the next row's word until it fits above", "aa bb cc dddd ee", [&] {
             at(0, 1);
             for (int i = 0; i < 3; ++i) Press(VK_DELETE);
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        Memo->SetWordWrap(wwNone);
        Memo->SetRightMargin(12);
        SetText({edit.text, "next"});
        Memo->SetWordWrap(wwRightMargin);
        const std::string original = memo::WrappedText(Memo->Lines());
        // Kept beside the logical text, since Undo must also bring back the same cuts.
        const std::string rows = Text();
        edit.run();
        const std::string edited = memo::WrappedText(Memo->Lines());
        ASSERT_NE(edited, original);
        // The second pass undoes what Redo has just put back, so the steps Redo leaves behind are
        // tested as well.
        for (int pass = 0; pass < 2; ++pass) {
            while (Memo->CanUndo()) Memo->Undo();
            EXPECT_EQ(memo::WrappedText(Memo->Lines()), original);
            EXPECT_EQ(Text(), rows);
            while (Memo->CanRedo()) Memo->Redo();
            EXPECT_EQ(memo::WrappedText(Memo->Lines()), edited);
        }
    }
}

// Text wrapped at the window's edge is shown from its first column: a caret at a row's end,
// where unwrapped text would scroll on to keep room right of it, moves no column out of sight.
TEST_F(MemoWrapTest, TextWrappedAtTheWindowStartsAtItsFirstColumn)
{
    std::string words;
    // One line of about 2,300 characters, far wider than the window, so that Ctrl+End must scroll
    // sideways before wrap is turned on.
    for (int i = 0; i < 300; ++i) words += "word" + std::to_string(i) + " ";
    TStringStream in(words + "</p>\n");
    Memo->Lines().LoadFromStream(in);
    Press(VK_END, {ssCtrl});
    ASSERT_GT(Memo->LeftCol(), 0);
    Memo->SetWordWrap(wwClientWidth);
    EXPECT_EQ(Memo->LeftCol(), 0) << "turning wrap on";
    for (int row = 0; row < 6; ++row) {
        Memo->SetCurY(row);
        Press(VK_END);
        EXPECT_EQ(Memo->LeftCol(), 0) << "End on row " << row << " of " << Memo->Lines().Strings(row);
    }
    Type("x");
    EXPECT_EQ(Memo->LeftCol(), 0) << "typing at a row's end";
}

// A folded region hides every row of its last line: the rows a wrap cuts from that line go with it.
TEST_F(MemoWrapTest, AFoldHidesTheWrappedRowsOfItsLastLine)
{
    SetText({"head", "body", "aa bb cc dd", "after"});
    Memo->CodeFolding().SetEnabled(true);
    ASSERT_TRUE(Memo->AddCodeFolding(0, 2));
    Memo->SetExpandNode(0, false);
    Memo->SetWordWrap(wwRightMargin);
    ASSERT_EQ(Text(), "head|body|aa bb cc |dd|after");
    EXPECT_EQ(Memo->LineFromDisplayRow(1), 4) << "the row after the fold shows the line after it";
    EXPECT_EQ(Memo->DisplayRowFromLine(3), 0) << "the cut-off row is hidden in the fold";
    EXPECT_EQ(Memo->DisplayRowFromLine(4), 1);
    Memo->SetWordWrap(wwNone);
    EXPECT_EQ(Memo->LineFromDisplayRow(1), 3);
}

// Resizing re-wraps the text at the new width; the view keeps the line it showed at its top.
TEST_F(MemoWrapTest, AResizeKeepsTheTopLine)
{
    std::string text;
    for (int i = 0; i < 120; ++i) text += "line " + std::to_string(i) + " holds a few words to wrap\n";
    TStringStream in(text);
    Memo->Lines().LoadFromStream(in);
    Memo->SetWordWrap(wwClientWidth);
    const int logicalTop = 60;
    // Stops at the first row whose logical index reaches 60, which is the row where that line
    // begins.
    int head = 0;
    while (memo::GetWrappedLineIndex(Memo->Lines(), head) < logicalTop) ++head;
    Memo->SetCurY(head);
    Memo->SetTopLine(Memo->CurY());
    ASSERT_EQ(memo::GetWrappedLineIndex(Memo->Lines(), Memo->TopLine()), logicalTop);
    for (const int width : {140, 400, 220}) {
        Form->SetBounds(10, 10, width, 300);
        backend::input::Pump();
        EXPECT_EQ(memo::GetWrappedLineIndex(Memo->Lines(), Memo->TopLine()), logicalTop) << width << " pixels wide";
        EXPECT_FALSE(memo::IsLineWrapped(Memo->Lines(), Memo->TopLine())) << "the top row is the line's first";
    }
}
