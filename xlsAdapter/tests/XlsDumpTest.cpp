// The xlsdump developer tool: listing, and errors on standard error.
#include "xlsAdapter/tests/XlsTestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

using namespace xlstest;

// Covers the tool's three exit codes: 0 for a listed workbook, 1 for a file it can't read as one,
// 2 for a call without arguments.
TEST(XlsDumpTool, ListsStreamsAndReportsErrors)
{
    std::string output;
    ASSERT_EQ(0, RunCommand(XlsDump() + " " VISTRA_TEST_DATA "/libreoffice.xls", &output)) << output;
    EXPECT_NE(std::string::npos, output.find("stream   Workbook                         2040\n")) << output;
    EXPECT_NE(std::string::npos, output.find("record 0x0809 BOF length 16 offset 0\n")) << output;
    EXPECT_NE(std::string::npos, output.find("record 0x00fc SST length")) << output;
    EXPECT_EQ(1, RunCommand(XlsDump() + " " VISTRA_TEST_DATA "/libreoffice.csv", &output));
    // Position 0 means that the message opens the output, with nothing listed before it.
    EXPECT_EQ(0u, output.find("xlsdump: " VISTRA_TEST_DATA "/libreoffice.csv is no workbook: a workbook starts with "
                              "the compound-file signature D0 CF 11 E0 A1 B1 1A E1 at offset 0, this file with "))
        << output;
    EXPECT_EQ(2, RunCommand(XlsDump(), &output));
}

TEST(XlsDumpTool, ADamagedRecordIsNamedWithItsPlaceAfterTheRecordsBeforeIt)
{
    TempFolder dir;
    // A BOF, then a ROW record of 2 bytes where its row and column need 4.
    const ByteArray bof = {0x00, 0x06, 0x05, 0x00, 0xAF, 0x18, 0xCD, 0x07, 0xC1, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00};
    // Each record has a 4-byte header, so the BOF takes 4 + 16 = 20 bytes and the ROW record
    // starts at offset 20, the place the error has to name.
    const std::string file = MakeContainer(dir, "damaged.xls", Concat({Rec(0x0809, bof), Rec(0x0208, {0x01, 0x00})}));
    std::string output;
    // Standard error is joined to the listing, so one text shows both the BOF line and the error.
    EXPECT_EQ(1, RunCommand(XlsDump() + " " + file + " 2>&1", &output));
    EXPECT_NE(std::string::npos, output.find("record 0x0809 BOF length 16 offset 0\n")) << output;
    EXPECT_NE(std::string::npos, output.find("xlsdump: xls: record 0x0208 ROW at offset 20: ")) << output;
}
