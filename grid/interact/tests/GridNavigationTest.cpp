// Enter and Tab moves, arrows across hidden rows, onto merged areas and at
// the edges, editors that outlive their cell, and search as you type.
#include "grid/interact/tests/GridEditingFixture.h"

#include <chrono>
#include <vector>

#include "grid/model/SortSettings.h"
#include "grid/settings/MouseActions.h"

// Moves the current cell with Enter, Tab, arrows and typed search text, and checks where it lands
// and whether an open editor is stored, refused, reopened or dropped on the way. The expected
// coordinates build on a grid of four columns and five rows whose first column and row are fixed,
// so 1,1 is the first data cell and 3,4 the last. Table-driven tests that can add rows or columns
// set the count back before each case. Where focus or a freed grid is involved, Pump handles the
// queued messages before the test goes on.
TEST_F(GridEditingTest, EnterMovesRightThenDownAndAddsARowAtTheEnd)
{
    Grid->Navigation().SetAdvanceOnEnter(true);
    Grid->Navigation().SetAdvanceInsert(true);
    Grid->FocusCell(3, 3, true);
    Press(VK_RETURN); // opens the editor
    Type("x");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(3, 3), "x");
    EXPECT_EQ(At(Grid), (TGridCoord{1, 4}));
    EXPECT_TRUE(EditorShown()) << "the editor reopens on the next cell";
    // Closes the editor that the move reopened, so that the next Enter opens one again and the
    // second Enter ends it.
    Press(VK_ESCAPE);
    Grid->FocusCell(3, 4, true);
    int added = -1;
    Grid->OnAutoAddRow = [&](TObject*, int row) { added = row; };
    // The first Enter opens the editor and the second leaves it. From the last cell, 3,4, the move
    // needs a new row: the count goes from 5 to 6 and the event gets the index 5.
    Press(VK_RETURN);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(added, 5);
    EXPECT_EQ(At(Grid), (TGridCoord{1, 5}));
    Press(VK_ESCAPE);
    Grid->FocusCell(3, 5, true);
    // The same two keys in the new last cell now add nothing, so the move wraps to column 1 of row
    // 5 instead of going on to row 6.
    Grid->OnCanAddRow = [](TObject*, bool& can) { can = false; };
    Press(VK_RETURN);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(At(Grid), (TGridCoord{1, 5})) << "a refused row leaves the move in its row";
}

TEST_F(GridEditingTest, EnterOntoACheckBoxCellPressesIt)
{
    Grid->Navigation().SetAdvanceOnEnter(true);
    Grid->AddCheckBox(2, 1, false, false);
    std::vector<bool> clicks;
    Grid->OnCheckBoxClick = [&](TObject*, int, int, bool State) { clicks.push_back(State); };
    Press(VK_RETURN);
    Type("x");
    Press(VK_RETURN);
    EXPECT_EQ(At(Grid), (TGridCoord{2, 1}));
    // GetCheckBoxState answers whether the cell has a box and hands its state back through the
    // reference, so the answer is asserted before the state is used.
    bool checked = false;
    ASSERT_TRUE(Grid->GetCheckBoxState(2, 1, checked));
    EXPECT_TRUE(checked) << "the move presses the box it lands on";
    // One event with the new state: the box went from unchecked to checked once, not twice.
    EXPECT_EQ(clicks, (std::vector<bool>{true}));
    EXPECT_FALSE(Grid->EditMode());
}

TEST_F(GridEditingTest, EnterPassesReadOnlyCellsAndMergedAreas)
{
    Grid->Navigation().SetAdvanceOnEnter(true);
    Grid->SetColCount(7);
    Grid->MergeCells(2, 1, 3, 1);
    Grid->SetReadOnly(5, 1, true);
    Grid->FocusCell(2, 1, true);
    // The merge covers columns 2 to 4 and column 5 is read-only, so the first cell that can be
    // edited is in column 6.
    Grid->MoveToNextEditCell(2, 1, false, false, true, false);
    EXPECT_EQ(At(Grid), (TGridCoord{6, 1})) << "past the three merged columns and the read-only cell";
    // With every data cell read-only, including the one the move starts from, a search that waited
    // for an editable cell would never end.
    for (int c = 1; c < 7; ++c)
        for (int r = 1; r < 5; ++r) Grid->SetReadOnly(c, r, true);
    Grid->MoveToNextEditCell(6, 1, false, false, true, false);
    EXPECT_EQ(At(Grid), (TGridCoord{6, 1})) << "nothing editable: the move comes round and stops";
    SetOption(goTabs, true);
    Press(VK_TAB);
    EXPECT_EQ(At(Grid), (TGridCoord{6, 1})) << "Tab finds no stop and stays";
}

