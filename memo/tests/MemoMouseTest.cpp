// The mouse on the memo: caret placement, drag selection, Shift+click, double click, gutter and wheel.
#include "MemoFixture.h"

#include <vector>

namespace {

class MemoMouseTest : public MemoTest {
public:
    // The middle of the character cell at (column, row) of the view.
    TPoint Cell(int column, int row) const
    {
        TRect area = Memo->TextAreaRect();
        TCellSize size = Memo->CellSize();
        return {area.Left + size.W * column + size.W / 4, area.Top + size.H * row + size.H / 2};
    }
};

} // namespace

TEST_F(MemoMouseTest, ClickPlacesTheCaretAndVirtualSpaceStaysUnfilled)
{
    SetText({"first line", "ab", "third"});
    backend::input::Click(*Memo, Cell(3, 0));
    EXPECT_EQ(Caret(), std::make_pair(3, 0));
    backend::input::Click(*Memo, Cell(7, 1));
    EXPECT_EQ(Caret(), std::make_pair(7, 1)) << "past the end the caret stands in virtual space";
    EXPECT_EQ(Text(), "first line|ab|third") << "a click changes no text";
    backend::input::Click(*Memo, Cell(2, 9));
    EXPECT_EQ(Caret(), std::make_pair(2, 2)) << "below the text the last line takes the click";
    Memo->SetAutoExpand(false);
    backend::input::Click(*Memo, Cell(7, 1));
    EXPECT_EQ(Caret(), std::make_pair(2, 1)) << "without AutoExpand the caret stops at the line's end";
}

// Every pixel right of the gutter and left of the first character's middle puts the caret before
// that character, on a line of cells and on one of wide characters; the gutter keeps its own clicks.
TEST_F(MemoMouseTest, ClickLeftOfTheFirstCharacterGoesBeforeIt)
{
    SetText({"first line", "\u6771\u4EAC x", "third"});
    int gutterClicks = 0;
    Memo->OnGutterClick = [&](TObject*, int) { ++gutterClicks; };
    const TRect area = Memo->TextAreaRect();
    const int gutterEnd = Memo->Gutter().FullRect().Right;
    ASSERT_LT(gutterEnd, area.Left);
    for (int line : {0, 1}) {
        const int y = Cell(0, line).Y;
        const int middle = Memo->ClientColumnX(line, 0) + (Memo->ClientColumnX(line, 1) - Memo->ClientColumnX(line, 0)) / 2;
        for (int x = gutterEnd; x < middle; ++x) {
            backend::input::Click(*Memo, Cell(4, 2)); // away, so the next click is no double click
            backend::input::Click(*Memo, {x, y});
            EXPECT_EQ(Caret(), std::make_pair(0, line)) << "x " << x << " (the text starts at " << area.Left << ")";
        }
    }
    EXPECT_EQ(gutterClicks, 0);
    backend::input::Click(*Memo, {gutterEnd - 1, Cell(0, 1).Y});
    EXPECT_EQ(gutterClicks, 1) << "the gutter's last pixel is the gutter's";
}

TEST_F(MemoMouseTest, DraggingSelectsAndShiftClickExtends)
{
    SetText({"hello world", "second line"});
    backend::input::HandleMouseDown(*Memo, Cell(6, 0));
    backend::input::HandleMouseMove(*Memo, Cell(8, 0), {ssLeft});
    backend::input::HandleMouseMove(*Memo, Cell(6, 1), {ssLeft});
    backend::input::HandleMouseUp(*Memo, Cell(6, 1));
    EXPECT_EQ(Memo->Selection(), "world\r\nsecond");
    EXPECT_EQ(Caret(), std::make_pair(6, 1));
    backend::input::HandleMouseDown(*Memo, Cell(2, 0), 0, {ssShift});
    backend::input::HandleMouseUp(*Memo, Cell(2, 0), 0, {ssShift});
    EXPECT_EQ(Memo->Selection(), "llo ") << "Shift+click moves the end and keeps the anchor";
    // A press inside the selection that does not move only places the caret.
    backend::input::Click(*Memo, Cell(4, 0));
    EXPECT_EQ(Memo->Selection(), "");
    EXPECT_EQ(Caret(), std::make_pair(4, 0));
    // Dragging back over the line's end stops at its last character.
    backend::input::HandleMouseDown(*Memo, Cell(2, 1));
    backend::input::HandleMouseMove(*Memo, Cell(3, 1), {ssLeft});
    backend::input::HandleMouseMove(*Memo, Cell(30, 0), {ssLeft});
    backend::input::HandleMouseUp(*Memo, Cell(30, 0));
    EXPECT_EQ(Memo->Selection(), "\r\nse");
    Type("X");
    EXPECT_EQ(Text(), "hello worldXcond line") << "typing replaces the dragged selection";
}

