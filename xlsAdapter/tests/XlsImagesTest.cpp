// Picture anchors from and to pixels, and stored metafiles back to files.
#include "xlsAdapter/qorUXlsImages.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "xlsAdapter/qorUEscherShapes.h"
#include "xlsAdapter/tests/XlsTestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace xlstest;
using namespace xlsAdapter;

namespace {

// Checks picture placement on a sheet of equal columns, and pictures that pass through the drawing
// store. For placement, pixel sizes become cell anchors and an anchor becomes a size again. For
// the store, GraphicToBSE makes an entry, SaveGraphicToStream gives its stored bytes and type, and
// these are inflated to a file or loaded into a picture. The streams are rewound after being
// filled, because the readers start at the current position.
std::unique_ptr<TXLSFile> Sheet()
{
    auto file = std::make_unique<TXLSFile>(nullptr);
    file->Connect();
    file->NewFile(1);
    for (int col = 1; col <= 256; ++col)
        file->SetColumnWidth(col, 2340); // 63.98 pixels
    return file;
}

// Puts the anchor into one vector, so that a single comparison covers both corners and a failure
// prints all eight values.
std::vector<int> Corners(const TImageProperties& p)
{
    return {p.Col1, p.dx1, p.Row1, p.dy1, p.Col2, p.dx2, p.Row2, p.dy2};
}

} // namespace

TEST(XlsImages, AnchorsFromPixelsAndBack)
{
    auto file = Sheet();
    TImageProperties p;
    ImageAnchorFromPixels(file.get(), 1, 1, 0, 0, 17, 64, p);
    // Offsets are fractions of a cell, 1024 for a full column width and 255 for a full row height.
    // A picture of 64 by 17 pixels therefore fills exactly the first cell.
    EXPECT_EQ(Corners(p), (std::vector<int>{1, 0, 1, 0, 1, 1024, 1, 255}));
    int w = 0, h = 0;
    ImageSizeFromAnchor(*file, {0, 1, 0, 1, 0, 1, 1024, 1, 255}, w, h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 17);

    ImageAnchorFromPixels(file.get(), 1, 1, 0, 100, 17, 64, p);
    EXPECT_EQ(p.Col1, 2);
    // 100 pixels pass the first column of 64 and leave 36 in the second: 36 / 64 * 1024 = 576.
    EXPECT_EQ(p.dx1, 576);

    // Twenty rows from row 65,530 are moved up to end on the last row.
    ImageAnchorFromPixels(file.get(), 65530, 1, 0, 0, 20 * 17, 64, p);
    EXPECT_EQ(p.Row2, 65536);
    // The height is kept and the start gives way: twenty rows ending on 65536 begin at 65536 - 19
    // = 65517.
    EXPECT_EQ(p.Row1, 65517);

    // Columns of no width: the walk stops at the sheet's edge.
    for (int col = 1; col <= 256; ++col)
        file->SetColumnWidth(col, 0);
    // With no width to use up, the 500 pixels are never reached, so the column limit has to end
    // the walk.
    ImageAnchorFromPixels(file.get(), 1, 1, 0, 500, 10, 10, p);
    EXPECT_EQ(p.Col2, 256);
    EXPECT_EQ(ErrorOf([&] { ImageAnchorFromPixels(nullptr, 1, 1, 0, 0, 1, 1, p); }), "There is no open file");
}

