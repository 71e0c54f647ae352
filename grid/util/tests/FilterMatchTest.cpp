// The filter condition language.
#include "grid/util/FilterMatch.h"

#include "grid/util/tests/LocaleScope.h"
#include "grid/util/tests/PythonPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <vector>

using grid::test::LocaleScope;

namespace {

// Puts filter conditions to values and checks the answers, mostly from tables that ExpectAll runs
// through MatchFilterTerm or MatchFilterExpr. Hand-picked rows settle what wildcards, comparisons,
// quotes and groups mean. Random patterns are checked against Python's fnmatch, and random
// decimals against the matcher's own general reading. Numbers and dates are read by the locale's
// separators and date order, so the tests that compare them hold a LocaleScope while they match.
struct Case {
    const char* condition;
    const char* value;
    bool caseSensitive;
    bool matches;
};

// Both match functions have the same signature, so one table can be run through each of them. A
// failed row does not stop the rest, and its message carries the condition, the value and the case
// flag that tell it from the other rows.
void ExpectAll(std::initializer_list<Case> cases, bool (*match)(std::string_view, std::string_view, bool))
{
    for (const auto& c : cases)
        EXPECT_EQ(match(c.condition, c.value, c.caseSensitive), c.matches)
            << '"' << c.condition << "\" on \"" << c.value << "\" case " << c.caseSensitive;
}

} // namespace

TEST(FilterMatch, Wildcards)
{
    // A ? takes a whole character, so it covers the two bytes of é, and case is ignored for é as
    // well as for plain letters. a*a needs two letters, since one cannot serve both ends. A lone *
    // accepts an empty value, whereas an empty condition accepts nothing else.
    ExpectAll({{"abc*", "ABCDEF", false, true},
               {"abc*", "ABCDEF", true, false},
               {"!abc", "abd", true, true},
               {"!abc", "abc", true, false},
               {"a?c", "abc", true, true},
               {"a?c", "ac", true, false},
               {"a?c", "aéc", true, true},
               {"é*", "ÉCOLE", false, true},
               {"é*", "ÉCOLE", true, false},
               {"a*a", "a", true, false},
               {"a**b", "ab", true, true},
               {"*", "", true, true},
               {"*ab*", "xxabyy", true, true},
               {"*ab*", "xxaxby", true, false},
               {"\"a\"", "a", true, true},
               {"", "", true, true},
               {"", "x", true, false}},
              MatchFilterTerm);
}

TEST(FilterMatch, WildcardsAgreeWithPythonFnmatch)
{
    // The fixed seed makes a failing run repeatable.
    std::mt19937 random(20111231);
    const auto randomText = [&](std::string_view alphabet, int maxLength) {
        // The length may be 0, so empty patterns and empty values come up too.
        std::string text(std::uniform_int_distribution<int>(0, maxLength)(random), ' ');
        for (char& c : text)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        return text;
    };
    std::string pairs;
    std::string ours;
    for (int i = 0; i < 400; ++i) {
        // The alphabet keeps to signs that both languages read alike. A [ would open a set in
        // fnmatch, and a leading ! would turn the filter's answer round.
        const std::string pattern = randomText("ab*?", 6);
        const std::string value = randomText("ab", 7);
        // Neither alphabet holds a blank, so the one between them parts each line in two even when
        // the pattern or the value is empty.
        pairs += pattern + ' ' + value + '\n';
        ours += MatchFilterTerm(pattern, value, true) ? '1' : '0';
    }
    // Each line ends in a newline, so the split leaves an empty last piece, which [:-1] drops.
    const std::string script = R"(
import sys, fnmatch
for line in sys.stdin.read().split('\n')[:-1]:
    pattern, value = line.split(' ')
    sys.stdout.write('1' if fnmatch.fnmatchcase(value, pattern) else '0')
)";
    // Both strings hold one digit for each pair, so the place of the first difference is the index
    // of the pair.
    EXPECT_EQ(grid::test::RunPython(script, pairs), ours);
}

