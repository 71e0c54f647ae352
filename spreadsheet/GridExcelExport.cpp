// Grid export: the linked grid, or every sheet of the linked workbook, into a
// new binary workbook or into a sheet of an existing one.
#include "spreadsheet/QuillGridExcelIO.h"

#include "grid/QuillGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/InterfacedCell.h"
#include "grid/model/PrintSettings.h"
#include "grid/paint/RichText.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Numbers.h"
#include "render/HTMLUtils.h"
#include "spreadsheet/FormulaReadsText.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"
#include "spreadsheet/TypedNumber.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "spreadsheet/WorkbookFormatValues.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "xlsAdapter/qorUExcelAdapter.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorUXlsImages.h"
#include "xlsAdapter/qorXlsFormulaMessages.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int LastSheetRow = spreadsheet::WorkbookSheetRows;
constexpr int LastSheetCol = spreadsheet::WorkbookSheetCols;
constexpr int CommentBoxHeight = 75;
constexpr int CommentBoxWidth = 130;
// The spreadsheet grid's state of a formula cell whose computation failed.
constexpr int CellInError = 2;
// Error kinds of the formula engine that its error enumeration leaves unnamed.
constexpr int Underflow = 16;
constexpr int CircularRangeReference = 17;

int SheetRowHeight(int Pixels, int MY)
{
    const int v = RoundToInt((Pixels - MY) * 15.0L);
    return v < 1 ? 0 : v;
}

int SheetColWidth(int Pixels, int MX)
{
    const int v = RoundToInt((Pixels - MX) * 256.0L / 7.0L);
    return v < 1 ? 0 : v;
}


// Every occurrence of From, compared without case, becomes To.
std::string ReplaceNoCase(const std::string& Text, const std::string& From, const std::string& To)
{
    const std::string upperText = UpperCase(Text), upperFrom = UpperCase(From);
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = upperText.find(upperFrom, pos)) != std::string::npos; pos = hit + From.size())
        out.append(Text, pos, hit - pos).append(To);
    return out.append(Text, pos, std::string::npos);
}

// The error kind the engine reports for a formula cell in error: the cell is
// computed once more, its error heard here alone, not by the grid's handlers.
int FormulaErrorKind(TQuillSpreadGrid& Grid, int ACol, int ARow)
{
    int kind = 0;
    TFormulaErrorEvent errorHandler = std::exchange(Grid.OnFormulaError, nullptr);
    TFormulaErrorInfoEvent infoHandler = std::exchange(
        Grid.OnFormulaErrorInfo, [&](TObject*, int Col, int Row, int ErrType, int, int, const std::string&) {
            if (Col == ACol && Row == ARow) kind = ErrType;
        });
    rtl::ScopeExit restore([&] {
        Grid.OnFormulaError = std::move(errorHandler);
        Grid.OnFormulaErrorInfo = std::move(infoHandler);
    });
    Grid.ClearCellState(ACol, ARow);
    (void)Grid.CellValue(ACol, ARow);
    return kind;
}

// Whether an error kind is the engine's refusal of a formula the workbook may well compute:
// its syntax, its number of arguments, a name or function it does not know, a range where it
// wants one value. The workbook reads the formula its own way (TRUNC(2.345;2) is a sound
// workbook formula, and one argument too many here), so a reader that does not calculate
// would show an error the workbook never gives. The errors of the values themselves (a
// division by zero, a value outside a function's domain or a text in arithmetic, an overflow,
// a circular reference) are the workbook's too, and so is a reference error, which a reference
// to deleted cells gives in both: a reader shows an error where the workbook has one. A formula
// reading a cell in error takes that error's kind, and is judged as that cell is.
bool IsRefusalOfTheEngine(int Kind)
{
    switch (Kind) {
    case feDivisionByZero:
    case feInvalidValue:
    case feInvalidCellReference:
    case feInvalidGridReference:
    case feCircularReference:
    case feOverflow:
    case Underflow:
    case CircularRangeReference: return false;
    default: return true;
    }
}

// Whether a formula's value is a truth value (1 or 0): the whole formula is a call of one of the
// grid's logical functions or constants. A workbook holds such a value as a logical, which other
// programs show as TRUE or FALSE.
bool GivesTruthValue(std::string_view Formula)
{
    static constexpr std::string_view logical[] = {"AND", "OR", "XOR", "NAND", "NOR", "NOT",
                                                   "EQ",  "LT", "ST",  "TRUE", "FALSE"};
    const std::string name = UpperCase(spreadsheet::OutermostName(Formula));
    return std::find(std::begin(logical), std::end(logical), name) != std::end(logical);
}

// Whether the whole formula is NA(), the mark of a missing value, which every spreadsheet
// program computes to #N/A.
bool IsNotAvailableCall(std::string_view Formula) { return UpperCase(spreadsheet::OutermostName(Formula)) == "NA"; }

// Whether a formula is NA() kept with its own value, #N/A: what another program shows too.
bool IsNotAvailableMark(std::string_view Formula, const Variant& Value)
{
    return Value.VarType() == varError && static_cast<std::uint8_t>(Value.AsError()) == xlsAdapter::errNA &&
           IsNotAvailableCall(Formula);
}

struct TCachedResult {
    Variant Value;
    // The value is an error the engine alone gives.
    bool RefusedHere = false;
    // The error is that of a cell named past the grid's last row or column, which a
    // spreadsheet reads as an empty cell of its sheet.
    bool ReadsPastSheet = false;
    // The engine's kind of the error; 0 for a value.
    int ErrorKind = 0;
    // The value is the logical of the number 1 or 0 a logical function gave here.
    bool TruthValue = false;
    // The value is the one the workbook the formula came from stored, not computed here.
    bool Stored = false;
};

