// Numbers, operators, parentheses, strings and the errors and positions the evaluator reports.
#include "platform/rtl/FormatSettings.h"
#include "spreadsheet/ArgumentCounts.h"
#include "spreadsheet/FormulaBuiltins.h"
#include "spreadsheet/FormulaCode.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/tests/FormulaFixture.h"
#include "TestPaths.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace {

struct NumberCase {
    const char* Expression;
    double Expected;
};

struct ErrorCase {
    const char* Expression;
    int Code;
    int Position;
};

} // namespace

TEST_F(FormulaTest, OperatorsFollowTheirPrecedence)
{
    const NumberCase cases[] = {
        {"1+2*3", 7},     {"(1+2)*3", 9},   {"-2^2", -4},     {"2^3^2", 512},   {"2^-1", 0.5},
        {"2*-3", -6},     {"2--3", 5},      {"7%3", 1},       {"-7%3", -1},     {"7.9%2.5", 1},
        {"10/4", 2.5},    {"1 + 2", 3},     {" 2 ^ 3 ", 8},   {"SUM (1;2)", 3}, {"( 1 )", 1},
        {"1.5E-3", 0.0015}, {"2E+4", 20000}, {"2E+4+1", 20001}, {"1E-2*3", 0.03}, {".5", 0.5},
        {"(-2)^2", 4},    {"(-2)^3", -8},   {"(-8)^(1/3)", -2}, {"0^0", 1},
        {"(-2)^0", 1},    {"(-2)^-2", 0.25}, {"(-2)^-3", -0.125}, {"1E300%7", std::fmod(1e300, 7)},
        {"((((1))))", 1}, {"+5", 5},
    };
    for (const NumberCase& c : cases) {
        const Outcome o = Eval(c.Expression);
        EXPECT_TRUE(o.Ok) << c.Expression;
        EXPECT_DOUBLE_EQ(o.Number(), c.Expected) << c.Expression;
        EXPECT_TRUE(o.Errors.empty()) << c.Expression;
    }
}

// A text is a value of its own; arithmetic takes a text only when it reads as a number, and
// any other text makes the result error 3, reported just after the operand that ends it.
TEST_F(FormulaTest, TextsAreValuesThatArithmeticTakesOnlyAsNumbers)
{
    EXPECT_EQ(Eval("\"abc\"").Text(), "abc");
    EXPECT_EQ(Eval("\"a b\"").Text(), "a b");
    EXPECT_EQ(Eval("\"open").Text(), "open");
    EXPECT_EQ(Eval("\"caf\xC3\xA9\"").Text(), "caf\xC3\xA9");
    Put("A1", "x");
    Put("A2", "4");
    const NumberCase numbers[] = {
        {"\"5\"*2", 10}, {"-\"2.5\"", -2.5}, {"CONCATENATE(1;2)*2", 24}, {"LEN(\"abc\")*2", 6},
        {"A2*\"3\"", 12}, {"SUM(\"x\")", 0},  {"SUM(1;\"x\")+1", 2},     {"UPPER(\"1e1\")+1", 11},
    };
    for (const NumberCase& c : numbers) {
        const Outcome o = Eval(c.Expression);
        EXPECT_TRUE(o.Ok) << c.Expression;
        EXPECT_DOUBLE_EQ(o.Number(), c.Expected) << c.Expression;
    }
    const ErrorCase errors[] = {
        {"1+\"x\"", 3, 6},  {"2*\"x\"", 3, 6},    {"\"x\"*2", 3, 6},      {"-\"x\"", 3, 5},
        {"A1*2", 3, 5},     {"A2+A1", 3, 6},      {"\"a\"*\"b\"", 3, 8},     {"CONCATENATE(\"a\";\"b\")+1", 3, 23},
        {"2^UPPER(\"y\")", 3, 13},
    };
    for (const ErrorCase& c : errors) {
        const Outcome o = Eval(c.Expression);
        EXPECT_FALSE(o.Ok) << c.Expression;
        EXPECT_EQ(o.Code(), c.Code) << c.Expression;
        EXPECT_EQ(o.Position(), c.Position) << c.Expression;
    }
}

