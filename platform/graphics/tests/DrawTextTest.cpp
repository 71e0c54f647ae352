// DrawText's measuring and formatting rules.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/TextOutput.h"
#include "platform/graphics/tests/InkColumns.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives each test a fresh 200 x 100 bitmap with Arial at size 10. Measure asks DrawText for sizes
// without drawing, and InkColumns looks at what was really drawn.
class DrawTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = bitmap.Canvas();
        canvas->Font()->SetName("Arial");
        canvas->Font()->SetSize(10);
        // Taken from the canvas instead of being written down, so the tests compare DrawText with
        // TextHeight and do not depend on one pixel figure.
        lineHeight = canvas->TextHeight("gh");
    }

    TRect Measure(const char* text, unsigned format, int width = 1000)
    {
        // The rectangle does not start at the origin, so a measurement that moved its left or top
        // edge would be noticed. DT_CALCRECT makes DrawText write the measured size back into r.
        TRect r = Rect(10, 20, 10 + width, 20 + 500);
        DrawText(canvas->Handle(), text, r, format | DT_CALCRECT);
        return r;
    }

    // Gives the first and last column holding ink between the two rows; the first is -1 when there
    // is none.
    std::pair<int, int> InkColumns(int top, int bottom) { return graphics::testing::InkColumns(bitmap, top, bottom); }

    TBitmap bitmap{200, 100};
    // Points into bitmap, which owns the canvas, so it is valid only as long as the fixture.
    TCanvas* canvas = nullptr;
    int lineHeight = 0;
};

} // namespace

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing)
{
    TRect single = Measure("Hello", DT_SINGLELINE);
    EXPECT_EQ(single.Left, 10);
    EXPECT_EQ(single.Top, 20);
    EXPECT_EQ(single.Width(), canvas->TextWidth("Hello"));
    EXPECT_EQ(single.Height(), lineHeight);
    EXPECT_EQ(Measure("One\nTwo\nThree", 0).Height(), 3 * lineHeight);
    EXPECT_EQ(Measure("One\nTwo", DT_SINGLELINE).Height(), lineHeight) << "single line ignores breaks";
    // Empty text still takes the height of one line, though its width is zero.
    EXPECT_EQ(Measure("", 0).Height(), lineHeight);
    EXPECT_EQ(Measure("", 0).Width(), 0);
    EXPECT_EQ(InkColumns(0, 100).first, -1) << "nothing drawn";
}

TEST_F(DrawTextTest, WordBreakWrapsWithinTheWidth)
{
    TRect wrapped = Measure("alpha beta gamma delta epsilon", DT_WORDBREAK, 60);
    EXPECT_GT(wrapped.Height(), lineHeight);
    EXPECT_LE(wrapped.Width(), 60);
    EXPECT_EQ(Measure("alpha beta gamma delta epsilon", 0, 60).Height(), lineHeight) << "no word break, no wrap";
    // A word longer than the width stays whole unless edit-control breaking is asked for.
    EXPECT_EQ(Measure("Supercalifragilistic", DT_WORDBREAK, 30).Height(), lineHeight);
    // With DT_EDITCONTROL the word is split between characters, so it needs more than one line at
    // 30 pixels.
    EXPECT_GT(Measure("Supercalifragilistic", DT_WORDBREAK | DT_EDITCONTROL, 30).Height(), lineHeight);
}

TEST_F(DrawTextTest, PrefixesAndTabs)
{
    // A single & marks the next character and takes no width itself, && stands for one visible &,
    // and an & at the end of the text vanishes.
    EXPECT_EQ(Measure("&File", DT_SINGLELINE).Width(), canvas->TextWidth("File"));
    EXPECT_EQ(Measure("a&&b", DT_SINGLELINE).Width(), canvas->TextWidth("a&b"));
    EXPECT_EQ(Measure("&File", DT_SINGLELINE | DT_NOPREFIX).Width(), canvas->TextWidth("&File"));
    EXPECT_EQ(Measure("File&", DT_SINGLELINE).Width(), canvas->TextWidth("File"));
    TRect tabbed = Measure("a\tb", DT_SINGLELINE | DT_EXPANDTABS);
    TEXTMETRIC tm;
    GetTextMetrics(canvas->Handle(), tm);
    // A tab stop comes every eight average character widths. The "a" is narrower than that, so "b"
    // starts exactly at the first stop and ends the text.
    EXPECT_EQ(tabbed.Width(), 8 * tm.tmAveCharWidth + canvas->TextWidth("b"));
}

