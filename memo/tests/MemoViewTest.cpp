// Painting with the HTML styler against reference images, folding, geometry and scrolling.
#include "MemoFixture.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "memo/QuillmWS.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/BidiLine.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/Utf32.h"
#include "platform/ui/Caret.h"
#include "testsupport/GoldenImage.h"

#include <set>

namespace {

void HtmlText(TQuillMemo& memo)
{
    memo.Lines().Clear();
    for (const char* line : {"<html>", "<!-- a comment", "  over two lines -->", "<body bgcolor=\"white\">",
                             "  <a href='x.htm'>link</a> 12 &lt;", "  <table border=1>", "    <tr><td>cell</td></tr>",
                             "  </table>", "</body>", "</html>"})
        memo.Lines().Add(line);
}

const TBitmap& Snapshot(TForm& form)
{
    backend::input::Pump();
    form.Update();
    return form.Surface();
}

// Which pixel columns of a strip Width by Height from (Left, Top) hold anything but Paper.
std::string InkColumns(const TBitmap& Shot, int Left, int Top, int Width, int Height, TColor Paper)
{
    TCanvas& canvas = *const_cast<TBitmap&>(Shot).Canvas();
    std::string ink;
    for (int x = Left; x < Left + Width; ++x) {
        bool any = false;
        for (int y = Top; y < Top + Height && !any; ++y) any = canvas.Pixels(x, y) != Paper;
        ink += any ? '#' : '.';
    }
    return ink;
}

// The ink columns of Text drawn in one piece from the left, in Font with Style.
std::string DrawnInk(const TFont& Font, TFontStyles Style, const std::string& Text, int Width, int Height)
{
    TBitmap whole(Width, Height);
    whole.Canvas()->Font()->Assign(&Font);
    whole.Canvas()->Font()->SetStyle(Style);
    whole.Canvas()->Font()->SetColor(clBlack);
    whole.Canvas()->Brush()->SetColor(clWhite);
    whole.Canvas()->FillRect({0, 0, Width, Height});
    TRect box{0, 0, Width, Height};
    DrawText(whole.Canvas()->Handle(), Text, box, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    return InkColumns(whole, 0, 0, Width, Height, clWhite);
}

} // namespace

TEST_F(MemoTest, HtmlStylerGutterActiveLineAndSelectionMatchReference)
{
    TQuillHTMLMemoStyler styler(Form);
    Memo->SetSyntaxStyles(&styler);
    HtmlText(*Memo);
    Memo->ActiveLineSettings().SetShowActiveLine(true);
    Memo->ActiveLineSettings().SetActiveLineColor(0xF0E0D0);
    Memo->ActiveLineSettings().SetActiveLineTextColor(clNone);
    Memo->SetActiveLine(3);
    Memo->SetCurY(6);
    Memo->SetCurX(4);
    Memo->ClearSelection();
    Press(VK_RIGHT, {ssShift, ssCtrl});
    Press(VK_RIGHT, {ssShift, ssCtrl});
    testsupport::ExpectMatchesGolden(Snapshot(*Form), "memo-html");
}

TEST_F(MemoTest, FoldedRegionPaintsAndEditsAround)
{
    TQuillHTMLMemoStyler styler(Form);
    Memo->SetSyntaxStyles(&styler);
    HtmlText(*Memo);
    Memo->CodeFolding().SetEnabled(true);
    EXPECT_TRUE(Memo->AddCodeFolding(5, 7));
    EXPECT_FALSE(Memo->AddCodeFolding(5, 6)) << "a line that is a node already is refused";
    EXPECT_TRUE(Memo->IsNode(5));
    Memo->SetExpandNode(5, false);
    EXPECT_EQ(Memo->LineFromDisplayRow(6), 8) << "the row after the node shows the line after the region";
    EXPECT_EQ(Memo->DisplayRowFromLine(6), 5) << "a hidden line maps to its node's row";
    testsupport::ExpectMatchesGolden(Snapshot(*Form), "memo-html-folded");

    // Editing around the folded region: the line after it and the node line.
    Memo->SetCurY(8);
    Memo->SetCurX(0);
    Memo->ClearSelection();
    Type("X");
    EXPECT_EQ(Memo->Lines().Strings(8), "X</body>");
    Press(VK_UP);
    EXPECT_EQ(Memo->CurY(), 5) << "up from below the region lands on its node";
    Memo->Undo();
    EXPECT_EQ(Memo->Lines().Strings(8), "</body>");
    EXPECT_EQ(Memo->RegionEndLine(5), 7);
}

// A fold reaching the last line: Ctrl+End opens it rather than leave the caret on a hidden line,
// and what is typed there, and its Undo, land where the caret shows. A caret a program sets on a
// folded line, and a match FindText selects there, open the fold as well.
TEST_F(MemoTest, TheCaretOpensTheFoldThatHidesItsLine)
{
    auto folded = [&] {
        SetText({"a", "{", "b1", "b2", "}"});
        Memo->CodeFolding().SetEnabled(true);
        ASSERT_TRUE(Memo->AddCodeFolding(1, 4));
        Memo->SetExpandNode(1, false);
    };
    folded();
    Press(VK_END, {ssCtrl});
    EXPECT_TRUE(Memo->GetExpandNode(1)) << "Ctrl+End opens the fold its line is in";
    EXPECT_EQ(Caret(), std::make_pair(1, 4));
    Press(VK_RETURN);
    Type("x");
    EXPECT_EQ(Text(), "a|{|b1|b2|}|x");
    Memo->Undo();
    EXPECT_EQ(Text(), "a|{|b1|b2|}");

    folded();
    Memo->SetCurY(3);
    Memo->SetCurX(2);
    EXPECT_TRUE(Memo->GetExpandNode(1)) << "a caret set on a folded line opens its fold";
    Type("!");
    EXPECT_EQ(Text(), "a|{|b1|b2!|}");
    Memo->Undo();
    EXPECT_EQ(Text(), "a|{|b1|b2|}");

    folded();
    ASSERT_GE(Memo->FindText("b2", {frDown}), 0);
    EXPECT_EQ(Memo->SelStartY(), 3);
    EXPECT_TRUE(Memo->GetExpandNode(1)) << "a match FindText selects is shown";
}

// A fold that opens on the line a shut fold ends on is hidden with it, its lines too: a caret
// put on one of them opens both folds, and Backspace there joins that line to the one above.
// Backspace on the line after both opens both and joins it to the inner fold's last line.
TEST_F(MemoTest, AFoldOpeningOnAHiddenLineHidesItsLinesToo)
{
    auto folded = [&] {
        SetText({"a", "b", "c", "d", "e", "f"});
        Memo->CodeFolding().SetEnabled(true);
        ASSERT_TRUE(Memo->AddCodeFolding(2, 4));
        Memo->SetExpandNode(2, false);
        ASSERT_TRUE(Memo->AddCodeFolding(1, 2));
        Memo->SetExpandNode(1, false);
    };
    struct Case {
        int Line;
        std::string Joined;
    };
    for (const Case& c : {Case{3, "a|b|cd|e|f"}, Case{5, "a|b|c|d|ef"}}) {
        SCOPED_TRACE("Backspace on line " + std::to_string(c.Line));
        folded();
        EXPECT_EQ(Memo->DisplayRowFromLine(3), 1) << "the inner fold's lines are in the outer fold's row";
        EXPECT_EQ(Memo->LineFromDisplayRow(2), 5);
        Memo->SetCurY(c.Line);
        Memo->SetCurX(0);
        Memo->ClearSelection();
        Press(VK_BACK);
        EXPECT_TRUE(Memo->GetExpandNode(1) && Memo->GetExpandNode(2)) << "both folds open to show the join";
        EXPECT_EQ(Text(), c.Joined);
        Memo->Undo();
        EXPECT_EQ(Text(), "a|b|c|d|e|f");
    }
}

// Delete at the end of a shut fold's first line opens the fold before it joins the first hidden
// line on, with word wrap off and on (there the hidden row continues the first one's line);
// Undo gives the text back.
TEST_F(MemoTest, DeleteAtTheEndOfAFoldsFirstLineOpensTheFold)
{
    struct Case {
        bool Wrap;
        std::initializer_list<const char*> Lines;
        std::string Joined;
    };
    const Case cases[] = {
        {false, {"a", "{", "b1", "b2", "}"}, "a\r\n{b1\r\nb2\r\n}\r\n"},
        {true, {"a", "{ bb cc dd ee", "b1", "}"}, "a\r\n{ bb cc dd e\r\nb1\r\n}\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Wrap ? "wrap" : "no wrap");
        Memo->SetWordWrap(wwNone);
        Memo->CodeFolding().SetEnabled(true);
        SetText(c.Lines);
        Memo->SetRightMargin(12);
        if (c.Wrap) Memo->SetWordWrap(wwRightMargin);
        const std::string before = memo::WrappedText(Memo->Lines());
        const int last = Memo->Lines().Count() - 1;
        ASSERT_TRUE(Memo->AddCodeFolding(1, last));
        Memo->SetExpandNode(1, false);
        Press(VK_DOWN);
        Press(VK_END);
        ASSERT_EQ(Caret().second, 1);
        Press(VK_DELETE);
        EXPECT_TRUE(Memo->GetExpandNode(1)) << "the fold is open: the joined text is shown";
        EXPECT_EQ(memo::WrappedText(Memo->Lines()), c.Joined);
        Memo->Undo();
        EXPECT_EQ(memo::WrappedText(Memo->Lines()), before);
    }
}

// A region folded above the top line: each row shows the line the gutter numbers and the caret
// goes to, as it would with the region open.
TEST_F(MemoTest, ScrolledPastAFoldedRegionTheRowsShowTheirOwnLines)
{
    for (int i = 0; i < 80; ++i) Memo->Lines().Add("row " + std::to_string(i));
    Memo->CodeFolding().SetEnabled(true);
    ASSERT_TRUE(Memo->AddCodeFolding(2, 4));
    backend::input::Pump();
    auto textArea = [&] {
        const TBitmap& shot = Snapshot(*Form);
        TRect area = Memo->TextAreaRect();
        std::vector<TColor> pixels;
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x) pixels.push_back(const_cast<TBitmap&>(shot).Canvas()->Pixels(x, y));
        return pixels;
    };
    Memo->SetTopLine(20);
    const std::vector<TColor> open = textArea();
    Memo->SetExpandNode(2, false);
    Memo->SetTopLine(12);
    backend::input::Wheel(*Memo, -120, {60, 60});
    backend::input::Wheel(*Memo, -120, {60, 60});
    ASSERT_EQ(Memo->TopLine(), 20) << "two notches of four display rows from line 12";
    EXPECT_TRUE(textArea() == open) << "the text rows match the lines of an unfolded view at the same top line";

    const TRect third = Memo->CharCellRect(0, 2);
    backend::input::Click(*Memo, {third.Left + 1, third.Top + 1});
    EXPECT_EQ(Memo->CurY(), 22) << "a click on the third row reaches the line drawn there";
}

TEST_F(MemoTest, AutoCodeFoldFindsNestedRegions)
{
    TQuillHTMLMemoStyler styler(Form);
    TRegionDefinition* def = styler.RegionDefinitions().Add();
    def->SetIdentifier(" OPEN ");
    def->SetRegionStart("OPEN");
    def->SetRegionEnd("SHUT");
    EXPECT_EQ(def->Identifier(), "OPEN");
    Memo->SetSyntaxStyles(&styler);
    Memo->Lines().Clear();
    for (const char* line : {"a", "b", "open", "open", "shut", "shut", "<!-- open -->", "g"}) Memo->Lines().Add(line);
    Memo->CodeFolding().SetEnabled(true);
    EXPECT_TRUE(Memo->IsNode(2));
    EXPECT_TRUE(Memo->IsNode(3));
    EXPECT_EQ(Memo->RegionEndLine(2), 5);
    EXPECT_EQ(Memo->RegionEndLine(3), 4);
    EXPECT_FALSE(Memo->IsNode(6)) << "a region word inside a comment is not counted";
}

TEST_F(MemoTest, GeometryAndTopLine)
{
    Memo->SetBorderStyle(bsNone);
    EXPECT_EQ(Memo->TextAreaRect().Left, 47);
    int w = Memo->CellSize().W;
    ASSERT_GE(w, 2);
    int x = Memo->TextAreaRect().Left + 4 * w - 1;
    EXPECT_EQ(Memo->PointToCell(x, 5).X, 4);
    EXPECT_EQ(Memo->CharFromPos(x, 5).Pos, 3);

    Memo->Lines().Clear();
    for (int i = 0; i < 100; ++i) Memo->Lines().Add("row");
    Memo->SetTopLine(79);
    int visible = Memo->VisibleLineCount();
    EXPECT_EQ(Memo->TopLine(), 79 + visible < 100 ? 79 : 100 - visible / 2);
}

TEST_F(MemoTest, GutterSettingsAndStyles)
{
    TQuillGutter& gutter = Memo->Gutter();
    gutter.SetGutterMargin(10);
    EXPECT_EQ(gutter.GutterMargin(), 45);
    gutter.SetShowLeadingZeros(true);
    int x = 0;
    EXPECT_EQ(Memo->FormatLineNumber(9, x), "0009");
    EXPECT_EQ(Memo->FormatLineNumber(123456, x), "123456");
    gutter.SetLineNumberStart(-1);
    EXPECT_EQ(gutter.LineNumberStart(), 1);
    Memo->SetComponentStyle(tsOffice2003Silver);
    EXPECT_EQ(gutter.GutterColor(), TColor(0xECE2E1));
    Memo->SetStyle(msCustom);
    EXPECT_EQ(gutter.GutterColor(), TColor(0xECE2E1));
    EXPECT_EQ(gutter.BorderColor(), Memo->BorderColor());
}

// Six-digit line numbers fit: the gutter grows with the digits, and each number ends before
// the modified bar, shown whole on the screen; it narrows again with the lines.
TEST_F(MemoTest, TheGutterGrowsWithTheDigitsOfTheLineNumbers)
{
    const int narrow = Memo->Gutter().GutterWidth();
    Memo->Lines().BeginUpdate();
    for (int i = 0; i < 120000; ++i) Memo->Lines().Add("x");
    Memo->Lines().EndUpdate();
    Memo->SetTopLine(Memo->Lines().Count() - 5);
    Form->Update();
    const int wide = Memo->Gutter().GutterWidth();
    EXPECT_GT(wide, narrow);
    int x = 0;
    const std::string number = Memo->FormatLineNumber(Memo->Lines().Count(), x);
    Memo->Canvas()->SetFont(&Memo->Gutter().Font());
    EXPECT_LE(x + Memo->Canvas()->TextWidth(number), wide - 4) << number;
    EXPECT_GE(x, Memo->Canvas()->TextWidth("W")) << "a six-digit number keeps a digit's room from the gutter's left edge";
    EXPECT_GE(Memo->TextAreaRect().Left, wide);
    // Fewer lines again (all deleted, or a big paste undone): the gutter goes back to its width,
    // not below it, and the caret stands where the text starts now.
    Memo->SelectAll();
    Press(VK_DELETE);
    Form->Update();
    EXPECT_EQ(Memo->Gutter().GutterWidth(), narrow);
    TPoint caret;
    ASSERT_TRUE(GetCaretPos(caret));
    EXPECT_EQ(caret.X, Memo->TextAreaRect().Left);
    Memo->Lines().Clear();
    Form->Update();
    EXPECT_EQ(Memo->Gutter().GutterWidth(), narrow);
    // A width the program gives is kept as the least the gutter takes.
    Memo->Gutter().SetGutterWidth(narrow + 30);
    Form->Update();
    EXPECT_EQ(Memo->Gutter().GutterWidth(), narrow + 30);
}

// Chinese and Japanese characters are drawn wider than a cell: their columns lie where they are
// drawn, so clicks, the caret and the selection's paint agree with the text; ASCII lines keep cells.
TEST_F(MemoTest, WideCharactersTakeTheWidthTheyAreDrawnWith)
{
    SetText({"\xE6\x9D\xB1\xE4\xBA\xAC x end", "plain ascii"});
    const int w = Memo->CellSize().W;
    ASSERT_GT(w, 0);
    EXPECT_GT(Memo->ColumnX(0, 1), w) << "a Chinese character takes more than one cell";
    EXPECT_EQ(Memo->ColumnX(1, 7), 7 * w);
    EXPECT_EQ(Memo->ColumnX(0, 12) - Memo->ColumnX(0, 9), 3 * w) << "past the end every column is a cell";
    for (int col = 0; col <= 9; ++col) {
        EXPECT_EQ(Memo->ColumnAtX(0, Memo->ColumnX(0, col)), col);
        EXPECT_EQ(Memo->ColumnAtX(0, Memo->ColumnX(0, col) + 1), col);
    }
    EXPECT_TRUE(Memo->ColumnOffsets(U"plain").empty());

    // A click just right of "x" puts the caret after it, and the caret is drawn there.
    const TRect area = Memo->TextAreaRect();
    backend::input::Click(*Memo, {area.Left + Memo->ColumnX(0, 4) + 1, area.Top + Memo->CellSize().H / 2});
    EXPECT_EQ(Caret(), std::make_pair(4, 0));
    TPoint caret;
    ASSERT_TRUE(GetCaretPos(caret));
    EXPECT_EQ(caret.X, area.Left + Memo->ColumnX(0, 4));

    // The selected "end" is painted in the selection's colour from the place of its first letter on.
    Memo->SetSelStart(5);
    Memo->SetSelLength(3);
    Memo->SetActiveLine(-1);
    TCanvas& shot = *const_cast<TBitmap&>(Snapshot(*Form)).Canvas();
    // Below the letters, where the background shows.
    const TPoint row = Memo->ClientToParent({area.Left, area.Top + Memo->CellSize().H - 1}, Form);
    auto at = [&](int Col, int Dx) { return shot.Pixels(row.X + Memo->ColumnX(0, Col) + Dx, row.Y); };
    EXPECT_EQ(at(5, 1), Memo->SelBkColor()) << "the selection starts at e";
    EXPECT_NE(at(5, -2), Memo->SelBkColor()) << "and not before it";
    EXPECT_EQ(at(8, -2), Memo->SelBkColor()) << "it ends after d";
}

// Up and Down keep the caret's place on the screen between Latin and Chinese lines; a caret
// that lands between two wide characters comes back to its column on the way back; between
// Latin lines the column is kept as it was.
TEST_F(MemoTest, UpAndDownKeepTheCaretsPlaceOnTheScreen)
{
    std::string wide;
    for (int i = 0; i < 8; ++i) wide += "\xE6\x97\xA5"; // eight times the same Chinese character
    SetText({"abcdefghijklmnopqrstuvwx", wide.c_str(), "abcdefghijklmnopqrstuvwx", "abc", "abcdefghijklmnopqrstuvwx"});
    const int w = Memo->CellSize().W, room = Memo->ColumnX(1, 1);
    ASSERT_GT(room, w) << "a Chinese character takes more than a cell";
    for (int col : {0, 4, 5, 9, 13}) {
        SCOPED_TRACE(col);
        Memo->SetCurY(0);
        Memo->SetCurX(col);
        Press(VK_DOWN);
        ASSERT_EQ(Memo->CurY(), 1);
        EXPECT_LE(std::abs(Memo->ColumnX(1, Memo->CurX()) - col * w), room / 2) << "under the place it came from";
        Press(VK_DOWN);
        EXPECT_EQ(Memo->CurX(), col) << "on into the Latin line below";
        Press(VK_UP);
        Press(VK_UP);
        EXPECT_EQ(Memo->CurX(), col) << "and back";
    }
    // From a wide line to a Latin one: the column under the caret's x.
    Memo->SetCurY(1);
    Memo->SetCurX(3);
    Press(VK_UP);
    EXPECT_EQ(Memo->CurX(), (Memo->ColumnX(1, 3) + w / 2) / w);
    // Latin lines keep the column, past a shorter line's end too.
    Memo->SetCurY(2);
    Memo->SetCurX(10);
    Press(VK_DOWN);
    EXPECT_EQ(Caret(), std::make_pair(10, 3));
    Press(VK_DOWN);
    EXPECT_EQ(Caret(), std::make_pair(10, 4));

    // A caret put back by a click where a Down left it goes on from its own place: from a column
    // whose x falls between two wide characters, the Down below the click is not under that x.
    auto underLanded = [&](int Landed) { return (Memo->ColumnX(1, Landed) + w / 2) / w; };
    int from = 1, landed = 0;
    for (; from < 12; ++from) {
        Memo->SetCurY(0);
        Memo->SetCurX(from);
        Press(VK_DOWN);
        landed = Memo->CurX();
        if (underLanded(landed) != from) break;
    }
    ASSERT_LT(from, 12) << "some column lies between two wide characters";
    Press(VK_HOME);
    const TRect area = Memo->TextAreaRect();
    backend::input::Click(*Memo, {area.Left + Memo->ColumnX(1, landed), area.Top + Memo->CellSize().H * 3 / 2});
    ASSERT_EQ(Caret(), std::make_pair(landed, 1));
    Press(VK_DOWN);
    EXPECT_EQ(Memo->CurX(), underLanded(landed)) << "not the x the first Down kept";

    // Page Down and Page Up keep the place the same way.
    SetText({"abcdefgh", wide.c_str()});
    Memo->SetCurX(4);
    Press(VK_NEXT);
    EXPECT_EQ(Caret(), std::make_pair(Memo->ColumnAtX(1, 4 * w), 1));
    EXPECT_LT(Memo->CurX(), 4);
    Press(VK_PRIOR);
    EXPECT_EQ(Caret(), std::make_pair(4, 0));
}

// What reads as one character (a letter and its accent mark, an emoji with a skin tone, a family
// joined by zero-width joiners, a flag) is one step for the caret, Shift+arrows, Delete,
// Backspace and the mouse, with or without a styler; an accent takes no cell of its own.
TEST_F(MemoTest, WhatReadsAsOneCharacterIsOneStep)
{
    const std::string acute = "\u0301"; // drawn on the e before it
    const struct {
        const char* name;
        std::string cluster;
    } cases[] = {
        {"accent", "e" + acute},
        {"skin tone", "\U0001F44D\U0001F3FD"},
        {"family", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"flag", "\U0001F1EF\U0001F1F5"},
    };
    for (bool styled : {false, true}) {
        if (styled) Memo->SetSyntaxStyles(new TQuillHTMLMemoStyler(Form));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (styled ? ", HTML styler" : ""));
            const std::string line = "caf" + c.cluster + " x";
            const int after = 3 + memo::Length(c.cluster);
            SetText({line.c_str()});
            Form->Update();
            const int w = Memo->CellSize().W;
            if (c.cluster.starts_with("e")) { EXPECT_EQ(Memo->ColumnX(0, after), 4 * w) << "the mark takes no room"; }
            EXPECT_EQ(Memo->ColumnX(0, after + 2) - Memo->ColumnX(0, after), 2 * w) << "the text after it keeps its cells";
            Memo->SetCursor(3, 0);
            Press(VK_RIGHT);
            EXPECT_EQ(Caret(), std::make_pair(after, 0)) << "Right passes it whole";
            Press(VK_LEFT);
            EXPECT_EQ(Caret(), std::make_pair(3, 0)) << "Left passes it back";
            Press(VK_RIGHT, {ssShift});
            EXPECT_EQ(Memo->Selection(), c.cluster);
            Press(VK_LEFT, {ssShift});
            EXPECT_EQ(Memo->Selection(), "");

            Memo->SetCursor(3, 0);
            Memo->ClearSelection();
            Press(VK_DELETE);
            EXPECT_EQ(Text(), "caf x") << "Delete takes it whole";
            Memo->Undo();
            EXPECT_EQ(Text(), line);
            Memo->Redo();
            EXPECT_EQ(Text(), "caf x");
            Memo->Undo();
            Memo->SetCursor(after, 0);
            Memo->ClearSelection();
            Press(VK_BACK);
            EXPECT_EQ(Text(), "caf x") << "Backspace takes it whole";
            EXPECT_EQ(Caret(), std::make_pair(3, 0));
            Memo->Undo();
            EXPECT_EQ(Text(), line);

            // A click left of its middle goes before it, right of its middle after it, never inside.
            const int left = Memo->ClientColumnX(0, 3), right = Memo->ClientColumnX(0, after);
            const int y = Memo->TextAreaRect().Top + Memo->CellSize().H / 2;
            EXPECT_EQ(Memo->ColumnAtClientX(0, left + (right - left) / 2 - 1), 3);
            EXPECT_EQ(Memo->ColumnAtClientX(0, right - 1), after);
            backend::input::Click(*Memo, {right - 2, y});
            EXPECT_EQ(Caret(), std::make_pair(after, 0));
        }
    }
    // A typed mark is undone as typed.
    SetText({"o x"});
    Memo->SetCursor(1, 0);
    Type(acute);
    Memo->Undo();
    EXPECT_EQ(Text(), "o x");
}

