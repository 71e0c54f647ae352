// Keys that add, remove and jump across rows, driven through the key
// pipeline: Insert and Delete with their permissions and events, Home and
// End in each mode, and the update lock around a bulk change.
#include "grid/interact/tests/GridEditingFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "grid/settings/MouseActions.h"
#include "platform/graphics/Bitmap.h"

namespace {

// Sends keys to a grid and compares the outcome as text, mostly column 1 joined with blanks, where
// an empty row between others shows as two blanks. Table tests set up their rows again for each
// case, so a row added or removed does not carry over. Undo tests attach a local history and
// detach it at the end, because the grid outlives it. Cells counts the rows shown, AllCells and
// AllRowCount the hidden ones too, and DisplRowIndex turns a real row into a shown one. The last
// tests check the update lock by counting paints and reading pixels.
struct TRowKeyCase {
    const char* Name;
    unsigned short Key;
    TShiftState Shift;
    bool AllowInsert, AllowDelete;
    TInsertPosition Position;
    bool Refuse;
    // Column 1 of rows 0..RowCount-1 afterwards, the current row, the events.
    const char* Column;
    int CurrentRow;
    const char* Events;
};

} // namespace

TEST_F(GridEditingTest, InsertAndDeleteKeysAddAndRemoveRowsWhenAllowed)
{
    // The keys start on row 2, which holds b. Inserting before leaves the empty row at 2, giving "
    // a  b c d"; inserting after puts it at 3, and the current row goes there too. The question is
    // asked with the current row, 2, in both cases, while the report names the new row.
    const TRowKeyCase cases[] = {
        {"Insert before", VK_INSERT, {}, true, false, pInsertBefore, false, " a  b c d", 2, "can-insert 2, inserted 2"},
        {"Insert after", VK_INSERT, {}, true, false, pInsertAfter, false, " a b  c d", 3, "can-insert 2, inserted 3"},
        {"Insert not allowed", VK_INSERT, {}, false, false, pInsertBefore, false, " a b c d", 2, ""},
        {"Insert refused", VK_INSERT, {}, true, false, pInsertBefore, true, " a b c d", 2, "can-insert 2"},
        {"Shift+Insert is no insert", VK_INSERT, TShiftState{ssShift}, true, false, pInsertBefore, false, " a b c d", 2, ""},
        {"Delete", VK_DELETE, {}, false, true, pInsertBefore, false, " a c d", 2, "can-delete 2, deleted 2"},
        {"Delete not allowed", VK_DELETE, {}, false, false, pInsertBefore, false, " a b c d", 2, ""},
        {"Delete refused", VK_DELETE, {}, false, true, pInsertBefore, true, " a b c d", 2, "can-delete 2"},
    };
    for (const TRowKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Sets the count back to five, since the case before may have left four or six rows.
        Grid->SetRowCount(5);
        const char* texts[] = {"", "a", "b", "c", "d"};
        for (int r = 0; r < 5; ++r) Grid->SetCells(1, r, texts[r]);
        Grid->Navigation().SetAllowInsertRow(c.AllowInsert);
        Grid->Navigation().SetAllowDeleteRow(c.AllowDelete);
        Grid->Navigation().SetInsertPosition(c.Position);
        std::string events;
        auto log = [&events](const std::string& e) { events += (events.empty() ? "" : ", ") + e; };
        // The handlers are set anew in each round because they refer to that round's case and
        // events string, which are gone when the round ends.
        Grid->OnCanInsertRow = [&](TObject*, int row, bool& can) {
            log("can-insert " + std::to_string(row));
            can = !c.Refuse;
        };
        Grid->OnAutoInsertRow = [&](TObject*, int row) { log("inserted " + std::to_string(row)); };
        Grid->OnCanDeleteRow = [&](TObject*, int row, bool& can) {
            log("can-delete " + std::to_string(row));
            can = !c.Refuse;
        };
        Grid->OnAutoDeleteRow = [&](TObject*, int row) { log("deleted " + std::to_string(row)); };
        Grid->FocusCell(1, 2, true);
        Press(c.Key, c.Shift);
        EXPECT_EQ(ShownColumn(), c.Column);
        EXPECT_EQ(Grid->Row(), c.CurrentRow);
        // With the permission off the list is empty, so the question is not even asked. When the
        // handler refuses, the question is there but no "inserted" or "deleted" follows.
        EXPECT_EQ(events, c.Events);
        EXPECT_FALSE(EditorShown()) << "the keys open no editor";
    }
}

