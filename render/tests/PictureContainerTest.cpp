// The HTML picture, its cache and the named picture container.
#include "PictureTestFiles.h"

#include "render/PictureContainer.h"

#include "platform/classes/Resources.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using render::testing::FixturePath;
using render::testing::LoadFixture;
using render::testing::ReadFixture;

namespace {

// Exercises loading, frame stepping, drawing, copying and lookup of pictures through their public
// calls. Encoded bytes reach a picture from a memory stream, a fixture, a file or an address, and
// the checks then read its size, frame state and drawn pixels. Loading from a stream raises on
// bytes that do not decode, while loading from a file or an address leaves an empty picture
// instead. The last tests cover the cache and the named container, which hold several pictures and
// step them together.
void LoadBytes(THTMLPicture& picture, const std::vector<std::uint8_t>& bytes)
{
    TMemoryStream stream;
    // An empty vector writes nothing, so the picture is handed a stream of length zero rather than
    // a possibly null data pointer.
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // The stream is not rewound after the write, so these tests rely on LoadFromStream taking the
    // whole stream whatever its position.
    picture.LoadFromStream(stream);
}

// Numbers of the Step calls (1-based) that moved to another frame, over Calls calls.
std::vector<int> StepsThatMoved(THTMLPicture& picture, int calls)
{
    std::vector<int> moved;
    // Step advances the picture on every call, so the numbers are relative to the calls made
    // before this helper ran.
    for (int call = 1; call <= calls; ++call)
        if (picture.Step()) moved.push_back(call);
    return moved;
}

} // namespace

TEST(HTMLPicture, SizesOfEachKindAtScreenResolution)
{
    struct Case {
        const char* file;
        int width, height;
    };
    // Copying Case by value is cheap here: it holds a pointer to a literal and two ints.
    for (Case c : {Case{"wide.bmp", 100, 50}, Case{"quad.png", 8, 8}, Case{"plain.jpg", 30, 20},
                   Case{"blue.ico", 16, 16}, Case{"still.gif", 12, 8}}) {
        // Names the fixture in a failure message, since the same checks run for each of the files.
        SCOPED_TRACE(c.file);
        THTMLPicture picture;
        LoadFixture(picture, c.file);
        EXPECT_FALSE(picture.Empty());
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        // For a still image the overall extent equals the image's own size; they can differ only
        // when frames have their own rectangles.
        EXPECT_EQ(picture.MaxWidth(), c.width);
        EXPECT_EQ(picture.MaxHeight(), c.height);
    }
}

TEST(HTMLPicture, FreshPictureIsEmptyAndDrawsNothing)
{
    THTMLPicture picture;
    EXPECT_TRUE(picture.Empty());
    EXPECT_TRUE(picture.Asynch());
    EXPECT_EQ(picture.Frame(), 1);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.MaxWidth(), 0);
    // FrameCount has three kinds of answer in these tests: -1 when there is no GIF, 0 for a GIF
    // without animation, and the number of frames for an animated one.
    EXPECT_EQ(picture.FrameCount(), -1);
    EXPECT_FALSE(picture.Step());
}

TEST(HTMLPicture, FrameTimesAndAnimationSteps)
{
    THTMLPicture picture;
    LoadFixture(picture, "two_frames.gif");
    EXPECT_TRUE(picture.IsGIF());
    EXPECT_EQ(picture.FrameCount(), 2);
    // Frame times are in hundredths of a second and frames count from 1, so 0 and 3 are both out
    // of range for two frames and give -1.
    EXPECT_EQ(picture.FrameTime(1), 50);
    EXPECT_EQ(picture.GetFrameTime(2), 100);
    EXPECT_EQ(picture.GetFrameTime(0), -1);
    EXPECT_EQ(picture.GetFrameTime(3), -1);

    // Each call is a tenth of a second: frame 2 is due after 50 hundredths, frame 1 again 100 later.
    EXPECT_EQ(StepsThatMoved(picture, 16), (std::vector<int>{7}));
    EXPECT_EQ(picture.Frame(), 2);
    EXPECT_TRUE(picture.Step());
    EXPECT_EQ(picture.Frame(), 1);
}

