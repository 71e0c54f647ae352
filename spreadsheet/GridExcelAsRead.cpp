// A workbook saved over the file it was read from: the file's records as read, its sheets
// deleted, added and renamed as the grids' are, rows and columns inserted and deleted as the
// person did, and then only the cells, sizes and page setup the person changed written over
// them. What no grid holds (the rest of the print setup, names, charts, conditional formats,
// validation, protection, panes, hidden rows and sheets, rich text...) stays as read.
#include "spreadsheet/QuillGridExcelIO.h"

#include "grid/QuillGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/model/PrintSettings.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Printers.h"
#include "spreadsheet/Fnv1a.h"
#include "spreadsheet/GridExcelExportShared.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/WorkbookAsRead.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "xlsAdapter/qorUExcelAdapter.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// A size read as pixels at Zoom, back in the sheet's units.
int SizeInSheetUnits(int Pixels, int Margin, long double UnitsPerPixel, long double Zoom)
{
    const int v = RoundToInt((Pixels - Margin) * UnitsPerPixel / Zoom);
    return v < 1 ? 0 : v;
}

void DigestValue(spreadsheet::TFnv1a& Digest, const Variant& Value)
{
    Digest.Value(static_cast<int>(Value.VarType()));
    if (Value.IsNumeric()) Digest.Value(Value.AsDouble());
    else if (Value.VarType() == varString) Digest.Text(Value.AsString());
    else if (Value.VarType() == varError) Digest.Value(Value.AsError());
    else if (Value.VarType() == varBoolean) Digest.Value(Value.AsBoolean());
}

// An array formula fills its block as one formula: rows or columns deleted from part of it, or
// inserted inside it, leave no block a spreadsheet reads as one (other spreadsheets refuse such an
// edit). The cells it still has are saved as the values they show, each line telling of one.
std::vector<std::string> SaveCutArraysAsValues(TExcelFile& File, const std::string& Sheet, bool Rows, int At, int Count)
{
    std::vector<std::string> told;
    for (const TXlsCellRange& block : File.ArrayFormulaBlocks()) {
        const int first = Rows ? block.Top : block.Left;
        const int last = Rows ? block.Bottom : block.Right;
        const bool cut = Count > 0 ? first < At && At <= last
                                   : At <= last && At - Count - 1 >= first && (At > first || At - Count - 1 < last);
        if (!cut) continue;
        const std::string formula = File.GetCellFormula(block.Top, block.Left);
        for (int row = block.Top; row <= block.Bottom; ++row)
            for (int col = block.Left; col <= block.Right; ++col) {
                const TXlsCellValue cell = File.GetCellValueX(row, col);
                File.SetCellValueX(row, col, TXlsCellValue{cell.Value, cell.XF});
            }
        told.push_back(Sheet + "!" + ColNumberToLetters(block.Left) + std::to_string(block.Top) + ":" +
                       ColNumberToLetters(block.Right) + std::to_string(block.Bottom) + ": the array formula " +
                       formula + " is saved as its values: " + (Rows ? "rows were " : "columns were ") +
                       (Count > 0 ? "inserted inside it" : "deleted from part of it"));
    }
    return told;
}

// The rows and columns the person inserted and deleted, in order, move the sheet's records:
// names, print areas, conditional formats, validation, array formulas and formulas follow them as
// the file's own do. The grid's rows and columns are the sheet's less the offsets. Returns what
// cannot be kept, a line each.
std::vector<std::string> FollowLineMoves(TExcelFile& File, const spreadsheet::TSheetAsRead& AsRead, int RowOffset,
                                         int ColOffset, const std::string& Sheet)
{
    std::vector<std::string> told;
    for (const spreadsheet::TLinesMoved& move : AsRead.Moves) {
        const int at = move.At + (move.Rows ? RowOffset : ColOffset);
        const int last = move.Rows ? spreadsheet::WorkbookSheetRows : spreadsheet::WorkbookSheetCols;
        if (at < 1 || at > last) continue;
        std::ranges::move(SaveCutArraysAsValues(File, Sheet, move.Rows, at, move.Count), std::back_inserter(told));
        if (move.Rows && move.Count > 0) File.InsertAndCopyRows(last, last, at, move.Count, true);
        else if (move.Rows) File.DeleteRows(at, std::min(-move.Count, last - at + 1));
        else if (move.Count > 0) File.InsertAndCopyCols(last, last, at, move.Count, true);
        else File.DeleteCols(at, std::min(-move.Count, last - at + 1));
    }
    return told;
}

