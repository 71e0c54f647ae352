// The grid's HTML tables: classes, spans, escaping, links, and LibreOffice reading the cells back.
#include "grid/files/tests/AwkwardCells.h"
#include "grid/files/tests/Occurrences.h"
#include "grid/tests/QuillGridFixture.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Shell.h"
#include "platform/rtl/ScopeExit.h"
#include "grid/model/BehaviourSettings.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"
#include "platform/rtl/Files.h"

#include <filesystem>
#include <functional>

using namespace gridfiles_test;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Exports a real grid and reads the result back, as a string, as a file or through another program
// such as a browser. The tests share a folder for their output and mostly start from a small grid
// whose row 0 is the header.
class GridHtmlTest : public QuillGridTest {
protected:
    // Dir / "name" gives a full path as a string, which the tests join into commands, and Path()
    // ends with a slash.
    testsupport::TempFolder Dir{"gridhtml"};

    // Leaves cell 1,1 as the usual place for a test's text, with header cells above it and beside
    // it.
    void SmallGrid()
    {
        Grid->SetColCount(2);
        Grid->SetRowCount(2);
    }
};

} // namespace

TEST_F(GridHtmlTest, HeaderRowBodyRowsAndSharedClasses)
{
    SmallGrid();
    Grid->SetCells(1, 0, "Name");
    Grid->SetCells(1, 1, "Ann");
    const std::string html = Grid->SaveToHTMLString();
    // Two grid rows, two table rows: the header is a row like the others. The search is
    // case-sensitive, so the tag must be written in capitals.
    EXPECT_EQ(Occurrences(html, "<TR>"), 2u);
    EXPECT_NE(html.find("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  WIDTH=\"100%\">"), std::string::npos)
        << html;
    EXPECT_NE(html.find(" nowrap>Ann</td>"), std::string::npos) << html;
    // Cells without a text, here 0,0 and 0,1, hold a non-breaking space instead of nothing.
    EXPECT_NE(html.find(">&nbsp;</td>"), std::string::npos) << html;
    EXPECT_NE(html.find(".c0 {"), std::string::npos);

    // Aligning one cell must be enough to bring a new style into the output, as no cell was
    // aligned right before.
    Grid->SetAlignments(1, 1, taRightJustify);
    const std::string aligned = Grid->SaveToHTMLString();
    EXPECT_NE(aligned.find("text-align: right"), std::string::npos) << aligned;
}

TEST_F(GridHtmlTest, TextsNeverBecomeMarkupAndLinksAreQuoted)
{
    SmallGrid();
    Grid->SetCells(1, 0, "<script>alert(1)</script>");
    // Covers the characters that need escaping in one text, and a line break, which must turn into
    // "<br>" and not be escaped itself.
    Grid->SetCells(1, 1, "a < b & \"c\"\r\nnext");
    Grid->SetCells(0, 1, "http://x.org/a b>c");
    const std::string html = Grid->SaveToHTMLString();
    EXPECT_EQ(html.find("<script>"), std::string::npos) << "a header cell is escaped too";
    EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(html.find("a &lt; b &amp; &quot;c&quot;<br>next"), std::string::npos) << html;
    // The address appears twice, in the attribute and as the link's text, and ">" is escaped in
    // both.
    EXPECT_NE(html.find("<a href=\"http://x.org/a b&gt;c\">http://x.org/a b&gt;c</a>"), std::string::npos) << html;
    Grid->SetURLFull(false);
    EXPECT_NE(Grid->SaveToHTMLString().find(">x.org/a b&gt;c</a>"), std::string::npos);
}

