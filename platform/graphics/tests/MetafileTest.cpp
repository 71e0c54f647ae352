// Metafiles drawn into pictures: enhanced and old-style, their file kept for
// saving, their size capped, and bad files refused with an error.
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/Picture.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, int v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(Bytes& b, std::int64_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// An enhanced metafile of Width x Height pixels filled with a red rectangle.
Bytes RedEnhancedMetafile(std::int64_t Width, std::int64_t Height)
{
    Bytes b;
    Put32(b, 1), Put32(b, 108);                                             // EMR_HEADER
    Put32(b, 0), Put32(b, 0), Put32(b, Width - 1), Put32(b, Height - 1);    // bounds, pixels
    Put32(b, 0), Put32(b, 0), Put32(b, Width * 2540 / 96), Put32(b, Height * 2540 / 96); // frame, 0.01 mm
    Put32(b, 0x464D4520), Put32(b, 0x10000);
    Put32(b, 108 + 24 + 12 + 24 + 20), Put32(b, 5);                         // bytes, records
    Put16(b, 2), Put16(b, 0), Put32(b, 0), Put32(b, 0), Put32(b, 0);        // handles, description, palette
    Put32(b, 1024), Put32(b, 768), Put32(b, 271), Put32(b, 203);            // device in pixels and millimetres
    Put32(b, 0), Put32(b, 0), Put32(b, 0), Put32(b, 271000), Put32(b, 203000);
    Put32(b, 39), Put32(b, 24), Put32(b, 1), Put32(b, 0), Put32(b, 0x0000FF), Put32(b, 0); // a red brush
    Put32(b, 37), Put32(b, 12), Put32(b, 1);                                // selected
    Put32(b, 43), Put32(b, 24), Put32(b, 0), Put32(b, 0), Put32(b, Width - 1), Put32(b, Height - 1);
    Put32(b, 14), Put32(b, 20), Put32(b, 0), Put32(b, 16), Put32(b, 20);    // EMR_EOF
    return b;
}

// An old-style metafile with its placeable header, Width x Height units at 96
// an inch, filled Rectangles times over with a red rectangle.
Bytes RedWindowsMetafile(int Width = 100, int Height = 50, int Rectangles = 1)
{
    Bytes b;
    const int header[] = {0xCDD7, 0x9AC6, 0, 0, 0, Width, Height, 96, 0, 0};
    int checksum = 0;
    for (int i = 0; i < 10; ++i) {
        if (i < 10) checksum ^= header[i];
        Put16(b, header[i]);
    }
    Put16(b, checksum);
    std::vector<std::vector<int>> records = {
        {0x020B, 0, 0},                 // window origin
        {0x020C, Height, Width},        // window extent
        {0x02FC, 0, 0x00FF, 0x0000, 0}, // a red solid brush
        {0x012D, 0},                    // selected
    };
    records.insert(records.end(), Rectangles, {0x041B, Height, Width, 0, 0});
    records.push_back({0x0000}); // end
    int words = 9, largest = 0;
    for (const auto& r : records) {
        words += 2 + static_cast<int>(r.size());
        largest = std::max(largest, 2 + static_cast<int>(r.size()));
    }
    Put16(b, 1), Put16(b, 9), Put16(b, 0x0300), Put32(b, words), Put16(b, 1), Put32(b, largest), Put16(b, 0);
    for (const auto& r : records) {
        Put32(b, 2 + static_cast<int>(r.size()));
        for (int w : r) Put16(b, w);
    }
    return b;
}

// The placeable metafile File with its frame and units an inch set to these,
// and the header's checksum to match.
Bytes WithFrame(Bytes File, int Left, int Top, int Right, int Bottom, int UnitsPerInch)
{
    const int fields[] = {Left, Top, Right, Bottom, UnitsPerInch};
    for (int i = 0; i < 5; ++i) {
        File[6 + 2 * i] = static_cast<std::uint8_t>(fields[i] & 0xFF);
        File[7 + 2 * i] = static_cast<std::uint8_t>((fields[i] >> 8) & 0xFF);
    }
    int checksum = 0;
    for (int i = 0; i < 10; ++i) checksum ^= File[2 * i] | File[2 * i + 1] << 8;
    File[20] = static_cast<std::uint8_t>(checksum & 0xFF);
    File[21] = static_cast<std::uint8_t>((checksum >> 8) & 0xFF);
    return File;
}

Bytes HostileFile(const std::string& Name)
{
    TMemoryStream file;
    file.LoadFromFile(std::string(VISTRA_TEST_DATA) + "/hostile/" + Name);
    return file.Bytes();
}

// Loads the bytes as a metafile file.
void LoadBytes(TMetafile& Picture, const Bytes& Data)
{
    TMemoryStream s;
    s.WriteBuffer(Data.data(), Data.size());
    s.SetPosition(0);
    Picture.LoadFromStream(s);
}

TColor Middle(TMetafile& Picture)
{
    TBitmap drawn(Picture.Width(), Picture.Height());
    drawn.Canvas()->Draw(0, 0, &Picture);
    return drawn.Canvas()->Pixels(Picture.Width() / 2, Picture.Height() / 2);
}

} // namespace

