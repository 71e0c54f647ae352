// The grid's handlers of its find panel: typing, Next and Previous,
// highlighting and closing.
#include "grid/tests/QuillGridFixture.h"
#include "grid/model/SearchPanelState.h"

#include <string>
#include <vector>

#include "grid/settings/SearchFooter.h"

namespace {

// Each search the panel runs is recorded as text@column,row#action, so one string comparison
// checks the text, the hit and the kind of action together.
class QuillGridSearchPanelTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        QuillGridTest::SetUp();
        Grid->SetColCount(3);
        Grid->SetRowCount(5);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        const char* texts[] = {"apple", "pear", "crab apple", "plum", "fig", "Apple pie", "kiwi", "lime"};
        // Filled row by row over two columns: text 5, "Apple pie", goes to column 1 + 5 % 2 = 2
        // and row 1 + 5 / 2 = 3. Column 1 then reads apple, crab apple, fig, kiwi.
        for (int i = 0; i < 8; ++i) Grid->SetCells(1 + i % 2, 1 + i / 2, texts[i]);
        Grid->OnSearchFooterAction = [this](TObject*, std::string Value, int ACol, int ARow, TSearchAction Action) {
            Actions.push_back(Value + "@" + std::to_string(ACol) + "," + std::to_string(ARow) + "#" +
                              std::to_string(Action));
        };
    }
    std::vector<std::string> Actions;
};

TEST_F(QuillGridSearchPanelTest, TypingFindsFromTheStartAndColoursTheEdit)
{
    Grid->SearchPanelEditChange("apple");
    EXPECT_EQ(Actions.back(), "apple@1,1#0");
    EXPECT_EQ(Grid->SearchPanelState().EditColor, clWindow);
    // The longer text no longer fits the cell found for "apple", so the hit moves on to "Apple
    // pie", ignoring case.
    Grid->SearchPanelEditChange("apple p");
    EXPECT_EQ(Actions.back(), "apple p@2,3#0");
    EXPECT_EQ(Grid->Row(), 3) << "the hit becomes the current cell";
    Grid->SearchPanelEditChange("apple px");
    EXPECT_EQ(Actions.back(), "apple px@-1,-1#0");
    EXPECT_EQ(Grid->SearchPanelState().EditColor, grid::SearchNotFoundColor);
    Grid->SearchPanelEditChange("");
    EXPECT_EQ(Grid->SearchPanelState().EditColor, clWindow);
    // The application may take the text over.
    Grid->OnSearchEditChange = [](TObject*, std::string, bool& DefaultSearch) { DefaultSearch = false; };
    // An unchanged number of actions shows that no search ran, although "kiwi" is in the grid.
    const std::size_t before = Actions.size();
    Grid->SearchPanelEditChange("kiwi");
    EXPECT_EQ(Actions.size(), before);
}

TEST_F(QuillGridSearchPanelTest, NextAndPreviousStepThroughTheHits)
{
    Grid->SearchFooter().SetAutoSearch(false);
    // The text is put straight into the state, so no search for typed text has run before the
    // first click.
    Grid->SearchPanelState().Text = "apple";
    for (int press = 0; press < 4; ++press) Grid->SearchPanelForwardClick();
    // Column by column: (1,1) apple, (1,2) crab apple, (2,3) Apple pie, then a miss.
    EXPECT_EQ(Actions, (std::vector<std::string>{"apple@1,1#2", "apple@1,2#2", "apple@2,3#2", "apple@-1,-1#2"}));
    Grid->SearchPanelForwardClick();
    EXPECT_EQ(Actions.back(), "apple@1,1#2") << "after a miss the search starts over";
    // This click moves on to (1,2), so that the step back has a hit to return to.
    Grid->SearchPanelForwardClick();
    Grid->SearchPanelBackwardClick();
    EXPECT_EQ(Actions.back(), "apple@1,1#1");
    Grid->SearchPanelState().Text = "p";
    Grid->SearchFooter().SetSearchColumn(2);
    Grid->SearchPanelForwardClick();
    EXPECT_EQ(Actions.back(), "p@2,1#2") << "a new text starts from the beginning, in the search column";
}

TEST_F(QuillGridSearchPanelTest, HighlightingAndClosing)
{
    Grid->SearchFooter().SetSearchColumn(2);
    Grid->SearchPanelState().Text = "apple";
    // Highlighting writes the tags into the cell texts themselves, which is why the checks read
    // them through Cells.
    Grid->SearchPanelHighLightClick(true);
    EXPECT_EQ(Grid->Cells(2, 3), "<hi>Apple</hi> pie");
    EXPECT_EQ(Grid->Cells(1, 2), "crab apple") << "only the search column";
    // The stored text now has a closing tag between "Apple" and " pie", so "e p" matches only if
    // tags are skipped. The marks then move to the newly typed text.
    Grid->SearchPanelEditChange("e p");
    EXPECT_EQ(Actions.back(), "e p@2,3#0") << "tags are ignored while highlighting";
    EXPECT_EQ(Grid->Cells(2, 3), "Appl<hi>e p</hi>ie");
    Grid->SearchPanelHighLightClick(false);
    EXPECT_EQ(Grid->Cells(2, 3), "Apple pie");
    bool closed = false;
    Grid->OnSearchFooterClose = [&](TObject*) { closed = true; };
    // Shown first, so that closing has a visible footer to hide.
    Grid->SearchFooter().SetVisible(true);
    Grid->SearchPanelClose();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Grid->SearchFooter().Visible());
}

} // namespace