// A line holding Hebrew or Arabic is drawn as one layout, its words in reading order and its
// runs in their colours, and the caret, clicks, arrows and the selection follow the places that
// layout gives, with or without a styler; Latin lines keep their cells.
TEST_F(MemoTest, RightToLeftTextStandsInReadingOrder)
{
    const std::string shalom = "\u05E9\u05DC\u05D5\u05DD", olam = "\u05E2\u05D5\u05DC\u05DD";
    const std::string marhaba = "\u0645\u0631\u062D\u0628\u0627";
    const std::string lines[] = {shalom + " " + olam, "abc " + shalom + " 123 def", "x = \"" + marhaba + "\";",
                                 "<b title=\"" + marhaba + "\">abc</b>"};
    const TRect area = Memo->TextAreaRect();
    const int h = Memo->CellSize().H;
    for (bool styled : {false, true}) {
        if (styled) Memo->SetSyntaxStyles(new TQuillHTMLMemoStyler(Form));
        SCOPED_TRACE(styled ? "HTML styler" : "no styler");
        SetText({lines[0].c_str(), lines[1].c_str(), lines[2].c_str(), lines[3].c_str(), "plain ascii"});
        Memo->SetActiveLine(-1);
        const int w = Memo->CellSize().W;

        // Ink columns of each line as painted, against the whole line drawn in one piece.
        const TBitmap& snapshot = Snapshot(*Form);
        TCanvas& shot = *const_cast<TBitmap&>(snapshot).Canvas();
        for (int line = 0; line < 4; ++line) {
            SCOPED_TRACE(lines[line]);
            const TPoint top = Memo->ClientToParent({area.Left, area.Top + line * h}, Form);
            const TColor paper = shot.Pixels(top.X + area.Width() - 10, top.Y + h / 2);
            EXPECT_EQ(InkColumns(snapshot, top.X, top.Y, 40 * w, h, paper), DrawnInk(Memo->Font(), {}, lines[line], 40 * w, h))
                << "no word reversed or split";
        }
        // The Arabic value in the attribute keeps the styler's colour.
        if (styled) {
            const TPoint top = Memo->ClientToParent({area.Left, area.Top + 3 * h}, Form);
            const TColor paper = shot.Pixels(top.X + area.Width() - 10, top.Y + h / 2);
            std::set<TColor> inks;
            for (int x = Memo->ColumnX(3, 10); x < Memo->ColumnX(3, 15); ++x)
                for (int y = 0; y < h; ++y)
                    if (shot.Pixels(top.X + x, top.Y + y) != paper) inks.insert(shot.Pixels(top.X + x, top.Y + y));
            std::set<TColor> tag;
            for (int x = Memo->ColumnX(3, 1); x < Memo->ColumnX(3, 2); ++x)
                for (int y = 0; y < h; ++y)
                    if (shot.Pixels(top.X + x, top.Y + y) != paper) tag.insert(shot.Pixels(top.X + x, top.Y + y));
            EXPECT_FALSE(inks.empty());
            EXPECT_NE(inks, tag) << "the value is not drawn in the tag's colours";
        }

        // The Hebrew line reads from the right: its first column stands at its right end.
        EXPECT_GT(Memo->ColumnX(0, 0), Memo->ColumnX(0, 1));
        EXPECT_GT(Memo->ColumnX(0, 1), Memo->ColumnX(0, 4));
        EXPECT_EQ(Memo->ColumnX(0, 9), 0) << "its end at the left";
        // In the mixed line the Latin text keeps its cells, the Hebrew word runs right to left.
        EXPECT_EQ(Memo->ColumnX(1, 4), 4 * w);
        EXPECT_GT(Memo->ColumnX(1, 5), Memo->ColumnX(1, 6));
        EXPECT_EQ(Memo->ColumnX(1, 16), 16 * w);
        EXPECT_EQ(Memo->ColumnX(4, 5), 5 * w) << "a Latin line keeps its cells";

        // A click lands on the boundary nearest to it, as the line is drawn.
        const int y = area.Top + h / 2;
        for (int col : {1, 2, 3}) {
            backend::input::Click(*Memo, {Memo->ClientColumnX(0, col) + 1, y});
            EXPECT_EQ(Caret(), std::make_pair(col, 0)) << "click right of column " << col << "'s place";
        }
        backend::input::Click(*Memo, {Memo->ClientColumnX(0, 0) + 3 * w, y});
        EXPECT_EQ(Caret(), std::make_pair(0, 0)) << "a click past the right end of a line read from the right goes to its start";
        // The caret is drawn where its column stands.
        Memo->SetCursor(2, 0);
        TPoint caret;
        ASSERT_TRUE(GetCaretPos(caret));
        EXPECT_EQ(caret.X, Memo->ClientColumnX(0, 2));

        // Left and Right move as the line is seen; Home and End go to its first and last column.
        Memo->ClearSelection();
        Press(VK_HOME);
        EXPECT_EQ(Caret(), std::make_pair(0, 0));
        Press(VK_RIGHT);
        EXPECT_EQ(Caret(), std::make_pair(0, 0)) << "nothing lies right of the start";
        Press(VK_LEFT);
        Press(VK_LEFT);
        EXPECT_EQ(Caret(), std::make_pair(2, 0));
        Press(VK_RIGHT);
        EXPECT_EQ(Caret(), std::make_pair(1, 0));
        Press(VK_END);
        EXPECT_EQ(Caret(), std::make_pair(9, 0));
        Memo->SetCursor(0, 1);
        for (int i = 0; i < 4; ++i) Press(VK_RIGHT);
        EXPECT_EQ(Caret(), std::make_pair(4, 1)) << "up to the Hebrew word in the mixed line";
        Press(VK_RIGHT);
        EXPECT_NE(Caret(), std::make_pair(5, 1)) << "the next place on the right is the word's other end";

        // Shift+Left from the start selects the first letters, highlighted at the right end.
        Memo->SetCursor(0, 0);
        Memo->ClearSelection();
        Press(VK_LEFT, {ssShift});
        Press(VK_LEFT, {ssShift});
        EXPECT_EQ(Memo->Selection(), shalom.substr(0, 4));
        TCanvas& selected = *const_cast<TBitmap&>(Snapshot(*Form)).Canvas();
        const TPoint row = Memo->ClientToParent({area.Left, area.Top + h - 1}, Form);
        auto highlighted = [&](int From, int To) {
            bool any = false;
            for (int x = Memo->ColumnX(0, To); x < Memo->ColumnX(0, From); ++x)
                any = any || selected.Pixels(row.X + x, row.Y) == Memo->SelBkColor();
            return any;
        };
        EXPECT_TRUE(highlighted(0, 1) && highlighted(1, 2)) << "under both letters";
        EXPECT_FALSE(highlighted(2, 9)) << "and nowhere else";
    }

    const int w = Memo->CellSize().W;
    // Ink columns of Cells cells of the first row of a memo of one line as painted, from Left (the
    // text's left edge unless given) on.
    auto painted = [&](int Cells, int Left = -1) {
        const TBitmap& shot = Snapshot(*Form);
        const TPoint top = Memo->ClientToParent({Left < 0 ? area.Left : Left, area.Top}, Form);
        const TColor paper = const_cast<TBitmap&>(shot).Canvas()->Pixels(top.X, top.Y + h + h / 2); // the empty row below
        return InkColumns(shot, top.X, top.Y, Cells * w, h, paper);
    };

    // Bold and italic runs are drawn so, in the places the caret takes: a comment of the HTML
    // styler in italics, a line in a bold memo font in bold.
    {
        const std::string comment = "<!-- " + shalom + " " + olam + " -->";
        SetText({comment.c_str()});
        Memo->SetActiveLine(-1);
        EXPECT_EQ(painted(30), DrawnInk(Memo->Font(), {fsItalic}, comment, 30 * w, h)) << "the comment in italics";
        ASSERT_NE(DrawnInk(Memo->Font(), {fsItalic}, comment, 30 * w, h), DrawnInk(Memo->Font(), {}, comment, 30 * w, h));
        Memo->SetSyntaxStyles(nullptr);
        Memo->Font().SetStyle({fsBold});
        SetText({lines[0].c_str()});
        EXPECT_EQ(painted(30), DrawnInk(Memo->Font(), {fsBold}, lines[0], 30 * w, h)) << "the whole line in bold";
        const int lastInk = static_cast<int>(painted(30).find_last_of('#'));
        EXPECT_LE(lastInk, Memo->ColumnX(0, 0)) << "the caret's place at the start stands right of the last letter";
        EXPECT_GT(lastInk, Memo->ColumnX(0, 0) - w) << "and beside it";
        Memo->Font().SetStyle({});
    }

    // Ctrl+Left and Ctrl+Right go from word to word as the line is seen; Up and Down keep the
    // caret's place on the screen.
    {
        SetText({lines[0].c_str(), lines[1].c_str(), "plain ascii"});
        const struct {
            unsigned short key;
            std::pair<int, int> caret;
        } steps[] = {{VK_LEFT, {5, 0}}, {VK_LEFT, {9, 0}}, {VK_RIGHT, {5, 0}}, {VK_RIGHT, {0, 0}}, {VK_RIGHT, {0, 0}}};
        for (const auto& step : steps) {
            Press(step.key, {ssCtrl});
            EXPECT_EQ(Caret(), step.caret) << (step.key == VK_LEFT ? "Ctrl+Left" : "Ctrl+Right");
        }
        Press(VK_DOWN);
        EXPECT_EQ(Memo->CurY(), 1);
        EXPECT_EQ(Memo->ColumnX(1, Memo->CurX()), Memo->ColumnX(0, 0)) << "Down from the right end of the Hebrew line";
        Press(VK_UP);
        EXPECT_EQ(Caret(), std::make_pair(0, 0));
        Memo->SetCursor(1, 2);
        Press(VK_UP);
        Press(VK_UP);
        EXPECT_EQ(Caret(), std::make_pair(8, 0)) << "Up from the second cell lands beside the last letter";
        Memo->SetCursor(0, 1);
        for (int x = Memo->ColumnX(1, 0); Memo->CurX() < 16;) {
            Press(VK_RIGHT, {ssCtrl});
            ASSERT_EQ(Memo->CurY(), 1);
            EXPECT_GT(Memo->ColumnX(1, Memo->CurX()), x) << "each Ctrl+Right lands further right";
            x = Memo->ColumnX(1, Memo->CurX());
        }
    }

    // A keyword the styler draws itself is drawn by it where the keyword stands, and the
    // selection keeps its line at the row's foot under right-to-left text.
    {
        struct Drawer : TQuillHTMLMemoStyler {
            using TQuillHTMLMemoStyler::TQuillHTMLMemoStyler;
            std::vector<std::string> Drawn;
            void DrawKeyword(TCanvas& Canvas, const std::string& AKeyword, TRect& ARect) override
            {
                Drawn.push_back(AKeyword);
                Canvas.Brush()->SetColor(clRed);
                Canvas.FillRect({ARect.Left, ARect.Top, ARect.Left + 4, ARect.Top + 4});
                ARect.Left += 4;
            }
        } styler(Form);
        styler.SetCustomDraw(true);
        Memo->SetSyntaxStyles(&styler);
        const std::string line = shalom + " <table>";
        SetText({line.c_str()});
        const TBitmap& shot = Snapshot(*Form);
        EXPECT_EQ(styler.Drawn, std::vector<std::string>{"table"});
        const int left = std::min(Memo->ClientColumnX(0, 6), Memo->ClientColumnX(0, 11));
        const TPoint at = Memo->ClientToParent({left + 1, area.Top + 1}, Form);
        EXPECT_EQ(const_cast<TBitmap&>(shot).Canvas()->Pixels(at.X, at.Y), clRed) << "drawn from the keyword's left edge";
        Memo->SetSyntaxStyles(nullptr);

        // The marks under these Arabic letters reach the row's foot; the selection's line covers them.
        const std::string bismi = "\u0628\u0650\u0633\u0652\u0645\u0650";
        SetText({bismi.c_str()});
        Memo->SelectAll();
        Memo->SetActiveLine(-1);
        const TBitmap& selected = Snapshot(*Form);
        const TPoint foot = Memo->ClientToParent({area.Left, area.Top + h}, Form);
        std::string underline;
        for (int x = Memo->ColumnX(0, 6); x < Memo->ColumnX(0, 0); ++x)
            underline += const_cast<TBitmap&>(selected).Canvas()->Pixels(foot.X + x, foot.Y) == Memo->SelBkColor() ? '=' : '#';
        EXPECT_FALSE(underline.empty());
        EXPECT_EQ(underline, std::string(underline.size(), '=')) << "the selection's line at the row's foot";
    }

    // A line longer than a layout is made for whole is laid out by pieces around what is shown:
    // its Hebrew reads in order at its start and far along it, and the caret follows.
    {
        // (Words of unequal length, so their order shows in where the space between them falls,
        // and a character wider than a cell, so the columns are placed by their measure.)
        const std::string ab = "\u05D0\u05D1", wide = "\u6771";
        const std::string head = "abc " + shalom + " " + ab + " " + wide + " ", far = " ghi " + shalom + " " + ab + " " + wide;
        const std::string line = head + std::string(17000, 'x') + far;
        SetText({line.c_str()});
        Memo->SetActiveLine(-1);
        EXPECT_EQ(painted(30), DrawnInk(Memo->Font(), {}, head + std::string(20, 'x'), 30 * w, h)) << "at its start";
        EXPECT_GT(Memo->ColumnX(0, 5), Memo->ColumnX(0, 6));
        const int start = static_cast<int>(memo::Length(head)) + 17000;
        Memo->SetLeftCol(Memo->ColumnX(0, start) / w);
        const int farCells = (Memo->ColumnX(0, start + memo::Length(far)) - Memo->ColumnX(0, start)) / w;
        EXPECT_EQ(painted(farCells, Memo->ClientColumnX(0, start)), DrawnInk(Memo->Font(), {}, far, farCells * w, h))
            << "far along it";
        EXPECT_GT(Memo->ColumnX(0, start + 6), Memo->ColumnX(0, start + 7));
        const int y = area.Top + h / 2;
        // (Never twice at one place: that would be a double click.)
        for (int col : {start + 7, start + 2, start + 6}) {
            backend::input::Click(*Memo, {Memo->ClientColumnX(0, col) + 1, y});
            EXPECT_EQ(Caret(), std::make_pair(col, 0)) << "a click right of column " << col << "'s place";
        }
        Memo->SetCursor(start + 5, 0);
        Memo->ClearSelection();
        for (int i = 0; i < 4; ++i) {
            const int before = Memo->ColumnX(0, Memo->CurX());
            Press(VK_RIGHT);
            EXPECT_GT(Memo->ColumnX(0, Memo->CurX()), before) << "Right moves right";
        }
    }

    // Far along such a line an HTML comment is drawn in italics as on a short line, and where
    // two pieces of joined Arabic meet the second goes on where the first ends as drawn.
    {
        Memo->SetSyntaxStyles(new TQuillHTMLMemoStyler(Form));
        // (Latin first, so the reference below is read from the left as the line's pieces are.)
        const std::string comment = "<!-- abc " + shalom + " " + olam + " -->";
        std::string joined;
        while (joined.size() < 4200) joined += marhaba + " ";
        const std::string line = std::string(17000, 'x') + " " + comment + " abc " + joined + "xy " + joined;
        SetText({line.c_str()});
        Memo->SetActiveLine(-1);
        const int start = 17001, cells = memo::Length(comment) + 1;
        Memo->SetLeftCol(Memo->ColumnX(0, start) / w);
        EXPECT_EQ(painted(cells, Memo->ClientColumnX(0, start)), DrawnInk(Memo->Font(), {fsItalic}, comment, cells * w, h))
            << "the comment far along in italics";
        const int meet = 17001 + memo::Length(comment) + 5 + memo::Length(joined) + 1; // between x and y
        EXPECT_EQ(Memo->ColumnX(0, meet) - Memo->ColumnX(0, meet - 1), Memo->ColumnX(0, meet + 1) - Memo->ColumnX(0, meet))
            << "x and y stand side by side where the pieces meet";
        // Joined Arabic takes less room than its cells: at the line's end the row still shows
        // the text before the caret.
        Memo->SetFocus();
        Press(VK_END);
        const int end = memo::Length(line);
        ASSERT_EQ(Caret(), std::make_pair(end, 0));
        EXPECT_NE(painted(20, Memo->ClientColumnX(0, end) - 20 * w).find('#'), std::string::npos) << "the text before the caret at the end";
        Memo->SetSyntaxStyles(nullptr);
    }
}

