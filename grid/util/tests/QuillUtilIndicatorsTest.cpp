// Progress bars, the pie gauge, the signed bar and the error zig-zag.
#include "grid/util/QuillUtilIndicators.h"

#include "grid/util/QuillUtilPaint.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "testsupport/GoldenImage.h"
#include "platform/ui/EditControls.h"
#include "render/StyledFills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

using grid::TLevelProgressSettings;

constexpr TColor kFilled = RGB(0, 160, 0);
constexpr TColor kEmpty = RGB(230, 230, 230);
constexpr TColor kBorder = RGB(0, 0, 128);
// Differs from the white of the sheet, so a pixel in this colour shows that the routine painted
// with the brush it was handed.
constexpr TColor kPaper = RGB(255, 255, 240);

// Runs draw on a fresh white bitmap and hands the bitmap to the caller. The canvas belongs to the
// bitmap, so a TCanvas reference taken from the result is good only while the returned pointer
// lives. The brush colour is set after the white fill, so that draw starts with kPaper whatever
// the fill did to the brush.
std::unique_ptr<TBitmap> Render(int width, int height, const std::function<void(TCanvas&)>& draw)
{
    auto sheet = std::make_unique<TBitmap>(width, height);
    sheet->SetPixelFormat(pf24bit);
    FillRectWithColor(*sheet->Canvas(), {0, 0, width, height}, clWhite);
    sheet->Canvas()->Brush()->SetColor(kPaper);
    draw(*sheet->Canvas());
    return sheet;
}

// Both bitmaps must have the same size, because the loops take their limits from a alone. The
// callers here compare pictures made by the same helper.
bool SamePixels(TBitmap& a, TBitmap& b)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y))
                return false;
    return true;
}

// The sheet is 104 wide and the bar keeps 2 pixels off each side, which leaves columns 2 to 101.
// That is 100 pixels, so in a range of 0 to 100 one unit of value is one column.
std::unique_ptr<TBitmap> Progress(double value, double min, double max, std::string format)
{
    return Render(104, 24, [=](TCanvas& c) {
        DrawProgressBar(c, {0, 0, 104, 24}, kFilled, clWhite, kEmpty, clBlack, value, 2, 2, min, max, format, kBorder,
            false);
    });
}

} // namespace

TEST(ProgressBarTest, FillFramesAndClamping)
{
    // 150 lies above the maximum and is kept to 100, so the fill reaches the right end without
    // running over the frame.
    auto full = Progress(150, 0, 100, "");
    TCanvas& c = *full->Canvas();
    EXPECT_EQ(c.Pixels(3, 20), kFilled);
    EXPECT_EQ(c.Pixels(100, 20), kFilled);
    EXPECT_EQ(c.Pixels(1, 1), kBorder);  // one pixel outside the bar
    EXPECT_EQ(c.Pixels(0, 0), kPaper);   // the brush colour from before the call
    EXPECT_EQ(c.Pixels(103, 23), kPaper);

    // A value under the minimum counts as the minimum: even column 3, the second one of the bar,
    // stays empty.
    auto below = Progress(-5, 0, 100, "%d");
    EXPECT_EQ(below->Canvas()->Pixels(3, 20), kEmpty);
    // 25 of 100 fills 25 columns, 2 to 26, and column 27 is the first empty one.
    auto quarter = Progress(25, 0, 100, "%d");
    EXPECT_EQ(quarter->Canvas()->Pixels(26, 20), kFilled);
    EXPECT_EQ(quarter->Canvas()->Pixels(27, 20), kEmpty);

    // Without a range the bar is empty before its end and full at it.
    EXPECT_EQ(Progress(4, 5, 5, "%d")->Canvas()->Pixels(50, 20), kEmpty);
    EXPECT_EQ(Progress(5, 5, 5, "%d")->Canvas()->Pixels(50, 20), kFilled);
}

