// The grid's office exchange: sheets through the workbook application,
// database query results, and tables in word-processor documents, each
// checked against an independent program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/files/DatabaseImport.h"
#include "grid/files/OfficeApps.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/WorkbookApplication.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"
#include "xlsAdapter/qorXLSAdapter.h"

using testsupport::RunCommand;
using testsupport::TempFolder;

namespace {

// Runs Call and returns the text of the Exception it throws, or "no error" when it returns
// normally. That fallback matters to the callers that search the result for a phrase: a call that
// wrongly succeeds yields a text without the phrase, so the expectation fails. Anything not
// derived from Exception passes through and fails the test by itself.
std::string Message(const std::function<void()>& Call)
{
    try {
        Call();
    } catch (const Exception& e) {
        return e.what();
    }
    return "no error";
}

// Rows of the grid as comma-joined texts.
std::string Rows(TQuillStringGrid& Grid)
{
    std::string all;
    for (int r = 0; r < Grid.RowCount(); ++r) {
        // Cells takes the column first, then the row. Nothing is quoted or escaped, so a line
        // break inside a cell looks the same as the end of a row in the result.
        for (int c = 0; c < Grid.ColCount(); ++c) all += (c ? "," : "") + Grid.Cells(c, r);
        all += "\n";
    }
    return all;
}

// Loads a 3 by 3 sample with no fixed rows or columns, so the Name row is ordinary data at row 0.
// The values cover plain text, a whole number, a decimal and a cell with a line break, which is
// the one a file format is likeliest to spoil.
void Fill(TQuillStringGrid& Grid)
{
    Grid.SetFixedRows(0);
    Grid.SetFixedCols(0);
    Grid.SetColCount(3);
    Grid.SetRowCount(3);
    const char* cells[3][3] = {{"Name", "Qty", "Note"}, {"Apple", "3", "red"}, {"Pear", "4.5", "two\nlines"}};
    // The array is indexed row first and the grid column first, so the indexes swap: cells[1][0],
    // "Apple", becomes Cells(0, 1), the cell later tests overwrite.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) Grid.SetCells(c, r, cells[r][c]);
}

} // namespace

TEST(GridOfficeExchange, WithoutASpreadsheetApplicationTheOperationsSaySo)
{
    // The registration is shared by the whole process, not held by a grid, so the tests that do
    // need a workbook application register it again themselves instead of relying on test order.
    grid::RegisterSpreadsheetApp(nullptr);
    TQuillStringGrid grid(nullptr);
    EXPECT_EQ(Message([&] { grid.LoadFromXLS("/tmp/none.xls"); }), "Excel OLE server not found");
    EXPECT_EQ(Message([&] { grid.SaveToXLS("/tmp/none.xls", true); }), "Excel OLE server not found");
    EXPECT_EQ(Message([&] { (void)grid.GetXLSSheets("/tmp/none.xls"); }), "Excel OLE server not found");
}

TEST(GridOfficeExchange, SheetsTravelThroughTheWorkbookApplication)
{
    REQUIRE_PEER("libreoffice");
    spreadsheet::RegisterWorkbookApplication();
    TempFolder dir;
    const std::string file = dir / "sheets.xls";
    TQuillStringGrid grid(nullptr);
    Fill(grid);
    grid.SaveToXLS(file, true);
    // Changing one cell between the two saves makes the sheets distinguishable: the first holds
    // Apple and "Second" holds Plum.
    grid.SetCells(0, 1, "Plum");
    grid.SaveToXLSSheet(file, "Second");

    // The caller owns the returned list. A count of two proves that the second save added a sheet
    // to the file instead of replacing the first.
    const std::unique_ptr<TStringList> names = grid.GetXLSSheets(file);
    ASSERT_EQ(names->Count(), 2);
    EXPECT_EQ(names->Strings(1), "Second");

    TQuillStringGrid back(nullptr);
    // With no fixed cells the sheet's first cell lands at (0, 0), matching the layout Fill wrote.
    // No size is set, because the load has to size the grid itself.
    back.SetFixedRows(0);
    back.SetFixedCols(0);
    back.LoadFromXLS(file);
    EXPECT_EQ(Rows(back), "Name,Qty,Note\nApple,3,red\nPear,4.5,two\nlines\n");
    back.LoadFromXLSSheet(file, "Second");
    EXPECT_EQ(back.Cells(0, 1), "Plum");
    // Asking for a sheet that is not there must fail before the grid is touched, so Plum from the
    // previous load is still in place afterwards.
    EXPECT_EQ(Message([&] { back.LoadFromXLSSheet(file, "Third"); }), "Excel worksheet Third not found");
    EXPECT_EQ(back.Cells(0, 1), "Plum");

    std::string out;
    // The conversion to CSV writes the first sheet, so the expected text has Apple, not Plum. It
    // also shows that saving "Second" left the first sheet alone, and that the line break stayed
    // inside one cell, since LibreOffice quotes it.
    ASSERT_EQ(0, RunCommand(testsupport::LibreOffice(dir.Path()) + " --convert-to csv --outdir " + dir.Path() + "lo " +
                                file,
                            &out))
        << out;
    EXPECT_EQ(testsupport::ReadFile(dir.Path() + "lo/sheets.csv"), "Name,Qty,Note\nApple,3,red\nPear,4.5,\"two\nlines\"\n");
}

