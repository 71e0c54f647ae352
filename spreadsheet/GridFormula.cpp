// The evaluator proper: scanning and the operator grammar, which read a formula into
// the steps that compute it.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/FormulaCode.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/GridCellSource.h"
#include "spreadsheet/QuillPars.h"
#include "grid/util/QuillUtilCellText.h"

using rtl::Utf8ToUtf16;
using rtl::Utf16ToUtf8;
using rtl::Latin1ToUtf8;

using spreadsheet::TextToNumber;

namespace {

// How many leading characters of a number's text, as the evaluator read it up to the next
// operator, form a number: digits (thousand separators among them), a decimal part, and an
// exponent when digits follow its "E". The first character after them is what no number holds.
size_t NumberLength(std::string_view Text, char Decimal, char Thousands)
{
    size_t k = 0;
    const auto digits = [&](bool thousands) {
        while (k < Text.size() && (spreadsheet::IsAsciiDigit(Text[k]) || (thousands && Text[k] == Thousands))) ++k;
    };
    digits(true);
    if (k < Text.size() && Text[k] == Decimal) {
        ++k;
        digits(false);
    }
    if (k < Text.size() && Text[k] == 'E') {
        size_t exponent = k + 1;
        if (exponent < Text.size() && (Text[exponent] == '+' || Text[exponent] == '-')) ++exponent;
        if (exponent < Text.size() && spreadsheet::IsAsciiDigit(Text[exponent])) {
            k = exponent;
            digits(false);
        }
    }
    return k;
}

} // namespace

std::string FormulaErrorText(int ErrType)
{
    static const char* const texts[] = {"No formula",
                                        "Division by zero",
                                        "Invalid value",
                                        "Invalid cell reference",
                                        "Invalid range reference",
                                        "Invalid grid reference",
                                        "Invalid nr. of parameters",
                                        "Circular reference",
                                        "No opening parenthesis",
                                        "No closing parenthesis",
                                        "Premature end of formula",
                                        "Unknown error",
                                        "Invalid qualifier",
                                        "Invalid token",
                                        "Overflow",
                                        "Underflow",
                                        "Circular range reference in formula"};
    if (ErrType < 1 || ErrType > 17) return {};
    return texts[ErrType - 1];
}

TGridFormula::TGridFormula(TQuillStringGrid* Grid) : TGridFormula(spreadsheet::MakeGridCellSource(*Grid)) {}

TGridFormula::TGridFormula(std::unique_ptr<spreadsheet::TFormulaCellSource> Cells)
    : FStringGrid(std::move(Cells)), FCellNameList(std::make_unique<TStringList>())
{
    // A name can turn any word into a reference: what was read before is read again.
    FCellNameList->OnChange = [this](TObject*) { ++FNamesVersion; };
}

TGridFormula::~TGridFormula() = default;

std::uint32_t TGridFormula::PackCell(int ACol, int ARow)
{
    return (static_cast<std::uint32_t>(ARow) << 16) | (static_cast<std::uint32_t>(ACol) & 0xFFFF);
}

TObject* TGridFormula::PackedCellObject(int ACol, int ARow)
{
    return reinterpret_cast<TObject*>(static_cast<std::uintptr_t>(PackCell(ACol, ARow)));
}

// A character that may stand inside a number, a reference or a name.
static bool OperandCharacter(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'.' ||
           c == u'$' || c == u'_';
}

