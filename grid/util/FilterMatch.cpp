// The filter condition language: wildcards, comparisons and their combination, used by
// the grid's filter, its wildcard search and the spreadsheet's COUNTIF family.
#include "grid/util/FilterMatch.h"

#include "grid/util/QuillUtilDates.h"
#include "grid/util/QuillUtilParse.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

// A comparison operand keeps at most this many characters, and texts are compared over
// at most this many.
constexpr size_t OperandLimit = 255;

std::string_view FirstChars(std::string_view text, size_t count)
{
    return text.substr(0, rtl::Utf8ByteOffset(text, count));
}

// Optional leading spaces, an optional sign, digits with an optional "." fraction and an
// optional exponent; nothing else.
bool ReadPlainNumber(std::string_view text, double& value)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const size_t mantissa = i;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const size_t exponentDigits = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            ++j;
        if (j == exponentDigits)
            return false;
        i = j;
    }
    if (i != text.size())
        return false;
    // from_chars takes no "+", so the sign is applied here.
    const bool negative = text[start] == '-';
    const auto result = std::from_chars(text.data() + mantissa, text.data() + text.size(), value);
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range)
        return false;
    if (negative)
        value = -value;
    return true;
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal ("-12", "3.25") holds at most one of each character but
// digits, and a date needs two date separators, so such a text is a number
// and never a date, unless the locale groups thousands with a character a
// plain decimal holds.
bool PlainDecimalsAreNumbers()
{
    const char thousands = LocaleThousandSeparator();
    return thousands != '.' && thousands != '-' && !IsAsciiDigit(thousands);
}

bool ReadPlainNumberText(std::string_view text, double& value)
{
    return PlainDecimalsAreNumbers() && grid::ReadPlainDecimal(text, value);
}

bool ReadComparableNumber(std::string_view text, double& value)
{
    if (ReadPlainNumberText(text, value))
        return true;
    TDateTime date = 0;
    // Most texts hold no separator to convert and are read as they stand.
    const bool invariant = text.find(LocaleThousandSeparator()) == std::string_view::npos &&
                           (LocaleDecimalSeparator() == '.' || text.find(LocaleDecimalSeparator()) == std::string_view::npos);
    const bool number = invariant ? grid::ReadPlainDecimal(text, value) || ReadPlainNumber(text, value)
                                  : ReadPlainNumber(ToInvariantNumberText(text), value);
    return number && !ParseLocaleDateTime(text, date);
}

// A date in the locale's short date order, or year first ("2026-03-01"), as files and
// formulas write dates whatever the locale.
bool ReadComparableDate(std::string_view text, double& value)
{
    TDateTime date = 0;
    if (ParseLocaleDateTime(text, date)) {
        value = date;
        return true;
    }
    const bool yearFirstShape = text.size() >= 8 && IsAsciiDigit(text[0]) && text[4] == '-';
    if (!yearFirstShape) return false;
    const TCellDate read = ReadCellDate(std::string(text));
    if (!read.YearFirst) return false;
    value = read.Value;
    return true;
}

enum class SpaceRule { SingleSpaceInQuotes, AnySpaceEnds };

// Collects the operand that follows the comparison sign at Sign; OrEqual tells whether
// "=" came right after the sign.
std::string CollectOperand(std::string_view term, size_t sign, SpaceRule spaces, bool& orEqual)
{
    size_t i = sign + 1;
    orEqual = i < term.size() && term[i] == '=';
    if (orEqual)
        ++i;
    while (i < term.size() && term[i] == ' ')
        ++i;
    std::string operand;
    bool inQuotes = false;
    for (; i < term.size(); ++i) {
        const char c = term[i];
        if (c == '"') {
            inQuotes = !inQuotes;
            if (!operand.empty())
                operand += c;
            continue;
        }
        if (c == ' ') {
            if (!inQuotes || spaces == SpaceRule::AnySpaceEnds || (!operand.empty() && operand.back() == ' '))
                break;
            operand += c;
            continue;
        }
        if (!inQuotes && (c == '&' || c == '|'))
            break;
        operand += c;
    }
    if (!operand.empty() && operand.back() == '"')
        operand.pop_back();
    return std::string(FirstChars(operand, OperandLimit));
}

