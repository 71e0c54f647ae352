// Dragging selected cells and header columns out of the grid, dropped on
// the headless host's drop target: what travels, what a move takes away,
// and when a press turns into a drag at all.
#include "grid/interact/tests/GridEditingFixture.h"

#include <optional>
#include <vector>

#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"

using namespace backend::input;

namespace {

// Drags cells and columns off the grid and records what leaves it. SetUp selects the block (1, 1)
// to (2, 2) and installs a drop handler that keeps the offered data and the allowed effects and
// answers with DropEffect, which thus decides how the drag ends. The grid's start and stop events
// are logged as text in Events. PressAndMove drives it all: if the move becomes a drag, the drop
// has already happened when it returns, and an empty Dropped means that no drag took place. Tests
// that go through a table rebuild the fixture for each case.
class GridDragOutTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        // The recorded results are cleared here because table tests call SetUp repeatedly on one
        // fixture object, where the members' initial values no longer apply.
        Dropped.reset();
        Events.clear();
        DropEffect = DROPEFFECT_COPY;
        SetOption(goEditing, false);
        Grid->DragDropSettings().SetOleDropSource(true);
        for (int r = 1; r < 5; ++r)
            for (int c = 1; c < 4; ++c) Grid->SetCells(c, r, std::string(1, static_cast<char>('a' + c - 1)) + std::to_string(r));
        Grid->SetSelection({1, 1, 2, 2});
        backend::HeadlessBackend().SetDropHandler([this](const ui::TClipboardContents& data, int allowed) {
            Dropped = data;
            Allowed = allowed;
            return DropEffect;
        });
        Grid->OnOleDragStart = [this](TObject*, int ARow, int ACol) { Events.push_back("start " + Where(ARow, ACol)); };
        Grid->OnOleDragStop = [this](TObject*, int Effect) { Events.push_back("stop " + std::to_string(Effect)); };
    }
    // Takes the row first, as the events do, but writes the column first: Where(1, 2) gives "2,1".
    static std::string Where(int ARow, int ACol) { return std::to_string(ACol) + "," + std::to_string(ARow); }
    // Presses at the middle of a cell and moves the held button by (dx, dy).
    void PressAndMove(int ACol, int ARow, int dx, int dy)
    {
        const TPoint from = Centre(ACol, ARow);
        HandleMouseDown(*Grid, from);
        HandleMouseMove(*Grid, {from.X + dx, from.Y + dy}, TShiftState{ssLeft});
    }
    // Gives nullopt both when nothing was dropped and when the format is absent, so the tests
    // assert Dropped before they rely on a missing format.
    std::optional<std::string> DroppedAs(const std::string& Name) const
    {
        if (!Dropped) return std::nullopt;
        for (const auto& [name, bytes] : Dropped->Items)
            if (name == Name) return bytes;
        return std::nullopt;
    }

    int DropEffect = DROPEFFECT_COPY;
    std::optional<ui::TClipboardContents> Dropped;
    int Allowed = 0;
    std::vector<std::string> Events;
};

} // namespace

