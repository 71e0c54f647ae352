// The strip button collections and the checked list.
#include "controls/dropdown/DropDownStripButtons.h"

#include "platform/rtl/Exceptions.h"

namespace controls {

void THeaderButton::SetCaption(const std::string& Value)
{
    // Setting the same value again returns early, so Changed runs only for a real difference.
    if (FCaption == Value) return;
    FCaption = Value;
    Changed(false);
}

void THeaderButton::SetEnabled(bool Value)
{
    if (FEnabled == Value) return;
    FEnabled = Value;
    Changed(false);
}

void THeaderButton::SetWidth(int Value)
{
    // A width of 0 or less is stored as it is; the strip then measures the caption and image
    // instead.
    if (FWidth == Value) return;
    FWidth = Value;
    Changed(false);
}

// Fields are copied directly rather than through the setters, so no change is reported from here.
void THeaderButton::CopyButton(const THeaderButton& Source)
{
    FCaption = Source.FCaption;
    FImageIndex = Source.FImageIndex;
    FEnabled = Source.FEnabled;
    FWidth = Source.FWidth;
    FHeight = Source.FHeight;
}

void THeaderButton::Assign(const TPersistent* Source)
{
    // The classes must match exactly, which also makes the static cast valid. Null or another
    // class goes to the base class.
    if (Source && Source->ClassType() == ClassType()) {
        CopyButton(*static_cast<const THeaderButton*>(Source));
        return;
    }
    TCollectionItem::Assign(Source);
}

void TFooterButton::Assign(const TPersistent* Source)
{
    // Descendants of the footer button are accepted too, but a plain header button is not, having
    // no modal result to copy.
    if (const auto* button = dynamic_cast<const TFooterButton*>(Source)) {
        CopyButton(*button);
        FModalResult = button->FModalResult;
        return;
    }
    TCollectionItem::Assign(Source);
}

void TDbgList::AssignList(const TList& ListA)
{
    // The list is emptied before copying, so ListA must be a different list. Only the pointers are
    // copied, not the objects.
    Clear();
    for (int i = 0; i < ListA.Count(); ++i) Add(ListA.Items(i));
}

void* TDbgList::GetItemsEx(int Index) const
{
    // With three items, 0 to 2 are valid; an empty list refuses every index.
    if (Index < 0 || Index >= Count()) throw Exception("Index out of bounds in list read access");
    return Items(Index);
}

void TDbgList::SetItemsEx(int Index, void* Item)
{
    // Only an existing entry can be replaced: an index equal to Count throws instead of extending
    // the list.
    if (Index < 0 || Index >= Count()) throw Exception("Index out of bounds in list write access");
    SetItems(Index, Item);
}

} // namespace controls
