// Grid export: the linked grid, or every sheet of the linked workbook, into a
// new binary workbook or into a sheet of an existing one: the file, the sheet written to,
// its print options and sizes, and its cells row by row.
#include "spreadsheet/QuillGridExcelIO.h"

#include "grid/QuillGrid.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/PrintSettings.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Numbers.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"
#include "spreadsheet/WorkbookFormatValues.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "xlsAdapter/qorUExcelAdapter.h"
#include "xlsAdapter/qorUVyxMessages.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int LastSheetRow = spreadsheet::WorkbookSheetRows;
constexpr int LastSheetCol = spreadsheet::WorkbookSheetCols;

int SheetRowHeight(int Pixels, int MY)
{
    const int v = RoundToInt((Pixels - MY) * SheetRowTwipsPerPixel);
    return v < 1 ? 0 : v;
}

int SheetColWidth(int Pixels, int MX)
{
    const int v = RoundToInt((Pixels - MX) * SheetColumnUnitsPerPixel);
    return v < 1 ? 0 : v;
}

// The columns whose empty cells were left to the sheet's default, by the grid's kind of row
// (PlainCellLookKind) and, where a handler aligns cells, their alignment: the empty cells of a
// column look alike in rows of one kind.
class TEmptyCellsLeft {
public:
    TEmptyCellsLeft(int FirstCol, int EndCol)
        : FFirst(FirstCol), FColumns(static_cast<std::size_t>(std::max(EndCol - FirstCol, 0)))
    {
    }
    bool Left(int Kind, int Col) { return Of(Kind).Cols[static_cast<std::size_t>(Col - FFirst)]; }
    void SetLeft(int Kind, int Col)
    {
        TKind& kind = Of(Kind);
        auto left = kind.Cols[static_cast<std::size_t>(Col - FFirst)];
        if (!left) ++kind.Count;
        left = true;
    }
    // Whether the empty cells of every column are left in rows of Kind.
    bool AllLeft(int Kind) { return Of(Kind).Count == FColumns; }

private:
    struct TKind {
        std::vector<bool> Cols;
        std::size_t Count = 0;
    };
    TKind& Of(int Kind)
    {
        TKind& kind = FKinds[Kind];
        if (kind.Cols.size() != FColumns) kind.Cols.resize(FColumns);
        return kind;
    }
    int FFirst;
    std::size_t FColumns;
    std::map<int, TKind> FKinds;
};

} // namespace

bool TQuillGridExcelIO::FindSheetByName(TExcelFile& File, const std::string& Name, int& Index)
{
    const std::string wanted = UpperSheetName(Name);
    for (int i = 1; i <= File.SheetCount(); ++i) {
        File.SetActiveSheet(i);
        if (UpperSheetName(File.ActiveSheetName()) == wanted) {
            Index = i;
            return true;
        }
    }
    return false;
}

void TQuillGridExcelIO::OpenWorkbookFile(TExcelFile& File, const std::string& FileName) { File.OpenFile(FileName); }

bool TQuillGridExcelIO::MayWriteFile(const std::string& FileName, bool& KeepFile)
{
    // An existing file is only ever replaced by the finished new one: the
    // workbook is written beside it and renamed over it.
    KeepFile = FileExists(FileName);
    if (!KeepFile) return true;
    switch (FOptions->ExportOverwrite()) {
    case omAlways: KeepFile = false; break;
    case omWarn:
        if (!ConfirmOverwrite || !ConfirmOverwrite(Format(FOptions->ExportOverwriteMessage(), {FileName}))) return false;
        KeepFile = false;
        break;
    case omNever: break;
    }
    return true;
}

void TQuillGridExcelIO::SaveWorkbookFile(std::unique_ptr<TExcelFile>& File, const std::string& FileName,
                                         int SelectSheet)
{
    File->SelectSheet(SelectSheet);
    classes::SaveFileThrough(FileName, [&](TStream& Out) { File->Save(true, FileName, {}, {}, &Out); });
    FreeWorkbookFile(File);
    if (FOptions->ExportShowInExcel() && ShowFile) ShowFile(FileName);
}

