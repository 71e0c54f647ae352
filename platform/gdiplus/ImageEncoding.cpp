// Saving images: the pixels go into a bitmap and out through the picture class of the chosen format.
#include "platform/gdiplus/GdiPlusFlat.h"
#include "platform/gdiplus/Objects.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GifImage.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngImage.h"

#include <cairo.h>

#include <cstring>
#include <memory>
#include <new>

namespace {

// Copies the image's pixels row by row into a new bitmap, so the encoders work on that copy and
// not on the Cairo surface. The caller must have checked that the image has a surface.
std::unique_ptr<TBitmap> bitmapOf(const GpImage& image)
{
    auto bitmap = std::make_unique<TBitmap>(image.Width, image.Height);
    // Both hold premultiplied blue, green, red and alpha bytes per pixel.
    bitmap->SetPixelFormat((image.Pixels & PixelFormatAlpha) ? pf32bit : pf24bit);
    // Cairo may still hold drawing it has not written to memory, so the flush has to come before
    // the pixels are read.
    cairo_surface_flush(image.Surface.get());
    const unsigned char* data = cairo_image_surface_get_data(image.Surface.get());
    const int stride = cairo_image_surface_get_stride(image.Surface.get());
    // Rows are copied one at a time because the stride may be wider than the pixels. Four bytes
    // per pixel are copied for pf24bit too.
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(bitmap->ScanLine(y), data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(image.Width) * 4);
    bitmap->PixelsChanged();
    return bitmap;
}

// The picture that writes the format, holding the bitmap's pixels; nullptr for a format we do not write.
std::unique_ptr<TGraphic> encoderFor(ImageFormatId format, const TBitmap& bitmap)
{
    std::unique_ptr<TGraphic> encoder;
    switch (format) {
    case ImageFormatId::BMP:
    // An image made in memory has no file format of its own and is written as a BMP.
    case ImageFormatId::MemoryBMP: encoder = std::make_unique<TBitmap>(); break;
    case ImageFormatId::PNG: encoder = std::make_unique<TPngImage>(); break;
    case ImageFormatId::JPEG: encoder = std::make_unique<TJPEGImage>(); break;
    // The GIF returns here because AddFrame has already given it the pixels; the Assign below is
    // for the single-picture formats.
    case ImageFormatId::GIF: {
        auto gif = std::make_unique<TGIFImage>();
        gif->AddFrame(bitmap, 0);
        return gif;
    }
    // Icon and Undefined end here as well, and SaveImage turns the nullptr into
    // UnknownImageFormat.
    default: return nullptr;
    }
    encoder->Assign(&bitmap);
    return encoder;
}

} // namespace

// What GdipSaveAdd needs to go on with a GIF after the first save has returned. The stream is not
// owned, so the caller must keep it alive as long as frames are added.
struct GpMultiFrameSave {
    std::string FileName; // the file saved to; empty for a stream
    TStream* Stream = nullptr;
    // Where the GIF begins in the stream; bytes in front of it are kept by every rewrite.
    std::int64_t StreamStart = 0;
    TGIFImage Frames;

    // Writes the whole GIF again with all frames so far, replacing the result of the previous
    // call.
    void Write()
    {
        if (!Stream) {
            // Encoding into memory first means that an encoder failure leaves an existing file
            // untouched.
            TMemoryStream encoded;
            Frames.SaveToStream(encoded);
            encoded.SaveToFile(FileName);
            return;
        }
        // Rewind, write, then cut the stream at the new end. With a start of 100 and a GIF of 500
        // bytes the stream ends at 600; if the next write takes 900 bytes it starts at 100 again
        // and ends at 1000.
        Stream->SetPosition(StreamStart);
        Frames.SaveToStream(*Stream);
        Stream->SetSize(Stream->Position());
    }
};

// Constructor and destructor are defined here because the unique_ptr member Saving needs the
// complete GpMultiFrameSave, which the header only declares.
GpImage::GpImage() = default;
GpImage::~GpImage() = default;

