// Wrappers of brushes and pens: each operation forwards to the flat API and keeps its status.
#include "render/QuillGDIPBrushes.h"

#include "platform/gdiplus/GdiPlusFlat.h"
#include "render/QuillGDIPGeometry.h"
#include "render/QuillGDIPImages.h"

#include <new>

using render::NativeOf;

// The defaulted constructors of the derived brushes run this too, so a wrapper that nobody fills
// reports NotImplemented at its first status read. It also runs before the bodies of the creating
// constructors below. Those assign lastResult directly because SetStatus ignores Ok and would
// leave NotImplemented standing after a successful creation.
TGPBrush::TGPBrush() : lastResult(NotImplemented) {}

// The derived brushes add no handle of their own, so this one delete releases whichever kind
// nativeBrush holds. It is virtual because TGPPen::GetBrush hands out derived brushes as TGPBrush
// pointers, and copying is disabled so that two wrappers cannot delete the same handle.
TGPBrush::~TGPBrush() { GdipDeleteBrush(nativeBrush); }

TGPSolidBrush::TGPSolidBrush(ARGB color)
{
    // The flat call writes a typed pointer, so it goes through a local of that type before it is
    // stored as the general brush handle. The other creating constructors follow the same steps.
    GpSolidFill* brush = nullptr;
    lastResult = GdipCreateSolidFill(color, &brush);
    nativeBrush = gdiplus::BrushOf(brush);
}

// The base class stores one general GpBrush handle; this turns it back into the type the hatch
// getters take. It checks nothing, so nativeBrush has to be a hatch brush already.
GpHatch* TGPHatchBrush::Hatch() const noexcept { return gdiplus::HatchOf(nativeBrush); }

TGPHatchBrush::TGPHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor)
{
    GpHatch* brush = nullptr;
    lastResult = GdipCreateHatchBrush(hatchStyle, foreColor, backColor, &brush);
    nativeBrush = gdiplus::BrushOf(brush);
}

HatchStyle TGPHatchBrush::GetHatchStyle()
{
    // This value is what the caller gets if the read fails. HatchStyleHorizontal is also a real
    // style, so only the status tells the two cases apart.
    HatchStyle style = HatchStyleHorizontal;
    SetStatus(GdipGetHatchStyle(Hatch(), &style));
    return style;
}

Status TGPHatchBrush::GetForegroundColor(ARGB& color) { return SetStatus(GdipGetHatchForegroundColor(Hatch(), &color)); }
Status TGPHatchBrush::GetBackgroundColor(ARGB& color) { return SetStatus(GdipGetHatchBackgroundColor(Hatch(), &color)); }

