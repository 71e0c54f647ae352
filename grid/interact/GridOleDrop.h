// The grid's drop target and drop source: what a drop of cells, text, rich
// text, a link, a file or a column does to the grid, the marks and scrolling
// while a drag passes over it, and the drag image that follows a drag out.
#pragma once

#include <cstdint>

#include "grid/interact/PointerOwner.h"
#include "grid/util/SarnDD.h"
#include "platform/ui/grids/GridTypes.h"

namespace grid {
class TPointerController;
struct TPointerRoles;
} // namespace grid

// The target reaches the grid through its pointer controller and the
// controller's owner interface.
class TGridDropTarget : public TSARNDropTarget {
public:
    TGridDropTarget(grid::TPointerController& APointer, const grid::TPointerRoles& AOwner);

    // Keeps the dropped data at hand for the drop operations.
    HRESULT Drop(IDataObject* dataObj, DWORD grfKeyState, TPoint pt, DWORD& dwEffect) override;

    void DropText(TPoint pt, const std::string& s) override;
    void DropStream(TPoint pt, std::unique_ptr<TMemoryStream> ms) override;
    void DropCol(TPoint pt, int Col) override;
    void DropRTF(TPoint pt, const std::string& s) override;
    void DropFiles(TPoint pt, TStringList& files) override;
    void DropURL(TPoint pt, const std::string& s) override;
    void DragMouseMove(TPoint pt, bool& Allow, TDropFormats DropFormats) override;
    void DragMouseLeave() override;

private:
    // The cell under the point, moved to the append position below the last
    // row when rows are dropped whole and appended.
    TGridCoord DropCell(TPoint pt, bool ColumnDrag, bool& Append);
    void ScrollNear(TGridCoord Cell, TPoint Client);

    // A column of another grid brings its cells: a new column holds them.
    void InsertDroppedColumn(int Target);

    grid::TPointerController& FController;
    const grid::TPointerRoles FOwner;
    IDataObject* FDropData = nullptr;
    // The clock of the last sideways scroll: at most one per grid timer tick.
    std::uint64_t FLastSideScroll = 0;
};

class TGridDropSource : public TSARNDropSource {
public:
    TGridDropSource(const grid::TPointerRoles& AOwner, grid::TPointerController& APointer);
    ~TGridDropSource() override;
    TGridDropSource(const TGridDropSource&) = delete;
    TGridDropSource& operator=(const TGridDropSource&) = delete;

    // The source of the drag this program runs now; null when none runs.
    static TGridDropSource* Current() noexcept;
    const grid::TPointerRoles& Owner() const noexcept { return FOwner; }

    void DragDropDone() override;
    void CurrentEffect(DWORD dwEffect) override;
    void QueryDrag() override;

    // The last effect reported that was a move or a copy.
    DWORD LastEffect() const noexcept { return FLastEffect; }

private:
    const grid::TPointerRoles FOwner;
    grid::TPointerController& FController;
    DWORD FLastEffect = DROPEFFECT_NONE;
};
