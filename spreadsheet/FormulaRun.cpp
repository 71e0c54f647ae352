// Running a compiled formula: the steps compute its value over a stack of numbers,
// with the text of each scope (the formula, each argument) carried beside them; the
// first error is reported where the reading of the text met it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/FormulaBuiltins.h"
#include "spreadsheet/FormulaCellSource.h"
#include "spreadsheet/FormulaCode.h"
#include "spreadsheet/FormulaText.h"

using rtl::Utf8ToUtf16;
using rtl::Utf16ToUtf8;
using rtl::Latin1ToUtf8;

using spreadsheet::TFormulaCode;
using spreadsheet::TFormulaStep;

namespace {

// A call on one range: its frame, the range, the end of the list and the built-in.
constexpr size_t RangeCallSteps = 4;

} // namespace

double spreadsheet::FormulaPower(double b, double e)
{
    if (b == 0) return e == 0 ? 1.0 : 0.0;
    if (b < 0 && e != std::trunc(e)) {
        // Of a negative number only an odd root is real: (-8)^(1/3) is -2, (-4)^0.5 no number.
        const double root = 1 / e;
        if (root != std::trunc(root) || std::fmod(root, 2.0) == 0) return std::numeric_limits<double>::quiet_NaN();
        return -std::pow(-b, e);
    }
    return std::pow(b, e);
}

void TGridFormula::CheckFinite(TTokenClass& cls, double num, int Position)
{
    if (std::isnan(num))
        RaiseError(cls, Position, feInvalidValue, {});
    else if (std::isinf(num))
        RaiseError(cls, Position, feOverflow, {});
}

void TGridFormula::CheckTextLength(TTokenClass& cls, Text& str, int Position)
{
    if (str.size() <= MaxTextLength) return;
    str.clear();
    RaiseError(cls, Position, feOverflow, {});
}

void TGridFormula::RaiseError(TTokenClass& cls, int Position, int Code, const std::string& ErrText)
{
    // A bad reference reads as 0 and the evaluation goes on; any other error ends it,
    // also when an earlier error was the one reported.
    if (Code != feInvalidCellReference && Code != feInvalidGridReference) cls = tcError;
    if (!FFirstError) return;
    FFirstError = false;
    FErrorPosition = Position;
    std::string text = ErrText;
    if (Code == feInvalidQualifier && text.empty()) {
        const int keep = i;
        SetScanning(FormatSettings().DecimalSeparator);
        text = Latin1ToUtf8(ReadWord());
        i = keep;
    }
    // Positions count in the text as set, spaces included.
    if (FSpaces)
        for (int at : *FSpaces) {
            if (at > FErrorPosition) break;
            ++FErrorPosition;
        }
    if (!OnError) return;
    // The grid's handlers may change any cell, before and while they report.
    ForgetPlainReads();
    OnError(this, FCol, FRow, Code, FErrorPosition, 0, text);
    ForgetPlainReads();
}

TGridFormula::TOperand TGridFormula::Pop()
{
    const TOperand value = FRun->Stack.back();
    FRun->Stack.pop_back();
    return value;
}

