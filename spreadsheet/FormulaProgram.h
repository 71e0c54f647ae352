// A formula made only of numbers, cells of its own grid named in A1 form and
// arithmetic, compiled once into postfix steps: recalculating it then reads
// neither its text nor its words again. Any other formula compiles to no steps
// and is left to the evaluator proper, as is any step that would fail.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace spreadsheet {

struct TFormulaStep {
    enum TKind : std::uint8_t { skNumber, skCell, skAdd, skSubtract, skMultiply, skDivide, skRemainder, skPower, skNegate };
    TKind Kind = skNumber;
    // skCell: the column letters as an offset from "A" and the row number as written.
    int ColOffset = 0;
    int RowNumber = 0;
    // skNumber.
    double Number = 0;
};

struct TFormulaProgram {
    std::vector<TFormulaStep> Steps;
    // A literal has a fraction, read with "." as the decimal separator.
    bool HasFraction = false;
    // The operands the steps hold at most at once.
    int StackDepth = 0;
    bool Empty() const noexcept { return Steps.empty(); }
};

// Compiles a formula without its leading "="; no steps when the formula holds
// anything but the arithmetic above, or is not well formed to its last character.
TFormulaProgram CompileFormula(std::string_view Expression);

// b^e as formulas compute it: the correctly rounded power of the magnitude, so that
// whole powers are exact where representable; a negative base keeps its sign except
// under an even whole exponent.
double FormulaPower(double b, double e);

} // namespace spreadsheet