// Escaped characters travel through parsing as a marker byte that no UTF-8 text holds,
// followed by an ASCII capital naming the character, so that no operator search finds
// them; operands and patterns turn them back into the character.
constexpr char EscapeMarker = '\xFF';
constexpr std::string_view Escapable = "*?!<>&|;^()\"=\\ ";

std::string MarkEscapes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t kind = i + 1 < text.size() && text[i] == '\\' ? Escapable.find(text[i + 1]) : std::string::npos;
        if (kind == std::string::npos) {
            out += text[i];
            continue;
        }
        out += EscapeMarker;
        out += static_cast<char>('A' + kind);
        ++i;
    }
    return out;
}

// The escaped character at a marker, or 0 when Text has no marker at I.
char EscapedAt(std::string_view text, size_t i)
{
    if (text[i] != EscapeMarker || i + 1 >= text.size()) return 0;
    const size_t kind = static_cast<size_t>(text[i + 1] - 'A');
    return kind < Escapable.size() ? Escapable[kind] : 0;
}

std::string UnmarkEscapes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (const char c = EscapedAt(text, i)) {
            out += c;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The locale's upper case. Plain ASCII text takes the ASCII rule, which gives the same
// result everywhere but in Turkic locales and is many times quicker.
std::string LocaleUpperCase(std::string_view text)
{
    return IsAscii(text) ? UpperCase(text) : AnsiUpperCase(text);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool Contains(std::string_view text, char c)
{
    return text.find(c) != std::string_view::npos;
}

// For each "(" of Text, the position of the ")" that closes it (the first at which as
// many ")" as "(" have been counted from it, as FindClosingParenthesis counts); npos for
// an unclosed one and for every other character.
std::vector<size_t> MatchParentheses(std::string_view text)
{
    std::vector<size_t> closing(text.size(), std::string_view::npos);
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            open.push_back(i);
        } else if (text[i] == ')' && !open.empty()) {
            closing[open.back()] = i;
            open.pop_back();
        }
    }
    return closing;
}

using TOperand = TFilterCondition::TOperand;
using TTerm = TFilterCondition::TTerm;
using TStep = TFilterCondition::TStep;

TOperand ReadOperand(std::string_view term, size_t sign, SpaceRule spaces)
{
    TOperand operand;
    operand.Present = true;
    operand.Text = std::string(FirstChars(UnmarkEscapes(CollectOperand(term, sign, spaces, operand.OrEqual)), OperandLimit));
    operand.IsNumber = ReadComparableNumber(operand.Text, operand.Number);
    operand.IsDate = ReadComparableDate(operand.Text, operand.Date);
    return operand;
}

// Reads a wildcard pattern into segments split at its "*" (a run counts as one), marking
// where "?" stands for any one character; double quotes are passed over, escaped
// characters stand for themselves, and when Negation allows, "!" anywhere negates the
// whole match.
void ReadPattern(std::string_view pattern, bool negation, TTerm& compiled)
{
    TFilterCondition::TSegment segment;
    const auto endSegment = [&] {
        if (segment.Text.empty()) return;
        compiled.Segments.push_back(std::move(segment));
        segment = {};
    };
    bool starLast = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char escaped = EscapedAt(pattern, i);
        const char c = escaped ? escaped : pattern[i];
        if (escaped) {
            ++i;
        } else if (c == '"') {
            continue;
        } else if (c == '!' && negation) {
            compiled.Negate = true;
            continue;
        } else if (c == '*') {
            compiled.LeadingStar = compiled.LeadingStar || (!compiled.HasStar && compiled.Segments.empty() && segment.Text.empty());
            compiled.HasStar = true;
            starLast = true;
            endSegment();
            continue;
        }
        if (!escaped && c == '?') {
            segment.AnyChar.resize(segment.Text.size(), 0);
            segment.AnyChar += '\1';
        } else if (segment.HasAnyChar()) {
            segment.AnyChar += '\0';
        }
        segment.Text += c;
        starLast = false;
    }
    endSegment();
    compiled.TrailingStar = starLast;
}

