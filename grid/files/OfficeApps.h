// The office applications the grid exchanges sheets with. A program that has
// one registers it at start; without one the grid's exchange operations fail
// with their "server not found" messages.
#pragma once

#include "platform/rtl/Variant.h"
#include "platform/ui/Controls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace grid {

// What the grid asks of a spreadsheet application: workbooks, their sheets,
// a sheet's used range, the values it holds, and values written a range at a time.
// Sheets count from 1; a range is an absolute address such as $A$1:$D$20.
class TSpreadsheetApp {
public:
    virtual ~TSpreadsheetApp() = default;
    virtual void OpenWorkbook(const std::string& FileName) = 0;
    virtual void AddWorkbook() = 0;
    virtual int WorkbookCount() const = 0;
    virtual int SheetCount() = 0;
    virtual std::string SheetName(int Index) = 0;
    virtual int ActiveSheet() = 0;
    virtual void SetActiveSheet(int Index) = 0;
    // Adds a worksheet named Name after the others and makes it active.
    virtual void AddSheet(const std::string& Name) = 0;
    virtual std::string UsedRangeAddress() = 0;
    // Calls Visit with each cell of the active sheet between the corners (rows and columns
    // from 1) that holds a value, row by row: the work follows the cells the sheet holds,
    // not the area between its first and last cell.
    using TCellVisit = std::function<void(int Row, int Col, const Variant& Value)>;
    virtual void ForEachValue(int Row1, int Col1, int Row2, int Col2, const TCellVisit& Visit) = 0;
    virtual void SetRangeValue(const std::string& Range, const std::vector<std::vector<std::string>>& Values) = 0;
    virtual int ActiveCellRow() = 0;
    virtual void MarkSaved() = 0;
    virtual void Save() = 0;
    virtual void SaveAs(const std::string& FileName) = 0;
    virtual void Close(bool SaveChanges) = 0;
    virtual void Quit() = 0;
};

// The hourglass while an exchange runs, the previous cursor after it however it ends.
class THourGlass {
public:
    THourGlass();
    ~THourGlass();
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    TCursor FSaved;
};

// Starts a new instance of the registered application; null when none is registered.
using TSpreadsheetAppStarter = std::function<std::unique_ptr<TSpreadsheetApp>()>;
void RegisterSpreadsheetApp(TSpreadsheetAppStarter Starter);
std::unique_ptr<TSpreadsheetApp> StartSpreadsheetApp();

} // namespace grid
