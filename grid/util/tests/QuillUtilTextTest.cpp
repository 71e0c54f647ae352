// Searching, counting and small conversions on cell text.
#include "grid/util/QuillUtilText.h"

#include "platform/classes/StringList.h"
#include "platform/ui/grids/GridTypes.h"

#include <gtest/gtest.h>

// Checks helpers that search, count, cut and convert cell text held as UTF-8. Positions start at 1
// and count bytes, with 0 for not found, while the counting and masking routines go by whole
// characters. Several helpers change the string they are given, so the tests look at both the
// result and what is left in the text.
TEST(QuillUtilText, SearchRoutinesGiveOneBasedBytePositions)
{
    size_t position = 99;
    EXPECT_EQ(CharIndex('b', "abcb"), 2u);
    EXPECT_EQ(CharIndex('z', "abc"), 0u);
    EXPECT_EQ(LocateChar('z', "abc", position), 0u);
    EXPECT_EQ(position, 99u) << "an absent character leaves the position alone";
    EXPECT_EQ(LocateChar(U'é', "caféx", position), 4u);
    EXPECT_EQ(LocateCharNoCase('B', "xab", position), 3u);
    EXPECT_EQ(LocateSubstring("zz", "abc", position), 0u);
    EXPECT_EQ(position, 0u) << "an absent substring stores 0";
    EXPECT_EQ(LocateSubstring("bc", "abc", position), 2u);
    EXPECT_EQ(PosUpperCased("CD", "abcd"), 3u);
    EXPECT_EQ(WideTextPos(u"\u4e16", u"a\u4e16"), 2u);
    EXPECT_EQ(CountCharOccurrences(';', "a;b;;c"), 3u);
    EXPECT_EQ(CountCharInText(U'é', "éaé"), 2u);
    EXPECT_EQ(CountLines("a\r\nb\r\nc", true), 3);
    EXPECT_EQ(CountLines("a\r\nb", false), 1);
    // A workbook's or a CSV file's LF is a line break as the grid's own CR LF is.
    EXPECT_EQ(CountLines("two\nlines here", true), 2);
    // CR, LF, LF and CR LF are four breaks, so five lines: the pair counts once, and the break at
    // the end opens an empty line.
    EXPECT_EQ(CountLines("a\rb\n\nc\r\n", true), 5);
    EXPECT_EQ(CountLines("two\nlines here", false), 1);
}

TEST(QuillUtilText, ExtractLeadingTokenCutsTokenAndDelimiter)
{
    std::string text = "ab::cd";
    EXPECT_EQ(ExtractLeadingToken(text, "::"), "ab");
    EXPECT_EQ(text, "cd");
    // A loop that cuts tokens can't wait for the text to become empty, since the last piece is
    // never removed.
    EXPECT_EQ(ExtractLeadingToken(text, "::"), "");
    EXPECT_EQ(text, "cd") << "without the delimiter the text stays";
}

TEST(QuillUtilText, TakeFirstLineKeepsOrDropsTheRest)
{
    std::string text = "one\r\ntwo\rthree";
    EXPECT_EQ(TakeFirstLine(text, true), "one");
    EXPECT_EQ(text, "two\rthree");
    // With false the rest, three, is thrown away rather than left in text.
    EXPECT_EQ(TakeFirstLine(text, false), "two");
    EXPECT_EQ(text, "");
    text = "single";
    EXPECT_EQ(TakeFirstLine(text, true), "single");
    EXPECT_EQ(text, "");
    text = "two\nlines here\n\r\nend";
    EXPECT_EQ(TakeFirstLine(text, true), "two");
    EXPECT_EQ(TakeFirstLine(text, true), "lines here");
    // An empty result can be an empty line; whether more follows shows in the text itself.
    EXPECT_EQ(TakeFirstLine(text, true), "");
    EXPECT_EQ(text, "end");
}

TEST(QuillUtilText, ConcatAndFill)
{
    TStringList list;
    list.Add("a");
    list.Add("");
    list.Add("bc");
    EXPECT_EQ(ConcatListLines(list), "abc");
    std::string secret = "pässwörd";
    // The mask has 8 characters of three bytes each, so the string grows from 10 to 24 bytes.
    FillTextWithChar(secret, U'•');
    EXPECT_EQ(secret, "••••••••") << "one mask character per character, not per byte";
}

TEST(QuillUtilText, IntegerHelpers)
{
    // A Max of 0 sets no upper limit, and equal limits switch clamping off.
    EXPECT_EQ(ClampToMinMax(5, 10, 0), 10);
    EXPECT_EQ(ClampToMinMax(50, 0, 20), 20);
    EXPECT_EQ(ClampToMinMax(50, 7, 7), 50);
    EXPECT_EQ(ClampToMinMax(-5, 0, 20), -5) << "a Min of 0 does not clamp";
    EXPECT_EQ(LargerOf(3, -4), 3);
    EXPECT_EQ(SmallerOf(3, -4), -4);
    // The right and bottom edges belong to the rectangle: column 3 is inside, 4 is not.
    EXPECT_TRUE(CellInGridRect(TGridRect{1, 1, 3, 3}, 3, 1));
    EXPECT_FALSE(CellInGridRect(TGridRect{1, 1, 3, 3}, 4, 1));
}

TEST(QuillUtilText, ColorAndUrlHelpers)
{
    EXPECT_EQ(ColorToHTMLHex(0x00563412), "123456") << "red is the lowest byte and comes first";
    EXPECT_EQ(ColorToHTMLHex(static_cast<TColor>(0xFF00000F)), "0F0000") << "system colours are not resolved";
    EXPECT_TRUE(IsURLText("see http://x"));
    EXPECT_TRUE(IsURLText("mailto:a@b"));
    EXPECT_FALSE(IsURLText("MAILTO:a@b"));
    std::string url = "http://a.b/c";
    StripURLScheme(url);
    EXPECT_EQ(url, "a.b/c");
    url = "mailto:x@y";
    StripURLScheme(url);
    EXPECT_EQ(url, "x@y");
    url = "plain";
    StripURLScheme(url);
    EXPECT_EQ(url, "plain");
}

TEST(QuillUtilText, ToMixedCase)
{
    // Mc, an apostrophe, a hyphen and a blank are each followed by a capital. II and III are kept
    // as numerals, but XIV is treated as a word.
    const std::pair<const char*, const char*> cases[] = {
        {"old mcdonald", "Old McDonald"},
        {"mcbride and mcdonald", "McBride And McDonald"},
        {"o'neil-smith", "O'Neil-Smith"},
        {"louis xiv", "Louis Xiv"},
        {"henry iii", "Henry III"},
        {"henry ii", "Henry II"},
        {"ÉCOLE ÉLÉMENTAIRE", "École Élémentaire"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ToMixedCase(in), out) << in;
}

TEST(QuillUtilText, OemCodePageRoundTrip)
{
    std::string text = "Straße ü 1½";
    AnsiToOemText(text);
    // The literal is split because a hex escape takes in all hex digits after it, and the e would
    // become part of \xE1.
    EXPECT_EQ(text, "Stra\xE1"
                    "e \x81 1\xAB");
    OemToAnsiText(text);
    EXPECT_EQ(text, "Straße ü 1½");
    std::string missing = "a€b";
    AnsiToOemText(missing);
    EXPECT_EQ(missing, "a?b") << "a character the code page lacks becomes ?";
}