bool TGridFormula::Run(const TFormulaCode& Code, Variant& r)
{
    // An event of a running evaluation may start another one: it runs on a state of
    // its own, and the running one carries on where it was.
    TRunState* const outer = FRun;
    std::unique_ptr<TRunState> nested;
    const int keepI = i;
    const bool keepFirstError = FFirstError;
    const rtl::ScopeExit restore([&] {
        FRun = outer;
        if (!outer) {
            FText = &FExpression;
            FSpaces = nullptr;
            return;
        }
        FText = outer->Stripped;
        FSpaces = outer->Spaces;
        FCol = outer->Col;
        FRow = outer->Row;
        i = keepI;
        FFirstError = keepFirstError;
    });
    if (outer) nested = std::make_unique<TRunState>();
    FRun = outer ? nested.get() : &FRunState;
    FRun->Stripped = FText = &Code.Extras().Stripped;
    FRun->Spaces = FSpaces = &Code.Extras().SpacesAt;
    FRun->Col = FCol;
    FRun->Row = FRow;
    FFirstError = true;
    i = 1;
    FRun->Stack.clear();
    FRun->FrameDepth = 0;
    if (FRun->Scopes.empty()) FRun->Scopes.emplace_back();
    FRun->Scopes[0].clear();
    FRun->ScopeDepth = 1;
    TTokenClass cls = tcNumber;
    if (Code.Arithmetic)
        RunArithmetic(Code, cls);
    else
        for (size_t k = 0; k < Code.Steps.size(); ++k) {
            if ((FKeepPlainReads || OnKeptRangeResults) && IsRangeCall(Code, k)) {
                if (!RunRangeCall(Code, k, cls)) break;
                k += RangeCallSteps - 1;
                continue;
            }
            if (!RunStep(Code, Code.Steps[k], cls)) break;
        }
    const double num = FRun->Stack.empty() ? 0.0 : FRun->Stack.back().Number;
    const Text& str = FRun->Scopes[0];
    if (str.empty()) {
        // A failed step may leave an infinity behind; it is never handed out.
        r = Variant(std::isfinite(num) ? num : 0.0);
    } else if (const std::string text = Utf16ToUtf8(str); spreadsheet::IsWideCellText(text)) {
        // A wide-encoded text's NUL characters are part of its code.
        r = Variant(spreadsheet::PlainCellText(text));
    } else {
        r = Variant(Utf16ToUtf8(spreadsheet::WithoutNul(str)));
    }
    return cls != tcError;
}

bool TGridFormula::IsRangeCall(const TFormulaCode& Code, size_t First)
{
    const std::vector<TFormulaStep>& steps = Code.Steps;
    if (First + RangeCallSteps > steps.size() || steps[First].Kind != TFormulaStep::skBeginCall ||
        steps[First].A != 0 || steps[First + 1].Kind != TFormulaStep::skRangeValues ||
        steps[First + 2].Kind != TFormulaStep::skListEnd || steps[First + 3].Kind != TFormulaStep::skBuiltin)
        return false;
    // Every built-in of a number list computes from the numbers alone.
    const spreadsheet::TArgReader reader = Code.Builtins[static_cast<size_t>(steps[First + 3].A)]->Reader;
    return reader == spreadsheet::TArgReader::ReadNumberList || reader == spreadsheet::TArgReader::ReadNumberListSkippingEmpty ||
           reader == spreadsheet::TArgReader::ReadNumberListEmptyOnce;
}

