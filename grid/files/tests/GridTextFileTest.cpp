// The grid's text file and stream, column text and fixed-width text.
#include "grid/files/tests/AwkwardCells.h"
#include "grid/files/tests/GridFileFixture.h"

#include "grid/util/AuxLists.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/Strings.h"
#include "testsupport/TempFolder.h"

#include <memory>
#include <vector>

using namespace gridfiles_test;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

class GridTextFileTest : public GridFileTest {
protected:
    GridTextFileTest() : GridFileTest("gridtext") {}
};

std::string Utf16(std::string_view Text)
{
    std::string bytes;
    for (char16_t unit : rtl::Utf8ToUtf16(Text)) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

} // namespace

TEST_F(GridTextFileTest, FileKeepsSizeWidthsAndAbsoluteCells)
{
    Grid->SetSaveFixedCells(false);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    Grid->SetColWidths(1, 90);
    Grid->SetCells(0, 1, "a");
    Grid->SetCells(2, 3, "z");
    Grid->SaveToFile(Dir / "g.txt");
    EXPECT_EQ(ReadFile(Dir / "g.txt"), "3,3\r\ncw 0,64\r\ncw 1,90\r\ncw 2,64\r\n0,1,a\r\n2,3,z\r\n");

    auto target = NewGrid();
    target->SetSaveFixedCells(false);
    target->SetFixedRows(1);
    target->LoadFromFile(Dir / "g.txt");
    EXPECT_EQ(target->RowCount(), 4);
    EXPECT_EQ(target->ColWidths(1), 90);
    EXPECT_EQ(target->Cells(2, 3), "z");
}

TEST_F(GridTextFileTest, EveryTextSurvivesTheFileAndTheStream)
{
    // A lone CR is stored as a tab, which nothing tells apart from a tab.
    const auto cells = AwkwardCellsWithout("cr\r");
    for (bool unicode : {false, true}) {
        auto source = NewGrid();
        FillAwkward(*source, cells);
        source->SaveToFile(Dir / "all.txt", unicode);
        auto target = NewGrid();
        target->SetMultiLineCells(true);
        target->LoadFromFile(Dir / "all.txt");
        ExpectAwkward(*target, unicode ? "file, UTF-16" : "file, ANSI", cells);
    }
    auto source = NewGrid();
    FillAwkward(*source, cells);
    TMemoryStream stream;
    source->SaveToStream(stream);
    stream.SetPosition(0);
    auto target = NewGrid();
    target->SetMultiLineCells(true);
    target->LoadFromStream(stream);
    ExpectAwkward(*target, "stream", cells);
}

TEST_F(GridTextFileTest, LineBreaksAreEncodedAndSingleLineGridsKeepTheFirstLine)
{
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(1);
    Grid->SetRowCount(2);
    Grid->SetCells(0, 0, "a\r\nb");
    Grid->SetCells(0, 1, "c\nd");
    Grid->SaveToFile(Dir / "m.txt");
    EXPECT_EQ(ReadFile(Dir / "m.txt"), "1,2\r\ncw 0,64\r\n0,0,a\t\bb\r\n0,1,c\bd\r\n");
    auto target = NewGrid();
    target->LoadFromFile(Dir / "m.txt");
    EXPECT_EQ(target->Cells(0, 0), "a");
}

// The file's codes for line breaks are control characters themselves: a
// cell's own tab, characters 1, 2 and 8 and the escape read back as they were,
// beside line breaks or alone.
TEST_F(GridTextFileTest, ControlCharactersBesideLineBreaksStayThemselves)
{
    const std::vector<std::string> cells = {
        "a\tb\r\nc\td", "tab\there\nLF only", "one\x01two\x02\r\nthree", "\x01\x02\x08\x1B\x1B\x01\nend",
        "backspace\x08tab\tone\x01", "esc\x1B\x08\r\n",
    };
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(static_cast<int>(cells.size()));
    Grid->SetRowCount(1);
    Grid->SetMultiLineCells(true);
    for (std::size_t c = 0; c < cells.size(); ++c) Grid->SetCells(static_cast<int>(c), 0, cells[c]);
    Grid->SaveToFile(Dir / "t.txt");
    TMemoryStream stream;
    Grid->SaveToStream(stream);
    auto target = NewGrid();
    target->SetMultiLineCells(true);
    target->LoadFromFile(Dir / "t.txt");
    stream.SetPosition(0);
    auto fromStream = NewGrid();
    fromStream->SetMultiLineCells(true);
    fromStream->LoadFromStream(stream);
    for (TQuillStringGrid* g : {target.get(), fromStream.get()})
        for (std::size_t c = 0; c < cells.size(); ++c)
            EXPECT_EQ(g->Cells(static_cast<int>(c), 0), cells[c]) << c;
}

