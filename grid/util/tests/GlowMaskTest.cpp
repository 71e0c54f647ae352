// The focus glow's mask, blur and alpha mask.
#include "grid/util/GlowMask.h"

#include "grid/util/tests/PythonPeer.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

namespace {

// Checks the path from a rounded-rectangle mask to a soft glow: clamping, kernel, blur, and
// merging a mask with a picture into premultiplied pixels. Pixels turns a bitmap into text, one
// "red green blue" line per pixel, row by row. That text is the snapshot compared before and after
// a blur, and also the input for the Python script, which prints its result in the same layout.
// Loop order and line format must therefore stay in step with the script.
std::string Pixels(const TBitmap& bitmap)
{
    std::ostringstream out;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TRGBQuad& p = bitmap.ScanLine(y)[x];
            out << int(p.rgbRed) << ' ' << int(p.rgbGreen) << ' ' << int(p.rgbBlue) << '\n';
        }
    return out.str();
}

} // namespace

TEST(GlowMask, Clamps)
{
    // Fractions are cut, not rounded: 254.9 gives 254, and 255 needs the full 255.0.
    EXPECT_EQ(ClampTruncToRange(0, 255, 255.0), 255);
    EXPECT_EQ(ClampTruncToRange(0, 255, 254.9), 254);
    EXPECT_EQ(ClampTruncToRange(0, 255, -0.5), 0);
    EXPECT_EQ(ClampToRange(0, 9, 12), 9);
    EXPECT_EQ(ClampToRange(0, 9, -3), 0);
}

TEST(GlowMask, KernelIsTrimmedAndNormalised)
{
    for (double radius : {0.5, 1.0, 3.0, 10.0}) {
        const auto kernel = MakeGaussKernel(radius);
        // An odd count leaves one centre tap with equal arms; 21 taps means at most 10 on each
        // side.
        EXPECT_EQ(kernel.size() % 2, 1u);
        EXPECT_LE(kernel.size(), 21u);
        EXPECT_NEAR(std::accumulate(kernel.begin(), kernel.end(), 0.0), 1.0, 1e-12);
    }
    // The weight at which the dropped tails pass 1/510 goes too.
    EXPECT_EQ(MakeGaussKernel(1.0).size(), 5u);
    // The outermost pair at distance 10 already weighs about 0.07, far over 1/510, so trimming
    // stops after that one pair: 21 - 2 = 19. With radius 1 the pairs from 10 down to 4 total
    // about 0.0003, the pair at 3 adds about 0.009 and ends the loop, which leaves distances 0 to
    // 2.
    EXPECT_EQ(MakeGaussKernel(10.0).size(), 19u);
}

TEST(GlowMask, BlurNeedsA24BitBitmap)
{
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    bitmap.SetPixelFormat(pf32bit);
    try {
        GaussianBlur24(bitmap, 2);
        FAIL() << "a 32-bit bitmap was blurred";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Blur only works for 24-bit bitmaps");
    }
}

TEST(GlowMask, BlurWithoutRadiusChangesNothing)
{
    TBitmap mask;
    BuildRoundRectMask(mask, 30, 30, 0, 8, 0);
    const std::string sharp = Pixels(mask);
    GaussianBlur24(mask, 0);
    GaussianBlur24(mask, -2);
    EXPECT_EQ(Pixels(mask), sharp);
}

