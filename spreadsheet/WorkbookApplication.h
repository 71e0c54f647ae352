// The spreadsheet application the grid exchanges sheets with, standing on our
// own workbook engine: .xls files opened, read, filled and saved in-process.
#pragma once

namespace spreadsheet {

// Makes the grid's LoadFromXLS, SaveToXLS and GetXLSSheets use the engine.
void RegisterWorkbookApplication();

} // namespace spreadsheet