TEST_F(GridEditingTest, DeleteKeepsTheFixedRowAndEmptiesTheOnlyDataRow)
{
    Grid->Navigation().SetAllowDeleteRow(true);
    int deleted = 0;
    Grid->OnAutoDeleteRow = [&](TObject*, int) { ++deleted; };
    Grid->SetRowCount(2);
    Grid->SetCells(1, 1, "last");
    Grid->FocusCell(1, 1, true);
    // Emptying the only data row counts as a deletion for the event, although the number of rows
    // stays the same.
    Press(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 2) << "the only data row is emptied, not removed";
    EXPECT_EQ(Grid->Cells(1, 1), "");
    EXPECT_EQ(deleted, 1);
    // From here on the grid may shrink to its fixed row alone. The press after that finds no data
    // row, changes nothing and raises no event, so the count ends at 2 after three presses.
    Grid->SetFixedRowAlways(true);
    Press(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 1) << "with FixedRowAlways the row goes";
    Press(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 1) << "no data row: nothing to delete";
    EXPECT_EQ(deleted, 2);
}

TEST_F(GridEditingTest, OneUndoTakesBackARowTheKeysInsertedOrDeleted)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    Grid->Navigation().SetAllowInsertRow(true);
    Grid->Navigation().SetAllowDeleteRow(true);
    struct TCase {
        const char* Name;
        unsigned short Key;
        int Rows;
        const char* After;
    };
    // With two rows the expected column is a single blank: the empty header, the separator and the
    // emptied row.
    const TCase cases[] = {
        {"Insert", VK_INSERT, 5, " a  b c d"},
        {"Delete", VK_DELETE, 5, " a c d"},
        {"Delete of the only data row empties it", VK_DELETE, 2, " "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        undo.Reset();
        Grid->SetRowCount(c.Rows);
        const char* texts[] = {"", "a", "b", "c", "d"};
        for (int r = 0; r < c.Rows; ++r) {
            Grid->SetCells(1, r, texts[r]);
            // Column 2 gets texts of its own, xa, xb and so on. ShownColumn covers column 1 only,
            // so without them an undo that restored just that column would pass.
            Grid->SetCells(2, r, r ? std::string("x") + texts[r] : "");
        }
        const std::string before = ShownColumn();
        // Row 2 in a grid of five rows, and row 1 in a grid of two, where it is the only data row.
        const int row = std::min(2, c.Rows - 1);
        const std::string beside = Grid->Cells(2, row);
        Grid->FocusCell(1, row, true);
        Press(c.Key);
        EXPECT_EQ(ShownColumn(), c.After);
        // One key press must make one step in the history, however many cells it touched, so a
        // single Undo has to bring back both the row and its texts.
        undo.Undo();
        EXPECT_EQ(ShownColumn(), before) << "one undo gives the rows back whole";
        EXPECT_EQ(Grid->Cells(2, row), beside) << "every column of the row comes back";
        EXPECT_EQ(Grid->RowCount(), c.Rows);
        undo.Redo();
        EXPECT_EQ(ShownColumn(), c.After) << "redo does it again";
    }
    // The history is a local variable, so the grid has to let go of it before it is destroyed.
    Grid->SetUndoRedo(nullptr);
}

