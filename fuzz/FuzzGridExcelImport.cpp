// Fuzzes the workbook bridge's import: the input is a Workbook stream, put into
// a copy of a real container, imported into a spreadsheet grid or a string
// grid, with the default options or with every look, formulas and typed
// values; the string grid then loads it through its own sheet loader and the
// workbook application. The grids live as long as the process.
//
// One import of a sheet reaching the last row costs seconds under the
// sanitizers, so each input takes one of the four imports, chosen by its
// bytes (a replay takes the same one), instead of all four.
#include "fuzz/ScratchFile.h"
#include "fuzz/XlsFuzzSupport.h"
#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/Exceptions.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/WorkbookApplication.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace {

struct TTargets {
    TQuillSpreadGrid Spread{nullptr};
    TQuillStringGrid Plain{nullptr};
    TQuillGridExcelIO Bridge{nullptr};

    TTargets()
    {
        for (TQuillStringGrid* grid : {static_cast<TQuillStringGrid*>(&Spread), &Plain}) {
            grid->SetFixedRows(0);
            grid->SetFixedCols(0);
        }
        Bridge.SetGridStartRow(0);
        Bridge.SetGridStartCol(0);
    }
};

TTargets& Targets()
{
    static TTargets* targets = [] {
        backend::InstallHeadlessBackend();
        spreadsheet::RegisterWorkbookApplication();
        return new TTargets;
    }();
    return *targets;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TMemoryStream file;
    xlsfuzz::WrapAsWorkbook(data, size, file);
    file.SaveToFile(ScratchFile());
    TTargets& t = Targets();
    const std::size_t choice = std::hash<std::string_view>{}(InputText(data, size));
    const bool looks = choice & 1;
    t.Bridge.SetQuillStringGrid(choice & 2 ? static_cast<TQuillStringGrid*>(&t.Spread) : &t.Plain);
    t.Bridge.Options().SetImportCellProperties(looks);
    t.Bridge.Options().SetImportLockedCellsAsReadonly(looks);
    t.Bridge.Options().SetImportCellFormats(!looks);
    try {
        t.Bridge.XLSImport(ScratchFile());
    } catch (const Exception&) {
    }
    try {
        t.Plain.LoadFromXLS(ScratchFile());
    } catch (const Exception&) {
    }
    return 0;
}
