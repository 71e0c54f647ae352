// Fuzzes loading the grid's binary cell stream (records of a header, cells and their properties) into a grid,
// after the first cell it names is read, as a file is opened.
#include "fuzz/FuzzGrid.h"
#include "grid/files/BinGridStream.h"
#include "platform/classes/Streams.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TStringStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    TQuillStringGrid& grid = FreshGrid();
    try {
        grid::files::ReadCellStreamOrigin(stream);
        grid.LoadFromBinStream(stream);
    } catch (const Exception&) {
    }
    return 0;
}
