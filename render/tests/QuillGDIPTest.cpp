// The drawing wrappers: status keeping, start-up on demand, colour helpers, path-gradient colours and platform-font text.
#include "render/QuillGDIP.h"

#include "testsupport/GoldenImage.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"

#include "platform/classes/Streams.h"
#include "platform/gdiplus/GdiPlusFlat.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A white bitmap with a surface over its canvas.
struct Drawing {
    // Graphics is built from the handle of Bitmap's canvas, so Bitmap must stay declared before
    // it: members are initialised in order of declaration and destroyed in reverse.
    explicit Drawing(int width = 200, int height = 60) : Bitmap(width, height), Graphics(Bitmap.Canvas()->Handle()) {}
    TColor At(int x, int y) const
    {
        // The pixel's channels are repacked with red in the lowest byte, the order of TColor. Pure
        // red thus becomes 0x0000FF and compares equal to clRed.
        const TRGBQuad& q = Bitmap.ScanLine(y)[x];
        return static_cast<TColor>(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    }
    // Lists the pixels row by row from the top, so two drawings of the same size can be compared
    // with a single equality.
    std::vector<TColor> Pixels() const
    {
        std::vector<TColor> all;
        for (int y = 0; y < Bitmap.Height(); ++y)
            for (int x = 0; x < Bitmap.Width(); ++x) all.push_back(At(x, y));
        return all;
    }
    bool Blank() const
    {
        for (TColor c : Pixels())
            if (c != clWhite) return false;
        return true;
    }
    TBitmap Bitmap;
    TGPGraphics Graphics;
};

// The caller owns the font and must keep it alive while its raw pointer is in use by the drawing
// calls.
std::unique_ptr<TFont> fontOf(const char* name, int size, TFontStyles style = {})
{
    auto font = std::make_unique<TFont>();
    font->SetName(name);
    font->SetSize(size);
    font->SetStyle(style);
    return font;
}

} // namespace

TEST(QuillGDIP, LastStatusKeepsTheFailureUntilRead)
{
    // The determinant is 1 * 4 - 2 * 2 = 0, so the matrix has no inverse and Invert must fail.
    TGPMatrix singular(1, 2, 2, 4, 0, 0);
    EXPECT_EQ(singular.Invert(), InvalidParameter);
    // A later success returns Ok for itself but does not overwrite the failure being kept.
    EXPECT_EQ(singular.Translate(1, 1), Ok);
    EXPECT_EQ(singular.GetLastStatus(), InvalidParameter);
    // Reading the status resets it, so the second read gives Ok.
    EXPECT_EQ(singular.GetLastStatus(), Ok);
}

TEST(QuillGDIP, FailedObjectsReportStatusesAndNeverRaise)
{
    TGPFontFamily missing("No Such Face");
    EXPECT_EQ(missing.GetLastStatus(), FontFamilyNotFound);
    // The family object exists although its face was not found; the font made from it fails in
    // turn with a status of its own.
    TGPFont font(&missing, 10);
    EXPECT_EQ(font.GetLastStatus(), InvalidParameter);
    // The cast picks the constructor that takes an image, since a bare nullptr would not say which
    // pointer type is meant.
    TGPGraphics noSurface(static_cast<TGPImage*>(nullptr));
    EXPECT_EQ(noSurface.GetLastStatus(), Ok) << "nothing was attempted";
    TGPSolidBrush brush(0xFF000000);
    TGPRectF box;
    EXPECT_EQ(noSurface.DrawString("text", -1, &font, TGPRectF{0, 0, 10, 10}, &brush), InvalidParameter);
    EXPECT_EQ(noSurface.MeasureString("text", -1, &font, TGPRectF{0, 0, 10, 10}, box), InvalidParameter);
    // Both the surface and the brush are missing here, and the call still answers with a status.
    EXPECT_EQ(noSurface.FillRectangle(nullptr, 0.0f, 0.0f, 1.0f, 1.0f), InvalidParameter);
    EXPECT_EQ(noSurface.GetLastStatus(), InvalidParameter);
    TGPBrush plain;
    EXPECT_EQ(plain.GetLastStatus(), NotImplemented);
    // A typed variable serves the same purpose as a cast: it selects the stream constructor for a
    // null argument.
    TStream* noStream = nullptr;
    TGPImage image(noStream);
    EXPECT_EQ(image.GetFormat(), ifUndefined);
    EXPECT_EQ(image.GetWidth(), 0u);
}

