// Fuzzes the Access database reading: the catalog, the system table every
// database holds, and a query on it.
#include "grid/files/AccessDatabase.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        (void)grid::files::ReadAccessTable(bytes, "MSysObjects", "fuzz");
    } catch (const std::exception&) {
    }
    try {
        (void)grid::files::ReadAccessQuery(bytes, "SELECT Name, Type FROM MSysObjects WHERE Type = 1", "fuzz");
    } catch (const std::exception&) {
    }
    return 0;
}