bool TGridFormula::RunRangeCall(const TFormulaCode& Code, size_t First, TTokenClass& cls)
{
    const TFormulaStep& range = Code.Steps[First + 1];
    const TFormulaStep& call = Code.Steps[First + 3];
    static const std::string own;
    const std::string& gridName = range.Grid >= 0 ? Code.Texts[static_cast<size_t>(range.Grid)] : own;
    const std::string& rangeText = Code.Texts[static_cast<size_t>(range.A)];
    // Shared only by formulas outside the range's columns, where no formula reads its own
    // cell, and only while this formula has reported nothing.
    const spreadsheet::TFormulaCellSource* target = FStringGrid.get();
    if (!gridName.empty()) target = FStringGrid->SourceOf(FBinder ? FBinder->Grids().GetGridByName(gridName) : nullptr);
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    const bool shared = FFirstError && target && RefToRange(rangeText, c1, r1, c2, r2) &&
                        (target != FStringGrid.get() || FCol < std::min(c1, c2) || FCol > std::max(c1, c2));
    // The range in the cells of the grid it reads, which keeps what was computed over it.
    const int colShift = target ? target->FixedCols() - FStringGrid->FixedCols() : 0;
    const int rowShift = target ? target->FixedRows() - FStringGrid->FixedRows() : 0;
    const auto cellsOf = [&](int bottom) { return TGridRect{c1 + colShift, r1 + rowShift, c2 + colShift, bottom + rowShift}; };
    // The grid keeps the results while its cells stay; without it, they last one pass.
    const auto results = [&](TGridRect Rect, bool Create, bool& byGrid) -> TRangeResults* {
        byGrid = false;
        if (OnKeptRangeResults)
            if (TRangeResults* kept = OnKeptRangeResults(target->Grid(), Rect, Create)) {
                byGrid = true;
                return kept;
            }
        if (!FKeepPlainReads) return nullptr;
        if (FRangeResultsEpoch != PlainReadsEpoch()) {
            FRangeResults.clear();
            FRangeResultsEpoch = PlainReadsEpoch();
        }
        return &FRangeResults;
    };
    const auto* builtin = Code.Builtins[static_cast<size_t>(call.A)];
    const auto keyOf = [&](TGridRect Rect) {
        std::string key = gridName;
        key.append(1, '!').append(reinterpret_cast<const char*>(&Rect), sizeof Rect).append(1, range.B != 0 ? 's' : 'a');
        key.append(reinterpret_cast<const char*>(&builtin), sizeof builtin);
        return key;
    };
    std::string key;
    if (shared) {
        key = keyOf(cellsOf(r2));
        bool byGrid = false;
        if (TRangeResults* kept = results(cellsOf(r2), true, byGrid))
            if (const auto found = kept->find(key); found != kept->end()) {
                i = call.Pos;
                FRun->Stack.push_back(found->second.Total());
                return true;
            }
    }
    const std::uint64_t epoch = PlainReadsEpoch();
    const bool isSum = std::string_view(builtin->Name) == "SUM";
    std::optional<spreadsheet::TCompensatedSum> sum;
    // A running total: the sum kept for a column's rows but the last, with the last row's
    // cell added, is the sum of them all in the order a sum takes them.
    if (shared && isSum && c1 == c2 && r2 > r1 && c1 >= -colShift && r1 >= -rowShift &&
        c2 <= target->ColCount() - 1 - colShift && r2 <= target->RowCount() - 1 - rowShift) {
        bool byGrid = false;
        if (TRangeResults* kept = results(cellsOf(r2 - 1), false, byGrid))
            if (const auto found = kept->find(keyOf(cellsOf(r2 - 1))); found != kept->end()) {
                sum = found->second;
                i = range.Pos;
                Variant value;
                double number = 0;
                if (ReadCellValue(cls, gridName, c2, value, r2, true)) {
                    if (RangeNumber(value, false, number)) sum->Add(number);
                } else if (cls == tcError) {
                    return false;
                }
                i = call.Pos;
                FRun->Stack.push_back(sum->Total());
            }
    }
    for (size_t k = First; k < First + RangeCallSteps && !sum; ++k)
        if (!RunStep(Code, Code.Steps[k], cls)) return false;
    // Kept only when nothing was reported; a pass keeps it only while no outside code ran
    // meanwhile, a grid while none of the range's cells changed (asked anew: the reading
    // may have changed cells).
    if (!shared || !FFirstError) return true;
    bool byGrid = false;
    if (TRangeResults* kept = results(cellsOf(r2), true, byGrid); kept && (byGrid || epoch == PlainReadsEpoch())) {
        // A sum is kept as the pair it ended with, which the sum of one more row carries on
        // from; the call's frame still holds the numbers a full sum was given.
        if (!sum && isSum) sum = spreadsheet::CompensatedSumOf(FRun->Frames[FRun->FrameDepth].Nums);
        (*kept)[key] = sum ? *sum : spreadsheet::TCompensatedSum{FRun->Stack.back().Number, 0};
    }
    return true;
}

