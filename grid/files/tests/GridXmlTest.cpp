// The grid's XML files: every text back as it was, the declared encoding, older files, other documents.
#include "grid/files/tests/AwkwardCells.h"
#include "grid/files/tests/GridFileFixture.h"

#include "grid/files/FileBytes.h"
#include "grid/files/GridFileFormats.h"
#include "grid/files/XmlCellText.h"
#include "grid/files/XmlGridFile.h"

#include "platform/classes/StringList.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"

#include <memory>

using namespace gridfiles_test;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Saves texts from one grid to XML files in a temporary folder, loads them into another and
// compares the two cell by cell. Two routes are covered. SaveToXML and LoadFromXML work on the
// grid with the list and record names passed in, while the functions of grid::files take the names
// out of an existing document with ReadXmlNames and hand them to SaveXmlGridFile. Other tests load
// documents written by hand, to fix which column a field or attribute lands in and which input is
// refused.
class GridXmlTest : public GridFileTest {
protected:
    GridXmlTest() : GridFileTest("gridxml") {}
};

} // namespace

TEST_F(GridXmlTest, EveryTextSurvivesInEachEncodingWithEmptyCellsLeftOut)
{
    auto cells = AwkwardCells();
    // This text already looks like the grid's own codes. The loader turns $amp; into &, as the
    // older file further down shows, so the writer has to mark a literal $amp; or it would come
    // back changed.
    cells.push_back("$amp; and $#x41; stay");
    // Three encodings, each with and without empty cells, make six round trips. US-ASCII is the
    // narrowest: whatever lies beyond its 128 characters has to be written some other way than as
    // a raw byte.
    for (const char* encoding : {"ISO-8859-1", "UTF-8", "US-ASCII"}) {
        for (bool emptyCells : {false, true}) {
            const std::string what = std::string(encoding) + (emptyCells ? ", empty cells written" : "");
            auto source = NewGrid();
            FillAwkward(*source, cells);
            source->SetXMLEncoding(encoding);
            source->SaveToXML(Dir / "all.xml", "list", "rec", nullptr, emptyCells);
            // A fresh grid each round, so a cell the loader misses shows up as empty instead of
            // still holding the text of the round before.
            auto target = NewGrid();
            target->LoadFromXML(Dir / "all.xml");
            ExpectAwkward(*target, what, cells);
        }
    }
}

TEST_F(GridXmlTest, EmptyRowsStayEmptyWhereverTheyAre)
{
    auto source = NewGrid();
    source->SetColCount(2);
    source->SetRowCount(4);
    // Rows 0 and 3 stay empty, one before and one after the filled rows. The single blank in row 2
    // is a text and has to come back as one.
    source->SetCells(0, 1, "b");
    source->SetCells(1, 2, " ");
    // With empty cells left out, rows 0 and 3 have no field to write, yet each must still count as
    // a row when read.
    source->SaveToXML(Dir / "empty.xml", "list", "rec", nullptr, false);
    auto target = NewGrid();
    // Starting from one cell, the 4 rows and 2 columns expected below can only come from the file.
    target->SetColCount(1);
    target->SetRowCount(1);
    target->LoadFromXML(Dir / "empty.xml");
    EXPECT_EQ(target->RowCount(), 4);
    EXPECT_EQ(target->ColCount(), 2);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(target->Cells(col, row), source->Cells(col, row)) << col << "," << row;
}

