// The file readers and writers over a model and a recording owner, with no window.
#include "grid/files/ColumnTextFile.h"
#include "grid/files/CsvGridFile.h"
#include "grid/files/HtmlCellMarkup.h"
#include "grid/files/HtmlGridFile.h"
#include "grid/files/HtmlImages.h"
#include "grid/files/TextGridFile.h"
#include "grid/files/XmlGridFile.h"

#include "grid/util/AuxLists.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/tests/TestGridLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

using namespace grid::files;

namespace {

// A grid of texts by display column and row that records what the files ask of it.
class TRecordingOwner final : public THtmlTableOwner, public TTestGridLines {
public:
    // Fixed cells saved, as a new grid has it.
    grid::TGridShape SavedShape;

    // TFileOwner is a virtual base, so this most derived class must construct it itself;
    // THtmlTableOwner cannot do it on its behalf.
    TRecordingOwner() : TFileOwner(AsLines(), SavedShape) {}

    // The key is column first, then row, as in the Col, Row order of the methods below.
    std::map<std::pair<int, int>, std::string> Texts;
    int Cols = 1, Rows = 1;
    // Sparse: a column without an entry has the width 64 that ColWidth falls back to.
    std::map<int, int> Widths;
    // One log for exports, imports and row counts, so a test can check their order against each
    // other as well as their values.
    std::vector<std::string> Calls;
    std::vector<int> Percents;
    bool Listening = false;
    // The largest Rows seen while a cell was loaded. It keeps a growth that the reader has taken
    // back by the end of the load, which Rows no longer shows.
    int MostRows = 0;

    // operator[] adds an empty text for a cell that has none, so reading a missing cell gives ""
    // and this method cannot be const.
    const std::string& At(int ACol, int ARow) { return Texts[{ACol, ARow}]; }

    void GetSaveCellText(int ACol, int ARow, std::string& Value) override { Value = At(ACol, ARow); }
    // The texts are the owner's, not the model's.
    bool SaveTextFollowsStore() const override { return false; }
    void DoLoadCell(int ACol, int ARow, const std::string& Value) override
    {
        // Stores the text without touching Cols or Rows: a reader has to size the grid through
        // SetColCount and SetRowCount, and the tests check that it did.
        Texts[{ACol, ARow}] = Value;
        MostRows = std::max(MostRows, Rows);
    }
    void ExportNotification(TExportState AState, int ARow) override
    {
        // The state goes in as its number, so "export 1 2" is state 1 for row 2.
        Calls.push_back("export " + std::to_string(AState) + " " + std::to_string(ARow));
    }
    void ImportNotification(TImportState AState, int ARow) override
    {
        Calls.push_back("import " + std::to_string(AState) + " " + std::to_string(ARow));
    }
    bool WantsFileProgress() const override { return Listening; }
    void FileProgress(int Percent) override { Percents.push_back(Percent); }
    int ColCount() const override { return Cols; }
    int RowCount() const override { return Rows; }
    void SetColCount(int Value) override { Cols = Value; }
    void SetRowCount(int Value) override
    {
        // Row counts go into the log because the order of sizing and loading is tested;
        // SetColCount leaves no trace there.
        Calls.push_back("rows " + std::to_string(Value));
        Rows = Value;
    }
    int ColWidth(int ACol) const override { return Widths.contains(ACol) ? Widths.at(ACol) : 64; }
    void SetColWidth(int ACol, int Value) override { Widths[ACol] = Value; }
    // Column 1 is right-aligned so that padding can show on either side in the column text.
    TTextAlign CellTextAlign(int ACol, int) override { return ACol == 1 ? TTextAlign::Right : TTextAlign::Left; }
    std::string CellText(int ACol, int ARow) const override
    {
        // find rather than operator[], as this method is const and must not add cells.
        const auto found = Texts.find({ACol, ARow});
        return found == Texts.end() ? std::string() : found->second;
    }
    int FixedCols() const override { return 0; }
    // Row 0 is the header row of the HTML table, so its exported rows start at 1.
    int FixedRows() const override { return 1; }
    // Cell 1,1 spans two columns and covers cell 2,1.
    TRect FullCell(int ACol, int ARow) const override
    {
        // Both cells of the span answer with the same rectangle, left, top, right and bottom
        // inclusive. A writer recognises cell 2,1 as covered because the rectangle starts at
        // another cell, 1,1.
        return (ACol == 1 || ACol == 2) && ARow == 1 ? TRect{1, 1, 2, 1} : TRect{ACol, ARow, ACol, ARow};
    }
    bool MayHaveMergedAreas() const override { return true; }
    THtmlCellLook HtmlCellLook(int, int ARow, bool) override
    {
        THtmlCellLook look;
        look.FontName = "Arial";
        look.FontSize = 10;
        // Bold in row 0 and plain elsewhere gives exactly two looks, which the test of shared
        // style classes counts on.
        look.Bold = ARow == 0;
        return look;
    }
    const TCellGraphic* CellGraphic(int, int) override { return nullptr; }
    std::optional<int> PlainCellLookKind(int) override { return std::nullopt; }
    const TImageList* CellImageList(int, int) override { return nullptr; }
    bool ShowsMarkup() const override { return true; }
};

// The bounds are inclusive, hence the minus one: 3 columns give 0 to 2. The last field is false,
// so hidden columns are left out.
TSaveArea WholeArea(const TRecordingOwner& Owner)
{
    return {0, Owner.Cols - 1, 0, Owner.Rows - 1, false};
}

// The CSV text of Area, with the pieces it was handed in.
std::string CsvText(const grid::TGridModel& Model, TRecordingOwner& Owner, const TSaveArea& Area,
                    std::vector<std::string>* Pieces = nullptr)
{
    std::string text;
    // The writer may call this several times, so the text is joined here while Pieces keeps each
    // call's part apart. A Piece is copied at once, as a view need not outlive the call.
    WriteCsv(Model, Owner, Area, {}, [&](std::string_view Piece) {
        text += Piece;
        if (Pieces) Pieces->emplace_back(Piece);
    });
    return text;
}

} // namespace