void TQuillGridExcelIO::ExportSheets(TExcelFile& File, const std::vector<std::string>& Names,
                                     const TSheetGridEvent& SheetGrid)
{
    const int count = static_cast<int>(Names.size());
    File.NewFile(count);
    for (int i = 1; i <= count; ++i) {
        File.SetActiveSheet(i);
        File.SetActiveSheetName(Format("_xx_@%d__%d", {i, i}));
    }
    // Every sheet has its own name before any is written: a formula names sheets written after its own.
    for (int i = 0; i < count; ++i) {
        File.SetActiveSheet(i + 1);
        File.SetActiveSheetName(Names[static_cast<size_t>(i)]);
    }
    FWorkSheetNum = count;
    FSheetTakesGridDefaults = true;
    FWorkbookTakesGridFont = true;
    for (int i = 0; i < count; ++i) {
        FWorkSheet = i + 1;
        File.SetActiveSheet(i + 1);
        FExportSheetName = Names[static_cast<size_t>(i)];
        FSheetGrid = SheetGrid(i, FExportSheetName);
        const rtl::ScopeExit shown([this] { FSheetGrid = nullptr; });
        ExportSheet(File);
    }
}

void TQuillGridExcelIO::ExportBook(TExcelFile& File, const std::vector<std::string>& Names,
                                   const std::vector<std::uintptr_t>& Keys, const TSheetGridEvent& SheetGrid)
{
    if (SavesOverRead(Keys)) {
        if (ExportOverRead(File, Names, Keys, SheetGrid)) return;
        FExportWarnings.push_back(std::string(SheetsMovedWritten));
    }
    ExportSheets(File, Names, SheetGrid);
}

void TQuillGridExcelIO::XLSExport(const std::string& FileName, const std::string& SheetName, int SheetPos,
                                  int SelectSheet, TInsertInSheet InsertInSheet)
{
    RequireGrid();
    FExportWarnings.clear();
    bool keepFile = false;
    if (!MayWriteFile(FileName, keepFile)) return;
    const bool allSheets = FQuillGridWorkbook && SheetName.empty() && SheetPos == -1;
    std::unique_ptr<TExcelFile> file = CreateWorkbookFile();
    rtl::ScopeExit freer([&] { FreeWorkbookFile(file); });

    if (allSheets) {
        const auto [names, keys] = WorkbookNamesAndKeys();
        const int remembered = FQuillGridWorkbook->ActiveSheet();
        rtl::ScopeExit restore([&] { FQuillGridWorkbook->SetActiveSheet(remembered); });
        FExportingBook = true;
        const rtl::ScopeExit exported([this] { FExportingBook = false; });
        const TSheetGridEvent sheetGrid = [this](int Sheet, const std::string&) {
            // A sheet the workbook keeps in a grid of its own is written from there: switching
            // to each would load it and save the one left, for every sheet.
            TQuillStringGrid* grid = FQuillGridWorkbook->SheetGrid(Sheet);
            if (!grid) FQuillGridWorkbook->SetActiveSheet(Sheet);
            return grid;
        };
        ExportBook(*file, names, keys, sheetGrid);
    } else {
        FSheetTakesGridDefaults = PrepareTargetSheet(*file, FileName, keepFile, SheetName, SheetPos, InsertInSheet);
        FWorkSheetNum = 1;
        FWorkSheet = 1;
        FExportSheetName = SheetName.empty() ? file->ActiveSheetName() : SheetName;
        ExportSheet(*file);
    }
    if (!SheetName.empty()) file->SetActiveSheetName(SheetName);
    SaveWorkbookFile(file, FileName, SelectSheet);
}

void TQuillGridExcelIO::XLSExportSheets(const std::string& FileName, const std::vector<std::string>& Names,
                                        const TSheetGridEvent& SheetGrid)
{
    FExportWarnings.clear();
    bool keepFile = false;
    if (!MayWriteFile(FileName, keepFile)) return;
    std::unique_ptr<TExcelFile> file = CreateWorkbookFile();
    rtl::ScopeExit freer([&] { FreeWorkbookFile(file); });
    const TSheetGridEvent sheetGrid = [&](int Sheet, const std::string& Name) {
        TQuillStringGrid* grid = SheetGrid(Sheet, Name);
        if (!grid) throw EAssertionFailed("The export has no grid for the sheet " + Name);
        return grid;
    };
    std::vector<std::uintptr_t> keys;
    for (int i = 0; i < static_cast<int>(Names.size()); ++i)
        keys.push_back(GridKey(*sheetGrid(i, Names[static_cast<size_t>(i)])));
    ExportBook(*file, Names, keys, sheetGrid);
    SaveWorkbookFile(file, FileName, 1);
}