TEST_F(GridEditingTest, UndoOfADeletedRowBringsBackTheTextOfAHiddenLastColumn)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    Grid->Navigation().SetAllowDeleteRow(true);
    for (int r = 1; r < Grid->RowCount(); ++r) {
        Grid->SetCells(1, r, "r" + std::to_string(r));
        Grid->SetCells(3, r, "hidden " + std::to_string(r));
    }
    // Hidden before the deletion, so the deleted row has more real columns than the grid shows.
    Grid->HideColumn(3);
    Grid->FocusCell(1, 2, true);
    Press(VK_DELETE);
    ASSERT_EQ(Grid->Cells(1, 2), "r3");
    ASSERT_NO_THROW(undo.Undo());
    EXPECT_EQ(Grid->Cells(1, 2), "r2");
    // With column 3 hidden, its text is read by the real column index through AllCells.
    EXPECT_EQ(Grid->AllCells(3, 2), "hidden 2") << "the hidden column's text comes back";
    // The undo must not leave the current cell in a column beyond those shown.
    EXPECT_LT(Grid->Col(), Grid->ColCount());
    ASSERT_NO_THROW(undo.Redo());
    EXPECT_EQ(Grid->Cells(1, 2), "r3");
    Grid->SetUndoRedo(nullptr);
}

// Rows hidden (as a filter hides them) around a deleted one: undo puts it back among them where
// it stood, not after them, and redo takes it away again.
TEST_F(GridEditingTest, UndoPutsADeletedRowBackAmongTheHiddenRowsWhereItStood)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    Grid->Navigation().SetAllowDeleteRow(true);
    const char* texts[] = {"", "a", "b", "c", "d", "e"};
    struct TCase {
        const char* Name;
        int Deleted; // the real row deleted
        std::vector<int> Hidden;
    };
    const TCase cases[] = {
        {"hidden rows on both sides", 3, {2, 4}},
        {"the last row shown, hidden rows after it", 3, {4, 5}},
        {"hidden rows before it only", 4, {2, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        undo.Reset();
        // The rows of the case before are shown again before the count is set, so that real and
        // shown numbers agree while the texts are written.
        Grid->UnHideRowsAll();
        Grid->SetRowCount(6);
        for (int r = 0; r < 6; ++r) Grid->SetCells(1, r, texts[r]);
        // Hiding goes from the highest row down, so a row already hidden lies after the next one
        // and cannot shift its number.
        for (auto r = c.Hidden.rbegin(); r != c.Hidden.rend(); ++r) Grid->HideRow(*r);
        // The focus takes shown rows, while the case names real ones. With 2 and 4 hidden, real
        // row 3 is shown as row 2; with 4 and 5 hidden it keeps the number 3.
        const int shown = Grid->DisplRowIndex(c.Deleted);
        Grid->FocusCell(1, shown, true);
        Press(VK_DELETE);
        ASSERT_EQ(Grid->AllRowCount(), 5);
        undo.Undo();
        ASSERT_EQ(Grid->AllRowCount(), 6);
        // Comparing the real rows in order tells a row put back between the hidden ones from one
        // put back after them, which could look the same on screen.
        for (int r = 0; r < 6; ++r) EXPECT_EQ(Grid->AllCells(1, r), texts[r]) << "real row " << r;
        EXPECT_EQ(Grid->Cells(1, shown), texts[c.Deleted]) << "it shows where it showed";
        for (int r : c.Hidden) EXPECT_TRUE(Grid->IsHiddenRow(r)) << "real row " << r << " stays hidden";
        undo.Redo();
        EXPECT_EQ(Grid->AllRowCount(), 5);
        Grid->UnHideRowsAll();
        // r runs over the old rows and k over those left: with row 3 deleted, the text of old row
        // 4 is expected at 3 and that of old row 5 at 4.
        for (int r = 0, k = 0; r < 6; ++r)
            if (r != c.Deleted) { EXPECT_EQ(Grid->Cells(1, k++), texts[r]); }
    }
    Grid->SetUndoRedo(nullptr);
}

// In a grid with nodes the keys take the child row shown current, not the row at that index
// among all rows, when a row above it is hidden; one undo gives the grid back.
TEST_F(GridEditingTest, InsertAndDeleteKeysInANodeTakeTheShownRowWhenARowAboveIsHidden)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    Grid->Navigation().SetAllowInsertRow(true);
    Grid->Navigation().SetAllowDeleteRow(true);
    struct TCase {
        const char* Name;
        unsigned short Key;
        const char* After; // every real row's column 1
    };
    const TCase cases[] = {
        {"Delete", VK_DELETE, " a b c d f"},
        {"Insert", VK_INSERT, " a b c d  e f"},
    };
    const char* texts[] = {"", "a", "b", "c", "d", "e", "f"};
    const auto allRows = [&] {
        std::string s;
        for (int r = 0; r < Grid->AllRowCount(); ++r) s += (r ? " " : "") + Grid->AllCells(1, r);
        return s;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->RemoveAllNodes();
        Grid->UnHideRowsAll();
        Grid->SetRowCount(7);
        for (int r = 0; r < 7; ++r) Grid->SetCells(1, r, texts[r]);
        Grid->AddNode(3, 4); // c holds d, e and f
        Grid->HideRow(1);
        // The history is emptied once the node and the hidden row are in place, so the key press
        // is the first step it holds.
        undo.Reset();
        // With row 1 hidden, real row 5 is shown as row 4. Among all rows number 4 is d, so a key
        // that mixed up the two numberings would act on d instead of e.
        Grid->FocusCell(1, Grid->DisplRowIndex(5), true);
        ASSERT_EQ(Grid->Cells(1, Grid->Row()), "e");
        Press(c.Key);
        EXPECT_EQ(allRows(), c.After);
        undo.Undo();
        EXPECT_EQ(allRows(), " a b c d e f");
    }
    Grid->SetUndoRedo(nullptr);
}

