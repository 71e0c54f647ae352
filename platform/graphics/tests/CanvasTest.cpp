// Pixel-exact checks of the canvas and the device-context routines.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Draws small shapes, text and images on bitmaps and reads single pixels back, so that edge rules
// are checked to the exact pixel. Drawing goes either through the canvas methods or through
// device-context calls on the canvas's handle, and several tests mix the two to show that both act
// on the same state. Each test builds its own bitmaps, regions and contexts, so the order of the
// tests does not matter. This helper copies a whole bitmap row by row into a list, which lets a
// test compare the full picture before and after drawing.
std::vector<TColor> snapshot(TBitmap& bitmap)
{
    std::vector<TColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back(bitmap.Canvas()->Pixels(x, y));
    return pixels;
}

} // namespace

TEST(Canvas, FillRectCoversLeftTopButNotRightBottom)
{
    TBitmap bitmap(10, 10);
    TCanvas* canvas = bitmap.Canvas();
    // A new bitmap starts out white; the later checks for untouched pixels rest on this.
    EXPECT_EQ(canvas->Pixels(0, 0), clWhite);
    canvas->Brush()->SetColor(clRed);
    // Right and bottom are exclusive, so columns and rows 2 to 4 are filled: (4, 4) is the last
    // red pixel and (5, 5) stays white.
    canvas->FillRect(Rect(2, 2, 5, 5));
    EXPECT_EQ(canvas->Pixels(2, 2), clRed);
    EXPECT_EQ(canvas->Pixels(4, 4), clRed);
    EXPECT_EQ(canvas->Pixels(5, 5), clWhite);
    EXPECT_EQ(canvas->Pixels(1, 2), clWhite);
    EXPECT_EQ(canvas->Pixels(10, 0), -1) << "outside the bitmap";
    // A system colour is resolved when it is drawn, so the pixel reads back as its RGB value and
    // not as the clBtnFace constant.
    canvas->SetPixels(9, 9, clBtnFace);
    EXPECT_EQ(canvas->Pixels(9, 9), ColorToRGB(clBtnFace));
}

TEST(Canvas, LineToLeavesOutTheEndPoint)
{
    // Excluded is always the end point and LastDrawn the pixel one step before it. The leftwards
    // row shows that the rule follows the drawing direction: from 8 to 3 the line stops at 4.
    struct Row {
        const char* Name;
        TPoint From, To, LastDrawn, Excluded;
    } rows[] = {
        {"horizontal", {2, 5}, {8, 5}, {7, 5}, {8, 5}},
        {"vertical", {5, 1}, {5, 6}, {5, 5}, {5, 6}},
        {"diagonal", {0, 0}, {4, 4}, {3, 3}, {4, 4}},
        {"leftwards", {8, 2}, {3, 2}, {4, 2}, {3, 2}},
    };
    for (const auto& row : rows) {
        // A fresh bitmap for each row keeps the lines apart. The horizontal line covers (5, 5),
        // which is also the vertical line's last pixel, so on a shared bitmap that check would
        // pass without the second line.
        TBitmap bitmap(10, 10);
        TCanvas* canvas = bitmap.Canvas();
        canvas->MoveTo(row.From.X, row.From.Y);
        canvas->LineTo(row.To.X, row.To.Y);
        EXPECT_EQ(canvas->Pixels(row.From.X, row.From.Y), clBlack) << row.Name;
        EXPECT_EQ(canvas->Pixels(row.LastDrawn.X, row.LastDrawn.Y), clBlack) << row.Name;
        EXPECT_EQ(canvas->Pixels(row.Excluded.X, row.Excluded.Y), clWhite) << row.Name;
        // The pen still moves to the undrawn end point, so a following LineTo starts there and
        // draws the joint itself.
        EXPECT_EQ(canvas->PenPos(), row.To) << row.Name;
    }
}

TEST(Canvas, RectangleOutlineStaysInsideItsBox)
{
    TBitmap bitmap(12, 12);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clYellow);
    // The box ends before 8, so the outline runs along columns and rows 2 and 7, and the brush
    // fills 3 to 6.
    canvas->Rectangle(2, 2, 8, 8);
    EXPECT_EQ(canvas->Pixels(2, 2), clBlack);
    EXPECT_EQ(canvas->Pixels(7, 7), clBlack);
    EXPECT_EQ(canvas->Pixels(7, 4), clBlack);
    EXPECT_EQ(canvas->Pixels(4, 4), clYellow);
    EXPECT_EQ(canvas->Pixels(8, 8), clWhite);
    EXPECT_EQ(canvas->Pixels(8, 4), clWhite);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(clRed);
    // This outline lies on columns and rows 3 and 6, so (4, 4) is strictly inside it and keeps the
    // yellow of the first rectangle.
    canvas->Rectangle(3, 3, 7, 7);
    EXPECT_EQ(canvas->Pixels(4, 4), clYellow) << "a clear brush leaves the inside";
}