// Gives the shared handle its gradient type for the setters below, on the same condition as Hatch:
// the brush must have been made as a linear gradient.
GpLineGradient* TGPLinearGradientBrush::Gradient() const noexcept
{
    return gdiplus::LineGradientOf(nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1, ARGB color2)
{
    GpLineGradient* brush = nullptr;
    // The wrap mode is not a parameter of these constructors; each passes WrapModeTile, so the
    // gradient repeats outside its own span.
    lastResult = GdipCreateLineBrush(&point1, &point2, color1, color2, WrapModeTile, &brush);
    nativeBrush = gdiplus::BrushOf(brush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPoint& point1, const TGPPoint& point2, ARGB color1, ARGB color2)
{
    GpLineGradient* brush = nullptr;
    lastResult = GdipCreateLineBrushI(&point1, &point2, color1, color2, WrapModeTile, &brush);
    nativeBrush = gdiplus::BrushOf(brush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode)
{
    GpLineGradient* brush = nullptr;
    lastResult = GdipCreateLineBrushFromRect(&rect, color1, color2, mode, WrapModeTile, &brush);
    nativeBrush = gdiplus::BrushOf(brush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect& rect, ARGB color1, ARGB color2, LinearGradientMode mode)
{
    GpLineGradient* brush = nullptr;
    lastResult = GdipCreateLineBrushFromRectI(&rect, color1, color2, mode, WrapModeTile, &brush);
    nativeBrush = gdiplus::BrushOf(brush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, float angle,
                                               bool isAngleScalable)
{
    GpLineGradient* brush = nullptr;
    lastResult = GdipCreateLineBrushFromRectWithAngle(&rect, color1, color2, angle, isAngleScalable, WrapModeTile, &brush);
    nativeBrush = gdiplus::BrushOf(brush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect& rect, ARGB color1, ARGB color2, float angle,
                                               bool isAngleScalable)
{
    GpLineGradient* brush = nullptr;
    lastResult = GdipCreateLineBrushFromRectWithAngleI(&rect, color1, color2, angle, isAngleScalable, WrapModeTile, &brush);
    nativeBrush = gdiplus::BrushOf(brush);
}

Status TGPLinearGradientBrush::SetGammaCorrection(bool useGammaCorrection)
{
    return SetStatus(GdipSetLineGammaCorrection(Gradient(), useGammaCorrection));
}

// Both arrays are read in step and need count entries each. Three colours at 0, 0.5 and 1 with a
// count of 3 put the second colour halfway along.
Status TGPLinearGradientBrush::SetInterpolationColors(const ARGB* presetColors, const float* blendPositions, int count)
{
    return SetStatus(GdipSetLinePresetBlend(Gradient(), presetColors, blendPositions, count));
}

GpPathGradient* TGPPathGradientBrush::Gradient() const noexcept
{
    return gdiplus::PathGradientOf(nativeBrush);
}

// An absent path becomes a null handle through NativeOf instead of being dereferenced, and the
// outcome of the creation is left in lastResult.
TGPPathGradientBrush::TGPPathGradientBrush(const TGPGraphicsPath* path)
{
    GpPathGradient* brush = nullptr;
    lastResult = GdipCreatePathGradientFromPath(NativeOf(path), &brush);
    nativeBrush = gdiplus::BrushOf(brush);
}

Status TGPPathGradientBrush::GetCenterColor(ARGB& color)
{
    return SetStatus(GdipGetPathGradientCenterColor(Gradient(), &color));
}

Status TGPPathGradientBrush::SetCenterColor(ARGB color)
{
    return SetStatus(GdipSetPathGradientCenterColor(Gradient(), color));
}

// Returns 0 when the count cannot be read; SetSurroundColors relies on that and treats 0 as a
// refusal.
int TGPPathGradientBrush::GetPointCount()
{
    int count = 0;
    SetStatus(GdipGetPathGradientPointCount(Gradient(), &count));
    return count;
}

// count is both input and output, and it changes only on success. If the brush has 4 surround
// colours, a count of 3 gives InsufficientBuffer and stays 3, while a count of 10 has 4 colours
// written and comes back as 4.
Status TGPPathGradientBrush::GetSurroundColors(ARGB* colors, int& count)
{
    if (!colors) return SetStatus(InvalidParameter);
    int colorCount = 0;
    if (Status status = SetStatus(GdipGetPathGradientSurroundColorCount(Gradient(), &colorCount)); status != Ok)
        return status;
    // The room must be checked before the read, because the call below is told colorCount and not
    // how many entries the caller's array really has.
    if (count < colorCount || colorCount <= 0) return SetStatus(InsufficientBuffer);
    Status status = SetStatus(GdipGetPathGradientSurroundColorsWithCount(Gradient(), colors, &colorCount));
    if (status == Ok) count = colorCount;
    return status;
}

// Fewer colours than points are accepted, more are not: with 4 points a count of 2 goes on to the
// library and a count of 5 gives InvalidParameter. count is passed by address, so the library can
// write to it.
Status TGPPathGradientBrush::SetSurroundColors(const ARGB* colors, int& count)
{
    if (!colors) return SetStatus(InvalidParameter);
    const int pointCount = GetPointCount();
    // If GetPointCount failed, pointCount is 0 and this ends the call too; InvalidParameter then
    // replaces the status recorded by the failed read.
    if (count > pointCount || pointCount <= 0) return SetStatus(InvalidParameter);
    return SetStatus(GdipSetPathGradientSurroundColorsWithCount(Gradient(), colors, &count));
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPointF& point)
{
    return SetStatus(GdipGetPathGradientCenterPoint(Gradient(), &point));
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPoint& point)
{
    return SetStatus(GdipGetPathGradientCenterPointI(Gradient(), &point));
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPointF& point)
{
    return SetStatus(GdipSetPathGradientCenterPoint(Gradient(), &point));
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPoint& point)
{
    return SetStatus(GdipSetPathGradientCenterPointI(Gradient(), &point));
}

Status TGPPathGradientBrush::SetInterpolationColors(const ARGB* presetColors, const float* blendPositions, int count)
{
    return SetStatus(GdipSetPathGradientPresetBlend(Gradient(), presetColors, blendPositions, count));
}

Status TGPPathGradientBrush::SetGammaCorrection(bool useGammaCorrection)
{
    return SetStatus(GdipSetPathGradientGammaCorrection(Gradient(), useGammaCorrection));
}

Status TGPPathGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    return SetStatus(GdipSetPathGradientWrapMode(Gradient(), wrapMode));
}

// Gives the shared handle its texture type for the transform, wrap and image calls; the brush must
// have been made as a texture.
GpTexture* TGPTextureBrush::Texture() const noexcept { return gdiplus::TextureOf(nativeBrush); }

TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode)
{
    GpTexture* texture = nullptr;
    lastResult = GdipCreateTexture(NativeOf(image), wrapMode, &texture);
    nativeBrush = gdiplus::BrushOf(texture);
}

// Delegates to the overload with four float coordinates, which also sets the status. The TGPRect
// version further down reaches the integer overload in the same way.
TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, const TGPRectF& dstRect)
    : TGPTextureBrush(image, wrapMode, dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height)
{
}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, const TGPRectF& dstRect, const TGPImageAttributes* imageAttributes)
{
    GpTexture* texture = nullptr;
    // Without attributes NativeOf yields a null handle, which is the default of the parameter. No
    // wrap mode is passed on this route; SetWrapMode can set it afterwards.
    lastResult = GdipCreateTextureIA(NativeOf(image), NativeOf(imageAttributes), dstRect.X, dstRect.Y, dstRect.Width,
                                     dstRect.Height, &texture);
    nativeBrush = gdiplus::BrushOf(texture);
}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, const TGPRect& dstRect, const TGPImageAttributes* imageAttributes)
{
    GpTexture* texture = nullptr;
    lastResult = GdipCreateTextureIAI(NativeOf(image), NativeOf(imageAttributes), dstRect.X, dstRect.Y, dstRect.Width,
                                      dstRect.Height, &texture);
    nativeBrush = gdiplus::BrushOf(texture);
}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, const TGPRect& dstRect)
    : TGPTextureBrush(image, wrapMode, dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height)
{
}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, float dstX, float dstY, float dstWidth,
                                 float dstHeight)
{
    GpTexture* texture = nullptr;
    lastResult = GdipCreateTexture2(NativeOf(image), wrapMode, dstX, dstY, dstWidth, dstHeight, &texture);
    nativeBrush = gdiplus::BrushOf(texture);
}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, int dstX, int dstY, int dstWidth, int dstHeight)
{
    GpTexture* texture = nullptr;
    lastResult = GdipCreateTexture2I(NativeOf(image), wrapMode, dstX, dstY, dstWidth, dstHeight, &texture);
    nativeBrush = gdiplus::BrushOf(texture);
}

