// CSV fields, delimiter detection and record splitting, without a grid.
#include "grid/files/CsvFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace grid::files;

namespace {

// Checks the CSV writer, the delimiter detection and the record reader on plain strings, first
// apart and then together. Tables of named cases feed small helpers: Field writes one field,
// ReadAll collects the records of a text, and RecordWalk counts them by reading or by skipping.
// The round-trip tests build a text with AppendCsvField, let the delimiter be found from it and,
// for delimiters other than the comma, read it back with the result. Fields the writer leaves
// unquoted are what make detection hard, so the quoting cases and the detection cases belong
// together.
std::vector<std::vector<std::string>> ReadAll(std::string_view Text, char Delimiter, bool Java = false)
{
    TCsvReader reader(Text, Delimiter, Java);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    while (reader.NextRecord(fields))
        records.push_back(fields);
    return records;
}

// How many records a reader finds in Text and the line of a quote left open
// (0 for none), read with their fields or passed over.
std::pair<std::size_t, std::size_t> RecordWalk(std::string_view Text, char Delimiter, bool ReadFields)
{
    TCsvReader reader(Text, Delimiter, false);
    std::vector<std::string> fields;
    std::size_t records = 0;
    // ReadFields stays the same for the whole walk, so one reader never mixes the two ways. The
    // open quote's line is asked for after the walk has reached the end of the text.
    while (ReadFields ? reader.NextRecord(fields) : reader.SkipRecord())
        ++records;
    return {records, reader.UnclosedQuoteLine()};
}

std::string Field(std::string_view Text, TCsvWriteOptions Options = {})
{
    std::string out;
    AppendCsvField(out, Text, Options);
    return out;
}

} // namespace

