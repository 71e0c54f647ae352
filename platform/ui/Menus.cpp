// Menu items and menus: the item tree, check marks, radio groups, shortcuts.
#include "platform/rtl/SysLocale.h"
#include "platform/ui/Menus.h"

#include <algorithm>
#include <cctype>

#include "platform/graphics/Bitmap.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MenuWindow.h"

namespace {
// Shared by the items of every menu, so command numbers do not restart per menu. Numbering begins
// at 1.
unsigned gNextCommand = 1;
ui::TPopupMenuHook gPopupHook;
} // namespace

namespace ui {
void SetPopupMenuHook(TPopupMenuHook hook) { gPopupHook = std::move(hook); }
} // namespace ui

// Works byte by byte. A doubled marker yields one "&" and skips its second half, while a single
// marker is dropped, also at the end of the text: "Save && E&xit" becomes "Save & Exit".
std::string StripHotkey(const std::string& Text)
{
    std::string out;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '&') {
            if (i + 1 < Text.size() && Text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += Text[i];
    }
    return out;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(gNextCommand++) {}

TMenuItem::~TMenuItem()
{
    // Runs first, while the item and its links are still whole. The destructor then unbinds the
    // action, whose client callback captures this item and must not outlive it.
    Destroying();
    if (FAction) FAction->RemoveClient(this);
    // Sub-items without an owner belong to their parent item; owned ones go
    // with their owner and are only unlinked here.
    for (TMenuItem* item : std::vector<TMenuItem*>(FItems)) {
        item->FParent = nullptr;
        if (!item->Owner()) delete item;
    }
    if (FParent) std::erase(FParent->FItems, this);
}

void TMenuItem::SetCaption(const std::string& Value)
{
    FCaption = Value;
    Changed(false);
}

void TMenuItem::SetShortCut(TShortCut Value)
{
    FShortCut = Value;
    Changed(false);
}

void TMenuItem::SetChecked(bool Value)
{
    if (FChecked == Value) return;
    FChecked = Value;
    // The group is settled before Changed reports this item. Only checking does this; unchecking a
    // radio item may leave its group with nothing checked.
    if (Value && FRadioItem) TurnSiblingsOff();
    Changed(false);
}

// A group is the radio items with one GroupIndex under the same parent. With A checked and B
// unchecked in group 1 and C checked in group 2, checking B clears A and leaves C alone. Writes
// FChecked directly and reports each sibling it really changed.
void TMenuItem::TurnSiblingsOff()
{
    if (!FParent) return;
    for (TMenuItem* sibling : FParent->FItems)
        if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex && sibling->FChecked) {
            sibling->FChecked = false;
            sibling->Changed(false);
        }
}

void TMenuItem::SetRadioItem(bool Value)
{
    FRadioItem = Value;
    if (Value && FChecked) TurnSiblingsOff();
    Changed(false);
}

void TMenuItem::SetGroupIndex(std::uint8_t Value)
{
    FGroupIndex = Value;
    // A checked radio item that moves into another group wins there: the item checked in that
    // group until now is cleared.
    if (FRadioItem && FChecked) TurnSiblingsOff();
}

void TMenuItem::SetEnabled(bool Value)
{
    FEnabled = Value;
    Changed(false);
}

void TMenuItem::SetVisible(bool Value)
{
    FVisible = Value;
    Changed(true);
}

void TMenuItem::SetDefault(bool Value)
{
    FDefault = Value;
    Changed(false);
}

void TMenuItem::SetBreak(bool Value)
{
    FBreak = Value;
    Changed(true);
}

void TMenuItem::SetImageIndex(int Value)
{
    FImageIndex = Value;
    Changed(false);
}

void TMenuItem::SetBitmap(const TBitmap* Value)
{
    if (!Value) FBitmap.reset();
    else {
        // The item keeps a bitmap of its own and assigns into it, so the caller's pointer is not
        // stored. Later calls reuse the same object, and null drops it.
        if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
        FBitmap->Assign(Value);
    }
    Changed(false);
}