// Patterns of long runs as well as short ones, "?" among them, on values made from them
// and then sometimes changed in one place, so that most near-misses are tried: in plain
// ASCII, which is compared byte by byte, and with a letter of two bytes, which "?" takes whole.
TEST(FilterMatch, LongWildcardPatternsAgreeWithPythonFnmatch)
{
    const unsigned seed = 20261218;
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (const std::string other : {"b", "\xC3\xA9"}) {
        // One letter in four is the other one, which gives long runs of a with few breaks, where a
        // search for a literal run finds many false starts.
        const auto letter = [&] { return pick(0, 3) == 0 ? other : std::string("a"); };
        std::string pairs;
        std::string ours;
        for (int i = 0; i < 400; ++i) {
            std::string pattern;
            // One entry for each character, not each byte, so that a later change swaps é whole
            // and the text stays valid UTF-8.
            std::vector<std::string> value;
            // Each piece adds to the pattern and adds to the value something that piece accepts,
            // so before any change the value is sure to match.
            for (int piece = pick(1, 6); piece > 0; --piece) {
                switch (pick(0, 3)) {
                case 0:
                    pattern += '*';
                    // Between 0 and 30 letters for the star to cover, so it is also tried on
                    // nothing.
                    for (int k = pick(0, 30); k > 0; --k)
                        value.push_back(letter());
                    break;
                case 1: pattern += '?'; value.push_back(letter()); break;
                // Two of the four picks land here, so about half of the pieces are literal runs of
                // 1 to 40 letters.
                default:
                    for (int k = pick(1, 40); k > 0; --k) {
                        value.push_back(letter());
                        pattern += value.back();
                    }
                }
            }
            // About half of the values get one character swapped. That need not break the match,
            // because the place may lie under a * or a ?, so the expected answer comes from Python
            // and is not assumed.
            if (!value.empty() && pick(0, 1) == 0) {
                std::string& changed = value[static_cast<size_t>(pick(0, static_cast<int>(value.size()) - 1))];
                changed = changed == "a" ? other : "a";
            }
            std::string text;
            for (const std::string& c : value)
                text += c;
            pairs += pattern + ' ' + text + '\n';
            // Even rounds match the text as it is; odd rounds match it in capitals and ignore
            // case.
            const bool caseSensitive = i % 2 == 0;
            std::string upper = text;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // Python is given the lower-case text in both kinds of round, because a match that
            // ignores case must give the same answer for the capitals.
            ours += MatchFilterTerm(pattern, caseSensitive ? text : upper, caseSensitive) ? '1' : '0';
        }
        // Decoding the raw bytes as UTF-8 makes ? count characters in Python whatever encoding its
        // standard input would take.
        const std::string script = R"(
import sys, fnmatch
for line in sys.stdin.buffer.read().decode('utf-8').split('\n')[:-1]:
    pattern, value = line.split(' ')
    sys.stdout.write('1' if fnmatch.fnmatchcase(value, pattern) else '0')
)";
        EXPECT_EQ(grid::test::RunPython(script, pairs), ours) << "seed " << seed << ", letters a and " << other;
    }
}

