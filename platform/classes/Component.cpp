// Ownership, naming and free notification of components.
#include "platform/classes/Component.h"

#include <algorithm>
#include <strings.h>

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    // The length is passed because a string_view need not end in a null character. Comparing sizes
    // first keeps "Edit" from matching the start of "Edit1".
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner != nullptr)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // The derived part is gone by now, so virtual calls on this object from here on reach
    // TComponent's own versions, not an override.
    Destroying();
    RemoveFreeNotifications();
    DestroyComponents();
    // Null when the owner is doing the freeing, as DestroyComponents lets go of the component
    // first. Otherwise the component is being freed on its own and the siblings hear of it through
    // RemoveComponent.
    if (FOwner != nullptr)
        FOwner->RemoveComponent(this);
}

bool TComponent::IsValidIdent(std::string_view Ident)
{
    // The empty test has to come first, since Ident[0] and begin() + 1 need at least one
    // character.
    if (Ident.empty() || !IsIdentStart(Ident[0]))
        return false;
    return std::all_of(Ident.begin() + 1, Ident.end(),
        [](char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); });
}

TComponent* TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const
{
    if (FOwner == nullptr)
        return -1;
    auto& siblings = FOwner->FComponents;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

TComponent* TComponent::FindComponent(std::string_view AName) const
{
    // Unnamed components carry an empty name, so without this test an empty query would return the
    // first of them.
    if (AName.empty())
        return nullptr;
    for (TComponent* c : FComponents)
        if (SameName(c->FName, AName))
            return c;
    return nullptr;
}

void TComponent::SetName(const std::string& NewName)
{
    // Compares exactly, unlike SameName: a change of case alone, "edit1" to "Edit1", goes on and
    // is stored, and ValidateRename lets it pass as the same name.
    if (FName == NewName)
        return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    if (FOwner != nullptr)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, std::string_view CurName,
    std::string_view NewName) const
{
    if (AComponent == nullptr || SameName(CurName, NewName) || AComponent->FOwner != this)
        return;
    // Clearing a name cannot clash, because FindComponent answers null for an empty one.
    TComponent* holder = FindComponent(NewName);
    if (holder != nullptr && holder != AComponent)
        throw EComponentError("A component named " + std::string(NewName) + " already exists");
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (AComponent == nullptr || AComponent->FOwner == this)
        return;
    // An owner may not end up owned by what it owns: freeing would never end.
    for (const TComponent* c = this; c != nullptr; c = c->FOwner)
        if (c == AComponent)
            throw EComponentError("A component cannot own itself or its owner");
    // Check the name against the new siblings before anything changes.
    if (!AComponent->FName.empty() && FindComponent(AComponent->FName) != nullptr)
        throw EComponentError("A component named " + AComponent->FName + " already exists");
    // Every check that can refuse is done by now. The former owner lets go first, so its tree
    // hears opRemove before this tree hears opInsert.
    if (AComponent->FOwner != nullptr)
        AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    // Sent once the component is in the list, so the walk reaches the newcomer as well.
    HandleNotification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (AComponent == nullptr || AComponent->FOwner != this)
        return;
    // Sent while AComponent is still in the list and still has its owner, so it hears of its own
    // removal too.
    HandleNotification(AComponent, opRemove);
    DetachFromOwner(AComponent);
}

// Drops the component without telling anyone; callers that want the news spread go through
// RemoveComponent.
void TComponent::DetachFromOwner(TComponent* AComponent)
{
    auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it != FComponents.end())
        FComponents.erase(it);
    AComponent->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (AComponent == nullptr || AComponent == this)
        return;
    // Components under one owner need no entry, as the owner passes removals on to both. Otherwise
    // the link is kept on both sides: A adds B, B's call adds A and calls A again, and that third
    // call finds B listed, which ends the recursion.
    if (FOwner == nullptr || AComponent->FOwner != FOwner) {
        if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
            FFreeNotifies.push_back(AComponent);
            AComponent->FreeNotification(this);
        }
    }
    // Set for siblings too, though they get no list entry: DestroyComponents reads this flag to
    // choose between an announced removal and a silent detach.
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (AComponent == nullptr)
        return;
    // Undoes both halves of the link; a half left behind would be a pointer to a component that
    // may be freed.
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent)
{
    auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (it != FFreeNotifies.end())
        FFreeNotifies.erase(it);
}

void TComponent::RemoveFreeNotifications()
{
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        // Taken off before the call, because the base handler edits this same list through
        // RemoveFreeNotification. Reading back() anew on each pass allows for entries that
        // handlers drop.
        FFreeNotifies.pop_back();
        other->HandleNotification(this, opRemove);
        // An override that skips the base would leave us in its list.
        other->RemoveNotification(this);
    }
}

void TComponent::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent != nullptr)
        RemoveFreeNotification(AComponent);
    // Walk from the end and re-clamp: a handler may free other components.
    int i = ComponentCount() - 1;
    while (i >= 0) {
        FComponents[static_cast<std::size_t>(i)]->HandleNotification(AComponent, Operation);
        --i;
        // If the handler at i = 4 of 5 components frees three, --i gives 3 but only indexes 0 and
        // 1 remain, so the walk resumes at 1. If none remain, i becomes -1 and the loop ends.
        if (i >= ComponentCount())
            i = ComponentCount() - 1;
    }
}

void TComponent::Destroying()
{
    // A component already marked ends the walk here, so a derived destructor may call this ahead
    // of ~TComponent without the tree being walked twice.
    if (FComponentState.Contains(csDestroying))
        return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents)
        c->Destroying();
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* instance = FComponents.back();
        // Siblings that hold it learn of its removal through this owner.
        if (instance->FComponentState.Contains(csFreeNotification))
            RemoveComponent(instance);
        else
            DetachFromOwner(instance);
        // Already detached by either branch, so the child's destructor finds no owner and does not
        // reach back into this list. The loop takes back() afresh each time, since that destructor
        // may free siblings.
        delete instance;
    }
}

void TComponent::SetComponentState(TComponentStateItem Item, bool On)
{
    if (On)
        FComponentState.Include(Item);
    else
        FComponentState.Exclude(Item);
}

void TComponent::BeginLoading()
{
    // Marks just the components owned at this moment; InsertComponent does not set these flags on
    // one that joins later.
    FComponentState.Include(csLoading).Include(csReading);
    for (TComponent* c : FComponents)
        c->BeginLoading();
}

void TComponent::EndLoading()
{
    // Runs ahead of the children's Loaded, and the base clears the flags of this component alone,
    // so owned components still carry csLoading at this point.
    Loaded();
    // Loaded may create or free owned components; walk a snapshot of the
    // ones still owned.
    std::vector<TComponent*> owned = FComponents;
    // A snapshot pointer may belong to a component freed meanwhile, so it is only compared until
    // the search shows that it is still owned.
    for (TComponent* c : owned)
        if (std::find(FComponents.begin(), FComponents.end(), c) != FComponents.end())
            c->EndLoading();
}

void TComponent::Loaded()
{
    FComponentState.Exclude(csLoading).Exclude(csReading);
}
