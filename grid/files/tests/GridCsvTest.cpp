// Saving and loading the grid as CSV: every writer option keeps every text, the
// loader's growth and detection, and files of other programs.
#include "grid/files/tests/AwkwardCells.h"
#include "grid/files/tests/GridFileFixture.h"

#include "platform/classes/Streams.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"

#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace gridfiles_test;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Writes grids as CSV and reads CSV into grids, comparing either the exact bytes on disk or the
// cells that come back. Many tests save from one grid and load into a second, so that nothing left
// in the first can hide a loss. Where Python or LibreOffice takes part, a small script prints the
// rows it read as hex; SplitDump sorts that output by file, ParseHexRows turns it back into cells,
// and ExpectRows compares them with a grid. The hex form lets cells with line breaks, blanks and
// quotes pass through line-based output unharmed.
class GridCsvTest : public GridFileTest {
protected:
    GridCsvTest() : GridFileTest("gridcsv") {}
};

// Rows of cells from text where cells are hex UTF-8 ("-" empty), split by blanks, rows by lines.
std::vector<std::vector<std::string>> ParseHexRows(std::string_view Text)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t pos = 0;
    while (pos < Text.size()) {
        std::size_t end = Text.find('\n', pos);
        // The last line may lack its line break; it then runs to the end of the text.
        if (end == std::string_view::npos) end = Text.size();
        std::string_view line = Text.substr(pos, end - pos);
        pos = end + 1;
        std::vector<std::string> cells;
        std::size_t p = 0;
        while (p < line.size()) {
            std::size_t q = line.find(' ', p);
            if (q == std::string_view::npos) q = line.size();
            std::string_view hex = line.substr(p, q - p);
            std::string cell;
            // An empty cell needs the "-" because its hex would be nothing at all between two
            // blanks. So "61 - 622c" gives the cells "a", "" and "b,c".
            if (hex != "-")
                for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
                    cell += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
            cells.push_back(cell);
            p = q + 1;
        }
        // A blank line still adds a row, one without cells, so row numbers stay in step with the
        // reader that printed them.
        rows.push_back(cells);
    }
    return rows;
}

// The row count must match exactly, but the grid may have more columns than a row has cells,
// because rows can differ in length. A wrong row count ends this helper alone, not the test that
// called it, and keeps the loop from asking for rows the grid lacks.
void ExpectRows(TQuillStringGrid& Grid, const std::vector<std::vector<std::string>>& Rows, const std::string& What)
{
    ASSERT_EQ(Grid.RowCount(), static_cast<int>(Rows.size())) << What;
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        EXPECT_GE(Grid.ColCount(), static_cast<int>(Rows[r].size())) << What << ", row " << r;
        for (std::size_t c = 0; c < Rows[r].size(); ++c)
            EXPECT_EQ(Grid.Cells(static_cast<int>(c), static_cast<int>(r)), Rows[r][c])
                << What << ", row " << r << ", column " << c;
    }
}

// Prints each file's rows as Python's csv module reads them, in ParseHexRows form,
// each file's rows after a line with its name.
constexpr const char* kPrintRows = R"(
def dump(path, delimiter, encoding):
    with open(path, newline='', encoding=encoding) as f:
        rows = list(csv.reader(f, delimiter=delimiter))
    print(path)
    for row in rows:
        print(' '.join(c.encode('utf-8').hex() or '-' for c in row))
)";

// A line that starts with a slash is taken as a file name, so the dumped paths must be absolute;
// rows cannot be mistaken for one, as they hold just hex digits, blanks and "-". For example
// "/t/a.csv", "61 -", "/t/b.csv", "62" gives a.csv one row of "a" and "", and b.csv one row of
// "b".
std::map<std::string, std::vector<std::vector<std::string>>> SplitDump(const std::string& Output)
{
    std::map<std::string, std::vector<std::vector<std::string>>> files;
    std::string current, body;
    auto flush = [&] {
        // Lines printed before the first file name belong to no file and are dropped.
        if (!current.empty()) files[current] = ParseHexRows(body);
        body.clear();
    };
    std::size_t pos = 0;
    while (pos < Output.size()) {
        std::size_t end = Output.find('\n', pos);
        if (end == std::string::npos) end = Output.size();
        const std::string line = Output.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line[0] == '/') {
            flush();
            current = line;
        } else {
            body += line + "\n";
        }
    }
    // No further name line follows the last file, so its rows are stored here.
    flush();
    return files;
}

} // namespace

