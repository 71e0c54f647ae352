// How many arguments the built-in functions take, to say which call of a formula was given
// too many or too few.
#include "spreadsheet/ArgumentCounts.h"

#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/rtl/Strings.h"
#include "spreadsheet/FormulaBuiltins.h"
#include "spreadsheet/FormulaText.h"

namespace spreadsheet {

namespace {

struct TArgumentRange {
    int Least;
    int Most;
};

// The counts a built-in takes: its reader's fixed count, or a list of at least one. The list
// functions below count their items themselves and take exactly this many.
TArgumentRange ArgumentsTaken(const TBuiltin& Builtin)
{
    static const std::pair<std::string_view, int> exactLists[] = {
        {"POWER", 2}, {"SEARCH", 2}, {"SUBSTITUTE", 3}, {"MATCH", 2}, {"LOOKUP", 3}, {"INDEX", 3}};
    for (const auto& [name, count] : exactLists)
        if (name == Builtin.Name) return {count, count};
    switch (Builtin.Reader) {
    case TArgReader::MatchName: return {0, 0};
    case TArgReader::ReadArg:
    case TArgReader::ReadTextArg: return {1, 1};
    case TArgReader::ReadArgAndOptional: return {1, 2};
    case TArgReader::ReadArgs2:
    case TArgReader::ReadTextNumArgs: return {2, 2};
    case TArgReader::ReadArgs3:
    case TArgReader::ReadTextNum2Args: return {3, 3};
    default: return {1, INT_MAX};
    }
}

std::string Arguments(int Count) { return std::to_string(Count) + (Count == 1 ? " argument" : " arguments"); }

std::string TakenWords(const TArgumentRange& Taken)
{
    if (Taken.Most == INT_MAX) return "at least " + Arguments(Taken.Least);
    if (Taken.Most == 0) return "no arguments";
    if (Taken.Most > Taken.Least) return std::to_string(Taken.Least) + " or " + Arguments(Taken.Most);
    return Arguments(Taken.Least);
}

bool NameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

struct TCall {
    std::string Name;
    int Arguments = 0;
};

// Every call of a name in Formula with the number of arguments between its parentheses
// (none for "()"), outer calls before the calls inside them; quoted texts and sheet names are
// skipped.
std::vector<TCall> Calls(std::string_view Formula)
{
    std::vector<TCall> calls;
    // The parentheses still open: where each stands and its call in calls, none for a parenthesis
    // that is no call.
    struct TOpen {
        size_t Pos;
        std::optional<size_t> Call;
    };
    std::vector<TOpen> open;
    ForEachCallMark(Formula, [&](size_t Pos, TCallMark Mark) {
        if (Mark == TCallMark::Open) {
            size_t start = Pos;
            while (start > 0 && NameCharacter(Formula[start - 1])) --start;
            open.push_back({Pos, std::nullopt});
            if (start < Pos) {
                open.back().Call = calls.size();
                calls.push_back({UpperCase(std::string(Formula.substr(start, Pos - start))), 1});
            }
        } else if (!open.empty() && open.back().Call) {
            TCall& call = calls[*open.back().Call];
            if (Mark == TCallMark::Separator) ++call.Arguments;
            else if (Formula.substr(open.back().Pos + 1, Pos - open.back().Pos - 1).find_first_not_of(' ') ==
                     std::string_view::npos)
                call.Arguments = 0;
        }
        if (Mark == TCallMark::Close && !open.empty()) open.pop_back();
        return true;
    });
    return calls;
}

} // namespace

std::string ArgumentCountWords(std::string_view Formula)
{
    for (const TCall& call : Calls(Formula)) {
        const TBuiltin* builtin = FindBuiltin(call.Name);
        if (!builtin) continue;
        const TArgumentRange taken = ArgumentsTaken(*builtin);
        if (call.Arguments >= taken.Least && call.Arguments <= taken.Most) continue;
        return call.Name + " takes " + TakenWords(taken) + ", got " +
               (call.Arguments == 0 ? std::string("none") : std::to_string(call.Arguments));
    }
    return {};
}

} // namespace spreadsheet
