// Image attributes: colour key, colour matrix, threshold, gamma and remap table applied to drawn images.
#include "platform/gdiplus/GdiPlusFlat.h"
#include "platform/gdiplus/Objects.h"
#include "platform/gdiplus/Painting.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Images take the settings for bitmaps; brush, pen and text settings have
// nothing here to apply to, so they are accepted and kept out of the way.
Status withBitmapSettings(GpImageAttributes* attributes, ColorAdjustType type,
                          const std::function<void(GpImageAttributes&)>& change)
{
    // The type is checked before it is sorted, so an invalid one fails even though a brush, pen or
    // text type would merely be ignored.
    if (!attributes || type < ColorAdjustTypeDefault || type >= ColorAdjustTypeCount) return InvalidParameter;
    if (type == ColorAdjustTypeDefault || type == ColorAdjustTypeBitmap) change(*attributes);
    return Ok;
}

// Shifts of 24, 16, 8 and 0 pick alpha, red, green and blue: 0x80FF4020 with shift 8 gives 0x40.
std::uint8_t channel(ARGB color, int shift) { return (color >> shift) & 0xFF; }

// Each channel is compared on its own, bounds included, and alpha is ignored. With bounds 0x102030
// and 0x405060, the colour 0x20FF40 lies between them as a number but is outside, because its
// green 0xFF exceeds 0x50.
bool inKeyRange(const GpImageAttributes& a, ARGB color)
{
    for (int shift : {16, 8, 0})
        if (channel(color, shift) < channel(a.KeyLow, shift) || channel(color, shift) > channel(a.KeyHigh, shift)) return false;
    return true;
}

// Applies the settings to one colour in a fixed order: remap, colour key, matrix, threshold,
// gamma. The first matching remap entry wins and its result is not looked up again, so the key
// tests the remapped colour.
ARGB adjust(const GpImageAttributes& a, ARGB color)
{
    for (const ColorMap& entry : a.Remap)
        if (entry.oldColor == color) {
            color = entry.newColor;
            break;
        }
    // A keyed colour becomes transparent black at once; going on would let the matrix's constant
    // row make it visible again.
    if (a.ColorKey && inKeyRange(a, color)) return 0;
    double rgba[4] = {channel(color, 16) / 255.0, channel(color, 8) / 255.0, channel(color, 0) / 255.0,
                      channel(color, 24) / 255.0};
    if (a.Matrix) {
        // Each output needs all four inputs, so results are collected apart before they replace
        // them.
        double out[4];
        for (int j = 0; j < 4; ++j) {
            // Starts from the constant row. Red 0.5 with a factor of 2 and a constant of -0.25
            // gives 0.75. Results may leave the range 0 to 1 and are clamped further down.
            out[j] = a.Matrix->m[4][j];
            for (int i = 0; i < 4; ++i) out[j] += rgba[i] * a.Matrix->m[i][j];
        }
        std::copy(out, out + 4, rgba);
    }
    // Covers red, green and blue and leaves alpha alone. A channel equal to the threshold becomes
    // 0. The clamp before the power matters because a negative base with a fractional exponent
    // gives NaN.
    for (int i = 0; i < 3; ++i) {
        if (a.Threshold) rgba[i] = rgba[i] > *a.Threshold ? 1.0 : 0.0;
        if (a.Gamma) rgba[i] = std::pow(std::clamp(rgba[i], 0.0, 1.0), static_cast<double>(*a.Gamma));
    }
    // Clamps first, so a channel cannot spill into its neighbour's bits, then rounds: 0.5 * 255 =
    // 127.5 becomes 128.
    auto byte = [](double v) { return static_cast<ARGB>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (byte(rgba[3]) << 24) | (byte(rgba[0]) << 16) | (byte(rgba[1]) << 8) | byte(rgba[2]);
}

} // namespace

// Lets callers skip the pixel copy when nothing would change. NoOp overrides the other settings
// without erasing them, so they work again once it is switched off.
bool GpImageAttributes::Adjusts() const noexcept
{
    return !NoOp && (ColorKey || Matrix || Threshold || Gamma || !Remap.empty());
}

Status GdipGetImageAttributesAdjustedPalette(const GpImageAttributes* imageattr, ColorPalette* colorPalette,
                                             ColorAdjustType colorAdjustType)
{
    if (!imageattr || !colorPalette || colorAdjustType < ColorAdjustTypeDefault || colorAdjustType >= ColorAdjustTypeCount)
        return InvalidParameter;
    // Only bitmap settings are kept: other adjustment types leave the colours as they are.
    if (colorAdjustType != ColorAdjustTypeDefault && colorAdjustType != ColorAdjustTypeBitmap) return Ok;
    if (!imageattr->Adjusts()) return Ok;
    // Entries are changed in place by the same steps as image pixels, so a palette and a drawn
    // image agree.
    for (ARGB& entry : colorPalette->Entries) entry = adjust(*imageattr, entry);
    return Ok;
}