// A sheet declaring IV65536 with two cells: the grid takes the sheet's size and reads the two
// cells, visiting what the sheet stores rather than the 16 million cells between them.
TEST(GridOfficeExchange, FarApartCellsLoadAsTheSheetStoresThem)
{
    spreadsheet::RegisterWorkbookApplication();
    TempFolder dir;
    const std::string file = dir / "far.xls";
    {
        // The inner block destroys the writer before the grid opens the same file.
        TXLSFile out(nullptr);
        out.Connect();
        out.NewFile(1);
        out.SetCellValue(1, 1, Variant(1.0));
        // The adapter counts from 1 and takes the row first, the reverse of the grid's Cells. Row
        // 65536, column 256 is the cell IV65536.
        out.SetCellValue(65536, 256, Variant("last"));
        out.Save(false, file, nullptr, nullptr, nullptr);
    }
    TQuillStringGrid grid(nullptr);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // With fixed cells left out of the exchange, the sheet starts after the fixed row and column.
    // A1 therefore lands at Cells(1, 1), and the grid needs 256 + 1 = 257 columns and 65536 + 1 =
    // 65537 rows.
    grid.SetSaveFixedCells(false);
    grid.LoadFromXLS(file);
    EXPECT_EQ(grid.ColCount(), 257);
    EXPECT_EQ(grid.RowCount(), 65537);
    EXPECT_EQ(grid.Cells(1, 1), "1");
    EXPECT_EQ(grid.Cells(256, 65536), "last");
    EXPECT_EQ(grid.Cells(2, 1), "");
}

TEST(GridOfficeExchange, DatabaseTableMatchesTheDatabaseProgramsOwnOutput)
{
    TempFolder dir;
    const std::string db = dir / "shop.sqlite";
    std::string out;
    // The rows include a NULL, an empty string and a name with a double quote in it; after C++ and
    // shell escaping the stored name is K"iwi.
    ASSERT_EQ(0, RunCommand("sqlite3 " + db +
                                " \"CREATE TABLE items(name TEXT, qty INTEGER, price REAL, note TEXT);"
                                " INSERT INTO items VALUES('Apple',3,1.25,NULL),('Pear',4,0.5,'ripe'),('K\\\"iwi',0,2,'');\"",
                            &out))
        << out;
    TQuillStringGrid grid(nullptr);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.LoadFromMDBTable(db, "items");
    // Four table columns plus the fixed one make 5, and three records plus the row of column names
    // make 4.
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 4);
    std::string ours;
    for (int r = 0; r < grid.RowCount(); ++r) {
        // Starting at column 1 skips the fixed column. Row 0 stays in, because the column names
        // there correspond to the first line sqlite3 prints with -header.
        for (int c = 1; c < grid.ColCount(); ++c) ours += (c > 1 ? "|" : "") + grid.Cells(c, r);
        ours += "\n";
    }
    ASSERT_EQ(0, RunCommand("sqlite3 -header -separator '|' " + db + " 'SELECT * FROM items'", &out));
    EXPECT_EQ(ours, out);

    // Bad input is an error that names it, and the grid stays as it was.
    const std::string before = Rows(grid);
    EXPECT_NE(Message([&] { grid.LoadFromMDBTable(db, "missing"); }).find("no such table: missing"), std::string::npos);
    // The quote and the text after it have to be taken as part of one odd table name. The last
    // query of this test still finds items, so the DROP was not run as a statement.
    EXPECT_NE(Message([&] { grid.LoadFromMDBTable(db, "items\"; DROP TABLE items; --"); }).find("no such table"),
              std::string::npos);
    EXPECT_NE(Message([&] { grid.LoadFromMDBSQL(dir / "absent.sqlite", "SELECT 1"); }).find("not found"),
              std::string::npos);
    testsupport::WriteFile(dir / "plain.txt", "not a database at all, just text");
    EXPECT_NE(Message([&] { grid.LoadFromMDBSQL(dir / "plain.txt", "SELECT 1"); }).find("Cannot"), std::string::npos);
    EXPECT_EQ(Rows(grid), before);
    // Apple (3) and Pear (4) pass the condition, while K"iwi (0) does not. Below the names in row
    // 0, Pear is the second record and so sits in row 2.
    grid.LoadFromMDBSQL(db, "SELECT name FROM items WHERE qty > 2 ORDER BY name");
    EXPECT_EQ(grid.Cells(1, 2), "Pear");
}