TEST_F(GridTextFileTest, BadFilesAreRefusedOrTheirStrayLinesIgnored)
{
    // A file that gives no grid's size, text of fields apart by tabs or commas among them, is told
    // what a grid text file holds and where such text is read.
    for (const char* text : {"0,5\r\n", "Name\tCity\r\nAvery\tLisbon\r\n", "Name,City\r\nAvery,Lisbon\r\n"}) {
        WriteFile(Dir / "plain.txt", text);
        try {
            Grid->LoadFromFile(Dir / "plain.txt");
            ADD_FAILURE() << text << " loads";
        } catch (const EQuillGridError& e) {
            EXPECT_EQ(std::string(e.what()),
                      Dir / "plain.txt" + " is no grid text file: its first line gives no grid size. A grid text "
                                          "file (.txt) holds the grid's own text form: a first line of its columns "
                                          "and rows (\"3,4\"), then a line a cell (\"0,1,text\"). Text of fields "
                                          "apart by commas, semicolons or tabs is read from a .csv file")
                << text;
        }
    }
    // Sizes no grid file can hold are refused naming the line, before any cell is made.
    for (const char* size : {"99999999,99999999", "100000,10000000", "20000,10000"}) {
        WriteFile(Dir / "huge.txt", std::string(size) + "\r\n0,0,x\r\n");
        try {
            Grid->LoadFromFile(Dir / "huge.txt");
            ADD_FAILURE() << size << " loads";
        } catch (const EQuillGridError& e) {
            EXPECT_NE(std::string(e.what()).find(Dir / "huge.txt" + ", line 1: a grid of "), std::string::npos) << size << ": " << e.what();
        }
        EXPECT_LE(static_cast<long long>(Grid->ColCount()) * Grid->RowCount(), 100'000'000LL) << size;
    }
    // The file holds a width line for every column it declares: 20 bytes hold no 10,000.
    WriteFile(Dir / "wide.txt", "10000,10000\r\n0,0,x\r\n");
    try {
        Grid->LoadFromFile(Dir / "wide.txt");
        ADD_FAILURE() << "10,000 columns load from 20 bytes";
    } catch (const EQuillGridError& e) {
        EXPECT_EQ(std::string(e.what()), Dir / "wide.txt" + ", line 1: a grid of 10000 columns is more than the 20 "
                                                            "bytes of the file hold column widths for (2)");
    }
    EXPECT_LT(Grid->ColCount(), 10000);
    const std::string wideStream = Utf16("10000,1\r\n0,0,x\r\n");
    TStringStream wide(wideStream);
    EXPECT_THROW(Grid->LoadFromStream(wide), EQuillGridError);

    WriteFile(Dir / "stray.txt", "5,3\r\ncw 9,10\r\ncw 1,x\r\n7,2,outside\r\n4,2,inside\r\nno commas\r\n");
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->LoadFromFile(Dir / "stray.txt");
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->Cells(4, 2), "inside");
}

TEST_F(GridTextFileTest, StreamStopsAtTheFirstOtherLineAndDropsWidthsOfMissingColumns)
{
    const std::string grid = Utf16("2,1\r\ncw 0,30\r\ncw 9,40\r\n1,0,b\r\n");
    TStringStream stream(grid + Utf16("other data\r\n"));
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(grid.size()));
    EXPECT_EQ(Grid->ColCount(), 2);
    EXPECT_EQ(Grid->ColWidths(0), 30);
    EXPECT_EQ(Grid->Cells(1, 0), "b");
}

