// Recording cell changes and playing them back into a grid.
#include "grid/base/GridUndoRedo.h"

#include "grid/base/BaseGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using Playback = std::tuple<int, int, std::string, std::string>;

// Links a real 5 by 5 grid to a history and logs each playback, so tests can compare texts, order
// and position. The history is a list of items with Level as the position in it: Undo plays what
// lies before Level and steps back, Redo plays what lies after it and steps forward, and a new
// change drops whatever was undone. A step is one item, or everything between a start and a stop
// marker. Markers and resizes are items too but do not reach OnUndo or OnRedo. SetCellEx records
// nothing by itself, so Change reports an edit to the history and then writes it.
class GridUndoRedoTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = std::make_unique<TForm>(nullptr);
        Grid = new TBaseGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetColCount(5);
        Grid->SetRowCount(5);
        History = new TQuillGridUndoRedo(Form.get());
        Grid->SetUndoRedo(History);
        // Orig is the text the playback replaces and New the text it puts in, so undoing a change
        // from a to b arrives as b, a.
        History->OnUndo = [this](TObject*, TBaseGrid*, int Col, int Row, const std::string& Orig, const std::string& New) {
            Undone.emplace_back(Col, Row, Orig, New);
        };
        History->OnRedo = [this](TObject*, TBaseGrid*, int Col, int Row, const std::string& Orig, const std::string& New) {
            Redone.emplace_back(Col, Row, Orig, New);
        };
    }

    // Writes the cell as an edit would and records the change.
    void Change(int col, int row, const std::string& text)
    {
        // The old text is read from the grid here, so this has to come before the write;
        // afterwards both texts would be the same.
        History->RegisterChange(col, row, Grid->GetCellEx(col, row), text);
        Grid->SetCellEx(col, row, text);
    }

    // Owner of the grid and the history, which is why those two are plain pointers.
    std::unique_ptr<TForm> Form;
    TBaseGrid* Grid = nullptr;
    TQuillGridUndoRedo* History = nullptr;
    std::vector<Playback> Undone;
    std::vector<Playback> Redone;
};

} // namespace

TEST_F(GridUndoRedoTest, UndoAndRedoOneChange)
{
    // Written directly and not recorded, so the level is 1 after the one change below.
    Grid->SetCellEx(1, 1, "a");
    Change(1, 1, "b");
    EXPECT_EQ(History->Level(), 1);
    // Moves the current cell away, so that the undo has to bring it back to (1, 1).
    Grid->SetCol(3);
    Grid->SetRow(2);
    History->Undo();
    EXPECT_EQ(Grid->GetCellEx(1, 1), "a");
    EXPECT_EQ(Undone, (std::vector<Playback>{{1, 1, "b", "a"}}));
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(History->Level(), 0);
    EXPECT_FALSE(History->CanUndo());
    EXPECT_TRUE(History->CanRedo());
    History->Redo();
    EXPECT_EQ(Grid->GetCellEx(1, 1), "b");
    EXPECT_EQ(Redone, (std::vector<Playback>{{1, 1, "a", "b"}}));
    EXPECT_EQ(History->Level(), 1);
}

TEST_F(GridUndoRedoTest, SequencePlaysBackAsOneStep)
{
    Change(1, 1, "x");
    History->StartSequence();
    Change(1, 2, "p");
    Change(2, 2, "q");
    Change(3, 2, "r");
    History->StopSequence();
    // One change, a start marker, three changes and a stop marker: 1 + 1 + 3 + 1 = 6.
    EXPECT_EQ(History->Level(), 6);

    History->Undo();
    EXPECT_EQ(History->Level(), 1) << "past both markers";
    EXPECT_EQ(Undone, (std::vector<Playback>{{3, 2, "r", ""}, {2, 2, "q", ""}, {1, 2, "p", ""}}));
    EXPECT_EQ(Grid->GetCellEx(1, 1), "x");

    History->Redo();
    EXPECT_EQ(History->Level(), 6);
    EXPECT_EQ(Redone, (std::vector<Playback>{{1, 2, "", "p"}, {2, 2, "", "q"}, {3, 2, "", "r"}}));
    EXPECT_EQ(Grid->GetCellEx(3, 2), "r");
}

