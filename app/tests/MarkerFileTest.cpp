// Marker files: reading (encodings, line ends, bad fields), writing, the round trip, icons and titles.
#include "app/MarkerFile.h"

#include "testsupport/TempFolder.h"
#include "map/UGeolith.h"
#include "map/UGeolithMarkers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/RecordingEngine.h"
#include "platform/web/WebBrowser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <csignal>
#include <sys/resource.h>

using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

namespace {

// Checks marker files from text to map markers and back. The fixture gives each test its own
// temporary folder and a map component on a recording browser engine, so no real browser is
// needed. Load reads lines, parses them and adds the markers, while fields beyond the tenth
// collect in extras, which a test can hand to WriteMarkerFile. The tests without the fixture check
// the helpers for icon addresses, field cutting and title escapes on their own.
class MarkerFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory is shared by the whole process, so it is replaced before the component is
        // built and the former one is kept for TearDown.
        saved = TWebBrowser::SetEngineFactory(
            [](int w, int h) { return std::make_unique<web::RecordingEngine>(w, h); });
        geolith = std::make_unique<TGeolith>(nullptr);
    }
    void TearDown() override
    {
        // The component goes while the recording factory is still in place; only then does the
        // former factory return for later tests.
        geolith.reset();
        TWebBrowser::SetEngineFactory(saved);
    }

    TMarkers& Markers() { return *geolith->Markers(); }

    // Loads FileName's lines into the collection.
    void Load(const std::string& fileName, const std::string& folder = "/icons/")
    {
        // Parsing covers the whole file before the first marker is added, so a bad line throws
        // here and leaves the collection as it was.
        const auto lines = app::ParseMarkerLines(app::ReadMarkerFileLines(fileName), folder);
        app::AddMarkers(lines, 0, lines.size(), Markers(), extras);
    }

    TempFolder dir{"markers"};
    app::TMarkerExtras extras;
    TWebBrowser::EngineFactory saved;
    std::unique_ptr<TGeolith> geolith;
};

TEST(PrepareIconStringTest, AddsTheSchemeOnlyWhenMissingAndTurnsBackslashes)
{
    EXPECT_EQ(app::PrepareIconString("c:\\vistra\\rc.png"), "file://c:/vistra/rc.png");
    EXPECT_EQ(app::PrepareIconString("/home/u/rc.png"), "file:///home/u/rc.png");
    EXPECT_EQ(app::PrepareIconString("http://host\\a.png"), "http://host/a.png");
}

// An empty icon stays empty instead of turning into the folder's address, and only a bare name
// gets the folder in front.
TEST(IconAddressTest, NamesLieInTheIconFolderFullAddressesAndPathsStand)
{
    // Only the first entry spells out std::tuple; the loop takes its element type from it, and the
    // braces after it convert to that type.
    for (const auto& [icon, folder, address] :
         {std::tuple{"", "/icons/", ""}, {"rc1.png", "/icons/", "file:///icons/rc1.png"},
          {"rc1.png", "c:\\vistra\\", "file://c:/vistra/rc1.png"}, {"rc1.png", "", "file://rc1.png"},
          {"/home/u/pin.png", "/icons/", "file:///home/u/pin.png"},
          {"file:///home/u/pin.png", "/icons/", "file:///home/u/pin.png"},
          {"http://host/a.png", "/icons/", "http://host/a.png"}})
        EXPECT_EQ(app::IconAddress(icon, folder), address) << icon << " in " << folder;
}

// The cut fields are removed from the string passed in, so the caller finds in it whatever follows
// the tenth semicolon.
TEST(CutMarkerFieldsTest, TenFieldsThenTheRestStays)
{
    std::string line = "a;1;2;i;-1;-1;-1;0;-1;3;extra;";
    auto f = app::CutMarkerFields(line);
    EXPECT_EQ(f[0], "a");
    EXPECT_EQ(f[9], "3");
    EXPECT_EQ(line, "extra;");

    // A field counts only when a semicolon closes it: the tenth comes back empty here, and its
    // text 3 stays in the line.
    std::string shortLine = "a;1;2;i;-1;-1;-1;0;-1;3";
    f = app::CutMarkerFields(shortLine);
    EXPECT_EQ(f[8], "-1");
    EXPECT_EQ(f[9], "");
    EXPECT_EQ(shortLine, "3");
}

