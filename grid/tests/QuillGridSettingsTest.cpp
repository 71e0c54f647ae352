// The objects a grid owns: what a new grid starts with, what they change in
// the grid, what copying a grid takes over, and the owning form's resizes.
#include "grid/tests/QuillGridFixture.h"
#include "grid/interact/FooterPanel.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/SearchFooter.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/PrintSettings.h"
#include "grid/model/SortSettings.h"

#include <functional>
#include <stdexcept>

#include "grid/util/QuillHintInfo.h"
#include "platform/graphics/Bitmap.h"

namespace {

using QuillGridSettingsTest = QuillGridTest;

TEST_F(QuillGridSettingsTest, NewGridStartsWithTheConstructorDefaults)
{
    EXPECT_EQ(Grid->RowCount(), 10);
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->DefaultRowHeight(), 22);
    EXPECT_EQ(Grid->FixedRowHeight(), 22);
    EXPECT_EQ(Grid->FixedFont().Name(), "Tahoma");
    EXPECT_TRUE(Grid->FixedFont().Style().Contains(fsBold));
    EXPECT_TRUE(Grid->ActiveCellFont().Style().Contains(fsBold));
    EXPECT_EQ(Grid->FloatingFooter().Height(), 22);
    EXPECT_FALSE(Grid->FloatingFooter().Visible());
    EXPECT_EQ(Grid->ControlLook().CheckSize(), 15);
    EXPECT_TRUE(Grid->RowIndicator().Empty());
    EXPECT_FALSE(Grid->Balloon().Enable());
    // A new grid has a sync object but no partner grid to follow.
    EXPECT_EQ(Grid->SyncGrid().Grid(), nullptr);
}

TEST_F(QuillGridSettingsTest, ControlLookSizesTheCellControls)
{
    Grid->AddCheckBox(1, 1, true, false);
    Grid->AddRadioButton(2, 1, false);
    // The sizes change after the controls were added, so the cells have to take them from the
    // control look when asked instead of keeping the size they were created with.
    Grid->ControlLook().SetCheckSize(21);
    Grid->ControlLook().SetRadioSize(13);
    EXPECT_EQ(Grid->GetCellGraphicSize(1, 1), (TPoint{21, 21}));
    EXPECT_EQ(Grid->GetCellGraphicSize(2, 1), (TPoint{13, 13}));
}

TEST_F(QuillGridSettingsTest, SettingsRepaintWhatTheirChangeShows)
{
    Grid->SetColCount(4);
    Grid->SetRowCount(5);
    TCells everything;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            Grid->SetCells(c, r, "x");
            everything.insert({c, r});
        }
    // The window has to exist before repaints can be recorded.
    Grid->HandleNeeded();
    // Each case names the exact set of cells its change may repaint, so a repaint that is too wide
    // fails just like a missing one.
    struct TCase {
        const char* Name;
        int FixedRows;
        std::function<void()> Change;
        TCells Cells;
    };
    const TCase cases[] = {
        {"a sort header colour: the last fixed row", 2, [this] { Grid->SortSettings().SetHeaderColor(clRed); },
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"a sort header colour without fixed rows: nothing", 0,
         [this] { Grid->SortSettings().SetHeaderColor(clBlue); }, {}},
        {"a column's filter removed: the header cell over it", 1, [this] { Grid->Filter().RemoveColumnFilter(2); },
         {{2, 0}}},
        {"the control look: every cell", 1, [this] { Grid->ControlLook().SetCommentColor(clGreen); }, everything},
    };
    for (const TCase& c : cases) {
        // Set outside the recorded change, so the repaint that new fixed rows cause is not
        // counted.
        Grid->SetFixedRows(c.FixedRows);
        EXPECT_EQ(RepaintedCells(c.Change), c.Cells) << c.Name;
    }
}

TEST_F(QuillGridSettingsTest, FloatingFooterTakesTheLastRowOnlyWhenItShowsIt)
{
    TFloatingFooter& footer = Grid->FloatingFooter();
    footer.SetVisible(true);
    // In the style a new footer starts with, the strip shows the grid's last row, so that row is
    // taken out of the scrolling part.
    EXPECT_EQ(Grid->FixedFooters(), 1);
    footer.SetFooterStyle(fsColumnPreview);
    EXPECT_EQ(Grid->FixedFooters(), 1) << "only Visible sets FixedFooters";
    footer.SetFooterStyle(fsFixedLastRow);
    footer.SetVisible(false);
    EXPECT_EQ(Grid->FixedFooters(), 0);
    // The footer height follows the default row height even while the footer is hidden.
    Grid->SetDefaultRowHeight(30);
    EXPECT_EQ(footer.Height(), 30);
    footer.SetVisible(true);
    Grid->SetDefaultRowHeight(26);
    // The panel is one less than the row height: 26 gives 25.
    EXPECT_EQ(Grid->FooterPanel()->Height(), 25) << "a shown strip takes the new height";
}

