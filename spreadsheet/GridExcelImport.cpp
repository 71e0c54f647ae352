// Workbook import: the sheets of a binary workbook into the linked grid or
// workbook control, with sizes, merges, looks, values, pictures and outline.
#include "spreadsheet/QuillGridExcelIO.h"

#include "grid/QuillGrid.h"
#include "grid/model/PrintSettings.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PngImage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/ArgumentCounts.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/FormulaBuiltins.h"
#include "spreadsheet/FormulaCode.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillPars.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SectionColours.h"
#include "spreadsheet/TypedInFormat.h"
#include "spreadsheet/TypedNumber.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "spreadsheet/WorkbookFormatValues.h"
#include "spreadsheet/WorkbookPicture.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "xlsAdapter/TypedTextValue.h"
#include "xlsAdapter/qorUExcelAdapter.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorUVyxNumberFormat.h"
#include "xlsAdapter/qorUXlsImages.h"
#include "xlsAdapter/qorXlsFormulaMessages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int Dates1904Offset = 1462;

bool IsNumberVariant(const Variant& Value)
{
    switch (Value.VarType()) {
    case varInteger:
    case varLongWord:
    case varDouble:
    case varCurrency:
    case varInt64:
    case varUInt64: return true;
    default: return false;
    }
}

// Whether a number cell's text, read as Number, is saved with Format when the cell keeps none.
bool SavedWithFormat(const std::optional<spreadsheet::TTypedNumber>& Number, const std::string& Format)
{
    const std::string look = Number ? spreadsheet::NumberFormatOfLook(*Number) : std::string();
    return spreadsheet::IsGeneralNumberFormat(look) ? spreadsheet::IsGeneralNumberFormat(Format) : look == Format;
}

// A spreadsheet reads a number from its cell's text, so a number cell's text is one it reads
// back as the number: the text the format showed, unless the grid cannot read it (a currency it
// does not know) or reads another day or time from it (01/04/2024 shown day first, 12:30 shown
// for 12:30:45, a day shown without the time it holds); then a whole day as yyyy-mm-dd, a time,
// a duration or a date with its time to the second, else the number with every digit it has.
// A number the format shows rounded (0.33 for a third, 1.23E-05) is not the number the file
// holds: its text gets the digits the rounding left off, or saving it would store the rounded
// number. That text, or none where the shown text reads back as the number and is saved with
// Format, as most cells' text is: the shown text is read at most once, and the format looked
// into only when the text does not read back. Plain tells whether Shown is Value in plain
// digits (IsPlainNumberText), which the caller knows.
std::optional<std::string> TextReadBackAsNumber(const std::string& Shown, bool Plain, double Value,
                                                const std::string& Format, bool Dates1904)
{
    // A time of day or a duration counts no days, which the 1904 calendar would move.
    const double dayShift = Dates1904 ? Dates1904Offset : 0;
    // Whether a text read as Read is the number, a day shown as a date on the 1904 calendar's days.
    const auto holdsValue = [&](const spreadsheet::TTypedNumber& Read) {
        const bool dated = (Read.Look == spreadsheet::TNumberLook::Date || Read.Look == spreadsheet::TNumberLook::Time) &&
                           !Read.DatePattern.empty();
        return spreadsheet::ReadsAs(Read, dated ? Value + dayShift : Value);
    };
    // Most numbers show in plain digits that read back as them (12.5 in a general format): such a
    // text is the number in a general look, known without the whole reading.
    if (Plain) {
        if (spreadsheet::IsGeneralNumberFormat(Format)) return std::nullopt;
        return Shown;
    }
    const std::optional<spreadsheet::TTypedNumber> shown = spreadsheet::ReadTypedNumber(Shown);
    if (shown && holdsValue(*shown)) {
        if (SavedWithFormat(shown, Format)) return std::nullopt;
        return Shown;
    }
    const auto exactText = [&]() -> std::string {
        if (shown && shown->Look != spreadsheet::TNumberLook::Date && shown->Look != spreadsheet::TNumberLook::Time)
            return spreadsheet::ExactNumberText(Value, shown->Look);
        if (std::optional<std::string> text = spreadsheet::DateTimeTextReadingAs(Value, Format, dayShift))
            return *std::move(text);
        return spreadsheet::ExactNumberText(Value, spreadsheet::TNumberLook::Plain);
    };
    std::string exact = exactText();
    if (exact == Shown && SavedWithFormat(spreadsheet::ReadTypedNumber(exact), Format)) return std::nullopt;
    return exact;
}

TColor PaletteOr(TExcelFile& File, int Index, TColor Default)
{
    return Index >= 1 && Index <= 56 ? static_cast<TColor>(File.GetColorPalette(Index)) : Default;
}

// The merged ranges whose first cell lies in the imported area, and which of
// them holds a cell, asked row after row.
class TMergeSweep {
public:
    TMergeSweep(TExcelFile& File, int FirstRow, int FirstCol, int LastRow, int LastCol)
    {
        const int count = File.CellMergedListCount();
        for (int i = 0; i < count; ++i) {
            const TXlsCellRange range = File.GetCellMergedList(i);
            if (range.Top >= FirstRow && range.Top <= LastRow && range.Left >= FirstCol && range.Left <= LastCol &&
                range.Right >= range.Left && range.Bottom >= range.Top)
                FRanges.push_back(range);
        }
        std::stable_sort(FRanges.begin(), FRanges.end(),
                         [](const TXlsCellRange& a, const TXlsCellRange& b) { return a.Top < b.Top; });
    }

    const std::vector<TXlsCellRange>& Ranges() const noexcept { return FRanges; }

