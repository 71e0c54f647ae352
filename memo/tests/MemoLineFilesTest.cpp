// Loading and saving the memo's lines: line ends, byte-order marks, tabs, trimming, marks and soft wraps.
#include "memo/MemoLines.h"
#include "memo/tests/LinesTestMemo.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/Exceptions.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

using namespace memo;

namespace {

// Sends bytes through the memo's load and save, by stream or through a file in a temporary folder,
// and compares the result byte for byte. Loading is also checked for what it resets in the memo:
// caret, undo, marks and line objects. Saving has effects of its own that the tests rely on:
// modified marks become saved ones, and a file save with trimming on changes the lines held in
// memory. Soft-wrapped rows are written joined but must still be separate rows afterwards.
const std::string kUtf8Bom = "\xEF\xBB\xBF";

// Calls the real SaveToStream, so it also turns modified marks into saved ones; one test below
// calls it just for that.
std::string SavedToStream(TQuillMemoStrings& lines)
{
    TStringStream out;
    lines.SaveToStream(out);
    return out.DataString();
}

void LoadFromBytes(TQuillMemoStrings& lines, const std::string& bytes)
{
    TStringStream in(bytes);
    lines.LoadFromStream(in);
}

// One file in a fresh folder.
struct TempFile {
    testsupport::TempFolder Folder{"memo-lines"};
    std::string Path() const { return Folder / "lines.txt"; }
    std::string Read() const { return testsupport::ReadFile(Path()); }
    void Write(const std::string& bytes) const { testsupport::WriteFile(Path(), bytes); }
};

} // namespace

