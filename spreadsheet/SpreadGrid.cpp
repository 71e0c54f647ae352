// The spreadsheet grid itself: properties, where results and errors live, how a
// cell's text becomes what is shown and saved, value access and cell naming.
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include "grid/util/QuillUtilCellText.h"
#include "grid/QuillGridUnit.h"
#include "grid/util/QuillUtilParse.h"
#include "platform/classes/ClassRegistry.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/FloatingFooter.h"
#include "grid/paint/GridLooks.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Hints.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/FormulaBuiltins.h"
#include "spreadsheet/FormulaEditAids.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "spreadsheet/NumberInRoom.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadErrorTexts.h"
#include "spreadsheet/SpreadSheetSource.h"

#include "xlsAdapter/qorUVyxNumberFormat.h"

using rtl::Utf16ToUtf8;

void spreadsheet::StartSpreadsheetUnit()
{
    static const bool started = [] {
        grid::StartGridUnit();
        if (!IsClassRegistered("TQuillSpreadGrid"))
            RegisterClass("TQuillSpreadGrid", [](TComponent* Owner) -> TComponent* { return new TQuillSpreadGrid(Owner); });
        return true;
    }();
    (void)started;
}

TQuillSpreadGrid::TQuillSpreadGrid(TComponent* AOwner)
    : TQuillStringGrid(AOwner), FGridFormula(std::make_unique<TGridFormula>(this)),
      FSheet(std::make_unique<spreadsheet::TSpreadSheetSource>(*this)),
      FEditAids(std::make_unique<spreadsheet::TFormulaEditAids>(*this))
{
    spreadsheet::StartSpreadsheetUnit();
    TGridOptions options = Options();
    options.Include(goRowSizing).Include(goColSizing).Include(goEditing);
    SetOptions(options);
    // A paler highlight of the headers of the current cell than the string grid's.
    SetActiveCellColor(0xFFFBF0);
    FGridFormula->OnError = [this](TGridFormula*, int ACol, int ARow, int ErrType, int ErrPos, int,
                                   const std::string& ErrStr) {
        HandleFormulaError(ACol, ARow, ErrType, ErrPos, ErrStr);
    };
    // A formula reads the results other formulas computed, never their text.
    FGridFormula->OnGetStoredValue = [this](TBaseGrid* Grid, int ACol, int ARow, Variant& Value) {
        auto* spread = Grid == this ? this : dynamic_cast<TQuillSpreadGrid*>(Grid);
        return spread && spread->FSheet->StoredValueOf(ACol, ARow, Value);
    };
    // A grid reading its texts by their column reads a day-first date or a decimal comma so.
    FGridFormula->OnReadInColumnWay = [this](TBaseGrid* Grid, int ACol, const std::string& Text, Variant& Value) {
        auto* spread = Grid == this ? this : dynamic_cast<TQuillSpreadGrid*>(Grid);
        const std::optional<spreadsheet::TColumnTypedNumber> read =
            spread ? spread->ReadInColumnWay(ACol, Text) : std::nullopt;
        if (!read) return false;
        Value = read->Number ? Variant(read->Number->Value) : Variant(Text);
        return true;
    };
    // Sums over ranges are kept by the grid whose cells they read.
    FGridFormula->OnKeptRangeResults = [](TBaseGrid* Grid, TGridRect Range, bool Create) -> TRangeResults* {
        auto* spread = dynamic_cast<TQuillSpreadGrid*>(Grid);
        return spread ? spread->FSheet->RangeResults().Find(Range, Create) : nullptr;
    };
    SetAutoHeaders(true);
}

// The engine lets go of what other grids keep of this one's formulas.
TQuillSpreadGrid::~TQuillSpreadGrid() = default;

int TQuillSpreadGrid::GetVersionNr() { return (2 << 24) | (2 << 16) | (5 << 8) | 0; }

