// A module's version information on any bytes: a version or -1, never a
// read past the end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "grid/QuillGridUnit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    (void)grid::ReadVersionInfo({reinterpret_cast<const char*>(Data), Size});
    return 0;
}
