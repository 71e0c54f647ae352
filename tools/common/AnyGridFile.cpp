#include "tools/common/AnyGridFile.h"

#include <algorithm>
#include <cstdint>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/files/BinGridStream.h"
#include "grid/files/FileBytes.h"
#include "grid/files/TextGridFile.h"
#include "grid/files/GridFileFormats.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "tools/common/CsvFileForm.h"
#include "tools/common/EveryRowShown.h"
#include "tools/common/TextMarks.h"
#include "tools/common/WarningsAlike.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorXLSAdapter.h"

namespace tools {

namespace {

// The formats that write the cells' text and nothing of their pictures.
constexpr std::array<std::string_view, 5> TextAloneExtensions = {".csv", ".tsv", ".txt", ".xml", ".fixed"};

// A sheet goes to and from the first cell the grid saves (row headers that hold no field are
// left out, as the other formats leave them).
void PlaceAtFirstSavedCell(TQuillGridExcelIO& Workbook, const TQuillStringGrid& Grid)
{
    Workbook.SetGridStartRow(Grid.SaveStartRow());
    Workbook.SetGridStartCol(Grid.SaveStartCol());
}

// The bridge between the grid and a workbook.
void WithWorkbook(TQuillStringGrid& Grid, const std::function<void(TQuillGridExcelIO&)>& Use)
{
    TQuillGridExcelIO workbook(nullptr);
    workbook.SetQuillStringGrid(&Grid);
    PlaceAtFirstSavedCell(workbook, Grid);
    workbook.Options().SetExportOverwrite(omAlways);
    Use(workbook);
}

// A sheet is read with how its cells look (fonts, colours, alignment, number formats, sizes),
// so that a workbook written again shows as the file did. Its sizes are its own, not the zoom it
// was last shown at: a grid keeps no zoom, and the workbook written from it would hold the zoomed
// widths and fonts as the sheet's. A plain grid takes the values its formulas show, as it takes
// every other cell's: its cells are no formulas it computes.
void ReadLooks(TQuillGridExcelIO& Workbook, const TQuillStringGrid& Grid)
{
    Workbook.SetZoomSaved(false);
    Workbook.SetZoom(TQuillGridExcelIO::DefaultZoom);
    Workbook.Options().SetImportCellProperties(true);
    Workbook.Options().SetImportFormulas(dynamic_cast<const TQuillSpreadGrid*>(&Grid) != nullptr);
}

// How the texts of a grid read from FileName are written: a workbook's are its values shown by
// their formats, in the locale's way, so that its save, and the import's own check of how the
// save will read a text, read them so and not by what their column holds (a 2,5 typed among 1,500
// and 200 makes no column of decimal commas); any other file's as it wrote them, maybe its
// columns' own way. Told before the import, which asks it.
void ReadTextsAsWrittenIn(TQuillStringGrid& Grid, const std::string& FileName)
{
    spreadsheet::SetTextsWritten(Grid, IsWorkbookFile(FileName) ? spreadsheet::TTextsWritten::InLocale
                                                                : spreadsheet::TTextsWritten::ByColumn);
}

// A plain grid's cells are texts, as a CSV file's are: one reading TRUE or FALSE is written as that
// text, as a spreadsheet's text is, not made a logical cell by the workbook's reading of typed
// text; a logical value the grid read from a workbook is written as one again.
void KeepLogicalWordsTexts(TQuillGridExcelIO& Workbook)
{
    Workbook.OnExportColumnFormat = [](TObject* Sender, int GridCol, int GridRow, int, int, const std::string& Value,
                                       bool& AsString) {
        auto* grid = dynamic_cast<TQuillStringGrid*>(Sender);
        if (!grid || dynamic_cast<TQuillSpreadGrid*>(grid)) return;
        const std::string word = UpperCase(Trim(Value));
        if ((word == xlsAdapter::msg::TrueText || word == xlsAdapter::msg::FalseText) && !spreadsheet::KeptWorkbookValue(*grid, GridCol, GridRow))
            AsString = true;
    };
}

// A plain grid's cells are texts, as a CSV file's are: one that begins with "=" (a note such as
// "=see above") is written as the text the grid shows, not as a formula it never computed and
// the workbook would warn of. A spreadsheet's formulas stay formulas.
void WriteFormulasOfSpreadsheetsOnly(TQuillGridExcelIO& Workbook, const TQuillStringGrid& Grid)
{
    Workbook.Options().SetExportFormulas(dynamic_cast<const TQuillSpreadGrid*>(&Grid) != nullptr);
}

} // namespace

void CutToUsedCells(TQuillStringGrid& Grid)
{
    // What a cell holds counts, not what it shows: a formula whose result is empty stays.
    // Only the cells a row stores are visited: a file of scattered cells may make a grid of
    // millions that it never fills.
    int lastCol = Grid.FixedCols(), lastRow = Grid.FixedRows();
    std::vector<grid::TFilledCell> filled;
    for (int r = 0; r < Grid.RowCount(); ++r) {
        Grid.FilledTexts(r, 0, Grid.ColCount() - 1, filled);
        for (const auto [c, text] : filled) {
            if (text->empty() && !Grid.GetCellGraphic(c, r)) continue;
            const TPoint span = Grid.CellSpan(c, r);
            lastCol = std::max(lastCol, c + std::max(span.X, 0));
            lastRow = std::max(lastRow, r + std::max(span.Y, 0));
        }
    }
    // A picture floating over the cells keeps the cells it reaches, up to the one its far corner lies in.
    const auto lastReached = [](int First, int Reach, int Count, const auto& Size) {
        int last = First;
        for (std::int64_t end = Size(last); last + 1 < Count && end < Reach; end += Size(++last)) {
        }
        return last;
    };
    for (const grid::TFloatingPicture& picture : Grid.FloatingPictures()) {
        if (picture.Col >= Grid.ColCount() || picture.Row >= Grid.RowCount()) continue;
        lastCol = std::max(lastCol, lastReached(picture.Col, picture.Offset.X + picture.Size.X, Grid.ColCount(),
                                                [&Grid](int c) { return Grid.ColWidths(c); }));
        lastRow = std::max(lastRow, lastReached(picture.Row, picture.Offset.Y + picture.Size.Y, Grid.RowCount(),
                                                [&Grid](int r) { return Grid.RowHeights(r); }));
    }
    Grid.SetColCount(std::min(Grid.ColCount(), lastCol + 1));
    Grid.SetRowCount(std::min(Grid.RowCount(), lastRow + 1));
}

std::vector<std::string> PicturesNotKept(TQuillStringGrid& Grid, const std::string& FileName)
{
    std::vector<std::string> lines;
    const auto cellName = [&Grid](int Col, int Row) {
        return ColNumberToLetters(Col - Grid.SaveStartCol() + 1) + std::to_string(Row - Grid.SaveStartRow() + 1);
    };
    const std::string extension = LowerCase(ExtractFileExt(FileName));
    const bool textAlone = std::ranges::find(TextAloneExtensions, extension) != TextAloneExtensions.end();
    // A picture floating over the cells is a workbook's: no other format keeps one.
    if (!IsWorkbookFile(FileName)) {
        const std::string told = ": the picture is left out: " + ExtractFileName(FileName) +
                                 (textAlone ? " holds text alone" : " keeps no picture over cells");
        for (const grid::TFloatingPicture& picture : Grid.FloatingPictures())
            lines.push_back(cellName(picture.Col, picture.Row) + told);
    }
    // A picture in a cell is the cell's object: a grid whose cells never held one has none.
    if (!textAlone || !Grid.MayHoldCellObjects()) return lines;
    const std::string told = ": the picture is left out: " + ExtractFileName(FileName) + " holds text alone";
    // Only the cells a row stores are visited: a picture lies in a cell the row stores.
    std::vector<grid::TFilledCell> filled;
    for (int r = Grid.SaveStartRow(); r <= Grid.SaveEndRow(); ++r) {
        Grid.FilledTexts(r, Grid.SaveStartCol(), Grid.SaveEndCol(), filled);
        for (const auto& cell : filled)
            if (TCellGraphic::TypeIn(Grid.GetCellGraphic(cell.Col, r), {ctBitmap, ctPicture, ctFilePicture}))
                lines.push_back(cellName(cell.Col, r) + told);
    }
    return lines;
}

namespace {

// A stream names its cells by their places in the grid that wrote it: one that left rows or
// columns out before its cells (a workbook's sheet, its header row) starts them past the first
// cell; they go to Grid's first saved cell on, so that none falls past its end.
void LoadCellStreamFile(TQuillStringGrid& Grid, const std::string& FileName)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
    const TPoint first = grid::files::ReadCellStreamOrigin(stream);
    const TPoint start{Grid.SaveStartCol(), Grid.SaveStartRow()};
    if (first.X > start.X || first.Y > start.Y)
        Grid.LoadAtPointFromBinStream({std::min(0, start.X - first.X), std::min(0, start.Y - first.Y)}, stream);
    else Grid.LoadFromBinStream(stream);
}

// A change of a cell's text at a column and row.
using TCellTextChange = std::function<void(int ACol, int ARow, std::string& Value)>;

// Runs Work with Event given Change after what Grid's own handler does.
void WithCellTextChange(TCellTextEvent& Event, const TCellTextChange& Change, const std::function<void()>& Work)
{
    const TCellTextEvent own = Event;
    Event = [&own, &Change](TObject* Sender, int ACol, int ARow, std::string& Value) {
        if (own) own(Sender, ACol, ARow, Value);
        Change(ACol, ARow, Value);
    };
    const rtl::ScopeExit restore([&] { Event = own; });
    Work();
}

// A text grid file names its cells by their places in the grid that wrote it: one that left its
// header row out (a workbook's sheet) starts them past its first row, and they go to Grid's first
// saved row on, so that none falls past the rows its size line gives. Every line of a cell is
// read, however many lines the grid shows: a grid reading one line alone would lose the others.
void LoadGridTextFile(TQuillStringGrid& Grid, const std::string& FileName, const TCellTextChange& Change = nullptr)
{
    const bool multiLine = Grid.MultiLineCells();
    Grid.SetMultiLineCells(true);
    const rtl::ScopeExit restore([&] { Grid.SetMultiLineCells(multiLine); });
    const int start = Grid.SaveStartRow();
    const int leftOut = grid::files::GridTextRowsLeftOut(DecodeTextBytes(grid::files::ReadFileBytes(FileName)),
                                                         FileName, Grid.SaveStartCol(), start);
    if (leftOut <= start) {
        if (Change) WithCellTextChange(Grid.OnLoadCell, Change, [&] { Grid.LoadFromFile(FileName); });
        else Grid.LoadFromFile(FileName);
        return;
    }
    // Read as the grid that wrote it was, then moved up: only the cells the rows store.
    TQuillStringGrid file(nullptr);
    file.SetFixedCols(0);
    file.SetRowCount(leftOut + 1);
    file.SetFixedRows(leftOut);
    file.SetSaveFixedCells(false);
    file.SetSaveFixedRows(false);
    file.SetMultiLineCells(true);
    if (Change) WithCellTextChange(file.OnLoadCell, Change, [&] { file.LoadFromFile(FileName); });
    else file.LoadFromFile(FileName);
    Grid.SetColCount(std::max(Grid.ColCount(), file.ColCount()));
    Grid.SetRowCount(start + file.RowCount() - leftOut);
    std::vector<grid::TFilledCell> filled;
    for (int row = leftOut; row < file.RowCount(); ++row) {
        file.FilledTexts(row, 0, file.ColCount() - 1, filled);
        for (const auto [col, text] : filled) Grid.SetCells(col, start + row - leftOut, *text);
    }
    for (int col = 0; col < file.ColCount(); ++col) Grid.SetColWidths(col, file.ColWidths(col));
}

bool IsGridTextFile(const std::string& FileName) { return LowerCase(ExtractFileExt(FileName)) == ".txt"; }

} // namespace