TEST(MemoLineFiles, StreamRoundTripKeepsEncodingMarkAndLineBreaksAndTheLastLineAsItWas)
{
    struct Case {
        const char* name;
        std::string loaded;
        std::string saved;
    };
    // The lengths are given because the text contains NUL bytes, where a plain literal would end:
    // six UTF-16 units make 12 bytes, after the 2 of the mark.
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("a\0\r\0\n\0\xE9\0\r\0\n\0", 12);
    // Where saved differs from loaded, the breaks were mixed: they all come out as CR LF, while
    // the missing final break stays missing.
    const Case cases[] = {
        {"CR LF, no mark", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"CR LF, UTF-8 mark", kUtf8Bom + "one\r\n\xC3\xA9\r\n", kUtf8Bom + "one\r\n\xC3\xA9\r\n"},
        {"UTF-16 with mark", utf16, utf16},
        {"LF", "one\ntwo\n", "one\ntwo\n"},
        {"CR", "one\rtwo\r", "one\rtwo\r"},
        {"mixed, no final break", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
        {"LF, no final break", "one\ntwo", "one\ntwo"},
        {"an empty last line", "one\n\n", "one\n\n"},
        {"trailing blanks kept", "a  \r\n", "a  \r\n"},
    };
    for (const Case& c : cases) {
        LinesTestMemo memo;
        LoadFromBytes(memo.Lines, c.loaded);
        EXPECT_EQ(SavedToStream(memo.Lines), c.saved) << c.name;
    }
}

TEST(MemoLineFiles, SingleByteTextIsSavedInItsCodePageWhileItHoldsEveryCharacter)
{
    struct Case {
        const char* name;
        std::string loaded;
        std::vector<std::string> shown;
        std::string typed; // added as a line of its own
        std::string saved;
    };
    // Literals are cut after some \x escapes because such an escape takes every hex digit that
    // follows: in "\x93best" the b and e would be read as part of the number.
    const Case cases[] = {
        {"Windows-1252", "\x93" "best\x94 \x96 \x80" "12\r\n", {"\u201Cbest\u201D \u2013 \u20AC" "12"}, "z\u00E9\u20AC",
         "\x93" "best\x94 \x96 \x80" "12\r\nz\xE9\x80\r\n"},
        {"Windows-1252, a character it lacks", "it\x92s\r\n", {"it\u2019s"}, "\u65E5",
         kUtf8Bom + "it\u2019s\r\n\u65E5\r\n"},
        {"Latin-1", "caf\xE9\r\n", {"caf\u00E9"}, "\u00FF", "caf\xE9\r\n\xFF\r\n"},
        {"Latin-1, a character it lacks", "caf\xE9\r\n", {"caf\u00E9"}, "\u20AC", kUtf8Bom + "caf\u00E9\r\n\u20AC\r\n"},
    };
    for (const Case& c : cases) {
        LinesTestMemo memo;
        LoadFromBytes(memo.Lines, c.loaded);
        EXPECT_EQ(memo.Texts(), c.shown) << c.name;
        EXPECT_EQ(SavedToStream(memo.Lines), c.loaded) << c.name << ": nothing changed, nothing written differently";
        memo.Lines.Add(c.typed);
        // The expected answer is derived from the saved bytes: a leading UTF-8 mark means the
        // typed character did not fit the code page. The euro sign fits Windows-1252 as byte 80
        // but not Latin-1, so only the Latin-1 case switches to UTF-8.
        EXPECT_EQ(memo.Lines.EncodingHoldsText(), !c.saved.starts_with(kUtf8Bom)) << c.name;
        EXPECT_EQ(SavedToStream(memo.Lines), c.saved) << c.name;
    }
}

TEST(MemoLineFiles, LoadingExpandsTabsAndResetsTheMemo)
{
    LinesTestMemo memo;
    memo.Lines.SetStrings(0, "old");
    memo.curX = 2;
    const int changes = memo.linesChanged;
    LoadFromBytes(memo.Lines, "a\tb\r\n\xC3\xA9\xC3\xA9\r\n");
    EXPECT_EQ(memo.Texts(), (std::vector<std::string>{"a    b", "\xC3\xA9\xC3\xA9"}));
    // The tab becomes four spaces whatever its column, so "a\tb" has 1 + 4 + 1 = 6 characters. The
    // second line has four bytes but only two characters.
    EXPECT_EQ(memo.maxLength, 6);
    EXPECT_EQ(memo.undoClears, 1);
    EXPECT_EQ(memo.curX, 0);
    EXPECT_EQ(memo.curY, 0);
    EXPECT_TRUE(memo.refreshing);
    // The whole load counts as one change, although it brings two lines.
    EXPECT_EQ(memo.linesChanged, changes + 1);
    EXPECT_EQ(memo.wrapUpdates, 1);
    EXPECT_EQ(memo.autoFolds, 1);
    // Shows that the memo is notified of edits again once loading is over.
    memo.Lines.Add("later");
    EXPECT_EQ(memo.linesChanged, changes + 2);
}

// A large file costs its text and the line index, not a line object per line: one is made when
// a line's attribute is first written, and the lines read keep the attributes of a fresh line.
TEST(MemoLineFiles, LoadingMakesNoLineObjectsUntilALineNeedsOne)
{
    LinesTestMemo memo;
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "line " + std::to_string(i) + "\n";
    LoadFromBytes(memo.Lines, bytes);
    ASSERT_EQ(memo.Lines.Count(), 1000);
    EXPECT_TRUE(memo.Lines.Pool().empty());
    EXPECT_EQ(LineModifiedInt(memo.Lines, 500), lmUnmodified);
    EXPECT_FALSE(IsLineWrapped(memo.Lines, 500));

    SetLineModified(memo.Lines, 500, true);
    EXPECT_EQ(memo.Lines.Pool().size(), 1u);
    EXPECT_EQ(LineModifiedInt(memo.Lines, 500), lmModified);
    EXPECT_EQ(memo.Lines.Strings(500), "line 500");
}

TEST(MemoLineFiles, UnreadableFileLeavesTheMemoAsItWas)
{
    LinesTestMemo memo;
    memo.Lines.SetStrings(0, "kept");
    EXPECT_THROW(memo.Lines.LoadFromFile("/nonexistent/memo-lines.txt"), EFOpenError);
    EXPECT_EQ(memo.Texts(), (std::vector<std::string>{"kept"}));
    // The open has to fail before anything is reset, so undo is not cleared and the old text
    // stays.
    EXPECT_EQ(memo.undoClears, 0);
    EXPECT_TRUE(memo.refreshing);
}

TEST(MemoLineFiles, HostileBytesLoadAsText)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    bytes += "\xEF\xBB";  // a cut-off mark in the middle
    LinesTestMemo memo;
    LoadFromBytes(memo.Lines, bytes);
    // The 256 byte values include one LF and one CR, which are not adjacent, so there are two
    // breaks and at least three lines.
    EXPECT_GE(memo.Lines.Count(), 3);
    ASSERT_EQ(memo.Lines.LineLengths().Count(), memo.Lines.Count());
    LoadFromBytes(memo.Lines, std::string("\xFF\xFE\x41", 3));  // odd-length UTF-16
    EXPECT_EQ(memo.Lines.LineLengths().Count(), memo.Lines.Count());
}

