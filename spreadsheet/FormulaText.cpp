// Number and text conversions of the formula language.
#include "spreadsheet/FormulaText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "grid/util/QuillUtilCellText.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/QuillPars.h"

using rtl::Utf8ToUtf16;

namespace spreadsheet {

// Reads leading spaces, one sign, digits around at most one Separator, and an optional exponent,
// and must end exactly at the end of the text, so a trailing space or unit fails. With ',' as
// Separator, " -1,5E3" is rebuilt as "1.5e3" and gives -1500. Value is written only on success; on
// false it keeps what the caller had.
bool TextToNumber(std::string_view Text, double& Value, char Separator)
{
    size_t k = 0;
    while (k < Text.size() && Text[k] == ' ') ++k;
    // from_chars takes neither a leading '+' nor any decimal mark but '.', so the number is
    // rebuilt here without its sign and with a dot.
    std::string plain;
    bool negative = false;
    if (k < Text.size() && (Text[k] == '+' || Text[k] == '-')) negative = Text[k++] == '-';
    // Counts digits on both sides of the separator together: ".5" and "5." are numbers, a lone
    // separator or sign is not.
    size_t digits = 0;
    while (k < Text.size() && Text[k] >= '0' && Text[k] <= '9') plain += Text[k++], ++digits;
    if (k < Text.size() && Text[k] == Separator) {
        plain += '.';
        ++k;
        while (k < Text.size() && Text[k] >= '0' && Text[k] <= '9') plain += Text[k++], ++digits;
    }
    if (digits == 0) return false;
    bool negativeExponent = false;
    if (k < Text.size() && (Text[k] == 'E' || Text[k] == 'e')) {
        plain += 'e';
        ++k;
        if (k < Text.size() && (Text[k] == '+' || Text[k] == '-')) {
            negativeExponent = Text[k] == '-';
            plain += Text[k++];
        }
        // An exponent mark must be followed by a digit: "1E" and "1E+" are refused as a whole
        // instead of being read as 1.
        size_t exponentDigits = 0;
        while (k < Text.size() && Text[k] >= '0' && Text[k] <= '9') plain += Text[k++], ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (k != Text.size()) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    // from_chars leaves v unchanged when the result does not fit, so the value is chosen here:
    // "1E400" becomes HUGE_VAL and "1E-400" becomes 0. Both count as numbers; RunLibrary, for one,
    // passes the value on to CheckFinite, which reports an infinity as feOverflow.
    if (ec == std::errc::result_out_of_range) {
        // Too large unless the exponent or an all-zero integer part made it tiny.
        const bool tiny = negativeExponent || plain.find_first_not_of("0.") == plain.find('e');
        v = tiny ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
        return false;
    }
    Value = negative ? -v : v;
    return true;
}

// Narrows the text and leaves the reading to the overload above, with the same rules and the same
// untouched Value on failure.
bool TextToNumber(std::u16string_view Text, double& Value, char Separator)
{
    std::string narrow;
    narrow.reserve(Text.size());
    for (char16_t c : Text) {
        // Has to come before the cast: U+0131 cut to one byte would be 0x31, the digit '1', and a
        // letter would pass for a number.
        if (c > 0x7F) return false;
        narrow += static_cast<char>(c);
    }
    return TextToNumber(narrow, Value, Separator);
}

// Writes up to 15 significant digits without trailing zeros: plain notation for sizes from 1e-5 up
// to but not including 1e15, an exponent outside that. The digits are worked out with '.' and the
// decimal separator of the settings is put in last.
std::string GeneralNumberText(double Value)
{
    char buffer[64];
    const double size = std::fabs(Value);
    std::to_chars_result written;
    // Zero leaves early because the logarithm below has no value for it; negative zero compares
    // equal and also reads "0".
    if (Value == 0) return "0";
    if (size >= 1e-5 && size < 1e15) {
        // Places before the decimal mark, zero or negative for small sizes, so that 15 significant
        // digits remain. 123.456 has 3, leaving 12 decimals; 0.00123 gives floor(-2.91) + 1 = -2,
        // hence 17 decimals, two of them spent on leading zeros.
        const int integerDigits = static_cast<int>(std::floor(std::log10(size))) + 1;
        const int decimals = std::max(0, 15 - integerDigits);
        written = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed, decimals);
    } else {
        // One digit before the mark and 14 after it make the same 15 significant digits as the
        // plain notation.
        written = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::scientific, 14);
    }
    std::string text(buffer, written.ptr);
    const size_t exponent = text.find('e');
    std::string mantissa = text.substr(0, exponent);
    // Zeros are dropped only behind a decimal mark; without this test "100" would shrink to "1". A
    // mark left bare goes too, so "2.000" ends as "2".
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    std::string result = (mantissa == "-0" || mantissa.empty()) ? std::string(1, '0') : std::move(mantissa);
    if (exponent != std::string::npos) {
        // "1.5e-07" becomes "1.5E-7".
        std::string_view tail(text.c_str() + exponent + 1);
        const char sign = tail.front() == '-' ? '-' : '+';
        // A plus sign is dropped and a minus kept, and leading zeros go as long as one digit
        // remains: "1e+20" becomes "1E20".
        if (tail.front() == '-' || tail.front() == '+') tail.remove_prefix(1);
        while (tail.size() > 1 && tail.front() == '0') tail.remove_prefix(1);
        result += 'E';
        if (sign == '-') result += '-';
        result += tail;
    }
    // Replaced only now, since the trimming above looks for '.'.
    const char separator = FormatSettings().DecimalSeparator;
    for (char& c : result)
        if (c == '.') c = separator;
    return result;
}