    // The range holding (Row, Col), or the cell alone; Row never goes back.
    TXlsCellRange At(int Row, int Col)
    {
        for (; FNext < FRanges.size() && FRanges[FNext].Top <= Row; ++FNext) {
            const TXlsCellRange& range = FRanges[FNext];
            // Ranges do not overlap; of two that do, the first one met counts.
            auto [it, added] = FActive.try_emplace(range.Left, range);
            if (!added && it->second.Bottom < Row) it->second = range;
        }
        for (auto it = FActive.upper_bound(Col); it != FActive.begin();) {
            --it;
            if (it->second.Bottom >= Row) {
                if (it->second.Right >= Col) return it->second;
                break;
            }
            it = FActive.erase(it);
        }
        return TXlsCellRange{Col, Row, Col, Row};
    }

private:
    std::vector<TXlsCellRange> FRanges;
    size_t FNext = 0;
    // The ranges met so far by their first column; those ending above the row are dropped when found.
    std::map<int, TXlsCellRange> FActive;
};

// Whether the grid computes every function the formula calls (a name before "(", outside
// texts and quoted sheet names): a built-in function or one of its libraries'.
bool ComputesEveryFunction(TQuillSpreadGrid& Grid, std::string_view Formula)
{
    return spreadsheet::EveryFunctionCalled(Formula, [&Grid](const std::string& Name) { return Grid.ComputesFunction(Name); });
}

// Whether the grid reads the formula as written: one that calls a function with arguments it
// does not take here (TRUNC(x;2), MATCH(x;r;0)) or uses an operator it has not (&) shows an
// error here where the workbook stored a value. A reference to deleted cells or to a sheet not
// there is an error in the workbook too.
bool ReadsAsWritten(TQuillSpreadGrid& Grid, std::string_view Formula)
{
    if (Formula.empty()) return true;
    // A count the evaluator only refuses when it computes the call (MATCH takes two).
    if (!spreadsheet::ArgumentCountWords(Formula).empty()) return false;
    // The grid's evaluator knows its cell names; it is left as it was found.
    TGridFormula& formula = Grid.GridFormula();
    const rtl::ScopeExit restore([&formula, expression = formula.Expression(), libs = formula.Libs(),
                                  binder = formula.Binder()] {
        formula.SetExpression(expression);
        formula.SetLibs(libs);
        formula.SetBinder(binder);
    });
    formula.SetLibs(Grid.Libs());
    formula.SetBinder(Grid.Binder());
    formula.SetExpression(std::string(Formula.substr(1)));
    spreadsheet::TFormulaCode code;
    formula.Compile(code);
    return std::none_of(code.Steps.begin(), code.Steps.end(), [](const spreadsheet::TFormulaStep& Step) {
        return Step.Kind == spreadsheet::TFormulaStep::skFail && Step.A != feInvalidCellReference &&
               Step.A != feInvalidRangeReference && Step.A != feInvalidGridReference;
    });
}

// A formula cell's result as the file stores it: an error (which the engine reads as its text,
// #NAME?) as the error value of that code.
Variant StoredResult(const Variant& Value)
{
    if (Value.VarType() != varString) return Value;
    for (const xlsAdapter::TErrorCodeText& error : xlsAdapter::ErrorCodeTexts)
        if (Value.AsString() == error.Text) return Variant::FromError(error.Code);
    return Value;
}

// A drawing's picture keeps the bytes the file stored.
std::unique_ptr<spreadsheet::TWorkbookPicture> WorkbookPictureOf(TMemoryStream& Data, TXlsImgTypes Type)
{
    const auto* bytes = static_cast<const std::uint8_t*>(Data.Memory());
    return std::make_unique<spreadsheet::TWorkbookPicture>(std::vector<std::uint8_t>(bytes, bytes + Data.Size()),
                                                           Type);
}

// A picture older than drawings is saved again as a drawing's picture: its bitmap as a PNG, which
// keeps every pixel and which every reader of drawings shows.
std::unique_ptr<spreadsheet::TWorkbookPicture> OldStylePictureAsPng(TGraphic& Bitmap)
{
    TPngImage png;
    png.Assign(&Bitmap);
    TMemoryStream data;
    png.SaveToStream(data);
    return WorkbookPictureOf(data, xli_Png);
}

} // namespace

bool TQuillGridExcelIO::ComputesAsWorkbook(TQuillSpreadGrid& Grid, std::string_view GridFormula)
{
    // Another workbook is not opened here: its cells would read as a sheet that is not there.
    return !spreadsheet::NamesAnotherWorkbook(GridFormula) && ComputesEveryFunction(Grid, GridFormula) &&
           ReadsAsWritten(Grid, GridFormula);
}

void TQuillGridExcelIO::XLSImport(const std::string& FileName)
{
    ImportFile(FileName, FQuillGridWorkbook ? -1 : 1, {});
    if (FQuillGridWorkbook && !FOptions->ImportActiveSheet()) FQuillGridWorkbook->SetActiveSheet(0);
}

void TQuillGridExcelIO::XLSImport(const std::string& FileName, int SheetNumber) { ImportFile(FileName, SheetNumber, {}); }

void TQuillGridExcelIO::XLSImport(const std::string& FileName, const std::string& SheetName)
{
    if (SheetName.empty()) throw Exception(Format("Invalid sheet name: \"%s\"", {SheetName}));
    ImportFile(FileName, -1, SheetName);
}

void TQuillGridExcelIO::OpenTextFile(TExcelFile&, const std::string&, char) {}