TEST_F(MemoMouseTest, DoubleClickSelectsTheWord)
{
    SetText({"say \"hello there\" now"});
    backend::input::DoubleClick(*Memo, Cell(7, 0));
    EXPECT_EQ(Memo->Selection(), "hello");
    EXPECT_EQ(Caret(), std::make_pair(7, 0)) << "the caret stays where the first click put it";
    backend::input::DoubleClick(*Memo, Cell(4, 0));
    EXPECT_EQ(Memo->Selection(), "") << "a delimiter has no word";
}

// A double click, Ctrl+Left/Right and a whole-word search agree on what a word is: the underscore
// joins, punctuation separates (Chinese and Japanese punctuation too), and kanji, hiragana and
// katakana make words of their own.
TEST_F(MemoMouseTest, DoubleClickWordMovesAndWholeWordSearchShareOneWordRule)
{
    struct Case {
        const char* Name;
        const char* Line;
        std::vector<int> Stops; // the columns Ctrl+Right stops at from the line's start, in turn
        int Clicked;            // a double click on this column selects Word, which starts at WordAt
        const char* Word;
        int WordAt;
        const char* Part; // a part of a word that a whole-word search does not find
    } cases[] = {
        {"underscore", "foo_bar baz.qux", {8, 12, 15}, 5, "foo_bar", 0, "bar"},
        {"Chinese", "\u4E2D\u6587\u6587\u672C\uFF0C\u8FD9\u662F\u3002", {5, 8}, 1, "\u4E2D\u6587\u6587\u672C", 0, "\u6587\u672C"},
        {"Japanese", "\u65E5\u672C\u306E\u30C6\u30AD\u30B9\u30C8\u3067\u3059\u3002\u30AB\u30CA", {2, 3, 7, 10, 12}, 4,
         "\u30C6\u30AD\u30B9\u30C8", 3, "\u65E5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetText({c.Line});
        std::vector<int> stops, back;
        for (size_t i = 0; i < c.Stops.size(); ++i) {
            Press(VK_RIGHT, {ssCtrl});
            stops.push_back(Memo->CurX());
        }
        EXPECT_EQ(stops, c.Stops);
        for (size_t i = 0; i < c.Stops.size(); ++i) {
            Press(VK_LEFT, {ssCtrl});
            back.push_back(Memo->CurX());
        }
        std::vector<int> stopsBack(c.Stops.rbegin() + 1, c.Stops.rend());
        stopsBack.push_back(0);
        EXPECT_EQ(back, stopsBack) << "Ctrl+Left stops where Ctrl+Right does";

        const int x = (Memo->ClientColumnX(0, c.Clicked) + Memo->ClientColumnX(0, c.Clicked + 1)) / 2;
        backend::input::DoubleClick(*Memo, {x, Cell(0, 0).Y});
        EXPECT_EQ(Memo->Selection(), c.Word);

        for (const auto& [search, want] : {std::pair{c.Part, -1}, std::pair{c.Word, c.WordAt}}) {
            Memo->SetCurX(0);
            Memo->ClearSelection();
            EXPECT_EQ(Memo->FindText(search, {frDown, frWholeWord}), want) << search;
        }
    }
    SetText({"foo_bar foo"});
    Memo->SetCurX(4);
    Memo->ClearSelection();
    EXPECT_EQ(Memo->FindText("bar", {frDown, frWholeWord}), -1) << "the characters left of the caret still join the word";
}

TEST_F(MemoMouseTest, GutterClickAndWheel)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) lines.push_back("line " + std::to_string(i));
    Memo->Lines().Clear();
    for (const std::string& line : lines) Memo->Lines().Add(line);
    int clicked = -1;
    Memo->OnGutterClick = [&](TObject*, int line) { clicked = line; };
    TRect area = Memo->TextAreaRect();
    backend::input::Click(*Memo, {area.Left / 2, area.Top + Memo->CellSize().H * 3 + 2});
    EXPECT_EQ(clicked, 3);
    backend::input::Wheel(*Memo, -120, Cell(1, 1));
    EXPECT_EQ(Memo->TopLine(), 4);
    backend::input::Wheel(*Memo, 120, Cell(1, 1));
    EXPECT_EQ(Memo->TopLine(), 0);
    // A drag below the view scrolls down with the caret.
    backend::input::HandleMouseDown(*Memo, Cell(0, 0));
    backend::input::HandleMouseMove(*Memo, Cell(0, 1), {ssLeft});
    backend::input::HandleMouseMove(*Memo, {Cell(0, 0).X, Memo->Height() + 40}, {ssLeft});
    backend::input::HandleMouseUp(*Memo, {Cell(0, 0).X, Memo->Height() + 40});
    EXPECT_GT(Memo->TopLine(), 0);
    EXPECT_GT(Memo->CurY(), Memo->VisibleLineCount() - 1);
}
