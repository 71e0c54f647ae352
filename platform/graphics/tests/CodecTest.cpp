// Picture codecs against an independent reader and writer (python3-pil), and against hostile bytes.
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GifImage.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PngImage.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace {

// Test cases run as parallel processes: each works in a folder of its own,
// removed when the process ends.
const testsupport::TempFolder& scratchFolder()
{
    // The folder is made on the first call and shared by later ones, so a file written through
    // tempPath is found again by the next peer script in the same process.
    static const testsupport::TempFolder folder("graphics");
    return folder;
}

// Runs a Python script with python3-pil and returns what it prints.
std::string runPeer(const std::string& script)
{
    // Successive calls overwrite the same peer.py, so scripts must run one after another:
    // RunCommand has to be done with one before the next is written.
    const std::string file = scratchFolder() / "peer.py";
    testsupport::WriteFile(file, script);
    std::string output;
    // An ASSERT cannot be used in a function that returns a value. A failing script is therefore
    // reported here with its output, and the caller goes on to compare that output as well.
    EXPECT_EQ(0, testsupport::RunCommand("/usr/bin/python3 " + file, &output)) << output;
    return output;
}

std::string tempPath(const std::string& name) { return scratchFolder() / name; }

// A small picture with distinct colours in its corners and a clear pixel when asked.
std::unique_ptr<TBitmap> testPattern(bool alpha)
{
    // Seven pixels of three bytes make 21 bytes, which a BMP row pads to 24, so the odd width
    // brings row padding into the test.
    auto result = std::make_unique<TBitmap>(7, 5);
    TBitmap& bitmap = *result;
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(Rect(0, 0, 7, 5));
    canvas->SetPixels(0, 0, clRed);
    canvas->SetPixels(6, 0, clLime);
    canvas->SetPixels(0, 4, clBlue);
    // TColor keeps red in the lowest byte: 0x336699 is red 0x99, green 0x66, blue 0x33, and the
    // peer prints it as 996633ff.
    canvas->SetPixels(6, 4, static_cast<TColor>(0x336699));
    if (alpha) {
        // The format changes after the drawing, so the conversion must keep the pixels. ScanLine
        // is asked for afterwards because the row is written as four-byte pixels.
        bitmap.SetPixelFormat(pf32bit);
        TRGBQuad* row = bitmap.ScanLine(2);
        // Pixel (3, 2) is the centre of the 7 x 5 picture and the last point that describeImage
        // samples.
        row[3] = {0, 0, 0, 0};
    } else {
        bitmap.SetPixelFormat(pf24bit);
    }
    return result;
}

// Needs PATH to be defined in front of it. The first line printed holds format, width, height and
// frame count, with 1 for formats that have no n_frames. Five lines such as "6,4=996633ff" follow,
// in the order red, green, blue, alpha.
constexpr const char* describeImage = R"(
from PIL import Image
im = Image.open(PATH)
print(im.format, im.size[0], im.size[1], getattr(im, 'n_frames', 1))
rgba = im.convert('RGBA')
for x, y in [(0, 0), (6, 0), (0, 4), (6, 4), (3, 2)]:
    print('%d,%d=%02x%02x%02x%02x' % ((x, y) + rgba.getpixel((x, y))))
)";

std::string describe(const std::string& path)
{
    // The path goes between single quotes as it stands, so it must hold no quote or backslash.
    return runPeer("PATH = '" + path + "'\n" + describeImage);
}

void expectRoundTrip(TGraphic& graphic, const std::string& file, const std::string& expected)
{
    graphic.SaveToFile(file);
    EXPECT_EQ(describe(file), expected) << file;
}

} // namespace