TEST_F(FormulaTest, ErrorsNameTheirCodeAndPosition)
{
    const ErrorCase cases[] = {
        {"1/0", 2, 4},          {"5%0.5", 2, 6},       {"*2", 14, 1},          {"--2", 14, 2},
        {"(1+2", 10, 5},        {"1 + FOO(2)", 13, 5}, {"SIN(1", 10, 6},       {"EQ(1 2)", 11, 4},
        {"SIN", 9, 4},          {"1/0+2", 2, 4},       {"", 14, 1},            {"[1", 14, 1},
        // What the grammar does not read fails the formula: an operator with nothing after
        // it, or any other leftover ("&" is no operator of the language).
        {"1+", 11, 2},          {"1 *", 11, 3},        {"1)", 14, 2},          {"1=2", 14, 2},
        {"1,000", 14, 2},       {";", 14, 1},          {"\"x\"&1", 14, 4},
        // Empty parentheses after a function are an empty argument list; an argument more than
        // a function takes is a wrong count, where it starts.
        {"SQRT()", 7, 6},       {"2*SUM()", 7, 7},     {"TRUNC(2.345;2)", 7, 12}, {"INT(1;2)+1", 7, 6},
        // The language has no comparisons: a number running into one is no number, which
        // fails where the number ends; so does a character no operand starts with.
        {"12AB", 14, 3},        {"2>1", 14, 2},        {"5>=3", 14, 2},        {"2<>1", 14, 2},
        {"1+\u00a7+2", 14, 3},
        {"(1+2)>1", 14, 6},     {"A1>2", 14, 3},       {"SUM(1)<2", 14, 7},
        // Nothing but a separator stands between list arguments.
        {"SUM(A1:A4=B1+1", 14, 10}, {"SUM(1&2)", 14, 6}, {"MAX(A1:A2>1)", 14, 10},
        // A list left open is no formula, whether it ends in a range or a number.
        {"SUM(A1:A3", 10, 10},  {"2*SUM(1; 2", 10, 11}, {"COUNT(A1:A3;\"x\"", 10, 16},
        // Two operands with only a space between them are no formula, where the second starts;
        // a fault the reading meets before it is reported instead.
        {"1 2", 14, 3},         {"1+2 3", 14, 5},      {"A1 A2", 14, 4},       {"A1 2", 14, 4},
        {"1 E5", 14, 3},        {"SU M(1)", 14, 4},    {"1 .5", 14, 3},        {"*1 2", 14, 1},
    };
    for (const ErrorCase& c : cases) {
        const Outcome o = Eval(c.Expression);
        EXPECT_FALSE(o.Ok) << c.Expression;
        ASSERT_EQ(o.Errors.size(), 1u) << c.Expression;
        EXPECT_EQ(o.Code(), c.Code) << c.Expression;
        EXPECT_EQ(o.Position(), c.Position) << c.Expression;
    }
    EXPECT_EQ(Eval("1 + FOO(2)").Errors.front().Text, "FOO");
}

// A compiled formula carries its spaces and string literals only when it has them: most
// formulas take no room for them, and those that do compute and report as before.
TEST_F(FormulaTest, OnlyFormulasWithSpacesOrStringsCarryThem)
{
    Put("A1", "4");
    const struct {
        const char* Expression;
        bool Extras;
        double Number;
    } cases[] = {
        {"A1*2+1", false, 9}, {"SUM(A1:A3)*2", false, 8}, {"-A1^2", false, -16},
        {"A1 * 2", true, 8},  {"LEN(\"abc\")", true, 3},  {"SUM(A1; 1)", true, 5},
    };
    for (const auto& c : cases) {
        Formula->SetExpression(c.Expression);
        spreadsheet::TFormulaCode code;
        Formula->Compile(code);
        EXPECT_EQ(code.HasExtras(), c.Extras) << c.Expression;
        EXPECT_EQ(Eval(c.Expression).Number(), c.Number) << c.Expression;
    }
    EXPECT_EQ(Eval("1 + FOO(2)").Position(), 5);
}

