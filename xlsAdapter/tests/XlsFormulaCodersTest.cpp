// Formula text to tokens and back: the token bytes of typical formulas, the
// errors of bad text, the texts of hand-made and hostile token arrays, and
// text → tokens → text on a table of formulas.
#include "xlsAdapter/qorUXlsEncodeFormula.h"
#include "xlsAdapter/qorUXlsFormulaParser.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include "XlsTestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

using namespace xlsAdapter;
using xlstest::ErrorOf;

namespace {

// A workbook of named sheets with its own external sheet table and names.
class TTestWorkbook : public TFormulaContext {
public:
    explicit TTestWorkbook(std::vector<std::string> Sheets) : FSheets(std::move(Sheets)) {}

    // Each pair holds the zero-based first and last sheet of a reference. Tokens store the
    // position of a pair in this list, so removing or reordering pairs would make tokens already
    // written point to other sheets.
    std::vector<std::pair<int, int>> ExternSheets;
    std::vector<std::string> Names;

    // Compares without regard to case, because the parser hands over sheet names in upper case, as
    // the message "Invalid sheet: SHEET2" shows. A miss returns false and sets the index to -1.
    bool FindSheet(std::u16string_view SheetName, int& SheetIndex) const override
    {
        const std::string wanted = AnsiUpperCase(rtl::Utf16ToUtf8(SheetName));
        for (std::size_t i = 0; i < FSheets.size(); ++i) {
            if (AnsiUpperCase(FSheets[i]) == wanted) {
                SheetIndex = static_cast<int>(i);
                return true;
            }
        }
        SheetIndex = -1;
        return false;
    }
    // The output parameter is also the loop counter, so on a match it already holds the zero-based
    // index, and after a failed search it has to be set back to -1.
    bool FindName(std::u16string_view Name, int& NameIndex) const override
    {
        const std::string wanted = AnsiUpperCase(rtl::Utf16ToUtf8(Name));
        for (NameIndex = 0; NameIndex < static_cast<int>(Names.size()); ++NameIndex)
            if (AnsiUpperCase(Names[static_cast<std::size_t>(NameIndex)]) == wanted)
                return true;
        NameIndex = -1;
        return false;
    }
    // Reuses the entry of a pair seen before, so many references to one sheet share one index. New
    // pairs go to the end, which keeps the indexes handed out earlier valid.
    int AddExternSheet(int FirstSheet, int LastSheet) override
    {
        for (std::size_t i = 0; i < ExternSheets.size(); ++i)
            if (ExternSheets[i] == std::make_pair(FirstSheet, LastSheet))
                return static_cast<int>(i);
        ExternSheets.emplace_back(FirstSheet, LastSheet);
        return static_cast<int>(ExternSheets.size()) - 1;
    }
    // Quotes the name even where it has no spaces, so decoded text has one form. With the sheets
    // Sheet1 to Sheet3, the pair (1, 2) gives 'Sheet2:Sheet3'!. An index outside either list makes
    // at() throw.
    std::string ExternSheetPrefix(int ExternSheet) const override
    {
        const auto [first, last] = ExternSheets.at(static_cast<std::size_t>(ExternSheet));
        std::string text = FSheets.at(static_cast<std::size_t>(first));
        if (last != first)
            text += ":" + FSheets.at(static_cast<std::size_t>(last));
        return "'" + text + "'!";
    }
    // Takes a zero-based index, while the name token counts from one: the bytes 0x23, 1, 0 in the
    // decoder test stand for Names[0].
    std::string DefinedName(int, int NameIndex) const override
    {
        if (NameIndex < 0 || NameIndex >= static_cast<int>(Names.size()))
            ExcelError(msg::IndexOutOfRange, NameIndex, "Name Index", 0, static_cast<int>(Names.size()) - 1);
        return Names[static_cast<std::size_t>(NameIndex)];
    }
    // The cell asked for is ignored: whatever anchor a token names, it gets the one record the
    // test has set.
    ByteArray ArrayFormula(int, int) const override { return ArrayRecord; }
    ByteArray TableFormula(int, int) const override { return TableRecord; }