char32_t TMenuItem::AccessKey() const
{
    // Stops one short of the end, because a marker needs a character after it; a trailing "&"
    // gives no key. "&&" is skipped as a pair, so "Save && E&xit" answers 'x'.
    for (std::size_t i = 0; i + 1 < FCaption.size(); ++i) {
        if (FCaption[i] != '&') continue;
        if (FCaption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char32_t>(std::tolower(static_cast<unsigned char>(FCaption[i + 1])));
    }
    return 0;
}

TMenuItem* TMenuItem::Items(int Index) const
{
    if (Index < 0 || Index >= Count()) throw EListError("Menu index out of range (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)];
}

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

int TMenuItem::IndexOf(const TMenuItem* Item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

// All checks come before the first change, so a throw leaves the tree as it was. Index may equal
// Count(), which appends; a null item is ignored. An item has one parent at a time and must be
// removed from the old one first.
void TMenuItem::Insert(int Index, TMenuItem* Item)
{
    if (!Item) return;
    if (Item->FParent) throw EInvalidOperation("Menu inserted twice");
    if (Index < 0 || Index > Count()) throw EListError("Menu index out of range (" + std::to_string(Index) + ")");
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    Item->FreeNotification(this);
    // Needs FParent, set above, to find the siblings. A checked radio item that arrives takes the
    // check from its new group.
    if (Item->FRadioItem && Item->FChecked) Item->TurnSiblingsOff();
    Changed(true);
}

void TMenuItem::Remove(TMenuItem* Item)
{
    int i = IndexOf(Item);
    if (i < 0) throw EInvalidOperation("Sub-menu is not in menu");
    Delete(i);
}

// Unlinks the item without destroying it, unlike Clear. An item with no owner then belongs to the
// caller. A bad index throws in Items before anything changes.
void TMenuItem::Delete(int Index)
{
    TMenuItem* item = Items(Index);
    FItems.erase(FItems.begin() + Index);
    item->FParent = nullptr;
    Changed(true);
}

void TMenuItem::Clear()
{
    // Each item is unlinked on both sides before it may be deleted, so its destructor finds no
    // parent to update. Items with an owner survive, detached.
    for (TMenuItem* item : std::vector<TMenuItem*>(FItems)) {
        std::erase(FItems, item);
        item->FParent = nullptr;
        if (!item->Owner()) delete item;
    }
    Changed(true);
}

void TMenuItem::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TComponent::HandleNotification(AComponent, Operation);
    if (Operation == opRemove) {
        // The cast gives null once the item's own destructor has finished, so the unlinking relies
        // on the notice coming while it is still a TMenuItem.
        auto* item = dynamic_cast<TMenuItem*>(AComponent);
        if (item && item->FParent == this) {
            std::erase(FItems, item);
            item->FParent = nullptr;
        }
    }
}

// Searches direct children only and returns the first match. Both captions lose their markers, so
// "File" finds "&File"; case matters.
TMenuItem* TMenuItem::Find(const std::string& ACaption) const
{
    std::string wanted = StripHotkey(ACaption);
    for (TMenuItem* item : FItems)
        if (StripHotkey(item->FCaption) == wanted) return item;
    return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const
{
    // Only a menu's root item has FMenu set, so the climb must reach the top. A tree not attached
    // to a menu gives null.
    const TMenuItem* top = this;
    while (top->FParent) top = top->FParent;
    return top->FMenu;
}

TImageList* TMenuItem::GetImageList() const
{
    // Starts at the parent, since an item's own SubMenuImages serve its children. The nearest
    // ancestor with a list wins over the menu's list.
    for (const TMenuItem* p = FParent; p; p = p->FParent)
        if (p->FSubMenuImages) return p->FSubMenuImages;
    TMenu* menu = GetParentMenu();
    return menu ? menu->Images() : nullptr;
}

void TMenuItem::Changed(bool Rebuild)
{
    if (TMenu* menu = GetParentMenu()) menu->MenuChanged(this, this, Rebuild);
}

void TMenuItem::Click()
{
    if (!FEnabled) return;
    // Runs before the handler, which therefore sees the new check state. A radio item is always
    // set, never toggled, so clicking the checked one keeps it checked.
    if (FAutoCheck) SetChecked(FRadioItem ? true : !FChecked);
    if (OnClick) OnClick(this);
    else if (FAction) FAction->Execute();
}

void TMenuItem::SetAction(TBasicAction* Value)
{
    if (Value == FAction.get()) return;
    // The old action is released before FAction is overwritten, else its callback would stay
    // registered. Setting null keeps the properties last copied from the action.
    if (FAction) FAction->RemoveClient(this);
    FAction = Value;
    if (!Value) return;
    Value->AddClient(this, [this] { ActionChanged(); });
    ActionChanged();
}

void TMenuItem::ActionChanged()
{
    const auto* action = dynamic_cast<const TContainedAction*>(FAction.get());
    if (!action) return;
    // Goes through the setters, so each may notify the menu, and a checked action on a radio item
    // also clears its siblings.
    SetCaption(action->Caption());
    SetChecked(action->Checked());
    SetEnabled(action->Enabled());
    SetHint(action->Hint());
    SetImageIndex(action->ImageIndex());
    SetShortCut(action->ShortCut());
    SetVisible(action->Visible());
}

void TMenuItem::MeasureItem(TCanvas* ACanvas, int& Width, int& Height)
{
    // The default size is filled in first, so a handler can adjust it or leave it alone.
    ui::DefaultMeasureMenuItem(*this, ACanvas, Width, Height);
    if (OnMeasureItem) OnMeasureItem(this, ACanvas, Width, Height);
}

void TMenuItem::AdvancedDrawItem(TCanvas* ACanvas, TRect ARect, TOwnerDrawState State, bool TopLevel)
{
    // The first handler present replaces the default drawing entirely. The advanced event takes
    // precedence and gets the whole state; OnDrawItem learns only whether the item is selected.
    if (OnAdvancedDrawItem) {
        OnAdvancedDrawItem(this, ACanvas, ARect, State);
        return;
    }
    if (OnDrawItem) {
        OnDrawItem(this, ACanvas, ARect, State.Contains(odSelected));
        return;
    }
    ui::DefaultDrawMenuItem(*this, ACanvas, ARect, State, TopLevel);
}

// ---- TMenu

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr))
{
    // This link on the root is what lets GetParentMenu, and so change notices, reach the menu from
    // any depth.
    FItems->FMenu = this;
}

TMenu::~TMenu()
{
    Destroying();
    // The root is destroyed after this body, and by then the menu is partly gone. With the link
    // cut, its items no longer find a menu to notify.
    FItems->FMenu = nullptr;
}

void TMenu::SetOwnerDraw(bool Value)
{
    FOwnerDraw = Value;
    MenuChanged(this, nullptr, true);
}

void TMenu::SetImages(TImageList* Value)
{
    FImages = Value;
    MenuChanged(this, nullptr, true);
}

void TMenu::SetBiDiMode(TBiDiMode Value)
{
    if (Value == FBiDiMode) return;
    FBiDiMode = Value;
    MenuChanged(this, nullptr, true);
}

bool TMenu::IsRightToLeft() const { return FBiDiMode != bdLeftToRight && SysLocale().MiddleEast; }

namespace {
// Depth first: an item is tested before its submenu, and the submenu before the next sibling, so
// the first of several equal shortcuts in menu order wins. The root itself is not tested.
TMenuItem* FindIn(TMenuItem* root, unsigned value, TFindItemKind kind)
{
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* item = root->Items(i);
        if ((kind == fkCommand && item->Command() == value) || (kind == fkShortCut && item->ShortCut() == value))
            return item;
        if (TMenuItem* found = FindIn(item, value, kind)) return found;
    }
    return nullptr;
}
} // namespace