TEST(CsvFormat, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    // In this convention a CR LF becomes "~" and an empty field "^". A cell that really holds "^"
    // is therefore written in quotes, or it would read back as empty.
    TCsvWriteOptions java;
    java.JavaCSV = true;
    TCsvWriteOptions always;
    always.AlwaysQuotes = true;
    TCsvWriteOptions emptyQuoted;
    emptyQuoted.QuoteEmptyCells = true;
    // Quotes depend on the delimiter in use: with ";" the text x;y is quoted while x,y stays bare.
    // Detection must cope with such bare commas.
    TCsvWriteOptions semicolon;
    semicolon.Delimiter = ';';
    struct Case {
        const char* Name;
        std::string Text;
        TCsvWriteOptions Options;
        std::string Expected;
    } cases[] = {
        {"plain", "a", {}, "a"},
        {"quote doubled", "b\"c", {}, "\"b\"\"c\""},
        {"quotes at both ends and together", "\"a\"\"", {}, "\"\"\"a\"\"\"\"\""},
        {"java quote doubled", "b\"c\r\n", java, "\"b\"\"c~\""},
        {"delimiter", "x,y", {}, "\"x,y\""},
        {"two lines stay two lines", "a\r\nb", {}, "\"a\r\nb\""},
        {"lone line feed kept inside quotes", "a\nb", {}, "\"a\nb\""},
        {"lone carriage return kept inside quotes", "a\rb", {}, "\"a\rb\""},
        {"another delimiter", "x;y", semicolon, "\"x;y\""},
        {"a comma where it does not delimit", "x,y", semicolon, "x,y"},
        {"blanks and signs below the quote", " !#$ ", {}, " !#$ "},
        {"beyond ASCII", "caf\xC3\xA9 \xE2\x82\xAC", {}, "caf\xC3\xA9 \xE2\x82\xAC"},
        {"beyond ASCII with a quote", "\xC3\xA9\"", {}, "\"\xC3\xA9\"\"\""},
        {"java plain", "ab", java, "ab"},
        {"empty", "", {}, ""},
        {"empty quoted", "", emptyQuoted, "\"\""},
        {"always", "a", always, "\"a\""},
        {"always, two lines and a quote", "a\"\r\nb", always, "\"a\"\"\r\nb\""},
        {"java empty", "", java, "^"},
        {"java two lines", "a\r\nb", java, "\"a~b\""},
        {"java delimiter stays quoted", "x,y", java, "\"x,y\""},
        {"java caret kept", "^", java, "\"^\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(c.Text, c.Options), c.Expected) << c.Name;
}

TEST(CsvFormat, DetectsTheDelimiterInThreePasses)
{
    EXPECT_EQ(DetectCsvDelimiter("a;b;c", "d;e;f"), ';');        // pass 1
    EXPECT_EQ(DetectCsvDelimiter("a,,b", "c,,d"), ',');          // pass 2: a run of two counts nothing in pass 1
    EXPECT_EQ(DetectCsvDelimiter("a|b|c", ""), '|');             // pass 3
    EXPECT_EQ(DetectCsvDelimiter("a\tb", "c\td"), '\t');
    // Comma and semicolon both occur once in each line, so the order of the candidates decides.
    EXPECT_EQ(DetectCsvDelimiter("a,b;c", "d,e;f"), ',');        // a tie keeps the earlier candidate
    EXPECT_EQ(DetectCsvDelimiter("abc", "def"), '\0');
}

TEST(CsvFormat, DetectionKeepsDatesNumbersAndQuotedTextsWhole)
{
    struct Case {
        const char* Name;
        std::string Text;
        char Expected;
    };
    // Counting characters is not enough here. The ISO dates hold four hyphens a record against one
    // comma, yet the comma must win. Separators between a formula's parentheses do not count:
    // =ROUND(1.234;2) leaves a one-column file without a delimiter, and the quoted ")" in the
    // nested formula must not end it early. Without a closing parenthesis, as in =SUM(1;2, the
    // semicolon counts again.
    const Case cases[] = {
        {"ISO dates", "2024-01-05,2024-02-06\r\n2024-03-07,2024-04-08\r\n", ','},
        {"phone numbers alone", "+1-555-0100\r\n+1-555-0199\r\n", '\0'},
        {"phone numbers and names", "+1-555-0100,Ann\r\n+44-20-7946-0000,Bob\r\n", ','},
        {"amount and note", "5+3,R&D\r\n7+1,A&B\r\n", ','},
        {"semicolons inside quotes", "\"a;b;c\",d\r\n\"e;f;g\",h\r\n", ','},
        {"the grid's unquoted semicolons", "a;b;c,x\r\nd;e;f,y\r\n", ','},
        {"a comma in one text of a semicolon file", "Item;Amount;Note\r\nRent;850;monthly, fixed\r\n", ';'},
        {"a comma file with a ragged row", "a,b,c\r\nd,e\r\n", ','},
        {"decimal commas between semicolons", "1,5;2,5;x\r\n3,25;4,0;y\r\n", ';'},
        {"one word with an ampersand", "AT&T\r\n", '\0'},
        {"ampersand table", "a&b&c\r\nd&e&f\r\n", '&'},
        {"a line break in the first cell", "\"one\ntwo\nthree\",b,c\r\nd,e,f\r\n", ','},
        {"an unclosed quote", "\"a;b\r\nc;d\r\n", ';'},
        {"formula arguments in a one-column file", "x\r\n=ROUND(1.234;2)\r\n", '\0'},
        {"nested formula arguments and a quoted parenthesis", "x\r\n=IF(A1=\")\";MIN(1;2);3)\r\n", '\0'},
        {"formulas in a semicolon file", "a;b\r\n=SUM(1;2);=MIN(3,4)\r\n", ';'},
        {"formula arguments with commas in a comma file", "a,b\r\n=SUM(1,2),3\r\n", ','},
        {"a formula never closed keeps its separators", "a;b\r\n=SUM(1;2\r\n", ';'},
        {"parentheses in a text are no formula", "Name;Note\r\nAnn;(see;below)\r\n", ';'},
        {"the grid's cells \"=(\" and \")\"", "=(,)\r\n", ','},
        {"the grid's formula cells around a semicolon", "=(,a;b,)\r\n=(,c;d,)\r\n", ','},
    };
    for (const Case& c : cases) {
        std::string_view line1, line2;
        // Splits by records, not lines: the quoted first cell with "one", "two" and "three" spans
        // three lines but belongs to one record.
        FirstTwoRecords(c.Text, line1, line2);
        EXPECT_EQ(DetectCsvDelimiter(line1, line2), c.Expected) << c.Name;
    }
}

TEST(CsvFormat, EveryFileTheWriterMakesIsDetectedAsComma)
{
    // Texts full of the other candidates, in every position, one or two rows.
    const std::vector<std::vector<std::string>> tables = {
        {"2024-01-05", "+1-555-0100", "a;b", "x|y"},
        {"R&D", "#1", "a@b.c", "2*3"},
        {"one\r\ntwo", "t\tab", "q\"uote", "-"},
    };
    for (std::size_t rows = 1; rows <= 2; ++rows) {
        for (const auto& first : tables) {
            std::string text;
            for (std::size_t r = 0; r < rows; ++r) {
                for (std::size_t i = 0; i < first.size(); ++i) {
                    if (i) text += ',';
                    // The second row starts one text later than the first, so its columns hold
                    // other texts: with the first table it begins with the phone number and ends
                    // with the date.
                    AppendCsvField(text, first[(i + r) % first.size()], {});
                }
                text += "\r\n";
            }
            std::string_view line1, line2;
            FirstTwoRecords(text, line1, line2);
            EXPECT_EQ(DetectCsvDelimiter(line1, line2), ',') << text;
        }
    }
}

// A table written with ";", a tab or "|" reads back as written, whichever row holds a text with
// commas (which such a file does not quote) or quotes, a header of plain words included.
TEST(CsvFormat, TablesWrittenWithAnotherDelimiterReadBackAsWritten)
{
    using Table = std::vector<std::vector<std::string>>;
    // Commas here rival the real delimiter. In the third table the first row has two of each, and
    // only the second row, with one comma against two delimiters, tells them apart.
    const struct {
        const char* Name;
        Table Cells;
    } tables[] = {
        {"comma in the first data row", {{"x", "y", "z"}, {"monthly, fixed", "2", "=B2*2"}}},
        {"comma in the header", {{"Item, net", "Amount"}, {"Rent", "850.00"}, {"Power", "67.89"}}},
        {"two commas then one", {{"a", "b, c, d", "e"}, {"f, g", "h", "i"}}},
        {"commas and a quote", {{"Item", "Note"}, {"Electricity", "says \"hi\", twice"}, {"Rent", "monthly, fixed"}}},
        {"a quoted line break beside a comma", {{"a", "b"}, {"one\r\ntwo, three", "c"}}},
        {"decimal commas", {{"1,5", "x"}, {"2,25", "y, z"}}},
    };
    for (const char delimiter : {';', '\t', '|'}) {
        TCsvWriteOptions options;
        options.Delimiter = delimiter;
        for (const auto& table : tables) {
            std::string text;
            for (const auto& row : table.Cells) {
                for (std::size_t i = 0; i < row.size(); ++i) {
                    if (i) text += delimiter;
                    AppendCsvField(text, row[i], options);
                }
                text += "\r\n";
            }
            // Passing '\0' names no delimiter, so it has to come from the text. The detected one,
            // not the known one, then goes to ReadAll, as it would when loading an unknown file.
            const char detected = CsvReadDelimiter(text, '\0');
            EXPECT_EQ(detected, delimiter) << table.Name << " with " << delimiter;
            EXPECT_EQ(ReadAll(text, detected), table.Cells) << table.Name << " with " << delimiter;
        }
    }
}

TEST(CsvFormat, ReadsRecordsAsOtherProgramsWriteThem)
{
    using Records = std::vector<std::vector<std::string>>;
    // A line break at the end of the text opens no further record, but an empty line in between
    // gives a record without fields. An open quote runs on over line breaks to the next lone
    // quote: in "a,b, LF, "c,d the quote before c closes it, and c joins the same field.
    struct Case {
        const char* Name;
        std::string Text;
        Records Expected;
    } cases[] = {
        {"CR LF, LF and CR lines", "a,b\r\nc,d\ne,f\rg", {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g"}}},
        {"quoted delimiter and quote", "\"x,y\",\"b\"\"c\"", {{"x,y", "b\"c"}}},
        {"vertical tab is a line break", "\"a\vb\",c", {{"a\r\nb", "c"}}},
        {"quoted line breaks go on over lines", "\"a\r\nb\",c\r\nd", {{"a\r\nb", "c"}, {"d"}}},
        {"trailing empty field", "a,b,\r\n", {{"a", "b", ""}}},
        {"empty line has no fields", "a\r\n\r\nb", {{"a"}, {}, {"b"}}},
        {"empty quoted field", "\"\",x", {{"", "x"}}},
        {"unclosed quote keeps the rest of the text", "x,\"abc,d\r\ne,\"\"f\"\"\r\n", {{"x", "abc,d\r\ne,\"f\""}}},
        {"unclosed last field keeps its text", "a,\"bc", {{"a", "bc"}}},
        {"text after a closing quote joins its field", "\"ab\"cd,e\n\"x\" ", {{"abcd", "e"}, {"x "}}},
        {"a quote left open closes on the next line", "\"a,b\n\"c,d", {{"a,b\nc", "d"}}},
        {"no delimiter: one field a line", "\"a,b\"\r\nc", {{"a,b"}, {"c"}}},
    };
    for (const Case& c : cases) {
        // The first letter of the name picks the delimiter: a case whose name begins with "n" is
        // read without one, so name new comma cases otherwise.
        const char delimiter = c.Name[0] == 'n' ? '\0' : ',';
        EXPECT_EQ(ReadAll(c.Text, delimiter), c.Expected) << c.Name;
        // Passing over the records walks the same ones and finds the same open quote.
        EXPECT_EQ(RecordWalk(c.Text, delimiter, false), RecordWalk(c.Text, delimiter, true)) << c.Name;
    }
    EXPECT_EQ(RecordWalk("a\n\"b\nc", ',', false), std::make_pair(std::size_t{2}, std::size_t{2}));
}


// Quotes that nothing in a field needs are a writer's mark that it is a text; quotes a field
// needs, or text after them, mark nothing.
TEST(CsvFormat, QuotesNoFieldNeedsMarkATextAndTheWriterMakesThem)
{
    // The first "=(" is marked because it reads the same without its quotes, and so is the empty
    // "". The others need theirs for a comma, a quote or a line break, have text after them, or
    // have none.
    TCsvReader reader("\"=(\",=(,\"=a,b\",\"=\"\"x\"\"\",\"=\"b,\"a\vb\",\"\"\r\n", ',', false);
    std::vector<std::string> fields;
    std::vector<bool> marks;
    ASSERT_TRUE(reader.NextRecord(fields, &marks));
    EXPECT_EQ(fields, (std::vector<std::string>{"=(", "=(", "=a,b", "=\"x\"", "=b", "a\r\nb", ""}));
    EXPECT_EQ(marks, (std::vector<bool>{true, false, false, false, false, false, true}));
    std::string out;
    // The last argument asks for quotes that the text itself does not need, giving the form the
    // reader marked above.
    AppendCsvField(out, "=(", {}, true);
    EXPECT_EQ(out, "\"=(\"");
}
TEST(CsvFormat, JavaConventionRestoresLineBreaksAndEmptyFields)
{
    // The reverse of the writer's Java cases: a bare "^" is an empty field, a quoted one is the
    // character itself.
    const auto records = ReadAll("^,a~b,\"^\"", ',', true);
    // Stops the test here on a wrong count, since records[0] must exist for the next check.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"", "a\r\nb", "^"}));
}
