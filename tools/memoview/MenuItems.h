// One menu item of memoview's menus, made in one place for every menu.
#pragma once

#include <string>

#include "platform/ui/Menus.h"

namespace memoview {

// A new item of Menu at Index (-1: at the end) with its caption, key and command.
TMenuItem* AddItem(TMenuItem& Menu, int Index, const std::string& Caption, TShortCut Key, TNotifyEvent OnClick);

} // namespace memoview