TEST_F(GridTextFileTest, ColumnTextPadsAlignsAndKeepsColumnsApart)
{
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(3);
    Grid->SetRowCount(2);
    Grid->SetMultiLineCells(true);
    Grid->SetCells(0, 0, "ab");
    Grid->SetCells(0, 1, "c");
    Grid->SetAlignments(0, 1, taRightJustify);
    Grid->SetCells(1, 0, "xyz");
    Grid->SetCells(1, 1, "m");
    Grid->SetAlignments(1, 1, taCenter);
    Grid->SetCells(2, 0, "one\r\ntwo");
    Grid->SaveToASCII(Dir / "t.txt");
    EXPECT_EQ(ReadFile(Dir / "t.txt"), "ab xyz one \r\n"
                                       "       two\r\n"
                                       " c  m      \r\n");
    Grid->AppendToASCII(Dir / "t.txt");
    EXPECT_EQ(ReadFile(Dir / "t.txt").size(), 2 * std::string("ab xyz one \r\n       two\r\n c  m      \r\n").size());
}

TEST_F(GridTextFileTest, FixedWidthCutsPadsAndReadsFieldsByPosition)
{
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SetCells(0, 0, "abcdef");
    Grid->SetCells(1, 0, "x\r\ny");
    Grid->SetCells(0, 1, "\xC3\xA9");
    TIntList widths(0, 0);
    widths.Add(3);
    Grid->SaveToFixed(Dir / "f.txt", widths);
    ASSERT_EQ(widths.Count(), 2);
    EXPECT_EQ(widths.GetInteger(1), 4) << "the lines a blank apart, plus one";
    EXPECT_EQ(ReadFile(Dir / "f.txt"), "abcx y \r\n\xE9      \r\n") << "cut, padded, lines a blank apart";

    TIntList positions(0, 0);
    for (int p : {9, 1, 4}) positions.Add(p);
    WriteFile(Dir / "in.txt", "abcdefghij\r\n12 45678\r\n");
    auto target = NewGrid();
    target->LoadFromFixed(Dir / "in.txt", positions);
    EXPECT_EQ(positions.GetInteger(0), 1) << "positions are sorted";
    EXPECT_EQ(target->ColCount(), 2);
    EXPECT_EQ(target->Cells(0, 0), "abc");
    EXPECT_EQ(target->Cells(1, 0), "defgh");
    EXPECT_EQ(target->Cells(0, 1), "12");
    EXPECT_THROW(target->LoadFromFixed(Dir / "missing.txt", positions), EQuillGridError);
}