namespace gdiplus {

// Returns a new surface with every pixel adjusted, or null if it cannot be made. The source must
// be an image surface with 32-bit pixels and at least the given size. Cairo keeps colours
// premultiplied by alpha, whereas the settings apply to plain ones, hence the conversion on either
// side of adjust.
graphics::CairoSurfacePtr AdjustedCopy(const GpImageAttributes& attributes, _cairo_surface* source, int width, int height)
{
    graphics::CairoSurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    // Pending drawing has to reach memory before the bytes are read directly.
    cairo_surface_flush(source);
    const unsigned char* from = cairo_image_surface_get_data(source);
    unsigned char* to = cairo_image_surface_get_data(copy.get());
    // The two surfaces may have different row lengths, so each is stepped by its own stride.
    const int fromStride = cairo_image_surface_get_stride(source), toStride = cairo_image_surface_get_stride(copy.get());
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(from + static_cast<std::ptrdiff_t>(y) * fromStride);
        auto* out = reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(y) * toStride);
        for (int x = 0; x < width; ++x) out[x] = ArgbToPixel(adjust(attributes, PixelToArgb(in[x])));
    }
    // The pixels were written without Cairo's knowledge, so it must be told before the copy is
    // used as a source.
    cairo_surface_mark_dirty(copy.get());
    return copy;
}

} // namespace gdiplus

Status GdipCreateImageAttributes(GpImageAttributes** imageattr)
{
    if (!imageattr) return InvalidParameter;
    *imageattr = new (std::nothrow) GpImageAttributes;
    return *imageattr ? Ok : OutOfMemory;
}

Status GdipCloneImageAttributes(const GpImageAttributes* imageattr, GpImageAttributes** cloneImageattr)
{
    if (!imageattr || !cloneImageattr) return InvalidParameter;
    *cloneImageattr = new (std::nothrow) GpImageAttributes(*imageattr);
    return *cloneImageattr ? Ok : OutOfMemory;
}

Status GdipDisposeImageAttributes(GpImageAttributes* imageattr)
{
    if (!imageattr) return InvalidParameter;
    delete imageattr;
    return Ok;
}

// Removes the matrix alone; the key, threshold, gamma and remap table stay.
Status GdipSetImageAttributesToIdentity(GpImageAttributes* imageattr, ColorAdjustType type)
{
    return withBitmapSettings(imageattr, type, [](GpImageAttributes& a) { a.Matrix.reset(); });
}

// For the default and bitmap types everything goes back to its initial value, including NoOp and
// the wrap mode; for the other types nothing changes.
Status GdipResetImageAttributes(GpImageAttributes* imageattr, ColorAdjustType type)
{
    return withBitmapSettings(imageattr, type, [](GpImageAttributes& a) { a = GpImageAttributes{}; });
}

Status GdipSetImageAttributesColorMatrix(GpImageAttributes* imageattr, ColorAdjustType type, bool enableFlag,
                                         const ColorMatrix* colorMatrix, const ColorMatrix* /*grayMatrix*/,
                                         ColorMatrixFlags /*flags*/)
{
    // Checked ahead of the type, so a missing matrix fails even for a type whose settings are not
    // kept.
    if (enableFlag && !colorMatrix) return InvalidParameter;
    return withBitmapSettings(imageattr, type, [&](GpImageAttributes& a) {
        if (enableFlag) a.Matrix = *colorMatrix;
        else a.Matrix.reset();
    });
}

// The threshold is on the 0 to 1 scale: at 0.5 a channel byte of 127 (0.498) becomes 0 and 128
// (0.502) becomes 255.
Status GdipSetImageAttributesThreshold(GpImageAttributes* imageattr, ColorAdjustType type, bool enableFlag,
                                       float threshold)
{
    return withBitmapSettings(imageattr, type, [&](GpImageAttributes& a) {
        if (enableFlag) a.Threshold = threshold;
        else a.Threshold.reset();
    });
}

Status GdipSetImageAttributesGamma(GpImageAttributes* imageattr, ColorAdjustType type, bool enableFlag, float gamma)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // The value is used as an exponent: 2 turns 0.5 into 0.25, which darkens the image.
    if (enableFlag && !(gamma > 0)) return InvalidParameter;
    return withBitmapSettings(imageattr, type, [&](GpImageAttributes& a) {
        if (enableFlag) a.Gamma = gamma;
        else a.Gamma.reset();
    });
}

Status GdipSetImageAttributesNoOp(GpImageAttributes* imageattr, ColorAdjustType type, bool enableFlag)
{
    return withBitmapSettings(imageattr, type, [&](GpImageAttributes& a) { a.NoOp = enableFlag; });
}

Status GdipSetImageAttributesColorKeys(GpImageAttributes* imageattr, ColorAdjustType type, bool enableFlag,
                                       ARGB colorLow, ARGB colorHigh)
{
    return withBitmapSettings(imageattr, type, [&](GpImageAttributes& a) {
        // The bounds are stored even when the key is switched off, but they have no effect until
        // it is on.
        a.ColorKey = enableFlag;
        a.KeyLow = colorLow;
        a.KeyHigh = colorHigh;
    });
}

Status GdipSetImageAttributesRemapTable(GpImageAttributes* imageattr, ColorAdjustType type, bool enableFlag,
                                        unsigned mapSize, const ColorMap* map)
{
    if (enableFlag && (!map || mapSize == 0)) return InvalidParameter;
    return withBitmapSettings(imageattr, type, [&](GpImageAttributes& a) {
        // The table is copied, so the caller may free its own afterwards. Where a colour is listed
        // twice, the earlier entry counts.
        if (enableFlag) a.Remap.assign(map, map + mapSize);
        else a.Remap.clear();
    });
}

// Takes no adjustment type and stores the mode directly. Adjusts does not look at it, so a wrap
// mode alone causes no pixel copy.
Status GdipSetImageAttributesWrapMode(GpImageAttributes* imageAttr, WrapMode wrap, ARGB /*argb*/, bool /*clamp*/)
{
    if (!imageAttr) return InvalidParameter;
    imageAttr->Wrap = wrap;
    return Ok;
}
