// Built-in text functions and the lookups over ranges.
#include <algorithm>
#include <cmath>

#include "grid/util/FilterMatch.h"
#include "grid/util/QuillUtilCellText.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/FormulaBuiltins.h"
#include "spreadsheet/FormulaText.h"

using rtl::Utf8ToUtf16;
using rtl::Utf16ToUtf8;

namespace spreadsheet {
namespace {

using R = TArgReader;
using C = TBuiltinCall;
using Text = std::u16string;

// A character count from a number argument, held to what a text can have.
size_t CountOf(double n)
{
    if (!(n > 0)) return 0;
    return n >= 1e9 ? size_t(1e9) : static_cast<size_t>(n);
}

// Copy of up to Count characters from the 1-based Start; a start before 1 counts as 1.
Text CopyFrom(const Text& t, double start, size_t count)
{
    const double first = std::max(1.0, std::trunc(start));
    if (first > static_cast<double>(t.size())) return {};
    return t.substr(static_cast<size_t>(first) - 1, count);
}

// 1-based position of the first cell of Range whose text satisfies Condition; 0 when none. A run
// of empty cells is tried once, on its first cell.
std::int64_t MatchIndex(C& c, const Text& condition, const Text& range)
{
    if (range.find(u':') == Text::npos) return 0;
    Text plain;
    for (char16_t ch : condition)
        if (ch != u'"') plain += ch;
    const TFilterCondition term = TFilterCondition::Term(Utf16ToUtf8(plain), false);
    std::int64_t at = 0;
    std::int64_t found = 0;
    c.ForEachRangeText(
        range,
        [&](Text&& text) {
            ++at;
            if (found) return;
            std::string cell = Utf16ToUtf8(text);
            if (cell.find("|\\") != std::string::npos) cell = Utf16ToUtf8(DecodeWideCellText(cell));
            if (term.Matches(cell)) found = at;
        },
        [&](std::int64_t count) {
            if (!found && term.Matches({})) found = at + 1;
            at += count;
        });
    return found;
}

// The text of the cell at the 1-based Position of Range, in the order MatchIndex counts; empty
// for an empty cell or a position past the range.
Text TextAt(C& c, const Text& range, std::int64_t position)
{
    std::int64_t at = 0;
    Text found;
    c.ForEachRangeText(
        range,
        [&](Text&& text) {
            if (++at == position) found = std::move(text);
        },
        [&](std::int64_t count) { at += count; });
    return found;
}

// Whole number read from a text argument.
int WholeNumberOf(const Text& t)
{
    double number = 0;
    if (!TextToNumber(WithoutNul(t), number) || !std::isfinite(number)) return 0;
    return static_cast<int>(std::clamp(std::trunc(number), -1e6, 1e6));
}

// The text in upper or lower case by Unicode's mappings (so é becomes É and ß
// becomes SS); an ASCII text changes only its letters from First to First + 25.
Text InCase(const Text& t, char16_t First, std::string (*Mapping)(std::string_view))
{
    if (std::all_of(t.begin(), t.end(), [](char16_t ch) { return ch < 0x80; })) {
        Text out = t;
        for (char16_t& ch : out)
            if (ch >= First && ch <= First + 25) ch = ch ^ 0x20;
        return out;
    }
    return Utf8ToUtf16(Mapping(Utf16ToUtf8(t)));
}

} // namespace

void AddTextBuiltins(std::vector<TBuiltin>& t)
{
    t.push_back({"TRIM", R::ReadTextArg, [](C& c) {
                     const Text& s = c.Texts[0];
                     size_t first = 0, last = s.size();
                     while (first < last && s[first] <= 32) ++first;
                     while (last > first && s[last - 1] <= 32) --last;
                     c.SetText(s.substr(first, last - first));
                 }});
    t.push_back({"UPPER", R::ReadTextArg, [](C& c) { c.SetText(InCase(c.Texts[0], u'a', ::AnsiUpperCase)); }});
    t.push_back({"LOWER", R::ReadTextArg, [](C& c) { c.SetText(InCase(c.Texts[0], u'A', ::AnsiLowerCase)); }});
    t.push_back({"LEN", R::ReadTextArg, [](C& c) {
                     c.Number = static_cast<double>(WithoutNul(c.Texts[0]).size());
                     c.Text.clear();
                 }});
    t.push_back({"LEFT", R::ReadTextNumArgs, [](C& c) { c.SetText(c.Texts[0].substr(0, CountOf(std::trunc(c.Nums[1])))); }});
    t.push_back({"RIGHT", R::ReadTextNumArgs, [](C& c) {
                     const double start = static_cast<double>(c.Texts[0].size()) - std::trunc(c.Nums[1]) + 1;
                     c.SetText(CopyFrom(c.Texts[0], start, 255));
                 }});
    t.push_back({"MID", R::ReadTextNum2Args, [](C& c) {
                     c.SetText(CopyFrom(c.Texts[0], c.Nums[1], CountOf(std::trunc(c.Nums[2]))));
                 }});

    t.push_back({"SEARCH", R::ReadTextList, [](C& c) {
                     if (c.Texts.size() != 2) return c.Fail(feInvalidParamCount, c.NamePos);
                     const Text& find = c.Texts[0];
                     const size_t at = find.empty() ? Text::npos : FindText(c.Texts[1], find);
                     c.Number = at == Text::npos ? 0 : static_cast<double>(at + 1);
                     c.Text.clear();
                 }});
    t.push_back({"CONCATENATE", R::ReadTextList, [](C& c) {
                     Text joined;
                     for (const Text& s : c.Texts) {
                         if (joined.size() + s.size() > TGridFormula::MaxTextLength)
                             return c.Fail(feOverflow, c.NamePos);
                         joined += s;
                     }
                     c.SetText(joined);
                 }});
    // Each occurrence is replaced once, from left to right: the search goes on after the
    // replacement, never inside it, so a replacement that brings the searched text back (or
    // makes it anew with what precedes it) is kept as written, in one pass over the text.
    t.push_back({"SUBSTITUTE", R::ReadTextList, [](C& c) {
                     if (c.Texts.size() != 3) return c.Fail(feInvalidParamCount, c.NamePos);
                     const Text& s = c.Texts[0];
                     const Text& from = c.Texts[1];
                     const Text& to = c.Texts[2];
                     if (from.empty()) {
                         c.SetText(s);
                         return;
                     }
                     Text out;
                     size_t done = 0;
                     for (size_t at = FindText(s, from); at != Text::npos; at = FindText(s, from, done)) {
                         out.append(s, done, at - done).append(to);
                         done = at + from.size();
                         if (out.size() + (s.size() - done) > TGridFormula::MaxTextLength)
                             return c.Fail(feOverflow, c.NamePos);
                     }
                     c.SetText(out.append(s, done));
                 }});

    t.push_back({"MATCH", R::ReadRawTextList, [](C& c) {
                     if (c.Texts.size() != 2) return c.Fail(feInvalidParamCount, c.NamePos);
                     const std::int64_t k = MatchIndex(c, c.Texts[0], c.Texts[1]);
                     c.Number = k == 0 ? -1 : static_cast<double>(k);
                 }});
    t.push_back({"LOOKUP", R::ReadRawTextList, [](C& c) {
                     if (c.Texts.size() != 3) return c.Fail(feInvalidParamCount, c.NamePos);
                     const std::int64_t k = MatchIndex(c, c.Texts[0], c.Texts[1]);
                     if (k == 0 || c.Texts[2].find(u':') == Text::npos) return;
                     c.SetText(TextAt(c, c.Texts[2], k));
                 }});
    t.push_back({"INDEX", R::ReadRawTextList, [](C& c) {
                     if (c.Texts.size() != 3) return c.Fail(feInvalidParamCount, c.NamePos);
                     Variant value;
                     if (!c.CellOfRange(c.Texts[0], WholeNumberOf(c.Texts[1]) - 1, WholeNumberOf(c.Texts[2]) - 1, value))
                         return;
                     c.SetText(Utf8ToUtf16(value.VarType() == varString ? value.AsString() : FloatToStr(value.AsDouble())));
                 }});
}

} // namespace spreadsheet
