// Fuzzes choosing a workbook sheet by name: the input is a Workbook stream, put
// into a copy of a real container; its sheets are listed through the grid,
// and each listed sheet, and one listed by no sheet, is loaded by name.
#include "fuzz/FuzzGrid.h"
#include "fuzz/ScratchFile.h"
#include "fuzz/XlsFuzzSupport.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"
#include "spreadsheet/WorkbookApplication.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        spreadsheet::RegisterWorkbookApplication();
        return true;
    }();
    (void)registered;
    TMemoryStream file;
    xlsfuzz::WrapAsWorkbook(data, size, file);
    file.SaveToFile(ScratchFile());
    TQuillStringGrid& grid = FreshGrid();
    std::unique_ptr<TStringList> sheets;
    try {
        sheets = grid.GetXLSSheets(ScratchFile());
    } catch (const Exception&) {
        return 0;
    }
    // Sheets beyond a few add time, not paths.
    for (int i = 0; i <= std::min(sheets->Count(), 4); ++i) {
        try {
            grid.LoadFromXLSSheet(ScratchFile(), i < sheets->Count() ? sheets->Strings(i) : "no such sheet");
        } catch (const Exception&) {
        }
    }
    return 0;
}