Status TGPTextureBrush::ResetTransform() { return SetStatus(GdipResetTextureTransform(Texture())); }

// order decides whether the step applies before or after the transform already there. After a
// scale by 2, a shift of 10 takes x = 1 to (1 + 10) * 2 = 22 when prepended, and to 1 * 2 + 10 =
// 12 when appended.
Status TGPTextureBrush::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateTextureTransform(Texture(), dx, dy, order));
}

Status TGPTextureBrush::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    return SetStatus(GdipScaleTextureTransform(Texture(), sx, sy, order));
}

Status TGPTextureBrush::RotateTransform(float angle, MatrixOrder order)
{
    return SetStatus(GdipRotateTextureTransform(Texture(), angle, order));
}

Status TGPTextureBrush::SetWrapMode(WrapMode wrapMode) { return SetStatus(GdipSetTextureWrapMode(Texture(), wrapMode)); }

WrapMode TGPTextureBrush::GetWrapMode()
{
    // Returned as it stands if the read fails, so a caller who must tell that from a real
    // WrapModeTile has to look at the status.
    WrapMode mode = WrapModeTile;
    SetStatus(GdipGetTextureWrapMode(Texture(), &mode));
    return mode;
}

// The wrapper takes over the new native image together with the status of the call, so the outcome
// can be read from the image as well as from this brush. nullptr means that memory for the wrapper
// ran out.
std::unique_ptr<TGPImage> TGPTextureBrush::GetImage()
{
    GpImage* image = nullptr;
    Status status = SetStatus(GdipGetTextureImage(Texture(), &image));
    try {
        return std::make_unique<TGPImage>(image, status);
    } catch (const std::bad_alloc&) {
        // TGdiplusBase's operator new throws when it gets no memory. No wrapper owns the image at
        // that point, so it has to be disposed of here or it would leak.
        GdipDisposeImage(image);
        return nullptr;
    }
}