    // Laid out as 12 leading bytes, a two-byte token count and then the tokens, so the array's own
    // formula begins at byte 14.
    ByteArray ArrayRecord;
    ByteArray TableRecord;

private:
    std::vector<std::string> FSheets;
};

// Returns the bare tokens. TotalSize is known only after Parse and includes the two-byte count
// that CopyToPtr writes first, which is cut off here. The return type sets the class of a lone
// reference: "=A1" starts with 0x44 for fmValue and with 0x24 for fmRef.
ByteArray Encode(TFormulaContext& book, const std::string& text, TFmReturnType type = fmValue)
{
    TParseString parser(text, book, type);
    parser.Parse();
    ByteArray out(static_cast<std::size_t>(parser.TotalSize()));
    parser.CopyToPtr(out, 0);
    return ByteArray(out.begin() + 2, out.end());
}

// Puts back the count that Encode cuts off, low byte first: 13 tokens bytes give 0x0D, 0x00. Two
// bytes hold at most 65535. Extra data of array constants is not part of the count and must be
// appended afterwards.
ByteArray WithCount(const ByteArray& tokens)
{
    ByteArray out{static_cast<std::uint8_t>(tokens.size() & 0xFF), static_cast<std::uint8_t>(tokens.size() >> 8)};
    out.insert(out.end(), tokens.begin(), tokens.end());
    return out;
}

// The 2 is the position of the first token, just behind the count.
std::string Decode(const TFormulaContext& book, const ByteArray& tokens)
{
    return DecodeFormula(WithCount(tokens), 2, book);
}

// Builds the token by hand, without the encoder, so that it can serve as an independent expected
// value. The eight bytes are copied in the machine's own order, which matches the file format on a
// little-endian machine.
ByteArray NumberToken(double value)
{
    ByteArray out{ptgNum, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(out.data() + 1, &value, sizeof value);
    return out;
}

TEST(XlsFormulaEncoder, WritesTheTokensOfTypicalFormulas)
{
    TTestWorkbook book({"Sheet1"});
    // Operands come before their operator. The high byte of a column carries the relative flags:
    // 0xC0 for A1, 0x40 for B$3 where only the column is relative, 0x00 for $A$1. An omitted
    // argument is written as 0x16 and still counted, so IF(A1,,2) has three. In -2^2 the minus
    // (0x13) comes before the power (0x07), so the result is 4, not -4.
    const std::pair<const char*, ByteArray> cases[] = {
        {"=1+2", {0x1E, 1, 0, 0x1E, 2, 0, 0x03}},
        {"=-1", {0x1E, 1, 0, 0x13}},
        {"=A1", {0x44, 0, 0, 0, 0xC0}},
        {"=$A$1", {0x44, 0, 0, 0, 0x00}},
        {"=B$3", {0x44, 2, 0, 1, 0x40}},
        {"=SUM(A1:B2)", {0x25, 0, 0, 1, 0, 0, 0xC0, 1, 0xC0, 0x42, 1, 4, 0}},
        {"=SUM( A1)", {0x19, 0x40, 0, 1, 0x24, 0, 0, 0, 0xC0, 0x42, 1, 4, 0}},
        {"=IF(A1,,2)", {0x44, 0, 0, 0, 0xC0, 0x16, 0x1E, 2, 0, 0x42, 3, 1, 0}},
        {"=NOW()", {0x41, 74, 0}},
        {"=A:A", {0x45, 0, 0, 0xFF, 0xFF, 0, 0xC0, 0, 0xC0}},
        {"=1:1", {0x45, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xC0}},
        {"=\"a\"\"b\"", {0x17, 3, 0, 'a', '"', 'b'}},
        {"=TRUE", {0x1D, 1}},
        {"=#N/A", {0x1C, 0x2A}},
        {"=1 +2", {0x1E, 1, 0, 0x1E, 2, 0, 0x19, 0x40, 0, 1, 0x03}},
        {"=(1)", {0x1E, 1, 0, 0x15}},
        {"=( 1 )", {0x19, 0x40, 0, 1, 0x1E, 1, 0, 0x19, 0x40, 4, 1, 0x15}},
        {"=Sheet1!B2", {0x5A, 0, 0, 1, 0, 1, 0xC0}},
        {"=-2^2", {0x1E, 2, 0, 0x13, 0x1E, 2, 0, 0x07}},
        {"=50%", {0x1E, 50, 0, 0x14}},
        {"=1<=2", {0x1E, 1, 0, 0x1E, 2, 0, 0x0A}},
    };
    for (const auto& [text, tokens] : cases)
        EXPECT_EQ(tokens, Encode(book, text)) << text;

    // The integer token has 16 bits, so a fraction, or a whole number above 65535 such as 70000,
    // needs the eight-byte number token.
    EXPECT_EQ(NumberToken(1.5), Encode(book, "=1.5"));
    EXPECT_EQ(NumberToken(70000), Encode(book, "=70000"));
    // A reference as a whole name's formula stays in the reference class.
    EXPECT_EQ((ByteArray{0x24, 0, 0, 0, 0xC0}), Encode(book, "=A1", fmRef));
}

TEST(XlsFormulaEncoder, RefusesBadTextWithItsMessage)
{
    TTestWorkbook book({"Sheet1"});
    // Positions count from one and include the equals sign, so the blank in "=1 " is at 3.
    // Identifiers are reported in upper case, while the quoted formula keeps its own spelling.
    const std::pair<std::string, std::string> cases[] = {
        {"1+2", "Formula must start with \"=\": \"1+2\""},
        {"=", "Unexpected end of formula: \"=\""},
        {"=1 ", "Unexpected char \" \" at pos 3 on formula: \"=1 \""},
        {"=(1", "Missing closing parentheses on formula: \"=(1\""},
        {"=SUM(1", "Unexpected end of formula: \"=SUM(1\""},
        {"=FOO(1)", "Function not found: \"FOO\" on formula \"=FOO(1)\""},
        {"=ROUND(1)", "Invalid number of parameters to function \"ROUND\": Expected 2 and found 1"},
        {"={1,2}", "Writing array formulas is not yet supported"},
        {"=Sheet2!A1", "Invalid sheet: SHEET2"},
        {"=Sheet1!Total", "External names are not supported: TOTAL"},
        {"=\"abc", "Unterminated string on formula: \"=\"abc\""},
        {"=#FOO", "Unexpected Identifier: \"#FOO\" on formula \"=#FOO\""},
        {"=Total", "Unexpected Identifier: \"TOTAL\" on formula \"=Total\""},
        {"=1+", "Unexpected end of formula: \"=1+\""},
        {"=1+)", "Unexpected char \")\" at pos 4 on formula: \"=1+)\""},
        {"=()", "Unexpected char \")\" at pos 3 on formula: \"=()\""},
        {"=\"" + std::string(256, 'x') + "\"", "A text in a formula has more than 255 characters: \"=\"" +
                                                  std::string(256, 'x') + "\"\""},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(message, ErrorOf([&] { Encode(book, text); })) << text;

    // One equals sign and 510 times "1+" make 1021 characters. With "111" the text has 1024 and is
    // refused; with "11" it has 1023 and passes.
    std::string sum = "=";
    for (int i = 0; i < 510; ++i)
        sum += "1+";
    EXPECT_EQ("Formula too long: \"" + sum + "111\"", ErrorOf([&] { Encode(book, sum + "111"); }));
    // One character less fits, and so does nesting as deep as the length allows.
    EXPECT_NO_THROW(Encode(book, sum + "11"));
    // 510 pairs around one digit make 1022 characters; one more pair would make 1024 and break the
    // length limit.
    EXPECT_NO_THROW(Encode(book, "=" + std::string(510, '(') + "1" + std::string(510, ')')));
}

// #REF! where a reference stands is a reference whose cells are gone: the deleted-reference
// token in the class its place asks for, on its sheet when one is named; readers that cannot
// take an error constant there read it as the reference error.
TEST(XlsFormulaEncoder, WritesAReferenceErrorAsADeletedReference)
{
    TTestWorkbook book({"Sheet1", "Sheet2"});
    // The class follows the place: 0x4A where a value is wanted, 0x2A as an argument of SUM. With
    // a sheet the token is 0x5C and two bytes of sheet index come before the four zero bytes.
    // #DIV/0! shows that other errors remain error constants.
    const std::pair<const char*, ByteArray> cases[] = {
        {"=#REF!*2", {0x4A, 0, 0, 0, 0, 0x1E, 2, 0, 0x05}},
        {"=#ref!", {0x4A, 0, 0, 0, 0}},
        {"=SUM(#REF!)", {0x2A, 0, 0, 0, 0, 0x42, 1, 4, 0}},
        {"=Sheet2!#REF!+1", {0x5C, 0, 0, 0, 0, 0, 0, 0x1E, 1, 0, 0x03}},
        {"=#DIV/0!", {0x1C, 0x07}},
    };
    for (const auto& [text, tokens] : cases) {
        EXPECT_EQ(tokens, Encode(book, text)) << text;
        // Must decode with the same book, since encoding the Sheet2 case added the external sheet
        // entry that its token refers to.
        EXPECT_NO_THROW(Decode(book, Encode(book, text))) << text;
    }
    EXPECT_EQ("Unexpected Identifier: \"#RE1\" on formula \"=Sheet2!#RE1\"",
              ErrorOf([&] { Encode(book, "=Sheet2!#RE1"); }));
}

TEST(XlsFormulaEncoder, ForcedThreeDimensionalReferencesAreAbsoluteOnTheDefaultSheet)
{
    TTestWorkbook book({"Data", "Other"});
    // B2 names no sheet, so it gets the default one and becomes absolute. Other!C3 names its own
    // and stays relative. The default sheet is given as "data" to show that its case does not
    // matter.
    TParseString parser("=B2+Other!C3", book, true, "data", fmRef);
    parser.Parse();
    ByteArray out(static_cast<std::size_t>(parser.TotalSize()));
    parser.CopyToPtr(out, 0);
    EXPECT_EQ(Decode(book, ByteArray(out.begin() + 2, out.end())), "='Data'!$B$2+'Other'!C3");
}

TEST(XlsFormulaDecoder, ReadsHandMadeTokenArrays)
{
    TTestWorkbook book({"Sheet1", "Sheet2", "Sheet3"});
    // The order matters: this entry becomes index 0 and the next one index 1, the numbers used in
    // the 0x3A and 0x3B tokens below.
    book.AddExternSheet(0, 0);
    book.AddExternSheet(1, 2);
    book.Names = {"Rates"};
    // Rows 0 to 0xFFFF shorten to A:C only without a sheet; the 0x3B case spells out A1:A65536.
    // For function 255 the argument count of 2 includes the name, so one argument is left in the
    // parentheses. An unknown error code gives a placeholder text instead of an exception.
    const std::pair<ByteArray, const char*> cases[] = {
        {{0x1E, 1, 0, 0x1E, 2, 0, 0x03}, "=1+2"},
        {{0x1E, 1, 0, 0x1E, 2, 0, 0x19, 0x40, 0, 1, 0x03}, "=1 +2"},
        {{0x25, 0, 0, 0xFF, 0xFF, 0, 0xC0, 2, 0xC0}, "=A:C"},
        {{0x25, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xC0}, "=A1:IV1"},
        {{0x3A, 0, 0, 0, 0, 0, 0xC0}, "='Sheet1'!A1"},
        {{0x3B, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0xC0, 0, 0xC0}, "='Sheet1'!A1:A65536"},
        {{0x3A, 1, 0, 0, 0, 0, 0xC0}, "='Sheet2:Sheet3'!A1"},
        {{0x1C, 0x2A}, "=#N/A"},
        {{0x1C, 0x05}, "=#TABULOR_UNKNOWN"},
        {{0x23, 1, 0, 0, 0, 0x1E, 2, 0, 0x05}, "=Rates*2"},
        // Function 255 takes its name from its first argument.
        {{0x23, 1, 0, 0, 0, 0x1E, 7, 0, 0x22, 2, 0xFF, 0}, "=Rates(7)"},
        {{0x1E, 3, 0, 0x19, 0x10, 0, 0}, "=SUM(3)"},
        {{0x1E, 1, 0, 0x19, 0x40, 2, 2, 0x15}, "=  (1)"},
        {{0x2A, 0, 0, 0, 0}, "=#REF!"},
        {{0x3D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "=#REF!"},
    };
    for (const auto& [tokens, text] : cases)
        EXPECT_EQ(text, Decode(book, tokens));
}

TEST(XlsFormulaDecoder, ReadsArrayConstantsAndAnchoredFormulas)
{
    TTestWorkbook book({"Sheet1"});
    // {1,"a";TRUE,#DIV/0!} with its values in the extra data after the tokens.
    ByteArray data = WithCount({0x60, 0, 0, 0, 0, 0, 0, 0});
    // Starts with the last column and last row, both zero-based, so 1 and 1 mean two by two. The
    // values follow row by row, each behind a type byte: 1 for a number, 2 for a text with its
    // length, 4 for a Boolean, 0x10 for an error. Boolean and error are padded to eight bytes.
    const ByteArray extra = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 2, 1, 0, 0, 'a', 4, 1, 0, 0, 0, 0, 0, 0, 0,
                             0x10,
                             0x07, 0, 0, 0, 0, 0, 0, 0};
    // Appended after WithCount, so the count stays 8 and covers the array token alone.
    data.insert(data.end(), extra.begin(), extra.end());
    EXPECT_EQ("={1,\"a\";TRUE,#DIV/0!}", DecodeFormula(data, 2, book));

    // An array formula: the anchor shows the ARRAY record's own formula.
    book.ArrayRecord = ByteArray(12, 0);
    const ByteArray inner = WithCount({0x25, 0, 0, 1, 0, 0, 0xC0, 0, 0xC0, 0x42, 1, 4, 0});
    book.ArrayRecord.insert(book.ArrayRecord.end(), inner.begin(), inner.end());
    EXPECT_EQ("{=SUM(A1:A2)}", Decode(book, {0x01, 0, 0, 0, 0}));

    // A data table with two input cells, B1 and C1.
    book.TableRecord = {0, 0, 0, 0, 0, 0, 0x08, 0, 0, 0, 1, 0, 0, 0, 2, 0};
    // The last four words of the record are 0, 1, 0, 2: row and column of the first input cell,
    // then of the second, all zero-based, hence B1 and C1.
    EXPECT_EQ("{=TABLE(B1,C1)}", Decode(book, {0x02, 0, 0, 0, 0}));
}

TEST(XlsFormulaDecoder, RefusesHostileTokenArrays)
{
    TTestWorkbook book({"Sheet1"});
    book.ArrayRecord = ByteArray(12, 0);
    const ByteArray selfAnchor = WithCount({0x01, 0, 0, 0, 0});
    // The array's own formula is again an anchor, and the book returns this same record for it.
    // Without a check, decoding would follow it in an endless recursion.
    book.ArrayRecord.insert(book.ArrayRecord.end(), selfAnchor.begin(), selfAnchor.end());
    // The second column is a fragment of the message, not the whole. An empty fragment accepts
    // whatever error comes. In the 0x21 case, the bytes 0x90, 0x01 are function 400, past the last
    // known index of 367.
    const std::pair<ByteArray, const char*> cases[] = {
        {{0x03}, "String Stack is empty"},
        {{0x1E, 1}, "needs 2 bytes"},
        {{0x1F, 0, 0}, "needs"},
        {{0x1E, 1, 0, 0x1E, 2, 0}, "more than one value"},
        {{0x21, 0x90, 0x01}, "The index \"400\" of the property \"Function name\" is not in the range 0-367"},
        {{0x22, 3, 4, 0}, "String Stack is empty"},
        {{0x18}, "Token Id: 0x18 is not supported"},
        {{0x01, 0, 0, 0, 0}, "anchors another one"},
        {{0x20, 0, 0, 0, 0, 0, 0, 0}, "extra data"},
        {{0x17, 5, 0, 'a'}, ""},
    };
    for (const auto& [tokens, fragment] : cases) {
        const std::string error = ErrorOf([&] { Decode(book, tokens); });
        // Needed besides the search below, because an empty fragment is found in every text, even
        // in "no exception".
        EXPECT_NE("no exception", error);
        EXPECT_NE(std::string::npos, error.find(fragment)) << error;
    }
    // A count that reaches past the data.
    EXPECT_NE("no exception", ErrorOf([&] { DecodeFormula(ByteArray{9, 0, 0x1E, 1, 0}, 2, book); }));
    // Ten thousand parentheses around one number stop at the text limit.
    ByteArray deep{0x1E, 1, 0};
    // Every 0x15 wraps the text in one more pair, so the full result would have 20001 characters.
    // The 10003 token bytes still fit the two-byte count, so it is the text limit that stops the
    // decoder.
    deep.insert(deep.end(), 10000, 0x15);
    EXPECT_NE(std::string::npos, ErrorOf([&] { Decode(book, deep); }).find("grows past"));
}

TEST(XlsFormulaCoders, TextReadsBackAsWritten)
{
    TTestWorkbook book({"Sheet1", "Sales 2026", "Données"});
    book.Names = {"Rates", "MyTotal"};
    // The comparison is exact, so these formulas must be spelled as the decoder writes them: sheet
    // names in quotes, functions in upper case, names as the book lists them.
    const char* formulas[] = {
        "=Rates*2",
        "=SUM(MyTotal,Rates)-MyTotal",
        "=1+2*3-4/5^6&\"x\"",
        "=(1+2)*3",
        "=--1",
        "=-+1",
        "=1<>2",
        "=A1>=B$2",
        "=SUM(A1:B2,C3,$D$4:E5)",
        "=IF(A1>0,\"yes\",\"no\")",
        "=IF(A1,,2)",
        "=AVERAGE('Sheet1'!A1:A10)*2",
        "='Sales 2026'!B3+'Données'!C4",
        "='Sheet1:Données'!A1",
        "=ROUND(PI(),2)",
        "=NOW()",
        "=\"say \"\"hi\"\"\"",
        "=\"Grüße, 日本\"",
        "=TRUE=FALSE",
        "=#DIV/0!",
        "=A:C",
        "=50%%",
        "=1 + 2",
        "=SUM( A1, B2)",
        "= (1)",
        "=(A1:B2,C3)",
        "=A1:B2:C3",
        "=VLOOKUP(A1,$B$1:$D$100,3,FALSE)",
        "=0.001",
        "=123456789",
        "=1E20",
    };
    for (const char* text : formulas)
        EXPECT_EQ(text, Decode(book, Encode(book, text)));
    // Names the reader writes in other case or without quotes read back in one form.
    EXPECT_EQ("=SUM('Sheet1'!A1)", Decode(book, Encode(book, "=sum(sheet1!a1)")));
    // The blank before a closing parenthesis of a function call is dropped, unlike the blanks
    // after "(" and "," in the table above.
    EXPECT_EQ("=SUM(A1)", Decode(book, Encode(book, "=SUM(A1 )")));
    EXPECT_EQ("=MyTotal", Decode(book, Encode(book, "=mytotal")));
    // Number constants keep every bit through their text.
    for (const double value : {0.1 + 0.2, 1.0 / 3.0, 5958.2300000000005, 1e-300, 123456789.12345679}) {
        const std::string text = Decode(book, NumberToken(value));
        double back = 0;
        // Skips the token id and reads the eight bytes of the number. This holds only for values
        // that need the number token; a small whole number would encode to three bytes and the
        // copy would read past them.
        std::memcpy(&back, Encode(book, text).data() + 1, sizeof back);
        EXPECT_EQ(value, back) << text;
    }
    // Shows that the digits are no more than needed: 0.1 does not come back with a long tail of
    // decimals.
    EXPECT_EQ("=0.1", Decode(book, NumberToken(0.1)));
    // Whole rows have no short form.
    EXPECT_EQ("=A3:IV5", Decode(book, Encode(book, "=3:5")));
}

// The records of a Workbook stream that formulas need: sheet names, the
// external sheet table, and each FORMULA record's row and token array.
struct TFormulaRows {
    std::vector<std::string> Sheets;
    std::vector<std::pair<int, int>> ExternSheets;
    // Zero-based row, and the token array with its count in front and any extra data behind, ready
    // for DecodeFormula at position 2.
    std::vector<std::pair<int, ByteArray>> Formulas;
};

// Walks the records one after another: two bytes of id, two of size, then the data. Records with
// other ids are skipped by their size. The stream must be complete, since a record's size is taken
// as it stands.
TFormulaRows ReadFormulaRows(const ByteArray& stream)
{
    TFormulaRows rows;
    for (std::size_t pos = 0; pos + 4 <= stream.size();) {
        const std::uint16_t id = GetWord(stream, static_cast<std::int64_t>(pos));
        const std::uint16_t size = GetWord(stream, static_cast<std::int64_t>(pos) + 2);
        const ByteArray data(stream.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                             stream.begin() + static_cast<std::ptrdiff_t>(pos + 4 + size));
        pos += 4 + size;
        if (id == 0x0085) {
            std::int64_t byteCount = 0;
            std::u16string name;
            ReadBiffString(false, data, 6, byteCount, name);
            rows.Sheets.push_back(rtl::Utf16ToUtf8(name));
        } else if (id == 0x0017) {
            // Entries of six bytes follow the two-byte count. Each starts with a word that is not
            // needed here, so first and last sheet are at 4 and 6 for the first entry and at 10
            // and 12 for the second.
            for (int i = 0; i < GetWord(data, 0); ++i)
                rows.ExternSheets.emplace_back(GetWord(data, 4 + 6 * i), GetWord(data, 6 + 6 * i));
        } else if (id == 0x0006) {
            // The first 20 bytes hold the cell and its stored result; the token count comes right
            // after them.
            rows.Formulas.emplace_back(GetWord(data, 0), ByteArray(data.begin() + 20, data.end()));
        }
    }
    return rows;
}

// A file that cannot be opened gives an empty list, which the caller notices when it compares the
// number of lines with the number of formulas.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(XlsFormulaCoders, FormulasXlwtCompiledReadAsItsTextAndEncodeToTheSameText)
{
    const std::string data = std::string(VISTRA_SOURCE_DIR) + "/xlsAdapter/tests/data/";
    const TFormulaRows rows = ReadFormulaRows(xlstest::ReadStream(data + "formulas-xlwt.xls", u"Workbook"));
    const std::vector<std::string> expected = ReadLines(data + "formulas-xlwt.txt");
    // Stops the test here if the counts differ, because the rows below serve as line numbers into
    // the text file: row 0 is its first line.
    ASSERT_EQ(expected.size(), rows.Formulas.size());
    TTestWorkbook book(rows.Sheets);
    // The tokens from the file hold indexes into the file's own table, so it must be in place
    // before decoding. Encoding in the loop may append to it but leaves those indexes valid.
    book.ExternSheets = rows.ExternSheets;
    for (const auto& [row, tokens] : rows.Formulas) {
        const std::string& text = expected.at(static_cast<std::size_t>(row));
        EXPECT_EQ(text, DecodeFormula(tokens, 2, book)) << "row " << row;
        // Compares texts, not token bytes, so the encoder may choose other tokens than the file
        // has as long as they read the same.
        EXPECT_EQ(text, Decode(book, Encode(book, text))) << "row " << row;
    }
}

} // namespace
