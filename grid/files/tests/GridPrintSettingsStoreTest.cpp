// Print settings kept in an INI section.
#include "grid/files/GridSettingsStore.h"

#include "grid/model/PrintSettings.h"
#include "platform/rtl/Exceptions.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Saves print settings to an INI section and loads them back, checking what survives, what falls
// back to a default and what is refused. Most tests first move a settings object away from its
// defaults with ChangeEverything, so a value found after a load shows whether the load set it,
// reset it or left it alone. ExpectSame then compares two objects setting by setting. The INI path
// lies in the fixture's own temporary folder, and a test that writes nothing there loads from a
// file that does not exist.
class GridPrintSettingsStoreTest : public ::testing::Test {
protected:
    testsupport::TempFolder Dir{"gridprint"};
    // Built from Dir, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    std::string Ini = Dir / "print.ini";

    // Every stored setting away from both the class's and the loader's defaults.
    static void ChangeEverything(TPrintSettings& S)
    {
        S.SetColumnSpacing(7); S.SetRowSpacing(8); S.SetTitleSpacing(9);
        S.SetFixedHeight(11); S.SetFixedWidth(12); S.SetCentered(false);
        S.SetNoAutoSize(true); S.SetUseFixedHeight(true); S.SetUseFixedWidth(true);
        S.SetRepeatFixedRows(true); S.SetRepeatFixedCols(true);
        S.SetUseDisplayFont(true); S.SetUseDefaultOrientation(true);
        S.SetBorders(pbAroundVertical); S.SetBorderColor(0x123456); S.SetBorderStyle(psDashDot);
        S.SetDate(ppTopRight); S.SetPageNr(ppBottomCenter); S.SetTitle(ppTopCenter); S.SetTime(ppBottomLeft);
        // The quotes and the trailing blank belong to the title, so a round trip passes only if
        // the file format keeps both.
        S.SetDateFormat("yyyy-mm-dd"); S.SetTitleText("\"Quarter\" ");
        S.SetFooterSize(31); S.SetHeaderSize(32); S.SetLeftSize(33); S.SetRightSize(34);
        S.SetFitToPage(fpShrink);
        int n = 0;
        for (TFont* font : {S.Font(), S.HeaderFont(), S.FooterFont()}) {
            // Each font gets its own values: n runs from 1 to 3, giving sizes 13, 14 and 15 and
            // colours 0x010203, 0x020406 and 0x030609. A store that mixed up two of the fonts
            // would fail the comparison.
            font->SetName("Serif " + std::to_string(++n));
            font->SetSize(12 + n);
            font->SetStyle({fsBold, fsStrikeOut});
            font->SetColor(0x010203 * n);
        }
        S.SetPageNumSep(" of "); S.SetPageSuffix("]"); S.SetPagePrefix("[");
        S.SetOrientation(poLandscape);
        // The leading blank and the line break are the parts of this text that a single INI value
        // could easily lose.
        S.TitleLines()->SetText(" first\nsecond\n");
        S.SetPrintGraphics(true);
    }

    static void ExpectSame(TPrintSettings& A, TPrintSettings& B)
    {
// The option lists call this macro once per entry, and it uses only the getter's name, which it
// also prints on failure. A setting added to one of those lists is therefore compared here without
// further work.
#define EXPECT_SAME_OPTION(Type, Name, Initial) EXPECT_EQ(A.Name(), B.Name()) << #Name;
        VISTRA_PRINT_OPTIONS(EXPECT_SAME_OPTION)
        VISTRA_PRINT_LENGTHS(EXPECT_SAME_OPTION)
        VISTRA_PRINT_TEXTS(EXPECT_SAME_OPTION)
#undef EXPECT_SAME_OPTION
        for (auto font : {&TPrintSettings::Font, &TPrintSettings::HeaderFont, &TPrintSettings::FooterFont}) {
            // The fonts are reached through pointers to the accessors, so one loop body compares
            // the same font of both objects. A font attribute outside these four checks would go
            // unnoticed.
            EXPECT_EQ((A.*font)()->Name(), (B.*font)()->Name());
            EXPECT_EQ((A.*font)()->Size(), (B.*font)()->Size());
            EXPECT_EQ((A.*font)()->Style(), (B.*font)()->Style());
            EXPECT_EQ((A.*font)()->Color(), (B.*font)()->Color());
        }
        EXPECT_EQ(A.TitleLines()->Text(), B.TitleLines()->Text());
    }
};

} // namespace