TEST(XlsImages, StoredMetafilesBecomeFilesAgain)
{
    // A placeable WMF with bounds (0, 0, 1000, 500) goes through the store.
    ByteArray wmf(22, 0);
    const std::uint16_t words[] = {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 500, 96, 0, 0};
    for (int i = 0; i < 10; ++i)
        SetWord(wmf, 2 * i, words[i]);
    // Comes after the ten words because it is computed from them. The zero words do not change the
    // XOR, which leaves the five values in the last check of this part.
    SetWord(wmf, 20, MetafileHeaderChecksum(wmf.data()));
    // These bytes are no drawing; they only have to come back unchanged. Values wrap at 256, so i
    // = 37 gives 259, stored as 3.
    for (int i = 0; i < 300; ++i)
        wmf.push_back(static_cast<std::uint8_t>(i * 7));
    TEscherDwgGroupCache group;
    auto entry = GraphicToBSE(wmf, xli_Wmf, &group, nullptr);
    ByteArray stored;
    TXlsImgTypes type = xli_Unknown;
    entry->SaveGraphicToStream(stored, type);
    EXPECT_EQ(type, xli_Wmf);
    TMemoryStream source, file;
    source.WriteBuffer(stored.data(), static_cast<std::int64_t>(stored.size()));
    source.SetPosition(0);
    bool handled = false;
    InflateXlsMetafile(file, source, xli_Wmf, handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ(file.Size(), static_cast<std::int64_t>(wmf.size()));
    // Compares the 22 header bytes as well as the 300 after them.
    EXPECT_EQ(ByteArray(file.Memory(), file.Memory() + file.Size()), wmf);
    EXPECT_EQ(MetafileHeaderChecksum(wmf.data()), 0xCDD7 ^ 0x9AC6 ^ 1000 ^ 500 ^ 96);

    // Data that inflates past the size its header announces is refused.
    ByteArray bomb(34, 0);
    ByteArray zeros(100000, 0);
    // Starts as the worst-case buffer size; compress2 replaces it with the real length, to which
    // the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(zeros.size()));
    ByteArray packed(size);
    compress2(packed.data(), &size, zeros.data(), static_cast<uLong>(zeros.size()), 9);
    packed.resize(size);
    // The header announces 100 bytes, while the data behind it inflates to 100,000.
    SetCardinal(bomb, 0, 100);
    bomb.insert(bomb.end(), packed.begin(), packed.end());
    TMemoryStream bombSource, sink;
    bombSource.WriteBuffer(bomb.data(), static_cast<std::int64_t>(bomb.size()));
    bombSource.SetPosition(0);
    EXPECT_EQ(ErrorOf([&] { InflateXlsMetafile(sink, bombSource, xli_Emf, handled); }), "Wmf file is invalid");

    TPicture picture;
    TMemoryStream nothing;
    // An unknown type is not an error: the call returns normally, reports the image as not handled
    // and leaves the picture empty.
    LoadXlsImageIntoPicture(nothing, xli_Unknown, picture, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(picture.Graphic(), nullptr);
    TMemoryStream png;
    const ByteArray pngBytes = ReadFileBytes(VISTRA_TEST_DATA "/picture-red.png");
    png.WriteBuffer(pngBytes.data(), static_cast<std::int64_t>(pngBytes.size()));
    png.SetPosition(0);
    LoadXlsImageIntoPicture(png, xli_Png, picture, handled);
    EXPECT_TRUE(handled);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->Width(), 60);
}

TEST(XlsImages, StoredMetafilesAreDrawn)
{
    // A red rectangle as an old-style metafile goes through the store and comes back drawn.
    const ByteArray wmf = ReadFileBytes(VISTRA_TEST_DATA "/../../../platform/graphics/tests/data/seeds/red.wmf");
    // Stops here if the file gave no bytes, since the later steps would then have nothing to
    // store.
    ASSERT_FALSE(wmf.empty());
    TEscherDwgGroupCache group;
    auto entry = GraphicToBSE(wmf, xli_Wmf, &group, nullptr);
    ByteArray stored;
    TXlsImgTypes type = xli_Unknown;
    entry->SaveGraphicToStream(stored, type);
    TMemoryStream source;
    source.WriteBuffer(stored.data(), static_cast<std::int64_t>(stored.size()));
    source.SetPosition(0);
    TPicture picture;
    bool handled = false;
    // Passes on the type that the store reported, so the stored bytes and their type are tested
    // together.
    LoadXlsImageIntoPicture(source, type, picture, handled);
    ASSERT_TRUE(handled);
    ASSERT_NE(picture.Graphic(), nullptr);
    TBitmap drawn(picture.Width(), picture.Height());
    drawn.Canvas()->Draw(0, 0, picture.Graphic());
    // The centre lies well inside the rectangle, so rounding at its edges cannot change the
    // result.
    EXPECT_EQ(drawn.Canvas()->Pixels(picture.Width() / 2, picture.Height() / 2), clRed);
}
