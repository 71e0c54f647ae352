// Row selection and disabled-row flags in the model with no window: a small
// grid answers whether a flag may change and writes every notice into Log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/model/GridModel.h"

namespace {

using grid::TGridModel;

struct TFlagGrid final : grid::TRowFlagOwner {
    explicit TFlagGrid(int Rows) { Model.Rows().SetShownCount(Rows); }

    bool RowSelectPersistent() const override { return ByReal; }
    int RowCount() const override { return Model.Rows().ShownCount(); }
    int ColCount() const override { return 4; }
    int FixedRows() const override { return 1; }
    int Row() const override { return CurrentRow; }
    void StepToRow(int ARow) override { CurrentRow = ARow; }
    bool AllowRowSelect(int AFlagIndex, bool Value) override
    {
        Log.push_back("ask " + std::to_string(AFlagIndex) + (Value ? " on" : " off"));
        return Allow;
    }
    void RowSelectSet(int AFlagIndex) override { Log.push_back("set " + std::to_string(AFlagIndex)); }
    void RepaintRow(int ARow) override { Log.push_back("row " + std::to_string(ARow)); }
    void RepaintCol(int ACol) override { Log.push_back("col " + std::to_string(ACol)); }

    TGridModel Model;
    std::vector<std::string> Log;
    bool ByReal = false;
    bool Allow = true;
    int CurrentRow = 1;
};

TEST(GridModelRowFlagsTest, AChangedFlagIsAskedForAndEverySetFlagIsAnnounced)
{
    TFlagGrid g(6);
    g.Model.SetRowSelect(2, true, g);
    EXPECT_EQ(g.Log, (std::vector<std::string>{"ask 2 on", "row 2", "set 2"}));

    // The same value again asks nothing and repaints nothing.
    g.Log.clear();
    g.Model.SetRowSelect(2, true, g);
    EXPECT_TRUE(g.Log.empty());

    // A refused change leaves the flag as it was.
    g.Allow = false;
    g.Model.SetRowSelect(2, false, g);
    EXPECT_TRUE(g.Model.RowSelect().Get(2));
    EXPECT_EQ(g.Log, std::vector<std::string>{"ask 2 off"});

    // Clearing repaints each flagged row.
    g.Log.clear();
    g.Model.ClearRowSelect(g);
    EXPECT_EQ(g.Log, std::vector<std::string>{"row 2"});
    EXPECT_FALSE(g.Model.RowSelect().Get(2));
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
    // Display row 2 is real row 3; its flag repaints the row where it shows.
    const int index = g.Model.RowFlagIndex(2, true);
    EXPECT_EQ(index, 3);
    g.Model.SetRowSelect(index, true, g);
    EXPECT_EQ(g.Log, (std::vector<std::string>{"ask 3 on", "row 2", "set 3"}));

    EXPECT_EQ(g.Model.RowsFlagged(true, 1, g.RowCount(), true), (std::vector<bool>{false, false, true, false, false}));
    // The rows to keep or drop by their flags, from the first normal row.
    EXPECT_EQ(g.Model.RowsFlagged(false, 1, g.RowCount(), true), (std::vector<bool>{false, true, false, true, true}));
    g.Model.ClearRowSelect(g);
    EXPECT_TRUE(g.Model.RowsFlagged(true, 1, g.RowCount(), true).empty());
}

TEST(GridModelRowFlagsTest, DisablingTheCurrentRowMovesToTheNextEnabledRow)
{
    TFlagGrid g(5);
    g.Model.SetRowEnabled(2, false, g);
    EXPECT_TRUE(g.Model.UsesEnabledRows());
    g.CurrentRow = 1;
    g.Model.SetRowEnabled(1, false, g);
    EXPECT_EQ(g.CurrentRow, 3) << "row 2 is disabled too";
    EXPECT_TRUE(g.Model.DisabledRows().Get(1));
    EXPECT_EQ(g.Log.back(), "row 1");
}

} // namespace