bool TQuillGridExcelIO::PrepareTargetSheet(TExcelFile& File, const std::string& FileName, bool FileIsKept,
                                           const std::string& SheetName, int SheetPos, TInsertInSheet InsertInSheet)
{
    if (!FileIsKept) {
        File.NewFile(1);
        FWorkbookTakesGridFont = true;
        return true;
    }
    TQuillStringGrid& g = *CurrentGrid();
    OpenWorkbookFile(File, FileName);
    int index = 0;
    if (!FindSheetByName(File, SheetName, index)) {
        const int pos = SheetPos > 0 && SheetPos <= File.SheetCount() ? SheetPos : File.SheetCount() + 1;
        File.InsertAndCopySheets(-1, pos, 1);
        File.SetActiveSheet(pos);
        return true;
    }
    File.SetActiveSheet(index);
    switch (InsertInSheet) {
    case InsertInSheet_Clear: File.ClearSheet(); return true;
    case InsertInSheet_OverwriteCells: break;
    case InsertInSheet_InsertRows:
    case InsertInSheet_InsertRowsExceptFirstAndSecond: {
        const int k = InsertInSheet == InsertInSheet_InsertRows ? 0 : 1;
        const int n = g.RowCount() + (FOptions->FExportHiddenRows ? g.NumHiddenRows() : 0) - FGridStartRow - 2 * k;
        if (n > 0) File.InsertAndCopyRows(LastSheetRow, LastSheetRow, FXlsStartRow + k, n, true);
        break;
    }
    case InsertInSheet_InsertCols:
    case InsertInSheet_InsertColsExceptFirstAndSecond: {
        const int k = InsertInSheet == InsertInSheet_InsertCols ? 0 : 1;
        const int n =
            g.ColCount() + (FOptions->ExportHiddenColumns() ? g.NumHiddenColumns() : 0) - FGridStartCol - 2 * k;
        if (n > 0) File.InsertAndCopyCols(LastSheetCol, LastSheetCol, FXlsStartCol + k, n, true);
        break;
    }
    }
    return false;
}

void TQuillGridExcelIO::ExportOrientation(TExcelFile& File, TPrinterOrientation Orientation)
{
    int options = File.PrintOptions() & ~spreadsheet::PrintOptionNoPrinterSettings;
    if (Orientation == poPortrait)
        options |= spreadsheet::PrintOptionPortrait;
    else
        options &= ~spreadsheet::PrintOptionPortrait;
    File.SetPrintOptions(options);
}

void TQuillGridExcelIO::ExportPrintOptions(TExcelFile& File, TQuillStringGrid& Grid)
{
    TPrintSettings& print = Grid.PrintSettings();
    File.SetPrintScale(100);
    ExportOrientation(File, print.Orientation());
    std::string formula;
    if (print.RepeatFixedRows() && Grid.FixedRows() > 0)
        formula = "=$A$1:$" + ColNumberToLetters(LastSheetCol) + "$" + std::to_string(Grid.FixedRows());
    if (print.RepeatFixedCols() && Grid.FixedCols() > 0)
        formula += (formula.empty() ? "=" : ", ") + std::string("$A$1:$") + ColNumberToLetters(Grid.FixedCols()) +
                   "$" + std::to_string(LastSheetRow);
    if (formula.empty()) return;
    TXlsNamedRange range;
    InitNamedRange(range);
    range.Name = std::string(1, '\x07');
    range.NameSheetIndex = File.ActiveSheet();
    range.RangeFormula = formula;
    File.AddRange(range);
}

std::vector<int> TQuillGridExcelIO::ExportSizes(TExcelFile& File, TQuillStringGrid& g, int HiddenRows, int MX,
                                                int MY)
{
    if (FSheetTakesGridDefaults) {
        File.SetDefaultRowHeight(SheetRowHeight(g.DefaultRowHeight(), MY));
        File.SetDefaultColWidth(SheetColWidth(g.DefaultColWidth(), MX));
    }
    const bool hiddenRowsOut = FOptions->FExportHiddenRows;
    // A new sheet has the grid's default height already: a row of that height is left to it, so
    // that the sheet's rows end where its cells do, not where the grid's room to type ends.
    const int defaultHeight = SheetRowHeight(g.DefaultRowHeight(), MY);
    std::vector<int> leftToDefault;
    int sheetRow = FXlsStartRow;
    int passed = 0;
    for (int q = FGridStartRow; q <= g.RowCount() + HiddenRows - 1 && sheetRow <= LastSheetRow; ++q) {
        if (hiddenRowsOut && g.IsHiddenRow(q)) {
            ++passed;
            if (hiddenRowsOut) File.SetRowHidden(sheetRow++, true);
            continue;
        }
        const int height = SheetRowHeight(g.RowHeights(q - passed), MY);
        if (!FSheetTakesGridDefaults || height != defaultHeight)
            File.SetRowHeight(sheetRow, height);
        else
            leftToDefault.push_back(sheetRow);
        ++sheetRow;
    }
    int sheetCol = FXlsStartCol;
    for (int s = FGridStartCol; s <= g.ColCount() - 1 && sheetCol <= LastSheetCol; ++s) {
        if (g.IsHiddenColumn(s)) {
            if (!FOptions->ExportHiddenColumns()) continue;
            File.SetColumnHidden(sheetCol, true);
        }
        File.SetColumnWidth(sheetCol++, SheetColWidth(g.AllColWidths(s), MX));
    }
    return leftToDefault;
}

