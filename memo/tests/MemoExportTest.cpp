// The memo's HTML and RTF export and its clipboard formats.
#include "MemoFixture.h"

#include "memo/QuillmWS.h"
#include "platform/classes/Streams.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ClipboardExchange.h"
#include "render/HTMLUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

namespace {

std::string Html(TQuillCustomMemo& Memo)
{
    Memo.BuildHTML(false, -1, false, -1);
    return Memo.HTMLText();
}

} // namespace

TEST_F(MemoTest, HtmlExportEscapesAndMergesRuns)
{
    SetText({""});
    EXPECT_EQ(Html(*Memo), "<HTML>\r\n<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></HEAD>\r\n"
                           "<BODY bgColor=#FFFFFF LINK=#0000FF VLINK=#0000FF ALINK=#0000FF>\r\n"
                           "<PRE><FONT style=\"font-family:COURIER NEW;\"></FONT></PRE>\r\n</BODY>\r\n</HTML>\r\n");
    SetText({"a<b> & \"c\"", "second"});
    const std::string html = Html(*Memo);
    // Plain text in one colour: one run across both lines, from right after the opening tags to
    // right before the closing ones (a line break there would be a line of the text).
    EXPECT_NE(html.find("<PRE><FONT style=\"font-family:COURIER NEW;\"><FONT style=\"background-color: #FFFFFF;color:#000000;\">"
                        "a&lt;b&gt; &amp; \"c\"\r\nsecond</FONT></FONT></PRE>\r\n"),
              std::string::npos)
        << html;
    EXPECT_EQ(std::count(html.begin(), html.end(), '<') - 0, std::count(html.begin(), html.end(), '>'));
}

// A font name reaches the HTML as a CSS value inside an attribute and the RTF inside the font
// table: whatever it holds, it ends neither, and reads back as the name.
TEST_F(MemoTest, HostileFontNamesStayInsideTheirPlaceInHtmlAndRtf)
{
    SetText({"text"});
    // The name as given, without the memo's swap of a proportional font for a fixed one.
    const auto onChange = std::exchange(Memo->Font().OnChange, nullptr);
    for (const std::string name : {"Courier New", "x\"><script>alert(1)</script>", "a;}</style><b onclick=f()>",
                                   "Mono\\'; font-size:99pt", "{\\rtf1 evil};\\par}", "&quot;&lt;", "caf\xC3\xA9 \xE7\xAD\x89\xE5\xAE\xBD"}) {
        Memo->Font().SetName(name);
        for (const bool fixed : {false, true}) {
            TStringStream out;
            ASSERT_TRUE(Memo->SaveToHTMLStream(out, fixed));
            const std::string html = out.DataString();
            const size_t open = html.find("<FONT style=\"");
            ASSERT_NE(open, std::string::npos) << html;
            const size_t valueAt = open + 13, close = html.find('"', valueAt);
            const std::string value = html.substr(valueAt, close - valueAt);
            EXPECT_EQ(value.find_first_of("<>"), std::string::npos) << name;
            EXPECT_EQ(UnescapeHTMLChars(value).rfind("font-family:" + CssFontFamily(name) + ";", 0), 0u) << name << ": " << value;
            EXPECT_EQ(html.compare(close, 6, "\"><FON"), 0) << name << ": " << html;
            EXPECT_EQ(html.find("<script"), std::string::npos) << name;
            EXPECT_EQ(html.find("<b "), std::string::npos) << name;
        }
        TStringStream rtf;
        ASSERT_TRUE(Memo->SaveToRTFStream(rtf, true));
        const std::string doc = rtf.DataString();
        // Braces balance, and the font table holds one entry: the name in its escaped form.
        int depth = 0, lowest = 1;
        for (size_t i = 0; i < doc.size(); ++i) {
            if (doc[i] == '\\') ++i;
            else if (doc[i] == '{') ++depth;
            else if (doc[i] == '}') lowest = std::min(lowest, --depth);
        }
        EXPECT_EQ(depth, 0) << name << ": " << doc;
        EXPECT_EQ(lowest, 0) << name << ": " << doc;
        const size_t table = doc.find("{\\fonttbl{\\f0\\fnil ");
        ASSERT_NE(table, std::string::npos) << doc;
        const size_t end = doc.find(";}}", table);
        ASSERT_NE(end, std::string::npos) << doc;
        const std::string entry = doc.substr(table + 19, end - table - 19);
        for (size_t i = 0; i < entry.size(); ++i)
            if (entry[i] == ';' || ((entry[i] == '{' || entry[i] == '}') && (i == 0 || entry[i - 1] != '\\')))
                ADD_FAILURE() << name << ": a raw " << entry[i] << " inside the font table's entry " << entry;
    }
    Memo->Font().OnChange = onChange;
}

