// Images in a line of markup: their sources, sizes, hits, drawing, and BODY backgrounds.
#include "PictureTestFiles.h"

#include "render/HTMLImages.h"
#include "render/PictureContainer.h"

#include "platform/classes/Resources.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/ImageList.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

using render::DrawHTMLBackground;
using render::LayoutHTMLImage;
using render::THTMLImageSources;
using render::THTMLInlinePass;
using render::THTMLItemCallState;
using render::THTMLLinkState;
using render::testing::FixturePath;
using render::testing::LoadFixture;

namespace {

// Lays out one IMG tag at a time with LayoutHTMLImage, drawing on an image list, a container of
// named pictures and a cache of addresses, and checks the room taken, hits, text lift and pixels.
// The sources structure points at these fixture stores, so a test can change a store or a setting
// and see the effect in its next pass. The call state, link and lift also carry over between
// passes, which is why tests reset them in between. Backgrounds are drawn straight onto the same
// canvas, and the last test checks helper routines on bitmaps of its own.
class ImageLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = bitmap.Canvas();
        // None of the test pictures' checked pixels is black, so a black pixel means that nothing
        // was drawn there.
        canvas->Brush()->SetColor(clBlack);
        canvas->FillRect(TRect{0, 0, 200, 100});

        // Three 10 x 8 images: red, lime and blue.
        TBitmap strip(30, 8);
        const TColor colours[] = {clRed, clLime, clBlue};
        for (int i = 0; i < 3; ++i) {
            strip.Canvas()->Brush()->SetColor(colours[i]);
            strip.Canvas()->FillRect(TRect{i * 10, 0, i * 10 + 10, 8});
        }
        // The list holds images 10 wide, so the strip of 30 becomes the entries 0 to 2.
        images.Add(&strip, nullptr);

        for (const char* name : {"quad", "anim"}) {
            TPictureItem* item = container.Items()->Add();
            item->SetName(name);
            LoadFixture(*item->Picture(), name == std::string("quad") ? "quad.png" : "offset_frames.gif");
        }
        sources.Images = &images;
        sources.Container = &container;
        sources.Cache = &cache;
    }

    // One pass over a single IMG tag drawn at (DrawX, 5), the pass's left at 0.
    THTMLInlinePass Pass(const std::string& tag, bool painting = false, TPoint point = {-100, -100}, int drawX = 10)
    {
        THTMLInlinePass pass;
        pass.Canvas = canvas;
        pass.Painting = painting;
        pass.Top = 5;
        pass.Bottom = 40;
        pass.AvailableWidth = 200;
        // X and DrawX start level, so a test can read the width taken from either. The default
        // point lies far off the canvas and touches no image.
        pass.X = drawX;
        pass.DrawX = drawX;
        pass.Point = point;
        LayoutHTMLImage(pass, call, sources, link, tag, lift);
        return pass;
    }

    TBitmap bitmap{200, 100};
    TCanvas* canvas = nullptr;
    TImageList images{10, 8};
    TPictureContainer container{nullptr};
    THTMLPictureCache cache;
    THTMLImageSources sources;
    THTMLLinkState link;
    THTMLItemCallState call;
    // Starts at a value no alignment test expects from a lifted line, so that an untouched lift
    // can be recognised.
    int lift = -1;
};

} // namespace

