// The partner grid (SyncGrid) that follows this grid: its view, current
// cell, moved columns and rows, and column widths, as far as SyncGrid asks.
#include "grid/interact/PointerController.h"

#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/settings/GridSettings.h"
#include "platform/rtl/ScopeExit.h"

namespace grid {

namespace {

// Set while a grid repeats its partner's change, so that two grids that
// point at each other do not echo it back and forth.
thread_local TQuillStringGrid* SyncingGrid = nullptr;

} // namespace

void TPointerController::SyncPartnerTopLeft()
{
    TQuillStringGrid* partner = G.SyncGrid().Grid();
    if (!partner || partner == SyncingGrid || SyncingGrid == &G) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    TSyncGrid& sync = G.SyncGrid();
    if (sync.ScrollVertical() && G.TopRow() < partner->RowCount()) partner->SetTopRow(G.TopRow());
    if (sync.ScrollHorizontal() && G.LeftCol() < partner->ColCount() && G.LeftCol() >= partner->FixedCols())
        partner->SetLeftCol(G.LeftCol());
}

void TPointerController::SyncPartnerCell()
{
    TQuillStringGrid* partner = G.SyncGrid().Grid();
    if (!partner || partner == SyncingGrid || SyncingGrid == &G) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    TSyncGrid& sync = G.SyncGrid();
    if (sync.SelectionColumn() && G.Col() < partner->ColCount() && G.Col() != partner->Col()) partner->SetCol(G.Col());
    if (sync.SelectionRow() && G.Row() < partner->RowCount() && G.Row() != partner->Row()) partner->SetRow(G.Row());
}

void TPointerController::SyncPartnerMove(bool Column, int FromIndex, int ToIndex)
{
    TQuillStringGrid* partner = G.SyncGrid().Grid();
    if (!partner || partner == SyncingGrid || SyncingGrid == &G) return;
    if (!(Column ? G.SyncGrid().MoveColumn() : G.SyncGrid().MoveRow())) return;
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
    TQuillStringGrid* partner = G.SyncGrid().Grid();
    if (!partner || !G.SyncGrid().ScrollHorizontal() || partner == SyncingGrid || SyncingGrid == &G) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    const int count = std::min(G.ColCount(), partner->ColCount());
    for (int c = 0; c < count; ++c)
        if (partner->ColWidths(c) != G.ColWidths(c)) partner->SetColWidths(c, G.ColWidths(c));
}

} // namespace grid