TEST_F(MemoTest, HtmlColoursFollowTheStylerAndUrlsBecomeLinks)
{
    TQuillHTMLMemoStyler styler(Form);
    Memo->SetSyntaxStyles(&styler);
    SetText({"<body> <!-- see http://example.org/?a=1&b=2 -->"});
    const std::string html = Html(*Memo);
    EXPECT_NE(html.find("color:#000080;\">body"), std::string::npos) << html;                    // keyword in navy
    EXPECT_NE(html.find("color:#C0C0C0;font-style:italic;\">&lt;!--"), std::string::npos) << html; // comment
    EXPECT_NE(html.find("<a href=\"http://example.org/?a=1&amp;b=2\">http://example.org/?a=1&amp;b=2</a>"), std::string::npos)
        << html;
    EXPECT_EQ(TQuillCustomMemo::MemoColorToHTML(clWindow), "#FFFFFF");
    EXPECT_EQ(TQuillCustomMemo::MemoColorToHTML(0x123456), "#563412");
    EXPECT_EQ(TQuillCustomMemo::FontStyleToCSS({fsBold, fsItalic, fsUnderline, fsStrikeOut}),
              "font-weight:bold;font-style:italic;text-decoration:underline;");
    EXPECT_EQ(TQuillCustomMemo::FontStyleToCSS({}), "");
}

