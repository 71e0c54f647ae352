// Metafiles are rendered by converters installed with the system: an enhanced
// metafile becomes SVG text, which gdk-pixbuf's SVG loader draws; an old-style
// one goes to gdk-pixbuf's WMF loader. Their size is capped before they draw,
// and they draw in a child process within a processor-time and memory budget.
#include "platform/graphics/MetafileImage.h"

#include "platform/graphics/BoundedDrawing.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/rtl/ScopeExit.h"

#include <dlfcn.h>
#include <emf2svg.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>

using namespace graphics;

namespace {

// No side of a rendered metafile is longer, and no picture larger: a header may
// declare any size, and the converters would draw all of it.
constexpr int MaxSide = 4096;
constexpr double MaxPixels = 16.0 * 1024 * 1024;

// The processor time a metafile may take to draw: a base, and a second more per megabyte.
constexpr int DrawingSeconds = 2;
constexpr std::size_t DrawingBytesPerSecond = 1024 * 1024;

struct GObjectUnref {
    void operator()(void* Object) const { g_object_unref(Object); }
};
using LoaderPtr = std::unique_ptr<GdkPixbufLoader, GObjectUnref>;

std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Shrinks what the loader will draw to the caps, keeping the proportions.
void CapSize(GdkPixbufLoader* Loader, int Width, int Height, gpointer)
{
    if (Width <= 0 || Height <= 0) return;
    double scale = std::min({1.0, double(MaxSide) / Width, double(MaxSide) / Height});
    scale = std::min(scale, std::sqrt(MaxPixels / (double(Width) * Height)));
    if (scale < 1.0)
        gdk_pixbuf_loader_set_size(Loader, std::max(1, int(Width * scale)), std::max(1, int(Height * scale)));
}

LoaderPtr NewLoader(const char* Type)
{
    GError* error = nullptr;
    LoaderPtr loader(gdk_pixbuf_loader_new_with_type(Type, &error));
    if (!loader) {
        const std::string why = error ? error->message : "no loader";
        g_clear_error(&error);
        throw EInvalidGraphic(std::string("metafile: this system cannot draw ") + Type + " pictures (" + why + ")");
    }
    return loader;
}

// Loads gdk-pixbuf's module of this type into this process once, so that each
// child that draws a picture finds it loaded rather than loading it again;
// throws, naming what the system lacks, when there is none. The loader that
// loaded it is kept for the life of the process (gdk-pixbuf never unloads a
// module, and a loader let go unfed complains).
void LoadModule(const char* Type)
{
    if (std::strcmp(Type, "svg") == 0) {
        [[maybe_unused]] static GdkPixbufLoader* const kept = NewLoader("svg").release();
    } else {
        [[maybe_unused]] static GdkPixbufLoader* const kept = NewLoader("wmf").release();
    }
}

TPixelBuffer Load(const char* Type, const void* Data, std::size_t Size)
{
    GError* error = nullptr;
    LoaderPtr loader = NewLoader(Type);
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(CapSize), nullptr);
    const bool written = gdk_pixbuf_loader_write(loader.get(), static_cast<const guchar*>(Data), Size, &error);
    // The loader must be closed even after a failed write.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), written ? &error : nullptr);
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!pixbuf && error && g_error_matches(error, GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY)) {
        g_clear_error(&error);
        throw std::bad_alloc();
    }
    if (!pixbuf) {
        const std::string why = error ? error->message : "nothing drawn";
        g_clear_error(&error);
        throw EInvalidGraphic(std::string("metafile: ") + why);
    }
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3)
        throw EInvalidGraphic("metafile: the drawing came back in an unknown pixel form");
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const guchar* bytes = gdk_pixbuf_read_pixels(pixbuf);
    TPixelBuffer pixels(width, height, alpha);
    for (int y = 0; y < height; ++y) {
        const guchar* p = bytes + std::size_t(y) * stride;
        std::uint32_t* row = pixels.Row(y);
        for (int x = 0; x < width; ++x, p += channels)
            row[x] = std::uint32_t(alpha ? p[3] : 0xFF) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    return pixels;
}

// The old-style metafile converter draws a placeable metafile's frame whole,
// at this many pixels an inch, before the picture is scaled to its caps: a
// frame larger than a picture may be is refused here, or 66 bytes could ask
// for most of a gigabyte.
constexpr double FramePixelsPerInch = 72;

void CheckPlaceableFrame(const std::vector<std::uint8_t>& Data)
{
    constexpr std::size_t LeftAt = 6, TopAt = 8, RightAt = 10, BottomAt = 12, UnitsPerInchAt = 14;
    const auto coordinate = [&](std::size_t At) { return double(std::int16_t(Le16(Data.data() + At))); };
    const double unitsPerInch = std::max<double>(1, Le16(Data.data() + UnitsPerInchAt));
    const double width = std::abs(coordinate(RightAt) - coordinate(LeftAt)) * FramePixelsPerInch / unitsPerInch;
    const double height = std::abs(coordinate(BottomAt) - coordinate(TopAt)) * FramePixelsPerInch / unitsPerInch;
    if (width * height > MaxPixels)
        throw EInvalidGraphic("WMF: the placeable header declares a frame of " + std::to_string(std::lround(width)) +
                              " x " + std::to_string(std::lround(height)) + " pixels, more than a picture may be (" +
                              std::to_string(std::lround(MaxPixels)) + " pixels)");
}