// Left and Right along a line mixing Latin, Hebrew and Arabic words, with brackets, digits and
// quotes, stop where a layout of the whole line puts the caret, in one step after the other, on a
// line read from the left and on one read from the right: the memo answers each step from the
// words around the caret alone. Brackets holding words of both directions read by what they hold,
// so the words around the caret never end inside them.
TEST_F(MemoTest, ArrowsAlongAMixedLineStepAsItsWholeLayout)
{
    const std::string shalom = "\u05E9\u05DC\u05D5\u05DD", olam = "\u05E2\u05D5\u05DC\u05DD";
    const std::string marhaba = "\u0645\u0631\u062D\u0628\u0627";
    const std::vector<std::string> fromLeft = {
        "Latin words " + shalom + " " + olam + " 12 " + marhaba + " <!-- c --> ",
        "(" + shalom + " ab) \"" + marhaba + ", 3.5%\" x" + olam + "y [" + marhaba + "] ",
        "x " + shalom + " (" + olam + " ab " + olam + ") y ",
        "a " + shalom + "-" + olam + " 7 " + marhaba + " b! "};
    const std::vector<std::string> fromRight = {
        shalom + " " + olam + " Latin words " + marhaba + " " + shalom + " 12 " + olam + " ",
        "abc (xyz " + shalom + " " + olam + " def) " + marhaba + " " + olam + " <!-- c --> ",
        "(" + olam + " " + shalom + " ab) " + shalom + " \"" + marhaba + " " + olam + ", 3.5%\" " + shalom + " [" + olam + " x] "};
    Memo->SetSyntaxStyles(new TQuillHTMLMemoStyler(Form));
    for (const bool rightToLeft : {false, true}) {
        std::string line;
        for (int i = 0; i < 2; ++i)
            for (const std::string& w : rightToLeft ? fromRight : fromLeft) line += w;
        SetText({line.c_str(), "next"});
        const TBidiLine whole(nullptr, rtl::Utf8ToUtf32(line), rightToLeft);
        for (const int dir : {1, -1}) {
            // From the edge the key walks into the line from.
            int at = (dir > 0) != rightToLeft ? 0 : whole.Count();
            Memo->SetCursor(at, 0);
            for (int step = 0;; ++step) {
                const int to = whole.MoveVisually(at, dir);
                if (to < 0 || to > whole.Count()) break;
                Press(dir > 0 ? VK_RIGHT : VK_LEFT);
                ASSERT_EQ(Caret(), std::make_pair(to, 0))
                    << (rightToLeft ? "read from the right: " : "read from the left: ") << (dir > 0 ? "Right" : "Left")
                    << " number " << step + 1 << " from " << at;
                at = to;
            }
        }
    }
}

