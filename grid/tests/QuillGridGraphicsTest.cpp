// The grid's store of cell graphics: typing, creating, removing, and graphics
// travelling with their cells.
#include "grid/tests/QuillGridFixture.h"
#include "grid/model/CellGraphic.h"

#include "grid/base/CellProperties.h"
#include "grid/model/ControlLook.h"
#include "grid/settings/MouseActions.h"

#include <algorithm>
#include <vector>

namespace {

// Opens the store's protected operations, as the kind-specific ones use them.
struct TGraphicsGrid : TQuillStringGrid {
    using TQuillStringGrid::BaseCellTypeIn;
    using TQuillStringGrid::CreateCellGraphic;
    using TQuillStringGrid::GetCellImageKey;
    using TQuillStringGrid::RemoveCellGraphic;
    using TQuillStringGrid::RemoveCellGraphicOfType;
    using TQuillStringGrid::TQuillStringGrid;
};

} // namespace

TEST_F(QuillGridTest, CellGraphicsAreTypedCreatedAndRemoved)
{
    auto* grid = new TGraphicsGrid(Form);
    // A position outside the grid is answered like an empty cell, not with an exception.
    EXPECT_EQ(grid->GetCellType(-1, 0), ctEmpty);
    EXPECT_EQ(grid->GetCellType(1, 1), ctEmpty);
    TCellGraphic* graphic = grid->CreateCellGraphic(1, 1);
    EXPECT_EQ(grid->Cells(1, 1), "") << "an empty cell stays empty";
    // A graphic that was created but not yet given a kind is ctNone, which differs from ctEmpty,
    // the answer for a cell with no graphic.
    EXPECT_EQ(grid->GetCellType(1, 1), ctNone);
    graphic->SetCheckBox(true, false, false, haLeft, vaTop);
    EXPECT_EQ(grid->CellTypes(1, 1), ctCheckBox);
    // A removal that names the wrong kind must leave the graphic in place, or the matching removal
    // after it would find nothing.
    EXPECT_FALSE(grid->RemoveCellGraphicOfType(1, 1, ctRadio));
    EXPECT_TRUE(grid->RemoveCellGraphicOfType(1, 1, ctCheckBox));
    EXPECT_EQ(grid->GetCellType(1, 1), ctEmpty);
    EXPECT_FALSE(grid->RemoveCellGraphic(1, 1));
    // Some other object in the graphic slot is no cell graphic.
    TCellProperties other(grid, 0, 0);
    grid->SetGraphicObjectEx(2, 2, &other);
    EXPECT_EQ(grid->GetCellType(2, 2), ctEmpty);
    // The slot holds a plain pointer to a local object, so it is emptied before that object goes
    // out of scope ahead of the grid.
    grid->SetGraphicObjectEx(2, 2, nullptr);
}

TEST_F(QuillGridTest, SharedRowCheckGraphicsAreDetachedNotFreed)
{
    auto* grid = new TGraphicsGrid(Form);
    TCellGraphic shared;
    shared.SetCellType(ctRowCheckBox);
    grid->SetGraphicObjectEx(0, 3, &shared);
    // The graphic is a local variable, so freeing it here would be an error. Removal reports
    // success but only empties the slot, and the kind is still readable afterwards.
    EXPECT_TRUE(grid->RemoveCellGraphic(0, 3));
    EXPECT_EQ(shared.CellType(), ctRowCheckBox);
}

TEST_F(QuillGridTest, RowCheckBoxesFollowTheRowSelection)
{
    Grid->SetRowCount(4);
    Grid->MouseActions().SetDisjunctRowSelect(true);
    Grid->MouseActions().SetHotmailRowSelect(true);
    Grid->ControlLook().SetControlStyle(grid::csFlat);
    struct TCase {
        const char* Name;
        std::vector<int> Selected;
        bool HeaderChecked;
        bool HeaderGrayed;
    };
    // The header box sums up rows 1 to 3: checked when all are selected, grayed when only some
    // are, and neither when none is.
    const TCase cases[] = {
        {"none", {}, false, false},
        {"some", {2}, false, true},
        {"all", {1, 2, 3}, true, false},
    };
    for (const TCase& c : cases) {
        Grid->ClearRowSelect();
        for (int r : c.Selected) Grid->SetRowSelect(r, true);
        const TCellGraphic* header = Grid->GetCellGraphic(0, 0);
        ASSERT_NE(header, nullptr) << c.Name;
        EXPECT_EQ(header->CellType(), ctRowCheckBox) << c.Name;
        EXPECT_TRUE(header->CellTransparent()) << c.Name;
        EXPECT_EQ(header->CellBoolean(), c.HeaderChecked) << c.Name;
        // A CellAngle of 1 serves as the grayed mark of a row check box; the boxes of single rows
        // stay at 0.
        EXPECT_EQ(header->CellAngle() == 1, c.HeaderGrayed) << c.Name;
        const bool rowTwo = std::find(c.Selected.begin(), c.Selected.end(), 2) != c.Selected.end();
        EXPECT_EQ(Grid->GetCellGraphic(0, 2)->CellBoolean(), rowTwo) << c.Name;
        EXPECT_EQ(Grid->GetCellGraphic(0, 2)->CellAngle(), 0) << c.Name;
    }
}

TEST_F(QuillGridTest, GraphicsTravelWithTheirCells)
{
    auto* grid = new TGraphicsGrid(Form);
    grid->SetRowCount(10);
    grid->CreateCellGraphic(1, 5)->SetRadioButton(true, false, haLeft, vaTop);
    grid->MergeCells(2, 5, 2, 1);
    grid->CreateCellGraphic(2, 5)->SetButton(40, 20, "Go", haLeft, vaTop);
    // The new row goes in above row 5, so both graphics and the merged area move to row 6.
    grid->InsertRows(2, 1);
    EXPECT_EQ(grid->GetCellType(1, 6), ctRadioButton);
    // Column 3 is covered by the merged area, so it answers with the button of its base cell in
    // column 2.
    EXPECT_TRUE(grid->BaseCellTypeIn(3, 6, {ctButton, ctBitButton}));
    // Hiding a row above moves the radio button from shown row 6 to 5, and MoveRow then takes it
    // from there to row 1.
    grid->HideRow(3);
    EXPECT_EQ(grid->GetCellType(1, 5), ctRadioButton);
    grid->MoveRow(5, 1);
    EXPECT_EQ(grid->GetCellType(1, 1), ctRadioButton);
    grid->UnHideRowsAll();
    // Removes the row that now carries the radio button; its graphic must go with it and not stay
    // behind for the row that moves up.
    grid->RemoveRows(1, 1);
    EXPECT_EQ(grid->GetCellType(1, 1), ctEmpty);
    EXPECT_EQ(grid->GetCellImageKey(1, 1), -1);
}
