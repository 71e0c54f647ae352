// A cell's plain text drawn in its room, alike on the screen and on a page:
// on one line, wrapped at words, in several lines, or turned by an angle.
#pragma once

#include "grid/paint/RotatedText.h"
#include "grid/util/GridEnums.h"
#include "platform/graphics/Types.h"
#include "platform/ui/ExtCtrls.h"

#include <string>

namespace grid {

class TPageCanvas;

// How plain cell text is laid out on the canvas it is drawn on. The screen
// keeps the defaults; a page sets what paper asks for.
struct TTextPaintState {
    // The canvas, seen in the units rooms are given in: the screen's pixels
    // or the page's tenths of a millimetre.
    const TPageCanvas* Units = nullptr;
    // The room turned text keeps from its rectangle's edges: a page's text
    // rectangle already keeps inside the cell's lines.
    int RotatedMargin = ScreenRotatedTextMargin;
    // Turned text turns the other way: the printer turns the page back.
    bool TurnsBack = false;
    // A page steps the lines of a text of several lines an eighth further
    // apart than its font, less RowSpacing, as its rows are measured; the
    // screen lets the text's layout space them.
    bool SpacedLines = false;
    int RowSpacing = 0;
};

// What a cell's plain text looks like in its room.
struct TPlainTextLayout {
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    // Wrapped at words in the room's width.
    bool WordWrap = false;
    // Line breaks start new lines; otherwise only the first line shows.
    bool MultiLine = false;
    // A line cut short by the room ends in an ellipsis.
    bool Ellipsis = false;
    // Degrees the text turns counter-clockwise; 0 for level text.
    int Angle = 0;
};

// Cuts level Text, when it is far longer than a room Width by Height (in
// Units' units and font) shows, to what shows of it laid out as Layout says:
// the lines that show and one more (the start of a wrapped text), each no
// longer than the room shows of it, its start, end or middle as it aligns. A
// long text is then never laid out whole; one that may show whole stays.
void KeepShowablePart(const TPageCanvas& Units, std::string& Text, const TPlainTextLayout& Layout, int Width,
                      int Height);

// Text in Room (the state's units), in the canvas's font, turned text and
// stepped lines clipped to Clip; Text is left as it was drawn (its first line
// where one shows). Answers where the text was laid out, in device pixels.
TRect DrawPlainCellText(const TTextPaintState& State, std::string& Text, const TPlainTextLayout& Layout,
                        const TRect& Room, const TRect& Clip);

} // namespace grid
