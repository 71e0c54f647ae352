// Merging marker files: the copy and appends, and every wrong choice reported without a change.
#include "app/MarkerMerge.h"

#include "app/MarkerFile.h"

#include "testsupport/TempFolder.h"
#include "app/vrcommon.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

namespace {

class MarkerMergeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetLibraryError();
        // Any report of the copy routine would end the program: the merge must never reach one.
        SetFatalErrorHandler([](std::string_view text, std::string_view, std::uint16_t) {
            ADD_FAILURE() << "fatal report: " << text;
        });
        WriteFile(dir / "a.csv", "A;1;2;;-1;-1;-1;0;-1;0;\r\n");
        WriteFile(dir / "b.csv", "B;1;2;;-1;-1;-1;0;-1;0;");  // no final line break
        WriteFile(dir / "c.csv", "\xEF\xBB\xBF" "C1;1;2;;-1;-1;-1;0;-1;0;\nC2;1;2;;-1;-1;-1;0;-1;0;\n");
    }
    void TearDown() override { SetFatalErrorHandler(nullptr); }

    TempFolder dir{"merge"};
};

TEST_F(MarkerMergeTest, CopiesTheBaseAndAppendsEachLineOnALineOfItsOwn)
{
    const auto result = app::MergeMarkerFiles({dir / "b.csv", dir / "a.csv", dir / "c.csv"}, dir / "out.csv");
    EXPECT_TRUE(result.Done);
    EXPECT_EQ(result.Message, "Merge complete.");
    EXPECT_EQ(ReadFile(dir / "out.csv"),
              "B;1;2;;-1;-1;-1;0;-1;0;\r\n"
              "A;1;2;;-1;-1;-1;0;-1;0;\r\n"
              "C1;1;2;;-1;-1;-1;0;-1;0;\r\nC2;1;2;;-1;-1;-1;0;-1;0;\r\n");
}

// Files that share markers give each marker once: a line the output holds already is not written again.
TEST_F(MarkerMergeTest, AMarkerSharedByTwoFilesIsWrittenOnce)
{
    WriteFile(dir / "d.csv", "D;3;4;;-1;-1;-1;0;-1;0;\r\nA;1;2;;-1;-1;-1;0;-1;0;\r\n\r\nC2;1;2;;-1;-1;-1;0;-1;0;\r\n");
    const auto result = app::MergeMarkerFiles({dir / "a.csv", dir / "d.csv", dir / "c.csv"}, dir / "out.csv");
    EXPECT_TRUE(result.Done);
    EXPECT_EQ(result.Message, "Merge complete.\n\n2 markers already in the merged file were not written again.");
    EXPECT_EQ(ReadFile(dir / "out.csv"),
              "A;1;2;;-1;-1;-1;0;-1;0;\r\n"
              "D;3;4;;-1;-1;-1;0;-1;0;\r\n\r\nC2;1;2;;-1;-1;-1;0;-1;0;\r\n"
              "C1;1;2;;-1;-1;-1;0;-1;0;\r\n");
}

// Lines end as the program's own saves end them, whatever the files merged
// used; a base file's UTF-8 mark stays at the start.
TEST_F(MarkerMergeTest, EveryLineEndsByCRLFAsTheSavesWriteThem)
{
    EXPECT_TRUE(app::MergeMarkerFiles({dir / "c.csv", dir / "b.csv"}, dir / "out.csv").Done);
    EXPECT_EQ(ReadFile(dir / "out.csv"), "\xEF\xBB\xBF"
                                         "C1;1;2;;-1;-1;-1;0;-1;0;\r\nC2;1;2;;-1;-1;-1;0;-1;0;\r\n"
                                         "B;1;2;;-1;-1;-1;0;-1;0;\r\n");
    EXPECT_TRUE(app::MergeMarkerFiles({dir / "a.csv"}, dir / "out.csv").Done);
    EXPECT_EQ(ReadFile(dir / "out.csv"), ReadFile(dir / "a.csv")) << "one file saved by the program is copied as it is";
    EXPECT_TRUE(app::MergeMarkerFiles({dir / "b.csv"}, dir / "out.csv").Done);
    EXPECT_EQ(ReadFile(dir / "out.csv"), "B;1;2;;-1;-1;-1;0;-1;0;\r\n");
}

