// A file that is no workbook is told to be none, with what opens it; a damaged workbook keeps the
// reader's words for what is wrong in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tools/spreadview/OpenFailures.h"

namespace {

TEST(OpenFailuresTest, ANonWorkbookSaysSoAndADamagedWorkbookKeepsTheReadersWords)
{
    const std::string dir = testing::TempDir() + "spreadview-open-" + std::to_string(::getpid()) + "-";
    const std::string reason = "The file \"x\" is invalid";
    const std::string notWorkbook = " is not a .xls workbook: spreadview opens .xls workbooks only. "
                                    "CSV, text, XML and grid files open in gridview.";
    const struct {
        const char* Name;
        std::string Bytes;
        bool Workbook;
    } cases[] = {
        {"notes.csv", "a,b\n1,2\n", false},
        {"empty.xls", "", false},
        {"short.xls", std::string("\xD0\xCF\x11", 3), false},
        {"damaged.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1garbage", 15), true},
    };
    for (const auto& c : cases) {
        const std::string file = dir + c.Name;
        std::ofstream(file, std::ios::binary) << c.Bytes;
        EXPECT_EQ(tools::CannotOpenMessage(file, reason),
                  c.Workbook ? "spreadview cannot read " + file + ": " + reason : file + notWorkbook)
            << c.Name;
        std::remove(file.c_str());
    }
    // A file that cannot be opened at all keeps the reader's account of why.
    EXPECT_EQ(tools::CannotOpenMessage(dir + "missing.xls", reason), "spreadview cannot read " + dir + "missing.xls: " + reason);
}

} // namespace
