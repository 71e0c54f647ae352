// gridconv: reads a file into a spreadsheet grid and writes it in another format, each by
// extension; binary workbooks (.xls) go through the workbook bridge, formulas with their results.
// Every format keeps a formula as its text; a workbook also stores the value it computes to.
#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "spreadsheet/QuillSprd.h"
#include "tools/common/AnyGridFile.h"

#include <cstring>
#include <iostream>
#include <string>

namespace {

void PrintUsage(std::ostream& Out)
{
    Out << "usage: gridconv [--delimiter C] IN OUT\n"
                 "Reads IN into a spreadsheet grid and writes OUT, each in the format its extension names ("
              << tools::AnyGridFileMask()
              << ").\n"
                 "Formulas stay formulas: a .xls workbook stores each with its computed result (an error as the\n"
                 "workbook's error code), every other format writes the formula text. CSV is written as UTF-8\n"
                 "with a byte-order mark.\n";
}

int Usage()
{
    PrintUsage(std::cerr);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    char delimiter = '\0';
    std::string files[2];
    int fileCount = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage(std::cout);
            return 0;
        }
        if (std::strcmp(argv[i], "--delimiter") == 0) {
            if (i + 1 >= argc) return Usage();
            const std::string value = argv[++i];
            if (value.size() != 1 && value != "\\t" && value != "tab") return Usage();
            delimiter = value.size() == 1 ? value[0] : '\t';
        } else if (fileCount < 2) {
            files[fileCount++] = argv[i];
        } else {
            return Usage();
        }
    }
    if (fileCount != 2) return Usage();

    backend::InstallHeadlessBackend();
    try {
        TQuillSpreadGrid grid(nullptr);
        grid.SetFixedRows(0);
        grid.SetFixedCols(0);
        grid.SetColCount(1);
        grid.SetRowCount(1);
        grid.SetDelimiter(delimiter);
        // Files keep every line of a cell; a converter must not cut them.
        grid.SetMultiLineCells(true);
        tools::LoadAnyGridFile(grid, files[0]);
        tools::SaveAnyGridFile(grid, files[1]);
    } catch (const std::exception& e) {
        std::cerr << "gridconv: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