// "=x" and "<>x" compare numbers and dates by value and texts by the pattern; a plain
// value, "!", wildcards and the comparisons keep their meaning beside them.
TEST(FilterMatch, EqualAndNotEqual)
{
    const LocaleScope dayFirst('.', ',', '/', ':', "dd/mm/yyyy");
    // A lone <> means not empty and a lone = means empty. After = or <> a ! is an ordinary
    // character, as is the = inside a=b, and a backslash keeps a leading = as text. 0.0 and -0
    // both equal 0 by value, while an empty value is no number and so differs from 0.
    const std::initializer_list<Case> cases = {
        {"<>0", "3", false, true},          {"<>0", "0", false, false},      {"<>0", "0.0", false, false},
        {"<>0", "", false, true},           {"<>0", "x", false, true},       {"=0", "0", false, true},
        {"=0", "-0", false, true},          {"=0", "", false, false},        {"0", "0", false, true},
        {"=apple", "APPLE", false, true},   {"=apple", "APPLE", true, false}, {"=apple", "apples", false, false},
        {"<>", "", false, false},           {"<>", "x", false, true},        {"=", "", false, true},
        {"=", "x", false, false},           {"<>ap*", "apple", false, false}, {"<>ap*", "pear", false, true},
        {"=a?c", "abc", true, true},        {"=\"a b\"", "a b", true, true}, {"<>1/1/2011", "01/01/2011", false, false},
        {"<>1/1/2011", "2/1/2011", false, true}, {"=!a", "!a", true, true}, {"<>!a", "a", true, true},
        {"!0", "0", false, false},          {"!0", "1", false, true},        {">=0", "0", false, true},
        {"<0", "-1", false, true},          {"a=b", "a=b", true, true},      {"\\=x", "=x", true, true},
    };
    // Each row is a single term, so the term function and the expression function have to agree on
    // the whole table.
    ExpectAll(cases, MatchFilterTerm);
    ExpectAll(cases, MatchFilterExpr);
    // These rows join terms with operators and a group, so they go through the expression function
    // alone.
    ExpectAll({{"<>5&<>7", "6", false, true},
               {"<>5&<>7", "7", false, false},
               {"=5|=7", "7", false, true},
               {"(<>a)&b*", "b", true, true}},
              MatchFilterExpr);
}

// A date in a condition, in the locale's order or year first, compares by value with a date
// cell, whether the cell holds its serial number (as a workbook stores dates) or a date's
// text; a text that is no date in the locale still compares by its characters.
TEST(FilterMatch, DatesCompareByValueWithSerialsAndDateTexts)
{
    // 46037 is 2026-01-15, 46054 2026-02-01, 46091 2026-03-10 and 46134 2026-04-22.
    const std::initializer_list<Case> monthFirstCases = {
        {">2/1/2026", "46037", false, false},        {">2/1/2026", "46091", false, true},
        {">=2/1/2026", "46054", false, true},        {"<3/15/2026", "46091", false, true},
        {">2026-03-01", "46037", false, false},      {">2026-03-01", "46091", false, true},
        {"=2026-01-15", "46037", false, true},       {"<>2026-01-15", "46037", false, false},
        {"=2026-01-15", "1/15/2026", false, true},   {">2026-03-01", "2026-03-10", false, true},
        {">2026-03-01", "2026-02-10", false, false}, {">46054", "2026-03-10", false, true},
        {">46054", "2026-01-15", false, false},      {"=46037", "2026-01-15", false, true},
        {">15/3/2026", "46037", false, true},        {"<15/3/2026", "46037", false, false},
        {"=2026-13-45", "2026-13-45", false, true},  {">2026-03-01", "x", false, true},
    };
    {
        // The block ends this scope before the day-first one begins, so the two settings never
        // overlap.
        const LocaleScope monthFirst('.', ',', '/', ':', "m/d/yyyy");
        // With the month first, 15/3/2026 is no date, so it is compared as text: 46037 is above it
        // because 4 sorts after 1. In the same way 2026-13-45 equals only its own characters.
        ExpectAll(monthFirstCases, MatchFilterTerm);
        ExpectAll(monthFirstCases, MatchFilterExpr);
    }
    const LocaleScope dayFirst('.', ',', '/', ':', "dd/mm/yyyy");
    // Read day first, 15/3/2026 is 15 March, which falls between 46091 (10 March) and 46134 (22
    // April). 2/1/2026 turns from 1 February into 2 January, so 46037 (15 January) now lies after
    // it.
    ExpectAll({{">15/3/2026", "46091", false, false},
               {">15/3/2026", "46134", false, true},
               {">2/1/2026", "46037", false, true},
               {"=2026-01-15", "15/01/2026", false, true}},
              MatchFilterTerm);
}

