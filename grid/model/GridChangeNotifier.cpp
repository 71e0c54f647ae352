// Components that want to hear when cells of a grid change, and the grid's list of them.
#include "grid/model/GridChangeNotifier.h"

#include <algorithm>

// Does nothing, so a derived notifier that doesn't override it can still be registered.
void TGridChangeNotifier::NotifyCellsChanged(const TRect&) {}

namespace grid {

void TGridNotifierList::RegisterNotifier(TGridChangeNotifier* ANotifier)
{
    // A second entry would be told twice, and unregistering erases only the first match.
    if (!ANotifier || IsRegistered(ANotifier))
        return;
    FNotifiers.push_back(ANotifier);
    // Lets the notifier's destruction reach HandleNotification, so no dangling pointer stays in
    // the list.
    ANotifier->FreeNotification(this);
}

void TGridNotifierList::UnRegisterNotifier(TGridChangeNotifier* ANotifier)
{
    auto found = std::find(FNotifiers.begin(), FNotifiers.end(), ANotifier);
    if (found == FNotifiers.end())
        return;
    FNotifiers.erase(found);
    ANotifier->RemoveFreeNotification(this);
}

bool TGridNotifierList::IsRegistered(const TGridChangeNotifier* ANotifier) const
{
    return std::find(FNotifiers.begin(), FNotifiers.end(), ANotifier) != FNotifiers.end();
}

void TGridNotifierList::NotifyCellsChanged(const TRect& R)
{
    // Loops over a copy, since a called notifier may change FNotifiers and invalidate its
    // iterators; the lookup compares addresses only, so one freed meanwhile is skipped without
    // being touched.
    const std::vector<TGridChangeNotifier*> snapshot = FNotifiers;
    for (TGridChangeNotifier* notifier : snapshot)
        if (IsRegistered(notifier))
            notifier->NotifyCellsChanged(R);
}

void TGridNotifierList::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TComponent::HandleNotification(AComponent, Operation);
    // Only compares pointers; a component that isn't in the list matches nothing.
    if (Operation == opRemove)
        std::erase(FNotifiers, AComponent);
}

} // namespace grid
