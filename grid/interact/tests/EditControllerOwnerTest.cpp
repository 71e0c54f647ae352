// The edit controller worked through a recording owner: F2 asks the owner
// alone, with no grid, no window and no special editors behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "grid/interact/EditController.h"
#include "grid/interact/tests/RecordingEditOwner.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

namespace {

bool WasCalled(const std::vector<std::string>& Calls, const std::string& Call)
{
    return std::find(Calls.begin(), Calls.end(), Call) != Calls.end();
}

struct TF2Case {
    const char* Name;
    bool Editing;
    bool EditOnDblClickOnly;
    bool Editable;
    // What the owner is asked to do, and what it must not be asked.
    std::vector<std::string> Asked;
    std::vector<std::string> NotAsked;
    // The controller itself turns the base grid's editor on.
    bool EditorShown;
};

class EditControllerOwnerTest : public ::testing::TestWithParam<TF2Case> {
protected:
    // The controller owns its owner; the test keeps a view of it. Freeing
    // the controller must cope with an owner that made no special editors.
    std::unique_ptr<TRecordingEditOwner> Made = std::make_unique<TRecordingEditOwner>();
    TRecordingEditOwner& Owner = *Made;
    grid::TEditController Controller{std::move(Made), Owner.View};

    EditControllerOwnerTest() { Controller.AdoptSettingsObjects(Owner.Set.Objects()); }

    void PressF2()
    {
        TMessage message{WM_KEYDOWN, VK_F2, 0};
        Controller.WMKeyDown(message);
    }
};

TEST_P(EditControllerOwnerTest, F2)
{
    const TF2Case& c = GetParam();
    if (c.Editing) {
        TGridOptions options = Owner.Base().Options();
        options.Include(goEditing);
        Owner.Base().SetOptions(options);
    }
    Owner.Set.MouseActions.SetEditOnDblClickOnly(c.EditOnDblClickOnly);
    Owner.Editable = c.Editable;
    PressF2();
    const std::vector<std::string> calls = Owner.TakeCalls();
    for (const std::string& call : c.Asked) EXPECT_TRUE(WasCalled(calls, call)) << c.Name << ": " << call;
    for (const std::string& call : c.NotAsked) EXPECT_FALSE(WasCalled(calls, call)) << c.Name << ": " << call;
    EXPECT_EQ(Owner.Base().EditorMode(), c.EditorShown) << c.Name;
    // F2 leaves the grid editing: where only a double click started an edit, F2 turned it on.
    EXPECT_TRUE(Owner.Base().Options().Contains(goEditing)) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditControllerOwnerTest,
    ::testing::Values(
        // The platform grid's own step opens the editor; the grid keeps the value first and hears of F2.
        TF2Case{"editing grid", true, false, true, {"StoreOldCellValue 1,1", "BaseWMKeyDown", "F2KeyPressed"}, {}, false},
        // Where only a double click starts the edit, F2 still does, at once.
        TF2Case{"double click only", false, true, true, {}, {"BaseWMKeyDown"}, true},
        // A cell that may not be edited hears only of the key.
        TF2Case{"read-only cell", true, false, false, {"RaiseKeyDown"}, {"StoreOldCellValue 1,1", "BaseWMKeyDown"}, false}),
    [](const ::testing::TestParamInfo<TF2Case>& Info) {
        std::string name = Info.param.Name;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(EditControllerOwnerMoves, AMoveTheChangingEventsAllowReportsItsRowOnce)
{
    auto made = std::make_unique<TRecordingEditOwner>();
    TRecordingEditOwner& owner = *made;
    grid::TEditController controller{std::move(made), owner.View};
    controller.AdoptSettingsObjects(owner.Set.Objects());
    EXPECT_TRUE(controller.SelectCell(2, 3));
    EXPECT_TRUE(WasCalled(owner.TakeCalls(), "ReportRowUpdate 3")) << "the row the move reaches, before it is current";
    owner.RefuseMoves = true;
    EXPECT_FALSE(controller.SelectCell(2, 4));
    EXPECT_FALSE(WasCalled(owner.TakeCalls(), "ReportRowUpdate 4")) << "a refused move reports nothing";
}

} // namespace
