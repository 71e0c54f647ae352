// The colour a section of a number format names, found for the value it shows.
#include <gtest/gtest.h>

#include <optional>

#include "spreadsheet/SectionColours.h"

// Every format that names a section colour is found to (in any case, in any section, beside a
// currency tag or a condition); formats whose brackets name none (elapsed hours, a currency) are
// not. The colour is the section's that shows the value, none where that section
// names none.
TEST(SectionColours, TheColourIsTheSectionsThatShowsTheValue)
{
    const struct {
        const char* Format;
        double Value;
        bool MayName;
        std::optional<TColor> Colour;
    } cases[] = {
        {"#,##0.00;[Red]-#,##0.00", -20, true, clRed},
        {"#,##0.00;[Red]-#,##0.00", 20, true, std::nullopt},
        {"#,##0.00;[Red]-#,##0.00", 0, true, std::nullopt},
        {"[$$-409]#,##0.00;[RED]\\-[$$-409]#,##0.00", -250.75, true, clRed},
        {"[$$-409]#,##0.00;[RED]\\-[$$-409]#,##0.00", 80, true, std::nullopt},
        {"[Blue]#,##0;[red]-#,##0", 5, true, clBlue},
        {"[Blue]#,##0;[red]-#,##0", -5, true, clRed},
        {"[Green][>100]0;0", 150, true, clGreen},
        {"[Green][>100]0;0", 50, true, std::nullopt},
        {"[h]:mm", 1.5, false, std::nullopt},
        {"[$\u20AC-407]#,##0.00", -3, false, std::nullopt},
        {"General", -3, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Format) + " showing " + std::to_string(c.Value));
        EXPECT_EQ(spreadsheet::MayNameSectionColour(c.Format), c.MayName);
        EXPECT_EQ(spreadsheet::SectionColour(Variant(c.Value), c.Format), c.Colour);
    }
}
