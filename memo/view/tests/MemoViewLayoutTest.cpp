// The view's geometry, its rewrap and its gutter snapshot with an owner of plain fields: no memo,
// no window.
#include "memo/view/MemoView.h"

#include "memo/MemoFolding.h"
#include "memo/MemoGutter.h"
#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "memo/MemoMarkers.h"
#include "memo/MemoStyler.h"
#include "memo/document/MemoDocument.h"
#include "memo/document/MemoFolds.h"
#include "memo/document/MemoMarks.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/ScrollBars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace memo;

namespace {

// The document's side: the lines, their folds and marks, with nothing to report.
class PlainDocument : public TFoldsOwner, public TMarksOwner {
public:
    TQuillMemoStrings& Lines() override { return document.Lines(); }
    TMemoDocument& Document() override { return document; }
    bool FoldingActive() override { return false; }
    const TQuillCustomMemoStyler* ActiveStyler() override { return nullptr; }
    int CaretLine() override { return 0; }
    void RegionsChanged() override {}
    void Repaint() override {}
    void NodeToggled(int, bool) override {}
    TQuillMarkerList& MarkerList() override { return markers; }
    void MarkerAdded(int, const std::string&) override {}
    void MarkerRemoved(int) override {}
    void RepaintGutter() override {}
    void RepaintLineRow(int, int) override {}
    void GoToLine(int, bool) override {}

    // Lines() and Document() both lead to this one object, so the folds, the marks and the view
    // work on the same lines.
    TMemoDocument document;
    TQuillMarkerList markers{nullptr};
};

// Holds in plain fields what the view reads and stores through its owner, so a test can set a
// value before a call and read the view's answer from the same field afterwards.
class PlainOwner : public TViewOwner {
public:
    // Fixes the numbers the geometry test counts on: a control of 400 by 200 pixels, with neither
    // scroll bars nor a border taking room from it.
    explicit PlainOwner(std::initializer_list<const char*> Text)
    {
        for (const char* line : Text) Lines().Add(line);
        control.SetBounds(0, 0, 400, 200);
        vert.SetVisible(false);
        horz.SetVisible(false);
        settings.BorderStyle = bsNone;
    }

    // The view's owner.
    TViewParts Parts() override
    {
        // The order has to follow the members of TViewParts, as the values are matched by
        // position; vert stands before horz.
        return {control, vert, horz, plain.document, folds, marks, font, gutter, activeLine, codeFolding, plain.markers, urlStyle};
    }
    void SetControlFont(const TFont&) override {}
    TQuillMemoStrings& Lines() override { return plain.document.Lines(); }
    void PutLine(int Line, const std::string& Text) override { Lines().SetStrings(Line, Text); }
    TViewSettings Settings() override { return settings; }
    TQuillCustomMemoStyler* ActiveStyler() override { return nullptr; }
    TQuillCustomMemoStyler* EffectiveStyler() override { return nullptr; }
    bool IsWordDelimiter(char32_t Ch) override { return Ch == U' '; }
    bool IsTokenDelimiter(char32_t Ch) override { return Ch == U' '; }
    bool WordIsURL(const std::string&) override { return false; }
    int TopLine() override { return topLine; }
    int LeftCol() override { return leftCol; }
    void StoreTopLine(int Value) override { topLine = Value; }
    void StoreLeftCol(int Value) override { leftCol = Value; }
    // Goes into the settings, so the next Settings() call already reports the new active line.
    void StoreActiveLine(int Value) override { settings.ActiveLine = Value; }
    int CaretX() override { return positions.Caret.X; }
    int CaretY() override { return positions.Caret.Y; }
    void SetCurX(int Value) override { positions.Caret.X = Value; }
    void SetCurY(int Value) override { positions.Caret.Y = Value; }
    void StoreCaret(int X, int Y) override { positions.Caret = {X, Y}; }
    TViewPositions Positions() override { return positions; }
    // Takes the whole set at once: Rewrap changes the copy it got from Positions() and stores it
    // back here after the lines have changed.
    void StorePositions(const TViewPositions& Value) override { positions = Value; }
    // Both ends are the caret, which makes the selection empty.
    void OrderedSelection(int& SX, int& SY, int& EX, int& EY) override
    {
        SX = EX = positions.Caret.X;
        SY = EY = positions.Caret.Y;
    }
    int SelStart() override { return 0; }
    int SelLength() override { return 0; }
    void SetSelStart(int) override {}
    void SetSelLength(int) override {}
    // Keeps RelayoutAfterWrap from calling UpdateCaret, as there is no window to show a caret in.
    bool CaretShown() override { return false; }
    void StoreCaretShown(bool) override {}
    bool Refreshing() override { return refreshing; }
    void StoreRefreshing(bool Value) override { refreshing = Value; }
    void UpdateMaxLength() override {}
    void ForgetMaxLength() override {}
    void TopLeftChanged() override {}
    void LineBkColor(int, TColor&) override {}
    bool DrawsGutterRows() override { return true; }
    TPrintedNumber PrintedNumber(int, int) override { return {}; }
    void PaintDropMark(TCanvas&) override {}