TEST(Canvas, XorDrawingTwiceRestoresThePixels)
{
    TBitmap bitmap(20, 20);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clTeal);
    canvas->Ellipse(0, 0, 20, 20);
    const auto before = snapshot(bitmap);
    // Each of these modes undoes itself: for example, pixel xor pen xor pen is the pixel again.
    // Every round therefore starts from the picture saved in before, provided the previous round
    // restored it.
    for (TPenMode mode : {pmXor, pmNotXor, pmNot}) {
        canvas->Pen()->SetMode(mode);
        canvas->Pen()->SetColor(clRed);
        // With a dotted pen, both passes must place their dots alike, or some pixels would be
        // inverted only once and stay changed.
        canvas->Pen()->SetStyle(psDot);
        for (int pass = 0; pass < 2; ++pass) {
            // LineTo leaves the pen at (20, 10), so the second pass has to go back to the start to
            // cover the same pixels.
            canvas->MoveTo(0, 10);
            canvas->LineTo(20, 10);
            if (pass == 0) {
                // Without this check, a mode that draws nothing would pass the comparison after
                // the loop.
                EXPECT_NE(snapshot(bitmap), before) << "mode " << mode;
            }
        }
        EXPECT_EQ(snapshot(bitmap), before) << "mode " << mode;
    }
    // The loop leaves the pen in pmNot; with pmCopy set, the focus rectangle has to invert by
    // itself and cannot owe its reversal to the pen mode.
    canvas->Pen()->SetMode(pmCopy);
    canvas->DrawFocusRect(Rect(2, 2, 15, 12));
    EXPECT_NE(snapshot(bitmap), before);
    canvas->DrawFocusRect(Rect(2, 2, 15, 12));
    EXPECT_EQ(snapshot(bitmap), before);
}

TEST(Canvas, ClippingAndOrigin)
{
    TBitmap bitmap(20, 20);
    TCanvas* canvas = bitmap.Canvas();
    HDC dc = canvas->Handle();
    IntersectClipRect(dc, 5, 5, 15, 15);
    // The clip is now a 10 by 10 square with a 2 by 2 hole. ClipRect reports only the bounding
    // box, so the hole does not show in it.
    ExcludeClipRect(dc, 8, 8, 10, 10);
    EXPECT_EQ(canvas->ClipRect(), Rect(5, 5, 15, 15));
    int saved = SaveDC(dc);
    // Moving the origin leaves the clip where it is on the device, but its logical coordinates
    // shift by 2: device columns 5 to 15 become 3 to 13.
    SetViewportOrgEx(dc, 2, 0);
    canvas->Brush()->SetColor(clBlue);
    canvas->FillRect(Rect(0, 0, 20, 20));
    EXPECT_EQ(canvas->ClipRect(), Rect(3, 5, 13, 15)) << "the clip box is logical";
    // Brings the origin back to 0, so the pixel checks below use device coordinates again. The
    // clip was set before SaveDC and therefore stays in force.
    RestoreDC(dc, saved);
    EXPECT_EQ(canvas->Pixels(5, 5), clBlue);
    EXPECT_EQ(canvas->Pixels(4, 4), -1) << "outside the clip reads as invalid";
    EXPECT_EQ(canvas->Pixels(8, 8), -1) << "inside the excluded part";
    // Pixels outside the clip cannot be read, so it has to be removed before the test can show
    // that the fill left them white. (15, 15) lies just past the clip's exclusive corner.
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(canvas->Pixels(4, 4), clWhite);
    EXPECT_EQ(canvas->Pixels(8, 8), clWhite);
    EXPECT_EQ(canvas->Pixels(15, 15), clWhite);
    EXPECT_EQ(canvas->ClipRect(), Rect(0, 0, 20, 20));
}