TMenuItem* TMenu::FindItem(unsigned Value, TFindItemKind Kind) const
{
    // Zero is the value of items without a shortcut; searching for it would hit the first of
    // those.
    if (Kind == fkShortCut && Value == 0) return nullptr;
    return FindIn(FItems.get(), Value, Kind);
}

bool TMenu::IsShortCut(TShortCut Value)
{
    TMenuItem* item = FindItem(Value, fkShortCut);
    if (!item) return false;
    for (TMenuItem* p = item; p; p = p->Parent())
        if (!p->Enabled() || !p->Visible()) return p->Parent() == nullptr;
    item->Click();
    return true;
}

bool TMenu::DispatchCommand(unsigned ACommand)
{
    TMenuItem* item = FindItem(ACommand, fkCommand);
    if (!item) return false;
    // True means the command was found. Click itself ignores a disabled item.
    item->Click();
    return true;
}

void TMenu::UpdateItems() { MenuChanged(this, nullptr, true); }

void TMenu::MenuChanged(TObject*, TMenuItem*, bool)
{
    if (OnChange) OnChange(this);
}

void TMainMenu::MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild)
{
    TMenu::MenuChanged(Sender, Source, Rebuild);
    // A menu the form owns but does not currently use as its main menu leaves the form alone.
    if (auto* form = dynamic_cast<TCustomForm*>(Owner()); form && form->Menu() == this) form->MenuChanged();
}

// ---- TPopupMenu

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::Popup(int X, int Y)
{
    // Stored before OnPopup, so the handler can read PopupPoint. That handler can also still
    // change the items, since tracking begins after it.
    FPopupPoint = {X, Y};
    if (OnPopup) OnPopup(this);
    TMenuItem* chosen = nullptr;
    if (gPopupHook) chosen = gPopupHook(*this);
    else chosen = ui::TrackPopup(*Items(), {X, Y}, FAlignment);
    if (OnClose) OnClose(this);
    // Last, so OnClose has already run when the item's handler starts.
    if (chosen) chosen->Click();
}

TMenuItem* NewItem(const std::string& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                   TNotifyEvent AOnClick, const std::string& AName)
{
    // Created without an owner: the caller holds it until it is added to a parent item, which then
    // deletes it along with itself.
    auto* item = new TMenuItem(nullptr);
    item->SetName(AName);
    item->SetCaption(ACaption);
    item->SetShortCut(AShortCut);
    item->SetChecked(AChecked);
    item->SetEnabled(AEnabled);
    item->OnClick = std::move(AOnClick);
    return item;
}

TMenuItem* NewLine() { return NewItem("-", 0, false, true, nullptr, ""); }