TEST(QuillGDIP, AllocationAfterShutDownStartsTheLibraryAgain)
{
    // From here until the next wrapper is created the library is down, which the null result of
    // GdipAlloc confirms. Creating a wrapper before that check would restart it and defeat the
    // test.
    GdiplusShutdown(render::GdiplusToken());
    EXPECT_EQ(GdipAlloc(8), nullptr);
    // Constructing the matrix is what starts the library again, and the flat allocation below then
    // works too. The library is also left running for the tests that follow.
    auto matrix = std::make_unique<TGPMatrix>();
    EXPECT_EQ(matrix->GetLastStatus(), Ok);
    EXPECT_TRUE(matrix->IsIdentity());
    void* block = GdipAlloc(8);
    EXPECT_NE(block, nullptr);
    GdipFree(block);
}

TEST(QuillGDIP, ColourConversions)
{
    EXPECT_EQ(ColorToOpaqueARGB(clRed), 0xFFFF0000u);
    // TColor holds blue, green and red from high to low byte: 0x33 is blue, 0x66 green and 0x99
    // red. Swapped into ARGB order with full alpha this gives 0xFF996633.
    EXPECT_EQ(ColorToOpaqueARGB(0x00336699), 0xFF996633u);
    const TColorRef face = GetSysColor(COLOR_BTNFACE);
    // A system colour is an index and not a colour value, so it has to be looked up first; the
    // expected value is built from the same lookup.
    EXPECT_EQ(ColorToOpaqueARGB(clBtnFace), PackOpaqueRGB(GetRValue(face), GetGValue(face), GetBValue(face)));
    constexpr ARGB packed = PackARGB(0x12, 0x34, 0x56, 0x78);
    // Checked at compile time, so the packing helpers must remain usable in constant expressions.
    static_assert(packed == 0x12345678u);
    static_assert(ARGBRed(packed) == 0x34 && ARGBGreen(packed) == 0x56 && ARGBBlue(packed) == 0x78);
    EXPECT_EQ(NewGPRectF(1, 2, 3, 4).Height, 4.0f);
    EXPECT_EQ(NewGPPoint(5, 6).Y, 6);
}

TEST(QuillGDIP, MatrixRotatesAboutAPointAndReadsItsOffsets)
{
    TGPMatrix matrix;
    matrix.Translate(3, 4);
    EXPECT_FLOAT_EQ(matrix.OffsetX(), 3);
    EXPECT_FLOAT_EQ(matrix.OffsetY(), 4);
    // Without the reset the translation by (3, 4) would still be part of the matrix and shift the
    // rotated point.
    matrix.Reset();
    matrix.RotateAt(90, TGPPointF{10, 10});
    TGPPointF p{20, 10};
    // The point lies 10 to the right of the centre (10, 10). With y growing downwards, a turn by
    // 90 degrees puts it 10 below the centre, at (10, 20).
    matrix.TransformPoints(&p);
    EXPECT_NEAR(p.X, 10, 1e-4);
    EXPECT_NEAR(p.Y, 20, 1e-4);
    std::unique_ptr<TGPMatrix> copy = matrix.Clone();
    copy->Invert();
    // The inverse of the clone takes the point back to x = 20, which shows that the clone carried
    // the rotation over.
    copy->TransformPoints(&p);
    EXPECT_NEAR(p.X, 20, 1e-4);
}

TEST(QuillGDIP, SurroundColoursAreCheckedAgainstThePath)
{
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF{0, 0, 10, 10});
    TGPPathGradientBrush brush(&path);
    // A rectangle's path has four points, and that number is the limit for the surround colours
    // below.
    ASSERT_EQ(brush.GetPointCount(), 4);
    const ARGB four[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000};
    int count = 4;
    ASSERT_EQ(brush.SetSurroundColors(four, count), Ok);
    const ARGB five[5] = {1, 2, 3, 4, 5};
    count = 5;
    // Five colours for four points are refused as a whole; the reads further down show that none
    // of them was stored.
    EXPECT_EQ(brush.SetSurroundColors(five, count), InvalidParameter);
    EXPECT_EQ(brush.SetSurroundColors(nullptr, count), InvalidParameter);

    ARGB read[4] = {};
    // Room for three entries is one too few for the four colours, which is reported differently
    // from a null array.
    int room = 3;
    EXPECT_EQ(brush.GetSurroundColors(read, room), InsufficientBuffer);
    EXPECT_EQ(brush.GetSurroundColors(nullptr, room), InvalidParameter);
    room = 4;
    ASSERT_EQ(brush.GetSurroundColors(read, room), Ok);
    EXPECT_EQ(read[1], 0xFF00FF00u) << "the refused colours changed nothing";
    EXPECT_EQ(read[3], 0xFF000000u);
}

