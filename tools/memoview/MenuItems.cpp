/*
 * Gives a menu item its caption, key and handler before placing it, so it enters the menu
 * complete; any negative Index appends.
 */
#include "tools/memoview/MenuItems.h"

#include <utility>

namespace memoview {

TMenuItem* AddItem(TMenuItem& Menu, int Index, const std::string& Caption, TShortCut Key, TNotifyEvent OnClick)
{
    auto* item = new TMenuItem(&Menu);
    item->SetCaption(Caption);
    item->SetShortCut(Key);
    item->OnClick = std::move(OnClick);
    if (Index < 0) Menu.Add(item);
    else Menu.Insert(Index, item);
    return item;
}

} // namespace memoview
