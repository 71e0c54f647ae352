// What a cell in error says to a person, in every program that shows the grid's errors.
#include "spreadsheet/ArgumentCounts.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillSprd.h"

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
