// Wrappers of images, bitmaps and image attributes: each operation forwards to the flat API and keeps its status.
#include "render/QuillGDIPImages.h"

#include "platform/gdiplus/GdiPlusFlat.h"

namespace {

// The encoded forms the flat API reports, in the order of TGPImageFormat.
constexpr ImageFormatId knownFormats[] = {
    ImageFormatId::MemoryBMP, ImageFormatId::BMP, ImageFormatId::EMF,  ImageFormatId::WMF,  ImageFormatId::JPEG,
    ImageFormatId::PNG,       ImageFormatId::GIF, ImageFormatId::TIFF, ImageFormatId::EXIF, ImageFormatId::Icon,
};

ImageFormatId formatId(TGPImageFormat format)
{
    // The subtraction is unsigned, so a format numbered below ifMemoryBMP wraps to a huge index
    // and fails the same bounds test as one past the end. For ifMemoryBMP + 5 the index is 5,
    // which gives PNG. Reordering the table would change what gets saved.
    const auto index = static_cast<std::size_t>(format) - ifMemoryBMP;
    return index < std::size(knownFormats) ? knownFormats[index] : ImageFormatId::Undefined;
}

} // namespace

TGPImage::TGPImage(std::string_view filename, bool useEmbeddedColorManagement)
{
    // The ICM variant applies the colour profile embedded in the image; the other ignores it.
    lastResult = useEmbeddedColorManagement ? GdipLoadImageFromFileICM(filename, &nativeImage)
                                            : GdipLoadImageFromFile(filename, &nativeImage);
    // Keeps the outcome of loading apart from lastResult, which later operations also write to.
    loadStatus = lastResult;
}

TGPImage::TGPImage(TStream* stream, bool useEmbeddedColorManagement)
{
    lastResult = useEmbeddedColorManagement ? GdipLoadImageFromStreamICM(stream, &nativeImage)
                                            : GdipLoadImageFromStream(stream, &nativeImage);
    loadStatus = lastResult;
}

// Also serves bitmaps, whose handles are stored in nativeImage too.
TGPImage::~TGPImage() { GdipDisposeImage(nativeImage); }

unsigned TGPImage::GetWidth()
{
    return render::ReadValue(lastResult, nativeImage, GdipGetImageWidth, unsigned{});
}

unsigned TGPImage::GetHeight()
{
    return render::ReadValue(lastResult, nativeImage, GdipGetImageHeight, unsigned{});
}

PixelFormat TGPImage::GetPixelFormat()
{
    return render::ReadValue(lastResult, nativeImage, GdipGetImagePixelFormat, PixelFormat{});
}

// Bits 8 to 15 of a pixel format hold its bits per pixel: PixelFormat32bppARGB is 0x26200A,
// shifted to 0x2620 and masked to 0x20, which is 32.
unsigned TGPImage::GetPixelDepth() { return (static_cast<unsigned>(GetPixelFormat()) >> 8) & 0xFF; }
bool TGPImage::HasPalette() { return (GetPixelFormat() & PixelFormatIndexed) != 0; }
// Tests the flag rather than the depth, since PixelFormat32bppRGB also has 32 bits but no alpha.
bool TGPImage::HasAlphaChannel() { return (GetPixelFormat() & PixelFormatAlpha) != 0; }

TGPImageFormat TGPImage::GetFormat()
{
    ImageFormatId raw = ImageFormatId::Undefined;
    if (SetStatus(GdipGetImageRawFormat(nativeImage, &raw)) != Ok) return ifUndefined;
    // The reverse of formatId: the position in the table is added to ifMemoryBMP, so a match at 4
    // gives the JPEG entry. A form that is not in the table ends as ifUndefined.
    for (std::size_t i = 0; i < std::size(knownFormats); ++i)
        if (knownFormats[i] == raw) return static_cast<TGPImageFormat>(ifMemoryBMP + i);
    return ifUndefined;
}

Status TGPImage::RotateFlip(RotateFlipType rotateFlipType)
{
    // Changes this image in place. A turn by 90 or 270 degrees swaps width and height, so sizes
    // read earlier have to be read again.
    return SetStatus(GdipImageRotateFlip(nativeImage, rotateFlipType));
}


