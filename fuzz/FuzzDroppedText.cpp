// Fuzzes what another program drops on the grid's cells: text, or a block of
// the grid's own cells, as the drag carries it. The first byte chooses how the
// grid takes a drop (rows inserted for the text, whole rows appended below
// the last row, whole rows selected, cells instead of text); the rest is what
// is dropped. A drop takes what fits or nothing, never more.
#include "fuzz/FuzzGrid.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/files/FileSettings.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/ui/Forms.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The grid shown on a form, as a drop needs a window to land in.
TQuillStringGrid& ShownGrid()
{
    TQuillStringGrid& grid = FreshGrid();
    [[maybe_unused]] static const bool shown = [&grid] {
        auto* form = new TForm(nullptr);
        form->SetBounds(0, 0, 600, 400);
        grid.SetParent(form);
        grid.SetBounds(0, 0, 500, 300);
        grid.DragDropSettings().SetOleDropTarget(true);
        form->Show();
        return true;
    }();
    return grid;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const unsigned how = size > 0 ? data[0] : 0;
    const std::string dropped = size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : "";
    TQuillStringGrid& grid = ShownGrid();
    TDragDropSettings& settings = grid.DragDropSettings();
    settings.SetOleInsertRows(how & 1);
    const bool append = how & 2;
    settings.SetOleEntireRows(append);
    settings.SetOleAppendRows(append);
    TGridOptions options = grid.Options();
    if (how & 4) options.Include(goRowSelect);
    else options.Exclude(goRowSelect);
    grid.SetOptions(options);

    // The cells travel as a byte count, four zero bytes, then the stream.
    const bool cells = how & 8;
    backend::input::TForeignDrag drag(cells ? grid::GridCellsClipboardFormatName : "text/plain;charset=utf-8", dropped);
    // On a cell, or below the last row where whole rows are appended.
    const TRect target = grid.CellRect(2, grid.RowCount() - 1);
    const TPoint at{target.Left + 2, append ? target.Bottom + 4 : target.Top + 2};
    backend::input::DragOver(grid, at, drag);
    backend::input::Drop(grid, at, drag);
    return 0;
}