// A table's BLOBs, 64-bit integers and reals reach a text file and a workbook as
// what they are, read back by Python: no raw bytes in a UTF-8 file, no BLOB that
// looks like NULL, no digit rounded away.
TEST(GridOfficeExchange, BlobsAndEveryDigitOfADatabaseSurviveCsvAndWorkbook)
{
    REQUIRE_PEER("python3-xlrd");
    TempFolder dir;
    const std::string db = dir / "keys.sqlite";
    std::string out;
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, and
    // 9223372036854775807 is the largest 64-bit integer. The BLOB has a zero byte, bytes that are
    // not valid UTF-8 and a line feed.
    ASSERT_EQ(0, RunCommand("sqlite3 " + db +
                                " \"CREATE TABLE t(id INTEGER, blob BLOB, ratio REAL);"
                                " INSERT INTO t VALUES(9007199254740993, X'00FF80410A', 0.1 + 0.2),"
                                " (9223372036854775807, NULL, 1234567.891234567), (-42, X'', 2.0);\"",
                            &out))
        << out;
    TQuillStringGrid grid(nullptr);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.LoadFromMDBTable(db, "t");
    ASSERT_EQ(grid.RowCount(), 4);
    // A BLOB is shown as an SQL hex literal. That keeps an empty one, X'', apart from NULL, which
    // is an empty cell.
    EXPECT_EQ(grid.Cells(1, 1), "X'00FF80410A'");
    EXPECT_EQ(grid.Cells(1, 2), "") << "NULL";
    EXPECT_EQ(grid.Cells(1, 3), "X''") << "an empty BLOB is not NULL";
    EXPECT_EQ(grid.Cells(2, 3), "2.0") << "a real SQLite writes exactly keeps its look";

    const std::string csv = dir / "t.csv";
    grid.SaveToCSV(csv);
    // Python compares each CSV field with the value it reads from the database itself: ids as
    // integers, reals as exactly equal floats, and BLOBs rebuilt as hex literals. The utf-8-sig
    // encoding drops a leading byte order mark if there is one, and [1:] skips the column names.
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import csv, sys, sqlite3\n"
                            "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig')))[1:]\n"
                            "db = sqlite3.connect(sys.argv[2]).execute('SELECT id, blob, ratio FROM t').fetchall()\n"
                            "for r, d in zip(rows, db):\n"
                            "    print(int(r[0]) == d[0], r[1] == ('' if d[1] is None else \\\"X'\\\" + d[1].hex().upper() + \\\"'\\\"),"
                            " float(r[2]) == d[2])\" " +
                                csv + " " + db,
                            &out))
        << out;
    EXPECT_EQ(out, "True True True\nTrue True True\nTrue True True\n");

    const std::string xls = dir / "t.xls";
    TQuillGridExcelIO io(nullptr);
    io.SetQuillStringGrid(&grid);
    // Starting at row 0 exports the column names too, which is why the Python script reads the
    // sheet from row 1.
    io.SetGridStartRow(0);
    io.SetGridStartCol(0);
    io.XLSExport(xls);
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                            "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                            "for r in range(1, s.nrows): print(repr(s.cell_value(r, 0)), repr(s.cell_value(r, 2)))\" " +
                                xls,
                            &out))
        << out;
    // A workbook number is a double, so the two ids beyond 2^53 must arrive as text, seen here by
    // their quotes, while -42 stays a number. The reals keep every digit as numbers.
    EXPECT_EQ(out, "'9007199254740993' 0.30000000000000004\n'9223372036854775807' 1234567.891234567\n-42.0 2.0\n");
}

