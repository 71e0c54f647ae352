#include "tools/common/AnyGridFile.h"

#include <functional>

#include "grid/QuillGrid.h"
#include "grid/files/GridFileFormats.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "tools/common/EveryRowShown.h"

namespace tools {

namespace {

bool IsWorkbook(const std::string& FileName) { return UpperCase(ExtractFileExt(FileName)) == ".XLS"; }

// The bridge between the grid and a workbook, placing the sheet at the grid's first cell.
void WithWorkbook(TQuillStringGrid& Grid, const std::function<void(TQuillGridExcelIO&)>& Use)
{
    TQuillGridExcelIO workbook(nullptr);
    workbook.SetQuillStringGrid(&Grid);
    workbook.SetGridStartRow(0);
    workbook.SetGridStartCol(0);
    workbook.Options().SetExportOverwrite(omAlways);
    Use(workbook);
}

} // namespace

void LoadAnyGridFile(TQuillStringGrid& Grid, const std::string& FileName)
{
    if (IsWorkbook(FileName)) WithWorkbook(Grid, [&](TQuillGridExcelIO& w) { w.XLSImport(FileName); });
    else grid::files::LoadGridFile(Grid, FileName);
}

void SaveAnyGridFile(TQuillStringGrid& Grid, const std::string& FileName)
{
    // The grid's writers take the rows shown; a file saved while a filter is on must not lose the others.
    WithEveryRowShown(Grid, [&] {
        if (IsWorkbook(FileName)) WithWorkbook(Grid, [&](TQuillGridExcelIO& w) { w.XLSExport(FileName); });
        else grid::files::SaveGridFile(Grid, FileName);
    });
}

bool ReadableGridFile(const std::string& FileName)
{
    return IsWorkbook(FileName) || grid::files::ReadableGridFile(FileName);
}

std::string AnyGridFileMask() { return grid::files::GridFileMask() + ";*.xls"; }

} // namespace tools
