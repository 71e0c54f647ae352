// The golden-image rule: every golden of the project against small changes that must fail
// and rendering noise that must pass.
#include "testsupport/GoldenImage.h"
#include "testsupport/TempFolder.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngImage.h"
#include "TestPaths.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Walks the listed folders for PNG files lying directly in a folder named golden. Pictures ending
// in -FAILED are passed over, since a failed comparison writes them beside the reference and they
// are no references themselves.
std::vector<std::filesystem::path> ProjectGoldens()
{
    std::vector<std::filesystem::path> goldens;
    for (const char* folder : {"platform", "controls", "grid", "render", "menus", "memo", "map", "app", "xlsAdapter"}) {
        const std::filesystem::path root = std::filesystem::path(VISTRA_SOURCE_DIR) / folder;
        // The directory iterator throws on a root that does not exist.
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::filesystem::path& path = entry.path();
            if (path.extension() == ".png" && path.parent_path().filename() == "golden" &&
                !path.stem().string().ends_with("-FAILED"))
                goldens.push_back(path);
        }
    }
    return goldens;
}

// The bitmap belongs to the returned image, so a caller holds the image for as long as it uses the
// bitmap.
std::unique_ptr<TPngImage> Load(const std::filesystem::path& file)
{
    auto image = std::make_unique<TPngImage>();
    image->LoadFromFile(file.string());
    return image;
}

// An opaque pixel that stands out from the one beneath.
TRGBQuad Contrasting(const TRGBQuad& under)
{
    // The limit 384 is three times 128: an opaque 100, 100, 100 adds up to 300 and turns white,
    // while 200, 100, 84 reaches 384 and turns black. A pixel with alpha up to 127 turns opaque
    // black whatever its colour. Either way at least one channel, alpha included, moves by 128 or
    // more.
    const bool dark = under.rgbRed + under.rgbGreen + under.rgbBlue < 384 && under.rgbReserved > 127;
    const std::uint8_t level = dark ? 255 : 0;
    return {level, level, level, 255};
}

void DrawRow(TBitmap& bitmap, int y)
{
    for (int x = 0; x < bitmap.Width(); ++x)
        bitmap.ScanLine(y)[x] = Contrasting(bitmap.ScanLine(y)[x]);
}

void DrawColumn(TBitmap& bitmap, int x)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        bitmap.ScanLine(y)[x] = Contrasting(bitmap.ScanLine(y)[x]);
}

} // namespace

TEST(GoldenImage, AOnePixelLineAcrossAnyGoldenFails)
{
    const std::vector<std::filesystem::path> goldens = ProjectGoldens();
    // With no goldens found the loop below would check nothing and still pass.
    ASSERT_GT(goldens.size(), 20u);
    for (const std::filesystem::path& file : goldens) {
        SCOPED_TRACE(file.string());
        const auto golden = Load(file);
        const TBitmap& want = golden->Bitmap();
        EXPECT_EQ("", testsupport::GoldenMismatch(want, want));

        const auto across = Load(file);
        DrawRow(across->Bitmap(), want.Height() / 2);
        EXPECT_NE("", testsupport::GoldenMismatch(want, across->Bitmap()));

        // Loaded afresh, so that the row drawn above does not help the column to fail.
        const auto down = Load(file);
        DrawColumn(down->Bitmap(), want.Width() / 2);
        EXPECT_NE("", testsupport::GoldenMismatch(want, down->Bitmap()));
    }
}

TEST(GoldenImage, AlphaCountsAndNoiseDoesNot)
{
    TBitmap golden;
    golden.SetPixelFormat(pf32bit);
    golden.SetSize(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            golden.ScanLine(y)[x] = {static_cast<std::uint8_t>(x * 6), 128, 40, 255};

    TBitmap noisy;
    noisy.Assign(&golden);
    // The green channel strays by -2 to 2 in a repeating pattern: 126 at 0, 0 and 128 at 3, 4,
    // where 7 % 5 - 2 is 0.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            noisy.ScanLine(y)[x].rgbGreen = static_cast<std::uint8_t>(128 + (x + y) % 5 - 2);
    EXPECT_EQ("", testsupport::GoldenMismatch(golden, noisy));

    TBitmap clear;
    clear.Assign(&golden);
    // One pixel of 800 loses its alpha and keeps its colour, so only a comparison that looks at
    // alpha can tell.
    clear.ScanLine(10)[10].rgbReserved = 0;
    EXPECT_NE("", testsupport::GoldenMismatch(golden, clear));

    TBitmap smaller;
    smaller.SetPixelFormat(pf32bit);
    smaller.SetSize(40, 19);
    EXPECT_EQ("the size differs: 40x19 rendered, 40x20 expected", testsupport::GoldenMismatch(golden, smaller));
}

TEST(GoldenImage, AMismatchIsWrittenBesideTheReferenceAndRemovedOnceItMatches)
{
    const testsupport::TempFolder folder("golden");
    const std::filesystem::path source = ProjectGoldens().front();
    // The comparison runs on a copy in a temporary folder, so the failed picture is not written
    // among the project's goldens.
    std::filesystem::copy_file(source, folder / "sample.png");
    const auto golden = Load(source);
    const auto changed = Load(source);
    DrawRow(changed->Bitmap(), 0);

    // The failure is expected here: the macro catches it and passes only if its message names the
    // written file.
    EXPECT_NONFATAL_FAILURE(testsupport::ExpectMatchesGoldenIn(folder.Path(), changed->Bitmap(), "sample"),
                            "sample-FAILED.png");
    ASSERT_TRUE(std::filesystem::exists(folder / "sample-FAILED.png"));
    EXPECT_EQ("", testsupport::GoldenMismatch(changed->Bitmap(), Load(folder / "sample-FAILED.png")->Bitmap()));

    // The failed picture from above still lies there; a matching run has to delete it.
    testsupport::ExpectMatchesGoldenIn(folder.Path(), golden->Bitmap(), "sample");
    EXPECT_FALSE(std::filesystem::exists(folder / "sample-FAILED.png"));
}