// What a reader that does not calculate finds as a formula's result: a
// spreadsheet grid's computed value (the workbook's code of its error for a
// formula in error: #REF! for one that reads deleted cells), else the text the cell shows.
TCachedResult FormulaResult(TQuillStringGrid& Grid, int ACol, int ARow, const std::string& Formula,
                            const std::string& Shown)
{
    auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid);
    if (!spread) return {Variant(Shown)};
    // A workbook's own result of a formula not computed here goes back as it came. An error
    // kept for a formula this program refuses (TRUNC with two arguments) is the error the grid
    // gives it, told of as a computed one is, whichever file it came from.
    if (const auto kept = spread->KeptResult(ACol, ARow))
        return {.Value = *kept,
                .RefusedHere = kept->VarType() == varError && !TQuillGridExcelIO::ComputesAsWorkbook(*spread, Formula) &&
                               !IsNotAvailableMark(Formula, *kept),
                .Stored = true};
    const Variant value = spread->CellValue(ACol, ARow);
    if (spread->GetCellState(ACol, ARow) != CellInError) {
        if (value.IsNumeric() && GivesTruthValue(Formula)) return {Variant(value.AsDouble() != 0), false, false, 0, true};
        return {value};
    }
    if (spreadsheet::HoldsDeletedReference(Formula)) return {Variant::FromError(xlsAdapter::errRef)};
    int kind = spread->CellErrorKind(ACol, ARow);
    if (kind == 0) kind = FormulaErrorKind(*spread, ACol, ARow);
    const Variant error = Variant::FromError(TQuillGridExcelIO::WorkbookErrorCode(kind));
    if (kind == feInvalidCellReference && spreadsheet::NamesCellsPastItsSheet(*spread, Formula))
        return {error, false, true, kind};
    return {error, IsRefusalOfTheEngine(kind), false, kind};
}

bool HasSpan(const TCellProperties* Props)
{
    return Props && (Props->CellSpanX() > 0 || Props->CellSpanY() > 0);
}

TVVyxAlignment SheetVAlignment(TVAlignment Alignment)
{
    return Alignment == vtaTop ? fva_top : Alignment == vtaCenter ? fva_center : fva_bottom;
}

bool HasPictureOrComment(const TCellGraphic* Graphic)
{
    return TCellGraphic::TypeIn(Graphic, {ctBitmap, ctPicture, ctImageList, ctInterface, ctComment});
}

// A column's format restyles every cell the column holds: the cells written above Row keep
// the formats they were written with (a percentage, a date, their alignment).
void SetColumnFormatBelow(TExcelFile& File, int Col, int XF, int Row)
{
    std::vector<std::pair<int, int>> written;
    for (int r = 1; r < Row; ++r)
        if (const int xf = File.GetCellFormat(r, Col); xf >= 0) written.emplace_back(r, xf);
    File.SetColumnFormat(Col, XF);
    for (const auto& [r, xf] : written) File.SetCellFormat(r, Col, xf);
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

// Kinds the workbook has no code of (circular references, syntax errors) read as #VALUE!, as do a
// range where one value is needed (as other programs read it) and every value the engine cannot
// compute; #N/A and #NULL! have no kind of the engine.
std::uint8_t TQuillGridExcelIO::WorkbookErrorCode(int FormulaError)
{
    switch (FormulaError) {
    case feDivisionByZero: return xlsAdapter::errDiv0;
    case feInvalidCellReference:
    case feInvalidGridReference: return xlsAdapter::errRef;
    case feInvalidQualifier: return xlsAdapter::errName;
    case feOverflow:
    case Underflow: return xlsAdapter::errNum;
    default: return xlsAdapter::errValue;
    }
}

int TQuillGridExcelIO::FormulaErrorOfCode(std::uint8_t Code)
{
    switch (Code) {
    case xlsAdapter::errDiv0: return feDivisionByZero;
    case xlsAdapter::errRef: return feInvalidCellReference;
    case xlsAdapter::errName: return feInvalidQualifier;
    case xlsAdapter::errNum: return feOverflow;
    default: return feInvalidValue;
    }
}

bool TQuillGridExcelIO::IsRTFText(const std::string& Text) const
{
    return !FOptions->ExportRawRTF() && Text.starts_with("{\\rtf");
}

std::string TQuillGridExcelIO::RTFToPlainText(const std::string& Text)
{
    if (Text.empty()) return {};
    std::string plain;
    try {
        for (const grid::TRichRun& run : grid::ReadRichText(Text)) plain += run.Text;
    } catch (const EReadError&) {
        return Text;
    }
    return plain;
}

std::string TQuillGridExcelIO::CellTextForExport(const std::string& Text)
{
    // Most texts are neither RTF nor broken by a CR: they go out as they are.
    if (Text.find('\r') == std::string::npos && !IsRTFText(Text)) return Text;
    const std::string source = IsRTFText(Text) ? RTFToPlainText(Text) : Text;
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\r') {
            out += '\n';
            if (i + 1 < source.size() && source[i + 1] == '\n') ++i;
        } else {
            out += source[i];
        }
    }
    return out;
}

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
        std::vector<std::string> names;
        for (int i = 0; i < FQuillGridWorkbook->Sheets().Count(); ++i)
            names.push_back(FQuillGridWorkbook->Sheets().GetItem(i)->Name());
        const int remembered = FQuillGridWorkbook->ActiveSheet();
        rtl::ScopeExit restore([&] { FQuillGridWorkbook->SetActiveSheet(remembered); });
        FExportingBook = true;
        const rtl::ScopeExit exported([this] { FExportingBook = false; });
        ExportSheets(*file, names, [this](int Sheet, const std::string&) {
            // A sheet the workbook keeps in a grid of its own is written from there: switching
            // to each would load it and save the one left, for every sheet.
            TQuillStringGrid* grid = FQuillGridWorkbook->SheetGrid(Sheet);
            if (!grid) FQuillGridWorkbook->SetActiveSheet(Sheet);
            return grid;
        });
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
    ExportSheets(*file, Names, [&](int Sheet, const std::string& Name) {
        TQuillStringGrid* grid = SheetGrid(Sheet, Name);
        if (!grid) throw EAssertionFailed("The export has no grid for the sheet " + Name);
        return grid;
    });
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

