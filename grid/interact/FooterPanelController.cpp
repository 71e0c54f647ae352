// The footer strip's life: made with the grid, placed and sized as
// FloatingFooter says, and answering the footer's calculations and repaints.
#include "grid/interact/FooterPanelController.h"

#include <algorithm>

#include "grid/interact/FooterPanel.h"
#include "grid/QuillGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/interact/FooterPanelOwner.h"
#include "grid/model/FloatingFooter.h"

namespace grid {

TFooterPanelController::TFooterPanelController(TQuillStringGrid& Grid, std::unique_ptr<TFooterPanelOwner> Owner)
    : G(Grid), FOwner(std::move(Owner)), FPanel(new TFooterPanel(&Grid))
{
    Connect();
}

TFooterPanelController::~TFooterPanelController()
{
    TFloatingFooter& footer = G.FloatingFooter();
    footer.SetGridAccess({});
    footer.OnChange = nullptr;
    footer.OnStyleChange = nullptr;
    delete FPanel;
}

void TFooterPanelController::Connect()
{
    TFloatingFooter& footer = G.FloatingFooter();
    footer.SetGridAccess({
        [this](int ACol) { return FOwner->FooterCalc(ACol); },
        [this](int ACol, TColumnCalcType Value) {
            G.GetCellProperties(ACol, G.RowCount() - 1)->SetCalcType(Value);
            G.CellValueChanged(ACol, G.RowCount() - 1);
        },
        [this] { FPanel->Invalidate(); },
        [this] { SizeStrip(); },
    });
    footer.OnChange = [this](TObject*) { RepaintBoth(); };
    footer.OnStyleChange = [this](TObject*) {
        FOwner->SetHideLastRow(ShowsLastRow());
        RepaintBoth();
    };
}

bool TFooterPanelController::ShowsLastRow() const
{
    const TFloatingFooter& footer = G.FloatingFooter();
    return footer.Visible() && footer.FooterStyle() == fsFixedLastRow;
}

void TFooterPanelController::SizeStrip()
{
    const TFloatingFooter& footer = G.FloatingFooter();
    FPanel->SetHeight(footer.Visible() ? std::max(footer.Height() - 1, 0) : 0);
    FPanel->SetShowHint(footer.ShowHint());
}

void TFooterPanelController::RepaintBoth()
{
    G.Invalidate();
    FPanel->Invalidate();
}

void TFooterPanelController::ApplyLayout()
{
    SizeStrip();
    FPanel->SetVisible(G.FloatingFooter().Visible());
    const bool lastRow = ShowsLastRow();
    G.SetFixedFooters(lastRow ? 1 : 0);
    FOwner->SetHideLastRow(lastRow);
    G.Invalidate();
}

} // namespace grid
