/*
 * Checks that SnapshotToBitmap carries an engine's picture into a TBitmap, first with the
 * recording engine and then with a real page. The bitmap takes its size from the view, and a
 * failed snapshot must leave it as it was.
 */
#include "platform/web/SnapshotBitmap.h"

#include "platform/graphics/Bitmap.h"
#include "platform/web/RecordingEngine.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/testing/Patience.h"

#include <gtest/gtest.h>

namespace {

TEST(SnapshotBitmap, BitmapTakesTheViewSizeAndPixels)
{
    web::RecordingEngine engine(64, 40);
    // Starts at another size than the view, so the checks below show that the bitmap was resized.
    TBitmap bitmap(5, 5);
    ASSERT_TRUE(web::SnapshotToBitmap(engine, bitmap).Ok);
    EXPECT_EQ(bitmap.Width(), 64);
    EXPECT_EQ(bitmap.Height(), 40);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    // Row 39, column 63 is the last pixel of a 64 by 40 picture.
    const TRGBQuad corner = bitmap.ScanLine(39)[63];
    EXPECT_EQ(corner.rgbRed, 255);
    EXPECT_EQ(corner.rgbGreen, 255);
    EXPECT_EQ(corner.rgbBlue, 255);

    engine.FailSnapshots(true);
    EXPECT_FALSE(web::SnapshotToBitmap(engine, bitmap).Ok);
    EXPECT_EQ(bitmap.Width(), 64) << "a failed snapshot leaves the bitmap alone";
}

TEST(SnapshotBitmap, RealPageLandsInTheBitmap)
{
    std::string whyNot;
    if (!web::WebKitEngine::DisplayAvailable(&whyNot))
        GTEST_SKIP() << whyNot;
    web::WebKitEngine engine(120, 80);
    engine.SetTimeout(web::testing::Patience);
    ASSERT_TRUE(engine.LoadDocument("<html><body style='margin:0; background: rgb(0, 128, 255)'></body></html>",
                                    "file:///").Ok);
    ASSERT_TRUE(engine.WaitUntilComplete().Ok);
    TBitmap bitmap;
    const web::Outcome taken = web::SnapshotToBitmap(engine, bitmap);
    ASSERT_TRUE(taken.Ok) << taken.Error;
    ASSERT_EQ(bitmap.Width(), 120);
    ASSERT_EQ(bitmap.Height(), 80);
    // The three channels have different values, so swapped red and blue would show here.
    const TRGBQuad middle = bitmap.ScanLine(40)[60];
    EXPECT_EQ(middle.rgbRed, 0);
    EXPECT_EQ(middle.rgbGreen, 128);
    EXPECT_EQ(middle.rgbBlue, 255);
}

}  // namespace
