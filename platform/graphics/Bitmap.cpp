// The bitmap: pixels on a Cairo surface, its canvas, transparent drawing and the BMP form.
#include "platform/graphics/Bitmap.h"

#include "platform/classes/Resources.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/BitmapImage.h"
#include "platform/graphics/BmpFormat.h"
#include "platform/graphics/CairoWrappers.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiState.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/graphics/TextOutput.h"
#include "platform/graphics/RasterGraphic.h"
#include "platform/rtl/Exceptions.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

using namespace graphics;

namespace {

// The canvas of a bitmap makes its context on the bitmap's surface when first used.
class TBitmapCanvas : public TCanvas {
public:
    // Holds only a reference, so the bitmap must outlive its canvas; TBitmap owns the canvas and
    // so meets this.
    explicit TBitmapCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}
    // ReplaceImage calls this before the old image is dropped, so that no context is left drawing
    // on a surface the bitmap no longer uses. The canvas object itself stays, and pointers handed
    // out by TBitmap::Canvas remain good.
    void Release() { DeleteHandle(); }

protected:
    void CreateHandle() override { SetOwnedHandle(CreateBitmapDC(FBitmap)); }
    void Changed() override
    {
        // Drawing through the canvas counts as a change of the bitmap, so the bitmap reports it
        // first and then the canvas does its own reporting.
        FBitmap.PixelsChanged();
        TCanvas::Changed();
    }

private:
    TBitmap& FBitmap;
};

} // namespace

// An empty bitmap holds no image until something asks for one (Image): a control's glyphs
// and pictures that are never set cost no surface.
TBitmap::TBitmap() = default;

TBitmap::TBitmap(int AWidth, int AHeight) : TBitmap() { SetSize(AWidth, AHeight); }

// Defined here because the header only forward declares TBitmapImage and TCanvas, and the
// unique_ptr members need the complete types to delete them. Members go in reverse order of
// declaration, so FCanvas and its context are destroyed before FImage and its surface.
TBitmap::~TBitmap() = default;

// Const callers may create the image too, which is why FImage is mutable. The reference is good
// only until ReplaceImage runs, so don't hold it across SetSize, SetPixelFormat, Assign or a load.
graphics::TBitmapImage& TBitmap::Image() const
{
    if (!FImage) FImage = std::make_unique<TBitmapImage>(0, 0, false);
    return *FImage;
}

bool TBitmap::Empty() const { return Width() == 0 || Height() == 0; }
// Answers 0 without an image and doesn't create one, so asking for the size of an unset bitmap
// costs nothing.
int TBitmap::Width() const { return FImage ? FImage->Width : 0; }
int TBitmap::Height() const { return FImage ? FImage->Height : 0; }
// One side may be set while the other is still 0, because the image records both. On a new bitmap
// SetWidth(10) makes a 10 x 0 image, still Empty, and SetHeight(5) then makes it 10 x 5.
void TBitmap::SetWidth(int Value) { SetSize(Value, Height()); }
void TBitmap::SetHeight(int Value) { SetSize(Width(), Value); }

void TBitmap::ReplaceImage(std::unique_ptr<TBitmapImage> image)
{
    // The canvas's context points at the old surface; it makes a new one when next used.
    if (FCanvas) static_cast<TBitmapCanvas*>(FCanvas.get())->Release();
    FImage = std::move(image);
}

void TBitmap::SetSize(int AWidth, int AHeight)
{
    // Negative sizes count as 0. The limits on large sizes are checked by the TBitmapImage
    // constructor, which throws before the old image is touched.
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    if (AWidth == Width() && AHeight == Height()) return;
    auto image = std::make_unique<TBitmapImage>(AWidth, AHeight, Image().Alpha);
    if (!Empty() && AWidth > 0 && AHeight > 0) {
        const CairoPtr cr(cairo_create(image->Surface));
        // SOURCE copies pixels with their alpha; the default operator would blend half-clear
        // pixels with the white of the new surface. Only the overlap is copied: going from 10 x 10
        // to 20 x 5 keeps the top 10 x 5 block and leaves the right half white.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr.get(), Image().Surface, 0, 0);
        cairo_rectangle(cr.get(), 0, 0, std::min(AWidth, Width()), std::min(AHeight, Height()));
        cairo_fill(cr.get());
    }
    ReplaceImage(std::move(image));
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat Value)
{
    if (Value == FPixelFormat) return;
    FPixelFormat = Value;
    // Only pf32bit keeps an alpha channel. Moving between the other formats, say pf24bit to
    // pf8bit, just records the format and leaves the pixels in memory as they are.
    bool alpha = Value == pf32bit;
    if (alpha != Image().Alpha) {
        // Converting keeps the colours; a new alpha channel starts opaque.
        TPixelBuffer pixels = FromImage(Image());
        pixels.HasAlpha = alpha;
        ReplaceImage(ToImage(pixels));
    }
    Changed();
}

