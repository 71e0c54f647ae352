// Fuzzes the workbook bridge's import: the input is a Workbook stream, put into
// a copy of a real container, imported into a spreadsheet grid and a string
// grid with the default options and with every look, formulas and typed
// values; the string grid then loads it through its own sheet loader and the
// workbook application. The grids live as long as the process.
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
    for (TQuillStringGrid* grid : {static_cast<TQuillStringGrid*>(&t.Spread), &t.Plain}) {
        t.Bridge.SetQuillStringGrid(grid);
        for (const bool looks : {false, true}) {
            t.Bridge.Options().SetImportCellProperties(looks);
            t.Bridge.Options().SetImportLockedCellsAsReadonly(looks);
            t.Bridge.Options().SetImportCellFormats(!looks);
            try {
                t.Bridge.XLSImport(ScratchFile());
            } catch (const Exception&) {
            }
        }
    }
    try {
        t.Plain.LoadFromXLS(ScratchFile());
    } catch (const Exception&) {
    }
    return 0;
}
