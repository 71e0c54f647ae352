// Watches a component that another object refers to without owning it.
#include "platform/classes/ComponentRef.h"

namespace classes {

TFreeWatch::TFreeWatch(std::function<void()> OnFreed) : TComponent(nullptr), FOnFreed(std::move(OnFreed)) {}

TFreeWatch::~TFreeWatch()
{
    Watch(nullptr);
}

void TFreeWatch::Watch(const TComponent* Target)
{
    // The watched component's list of listeners is bookkeeping, not its state:
    // a holder of a read-only reference may still listen for its end.
    auto* target = const_cast<TComponent*>(Target);
    if (target == FTarget) return;
    if (FTarget) FTarget->RemoveFreeNotification(this);
    FTarget = target;
    if (FTarget) FTarget->FreeNotification(this);
}

void TFreeWatch::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TComponent::HandleNotification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FTarget) {
        FTarget = nullptr;
        if (FOnFreed) FOnFreed();
    }
}

} // namespace classes
