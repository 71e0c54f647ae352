/*
 * Keeps one process-wide map from upper-cased class name to factory. Registering, removing,
 * querying and creating all fold the name the same way first, so "tedit" and "TEdit" reach one
 * entry.
 */
#include "platform/classes/ClassRegistry.h"

#include <map>
#include <utility>

#include "platform/rtl/Strings.h"

namespace {

std::map<std::string, TComponentFactory>& Classes()
{
    // Built on the first call, so a registration run from another source file's static initializer
    // already finds a constructed map.
    static std::map<std::string, TComponentFactory> classes;
    return classes;
}

} // namespace

void RegisterClass(std::string_view Name, TComponentFactory Factory)
{
    const std::string key = AnsiUpperCase(std::string(Name));
    if (!Factory) throw EClassRegistryError("Class " + std::string(Name) + " has nothing to make it");
    // emplace leaves an existing entry alone, so a duplicate raises while the first factory stays
    // in place.
    if (!Classes().emplace(key, std::move(Factory)).second)
        throw EClassRegistryError("A class named " + std::string(Name) + " is registered already");
}

void UnRegisterClass(std::string_view Name) { Classes().erase(AnsiUpperCase(std::string(Name))); }

bool IsClassRegistered(std::string_view Name) { return Classes().contains(AnsiUpperCase(std::string(Name))); }

TComponent* CreateRegisteredComponent(std::string_view Name, TComponent* Owner)
{
    const auto found = Classes().find(AnsiUpperCase(std::string(Name)));
    if (found == Classes().end()) throw EClassRegistryError("Class " + std::string(Name) + " not found");
    return found->second(Owner);
}
