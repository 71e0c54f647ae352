// Values of the .xls workbook format that the grid's import reads and its export writes.
#pragma once


namespace spreadsheet {

// Bits of a sheet's print options.
inline constexpr int PrintOptionPortrait = 2;
inline constexpr int PrintOptionNoPrinterSettings = 4;
// Fill patterns of a cell format.
inline constexpr int NoFillPattern = 1;
inline constexpr int SolidPattern = 2;
// The deepest outline level a row or column may have.
inline constexpr int DeepestOutlineLevel = 7;

} // namespace spreadsheet