bool IsWorkbookFile(const std::string& FileName) { return UpperCase(ExtractFileExt(FileName)) == ".XLS"; }

void LoadStoredGridTextFile(TQuillStringGrid& Grid, const std::string& FileName) { LoadGridTextFile(Grid, FileName); }

grid::TCsvLoaded LoadAnyGridFile(TQuillStringGrid& Grid, const std::string& FileName, const std::string& Sheet,
                                 TWorkbookKept* Kept)
{
    if (Kept) Kept->reset();
    if (!Sheet.empty() && !IsWorkbookFile(FileName))
        throw EQuillGridError("Only a workbook (.xls) has sheets to choose from, not " + FileName);
    ReadTextsAsWrittenIn(Grid, FileName);
    if (LowerCase(ExtractFileExt(FileName)) == ".grid") LoadCellStreamFile(Grid, FileName);
    else if (IsGridTextFile(FileName) && dynamic_cast<TQuillSpreadGrid*>(&Grid)) LoadGridTextFile(Grid, FileName);
    else if (IsGridTextFile(FileName)) {
        TStoredTextForm form;
        LoadGridTextFile(Grid, FileName, [&form](int, int, std::string& Stored) { form.ToText(Stored); });
    }
    else if (IsCsvFile(FileName)) {
        grid::TCsvLoaded loaded;
        WithFileDelimiter(Grid, FileName, [&] { loaded = Grid.LoadFromCSV(FileName); });
        return loaded;
    }
    else if (!IsWorkbookFile(FileName)) grid::files::LoadGridFile(Grid, FileName);
    else
        WithWorkbook(Grid, [&](TQuillGridExcelIO& w) {
            ReadLooks(w, Grid);
            if (Sheet.empty()) w.XLSImport(FileName);
            else w.XLSImport(FileName, Sheet);
            if (Kept) *Kept = w.WorkbookAsRead();
        });
    return {};
}