TEST_F(GridPrintSettingsStoreTest, LoadRestoresEverySavedValue)
{
    TPrintSettings saved;
    ChangeEverything(saved);
    // The job name does not travel through the file, so the test gives both objects the same one
    // by hand before comparing them.
    saved.SetJobName("not stored");
    grid::SavePrintSettings(saved, Ini, "Print");

    TPrintSettings loaded;
    grid::LoadPrintSettings(loaded, Ini, "Print");
    loaded.SetJobName("not stored");
    ExpectSame(saved, loaded);
    // In the file a line break is the two characters backslash and n, which keeps the whole list
    // on one INI line, and quotes enclose the leading blank.
    EXPECT_NE(ReadFile(Ini).find("TitleLines=\" first\\nsecond\\n\""), std::string::npos);
}

TEST_F(GridPrintSettingsStoreTest, TitleLinesWithBackslashesComeBackLineForLine)
{
    TPrintSettings saved, loaded;
    // These lines hold backslashes where they could be taken for the line break code: before an n,
    // at the end of a line just before a real break, doubled, and as a whole line reading \n.
    for (const char* line : {"C:\\new", "ends in \\", "\\\\server\\share", "\\n", "plain"}) saved.TitleLines()->Add(line);
    grid::SavePrintSettings(saved, Ini, "Print");
    grid::LoadPrintSettings(loaded, Ini, "Print");
    EXPECT_EQ(loaded.TitleLines()->Text(), saved.TitleLines()->Text());

    // Here \t is no code and keeps its backslash, while \n ends a line, so the value gives
    // "C:\temp" and "Total". The five lines loaded before must be gone for the count to be 2.
    WriteFile(Ini, "[Print]\r\nTitleLines=C:\\temp\\nTotal\\n\r\n");
    grid::LoadPrintSettings(loaded, Ini, "Print");
    ASSERT_EQ(loaded.TitleLines()->Count(), 2);
    EXPECT_EQ(loaded.TitleLines()->Strings(0), "C:\\temp") << "a single backslash stays as stored files have it";
}

TEST_F(GridPrintSettingsStoreTest, EmptySectionGivesTheLoaderDefaults)
{
    TPrintSettings settings;
    ChangeEverything(settings);
    settings.SetBorders(pbSingle);
    // Nothing has written the file at this point, so each key is missing. The values expected
    // below differ from those set above, for instance 20 against a column spacing of 7, so a load
    // that merely skipped missing keys would fail.
    grid::LoadPrintSettings(settings, Ini, "Print");

    EXPECT_EQ(settings.ColumnSpacing(), 20);
    EXPECT_EQ(settings.TitleSpacing(), 20);
    EXPECT_EQ(settings.LeftSize(), 100);
    EXPECT_EQ(settings.FooterSize(), 100);
    EXPECT_EQ(settings.Font()->Name(), "Arial");
    EXPECT_EQ(settings.HeaderFont()->Size(), 10);
    EXPECT_TRUE(settings.FooterFont()->Style().Empty()) << "a stored style of none clears bold";
    EXPECT_EQ(settings.DateFormat(), "");
    EXPECT_TRUE(settings.Centered());
    EXPECT_FALSE(settings.PrintGraphics());
    EXPECT_EQ(settings.Borders(), pbNoborder);
    EXPECT_EQ(settings.TitleLines()->Count(), 0);
}

TEST_F(GridPrintSettingsStoreTest, OutOfRangeOrdinalsLeaveTheSettingAndPositionsBecomeNone)
{
    // Numbers that are well formed but name no enumeration value do not throw. The first four
    // settings keep what ChangeEverything gave them, whereas Date goes from ppTopRight to ppNone.
    WriteFile(Ini, "[Print]\r\nBorders=9\r\nBorderStyle=-1\r\nFitToPage=5\r\nOrientation=2\r\nDate=7\r\nTitle=3\r\n");
    TPrintSettings settings;
    ChangeEverything(settings);
    grid::LoadPrintSettings(settings, Ini, "Print");
    EXPECT_EQ(settings.Borders(), pbAroundVertical);
    EXPECT_EQ(settings.BorderStyle(), psDashDot);
    EXPECT_EQ(settings.FitToPage(), fpShrink);
    EXPECT_EQ(settings.Orientation(), poLandscape);
    EXPECT_EQ(settings.Date(), ppNone);
    EXPECT_EQ(settings.Title(), ppTopCenter);
}