TEST(MemoLineFiles, FileSaveKeepsTrailingBlanksUnlessTrimmingIsOn)
{
    LinesTestMemo memo;
    memo.trimTrailingSpaces = false;
    memo.Lines.SetStrings(0, "a  ");
    memo.Lines.Add("b ");
    memo.Lines.Add("c");
    EXPECT_EQ(SavedToStream(memo.Lines), "a  \r\nb \r\nc\r\n");

    TempFile file;
    memo.Lines.SaveToFile(file.Path());
    EXPECT_EQ(file.Read(), "a  \r\nb \r\nc\r\n") << "lines are written byte for byte";
    EXPECT_EQ(memo.Lines.Strings(0), "a  ");

    memo.trimTrailingSpaces = true;
    memo.Lines.SaveToFile(file.Path());
    EXPECT_EQ(file.Read(), "a\r\nb\r\nc\r\n") << "asked for, the save trims every line";
    // Trimming changes the line in memory as well as the file, and its stored length has to
    // follow, from 3 to 1.
    EXPECT_EQ(memo.Lines.Strings(0), "a");
    EXPECT_EQ(memo.Lines.LineLengths().Items(0), 1);
    memo.trimTrailingSpaces = false;
    memo.Lines.SetStrings(0, "a  ");
    EXPECT_EQ(SavedToStream(memo.Lines), "a  \r\nb\r\nc\r\n") << "a stream save never trims";
}

TEST(MemoLineFiles, FileRoundTripKeepsTheByteOrderMark)
{
    TempFile file;
    file.Write(kUtf8Bom + "x\r\ny\r\n");
    LinesTestMemo memo;
    memo.Lines.LoadFromFile(file.Path());
    memo.Lines.SaveToFile(file.Path());
    EXPECT_EQ(file.Read(), kUtf8Bom + "x\r\ny\r\n");
}

TEST(MemoLineFiles, SavingTurnsModifiedMarksIntoSavedAndLoadingClearsThem)
{
    TempFile file;
    LinesTestMemo memo;
    memo.Lines.Add("b");
    memo.Lines.Add("c");
    SetLineModified(memo.Lines, 1, true);
    memo.Lines.SaveToFile(file.Path());
    // Only modified lines become saved; a line that was never modified stays unmodified.
    EXPECT_EQ(LineModifiedInt(memo.Lines, 0), lmUnmodified);
    EXPECT_EQ(LineModifiedInt(memo.Lines, 1), lmSaved);

    SetLineModified(memo.Lines, 2, true);
    EXPECT_EQ(LineModifiedInt(memo.Lines, 2), lmModified);
    SavedToStream(memo.Lines);
    EXPECT_EQ(LineModifiedInt(memo.Lines, 2), lmSaved);

    memo.Lines.LoadFromFile(file.Path());
    for (int i = 0; i < memo.Lines.Count(); ++i)
        EXPECT_EQ(LineModifiedInt(memo.Lines, i), lmUnmodified);
}

TEST(MemoLineFiles, SavingJoinsSoftWrappedLinesAndWrapsThemAgain)
{
    LinesTestMemo memo;
    memo.Lines.SetStrings(0, "long line ");
    memo.Lines.Add("wrapped");
    memo.Lines.Add("next");
    SetLineWrapped(memo.Lines, 1, true);
    SetBreakPoint(memo.Lines, 2, true);
    memo.softWrap = true;

    EXPECT_EQ(SavedToStream(memo.Lines), "long line wrapped\r\nnext\r\n");
    TempFile file;
    memo.Lines.SaveToFile(file.Path());
    EXPECT_EQ(file.Read(), "long line wrapped\r\nnext\r\n");

    // The saved text has two lines, yet after both saves the three rows, the wrap mark on row 1
    // and the breakpoint on row 2 must be where they were.
    EXPECT_EQ(memo.Texts(), (std::vector<std::string>{"long line ", "wrapped", "next"}));
    EXPECT_TRUE(IsLineWrapped(memo.Lines, 1));
    EXPECT_TRUE(BreakPoint(memo.Lines, 2));
}

TEST(MemoLineFiles, ListWithoutMemoLoadsAndSavesPlainly)
{
    TQuillMemoStrings lines;
    LoadFromBytes(lines, "a\tb\r\nc");
    // With no memo attached the tab is kept as text instead of being expanded.
    EXPECT_EQ(lines.Strings(0), "a\tb");
    EXPECT_EQ(lines.LineLengths().Count(), 2);
    EXPECT_EQ(SavedToStream(lines), "a\tb\r\nc");
}