// Runs three areas through the writers: the whole grid, then the same grid with a hidden column,
// then one row with a merged cell as XML.
TEST(GridFileFunctions, WritersVisitTheAreaRowByRowWithNotificationsAndProgress)
{
    grid::TGridModel model;
    TRecordingOwner owner;
    owner.Cols = 3;
    owner.Rows = 3;
    owner.Texts = {{{0, 0}, "a"}, {{1, 0}, "b,c"}, {{2, 2}, "z"}};
    owner.Listening = true;
    const std::string csv = CsvText(model, owner, WholeArea(owner));
    // An empty cell still gets its comma: row 1 has three empty texts and becomes ",,". Just the
    // text with a comma in it is quoted.
    EXPECT_EQ(csv, "a,\"b,c\",\r\n,,\r\n,,z\r\n");
    // State 0 comes once at the start with the first row, state 1 for each row, and state 2 at the
    // end with row -1.
    EXPECT_EQ(owner.Calls, (std::vector<std::string>{"export 0 0", "export 1 0", "export 1 1", "export 1 2",
                                                     "export 2 -1"}));
    // Three rows give 0, 50 and 100: the last row reaches the full percentage.
    EXPECT_EQ(owner.Percents, (std::vector<int>{0, 50, 100}));

    // A hidden column is left out, or saved at its real place after the shown ones.
    model.Columns().SetHidden(1, true);
    // The bounds 0 to 1 count shown columns here. The second field is empty, so the "b,c" of
    // hidden column 1 was passed over.
    TSaveArea shown{0, 1, 0, 0, false};
    EXPECT_EQ(CsvText(model, owner, shown), "a,\r\n");
    // With the flag set the bounds count hidden columns too, so 0 to 2 is needed to reach the last
    // one.
    TSaveArea withHidden{0, 2, 0, 0, true};
    EXPECT_EQ(CsvText(model, owner, withHidden), "a,\"b,c\",\r\n");

    // A cell under a merged cell is no XML field; a field keeps its column's number.
    owner.Calls.clear();
    owner.Texts[{1, 1}] = "wide";
    // Cell 2,1 has a text of its own, so its absence from the XML comes from the merge and not
    // from being empty.
    owner.Texts[{2, 1}] = "covered";
    grid::TFileSettings utf8;
    utf8.XMLEncoding = "UTF-8";
    // The area is row 1 alone. Its column 0 has no text and gives no field, yet the next field is
    // still FIELD1 and not FIELD0; "l" and "r" name the outer element and the record.
    const std::string xml = WriteXml(model, owner, {0, 2, 1, 1, true}, utf8, "l", "r", nullptr, false);
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<l>\r\n<r>\r\n<FIELD1>wide</FIELD1>\r\n</r>\r\n</l>\r\n");
}