TEST_F(MemoTest, ExportsWriteLogicalLinesAndLeaveStreamsAsSaid)
{
    SetText({"aa bb cc dd ee ff", "x"});
    Memo->SetRightMargin(10);
    Memo->SetWordWrap(wwRightMargin);
    ASSERT_GT(Memo->Lines().Count(), 2);
    const int shown = Memo->Lines().Count();
    EXPECT_NE(Html(*Memo).find(">aa bb cc dd ee ff\r\nx</FONT>"), std::string::npos);
    EXPECT_EQ(Memo->Lines().Count(), shown);

    TMemoryStream rtf;
    rtf.WriteString("junk");
    ASSERT_TRUE(Memo->SaveToRTFStream(rtf, true));
    EXPECT_EQ(rtf.Position(), 0);
    std::string bytes(static_cast<size_t>(rtf.Size()), '\0');
    rtf.ReadBuffer(bytes.data(), rtf.Size());
    EXPECT_NE(bytes.find("aa bb cc dd ee ff"), std::string::npos) << bytes;
    // One paragraph mark per line: the document's closing mark ends the last line.
    EXPECT_TRUE(bytes.ends_with(" x\\par}")) << bytes;
    EXPECT_NE(bytes.find("\\f"), std::string::npos);

    TMemoryStream html;
    html.WriteString("pre");
    ASSERT_TRUE(Memo->SaveToHTMLStream(html, false));
    EXPECT_EQ(html.Position(), html.Size());

    const auto dir = std::filesystem::temp_directory_path() / ("memo-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(Memo->SaveToHTML((dir / "a.html").string(), true));
    EXPECT_TRUE(Memo->SaveToRTF((dir / "a.rtf").string(), true));
    EXPECT_TRUE(std::filesystem::file_size(dir / "a.rtf") > 0);
    EXPECT_FALSE(Memo->SaveToHTML((dir / "missing" / "a.html").string(), true));
    EXPECT_FALSE(Memo->SaveToRTF((dir / "missing" / "a.rtf").string(), true));
    std::filesystem::remove_all(dir);
}

TEST_F(MemoTest, CopyPutsExactlyTheSelectionInEveryFormat)
{
    SetText({"one two three", "four"});
    Memo->SetClipboardFormats({cfText, cfRTF, cfHTML});
    Memo->SetSelStart(4);
    Memo->SetSelLength(3); // "two"
    Memo->CopyToClipBoard();
    EXPECT_EQ(Clipboard()->AsText(), "two");
    const auto html = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format"));
    const auto rtf = Clipboard()->GetAsBytes(RegisterClipboardFormat("Rich Text Format"));
    ASSERT_TRUE(html && rtf);
    EXPECT_NE(html->find(">two</FONT>"), std::string::npos) << *html;
    EXPECT_EQ(html->find("one"), std::string::npos);
    EXPECT_NE(rtf->find("two"), std::string::npos);
    EXPECT_EQ(rtf->find("three"), std::string::npos);
    EXPECT_NE(rtf->find(" two\\par}"), std::string::npos) << *rtf;
    // The version 0.9 header's offsets point at the fragment.
    auto number = [&](const std::string& key) {
        const size_t at = html->find(key + ":");
        return std::stoul(html->substr(at + key.size() + 1));
    };
    EXPECT_EQ(html->substr(number("StartFragment") - 23, 23), "<!--StartFragment -->\r\n");
    EXPECT_EQ(html->substr(number("EndFragment"), 20), "\r\n<!--EndFragment-->");
    EXPECT_EQ(number("EndHTML"), html->size() - 1); // the data ends with a zero byte not counted
    EXPECT_EQ(Text(), "one two three|four");

    // Nothing selected: the HTML copy holds the whole text.
    Memo->ClearSelection();
    Memo->CopyHTMLToClipboard();
    const auto whole = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format"));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->rfind("Version:1.0\r\nStartHTML:00000097\r\nEndHTML:", 0), 0u);
    EXPECT_EQ(whole->substr(269 - 20, 20), "<!--StartFragment-->");
    // Other programs read one document with the coloured text in it, none nested in another.
    std::string pasted = ui::BytesForOtherPrograms("text/html", *whole);
    std::transform(pasted.begin(), pasted.end(), pasted.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* tag : {"<html", "<body", "<head"})
        EXPECT_EQ(pasted.find(tag), pasted.rfind(tag)) << tag << " twice in " << pasted;
    EXPECT_NE(pasted.find("<pre>"), std::string::npos) << pasted;
    // Programs that paste plain text get the text, not its markup.
    EXPECT_EQ(Clipboard()->AsText(), "one two three\r\nfour");

    // With a selection, the HTML copy holds just the selected text, in either format.
    Memo->SetSelStart(4);
    Memo->SetSelLength(9); // "two three"
    Memo->CopyHTMLToClipboard();
    const auto part = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format"));
    ASSERT_TRUE(part);
    EXPECT_NE(part->find(">two three</FONT>"), std::string::npos) << *part;
    EXPECT_EQ(part->find("one"), std::string::npos) << *part;
    EXPECT_EQ(part->find("four"), std::string::npos) << *part;
    EXPECT_EQ(Clipboard()->AsText(), "two three");
}

// A tab-separated file shows its tabs as spaces, yet what is copied, cut or selected for
// another program has its tabs where the file had them, also in a row edited since and after
// word wrap came and went over rows it did not cut; spaces typed stay spaces.
TEST_F(MemoTest, CopiesOfATabSeparatedFileHaveItsTabs)
{
    TStringStream in("name\tqty\nfig\t12\nplum\t7\n");
    Memo->Lines().LoadFromStream(in);
    Memo->SetClipboardFormats({cfText, cfRTF, cfHTML});
    ASSERT_EQ(Text(), "name    qty|fig    12|plum    7");
    Memo->SelectAll();
    Memo->CopyToClipBoard();
    EXPECT_EQ(Clipboard()->AsText(), "name\tqty\r\nfig\t12\r\nplum\t7");
    EXPECT_EQ(PrimarySelectionText(), "name\tqty\r\nfig\t12\r\nplum\t7");
    // An edit in a row, then the rows from the middle of the tab before it.
    Memo->SetCurY(1);
    Memo->SetCurX(9);
    Memo->ClearSelection();
    Type("0 ");
    ASSERT_EQ(Memo->Lines().Strings(1), "fig    120 ");
    Memo->SetSelStart(Memo->TextFromPos(2, 0));
    Memo->SetSelLength(Memo->TextFromPos(0, 2) - Memo->TextFromPos(2, 0));
    Memo->CopyToClipBoard();
    EXPECT_EQ(Clipboard()->AsText(), "me\tqty\r\nfig\t120 \r\n");
    Memo->ClearSelection();
    Memo->CopyHTMLToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "name\tqty\r\nfig\t120 \r\nplum\t7") << "the whole text";
    Memo->SetSelStart(Memo->TextFromPos(0, 2));
    Memo->SetSelLength(9);
    Memo->CutToClipBoard();
    EXPECT_EQ(Clipboard()->AsText(), "plum\t7");
    for (const TWordWrapStyle wrap : {wwClientWidth, wwNone}) {
        Memo->SetWordWrap(wrap);
        Memo->SelectAll();
        EXPECT_EQ(Memo->CopiedText(), "name\tqty\r\nfig\t120 \r\n") << "word wrap " << wrap;
    }
}

