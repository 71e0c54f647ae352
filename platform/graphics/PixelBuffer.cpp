// Conversion between straight-alpha pixel buffers and premultiplied bitmap surfaces.
#include "platform/graphics/PixelBuffer.h"

#include "platform/graphics/Bitmap.h"

#include <cstring>

namespace graphics {

// Converts pixels between straight alpha, where colours are stored unscaled, and the premultiplied
// form of bitmap images, where each colour is scaled by its alpha. ToImage and FromImage are the
// two directions, and StoreInBitmap uses the first to fill a TBitmap. New buffers start as opaque
// black, and sizes are checked before pixels are allocated.
TPixelBuffer::TPixelBuffer(int width, int height, bool hasAlpha) : Width(width), Height(height), HasAlpha(hasAlpha)
{
    CheckBitmapSize(width, height);
    Pixels.assign(std::size_t(width) * height, 0xFF000000u);
}

std::unique_ptr<TBitmapImage> ToImage(const TPixelBuffer& pixels)
{
    auto image = std::make_unique<TBitmapImage>(pixels.Width, pixels.Height, pixels.HasAlpha);
    image->Flush();
    for (int y = 0; y < pixels.Height; ++y) {
        const std::uint32_t* src = pixels.Row(y);
        std::uint32_t* dst = image->Row(y);
        for (int x = 0; x < pixels.Width; ++x) {
            std::uint32_t p = src[x];
            // Without alpha the top byte is ignored and the pixel is written as opaque.
            std::uint32_t a = pixels.HasAlpha ? p >> 24 : 255;
            if (a == 255) {
                dst[x] = p | 0xFF000000u;
                continue;
            }
            // Adding 127 rounds to the nearest value: colour 201 at alpha 128 gives 25855 / 255 =
            // 101, where plain division would give 100.
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            dst[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
    image->MarkDirty();
    return image;
}

TPixelBuffer FromImage(const TBitmapImage& image)
{
    CheckBitmapSize(image.Width, image.Height);
    TPixelBuffer pixels;
    pixels.Width = image.Width;
    pixels.Height = image.Height;
    pixels.HasAlpha = image.Alpha;
    // Every pixel is written once as it is converted: filling the buffer first would be a second
    // pass over a screen's megabytes.
    pixels.Pixels.reserve(std::size_t(image.Width) * image.Height);
    image.Flush();
    for (int y = 0; y < image.Height; ++y) {
        const std::uint32_t* src = image.Row(y);
        for (int x = 0; x < image.Width; ++x) {
            std::uint32_t p = src[x];
            std::uint32_t a = image.Alpha ? p >> 24 : 255;
            // Alpha 0 must not reach the division below; its colour cannot be recovered, so the
            // pixel becomes 0.
            if (a == 255 || a == 0) {
                pixels.Pixels.push_back(a == 0 ? 0 : (p | 0xFF000000u));
                continue;
            }
            // Undoes the scaling with rounding: 101 at alpha 128 gives 25819 / 128 = 201 again.
            // The limit of 255 keeps a colour larger than its alpha from spilling into the next
            // channel.
            auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            pixels.Pixels.push_back((a << 24) | (div((p >> 16) & 0xFF) << 16) | (div((p >> 8) & 0xFF) << 8) | div(p & 0xFF));
        }
    }
    return pixels;
}

} // namespace graphics

namespace graphics {

void StoreInBitmap(TBitmap& bitmap, const TPixelBuffer& pixels)
{
    bitmap.SetPixelFormat(pixels.HasAlpha ? pf32bit : pf24bit);
    bitmap.SetSize(pixels.Width, pixels.Height);
    std::unique_ptr<TBitmapImage> image = ToImage(pixels);
    image->Flush();
    for (int y = 0; y < pixels.Height; ++y) {
        TRGBQuad* row = bitmap.ScanLine(y);
        // Rows are copied one by one, at four bytes a pixel for both formats, so the two images
        // need not space their rows alike.
        std::memcpy(row, image->Row(y), std::size_t(pixels.Width) * 4);
    }
}

} // namespace graphics
