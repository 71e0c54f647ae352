// The main window's address commands against a geocoding service answered on loopback.
#include "app/tests/AppFixture.h"

#include "app/UGrid1.h"
#include "controls/QuillEdit.h"
#include "map/UGeolithGeocoding.h"
#include "spreadsheet/QuillSprd.h"
#include "platform/net/testing/LoopbackHttpServer.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Timer.h"
#include "platform/graphics/Bitmap.h"
#include <filesystem>
#include <functional>
#include <memory>

namespace {

std::string Reply(const std::string& status)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse><status>" + status +
           "</status><result><geometry><location><lat>48.8582</lat><lng>2.2945</lng></location>"
           "<location_type>ROOFTOP</location_type></geometry></result></GeocodeResponse>";
}

class UMainGeocodingTest : public app::testing::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        WriteSettings("");
        ShowAndGoLive();
    }

    std::string status = "OK";
    net::testing::LoopbackHttpServer server{[this](const net::testing::HttpRequest&) {
        return net::testing::HttpResponse{200, {{"Content-Type", "text/xml"}}, Reply(status)};
    }};
    net::testing::ScopedHttpProxy proxy{server};
};

TEST_F(UMainGeocodingTest, AddMarkerAtAddress)
{
    // Cancelled or empty: no request, nothing added.
    for (std::optional<std::string> answer : {std::optional<std::string>(), std::optional<std::string>("")}) {
        inputAnswer = answer;
        FrmMain->Addmarkeratadress1Click(nullptr);
    }
    EXPECT_EQ(server.Requests().size(), 0u);
    ASSERT_EQ(inputQueries.size(), 2u);
    EXPECT_EQ(inputQueries[0].Caption, "Lookup address");
    EXPECT_EQ(inputQueries[0].Prompt, "Address");

    status = "ZERO_RESULTS";
    inputAnswer = "Nowhere";
    FrmMain->Addmarkeratadress1Click(nullptr);
    EXPECT_EQ(messages.back(), "Problem with the geocoding of the address ...\n\n\"Nowhere\": the geocoding service "
                               "knows no place of that address.");
    EXPECT_EQ(Markers().Count(), 0);
    {
        // No answer at all is told from an address the service does not know.
        server.SetMode(net::testing::LoopbackMode::CloseAtOnce);
        const rtl::ScopeExit answerAgain([&] { server.SetMode(net::testing::LoopbackMode::Answer); });
        inputAnswer = "1600 Main Street, Lawrence";
        FrmMain->Addmarkeratadress1Click(nullptr);
        EXPECT_EQ(messages.back(), "Problem with the geocoding of the address ...\n\n\"1600 Main Street, Lawrence\": no "
                                   "answer from the geocoding service (no connection, an error or an unreadable reply).");
        EXPECT_EQ(Markers().Count(), 0);
    }

    status = "OK";
    inputAnswer = "Smith & Sons, Main St";
    FrmMain->Addmarkeratadress1Click(nullptr);
    ASSERT_EQ(Markers().Count(), 1);
    const TMarker& m = *Markers().Items(0);
    EXPECT_EQ(m.Title(), "Smith & Sons, Main St");
    EXPECT_DOUBLE_EQ(m.Latitude(), 48.8582);
    EXPECT_EQ(m.Icon(), "");
    EXPECT_FALSE(m.Draggable());
    EXPECT_FALSE(m.Clickable());
    EXPECT_TRUE(m.InitialDropAnimation());
    EXPECT_EQ(Scripts().back(), "map.panTo(new google.maps.LatLng(48.8582, 2.2945));");
}

