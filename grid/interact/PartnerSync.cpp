// The partner grid (SyncGrid) that follows this grid: its view, current
// cell, moved columns and rows, and column widths, as far as SyncGrid asks.
#include "grid/interact/PointerController.h"

#include <algorithm>

#include "grid/interact/PointerOwner.h"
#include "grid/settings/GridSettings.h"
#include "platform/rtl/ScopeExit.h"

namespace grid {

namespace {

// Set while a grid repeats its partner's change, so that two grids that
// point at each other do not echo it back and forth.
thread_local TPointerController* SyncingGrid = nullptr;

} // namespace

void TPointerController::SyncPartnerTopLeft()
{
    TPointerController* partner = Owner.Changes.Partner();
    if (!partner || partner == SyncingGrid || SyncingGrid == this) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    TSyncGrid& sync = Prefs().SyncGrid;
    if (sync.ScrollVertical() && View.TopRow() < partner->Owner.Layout.RowCount())
        partner->Owner.Steps.SetTopRow(View.TopRow());
    if (sync.ScrollHorizontal() && View.LeftCol() < partner->Owner.Layout.ColCount() &&
        View.LeftCol() >= partner->Owner.Layout.FixedCols())
        partner->Owner.Base.SetLeftCol(View.LeftCol());
}

void TPointerController::SyncPartnerCell()
{
    TPointerController* partner = Owner.Changes.Partner();
    if (!partner || partner == SyncingGrid || SyncingGrid == this) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    TSyncGrid& sync = Prefs().SyncGrid;
    if (sync.SelectionColumn() && View.Col() < partner->Owner.Layout.ColCount() && View.Col() != partner->View.Col())
        partner->Owner.Steps.SetCol(View.Col());
    if (sync.SelectionRow() && View.Row() < partner->Owner.Layout.RowCount() && View.Row() != partner->View.Row())
        partner->Owner.Changes.SetRow(View.Row());
}

void TPointerController::SyncPartnerMove(bool Column, int FromIndex, int ToIndex)
{
    TPointerController* partner = Owner.Changes.Partner();
    if (!partner || partner == SyncingGrid || SyncingGrid == this) return;
    if (!(Column ? Prefs().SyncGrid.MoveColumn() : Prefs().SyncGrid.MoveRow())) return;
    const int count = Column ? partner->Owner.Layout.ColCount() : partner->Owner.Layout.RowCount();
    if (FromIndex >= count || ToIndex >= count) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    if (Column) partner->Owner.Changes.MoveColumn(FromIndex, ToIndex);
    else partner->Owner.Changes.MoveRow(FromIndex, ToIndex);
}

// With horizontal scrolling shared, the partner's columns keep this grid's
// widths, so that its columns stay under this grid's columns.
void TPointerController::SyncPartnerColWidths()
{
    TPointerController* partner = Owner.Changes.Partner();
    if (!partner || !Prefs().SyncGrid.ScrollHorizontal() || partner == SyncingGrid || SyncingGrid == this) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    const int count = std::min(Owner.Layout.ColCount(), partner->Owner.Layout.ColCount());
    for (int c = 0; c < count; ++c)
        if (partner->Owner.Layout.ColWidth(c) != Owner.Layout.ColWidth(c))
            partner->Owner.Base.SetColWidths(c, Owner.Layout.ColWidth(c));
}

} // namespace grid
