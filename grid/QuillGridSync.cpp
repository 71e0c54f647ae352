// The partner grid (SyncGrid) that follows this grid's scrolling, column
// widths and current cell, and the footer strip that follows the view.
#include "grid/QuillGrid.h"

#include <algorithm>

#include "grid/FooterPanel.h"
#include "grid/settings/GridSettings.h"
#include "platform/rtl/ScopeExit.h"

void TQuillStringGrid::SyncPartnerChanged(TQuillStringGrid* Old, TQuillStringGrid* New)
{
    // The partner is a plain reference: freeing it must clear it here.
    if (Old && !Old->ComponentState().Contains(csDestroying)) RemoveFreeNotification(Old);
    if (New) FreeNotification(New);
}

namespace {

// Set while a grid repeats its partner's change, so that two grids that
// point at each other do not echo it back and forth.
thread_local TQuillStringGrid* SyncingGrid = nullptr;

} // namespace

void TQuillStringGrid::SyncPartnerTopLeft()
{
    TQuillStringGrid* partner = SyncGrid().Grid();
    if (!partner || partner == SyncingGrid || SyncingGrid == this) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    if (SyncGrid().ScrollVertical() && TopRow() < partner->RowCount()) partner->SetTopRow(TopRow());
    if (SyncGrid().ScrollHorizontal() && LeftCol() < partner->ColCount() && LeftCol() >= partner->FixedCols())
        partner->SetLeftCol(LeftCol());
}

void TQuillStringGrid::SyncPartnerCell()
{
    TQuillStringGrid* partner = SyncGrid().Grid();
    if (!partner || partner == SyncingGrid || SyncingGrid == this) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    if (SyncGrid().SelectionColumn() && Col() < partner->ColCount() && Col() != partner->Col())
        partner->SetCol(Col());
    if (SyncGrid().SelectionRow() && Row() < partner->RowCount() && Row() != partner->Row())
        partner->SetRow(Row());
}

void TQuillStringGrid::SyncPartnerMove(bool Column, int FromIndex, int ToIndex)
{
    TQuillStringGrid* partner = SyncGrid().Grid();
    if (!partner || partner == SyncingGrid || SyncingGrid == this) return;
    if (!(Column ? SyncGrid().MoveColumn() : SyncGrid().MoveRow())) return;
    const int count = Column ? partner->ColCount() : partner->RowCount();
    if (FromIndex >= count || ToIndex >= count) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    if (Column) partner->MoveColumn(FromIndex, ToIndex);
    else partner->MoveRow(FromIndex, ToIndex);
}

void TQuillStringGrid::FollowTopLeft()
{
    RepaintFooterPanel();
    CellControlsUpdate(false);
    SyncPartnerTopLeft();
}

namespace {

// With horizontal scrolling shared, the partner's columns keep this grid's
// widths, so that its columns stay under this grid's columns.
void SyncPartnerColWidths(TQuillStringGrid& Grid, TSyncGrid& Sync)
{
    TQuillStringGrid* partner = Sync.Grid();
    if (!partner || !Sync.ScrollHorizontal() || partner == SyncingGrid || SyncingGrid == &Grid) return;
    SyncingGrid = partner;
    const rtl::ScopeExit done([] { SyncingGrid = nullptr; });
    const int count = std::min(Grid.ColCount(), partner->ColCount());
    for (int c = 0; c < count; ++c)
        if (partner->ColWidths(c) != Grid.ColWidths(c)) partner->SetColWidths(c, Grid.ColWidths(c));
}

} // namespace

void TQuillStringGrid::FollowSizes()
{
    RepaintFooterPanel();
    CellControlsUpdate(false);
    SyncPartnerColWidths(*this, SyncGrid());
}

TCanvas* TQuillStringGrid::FooterCanvas() const { return FooterPanel() ? FooterPanel()->Canvas() : nullptr; }

void TQuillStringGrid::RepaintFooterPanel()
{
    if (TFooterPanel* panel = FooterPanel(); panel && panel->Visible()) panel->Invalidate();
}
