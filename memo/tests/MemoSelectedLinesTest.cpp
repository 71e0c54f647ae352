// Which lines a selection takes in for the commands on whole lines.
#include "MemoFixture.h"

#include "memo/MemoSelectedLines.h"

// Runs a table of selections, each on a fresh text of eight lines, and compares the first and last
// line that SelectedLines returns. Positions are column then line, both counted from 0, and the
// span includes both ends.
TEST_F(MemoTest, TheLinesASelectionTakesIn)
{
    struct Row {
        const char* Name;
        int AnchorX, AnchorY, CaretX, CaretY;
        memo::TLineSpan Lines;
    };
    const Row rows[] = {
        {"nothing selected: the caret's line", 2, 4, 2, 4, {4, 4}},
        {"ending at column 0 of a line: not that line", 0, 3, 0, 6, {3, 5}},
        {"the same, selected upwards", 0, 6, 2, 3, {3, 5}},
        {"ending inside a line: that line too", 0, 3, 1, 6, {3, 6}},
        {"ending at column 0 of the next line: the one line", 2, 3, 0, 4, {3, 3}},
        {"on one line", 1, 2, 3, 2, {2, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SetText({"l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7"});
        Memo->SetCursor(row.AnchorX, row.AnchorY);
        // The anchor is fixed here, before the caret moves; extending then selects from it to the
        // new caret.
        Memo->ClearSelection();
        Memo->SetCursor(row.CaretX, row.CaretY);
        Memo->ExtendSelectionToCaret();
        EXPECT_EQ(memo::SelectedLines(*Memo), row.Lines);
    }
}
