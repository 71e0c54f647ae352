// The grid's visual properties and print settings: what a grid saves, another
// grid loads exactly, whatever look it had, and loading never writes.
#include "grid/files/tests/GridFileFixture.h"
#include "grid/paint/GridLooks.h"

#include "grid/settings/GridSettings.h"
#include "grid/settings/SearchFooter.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/model/PrintSettings.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"

#include <filesystem>

using namespace gridfiles_test;
using testsupport::ReadFile;

namespace {

// Checks that one grid's visual properties and print settings, saved to a file, give another grid
// the same state, and that loading leaves the file alone. Both tests work alike: change a grid,
// save it, load the file into a new grid, check chosen values, then save that grid again and
// compare the two files byte for byte. The second save covers stored values that have no check of
// their own. Each test ends with a file that is malformed or missing, to fix what a load does
// then.
class GridVisualPropsTest : public GridFileTest {
protected:
    GridVisualPropsTest() : GridFileTest("gridvisualprops") {}

    // Changes settings of every kind: a look whose preset would change the
    // colours set after it, fonts, owned settings objects and enumerations.
    static void ChangeSettings(TQuillStringGrid& G)
    {
        // The look has to be set first, because its preset brings colours of its own that would
        // replace those set below.
        G.SetLook(glOffice2007);
        G.SetSelectionColor(0x123456);
        G.SetSelectionColorTo(0x0A0B0C);
        G.SetSelectionMirrorColor(0x112233);
        G.SetSelectionMirrorColorTo(0x445566);
        G.SetScrollColor(clTeal);
        G.LookColors().ActiveCellColor = 0x00ABCD;
        G.SetColor(clInfoBk);
        G.SetURLShowInText(true);
        G.Font().SetName("Serif");
        G.Font().SetStyle({fsBold, fsUnderline});
        G.FixedFont().SetSize(13);
        G.Balloon().SetBackgroundColor(clLime);
        G.Balloon().SetTransparency(128);
        G.Bands().SetActive(true);
        G.Bands().SetPrimaryColor(0x0F0F0F);
        G.ControlLook().SetControlStyle(grid::csFlat);
        G.ControlLook().SetCheckSize(21);
        G.SearchFooter().SetColorTo(clAqua);
        G.Grouping().SetSummaryLineWidth(5);
        G.BackGround().SetDisplay(bdGradientVert);
        // A negative offset, so the sign has to survive the text form as well.
        G.BackGround().SetTop(-3);
    }
};

} // namespace

TEST_F(GridVisualPropsTest, AnotherGridLoadsExactlyWhatWasSavedAndLoadingNeverWrites)
{
    auto saved = NewGrid();
    ChangeSettings(*saved);
    const std::string file = Dir / "visual.txt";
    saved->SaveVisualProps(file);
    const std::string text = ReadFile(file);
    // Enumerations and known colours are stored by name, and a property of an owned object under a
    // dotted key such as Balloon.BackgroundColor.
    EXPECT_NE(text.find("Look=glOffice2007\r\n"), std::string::npos);
    EXPECT_NE(text.find("Balloon.BackgroundColor=clLime\r\n"), std::string::npos);

    auto loaded = NewGrid();
    // The time stamp is taken as well as the text, since rewriting the file with identical bytes
    // would leave the text equal but normally move the stamp.
    const auto stamp = std::filesystem::last_write_time(file);
    loaded->LoadVisualProps(file);
    EXPECT_EQ(ReadFile(file), text);
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp) << "loading never writes";
    EXPECT_EQ(loaded->Look(), glOffice2007);
    EXPECT_EQ(loaded->SelectionColor(), 0x123456) << "the stored look does not overwrite the stored colours";
    EXPECT_EQ(loaded->LookColors().ActiveCellColor, 0x00ABCD);
    EXPECT_EQ(loaded->SelectionColorTo(), 0x0A0B0C);
    EXPECT_EQ(loaded->SelectionMirrorColor(), 0x112233);
    EXPECT_EQ(loaded->SelectionMirrorColorTo(), 0x445566);
    EXPECT_EQ(loaded->ScrollColor(), clTeal);
    EXPECT_NE(text.find("ScrollColor=clTeal\r\n"), std::string::npos);
    EXPECT_EQ(loaded->Font().Name(), "Serif");
    EXPECT_EQ(loaded->Balloon().Transparency(), 128);
    EXPECT_EQ(loaded->ControlLook().ControlStyle(), grid::csFlat);
    EXPECT_EQ(loaded->BackGround().Top(), -3);

    // Every value, also those not checked one by one: the loaded grid saves the same file.
    const std::string again = Dir / "again.txt";
    // A value lost or altered by the load would be written differently here, unless the new grid
    // already held the saved value by default.
    loaded->SaveVisualProps(again);
    EXPECT_EQ(ReadFile(again), text);

    auto untouched = NewGrid();
    // The valid colour stands before the refused transparency, so a loader that applied lines as
    // it read them would already have turned the grid red when it threw.
    testsupport::WriteFile(file, "Color=clRed\r\nBalloon.Transparency=999\r\n");
    EXPECT_THROW(untouched->LoadVisualProps(file), EConvertError);
    EXPECT_NE(untouched->Color(), clRed) << "a malformed value changes nothing";
}

TEST_F(GridVisualPropsTest, PrintSettingsLoadExactlyFromTheirSectionAndLoadingNeverWrites)
{
    auto saved = NewGrid();
    TPrintSettings& print = saved->PrintSettings();
    print.SetLeftSize(250);
    print.SetCentered(false);
    // The blanks at both ends are part of the title and must come back with it.
    print.SetTitleText(" padded ");
    print.Font()->SetStyle({fsBold});
    TStringList lines;
    lines.Add("first");
    lines.Add("second");
    print.SetTitleLines(&lines);
    const std::string ini = Dir / "print.ini";
    saved->SavePrintSettings(ini, "Printing");

    auto loaded = NewGrid();
    // The saved grid's header font has no style set by this test. Making the target's italic
    // beforehand shows that loading replaces the style with the stored empty set instead of adding
    // to it or skipping it.
    loaded->PrintSettings().HeaderFont()->SetStyle({fsItalic});
    loaded->LoadPrintSettings(ini, "Printing");
    EXPECT_EQ(loaded->PrintSettings().LeftSize(), 250);
    EXPECT_FALSE(loaded->PrintSettings().Centered());
    EXPECT_EQ(loaded->PrintSettings().TitleText(), " padded ");
    EXPECT_EQ(loaded->PrintSettings().TitleLines()->Count(), 2);
    EXPECT_TRUE(loaded->PrintSettings().HeaderFont()->Style().Empty()) << "the stored styles exactly";
    const std::string again = Dir / "again.ini";
    loaded->SavePrintSettings(again, "Printing");
    // The section name is the same in both saves, so the two files can be compared whole.
    EXPECT_EQ(ReadFile(again), ReadFile(ini));

    const std::string missing = Dir / "missing.ini";
    // This grid still holds the values of the first load, such as a left size of 250. Finding 100
    // afterwards shows that a load from a missing file resets settings to the loader's defaults
    // and does not keep the current ones.
    loaded->LoadPrintSettings(missing, "Printing");
    EXPECT_FALSE(std::filesystem::exists(missing)) << "loading never writes";
    EXPECT_EQ(loaded->PrintSettings().LeftSize(), 100) << "a missing key takes its default";
    EXPECT_EQ(loaded->PrintSettings().Font()->Name(), "Arial");
}
