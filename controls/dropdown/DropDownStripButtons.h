// The buttons a popup's header or footer asks for, as the collections its
// appearance owns, and the index-checked list a strip keeps its buttons in.
#pragma once

#include <string>

#include "platform/classes/Collection.h"
#include "platform/classes/Lists.h"
#include "platform/ui/Forms.h"

namespace controls {

// One button of a strip: a caption, a picture of the drop-down's image list
// (-1 none) and a size (0: sized to its content). A new caption, enabled
// state or width raises the collection's change; the height is only kept.
class THeaderButton : public TCollectionItem {
    VISTRA_CLASS(THeaderButton, TCollectionItem)

    explicit THeaderButton(TCollection* Collection) : TCollectionItem(Collection) {}

    const std::string& Caption() const noexcept { return FCaption; }
    void SetCaption(const std::string& Value);
    int ImageIndex() const noexcept { return FImageIndex; }
    void SetImageIndex(int Value) noexcept { FImageIndex = Value; }
    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool Value);
    int Height() const noexcept { return FHeight; }
    void SetHeight(int Value) noexcept { FHeight = Value; }
    int Width() const noexcept { return FWidth; }
    void SetWidth(int Value);
    // From a button of the same class: caption, picture, enabled, width, height.
    void Assign(const TPersistent* Source) override;

protected:
    void CopyButton(const THeaderButton& Source);

private:
    std::string FCaption;
    int FImageIndex = -1;
    bool FEnabled = true;
    int FHeight = 0, FWidth = 0;
};

// A footer button also closes the popup by its modal result (see TQuillButton).
class TFooterButton : public THeaderButton {
    VISTRA_CLASS(TFooterButton, THeaderButton)

    explicit TFooterButton(TCollection* Collection) : THeaderButton(Collection) {}
    TModalResult ModalResult() const noexcept { return FModalResult; }
    void SetModalResult(TModalResult Value) noexcept { FModalResult = Value; }
    void Assign(const TPersistent* Source) override;

private:
    TModalResult FModalResult = mrNone;
};

// The buttons of a strip; every change of the collection raises OnChange.
template <class Item> class TStripButtons : public TOwnedCollection {
public:
    explicit TStripButtons(TPersistent* AOwner) : TOwnedCollection(AOwner, ItemClassOf<Item>()) {}
    ~TStripButtons() override { DestroyItems(); }
    Item* Add() { return static_cast<Item*>(TCollection::Add()); }
    Item* Insert(int Index) { return static_cast<Item*>(TCollection::Insert(Index)); }
    Item* Items(int Index) const { return static_cast<Item*>(TCollection::Items(Index)); }
    void SetItems(int Index, const Item* Value) { TCollection::SetItems(Index, Value); }
    TNotifyEvent OnChange;

protected:
    void Update(TCollectionItem* ChangedItem) override
    {
        TOwnedCollection::Update(ChangedItem);
        if (OnChange) OnChange(this);
    }
};

class THeaderButtons final : public TStripButtons<THeaderButton> {
    VISTRA_CLASS(THeaderButtons, TOwnedCollection)
    using TStripButtons::TStripButtons;
};

class TFooterButtons final : public TStripButtons<TFooterButton> {
    VISTRA_CLASS(TFooterButtons, TOwnedCollection)
    using TStripButtons::TStripButtons;
};

// A list whose reads and writes raise on an index at or past the end.
class TDbgList : public TList {
    VISTRA_CLASS(TDbgList, TList)

    // Clears the list and appends every item of ListA in order.
    void AssignList(const TList& ListA);
    void* GetItemsEx(int Index) const;
    void SetItemsEx(int Index, void* Item);
};

} // namespace controls
