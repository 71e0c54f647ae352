// Fuzzes loading the grid's text stream (UTF-16 lines of size, widths and cells) into a grid.
#include "fuzz/FuzzGrid.h"
#include "platform/classes/Streams.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TStringStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    TQuillStringGrid& grid = FreshGrid();
    grid.SetMultiLineCells(true);
    try {
        grid.LoadFromStream(stream);
    } catch (const Exception&) {
    }
    return 0;
}
