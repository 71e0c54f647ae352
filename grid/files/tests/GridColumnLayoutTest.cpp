// The grid's column layout as a text and as keys in an INI file.
#include "grid/tests/QuillGridFixture.h"

#include "grid/model/BehaviourSettings.h"
#include "platform/rtl/Files.h"
#include "testsupport/TempFolder.h"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Checks that column widths, order and hidden state survive two routes: one string, and width and
// position keys in an INI file. Each test starts from the same three columns, so strings and keys
// can be stated exactly. The restoring tests save a layout, disturb the grid, load, and compare.
class GridColumnLayoutTest : public QuillGridTest {
protected:
    testsupport::TempFolder Dir{"gridlayout"};

    // The three widths differ, so a column that lands in the wrong place shows up in its width.
    void ThreeColumns()
    {
        Grid->SetFixedCols(0);
        Grid->SetColCount(3);
        Grid->SetColWidths(0, 64);
        Grid->SetColWidths(1, 80);
        Grid->SetColWidths(2, 100);
    }
};

} // namespace

TEST_F(GridColumnLayoutTest, StateStringRestoresWidthsOrderAndHiddenColumns)
{
    ThreeColumns();
    // The parts between the hashes are the column count, the widths, the order and a flag per
    // column, 1 for shown.
    EXPECT_EQ(Grid->ColumnStatesToString(), "3#64,80,100#0,1,2#1,1,1");
    Grid->SetCells(0, 1, "a");
    Grid->SetCells(2, 1, "c");
    Grid->MoveColumn(2, 0);
    Grid->HideColumn(1);
    const std::string state = Grid->ColumnStatesToString();

    // Hiding, order and one width are undone here, so the load has to bring back each part itself.
    Grid->UnHideColumnsAll();
    Grid->ResetColumnOrder();
    Grid->SetColWidths(0, 10);
    Grid->StringToColumnStates(state);
    EXPECT_EQ(Grid->ColumnStatesToString(), state);
    EXPECT_EQ(Grid->ColCount(), 2) << "one column hidden";
    EXPECT_TRUE(Grid->IsHiddenColumn(1));

    // The empty third part gives no order and is accepted; the count of 5 adds columns.
    Grid->StringToColumnStates("5#1,2,3,4,5##1,1,1,1,1");
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->ColWidths(4), 5);
}

// Loading a layout into a stretched grid makes the stretched column's width the grid's default
// column width: the stretch column's own (StretchColumn), or the last column's.
TEST_F(GridColumnLayoutTest, AStretchedGridTakesTheStretchedColumnsWidthAsItsDefault)
{
    for (const int stretchColumn : {-1, 1}) {
        SCOPED_TRACE(stretchColumn);
        ThreeColumns();
        Grid->SetDefaultColWidth(64);
        Grid->ColumnSize().SetStretchColumn(stretchColumn);
        Grid->ColumnSize().SetStretch(true);
        // With -1 the last column, index 2, is the stretched one.
        const int stretched = Grid->ColWidths(stretchColumn < 0 ? 2 : stretchColumn);
        ASSERT_GT(stretched, 100) << "the grid stretched no column";
        Grid->StringToColumnStates("3#64,80,100#0,1,2#1,1,1");
        EXPECT_EQ(Grid->DefaultColWidth(), stretched);
        Grid->ColumnSize().SetStretch(false);
    }
}

TEST_F(GridColumnLayoutTest, MalformedStringsChangeNothing)
{
    ThreeColumns();
    const std::string before = Grid->ColumnStatesToString();
    // In turn: a bad count, two widths for three columns, widths that are no numbers, a huge
    // count, and a bad flag.
    for (const char* bad : {"x#1#0#1", "3#64,80#0,1,2#1,1,1", "3#a,b,c#0,1,2#1,1,1", "999999999#1#1#1", "2#1,2#0,1#1,x"})
        EXPECT_THROW(Grid->StringToColumnStates(bad), EConvertError) << bad;
    // Text without a hash is ignored rather than refused with an exception.
    Grid->StringToColumnStates("no hash at all");
    EXPECT_EQ(Grid->ColumnStatesToString(), before);
}

TEST_F(GridColumnLayoutTest, KeysInAnIniFileAndLoadingNeverWrites)
{
    ThreeColumns();
    const std::string ini = Dir / "layout.ini";
    Grid->ColumnSize().SetLocation(clIniFile);
    Grid->ColumnSize().SetKey(ini);
    Grid->ColumnSize().SetSection("grid");
    Grid->LoadColSizes();
    EXPECT_FALSE(FileExists(ini)) << "loading creates no file";
    Grid->SaveColPositions();
    EXPECT_FALSE(FileExists(ini)) << "columns never moved write nothing";

    Grid->SaveColSizes();
    Grid->MoveColumn(0, 2);
    Grid->SaveColPositions();
    const std::string saved = ReadFile(ini);
    EXPECT_NE(saved.find("Col2=100"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Pos2=0"), std::string::npos) << saved;

    Grid->ResetColumnOrder();
    Grid->SetColWidths(0, 5);
    // Sizes were saved before the move, so they load first: 64, 80, 100. The positions then send
    // column 0 to the end, giving 80, 100, 64.
    Grid->LoadColSizes();
    Grid->LoadColPositions();
    EXPECT_EQ(Grid->ColWidths(2), 64) << "the first column restored, then moved back to the end";
    EXPECT_EQ(Grid->ColWidths(0), 80);
    EXPECT_EQ(ReadFile(ini), saved) << "loading leaves the file as it was";
}
