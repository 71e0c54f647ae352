// Actions, their clients and their lists.
#include "platform/ui/ActnList.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() = default;

bool TBasicAction::Execute()
{
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

void TBasicAction::AddClient(const void* Client, std::function<void()> Changed)
{
    // Dropping any earlier entry keeps one per key, so adding a client again replaces its callback
    // and moves it to the end.
    RemoveClient(Client);
    FClients.push_back({Client, std::move(Changed)});
}

void TBasicAction::RemoveClient(const void* Client)
{
    std::erase_if(FClients, [&](const TClient& c) { return c.Key == Client; });
}

void TBasicAction::Change()
{
    // A client may leave while it is told, so tell a copy.
    const std::vector<TClient> clients = FClients;
    for (const TClient& client : clients)
        if (client.Changed) client.Changed();
}

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TContainedAction::~TContainedAction()
{
    // The list holds a plain pointer to this action, so it must be removed before the object goes.
    SetActionList(nullptr);
}

// Keeps both sides of the link in step: the old list drops the action before the new one appends
// it at its end. Setting the same list again returns early, so the action keeps its place.
void TContainedAction::SetActionList(TCustomActionList* Value)
{
    if (Value == FActionList) return;
    if (FActionList) std::erase(FActionList->FActions, this);
    FActionList = Value;
    if (FActionList) FActionList->FActions.push_back(this);
    Change();
}

int TContainedAction::Index() const
{
    if (!FActionList) return -1;
    const auto& actions = FActionList->FActions;
    // The position is searched for, not stored: in A, B, C, removing A takes C from 2 to 1.
    return static_cast<int>(std::find(actions.begin(), actions.end(), this) - actions.begin());
}

// Clients are told only of a real difference, so a client that writes the same value back from its
// callback starts no new round. The field is stored first, letting callbacks read the new value.
template <class T>
void TContainedAction::SetShown(T& Field, const T& Value)
{
    if (Field == Value) return;
    Field = Value;
    Change();
}

void TContainedAction::SetCaption(const std::string& Value) { SetShown(FCaption, Value); }
void TContainedAction::SetChecked(bool Value) { SetShown(FChecked, Value); }
void TContainedAction::SetEnabled(bool Value) { SetShown(FEnabled, Value); }
void TContainedAction::SetHint(const std::string& Value) { SetShown(FHint, Value); }
void TContainedAction::SetImageIndex(int Value) { SetShown(FImageIndex, Value); }
void TContainedAction::SetShortCut(TShortCut Value) { SetShown(FShortCut, Value); }
void TContainedAction::SetVisible(bool Value) { SetShown(FVisible, Value); }

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

// The loop walks a copy because each SetActionList(nullptr) erases its action from FActions.
TCustomActionList::~TCustomActionList()
{
    // Actions owned elsewhere outlive the list: they forget it.
    for (TContainedAction* action : std::vector<TContainedAction*>(FActions))
        action->SetActionList(nullptr);
}

TContainedAction* TCustomActionList::Actions(int Index) const
{
    // With three actions, 0 to 2 pass. Negative values must be caught before the cast below, which
    // would make them huge.
    if (Index < 0 || Index >= ActionCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FActions[static_cast<std::size_t>(Index)];
}

void TCustomActionList::SetImages(TImageList* Value)
{
    FImages = Value;
}

void TActionManager::SetDisabledImages(TImageList* Value)
{
    FDisabledImages = Value;
}