TEST(Canvas, RegionsCombine)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    // The squares overlap from 5 to 10. Only that overlap is a single rectangle; the other results
    // have stepped outlines and count as complex. For RGN_OR, (12, 2) lies within the bounding box
    // but in neither square.
    struct Row {
        int Mode, Kind;
        TPoint In, Out;
    } rows[] = {
        {RGN_AND, SIMPLEREGION, {6, 6}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {12, 12}, {12, 2}},
        {RGN_DIFF, COMPLEXREGION, {2, 2}, {6, 6}},
        {RGN_XOR, COMPLEXREGION, {12, 12}, {6, 6}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CombineRgn(result, a, b, row.Mode), row.Kind) << row.Mode;
        EXPECT_TRUE(PtInRegion(result, row.In.X, row.In.Y)) << row.Mode;
        EXPECT_FALSE(PtInRegion(result, row.Out.X, row.Out.Y)) << row.Mode;
    }
    EXPECT_EQ(CombineRgn(result, a, nullptr, RGN_OR), ERROR_REGION);
    TRect box;
    // Combines the union anew, so that the box check does not depend on what the failed call left
    // in result.
    CombineRgn(result, a, b, RGN_OR);
    GetRgnBox(result, box);
    EXPECT_EQ(box, Rect(0, 0, 15, 15));
    for (HRGN r : {a, b, result}) DeleteObject(r);
}

TEST(Canvas, SelectObjectHandsBackWhatRestoresTheOldState)
{
    TBitmap bitmap(10, 10);
    TCanvas* canvas = bitmap.Canvas();
    // A monospaced font makes the pitch bit at the end tell which font is selected, as Arial is
    // proportional.
    canvas->Font()->SetName("Courier New");
    HDC dc = canvas->Handle();
    LOGFONT log = canvas->Font()->LogFont();
    log.lfFaceName = "Arial";
    // Escapement is in tenths of a degree, so 900 is a quarter turn.
    log.lfEscapement = 900;
    HFONT rotated = CreateFontIndirect(log);
    HGDIOBJ old = SelectObject(dc, rotated);
    DeleteObject(rotated); // freeing a selected font is safe: the context keeps a copy
    SelectObject(dc, old);
    EXPECT_FALSE(DeleteObject(old)) << "the context owns the handle it gave back";
    TEXTMETRIC tm;
    GetTextMetrics(dc, tm);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "monospaced font restored";
}

TEST(Canvas, FloodFillStopsAtTheBorder)
{
    TBitmap bitmap(20, 20);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(2, 2, 12, 12);
    canvas->Brush()->SetColor(clLime);
    // A border fill spreads until it meets the given colour, here the black outline on columns and
    // rows 2 and 11, so (10, 10) is the last inner corner it reaches.
    canvas->FloodFill(5, 5, clBlack, fsBorder);
    EXPECT_EQ(canvas->Pixels(5, 5), clLime);
    EXPECT_EQ(canvas->Pixels(10, 10), clLime);
    EXPECT_EQ(canvas->Pixels(2, 5), clBlack);
    EXPECT_EQ(canvas->Pixels(15, 15), clWhite);
    canvas->Brush()->SetColor(clRed);
    // A surface fill spreads only over connected pixels of the given colour. From (15, 15) it runs
    // around the box to (0, 0), while the outline keeps it from the lime inside.
    canvas->FloodFill(15, 15, clWhite, fsSurface);
    EXPECT_EQ(canvas->Pixels(0, 0), clRed);
    EXPECT_EQ(canvas->Pixels(5, 5), clLime);
}

// A recording keeps shapes, not pixels: a flood fill there finds nothing to
// fill and says so, and what was drawn before it stays.
TEST(Canvas, FloodFillOnARecordingFillsNothing)
{
    const HDC recording = CreateRecordingDC(20, 20, 96);
    ASSERT_NE(recording, nullptr);
    TCanvas canvas;
    canvas.SetHandle(recording);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(2, 2, 12, 12);
    canvas.Brush()->SetColor(clLime);
    canvas.FloodFill(5, 5, clBlack, fsBorder);
    // Detaches the canvas before the recording is played back and deleted; the test, not the
    // canvas, deletes the context.
    canvas.SetHandle(nullptr);
    TBitmap shown(20, 20);
    // Playing the recording onto a bitmap turns its shapes into pixels that can be read.
    EXPECT_TRUE(PaintRecording(shown.Canvas()->Handle(), {0, 0, 20, 20}, recording));
    EXPECT_EQ(shown.Canvas()->Pixels(5, 5), clWhite);
    EXPECT_EQ(shown.Canvas()->Pixels(2, 5), clBlack);
    DeleteDC(recording);
}