TEST_F(GridCsvTest, SavesFieldsQuotedWhereNeeded)
{
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(3);
    Grid->SetRowCount(1);
    Grid->SetCells(0, 0, "a");
    Grid->SetCells(1, 0, "b\"c");
    Grid->SetCells(2, 0, "x,y");
    Grid->SaveToCSV(Dir / "row.csv", false);
    // Only the cells with a quote or a comma are quoted, and the inner quote is doubled: b"c
    // becomes "b""c".
    EXPECT_EQ(ReadFile(Dir / "row.csv"), "a,\"b\"\"c\",\"x,y\"\r\n");
    Grid->SaveToCSV(Dir / "row.csv", true);
    // The literal is split after the UTF-8 mark because a hex escape takes in every hex digit that
    // follows; joined, the "a" would become part of \xBF.
    EXPECT_EQ(ReadFile(Dir / "row.csv"), "\xEF\xBB\xBF" "a,\"b\"\"c\",\"x,y\"\r\n");
}

// Each encoding writes the cells' own bytes; single bytes that lack a character of the cells
// write UTF-8 with the mark instead, so that nothing is lost.
TEST_F(GridCsvTest, EachEncodingWritesItsBytesAndSingleBytesFallBackToUtf8)
{
    using grid::TCsvEncoding;
    struct Case {
        const char* name;
        TCsvEncoding encoding;
        std::string cell;
        std::string bytes;
    };
    // In the third case the euro sign alone would fit into the single byte 0x80, but U+6771 has no
    // byte in Windows-1252. The whole text therefore goes out as UTF-8, the euro sign too, with
    // the mark in front to tell readers so.
    const Case cases[] = {
        {"Windows-1252: quotes, euro sign and dash, and Latin-1", TCsvEncoding::Windows1252,
         "\u201CTea\u201D \u20AC 2 \u2013 caf\u00E9", "\x93Tea\x94 \x80 2 \x96 caf\xE9\r\n"},
        {"Windows-1252 of ASCII alone", TCsvEncoding::Windows1252, "plain", "plain\r\n"},
        {"Windows-1252 lacking a character", TCsvEncoding::Windows1252, "\u20AC \u6771",
         "\xEF\xBB\xBF\u20AC \u6771\r\n"},
        {"Latin-1", TCsvEncoding::Latin1, "caf\u00E9", "caf\xE9\r\n"},
        {"Latin-1 lacking the euro sign", TCsvEncoding::Latin1, "\u20AC", "\xEF\xBB\xBF\u20AC\r\n"},
        {"UTF-8", TCsvEncoding::Utf8, "caf\u00E9", "\xEF\xBB\xBF" "caf\u00E9\r\n"},
    };
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(1);
    Grid->SetRowCount(1);
    for (const Case& c : cases) {
        Grid->SetCells(0, 0, c.cell);
        Grid->SaveToCSV(Dir / "encoded.csv", c.encoding);
        EXPECT_EQ(ReadFile(Dir / "encoded.csv"), c.bytes) << c.name;
    }
}

