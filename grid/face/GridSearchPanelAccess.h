// The grid's answers to its find panel's controller.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/interact/SearchPanelOwner.h"

class TQuillStringGrid::TSearchPanelAccess final : public grid::TSearchPanelOwner {
public:
    explicit TSearchPanelAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}

    TFindParams PanelFindParams(bool Typing) override { return FGrid.SearchPanelParams(Typing); }

private:
    TQuillStringGrid& FGrid;
};