// Insert on a node's row leaves the node's row empty and its texts go on in the first child, right
// below it, rows hidden after it included; the history finds them there by their name, and a mark
// goes with them.
TEST_F(GridEditingTest, InsertOnANodeRowKeepsItsTextsRightBelowItUnderTheirName)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    Grid->Navigation().SetAllowInsertRow(true);
    Grid->SetRowCount(5);
    const char* texts[] = {"", "a", "b", "c", "d"};
    for (int r = 0; r < 5; ++r) Grid->SetCells(1, r, texts[r]);
    Grid->AddNode(1, 3); // a holds b and c
    Grid->HideRow(2);
    Grid->FocusCell(1, 1, true);
    // Typing and Return make the first step in the history while the text stands in row 1. The
    // insert then carries the text to row 2, and undoing the insert has to bring it back before
    // this step is undone.
    Type("A");
    Press(VK_RETURN);
    Grid->SetRowSelect(1, true);
    // The focus is set again so that Insert acts on the node's row, wherever Return left the
    // current cell.
    Grid->FocusCell(1, 1, true);
    Press(VK_INSERT);
    Grid->MouseActions().SetDisjunctRowSelect(true); // the marks, not the selection
    EXPECT_FALSE(Grid->RowSelect(1));
    EXPECT_TRUE(Grid->RowSelect(2)) << "the mark goes with the texts";
    Grid->MouseActions().SetDisjunctRowSelect(false);
    const auto allRows = [&] {
        std::string s;
        for (int r = 0; r < Grid->AllRowCount(); ++r) s += (r ? " " : "") + Grid->AllCells(1, r);
        return s;
    };
    // The second blank at the start stands for the node's row, now empty. A follows in real row 2,
    // and the hidden b has moved from 2 to 3.
    EXPECT_EQ(allRows(), "  A b c d");
    EXPECT_TRUE(Grid->IsHiddenRow(3)) << "b stays hidden";
    undo.Undo();
    EXPECT_EQ(allRows(), " A b c d");
    undo.Undo();
    EXPECT_EQ(allRows(), " a b c d") << "the text typed before goes back in its own row";
    Grid->SetUndoRedo(nullptr);
}

