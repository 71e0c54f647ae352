// Header clicks: sorting by several columns with the index key, and fixed
// cells pressed like buttons.
#include "grid/interact/tests/GridEditingFixture.h"

#include <vector>

#include "grid/util/AuxLists.h"
#include "grid/base/tests/GridPicture.h"
#include "grid/model/SortSettings.h"

using namespace backend::input;

namespace {

// Clicks the fixed cells of a small grid and checks the sort columns, the row order, the button
// events and the painted pixels. SetUp fills five data rows whose first column holds the letters a
// to e, so the order of those letters tells how the rows were sorted. Order and Indexes turn the
// grid's state into short strings that the tests compare after a click. Sort state stays on the
// grid between clicks, so each expected value depends on the clicks before it.
class GridHeaderClickTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        SetOption(goEditing, false);
        Grid->SetColCount(5);
        Grid->SetRowCount(6);
        // Column 2 has ties that column 4 breaks.
        const char* rows[][4] = {{"a", "k", "b", "2"}, {"b", "k", "a", "9"}, {"c", "j", "c", "1"},
                                 {"d", "k", "c", "5"}, {"e", "j", "b", "3"}};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) Grid->SetCells(c + 1, r + 1, rows[r][c]);
        Grid->SortSettings().SetShow(true);
        // The first test needs this for sorting by several columns; the last one turns it off
        // again.
        Grid->SortSettings().SetIndexShow(true);
    }
    // The shown column starts with the header's empty text and a space, and substr(1) drops that
    // space, leaving for example "c e a b d".
    std::string Order() { return ShownColumn(1).substr(1); }
    // Gives the sort columns in order of priority with + for ascending, so column 2 upwards and
    // then column 4 downwards reads "2+ 4- ", with the space at the end.
    std::string Indexes()
    {
        std::string s;
        TSortIndexList& list = Grid->SortIndexes();
        for (int i = 0; i < list.Count(); ++i)
            s += std::to_string(list.GetSortColumns(i)) + (list.GetSortDirections(i) ? "+" : "-") + " ";
        return s;
    }
    // The cell's pixels as painted now.
    std::vector<std::uint32_t> CellPixels(int c, int r)
    {
        return GridCellPixels(*Form, *Grid, c, r);
    }
};

} // namespace

TEST_F(GridHeaderClickTest, TheIndexKeyAddsColumnsAndAPlainClickStartsOver)
{
    struct Step {
        int col;
        TShiftState shift;
        const char* indexes;
        const char* order;
    };
    // Column 2 alone puts the j rows c and e before the k rows a, b and d. Adding column 4 orders
    // the k rows by 2, 5 and 9, which gives a d b. The last step holds Ctrl, which is not the
    // index key yet, so it starts over with column 3. Its ties keep their earlier order: "b d e a
    // c" becomes "b e a d c", with e still before a and d before c.
    const Step steps[] = {
        {2, {}, "2+ ", "c e a b d"},
        {4, {ssShift}, "2+ 4+ ", "c e a d b"},
        {4, {ssShift}, "2+ 4- ", "e c b d a"},
        {2, {ssShift}, "2- 4- ", "b d a e c"},
        {4, {}, "4+ ", "c a e d b"},
        {4, {}, "4- ", "b d e a c"},
        {3, {ssCtrl}, "3+ ", "b e a d c"},
    };
    for (const Step& s : steps) {
        // Press and release are sent separately because both must carry the shift state.
        HandleMouseDown(*Grid, Centre(s.col, 0), 0, s.shift);
        HandleMouseUp(*Grid, Centre(s.col, 0), 0, s.shift);
        EXPECT_EQ(Indexes(), s.indexes) << "click on " << s.col;
        EXPECT_EQ(Order(), s.order) << "click on " << s.col;
    }
    EXPECT_EQ(Grid->SortSettings().Column(), 3);

    Grid->SortSettings().SetIndexSortKey(ikCtrl);
    Click(*Grid, Centre(2, 0));
    HandleMouseDown(*Grid, Centre(4, 0), 0, {ssCtrl});
    HandleMouseUp(*Grid, Centre(4, 0), 0, {ssCtrl});
    EXPECT_EQ(Indexes(), "2+ 4+ ") << "Ctrl is the key when asked";
    // Column stays at 2, the first sort column, although column 4 was clicked last.
    EXPECT_EQ(Grid->SortSettings().Column(), 2);
}