// A NUL byte or another control character is kept and saved as read; it shows as a framed cell
// and the rest of its line is drawn after it, on a line of cells and on a line laid by measured
// widths.
TEST_F(MemoTest, ControlCharactersShowAsMarksAndKeepTheRestOfTheirLine)
{
    const std::string bytes("NUL:\0:after\n\xE6\x9D\xB1:\0:after\nSOH:\x01\x02" "after\n", 36);
    TStringStream in(bytes);
    Memo->Lines().LoadFromStream(in);
    ASSERT_EQ(Memo->Lines().Strings(0), std::string("NUL:\0:after", 11));
    Memo->SetActiveLine(-1);
    const TRect area = Memo->TextAreaRect();
    const int h = Memo->CellSize().H;
    TCanvas& shot = *const_cast<TBitmap&>(Snapshot(*Form)).Canvas();
    // Pixels other than the background's in the columns From..To of a line.
    auto inked = [&](int Line, int From, int To) {
        const TPoint top = Memo->ClientToParent({area.Left, area.Top + Line * h}, Form);
        const TColor paper = shot.Pixels(top.X + Memo->ColumnX(Line, 30), top.Y + h / 2);
        int count = 0;
        for (int x = Memo->ColumnX(Line, From); x < Memo->ColumnX(Line, To); ++x)
            for (int y = 0; y < h; ++y) count += shot.Pixels(top.X + x, top.Y + y) != paper;
        return count;
    };
    for (int line : {0, 1, 2}) {
        const int mark = line == 1 ? 2 : 4;
        EXPECT_GT(inked(line, mark, mark + 1), 0) << "line " << line << ": the control character's cell shows a mark";
        EXPECT_GT(inked(line, mark + 2, mark + 7), 5 * 4) << "line " << line << ": \"after\" is drawn";
        EXPECT_EQ(inked(line, 12, 20), 0) << "line " << line << ": and nothing is drawn past its end";
    }
    TStringStream out;
    Memo->Lines().SaveToStream(out);
    EXPECT_EQ(out.DataString(), bytes);
}

