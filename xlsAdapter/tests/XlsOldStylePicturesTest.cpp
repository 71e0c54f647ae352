// Pictures older than drawings: the anchor an OBJ record holds and the bitmap
// of the IMDATA record after it, read from hostile bytes.
#include <gtest/gtest.h>

#include "platform/classes/Streams.h"
#include "platform/graphics/BmpFormat.h"
#include "xlsAdapter/qorUXlsOldStylePictures.h"
#include "xlsAdapter/qorXLSAdapter.h"
#include "xlsAdapter/tests/XlsTestSupport.h"
#include "TestPaths.h"

using namespace xlsAdapter;

namespace {

constexpr std::uint16_t IMDATA = 0x007F;

void PutWord(ByteArray& Data, std::uint16_t Value)
{
    Data.push_back(static_cast<std::uint8_t>(Value));
    Data.push_back(static_cast<std::uint8_t>(Value >> 8));
}

void PutCardinal(ByteArray& Data, std::uint32_t Value)
{
    PutWord(Data, static_cast<std::uint16_t>(Value));
    PutWord(Data, static_cast<std::uint16_t>(Value >> 16));
}

// The DIB of a 2 x 2 bitmap at 24 bits with a core header: white and red over black and blue.
ByteArray CoreDib()
{
    ByteArray dib;
    PutCardinal(dib, 12);
    PutWord(dib, 2);
    PutWord(dib, 2);
    PutWord(dib, 1);
    PutWord(dib, 24);
    // Rows from the bottom, each padded to 4 bytes; pixels are blue, green, red.
    for (std::uint8_t b : {0, 0, 0, 255, 0, 0, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0})
        dib.push_back(b);
    return dib;
}

// An IMDATA record of Format declaring Size bytes, its bytes cut after Split of them into a
// CONTINUE record (none when Split covers them all).
std::unique_ptr<TBaseRecord> ImData(std::uint16_t Format, std::uint32_t Size, const ByteArray& Bytes,
                                    std::size_t Split = SIZE_MAX)
{
    ByteArray data;
    PutWord(data, Format);
    PutWord(data, 1);
    PutCardinal(data, Size);
    const std::size_t first = std::min(Split, Bytes.size());
    data.insert(data.end(), Bytes.begin(), Bytes.begin() + static_cast<std::ptrdiff_t>(first));
    auto record = std::make_unique<TBaseRecord>(IMDATA, std::move(data));
    record->StreamOffset = 0x57F;
    if (first < Bytes.size())
        record->AddContinue(std::make_unique<TContinueRecord>(
            xlr::CONTINUE, ByteArray(Bytes.begin() + static_cast<std::ptrdiff_t>(first), Bytes.end())));
    return record;
}

} // namespace