TEST_F(UMainGeocodingTest, GoToAddressPansOrReports)
{
    // An empty or blank box asks nothing of the service and says why.
    for (const char* blank : {"", "   "}) {
        FrmMain->EAddress->SetText(blank);
        FrmMain->BGoToAddressClick(nullptr);
        EXPECT_EQ(messages.back(), "Type an address to go to in the Address box.") << '"' << blank << '"';
    }
    EXPECT_EQ(server.Requests().size(), 0u);

    FrmMain->EAddress->SetText("Eiffel Tower");
    FrmMain->BGoToAddressClick(nullptr);
    EXPECT_EQ(Scripts().back(), "map.panTo(new google.maps.LatLng(48.8582, 2.2945));");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(server.Requests()[0].Path.find("address=Eiffel%20Tower"), std::string::npos) << server.Requests()[0].Path;

    status = "OVER_QUERY_LIMIT";
    Engine().ClearScripts();
    FrmMain->BGoToAddressClick(nullptr);
    EXPECT_EQ(messages.back(), "Problem with the geocoding of the address !!!\n\n\"Eiffel Tower\": the geocoding "
                               "service refused: over its query limit.");
    EXPECT_TRUE(Scripts().empty());
    EXPECT_EQ(Markers().Count(), 0);
}

// The batch geocoder's runs: results beside the columns at each run, an
// unknown address told from a request that failed, and no file replaced when
// nothing could be geocoded.
TEST_F(UMainGeocodingTest, BatchRunsPickTheirColumnsAndTellFailuresFromUnknownAddresses)
{
    TFrmGrid1& window = *FrmGrid1;
    TQuillSpreadGrid& grid = *window.grid1;
    const std::string output = dir / "batch.csv";
    window.QuillEdit4->SetText(output);
    // Names in column 0, addresses in column 1, rows 1 and 2 (under a header row).
    window.QuillEdit5->SetText("0");
    for (int row = 1; row <= 4; ++row) {
        grid.SetCells(0, row, "Office " + std::to_string(row));
        grid.SetCells(1, row, std::to_string(row) + " Main Street");
    }
    window.QuillEdit3->SetText("2");
    // The addresses past EndRow are told of before the run: No runs nothing.
    questionAnswer = mrNo;
    window.Button4Click(nullptr);
    ASSERT_EQ(questions.size(), 1u);
    // It counts the rows as the line under the fields does.
    EXPECT_EQ(window.LRange->Caption(), "Column 1 (2nd), rows 1-2");
    EXPECT_EQ(questions.back(), "Rows 4 to 5 hold addresses after row 3 (EndRow 2), which this run leaves out.\n\n"
                                "Geocode rows 2 to 3 only?");
    EXPECT_TRUE(server.Requests().empty());
    questionAnswer = mrYes;
    window.Button4Click(nullptr);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(messages.back(), "Done.");
    EXPECT_EQ(window.ResultColumn(), 2);
    EXPECT_EQ(window.GridCell(2, 1), "48.858200");
    // A second run over the same grid uses the same columns.
    window.Button4Click(nullptr);
    EXPECT_EQ(window.ResultColumn(), 2);

    // Text typed into the result columns (or a wider file loaded) moves the next run right of it.
    grid.SetCells(2, 1, "555-1");
    grid.SetCells(3, 1, "note");
    window.Button4Click(nullptr);
    EXPECT_EQ(window.ResultColumn(), 4);
    EXPECT_EQ(window.GridCell(2, 1) + "|" + window.GridCell(3, 1), "555-1|note");

    status = "ZERO_RESULTS";
    window.Button4Click(nullptr);
    EXPECT_EQ(window.StatusText(), "Done: 0 of 2 rows geocoded, 2 not found");
    EXPECT_EQ(window.GridCell(4, 1), "not found");

    // Every request refused: after three the user is asked, and No ends the run with the old file kept.
    testsupport::WriteFile(output, "Old;1;2;;-1;-1;-1;0;-1;0;\r\n");
    status = "REQUEST_DENIED";
    window.QuillEdit3->SetText("ALL");
    questions.clear();
    questionAnswer = mrNo;
    const size_t requests = server.Requests().size();
    window.Button4Click(nullptr);
    EXPECT_EQ(server.Requests().size(), requests + 3);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions.back(), "The first 3 requests failed: the geocoding service denied the request.\n\n"
                                "Go on with the other 6 rows?");
    EXPECT_EQ(window.StatusText(), "Failed: 0 of 3 rows geocoded, 0 not found, 3 failed");
    EXPECT_EQ(window.GridCell(4, 1), "failed");
    EXPECT_EQ(messages.back(), "No address was geocoded: the geocoding service denied the request.\n\n" + output +
                                   " was not written.");
    EXPECT_EQ(testsupport::ReadFile(output), "Old;1;2;;-1;-1;-1;0;-1;0;\r\n");
}