// "=x" asks for values equal to x and "<>x" for values that are not: numbers and dates
// by their values, texts by x as a wildcard pattern. "=" alone matches the empty value
// and "<>" alone any other. A term of another shape is left alone.
bool ReadEquality(std::string_view term, TTerm& compiled)
{
    size_t sign = 0;
    if (term.starts_with("<>"))
        sign = 2;
    else if (term.starts_with('='))
        sign = 1;
    else
        return false;
    compiled.NotEqual = sign == 2;
    const std::string_view rest = term.substr(sign);
    TOperand& operand = compiled.Equal;
    operand.Present = true;
    for (char c : UnmarkEscapes(rest))
        if (c != '"') operand.Text += c;
    operand.IsNumber = ReadComparableNumber(operand.Text, operand.Number);
    operand.IsDate = ReadComparableDate(operand.Text, operand.Date);
    ReadPattern(rest, false, compiled);
    return true;
}

// A term of comparisons, their combination and a wildcard pattern, or an equality.
TTerm CompileTerm(std::string_view term)
{
    TTerm compiled;
    if (!ReadEquality(term, compiled)) {
        if (const size_t sign = term.find('>'); sign != std::string_view::npos)
            compiled.Greater = ReadOperand(term, sign, SpaceRule::SingleSpaceInQuotes);
        if (const size_t sign = term.find('<'); sign != std::string_view::npos)
            compiled.Less = ReadOperand(term, sign, SpaceRule::AnySpaceEnds);
        compiled.Bang = Contains(term, '!');
        compiled.Caret = Contains(term, '^');
        compiled.Ampersand = Contains(term, '&');
        ReadPattern(term, true, compiled);
    }
    // The pattern keeps the comparison sign, which no number holds, so a
    // number passes such a term by its comparisons alone.
    const auto numberOrAbsent = [](const TOperand& operand) { return !operand.Present || operand.IsNumber; };
    compiled.NumbersOnly = (compiled.Greater.Present || compiled.Less.Present) && numberOrAbsent(compiled.Greater) &&
                           numberOrAbsent(compiled.Less) && !compiled.Bang && !compiled.Caret && !compiled.Ampersand &&
                           !compiled.Negate;
    const auto bound = [](const TOperand& operand, bool orEqual) {
        return operand.Present && operand.OrEqual == orEqual ? operand.Number : std::numeric_limits<double>::quiet_NaN();
    };
    compiled.Above = bound(compiled.Greater, false);
    compiled.AtLeast = bound(compiled.Greater, true);
    compiled.Below = bound(compiled.Less, false);
    compiled.AtMost = bound(compiled.Less, true);
    return compiled;
}

// A NumbersOnly term on a number, as MatchTerm decides it.
bool MatchNumberTerm(const TTerm& term, double value)
{
    return value > term.Above || value >= term.AtLeast || value < term.Below || value <= term.AtMost;
}

// A value with the readings the terms ask of it, each made at most once.
class TValueReadings {
public:
    TValueReadings(std::string_view value, bool caseSensitive) : FRaw(value), FCaseSensitive(caseSensitive) {}

    // The value in the case it is compared in.
    std::string_view Cased()
    {
        if (FCaseSensitive) return FRaw;
        if (!FCasedMade) {
            FCased = LocaleUpperCase(FRaw);
            FCasedMade = true;
        }
        return FCased;
    }
    // Upper-casing leaves a number's reading alone, so the raw value serves.
    bool Number(double& value)
    {
        if (FNumberState == 0) FNumberState = ReadComparableNumber(FRaw, FNumber) ? 1 : 2;
        value = FNumber;
        return FNumberState == 1;
    }
    bool Date(double& value)
    {
        if (FDateState == 0) {
            FDateState = ReadComparableDate(Cased(), FDate) ? 1 : 2;
        }
        value = FDate;
        return FDateState == 1;
    }
    // Wildcards compare plain ASCII text by folding each character as they go.
    bool AsciiFold()
    {
        if (FAsciiFoldState == 0) FAsciiFoldState = !FCaseSensitive && IsAscii(FRaw) ? 1 : 2;
        return FAsciiFoldState == 1;
    }
    std::string_view Raw() const { return FRaw; }

private:
    std::string_view FRaw;
    bool FCaseSensitive;
    int FAsciiFoldState = 0;
    bool FCasedMade = false;
    std::string FCased;
    int FNumberState = 0;
    double FNumber = 0;
    int FDateState = 0;
    double FDate = 0;
};