TEST(QuillGDIP, PenHandsBackAWrapperOfItsFillKind)
{
    TGPPen solid(0xFF102030, 2);
    // The smart pointer returned by GetBrush lives until the end of the full expression, so the
    // raw pointer is valid for the cast and is not kept beyond it.
    EXPECT_NE(dynamic_cast<TGPSolidBrush*>(solid.GetBrush().get()), nullptr);
    TGPLinearGradientBrush gradient(TGPRectF{0, 0, 10, 10}, 0xFF000000, 0xFFFFFFFF, LinearGradientModeVertical);
    TGPPen shaded(&gradient, 2);
    // The wrapper's class has to follow the kind of fill the pen was made with, so callers can
    // cast it to reach the members of that kind.
    EXPECT_NE(dynamic_cast<TGPLinearGradientBrush*>(shaded.GetBrush().get()), nullptr);
    shaded.SetDashStyle(DashStyleDot);
    EXPECT_EQ(shaded.GetDashStyle(), DashStyleDot);
    EXPECT_EQ(solid.GetPenType(), PenTypeSolidColor);
    EXPECT_EQ(shaded.GetPenType(), PenTypeLinearGradient);
}

TEST(QuillGDIP, MakeFontFallsBackToArialAndDropsStrikeOut)
{
    Drawing d;
    const auto unknown = fontOf("No Such Face", 10), arial = fontOf("Arial", 10), courier = fontOf("Courier New", 10);
    EXPECT_EQ(d.Graphics.TextWidth("Sample text", unknown.get()), d.Graphics.TextWidth("Sample text", arial.get()));
    // Courier New must measure differently, otherwise equal widths for the unknown face and Arial
    // would prove nothing.
    EXPECT_NE(d.Graphics.TextWidth("Sample text", courier.get()), d.Graphics.TextWidth("Sample text", arial.get()));
    EXPECT_EQ(d.Graphics.TextWidth("", arial.get()), 0);
    EXPECT_GT(d.Graphics.TextHeight("Sample", arial.get()), 10);

    Drawing plain, struck;
    const auto regular = fontOf("Arial", 14), strikeOut = fontOf("Arial", 14, TFontStyles{fsStrikeOut});
    // Each call gets its own rectangle, because DrawText writes the extent of the text back into
    // it.
    TRect r1{5, 5, 200, 60}, r2 = r1;
    plain.Graphics.DrawText("Struck", -1, r1, regular.get(), 0, clNone);
    struck.Graphics.DrawText("Struck", -1, r2, strikeOut.get(), 0, clNone);
    // Rules out two blank drawings, which would also compare equal below.
    EXPECT_FALSE(plain.Blank());
    EXPECT_EQ(plain.Pixels(), struck.Pixels());
}

TEST(QuillGDIP, DrawTextCalculatingDrawsNothingAndMeasuresTrailingSpaces)
{
    Drawing d;
    const auto font = fontOf("Arial", 10);
    // The rectangles start without any size; calculating keeps their top left corner and sets the
    // right and bottom from the text.
    TRect bare{10, 10, 10, 10}, spaced = bare;
    const int height = d.Graphics.DrawText("ab", -1, bare, font.get(), GPDrawTextCalcRect, clNone);
    d.Graphics.DrawText("ab ", -1, spaced, font.get(), GPDrawTextCalcRect, clNone);
    EXPECT_TRUE(d.Blank());
    // The return value is the height of the text, the same as that of the calculated rectangle.
    EXPECT_EQ(height, bare.Bottom - bare.Top);
    EXPECT_GT(height, 10);
    EXPECT_GT(spaced.Right, bare.Right + 1) << "the trailing space is counted";

    // The extent is the measured box less the inset for the font's size.
    struct Case {
        int Size, Inset;
    };
    // The inset grows with the font: 2 at 8 points, 3 at 9 and 6 at 14. A measured width of 50.4
    // at 8 points would give 48.4, rounded to 48.
    for (Case c : {Case{8, 2}, Case{9, 3}, Case{14, 6}}) {
        const auto sized = fontOf("Arial", c.Size);
        std::unique_ptr<TGPFont> gpFont = d.Graphics.MakeFont(sized.get());
        TGPRectF box;
        // The layout is 1000 wide so that the word stays on one line, and the width measured is
        // that of the text and not of the layout.
        d.Graphics.MeasureString("Extent", -1, gpFont.get(), TGPRectF{0, 0, 1000, 0}, box);
        TRect r{0, 0, 0, 0};
        d.Graphics.DrawText("Extent", -1, r, sized.get(), GPDrawTextCalcRect, clNone);
        // The rectangle starts at 0, so Right is the width itself.
        EXPECT_EQ(r.Right, std::lround(box.Width - c.Inset)) << c.Size << " points";
    }
}

