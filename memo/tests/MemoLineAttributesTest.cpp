// Per-line marks, change notification of mark writes, soft-wrap mapping and the lexer-state cache.
#include "memo/MemoLineAttributes.h"
#include "memo/tests/LinesTestMemo.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace memo;

TEST(MemoLineAttributes, LinesWithoutLineObjectsReadAsNew)
{
    LinesTestMemo memo;
    memo.Lines.Insert(0, "x");
    ASSERT_EQ(memo.Lines.GetLineProp(0), nullptr);
    TStyle style;
    EXPECT_FALSE(BreakPoint(memo.Lines, 0));
    EXPECT_FALSE(Executable(memo.Lines, 0));
    EXPECT_FALSE(Bookmark(memo.Lines, 0));
    EXPECT_EQ(LineModifiedInt(memo.Lines, 0), lmUnmodified);
    EXPECT_FALSE(IsLineWrapped(memo.Lines, 0));
    EXPECT_FALSE(GetCachedStyle(memo.Lines, 0, style));
    // Reading past the end gives false, whereas SetBreakPoint throws there.
    EXPECT_FALSE(BreakPoint(memo.Lines, 42));
    EXPECT_THROW(SetBreakPoint(memo.Lines, 42, true), EStringListError);
}

TEST(MemoLineAttributes, MarksFireNoLineChangeButExecutableAndCachesDo)
{
    LinesTestMemo memo;
    memo.Lines.Add("b");
    // Taken after Add, which itself counts as a line change.
    const int changes = memo.linesChanged;
    SetBreakPoint(memo.Lines, 0, true);
    SetBookmark(memo.Lines, 0, true);
    SetModifiedStateInt(memo.Lines, 0, lmModified);
    EXPECT_EQ(memo.linesChanged, changes);
    EXPECT_EQ(memo.repaints, 3);

    SetExecutable(memo.Lines, 1, true);
    SetLineWrapped(memo.Lines, 1, true);
    SetCachedStyle(memo.Lines, 1, TStyle{});
    // One change each for the executable mark, the wrap mark and the cached style.
    EXPECT_EQ(memo.linesChanged, changes + 3);
}

TEST(MemoLineAttributes, RewritingAModifiedMarkChangesNothingAndKeepsTheMemoListening)
{
    LinesTestMemo memo;
    SetModifiedStateInt(memo.Lines, 0, lmSaved);
    const int repaints = memo.repaints;
    SetModifiedStateInt(memo.Lines, 0, lmSaved);
    EXPECT_EQ(memo.repaints, repaints);
    const int changes = memo.linesChanged;
    // An edit after the redundant write must still be counted; a setter that left notification
    // switched off would fail here.
    memo.Lines.SetStrings(0, "edited");
    EXPECT_EQ(memo.linesChanged, changes + 1);

    SetModifiedStateInt(memo.Lines, 5, lmModified);
    EXPECT_EQ(memo.Lines.Count(), 1);
    EXPECT_TRUE(LineModified(memo.Lines, 0));
    SetLineModified(memo.Lines, 0, false);
    EXPECT_EQ(LineModifiedInt(memo.Lines, 0), lmUnmodified);
}

TEST(MemoLineAttributes, ClearOperationsResetEveryLineObject)
{
    LinesTestMemo memo;
    memo.Lines.Add("b");
    for (int i = 0; i < 2; ++i) {
        SetBreakPoint(memo.Lines, i, true);
        SetExecutable(memo.Lines, i, true);
        SetLineModified(memo.Lines, i, true);
        SetCachedStyle(memo.Lines, i, TStyle{.isComment = true, .index = 3});
    }
    ClearBreakpoints(memo.Lines);
    ClearExecutableLines(memo.Lines);
    ClearModified(memo.Lines);
    ClearStyleCache(memo.Lines);
    TStyle style;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(BreakPoint(memo.Lines, i));
        EXPECT_FALSE(Executable(memo.Lines, i));
        EXPECT_FALSE(LineModified(memo.Lines, i));
        EXPECT_FALSE(GetCachedStyle(memo.Lines, i, style));
    }
    EXPECT_EQ(memo.statusChanges, 1);
}

