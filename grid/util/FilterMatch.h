// The filter condition language: wildcards, comparisons and their combination, used by
// the grid's filter, its wildcard search and the spreadsheet's COUNTIF family.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A backslash before one of the characters the language reads as an operator
// (* ? ! < > & | ; ^ ( ) " = \ and the space) makes it stand for itself.

// A condition read once, then matched against many values. Matching a value
// does no parsing of the condition, and plain ASCII values are compared
// without being copied.
class TFilterCondition {
public:
    TFilterCondition(std::string_view Condition, bool CaseSensitive);
    // The condition read as one term, as MatchFilterTerm reads it.
    static TFilterCondition Term(std::string_view Term, bool CaseSensitive);
    bool Matches(std::string_view Value) const;

    struct TOperand {
        bool Present = false;
        bool OrEqual = false;
        std::string Text;
        bool IsNumber = false;
        double Number = 0;
        bool IsDate = false;
        double Date = 0;
    };
    // A run of the wildcard pattern between two "*": its characters, and
    // where "?" stands for any one character: AnyChar holds a non-zero byte
    // there, and is empty when the run holds no "?".
    struct TSegment {
        std::string Text;
        std::string AnyChar;
        bool HasAnyChar() const { return !AnyChar.empty(); }
        bool AnyCharAt(size_t k) const { return !AnyChar.empty() && AnyChar[k] != 0; }
    };
    // One term: its comparisons, its flags and its wildcard pattern, split
    // at its "*" into segments.
    struct TTerm {
        TOperand Greater;
        TOperand Less;
        // "=x" and "<>x": the value equals x or does not; Equal holds x.
        TOperand Equal;
        bool NotEqual = false;
        bool Bang = false;
        bool Caret = false;
        bool Ampersand = false;
        bool Negate = false;
        std::vector<TSegment> Segments;
        bool HasStar = false;
        bool LeadingStar = false;
        bool TrailingStar = false;
        // Only number comparisons, which decide the term for any number.
        bool NumbersOnly = false;
        // A NumbersOnly term's comparisons as bounds: a number passes when it
        // lies above Above, at or above AtLeast, below Below or at or below
        // AtMost. An absent bound is NaN, which no number passes.
        double Above, AtLeast, Below, AtMost;
    };
    // Evaluate a term and join it, open a group, or close one and join it.
    struct TStep {
        enum TKind { skTerm, skOpen, skClose } Kind;
        char Join;
        int Term;
    };

private:
    explicit TFilterCondition(bool CaseSensitive) : FCaseSensitive(CaseSensitive) {}
    // Sets the flags that choose how values are matched, once the terms are read.
    void ChooseMatching();
    // Evaluates the steps, each term through MatchTermAt(term).
    template <typename MatchTermAt>
    bool RunSteps(MatchTermAt matchTerm) const;
    // Matches a value that is not a plain decimal read by number terms alone.
    [[gnu::noinline]] bool MatchesReadings(std::string_view Value) const;

    std::vector<TTerm> FTerms;
    std::vector<TStep> FSteps;
    bool FCaseSensitive;
    // Every term is NumbersOnly and the locale, as read when the condition
    // was, has "." for its decimal separator and lets a plain decimal read as
    // its number.
    bool FNumbersOnly = false;
    // Some steps open or close a group.
    bool FGrouped = false;
};

// Text that matches only itself when used as a condition or a term.
std::string EscapeFilterText(std::string_view Text);

// Does Value satisfy the whole Condition? Terms are joined left to right without
// precedence: "&" is AND, ";", "^" and "|" are OR, and parentheses group. A "(" that no
// ")" closes groups everything after it. The condition last read is kept, so a caller
// asking of value after value has it read once, as TFilterCondition does.
bool MatchFilterExpr(std::string_view Condition, std::string_view Value, bool CaseSensitive);
// Does Value satisfy one condition term (">5", "<=b", ">=5&<=10", "a*c", "!abc")?
bool MatchFilterTerm(std::string_view Term, std::string_view Value, bool CaseSensitive);
// The term matcher proper, on texts already in the case they are compared in.
bool MatchConditionText(std::string_view Term, std::string_view Value);

// Drops every space that stands outside double quotes.
std::string RemoveUnquotedSpaces(std::string_view Text);
// The first character of Operators that stands outside double quotes, with its 0-based
// position; 0 and -1 when there is none.
char FindUnquotedOperator(std::string_view Operators, std::string_view Text, int& Position);
// The 1-based position of the ")" at which as many ")" as "(" have been counted from
// the start; 0 when there is none.
size_t FindClosingParenthesis(std::string_view Text);
