// A page's gradients as shadings shared by the fills alike.
#include "platform/graphics/PageGradient.h"

#include "platform/graphics/CairoWrappers.h"
#include "platform/graphics/GdiState.h"

#include <cairo.h>

#include <map>
#include <tuple>

namespace {

// Colours, extent and direction of a gradient drawn once for a surface.
using TGradientKey = std::tuple<TColor, TColor, int, bool>;
using TDrawnGradients = std::map<TGradientKey, graphics::CairoSurfacePtr>;

const cairo_user_data_key_t kDrawnGradients{};

TDrawnGradients& DrawnGradientsOf(cairo_surface_t* Surface)
{
    if (auto* drawn = static_cast<TDrawnGradients*>(cairo_surface_get_user_data(Surface, &kDrawnGradients)))
        return *drawn;
    auto* drawn = new TDrawnGradients;
    // The drawings go with the surface they were made for.
    cairo_surface_set_user_data(Surface, &kDrawnGradients, drawn,
                                [](void* Data) { delete static_cast<TDrawnGradients*>(Data); });
    return *drawn;
}

// The gradient over a strip one unit wide (or high) and Extent long, which each fill
// stretches over its rectangle: a page holds it once however often it is placed.
cairo_surface_t* GradientStrip(cairo_surface_t* Surface, const TGradientKey& Key)
{
    graphics::CairoSurfacePtr& strip = DrawnGradientsOf(Surface)[Key];
    if (strip) return strip.get();
    const auto [from, to, extent, horizontal] = Key;
    const cairo_rectangle_t bounds{0, 0, horizontal ? double(extent) : 1.0, horizontal ? 1.0 : double(extent)};
    strip.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR, &bounds));
    const graphics::CairoPtr cr(cairo_create(strip.get()));
    const graphics::CairoPatternPtr gradient(
        cairo_pattern_create_linear(0, 0, horizontal ? extent : 0, horizontal ? 0 : extent));
    for (const auto& [offset, color] : {std::pair{0.0, from}, std::pair{1.0, to}})
        cairo_pattern_add_color_stop_rgb(gradient.get(), offset, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                                         GetBValue(color) / 255.0);
    cairo_set_source(cr.get(), gradient.get());
    cairo_paint(cr.get());
    return strip.get();
}

} // namespace

bool FillPageGradient(HDC DC, const TRect& R, TColor From, TColor To, bool Horizontal)
{
    // A page recorded for a preview is painted scaled into its picture, where a stretched strip
    // would blend with the paper at its edges: it keeps the bands it always had.
    if (!DC || DC->DirectPixels || cairo_surface_get_type(DC->Surface) != CAIRO_SURFACE_TYPE_PDF) return false;
    const int width = R.Right - R.Left, height = R.Bottom - R.Top;
    if (width <= 0 || height <= 0) return true;
    const int extent = Horizontal ? width : height;
    cairo_surface_t* strip = GradientStrip(DC->Surface, {ColorToRGB(From), ColorToRGB(To), extent, Horizontal});
    cairo_t* cr = DC->Cr;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, R.Left, R.Top);
    cairo_scale(cr, Horizontal ? 1.0 : width, Horizontal ? height : 1.0);
    // The strip's own bounds are the rectangle: painted whole, it needs no clip of its own,
    // which the file would carry on every fill.
    cairo_set_source_surface(cr, strip, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}