TEST(GridFileFunctions, ALargeCsvTextIsHandedOnInRunsOfWholeLines)
{
    grid::TGridModel model;
    TRecordingOwner owner;
    owner.Cols = 2;
    owner.Rows = 40'000;
    // Column 0 stays empty, so a line is a comma, 30 x's, the row number and a line break: 34 to
    // 38 bytes. The 40,000 lines make 1,508,890 bytes, well over the 1,048,576 of a megabyte.
    for (int r = 0; r < owner.Rows; ++r) owner.Texts[{1, r}] = std::string(30, 'x') + std::to_string(r);
    std::vector<std::string> pieces;
    const std::string csv = CsvText(model, owner, WholeArea(owner), &pieces);
    // A file of more than a megabyte is never held whole before it is written.
    ASSERT_GT(csv.size(), std::size_t{1} << 20);
    EXPECT_GT(pieces.size(), 1u);
    for (const std::string& piece : pieces) {
        // The 64 bytes of slack leave room for the line that crosses the megabyte, at most 38
        // bytes here.
        EXPECT_LE(piece.size(), (std::size_t{1} << 20) + 64);
        // An empty piece is allowed; any other must end at a line break, so that no line is split
        // between two calls.
        EXPECT_TRUE(piece.empty() || piece.ends_with("\r\n"));
    }
    EXPECT_TRUE(csv.starts_with(",xxx"));
    EXPECT_TRUE(csv.ends_with("x39999\r\n"));
}

TEST(GridFileFunctions, CsvLoadingGrowsRowsAheadAndEndsAtTheLoadedRows)
{
    std::string text;
    for (int i = 0; i < 2500; ++i)
        text += "v" + std::to_string(i) + ";w\r\n";
    grid::TGridModel model;
    TRecordingOwner owner;
    owner.Rows = 2;
    TLoadPlace place;
    // One row at the bottom is kept free for a footer, so the final count is the loaded rows plus
    // 1.
    place.Footers = 1;
    ReadCsv(text, model, owner, place, {}, -1, false);
    EXPECT_EQ(owner.Rows, 2500 + 1);
    // The number fits growth from 2 rows to 1001 at row 1, to 2000 at row 1000 and to 2999 at row
    // 1999, each time when the row and the footer no longer fit.
    EXPECT_EQ(owner.MostRows, 2999) << "grown to 1000 rows ahead of the current row";
    EXPECT_EQ(owner.At(0, 2499), "v2499");
    EXPECT_EQ(owner.At(1, 0), "w") << "';' detected";
    EXPECT_EQ(owner.Calls.front(), "import 0 0");
    EXPECT_EQ(owner.Calls.back(), "import 2 -1");

    // A listener makes the reader count its lines and size the grid once.
    TRecordingOwner listened;
    // Progress in percent needs the total beforehand, so this load takes another path from the one
    // above.
    listened.Listening = true;
    ReadCsv(text, model, listened, place, {}, -1, false);
    // The size, 2500 lines and 1 footer, is set before the first import notification, which is why
    // it heads the log.
    EXPECT_EQ(listened.Calls[0], "rows 2501");
    EXPECT_EQ(listened.Percents.back(), 100);
    EXPECT_EQ(listened.Rows, 2501);
}

