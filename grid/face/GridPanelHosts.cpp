// The grid's answers to the strips under its cells, as controls.
#include "grid/interact/PanelHosts.h"

#include "grid/QuillGrid.h"

namespace grid {

namespace {

class TSearchPanelHostAccess final : public TSearchPanelHost {
public:
    explicit TSearchPanelHostAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}

    TQuillStringGrid* Grid() override { return &FGrid; }
    TWinControl& Window() override { return FGrid; }
    void FocusGrid() override
    {
        if (FGrid.CanFocus()) FGrid.SetFocus();
    }
    TColor GridLineColor() override { return FGrid.GridLineColor(); }
    void RaiseCreatedSearchFooter() override
    {
        if (FGrid.OnCreatedSearchFooter) FGrid.OnCreatedSearchFooter(&FGrid);
    }

private:
    TQuillStringGrid& FGrid;
};

} // namespace

std::unique_ptr<TSearchPanelHost> SearchPanelHostOf(TComponent* Owner)
{
    auto* grid = dynamic_cast<TQuillStringGrid*>(Owner);
    if (!grid) return nullptr;
    return std::make_unique<TSearchPanelHostAccess>(*grid);
}

} // namespace grid