bool TGridFormula::RunStep(const TFormulaCode& Code, const TFormulaStep& Step, TTokenClass& cls)
{
    Text& scope = FRun->Scopes[FRun->ScopeDepth - 1];
    switch (Step.Kind) {
    case TFormulaStep::skNumber:
        FRun->Stack.push_back(Step.Number);
        return true;
    case TFormulaStep::skString:
        scope = Code.Extras().Literals[static_cast<size_t>(Step.A)];
        PushText(scope, 0);
        return true;
    case TFormulaStep::skCell:
    case TFormulaStep::skNamedCell:
        return PushCell(Code, Step, scope, cls);
    case TFormulaStep::skNegate:
        return Negate(Step, scope, cls);
    case TFormulaStep::skAdd:
    case TFormulaStep::skSubtract:
    case TFormulaStep::skMultiply:
    case TFormulaStep::skDivide:
    case TFormulaStep::skRemainder:
    case TFormulaStep::skPower:
        return ApplyOperator(Step, scope, cls);
    case TFormulaStep::skFail:
        i = Step.Pos;
        RaiseError(cls, Step.Pos2, Step.A, Step.B >= 0 ? Code.Texts[static_cast<size_t>(Step.B)] : std::string());
        cls = tcError;
        return false;
    case TFormulaStep::skStop:
        // A character no operand starts with, reported where it stands.
        cls = tcError;
        i = Step.Pos;
        if (FFirstError) RaiseError(cls, i, feInvalidToken, {});
        return false;
    case TFormulaStep::skBeginArgument:
        if (FRun->ScopeDepth == FRun->Scopes.size()) FRun->Scopes.emplace_back();
        FRun->Scopes[FRun->ScopeDepth++].clear();
        return true;
    case TFormulaStep::skFixedArgument:
    case TFormulaStep::skListItem: {
        // A text argument where a number is wanted counts as 0.
        const TOperand operand = Pop();
        const double num = operand.Number;
        TFrame& frame = FRun->Frames[FRun->FrameDepth - 1];
        const bool text = Step.Kind == TFormulaStep::skFixedArgument ? Step.B != 0 : Step.A != 0;
        // A number given where a text is wanted is its general form; an empty text stays empty.
        const auto argumentText = [&] {
            return scope.empty() && operand.Text != TOperandText::Empty ? spreadsheet::TextArgumentOf(num) : scope;
        };
        if (Step.Kind == TFormulaStep::skFixedArgument) {
            frame.Nums[static_cast<size_t>(Step.A)] = num;
            // A number argument keeps the text it produced, if any, for a built-in that takes
            // no text for a number (CHOOSE).
            frame.Texts[static_cast<size_t>(Step.A)] = text ? argumentText() : scope;
        } else if (text) {
            frame.Texts.push_back(argumentText());
        } else {
            frame.Nums.push_back(num);
        }
        --FRun->ScopeDepth;
        return true;
    }
    case TFormulaStep::skRangeValues:
    case TFormulaStep::skRangeTexts: {
        i = Step.Pos;
        TFrame& frame = FRun->Frames[FRun->FrameDepth - 1];
        static const std::string own;
        const std::string& grid = Step.Grid >= 0 ? Code.Texts[static_cast<size_t>(Step.Grid)] : own;
        const std::string& range = Code.Texts[static_cast<size_t>(Step.A)];
        if (Step.Kind == TFormulaStep::skRangeValues)
            AddRangeValues(cls, grid, range, static_cast<TEmptyCells>(Step.B), frame.Nums);
        else if (const auto failed = static_cast<TFailedCells>(Step.B); failed == TFailedCells::ErrorValues)
            // A count's list, which counts the empty cells of a run without listing each.
            AddRangeTexts(cls, grid, range, frame.Texts, failed, &frame.EmptyBeyond);
        else
            AddRangeTexts(cls, grid, range, frame.Texts, failed);
        return cls != tcError;
    }
    case TFormulaStep::skRawText:
        FRun->Frames[FRun->FrameDepth - 1].Texts.push_back(Code.Extras().Literals[static_cast<size_t>(Step.A)]);
        return true;
    case TFormulaStep::skBeginCall: {
        if (FRun->FrameDepth == FRun->Frames.size()) FRun->Frames.emplace_back();
        TFrame& frame = FRun->Frames[FRun->FrameDepth++];
        frame.Nums.assign(static_cast<size_t>(Step.A), 0.0);
        frame.Texts.assign(static_cast<size_t>(Step.A), Text());
        frame.EmptyBeyond = 0;
        return true;
    }
    case TFormulaStep::skListEnd: {
        const TFrame& frame = FRun->Frames[FRun->FrameDepth - 1];
        i = Step.Pos;
        if (frame.Nums.empty() && frame.Texts.empty() && Step.A == 0) {
            RaiseError(cls, Step.Pos2, feInvalidParamCount, {});
            return false;
        }
        return true;
    }
    case TFormulaStep::skBuiltin:
        RunBuiltin(*Code.Builtins[static_cast<size_t>(Step.A)], Step, cls);
        return cls != tcError;
    case TFormulaStep::skLibConstant:
    case TFormulaStep::skLibFunction:
    case TFormulaStep::skLibTextFunction:
        RunLibrary(Code, Step, cls);
        return cls != tcError;
    case TFormulaStep::skCustom: {
        TFrame& frame = FRun->Frames[--FRun->FrameDepth];
        double param = frame.Nums[0];
        std::string func = Code.Texts[static_cast<size_t>(Step.A)];
        i = Step.Pos;
        if (CalcCustomFunction) {
            ForgetPlainReads();
            CalcCustomFunction(this, func, param);
            ForgetPlainReads();
        }
        FRun->Stack.push_back(param);
        CheckFinite(cls, param, Step.Pos2);
        return cls != tcError;
    }
    }
    return true;
}

