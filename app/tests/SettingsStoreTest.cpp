// The settings file: reading keeps values of missing keys, writing the five keys.
#include "app/SettingsStore.h"

#include "testsupport/TempFolder.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// Exercises the settings functions on a TSettingsStore, from choosing the file name through
// reading and writing to completing what was read with defaults. Cases that need real files work
// in a TempFolder of their own. The file name is set through a global call and outlives a test, so
// the case that changes it ends by setting the empty name again.
TEST(SettingsStoreTest, FileNameIsTheProgramWithTheExtensionIni)
{
    // An empty name selects the derived one, which ends in the test program's own name plus .INI.
    app::SetSettingsFileName("");
    const std::string name = app::SettingsFileName();
    EXPECT_TRUE(name.ends_with("/app_tests.INI")) << name;
    app::SetSettingsFileName("/tmp/other.INI");
    EXPECT_EQ(app::SettingsFileName(), "/tmp/other.INI");
    app::SetSettingsFileName("");
}

TEST(SettingsStoreTest, MissingFileAndMissingKeysKeepTheCurrentValues)
{
    TempFolder dir("settings");
    TSettingsStore store;
    app::ReadSettingsFile(dir / "none.INI", store);
    // The joined text is empty only if all five values are, so one check covers every field.
    EXPECT_EQ(store.opt1 + store.opt2 + store.opt3 + store.opt4 + store.opt5, "");

    WriteFile(dir / "part.INI", "[Settings]\r\nopt1=38.5\r\nopt5=14\r\n");
    // opt2 is set in memory and absent from the file, so a read that cleared missing keys would
    // lose it.
    store.opt2 = "-94.25";
    app::ReadSettingsFile(dir / "part.INI", store);
    EXPECT_EQ(store.opt1, "38.5");
    EXPECT_EQ(store.opt2, "-94.25");
    EXPECT_EQ(store.opt5, "14");
}

TEST(SettingsStoreTest, ResetDefaultsWrittenAndReadBack)
{
    TempFolder dir("settings");
    const TSettingsStore defaults = app::ResetDefaults("/opt/vistra/");
    EXPECT_EQ(defaults.opt1, "38.920346");
    EXPECT_EQ(defaults.opt2, "-94.854674");
    EXPECT_EQ(defaults.opt3, "/opt/vistra/Files/MarkerFiles/");
    EXPECT_EQ(defaults.opt4, "/opt/vistra/Files/MarkerFiles/vistra091.csv");
    EXPECT_EQ(defaults.opt5, "12");

    app::WriteSettingsFile(dir / "v.INI", defaults);
    const std::string text = ReadFile(dir / "v.INI");
    EXPECT_NE(text.find("[Settings]"), std::string::npos);
    EXPECT_LT(text.find("opt1=38.920346"), text.find("opt5=12"));
    TSettingsStore back;
    app::ReadSettingsFile(dir / "v.INI", back);
    EXPECT_EQ(back.opt3, defaults.opt3);
    EXPECT_EQ(back.opt4, defaults.opt4);
}

// The settings file installed beside the program names its folder relatively: it
// is the program's own folder wherever the program was copied, never the folder
// it was built in or started from; a folder the user saved stays as it is.
TEST(SettingsStoreTest, ARelativeIconFolderLiesBesideTheProgram)
{
    TempFolder dir("settings");
    struct Case {
        const char* stored;
        const char* read;
    } cases[] = {
        {"Files/MarkerFiles/", "/opt/vistra/Files/MarkerFiles/"},
        {"/home/anna/markers/", "/home/anna/markers/"},
        {"", "/opt/vistra/Files/MarkerFiles/"},
    };
    for (const Case& c : cases) {
        WriteFile(dir / "v.INI", std::string("[Settings]\r\nopt3=") + c.stored + "\r\n");
        TSettingsStore store;
        app::ReadSettingsFile(dir / "v.INI", store);
        // The folder is placed after reading and before filling: "Files/MarkerFiles/" gains the
        // prefix "/opt/vistra/", the absolute path passes unchanged, and an empty value must end
        // as the default folder.
        app::PlaceFolderBesideProgram(store, "/opt/vistra/");
        app::FillMissingSettings(store, app::ResetDefaults("/opt/vistra/"));
        EXPECT_EQ(store.opt3, c.read) << c.stored;
    }
}

TEST(SettingsStoreTest, UnwritableFileRaises)
{
    TSettingsStore store;
    // The parent folder does not exist, so the file cannot be created, and the caller must learn
    // of it by exception.
    EXPECT_THROW(app::WriteSettingsFile("/nonexistent-folder/x.INI", store), EIniFileException);
}
