// The width of a line of text, measured no further than a caller needs: a
// column fitted to its cells or a page laying out a cell has a widest width,
// and shaping a cell of megabytes whole to learn that it is wider would cost
// seconds and a gigabyte.
#pragma once

#include <functional>
#include <string_view>

namespace grid {

// How wide a text shows (on a canvas in its font).
using TTextWidth = std::function<int(std::string_view)>;

// Text's extent by Extent, a measure that grows with the text (its width, or
// its height wrapped in a column); once a start of Text measures at least
// Most, that start's measure, which is then at least Most.
int TextExtentUpTo(const TTextWidth& Extent, std::string_view Text, int Most);

// The start of Text that TextExtentUpTo measures, with its measure: a start
// that reaches Most, or Text itself; or the longest start measured before a
// longer one measured less (past what Extent can measure).
struct TMeasuredStart {
    std::string_view Start;
    int Extent;
};
TMeasuredStart StartMeasuringUpTo(const TTextWidth& Extent, std::string_view Text, int Most);

// The longest start of Text, on a whole character, that fits in Room (at
// least its first character); Text itself when it all fits.
std::string_view TextFittingIn(const TTextWidth& Width, std::string_view Text, int Room);

} // namespace grid
