// Built-in functions over lists: sums and statistics, logic, and counts of texts.
#include <algorithm>
#include <cmath>

#include "grid/util/FilterMatch.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/CompensatedSum.h"
#include "spreadsheet/FormulaCode.h"
#include "spreadsheet/FormulaBuiltins.h"
#include "spreadsheet/FormulaText.h"

using rtl::Utf16ToUtf8;

namespace spreadsheet {
namespace {

using R = TArgReader;
using C = TBuiltinCall;

// Compensated, so that a column of amounts totals as its digits do: 24868944.55, where adding
// from top to bottom gives 24868944.5499999.
double Sum(const C& c) { return CompensatedSumOf(c.Nums).Total(); }

// Sum of squared deviations from the mean, in two passes so that equal values give
// exactly 0 instead of a rounding error below it.
double Deviations(const C& c)
{
    const double mean = Sum(c) / static_cast<double>(c.Nums.size());
    TCompensatedSum sum;
    for (double x : c.Nums) sum.Add((x - mean) * (x - mean));
    return sum.Total();
}

bool AllNonZero(const C& c)
{
    return std::none_of(c.Nums.begin(), c.Nums.end(), [](double x) { return x == 0; });
}

long CountOfOnes(const C& c)
{
    return std::count(c.Nums.begin(), c.Nums.end(), 1.0);
}

// A condition naming no text: the empty text written alone, which a count's list keeps as written.
bool NamesNoText(std::string_view Condition) { return Condition == "\"\""; }

} // namespace

void AddListBuiltins(std::vector<TBuiltin>& t)
{
    // A sum, a product and the logical lists give the same for one 0 as for many: the empty
    // cells of a range cost them nothing. The statistics count every 0.
    t.push_back({"SUM", R::ReadNumberListEmptyOnce, [](C& c) { c.Number = Sum(c); }});
    t.push_back({"PRODUCT", R::ReadNumberListEmptyOnce, [](C& c) {
                     double product = 1;
                     for (double x : c.Nums) product *= x;
                     c.Number = product;
                 }});
    // Only the cells of a range that hold numbers are averaged, as COUNT counts them: an
    // empty or text cell would otherwise pull the mean towards 0. The mean of no number at
    // all divides by zero.
    t.push_back({"AVERAGE", R::ReadNumberListSkippingEmpty, [](C& c) {
                     if (c.Nums.empty()) return c.Fail(feDivisionByZero, c.EndPos());
                     c.Number = Sum(c) / static_cast<double>(c.Nums.size());
                 }});
    // Nothing left to take the smallest or largest of is a list without arguments.
    t.push_back({"MIN", R::ReadNumberListSkippingEmpty, [](C& c) {
                     if (c.Nums.empty()) return c.Fail(feInvalidParamCount, c.ArgPos);
                     c.Number = *std::min_element(c.Nums.begin(), c.Nums.end());
                 }});
    t.push_back({"MAX", R::ReadNumberListSkippingEmpty, [](C& c) {
                     if (c.Nums.empty()) return c.Fail(feInvalidParamCount, c.ArgPos);
                     c.Number = *std::max_element(c.Nums.begin(), c.Nums.end());
                 }});
    t.push_back({"AND", R::ReadNumberListEmptyOnce, [](C& c) { c.Number = AllNonZero(c) ? 1 : 0; }});
    t.push_back({"OR", R::ReadNumberListEmptyOnce, [](C& c) { c.Number = CountOfOnes(c) > 0 ? 1 : 0; }});
    t.push_back({"XOR", R::ReadNumberListEmptyOnce, [](C& c) { c.Number = CountOfOnes(c) == 1 ? 1 : 0; }});
    t.push_back({"NAND", R::ReadNumberListEmptyOnce, [](C& c) { c.Number = AllNonZero(c) ? 0 : 1; }});
    t.push_back({"NOR", R::ReadNumberListEmptyOnce, [](C& c) { c.Number = CountOfOnes(c) > 0 ? 0 : 1; }});
    t.push_back({"STDEV", R::ReadNumberList, [](C& c) {
                     const double n = static_cast<double>(c.Nums.size());
                     if (n < 2) return c.Fail(feInvalidParamCount, c.ArgPos);
                     c.Number = std::sqrt(Deviations(c) / (n - 1));
                 }});
    t.push_back({"STDEVP", R::ReadNumberList, [](C& c) {
                     c.Number = std::sqrt(Deviations(c) / static_cast<double>(c.Nums.size()));
                 }});
    t.push_back({"VAR", R::ReadNumberList, [](C& c) {
                     const double n = static_cast<double>(c.Nums.size());
                     if (n < 2) return c.Fail(feInvalidParamCount, c.NamePos);
                     c.Number = Deviations(c) / (n - 1);
                 }});
    t.push_back({"DEVSQ", R::ReadNumberList, [](C& c) { c.Number = Deviations(c); }});
    t.push_back({"POWER", R::ReadNumberList, [](C& c) {
                     if (c.Nums.size() != 2) return c.Fail(feInvalidParamCount, c.NamePos);
                     const double x = c.Nums[0];
                     const double y = c.Nums[1];
                     // Zero to a negative power would be a division by zero; a negative number
                     // takes a whole exponent only, as the "^" operator does.
                     if (x == 0 && y < 0) return c.Fail(feInvalidValue, c.NamePos);
                     // A whole exponent is computed exactly (POWER(10;2) is 100, not 100.00000000000004).
                     if (x == 0)
                         c.Number = 0;
                     else if (x < 0 || y == std::trunc(y))
                         c.Number = FormulaPower(x, y);
                     else
                         c.Number = std::exp(y * std::log(x));
                     if (std::isnan(c.Number)) return c.Fail(feInvalidValue, c.NamePos);
                 }});

    // Counts over texts: ranges give their cell texts, numbers their general form, and a cell in
    // error its error value (#DIV/0!), which is something and no number: COUNT leaves it out and
    // COUNTA counts it, as every spreadsheet counts, instead of the count failing.
    t.push_back({"COUNT", R::ReadCountList, [](C& c) {
                     c.Number = static_cast<double>(std::count_if(c.Texts.begin(), c.Texts.end(), [](const std::u16string& s) {
                         double number = 0;
                         return TextToNumber(s, number);
                     }));
                 }});
    t.push_back({"COUNTA", R::ReadCountList, [](C& c) {
                     c.Number = static_cast<double>(
                         std::count_if(c.Texts.begin(), c.Texts.end(), [](const std::u16string& s) { return !s.empty(); }));
                 }});
    t.push_back({"COUNTBLANK", R::ReadCountList, [](C& c) {
                     c.Number = static_cast<double>(
                         std::count_if(c.Texts.begin(), c.Texts.end(), [](const std::u16string& s) { return s.empty(); }) +
                         c.EmptyBeyond);
                 }});
    // The empty cells listed apart are all alike: the condition is tried on one of them. An
    // empty condition counts the empty cells, as COUNTBLANK does (and as a spreadsheet opening
    // a saved workbook computes it again).
    t.push_back({"COUNTIF", R::ReadCountList, [](C& c) {
                     const std::string condition = Utf16ToUtf8(c.Texts.back());
                     const bool empties = NamesNoText(condition);
                     const TFilterCondition term = TFilterCondition::Term(condition, false);
                     const auto matches = [&](const std::u16string& s) {
                         return empties ? s.empty() : term.Matches(Utf16ToUtf8(s));
                     };
                     const std::int64_t beyond = c.EmptyBeyond > 0 && matches(std::u16string()) ? c.EmptyBeyond : 0;
                     c.Number = static_cast<double>(std::count_if(c.Texts.begin(), c.Texts.end() - 1, matches) + beyond);
                 }});
}

} // namespace spreadsheet