TEST_F(DrawTextTest, AlignmentPlacesTheText)
{
    struct Row {
        const char* Name;
        unsigned Format;
        // A code, not a pixel position: 0 is the left edge, 1 the centre, 2 the right edge. The
        // loop turns it into a column once the text width is known.
        int ExpectedLeft;
    } rows[] = {{"left", DT_LEFT, 0}, {"centre", DT_CENTER, 1}, {"right", DT_RIGHT, 2}};
    int width = canvas->TextWidth("Mm");
    for (const auto& row : rows) {
        canvas->Brush()->SetColor(clWhite);
        // Wipes the text of the previous row, which InkColumns would otherwise count as well.
        canvas->FillRect(Rect(0, 0, 200, 100));
        TRect r = Rect(0, 0, 200, 40);
        SetBkMode(canvas->Handle(), TRANSPARENT);
        DrawText(canvas->Handle(), "Mm", r, row.Format | DT_SINGLELINE | DT_VCENTER);
        auto [first, last] = InkColumns(0, 40);
        int expectedLeft = row.ExpectedLeft == 0 ? 0 : row.ExpectedLeft == 1 ? (200 - width) / 2 : 200 - width;
        // A glyph's ink seldom starts exactly where its advance starts, so two pixels of play are
        // allowed.
        EXPECT_NEAR(first, expectedLeft, 2) << row.Name;
        EXPECT_LE(last, 199) << row.Name;
    }
}