std::vector<std::string> SaveAnyGridFile(TQuillStringGrid& Grid, const std::string& FileName, const TTextMarks& Marks)
{
    std::vector<std::string> warnings;
    // The grid's writers take the rows shown; a file saved while a filter is on must not lose the others.
    WithEveryRowShown(Grid, [&] {
        auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid);
        if (IsWorkbookFile(FileName)) {
            WithWorkbook(Grid, [&](TQuillGridExcelIO& w) {
                KeepLogicalWordsTexts(w);
                WriteFormulasOfSpreadsheetsOnly(w, Grid);
                w.XLSExport(FileName);
                warnings = w.ExportWarnings();
            });
        } else if (spread && LowerCase(ExtractFileExt(FileName)) == ".grid") {
            // The binary file keeps a spreadsheet's formulas, as every other format does.
            grid::files::CheckBinStreamSize(
                {Grid.SaveStartCol(), Grid.SaveStartRow(), Grid.SaveEndCol(), Grid.SaveEndRow()}, FileName);
            classes::SaveFileThrough(FileName, [&](TStream& Out) { spread->SaveFormulasToBinStream(Out); });
        } else if (IsCsvFile(FileName)) {
            // Written as every program writes CSV, the separator the grid's own.
            TCsvFileForm form;
            form.Delimiter = CsvFileDelimiter(FileName);
            if (Grid.Delimiter() != '\0') form.Delimiter = Grid.Delimiter();
            SaveCsvFile(Grid, FileName, form, Marks);
        } else if (!spread && IsGridTextFile(FileName)) {
            TStoredTextForm form;
            const int left = Grid.SaveStartCol(), top = Grid.SaveStartRow();
            WithCellTextChange(
                Grid.OnSaveCell,
                [&](int ACol, int ARow, std::string& Text) {
                    form.ToStored(Text, Marks.MarkedText(ARow - top, ACol - left, Text));
                },
                [&] { grid::files::SaveGridFile(Grid, FileName); });
        } else if (spread && !grid::files::ReadableGridFile(FileName)) {
            // A page or a document is only ever read by people: it holds what the cells show,
            // not formulas nobody will compute.
            const bool saveFormula = spread->SaveFormula();
            spread->SetSaveFormula(false);
            const rtl::ScopeExit restore([&] { spread->SetSaveFormula(saveFormula); });
            grid::files::SaveGridFile(Grid, FileName);
        } else {
            grid::files::SaveGridFile(Grid, FileName);
        }
    });
    return warnings;
}