TEST(Codecs, OurFilesReadByPil)
{
    REQUIRE_PEER("python3-pil");
    // The two expected texts differ only in the centre pixel: opaque white here, fully clear in
    // the other.
    const std::string opaque = "0,0=ff0000ff\n6,0=00ff00ff\n0,4=0000ffff\n6,4=996633ff\n3,2=ffffffff\n";
    const std::string clear = "0,0=ff0000ff\n6,0=00ff00ff\n0,4=0000ffff\n6,4=996633ff\n3,2=00000000\n";

    std::unique_ptr<TBitmap> ownBmp = testPattern(false);
    TBitmap& bmp = *ownBmp;
    expectRoundTrip(bmp, tempPath("vistra-rt.bmp"), "BMP 7 5 1\n" + opaque);
    std::unique_ptr<TBitmap> ownBmp32 = testPattern(true);
    TBitmap& bmp32 = *ownBmp32;
    // The comma operator saves the file first and then yields its path, so describe reads a
    // finished file.
    std::string bmp32Text = describe((bmp32.SaveToFile(tempPath("vistra-rt32.bmp")), tempPath("vistra-rt32.bmp")));
    // The text looked for ends before the two alpha digits, so the check holds the colour of the
    // clear pixel but not the alpha the peer reports for a 32-bit BMP.
    EXPECT_NE(bmp32Text.find("3,2=000000"), std::string::npos) << bmp32Text;

    TPngImage png;
    png.Assign(&bmp);
    expectRoundTrip(png, tempPath("vistra-rt.png"), "PNG 7 5 1\n" + opaque);
    // The same object held an opaque picture a moment ago, so this also shows that a second Assign
    // replaces it, alpha included.
    png.Assign(&bmp32);
    expectRoundTrip(png, tempPath("vistra-rt-alpha.png"), "PNG 7 5 1\n" + clear);

    TGIFImage gif;
    // The first frame has the clear centre and the second a black one, so the two can be told
    // apart. describe looks at the first frame, hence the clear text with a frame count of 2.
    gif.AddFrame(bmp32, 100);
    std::unique_ptr<TBitmap> second = testPattern(false);
    second->Canvas()->SetPixels(3, 2, clBlack);
    gif.AddFrame(*second, 250);
    gif.SaveToFile(tempPath("vistra-rt.gif"));
    EXPECT_EQ(describe(tempPath("vistra-rt.gif")), "GIF 7 5 2\n" + clear);
    // GIF stores delays in hundredths of a second, so 250 milliseconds become 25 and come back
    // without loss.
    EXPECT_EQ(runPeer("from PIL import Image\nim = Image.open('" + tempPath("vistra-rt.gif") +
                      "')\nim.seek(1)\nprint(im.info['duration'], im.convert('RGBA').getpixel((3, 2)))\n"),
              "250 (0, 0, 0, 255)\n");

    TIcon icon;
    icon.Assign(&bmp32);
    expectRoundTrip(icon, tempPath("vistra-rt.ico"), "ICO 7 5 1\n" + clear);

    TJPEGImage jpeg;
    // JPEG is lossy, so one flat colour is used and the middle is sampled with a tolerance.
    // 0x3070B0 is red 0xB0, green 0x70, blue 0x30, and each channel may be off by at most 5.
    TBitmap flat(16, 16);
    flat.Canvas()->Brush()->SetColor(static_cast<TColor>(0x3070B0));
    flat.Canvas()->FillRect(Rect(0, 0, 16, 16));
    jpeg.Assign(&flat);
    jpeg.SaveToFile(tempPath("vistra-rt.jpg"));
    std::string jpegText = runPeer("from PIL import Image\nim = Image.open('" + tempPath("vistra-rt.jpg") +
                                   "')\nr, g, b = im.getpixel((8, 8))\nprint(im.format, im.size, abs(r - 0xB0) < 6 "
                                   "and abs(g - 0x70) < 6 and abs(b - 0x30) < 6)\n");
    EXPECT_EQ(jpegText, "JPEG (16, 16) True\n");
}

TEST(Codecs, JpegLaysTransparentPixelsOverWhite)
{
    REQUIRE_PEER("python3-pil");
    // Left half clear, right half blue at half alpha (rows hold premultiplied colours); blocks of
    // eight keep JPEG's subsampling away from the samples.
    TBitmap bitmap(16, 16);
    bitmap.SetPixelFormat(pf32bit);
    for (int y = 0; y < 16; ++y) {
        TRGBQuad* row = bitmap.ScanLine(y);
        // The order is blue, green, red, alpha. Full blue at alpha 128 is stored premultiplied as
        // 128. Over white, the remaining 127/255 adds 127 to each channel, which gives red 127,
        // green 127 and blue 255, the colour expected below.
        for (int x = 0; x < 16; ++x) row[x] = x < 8 ? TRGBQuad{0, 0, 0, 0} : TRGBQuad{128, 0, 0, 128};
    }
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    jpeg.SaveToFile(tempPath("vistra-over-white.jpg"));
    EXPECT_EQ(runPeer("from PIL import Image\nim = Image.open('" + tempPath("vistra-over-white.jpg") +
                      "')\nnear = lambda p, q: all(abs(a - b) < 6 for a, b in zip(p, q))\n"
                      "print(near(im.getpixel((3, 8)), (255, 255, 255)), near(im.getpixel((12, 8)), (127, 127, 255)))\n"),
              "True True\n");
}