void TGridFormula::RunArithmetic(const TFormulaCode& Code, TTokenClass& cls)
{
    // Numbers, cells and operators alone: the formula's own text is the only scope.
    Text& scope = FRun->Scopes[0];
    for (const TFormulaStep& step : Code.Steps) {
        switch (step.Kind) {
        case TFormulaStep::skNumber:
            FRun->Stack.push_back(step.Number);
            break;
        case TFormulaStep::skNegate:
            if (!Negate(step, scope, cls)) return;
            break;
        case TFormulaStep::skCell:
            if (!PushCell(Code, step, scope, cls)) return;
            break;
        default:
            if (!ApplyOperator(step, scope, cls)) return;
            break;
        }
    }
}

bool TGridFormula::PushCell(const TFormulaCode& Code, const TFormulaStep& Step, Text& scope, TTokenClass& cls)
{
    Variant value;
    ReadReference(cls, Code, Step, value);
    if (value.VarType() == varDouble) {
        // The usual case, a number, is taken as it is.
        const double number = value.AsDouble();
        FRun->Stack.push_back(number);
        CheckFinite(cls, number, Step.Pos);
    } else if (Step.Kind == TFormulaStep::skCell && value.VarType() == varString) {
        scope = Utf8ToUtf16(value.AsString());
        PushText(scope, 0);
    } else {
        const double number = Step.Kind == TFormulaStep::skCell ? value.AsDouble() : 0;
        FRun->Stack.push_back(number);
        CheckFinite(cls, number, Step.Pos);
    }
    return cls != tcError;
}

void TGridFormula::PushText(const Text& scope, double Number)
{
    TOperand operand(Number);
    if (scope.empty()) {
        operand.Text = TOperandText::Empty;
        FRun->Stack.push_back(operand);
        return;
    }
    operand.Text = spreadsheet::TextToNumber(spreadsheet::WithoutNul(scope), operand.TextNumber,
                                             FormatSettings().DecimalSeparator)
                       ? TOperandText::Number
                       : TOperandText::Other;
    FRun->Stack.push_back(operand);
}

bool TGridFormula::ArithmeticValue(const TOperand& Operand, double& Value, TTokenClass& cls)
{
    switch (Operand.Text) {
    case TOperandText::None:
    case TOperandText::Empty: Value = Operand.Number; return true;
    case TOperandText::Number: Value = Operand.TextNumber; return true;
    case TOperandText::Other: break;
    }
    // A text is no number: arithmetic on it has no value.
    RaiseError(cls, i, feInvalidValue, {});
    return false;
}

bool TGridFormula::Negate(const TFormulaStep& Step, Text& scope, TTokenClass& cls)
{
    const TOperand operand = Pop();
    i = Step.Pos;
    double value = 0;
    if (!ArithmeticValue(operand, value, cls)) return false;
    // The result is a number, whatever text the operand was.
    if (operand.Text != TOperandText::None) scope.clear();
    FRun->Stack.push_back(-value);
    return true;
}

