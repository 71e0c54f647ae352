// Markers and numbered bookmarks: the memo's operations, their errors, and marks following line edits.
#include "MemoFixture.h"

#include "memo/MemoLineAttributes.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Clipboard.h"

namespace {

std::vector<int> MarkerLines(const TQuillMemo& memo)
{
    std::vector<int> lines;
    for (int i = 0; i < memo.MarkerCount(); ++i) lines.push_back(memo.MarkerList().Markers().Items(i)->LineNumber());
    return lines;
}

void ExpectMessage(const std::function<void()>& call, const std::string& message)
{
    try {
        call();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

} // namespace

TEST_F(MemoTest, MarkersAddOncePerLineAndNavigate)
{
    SetText({"a", "b", "c", "d", "e", "f"});
    int added = 0;
    Memo->OnMarkerAdded = [&](int, const std::string&) { ++added; };
    Memo->AddMarker(3, 0);
    Memo->AddMarker(3, 0);
    EXPECT_EQ(Memo->MarkerCount(), 1);
    EXPECT_EQ(added, 2) << "the event fires for every call";
    Memo->AddMarker(5, 2, "five");
    Memo->GoToMarkerName("five");
    EXPECT_EQ(Caret(), std::make_pair(0, 5));
    Memo->GoToMarker(0);
    EXPECT_EQ(Caret(), std::make_pair(0, 3));
    ExpectMessage([&] { Memo->GoToMarker(-1); }, "Invalid marker index");
    ExpectMessage([&] { Memo->GoToMarker(2); }, "Invalid marker index");
    ExpectMessage([&] { Memo->GoToMarkerName("six"); }, "Marker name not found");
    TQuillMarkers copy(nullptr);
    EXPECT_TRUE(Memo->GetMarkers(copy));
    EXPECT_EQ(copy.Count(), 2);
    Memo->RemoveMarker(3);
    EXPECT_EQ(MarkerLines(*Memo), std::vector<int>{5});
    Memo->ClearAllMarkers();
    EXPECT_FALSE(Memo->HasMarkers());
}

TEST_F(MemoTest, MarksFollowTheirLinesThroughEdits)
{
    SetText({"l0", "l1", "l2", "l3", "l4", "l5", "l6"});
    Memo->AddMarker(2, 0);
    Memo->AddMarker(5, 0);
    Memo->SetBookmarks(1, 5);
    Memo->SetCurY(2);
    Memo->SetCurX(2);
    Press(VK_RETURN);
    EXPECT_EQ(MarkerLines(*Memo), (std::vector<int>{2, 6})) << "the line after the break moves down";
    EXPECT_EQ(Memo->Bookmarks(1), 6);
    Press(VK_BACK);
    EXPECT_EQ(MarkerLines(*Memo), (std::vector<int>{2, 5})) << "joining the line back moves them up";
    EXPECT_EQ(Memo->Bookmarks(1), 5);
    // A pasted block and a deleted block of lines move the marks below them.
    Memo->SetCurY(0);
    Memo->SetCurX(0);
    Memo->ClearSelection();
    Memo->InsertText("x\r\ny\r\n");
    EXPECT_EQ(MarkerLines(*Memo), (std::vector<int>{4, 7}));
    EXPECT_EQ(Memo->Bookmarks(1), 7);
    EXPECT_EQ(Memo->Lines().Strings(7), "l5");
    Memo->Undo();
    EXPECT_EQ(MarkerLines(*Memo), (std::vector<int>{2, 5}));
    // Deleting the marked line removes its marker; the one below moves up.
    Memo->SetCurY(2);
    Memo->DeleteLine();
    EXPECT_EQ(MarkerLines(*Memo), std::vector<int>{4});
    EXPECT_EQ(Memo->Lines().Strings(4), "l5");
}

// Whole lines cut just above a bookmarked line: that line is not deleted and keeps its
// bookmark, slot and flag, through the cut and its undo.
TEST_F(MemoTest, ABookmarkedLineBelowCutLinesKeepsItsBookmark)
{
    SetText({"l0", "l1", "l2", "l3", "l4"});
    Memo->SetBookmarks(2, 3);
    Memo->SetCurY(3);
    Press(VK_HOME);
    Press(VK_UP, {ssShift});
    Press(VK_UP, {ssShift});
    Memo->DeleteSelection();
    ASSERT_EQ(Text(), "l0|l3|l4");
    EXPECT_EQ(Memo->Bookmarks(2), 1);
    EXPECT_TRUE(memo::Bookmark(Memo->Lines(), 1)) << "the gutter shows it on its line";
    Memo->SetCurY(0);
    Memo->GotoBookmark(2);
    EXPECT_EQ(Memo->CurY(), 1);
    Memo->Undo();
    ASSERT_EQ(Text(), "l0|l1|l2|l3|l4");
    EXPECT_EQ(Memo->Bookmarks(2), 3);
    EXPECT_TRUE(memo::Bookmark(Memo->Lines(), 3));
    EXPECT_FALSE(memo::Bookmark(Memo->Lines(), 1));
}

// The lines an edit removes take their bookmarks, markers and folded regions with them; undoing
// the edit puts them back on the lines it brings back, and redoing it takes them again. Bookmark 4
// and marker "m3" stand on l3 inside region l3 to l5, shown folded; bookmark 7 and "m8" on l8.
TEST_F(MemoTest, UndoPutsBackTheBookmarksAndFoldsOfRemovedLines)
{
    struct Row {
        const char* Name;
        std::function<void()> Edit;
        bool RegionGoes;
    };
    auto select = [&](int FromX, int FromY, int ToX, int ToY) {
        Memo->SetCursor(FromX, FromY);
        Memo->ClearSelection();
        Memo->SetCursor(ToX, ToY);
        Memo->ExtendSelectionToCaret();
    };
    const Row rows[] = {
        {"whole lines cut", [&] { select(0, 2, 0, 6); Memo->CutToClipBoard(); }, true},
        {"from inside a line to inside another", [&] { select(1, 2, 1, 6); Memo->DeleteSelection(); }, true},
        {"everything typed over", [&] { Memo->SelectAll(); Type("x"); }, true},
        {"the bookmarked line deleted", [&] { Memo->SetCursor(0, 3); Memo->DeleteLine(); }, false},
    };
    const char* const text = "l0|l1|l2|l3|l4|l5|l6|l7|l8|l9";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SetText({"l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9"});
        Memo->CodeFolding().SetEnabled(true);
        ASSERT_TRUE(Memo->AddCodeFolding(3, 5));
        Memo->SetExpandNode(3, false);
        Memo->SetBookmarks(4, 3);
        Memo->SetBookmarks(7, 8);
        Memo->ClearAllMarkers();
        Memo->AddMarker(3, 0, "m3");
        Memo->AddMarker(8, 0, "m8");
        auto markerLine = [&](const std::string& Name) {
            const TQuillMarkers& markers = Memo->MarkerList().Markers();
            for (int i = 0; i < markers.Count(); ++i)
                if (markers.Items(i)->Text() == Name) return markers.Items(i)->LineNumber();
            return -1;
        };
        row.Edit();
        ASSERT_NE(Text(), text);
        EXPECT_EQ(Memo->Bookmarks(4), -1);
        EXPECT_EQ(markerLine("m3"), -1);
        if (row.RegionGoes) { EXPECT_FALSE(Memo->IsNode(3)); }
        for (int pass = 0; pass < 2; ++pass) {
            while (Memo->CanUndo()) Memo->Undo();
            ASSERT_EQ(Text(), text);
            EXPECT_EQ(Memo->Bookmarks(4), 3);
            EXPECT_TRUE(memo::Bookmark(Memo->Lines(), 3)) << "the gutter shows it";
            EXPECT_EQ(Memo->Bookmarks(7), 8);
            EXPECT_EQ(markerLine("m3"), 3) << "the marker comes back with its line";
            EXPECT_EQ(markerLine("m8"), 8);
            if (row.RegionGoes) {
                EXPECT_EQ(Memo->RegionEndLine(3), 5);
                EXPECT_FALSE(Memo->GetExpandNode(3)) << "folded as it was";
            }
            while (Memo->CanRedo()) Memo->Redo();
            EXPECT_EQ(Memo->Bookmarks(4), -1) << "redone, the edit takes it again";
            EXPECT_EQ(markerLine("m3"), -1);
        }
    }
    // A slot set again since the removal keeps its new line.
    SetText({"l0", "l1", "l2"});
    Memo->SetBookmarks(4, 1);
    Memo->SetCursor(0, 1);
    Memo->DeleteLine();
    Memo->SetBookmarks(4, 0);
    Memo->Undo();
    EXPECT_EQ(Memo->Bookmarks(4), 0);
}

// Joining a line to the one above (Delete at the end of that one, Backspace at the start of this
// one) takes its text there, and its bookmark follows; undoing the join puts the bookmark back on
// the line split off again, and redoing moves it again. Bookmark 4 stands on line 2, bookmark 6
// on line 3, bookmark 5 on line 1, which stays; two joins in a row make one step.
TEST_F(MemoTest, BookmarksFollowAJoinedLineAndComeBackWithItsUndo)
{
    struct Row {
        const char* Name;
        std::initializer_list<const char*> Lines;
        std::function<void()> Join;
        const char* Joined;
        int Slot4, Slot6;
    };
    const Row rows[] = {
        {"Delete at the end of line 1", {"l0", "l1", "l2", "l3", "l4"}, [&] { Memo->SetCursor(2, 1); Press(VK_DELETE); }, "l0|l1l2|l3|l4", 1, 2},
        {"Backspace at the start of line 2", {"l0", "l1", "l2", "l3", "l4"}, [&] { Memo->SetCursor(0, 2); Press(VK_BACK); }, "l0|l1l2|l3|l4", 1, 2},
        {"two Deletes at the end of line 1", {"l0", "l1", "", "", "l4"}, [&] { Memo->SetCursor(2, 1); Press(VK_DELETE); Press(VK_DELETE); }, "l0|l1|l4", 1, 1},
        {"two Backspaces at the start of line 3", {"l0", "l1", "", "", "l4"}, [&] { Memo->SetCursor(0, 3); Press(VK_BACK); Press(VK_BACK); }, "l0|l1|l4", 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SetText(row.Lines);
        const std::string before = Text();
        Memo->SetBookmarks(4, 2);
        Memo->SetBookmarks(6, 3);
        Memo->SetBookmarks(5, 1);
        row.Join();
        EXPECT_EQ(Memo->Bookmarks(5), 1);
        ASSERT_EQ(Text(), row.Joined);
        EXPECT_EQ(Memo->Bookmarks(4), row.Slot4);
        EXPECT_EQ(Memo->Bookmarks(6), row.Slot6);
        EXPECT_TRUE(memo::Bookmark(Memo->Lines(), row.Slot4)) << "the gutter shows it where it went";
        for (int pass = 0; pass < 2; ++pass) {
            while (Memo->CanUndo()) Memo->Undo();
            ASSERT_EQ(Text(), before);
            EXPECT_EQ(Memo->Bookmarks(4), 2);
            EXPECT_EQ(Memo->Bookmarks(6), 3);
            EXPECT_TRUE(memo::Bookmark(Memo->Lines(), 2));
            EXPECT_TRUE(memo::Bookmark(Memo->Lines(), 3));
            EXPECT_EQ(Memo->Bookmarks(5), 1) << "the line joined onto keeps its own";
            EXPECT_TRUE(memo::Bookmark(Memo->Lines(), 1));
            while (Memo->CanRedo()) Memo->Redo();
            ASSERT_EQ(Text(), row.Joined);
            EXPECT_EQ(Memo->Bookmarks(4), row.Slot4) << "redone, the join moves it again";
            EXPECT_EQ(Memo->Bookmarks(6), row.Slot6);
        }
    }
}

// Bookmarks set on pasted lines go when the paste is undone and come back when it is redone.
TEST_F(MemoTest, RedoingAPastePutsBackTheBookmarksOfItsLines)
{
    struct Row {
        const char* Name;
        int X;
    };
    for (const Row& row : {Row{"whole lines at a line's start", 0}, Row{"inside a line", 1}}) {
        SCOPED_TRACE(row.Name);
        SetText({"l0", "l1", "l2"});
        Memo->SetBookmarks(1, 2);
        Clipboard()->SetAsText("p0\np1\n");
        Memo->SetCursor(row.X, 1);
        Memo->ClearSelection();
        Memo->PasteFromClipBoard();
        const std::string pasted = Text();
        ASSERT_EQ(pasted, row.X == 0 ? "l0|p0|p1|l1|l2" : "l0|lp0|p1|1|l2");
        Memo->SetBookmarks(3, 2);
        Memo->Undo();
        ASSERT_EQ(Text(), "l0|l1|l2");
        EXPECT_EQ(Memo->Bookmarks(3), -1);
        EXPECT_EQ(Memo->Bookmarks(1), 2);
        Memo->Redo();
        ASSERT_EQ(Text(), pasted);
        EXPECT_EQ(Memo->Bookmarks(3), 2);
        EXPECT_TRUE(memo::Bookmark(Memo->Lines(), 2));
        EXPECT_EQ(Memo->Bookmarks(1), 4);
    }
}

TEST_F(MemoTest, BookmarkSlotsAndFlags)
{
    SetText({"a", "b", "c", "d", "e", "f", "g", "h"});
    Memo->SetBookmarks(2, 5);
    Memo->SetBookmarks(2, 7);
    EXPECT_FALSE(memo::Bookmark(Memo->Lines(), 5));
    EXPECT_TRUE(memo::Bookmark(Memo->Lines(), 7));
    ExpectMessage([&] { Memo->Bookmarks(10); }, "Invalid bookmark index");
    ExpectMessage([&] { Memo->SetBookmarks(-1, 0); }, "Invalid bookmark index");
    Memo->GotoBookmark(3);
    EXPECT_EQ(Caret(), std::make_pair(0, 0)) << "an unset slot goes nowhere";
    Memo->GotoBookmark(2);
    EXPECT_EQ(Caret(), std::make_pair(0, 7));
    EXPECT_TRUE(Memo->HasBookmarks());
    Memo->ClearBookmarks();
    EXPECT_FALSE(Memo->HasBookmarks());
    EXPECT_FALSE(memo::Bookmark(Memo->Lines(), 7));
}

TEST_F(MemoTest, MarkerImagesDrawInTheGutter)
{
    SetText({"a", "b"});
    TImageList images(8, 8);
    TBitmap red;
    red.SetSize(8, 8);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 8, 8});
    images.AddMasked(&red, clWhite);
    Memo->MarkerList().SetMarkerImageList(&images);
    Memo->AddMarker(1, 0);
    backend::input::Pump();
    Form->Update();
    const TBitmap& surface = Form->Surface();
    TPoint origin = Memo->ClientToParent({0, 0}, Form);
    auto isRed = [&](int x, int y) {
        const TRGBQuad& p = surface.ScanLine(origin.Y + y)[origin.X + x];
        return p.rgbRed > 200 && p.rgbGreen < 60 && p.rgbBlue < 60;
    };
    int x = Memo->Gutter().Left() + 3, top = Memo->TextAreaRect().Top;
    EXPECT_TRUE(isRed(x, top + Memo->CellSize().H + 4)) << "the marker's image on its row";
    EXPECT_FALSE(isRed(x, top + 4));
    // The image's pixels of ImageTransparentColor let the gutter show through.
    Memo->MarkerList().SetImageTransparentColor(clRed);
    Memo->Invalidate();
    Form->Update();
    EXPECT_FALSE(isRed(x, top + Memo->CellSize().H + 4));
}

