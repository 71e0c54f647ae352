// Fuzzes the table list of an Access database, as the person choosing a table
// sees it, and reading each listed table by the name the list gave.
#include "grid/files/AccessDatabase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> tables;
    try {
        tables = grid::files::AccessTableNames(bytes, "fuzz");
    } catch (const std::exception&) {
        return 0;
    }
    // Tables beyond a few add time, not paths.
    tables.resize(std::min<std::size_t>(tables.size(), 4));
    for (const std::string& table : tables) {
        try {
            (void)grid::files::ReadAccessTable(bytes, table, "fuzz");
        } catch (const std::exception&) {
        }
    }
    return 0;
}