// UnitWorld makes the width subject to the surface's transform: a pen of width 1 draws 2 units
// wide under a scale by 2.
TGPPen::TGPPen(ARGB color, float width) { lastResult = GdipCreatePen1(color, width, UnitWorld, &nativePen); }

TGPPen::TGPPen(const TGPBrush* brush, float width)
{
    lastResult = GdipCreatePen2(NativeOf(brush), width, UnitWorld, &nativePen);
}

TGPPen::~TGPPen() { GdipDeletePen(nativePen); }

PenType TGPPen::GetPenType()
{
    return render::ReadValue(lastResult, nativePen, GdipGetPenFillType, PenTypeUnknown);
}

// The type is read first because it selects the wrapper class, and without it there is no result.
// If only the fill cannot be read, the caller still gets a wrapper, carrying that failed status.
std::unique_ptr<TGPBrush> TGPPen::GetBrush()
{
    PenType type = PenTypeUnknown;
    if (SetStatus(GdipGetPenFillType(nativePen, &type)) != Ok) return nullptr;
    GpBrush* fill = nullptr;
    Status status = SetStatus(GdipGetPenBrushFill(nativePen, &fill));
    switch (type) {
    case PenTypeSolidColor: return std::unique_ptr<TGPBrush>(new TGPSolidBrush(fill, status));
    case PenTypeHatchFill: return std::unique_ptr<TGPBrush>(new TGPHatchBrush(fill, status));
    case PenTypeTextureFill: return std::unique_ptr<TGPBrush>(new TGPTextureBrush(fill, status));
    case PenTypeLinearGradient: return std::unique_ptr<TGPBrush>(new TGPLinearGradientBrush(fill, status));
    // A path gradient ends up here: it comes back as a plain TGPBrush that can be drawn with but
    // offers none of the gradient's own methods.
    default: return std::unique_ptr<TGPBrush>(new TGPBrush(fill, status));
    }
}

Status TGPPen::SetBrush(const TGPBrush* brush) { return SetStatus(GdipSetPenBrushFill(nativePen, NativeOf(brush))); }

DashStyle TGPPen::GetDashStyle()
{
    return render::ReadValue(lastResult, nativePen, GdipGetPenDashStyle, DashStyleSolid);
}

Status TGPPen::SetDashStyle(DashStyle dashStyle) { return SetStatus(GdipSetPenDashStyle(nativePen, dashStyle)); }

Status TGPPen::SetEndCap(LineCap endCap) { return SetStatus(GdipSetPenEndCap(nativePen, endCap)); }
