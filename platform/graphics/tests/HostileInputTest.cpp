// Every decoder against truncated, corrupted and crafted files: a clear error, never a crash.
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GifImage.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PngImage.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Saves into memory in the graphic's own format, giving the tests a valid file to cut or damage.
Bytes encode(TGraphic& graphic)
{
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    return stream.Bytes();
}

std::unique_ptr<TBitmap> sample()
{
    auto bitmap = std::make_unique<TBitmap>(13, 9);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clSkyBlue);
    canvas->Ellipse(0, 0, 13, 9);
    canvas->SetPixels(1, 1, clRed);
    return bitmap;
}

// Loads through TPicture, which picks the decoder by content. Returns false
// when the bytes were refused with a picture error.
bool load(const Bytes& bytes)
{
    TMemoryStream stream;
    // An empty vector may have a null data pointer, so nothing is written and the decoder sees an
    // empty stream.
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    TPicture picture;
    // Two exception types count as a refusal: a picture error and a lack of resources. Another
    // type leaves the function and fails the test that called it.
    try {
        picture.LoadFromStream(stream);
        TBitmap drawn(4, 4);
        // Drawing makes use of the decoded pixels, so a decoder that puts off work until then is
        // tested too.
        drawn.Canvas()->StretchDraw(Rect(0, 0, 4, 4), picture.Graphic());
        return true;
    } catch (const EInvalidGraphic&) {
        return false;
    } catch (const EOutOfResources&) {
        return false;
    }
}

struct Format {
    const char* Name;
    // Called when a test needs the bytes, and it builds or reads the file anew each time.
    std::function<Bytes()> Make;
};

std::vector<Format> formats()
{
    // The bitmap behind sample().get() is gone at the end of its statement, before encode runs, so
    // Assign must have taken what it needs by then.
    return {
        {"BMP", [] { return encode(*sample()); }},
        {"BMP 32", [] { auto b = sample(); b->SetPixelFormat(pf32bit); return encode(*b); }},
        {"PNG", [] { TPngImage p; p.Assign(sample().get()); return encode(p); }},
        {"JPEG", [] { TJPEGImage j; j.Assign(sample().get()); return encode(j); }},
        {"GIF", [] {
             TGIFImage g;
             auto b = sample();
             g.AddFrame(*b, 50);
             g.AddFrame(*b, 50);
             return encode(g);
         }},
        {"ICO", [] { TIcon i; i.Assign(sample().get()); return encode(i); }},
    };
}

} // namespace

TEST(HostileInput, EveryTruncationIsRefusedCleanly)
{
    // Our own files and those of another writer (the fuzzers' seeds).
    std::vector<Format> all = formats();
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VISTRA_TEST_DATA) + "/seeds")) {
        std::string path = entry.path().string();
        // The path is captured by value, since Make runs after this loop has ended and its
        // variables are gone.
        all.push_back({"seed", [path] {
                           TMemoryStream file;
                           file.LoadFromFile(path);
                           return file.Bytes();
                       }});
    }
    for (const Format& format : all) {
        Bytes whole = format.Make();
        // The whole file must load first, otherwise a refused piece of it would prove nothing.
        ASSERT_TRUE(load(whole)) << format.Name;
        for (std::size_t length = 0; length < whole.size(); ++length) {
            Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            // A cut that only drops trailing padding may still load; it must never crash.
            bool loaded = load(part);
            // For a file of 200 bytes, cuts to 0 through 99 bytes must be refused, while longer
            // pieces may go either way.
            if (length < whole.size() / 2) {
                EXPECT_FALSE(loaded) << format.Name << " cut at " << length;
            }
        }
    }
}

TEST(HostileInput, CorruptedBytesNeverCrash)
{
    // A fixed seed repeats the same damage on every run, so a failure can be reproduced.
    std::mt19937 random(20261210);
    for (const Format& format : formats()) {
        Bytes whole = format.Make();
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = whole;
            int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; ++i) {
                std::size_t at = random() % damaged.size();
                // The new value may equal the old one, so a round can leave the file valid.
                damaged[at] = static_cast<std::uint8_t>(random());
            }
            // The result is ignored because both outcomes are fine. The test fails by a crash or
            // by an exception that load does not catch.
            load(damaged);
        }
    }
    SUCCEED();
}