// Letters after wide characters stand on the baseline of the lines around them.
TEST_F(MemoTest, ALineOfWideCharactersKeepsTheBaselineOfTheOthers)
{
    SetText({"\xE6\x9D\xB1\xE4\xBA\xAC x", "   x"});
    Memo->SetActiveLine(-1);
    Memo->SetCurY(1);
    const TRect area = Memo->TextAreaRect();
    const int h = Memo->CellSize().H;
    TCanvas& shot = *const_cast<TBitmap&>(Snapshot(*Form)).Canvas();
    // The first and last rows, from the line's top, that hold ink of the "x" in column 3.
    auto inkRows = [&](int Line) {
        const TPoint top = Memo->ClientToParent({area.Left, area.Top + Line * h}, Form);
        const TColor paper = shot.Pixels(top.X + Memo->ColumnX(Line, 30), top.Y + h / 2);
        int first = -1, last = -1;
        for (int y = 0; y < h; ++y)
            for (int x = Memo->ColumnX(Line, 3); x < Memo->ColumnX(Line, 4); ++x)
                if (shot.Pixels(top.X + x, top.Y + y) != paper) {
                    if (first < 0) first = y;
                    last = y;
                }
        return std::make_pair(first, last);
    };
    ASSERT_GE(inkRows(1).first, 0);
    EXPECT_EQ(inkRows(0), inkRows(1));
}

