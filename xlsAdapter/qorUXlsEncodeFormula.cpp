// The formula encoder.
#include "xlsAdapter/qorUXlsEncodeFormula.h"

#include "xlsAdapter/qorUXlsFormulaParser.h"

#include "platform/rtl/Strings.h"
#include "platform/rtl/Utf32.h"

#include <algorithm>
#include <cmath>

using namespace xlsAdapter;

namespace {

// Turns formula text into BIFF8 tokens in one pass: each precedence level reads its operands
// through the next tighter level and then appends its operator, so FParsedData ends up in
// reverse-Polish order. The levels share ParsePos, the StackWs stack of spaces not yet written,
// LastRefOp for the token whose class may still change, and FOperandCount to tell whether a
// sub-level emitted something. Sheets and names are looked up through the TFormulaContext, which
// can gain extern sheet entries on the way. Parse must finish without an exception before
// TotalSize, CopyToPtr or CopyToPtrNoLen give a usable result.
constexpr int MaxFormulaLength = 1024;
// The count is a single byte in the space attribute, so longer runs of spaces are cut to 255.
constexpr std::uint8_t MaxSpaceCount = 255;
// Counted in UTF-16 units, because the length field of a ptgStr token is one byte.
constexpr std::size_t MaxStringConstant = 255;

constexpr const char* ArrayFormulasNotSupported = "Writing array formulas is not yet supported";
constexpr const char* ExternalNamesNotSupported = "External names are not supported: %s";
constexpr const char* StringConstantTooLong = "A text in a formula has more than 255 characters: \"%s\"";

// These two bits of a token id hold its class. Ids with both bits clear, such as operators and
// number constants, have no class and must not be altered.
constexpr std::uint8_t ClassBits = 0x60;
constexpr std::uint8_t ReferenceClass = 0x20;
constexpr std::uint8_t ValueClass = 0x40;
constexpr std::uint8_t ArrayClass = 0x60;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsColumnLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
// Above ASCII this takes the ordinal signs, the micro sign and everything from 0xC0 on except the
// multiplication and division signs (0xD7, 0xF7). Digits are not included, so callers that read a
// whole name test IsDigit as well.
bool IsNameLetter(char32_t c)
{
    return IsColumnLetter(c) || c == U'_' || c == U'\\' || c == 0xAA || c == 0xB5 || c == 0xBA ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

void AppendWord(std::vector<std::uint8_t>& Out, std::uint16_t Value)
{
    Out.push_back(static_cast<std::uint8_t>(Value & 0xFF));
    Out.push_back(static_cast<std::uint8_t>(Value >> 8));
}

std::uint8_t ClassOfReturnType(TFmReturnType Type)
{
    switch (Type) {
    case fmRef:
        return ReferenceClass;
    case fmArray:
        return ArrayClass;
    default:
        return ValueClass;
    }
}

// The binary operators of each level: the level's text signs and tokens.
struct TOperator {
    std::string_view Sign;
    std::uint8_t Token;
};
// BinaryLevel takes the first entry that matches, so the two-character signs must stay ahead of <
// and >; otherwise <= would be read as < with a stray = after it.
constexpr TOperator ComparisonOperators[] = {{fm::LE, ptgLE}, {fm::NE, ptgNE}, {fm::GE, ptgGE},
                                             {fm::EQ, ptgEQ}, {fm::LT, ptgLT}, {fm::GT, ptgGT}};
constexpr TOperator ConcatOperators[] = {{fm::Concat, ptgConcat}};
constexpr TOperator AdditiveOperators[] = {{fm::Plus, ptgAdd}, {fm::Minus, ptgSub}};
constexpr TOperator MultiplicativeOperators[] = {{fm::Mul, ptgMul}, {fm::Div, ptgDiv}};
constexpr TOperator PowerOperators[] = {{fm::Power, ptgPower}};
// Loosest level first. The index is the Level argument of BinaryLevel, so a position in this array
// is what decides precedence.
constexpr std::span<const TOperator> BinaryLevels[] = {ComparisonOperators, ConcatOperators, AdditiveOperators,
                                                       MultiplicativeOperators, PowerOperators};
// Must stay the index of the last entry in BinaryLevels: at this level BinaryLevel goes on to
// PercentLevel instead of to itself.
constexpr int LastBinaryLevel = 4;

} // namespace

// One part of a cell reference as typed: column and row from 1, each 0 when
// absent.
struct TParseString::TCellPart {
    int Row = 0;
    int Col = 0;
    bool RowAbsolute = false;
    bool ColAbsolute = false;

