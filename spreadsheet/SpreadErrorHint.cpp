// What a cell in error says to a person, in every program that shows the grid's errors.
#include <algorithm>

#include "platform/rtl/Strings.h"
#include "spreadsheet/ArgumentCounts.h"
#include "spreadsheet/FormulaCode.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/QuillSprd.h"

namespace {

// Whether a formula's steps fail on a token of its own text, not on the error of a cell it reads.
bool FailsOnItsOwnToken(const spreadsheet::TFormulaCode& Code)
{
    return std::any_of(Code.Steps.begin(), Code.Steps.end(), [](const spreadsheet::TFormulaStep& Step) {
        return (Step.Kind == spreadsheet::TFormulaStep::skFail && Step.A == feInvalidToken) ||
               Step.Kind == spreadsheet::TFormulaStep::skStop;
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
        return c < 0x80 && (spreadsheet::IsAsciiLetter(static_cast<char>(c)) || spreadsheet::IsAsciiDigit(static_cast<char>(c)));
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

std::string TQuillSpreadGrid::ErrorHint(int ACol, int ARow)
{
    const std::string value = ErrorValue(ACol, ARow);
    const int kind = CellErrorKind(ACol, ARow);
    // A result a workbook stored (#N/A) is all there is to say.
    if (kind <= 0) return value;
    std::string words = ErrorMessage(ACol, ARow);
    switch (kind) {
    case feInvalidValue:
        words += ": a text where a number is needed, or a number the function does not take (SQRT(-1), LN(0))";
        break;
    case feInvalidParamCount:
    case feNoClosingParenthesis:
    case fePrematureEnd: {
        // A call missing a fixed argument reads as a formula that ends too early, and the count
        // error of a list may come from its values (STDEV of one number), not from its text.
        const std::string counted = spreadsheet::ArgumentCountWords(spreadsheet::PlainCellText(GetGridCell(ACol, ARow)));
        if (!counted.empty())
            words = counted;
        else if (kind == feInvalidParamCount)
            words += ": a function was given too few values";
        break;
    }
    case feInvalidToken: {
        // Where the formula's own text holds a token the language has not, the hint names it.
        const std::string& stored = GetGridCell(ACol, ARow);
        const TParsedFormula* parsed = FParsed.Find({ACol, ARow}, stored);
        if (parsed && parsed->Code && FailsOnItsOwnToken(*parsed->Code))
            words += TokenPlace(spreadsheet::PlainCellText(stored), FCalc.Values().Error({ACol, ARow})->From);
        break;
    }
    case feInvalidQualifier: {
        // The engine calls a name it does not know an "Invalid qualifier".
        const std::string engineWords = ErrorToString(feInvalidQualifier);
        if (words.starts_with(engineWords)) words.replace(0, engineWords.size(), "Unknown name");
        break;
    }
    default: break;
    }
    return value + " " + words;
}