void TBitmap::SetMonochrome(bool Value)
{
    // Turning monochrome off on a bitmap that isn't monochrome returns here, so a pf24bit bitmap
    // keeps its format; only pf1bit goes back to pfDevice.
    if (Value == Monochrome()) return;
    SetPixelFormat(Value ? pf1bit : pfDevice);
}

TColor TBitmap::TransparentColor() const
{
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
    if (Empty()) return clDefault;
    Image().Flush();
    // Rows are stored top first, so the last row's first pixel is the bottom-left one. The Empty
    // test above guarantees that row exists.
    return static_cast<TColor>(PixelToColorRef(Image().Row(Height() - 1)[0]));
}

void TBitmap::SetTransparentColor(TColor Value)
{
    if (Value == FTransparentColor) return;
    FTransparentColor = Value;
    // Setting clDefault hands the choice back to the bottom-left pixel; any other colour fixes it.
    FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value)
{
    if (Value == FTransparentMode) return;
    // The colour is picked up before FTransparentMode changes, while TransparentColor still reads
    // the pixel. Going to tmFixed thus freezes the present bottom-left colour, and later drawing
    // over that pixel no longer alters it. An empty bitmap gives clDefault.
    if (Value == tmAuto) FTransparentColor = clDefault;
    else if (FTransparentColor == clDefault) FTransparentColor = TransparentColor();
    FTransparentMode = Value;
    Changed();
}

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(*this);
    return FCanvas.get();
}

TRGBQuad* TBitmap::ScanLine(int Row)
{
    // The pointer leads into the current surface and goes stale once the image is replaced, for
    // instance by SetSize or SetPixelFormat.
    if (Row < 0 || Row >= Height()) throw EInvalidOperation("Scan line index out of range");
    Image().Flush();
    // Writers through the pointer change the pixels behind Cairo's back.
    Image().MarkDirty();
    return reinterpret_cast<TRGBQuad*>(Image().Row(Row));
}

const TRGBQuad* TBitmap::ScanLine(int Row) const
{
    if (Row < 0 || Row >= Height()) throw EInvalidOperation("Scan line index out of range");
    Image().Flush();
    return reinterpret_cast<const TRGBQuad*>(Image().Row(Row));
}

// Public so that TBitmapCanvas can report drawing; Changed is protected and out of its reach.
void TBitmap::PixelsChanged()
{
    TGraphic::Changed();
}

void TBitmap::Changed() { TGraphic::Changed(); }