void TQuillGridExcelIO::ImportFile(const std::string& FileName, int SheetNumber, const std::string& SheetName)
{
    const bool allSheets = FQuillGridWorkbook && SheetNumber < 0 && SheetName.empty();
    int index = SheetNumber;
    RequireGrid();
    FImportWarnings.clear();
    std::unique_ptr<TExcelFile> file = CreateWorkbookFile();
    rtl::ScopeExit freer([&] { FreeWorkbookFile(file); });

    OpenImportFile(*file, FileName);
    StartReading(FileName);
    const rtl::ScopeExit unfinished([this] { FReading.reset(); });
    if (allSheets) {
        FQuillGridWorkbook->SetActiveSheet(0);
        if (FOptions->ImportClearCells()) FQuillGridWorkbook->Sheets().Clear();
    }
    const int active = file->ActiveSheet();
    const int count = file->SheetCount();
    spreadsheet::CheckWorkbookSheetCount(count);
    FSheetNames.assign(static_cast<size_t>(std::max(count, 0)), std::string());
    FWorkSheetNum = count;
    const std::string wanted = UpperSheetName(SheetName);
    for (int i = 1; i <= count; ++i) {
        FWorkSheet = i;
        file->SetActiveSheet(i);
        const std::string name = file->ActiveSheetName();
        FSheetNames[static_cast<size_t>(i - 1)] = name;
        if (!SheetName.empty() && wanted == UpperSheetName(name)) index = i;
        if (allSheets) {
            FQuillGridWorkbook->Sheets().Add();
            FQuillGridWorkbook->SetActiveSheet(i - 1);
            FQuillGridWorkbook->Sheets().GetItem(i - 1)->SetName(name);
            ImportActiveSheetInto(*file, *CurrentGrid());
            KeepSheetAsRead(*file, *CurrentGrid(), WorkbookSheetKey(*FQuillGridWorkbook, i - 1));
        }
    }
    if (!allSheets) {
        FWorkSheetNum = 1;
        FWorkSheet = 1;
        if (!SheetName.empty() && index < 1) throw Exception(Format("Invalid sheet name: \"%s\"", {SheetName}));
        if (index < 1) index = 1;
        if (index > count)
            throw Exception(Format("The index \"%d\" of the property \"%s\" is not in the range %d-%d",
                                   {index, "ActiveSheet", 1, count}));
        ImportSelectedSheet(*file, index, *CurrentGrid());
        KeepSheetAsRead(*file, *CurrentGrid(), GridKey(*CurrentGrid()));
    }
    if (allSheets && FOptions->ImportActiveSheet()) FQuillGridWorkbook->SetActiveSheet(active - 1);
    FinishReading();
}

void TQuillGridExcelIO::XLSImportSheets(const std::string& FileName, const TSheetGridEvent& SheetGrid)
{
    FImportWarnings.clear();
    std::unique_ptr<TExcelFile> file = CreateWorkbookFile();
    rtl::ScopeExit freer([&] { FreeWorkbookFile(file); });
    OpenImportFile(*file, FileName);
    StartReading(FileName);
    const rtl::ScopeExit unfinished([this] { FReading.reset(); });
    ReadSheetNames(*file);
    // The names are copied: a handler may list the sheets again.
    const std::vector<std::string> names = FSheetNames;
    for (int i = 1; i <= static_cast<int>(names.size()); ++i) {
        FWorkSheet = i;
        if (TQuillStringGrid* grid = SheetGrid(i - 1, names[static_cast<size_t>(i - 1)])) {
            ImportSelectedSheet(*file, i, *grid);
            KeepSheetAsRead(*file, *grid, GridKey(*grid));
        }
    }
    FinishReading();
}

void TQuillGridExcelIO::OpenImportFile(TExcelFile& File, const std::string& FileName)
{
    FImportedFontSizes.clear();
    const std::string ext = UpperCase(ExtractFileExt(FileName));
    if (ext == ".CSV")
        OpenTextFile(File, FileName, FormatSettings().ListSeparator);
    else if (ext == ".TXT")
        OpenTextFile(File, FileName, '\t');
    else
        File.OpenFile(FileName);
}

void TQuillGridExcelIO::ImportActiveSheetInto(TExcelFile& File, TQuillStringGrid& Grid)
{
    File.ParseComments();
    ImportSheet(File, Grid);
    Grid.SetVAlignment(vtaBottom);
}

void TQuillGridExcelIO::ImportSelectedSheet(TExcelFile& File, int Sheet, TQuillStringGrid& Grid)
{
    File.SetActiveSheet(Sheet);
    File.SelectSheet(Sheet);
    ImportActiveSheetInto(File, Grid);
}