// A row without an address is no request and no failure: it is skipped and
// counted as empty; a run over empty rows alone writes no file.
TEST_F(UMainGeocodingTest, BatchRunsSkipRowsWithoutAnAddress)
{
    TFrmGrid1& window = *FrmGrid1;
    TQuillSpreadGrid& grid = *window.grid1;
    const std::string output = dir / "batch.csv";
    window.QuillEdit4->SetText(output);
    window.QuillEdit5->SetText("0");
    for (int row = 1; row <= 3; ++row) grid.SetCells(0, row, "Office " + std::to_string(row));
    grid.SetCells(1, 1, "1 Main Street");
    grid.SetCells(1, 2, "  ");
    grid.SetCells(1, 3, "3 Main Street");
    window.Button4Click(nullptr);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(window.StatusText(), "Done: 2 of 3 rows geocoded, 0 not found, 1 empty (skipped)");
    EXPECT_EQ(messages.back(), "Done.");
    EXPECT_EQ(window.GridCell(window.ResultColumn(), 2), "");
    EXPECT_EQ(testsupport::ReadFile(output).find("Office 2"), std::string::npos);

    testsupport::WriteFile(output, "Old;1;2;;-1;-1;-1;0;-1;0;\r\n");
    grid.SetCells(1, 1, "");
    grid.SetCells(1, 3, "");
    window.Button4Click(nullptr);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(window.StatusText(), "Done: 0 of 3 rows geocoded, 0 not found, 3 empty (skipped)");
    EXPECT_EQ(messages.back(), "No address to geocode: the rows are empty in column 1, the grid's 2nd column (columns and "
                               "rows count from 0).\n\n" + output + " was not written.");
    EXPECT_EQ(testsupport::ReadFile(output), "Old;1;2;;-1;-1;-1;0;-1;0;\r\n");
}

// Rows and columns count from 0: the form's first values leave a heading row
// out and read the addresses from the second column; a bad value is refused
// before any request, naming its field, which gets the focus.
TEST_F(UMainGeocodingTest, BatchRowsAndColumnsCountFromZeroAndBadValuesNameTheirField)
{
    TFrmGrid1& window = *FrmGrid1;
    TQuillSpreadGrid& grid = *window.grid1;
    const std::string output = dir / "batch.csv";
    window.QuillEdit4->SetText(output);
    // The grid shows no numbers: the row and column edits say how they count.
    for (TQuillEdit* edit : {window.QuillEdit1, window.QuillEdit2, window.QuillEdit3, window.QuillEdit5}) {
        EXPECT_NE(edit->Hint().find("counted from 0"), std::string::npos) << edit->LabelCaption();
        EXPECT_TRUE(edit->ShowHint()) << edit->LabelCaption();
    }
    const char* lines[][2] = {{"Name", "Address"}, {"Office", "Brussels"}, {"Shop", "Antwerp"}, {"Depot", "Ghent"}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) grid.SetCells(col, row, lines[row][col]);
    window.Button4Click(nullptr); // AddrCols 1, StartRow 1, EndRow 3, NameCol 1
    EXPECT_EQ(messages.back(), "Done.");
    EXPECT_EQ(window.StatusText(), "Done: 3 of 3 rows geocoded, 0 not found");
    ASSERT_EQ(server.Requests().size(), 3u);
    EXPECT_NE(server.Requests()[0].Path.find("address=Brussels"), std::string::npos) << server.Requests()[0].Path;
    EXPECT_EQ(testsupport::ReadFile(output).substr(0, 9), "Brussels;");
    EXPECT_EQ(window.GridCell(window.ResultColumn(), 0), "");

    // A range of no rows would empty the output file; a text that is no number stops the run as well.
    const std::string written = testsupport::ReadFile(output);
    struct Case {
        TQuillEdit* field;
        const char* text;
        std::string message;
    };
    for (const Case& c : {Case{window.QuillEdit1, "-1", "AddrCols: There is no column -1 in the grid"},
                          Case{window.QuillEdit1, "6", "AddrCols: There is no column 6 in the grid"},
                          Case{window.QuillEdit5, "7", "NameCol: There is no column 7 in the grid"},
                          Case{window.QuillEdit2, "abc", "StartRow: 'abc' is not a valid integer value"},
                          Case{window.QuillEdit2, "-2", "StartRow: There is no row -2 in the grid"},
                          Case{window.QuillEdit2, "10", "StartRow: There is no row 10 in the grid"},
                          Case{window.QuillEdit3, "x", "EndRow: 'x' is not a valid integer value"},
                          Case{window.QuillEdit3, "0", "EndRow: 0 is above StartRow 1: there is no row to geocode"}}) {
        const std::string kept = c.field->Text();
        c.field->SetText(c.text);
        window.Button4Click(nullptr);
        EXPECT_EQ(messages.back(), c.message);
        c.field->SetText(kept);
    }
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(testsupport::ReadFile(output), written);
}