// One condition asked of value after value is read once; a condition of another text or case,
// or the settings it was read under changed, is read afresh.
TEST(FilterMatch, AConditionAskedAgainIsReadAgainWhereItsReadingChanged)
{
    // Stays in force round the inner scope, whose end has to bring these settings back for the
    // last check.
    const auto dayFirst = std::make_unique<LocaleScope>(',', '.', '/', ':', "dd/mm/yyyy");
    EXPECT_TRUE(MatchFilterExpr(">1,5", "2", false));
    EXPECT_TRUE(MatchFilterExpr(">2/1/2011", "1/2/2011", false)) << "1 February is after 2 January";
    // This condition and the next differ in the case flag alone, so a reading kept by its text
    // only would answer the second one wrongly.
    EXPECT_TRUE(MatchFilterExpr("=abc", "ABC", false));
    EXPECT_FALSE(MatchFilterExpr("=abc", "ABC", true));
    EXPECT_FALSE(MatchFilterTerm("a|b", "a", true)) << "a term reads | as a character";
    EXPECT_TRUE(MatchFilterExpr("a|b", "a", true));
    {
        // The conditions are the same texts as above, so a reading kept from the outer settings
        // would still answer true here.
        const LocaleScope pointFirst('.', ',', '/', ':', "m/d/yyyy");
        EXPECT_FALSE(MatchFilterExpr(">1,5", "2", false)) << "1,5 is fifteen";
        EXPECT_FALSE(MatchFilterExpr(">2/1/2011", "1/2/2011", false)) << "2 January is before 1 February";
    }
    // The comma marks decimals again, so 2 is above one and a half; a reading kept from the inner
    // scope would set it against fifteen.
    EXPECT_TRUE(MatchFilterExpr(">1,5", "2", false));
}

TEST(FilterMatch, Comparisons)
{
    const LocaleScope dayFirst('.', ',', '/', ':', "dd/mm/yyyy");
    // Several rows come out right only by value. As text 10 would sort below 5, and 31/12/2010
    // would sort above 1/1/2011. The comma groups thousands here, so the bound 1,000 is one
    // thousand and 1001 passes. Comparisons joined by & or ^ are decided by the term function
    // itself.
    ExpectAll({{">5", "10", false, true},
               {">5", "3", false, false},
               {">=5", "5", false, true},
               {"<5", "10", false, false},
               {"<=1e3", "1000", false, true},
               {">=5&<=10", "5", false, true},
               {">=5&<=10", "7", false, true},
               {">=5&<=10", "10", false, true},
               {">=5&<=10", "11", false, false},
               {"<3^>8", "9", false, true},
               {"<3^>8", "5", false, false},
               {">b", "c", false, true},
               {">b", "a", false, false},
               {">\"a b\"", "A C", false, true},
               {">1/1/2011", "2/1/2011", false, true},
               {">1/1/2011", "31/12/2010", false, false},
               {">1,000", "1001", false, true}},
              MatchFilterTerm);
}

TEST(FilterMatch, Expressions)
{
    const LocaleScope dayFirst('.', ',', '/', ':', "dd/mm/yyyy");
    // No operator binds tighter than another: a|b&c is read from the left as (a|b)&c, so a alone
    // fails, though it would pass if & went first. The ; and ^ rows act as |, and an empty side of
    // | accepts an empty value. Unquoted blanks vanish from the condition but not from the value,
    // so a lone = refuses a value of one blank.
    ExpectAll({{"=abc", "abc", true, true},
               {"=abc", "abcd", true, false},
               {">=5&<=10", "7", false, true},
               {">=5&<=10", "11", false, false},
               {"(a|b)&c*", "c", true, false},
               {"(a*|b*)&*c", "abc", true, true},
               {"(a*|b*)&*c", "bc", true, true},
               {"(a*|b*)&*c", "cc", true, false},
               {"a|b&c", "a", true, false},
               {"a|", "a", true, true},
               {"a|", "", true, true},
               {"a|", "b", true, false},
               {"a b", "ab", true, true},
               {"\"a b\"", "a b", true, true},
               {"a;b", "b", true, true},
               {"a^b", "b", true, true},
               {" =x ", "x", true, true},
               {"=", "", true, true},
               {"=", "x", true, false},
               {"=", " ", true, false}},
              MatchFilterExpr);
}