TEST(HTMLPicture, FramesShowTheirOwnPixelsAndPlace)
{
    THTMLPicture picture;
    LoadFixture(picture, "offset_frames.gif");
    int changes = 0;
    // Counts the notifications through a captured local, so the picture must not fire the event
    // after this test's scope ends.
    picture.OnFrameChange = [&](TObject*) { ++changes; };
    picture.SetFrame(2);
    EXPECT_EQ(changes, 1);
    // Frame 2 covers x 8 to 12 and y 3 to 6. The pixel at (9, 4) therefore belongs to it, while
    // (2, 2) can only come from the frame beneath.
    EXPECT_EQ(picture.FrameXPos(), 8);
    EXPECT_EQ(picture.FrameYPos(), 3);
    EXPECT_EQ(picture.FrameXSize(), 5);
    EXPECT_EQ(picture.FrameYSize(), 4);
    EXPECT_EQ(picture.MaxWidth(), 20);
    EXPECT_EQ(picture.MaxHeight(), 10);

    // The frame is composed over the first one, so it is drawn whole at the picture's origin.
    TBitmap target(20, 10);
    picture.Draw(*target.Canvas(), TRect{0, 0, 20, 10});
    EXPECT_EQ(target.Canvas()->Pixels(9, 4), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(2, 2), clRed);

    // Back to frame 1, and to a frame the animation does not have: both show the first image.
    for (int frame : {1, 5}) {
        // The number 5 is accepted without an exception, and it raises the change event just as 1
        // does.
        picture.SetFrame(frame);
        picture.Draw(*target.Canvas(), TRect{0, 0, 20, 10});
        EXPECT_EQ(target.Canvas()->Pixels(9, 4), clRed) << frame;
        EXPECT_EQ(picture.FrameXPos(), 0);
    }
    // One change for frame 2, then one each for 1 and 5, makes three.
    EXPECT_EQ(changes, 3);

    picture.SetFrame(2);
    // Stepping wraps at both ends: next after frame 2 is 1, and previous to frame 1 is 2.
    picture.FrameNext();
    EXPECT_EQ(picture.Frame(), 1);
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 2);
}

TEST(HTMLPicture, StillGIFHasNoAnimationFrames)
{
    THTMLPicture picture;
    LoadFixture(picture, "still.gif");
    EXPECT_EQ(picture.FrameCount(), 0);
    EXPECT_EQ(picture.GetFrameTime(1), -1);
    // With no animation frames there is nothing to move to, so Step reports false and the image
    // keeps its size.
    EXPECT_FALSE(picture.Step());
    EXPECT_EQ(picture.Width(), 12);

    THTMLPicture png;
    LoadFixture(png, "quad.png");
    EXPECT_FALSE(png.IsGIF());
    EXPECT_EQ(png.FrameCount(), -1);
}

TEST(HTMLPicture, DrawsAtNaturalSizeOrStretched)
{
    THTMLPicture picture;
    LoadFixture(picture, "quad.png");
    TBitmap target(24, 24);
    TCanvas* canvas = target.Canvas();
    // The black ground differs from the four colours of the fixture, so a pixel the picture did
    // not touch can be told apart.
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(TRect{0, 0, 24, 24});

    // Unstretched, only the rectangle's top left corner matters: 8 by 8 pixels at (2, 3) cover x 2
    // to 9 and y 3 to 10. The four checks are the corners of that square.
    picture.Draw(*canvas, TRect{2, 3, 24, 24});
    EXPECT_EQ(canvas->Pixels(2, 3), clRed);
    EXPECT_EQ(canvas->Pixels(9, 3), clLime);
    EXPECT_EQ(canvas->Pixels(2, 10), clBlue);
    EXPECT_EQ(canvas->Pixels(9, 10), clWhite);
    EXPECT_EQ(canvas->Pixels(10, 11), clBlack) << "nothing beyond the natural size";

    picture.SetStretch(true);
    // Stretched, the 8 by 8 image fills the 16 by 16 rectangle, so each colour takes an 8 by 8
    // quarter. The points checked lie one pixel inside the corners.
    picture.Draw(*canvas, TRect{8, 8, 24, 24});
    EXPECT_EQ(canvas->Pixels(9, 9), clRed);
    EXPECT_EQ(canvas->Pixels(22, 9), clLime);
    EXPECT_EQ(canvas->Pixels(9, 22), clBlue);
    EXPECT_EQ(canvas->Pixels(22, 22), clWhite);
}