// A second run over fewer rows leaves no mark of the first on the rows it no longer covers.
TEST_F(UMainGeocodingTest, BatchRunsClearTheLastRunsMarks)
{
    TFrmGrid1& window = *FrmGrid1;
    TQuillSpreadGrid& grid = *window.grid1;
    window.QuillEdit4->SetText(dir / "batch.csv");
    for (int row = 1; row <= 3; ++row) grid.SetCells(1, row, std::to_string(row) + " Main Street");
    status = "ZERO_RESULTS";
    window.Button4Click(nullptr);
    const int results = window.ResultColumn();
    EXPECT_EQ(window.GridCell(results, 1), "not found");
    EXPECT_EQ(grid.Colors(1, 1), TColor(0xC0C0FF));

    window.QuillEdit2->SetText("2");
    window.Button4Click(nullptr);
    EXPECT_EQ(window.ResultColumn(), results);
    EXPECT_EQ(window.GridCell(results, 1), "");
    EXPECT_NE(grid.Colors(1, 1), TColor(0xC0C0FF));
    EXPECT_EQ(window.GridCell(results, 2), "not found");
}

// Loading a CSV file or importing a workbook after a run leaves only the file's cells: no
// result column, no mark and no summary of the run over the last file, and the next run writes
// its results where the first did, not beside the stale ones.
TEST_F(UMainGeocodingTest, LoadingAFileLeavesNothingOfTheLastRun)
{
    TFrmGrid1& window = *FrmGrid1;
    TQuillSpreadGrid& grid = *window.grid1;
    window.QuillEdit4->SetText(dir / "batch.csv");
    testsupport::WriteFile(dir / "addr.csv", "Name,Address\r\nA,1 Main Street\r\nB,2 Main Street\r\nC,3 Main Street\r\n");
    testsupport::WriteFile(dir / "addr2.csv", "Name,Address\r\nD,4 Main Street\r\nE,5 Main Street\r\n");
    AnswerFileDialog(dir / "addr2.csv");
    window.Button2Click(nullptr);
    AnswerFileDialog(dir / "addr2.xls");
    window.Grid2XLSClick(nullptr);
    status = "ZERO_RESULTS";
    const std::function<void()> loads[] = {[&] { window.Button2Click(nullptr); }, [&] { window.XLS2GridClick(nullptr); }};
    const char* files[] = {"addr2.csv", "addr2.xls"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(files[i]);
        AnswerFileDialog(dir / "addr.csv");
        window.Button2Click(nullptr);
        window.Button4Click(nullptr);
        ASSERT_EQ(window.ResultColumn(), 2);
        ASSERT_EQ(window.GridCell(2, 3), "not found");
        ASSERT_EQ(grid.Colors(1, 3), TColor(0xC0C0FF));

        AnswerFileDialog(dir / files[i]);
        loads[i]();
        EXPECT_EQ(window.GridCell(1, 2), "5 Main Street");
        for (int row = 0; row < window.GridRowCount(); ++row) {
            EXPECT_EQ(window.GridCell(2, row), "") << "row " << row;
            EXPECT_NE(grid.Colors(1, row), TColor(0xC0C0FF)) << "row " << row;
        }
        EXPECT_EQ(window.StatusText(), "...");

        window.Button4Click(nullptr);
        EXPECT_EQ(window.ResultColumn(), 2);
        EXPECT_EQ(window.GridCell(2, 2), "not found");
    }
}