TEST(Canvas, CopyRectAndDrawWithTransparency)
{
    TBitmap source(4, 4);
    source.Canvas()->Brush()->SetColor(clFuchsia);
    source.Canvas()->FillRect(Rect(0, 0, 4, 4));
    source.Canvas()->SetPixels(1, 1, clBlue);
    TBitmap target(8, 8);
    TCanvas* canvas = target.Canvas();
    // At twice the size, source pixel (1, 1) covers target columns and rows 2 and 3.
    canvas->CopyRect(Rect(0, 0, 8, 8), *source.Canvas(), Rect(0, 0, 4, 4));
    EXPECT_EQ(canvas->Pixels(2, 2), clBlue) << "scaled by two";
    EXPECT_EQ(canvas->Pixels(3, 3), clBlue);
    EXPECT_EQ(canvas->Pixels(4, 4), clFuchsia);

    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(Rect(0, 0, 8, 8));
    source.SetTransparent(true); // auto mode: the bottom-left pixel's colour
    EXPECT_EQ(source.TransparentColor(), clFuchsia);
    // Source (0, 0) falls on (2, 2) and is skipped as transparent, leaving white; source (1, 1)
    // falls on (3, 3) and shows blue.
    canvas->Draw(2, 2, &source);
    EXPECT_EQ(canvas->Pixels(2, 2), clWhite);
    EXPECT_EQ(canvas->Pixels(3, 3), clBlue);

    canvas->SetCopyMode(SRCINVERT);
    // FFFFFF xor FF00FF gives 00FF00. The fuchsia pixel takes part although it is the transparent
    // colour, so CopyRect, unlike Draw, does not skip it.
    canvas->CopyRect(Rect(0, 0, 4, 4), *source.Canvas(), Rect(0, 0, 4, 4));
    EXPECT_EQ(canvas->Pixels(0, 0), clLime) << "white xor fuchsia";
}

TEST(Canvas, BitmapResizeKeepsPixelsAndCanvas)
{
    TBitmap bitmap(4, 4);
    bitmap.Canvas()->SetPixels(1, 1, clRed);
    // Attached after the first pixel is set, so the counter sees only changes from the resize
    // onwards.
    int changes = 0;
    bitmap.OnChange = [&](TObject*) { ++changes; };
    bitmap.SetSize(8, 6);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(7, 5), clWhite);
    EXPECT_GE(changes, 1);
    bitmap.SetPixelFormat(pf32bit);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(bitmap.ScanLine(1)[1].rgbRed, 255);
    EXPECT_EQ(bitmap.ScanLine(1)[1].rgbReserved, 255);
    // The height is 6, so the last valid row is 5.
    EXPECT_THROW(bitmap.ScanLine(6), EInvalidOperation);
    // Ten thousand million pixels must be refused with an exception when the bitmap is
    // constructed.
    EXPECT_THROW(TBitmap(100000, 100000), EOutOfResources);
}

// A bitmap never given pixels holds no image of its own until one is asked for: it answers as
// a bitmap of no pixels, and what was set on it while empty holds once it has pixels.
TEST(Canvas, AnEmptyBitmapAnswersAsOneOfNoPixels)
{
    TBitmap empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(empty.TransparentColor(), clDefault);
    EXPECT_THROW(empty.ScanLine(0), EInvalidOperation);
    TBitmap filled(3, 3);
    // Assigning an empty bitmap drops the target's own 3 by 3 pixels.
    filled.Assign(&empty);
    EXPECT_TRUE(filled.Empty());
    TBitmap drawn(2, 2);
    drawn.Canvas()->Draw(0, 0, &empty);
    EXPECT_EQ(drawn.Canvas()->Pixels(0, 0), clWhite);
    // The format is set before there are pixels and has to survive SetSize, which gives the bitmap
    // its first ones.
    empty.SetPixelFormat(pf32bit);
    empty.SetSize(2, 1);
    empty.Canvas()->SetPixels(1, 0, clRed);
    EXPECT_EQ(empty.PixelFormat(), pf32bit);
    EXPECT_EQ(empty.ScanLine(0)[1].rgbRed, 255);
    EXPECT_EQ(empty.ScanLine(0)[1].rgbReserved, 255);
}