// Whether the sheets found as read (null for a sheet added since) stand in the order they were read in.
bool InReadOrder(const std::vector<const spreadsheet::TSheetAsRead*>& Sheets)
{
    int after = 0;
    for (const spreadsheet::TSheetAsRead* sheet : Sheets) {
        if (!sheet) continue;
        if (sheet->Sheet <= after) return false;
        after = sheet->Sheet;
    }
    return true;
}

} // namespace

std::uintptr_t TQuillGridExcelIO::GridKey(const TQuillStringGrid& Grid)
{
    return reinterpret_cast<std::uintptr_t>(&Grid);
}

std::uintptr_t TQuillGridExcelIO::WorkbookSheetKey(TQuillGridWorkbook& Workbook, int Index)
{
    // Two sheets held at once never share an identity; the low bit keeps them apart from a
    // grid's address, which is even.
    return (static_cast<std::uintptr_t>(Workbook.SheetIdentity(Index)) << 1) | 1;
}

std::uint64_t TQuillGridExcelIO::CellAsShown(TQuillStringGrid& g, int ACol, int ARow, TExcelFile* Stored,
                                             int RowOffset, int ColOffset)
{
    spreadsheet::TFnv1a digest;
    std::string saved;
    g.GetSaveCellText(ACol, ARow, saved);
    digest.Text(saved);
    digest.Value('\0');
    // A formula is written again when its result is not the one the file stores: read, the
    // result is the file's (Stored); saved, the grid's, the one its workbook stored while the grid
    // keeps it.
    if (saved.starts_with('=')) {
        auto* spread = dynamic_cast<TQuillSpreadGrid*>(&g);
        const Variant result = Stored ? Stored->GetCellValue(ARow + RowOffset, ACol + ColOffset)
                               : !spread                        ? Variant(g.Cells(ACol, ARow))
                               : spread->KeptResult(ACol, ARow) ? *spread->KeptResult(ACol, ARow)
                                                                : spread->CellValue(ACol, ARow);
        DigestValue(digest, result);
    }
    // The look the cell holds of its own, which is what a person changes: asking the grid how it
    // paints each cell would cost a save as much as writing it.
    if (const auto* props = dynamic_cast<const TCellProperties*>(g.GetGridObject(ACol, ARow))) {
        digest.Text(props->FontName());
        digest.Value('\0');
        digest.Value(props->FontSize());
        digest.Value(props->FontColor());
        for (const TFontStyle style : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
            digest.Value(props->FontStyle().Contains(style));
        digest.Value(props->BrushColor());
        digest.Value(props->Alignment());
        digest.Value(props->VAlignment());
        digest.Value(props->WordWrap());
        digest.Value(props->CellSpanX());
        digest.Value(props->CellSpanY());
    }
    return digest.Result();
}

spreadsheet::TSheetAsRead TQuillGridExcelIO::SheetAsRead(TExcelFile& File, TQuillStringGrid& g, std::uintptr_t Key)
{
    spreadsheet::TSheetAsRead sheet;
    sheet.Sheet = File.ActiveSheet();
    sheet.Key = Key;
    sheet.RowOffset = FXlsStartRow - FGridStartRow;
    sheet.ColOffset = FXlsStartCol - FGridStartCol;
    sheet.Zoom = (FZoomSaved ? File.SheetZoom() : FZoom) / 100.0L;
    sheet.Orientation = g.PrintSettings().Orientation();
    sheet.PageSetup = spreadsheet::PageSetupShown(g.PrintSettings(), Printer()->Paper());
    std::vector<int> filled;
    for (int row = 0; row < g.RowCount(); ++row) {
        sheet.RowHeights.push_back(g.RowHeights(row));
        g.FilledColumns(row, 0, g.TotalColCount() - 1, filled);
        for (const int col : filled)
            sheet.Cells.push_back({row, col, CellAsShown(g, col, row, &File, sheet.RowOffset, sheet.ColOffset)});
    }
    for (int col = 0; col < g.TotalColCount(); ++col) sheet.ColWidths.push_back(g.AllColWidths(col));
    return sheet;
}

void TQuillGridExcelIO::KeepCellAsRead(spreadsheet::TWorkbookAsRead& AsRead, TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (spreadsheet::TSheetAsRead* sheet = AsRead.Find(GridKey(Grid)))
        sheet->KeepCell(ARow, ACol, CellAsShown(Grid, ACol, ARow));
}

void TQuillGridExcelIO::KeepSheetAsRead(TExcelFile& File, TQuillStringGrid& Grid, std::uintptr_t Key)
{
    if (FReading) FReading->Sheets.push_back(SheetAsRead(File, Grid, Key));
}

void TQuillGridExcelIO::StartReading(const std::string& FileName)
{
    FReading.reset();
    FWorkbookAsRead.reset();
    // Only a workbook file the bridge opens itself is kept: one an adapter supplies may come
    // from elsewhere than the name says.
    if (FAdapter || UpperCase(ExtractFileExt(FileName)) != ".XLS") return;
    TMemoryStream bytes;
    bytes.LoadFromFile(FileName);
    FReading = std::make_shared<spreadsheet::TWorkbookAsRead>();
    FReading->Bytes = bytes.Bytes();
}

void TQuillGridExcelIO::FinishReading() { FWorkbookAsRead = std::move(FReading); }

bool TQuillGridExcelIO::SavesOverRead(const std::vector<std::uintptr_t>& Keys) const
{
    return FWorkbookAsRead && std::ranges::any_of(Keys, [&](std::uintptr_t Key) { return FWorkbookAsRead->Find(Key); });
}

namespace {

// Where the sheets of a workbook written over its file as read end up: each grid's sheet
// position in the file once sheets were added and deleted, or none when the grids no longer
// stand in the order their sheets were read in.
std::optional<std::vector<int>> ArrangeSheets(TExcelFile& File, const spreadsheet::TWorkbookAsRead& AsRead,
                                              const std::vector<const spreadsheet::TSheetAsRead*>& Sheets)
{
    // The file position of each sheet of the file as read, moved by the sheets added before it.
    std::vector<int> at(static_cast<size_t>(File.SheetCount()) + 1);
    for (int s = 1; s <= File.SheetCount(); ++s) at[static_cast<size_t>(s)] = s;
    if (!InReadOrder(Sheets)) return std::nullopt;
    std::vector<int> placed(Sheets.size());
    int after = 0;
    for (size_t i = 0; i < Sheets.size(); ++i) {
        if (Sheets[i]) {
            after = placed[i] = at[static_cast<size_t>(Sheets[i]->Sheet)];
            continue;
        }
        File.InsertAndCopySheets(-1, after + 1, 1);
        for (int& position : at)
            if (position > after) ++position;
        for (size_t k = 0; k < i; ++k)
            if (placed[k] > after) ++placed[k];
        placed[i] = ++after;
    }
    // A sheet read into a grid that is gone was deleted: last first, so the others stay put.
    std::vector<int> deleted;
    for (const spreadsheet::TSheetAsRead& sheet : AsRead.Sheets)
        if (std::ranges::find(Sheets, &sheet) == Sheets.end()) deleted.push_back(at[static_cast<size_t>(sheet.Sheet)]);
    std::ranges::sort(deleted, std::greater<>());
    for (const int position : deleted) {
        File.SetActiveSheet(position);
        File.DeleteSheet(1);
        for (int& p : placed)
            if (p > position) --p;
    }
    return placed;
}

} // namespace

bool TQuillGridExcelIO::ExportOverRead(TExcelFile& File, const std::vector<std::string>& Names,
                                       const std::vector<std::uintptr_t>& Keys, const TSheetGridEvent& SheetGrid)
{
    TMemoryStream read;
    read.WriteBuffer(FWorkbookAsRead->Bytes.data(), static_cast<std::int64_t>(FWorkbookAsRead->Bytes.size()));
    read.SetPosition(0);
    File.LoadFromStream(read);
    std::vector<const spreadsheet::TSheetAsRead*> sheets;
    for (const std::uintptr_t key : Keys) {
        const spreadsheet::TSheetAsRead* sheet = FWorkbookAsRead->Find(key);
        sheets.push_back(sheet && sheet->Sheet <= File.SheetCount() ? sheet : nullptr);
    }
    const std::optional<std::vector<int>> placed = ArrangeSheets(File, *FWorkbookAsRead, sheets);
    if (!placed) return false;
    // Renamed through names no sheet has, so that two sheets may trade names.
    const int count = static_cast<int>(Names.size());
    for (int i = 0; i < count; ++i) {
        File.SetActiveSheet((*placed)[static_cast<size_t>(i)]);
        if (File.ActiveSheetName() != Names[static_cast<size_t>(i)])
            File.SetActiveSheetName(Format("_xx_@%d__%d", {i, i}));
    }
    for (int i = 0; i < count; ++i) {
        File.SetActiveSheet((*placed)[static_cast<size_t>(i)]);
        if (File.ActiveSheetName() != Names[static_cast<size_t>(i)]) File.SetActiveSheetName(Names[static_cast<size_t>(i)]);
    }
    FWorkSheetNum = count;
    FWorkbookTakesGridFont = false;
    for (int i = 0; i < count; ++i) {
        FWorkSheet = i + 1;
        File.SetActiveSheet((*placed)[static_cast<size_t>(i)]);
        FExportSheetName = Names[static_cast<size_t>(i)];
        FSheetGrid = SheetGrid(i, FExportSheetName);
        const rtl::ScopeExit shown([this] { FSheetGrid = nullptr; });
        if (const spreadsheet::TSheetAsRead* sheet = sheets[static_cast<size_t>(i)]) {
            ExportSheetOverRead(File, *sheet);
        } else {
            FSheetTakesGridDefaults = true;
            ExportSheet(File);
        }
    }
    return true;
}

void TQuillGridExcelIO::ExportSheetOverRead(TExcelFile& File, const spreadsheet::TSheetAsRead& AsRead)
{
    TQuillStringGrid* grid = CurrentGrid();
    if (!grid) throw EAssertionFailed("The export has no grid");
    TQuillStringGrid& g = *grid;
    RequireRoomInSheet(g);
    if (!File.IsWorksheet(File.ActiveSheet())) return;
    std::ranges::move(FollowLineMoves(File, AsRead, FXlsStartRow - FGridStartRow, FXlsStartCol - FGridStartCol,
                                      FExportSheetName),
                      std::back_inserter(FExportWarnings));
    // The page setup stays as read but for what the person changed: the pages turned, the paper,
    // margins, header and footer, fitting.
    if (g.PrintSettings().Orientation() != AsRead.Orientation) ExportOrientation(File, g.PrintSettings().Orientation());
    spreadsheet::WritePageSetupChanges(File, spreadsheet::PageSetupShown(g.PrintSettings(), Printer()->Paper()),
                                       AsRead.PageSetup);
    const int MX = FOptions->ExportCellMargins() ? 0 : g.XYOffset().X;
    const int MY = FOptions->ExportCellMargins() ? 0 : g.XYOffset().Y;
    const rtl::ScopeExit valueColorsBack([&g, shown = std::exchange(g.OnGetValueColor, nullptr)]() mutable {
        g.OnGetValueColor = std::move(shown);
    });
    std::vector<bool> usedColors;
    ReadUsedColors(File, usedColors);
    g.ExportNotification(esExportStart, -1);
    // Cells are addressed by the grid's own columns, hidden ones too, which stay as the file has them.
    const int oldCols = g.ColCount();
    const bool hiddenColumnsOut = FOptions->ExportHiddenColumns();
    const rtl::ScopeExit restore([&] {
        if (g.ColCount() != oldCols) g.SetColCount(oldCols);
        FOptions->SetExportHiddenColumns(hiddenColumnsOut);
    });
    if (const int hidden = g.NumHiddenColumns(); hidden > 0) g.SetColCount(oldCols + hidden);
    FOptions->SetExportHiddenColumns(true);
    const int rowLimit = std::min(g.RowCount(), FGridStartRow + spreadsheet::WorkbookSheetRows - FXlsStartRow + 1);
    const int colLimit = std::min(g.ColCount(), FGridStartCol + spreadsheet::WorkbookSheetCols - FXlsStartCol + 1);

    // Only the sizes the person changed: the others stay in the file's units, unscaled by a zoom.
    for (int q = FGridStartRow; q < rowLimit; ++q) {
        const int read = q < static_cast<int>(AsRead.RowHeights.size()) ? AsRead.RowHeights[static_cast<size_t>(q)] : -1;
        const int now = g.RowHeights(q);
        if (now == read || (read < 0 && now == g.DefaultRowHeight())) continue;
        File.SetRowHeight(q + FXlsStartRow - FGridStartRow, SizeInSheetUnits(now, MY, SheetRowTwipsPerPixel, AsRead.Zoom));
    }
    for (int s = FGridStartCol; s < colLimit; ++s) {
        const int read = s < static_cast<int>(AsRead.ColWidths.size()) ? AsRead.ColWidths[static_cast<size_t>(s)] : -1;
        const int now = g.AllColWidths(s);
        if (now == read || (read < 0 && now == g.DefaultColWidth())) continue;
        File.SetColumnWidth(s + FXlsStartCol - FGridStartCol, SizeInSheetUnits(now, MX, SheetColumnUnitsPerPixel, AsRead.Zoom));
    }

    // The cells filled now or when read, row by row; one unchanged since is left as the file has it.
    TRowBorderArray borders(static_cast<size_t>(g.ColCount() + 2));
    TFormatCache formats;
    auto* spreadSheet = dynamic_cast<TQuillSpreadGrid*>(&g);
    spreadsheet::TColumnWritings ownWritings(g, FGridStartRow);
    spreadsheet::TColumnWritings& writings =
        spreadSheet && spreadSheet->ColumnWritings() ? *spreadSheet->ColumnWritings() : ownWritings;
    const std::vector<spreadsheet::TCellAsRead>& cells = AsRead.Cells;
    auto next = cells.begin();
    std::vector<int> filled;
    const auto clear = [&](int Row, int Col) {
        // The person emptied the cell: its value goes, its format stays, as a spreadsheet's Delete leaves it.
        File.SetCellValueX(Row + FXlsStartRow - FGridStartRow, Col + FXlsStartCol - FGridStartCol, TXlsCellValue{});
    };
    for (int q = 0; q < rowLimit; ++q) {
        for (; next != cells.end() && next->Row < q; ++next)
            if (next->Row >= FGridStartRow && next->Col >= FGridStartCol && next->Col < colLimit) clear(next->Row, next->Col);
        if (q < FGridStartRow) continue;
        g.ExportNotification(esExportNewRow, q);
        g.FilledColumns(q, 0, g.ColCount() - 1, filled);
        auto now = filled.begin();
        while (now != filled.end() || (next != cells.end() && next->Row == q)) {
            const bool readHere = next != cells.end() && next->Row == q;
            const int col = now == filled.end() ? next->Col : !readHere ? *now : std::min(*now, next->Col);
            const bool filledNow = now != filled.end() && *now == col;
            const bool wasRead = readHere && next->Col == col;
            const std::uint64_t shown = wasRead ? next->Shown : 0;
            if (filledNow) ++now;
            if (wasRead) ++next;
            if (col < FGridStartCol || col >= colLimit) continue;
            if (!filledNow) {
                if (wasRead) clear(q, col);
                continue;
            }
            // A formula in error here is written again all the same, so that the save tells of
            // one another program computes to a value.
            if (wasRead && CellAsShown(g, col, q) == shown &&
                !(spreadSheet && spreadSheet->GetCellState(col, q) == spreadsheet::excel_export::CellInError))
                continue;
            ExportCell(File, g, formats, col, q, q, borders, usedColors, nullptr, writings);
        }
        ReportProgress(q - FGridStartRow, g.RowCount() - FGridStartRow - 1);
    }
    // Cells read in rows the grid no longer has were deleted with them.
    for (; next != cells.end(); ++next)
        if (next->Row >= FGridStartRow && next->Row < FGridStartRow + spreadsheet::WorkbookSheetRows - FXlsStartRow + 1 &&
            next->Col >= FGridStartCol && next->Col < colLimit)
            clear(next->Row, next->Col);
    g.ExportNotification(esExportDone, -1);
}

std::vector<std::string> TQuillGridExcelIO::NotKeptOverRead(const std::vector<std::string>& Names,
                                                           const std::vector<std::uintptr_t>& Keys) const
{
    if (!SavesOverRead(Keys)) return {};
    std::vector<const spreadsheet::TSheetAsRead*> sheets;
    for (const std::uintptr_t key : Keys) sheets.push_back(FWorkbookAsRead->Find(key));
    if (!InReadOrder(sheets)) return {std::string(SheetsMovedWritten)};
    if (std::ranges::all_of(sheets, [](const spreadsheet::TSheetAsRead* Sheet) { return !Sheet || Sheet->Moves.empty(); }))
        return {};
    // The moves are made on the file as read, as the save will make them.
    TXLSFile file(nullptr);
    file.Connect();
    TMemoryStream read;
    read.WriteBuffer(FWorkbookAsRead->Bytes.data(), static_cast<std::int64_t>(FWorkbookAsRead->Bytes.size()));
    read.SetPosition(0);
    file.LoadFromStream(read);
    std::vector<std::string> told;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const spreadsheet::TSheetAsRead* sheet = sheets[i];
        if (!sheet || sheet->Moves.empty() || sheet->Sheet > file.SheetCount() || !file.IsWorksheet(sheet->Sheet)) continue;
        file.SetActiveSheet(sheet->Sheet);
        std::ranges::move(FollowLineMoves(file, *sheet, sheet->RowOffset, sheet->ColOffset, Names.at(i)),
                          std::back_inserter(told));
    }
    return told;
}

std::pair<std::vector<std::string>, std::vector<std::uintptr_t>> TQuillGridExcelIO::WorkbookNamesAndKeys() const
{
    std::pair<std::vector<std::string>, std::vector<std::uintptr_t>> named;
    if (!FQuillGridWorkbook) return named;
    for (int i = 0; i < FQuillGridWorkbook->Sheets().Count(); ++i) {
        named.first.push_back(FQuillGridWorkbook->Sheets().GetItem(i)->Name());
        named.second.push_back(WorkbookSheetKey(*FQuillGridWorkbook, i));
    }
    return named;
}

std::vector<std::string> TQuillGridExcelIO::WorkbookNotKept() const
{
    const auto [names, keys] = WorkbookNamesAndKeys();
    return NotKeptOverRead(names, keys);
}
