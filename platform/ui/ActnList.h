// Actions: one command with its caption, state and picture, shown alike by
// every menu item bound to it; and the lists that hold actions and their images.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/ComponentRef.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/VirtualKeys.h"

class TCustomActionList;

// A command that clients run; it tells them when something they show changes.
class TBasicAction : public TComponent {
    VISTRA_CLASS(TBasicAction, TComponent)

    explicit TBasicAction(TComponent* AOwner);
    ~TBasicAction() override;

    // Runs OnExecute; false when the action has none to run.
    virtual bool Execute();
    TNotifyEvent OnExecute;

    // A client hears Changed whenever the action's shown state changes, until it leaves.
    void AddClient(const void* Client, std::function<void()> Changed);
    void RemoveClient(const void* Client);

protected:
    void Change();

private:
    struct TClient {
        const void* Key;
        std::function<void()> Changed;
    };
    std::vector<TClient> FClients;
};

// An action that belongs to an action list, with the properties its clients show.
class TContainedAction : public TBasicAction {
    VISTRA_CLASS(TContainedAction, TBasicAction)

    explicit TContainedAction(TComponent* AOwner);
    ~TContainedAction() override;

    TCustomActionList* ActionList() const noexcept { return FActionList; }
    void SetActionList(TCustomActionList* Value);
    int Index() const;

    const std::string& Caption() const noexcept { return FCaption; }
    void SetCaption(const std::string& Value);
    const std::string& Category() const noexcept { return FCategory; }
    void SetCategory(const std::string& Value) { FCategory = Value; }
    bool Checked() const noexcept { return FChecked; }
    void SetChecked(bool Value);
    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool Value);
    const std::string& Hint() const noexcept { return FHint; }
    void SetHint(const std::string& Value);
    int ImageIndex() const noexcept { return FImageIndex; }
    void SetImageIndex(int Value);
    TShortCut ShortCut() const noexcept { return FShortCut; }
    void SetShortCut(TShortCut Value);
    bool Visible() const noexcept { return FVisible; }
    void SetVisible(bool Value);

private:
    friend class TCustomActionList;
    template <class T>
    void SetShown(T& Field, const T& Value);

    TCustomActionList* FActionList = nullptr;
    std::string FCaption, FCategory, FHint;
    bool FChecked = false, FEnabled = true, FVisible = true;
    int FImageIndex = -1;
    TShortCut FShortCut = 0;
};

class TAction : public TContainedAction {
    VISTRA_CLASS(TAction, TContainedAction)

    using TContainedAction::TContainedAction;
};

// The actions of a form, in order, with the images their clients draw.
class TCustomActionList : public TComponent {
    VISTRA_CLASS(TCustomActionList, TComponent)

    explicit TCustomActionList(TComponent* AOwner);
    ~TCustomActionList() override;

    int ActionCount() const noexcept { return static_cast<int>(FActions.size()); }
    TContainedAction* Actions(int Index) const;
    TImageList* Images() const noexcept { return FImages; }
    void SetImages(TImageList* Value);

private:
    friend class TContainedAction;
    std::vector<TContainedAction*> FActions;
    classes::TComponentRef<TImageList> FImages;
};

class TActionList : public TCustomActionList {
    VISTRA_CLASS(TActionList, TCustomActionList)

    using TCustomActionList::TCustomActionList;
};

// An action list that also keeps the pictures of its disabled actions.
class TActionManager : public TCustomActionList {
    VISTRA_CLASS(TActionManager, TCustomActionList)

    using TCustomActionList::TCustomActionList;

    TImageList* DisabledImages() const noexcept { return FDisabledImages; }
    void SetDisabledImages(TImageList* Value);

private:
    classes::TComponentRef<TImageList> FDisabledImages;
};