TEST(QuillGDIP, DrawTextFillsTheBackgroundBehindTheText)
{
    Drawing d;
    const auto font = fontOf("Arial", 10);
    TRect r{10, 10, 10, 10};
    // The length of 1 draws only the first letter. The empty rectangle is grown to the text even
    // though no calculation flag is given, and the checks below depend on its new edges.
    d.Graphics.DrawText("Mm", 1, r, font.get(), 0, clYellow);
    EXPECT_EQ(d.At(10, 12), clWhite) << "the fill starts one pixel in";
    EXPECT_EQ(d.At(11, 12), clYellow);
    EXPECT_EQ(d.At(r.Right - 1, r.Bottom - 1), clYellow);
    EXPECT_EQ(d.At(r.Right + 4, r.Top + 2), clWhite);
    bool inked = false;
    for (int x = r.Left; x < r.Right; ++x)
        for (int y = r.Top; y < r.Bottom; ++y) inked |= d.At(x, y) != clYellow && d.At(x, y) != clWhite;
    EXPECT_TRUE(inked) << "the text is drawn over the fill";

    TRect wide{10, 10, 10, 10};
    Drawing other;
    other.Graphics.DrawText("Mm", -1, wide, font.get(), GPDrawTextCalcRect, clNone);
    // The same start with the full text reaches further right, so the first call cannot have drawn
    // both letters.
    EXPECT_GT(wide.Right, r.Right) << "len limits the text to its first character";
}

