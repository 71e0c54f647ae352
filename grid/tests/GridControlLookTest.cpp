// The grid's look of its in-cell controls copies its drop-down editors' header and
// footer with the rest of the look, each look keeping strips of its own.
#include "grid/settings/GridControlLook.h"

#include "controls/dropdown/PanelAppearance.h"

#include <gtest/gtest.h>

namespace {

TEST(GridControlLookTest, AssignCopiesTheDropDownStripsWithTheLook)
{
    TGridControlLook source(nullptr);
    source.SetDropDownCount(3);
    source.DropDownHeader().Caption = "Pick one";
    source.DropDownHeader().Buttons().Add()->SetCaption("All");
    source.DropDownFooter().SetVisible(false);
    source.DropDownFooter().SizeGrip = false;

    TGridControlLook look(nullptr);
    look.Assign(&source);

    EXPECT_EQ(look.DropDownCount(), 3) << "the model's part of the look";
    EXPECT_EQ(look.DropDownHeader().Caption, "Pick one");
    ASSERT_EQ(look.DropDownHeader().ButtonCount(), 1);
    EXPECT_EQ(look.DropDownHeader().Buttons().Items(0)->Caption(), "All");
    EXPECT_FALSE(look.DropDownFooter().Visible());
    EXPECT_FALSE(look.DropDownFooter().SizeGrip);
    EXPECT_NE(&look.DropDownHeader(), &source.DropDownHeader()) << "each look owns its own header";
}

TEST(GridControlLookTest, AModelLookGivesItsSettingsAndLeavesTheStrips)
{
    TControlLook plain(nullptr);
    plain.SetDropDownCount(5);
    TGridControlLook look(nullptr);
    look.DropDownHeader().Caption = "Kept";

    look.Assign(&plain);

    EXPECT_EQ(look.DropDownCount(), 5);
    EXPECT_EQ(look.DropDownHeader().Caption, "Kept");
    EXPECT_TRUE(look.DropDownFooter().Visible());
}

} // namespace