std::string TQuillSpreadGrid::GetVersionString()
{
    const int v = GetVersionNr();
    return std::to_string((v >> 24) & 0xFF) + "." + std::to_string((v >> 16) & 0xFF) + "." +
           std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF) + " July, 2011";
}

void TQuillSpreadGrid::SetShowFormula(bool Value)
{
    if (Value == FShowFormula) return;
    FShowFormula = Value;
    Invalidate();
    // The floating footer shows the last row, formulas included.
    if (FloatingFooter().Visible()) FloatingFooter().Invalidate();
}

void TQuillSpreadGrid::SetCellFormat(const std::string& Value)
{
    if (Value == FCellFormat) return;
    FCellFormat = Value;
    Invalidate();
}

void TQuillSpreadGrid::SetErrorDisplay(TErrorDisplay Value)
{
    FErrorDisplay = Value;
    Invalidate();
}

void TQuillSpreadGrid::SetLibs(TLibBinder* Value)
{
    FMathLib = Value;
    if (Value) Value->FreeNotification(this);
}

void TQuillSpreadGrid::SetBinder(TGridBinder* Value)
{
    if (Value == FBinder) return;
    // The references between our formulas and the grids of the binder we leave go with us.
    FSheet->Engine().DetachFromOthers();
    FBinder = Value;
    if (Value) Value->FreeNotification(this);
}

void TQuillSpreadGrid::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TQuillStringGrid::HandleNotification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FBinder) FBinder = nullptr;
    if (AComponent == FMathLib) FMathLib = nullptr;
}

void TQuillSpreadGrid::Loaded()
{
    TQuillStringGrid::Loaded();
    if (FAutoHeaders) AutoSpreadHeaders();
}

void TQuillSpreadGrid::UpdateFooterValues(int) {}

bool TQuillSpreadGrid::IsFormulaText(std::string_view S)
{
    if (!S.empty() && S[0] == '=') return true;
    return S.size() > 3 && S[0] == '|' && S[1] == '\\' && S[3] == '=';
}

bool TQuillSpreadGrid::HasFormula(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return false;
    return IsFormulaText(GetGridCell(ACol, ARow));
}

// Cell state.

bool TQuillSpreadGrid::LooksDifferCellByCell() const { return typeid(*this) != typeid(TQuillSpreadGrid); }

TCellGraphic* TQuillSpreadGrid::GetCellGraphic(int ACol, int ARow)
{
    // Column 0 may answer with the grid's shared row check box.
    if (ACol <= 0 || ARow < 0) return TQuillStringGrid::GetCellGraphic(ACol, ARow);
    return FormulaGraphic(ACol, ARow);
}

TCellGraphic* TQuillSpreadGrid::FormulaGraphic(int ACol, int ARow)
{
    // The cell's own object, never the row check box column 0 shares with painting. A grid whose
    // cells never held an object (a CSV file read) has none to look up, at every cell written.
    if (ACol < 0 || ARow < 0 || !MayHoldCellObjects()) return nullptr;
    TObject* object = GetGraphicObjectEx(ACol, ARow);
    if (!object || object->ClassType() == TCellGraphic::StaticClass()) return static_cast<TCellGraphic*>(object);
    return dynamic_cast<TCellGraphic*>(object);
}

TCellGraphic* TQuillSpreadGrid::EnsureGraphic(int ACol, int ARow, TCellType Kind)
{
    if (TCellGraphic* graphic = FormulaGraphic(ACol, ARow)) return graphic;
    TCellGraphic* graphic = CreateCellGraphic(ACol, ARow);
    graphic->SetCellType(Kind);
    return graphic;
}

void TQuillSpreadGrid::ClearCellState(int ACol, int ARow) { FSheet->Engine().Values().Clear({ACol, ARow}); }

void TQuillSpreadGrid::StoreCellValue(int ACol, int ARow, const Variant& Value)
{
    FSheet->Engine().Values().SetValue({ACol, ARow}, Value);
    FSheet->RangeResults().Forget(ACol, ARow);
}