TEST_F(DrawTextTest, EllipsisAndClipKeepTextInsideTheRectangle)
{
    TRect r = Rect(10, 10, 60, 30);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    DrawText(canvas->Handle(), "A rather long text for the cell", r, DT_SINGLELINE | DT_END_ELLIPSIS);
    auto [first, last] = InkColumns(0, 100);
    EXPECT_GE(first, 10);
    // The right edge is exclusive: a rectangle ending at 60 may have ink up to column 59.
    EXPECT_LT(last, 60);
    EXPECT_EQ(r, Rect(10, 10, 60, 30)) << "drawing leaves the rectangle";

    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(Rect(0, 0, 200, 100));
    TRect clipped = Rect(10, 40, 40, 60);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    DrawText(canvas->Handle(), "Clipped text here", clipped, DT_SINGLELINE);
    EXPECT_LT(InkColumns(0, 100).second, 40);
    TRect unclipped = clipped;
    // The clipped text is still there, but it left no ink from column 40 on, so whatever is found
    // beyond must come from this call.
    DrawText(canvas->Handle(), "Clipped text here", unclipped, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(InkColumns(0, 100).second, 40);
}

TEST_F(DrawTextTest, VerticalPlacementAndReturnedHeight)
{
    TRect r = Rect(0, 0, 100, 60);
    // The result runs from the top of the rectangle to the bottom of the text. With a line height
    // of 16 it would be 16 at the top, 60 at the bottom and 22 + 16 = 38 when centred.
    EXPECT_EQ(DrawText(canvas->Handle(), "x", r, DT_SINGLELINE), lineHeight);
    r = Rect(0, 0, 100, 60);
    EXPECT_EQ(DrawText(canvas->Handle(), "x", r, DT_SINGLELINE | DT_BOTTOM), 60);
    r = Rect(0, 0, 100, 60);
    EXPECT_EQ(DrawText(canvas->Handle(), "x", r, DT_SINGLELINE | DT_VCENTER), (60 - lineHeight) / 2 + lineHeight);
    int plain = Measure("a\nb", 0).Height();
    // A font may have no external leading, so an equal height passes too.
    EXPECT_GE(Measure("a\nb", DT_EXTERNALLEADING).Height(), plain);
}

namespace {

// Where a glyph left ink in a fresh white picture: its box, and whether any
// pixel is coloured (not grey).
struct TInk {
    // Left stays -1 when no ink was found. Right and Bottom are exclusive, one past the last pixel
    // with ink.
    TRect Box{-1, -1, -1, -1};
    bool Coloured = false;
    // The longest run of ink down the box's leftmost column, as a share of its height.
    double LeftEdgeShare = 0;
};

TInk InkOf(const std::string& text)
{
    TBitmap picture(120, 80);
    TCanvas& c = *picture.Canvas();
    c.Brush()->SetColor(clWhite);
    c.FillRect({0, 0, 120, 80});
    c.Font()->SetName("Tahoma");
    // A negative height sets the character height without internal leading, here 48 pixels; a
    // positive one would set the cell height.
    c.Font()->SetHeight(-48);
    c.Font()->SetColor(clBlack);
    // Must come after SetColor, since giving a clear brush a colour makes it solid again and the
    // text would then get a background.
    c.Brush()->SetStyle(bsClear);
    c.TextOut(10, 10, text);
    TInk ink;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            const TColor p = c.Pixels(x, y);
            if (p == clWhite) continue;
            const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
            // Smoothed black text gives greys, whose channels are equal or close. A spread above
            // 40 between the strongest and weakest channel counts as colour.
            if (std::max({r, g, b}) - std::min({r, g, b}) > 40) ink.Coloured = true;
            if (ink.Box.Left < 0 || x < ink.Box.Left) ink.Box.Left = x;
            // Rows are visited from the top, so the first one with ink is the top and the latest
            // is the bottom. Left and right need a comparison in each row.
            if (ink.Box.Top < 0) ink.Box.Top = y;
            ink.Box.Right = std::max(ink.Box.Right, x + 1);
            ink.Box.Bottom = y + 1;
        }
    // Without ink the box has no height to divide by, so the share stays 0.
    if (ink.Box.Left < 0) return ink;
    int run = 0, longest = 0;
    for (int y = ink.Box.Top; y < ink.Box.Bottom; ++y) {
        // A white pixel ends the run. In a box 40 pixels high, a longest run of 30 gives a share
        // of 0.75.
        run = c.Pixels(ink.Box.Left, y) != clWhite ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    ink.LeftEdgeShare = static_cast<double>(longest) / ink.Box.Height();
    return ink;
}

} // namespace

// Characters the fixed fonts lack are drawn from a font that has them, not as
// the box of a missing glyph. (The golden pictures hold Latin text to the
// fixed fonts.)
TEST(TextFallback, CharactersTheFixedFontsLackComeFromAFontThatHasThem)
{
    // A private-use character no font has: the missing-glyph box, whose left
    // edge runs its whole height.
    const TInk box = InkOf("\xEE\x80\x80");
    ASSERT_GE(box.Box.Left, 0);
    // Tests the detector itself first: if the missing-glyph box did not score above 0.9, the
    // limits of 0.8 below would prove nothing.
    EXPECT_GT(box.LeftEdgeShare, 0.9) << "the box of a missing glyph is not recognised";
    for (const char* cjk : {"\xE4\xB8\xAD" /* zhong */, "\xE3\x81\x82" /* hiragana a */}) {
        const TInk ink = InkOf(cjk);
        ASSERT_GE(ink.Box.Left, 0) << cjk;
        EXPECT_LT(ink.LeftEdgeShare, 0.8) << cjk << " is drawn as a missing-glyph box";
    }
    // An emoji none of the fixed fonts has comes in colour from the emoji font.
    const TInk emoji = InkOf("\xF0\x9F\x8D\x95" /* slice of pizza */);
    EXPECT_LT(emoji.LeftEdgeShare, 0.8) << "the emoji is drawn as a missing-glyph box";
    EXPECT_TRUE(emoji.Coloured) << "the emoji is not drawn from the colour emoji font";
    // Scaled to the text's 48 pixels: the font holds its pictures at 109 only.
    EXPECT_LE(emoji.Box.Height(), 56) << "the emoji is drawn at its font's own size";
}