// A selection of whole lines, ending at the next line's start, is copied as those lines with
// their line ends and nothing after them, in the rich formats as in the text; the line where a
// selection ends inside a soft-wrapped line is still cut at the selection's end.
TEST_F(MemoTest, ACopyOfWholeLinesHoldsThoseLinesOnly)
{
    SetText({"alpha beta", "gamma", "delta"});
    Memo->SetClipboardFormats({cfText, cfRTF, cfHTML});
    const struct {
        int From, To;
        const char *Text, *RtfEnd, *HtmlEnd;
    } cases[] = {
        {0, Memo->TextFromPos(0, 2), "alpha beta\r\ngamma\r\n", " gamma\\par}", "\ngamma</FONT></FONT></PRE>"},
        {6, Memo->TextFromPos(0, 1), "beta\r\n", " beta\\par}", ">beta</FONT></FONT></PRE>"},
        {0, Memo->TextFromPos(2, 1), "alpha beta\r\nga", " ga\\par}", "\nga</FONT></FONT></PRE>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Memo->SetSelStart(c.From);
        Memo->SetSelLength(c.To - c.From);
        Memo->CopyToClipBoard();
        EXPECT_EQ(Clipboard()->AsText(), c.Text);
        const auto rtf = Clipboard()->GetAsBytes(RegisterClipboardFormat("Rich Text Format"));
        const auto html = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format"));
        ASSERT_TRUE(rtf && html);
        EXPECT_NE(rtf->find(std::string(c.RtfEnd) + '\0'), std::string::npos) << *rtf;
        EXPECT_EQ(rtf->find("delta"), std::string::npos) << *rtf;
        EXPECT_NE(html->find(c.HtmlEnd), std::string::npos) << *html;
        EXPECT_EQ(html->find("delta"), std::string::npos) << *html;
        EXPECT_EQ(html->find("\r\n</FONT>"), std::string::npos) << "no empty line at the end: " << *html;
        // Copy as HTML writes the same lines.
        Memo->CopyHTMLToClipboard();
        const auto alone = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format"));
        ASSERT_TRUE(alone);
        EXPECT_NE(alone->find(c.HtmlEnd), std::string::npos) << *alone;
    }
}

// A styler that draws its keywords itself: a copy of part of a line still holds them, and
// the text after them is cut at the columns it shows in.
// Text selected by keys or the mouse is what other programs paste with the middle button, read
// when they ask; an emptied selection, or a memo destroyed, leaves nothing to paste.
TEST_F(MemoTest, SelectedTextIsThePrimarySelection)
{
    SetText({"one two", "three"});
    Press(VK_RIGHT, {ssShift});
    Press(VK_RIGHT, {ssShift});
    EXPECT_EQ(PrimarySelectionText(), "on");
    Press(VK_DOWN, {ssShift});
    EXPECT_EQ(PrimarySelectionText(), "one two\r\nth");
    Press(VK_LEFT);
    EXPECT_EQ(PrimarySelectionText(), std::nullopt);
    const TRect area = Memo->TextAreaRect();
    backend::input::DoubleClick(*Memo, {area.Left + Memo->ColumnX(1, 2), area.Top + Memo->CellSize().H * 3 / 2});
    EXPECT_EQ(PrimarySelectionText(), "three");
    Memo->SetSelStart(0);
    Memo->SetSelLength(3);
    delete Memo;
    Memo = nullptr;
    EXPECT_EQ(PrimarySelectionText(), std::nullopt);
}

TEST_F(MemoTest, ACopyOfPartOfALineKeepsCustomDrawnKeywordsInTheirColumns)
{
    TQuillHTMLMemoStyler styler(Form);
    styler.SetCustomDraw(true);
    Memo->SetSyntaxStyles(&styler);
    SetText({"<table width=5>cells", "next"});
    Memo->SetClipboardFormats({cfText, cfRTF, cfHTML});
    // The fragment's text without its tags, the entity of ">" read back.
    auto fragmentText = [](const std::string& Html) {
        std::string text;
        bool inTag = false;
        for (size_t i = Html.find("<!--StartFragment -->"); i < Html.find("<!--EndFragment-->"); ++i) {
            const char c = Html[i];
            if (c == '<') inTag = true;
            else if (c == '>') inTag = false;
            else if (!inTag && c != '\r' && c != '\n') text += c;
        }
        for (size_t at; (at = text.find("&gt;")) != std::string::npos;) text.replace(at, 4, ">");
        for (size_t at; (at = text.find("&nbsp;")) != std::string::npos;) text.replace(at, 6, " ");
        return text;
    };
    for (auto [start, length, expected, outside] : {std::tuple{1, 11, "table width", "cells"}, {3, 7, "ble wid", "table"},
                                                    {8, 8, "idth=5>c", "table"}}) {
        SCOPED_TRACE(expected);
        Memo->SetSelStart(start);
        Memo->SetSelLength(length);
        Memo->CopyToClipBoard();
        const auto html = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format"));
        const auto rtf = Clipboard()->GetAsBytes(RegisterClipboardFormat("Rich Text Format"));
        ASSERT_TRUE(html && rtf);
        EXPECT_EQ(fragmentText(*html), expected) << *html;
        EXPECT_NE(rtf->find(std::string(expected).substr(0, 3)), std::string::npos) << *rtf;
        EXPECT_EQ(rtf->find(outside), std::string::npos) << *rtf;
    }
}
