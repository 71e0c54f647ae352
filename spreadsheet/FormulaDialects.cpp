#include "spreadsheet/FormulaDialects.h"
#include "spreadsheet/FormulaText.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <array>
#include <cctype>
#include <vector>

namespace spreadsheet {

namespace {

// One piece of a formula: an operand (a number, a text, a reference, an error constant), a
// parenthesised expression, a function call, or an operator over its operands.
struct TNode {
    enum TKind { Operand, Parens, Call, Sign, Binary, Percent } Kind = Operand;
    // The operand's text, the function's name or the operator.
    std::string Text;
    std::vector<TNode> Kids;

    bool operator==(const TNode&) const = default;
};

TNode Node(TNode::TKind Kind, std::string Text, std::vector<TNode> Kids = {})
{
    return TNode{Kind, std::move(Text), std::move(Kids)};
}

struct TNotRead {};


// Reads a formula by the grid's grammar (Grid) or the workbook's, throwing TNotRead where the
// text leaves it.
class TReader {
public:
    TReader(std::string_view Text, bool Grid) : FText(Text), FGrid(Grid) {}

    TNode ReadAll()
    {
        // Work and nesting are bounded: the workbook holds no formula of more than 1024
        // characters, and a longer text, or one nested deeper, is left to the other reader.
        if (FText.size() > MaxLength) throw TNotRead{};
        TNode node = Expression();
        if (Peek() != '\0') throw TNotRead{};
        return node;
    }

private:
    static constexpr size_t MaxLength = 2048;
    static constexpr int MaxNesting = 64;

    // One level deeper for the life of the guard.
    struct TNested {
        explicit TNested(int& Depth) : FDepth(++Depth)
        {
            if (Depth > MaxNesting) {
                --Depth;
                throw TNotRead{};
            }
        }
        ~TNested() { --FDepth; }
        int& FDepth;
    };

    char Peek()
    {
        while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\r' || FText[FPos] == '\n')) ++FPos;
        return FPos < FText.size() ? FText[FPos] : '\0';
    }

    // Whether a "%" stands next that no operand follows (a sign, an operator, the end).
    bool AtPercentSign()
    {
        if (Peek() != '%') return false;
        const size_t keep = FPos++;
        const char next = Peek();
        FPos = keep;
        return !(IsAsciiLetter(next) || IsAsciiDigit(next) || std::string_view("(\"$'.#").find(next) != std::string_view::npos) ||
               next == '\0';
    }

    bool Take(char c)
    {
        if (Peek() != c) return false;
        ++FPos;
        return true;
    }

    TNode Expression() { return FGrid ? Sum() : Comparison(); }

    template <typename TNext> TNode LeftToRight(std::string_view Operators, TNext Next)
    {
        TNode node = Next();
        for (char c = Peek(); c != '\0' && Operators.find(c) != std::string_view::npos; c = Peek()) {
            ++FPos;
            std::string op(1, c);
            if ((c == '<' || c == '>') && (Peek() == '=' || (c == '<' && Peek() == '>'))) op += FText[FPos++];
            node = Node(TNode::Binary, op, {std::move(node), Next()});
        }
        return node;
    }

    TNode Comparison() { return LeftToRight("=<>", [this] { return LeftToRight("&", [this] { return Sum(); }); }); }
    TNode Sum() { return LeftToRight("+-", [this] { return Term(); }); }
    TNode Term()
    {
        if (FGrid) return LeftToRight("*/%", [this] { return Signed(); });
        return LeftToRight("*/", [this] { return LeftToRight("^", [this] { return Percents(); }); });
    }