void TQuillGridExcelIO::ImportSheet(TExcelFile& File, TQuillStringGrid& g)
{
    g.BeginUpdate();
    rtl::ScopeExit endUpdate([&] { g.EndUpdate(); });

    const long double z = (FZoomSaved ? File.SheetZoom() : FZoom) / 100.0L;
    const TPoint offset = g.XYOffset();
    const auto rowPixels = [&](int twips) { return RoundToInt(twips / SheetRowTwipsPerPixel * z) + offset.Y; };
    const auto colPixels = [&](int width) { return RoundToInt(width / SheetColumnUnitsPerPixel * z) + offset.X; };

    if (FOptions->ImportClearCells()) g.Clear();
    if (FOptions->ImportPrintOptions()) {
        const int options = File.PrintOptions();
        if ((options & spreadsheet::PrintOptionNoPrinterSettings) == 0)
            g.PrintSettings().SetOrientation((options & spreadsheet::PrintOptionPortrait) ? poPortrait : poLandscape);
    }
    if (FAutoResizeGrid) {
        const int needRows = File.MaxRow() - FXlsStartRow + 1 + FGridStartRow;
        if (g.FixedRows() < needRows) g.SetRowCount(needRows);
        const int needCols = File.MaxCol() - FXlsStartCol + 1 + FGridStartCol;
        if (g.FixedCols() < needCols) g.SetColCount(needCols);
    }
    if (FOptions->ImportCellSizes()) {
        g.SetDefaultRowHeight(rowPixels(File.DefaultRowHeight()));
        g.SetDefaultColWidth(colPixels(File.DefaultColWidth()));
    }
    ImportPictures(File, g, z);

    const int lastRow = std::min(File.MaxRow(), g.RowCount() + FXlsStartRow - FGridStartRow - 1);
    const int lastCol = std::min(File.MaxCol(), g.ColCount() + FXlsStartCol - FGridStartCol - 1);
    const auto gridRow = [&](int r) { return FGridStartRow + r - FXlsStartRow; };
    const auto gridCol = [&](int c) { return FGridStartCol + c - FXlsStartCol; };

    TFormatCache formats;
    TSheetImport sheet;
    sheet.Zoom = z;
    sheet.Spread = dynamic_cast<TQuillSpreadGrid*>(&g);
    sheet.KeepFormulas = FOptions->ImportFormulas() && (FOptions->ImportCellProperties() || sheet.Spread);
    sheet.Dates1904 = File.Options1904Dates();
    sheet.CarriesLooks = FOptions->ImportCellProperties() || FOptions->ImportLockedCellsAsReadonly();
    // A text stays a text in a workbook saved from a plain grid ("00123" is no number 123); a
    // spreadsheet grid keeps its texts so itself.
    spreadsheet::TColumnWritings writings(g, FGridStartRow);
    if (!sheet.Spread) sheet.Writings = &writings;
    // Every column of the sheet takes its look, also one past the last that stores a cell and
    // past the grid's last column: a grid given room to type into later shows it there.
    if (sheet.CarriesLooks) ImportInheritedLooks(File, g, formats, sheet);
    for (int r = FXlsStartRow; r <= lastRow; ++r) {
        if (FOptions->ImportCellSizes()) g.SetRowHeights(gridRow(r), rowPixels(File.GetRowHeight(r)));
        const int rowXF = File.GetRowFormat(r);
        if (rowXF >= 0 && FOptions->ImportCellProperties()) {
            const TVyxFormat& fmt = formats.Get(File, rowXF);
            g.SetRowColor(gridRow(r), FillColorOfFormat(File, fmt));
            if (fmt.Font.ColorIndex >= 1 && fmt.Font.ColorIndex <= 56)
                g.SetRowFontColor(gridRow(r), PaletteOr(File, fmt.Font.ColorIndex, clBlack));
        }
    }
    if (FOptions->ImportCellSizes())
        for (int c = FXlsStartCol; c <= lastCol; ++c) g.SetColWidths(gridCol(c), colPixels(File.GetColumnWidth(c)));

    // Only the cells the sheet stores are visited, so that the work follows
    // the file's size and not the area between its first and last cell.
    // A merged area may reach past the sheet's last stored cell (empty cells
    // below a title): it is cut at the grid's edge rather than refusing the
    // file, and the grid is not grown for it, so that a declared area never
    // costs more than the cells the file holds.
    TMergeSweep merges(File, FXlsStartRow, FXlsStartCol, lastRow, lastCol);
    for (const TXlsCellRange& range : merges.Ranges()) {
        const int right = std::min(gridCol(range.Right), g.TotalColCount() - 1);
        const int bottom = std::min(gridRow(range.Bottom), g.RowCount() - 1);
        g.MergeCells(gridCol(range.Left), gridRow(range.Top), right - gridCol(range.Left) + 1,
                     bottom - gridRow(range.Top) + 1);
    }
    for (int r = FXlsStartRow; r <= lastRow; ++r) {
        File.VisitRowCells(r, [&](int c, const TXlsCellValue& cell) {
            if (c < FXlsStartCol || c > lastCol) return;
            if (FOptions->ImportCellProperties() &&
                formats.Get(File, EffectiveFormatIndex(File, r, c, cell.XF)).Borders.Drawn() &&
                sheet.BorderedCells++ == 0)
                sheet.FirstBordered = TPoint{c, r};
            if (const TXlsCellRange range = merges.At(r, c); range.Left != c || range.Top != r) return;
            ImportCell(File, g, formats, r, c, cell, sheet);
        });
        if (FOptions->ImportCellProperties()) {
            const int comments = File.GetCommentsCount(r);
            for (int i = 0; i < comments; ++i)
                g.AddComment(File.GetCommentColumn(r, i) + FGridStartCol - FXlsStartCol, gridRow(r),
                             File.GetCommentText(r, i));
        }
        ReportProgress(r - FXlsStartRow, lastRow - FXlsStartRow);
    }
    for (const TPoint& cell : sheet.TextsReadByColumn)
        spreadsheet::KeepTextReadOtherwise(g, writings, cell.X, cell.Y, FDateFormat, FTimeFormat);
    if (FOptions->ImportCellProperties()) ImportOutline(File, g, FXlsStartRow, lastRow);
    // Nor does it hold a border: the person is told of the first and how many more.
    if (sheet.BorderedCells > 0) {
        const std::string first = spreadsheet::SheetNameInFormulas(File.ActiveSheetName()) + "!" +
                                  ColNumberToLetters(sheet.FirstBordered.X) + std::to_string(sheet.FirstBordered.Y);
        FImportWarnings.push_back(first +
                                  (sheet.BorderedCells == 1
                                       ? std::string(": its borders are ")
                                       : Format(": its borders and those of %d other cells are ", {sheet.BorderedCells - 1})) +
                                  std::string(NoBorderHeld));
    }
    // A grid cell holds no link: the person opening the file is told which are not kept.
    for (int i = 1; i <= File.HyperLinkCount(); ++i) {
        const TXlsCellRange cells = File.GetHyperLinkCellRange(i);
        FImportWarnings.push_back(Format("%s!%s%d: the link to \"%s\" " + std::string(NoLinkHeld),
                                         {spreadsheet::SheetNameInFormulas(File.ActiveSheetName()),
                                          ColNumberToLetters(cells.Left), cells.Top, File.GetHyperLink(i).Text}));
    }
    // As after every bulk load: a spreadsheet grid reads its formulas' references again.
    g.DoCellsChanged(TRect{0, 0, g.ColCount() - 1, g.RowCount() - 1});
}

