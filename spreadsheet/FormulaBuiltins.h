// The built-in functions of the formula language: one table of name, argument reader
// and computation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/QuillPars.h"

namespace spreadsheet {

// The reader that takes a built-in's name and its arguments: CompileBuiltin reads the fixed
// ones with ReadFixedArguments (a count, and which are texts) and the lists with ReadList.
enum class TArgReader {
    MatchName,                    // NAME: no arguments
    ReadArg,                      // NAME(a)
    ReadArgAndOptional,           // NAME(a) or NAME(a;b)
    ReadTextArg,                  // NAME(t)
    ReadArgs2,                    // NAME(a;b)
    ReadArgs3,                    // NAME(a;b;c)
    ReadTextNumArgs,              // NAME(t;n)
    ReadTextNum2Args,             // NAME(t;n;m)
    ReadNumberList,               // NAME(a;...), range cells as numbers, empty ones 0
    ReadNumberListSkippingEmpty,  // the same with empty and text range cells left out
    ReadNumberListEmptyOnce,      // ReadNumberList for a computation a second 0 does not change:
                                  // a run of empty range cells is one 0
    ReadTextList,                 // NAME(a;...), range cells as texts
    ReadCountList,                // ReadTextList for a count: a range cell in error is its error
                                  // value (#DIV/0!), an item counted or not, instead of failing the call
    ReadRawTextList,              // NAME(a;...), range words as written
};

// One call of a built-in: its arguments as read and the context it computes into.
struct TBuiltinCall {
    TGridFormula& F;
    TTokenClass& Class;
    double& Number;
    std::u16string& Text;
    // Fixed arguments by position (numbers or texts), or the items of a list.
    std::vector<double> Nums;
    std::vector<std::u16string> Texts;
    // The empty items of a count's list beyond the empty texts among Texts.
    std::int64_t EmptyBeyond = 0;
    int NamePos = 0;
    int ArgPos = 0;
    // Whether the built-in's result is the text it set, even an empty one.
    bool GivesText = false;

    void Fail(int Code, int Position) { F.RaiseError(Class, Position, Code, {}); }
    void SetText(std::u16string Result)
    {
        Text = std::move(Result);
        GivesText = true;
    }
    int EndPos() const { return F.i; }
    // Visit is given the text of each cell of a range word that may start with a grid prefix,
    // in order, VisitEmpty the length of each run of empty cells.
    void ForEachRangeText(std::u16string_view RangeWord, const std::function<void(std::u16string&&)>& Visit,
                          const std::function<void(std::int64_t)>& VisitEmpty);
    // The value of the cell Right columns and Down rows from the first corner of a range word.
    bool CellOfRange(std::u16string_view RangeWord, int Right, int Down, Variant& Value);
};

struct TBuiltin {
    const char* Name;
    TArgReader Reader;
    void (*Compute)(TBuiltinCall& Call);
};

// The built-in of an upper-case name, or null.
const TBuiltin* FindBuiltin(std::string_view Name);
// Every built-in, in table order.
const std::vector<TBuiltin>& Builtins();

// The parts of the table, kept by kind in their own files.
void AddMathBuiltins(std::vector<TBuiltin>& Table);
void AddListBuiltins(std::vector<TBuiltin>& Table);
void AddTextBuiltins(std::vector<TBuiltin>& Table);

} // namespace spreadsheet
