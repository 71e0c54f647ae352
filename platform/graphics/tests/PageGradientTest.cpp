// Gradients on a document's page are shadings the file holds once for every fill
// of the same colours and extent, and read back as the gradient asked for; other
// devices leave the drawing to their caller.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/PageGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr TColor kFrom = 0x0040C0;   // RGB(0xC0, 0x40, 0x00)
constexpr TColor kTo = 0xFFFFFF;
constexpr int kRowHeight = 40;
constexpr int kRows = 50;

std::filesystem::path Scratch(const std::string& Name)
{
    return std::filesystem::temp_directory_path() / (Name + "-" + std::to_string(::getpid()));
}

std::string ReadAll(const std::filesystem::path& File)
{
    std::ifstream in(File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Count(const std::string& Text, const std::string& Word)
{
    std::size_t n = 0;
    for (std::size_t at = Text.find(Word); at != std::string::npos; at = Text.find(Word, at + 1)) ++n;
    return n;
}

// The red channel of pixel (X, Y) of a PPM picture (P6, 8 bits).
int RedAt(const std::string& Ppm, int X, int Y)
{
    std::istringstream in(Ppm);
    std::string magic;
    int width = 0, height = 0, most = 0;
    in >> magic >> width >> height >> most;
    const std::size_t start = static_cast<std::size_t>(in.tellg()) + 1;
    return static_cast<unsigned char>(Ppm[start + 3 * (static_cast<std::size_t>(Y) * width + X)]);
}

} // namespace

TEST(PageGradient, RowsOfOneGradientShareOneShadingAndReadBackAsTheGradient)
{
    const std::filesystem::path pdf = Scratch("page-gradient") += ".pdf";
    const HDC page = CreatePdfDocumentDC(pdf.string(), 600, kRows * kRowHeight, 600, 0);
    for (int r = 0; r < kRows; ++r)
        ASSERT_TRUE(FillPageGradient(page, {0, r * kRowHeight, 600, (r + 1) * kRowHeight}, kFrom, kTo, false));
    // Another extent is another shading; a column of it across is a third.
    ASSERT_TRUE(FillPageGradient(page, {0, 0, 600, kRowHeight / 2}, kFrom, kTo, false));
    ASSERT_TRUE(FillPageGradient(page, {0, 0, 300, kRowHeight}, kFrom, kTo, true));
    EndDocumentDC(page);
    DeleteDC(page);
    const std::string document = ReadAll(pdf);
    EXPECT_EQ(Count(document, "/ShadingType"), 3u);

    // Read back by a PDF renderer: each row runs from the first colour at its top
    // to the second at its bottom.
    const std::filesystem::path picture = Scratch("page-gradient");
    const std::string command = "pdftoppm -r 600 -f 1 -l 1 -singlefile " + pdf.string() + " " + picture.string();
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "pdftoppm is needed to read the page";
    const std::string ppm = ReadAll(picture.string() + ".ppm");
    std::filesystem::remove(pdf);
    std::filesystem::remove(picture.string() + ".ppm");
    for (const int row : {3, 30, kRows - 1}) {
        SCOPED_TRACE(row);
        const int top = row * kRowHeight;
        EXPECT_NEAR(RedAt(ppm, 450, top + 1), 0xC0, 6);
        EXPECT_NEAR(RedAt(ppm, 450, top + kRowHeight / 2), (0xC0 + 0xFF) / 2, 6);
        EXPECT_NEAR(RedAt(ppm, 450, top + kRowHeight - 2), 0xFF, 6);
    }
}

// A run of rows down a column is one placement a page, of a stack the file holds once for
// every page; each row still reads back from the first colour at its top to the second at
// its bottom, also where the rows' height is no whole number of pixels.
TEST(PageGradient, ARunOfRowsIsOnePlacementAPageAndReadsBackRowByRow)
{
    const std::filesystem::path pdf = Scratch("page-gradient-run") += ".pdf";
    constexpr int kPages = 3, kHeight = kRows * kRowHeight - 7;
    const HDC page = CreatePdfDocumentDC(pdf.string(), 600, kRows * kRowHeight, 600, 0);
    for (int p = 0; p < kPages; ++p) {
        if (p > 0) {
            ASSERT_TRUE(NextPageDC(page));
        }
        ASSERT_TRUE(FillPageGradientRun(page, {0, 0, 600, kHeight}, kRows, kFrom, kTo));
    }
    EndDocumentDC(page);
    DeleteDC(page);
    const std::string document = ReadAll(pdf);
    EXPECT_EQ(Count(document, "/ShadingType"), 1u);
    // The stack of rows and the row in it, each a form of its own.
    EXPECT_EQ(Count(document, "/Subtype /Form"), 2u);

    const std::filesystem::path picture = Scratch("page-gradient-run");
    const std::string command = "pdftoppm -r 600 -f 2 -l 2 -singlefile " + pdf.string() + " " + picture.string();
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "pdftoppm is needed to read the page";
    const std::string ppm = ReadAll(picture.string() + ".ppm");
    std::filesystem::remove(pdf);
    std::filesystem::remove(picture.string() + ".ppm");
    const double rowHeight = double(kHeight) / kRows;
    for (const int row : {0, 17, kRows - 1}) {
        SCOPED_TRACE(row);
        const int top = static_cast<int>(std::ceil(row * rowHeight));
        const int bottom = static_cast<int>((row + 1) * rowHeight);
        EXPECT_NEAR(RedAt(ppm, 450, top + 1), 0xC0, 8);
        EXPECT_NEAR(RedAt(ppm, 450, (top + bottom) / 2), (0xC0 + 0xFF) / 2, 8);
        EXPECT_NEAR(RedAt(ppm, 450, bottom - 2), 0xFF, 8);
    }
    EXPECT_EQ(RedAt(ppm, 450, kHeight + 3), 0xFF) << "the paper below the run";
}

// A bitmap, and a page recorded to be shown scaled in a preview, draw as they always have.
TEST(PageGradient, OtherDevicesLeaveTheDrawingToTheirCaller)
{
    TBitmap bitmap;
    bitmap.SetSize(20, 20);
    const HDC pixels = CreateBitmapDC(bitmap);
    EXPECT_FALSE(FillPageGradient(pixels, {0, 0, 20, 20}, kFrom, kTo, false));
    DeleteDC(pixels);
    const HDC recording = CreateRecordingDC(20, 20, 300);
    EXPECT_FALSE(FillPageGradient(recording, {0, 0, 20, 20}, kFrom, kTo, false));
    EXPECT_FALSE(FillPageGradientRun(recording, {0, 0, 20, 20}, 2, kFrom, kTo));
    DeleteDC(recording);
}