std::u16string TextArgumentOf(double Value) { return Utf8ToUtf16(GeneralNumberText(Value)); }

// Gives the index of the first occurrence at or after From, or npos, also when From lies beyond
// the end.
size_t FindText(std::u16string_view Text, std::u16string_view Find, size_t From)
{
    // A short text is looked for by comparing it at each place, whose cost its length bounds.
    constexpr size_t LongFind = 16;
    // An empty Find also leaves here, so the search below can rely on Find[0] and on a fallback
    // table that isn't empty.
    if (Find.size() < LongFind || From > Text.size()) return Text.find(Find, From);
    // A long one by Knuth, Morris and Pratt: after a mismatch the search goes on with the
    // longest start of Find that the characters just read end with, never reading one again.
    std::vector<size_t> fallback(Find.size(), 0);
    // fallback[k] becomes the length of the longest proper start of Find that also ends at k. For
    // "ababac" the table is 0, 0, 1, 2, 3, 0: at the 'c' the match falls back from 3 to 1 to 0
    // before giving up.
    for (size_t k = 1, matched = 0; k < Find.size(); ++k) {
        while (matched > 0 && Find[k] != Find[matched]) matched = fallback[matched - 1];
        if (Find[k] == Find[matched]) ++matched;
        fallback[k] = matched;
    }
    for (size_t k = From, matched = 0; k < Text.size(); ++k) {
        while (matched > 0 && Text[k] != Find[matched]) matched = fallback[matched - 1];
        // matched reaches Find.size() only on the way out, so Find[matched] stays within bounds. k
        // is the last character of the match, hence the start is k + 1 - Find.size().
        if (Text[k] == Find[matched] && ++matched == Find.size()) return k + 1 - Find.size();
    }
    return std::u16string_view::npos;
}

std::u16string WithoutNul(std::u16string_view Text)
{
    std::u16string result;
    result.reserve(Text.size());
    for (char16_t c : Text)
        if (c != 0) result += c;
    return result;
}

// Takes a run of digits off the front of Text. With MaxDigits 4, "12345" gives 1234 and leaves
// "5". With fewer than MinDigits nothing is removed, so the caller can try another reading. A
// MaxDigits of up to 9 keeps the value within an int.
std::optional<int> TakeDigits(std::string_view& Text, size_t MinDigits, size_t MaxDigits)
{
    size_t count = 0;
    int value = 0;
    while (count < Text.size() && count < MaxDigits && IsAsciiDigit(Text[count])) value = value * 10 + (Text[count++] - '0');
    if (count < MinDigits) return std::nullopt;
    Text.remove_prefix(count);
    return value;
}

bool IsWideCellText(std::string_view Stored) noexcept
{
    return Stored.size() > 3 && Stored[0] == '|' && Stored[1] == '\\';
}