// Access files are told apart by their header and read through the database
// library; a damaged one is an error naming the file, whatever is asked of it,
// and the grid keeps what it held.
TEST(GridOfficeExchange, DamagedAccessFilesAreErrorsThatLeaveTheGrid)
{
    TempFolder dir;
    TQuillStringGrid grid(nullptr);
    grid.SetCells(0, 0, "kept");
    const std::string before = Rows(grid);
    // The length is given because the literal contains zero bytes: without it the string would end
    // at the first one and be empty. 4 + 15 + 2 bytes make 21.
    const std::string header("\x00\x01\x00\x00Standard Jet DB\x00\x01", 21);
    std::string noisy(8192, '\0');
    // The noise comes from arithmetic, not a random source, so each run tests the same bytes: k =
    // 1 gives 7919 >> 3 = 989, stored as its low byte, 221.
    for (size_t k = 0; k < noisy.size(); ++k) noisy[k] = static_cast<char>((k * 7919u) >> 3);
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"header.mdb", header},
        {"page.mdb", header + std::string(4096 - header.size(), '\0')},
        {"pages.accdb", std::string("\x00\x01\x00\x00Standard ACE DB\x00\x02", 21) + std::string(8192, '\0')},
        {"noise.mdb", header + noisy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = dir / c.Name;
        testsupport::WriteFile(file, c.Bytes);
        for (const auto& load : std::vector<std::function<void()>>{
                 [&] { grid.LoadFromMDBTable(file, "Customers"); },
                 [&] { grid.LoadFromMDBSQL(file, "SELECT * FROM Customers"); }}) {
            const std::string message = Message(load);
            // Damage may be noticed on opening the file or only when the query runs, so either
            // message will do. "no error" matches neither, so a load that succeeds fails here.
            EXPECT_TRUE(message.find("Cannot read Access database " + file) == 0 ||
                        message.starts_with("Cannot run query"))
                << message;
        }
        EXPECT_EQ(Rows(grid), before);
    }
}

// A database made by the database program itself (the sample shipped with an npm
// package) reads into the grid as mdbtools' own export shows it: tables with
// spaces and slashes in their names, and a query's columns and rows.
TEST(GridOfficeExchange, AnAccessDatabaseReadsAsTheDatabaseToolsExportIt)
{
    REQUIRE_PEER("access-sample");
    const std::string db = testsupport::AccessSample();
    for (const std::string table : {"Fruit", "Fruit Salad", "Muffin/Bread", "Dried"}) {
        SCOPED_TRACE(table);
        TQuillStringGrid grid(nullptr);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.LoadFromMDBTable(db, table);
        std::string ours;
        for (int r = 0; r < grid.RowCount(); ++r) {
            for (int c = 1; c < grid.ColCount(); ++c) ours += (c > 1 ? "|" : "") + grid.Cells(c, r);
            ours += "\n";
        }
        std::string out;
        // The table name is quoted for the shell because of its space or slash. -Q turns off
        // quoting and -d sets the separator, so the export has the same form as the text built
        // above.
        ASSERT_EQ(0, RunCommand("mdb-export -Q -d '|' " + db + " '" + table + "'", &out)) << out;
        EXPECT_EQ(ours, out);
    }

    // A query gives the columns and rows it asks for.
    TQuillStringGrid grid(nullptr);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.LoadFromMDBSQL(db, "SELECT Sugar, Fruit FROM Fruit LIMIT 3");
    EXPECT_EQ(Rows(grid), "Sugar,Fruit\n12,Apple\n8,Apricot\n7,Avocado\n");
    grid.LoadFromMDBSQL(db, "SELECT Fruit FROM Dried WHERE Fruit = 'Banana'");
    EXPECT_EQ(Rows(grid), "Fruit\nBanana\n");

    // The table of fruit had a column deleted: the library would test a condition
    // on the column after the one named, so the query is refused, not answered wrongly.
    const std::string before = Rows(grid);
    EXPECT_EQ(Message([&] { grid.LoadFromMDBSQL(db, "SELECT Fruit, Sugar FROM Fruit WHERE Sugar > 20"); }),
              "Cannot run query: conditions on table Fruit cannot be tested, because its columns were renumbered "
              "when one was deleted");
    // The grid still holds the single Banana row from the query on Dried.
    EXPECT_EQ(Rows(grid), before);

    // A table it does not hold is an error naming it, and the grid keeps its rows.
    EXPECT_NE(Message([&] { grid.LoadFromMDBTable(db, "Vegetables"); }).find("there is no table Vegetables"),
              std::string::npos);
    EXPECT_EQ(Rows(grid), before);
}

