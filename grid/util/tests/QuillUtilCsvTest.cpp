// CSV quoting and quote scanning, checked against Python's csv module.
#include "grid/util/QuillUtilCsv.h"

#include "grid/util/tests/PythonPeer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using grid::test::RunPython;

namespace {

// Splits one CSV line the way the grid's CSV reader does: a field that starts with a
// quote runs to the unpaired quote and has its doubled quotes collapsed.
std::vector<std::string> SplitLine(std::string line, char delimiter)
{
    std::vector<std::string> fields;
    while (true) {
        std::string field;
        if (!line.empty() && line[0] == '"') {
            // The opening quote goes first so that the next unpaired quote is the closing one.
            // Positions count from 1: in `say ""hi""",x` it is 11, so the 10 characters before it
            // are collapsed to `say "hi"` and 11 are erased, leaving `,x`.
            line.erase(0, 1);
            size_t closing = 0;
            if (FindUnpairedChar('"', line, closing) != 0) {
                field = CollapseDoubledChars('"', line.substr(0, closing - 1));
                line.erase(0, closing);
            }
        }
        // Searched only after the quoted part is gone, so a delimiter inside quotes cannot split
        // the field.
        const size_t at = line.find(delimiter);
        if (at == std::string::npos) {
            fields.push_back(field.empty() ? line : field);
            return fields;
        }
        // A quoted empty field also takes the first branch; nothing is left before the delimiter,
        // so it still comes out empty.
        fields.push_back(field.empty() ? line.substr(0, at) : field);
        line.erase(0, at + 1);
    }
}

// Shared by both directions of the Python exchange. No entry may contain a line break, because
// JoinLines uses one to end each field.
const std::vector<std::string> AwkwardFields = {
    "plain", "", "with,comma", "say \"hi\"", "\"", "\"\"", "\"lead", "trail\"", " spaced ", "a;b", "ü€",
    "\"a,\"\"b\"", "ends with quote\"",
};

std::string JoinLines(const std::vector<std::string>& fields)
{
    std::string joined;
    for (const auto& field : fields)
        joined += field + '\n';
    return joined;
}

} // namespace

TEST(QuillUtilCsv, FindUnpairedChar)
{
    struct Case {
        const char* text;
        size_t position;
    };
    // A pair inside the text is skipped, so `a""b` gives 0, but a pair that ends the text reports
    // its last quote, so `ab""` gives 4.
    const Case cases[] = {
        {"a\"\"b\"c", 5}, {"ab\"\"", 4}, {"ab\"", 3}, {"a\"\"b", 0}, {"", 0}, {"\"\"\",", 3}, {"x", 0},
    };
    for (const auto& c : cases) {
        // A start value that no case expects shows that the position is stored even when nothing
        // is found.
        size_t stored = 77;
        EXPECT_EQ(FindUnpairedChar('"', c.text, stored), c.position) << c.text;
        EXPECT_EQ(stored, c.position) << c.text;
    }
    EXPECT_EQ(CountUnpairedChars('"', "\"a\",\"b\"\"c\",d"), 4u) << "opening and closing quotes, not the doubled pair";
    EXPECT_EQ(CountUnpairedChars(',', "a,,b,,,c"), 1u) << "runs of even length are passed over";
}

TEST(QuillUtilCsv, DoublingAndCollapsing)
{
    EXPECT_EQ(DoubleEmbeddedQuotes("a\"b"), "a\"\"b");
    EXPECT_EQ(CollapseDoubledChars('"', DoubleEmbeddedQuotes("a\"b\"\"")), "a\"b\"\"");
    // The first two quotes become one and the third has no partner, so two remain.
    EXPECT_EQ(CollapseDoubledChars('"', "\"\"\""), "\"\"");
    EXPECT_EQ(CollapseDoubledChars('"', "none"), "none");
    EXPECT_EQ(CollapseDoubledChars('"', ""), "");
    EXPECT_EQ(CollapseDoubledChars('"', "a\""), "a\"") << "a lone last quote stays";
    EXPECT_EQ(CollapseDoubledChars('"', "\"\"\"\""), "\"\"");
    EXPECT_EQ(CollapseDoubledChars('"', "say \"\"hi\"\" twice"), "say \"hi\" twice");
}

TEST(QuillUtilCsv, PythonReadsTheQuotedFieldsWeWrite)
{
    std::string line;
    for (const auto& field : AwkwardFields)
        line += (line.empty() ? "" : ",") + ("\"" + DoubleEmbeddedQuotes(field) + "\"");
    const std::string script = R"(
import csv, sys
for row in csv.reader(sys.stdin.read().splitlines()):
    for field in row:
        print(field)
)";
    EXPECT_EQ(RunPython(script, line + "\n"), JoinLines(AwkwardFields));
}

TEST(QuillUtilCsv, WeSplitTheLinesPythonWrites)
{
    const std::string script = R"(
import csv, sys
fields = sys.stdin.read().split('\n')[:-1]
for delimiter in ',;':
    for quoting in (csv.QUOTE_MINIMAL, csv.QUOTE_ALL):
        csv.writer(sys.stdout, delimiter=delimiter, quoting=quoting, lineterminator='\n').writerow(fields)
)";
    std::istringstream lines(RunPython(script, JoinLines(AwkwardFields)));
    // Follows the script's loops: both quoting modes for the comma, then both for the semicolon.
    // Minimal quoting leaves simple fields bare, so SplitLine meets quoted and unquoted fields in
    // one line.
    const char delimiters[] = {',', ',', ';', ';'};
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_EQ(SplitLine(line, delimiters[count]), AwkwardFields) << line;
    // Without this, a script that printed nothing would skip the loop and its comparisons.
    EXPECT_EQ(count, 4);
}
