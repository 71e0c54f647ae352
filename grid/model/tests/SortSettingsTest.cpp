/*
 * Checks how a grid's sort settings hold their state, turn it into text and back, and tell their
 * owner what changed. The settings get a pointer to a recording owner, whose Calls list holds
 * short words such as "look" or "sort header", and the tests compare that list with what each step
 * should cause. The text form is a direction letter with a column, or "i;" followed by the index
 * list, which lives in the owner's SortIndexes and not in the settings.
 */
#include "grid/model/SortSettings.h"

#include "DefaultsTable.h"
#include "RecordingGridOwner.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// The settings keep the grid's address, so the grid is declared first: it is built before them and
// destroyed after them. Each test gets a new pair.
struct SortSettingsTest : testing::Test {
    TRecordingGridOwner grid;
    TSortSettings sort{&grid};
};

TEST_F(SortSettingsTest, StartsAtItsDeclaredDefaults)
{
    ExpectValues({
        {"AutoSortForGrouping", sort.AutoSortForGrouping(), true},
        {"AutoColumnMerge", sort.AutoColumnMerge(), false},
        {"Column", sort.Column(), -1},
        {"Show", sort.Show(), false},
        {"IndexShow", sort.IndexShow(), false},
        {"IndexColor", sort.IndexColor(), 0x00FFFF},
        {"IndexSortKey", sort.IndexSortKey(), ikShift},
        {"Full", sort.Full(), true},
        {"SingleColumn", sort.SingleColumn(), false},
        {"IgnoreBlanks", sort.IgnoreBlanks(), false},
        {"BlankPos", sort.BlankPos(), blFirst},
        {"AutoFormat", sort.AutoFormat(), true},
        {"Direction", sort.Direction(), sdAscending},
        {"IgnoreCase", sort.IgnoreCase(), false},
        {"InitSortDirection", sort.InitSortDirection(), sdAscending},
        {"FixedCols", sort.FixedCols(), false},
        {"NormalCellsOnly", sort.NormalCellsOnly(), false},
        {"Row", sort.Row(), 0},
        {"UndoSort", sort.UndoSort(), false},
        {"SortOnVirtualCells", sort.SortOnVirtualCells(), true},
        {"HeaderColor", sort.HeaderColor(), clNone},
        {"HeaderColorTo", sort.HeaderColorTo(), clNone},
        {"HeaderMirrorColor", sort.HeaderMirrorColor(), clNone},
        {"HeaderMirrorColorTo", sort.HeaderMirrorColorTo(), clNone},
    });
    EXPECT_TRUE(sort.UpGlyph()->Empty());
    // The two defaults in text form: "u" for ascending, then column -1.
    EXPECT_EQ(sort.SaveToString(), "u-1");
}

TEST_F(SortSettingsTest, TextFormRoundTrips)
{
    sort.SetColumn(3);
    sort.SetDirection(sdDescending);
    std::string saved = sort.SaveToString();
    EXPECT_EQ(saved, "d3");

    // A second owner starts with an index list of its own, so what is found there later can only
    // have come through the text.
    TRecordingGridOwner otherGrid;
    TSortSettings restored(&otherGrid);
    restored.LoadFromString(saved);
    EXPECT_EQ(restored.Column(), 3);
    EXPECT_EQ(restored.Direction(), sdDescending);
    EXPECT_EQ(restored.SaveToString(), saved);

    // With IndexShow on, the text lists the indexes instead of the single column: column 3,
    // descending, is still set but "d3" is not written. The flag given to AddIndex picks the
    // letter, true giving "u2" and false "d5".
    grid.SortIndexes.AddIndex(2, true);
    grid.SortIndexes.AddIndex(5, false);
    sort.SetIndexShow(true);
    saved = sort.SaveToString();
    EXPECT_EQ(saved, "i;u2;d5");
    restored.LoadFromString(saved);
    EXPECT_TRUE(restored.IndexShow());
    EXPECT_EQ(otherGrid.SortIndexes.SaveToString(), "u2;d5");
    EXPECT_EQ(restored.SaveToString(), saved);
}