void TQuillGridExcelIO::ExportPrintOptions(TExcelFile& File, TQuillStringGrid& Grid)
{
    TPrintSettings& print = Grid.PrintSettings();
    File.SetPrintScale(100);
    int options = File.PrintOptions() & ~spreadsheet::PrintOptionNoPrinterSettings;
    if (print.Orientation() == poPortrait)
        options |= spreadsheet::PrintOptionPortrait;
    else
        options &= ~spreadsheet::PrintOptionPortrait;
    File.SetPrintOptions(options);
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
                    if (ExportCell(File, g, formats, s, q, aRow, borders, usedColors, &*blank) && empty)
                        emptyLeft->SetLeft(look, s);
                }
            ReportProgress(q - FGridStartRow, g.RowCount() - FGridStartRow - 1);
        } else {
            for (int s = FGridStartCol; s <= sheetColLimit - 1; ++s)
                ExportCell(File, g, formats, s, q, aRow, borders, usedColors, blank ? &*blank : nullptr);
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

namespace {

bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The grid's formulas name a sheet with spaces without them (MyData!A1 for "My Data"), as they
// drop every space; the workbook needs the name itself, quoted. Null when no name changed.
std::optional<std::string> WithSpacedSheetNames(TExcelFile& File, const std::string& Formula)
{
    const int active = File.ActiveSheet();
    const rtl::ScopeExit restore([&] { File.SetActiveSheet(active); });
    std::string out = Formula;
    bool changed = false;
    for (int i = 1; i <= File.SheetCount(); ++i) {
        File.SetActiveSheet(i);
        const std::string name = File.ActiveSheetName();
        if (name.find(' ') == std::string::npos) continue;
        std::string spaceless = name;
        std::erase(spaceless, ' ');
        const std::string prefix = UpperCase(spaceless) + "!";
        const std::string quoted = QuotedStr(name) + "!";
        std::string next;
        bool inText = false;
        for (size_t k = 0; k < out.size(); ++k) {
            if (out[k] == '"') inText = !inText;
            if (!inText && (k == 0 || !IsNameChar(out[k - 1])) && UpperCase(out.substr(k, prefix.size())) == prefix) {
                next += quoted;
                k += prefix.size() - 1;
                changed = true;
                continue;
            }
            next += out[k];
        }
        out = std::move(next);
    }
    if (!changed) return std::nullopt;
    return out;
}

// The grid's functions a spreadsheet computes otherwise under the same name, each with what the
// grid's does.
struct TFunctionComputedOtherwise {
    const char* Name;
    const char* Here;
};
constexpr TFunctionComputedOtherwise FunctionsComputedOtherwise[] = {
    // A spreadsheet's TRIM takes the runs of blanks inside a text down to one too.
    {"TRIM", "TRIM here keeps the blanks inside a text"},
    // A spreadsheet's CHOOSE counts its values from 1: CHOOSE(1,a,b) is a there, b here.
    {"CHOOSE", "CHOOSE here gives its first value when the selector is 0 and its second otherwise"},
    // A spreadsheet takes any value but 0 as true: NOT(2) is 0 and OR(2) 1 there.
    {"NOT", "NOT here gives 0 only for 1"},
    {"OR", "OR here counts only values of exactly 1 as true"},
    // A spreadsheet cuts FACT(3.5) down to 3!.
    {"FACT", "FACT here rounds its argument to the nearest whole number, halves to the even one"},
    // A spreadsheet's 0^0 is 1.
    {"POWER", "POWER here gives 0 for 0 to the power 0"},
    // A spreadsheet's SEARCH ignores case, and a text not found is an error there.
    {"SEARCH", "SEARCH here tells capitals from small letters and gives 0 for a text not found"},
    // A spreadsheet's INDEX takes the row first; its MATCH and LOOKUP look for a value, not a
    // condition, in a sorted range, and give #N/A when nothing is found.
    {"INDEX", "INDEX here takes the column before the row"},
    {"MATCH", "MATCH here takes a condition such as >5 and gives -1 when no cell meets it"},
    {"LOOKUP", "LOOKUP here takes a condition such as >5, as MATCH does"},
};

// The grid's functions that refuse, with #VALUE!, an argument a spreadsheet computes a value of
// (CEILING(1,0) is 0 there) or gives another error for (#NUM! for SQRT(-1) and
// ASIN(2)), each with the arguments it refuses.
struct TFunctionRefusingOtherwise {
    const char* Name;
    const char* Refused;
};
constexpr TFunctionRefusingOtherwise FunctionsRefusingOtherwise[] = {
    {"SQRT", "negative numbers"},             {"LN", "0 and negative numbers"},
    {"LOG10", "0 and negative numbers"},      {"ASIN", "numbers outside -1 to 1"},
    {"ACOS", "numbers outside -1 to 1"},      {"CEILING", "a step of 0"},
    {"YEAR", "numbers outside the calendar"}, {"MONTH", "numbers outside the calendar"},
    {"DAY", "numbers outside the calendar"},  {"WEEKDAY", "numbers outside the calendar"},
    {"HOUR", "numbers outside the calendar"}, {"MINUTE", "numbers outside the calendar"},
    {"SECOND", "numbers outside the calendar"},
};

// Whether the workbook has a sheet a formula knows by Name: the sheet's name without its
// spaces, in any case, as the grid's formulas name sheets.
bool HasSheetNamed(TExcelFile& File, const std::string& Name)
{
    const int active = File.ActiveSheet();
    const rtl::ScopeExit restore([&] { File.SetActiveSheet(active); });
    for (int i = 1; i <= File.SheetCount(); ++i) {
        File.SetActiveSheet(i);
        std::string spaceless = File.ActiveSheetName();
        std::erase(spaceless, ' ');
        if (SameText(spaceless, Name)) return true;
    }
    return false;
}

} // namespace

void TQuillGridExcelIO::WriteFormula(TExcelFile& File, TQuillStringGrid& Grid, int ACol, int ARow, int xr, int xc,
                                     const std::string& Formula, const std::string& Shown)
{
    const TCachedResult cached = FormulaResult(Grid, ACol, ARow, Formula, Shown);
    const Variant& result = cached.Value;
    try {
        const std::string workbookFormula = WorkbookFormulaText(Formula);
        try {
            File.SetCellFormulaX(xr, xc, workbookFormula, result);
        } catch (const Exception&) {
            const std::optional<std::string> spaced = WithSpacedSheetNames(File, workbookFormula);
            if (!spaced) throw;
            File.SetCellFormulaX(xr, xc, *spaced, result);
        }
        // A reader that does not calculate shows the error kept with the formula, one that
        // calculates most likely a value: the person saving is told which cell differs, and how.
        const std::string shownHere =
            result.VarType() == varError
                ? std::string(xlsAdapter::ErrorCodeText(static_cast<std::uint8_t>(result.AsError())))
                : std::string();
        if (cached.RefusedHere)
            FExportWarnings.push_back(Format("%s!%s%d: shows %s here; saved as its formula, which another "
                                             "spreadsheet program computes to %s",
                                             {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr, shownHere,
                                              std::string(IsNotAvailableCall(Formula) ? "#N/A" : "a value")}));
        const auto calls = [&Formula](std::string_view Function) {
            return !spreadsheet::EveryFunctionCalled(
                Formula, [Function](const std::string& Name) { return UpperCase(Name) != Function; });
        };
        // A logical function here takes a text it reads as 0; another spreadsheet leaves texts
        // of its cells out, and gives #VALUE! when no value is left. The first such function the
        // formula calls is named; where it computes otherwise too, one line tells both.
        std::string_view readsText;
        if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid); spread && spreadsheet::ReadsTextCell(*spread, Formula))
            for (std::string_view function : {"AND", "OR", "XOR", "NAND", "NOR", "NOT"})
                if (calls(function)) {
                    readsText = function;
                    break;
                }
        constexpr std::string_view TextAsZero = "reads a cell holding a text as 0, where another program leaves it out";
        const std::string cellName = spreadsheet::SheetNameInFormulas(FExportSheetName) + "!" + ColNumberToLetters(xc) +
                                     std::to_string(xr);
        for (const TFunctionComputedOtherwise& function : FunctionsComputedOtherwise) {
            if (!calls(function.Name)) continue;
            if (function.Name != readsText) {
                FExportWarnings.push_back(cellName + ": saved as its formula, which another spreadsheet program "
                                                     "computes to another value: " + std::string(function.Here));
                continue;
            }
            FExportWarnings.push_back(cellName + ": saved as its formula, which another spreadsheet program computes "
                                                 "to another value or to #VALUE!: " + std::string(function.Here) +
                                      ", and " + std::string(TextAsZero));
            readsText = {};
        }
        if (!readsText.empty())
            FExportWarnings.push_back(cellName + ": saved as its formula, which another spreadsheet program computes "
                                                 "to another value or to #VALUE!: " + std::string(readsText) +
                                      " here " + std::string(TextAsZero));
        // A value outside a function's domain is #VALUE! here, as a text in arithmetic is; the
        // text's error is the same elsewhere, the function's most likely not.
        if (cached.ErrorKind == feInvalidValue)
            for (const TFunctionRefusingOtherwise& function : FunctionsRefusingOtherwise)
                if (!spreadsheet::EveryFunctionCalled(
                        Formula, [&function](const std::string& Name) { return UpperCase(Name) != function.Name; }))
                    FExportWarnings.push_back(Format("%s!%s%d: shows %s here; saved as its formula, which another "
                                                     "spreadsheet program computes to another error or to a value: "
                                                     "%s here refuses %s",
                                                     {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr, shownHere,
                                                      std::string(function.Name), std::string(function.Refused)}));
        if (cached.ReadsPastSheet)
            FExportWarnings.push_back(Format("%s!%s%d: shows %s here; saved as its formula, which another "
                                             "spreadsheet program computes to a value: it reads cells past the "
                                             "sheet's last column or row, which a spreadsheet reads as empty cells",
                                             {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr, shownHere}));
        return;
    } catch (const Exception&) {
    }
    // A formula reading another workbook keeps the value its workbook stored: the reference to
    // the other book cannot be written here, and written as #REF! it would lose that value.
    if (cached.Stored && spreadsheet::NamesAnotherWorkbook(Formula)) {
        File.SetCellValue(xr, xc, result);
        FExportWarnings.push_back(Format("%s!%s%d: \"%s\" reads another workbook; the value it showed was saved, "
                                         "and the link to the other workbook is not kept",
                                         {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr, Formula}));
        return;
    }
    // A reference into a sheet the workbook does not have reads as one into a deleted sheet:
    // the formula is kept as a formula in error (#REF!), as a spreadsheet keeps it. The person
    // saving is told of the cells it read; a reference error into a deleted sheet (Data!#REF!)
    // read none, and is the workbook's reference error alike.
    const auto known = [&File](const std::string& Name) { return HasSheetNamed(File, Name); };
    const std::string unsheeted = spreadsheet::WithUnknownGridReferencesAsErrors(Formula, known);
    if (unsheeted != Formula) {
        try {
            File.SetCellFormulaX(xr, xc, WorkbookFormulaText(unsheeted), Variant::FromError(xlsAdapter::errRef));
            if (spreadsheet::ReadsUnknownGrid(Formula, known))
                FExportWarnings.push_back(Format("%s!%s%d: \"%s\" names a sheet the workbook does not have; it was "
                                                 "saved as %s, which another spreadsheet program shows as #REF!",
                                                 {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc),
                                                  xr, Formula, unsheeted}));
            return;
        } catch (const Exception&) {
        }
    }
    // The grid's formula language is not the workbook's: what the workbook cannot hold as a
    // formula keeps the value the grid computed, which other programs then show, and the
    // person saving is told which formula was not kept. A formula whose value is an error
    // (one typed unfinished, or naming a sheet that is not there) has no value worth keeping:
    // its text is kept instead, as a text cell, so that nothing typed is lost. A logical
    // function's value is kept as the number shown here, as a formula of it is read back here.
    const bool keepText = result.VarType() == varError;
    File.SetCellValue(xr, xc, keepText ? Variant(Formula) : cached.TruthValue ? Variant(result.AsBoolean() ? 1.0 : 0.0) : result);
    FExportWarnings.push_back(Format("%s!%s%d: \"%s\" cannot be stored as a workbook formula; %s",
                                     {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr, Formula,
                                      std::string(keepText ? "its text was saved, which another spreadsheet program "
                                                             "shows as a text"
                                                           : "its value was saved, which another spreadsheet "
                                                             "program shows without computing it again")}));
}