// Each case holds the same two markers in different bytes, so one set of expectations serves them
// all.
TEST_F(MarkerFileTest, ReadsEveryLineEndAndEncodingIntoMarkers)
{
    struct Case {
        const char* name;
        // A std::string because the UTF-16 text contains zero bytes, at which a plain C string
        // would end.
        std::string bytes;
    } cases[] = {
        {"crlf", "A;38.92;-94.85;rc.png;-1;-1;-1;0;-1;3;\r\nB;1.5;2.5;;0;-1;0;-1;0;0;\r\n"},
        {"lf-no-final-break", "A;38.92;-94.85;rc.png;-1;-1;-1;0;-1;3;\nB;1.5;2.5;;0;-1;0;-1;0;0;"},
        {"utf8-bom", "\xEF\xBB\xBF" "A;38.92;-94.85;rc.png;-1;-1;-1;0;-1;3;\r\nB;1.5;2.5;;0;-1;0;-1;0;0;\r\n"},
        {"utf16-bom", std::string("\xFF\xFE", 2)},
        // Blank lines hold no marker: between markers, and the one an editor leaves at the end.
        {"blank-lines", "\r\nA;38.92;-94.85;rc.png;-1;-1;-1;0;-1;3;\r\n \t\r\nB;1.5;2.5;;0;-1;0;-1;0;0;\n\r\n"},
    };
    // The UTF-16 case holds the same text, two bytes a character.
    for (char c : std::string("A;38.92;-94.85;rc.png;-1;-1;-1;0;-1;3;\r\nB;1.5;2.5;;0;-1;0;-1;0;0;\r\n"))
        cases[3].bytes += std::string{c, '\0'};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one collection, so the markers of the case before must go first.
        Markers().Clear();
        WriteFile(dir / "m.csv", c.bytes);
        Load(dir / "m.csv");
        ASSERT_EQ(Markers().Count(), 2);
        const TMarker& a = *Markers().Items(0);
        EXPECT_EQ(a.Title(), "A");
        EXPECT_DOUBLE_EQ(a.Latitude(), 38.92);
        EXPECT_DOUBLE_EQ(a.Longitude(), -94.85);
        EXPECT_EQ(a.Icon(), "file:///icons/rc.png");
        // In the file -1 means true and 0 false: A's fifth field makes it draggable, its eighth
        // leaves it not flat and its ninth turns on the drop animation.
        EXPECT_TRUE(a.Draggable());
        EXPECT_FALSE(a.Flat());
        EXPECT_TRUE(a.InitialDropAnimation());
        EXPECT_EQ(a.Zindex(), 3);
        const TMarker& b = *Markers().Items(1);
        EXPECT_EQ(b.Icon(), "");
        // B's flags alternate, 0;-1;0;-1;0, so a reader that slipped by one field would fail here.
        EXPECT_FALSE(b.Draggable());
        EXPECT_FALSE(b.Clickable());
        EXPECT_TRUE(b.Flat());
    }
}