TEST_F(GridXmlTest, WritesTheDeclaredEncodingAndWellFormedXml)
{
    REQUIRE_PEER("python3");
    FillAwkward(*Grid);
    Grid->SaveToXML(Dir / "latin.xml", "list", "rec");
    const std::string bytes = ReadFile(Dir / "latin.xml");
    // The declaration is 44 characters and its line end 2, hence 46. This test has set no encoding
    // so far, so ISO-8859-1 is what the grid starts with.
    EXPECT_EQ(bytes.substr(0, 46), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n");
    // U+00FC and U+00DF are single bytes in Latin-1. The euro sign, U+20AC, has no place there and
    // becomes a numeric reference.
    EXPECT_NE(bytes.find("\xFC \xDF &#x20AC;"), std::string::npos) << "Latin-1 bytes, the rest as references";
    Grid->SetXMLEncoding("UTF-8");
    Grid->SaveToXML(Dir / "utf8.xml", "list", "rec");
    // Python's parser reads both to the same texts; control characters are the grid's own codes.
    WriteFile(Dir / "check.py", R"(
import sys, xml.etree.ElementTree as ET
a = [f.text or '' for f in ET.parse(sys.argv[1]).getroot().iter() if f.tag.startswith('FIELD')]
b = [f.text or '' for f in ET.parse(sys.argv[2]).getroot().iter() if f.tag.startswith('FIELD')]
assert a == b, (a, b)
print('|'.join(t for t in a if '$#x' not in t).encode('unicode_escape').decode())
)");
    std::string output;
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 " + Dir / "check.py" + " " + Dir / "latin.xml" + " " +
                                             Dir / "utf8.xml",
                                         &output))
        << output;
    // An XML parser turns a raw CR LF into a lone LF. The \r seen here therefore survives only
    // because the writer put the carriage return down as a reference.
    EXPECT_NE(output.find("line1\\r\\nline2"), std::string::npos) << output;
    // The cell itself holds this markup as text. Seeing it unchanged after one parse shows that it
    // was escaped exactly once.
    EXPECT_NE(output.find("<b>&amp;</b>"), std::string::npos) << output;
    EXPECT_NE(output.find("\\U0001f600"), std::string::npos) << output;
    if (testsupport::PeerAvailable("python3")) {
        EXPECT_EQ(0, testsupport::RunCommand("xmllint --noout " + Dir / "latin.xml" + " " + Dir / "utf8.xml", &output))
            << output;
    }
}

TEST_F(GridXmlTest, ReadsOlderFilesAndDocumentsOfAttributes)
{
    // An ampersand stands here as the grid's own $amp;, next to the standard entities &lt; and
    // &quot;, and both kinds have to be decoded in one file.
    WriteFile(Dir / "old.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<list>\r\n<rec>\r\n"
                               "<FIELD0>a $amp; b</FIELD0>\r\n<FIELD1>&lt;x&gt; &quot;q&quot;</FIELD1>\r\n"
                               "</rec>\r\n</list>\r\n");
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->LoadFromXML(Dir / "old.xml");
    EXPECT_EQ(Grid->Cells(0, 0), "a & b");
    EXPECT_EQ(Grid->Cells(1, 0), "<x> \"q\"");

    WriteFile(Dir / "attr.xml", "<people><p name=\"Ann\" town=\"Rome\"/><p name=\"Bo\" town=\"Oslo\"/></people>");
    auto grid = NewGrid();
    grid->SetFixedRows(1);
    // With its one fixed row saved, the grid takes the attribute names in row 0 and the two
    // records in rows 1 and 2, so Oslo is at column 1, row 2.
    grid->SetSaveFixedRows(true);
    grid->SetSaveFixedCells(false);
    grid->LoadFromXML(Dir / "attr.xml", false, true);
    EXPECT_EQ(grid->Cells(0, 0), "name");
    EXPECT_EQ(grid->Cells(1, 0), "town");
    EXPECT_EQ(grid->Cells(1, 2), "Oslo");
    EXPECT_EQ(grid->ColCount(), 2) << "the element holding the attributes is no column of its own";
}