const TQuillGridExcelIO::TImportedLook& TQuillGridExcelIO::LookOfFormat(TExcelFile& File, TFormatCache& Formats,
                                                                         int XF, TSheetImport& Sheet)
{
    const size_t slot = XF >= 0 ? static_cast<size_t>(XF) : 0;
    if (slot >= Sheet.Looks.size()) Sheet.Looks.resize(slot + 1);
    std::optional<TImportedLook>& look = Sheet.Looks[slot];
    if (look) return *look;
    const TVyxFormat& fmt = Formats.Get(File, XF);
    look.emplace();
    if (FOptions->ImportLockedCellsAsReadonly()) look->Locked = fmt.Locked;
    if (FOptions->ImportCellProperties()) {
        const TVyxFont& font = fmt.Font;
        look->FontColor = PaletteOr(File, font.ColorIndex, clBlack);
        // The grid's fonts hold whole points: a size between two is read as the nearer one.
        look->FontSize = RoundToInt(font.Size20 / 20.0L * Sheet.Zoom);
        // A zoomed sheet's sizes are the zoomed ones, as its rows' heights are: the file's are not kept.
        if (Sheet.Zoom == 1)
            if (const auto [kept, first] = FImportedFontSizes.try_emplace(look->FontSize, font.Size20);
                !first && kept->second != font.Size20)
                kept->second.reset();
        look->FontName = font.Name;
        if (font.Style.Contains(flsBold)) look->FontStyles.Include(fsBold);
        if (font.Style.Contains(flsItalic)) look->FontStyles.Include(fsItalic);
        if (font.Style.Contains(flsStrikeOut)) look->FontStyles.Include(fsStrikeOut);
        if (font.Underline != fu_None) look->FontStyles.Include(fsUnderline);
        look->Fill = FillColorOfFormat(File, fmt);
        look->Alignment = fmt.HAlignment == fha_center  ? taCenter
                          : fmt.HAlignment == fha_right ? taRightJustify
                                                        : taLeftJustify;
    }
    return *look;
}

void TQuillGridExcelIO::ApplyLook(const TImportedLook& Look, TCellProperties& Props) const
{
    if (FOptions->ImportLockedCellsAsReadonly()) Props.SetReadOnly(Look.Locked);
    if (!FOptions->ImportCellProperties()) return;
    Props.SetFontColor(Look.FontColor);
    Props.SetFontSize(Look.FontSize);
    Props.SetFontName(Look.FontName);
    Props.SetFontStyle(Look.FontStyles);
    Props.SetBrushColor(Look.Fill);
    Props.SetAlignment(Look.Alignment);
}

void TQuillGridExcelIO::ImportInheritedLooks(TExcelFile& File, TQuillStringGrid& g, TFormatCache& Formats,
                                             TSheetImport& Sheet)
{
    ApplyLook(LookOfFormat(File, Formats, DefaultCellFormat, Sheet), g.SheetLook());
    // Every column's look is read here, so that reading one while a cell's look is held does
    // not move the looks read before.
    for (int c = FXlsStartCol; c <= spreadsheet::WorkbookSheetCols; ++c) {
        const int xf = ColumnFormatIndex(File, c);
        Sheet.ColumnFormats.push_back(xf);
        const TImportedLook& look = LookOfFormat(File, Formats, xf, Sheet);
        if (File.GetColumnFormat(c) >= 0) ApplyLook(look, g.ColumnLook(FGridStartCol + c - FXlsStartCol));
    }
    Sheet.NumberAlignments.resize(Sheet.ColumnFormats.size());
}

bool TQuillGridExcelIO::ShowsInheritedLook(TExcelFile& File, TQuillStringGrid& g, TFormatCache& Formats, int r,
                                           int c, const TImportedLook& Look, TColor Color, TAlignment Align,
                                           const std::string* Text, bool PlainNumber, TSheetImport& Sheet)
{
    const int gc = FGridStartCol + c - FXlsStartCol;
    const int gr = FGridStartRow + r - FXlsStartRow;
    // A cell that has a look already (its row's colour, a merge) takes the whole of its format.
    if (g.GetGridObject(gc, gr)) return false;
    const TCellProperties* inherited = g.InheritedLook(gc, gr);
    const auto column = static_cast<size_t>(c - FXlsStartCol);
    if (!inherited || column >= Sheet.ColumnFormats.size()) return false;
    const TImportedLook& under = LookOfFormat(File, Formats, Sheet.ColumnFormats[column], Sheet);
    if (&Look != &under && !(Look == under)) return false;
    if (!FOptions->ImportCellProperties()) return true;
    // A formula's text is known only once it is computed: its alignment is the cell's own.
    return Color == under.FontColor && Text &&
           InheritedAlignment(g, *inherited, column, *Text, PlainNumber, Sheet) == Align;
}

TAlignment TQuillGridExcelIO::InheritedAlignment(TQuillStringGrid& g, const TCellProperties& Under, size_t Column,
                                                 const std::string& Text, bool PlainNumber, TSheetImport& Sheet)
{
    // A plus sign makes plain digits a text to the grid (+12): such a number is read as it is.
    if (!PlainNumber || Text.starts_with('+') || Column >= Sheet.NumberAlignments.size())
        return g.InheritedAlignment(Under, Text);
    TSheetImport::TNumberAlignment& known = Sheet.NumberAlignments[Column];
    if (known.Under != &Under) known = {&Under, g.InheritedAlignment(Under, Text)};
    return known.Shown;
}