TEST(Metafile, BothKindsDrawTheirContentAndSaveTheFileTheyWereReadFrom)
{
    struct TCase {
        const char* Name;
        Bytes File;
        bool Enhanced;
    };
    const TCase cases[] = {{"enhanced", RedEnhancedMetafile(100, 50), true}, {"old-style", RedWindowsMetafile(), false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMetafile picture;
        LoadBytes(picture, c.File);
        EXPECT_EQ(picture.Enhanced(), c.Enhanced);
        EXPECT_GT(picture.Width(), 20);
        EXPECT_GT(picture.Height(), 10);
        EXPECT_EQ(Middle(picture), clRed);
        TMemoryStream out;
        picture.SaveToStream(out);
        EXPECT_EQ(out.Bytes(), c.File);
    }
}

TEST(Metafile, AHugeDeclaredSizeIsDrawnWithinTheCapAndBadFilesAreRefused)
{
    TMetafile huge;
    try {
        LoadBytes(huge, RedEnhancedMetafile(2000000000, 1000000000));
        EXPECT_LE(huge.Width(), 4096);
        EXPECT_LE(huge.Height(), 4096);
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()), "");
    }

    Bytes truncated = RedWindowsMetafile();
    truncated.resize(30);
    for (const Bytes& bad : {Bytes{}, Bytes(200, 0x41), truncated}) {
        TMetafile picture;
        EXPECT_THROW(LoadBytes(picture, bad), EInvalidGraphic);
        EXPECT_TRUE(picture.Empty());
    }
}

// The old-style converter reserves the largest record the header declares
// before it reads one: a header declaring 2.9 GB in a small file is
// refused, naming the record's size.
TEST(Metafile, AnOldStyleHeaderDeclaringARecordLargerThanTheFileIsRefused)
{
    Bytes claim = RedWindowsMetafile();
    const std::size_t maxRecord = 22 + 12;
    claim[maxRecord + 2] = 0x27, claim[maxRecord + 3] = 0x57;
    TMetafile picture;
    try {
        LoadBytes(picture, claim);
        FAIL() << "a record of 2.9 GB was declared and the file read";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("2924347"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(picture.Empty());
}

TEST(Metafile, APictureKnowsAMetafileByItsContentAndCopiesIt)
{
    TMemoryStream file;
    const Bytes emf = RedEnhancedMetafile(40, 30);
    file.WriteBuffer(emf.data(), emf.size());
    file.SetPosition(0);
    TPicture picture;
    picture.LoadFromStream(file);
    ASSERT_NE(dynamic_cast<const TMetafile*>(picture.Graphic()), nullptr);
    TPicture copy;
    copy.Assign(&picture);
    TMemoryStream saved;
    copy.Graphic()->SaveToStream(saved);
    EXPECT_EQ(saved.Bytes(), emf);
}

// Records that keep the old-style converter drawing for minutes: the drawing
// is stopped when its processor time is spent, and the file refused.
// The old-style converter draws a placeable metafile's whole frame at 72
// pixels an inch before the picture is scaled: a frame larger than a picture
// may be is refused before the converter sees it (the hostile file asked it
// for 734 MB and kept it busy for as long as it was let), and one within the
// bound still draws.
TEST(Metafile, APlaceableFrameLargerThanAPictureMayBeIsRefused)
{
    struct TCase {
        const char* Name;
        Bytes File;
        const char* Message;
    };
    const TCase cases[] = {
        {"hostile file", HostileFile("wmf-playback-never-ends.wmf"), "a frame of 9600 x 19124 pixels"},
        {"an inch a unit", WithFrame(RedWindowsMetafile(), 0, 0, 100, 50, 1), "a frame of 7200 x 3600 pixels"},
        {"negative corners", WithFrame(RedWindowsMetafile(), -32768, -32768, 32767, 32767, 0),
         "a frame of 4718520 x 4718520 pixels"},
    };
    for (const TCase& c : cases) {
        TMetafile picture;
        try {
            LoadBytes(picture, c.File);
            ADD_FAILURE() << c.Name << ": the metafile was drawn";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << c.Name << ": " << e.what();
        }
        EXPECT_TRUE(picture.Empty()) << c.Name;
    }
    // Within the bound, and small enough to draw well inside the budget on a loaded machine.
    TMetafile within;
    LoadBytes(within, WithFrame(RedWindowsMetafile(), 0, 0, 2000, 1000, 96));
    EXPECT_EQ(Middle(within), clRed);
}

TEST(Metafile, AFileThatKeepsTheConverterBusyIsStoppedAndRefused)
{
    TMetafile picture;
    try {
        // 1.5 KB: a hundred fills of a frame within the bound take seconds.
        LoadBytes(picture, RedWindowsMetafile(5000, 5000, 100));
        FAIL() << "the metafile was drawn";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("WMF: drawing the picture took more than its 2 s"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(picture.Empty());
    // The budget is the child's: a good file still draws in this process afterwards.
    LoadBytes(picture, RedWindowsMetafile());
    EXPECT_EQ(Middle(picture), clRed);
}
