// Component classes registered by name, so that stored forms can name the
// class of a component and have it made: each library registers its
// classes when it starts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"

class TComponent;

using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;

// Raised for a name registered twice and for a class nobody registered.
class EClassRegistryError : public Exception {
public:
    using Exception::Exception;
};

// Names compare without regard to case.
void RegisterClass(std::string_view Name, TComponentFactory Factory);
void UnRegisterClass(std::string_view Name);
bool IsClassRegistered(std::string_view Name);
// Registers T under Name, made as new T(Owner).
template <class T> void RegisterComponentClass(std::string_view Name)
{
    RegisterClass(Name, [](TComponent* Owner) -> TComponent* { return new T(Owner); });
}
// Makes a component of the named class with the owner.
TComponent* CreateRegisteredComponent(std::string_view Name, TComponent* Owner);