TEST_F(GridXmlTest, FieldNamesHeadTheColumnsAndAFileWrittenKeepsThemAndItsColumns)
{
    const std::string people = "<people>\n<person><name>Ann</name><city>Rome</city><age>31</age></person>\n"
                               "<person><name>Bo</name><city>Oslo</city><age>45</age></person>\n</people>\n";
    WriteFile(Dir / "people.xml", people);
    // ReadXmlNames takes the document's text, not its path. Both records hold the same three
    // fields, and each name is listed once.
    const grid::files::TXmlNames names = grid::files::ReadXmlNames(people);
    EXPECT_EQ(names.List, "people");
    EXPECT_EQ(names.Record, "person");
    EXPECT_EQ(names.Fields, (std::vector<std::string>{"name", "city", "age"}));
    // A grid without a fixed row takes the names in its first row, every record below them.
    grid::files::LoadGridFile(*Grid, Dir / "people.xml");
    const std::vector<std::vector<std::string>> rows = {{"name", "city", "age"}, {"Ann", "Rome", "31"}, {"Bo", "Oslo", "45"}};
    ASSERT_EQ(Grid->RowCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(Grid->Cells(col, row), rows[row][col]) << col << "," << row;
    // A grid with a fixed row saved takes them as its headings.
    auto headed = NewGrid();
    headed->SetFixedRows(1);
    headed->SetSaveFixedRows(true);
    grid::files::LoadGridFile(*headed, Dir / "people.xml");
    EXPECT_EQ(headed->Cells(0, 0), "name");
    EXPECT_EQ(headed->Cells(0, 1), "Ann");

    // Empties Ann's city. The save must still write <city></city>, so that the first record shows
    // all three columns.
    Grid->SetCells(1, 1, "");
    grid::files::SaveXmlGridFile(*Grid, Dir / "saved.xml", names);
    const std::string saved = ReadFile(Dir / "saved.xml");
    EXPECT_NE(saved.find("<people>\r\n<person>\r\n<name>Ann</name>\r\n<city></city>\r\n<age>31</age>"),
              std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("FIELD"), std::string::npos) << saved;
    // Row 0 supplies the element names and must not be written as a record too, or the headings
    // would come back a second time as data.
    EXPECT_EQ(saved.find("<name>name</name>"), std::string::npos) << saved;
    auto again = NewGrid();
    grid::files::LoadGridFile(*again, Dir / "saved.xml");
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(again->Cells(col, row), Grid->Cells(col, row)) << col << "," << row;

    // A heading no element may be named is written as a name it may be; a column of no heading
    // takes the name the file gave it, else a number, which read back heads nothing.
    Grid->SetCells(0, 0, "first name");
    Grid->SetCells(1, 0, "");
    grid::files::SaveXmlGridFile(*Grid, Dir / "renamed.xml", names);
    EXPECT_NE(ReadFile(Dir / "renamed.xml").find("<first_name>Ann</first_name>\r\n<city></city>\r\n<age>31</age>"),
              std::string::npos)
        << ReadFile(Dir / "renamed.xml");
    // This document has no record and no fields to take names from. The record falls back to row,
    // and the column without a heading, number 1, to FIELD1.
    grid::files::SaveXmlGridFile(*Grid, Dir / "bare.xml", grid::files::ReadXmlNames("<l/>"));
    EXPECT_NE(ReadFile(Dir / "bare.xml").find("<l>\r\n<row>\r\n<first_name>Ann</first_name>\r\n<FIELD1></FIELD1>"),
              std::string::npos)
        << ReadFile(Dir / "bare.xml");
    auto bare = NewGrid();
    grid::files::LoadGridFile(*bare, Dir / "bare.xml");
    EXPECT_EQ(bare->Cells(0, 0), "first_name");
    EXPECT_EQ(bare->Cells(1, 0), "");
    // A first row of data (a heading that begins as no name does) names no field: every row is a
    // record of numbered fields, and read back the rows are as they were.
    Grid->SetCells(2, 0, "3rd");
    grid::files::SaveXmlGridFile(*Grid, Dir / "data.xml", names);
    EXPECT_NE(ReadFile(Dir / "data.xml").find("<person>\r\n<FIELD0>first name</FIELD0>\r\n<FIELD2>3rd</FIELD2>"),
              std::string::npos)
        << ReadFile(Dir / "data.xml");
    auto data = NewGrid();
    grid::files::LoadGridFile(*data, Dir / "data.xml");
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(data->Cells(col, row), Grid->Cells(col, row)) << col << "," << row;

    // Attributes name their columns too, and the element holding them is no field of its own,
    // as the reader places them; a column no field names is the grid's own.
    const auto attributes = grid::files::ReadXmlNames("<l><p name=\"Ann\" town=\"Rome\"/></l>");
    EXPECT_EQ(attributes.Fields, (std::vector<std::string>{"name", "town"}));
    // The number in the name places the field: FIELD2 is the third column, so two empty names come
    // before it.
    const auto numbered = grid::files::ReadXmlNames("<l><r><FIELD2>x</FIELD2></r></l>");
    EXPECT_EQ(numbered.Fields, (std::vector<std::string>{"", "", "FIELD2"}));
}

TEST_F(GridXmlTest, AMergedAreaIsWrittenOnceAndTheCellsAfterItKeepTheirColumns)
{
    // Fields of their own names are read back by their order: the covered cells must hold
    // their places, in the first record and in any other.
    const std::vector<std::vector<std::string>> rows = {
        {"name", "city", "age", "zip"}, {"Ann", "Rome", "", "31"}, {"Bo", "Oslo", "45", "9"}, {"", "", "", "7"}};
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) Grid->SetCells(col, row, rows[row][col]);
    // Covers (2, 1), next to Rome. Were its place dropped from the record, 31 would slide from the
    // zip column into age.
    Grid->MergeCells(1, 1, 2, 1);
    // Merges downwards this time: Bo's cell covers (0, 3), so the last record begins with a
    // covered cell.
    Grid->MergeCells(0, 2, 1, 2);
    for (const bool named : {true, false}) {
        const std::string file = Dir / (named ? "merged.xml" : "merged-numbered.xml");
        if (named)
            grid::files::SaveXmlGridFile(*Grid, file, grid::files::ReadXmlNames("<l/>"));
        else
            Grid->SaveToXML(file, "list", "rec", nullptr, false);
        const std::string saved = ReadFile(file);
        // The first and last find agree only if Rome isn't repeated in the covered cell. That it
        // is there at all is left to the cell comparison below.
        EXPECT_EQ(saved.find("Rome"), saved.rfind("Rome")) << saved;
        auto again = NewGrid();
        if (named)
            grid::files::LoadGridFile(*again, file);
        else
            again->LoadFromXML(file);
        ASSERT_EQ(again->ColCount(), 4) << saved;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) EXPECT_EQ(again->Cells(col, row), rows[row][col]) << col << "," << row << "\n" << saved;
    }
}