TEST_F(MarkerFileTest, ABadLineRefusesTheWholeFileNamingLineAndField)
{
    struct Case {
        const char* name;
        const char* secondLine;
        const char* fieldInMessage;
    } cases[] = {
        {"bad latitude", "B;north;2;;-1;-1;-1;0;-1;0;", "Latitude"},
        {"comma decimal", "B;1,5;2;;-1;-1;-1;0;-1;0;", "Latitude"},
        {"bad boolean", "B;1;2;;yes;-1;-1;0;-1;0;", "Draggable"},
        {"plain text", "just some text", "0 of the 10 fields"},
        {"commas for separators", "B,1,2,,-1,-1,-1,0,-1,0,", "0 of the 10 fields"},
        {"title and position only", "B;1;2;", "3 of the 10 fields"},
        {"no final semicolon", "B;1;2;;-1;-1;-1;0;-1;0", "9 of the 10 fields"},
        {"not a number", "B;NaN;2;;-1;-1;-1;0;-1;0;", "Latitude"},
        {"infinite", "B;1;INF;;-1;-1;-1;0;-1;0;", "Longitude"},
        {"negative infinite", "B;-Infinity;2;;-1;-1;-1;0;-1;0;", "Latitude"},
        {"beyond the pole", "B;200;2;;-1;-1;-1;0;-1;0;", "Latitude: '200' is not a number from -90 to 90"},
        {"beyond the south pole", "B;-90.5;2;;-1;-1;-1;0;-1;0;", "Latitude"},
        // The settings refuse such a longitude: the map file keeps the same rule.
        {"past the date line", "B;1;200.5;;-1;-1;-1;0;-1;0;", "Longitude: '200.5' is not a number from -180 to 180"},
        {"past the date line westward", "B;1;-180.01;;-1;-1;-1;0;-1;0;", "Longitude"},
    };
    // The counts in the messages are of closed fields: "B;1;2;" has 3, and ten values without the
    // last semicolon have 9.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Markers().Clear();
        // This marker shows that a refused file neither adds to the collection nor empties it.
        Markers().Add(5, 6, "Before");
        // The bad line stands between two good ones, so adding lines as they are read would leave
        // A behind. The message counts lines from 1.
        WriteFile(dir / "bad.csv", std::string("A;1;2;;-1;-1;-1;0;-1;0;\r\n") + c.secondLine + "\r\nC;1;2;;-1;-1;-1;0;-1;0;\r\n");
        try {
            Load(dir / "bad.csv");
            // Reached only when the bad file is accepted; it records the failure and lets the
            // checks below still run.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_NE(e.Message().find("line 2"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.fieldInMessage), std::string::npos) << e.Message();
        }
        // Nothing of the file was added.
        ASSERT_EQ(Markers().Count(), 1);
        EXPECT_EQ(Markers().Items(0)->Title(), "Before");
    }
}

// The exception type tells a file that can't be opened from one with bad text, which raises
// EConvertError.
TEST_F(MarkerFileTest, MissingFileRaisesOpenError)
{
    EXPECT_THROW(app::ReadMarkerFileLines(dir / "missing.csv"), EFOpenError);
}

TEST_F(MarkerFileTest, WritesTenFieldsPerMarkerWithCrLf)
{
    // Add takes the position before the title, while the file puts the title first. The flags and
    // the last number keep their order: true, true, true, false, false, 3 become -1;-1;-1;0;0;3.
    Markers().Add(38.92, -94.85, "A", "file://c:/vistra/rc.png", true, true, true, false, false, 3);
    Markers().Add(38.92, -94.85, "B", "file://c:/vistra/rc.png", true, true, true, false, false, 0);
    app::WriteMarkerFile(dir / "out.csv", Markers(), "/icons/");
    EXPECT_EQ(ReadFile(dir / "out.csv"),
              "A;38.92;-94.85;file://c:/vistra/rc.png;-1;-1;-1;0;0;3;\r\n"
              "B;38.92;-94.85;file://c:/vistra/rc.png;-1;-1;-1;0;0;0;\r\n");

    Markers().Clear();
    // No markers give an empty file, without a heading or a stray line break.
    app::WriteMarkerFile(dir / "empty.csv", Markers(), "/icons/");
    EXPECT_EQ(ReadFile(dir / "empty.csv"), "");
    // A missing folder is not created on the way; the save fails.
    EXPECT_THROW(app::WriteMarkerFile(dir / "no-such-folder/x.csv", Markers(), "/icons/"), EFCreateError);
}

