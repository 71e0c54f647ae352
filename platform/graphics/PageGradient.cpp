// A page's gradients as shadings shared by the fills alike.
#include "platform/graphics/PageGradient.h"

#include "platform/graphics/CairoWrappers.h"
#include "platform/graphics/GdiState.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// Colours, extent, direction and the number of gradients stacked along the extent,
// of a strip drawn once for a surface.
using TGradientKey = std::tuple<TColor, TColor, int, bool, int>;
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

// A recording one unit wide (or high) and Extent long, which each fill stretches over
// its rectangle: a page holds it once however often it is placed.
graphics::CairoSurfacePtr NewStrip(int Extent, bool Horizontal)
{
    const cairo_rectangle_t bounds{0, 0, Horizontal ? double(Extent) : 1.0, Horizontal ? 1.0 : double(Extent)};
    return graphics::CairoSurfacePtr(cairo_recording_surface_create(CAIRO_CONTENT_COLOR, &bounds));
}

// The strip of Count gradients one after another along Extent. One gradient is a linear
// one; more place the strip of one gradient, each over its share of the extent, so that
// the file holds that shading once for every stack of it.
cairo_surface_t* GradientStrip(cairo_surface_t* Surface, const TGradientKey& Key)
{
    graphics::CairoSurfacePtr& strip = DrawnGradientsOf(Surface)[Key];
    if (strip) return strip.get();
    const auto [from, to, extent, horizontal, count] = Key;
    graphics::CairoSurfacePtr drawn = NewStrip(extent, horizontal);
    const graphics::CairoPtr cr(cairo_create(drawn.get()));
    if (count == 1) {
        const graphics::CairoPatternPtr gradient(
            cairo_pattern_create_linear(0, 0, horizontal ? extent : 0, horizontal ? 0 : extent));
        for (const auto& [offset, color] : {std::pair{0.0, from}, std::pair{1.0, to}})
            cairo_pattern_add_color_stop_rgb(gradient.get(), offset, GetRValue(color) / 255.0,
                                             GetGValue(color) / 255.0, GetBValue(color) / 255.0);
        cairo_set_source(cr.get(), gradient.get());
        cairo_paint(cr.get());
    } else {
        const double share = double(extent) / count;
        const int oneExtent = std::max(1, static_cast<int>(std::lround(share)));
        cairo_surface_t* one = GradientStrip(Surface, {from, to, oneExtent, horizontal, 1});
        cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
        for (int k = 0; k < count; ++k) {
            cairo_save(cr.get());
            if (horizontal) {
                cairo_translate(cr.get(), k * share, 0);
                cairo_scale(cr.get(), share / oneExtent, 1.0);
            } else {
                cairo_translate(cr.get(), 0, k * share);
                cairo_scale(cr.get(), 1.0, share / oneExtent);
            }
            cairo_set_source_surface(cr.get(), one, 0, 0);
            cairo_paint(cr.get());
            cairo_restore(cr.get());
        }
    }
    strip = std::move(drawn);
    return strip.get();
}

bool IsPdfPage(HDC DC)
{
    return DC && !DC->DirectPixels && cairo_surface_get_type(DC->Surface) == CAIRO_SURFACE_TYPE_PDF;
}

// Places the strip of Count gradients over R.
void FillWithStrip(HDC DC, const TRect& R, TColor From, TColor To, bool Horizontal, int Count)
{
    const int width = R.Right - R.Left, height = R.Bottom - R.Top;
    if (width <= 0 || height <= 0) return;
    const int extent = Horizontal ? width : height;
    cairo_surface_t* strip = GradientStrip(DC->Surface, {ColorToRGB(From), ColorToRGB(To), extent, Horizontal, Count});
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
}

} // namespace

bool FillPageGradient(HDC DC, const TRect& R, TColor From, TColor To, bool Horizontal)
{
    // A page recorded for a preview is painted scaled into its picture, where a stretched strip
    // would blend with the paper at its edges: it keeps the bands it always had.
    if (!IsPdfPage(DC)) return false;
    FillWithStrip(DC, R, From, To, Horizontal, 1);
    return true;
}

bool FillPageGradientRun(HDC DC, const TRect& R, int Count, TColor From, TColor To)
{
    if (!IsPdfPage(DC) || Count < 1) return false;
    FillWithStrip(DC, R, From, To, false, Count);
    return true;
}