TEST(GridFileFunctions, CsvHeaderLineIsSkippedButStillDecidesTheDelimiter)
{
    grid::TGridModel model;
    TRecordingOwner owner;
    grid::TFileSettings settings;
    settings.LoadFirstRow = false;
    // The header has two fields and the data line three: "x" still lands in column 2, so the
    // header does not limit the columns.
    ReadCsv("name|town\r\nann|rome|x\r\n", model, owner, {}, settings, -1, false);
    EXPECT_EQ(owner.Rows, 1);
    EXPECT_EQ(owner.At(0, 0), "ann");
    EXPECT_EQ(owner.At(2, 0), "x");
    EXPECT_EQ(settings.Delimiter, '\0') << "the detected delimiter is for this load only";
    // An empty text is an error and not an empty grid.
    EXPECT_THROW(ReadCsv("", model, owner, {}, settings, -1, false), Exception);
}

TEST(GridFileFunctions, TextFilesAndStreamsRoundTripAndRefuseImpossibleSizes)
{
    grid::TGridModel model;
    TRecordingOwner source;
    source.Cols = 2;
    source.Rows = 2;
    source.Widths[1] = 80;
    source.Texts = {{{1, 0}, "two\r\nlines"}, {{0, 1}, "x,y"}};
    const std::string file = WriteGridTextFile(model, source, WholeArea(source));
    TRecordingOwner target;
    // The text comes from memory; "t.txt" is passed merely as a name.
    ReadGridTextFile(file, target, {}, {}, "t.txt");
    EXPECT_EQ(target.Cols, 2);
    EXPECT_EQ(target.Rows, 2);
    EXPECT_EQ(target.Widths[1], 80);
    EXPECT_EQ(target.At(0, 1), "x,y");
    EXPECT_EQ(target.At(1, 0), "two") << "the first line only unless multi-line cells";

    const std::string stream = WriteGridTextStream(model, source, WholeArea(source));
    TRecordingOwner fromStream;
    grid::TFileSettings multiLine;
    multiLine.MultiLineCells = true;
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    const std::string trailing("n\0o\0", 4);
    // The result is the position just behind the grid's own data. The four bytes after it are left
    // for whoever reads the stream next, so the reader must not run to the end.
    EXPECT_EQ(ReadGridTextStream(stream + trailing, 0, fromStream, {}, multiLine), stream.size());
    EXPECT_EQ(fromStream.At(1, 0), "two\r\nlines");

    // A zero size, one side of 100001, and two sides of 20000 that are smaller but make
    // 400,000,000 cells together: the product has to be checked as well as each side.
    for (const char* size : {"0,5\r\n", "100001,1\r\n", "20000,20000\r\n"}) {
        TRecordingOwner hostile;
        EXPECT_THROW(ReadGridTextFile(size, hostile, {}, {}, "h.txt"), EQuillGridError) << size;
        // Rows still has its initial 1, so the refusal came before any resizing.
        EXPECT_EQ(hostile.Rows, 1) << "nothing sized: " << size;
    }
}

TEST(GridFileFunctions, ColumnAndFixedTextAlignCutAndLoadByPosition)
{
    grid::TGridModel model;
    TRecordingOwner owner;
    owner.Cols = 2;
    owner.Rows = 2;
    owner.Texts = {{{0, 0}, "abc"}, {{1, 0}, "7"}, {{0, 1}, "d"}, {{1, 1}, "1234"}};
    // Each column is as wide as its longest text, 3 and 4, and a blank follows each cell: "abc",
    // blank, "   7", blank. Column 1 is padded on the left because the owner aligns it right.
    EXPECT_EQ(WriteColumnText(model, owner, WholeArea(owner), {}, "columns"), "abc    7 \r\nd   1234 \r\n");
    TIntList widths(0, 0);
    widths.Add(2);
    // The list gives a width for column 0 alone, so "abc" is cut to "ab". The writer adds the
    // missing width to the list; column 1 takes 5 characters, its longest text and a blank, and is
    // padded on the right here.
    EXPECT_EQ(WriteFixedText(model, owner, WholeArea(owner), widths, "fixed"), "ab7    \r\nd 1234 \r\n");
    EXPECT_EQ(widths.Count(), 2);

    TIntList positions(0, 0);
    for (int p : {4, 1, 7}) positions.Add(p);
    TRecordingOwner target;
    // Positions count from 1 and three of them bound two columns. Sorted to 1, 4, 7 they cut
    // "xyzzy!" into characters 1 to 3 and 4 to 6, "zy!"; in the first line " de" loses its blank.
    ReadFixedText("abc de  \r\nxyzzy!\r\n", target, {}, positions, true, -1);
    EXPECT_EQ(positions.GetInteger(0), 1) << "sorted in place";
    EXPECT_EQ(target.Cols, 2);
    EXPECT_EQ(target.Rows, 2);
    EXPECT_EQ(target.At(0, 0), "abc");
    EXPECT_EQ(target.At(1, 0), "de");
    EXPECT_EQ(target.At(1, 1), "zy!");
}

