// What a message box shows of its text, so that the box fits the screen.
#pragma once

#include "platform/graphics/Types.h"

#include <string>
#include <string_view>

namespace ui {

// The text a message box shows, so that the box fits the screen: a paragraph of
// more than a few wrapped lines keeps its start and its end around " … ", and a
// text of more lines than a screen holds keeps its first and last ones. Text
// itself when it fits. A box that shows less keeps the whole text under Details.
std::string TextForBox(std::string_view Text);

// Where a box of Size stands, within WorkArea, so that it leaves KeepInSight (what it
// asks about) in sight: centred under it, else over it where the screen has no room
// under it, else at the bottom of the work area, away from the middle of KeepInSight.
TPoint BoxPlaceOff(TSize Size, const TRect& KeepInSight, const TRect& WorkArea);

} // namespace ui