Status TGPImage::Save(std::string_view filename, TGPImageFormat format)
{
    // The format argument alone picks the encoding, not the extension of filename.
    return SetStatus(GdipSaveImageToFile(nativeImage, filename, formatId(format)));
}

Status TGPImage::Save(TStream* stream, TGPImageFormat format)
{
    return SetStatus(GdipSaveImageToStream(nativeImage, stream, formatId(format)));
}

Status TGPImage::SaveAdd() { return SetStatus(GdipSaveAdd(nativeImage)); }

std::unique_ptr<TGPImage> TGPImage::GetThumbnailImage(unsigned thumbWidth, unsigned thumbHeight)
{
    GpImage* thumb = nullptr;
    Status status = SetStatus(GdipGetImageThumbnail(nativeImage, thumbWidth, thumbHeight, &thumb));
    // The new wrapper takes over the thumbnail handle and carries the same status that was
    // recorded here. It is returned on failure too, so check its status rather than the pointer.
    return std::make_unique<TGPImage>(thumb, status);
}

TGPBitmap::TGPBitmap(TStream* stream, bool useEmbeddedColorManagement)
{
    // The flat call needs a GpBitmap pointer while the base class stores a GpImage, hence the
    // local variable and the conversion below.
    GpBitmap* bitmap = nullptr;
    lastResult = useEmbeddedColorManagement ? GdipCreateBitmapFromStreamICM(stream, &bitmap)
                                            : GdipCreateBitmapFromStream(stream, &bitmap);
    loadStatus = lastResult;
    nativeImage = gdiplus::ImageOf(bitmap);
}

TGPBitmap::TGPBitmap(GpBitmap* native, Status status) : TGPImage(gdiplus::ImageOf(native), status) {}

TGPBitmap::TGPBitmap(int width, int height, PixelFormat format)
{
    GpBitmap* bitmap = nullptr;
    // A stride of 0 with null pixel data makes the library allocate and own the pixel memory.
    lastResult = GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &bitmap);
    nativeImage = gdiplus::ImageOf(bitmap);
}

std::unique_ptr<TGPBitmap> TGPBitmap::FromStream(TStream* stream, bool useEmbeddedColorManagement)
{
    return std::make_unique<TGPBitmap>(stream, useEmbeddedColorManagement);
}

Status TGPBitmap::GetHBITMAP(ARGB colorBackground, std::unique_ptr<TBitmap>& hbmReturn)
{
    // Transparent and half-transparent pixels are blended with colorBackground. The resulting
    // bitmap belongs to the caller through hbmReturn.
    return SetStatus(GdipCreateHBITMAPFromBitmap(gdiplus::BitmapOf(nativeImage), &hbmReturn, colorBackground));
}

Status TGPBitmap::GetPixel(int x, int y, ARGB& color)
{
    // Coordinates count from 0 at the top left, so x has to be below the width and y below the
    // height; check the status before using color.
    return SetStatus(GdipBitmapGetPixel(gdiplus::BitmapOf(nativeImage), x, y, &color));
}

Status TGPBitmap::SetPixel(int x, int y, ARGB color)
{
    return SetStatus(GdipBitmapSetPixel(gdiplus::BitmapOf(nativeImage), x, y, color));
}

TGPImageAttributes::TGPImageAttributes() { lastResult = GdipCreateImageAttributes(&nativeImageAttr); }

TGPImageAttributes::~TGPImageAttributes() { GdipDisposeImageAttributes(nativeImageAttr); }

std::unique_ptr<TGPImageAttributes> TGPImageAttributes::Clone()
{
    GpImageAttributes* cloned = nullptr;
    Status status = SetStatus(GdipCloneImageAttributes(nativeImageAttr, &cloned));
    // The copy owns its own handle, so later changes to either object leave the other alone. A
    // wrapper comes back even when cloning fails, carrying the failed status.
    return std::unique_ptr<TGPImageAttributes>(new TGPImageAttributes(cloned, status));
}

Status TGPImageAttributes::SetToIdentity(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesToIdentity(nativeImageAttr, type));
}

// Clears the settings of one category only; those made for other types stay.
Status TGPImageAttributes::Reset(ColorAdjustType type) { return SetStatus(GdipResetImageAttributes(nativeImageAttr, type)); }

