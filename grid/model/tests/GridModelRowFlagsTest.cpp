// Row selection and disabled-row flags in the model with no window: a small
// grid answers whether a flag may change and writes each question into Log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/model/GridModel.h"
#include "grid/model/tests/TestGridLines.h"

namespace {

using grid::TGridModel;

struct TFlagGrid final : TTestGridLines, grid::TRowFlagOwner {
    explicit TFlagGrid(int Rows) : TRowFlagOwner(AsLines()) { Model.Rows().SetShownCount(Rows); }

    bool RowSelectPersistent() const override { return ByReal; }
    int RowCount() const override { return Model.Rows().ShownCount(); }
    int FixedRows() const override { return 1; }
    bool AllowRowSelect(int AFlagIndex, bool Value) override
    {
        Log.push_back("ask " + std::to_string(AFlagIndex) + (Value ? " on" : " off"));
        return Allow;
    }

    TGridModel Model;
    std::vector<std::string> Log;
    bool ByReal = false;
    bool Allow = true;
};

using grid::TFlagWritten;

TEST(GridModelRowFlagsTest, AChangedFlagIsAskedForAndEverySetFlagIsAnnounced)
{
    TFlagGrid g(6);
    EXPECT_EQ(g.Model.SetRowSelect(2, true, g), TFlagWritten::Changed);
    EXPECT_EQ(g.Log, std::vector<std::string>{"ask 2 on"});

    // The same value again asks nothing and writes nothing.
    g.Log.clear();
    EXPECT_EQ(g.Model.SetRowSelect(2, true, g), TFlagWritten::No);
    EXPECT_TRUE(g.Log.empty());
    // Past the flags kept so far it grows them and counts as set.
    EXPECT_EQ(g.Model.SetRowSelect(4, false, g), TFlagWritten::Unchanged);
    EXPECT_TRUE(g.Log.empty());

    // A refused change leaves the flag as it was.
    g.Allow = false;
    EXPECT_EQ(g.Model.SetRowSelect(2, false, g), TFlagWritten::No);
    EXPECT_TRUE(g.Model.RowSelect().Get(2));
    EXPECT_EQ(g.Log, std::vector<std::string>{"ask 2 off"});
}

TEST(GridModelRowFlagsTest, AFlagIsWrittenWithinTheRowsHiddenOnesIncluded)
{
    // Six rows, one hidden: flag indexes 0 to 5; a grid of its fixed row
    // alone takes any index that is not negative.
    TFlagGrid g(6);
    g.Model.Rows().SetHidden(3, true);
    TFlagGrid fixedOnly(1);
    struct TCase {
        const TFlagGrid& Grid;
        int Index;
        bool InRange;
    };
    const TCase cases[] = {{g, -1, false}, {g, 0, true}, {g, 5, true}, {g, 6, false},
                           {fixedOnly, -1, false}, {fixedOnly, 40, true}};
    for (const TCase& c : cases)
        EXPECT_EQ(c.Grid.Model.RowFlagInRange(c.Index, c.Grid), c.InRange) << c.Index << " of " << c.Grid.RowCount();
}

TEST(GridModelRowFlagsTest, FlagsKeptByRealRowFollowTheirRowsThroughHiding)
{
    TFlagGrid g(6);
    g.ByReal = true;
    g.Model.Rows().SetHidden(1, true);
    // Display row 2 is real row 3; its flag shows on that row.
    const int index = g.Model.RowFlagIndex(2, true);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(g.Model.FlagRow(index, true), 2);
    EXPECT_EQ(g.Model.SetRowSelect(index, true, g), TFlagWritten::Changed);
    EXPECT_EQ(g.Log, std::vector<std::string>{"ask 3 on"});

    EXPECT_EQ(g.Model.RowsFlagged(true, 1, g.RowCount(), true), (std::vector<bool>{false, false, true, false, false}));
    // The rows to keep or drop by their flags, from the first normal row.
    EXPECT_EQ(g.Model.RowsFlagged(false, 1, g.RowCount(), true), (std::vector<bool>{false, true, false, true, true}));
    g.Model.RowSelect().Clear();
    EXPECT_TRUE(g.Model.RowsFlagged(true, 1, g.RowCount(), true).empty());
}

TEST(GridModelRowFlagsTest, DisablingTheCurrentRowMovesToTheNextEnabledRow)
{
    TFlagGrid g(5);
    g.Model.SetRowEnabled(2, false);
    EXPECT_TRUE(g.Model.UsesEnabledRows());
    EXPECT_EQ(g.Model.OtherEnabledRow(1, 1, g.RowCount()), 3) << "row 2 is disabled too";
    g.Model.SetRowEnabled(1, false);
    EXPECT_TRUE(g.Model.DisabledRows().Get(1));
    g.Model.SetRowEnabled(3, false);
    g.Model.SetRowEnabled(4, false);
    EXPECT_EQ(g.Model.OtherEnabledRow(2, 1, g.RowCount()), -1);
}

} // namespace