void TQuillSpreadGrid::StoreCellError(int ACol, int ARow, int ErrFrom, int ErrLen, int Kind)
{
    FSheet->Engine().Values().SetError({ACol, ARow}, {ErrFrom, ErrLen, Kind});
    FSheet->RangeResults().Forget(ACol, ARow);
}

int TQuillSpreadGrid::GetCellState(int ACol, int ARow)
{
    FSheet->ComputeMovedResults();
    return FSheet->Engine().Values().State({ACol, ARow});
}

Variant TQuillSpreadGrid::GetStoredValue(int ACol, int ARow)
{
    FSheet->ComputeMovedResults();
    return FSheet->Engine().Values().Value({ACol, ARow});
}

void TQuillSpreadGrid::KeepStoredResult(int ACol, int ARow, const Variant& Value)
{
    const std::string& text = GetGridCell(ACol, ARow);
    spreadsheet::KeepResultIn(*EnsureGraphic(ACol, ARow, ctValue), {text, Value});
    FStoredResults[text].Last = Value;
    // The kept result is the cell's value from its next computation on.
    ClearCellState(ACol, ARow);
}

std::optional<Variant> TQuillSpreadGrid::KeptResult(int ACol, int ARow) const
{
    // Kept in the cell's object, which a stream or a paste may have brought: a cell without one
    // costs no more than that look-up.
    if (ACol < 0 || ARow < 0 || !MayHoldCellObjects()) return std::nullopt;
    const auto kept = spreadsheet::ResultKeptIn(dynamic_cast<const TCellGraphic*>(GetGraphicObjectEx(ACol, ARow)));
    if (!kept || kept->Text != GetGridCell(ACol, ARow)) return std::nullopt;
    return kept->Value;
}

void TQuillSpreadGrid::RewriteKeepingResult(int ACol, int ARow, const std::string& Formula)
{
    // The formula reads the same cells as before: a result kept for it stays its result.
    const std::optional<Variant> kept = KeptResult(ACol, ARow);
    SetGridCell(ACol, ARow, Formula);
    if (kept) KeepStoredResult(ACol, ARow, *kept);
    ClearCellState(ACol, ARow);
}

std::optional<Variant> TQuillSpreadGrid::StoredResultOf(int ACol, int ARow, const std::string& Formula) const
{
    const auto stored = FStoredResults.find(Formula);
    if (stored == FStoredResults.end()) return std::nullopt;
    const auto own = stored->second.ByCell.find({ACol, ARow});
    return own != stored->second.ByCell.end() ? own->second : stored->second.Last;
}

void TQuillSpreadGrid::RewriteStoredResultTexts(const std::function<std::string(const std::string&)>& Rewrite)
{
    std::unordered_map<std::string, TStoredResults> rewritten;
    for (const auto& [text, results] : FStoredResults) {
        rewritten.insert_or_assign(text, results);
        rewritten.insert_or_assign(Rewrite(text), results);
    }
    FStoredResults = std::move(rewritten);
}

void TQuillSpreadGrid::KeepNumberFormat(int ACol, int ARow, const std::string& Format)
{
    // A cell showing a picture keeps the fields for it.
    TCellGraphic* graphic = EnsureGraphic(ACol, ARow, ctValue);
    if (graphic->CellType() == ctValue || graphic->CellType() == ctEmpty) spreadsheet::KeepFormatIn(*graphic, Format);
}

void TQuillSpreadGrid::RestoreNumberFormat(int ACol, int ARow, const std::optional<std::string>& Format)
{
    if (Format) KeepNumberFormat(ACol, ARow, *Format);
    else if (TCellGraphic* graphic = FormulaGraphic(ACol, ARow)) spreadsheet::ForgetFormatIn(*graphic);
}

std::optional<std::string> TQuillSpreadGrid::KeptNumberFormat(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0 || !MayHoldCellObjects()) return std::nullopt;
    return spreadsheet::FormatKeptIn(dynamic_cast<const TCellGraphic*>(GetGraphicObjectEx(ACol, ARow)));
}

