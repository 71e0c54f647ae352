/*
 * Tells a block of cells from a single value by the tabs or breaks left after one final line end,
 * and diverts a block from the editor to the grid.
 */
#include "tools/common/CellBlock.h"

#include "platform/ui/Clipboard.h"

namespace tools {

bool IsCellBlock(std::string_view Text)
{
    // "a\r\n" becomes "a", no block; "a\n\n" keeps one break and is a block.
    if (Text.ends_with("\r\n")) Text.remove_suffix(2);
    else if (Text.ends_with('\n') || Text.ends_with('\r')) Text.remove_suffix(1);
    return Text.find_first_of("\t\r\n") != std::string_view::npos;
}

bool PasteBlockFromEditor(const TObject* Grid, const TObject* Sender, bool& Allow,
                          const std::function<void()>& PasteIntoGrid)
{
    // The grid's own paste, or one already refused, returns before the clipboard is read.
    if (Sender == Grid || !Allow || !IsCellBlock(::Clipboard()->AsText())) return false;
    Allow = false;
    PasteIntoGrid();
    return true;
}

} // namespace tools
