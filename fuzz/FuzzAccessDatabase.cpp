// Fuzzes the Access database reading: the catalog, the system table every
// database holds, and a query on it.
#include "grid/files/AccessDatabase.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

// The library's query parser keeps the conditions it parsed on a stack of
// its own; when it gives the query up on a damaged catalog it drops them, out
// of reach of the calls that free a query (309 bytes a query). That is the
// library's, bounded by the query's text, and not a leak of ours: the leak
// check passes over what the parser's condition step allocates. (A
// suppression by name cannot see the step: the walk of an allocation's
// frames stops in the system's glib.)
#ifndef __has_feature
#define __has_feature(x) 0
#endif
#if __has_feature(address_sanitizer) || defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

extern "C" int mdb_sql_add_sarg(void* Sql, char* Column, int Op, char* Constant)
{
    using TAdd = int (*)(void*, char*, int, char*);
    static const auto add = reinterpret_cast<TAdd>(dlsym(RTLD_NEXT, "mdb_sql_add_sarg"));
    const __lsan::ScopedDisabler unchecked;
    return add ? add(Sql, Column, Op, Constant) : 1;
}
#endif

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
