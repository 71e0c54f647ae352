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
thread_local TPointerOwner* SyncingGrid = nullptr;

} // namespace

void TPointerController::SyncPartnerTopLeft()
{
    TPointerOwner* partner = Owner.Partner();
    if (!partner || partner == SyncingGrid || SyncingGrid == &Owner) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    TSyncGrid& sync = Owner.SyncGrid();
    if (sync.ScrollVertical() && Owner.TopRow() < partner->RowCount()) partner->SetTopRow(Owner.TopRow());
    if (sync.ScrollHorizontal() && Owner.LeftCol() < partner->ColCount() && Owner.LeftCol() >= partner->FixedCols())
        partner->SetLeftCol(Owner.LeftCol());
}

void TPointerController::SyncPartnerCell()
{
    TPointerOwner* partner = Owner.Partner();
    if (!partner || partner == SyncingGrid || SyncingGrid == &Owner) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    TSyncGrid& sync = Owner.SyncGrid();
    if (sync.SelectionColumn() && Owner.Col() < partner->ColCount() && Owner.Col() != partner->Col())
        partner->SetCol(Owner.Col());
    if (sync.SelectionRow() && Owner.Row() < partner->RowCount() && Owner.Row() != partner->Row())
        partner->SetRow(Owner.Row());
}

void TPointerController::SyncPartnerMove(bool Column, int FromIndex, int ToIndex)
{
    TPointerOwner* partner = Owner.Partner();
    if (!partner || partner == SyncingGrid || SyncingGrid == &Owner) return;
    if (!(Column ? Owner.SyncGrid().MoveColumn() : Owner.SyncGrid().MoveRow())) return;
    const int count = Column ? partner->ColCount() : partner->RowCount();
    if (FromIndex >= count || ToIndex >= count) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    if (Column) partner->MoveColumn(FromIndex, ToIndex);
    else partner->MoveRow(FromIndex, ToIndex);
}

// With horizontal scrolling shared, the partner's columns keep this grid's
// widths, so that its columns stay under this grid's columns.
void TPointerController::SyncPartnerColWidths()
{
    TPointerOwner* partner = Owner.Partner();
    if (!partner || !Owner.SyncGrid().ScrollHorizontal() || partner == SyncingGrid || SyncingGrid == &Owner) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    const int count = std::min(Owner.ColCount(), partner->ColCount());
    for (int c = 0; c < count; ++c)
        if (partner->ColWidth(c) != Owner.ColWidth(c)) partner->SetColWidth(c, Owner.ColWidth(c));
}

} // namespace grid