void TQuillSpreadGrid::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen)
{
    TQuillStringGrid::GetMarker(ACol, ARow, ErrPos, ErrLen);
    // The engine's error marks the formula it was found in: a plain value written over the
    // formula (by Undo, a paste, a load) shows none, whatever the engine kept of the cell.
    if (ErrLen != 0 || !HasFormula(ACol, ARow)) return;
    if (const auto* error = FSheet->Engine().Values().Error({ACol, ARow}); error && error->Len != 0) {
        ErrPos = error->From;
        ErrLen = error->Len;
    }
}

bool TQuillSpreadGrid::HasError(int ACol, int ARow)
{
    FSheet->ComputeMovedResults();
    const auto* error = FSheet->Engine().Values().Error({ACol, ARow});
    return error && error->From != 0 && HasFormula(ACol, ARow);
}

int TQuillSpreadGrid::CellErrorKind(int ACol, int ARow)
{
    if (GetCellState(ACol, ARow) != spreadsheet::calc::TCalcValues::vsInError || !HasFormula(ACol, ARow)) return 0;
    return FSheet->Engine().Values().Error({ACol, ARow})->Kind;
}

// Composing the text of a cell.

void TQuillSpreadGrid::DoGetDisplText(int ACol, int ARow, std::string& Value)
{
    if (IsFormulaText(Value)) ComposeCellText(ACol, ARow, Value, FWritingStream ? FSaveFormula : FShowFormula);
    TQuillStringGrid::DoGetDisplText(ACol, ARow, Value);
}

void TQuillSpreadGrid::SaveFormulasToBinStream(TStream& Stream)
{
    // The stream reads cells as shown.
    const bool was = std::exchange(FWritingStream, true);
    const rtl::ScopeExit restore([&] { FWritingStream = was; });
    SaveToBinStream(Stream);
}

std::string TQuillSpreadGrid::FormatResult(int ACol, int ARow, const Variant& V, bool Events)
{
    if (V.VarType() == varString) return V.AsString();
    // A logical a workbook stored shows as a spreadsheet shows it; the grid's own truth values are
    // numbers.
    if (const auto kept = KeptResult(ACol, ARow); kept && kept->VarType() == varBoolean)
        return kept->AsBoolean() ? "TRUE" : "FALSE";
    std::string fmt = FCellFormat;
    bool dateType = false;
    const double number = V.AsDouble();
    if (Events) {
        if (OnCellFormat) OnCellFormat(this, ACol, ARow, fmt, dateType);
        // Only the format of the answer counts: the result is a number either way.
        bool isFloat = true;
        if (OnGetFloatFormat) OnGetFloatFormat(this, ACol, ARow, isFloat, fmt);
    }
    if (dateType) return FormatDateTime(fmt, number);
    // Unless told otherwise, a result shows in the format its workbook gave the cell, else in
    // the look of the numbers it was computed from.
    if (fmt == FCellFormat) {
        if (std::optional<std::string> shown = NumberInKeptFormat(ACol, ARow, number)) return *std::move(shown);
        if (std::optional<std::string> shown = NumberInResultLook(ACol, ARow, number)) return *std::move(shown);
    }
    return Format(fmt, {number});
}

std::optional<std::string> TQuillSpreadGrid::NumberInKeptFormat(int ACol, int ARow, double Number) const
{
    const std::optional<std::string> format = KeptNumberFormat(ACol, ARow);
    if (!format) return std::nullopt;
    int color = 0;
    return ApplyNumberFormat(Variant(Number), *format, false, nullptr, color);
}

std::optional<spreadsheet::TTypedNumber> TQuillSpreadGrid::ResultLook(int ACol, int ARow)
{
    return FSheet->Looks().ResultLook(ACol, ARow);
}

