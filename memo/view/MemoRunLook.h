// How a run of text looks: its text colour, font style and background.
#pragma once

#include "platform/graphics/GraphicsObjects.h"

namespace memo {

struct TRunLook {
    TColor Font;
    TFontStyles Style;
    TColor Brush;
};

} // namespace memo