std::vector<std::string> LoadWorkbookSheets(const std::string& FileName,
                                            const std::function<TQuillStringGrid&(const std::string& Name)>& SheetGrid,
                                            TWorkbookKept* Kept)
{
    if (Kept) Kept->reset();
    if (!IsWorkbookFile(FileName)) return {};
    TQuillGridExcelIO workbook(nullptr);
    workbook.XLSImportSheets(FileName, [&](int, const std::string& Name) {
        TQuillStringGrid& grid = SheetGrid(Name);
        PlaceAtFirstSavedCell(workbook, grid);
        ReadLooks(workbook, grid);
        ReadTextsAsWrittenIn(grid, FileName);
        return &grid;
    });
    if (Kept) *Kept = workbook.WorkbookAsRead();
    return workbook.ImportWarnings();
}

std::vector<std::string> SaveWorkbookSheets(const std::vector<std::pair<std::string, TQuillStringGrid*>>& Sheets,
                                            const std::string& FileName, bool TextsReadByColumn,
                                            const TWorkbookKept& Kept)
{
    // Every sheet is written with all its rows, into one file written once; every one is checked
    // before anything is written: a sheet the format has no room for leaves the file as it was.
    std::vector<std::unique_ptr<TEveryRowShown>> shown;
    std::vector<std::string> names;
    for (const auto& [name, grid] : Sheets) {
        shown.push_back(std::make_unique<TEveryRowShown>(*grid));
        names.push_back(name);
        const std::string where = Sheets.size() > 1 ? " of " + name : std::string();
        if (const auto shortfall = spreadsheet::WorkbookRoomShortfall(
                *grid, {grid->SaveStartCol(), grid->SaveStartRow()}, {1, 1}, where))
            throw Exception("The workbook was not written: " + *shortfall);
    }
    TQuillGridExcelIO workbook(nullptr);
    workbook.Options().SetExportOverwrite(omAlways);
    KeepLogicalWordsTexts(workbook);
    workbook.SetSheetTextsReadByColumn(TextsReadByColumn);
    workbook.SetWorkbookAsRead(Kept);
    workbook.XLSExportSheets(FileName, names, [&](int Sheet, const std::string&) {
        TQuillStringGrid* grid = Sheets[static_cast<size_t>(Sheet)].second;
        PlaceAtFirstSavedCell(workbook, *grid);
        WriteFormulasOfSpreadsheetsOnly(workbook, *grid);
        return grid;
    });
    return workbook.ExportWarnings();
}