void TGridFormula::SetExpression(const std::string& Value)
{
    FOrigExpressionText = Value;
    FOrigExpression = Utf8ToUtf16(Value);
    FExpression.clear();
    FJoinedAt.clear();
    bool quoted = false;
    // Inside a quoted sheet name ('My Data'!A1) a space joins nothing.
    bool sheetQuoted = false;
    bool gap = false;
    for (char16_t c : FOrigExpression) {
        if (c == u'"' && !sheetQuoted) quoted = !quoted;
        if (c == u'\'' && !quoted) sheetQuoted = !sheetQuoted;
        if (c == u' ' && !quoted) {
            gap = !FExpression.empty();
            continue;
        }
        if (gap && !sheetQuoted && OperandCharacter(c) && OperandCharacter(FExpression.back()))
            FJoinedAt.push_back(static_cast<int>(FExpression.size()) + 1);
        gap = false;
        FExpression += c;
    }
    // A grid's name is written without its spaces (Q1 data!A1 names the grid Q1data): a gap
    // inside the word before a "!" joins nothing.
    std::erase_if(FJoinedAt, [this](int At) {
        size_t k = static_cast<size_t>(At) - 1;
        while (k < FExpression.size() && (OperandCharacter(FExpression[k]) || FExpression[k] >= 0x80)) ++k;
        return k < FExpression.size() && FExpression[k] == u'!';
    });
}

char16_t TGridFormula::Ch(int Position) const
{
    return Position >= 1 && Position <= Length() ? (*FText)[Position - 1] : u'\0';
}

static bool InSet(const std::bitset<256>& set, char16_t c)
{
    return set[c & 0xFF];
}

static char FoldUpper(char16_t c)
{
    char low = static_cast<char>(c & 0xFF);
    return (low >= 'a' && low <= 'z') ? static_cast<char>(low - 'a' + 'A') : low;
}

std::string TGridFormula::ReadWord()
{
    std::string word;
    bool quoted = false;
    if (Ch(i) == u'\'') {
        // Each character of the name stands in the word as one, so that lengths count the text.
        int close = 0;
        for (int k = i + 1; k <= Length() && close == 0; ++k)
            if (Ch(k) == u'\'') {
                if (Ch(k + 1) == u'\'') ++k;
                else close = k;
            }
        if (close > 0 && Ch(close + 1) == u'!') {
            Text name;
            for (int k = i + 1; k < close; ++k) {
                name += Ch(k);
                if (Ch(k) == u'\'') ++k;
            }
            FQuotedGrid = rtl::Utf16ToUtf8(name);
            for (; i <= close; ++i) word += FoldUpper(Ch(i));
        }
    }
    while (i <= Length()) {
        const char16_t c = Ch(i);
        if (quoted ? c == u'"' : InSet(FTokenEnd, c)) break;
        word += FoldUpper(c);
        ++i;
        // A word opened by a quote runs up to the next quote.
        if (word == "\"") quoted = true;
    }
    return word;
}

size_t TGridFormula::GridBang(std::string_view word)
{
    if (word.empty() || word.front() != '\'') return word.find('!');
    const size_t close = spreadsheet::QuotedNameEnd(word, 0);
    return close != std::string_view::npos && close + 1 < word.size() && word[close + 1] == '!' ? close + 1
                                                                                               : std::string_view::npos;
}

std::string TGridFormula::GridNameOf(std::string_view Prefix) const
{
    return !Prefix.empty() && Prefix.front() == '\'' ? FQuotedGrid : Latin1ToUtf8(Prefix);
}

TTokenClass TGridFormula::TokenKind()
{
    const char16_t c = Ch(i);
    switch (c) {
    case u'%': case u'(': case u')': case u'*': case u'+': case u'-': case u'/': case u'=': case u'[':
    case u']': case u'^':
        return tcOperator;
    default:
        break;
    }
    if (IsCellReference()) return tcReference;
    if ((c >= u'0' && c <= u'9') || c == static_cast<char16_t>(FCode->DecimalSeparator)) return tcNumber;
    if (c == u'"') return tcString;
    if (c == u';') return tcSemicolon;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return tcName;
    return tcError;
}

spreadsheet::TFormulaStep& TGridFormula::Emit(int Kind)
{
    spreadsheet::TFormulaStep& step = FCode->Steps.emplace_back();
    step.Kind = static_cast<spreadsheet::TFormulaStep::TKind>(Kind);
    step.Pos = i;
    return step;
}

int TGridFormula::AddText(std::string Value)
{
    FCode->Texts.push_back(std::move(Value));
    return static_cast<int>(FCode->Texts.size()) - 1;
}