    // The grid's: one sign over a power, whose exponent is signed again (so "^" groups from the right).
    TNode Signed()
    {
        const char c = Peek();
        if (c == '+' || c == '-') {
            ++FPos;
            const TNested nested(FDepth);
            return Node(TNode::Sign, std::string(1, c), {GridPower()});
        }
        return GridPower();
    }
    TNode GridPower()
    {
        TNode base = Factor();
        // A "%" that no operand follows is a percent of the operand before it; followed by one,
        // the remainder of Term, as the evaluator reads it.
        while (AtPercentSign()) {
            ++FPos;
            base = Node(TNode::Percent, "%", {std::move(base)});
        }
        if (!Take('^')) return base;
        const TNested nested(FDepth);
        return Node(TNode::Binary, "^", {std::move(base), Signed()});
    }

    // The workbook's: any run of signs binds tighter than "%", which binds tighter than "^".
    TNode Percents()
    {
        TNode node = Signs();
        while (Take('%')) node = Node(TNode::Percent, "%", {std::move(node)});
        return node;
    }
    TNode Signs()
    {
        const char c = Peek();
        if (c == '+' || c == '-') {
            ++FPos;
            const TNested nested(FDepth);
            return Node(TNode::Sign, std::string(1, c), {Signs()});
        }
        return Factor();
    }

    TNode Factor()
    {
        if (Take('(')) {
            const TNested nested(FDepth);
            TNode inner = Expression();
            if (!Take(')')) throw TNotRead{};
            return Node(TNode::Parens, "", {std::move(inner)});
        }
        const char c = Peek();
        if (c == '"') return Node(TNode::Operand, Quoted('"'));
        if (c == '#') return Node(TNode::Operand, ErrorConstant());
        std::string word;
        const auto stop = [](char ch) {
            return std::string_view("+-*/^%()&=<>,;\"{} \r\n").find(ch) != std::string_view::npos;
        };
        while (FPos < FText.size() && !stop(FText[FPos])) {
            if (FText[FPos] == '\'') {
                word += Quoted('\'');
                continue;
            }
            word += FText[FPos++];
            // The sign of a number's exponent (1.5E-3) is part of the number.
            if (FPos < FText.size() && (FText[FPos] == '+' || FText[FPos] == '-') && word.size() >= 2 &&
                (IsAsciiDigit(word[0]) || word[0] == '.') && (word.back() == 'E' || word.back() == 'e') &&
                IsAsciiDigit(word[word.size() - 2]))
                word += FText[FPos++];
        }
        if (word.empty()) throw TNotRead{};
        if (FPos < FText.size() && FText[FPos] == '(' && IsAsciiLetter(word[0])) return Arguments(std::move(word));
        return Node(TNode::Operand, std::move(word));
    }

    TNode Arguments(std::string Name)
    {
        ++FPos;
        const TNested nested(FDepth);
        TNode call = Node(TNode::Call, std::move(Name));
        if (Take(')')) return call;
        for (;;) {
            const char c = Peek();
            call.Kids.push_back(c == ',' || c == ')' ? Node(TNode::Operand, "") : Expression());
            if (Take(')')) return call;
            if (!Take(',')) throw TNotRead{};
        }
    }

    // A text or a quoted sheet name, its quotes and doubled quotes included.
    std::string Quoted(char Quote)
    {
        const size_t start = FPos++;
        for (;;) {
            const size_t close = FText.find(Quote, FPos);
            if (close == std::string_view::npos) throw TNotRead{};
            FPos = close + 1;
            if (FPos >= FText.size() || FText[FPos] != Quote) break;
            ++FPos;
        }
        return std::string(FText.substr(start, FPos - start));
    }

    std::string ErrorConstant()
    {
        static constexpr std::array<std::string_view, 7> errors = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                                                    "#NAME?", "#NUM!",   "#N/A"};
        for (std::string_view error : errors)
            if (UpperCase(FText.substr(FPos, error.size())) == error) {
                FPos += error.size();
                return std::string(error);
            }
        throw TNotRead{};
    }

