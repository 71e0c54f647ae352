// Dates and times read out of cell text, and the step of a date series.
#include "grid/util/QuillUtilDates.h"

#include "grid/util/tests/LocaleScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using grid::test::LocaleScope;

TEST(QuillUtilDates, ParseLocaleDateTime)
{
    const LocaleScope dayFirst('.', ',', '/', ':', "dd/mm/yyyy");
    TDateTime value = -1;
    EXPECT_TRUE(ParseLocaleDateTime("31/12/2011 10:30", value));
    EXPECT_DOUBLE_EQ(value, EncodeDateTime(2011, 12, 31, 10, 30, 0, 0));
    EXPECT_TRUE(ParseLocaleDateTime(" 1/2/2011 ", value));
    EXPECT_DOUBLE_EQ(value, EncodeDate(2011, 2, 1));
    EXPECT_TRUE(ParseLocaleDateTime("1/2/2011 23:59:59", value));
    EXPECT_DOUBLE_EQ(value, EncodeDateTime(2011, 2, 1, 23, 59, 59, 0));

    value = -1;
    EXPECT_FALSE(ParseLocaleDateTime("31/12/2011 10", value)) << "a time without separator";
    EXPECT_DOUBLE_EQ(value, EncodeDate(2011, 12, 31)) << "but the date is stored";

    for (const char* bad : {"32/1/2011", "29/2/2011", "1/13/2011", "1/2", "1-2-2011", "a/2/2011", "1/2/2011 24:00",
                            "1/2/2011 10:60", "1/2/2011 10:30:60", "1/2/99999", "", "/", "1/2/2011 x:1"}) {
        value = -1;
        EXPECT_FALSE(ParseLocaleDateTime(bad, value)) << bad;
        EXPECT_DOUBLE_EQ(value, -1) << bad;
    }
}

TEST(QuillUtilDates, ParseLocaleDateTimeFollowsTheFormatOrder)
{
    const LocaleScope iso('.', ',', '-', '.', "yyyy-mm-dd");
    TDateTime value = 0;
    EXPECT_TRUE(ParseLocaleDateTime("2011-12-31 10.05", value));
    EXPECT_DOUBLE_EQ(value, EncodeDateTime(2011, 12, 31, 10, 5, 0, 0));
}

TEST(QuillUtilDates, FixedOrderShortDates)
{
    EXPECT_DOUBLE_EQ(ParseMDYShortDate("12/31/25"), EncodeDate(2025, 12, 31));
    EXPECT_DOUBLE_EQ(ParseMDYShortDate("12/31/26"), EncodeDate(1926, 12, 31));
    EXPECT_DOUBLE_EQ(ParseMDYShortDate("12-31-99"), EncodeDate(1999, 12, 31));
    EXPECT_DOUBLE_EQ(ParseDMYShortDate("31.12.05"), EncodeDate(2005, 12, 31));
    // Years written in full are taken as they stand.
    EXPECT_DOUBLE_EQ(ParseMDYShortDate("12/31/2011"), EncodeDate(2011, 12, 31));
    EXPECT_DOUBLE_EQ(ParseDMYShortDate("1/2/9000"), EncodeDate(9000, 2, 1));
    // Unreadable and impossible dates are 0 alike, never an error.
    for (const char* bad : {"31/04/2011", "12/31", "a/b/c", "", "12/31/x", "29/02/2011", "1/2/-5"})
        EXPECT_DOUBLE_EQ(ParseDMYShortDate(bad), 0) << bad;
    EXPECT_DOUBLE_EQ(ParseMDYShortDate("13/01/11"), 0);
}

TEST(QuillUtilDates, IsDateLikeText)
{
    const LocaleScope dayFirst('.', ',', '/', ':', "dd/mm/yyyy");
    EXPECT_TRUE(IsDateLikeText("1/2/3"));
    EXPECT_FALSE(IsDateLikeText("/1/2"));
    EXPECT_FALSE(IsDateLikeText("1//2"));
    EXPECT_FALSE(IsDateLikeText("1/2"));
}

TEST(QuillUtilDates, IncrementDate)
{
    const TDateTime noon = 0.5;
    EXPECT_DOUBLE_EQ(IncrementDate(0, 1, 0, EncodeDate(2011, 12, 15), 0), EncodeDate(2012, 1, 15));
    EXPECT_DOUBLE_EQ(IncrementDate(0, -1, 0, EncodeDate(2012, 1, 15), 0), EncodeDate(2011, 12, 15));
    EXPECT_DOUBLE_EQ(IncrementDate(0, 0, -1, EncodeDate(2012, 1, 2) + noon, 0), EncodeDate(2012, 1, 1) + noon);
    EXPECT_DOUBLE_EQ(IncrementDate(2, 0, 0, EncodeDate(2011, 3, 4), 0), EncodeDate(2013, 3, 4));
    EXPECT_DOUBLE_EQ(IncrementDate(1, 1, 0, 100, 7.5), 107.5);
    EXPECT_DOUBLE_EQ(IncrementDate(0, 0, 0, 100, 2), 102);
    // Steps of more than a year wrap, and a monthly series from the 31st keeps going.
    EXPECT_DOUBLE_EQ(IncrementDate(0, 25, 0, EncodeDate(2011, 12, 15), 0), EncodeDate(2014, 1, 15));
    EXPECT_DOUBLE_EQ(IncrementDate(0, 1, 0, EncodeDate(2011, 1, 31), 0), EncodeDate(2011, 2, 28));
    EXPECT_DOUBLE_EQ(IncrementDate(1, 0, 0, EncodeDate(2012, 2, 29), 0), EncodeDate(2013, 2, 28));
}