// A merged area's covered cells keep texts of their own: a deleted row holding the area, or part
// of it, gets them back on undo, and redo takes them again.
TEST_F(GridEditingTest, UndoOfADeletedRowBringsBackTheTextsAMergedAreaCovers)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    Grid->Navigation().SetAllowDeleteRow(true);
    struct TCase {
        const char* Name;
        int SpanX, SpanY;
    };
    const TCase cases[] = {{"across the row", 2, 1}, {"down from the row", 2, 2}, {"the row alone", 1, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Areas merged by the case before are split first, so that the texts below go into single
        // cells.
        Grid->SplitAllCells();
        Grid->SetRowCount(5);
        std::string before;
        // Each text names its cell, column first: "12" is column 1, row 2. A text that came back
        // in the wrong cell would be noticed.
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 4; ++col) Grid->SetCells(col, r, std::to_string(col) + std::to_string(r));
        // Reads through AllGridCells because the texts under a merged area count here as well.
        const auto texts = [&] {
            std::string s;
            for (int r = 0; r < Grid->RowCount(); ++r)
                for (int col = 0; col < 4; ++col) s += Grid->AllGridCells(col, r) + " ";
            return s;
        };
        // Taken before the merge, so the undo is measured against the texts as first written. For
        // the span of 2 by 2 that includes the covered cells (2,2), (1,3) and (2,3), the last two
        // in a row that is not deleted itself.
        before = texts();
        undo.Reset();
        Grid->MergeCells(1, 2, c.SpanX, c.SpanY);
        Grid->FocusCell(1, 2, true);
        Press(VK_DELETE);
        // The state after the key is kept as found, and the redo has to reach that same state
        // again.
        const std::string deleted = texts();
        undo.Undo();
        EXPECT_EQ(texts(), before);
        undo.Redo();
        EXPECT_EQ(texts(), deleted);
    }
    Grid->SetUndoRedo(nullptr);
}

TEST_F(GridEditingTest, HomeAndEndGoWhereTheirModeSays)
{
    struct TCase {
        THomeEndAction Mode;
        unsigned short Key;
        TShiftState Shift;
        int FixedFooters;
        TGridCoord Current;
        TGridRect Selection;
    };
    // A 6 x 8 grid with one fixed column and row; the keys start at (3, 4).
    // A selection's current cell is its bottom-right corner.
    const TCase cases[] = {
        {heFirstLastColumn, VK_HOME, {}, 0, {1, 4}, {1, 4, 1, 4}},
        {heFirstLastColumn, VK_END, {}, 0, {5, 4}, {5, 4, 5, 4}},
        {heFirstLastColumn, VK_END, TShiftState{ssShift}, 0, {5, 4}, {3, 4, 5, 4}},
        {heFirstLastRow, VK_HOME, {}, 0, {3, 1}, {3, 1, 3, 1}},
        {heFirstLastRow, VK_END, {}, 0, {3, 7}, {3, 7, 3, 7}},
        {heFirstLastRow, VK_END, {}, 1, {3, 6}, {3, 6, 3, 6}},
        {heFirstLastRow, VK_END, TShiftState{ssShift}, 0, {5, 7}, {1, 4, 5, 7}},
        {heFirstLastCell, VK_HOME, {}, 0, {1, 1}, {1, 1, 1, 1}},
        {heFirstLastCell, VK_END, {}, 0, {5, 7}, {5, 7, 5, 7}},
    };
    // Columns run from 0 to 5 and rows from 0 to 7, with 0 fixed, so Home stops at 1. A fixed
    // footer takes the last row out, and End reaches 6 instead of 7. Shift+End in row mode selects
    // whole rows, which is why that selection begins in column 1 although the keys start in column
    // 3.
    Grid->SetColCount(6);
    Grid->SetRowCount(8);
    int reported = 0;
    Grid->OnKeyDown = [&](TObject*, unsigned short& Key, TShiftState) {
        if (Key == VK_HOME || Key == VK_END) ++reported;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.Mode << " key " << c.Key << " footers " << c.FixedFooters);
        // Set in each round, so the one case with a footer does not shorten the way for those
        // after it.
        Grid->SetFixedFooters(c.FixedFooters);
        Grid->Navigation().SetHomeEndKey(c.Mode);
        Grid->FocusCell(3, 4, true);
        const int before = reported;
        Press(c.Key, c.Shift);
        EXPECT_EQ(At(Grid), c.Current);
        EXPECT_EQ(Grid->Selection(), c.Selection);
        EXPECT_EQ(reported, before + 1) << "the key is reported to OnKeyDown";
    }
}

