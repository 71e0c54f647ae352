// Right-to-left cells: a right-to-left grid draws each cell as the mirror
// image of the left-to-right drawing, within the cell.
#pragma once

#include "platform/graphics/Types.h"
#include "platform/ui/ExtCtrls.h"

class TCanvas;

namespace grid {

// Inner's mirror image within Outer: where a right-to-left grid places what
// a left-to-right one places at Inner.
inline TRect MirroredWithin(const TRect& Inner, const TRect& Outer)
{
    const int sum = Outer.Left + Outer.Right;
    return {sum - Inner.Right, Inner.Top, sum - Inner.Left, Inner.Bottom};
}

// Left and right alignment exchanged, as a right-to-left grid aligns text.
inline TAlignment MirroredAlignment(TAlignment A)
{
    return A == taLeftJustify ? taRightJustify : A == taRightJustify ? taLeftJustify : A;
}

// While the guard lives (and Active), what is drawn on Canvas is mirrored
// within Cell, glyphs included: a right-to-left grid draws its tree lines and
// node glyphs with the very steps of a left-to-right one.
class TCellMirror {
public:
    TCellMirror(TCanvas& Canvas, const TRect& Cell, bool Active);
    ~TCellMirror();
    TCellMirror(const TCellMirror&) = delete;
    TCellMirror& operator=(const TCellMirror&) = delete;

private:
    TCanvas& FCanvas;
    int FSaved;
};

} // namespace grid