void TQuillGridExcelIO::RequireRoomInSheet(const TQuillStringGrid& Grid) const
{
    const std::string where =
        FSheetGrid           ? " of " + FExportSheetName
        : FQuillGridWorkbook ? " of " + FQuillGridWorkbook->Sheets().GetItem(FQuillGridWorkbook->ActiveSheet())->Name()
                           : std::string();
    if (const auto shortfall = spreadsheet::WorkbookRoomShortfall(Grid, {FGridStartCol, FGridStartRow},
                                                                  {FXlsStartCol, FXlsStartRow}, where))
        throw Exception("The workbook was not written: " + *shortfall);
}

void TQuillGridExcelIO::ExportSheet(TExcelFile& File)
{
    TQuillStringGrid* grid = CurrentGrid();
    if (!grid) throw EAssertionFailed("The export has no grid");
    TQuillStringGrid& g = *grid;
    RequireRoomInSheet(g);
    const int MX = FOptions->ExportCellMargins() ? 0 : g.XYOffset().X;
    const int MY = FOptions->ExportCellMargins() ? 0 : g.XYOffset().Y;
    if (FOptions->ExportPrintOptions()) ExportPrintOptions(File, g);
    File.SetOutlineSummaryRowsBelowDetail(FOptions->ExportSummaryRowsBelowDetail());
    File.SetOutlineSummaryColsRightOfDetail(FOptions->ExportSummaryRowsBelowDetail());
    File.SetShowGridLines(FOptions->ExportShowGridLines());
    // Each cell is written with its own font: a colour its value shows in is its number format's,
    // which the workbook keeps with the format.
    const rtl::ScopeExit valueColorsBack([&g, shown = std::exchange(g.OnGetValueColor, nullptr)]() mutable {
        g.OnGetValueColor = std::move(shown);
    });
    std::vector<bool> usedColors;
    ReadUsedColors(File, usedColors);
    if (std::exchange(FWorkbookTakesGridFont, false)) ExportNormalFont(File, g, usedColors);
    g.ExportNotification(esExportStart, -1);

    const int hiddenCols = g.NumHiddenColumns();
    const int hiddenRows = FOptions->FExportHiddenRows ? g.NumHiddenRows() : 0;
    const int colLimit = g.ColCount() + (FOptions->ExportHiddenColumns() ? hiddenCols : 0);
    const int oldCols = g.ColCount(), oldRows = g.RowCount();
    // Hidden columns (and rows, when written) are reached through raised
    // counts, put back however the export ends.
    rtl::ScopeExit restoreCounts([&] {
        if (g.ColCount() != oldCols) g.SetColCount(oldCols);
        if (g.RowCount() != oldRows) g.SetRowCount(oldRows);
    });
    if (hiddenCols > 0) g.SetColCount(oldCols + hiddenCols);
    if (hiddenRows > 0) g.SetRowCount(oldRows + hiddenRows);
    const std::vector<int> rowsLeftToDefault =
        FOptions->ExportCellSizes() ? ExportSizes(File, g, hiddenRows, MX, MY) : std::vector<int>{};

    // Empty rows and columns past the sheet's end are left out; a filled cell there was
    // refused before anything was written.
    const int rowLimit = std::min(g.RowCount(), FGridStartRow + LastSheetRow - FXlsStartRow + 1);
    const int sheetColLimit = std::min(colLimit, FGridStartCol + LastSheetCol - FXlsStartCol + 1);
    TRowBorderArray borders(static_cast<size_t>(g.ColCount() + 2));
    TFormatCache formats;
    std::optional<TBlankFormats> blank;
    if (FSheetTakesGridDefaults) blank = TBlankFormats{BlankCellFormat(File, g, formats, usedColors), {}};
    // The farthest cell a spreadsheet's formulas read is written, blank if need be, so that the
    // sheet read back still holds every cell its formulas read.
    FFarthestRead = {-1, -1};
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&g); spread && blank) {
        const TCellRefList& refs = spread->CellRefList();
        for (int k = 0; k < refs.Span(); ++k) {
            const TCellRef& ref = refs.Entry(k);
            if (!ref.DstGrd || ref.SrcGrd != &spread->SheetSource()) continue;
            FFarthestRead.X = std::max({FFarthestRead.X, ref.Src.X, ref.SrcTo.X});
            FFarthestRead.Y = std::max({FFarthestRead.Y, ref.Src.Y, ref.SrcTo.Y});
        }
    }
    // An empty cell is asked for its look only until one of its column and kind of row is left to
    // the sheet's default, which the others then are too: a save costs the cells the sheet holds,
    // not its area.
    std::optional<TEmptyCellsLeft> emptyLeft;
    if (blank && EmptyCellsFollowTheirColumn(g, hiddenRows)) emptyLeft.emplace(FGridStartCol, sheetColLimit);
    const bool alignsPerCell = g.OnGetAlignment != nullptr;
    // A sheet that reads its texts by their column saves them as its formulas read them.
    auto* spreadSheet = dynamic_cast<TQuillSpreadGrid*>(&g);
    spreadsheet::TColumnWritings ownWritings(g, FGridStartRow);
    spreadsheet::TColumnWritings& writings =
        spreadSheet && spreadSheet->ColumnWritings() ? *spreadSheet->ColumnWritings() : ownWritings;
    std::vector<int> filled;
    for (int q = FGridStartRow; q <= rowLimit - 1; ++q) {
        g.ExportNotification(esExportNewRow, q);
        const int xr = q + FXlsStartRow - FGridStartRow;
        int aRow = q;
        if (hiddenRows > 0) aRow = g.IsHiddenRow(q) ? g.RowCount() - g.NumHiddenRows() : g.DisplRowIndex(q);
        const std::optional<int> kind =
            emptyLeft && aRow != FFarthestRead.Y ? g.PlainCellLookKind(aRow, alignsPerCell) : std::nullopt;
        if (kind) {
            g.FilledColumns(aRow, 0, g.ColCount() - 1, filled);
            if (!filled.empty() || alignsPerCell || !emptyLeft->AllLeft(*kind))
                for (int s = FGridStartCol; s <= sheetColLimit - 1; ++s) {
                    const int real = g.RealColIndex(s);
                    const bool empty = !std::binary_search(filled.begin(), filled.end(), real);
                    // A handler aligning cells makes empty cells of one column and kind of row
                    // alike only where it aligns them alike.
                    int look = *kind;
                    if (empty && alignsPerCell) {
                        const auto [ha, va] = g.ResolveCellAlignment(real, aRow);
                        look = (look * 4 + static_cast<int>(ha)) * 4 + static_cast<int>(va);
                    }
                    if (empty && emptyLeft->Left(look, s)) continue;
                    if (ExportCell(File, g, formats, s, q, aRow, borders, usedColors, &*blank, writings) && empty)
                        emptyLeft->SetLeft(look, s);
                }
            ReportProgress(q - FGridStartRow, g.RowCount() - FGridStartRow - 1);
        } else {
            for (int s = FGridStartCol; s <= sheetColLimit - 1; ++s)
                ExportCell(File, g, formats, s, q, aRow, borders, usedColors, blank ? &*blank : nullptr, writings);
        }
        if (FOptions->ExportCellProperties()) {
            const int level = g.GetNodeLevel(aRow);
            if (level >= 0 && level <= spreadsheet::DeepestOutlineLevel && g.IsNode(aRow))
                File.SetRowOutlineLevel(xr + 1, xr + g.GetNodeSpan(aRow) - 1, level);
        }
    }
    // A row that came to hold cells has a record of its own, with the file's height rather than the
    // default it was left to.
    const int defaultHeight = File.DefaultRowHeight();
    for (const int row : rowsLeftToDefault)
        if (File.GetRowHeight(row) != defaultHeight) File.SetRowHeight(row, defaultHeight);
    // Placed by the sizes the sheet has now, every row's and column's written.
    if (FOptions->ExportImages()) ExportFloatingPictures(File, g);
    g.ExportNotification(esExportDone, -1);
}

bool TQuillGridExcelIO::EmptyCellsFollowTheirColumn(TQuillStringGrid& g, int HiddenRows) const
{
    const bool borders = g.HasCustomBorders() || g.OnGetCellBorderProp || g.Grouping().HeaderUnderline() ||
                         g.Grouping().SummaryLine() || (FOptions->ExportHardBorders() && g.GridLineWidth() > 0);
    return HiddenRows == 0 && !borders && !FOptions->ExportReadonlyCellsAsLocked() && !OnGetCellFormula &&
           !OnCellFormat;
}