// Results that would be infinite or not a number are errors, never "INF" or "NAN".
TEST_F(FormulaTest, NonFiniteResultsAreErrors)
{
    const ErrorCase cases[] = {
        {"1E200*1E200", 15, 12}, {"1E308+1E308", 15, 12}, {"1E999", 15, 1},    {"10^400", 15, 7},
        {"0^-1", 2, 5},          {"EXP(1000)", 15, 1},    {"FACT(171)", 15, 6}, {"FACT(1E15)", 15, 6},
        {"1E-300/1E-300*1E300*1E300", 15, 26}, {"(-4)^0.5", 3, 9}, {"(-8)^(2/3)", 3, 11},
    };
    for (const ErrorCase& c : cases) {
        const Outcome o = Eval(c.Expression);
        EXPECT_FALSE(o.Ok) << c.Expression;
        EXPECT_EQ(o.Code(), c.Code) << c.Expression;
        EXPECT_EQ(o.Position(), c.Position) << c.Expression;
    }
    EXPECT_DOUBLE_EQ(Eval("1E-999").Number(), 0);
    const Outcome stopped = Eval("1E300*1E300/1E300");
    EXPECT_FALSE(stopped.Ok);
    EXPECT_DOUBLE_EQ(stopped.Number(), 0);
}

// Deep nesting ends in an error instead of exhausting the stack.
TEST_F(FormulaTest, NestingDepthIsBounded)
{
    const std::string deep = std::string(10000, '(') + "1" + std::string(10000, ')');
    Outcome o = Eval(deep);
    EXPECT_FALSE(o.Ok);
    EXPECT_EQ(o.Code(), 14);
    std::string powers = "2";
    for (int k = 0; k < 10000; ++k) powers += "^-1";
    EXPECT_EQ(Eval(powers).Code(), 14);
    std::string calls;
    for (int k = 0; k < 5000; ++k) calls += "SUM(";
    EXPECT_EQ(Eval(calls + "1").Code(), 14);
    const std::string shallow = std::string(50, '(') + "1" + std::string(50, ')');
    EXPECT_DOUBLE_EQ(Eval(shallow).Number(), 1);
}

TEST_F(FormulaTest, ACommaDecimalSeparatorChangesNumbersAndSeparators)
{
    TFormatSettings& settings = FormatSettings();
    const TFormatSettings saved = settings;
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    EXPECT_DOUBLE_EQ(Eval("SUM(1,2)").Number(), 1.2);
    EXPECT_DOUBLE_EQ(Eval("SUM(1;2,5)").Number(), 3.5);
    settings = saved;
    EXPECT_DOUBLE_EQ(Eval("SUM(1,2)").Number(), 3);
}

// Powers are exact wherever the result is representable; beyond a double's range they overflow.
TEST_F(FormulaTest, PowersAreExactAndOverflowIsAnError)
{
    const NumberCase exact[] = {
        {"10^2", 100}, {"10^15", 1e15}, {"10^-2", 0.01}, {"2^0.5", std::sqrt(2.0)}, {"3^3", 27},
        {"(-10)^3", -1000}, {"2^1023", std::ldexp(1.0, 1023)}, {"2^-1074", std::ldexp(1.0, -1074)},
    };
    for (const NumberCase& c : exact) {
        const Outcome o = Eval(c.Expression);
        EXPECT_TRUE(o.Ok) << c.Expression;
        EXPECT_EQ(o.Number(), c.Expected) << c.Expression;
    }
    for (const char* overflow : {"2^1024", "(-2)^1025", "10^309", "1.5^2000"}) {
        const Outcome o = Eval(overflow);
        EXPECT_FALSE(o.Ok) << overflow;
        EXPECT_EQ(o.Code(), 15) << overflow;
    }
}

