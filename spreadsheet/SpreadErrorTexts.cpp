// What a cell in error says, in the cell and in every program that shows the grid's errors.
#include "spreadsheet/SpreadErrorTexts.h"

#include <algorithm>
#include <cstdint>

#include "platform/rtl/Strings.h"
#include "spreadsheet/ArgumentCounts.h"
#include "spreadsheet/FormulaCode.h"
#include "spreadsheet/FormulaNamedCells.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"
#include "xlsAdapter/qorXlsFormulaMessages.h"

namespace spreadsheet {

namespace {

// Whether a formula's steps fail on a token of its own text, not on the error of a cell it reads.
bool FailsOnItsOwnToken(const TFormulaCode& Code)
{
    return std::any_of(Code.Steps.begin(), Code.Steps.end(), [](const TFormulaStep& Step) {
        return (Step.Kind == TFormulaStep::skFail && Step.A == feInvalidToken) || Step.Kind == TFormulaStep::skStop;
    });
}

// The token at Position (from 1, in the formula after its "=") and where a person finds it:
// "'§' at character 5", counting the formula's characters from its "=". A name or number is
// named whole (12AB, A1), any other token by its one character.
std::string TokenPlace(const std::string& Formula, int Position)
{
    const std::u16string text = rtl::Utf8ToUtf16(std::string_view(Formula).substr(1));
    const auto at = static_cast<size_t>(Position - 1);
    if (Position < 1 || at >= text.size()) return " at the end of the formula";
    const auto isWordChar = [](char16_t c) {
        return c < 0x80 && (IsAsciiLetter(static_cast<char>(c)) || IsAsciiDigit(static_cast<char>(c)));
    };
    size_t end = at + 1;
    if (isWordChar(text[at]))
        while (end < text.size() && isWordChar(text[end])) ++end;
    else if (text[at] >= 0xD800 && text[at] < 0xDC00 && end < text.size())
        ++end;
    // Characters, not UTF-16 units: a character beyond the first plane counts once.
    const auto character = 2 + std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at),
                                              [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; });
    return " '" + rtl::Utf16ToUtf8(std::u16string_view(text).substr(at, end - at)) + "' at character " +
           std::to_string(character);
}

} // namespace

std::string ShownError(TQuillSpreadGrid& Grid, int ACol, int ARow, const std::string& Formula)
{
    switch (Grid.ErrorDisplay()) {
    case edFormula: return Formula;
    case edErrorKind: return ErrorMessageOf(Grid, ACol, ARow);
    case edErrorValue: return ErrorValueOf(Grid, ACol, ARow);
    default: return Grid.ErrorText();
    }
}

std::string ErrorValueOf(TQuillSpreadGrid& Grid, int ACol, int ARow)
{
    if (const auto kept = Grid.KeptResult(ACol, ARow); kept && kept->VarType() == varError)
        return std::string(xlsAdapter::ErrorCodeText(static_cast<std::uint8_t>(kept->AsError())));
    const int kind = Grid.CellErrorKind(ACol, ARow);
    if (kind <= 0) return Grid.ErrorText();
    return std::string(xlsAdapter::ErrorCodeText(TQuillGridExcelIO::WorkbookErrorCode(kind)));
}

namespace {

// Whether a grid bound to Grid carries Name, as its formulas name it.
bool KnowsGrid(TQuillSpreadGrid& Grid, const std::string& Name)
{
    return Grid.Binder() && dynamic_cast<TQuillStringGrid*>(Grid.Binder()->Grids().GetGridByName(Name));
}

} // namespace

std::string ErrorMessageOf(TQuillSpreadGrid& Grid, int ACol, int ARow)
{
    const int kind = Grid.CellErrorKind(ACol, ARow);
    std::string text = kind > 0 ? Grid.ErrorToString(kind) : std::string();
    if (text.empty()) return Grid.ErrorText();
    if (kind == feInvalidQualifier) {
        std::string unknown;
        EveryFunctionCalled(PlainCellText(Grid.GetGridCell(ACol, ARow)), [&](const std::string& Name) {
            if (Grid.ComputesFunction(Name)) return true;
            unknown = Name;
            return false;
        });
        return unknown.empty() ? text : text + ": no function named " + unknown;
    }
    if (kind != feInvalidGridReference) return text;
    // The cell's own formula names the sheet; one whose error it only read names none.
    const std::string missing = FirstUnknownGrid(PlainCellText(Grid.GetGridCell(ACol, ARow)),
                                                 [&Grid](const std::string& Name) { return KnowsGrid(Grid, Name); });
    return missing.empty() ? text : text + ": no sheet named " + missing;
}

std::string ErrorHintOf(TQuillSpreadGrid& Grid, int ACol, int ARow)
{
    const std::string value = ErrorValueOf(Grid, ACol, ARow);
    const int kind = Grid.CellErrorKind(ACol, ARow);
    // A result a workbook stored (#N/A) is all there is to say.
    if (kind <= 0) return value;
    std::string words = ErrorMessageOf(Grid, ACol, ARow);
    switch (kind) {
    case feInvalidValue:
        words += ": a text where a number is needed, or a number the function does not take (SQRT(-1), LN(0))";
        break;
    case feInvalidParamCount:
    case feNoClosingParenthesis:
    case fePrematureEnd: {
        // A call missing a fixed argument reads as a formula that ends too early, and the count
        // error of a list may come from its values (STDEV of one number), not from its text.
        const std::string counted = ArgumentCountWords(PlainCellText(Grid.GetGridCell(ACol, ARow)));
        if (!counted.empty())
            words = counted;
        else if (kind == feInvalidParamCount)
            words += ": a function was given too few values";
        break;
    }
    case feInvalidToken: {
        // Where the formula's own text holds a token the language has not, the hint names it.
        const std::string& stored = Grid.GetGridCell(ACol, ARow);
        TSpreadSheetSource& source = Grid.SheetSource();
        const TFormulaCode* steps = source.CompiledSteps({ACol, ARow}, stored);
        if (steps && FailsOnItsOwnToken(*steps))
            words += TokenPlace(PlainCellText(stored), source.Engine().Values().Error({ACol, ARow})->From);
        break;
    }
    case feInvalidCellReference: {
        // Deleting cells or a sheet leaves #REF! where the formula named them; a sheet's name
        // before the mark (Data!#REF!) that no sheet has any more is the sheet deleted.
        const std::string formula = PlainCellText(Grid.GetGridCell(ACol, ARow));
        if (!HoldsDeletedReference(formula)) {
            if (const std::string past = FirstReferencePastItsGrid(Grid, formula); !past.empty()) words += ": " + past;
            break;
        }
        const std::string gone = UnknownGridOfDeletedReference(
            formula, [&Grid](const std::string& Name) { return KnowsGrid(Grid, Name); });
        words += gone.empty() ? ": the formula names deleted cells or a deleted sheet"
                              : ": the formula names the sheet " + gone + ", which was deleted";
        break;
    }
    case feInvalidQualifier: {
        // The engine calls a name it does not know an "Invalid qualifier".
        const std::string engineWords = Grid.ErrorToString(feInvalidQualifier);
        if (words.starts_with(engineWords)) words.replace(0, engineWords.size(), "Unknown name");
        break;
    }
    default: break;
    }
    return value + " " + words;
}

} // namespace spreadsheet
