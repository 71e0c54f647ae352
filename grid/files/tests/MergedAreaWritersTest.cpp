// A merged area in every file and copy the grid writes: its text goes once, in its first
// cell, and the cells it covers are written as cells that hold nothing.
#include "grid/files/OfficeApps.h"
#include "grid/tests/QuillGridFixture.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Clipboard.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::ReadFile;

namespace {

// A spreadsheet program that keeps the values a grid's export hands it, row by row.
class TKeptSheetValues final : public grid::TSpreadsheetApp {
public:
    explicit TKeptSheetValues(std::string& Kept) : FKept(Kept) {}
    void OpenWorkbook(const std::string&) override {}
    void AddWorkbook() override {}
    int WorkbookCount() const override { return 0; }
    int SheetCount() override { return 1; }
    std::string SheetName(int) override { return "Sheet1"; }
    int ActiveSheet() override { return 1; }
    void SetActiveSheet(int) override {}
    void AddSheet(const std::string&) override {}
    std::string UsedRangeAddress() override { return "$A$1:$A$1"; }
    void ForEachValue(int, int, int, int, const TCellVisit&) override {}
    void SetRangeValue(const std::string&, const std::vector<std::vector<std::string>>& Values) override
    {
        for (const auto& row : Values) {
            for (const std::string& value : row) FKept += value + "|";
            FKept += "\n";
        }
    }
    int ActiveCellRow() override { return 1; }
    void MarkSaved() override {}
    void Save() override {}
    void SaveAs(const std::string&) override {}
    void Close(bool) override {}
    void Quit() override {}

private:
    std::string& FKept;
};

std::size_t Occurrences(const std::string& Text, const std::string& Part)
{
    std::size_t n = 0;
    for (std::size_t p = Text.find(Part); p != std::string::npos; p = Text.find(Part, p + 1)) ++n;
    return n;
}

class MergedAreaWritersTest : public QuillGridTest {
protected:
    testsupport::TempFolder Dir{"mergedwriters"};
};

TEST_F(MergedAreaWritersTest, EveryWriterWritesAMergedAreasTextOnce)
{
    // A 4 x 4 grid with an area of 2 x 2 cells at (1, 1), over cells that held texts of their own.
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) Grid->SetCells(c, r, "under" + std::to_string(c) + std::to_string(r));
    Grid->MergeCells(1, 1, 2, 2);
    Grid->SetCells(1, 1, "Merged");
    std::string kept;
    grid::RegisterSpreadsheetApp([&] { return std::make_unique<TKeptSheetValues>(kept); });
    const auto unregister = rtl::ScopeExit([] { grid::RegisterSpreadsheetApp(nullptr); });
    const std::string file = Dir / "out";
    const std::function<std::string()> fromFile = [&] { return ReadFile(file); };
    struct Writer {
        const char* Name;
        std::function<std::string()> Write;
    };
    const Writer writers[] = {
        {"csv", [&] { Grid->SaveToCSV(file, false); return fromFile(); }},
        {"column text", [&] { Grid->SaveToASCII(file); return fromFile(); }},
        {"fixed width",
         [&] {
             TIntList widths(0, 0);
             Grid->SaveToFixed(file, widths);
             return fromFile();
         }},
        {"text grid file", [&] { Grid->SaveToFile(file); return fromFile(); }},
        {"xml", [&] { Grid->SaveToXML(file, "l", "r"); return fromFile(); }},
        {"html", [&] { return Grid->SaveToHTMLString(); }},
        {"rtf document", [&] { Grid->SaveToDOC(file, true); return fromFile(); }},
        {"spreadsheet program",
         [&] {
             kept.clear();
             Grid->SaveToXLS(file, true);
             return kept;
         }},
        {"clipboard text", [&] { Grid->CopyToClipBoard(); return Clipboard()->AsText(); }},
        {"clipboard html",
         [&] {
             Grid->CopyToClipBoard();
             return Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("");
         }},
    };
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