// A cell that holds a text and no object is written straight from the
// store: the file must be the one the grid's shown texts give, byte for
// byte, under every writer option; a float format still formats numbers.
TEST_F(GridCsvTest, PlainCellsWriteWhatTheGridShows)
{
    std::vector<std::string> cells = AwkwardCells();
    // These look like numbers, formulas, markup or links, the kinds of text that a grid might show
    // differently from how it is stored.
    for (const char* extra : {"'007", "'=A1", "1.50", "-0", "1e3", "00123", "<B>bold</B> text", "{\\rtf1 plain}",
                              "http://example.com/a,b"})
        cells.push_back(extra);
    FillAwkward(*Grid, cells);
    // A merged area's cells hold objects: they keep the grid's own path.
    Grid->MergeCells(0, 1, 2, 1);
    struct Option {
        const char* Name;
        char Delimiter;
        bool AlwaysQuotes, QuoteEmptyCells, Unicode;
    };
    for (const Option& o : {Option{"default", ',', false, false, true}, Option{"semicolon, quotes", ';', true, false, true},
                            Option{"tab, empty quoted, ANSI", '\t', false, true, false}}) {
        Grid->SetDelimiter(o.Delimiter);
        Grid->SetAlwaysQuotes(o.AlwaysQuotes);
        Grid->SetQuoteEmptyCells(o.QuoteEmptyCells);
        Grid->OnGetDisplText = nullptr;
        Grid->SaveToCSV(Dir / "plain.csv", o.Unicode);
        // An event that changes nothing makes the grid give every shown text.
        Grid->OnGetDisplText = [](TObject*, int, int, std::string&) {};
        Grid->SaveToCSV(Dir / "shown.csv", o.Unicode);
        const std::string plain = ReadFile(Dir / "plain.csv");
        EXPECT_EQ(plain, ReadFile(Dir / "shown.csv")) << o.Name;
        // Two equal files could still have lost the same character, so this checks separately that
        // the leading apostrophe was written.
        EXPECT_NE(plain.find("'007"), std::string::npos) << o.Name;
    }
    Grid->OnGetDisplText = nullptr;
    // The last option left a tab as delimiter and empty cells quoted; the search for "1.500,"
    // below needs the comma back.
    Grid->SetDelimiter(',');
    Grid->SetAlwaysQuotes(false);
    Grid->SetQuoteEmptyCells(false);
    // The event calls every cell a float, so the stored text "1.50" has to come out as "1.500".
    Grid->OnGetFloatFormat = [](TObject*, int, int, bool& IsFloat, std::string& Format) {
        IsFloat = true;
        Format = "%.3f";
    };
    Grid->SaveToCSV(Dir / "float.csv", false);
    EXPECT_NE(ReadFile(Dir / "float.csv").find("1.500,"), std::string::npos);
}

TEST_F(GridCsvTest, EveryWriterOptionKeepsEveryText)
{
    // Apply runs on both the saving and the loading grid, since a file written under one
    // convention must be read under the same one. The names matter too: a first letter "j" marks
    // the Java convention and decides which character is left out of the cells below, so a new or
    // renamed option has to keep to that.
    struct Option {
        const char* Name;
        void (*Apply)(TQuillStringGrid&);
    } options[] = {
        {"default", [](TQuillStringGrid&) {}},
        {"always quotes", [](TQuillStringGrid& g) { g.SetAlwaysQuotes(true); }},
        {"quote empty cells", [](TQuillStringGrid& g) { g.SetQuoteEmptyCells(true); }},
        {"java", [](TQuillStringGrid& g) { g.SetJavaCSV(true); }},
        {"java, always quotes", [](TQuillStringGrid& g) { g.SetJavaCSV(true); g.SetAlwaysQuotes(true); }},
        {"multi-line cells", [](TQuillStringGrid& g) { g.SetMultiLineCells(true); }},
    };
    for (const Option& option : options) {
        // Six options, ten delimiters and two encodings make 120 round trips. Some delimiters,
        // such as "-" and "+", are also common in plain data.
        for (char delimiter : std::string(",;#\t|@*-+&")) {
            for (bool unicode : {true, false}) {
                const std::string what = std::string(option.Name) + ", delimiter '" + delimiter + "'" +
                                         (unicode ? ", UTF-8" : ", ANSI");
                // The line-break code of each convention cannot stand for itself.
                const auto cells = AwkwardCellsWithout(option.Name[0] == 'j' ? "~" : "\v");
                auto source = NewGrid();
                FillAwkward(*source, cells);
                option.Apply(*source);
                source->SetDelimiter(delimiter);
                source->SaveToCSV(Dir / "all.csv", unicode);
                auto target = NewGrid();
                // Starting from one column makes the loader add the others; the column count is
                // checked after the cells.
                target->SetColCount(1);
                option.Apply(*target);
                target->SetDelimiter(delimiter);
                target->LoadFromCSV(Dir / "all.csv");
                ExpectAwkward(*target, what, cells);
                EXPECT_EQ(target->ColCount(), AwkwardCols) << what;
            }
        }
    }
}

