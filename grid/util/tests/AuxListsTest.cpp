// Integer lists, the sort specification text and the line reader and writer.
#include "grid/util/AuxLists.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

// Checks three lists: integers that report changes under a cell's column and row, sort columns
// that keep a direction and save as text such as u2;d5, and lines written in pieces and read back
// in order. OnChange calls are counted along with the contents, so which operations notify is part
// of the contract. An index or a read past the end throws EListError, and text that is no number
// throws EConvertError.
TEST(TIntList, ChangesReportTheOwningCell)
{
    TIntList list(3, 7);
    std::vector<std::tuple<int, int, int>> changes;
    list.OnChange = [&](TObject*, int col, int row) { changes.emplace_back(col, row, list.Count()); };
    list.Add(1);
    list.Insert(0, 22);
    list.SetInteger(1, 333);
    list.DeleteValue(22);
    list.DeleteValue(99);
    // The count seen inside the callback tells the calls apart: Add leaves 1, the silent Insert
    // makes it 2, which SetInteger then reports, and deleting 22 brings it back to 1.
    EXPECT_EQ(changes, (std::vector<std::tuple<int, int, int>>{{3, 7, 1}, {3, 7, 2}, {3, 7, 1}}))
        << "Add, SetInteger and Delete notify; Insert and an absent DeleteValue do not";
    EXPECT_TRUE(list.HasValue(333));
    EXPECT_THROW(list.GetInteger(1), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
}

TEST(TIntList, StrValue)
{
    TIntList list(0, 0);
    EXPECT_EQ(list.StrValue(), "");
    for (int value : {1, 22, 333})
        list.Add(value);
    EXPECT_EQ(list.StrValue(), "1,22,333");

    int changes = 0;
    list.OnChange = [&](TObject*, int, int) { ++changes; };
    list.SetStrValue("4, 5");
    EXPECT_EQ(list.StrValue(), "4,5");
    // Two changes for the two numbers read: dropping the three old values reports nothing.
    EXPECT_EQ(changes, 2);
    // Quotes round a number are dropped, and a blank parts two numbers as a comma does.
    list.SetStrValue("\"6\" 7,-8");
    EXPECT_EQ(list.StrValue(), "6,7,-8");
    EXPECT_THROW(list.SetStrValue("1,x"), EConvertError);
}

TEST(TSortIndexList, TextForm)
{
    TSortIndexList list;
    list.AddIndex(2, true);
    list.AddIndex(5, false);
    EXPECT_EQ(list.SaveToString(), "u2;d5");

    int changes = 0;
    list.OnChange = [&](TObject*, int, int) { ++changes; };
    list.LoadFromString("u2;d5;x;U3");
    // One change for each part taken in; the two entries that were there before go without a call.
    EXPECT_EQ(changes, 3);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.SaveToString(), "u2;d5;d3") << "x is too short and only a lower-case u is ascending";

    // The column ends at the first character that is no digit, so 4x gives 4 and z gives 0. The
    // direction takes the top bit, which leaves -1 as its low 31 bits, 2147483647.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},          {";;", ""},        {"u7", "u7"},        {"d12;", "d12"},
        {"u4x;dz", "u4;d0"}, {"u100000", "u100000"}, {"u-1", "u2147483647"},
    };
    for (const auto& [text, saved] : cases) {
        list.LoadFromString(text);
        EXPECT_EQ(list.SaveToString(), saved) << text;
    }
}

TEST(TSortIndexList, ColumnsAndDirections)
{
    TSortIndexList list;
    list.AddIndex(4, false);
    list.AddIndex(9, true);
    EXPECT_EQ(list.FindIndex(4), 0) << "the direction bit is ignored";
    EXPECT_EQ(list.FindIndex(3), -1);
    list.ToggleIndex(4);
    EXPECT_TRUE(list.GetSortDirections(0));
    // Column 3 is not in the list, and toggling it adds nothing.
    list.ToggleIndex(3);
    EXPECT_EQ(list.SaveToString(), "u4;u9");
    list.SetSortDirections(1, false);
    list.SetSortColumns(1, 11);
    EXPECT_EQ(list.GetSortColumns(1), 11);
    EXPECT_FALSE(list.GetSortDirections(1));
    EXPECT_EQ(list.SaveToString(), "u4;d11");
}

TEST(TFileStringList, WritesAndReadsLineByLine)
{
    TFileStringList list;
    // Write extends the open line and WriteLn ends it, so a, b and c become one line.
    list.Write("a");
    list.Write("b");
    list.WriteLn("c");
    list.WriteLn("d");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), "abc");

    // Reading starts again from the first line.
    list.Reset();
    std::vector<std::string> read;
    while (!list.Eof()) {
        std::string line;
        list.ReadLn(line);
        read.push_back(line);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"abc", "d"}));
    std::string past;
    EXPECT_THROW(list.ReadLn(past), EListError);
}