// Each file is read in the encoding the map reads it in, and the output is one
// encoding: every marker loads back once, its title whole.
TEST_F(MarkerMergeTest, FilesOfEveryEncodingMergeIntoOneThatLoads)
{
    const std::string line = "Z\xC3\xBCrich;47.37;8.54;;-1;-1;-1;0;-1;0;\r\n";  // Zürich
    const auto utf16 = [&line](bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t unit : u"K\u00F6ln;50.94;6.96;;-1;-1;-1;0;-1;0;\r\n")
            if (unit) bytes += bigEndian ? std::string{char(unit >> 8), char(unit & 0xFF)} : std::string{char(unit & 0xFF), char(unit >> 8)};
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* title;
    } inputs[] = {
        {"utf-8 with its mark", "\xEF\xBB\xBF" + line, "Z\xC3\xBCrich"},
        {"utf-16 little-endian", utf16(false), "K\xC3\xB6ln"},
        {"utf-16 big-endian", utf16(true), "K\xC3\xB6ln"},
        {"latin-1", "M\xE1laga;36.72;-4.42;;-1;-1;-1;0;-1;0;\r\n", "M\xC3\xA1laga"},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        WriteFile(dir / "in.csv", input.bytes);
        const auto result = app::MergeMarkerFiles({dir / "a.csv", dir / "in.csv"}, dir / "out.csv");
        ASSERT_TRUE(result.Done) << result.Message;
        const auto markers = app::ParseMarkerLines(app::ReadMarkerFileLines(dir / "out.csv"), {});
        ASSERT_EQ(markers.size(), 2u);
        EXPECT_EQ(markers[0].Title, "A");
        EXPECT_EQ(markers[1].Title, input.title);
        EXPECT_EQ(ReadFile(dir / "out.csv").find('\0'), std::string::npos);
    }
}

// The program's own save of a file writes its truth values and numbers its own
// way (-1 for True, 38.9 for 38.90): the markers are the same, and merge once.
// A marker is its ten fields: a copy with more fields after them, or fewer, is
// the same marker, and the copy written first keeps its own.
TEST_F(MarkerMergeTest, AMarkerIsARepeatByWhatItIsNotByItsSpelling)
{
    WriteFile(dir / "own.csv", "A;38.90;-94.85;;True;True;True;False;True;0;\r\nB;1;2;;-1;-1;-1;0;-1;0;\r\n"
                               "C;1;2;;-1;-1;-1;0;-1;0;kept;\r\n");
    WriteFile(dir / "resaved.csv", "A;38.9;-94.85;;-1;-1;-1;0;-1;0;\r\nB;1;2;;-1;-1;-1;0;-1;0;\r\n"
                                   "B;1;2;;-1;0;-1;0;-1;0;\r\nB;1;2;;-1;-1;-1;0;-1;0;x;\r\n"
                                   "C;1;2;;-1;-1;-1;0;-1;0;\r\nC;1;2;;-1;-1;-1;0;-1;0;other;\r\n");
    const auto result = app::MergeMarkerFiles({dir / "own.csv", dir / "resaved.csv"}, dir / "out.csv");
    EXPECT_EQ(result.Message, "Merge complete.\n\n5 markers already in the merged file were not written again.");
    const auto markers = app::ParseMarkerLines(app::ReadMarkerFileLines(dir / "out.csv"), {});
    ASSERT_EQ(markers.size(), 4u) << "the B that is not visible is another marker";
    EXPECT_EQ(markers[2].Title, "C");
    EXPECT_EQ(markers[2].Extra, "kept;");
}

TEST_F(MarkerMergeTest, WrongChoicesAreReportedAndChangeNothing)
{
    std::filesystem::create_symlink(dir / "a.csv", dir / "link.csv");
    WriteFile(dir / "out.csv", "old\r\n");
    WriteFile(dir / "bad.csv", "A;1;2;;-1;-1;-1;0;-1;0;\r\nthis is,not,a marker file\r\n");
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::string output;
        std::string message;
    } cases[] = {
        {"missing appended file", {dir / "a.csv", dir / "gone.csv"}, dir / "out.csv",
         dir / "gone.csv" + " not found. Exiting merge; no changes made."},
        {"missing base file", {dir / "gone.csv", dir / "a.csv"}, dir / "out.csv",
         dir / "gone.csv" + " not found. Exiting merge; no changes made."},
        {"empty line", {dir / "a.csv", ""}, dir / "out.csv", " not found. Exiting merge; no changes made."},
        {"output is the base", {dir / "a.csv", dir / "b.csv"}, dir / "a.csv",
         dir / "a.csv" + " is one of the files to merge. Choose another output file; no changes made."},
        {"output is an appended file by a link", {dir / "b.csv", dir / "a.csv"}, dir / "link.csv",
         dir / "link.csv" + " is one of the files to merge. Choose another output file; no changes made."},
        {"a file of other lines", {dir / "a.csv", dir / "bad.csv"}, dir / "out.csv",
         dir / "bad.csv" + ": Marker file line 2: the line has 0 of the 10 fields of a marker, each ended by \";\"\n"
         "No changes made."},
        {"output folder missing", {dir / "a.csv"}, dir / "nowhere/out.csv",
         "Cannot save \"" + dir / "nowhere/out.csv" + "\": the folder \"" + dir / "nowhere" + "\" does not exist\n"
         "No changes made."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = app::MergeMarkerFiles(c.files, c.output);
        EXPECT_FALSE(result.Done);
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(ReadFile(dir / "a.csv"), "A;1;2;;-1;-1;-1;0;-1;0;\r\n");
        EXPECT_EQ(ReadFile(dir / "out.csv"), "old\r\n");
    }
}

}  // namespace
