// A page for targets that print or paint each input: one bitmap for the process, since a new one
// for each input cost a tenth of an execution. Each input finds the page's canvas with the pen,
// brush and font of a new bitmap's, so what it draws does not follow from the input before.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"

inline TCanvas& ReusedPage(TBitmap& Page)
{
    TCanvas& canvas = *Page.Canvas();
    const TFont font;
    const TPen pen;
    const TBrush brush;
    canvas.SetFont(&font);
    canvas.SetPen(&pen);
    canvas.SetBrush(&brush);
    canvas.SetPenPos({0, 0});
    return canvas;
}
