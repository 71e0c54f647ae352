// A spreadsheet program standing in for a real one in the grid's exchanges with it (export,
// import, a dropped workbook), registered while the stand-in's registration lives. Every
// workbook holds one sheet, "Sheet1", with the used range and values a test gives; what the
// grid asked of it is recorded.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/files/OfficeApps.h"

namespace grid_test {

// A value the sheet holds, at a row and column counted from 1.
struct TSheetValue {
    int Row;
    int Col;
    std::string Text;
};

// What the grid asked of every instance started: the workbooks opened, and the rows of values
// written, each value followed by "|" and each row by a line break.
struct TSpreadsheetRecord {
    std::vector<std::string> Opened;
    std::string Written;
};

class TSpreadsheetStandIn final : public grid::TSpreadsheetApp {
public:
    TSpreadsheetStandIn(std::string UsedRange, std::vector<TSheetValue> Values, TSpreadsheetRecord& Record)
        : FUsedRange(std::move(UsedRange)), FValues(std::move(Values)), FRecord(Record)
    {
    }
    void OpenWorkbook(const std::string& FileName) override
    {
        FRecord.Opened.push_back(FileName);
        ++FWorkbooks;
    }
    void AddWorkbook() override { ++FWorkbooks; }
    int WorkbookCount() const override { return FWorkbooks; }
    int SheetCount() override { return 1; }
    std::string SheetName(int) override { return "Sheet1"; }
    int ActiveSheet() override { return 1; }
    void SetActiveSheet(int) override {}
    void AddSheet(const std::string&) override {}
    std::string UsedRangeAddress() override { return FUsedRange; }
    void ForEachValue(int, int, int, int, const TCellVisit& Visit) override
    {
        for (const TSheetValue& value : FValues) Visit(value.Row, value.Col, Variant(value.Text));
    }
    void SetRangeValue(const std::string&, const std::vector<std::vector<std::string>>& Values) override
    {
        for (const auto& row : Values) {
            for (const std::string& value : row) FRecord.Written += value + "|";
            FRecord.Written += "\n";
        }
    }
    int ActiveCellRow() override { return 1; }
    void MarkSaved() override {}
    void Save() override {}
    void SaveAs(const std::string&) override {}
    void Close(bool) override {}
    void Quit() override {}

private:
    std::string FUsedRange;
    std::vector<TSheetValue> FValues;
    TSpreadsheetRecord& FRecord;
    int FWorkbooks = 0;
};

// The stand-in is the spreadsheet program each exchange starts, until this goes.
class TRegisteredSpreadsheet {
public:
    TRegisteredSpreadsheet(std::string UsedRange, std::vector<TSheetValue> Values)
    {
        grid::RegisterSpreadsheetApp([this, UsedRange = std::move(UsedRange), Values = std::move(Values)] {
            return std::make_unique<TSpreadsheetStandIn>(UsedRange, Values, Record);
        });
    }
    ~TRegisteredSpreadsheet() { grid::RegisterSpreadsheetApp(nullptr); }
    TRegisteredSpreadsheet(const TRegisteredSpreadsheet&) = delete;
    TRegisteredSpreadsheet& operator=(const TRegisteredSpreadsheet&) = delete;

    TSpreadsheetRecord Record;
};

} // namespace grid_test