    TCustomControl control{nullptr};
    TScrollBar vert{nullptr}, horz{nullptr};
    PlainDocument plain;
    // The folds and the marks are built from plain, so they must be declared after it: members are
    // constructed in this order and destroyed in reverse.
    TMemoFolds folds{plain};
    TMemoMarks marks{plain};
    TViewSettings settings;
    TFont font;
    TQuillGutter gutter{nullptr};
    TQuillActiveLineSettings activeLine{nullptr};
    TCodeFolding codeFolding;
    TCharStyle urlStyle;
    int topLine = 0, leftCol = 0;
    TViewPositions positions;
    // True, so that RelayoutAfterWrap runs on past its early return to the scroll bars and the
    // caret scrolling.
    bool refreshing = true;
};

} // namespace

// The text area starts right of the gutter and the margin, and a point maps to the cell under
// it, counted from the top line and the first column shown.
TEST(MemoViewAlone, MapsPointsToCellsFromItsOwnersSettings)
{
    PlainOwner owner{"one", "two", "three"};
    owner.gutter.SetGutterWidth(30);
    owner.settings.Margin = 4;
    TMemoView view(owner);
    view.ApplyFont();
    const TCellSize cell = view.CellSize();
    // The expectations below multiply by the cell size; with a zero size different cells would
    // share one point.
    ASSERT_GT(cell.W, 0);
    ASSERT_GT(cell.H, 0);
    // No border: the area grows by two pixels on every side.
    const TRect area = view.TextAreaRect();
    // Gutter 30, two pixels, margin 4, less the two pixels gained without a border: 34.
    EXPECT_EQ(area.Left, 30 + 2 + 4 - 2);
    EXPECT_EQ(area.Top, 0);
    EXPECT_EQ(area.Right, 400);
    EXPECT_EQ(area.Bottom, 200);
    // Rows start one pixel down. With cells 8 wide and 16 high, column 2 of row 1 spans x 50 to 58
    // and y 17 to 33.
    EXPECT_EQ(view.CharCellRect(2, 1), (TRect{area.Left + 2 * cell.W, cell.H + 1, area.Left + 3 * cell.W, 2 * cell.H + 1}));
    // The top left pixel of that same rectangle, so the mapping has to lead back to column 2, row
    // 1.
    const TCellPos at = view.PointToCell(area.Left + 2 * cell.W, 1 + cell.H);
    EXPECT_EQ(at.X, 2);
    EXPECT_EQ(at.Y, 1);
    owner.topLine = 1;
    owner.leftCol = 3;
    const TFullPos pos = view.CharFromPos(area.Left + 2 * cell.W, 1 + cell.H);
    EXPECT_EQ(pos.LineNo, 2);
    EXPECT_EQ(pos.Pos, 5);
    // The width stays 30 while hidden, so the left edge must fall to 4 through the visibility
    // alone.
    owner.gutter.SetVisible(false);
    EXPECT_EQ(view.TextAreaRect().Left, 2 + 4 - 2) << "a hidden gutter takes no room";
}

