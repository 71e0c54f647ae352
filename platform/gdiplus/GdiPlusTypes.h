// Status codes, enumerations, records and handle types of the vector drawing API.
#pragma once

#include <vector>

#include <cstdint>

// A colour as alpha, red, green and blue bytes, alpha in the top byte.
using ARGB = std::uint32_t;

// Ok is zero and the failures count up from it, so a result is tested against Ok. In the drawing
// code InvalidParameter answers null handles, out-of-range values and transforms that cannot be
// inverted, OutOfMemory a failed allocation or Cairo context, ObjectBusy a second GdipGetDC before
// the first was released, and GenericError a Cairo error found after painting.
enum Status {
    Ok,
    GenericError,
    InvalidParameter,
    OutOfMemory,
    ObjectBusy,
    InsufficientBuffer,
    NotImplemented,
    Win32Error,
    WrongState,
    Aborted,
    FileNotFound,
    ValueOverflow,
    AccessDenied,
    UnknownImageFormat,
    FontFamilyNotFound,
    FontStyleNotFound,
    NotTrueTypeFont,
    UnsupportedGdiplusVersion,
    GdiplusNotInitialized,
    PropertyNotFound,
    PropertyNotSupported,
};

// FillModeWinding selects Cairo's winding rule, and the fill code treats other values as even-odd.
// In a five-pointed star drawn with crossing lines the centre is wound twice: even-odd leaves it
// open, winding fills it.
enum FillMode { FillModeAlternate, FillModeWinding };

enum Unit_ { UnitWorld, UnitDisplay, UnitPixel, UnitPoint, UnitInch, UnitDocument, UnitMillimeter };

enum DashStyle { DashStyleSolid, DashStyleDash, DashStyleDot, DashStyleDashDot, DashStyleDashDotDot, DashStyleCustom };

// The tiling values act as two flip bits: 1 flips across, 2 flips down and 3 is both. Clamp stands
// apart as 4.
enum WrapMode { WrapModeTile, WrapModeTileFlipX, WrapModeTileFlipY, WrapModeTileFlipXY, WrapModeClamp };

enum LinearGradientMode {
    LinearGradientModeHorizontal,
    LinearGradientModeVertical,
    LinearGradientModeForwardDiagonal,
    LinearGradientModeBackwardDiagonal,
};

// With an old area over columns 0 to 9 and a new one over 5 to 14, Replace gives 5 to 14,
// Intersect 5 to 9, Union 0 to 14, Xor 0 to 4 and 10 to 14, Exclude 0 to 4 and Complement 10 to
// 14. The clip code checks the range from Replace to Complement, so those two must stay first and
// last.
enum CombineMode {
    CombineModeReplace,
    CombineModeIntersect,
    CombineModeUnion,
    CombineModeXor,
    CombineModeExclude,
    CombineModeComplement,
};

enum MatrixOrder { MatrixOrderPrepend, MatrixOrderAppend };

// The invalid value is -1, which makes Default 0 and lets the setter refuse it with a plain lower
// bound. Paint smooths shapes for HighQuality and AntiAlias; the other modes draw hard edges.
enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault,
    SmoothingModeHighSpeed,
    SmoothingModeHighQuality,
    SmoothingModeNone,
    SmoothingModeAntiAlias,
};

// Numbered like SmoothingMode, with -1 below the accepted range of 0 to 4.
enum CompositingQuality {
    CompositingQualityInvalid = -1,
    CompositingQualityDefault,
    CompositingQualityHighSpeed,
    CompositingQualityHighQuality,
    CompositingQualityGammaCorrected,
    CompositingQualityAssumeLinear,
};

enum TextRenderingHint {
    TextRenderingHintSystemDefault,
    TextRenderingHintSingleBitPerPixelGridFit,
    TextRenderingHintSingleBitPerPixel,
    TextRenderingHintAntiAliasGridFit,
    TextRenderingHintAntiAlias,
    TextRenderingHintClearTypeGridFit,
};

enum StringAlignment { StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar };

enum StringTrimming {
    StringTrimmingNone,
    StringTrimmingCharacter,
    StringTrimmingWord,
    StringTrimmingEllipsisCharacter,
    StringTrimmingEllipsisWord,
    StringTrimmingEllipsisPath,
};

enum HotkeyPrefix { HotkeyPrefixNone, HotkeyPrefixShow, HotkeyPrefixHide };

enum FlushIntention { FlushIntentionFlush, FlushIntentionSync };

enum ColorMatrixFlags { ColorMatrixFlagsDefault, ColorMatrixFlagsSkipGrays, ColorMatrixFlagsAltGray };

