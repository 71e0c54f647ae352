// The sheets of a file as spreadsheet grids bound by their names, so that a formula of one reads
// the others: what gridconv converts, and what gridview computes a workbook's formulas with.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "spreadsheet/QuillPars.h"
#include "tools/common/AnyGridFile.h"

class TQuillSpreadGrid;
class TQuillStringGrid;

namespace tools {

class TBoundSheets {
public:
    TBoundSheets();
    ~TBoundSheets();
    TBoundSheets(const TBoundSheets&) = delete;
    TBoundSheets& operator=(const TBoundSheets&) = delete;

    // A new sheet of that name, after the others: a grid without fixed rows or columns that keeps
    // every line of a cell and shows a failed formula as the workbook's error value (#DIV/0!).
    TQuillSpreadGrid& Add(const std::string& Name);
    // Every sheet of a workbook, each with how its cells look; returns what the grids could not
    // keep as the file has it, a line per cell. A file of another format adds no sheet.
    std::vector<std::string> AddWorkbookSheets(const std::string& FileName);
    // The workbook file the sheets were read from, as read; none for a file of another format.
    const TWorkbookKept& Kept() const noexcept { return FKept; }
    // Computes every formula of every sheet, each after the cells it reads on whichever sheet; a
    // cell past a sheet's stored data is an empty cell to the formulas of every sheet.
    void Compute();

    bool Empty() const noexcept { return FNamed.empty(); }
    const std::vector<std::pair<std::string, TQuillStringGrid*>>& Named() const noexcept { return FNamed; }
    TQuillSpreadGrid& Sheet(size_t Index) const { return *FGrids[Index]; }

private:
    TGridBinder FBinder;
    std::vector<std::unique_ptr<TQuillSpreadGrid>> FGrids;
    std::vector<std::pair<std::string, TQuillStringGrid*>> FNamed;
    TWorkbookKept FKept;
};

} // namespace tools