std::optional<std::string> TQuillSpreadGrid::NumberInResultLook(int ACol, int ARow, double Number)
{
    const std::optional<spreadsheet::TTypedNumber> look = ResultLook(ACol, ARow);
    if (!look) return std::nullopt;
    int color = 0;
    return ApplyNumberFormat(Variant(Number), spreadsheet::NumberFormatOfLook(*look), false, nullptr, color);
}

namespace {

// A text typed after an apostrophe ('123, '=1+2) is a text whatever it reads as; the
// apostrophe is kept with the cell but not shown.
void DropTextMark(std::string& S)
{
    if (spreadsheet::IsWideCellText(S)) {
        std::u16string wide = DecodeWideCellText(S);
        if (!wide.empty() && wide.front() == u'\'') S = EncodeWideCellText(wide.substr(1));
    } else if (!S.empty() && S.front() == '\'') {
        S.erase(0, 1);
    }
}

} // namespace

void TQuillSpreadGrid::GetSaveCellText(int ACol, int ARow, std::string& Value)
{
    Value = GetGridCell(ACol, ARow);
    if (IsFormulaText(Value))
        ComposeCellText(ACol, ARow, Value, FSaveFormula);
    else if (!FSaveFormula) {
        // A file of the values shown holds each cell as it shows: a text without its apostrophe,
        // a number in the format its workbook gave the cell.
        DropTextMark(Value);
        ShowInKeptFormat(ACol, ARow, Value);
    }
}

bool TQuillSpreadGrid::GetExchangeCellText(int ACol, int ARow, std::string& Value)
{
    GetSaveCellText(ACol, ARow, Value);
    if (IsFormulaText(Value)) return false;
    DropTextMark(Value);
    return IsFormulaText(Value);
}

void TQuillSpreadGrid::DoLoadExchangeCell(int ACol, int ARow, const std::string& Value, bool MarkedText)
{
    // Other programs read a CSV file's apostrophe as part of the text ('80s hits): kept behind
    // the mark that makes what follows a text, the cell shows and saves it.
    const bool text = Value.starts_with('\'') || (MarkedText && IsFormulaText(Value));
    DoLoadCell(ACol, ARow, text ? "'" + Value : Value);
}

bool TQuillSpreadGrid::ExchangesStoredText(std::string_view Stored) const
{
    // A formula gives its result or its text, a leading apostrophe is dropped and a wide text
    // decoded; any other text goes as it is stored, unless a grid derived from this one has
    // texts of its own.
    return typeid(*this) == typeid(TQuillSpreadGrid) && !IsFormulaText(Stored) && !Stored.starts_with('\'') &&
           !spreadsheet::IsWideCellText(Stored);
}

std::string TQuillSpreadGrid::GetFormattedCell(int ACol, int ARow)
{
    std::string text = TQuillStringGrid::GetFormattedCell(ACol, ARow);
    DropTextMark(text);
    if (!IsFormulaText(text)) ShowInKeptFormat(ACol, ARow, text);
    return text;
}

void TQuillSpreadGrid::ShowInKeptFormat(int ACol, int ARow, std::string& Text) const
{
    // A number shows in the format its workbook gave the cell; the cell, which formulas read,
    // holds every digit.
    if (const std::optional<std::string> format = KeptNumberFormat(ACol, ARow))
        if (const auto number = spreadsheet::ReadTypedNumber(spreadsheet::PlainCellText(Text))) {
            int color = 0;
            Text = ApplyNumberFormat(Variant(number->Value), *format, false, nullptr, color);
        }
}