TEST_F(GridEditingTest, TabTypesAcrossCellsSkippingReadOnlyColumns)
{
    SetOption(goTabs, true);
    Grid->FocusCell(1, 1, true);
    // Read-only is set cell by cell, here for column 2 in each row, so Tab must pass it in the
    // next row as well.
    for (int r = 0; r < 5; ++r) Grid->SetReadOnly(2, r, true);
    Type("first");
    Press(VK_TAB);
    EXPECT_EQ(At(Grid), (TGridCoord{3, 1}));
    Type("second");
    // AdvanceOnEnter is not switched on, so Enter stores the text and stays at 3,1. The next Tab
    // therefore starts from the last column.
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "first");
    EXPECT_EQ(Grid->Cells(3, 1), "second");
    Press(VK_TAB);
    EXPECT_EQ(At(Grid), (TGridCoord{1, 2})) << "Tab at the row's end goes to the next row";
    Press(VK_TAB, {ssShift});
    EXPECT_EQ(At(Grid), (TGridCoord{3, 1})) << "Shift+Tab in the first column goes to the row above";
}

TEST_F(GridEditingTest, TabRefusedByValidationKeepsTheCell)
{
    SetOption(goTabs, true);
    // Accepts texts of up to two characters. "long" has four, so Tab may neither move nor store,
    // and the editor keeps the text.
    Grid->OnCellValidate = [](TObject*, int, int, std::string& v, bool& valid) { valid = v.size() < 3; };
    Type("long");
    Press(VK_TAB);
    EXPECT_EQ(At(Grid), (TGridCoord{1, 1}));
    EXPECT_EQ(EditorText(), "long");
    EXPECT_EQ(Grid->Cells(1, 1), "");
}

TEST_F(GridEditingTest, ArrowsStepOverHiddenRowsAndWrapWithCursorAdvance)
{
    // Each text names the row it started in, so the checks can tell which row is reached whatever
    // its current number.
    for (int r = 0; r < 5; ++r) Grid->SetCells(1, r, "r" + std::to_string(r));
    Grid->HideRow(2);
    Grid->FocusCell(1, 1, true);
    Press(VK_DOWN);
    // Row numbers leave hidden rows out: with row 2 hidden, "r3" answers at row 2, so the text is
    // compared instead of the number.
    EXPECT_EQ(Grid->Cells(1, Grid->Row()), "r3");
    // With caSnake, Right in the last column goes on to the first column of the next row, from 3,1
    // to 1,2.
    Grid->Navigation().SetCursorAdvance(caSnake);
    Grid->FocusCell(3, 1, true);
    Press(VK_RIGHT);
    EXPECT_EQ(At(Grid), (TGridCoord{1, 2}));
    Grid->Navigation().SetAppendOnArrowDown(true);
    Grid->FocusCell(1, Grid->RowCount() - 1, true);
    // Counted before the press: Down in the last row must append exactly one row.
    const int rows = Grid->RowCount();
    Press(VK_DOWN);
    EXPECT_EQ(Grid->RowCount(), rows + 1);
}