std::vector<std::string> WorkbookSaveNotKept(const std::vector<std::pair<std::string, TQuillStringGrid*>>& Sheets,
                                             const TWorkbookKept& Kept)
{
    if (!Kept) return {};
    TQuillGridExcelIO workbook(nullptr);
    workbook.SetWorkbookAsRead(Kept);
    std::vector<std::string> names;
    std::vector<std::uintptr_t> keys;
    for (const auto& [name, grid] : Sheets) {
        names.push_back(name);
        keys.push_back(TQuillGridExcelIO::GridKey(*grid));
    }
    return workbook.NotKeptOverRead(names, keys);
}

TBeyondShownSheet WorkbookBeyondShownSheet(const std::string& FileName, const std::string& Sheet)
{
    TBeyondShownSheet beyond;
    if (!IsWorkbookFile(FileName) || !std::filesystem::exists(FileName)) return beyond;
    try {
        TXLSFile file(nullptr);
        file.Connect();
        file.OpenFile(FileName);
        if (file.SheetCount() < 1) return beyond;
        // Sheet names compare as the import compares them, whatever their case.
        int shown = Sheet.empty() ? 1 : 0;
        for (int sheet = 1; sheet <= file.SheetCount(); ++sheet) {
            file.SetActiveSheet(sheet);
            if (shown == 0 && UpperCase(file.ActiveSheetName()) == UpperCase(Sheet)) shown = sheet;
            if (sheet == shown) beyond.Name = file.ActiveSheetName();
            else beyond.OtherSheets.push_back(file.ActiveSheetName());
        }
        if (shown == 0) return {};
        file.SetActiveSheet(shown);
        // Most cells share a few formats: each is asked once whether it draws a border. A cell
        // without one of its own has its row's or its column's, as the import reads it.
        std::vector<std::optional<bool>> bordered;
        const auto hasBorder = [&](int XF) {
            if (XF < 0 || XF >= file.FormatListCount()) return false;
            if (bordered.size() <= static_cast<size_t>(XF)) bordered.resize(static_cast<size_t>(XF) + 1);
            std::optional<bool>& known = bordered[static_cast<size_t>(XF)];
            if (!known) known = file.GetFormatList(XF).Borders.Drawn();
            return *known;
        };
        for (int row = 1; row <= file.MaxRow(); ++row)
            file.VisitRowCells(row, [&](int col, const TXlsCellValue& cell) {
                const auto name = [&] { return ColNumberToLetters(col) + std::to_string(row); };
                if (hasBorder(TQuillGridExcelIO::EffectiveFormatIndex(file, row, col, cell.XF)))
                    beyond.BorderedCells.push_back(name());
                if (!cell.IsFormula) return;
                ++beyond.Formulas;
                beyond.FormulaCells.push_back(name());
                beyond.FormulaPlaces.emplace_back(col, row);
            });
    } catch (const std::exception&) {
        // A file that is no readable workbook holds nothing a grid could have shown.
        return {};
    }
    return beyond;
}

