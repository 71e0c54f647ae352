// What the footer strip's controller asks of its grid: the floating footer
// it follows, the footer cells' calculations, the fixed footer row, the
// grid's repaint and the strip itself.
#pragma once

#include "grid/util/GridEnums.h"

class TFloatingFooter;
class TFooterPanel;

namespace grid {

class TFooterPanelOwner {
public:
    virtual ~TFooterPanelOwner() = default;
    virtual TFloatingFooter& FloatingFooter() = 0;
    // The calculation the footer cell (the grid's last row) of column ACol
    // holds; acNONE when that cell has no properties.
    virtual TColumnCalcType FooterCalc(int ACol) = 0;
    // Gives the footer cell of column ACol the calculation, which recounts it.
    virtual void SetFooterCalc(int ACol, TColumnCalcType Value) = 0;
    // The grid keeps its last row out of its cells while the strip shows it.
    virtual void SetHideLastRow(bool Value) = 0;
    virtual void SetFixedFooters(int Value) = 0;
    virtual void Invalidate() = 0;
    // A new strip under the grid, owned by the grid.
    virtual TFooterPanel* MakePanel() = 0;
};

} // namespace grid
