// Values of the .xls workbook format that the grid's import reads and its export writes.
#pragma once

#include <cmath>

namespace spreadsheet {

// Bits of a sheet's print options.
inline constexpr int PrintOptionPortrait = 2;
inline constexpr int PrintOptionNoPrinterSettings = 4;
// Fill patterns of a cell format.
inline constexpr int NoFillPattern = 1;
inline constexpr int SolidPattern = 2;
// The deepest outline level a row or column may have.
inline constexpr int DeepestOutlineLevel = 7;

// Round half to even, as every unit conversion between the grid and the workbook does.
inline int RoundEven(long double Value) { return static_cast<int>(std::nearbyint(Value)); }

} // namespace spreadsheet
