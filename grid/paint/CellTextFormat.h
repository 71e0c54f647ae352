// The drawing flags a cell's plain text is laid out with, on screen and on a page.
#pragma once

#include <algorithm>
#include <string>

#include "grid/util/GridEnums.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ControlEnums.h"
#include "platform/rtl/Strings.h"

namespace grid {

// Aligned by HA and VA; wrapped at words in the rectangle (WW), or kept to one
// line unless the cell shows several; tabs expanded, "&" shown as it is.
inline TTextFormat CellTextFormat(TAlignment HA, TVAlignment VA, bool WW, bool MultiLine)
{
    TTextFormat format{tfNoPrefix, tfExpandTabs};
    if (WW) {
        format.Include(tfWordBreak);
        format.Include(tfEditControl);
    } else if (!MultiLine) {
        format.Include(tfSingleLine);
    }
    format.Include(HA == taRightJustify ? tfRight : HA == taCenter ? tfCenter : tfLeft);
    format.Include(VA == vtaBottom ? tfBottom : VA == vtaCenter ? tfVerticalCenter : tfTop);
    return format;
}

// The height of the whole lines of LineHeight that R shows (one line at least).
inline int WholeLinesHeight(int LineHeight, const TRect& R)
{
    const int lineHeight = std::max(1, LineHeight);
    return std::max(1, (R.Bottom - R.Top) / lineHeight) * lineHeight;
}

// R's bottom raised to the end of its last whole line of LineHeight (one line at
// least): a line the rectangle cannot show whole stays out, rather than showing cut
// through its letters.
inline void KeepWholeLines(int LineHeight, TRect& R)
{
    R.Bottom = std::min(R.Bottom, R.Top + WholeLinesHeight(LineHeight, R));
}

// A password cell's text as it is shown and printed: one mask character for each
// character, not for each byte.
inline std::string MaskedPassword(const std::string& Text, char32_t Mask)
{
    const std::string mask = rtl::Utf8Encode(Mask);
    std::string masked;
    for (size_t n = rtl::Utf8Length(Text); n > 0; --n) masked += mask;
    return masked;
}

} // namespace grid
