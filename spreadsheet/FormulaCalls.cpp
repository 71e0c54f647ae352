// Function calls: who computes a name (libraries, custom handlers, built-ins) and how
// the arguments are read into the steps that compute them.
#include <unordered_map>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/FormulaBuiltins.h"
#include "spreadsheet/FormulaCode.h"
#include "spreadsheet/FormulaText.h"

using rtl::Utf8ToUtf16;
using rtl::Utf16ToUtf8;
using rtl::Latin1ToUtf8;
using rtl::Utf8ToLatin1;

using spreadsheet::TArgReader;
using spreadsheet::TBuiltin;
using spreadsheet::TBuiltinCall;
using spreadsheet::TFormulaStep;

void TGridFormula::CompileFunction(TTokenClass& cls)
{
    const int nameStart = i;
    const std::string name = ReadWord();
    i = nameStart;
    FCode->HasFunctions = true;
    if (FMathLib || (IsCustomFunction && CalcCustomFunction)) FCode->AskedHandlers = true;
    if (CompileLibrary(cls, name, nameStart)) return;
    if (CompileCustomFunction(cls, name)) return;
    if (const TBuiltin* builtin = spreadsheet::FindBuiltin(name)) {
        CompileBuiltin(cls, *builtin, nameStart);
        return;
    }
    Fault(cls, i, feInvalidQualifier);
}

bool TGridFormula::CompileLibrary(TTokenClass& cls, const std::string& name, int nameStart)
{
    if (!FMathLib) return false;
    TLibBinderItems& items = FMathLib->Libs();
    for (int k = 0; k < items.Count(); ++k) {
        TMathLib* lib = items.GetItem(k)->MathLib();
        if (!lib) continue;
        TFormulaStep::TKind kind;
        if (lib->HandlesConstant(name)) {
            kind = TFormulaStep::skLibConstant;
        } else if (lib->HandlesFunction(name)) {
            kind = TFormulaStep::skLibFunction;
        } else if (lib->HandlesStrFunction(name)) {
            kind = TFormulaStep::skLibTextFunction;
        } else {
            continue;
        }
        ReadWord();
        if (kind != TFormulaStep::skLibConstant) {
            Emit(TFormulaStep::skBeginCall);
            ReadList(cls, kind == TFormulaStep::skLibFunction ? ListKind::Numbers : ListKind::Texts);
        }
        FCode->WritableExtras().Libs.push_back(lib);
        TFormulaStep& step = Emit(kind);
        step.B = static_cast<int>(FCode->Extras().Libs.size()) - 1;
        step.Pos2 = nameStart;
        FCode->Steps.back().A = AddText(name);
        return true;
    }
    return false;
}

bool TGridFormula::CompileCustomFunction(TTokenClass& cls, const std::string& name)
{
    if (!IsCustomFunction || !CalcCustomFunction) return false;
    std::string func = Latin1ToUtf8(name);
    bool match = false;
    IsCustomFunction(this, func, match);
    if (!match) return false;
    const int start = i;
    if (ReadWord() != Utf8ToLatin1(UpperCase(func))) {
        i = start;
        return false;
    }
    Emit(TFormulaStep::skBeginCall).A = 1;
    if (ReadFixedArguments(cls, 1, 1, 0) >= 0) {
        TFormulaStep& step = Emit(TFormulaStep::skCustom);
        step.Pos2 = start;
        FCode->Steps.back().A = AddText(func);
    }
    return true;
}