// The value and the operand as two numbers when they compare by value: numbers, dates, and
// a date against a number, which holds a date as its serial (a workbook's date cell).
bool ReadByValue(TValueReadings& value, const TOperand& operand, double& valueRead, double& operandRead)
{
    if (operand.IsNumber && value.Number(valueRead)) {
        operandRead = operand.Number;
        return true;
    }
    if (operand.IsDate && (value.Date(valueRead) || value.Number(valueRead))) {
        operandRead = operand.Date;
        return true;
    }
    if (operand.IsNumber && value.Date(valueRead)) {
        operandRead = operand.Number;
        return true;
    }
    return false;
}

// Orders the value against an operand: by value where ReadByValue reads both, else by
// character codes.
int CompareOperand(TValueReadings& value, const TOperand& operand)
{
    double valueRead = 0, operandRead = 0;
    if (ReadByValue(value, operand, valueRead, operandRead))
        return (valueRead > operandRead) - (valueRead < operandRead);
    const int order = FirstChars(value.Cased(), OperandLimit).compare(operand.Text);
    return (order > 0) - (order < 0);
}

// Steps back over one UTF-8 character ending at I.
size_t Utf8Previous(std::string_view text, size_t i)
{
    --i;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

// A segment's characters and "?" against the value from Start on: the position after
// them, or npos.
template <typename Fold, typename Next>
size_t MatchSegmentAt(const TFilterCondition::TSegment& segment, std::string_view value, size_t start, Fold fold,
                      Next next)
{
    size_t v = start;
    for (size_t k = 0; k < segment.Text.size(); ++k) {
        if (v >= value.size()) return std::string_view::npos;
        if (segment.AnyCharAt(k)) {
            v = next(value, v);
        } else {
            if (segment.Text[k] != fold(value[v])) return std::string_view::npos;
            ++v;
        }
    }
    return v;
}

// A segment against the value's characters that end at End: where they start, or npos.
template <typename Fold>
size_t MatchSegmentBefore(const TFilterCondition::TSegment& segment, std::string_view value, size_t end, Fold fold,
                          bool bytes)
{
    size_t v = end;
    for (size_t k = segment.Text.size(); k-- > 0;) {
        if (v == 0) return std::string_view::npos;
        if (segment.AnyCharAt(k)) {
            v = bytes ? v - 1 : Utf8Previous(value, v);
        } else {
            if (segment.Text[k] != fold(value[v - 1])) return std::string_view::npos;
            --v;
        }
    }
    return v;
}

// Segments this long are looked for in the folded value by searches whose work follows
// the value's length; shorter ones are compared in place at each start.
constexpr size_t LongSegment = 16;

// The value in the case its pattern is compared in, for the patterns that match
// through it.
struct TPatternValue {
    std::string_view Text;
    bool Bytes;
    TValueReadings& Readings;
};

// Every place from Begin on where Piece occurs before End, in order, each given to Found
// by where it starts: a search that steps through the text once, whatever the piece repeats.
template <typename Found>
void EachOccurrence(std::string_view text, size_t begin, size_t end, std::string_view piece, Found found)
{
    // For each prefix of the piece, the length of its longest proper prefix that is also
    // its suffix: where a comparison that fails after it goes on.
    std::vector<size_t> border(piece.size() + 1, 0);
    for (size_t k = 1, length = 0; k < piece.size(); ++k) {
        while (length > 0 && piece[k] != piece[length])
            length = border[length];
        if (piece[k] == piece[length]) ++length;
        border[k + 1] = length;
    }
    for (size_t i = begin, matched = 0; i < end; ++i) {
        while (matched > 0 && text[i] != piece[matched])
            matched = border[matched];
        if (text[i] == piece[matched]) ++matched;
        if (matched == piece.size()) {
            found(i + 1 - piece.size());
            matched = border[matched];
        }
    }
}

// A long segment holding "?": the first place from Begin on where it matches before End,
// found by looking for each run of its characters between "?" in one pass over the value
// and counting, at each place the segment could start, the runs found where they would
// stand. "?" is one byte of the value where it compares byte by byte, else one character.
size_t FindSegmentWithAnyChar(const TFilterCondition::TSegment& segment, const TPatternValue& value, size_t begin,
                              size_t end, size_t& after)
{
    // The folded copy has the value's byte offsets: plain ASCII folds byte for byte.
    const std::string_view folded = value.Readings.Cased();
    // Where each character of the value from Begin on starts, with End last; bytes need none.
    std::vector<size_t> charStart;
    if (!value.Bytes) {
        for (size_t i = begin; i < end; i = rtl::Utf8Next(folded.substr(0, end), i))
            charStart.push_back(i);
        charStart.push_back(end);
    }
    const size_t units = value.Bytes ? end - begin : charStart.size() - 1;
    const auto unitStart = [&](size_t unit) { return value.Bytes ? begin + unit : charStart[unit]; };
    // The unit that starts at Byte, or npos when Byte lies inside a character.
    const auto unitAt = [&](size_t byte) {
        if (value.Bytes) return byte - begin;
        const auto found = std::lower_bound(charStart.begin(), charStart.end(), byte);
        return *found == byte ? static_cast<size_t>(found - charStart.begin()) : std::string_view::npos;
    };
    // At each place, how many runs were found where they stand from it.
    std::vector<unsigned> runsFound(units + 1, 0);
    unsigned runs = 0;
    size_t segmentUnits = 0;
    const std::string_view text = segment.Text;
    for (size_t k = 0; k < text.size();) {
        if (segment.AnyCharAt(k)) {
            ++k;
            ++segmentUnits;
            continue;
        }
        size_t stop = k;
        size_t runUnits = 0;
        while (stop < text.size() && !segment.AnyCharAt(stop)) {
            stop = value.Bytes ? stop + 1 : rtl::Utf8Next(text, stop);
            ++runUnits;
        }
        const size_t offset = segmentUnits;
        ++runs;
        EachOccurrence(folded, begin, end, text.substr(k, stop - k), [&](size_t start) {
            // A run found inside a character of the value is no run of its characters.
            const size_t unit = unitAt(start);
            if (unit != std::string_view::npos && unit >= offset) ++runsFound[unit - offset];
        });
        segmentUnits += runUnits;
        k = stop;
    }
    for (size_t unit = 0; unit + segmentUnits <= units; ++unit) {
        if (runsFound[unit] != runs) continue;
        after = unitStart(unit + segmentUnits);
        return unitStart(unit);
    }
    return std::string_view::npos;
}

// The first place from Begin on where a segment matches before End: where it starts,
// with After set to where it ends; npos when none.
template <typename Fold, typename Next>
size_t FindSegment(const TFilterCondition::TSegment& segment, const TPatternValue& value, size_t begin, size_t end,
                   Fold fold, Next next, size_t& after)
{
    const std::string_view text = value.Text;
    if (segment.HasAnyChar() && segment.Text.size() >= LongSegment)
        return FindSegmentWithAnyChar(segment, value, begin, end, after);
    if (segment.Text.size() >= LongSegment) {
        if (end - begin < segment.Text.size()) return std::string_view::npos;
        // The folded copy has the value's byte offsets: plain ASCII folds byte for byte.
        const std::string_view folded = value.Readings.Cased();
        const void* found = memmem(folded.data() + begin, end - begin, segment.Text.data(), segment.Text.size());
        if (!found) return std::string_view::npos;
        const size_t start = static_cast<size_t>(static_cast<const char*>(found) - folded.data());
        after = start + segment.Text.size();
        return start;
    }
    const bool firstAny = segment.AnyCharAt(0);
    const char first = segment.Text[0];
    for (size_t start = begin; start < end; start = value.Bytes ? start + 1 : next(text, start)) {
        if (!firstAny && fold(text[start]) != first) continue;
        const size_t stop = MatchSegmentAt(segment, text.substr(0, end), start, fold, next);
        if (stop != std::string_view::npos) {
            after = stop;
            return start;
        }
    }
    return std::string_view::npos;
}

// "*" matches any run of characters and "?" any one. The first segment is matched at the
// start and the last at the end, unless a "*" stands before or after them; each segment
// between is taken where it first occurs after the one before, which leaves the most room
// to those after it. So a value is walked once per segment, however long the pattern.
template <typename Fold, typename Next>
bool MatchSegments(const TTerm& term, const TPatternValue& value, Fold fold, Next next)
{
    const std::vector<TFilterCondition::TSegment>& segments = term.Segments;
    const std::string_view text = value.Text;
    if (!term.HasStar)
        return segments.empty() ? text.empty() : MatchSegmentAt(segments[0], text, 0, fold, next) == text.size();
    size_t first = 0;
    size_t last = segments.size();
    size_t begin = 0;
    size_t end = text.size();
    if (!term.LeadingStar) {
        begin = MatchSegmentAt(segments[first++], text, 0, fold, next);
        if (begin == std::string_view::npos) return false;
    }
    if (!term.TrailingStar && last > first) {
        end = MatchSegmentBefore(segments[--last], text, end, fold, value.Bytes);
        if (end == std::string_view::npos || end < begin) return false;
    }
    for (size_t k = first; k < last; ++k) {
        size_t after = 0;
        if (FindSegment(segments[k], value, begin, end, fold, next, after) == std::string_view::npos) return false;
        begin = after;
    }
    return true;
}

// The value against the term's wildcard pattern.
bool MatchWildcards(const TTerm& term, TValueReadings& value)
{
    if (value.AsciiFold())
        return MatchSegments(term, {value.Raw(), true, value}, AsciiUpper, [](std::string_view, size_t i) { return i + 1; });
    return MatchSegments(term, {value.Cased(), false, value}, [](char c) { return c; }, rtl::Utf8Next);
}

// "=x" and "<>x": numbers and dates by their values, texts by the pattern.
bool MatchEquality(const TTerm& term, TValueReadings& value)
{
    double valueRead = 0, operandRead = 0;
    bool equal = false;
    if (ReadByValue(value, term.Equal, valueRead, operandRead))
        equal = valueRead == operandRead;
    else
        equal = MatchWildcards(term, value);
    return equal != term.NotEqual;
}

bool MatchTerm(const TTerm& term, TValueReadings& value)
{
    if (term.Equal.Present) return MatchEquality(term, value);
    bool greaterPresent = term.Greater.Present;
    bool lessPresent = term.Less.Present;
    bool greater = true;
    bool less = true;
    if (greaterPresent) {
        const int order = CompareOperand(value, term.Greater);
        greater = term.Greater.OrEqual ? order >= 0 : order > 0;
    }
    if (lessPresent) {
        const int order = CompareOperand(value, term.Less);
        less = term.Less.OrEqual ? order <= 0 : order < 0;
    }
    const bool hasGreater = greaterPresent;
    const bool hasLess = lessPresent;
    if (term.Bang) {
        greaterPresent = true;
        lessPresent = true;
    }
    if (term.Caret && (greaterPresent || lessPresent))
        return greater || less;
    if (term.Ampersand && greaterPresent && lessPresent)
        return greater && less;
    if ((hasGreater && greater) || (hasLess && less))
        return true;
    return MatchWildcards(term, value) != term.Negate;
}

// The condition's text as the evaluation reads it: escapes marked, trimmed, spaces
// outside quotes dropped and a leading "=" passed over where a group or a comparison
// follows it. Before a value it stays, and makes its term ask for that value.
std::string PrepareCondition(std::string_view condition)
{
    std::string text = RemoveUnquotedSpaces(Trim(MarkEscapes(condition)));
    if (text.starts_with('=') && text.size() > 1 && Contains("(<>=", text[1]))
        text.erase(0, 1);
    return text;
}

} // namespace