TEST_F(GridEditingTest, UpdateLockPaintsNothingUntilTheLastBracketCloses)
{
    int paints = 0;
    Grid->OnPainted = [&](TObject*) { ++paints; };
    // Paints still due from setting up are carried out first and then struck from the count.
    Form->Update();
    paints = 0;
    Grid->BeginUpdate();
    Grid->BeginUpdate();
    EXPECT_TRUE(Grid->LockUpdate());
    Grid->SetCells(1, 1, "changed");
    Grid->Invalidate();
    Form->Update();
    // Closes the inner of two brackets. The grid stays locked, so the Update that follows must not
    // paint it.
    Grid->EndUpdate();
    Form->Update();
    EXPECT_EQ(paints, 0) << "one bracket is still open";
    // A scroll put back inside the lock keeps the outer bracket open.
    Grid->StartUpdate();
    // Takes back just the bracket that StartUpdate opened: the count is 1 after the pair, as it
    // was before it.
    Grid->ResetUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 1);
    Grid->EndUpdate();
    Form->Update();
    EXPECT_EQ(paints, 1) << "the last EndUpdate repaints once";
    EXPECT_FALSE(Grid->LockUpdate());

    // A bracket opened on a shown grid closes after the grid was hidden.
    Grid->SetLockUpdate(true);
    Grid->SetVisible(false);
    // The closing call must count even though the grid is hidden by now. If it were dropped, the
    // count would stay at 1 and the grid would remain locked after being shown again.
    Grid->SetLockUpdate(false);
    EXPECT_EQ(Grid->UpdateCount(), 0);
    Grid->SetVisible(true);
    paints = 0;
    Grid->Invalidate();
    Form->Update();
    EXPECT_EQ(paints, 1) << "the grid paints again";
    // A hidden grid takes no bracket at all.
    Grid->SetVisible(false);
    Grid->BeginUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 0);
}

TEST_F(GridEditingTest, AnUpdateLockKeepsTheGridsPixelsWhileItsNeighboursRepaint)
{
    Grid->SetCells(1, 1, "before");
    // The first text has to be painted before its pixels are taken as the state to be kept.
    Form->Update();
    const TRect cell = Grid->CellRect(1, 1);
    // The grid sits at the form's client origin, which is the surface's.
    auto pixels = [&] {
        // The const is cast away only to call ScanLine; the pixels are read and not changed.
        TBitmap& surface = const_cast<TBitmap&>(Form->Surface());
        // One pixel row through the middle of the cell is enough to tell the two texts apart.
        // Staying two pixels away from each side keeps the cell's edges out.
        const TRGBQuad* line = surface.ScanLine(cell.Top + cell.Height() / 2);
        std::vector<unsigned> row;
        for (int x = cell.Left + 2; x < cell.Right - 2; ++x)
            row.push_back(line[x].rgbRed << 16 | line[x].rgbGreen << 8 | line[x].rgbBlue);
        return row;
    };
    const std::vector<unsigned> shown = pixels();
    Grid->BeginUpdate();
    Grid->SetCells(1, 1, "after, a longer text");
    // The form repaints everything, the grid's area included.
    Form->Invalidate();
    Form->Update();
    EXPECT_EQ(pixels(), shown) << "the locked grid keeps what it showed";
    // Closing the only bracket lets the grid paint again, so the longer text now has to change the
    // pixels read.
    Grid->EndUpdate();
    Form->Update();
    EXPECT_NE(pixels(), shown) << "and shows the change once unlocked";
}