// Fields after the tenth (a later version's) are no marker fields, yet a load and
// a save give them back on the marker's line, after an edit of the marker too.
TEST_F(MarkerFileTest, FieldsAfterTheTenthAreWrittenBackOnTheirMarker)
{
    WriteFile(dir / "m.csv", "A;1;2;;-1;-1;-1;0;-1;0;blue;42;\r\n"
                             "B;3;4;;-1;-1;-1;0;-1;0;\r\n"
                             "C;5;6;;-1;-1;-1;0;-1;0;x;\r\n");
    Load(dir / "m.csv");
    ASSERT_EQ(Markers().Count(), 3);
    Markers().Items(0)->SetTitle("A2");
    // With B gone, C moves from index 2 to 1 and must still get its "x;", so the extra fields have
    // to follow the marker and not its position.
    Markers().Delete(1);
    // D was never in a file, so its line ends after the tenth field.
    Markers().Add(7, 8, "D");
    app::WriteMarkerFile(dir / "out.csv", Markers(), "/icons/", extras);
    EXPECT_EQ(ReadFile(dir / "out.csv"), "A2;1;2;;-1;-1;-1;0;-1;0;blue;42;\r\n"
                                         "C;5;6;;-1;-1;-1;0;-1;0;x;\r\n"
                                         "D;7;8;;0;-1;-1;0;0;0;\r\n");
}

TEST_F(MarkerFileTest, AFailedSaveLeavesTheOldFileWhole)
{
    WriteFile(dir / "kept.csv", "Old;1;2;;-1;-1;-1;0;-1;0;\r\n");
    Markers().Add(3, 4, "New");
    // A folder where the new file's text would go can't be renamed over by a file.
    std::filesystem::create_directory(dir / "folder.csv");
    EXPECT_THROW(app::WriteMarkerFile(dir / "folder.csv", Markers(), "/icons/"), EFCreateError);
    // A write that fails half-way (the disk full, here a file-size limit)
    // leaves the old file whole, and no temporary file behind.
    {
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // A write past the limit raises SIGXFSZ, which by default ends the process; ignored, it
        // lets the write fail with an error instead.
        const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Eight bytes hold just "New;3;4;", so the write breaks off inside the first line. Only
        // the soft limit is lowered, which lets the process raise it again afterwards.
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
        // EXPECT and not ASSERT: a failure must not leave the test before the limit and the signal
        // handler are restored.
        EXPECT_THROW(app::WriteMarkerFile(dir / "kept.csv", Markers(), "/icons/"), EFCreateError);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
    }
    EXPECT_EQ(ReadFile(dir / "kept.csv"), "Old;1;2;;-1;-1;-1;0;-1;0;\r\n");
    // The two entries are kept.csv and folder.csv; a temporary file left by either failed save
    // would be a third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);

    // With the limit lifted the same save succeeds, so the failure above came from the limit
    // alone.
    app::WriteMarkerFile(dir / "kept.csv", Markers(), "/icons/");
    EXPECT_EQ(ReadFile(dir / "kept.csv"), "New;3;4;;0;-1;-1;0;0;0;\r\n");
    // A link to the file stays a link, to the new text.
    std::filesystem::create_symlink(dir / "kept.csv", dir / "link.csv");
    Markers().Add(5, 6, "Newer");
    app::WriteMarkerFile(dir / "link.csv", Markers(), "/icons/");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.csv"));
    // The new text is looked for in kept.csv, because the save through the link must reach the
    // file it points to.
    EXPECT_NE(ReadFile(dir / "kept.csv").find("Newer"), std::string::npos);
}

