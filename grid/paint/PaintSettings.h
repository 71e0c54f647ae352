// What the string grid's look properties set and its painting reads: the
// look and style, their colours, the selection's colours, the text switches
// and the text offset. The painter owns one; the grid's properties read and
// write it and repaint.
#pragma once

#include "grid/util/GridEnums.h"
#include "grid/paint/GridLooks.h"
#include "platform/graphics/Types.h"
#include "platform/ui/ExtCtrls.h"
#include "render/QuillStyleIF.h"

namespace grid {

struct TPaintSettings {
    // The look and the style and theme that last set it.
    TGridLook Look = glXP;
    TQuillGridStyle Style = gsWindowsXP;
    TOfficeTheme OfficeTheme = otUnknown;
    TColorTones ColorTones;
    TGridLookColors Colors;
    bool Flat = false;
    TColor BorderColor = 0xB99D7F;

    TColor SelectionColor = 0xEACAB6;
    TColor SelectionTextColor = clBlack;
    bool SelectionColorMixer = false;
    int SelectionColorMixerFactor = 50;
    TColor SelectionRectangleColor = clBlack;
    bool SelectionRTFKeep = false;
    bool ActiveCellShow = false;
    bool HideFocusRect = false;
    bool ShowColNrs = false;

    TColor URLColor = clBlue;
    bool AutoNumAlign = false;
    bool UseDisabledFont = true;
    TColor DisabledFontColor = 0xC0C0C0;
    TAlignment DefaultAlignment = taLeftJustify;
    TVAlignment VAlignment = vtaTop;
    bool EnableHTML = true;
    bool EnhTextSize = false;
    bool NoDefaultDraw = false;
    bool NoImageAndText = false;
    bool UseHTMLHints = false;
    // The room between a cell's edges and its text.
    TPoint XYOffset{2, 2};
    bool XYOffsetTopLeftOnly = false;

    // Fixed cells that light up under the mouse.
    THoverFixedCells HoverFixedCells = hfNone;
    // The modern looks' border keeps a parent-coloured ring outside it.
    bool FitCellsInGrid = true;
    // The grid's height is kept to whole rows.
    bool IntegralHeight = false;
};

} // namespace grid