    bool HasRow() const { return Row != 0; }
    bool HasCol() const { return Col != 0; }
    // ReadCellPart can leave a value just past the limit in Row or Col, so a part that has a row
    // does not always have a valid one.
    bool ValidRow() const { return Row >= 1 && Row <= xlr::RowCount; }
    bool ValidCol() const { return Col >= 1 && Col <= xlr::ColCount; }
    bool IsCell() const { return ValidRow() && ValidCol(); }
    bool IsWholeColumn() const { return !HasRow() && ValidCol(); }
    bool IsWholeRow() const { return ValidRow() && !HasCol(); }
    // Whole columns A:C span every row, whole rows 1:3 every column; false
    // when the two ends do not make an area.
    static bool MakeArea(TCellPart& First, TCellPart& Last);
    // Packs the zero-based column together with the two relative flags. For $C5, Col 3 gives 2 and
    // only the row flag is added, since the column is absolute. A reference forced onto a sheet
    // gets neither flag, whatever dollar signs were typed.
    std::uint16_t ColumnWord(bool Absolute3d) const
    {
        std::uint16_t word = static_cast<std::uint16_t>(Col - 1);
        if (!Absolute3d && !RowAbsolute)
            word |= ColumnWordRowRelative;
        if (!Absolute3d && !ColAbsolute)
            word |= ColumnWordColumnRelative;
        return word;
    }
};

TParseString::TParseString(std::string_view aw, TFormulaContext& aCellList, TFmReturnType ReturnType)
    : TParseString(aw, aCellList, false, std::string(), ReturnType)
{
}

// The text is kept twice: Fw as one element per code point, so that ParsePos counts characters and
// not bytes, and FText as given, for error messages. The context is held by reference and must
// outlive the parser.
TParseString::TParseString(std::string_view aw, TFormulaContext& aCellList, bool aForce3D,
                           std::string aDefault3DExternSheet, TFmReturnType ReturnType)
    : Fw(rtl::Utf8ToUtf32(aw)), FText(aw), FCellList(aCellList), Default3DExternSheet(std::move(aDefault3DExternSheet)),
      Force3d(aForce3D), InitialRefMode(ReturnType)
{
    // The length of the longest known error text tells ErrorConstant when to stop reading.
    MaxErrorLen = 0;
    for (const auto& e : ErrorCodeTexts)
        MaxErrorLen = std::max(MaxErrorLen, static_cast<int>(e.Text.size()));
}

int TParseString::TotalSize() const
{
    return static_cast<int>(FParsedData.size() + FParsedArrayData.size()) + 2;
}

void TParseString::CopyToPtr(std::span<std::uint8_t> Ptr, int aPos) const
{
    // The stored count covers tokens and array bytes but not its own two bytes, which is why it is
    // TotalSize less 2.
    SetWord(Ptr, aPos, static_cast<std::uint16_t>(FParsedData.size() + FParsedArrayData.size()));
    CopyToPtrNoLen(Ptr, aPos + 2);
}

void TParseString::CopyToPtrNoLen(std::span<std::uint8_t> Ptr, int destIndex) const
{
    // The range is checked before any copying, because std::copy would write past the span without
    // noticing.
    CheckRange(static_cast<std::int64_t>(Ptr.size()), destIndex, TotalSize() - 2);
    auto out = std::copy(FParsedData.begin(), FParsedData.end(), Ptr.begin() + destIndex);
    std::copy(FParsedArrayData.begin(), FParsedArrayData.end(), out);
}

// ---- characters -----------------------------------------------------------

char32_t TParseString::NextNonSpace() const
{
    // Only peeks: ParsePos and StackWs stay as they are. A level can thus see that an operator is
    // not its own and return, leaving the spaces for the outer level that does consume it.
    for (int pos = ParsePos; pos <= static_cast<int>(Fw.size()); ++pos)
        if (Fw[pos - 1] != U' ')
            return Fw[pos - 1];
    return U'\0';
}

void TParseString::Advance()
{
    ++ParsePos;
    if (ParsePos > MaxFormulaLength)
        ExcelError(msg::FormulaTooLong, FText);
}

void TParseString::UnexpectedCharHere() const
{
    // At the end of the text there is no character to name, so the message becomes the one for an
    // unexpected end.
    if (AtEnd())
        ExcelError(msg::UnexpectedEof, FText);
    ExcelError(msg::UnexpectedChar, rtl::Utf32ToUtf8(std::u32string(1, Current())), ParsePos, FText);
}

// ---- white space and emitting ---------------------------------------------

void TParseString::SkipWhiteSpaces()
{
    // Pushes exactly one entry, even when there are no spaces. Every push needs one pop, normally
    // by the AddParsed of the token that follows the spaces; Parse raises a logical error if the
    // stack is not empty at the end.
    TWhiteSpace ws;
    while (Current() == U' ') {
        if (ws.Count < MaxSpaceCount)
            ++ws.Count;
        Advance();
    }
    // The kind depends on the character after the spaces, so it can only be set once they have
    // been consumed.
    ws.Kind = Current() == U'(' ? spaceBeforeOpenParen : Current() == U')' ? spaceBeforeCloseParen : spaceBeforeToken;
    StackWs.Push(ws);
}

// Spaces before a closing parenthesis are kept as an attribute of their own.
void TParseString::EmitCloseParenSpaces()
{
    // Push and pop cancel out here, so the entry that belongs to the opening parenthesis or
    // function name stays on top for its own token. Spaces before anything but a closing
    // parenthesis, such as a comma, are consumed and not written.
    SkipWhiteSpaces();
    TWhiteSpace ws;
    StackWs.Pop(ws);
    if (ws.Count > 0 && Current() == U')')
        FParsedData.insert(FParsedData.end(), {ptgAttr, attrSpace, spaceBeforeCloseParen, ws.Count});
}

void TParseString::AddParsed(const std::vector<std::uint8_t>& Token)
{
    TWhiteSpace ws;
    // Operators are emitted after their right operand, yet get their own spaces because the stack
    // is last in, first out. In "=1 + 2" the space before + waits while the 2 pushes and pops its
    // own; the output is 1, space, 2, space, ptgAdd.
    StackWs.Pop(ws);
    if (ws.Count > 0)
        FParsedData.insert(FParsedData.end(), {ptgAttr, attrSpace, ws.Kind, ws.Count});
    // ptgParen is only a display token. Leaving LastRefOp alone lets a later ChangeClass reach the
    // operand inside the parentheses, as for A1 in (A1)+1. The position is taken after the space
    // attribute, so it points at the token id itself.
    if (Token.front() != ptgParen) {
        LastRefOp = static_cast<int>(FParsedData.size());
        ++FOperandCount;
    }
    FParsedData.insert(FParsedData.end(), Token.begin(), Token.end());
}

void TParseString::ChangeClass(TFmReturnType Class)
{
    if (LastRefOp < 0)
        ExcelError(msg::LogicalError);
    // Rewrites the id of the last token in place. A ptgRef of 0x24 becomes 0x44 for value and 0x64
    // for array. An array class is never lowered to value, and fmRef changes nothing.
    std::uint8_t& id = FParsedData[static_cast<std::size_t>(LastRefOp)];
    if ((id & ClassBits) == 0)
        return;
    if (Class == fmValue && (id & ClassBits) != ArrayClass)
        id = static_cast<std::uint8_t>((id & ~ClassBits) | ValueClass);
    else if (Class == fmArray)
        id = static_cast<std::uint8_t>((id & ~ClassBits) | ArrayClass);
}

// An operator or a parenthesis with nothing after it names what stands there
// instead of leaving a token array that cannot be read back.
void TParseString::RequireOperand(int OperandsBefore) const
{
    // FOperandCount goes up for each token but ptgParen, operators included, so only the
    // comparison with a count taken earlier has a meaning: no change means that nothing was
    // emitted in between.
    if (FOperandCount == OperandsBefore)
        UnexpectedCharHere();
}

// ---- precedence levels ----------------------------------------------------

void TParseString::Expression()
{
    BinaryLevel(0);
}

// Reads one operand, then loops over operators of the same level, which makes them group from the
// left: =2^3^2 gives 2, 3, ptgPower, 2, ptgPower. As signs are read further down, in UnaryLevel,
// =-2^2 negates the 2 before raising it.
void TParseString::BinaryLevel(int Level)
{
    auto next = [this, Level] {
        if (Level == LastBinaryLevel)
            PercentLevel();
        else
            BinaryLevel(Level + 1);
    };
    next();
    bool first = true;
    for (;;) {
        const char32_t c = NextNonSpace();
        const TOperator* found = nullptr;
        for (const TOperator& op : BinaryLevels[Level]) {
            if (c != static_cast<char32_t>(op.Sign[0]))
                continue;
            if (op.Sign.size() == 2) {
                // Two-character operators: look at the character after the first.
                int pos = ParsePos;
                while (pos <= static_cast<int>(Fw.size()) && Fw[pos - 1] == U' ')
                    ++pos;
                // pos counts from 1 and Fw from 0, so Fw[pos] is the character after the first
                // sign character. In "=1<2" the < is at pos 3 and Fw[3] is 2, so <= and <> are
                // passed over and the loop goes on to <.
                if (pos >= static_cast<int>(Fw.size()) || Fw[pos] != static_cast<char32_t>(op.Sign[1]))
                    continue;
            }
            found = &op;
            break;
        }
        if (found == nullptr)
            return;
        // The left operand is changed only once an operator is known to follow; a lone reference
        // must keep its class for the caller to decide. After the first round the left side ends
        // in an operator token, which has no class.
        if (first)
            ChangeClass(fmValue);
        first = false;
        SkipWhiteSpaces();
        for (std::size_t i = 0; i < found->Sign.size(); ++i)
            Advance();
        const int before = FOperandCount;
        next();
        // Must come before ChangeClass, which would otherwise alter the token before the missing
        // operand.
        RequireOperand(before);
        ChangeClass(fmValue);
        AddParsed({found->Token});
    }
}

void TParseString::PercentLevel()
{
    // Percent signs are written as they are met, so 5%% becomes 5, ptgPercent, ptgPercent. A sign
    // before the number is already applied by then.
    UnaryLevel();
    bool first = true;
    while (NextNonSpace() == U'%') {
        if (first)
            ChangeClass(fmValue);
        first = false;
        SkipWhiteSpaces();
        Advance();
        AddParsed({ptgPercent});
    }
}

void TParseString::UnaryLevel()
{
    std::vector<std::uint8_t> signs;
    for (char32_t c = NextNonSpace(); c == U'+' || c == U'-'; c = NextNonSpace()) {
        // Each sign leaves its own entry on StackWs. Emitting the signs in reverse order below
        // pops those entries in step, so every sign gets back the spaces typed before it.
        SkipWhiteSpaces();
        Advance();
        signs.push_back(c == U'-' ? ptgUminus : ptgUplus);
    }
    if (signs.empty()) {
        ReferenceLevel();
        return;
    }
    const int before = FOperandCount;
    ReferenceLevel();
    RequireOperand(before);
    ChangeClass(fmValue);
    // The sign nearest the operand applies first, so that the text reads
    // back as written.
    for (auto it = signs.rbegin(); it != signs.rend(); ++it)
        AddParsed({*it});
}

bool TParseString::UnionAllowed() const
{
    // The last character of DirectlyInFormula tells what encloses the current position: '0' a
    // parenthesis, '1' a function's arguments. In =SUM((A1,B2),C3) the first comma makes a union
    // and the second separates arguments.
    return DirectlyInFormula.empty() || DirectlyInFormula.back() == '0';
}

void TParseString::ReferenceLevel()
{
    // Plain areas such as A1:B2 are already one token from TryReference. A colon is left for this
    // loop when an end is something else, as in (A1):B2. The operands are not turned into values,
    // because range and union work on references.
    Factor();
    for (;;) {
        const char32_t c = NextNonSpace();
        std::uint8_t token = 0;
        if (c == U':')
            token = ptgRange;
        else if (c == U',' && UnionAllowed())
            token = ptgUnion;
        else
            return;
        SkipWhiteSpaces();
        Advance();
        const int before = FOperandCount;
        Factor();
        RequireOperand(before);
        AddParsed({token});
    }
}

void TParseString::Factor()
{
    // The entry pushed here belongs to the operand read below and is popped when its token is
    // added, after everything nested inside it.
    SkipWhiteSpaces();
    if (AtEnd())
        ExcelError(msg::UnexpectedEof, FText);
    const char32_t c = Current();
    if (c >= 256)
        UnexpectedCharHere();
    // TryReference has to come before Number and Identifier: 1:3 starts like a number and A1 like
    // a name. When it returns false it has put ParsePos back, so the later branches start from the
    // same character.
    if (c == U'(')
        Parenthesis();
    else if (c == U'"')
        StringConstant();
    else if (c == U'{')
        ExcelError(ArrayFormulasNotSupported);
    else if (c == U'#')
        ErrorConstant();
    else if (TryReference())
        return;
    else if (IsDigit(c) || c == U'.')
        Number();
    else if (IsNameLetter(c))
        Identifier();
    else if (c == U'\'')
        QuotedSheetName();
    // Anything else emits nothing: the caller names the character, and the
    // spaces stay for a missing argument.
}

// ---- operands -------------------------------------------------------------

void TParseString::Parenthesis()
{
    Advance();
    // Makes commas inside mean union again, even within a function's argument list. The mark is
    // removed only after the closing parenthesis has been read.
    DirectlyInFormula += '0';
    const int before = FOperandCount;
    Expression();
    RequireOperand(before);
    EmitCloseParenSpaces();
    if (Current() != U')')
        ExcelError(msg::MissingParen, FText);
    Advance();
    DirectlyInFormula.pop_back();
    AddParsed({ptgParen});
}

void TParseString::StringConstant()
{
    Advance();
    std::u32string text;
    for (;;) {
        if (AtEnd())
            ExcelError(msg::UnterminatedString, FText);
        const char32_t c = Current();
        Advance();
        if (c == U'"') {
            // A doubled quote stands for one quote: "a""b" yields a"b. A quote followed by
            // anything else ends the text.
            if (Current() != U'"')
                break;
            Advance();
        }
        text += c;
    }
    const std::u16string chars = rtl::Utf8ToUtf16(rtl::Utf32ToUtf8(text));
    if (chars.size() > MaxStringConstant)
        ExcelError(StringConstantTooLong, FText);
    std::vector<std::uint8_t> token{ptgStr, static_cast<std::uint8_t>(chars.size())};
    const bool wide = IsWideText(chars);
    // The flag byte says how the characters are stored: 1 for two bytes each, 0 for the low byte
    // alone.
    token.push_back(wide ? 1 : 0);
    for (char16_t ch : chars) {
        token.push_back(static_cast<std::uint8_t>(ch & 0xFF));
        if (wide)
            token.push_back(static_cast<std::uint8_t>(ch >> 8));
    }
    AddParsed(token);
}

// A reference whose cells are gone: ptgRefErr, or ptgRefErr3d on the sheets of ExternSheet.
// Readers take it for the reference error it is, where an error constant in its place
// is a formula some of them cannot read.
void TParseString::EmitDeletedReference(int ExternSheet)
{
    std::vector<std::uint8_t> token{ExternSheet < 0 ? ptgRefErr : ptgRefErr3d};
    if (ExternSheet >= 0)
        AppendWord(token, static_cast<std::uint16_t>(ExternSheet));
    // The four zero bytes stand where a live reference has its row and column words, so the token
    // has the same length as ptgRef or ptgRef3d.
    token.insert(token.end(), 4, 0);
    AddParsed(token);
}

void TParseString::ErrorConstant()
{
    std::string text = "#";
    Advance();
    for (;;) {
        // Reads one character at a time until the text equals a known error, since error texts
        // hold characters such as / and ! that no name rule would gather. Letters are upper-cased,
        // so #ref! is accepted too. Reaching the longest known length without a match is an error.
        for (const auto& e : ErrorCodeTexts) {
            if (text == e.Text) {
                if (e.Code == errRef)
                    EmitDeletedReference(-1);
                else
                    AddParsed({ptgErr, e.Code});
                return;
            }
        }
        if (static_cast<int>(text.size()) >= MaxErrorLen || AtEnd())
            ExcelError(msg::UnexpectedId, text, FText);
        text += AnsiUpperCase(rtl::Utf32ToUtf8(std::u32string(1, Current())));
        Advance();
    }
}

void TParseString::Number()
{
    std::u32string text;
    while (IsDigit(Current()) || Current() == U'.') {
        text += Current();
        Advance();
    }
    if (Current() == U'e' || Current() == U'E') {
        text += Current();
        Advance();
        if (Current() == U'+' || Current() == U'-') {
            text += Current();
            Advance();
        }
        while (IsDigit(Current())) {
            text += Current();
            Advance();
        }
    }
    const double value = InvariantTextToFloat(rtl::Utf32ToUtf8(text));
    if (!std::isfinite(value))
        ExcelError(msg::UnexpectedId, rtl::Utf32ToUtf8(text), FText);
    // Whole numbers from 0 to 65535 fit the two-byte ptgInt; 65536 and 0.5 need the eight-byte
    // ptgNum. Minus signs never get here, because UnaryLevel has taken them.
    if (value >= 0 && value <= 65535 && value == std::floor(value)) {
        std::vector<std::uint8_t> token{ptgInt};
        AppendWord(token, static_cast<std::uint16_t>(value));
        AddParsed(token);
        return;
    }
    std::vector<std::uint8_t> token{ptgNum};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    token.insert(token.end(), bytes, bytes + sizeof value);
    AddParsed(token);
}

void TParseString::Identifier()
{
    std::u32string raw;
    // The colon is gathered as well so that a span such as Jan:Mar!A1 arrives whole; it is split
    // below once the ! shows that these are sheets.
    while (IsNameLetter(Current()) || IsDigit(Current()) || Current() == U'.' || Current() == U':') {
        raw += Current();
        Advance();
    }
    const std::string name = AnsiUpperCase(rtl::Utf32ToUtf8(raw));
    // The character after the word decides before its spelling does: TRUE followed by ( is looked
    // up as a function, and only a bare TRUE is a constant.
    if (Current() == U'(') {
        FunctionCall(name);
    } else if (Current() == U'!') {
        std::vector<std::u16string> sheets;
        std::string_view rest = name;
        for (std::size_t colon; (colon = rest.find(':')) != std::string_view::npos; rest.remove_prefix(colon + 1))
            sheets.push_back(rtl::Utf8ToUtf16(rest.substr(0, colon)));
        sheets.push_back(rtl::Utf8ToUtf16(rest));
        SheetReference(sheets);
    } else if (name == fm::True || name == fm::False) {
        AddParsed({ptgBool, static_cast<std::uint8_t>(name == fm::True ? 1 : 0)});
    } else if (int index = 0; FCellList.FindName(rtl::Utf8ToUtf16(name), index)) {
        // FindName gives an index from 0, while ptgName numbers names from 1. The last two bytes
        // of the token are left zero.
        const auto number = static_cast<std::uint16_t>(index + 1);
        AddParsed({ptgName, static_cast<std::uint8_t>(number & 0xFF), static_cast<std::uint8_t>(number >> 8), 0, 0});
    } else {
        ExcelError(msg::UnexpectedId, name, FText);
    }
}

void TParseString::QuotedSheetName()
{
    Advance();
    std::u32string name;
    for (;;) {
        if (AtEnd())
            ExcelError(msg::UnterminatedString, FText);
        const char32_t c = Current();
        Advance();
        // A doubled apostrophe stands for one, so 'It''s'!A1 names the sheet It's.
        if (c == U'\'') {
            if (Current() != U'\'')
                break;
            Advance();
        }
        name += c;
    }
    if (Current() != U'!')
        UnexpectedCharHere();
    // Sheet names cannot hold ":", so a colon separates the ends of a span.
    std::vector<std::u16string> sheets;
    const std::u16string all = rtl::Utf8ToUtf16(rtl::Utf32ToUtf8(name));
    std::u16string_view rest = all;
    for (std::size_t colon; (colon = rest.find(u':')) != std::u16string_view::npos; rest.remove_prefix(colon + 1))
        sheets.emplace_back(rest.substr(0, colon));
    sheets.emplace_back(rest);
    SheetReference(sheets);
}

void TParseString::FunctionCall(const std::string& Name)
{
    const TCellFunctionData* fn = FindCellFunction(Name);
    if (fn == nullptr)
        ExcelError(msg::FunctionNotFound, Name, FText);
    Advance();
    DirectlyInFormula += '1';
    int count = 0;
    for (;;) {
        const int before = FOperandCount;
        Expression();
        // Nothing emitted means an empty argument. IF(A1,,2) gets ptgMissArg for its second
        // argument and counts three; F(1,) counts two. Only an empty list with no comma counts
        // zero, and its entry on StackWs must then be popped by hand, as no token follows to do
        // it.
        if (FOperandCount == before) {
            if (count > 0 || NextNonSpace() == U',') {
                AddParsed({ptgMissArg});
                ++count;
            } else {
                // "()": no arguments; spaces inside stay before the parenthesis.
                TWhiteSpace ws;
                StackWs.Pop(ws);
                if (ws.Count > 0)
                    FParsedData.insert(FParsedData.end(), {ptgAttr, attrSpace, spaceBeforeCloseParen, ws.Count});
            }
        } else {
            // count is still the zero-based index of this argument here, so it must be raised only
            // afterwards. Letters other than V and A leave the operand's class as it was emitted.
            const char letter = fn->ParamTypeOf(count);
            if (letter == 'V')
                ChangeClass(fmValue);
            else if (letter == 'A')
                ChangeClass(fmArray);
            ++count;
            EmitCloseParenSpaces();
        }
        while (Current() == U' ')
            Advance();
        if (AtEnd())
            ExcelError(msg::UnexpectedEof, FText);
        if (Current() == U')')
            break;
        if (Current() != U',')
            UnexpectedCharHere();
        Advance();
        // Without this test a text that ends after a comma would go back into Expression as if
        // another argument could follow.
        if (AtEnd())
            ExcelError(msg::UnexpectedEof, FText);
    }
    Advance();
    DirectlyInFormula.pop_back();
    if (count < fn->MinArgCount || count > fn->MaxArgCount)
        ExcelError(msg::InvalidNumberOfParams, fn->Name, fn->MinArgCount, count);
    const std::uint8_t cls = ClassOfReturnType(fn->ReturnType);
    const auto index = static_cast<std::uint16_t>(fn->Index);
    std::vector<std::uint8_t> token;
    // A fixed argument count is known from the function itself and is not stored; otherwise a
    // count byte goes before the function index. The class is swapped by arithmetic on the
    // reference-class id: ptgFunc 0x21 becomes 0x41 for a value result.
    if (fn->HasFixedArgCount()) {
        token.push_back(static_cast<std::uint8_t>(ptgFunc - ReferenceClass + cls));
    } else {
        token.push_back(static_cast<std::uint8_t>(ptgFuncVar - ReferenceClass + cls));
        token.push_back(static_cast<std::uint8_t>(count));
    }
    AppendWord(token, index);
    AddParsed(token);
}

// ---- references -----------------------------------------------------------

bool TParseString::ReadCellPart(TCellPart& Part)
{
    // On false ParsePos has already moved, and the caller must restore it. "$AB12" gives Col
    // 1*26+2 = 28 with ColAbsolute set, and Row 12. Both loops stop soon after the limit is
    // passed, so long words and numbers cannot overflow the int.
    Part = TCellPart();
    if (Current() == U'$') {
        Part.ColAbsolute = true;
        Advance();
    }
    while (IsColumnLetter(Current()) && Part.Col <= xlr::ColCount) {
        const char32_t upper = Current() >= U'a' ? Current() - U'a' + U'A' : Current();
        Part.Col = Part.Col * 26 + static_cast<int>(upper - U'A' + 1);
        Advance();
    }
    if (Current() == U'$') {
        Part.RowAbsolute = true;
        Advance();
    } else if (!Part.HasCol() && Part.ColAbsolute) {
        // "$1": the dollar sign with no letters after it marks the row.
        Part.ColAbsolute = false;
        Part.RowAbsolute = true;
    }
    while (IsDigit(Current()) && Part.Row < xlr::RowCount + 1) {
        Part.Row = Part.Row * 10 + static_cast<int>(Current() - U'0');
        Advance();
    }
    return Part.IsCell() || Part.IsWholeColumn() || Part.IsWholeRow();
}

bool TParseString::TCellPart::MakeArea(TCellPart& First, TCellPart& Last)
{
    if (First.IsWholeColumn() && Last.IsWholeColumn()) {
        // Fills in the dimension that was not typed, so that A:C can be written as an ordinary
        // area over all rows. Mixed ends such as A:3 are refused.
        First.Row = 1;
        Last.Row = xlr::RowCount;
        return true;
    }
    if (First.IsWholeRow() && Last.IsWholeRow()) {
        First.Col = 1;
        Last.Col = xlr::ColCount;
        return true;
    }
    return First.IsCell() && Last.IsCell();
}

bool TParseString::TryReference()
{
    const int start = ParsePos;
    TCellPart first;
    if (!ReadCellPart(first)) {
        ParsePos = start;
        return false;
    }
    if (Current() == U':') {
        const int colon = ParsePos;
        Advance();
        TCellPart last;
        if (ReadCellPart(last) && TCellPart::MakeArea(first, last) && !IsNameLetter(Current()) && Current() != U'(' &&
            Current() != U'!') {
            EmitArea(ptgArea, -1, first, last);
            return true;
        }
        // Back to the colon: in A1:OFFSET(...) the A1 is emitted alone, and ReferenceLevel then
        // reads the colon as a range operator.
        ParsePos = colon;
    }
    // A cell-like start may still be part of a longer name, a function or a sheet called A1, as
    // the next character shows. A lone number or column letter is no cell either and goes back to
    // Factor.
    if (!first.IsCell() || IsNameLetter(Current()) || Current() == U'(' || Current() == U'!') {
        ParsePos = start;
        return false;
    }
    EmitCell(-1, first);
    return true;
}

int TParseString::DefaultExternSheet()
{
    int sheet = -1;
    if (!FCellList.FindSheet(rtl::Utf8ToUtf16(Default3DExternSheet), sheet))
        ExcelError(msg::InvalidSheet, AnsiUpperCase(Default3DExternSheet));
    return FCellList.AddExternSheet(sheet, sheet);
}

void TParseString::EmitCell(int ExternSheet, const TCellPart& Part)
{
    // Only references without a sheet are forced; one that names its sheet keeps it, along with
    // its relative flags.
    const bool force3d = ExternSheet < 0 && Force3d;
    if (force3d)
        ExternSheet = DefaultExternSheet();
    std::vector<std::uint8_t> token{ExternSheet < 0 ? ptgRef : ptgRef3d};
    if (ExternSheet >= 0)
        AppendWord(token, static_cast<std::uint16_t>(ExternSheet));
    AppendWord(token, static_cast<std::uint16_t>(Part.Row - 1));
    AppendWord(token, Part.ColumnWord(force3d));
    AddParsed(token);
}

void TParseString::EmitArea(std::uint8_t Id, int ExternSheet, const TCellPart& First, const TCellPart& Last)
{
    // The caller must pass an Id that matches ExternSheet, ptgArea3d with a sheet and ptgArea
    // without. Only the forced case is switched here, because it adds a sheet word to the token.
    const bool force3d = ExternSheet < 0 && Force3d;
    if (force3d) {
        ExternSheet = DefaultExternSheet();
        Id = ptgArea3d;
    }
    std::vector<std::uint8_t> token{Id};
    if (ExternSheet >= 0)
        AppendWord(token, static_cast<std::uint16_t>(ExternSheet));
    AppendWord(token, static_cast<std::uint16_t>(First.Row - 1));
    AppendWord(token, static_cast<std::uint16_t>(Last.Row - 1));
    AppendWord(token, First.ColumnWord(force3d));
    AppendWord(token, Last.ColumnWord(force3d));
    AddParsed(token);
}

void TParseString::SheetReference(const std::vector<std::u16string>& Sheets)
{
    Advance(); // "!"
    int first = -1;
    int last = -1;
    for (std::size_t i = 0; i < Sheets.size() && i < 2; ++i) {
        int& index = i == 0 ? first : last;
        if (!FCellList.FindSheet(Sheets[i], index))
            ExcelError(msg::InvalidSheet, AnsiUpperCase(rtl::Utf16ToUtf8(Sheets[i])));
    }
    if (Sheets.size() > 2)
        ExcelError(msg::InvalidSheet, AnsiUpperCase(rtl::Utf16ToUtf8(Sheets[2])));
    // A single sheet is stored as a span that starts and ends on it.
    if (last < 0)
        last = first;
    const int externSheet = FCellList.AddExternSheet(first, last);
    if (Current() == U'#') {
        // Sheet2!#REF!: a reference into that sheet whose cells are gone.
        std::string text;
        while (!AtEnd() && text.size() < fm::ErrRef.size()) {
            text += AnsiUpperCase(rtl::Utf32ToUtf8(std::u32string(1, Current())));
            Advance();
        }
        if (text != fm::ErrRef)
            ExcelError(msg::UnexpectedId, text, FText);
        EmitDeletedReference(externSheet);
        return;
    }

    const int start = ParsePos;
    TCellPart part;
    // The result is not used because a whole column or row is acceptable only if a second end
    // follows. The tests below look at the fields instead, to tell a name from a cell out of
    // range.
    ReadCellPart(part);
    if ((!part.HasRow() && !part.HasCol()) || part.Row > xlr::RowCount || part.Col > xlr::ColCount || IsNameLetter(Current())) {
        ParsePos = start;
        std::u32string name;
        while (IsNameLetter(Current()) || IsDigit(Current()) || Current() == U'.') {
            name += Current();
            Advance();
        }
        ExcelError(ExternalNamesNotSupported, AnsiUpperCase(rtl::Utf32ToUtf8(name)));
    }
    const auto badPart = [this](const TCellPart& p) {
        ExcelError(msg::UnexpectedId, std::to_string(p.Row) + ", " + std::to_string(p.Col), FText);
    };
    if (part.HasRow() && part.HasCol() && !part.IsCell())
        badPart(part);
    if (Current() == U':') {
        Advance();
        TCellPart lastPart;
        if (!ReadCellPart(lastPart) || !TCellPart::MakeArea(part, lastPart))
            badPart(lastPart);
        EmitArea(ptgArea3d, externSheet, part, lastPart);
        return;
    }
    // Without a colon only a full cell will do, so Sheet1!A is refused here.
    if (!part.IsCell())
        badPart(part);
    EmitCell(externSheet, part);
}

// ---- the whole formula ----------------------------------------------------

void TParseString::Parse()
{
    LastRefOp = -1;
    FOperandCount = 0;
    ParsePos = 1;
    DirectlyInFormula.clear();
    FParsedData.clear();
    FParsedArrayData.clear();
    if (Fw.empty() || Fw[0] != U'=')
        ExcelError(msg::FormulaStart, FText);
    Advance();
    Expression();
    // Has to precede ChangeClass, which raises a logical error when no token has been emitted. For
    // =) it names the parenthesis instead.
    RequireOperand(0);
    ChangeClass(InitialRefMode);
    if (!AtEnd())
        UnexpectedCharHere();
    if (StackWs.Count() != 0)
        ExcelError(msg::LogicalError);

    // Decodes the finished tokens from offset 2, just past the count, and discards the text. Only
    // failure matters: tokens that cannot be read back are reported as a formula error before a
    // caller can store them.
    ByteArray proof(static_cast<std::size_t>(TotalSize()));
    CopyToPtr(proof, 0);
    try {
        (void)DecodeFormula(proof, 2, FCellList);
    } catch (const Exception&) {
        ExcelError(msg::FormulaCantBeEvaluated, FText);
    }
}