TEST_F(GridCsvTest, OemCodePageRoundTrips)
{
    const std::vector<std::string> cells = {"caf\xC3\xA9", "\xC3\x84rger", "\xE2\x96\x91 box", "plain"};
    auto source = NewGrid();
    FillAwkward(*source, cells);
    source->SetOemConvert(true);
    source->SaveToCSV(Dir / "oem.csv", false);
    // The two UTF-8 bytes of the accented letter become the single byte 0x82, so the first four
    // letters and the comma take five bytes.
    EXPECT_EQ(ReadFile(Dir / "oem.csv").substr(0, 5), "caf\x82,") << "code-page bytes on disk";
    auto target = NewGrid();
    // The file has no mark that names its code page, so the loading grid must be told to convert
    // as well.
    target->SetOemConvert(true);
    target->LoadFromCSV(Dir / "oem.csv");
    ExpectAwkward(*target, "OEM", cells);
}

TEST_F(GridCsvTest, DatesPhoneNumbersAndMultiLineFirstCellsLoadAsWritten)
{
    struct Case {
        const char* Name;
        std::string File;
        std::vector<std::vector<std::string>> Rows;
    };
    // No delimiter is set here, and each case tempts a loader to pick a wrong one. Each date row
    // has four "-" but one comma, and both phone rows have the same "+" and "-" and no comma. In
    // the last case the first line break lies inside a quoted cell, so the first physical line
    // holds no comma at all.
    const Case cases[] = {
        {"ISO dates", "2024-01-05,2024-02-06\r\n2024-03-07,2024-04-08\r\n",
         {{"2024-01-05", "2024-02-06"}, {"2024-03-07", "2024-04-08"}}},
        {"phone numbers", "+1-555-0100\r\n+1-555-0199\r\n", {{"+1-555-0100"}, {"+1-555-0199"}}},
        {"office suite's line break in the first cell", "\"one\ntwo\nthree\",b,c\n1,2,3\n",
         {{"one\ntwo\nthree", "b", "c"}, {"1", "2", "3"}}},
    };
    for (const Case& c : cases) {
        WriteFile(Dir / "in.csv", c.File);
        auto grid = NewGrid();
        // A grid of one cell has to grow in both directions to hold the file.
        grid->SetColCount(1);
        grid->SetRowCount(1);
        grid->LoadFromCSV(Dir / "in.csv");
        ExpectRows(*grid, c.Rows, c.Name);
        // ExpectRows accepts spare columns; here the count must be exact, so a row split at a
        // wrong delimiter fails even if its cells were empty.
        EXPECT_EQ(grid->ColCount(), static_cast<int>(c.Rows[0].size())) << c.Name;
        // And what the grid writes of them reads back the same.
        grid->SaveToCSV(Dir / "out.csv", true);
        auto back = NewGrid();
        back->LoadFromCSV(Dir / "out.csv");
        ExpectRows(*back, c.Rows, std::string(c.Name) + ", written and read back");
    }
}

TEST_F(GridCsvTest, MaxRowsAndInsertAddBelow)
{
    WriteFile(Dir / "r.csv", "1,a\n2,b\n3,c\n");
    Grid->SetFixedRows(0);
    // The second argument caps the rows taken: two of the file's three.
    Grid->LoadFromCSV(Dir / "r.csv", 2);
    EXPECT_EQ(Grid->RowCount(), 2);
    // Inserting keeps the two rows present and adds all three from the file below them, so "3,c"
    // ends up in row 4.
    Grid->InsertFromCSV(Dir / "r.csv");
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Grid->Cells(1, 4), "c");
    TStringStream stream("x,y\r\n");
    // A load replaces what was there: five rows shrink to the stream's one.
    Grid->LoadFromCSVStream(stream);
    EXPECT_EQ(Grid->RowCount(), 1);
    EXPECT_EQ(Grid->Cells(1, 0), "y");
}

TEST_F(GridCsvTest, AppendAddsRowsToTheExistingFile)
{
    // The old text has no line break at its end. The append must add one first, or "new" would run
    // on from "row".
    WriteFile(Dir / "a.csv", "old,row");
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(1);
    Grid->SetRowCount(1);
    Grid->SetCells(0, 0, "new");
    Grid->AppendToCSV(Dir / "a.csv", false);
    EXPECT_EQ(ReadFile(Dir / "a.csv"), "old,row\r\nnew\r\n");
    // Appending needs a file that exists and does not create one.
    EXPECT_THROW(Grid->AppendToCSV(Dir / "missing.csv"), EFOpenError);
}