std::string RemoveUnquotedSpaces(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    bool inQuotes = false;
    for (char c : Text) {
        if (c == '"')
            inQuotes = !inQuotes;
        if (c != ' ' || inQuotes)
            out += c;
    }
    return out;
}

char FindUnquotedOperator(std::string_view Operators, std::string_view Text, int& Position)
{
    bool inQuotes = false;
    for (size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && Contains(Operators, c)) {
            Position = static_cast<int>(i);
            return c;
        }
    }
    Position = -1;
    return 0;
}

size_t FindClosingParenthesis(std::string_view Text)
{
    size_t open = 0;
    size_t close = 0;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '(')
            ++open;
        else if (Text[i] == ')' && ++close == open)
            return i + 1;
    }
    return 0;
}

// Reads the condition left to right, without recursion, into steps: entering a group
// records the operator that will join the group's result, so nesting depth costs memory
// only. Terms joined by the "(" of a group just closed are passed over, as the empty
// term between ")" and the next operator is.
TFilterCondition::TFilterCondition(std::string_view Condition, bool CaseSensitive) : FCaseSensitive(CaseSensitive)
{
    const std::string condition = PrepareCondition(Condition);
    struct Enclosing {
        char pending;
        std::string_view rest;
    };
    std::vector<Enclosing> groups;
    std::vector<size_t> closing;
    char pending = 0;
    // A term follows each operator at most: the terms are never moved as they are read.
    const size_t operators = static_cast<size_t>(std::count_if(condition.begin(), condition.end(), [](char c) { return Contains("(;^&|", c); }));
    FTerms.reserve(operators + 1);
    FSteps.reserve(2 * operators + 1);
    const auto addTerm = [&](std::string_view term) {
        if (pending == '(') return;
        FTerms.push_back(CompileTerm(CaseSensitive ? std::string(term) : LocaleUpperCase(term)));
        FSteps.push_back({TStep::skTerm, pending, static_cast<int>(FTerms.size()) - 1});
    };
    std::string_view text = condition;
    while (true) {
        int position = -1;
        const char found = FindUnquotedOperator("(;^&|", text, position);
        if (found == 0) {
            addTerm(text);
            if (groups.empty()) {
                ChooseMatching();
                return;
            }
            FSteps.push_back({TStep::skClose, groups.back().pending, -1});
            text = groups.back().rest;
            groups.pop_back();
            pending = '(';
        } else if (text.front() == '(') {
            if (closing.empty())
                closing = MatchParentheses(condition);
            const size_t start = static_cast<size_t>(text.data() - condition.data());
            const size_t close = closing[start];
            // A group that no ")" closes runs to the end of the enclosing text.
            const size_t innerLength =
                (close == std::string_view::npos || close - start >= text.size()) ? text.size() - 1 : close - start - 1;
            groups.push_back({pending, text.substr(std::min(text.size(), innerLength + 2))});
            FSteps.push_back({TStep::skOpen, 0, -1});
            text = text.substr(1, innerLength);
            pending = 0;
        } else {
            addTerm(text.substr(0, static_cast<size_t>(position)));
            text.remove_prefix(static_cast<size_t>(position) + 1);
            pending = found;
        }
    }
}