void TQuillGridExcelIO::ExportFont(TExcelFile& File, const TFont& Font, TVyxFormat& Fmt, std::vector<bool>& UsedColors)
{
    Fmt.Font.ColorIndex = PaletteIndexOfColor(File, Font.Color(), UsedColors);
    Fmt.Font.Size20 =
        static_cast<std::uint16_t>(std::trunc(std::abs(Font.Height()) * 72.0L / Font.PixelsPerInch() * 20.0L));
    Fmt.Font.Name = Font.Name();
    const TFontStyles styles = Font.Style();
    const auto setStyle = [&](TVyxFontStyle Style, bool On) {
        if (On)
            Fmt.Font.Style.Include(Style);
        else
            Fmt.Font.Style.Exclude(Style);
    };
    setStyle(flsBold, styles.Contains(fsBold));
    setStyle(flsItalic, styles.Contains(fsItalic));
    setStyle(flsStrikeOut, styles.Contains(fsStrikeOut));
    Fmt.Font.Underline = styles.Contains(fsUnderline) ? fu_Single : fu_None;
}

void TQuillGridExcelIO::ExportFill(TExcelFile& File, TColor Brush, TVyxFormat& Fmt, std::vector<bool>& UsedColors)
{
    if ((ColorToRGB(Brush) & 0xFFFFFF) == clWhite) {
        Fmt.FillPattern.Pattern = spreadsheet::NoFillPattern;
    } else {
        Fmt.FillPattern.Pattern = spreadsheet::SolidPattern;
        Fmt.FillPattern.FgColorIndex = PaletteIndexOfColor(File, Brush, UsedColors);
    }
}

