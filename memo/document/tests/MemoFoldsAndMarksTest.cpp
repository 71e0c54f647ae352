// The folding regions and the marks on lines with an owner of plain fields that writes down what
// they report: no memo, no window.
#include "memo/document/MemoFolds.h"
#include "memo/document/MemoMarks.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "memo/MemoMarkers.h"
#include "memo/document/MemoDocument.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace memo;

namespace {

// Plays the memo for both keepers at once, so one object can be handed to TMemoFolds and to
// TMemoMarks. Its answers come from plain fields that a test may change between calls. Each report
// goes into Log in order of arrival, and the tests compare the whole sequence, so a report too
// many fails as surely as one missing.
class RecordingOwner : public TFoldsOwner, public TMarksOwner {
public:
    explicit RecordingOwner(int LineCount)
    {
        for (int i = 0; i < LineCount; ++i) document.Lines().Add("line " + std::to_string(i));
    }

    TQuillMemoStrings& Lines() override { return document.Lines(); }
    TMemoDocument& Document() override { return document; }
    bool FoldingActive() override { return folding; }
    // Without a styler, the regions in these tests come only from AddCodeFolding or from the line
    // objects themselves.
    const TQuillCustomMemoStyler* ActiveStyler() override { return nullptr; }
    int CaretLine() override { return caretLine; }
    void RegionsChanged() override { Log.push_back("regions"); }
    void Repaint() override { Log.push_back("repaint"); }
    void NodeToggled(int Index, bool Expanded) override
    {
        Log.push_back((Expanded ? "expanded " : "collapsed ") + std::to_string(Index));
    }

    TQuillMarkerList& MarkerList() override { return markers; }
    void MarkerAdded(int Line, const std::string& Text) override { Log.push_back("marker +" + std::to_string(Line) + " " + Text); }
    void MarkerRemoved(int Line) override { Log.push_back("marker -" + std::to_string(Line)); }
    void RepaintGutter() override { Log.push_back("gutter"); }
    void RepaintLineRow(int Line, int Below) override
    {
        Log.push_back("row " + std::to_string(Line) + "+" + std::to_string(Below));
    }
    // The " top" suffix tells a bookmark jump ("go 1 top") from a marker jump ("go 5").
    void GoToLine(int Line, bool ToTop) override { Log.push_back("go " + std::to_string(Line) + (ToTop ? " top" : "")); }

    TMemoDocument document;
    TQuillMarkerList markers{nullptr};
    bool folding = true;
    int caretLine = 0;
    std::vector<std::string> Log;
};

} // namespace

// Lines 1-4 hold a region with 2-3 inside it; collapsing the outer one leaves rows 0, 1, 5.
TEST(MemoFolds, KeepRegionsInTheLinesAndReportEachChange)
{
    RecordingOwner owner(7);
    TMemoFolds folds(owner);

    EXPECT_TRUE(folds.AddCodeFolding(1, 4));
    EXPECT_TRUE(folds.AddCodeFolding(2, 3));
    EXPECT_FALSE(folds.AddCodeFolding(1, 5)) << "a line opens one region";
    EXPECT_FALSE(folds.AddCodeFolding(5, 5));
    EXPECT_EQ(owner.document.FoldingNodeCount(), 2);
    EXPECT_EQ(folds.RegionEndLine(1), 4);
    EXPECT_EQ(folds.RegionEndLine(2), 3);

    folds.SetExpandNode(1, false);
    // The second call changes nothing and must stay silent: the log has one "collapsed 1".
    folds.SetExpandNode(1, false);
    EXPECT_FALSE(folds.GetExpandNode(1));
    EXPECT_EQ(folds.DisplayRowFromLine(5), 2);
    EXPECT_EQ(folds.DisplayRowFromLine(3), 1) << "a hidden line shows at its region's row";
    EXPECT_EQ(folds.LineFromDisplayRow(2), 5);

    // Going to a line inside opens the regions around it.
    folds.ExpandEnclosingNodes(3);
    EXPECT_TRUE(folds.GetExpandNode(1));

    folds.RemoveAllCodeFolding();
    EXPECT_EQ(owner.document.FoldingNodeCount(), 0);
    EXPECT_FALSE(folds.IsNode(1));
    EXPECT_EQ(owner.Log, (std::vector<std::string>{"regions", "regions", "collapsed 1", "expanded 1", "repaint"}));
}