std::string PlainCellText(const std::string& Stored)
{
    return IsWideCellText(Stored) ? rtl::Utf16ToUtf8(DecodeWideCellText(Stored)) : Stored;
}

// N counts from 0 and must not be negative: 0 is A, 25 is Z, 26 is AA. ColumnOffset is the way
// back.
std::string ColumnLetters(int N)
{
    std::string letters;
    int k = N;
    do {
        letters.insert(letters.begin(), static_cast<char>('A' + k % 26));
        // The letters have no zero digit, so one is taken off at each carry. For 701: 701 % 26 =
        // 25 gives Z, 701 / 26 - 1 = 25 gives another Z, then 25 / 26 - 1 = -1 ends the loop with
        // ZZ; 702 gives AAA.
        k = k / 26 - 1;
    } while (k >= 0);
    return letters;
}

// Counts columns from 0, in either letter case, and answers -1 for an empty text, one longer than
// MaxColumnLetters, or one holding anything but letters. The length test bounds how far offset can
// grow.
int ColumnOffset(std::string_view Letters) noexcept
{
    if (Letters.empty() || Letters.size() > static_cast<size_t>(MaxColumnLetters)) return -1;
    int offset = 0;
    for (char c : Letters) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return -1;
        // Letters weigh 1 to 26, so "AA" is 1 * 26 + 1 = 27, and the final subtraction makes it
        // 26.
        offset = offset * 26 + (c - 'A' + 1);
    }
    return offset - 1;
}

// Pos is the opening quote; the result is the index of the closing one, or npos when the name
// stays open. In "'It''s'!A1" the pair at 3 and 4 is a quote of the name, and 6 is returned.
size_t QuotedNameEnd(std::string_view Formula, size_t Pos) noexcept
{
    for (size_t k = Pos + 1; k < Formula.size(); ++k) {
        if (Formula[k] != '\'') continue;
        if (k + 1 < Formula.size() && Formula[k + 1] == '\'') {
            ++k;
            continue;
        }
        return k;
    }
    return std::string_view::npos;
}