// An arrow onto a covered cell of a merged area makes the area's base cell current and, with
// DirectEdit, opens its editor there as a press would; with goRangeSelect the covered cell is
// reached like any other and the view only settles on the base cell. Arrows from the base cell
// leave the area on its far side without opening it on the way.
TEST_F(GridEditingTest, AnArrowOntoAMergedAreaOpensItsEditorWithDirectEdit)
{
    Grid->SetColCount(6);
    // The area covers columns 2 to 3 and rows 2 to 3. Right from 1,3 meets 2,3, while Up from 3,4
    // and Left from 4,3 meet 3,3; all of these are covered cells that lead to the base cell 2,2.
    Grid->MergeCells(2, 2, 2, 2);
    Grid->SetCells(2, 2, "area");
    struct {
        const char* Name;
        unsigned short Key;
        TGridCoord From;
        bool DirectEdit, RangeSelect, Opens;
    } cases[] = {
        {"Right without DirectEdit only moves", VK_RIGHT, {1, 3}, false, false, false},
        {"Right with DirectEdit opens the area", VK_RIGHT, {1, 3}, true, false, true},
        {"Up with DirectEdit opens the area", VK_UP, {3, 4}, true, false, true},
        {"Left with DirectEdit opens the area", VK_LEFT, {4, 3}, true, false, true},
        {"with goRangeSelect the covered cell is a cell like others", VK_RIGHT, {1, 3}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->MouseActions().SetDirectEdit(c.DirectEdit);
        SetOption(goRangeSelect, c.RangeSelect);
        Grid->FocusCell(c.From.X, c.From.Y, true);
        // Focusing a cell by code must not open an editor; otherwise the check after the key could
        // not tell what opened it.
        ASSERT_FALSE(EditorShown());
        Press(c.Key);
        EXPECT_EQ(At(Grid), (TGridCoord{2, 2}));
        EXPECT_EQ(EditorShown(), c.Opens);
        if (c.Opens) { EXPECT_EQ(EditorText(), "area"); }
        Press(VK_ESCAPE);
    }
    Grid->MouseActions().SetDirectEdit(true);
    SetOption(goRangeSelect, false);
    // From the base cell, Right passes column 3 and Down passes row 3, so both end at 4. Left and
    // Up leave the area in one step.
    const struct {
        unsigned short Key;
        TGridCoord To;
    } outs[] = {{VK_RIGHT, {4, 2}}, {VK_DOWN, {2, 4}}, {VK_LEFT, {1, 2}}, {VK_UP, {2, 1}}};
    for (const auto& out : outs) {
        Grid->FocusCell(2, 2, true);
        Press(out.Key);
        EXPECT_EQ(At(Grid), out.To) << "key " << out.Key;
        EXPECT_FALSE(EditorShown()) << "key " << out.Key;
    }
}

TEST_F(GridEditingTest, AnEditorWhoseCellWentAwayWritesNothing)
{
    for (int r = 0; r < 5; ++r) Grid->SetCells(1, r, "r" + std::to_string(r));
    Grid->FocusCell(1, 3, true);
    Type("typed");
    // The edit belongs to "r3" in row 3. Removing row 1 moves "r3" up to row 2 and puts "r4" at
    // the edited place, so storing "typed" there would overwrite the wrong row.
    Grid->RemoveRows(1, 1);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(ShownColumn(), "r0 r2 r3 r4");
    Grid->FocusCell(1, 2, true);
    Type("again");
    // Another row's text arrives at the edited place: the edit is dropped.
    Grid->SetCells(1, 2, "other");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 2), "other");
    Type("left open");
    delete Grid; // freed with its editor open
    // The pointer is a member of the fixture and outlives this test body, so it must not go on
    // pointing at the freed grid.
    Grid = nullptr;
    // Messages queued for the grid or its editor are handled now, after both are gone, and must do
    // no harm.
    backend::input::Pump();
}