TEST(GlowMask, BlurredMaskMatchesAnIndependentComputation)
{
    TBitmap mask;
    // Both sides must exceed 42 pixels, or no row or column lies more than 20 from both edges and
    // the copying rule goes untested. Here rows 21 to 26 and columns 21 to 38 are copies. Row 15
    // is already blurred when it is copied, because the script works upwards from 0 in place; the
    // same holds for column 15.
    BuildRoundRectMask(mask, 60, 48, 0, 10, 0);
    const std::string sharp = Pixels(mask);
    GaussianBlur24(mask, 3);
    // Python blurs the sharp mask by the same rules: a Gaussian of 21 taps trimmed while
    // its tails weigh under 1/510, lines clamped at the ends, truncation to 0..255, and
    // rows and columns beyond 20 pixels from every edge copied from row or column 15.
    const std::string script = R"(
import sys, math
W, H, R = 60, 48, 3.0
px = [list(map(int, l.split())) for l in sys.stdin.read().split('\n') if l]
img = [[px[y * W + x] for x in range(W)] for y in range(H)]
w = [math.exp(-((i / R) ** 2) / 2) for i in range(-10, 11)]
s = sum(w); w = [v / s for v in w]
k, t = 10, 0.0
while t < 1 / 510 and k > 1:
    t += 2 * w[k + 10]; k -= 1
ker = w[10 - k:10 + k + 1]; s = sum(ker); ker = [v / s for v in ker]
def clamp(v): return 255 if v >= 255 else 0 if v < 0 else int(v)
def blur(line):
    n = len(line); out = []
    for x in range(n):
        acc = [0.0, 0.0, 0.0]
        for j in range(-k, k + 1):
            p = line[min(max(x - j, 0), n - 1)]
            for c in range(3): acc[c] += ker[j + k] * p[c]
        out.append([clamp(a) for a in acc])
    return out
inner = lambda i, n: i > 20 and n - 1 - i > 20
for y in range(H):
    img[y] = list(img[15]) if inner(y, H) else blur(img[y])
for x in range(W):
    col = [img[y][15] for y in range(H)] if inner(x, W) else blur([img[y][x] for y in range(H)])
    for y in range(H): img[y][x] = col[y]
print('\n'.join(' '.join(map(str, img[y][x])) for y in range(H) for x in range(W)))
)";
    EXPECT_EQ(grid::test::RunPython(script, sharp), Pixels(mask));
    // Guards against both sides agreeing merely because no blur took place.
    EXPECT_NE(sharp, Pixels(mask));
}

TEST(GlowMask, OutlineMaskIsBlackInside)
{
    TBitmap mask;
    BuildRoundRectMask(mask, 40, 30, 0, 6, 4);
    EXPECT_EQ(mask.PixelFormat(), pf24bit);
    EXPECT_EQ(mask.ScanLine(15)[20].rgbRed, 0) << "outline only";
    EXPECT_EQ(mask.ScanLine(15)[4].rgbRed, 255) << "the pen runs inside the inset edge";
    EXPECT_EQ(mask.ScanLine(0)[0].rgbRed, 0);
}

TEST(TGridAlphaMask, MergeMaskPremultiplies)
{
    TBitmap mask;
    mask.SetPixelFormat(pf24bit);
    mask.SetSize(2, 1);
    // The quad is ordered blue, green, red, reserved, so 128 and 255 are the red values, which
    // MergeMask takes as opacity.
    mask.ScanLine(0)[0] = {0, 0, 128, 255};
    mask.ScanLine(0)[1] = {0, 0, 255, 255};
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(3, 1);
    for (int x = 0; x < 3; ++x)
        picture.ScanLine(0)[x] = {200, 100, 51, 255};

    TGridAlphaMask alpha;
    alpha.MergeMask(mask, picture, clRed);
    ASSERT_EQ(alpha.Width(), 3);
    const TRGBQuad* line = alpha.ScanLine(0);
    EXPECT_EQ(line[0].rgbReserved, 128);
    EXPECT_EQ(line[0].rgbBlue, 100) << "200 * 128 / 255 rounded";
    // 51 * 128 / 255 is 25.6, so 26 proves rounding where truncation would give 25.
    EXPECT_EQ(line[0].rgbRed, 26);
    EXPECT_EQ(line[1].rgbGreen, 100);
    EXPECT_EQ(line[2].rgbReserved, 0) << "outside a smaller mask nothing shows";

    TGridAlphaMask unchanged;
    unchanged.SetSize(1, 1);
    picture.SetPixelFormat(pf32bit);
    // A merge would have resized the target to the picture's width of 3; a width of 1 shows it was
    // left alone.
    unchanged.MergeMask(mask, picture, clRed);
    EXPECT_EQ(unchanged.Width(), 1) << "only 24-bit pictures are merged";
}

TEST(TGridAlphaMask, AssignCopiesOpacityAndTheOverlap)
{
    TGridAlphaMask source;
    source.SetSize(2, 2);
    source.SetOpacity(90);
    // The last pixel of the 2 x 2 overlap, with four different channel values so that a swapped
    // channel shows.
    source.ScanLine(1)[1] = {1, 2, 3, 4};
    TGridAlphaMask larger;
    larger.SetSize(3, 3);
    larger.Assign(&source);
    EXPECT_EQ(larger.Opacity(), 90);
    EXPECT_EQ(larger.Width(), 3) << "the receiver keeps its size";
    EXPECT_EQ(larger.ScanLine(1)[1].rgbRed, 3);
    EXPECT_EQ(larger.PixelFormat(), pf32bit);
}