// Loading a sort state: what it sets and how the grid is sorted.
TEST_F(SortSettingsTest, LoadFromStringSetsTheStateAndSorts)
{
    struct Case {
        const char* Text;
        int Column;
        TSortDirection Direction;
        bool IndexShow;
        std::vector<std::string> Calls;
    };
    // The direction is taken before the number is read: "ux" turns the direction to ascending, yet
    // the column stays 7 and nothing is sorted. A blank before the number or a number too large
    // for the column ends the same way, while -1 is a valid column and does sort. Texts starting
    // with "i;" leave column and direction alone, and an empty index list sorts nothing.
    const std::vector<Case> cases = {
        {"d3", 3, sdDescending, false, {"look", "sort"}},
        {"u3", 3, sdAscending, false, {"look", "sort"}},
        {"U3", 3, sdDescending, false, {"look", "sort"}},
        {"u-1", -1, sdAscending, false, {"look", "sort"}},
        {"ux", 7, sdAscending, false, {"look"}},
        {"d 3", 7, sdDescending, false, {"look"}},
        {"d99999999999", 7, sdDescending, false, {"look"}},
        {"i;", 7, sdDescending, true, {"look"}},
        {"i;u1;d4", 7, sdDescending, true, {"look", "sort indexed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TRecordingGridOwner owner;
        TSortSettings settings(&owner);
        // Column 7 is in none of the texts, so finding it afterwards means the load kept it.
        // IndexShow starts opposite to the expected value, so the load has to write it. Calls is
        // not emptied before the load, so the expected lists also require these setters to record
        // nothing while Show is off.
        settings.SetColumn(7);
        settings.SetDirection(sdDescending);
        settings.SetIndexShow(!c.IndexShow);

        settings.LoadFromString(c.Text);

        EXPECT_TRUE(settings.Show());
        EXPECT_EQ(settings.Column(), c.Column);
        EXPECT_EQ(settings.Direction(), c.Direction);
        EXPECT_EQ(settings.IndexShow(), c.IndexShow);
        EXPECT_EQ(owner.Calls, c.Calls);
    }
}

TEST_F(SortSettingsTest, LoadFromStringErrors)
{
    sort.LoadFromString("");
    EXPECT_FALSE(sort.Show()) << "an empty text changes nothing";
    EXPECT_TRUE(grid.Calls.empty());

    try {
        sort.LoadFromString("d");
        FAIL() << "a one-character text is refused";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Invalid sort settings specifier");
    }
    EXPECT_TRUE(sort.Show()) << "Show is set before the text is checked";
    EXPECT_EQ(sort.Column(), -1);
    // The one entry comes from Show going on before the exception; no sort follows.
    EXPECT_EQ(grid.TakeCalls(), (std::vector<std::string>{"look"}));
}

TEST_F(SortSettingsTest, RowMustBeAFixedRow)
{
    // Two fixed rows allow rows 0 and 1; the count itself is already out of range.
    grid.FixedRows = 2;
    sort.SetRow(0);
    sort.SetRow(1);
    EXPECT_EQ(sort.Row(), 1);
    try {
        sort.SetRow(2);
        FAIL() << "row 2 is not a fixed row";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Sort row should be smaller than number of fixed rows");
    }
    // A refused row leaves the earlier value in place.
    EXPECT_EQ(sort.Row(), 1);
}

TEST_F(SortSettingsTest, ReportsOnlyWhatAChangeShows)
{
    sort.SetShow(true);
    sort.SetShow(true);
    sort.SetHeaderColor(clRed);
    sort.SetHeaderColor(clRed);
    sort.SetHeaderMirrorColorTo(clBlue);
    sort.SetColumn(4);
    sort.ToggleDirection();
    EXPECT_EQ(sort.Direction(), sdDescending);
    // Setting Show twice gives a single "look", and of the five calls after it only two entries
    // reach the header.
    EXPECT_EQ(grid.TakeCalls(), (std::vector<std::string>{"look", "sort header", "sort header"}));
}

TEST_F(SortSettingsTest, RemoveForgetsTheSortState)
{
    sort.SetColumn(2);
    grid.SortIndexes.AddIndex(2, true);
    // Clears the column here and the index list in the owner; the header entry is expected even
    // though Show is still off.
    sort.Remove();
    EXPECT_EQ(sort.Column(), -1);
    EXPECT_EQ(grid.SortIndexes.Count(), 0);
    EXPECT_EQ(grid.TakeCalls(), (std::vector<std::string>{"sort header"}));
}

TEST_F(SortSettingsTest, AssignCopiesAllButCaseAndVirtualCells)
{
    // Without an owner there is no count of fixed rows to hold row 5 against, and the setters must
    // cope with a null owner.
    TSortSettings source(nullptr);
    source.SetRow(5);
    source.SetShow(true);
    source.SetColumn(6);
    source.SetDirection(sdDescending);
    source.SetIndexShow(true);
    source.SetIndexSortKey(ikCtrl);
    source.SetBlankPos(blLast);
    source.SetAutoSortForGrouping(false);
    source.SetUndoSort(true);
    source.SetHeaderMirrorColor(clLime);
    TBitmap glyph(9, 9);
    source.SetIndexDownGlyph(&glyph);
    // These two are moved off their defaults so that finding the defaults in the target shows they
    // were not copied.
    source.SetIgnoreCase(true);
    source.SetSortOnVirtualCells(false);

    sort.Assign(&source);

    ExpectValues({
        {"Row", sort.Row(), 5},
        {"Show", sort.Show(), true},
        {"Column", sort.Column(), 6},
        {"Direction", sort.Direction(), sdDescending},
        {"IndexShow", sort.IndexShow(), true},
        {"IndexSortKey", sort.IndexSortKey(), ikCtrl},
        {"BlankPos", sort.BlankPos(), blLast},
        {"AutoSortForGrouping", sort.AutoSortForGrouping(), false},
        {"UndoSort", sort.UndoSort(), true},
        {"HeaderMirrorColor", sort.HeaderMirrorColor(), clLime},
        {"IndexDownGlyph width", sort.IndexDownGlyph()->Width(), 9},
        {"IgnoreCase", sort.IgnoreCase(), false},
        {"SortOnVirtualCells", sort.SortOnVirtualCells(), true},
    });
    // Show goes on through Assign without the "look" that SetShow records.
    EXPECT_TRUE(grid.Calls.empty()) << "Row is stored unchecked and nothing is repainted";
}

} // namespace