// A file of one column of addresses: the column fields, on the form's first value 1,
// move to the column the addresses are in, and the line under them says so.
TEST_F(UMainGeocodingTest, AOneColumnFileProposesItsColumn)
{
    TFrmGrid1& window = *FrmGrid1;
    testsupport::WriteFile(dir / "one.csv", "Address\r\n1 Main Street\r\n2 Main Street\r\n");
    AnswerFileDialog(dir / "one.csv");
    window.Button2Click(nullptr);
    EXPECT_EQ(window.QuillEdit1->Text(), "0");
    EXPECT_EQ(window.QuillEdit5->Text(), "0");
    EXPECT_EQ(window.LRange->Caption(), "Column 0 (1st), rows 1-2");
    window.QuillEdit4->SetText(dir / "one-markers.csv");
    window.Button4Click(nullptr);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(ReadFile(dir / "one-markers.csv").rfind("1 Main Street;", 0), 0u);

    // A column the user chose that holds text stays chosen.
    window.QuillEdit1->SetText("1");
    testsupport::WriteFile(dir / "two.csv", "Name,Address\r\nA,1 Main Street\r\n");
    AnswerFileDialog(dir / "two.csv");
    window.Button2Click(nullptr);
    EXPECT_EQ(window.QuillEdit1->Text(), "1");
}

// A column field on an empty column moves to the column that holds the
// addresses, by what the cells hold, not to the first one (the names); Start
// over an empty column says which column holds them and names it in AddrCols.
TEST_F(UMainGeocodingTest, TheProposedAddressColumnIsTheOneHoldingAddresses)
{
    TFrmGrid1& window = *FrmGrid1;
    testsupport::WriteFile(dir / "addr.csv", "Name,Street,City\r\nA,1600 Pennsylvania Ave,Washington\r\n"
                                             "B,10 Downing Street,London\r\n");
    window.QuillEdit1->SetText("3");
    AnswerFileDialog(dir / "addr.csv");
    window.Button2Click(nullptr);
    EXPECT_EQ(window.QuillEdit1->Text(), "1");
    EXPECT_EQ(window.QuillEdit5->Text(), "0") << "the titles are beside the addresses, not the addresses again";

    const std::string output = dir / "addr-markers.csv";
    window.QuillEdit4->SetText(output);
    window.QuillEdit1->SetText("4");
    window.Button4Click(nullptr);
    EXPECT_EQ(server.Requests().size(), 0u);
    EXPECT_EQ(messages.back(), "No address to geocode: the rows are empty in column 4, the grid's 5th column (columns and "
                               "rows count from 0).\n\n" + output + " was not written.\n\nColumn 1, the grid's 2nd, "
                               "holds texts that look like addresses: AddrCols now names it.");
    EXPECT_EQ(window.QuillEdit1->Text(), "1");
    EXPECT_EQ(window.LRange->Caption(), "Column 1 (2nd), rows 1-2");
    window.Button4Click(nullptr);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(ReadFile(output).rfind("A;", 0), 0u);
}

