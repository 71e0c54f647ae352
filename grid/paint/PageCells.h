// What differs when the painter paints a cell on a printed page: the page's
// units (tenths of a millimetre, y upwards), the scale of screen pixels and
// fonts, the band's bounds, and that nothing is hovered, pressed or selected;
// and the looks and texts a printed cell is painted with.
#pragma once

#include "grid/paint/PlainCellText.h"
#include "grid/util/GridEnums.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/GridTypes.h"
#include "platform/graphics/Types.h"
#include "platform/ui/ExtCtrls.h"

#include <limits>
#include <string>
#include <vector>

namespace grid {

class TPageCanvas;

// The height of a font of PointSize points on a page, scaled by Scale (a
// negative height: the characters' height, in tenths of a millimetre).
int PrintFontHeight(int PointSize, double Scale);

// The grid's text settings a printed cell reads together.
struct TPrintTextLook {
    bool EnableHTML = false;
    bool MultiLineCells = false;
    bool WordWrap = false;
    bool EnhTextSize = false;
    bool URLShow = false;
    bool URLFull = false;
    TColor URLColor = clBlue;
    TPoint XYOffset{};
};

// A cell's look as the painter resolves it for print (its brush, font,
// colours and alignment), asked once; Font starts as the caller sets it,
// which the answer changes.
struct TPrintedLook {
    TBrush Brush;
    TFont Font;
    TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WordWrap = false;
    TCellGradientDirection Gradient{};
    TGridDrawState State;
};

// How cells are painted on a printed page: in the page's units (tenths of a
// millimetre, y upwards), nothing hovered, pressed or selected, an aligned
// text kept Inset clear of its side.
struct TPrintPaintState {
    TPageCanvas* Page = nullptr;
    // Half the width of a "g" in the print font.
    int Inset = 0;
    // Tenths of a millimetre per screen pixel, and the page's resolution against the screen's.
    double ResFactor = 1.0;
    double FontRatio = 1.0;
    // The size HTML cells print in: the print font's at the layout's scale.
    int HTMLFontSize = 8;
    // Where the band's columns begin and end on the page: no text runs past them.
    int BandLeft = std::numeric_limits<int>::min();
    int BandRight = 0;
    // The grid reads right to left: each cell is drawn as the mirror image of its
    // left-to-right drawing (pictures and texts keep their faces).
    bool Mirrored = false;
    int RowSpacing = 0;
    // Columns keep the widths they are given: a wrapped text wraps in them.
    bool NoAutoSize = false;
    bool PrintGraphics = true;
    // The print font's size, and the scale of the layout's fonts.
    int PrintFontSize = 8;
    double FontScale = 1.0;
    // How plain texts are laid out on the page.
    TTextPaintState Text;
};

// A cell's text as it prints.
struct TPrintedText {
    std::string Text;
    int Kind = 0; // a ClassifyCellText kind: plain, HTML or rich text
    std::vector<std::string> Lines;
    TPrintTextLook Look;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    int Angle = 0; // 0: not turned
};

} // namespace grid