// Conditions made only of number comparisons read plain decimals directly;
// any other value takes the general reading.
TEST(FilterMatch, NumberRanges)
{
    const LocaleScope dayFirst('.', ',', '/', ':', "dd/mm/yyyy");
    // Bounds are exact at both ends: 500 fails >500 and passes >=500. The values 6e2 and 600 after
    // a blank are no plain decimals but still count as 600, and 1,000 is one thousand, which <1000
    // shuts out. In >5* the star makes the operand text, and 7 sorts after it.
    ExpectAll({{">500&<1000", "500", false, false},
               {">500&<1000", "500.01", false, true},
               {">500&<1000", "999.999", false, true},
               {">500&<1000", "1000", false, false},
               {">500&<1000", "-700", false, false},
               {">500&<1000", "0700", false, true},
               {">500&<1000", "12345678901234567890", false, false},
               {">500&<1000", "6e2", false, true},
               {">500&<1000", " 600", false, true},
               {">500&<1000", "1,000", false, false},
               {">500&<1000", "abc", false, false},
               {">=-2.5&<=-2.5", "-2.5", false, true},
               {">=500&<=1000", "500", false, true},
               {">=500&<=1000", "1000", false, true},
               {">=500&<=1000", "1000.001", false, false},
               {">=500&<=1000", "499.999", false, false},
               {">=500|<10", "9.5", false, true},
               {"<0|>10", "-0.5", false, true},
               {"<0|>10", "5", false, false},
               {"(>1&<3)|>=10", "10", false, true},
               {"(>1&<3)|>=10", "3", false, false},
               {">5*", "7", false, true}},
              MatchFilterExpr);
    // With "-" between the parts of a date, a negative number is still one.
    const LocaleScope dashDates('.', ',', '-', ':', "yyyy-mm-dd");
    // -2.5 lies between -10 and -1 while -0.5 does not, so the sign must survive even though the
    // date separator is the same character.
    ExpectAll({{"<0", "-5", false, true}, {">-10&<-1", "-2.5", false, true}, {">-10&<-1", "-0.5", false, false}},
              MatchFilterExpr);
    // Where "." groups thousands, "600.000" is six hundred thousand.
    const LocaleScope german(',', '.', '.', ':', "dd.mm.yyyy");
    // The comma marks decimals here, so 600,5 lies in the range, while 1.000 is one thousand and
    // falls on the excluded upper bound.
    ExpectAll({{">500&<1000", "600.000", false, false},
               {">500&<1000", "600,5", false, true},
               {">500&<1000", "750", false, true},
               {">500&<1000", "1.000", false, false}},
              MatchFilterExpr);
    // Where "-" groups thousands, "-700" is not read as a negative number.
    const LocaleScope dashGroups('.', '-', '/', ':', "m/d/yyyy");
    // Without its grouping mark -700 reads as 700, which lies between the bounds.
    ExpectAll({{">500&<1000", "-700", false, true}, {">500&<1000", "700.5", false, true}}, MatchFilterExpr);
}