TEST_F(GridUndoRedoTest, AGroupsCellChangesAreKeptTogetherAndPlayedBackInTheirOrder)
{
    Grid->SetCellEx(2, 1, "held");
    {
        // The group ends with this block, when paste is destroyed and the stop marker goes in.
        const TUndoSequence paste(History);
        Change(1, 1, "a");
        Change(2, 1, "b");
        // Parts the cell changes into two items. If those before and after the resize shared one,
        // playback could not put the resize between them.
        History->RegisterResize({5, 5}, {5, 6});
        // Row 5 exists only once there are six rows, so the grid grows before the write to (1, 5),
        // and a redo has to keep that order.
        Grid->SetRowCount(6);
        Change(1, 5, "c");
    }
    // The start marker, the two cells, the resize, the cell after it, the stop marker: a
    // million cells pasted take as few items.
    EXPECT_EQ(History->Items().Count(), 5);
    History->Undo();
    EXPECT_EQ(Undone, (std::vector<Playback>{{1, 5, "c", ""}, {2, 1, "b", "held"}, {1, 1, "a", ""}}));
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Grid->GetCellEx(2, 1), "held");
    EXPECT_EQ(Grid->GetCellEx(1, 1), "");
    EXPECT_EQ((TPoint{Grid->Col(), Grid->Row()}), (TPoint{1, 1})) << "the first cell changed is current";
    History->Redo();
    EXPECT_EQ(Redone, (std::vector<Playback>{{1, 1, "", "a"}, {2, 1, "held", "b"}, {1, 5, "", "c"}}));
    EXPECT_EQ(Grid->GetCellEx(1, 5), "c");
    EXPECT_EQ(Grid->GetCellEx(2, 1), "b");
    EXPECT_EQ((TPoint{Grid->Col(), Grid->Row()}), (TPoint{1, 5})) << "the last cell changed is current";
}

TEST_F(GridUndoRedoTest, RewritingTheHistoryReachesTheTextsOfAGroup)
{
    Grid->SetCellEx(1, 1, "=old");
    {
        const TUndoSequence paste(History);
        Change(1, 1, "=new");
        Change(2, 1, "=two");
    }
    // Empty texts stay empty, so the old text of (2, 1) still stands for a cell without text.
    const auto marked = [](const std::string& Text) { return Text.empty() ? Text : Text + "!"; };
    // Runs over all items, markers included, and reaches old and new texts alike. The grid's own
    // cells change only when a playback writes them.
    for (int k = 0; k < History->Items().Count(); ++k) History->Items().Items(k)->RewriteTexts(marked);
    History->Undo();
    EXPECT_EQ(Grid->GetCellEx(1, 1), "=old!");
    History->Redo();
    EXPECT_EQ(Grid->GetCellEx(1, 1), "=new!");
    EXPECT_EQ(Grid->GetCellEx(2, 1), "=two!");
}

TEST_F(GridUndoRedoTest, MaxLevelDropsTheOldest)
{
    History->SetMaxLevel(2);
    Change(1, 1, "a");
    Change(1, 2, "b");
    Change(1, 3, "c");
    ASSERT_EQ(History->Items().Count(), 2);
    // The change in row 1 was dropped, so the one in row 2 is now the first item, and the level
    // stays at 2 along with the list.
    EXPECT_EQ(History->Items().Items(0)->Row(), 2);
    EXPECT_EQ(History->Level(), 2);
}

TEST_F(GridUndoRedoTest, NothingToPlayBackDoesNothing)
{
    History->Undo();
    History->Redo();
    Change(1, 1, "a");
    History->Redo();
    EXPECT_EQ(Redone.size(), 0u);
    // Without a grid nothing can be played, and the level stays at 1 instead of stepping past the
    // change.
    History->SetGrid(nullptr);
    History->Undo();
    EXPECT_EQ(Grid->GetCellEx(1, 1), "a");
    EXPECT_EQ(History->Level(), 1);
}

TEST_F(GridUndoRedoTest, ResetForgetsEverything)
{
    Change(1, 1, "a");
    Change(1, 2, "b");
    History->Reset();
    EXPECT_FALSE(History->CanRedo());
    EXPECT_FALSE(History->CanUndo()) << "an empty history has nothing to undo";
    History->Undo();
    // Only the history is forgotten; the cells keep their texts.
    EXPECT_EQ(Grid->GetCellEx(1, 2), "b");
}

TEST_F(GridUndoRedoTest, ANewChangeDiscardsWhatWasUndone)
{
    Change(1, 1, "a");
    History->Undo();
    Change(2, 2, "b");
    // The change of (1, 1) had been undone when (2, 2) was recorded, so it left the list and a
    // single item remains.
    EXPECT_EQ(History->Items().Count(), 1);
    EXPECT_FALSE(History->CanRedo());
    History->Undo();
    // Finds the level at 0 already, so Undone holds one entry for a and one for b.
    History->Undo();
    EXPECT_EQ(Undone.size(), 2u) << "the abandoned change is not played back again";
    EXPECT_EQ(Grid->GetCellEx(1, 1), "");
    History->Redo();
    EXPECT_EQ(Grid->GetCellEx(2, 2), "b");
    EXPECT_EQ(Grid->GetCellEx(1, 1), "") << "nor redone";
}

TEST_F(GridUndoRedoTest, MarkersNeverReachTheGrid)
{
    History->StartSequence();
    History->Undo();
    EXPECT_EQ(History->Level(), 0) << "an empty open sequence is stepped over";
    EXPECT_TRUE(Undone.empty());

    // An unclosed sequence redoes all its changes.
    History->StartSequence();
    Change(1, 1, "a");
    Change(2, 1, "b");
    // Moves the position back without playing anything. The redo then meets the start marker and,
    // finding no stop marker, runs to the end of the list: 1 marker + 2 changes = level 3.
    History->SetLevel(0);
    History->Redo();
    EXPECT_EQ(Redone.size(), 2u);
    EXPECT_EQ(History->Level(), 3);

    // A stop marker without its start is passed over.
    History->StopSequence();
    // From level 3 the next item is the stop marker alone, so the redo moves to 4 and plays
    // nothing.
    History->SetLevel(3);
    History->Redo();
    EXPECT_EQ(History->Level(), 4);
    EXPECT_EQ(Redone.size(), 2u);
}