TEST_F(GridEditingTest, SearchAsYouTypeOverAMillionRows)
{
    SetOption(goEditing, false);
    // One header row and a million data rows. All of them start with "k" except the one near the
    // end, so a search for "sm" has a single match far down.
    Grid->SetRowCount(1'000'001);
    for (int r = 1; r <= 1'000'000; ++r) Grid->SetCells(1, r, "k" + std::to_string(r));
    Grid->SetCells(1, 999'990, "smith");
    Grid->Navigation().SetAutoGotoWhenSorted(true);
    Grid->Navigation().SetAutoGotoIncremental(true);
    // The search looks in the sort column, so column 1 has to be named before typing.
    Grid->SortSettings().SetColumn(1);
    const auto start = std::chrono::steady_clock::now();
    Type("sm");
    EXPECT_EQ(Grid->Row(), 999'990);
    EXPECT_EQ(Grid->SearchInc(), "sm");
    // The limit covers both typed characters, each of which may search the whole column.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    Press(VK_BACK);
    EXPECT_EQ(Grid->SearchInc(), "s");
    // Five steps of 500 give one more than the four ticks that the search text needs to expire.
    for (int tick = 0; tick < 5; ++tick) backend::input::AdvanceTime(500);
    EXPECT_EQ(Grid->SearchInc(), "") << "four timer ticks start a new search";
    // The search narrows with each character: "k12" also begins "k120" and "k1200", and the first
    // of the matches is row 12.
    Type("k12");
    EXPECT_EQ(Grid->Row(), 12);
}

// With clipboard shortcuts allowed, Ctrl+C copies the selected cells and
// Ctrl+V pastes them at the current cell; each can be refused by its event,
// and without the setting the keys do nothing.
TEST_F(GridEditingTest, ClipboardShortcutsCopyAndPasteTheSelectedCells)
{
    Grid->SetCells(1, 1, "pear");
    Grid->SetCells(2, 1, "Lisbon");
    Grid->SetCells(1, 2, "apple");
    // Two cells side by side, 1,1 and 2,1.
    Grid->SetSelection({1, 1, 2, 1});
    Press('C', TShiftState{ssCtrl});
    Grid->FocusCell(1, 2, true);
    Press('V', TShiftState{ssCtrl});
    EXPECT_EQ(Grid->Cells(1, 2), "apple") << "shortcuts are off by default";

    Grid->Navigation().SetAllowClipboardShortCuts(true);
    // Selected again because FocusCell has moved the selection to 1,2 in the meantime.
    Grid->SetSelection({1, 1, 2, 1});
    Press('C', TShiftState{ssCtrl});
    Grid->FocusCell(1, 3, true);
    Press('V', TShiftState{ssCtrl});
    // The paste starts at the current cell and keeps the shape of the copy: "pear" lands on 1,3
    // and "Lisbon" to its right.
    EXPECT_EQ(Grid->Cells(1, 3), "pear");
    EXPECT_EQ(Grid->Cells(2, 3), "Lisbon");
    EXPECT_FALSE(EditorShown()) << "the keys type nothing";

    // An unchanged cell would also result if Shift+Insert were ignored, so the flag proves that
    // the key reached the paste event.
    bool asked = false;
    Grid->OnClipboardPaste = [&](TObject*, bool& allow) {
        asked = true;
        allow = false;
    };
    Grid->FocusCell(1, 2, true);
    Press(VK_INSERT, TShiftState{ssShift});
    EXPECT_TRUE(asked);
    EXPECT_EQ(Grid->Cells(1, 2), "apple") << "a refused paste changes nothing";
}

// Tab in the grid's last cell: back to the first row and, with TabToNextAtEnd,
// on to the next control; without it AdvanceInsert may add a row instead.
TEST_F(GridEditingTest, TabInTheLastCellHandsTheFocusOnOrAddsARow)
{
    struct TCase {
        bool TabToNextAtEnd, AdvanceInsert;
        TGridCoord To;
        int Rows;
        bool FocusLeaves;
    };
    // When both settings are on, TabToNextAtEnd wins: the focus leaves and no row is added. The
    // new row 5 appears in the last case alone.
    const TCase cases[] = {
        {true, true, {1, 1}, 5, true},
        {true, false, {1, 1}, 5, true},
        {false, false, {1, 1}, 5, false},
        {false, true, {1, 5}, 6, false},
    };
    SetOption(goTabs, true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "TabToNextAtEnd " << c.TabToNextAtEnd << " AdvanceInsert " << c.AdvanceInsert);
        Grid->SetRowCount(5);
        Grid->Navigation().SetTabToNextAtEnd(c.TabToNextAtEnd);
        Grid->Navigation().SetAdvanceInsert(c.AdvanceInsert);
        // An earlier case may have handed the focus to Other, and then Tab would not reach the
        // grid.
        Grid->SetFocus();
        Grid->FocusCell(3, 4, true);
        Press(VK_TAB);
        backend::input::Pump();
        EXPECT_EQ(At(Grid), c.To);
        EXPECT_EQ(Grid->RowCount(), c.Rows);
        EXPECT_EQ(Other->Focused(), c.FocusLeaves);
    }
}

// Enter down the columns: at the foot of the last column AdvanceInsert adds a
// column, tells OnAutoInsertCol its index and goes to its first row.
TEST_F(GridEditingTest, EnterDownTheLastColumnInsertsAColumnWithAdvanceInsert)
{
    struct TCase {
        TGridCoord From;
        bool AdvanceInsert;
        TGridCoord To;
        int Cols;
        std::vector<int> Inserted;
    };
    // At 3,4, the foot of the last of four columns, the new column gets index 4 and the count
    // becomes 5. From 2,4 column 3 already exists, and from 3,2 there is still a row below, so
    // neither inserts.
    const TCase cases[] = {
        {{3, 4}, true, {4, 1}, 5, {4}},
        {{3, 4}, false, {1, 1}, 4, {}},
        {{2, 4}, true, {3, 1}, 4, {}},
        {{3, 2}, true, {3, 3}, 4, {}},
    };
    std::vector<int> inserted;
    Grid->OnAutoInsertCol = [&](TObject*, int ACol) { inserted.push_back(ACol); };
    Grid->Navigation().SetAdvanceOnEnter(true);
    Grid->Navigation().SetAdvanceDirection(adTopBottom);
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.From.X << "," << c.From.Y << " insert " << c.AdvanceInsert);
        Grid->SetColCount(4);
        Grid->Navigation().SetAdvanceInsert(c.AdvanceInsert);
        Grid->FocusCell(c.From.X, c.From.Y, true);
        // Emptied after the setup, so that only what the keys cause is compared.
        inserted.clear();
        // Typing opens the editor, so a single Enter both stores the text and moves on.
        Type("v");
        Press(VK_RETURN);
        EXPECT_EQ(At(Grid), c.To);
        EXPECT_EQ(Grid->ColCount(), c.Cols);
        EXPECT_EQ(inserted, c.Inserted);
    }
    // The handler refers to the local vector, which ends with this test while the grid is still
    // there.
    Grid->OnAutoInsertCol = nullptr;
}