TEST(XlsOldStylePicturesTest, ABitmapBecomesABmpFileWhetherOrNotItContinues)
{
    const ByteArray dib = CoreDib();
    for (std::size_t split : {dib.size(), std::size_t{5}, std::size_t{0}}) {
        ByteArray data;
        TXlsImgTypes type = xli_Unknown;
        OldStylePictureData(*ImData(0x09, static_cast<std::uint32_t>(dib.size()), dib, split), data, type);
        EXPECT_EQ(type, xli_Bmp) << split;
        ASSERT_EQ(data.size(), 14 + dib.size()) << split;
        const graphics::TDibImage image = graphics::ReadBmp(data);
        ASSERT_EQ(image.Pixels.Width, 2);
        ASSERT_EQ(image.Pixels.Height, 2);
        EXPECT_EQ(image.Pixels.Row(0)[0] & 0xFFFFFF, 0xFFFFFFu) << "the top row is the last stored";
        EXPECT_EQ(image.Pixels.Row(0)[1] & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(image.Pixels.Row(1)[1] & 0xFFFFFF, 0x0000FFu);
    }
    // Another format is given as stored.
    ByteArray data;
    TXlsImgTypes type = xli_Bmp;
    OldStylePictureData(*ImData(0x02, 3, {1, 2, 3}), data, type);
    EXPECT_EQ(type, xli_Unknown);
    EXPECT_EQ(data, (ByteArray{1, 2, 3}));
}

TEST(XlsOldStylePicturesTest, SizesPastTheRecordsAreRefusedNamingTheRecord)
{
    const struct {
        const char* What;
        std::unique_ptr<TBaseRecord> Record;
        const char* Error;
    } cases[] = {
        {"a size of 4 GB", ImData(0x09, 0xFFFFFFFF, CoreDib()), "claims 4294967295 bytes, its records hold 28"},
        {"one byte more than the continuation holds", ImData(0x09, 29, CoreDib(), 10), "claims 29 bytes"},
    };
    for (const auto& c : cases) {
        ByteArray data;
        TXlsImgTypes type = xli_Unknown;
        const std::string error = ErrorOf([&] { OldStylePictureData(*c.Record, data, type); });
        EXPECT_NE(error.find("record 0x007f at offset 14"), std::string::npos) << c.What << ": " << error;
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.What << ": " << error;
    }
    // A bitmap whose own sizes run past it is given as it is: the BMP reader refuses it.
    ByteArray paletted = CoreDib();
    paletted[10] = 8; // 8 bits per pixel: a colour table of 768 bytes the data does not hold
    ByteArray cut = CoreDib();
    cut.resize(10);
    for (const ByteArray& dib : {paletted, cut}) {
        ByteArray data;
        TXlsImgTypes type = xli_Unknown;
        OldStylePictureData(*ImData(0x09, static_cast<std::uint32_t>(dib.size()), dib), data, type);
        EXPECT_EQ(type, xli_Bmp);
        EXPECT_ANY_THROW(graphics::ReadBmp(data)) << dib.size();
    }
}

TEST(XlsOldStylePicturesTest, TheAnchorIsTheRecordsOwnAndALaterObjHasNone)
{
    ByteArray old;
    PutCardinal(old, 1);
    for (std::uint16_t w : {8, 1, 0x0614, 1, 0, 2, 0, 1, 624, 3, 180})
        PutWord(old, w);
    const TBaseRecord obj(xlr::OBJ, old);
    EXPECT_EQ(OldStylePictureAnchor(obj), (TClientAnchor{0, 1, 0, 2, 0, 1, 624, 3, 180}));

    ByteArray cut(old.begin(), old.begin() + 20);
    const std::string short_ = ErrorOf([&] { OldStylePictureAnchor(TBaseRecord(xlr::OBJ, cut)); });
    EXPECT_NE(short_, "no exception");

    ByteArray later{0x15, 0x00, 0x12, 0x00, 0x08, 0x00};
    later.resize(26, 0);
    const std::string none = ErrorOf([&] { OldStylePictureAnchor(TBaseRecord(xlr::OBJ, later)); });
    EXPECT_NE(none.find("no drawing gives it"), std::string::npos) << none;
}

// A workbook python3-xlwt wrote with a 4 x 3 bitmap at B3: saved by the engine, the OBJ record and
// the IMDATA after it are written in that order, the same picture at the same place.
TEST(XlsOldStylePicturesTest, AWorkbookSavedKeepsTheObjThenItsImData)
{
    TempFolder dir;
    const std::string read =
        MakeContainer(dir, "xlwt.xls", ReadFileBytes(VISTRA_TEST_DATA "/picture-imdata-xlwt.workbook"));
    const auto picture = [](TXLSFile& File, ByteArray& Bytes, TClientAnchor& Anchor) {
        File.SetActiveSheet(1);
        ASSERT_EQ(File.GetOldStylePicturesCount(), 1);
        TMemoryStream data;
        TXlsImgTypes type = xli_Unknown;
        File.GetOldStylePicture(0, &data, type, Anchor);
        EXPECT_EQ(type, xli_Bmp);
        const auto* bytes = static_cast<const std::uint8_t*>(data.Memory());
        Bytes.assign(bytes, bytes + data.Size());
    };
    auto file = OpenedWorkbook(read);
    ByteArray before, after;
    TClientAnchor placed, placedAgain;
    picture(*file, before, placed);
    EXPECT_EQ((std::pair{placed.Col1, placed.Row1}), (std::pair<std::uint16_t, std::uint16_t>{2, 3}));
    EXPECT_EQ(graphics::ReadBmp(before).Pixels.Width, 4);
    file->Save(false, dir / "saved.xls", nullptr, nullptr, nullptr);
    auto again = OpenedWorkbook(dir / "saved.xls");
    picture(*again, after, placedAgain);
    EXPECT_EQ(after, before);
    EXPECT_EQ(placedAgain, placed);
}