TEST_F(GridUndoRedoTest, ChangesOutsideTheGridAreSkipped)
{
    Change(4, 4, "far");
    Change(1, 1, "near");
    Grid->SetRowCount(3);
    // Plays back (1, 1). The next undo meets (4, 4), whose row is gone with only three rows left:
    // the level still steps to 0, but OnUndo is not called.
    History->Undo();
    History->Undo();
    EXPECT_EQ(Undone.size(), 1u);
    EXPECT_EQ(History->Level(), 0);
}

TEST_F(GridUndoRedoTest, GridAndHistoryForgetEachOtherWhenFreed)
{
    EXPECT_EQ(History->Grid(), Grid) << "the grid's link fills in the history's grid";
    auto* other = new TQuillGridUndoRedo(Form.get());
    // Links one way only: the grid does not take other as its own history, so its link is empty
    // once History is deleted.
    other->SetGrid(Grid);
    delete History;
    EXPECT_EQ(Grid->UndoRedo(), nullptr);
    delete Grid;
    EXPECT_EQ(other->Grid(), nullptr);
    other->Undo();
}

TEST_F(GridUndoRedoTest, NestedGroupsAreOneStepAndAnEmptyGroupIsNone)
{
    {
        const TUndoSequence drag(History);
        {
            const TUndoSequence drop(History);
            Change(1, 1, "dropped");
        }
        // Old and new text are both empty here, yet the change is recorded and played back.
        Change(1, 3, "");
    }
    {
        const TUndoSequence nothing(History);
    }
    // The empty group came last. Had it left its markers, this undo would be spent on them and
    // Undone would be empty.
    History->Undo();
    EXPECT_EQ(Undone, (std::vector<Playback>{{1, 3, "", ""}, {1, 1, "dropped", ""}})) << "both ends in one step";
    EXPECT_FALSE(History->CanUndo()) << "the empty group left no step";
}

TEST_F(GridUndoRedoTest, AResizeIsUndoneAfterTheCellsItMadeAndRedoneBeforeThem)
{
    {
        const TUndoSequence paste(History);
        History->RegisterResize({5, 5}, {6, 7});
        Grid->SetColCount(6);
        Grid->SetRowCount(7);
        // Cell (5, 6) is the last one of the 6 by 7 grid and does not exist in the 5 by 5 one, so
        // an undo has to clear it before it shrinks the grid.
        Change(5, 6, "new");
    }
    History->Undo();
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->RowCount(), 5);
    History->Redo();
    EXPECT_EQ(Grid->ColCount(), 6);
    EXPECT_EQ(Grid->RowCount(), 7);
    EXPECT_EQ(Grid->GetCellEx(5, 6), "new");
    EXPECT_TRUE(Undone.size() == 1 && Redone.size() == 1) << "a resize is no cell's change";
}

TEST_F(GridUndoRedoTest, ARowOrderIsUndoneBeforeTheChangesRecordedBeforeIt)
{
    for (int row = 0; row < 5; ++row) Grid->SetCellEx(0, row, std::string(1, static_cast<char>('a' + row)));
    Change(1, 1, "typed");
    // Rows 1..4 (b, c, d, e) put in the order e, c, b, d, each named by its place in the block.
    const std::vector<int> order{3, 1, 0, 2};
    // Row 1 + k takes the old row 1 + order[k]: the 3 brings e from row 4 to row 1, and the 0 puts
    // b from row 1 in row 3. Moving the rows and recording the move are separate calls.
    Grid->PutRowsInOrder(1, order);
    History->RegisterRowOrder(1, order);
    const auto column = [this](int col) {
        std::vector<std::string> texts;
        for (int row = 0; row < 5; ++row) texts.push_back(Grid->GetCellEx(col, row));
        return texts;
    };
    EXPECT_EQ(column(0), (std::vector<std::string>{"a", "e", "c", "b", "d"}));
    EXPECT_EQ(column(1)[3], "typed") << "the typed text moved with its row";
    History->Undo();
    EXPECT_EQ(column(0), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // The typed text is back at (1, 1) only because the row order was undone first; with the rows
    // still sorted this would write to the row of e.
    History->Undo();
    EXPECT_EQ(column(1)[1], "") << "the change before the sort found its cell again";
    History->Redo();
    History->Redo();
    EXPECT_EQ(column(0), (std::vector<std::string>{"a", "e", "c", "b", "d"}));
    EXPECT_EQ(column(1)[3], "typed");
    // Rows left where they were record nothing.
    const int level = History->Level();
    History->RegisterRowOrder(1, {0, 1, 2, 3});
    EXPECT_EQ(History->Level(), level);
}