TEST_F(GridDragOutTest, DroppedCellsStayOnACopyAndLeaveOnAMove)
{
    struct Case {
        const char* name;
        int effect;
        bool copyAlways, removeRows;
        const char* column1;   // afterwards, rows 0..
        int rowCount;
        std::vector<std::string> events;
    };
    // ShownColumn puts one blank between rows and row 0 is empty, so " a1 a2 a3 a4" is the
    // untouched column. A move empties rows 1 and 2 but keeps them, leaving three blanks before
    // a3; removing the rows closes the gap and brings the count from 5 to 3. A cancelled drag logs
    // a start and no stop.
    const Case cases[] = {
        {"copied", DROPEFFECT_COPY, false, false, " a1 a2 a3 a4", 5, {"start 1,1", "stop 1"}},
        {"moved", DROPEFFECT_MOVE, false, false, "   a3 a4", 5, {"start 1,1", "stop 2"}},
        {"moved but always copied", DROPEFFECT_MOVE, true, false, " a1 a2 a3 a4", 5, {"start 1,1", "stop 2"}},
        {"moved as rows", DROPEFFECT_MOVE, false, true, " a3 a4", 3, {"start 1,1", "stop 2"}},
        {"cancelled", DROPEFFECT_NONE, false, false, " a1 a2 a3 a4", 5, {"start 1,1"}},
    };
    for (const Case& c : cases) {
        // Each case on a grid of its own.
        TearDown();
        // The framework has already run SetUp before the test body, so each round tears down
        // first. Ending on a SetUp leaves exactly one form for the final TearDown.
        SetUp();
        DropEffect = c.effect;
        Grid->DragDropSettings().SetOleCopyAlways(c.copyAlways);
        Grid->DragDropSettings().SetOleRemoveRows(c.removeRows);
        if (c.removeRows) SetOption(goRowSelect, true);
        // With four columns, one of them fixed, columns 1 to 3 make up the whole row that row
        // removal is tried with.
        Grid->SetSelection({1, 1, c.removeRows ? 3 : 2, 2});
        PressAndMove(1, 1, 0, 4);
        ASSERT_TRUE(Dropped) << c.name;
        EXPECT_EQ(Allowed, DROPEFFECT_COPY | DROPEFFECT_MOVE) << c.name;
        EXPECT_EQ(ShownColumn(1), c.column1) << c.name;
        EXPECT_EQ(Grid->RowCount(), c.rowCount) << c.name;
        EXPECT_EQ(Events, c.events) << c.name;
    }
}

TEST_F(GridDragOutTest, TheDragCarriesTextRichTextAndTheCellStream)
{
    Grid->SetCells(2, 2, "{\\rtf1 b\\'e92}");
    PressAndMove(1, 1, 4, 0);
    ASSERT_TRUE(Dropped);
    // Columns are parted by tabs and rows by CR LF. The escape \'e9 arrives as the two UTF-8 bytes
    // C3 A9. The literal is split before the 2 because a hex escape would otherwise take that
    // digit as its own.
    EXPECT_EQ(DroppedAs("text/plain;charset=utf-8"), "a1\tb1\r\na2\tb\xC3\xA9" "2") << "rich text as its plain text";
    EXPECT_EQ(DroppedAs("text/rtf"), std::nullopt) << "rich text takes part only when switched on";
    EXPECT_EQ(DroppedAs(grid::GridCellsClipboardFormatName), std::nullopt) << "cells travel as text only by default";

    // From the rich text cell, with the grid's own format and rich text allowed.
    Dropped.reset();
    Grid->Navigation().SetAllowFmtClipboard(true);
    Grid->DragDropSettings().SetOleDropRTF(true);
    // Pressed on (2, 2), since the text/rtf expected below is that cell's content.
    PressAndMove(2, 2, -4, -4);
    Grid->DragDropSettings().SetOleDropRTF(false);
    ASSERT_TRUE(Dropped);
    EXPECT_EQ(DroppedAs("text/rtf"), "{\\rtf1 b\\'e92}");
    const std::optional<std::string> block = DroppedAs(grid::GridCellsClipboardFormatName);
    ASSERT_TRUE(block);
    // The block is its byte count, four zero bytes, then the stream.
    ASSERT_GT(block->size(), 8u);
    const std::string cells = block->substr(8);
    // Joins the two low bytes, lowest first: 2C 01 would give 44 + 256 = 300. The casts keep bytes
    // above 127 from turning negative, and the check holds for streams below 65536 bytes.
    EXPECT_EQ(static_cast<unsigned char>((*block)[0]) | static_cast<unsigned char>((*block)[1]) << 8, cells.size());
    EXPECT_EQ(block->substr(4, 4), std::string(4, '\0'));
    // Another grid takes the stream whole.
    Grid->SetSelection({1, 3, 1, 3});
    Grid->Navigation().SetAllowClipboardAlways(true);
    Clipboard()->SetAsBytes(RegisterClipboardFormat(grid::GridCellsClipboardFormatName), cells);
    Grid->PasteSelectionFromClipboard();
    // The two by two block lands with its corner on (1, 3), so the cell copied from (2, 2) arrives
    // at (2, 4).
    EXPECT_EQ(Grid->Cells(1, 3), "a1");
    EXPECT_EQ(Grid->Cells(2, 4), "{\\rtf1 b\\'e92}");
}