void TGridFormula::Fault(TTokenClass& cls, int Position, int Code)
{
    cls = tcError;
    spreadsheet::TFormulaStep& step = Emit(spreadsheet::TFormulaStep::skFail);
    step.Pos2 = Position;
    step.A = Code;
    step.B = -1;
    if (Code == feInvalidQualifier) {
        // The unknown name is reported with the error.
        const int keep = i;
        FCode->Steps.back().B = AddText(Latin1ToUtf8(ReadWord()));
        i = keep;
    }
}

void TGridFormula::ReadNumber(TTokenClass& cls)
{
    const int start = i;
    bool exponentSeen = false;
    bool digitSeen = false;
    std::string text;
    while (i <= Length() && !InSet(FTokenEnd, Ch(i))) {
        const char16_t c = Ch(i);
        if (c >= u'0' && c <= u'9') {
            if (exponentSeen) {
                FTokenEnd.set('+');
                FTokenEnd.set('-');
            } else {
                digitSeen = true;
            }
        }
        const char upper = FoldUpper(c);
        if (!text.empty() && digitSeen && upper == 'E') {
            // The sign of an exponent belongs to the number.
            exponentSeen = true;
            FTokenEnd.reset('+');
            FTokenEnd.reset('-');
        }
        text += upper;
        ++i;
    }
    const std::string read = text;
    if (!text.empty() && text.front() == FCode->DecimalSeparator) text = '0' + text;
    double num = 0;
    if (!TextToNumber(DotDecimalText(text), num)) {
        // Not a number, such as 2>1 read up to the next operator: the language has no such
        // token, and a formula that reads as 0 would hide it. The error names the first
        // character no number holds (the ">").
        const size_t length = NumberLength(read, FCode->DecimalSeparator, FormatSettings().ThousandSeparator);
        Fault(cls, length < read.size() ? start + static_cast<int>(length) : start, feInvalidToken);
        return;
    }
    if (std::isnan(num))
        Fault(cls, start, feInvalidValue);
    else if (std::isinf(num))
        Fault(cls, start, feOverflow);
    else
        Emit(spreadsheet::TFormulaStep::skNumber).Number = num;
}

std::u16string TGridFormula::ReadString()
{
    ++i;
    Text str;
    while (i <= Length() && Ch(i) != u'"') str += Ch(i++);
    if (i <= Length()) ++i;
    return str;
}

bool TGridFormula::EnterNesting(TTokenClass& cls)
{
    if (FNesting >= MaxNesting) {
        Fault(cls, i, feInvalidToken);
        return false;
    }
    ++FNesting;
    return true;
}

void TGridFormula::ParseExpression(TTokenClass& cls)
{
    ParseTerm(cls);
    while (cls != tcError && i < Length() && (Ch(i) == u'+' || Ch(i) == u'-')) {
        const bool subtract = Ch(i) == u'-';
        ++i;
        cls = TokenKind();
        ParseTerm(cls);
        if (cls == tcError) return;
        Emit(subtract ? spreadsheet::TFormulaStep::skSubtract : spreadsheet::TFormulaStep::skAdd);
    }
}

void TGridFormula::ParseTerm(TTokenClass& cls)
{
    ParseSigned(cls);
    while (cls != tcError && i < Length() && (Ch(i) == u'*' || Ch(i) == u'/' || Ch(i) == u'%')) {
        const char16_t op = Ch(i);
        ++i;
        cls = TokenKind();
        ParseSigned(cls);
        if (cls == tcError) return;
        Emit(op == u'*'   ? spreadsheet::TFormulaStep::skMultiply
             : op == u'/' ? spreadsheet::TFormulaStep::skDivide
                          : spreadsheet::TFormulaStep::skRemainder);
    }
}

void TGridFormula::ParseSigned(TTokenClass& cls)
{
    if (!EnterNesting(cls)) return;
    const rtl::ScopeExit leave([this] { --FNesting; });
    const bool negate = Ch(i) == u'-';
    if (Ch(i) == u'+' || Ch(i) == u'-') {
        ++i;
        cls = TokenKind();
    }
    ParsePower(cls);
    if (negate && cls != tcError) Emit(spreadsheet::TFormulaStep::skNegate);
}

