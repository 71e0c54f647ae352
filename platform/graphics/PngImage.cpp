// PNG decoding and encoding through libpng's simplified interface, which reports every error as a result.
#include "platform/graphics/PngImage.h"

#include "platform/graphics/PictureCursor.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/rtl/ScopeExit.h"

#include <png.h>

#include <memory>
#include <string>

using namespace graphics;

void TPngImage::Decode(const std::vector<std::uint8_t>& Data, TBitmap& Into)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, Data.data(), Data.size()))
        throw EInvalidGraphic(std::string("PNG: ") + image.message);
    // Freeing twice is harmless: the finishing read frees the image itself.
    const rtl::ScopeExit release([&image] { png_image_free(&image); });
    // Deflate expands at most 1032 times and a pixel takes at least one bit.
    CheckImageSize("PNG", image.width, image.height, Data.size(), 8 * 1032);
    bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // BGRA bytes are 0xAARRGGBB words on this little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    TPixelBuffer pixels(static_cast<int>(image.width), static_cast<int>(image.height), hasAlpha);
    if (!png_image_finish_read(&image, nullptr, pixels.Pixels.data(), 0, nullptr))
        throw EInvalidGraphic(std::string("PNG: ") + image.message);
    StoreInBitmap(Into, pixels);
}

namespace {

// An opaque picture's pixels as the BGR bytes the file takes, read straight from the image's
// rows: each byte is written once, with no copy of the whole picture between (a screen's
// megabytes taken from the system and written on every save).
std::unique_ptr<std::uint8_t[]> OpaqueBgrBytes(const TBitmapImage& Image)
{
    auto bgr = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(Image.Width) * Image.Height * 3);
    std::uint8_t* out = bgr.get();
    Image.Flush();
    for (int y = 0; y < Image.Height; ++y) {
        const std::uint32_t* row = Image.Row(y);
        for (int x = 0; x < Image.Width; ++x) {
            const std::uint32_t p = row[x];
            *out++ = p & 0xFF;
            *out++ = (p >> 8) & 0xFF;
            *out++ = (p >> 16) & 0xFF;
        }
    }
    return bgr;
}

} // namespace

std::vector<std::uint8_t> TPngImage::Encode(const TBitmap& From) const
{
    const TBitmapImage& source = From.Image();
    if (source.Width == 0 || source.Height == 0) throw EInvalidGraphic("PNG: an empty picture cannot be saved");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.Width);
    image.height = static_cast<png_uint_32>(source.Height);
    // Straight alpha, as the file stores it, only where the picture has alpha at all.
    TPixelBuffer straight;
    std::unique_ptr<std::uint8_t[]> bgr;
    const void* buffer = nullptr;
    if (source.Alpha) {
        image.format = PNG_FORMAT_BGRA;
        straight = FromImage(source);
        buffer = straight.Pixels.data();
    } else {
        image.format = PNG_FORMAT_BGR;
        bgr = OpaqueBgrBytes(source);
        buffer = bgr.get();
    }
    // One pass into room for the largest file the picture can make: asking libpng for the size
    // first would compress the picture twice. The room is left unwritten, so that only the
    // pages the file fills are ever touched.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const auto room = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    if (!png_image_write_to_memory(&image, room.get(), &size, 0, buffer, 0, nullptr))
        throw EInvalidGraphic(std::string("PNG: ") + image.message);
    return std::vector<std::uint8_t>(room.get(), room.get() + size);
}