TFilterCondition TFilterCondition::Term(std::string_view Term, bool CaseSensitive)
{
    TFilterCondition condition(CaseSensitive);
    const std::string term = MarkEscapes(Term);
    condition.FTerms.push_back(CompileTerm(CaseSensitive ? term : LocaleUpperCase(term)));
    condition.FSteps.push_back({TStep::skTerm, 0, 0});
    condition.ChooseMatching();
    return condition;
}

void TFilterCondition::ChooseMatching()
{
    FGrouped = FSteps.size() != FTerms.size();
    FNumbersOnly = !FTerms.empty() && PlainDecimalsAreNumbers() && LocaleDecimalSeparator() == '.' &&
                   std::all_of(FTerms.begin(), FTerms.end(), [](const TTerm& term) { return term.NumbersOnly; });
}

namespace {

// A term's or group's result joined into the result before it by the operator before it.
bool Joined(char op, bool accumulated, bool result)
{
    switch (op) {
    case '&': return accumulated && result;
    case ';':
    case '^':
    case '|': return accumulated || result;
    default: return result;
    }
}

} // namespace

template <typename MatchTermAt>
bool TFilterCondition::RunSteps(MatchTermAt matchTerm) const
{
    std::vector<bool> enclosing;
    bool accumulated = true;
    const auto join = [&](char op, bool result) { accumulated = Joined(op, accumulated, result); };
    for (const TStep& step : FSteps) {
        switch (step.Kind) {
        case TStep::skTerm:
            join(step.Join, matchTerm(FTerms[static_cast<size_t>(step.Term)]));
            break;
        case TStep::skOpen:
            enclosing.push_back(accumulated);
            accumulated = true;
            break;
        case TStep::skClose: {
            const bool groupResult = accumulated;
            accumulated = enclosing.back();
            enclosing.pop_back();
            join(step.Join, groupResult);
            break;
        }
        }
    }
    return accumulated;
}