// Windows-1252's quotes and euro sign (bytes 0x93, 0x94, 0x80) are read as themselves from a
// stream as from a file; appended to in UTF-8, the file keeps them as themselves, and appended to
// in single bytes, its bytes as they were.
TEST_F(GridCsvTest, WindowsQuotesAreReadAlikeFromAStreamAndKeptByAnAppend)
{
    // The bytes 0x93 and 0x80 cannot begin a character in UTF-8, so this text cannot be read as
    // such. The literal is split before the "5" because that digit would otherwise join the escape
    // \x80.
    const std::string bytes = "\x93quoted\x94,\x80" "5\r\n";
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    TStringStream stream(bytes);
    Grid->LoadFromCSVStream(stream);
    EXPECT_EQ(Grid->Cells(0, 0), "\u201cquoted\u201d");
    EXPECT_EQ(Grid->Cells(1, 0), "\u20ac" "5");

    // The load left two columns in the grid; cut to one cell, it appends just the line "new".
    Grid->SetColCount(1);
    Grid->SetRowCount(1);
    Grid->SetCells(0, 0, "new");
    WriteFile(Dir / "w.csv", bytes);
    // The old bytes are rewritten as UTF-8 along with the new row, since one file cannot hold both
    // encodings and still be read back.
    Grid->AppendToCSV(Dir / "w.csv", true);
    EXPECT_EQ(ReadFile(Dir / "w.csv"), "\xEF\xBB\xBF\u201cquoted\u201d,\u20ac" "5\r\nnew\r\n");
    WriteFile(Dir / "b.csv", bytes);
    // Without UTF-8 the old content stays byte for byte and the new row follows it.
    Grid->AppendToCSV(Dir / "b.csv", false);
    EXPECT_EQ(ReadFile(Dir / "b.csv"), bytes + "new\r\n");
}

TEST_F(GridCsvTest, FailuresLeaveGridAndFilesAsTheyWere)
{
    Grid->SetCells(1, 1, "kept");
    WriteFile(Dir / "empty.csv", "");
    try {
        Grid->LoadFromCSV(Dir / "empty.csv");
        ADD_FAILURE() << "an empty file loads";
    } catch (const Exception& e) {
        // The wording of the message is part of what is checked, not just that the load fails.
        EXPECT_STREQ(e.what(), "File is empty");
    }
    EXPECT_THROW(Grid->LoadFromCSV(Dir / "missing.csv"), EFOpenError);
    // Neither the empty nor the missing file may have cleared the grid before its load failed.
    EXPECT_EQ(Grid->Cells(1, 1), "kept");

    // A save that cannot finish leaves the old file whole and no stray file.
    const std::string sub = Dir / "locked";
    ::mkdir(sub.c_str(), 0755);
    // The old file has to be in place before the folder loses its write permission on the next
    // line.
    WriteFile(sub + "/keep.csv", "precious\r\n");
    ::chmod(sub.c_str(), 0555);
    // Root can write into a folder regardless of its permissions, so the save would succeed there;
    // the check runs for other users alone.
    if (::access((sub + "/probe").c_str(), F_OK) != 0 && ::geteuid() != 0) {
        EXPECT_THROW(Grid->SaveToCSV(sub + "/keep.csv"), EFCreateError);
        EXPECT_EQ(ReadFile(sub + "/keep.csv"), "precious\r\n");
    }
    ::chmod(sub.c_str(), 0755);
    EXPECT_THROW(Grid->SaveToCSV(Dir / "no-such-folder/x.csv"), EFCreateError);
}

