#include "tools/common/BoundSheets.h"

#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "tools/common/AnyGridFile.h"

namespace tools {

TBoundSheets::TBoundSheets() : FBinder(nullptr) {}

TBoundSheets::~TBoundSheets()
{
    for (auto& grid : FGrids) grid->SetBinder(nullptr);
}

TQuillSpreadGrid& TBoundSheets::Add(const std::string& Name)
{
    auto grid = std::make_unique<TQuillSpreadGrid>(nullptr);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    // Without fixed rows and columns there are no headers, and the first row and column hold
    // cells aligned as the file has them, not centred like headers.
    grid->SetAutoHeaders(false);
    grid->SetColCount(1);
    grid->SetRowCount(1);
    // Files keep every line of a cell; a converter must not cut them.
    grid->SetMultiLineCells(true);
    // A file's text is written as the text it is, tags and all: a page escapes "<p>", as a
    // document keeps it.
    grid->SetEnableHTML(false);
    // A page or a document shows a failed formula as the workbook's error value (#DIV/0!), as
    // the viewer and the calculator do; an error of no known kind says only that it is one.
    grid->SetErrorDisplay(edErrorValue);
    grid->SetErrorText("#ERROR!");
    // A result shows with the digits it has, as in the viewer's cell (0.125, 3), not cut or
    // padded to two decimals (0.13, 3.00).
    grid->SetCellFormat("%g");
    FGrids.push_back(std::move(grid));
    FNamed.emplace_back(Name, FGrids.back().get());
    // A formula naming its own sheet (Sheet1!A1) reads it as any other; a file of one sheet
    // answers to the name its workbook is written with.
    TGridBinderItem* item = FBinder.Grids().Add();
    item->SetName(Name);
    item->SetGrid(FGrids.back().get());
    return *FGrids.back();
}

std::vector<std::string> TBoundSheets::AddWorkbookSheets(const std::string& FileName)
{
    return LoadWorkbookSheets(
        FileName, [this](const std::string& Name) -> TQuillStringGrid& { return Add(Name); }, &FKept);
}

void TBoundSheets::Compute()
{
    if (FGrids.empty()) return;
    for (auto& grid : FGrids) grid->SetBinder(&FBinder);
    for (auto& grid : FGrids) spreadsheet::MakeRoomForNamedCells(*grid);
    FGrids.front()->RecalcBoundGrids();
}

} // namespace tools