// An edited date is written in the shape of the cell's text, so a column keeps one form; a time of
// day the cell's shape has no clock for is written after the date rather than lost.
TEST(QuillUtilDates, AnEditedDateKeepsTheShapeOfItsCell)
{
    const LocaleScope monthFirst('.', ',', '/', ':', "m/d/yyyy");
    const TDateTime edited = EncodeDateTime(2026, 1, 23, 14, 5, 0, 0);
    struct Case {
        const char* Cell;
        const char* Written;
    };
    const Case cases[] = {
        {"01/15/2026 10:30", "01/23/2026 14:05"},
        {"3/5/2020", "1/23/2026 14:05"},
        {"3/5/20", "1/23/26 14:05"},
        {"1/5/2026 9:05 AM", "1/23/2026 2:05 PM"},
        {"12/31/2025 23:59:58", "01/23/2026 14:05:00"},
    };
    for (const Case& c : cases) {
        const TCellDate read = ReadCellDate(c.Cell);
        ASSERT_FALSE(read.Text.empty()) << c.Cell;
        EXPECT_EQ(CellDateText(read, edited, "locale", "yyyy-mm-dd"), c.Written) << c.Cell;
    }
    EXPECT_EQ(CellDateText(ReadCellDate("2024-02-28"), edited, "locale", "yyyy-mm-dd"), "2026-01-23");
    EXPECT_EQ(CellDateText(TCellDate{}, edited, "locale", "yyyy-mm-dd"), "locale") << "an empty cell";
}

// A column that writes day and month the other way round than the locale has its cells read, and
// an edited date written, its way and in the cell's shape; given the locale's own order, or a cell
// written year first, nothing changes.
TEST(QuillUtilDates, ACellIsReadAndWrittenInItsColumnsOrder)
{
    const TDateTime edited = EncodeDateTime(2026, 1, 23, 14, 5, 0, 0);
    struct Case {
        const char* Locale;
        TDateOrder Column;
        const char* Cell;
        TDateTime Read;
        const char* Written;
    };
    const Case cases[] = {
        {"m/d/yyyy", TDateOrder::DMY, "03/04/2025", EncodeDate(2025, 4, 3), "23/01/2026 14:05"},
        {"m/d/yyyy", TDateOrder::DMY, "3/4/25 9:30", EncodeDateTime(2025, 4, 3, 9, 30, 0, 0), "23/1/26 14:05"},
        {"mm/dd/yy", TDateOrder::DMY, "25/12/2024", EncodeDate(2024, 12, 25), "23/01/2026 14:05"},
        {"dd/mm/yyyy", TDateOrder::MDY, "12/25/2024", EncodeDate(2024, 12, 25), "01/23/2026 14:05"},
        {"m/d/yyyy", TDateOrder::DMY, "", 0, "23/1/2026"},
        {"m/d/yyyy", TDateOrder::MDY, "03/04/2025", EncodeDate(2025, 3, 4), "01/23/2026 14:05"},
        {"m/d/yyyy", TDateOrder::DMY, "2024-02-28", EncodeDate(2024, 2, 28), "2026-01-23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + c.Cell);
        const LocaleScope locale('.', ',', '/', ':', c.Locale);
        const TCellDate read = ReadCellDate(c.Cell, c.Column);
        EXPECT_EQ(read.Value, c.Read);
        const std::string localeText = FormatDateTime("ddddd", edited, CellDateSettings(read));
        EXPECT_EQ(CellDateText(read, edited, localeText, "yyyy-mm-dd"), c.Written);
    }
}

// A date new to a cell without text of its own is written in the shape its column's dates are
// (TColumnDates::Format), with a clock only where that shape has one or the date a time of day.
TEST(QuillUtilDates, ADateNewToAnEmptyCellTakesItsColumnsShape)
{
    const LocaleScope monthFirst('.', ',', '/', ':', "m/d/yyyy");
    struct Case {
        const char* Column; // a date of the column, read day first
        TDateTime Value;
        const char* Written;
    };
    const Case cases[] = {
        {"25/12/24", EncodeDate(2025, 3, 2), "02/03/25"},
        {"25/12/2024 09:30", EncodeDate(2025, 3, 2), "02/03/2025 00:00"},
        {"25/12/2024", EncodeDateTime(2025, 3, 2, 14, 30, 0, 0), "02/03/2025 14:30"},
        {"2024-12-25", EncodeDate(2025, 3, 2), "2025-03-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        const TCellDate sample = ReadCellDate(c.Column, TDateOrder::DMY);
        TCellDate empty = ReadCellDate("", TDateOrder::DMY);
        empty.ColumnFormat = CellTextFormat(sample);
        EXPECT_EQ(CellDateText(empty, c.Value, "locale", "yyyy-mm-dd hh:nn"), c.Written);
    }
}