// A browser shows each cell as the grid does: a text the grid shows as it is (entities and
// all) reads the same, and a cell of the grid's markup shows its text without the tags. Read
// back by python3's HTML parser, which resolves entities as a browser does.
TEST_F(GridHtmlTest, ABrowserReadsEachCellAsTheGridShowsIt)
{
    REQUIRE_PEER("python3");
    struct Case {
        const char* Cell;
        const char* Shown;
    };
    // Entities show the rule: a text without a grid tag is shown literally, so "&#65;" reads
    // "&#65;", but once a tag makes it markup they are resolved, so "<b>bold</b> &#65;" reads
    // "bold A". "<x>" is no tag of the grid and stays text.
    const Case cases[] = {
        {"&lt;x&gt;", "&lt;x&gt;"}, {"&#65;", "&#65;"},     {"a &amp; b", "a &amp; b"},
        {"<x>", "<x>"},             {"x < y & z", "x < y & z"}, {"<b>&lt;x&gt;</b>", "<x>"},
        {"<b>bold</b> &#65;", "bold A"},
    };
    // With no fixed cells and one column, each case is one table cell, and the order read back is
    // the order of the cases.
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(1);
    Grid->SetRowCount(static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) Grid->SetCells(0, static_cast<int>(i), cases[i].Cell);
    // The script prints each cell's text as hex on a line of its own, so line breaks or odd
    // characters in a cell cannot upset the splitting below.
    WriteFile(Dir / "read.py", R"(
import sys
from html.parser import HTMLParser
class Cells(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.cells, self.inside = [], False
    def handle_starttag(self, tag, attrs):
        if tag == 'td': self.inside = True; self.cells.append('')
    def handle_endtag(self, tag):
        if tag == 'td': self.inside = False
    def handle_data(self, data):
        if self.inside: self.cells[-1] += data
p = Cells()
p.feed(open(sys.argv[1], encoding='utf-8').read())
for c in p.cells: print(c.encode('utf-8').hex())
)");
    // With markup off, the tags count as text too and each cell must read back exactly as it was
    // set.
    for (const bool markup : {true, false}) {
        Grid->SetEnableHTML(markup);
        Grid->SaveToHTML(Dir / "shown.html");
        std::string output;
        // "/" binds tighter than "+", so each path is built first and then joined to the command.
        ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 " + Dir / "read.py" + " " + Dir / "shown.html", &output))
            << output;
        std::vector<std::string> read;
        // One line is one cell, and two hex digits make one byte. The loop relies on the line
        // break that print writes after each cell; an empty line gives an empty cell.
        for (std::size_t pos = 0, end; pos < output.size(); pos = end + 1) {
            end = output.find('\n', pos);
            std::string cell;
            for (std::size_t i = pos; i + 1 < end; i += 2) cell += static_cast<char>(std::stoi(output.substr(i, 2), nullptr, 16));
            read.push_back(cell);
        }
        // Stops the test on a lost or extra cell, which would shift the comparisons and could
        // index past the end.
        ASSERT_EQ(read.size(), std::size(cases)) << output;
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(read[i], markup ? cases[i].Shown : cases[i].Cell) << cases[i].Cell << (markup ? "" : ", no markup shown");
    }
}

TEST_F(GridHtmlTest, OnlyTextsOpeningWithASafeSchemeBecomeLinks)
{
    SmallGrid();
    // The link's text then differs from its address, so the expected strings show that the scheme
    // is cut from the text and kept in the attribute.
    Grid->SetURLFull(false);
    struct Case {
        const char* Text;
        const char* Expected; // what the cell's content holds
    };
    const Case cases[] = {
        {"javascript:alert(document.cookie)//mailto:", ">javascript:alert(document.cookie)//mailto:<"},
        {"javascript:alert(1)//http://x", ">javascript:alert(1)//http://x<"},
        {"data:text/html,<b>x</b>://", ">data:text/html,<b>x</b>://<"},
        {"see http://x.org", ">see http://x.org<"},
        {"HTTPS://x.org/p", "<a href=\"HTTPS://x.org/p\">x.org/p</a>"},
        {"ftp://files.example", "<a href=\"ftp://files.example\">files.example</a>"},
        {"mailto:ann@example.org", "<a href=\"mailto:ann@example.org\">ann@example.org</a>"},
    };
    for (const Case& c : cases) {
        Grid->SetCells(1, 1, c.Text);
        const std::string html = Grid->SaveToHTMLString();
        EXPECT_NE(html.find(c.Expected), std::string::npos) << c.Text << "\n" << html;
        // For a case without an expected link the whole table must be free of links; the other
        // three cells are empty, so they cannot add one.
        if (std::string_view(c.Expected).find("<a ") == std::string_view::npos) {
            EXPECT_EQ(html.find("<a href"), std::string::npos) << c.Text;
        }
    }
}

// A browser reads the exported file: the grid's bold text is a bold element, a
// safe link stays a link, and none of the hostile cells (a script element,
// event attributes, a "javascript:" link, a style attribute) runs or styles
// anything. Each hostile cell would mark the body if it ran.
TEST_F(GridHtmlTest, BrowserShowsTheGridsMarkupAndRunsNoCellScript)
{
    REQUIRE_PEER("chromium");
    Grid->SetColCount(2);
    // Row 0 is the header, row 1 holds the good markup and rows 2 to 6 take the five texts of the
    // list below.
    Grid->SetRowCount(7);
    // Left open after the last quote: the loop adds the number of the case and closes the call, so
    // a mark would tell which cell ran.
    const std::string mark = "document.body.setAttribute('data-ran','";
    const char* hostile[] = {
        "<script>", "<b onclick=\"", "<img src=\"none\" onerror=\"", "<svg onload=\"", "<a href=\"javascript:",
    };
    Grid->SetCells(1, 1, "<b>Total</b>");
    Grid->SetCells(0, 1, "<a href=\"https://example.org/\">site</a>");
    for (int i = 0; i < 5; ++i) {
        const std::string start = hostile[i];
        // For number 1 the cell becomes a bold tag whose onclick holds
        // document.body.setAttribute('data-ran','1').
        const std::string run = mark + std::to_string(i) + "')";
        const std::string end = start == "<script>" ? "</script>" : start.back() == '"' ? "\">x" : ">x";
        Grid->SetCells(1, i + 2, start + run + end + (start.starts_with("<a") ? "</a>" : start.starts_with("<b") ? "</b>" : ""));
    }
    // Here the tag and its colour are good and just the style must go; if it stayed, the text
    // would be hidden.
    Grid->SetCells(0, 2, "<font style=\"display:none\" color=\"red\">styled</font>");
    Grid->SetCells(0, 3, "<a href=\"javascript:void(0)\" onmouseover=\"alert(1)\">bait</a>");
    Grid->SaveToHTML(Dir / "cells.html");

    // The checks below look at the page as the browser understood it and not at the file, so they
    // also catch text that a browser would read differently from the writer.
    const std::string dom = testsupport::ChromiumDom(Dir.Path(), Dir / "cells.html");
    ASSERT_NE(dom.find("<body"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<b>Total</b>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<a href=\"https://example.org/\">site</a>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<font color=\"red\">styled</font>"), std::string::npos) << dom;
    // Takes the opening body tag alone. The escaped cell texts also contain "data-ran", so a
    // search of the whole page would find it even when nothing ran.
    const std::string body = dom.substr(dom.find("<body"), dom.find('>', dom.find("<body")) - dom.find("<body"));
    EXPECT_EQ(body.find("data-ran"), std::string::npos) << "a cell's script ran: " << body;
    // The browser writes a text's "<" as "&lt;", so every "<" left starts an element.
    for (std::size_t open = dom.find('<'); open != std::string::npos; open = dom.find('<', open + 1)) {
        // Looks at one tag at a time, as words like "onclick=" may stand in the page as plain
        // text.
        const std::string tag = dom.substr(open, dom.find('>', open) - open + 1);
        // The blank in " on" makes it match the start of an event attribute rather than any word
        // with these letters.
        for (const char* bad : {"<script", "<svg", "<img", " on", "style=", "javascript:"})
            EXPECT_EQ(tag.find(bad), std::string::npos) << bad << " reached the page in " << tag;
    }
}

TEST_F(GridHtmlTest, MergedAreaIsOneCellWithSpans)
{
    Grid->SetColCount(5);
    Grid->SetRowCount(4);
    // Column, row, then the size: 3 columns by 2 rows.
    Grid->MergeCells(1, 1, 3, 2);
    Grid->SetCells(1, 1, "merged");
    const std::string html = Grid->SaveToHTMLString();
    EXPECT_NE(html.find(" COLSPAN=\"3\" ROWSPAN=\"2\""), std::string::npos) << html;
    // 5 by 4 is 20 cells; the area has 6, of which the first is written with its spans.
    EXPECT_EQ(Occurrences(html, "<TD"), 20u - 5u) << "the five covered cells write nothing";
}

// A hidden column changes nothing of the cells shown: each table cell takes
// the look of its own cell (a check box that does not wrap, a text aligned
// right), the same as in a grid that never had the hidden column; so do the
// RTF table's and the column text's alignments.
TEST_F(GridHtmlTest, HiddenColumnsLeaveEachCellItsOwnLook)
{
    // Puts the same three columns at First, First + 1 and First + 2. With First = 2 and column 1
    // hidden, the other grid shows 5 - 1 = 4 columns, as many as Grid has with First = 1.
    const auto fill = [](TQuillStringGrid& G, int First) {
        G.SetColCount(First + 3);
        G.SetRowCount(3);
        // Text cells wrap, so the "nowrap" looked for in the HTML has to come from the check box
        // column.
        G.SetWordWrap(true);
        G.AddCheckBoxColumn(First, true, false);
        G.SetCells(First + 1, 1, "right");
        G.SetAlignments(First + 1, 1, taRightJustify);
        G.SetCells(First + 1, 2, "longer text");
        G.SetCells(First + 2, 2, "plain");
    };
    // The same cells one column further, with a hidden column before them
    // (the form owns the grid).
    auto* hiding = new TQuillStringGrid(Form);
    hiding->SetParent(Form);
    fill(*hiding, 2);
    // The text is set while column 1 is still shown; if it leaked into an export, the comparison
    // would fail.
    hiding->SetCells(1, 1, "hidden");
    hiding->HideColumn(1);
    fill(*Grid, 1);
    // Shows is a piece of output that proves the look was exported at all. Without it, two exports
    // that both lost the alignment would count as equal.
    struct Export {
        const char* Name;
        std::function<std::string(TQuillStringGrid&)> Save;
        const char* Shows;
    };
    const Export exports[] = {
        {"html", [](TQuillStringGrid& G) { return G.SaveToHTMLString(); }, "nowrap"},
        {"rtf",
         [&](TQuillStringGrid& G) {
             G.SaveToDOC(Dir / "table.rtf", true);
             return ReadFile(Dir / "table.rtf");
         },
         "\\qr right"},
        {"column text",
         [&](TQuillStringGrid& G) {
             // The column is as wide as "longer text", 11 characters, so "right" with its 5 gets
             // the 6 blanks expected below.
             G.SaveToASCII(Dir / "table.txt");
             return ReadFile(Dir / "table.txt");
         },
         "      right"},
    };
    for (const Export& e : exports) {
        // Both grids save to the same file name, so each export is read into a string before the
        // next one writes.
        const std::string expected = e.Save(*Grid);
        EXPECT_NE(expected.find(e.Shows), std::string::npos) << e.Name << ": " << expected;
        EXPECT_EQ(e.Save(*hiding), expected) << e.Name;
    }
}

// A document's table shows each cell as the grid draws it: a cell of the grid's markup as its
// text without the tags, and every text as it is, tags and all, in a grid that draws no markup.
TEST_F(GridHtmlTest, ADocumentHoldsTagsWhereTheGridDrawsNoMarkup)
{
    SmallGrid();
    Grid->SetCells(1, 1, "<b>bold</b> & more");
    for (const bool markup : {true, false}) {
        Grid->SetEnableHTML(markup);
        Grid->SaveToDOC(Dir / "table.rtf", true);
        const std::string rtf = ReadFile(Dir / "table.rtf");
        // One check for both rounds: the raw text must be found when markup is off and must be
        // missing when it is on.
        EXPECT_EQ(rtf.find("<b>bold</b> & more") != std::string::npos, !markup) << rtf;
        EXPECT_NE(rtf.find("bold"), std::string::npos) << rtf;
    }
}

TEST_F(GridHtmlTest, AsciiFileKeepsEveryCharacterAsReference)
{
    SmallGrid();
    // Characters of two, three and four bytes in UTF-8: U+00FC, U+20AC and U+1F600, which are 252,
    // 8364 and 128512 in decimal. Each becomes one reference, not one for each byte.
    Grid->SetCells(1, 1, "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
    Grid->SaveToHTML(Dir / "t.html");
    EXPECT_NE(ReadFile(Dir / "t.html").find("&#252;&#8364;&#128512;"), std::string::npos);
    Grid->AppendToHTML(Dir / "t.html", false);
    // The second table joins the first in the same file instead of replacing it.
    EXPECT_EQ(Occurrences(ReadFile(Dir / "t.html"), "<TABLE"), 2u);
}

TEST_F(GridHtmlTest, ShowOrAutoPreviewOpensTheWrittenFile)
{
    SmallGrid();
    std::vector<std::string> opened;
    // Stands in for the system's way of opening a file: it notes the name and reports success, so
    // no program starts.
    ui::SetShellOpenHandler([&](const std::string& Target) {
        opened.push_back(Target);
        return true;
    });
    // The handler holds a reference to the local list, so it must be gone before the list is.
    // Declared after the list, this guard runs first, also when the test ends early.
    const auto restore = rtl::ScopeExit([] { ui::SetShellOpenHandler(nullptr); });
    const std::string file = Dir / "shown.html";
    Grid->SaveToHTML(file);
    EXPECT_TRUE(opened.empty()) << "only when asked";
    Grid->SaveToHTML(file, true);
    // The append below passes no request to show the file, so the second opening can come from
    // this setting alone.
    Grid->HTMLSettings().SetAutoPreview(true);
    Grid->AppendToHTML(file);
    EXPECT_EQ(opened, (std::vector<std::string>{file, file}));
    // The second save replaced the first table and the append added one, which makes two.
    EXPECT_EQ(Occurrences(ReadFile(file), "<TABLE"), 2u) << "the file is written before it opens";
}

TEST_F(GridHtmlTest, LibreOfficeReadsTheSameCells)
{
    REQUIRE_PEER("libreoffice");
    REQUIRE_PEER("python3");
    // HTML collapses blanks and spreadsheet cells hold no control characters.
    std::vector<std::string> cells;
    // The set includes the blank, so each text with one is dropped, not just those with several in
    // a row. "=1+2" is left out because a spreadsheet takes it for a formula.
    for (const std::string& c : AwkwardCells())
        if (c.find_first_of("\x01\t\v\r ") == std::string::npos && c != "=1+2" && c != "-" && c != "+" && !c.empty())
            cells.push_back(c);
    // Brings back a single blank between words, which HTML keeps.
    cells.push_back("two words");
    cells.push_back("l1\r\nl2");
    FillAwkward(*Grid, cells);
    // Without fixed rows the first row is written as data like the rest.
    Grid->SetFixedRows(0);
    Grid->SaveToHTML(Dir / "ours.html");
    std::string output;
    // LibreOffice turns the HTML into lo/ours.csv, named after its source. The options in the
    // filter string must fit what read.py expects: commas, double quotes and UTF-8.
    ASSERT_EQ(0, testsupport::RunCommand(testsupport::LibreOffice(Dir.Path()) +
                                             " --infilter='HTML (StarCalc)' --convert-to "
                                             "'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir " +
                                             Dir / "lo" + " " + Dir / "ours.html",
                                         &output))
        << output;
    // Cells are printed as hex with blanks between them and "-" for an empty one, so that an empty
    // cell still leaves a word to count.
    WriteFile(Dir / "read.py", R"(
import csv, sys
for row in csv.reader(open(sys.argv[1], newline='', encoding='utf-8-sig')):
    print(' '.join(c.encode('utf-8').hex() or '-' for c in row))
)");
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 " + Dir / "read.py" + " " + Dir / "lo/ours.csv", &output))
        << output;
    std::vector<std::string> read;
    std::size_t pos = 0;
    // Blanks and line breaks both end a cell, so the rows run together into one list in reading
    // order.
    while (pos < output.size()) {
        std::size_t end = output.find_first_of(" \n", pos);
        if (end == std::string::npos) end = output.size();
        std::string hex = output.substr(pos, end - pos), cell;
        if (hex != "-")
            for (std::size_t i = 0; i + 1 < hex.size(); i += 2) cell += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        read.push_back(cell);
        pos = end + 1;
    }
    // More cells than texts are fine, as the grid's last row may have empty cells left over; fewer
    // would make the loop below read past the end.
    ASSERT_GE(read.size(), cells.size()) << output;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::string expected = cells[i];
        // A break inside a cell comes back as a single line feed.
        if (expected == "l1\r\nl2") expected = "l1\nl2";
        if (expected == "<b>&amp;</b>") expected = "&"; // the grid's markup stays markup: a bold "&"
        EXPECT_EQ(read[i], expected) << "cell " << i;
    }
}

TEST_F(GridHtmlTest, ClipboardGetsTheTableAsAnHtmlDocumentAndText)
{
    SmallGrid();
    Grid->SetCells(1, 1, "\xE2\x82\xAC <x>");
    // Remembered so the check at the end looks in the folder that was current when the copy was
    // made.
    const std::string before = GetCurrentDir();
    Grid->CopyToClipBoardAsHTML();
    const auto html = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format"));
    // Must stop the test, as the lines below dereference the value.
    ASSERT_TRUE(html.has_value());
    EXPECT_EQ(html->substr(0, 6), "<html>");
    EXPECT_NE(html->find("\xE2\x82\xAC &lt;x&gt;"), std::string::npos) << "UTF-8, escaped";
    // The tab before the text belongs to the empty cell 0,1 to its left. This form is plain text,
    // so "<x>" is not escaped.
    EXPECT_NE(Clipboard()->AsText().find("\t\xE2\x82\xAC <x>"), std::string::npos) << "the text holds the cells, tab-separated";
    EXPECT_EQ(Clipboard()->AsText().find("<TABLE"), std::string::npos);
    EXPECT_FALSE(DirectoryExists(before + "/images")) << "nothing is written into the working folder";
}

TEST_F(GridHtmlTest, CellPicturesGoBesideTheFileAndAreNeverOverwritten)
{
    SmallGrid();
    // 4 by 3 pixels: the size later tells which picture a file holds.
    Grid->CreateBitmap(1, 1, false, haLeft, vaTop)->SetSize(4, 3);
    Grid->SetCells(1, 1, "pic");
    Grid->AddNode(1, 1);
    // The blank in the folder's name must appear as "%20" in the image address, while the folder
    // on disk keeps the blank.
    const std::string folder = Dir / "my pages";
    ForceDirectories(folder);
    const std::string file = folder + "/t.html";
    Grid->SaveToHTML(file);
    const std::string first = ReadFile(file);
    EXPECT_NE(first.find(">pic<img src= \"file://" + Dir.Path() + "my%20pages/images/img1.jpg\"></td>"),
              std::string::npos) << first;
    EXPECT_NE(first.find(">+"), std::string::npos) << "a node's cell shows \"+\" before its text";
    TJPEGImage image;
    // Loading it as a JPEG shows that the bitmap was converted and not merely given another file
    // name.
    image.LoadFromFile(folder + "/images/img1.jpg");
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 3);

    // The same cell now has a picture of 6 by 5. The append must take the next free number, img2,
    // or the first table would show the new picture.
    Grid->GetBitmap(1, 1)->SetSize(6, 5);
    Grid->AppendToHTML(file);
    image.LoadFromFile(folder + "/images/img1.jpg");
    EXPECT_EQ(image.Width(), 4) << "the earlier table's image stays as it was";
    image.LoadFromFile(folder + "/images/img2.jpg");
    EXPECT_EQ(image.Width(), 6);
    const std::string both = ReadFile(file);
    EXPECT_NE(both.find("images/img1.jpg"), std::string::npos);
    EXPECT_NE(both.find("images/img2.jpg"), std::string::npos);

    // A clipboard copy has no folder of its own: it writes no files and refers to none.
    const auto here = std::filesystem::current_path();
    // With the test's folder as the current one, an "images" folder made by the copy would turn up
    // in it. The earlier pictures are under "my pages", so they do not disturb the check.
    std::filesystem::current_path(Dir.Path());
    Grid->CopyToClipBoardAsHTML();
    // Set back before the checks, so that a failing one cannot leave later tests in another
    // folder.
    std::filesystem::current_path(here);
    EXPECT_FALSE(std::filesystem::exists(Dir / "images"));
    const std::string html = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("");
    EXPECT_EQ(html.find("<img"), std::string::npos);
    // The cell keeps its text and loses just the picture.
    EXPECT_NE(html.find(">pic</td>"), std::string::npos);
}