    std::string_view FText;
    bool FGrid;
    size_t FPos = 0;
    int FDepth = 0;
};

// A spelling and how loosely it binds: 0 an operand, larger for looser operators.
struct TSpelled {
    std::string Text;
    int Level;
};

std::string Bare(const TSpelled& Spelled, int Loosest)
{
    return Spelled.Level > Loosest ? "(" + Spelled.Text + ")" : Spelled.Text;
}

bool IsCallOf(const TNode& Node, std::string_view Name, size_t Arguments)
{
    return Node.Kind == TNode::Call && UpperCase(Node.Text) == Name && Node.Kids.size() == Arguments;
}

TNode Truncated(TNode Node) { return spreadsheet::Node(TNode::Call, "TRUNC", {std::move(Node)}); }

// The workbook's remainder with the sign of the dividend, of truncated operands, as the grid's "%":
// (TRUNC(a)-TRUNC(b)*TRUNC(TRUNC(a)/TRUNC(b))).
TNode RemainderOf(const TNode& A, const TNode& B)
{
    TNode quotient = Truncated(Node(TNode::Binary, "/", {Truncated(A), Truncated(B)}));
    TNode product = Node(TNode::Binary, "*", {Truncated(B), std::move(quotient)});
    return Node(TNode::Parens, "", {Node(TNode::Binary, "-", {Truncated(A), std::move(product)})});
}

// Halves to the even neighbour, as the grid's ROUND(x): IF(MOD(ABS(x),2)=0.5,TRUNC(x),ROUND(x,0)).
TNode EvenRoundingOf(const TNode& X)
{
    TNode test = Node(TNode::Binary, "=",
                      {Node(TNode::Call, "MOD", {Node(TNode::Call, "ABS", {X}), Node(TNode::Operand, "2")}),
                       Node(TNode::Operand, "0.5")});
    return Node(TNode::Call, "IF",
                {std::move(test), Truncated(X), Node(TNode::Call, "ROUND", {X, Node(TNode::Operand, "0")})});
}

// Whether a value read more than once could differ between the readings.
bool ChangesWhenRead(const TNode& Node)
{
    if (Node.Kind == TNode::Call) {
        const std::string name = UpperCase(Node.Text);
        if (name == "RAND" || name == "NOW" || name == "TODAY") return true;
    }
    for (const TNode& kid : Node.Kids)
        if (ChangesWhenRead(kid)) return true;
    return false;
}

void RequireSteady(const TNode& Node)
{
    if (ChangesWhenRead(Node))
        throw Exception("a value that changes each time it is read cannot be repeated in the workbook's formula");
}

std::string Joined(const std::vector<TNode>& Kids, TSpelled (*Spell)(const TNode&))
{
    std::string out;
    for (size_t k = 0; k < Kids.size(); ++k) out += (k ? "," : "") + Spell(Kids[k]).Text;
    return out;
}

// Workbook levels: 1 percent, 2 sign, 3 "^", 4 "*" "/", 5 "+" "-"; the grid has no other operator.
TSpelled ForWorkbook(const TNode& Node)
{
    switch (Node.Kind) {
    case TNode::Operand: return {Node.Text, 0};
    case TNode::Parens: return {"(" + ForWorkbook(Node.Kids[0]).Text + ")", 0};
    case TNode::Call:
        if (IsCallOf(Node, "ROUND", 1)) {
            RequireSteady(Node.Kids[0]);
            return ForWorkbook(EvenRoundingOf(Node.Kids[0]));
        }
        return {Node.Text + "(" + Joined(Node.Kids, ForWorkbook) + ")", 0};
    case TNode::Sign: return {Node.Text + Bare(ForWorkbook(Node.Kids[0]), 2), 2};
    case TNode::Binary: {
        const TNode& a = Node.Kids[0];
        const TNode& b = Node.Kids[1];
        if (Node.Text == "%") {
            RequireSteady(Node);
            return ForWorkbook(RemainderOf(a, b));
        }
        if (Node.Text == "=") return {ForWorkbook(a).Text + "=" + ForWorkbook(b).Text, 7};
        const int level = Node.Text == "^" ? 3 : Node.Text == "*" || Node.Text == "/" ? 4 : 5;
        return {Bare(ForWorkbook(a), level) + Node.Text + Bare(ForWorkbook(b), level - 1), level};
    }
    case TNode::Percent: return {Bare(ForWorkbook(Node.Kids[0]), 1) + "%", 1};
    }
    throw TNotRead{};
}

// The expression a pair of parentheses holds when it is a power: the grid needs no parentheses
// for the power under a sign, nor for one in an exponent.
const TNode& PowerInParens(const TNode& Node)
{
    return Node.Kind == TNode::Parens && Node.Kids[0].Kind == TNode::Binary && Node.Kids[0].Text == "^"
               ? Node.Kids[0]
               : Node;
}

// Grid levels: 1 "^", 2 sign, 3 "*" "/" "%", 4 "+" "-". A power's base is an operand, its
// exponent may be signed; a sign governs a power or an operand, never another sign.
TSpelled ForGrid(const TNode& Node)
{
    switch (Node.Kind) {
    case TNode::Operand: return {Node.Text, 0};
    case TNode::Parens: {
        const TNode& inner = Node.Kids[0];
        // (TRUNC(a)-TRUNC(b)*TRUNC(TRUNC(a)/TRUNC(b))) is the grid's a%b.
        if (inner.Kind == TNode::Binary && inner.Text == "-" && IsCallOf(inner.Kids[0], "TRUNC", 1)) {
            const TNode& a = inner.Kids[0].Kids[0];
            const TNode& product = inner.Kids[1];
            if (product.Kind == TNode::Binary && product.Text == "*" && IsCallOf(product.Kids[0], "TRUNC", 1) &&
                product == RemainderOf(a, product.Kids[0].Kids[0]).Kids[0].Kids[1])
                return {Bare(ForGrid(a), 3) + "%" + Bare(ForGrid(product.Kids[0].Kids[0]), 2), 3};
        }
        return {"(" + ForGrid(inner).Text + ")", 0};
    }
    case TNode::Call:
        // IF(MOD(ABS(x),2)=0.5,TRUNC(x),ROUND(x,0)) is the grid's ROUND(x); the grid's ROUND(x,n)
        // is the workbook's.
        if (IsCallOf(Node, "IF", 3) && IsCallOf(Node.Kids[2], "ROUND", 2) &&
            Node == EvenRoundingOf(Node.Kids[2].Kids[0]))
            return {"ROUND(" + ForGrid(Node.Kids[2].Kids[0]).Text + ")", 0};
        return {Node.Text + "(" + Joined(Node.Kids, ForGrid) + ")", 0};
    case TNode::Sign: return {Node.Text + Bare(ForGrid(PowerInParens(Node.Kids[0])), 1), 2};
    // The grid reads a "%" that no operand follows as the same percent.
    case TNode::Percent: return {Bare(ForGrid(Node.Kids[0]), 0) + "%", 0};
    case TNode::Binary: {
        const TNode& a = Node.Kids[0];
        const TNode& b = Node.Kids[1];
        if (Node.Text == "^") return {Bare(ForGrid(a), 0) + "^" + Bare(ForGrid(PowerInParens(b)), 2), 1};
        const int level = Node.Text == "*" || Node.Text == "/" ? 3 : Node.Text == "+" || Node.Text == "-" ? 4 : 0;
        if (level == 0) break;
        return {Bare(ForGrid(a), level) + Node.Text + Bare(ForGrid(b), level == 3 ? 2 : 3), level};
    }
    }
    throw TNotRead{};
}

} // namespace

std::optional<std::string> WorkbookSpelling(std::string_view GridFormula)
{
    try {
        return ForWorkbook(TReader(GridFormula, true).ReadAll()).Text;
    } catch (const TNotRead&) {
        return std::nullopt;
    }
}

std::optional<std::string> GridSpelling(std::string_view WorkbookFormula)
{
    try {
        return ForGrid(TReader(WorkbookFormula, false).ReadAll()).Text;
    } catch (const TNotRead&) {
        return std::nullopt;
    }
}

} // namespace spreadsheet
