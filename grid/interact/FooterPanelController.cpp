// The footer strip's life: made with the grid, placed and sized as
// FloatingFooter says, and answering the footer's calculations and repaints.
#include "grid/interact/FooterPanelController.h"

#include <algorithm>

#include "grid/interact/FooterPanel.h"
#include "grid/interact/FooterPanelOwner.h"
#include "grid/model/FloatingFooter.h"

namespace grid {

// Keeps the strip and the grid's footer row in step with FloatingFooter. Connect hangs callbacks
// on the footer that use FPanel, so the panel is made first, and the destructor takes them off
// before it frees the panel. A style change goes through OnStyleChange, showing or hiding through
// ApplyLayout.
TFooterPanelController::TFooterPanelController(std::unique_ptr<TFooterPanelOwner> AOwner)
    : FOwner(std::move(AOwner)), Owner(*FOwner), FPanel(Owner.MakePanel())
{
    Connect();
}

TFooterPanelController::~TFooterPanelController()
{
    TFloatingFooter& footer = Owner.FloatingFooter();
    footer.SetGridAccess({});
    footer.OnChange = nullptr;
    footer.OnStyleChange = nullptr;
    // The grid owns the strip as well, so this must run while the strip still exists.
    delete FPanel;
}

void TFooterPanelController::Connect()
{
    TFloatingFooter& footer = Owner.FloatingFooter();
    footer.SetGridAccess({
        [this](int ACol) { return Owner.FooterCalc(ACol); },
        [this](int ACol, TColumnCalcType Value) { Owner.SetFooterCalc(ACol, Value); },
        [this] { FPanel->Invalidate(); },
        [this] { SizeStrip(); },
    });
    footer.OnChange = [this](TObject*) { RepaintBoth(); };
    footer.OnStyleChange = [this](TObject*) {
        // The hidden row is settled before the repaint, so the grid is redrawn with the right set
        // of rows.
        Owner.SetHideLastRow(ShowsLastRow());
        RepaintBoth();
    };
}

bool TFooterPanelController::ShowsLastRow() const
{
    const TFloatingFooter& footer = Owner.FloatingFooter();
    return footer.Visible() && footer.FooterStyle() == fsFixedLastRow;
}

void TFooterPanelController::SizeStrip()
{
    const TFloatingFooter& footer = Owner.FloatingFooter();
    // A footer height of 21 gives a strip of 20, and std::max keeps a height of 0 from becoming
    // -1.
    FPanel->SetHeight(footer.Visible() ? std::max(footer.Height() - 1, 0) : 0);
    FPanel->SetShowHint(footer.ShowHint());
}

void TFooterPanelController::RepaintBoth()
{
    Owner.Invalidate();
    FPanel->Invalidate();
}

void TFooterPanelController::ApplyLayout()
{
    SizeStrip();
    FPanel->SetVisible(Owner.FloatingFooter().Visible());
    const bool lastRow = ShowsLastRow();
    Owner.SetFixedFooters(lastRow ? 1 : 0);
    Owner.SetHideLastRow(lastRow);
    Owner.Invalidate();
}

} // namespace grid