// On lines of wide characters the error wave and the block mark's line lie under the columns
// they name, and the horizontal scroll range reaches the end of the widest line painted.
TEST_F(MemoTest, MarksAndTheScrollRangeFollowWideCharacters)
{
    const std::string wide = "\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x97\xA5\xE6\x9C\xAC"; // four wide characters
    std::string longLine;
    for (int i = 0; i < 40; ++i) longLine += wide;
    SetText({(wide + " end").c_str(), (wide + " end").c_str(), longLine.c_str()});
    Memo->SetCurY(2);
    Memo->SetError(0, 5, 3);
    Memo->SetBlockStartMark(1, 5, 3);
    Memo->SetBlockLineColor(clRed);
    backend::input::Pump();
    Form->Update();
    const TBitmap& surface = Form->Surface();
    TPoint origin = Memo->ClientToParent({0, 0}, Form);
    const TCellSize cell = Memo->CellSize();
    // Red pixels in the bottom rows of a line's row between client x From and To.
    auto redUnder = [&](int Line, int From, int To) {
        int count = 0;
        const int top = Memo->TextAreaRect().Top + Line * cell.H;
        for (int x = From; x < To; ++x)
            for (int y = top + cell.H - 5; y <= top + cell.H; ++y) {
                const TRGBQuad& p = surface.ScanLine(origin.Y + y)[origin.X + x];
                count += TColor(p.rgbRed | p.rgbGreen << 8 | p.rgbBlue << 16) == clRed;
            }
        return count;
    };
    for (int line : {0, 1}) {
        const int endLeft = Memo->ClientColumnX(line, 5), endRight = Memo->ClientColumnX(line, 8);
        ASSERT_GT(endLeft, Memo->TextAreaRect().Left + 5 * cell.W) << "wide characters take more than a cell";
        EXPECT_GT(redUnder(line, endLeft + 1, endRight - 1), 0) << "line " << line << ": the mark is under \"end\"";
        EXPECT_EQ(redUnder(line, Memo->TextAreaRect().Left + 5 * cell.W, endLeft - 1), 0)
            << "line " << line << ": and not under the cells \"end\" would take among narrow characters";
    }
    EXPECT_GE(Memo->HorzScrollBar().Max(), Memo->ColumnX(2, 160) / cell.W) << "the range counts the cells the wide line takes";
    EXPECT_GT(Memo->HorzScrollBar().Max(), 160);
}