namespace {

// Saves the image to the file, or to the stream when there is one; a GIF
// becomes the file that SaveAdd adds frames to.
Status SaveImage(GpImage& image, const std::string& fileName, TStream* stream, ImageFormatId encoder)
{
    // Any new save ends the earlier GIF, even if the new one fails; GdipSaveAdd then answers
    // NotImplemented.
    image.Saving.reset();
    try {
        std::unique_ptr<TBitmap> bitmap = bitmapOf(image);
        std::unique_ptr<TGraphic> writer = encoderFor(encoder, *bitmap);
        if (!writer) return UnknownImageFormat;
        if (auto* gif = dynamic_cast<TGIFImage*>(writer.get())) {
            auto saving = std::make_unique<GpMultiFrameSave>();
            saving->FileName = fileName;
            saving->Stream = stream;
            // The position is taken before the first Write moves it.
            saving->StreamStart = stream ? stream->Position() : 0;
            saving->Frames.Assign(gif);
            saving->Write();
            // Kept only once Write has succeeded; if it throws, Saving stays null.
            image.Saving = std::move(saving);
        } else if (stream) {
            // Other formats are written from the stream's present position, with no rewind and no
            // trimming afterwards.
            writer->SaveToStream(*stream);
        } else {
            TMemoryStream encoded;
            writer->SaveToStream(encoded);
            encoded.SaveToFile(fileName);
        }
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const Exception&) {
        return Win32Error;
    }
    return Ok;
}

} // namespace

Status GdipSaveImageToStream(GpImage* image, TStream* stream, ImageFormatId encoder)
{
    if (!image || !image->Surface || !stream) return InvalidParameter;
    return SaveImage(*image, {}, stream, encoder);
}

// Appends the image's present pixels as the next frame, so the caller changes the image between
// calls. It works only after a successful GIF save of this same image.
Status GdipSaveAdd(GpImage* image)
{
    if (!image || !image->Surface) return InvalidParameter;
    // Only a GIF keeps several frames; after any other save there is no file to add to.
    if (!image->Saving) return NotImplemented;
    try {
        image->Saving->Frames.AddFrame(*bitmapOf(*image), 0);
        image->Saving->Write();
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const Exception&) {
        return Win32Error;
    }
    return Ok;
}

// Flattens the bitmap onto a solid background, giving an opaque result. The alpha of the
// background colour is ignored.
Status GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, std::unique_ptr<TBitmap>* hbmReturn, ARGB background)
{
    if (!bitmap || !bitmap->Surface || !hbmReturn) return InvalidParameter;
    try {
        auto result = std::make_unique<TBitmap>(bitmap->Width, bitmap->Height);
        result->SetPixelFormat(pf24bit);
        cairo_surface_flush(bitmap->Surface.get());
        const unsigned char* data = cairo_image_surface_get_data(bitmap->Surface.get());
        const int stride = cairo_image_surface_get_stride(bitmap->Surface.get());
        // Split into blue, green, red to match the byte order of the pixels: 0xFF102030 gives
        // 0x30, 0x20, 0x10.
        const unsigned back[3] = {background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF};
        for (int y = 0; y < bitmap->Height; ++y) {
            const unsigned char* in = data + static_cast<std::ptrdiff_t>(y) * stride;
            auto* out = reinterpret_cast<unsigned char*>(result->ScanLine(y));
            for (int x = 0; x < bitmap->Width; ++x, in += 4, out += 4) {
                // Premultiplied pixels over the background: c + back * (1 - alpha).
                const unsigned alpha = in[3];
                // The sum cannot pass 255, since a premultiplied channel is at most its alpha.
                // White at alpha 128 over white gives 128 + 255 * 127 / 255 = 255.
                for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>(in[c] + back[c] * (255 - alpha) / 255);
                out[3] = 255;
            }
        }
        result->PixelsChanged();
        *hbmReturn = std::move(result);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return Ok;
}

// The null stream makes SaveImage write to the named file.
Status GdipSaveImageToFile(GpImage* image, std::string_view filename, ImageFormatId encoder)
{
    if (!image || !image->Surface) return InvalidParameter;
    return SaveImage(*image, std::string(filename), nullptr, encoder);
}