// Column 3 is refused by the handler. Column 2 is allowed, but with two rows in all there is one
// data row beside the header, so the click adds no sort column and raises no sort event.
TEST_F(GridHeaderClickTest, NoSortOnASmallGridOrARefusal)
{
    int sorts = 0;
    Grid->OnClickSort = [&](TObject*, int) { ++sorts; };
    Grid->OnCanSort = [](TObject*, int ACol, bool& doSort) { doSort = ACol != 3; };
    Click(*Grid, Centre(3, 0));
    EXPECT_EQ(Indexes(), "");
    EXPECT_EQ(Order(), "a b c d e");
    Grid->SetRowCount(2);
    Click(*Grid, Centre(2, 0));
    EXPECT_EQ(Indexes(), "") << "one data row is never sorted";
    EXPECT_EQ(sorts, 0);
}

TEST_F(GridHeaderClickTest, FixedCellsPressLikeButtons)
{
    std::vector<std::string> clicks;
    Grid->OnButtonClick = [&](TObject*, int ACol, int ARow) {
        clicks.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
    };
    // With sorting off, a header click acts as a button press alone.
    Grid->SortSettings().SetShow(false);
    HandleMouseDown(*Grid, Centre(2, 0));
    EXPECT_EQ(Grid->PushedFixedCell(), (TGridCoord{-1, -1})) << "only with FixedAsButtons";
    HandleMouseUp(*Grid, Centre(2, 0));
    Grid->SetFixedAsButtons(true);
    // Taken before the press, as the picture the pressed cell must differ from and the released
    // cell must match again.
    const std::vector<std::uint32_t> raised = CellPixels(2, 0);
    HandleMouseDown(*Grid, Centre(2, 0));
    EXPECT_EQ(Grid->PushedFixedCell(), (TGridCoord{2, 0}));
    EXPECT_NE(CellPixels(2, 0), raised) << "drawn pressed in";
    HandleMouseUp(*Grid, Centre(2, 0));
    EXPECT_EQ(Grid->PushedFixedCell(), (TGridCoord{-1, -1}));
    EXPECT_EQ(CellPixels(2, 0), raised) << "and out again";
    Click(*Grid, Centre(0, 3));
    Click(*Grid, Centre(3, 3));
    EXPECT_EQ(clicks, (std::vector<std::string>{"2,0", "0,3"})) << "data cells are no buttons";
}

// The current row moves from row 1 to row 5 when "a" is sorted downwards. Following it scrolls the
// grid back to column 1, unless KeepHorizScroll holds the left column at 6.
TEST_F(GridHeaderClickTest, ARowSelectSortWithKeepHorizScrollKeepsTheLeftColumn)
{
    Grid->SortSettings().SetIndexShow(false);
    Grid->SortSettings().SetInitSortDirection(sdDescending);
    SetOption(goRowSelect, true);
    Grid->Navigation().SetMoveRowOnSort(true);
    Grid->SetColCount(12);
    for (int c = 1; c < 12; ++c) Grid->SetColWidths(c, 90);
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        Grid->Navigation().SetKeepHorizScroll(keep);
        // Clears the sort column left by the first pass, so the click sorts downwards again
        // instead of reversing the order. The cells are refilled for the same reason, as that pass
        // left them as e to a.
        Grid->SortSettings().SetColumn(-1);
        for (int r = 1; r < 6; ++r) Grid->SetCells(7, r, std::string(1, static_cast<char>('a' + r - 1)));
        Grid->FocusCell(1, 1, true);
        // Set after FocusCell, because focusing column 1 could scroll the grid back to the left.
        Grid->SetLeftCol(6);
        ASSERT_EQ(Grid->Cells(7, Grid->Row()), "a");
        // Sorted downwards, the current row moves from the top to the bottom.
        Click(*Grid, Centre(7, 0));
        ASSERT_EQ(ShownColumn(7), " e d c b a");
        EXPECT_EQ(Grid->Cells(7, Grid->Row()), "a") << "the current row follows its row";
        EXPECT_EQ(Grid->LeftCol(), keep ? 6 : 1);
    }
}