// Fixed-width columns count the columns a fixed-width font gives a text: a wide East Asian
// character or an emoji (with its skin tone, joined members or flag letters) takes two, an
// accent none. Every line starts the next column at the same place, a wide character is not
// cut in half, and reading by the same positions gives the cells back.
TEST_F(GridTextFileTest, FixedWidthColumnsLineUpByDisplayWidth)
{
    struct Case {
        const char* Text;
        int Width;
    };
    const std::vector<Case> cases = {
        {"abcd", 4},
        {"\xE6\x9D\xB1\xE4\xBA\xAC", 4},                                     // two CJK characters
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 2},                             // thumbs up, skin tone
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 2}, // family
        {"\xF0\x9F\x87\xB3\xF0\x9F\x87\xB4", 2},                             // a flag's two letters
        {"\xE2\x9D\xA4\xEF\xB8\x8F", 2},                                     // heart as emoji
        {"e\xCC\x81t\xC3\xA9", 3},                                             // an accent, combined and not
        {"\xEF\xBD\xB6\xEF\xBE\x85", 2},                                     // half-width katakana
    };
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(2);
    Grid->SetRowCount(static_cast<int>(cases.size()));
    for (size_t r = 0; r < cases.size(); ++r) {
        Grid->SetCells(0, static_cast<int>(r), cases[r].Text);
        Grid->SetCells(1, static_cast<int>(r), "|");
    }
    TIntList widths(0, 0);
    Grid->SaveToFixed(Dir / "wide.fixed", widths);
    ASSERT_EQ(widths.Count(), 2);
    EXPECT_EQ(widths.GetInteger(0), 5) << "the widest text, four columns, plus one";
    const std::string text = ReadFile(Dir / "wide.fixed");
    size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0; // the UTF-8 mark of a text beyond ASCII
    for (const Case& c : cases) {
        const std::string line = std::string(c.Text) + std::string(static_cast<size_t>(5 - c.Width), ' ') + "| \r\n";
        EXPECT_EQ(text.compare(at, line.size(), line), 0) << c.Text << " in " << text;
        at += line.size();
    }
    EXPECT_EQ(at, text.size());

    TIntList positions(0, 0);
    for (int p : {1, 6, 8}) positions.Add(p);
    auto target = NewGrid();
    target->LoadFromFixed(Dir / "wide.fixed", positions, true);
    for (size_t r = 0; r < cases.size(); ++r) {
        EXPECT_EQ(target->Cells(0, static_cast<int>(r)), cases[r].Text);
        EXPECT_EQ(target->Cells(1, static_cast<int>(r)), "|");
    }

    // A column too narrow for the text cuts it between characters and fills what is left.
    TIntList narrow(0, 0);
    narrow.Add(3);
    narrow.Add(1);
    Grid->SetRowCount(2);
    Grid->SaveToFixed(Dir / "narrow.fixed", narrow);
    EXPECT_EQ(ReadFile(Dir / "narrow.fixed"), "\xEF\xBB\xBF" "abc|\r\n\xE6\x9D\xB1 |\r\n");
}

// A fixed-width line holds one row: a cell's lines go on it one after the other, a blank apart,
// and the column the writer sizes is as wide as them all, whether the grid shows one line a cell
// or all of them.
TEST_F(GridTextFileTest, FixedWidthKeepsEveryLineOfACell)
{
    const struct {
        const char* Cell;
        const char* Written;
    } cases[] = {
        {"line one\r\nline two", "line one line two"},
        {"line one\nline two", "line one line two"},
        {"a\rb\r\nc", "a b c"},
        {"\xE6\x9D\xB1\r\n\xE4\xBA\xAC\xE9\x83\xBD", "\xE6\x9D\xB1 \xE4\xBA\xAC\xE9\x83\xBD"},
    };
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(2);
    Grid->SetRowCount(1);
    for (const bool multiLine : {false, true}) {
        Grid->SetMultiLineCells(multiLine);
        for (const auto& c : cases) {
            Grid->SetCells(0, 0, c.Cell);
            Grid->SetCells(1, 0, "|");
            TIntList widths(0, 0);
            Grid->SaveToFixed(Dir / "lines.fixed", widths);
            std::string text = ReadFile(Dir / "lines.fixed");
            if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
            EXPECT_EQ(text, std::string(c.Written) + " | \r\n") << c.Cell << (multiLine ? " of many lines" : " of one line");
        }
    }
}

TEST_F(GridTextFileTest, CellToRealReadsTheNumberOrNamesWhereItStops)
{
    const struct {
        const char* Text;
        double Value;
    } numbers[] = {{"", 0}, {"42", 42}, {"1,234.5 kg", 1234.5}, {"$ -7.25", -7.25}, {"(3)", -3}};
    for (const auto& n : numbers) {
        Grid->SetCells(1, 1, n.Text);
        EXPECT_DOUBLE_EQ(Grid->CellToReal(1, 1), n.Value) << n.Text;
    }
    Grid->SetCells(2, 3, "1.2.3");
    try {
        (void)Grid->CellToReal(2, 3);
        ADD_FAILURE() << "a second decimal point is no number";
    } catch (const EQuillGridError& e) {
        EXPECT_STREQ(e.what(), "Error at position: 4 in Cell [2, 3].");
    }
    Grid->SetCells(2, 3, "abc");
    EXPECT_THROW((void)Grid->CellToReal(2, 3), EQuillGridError) << "a text without a number";
}