TEST_F(MemoTest, EditOpeningACommentRecoloursTheLinesBelow)
{
    TQuillHTMLMemoStyler styler(Form);
    Memo->SetSyntaxStyles(&styler);
    Memo->Lines().Clear();
    for (int i = 0; i < 60; ++i) Memo->Lines().Add("<b>text</b>");
    TStyle before;
    Memo->GetLineStartStyle(45, before);
    EXPECT_FALSE(before.isComment);
    Memo->SetCurY(2);
    Memo->SetCurX(0);
    Memo->ClearSelection();
    Type("<!--");
    TStyle after;
    Memo->GetLineStartStyle(45, after);
    EXPECT_TRUE(after.isComment) << "the cached state below the edit is not reused";
}

TEST_F(MemoTest, WheelScrollBarsAndStrictMode)
{
    Memo->Lines().Clear();
    for (int i = 0; i < 100; ++i) Memo->Lines().Add("row " + std::to_string(i));
    backend::input::Pump();
    Memo->RefreshScrollBars(false);
    EXPECT_TRUE(Memo->VertScrollBar().Visible());
    backend::input::Wheel(*Memo, -120, {60, 60});
    EXPECT_EQ(Memo->TopLine(), 4) << "the wheel scrolls four lines";
    backend::input::Wheel(*Memo, 120, {60, 60});
    EXPECT_EQ(Memo->TopLine(), 0);

    Memo->Lines().Clear();
    Memo->Lines().Add("short");
    Memo->RefreshScrollBars(false);
    EXPECT_FALSE(Memo->VertScrollBar().Visible()) << "all lines fit";
    EXPECT_EQ(Memo->TopLine(), 0);

    Memo->Lines().Clear();
    for (int i = 0; i < 100; ++i) Memo->Lines().Add("row");
    Memo->SetScrollBars(ssNone);
    Memo->SetScrollMode(smStrict);
    Memo->SetCurY(0);
    Memo->SetCurY(80);
    EXPECT_EQ(Memo->TopLine(), 0) << "strict mode without a bar moves the caret instead of scrolling";
    EXPECT_LT(Memo->CurY(), 80);
}