// A run stopped part-way never replaces an earlier output unasked: stopped before
// any answer it writes nothing; stopped after some, it asks first.
TEST_F(UMainGeocodingTest, AStoppedRunLeavesAnEarlierOutputUnlessTheUserSaysSo)
{
    TFrmGrid1& window = *FrmGrid1;
    TQuillSpreadGrid& grid = *window.grid1;
    const std::string output = dir / "batch.csv";
    const std::string earlier = "Kept;1;2;;-1;-1;-1;0;-1;11;\r\n";
    window.QuillEdit4->SetText(output);
    window.QuillEdit3->SetText("ALL");
    // The Stop button, pressed while the run lets the window answer, once Ready says so.
    // The clock moves on at each look, so that the next look comes at the next chance.
    std::function<bool()> ready;
    TTimer stop(nullptr);
    stop.SetInterval(1);
    stop.OnTimer = [&](TObject*) {
        backend::HeadlessBackend().AdvanceClock(1);
        if (!ready()) return;
        stop.SetEnabled(false);
        window.Button4Click(nullptr);
    };
    backend::HeadlessBackend().AdvanceClock(1);

    // Many empty rows before the only address: stopped at once.
    testsupport::WriteFile(output, earlier);
    grid.SetRowCount(20002);
    grid.SetCells(1, 20001, "1 Main Street");
    ready = [] { return true; };
    window.Button4Click(nullptr);
    EXPECT_EQ(ReadFile(output), earlier);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(window.StatusText(), "Stopped: 0 of 0 rows geocoded, 0 not found; " + output +
                                       " was not written");

    // Stopped after the first answer: No keeps the earlier output, Yes writes what was geocoded.
    grid.SetRowCount(5);
    for (int row = 1; row <= 4; ++row) grid.SetCells(1, row, std::to_string(row) + " Main Street");
    for (const int answer : {mrNo, mrYes}) {
        questionAnswer = answer;
        const size_t asked = questions.size();
        const size_t requests = server.Requests().size();
        ready = [&] { return server.Requests().size() > requests; };
        stop.SetEnabled(true);
        backend::HeadlessBackend().AdvanceClock(1);
        window.Button4Click(nullptr);
        ASSERT_EQ(questions.size(), asked + 1);
        EXPECT_NE(questions.back().find("The run was stopped. " + output + " already exists."), std::string::npos)
            << questions.back();
        if (answer == mrNo) {
            EXPECT_EQ(ReadFile(output), earlier);
            EXPECT_EQ(window.StatusText(), "Stopped: 1 of 1 rows geocoded, 0 not found; " + output + " was not written");
        } else {
            EXPECT_EQ(ReadFile(output).rfind("1 Main Street;48.858200;2.294500;", 0), 0u) << ReadFile(output);
        }
    }
}

// An address its column cuts ends in an ellipsis, as cut texts do elsewhere: a person
// does not take "1 Main" for the whole of "1 Main Street".
TEST_F(UMainGeocodingTest, AnAddressItsColumnCutsEndsInAnEllipsis)
{
    TFrmGrid1& window = *FrmGrid1;
    window.Show();
    TQuillSpreadGrid& grid = *window.grid1;
    const auto shown = [&](int ARow, const std::string& Text) {
        grid.SetCells(2, ARow, Text);
        grid.Repaint();
        const TBitmap& surface = window.Surface();
        const TPoint at = grid.ClientToScreen({0, 0});
        const TPoint form = window.ClientToScreen({0, 0});
        const TRect cell = grid.CellRect(2, ARow);
        std::vector<std::uint32_t> pixels;
        for (int y = cell.Top; y < cell.Bottom; ++y) {
            const TRGBQuad* line = surface.ScanLine(y + at.Y - form.Y + window.MenuBarHeight());
            for (int x = cell.Left; x < cell.Right; ++x) {
                const TRGBQuad q = line[x + at.X - form.X];
                pixels.push_back(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue);
            }
        }
        return pixels;
    };
    const std::string address = "1 Main Street, Springfield";
    const auto cut = shown(1, address);
    // The texts it is told from stand on one line: wrapped, an ellipsis could go out of sight.
    grid.SetWordWraps(2, 2, false);
    grid.SetWordWraps(2, 3, false);
    bool endsInEllipsis = false;
    for (size_t n = 1; n < address.size() && !endsInEllipsis; ++n)
        endsInEllipsis = cut == shown(2, address.substr(0, n) + "\u2026");
    EXPECT_TRUE(endsInEllipsis) << "the cut address does not show its start followed by an ellipsis";
    EXPECT_NE(cut, shown(3, "1 Main")) << "the cut address looks whole";
}