enum ColorChannelFlags { ColorChannelFlagsC, ColorChannelFlagsM, ColorChannelFlagsY, ColorChannelFlagsK, ColorChannelFlagsLast };

// ColorAdjustTypeCount is 5, the number of categories before it. The attribute setters accept
// values below it, which shuts out both Count and Any.
enum ColorAdjustType {
    ColorAdjustTypeDefault,
    ColorAdjustTypeBitmap,
    ColorAdjustTypeBrush,
    ColorAdjustTypePen,
    ColorAdjustTypeText,
    ColorAdjustTypeCount,
    ColorAdjustTypeAny,
};

// There are eight distinct results: the low two bits count quarter turns and 4 adds a horizontal
// flip made after the turn. The remaining names are aliases.
enum RotateFlipType {
    RotateNoneFlipNone,
    Rotate90FlipNone,
    Rotate180FlipNone,
    Rotate270FlipNone,
    RotateNoneFlipX,
    Rotate90FlipX,
    Rotate180FlipX,
    Rotate270FlipX,
    // A vertical flip equals a half turn plus a horizontal flip, so each FlipY name adds 180
    // degrees: 90 becomes 270 with FlipX, and 180 becomes 360, which is no turn with FlipX.
    RotateNoneFlipY = Rotate180FlipX,
    Rotate90FlipY = Rotate270FlipX,
    Rotate180FlipY = RotateNoneFlipX,
    Rotate270FlipY = Rotate90FlipX,
    // Flipping both ways is a half turn, so no flip bit remains: 270 plus 180 is 450, the same as
    // 90.
    RotateNoneFlipXY = Rotate180FlipNone,
    Rotate90FlipXY = Rotate270FlipNone,
    Rotate180FlipXY = RotateNoneFlipNone,
    Rotate270FlipXY = Rotate90FlipNone,
};

// Anchors have the 0x10 bit set and plain caps do not, so that bit tells the two groups apart.
enum LineCap {
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2,
    LineCapTriangle = 3,
    LineCapNoAnchor = 0x10,
    LineCapSquareAnchor = 0x11,
    LineCapRoundAnchor = 0x12,
    LineCapDiamondAnchor = 0x13,
    LineCapArrowAnchor = 0x14,
};

enum HatchStyle {
    HatchStyleHorizontal,
    HatchStyleVertical,
    HatchStyleForwardDiagonal,
    HatchStyleBackwardDiagonal,
    HatchStyleCross,
    HatchStyleDiagonalCross,
    HatchStyle05Percent,
    HatchStyle10Percent,
    HatchStyle20Percent,
    HatchStyle25Percent,
    HatchStyle30Percent,
    HatchStyle40Percent,
    HatchStyle50Percent,
    HatchStyle60Percent,
    HatchStyle70Percent,
    HatchStyle75Percent,
    HatchStyle80Percent,
    HatchStyle90Percent,
    HatchStyleLightDownwardDiagonal,
    HatchStyleLightUpwardDiagonal,
    HatchStyleDarkDownwardDiagonal,
    HatchStyleDarkUpwardDiagonal,
    HatchStyleWideDownwardDiagonal,
    HatchStyleWideUpwardDiagonal,
    HatchStyleLightVertical,
    HatchStyleLightHorizontal,
    HatchStyleNarrowVertical,
    HatchStyleNarrowHorizontal,
    HatchStyleDarkVertical,
    HatchStyleDarkHorizontal,
    HatchStyleDashedDownwardDiagonal,
    HatchStyleDashedUpwardDiagonal,
    HatchStyleDashedHorizontal,
    HatchStyleDashedVertical,
    HatchStyleSmallConfetti,
    HatchStyleLargeConfetti,
    HatchStyleZigZag,
    HatchStyleWave,
    HatchStyleDiagonalBrick,
    HatchStyleHorizontalBrick,
    HatchStyleWeave,
    HatchStylePlaid,
    HatchStyleDivot,
    HatchStyleDottedGrid,
    HatchStyleDottedDiamond,
    HatchStyleShingle,
    HatchStyleTrellis,
    HatchStyleSphere,
    HatchStyleSmallGrid,
    HatchStyleSmallCheckerBoard,
    HatchStyleLargeCheckerBoard,
    HatchStyleOutlinedDiamond,
    HatchStyleSolidDiamond,
    // Comes to 53, the number of patterns above, because counting starts at zero. A new pattern
    // has to go before it to be counted, and would shift the values after it.
    HatchStyleTotal,
    // An alias for value 4. An enumerator added after it without a value of its own would become 5
    // and clash with HatchStyleDiagonalCross.
    HatchStyleLargeGrid = HatchStyleCross,
};