// The rows shown follow every change of the lines or of their regions, however the change is
// made, without a call to say so: each answer is checked against a count of the rows shown.
TEST(MemoFolds, DisplayRowsFollowEveryChangeOfLinesAndRegions)
{
    RecordingOwner owner(12);
    TMemoFolds folds(owner);
    TQuillMemoStrings& lines = owner.document.Lines();
    // Counts the rows the slow way, from the regions alone, and compares both directions of the
    // mapping with that count. With 2-5 collapsed among 12 lines the rows start at 0, 1, 2, 6 and
    // so on to 11, nine rows in all.
    auto expectRowsCounted = [&](const char* After) {
        SCOPED_TRACE(After);
        std::vector<int> starts;
        for (int i = 0; i < lines.Count(); ++i) {
            starts.push_back(i);
            // Jumps to the region's last line, and the loop's own step then reaches the line after
            // it. The maximum keeps the loop from running backwards should the end come out before
            // the start.
            if (folds.IsNode(i) && !folds.GetExpandNode(i)) i = std::max(folds.RegionEndLine(i), i);
        }
        for (int row = 0; row < static_cast<int>(starts.size()); ++row) EXPECT_EQ(folds.LineFromDisplayRow(row), starts[row]);
        for (int line = 0, row = -1; line < lines.Count(); ++line) {
            if (row + 1 < static_cast<int>(starts.size()) && starts[row + 1] == line) ++row;
            EXPECT_EQ(folds.DisplayRowFromLine(line), row) << "line " << line;
        }
    };
    ASSERT_TRUE(folds.AddCodeFolding(2, 5));
    expectRowsCounted("a region added, open");
    folds.SetExpandNode(2, false);
    expectRowsCounted("collapsed");
    // The collapsed region moves to 3-6 here, and nothing is said to the folds about it.
    lines.Insert(0, "new first line");
    expectRowsCounted("a line inserted above");
    lines.Delete(0);
    lines.Delete(0);
    expectRowsCounted("two lines deleted above");
    // Writes a collapsed region 8-9 without AddCodeFolding: 8 opens it, 9 ends one region. With
    // 1-4 still collapsed, the 11 lines left show as seven rows.
    lines.LineProp(8).SetHasChildren(true);
    lines.LineProp(9).SetHasParent(true);
    lines.LineProp(9).SetLastChildOfParents(1);
    lines.LineProp(8).SetExpanded(false);
    expectRowsCounted("a region written into the line objects");
    folds.RemoveCodeFolding(1);
    expectRowsCounted("the first region removed");
    folds.RemoveAllCodeFolding();
    expectRowsCounted("every region removed");
}

TEST(MemoFolds, DoNothingWhileFoldingIsOff)
{
    RecordingOwner owner(4);
    TMemoFolds folds(owner);
    ASSERT_TRUE(folds.AddCodeFolding(0, 2));
    owner.folding = false;
    // Drops the "regions" entry of the set-up, so that the empty log at the end speaks for the
    // calls below alone.
    owner.Log.clear();

    folds.CollapseAllNodes();
    folds.SetExpandNode(0, false);

    EXPECT_TRUE(folds.GetExpandNode(0));
    EXPECT_EQ(folds.DisplayRowFromLine(3), 3);
    EXPECT_TRUE(owner.Log.empty());
}

TEST(MemoMarks, BookmarksFollowTheirLinesAndFlagThem)
{
    RecordingOwner owner(6);
    TMemoMarks marks(owner);
    marks.SetBookmarks(0, 1);
    marks.SetBookmarks(1, 3);
    marks.SetBookmarks(2, 5);
    EXPECT_TRUE(memo::Bookmark(owner.document.Lines(), 3));

    marks.LineInserted(2);
    EXPECT_EQ(marks.BookmarkSlots()[0], 1);
    EXPECT_EQ(marks.BookmarkSlots()[1], 4);
    // A bookmark on a removed line goes with it.
    marks.LineRemoved(4);
    EXPECT_EQ(marks.BookmarkSlots()[1], -1);
    EXPECT_EQ(marks.BookmarkSlots()[2], 5);
    marks.DropBookmarksPast(5);
    EXPECT_EQ(marks.BookmarkSlots()[2], -1);

    marks.GotoBookmark(0);
    // Slot 1 is empty by now, so this jump leaves no entry in the log.
    marks.GotoBookmark(1);
    EXPECT_THROW(marks.SetBookmarks(10, 0), Exception);
    marks.ClearBookmarks();
    EXPECT_FALSE(marks.HasBookmarks());
    EXPECT_FALSE(memo::Bookmark(owner.document.Lines(), 1));
    EXPECT_EQ(owner.Log, (std::vector<std::string>{"go 1 top"}));
}

// A block mark repaints the row it leaves (with the line drawn under it) and the row it marks.
TEST(MemoMarks, BlockMarksRepaintTheRowsTheyLeaveAndReach)
{
    RecordingOwner owner(6);
    TMemoMarks marks(owner);

    marks.SetBlockStartMark(2, 4, 3);
    marks.SetBlockStartMark(5, 0, 5);
    marks.SetBlockEndMark(1, 2, 4);

    EXPECT_EQ(marks.BlockStart().Line, 5);
    EXPECT_EQ(marks.BlockStart().Len, 5);
    EXPECT_EQ(marks.BlockEnd().Start, 2);
    EXPECT_EQ(owner.Log, (std::vector<std::string>{"row -1+2", "row 2+0", "row 2+2", "row 5+0", "row -1+2", "row 1+0"}));
}

TEST(MemoMarks, MarkersReportAndGoToTheirLines)
{
    RecordingOwner owner(6);
    TMemoMarks marks(owner);

    marks.AddMarker(4, 0, "here");
    marks.LineInserted(0);
    marks.GoToMarkerName("here");
    marks.RemoveMarker(5);

    EXPECT_THROW(marks.GoToMarker(0), Exception);
    EXPECT_THROW(marks.GoToMarkerName("here"), Exception);
    EXPECT_EQ(owner.Log, (std::vector<std::string>{"marker +4 here", "gutter", "go 5", "marker -5", "gutter"}));
}