// The old-style metafile converter reserves room for the largest record the
// header declares (in 16-bit words) before it reads any: a header that
// declares a record larger than the whole file is refused here, or 200 bytes
// could ask for gigabytes.
void CheckWindowsHeader(const std::vector<std::uint8_t>& Data)
{
    constexpr std::size_t PlaceableSize = 22, HeaderSize = 18, MaxRecordAt = 12;
    const std::size_t at = Data.size() >= 4 && Le32(Data.data()) == 0x9AC6CDD7 ? PlaceableSize : 0;
    if (Data.size() < at + HeaderSize) throw EInvalidGraphic("WMF: the metafile header is cut short");
    if (at == PlaceableSize) CheckPlaceableFrame(Data);
    const std::uint64_t largest = std::uint64_t{Le32(Data.data() + at + MaxRecordAt)} * 2;
    if (largest > Data.size())
        throw EInvalidGraphic("WMF: the header declares a record of " + std::to_string(largest) +
                              " bytes in a file of " + std::to_string(Data.size()));
}

using EmfToSvg = int (*)(char*, std::size_t, char**, std::size_t*, generatorOptions*);

// The converter is opened on its own rather than linked: the enhanced-metafile
// library under it exports names that the old-style metafile library calls by
// the same names, and in the process's shared symbol table one would call the
// other's functions.
EmfToSvg Converter()
{
    static const EmfToSvg convert = []() -> EmfToSvg {
        void* library = dlopen("libemf2svg.so.1", RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<EmfToSvg>(dlsym(library, "emf2svg")) : nullptr;
    }();
    return convert;
}

EmfToSvg CheckConverter()
{
    const EmfToSvg emf2svg = Converter();
    if (!emf2svg) throw EInvalidGraphic("EMF: this system cannot draw enhanced metafiles (libemf2svg is missing)");
    return emf2svg;
}

TPixelBuffer RenderEnhanced(const std::vector<std::uint8_t>& Data)
{
    const EmfToSvg emf2svg = CheckConverter();
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.svgDelimiter = true;
    options.emfplus = true;
    char* svg = nullptr;
    std::size_t svgSize = 0;
    // The converter takes a writable buffer; it gets a copy.
    std::vector<char> copy(Data.begin(), Data.end());
    const int converted = emf2svg(copy.data(), copy.size(), &svg, &svgSize, &options);
    const rtl::ScopeExit release([svg] { std::free(svg); });
    if (!converted || !svg || svgSize == 0) throw EInvalidGraphic("EMF: the metafile's records cannot be read");
    return Load("svg", svg, svgSize);
}

} // namespace

namespace graphics {

TMetafileKind MetafileKind(const std::uint8_t* Data, std::size_t Size)
{
    // An EMR_HEADER record carrying the " EMF" signature.
    if (Size >= 88 && Le32(Data) == 1 && Le32(Data + 40) == 0x464D4520) return TMetafileKind::Enhanced;
    // The placeable header's key, or a memory or disk metafile header of nine words.
    if (Size >= 22 && Le32(Data) == 0x9AC6CDD7) return TMetafileKind::Windows;
    if (Size >= 18 && (Le16(Data) == 1 || Le16(Data) == 2) && Le16(Data + 2) == 9) return TMetafileKind::Windows;
    return TMetafileKind::None;
}

} // namespace graphics

void TMetafile::Decode(const std::vector<std::uint8_t>& Data, TBitmap& Into)
{
    const TMetafileKind kind = MetafileKind(Data.data(), Data.size());
    if (kind == TMetafileKind::None) throw EInvalidGraphic("metafile: the file starts with no metafile header");
    if (kind == TMetafileKind::Windows) CheckWindowsHeader(Data);
    const bool enhanced = kind == TMetafileKind::Enhanced;
    // The converters are loaded here, once for the process: a missing one is
    // reported plainly, and a child does not load them again for each picture.
    if (enhanced) CheckConverter();
    LoadModule(enhanced ? "svg" : "wmf");
    // The converters play every record of the file, and a few hostile records
    // can keep them busy for minutes: they draw in a child process with a
    // processor-time budget that grows with the file.
    const TDrawingBudget budget{DrawingSeconds + int(Data.size() / DrawingBytesPerSecond), std::size_t(MaxPixels)};
    const TPixelBuffer pixels = DrawWithinBudget(enhanced ? "EMF" : "WMF", budget, [&] {
        return enhanced ? RenderEnhanced(Data) : Load("wmf", Data.data(), Data.size());
    });
    StoreInBitmap(Into, pixels);
    FFile = Data;
    FEnhanced = kind == TMetafileKind::Enhanced;
}

void TMetafile::Assign(const TPersistent* Source)
{
    if (Source == this) return;
    TRasterGraphic::Assign(Source);
    const auto* metafile = dynamic_cast<const TMetafile*>(Source);
    FFile = metafile ? metafile->FFile : std::vector<std::uint8_t>{};
    FEnhanced = metafile && metafile->FEnhanced;
}

std::vector<std::uint8_t> TMetafile::Encode(const TBitmap&) const
{
    if (FFile.empty()) throw EInvalidGraphic("metafile: only a picture read from a metafile can be saved as one");
    return FFile;
}
