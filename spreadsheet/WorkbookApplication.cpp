/*
 * Lets the grid open, read, fill and save workbooks in-process by putting its spreadsheet
 * application interface over the engine's TXLSFile. One object holds at most one workbook: opening
 * or adding one builds a fresh engine file, and closing or quitting drops it. The calls that read
 * or write sheets reach it through Book(), which throws while there is none, so a workbook must be
 * opened or added first. Cells are read and written on the engine's active sheet, which FActive
 * mirrors so that it can be put back after a detour.
 */
#include "spreadsheet/WorkbookApplication.h"

#include "grid/files/OfficeApps.h"
#include "platform/classes/FileSave.h"
#include "platform/rtl/Exceptions.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include <algorithm>
#include <memory>

namespace spreadsheet {

namespace {

// "A1:D20" (with or without "$") as 1-based corners.
void ParseRange(const std::string& Range, int& Row1, int& Col1, int& Row2, int& Col2)
{
    const auto corner = [](std::string_view Part, int& Row, int& Col) {
        Row = Col = 0;
        for (char ch : Part) {
            if (ch == '$') continue;
            // Letters are digits in base 26 with A as 1: "AB12" gives column 1 * 26 + 2 = 28 and
            // row 12. Lower-case letters are rejected.
            if (ch >= 'A' && ch <= 'Z') Col = Col * 26 + (ch - 'A' + 1);
            else if (ch >= '0' && ch <= '9' && Row < 10000000) Row = Row * 10 + (ch - '0');
            else throw Exception("Invalid range: " + std::string(Part));
        }
        // A part without letters or without digits leaves a zero here, so "A", "12" and an empty
        // text all throw.
        if (Row < 1 || Col < 1) throw Exception("Invalid range: " + std::string(Part));
    };
    const size_t colon = Range.find(':');
    corner(std::string_view(Range).substr(0, colon), Row1, Col1);
    if (colon == std::string::npos) {
        Row2 = Row1;
        Col2 = Col1;
    } else {
        corner(std::string_view(Range).substr(colon + 1), Row2, Col2);
    }
}

class TWorkbookApplication : public grid::TSpreadsheetApp {
public:
    void OpenWorkbook(const std::string& FileName) override
    {
        Start();
        FFile->OpenFile(FileName);
        FFileName = FileName;
        FActive = 1;
    }
    void AddWorkbook() override
    {
        Start();
        FFile->NewFile(1);
        FFileName.clear();
        FActive = 1;
    }
    int WorkbookCount() const override { return FFile ? 1 : 0; }
    int SheetCount() override { return Book().SheetCount(); }
    std::string SheetName(int Index) override
    {
        // The engine names only its active sheet, so the sheet asked for is made active for a
        // moment and FActive's sheet is then restored.
        Book().SetActiveSheet(Index);
        std::string name = Book().ActiveSheetName();
        Book().SetActiveSheet(FActive);
        return name;
    }
    int ActiveSheet() override { return FActive; }
    void SetActiveSheet(int Index) override
    {
        FActive = Index;
        Book().SetActiveSheet(Index);
    }
    void AddSheet(const std::string& Name) override
    {
        const int at = Book().SheetCount() + 1;
        Book().InsertAndCopySheets(-1, at, 1);
        // The new last sheet has to be active before it is named, or the name would go to the
        // sheet that was active before.
        SetActiveSheet(at);
        Book().SetActiveSheetName(Name);
    }
    std::string UsedRangeAddress() override
    {
        const int rows = std::max(Book().MaxRow(), 1), cols = std::max(Book().MaxCol(), 1);
        if (rows == 1 && cols == 1) return "$A$1";
        return "$A$1:$" + ColNumberToLetters(cols) + "$" + std::to_string(rows);
    }
    void ForEachValue(int Row1, int Col1, int Row2, int Col2, const TCellVisit& Visit) override
    {
        // Only the cells each row stores are visited, as the bridge's import visits them.
        TXLSFile& book = Book();
        // Here i counts stored cells, not columns: a row storing only B and F has indexes 1 and 2,
        // so columns are filtered by what ColByIndex returns.
        for (int r = std::max(Row1, 1); r <= std::min(Row2, book.MaxRow()); ++r) {
            const int stored = book.ColIndexCount(r);
            for (int i = 1; i <= stored; ++i)
                if (const int c = book.ColByIndex(r, i); c >= Col1 && c <= Col2) Visit(r, c, book.GetCellValue(r, c));
        }
    }
    void SetRangeValue(const std::string& Range, const std::vector<std::vector<std::string>>& Values) override
    {
        int r1, c1, r2, c2;
        ParseRange(Range, r1, c1, r2, c2);
        // The smaller of the range and the values wins: two rows of two values put into A1:C3 fill
        // A1:B2 and leave the other cells untouched.
        for (int r = r1; r <= r2 && static_cast<size_t>(r - r1) < Values.size(); ++r) {
            const auto& row = Values[static_cast<size_t>(r - r1)];
            for (int c = c1; c <= c2 && static_cast<size_t>(c - c1) < row.size(); ++c)
                Book().SetCellString(r, c, row[static_cast<size_t>(c - c1)]);
        }
    }
    int ActiveCellRow() override { return 1; }
    void MarkSaved() override {}
    void Save() override { SaveAs(FFileName); }
    void SaveAs(const std::string& FileName) override
    {
        classes::SaveFileThrough(FileName, [&](TStream& Out) { Book().Save(true, FileName, {}, {}, &Out); });
        // Reached only once the save has returned, so one that throws leaves the earlier name for
        // Save.
        FFileName = FileName;
    }
    void Close(bool) override { FFile.reset(); }
    void Quit() override
    {
        if (FFile) FFile->Disconnect();
        FFile.reset();
    }

private:
    void Start()
    {
        FFile = std::make_unique<TXLSFile>(nullptr);
        FFile->Connect();
    }
    TXLSFile& Book()
    {
        if (!FFile) throw Exception("No workbook is open");
        return *FFile;
    }

    std::unique_ptr<TXLSFile> FFile;
    std::string FFileName;
    int FActive = 1;
};

} // namespace

void RegisterWorkbookApplication()
{
    grid::RegisterSpreadsheetApp([] { return std::make_unique<TWorkbookApplication>(); });
}

} // namespace spreadsheet
