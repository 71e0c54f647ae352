// The styler a styled menu draws with.
#include "menus/MenuStylerSlot.h"

#include "menus/MenuStyler.h"
#include "platform/ui/Menus.h"

namespace menus {

// Keeps a menu supplied with a styler, either an internal one owned by the menu or one assigned
// from outside. FCurrentMenuStyler points to the one in use, and FMenuStyler is set only for an
// assigned one. The menu has to pass on its removal notifications and its Loaded call, because the
// slot is no component and receives neither itself.
TMenuStylerSlot::TMenuStylerSlot(TMenu& Menu) : FMenu(Menu) { CreateInternalStyler(); }

TMenuStylerSlot::~TMenuStylerSlot()
{
    FMenuStyler = nullptr;
    FCurrentMenuStyler = nullptr;
    delete FInternalMenuStyler;
}

void TMenuStylerSlot::CreateInternalStyler()
{
    FMenuStyler = nullptr;
    FInternalMenuStyler = new TCustomQuillMenuStyler(&FMenu);
    FCurrentMenuStyler = FInternalMenuStyler;
    FInternalMenuStyler->SetName("InternalMenuStyler");
}

void TMenuStylerSlot::Assign(TCustomQuillMenuStyler* Value)
{
    if (Value == FMenuStyler) return;
    if (FMenuStyler && FMenuStyler != FInternalMenuStyler) FMenuStyler->RemoveFreeNotification(&FMenu);
    if (Value) {
        // An internal styler that is still loading is not freed here; it stays beside the assigned
        // one until Loaded removes it.
        if (FInternalMenuStyler && !FInternalMenuStyler->ComponentState().Contains(csLoading)) {
            delete FInternalMenuStyler;
            FInternalMenuStyler = nullptr;
        }
        FMenuStyler = Value;
        FCurrentMenuStyler = Value;
        Value->FreeNotification(&FMenu);
    } else {
        CreateInternalStyler();
    }
    FCurrentMenuStyler->SetMenu(&FMenu);
}

void TMenuStylerSlot::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    if (Operation != opRemove) return;
    if (AComponent == FInternalMenuStyler) {
        // Freed by its owner, the menu, on the way out.
        FInternalMenuStyler = nullptr;
        if (FCurrentMenuStyler == AComponent) FCurrentMenuStyler = nullptr;
    }
    // A menu that is being destroyed gets no replacement, nor does one that owned the freed styler
    // itself.
    if (!FMenu.ComponentState().Contains(csDestroying) && AComponent == FMenuStyler && AComponent->Owner() != &FMenu)
        CreateInternalStyler();
}

void TMenuStylerSlot::Loaded()
{
    if (FInternalMenuStyler && FInternalMenuStyler != FCurrentMenuStyler) {
        delete FInternalMenuStyler;
        FInternalMenuStyler = nullptr;
    }
}

} // namespace menus
