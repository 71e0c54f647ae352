// The memo's print jobs: what the printer's PDF holds, read back by pdftotext and pdfinfo.
#include "MemoFixture.h"

#include "memo/QuillmWS.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/ui/Printers.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

using testsupport::RunCommand;

namespace {

class MemoPrintJobTest : public MemoTest {
public:
    void SetUp() override
    {
        MemoTest::SetUp();
        Printer()->SetFileName(Pdf);
        Printer()->SetPrinterIndex(0);
    }
    void Lines(int count)
    {
        Memo->Lines().Clear();
        for (int i = 1; i <= count; ++i) Memo->Lines().Add("text of line " + std::to_string(i));
    }
    int Pages()
    {
        std::string info;
        EXPECT_EQ(RunCommand("pdfinfo '" + Pdf + "'", &info), 0) << info;
        std::smatch m;
        return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
    }
    std::string Text()
    {
        std::string text;
        EXPECT_EQ(RunCommand("pdftotext -layout '" + Pdf + "' -", &text), 0);
        return text;
    }
    int PagesOnPrinter()
    {
        return Memo->NumberOfPages(*Printer()->Canvas(), Printer()->PageWidth(), Printer()->PageHeight());
    }
    testsupport::TempFolder Folder{"memoprint"};
    std::string Pdf = Folder / "memo.pdf";
};

TEST_F(MemoPrintJobTest, EveryLinePrintsInOrderWithTitleAndPageNumbers)
{
    REQUIRE_PEER("poppler-utils");
    Lines(200);
    TPrintOptions& options = Memo->PrintOptions();
    options.PageNr = true;
    options.PagePrefix = "Page";
    options.Title = "The listing";
    Memo->Print();
    EXPECT_EQ(Printer()->Title(), "QuillMemo print job");
    const int pages = PagesOnPrinter();
    ASSERT_GT(pages, 1);
    EXPECT_EQ(Pages(), pages);
    const std::string text = Text();
    size_t at = 0;
    for (int i = 1; i <= 200; ++i) {
        at = text.find("text of line " + std::to_string(i) + "\n", at);
        ASSERT_NE(at, std::string::npos) << "line " << i;
    }
    size_t start = 0;
    for (int p = 1; p <= pages; ++p) {
        const size_t end = text.find('\f', start);
        const std::string page = text.substr(start, end - start);
        EXPECT_NE(page.find("The listing"), std::string::npos) << "page " << p;
        EXPECT_NE(page.find("Page " + std::to_string(p)), std::string::npos) << "page " << p;
        start = end + 1;
    }
}

TEST_F(MemoPrintJobTest, PageRangesAreHeldToTheTextAndBadRangesPrintNothing)
{
    REQUIRE_PEER("poppler-utils");
    Memo->PrintOptions().JobName = "ranges";
    // The most lines one page holds.
    int perPage = 0;
    do Lines(++perPage + 1);
    while (PagesOnPrinter() == 1 && perPage < 1000);
    ASSERT_EQ(PagesOnPrinter(), 2);
    Lines(perPage * 2 + 5); // three pages
    ASSERT_EQ(PagesOnPrinter(), 3);
    Memo->PrintPages(5, 9);
    EXPECT_EQ(Printer()->Title(), "ranges");
    EXPECT_EQ(Pages(), 1);
    const std::string text = Text();
    EXPECT_NE(text.find("text of line " + std::to_string(perPage * 2 + 5)), std::string::npos);
    EXPECT_EQ(text.find("text of line 1\n"), std::string::npos);
    for (auto [from, to] : {std::pair{2, 1}, {0, 3}, {-1, 2}}) {
        std::filesystem::remove(Pdf);
        Memo->PrintPages(from, to);
        EXPECT_FALSE(std::filesystem::exists(Pdf)) << from << ".." << to;
    }
}

TEST_F(MemoPrintJobTest, TheSelectionPrintsAloneWithTheNumbersItsLinesShow)
{
    REQUIRE_PEER("poppler-utils");
    SetText({"alpha", "beta", "gamma", "delta", "epsilon"});
    Memo->PrintOptions().PrintLineNumbers = true;
    Memo->SetSelStart(static_cast<int>(std::string("alpha\r\n").size()));
    Memo->SetSelLength(static_cast<int>(std::string("beta\r\ngamma\r\ndelta").size()));
    Memo->PrintSelection();
    const std::string text = Text();
    EXPECT_EQ(text.find("alpha"), std::string::npos);
    EXPECT_EQ(text.find("epsilon"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex("(^|\\n)\\s*2\\s*beta"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("(^|\\n)\\s*4\\s*delta"))) << text;
    EXPECT_EQ(Memo->Lines().Count(), 5) << "printing changes nothing in the memo";
}

TEST_F(MemoPrintJobTest, LinesWiderThanThePaperWrapAndLoseNoText)
{
    REQUIRE_PEER("poppler-utils");
    // Numbered words, so that every character that reaches the paper can be found again;
    // the long lines are more than two rows wide, and enough of them to cross a page.
    auto longLine = [](int Line) {
        std::string text;
        for (int w = 0; w < 60; ++w) text += "w" + std::to_string(Line) + "x" + std::to_string(w) + "y ";
        return text + "end" + std::to_string(Line);
    };
    Memo->Lines().Clear();
    for (int i = 0; i < 80; ++i) Memo->Lines().Add(i % 2 ? "short " + std::to_string(i) : longLine(i));
    Memo->PrintOptions().PrintLineNumbers = true;
    const int pages = PagesOnPrinter();
    Memo->Print();
    EXPECT_EQ(Pages(), pages);
    // A row may end inside a word: the words are found in order in the text without its blanks.
    std::string words;
    for (char c : Text())
        if (!std::isspace(static_cast<unsigned char>(c))) words += c;
    for (int i = 0; i < 80; i += 2) {
        size_t at = 0;
        for (int w = 0; w < 60; ++w) {
            const std::string word = "w" + std::to_string(i) + "x" + std::to_string(w) + "y";
            at = words.find(word, at);
            ASSERT_NE(at, std::string::npos) << word << " is missing";
        }
        EXPECT_NE(words.find("end" + std::to_string(i), at), std::string::npos) << "line " << i;
    }
    // Wrapped rows take room: the pages are more than the lines alone would fill.
    Memo->Lines().Clear();
    for (int i = 0; i < 80; ++i) Memo->Lines().Add("short " + std::to_string(i));
    EXPECT_GT(pages, PagesOnPrinter());
}

// With word wrap on the memo holds the window's rows; paper shows the text's own lines wrapped
// at the page's width between words, whatever the window's width, numbered as the text's lines.
TEST_F(MemoPrintJobTest, WrappedTextPrintsItsLinesWrappedAtThePageWhateverTheWindow)
{
    REQUIRE_PEER("poppler-utils");
    std::string longLine;
    for (int w = 0; w < 90; ++w) longLine += "w" + std::to_string(w) + "x ";
    longLine += "end";
    SetText({longLine.c_str(), "short"});
    Memo->PrintOptions().PrintLineNumbers = true;
    Memo->SetWordWrap(wwClientWidth);
    std::vector<std::string> printed;
    for (const int width : {300, 1600}) {
        Form->SetBounds(10, 10, width, 300);
        ASSERT_GT(Memo->Lines().Count(), 2) << "the window of " << width << " pixels does not wrap the line";
        std::filesystem::remove(Pdf);
        Memo->Print();
        printed.push_back(Text());
        std::istringstream rows(printed.back());
        std::vector<std::string> words;
        for (std::string row; std::getline(rows, row);) {
            std::istringstream in(row);
            for (std::string word; in >> word;) words.push_back(word);
        }
        // The line's words whole and in order, then the next line; each number stands right
        // before its line's first row, and the rows that continue it carry none.
        std::vector<std::string> expected{"1w0x"};
        for (int w = 1; w < 90; ++w) expected.push_back("w" + std::to_string(w) + "x");
        expected.insert(expected.end(), {"end", "2short"});
        EXPECT_EQ(words, expected) << "window of " << width << " pixels:\n" << printed.back();
    }
    EXPECT_EQ(printed[0], printed[1]);
    // The page is wider than the narrow window: its rows hold more of the line.
    std::istringstream first(printed[0]);
    std::string row;
    std::getline(first, row);
    EXPECT_GT(row.size(), 60u) << row;
}

// A selection of wrapped text prints as the whole text does: rows cut between words.
TEST_F(MemoPrintJobTest, APrintedSelectionOfWrappedTextKeepsItsWordsWhole)
{
    REQUIRE_PEER("poppler-utils");
    std::string longLine = "before ";
    for (int w = 0; w < 90; ++w) longLine += "million" + std::to_string(w) + " ";
    longLine += "end";
    SetText({longLine.c_str(), "after"});
    Memo->SetWordWrap(wwClientWidth);
    Form->SetBounds(10, 10, 300, 300);
    const int start = static_cast<int>(std::string("before ").size());
    Memo->SetSelStart(start);
    Memo->SetSelLength(static_cast<int>(longLine.size()) - start);
    Memo->PrintSelection();
    std::istringstream printed(Text());
    std::vector<std::string> words;
    for (std::string word; printed >> word;) words.push_back(word);
    std::vector<std::string> expected;
    for (int w = 0; w < 90; ++w) expected.push_back("million" + std::to_string(w));
    expected.push_back("end");
    EXPECT_EQ(words, expected) << Text();
}

// Wide characters take the cells their width needs on paper too: rows of Chinese and Japanese
// text wrap before the margin, and no word between them is lost.
TEST_F(MemoPrintJobTest, WideCharactersWrapByTheirWidthAndLoseNoText)
{
    REQUIRE_PEER("poppler-utils");
    const std::string wide = "\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x97\xA5\xE6\x9C\xAC";
    Memo->Lines().Clear();
    for (int i = 0; i < 6; ++i) {
        std::string line;
        for (int w = 0; w < 40; ++w) line += wide + "w" + std::to_string(i) + "x" + std::to_string(w) + "y";
        Memo->Lines().Add(line);
    }
    const int pages = PagesOnPrinter();
    Memo->Print();
    EXPECT_EQ(Pages(), pages);
    std::string words;
    for (char c : Text())
        if (!std::isspace(static_cast<unsigned char>(c))) words += c;
    size_t at = 0;
    for (int i = 0; i < 6; ++i)
        for (int w = 0; w < 40; ++w) {
            const std::string word = "w" + std::to_string(i) + "x" + std::to_string(w) + "y";
            at = words.find(word, at);
            ASSERT_NE(at, std::string::npos) << word << " is missing";
        }
}

// On paper a wide character takes the width the printer's font draws it at: a row of them
// reaches the margin and no further, and text after them follows with no gap.
TEST_F(MemoPrintJobTest, WideCharactersTakeTheirPrintedWidth)
{
    REQUIRE_PEER("poppler-utils");
    const std::string east = "\xE6\x9D\xB1", tokyo = "\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x97\xA5\xE6\x9C\xAC";
    std::string row;
    for (int i = 0; i < 200; ++i) row += east;
    Memo->Lines().Clear();
    Memo->Lines().Add(row);
    Memo->Lines().Add(tokyo + "end");
    TCanvas& canvas = *Printer()->Canvas();
    canvas.SetFont(&Memo->Font());
    const int charWidth = canvas.TextWidth("w");
    const int rowWidth = Printer()->PageWidth() / charWidth * charWidth;
    const int advance = canvas.TextWidth(east);
    Memo->Print();
    const std::string text = Text();
    const std::string first = text.substr(0, text.find('\n'));
    const int held = static_cast<int>(first.size() / east.size());
    EXPECT_LE(held * advance, rowWidth) << "the first row runs past the margin";
    EXPECT_GT((held + 1) * advance, rowWidth) << "the first row ends short of the margin: " << held << " characters";
    EXPECT_NE(text.find(tokyo + "end"), std::string::npos) << "a gap after the wide characters";
}

// Every printed row stands at the same pitch, as on screen: a row holding Chinese or Japanese,
// drawn by a fallback font with a taller ascent, sits no lower than the others and does not
// crowd the next. (The Latin words are measured: the top the page's text gives a word is its
// baseline less its font's ascent.)
TEST_F(MemoPrintJobTest, RowsHoldingWideCharactersKeepThePitch)
{
    REQUIRE_PEER("poppler-utils");
    Memo->Lines().Clear();
    for (const char* line : {"latin one", "\xE4\xB8\xAD\xE6\x96\x87 line two", "latin three",
                             "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88 line four",
                             "latin five"})
        Memo->Lines().Add(line);
    Memo->Print();
    std::string boxes;
    ASSERT_EQ(RunCommand("pdftotext -bbox '" + Pdf + "' -", &boxes), 0);
    std::vector<double> tops;
    const std::regex word("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>(latin|line)</word>");
    for (std::sregex_iterator it(boxes.begin(), boxes.end(), word), end; it != end; ++it) tops.push_back(std::stod((*it)[1]));
    ASSERT_EQ(tops.size(), 5u) << boxes;
    const double pitch = (tops[4] - tops[0]) / 4;
    for (size_t row = 1; row < 4; ++row) EXPECT_NEAR(tops[row], tops[0] + row * pitch, 1.0) << "row " << row + 1;
}

// An emoji sequence or a flag takes on paper the width it is drawn at, as on screen, never the
// sum of its code points: a row of them breaks at the margin, and the text after one stands where
// it stands after a single emoji, with or without a styler.
TEST_F(MemoPrintJobTest, EmojiSequencesTakeTheWidthTheyAreDrawnAt)
{
    REQUIRE_PEER("poppler-utils");
    const std::string man = "\U0001F468";
    const std::string family = man + "\u200D\U0001F469\u200D\U0001F467", flag = "\U0001F1EF\U0001F1F5";
    // Where the words of the PDF's text begin, in points from the page's left edge.
    auto wordLefts = [&](const std::string& Word) {
        std::string boxes;
        EXPECT_EQ(RunCommand("pdftotext -bbox '" + Pdf + "' -", &boxes), 0);
        std::vector<double> lefts;
        const std::regex word("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
        for (std::sregex_iterator it(boxes.begin(), boxes.end(), word), end; it != end; ++it)
            if ((*it)[2] == Word) lefts.push_back(std::stod((*it)[1]));
        return lefts;
    };
    for (const std::string& cluster : {family, flag}) {
        for (bool styled : {false, true}) {
            SCOPED_TRACE(std::string(cluster == flag ? "flag" : "family") + (styled ? ", HTML styler" : ""));
            Memo->SetSyntaxStyles(styled ? new TQuillHTMLMemoStyler(Form) : nullptr);
            std::string row;
            for (int i = 0; i < 100; ++i) row += cluster + "F";
            Memo->Lines().Clear();
            Memo->Lines().Add(row);
            Memo->Lines().Add("x" + cluster + "<b>end");
            Memo->Lines().Add("x" + man + "<b>end");
            TCanvas& canvas = *Printer()->Canvas();
            canvas.SetFont(&Memo->Font());
            const int charWidth = canvas.TextWidth("w");
            const int rowWidth = Printer()->PageWidth() / charWidth * charWidth;
            const int pair = canvas.TextWidth(cluster) + charWidth;
            Memo->Print();
            const std::string text = Text();
            const std::string first = text.substr(0, text.find('\n'));
            EXPECT_EQ(std::count(first.begin(), first.end(), 'F'), rowWidth / pair) << "the first row breaks at the margin";
            EXPECT_EQ(std::count(text.begin(), text.end(), 'F'), 100) << "no text lost";
            const std::vector<double> ends = wordLefts("&lt;b&gt;end");
            ASSERT_EQ(ends.size(), 2u) << text;
            EXPECT_NEAR(ends[0], ends[1], 0.5) << "the text after the cluster stands where it does after one emoji";
        }
    }
}

// The styler's runs stand on paper where the text before them ends: no gap opens between runs
// that the page's text would read as a space.
TEST_F(MemoPrintJobTest, ColouredRunsFollowOneAnotherWithNoGap)
{
    REQUIRE_PEER("poppler-utils");
    Memo->SetSyntaxStyles(new TQuillHTMLMemoStyler(Form));
    const std::vector<std::string> lines = {
        "<p>" + std::string(71, 'a') + "</p>",
        "<a href=\"http://example.com/\">mail someone@example.com</a>",
        "<script>var x = 1;</script><b>bold</b>",
    };
    Memo->Lines().Clear();
    for (const std::string& line : lines) Memo->Lines().Add(line);
    Memo->Print();
    const std::string text = Text();
    for (const std::string& line : lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\n in \n" << text;
}

// A keyword the styler draws itself takes on paper the room of its text, as the rows are
// measured: the text after it follows it on its row, and a long line of them wraps whole.
TEST_F(MemoPrintJobTest, KeywordsTheStylerDrawsFollowOnOneAnother)
{
    REQUIRE_PEER("poppler-utils");
    struct Drawer : TQuillHTMLMemoStyler {
        using TQuillHTMLMemoStyler::TQuillHTMLMemoStyler;
        void DrawKeyword(TCanvas& Canvas, const std::string& AKeyword, TRect& ARect) override
        {
            Canvas.Brush()->SetStyle(bsClear);
            Canvas.TextOut(ARect.Left, ARect.Top, AKeyword);
            ARect.Left += Canvas.TextWidth(AKeyword);
        }
    };
    auto* styler = new Drawer(Form);
    styler->SetCustomDraw(true);
    Memo->SetSyntaxStyles(styler);
    std::string wrapped;
    while (wrapped.size() < 400) wrapped += "<table><tr><td>cell</td></tr></table>";
    Memo->Lines().Clear();
    Memo->Lines().Add("<table>x</table> <b>bold</b>");
    Memo->Lines().Add(wrapped);
    Memo->Print();
    const std::string text = Text();
    const size_t first = text.find("<table>x</table> <b>bold</b>");
    ASSERT_NE(first, std::string::npos) << text;
    std::string rest = text.substr(text.find('\n', first) + 1);
    std::erase_if(rest, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    EXPECT_EQ(rest, wrapped) << text;
}

// A page drawn for a preview (the printer's page recorded at its resolution) holds the lines
// and breaks of the printed page: each replayed into a PDF reads as the printed one.
TEST_F(MemoPrintJobTest, PreviewedPagesBreakWhereThePrintedPagesDo)
{
    REQUIRE_PEER("poppler-utils");
    Memo->Lines().Clear();
    for (int i = 0; i < 120; ++i) {
        std::string line;
        while (static_cast<int>(line.size()) < 150 + (i * 7) % 101) line += "word" + std::to_string(i) + " ";
        Memo->Lines().Add(line + "\xE6\x9D\xB1\xE4\xBA\xAC end" + std::to_string(i));
    }
    Memo->Print();
    const int pages = Pages();
    const std::string printed = Text();
    TPrinterPageRecording measure(Printer()->Orientation());
    ASSERT_EQ(Memo->NumberOfPages(measure.Canvas(), measure.PageWidth(), measure.PageHeight()), pages);
    const TSize paper = Printer()->PaperSize(Printer()->Orientation());
    const std::string replayed = Folder / "preview.pdf";
    HDC document = CreatePdfDocumentDC(replayed, paper.cx, paper.cy, TPrinter::Resolution);
    ASSERT_NE(document, nullptr);
    TCanvas target;
    target.SetHandle(document);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) { ASSERT_TRUE(NextPageDC(document)); }
        TPrinterPageRecording recording(Printer()->Orientation());
        Memo->PrintToCanvas(recording.Canvas(), recording.PageWidth(), recording.PageHeight(), page);
        recording.PaintOn(target, {0, 0, paper.cx, paper.cy});
    }
    target.SetHandle(nullptr);
    EXPECT_EQ(EndDocumentDC(document), "");
    DeleteDC(document);
    std::string previewed;
    ASSERT_EQ(RunCommand("pdftotext -layout '" + replayed + "' -", &previewed), 0);
    // Row by row, blanks at either end aside (the layout's indent follows the page's left edge).
    auto rows = [](const std::string& Text) {
        std::vector<std::string> out;
        std::istringstream in(Text);
        for (std::string row; std::getline(in, row);) {
            const size_t first = row.find_first_not_of(" \f"), last = row.find_last_not_of(' ');
            if (first != std::string::npos) out.push_back(row.substr(first, last - first + 1));
        }
        return out;
    };
    EXPECT_EQ(rows(previewed), rows(printed));
}

TEST_F(MemoPrintJobTest, AJobThatCannotBeWrittenSaysSo)
{
    Lines(3);
    Printer()->SetFileName(Folder / "no/such/folder/memo.pdf");
    EXPECT_THROW(Memo->Print(), EPrinter);
    EXPECT_FALSE(Printer()->Printing());
}

} // namespace
