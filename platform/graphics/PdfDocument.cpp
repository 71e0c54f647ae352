// Device contexts over PDF documents and over recorded pages: the printer's pages.
#include "platform/graphics/DeviceContext.h"

#include "platform/graphics/GdiState.h"

#include <cairo-pdf.h>
#include <cairo.h>

using namespace graphics;

// Makes drawing contexts whose target is a PDF document or a recording kept in memory, and replays
// a recording into another context. A document is created, drawn on, moved on with NextPageDC
// between pages and closed by EndDocumentDC, which finishes the surface, so nothing can be drawn
// on it afterwards. Failures come back as a null context, false or an error text, not as
// exceptions thrown here.
HDC CreatePdfDocumentDC(const std::string& FileName, int Width, int Height, int PixelsPerInch, int Border)
{
    if (Width <= 0 || Height <= 0 || PixelsPerInch <= 0 || Border < 0) return nullptr;
    const double pointsPerDot = 72.0 / PixelsPerInch;
    // Sizes arrive in dots and cairo wants points: at 600 dots per inch a dot is 0.12 points, so
    // 4800 dots with a border of 100 on both sides give a page 600 points wide. An empty name
    // passes null, which cairo takes as a document with no output file.
    const CairoSurfacePtr surface(cairo_pdf_surface_create(FileName.empty() ? nullptr : FileName.c_str(),
                                                           (Width + 2.0 * Border) * pointsPerDot,
                                                           (Height + 2.0 * Border) * pointsPerDot));
    // Cairo hands back a surface in an error state instead of null, so only the status shows a
    // failure.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    // Drawing counts in the printer's dots from the border in; the document counts in points.
    cairo_surface_set_device_scale(surface.get(), pointsPerDot, pointsPerDot);
    // The offset is counted in points, not dots, hence the factor.
    cairo_surface_set_device_offset(surface.get(), Border * pointsPerDot, Border * pointsPerDot);
    return new TDeviceContext(surface.get(), Width, Height, PixelsPerInch);
}

bool NextPageDC(HDC DC)
{
    if (!DC || DC->DirectPixels) return false;
    cairo_show_page(DC->Cr);
    // A cairo context keeps its first error, so false may also report a drawing call that failed
    // earlier on the page.
    return cairo_status(DC->Cr) == CAIRO_STATUS_SUCCESS;
}

bool IsDocumentDC(HDC DC)
{
    return DC && DC->Surface && cairo_surface_get_type(DC->Surface) == CAIRO_SURFACE_TYPE_PDF;
}

std::string EndDocumentDC(HDC DC)
{
    if (!DC || DC->DirectPixels) return "not a document";
    // The document leaves out a last page nothing was drawn on; a page the job started stays.
    cairo_save(DC->Cr);
    cairo_set_source_rgb(DC->Cr, 1, 1, 1); // paper white: nothing shows
    cairo_rectangle(DC->Cr, 0, 0, 1, 1);
    cairo_fill(DC->Cr);
    cairo_restore(DC->Cr);
    cairo_surface_flush(DC->Surface);
    cairo_surface_finish(DC->Surface);
    // The status is read after finishing because errors in writing the end of the file appear only
    // then.
    cairo_status_t status = cairo_status(DC->Cr);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(DC->Surface);
    return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}

HDC CreateRecordingDC(int Width, int Height, int PixelsPerInch)
{
    if (Width <= 0 || Height <= 0 || PixelsPerInch <= 0) return nullptr;
    const cairo_rectangle_t extents{0, 0, double(Width), double(Height)};
    const CairoSurfacePtr surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return new TDeviceContext(surface.get(), Width, Height, PixelsPerInch);
}

bool PaintRecording(HDC Dest, const TRect& R, HDC Recording)
{
    if (!Dest || !Recording || R.Width() <= 0 || R.Height() <= 0) return false;
    cairo_surface_flush(Recording->Surface);
    cairo_t* cr = Dest->Cr;
    cairo_save(cr);
    cairo_rectangle(cr, R.Left, R.Top, R.Width(), R.Height());
    cairo_clip(cr);
    cairo_translate(cr, R.Left, R.Top);
    // The axes scale independently, so proportions hold only if R has them: 4800 dots across 600
    // units scale by 0.125. Translating first keeps R's corner out of that scaling.
    cairo_scale(cr, double(R.Width()) / Recording->Width, double(R.Height()) / Recording->Height);
    cairo_set_source_surface(cr, Recording->Surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}
