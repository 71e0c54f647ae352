// Compiling arithmetic formulas into postfix steps, and running the steps with the
// evaluator's own rules for reading cells and for the results of each operator.
#include "spreadsheet/FormulaProgram.h"

#include <climits>
#include <cmath>
#include <string>

#include "grid/QuillGrid.h"
#include "platform/rtl/FormatSettings.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillPars.h"

namespace spreadsheet {

// Zero is settled before pow: 0^0 is 1 and any other power of 0 is 0, even a negative one, which
// CalcProgram turns away beforehand. For other bases the sign is put back afterwards, so (-2)^3 is
// -8 and (-2)^2 is 4.
double FormulaPower(double b, double e)
{
    if (b == 0) return e == 0 ? 1.0 : 0.0;
    const double r = std::pow(std::fabs(b), e);
    if (b >= 0) return r;
    const bool even = e == std::trunc(e) && std::fmod(e, 2.0) == 0;
    return even ? r : -r;
}

namespace {

// Bounds both the recursion of the parser and the operands held at once; CalcProgram's stack array
// has the same size, so the two must change together.
constexpr int MaxDepth = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Mirrors the evaluator's grammar: sums of products of signed powers, the power
// binding to the right and a sign applying to the power it precedes.
class TCompiler {
public:
    explicit TCompiler(std::string Text) : s(std::move(Text)) {}

    // Succeeds only if the expression uses up the whole text. On failure Program may already hold
    // some steps, so the caller must discard it.
    bool Run(TFormulaProgram& Program)
    {
        P = &Program;
        return Expression(0) && p == s.size();
    }

private:
    bool More() const { return p < s.size(); }

    // Pushed is the net change in operands: -1 for an operator that takes two and leaves one, 0
    // for a negation.
    void Emit(TFormulaStep::TKind Kind, int Pushed)
    {
        TFormulaStep step;
        step.Kind = Kind;
        P->Steps.push_back(step);
        Depth += Pushed;
    }

    // Records the greatest depth reached, which CalcProgram checks before it runs. For 1+2*3 the
    // three numbers are pushed before either operator, so StackDepth is 3.
    bool Push(const TFormulaStep& Step)
    {
        P->Steps.push_back(Step);
        if (++Depth > P->StackDepth) P->StackDepth = Depth;
        return Depth <= MaxDepth;
    }

    bool Expression(int Nesting)
    {
        if (!Term(Nesting)) return false;
        while (More() && (s[p] == '+' || s[p] == '-')) {
            const auto kind = s[p++] == '+' ? TFormulaStep::skAdd : TFormulaStep::skSubtract;
            if (!Term(Nesting)) return false;
            Emit(kind, -1);
        }
        return true;
    }

    bool Term(int Nesting)
    {
        if (!Signed(Nesting)) return false;
        while (More() && (s[p] == '*' || s[p] == '/' || s[p] == '%')) {
            const char op = s[p++];
            if (!Signed(Nesting)) return false;
            Emit(op == '*' ? TFormulaStep::skMultiply : op == '/' ? TFormulaStep::skDivide : TFormulaStep::skRemainder,
                 -1);
        }
        return true;
    }

    // Takes at most one sign and emits the negation after the power, so -2^2 is -(2^2) = -4. Each
    // parenthesis or exponent passes through here one level deeper, which makes this the one place
    // where the nesting limit has to be tested.
    bool Signed(int Nesting)
    {
        if (Nesting >= MaxDepth) return false;
        const bool negate = More() && s[p] == '-';
        if (More() && (s[p] == '+' || s[p] == '-')) ++p;
        if (!Power(Nesting + 1)) return false;
        if (negate) Emit(TFormulaStep::skNegate, 0);
        return true;
    }

    // The exponent is read by Signed, which comes back here for a further "^": 2^3^2 is 2^(3^2) =
    // 512, and 2^-1 is accepted.
    bool Power(int Nesting)
    {
        if (!Factor(Nesting)) return false;
        if (More() && s[p] == '^') {
            ++p;
            if (!Signed(Nesting)) return false;
            Emit(TFormulaStep::skPower, -1);
        }
        return true;
    }

    bool Factor(int Nesting)
    {
        if (!More()) return false;
        if (s[p] == '(') {
            ++p;
            if (!Expression(Nesting) || !More() || s[p] != ')') return false;
            ++p;
            return true;
        }
        if (IsDigit(s[p])) return Number();
        return CellReference();
    }

    // An operand ends where an operator or a closing parenthesis follows, or the text ends.
    bool AtOperandEnd() const
    {
        if (!More()) return true;
        switch (s[p]) {
        case '+': case '-': case '*': case '/': case '%': case '^': case ')':
            return true;
        default:
            return false;
        }
    }

    bool Number()
    {
        const size_t start = p;
        while (More() && IsDigit(s[p])) ++p;
        if (More() && s[p] == '.') {
            ++p;
            // A point needs a digit on both sides; "1." fails here, and ".5" never reaches Number
            // because Factor looks for a leading digit.
            if (!More() || !IsDigit(s[p])) return false;
            while (More() && IsDigit(s[p])) ++p;
            P->HasFraction = true;
        }
        if (!AtOperandEnd()) return false;
        TFormulaStep step;
        step.Kind = TFormulaStep::skNumber;
        if (!TextToNumber(std::string_view(s).substr(start, p - start), step.Number) || !std::isfinite(step.Number))
            return false;
        return Push(step);
    }

