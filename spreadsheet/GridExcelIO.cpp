// The bridge component itself: options, linked grid or workbook, the life of
// the file object of one import or export, and the helpers both directions share.
#include "spreadsheet/QuillGridExcelIO.h"

#include "grid/QuillGrid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Shell.h"
#include "spreadsheet/FormulaDialects.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/WorkbookFormatValues.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "xlsAdapter/qorUExcelAdapter.h"
#include "xlsAdapter/qorUVyxNumberFormat.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

TSARNIOOptions::TSARNIOOptions() : FExportOverwriteMessage(TQuillGridExcelIO::DefaultOverwriteMessage) {}

void TSARNIOOptions::Assign(const TPersistent* Source)
{
    const auto* from = dynamic_cast<const TSARNIOOptions*>(Source);
    if (!from) return;
    FImportCellProperties = from->FImportCellProperties;
    FImportCellFormats = from->FImportCellFormats;
    FImportCellSizes = from->FImportCellSizes;
    FImportImages = from->FImportImages;
    FImportClearCells = from->FImportClearCells;
    FImportPrintOptions = from->FImportPrintOptions;
    FImportActiveSheet = from->FImportActiveSheet;
}

TQuillGridExcelIO::TQuillGridExcelIO(TComponent* AOwner)
    : TComponent(AOwner), FOptions(std::make_unique<TSARNIOOptions>())
{
    ConfirmOverwrite = [](const std::string& Question) {
        return MessageDlg(Question, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
    };
    ShowFile = [](const std::string& FileName) { ShellExecute(0, "open", FileName, {}, {}, SW_SHOWNORMAL); };
}

TQuillGridExcelIO::~TQuillGridExcelIO() = default;

void TQuillGridExcelIO::SetQuillStringGrid(TQuillStringGrid* Value)
{
    FQuillStringGrid = Value;
    if (Value) {
        Value->FreeNotification(this);
        FQuillGridWorkbook = nullptr;
    }
}

void TQuillGridExcelIO::SetQuillGridWorkbook(TQuillGridWorkbook* Value)
{
    FQuillGridWorkbook = Value;
    if (Value) {
        Value->FreeNotification(this);
        FQuillStringGrid = nullptr;
    }
}

void TQuillGridExcelIO::SetAdapter(TExcelAdapter* Value)
{
    FAdapter = Value;
    if (Value) Value->FreeNotification(this);
}

TQuillStringGrid* TQuillGridExcelIO::CurrentGrid() const
{
    if (FSheetGrid) return FSheetGrid;
    if (FQuillGridWorkbook) return FQuillGridWorkbook->Grid();
    return FQuillStringGrid;
}

void TQuillGridExcelIO::SetOptions(std::unique_ptr<TSARNIOOptions> Value)
{
    if (Value) FOptions = std::move(Value);
}

void TQuillGridExcelIO::SetZoom(int Value) noexcept { FZoom = std::clamp(Value, 10, 400); }

std::string TQuillGridExcelIO::GetSheetNames(int Index) const
{
    if (Index < 0 || Index >= SheetNamesCount())
        throw Exception(Format("List index out of bounds (%d)", {Index}));
    return FSheetNames[static_cast<size_t>(Index)];
}

void TQuillGridExcelIO::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TComponent::HandleNotification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FAdapter) FAdapter = nullptr;
    if (AComponent == FQuillStringGrid) FQuillStringGrid = nullptr;
    if (AComponent == FQuillGridWorkbook) FQuillGridWorkbook = nullptr;
}

void TQuillGridExcelIO::RequireGrid() const
{
    if (!CurrentGrid()) throw Exception("There is no QuillStringGrid assigned to this component");
}

std::unique_ptr<TExcelFile> TQuillGridExcelIO::CreateWorkbookFile()
{
    std::unique_ptr<TExcelFile> file = FAdapter ? FAdapter->GetWorkbook() : std::make_unique<TXLSFile>(nullptr);
    file->Connect();
    return file;
}

void TQuillGridExcelIO::FreeWorkbookFile(std::unique_ptr<TExcelFile>& File)
{
    if (!File) return;
    try {
        File->CloseFile();
    } catch (const std::exception&) {
    }
    try {
        File->Disconnect();
    } catch (const std::exception&) {
    }
    File.reset();
}

void TQuillGridExcelIO::ReadSheetNames(TExcelFile& File)
{
    const int count = File.SheetCount();
    spreadsheet::CheckWorkbookSheetCount(count);
    FSheetNames.assign(static_cast<size_t>(std::max(count, 0)), std::string());
    FWorkSheetNum = count;
    for (int i = 1; i <= count; ++i) {
        File.SetActiveSheet(i);
        FSheetNames[static_cast<size_t>(i - 1)] = File.ActiveSheetName();
    }
}

