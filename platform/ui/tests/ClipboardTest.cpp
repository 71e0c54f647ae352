// The clipboard's formats and the replaceable shell open.
#include "UiFixture.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/ClipboardExchange.h"
#include "platform/ui/Shell.h"

TEST_F(UiTest, ClipboardKeepsFormatsSetInOneOpeningAndReplacesOnTheNext)
{
    // Format names are compared without regard to case: another spelling gets the number already
    // given, while a different name gets its own.
    unsigned rtf = RegisterClipboardFormat("Rich Text Format");
    unsigned html = RegisterClipboardFormat("HTML Format");
    unsigned cells = RegisterClipboardFormat("TQuillStringGrid Cells");
    EXPECT_EQ(rtf, RegisterClipboardFormat("rich text format"));
    EXPECT_NE(rtf, html);

    // Values set between Open and Close arrive together as one content. Without Open each would
    // replace the one before, as the second SetAsText below does.
    Clipboard()->Open();
    Clipboard()->SetAsText("plain");
    Clipboard()->SetAsBytes(rtf, "{\\rtf1 x}");
    // The length is given because the data starts with a zero byte; read as a plain C string it
    // would be empty.
    Clipboard()->SetAsBytes(cells, std::string("\0\1\2", 3));
    EXPECT_FALSE(Clipboard()->HasFormat(rtf)) << "nothing reaches the clipboard before Close";
    Clipboard()->Close();
    EXPECT_EQ(Clipboard()->AsText(), "plain");
    EXPECT_EQ(Clipboard()->GetAsBytes(rtf), "{\\rtf1 x}");
    EXPECT_EQ(Clipboard()->GetAsBytes(cells), std::string("\0\1\2", 3));
    EXPECT_FALSE(Clipboard()->HasFormat(html));

    // Other programs read RTF under its usual name.
    EXPECT_EQ(ui::Backend().Clipboard().Bytes("text/rtf"), "{\\rtf1 x}");

    Clipboard()->SetAsText("second");
    EXPECT_EQ(Clipboard()->AsText(), "second");
    EXPECT_FALSE(Clipboard()->HasFormat(rtf)) << "a new value replaces the old formats";
}

TEST(ClipboardForOtherPrograms, FormatsLoseWhatOnlyThisProgramReads)
{
    // In the first case with an HTML header, the header lines take 13 + 14 + 12 = 39 bytes, so
    // StartHTML:39 points at the paragraph, whose 8 bytes end at 47; the word tail after it is
    // left out.
    struct Case {
        const char* mime;
        // Some inputs are built with a length to keep their closing zero byte: RTF and HTML lose
        // it, while a type without a rule of its own keeps it.
        std::string ours, theirs;
    } cases[] = {
        {"text/rtf", std::string("{\\rtf1 x}\0", 10), "{\\rtf1 x}"},
        {"text/html", std::string("<p>a</p>\0", 9), "<meta charset=\"utf-8\"><p>a</p>"},
        // The header of the other platforms' HTML format: its offsets mark the document.
        {"text/html", "Version:0.9\r\nStartHTML:39\r\nEndHTML:47\r\n<p>a</p>tail", "<meta charset=\"utf-8\"><p>a</p>"},
        // Offsets past the end are not trusted: the document runs to the end.
        {"text/html", "Version:0.9\r\nStartHTML:42\r\nEndHTML:99999\r\n<p>a</p>", "<meta charset=\"utf-8\"><p>a</p>"},
        {"text/html", "Version:0.9\r\nStartHTML:999999\r\n<p>b</p>", "<meta charset=\"utf-8\"><p>b</p>"},
        // HTML says it is UTF-8, in its head; a document that names its characters stays as it is.
        {"text/html", "<!DOCTYPE>\r\n<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE></HEAD><BODY>\xE4\xB8\xAD</BODY>",
         "<!DOCTYPE>\r\n<HTML>\r\n<HEAD><meta charset=\"utf-8\">\r\n<TITLE>t</TITLE></HEAD><BODY>\xE4\xB8\xAD</BODY>"},
        {"text/html", "<html><head><META content=\"text/html; charset=utf-8\"></head>", "<html><head><META content=\"text/html; charset=utf-8\"></head>"},
        {"text/html", "<body>charset is a word</body>", "<meta charset=\"utf-8\"><body>charset is a word</body>"},
        {"application/x-other", std::string("a\0", 2), std::string("a\0", 2)},
        // Text ends its lines as this desktop does; a lone CR stays.
        {"text/plain;charset=utf-8", "one\r\ntwo\r\n\rthree\r", "one\ntwo\n\rthree\r"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::BytesForOtherPrograms(c.mime, c.ours), c.theirs) << c.ours;
    EXPECT_EQ(ui::OtherNamesOf("text/rtf"), (std::vector<std::string>{"text/richtext", "application/rtf"}));
    EXPECT_TRUE(ui::OtherNamesOf("text/html").empty());
}

TEST(ClipboardForOtherPrograms, CellsBecomeATableWithTheirTextEscapedAndEveryRowAsWide)
{
    // Tabs part the cells and CR LF ends a row. In the second case the widest row has three cells,
    // so the empty row becomes one cell spanning 3, the row with y gets a third cell, and the last
    // two rows, which hold no text, are dropped.
    struct Case {
        const char* Name;
        std::string Cells;
        std::string Table;
    } cases[] = {
        {"texts escaped, a row's last empty cell kept", "a<b\tc&d\r\n\"q\"\t\r\n",
         "<table><tr><td>a&lt;b</td><td>c&amp;d</td></tr><tr><td>&quot;q&quot;</td><td></td></tr></table>"},
        {"empty runs span, empty rows are rows of the table's width, the empty rows that end it go",
         "\t\tx\r\n\r\n\ty\r\n\t\r\n\r\n",
         "<table><tr><td colspan=\"2\"></td><td>x</td></tr><tr><td colspan=\"3\"></td></tr>"
         "<tr><td></td><td>y</td><td></td></tr></table>"},
        {"no cells", "\t\t\r\n\r\n", "<table></table>"},
    };
    for (const Case& c : cases) {
        const std::string html = ui::HtmlTableOfCells(c.Cells);
        // The table is searched for inside the result, which also carries the charset declaration
        // checked next.
        EXPECT_NE(html.find(c.Table), std::string::npos) << c.Name << ": " << html;
        EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos) << c.Name;
    }
}

TEST_F(UiTest, ShellOpenGoesToTheReplacedHandler)
{
    std::vector<std::string> opened;
    ui::SetShellOpenHandler([&](const std::string& t) {
        opened.push_back(t);
        return true;
    });
    // ShellExecute reports success with a value above 32. The print call fails without reaching
    // the handler, so opened holds a single entry.
    EXPECT_GT(ShellExecute(0, "open", "http://example.invalid/page", "", "", SW_SHOWNORMAL), 32);
    EXPECT_LE(ShellExecute(0, "print", "/tmp/x.txt", "", "", SW_SHOWNORMAL), 32);
    EXPECT_EQ(opened, std::vector<std::string>{"http://example.invalid/page"});
    // The handler refers to the local variable opened, so it must be removed before the test ends.
    // With no handler set, ShellOpen throws here.
    ui::SetShellOpenHandler(nullptr);
    EXPECT_THROW(ShellOpen("/tmp/x.txt"), EInvalidOperation) << "headless has no desktop to open with";
}