void TQuillSpreadGrid::ComposeCellText(int ACol, int ARow, std::string& S, bool Raw)
{
    S = GetGridCell(ACol, ARow);
    if (Raw) return;
    std::string t = spreadsheet::PlainCellText(S);
    if (!IsFormulaText(t)) {
        DropTextMark(S);
        ShowInKeptFormat(ACol, ARow, S);
        return;
    }
    switch (GetCellState(ACol, ARow)) {
    case 0: {
        t.erase(0, 1);
        if (t.empty()) {
            HandleError(ACol, ARow, feNoFormula, 1, 1);
            StoreCellError(ACol, ARow, 1, 1, feNoFormula);
            S = spreadsheet::ShownError(*this, ACol, ARow, S);
            return;
        }
        Variant v;
        if (!FSheet->ComputeFormula(ACol, ARow, S, t, v)) {
            // The error is stored by the error handler; what shows is its display.
            S = spreadsheet::ShownError(*this, ACol, ARow, S);
            return;
        }
        StoreCellValue(ACol, ARow, v);
        S = FormatResult(ACol, ARow, v, true);
        return;
    }
    case 1: {
        const Variant v = GetStoredValue(ACol, ARow);
        S = FormatResult(ACol, ARow, v, true);
        return;
    }
    default:
        S = spreadsheet::ShownError(*this, ACol, ARow, "=" + t.substr(1));
        return;
    }
}

void TQuillSpreadGrid::FitShownText(int ACol, int ARow, std::string& Text, int Room,
                                    const std::function<int(const std::string&)>& Width)
{
    // Most texts fit; headers, texts, errors and shown formulas are cut as any text is.
    if (Width(Text) <= Room || ACol < FixedCols() || ARow < FixedRows()) return;
    const std::string stored = spreadsheet::PlainCellText(GetGridCell(ACol, ARow));
    if (IsFormulaText(stored)) {
        if (FShowFormula || GetCellState(ACol, ARow) != 1) return;
        const Variant value = GetStoredValue(ACol, ARow);
        if (value.VarType() == varString || value.VarType() == varBoolean) return;
    } else if (!spreadsheet::ReadTypedNumber(stored)) {
        return;
    }
    Text = spreadsheet::NumberInRoom(Text, Room, Width);
}

std::string TQuillSpreadGrid::ErrorValue(int ACol, int ARow) { return spreadsheet::ErrorValueOf(*this, ACol, ARow); }

std::string TQuillSpreadGrid::ErrorMessage(int ACol, int ARow)
{
    return spreadsheet::ErrorMessageOf(*this, ACol, ARow);
}

std::string TQuillSpreadGrid::ErrorHint(int ACol, int ARow) { return spreadsheet::ErrorHintOf(*this, ACol, ARow); }

bool TQuillSpreadGrid::ComputesFunction(const std::string& Name)
{
    const std::string name = UpperCase(Name);
    if (spreadsheet::FindBuiltin(name)) return true;
    for (int k = 0; FMathLib && k < FMathLib->Libs().Count(); ++k)
        if (TMathLib* lib = FMathLib->Libs().GetItem(k)->MathLib();
            lib && (lib->HandlesFunction(name) || lib->HandlesStrFunction(name)))
            return true;
    return false;
}

// Errors.

void TQuillSpreadGrid::HandleFormulaError(int ACol, int ARow, int ErrType, int ErrPos, const std::string& ErrStr)
{
    int errLen = 1;
    if (ErrType == feInvalidGridReference || ErrType == feInvalidQualifier)
        errLen = std::max<int>(1, static_cast<int>(ErrStr.size()));
    StoreCellError(ACol, ARow, std::max(1, ErrPos), errLen, ErrType);
    HandleError(ACol, ARow, ErrType, ErrPos, 0);
}

void TQuillSpreadGrid::HandleError(int ACol, int ARow, int ErrType, int ErrPos, int ErrParam)
{
    if (OnFormulaError) OnFormulaError(this, ACol, ARow, ErrorToString(ErrType));
    if (OnFormulaErrorInfo) OnFormulaErrorInfo(this, ACol, ARow, ErrType, ErrPos, ErrParam, ErrorToString(ErrType));
}

std::string TQuillSpreadGrid::ErrorToString(int ErrType) { return FormulaErrorText(ErrType); }

// Values.

