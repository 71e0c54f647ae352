// A single line's width found by shaping its runs equals the width its full
// layout gives, on screens and on pages, for every kind of script; texts a
// layout alone can measure are refused.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/TextOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

// Checks two shortcuts for single-line text against the full layout, across fonts and scripts. The
// first test compares numbers: ExpectLayoutWidths measures each text both ways on a device, once
// for a bitmap and once for a recorded page. The second compares output: PageDocument runs a
// drawing callback on a fresh PDF page and returns the file's text, so two ways of drawing can be
// compared as strings. Both build their fonts from this table row type, and both must put the
// device's previous font back before deleting their own.
struct TFontCase {
    const char* Face;
    int Height, Weight;
    bool Italic;

    LOGFONT Font() const
    {
        LOGFONT font{};
        font.lfHeight = Height;
        font.lfWeight = Weight;
        font.lfItalic = Italic;
        font.lfFaceName = Face;
        return font;
    }
};

// Returns void because ASSERT_TRUE leaves the function with a plain return. Where names the device
// in failure messages, since the same texts run on several.
void ExpectLayoutWidths(HDC DC, const char* Where)
{
    const TFontCase fonts[] = {{"Arial", -13, 400, false}, {"Arial", -40, 700, true}, {"Times New Roman", -17, 400, false}};
    // The texts cover what makes a width more than a sum of character widths: kerning pairs,
    // possible ligatures, outer spaces, right-to-left and mixed runs, combining accents, and
    // characters a Latin font may lack.
    const char* texts[] = {
        "Hello, World",  "AVATAR WAVE To fi ffl", "World, Hello", "WAVE To AVATAR", "12,345.67", "  leading and trailing  ", "x",
        "漢字かな交じり文", "한국어 텍스트", "שלום עולם", "مرحبا بالعالم", "abc שלום 123 def",
        "١٢٣ مرحبا", "e\u0301te\u0301 cafe\u0301", "😀 smile", "Ελληνικά кириллица",
    };
    for (const TFontCase& f : fonts) {
        const LOGFONT logFont = f.Font();
        const HGDIOBJ kept = SelectObject(DC, CreateFontIndirect(logFont));
        for (const char* text : texts) {
            TSize layout{};
            ASSERT_TRUE(GetTextExtentPoint32(DC, text, layout));
            // Starts at -1, which no layout width equals, so a call that reports success without
            // setting the width fails the comparison.
            int shaped = -1;
            ASSERT_TRUE(GetLineTextWidth(DC, text, shaped)) << text;
            EXPECT_EQ(shaped, layout.cx) << Where << ", " << f.Face << " " << f.Height << ": " << text;
        }
        // The inner call puts the old font back and returns the created one, which is then
        // deleted. A font must not be deleted while a device still has it selected.
        DeleteObject(SelectObject(DC, kept));
    }
    int width = 0;
    EXPECT_TRUE(GetLineTextWidth(DC, "", width));
    EXPECT_EQ(width, 0);
    // Tabs, every form of line break, malformed UTF-8 (0xC3 needs a continuation byte, but a space
    // follows) and an embedded zero must return false. The explicit length 8 keeps the text after
    // the zero, which a plain literal would lose.
    const std::string refused[] = {"a\tb", "one\ntwo", "one\r\ntwo", "one\u2028two", "one\u2029two", "one\u0085two",
                                   "bad \xC3 byte", std::string("nul\0byte", 8)};
    for (const std::string& text : refused)
        EXPECT_FALSE(GetLineTextWidth(DC, text, width)) << "only a layout measures: " << text;
}

} // namespace

TEST(LineWidth, ShapedRunsGiveTheLayoutsWidth)
{
    TBitmap bitmap{100, 100};
    const HDC screen = CreateBitmapDC(bitmap);
    ExpectLayoutWidths(screen, "screen");
    DeleteDC(screen);
    const HDC page = CreateRecordingDC(2000, 2000, 600);
    ExpectLayoutWidths(page, "page");
    DeleteDC(page);
}

namespace {

// The document a page of 600 x 100 dots at 600 dpi makes when Draw draws on
// it in Font, its creation date left out.
std::string PageDocument(const LOGFONT& Font, const std::function<void(HDC)>& Draw)
{
    // The process id keeps test processes running at once apart. Calls within one process reuse
    // the name, so each removes the file before returning.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("line-page-" + std::to_string(::getpid()) + ".pdf");
    const HDC page = CreatePdfDocumentDC(file.string(), 600, 100, 600, 0);
    const HGDIOBJ kept = SelectObject(page, CreateFontIndirect(Font));
    SetBkMode(page, TRANSPARENT);
    Draw(page);
    DeleteObject(SelectObject(page, kept));
    // The document is ended and its device deleted before the file is read, so that the comparison
    // sees the finished file.
    EndDocumentDC(page);
    DeleteDC(page);
    std::ifstream in(file, std::ios::binary);
    std::string document, line;
    // Two pages made at different moments would differ in the creation date, so lines holding it
    // are dropped.
    while (std::getline(in, line))
        if (line.find("/CreationDate") == std::string::npos) document += line + "\n";
    std::filesystem::remove(file);
    return document;
}

} // namespace

// A single line DrawText puts on a page is written exactly as its full layout
// drawn at the same place, clipped or not.
TEST(LineWidth, APlainLineOnAPageDrawsAsItsLayout)
{
    const TFontCase fonts[] = {{"Arial", -40, 400, false}, {"Times New Roman", -33, 700, true}};
    const char* texts[] = {"Hello, World", "AVATAR WAVE To fi ffl", "World, Hello", "R1234 C3", "C3 R4321", "漢字かな交じり文", "😀 smile",
                           "e\u0301te\u0301 cafe\u0301", "abc שלום 123 def", "Ελληνικά кириллица"};
    // The first clip leaves 580 x 80 dots. The second leaves 110 x 30, less than the 40 and 33 dot
    // font heights, so text is cut at the edges.
    const TRect clips[] = {{10, 10, 590, 90}, {10, 10, 120, 40}};
    for (const TFontCase& f : fonts)
        for (const char* text : texts)
            for (const TRect& clip : clips) {
                const LOGFONT logFont = f.Font();
                const std::string drawn = PageDocument(logFont, [&](HDC DC) {
                    TRect r = clip;
                    DrawText(DC, text, r, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
                });
                const std::string laidOut = PageDocument(logFont, [&](HDC DC) {
                    // Starting at the clip's top left corner and clipping to it matches DrawText
                    // with DT_LEFT, which clips to its rectangle by default.
                    ExtTextOut(DC, clip.Left, clip.Top, ETO_CLIPPED, &clip, text);
                });
                EXPECT_EQ(drawn, laidOut) << f.Face << " " << f.Height << ", clip " << clip.Right << ": " << text;
            }
}