TEST_F(MemoTest, DraggingTheThumbShowsTheRowInAHint)
{
    Memo->Lines().Clear();
    for (int i = 0; i < 100; ++i) Memo->Lines().Add("row");
    Memo->RefreshScrollBars(false);
    ASSERT_TRUE(Memo->VertScrollBar().Visible());
    Memo->SetScrollHint(true);
    std::string shown;
    Memo->OnScrollHint = [&](TObject*, int row, std::string& text) {
        text += " / " + std::to_string(row);
        shown = text;
    };
    int pos = 0;
    Memo->VertScrollBar().OnScroll(&Memo->VertScrollBar(), scTrack, pos);
    EXPECT_EQ(shown, "Row : 1 / 1");
    EXPECT_EQ(Memo->ScrollHintWindow().Caption(), "Row : 1 / 1");
    pos = 10;
    Memo->VertScrollBar().OnScroll(&Memo->VertScrollBar(), scTrack, pos);
    EXPECT_EQ(Memo->TopLine(), 10);
    Memo->VertScrollBar().OnScroll(&Memo->VertScrollBar(), scEndScroll, pos);
}

TEST_F(MemoTest, ACustomDrawStylerDrawsItsKeywordsInTheirCells)
{
    struct Drawer : TQuillHTMLMemoStyler {
        using TQuillHTMLMemoStyler::TQuillHTMLMemoStyler;
        std::vector<std::pair<std::string, int>> Drawn;
        void DrawKeyword(TCanvas& Canvas, const std::string& AKeyword, TRect& ARect) override
        {
            Drawn.emplace_back(AKeyword, ARect.Left);
            Canvas.Brush()->SetColor(clRed);
            Canvas.FillRect({ARect.Left, ARect.Top, ARect.Left + 4, ARect.Top + 4});
            ARect.Left += 4;
        }
    } styler(Form);
    styler.SetCustomDraw(true);
    Memo->SetSyntaxStyles(&styler);
    Memo->Lines().Clear();
    Memo->Lines().Add("<table>");
    Memo->SetActiveLine(-1);
    const TBitmap& shot = Snapshot(*Form);
    ASSERT_FALSE(styler.Drawn.empty());
    EXPECT_EQ(styler.Drawn.front().first, "table");
    const TRect cell = Memo->CharCellRect(1, 0);
    const TPoint origin = Memo->ClientToParent({cell.Left, cell.Top}, Form);
    EXPECT_EQ(const_cast<TBitmap&>(shot).Canvas()->Pixels(origin.X + 1, origin.Y + 1), clRed) << "the keyword is drawn where its first cell is";
}