enum BrushType { BrushTypeSolidColor, BrushTypeHatchFill, BrushTypeTextureFill, BrushTypePathGradient, BrushTypeLinearGradient };

// Values 0 to 4 line up with BrushType, so a brush's type and the matching pen type share a
// number; -1 lies outside both.
enum PenType { PenTypeSolidColor, PenTypeHatchFill, PenTypeTextureFill, PenTypePathGradient, PenTypeLinearGradient, PenTypeUnknown = -1 };

// Font style bits; strike-out is 8.
constexpr int FontStyleRegular = 0;
// The styles from here on are single bits that combine with or: bold and underlined is 1 | 4 = 5.
// Regular is the absence of them all and cannot be tested with a bit mask.
constexpr int FontStyleBold = 1;
constexpr int FontStyleItalic = 2;
constexpr int FontStyleUnderline = 4;
constexpr int FontStyleStrikeout = 8;

// String format flags.
constexpr int StringFormatFlagsDirectionRightToLeft = 0x0001;
constexpr int StringFormatFlagsNoFitBlackBox = 0x0004;
constexpr int StringFormatFlagsMeasureTrailingSpaces = 0x0800;
constexpr int StringFormatFlagsNoWrap = 0x1000;
constexpr int StringFormatFlagsLineLimit = 0x2000;
constexpr int StringFormatFlagsNoClip = 0x4000;

// Pixel formats: bits 8-15 hold the bits per pixel, bit 16 marks a palette,
// bit 18 an alpha channel, bit 19 premultiplied alpha.
using PixelFormat = int;
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
// The low byte is a number that keeps formats of equal depth apart. Here 1 | 0x100 | 0x10000 |
// 0x20000 gives 0x00030101, and shifting right by 8 and masking with 0xFF gives back the depth of
// 1.
constexpr PixelFormat PixelFormat1bppIndexed = 1 | (1 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat4bppIndexed = 2 | (4 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat8bppIndexed = 3 | (8 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat24bppRGB = 8 | (24 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppRGB = 9 | (32 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppARGB = 10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppPARGB = 11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI;

// The encoded form an image was read from.
enum class ImageFormatId { Undefined, MemoryBMP, BMP, EMF, WMF, JPEG, PNG, GIF, TIFF, EXIF, Icon };

struct TGPPointF {
    float X = 0;
    float Y = 0;
};

// Shares the member names X and Y with TGPPointF, which lets one polygon template read either
// type.
struct TGPPoint {
    int X = 0;
    int Y = 0;
};

struct TGPRectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

struct TGPRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// A 5 x 5 matrix applied to (red, green, blue, alpha, 1) row vectors of 0..1 channels.
struct ColorMatrix {
    // The row is the input channel and the column the output: m[0][1] = 0.5 adds half of red to
    // green. Row 4 holds constants to add. The default is all zeros, not the identity, so an
    // unfilled matrix turns every channel to 0.
    float m[5][5] = {};
};

// One replacement in a remap table; the old colour has to match exactly, alpha included.
struct ColorMap {
    ARGB oldColor = 0;
    ARGB newColor = 0;
};

// A palette: its flags (PaletteFlags*) and its colours.
struct ColorPalette {
    unsigned Flags = 0;
    std::vector<ARGB> Entries;
};

// The start-up records; background work is never done on a thread of our own,
// so the hooks stay empty.
using NotificationHookProc = Status (*)(std::uintptr_t* token);
using NotificationUnhookProc = void (*)(std::uintptr_t token);

struct GdiplusStartupInput {
    std::uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    bool SuppressBackgroundThread = false;
    bool SuppressExternalCodecs = false;
};

struct GdiplusStartupOutput {
    NotificationHookProc NotificationHook = nullptr;
    NotificationUnhookProc NotificationUnhook = nullptr;
};

// Opaque handles; the drawing library owns what they point to.
struct GpMatrix;
// The handle types stay incomplete in this header, so code that sees no more than this can pass
// pointers but must release them through the matching call, such as GdipDeleteGraphics, and not
// with delete.
struct GpPath;
struct GpRegion;
struct GpBrush;
struct GpSolidFill;
struct GpLineGradient;
struct GpPathGradient;
struct GpTexture;
struct GpHatch;
struct GpPen;
struct GpFontFamily;
struct GpFont;
struct GpStringFormat;
struct GpImage;
struct GpBitmap;
struct GpImageAttributes;
struct GpGraphics;
