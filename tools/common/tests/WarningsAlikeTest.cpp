#include "tools/common/WarningsAlike.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Kept = "cannot be stored as a workbook formula; its text was saved";

std::string Line(const std::string& Cell, const std::string& Formula, const std::string& Says = Kept)
{
    return Cell + ": \"" + Formula + "\" " + Says;
}

// Cells whose warnings differ only in the formula they quote are one kind; another sentence, or
// the same one with another error shown, is a kind of its own, told in the order first met.
TEST(WarningsAlike, TellsEachKindOnceNamingTheOtherCells)
{
    struct TCase {
        std::vector<std::string> Lines;
        std::vector<std::string> Told;
    };
    const std::vector<TCase> cases = {
        {{}, {}},
        {{Line("Sheet1!A5", "=1 § 2")}, {Line("Sheet1!A5", "=1 § 2")}},
        {{Line("Sheet1!A5", "=1 § 2"), Line("Sheet1!C5", "=2 § 3")},
         {Line("Sheet1!A5", "=1 § 2") + " (1 more cell alike: Sheet1!C5)"}},
        {{Line("Sheet1!A5", "=1 § 2"), "Sheet1!B1: shows #DIV/0! here", Line("Sheet1!C5", "=x"),
          "Sheet1!B2: shows #VALUE! here"},
         {Line("Sheet1!A5", "=1 § 2") + " (1 more cell alike: Sheet1!C5)", "Sheet1!B1: shows #DIV/0! here",
          "Sheet1!B2: shows #VALUE! here"}},
        {{Line("A1", "=a"), Line("A2", "=b"), Line("A3", "=c"), Line("A4", "=d"), Line("A5", "=e"), Line("A6", "=f"),
          Line("A7", "=g")},
         {Line("A1", "=a") + " (6 more cells alike: A2, A3, A4, A5 and 2 others)"}},
        {{Line("A1", "=a"), Line("A2", "=b"), Line("A3", "=c"), Line("A4", "=d"), Line("A5", "=e"), Line("A6", "=f")},
         {Line("A1", "=a") + " (5 more cells alike: A2, A3, A4, A5 and 1 other)"}},
    };
    for (const TCase& c : cases) EXPECT_EQ(tools::WarningsAlike(c.Lines), c.Told) << c.Lines.size() << " lines";
}

} // namespace