TEST_F(GridDragOutTest, APressTurnsIntoADragOnlyWhenItShould)
{
    // A move of a whole row's height is far enough; dy 0 below means that.
    struct Case {
        const char* name;
        int col, row, dx, dy;
        bool columnsOnly, refuse;
        bool dragged;
        TGridRect selectionAfter;   // after the move and the release
    };
    // Three pixels on both axes are too few, four on one are enough. A drag leaves the selection
    // as it was, {1, 1, 2, 2}; without one the press starts a new selection at its cell, which a
    // move to the next row extends, as in {3, 3, 3, 4}.
    const Case cases[] = {
        {"three pixels", 1, 1, 3, -3, false, false, false, {1, 1, 1, 1}},
        {"four pixels", 1, 1, 0, -4, false, false, true, {1, 1, 2, 2}},
        {"a cell outside the selection", 3, 3, 0, 0, false, false, false, {3, 3, 3, 4}},
        {"columns only", 1, 1, 0, 0, true, false, false, {1, 1, 1, 2}},
        {"refused", 2, 1, 0, 0, false, true, false, {2, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        // Each case on a grid of its own.
        TearDown();
        SetUp();
        Grid->DragDropSettings().SetOleColumnsOnly(c.columnsOnly);
        int asked = 0;
        Grid->OnOleDrag = [&](TObject*, int ARow, int ACol, const std::string& Data, bool& Allow) {
            ++asked;
            EXPECT_EQ(Data, Grid->Cells(ACol, ARow)) << c.name;
            Allow = !c.refuse;
        };
        const TPoint from = Centre(c.col, c.row);
        // A dy of 0 becomes the distance to the centre of the row below.
        const int dy = c.dy != 0 ? c.dy : Centre(c.col, c.row + 1).Y - from.Y;
        PressAndMove(c.col, c.row, c.dx, dy);
        EXPECT_EQ(Dropped.has_value(), c.dragged) << c.name;
        // A refused drag has still asked once, while too short a move, a cell outside the
        // selection and columns only never get as far as asking.
        EXPECT_EQ(asked, c.refuse ? 1 : c.dragged ? 1 : 0) << c.name;
        if (!c.dragged) HandleMouseUp(*Grid, {from.X + c.dx, from.Y + dy});
        EXPECT_EQ(Grid->Selection(), c.selectionAfter) << c.name;
    }
}

TEST_F(GridDragOutTest, AHeaderDragsItsColumn)
{
    Grid->DragDropSettings().SetOleColumnDragDrop(true);
    Grid->SetCells(2, 0, "B");
    PressAndMove(2, 0, 0, 30);
    ASSERT_TRUE(Dropped);
    // The explicit length of 4 is needed because a string built from the pointer alone would stop
    // at the first zero byte. Column 2 travels as four bytes, lowest first.
    EXPECT_EQ(DroppedAs("Grid Column"), std::string("\2\0\0\0", 4)) << "the column's index travels";
    EXPECT_EQ(DroppedAs("text/plain;charset=utf-8"), std::nullopt);
    // The press was on row 0, yet the start event names row 1.
    EXPECT_EQ(Events, (std::vector<std::string>{"start 2,1", "stop 1"}));
    EXPECT_EQ(Grid->Cells(2, 1), "b1") << "a column is dragged, never moved away";

    // Without column drags a header press sorts or selects as before.
    Grid->DragDropSettings().SetOleColumnDragDrop(false);
    Dropped.reset();
    PressAndMove(2, 0, 0, 30);
    EXPECT_FALSE(Dropped);
}