TEST_F(GridXmlTest, FieldsGoToTheColumnsOfTheirNamesWhereverTheRecordHoldsThem)
{
    // Fields in another order, a field only a later record has, a name twice in one record, and
    // records of attributes in another order: each field under its name, none lost.
    WriteFile(Dir / "order.xml", "<people>\n<p><name>Ann</name><city>Rome</city><age>31</age></p>\n"
                                 "<p><age>45</age><name>Bo</name><city>Oslo</city></p>\n"
                                 "<p><name>Cy</name><phone>555</phone><city/></p>\n"
                                 "<p><phone>1</phone><phone>2</phone><name>Di</name></p>\n"
                                 "<p city=\"Pisa\" name=\"Ed\"/>\n</people>\n");
    grid::files::LoadGridFile(*Grid, Dir / "order.xml");
    // The first record sets name, city and age; phone is added when Cy's record brings it. Di has
    // two phones, so a second phone column follows, while Cy's single one goes to the first.
    const std::vector<std::vector<std::string>> rows = {{"name", "city", "age", "phone", "phone"},
                                                        {"Ann", "Rome", "31", "", ""},
                                                        {"Bo", "Oslo", "45", "", ""},
                                                        {"Cy", "", "", "555", ""},
                                                        {"Di", "", "", "1", "2"},
                                                        {"Ed", "Pisa", "", "", ""}};
    ASSERT_EQ(Grid->RowCount(), 6);
    ASSERT_EQ(Grid->ColCount(), 5);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 5; ++col) EXPECT_EQ(Grid->Cells(col, row), rows[row][col]) << col << "," << row;
    // The names have to match the loader's columns, the repeated phone included.
    EXPECT_EQ(grid::files::ReadXmlNames(ReadFile(Dir / "order.xml")).Fields,
              (std::vector<std::string>{"name", "city", "age", "phone", "phone"}));
}

TEST(XmlElementName, AHeadingBecomesANameXmlAllows)
{
    // Characters a name can't hold become underscores, as does the colon, which XML keeps for
    // namespace prefixes. A character that is allowed but can't come first, such as 3 or a hyphen,
    // gets an underscore before it. An empty heading stays empty, and the accented letter keeps
    // its UTF-8 bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"name", "name"}, {"home town", "home_town"}, {"3", "_3"}, {"", ""}, {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"a:b", "a_b"}, {"-x.y", "_-x.y"}, {"%", "_"}, {"_ok-1", "_ok-1"}};
    for (const auto& [heading, name] : cases) EXPECT_EQ(grid::files::XmlElementName(heading), name) << heading;
}

TEST_F(GridXmlTest, ErrorsNameTheFileOrTheLine)
{
    EXPECT_THROW(Grid->LoadFromXML(Dir / "missing.xml"), Exception);
    // FIELD0 is closed as FIELD1 on the third line, which is the line the message has to name.
    WriteFile(Dir / "bad.xml", "<list>\n<rec>\n<FIELD0>x</FIELD1>\n</rec>\n</list>\n");
    try {
        Grid->LoadFromXML(Dir / "bad.xml");
        ADD_FAILURE() << "a broken document loads";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("XMLDOM Parsing error "), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(" on line 3"), std::string::npos) << e.what();
    }
    // The tags all match, so only the nesting, 2,000 levels deep, can be the reason for refusing
    // it. The refusal has to be an exception the caller can catch.
    std::string deep;
    for (int i = 0; i < 2000; ++i) deep += "<a><b/>";
    for (int i = 0; i < 2000; ++i) deep += "</a>";
    WriteFile(Dir / "deep.xml", deep);
    EXPECT_THROW(Grid->LoadFromXML(Dir / "deep.xml"), Exception);
    EXPECT_THROW(Grid->SaveToXML(Dir / "no-folder/x.xml", "l", "r"), EQuillGridError);
}
