// The settings file: a round trip of every setting, what a sparse or damaged file does, and the save beside the old file.
#include "MemoFixture.h"

#include "platform/classes/IniFiles.h"
#include "platform/rtl/Exceptions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Saves a memo's settings to an ini file, loads them into a memo and checks what arrives. Each
// test works in its own temporary folder, which SetUp creates and TearDown removes with all it
// holds. Write puts raw text in the file, so a test can start from foreign sections, bad values or
// a file that must stay as it was.
class MemoSettingsTest : public MemoTest {
public:
    void SetUp() override
    {
        MemoTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        Dir = std::filesystem::temp_directory_path() / ("memo-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Dir);
        File = (Dir / "memo.ini").string();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(Dir);
        MemoTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    void Write(const std::string& Text) { std::ofstream(File, std::ios::binary) << Text; }
    std::filesystem::path Dir;
    std::string File;
};

} // namespace

TEST_F(MemoSettingsTest, EverySettingSurvivesARoundTrip)
{
    // A section the memo does not own, there before the save, shows that saving updates the file
    // and does not replace it.
    Write("[Other]\nkept=yes\n");
    Memo->ActiveLineSettings().SetActiveLineColor(clYellow);
    Memo->Gutter().SetDigitCount(6);
    Memo->Gutter().SetNumberSuffix(":");
    Memo->Gutter().Font().SetStyle({fsBold, fsItalic});
    Memo->AutoCompletion().SetDelay(250);
    Memo->AutoCompletion().ColorEvent = clGreen;
    Memo->AutoCompletion().Font().SetSize(13);
    Memo->SetAutoHintParameters(hpNone);
    Memo->SetAutoHintParameterPosition(hpAboveCode);
    Memo->SetBkColor(TColor(0x123456));
    Memo->SetTabSize(8);
    Memo->SetTrimTrailingSpaces(true);
    Memo->UrlStyle().Style = {fsStrikeOut};
    Memo->SetWordWrap(wwRightMargin);
    Memo->PrintOptions().PagePrefix = "Seite";
    // The value holds an equals sign itself, so only the first one on the line may part key from
    // value.
    Memo->PrintOptions().Title = "Title = with equals";
    Memo->MarkerList().SetDefaultMarkerImageIndex(3);
    Memo->SaveMemoSettingsToFile(File);

    // Reads the file without the memo's loader, so a name changed in both saving and loading would
    // still be noticed. The section and key strings must match the saved ones letter for letter.
    TMemIniFile ini(File);
    EXPECT_EQ(ini.ReadString("Other", "kept", ""), "yes") << "other sections stay";
    // Style names are joined with nothing between them.
    EXPECT_EQ(ini.ReadString("Memo Settings", "GutterFontStyle", ""), "fsBoldfsItalic");
    EXPECT_EQ(ini.ReadString("Memo Settings", "AutoHintParameters", ""), "hpNone");
    EXPECT_EQ(ini.ReadString("Memo Setings", "PrintPagePrefix", ""), "Seite");
    EXPECT_TRUE(ini.ValueExists("Memo Settings", "TrimTralingSpaces"));

    // A new memo has none of the values set above, so what it shows after loading comes from the
    // file or its own defaults.
    auto* other = new TQuillMemo(Form);
    other->LoadMemoSettingsFromFile(File);
    EXPECT_EQ(other->ActiveLineSettings().ActiveLineColor(), clYellow);
    EXPECT_EQ(other->Gutter().DigitCount(), 6);
    EXPECT_EQ(other->Gutter().NumberSuffix(), ":");
    EXPECT_EQ(other->Gutter().Font().Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(other->AutoCompletion().Delay(), 250);
    EXPECT_EQ(other->AutoCompletion().ColorEvent, clGreen);
    EXPECT_EQ(other->AutoCompletion().Font().Size(), 13);
    EXPECT_EQ(other->AutoHintParameters(), hpNone);
    EXPECT_EQ(other->AutoHintParameterPosition(), hpAboveCode);
    EXPECT_EQ(other->BkColor(), TColor(0x123456));
    EXPECT_EQ(other->TabSize(), 8);
    EXPECT_TRUE(other->TrimTrailingSpaces());
    // The new memo's links are already underlined; the file names only fsStrikeOut, and loading
    // adds it to the underline.
    EXPECT_EQ(other->UrlStyle().Style, (TFontStyles{fsUnderline, fsStrikeOut})) << "named styles join the current ones";
    EXPECT_EQ(other->WordWrap(), wwRightMargin);
    EXPECT_EQ(other->PrintOptions().PagePrefix, "Seite");
    EXPECT_EQ(other->PrintOptions().Title, "Title = with equals");
    EXPECT_EQ(other->MarkerList().DefaultMarkerImageIndex(), 3);
}

TEST_F(MemoSettingsTest, SparseDamagedAndMissingFiles)
{
    // Manual mode differs from the hpAuto that a missing key sets, which tells "no file" from
    // "file without the key".
    Memo->SetAutoHintParameters(hpManual);
    Memo->SetTabSize(6);
    Memo->Font().SetStyle({fsBold});
    Memo->LoadMemoSettingsFromFile((Dir / "none.ini").string());
    EXPECT_EQ(Memo->AutoHintParameters(), hpManual) << "no file, no change";

    // One file mixes a style to add, numbers out of range, a size that is no number, and keys
    // under names or sections the loader does not look for.
    Write("[Memo Settings]\nFontStyle=fsItalic\nTabSize=999999999\nUndoLimit=-5\nGutterFontSize=x\n"
          "TrimTrailingSpaces=1\nPrintPagePrefix=wrong section\n");
    Memo->LoadMemoSettingsFromFile(File);
    EXPECT_EQ(Memo->AutoHintParameters(), hpAuto) << "a missing key sets the default mode";
    EXPECT_EQ(Memo->Font().Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(Memo->TabSize(), 6) << "a tab size no memo can use keeps the current one";
    // The negative limit is not taken over.
    EXPECT_EQ(Memo->UndoLimit(), 100);
    EXPECT_FALSE(Memo->TrimTrailingSpaces()) << "only the key as it has always been spelt is read";
    EXPECT_EQ(Memo->PrintOptions().PagePrefix, "");

    // A value that cannot be read as its kind is skipped alike for every kind; the rest of the file applies.
    Memo->SetBkColor(clYellow);
    Memo->SetWordWrap(wwRightMargin);
    Memo->SetAutoHintParameterPosition(hpAboveCode);
    Memo->SetAutoHintParameters(hpManual);
    // Switched off so that the valid SmartTabs=1, the last line of the file, has something to
    // change.
    Memo->SetSmartTabs(false);
    // Good entries stand at the start, in the middle and at the end, with unreadable ones of
    // several kinds between them: colour, boolean, number and named value.
    Write("[Memo Settings]\nShowGutter=0\nBkColor=not a colour\nGutterColor=$00FF00\nBlockShow=maybe\n"
          "TabSize=four\nAutoHintParameters=hpSometimes\nAutoHintParameterPosition=below\nWordWrap=wwWide\n"
          "SmartTabs=1\n");
    EXPECT_NO_THROW(Memo->LoadMemoSettingsFromFile(File));
    EXPECT_FALSE(Memo->Gutter().Visible());
    EXPECT_EQ(Memo->BkColor(), clYellow) << "the bad colour keeps the colour";
    EXPECT_EQ(Memo->Gutter().GutterColor(), TColor(0x00FF00)) << "the keys after it are read";
    EXPECT_TRUE(Memo->BlockShow());
    EXPECT_EQ(Memo->TabSize(), 6);
    // A key with an unknown name keeps the current mode, unlike a missing key, which sets hpAuto.
    EXPECT_EQ(Memo->AutoHintParameters(), hpManual);
    EXPECT_EQ(Memo->AutoHintParameterPosition(), hpAboveCode);
    EXPECT_EQ(Memo->WordWrap(), wwRightMargin);
    EXPECT_TRUE(Memo->SmartTabs());
}

TEST_F(MemoSettingsTest, ASaveThatCannotBeWrittenFailsAloud)
{
    // A folder that is a file: nothing can be written below it.
    Write("[Memo Settings]\nTabSize=3\n");
    const std::string below = File + "/memo.ini";
    // Saving settings reports failure by an exception, while the two exports return false.
    EXPECT_THROW(Memo->SaveMemoSettingsToFile(below), Exception);
    EXPECT_FALSE(Memo->SaveToHTML(File + "/x.html", true));
    EXPECT_FALSE(Memo->SaveToRTF(File + "/x.rtf", true));
    std::ifstream in(File);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The failed saves have left the file that stands in the folder's place unchanged.
    EXPECT_EQ(text, "[Memo Settings]\nTabSize=3\n");
}