void TBitmap::Assign(const TPersistent* Source)
{
    if (auto* bitmap = dynamic_cast<const TBitmap*>(Source)) {
        if (bitmap == this) return;
        auto image = std::make_unique<TBitmapImage>(bitmap->Width(), bitmap->Height(), bitmap->Image().Alpha);
        if (!bitmap->Empty()) {
            bitmap->Image().Flush();
            // Both images have the same width and alpha setting, so their strides match and the
            // rows can be copied as one block.
            std::memcpy(image->Row(0), bitmap->Image().Row(0), std::size_t(image->Stride) * image->Height);
            image->MarkDirty();
        }
        ReplaceImage(std::move(image));
        FPixelFormat = bitmap->FPixelFormat;
        FHandleType = bitmap->FHandleType;
        FTransparentMode = bitmap->FTransparentMode;
        FTransparentColor = bitmap->FTransparentColor;
        TGraphic::SetTransparent(bitmap->Transparent());
        Changed();
        return;
    }
    if (auto* raster = dynamic_cast<const TRasterGraphic*>(Source)) {
        // Calls Assign again with the bitmap inside, which takes the branch above and copies
        // pixels, format and transparency settings.
        Assign(&raster->Bitmap());
        return;
    }
    if (auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
        // Any other picture is drawn onto a bitmap of its size.
        auto image = std::make_unique<TBitmapImage>(graphic->Width(), graphic->Height(), true);
        if (!graphic->Empty()) {
            const CairoPtr cr(cairo_create(image->Surface));
            // A new image is opaque white. It's cleared first so that parts the picture leaves
            // undrawn stay clear.
            cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr.get());
        }
        ReplaceImage(std::move(image));
        FPixelFormat = pf32bit;
        // Must follow ReplaceImage: the canvas then makes its context on the new surface.
        if (!graphic->Empty()) Canvas()->Draw(0, 0, graphic);
        TGraphic::SetTransparent(graphic->Transparent());
        Changed();
        return;
    }
    // A null Source fails all the casts above and arrives here. The image becomes 0 x 0, while the
    // pixel format and transparency settings stay.
    if (!Source) {
        ReplaceImage(std::make_unique<TBitmapImage>(0, 0, false));
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::LoadFromStream(TStream& Stream)
{
    std::vector<std::uint8_t> bytes = ReadRemaining(Stream);
    // Parsing and conversion finish before anything is replaced, so if either throws the bitmap
    // keeps its old picture.
    TDibImage dib = ReadBmp(bytes);
    ReplaceImage(ToImage(dib.Pixels));
    switch (dib.BitsPerPixel) {
    case 1: FPixelFormat = pf1bit; break;
    case 4: FPixelFormat = pf4bit; break;
    case 8: FPixelFormat = pf8bit; break;
    case 16: FPixelFormat = pf16bit; break;
    case 24: FPixelFormat = pf24bit; break;
    // A 32-bit file without alpha is recorded as pf24bit, since pf32bit stands for pixels with an
    // alpha channel.
    default: FPixelFormat = dib.Pixels.HasAlpha ? pf32bit : pf24bit; break;
    }
    Changed();
}

void TBitmap::SaveToStream(TStream& Stream) const
{
    // Only 1, 24 and 32 bits are written. A bitmap loaded from an 8-bit file is therefore saved
    // with 24.
    int bpp = FPixelFormat == pf32bit ? 32 : FPixelFormat == pf1bit ? 1 : 24;
    std::vector<std::uint8_t> bytes = WriteBmp(FromImage(Image()), bpp);
    Stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TBitmap::LoadFromResourceName(std::uintptr_t Instance, std::string_view ResName)
{
    TResourceStream stream(Instance, ResName, RT_BITMAP);
    LoadFromStream(stream);
}

void TBitmap::Draw(TCanvas& ACanvas, const TRect& Rect) const
{
    // Also guards the scaling below, which divides by Width() and Height().
    if (Empty() || Rect.IsEmpty()) return;
    HDC dc = ACanvas.Handle();
    cairo_surface_t* source = Image().Surface;
    CairoSurfacePtr keyed;
    if (Monochrome()) {
        // A black-and-white glyph takes the context's colours: dark pixels the
        // text colour, light ones the background colour (or nothing when the
        // background mode is transparent).
        TPixelBuffer pixels = FromImage(Image());
        std::uint32_t text = ColorRefToPixel(dc->State.TextColor);
        std::uint32_t back = dc->State.BkMode == TRANSPARENT_MODE ? 0u : ColorRefToPixel(dc->State.BkColor);
        for (auto& p : pixels.Pixels) {
            // Weighted brightness from 0 to 255. Pure red gives 299 * 255 / 1000 = 76 and takes
            // the text colour; mid grey 0x808080 gives exactly 128 and takes the background.
            int luminance = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF)) / 1000;
            p = luminance < 128 ? text : back;
        }
        pixels.HasAlpha = true;
        // The image made by ToImage dies at the end of this statement and releases its surface.
        // The extra reference keeps the surface alive until keyed goes out of scope.
        keyed.reset(cairo_surface_reference(ToImage(pixels)->Surface));
        source = keyed.get();
    } else if (Transparent()) {
        // The transparent colour's pixels become clear in a copy that is drawn instead.
        TPixelBuffer pixels = FromImage(Image());
        std::uint32_t key = ColorRefToPixel(ToColorRef(TransparentColor())) & 0xFFFFFF;
        for (auto& p : pixels.Pixels)
            if ((p & 0xFFFFFF) == key && (p >> 24) == 0xFF) p = 0;
        // Without alpha the pixels set to 0 would be drawn as black instead of left out. Only
        // fully opaque pixels match the key, so half-clear ones keep their look.
        pixels.HasAlpha = true;
        keyed.reset(cairo_surface_reference(ToImage(pixels)->Surface));
        source = keyed.get();
    }
    cairo_t* cr = dc->Cr;
    cairo_save(cr);
    cairo_rectangle(cr, Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    // The padded pattern below has no edges and cairo_paint fills all it can reach, so the clip is
    // what confines the drawing to Rect.
    cairo_clip(cr);
    cairo_translate(cr, Rect.Left, Rect.Top);
    cairo_scale(cr, double(Rect.Width()) / Width(), double(Rect.Height()) / Height());
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), Rect.Width() == Width() && Rect.Height() == Height()
                                                       ? CAIRO_FILTER_NEAREST
                                                       : CAIRO_FILTER_GOOD);
    // When scaling, the filter samples beyond the image's edge. Repeating the edge pixels stops
    // the border from fading into transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

int FontLineHeight(const TFont& Font)
{
    // Measuring needs a device context, and a context needs a surface, so one pixel is enough. The
    // font is assigned before Handle is asked for and measured.
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(&Font);
    TEXTMETRIC metrics{};
    GetTextMetrics(probe.Canvas()->Handle(), metrics);
    return metrics.tmHeight;
}
