// The list of controls embedded in cells.
#include "grid/util/ControlList.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/ExtCtrls.h"

#include <gtest/gtest.h>

// Looks up controls by cell and by window handle in a list whose second item holds no control, so
// the handle search has to step over a null. The panel lives on the stack, and removing its item
// must leave it alive.
TEST(TControlList, FindsAndRemovesItemsNotControls)
{
    TPanel panel(nullptr);
    TControlList list;
    list.AddControl(1, 2, &panel);
    list.AddControl(3, 4, nullptr);
    EXPECT_EQ(list.ControlIndex(3, 4), 1);
    EXPECT_EQ(list.ControlIndex(2, 1), -1);
    EXPECT_EQ(list.GetControl(0)->Control(), &panel);
    EXPECT_FALSE(list.HasHandle(panel.Handle() + 1));
    EXPECT_TRUE(list.HasHandle(panel.Handle()));
    list.RemoveControl(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_THROW(list.GetControl(1), EListError);
}