void TQuillGridExcelIO::LoadSheetNames(const std::string& FileName)
{
    std::unique_ptr<TExcelFile> file = CreateWorkbookFile();
    struct Freer {
        std::unique_ptr<TExcelFile>& f;
        ~Freer() { FreeWorkbookFile(f); }
    } freer{file};
    file->OpenFile(FileName);
    ReadSheetNames(*file);
}

namespace {

// What a cell with no format of its own shows: its row's format (one past format 0), else its
// column's, else format 15. Each reader is asked only when the rule needs it.
template <class TRowFormat, class TColumnFormat>
int InheritedFormatIndex(TRowFormat RowFormat, TColumnFormat ColumnFormat)
{
    int xf = RowFormat();
    if (xf <= 0) xf = ColumnFormat();
    return xf < 0 ? TQuillGridExcelIO::DefaultCellFormat : xf;
}

} // namespace

int TQuillGridExcelIO::EffectiveFormatIndex(TExcelFile& File, int Row, int Col, int CellXF)
{
    if (CellXF >= 0) return CellXF;
    return InheritedFormatIndex([&] { return File.GetRowFormat(Row); }, [&] { return File.GetColumnFormat(Col); });
}

int TQuillGridExcelIO::ColumnFormatIndex(TExcelFile& File, int Col)
{
    return InheritedFormatIndex([] { return -1; }, [&] { return File.GetColumnFormat(Col); });
}

void TQuillGridExcelIO::ReadCellFormat(TExcelFile& File, int Row, int Col, TVyxFormat& Fmt)
{
    Fmt = File.GetFormatList(EffectiveFormatIndex(File, Row, Col, File.GetCellFormat(Row, Col)));
}

size_t TFormatCache::Slot(TExcelFile& File, int XF)
{
    return XF >= 0 && XF < File.FormatListCount() ? static_cast<size_t>(XF) : 0;
}

const TVyxFormat& TFormatCache::Get(TExcelFile& File, int XF)
{
    const size_t slot = Slot(File, XF);
    if (slot >= FFormats.size()) FFormats.resize(slot + 1);
    if (!FFormats[slot]) FFormats[slot] = std::make_unique<TVyxFormat>(File.GetFormatList(static_cast<int>(slot)));
    return *FFormats[slot];
}

TFormatCache::TDateTimeParts TFormatCache::DateTimeParts(TExcelFile& File, int XF)
{
    const size_t slot = Slot(File, XF);
    if (slot >= FDateTimes.size()) FDateTimes.resize(slot + 1);
    std::optional<TDateTimeParts>& known = FDateTimes[slot];
    if (!known) {
        known.emplace();
        NumberFormatHasDateTime(Get(File, XF).Format, known->Date, known->Time);
    }
    return *known;
}

int TFormatCache::EffectiveIndex(TExcelFile& File, int Row, int Col)
{
    if (const int own = File.GetCellFormat(Row, Col); own >= 0) return own;
    const auto rowFormat = [&] {
        if (Row != FRow) {
            FRow = Row;
            FRowFormat = File.GetRowFormat(Row);
        }
        return FRowFormat;
    };
    const auto columnFormat = [&] {
        if (Col < 0) return File.GetColumnFormat(Col);
        const auto slot = static_cast<size_t>(Col);
        if (slot >= FColumnFormats.size()) FColumnFormats.resize(slot + 1, Unread);
        if (FColumnFormats[slot] == Unread) FColumnFormats[slot] = File.GetColumnFormat(Col);
        return FColumnFormats[slot];
    };
    return InheritedFormatIndex(rowFormat, columnFormat);
}

namespace {

// Copies a formula, changing characters outside its quoted texts and quoted
// sheet names by Change.
template <typename TChange> std::string ChangeOutsideQuotes(std::string_view Formula, TChange Change)
{
    std::string out(Formula);
    char quote = 0;
    for (char& ch : out) {
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else {
            ch = Change(ch);
        }
    }
    return out;
}

} // namespace

