// Fuzzes appending the grid as a table to an RTF document: the document is
// read, the table goes in at a bookmark or the end, and the result is saved.
#include "fuzz/ScratchFile.h"
#include "fuzz/FuzzGrid.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TQuillStringGrid& grid = FreshGrid();
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.SetCells(1, 1, "{\\b x}");
    for (const char* bookmark : {"", "mark"}) {
        WriteScratch(ScratchFile(), InputText(data, size));
        try {
            grid.AppendToDoc(ScratchFile(), bookmark);
        } catch (const Exception&) {
        }
    }
    return 0;
}