// Grid2XLS proposes the workbook beside the file the grid was loaded from, and
// XLS2Grid reads it back.
TEST_F(UMainGeocodingTest, WorkbookExportStartsBesideTheLoadedFile)
{
    std::filesystem::create_directories(dir / "data");
    testsupport::WriteFile(dir / "data/a.csv", "Name,Address\r\nOffice,1 Main Street\r\n");
    AnswerFileDialog(dir / "data/a.csv");
    FrmGrid1->Button2Click(nullptr);
    EXPECT_EQ(FrmGrid1->GridCell(1, 1), "1 Main Street");
    AnswerFileDialog(dir / "data/a.xls");
    FrmGrid1->Grid2XLSClick(nullptr);
    EXPECT_EQ(fileDialogs.back().InitialDir, dir.Path() + "data/");

    // The workbook read back keeps the window's alignment: texts that wrap and texts that
    // do not sit at one height in a row.
    const TVAlignment alignment = FrmGrid1->grid1->VAlignment();
    AnswerFileDialog(dir / "data/a.xls");
    FrmGrid1->XLS2GridClick(nullptr);
    EXPECT_EQ(FrmGrid1->GridCell(1, 1), "1 Main Street");
    EXPECT_EQ(FrmGrid1->grid1->VAlignment(), alignment);
}

// The marker file a run writes is proposed among the marker files (the settings' data
// folder), then beside the file loaded into the grid.
TEST_F(UMainGeocodingTest, TheOutputIsProposedInTheDataFolderThenBesideTheLoadedFile)
{
    std::filesystem::create_directories(dir / "data");
    testsupport::WriteFile(dir / "data/a.csv", "Name,Address\r\nOffice,1 Main Street\r\n");
    Settings().opt3 = dir / "markers";
    auto window = std::make_unique<TFrmGrid1>(FrmMain);
    EXPECT_EQ(window->QuillEdit4->Text(), dir / "markers/vistra.csv");
    AnswerFileDialog(dir / "data/a.csv");
    window->Button2Click(nullptr);
    EXPECT_EQ(window->QuillEdit4->Text(), dir / "data/a-markers.csv");
}

// Exporting onto an existing workbook asks first, with No as the answer Enter gives;
// Yes replaces it, so that importing it reads back what was exported.
TEST_F(UMainGeocodingTest, ExportingOntoAnExistingWorkbookAsksBeforeReplacingIt)
{
    FrmGrid1->grid1->SetCells(1, 1, "first");
    AnswerFileDialog(dir / "out.xls");
    FrmGrid1->Grid2XLSClick(nullptr);
    EXPECT_TRUE(questions.empty()) << "a new workbook needs no question";

    FrmGrid1->grid1->SetCells(1, 1, "second");
    questionAnswer = mrNo;
    AnswerFileDialog(dir / "out.xls");
    FrmGrid1->Grid2XLSClick(nullptr);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "File " + (dir / "out.xls") + " already exists\rOk to overwrite ?");
    EXPECT_EQ(enterAnswers.back(), mrNo) << "a stray Enter keeps the workbook";

    questionAnswer = mrYes;
    FrmGrid1->grid1->SetCells(1, 1, "third");
    AnswerFileDialog(dir / "out.xls");
    FrmGrid1->Grid2XLSClick(nullptr);
    EXPECT_EQ(questions.size(), 2u);

    FrmGrid1->grid1->SetCells(1, 1, "");
    AnswerFileDialog(dir / "out.xls");
    FrmGrid1->XLS2GridClick(nullptr);
    EXPECT_EQ(FrmGrid1->GridCell(1, 1), "third") << "the import reads the sheet last exported";
}

