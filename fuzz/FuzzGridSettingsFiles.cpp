// Fuzzes the grid's settings files on the same bytes: its visual settings,
// its print settings and its column sizes and positions.
#include "fuzz/ScratchFile.h"
#include "fuzz/FuzzGrid.h"
#include "grid/model/BehaviourSettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratch(ScratchFile(), InputText(data, size));
    TQuillStringGrid& grid = FreshGrid();
    grid.SetColCount(6);
    const auto load = [](auto Read) {
        try {
            Read();
        } catch (const Exception&) {
        }
    };
    load([&] { grid.LoadVisualProps(ScratchFile()); });
    load([&] { grid.LoadPrintSettings(ScratchFile(), "Print"); });
    grid.ColumnSize().SetKey(ScratchFile());
    grid.ColumnSize().SetSection("Columns");
    grid.ColumnSize().SetLocation(clIniFile);
    load([&] { grid.LoadColSizes(); });
    load([&] { grid.LoadColPositions(); });
    return 0;
}