TEST(QuillGDIP, ImagesReportTheirKindAndPixels)
{
    TMemoryStream png;
    png.LoadFromFile(std::string(VISTRA_SOURCE_DIR) + "/platform/gdiplus/tests/data/alpha.png");
    // The wrapper reads from the stream's current position, so the position is set to the start
    // explicitly.
    png.SetPosition(0);
    TGPBitmap bitmap(&png);
    EXPECT_EQ(bitmap.GetFormat(), ifPNG);
    EXPECT_TRUE(bitmap.HasAlphaChannel());
    EXPECT_FALSE(bitmap.HasPalette());
    EXPECT_EQ(bitmap.GetPixelDepth(), 32u);
    ARGB pixel = 0;
    ASSERT_EQ(bitmap.GetPixel(0, 0, pixel), Ok);
    EXPECT_EQ(pixel, 0xFFFF0000u);
    // The point lies outside the image, so the call fails, and the failure is also kept for
    // GetLastStatus.
    EXPECT_EQ(bitmap.GetPixel(9, 9, pixel), InvalidParameter);
    EXPECT_EQ(bitmap.GetLastStatus(), InvalidParameter);

    // Drawing the image through a colour key leaves the keyed colour out.
    TGPImageAttributes attributes;
    // The lower and upper bounds are the same, so exactly one colour, opaque red, is keyed out.
    // The image's first pixel has that colour.
    attributes.SetColorKey(0xFFFF0000, 0xFFFF0000);
    Drawing d(4, 2);
    d.Graphics.DrawImage(&bitmap, TGPRectF{0, 0, 4, 2}, 0, 0, 4, 2, UnitPixel, &attributes);
    EXPECT_EQ(d.At(0, 0), clWhite);
    EXPECT_NE(d.At(3, 0), clWhite);

    // The same attributes applied to a palette: the keyed colour becomes clear, others stay.
    ColorPalette palette{0, {0xFFFF0000, 0xFF00FF00}};
    ASSERT_EQ(attributes.GetAdjustedPalette(palette, ColorAdjustTypeBitmap), Ok);
    // The top byte of an entry is its alpha, so zero means fully clear.
    EXPECT_EQ(palette.Entries[0] >> 24, 0u);
    EXPECT_EQ(palette.Entries[1], 0xFF00FF00u);
    ColorPalette brushes{0, {0xFFFF0000}};
    // The key was set for bitmaps, and asking for the brush adjustment leaves the same red entry
    // as it was.
    attributes.GetAdjustedPalette(brushes, ColorAdjustTypeBrush);
    EXPECT_EQ(brushes.Entries[0], 0xFFFF0000u) << "no settings for brushes";

    // As a platform bitmap over a background: opaque pixels stay, clear ones show the background.
    std::unique_ptr<TBitmap> flat;
    // The background is in ARGB order while the pixels are read back as TColor. The same digits
    // 0000FF therefore mean blue in the argument and red in the pixel checked below.
    ASSERT_EQ(bitmap.GetHBITMAP(0xFF0000FF, flat), Ok);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->Canvas()->Pixels(0, 0), TColor(0x0000FF));
    // A new bitmap starts with clear pixels, so only the background shows. The result replaces the
    // bitmap that flat held before.
    TGPBitmap clear(2, 2);
    ASSERT_EQ(clear.GetHBITMAP(0xFF0000FF, flat), Ok);
    EXPECT_EQ(flat->Canvas()->Pixels(1, 1), TColor(0xFF0000)) << "the blue background";

    EXPECT_EQ(bitmap.LoadStatus(), Ok);
    EXPECT_EQ(bitmap.SaveAdd(), NotImplemented) << "nothing was saved to add a frame to";
    TMemoryStream junk;
    junk.WriteBuffer("junk", 4);
    junk.SetPosition(0);
    TGPBitmap broken(&junk);
    // Read only for its side effect: it resets the last status, so the next check can show that
    // LoadStatus is kept separately.
    broken.GetLastStatus();
    EXPECT_NE(broken.LoadStatus(), Ok) << "kept after the last status was read";
}

TEST(QuillGDIP, TextOutlinesFillLikeText)
{
    TGPGraphicsPath path;
    TGPFontFamily arial("Arial");
    ASSERT_EQ(path.AddString("H", -1, &arial, FontStyleBold, 40, TGPPointF{0, 0}, nullptr), Ok);
    // An empty text is no error and adds nothing, while a missing family is refused.
    EXPECT_EQ(path.AddString("", -1, &arial, FontStyleRegular, 40, TGPPointF{0, 0}, nullptr), Ok);
    EXPECT_EQ(path.AddString("H", -1, nullptr, FontStyleRegular, 40, TGPPointF{0, 0}, nullptr), InvalidParameter);
    Drawing d(60, 60);
    TGPSolidBrush black(0xFF000000);
    d.Graphics.FillPath(&black, &path);
    // The stems of the H are inked, the space between them is not.
    int stemPixels = 0;
    // Each comparison adds 1 when the pixel is fully black. Row 12 crosses the stems above the
    // crossbar, so half-covered edge pixels do not count and the gap at x = 20 stays white.
    for (int x = 0; x < 60; ++x) stemPixels += d.At(x, 12) == clBlack;
    EXPECT_GE(stemPixels, 8);
    EXPECT_EQ(d.At(20, 12), clWhite);
}

TEST(QuillGDIP, ThumbnailScalesTheImage)
{
    TMemoryStream png;
    png.LoadFromFile(std::string(VISTRA_SOURCE_DIR) + "/platform/gdiplus/tests/data/alpha.png");
    png.SetPosition(0);
    TGPImage image(&png);
    std::unique_ptr<TGPImage> thumb = image.GetThumbnailImage(8, 4);
    EXPECT_EQ(thumb->GetLastStatus(), Ok);
    EXPECT_EQ(thumb->GetWidth(), 8u);
    EXPECT_EQ(thumb->GetHeight(), 4u);
    Drawing d(8, 4);
    d.Graphics.DrawImage(thumb.get(), 0, 0);
    // This pixel comes from the red top left corner of the source, so the scaled image still has
    // its content in place.
    EXPECT_EQ(d.At(1, 1), clRed);
    // A width of zero still returns an object, not null, so the status can be read from it
    // directly.
    EXPECT_EQ(image.GetThumbnailImage(0, 5)->GetLastStatus(), InvalidParameter);
}