TEST(HTMLPicture, UndecodableBytesRaiseWithFixedTexts)
{
    THTMLPicture picture;
    try {
        LoadBytes(picture, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
        // FAIL returns from the test at once, so a load that does not raise cannot go on to the
        // checks below.
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Could not load image. Invalid format");
    }
    // Empty tells whether bytes are held, not whether they could be decoded; a picture can be
    // non-empty and still have no width.
    EXPECT_FALSE(picture.Empty()) << "the bytes are kept";
    EXPECT_EQ(picture.Width(), 0) << "but nothing is decoded";

    THTMLPicture empty;
    EXPECT_THROW(LoadBytes(empty, {}), EInvalidGraphic);
    EXPECT_TRUE(empty.Empty()) << "no bytes, no picture";
}

TEST(HTMLPicture, TruncatedAndDamagedFilesNeverCrash)
{
    for (const char* name : {"two_frames.gif", "offset_frames.gif", "still.gif", "quad.png", "plain.jpg", "blue.ico",
                             "wide.bmp"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> whole = ReadFixture(name);
        std::vector<std::vector<std::uint8_t>> damaged;
        // Cuts the file at each length from 0 up to one byte short of whole. Files above 2000
        // bytes advance by 97 bytes to keep the number of cases down.
        for (std::size_t length = 0; length < whole.size(); length += whole.size() > 2000 ? 97 : 1)
            damaged.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        // Inverts all eight bits of one byte at a time within the first 200 bytes. A file of 300
        // bytes thus gives 300 cut and 200 flipped variants.
        for (std::size_t at = 0; at < whole.size() && at < 200; ++at) {
            auto flipped = whole;
            flipped[at] ^= 0xFF;
            damaged.push_back(std::move(flipped));
        }
        for (const auto& bytes : damaged) {
            THTMLPicture picture;
            try {
                LoadBytes(picture, bytes);
            } catch (const EInvalidGraphic&) {
            }
            // These calls and Draw below stand outside the try blocks, so an exception from them
            // fails the test; only loading and stepping may raise.
            picture.FrameCount();
            picture.GetFrameTime(2);
            // Twelve calls go past call 7, where the intact two-frame fixture moves on, so the
            // second frame's data is reached as well.
            for (int i = 0; i < 12; ++i) {
                try {
                    picture.Step();
                } catch (const EInvalidGraphic&) {
                }
            }
            TBitmap target(4, 4);
            picture.Draw(*target.Canvas(), TRect{0, 0, 4, 4});
        }
    }
}

TEST(HTMLPicture, LoadFromFileSwallowsFailuresAndEmptiesThePicture)
{
    THTMLPicture picture;
    picture.LoadFromFile(FixturePath("quad.png"));
    EXPECT_EQ(picture.Width(), 8);

    // The picture still holds the image loaded above, so this shows that a failed load drops the
    // old content and does not raise.
    picture.LoadFromFile(FixturePath("no-such-file.png"));
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);

    // Text that is no picture is dropped too, unlike LoadFromStream, which raises and keeps the
    // bytes.
    picture.LoadFromFile(FixturePath("make_pictures.py"));
    EXPECT_TRUE(picture.Empty());
}

TEST(HTMLPicture, LoadFromURLReadsFilesAndResourcesOnly)
{
    // The path keeps its case: a file system that tells cases apart must still find the file.
    const std::string url = "file://" + FixturePath("quad.png");
    THTMLPicture file;
    // Loading is asynchronous by default, so it is turned off to have the result ready when
    // LoadFromURL returns.
    file.SetAsynch(false);
    file.LoadFromURL(url);
    EXPECT_EQ(file.Width(), 8);
    EXPECT_EQ(file.ID(), url);

    // Static storage keeps the pointer given to RegisterResource valid after the test has
    // returned.
    static const std::vector<std::uint8_t> bytes = ReadFixture("still.gif");
    classes::RegisterResource("HTMLPICTURETEST", RT_RCDATA, bytes.data(), bytes.size());
    THTMLPicture resource;
    // The name is registered in capitals and found in lower case, while ID keeps the address
    // exactly as it was passed.
    resource.LoadFromURL("RES://htmlpicturetest");
    EXPECT_EQ(resource.Width(), 12);
    EXPECT_EQ(resource.ID(), "RES://htmlpicturetest");

    THTMLPicture missing;
    missing.LoadFromURL("RES://NOSUCHRESOURCE");
    EXPECT_TRUE(missing.Empty());
    // A missing resource raises when asked for by number, but only leaves the picture empty when
    // asked for by address.
    EXPECT_THROW(missing.LoadFromResourceID(HInstance, 424242), EResNotFound);

    THTMLPicture web;
    web.SetAsynch(false);
    web.LoadFromURL("http://example.invalid/a.png");
    EXPECT_TRUE(web.Empty());
    // The address is recorded as the ID even though no picture came of it.
    EXPECT_EQ(web.ID(), "http://example.invalid/a.png");
    EXPECT_FALSE(web.Busy());
}

TEST(HTMLPicture, AsynchronousAddressStartsOneWorkerThatFetchesNothing)
{
    THTMLPicture picture;
    picture.LoadFromURL("http://example.invalid/first.gif");
    EXPECT_TRUE(picture.Busy());
    EXPECT_EQ(picture.URL(), "http://example.invalid/first.gif");
    // While the picture is busy a second address is ignored, so URL still gives the first.
    picture.LoadFromURL("http://example.invalid/second.gif");
    EXPECT_EQ(picture.URL(), "http://example.invalid/first.gif");
    EXPECT_TRUE(picture.Empty());
    // The ID stays empty here, unlike in the synchronous case, where it is set by the time the
    // call returns.
    EXPECT_EQ(picture.ID(), "");
}

TEST(HTMLPicture, StoredFormIsTheEncodedBytesUnchanged)
{
    const auto bytes = ReadFixture("two_frames.gif");
    THTMLPicture picture;
    LoadBytes(picture, bytes);
    TMemoryStream saved;
    picture.SaveToStream(saved);
    EXPECT_EQ(saved.Bytes(), bytes);

    TMemoryStream data;
    picture.WriteData(data);
    // Writing leaves the position at the end, so the stream is rewound before ReadData takes it
    // from there.
    data.SetPosition(0);
    THTMLPicture read;
    int changes = 0;
    read.OnChange = [&](TObject*) { ++changes; };
    read.ReadData(data);
    // Reading stored data is silent: OnChange does not fire although the content is replaced.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(read.FrameCount(), 2);
    EXPECT_EQ(read.Width(), 20);

    // An empty picture is stored as no bytes and read back as empty.
    TMemoryStream emptyData;
    THTMLPicture().WriteData(emptyData);
    emptyData.SetPosition(0);
    // The same object held two frames a moment ago, so this also proves that reading no bytes
    // clears the old content.
    read.ReadData(emptyData);
    EXPECT_TRUE(read.Empty());
    EXPECT_EQ(read.Width(), 0);
}

TEST(HTMLPicture, AssignCopiesBytesFrameStretchAndID)
{
    THTMLPicture source;
    LoadFixture(source, "offset_frames.gif");
    source.SetFrame(2);
    source.SetStretch(true);
    source.SetID("FILE://a.gif");

    THTMLPicture copy;
    copy.Assign(&source);
    EXPECT_FALSE(copy.Empty());
    EXPECT_EQ(copy.Frame(), 2);
    EXPECT_TRUE(copy.Stretch());
    EXPECT_EQ(copy.ID(), "FILE://a.gif");
    // The offset of 8 shows that the copy has really selected frame 2 and not just taken over its
    // number.
    EXPECT_EQ(copy.FrameXPos(), 8);

    // Assigning null clears the picture and also puts the frame back to 1.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.Width(), 0);
    EXPECT_EQ(copy.Frame(), 1);
}

TEST(PictureStores, CacheFindsByExactAddressContainerByNameInAnyCase)
{
    THTMLPictureCache cache;
    THTMLPicture* added = cache.AddPicture();
    added->SetID("FILE://Pic.png");
    EXPECT_EQ(cache.FindPicture("FILE://Pic.png"), added);
    EXPECT_EQ(cache.FindPicture("FILE://PIC.PNG"), nullptr);
    EXPECT_EQ(cache.Count(), 1);
    // Indexes count from 0, so with one picture held, 1 is the first index out of range.
    EXPECT_THROW(cache.Items(1), EListError);
    cache.ClearPictures();
    EXPECT_EQ(cache.Count(), 0);

    TPictureContainer container(nullptr);
    EXPECT_EQ(container.Version(), "1.0.0.0");
    TPictureItem* item = container.Items()->Add();
    item->SetName("MixedCase");
    item->SetTag(7);
    LoadFixture(*item->Picture(), "quad.png");
    EXPECT_EQ(container.FindPicture("MIXEDCASE"), item->Picture());
    EXPECT_EQ(container.FindPicture("other"), nullptr);
    // The collection knows its container as its owner, which the constructor of the container sets
    // up.
    EXPECT_EQ(container.Items()->Owner(), &container);

    TPictureContainer copy(nullptr);
    copy.SetItems(container.Items());
    ASSERT_EQ(copy.Items()->Count(), 1);
    EXPECT_EQ(copy.Items()->Items(0)->Tag(), 7);
    THTMLPicture* copied = copy.FindPicture("mixedcase");
    ASSERT_NE(copied, nullptr);
    // SetItems makes its own pictures, so the two containers can be changed or destroyed
    // independently.
    EXPECT_NE(copied, item->Picture());
    EXPECT_EQ(copied->Width(), 8);
}

TEST(PictureStores, AnimateStepsEveryPicture)
{
    THTMLPictureCache cache;
    LoadFixture(*cache.AddPicture(), "two_frames.gif");
    // The still GIF never moves, so a true result from the cache means that at least one picture
    // moved, not that all did.
    LoadFixture(*cache.AddPicture(), "still.gif");
    TPictureContainer container(nullptr);
    LoadFixture(*container.Items()->Add()->Picture(), "two_frames.gif");

    std::vector<int> cacheMoves, containerMoves;
    // Seventeen calls are just enough for both moves of the two-frame GIF: to frame 2 at call 7
    // and back at 17.
    for (int call = 1; call <= 17; ++call) {
        if (cache.Animate()) cacheMoves.push_back(call);
        if (container.Items()->Animate()) containerMoves.push_back(call);
    }
    EXPECT_EQ(cacheMoves, (std::vector<int>{7, 17}));
    EXPECT_EQ(containerMoves, (std::vector<int>{7, 17}));
}