TEST(ProgressBarTest, TextFollowsTheFormatsConversion)
{
    // The same text written out gives the same picture.
    struct TRow {
        const char* Format;
        const char* Shown;
    };
    // Shown goes through the same format parameter as Format, which is why its percent sign is
    // doubled too. 42.6 must be rounded to 43 for the integer conversions; cutting it off would
    // show 42.
    const TRow rows[] = {
        {"%d items", "43 items"},
        {"%.1f", "42.6"},
        {"%.1f done", "42.6 done"}, // the "d" of "done" is no integer conversion
        {"used: %u%%", "used: 43%%"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Format);
        EXPECT_TRUE(SamePixels(*Progress(42.6, 0, 100, row.Format), *Progress(42.6, 0, 100, row.Shown)));
    }
    // Proves that SamePixels notices a different text. 43.0 is what would appear if the value were
    // rounded for an integer before %.1f formatted it.
    EXPECT_FALSE(SamePixels(*Progress(42.6, 0, 100, "%.1f done"), *Progress(42.6, 0, 100, "43.0 done")));
    testsupport::ExpectMatchesGolden(*Progress(42.6, 0, 100, "%.1f done"), "progress-bar");
}

TEST(LevelProgressBarTest, LevelColoursBlocksAndStacking)
{
    TLevelProgressSettings s;
    s.Level0Color = RGB(0, 200, 0);
    s.Level1Color = RGB(200, 200, 0);
    s.Level2Color = RGB(200, 100, 0);
    s.Level3Color = RGB(0, 0, 200);
    // Level 1 covers 45 and level 2 covers 99 with these limits; level 3 is reached at 100, not at
    // 99.
    s.Level1Perc = 30;
    s.Level2Perc = 60;
    s.UnCompleteColor = kEmpty;
    s.BorderColor = kBorder;
    s.ShowBorder = true;
    s.CompletionSmooth = true;
    // The lambda holds s by reference, so a setting changed further down applies to the bars drawn
    // after it. Inside the frame the bar has 50 columns, 1 to 50, half a pixel for a percent.
    auto bar = [&](int percent) {
        return Render(52, 12, [&](TCanvas& c) { DrawLevelProgressBar(c, {0, 0, 52, 12}, percent, s); });
    };
    EXPECT_EQ(bar(100)->Canvas()->Pixels(25, 6), s.Level3Color);
    EXPECT_EQ(bar(99)->Canvas()->Pixels(25, 6), s.Level2Color);
    EXPECT_EQ(bar(45)->Canvas()->Pixels(10, 6), s.Level1Color);
    EXPECT_EQ(bar(10)->Canvas()->Pixels(3, 6), s.Level0Color);
    // Past 100 the bar stays inside its frame.
    auto over = Render(60, 12, [&](TCanvas& c) { DrawLevelProgressBar(c, {0, 0, 52, 12}, 150, s); });
    // The sheet is 8 pixels wider than the bar here, so a fill of 150 percent that ran on would
    // show at column 55.
    EXPECT_EQ(over->Canvas()->Pixels(50, 6), s.Level3Color);
    EXPECT_EQ(over->Canvas()->Pixels(51, 6), kBorder);
    EXPECT_EQ(over->Canvas()->Pixels(55, 6), clWhite);
    auto empty = bar(0);
    EXPECT_EQ(empty->Canvas()->Pixels(25, 6), kEmpty);
    EXPECT_EQ(empty->Canvas()->Pixels(0, 0), kBorder);

    // Blocks of 7 with gaps of 2 from 2 pixels in: 50% of 50 is 25 pixels,
    // two whole blocks and a last one of 25 mod 9 - 1 = 6.
    s.CompletionSmooth = false;
    auto blocks = bar(50);
    TCanvas& b = *blocks->Canvas();
    // The blocks lie in columns 2 to 8, 11 to 17 and 20 to 25. Column 1 is the space before the
    // first block, column 9 begins a gap, and column 26 is the first one past the 25 pixels.
    EXPECT_EQ(b.Pixels(1, 6), kEmpty);
    EXPECT_EQ(b.Pixels(2, 6), s.Level1Color);
    EXPECT_EQ(b.Pixels(8, 6), s.Level1Color);
    EXPECT_EQ(b.Pixels(9, 6), kEmpty);
    EXPECT_EQ(b.Pixels(20, 6), s.Level1Color);
    EXPECT_EQ(b.Pixels(25, 6), s.Level1Color);
    EXPECT_EQ(b.Pixels(26, 6), kEmpty);
    EXPECT_EQ(b.Pixels(5, 1), kEmpty); // blocks keep off the sides

    // Stacked in 100 pixels: 30 in level 0, 30 in level 1, the rest in level 3.
    s.Stacked = true;
    auto stacked = Render(102, 12, [&](TCanvas& c) { DrawLevelProgressBar(c, {0, 0, 102, 12}, 100, s); });
    TCanvas& st = *stacked->Canvas();
    // The inside is columns 1 to 100, one for each percent, so the colours change after columns 30
    // and 60. CompletionSmooth is still false, yet column 1 is filled, which the row of blocks
    // above left empty.
    EXPECT_EQ(st.Pixels(1, 6), s.Level0Color);
    EXPECT_EQ(st.Pixels(30, 6), s.Level0Color);
    EXPECT_EQ(st.Pixels(31, 6), s.Level1Color);
    EXPECT_EQ(st.Pixels(60, 6), s.Level1Color);
    EXPECT_EQ(st.Pixels(61, 6), s.Level3Color);
    EXPECT_EQ(st.Pixels(100, 6), s.Level3Color);
    EXPECT_EQ(st.Pixels(101, 6), kBorder);
}

