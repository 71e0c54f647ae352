// The batch geocoder's texts: marker lines, icon numbering, the row range.
#include <gtest/gtest.h>

#include "app/BatchGeocoder.h"
#include "platform/rtl/Exceptions.h"

// Checks the batch geocoder's text functions on fixed inputs, with no window, grid or fixture. The
// first test follows what goes into one marker line, from coordinate and icon name to the finished
// text, and then the reading of the row and column fields. The other two cover the range text
// shown to the user and the choice of the address column. Rows and columns count from 0
// throughout.
TEST(BatchGeocoder, MarkerLinesAndTheirFields)
{
    EXPECT_EQ(app::BatchCoordinate(38.920346), "38.920346");
    EXPECT_EQ(app::BatchCoordinate(-5), "-5.000000");
    EXPECT_EQ(app::BatchMarkerLine("Office 1", 38.920346, -5, "rc.png", "11"),
              "Office 1;38.920346;-5.000000;rc.png;-1;-1;-1;0;-1;11;\r\n");
    // A name with the separator in it keeps its line's ten fields.
    EXPECT_EQ(app::BatchMarkerLine("a;b", 1, 2, "rc.png", "11").find("a;b;"), std::string::npos);

    // Only the exact name marker1.png takes the number. marker11.png stays as it is, so replacing
    // every digit 1 would fail here.
    EXPECT_EQ(app::BatchIconName("marker1.png", 1), "marker1.png");
    EXPECT_EQ(app::BatchIconName("marker1.png", 10), "marker10.png");
    EXPECT_EQ(app::BatchIconName("rc.png", 7), "rc.png");
    EXPECT_EQ(app::BatchIconName("marker11.png", 2), "marker11.png");

    // ALL, in capitals or not, gives the last index of ten rows, 9, while a number is returned as
    // typed.
    EXPECT_EQ(app::BatchLastRow("ALL", 10), 9);
    EXPECT_EQ(app::BatchLastRow("all", 10), 9);
    EXPECT_EQ(app::BatchLastRow("3", 10), 3) << "rows count from 0";
    EXPECT_THROW((void)app::BatchLastRow("three", 10), EConvertError);

    // Leading blanks are skipped and reading stops at the first character that is no digit;
    // without digits the result is 0 and no exception.
    EXPECT_EQ(app::LenientColumn("  2x"), 2);
    EXPECT_EQ(app::LenientColumn("x"), 0);
    EXPECT_EQ(app::LenientColumn(""), 0);
}

// The fields count from 0 over a grid that shows no numbers: the line under them
// counts as they do, and names the column's place on the screen.
TEST(BatchGeocoder, RangeCountedAsTheFieldsCount)
{
    const struct {
        const char *column, *first, *last, *shown;
    } rows[] = {
        {"1", "1", "3", "Column 1 (2nd), rows 1-3"},
        {"0", "0", "0", "Column 0 (1st), rows 0-0"},
        {"2", "10", "all", "Column 2 (3rd), rows 10-end"},
        {"10", "1", "ALL", "Column 10 (11th), rows 1-end"},
        {"x", "1", "3", "AddrCols: no column number"},
        {"-1", "1", "3", "AddrCols: no column number"},
        {"1", "", "3", "StartRow: no row number"},
        {"1", "1", "last", "EndRow: no row number or ALL"},
        {"1", "5", "3", "EndRow is above StartRow"},
    };
    // Each failing row has a single fault, so these cases do not fix which message wins when
    // several fields are wrong.
    for (const auto& row : rows)
        EXPECT_EQ(app::BatchRangeText(row.column, row.first, row.last), row.shown)
            << row.column << " " << row.first << " " << row.last;
}

// The expected value is a column index, or -1 when no column has any letters. Plain names are
// accepted when nothing better is there, which is why "names alone" gives 0.
TEST(BatchGeocoder, TheAddressColumnIsTheOneWhoseTextsLookLikeAddresses)
{
    using Columns = std::vector<std::vector<std::string>>;
    struct Case {
        const char* name;
        Columns columns;
        int expected;
    } cases[] = {
        {"names, streets, cities", {{"Name", "A", "B"}, {"Street", "1600 Pennsylvania Ave", "10 Downing Street"},
                                    {"City", "Washington", "London"}}, 1},
        {"numbers and places", {{"Id", "1", "2"}, {"Place", "Main Street, Springfield", "Rue de Rivoli, Paris"}}, 1},
        {"one column", {{}, {"Address", "1 Main Street"}, {}}, 1},
        {"names alone", {{"Anna", "Ben"}, {}}, 0},
        {"no letters", {{"1", "2"}, {"3.5"}}, -1},
        {"empty", {{}, {"", "  "}}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(app::AddressLikeColumn(c.columns), c.expected) << c.name;
}
