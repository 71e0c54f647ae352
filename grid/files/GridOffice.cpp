// Sheets read from and written to the registered spreadsheet application.
#include "grid/files/GridFiles.h"

#include "grid/files/ExportSize.h"
#include "grid/files/OfficeApps.h"

#include "platform/classes/StringList.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <optional>

namespace grid {

namespace {

// Moves sheets between workbooks and the grid through a spreadsheet application that a registered
// function starts. Each operation starts its own application and quits it through a scope guard,
// also when an exception ends the work. A load sizes the grid from the sheet's used range and then
// fills it value by value, while a save gathers all texts first and hands them over as one range.
// A starter must be registered beforehand, or the operations throw.
TSpreadsheetAppStarter& Starter()
{
    static TSpreadsheetAppStarter starter;
    return starter;
}

std::unique_ptr<TSpreadsheetApp> StartOrFail()
{
    // Null covers both cases: no starter registered, and a starter that returned no application.
    std::unique_ptr<TSpreadsheetApp> app = StartSpreadsheetApp();
    if (!app) throw EQuillGridError("Excel OLE server not found");
    return app;
}

// Column letters of any length: 1 is A, 27 is AA.
std::string ColumnLetters(int Col)
{
    std::string letters;
    // The digits run from 1 to 26 with no zero, hence the Col - 1 in both places. For 28, 27 % 26
    // gives B and 27 / 26 leaves 1, which gives A in front: "AB". Zero or less gives an empty
    // text.
    for (; Col > 0; Col = (Col - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (Col - 1) % 26));
    return letters;
}

bool IsAsciiLetterChar(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

struct TCellAddress {
    std::optional<int> Col, Row;
};

// "A1", "$A$1", "AB12" or, for whole rows, "12".
TCellAddress ParseCellAddress(std::string_view Part)
{
    TCellAddress a;
    std::string text;
    for (char ch : Part)
        if (ch != '$') text += ch;
    size_t i = 0;
    int col = 0;
    // The bound stops a long run of letters before col * 26 could overflow an int.
    while (i < text.size() && IsAsciiLetterChar(text[i]) && col <= 1000000) {
        // Clearing bit 0x20 turns a lower-case letter into its capital. "AB" counts as 1, then 1 *
        // 26 + 2 = 28.
        col = col * 26 + ((text[i] & ~0x20) - 'A' + 1);
        ++i;
    }
    if (i > 0) a.Col = col;
    int row = 0;
    // All that follows the letters must be one positive number, or Row stays empty.
    if (i < text.size() && TryStrToInt(text.substr(i), row) && row > 0) a.Row = row;
    return a;
}

// Corners are one-based and inclusive. While Known is false the corners mean nothing, and a load
// neither resizes the grid nor reads a value.
struct TUsedRange {
    int Col1 = 1, Row1 = 1, Col2 = 1, Row2 = 1;
    bool Known = false;
};

TUsedRange ParseUsedRange(const std::string& Address)
{
    TUsedRange range;
    const size_t colon = Address.find(':');
    if (colon == std::string::npos) {
        const TCellAddress cell = ParseCellAddress(Address);
        // An address with neither colon nor dollar sign counts as the single cell A1, the default
        // corners.
        if (Address.find('$') == std::string::npos) {
            range.Known = true;
            return range;
        }
        if (cell.Col && cell.Row) {
            range = {*cell.Col, *cell.Row, *cell.Col, *cell.Row, true};
        }
        return range;
    }
    const TCellAddress first = ParseCellAddress(std::string_view(Address).substr(0, colon));
    const TCellAddress last = ParseCellAddress(std::string_view(Address).substr(colon + 1));
    // Whole rows name no columns, so "$3:$7" becomes columns 1 to 256 of rows 3 to 7.
    if (!first.Col && !last.Col && first.Row && last.Row) {
        range = {1, *first.Row, 256, *last.Row, true};
        return range;
    }
    if (first.Col && first.Row && last.Col && last.Row) range = {*first.Col, *first.Row, *last.Col, *last.Row, true};
    return range;
}

} // namespace

// The cursor found here is put back by the destructor, so nested hourglasses must end in reverse
// order, as locals do. Without a Screen both do nothing.
THourGlass::THourGlass() : FSaved(Screen ? Screen->Cursor() : crDefault)
{
    if (Screen) Screen->SetCursor(crHourGlass);
}

THourGlass::~THourGlass()
{
    if (Screen) Screen->SetCursor(FSaved);
}

void RegisterSpreadsheetApp(TSpreadsheetAppStarter StarterFunction) { Starter() = std::move(StarterFunction); }

std::unique_ptr<TSpreadsheetApp> StartSpreadsheetApp()
{
    return Starter() ? Starter()() : nullptr;
}

std::unique_ptr<TStringList> files::TGridFiles::GetXLSSheets(const std::string& FileName)
{
    THourGlass hourGlass;
    auto list = std::make_unique<TStringList>();
    std::unique_ptr<TSpreadsheetApp> app = StartOrFail();
    // Declared after app, so it runs while the application object still exists, and before the
    // cursor is restored.
    rtl::ScopeExit quit([&] { app->Quit(); });
    app->OpenWorkbook(FileName);
    for (int i = 1; i <= app->SheetCount(); ++i) list->Add(app->SheetName(i));
    app->MarkSaved();
    return list;
}

void files::TGridFiles::LoadFromXLSSheet(const std::string& Filename, const std::string& SheetName)
{
    THourGlass hourGlass;
    TGridFileOwner& owner = *FOwner;
    // Set up before anything can fail, so the notice goes out after a failed load too. The counts
    // are read when it runs and thus give the new size.
    rtl::ScopeExit changed([&] { owner.CellsChanged(TRect{0, 0, owner.Lines.ColCount() - 1, owner.Lines.RowCount() - 1}); });
    std::unique_ptr<TSpreadsheetApp> app = StartOrFail();
    rtl::ScopeExit quit([&] { app->Quit(); });
    app->OpenWorkbook(Filename);
    if (!SheetName.empty()) {
        // Sheets are numbered from 1, which leaves 0 to mean not found.
        int found = 0;
        for (int i = 1; i <= app->SheetCount(); ++i)
            if (app->SheetName(i) == SheetName) found = i;
        if (found == 0) throw EQuillGridError("Excel worksheet " + SheetName + " not found");
        app->SetActiveSheet(found);
    }
    const TUsedRange range = ParseUsedRange(app->UsedRangeAddress());
    // When fixed cells are not part of the file, the values land beyond them. With one fixed
    // column left out and a used range of columns 2 to 4, the grid gets 4 - 2 + 1 + 1 = 4 columns
    // and sheet column 3 goes to grid column 1 + 3 - 2 = 2.
    const int colOffset = owner.Shape.SavesFixedCols() ? 0 : owner.Lines.FixedCols();
    const int rowOffset = owner.Shape.SavesFixedRows() ? 0 : owner.Lines.FixedRows();
    if (range.Known) {
        // Read before the resize and set again after it, each only if at least one column or row
        // stays unfixed.
        const int fixedCols = owner.Lines.FixedCols(), fixedRows = owner.Lines.FixedRows();
        owner.SetColCount(range.Col2 - range.Col1 + 1 + colOffset);
        owner.SetRowCount(range.Row2 - range.Row1 + 1 + rowOffset);
        if (fixedCols < owner.Lines.ColCount()) owner.SetFixedCols(fixedCols);
        if (fixedRows < owner.Lines.RowCount()) owner.SetFixedRows(fixedRows);
    }
    try {
        if (range.Known)
            app->ForEachValue(range.Row1, range.Col1, range.Row2, range.Col2,
                              [&](int Row, int Col, const Variant& v) {
                                  // Empty, null and error values are not passed on, so their grid
                                  // cells are not written.
                                  if (v.IsEmpty() || v.IsNull() || v.VarType() == varError) return;
                                  owner.DoLoadCell(colOffset + Col - range.Col1, rowOffset + Row - range.Row1,
                                                   v.AsString());
                              });
    } catch (const std::exception&) {
        // Exceptions from storing a cell end up here too, and cells already filled are not taken
        // back.
        throw Exception("Incorrect XLS file");
    }
    app->Close(false);
}

void files::TGridFiles::SaveToXLSSheet(const std::string& Filename, const std::string& SheetName, bool CreateNewSheet)
{
    TGridFileOwner& owner = *FOwner;
    // Hidden columns are left out. The size check comes next, so that a table too large fails
    // before an application is started.
    const TSaveArea area = owner.SaveArea(false);
    files::CheckTableSize(area.ColCount(), area.RowCount(), Filename);
    THourGlass hourGlass;
    std::unique_ptr<TSpreadsheetApp> app = StartOrFail();
    rtl::ScopeExit quit([&] { app->Quit(); });
    bool opened = false;
    int startRow = 1;
    if (!SheetName.empty()) {
        // An existing workbook that cannot be read is an error, never replaced by a new one.
        if (FileExists(Filename)) {
            app->OpenWorkbook(Filename);
            opened = true;
        } else {
            app->AddWorkbook();
        }
        int found = 0;
        for (int i = 1; i <= app->SheetCount(); ++i)
            if (app->SheetName(i) == SheetName) found = i;
        if (found)
            app->SetActiveSheet(found);
        else
            app->AddSheet(SheetName);
    } else if (CreateNewSheet || app->WorkbookCount() == 0) {
        app->AddWorkbook();
        app->SetActiveSheet(1);
    } else {
        // Without a sheet name or a wish for a new sheet, the table goes into the active sheet,
        // from the active cell's row down but still from column A.
        startRow = app->ActiveCellRow();
    }
    std::vector<std::vector<std::string>> values;
    const files::TMergedTexts merged(owner, FModel, area);
    owner.ExportNotification(esExportStart, -1);
    for (int r = area.FirstRow; r <= owner.Lines.RowCount() - 1; ++r) {
        owner.ExportNotification(esExportNextRow, r);
        auto& row = values.emplace_back();
        for (int c = area.FirstCol; c <= owner.Lines.ColCount() - 1; ++c) {
            // A cell that merged does not write still adds an empty text, which keeps all rows
            // equally long for the range.
            std::string text;
            if (merged.Writes(c, r))
                owner.GetSaveCellText(owner.Lines.RealColIndex(c), r, text);
            // CR LF becomes a lone LF, the line break Excel uses inside a cell.
            std::erase(text, '\r');
            row.push_back(std::move(text));
        }
    }
    owner.ExportNotification(esExportDone, -1);
    // With no cells there is no range to name, but the workbook is still saved. Three columns and
    // four rows from row 5 give "A5:C8".
    if (!values.empty() && !values.front().empty()) {
        const int cols = static_cast<int>(values.front().size());
        const std::string range = "A" + std::to_string(startRow) + ":" + ColumnLetters(cols) +
                                  std::to_string(startRow + static_cast<int>(values.size()) - 1);
        app->SetRangeValue(range, values);
    }
    if (opened)
        app->Save();
    else
        app->SaveAs(Filename);
}

} // namespace grid