TEST(Codecs, PilFilesReadByUs)
{
    REQUIRE_PEER("python3-pil");
    const std::string dir = tempPath("vistra-pil");
    std::filesystem::create_directories(dir);
    // Each file holds the same picture of 4 x 3 blocks of 8 pixels: red, green,
    // blue, white in the top row, grey below with one clear block where the
    // format has alpha. Blocks keep JPEG's subsampling away from the samples.
    std::string made = runPeer("D = '" + dir + R"('
from PIL import Image
small = Image.new('RGBA', (4, 3), (128, 128, 128, 255))
for x, c in enumerate([(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255)]):
    small.putpixel((x, 0), c)
small.putpixel((1, 1), (0, 0, 0, 0))
im = small.resize((32, 24), Image.NEAREST)
rgb = im.convert('RGB')
rgb.save(D + '/rgb24.bmp')
rgb.convert('P', palette=Image.ADAPTIVE).save(D + '/pal8.bmp')
im.save(D + '/rgba.png')
rgb.convert('L').save(D + '/grey.png')
im.save(D + '/rgba.gif')
rgb.save(D + '/interlaced.gif', interlace=True)
rgb.save(D + '/plain.jpg', quality=95)
rgb.save(D + '/progressive.jpg', quality=95, progressive=True)
rgb.convert('CMYK').save(D + '/cmyk.jpg', quality=95)
im.save(D + '/sizes.ico', sizes=[(16, 12), (32, 24)])
f2 = rgb.copy(); f2.paste((0, 0, 0), (0, 0, 8, 8))
rgb.save(D + '/anim.gif', save_all=True, append_images=[f2], duration=[70, 130], loop=0)
print('ok')
)");
    // The script prints ok after its last save, so a failed save stops the test here instead of
    // showing up as a load error below.
    ASSERT_EQ(made, "ok\n");

    struct Row {
        const char* File;
        // Exact asks for the very colours, which also suits the palette formats because the
        // picture has only a handful of them. Alpha says that the clear block must survive
        // loading.
        bool Exact, Alpha;
    } rows[] = {{"rgb24.bmp", true, false},     {"pal8.bmp", true, false},   {"rgba.png", true, true},
                {"grey.png", false, false},     {"rgba.gif", true, true},    {"interlaced.gif", true, false},
                {"plain.jpg", false, false},    {"progressive.jpg", false, false}, {"cmyk.jpg", false, false},
                {"sizes.ico", true, true},      {"anim.gif", true, false}};
    for (const auto& row : rows) {
        // Adds the file name to failures inside the loop, since the checks in near print only
        // block positions.
        SCOPED_TRACE(row.File);
        TPicture picture;
        ASSERT_NO_THROW(picture.LoadFromFile(dir + "/" + row.File));
        // For sizes.ico this also shows that the 32 x 24 image is taken and not the 16 x 12 one
        // stored beside it.
        EXPECT_EQ(picture.Width(), 32);
        EXPECT_EQ(picture.Height(), 24);
        TBitmap bitmap;
        bitmap.Assign(picture.Graphic());
        TCanvas* canvas = bitmap.Canvas();
        // Takes block positions, not pixels, and samples the middle of the block: block (3, 0) is
        // read at pixel (28, 4).
        auto near = [&](int x, int y, TColor want) {
            TColorRef got = static_cast<TColorRef>(canvas->Pixels(x * 8 + 4, y * 8 + 4));
            int tolerance = row.Exact ? 0 : 40;
            EXPECT_NEAR(GetRValue(got), GetRValue(static_cast<TColorRef>(want)), tolerance) << x << "," << y;
            EXPECT_NEAR(GetGValue(got), GetGValue(static_cast<TColorRef>(want)), tolerance) << x << "," << y;
            EXPECT_NEAR(GetBValue(got), GetBValue(static_cast<TColorRef>(want)), tolerance) << x << "," << y;
        };
        // In the grey file red, green and blue have become shades of grey, so only white and the
        // grey block can still be compared.
        if (std::string(row.File) != "grey.png") {
            near(0, 0, clRed);
            near(1, 0, clLime);
            near(2, 0, clBlue);
        }
        near(3, 0, clWhite);
        near(0, 2, static_cast<TColor>(0x808080));
        if (row.Alpha) {
            // Pixel (12, 12) is the middle of block (1, 1), the one the script made clear.
            EXPECT_EQ(bitmap.ScanLine(12)[12].rgbReserved, 0);
        }
    }
    // Read again as a TGIFImage, because frames, delays and the loop count are not reachable
    // through the picture used above.
    TGIFImage anim;
    anim.LoadFromFile(dir + "/anim.gif");
    ASSERT_EQ(anim.FrameCount(), 2);
    EXPECT_EQ(anim.FrameDelay(0), 70);
    EXPECT_EQ(anim.FrameDelay(1), 130);
    EXPECT_EQ(anim.LoopCount(), 0);
    // The script painted the top left block black in the second frame, while in the first it is
    // still red.
    EXPECT_EQ(anim.Frame(1).ScanLine(0)[0].rgbRed, 0);
    EXPECT_EQ(anim.Frame(0).ScanLine(0)[0].rgbRed, 255);
    TIcon icon;
    icon.LoadFromFile(dir + "/sizes.ico");
    EXPECT_EQ(icon.ImageCount(), 2);
}

