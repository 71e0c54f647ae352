// The partner grid (SyncGrid) that follows this grid's scrolling, column
// widths and current cell, and the footer strip that follows the view.
#include "grid/QuillGrid.h"

#include "grid/interact/FooterPanel.h"
#include "grid/interact/PointerController.h"

void TQuillStringGrid::SyncPartnerChanged(TQuillStringGrid* Old, TQuillStringGrid* New)
{
    // The partner is a plain reference: freeing it must clear it here.
    if (Old && !Old->ComponentState().Contains(csDestroying)) RemoveFreeNotification(Old);
    if (New) FreeNotification(New);
}

void TQuillStringGrid::SyncPartnerTopLeft() { PointerController().SyncPartnerTopLeft(); }
void TQuillStringGrid::SyncPartnerCell() { PointerController().SyncPartnerCell(); }

void TQuillStringGrid::SyncPartnerMove(bool Column, int FromIndex, int ToIndex)
{
    PointerController().SyncPartnerMove(Column, FromIndex, ToIndex);
}

void TQuillStringGrid::FollowTopLeft()
{
    RepaintFooterPanel();
    CellControlsUpdate(false);
    SyncPartnerTopLeft();
}

void TQuillStringGrid::FollowSizes()
{
    RepaintFooterPanel();
    CellControlsUpdate(false);
    PointerController().SyncPartnerColWidths();
}

TCanvas* TQuillStringGrid::FooterCanvas() const { return FooterPanel() ? FooterPanel()->Canvas() : nullptr; }

void TQuillStringGrid::UpdateFooterRow()
{
    if (TFooterPanel* panel = FooterPanel()) panel->ValuesChanged();
}

void TQuillStringGrid::RepaintFooterPanel()
{
    if (TFooterPanel* panel = FooterPanel(); panel && panel->Visible()) panel->Invalidate();
}