bool TGridFormula::AtPercentSign() const
{
    if (Ch(i) != u'%') return false;
    const char16_t next = Ch(i + 1);
    const bool operand = (next >= u'0' && next <= u'9') || (next >= u'A' && next <= u'Z') ||
                         (next >= u'a' && next <= u'z') || next == u'(' || next == u'"' || next == u'$' ||
                         next == u'\'' || next == static_cast<char16_t>(FCode->DecimalSeparator);
    return !operand;
}

void TGridFormula::ParsePower(TTokenClass& cls)
{
    ParseFactor(cls);
    if (cls == tcError) return;
    // A "%" that no operand follows (10%, B2*10%+1) is a percent of the operand before it, as a
    // workbook writes one; followed by an operand (7%3, 7%(-3)) it is the remainder.
    while (AtPercentSign()) {
        ++i;
        Emit(spreadsheet::TFormulaStep::skNumber).Number = 100;
        Emit(spreadsheet::TFormulaStep::skDivide);
    }
    if (i < Length() && Ch(i) == u'^') {
        ++i;
        cls = TokenKind();
        ParseSigned(cls);
        if (cls == tcError) return;
        Emit(spreadsheet::TFormulaStep::skPower);
    }
}

void TGridFormula::ParseFactor(TTokenClass& cls)
{
    if (cls != tcOperator) {
        ParsePrimary(cls);
    } else if (i < Length() && Ch(i) == u'(') {
        ++i;
        cls = TokenKind();
        ParseExpression(cls);
        if (cls == tcError) return;
        if (Ch(i) != u')') {
            Fault(cls, i, feNoClosingParenthesis);
            return;
        }
        ++i;
    } else {
        Fault(cls, i, feInvalidToken);
    }
}

bool TGridFormula::AtDeletedReference()
{
    static constexpr char16_t mark[] = u"#REF!";
    const auto markAt = [&](int from) {
        for (int k = 0; k < 5; ++k)
            if (from + k > Length() || Ch(from + k) != mark[k]) return false;
        return true;
    };
    if (markAt(i)) return true;
    // The mark after a grid's name (Data!#REF!, 'My Data'!#REF!).
    const int keep = i;
    const std::string word = ReadWord();
    i = keep;
    const size_t bang = GridBang(word);
    return bang != std::string::npos && markAt(i + static_cast<int>(bang) + 1);
}

void TGridFormula::ParsePrimary(TTokenClass& cls)
{
    switch (cls) {
    case tcReference:
        CompileReference(cls);
        break;
    case tcString: {
        std::vector<Text>& literals = FCode->WritableExtras().Literals;
        literals.push_back(ReadString());
        Emit(spreadsheet::TFormulaStep::skString).A = static_cast<int>(literals.size()) - 1;
        break;
    }
    case tcNumber:
        ReadNumber(cls);
        break;
    case tcName:
        if (AtDeletedReference()) {
            Fault(cls, i, feInvalidCellReference);
            break;
        }
        CompileFunction(cls);
        break;
    case tcError:
        // A reference to deleted cells is a reference error, not a stray character.
        if (AtDeletedReference()) {
            Fault(cls, i, feInvalidCellReference);
            break;
        }
        // A character no operand starts with: the evaluation fails here.
        Emit(spreadsheet::TFormulaStep::skStop);
        break;
    default:
        // Nothing to read: the operand is 0.
        Emit(spreadsheet::TFormulaStep::skNumber);
        break;
    }
}

void TGridFormula::SetScanning(char decimalSeparator)
{
    FTokenEnd.reset();
    for (char c : std::string_view(" %()*+,-/;=\\^")) FTokenEnd.set(static_cast<unsigned char>(c));
    FParamEnd.reset();
    FParamEnd.set(';');
    if (decimalSeparator == ',') {
        FTokenEnd.reset(',');
    } else {
        FParamEnd.set(',');
    }
}