    // [$]letter[letter][$]digits
    bool CellReference()
    {
        if (s[p] == '$') ++p;
        std::string letters;
        while (More() && IsLetter(s[p]) && letters.size() < 3) letters += Upper(s[p++]);
        // Up to three letters are read so that a third one is noticed and refused, rather than
        // left behind as a stray character.
        if (letters.empty() || letters.size() > 2) return false;
        if (More() && s[p] == '$') ++p;
        // The cap is applied after every digit, so a very long row number neither overflows nor
        // wraps into the grid, and adding the fixed rows later still fits an int.
        long long row = 0;
        const size_t digits = p;
        while (More() && IsDigit(s[p])) row = std::min<long long>(row * 10 + (s[p++] - '0'), INT_MAX / 2);
        if (p == digits || !AtOperandEnd()) return false;
        TFormulaStep step;
        step.Kind = TFormulaStep::skCell;
        // Counts from A as 0: B is 1, Z is 25, AA is 26 * 65 + 65 - 1729 = 26 and ZZ is 701.
        step.ColOffset = letters.size() == 1 ? letters[0] - 'A' : 26 * letters[0] + letters[1] - 1729;
        step.RowNumber = static_cast<int>(row);
        return Push(step);
    }

    std::string s;
    size_t p = 0;
    int Depth = 0;
    TFormulaProgram* P = nullptr;
};

} // namespace

TFormulaProgram CompileFormula(std::string_view Expression)
{
    // Spaces count for nothing outside quotes, and a formula with quotes is not compiled.
    std::string text;
    text.reserve(Expression.size());
    for (char c : Expression) {
        if (c == ' ') continue;
        if (!(IsDigit(c) || IsLetter(c) || c == '$' || c == '.' || c == '(' || c == ')' || c == '+' || c == '-' ||
              c == '*' || c == '/' || c == '%' || c == '^'))
            return {};
        text += c;
    }
    TFormulaProgram program;
    // An empty program is returned instead of the partly filled one, since Empty() is how
    // CalcProgram recognizes a formula it cannot run.
    if (!TCompiler(std::move(text)).Run(program)) return {};
    return program;
}

} // namespace spreadsheet

using spreadsheet::TFormulaStep;

// Cells are read anew on each run, so the steps stay valid when cell values change. r is assigned
// only on success; a false return leaves it as it was.
bool TGridFormula::CalcProgram(const spreadsheet::TFormulaProgram& Program, Variant& r)
{
    if (Program.Empty() || FUseRCNames || Program.StackDepth > 64) return false;
    if (Program.HasFraction && FormatSettings().DecimalSeparator != '.') return false;
    double stack[64];
    int top = 0;
    for (const TFormulaStep& step : Program.Steps) {
        double result = 0;
        if (step.Kind == TFormulaStep::skNumber) {
            stack[top++] = step.Number;
            continue;
        }
        if (step.Kind == TFormulaStep::skCell) {
            // With one fixed column and one fixed row, B3 has offset 1 and row number 3, giving
            // column 2 and row 3.
            int col = FStringGrid->FixedCols() + step.ColOffset;
            int row = step.RowNumber + FStringGrid->FixedRows() - 1;
            Variant value;
            // ReachCell must come first: it adjusts col and row in place, for instance for hidden
            // rows, and CellValueAt reads at the adjusted position. A text ends the run, including
            // the empty text that CellTextValue gives for an empty cell.
            if (!ReachCell(*FStringGrid, col, row) || !CellValueAt(*FStringGrid, col, row, false, value) ||
                value.VarType() == varString)
                return false;
            result = value.AsDouble();
        } else if (step.Kind == TFormulaStep::skNegate) {
            stack[top - 1] = -stack[top - 1];
            continue;
        } else {
            // The right operand was pushed last, so it comes off first; swapping these two lines
            // would turn 7-2 into 2-7.
            const double b = stack[--top];
            const double a = stack[--top];
            switch (step.Kind) {
            case TFormulaStep::skAdd: result = a + b; break;
            case TFormulaStep::skSubtract: result = a - b; break;
            case TFormulaStep::skMultiply: result = a * b; break;
            case TFormulaStep::skDivide:
                if (b == 0) return false;
                result = a / b;
                break;
            case TFormulaStep::skRemainder: {
                // Both operands lose their fractions first: 7.9 % 2.5 is 7 % 2 = 1. The zero test
                // follows the truncation because a divisor such as 0.5 becomes 0. The result takes
                // the sign of the left operand.
                const double divisor = std::trunc(b);
                if (divisor == 0) return false;
                result = std::fmod(std::trunc(a), divisor);
                break;
            }
            default:
                if (a == 0 && b < 0) return false;
                result = spreadsheet::FormulaPower(a, b);
                break;
            }
        }
        // Catches overflow at the step where it happens, before an infinity can feed later steps.
        if (!std::isfinite(result)) return false;
        stack[top++] = result;
    }
    // Each operator leaves one operand fewer, so a fully compiled formula ends with its single
    // result at the bottom of the stack.
    r = Variant(stack[0]);
    return true;
}