namespace {

double PlainCellNumber(const std::string& text)
{
    const int kind = ClassifyNumberText(text);
    if (!text.empty() && (kind == grid::ntkInteger || kind == grid::ntkDecimal)) {
        std::string normal = NormalizeNumberText(text);
        if (normal.empty()) normal = "0";
        double value = 0;
        if (TryStrToFloat(normal, value, InvariantFormatSettings())) return value;
    }
    throw EQuillGridError("Cell does not contain a float value");
}

Variant DecodedValue(const Variant& v)
{
    if (v.VarType() == varString) {
        const std::string s = v.AsString();
        if (spreadsheet::IsWideCellText(s)) return Variant(spreadsheet::PlainCellText(s));
    }
    return v;
}

} // namespace

Variant TQuillSpreadGrid::GetCellValue(int c, int r)
{
    const std::string& text = GetGridCell(c, r);
    if (!IsFormulaText(text)) return Variant(PlainCellNumber(text));
    if (GetCellState(c, r) == 0) {
        std::string shown;
        GetDisplayCellText(c, r, shown);
    }
    return DecodedValue(GetStoredValue(c, r));
}

Variant TQuillSpreadGrid::GetCalculatedValue(int c, int r)
{
    const std::string& text = GetGridCell(c, r);
    if (!IsFormulaText(text)) return Variant(text.empty() ? 0.0 : PlainCellNumber(text));
    return GetStoredValue(c, r);
}

// Cell naming.

namespace {

int LeadingNumber(std::string_view s)
{
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = std::min<long long>(v * 10 + (c - '0'), 1 << 30);
    }
    return static_cast<int>(v);
}

} // namespace

void TQuillSpreadGrid::CellToNameParts(int Col, int Row, std::string& ColPart, std::string& RowPart) const
{
    if (FCellNameMode == nmRC) {
        ColPart = "C" + std::to_string(Col - FixedCols() + 1);
        RowPart = "R" + std::to_string(Row - FixedRows() + 1);
        return;
    }
    const int n = Col - FixedCols();
    ColPart = n >= 0 ? spreadsheet::ColumnLetters(n) : std::string("#");
    RowPart = std::to_string(Row - FixedRows() + 1);
}

std::string TQuillSpreadGrid::CellToName(int Col, int Row) const
{
    std::string colPart, rowPart;
    CellToNameParts(Col, Row, colPart, rowPart);
    return FCellNameMode == nmRC ? rowPart + colPart : colPart + rowPart;
}

TGridCoord TQuillSpreadGrid::NameToCell(std::string_view s) const
{
    TGridCoord cell{-1, -1};
    if (FCellNameMode == nmRC) {
        std::string_view rest = s.empty() ? s : s.substr(1);
        const size_t c = rest.find_first_of("Cc");
        cell.Y = LeadingNumber(rest.substr(0, c)) + FixedRows() - 1;
        cell.X = (c == std::string_view::npos ? 0 : LeadingNumber(rest.substr(c + 1))) + FixedCols() - 1;
        return cell;
    }
    std::string digits, letters;
    for (char c : s) {
        if (c >= '0' && c <= '9') digits += c;
        else if (c != '$') letters += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    cell.Y = LeadingNumber(digits) + FixedRows() - 1;
    if (const int offset = spreadsheet::ColumnOffset(letters); offset >= 0) cell.X = FixedCols() + offset;
    return cell;
}

TGridRect TQuillSpreadGrid::NameToRange(std::string_view s) const
{
    TGridRect r{-1, -1, -1, -1};
    const size_t colon = s.find(':');
    if (colon == std::string_view::npos) return r;
    const TGridCoord a = NameToCell(s.substr(0, colon));
    const TGridCoord b = NameToCell(s.substr(colon + 1, 255));
    // Corners written in any order name one rectangle, as the evaluator reads it; a corner
    // outside the grid names none.
    if (std::min({a.X, a.Y, b.X, b.Y}) < 0) return r;
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

std::string TQuillSpreadGrid::RangeToName(TGridRect gr) const
{
    return CellToName(gr.Left, gr.Top) + ":" + CellToName(gr.Right, gr.Bottom);
}