TEST_F(ImageLine, SizeBySourceAndRequestedSize)
{
    struct Case {
        std::string tag;
        int width, height;
    };
    // A single given dimension scales the other with it: the 8 x 8 picture at WIDTH 16 becomes 16
    // x 16. With both given, the proportions are dropped, as in 10 x 3. A source that yields no
    // picture takes no room even when a WIDTH is given.
    const Case cases[] = {
        {R"(<IMG SRC="quad">)", 8, 8},
        {R"(<img src="QUAD" width="16">)", 16, 16},
        {R"(<IMG SRC="quad" HEIGHT="4">)", 4, 4},
        {R"(<IMG SRC="quad" WIDTH="10" HEIGHT="3">)", 10, 3},
        {R"(<IMG SRC="anim">)", 20, 10},
        {R"(<IMG SRC="idx:2">)", 10, 8},
        {R"(<IMG SRC="IDX:3">)", 0, 0},
        {R"(<IMG SRC="IDX:-1">)", 0, 0},
        {R"(<IMG SRC="missing" WIDTH="30">)", 0, 0},
        {R"(<IMG SRC="C:\pictures\quad.png">)", 0, 0},
        // System icons take their list's size, drawn or not.
        {R"(<IMG SRC="SSYS:3">)", 16, 16},
        {R"(<IMG SRC="LSYS:folder">)", 32, 32},
        {R"(<IMG SRC="http://example.invalid/a.png">)", 0, 0},
        {"<IMG SRC=\"file://" + FixturePath("quad.png") + "\">", 8, 8},
        {"<IMG SRC=\"FILE://" + FixturePath("make_pictures.py") + "\">", 0, 0},
        // A name inside another attribute's value is no attribute.
        {R"(<IMG SRC="quad" ALT="x WIDTH=" HEIGHT="16" WIDTH="4">)", 4, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto pass = Pass(c.tag);
        // The pass starts at 10, so the difference is the room the image took.
        EXPECT_EQ(pass.X - 10, c.width);
        EXPECT_EQ(pass.DrawX - 10, c.width);
        EXPECT_EQ(pass.LineHeight, c.height);
        EXPECT_FALSE(pass.Wrap);
    }
}

TEST_F(ImageLine, MissingStoresGiveNoRoom)
{
    // Clears the pointers to all three stores; each source kind below must then leave X at its
    // start of 10.
    sources = {};
    for (const char* tag : {R"(<IMG SRC="IDX:0">)", R"(<IMG SRC="quad">)", R"(<IMG SRC="FILE:///tmp/x.png">)"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(Pass(tag).X, 10);
    }
}

TEST_F(ImageLine, AddressIsLoadedOnceIntoTheCache)
{
    // The bytes begin with a GIF signature but do not hold a whole picture. They are static so
    // that the pointer given to RegisterResource stays valid after the test.
    static const std::vector<std::uint8_t> junk{'G', 'I', 'F', '8', '9', 'a', 1, 2, 3};
    classes::RegisterResource("HTMLIMAGESJUNK", RT_RCDATA, junk.data(), junk.size());
    const std::string good = "FILE://" + FixturePath("quad.png");
    // The second round must be served by the entries of the first.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Pass("<IMG SRC=\"" + good + "\">").X, 18);
        EXPECT_EQ(Pass(R"(<IMG SRC="RES://HTMLIMAGESJUNK">)").X, 10) << "bytes that do not decode take no room";
    }
    // One entry for each address, the undecodable one included; without reuse two rounds would
    // leave four.
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.FindPicture(good)->Width(), 8);
}

TEST_F(ImageLine, OnlyLinkedImagesAreHit)
{
    // The picture covers 10 to 18 across and 5 to 13 down, so (12, 8) is on it, yet without a link
    // nothing is reported.
    auto pass = Pass(R"(<IMG SRC="quad">)", false, {12, 8});
    EXPECT_FALSE(pass.ItemHit);
    EXPECT_EQ(call.ImageHit, -1);

    link = {true, "go:there", "Title"};
    call = {};
    pass = Pass(R"(<IMG SRC="quad">)", false, {12, 8});
    EXPECT_TRUE(pass.ItemHit);
    EXPECT_EQ(call.LinkValue, "go:there");
    EXPECT_EQ(call.LinkTitle, "Title");
    // The counter is raised before it is reported, so the first image is number 1.
    EXPECT_EQ(call.ImageHit, 1);

    call = {};
    // Each point sits on one edge of the picture: left, right, top and bottom. The left and top
    // edges count as outside too.
    for (TPoint outside : {TPoint{10, 8}, TPoint{18, 8}, TPoint{12, 5}, TPoint{12, 13}}) {
        EXPECT_FALSE(Pass(R"(<IMG SRC="quad">)", false, outside).ItemHit) << outside.X << "," << outside.Y;
    }
}

TEST_F(ImageLine, AltPictureShowsWhileThePointIsOnTheImage)
{
    link = {true, "go:there", ""};
    const std::string tag = R"(<IMG SRC="quad" ALT="anim">)";
    // Measuring pass: the point lies on the first image, whose SRC picture is 8 x 8.
    auto measured = Pass(tag, false, {12, 8});
    EXPECT_EQ(measured.X - 10, 8);
    ASSERT_EQ(call.ImageHit, 1);
    // The painting pass of the same line counts from the same value and shows the ALT picture.
    call.ImageCounter = 0;
    auto painted = Pass(tag, true, {12, 8});
    // The ALT picture brings its own width of 20, so showing it moves whatever follows on the
    // line.
    EXPECT_EQ(painted.X - 10, 20);

    // Puts ImageHit back to -1, which matches no image.
    call = {};
    EXPECT_EQ(Pass(tag, true).X - 10, 8) << "without the point, the SRC picture";
}

TEST_F(ImageLine, DrawsScaledPicturesAndListImages)
{
    // WIDTH 16 doubles the picture to 16 x 16 at (10, 5), so its last column is 25 and its last
    // row 20. The checks at 26 and 21 are the first pixels outside.
    Pass(R"(<IMG SRC="quad" WIDTH="16">)", true);
    EXPECT_EQ(canvas->Pixels(11, 6), clRed);
    EXPECT_EQ(canvas->Pixels(25, 6), clLime);
    EXPECT_EQ(canvas->Pixels(11, 20), clBlue);
    EXPECT_EQ(canvas->Pixels(25, 20), clWhite);
    EXPECT_EQ(canvas->Pixels(26, 6), clBlack);
    EXPECT_EQ(canvas->Pixels(11, 21), clBlack);

    Pass(R"(<IMG SRC="IDX:1">)", true, {-100, -100}, 40);
    EXPECT_EQ(canvas->Pixels(40, 5), clLime);
    EXPECT_EQ(canvas->Pixels(49, 12), clLime);
    EXPECT_EQ(canvas->Pixels(50, 12), clBlack);

    // Printing stretches list images by the print scale.
    sources.Printing = true;
    sources.PrintScale = 2.0;
    // At scale 2 the 10 x 8 image becomes 20 x 16, filling columns 60 to 79 and rows 5 to 20.
    Pass(R"(<IMG SRC="IDX:2">)", true, {-100, -100}, 60);
    EXPECT_EQ(canvas->Pixels(60, 5), clBlue);
    EXPECT_EQ(canvas->Pixels(79, 20), clBlue);
    EXPECT_EQ(canvas->Pixels(80, 20), clBlack);
    EXPECT_EQ(canvas->Pixels(79, 21), clBlack);
}

TEST_F(ImageLine, AnimatedPictureDrawsItsCurrentFrameInTheAnimationRectangle)
{
    // The frame is set on the container's own picture, and the pass draws whichever frame is
    // current there. The pixel positions below are written as the origin (10, 5) plus a place
    // within the picture.
    container.FindPicture("anim")->SetFrame(2);
    Pass(R"(<IMG SRC="anim">)", true);
    EXPECT_EQ(canvas->Pixels(10 + 9, 5 + 4), clBlue) << "the frame's own block";
    EXPECT_EQ(canvas->Pixels(10 + 17, 5 + 7), clRed) << "not moved again by the frame's offset";
    EXPECT_EQ(canvas->Pixels(10 + 19, 5 + 9), clRed);
    EXPECT_EQ(canvas->Pixels(10 + 20, 5 + 9), clBlack);
}

TEST_F(ImageLine, AnimationRectangleIsClearedToTheEntryBrushColour)
{
    TPictureItem* item = container.Items()->Add();
    item->SetName("ghost");
    LoadFixture(*item->Picture(), "transparent_frames.gif");
    sources.EntryBrushColor = clYellow;
    // The pen colour and the clear brush style differ from what clearing the rectangle needs, so
    // the last two checks show that drawing puts both back.
    canvas->Pen()->SetColor(clGreen);
    canvas->Brush()->SetStyle(bsClear);

    Pass(R"(<IMG SRC="ghost">)", true);
    EXPECT_EQ(canvas->Pixels(10 + 1, 5 + 1), clYellow) << "transparent half shows the cleared rectangle";
    EXPECT_EQ(canvas->Pixels(10 + 6, 5 + 1), clRed);
    EXPECT_EQ(canvas->Pixels(10 + 10, 5 + 1), clBlack);
    EXPECT_EQ(canvas->Pen()->Color(), clGreen);
    EXPECT_EQ(canvas->Brush()->Style(), bsClear);
}

TEST_F(ImageLine, WrapsOnlyImagesNarrowerThanTheLine)
{
    // 195 + 8 = 203 exceeds the 200 available and the picture would fit on a line of its own, so
    // it wraps and X stays.
    auto pass = Pass(R"(<IMG SRC="quad">)", false, {-100, -100}, 195);
    EXPECT_TRUE(pass.Wrap);
    EXPECT_EQ(pass.X, 195);

    // 300 is wider than a whole line, so the image stays and X runs on to 10 + 300.
    pass = Pass(R"(<IMG SRC="quad" WIDTH="300">)", false, {-100, -100}, 10);
    EXPECT_FALSE(pass.Wrap);
    EXPECT_EQ(pass.X, 310);
}

TEST_F(ImageLine, AlignmentLiftsTheLineText)
{
    const int textHeight = canvas->TextHeight("gh");
    Pass(R"(<IMG SRC="quad" HEIGHT="40" ALIGN="top">)");
    // At the top, the text rises by the full difference between image and text height; in the
    // middle, by half of it.
    EXPECT_EQ(lift, 40 - textHeight);
    Pass(R"(<IMG SRC="quad" HEIGHT="40" ALIGN="MIDDLE">)");
    EXPECT_EQ(lift, (40 - textHeight) / 2);
    // The lift keeps the value of the last pass that set it, so it is put back before checking
    // that nothing sets it.
    lift = -1;
    Pass(R"(<IMG SRC="TOP" HEIGHT="40" ALIGN=TOP>)");
    EXPECT_EQ(lift, -1) << "an unquoted value lifts nothing";
}

TEST_F(ImageLine, BackgroundTilesExactlyOverTheBoundsAndKeepsTheClip)
{
    // The bounds are 20 x 13 and the tile 8 x 8, so columns start at 3, 11 and 19 and rows at 2
    // and 10. The last column is cut to 4 pixels and the last row to 5. Pixel (22, 14) is thus 3
    // across and 4 down in its tile, in the blue lower left quarter.
    const TRect bounds{3, 2, 23, 15};
    DrawHTMLBackground(*canvas, bounds, "QUAD", &container, &cache);
    EXPECT_EQ(canvas->Pixels(3, 2), clRed);
    EXPECT_EQ(canvas->Pixels(7, 2), clLime);
    EXPECT_EQ(canvas->Pixels(11, 2), clRed) << "second tile";
    EXPECT_EQ(canvas->Pixels(19, 10), clRed) << "third column, second row";
    EXPECT_EQ(canvas->Pixels(22, 14), clBlue) << "last pixel inside, cut tile";
    EXPECT_EQ(canvas->Pixels(23, 2), clBlack);
    EXPECT_EQ(canvas->Pixels(3, 15), clBlack);
    EXPECT_EQ(canvas->Pixels(2, 2), clBlack);

    // The clip the canvas had before is in force again afterwards.
    canvas->Brush()->SetColor(clYellow);
    canvas->FillRect(TRect{100, 50, 110, 60});
    EXPECT_EQ(canvas->Pixels(105, 55), clYellow);
    HDC dc = canvas->Handle();
    // The caller's clip ends at 50, inside the background's bounds. The fill at 60 must still be
    // cut off afterwards, which fails if drawing the background drops or widens the clip.
    IntersectClipRect(dc, 0, 0, 50, 50);
    DrawHTMLBackground(*canvas, TRect{40, 40, 80, 80}, "quad", &container, &cache);
    EXPECT_EQ(canvas->Pixels(41, 41), clRed);
    canvas->FillRect(TRect{60, 60, 70, 70});
    // Lifted before the pixel is read, so that the read itself does not depend on the clip.
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(canvas->Pixels(65, 65), clBlack) << "outside the caller's clip";

    // A name found in neither store leaves the canvas as it was.
    DrawHTMLBackground(*canvas, TRect{150, 0, 200, 50}, "nothing", &container, &cache);
    EXPECT_EQ(canvas->Pixels(150, 0), clBlack);
}

TEST(HTMLImageRoutines, IsDirectoryAndStretchBitmap)
{
    EXPECT_TRUE(IsDirectory(VISTRA_TEST_DATA));
    EXPECT_FALSE(IsDirectory(FixturePath("quad.png")));
    EXPECT_FALSE(IsDirectory(FixturePath("no-such-folder")));

    TBitmap source(2, 2);
    source.Canvas()->Brush()->SetColor(clRed);
    source.Canvas()->FillRect(TRect{0, 0, 1, 2});
    source.Canvas()->Brush()->SetColor(clBlue);
    source.Canvas()->FillRect(TRect{1, 0, 2, 2});
    TBitmap target(10, 10);
    // Each source pixel becomes a block 4 wide and 2 high, so red ends at column 3 and blue starts
    // at column 4 with no blending between them.
    StretchBitmapToRect(*target.Canvas(), TRect{0, 0, 8, 4}, source);
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(4, 0), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(7, 3), clBlue);

    // Without a desktop icon theme the large list is empty: its size, and nothing drawn.
    TSize size{5, 5};
    // This pixel lies outside the 8 x 4 area stretched above, and its colour was never set here,
    // so it is compared with itself rather than with a fixed colour.
    const TColor before = target.Canvas()->Pixels(8, 8);
    DrawSystemIcon(*target.Canvas(), 0, 0, size, 1.0, false, true, true, "folder");
    EXPECT_EQ(size, (TSize{32, 32}));
    EXPECT_EQ(target.Canvas()->Pixels(8, 8), before);
}
