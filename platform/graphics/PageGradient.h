// Gradients on the pages of a document: one shape each, not bands of colour.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Types.h"

// Fills R (logical coordinates of DC) with a linear gradient from From to To, running
// across (Horizontal) or down. Only a PDF document's page takes it: the file holds one
// shading for every fill of the same colours and extent on its pages, each fill placing
// it, so that a page of rows drawn alike costs the bytes of one. Answers false on any
// other device (a window, a bitmap, a page recorded for the print preview), whose
// callers draw the gradient as they always have.
bool FillPageGradient(HDC DC, const TRect& R, TColor From, TColor To, bool Horizontal);

// Fills R with Count gradients from From to To stacked down it, each R's height / Count
// high (the cells of a column that meet, one under another): a single placement on the
// page, whose stack the file holds once for every run of the same colours, height and
// count. Only a PDF document's page takes it, as above.
bool FillPageGradientRun(HDC DC, const TRect& R, int Count, TColor From, TColor To);