// A name of letters, digits, underscores and bytes from 0x80 up, not starting with a digit, is
// written as it is. Others, the empty name included, are quoted with inner quotes doubled, as
// QuotedNameEnd expects: "2024" becomes '2024' and "It's" becomes 'It''s'.
std::string SheetNameInFormulas(const std::string& Name)
{
    const auto bare = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
    if (!Name.empty() && !std::isdigit(static_cast<unsigned char>(Name[0])) &&
        std::all_of(Name.begin(), Name.end(), [&](char c) { return bare(static_cast<unsigned char>(c)); }))
        return Name;
    std::string quoted = "'";
    for (const char c : Name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// Reads a sheet name at Pos and returns the index just past its "!", or npos with Name empty. Name
// is the lookup form, without spaces and with doubled quotes made single: "'My Sheet'!A1" gives
// "MySheet" and 11. SpelledGridName recovers the name with its spaces.
size_t ReadGridQualifier(std::string_view Formula, size_t Pos, std::string& Name)
{
    Name.clear();
    if (Pos >= Formula.size()) return std::string_view::npos;
    if (Formula[Pos] == '\'') {
        const size_t close = QuotedNameEnd(Formula, Pos);
        if (close == std::string_view::npos || close + 1 >= Formula.size() || Formula[close + 1] != '!')
            return std::string_view::npos;
        for (size_t k = Pos + 1; k < close; ++k) {
            if (Formula[k] == ' ') continue;
            Name += Formula[k];
            // Skips the second quote of a doubled pair; QuotedNameEnd has made sure that any quote
            // before close has its partner.
            if (Formula[k] == '\'') ++k;
        }
        return Name.empty() ? std::string_view::npos : close + 2;
    }
    // Spaces are taken inside an unquoted name too, and dropped when Name is built below.
    const auto inName = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ' ' ||
               c >= 0x80;
    };
    size_t k = Pos;
    while (k < Formula.size() && inName(static_cast<unsigned char>(Formula[k]))) ++k;
    if (k == Pos || k >= Formula.size() || Formula[k] != '!') return std::string_view::npos;
    for (size_t j = Pos; j < k; ++j)
        if (Formula[j] != ' ') Name += Formula[j];
    return Name.empty() ? std::string_view::npos : k + 1;
}

namespace {

// Each grid name before a "!" outside the formula's texts: Each(Start, After, Name) is given where
// the name is written, where the reference goes on past its "!" and the name as grids are known
// by it; Each answers false to stop.
template <class F>
void ForEachGridQualifier(std::string_view Formula, F Each)
{
    // Unlike the set in ReadGridQualifier this one has no space, as it decides where a word
    // begins, not how far a name may run.
    const auto inWord = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
    };
    bool inText = false;
    for (size_t k = 0; k < Formula.size(); ++k) {
        const char c = Formula[k];
        // A doubled quote inside a text flips the state twice, so the scan stays in the text.
        if (c == '"') inText = !inText;
        // The reference error #REF! names no grid REF.
        const bool startsName = c == '\'' || (inWord(static_cast<unsigned char>(c)) &&
                                               (k == 0 || (!inWord(static_cast<unsigned char>(Formula[k - 1])) &&
                                                           Formula[k - 1] != '#')));
        if (inText || !startsName) continue;
        std::string name;
        const size_t after = ReadGridQualifier(Formula, k, name);
        if (after == std::string_view::npos) {
            // A quote that opens no grid name (a stray one) is passed over with what it holds.
            if (c == '\'') k = std::min(QuotedNameEnd(Formula, k), Formula.size() - 1);
            continue;
        }
        if (!Each(k, after, name)) return;
        // Moves to the "!", so the loop goes on with the reference itself and never looks for
        // names inside the qualifier, where a quoted name may hold '"'.
        k = after - 1;
    }
}

// The end of the cell or range reference at Pos ($A$1, B2:C3, #REF!); Pos when there is none.
size_t ReferenceEnd(std::string_view Formula, size_t Pos)
{
    constexpr std::string_view deleted = "#REF!";
    if (Formula.substr(Pos).starts_with(deleted)) return Pos + deleted.size();
    // A cell needs both letters and digits, each with an optional "$" before it; otherwise the
    // start is handed back, meaning no cell.
    const auto cellEnd = [&Formula](size_t At) {
        size_t k = At;
        if (k < Formula.size() && Formula[k] == '$') ++k;
        const size_t letters = k;
        while (k < Formula.size() && std::isalpha(static_cast<unsigned char>(Formula[k]))) ++k;
        if (k == letters) return At;
        if (k < Formula.size() && Formula[k] == '$') ++k;
        const size_t digits = k;
        while (k < Formula.size() && std::isdigit(static_cast<unsigned char>(Formula[k]))) ++k;
        return k == digits ? At : k;
    };
    // A colon counts only with a cell after it: "B2:C3" ends after C3, but "B2:SUM(" ends after
    // B2.
    const size_t first = cellEnd(Pos);
    if (first == Pos || first >= Formula.size() || Formula[first] != ':') return first;
    const size_t second = cellEnd(first + 1);
    return second == first + 1 ? first : second;
}

} // namespace

namespace {

// The grid's name a qualifier from Start to After (past its "!") spells: a quoted name without
// its quotes, a quote doubled in it once.
std::string SpelledGridName(std::string_view Formula, size_t Start, size_t After)
{
    // After - 1 is the "!", so the piece holds the name alone, with its quotes if it has them.
    // Spaces stay, which makes this the form to show to a user.
    const std::string_view spelled = Formula.substr(Start, After - 1 - Start);
    if (spelled.front() != '\'') return std::string(spelled);
    std::string name;
    for (size_t j = 1; j + 1 < spelled.size(); ++j) {
        name += spelled[j];
        if (spelled[j] == '\'') ++j;
    }
    return name;
}

} // namespace

// Known is compared with names as ReadGridQualifier gives them, so it must be in that form,
// without spaces. Renaming Old to "New Name" turns "=Old!A1+1" into "='New Name'!A1+1"; quoted
// texts stay as they are.
std::string WithGridRenamed(std::string_view Formula, std::string_view Known, const std::string& NewName)
{
    const std::string written = SheetNameInFormulas(NewName);
    std::string out;
    size_t copied = 0;
    ForEachGridQualifier(Formula, [&](size_t Start, size_t After, const std::string& Name) {
        if (SameText(Name, Known)) {
            out.append(Formula.substr(copied, Start - copied)).append(written);
            // Stops short of the "!", which is then copied along with the reference after it.
            copied = After - 1;
        }
        return true;
    });
    return out.append(Formula.substr(copied));
}

