// The parts of a layered window's picture that show and take the mouse: all
// but the colour key's pixels and, with the picture's own alpha, the clear ones.
#include "platform/ui/LayeredHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A picture of 4 by 3 pixels from letters: k magenta (the key), c clear
// (alpha 0), h half clear, o opaque blue.
std::vector<std::uint8_t> Picture(const std::array<std::string, 3>& Rows)
{
    std::vector<std::uint8_t> pixels;
    for (const std::string& row : Rows)
        for (const char c : row) {
            const std::array<std::uint8_t, 4> bgra = c == 'k'   ? std::array<std::uint8_t, 4>{255, 0, 255, 255}
                                                     : c == 'c' ? std::array<std::uint8_t, 4>{0, 0, 0, 0}
                                                     : c == 'h' ? std::array<std::uint8_t, 4>{64, 0, 0, 128}
                                                                : std::array<std::uint8_t, 4>{255, 0, 0, 255};
            pixels.insert(pixels.end(), bgra.begin(), bgra.end());
        }
    return pixels;
}

} // namespace

TEST(LayeredWindows, ShownPartsLeaveOutTheKeyAndTheClearPixels)
{
    struct Case {
        const char* Name;
        std::array<std::string, 3> Rows;
        bool Keyed, PerPixelAlpha;
        std::vector<TRect> Shown;
    };
    const Case cases[] = {
        {"nothing left out", {"kooo", "kooo", "kooo"}, false, false, {{0, 0, 4, 3}}},
        {"the key's column", {"kooo", "kooo", "kooo"}, true, false, {{1, 0, 4, 3}}},
        {"a keyed hole splits a row", {"oooo", "okko", "oooo"}, true, false,
         {{0, 0, 4, 1}, {0, 1, 1, 2}, {3, 1, 4, 2}, {0, 2, 4, 3}}},
        {"clear pixels count only with the picture's alpha", {"cooc", "cooc", "cccc"}, false, false, {{0, 0, 4, 3}}},
        {"clear corners, half clear shown", {"choc", "hooh", "choc"}, false, true,
         {{1, 0, 3, 1}, {0, 1, 4, 2}, {1, 2, 3, 3}}},
        {"both at once", {"kocc", "kocc", "kkkk"}, true, true, {{1, 0, 2, 2}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> pixels = Picture(c.Rows);
        const std::vector<TRect> shown = ui::ShownParts(
            pixels.data(), 16, 4, 3, c.Keyed ? std::optional<std::uint32_t>(0xFF00FF) : std::nullopt, c.PerPixelAlpha);
        EXPECT_EQ(shown, c.Shown) << c.Name;
    }
}

TEST(LayeredWindows, PixelsShownWithoutACompositorAreOpaqueInTheirOwnColour)
{
    // One row, blue green red alpha: clear, opaque, half clear red, a quarter clear grey.
    std::vector<std::uint8_t> pixels{0, 0, 0, 0, 10, 20, 30, 255, 0, 0, 128, 128, 48, 48, 48, 64};
    ui::MakeShownPixelsOpaque(pixels.data(), 16, 4, 1);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 10, 20, 30, 255, 0, 0, 255, 255, 191, 191, 191, 255}));
}