TEST(MemoLineAttributes, StyleCacheRangeClearsOnlyItsLines)
{
    LinesTestMemo memo;
    for (int i = 1; i < 6; ++i)
        memo.Lines.Add("x");
    const TStyle cached{.isBracket = true, .EndBracket = u'"', .StartBracket = u'"', .index = 7};
    for (int i = 0; i < 6; ++i)
        SetCachedStyle(memo.Lines, i, cached);
    ClearStyleCacheRange(memo.Lines, 4, 2);
    ClearStyleCacheRange(memo.Lines, 2, 3);
    TStyle style;
    const bool expected[] = {true, true, false, false, true, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GetCachedStyle(memo.Lines, i, style), expected[i]) << "line " << i;
    ASSERT_TRUE(GetCachedStyle(memo.Lines, 5, style));
    EXPECT_EQ(style, cached);
}

TEST(MemoLineAttributes, WrappedLineIndexCountsContinuationsAboveWhileWrapping)
{
    LinesTestMemo memo;
    for (int i = 1; i < 5; ++i)
        memo.Lines.Add("x");
    SetLineWrapped(memo.Lines, 2, true);
    EXPECT_EQ(GetWrappedLineIndex(memo.Lines, 3), 3);
    memo.softWrap = true;
    EXPECT_EQ(GetWrappedLineIndex(memo.Lines, 3), 2);
    EXPECT_EQ(GetWrappedLineIndex(memo.Lines, 1), 1);
    EXPECT_EQ(GetWrappedLineIndex(memo.Lines, -1), -1);
}

// A memo under soft wrap whose first line continues as its second: "first half", then "second".
namespace {
void FillWithOneWrappedLine(LinesTestMemo& memo)
{
    // The blank must be part of this row, because joining puts nothing between "first " and
    // "half".
    memo.Lines.SetStrings(0, "first ");
    memo.Lines.Add("half");
    memo.Lines.Add("second");
    SetLineWrapped(memo.Lines, 1, true);
    memo.softWrap = true;
}
} // namespace

TEST(MemoLineAttributes, WrappedTextJoinsContinuationsAndLeavesTheLinesWrapped)
{
    LinesTestMemo memo;
    FillWithOneWrappedLine(memo);
    EXPECT_EQ(WrappedText(memo.Lines), "first half\r\nsecond\r\n");
    EXPECT_EQ(WrappedLine(memo.Lines, 1), "second");
    EXPECT_THROW(WrappedLine(memo.Lines, 2), EStringListError);
    EXPECT_EQ(memo.Lines.Count(), 3);
    EXPECT_TRUE(IsLineWrapped(memo.Lines, 1));
    EXPECT_TRUE(memo.refreshing);
}

TEST(MemoLineAttributes, WrappedTextDigestIsThatOfTheTextASaveWrites)
{
    LinesTestMemo memo;
    FillWithOneWrappedLine(memo);
    EXPECT_EQ(WrappedTextDigest(memo.Lines), TextDigest("first half\r\nsecond\r\n"));
    // Near misses: no final break, one break too many, rows left unjoined, nothing at all, and one
    // changed letter.
    for (const std::string_view other : {"first half\r\nsecond", "first half\r\nsecond\r\n\r\n", "first \r\nhalf\r\nsecond\r\n", "",
                                         "first half\r\nsecone\r\n"})
        EXPECT_NE(WrappedTextDigest(memo.Lines), TextDigest(other)) << other;
    memo.softWrap = false;
    EXPECT_EQ(WrappedTextDigest(memo.Lines), TextDigest("first \r\nhalf\r\nsecond\r\n"));
}

TEST(MemoLineAttributes, WrappedTextDigestTakesLinesLongerThanItsBlocks)
{
    LinesTestMemo memo;
    const std::string longLine(200'000, 'x');
    // Removes the initial empty line, which would otherwise put an extra break at the start of the
    // text.
    memo.Lines.Clear();
    memo.Lines.Add(longLine);
    memo.Lines.Add("end");
    EXPECT_EQ(WrappedTextDigest(memo.Lines), TextDigest(longLine + "\r\nend\r\n"));
    // A single byte more at the end has to change the digest, even after the long line.
    EXPECT_NE(WrappedTextDigest(memo.Lines), TextDigest(longLine + "\r\nend\r\n" + "x"));
}