TEST_F(GridCsvTest, LoadsPythonFilesAsPythonReadsThem)
{
    REQUIRE_PEER("python3");
    const std::string script = Dir / "write.py";
    WriteFile(script, std::string("import csv, sys\n") + kPrintRows + R"(
rows = [['a', 'b,c', 'say "hi"', 'two\nlines', 'crlf\r\nx', ''],
        ['\u00fc\u20ac\U0001F600', '', 'x;y|z', 'tab\there', '"', ''],
        ['last', '', '', '', '', 'end']]
latin = [['caf\u00e9', 'b,c', 'q"q', '', 'x\ny', '']]
folder = sys.argv[1]
for name, rows_, kw, enc in [
        ('lf.csv', rows, dict(lineterminator='\n'), 'utf-8'),
        ('crlf.csv', rows, dict(lineterminator='\r\n'), 'utf-8'),
        ('cr.csv', rows, dict(lineterminator='\r'), 'utf-8'),
        ('bom.csv', rows, dict(), 'utf-8-sig'),
        ('semicolon.csv', rows, dict(delimiter=';'), 'utf-8'),
        ('tab.csv', rows, dict(delimiter='\t'), 'utf-8'),
        ('allquoted.csv', rows, dict(quoting=csv.QUOTE_ALL), 'utf-8'),
        ('latin1.csv', latin, dict(), 'latin-1')]:
    path = folder + name
    with open(path, 'w', newline='', encoding=enc) as f:
        csv.writer(f, **kw).writerows(rows_)
    dump(path, kw.get('delimiter', ','), enc)
)");
    std::string output;
    // The script joins folder and file name with nothing between them, so the path has to end in a
    // slash for the names compared below to come out right.
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 " + script + " " + Dir.Path(), &output)) << output;
    const auto files = SplitDump(output);
    // Without this check a dump that printed nothing would leave the loop empty and the test would
    // pass.
    ASSERT_EQ(files.size(), 8u) << output;
    for (const auto& [path, rows] : files) {
        auto grid = NewGrid();
        const std::string name = path.substr(path.rfind('/') + 1);
        grid->SetDelimiter(name == "semicolon.csv" ? ';' : name == "tab.csv" ? '\t' : ',');
        grid->LoadFromCSV(path);
        ExpectRows(*grid, rows, path);
    }
}

TEST_F(GridCsvTest, PythonReadsOurLineBreaksAsLineBreaks)
{
    REQUIRE_PEER("python3");
    Grid->SetColCount(3);
    Grid->SetRowCount(2);
    const std::vector<std::string> cells = {"line1\r\nline2", "a\r\nb\r\nc", "one line"};
    // The cells go into row 1, which is why the rows Python read are checked at index 1.
    for (std::size_t c = 0; c < cells.size(); ++c) Grid->SetCells(static_cast<int>(c), 1, cells[c]);
    Grid->SaveToCSV(Dir / "breaks.csv", true);
    // Saving with true puts the UTF-8 mark in front; "utf-8-sig" removes it, where plain UTF-8
    // would leave it in the first cell.
    WriteFile(Dir / "read.py", std::string("import csv, sys\n") + kPrintRows + "dump(sys.argv[1], ',', 'utf-8-sig')\n");
    std::string output;
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 " + Dir / "read.py" + " " + Dir / "breaks.csv", &output)) << output;
    // If the path is absent from the dump, the lookup yields no rows, and the count check that
    // follows reports it with the output.
    const auto rows = SplitDump(output)[Dir / "breaks.csv"];
    // Two rows mean that no break inside a cell ended a row; unquoted, the three breaks would have
    // made five.
    ASSERT_EQ(rows.size(), 2u) << output;
    ASSERT_EQ(rows[1].size(), cells.size()) << output;
    for (std::size_t c = 0; c < cells.size(); ++c) EXPECT_EQ(rows[1][c], cells[c]) << "column " << c;
    // And the file reads back as it was.
    auto grid = NewGrid();
    grid->LoadFromCSV(Dir / "breaks.csv");
    for (std::size_t c = 0; c < cells.size(); ++c) EXPECT_EQ(grid->Cells(static_cast<int>(c), 1), cells[c]) << "column " << c;
}

