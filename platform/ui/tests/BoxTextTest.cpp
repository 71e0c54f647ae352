// A message box's text cut to fit the screen.
#include "platform/ui/BoxText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

bool ValidUtf8Boundaries(const std::string& Text)
{
    for (size_t i = 0; i < Text.size();) {
        const auto lead = static_cast<unsigned char>(Text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > Text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(Text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

} // namespace

TEST(BoxTextTest, AShortTextShowsWhole)
{
    const std::string text = "The marker file /home/u/m.csv was not loaded.\n\nThe map opens without markers.";
    EXPECT_EQ(ui::TextForBox(text), text);
}

// An address of thousands of characters in an error: the box keeps the start and
// the end of it, and the line before and after, within a screen's height.
TEST(BoxTextTest, ALongParagraphKeepsItsStartAndEnd)
{
    std::string address;
    while (address.size() < 5400) address += "Stra\xC3\x9F" "e ";  // two-byte characters, cut anywhere
    const std::string text = "No place was found for\n" + address + "END\nTry another address.";
    const std::string shown = ui::TextForBox(text);
    EXPECT_LT(shown.size(), 600u);
    EXPECT_TRUE(shown.starts_with("No place was found for\nStra\xC3\x9F" "e "));
    EXPECT_TRUE(shown.ends_with("END\nTry another address."));
    EXPECT_NE(shown.find(" \xE2\x80\xA6 "), std::string::npos);
    EXPECT_TRUE(ValidUtf8Boundaries(shown));
}

TEST(BoxTextTest, ManyLinesKeepTheFirstAndTheLast)
{
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + (i < 200 ? "\n" : "");
    const std::string shown = ui::TextForBox(text);
    EXPECT_LE(std::count(shown.begin(), shown.end(), '\n') + 1, 24);
    EXPECT_TRUE(shown.starts_with("line 1\nline 2\n"));
    EXPECT_TRUE(shown.ends_with("line 199\nline 200"));
    EXPECT_NE(shown.find("\n\xE2\x80\xA6\n"), std::string::npos);
}

// A box that asks about part of the screen leaves it in sight where the screen has room.
TEST(BoxTextTest, ABoxStandsOffWhatItAsksAbout)
{
    const TRect screen{0, 0, 1280, 1024};
    const struct {
        const char* name;
        TRect keep, work;
        TPoint at;
    } cases[] = {
        {"under it, centred", {160, 257, 1120, 777}, screen, {490, 777}},
        {"over it when there is no room under it", {160, 600, 1120, 1000}, screen, {490, 425}},
        {"at the bottom when there is room neither way", {0, 30, 1280, 1000}, screen, {490, 849}},
        {"within the screen's right edge", {1100, 100, 1280, 300}, screen, {980, 300}},
        {"below a panel over the work area", {0, 20, 1280, 900}, {0, 30, 1280, 1024}, {490, 849}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TPoint at = ui::BoxPlaceOff({300, 175}, c.keep, c.work);
        EXPECT_EQ(at, c.at);
    }
}