TEST(Codecs, BitmapKeepsItsFormInAPictureStream)
{
    std::unique_ptr<TBitmap> bitmap = testPattern(false);
    TPicture picture;
    picture.SetGraphic(bitmap.get());
    TMemoryStream data;
    picture.WriteData(data);
    // A marker behind the picture: if ReadData took too many or too few bytes, the five bytes read
    // at the end would not be this word.
    data.WriteString("after");
    data.SetPosition(0);
    // No graphic is given to the copy beforehand, so the class to create has to come from the
    // stream.
    TPicture copy;
    copy.ReadData(data);
    ASSERT_NE(copy.Graphic(), nullptr);
    EXPECT_EQ(copy.Graphic()->ClassName(), "TBitmap");
    EXPECT_EQ(copy.Bitmap()->Canvas()->Pixels(6, 4), static_cast<TColor>(0x336699));
    char tail[5];
    data.ReadBuffer(tail, 5);
    EXPECT_EQ(std::string(tail, 5), "after") << "the picture reads only its own bytes";
}

TEST(Codecs, LoadingABadFileKeepsThePicture)
{
    TPngImage png;
    std::unique_ptr<TBitmap> bitmap = testPattern(false);
    png.Assign(bitmap.get());
    TMemoryStream bad;
    // The first eight bytes are the correct PNG signature, so the data is recognised as PNG and
    // fails only in what follows.
    bad.WriteString("\x89PNG\r\n\x1A\nrubbish");
    bad.SetPosition(0);
    EXPECT_THROW(png.LoadFromStream(bad), EInvalidGraphic);
    // The width is still that of the test pattern, so the failed load did not replace or empty the
    // picture.
    EXPECT_EQ(png.Width(), 7);
    TPicture picture;
    TMemoryStream unknown;
    unknown.WriteString("plain text, not a picture");
    unknown.SetPosition(0);
    EXPECT_THROW(picture.LoadFromStream(unknown), EInvalidGraphic);
}

// Noise does not compress: its PNG file is larger than its pixels, and every pixel comes back.
TEST(Codecs, PngOfNoiseKeepsEveryPixel)
{
    TBitmap noise(97, 61);
    noise.SetPixelFormat(pf24bit);
    // A fixed seed gives the same noise on every run. The unsigned arithmetic wraps at 32 bits,
    // which the language defines.
    std::uint32_t seed = 12345;
    for (int y = 0; y < noise.Height(); ++y)
        for (int x = 0; x < noise.Width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The lowest byte of the seed is left out because the low bits of such a generator
            // repeat quickly: the lowest one merely alternates.
            noise.ScanLine(y)[x] = {static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 16),
                                    static_cast<std::uint8_t>(seed >> 24), 255};
        }
    TPngImage png;
    png.Assign(&noise);
    TMemoryStream file;
    png.SaveToStream(file);
    // 97 x 61 pixels of three bytes are 17751 bytes.
    EXPECT_GT(file.Size(), int64_t{97} * 61 * 3);
    file.SetPosition(0);
    TPngImage back;
    back.LoadFromStream(file);
    TBitmap pixels;
    pixels.Assign(&back);
    // The sizes are asserted first, so the loops below stay within the rows of both bitmaps.
    ASSERT_EQ(pixels.Width(), 97);
    ASSERT_EQ(pixels.Height(), 61);
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 97; ++x) {
            const TRGBQuad want = noise.ScanLine(y)[x], got = pixels.ScanLine(y)[x];
            // An ASSERT stops at the first wrong pixel instead of reporting up to 5917 of them.
            // Alpha is not compared, as the source has 24 bits.
            ASSERT_TRUE(want.rgbRed == got.rgbRed && want.rgbGreen == got.rgbGreen && want.rgbBlue == got.rgbBlue)
                << "at " << x << "," << y;
        }
}