TEST_F(MemoTest, KeysDoNotEditACollapsedRegionShownAsItsSummary)
{
    TQuillCustomMemoStyler styler(Form);
    TRegionDefinition* region = styler.RegionDefinitions().Add();
    region->SetIdentifier("region");
    region->SetShowComments(true);
    Memo->SetSyntaxStyles(&styler);
    SetText({"region first part", "  body", "end", "after"});
    Memo->CodeFolding().SetEnabled(true);
    ASSERT_TRUE(Memo->AddCodeFolding(0, 2));
    Memo->SetExpandNode(0, false);
    Memo->SetCurX(3);
    ASSERT_TRUE(Memo->CaretOnFoldedSummary());
    for (unsigned short key : {VK_DELETE, VK_BACK, VK_SPACE, VK_TAB, VK_INSERT}) Press(key);
    Type("x");
    EXPECT_EQ(Text(), "region first part|  body|end|after");
    EXPECT_FALSE(Memo->Overwrite()) << "Insert was dropped too";
    Memo->SetExpandNode(0, true);
    Memo->SetCurX(3);
    Type("x");
    EXPECT_EQ(Text(), "regxion first part|  body|end|after") << "an open region edits as usual";
    Memo->SetSyntaxStyles(nullptr);
}

namespace {

// A memo that counts the parts of lines its tokenizer reads, and their bytes.
class TCountingMemo : public TQuillMemo {
public:
    using TQuillMemo::TQuillMemo;
    bool WordIsURL(const std::string& S) const override
    {
        ++Parts;
        PartBytes += S.size();
        return TQuillMemo::WordIsURL(S);
    }
    mutable int Parts = 0;
    mutable size_t PartBytes = 0;
};

// The memo shows the end of a long line, with the HTML styler or plain; the rows are compared
// with a memo that paints the same text at the same place for the first time.
struct LongLineScreens {
    LongLineScreens(const std::string& Line, bool Styled)
    {
        for (TForm*& form : Forms) {
            form = new TForm(nullptr);
            form->SetBounds(10, 10, 400, 300);
        }
        Edited = new TCountingMemo(Forms[0]);
        Fresh = new TCountingMemo(Forms[1]);
        for (TQuillMemo* memo : {Edited, Fresh}) {
            memo->SetParent(memo->Owner() == Forms[0] ? Forms[0] : Forms[1]);
            memo->SetAlign(alClient);
            memo->SetHiddenCaret(true);
            if (Styled) memo->SetSyntaxStyles(new TQuillHTMLMemoStyler(memo->Owner()));
            memo->Lines().Clear();
            memo->Lines().Add(Line);
            memo->Lines().Add("after");
        }
        for (TForm* form : Forms) form->Show();
    }
    ~LongLineScreens()
    {
        for (TForm* form : Forms) delete form;
    }
    // Shows Line's end in both memos and tells whether their text areas look alike.
    bool AlikeAtTheEnd()
    {
        const std::string line = Edited->Lines().Strings(0);
        Fresh->Lines().SetStrings(0, line);
        for (TQuillMemo* memo : {Edited, Fresh}) {
            memo->SetCursor(memo::Length(line), 0);
            memo->SetLeftCol(memo::Length(line) - 30);
            memo->Invalidate();
        }
        TCanvas& a = *const_cast<TBitmap&>(Snapshot(*Forms[0])).Canvas();
        TCanvas& b = *const_cast<TBitmap&>(Snapshot(*Forms[1])).Canvas();
        const TRect area = Edited->TextAreaRect();
        for (int y = area.Top; y < area.Top + 2 * Edited->CellSize().H; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (a.Pixels(x, y) != b.Pixels(x, y)) return false;
        return true;
    }
    TForm* Forms[2] = {};
    TCountingMemo* Edited = nullptr;
    TCountingMemo* Fresh = nullptr;
};

} // namespace

// Far along a line of megabytes, typing and repainting read about one screen of the line, and
// an edit before the columns shown colours them as a first paint of the new text would: on a
// line of markup words, on the same markup as one word (no blank, quote or comma), styled and
// plain, and on a URL as long.
TEST(MemoLongLineTest, PaintingFarAlongALineReadsWhatItShowsAndFollowsEdits)
{
    backend::InstallHeadlessBackend();
    const struct {
        std::string Start, Piece;
        bool Styled;
    } cases[] = {{"", "<td class=\"x\">text &lt; 12</td> ", true},
                 {"", "<td>text&lt;12</td><b>x</b>0x1F", true},
                 {"", "<td>text&lt;12</td><b>x</b>0x1F", false},
                 {"http://", "example.org/a/b?x=12&amp;y=", true}};
    for (const auto& [start, piece, styled] : cases) {
        SCOPED_TRACE(start + piece + (styled ? ", styled" : ", plain"));
        std::string line = start;
        while (line.size() < 200'000) line += piece;
        LongLineScreens screens(line, styled);
        ASSERT_TRUE(screens.AlikeAtTheEnd());
        TCountingMemo& memo = *screens.Edited;
        memo.SetFocus();
        memo.Parts = 0;
        memo.PartBytes = 0;
        for (char ch : std::string("typed")) {
            memo.Perform(WM_CHAR, static_cast<WPARAM>(ch));
            Snapshot(*screens.Forms[0]);
            memo.Invalidate();
            Snapshot(*screens.Forms[0]);
        }
        EXPECT_LT(memo.Parts, 10'000) << "each paint reads the line from its start";
        EXPECT_LT(memo.PartBytes, line.size()) << "each paint reads the word from its start";
        EXPECT_TRUE(screens.AlikeAtTheEnd());
        // A comment opened near the start runs to the line's end, and the next line is in it.
        memo.Lines().SetStrings(0, "<!--" + memo.Lines().Strings(0));
        EXPECT_TRUE(screens.AlikeAtTheEnd());
        TStyle next;
        memo.GetLineStartStyle(1, next);
        EXPECT_EQ(next.isComment, styled);
        // Closed again far along, the end of the line is out of it.
        std::string closed = memo.Lines().Strings(0);
        closed.insert(closed.size() - 300, "-->");
        memo.Lines().SetStrings(0, closed);
        EXPECT_TRUE(screens.AlikeAtTheEnd());
        memo.GetLineStartStyle(1, next);
        EXPECT_FALSE(next.isComment);
    }
}

// Typing at the end of the longest line scrolls the text so that the caret keeps some columns
// of room before the right edge, as it does on any line.
TEST_F(MemoTest, TypingAtTheEndOfTheLongestLineKeepsRoomRightOfTheCaret)
{
    SetText({"short", "the longest line of the text"});
    for (int y : {0, 1}) {
        Memo->SetCursor(memo::Length(Memo->Lines().Strings(y)), y);
        Memo->ClearSelection();
        Memo->SetLeftCol(0);
        for (int i = 0; i < 120; ++i) {
            Type("x");
            ASSERT_LE(Memo->CurX(), Memo->VisibleRange(2) - 2) << "line " << y << ", letter " << i << ": the caret stands at the edge";
            ASSERT_GT(Memo->CurX(), Memo->LeftCol());
        }
    }
}

// End on a line far longer than the memo is wide scrolls so the caret shows at once, the
// first time as every time after, also where wide characters make the line take more cells than
// it has characters; Home brings the start back.
TEST_F(MemoTest, EndOnAVeryLongLineShowsItsEnd)
{
    for (const std::string piece : {"xy", "\u6771\u4EAC"}) {
        SCOPED_TRACE(piece);
        std::string line;
        for (int i = 0; i < 134'000; ++i) line += piece;
        Memo->Lines().Clear();
        Memo->Lines().Add("short");
        Memo->Lines().Add(line);
        Form->Update();
        Memo->SetCursor(0, 1);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first End" : "second End");
            Press(VK_END);
            Form->Update();
            EXPECT_EQ(Memo->CurX(), 268'000);
            const int caret = Memo->ClientColumnX(1, Memo->CurX());
            const TRect area = Memo->TextAreaRect();
            EXPECT_GE(caret, area.Left);
            EXPECT_LE(caret, area.Right) << "the caret shows";
            Press(VK_HOME);
            Form->Update();
            EXPECT_EQ(Memo->LeftCol(), 0);
        }
    }
}