// Cutting and joining lines keeps the caret and the selection on their text and moves the marks
// through the marks themselves; the gutter's rows number logical lines.
TEST(MemoViewAlone, RewrapsKeepingPositionsAndMarksOnTheirText)
{
    PlainOwner owner{"aa bb cc dd", "ee"};
    owner.settings.WordWrap = wwRightMargin;
    // The first line has 11 characters, one too many. Its words "aa ", "bb " and "cc " take 9,
    // below the room of 10, and "dd" is left for the next row.
    owner.settings.RightMargin = 10;
    // Between the two letters of "dd". After the cut the 9 characters of the first row come off,
    // which gives column 1 of row 1.
    owner.positions.Caret = {10, 0};
    owner.marks.SetBookmarks(0, 1);
    TMemoView view(owner);
    view.ApplyFont();
    view.UpdateWrap();
    ASSERT_EQ(owner.Lines().Count(), 3);
    EXPECT_EQ(owner.Lines().Strings(0), "aa bb cc ");
    EXPECT_EQ(owner.Lines().Strings(1), "dd");
    // This flag is what tells a continuation row from a new logical line; numbering and joining
    // both go by it.
    EXPECT_TRUE(IsLineWrapped(owner.Lines(), 1));
    EXPECT_EQ(owner.positions.Caret, (TPoint{1, 1}));
    EXPECT_EQ(owner.marks.Bookmarks(0), 2);

    // Each line's marks stand beside its first row: those of a continuation row too, and those of
    // the line after a cut one, which is two rows further down than its number.
    owner.marks.SetBookmarks(2, 0);
    // Set on the continuation row, as is the active line below, so both have to be carried to the
    // first row of the cut line to show.
    SetBreakPoint(owner.Lines(), 1, true);
    owner.settings.ActiveLine = 1;
    owner.activeLine.SetShowActiveLineIndicator(true);
    // Room for ten rows, more than the three lines, so the height does not limit the number of
    // gutter rows.
    owner.gutter.SetHeight(10 * view.CellSize().H);
    const TGutterSnapshot gutter = view.GutterSnapshot();
    // Stops here on a mismatch, since Rows[1] is read below.
    ASSERT_EQ(gutter.Rows.size(), 2u) << "the continuation row gets no number";
    EXPECT_EQ(gutter.Rows[0].Number, 0);
    EXPECT_EQ(gutter.Rows[0].Marks.Line, 0);
    EXPECT_TRUE(gutter.Rows[0].Marks.Bookmark);
    EXPECT_TRUE(gutter.Rows[0].Marks.BreakPoint) << "a mark on a continuation row";
    EXPECT_TRUE(gutter.Rows[0].Marks.ActiveArrow) << "the active line is the cut line";
    EXPECT_EQ(gutter.Rows[1].Number, 1);
    EXPECT_EQ(gutter.Rows[1].Marks.Line, 1);
    EXPECT_EQ(gutter.Rows[1].Y, 2 * view.CellSize().H);
    EXPECT_TRUE(gutter.Rows[1].Marks.Bookmark) << "the bookmark of the line after the cut one";
    EXPECT_FALSE(gutter.Rows[1].Marks.BreakPoint);
    EXPECT_FALSE(gutter.Rows[1].Marks.ActiveArrow);
    // Outside a paint a number is found as the first row of its logical line.
    EXPECT_EQ(view.LogicalLineStart(1), 2);
    // Lines past the end count on as single rows: 3 lines + 2 - 1 head line found after the first
    // - 1 = 3.
    EXPECT_EQ(view.LogicalLineStart(2), 3) << "past the last line";
    // The marks set for the gutter are taken away again, so that the join below starts with
    // bookmark 0 alone; -1 clears a bookmark.
    SetBreakPoint(owner.Lines(), 1, false);
    owner.activeLine.SetShowActiveLineIndicator(false);
    owner.marks.SetBookmarks(2, -1);

    // Placed on the "dd" row, which the join removes.
    owner.marks.SetBookmarks(1, 1);
    view.JoinWrappedLines();
    ASSERT_EQ(owner.Lines().Count(), 2);
    EXPECT_EQ(owner.Lines().Strings(0), "aa bb cc dd");
    EXPECT_EQ(owner.positions.Caret, (TPoint{10, 0}));
    EXPECT_EQ(owner.marks.Bookmarks(0), 1);
    EXPECT_EQ(owner.marks.Bookmarks(1), 0) << "a mark on a joined row goes with its text";
}