TEST(QuillGDIP, TextureRepeatsItsImageAsTheWrapModeSays)
{
    TGPBitmap tile(2, 1);
    tile.SetPixel(0, 0, 0xFFFF0000);
    tile.SetPixel(1, 0, 0xFF0000FF);
    TGPTextureBrush repeated(&tile);
    Drawing d(8, 2);
    d.Graphics.FillRectangle(&repeated, 0.0f, 0.0f, 8.0f, 2.0f);
    // The tile is 2 pixels wide, so x = 4 falls on its first pixel (4 mod 2 = 0) and x = 5 on its
    // second. It is 1 pixel high, so row 1 repeats row 0.
    EXPECT_EQ(d.At(4, 0), clRed);
    EXPECT_EQ(d.At(5, 1), clBlue);

    TGPTextureBrush once(&tile, WrapModeClamp);
    // Clamping draws the tile once. Moved by 4 it covers only x = 4 and 5, which leaves 2 and 6
    // white.
    once.TranslateTransform(4, 0);
    Drawing clamped(8, 1);
    clamped.Graphics.FillRectangle(&once, 0.0f, 0.0f, 8.0f, 1.0f);
    EXPECT_EQ(clamped.At(4, 0), clRed);
    EXPECT_EQ(clamped.At(2, 0), clWhite);
    EXPECT_EQ(clamped.At(6, 0), clWhite);

    // The source rectangle takes just the second pixel, so the brush's image is 1 wide.
    TGPTextureBrush blueOnly(&tile, WrapModeTile, 1, 0, 1, 1);
    EXPECT_EQ(blueOnly.GetImage()->GetWidth(), 1u);
    // Starting at 1 with a width of 2 runs one pixel past the 2 pixel tile, so no brush is made.
    TGPTextureBrush outside(&tile, WrapModeTile, 1, 0, 2, 1);
    EXPECT_EQ(outside.GetLastStatus(), OutOfMemory);
    // The status was just read and so reset. This getter returns a default wrap mode, and its own
    // failure sets the status seen next.
    EXPECT_EQ(outside.GetWrapMode(), WrapModeTile);
    EXPECT_EQ(outside.GetLastStatus(), InvalidParameter) << "a brush that was never made";
}

TEST(QuillGDIP, HatchRepeatsItsPatternInTheTwoColours)
{
    TGPHatchBrush cross(HatchStyleCross, 0xFF000000, 0xFFFFFF00);
    ARGB fore = 0, back = 0;
    cross.GetForegroundColor(fore);
    cross.GetBackgroundColor(back);
    EXPECT_EQ(fore, 0xFF000000u);
    EXPECT_EQ(back, 0xFFFFFF00u);
    // The two names share one enumeration value, so the style reads back under the other name.
    EXPECT_EQ(cross.GetHatchStyle(), HatchStyleLargeGrid);
    Drawing d(16, 16);
    d.Graphics.FillRectangle(&cross, 0.0f, 0.0f, 16.0f, 16.0f);
    // The point (5, 8) lies on a horizontal line and (8, 5) on a vertical one, while (5, 5) falls
    // between them and shows the background colour.
    EXPECT_EQ(d.At(5, 8), clBlack) << "a grid line every 8 pixels";
    EXPECT_EQ(d.At(8, 5), clBlack);
    EXPECT_EQ(d.At(5, 5), clYellow);
    // The total is one past the last valid style, the smallest number above the range.
    TGPHatchBrush bad(static_cast<HatchStyle>(HatchStyleTotal), 0, 0);
    EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
    TGPPen pen(&cross);
    EXPECT_NE(dynamic_cast<TGPHatchBrush*>(pen.GetBrush().get()), nullptr);
}

