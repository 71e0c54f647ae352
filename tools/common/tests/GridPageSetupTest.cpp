// The viewers' Page Setup puts margins, fitting, header and footer into a grid's print settings, and
// refuses a margin the settings cannot hold by its name, changing nothing.
#include "tools/common/GridPageSetup.h"

#include "grid/model/PrintSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(GridPageSetup, ValuesReachThePrintSettingsAndComeBack)
{
    TPrintSettings settings;
    settings.SetPageNr(ppBottomCenter);
    settings.SetPagePrefix("Page");
    tools::TGridPageSetup setup = tools::PageSetupOf(settings);
    EXPECT_EQ(setup.Left, "0");
    EXPECT_EQ(setup.Footer, "Page");
    setup.Left = "25";
    setup.Top = " 12.5 ";
    setup.Right = "0.3";
    setup.Bottom = "10000";
    setup.FitToWidth = true;
    setup.Header = "Quarterly figures";
    setup.Footer = "Draft, page";
    ASSERT_EQ(tools::ApplyPageSetup(setup, settings), "");
    EXPECT_EQ(settings.LeftSize(), 250);
    EXPECT_EQ(settings.HeaderSize(), 125);
    EXPECT_EQ(settings.RightSize(), 3);
    EXPECT_EQ(settings.FooterSize(), kMostPageLength);
    // Side margins place the columns: they no longer stand centred.
    EXPECT_FALSE(settings.Centered());
    EXPECT_EQ(settings.FitToPage(), fpAlways);
    EXPECT_EQ(settings.Title(), ppTopCenter);
    EXPECT_EQ(settings.TitleText(), "Quarterly figures");
    EXPECT_EQ(settings.PagePrefix(), "Draft, page");
    const tools::TGridPageSetup back = tools::PageSetupOf(settings);
    EXPECT_EQ(back.Top, "12.5");
    EXPECT_EQ(back.Bottom, "10000");
    EXPECT_TRUE(back.FitToWidth);
    // A right margin alone places the columns too; without side margins they stand centred again,
    // with no fitting and no header line.
    setup.Left = "0";
    ASSERT_EQ(tools::ApplyPageSetup(setup, settings), "");
    EXPECT_FALSE(settings.Centered());
    setup.Right = "0";
    setup.FitToWidth = false;
    setup.Header.clear();
    ASSERT_EQ(tools::ApplyPageSetup(setup, settings), "");
    EXPECT_TRUE(settings.Centered());
    EXPECT_EQ(settings.FitToPage(), fpNever);
    EXPECT_EQ(settings.Title(), ppNone);
}

TEST(GridPageSetup, AMarginThatIsNoLengthIsRefusedByNameAndChangesNothing)
{
    for (const char* text : {"", "-1", "abc", "12mm", "10000.1", "1e9", "nan", "inf"}) {
        for (const char* field : {"left", "top", "right", "bottom"}) {
            TPrintSettings settings;
            settings.SetHeaderSize(40);
            tools::TGridPageSetup setup = tools::PageSetupOf(settings);
            setup.Header = "changed";
            const std::string name(field);
            std::string& margin = name == "left" ? setup.Left : name == "top" ? setup.Top
                                : name == "right" ? setup.Right : setup.Bottom;
            margin = text;
            const std::string problem = tools::ApplyPageSetup(setup, settings);
            EXPECT_NE(problem.find("The " + name + " margin"), std::string::npos) << text << ": " << problem;
            EXPECT_EQ(settings.HeaderSize(), 40) << text;
            EXPECT_EQ(settings.TitleText(), "") << text;
        }
    }
}

} // namespace