void TGridFormula::CompileBuiltin(TTokenClass& cls, const TBuiltin& builtin, int nameStart)
{
    ReadWord();
    const int argPos = i + 1;
    // Nothing between the parentheses (SUM()) is an empty argument list; a constant may be
    // written as a call of none (PI(), TODAY()), as other spreadsheets write it.
    if (Ch(i) == u'(' && Ch(argPos) == u')') {
        if (builtin.Reader != TArgReader::MatchName) {
            Fault(cls, argPos, feInvalidParamCount);
            return;
        }
        i += 2;
    }
    bool read = true;
    // The call's frame holds as many places as arguments were read.
    auto fixed = [&](int least, int most, unsigned textMask) {
        const size_t begin = FCode->Steps.size();
        Emit(TFormulaStep::skBeginCall).A = most;
        const int count = ReadFixedArguments(cls, least, most, textMask);
        read = count >= 0;
        if (read) FCode->Steps[begin].A = count;
    };
    auto list = [&](ListKind kind) {
        Emit(TFormulaStep::skBeginCall);
        ReadList(cls, kind);
    };
    switch (builtin.Reader) {
    case TArgReader::MatchName: Emit(TFormulaStep::skBeginCall); break;
    case TArgReader::ReadArg: fixed(1, 1, 0b0); break;
    case TArgReader::ReadArgAndOptional: fixed(1, 2, 0b0); break;
    case TArgReader::ReadTextArg: fixed(1, 1, 0b1); break;
    case TArgReader::ReadArgs2: fixed(2, 2, 0b0); break;
    case TArgReader::ReadArgs3: fixed(3, 3, 0b0); break;
    case TArgReader::ReadTextNumArgs: fixed(2, 2, 0b1); break;
    case TArgReader::ReadTextNum2Args: fixed(3, 3, 0b1); break;
    case TArgReader::ReadNumberList: list(ListKind::Numbers); break;
    case TArgReader::ReadNumberListSkippingEmpty: list(ListKind::NumbersSkipEmpty); break;
    case TArgReader::ReadNumberListEmptyOnce: list(ListKind::NumbersEmptyOnce); break;
    case TArgReader::ReadTextList: list(ListKind::Texts); break;
    case TArgReader::ReadCountList: list(ListKind::Counts); break;
    case TArgReader::ReadRawTextList: list(ListKind::RawTexts); break;
    }
    // After a fault of the text the call is never reached.
    if (!read || cls == tcError) return;
    FCode->Builtins.push_back(&builtin);
    TFormulaStep& step = Emit(TFormulaStep::skBuiltin);
    step.A = static_cast<int>(FCode->Builtins.size()) - 1;
    step.Pos2 = nameStart;
    step.B = argPos;
}

void TGridFormula::ParseArgument(TTokenClass& cls)
{
    cls = TokenKind();
    ParseExpression(cls);
}

int TGridFormula::ReadFixedArguments(TTokenClass& cls, int least, int most, unsigned textMask)
{
    if (Ch(i) != u'(') {
        Fault(cls, i, feNoOpeningParenthesis);
        return -1;
    }
    int argStart = i;
    int count = 0;
    for (; count < most; ++count) {
        // An optional argument is there when a separator stands next.
        if (count >= least && !InParamEnd(Ch(i))) break;
        if (count > 0 && !InParamEnd(Ch(i))) {
            Fault(cls, argStart, fePrematureEnd);
            return -1;
        }
        ++i;
        argStart = i;
        Emit(TFormulaStep::skBeginArgument);
        ParseArgument(cls);
        if (cls == tcError) return -1;
        TFormulaStep& step = Emit(TFormulaStep::skFixedArgument);
        step.A = count;
        step.B = (textMask >> count) & 1u;
    }
    // One argument more than the function takes (TRUNC(x;2)) is a wrong count, not a
    // parenthesis left open.
    if (Ch(i) != u')' && InParamEnd(Ch(i))) {
        Fault(cls, i, feInvalidParamCount);
        return -1;
    }
    if (Ch(i) != u')') {
        Fault(cls, count == 1 ? i : argStart, feNoClosingParenthesis);
        return -1;
    }
    ++i;
    return count;
}