TEST(QuillGDIP, SavedImagesReadBackInAnIndependentReader)
{
    REQUIRE_PEER("python3-pil");
    const testsupport::TempFolder folder("quillgdip");
    TGPBitmap bitmap(3, 1);
    // The third pixel is deliberately left unset: it must be saved as fully clear, (0, 0, 0, 0).
    // The second has alpha 0x80 and must come back as 128 with its green still 255.
    bitmap.SetPixel(0, 0, 0xFFFF0000);
    bitmap.SetPixel(1, 0, 0x8000FF00);
    const std::string file = folder / "saved.png";
    ASSERT_EQ(bitmap.Save(file, ifPNG), Ok);
    const std::string script = "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + file +
                               "').convert('RGBA'); print(*[im.getpixel((x, 0)) for x in range(3)])\"";
    std::string line;
    EXPECT_EQ(testsupport::RunCommand(script, &line), 0) << line;
    EXPECT_EQ(line, "(255, 0, 0, 255) (0, 255, 0, 128) (0, 0, 0, 0)\n");
    TMemoryStream stream;
    // The TIFF save is refused, so the PNG is still the last one that succeeded and SaveAdd
    // answers for that.
    EXPECT_EQ(bitmap.Save(&stream, ifTIFF), UnknownImageFormat);
    EXPECT_EQ(bitmap.SaveAdd(), NotImplemented) << "a PNG has one frame";

    // A GIF grows by a frame at each SaveAdd, with the pixels the image has then.
    const std::string gif = folder / "frames.gif";
    // The first frame is written with the third pixel still clear, which the reader shows as black
    // after conversion to RGB.
    ASSERT_EQ(bitmap.Save(gif, ifGIF), Ok);
    bitmap.SetPixel(2, 0, 0xFF0000FF);
    // Each frame takes the pixels at the moment of the call, so the colour has to be set before
    // it. Later changes do not reach frames already added: the result is black, blue, yellow.
    ASSERT_EQ(bitmap.SaveAdd(), Ok);
    bitmap.SetPixel(2, 0, 0xFFFFFF00);
    ASSERT_EQ(bitmap.SaveAdd(), Ok);
    const std::string frames = "/usr/bin/python3 -c \"from PIL import Image, ImageSequence; im = Image.open('" + gif +
                               "'); print(*[f.convert('RGB').getpixel((2, 0)) for f in ImageSequence.Iterator(im)])\"";
    EXPECT_EQ(testsupport::RunCommand(frames, &line), 0) << line;
    EXPECT_EQ(line, "(0, 0, 0) (0, 0, 255) (255, 255, 0)\n");
}

TEST(QuillGDIP, TextLooksAsTheMenusAndDropDownsDrawIt)
{
    Drawing d(220, 96);
    const auto font = fontOf("Tahoma", 9);
    std::unique_ptr<TGPFont> gpFont = d.Graphics.MakeFont(font.get());
    TGPSolidBrush black(ColorToOpaqueARGB(clBlack));
    TGPStringFormat menuFormat(StringFormatFlagsNoWrap);
    // With prefixes shown, a single ampersand underlines the letter after it and a double one
    // stands for the character itself, so the text reads File & Edit with the F underlined.
    menuFormat.SetHotkeyPrefix(HotkeyPrefixShow);
    menuFormat.SetLineAlignment(StringAlignmentCenter);
    menuFormat.SetAlignment(StringAlignmentCenter);
    d.Graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    d.Graphics.DrawString("&File && Edit", -1, gpFont.get(), TGPRectF{0, 0, 110, 24}, &menuFormat, &black);
    // The format object is shared, so changing its alignment affects only the calls that follow.
    // The same goes for the rendering hint on the surface.
    menuFormat.SetAlignment(StringAlignmentFar);
    d.Graphics.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    // The drawing is 220 wide and split in two halves of 110, so this shortcut ends at the right
    // edge of the picture.
    d.Graphics.DrawString("Ctrl+S", -1, gpFont.get(), TGPRectF{110, 0, 110, 24}, &menuFormat, &black);
    d.Graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    TRect r{4, 30, 4, 30};
    d.Graphics.DrawText("Highlighted ", -1, r, font.get(), 0, clAqua);
    const auto big = fontOf("Times New Roman", 16, TFontStyles{fsBold, fsItalic, fsUnderline});
    TRect large{4, 54, 4, 54};
    d.Graphics.DrawText("AM PM", -1, large, big.get(), 0, clNone);
    // The text was drawn through the canvas handle and not by the canvas itself, so the bitmap is
    // told about it before it is compared.
    d.Bitmap.PixelsChanged();
    testsupport::ExpectMatchesGolden(d.Bitmap, "gdiplus-text");
}
