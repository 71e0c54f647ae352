// The styled menu bar and its window list.
#include "menus/QuillMenuBar.h"

#include "menus/MenuItemDrawing.h"
#include "menus/MenuStyler.h"
#include "platform/ui/Forms.h"

// Binds the items of a main menu to this bar's measure and draw handlers, which hand the work to
// the shared item drawing routines. A menu change binds new items and looks for the MDI client
// before the platform handles it. Between BarBeginUpdate and the matching BarEndUpdate this
// binding is put off and items are not painted.
TQuillMainMenu::TQuillMainMenu(TComponent* AOwner) : TMainMenu(AOwner), menus::TStyledMenuSettings(static_cast<TMenu&>(*this)) { SetOwnerDraw(true); }

TQuillMainMenu::~TQuillMainMenu()
{
    // Marks the menu as being destroyed first, so that the styler slot creates no replacement
    // styler from here on.
    Destroying();
    UnhookMDIClient();
}

void TQuillMainMenu::Loaded()
{
    TMainMenu::Loaded();
    SetOwnerDraw(true);
    HookItems();
    FStyler.Loaded();
}

void TQuillMainMenu::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TMainMenu::HandleNotification(AComponent, Operation);
    FStyler.HandleNotification(AComponent, Operation);
}

void TQuillMainMenu::HookItems()
{
    menus::HookMenu(this, nullptr, true, true,
                    menus::TItemDrawHandler{this, [this](TObject* s, TCanvas* c, TRect r, TOwnerDrawState st) {
                                                BarDrawItem(s, c, r, st);
                                            }},
                    [this](TObject* s, TCanvas* c, int& w, int& h) { BarMeasureItem(s, c, w, h); });
}

void TQuillMainMenu::MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild)
{
    if (!FMenuUpdating) {
        HookItems();
        HookMDIClient();
    }
    TMainMenu::MenuChanged(Sender, Source, Rebuild);
}

void TQuillMainMenu::BarBeginUpdate()
{
    FMenuUpdating = true;
    ++FUpdateCount;
}

void TQuillMainMenu::BarEndUpdate()
{
    if (FUpdateCount > 0) --FUpdateCount;
    // Updates nest: after two begins, the first end leaves a count of 1 and returns here.
    if (FUpdateCount > 0) return;
    HookItems();
    FMenuUpdating = false;
    // Calls the inherited method directly, since the override would bind the items a second time.
    TMainMenu::MenuChanged(this, nullptr, true);
}

void TQuillMainMenu::UpdateItems()
{
    HookMDIClient();
    TMenu::UpdateItems();
}

void TQuillMainMenu::BarMeasureItem(TObject* Sender, TCanvas* ACanvas, int& Width, int& Height)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (item) MeasureMenuItem(item, ACanvas, Width, SideBarShown(item), Height);
}

void TQuillMainMenu::BarDrawItem(TObject* Sender, TCanvas* ACanvas, TRect ARect, TOwnerDrawState State)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item || FUpdateCount > 0) return;
    // Drop-down items leave MenuRightStrip free at their right edge; bar items keep their full
    // width.
    if (!menus::IsRootItem(item)) ARect.Right -= MenuRightStrip;
    DrawMDIChildIcon(item, ARect);
    DrawMenuItemBackground(item, ACanvas, ARect, SideBarShown(item), State);
}
