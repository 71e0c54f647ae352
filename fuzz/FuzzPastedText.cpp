// Fuzzes text other programs put on the clipboard, pasted where people paste it:
// into the grid's cells at a cell away from the corner (the block grows the grid
// or is cut at its edge), into a typed edit and a drop-down's face of the kind
// the first byte chooses (numbers, ranges, hex, masks of characters), and into
// the memo. A paste takes what it can or refuses it with the library's
// exception, never more.
#include "controls/QuillEdit.h"
#include "controls/dropdown/QuillListDropDown.h"
#include "fuzz/FuzzGrid.h"
#include "memo/QuillMemo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Messages.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TQuillStringGrid& grid = FreshGrid();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Clipboard()->SetAsText(text);
    const auto paste = [](auto Into) {
        try {
            Into();
        } catch (const Exception&) {
        }
    };
    grid.SetCol(2);
    grid.SetRow(1);
    paste([&] { grid.PasteFromClipboard(); });

    const auto kind = static_cast<TQuillEditType>((size > 0 ? data[0] : 0) % (etValidChars + 1));
    TQuillEdit edit(nullptr);
    edit.SetEditType(kind);
    paste([&] { edit.Perform(WM_PASTE); });

    // Into the middle of a drop-down's value, over part of it.
    controls::TQuillListDropDown dropDown(nullptr);
    dropDown.SetEditType(kind);
    dropDown.SetValidChars("0123456789abc");
    dropDown.SetText("12");
    dropDown.SetSelStart(1);
    dropDown.SetSelLength(1);
    paste([&] { dropDown.Perform(WM_PASTE); });

    TQuillMemo memo(nullptr);
    memo.Lines().Add("a line to paste into");
    paste([&] { memo.PasteFromClipBoard(); });
    return 0;
}
