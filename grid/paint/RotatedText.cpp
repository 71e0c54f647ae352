// Placing turned text inside a cell.
#include "grid/paint/RotatedText.h"

#include <cmath>

#include "grid/QuillGrid.h"
#include "platform/graphics/Canvas.h"

namespace grid {

// Finds the point where turned text must start so that its bounding box, A + B wide and C + D
// high, sits in a rectangle as aligned. RotatedTextOrigin shrinks the rectangle and measures the
// text, then PlaceRotatedText picks the offsets by quadrant. The answer comes back in R's Left and
// Top, so R is both input and result.
void PlaceRotatedText(TRect& R, TAlignment HA, TVAlignment VA, int Angle, int A, int B, int C, int D)
{
    const int w = R.Right - R.Left;
    // Minus half the spare height, so centring subtracts it: in a room 60 high from 0, C 35 and D
    // 8 give (0 - 60 + 43) / 2 = -8, and the first quadrant's top is 0 + 8 + 35 = 43.
    const int e = (R.Top - R.Bottom + C + D) / 2;
    const int quadrant = Angle <= 90 ? 1 : Angle <= 180 ? 2 : Angle <= 270 ? 3 : 4;
    // Per quadrant: the left edge for left, right and centred text, then the
    // top for top, centred and bottom text.
    int left = R.Left, top = R.Top;
    switch (quadrant) {
    case 1:
        left = HA == taLeftJustify ? R.Left : HA == taRightJustify ? R.Right - B - A : R.Left + (w - A - B) / 2;
        top = VA == vtaTop ? R.Top + C : VA == vtaCenter ? R.Top - e + C : R.Bottom - D;
        break;
    case 2:
        left = HA == taLeftJustify ? R.Left + A : HA == taRightJustify ? R.Right - B : R.Right - (w + B - A) / 2;
        top = VA == vtaTop ? R.Top + C + D : VA == vtaCenter ? R.Top - e + C + D : R.Bottom;
        break;
    case 3:
        left = HA == taLeftJustify ? R.Left + B + A : HA == taRightJustify ? R.Right : R.Right - (w - B - A) / 2;
        top = VA == vtaTop ? R.Top + D : VA == vtaCenter ? R.Top - e + D : R.Bottom - C;
        break;
    default:
        left = HA == taLeftJustify ? R.Left + B : HA == taRightJustify ? R.Right - A : R.Left + (w + B - A) / 2;
        top = VA == vtaTop ? R.Top : VA == vtaCenter ? R.Top - e : R.Bottom - D - C;
        break;
    }
    R.Left = left;
    R.Top = top;
}

void RotatedTextOrigin(TCanvas& Canvas, TRect& R, int Angle, const std::string& Text, TAlignment HA, TVAlignment VA,
                       int Margin)
{
    const TSize size = Canvas.TextExtent(Text);
    InflateRect(R, -Margin, -Margin);
    const double a = Angle * M_PI / 180.0;
    // The sign is dropped because the quadrant carries the direction, and fractions are cut: a
    // width of 50 at 45 degrees is 35.36, so 35.
    auto part = [](double v) { return std::abs(static_cast<int>(v)); };
    PlaceRotatedText(R, HA, VA, Angle, part(std::cos(a) * size.cx), part(std::sin(a) * size.cy),
                     part(std::sin(a) * size.cx), part(std::cos(a) * size.cy));
}

} // namespace grid

void TQuillStringGrid::RotatedTextOrigin(TRect& R, int Angle, const std::string& Text, TAlignment HA, TVAlignment VA)
{
    grid::RotatedTextOrigin(*Canvas(), R, Angle, Text, HA, VA, grid::ScreenRotatedTextMargin);
}