TEST(HostileInput, CraftedHeadersGiveClearErrors)
{
    // Copies byte by byte, so the offset need not be aligned. The value lands in the machine's own
    // byte order, which must be little-endian to match these formats.
    auto put32 = [](Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    std::unique_ptr<TBitmap> sourceBitmap = sample();
    TBitmap& source = *sourceBitmap;
    Bytes bmp = encode(source);
    // Offsets count from the start of the BMP file: pixel offset at 10, width at 18, height at 22,
    // bit count at 28, compression at 30, colours used at 46. The height 0x80000001 is negative,
    // so its magnitude has to be checked as well.
    struct Row {
        const char* Name;
        std::function<void(Bytes&)> Damage;
        const char* Message;
    } rows[] = {
        {"huge width", [&](Bytes& b) { put32(b, 18, 0x7FFFFFFF); }, "too large"},
        {"huge height", [&](Bytes& b) { put32(b, 22, 0x80000001); }, "too large"},
        {"pixels past the end", [&](Bytes& b) { put32(b, 10, 0x7FFFFFF0); }, "outside the file"},
        {"odd bit count", [&](Bytes& b) { b[28] = 7; }, "bits per pixel"},
        {"palette too long", [&](Bytes& b) { b[28] = 8; put32(b, 46, 100000); }, "colour table"},
        {"compression", [&](Bytes& b) { put32(b, 30, 99); }, "compression"},
    };
    for (const auto& row : rows) {
        Bytes damaged = bmp;
        row.Damage(damaged);
        TMemoryStream stream;
        stream.WriteBuffer(damaged.data(), static_cast<std::int64_t>(damaged.size()));
        stream.SetPosition(0);
        // Loaded directly and not through TPicture, so the message is that of the BMP decoder.
        TBitmap bitmap;
        try {
            bitmap.LoadFromStream(stream);
            ADD_FAILURE() << row.Name << " was accepted";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(e.Message().find(row.Message), std::string::npos) << row.Name << ": " << e.Message();
        }
    }

    // An icon directory entry pointing outside the file.
    TIcon icon;
    icon.Assign(&source);
    Bytes ico = encode(icon);
    // The file header takes 6 bytes, and the image offset is the last field of the 16-byte entry
    // after it: 6 + 12 = 18.
    put32(ico, 18, 0xFFFFFF00);
    EXPECT_FALSE(load(ico));
    // A GIF whose frame claims 65535 x 65535 pixels.
    TGIFImage gif;
    gif.AddFrame(source, 0);
    Bytes g = encode(gif);
    for (std::size_t i = 0; i + 9 < g.size(); ++i) {
        if (g[i] == 0x2C) { // image descriptor
            // Left and top take four bytes after the marker, then come width and height with two
            // bytes each. The loop bound keeps these writes inside the file.
            g[i + 5] = g[i + 6] = g[i + 7] = g[i + 8] = 0xFF;
            break;
        }
    }
    EXPECT_FALSE(load(g));
}

TEST(HostileInput, SmallFilesClaimingHugePicturesAreRefusedBeforeAllocating)
{
    // Found by the fuzzers: tiny files whose headers claim pictures of a gigabyte.
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0x7F, 0x00, 0x20, 0x00, 0x00, 0x00,
                 0x2C, 0, 0, 0, 0, 0xFF, 0x7F, 0x00, 0x20, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // The header claims 0x7FFF x 0x2000, or 32767 x 8192 pixels. At four bytes each that is about
    // a gigabyte, against two bytes of compressed data.
    TMemoryStream gifStream;
    gifStream.WriteBuffer(gif.data(), static_cast<std::int64_t>(gif.size()));
    gifStream.SetPosition(0);
    TGIFImage image;
    try {
        image.LoadFromStream(gifStream);
        ADD_FAILURE() << "accepted";
    } catch (const EInvalidGraphic& e) {
        // This wording shows that the size was weighed against the data, and that the file was not
        // refused for some other defect.
        EXPECT_NE(e.Message().find("cannot hold"), std::string::npos) << e.Message();
    }

    TMemoryStream seed;
    seed.LoadFromFile(std::string(VISTRA_TEST_DATA) + "/seeds/seed.jpg");
    Bytes jpeg = seed.Bytes();
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) { // start of frame: height and width follow the precision
            // JPEG stores the high byte first, so height and width both become 0x7FFF, or 32767.
            jpeg[i + 5] = jpeg[i + 7] = 0x7F;
            jpeg[i + 6] = jpeg[i + 8] = 0xFF;
            break;
        }
    EXPECT_FALSE(load(jpeg));

    // Nothing at all, for each decoder on its own.
    TMemoryStream empty;
    // TPicture chooses a decoder by content and so would not hand empty data to each of them; here
    // they are called directly.
    std::unique_ptr<TGraphic> decoders[] = {std::make_unique<TBitmap>(), std::make_unique<TPngImage>(),
                                            std::make_unique<TJPEGImage>(), std::make_unique<TGIFImage>(),
                                            std::make_unique<TIcon>()};
    for (auto& decoder : decoders) {
        empty.SetPosition(0);
        EXPECT_THROW(decoder->LoadFromStream(empty), EInvalidGraphic) << decoder->ClassName();
    }
}

TEST(HostileInput, ErrorsNameTheFormatTheStructureAndTheOffset)
{
    const struct {
        const char* File;
        // The start of the message. Offsets count from the beginning of the file: the plane count
        // of the icon is at 6 + 16 + 12 = 34, after the file header, one directory entry and
        // twelve bytes of info header.
        const char* Message;
    } rows[] = {
        {"bmp-odd-bit-count.bmp", "BMP: info header at offset 28: 7 bits per pixel are not supported"},
        {"bmp-pixels-cut.bmp", "BMP: pixels at offset 54: needs 1960 bytes, has 196"},
        {"bmp-colour-table-cut.bmp", "BMP: colour table at offset 498: needs 4 bytes, has 2"},
        {"ico-entry-outside.ico",
         "ICO: directory entry 0 at offset 6: image at offset 4294967040 with 92 bytes lies outside the file"},
        {"ico-dib-planes.ico", "ICO: info header at offset 34: plane count 2, needs 1"},
        {"gif-cut-in-image-data.gif", "GIF: image data of frame 2 at offset 113: the file ends at offset 120 inside it"},
        {"gif-defective-image-data.gif", "GIF: image data of frame 2 at offset 113: "},
    };
    for (const auto& row : rows) {
        TMemoryStream file;
        file.LoadFromFile(std::string(VISTRA_TEST_DATA) + "/hostile/" + row.File);
        TPicture picture;
        try {
            picture.LoadFromStream(file);
            ADD_FAILURE() << row.File << " was accepted";
        } catch (const EInvalidGraphic& e) {
            // Searching backwards from position 0 can match only at the very start, so 0 means
            // that the message begins with the expected text. Whatever follows is left open, as in
            // the last row.
            EXPECT_EQ(e.Message().rfind(row.Message, 0), 0u) << row.File << ": " << e.Message();
        }
    }
}
