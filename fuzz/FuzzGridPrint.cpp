// Fuzzes printing a hostile grid: a binary cell stream (sizes, texts, fonts,
// graphics) is loaded and the grid printed to a PDF file.
#include "fuzz/ScratchFile.h"
#include "fuzz/FuzzGrid.h"
#include "platform/classes/Streams.h"
#include "platform/ui/Printers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TStringStream stream(InputText(data, size));
    TQuillStringGrid& grid = FreshGrid();
    try {
        grid.LoadFromBinStream(stream);
    } catch (const Exception&) {
        return 0;
    }
    Printer()->SetFileName(ScratchFolder() + "/print.pdf");
    try {
        grid.Print();
    } catch (const Exception&) {
        if (Printer()->Printing()) Printer()->Abort();
    }
    return 0;
}
