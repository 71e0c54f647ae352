// A text typed into a cell showing a workbook's number, date or time, read under the cell's format.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "spreadsheet/TypedInFormat.h"

namespace {

constexpr double Day = 86400;

} // namespace

TEST(TypedInFormat, ATextIsReadAsTheCellsFormatShowsItElseLeftToTheTypedReading)
{
    struct Case {
        const char* Format;
        const char* Typed;
        std::optional<double> Days;
    };
    const Case cases[] = {
        // Durations: hours past a day, negative, fractions of a second, a number of days.
        {"[h]:mm", "50:30", 50.5 * 3600 / Day},
        {"[h]:mm", "-1:30", -1.5 * 3600 / Day},
        {"[h]:mm", " 26:15 ", 26.25 * 3600 / Day},
        {"[h]:mm:ss", "7", 7},
        {"[h]:mm:ss", "1.5", 1.5},
        {"mm:ss.0", "2:03.7", 123.7 / Day},
        {"mm:ss.0", "75:03.5", (75 * 60 + 3.5) / Day},
        {"hh:mm", "9:05", (9 * 60 + 5) * 60 / Day},
        {"hh:mm", "9:05 PM", (21 * 60 + 5) * 60 / Day},
        {"h:mm:ss.00", "1:02:03.25", 3723.25 / Day},
        {"[h]:mm", "-9:05 PM", std::nullopt},
        {"[h]:mm", "2024-05-06", std::nullopt},
        {"[h]:mm", "1:60", std::nullopt},
        {"mm:ss.0", "2:03.7777", std::nullopt},
        // Dates in the format's order, year first whatever it is, a time after them.
        {"dd/mm/yyyy", "3/4/2025", 45750},
        {"dd/mm/yyyy", "03-04-25", 45750},
        {"mm/dd/yyyy", "3/4/2025", 45720},
        {"yyyy-mm-dd", "2025.4.3", 45750},
        {"dd/mm/yyyy", "2024-05-06", 45418},
        {"d-mmm-yy", "6/5/24", 45418},
        {"dd/mm/yyyy hh:mm", "31/12/2024 23:59", 45657 + 1439.0 / 1440},
        {"dd/mm/yyyy", "31/12/2024 12:00", 45657.5},
        {"\"on \"dd/mm/yyyy;@", "3/4/1985", 31140},
        {"dd/mm/yyyy", "31/02/2024", std::nullopt},
        {"dd/mm/yyyy", "3/4", std::nullopt},
        {"dd/mm/yyyy", "3/4-2025", std::nullopt},
        {"dd/mm/yyyy", "3/4/205", std::nullopt},
        {"dd/mm/yyyy", "31/12/2024 25:00", std::nullopt},
        {"dd/mm/yyyy", "soon", std::nullopt},
        // Other formats read a number, a plain one under a percentage as the percentage; the
        // general one leaves every text to the typed reading.
        {"0.00", "7", 7},
        {"0.00", "42.00", 42},
        {"#,##0", "1,234", 1234},
        {"\"$\"#,##0.00", "$35", 35},
        {"0%", "5%", 0.05},
        {"0%", "50", 0.5},
        {"0.0%", "0.3", 0.3},
        {"\"50%\"0", "50", 50},
        {"0.00", "3/4/2025", std::nullopt},
        {"0.00", "9:05", std::nullopt},
        {"0.00", "soon", std::nullopt},
        {"General", "3/4/2025", std::nullopt},
        {"General", "7", std::nullopt},
        {"", "50:30", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Format) + " <- \"" + c.Typed + "\"");
        const std::optional<double> read = spreadsheet::ReadTypedInFormat(c.Typed, c.Format);
        ASSERT_EQ(read.has_value(), c.Days.has_value());
        if (read) {
            EXPECT_NEAR(*read, *c.Days, 1e-9);
        }
    }
}

// The cell holds a text every reading takes as the number: what was typed when it reads so,
// else a day or a time written the one way, else every digit.
TEST(TypedInFormat, TheCellHoldsATextThatReadsAsTheNumber)
{
    struct Case {
        double Value;
        const char* Typed;
        const char* Format;
        const char* Held;
    };
    const Case cases[] = {
        {50.5 * 3600 / Day, "50:30", "[h]:mm", "50:30"},
        {123.7 / Day, "2:03.7", "mm:ss.0", "2:03.7"},
        {7, "7", "[h]:mm:ss", "7"},
        {45750, "3/4/2025", "dd/mm/yyyy", "2025-04-03"},
        {45657 + 1439.0 / 1440, "31/12/2024 23:59", "dd/mm/yyyy hh:mm", "2024-12-31 23:59:00"},
        {-1.5 * 3600 / Day, "-1:30", "[h]:mm", "-0.0625"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spreadsheet::TextReadingAs(c.Value, c.Typed, c.Format), c.Held) << c.Typed << " in " << c.Format;
    }
}

// A negative duration, held in digits, is edited as it shows; every other text as it is held.
TEST(TypedInFormat, ANegativeDurationIsEditedAsItShows)
{
    struct Case {
        const char* Held;
        double Value;
        const char* Format;
        std::optional<std::string> Edited;
    };
    const Case cases[] = {
        {"-0.0625", -0.0625, "[h]:mm", "-1:30:00"},
        {"-2.125", -2.125, "[h]:mm", "-51:00:00"},
        {"-0.0625", -0.0625, "hh:mm", "-1:30:00"},
        {"50:30", 0, "[h]:mm", std::nullopt},
        {"0.0625", 0, "[h]:mm", std::nullopt},
        {"-0.0625", 0, "dd/mm/yyyy hh:mm", std::nullopt},
        {"-0.0625", 0, "0.00", std::nullopt},
        {"-1:30", 0, "[h]:mm", std::nullopt},
        {"late", 0, "[h]:mm", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spreadsheet::NegativeDurationEditText(c.Held, c.Format), c.Edited) << c.Held << " in " << c.Format;
        if (c.Edited) {
            const std::optional<double> back = spreadsheet::ReadTypedInFormat(*c.Edited, c.Format);
            ASSERT_TRUE(back.has_value()) << *c.Edited;
            EXPECT_NEAR(*back, c.Value, 1e-12);
        }
    }
}