// The cells a workbook does not store, and those of its Normal style, show the workbook's default
// font: a workbook written anew takes the grid's, so that a cell typed later where the file has
// none, in another program or in this one reading the file again, looks as the grid's own did.
void TQuillGridExcelIO::ExportNormalFont(TExcelFile& File, TQuillStringGrid& g, std::vector<bool>& UsedColors)
{
    TVyxFormat normal = File.GetFormatList(DefaultCellFormat);
    ExportFont(File, g.Font(), normal, UsedColors);
    File.SetFontList(NormalStyleFont, normal.Font);
}

TVyxFormat TQuillGridExcelIO::BlankCellFormat(TExcelFile& File, TQuillStringGrid& g, TFormatCache& Formats,
                                              std::vector<bool>& UsedColors)
{
    TVyxFormat fmt = Formats.Get(File, Formats.EffectiveIndex(File, FXlsStartRow, FXlsStartCol));
    ExportFont(File, g.Font(), fmt, UsedColors);
    ExportFill(File, g.Color(), fmt, UsedColors);
    fmt.HAlignment = fha_general;
    fmt.VAlignment = SheetVAlignment(g.VAlignment());
    if (FOptions->ExportReadonlyCellsAsLocked()) fmt.Locked = false;
    if (g.WordWrap() && FOptions->ExportWordWrapped()) fmt.WrapText = true;
    return fmt;
}