TEST_F(GridCsvTest, LibreOfficeReadsOurFileAndWeReadItsFile)
{
    REQUIRE_PEER("libreoffice");
    REQUIRE_PEER("python3");
    // Spreadsheet cells hold no control characters; the rest go through LibreOffice.
    std::vector<std::string> cells;
    // Also left out is "=1+2", which a spreadsheet may take as a formula, so that its text would
    // not come back.
    for (const std::string& c : AwkwardCellsWithout("\v"))
        if (c.find_first_of("\x01\r") == std::string::npos && c != "=1+2") cells.push_back(c);
    // The filter above drops texts with a carriage return, so a cell with a bare LF is added to
    // cover line breaks.
    cells.push_back("l1\nl2");
    FillAwkward(*Grid, cells);
    Grid->SaveToCSV(Dir / "ours.csv", true);
    const std::string outDir = Dir / "lo";
    std::string output;
    // In both filter settings 44 and 34 are the character codes of the comma and the double quote,
    // so LibreOffice reads and writes the same form as the grid.
    ASSERT_EQ(0, testsupport::RunCommand(testsupport::LibreOffice(Dir.Path()) +
                                             " --infilter=CSV:44,34,76,1 --convert-to "
                                             "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false' "
                                             "--outdir " + outDir + " " + Dir / "ours.csv",
                                         &output))
        << output;
    const std::string theirs = outDir + "/ours.csv";
    WriteFile(Dir / "read.py", std::string("import csv, sys\n") + kPrintRows + "dump(sys.argv[1], ',', 'utf-8-sig')\n");
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 " + Dir / "read.py" + " " + theirs, &output)) << output;
    auto rows = SplitDump(output)[theirs];
    // What LibreOffice read from our file is what it wrote: the grid's cells.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Grid->RowCount())) << output;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The cells fill the grid row by row, so the index divides into a row and the remainder
        // gives the column: index AwkwardCols is row 1, column 0.
        const std::size_t r = i / AwkwardCols, c = i % AwkwardCols;
        // A row that came back too short stops the test here, before the access beyond its end.
        ASSERT_LT(c, rows[r].size());
        EXPECT_EQ(rows[r][c], cells[i]) << "LibreOffice read cell " << i;
    }
    // And we read LibreOffice's file as Python does.
    auto grid = NewGrid();
    grid->SetDelimiter(',');
    grid->LoadFromCSV(theirs);
    ExpectRows(*grid, rows, "LibreOffice's file");
}

TEST_F(GridCsvTest, CellAndProgressEventsSeeEveryCellRowByRow)
{
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(2);
    Grid->SetRowCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) Grid->SetCells(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
    // Both lists are captured by reference and shared by the saving and loading halves, so they
    // are emptied in between.
    std::vector<std::string> seen;
    std::vector<int> progress;
    Grid->OnFileProgress = [&](TObject*, int Percent) { progress.push_back(Percent); };
    // The text is noted before the "!" is added, so the list shows what the grid passed in and the
    // file shows what the event made of it.
    Grid->OnSaveCell = [&](TObject*, int ACol, int ARow, std::string& Value) {
        seen.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + "=" + Value);
        Value += "!";
    };
    Grid->SaveToCSV(Dir / "events.csv", false);
    EXPECT_EQ(ReadFile(Dir / "events.csv"), "r0c0!,r0c1!\r\nr1c0!,r1c1!\r\nr2c0!,r2c1!\r\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"0,0=r0c0", "1,0=r0c1", "0,1=r1c0", "1,1=r1c1", "0,2=r2c0", "1,2=r2c1"}));
    // Saving three rows counts from 0 for the first to 100 for the last, with 50 between.
    EXPECT_EQ(progress, (std::vector<int>{0, 50, 100})) << "whole percentages, each once";

    Grid->OnSaveCell = nullptr;
    seen.clear();
    progress.clear();
    // The "!" added on saving arrives here as part of the file's text: "r2c1" was written as
    // "r2c1!" and is stored as "<r2c1!>".
    Grid->OnLoadCell = [&](TObject*, int ACol, int ARow, std::string& Value) {
        seen.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + "=" + Value);
        Value = "<" + Value + ">";
    };
    Grid->LoadFromCSV(Dir / "events.csv");
    EXPECT_EQ(seen, (std::vector<std::string>{"0,0=r0c0!", "1,0=r0c1!", "0,1=r1c0!", "1,1=r1c1!", "0,2=r2c0!",
                                              "1,2=r2c1!"}));
    EXPECT_EQ(Grid->Cells(1, 2), "<r2c1!>") << "the event's text is stored";
    // Loading reports the share done after each of three equally long rows, rounded: 33.3 gives 33
    // and 66.7 gives 67.
    EXPECT_EQ(progress, (std::vector<int>{33, 67, 100}));
}
