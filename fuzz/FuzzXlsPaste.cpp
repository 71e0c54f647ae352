// Fuzzes pasting workbook data another program put on the clipboard: the
// input is the Workbook stream of the pasted data, in a copy of a real
// container, pasted into the active sheet of a new workbook at a cell away
// from its corner.
#include "fuzz/XlsFuzzSupport.h"
#include "platform/rtl/Exceptions.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TMemoryStream pasted;
    xlsfuzz::WrapAsWorkbook(data, size, pasted);
    TXLSFile target(nullptr);
    target.Connect();
    try {
        target.NewFile(1);
        target.SetActiveSheet(1);
        target.PasteFromXlsClipboardFormat(3, 2, pasted);
    } catch (const Exception&) {
    }
    return 0;
}