// The tables a person chooses from: those the database tools list, the database's own
// bookkeeping left out.
TEST(GridOfficeExchange, DatabaseTablesAreListedAsTheDatabaseToolsListThem)
{
    TempFolder dir;
    const std::string db = dir / "shop.sqlite";
    std::string out;
    ASSERT_EQ(0, RunCommand("sqlite3 " + db +
                                " 'CREATE TABLE veg(name TEXT PRIMARY KEY); CREATE TABLE fruit(name TEXT);"
                                " CREATE VIEW cheap AS SELECT name FROM fruit; CREATE TABLE counter(n INTEGER PRIMARY KEY AUTOINCREMENT);'",
                            &out))
        << out;
    // The names come back sorted, not in creation order, and the view is among them. AUTOINCREMENT
    // makes SQLite add its own sqlite_sequence table, which must not appear.
    EXPECT_EQ(grid::files::DatabaseTableNames(db), (std::vector<std::string>{"cheap", "counter", "fruit", "veg"}));
    EXPECT_NE(Message([&] { grid::files::DatabaseTableNames(dir / "absent.sqlite"); }).find("absent.sqlite"),
              std::string::npos);

    REQUIRE_PEER("access-sample");
    const std::string access = testsupport::AccessSample();
    ASSERT_EQ(0, RunCommand("mdb-tables -1 " + access, &out)) << out;
    std::string ours;
    // mdb-tables -1 prints one name per line, so this comparison checks the order as well as the
    // names.
    for (const std::string& table : grid::files::DatabaseTableNames(access)) ours += table + "\n";
    EXPECT_EQ(ours, out);
}

TEST(GridOfficeExchange, DocumentTablesOpenInAWordProcessor)
{
    REQUIRE_PEER("libreoffice");
    TempFolder dir;
    TQuillStringGrid grid(nullptr);
    Fill(grid);
    const std::string doc = dir / "table.doc";
    grid.SaveToDOC(doc, true);
    // The bookmark is empty and stands between the two paragraphs, so the position of the inserted
    // table can be checked from both sides.
    testsupport::WriteFile(dir / "report.rtf",
                           "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Intro\\par "
                           "{\\*\\bkmkstart here}{\\*\\bkmkend here}\\pard Closing words\\par}");
    grid.SetCells(0, 1, "Quince");
    grid.AppendToDoc(dir / "report.rtf", "here");

    std::string out;
    // One run converts both documents, each to a text file named after it.
    ASSERT_EQ(0, RunCommand(testsupport::LibreOffice(dir.Path()) + " --convert-to txt:Text --outdir " + dir.Path() +
                                "lo " + doc + " " + (dir / "report.rtf"),
                            &out))
        << out;
    const std::string table = testsupport::ReadFile(dir.Path() + "lo/table.txt");
    for (const char* cell : {"Name", "Qty", "Apple", "4.5", "two"})
        EXPECT_NE(table.find(cell), std::string::npos) << cell << " in " << table;
    const std::string report = testsupport::ReadFile(dir.Path() + "lo/report.txt");
    const size_t quince = report.find("Quince"), intro = report.find("Intro"), closing = report.find("Closing");
    ASSERT_NE(quince, std::string::npos) << report;
    // The table has to follow Intro and precede Closing, which shows it went in at the bookmark
    // and not at the end of the document.
    EXPECT_LT(intro, quince);
    EXPECT_LT(quince, closing);
    EXPECT_NE(Message([&] { grid.AppendToDoc(dir / "absent.rtf", "x"); }).find("Cannot open document"),
              std::string::npos);
}

TEST(GridOfficeExchange, ChangedScaleResizesTheFixedAndActiveCellFonts)
{
    TQuillStringGrid grid(nullptr);
    grid.FixedFont().SetSize(8);
    grid.ActiveCellFont().SetSize(10);
    // Sizes are multiplied by the first argument and divided by the second: 8 * 3 / 2 = 12 and 10
    // * 3 / 2 = 15.
    grid.HandleChangeScale(3, 2);
    EXPECT_EQ(grid.FixedFont().Size(), 12);
    EXPECT_EQ(grid.ActiveCellFont().Size(), 15);
    grid.HandleChangeScale(96, 96);
    // A zero divisor must be ignored, not divided by. Together with the equal pair before it, this
    // leaves the size at 12.
    grid.HandleChangeScale(1, 0);
    EXPECT_EQ(grid.FixedFont().Size(), 12);
}
