// Caret places in a line read right to left: runs of either direction stand
// in visual order, so a caret position is not the width of the text before it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/graphics/GdiTypes.h"

// For each code point of Text and for its end, the x offset of the caret
// from the left edge of the line laid out right to left in DC's font.
std::vector<int> RtlCaretOffsets(HDC DC, std::string_view Text);
