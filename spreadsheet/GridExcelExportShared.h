// What the export's sources share: the cells they write, the looks and the formulas.
#pragma once

#include "grid/base/CellProperties.h"
#include "grid/util/GridEnums.h"
#include "xlsAdapter/qorUVyxFormats.h"

namespace spreadsheet::excel_export {

// The spreadsheet grid's state of a formula cell whose computation failed.
constexpr int CellInError = 2;

inline bool HasSpan(const TCellProperties* Props)
{
    return Props && (Props->CellSpanX() > 0 || Props->CellSpanY() > 0);
}

inline TVVyxAlignment SheetVAlignment(TVAlignment Alignment)
{
    return Alignment == vtaTop ? fva_top : Alignment == vtaCenter ? fva_center : fva_bottom;
}

} // namespace spreadsheet::excel_export