void TQuillGridExcelIO::ImportCell(TExcelFile& File, TQuillStringGrid& g, TFormatCache& Formats, int r, int c,
                                   const TXlsCellValue& cell, TSheetImport& Sheet)
{
    const int gc = FGridStartCol + c - FXlsStartCol;
    const int gr = FGridStartRow + r - FXlsStartRow;
    const int xf = EffectiveFormatIndex(File, r, c, cell.XF);
    const TVyxFormat& fmt = Formats.Get(File, xf);

    const bool props = FOptions->ImportCellProperties();
    TAlignment align = taLeftJustify;
    if (props) {
        if (fmt.Rotation >= 1 && fmt.Rotation <= 90)
            g.SetRotated(gc, gr, fmt.Rotation);
        else if (fmt.Rotation >= 91 && fmt.Rotation <= 180)
            g.SetRotated(gc, gr, 90 - fmt.Rotation);
        switch (fmt.HAlignment) {
        case fha_left: align = taLeftJustify; break;
        case fha_center: align = taCenter; break;
        case fha_right: align = taRightJustify; break;
        default:
            align = cell.Value.VarType() == varBoolean  ? taCenter
                    : cell.Value.VarType() == varString ? taLeftJustify
                                                        : taRightJustify;
        }
    }
    // The look of the cell's format, read once, where looks are imported.
    const TImportedLook* const cellLook = Sheet.CarriesLooks ? &LookOfFormat(File, Formats, xf, Sheet) : nullptr;
    // The cell gets a look of its own only where its format shows otherwise than its column or
    // the sheet does: most cells of a sheet share one, and a look object per cell would cost
    // more than the cell.
    const auto putLook = [&](TColor Color, const std::string* Text, bool PlainNumber) {
        if (!cellLook) return;
        const TImportedLook& look = *cellLook;
        if (ShowsInheritedLook(File, g, Formats, r, c, look, Color, align, Text, PlainNumber, Sheet)) return;
        if (FOptions->ImportLockedCellsAsReadonly()) g.SetReadOnly(gc, gr, look.Locked);
        if (!props) return;
        g.SetFontColors(gc, gr, Color);
        g.SetFontSizes(gc, gr, look.FontSize);
        g.SetFontNames(gc, gr, look.FontName);
        g.SetFontStyles(gc, gr, look.FontStyles);
        g.SetColors(gc, gr, look.Fill);
        g.SetAlignments(gc, gr, align);
    };

    // A colour a section of the cell's number format names ([Red] for negatives) is the shown
    // value's, worked out from the format wherever the value shows; the cell keeps its own font.
    const bool sectionColours = props && spreadsheet::MayNameSectionColour(fmt.Format);
    const auto showSectionColours = [&] {
        if (sectionColours) spreadsheet::ShowValuesInSectionColours(g, gc, gr, fmt.Format);
    };

    // A cell's text is what the file holds: a line break stays the LF a workbook
    // keeps, which the grid shows as a line break as it does CR LF.
    const auto putText = [&](const std::string& text) {
        if (FUseUnicode)
            g.SetWideCells(gc, gr, rtl::Utf8ToUtf16(text));
        else
            g.SetCells(gc, gr, text);
    };
    if (Sheet.KeepFormulas && cell.IsFormula) {
        // A formula the engine cannot decode keeps the result the file stored, in place of the
        // formula, and the person opening the file is told which.
        std::string formula;
        try {
            formula = File.GetCellFormula(r, c);
        } catch (const Exception&) {
        }
        if (!formula.empty() && formula[0] == '=') {
            // The result shows as the workbook formats it, a general one too (a share of a
            // percentage is no percentage unless the file says so).
            if (Sheet.Spread) Sheet.Spread->KeepNumberFormat(gc, gr, fmt.Format.empty() ? "General" : fmt.Format);
            putLook(cellLook ? cellLook->FontColor : clBlack, nullptr, false);
            const std::string gridFormula = GridFormulaText(formula);
            putText(gridFormula);
            showSectionColours();
            // One calling a function the grid does not compute, or reading otherwise than
            // written, stays the formula with the result the file stored: shown, read by other
            // formulas and saved again with it. A stored error shows as one of the grid's own
            // would; a value is worth a word, as it is not computed again.
            if (Sheet.Spread && !ComputesAsWorkbook(*Sheet.Spread, gridFormula)) {
                const Variant stored = StoredResult(cell.Value);
                Sheet.Spread->KeepStoredResult(gc, gr, stored);
                const std::string why = spreadsheet::NamesAnotherWorkbook(gridFormula)
                                            ? std::string(ReadsAnotherWorkbook) + "; " + std::string(StoredValueShown)
                                            : std::string(StoredValueShown);
                if (stored.VarType() != varError)
                    FImportWarnings.push_back(Format("%s!%s%d: \"%s\" is not computed here: %s",
                                                     {spreadsheet::SheetNameInFormulas(File.ActiveSheetName()),
                                                      ColNumberToLetters(c), r, formula, why}));
            }
            return;
        }
        FImportWarnings.push_back(Format("%s!%s%d: " + std::string(UnreadFormulaShown),
                                         {spreadsheet::SheetNameInFormulas(File.ActiveSheetName()), ColNumberToLetters(c), r}));
    }

    const TColor ownColor = props ? cellLook->FontColor : clBlack;
    int sectionColor = -1;
    // A number in the general format, as most are, is written at once, told whether its text is
    // its own digits in plain form, which need no reading back.
    bool exactDigits = false;
    std::optional<std::string> general;
    if (cell.Value.VarType() == varDouble)
        general = GeneralFormatDoubleText(cell.Value.AsDouble(), fmt.Format, exactDigits);
    std::string text = general ? *std::move(general)
                               : ApplyNumberFormat(cell.Value, fmt.Format, Sheet.Dates1904, nullptr, sectionColor);
    // A text stays a text to a spreadsheet's formulas ("007", "€1,200.50"), and one that
    // begins with an apostrophe keeps it.
    if (cell.Value.VarType() == varString && Sheet.Spread)
        text = spreadsheet::KeptAsText(text);
    // Whether the text is known to be the number in plain digits, as most are (12.5): found once,
    // here, for whether it reads back and for how it aligns, without reading the text where the
    // general format wrote the number's own digits. Where the text is made anew below, it is not
    // known so and is read where it aligns.
    const bool readsBack = IsNumberVariant(cell.Value) && (Sheet.Spread || FOptions->ImportCellFormats());
    const bool plainDigits = readsBack && (exactDigits ? spreadsheet::IsExactDigitsPlainNumberText(text)
                                                       : spreadsheet::IsPlainNumberText(text, cell.Value.AsDouble()));
    // A number holds every digit it has; where that text does not show as the format does
    // (1234567.891 for 1,234,567.89), or would be saved with another format, the cell keeps the
    // format to show and save it with.
    if (readsBack && Sheet.Spread) {
        if (std::optional<std::string> exact =
                TextReadBackAsNumber(text, plainDigits, cell.Value.AsDouble(), fmt.Format, Sheet.Dates1904)) {
            // Plain digits read back as themselves: only a text that was not is made anew.
            text = *std::move(exact);
            // Kept before the look: a cell with an object of its own takes the whole of its format.
            if (FOptions->ImportCellFormats())
                Sheet.Spread->KeepNumberFormat(gc, gr, fmt.Format.empty() ? "General" : fmt.Format);
        } else if (FOptions->ImportCellFormats() && !plainDigits) {
            // A date or a time keeps its format too, so that a text typed over it is read as the
            // cell shows it (3/4/2025 in a dd/mm/yyyy cell is 3 April) and saved in it.
            if (const TFormatCache::TDateTimeParts parts = Formats.DateTimeParts(File, xf); parts.Date || parts.Time)
                Sheet.Spread->KeepNumberFormat(gc, gr, fmt.Format);
        }
    }
    // A plain grid shows a number as its format does; where that text is not the number read back
    // (a date shown dd.mm.yyyy hh:mm, a day past the calendar's shown as ##-##-##, a third shown
    // as 0.33), the cell keeps the number and its format, so that a workbook saved from the grid
    // holds them again. So does every date, time and duration: a plain grid's save reads a time's
    // text by the locale's time format, which knows no hours past a day (36:00) and no format but
    // its own, and a text typed over the cell is read under the format kept (3/4/2025 is 3 April
    // in a dd/mm/yyyy cell, as the cell showed its date). A day counts on the 1900 calendar a
    // saved workbook uses.
    std::optional<double> numberShownOtherwise;
    if (readsBack && !Sheet.Spread) {
        const double value = cell.Value.AsDouble();
        const bool shownOtherwise =
            TextReadBackAsNumber(text, plainDigits, value, fmt.Format, Sheet.Dates1904).has_value();
        // A text that is the number in plain digits shows it as it is, whatever the format.
        const TFormatCache::TDateTimeParts parts =
            shownOtherwise || !plainDigits ? Formats.DateTimeParts(File, xf) : TFormatCache::TDateTimeParts{};
        if (shownOtherwise || parts.Time || parts.Date)
            numberShownOtherwise = parts.Date && Sheet.Dates1904 ? value + Dates1904Offset : value;
    }
    putLook(ownColor, &text, plainDigits);
    // A logical or an error value shows as its text, and goes with the cell as a value of its kind.
    const auto putShownValue = [&] {
        putText(text);
        const Variant value = cell.IsFormula || cell.IsError ? StoredResult(cell.Value) : cell.Value;
        if (value.VarType() == varBoolean || value.VarType() == varError)
            spreadsheet::KeepWorkbookValue(g, gc, gr, value);
        else if (numberShownOtherwise)
            spreadsheet::KeepWorkbookValue(g, gc, gr, Variant(*numberShownOtherwise),
                                           fmt.Format.empty() ? "General" : fmt.Format);
        else if (value.VarType() == varString && Sheet.Writings && xlsAdapter::MayReadAsValue(text)) {
            if (spreadsheet::TColumnWritings::ReadsByColumn(text))
                Sheet.TextsReadByColumn.push_back({gc, gr});
            else
                spreadsheet::KeepTextReadOtherwise(g, *Sheet.Writings, gc, gr, FDateFormat, FTimeFormat);
        }
    };

    if (FOptions->ImportCellFormats()) {
        putShownValue();
        showSectionColours();
        return;
    }
    switch (cell.Value.VarType()) {
    case varInteger:
    case varLongWord:
        g.SetInts(gc, gr, cell.Value.AsInteger());
        break;
    case varDouble:
    case varCurrency:
    case varInt64:
    case varUInt64: {
        const TFormatCache::TDateTimeParts parts = Formats.DateTimeParts(File, xf);
        if (parts.Date || parts.Time) {
            const double shift = Sheet.Dates1904 ? Dates1904Offset : 0;
            if (parts.Date && parts.Time)
                putText(text);
            else if (parts.Date)
                g.SetDates(gc, gr, cell.Value.AsDouble() + shift);
            else
                g.SetTimes(gc, gr, cell.Value.AsDouble() + shift);
        } else {
            g.SetFloats(gc, gr, cell.Value.AsDouble());
        }
        break;
    }
    case varDate:
        g.SetDates(gc, gr, cell.Value.AsDate());
        break;
    default:
        putShownValue();
    }
    showSectionColours();
}

