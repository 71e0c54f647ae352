// The pointer controller worked through a recording owner: hovering and
// header presses ask the owner alone, with no grid and no window behind it;
// a role may be handed by an object of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/interact/PointerController.h"
#include "grid/interact/tests/RecordingPointerOwner.h"
#include "grid/paint/GridPainter.h"

namespace {

bool Has(const std::vector<std::string>& Calls, const std::string& Call)
{
    return std::find(Calls.begin(), Calls.end(), Call) != Calls.end();
}

class PointerControllerOwnerTest : public ::testing::Test {
protected:
    TRecordingPointerOwner Owner;
    grid::TPointerController Controller{grid::PointerRolesOf(Owner.Layout(), Owner.Base(), Owner.Graphics, Owner.Model, Owner), Owner.View};

    PointerControllerOwnerTest() { Controller.AdoptSettingsObjects(Owner.Set.Objects()); }

    void Move(int ACol, int ARow)
    {
        const TPoint at = Owner.Centre(ACol, ARow);
        Controller.MouseMove({}, at.X, at.Y);
    }
    void Click(int ACol, int ARow, int ReleaseCol)
    {
        const TPoint at = Owner.Centre(ACol, ARow);
        const TPoint release = Owner.Centre(ReleaseCol, ARow);
        Controller.MouseDown(mbLeft, {}, at.X, at.Y);
        Controller.MouseUp(mbLeft, {}, release.X, release.Y);
    }
    TPoint HotFixedCell() { return Controller.PaintMarks().HotFixedCell; }
};

TEST_F(PointerControllerOwnerTest, HoverLightsAHeaderOnlyWhenFixedCellsHover)
{
    Move(1, 0);
    EXPECT_EQ(HotFixedCell(), (TPoint{-1, -1}));
    EXPECT_FALSE(Has(Owner.TakeCalls(), "RepaintCell 1,0"));

    Owner.Set.Paint.HoverFixedCells = hfAll;
    Move(1, 0);
    EXPECT_EQ(HotFixedCell(), (TPoint{1, 0}));
    EXPECT_TRUE(Has(Owner.TakeCalls(), "RepaintCell 1,0"));
    // Moving on to a normal cell puts the header out again.
    Move(2, 2);
    EXPECT_EQ(HotFixedCell(), (TPoint{-1, -1}));
    const std::vector<std::string> calls = Owner.TakeCalls();
    EXPECT_TRUE(Has(calls, "RepaintCell 1,0"));
    EXPECT_EQ(Owner.Base().ComponentCount(), 0);
}

TEST_F(PointerControllerOwnerTest, AHeaderClickSortsByItsColumnAndASecondTurnsTheOrder)
{
    Owner.Set.Sorting.SetShow(true);
    Click(2, 0, 2);
    std::vector<std::string> calls = Owner.TakeCalls();
    for (const char* call : {"FrameworkMouseDown 160,10", "RaiseClickCell 0,2", "FrameworkMouseUp 160,10",
                             "RaiseFixedCellClick 2,0", "RaiseCanSort 2", "SortRows 0,0", "RaiseClickSort 2"})
        EXPECT_TRUE(Has(calls, call)) << call;
    EXPECT_EQ(Owner.Base().ComponentCount(), 0);
    EXPECT_EQ(Owner.Set.Sorting.Column(), 2);
    EXPECT_EQ(Owner.Set.Sorting.Direction(), sdAscending);

    Click(2, 0, 2);
    EXPECT_TRUE(Has(Owner.TakeCalls(), "SortRows 0,0"));
    EXPECT_EQ(Owner.Set.Sorting.Direction(), sdDescending);

    // Released over another header, the press is no click and sorts nothing.
    Click(1, 0, 3);
    EXPECT_FALSE(Has(Owner.TakeCalls(), "SortRows 0,0"));
    EXPECT_EQ(Owner.Set.Sorting.Column(), 2);
}

TEST(PointerControllerRoles, EachRoleIsAskedOfTheObjectHandedForIt)
{
    TRecordingPointerOwner owner;
    owner.Set.Paint.HoverFixedCells = hfAll;
    // The repaints a controller asks for and nothing else, and the hints it announces: the roles
    // a hover case checks, each handed beside the recording owner's other roles.
    TCallRecorder repaintLog, hintLog;
    TRecordingRepaints repaints{repaintLog};
    TRecordingHintEvents hints{hintLog};
    grid::TPointerController controller{grid::PointerRolesOf(owner.Layout(), owner.Base(), owner.Graphics, owner.Model, repaints,
                                                          hints, owner), owner.View};
    controller.AdoptSettingsObjects(owner.Set.Objects());
    const TPoint header = owner.Centre(1, 0);
    controller.MouseMove({}, header.X, header.Y);
    EXPECT_TRUE(Has(repaintLog.TakeCalls(), "RepaintCell 1,0"));
    EXPECT_FALSE(Has(owner.TakeCalls(), "RepaintCell 1,0"));

    std::string hint = "text";
    controller.GridHint(2, 1, hint);
    EXPECT_EQ(hintLog.TakeCalls(), (std::vector<std::string>{"RaiseGridHint 1,2", "RaiseGridWideHint 1,2",
                                                             "RaiseOfficeHint 2,1"}));
    EXPECT_TRUE(owner.TakeCalls().empty());
}

} // namespace
