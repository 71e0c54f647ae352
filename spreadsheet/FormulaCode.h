// A formula as the evaluator reads it once: postfix steps that compute its value,
// each holding the text positions its errors are reported at. Reading never fails;
// a fault of the text becomes a step that reports it when the steps run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMathLib;

namespace spreadsheet {

struct TBuiltin;

struct TFormulaStep {
    enum TKind : std::uint8_t {
        skNumber,        // push Number
        skString,        // push 0; the text of the scope becomes Literals[A]
        skCell,          // push the value of a cell: A row number, B column (offset or number), each less the
                         // formula's own row or column; grid Texts[Grid]
        skNamedCell,     // push the number of the cell named by entry A of the cell names
        skAdd, skSubtract, skMultiply, skDivide, skRemainder, skPower, skNegate,
        skFail,          // report error A at Pos (text Texts[B] when B >= 0) and stop
        skStop,          // stop without a report of its own; the evaluation then failed at Pos
        skBeginArgument, // a new text scope for one argument
        skFixedArgument, // pop the argument into the fixed place A; a text when B
        skListItem,      // pop the argument into the list; a text list when A
        skRangeValues,   // the cells of range Texts[A] of grid Texts[Grid] into the list; B: what empty ones give
        skRangeTexts,    // their texts into the list
        skRawText,       // Literals[A] into the list as written
        skBeginCall,     // a new argument frame of A fixed places
        skListEnd,       // the list must hold an item, else error 7 at Pos2; A = 1: its function answers an empty one
        skBuiltin,       // call Builtins[A] on the frame, reported at Pos (name), Pos2 (argument)
        skLibConstant,   // push the constant Texts[A] of library Libs[B]
        skLibFunction,   // call the number function Texts[A] of library Libs[B] on the list
        skLibTextFunction, // call its text function on the list
        skCustom,        // call the custom function Texts[A] on the frame's first place
    };
    TKind Kind = skNumber;
    // The evaluator's reading position when the step runs; most errors are reported there.
    int Pos = 0;
    // A second position: where a reference ends, where the arguments begin, where a list item began.
    int Pos2 = 0;
    int A = 0;
    int B = 0;
    int Grid = -1;
    double Number = 0;
};

// What few formulas need, kept apart so that the others do not carry it: where the formula
// as set has spaces (from 1: positions of errors count them), its string literals and range
// words handed over as written, the libraries it calls and, for a formula calling one, the
// formula as read (its errors may name the word where they are reported).
struct TFormulaExtras {
    std::vector<int> SpacesAt;
    std::vector<std::u16string> Literals;
    std::vector<TMathLib*> Libs;
    std::u16string Stripped;
};

struct TFormulaCode {
    // What every run reads lies first, together: the steps, the length, what the
    // reading depended on and where the spaces were.
    std::vector<TFormulaStep> Steps;
    // The formula as read, without the spaces outside quotes: its length.
    int Length = 0;
    // What the reading depended on: the evaluator reads the text again when any of it changed.
    char DecimalSeparator = '.';
    bool RCNames = false;
    // A function name was read: libraries and custom functions decide what it calls.
    bool HasFunctions = false;
    bool AskedHandlers = false;
    // Only numbers, cells and operators: one text scope and no argument frames.
    bool Arithmetic = false;
    std::uint64_t NamesVersion = 0;
    // Names, words and texts the steps refer to by index, and the built-ins they call.
    std::vector<std::string> Texts;
    std::vector<const TBuiltin*> Builtins;

    bool Empty() const noexcept { return Steps.empty(); }
    // The parts few formulas need; empty ones while the formula has none.
    const TFormulaExtras& Extras() const noexcept
    {
        static const TFormulaExtras none;
        return FExtras ? *FExtras : none;
    }
    // The same to write into, made when first written.
    TFormulaExtras& WritableExtras()
    {
        if (!FExtras) FExtras = std::make_unique<TFormulaExtras>();
        return *FExtras;
    }
    // What the formula takes beyond its own size.
    bool HasExtras() const noexcept { return FExtras != nullptr; }

private:
    std::unique_ptr<TFormulaExtras> FExtras;
};

// b^e as formulas compute it, the "^" operator and POWER alike: the correctly rounded
// power, so that whole powers are exact where representable; of a negative base an odd
// root, (-8)^(1/3) is -2, and NaN under any other exponent that is not whole, which has
// no real value.
double FormulaPower(double b, double e);

} // namespace spreadsheet