void TQuillGridExcelIO::ImportPictures(TExcelFile& File, TQuillStringGrid& g, long double z)
{
    if (!FOptions->ImportImages()) return;
    // A place or a size past any sheet's is held to one, so that drawing never overflows.
    const auto pixels = [z](long double Value) {
        constexpr long double mostPixels = 1 << 24;
        return RoundToInt(std::clamp(Value * z, 0.0L, mostPixels));
    };
    // Neither shown nor saved again: the person opening the file is told.
    const auto leftOut = [&](const TClientAnchor& Anchor, const char* Why) {
        FImportWarnings.push_back(Format("%s!%s%d: the picture is left out: %s",
                                         {spreadsheet::SheetNameInFormulas(File.ActiveSheetName()),
                                          ColNumberToLetters(Anchor.Col1), Anchor.Row1, Why}));
    };
    const int count = File.GetPicturesCount(-1);
    const int oldStyle = File.GetOldStylePicturesCount();
    for (int i = 0; i < count + oldStyle; ++i) {
        TMemoryStream data;
        TXlsImgTypes type = xli_Unknown;
        TClientAnchor anchor;
        const bool isOldStyle = i >= count;
        if (isOldStyle) {
            try {
                File.GetOldStylePicture(i - count, nullptr, type, anchor);
            } catch (const std::exception& e) {
                FImportWarnings.push_back(Format("%s: a picture is left out: %s",
                                                 {spreadsheet::SheetNameInFormulas(File.ActiveSheetName()), e.what()}));
                continue;
            }
        } else {
            File.GetPicture(-1, i, &data, type, anchor);
        }
        if (FAutoResizeGrid) {
            const int needCols = anchor.Col2 + FGridStartCol - FXlsStartCol + 2;
            if (g.ColCount() < needCols && g.FixedCols() < needCols) g.SetColCount(needCols);
            const int needRows = anchor.Row2 + FGridStartRow - FXlsStartRow + 2;
            if (g.RowCount() < needRows && g.FixedRows() < needRows) g.SetRowCount(needRows);
        }
        // The picture floats over the cells it covers: they are not merged under it, so they
        // keep what they hold. It keeps the file's bytes, its place in its first cell and its size,
        // and needs no more of the grid than that cell.
        const int gc = FGridStartCol + anchor.Col1 - FXlsStartCol;
        const int gr = FGridStartRow + anchor.Row1 - FXlsStartRow;
        if (anchor.Row1 < FXlsStartRow || anchor.Col1 < FXlsStartCol || gc >= g.ColCount() || gr >= g.RowCount()) {
            leftOut(anchor, "it lies outside the cells read");
            continue;
        }
        try {
            if (isOldStyle) File.GetOldStylePicture(i - count, &data, type, anchor);
            data.SetPosition(0);
            long double x = 0, y = 0, width = 0, height = 0;
            xlsAdapter::ImageExtentFromAnchor(File, anchor, x, y, width, height);
            TPicture loaded;
            bool handled = false;
            xlsAdapter::LoadXlsImageIntoPicture(data, type, loaded, handled);
            if (!handled || !loaded.Graphic()) throw Exception("Not handled");
            auto picture = isOldStyle ? OldStylePictureAsPng(*loaded.Graphic()) : WorkbookPictureOf(data, type);
            picture->SetGraphic(loaded.Graphic());
            g.FloatingPictures().push_back(grid::TFloatingPicture{
                gc, gr, {pixels(x), pixels(y)}, {pixels(width), pixels(height)}, std::move(picture)});
        } catch (const std::exception&) {
            leftOut(anchor, "it cannot be shown");
        }
    }
    // The workbook holds no bytes of a picture linked to a file, and none is fetched.
    for (const TClientAnchor& anchor : File.GetLinkedPictureAnchors())
        leftOut(anchor, "it is linked to a file, not stored in the workbook");
}