void TGridFormula::Compile(spreadsheet::TFormulaCode& Code)
{
    // Libraries and custom-function events are asked while a formula is read; one
    // of them may read another formula, after which this reading carries on.
    spreadsheet::TFormulaCode* const keepCode = FCode;
    const Text* const keepText = FText;
    const int keepI = i;
    const int keepNesting = FNesting;
    const std::bitset<256> keepTokenEnd = FTokenEnd;
    const std::bitset<256> keepParamEnd = FParamEnd;
    // Libraries and custom-function events are code of the grid's user.
    ForgetPlainReads();
    // The formula as read; kept with a formula calling a library, whose errors may name its words.
    const Text stripped = FExpression;
    const rtl::ScopeExit restore([&] {
        ForgetPlainReads();
        if (!Code.Extras().Libs.empty()) Code.WritableExtras().Stripped = stripped;
        FCode = keepCode;
        FText = keepText;
        i = keepI;
        FNesting = keepNesting;
        FTokenEnd = keepTokenEnd;
        FParamEnd = keepParamEnd;
    });
    Code = spreadsheet::TFormulaCode{};
    for (size_t k = 0; k < FOrigExpression.size(); ++k)
        if (FOrigExpression[k] == u' ') Code.WritableExtras().SpacesAt.push_back(static_cast<int>(k) + 1);
    Code.Length = static_cast<int>(FExpression.size());
    Code.DecimalSeparator = FormatSettings().DecimalSeparator;
    Code.RCNames = FUseRCNames;
    Code.NamesVersion = FNamesVersion;
    FCode = &Code;
    FText = &stripped;
    SetScanning(Code.DecimalSeparator);
    FNesting = 0;
    i = 1;
    TTokenClass cls = TokenKind();
    if (cls == tcSemicolon)
        Emit(spreadsheet::TFormulaStep::skNumber);
    else
        ParseExpression(cls);
    // What the grammar does not read fails the formula rather than leaving a partial
    // value: an operator with nothing after it ends the formula too early, anything
    // else is a token the language does not have.
    if (cls != tcError && i <= Length()) {
        const char16_t c = Ch(i);
        const bool operatorLast = i == Length() && (c == u'+' || c == u'-' || c == u'*' || c == u'/' ||
                                                    c == u'%' || c == u'^' || c == u'(');
        Fault(cls, i, operatorLast ? fePrematureEnd : feInvalidToken);
    }
    // Two operands with only a space between them are no formula: read as one (12 for 1 2,
    // A12 for A1 2), they would give a value nobody wrote.
    if (!FJoinedAt.empty()) Fault(cls, FJoinedAt.front(), feInvalidToken);
    // A formula the grammar does not read computes nothing: its first fault is all it does.
    const auto fault = std::find_if(Code.Steps.begin(), Code.Steps.end(), [](const spreadsheet::TFormulaStep& step) {
        return step.Kind == spreadsheet::TFormulaStep::skFail;
    });
    if (fault != Code.Steps.end()) Code.Steps.assign(1, spreadsheet::TFormulaStep(*fault));
    Code.Arithmetic = std::all_of(Code.Steps.begin(), Code.Steps.end(), [](const spreadsheet::TFormulaStep& step) {
        return step.Kind == spreadsheet::TFormulaStep::skNumber || step.Kind == spreadsheet::TFormulaStep::skCell ||
               (step.Kind >= spreadsheet::TFormulaStep::skAdd && step.Kind <= spreadsheet::TFormulaStep::skNegate);
    });
    // Kept with every formula of a sheet: no room beyond its steps.
    Code.Steps.shrink_to_fit();
}

bool TGridFormula::IsCurrent(const spreadsheet::TFormulaCode& Code) const
{
    if (Code.DecimalSeparator != FormatSettings().DecimalSeparator || Code.RCNames != FUseRCNames ||
        Code.NamesVersion != FNamesVersion)
        return false;
    if (!Code.HasFunctions) return true;
    return !Code.AskedHandlers && !FMathLib && !(IsCustomFunction && CalcCustomFunction);
}

bool TGridFormula::Calc(Variant& r)
{
    spreadsheet::TFormulaCode code;
    Compile(code);
    return Run(code, r);
}