// A number range on a plain decimal decides as the full reading of both
// does, including where the digits round onto a bound: each condition below
// is one term, which MatchFilterTerm reads the general way.
TEST(FilterMatch, NumberRangesDecideAsTheFullReading)
{
    const LocaleScope dayFirst('.', ',', '/', ':', "dd/mm/yyyy");
    // A double near 500 has steps of about 0.00000000000006, so 500.00000000000001 rounds to
    // exactly 500 and fails >500, while 500.0000000000001 stays above it. Likewise
    // 2.9999999999999999 rounds to 3 and fails <3, but with one 9 fewer it stays below.
    ExpectAll({{">500", "500.00000000000001", false, false},
               {">=500", "500.00000000000001", false, true},
               {">500", "500.0000000000001", false, true},
               {"<3", "2.9999999999999999", false, false},
               {"<3", "2.999999999999999", false, true},
               {"<=0", "-0", false, true},
               {"<0", "-0.0", false, false},
               {">-1&<0", "-0.5", false, true},
               {">-1&<0", "-1.0", false, false},
               {">2.5&<3", "2.5", false, false},
               {">2.5&<3", "2.50000000000001", false, true},
               {">=0.1", "0.1", false, true},
               {">0.1", "0.1", false, false},
               {">500&<1000", "00000000000000600.5", false, true},
               {">=499.99999999999999999", "500", false, true},
               {">=123456789012345&<123456789012346", "123456789012345.5", false, true}},
              MatchFilterExpr);

    const std::vector<std::string> bounds = {"500", "1000", "0", "-0", "2.5", "-2.5", "0.1", "1e3",
                                             "499.99999999999999999", "123456789012345", "1234567890123456"};
    // Eleven bounds with four signs each give 44 conditions, and the five ranges added below make
    // 49.
    std::vector<std::string> conditions;
    for (const std::string& bound : bounds)
        for (const char* sign : {">", ">=", "<", "<="}) conditions.push_back(sign + bound);
    conditions.insert(conditions.end(), {">500&<1000", ">=500&<=1000", ">-1&<0", ">=-2.5&<2.5", ">0.1&<=2.5"});
    // Values near the bounds: integer parts beside them, fractions of 9s and
    // 0s that round onto the next integer or not, signs, leading zeros and
    // texts that are no plain decimal.
    std::vector<std::string> values = {"+5", "6e2", "1,000", "1,000.5", " 600", "600 ", ".5", "5.", "-", "", "abc",
                                       "12345678901234567890", "1" + std::string(400, '0'), "0700", "-0"};
    // The sequence of mt19937 is set by the C++ standard and only remainders are taken from it, so
    // the same values come up with any standard library.
    std::mt19937 random(1000);
    const std::vector<std::string> integers = {"0", "1", "2", "3", "499", "500", "999", "1000",
                                               "123456789012344", "123456789012345", "1234567890123456"};
    for (int i = 0; i < 3000; ++i) {
        std::string value = random() % 4 == 0 ? "-" : "";
        if (random() % 8 == 0) value += "00";
        value += integers[random() % integers.size()];
        // From 0 to 19 digits: none leaves a bare integer without a point, and the longest go well
        // past what a double can hold.
        if (const unsigned digits = random() % 20; digits > 0) {
            value += '.';
            const char run = random() % 2 ? '9' : '0';
            // Five digits in six repeat the run and the rest are random. A long run of 9s after
            // 499 therefore often rounds up to 500, and a run of 0s often rounds back onto the
            // integer.
            for (unsigned d = 0; d < digits; ++d) value += random() % 6 ? run : static_cast<char>('0' + random() % 10);
        }
        values.push_back(value);
    }
    // The general reading serves as the expected answer, so no result has to be worked out by
    // hand. The assertion stops at the first difference, since one fault could otherwise print a
    // message for thousands of pairs.
    for (const std::string& condition : conditions)
        for (const std::string& value : values)
            ASSERT_EQ(MatchFilterExpr(condition, value, false), MatchFilterTerm(condition, value, false))
                << '"' << condition << "\" on \"" << value << '"';
}