TEST(LevelProgressBarTest, GradientAndPercentageLook)
{
    TLevelProgressSettings s;
    s.Level0Color = RGB(0, 200, 0);
    s.Level0ColorTo = RGB(200, 255, 200);
    // 64 percent stays below this limit, so the bar is drawn with the level 0 pair of colours, and
    // the other levels need none set here.
    s.Level1Perc = 70;
    s.Level2Perc = 90;
    s.UnCompleteColor = clWhite;
    s.BorderColor = clGray;
    s.ShowBorder = true;
    s.ShowGradient = true;
    s.Steps = 8;
    s.CompletionSmooth = true;
    s.ShowPercentage = true;
    s.CompleteFontColor = clBlack;
    auto bar = Render(120, 20, [&](TCanvas& c) { DrawLevelProgressBar(c, {0, 0, 120, 20}, 64, s); });
    testsupport::ExpectMatchesGolden(*bar, "level-progress");
}

// The wedge grows clockwise from 12 o'clock around the centre at 20, 20, so 50 percent fills the
// right half and leaves the left one white.
TEST(PieProgressTest, OutlineLineAndFilledWedge)
{
    constexpr TColor kFill = RGB(240, 120, 0);
    auto pie = [&](int percent) {
        return Render(41, 41, [&](TCanvas& c) { DrawPieProgress(c, {0, 0, 41, 41}, kFill, percent, false); });
    };
    auto none = pie(0);
    EXPECT_EQ(none->Canvas()->Pixels(20, 5), TColor(0x808080)); // the 12 o'clock line
    // At 0 percent the two edges of the wedge coincide. That must give no fill at all, not a whole
    // circle, so one point on either side of the line is checked.
    EXPECT_EQ(none->Canvas()->Pixels(28, 12), clWhite);
    EXPECT_EQ(none->Canvas()->Pixels(12, 28), clWhite);

    auto half = pie(50);
    EXPECT_EQ(half->Canvas()->Pixels(28, 12), kFill);
    EXPECT_EQ(half->Canvas()->Pixels(28, 28), kFill);
    EXPECT_EQ(half->Canvas()->Pixels(12, 20), clWhite);
    EXPECT_EQ(half->Canvas()->Pixels(0, 0), clWhite); // outside the circle
    testsupport::ExpectMatchesGolden(*pie(30), "pie-progress");
}

