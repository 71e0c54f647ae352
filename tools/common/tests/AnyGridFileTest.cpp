// The file masks a program's dialogs offer: Open lists only the formats read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/AnyGridFile.h"

namespace {

std::vector<std::string> Patterns(const std::string& Mask)
{
    std::vector<std::string> patterns;
    std::stringstream in(Mask);
    for (std::string pattern; std::getline(in, pattern, ';');) patterns.push_back(pattern);
    return patterns;
}

TEST(AnyGridFileTest, ReadableMaskHoldsEveryReadFormatAndNoWrittenOnlyOne)
{
    const std::vector<std::string> readable = Patterns(tools::ReadableGridFileMask());
    for (const std::string& pattern : Patterns(tools::AnyGridFileMask())) {
        const std::string name = "file" + pattern.substr(1);
        const bool listed = std::find(readable.begin(), readable.end(), pattern) != readable.end();
        EXPECT_EQ(listed, tools::ReadableGridFile(name)) << pattern;
    }
    for (const char* written : {"*.html", "*.rtf", "*.fixed"})
        EXPECT_EQ(std::find(readable.begin(), readable.end(), written), readable.end()) << written;
    for (const char* read : {"*.csv", "*.txt", "*.xml", "*.grid", "*.xls"})
        EXPECT_NE(std::find(readable.begin(), readable.end(), read), readable.end()) << read;
}

} // namespace