void TGridFormula::ReadList(TTokenClass& cls, ListKind kind)
{
    const bool numbers =
        kind == ListKind::Numbers || kind == ListKind::NumbersSkipEmpty || kind == ListKind::NumbersEmptyOnce;
    std::string lastGrid;
    int argStart = i;
    for (;;) {
        if (i < Length()) ++i;
        argStart = i;
        std::string word = ReadWord();
        const bool texts = kind == ListKind::Texts || kind == ListKind::Counts;
        const bool range = word.find(':') != std::string::npos && !(texts && !word.empty() && word.front() == '"');
        // Whole columns are read down to a workbook's last row and whole rows right to its last
        // column, as a workbook writes them.
        if (range && kind != ListKind::RawTexts && !FUseRCNames)
            if (std::optional<std::string> cells = spreadsheet::WholeLinesAsCells(word)) word = *std::move(cells);
        if (range && kind == ListKind::RawTexts) {
            // A grid named in quotes keeps its name as written; the rest is the word.
            const size_t bang = GridBang(word);
            const bool quotedGrid = bang != std::string::npos && word.front() == '\'';
            std::vector<Text>& literals = FCode->WritableExtras().Literals;
            literals.push_back(Utf8ToUtf16(
                quotedGrid ? "'" + FQuotedGrid + "'" + Latin1ToUtf8(std::string_view(word).substr(bang)) : Latin1ToUtf8(word)));
            Emit(TFormulaStep::skRawText).A = static_cast<int>(literals.size()) - 1;
        } else if (range && StrayInReference(word) != std::string::npos) {
            Fault(cls, argStart + static_cast<int>(StrayInReference(word)), feInvalidToken);
            return;
        } else if (range && !CornersComplete(word)) {
            Fault(cls, i, feInvalidCellReference);
            return;
        } else if (range) {
            std::string rangeText = word;
            // A grid named before "!" holds for the ranges after it in the same list.
            if (const size_t bang = GridBang(word); bang != std::string::npos) {
                lastGrid = GridNameOf(std::string_view(word).substr(0, bang));
                rangeText = word.substr(bang + 1);
            }
            const int rangeIndex = AddText(rangeText);
            const int gridIndex = lastGrid.empty() ? -1 : AddText(lastGrid);
            TFormulaStep& step = Emit(numbers ? TFormulaStep::skRangeValues : TFormulaStep::skRangeTexts);
            step.A = rangeIndex;
            step.Grid = gridIndex;
            if (numbers)
                step.B = static_cast<int>(kind == ListKind::NumbersSkipEmpty   ? TEmptyCells::Skipped
                                          : kind == ListKind::NumbersEmptyOnce ? TEmptyCells::OneZero
                                                                               : TEmptyCells::Zeros);
            else
                step.B = static_cast<int>(kind == ListKind::Counts ? TFailedCells::ErrorValues : TFailedCells::Fail);
        } else if (kind == ListKind::Counts && word == "\"" && Ch(i) == u'"' &&
                   (i + 1 > Length() || Ch(i + 1) == u')' || InParamEnd(Ch(i + 1)))) {
            // The empty text written alone (the word is its opening quote) stays as written, where
            // a computed value's text never reads as empty: COUNTIF(A1:A9;"") counts the empty cells.
            ++i;
            std::vector<Text>& literals = FCode->WritableExtras().Literals;
            literals.push_back(u"\"\"");
            Emit(TFormulaStep::skRawText).A = static_cast<int>(literals.size()) - 1;
        } else {
            i = argStart;
            Emit(TFormulaStep::skBeginArgument);
            ParseArgument(cls);
            if (cls == tcError) return;
            Emit(TFormulaStep::skListItem).A = numbers ? 0 : 1;
        }
        if (Ch(i) == u')' || i >= Length()) break;
        // Only a separator stands between two arguments: SUM(A1:A4=B1) is no list.
        if (!InParamEnd(Ch(i))) {
            Fault(cls, i, feInvalidToken);
            return;
        }
    }
    // A list left open is refused as a parenthesis left open is: SUM(A1:A3 would otherwise
    // compute and be kept as a formula no workbook holds.
    if (Ch(i) != u')') {
        Fault(cls, i, feNoClosingParenthesis);
        return;
    }
    TFormulaStep& end = Emit(TFormulaStep::skListEnd);
    end.Pos2 = argStart;
    // Arguments were written: a list that leaves out empty cells may still hold none, which
    // its function answers.
    end.A = kind == ListKind::NumbersSkipEmpty;
    ++i;
}

bool TGridFormula::InParamEnd(char16_t c) const
{
    return FParamEnd[c & 0xFF];
}

namespace spreadsheet {

void TBuiltinCall::ForEachRangeText(std::u16string_view RangeWord, const std::function<void(std::u16string&&)>& Visit,
                                    const std::function<void(std::int64_t)>& VisitEmpty)
{
    std::string word = Utf16ToUtf8(RangeWord);
    std::string grid;
    if (const size_t after = ReadGridQualifier(word, 0, grid); after != std::string::npos) word = word.substr(after);
    F.ForEachRangeText(Class, grid, word, Visit, VisitEmpty);
}

bool TBuiltinCall::CellOfRange(std::u16string_view RangeWord, int Right, int Down, Variant& Value)
{
    std::string word = Utf16ToUtf8(RangeWord);
    std::string grid;
    if (const size_t after = ReadGridQualifier(word, 0, grid); after != std::string::npos) word = word.substr(after);
    int col = 0, row = 0, lastCol = 0, lastRow = 0;
    if (!F.RefToRange(word, col, row, lastCol, lastRow)) return false;
    return F.ReadCellValue(Class, grid, col + Right, Value, row + Down, false);
}

const TBuiltin* FindBuiltin(std::string_view Name)
{
    static const std::unordered_map<std::string_view, const TBuiltin*> byName = [] {
        std::unordered_map<std::string_view, const TBuiltin*> map;
        for (const TBuiltin& builtin : Builtins()) map.emplace(builtin.Name, &builtin);
        return map;
    }();
    const auto found = byName.find(Name);
    return found == byName.end() ? nullptr : found->second;
}

const std::vector<TBuiltin>& Builtins()
{
    static const std::vector<TBuiltin> table = [] {
        std::vector<TBuiltin> all;
        AddMathBuiltins(all);
        AddListBuiltins(all);
        AddTextBuiltins(all);
        return all;
    }();
    return table;
}

} // namespace spreadsheet