TEST_F(GridPrintSettingsStoreTest, MalformedValueIsReportedAndChangesNothing)
{
    // Lengths beyond any page and fonts higher than any page are refused too: they would
    // only overflow the page's sums.
    for (const char* line : {"RowSpacing=twenty", "Centered=yes", "FontStyle=16", "HeaderFontSize=", "Borders=1x",
                             "LeftSize=2147483647", "RightSize=-2147483648", "HeaderSize=-1", "TitleSpacing=100001",
                             "FontSize=2000000000", "FooterFontSize=-10001"}) {
        // The valid ColumnSpacing=3 comes before the bad line on purpose: a loader that applied
        // values while reading would leave 3 instead of 7, and the comparison with the second
        // object would show it.
        WriteFile(Ini, std::string("[Print]\r\nColumnSpacing=3\r\n") + line + "\r\n");
        TPrintSettings settings, before;
        ChangeEverything(settings);
        ChangeEverything(before);
        EXPECT_THROW(grid::LoadPrintSettings(settings, Ini, "Print"), EConvertError) << line;
        ExpectSame(settings, before);
    }
}

// A length the settings take loads back from their file; one a file may not hold, the setter
// refuses at once with the loader's message and keeps the value it had.
TEST_F(GridPrintSettingsStoreTest, LengthsTheSettingsTakeLoadBackAndTheRestAreRefusedAtOnce)
{
    struct Case {
        void (TPrintSettings::*Set)(int);
        // noexcept is part of the pointer's type, so a getter that loses it no longer fits in this
        // table and the test stops compiling.
        int (TPrintSettings::*Get)() const noexcept;
        const char* Name;
    };
    const Case lengths[] = {
        {&TPrintSettings::SetRowSpacing, &TPrintSettings::RowSpacing, "RowSpacing"},
        {&TPrintSettings::SetColumnSpacing, &TPrintSettings::ColumnSpacing, "ColumnSpacing"},
        {&TPrintSettings::SetTitleSpacing, &TPrintSettings::TitleSpacing, "TitleSpacing"},
        {&TPrintSettings::SetFixedHeight, &TPrintSettings::FixedHeight, "FixedHeight"},
        {&TPrintSettings::SetFixedWidth, &TPrintSettings::FixedWidth, "FixedWidth"},
        {&TPrintSettings::SetHeaderSize, &TPrintSettings::HeaderSize, "HeaderSize"},
        {&TPrintSettings::SetFooterSize, &TPrintSettings::FooterSize, "FooterSize"},
        {&TPrintSettings::SetLeftSize, &TPrintSettings::LeftSize, "LeftSize"},
        {&TPrintSettings::SetRightSize, &TPrintSettings::RightSize, "RightSize"},
    };
    for (const Case& c : lengths) {
        // Covers both sides of the allowed range: just below zero, just above the maximum, and the
        // lowest int.
        for (const int refused : {-10, -1, kMostPageLength + 1, INT_MIN}) {
            TPrintSettings settings;
            (settings.*c.Set)(5);
            try {
                (settings.*c.Set)(refused);
                ADD_FAILURE() << c.Name << " took " << refused;
            } catch (const EConvertError& e) {
                // The whole message is compared, for example "Print setting RowSpacing has the
                // length -1, outside 0 to 100000". Changing its wording or the limit means
                // changing this text too.
                EXPECT_EQ(e.Message(), std::string("Print setting ") + c.Name + " has the length " +
                                           std::to_string(refused) + ", outside 0 to 100000");
            }
            EXPECT_EQ((settings.*c.Get)(), 5) << c.Name;
        }
        // Both ends of the range are allowed, so the limits themselves must survive a save and a
        // load.
        for (const int taken : {0, 1, kMostPageLength}) {
            TPrintSettings saved, loaded;
            (saved.*c.Set)(taken);
            grid::SavePrintSettings(saved, Ini, "Print");
            grid::LoadPrintSettings(loaded, Ini, "Print");
            EXPECT_EQ((loaded.*c.Get)(), taken) << c.Name;
        }
    }
}

TEST_F(GridPrintSettingsStoreTest, LoadingNeverWritesTheFile)
{
    TPrintSettings settings;
    ChangeEverything(settings);
    grid::SavePrintSettings(settings, Ini, "Print");
    // The added comment line is something a loader that rewrote the section might drop or move,
    // which the byte comparison below would reveal.
    WriteFile(Ini, ReadFile(Ini) + "; a comment the user wrote\r\n");
    const std::string before = ReadFile(Ini);
    // Has to follow the writes above, since the file is read-only from here on.
    std::filesystem::permissions(Ini, std::filesystem::perms::owner_read);

    grid::LoadPrintSettings(settings, Ini, "Print");
    EXPECT_EQ(ReadFile(Ini), before);

    // A missing file is loaded without an error and must not be created as a side effect.
    grid::LoadPrintSettings(settings, Dir / "absent.ini", "Print");
    EXPECT_FALSE(std::filesystem::exists(Dir / "absent.ini"));
}
