// A merged area in every file and copy the grid writes: its text goes once, in its first
// cell, and the cells it covers are written as cells that hold nothing.
#include "grid/tests/QuillGridFixture.h"
#include "grid/files/tests/Occurrences.h"
#include "grid/tests/SpreadsheetStandIn.h"
#include "platform/classes/Streams.h"
#include "platform/ui/Clipboard.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using testsupport::ReadFile;

namespace {

class MergedAreaWritersTest : public QuillGridTest {
protected:
    struct Writer {
        const char* Name;
        std::function<std::string()> Write;
    };
    // A grid of Cols x 4 cells holding "under<col><row>" by real column.
    void FillUnder(int Cols)
    {
        Grid->SetFixedRows(0);
        Grid->SetFixedCols(0);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(4);
        for (int c = 0; c < Cols; ++c)
            for (int r = 0; r < 4; ++r) Grid->SetCells(c, r, "under" + std::to_string(c) + std::to_string(r));
    }
    // Every writer, each giving what it wrote.
    std::vector<Writer> Writers()
    {
        const std::string file = Dir / "out";
        const std::function<std::string()> fromFile = [file] { return ReadFile(file); };
        return {
            {"csv", [=, this] { Grid->SaveToCSV(file, false); return fromFile(); }},
            {"column text", [=, this] { Grid->SaveToASCII(file); return fromFile(); }},
            {"fixed width",
             [=, this] {
                 TIntList widths(0, 0);
                 Grid->SaveToFixed(file, widths);
                 return fromFile();
             }},
            {"text grid file", [=, this] { Grid->SaveToFile(file); return fromFile(); }},
            {"xml", [=, this] { Grid->SaveToXML(file, "l", "r"); return fromFile(); }},
            {"html", [this] { return Grid->SaveToHTMLString(); }},
            {"rtf document", [=, this] { Grid->SaveToDOC(file, true); return fromFile(); }},
            {"spreadsheet program",
             [=, this] {
                 Spreadsheet.Record.Written.clear();
                 Grid->SaveToXLS(file, true);
                 return Spreadsheet.Record.Written;
             }},
            {"clipboard text", [this] { Grid->CopyToClipBoard(); return Clipboard()->AsText(); }},
            {"clipboard html",
             [this] {
                 Grid->CopyToClipBoard();
                 return Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("");
             }},
        };
    }
    testsupport::TempFolder Dir{"mergedwriters"};
    grid_test::TRegisteredSpreadsheet Spreadsheet{"$A$1:$A$1", {}};
};

TEST_F(MergedAreaWritersTest, EveryWriterWritesAMergedAreasTextOnce)
{
    // A 4 x 4 grid with an area of 2 x 2 cells at (1, 1), over cells that held texts of their own.
    FillUnder(4);
    Grid->MergeCells(1, 1, 2, 2);
    Grid->SetCells(1, 1, "Merged");
    const std::vector<Writer> writers = Writers();
    for (const bool shown : {false, true}) {
        // An event that changes nothing makes the grid give every shown text.
        if (shown) Grid->OnGetDisplText = [](TObject*, int, int, std::string&) {};
        for (const Writer& w : writers) {
            const std::string written = w.Write();
            const char* how = shown ? " (shown texts)" : "";
            EXPECT_EQ(Occurrences(written, "Merged"), 1u) << w.Name << how << ":\n" << written;
            for (const char* covered : {"under21", "under12", "under22"})
                EXPECT_EQ(written.find(covered), std::string::npos) << w.Name << how << " wrote " << covered;
            EXPECT_NE(written.find("under31"), std::string::npos) << w.Name << how << ": the cell right of the area";
        }
    }
}

// A merged area past a hidden column is one value too, the hidden columns saved or not:
// its covered cells are looked up by the columns they are kept in.
TEST_F(MergedAreaWritersTest, AMergedAreaPastAHiddenColumnIsWrittenOnce)
{
    FillUnder(5);
    Grid->MergeCells(2, 1, 2, 2);
    Grid->SetCells(2, 1, "Merged");
    Grid->HideColumn(0);
    for (const bool hidden : {false, true}) {
        Grid->SetSaveHiddenCells(hidden);
        for (const Writer& w : Writers()) {
            const std::string written = w.Write();
            const char* how = hidden ? " (hidden columns saved)" : "";
            EXPECT_EQ(Occurrences(written, "Merged"), 1u) << w.Name << how << ":\n" << written;
            for (const char* covered : {"under31", "under22", "under32"})
                EXPECT_EQ(written.find(covered), std::string::npos) << w.Name << how << " wrote " << covered;
            for (const char* beside : {"under11", "under41", "under42"})
                EXPECT_NE(written.find(beside), std::string::npos) << w.Name << how << " left out " << beside;
        }
    }
    const auto csvRow = [&](int Row) {
        Grid->SaveToCSV(Dir / "rows.csv", false);
        std::istringstream lines(ReadFile(Dir / "rows.csv"));
        std::string line;
        for (int r = 0; r <= Row; ++r) std::getline(lines, line);
        return line;
    };
    Grid->SetSaveHiddenCells(false);
    EXPECT_EQ(csvRow(1), "under11,Merged,,under41\r");
    EXPECT_EQ(csvRow(2), "under12,,,under42\r");
    Grid->SetSaveHiddenCells(true);
    EXPECT_EQ(csvRow(1), "under01,under11,Merged,,under41\r");
    // The table's cell spans the area's two shown columns and two rows.
    const std::string html = Grid->SaveToHTMLString();
    const std::size_t merged = html.find("Merged");
    ASSERT_NE(merged, std::string::npos);
    const std::size_t cell = html.rfind("<TD", merged);
    const std::string tag = html.substr(cell, html.find('>', cell) - cell);
    EXPECT_NE(tag.find("COLSPAN=\"2\""), std::string::npos) << tag;
    EXPECT_NE(tag.find("ROWSPAN=\"2\""), std::string::npos) << tag;
    EXPECT_EQ(Occurrences(html, "<TD"), 4u * 4u - 3u) << "the three covered cells have no table cell";
}

} // namespace

// A word processor reads the RTF table's merged area as one cell spanning its columns and rows.
TEST_F(MergedAreaWritersTest, LibreOfficeReadsTheRtfTablesMergedAreaAsOneCell)
{
    REQUIRE_PEER("libreoffice");
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Grid->MergeCells(1, 1, 2, 2);
    Grid->SetCells(1, 1, "Merged");
    Grid->SetCells(3, 2, "right");
    Grid->SaveToDOC(Dir / "merged.rtf", true);
    std::string output;
    ASSERT_EQ(0, testsupport::RunCommand(testsupport::LibreOffice(Dir.Path()) + " --convert-to html --outdir " +
                                             Dir / "lo" + " " + Dir / "merged.rtf",
                                         &output))
        << output;
    const std::string html = ReadFile(Dir / "lo/merged.html");
    const std::size_t merged = html.find("Merged");
    ASSERT_NE(merged, std::string::npos) << html;
    const std::size_t cell = html.rfind("<td", merged);
    const std::string tag = html.substr(cell, html.find('>', cell) - cell);
    EXPECT_NE(tag.find("colspan=\"2\""), std::string::npos) << tag;
    EXPECT_NE(tag.find("rowspan=\"2\""), std::string::npos) << tag;
    EXPECT_EQ(Occurrences(html, "<td"), 16u - 3u) << "the three covered cells read as no cells:\n" << html;
}
