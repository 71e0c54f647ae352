// Finding a menu's styled-menu interface and asking it to refresh.
#include "menus/QuillMenuInterface.h"

#include "platform/ui/Menus.h"

// Finds the styled-menu interface behind a menu or an item, refreshes such a menu and binds its
// items to the styled handlers. The lookups pass null along, so a plain menu or a missing item
// ends in RefreshMenu doing nothing. For binding, HookMenu picks the starting point, HookChildren
// walks the items below it and HookItem decides which handlers to replace.
IQuillMenu* MenuInterface(TMenu* Menu)
{
    return dynamic_cast<IQuillMenu*>(Menu);
}

TMenu* MenuOfItem(const TMenuItem* Item)
{
    return Item ? Item->GetParentMenu() : nullptr;
}

IQuillMenu* ItemMenuInterface(const TMenuItem* Item)
{
    return MenuInterface(MenuOfItem(Item));
}

void RefreshMenu(IQuillMenu* Intf, bool RebuildA, bool RebuildB)
{
    if (!Intf || !Intf->OwnerMenu()) return;
    if (RebuildA || RebuildB) Intf->UpdateItems();
}

namespace menus {

namespace {

void HookItem(TMenu* Menu, TMenuItem* Item, bool KeepUserHandlers, const TItemDrawHandler& DrawHandler,
              const TMenuMeasureItemEvent& MeasureHandler)
{
    if (Menu->ComponentState().Contains(csLoading)) return;
    // target() gives a pointer only if the stored handler is a TItemDrawHandler, which a user's
    // plain lambda is not; Owner then tells which menu bound it.
    const auto* bound = Item->OnAdvancedDrawItem.target<TItemDrawHandler>();
    if (bound && bound->Owner == DrawHandler.Owner) return;
    if (!(Item->OnMeasureItem && KeepUserHandlers)) Item->OnMeasureItem = MeasureHandler;
    if (!((Item->OnAdvancedDrawItem || Item->OnDrawItem) && KeepUserHandlers)) Item->OnAdvancedDrawItem = DrawHandler;
}

void HookChildren(TMenu* Menu, TMenuItem* Parent, bool Recursive, bool KeepUserHandlers,
                  const TItemDrawHandler& DrawHandler, const TMenuMeasureItemEvent& MeasureHandler)
{
    for (int i = 0; i < Parent->Count(); ++i) {
        TMenuItem* child = Parent->Items(i);
        HookItem(Menu, child, KeepUserHandlers, DrawHandler, MeasureHandler);
        if (Recursive && child->Count() > 0)
            HookChildren(Menu, child, Recursive, KeepUserHandlers, DrawHandler, MeasureHandler);
    }
}

} // namespace

void HookMenu(TMenu* Menu, TMenuItem* Item, bool Recursive, bool KeepUserHandlers, const TItemDrawHandler& DrawHandler,
              const TMenuMeasureItemEvent& MeasureHandler)
{
    if (!Menu) return;
    // Without an item the walk starts at the root's children; the root itself is not bound.
    if (Item) {
        HookItem(Menu, Item, KeepUserHandlers, DrawHandler, MeasureHandler);
        if (Recursive) HookChildren(Menu, Item, Recursive, KeepUserHandlers, DrawHandler, MeasureHandler);
    } else HookChildren(Menu, Menu->Items(), Recursive, KeepUserHandlers, DrawHandler, MeasureHandler);
}

void RefreshOwnerMenu(TMenu* Menu, bool Rebuild)
{
    // With Rebuild false both flags are false, and RefreshMenu leaves the menu as it is.
    RefreshMenu(MenuInterface(Menu), Rebuild, false);
}
} // namespace menus
