// The picture a shown headless form holds of one of its controls.
#include "testsupport/ShownPixels.h"

#include "platform/graphics/Bitmap.h"
#include "platform/ui/Forms.h"

namespace testsupport {

std::vector<std::uint32_t> ShownPixels(TCustomForm& Form, const TControl& Control)
{
    const TBitmap& surface = Form.Surface();
    // The control's client corner in the form's client coordinates. The surface also includes the
    // menu bar, so its height is added to each row below.
    const TPoint origin = Control.ClientToParent({0, 0}, &Form);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < Control.ClientHeight(); ++y) {
        const TRGBQuad* line = surface.ScanLine(Form.MenuBarHeight() + origin.Y + y);
        for (int x = 0; x < Control.ClientWidth(); ++x) {
            const TRGBQuad& q = line[origin.X + x];
            // Red 0x12, green 0x34 and blue 0x56 give 0x123456; the reserved byte is left out, so
            // it cannot make two pictures differ.
            pixels.push_back(static_cast<std::uint32_t>(q.rgbRed) << 16 | q.rgbGreen << 8 | q.rgbBlue);
        }
    }
    return pixels;
}

} // namespace testsupport
