// The grid's answers to its thin scroll bars.
#include "grid/interact/ScrollOwner.h"

#include <algorithm>

#include "grid/QuillGrid.h"

namespace grid {

namespace {

// Gathers the numbers that describe one scroll direction from the grid's own getters, rows for
// vertical and columns otherwise, and turns a scroll request into SetTopRow or SetLeftCol.
// ScrollOwnerOf is the way in, wrapping the control it is given in this adaptor. Nothing is kept
// between calls, so each Axis reads the grid afresh. The grid is held by reference and must
// outlive the owner.
class TScrollAccess final : public TScrollOwner {
public:
    explicit TScrollAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}

    TScrollAxis Axis(TScrollDirection Direction) override
    {
        TScrollAxis axis;
        if (Direction == sdVertical) {
            axis.Fixed = FGrid.FixedRows();
            axis.Count = FGrid.RowCount();
            axis.First = FGrid.TopRow();
            axis.Page = FGrid.VisibleRowCount();
            for (int r = 0; r < axis.Fixed; ++r) axis.FixedExtent += FGrid.RowHeights(r);
            // With 10 rows and 2 footers r takes 8 and 9. The clamp to 0 keeps a negative row from
            // being asked for when footers outnumber rows.
            for (int r = std::max(axis.Count - FGrid.FixedFooters(), 0); r < axis.Count; ++r)
                axis.FooterExtent += FGrid.RowHeights(r);
            axis.FirstExtent = FGrid.RowHeights(0);
        } else {
            // As many last columns as there are footer rows are left off the way.
            axis.Fixed = FGrid.FixedCols();
            axis.Count = FGrid.ColCount();
            axis.First = FGrid.LeftCol();
            axis.Page = FGrid.VisibleColCount();
            for (int c = 0; c < axis.Fixed; ++c) axis.FixedExtent += FGrid.ColWidths(c);
            for (int c = std::max(axis.Count - FGrid.FixedFooters(), 0); c < axis.Count; ++c)
                axis.FooterExtent += FGrid.ColWidths(c);
            axis.FirstExtent = FGrid.ColWidths(0);
        }
        return axis;
    }
    bool MirroredLayout() override { return FGrid.MirroredLayout(); }
    void ScrollTo(TScrollDirection Direction, int First) override
    {
        if (Direction == sdVertical) FGrid.SetTopRow(First);
        else FGrid.SetLeftCol(First);
    }

private:
    TQuillStringGrid& FGrid;
};

} // namespace

// Returns null when Control is null or is not a TQuillStringGrid, so the caller must test the
// result before use.
std::unique_ptr<TScrollOwner> ScrollOwnerOf(TControl* Control)
{
    auto* grid = dynamic_cast<TQuillStringGrid*>(Control);
    if (!grid) return nullptr;
    return std::make_unique<TScrollAccess>(*grid);
}

} // namespace grid