TEST(Canvas, RotatedTextAndFormattedTextRect)
{
    TBitmap bitmap(60, 60);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetName("Arial");
    canvas->Font()->SetSize(10);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetOrientation(900); // upwards
    // (20, 55) is the top-left corner of the text's cell. Turned a quarter upwards, the text runs
    // towards row 0 and its cell extends to the right, hence the limits on bottom and left below.
    canvas->TextOut(20, 55, "Rotated");
    // The box starts inside out, so the first inked pixel sets all four edges. If nothing were
    // drawn, both differences would be -61 and the comparison below would fail.
    int top = 60, bottom = -1, left = 60, right = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (canvas->Pixels(x, y) != clWhite) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    EXPECT_GT(bottom - top, right - left) << "the text runs vertically";
    EXPECT_LE(bottom, 55);
    EXPECT_GE(left, 20);

    canvas->Font()->SetOrientation(0);
    TRect r = Rect(0, 0, 60, 20);
    std::string text = "&Save";
    // tfCalcRect only measures and writes the extent into r. The "&" marks the S for underlining
    // and takes no width, so the result matches plain "Save".
    canvas->TextRect(r, text, {tfCalcRect, tfSingleLine});
    EXPECT_EQ(r.Width(), canvas->TextWidth("Save"));
    EXPECT_EQ(r.Height(), canvas->TextHeight("Save"));
}

TEST(Canvas, MonochromeBitmapsTakeTheTextColour)
{
    TBitmap glyph(2, 1);
    // The other pixel keeps the initial white. Once monochrome, black is drawn in the target's
    // font colour and white in its brush colour.
    glyph.Canvas()->SetPixels(0, 0, clBlack);
    glyph.SetMonochrome(true);
    TBitmap target(4, 4);
    TCanvas* canvas = target.Canvas();
    canvas->Font()->SetColor(clRed);
    canvas->Brush()->SetColor(clYellow);
    canvas->Draw(0, 0, &glyph);
    EXPECT_EQ(canvas->Pixels(0, 0), clRed);
    EXPECT_EQ(canvas->Pixels(1, 0), clYellow);
}

TEST(Canvas, StateSetOnTheHandleHoldsUntilTheCanvasChangesIt)
{
    TBitmap bitmap(20, 20);
    TCanvas* canvas = bitmap.Canvas();
    // Set on the device context directly, past the canvas's font and pen, to show that the canvas
    // does not overwrite it on its next use.
    SetTextColor(canvas->Handle(), RGB(0, 0, 255));
    MoveToEx(canvas->Handle(), 3, 4);
    EXPECT_EQ(GetTextColor(canvas->Handle()), RGB(0, 0, 255));
    EXPECT_EQ(canvas->PenPos(), Point(3, 4));
    canvas->LineTo(10, 4);
    // The line starts where MoveToEx put the pen, and it is black because the text colour does not
    // affect the pen.
    EXPECT_EQ(canvas->Pixels(3, 4), clBlack);
    canvas->Font()->SetColor(clGreen);
    EXPECT_EQ(GetTextColor(canvas->Handle()), static_cast<TColorRef>(clGreen)) << "the font's colour wins once set";
}

TEST(Canvas, PolygonRegions)
{
    // A five-pointed star: its centre is outside by the alternate rule, inside by winding.
    const TPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    // The star's edges wind twice around its centre. The alternate rule counts two as even and so
    // outside; the winding rule takes any count other than zero as inside. The tip at (50, 10) is
    // wound once and is inside by the alternate rule too.
    HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
    HRGN winding = CreatePolygonRgn(star, 5, WINDING);
    EXPECT_FALSE(PtInRegion(alternate, 50, 50));
    EXPECT_TRUE(PtInRegion(winding, 50, 50));
    EXPECT_TRUE(PtInRegion(alternate, 50, 10));
    EXPECT_FALSE(PtInRegion(winding, 5, 80));
    TRect box;
    EXPECT_EQ(GetRgnBox(winding, box), COMPLEXREGION);
    // Thin tips cover no pixel centre, so the box may be a pixel or two inside the points' bounds.
    EXPECT_NEAR(box.Left, 2, 2);
    EXPECT_NEAR(box.Top, 0, 3);
    EXPECT_NEAR(box.Right, 98, 2);
    EXPECT_EQ(box.Bottom, 90);
    // Two points enclose no area; the result is still a valid region, only empty, and is deleted
    // like the others.
    HRGN degenerate = CreatePolygonRgn(star, 2, WINDING);
    EXPECT_EQ(GetRgnBox(degenerate, box), NULLREGION);
    for (HRGN r : {alternate, winding, degenerate}) DeleteObject(r);
}

TEST(Canvas, AnOversizedPolygonRegionIsRefusedAndLeavesNothingBehind)
{
    // The sanitizer build reports the region when the refusal leaks it.
    const TPoint huge[] = {{0, 0}, {100000, 0}, {0, 100000}};
    // The refusal is an exception and not a null handle, so the test receives nothing that it
    // could delete.
    EXPECT_THROW(CreatePolygonRgn(huge, 3, WINDING), EOutOfResources);
}
