// The arrow keys of a grid as its columns run on the screen.
#pragma once

class TControl;

namespace ui {

// A right-to-left grid shows its columns mirrored: there Left steps to the next column and
// Right to the one before, as the screen shows them. Other keys come back as they are.
unsigned short ColumnArrow(const TControl& Grid, unsigned short Key) noexcept;

} // namespace ui