bool TQuillGridExcelIO::LeftToBlankFormat(TExcelFile& File, TQuillStringGrid& g, TBlankFormats& Blank, int ACol,
                                          int ARow, int xr, int xc, const TCellProperties* Props,
                                          const TVyxFormat& Fmt)
{
    const TCellProperties* inherited = Props ? nullptr : g.InheritedLook(ACol, ARow);
    if (!inherited) return Fmt == Blank.Grid;
    const auto [kept, first] = Blank.Inherited.try_emplace(inherited, Fmt);
    // A column's look covers the rows past the grid's too: the column's format says it once.
    if (first && g.HasColumnLook(ACol)) SetColumnFormatBelow(File, xc, File.AddFormat(Fmt), xr);
    return kept->second == Fmt;
}

bool TQuillGridExcelIO::EmptyCellsFollowTheirColumn(TQuillStringGrid& g, int HiddenRows) const
{
    const bool borders = g.HasCustomBorders() || g.OnGetCellBorderProp || g.Grouping().HeaderUnderline() ||
                         g.Grouping().SummaryLine() || (FOptions->ExportHardBorders() && g.GridLineWidth() > 0);
    return HiddenRows == 0 && !borders && !FOptions->ExportReadonlyCellsAsLocked() && !OnGetCellFormula &&
           !OnCellFormat;
}

