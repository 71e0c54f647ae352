// Printed pages: how many a text takes, and a page drawn with its title, line numbers and number.
#include "MemoFixture.h"

#include "memo/QuillmWS.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "testsupport/GoldenImage.h"

#include <memory>

namespace {

// Fills the memo with numbered HTML lines, which the tests lay out on bitmaps instead of a
// printer. One test counts pages from measured row heights, one compares a page with a stored
// picture, and one draws the same page twice and compares the two.
void NumberedLines(TQuillMemo& memo, int count)
{
    memo.Lines().Clear();
    for (int i = 1; i <= count; ++i) memo.Lines().Add("<p>line " + std::to_string(i) + "</p> <!-- note -->");
}

} // namespace

TEST_F(MemoTest, PagesHoldWhatFitsBetweenMarginsTitleAndPageNumber)
{
    TBitmap page;
    page.SetSize(400, 300);
    TCanvas& canvas = *page.Canvas();
    canvas.SetFont(&Memo->Font());
    // A printed row is the text height plus 3 pixels. The page heights below are built from it, so
    // the counts hold for whatever font the memo has; the canvas needs that font before it is
    // measured.
    const int h = canvas.TextHeight("W_") + 3;
    NumberedLines(*Memo, 100);
    TPrintOptions& options = Memo->PrintOptions();
    options.MarginTop = 10;
    options.MarginBottom = 10;
    // The 20 is both margins of 10, which leaves room for exactly 50 rows: 100 lines make 2 pages.
    const int height = 20 + 50 * h;
    EXPECT_EQ(Memo->NumberOfPages(canvas, 400, height), 2) << "50 lines a page";
    options.PageNr = true;
    // With 49 rows left, 100 lines split into 49, 49 and 2.
    EXPECT_EQ(Memo->NumberOfPages(canvas, 400, height), 3) << "the page number takes a line";
    options.Title = "Listing";
    // The title takes one more row: 48, 48 and 4 lines, still three pages.
    EXPECT_EQ(Memo->NumberOfPages(canvas, 400, height), 3) << "48 lines a page";
    EXPECT_EQ(Memo->NumberOfPages(canvas, 400, 20 + h / 2), 100) << "a page too low for a line still takes one";
    Memo->Lines().Clear();
    // An empty text still counts as one page.
    EXPECT_EQ(Memo->NumberOfPages(canvas, 400, height), 1);

    TStringList notOptions;
    EXPECT_THROW(options.Assign(&notOptions), EInvalidCast);
}

TEST_F(MemoTest, PrintedPageMatchesReference)
{
    TQuillHTMLMemoStyler styler(Form);
    Memo->SetSyntaxStyles(&styler);
    NumberedLines(*Memo, 30);
    TPrintOptions& options = Memo->PrintOptions();
    options.Title = "Listing";
    options.PageNr = true;
    options.PagePrefix = "Page";
    options.PrintLineNumbers = true;
    options.MarginLeft = options.MarginRight = options.MarginTop = options.MarginBottom = 12;
    TBitmap page;
    page.SetSize(320, 240);
    page.Canvas()->Brush()->SetColor(clWhite);
    page.Canvas()->FillRect({0, 0, 320, 240});
    ASSERT_EQ(Memo->NumberOfPages(*page.Canvas(), 320, 240), 3);
    // Page 2 of 3 has text before and after it, so the picture depends on where the page starts.
    Memo->PrintToCanvas(*page.Canvas(), 320, 240, 2);
    testsupport::ExpectMatchesGolden(page, "memo-printed-page");
}

TEST_F(MemoTest, PrintedPageShowsNeitherSelectionNorCaretLine)
{
    NumberedLines(*Memo, 8);
    // Each call draws page 1 on a fresh white bitmap, so any difference comes from the memo's
    // state.
    auto printed = [&] {
        auto page = std::make_unique<TBitmap>();
        page->SetSize(320, 240);
        page->Canvas()->Brush()->SetColor(clWhite);
        page->Canvas()->FillRect({0, 0, 320, 240});
        Memo->PrintToCanvas(*page->Canvas(), 320, 240, 1);
        return page;
    };
    const auto plain = printed();

    // The text selected while the memo has the focus, its caret line marked as on screen.
    Memo->SelectAll();
    // Without a selection the comparison below could pass without testing anything.
    ASSERT_FALSE(Memo->Selection().empty());
    Memo->ActiveLineSettings().SetShowActiveLine(true);
    Memo->ActiveLineSettings().SetActiveLineColor(clYellow);
    Memo->SetActiveLine(4);
    const auto marked = printed();
    EXPECT_EQ(testsupport::GoldenMismatch(*plain, *marked), "") << "the page prints as if nothing were selected";
}
