// Icons of files and file types from the desktop's icon theme, as markup
// images "SSYS:" and "LSYS:" draw them.
#include "render/HTMLImages.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/Backend.h"
#include "platform/ui/SystemImages.h"
#include "testsupport/GtkDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// Checks how desktop icons are looked up and drawn, on a real GTK display. A path or file name is
// first turned into an index in the small or large system image list, and the drawing call accepts
// either the name or that index. The fixture opens the display before each test and skips the test
// when there is none.
class DesktopIcons : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result holds a reason only when the display cannot be used. Skipping in SetUp also
        // keeps the test body from running.
        if (auto why = testsupport::UseGtkDisplay()) GTEST_SKIP() << *why;
    }
};

// The colours found in a rectangle of the canvas.
std::set<TColor> ColoursIn(TCanvas& Canvas, const TRect& R)
{
    std::set<TColor> colours;
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x) colours.insert(Canvas.Pixels(x, y));
    return colours;
}

} // namespace

TEST_F(DesktopIcons, FilesFoldersAndTypesShareOneIconEach)
{
    const std::string folder = std::filesystem::temp_directory_path().string();
    const int folderIndex = ui::SystemIconIndex(folder, false);
    // Asserted, since two failed lookups would both give -1 and spoil the comparisons below.
    ASSERT_GE(folderIndex, 0) << "a folder that exists";
    const int textIndex = ui::SystemIconIndex("no-such-report.txt", false);
    ASSERT_GE(textIndex, 0) << "a file that does not exist still has its type's icon";
    EXPECT_NE(textIndex, folderIndex);
    EXPECT_EQ(ui::SystemIconIndex("another-missing-note.txt", false), textIndex) << "one icon per type";
    EXPECT_EQ(ui::SystemIconIndex("", false), -1);
    // The flag chooses the list: false for 16 pixel icons, true for 32.
    EXPECT_EQ(ui::SystemImageList(false).Width(), 16);
    EXPECT_EQ(ui::SystemImageList(true).Width(), 32);
    EXPECT_GE(ui::SystemIconIndex(folder, true), 0);
}

TEST_F(DesktopIcons, DrawnByNameOrIndexTransparentlyAndStretchedWhenPrinting)
{
    const std::string folder = std::filesystem::temp_directory_path().string();
    TBitmap byName(48, 48), byIndex(48, 48), printed(80, 80);
    for (TBitmap* b : {&byName, &byIndex, &printed}) {
        b->Canvas()->Brush()->SetColor(clWhite);
        b->Canvas()->FillRect({0, 0, b->Width(), b->Height()});
    }
    TSize size;
    DrawSystemIcon(*byName.Canvas(), 4, 4, size, 1.0, false, true, true, folder);
    EXPECT_EQ(size, (TSize{32, 32}));
    // At (4, 4) the 32 pixel icon ends before 36, so (2, 2) must remain white.
    EXPECT_GT(ColoursIn(*byName.Canvas(), {4, 4, 36, 36}).size(), 3u) << "the icon is drawn";
    EXPECT_EQ(byName.Canvas()->Pixels(2, 2), clWhite) << "nothing outside it";

    // The index comes from the large list because the drawing below asks for large icons.
    const int index = ui::SystemIconIndex(folder, true);
    DrawSystemIcon(*byIndex.Canvas(), 4, 4, size, 1.0, false, true, true, std::to_string(index));
    // Compares every third pixel in both directions, which samples the whole icon.
    for (int y = 4; y < 36; y += 3)
        for (int x = 4; x < 36; x += 3) ASSERT_EQ(byIndex.Canvas()->Pixels(x, y), byName.Canvas()->Pixels(x, y));

    // Printing at twice the size fills twice the square.
    DrawSystemIcon(*printed.Canvas(), 0, 0, size, 2.0, true, true, true, folder);
    EXPECT_EQ(size, (TSize{32, 32}));
    // At scale 2 the icon covers 64 pixels, so this area would be plain white had it been drawn at
    // 32. The reported size stays unscaled.
    EXPECT_GT(ColoursIn(*printed.Canvas(), {40, 40, 64, 64}).size(), 1u);
    EXPECT_EQ(ColoursIn(*printed.Canvas(), {65, 0, 80, 80}), (std::set<TColor>{clWhite}));

    // Measuring draws nothing; an index beyond the list draws nothing.
    TBitmap untouched(40, 40);
    untouched.Canvas()->Brush()->SetColor(clWhite);
    untouched.Canvas()->FillRect({0, 0, 40, 40});
    DrawSystemIcon(*untouched.Canvas(), 0, 0, size, 1.0, false, false, false, folder);
    DrawSystemIcon(*untouched.Canvas(), 0, 0, size, 1.0, false, true, false, "9999");
    // Small icons were asked for, so 16 replaces the 32 left in size by the earlier calls.
    EXPECT_EQ(size, (TSize{16, 16}));
    EXPECT_EQ(ColoursIn(*untouched.Canvas(), {0, 0, 40, 40}), (std::set<TColor>{clWhite}));
}