// The name comes back as spelled in the formula, spaces included, while Known is asked with the
// form without spaces. Empty when no unknown grid is named.
std::string FirstUnknownGrid(std::string_view Formula, const std::function<bool(const std::string&)>& Known)
{
    std::string unknown;
    ForEachGridQualifier(Formula, [&](size_t Start, size_t After, const std::string& Name) {
        if (Known(Name)) return true;
        unknown = SpelledGridName(Formula, Start, After);
        return false;
    });
    return unknown;
}

bool ReadsUnknownGrid(std::string_view Formula, const std::function<bool(const std::string&)>& Known)
{
    bool reads = false;
    ForEachGridQualifier(Formula, [&](size_t, size_t After, const std::string& Name) {
        // A reference already written as #REF! reads nothing, so its unknown grid does not count.
        // The scan stops at the first true, so a later known grid cannot overwrite the answer.
        reads = !Known(Name) && !Formula.substr(After).starts_with("#REF!");
        return !reads;
    });
    return reads;
}

// The counterpart of ReadsUnknownGrid: it looks just at qualifiers followed by #REF!, and returns
// the first unknown name among them, or an empty text.
std::string UnknownGridOfDeletedReference(std::string_view Formula,
                                          const std::function<bool(const std::string&)>& Known)
{
    std::string unknown;
    ForEachGridQualifier(Formula, [&](size_t Start, size_t After, const std::string& Name) {
        if (!Formula.substr(After).starts_with("#REF!") || Known(Name)) return true;
        unknown = SpelledGridName(Formula, Start, After);
        return false;
    });
    return unknown;
}

bool NamesAnotherWorkbook(std::string_view Formula)
{
    bool found = false;
    ForEachGridQualifier(Formula, [&found](size_t, size_t, const std::string& Name) {
        // A closing bracket must follow the opening one, as in '[Book1]Sheet1'!A1.
        const size_t open = Name.find('[');
        found = open != std::string::npos && Name.find(']', open) != std::string::npos;
        return !found;
    });
    return found;
}

bool HoldsDeletedReference(std::string_view Formula)
{
    bool inText = false;
    for (size_t k = 0; k < Formula.size(); ++k) {
        // Inside a quoted text #REF! is ordinary characters, so ="#REF!" holds no deleted
        // reference.
        if (Formula[k] == '"') inText = !inText;
        if (!inText && Formula.substr(k).starts_with("#REF!")) return true;
    }
    return false;
}

// "=Gone!B2:C3+1" becomes "=#REF!+1" when Gone is unknown; references to known grids are copied
// unchanged.
std::string WithUnknownGridReferencesAsErrors(std::string_view Formula,
                                              const std::function<bool(const std::string&)>& Known)
{
    std::string out;
    size_t copied = 0;
    ForEachGridQualifier(Formula, [&](size_t Start, size_t After, const std::string& Name) {
        if (Known(Name)) return true;
        out.append(Formula.substr(copied, Start - copied));
        out += "#REF!";
        // Leaves out the reference together with its qualifier. ReferenceEnd also takes in a #REF!
        // standing there, so "Gone!#REF!" does not turn into a doubled error.
        copied = ReferenceEnd(Formula, After);
        return true;
    });
    return out.append(Formula.substr(copied));
}

// Hands Test the word directly before each opening parenthesis and stops at the first refusal.
// "=IF(A1>0,SUM(B1),0)" asks for IF, then SUM; a formula that calls nothing gives true.
bool EveryFunctionCalled(std::string_view Formula, const std::function<bool(const std::string&)>& Test)
{
    const auto isWordChar = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               static_cast<unsigned char>(c) >= 0x80;
    };
    // Holds the quote that opened the stretch, so an apostrophe within a text does not end it, nor
    // a '"' within a sheet name.
    char quote = 0;
    size_t wordStart = std::string_view::npos;
    for (size_t k = 0; k < Formula.size(); ++k) {
        const char c = Formula[k];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            wordStart = std::string_view::npos;
        } else if (isWordChar(c)) {
            if (wordStart == std::string_view::npos) wordStart = k;
        } else {
            if (c == '(' && wordStart != std::string_view::npos &&
                !Test(std::string(Formula.substr(wordStart, k - wordStart))))
                return false;
            wordStart = std::string_view::npos;
        }
    }
    return true;
}

