// Groups, sub-groups and the nodes holding rows, found in the model with no
// window: the owner's nodes come from a plain table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/model/GridModel.h"

namespace {

using grid::TOutlineRow;
using grid::TValueRun;

std::string Describe(const std::vector<TValueRun>& Runs)
{
    std::string s;
    for (const TValueRun& run : Runs)
        s += (s.empty() ? "" : " ") + std::to_string(run.First) + "+" + std::to_string(run.Rows) + ":" + run.Value +
             "@" + std::to_string(run.Parent) + "/" + std::to_string(run.ParentLevel);
    return s;
}

TEST(GridModelOutline, GroupRunsFollowTheShownStoredTexts)
{
    struct Case {
        std::vector<std::string> Texts;
        std::vector<int> Hidden;
        std::string Runs;
    };
    const Case cases[] = {
        {{"a", "a", "b", "a"}, {}, "0+2:a@-1/-1 2+1:b@-1/-1 3+1:a@-1/-1"},
        // A hidden row between two equal values joins their runs.
        {{"a", "b", "a", "c"}, {1}, "0+2:a@-1/-1 2+1:c@-1/-1"},
        {{"", "", "x"}, {}, "0+2:@-1/-1 2+1:x@-1/-1"},
        // Rows at the top equal to the value taken above them open no run.
        {{"-", "-", "a", "-"}, {}, "2+1:a@-1/-1 3+1:-@-1/-1"},
    };
    for (const Case& c : cases) {
        grid::TGridModel model;
        model.Rows().SetShownCount(static_cast<int>(c.Texts.size()));
        for (std::size_t r = 0; r < c.Texts.size(); ++r) model.Rows().SetText(1, static_cast<int>(r), c.Texts[r]);
        for (int real : c.Hidden) model.Rows().SetHidden(real, true);
        EXPECT_EQ(Describe(model.GroupRuns(1, 0, model.Rows().ShownCount() - 1, "-")), c.Runs) << c.Runs;
    }
    grid::TGridModel empty;
    EXPECT_TRUE(empty.GroupRuns(1, 1, 0, "").empty());
}

// Row 0 is fixed. Node A (level 1, span 5) holds rows 2-4 as shown, because
// node B inside it is contracted over its one child; rows 5-7 are outside,
// with a summary row at 6.
struct GridModelOutlineTest : ::testing::Test {
    void SetUp() override
    {
        Outline = {{}, {true, false, false, 5, 1}, {}, {true, false, true, 2, 2}, {}, {}, {false, true}, {}};
        const char* texts[] = {"head", "A", "x", "B", "x", "x", "sum", "x"};
        Model.Rows().SetShownCount(static_cast<int>(Outline.size()));
        for (int r = 0; r < static_cast<int>(Outline.size()); ++r) Model.Rows().SetText(1, r, texts[r]);
    }
    grid::TOutlineRowOf RowOf() const
    {
        return [this](int Row) {
            return Row >= 0 && Row < static_cast<int>(Outline.size()) ? Outline[static_cast<std::size_t>(Row)]
                                                                      : TOutlineRow{};
        };
    }
    std::vector<TOutlineRow> Outline;
    grid::TGridModel Model;
};

TEST_F(GridModelOutlineTest, EachRowIsHeldByItsInnermostShownNode)
{
    const grid::TOutlineScan scan(1, 8, RowOf());
    std::vector<int> enclosing;
    for (int r = 0; r <= 8; ++r) enclosing.push_back(scan.Enclosing(r));
    EXPECT_EQ(enclosing, (std::vector<int>{-1, -1, 1, 1, 1, -1, -1, -1, -1}));

    // A row added under B lengthens B and A, whose level is lower.
    std::vector<int> delta(7, 0);
    scan.CountUp(3, delta);
    scan.CountUp(-1, delta);
    EXPECT_EQ(delta, (std::vector<int>{1, 0, 1, 0, 0, 0, 0}));
}

TEST_F(GridModelOutlineTest, SubGroupRunsEndAtOutlineRowsAndKnowTheirNode)
{
    const grid::TOutlineScan scan(1, 8, RowOf());
    EXPECT_EQ(Describe(Model.SubGroupRuns(1, scan, 2)), "2+1:x@1/1 4+2:x@1/1 7+1:x@-1/-1");
}

TEST_F(GridModelOutlineTest, ParentRowCountsRowsContractedNodesHide)
{
    std::vector<int> parents;
    for (int r = 0; r <= 7; ++r) parents.push_back(grid::OutlineParentRow(r, 1, RowOf()));
    // A node with no node above holds itself; row 5 is past A's shown rows.
    EXPECT_EQ(parents, (std::vector<int>{-1, 1, 1, 1, 1, -1, -1, -1}));
}

} // namespace