std::vector<std::string> WorkbookArrayFormulas(const std::string& FileName)
{
    std::vector<std::string> arrays;
    if (!IsWorkbookFile(FileName) || !std::filesystem::exists(FileName)) return arrays;
    try {
        TXLSFile file(nullptr);
        file.Connect();
        file.OpenFile(FileName);
        for (int sheet = 1; sheet <= file.SheetCount(); ++sheet) {
            file.SetActiveSheet(sheet);
            for (const TXlsCellRange& block : file.ArrayFormulaBlocks())
                arrays.push_back(file.ActiveSheetName() + "!" + ColNumberToLetters(block.Left) +
                                 std::to_string(block.Top) + ": {" + file.GetCellFormula(block.Top, block.Left) + "}");
        }
    } catch (const std::exception&) {
        // A file that is no readable workbook holds no array formula.
        return {};
    }
    return arrays;
}

std::string QuotedNames(const std::vector<std::string>& Names)
{
    std::string quoted;
    for (size_t k = 0; k < Names.size() && k < NamedAlike; ++k) quoted += (k == 0 ? "\"" : ", \"") + Names[k] + "\"";
    if (Names.size() > NamedAlike) {
        const size_t others = Names.size() - NamedAlike;
        quoted += " and " + std::to_string(others) + (others == 1 ? " other" : " others");
    }
    return quoted;
}

void CheckSavedFileType(const std::string& FileName)
{
    if (FileName.empty()) throw EQuillGridError("No name was given for the file to write");
    if (IsWorkbookFile(FileName)) return;
    try {
        grid::files::CheckSavedGridFileType(FileName);
    } catch (const EQuillGridError& e) {
        // A name without a known extension, often none at all, is answered with the ones known.
        std::string extensions;
        for (const char c : AnyGridFileMask())
            if (c == ';') extensions += ", ";
            else if (c != '*') extensions += c;
        throw EQuillGridError(std::string(e.what()) + ": give the file one of the extensions " + extensions);
    }
}

bool ReadableGridFile(const std::string& FileName)
{
    return IsWorkbookFile(FileName) || grid::files::ReadableGridFile(FileName);
}

std::string AnyGridFileMask() { return grid::files::GridFileMask() + ";*.xls"; }
std::string ReadableGridFileMask() { return grid::files::ReadableGridFileMask() + ";*.xls"; }

} // namespace tools