// Broken nesting still has to give an answer, and neither depth nor length may use up the stack or
// the time. A lone ( is an empty group and so accepts only an empty value, a stray ) does not keep
// the rest from being read, and a quoted ( is plain text.
TEST(FilterMatch, UnbalancedAndHostileConditionsEnd)
{
    // A "(" that no ")" closes groups the rest of the condition. A "(" after a term
    // starts a group too, so "*((*" is the term "*" (callers escape user text).
    ExpectAll({{"(", "", true, true},
               {"(", "x", true, false},
               {"((a)", "a", true, true},
               {"(a|b", "b", true, true},
               {"*((*", "x((y", true, true},
               {"*((*", "xy", true, true},
               {"a)|b", "b", true, true},
               {"\"(\"", "(", true, true}},
              MatchFilterExpr);

    // A reader that called itself once for each of the 100,000 parentheses could run out of stack.
    // Both the unclosed and the closed form are tried.
    const std::string deep(100000, '(');
    EXPECT_FALSE(MatchFilterExpr(deep + "a", "b", true));
    EXPECT_TRUE(MatchFilterExpr(deep + "a" + std::string(100000, ')'), "a", true));
    // The 2000 stars find their letters easily among the 5000, and only the final b fails. A
    // matcher that went back to try other places for each star would not finish in useful time.
    std::string stars;
    for (int i = 0; i < 2000; ++i)
        stars += "*a";
    EXPECT_FALSE(MatchFilterTerm(stars + "b", std::string(5000, 'a'), true));
    EXPECT_TRUE(MatchFilterTerm(">" + std::string(1000, '"'), "x", true)) << "an empty operand is below any text";
}

TEST(FilterMatch, Helpers)
{
    // Blanks go except between the quotes, and the quotes themselves stay, so a later step can
    // still see what was quoted.
    EXPECT_EQ(RemoveUnquotedSpaces(" a \" b c\" d "), "a\" b c\"d");
    // Starts at a value that neither call returns, which shows that the function sets it both when
    // it finds an operator and when it does not.
    int position = 7;
    // The & at index 2 stands between quotes and is passed over; the first operator outside them
    // is the | at index 5.
    EXPECT_EQ(FindUnquotedOperator("&|", "\"a&b\"|c", position), '|');
    EXPECT_EQ(position, 5);
    EXPECT_EQ(FindUnquotedOperator("&|", "abc", position), 0);
    EXPECT_EQ(position, -1);
    // The result is the index just past the matching parenthesis, which stands at 6 here, so 0 is
    // free to mean that none closes the group.
    EXPECT_EQ(FindClosingParenthesis("(a(b)c)d"), 7u);
    EXPECT_EQ(FindClosingParenthesis("((a)"), 0u);
}

TEST(FilterMatch, EscapedTextMatchesOnlyItself)
{
    const LocaleScope dayFirst('.', ',', '/', ':', "dd/mm/yyyy");
    // Each text holds something the language would read as an operator, wildcard, quote or group,
    // or blanks it would drop.
    for (const char* literal : {"R&D", "a|b", "(none", "x*", "<none>", "!x", "a;b", "=x", " a b ", "50%?", "\\", "\"q\""}) {
        const std::string condition = EscapeFilterText(literal);
        EXPECT_TRUE(MatchFilterExpr(condition, literal, true)) << literal;
        EXPECT_TRUE(MatchFilterExpr(condition, literal, false)) << literal;
        // Among these are values the bare text would accept: a for a|b, xy for x*, none for the
        // text with an open parenthesis and 50%x for 50%?.
        for (const char* other : {"", "R", "D", "a", "b", "x", "xy", "none", "a b", "q", "50%x"})
            EXPECT_FALSE(MatchFilterExpr(condition, other, true)) << literal << " on " << other;
    }
    // Escaped parts combine with the language around them.
    EXPECT_TRUE(MatchFilterExpr("*" + EscapeFilterText("x*") + "*", "ax*b", false));
    // The outer stars are still wildcards while the escaped one is a plain character, so y in its
    // place fails.
    EXPECT_FALSE(MatchFilterExpr("*" + EscapeFilterText("x*") + "*", "axyb", false));
    // The escaped & is text, which leaves | as the only operator, so b alone is enough.
    EXPECT_TRUE(MatchFilterExpr(EscapeFilterText("R&D") + "|b", "b", true));
    EXPECT_TRUE(MatchFilterExpr("a\\b", "a\\b", true)) << "a backslash before an ordinary character stays";
}