TEST_F(QuillGridSettingsTest, AssignTakesTheSettingsObjectsButNotTheLook)
{
    // Owned by the form, like the fixture's grid. Each setting below is given a value other than
    // the default, so that a copied one can be told from one left alone.
    auto* source = new TQuillStringGrid(Form);
    source->Bands().SetActive(true);
    source->PrintSettings().SetTitleText("Report");
    source->DragDropSettings().SetOleEntireRows(true);
    source->SearchFooter().SetSearchColumn(3);
    source->ProgressAppearance().SetSteps(4);
    source->OfficeHint().SetTitle("tip");
    source->FilterDropDown().SetHeight(99);
    source->ActiveCellFont().SetSize(14);
    // The default is 15, so a copy by mistake would show up as 30.
    source->ControlLook().SetCheckSize(30);
    source->ShowModified().SetEnabled(true);
    source->SetColCount(3);
    source->SetCells(2, 4, "kept");

    Grid->Assign(source);
    EXPECT_TRUE(Grid->Bands().Active());
    EXPECT_EQ(Grid->PrintSettings().TitleText(), "Report");
    EXPECT_TRUE(Grid->DragDropSettings().OleEntireRows());
    EXPECT_EQ(Grid->SearchFooter().SearchColumn(), 3);
    EXPECT_EQ(Grid->ProgressAppearance().Steps(), 4);
    EXPECT_EQ(Grid->OfficeHint().Title(), "tip");
    EXPECT_EQ(Grid->FilterDropDown().Height(), 99);
    EXPECT_EQ(Grid->ActiveCellFont().Size(), 14);
    EXPECT_EQ(Grid->Cells(2, 4), "kept");
    // Not copied: the control look and the modified-cell marks.
    EXPECT_EQ(Grid->ControlLook().CheckSize(), 15);
    EXPECT_FALSE(Grid->ShowModified().Enabled());

    // Anything but a grid changes nothing.
    Grid->Assign(&source->Bands());
    // A source of another type is ignored instead of raising an error, so the columns and texts
    // from the first copy are still there.
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->Cells(2, 4), "kept");
}

// The grids hook into the form's OnResize, so these tests change the form's bounds and watch both
// the grids' sizes and the application's handler.
class QuillGridFormResizeTest : public QuillGridTest {
protected:
    void ResizeFormBy(int DX, int DY) { Form->SetBounds(0, 0, Form->Width() + DX, Form->Height() + DY); }
    // Counts the runs of the application's handler; one per resize means that it is neither lost
    // nor called once for each grid.
    int Calls = 0;
};

TEST_F(QuillGridFormResizeTest, GridsFollowTheFormAndKeepItsOwnHandlerCalled)
{
    // The fixture's grid joined before the form had a handler; set one up
    // the way an application does, before its grids.
    delete Grid;
    Form->OnResize = [this](TObject*) { ++Calls; };
    auto* first = new TQuillStringGrid(Form);
    auto* second = new TQuillStringGrid(Form);
    // Only the second grid follows the form; the first one stays as it is and serves as the
    // comparison.
    second->SetSizeWithForm(true);
    const int width = second->Width(), height = second->Height();

    ResizeFormBy(40, 20);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(second->Width(), width + 40);
    EXPECT_EQ(second->Height(), height + 20);
    EXPECT_EQ(first->Width(), 400); // without SizeWithForm

    // The grid made first goes first: the form must not reach it any more.
    delete first;
    ResizeFormBy(-10, 0);
    EXPECT_EQ(Calls, 2);
    // 40 wider and then 10 narrower leaves 30 more than at the start.
    EXPECT_EQ(second->Width(), width + 30);

    // The last grid gives the form its own handler back.
    delete second;
    ResizeFormBy(5, 5);
    // The handler still runs once with both grids gone, and nothing of theirs is called.
    EXPECT_EQ(Calls, 3);
}

TEST_F(QuillGridFormResizeTest, AFailingFormHandlerDoesNotStopTheGrids)
{
    delete Grid;
    // Set before the new grid is made, so that the grid takes over a handler that throws.
    Form->OnResize = [](TObject*) { throw std::runtime_error("form handler"); };
    Grid = new TQuillStringGrid(Form);
    Grid->SetSizeWithForm(true);
    const int width = Grid->Width();
    // The exception must neither leave the resize nor keep the grid from growing with the form.
    EXPECT_NO_THROW(ResizeFormBy(25, 0));
    EXPECT_EQ(Grid->Width(), width + 25);
}

TEST_F(QuillGridFormResizeTest, ShrinkingPastZeroLeavesTheGridsSize)
{
    Grid->SetSizeWithForm(true);
    const int width = Grid->Width();
    // Following the form would give the grid a width of -10, so it keeps its old one.
    ResizeFormBy(-(width + 10), 0);
    EXPECT_EQ(Grid->Width(), width);
}

} // namespace