void ForEachCallMark(std::string_view Formula, const std::function<bool(size_t, TCallMark)>& Each)
{
    // Where the comma is the decimal separator, "1,5" is one number and only ';' parts arguments;
    // elsewhere both do.
    const bool commaSeparates = FormatSettings().DecimalSeparator != ',';
    char quote = 0;
    for (size_t k = 0; k < Formula.size(); ++k) {
        const char c = Formula[k];
        if (quote) {
            // A doubled quote closes and opens again: one quote of the text or name.
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            if (!Each(k, TCallMark::Open)) return;
        } else if (c == ')') {
            if (!Each(k, TCallMark::Close)) return;
        } else if (c == ';' || (c == ',' && commaSeparates)) {
            if (!Each(k, TCallMark::Separator)) return;
        }
    }
}

namespace {

// Where the parenthesis opening at Formula[Open] closes, quoted texts and sheet names aside; npos
// when it does not.
size_t ClosingParenthesis(std::string_view Formula, size_t Open)
{
    int depth = 0;
    size_t close = std::string_view::npos;
    // The scan starts at the opening parenthesis itself, which takes depth to 1. The || lets
    // --depth run for closing marks alone, and positions count from Open, hence the sum below.
    ForEachCallMark(Formula.substr(Open), [&](size_t Pos, TCallMark Mark) {
        if (Mark == TCallMark::Open) ++depth;
        if (Mark != TCallMark::Close || --depth != 0) return true;
        close = Open + Pos;
        return false;
    });
    return close;
}

std::string_view Trimmed(std::string_view Text)
{
    const size_t first = Text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

// The name whose value is the whole formula and what follows it: the call's parenthesised
// arguments, or nothing for a constant. An empty name when the formula is neither.
struct TOutermost {
    // Both are views into the formula passed to Outermost and last no longer than its text.
    std::string_view Name;
    std::string_view Parenthesised;
};

// "=(SUM(A1;B1))" gives SUM and "(A1;B1)". The name is not looked up, so A1 alone comes back as a
// name with nothing after it.
TOutermost Outermost(std::string_view Formula)
{
    if (Formula.starts_with('=')) Formula.remove_prefix(1);
    Formula = Trimmed(Formula);
    // A pair is taken off only when the first parenthesis closes at the very end: "(A1)+(B1)"
    // keeps its own, and is then refused for not starting with a letter.
    while (Formula.starts_with('(') && ClosingParenthesis(Formula, 0) == Formula.size() - 1)
        Formula = Trimmed(Formula.substr(1, Formula.size() - 2));
    size_t end = 0;
    while (end < Formula.size() && (IsAsciiLetter(Formula[end]) || IsAsciiDigit(Formula[end]) || Formula[end] == '_'))
        ++end;
    if (end == 0 || !IsAsciiLetter(Formula[0])) return {};
    const std::string_view rest = Trimmed(Formula.substr(end));
    // In "SUM(A1)+1" the parenthesis closes before the end, so SUM is not the whole formula and
    // the result is empty.
    if (!rest.empty() && (rest.front() != '(' || ClosingParenthesis(rest, 0) != rest.size() - 1)) return {};
    return {Formula.substr(0, end), rest};
}

} // namespace

std::string OutermostName(std::string_view Formula) { return std::string(Outermost(Formula).Name); }

// No value means the formula isn't a single call, while "NOW()" gives an empty list. Left out
// arguments stay as empty entries: "IF(A1;;2)" has three. The views point into Formula, which must
// outlive them.
std::optional<std::vector<std::string_view>> OutermostCallArguments(std::string_view Formula)
{
    const std::string_view call = Outermost(Formula).Parenthesised;
    if (call.empty()) return std::nullopt;
    const std::string_view inside = call.substr(1, call.size() - 2);
    std::vector<std::string_view> arguments;
    if (Trimmed(inside).empty()) return arguments;
    // Separators count at depth 0 only, so "SUM(MAX(A1;B1);C1)" gives "MAX(A1;B1)" and "C1".
    int depth = 0;
    size_t start = 0;
    ForEachCallMark(inside, [&](size_t Pos, TCallMark Mark) {
        if (Mark == TCallMark::Open) ++depth;
        else if (Mark == TCallMark::Close) --depth;
        else if (depth == 0) {
            arguments.push_back(Trimmed(inside.substr(start, Pos - start)));
            start = Pos + 1;
        }
        return true;
    });
    // No separator follows the last argument, so it is added after the scan.
    arguments.push_back(Trimmed(inside.substr(start)));
    return arguments;
}

namespace {

// The two corners of a range written without its sheet, and where they start in it.
struct TCorners {
    size_t Start = 0;
    std::string_view First, Second;
};

std::optional<TCorners> CornersOf(std::string_view Range)
{
    TCorners corners;
    // The last "!" is taken because a quoted sheet name may hold one; searching for the colon from
    // Start likewise passes over a colon in the name.
    if (const size_t bang = Range.rfind('!'); bang != std::string_view::npos) corners.Start = bang + 1;
    const size_t colon = Range.find(':', corners.Start);
    if (colon == std::string_view::npos) return std::nullopt;
    corners.First = Range.substr(corners.Start, colon - corners.Start);
    corners.Second = Range.substr(colon + 1);
    return corners;
}

// Whether a corner is some characters Is takes, "$" marks apart.
template <typename F>
bool AllOf(std::string_view Corner, F Is)
{
    // Stays false for an empty corner or one of "$" marks alone, which lets WholeLinesAsCells call
    // back() on a corner that passed.
    bool some = false;
    for (const char c : Corner) {
        if (c == '$') continue;
        if (!Is(c)) return false;
        some = true;
    }
    return some;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool IsWholeRowsRange(std::string_view Range) noexcept
{
    const std::optional<TCorners> corners = CornersOf(Range);
    return corners && AllOf(corners->First, IsDigit) && AllOf(corners->Second, IsDigit);
}

// Writes whole rows or columns as a cell range up to the workbook's limits, keeping the sheet and
// the "$" marks: "Data!$B:C" becomes "Data!$B1:C" followed by WorkbookRows. Mixed corners such as
// "A:5", or a range without a colon, give no value.
std::optional<std::string> WholeLinesAsCells(std::string_view Range)
{
    const std::optional<TCorners> corners = CornersOf(Range);
    if (!corners) return std::nullopt;
    const std::string sheet(Range.substr(0, corners->Start));
    // AllOf must come before back(), which needs a character to look at. A trailing "$", as in
    // "2$:5", is refused because AllOf skips the marks wherever they stand. ColumnLetters counts
    // from 0, hence WorkbookColumns - 1 for the last column.
    if (AllOf(corners->First, IsDigit) && AllOf(corners->Second, IsDigit) && corners->First.back() != '$' &&
        corners->Second.back() != '$')
        return sheet + "A" + std::string(corners->First) + ":" + ColumnLetters(WorkbookColumns - 1) +
               std::string(corners->Second);
    if (!AllOf(corners->First, IsLetter) || !AllOf(corners->Second, IsLetter) || corners->First.back() == '$' ||
        corners->Second.back() == '$')
        return std::nullopt;
    return sheet + std::string(corners->First) + "1:" + std::string(corners->Second) + std::to_string(WorkbookRows);
}

} // namespace spreadsheet

// With ',' for decimals and '.' for thousands, "1.234,5" becomes "1234.5". Other characters pass
// through unchecked, so the result need not be a number.
std::string DotDecimalText(std::string_view Text)
{
    const TFormatSettings& settings = FormatSettings();
    std::string result;
    result.reserve(Text.size());
    for (char c : Text) {
        // Tested first, so a character set as both separators counts as the decimal one.
        if (c == settings.DecimalSeparator)
            result += '.';
        else if (c != settings.ThousandSeparator)
            result += c;
    }
    return result;
}