bool TQuillGridExcelIO::ExportCell(TExcelFile& File, TQuillStringGrid& g, TFormatCache& Formats, int s, int q,
                                   int ARow, TRowBorderArray& Borders, std::vector<bool>& UsedColors,
                                   TBlankFormats* Blank)
{
    const int ACol = FOptions->ExportHiddenColumns() ? s : g.RealColIndex(s);
    const int xr = q + FXlsStartRow - FGridStartRow;
    const int xc = s + FXlsStartCol - FGridStartCol;
    const auto* props = dynamic_cast<TCellProperties*>(g.GetGridObject(ACol, ARow));
    if (props && !props->IsBaseCell()) return false;
    if (HasSpan(props))
        File.MergeCells(xr, xc, xr + std::max(props->CellSpanY(), 0), xc + std::max(props->CellSpanX(), 0));

    // The cell's format in the file before the cell is written.
    const int fileFormat = Formats.EffectiveIndex(File, xr, xc);
    TVyxFormat fmt = Formats.Get(File, fileFormat);

    TFont font;
    TBrush brush;
    brush.SetColor(g.Color());
    TGridDrawState state;
    if (ARow < g.FixedRows() || ACol < g.FixedCols()) state.Include(gdFixed);
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = taLeftJustify;
    // A cell with no vertical alignment of its own stands as the grid draws it, by the grid's.
    TVAlignment va = g.VAlignment();
    bool ww = false;
    TCellGradientDirection gd{};
    g.GetVisualProperties(ACol, ARow, state, false, false, false, brush, colorTo, mirror, mirrorTo, font, ha, va, ww,
                          gd);

    ExportFont(File, font, fmt, UsedColors);
    ExportCellBorders(ACol, ARow, Borders, props ? props->CellSpanY() : 0, props ? props->CellSpanX() : 0, fmt, File,
                      UsedColors);
    ExportFill(File, brush.Color(), fmt, UsedColors);
    // The cell's graphic holds its rotation, picture and comment: most cells have none, and are asked once.
    const TCellGraphic* graphic = g.GetCellGraphic(ACol, ARow);
    int angle = 0;
    if (graphic && grid::TCellGraphicObjects::IsRotated(graphic, angle)) {
        angle = angle < 0 ? 360 - (-angle % 360) : angle % 360;
        if (angle == 360) angle = 0;
        if (angle <= 90)
            fmt.Rotation = static_cast<std::uint8_t>(angle);
        else if (angle >= 270)
            fmt.Rotation = static_cast<std::uint8_t>(450 - angle);
    }

    std::string saveText;
    g.GetSaveCellText(ACol, ARow, saveText);
    std::string formula = CellTextForExport(saveText);
    std::string text = FUseUnicode ? CellTextForExport(rtl::Utf16ToUtf8(g.WideCells(ACol, ARow))) : formula;
    if (OnGetCellFormula) OnGetCellFormula(&g, ACol, ARow, text, formula);
    if (FOptions->ExportReadonlyCellsAsLocked()) fmt.Locked = g.ReadOnly(ACol, ARow);
    if (!FOptions->ExportHTMLTags()) text = ReplaceNoCase(text, "<br>", "\r\n");
    if (text.find('\n') != std::string::npos || (g.WordWrap() && FOptions->ExportWordWrapped())) fmt.WrapText = true;
    if (text.find("</") != std::string::npos && !FOptions->ExportHTMLTags()) {
        text = StripHTMLMarkup(text);
        text = ReplaceNoCase(text, "&nbsp;", " ");
        text = ReplaceNoCase(text, "&amp;", "&");
        text = ReplaceNoCase(text, "&quot;", "\"");
    }
    switch (ha) {
    case taLeftJustify: fmt.HAlignment = fha_left; break;
    case taRightJustify: fmt.HAlignment = fha_right; break;
    case taCenter: fmt.HAlignment = fha_center; break;
    default: fmt.HAlignment = fha_general;
    }
    // A cell with no look of its own, and a formula (whose look the grid never reads for its
    // alignment), is aligned by the grid's default, which says nothing of the cell: it is written
    // with the general alignment, so that a spreadsheet aligns a number right and a text left, as
    // it aligns what is typed into it. So is one showing a column's or the sheet's look aligned
    // as the default is: the grid aligns it by its value, as a spreadsheet's general alignment does.
    const bool ownAlignment = props && !formula.starts_with('=');
    const TCellProperties* inherited = props ? nullptr : g.InheritedLook(ACol, ARow);
    // A formula in error is shown in the middle as a spreadsheet's general alignment shows an error
    // value: so it is written, and a formula saved as its text (one the workbook cannot hold)
    // reads back standing where a text stands.
    auto* shownSheet = dynamic_cast<TQuillSpreadGrid*>(&g);
    const bool errorInMiddle = shownSheet && formula.starts_with('=') && ha == taCenter &&
                               shownSheet->GetCellState(ACol, ARow) == CellInError;
    if (!ownAlignment && (errorInMiddle || ha == g.DefaultAlignment() ||
                          (inherited && inherited->Alignment() == g.DefaultAlignment())))
        fmt.HAlignment = fha_general;
    fmt.VAlignment = SheetVAlignment(va);

    if (OnCellFormat) OnCellFormat(&g, ACol, ARow, xc, xr, text, fmt);
    bool asString = !FOptions->ExportCellFormats();
    if (OnExportColumnFormat) OnExportColumnFormat(&g, ACol, ARow, xc, xr, text, asString);
    const bool isFormula = !formula.empty() && formula[0] == '=' && FOptions->ExportFormulas();
    // A spreadsheet's text forced by a leading apostrophe ('123) is saved as the text alone.
    auto* spread = dynamic_cast<TQuillSpreadGrid*>(&g);
    // Made only for a cell written as text: most cells hold numbers.
    const auto textValue = [&] { return Variant(std::string(spread ? spreadsheet::WithoutTextMark(text) : text)); };

    // An empty cell that looks as every cell of the grid, of its column or of the sheet does is
    // left to the sheet's or the column's default.
    if (Blank && text.empty() && formula.empty() && !HasSpan(props) && !HasPictureOrComment(graphic) &&
        !(ACol == FFarthestRead.X && ARow == FFarthestRead.Y) &&
        LeftToBlankFormat(File, g, *Blank, ACol, ARow, xr, xc, props, fmt)) {
        ReportProgress(q - FGridStartRow, g.RowCount() - FGridStartRow - 1);
        return true;
    }
    // A longer text would be cut or refused by another program: the save is refused, naming it.
    constexpr auto mostChars = static_cast<size_t>(spreadsheet::WorkbookCellTextChars);
    if (!isFormula && text.size() > mostChars)
        if (const size_t chars = rtl::Utf8ToUtf16(text).size(); chars > mostChars)
            throw Exception(Format("%s!%s%d: a text of %s characters is longer than the %s a workbook cell holds",
                                   {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr,
                                    FormatFloat("#,##0", static_cast<double>(chars)),
                                    FormatFloat("#,##0", spreadsheet::WorkbookCellTextChars)}));
    if (asString) {
        if (isFormula)
            WriteFormula(File, g, ACol, ARow, xr, xc, formula, text);
        else
            File.SetCellValue(xr, xc, textValue());
        if (FOptions->ExportCellProperties()) {
            File.SetCellFormat(xr, xc, File.AddFormat(fmt));
            FormatMergedBlock(File, props, fmt, xr, xc);
        }
    } else {
        std::string dateFormat = FDateFormat, timeFormat = FTimeFormat;
        if (OnDateTimeFormat) OnDateTimeFormat(&g, ACol, ARow, xc, xr, text, dateFormat, timeFormat);
        if (isFormula) {
            WriteFormula(File, g, ACol, ARow, xr, xc, formula, text);
            // A result is saved with the format it shows in: the one its workbook gave the cell,
            // else the look of what it reads (a sum of euro amounts in euros).
            std::optional<std::string> shownFormat = spread ? spread->KeptNumberFormat(ACol, ARow) : std::nullopt;
            if (!shownFormat)
                if (const std::optional<spreadsheet::TTypedNumber> look =
                        spread ? spread->ResultLook(ACol, ARow) : std::nullopt)
                    shownFormat = spreadsheet::NumberFormatOfLook(*look);
            if (shownFormat) {
                // Writing the formula may have given the cell a format of its own: it is asked again.
                if (!FOptions->ExportCellProperties()) fmt = Formats.Get(File, Formats.EffectiveIndex(File, xr, xc));
                fmt.Format = *shownFormat;
            }
            if (FOptions->ExportCellProperties() || shownFormat) File.SetCellFormat(xr, xc, File.AddFormat(fmt));
        } else {
            if (!FOptions->ExportCellProperties()) fmt = Formats.Get(File, fileFormat);
            // A text the formulas read as a number is saved as that number, shown as the text showed it.
            // One past a double's range (an overflow to formulas) stays text: no file holds an infinity.
            // A string grid's times are read by the file's typed-text reading below, as they always were.
            if (const auto kept = spreadsheet::KeptWorkbookValue(g, ACol, ARow)) {
                // A logical or an error value read from a workbook, not typed over, is one again.
                File.SetCellValueX(xr, xc, TXlsCellValue{*kept, File.AddFormat(fmt), false});
            } else if (const std::optional<spreadsheet::TTypedNumber> number = spreadsheet::ReadTypedNumber(text);
                number && std::isfinite(number->Value) && (spread || number->Look != spreadsheet::TNumberLook::Time)) {
                if (std::optional<std::string> kept = spread ? spread->KeptNumberFormat(ACol, ARow) : std::nullopt)
                    fmt.Format = *std::move(kept);
                else if (std::string look = spreadsheet::NumberFormatOfLook(*number); !look.empty())
                    fmt.Format = std::move(look);
                File.SetCellValueX(xr, xc, TXlsCellValue{Variant(number->Value), File.AddFormat(fmt), false});
            } else if (spread && !text.empty()) {
                // Any other text is a text to the spreadsheet's formulas ("3/4", "TRUE"), and
                // stays one in the file, so that a reopened workbook computes as this one.
                File.SetCellValueX(xr, xc, TXlsCellValue{textValue(), File.AddFormat(fmt), false});
            } else {
                File.SetCellString(xr, xc, text, fmt, dateFormat, timeFormat);
            }
        }
        FormatMergedBlock(File, props, fmt, xr, xc);
    }
    // Writing a formula may have given the cell a graphic to mark its error: the cell is asked again.
    if (g.GetCellGraphic(ACol, ARow)) {
        if (FOptions->ExportImages()) ExportCellGraphic(File, g, ACol, ARow, xr, xc);
        ExportComment(File, g, ACol, ARow, xr, xc);
    }
    ReportProgress(q - FGridStartRow, g.RowCount() - FGridStartRow - 1);
    return false;
}

