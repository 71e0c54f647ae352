// Fuzzes pasting rich text another program put on the clipboard into a cell:
// the bytes under "Rich Text Format" become the current cell's text.
#include "fuzz/FuzzGrid.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/ui/Clipboard.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Clipboard()->SetAsBytes(RegisterClipboardFormat("Rich Text Format"),
                            std::string(reinterpret_cast<const char*>(data), size));
    TQuillStringGrid& grid = FreshGrid();
    grid.Navigation().SetAllowRTFClipboard(true);
    grid.SetSelection({1, 1, 1, 1});
    try {
        grid.PasteSelectionFromClipboard();
    } catch (const Exception&) {
    }
    return 0;
}
