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
    TPointerController* partner = Owner.Partner();
    if (!partner || partner == SyncingGrid || SyncingGrid == this) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    TSyncGrid& sync = Prefs().SyncGrid;
    if (sync.ScrollVertical() && View.TopRow() < partner->Owner.RowCount()) partner->Owner.SetTopRow(View.TopRow());
    if (sync.ScrollHorizontal() && View.LeftCol() < partner->Owner.ColCount() &&
        View.LeftCol() >= partner->Owner.FixedCols())
        partner->Owner.SetLeftCol(View.LeftCol());
}

void TPointerController::SyncPartnerCell()
{
    TPointerController* partner = Owner.Partner();
    if (!partner || partner == SyncingGrid || SyncingGrid == this) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    TSyncGrid& sync = Prefs().SyncGrid;
    if (sync.SelectionColumn() && View.Col() < partner->Owner.ColCount() && View.Col() != partner->View.Col())
        partner->Owner.SetCol(View.Col());
    if (sync.SelectionRow() && View.Row() < partner->Owner.RowCount() && View.Row() != partner->View.Row())
        partner->Owner.SetRow(View.Row());
}

void TPointerController::SyncPartnerMove(bool Column, int FromIndex, int ToIndex)
{
    TPointerController* partner = Owner.Partner();
    if (!partner || partner == SyncingGrid || SyncingGrid == this) return;
    if (!(Column ? Prefs().SyncGrid.MoveColumn() : Prefs().SyncGrid.MoveRow())) return;
    const int count = Column ? partner->Owner.ColCount() : partner->Owner.RowCount();
    if (FromIndex >= count || ToIndex >= count) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    if (Column) partner->Owner.MoveColumn(FromIndex, ToIndex);
    else partner->Owner.MoveRow(FromIndex, ToIndex);
}

// With horizontal scrolling shared, the partner's columns keep this grid's
// widths, so that its columns stay under this grid's columns.
void TPointerController::SyncPartnerColWidths()
{
    TPointerController* partner = Owner.Partner();
    if (!partner || !Prefs().SyncGrid.ScrollHorizontal() || partner == SyncingGrid || SyncingGrid == this) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    const int count = std::min(Owner.ColCount(), partner->Owner.ColCount());
    for (int c = 0; c < count; ++c)
        if (partner->Owner.ColWidth(c) != Owner.ColWidth(c)) partner->Owner.SetColWidth(c, Owner.ColWidth(c));
}

} // namespace grid