TEST(SignedBarTest, GrowsFromTheMiddleAndKeepsToMax)
{
    constexpr TColor kNegative = RGB(220, 0, 0);
    constexpr TColor kPositive = RGB(0, 0, 220);
    auto bar = [&](double value, double max, bool showValue) {
        return Render(44, 20, [&](TCanvas& c) {
            DrawSignedBar(c, {0, 0, 44, 20}, value, max, showValue, kNegative, kPositive);
        });
    };
    // Shrunk by 2: x 2..41, middle 22, half width 20.
    auto left = bar(-30, 20, false);
    EXPECT_EQ(left->Canvas()->Pixels(2, 10), kNegative);
    EXPECT_EQ(left->Canvas()->Pixels(21, 10), kNegative);
    EXPECT_EQ(left->Canvas()->Pixels(22, 10), clWhite);
    EXPECT_EQ(left->Canvas()->Pixels(1, 10), clWhite);
    // 5 of 20 is a quarter of the half width of 20, so 5 columns from the middle on: 22 to 26.
    auto right = bar(5, 20, false);
    EXPECT_EQ(right->Canvas()->Pixels(22, 10), kPositive);
    EXPECT_EQ(right->Canvas()->Pixels(26, 10), kPositive);
    EXPECT_EQ(right->Canvas()->Pixels(27, 10), clWhite);

    // The value shown is the kept one, and a Max of 0 draws no bar.
    EXPECT_TRUE(SamePixels(*bar(-30, 20, true), *bar(-20, 20, true)));
    // Without this check the comparison above would also pass if showValue drew no text.
    EXPECT_FALSE(SamePixels(*bar(-30, 20, true), *bar(-30, 20, false)));
    // A value of 0 has no width, so its picture serves as the empty bar.
    EXPECT_TRUE(SamePixels(*bar(7, 0, false), *bar(0, 20, false)));
}

TEST(ErrorUnderlineTest, ZigZagSpansTheCharactersAsAnEditPlacesThem)
{
    const std::string text = "Speling mistake";
    const TRect cell{10, 4, 190, 28};
    TWinControl grid(nullptr);
    grid.SetBounds(0, 0, 200, 32);
    // The arguments 0 and 7 cover the word Speling, indexes 0 to 6.
    auto sheet = Render(200, 40, [&](TCanvas& c) { DrawErrorUnderline(grid, c, text, cell, 14, 0, 7); });

    // Where an edit of the grid's font puts the first and the seventh character.
    TEdit probe(nullptr);
    probe.SetParent(&grid);
    probe.SetBoundsRect(cell);
    probe.SetText(text);
    // EM_POSFROMCHAR packs x into the low word and y into the high word. The cast to 16 signed
    // bits keeps a negative x, such as 0xFFFE for -2. The result is relative to the edit, hence
    // the added cell.Left.
    auto xOf = [&](int index) {
        return cell.Left + static_cast<std::int16_t>(probe.Perform(EM_POSFROMCHAR, index, 0) & 0xFFFF);
    };
    // Both start values lie outside the sheet, so a rightmost of -1 means that no red pixel was
    // found. The ASSERT below stops there, before these values are compared with positions.
    int leftmost = 1000, rightmost = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (sheet->Canvas()->Pixels(x, y) == RGB(255, 0, 0)) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    ASSERT_GE(rightmost, 0) << "no zig-zag drawn";
    EXPECT_NEAR(leftmost, xOf(0), 1);
    EXPECT_GE(rightmost, xOf(6));
    // xOf(6) is where the last underlined character begins; the zig-zag must reach it and may run
    // up to 4 pixels further.
    EXPECT_LE(rightmost, xOf(6) + 4);

    // Nothing to underline, nothing drawn.
    auto none = Render(200, 40, [&](TCanvas& c) { DrawErrorUnderline(grid, c, "", cell, 14, 0, 3); });
    EXPECT_EQ(none->Canvas()->Pixels(12, 20), clWhite);
}
