// What the footer strip's controller asks of its grid beyond the grid's
// public face.
#pragma once

#include "grid/util/GridEnums.h"

namespace grid {

class TFooterPanelOwner {
public:
    virtual ~TFooterPanelOwner() = default;
    // The calculation the footer cell (the grid's last row) of column ACol
    // holds; acNONE when that cell has no properties.
    virtual TColumnCalcType FooterCalc(int ACol) = 0;
    // The grid keeps its last row out of its cells while the strip shows it.
    virtual void SetHideLastRow(bool Value) = 0;
};

} // namespace grid
