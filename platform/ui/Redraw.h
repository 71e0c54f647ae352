// Switching a window's redrawing off and on around a long change. While a
// window's redrawing is off, neither it nor its children are invalidated or
// painted: they keep the pixels they showed until redrawing is on again and
// the owner invalidates them.
#pragma once

#include <vector>

class TControl;
class TWinControl;

namespace ui {

void SetRedraw(TWinControl& Window, bool On);
// False while Control's window or one of its parents has redrawing off.
bool RedrawOn(const TControl& Control);
// The windows whose redrawing is off now.
std::vector<TWinControl*> RedrawOffWindows();

} // namespace ui