TEST_F(MarkerFileTest, IconsGivenByNameAreSavedByName)
{
    WriteFile(dir / "in.csv", "A;1;2;rc.png;-1;-1;-1;0;-1;0;\r\nB;1;2;sub\\pin.png;-1;-1;-1;0;-1;0;\r\n"
                             "C;1;2;http://host/x.png;-1;-1;-1;0;-1;0;\r\n");
    Load(dir / "in.csv", "/home/u/Files/MarkerFiles/");
    EXPECT_EQ(Markers().Items(0)->Icon(), "file:///home/u/Files/MarkerFiles/rc.png");
    // Saving with the folder used for loading takes off the prefix that loading put on. The
    // backslash in sub\pin.png does not come back: it is saved as sub/pin.png.
    app::WriteMarkerFile(dir / "out.csv", Markers(), "/home/u/Files/MarkerFiles/");
    EXPECT_EQ(ReadFile(dir / "out.csv"), "A;1;2;rc.png;-1;-1;-1;0;-1;0;\r\nB;1;2;sub/pin.png;-1;-1;-1;0;-1;0;\r\n"
                                        "C;1;2;http://host/x.png;-1;-1;-1;0;-1;0;\r\n");
    // The folder in the setting's own spelling, with backslashes, names the same icons.
    EXPECT_EQ(app::IconFieldText("file://c:/vistra/rc.png", "c:\\vistra\\"), "rc.png");
    EXPECT_EQ(app::IconFieldText("file://c:/other/rc.png", "c:\\vistra\\"), "file://c:/other/rc.png");
    EXPECT_EQ(app::IconFieldText("file:///usr/pin.png", ""), "file:///usr/pin.png");
}

TEST_F(MarkerFileTest, AwkwardTitlesAndIconsSurviveASaveAndALoad)
{
    // These values would break or change a line if written as they are: separators, line breaks,
    // and text such as %3B or %25 that already looks like an escape.
    const std::vector<std::pair<std::string, std::string>> markers = {
        {"Smith; Sons", "file:///home/u/icons/rc.png"},
        {"two\r\nlines\nand\rmore", "http://example.com/pin.png"},
        {"50% off, 100%3B literally, %25 too", ""},
        {"quote \" and <b>tag</b>", "file://c:/vistra/rc.png"},
        {"", "file:///icons/rc.png"},
        {"icon with ;", "file:///home/u/a;b%3B.png"},
        {"icon by name with ;", "file:///some/other/folder/x;y.png"},
    };
    for (const auto& [title, icon] : markers)
        Markers().Add(-33.8675, 151.2070125, title, icon, false, true, false, true, true, -4);
    // The last icon lies in this folder and is saved by name, so the semicolon in x;y.png has to
    // be escaped in the short form as well.
    app::WriteMarkerFile(dir / "round.csv", Markers(), "/some/other/folder/");
    // Every marker stays on one line of ten fields.
    const std::string text = ReadFile(dir / "round.csv");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
    // Seven markers of ten fields make 70 semicolons; a single one left unescaped in a title or
    // icon would make 71.
    EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 70);
    EXPECT_NE(text.find("50% off"), std::string::npos) << "an ordinary % is left readable";

    // Emptied first, so that what is compared below can only come from the file.
    Markers().Clear();
    Load(dir / "round.csv", "/some/other/folder/");
    // ASSERT stops the test here, as the loop would otherwise ask for markers that do not exist.
    ASSERT_EQ(Markers().Count(), 7);
    for (int i = 0; i < 7; ++i) {
        const TMarker& m = *Markers().Items(i);
        EXPECT_EQ(m.Title(), markers[i].first);
        EXPECT_EQ(m.Icon(), markers[i].second);
        EXPECT_DOUBLE_EQ(m.Latitude(), -33.8675);
        // All seven decimals must survive, so a writer that rounds to six would fail here.
        EXPECT_DOUBLE_EQ(m.Longitude(), 151.2070125);
        EXPECT_FALSE(m.Draggable());
        EXPECT_TRUE(m.Flat());
        EXPECT_EQ(m.Zindex(), -4);
    }
}

TEST(MarkerTitleTest, FilesWithoutEscapesReadAsBefore)
{
    // Only the program's own escapes are decoded: %41 stays as it is and does not become A, and a
    // lone % stands for itself.
    for (const char* title : {"Main Street", "50% off", "%41", "100 %"})
        EXPECT_EQ(app::DecodeMarkerField(title), title);
    // The hex digits of an escape may be in either case, as in %3b and %0A.
    EXPECT_EQ(app::DecodeMarkerField("a%3bb%0d%0A"), "a;b\r\n");
}

}  // namespace