namespace {

// Where the quoted text or quoted sheet name opening at Formula[Open] ends: the index of its
// closing quote, or the formula's end when none closes it.
size_t QuotedEnd(std::string_view Formula, size_t Open)
{
    const size_t close = Formula.find(Formula[Open], Open + 1);
    return close == std::string_view::npos ? Formula.size() : close;
}

// The formula without the blanks between its tokens, which the grid skips and the workbook's
// formula compiler refuses; quoted texts and sheet names keep theirs.
std::string WithoutBlanks(std::string_view Formula)
{
    std::string out;
    out.reserve(Formula.size());
    for (size_t k = 0; k < Formula.size(); ++k) {
        const char ch = Formula[k];
        if (ch == '"' || ch == '\'') {
            const size_t end = QuotedEnd(Formula, k);
            out.append(Formula.substr(k, end - k + 1));
            k = end;
        } else if (ch != ' ' && ch != '\t') {
            out += ch;
        }
    }
    return out;
}

} // namespace

std::string TQuillGridExcelIO::WorkbookFormulaText(std::string_view GridFormula)
{
    // With a decimal comma every comma of a grid formula is part of a number.
    const bool decimalComma = FormatSettings().DecimalSeparator == ',';
    const std::string formula = ChangeOutsideQuotes(WithoutBlanks(GridFormula), [decimalComma](char ch) {
        if (ch == ';') return ',';
        if (ch == ',' && decimalComma) return '.';
        return ch;
    });
    // Operators the two languages read differently are spelled so the workbook computes as the
    // grid does; a text the grid's grammar does not read is left to the workbook's compiler.
    if (formula.starts_with('='))
        if (const std::optional<std::string> spelled = spreadsheet::WorkbookSpelling(formula.substr(1)))
            return "=" + *spelled;
    return formula;
}

namespace {

// Whether a sheet name reads back as one grid name when written bare before "!".
bool IsBareSheetName(std::string_view Name)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (Name.empty() || !letter(Name[0])) return false;
    return std::all_of(Name.begin(), Name.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

// The workbook quotes every sheet a formula names ('Data'!B2); the grid's formulas
// write a sheet name bare (Data!B2) when it reads back as that name, and keep it
// quoted otherwise ('My Data'!B2, 'My-Sheet'!A1).
std::string UnquoteSheetNames(const std::string& Formula)
{
    std::string out;
    out.reserve(Formula.size());
    bool inText = false;
    for (size_t k = 0; k < Formula.size(); ++k) {
        const char ch = Formula[k];
        if (ch == '"') inText = !inText;
        if (!inText && ch == '\'') {
            // A doubled quote inside the name is one quote of it ('Bob''s'!A1).
            const size_t close = spreadsheet::QuotedNameEnd(Formula, k);
            if (close != std::string::npos && close + 1 < Formula.size() && Formula[close + 1] == '!') {
                const std::string_view name = std::string_view(Formula).substr(k + 1, close - k - 1);
                out += IsBareSheetName(name) ? std::string(name) : Formula.substr(k, close - k + 1);
                k = close;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

} // namespace

std::string TQuillGridExcelIO::GridFormulaText(std::string_view WorkbookFormula)
{
    std::string formula(WorkbookFormula);
    if (formula.starts_with('='))
        if (const std::optional<std::string> spelled = spreadsheet::GridSpelling(formula.substr(1)))
            formula = "=" + *spelled;
    // A formula reads back with the separators of the person's locale: "," between arguments
    // as typed, unless the comma is the decimal separator, where ";" separates them.
    if (FormatSettings().DecimalSeparator != ',') return UnquoteSheetNames(formula);
    return UnquoteSheetNames(ChangeOutsideQuotes(formula, [](char ch) {
        if (ch == ',') return ';';
        if (ch == '.') return ',';
        return ch;
    }));
}

namespace {
constexpr int FirstPaletteIndex = 1;
constexpr int LastPaletteIndex = 56;

TColor PaletteColor(TExcelFile& File, int Index, TColor Default)
{
    if (Index < FirstPaletteIndex || Index > LastPaletteIndex) return Default;
    return static_cast<TColor>(File.GetColorPalette(Index));
}
} // namespace

TColor TQuillGridExcelIO::FillColorOfFormat(TExcelFile& File, const TVyxFormat& Fmt)
{
    if (Fmt.FillPattern.Pattern == spreadsheet::NoFillPattern) return clWhite;
    return PaletteColor(File, Fmt.FillPattern.FgColorIndex, clWhite);
}

void TQuillGridExcelIO::ReportProgress(int RowNum, int RowTot)
{
    if (OnProgress) OnProgress(this, FWorkSheet, FWorkSheetNum, RowNum, RowTot);
}

std::string TQuillGridExcelIO::UpperSheetName(const std::string& Name)
{
    return rtl::Utf16ToUtf8(UpperCaseUnicode(rtl::Utf8ToUtf16(Name)));
}
