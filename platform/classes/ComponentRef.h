// A pointer to a component that its holder does not own and that turns null
// when the component is freed, so a holder never draws from a freed list.
#pragma once

#include "platform/classes/Component.h"

#include <functional>
#include <memory>

namespace classes {

// Hears that one component is freed and says so; the holder's own
// notifications stay untouched. Freed with its reference, it stops listening.
class TFreeWatch final : public TComponent {
    VISTRA_CLASS(TFreeWatch, TComponent)

    explicit TFreeWatch(std::function<void()> OnFreed);
    ~TFreeWatch() override;
    // Listens to Target instead of the former one; null listens to none.
    void Watch(const TComponent* Target);

protected:
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    TComponent* FTarget = nullptr;
    std::function<void()> FOnFreed;
};

template <class T>
class TComponentRef {
public:
    TComponentRef() = default;
    TComponentRef(const TComponentRef&) = delete;
    TComponentRef& operator=(const TComponentRef&) = delete;

    T* get() const noexcept { return FTarget; }
    operator T*() const noexcept { return FTarget; }
    T* operator->() const noexcept { return FTarget; }

    void Set(T* Value)
    {
        if (Value == FTarget) return;
        if (!FWatch) FWatch = std::make_unique<TFreeWatch>([this] { FTarget = nullptr; });
        FWatch->Watch(Value);
        FTarget = Value;
    }
    TComponentRef& operator=(T* Value)
    {
        Set(Value);
        return *this;
    }

private:
    T* FTarget = nullptr;
    std::unique_ptr<TFreeWatch> FWatch;
};

} // namespace classes