bool TGridFormula::ApplyOperator(const TFormulaStep& Step, Text& scope, TTokenClass& cls)
{
    const TOperand right = Pop();
    const TOperand left = Pop();
    i = Step.Pos;
    double a = 0;
    double b = 0;
    if (!ArithmeticValue(left, a, cls) || !ArithmeticValue(right, b, cls)) return false;
    if (left.Text != TOperandText::None || right.Text != TOperandText::None) scope.clear();
    double result = 0;
    switch (Step.Kind) {
    case TFormulaStep::skAdd: result = a + b; break;
    case TFormulaStep::skSubtract: result = a - b; break;
    case TFormulaStep::skMultiply: result = a * b; break;
    case TFormulaStep::skDivide:
        if (b == 0) {
            RaiseError(cls, i, feDivisionByZero, {});
            return false;
        }
        result = a / b;
        break;
    case TFormulaStep::skRemainder: {
        // Remainder of the truncated operands, with the sign of the dividend.
        const double divisor = std::trunc(b);
        if (divisor == 0) {
            RaiseError(cls, i, feDivisionByZero, {});
            return false;
        }
        result = std::fmod(std::trunc(a), divisor);
        break;
    }
    default:
        if (a == 0 && b < 0) {
            RaiseError(cls, i, feDivisionByZero, {});
            return false;
        }
        result = spreadsheet::FormulaPower(a, b);
        break;
    }
    FRun->Stack.push_back(result);
    CheckFinite(cls, result, i);
    return cls != tcError;
}

void TGridFormula::RunBuiltin(const spreadsheet::TBuiltin& Builtin, const TFormulaStep& Step, TTokenClass& cls)
{
    TFrame& frame = FRun->Frames[--FRun->FrameDepth];
    Text& scope = FRun->Scopes[FRun->ScopeDepth - 1];
    // A built-in that writes a text makes a text operand; one that writes none keeps the
    // text the scope held.
    Text before = std::move(scope);
    scope.clear();
    double num = 0;
    spreadsheet::TBuiltinCall call{*this, cls, num, scope, std::move(frame.Nums), std::move(frame.Texts),
                                   frame.EmptyBeyond, Step.Pos2, Step.B};
    i = Step.Pos;
    Builtin.Compute(call);
    // The frame keeps its room for the next call.
    frame.Nums = std::move(call.Nums);
    frame.Texts = std::move(call.Texts);
    if (scope.empty() && call.GivesText) {
        PushText(scope, num);
    } else if (scope.empty()) {
        scope = std::move(before);
        FRun->Stack.push_back(num);
    } else {
        PushText(scope, num);
    }
    CheckFinite(cls, num, Step.Pos2);
    CheckTextLength(cls, scope, Step.Pos2);
}

void TGridFormula::RunLibrary(const TFormulaCode& Code, const TFormulaStep& Step, TTokenClass& cls)
{
    TMathLib* lib = Code.Extras().Libs[static_cast<size_t>(Step.B)];
    const std::string& name = Code.Texts[static_cast<size_t>(Step.A)];
    // A library is code of the grid's user: it may change cells.
    ForgetPlainReads();
    const rtl::ScopeExit forget([] { ForgetPlainReads(); });
    const int nameStart = Step.Pos2;
    i = Step.Pos;
    if (Step.Kind == TFormulaStep::skLibConstant) {
        FRun->Stack.push_back(lib->GetConstant(name));
        return;
    }
    TFrame& frame = FRun->Frames[--FRun->FrameDepth];
    Text& scope = FRun->Scopes[FRun->ScopeDepth - 1];
    int errType = 0;
    int errParam = 0;
    auto reportError = [&] {
        if (errType != 0)
            RaiseError(cls, nameStart, errType, errType > 100 ? lib->GetErrorMessage(errType) : std::string());
    };
    if (Step.Kind == TFormulaStep::skLibFunction) {
        TParamList params;
        for (double x : frame.Nums) params.Add(x);
        const double num = lib->CalcFunction(name, params, errType, errParam);
        reportError();
        FRun->Stack.push_back(num);
        CheckFinite(cls, num, nameStart);
        return;
    }
    TStringList params;
    for (const Text& t : frame.Texts) params.Add(Utf16ToUtf8(t));
    const std::string result = lib->CalcStrFunction(name, params, errType, errParam);
    reportError();
    double number = 0;
    if (spreadsheet::TextToNumber(result, number, FormatSettings().DecimalSeparator)) {
        FRun->Stack.push_back(number);
        scope.clear();
        CheckFinite(cls, number, nameStart);
    } else {
        scope = Utf8ToUtf16(result);
        PushText(scope, 0);
        CheckTextLength(cls, scope, nameStart);
    }
}
