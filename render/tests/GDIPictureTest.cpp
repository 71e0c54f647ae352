// The encoded-bytes picture: loading from files, streams, resources and addresses, assigning, stored form and drawing.
#include "render/GDIPicture.h"

#include "platform/classes/Resources.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "render/QuillGDIP.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises the picture class by loading image files or raw bytes, drawing onto small bitmaps and
// reading single pixels back. The helpers build file paths, fetch a pixel as a TColor and compare
// colours with a tolerance. The tests separate holding bytes from knowing the size: a picture can
// be non-empty and still measure zero, or be empty and keep its old size. Most backgrounds are
// expected to be white wherever nothing was drawn.
std::string fixture(const char* name) { return std::string(VISTRA_SOURCE_DIR) + "/platform/gdiplus/tests/data/" + name; }

TColor at(const TBitmap& bitmap, int x, int y)
{
    // The channels are repacked into a TColor so that pixels compare directly with constants such
    // as clRed.
    const TRGBQuad& q = bitmap.ScanLine(y)[x];
    return static_cast<TColor>(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
}

bool near(TColor actual, TColor expected, int tolerance = 6)
{
    // Each 8-bit channel is compared on its own: with the default tolerance 200 matches 206 but
    // not 207.
    for (int shift : {0, 8, 16})
        if (std::abs(((actual >> shift) & 0xFF) - ((expected >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

void loadBytes(TGDIPPicture& picture, const std::vector<std::uint8_t>& bytes)
{
    TMemoryStream stream;
    // An empty vector may have a null data pointer, so nothing is written and the stream stays
    // empty.
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    picture.LoadFromStream(stream);
}

std::vector<std::uint8_t> fileBytes(const char* name)
{
    TMemoryStream file;
    file.LoadFromFile(fixture(name));
    return file.Bytes();
}

} // namespace

TEST(GDIPicture, DrawsEachFormatScaledIntoTheRectangle)
{
    struct Case {
        const char* File;
        int Width, Height;
        TColor Inside;
    };
    const Case cases[] = {
        {"solid.jpg", 8, 8, static_cast<TColor>(RGB(200, 40, 40))},
        {"yellow.gif", 5, 3, clYellow},
        {"alpha.png", 4, 2, clRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        TGDIPPicture picture;
        picture.LoadFromFile(fixture(c.File));
        // A failed ASSERT leaves the whole test, so the formats after this one are not tried
        // either.
        ASSERT_FALSE(picture.Empty());
        EXPECT_EQ(picture.Width(), c.Width);
        EXPECT_EQ(picture.Height(), c.Height);
        EXPECT_EQ(picture.GetFileName(), fixture(c.File));
        TBitmap canvas(60, 40);
        picture.Draw(*canvas.Canvas(), TRect{10, 10, 50, 30});
        // For the 4 by 2 alpha.png the rectangle means a tenfold enlargement, so this point lies
        // in the top-left source pixel. Drawn unscaled, the image would end at row 11 and miss it.
        EXPECT_TRUE(near(at(canvas, 12, 12), c.Inside));
        // This point and the next lie outside the rectangle on opposite sides, so they catch
        // drawing that spills over.
        EXPECT_EQ(at(canvas, 5, 5), clWhite);
        EXPECT_EQ(at(canvas, 55, 35), clWhite);
    }
}

TEST(GDIPicture, AlphaBlendsOverTheCanvas)
{
    TGDIPPicture picture;
    picture.LoadFromFile(fixture("alpha.png"));
    TBitmap canvas(40, 20);
    picture.Draw(*canvas.Canvas(), TRect{0, 0, 40, 20});
    // The expected colour is what half-opaque blue leaves on white: red and green drop from 255 to
    // about 127 while blue stays at 255.
    EXPECT_TRUE(near(at(canvas, 35, 10), static_cast<TColor>(RGB(127, 127, 255))));
}

TEST(GDIPicture, BitmapIsStretchedWithItsBottomLeftColourTransparent)
{
    TGDIPPicture picture;
    picture.LoadFromFile(fixture("small.bmp"));
    TBitmap canvas(30, 20);
    picture.Draw(*canvas.Canvas(), TRect{0, 0, 30, 20});
    // Smoothing while stretching lets a trace of the green neighbour in.
    EXPECT_TRUE(near(at(canvas, 5, 15), clWhite, 16)) << "magenta, the bottom-left colour";
    // Lime is compared exactly, so neither transparency nor smoothing may alter it at these two
    // points.
    EXPECT_EQ(at(canvas, 15, 5), clLime);
    EXPECT_EQ(at(canvas, 25, 15), clLime);
}

TEST(GDIPicture, DrawsThroughACallersSurface)
{
    TGDIPPicture picture;
    picture.LoadFromFile(fixture("yellow.gif"));
    TBitmap canvas(20, 20);
    TGPGraphics graphics(canvas.Canvas()->Handle());
    picture.DrawImage(graphics, 2, 2);
    picture.DrawImageRect(graphics, 10, 10, 10, 10);
    // Drawn at 2, 2 with a size of 5 by 3, the image covers columns 2 to 6 and rows 2 to 4. This
    // is its last pixel, and the next check is the first column beyond it.
    EXPECT_EQ(at(canvas, 6, 4), clYellow);
    EXPECT_EQ(at(canvas, 7, 4), clWhite) << "at its own size, five pixels wide";
    EXPECT_EQ(at(canvas, 18, 18), clYellow);
    TGDIPPicture empty;
    empty.DrawImage(graphics, 0, 0);
    // The corner was left alone by both earlier drawings, so it shows that an empty picture draws
    // nothing.
    EXPECT_EQ(at(canvas, 0, 0), clWhite);
}

TEST(GDIPicture, AddressesLoadFilesAndResourcesOnly)
{
    TGDIPPicture picture;
    // None of these three addresses may throw or load anything: an unsupported scheme, a resource
    // address without a name and a resource that does not exist.
    picture.LoadFromURL("http://example.com/a.png");
    picture.LoadFromURL("RES://");
    picture.LoadFromURL("res://NO_SUCH_RESOURCE");
    EXPECT_TRUE(picture.Empty());
    picture.LoadFromURL("file://" + fixture("solid.jpg"));
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Width(), 8);
    picture.LoadFromURL("http://example.com/a.png");
    // An address that cannot be loaded leaves the earlier size in place.
    EXPECT_EQ(picture.Width(), 8);
    EXPECT_THROW(picture.LoadFromResourceID(HInstance, 424242), EResNotFound);
}

TEST(GDIPicture, AssigningCopiesBytesOrClears)
{
    TGDIPPicture source, target;
    source.LoadFromFile(fixture("solid.jpg"));
    target.Assign(&source);
    EXPECT_FALSE(target.Empty());
    EXPECT_EQ(target.Width(), 8);

    TGDIPPicture empty;
    target.Assign(&empty);
    EXPECT_TRUE(target.Empty());
    // Because the width outlives the bytes, Empty() and not the size tells whether there is a
    // picture.
    EXPECT_EQ(target.Width(), 8) << "an empty picture leaves the size";

    int clears = 0, changes = 0;
    // The handlers are attached only now, so the counts cover the single Assign(nullptr) below.
    // The target is already empty by then, and both events must still be raised once.
    target.OnClear = [&](TObject*) { ++clears; };
    target.OnChange = [&](TObject*) { ++changes; };
    target.Assign(nullptr);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(target.Empty());

    TBitmap bitmap(7, 3);
    target.Assign(&bitmap);
    EXPECT_FALSE(target.Empty());
    EXPECT_EQ(target.Width(), 7);
    TMemoryStream saved;
    target.SaveToStream(saved);
    // BMP data starts with the letters BM, so the first byte is enough to identify the form.
    EXPECT_EQ(saved.Memory()[0], 'B') << "a bitmap is kept in its BMP form";

    TPicture holder;
    holder.LoadFromFile(fixture("yellow.gif"));
    // A TPicture is accepted as a source too, and the width of 5 comes from the GIF it holds.
    target.Assign(&holder);
    EXPECT_FALSE(target.Empty());
    EXPECT_EQ(target.Width(), 5);
}

TEST(GDIPicture, FilesRaiseClearAndMissingOnesLeaveThePictureEmpty)
{
    TGDIPPicture picture;
    int clears = 0;
    picture.OnClear = [&](TObject*) { ++clears; };
    // A missing file raises neither an exception nor OnClear, whereas the successful load below
    // raises OnClear exactly once.
    picture.LoadFromFile(fixture("missing.png"));
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(clears, 0);
    picture.LoadFromFile(fixture("alpha.png"));
    EXPECT_EQ(clears, 1);
}

TEST(GDIPicture, StoredFormKeepsTheBytesAndSizeWaitsForADecode)
{
    TGDIPPicture source;
    source.LoadFromFile(fixture("alpha.png"));
    TMemoryStream stored;
    source.WriteData(stored);
    const std::vector<std::uint8_t> bytes = fileBytes("alpha.png");
    // The stored form is a four-byte length followed by the unchanged file bytes, hence the 4 here
    // and the offset in the next check.
    ASSERT_EQ(stored.Size(), static_cast<std::int64_t>(bytes.size() + 4));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), stored.Memory() + 4));

    // Writing left the position at the end, and ReadData reads from the current position.
    stored.SetPosition(0);
    TGDIPPicture loaded;
    loaded.ReadData(stored);
    EXPECT_FALSE(loaded.Empty());
    // ReadData restores the bytes without decoding them, so the width stays 0 until GetImageSizes
    // is called.
    EXPECT_EQ(loaded.Width(), 0);
    EXPECT_TRUE(loaded.GetImageSizes());
    EXPECT_EQ(loaded.Width(), 4);

    // Drawing a picture that is not a bitmap finds its size too; drawing a bitmap does not.
    TBitmap canvas(8, 8);
    stored.SetPosition(0);
    TGDIPPicture drawn;
    drawn.ReadData(stored);
    drawn.Draw(*canvas.Canvas(), TRect{0, 0, 8, 8});
    EXPECT_EQ(drawn.Height(), 2);
    TGDIPPicture bitmapPicture, bitmapLoaded;
    bitmapPicture.LoadFromFile(fixture("small.bmp"));
    TMemoryStream bitmapStored;
    bitmapPicture.WriteData(bitmapStored);
    bitmapStored.SetPosition(0);
    bitmapLoaded.ReadData(bitmapStored);
    bitmapLoaded.Draw(*canvas.Canvas(), TRect{0, 0, 8, 8});
    // A bitmap stays at width 0 even after drawing, so callers that need its size must ask for it
    // with GetImageSizes.
    EXPECT_EQ(bitmapLoaded.Width(), 0);

    TMemoryStream overlong;
    // The length promises 1000 bytes but none follow, and ReadData must reject that with an
    // exception.
    const std::int32_t claimed = 1000;
    overlong.WriteBuffer(&claimed, 4);
    overlong.SetPosition(0);
    EXPECT_THROW(loaded.ReadData(overlong), EInvalidGraphic);
}

TEST(GDIPicture, UndecodableBytesDrawNothingAndMeasureZero)
{
    TGDIPPicture picture;
    loadBytes(picture, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    // Empty() is about the presence of bytes, not whether they decode: these twelve count as a
    // picture although measuring fails.
    EXPECT_FALSE(picture.Empty());
    EXPECT_FALSE(picture.GetImageSizes());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    TBitmap canvas(10, 10);
    picture.Draw(*canvas.Canvas(), TRect{0, 0, 10, 10});
    EXPECT_EQ(at(canvas, 5, 5), clWhite);
}

TEST(GDIPicture, HostileBytesNeverCrash)
{
    for (const char* file : {"alpha.png", "small.bmp", "solid.jpg", "yellow.gif"}) {
        std::vector<std::uint8_t> bytes = fileBytes(file);
        // Every prefix from one byte up to the whole file is tried, so the data breaks off at each
        // possible place.
        for (std::size_t length = 1; length <= bytes.size(); ++length) {
            std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            // Flip a byte past the signature as well, so headers lie about themselves.
            if (length > 8) cut[length / 2] ^= 0x5A;
            // A new picture for each cut keeps state from an earlier length out of the result.
            TGDIPPicture picture;
            loadBytes(picture, cut);
            TBitmap canvas(8, 8);
            // The message names the file and length, which is all that is needed to rebuild the
            // failing input.
            EXPECT_NO_THROW(picture.Draw(*canvas.Canvas(), TRect{0, 0, 8, 8})) << file << " cut at " << length;
        }
    }
}