TEST(GridFileFunctions, XmlKeepsEscapedTextsApartAndNamesTheBrokenLine)
{
    TRecordingOwner owner;
    // In these files "$amp;" stands for "&", so a real "$amp;" must be written with its dollar as
    // "&#36;". Decoding in the wrong order would turn the second field into "&" too.
    ReadXml("<l><r><FIELD0>a $amp; b</FIELD0><FIELD2>&#36;amp; &lt;</FIELD2></r><r>\r\n</r><r><x>1</x></r></l>",
            owner, {}, {}, false, false);
    EXPECT_EQ(owner.At(0, 0), "a & b");
    EXPECT_EQ(owner.At(2, 0), "$amp; <");
    EXPECT_EQ(owner.At(0, 1), "") << "a record of a line break is an empty row";
    EXPECT_EQ(owner.At(3, 2), "1") << "a field of another name goes to a column of its own";
    EXPECT_EQ(owner.Cols, 4);
    EXPECT_EQ(owner.Rows, 3);
    try {
        // The wrong end tag stands on the third line, which the message must name.
        ReadXml("<l>\n<r>\n<FIELD0>x</FIELD1>\n</r>\n</l>\n", owner, {}, {}, false, false);
        // Reached just when nothing is thrown; without it a reader that accepts the broken text
        // would pass unnoticed.
        ADD_FAILURE() << "a broken document loads";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("XMLDOM Parsing error ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(" on line 3"), std::string::npos) << e.what();
    }
}

TEST(GridFileFunctions, HtmlTablesShareStylesSpanMergedCellsAndLinkOnlySafeAddresses)
{
    grid::TGridModel model;
    TRecordingOwner owner;
    owner.Cols = 3;
    owner.Rows = 3;
    // The data pairs "<b>&</b>", which the grid reads as markup, with the unclosed "<b>&", which
    // it shows as plain text. Cell 2,1 lies under the merged cell.
    owner.Texts = {{{0, 0}, "Head"},          {{0, 1}, "http://a.example/x?a=1&b=2"}, {{1, 1}, "wide"},
                   {{2, 1}, "covered"},       {{0, 2}, "javascript:alert(1)"},       {{1, 2}, "<b>&</b>"}, {{2, 2}, "<b>&"}};
    THTMLSettings settings;
    THtmlImageWriter none({});
    const std::string html = WriteHtmlTable(model, owner, settings, {}, none);
    EXPECT_NE(html.find(".c0 {font-size:10pt;font-weight: bold;font-family: Arial;vertical-align: top}"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find(".c2"), std::string::npos) << "one class for each distinct look";
    // The "&" in an address is escaped inside the attribute as well as in the text.
    EXPECT_NE(html.find("<a href=\"http://a.example/x?a=1&amp;b=2\">"), std::string::npos);
    EXPECT_NE(html.find(" COLSPAN=\"2\" nowrap>wide</td>"), std::string::npos);
    EXPECT_EQ(html.find("covered"), std::string::npos);
    // The words may still appear as the cell's text, so the search is for the attribute and not
    // for the bare scheme.
    EXPECT_EQ(html.find("href=\"javascript"), std::string::npos);
    EXPECT_NE(html.find("><b>&amp;</b></td>"), std::string::npos) << "the grid's bold tag stays markup";
    EXPECT_NE(html.find(">&lt;b&gt;&amp;</td>"), std::string::npos) << "a text the grid shows as it is stays text";
    EXPECT_EQ(owner.Calls.front(), "export 0 1") << "the header row is no exported row";
    // The two bytes C3 A9 are one character, 3 * 64 + 41 = 233, and give one reference.
    EXPECT_EQ(AsciiWithReferences("caf\xC3\xA9"), "caf&#233;");
}

// The grid's own markup stays markup, with only the attributes the grid reads
// and checked values; anything a browser could run or fetch is text or gone.
TEST(GridFileFunctions, CellMarkupKeepsTheGridsTagsAndDisarmsTheRest)
{
    struct Case {
        const char* Text;
        const char* Html;
    };
    // Tags the grid knows come out in lower case, or lose the tag and keep the content, as IND and
    // SHAD do. Unknown tags become escaped text. A bad attribute goes without its tag: the link
    // with a script address stays as a bare "<a>". Existing entities such as "&#233;" are kept in
    // text, while the lone "&" of "AT&T" is escaped.
    const Case cases[] = {
        {"<b>Total</b>", "<b>Total</b>"},
        {"<I>a</I><u>b</u><S>c</S>x<SUB>2</SUB><sup>3</sup>", "<i>a</i><u>b</u><s>c</s>x<sub>2</sub><sup>3</sup>"},
        {"one<BR>two\r\nthree", "one<br>two<br>three"},
        {"<ul><li>item</li></ul><hr>", "<ul><li>item</li></ul><hr>"},
        {"<font color=\"#FF0000\" face=\"Arial\" size=\"12\">red</font>",
         "<font color=\"#FF0000\" face=\"Arial\" size=\"12\">red</font>"},
        // The grid's own colour names are unknown to a browser: written as the colour drawn.
        {"<font color=\"clRed\">r</font><font color=\"CLNAVY\">n</font><font color=\"red\">w</font>",
         "<font color=\"#FF0000\">r</font><font color=\"#000080\">n</font><font color=\"red\">w</font>"},
        {"<P align=\"center\">mid</P>", "<p align=\"center\">mid</p>"},
        {"<Z>hidden</Z>", "<span hidden>hidden</span>"},
        {"<a href=\"https://example.org/?a=1&b=2\">site</a>", "<a href=\"https://example.org/?a=1&amp;b=2\">site</a>"},
        {"<a href=\"mailto:ann@example.org\">mail</a>", "<a href=\"mailto:ann@example.org\">mail</a>"},
        {"Tom &amp; Jerry &#233; AT&T", "Tom &amp; Jerry &#233; AT&amp;T"},
        {"a < b > c \"q\"", "a &lt; b &gt; c &quot;q&quot;"},
        {"<IND x=\"20\">in<SHAD>s</SHAD><img src=\"idx:1\">", "ins"},
        // Hostile texts.
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<b onclick=\"alert(1)\" style=\"color:red\">x</b>", "<b>x</b>"},
        {"<img src=\"x\" onerror=\"alert(1)\">", ""},
        {"<svg onload=\"alert(1)\">", "&lt;svg onload=&quot;alert(1)&quot;&gt;"},
        {"<a href=\"javascript:alert(1)\">go</a>", "<a>go</a>"},
        {"<a href=\" javascript:alert(1)\" onmouseover=\"alert(2)\">go</a>", "<a>go</a>"},
        {"<font color=\"red\\\" onclick=x\" style=\"x\">f</font>", "<font>f</font>"},
        {"<font face=\"A&quot;B\" onmouseover=\"alert(1)\">f</font>", "<font face=\"A&amp;quot;B\">f</font>"},
        {"<p align=\"left onclick=alert(1)\">p</p>", "<p>p</p>"},
        {"<b<script>>", "&lt;b&lt;script&gt;&gt;"},
        {"unclosed <b", "unclosed &lt;b"},
    };
    for (const Case& c : cases) EXPECT_EQ(CellMarkupAsHTML(c.Text, false), c.Html) << c.Text;
    // With true, blanks in the text become "&nbsp;"; the one between "font" and "color" must stay,
    // or the tag would break.
    EXPECT_EQ(CellMarkupAsHTML("a b <font color=\"red\">c d</font>", true),
              "a&nbsp;b&nbsp;<font color=\"red\">c&nbsp;d</font>")
        << "only the text's spaces become non-breaking";
}
