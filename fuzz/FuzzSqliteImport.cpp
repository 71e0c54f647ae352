// Fuzzes loading a SQLite database's query results into the grid: a table by
// name, the catalog by query, and whatever a view found in it gives, within
// small bounds so that an endless view ends the run quickly.
#include "fuzz/ScratchFile.h"
#include "fuzz/FuzzGrid.h"
#include "grid/files/DatabaseImport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = [] {
        grid::files::TDatabaseImportLimits& limits = grid::files::DatabaseImportLimits();
        limits.MostRows = 500;
        limits.MostBytes = 1 << 20;
        limits.MostSeconds = 0.1;
        return true;
    }();
    (void)installed;
    WriteScratch(ScratchFile(), InputText(data, size));
    TQuillStringGrid& grid = FreshGrid();
    grid.SetFixedRows(1);
    const auto load = [](auto Read) {
        try {
            Read();
        } catch (const Exception&) {
        }
    };
    load([&] { grid.LoadFromMDBTable(ScratchFile(), "t"); });
    load([&] { grid.LoadFromMDBSQL(ScratchFile(), "SELECT name, type, sql FROM sqlite_master"); });
    load([&] { grid.LoadFromMDBTable(ScratchFile(), "v"); });
    return 0;
}