void TQuillGridExcelIO::ImportOutline(TExcelFile& File, TQuillStringGrid& Grid, int FirstRow, int LastRow)
{
    // Each row's level is asked of the file once, and the levels no row
    // reaches take no pass over the rows.
    std::vector<int> levels;
    levels.reserve(static_cast<std::size_t>(std::max(0, LastRow - FirstRow + 1)));
    int deepest = 0;
    for (int r = FirstRow; r <= LastRow; ++r) {
        levels.push_back(File.GetRowOutlineLevel(r));
        deepest = std::max(deepest, levels.back());
    }
    for (int level = 1; level <= std::min(deepest, spreadsheet::DeepestOutlineLevel); ++level)
        ImportOutlineLevel(levels, Grid, FirstRow, level);
}

void TQuillGridExcelIO::ImportOutlineLevel(const std::vector<int>& Levels, TQuillStringGrid& g, int FirstRow, int Level)
{
    const auto levelOf = [&](int Row) { return Levels[static_cast<std::size_t>(Row - FirstRow)]; };
    const int lastRow = FirstRow + static_cast<int>(Levels.size()) - 1;
    int r = FirstRow;
    while (r <= lastRow) {
        if (levelOf(r) != Level) {
            ++r;
            continue;
        }
        const int start = r;
        while (r < lastRow && levelOf(r + 1) >= Level) ++r;
        // The node sits on the row above the group; a group on the first
        // imported row has no such row in the grid.
        const int nodeRow = FGridStartRow + start - 1 - FXlsStartRow;
        if (nodeRow >= g.FixedRows()) g.AddNode(nodeRow, r - start + 2);
        ++r;
    }
}
