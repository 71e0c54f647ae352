// A grid saved while a filter and hidden rows keep some rows out of view: the file has every
// row, and the view afterwards is the one before, down to the filter's passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"
#include "testsupport/TempFolder.h"
#include "tools/common/AnyGridFile.h"
#include "tools/common/EveryRowShown.h"

namespace {

const char* const Fruits[] = {"Name", "apple", "pear", "apricot", "plum", "avocado", "fig", "grape", "almond", "kiwi"};

class EveryRowShownTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        Grid = new TQuillStringGrid(Form);
        Grid->SetParent(Form);
        Form->Show();
        Grid->SetColCount(2);
        Grid->SetRowCount(10);
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(1);
        for (int r = 0; r < 10; ++r) {
            Grid->SetCells(0, r, r == 0 ? "No" : std::to_string(r));
            Grid->SetCells(1, r, Fruits[r]);
        }
    }
    void TearDown() override { delete Form; }

    // The shown names, then the filter level.
    std::string Shown() const
    {
        std::string s;
        for (int r = 1; r < Grid->RowCount(); ++r) s += Grid->Cells(1, r) + " ";
        return s + "| " + std::to_string(Grid->FilterLevel());
    }

    TForm* Form = nullptr;
    TQuillStringGrid* Grid = nullptr;
};

TEST_F(EveryRowShownTest, SavesEveryRowAndKeepsTheViewAndItsFilterPasses)
{
    // "kiwi" hidden alone, then two filter passes: names with an "a", then those with "ap".
    Grid->HideRow(9);
    Grid->NarrowDown("a", 1);
    Grid->NarrowDown("ap", 1);
    Grid->SetRow(Grid->RowCount() - 1);
    const std::string before = Shown();
    const int row = Grid->Row(), realRow = Grid->RealRow();
    ASSERT_EQ(before, "apple apricot grape | 2");

    testsupport::TempFolder folder("everyrow");
    for (const char* name : {"fruits.csv", "fruits.xml", "fruits.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        tools::SaveAnyGridFile(*Grid, path);
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(Grid->Row(), row);
        EXPECT_EQ(Grid->RealRow(), realRow);

        // Read back into a grid of its own, every row is there in its place.
        auto* copy = new TQuillStringGrid(Form);
        copy->SetParent(Form);
        tools::LoadAnyGridFile(*copy, path);
        ASSERT_EQ(copy->RowCount(), 10);
        for (int r = 0; r < 10; ++r) EXPECT_EQ(copy->Cells(1, r), Fruits[r]) << "row " << r;
        delete copy;
    }

    // Each pass still comes off alone, the lone hidden row stays hidden.
    Grid->NarrowDown("a", 1);
    EXPECT_EQ(Shown(), "apple pear apricot avocado grape almond | 1");
    Grid->RemoveAllFilters();
    EXPECT_EQ(Shown(), "apple pear apricot plum avocado fig grape almond | 0");
    EXPECT_TRUE(Grid->IsHiddenRow(9));
}

TEST_F(EveryRowShownTest, RestoresTheViewWhenTheWorkFails)
{
    Grid->NarrowDown("p", 1);
    const std::string before = Shown();
    EXPECT_THROW(tools::WithEveryRowShown(*Grid,
                                          [this] {
                                              EXPECT_EQ(Grid->RowCount(), 10);
                                              throw std::runtime_error("disk full");
                                          }),
                 std::runtime_error);
    EXPECT_EQ(Shown(), before);
}

} // namespace