bool TFilterCondition::Matches(std::string_view Value) const
{
    // Number ranges on plain decimals: read the value once, compare numbers.
    double number = 0;
    if (!FNumbersOnly || !grid::ReadPointDecimal(Value, number)) return MatchesReadings(Value);
    if (FGrouped) return RunSteps([number](const TTerm& term) { return MatchNumberTerm(term, number); });
    bool accumulated = true;
    for (const TStep& step : FSteps)
        accumulated = Joined(step.Join, accumulated, MatchNumberTerm(FTerms[static_cast<size_t>(step.Term)], number));
    return accumulated;
}

// Apart from the number path, whose frame then holds no readings.
bool TFilterCondition::MatchesReadings(std::string_view Value) const
{
    TValueReadings value(Value, FCaseSensitive);
    return RunSteps([&value](const TTerm& term) { return MatchTerm(term, value); });
}

std::string EscapeFilterText(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size() + 8);
    for (char c : Text) {
        if (Escapable.find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

bool MatchConditionText(std::string_view Term, std::string_view Value)
{
    TValueReadings value(Value, true);
    return MatchTerm(CompileTerm(MarkEscapes(Term)), value);
}

namespace {

// The condition a caller that matches value after value read last, with the settings its
// reading depends on: such a caller reads the same condition once, not once per value.
struct TLastCondition {
    std::string Text;
    bool CaseSensitive = false;
    bool Term = false;
    TFormatSettings Settings;
    std::optional<TFilterCondition> Condition;

    bool ReadAs(std::string_view text, bool caseSensitive, bool term, const TFormatSettings& settings) const
    {
        return Condition && CaseSensitive == caseSensitive && Term == term && Text == text &&
               Settings.DecimalSeparator == settings.DecimalSeparator &&
               Settings.ThousandSeparator == settings.ThousandSeparator &&
               Settings.DateSeparator == settings.DateSeparator && Settings.TimeSeparator == settings.TimeSeparator &&
               Settings.ShortDateFormat == settings.ShortDateFormat && Settings.TimeAMString == settings.TimeAMString &&
               Settings.TimePMString == settings.TimePMString;
    }
};

const TFilterCondition& ConditionRead(std::string_view text, bool caseSensitive, bool term)
{
    thread_local TLastCondition last;
    const TFormatSettings& settings = FormatSettings();
    if (!last.ReadAs(text, caseSensitive, term, settings)) {
        last.Condition.reset();
        last.Condition.emplace(term ? TFilterCondition::Term(text, caseSensitive) : TFilterCondition(text, caseSensitive));
        last.Text = text;
        last.CaseSensitive = caseSensitive;
        last.Term = term;
        last.Settings = settings;
    }
    return *last.Condition;
}

} // namespace

bool MatchFilterTerm(std::string_view Term, std::string_view Value, bool CaseSensitive)
{
    return ConditionRead(Term, CaseSensitive, true).Matches(Value);
}

bool MatchFilterExpr(std::string_view Condition, std::string_view Value, bool CaseSensitive)
{
    return ConditionRead(Condition, CaseSensitive, false).Matches(Value);
}
