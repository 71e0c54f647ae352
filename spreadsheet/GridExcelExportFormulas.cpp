// The export of a formula: the workbook's formula with the result a reader that does not
// calculate shows, else what the workbook can hold of it, and a warning for each cell another
// program computes otherwise.
#include "spreadsheet/QuillGridExcelIO.h"

#include "grid/QuillGrid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/FormulaReadsText.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/GridExcelExportShared.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "xlsAdapter/qorUExcelAdapter.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorXlsFormulaMessages.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using spreadsheet::excel_export::CellInError;
// Error kinds of the formula engine that its error enumeration leaves unnamed.
constexpr int Underflow = 16;
constexpr int CircularRangeReference = 17;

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
// A spreadsheet dates a day before year 1 in years before it, and takes a later day than its last
// date for that date; its time of day it reads of any number.
constexpr const char* DaysWithoutDate = "days before 0001-01-01 or after 32767-12-31";
constexpr TFunctionRefusingOtherwise FunctionsRefusingOtherwise[] = {
    {"SQRT", "negative numbers"},        {"LN", "0 and negative numbers"},
    {"LOG10", "0 and negative numbers"}, {"ASIN", "numbers outside -1 to 1"},
    {"ACOS", "numbers outside -1 to 1"}, {"CEILING", "a step of 0"},
    {"YEAR", DaysWithoutDate},           {"MONTH", DaysWithoutDate},
    {"DAY", DaysWithoutDate},            {"WEEKDAY", DaysWithoutDate},
    {"HOUR", DaysWithoutDate},           {"MINUTE", DaysWithoutDate},
    {"SECOND", DaysWithoutDate},
    // (-4)^0.5: no number, #NUM! elsewhere. (A save names every cell calling POWER already.)
    {"^", "a negative number to a power that is neither whole nor an odd root"},
};

// Whether the formula raises to a power with "^", outside its texts.
bool RaisesToAPower(std::string_view Formula)
{
    bool inText = false;
    for (const char c : Formula) {
        if (c == '"') inText = !inText;
        else if (c == '^' && !inText) return true;
    }
    return false;
}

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
                if (std::string_view(function.Name) == "^" ? RaisesToAPower(Formula) : calls(function.Name))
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