// Loading a CSV file or importing a workbook replaces the grid: typed cells not
// exported are asked about first, as closing the window does, No by default.
TEST_F(UMainGeocodingTest, LoadingAFileAsksBeforeTheGridsChangesAreLost)
{
    testsupport::WriteFile(dir / "in.csv", "Name,Address\r\nOffice,1 Main Street\r\n");
    FrmGrid1->grid1->SetCells(1, 1, "exported");
    AnswerFileDialog(dir / "in.xls");
    FrmGrid1->Grid2XLSClick(nullptr);
    const std::function<void()> loads[] = {[] { FrmGrid1->Button2Click(nullptr); }, [] { FrmGrid1->XLS2GridClick(nullptr); }};
    const char* files[] = {"in.csv", "in.xls"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(files[i]);
        FrmGrid1->grid1->SetCells(1, 1, "Work typed");
        questions.clear();
        questionAnswer = mrNo;
        AnswerFileDialog(dir / files[i]);
        loads[i]();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].find(i == 0 ? "Load it anyway?" : "Import it anyway?"), std::string::npos) << questions[0];
        EXPECT_EQ(enterAnswers.back(), mrNo) << "a stray Enter keeps the typed cells";
        EXPECT_EQ(FrmGrid1->GridCell(1, 1), "Work typed") << "No keeps the grid";
        questionAnswer = mrYes;
        AnswerFileDialog(dir / files[i]);
        loads[i]();
        EXPECT_EQ(FrmGrid1->GridCell(1, 1), i == 0 ? "1 Main Street" : "exported") << "Yes loads the file";
        EXPECT_EQ(FrmGrid1->QuillEdit3->Text(), "1") << "EndRow reaches the file's last row";
        // A grid as loaded is replaced unasked.
        questions.clear();
        AnswerFileDialog(dir / files[i]);
        loads[i]();
        EXPECT_TRUE(questions.empty());
    }
}

// Help shows the geocoder's help page in the browser, or says where it is when no browser starts.
TEST_F(UMainGeocodingTest, HelpShowsTheGeocodersPageOrSaysWhereItIs)
{
    FrmGrid1->Button6Click(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://")) << opened[0];
    EXPECT_TRUE(messages.empty());
    ui::SetShellOpenHandler([](const std::string&) { return false; });
    FrmGrid1->Button6Click(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "No web browser could be started to show the geocoder's help at " + opened[0] + ".");
}

}  // namespace

// The grid's cells live only in its window: closing it asks before changes
// not exported are lost, and closes unasked when nothing would be.
TEST_F(UMainGeocodingTest, ClosingTheGridAsksBeforeItsChangesAreLost)
{
    FrmGrid1->Show();
    FrmGrid1->Close();
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(FrmGrid1->Visible());

    FrmGrid1->Show();
    FrmGrid1->grid1->SetCells(1, 1, "10 Downing Street, London");
    questionAnswer = mrNo;
    FrmGrid1->Close();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(enterAnswers.back(), mrNo) << "a stray Enter keeps the typed addresses";
    EXPECT_TRUE(FrmGrid1->Visible()) << "No keeps the window and its grid";
    EXPECT_EQ(FrmGrid1->grid1->Cells(1, 1), "10 Downing Street, London");

    AnswerFileDialog(dir / "kept.xls");
    FrmGrid1->Grid2XLSClick(nullptr);
    ASSERT_TRUE(std::filesystem::exists(dir / "kept.xls"));
    FrmGrid1->Close();
    EXPECT_EQ(questions.size(), 1u) << "an exported grid closes unasked";
    EXPECT_FALSE(FrmGrid1->Visible());
}
