// Finding and replacing in the memo, its status and version, error marks and block matching.
#include "MemoFixture.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "memo/QuillmWS.h"

namespace {

// Drives the memo's search and replace calls, then its modified state, copy and cut queries, error
// marks and block matching. The search tests fill the memo with SetText, place the caret, run the
// call and compare the returned value with where the caret, selection or text ended up. Caret
// positions are zero-based column and line pairs, and TextFromPos turns such a pair into the flat
// offset that FindText returns. Text() joins the lines with "|", so one string also shows where
// lines break.
struct FindCase {
    const char* Name;
    std::initializer_list<const char*> Lines;
    int CaretX, CaretY;
    const char* Search;
    TFindOptions Options;
    int WantX, WantY; // -1: not found
};

} // namespace

TEST_F(MemoTest, FindTextWalksMatchesFromTheCaret)
{
    // Columns count characters, not UTF-8 bytes: in the last backward case the second word starts
    // at 5 although the first letter takes two bytes. A backward match must end by the caret: with
    // the caret at 7, "ab ab ab" has a match at 6 that would run to 8, so 3 is the answer.
    // Literals are split after an escape such as "\x9C" because a following B or E would be read
    // as another hex digit.
    const FindCase cases[] = {
        {"forward skips the caret line's left part", {"abc abc", "abc"}, 3, 0, "abc", {frDown}, 4, 0},
        {"forward finds on later lines", {"abc xyz", "  abc"}, 3, 0, "abc", {frDown, frWholeWord}, 2, 1},
        {"backward: the rightmost left of the caret", {"ab ab ab"}, 7, 0, "ab", {}, 3, 0},
        {"case folded", {"x ABC"}, 0, 0, "abc", {frDown}, 2, 0},
        {"every letter folds: accents", {"x CAF\xC3\x89"}, 0, 0, "caf\xC3\xA9", {frDown}, 2, 0},
        {"every letter folds: umlauts", {"x \xC3\x9C" "BER"}, 0, 0, "\xC3\xBC" "ber", {frDown}, 2, 0},
        {"every letter folds: Greek final sigma", {"x \xCE\xA3"}, 0, 0, "\xCF\x82", {frDown}, 2, 0},
        {"match case", {"ABC abc"}, 0, 0, "abc", {frDown, frMatchCase}, 4, 0},
        {"match case keeps accented capitals apart", {"\xC3\x89 \xC3\xA9"}, 0, 0, "\xC3\xA9", {frDown, frMatchCase}, 2, 0},
        {"backward folds too", {"\xC3\x9C" "BER \xC3\x9C" "ber x"}, 10, 0, "\xC3\xBC" "ber", {}, 5, 0},
        {"whole word not in concat or cat5", {"concat cat5", "the cat."}, 0, 0, "cat", {frDown, frWholeWord}, 4, 1},
        {"whole word after a part word on one line", {"concat cat"}, 0, 0, "cat", {frDown, frWholeWord}, 7, 0},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetText(c.Lines);
        Memo->SetCurY(c.CaretY);
        Memo->SetCurX(c.CaretX);
        Memo->ClearSelection();
        const int found = Memo->FindText(c.Search, c.Options);
        if (c.WantY < 0) {
            EXPECT_EQ(found, -1);
            EXPECT_EQ(Memo->SelLength(), 0);
            EXPECT_EQ(Caret(), std::make_pair(c.CaretX, c.CaretY));
            continue;
        }
        EXPECT_EQ(Caret(), std::make_pair(c.WantX, c.WantY));
        EXPECT_EQ(found, Memo->TextFromPos(c.WantX, c.WantY));
        // The expected selection is cut from the line itself, since under case folding the text
        // found may differ from the search text.
        EXPECT_EQ(Memo->Selection(), memo::Mid(Memo->Lines().Strings(c.WantY), c.WantX, memo::Length(c.Search)));
    }
}

TEST_F(MemoTest, RepeatedFindWalksEveryMatchThenResetsTheSelection)
{
    SetText({"a foo b foo", "foo"});
    std::vector<std::pair<int, int>> seen;
    while (Memo->FindText("foo", {frDown}) >= 0) seen.push_back(Caret());
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 0}, {8, 0}, {0, 1}}));
    EXPECT_EQ(Memo->SelStartX(), 0);
    EXPECT_EQ(Memo->SelEndY(), 0);
    EXPECT_EQ(Memo->FindText("", {frDown}), -1);
}