// A text result has a length limit: a formula that would build a longer text fails with
// an overflow instead of exhausting memory.
TEST_F(FormulaTest, TextResultsHaveALengthLimit)
{
    const std::string half(TGridFormula::MaxTextLength / 2 + 1, 'x');
    Put("A1", half);
    EXPECT_EQ(Eval("CONCATENATE(A1;\"y\")").Text().size(), half.size() + 1);
    for (const char* tooLong : {"CONCATENATE(A1;A1)", "CONCATENATE(A1;A1;A1;A1;A1;A1;A1;A1)",
                                "SUBSTITUTE(A1;\"x\";\"xx\")", "CONCATENATE(SUBSTITUTE(A1;\"x\";\"ab\"))"}) {
        const Outcome o = Eval(tooLong);
        EXPECT_FALSE(o.Ok) << tooLong;
        EXPECT_EQ(o.Code(), 15) << tooLong;
    }
}

// A "%" that no operand follows is a percent of the operand before it, as a workbook writes one,
// so a formula typed and the same formula read from a workbook compute alike; followed by an
// operand it is the remainder.
TEST_F(FormulaTest, APercentSignThatNoOperandFollowsIsAPercent)
{
    Put("A1", "200");
    const NumberCase cases[] = {
        {"10%", 0.1},         {"A1*10%", 20},       {"A1*10%+1", 21},     {"A1*10%-1", 19},
        {"-10%", -0.1},       {"(1+2)%*3", 0.09},   {"2^100%", 2},        {"A1%", 2},
        {"10%%", 0.001},      {"SUM(10%;1)", 1.1},  {"SUM(1;10%)", 1.1},  {"A1 * 10 %", 20},
        {"7%3", 1},           {"7%(-3)", 1},        {"A1%7", 4},          {"-7%3", -1},
    };
    for (const NumberCase& c : cases) {
        const Outcome o = Eval(c.Expression);
        EXPECT_TRUE(o.Ok) << c.Expression;
        EXPECT_DOUBLE_EQ(o.Number(), c.Expected) << c.Expression;
        EXPECT_TRUE(o.Errors.empty()) << c.Expression;
    }
    EXPECT_EQ(Eval("\"x\"%").Code(), 3);
    // Saved to a workbook and read back, each formula is computed as it was typed.
    for (const char* typed : {"A1*10%", "A1*10%+1", "2^100%", "-10%", "(1+2)%*3", "ROUND(A1*0.5%)", "7%3"}) {
        const std::string saved = TQuillGridExcelIO::WorkbookFormulaText(std::string("=") + typed);
        const std::string read = TQuillGridExcelIO::GridFormulaText(saved);
        ASSERT_TRUE(read.starts_with("=")) << typed;
        EXPECT_DOUBLE_EQ(Eval(read.substr(1)).Number(), Eval(typed).Number()) << typed << " saved as " << saved;
    }
    EXPECT_EQ(TQuillGridExcelIO::WorkbookFormulaText("=A1*10%"), "=A1*10%");
    EXPECT_EQ(TQuillGridExcelIO::WorkbookFormulaText("=2^10%+1"), "=2^10%+1");
}

// A range corner spelled with more letters than a column has names no column of the grid: the
// range is refused as a single reference there is, not read from the first column.
TEST_F(FormulaTest, ARangeCornerPastTheLastColumnLettersIsAnError)
{
    Put("A1", "2");
    Put("A2", "3");
    for (const char* expression : {"SUM(A1:AAAA2)", "SUM(AAAA1:AAAA3)", "COUNT(A1:ABCD2)", "INDEX(AAAA1:AAAA3;1;1)",
                                   "MATCH(2;AAAA1:AAAB3)"})
        EXPECT_EQ(Eval(expression).Code(), 4) << expression;
    EXPECT_NE(Eval("AAAA1").Code(), 0);
    EXPECT_DOUBLE_EQ(Eval("SUM(A1:$A$2)").Number(), 5);
}

