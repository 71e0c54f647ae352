// Fuzzes the grid's text-file readers on the same bytes: CSV into the grid,
// fixed-width fields, and the grid's own text file of a size line and cells.
#include "fuzz/ScratchFile.h"
#include "fuzz/FuzzGrid.h"
#include "grid/files/TextGridFile.h"
#include "grid/util/AuxLists.h"
#include "platform/classes/StringList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratch(ScratchFile(), InputText(data, size));
    TQuillStringGrid& grid = FreshGrid();
    const auto load = [&](auto Read) {
        try {
            Read();
        } catch (const Exception&) {
        }
    };
    for (const char delimiter : {'\0', ';'}) {
        grid.SetDelimiter(delimiter);
        grid.SetMultiLineCells(delimiter == '\0');
        load([&] { grid.LoadFromCSV(ScratchFile()); });
    }
    TIntList positions(0, 0);
    for (const int position : {1, 4, 9, 30}) positions.Add(position);
    load([&] { grid.LoadFromFixed(ScratchFile(), positions, true, -1); });
    load([&] { grid.LoadFromFixed(ScratchFile(), positions, false, 3); });
    load([&] { grid.LoadFromFile(ScratchFile()); });
    // How many rows the writer left out, which the file's readers place its cells by.
    load([&] { (void)grid::files::GridTextRowsLeftOut(DecodeTextBytes(InputText(data, size)), "fuzz", 0, 1); });
    return 0;
}