Status TGPImageAttributes::SetColorMatrix(const ColorMatrix& colorMatrix, ColorMatrixFlags mode, ColorAdjustType type)
{
    // The true flag switches the adjustment on. The 5 by 5 matrix multiplies the row (red, green,
    // blue, alpha, 1) with channels from 0 to 1, so 0.5 in the fourth diagonal place of an
    // identity matrix halves the opacity.
    return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, true, &colorMatrix, nullptr, mode));
}

Status TGPImageAttributes::ClearColorMatrix(ColorAdjustType type)
{
    // With the flag false the adjustment is switched off, so no matrix is needed.
    return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, false, nullptr, nullptr,
                                                       ColorMatrixFlagsDefault));
}

Status TGPImageAttributes::SetColorMatrices(const ColorMatrix& colorMatrix, const ColorMatrix& grayMatrix,
                                            ColorMatrixFlags mode, ColorAdjustType type)
{
    // grayMatrix matters only when mode is ColorMatrixFlagsAltGray; then grey shades go through it
    // and other colours through colorMatrix.
    return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, true, &colorMatrix, &grayMatrix, mode));
}

// One flag switches both matrices, so the single-matrix clear is enough.
Status TGPImageAttributes::ClearColorMatrices(ColorAdjustType type) { return ClearColorMatrix(type); }

Status TGPImageAttributes::SetThreshold(float threshold, ColorAdjustType type)
{
    // threshold runs from 0 to 1 and splits each channel: at 0.7 (about 178 of 255), 230 becomes
    // 255 and 100 becomes 0.
    return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, type, true, threshold));
}

Status TGPImageAttributes::ClearThreshold(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, type, false, 0));
}

Status TGPImageAttributes::SetGamma(float gamma, ColorAdjustType type)
{
    // A gamma of 1 leaves colours unchanged.
    return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, type, true, gamma));
}

Status TGPImageAttributes::ClearGamma(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, type, false, 0));
}

Status TGPImageAttributes::SetNoOp(ColorAdjustType type)
{
    // Suspends adjustment for the category without discarding its settings; ClearNoOp brings them
    // back into effect.
    return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, type, true));
}

Status TGPImageAttributes::ClearNoOp(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, type, false));
}

Status TGPImageAttributes::SetColorKey(ARGB colorLow, ARGB colorHigh, ColorAdjustType type)
{
    // A pixel turns transparent only if red, green and blue each lie within their own range: from
    // 0xFF000000 to 0xFF0A0A0A, (5,5,5) vanishes but (5,20,5) stays.
    return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, type, true, colorLow, colorHigh));
}

Status TGPImageAttributes::ClearColorKey(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, type, false, 0, 0));
}

Status TGPImageAttributes::SetRemapTable(unsigned mapSize, const ColorMap* map, ColorAdjustType type)
{
    // mapSize counts the old-to-new colour pairs in map, not bytes.
    return SetStatus(GdipSetImageAttributesRemapTable(nativeImageAttr, type, true, mapSize, map));
}

Status TGPImageAttributes::ClearRemapTable(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesRemapTable(nativeImageAttr, type, false, 0, nullptr));
}

Status TGPImageAttributes::SetBrushRemapTable(unsigned mapSize, const ColorMap* map)
{
    return SetRemapTable(mapSize, map, ColorAdjustTypeBrush);
}

Status TGPImageAttributes::ClearBrushRemapTable() { return ClearRemapTable(ColorAdjustTypeBrush); }

Status TGPImageAttributes::SetWrapMode(WrapMode wrap, ARGB color, bool clamp)
{
    // color shows outside the image only when wrap is WrapModeClamp; the tiling modes repeat the
    // image there.
    return SetStatus(GdipSetImageAttributesWrapMode(nativeImageAttr, wrap, color, clamp));
}

Status TGPImageAttributes::GetAdjustedPalette(ColorPalette& colorPalette, ColorAdjustType colorAdjustType)
{
    // Works in place: colorPalette has to hold its entries and their count on entry, and they are
    // overwritten with the adjusted colours.
    return SetStatus(GdipGetImageAttributesAdjustedPalette(nativeImageAttr, &colorPalette, colorAdjustType));
}
