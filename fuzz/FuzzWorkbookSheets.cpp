// Fuzzes a workbook's sheets imported into a workbook grid: the input is a Workbook
// stream, put into a copy of a real container, and every sheet of it becomes a sheet of
// the workbook grid the bridge is linked to, as opening a workbook does. The grids live
// as long as the process.
#include "fuzz/ScratchFile.h"
#include "fuzz/XlsFuzzSupport.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/Exceptions.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/WorkbookApplication.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    struct TTargets {
        TQuillGridWorkbook Workbook{nullptr};
        TQuillGridExcelIO Bridge{nullptr};
    };
    static TTargets* const t = [] {
        backend::InstallHeadlessBackend();
        spreadsheet::RegisterWorkbookApplication();
        auto* made = new TTargets;
        made->Bridge.SetQuillGridWorkbook(&made->Workbook);
        return made;
    }();
    TMemoryStream file;
    xlsfuzz::WrapAsWorkbook(data, size, file);
    file.SaveToFile(ScratchFile());
    try {
        t->Bridge.XLSImport(ScratchFile());
    } catch (const Exception&) {
    }
    return 0;
}