// A doubled quote inside a quoted sheet name is one quote of the name, read from a workbook's
// formula and written to one.
TEST(SheetNamesInFormulaTextTest, ADoubledQuoteIsOneQuoteOfTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"='Bob''s'!A1+1", "='Bob''s'!A1+1"},
        {"='O''Neil 2024'!A1*2", "='O''Neil 2024'!A1*2"},
        {"=SUM('Bob''s'!A1:B2,'O''Neil 2024'!C3)", "=SUM('Bob''s'!A1:B2,'O''Neil 2024'!C3)"},
        {"='''Quoted'''!A1", "='''Quoted'''!A1"},
        {"='Data'!A1+LEN(\"it's\")", "=Data!A1+LEN(\"it's\")"},
    };
    for (const auto& [workbook, grid] : cases) {
        EXPECT_EQ(TQuillGridExcelIO::GridFormulaText(workbook), grid) << workbook;
        const std::string back = TQuillGridExcelIO::WorkbookFormulaText(grid);
        EXPECT_EQ(TQuillGridExcelIO::GridFormulaText(back), grid) << back;
    }
}

// A sheet renamed is renamed wherever a formula names it, however the formula spells it, and
// nowhere else.
TEST(SheetNamesInFormulaTextTest, ARenamedSheetIsRenamedHoweverAFormulaSpellsIt)
{
    struct Case {
        const char* Formula;
        const char* Known;
        const char* NewName;
        const char* Renamed;
    };
    const Case cases[] = {
        {"='Bob''s Data'!B2+'Bob''s Data'!B3", "Bob'sData", "Bob Costs", "='Bob Costs'!B2+'Bob Costs'!B3"},
        {"=SUM('bob''s data'!A1:A2)*2", "Bob'sData", "Costs", "=SUM(Costs!A1:A2)*2"},
        {"=Jan Costs!A1+'Jan Costs'!A2+JanCosts!A3", "JanCosts", "O'Neil", "='O''Neil'!A1+'O''Neil'!A2+'O''Neil'!A3"},
        {"=Data!A1&\"Data!A1\"&'Data2'!A1&MyData!A1", "Data", "Rates", "=Rates!A1&\"Data!A1\"&'Data2'!A1&MyData!A1"},
        {"=Data!#REF!+1", "Data", "2024", "='2024'!#REF!+1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spreadsheet::WithGridRenamed(c.Formula, c.Known, c.NewName), c.Renamed) << c.Formula;
}

// A formula typed with commas is saved to a workbook and read back as typed; under a decimal
// comma it reads back with ";" between its arguments and its decimal commas.
TEST(WorkbookFormulaTextTest, ReadsBackWithTheLocalesSeparators)
{
    const std::pair<const char*, const char*> typed[] = {
        {"=ROUND(C2*3,1)", "=ROUND(C2*3,1)"},
        {"=ROUND(C2*3;1)", "=ROUND(C2*3,1)"},
        {"=IF(A1>0.5,\"a,b\",'My;Sheet'!B2)", "=IF(A1>0.5,\"a,b\",'My;Sheet'!B2)"},
    };
    for (const auto& [formula, read] : typed)
        EXPECT_EQ(TQuillGridExcelIO::GridFormulaText(TQuillGridExcelIO::WorkbookFormulaText(formula)), read) << formula;
    TFormatSettings& settings = FormatSettings();
    const TFormatSettings saved = settings;
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    const std::string comma = TQuillGridExcelIO::GridFormulaText("=ROUND(C2*0.5,1)&\"x,y\"");
    const std::string back = TQuillGridExcelIO::WorkbookFormulaText(comma);
    settings = saved;
    EXPECT_EQ(comma, "=ROUND(C2*0,5;1)&\"x,y\"");
    EXPECT_EQ(back, "=ROUND(C2*0.5,1)&\"x,y\"");
}

// A call's arguments split where a separator stands outside texts, quoted sheet names and inner
// calls, whatever spaces or parentheses wrap the call; anything outside the call is no call.
TEST(OutermostCallArgumentsTest, SplitsWhereTheEvaluatorDoes)
{
    using TArguments = std::optional<std::vector<std::string_view>>;
    const std::pair<const char*, TArguments> cases[] = {
        {"=MOD(A1;3)", TArguments{{"A1", "3"}}},
        {"= mod ( A1 ; 3 ) ", TArguments{{"A1", "3"}}},
        {"=( (MOD(A1,3)) )", TArguments{{"A1", "3"}}},
        {"=HYPERLINK(\"a;b\";'My;Sheet'!A1)", TArguments{{"\"a;b\"", "'My;Sheet'!A1"}}},
        {"=HYPERLINK('Bob''s;(x'!A1;\"say \"\";)\"\"\")", TArguments{{"'Bob''s;(x'!A1", "\"say \"\";)\"\"\""}}},
        {"=IF(A1;SUM(1;(2;3));\"x)\")", TArguments{{"A1", "SUM(1;(2;3))", "\"x)\""}}},
        {"=HYPERLINK(\"x\"; )", TArguments{{"\"x\"", ""}}},
        {"=PI( )", TArguments{std::vector<std::string_view>{}}},
        {"=TRUE", std::nullopt},
        {"=MOD(A1;3)+1", std::nullopt},
        {"=(MOD(A1;3))*2", std::nullopt},
        {"=MOD(A1;3", std::nullopt},
        {"='My;Sheet'!A1", std::nullopt},
    };
    for (const auto& [formula, arguments] : cases)
        EXPECT_EQ(spreadsheet::OutermostCallArguments(formula), arguments) << formula;
}

// Under a decimal comma only ";" separates arguments, for the splitter and the count a hint names.
TEST(OutermostCallArgumentsTest, ADecimalCommaSeparatesNoArguments)
{
    TFormatSettings& settings = FormatSettings();
    const TFormatSettings saved = settings;
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    const std::optional<std::vector<std::string_view>> arguments = spreadsheet::OutermostCallArguments("=SUM(1,5;2)");
    const std::string counted = spreadsheet::ArgumentCountWords("=ABS(1,5;2)");
    settings = saved;
    EXPECT_EQ(arguments, (std::vector<std::string_view>{"1,5", "2"}));
    EXPECT_EQ(counted, "ABS takes 1 argument, got 2");
    EXPECT_EQ(spreadsheet::ArgumentCountWords("=ABS(1,5;2)"), "ABS takes 1 argument, got 3");
}

// The README lists the functions a formula calls: every one the evaluator has and no other, and
// the names it gives as missing are missing.
TEST(ReadmeFunctionsTest, ListsTheFunctionsTheEvaluatorHas)
{
    std::ifstream file(VISTRA_SOURCE_DIR "/README.md");
    const std::string readme{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::string opening = "The functions a formula calls are these, and no others:";
    const std::string others = "Any other name, such as";
    const size_t start = readme.find(opening);
    ASSERT_NE(start, std::string::npos) << "README.md has no list of the functions a formula calls";
    const size_t middle = readme.find(others, start);
    const size_t end = readme.find("\n- ", start);
    ASSERT_LT(middle, end);
    const auto named = [&](size_t From, size_t To) {
        std::set<std::string> names;
        const std::string part = readme.substr(From, To - From);
        const std::regex quoted("`([A-Z0-9]+)`");
        for (auto m = std::sregex_iterator(part.begin(), part.end(), quoted); m != std::sregex_iterator(); ++m)
            names.insert((*m)[1]);
        return names;
    };
    std::set<std::string> builtins;
    for (const spreadsheet::TBuiltin& builtin : spreadsheet::Builtins()) builtins.insert(builtin.Name);
    EXPECT_EQ(named(start, middle), builtins);
    for (const std::string& missing : named(middle, end))
        EXPECT_EQ(spreadsheet::FindBuiltin(missing), nullptr) << missing << " is one the evaluator has";
}