TEST_F(MemoTest, BlockMarksPaintTheirWordAndUnderline)
{
    SetText({"begin x", "end"});
    Memo->SetCurY(1);
    Memo->SetBlockStartMark(0, 0, 5);
    Memo->SetBlockLineColor(clRed);
    backend::input::Pump();
    Form->Update();
    const TBitmap& surface = Form->Surface();
    TPoint origin = Memo->ClientToParent({0, 0}, Form);
    auto pixel = [&](int x, int y) {
        const TRGBQuad& p = surface.ScanLine(origin.Y + y)[origin.X + x];
        return TColor(p.rgbRed | p.rgbGreen << 8 | p.rgbBlue << 16);
    };
    TRect area = Memo->TextAreaRect();
    TCellSize cell = Memo->CellSize();
    EXPECT_EQ(pixel(area.Left + 5 * cell.W + cell.W / 2, area.Top + 3), clAqua) << "the block word's background";
    EXPECT_EQ(pixel(area.Left + 2 * cell.W, area.Top + 1 + cell.H - 2), clRed) << "the line under the mark";
    EXPECT_NE(pixel(area.Left + 5 * cell.W + cell.W / 2, area.Top + cell.H + 3), clAqua) << "the next line is plain";
    Memo->SetBlockShow(false);
    Memo->Invalidate();
    backend::input::Pump();
    Form->Update();
    EXPECT_NE(pixel(area.Left + 5 * cell.W + cell.W / 2, area.Top + 3), clAqua);
}

// A line removed above the last one moves the last line's bookmark and marker up with it, and
// its Undo moves them back down.
TEST_F(MemoTest, MarksOnTheLastLineFollowItWhenALineAboveGoes)
{
    SetText({"l0", "l1", "l2", "l3"});
    Memo->SetBookmarks(0, 3);
    Memo->AddMarker(3, 0, "last");
    Memo->SetCursor(0, 1);
    Memo->DeleteLine();
    ASSERT_EQ(Text(), "l0|l2|l3");
    EXPECT_EQ(Memo->Bookmarks(0), 2);
    EXPECT_EQ(Memo->MarkerList().Markers().Items(0)->LineNumber(), 2);
    Memo->Undo();
    ASSERT_EQ(Text(), "l0|l1|l2|l3");
    EXPECT_EQ(Memo->Bookmarks(0), 3);
    EXPECT_EQ(Memo->MarkerList().Markers().Items(0)->LineNumber(), 3);
}