void TQuillGridExcelIO::ExportCellGraphic(TExcelFile& File, TQuillStringGrid& g, int ACol, int ARow, int xr, int xc)
{
    TCellGraphic* graphic = g.GetCellGraphic(ACol, ARow);
    if (!graphic) return;
    switch (graphic->CellType()) {
    case ctBitmap:
        if (auto* bitmap = dynamic_cast<TBitmap*>(graphic->CellBitmap())) ExportCellImage(File, *bitmap, xr, xc, ACol, ARow);
        break;
    case ctPicture:
        if (auto* picture = dynamic_cast<TPicture*>(graphic->CellBitmap()); picture && picture->Graphic())
            ExportCellImage(File, *picture->Graphic(), xr, xc, ACol, ARow);
        break;
    case ctImageList: {
        TImageList* images = g.GetCellImageList(ACol, ARow);
        const int index = graphic->CellIndex();
        if (!images || index < 0 || index >= images->Count()) {
            FExportWarnings.push_back(Format("%s!%s%d: the cell shows image %d of an image list that has none such; "
                                             "no picture was saved",
                                             {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr, index}));
            break;
        }
        TBitmap bitmap;
        images->GetBitmap(index, &bitmap);
        ExportCellImage(File, bitmap, xr, xc, ACol, ARow);
        break;
    }
    case ctInterface: {
        // Drawn by the program's own code: saved as it draws the cell, at the cell's size.
        auto* drawer = dynamic_cast<IInterfacedCell*>(graphic->CellBitmap());
        const int width = g.ColWidths(ACol), height = g.RowHeights(ARow);
        if (!drawer || width <= 0 || height <= 0) {
            FExportWarnings.push_back(Format("%s!%s%d: the cell is drawn by an object that cannot draw it; no "
                                             "picture was saved",
                                             {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr}));
            break;
        }
        TBitmap bitmap;
        bitmap.SetSize(width, height);
        bitmap.Canvas()->FillRect(TRect{0, 0, width, height});
        drawer->Draw(*bitmap.Canvas(), TRect{0, 0, width, height}, ACol, ARow, false, g);
        ExportCellImage(File, bitmap, xr, xc, ACol, ARow);
        break;
    }
    default: break;
    }
}

void TQuillGridExcelIO::ExportComment(TExcelFile& File, TQuillStringGrid& g, int ACol, int ARow, int xr, int xc)
{
    std::string comment;
    if (!g.IsComment(ACol, ARow, comment)) return;
    const TXlsCellRange range = File.GetCellMergedBounds(xr, xc);
    int height = CommentBoxHeight, width = CommentBoxWidth;
    comment = CellTextForExport(comment);
    MeasureCommentBox(File, comment, width, height);
    if (OnGetCommentBoxSize) OnGetCommentBoxSize(&g, comment, height, width);
    TImageProperties anchor;
    xlsAdapter::ImageAnchorFromPixels(&File, std::max(xr - 1, 1), xc + (range.Right - range.Left) + 1, 8, 14, height,
                                      width, anchor);
    File.SetCellComment(xr, xc, comment, anchor);
}

void TQuillGridExcelIO::MeasureCommentBox(TExcelFile&, const std::string&, int&, int&) {}

void TQuillGridExcelIO::FormatMergedBlock(TExcelFile& File, const TCellProperties* Props, const TVyxFormat& Fmt,
                                          int xr, int xc)
{
    if (!HasSpan(Props)) return;
    const int xf = File.AddFormat(Fmt);
    for (int r = xr; r <= xr + std::max(Props->CellSpanY(), 0); ++r)
        for (int c = xc; c <= xc + std::max(Props->CellSpanX(), 0); ++c) File.SetCellFormat(r, c, xf);
}
