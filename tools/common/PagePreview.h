// The viewers' print preview: the printed pages one at a time in a window of their own, with
// buttons to turn them, a zoom to read them and Close.
#pragma once

#include "platform/graphics/Types.h"

#include <functional>

class TCanvas;
class TForm;

namespace tools {

// What the preview shows: the paper, whose proportions the sheet on the screen keeps, and its pages.
struct TPreviewPages {
    TSize Paper;
    // How many pages there are; asked again after each page is drawn, for a document that counts
    // its pages while it lays them out.
    std::function<int()> Count;
    // Draws page Number (from 1) on Canvas with the paper in Sheet, which may reach past the
    // window when zoomed.
    std::function<void(TCanvas& Canvas, const TRect& Sheet, int Number)> Draw;
};

// Shows Pages over Owner, titled "Print preview - page N of M", until Close or Escape.
// Previous and Next (Page Up and Page Down, the wheel at the whole page) turn the pages, each
// disabled where there is no page to turn to; Home and End go to the first and last. Zoom in and
// Zoom out (+ and -) enlarge the page from the whole page, starting at its top left; zoomed
// further, the top left of what the page prints stays where it was while it is in view.
// Enlarged, the arrow keys, whichever
// button has the keyboard, and the wheel (with Shift across) move over it, and scroll bars show
// where the view is on the page and move it when dragged.
void ShowPagePreview(TForm& Owner, const TPreviewPages& Pages);

} // namespace tools