TEST_F(MemoTest, FindTextCountReportsEachMatchingLineOnce)
{
    SetText({"foo foo", "bar", "xfoo"});
    std::vector<std::pair<int, int>> found;
    // Without an OnTextFound handler the result is -1, which differs from a count of zero.
    EXPECT_EQ(Memo->FindTextCount("foo", {frDown}), -1); // nobody listens
    Memo->OnTextFound = [&](TObject*, int X, int Y) { found.push_back({X, Y}); };
    EXPECT_EQ(Memo->FindTextCount("foo", {frDown}), 2);
    // The handler gets column and line counted from 1: "xfoo" is at index 2 with its match at
    // column 1, reported as {2, 3}. The second "foo" of the first line is neither reported nor
    // counted.
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}}));
}

TEST_F(MemoTest, FindTextPosLeavesCaretAndUsesSpacesForWholeWords)
{
    SetText({"cat;", "x cat"});
    EXPECT_EQ(Memo->FindTextPos("cat", {frDown, frWholeWord}), Memo->TextFromPos(2, 1));
    EXPECT_EQ(Caret(), std::make_pair(0, 0));
    EXPECT_EQ(Memo->FindText("cat", {frDown, frWholeWord}), 0);
}

TEST_F(MemoTest, ReplaceAllIsOneUndoStepAndNeverLoops)
{
    // Count is the number of replacements, and After is the text as Text() joins it. The backward
    // case starts at the end of the last line and puts in "ba", which holds the search text again;
    // a count of 3 for three original matches shows that inserted text is not searched.
    struct Case {
        const char* Name;
        std::initializer_list<const char*> Lines;
        const char *Find, *With;
        TFindOptions Options;
        int CaretX, CaretY;
        int Count;
        const char* After;
    } cases[] = {
        {"every match forward", {"a a a", "b a"}, "a", "b", {frDown}, 0, 0, 4, "b b b|b b"},
        {"empty replacement removes every match", {"xxxx", "abab"}, "x", "", {frDown}, 0, 0, 4, "|abab"},
        {"backward with the search text inside the replacement", {"a a", "a"}, "a", "ba", {}, 1, 1, 3, "ba ba|ba"},
        {"whole words only", {"cat concat cat"}, "cat", "dog", {frDown, frWholeWord}, 0, 0, 2, "dog concat dog"},
        {"an underscore joins a word", {"Foo food foo FOO foo_bar afoo"}, "foo", "X", {frDown, frWholeWord}, 0, 0, 3,
         "X food X X foo_bar afoo"},
        {"a line break in the replacement", {"a;b"}, ";", "\r\n", {frDown}, 0, 0, 1, "a|b"},
        {"every letter's case ignored", {"Caf\xC3\xA9 CAF\xC3\x89 caf\xC3\xA9"}, "caf\xC3\xA9", "X", {frDown}, 0, 0, 3, "X X X"},
        {"whole words of any case and script", {"\xC3\x9C" "ber \xC3\xBC" "ber \xC3\x9C" "BERall"}, "\xC3\xBC" "ber", "X",
         {frDown, frWholeWord}, 0, 0, 2, "X X \xC3\x9C" "BERall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetText(c.Lines);
        const std::string before = Text();
        Memo->SetCurY(c.CaretY);
        Memo->SetCurX(c.CaretX);
        Memo->ClearSelection();
        EXPECT_EQ(Memo->FindAndReplace(c.Find, c.With, c.Options), c.Count);
        EXPECT_EQ(Text(), c.After);
        EXPECT_TRUE(Memo->Modified());
        Memo->Undo();
        EXPECT_EQ(Text(), before);
        // SetText left the undo list empty, so nothing to undo after one Undo means that all
        // replacements went in as a single step.
        EXPECT_FALSE(Memo->CanUndo());
        Memo->Redo();
        EXPECT_EQ(Text(), c.After);
    }
    SetText({"abc"});
    // An empty search text and one that isn't there both give 0 and leave the memo unmodified;
    // SetText has already cleared the modified state left by the last Redo.
    EXPECT_EQ(Memo->FindAndReplace("", "x", {frDown}), 0);
    EXPECT_EQ(Memo->FindAndReplace("zz", "x", {frDown}), 0);
    EXPECT_FALSE(Memo->Modified());
}

TEST_F(MemoTest, CtrlFAndCtrlHAskTheApplication)
{
    int finds = 0, replaces = 0;
    Memo->OnFind = [&](TObject*) { ++finds; };
    Memo->OnReplace = [&](TObject*) { ++replaces; };
    // The two keys are pressed a different number of times, so handlers wired the wrong way round
    // would fail the counts.
    Press('F', {ssCtrl});
    Press('H', {ssCtrl});
    Press('H', {ssCtrl});
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(replaces, 2);
}

TEST_F(MemoTest, ModifiedFollowsTheUndoListAndVersionIsFixed)
{
    SetText({"abc"});
    EXPECT_FALSE(Memo->Modified());
    int status = 0;
    Memo->OnStatusChange = [&](TObject*) { ++status; };
    Type("x");
    EXPECT_TRUE(Memo->Modified());
    EXPECT_EQ(memo::LineModifiedInt(Memo->Lines(), 0), lmModified);
    // Typing may already have raised the event, so the counter restarts here and what it holds
    // later comes from the SetModified calls.
    status = 0;
    Memo->SetModified(true); // writing true changes nothing
    EXPECT_TRUE(Memo->Modified());
    Memo->SetModified(false);
    EXPECT_FALSE(Memo->Modified());
    // Setting Modified to false also empties the undo list and resets the line's mark, but keeps
    // the typed text.
    EXPECT_FALSE(Memo->CanUndo());
    EXPECT_GT(status, 0);
    EXPECT_EQ(memo::LineModifiedInt(Memo->Lines(), 0), lmUnmodified);
    EXPECT_EQ(Memo->Lines().Strings(0), "xabc");
    // The number holds one part of the version per byte: 02, 03, 0B and 00 read as 2.3.11.0.
    EXPECT_EQ(Memo->GetVersionNr(), 0x02030B00u);
    EXPECT_EQ(Memo->GetVersionString(), "2.3.11.0 Dec, 2011");
}

TEST_F(MemoTest, CanCutCanCopyAndClear)
{
    SetText({"abc", "def"});
    EXPECT_FALSE(Memo->CanCopy());
    Memo->SelectAll();
    EXPECT_TRUE(Memo->CanCopy());
    EXPECT_TRUE(Memo->CanCut());
    Memo->SetReadOnly(true);
    EXPECT_FALSE(Memo->CanCut());
    Memo->SetReadOnly(false);
    Type("x");
    // Clear must leave the undo state as it was, so the value is taken before the call and
    // compared after it.
    const bool couldUndo = Memo->CanUndo();
    Memo->SetBookmarks(0, 0);
    Memo->Clear();
    EXPECT_EQ(Memo->Lines().Count(), 0);
    EXPECT_EQ(Caret(), std::make_pair(0, 0));
    EXPECT_EQ(Memo->Bookmarks(0), -1);
    EXPECT_EQ(Memo->CanUndo(), couldUndo);
}

TEST_F(MemoTest, ErrorMarksAreAddedAndCleared)
{
    SetText({"teh word", "ok"});
    Memo->SetError(0, 0, 3);
    Memo->SetError(0, 0, 3);
    Memo->SetError(0, 4, 4);
    const TLineProp* prop = Memo->Lines().GetLineProp(0);
    ASSERT_NE(prop, nullptr);
    // Equal marks are not merged: two at column 0 and one at column 4 make three, and
    // ClearWordError then removes just one of them.
    EXPECT_EQ(prop->FErrStart.Count(), 3);
    Memo->ClearWordError(0, 0);
    EXPECT_EQ(prop->FErrStart.Count(), 2);
    Memo->ClearLineErrors(0);
    EXPECT_EQ(prop->FErrStart.Count(), 0);
    Memo->SetError(1, 0, 2);
    Memo->ClearErrors();
    EXPECT_EQ(Memo->Lines().GetLineProp(1)->FErrLen.Count(), 0);
    EXPECT_THROW(Memo->SetError(5, 0, 1), EStringListError);
}

TEST_F(MemoTest, DeletedTextTakesItsErrorMarksAlong)
{
    // Gives a line's marks as start and length pairs; a line without properties yields an empty
    // list, the same as one with no marks.
    auto marks = [&](int Line) {
        std::vector<std::pair<int, int>> out;
        if (const TLineProp* prop = Memo->Lines().GetLineProp(Line))
            for (int i = 0; i < prop->FErrStart.Count(); ++i) out.emplace_back(prop->FErrStart.Items(i), prop->FErrLen.Items(i));
        return out;
    };
    SetText({"teh word", "anothr line", "thrid"});
    Memo->SetError(0, 0, 3);
    Memo->SetError(1, 0, 6);
    Memo->SetError(2, 0, 5);
    // A selection from the first line into the second: the joined line has no marks on shifted text.
    Memo->SetSelStart(2);
    // A line break counts as two characters in a selection's length: 6 for "h word", 2 for the
    // break and 3 for "ano" make 11. What stays is "te" and "thr line".
    Memo->SetSelLength(static_cast<int>(std::string("h word\r\nano").size()));
    ASSERT_TRUE(Memo->RemoveSelectedText(true));
    EXPECT_EQ(Text(), "tethr line|thrid");
    EXPECT_TRUE(marks(0).empty());
    EXPECT_EQ(marks(1), (std::vector<std::pair<int, int>>{{0, 5}})) << "the line below keeps its mark";
    // Deleting a line drops its marks; the line that moves up keeps its own.
    Memo->SetError(0, 2, 3);
    Memo->SetCurY(0);
    Memo->DeleteLine();
    EXPECT_EQ(Text(), "thrid");
    EXPECT_EQ(marks(0), (std::vector<std::pair<int, int>>{{0, 5}}));
    Memo->DeleteLine();
    EXPECT_TRUE(marks(0).empty()) << "the only line, emptied, has no mark";
}

TEST_F(MemoTest, AFoundMatchShowsWhole)
{
    std::string line(300, ' ');
    line += "needle-at-the-far-end";
    SetText({"start", line.c_str()});
    ASSERT_GE(Memo->FindText("needle-at-the-far-end", {frDown}), 0);
    // The match covers columns 300 up to 321, as the search text has 21 characters, so both ends
    // are checked against the scrolled range.
    const int shown = Memo->VisiblePosCount();
    EXPECT_LE(Memo->LeftCol(), 300);
    EXPECT_GE(Memo->LeftCol() + shown, 300 + 21) << "the match's end is in view, not only its start";
    EXPECT_EQ(Caret(), std::make_pair(300, 1));
}

TEST_F(MemoTest, BlockWordsAroundTheCaretAreMarked)
{
    TQuillCustomMemoStyler styler(Form);
    styler.SetBlockStart("open");
    styler.SetBlockEnd("close,end");
    Memo->SetSyntaxStyles(&styler);
    int notified = 0;
    Memo->OnCursorChange = [&](TObject*) { ++notified; };
    struct Case {
        const char* Name;
        int CaretY;
        int StartLine, StartCol, EndLine, EndCol;
    } cases[] = {
        {"on an open line", 0, 0, 2, 4, 0},
        {"on a nested open line", 1, 1, 3, 2, 3},
        {"between, around a nested block", 3, 0, 2, 4, 0},
        {"on an end line", 2, 1, 3, 2, 3},
        {"opener is not open", 5, -1, -1, -1, -1},
    };
    SetText({"  open x", "   open", "   end", "", "close", "opener"});
    Memo->SetSyntaxStyles(&styler);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        notified = 0;
        // The caret first goes to a different line, so that the next call is a real move and the
        // marks are worked out for the line under test.
        Memo->SetCurY(c.CaretY == 0 ? 1 : 0);
        Memo->SetCurY(c.CaretY);
        EXPECT_GT(notified, 0);
        // BlockEndMark holds the place of the opening word and BlockStartMark that of the closing
        // word, so the start columns of the table are compared with the former.
        EXPECT_EQ(Memo->BlockEndMark().Line, c.StartLine);
        EXPECT_EQ(Memo->BlockEndMark().Start, c.StartCol);
        EXPECT_EQ(Memo->BlockStartMark().Line, c.EndLine);
        EXPECT_EQ(Memo->BlockStartMark().Start, c.EndCol);
    }
    int pos = 0;
    // The result counts from 1: "OPENER" is no whole match, and the word after it starts at index
    // 7, giving 8.
    EXPECT_EQ(Memo->FindWholeWord("OPEN", "OPENER OPEN", pos), 8);
    std::string words = "CLOSE,END";
    // The word list is passed by reference and comes back cut down to the word that matched.
    EXPECT_EQ(Memo->FindBlockWord(words, pos, "THE END"), 5);
    EXPECT_EQ(words, "END");
}
