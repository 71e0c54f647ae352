// The settings, marker-properties, custom-pan, languages and merge windows on the headless backend.
#include "app/tests/AppFixture.h"
#include "platform/backend/headless/HeadlessInput.h"

#include "app/UAboutBox.h"
#include "app/UCustomPan.h"
#include "app/UEvent.h"
#include "app/UGrid1.h"
#include "app/UMain.h"
#include "app/UMarkers.h"
#include "app/ULanguages.h"
#include "app/MarkerFile.h"
#include "app/UMarker.h"
#include "app/USettings.h"
#include "app/umerge.h"
#include "controls/QuillEdit.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Buttons.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/Hints.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Screen.h"
#include "platform/ui/grids/StringGrid.h"
#include "spreadsheet/QuillSprd.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

class SecondaryWindowsTest : public app::testing::AppFixture {};

TEST_F(SecondaryWindowsTest, OpeningAndSavingSettingsKeepsTheStoredPositionAndZoom)
{
    WriteSettings("", "15");
    ShowAndGoLive();
    // The map has moved since: the main window's edits show the new place.
    FrmMain->Geolith1MapClick(38.5, -94.25, 1, 1, mbLeft);
    FrmSettings->Show();
    EXPECT_EQ(FrmSettings->ELatitude->Text(), "38.920346");
    EXPECT_EQ(FrmSettings->zoomlevel->Text(), "15");
    EXPECT_EQ(FrmSettings->Path1->Text(), dir.Path());
    FrmSettings->BSelectImageClick(nullptr);
    EXPECT_EQ(messages.back(), "Settings saved.");
    TSettingsStore back;
    app::ReadSettingsFile(dir / "Vistra.INI", back);
    EXPECT_EQ(back.opt1, "38.920346");
    EXPECT_EQ(back.opt2, "-94.854674");
    EXPECT_EQ(back.opt5, "15");

    FrmSettings->ELatitude->SetText("10.25");
    FrmSettings->BSelectImageClick(nullptr);
    app::ReadSettingsFile(dir / "Vistra.INI", back);
    EXPECT_EQ(back.opt1, "10.25");
}

TEST_F(SecondaryWindowsTest, ResetDefaultsThenSaveWritesTheDefaults)
{
    WriteSettings("");
    ShowAndGoLive();
    FrmSettings->Show();
    FrmSettings->Button1Click(nullptr);
    // The folder and zoom reach the store at once, the file only on saving.
    EXPECT_EQ(Settings().opt3, FrmMain->GlobalPath() + "Files/MarkerFiles/");
    EXPECT_EQ(ReadFile(dir / "Vistra.INI").find("MarkerFiles"), std::string::npos);
    FrmSettings->BSelectImageClick(nullptr);
    TSettingsStore back;
    app::ReadSettingsFile(dir / "Vistra.INI", back);
    EXPECT_EQ(back.opt1, "38.920346");
    EXPECT_EQ(back.opt2, "-94.854674");
    EXPECT_EQ(back.opt3, FrmMain->GlobalPath() + "Files/MarkerFiles/");
    EXPECT_EQ(back.opt5, "12");
    // The default marker file is proposed only where there is one.
    const std::string defaultFile = FrmMain->GlobalPath() + "Files/MarkerFiles/vistra091.csv";
    EXPECT_EQ(back.opt4, std::filesystem::exists(defaultFile) ? defaultFile : std::string());
    const std::string elsewhere = dir / "Program/";
    std::filesystem::create_directories(elsewhere + "Files/MarkerFiles");
    EXPECT_EQ(app::ResetDefaults(elsewhere).opt4, elsewhere + "Files/MarkerFiles/vistra091.csv");
    EXPECT_EQ(app::ProposedMarkerFile(elsewhere + "Files/MarkerFiles/vistra091.csv"), "");
    WriteFile(elsewhere + "Files/MarkerFiles/vistra091.csv", "A;1;2;;-1;-1;-1;0;-1;0;\r\n");
    EXPECT_EQ(app::ProposedMarkerFile(elsewhere + "Files/MarkerFiles/vistra091.csv"), elsewhere + "Files/MarkerFiles/vistra091.csv");
}

// Values the next start could not use are refused with their field named, and
// the file keeps what it had; Enter in a field saves.
// A marker file typed without its folder is the one in the folder the program was started
// from, as at a start; the settings keep where it was found, so a start from elsewhere reads it too.
TEST_F(SecondaryWindowsTest, AMarkerFileTypedWithoutItsFolderIsSavedWithIt)
{
    WriteSettings("");
    ShowAndGoLive();
    WriteFile(dir / "typed.csv", "A;38.92;-94.85;;-1;-1;-1;0;0;3;\r\n");
    const std::filesystem::path started = std::filesystem::current_path();
    const rtl::ScopeExit back([&] { std::filesystem::current_path(started); });
    std::filesystem::current_path(dir.Path());
    FrmSettings->Show();
    // Not there: the message says where it was looked for.
    FrmSettings->markerfile->SetText("gone.csv");
    messages.clear();
    FrmSettings->BSelectImageClick(nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{"Active Marker File: there is no file \"gone.csv\" in the folder the "
                                                 "program was started from, " + std::filesystem::current_path().string() + "."});
    FrmSettings->markerfile->SetText("typed.csv");
    messages.clear();
    FrmSettings->BSelectImageClick(nullptr);
    ASSERT_EQ(messages, std::vector<std::string>{"Settings saved."});
    TSettingsStore saved;
    app::ReadSettingsFile(dir / "Vistra.INI", saved);
    EXPECT_EQ(saved.opt4, dir / "typed.csv");
    EXPECT_EQ(FrmSettings->markerfile->Text(), dir / "typed.csv");
}

TEST_F(SecondaryWindowsTest, SaveSettingsRefusesValuesTheNextStartCannotUse)
{
    WriteSettings("");
    ShowAndGoLive();
    FrmSettings->Show();
    const std::string before = ReadFile(dir / "Vistra.INI");
    const std::string fileAsFolder = dir / "Vistra.INI";
    const std::string underAFile = dir / "Vistra.INI/markers/";
    const std::string missing = dir / "gone.csv";
    struct Case {
        std::string latitude, longitude, zoom, folder;
        std::string message;
    };
    const Case cases[] = {
        {"38.5", "-94.25", "abc", dir.Path(), "ZoomLevel: \"abc\" is not a whole number from 0 to 21."},
        {"38.5", "-94.25", "22", dir.Path(), "ZoomLevel: \"22\" is not a whole number from 0 to 21."},
        {"38,5", "-94.25", "12", dir.Path(), "Latitude: \"38,5\" is not a number from -90 to 90."},
        {"91", "-94.25", "12", dir.Path(), "Latitude: \"91\" is not a number from -90 to 90."},
        {"38.5", "", "12", dir.Path(), "Longitude: \"\" is not a number from -180 to 180."},
        {"38.5", "-94.25", "12", fileAsFolder, "Path1: \"" + fileAsFolder + "\" is a file, not a folder."},
        {"38.5", "-94.25", "12", "", "Path1: no folder is given for the marker icons and files."},
        {"38.5", "-94.25", "12", underAFile, "Path1: the folder \"" + underAFile + "\" could not be made: Not a directory."},
    };
    for (const Case& c : cases) {
        messages.clear();
        FrmSettings->ELatitude->SetText(c.latitude);
        FrmSettings->ELongitude->SetText(c.longitude);
        FrmSettings->zoomlevel->SetText(c.zoom);
        FrmSettings->Path1->SetText(c.folder);
        FrmSettings->BSelectImageClick(nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(ReadFile(dir / "Vistra.INI"), before) << c.message;
    }
    // An active marker file that is not there would open no markers at the next start.
    FrmSettings->Path1->SetText(dir.Path());
    FrmSettings->markerfile->SetText(missing);
    messages.clear();
    FrmSettings->BSelectImageClick(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Active Marker File: there is no file \"" + missing + "\".");
    EXPECT_EQ(ReadFile(dir / "Vistra.INI"), before);
    EXPECT_TRUE(FrmSettings->markerfile->Focused()) << "the field named takes the focus";
    FrmSettings->markerfile->SetText("");
    FrmSettings->Path1->SetText(dir.Path());
    // Enter in a field presses the window's default button, "Save Settings".
    messages.clear();
    FrmSettings->ELatitude->SetText("-33.75");
    FrmSettings->ELongitude->SetText("151.5");
    FrmSettings->zoomlevel->SetText("9");
    FrmSettings->ELatitude->SetFocus();
    backend::input::PressKey(*FrmSettings, VK_RETURN);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Settings saved.");
    TSettingsStore back;
    app::ReadSettingsFile(dir / "Vistra.INI", back);
    EXPECT_EQ(back.opt1 + " " + back.opt2 + " " + back.opt5, "-33.75 151.5 9");
}

// A copy of the program started afresh has no settings file and no marker folder beside it:
// saving asks before it makes the folder (Enter makes none: a mistyped name), then makes
// both, and the file tells what each of its keys holds.
TEST_F(SecondaryWindowsTest, SavingOnAFirstStartMakesTheMarkerFolderAndAnnotatedFile)
{
    ShowAndGoLive();
    FrmSettings->Show();
    const std::string folder = dir / "copy/Files/MarkerFiles/";
    FrmSettings->ELatitude->SetText("38.5");
    FrmSettings->ELongitude->SetText("-94.25");
    FrmSettings->Path1->SetText(folder);
    questionAnswer = mrNo;
    FrmSettings->BSelectImageClick(nullptr);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Path1: there is no folder \"" + folder + "\".\n\nMake it for the marker icons and files?");
    EXPECT_EQ(enterAnswers[0], mrNo);
    EXPECT_FALSE(std::filesystem::exists(dir / "copy"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Vistra.INI")) << "nothing is saved";
    EXPECT_TRUE(messages.empty());
    questionAnswer = mrYes;
    FrmSettings->BSelectImageClick(nullptr);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Settings saved.");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    const std::string text = ReadFile(dir / "Vistra.INI");
    for (const char* key : {"opt1", "opt2", "opt3", "opt4", "opt5"})
        EXPECT_NE(text.find(std::string(";   ") + key + "  "), std::string::npos) << key << " is not told in\n" << text;
    TSettingsStore back;
    app::ReadSettingsFile(dir / "Vistra.INI", back);
    EXPECT_EQ(back.opt1 + " " + back.opt3, "38.5 " + folder);
    // Saved again, the folder is there and the comments are not repeated.
    FrmSettings->BSelectImageClick(nullptr);
    EXPECT_EQ(messages.back(), "Settings saved.");
    EXPECT_EQ(ReadFile(dir / "Vistra.INI"), text);
}

TEST_F(SecondaryWindowsTest, AFolderTypedAndCancelledHoldsForTheRunButNotTheFile)
{
    WriteSettings("");
    ShowAndGoLive();
    FrmSettings->Show();
    FrmSettings->Path1->SetText("/elsewhere/");
    FrmSettings->BitBtn1->Click();
    EXPECT_EQ(Settings().opt3, "/elsewhere/");
    TSettingsStore back;
    app::ReadSettingsFile(dir / "Vistra.INI", back);
    EXPECT_EQ(back.opt3, dir.Path());
}

TEST_F(SecondaryWindowsTest, CreateMarkerFromTheTypedValues)
{
    WriteSettings("");
    ShowAndGoLive();
    FrmMain->ELatitude->SetText("12.5");
    FrmMain->ELongitude->SetText("-7");
    FrmMarker->Show();
    EXPECT_EQ(FrmMarker->ELatitude->Text(), "12.5");
    AnswerFileDialog("/icons/pin.png");
    FrmMarker->BSelectImageClick(nullptr);
    EXPECT_EQ(FrmMarker->EIcon->Text(), "/icons/pin.png") << "the field shows the file as chosen";
    EXPECT_EQ(fileDialogs.back().InitialDir, dir.Path()) << "the chooser starts in the icon folder";
    FrmMarker->BCreateMarkerClick(nullptr);
    ASSERT_EQ(Markers().Count(), 1);
    const TMarker& m = *Markers().Items(0);
    EXPECT_EQ(m.Title(), "...");
    EXPECT_EQ(m.Icon(), "file:///icons/pin.png");
    EXPECT_EQ(m.Zindex(), 11);
    EXPECT_DOUBLE_EQ(m.Longitude(), -7);

    EXPECT_FALSE(FrmMarker->BCreateMarker->Enabled()) << "the same marker is not offered twice";
    EXPECT_TRUE(FrmMain->MarkersChanged());
    // Whatever comes after Create: a change that leaves the marker as it was (leaving the image
    // field shows the chosen file as its address) offers nothing, and a press that reaches the
    // button all the same (a key handed on twice, a click queued behind the Enter) makes nothing.
    FrmMarker->EIcon->SetFocus();
    FrmMarker->EZindex->SetFocus();
    EXPECT_EQ(FrmMarker->EIcon->Text(), "file:///icons/pin.png");
    EXPECT_FALSE(FrmMarker->BCreateMarker->Enabled()) << "the same marker is offered again";
    FrmMarker->BCreateMarkerClick(nullptr);
    FrmMarker->BCreateMarkerClick(nullptr);
    EXPECT_EQ(Markers().Count(), 1) << "one Create made more than one marker";

    // The position is checked as the settings window checks it, the field named.
    for (const auto& [lat, lng, message] : {std::tuple{"", "-7", "Latitude: \"\" is not a number from -90 to 90."},
                                            {"200", "-7", "Latitude: \"200\" is not a number from -90 to 90."},
                                            {"45", "180.5", "Longitude: \"180.5\" is not a number from -180 to 180."}}) {
        FrmMarker->ELatitude->SetText(lat);
        FrmMarker->ELongitude->SetText(lng);
        EXPECT_TRUE(FrmMarker->BCreateMarker->Enabled()) << "a change offers Create Marker again";
        FrmMarker->BCreateMarkerClick(nullptr);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), message);
        EXPECT_EQ(Markers().Count(), 1);
    }
}

TEST_F(SecondaryWindowsTest, LeavingTheImageFieldShowsTheAddressTheMarkerGets)
{
    WriteSettings("");
    ShowAndGoLive();
    FrmMarker->Show();
    const std::string folder = app::PrepareIconString(dir.Path());
    for (const auto& [typed, shown] : {std::pair<std::string, std::string>{"/icons/pin.png", "file:///icons/pin.png"},
                                       {"rc1.png", folder + "rc1.png"},
                                       {"http://example.com/a\\b.png", "http://example.com/a/b.png"},
                                       {"file:///icons/pin.png", "file:///icons/pin.png"},
                                       {"", ""}}) {
        FrmMarker->EIcon->SetText(typed);
        FrmMarker->EIcon->SetFocus();
        FrmMarker->EZindex->SetFocus();
        EXPECT_EQ(FrmMarker->EIcon->Text(), shown) << typed;
    }
    std::vector<TWinControl*> order;
    FrmMarker->Panel1->GetTabOrderList(order);
    const std::vector<TWinControl*> downTheWindow{FrmMarker->ELatitude, FrmMarker->ELongitude, FrmMarker->EMText,
                                                  FrmMarker->EIcon,     FrmMarker->BSelectImage, FrmMarker->EZindex};
    ASSERT_GE(order.size(), downTheWindow.size());
    EXPECT_TRUE(std::equal(downTheWindow.begin(), downTheWindow.end(), order.begin()))
        << "Tab goes from the image field to its button, then down the window";

    FrmMarker->EIcon->SetText("/icons/pin.png");
    FrmMarker->EIcon->SetFocus();
    FrmMarker->BCreateMarker->SetFocus();
    FrmMarker->BCreateMarkerClick(nullptr);
    ASSERT_EQ(Markers().Count(), 1);
    EXPECT_EQ(Markers().Items(0)->Icon(), "file:///icons/pin.png") << "the address shown is the marker's, made once";
}

TEST_F(SecondaryWindowsTest, EachOpeningOfMarkerPropertiesIsForANewMarker)
{
    WriteSettings("");
    ShowAndGoLive();
    FrmMain->ELatitude->SetText("12.5");
    FrmMain->ELongitude->SetText("-7");
    FrmMarker->Show();
    FrmMarker->EMText->SetText("Harbour");
    FrmMarker->EZindex->SetText("4");
    FrmMarker->BCreateMarkerClick(nullptr);
    ASSERT_EQ(Markers().Count(), 1);
    FrmMarker->Close();

    // Opened again, at the same place: nothing was changed, yet Create Marker
    // can be pressed, and the title is not the last marker's.
    FrmMarker->Show();
    EXPECT_TRUE(FrmMarker->BCreateMarker->Enabled());
    EXPECT_EQ(FrmMarker->EMText->Text(), "...");
    EXPECT_EQ(FrmMarker->EZindex->Text(), "4") << "the chosen z-index stays";
    FrmMarker->BCreateMarkerClick(nullptr);
    EXPECT_EQ(Markers().Count(), 2);
}

TEST_F(SecondaryWindowsTest, CustomPanStepsAreASixthOfTheMap)
{
    WriteSettings("");
    ShowAndGoLive();
    FrmMain->Geolith1->SetAlign(alNone);
    FrmMain->Geolith1->SetBounds(0, 0, 600, 400);
    FrmCustomPan->Show();
    Engine().ClearScripts();
    // Each button is found by its name and pans by its place on its pad.
    auto click = [](const char* name) {
        auto* button = dynamic_cast<TBitBtn*>(FrmCustomPan->FindComponent(name));
        ASSERT_NE(button, nullptr) << name;
        button->Click();
    };
    click("SB1TopLeft");
    click("SB2BottomRight");
    click("SB1CenterRight");
    std::vector<std::string> pans;
    for (const std::string& script : Scripts())
        if (script.starts_with("map.panBy")) pans.push_back(script);
    EXPECT_EQ(pans, (std::vector<std::string>{"map.panBy(-100, -66);", "map.panBy(600, 400);", "map.panBy(100, 0);"}));
    click("SB2Center");
    EXPECT_TRUE(FrmMarker->Visible());
}

// The pads are worked by keyboard as by mouse: Tab reaches every button in pad order,
// the focused one shows it, Space and Enter press it; each button's hint says what it does.
// After a pan the position edits follow the map, as the page reports its new centre.
TEST_F(SecondaryWindowsTest, CustomPanByKeyboardWithHintsAndTheEditsFollowingThePan)
{
    WriteSettings("");
    ShowAndGoLive();
    FrmMain->Geolith1->SetAlign(alNone);
    FrmMain->Geolith1->SetBounds(0, 0, 600, 400);
    FrmCustomPan->Show();
    std::vector<TBitBtn*> order(FrmCustomPan->SB1.begin(), FrmCustomPan->SB1.end());
    order.insert(order.end(), FrmCustomPan->SB2.begin(), FrmCustomPan->SB2.end());
    order.front()->SetFocus();
    for (size_t i = 1; i < order.size(); ++i) {
        backend::input::PressKey(*FrmCustomPan, VK_TAB);
        EXPECT_TRUE(order[i]->Focused()) << order[i]->Name() << " is not reached by Tab";
    }
    backend::input::PressKey(*FrmCustomPan, VK_TAB);
    EXPECT_TRUE(order.front()->Focused()) << "Tab goes round to the first button again";
    std::set<std::string> hints;
    for (TBitBtn* button : order) {
        EXPECT_TRUE(button->ShowHint());
        hints.insert(button->Hint());
    }
    EXPECT_EQ(hints.size(), 18u) << "every button says what it does";
    EXPECT_EQ(FrmCustomPan->SB1[0]->Hint(), "Pan up and left by a sixth of the map");
    EXPECT_EQ(FrmCustomPan->SB2[7]->Hint(), "Pan down by the map's whole size");
    EXPECT_EQ(FrmCustomPan->SB1[4]->Hint(), "Pan to position");

    Engine().ClearScripts();
    FrmCustomPan->SB1[static_cast<int>(TPadPlace::CenterRight)]->SetFocus();
    backend::input::PressKey(*FrmCustomPan, VK_SPACE);
    FrmCustomPan->SB1[static_cast<int>(TPadPlace::BottomCenter)]->SetFocus();
    backend::input::PressKey(*FrmCustomPan, VK_RETURN);
    ASSERT_EQ(Scripts().size(), 4u);
    EXPECT_NE(Scripts()[0].find("ExternalMapMoveEnd(c.lat(), c.lng())"), std::string::npos) << Scripts()[0];
    EXPECT_EQ(Scripts()[1], "map.panBy(100, 0);");
    EXPECT_EQ(Scripts()[3], "map.panBy(0, 66);");

    ASSERT_TRUE(Engine().InjectExternalCall("ExternalMapMoveEnd", {38.5012345678, -94.25}));
    EXPECT_EQ(FrmMain->ELatitude->Text(), "38.501235");
    EXPECT_EQ(FrmMain->ELongitude->Text(), "-94.25");
}

// The markers list and Custom Pan open beside the map's centre, where their pans put the
// place a person chose (a marker's picture stands above its point), and later where the
// person left them.
TEST_F(SecondaryWindowsTest, PanningWindowsOpenBesideTheMapsCentre)
{
    WriteSettings("");
    ShowAndGoLive();
    FrmMain->SetBounds(100, 100, 960, 600);
    const TControl& map = *FrmMain->Geolith1;
    const TPoint centre = map.ClientToScreen({map.Width() / 2, map.Height() / 2});
    for (TForm* window : {static_cast<TForm*>(FrmMarkers), static_cast<TForm*>(FrmCustomPan)}) {
        window->Show();
        const TRect r = window->BoundsRect();
        const bool hidesCentre = r.Left < centre.X + 40 && centre.X - 40 < r.Right && r.Top < centre.Y + 24 &&
                                 centre.Y - 64 < r.Bottom;
        EXPECT_FALSE(hidesCentre) << window->Caption() << " at " << r.Left << "," << r.Top << " " << r.Width() << "x"
                                  << r.Height() << ", the map's centre at " << centre.X << "," << centre.Y;
        EXPECT_LT(r.Top, centre.Y) << window->Caption() << " keeps its height over the main window";
        const int left = centre.X - window->Width() / 2;
        window->SetLeft(left);
        window->Close();
        window->Show();
        EXPECT_EQ(window->Left(), left) << window->Caption() << " opens again where it was left";
        window->Close();
    }
}

// A tool window shown again after the main window was moved opens where it was, as
// seen from the main window, and stays on the screen.
TEST_F(SecondaryWindowsTest, ToolWindowsFollowTheMainWindow)
{
    WriteSettings("");
    ShowAndGoLive();
    for (TForm* window : {static_cast<TForm*>(FrmEvent), static_cast<TForm*>(FrmMarkers), static_cast<TForm*>(FrmMarker),
                          static_cast<TForm*>(FrmCustomPan), static_cast<TForm*>(FrmLanguages)}) {
        SCOPED_TRACE(window->Caption());
        FrmMain->SetBounds(100, 100, 800, 560);
        window->Show();
        window->SetBounds(FrmMain->Left() + 30, FrmMain->Top() + 40, window->Width(), window->Height());
        window->Close();
        FrmMain->SetBounds(400, 300, 800, 560);
        window->Show();
        EXPECT_EQ(window->Left(), 430);
        EXPECT_EQ(window->Top(), 340);
        window->Close();
        FrmMain->SetBounds(5000, 4000, 800, 560);
        window->Show();
        const TRect work = Screen->WorkAreaRect();
        EXPECT_LE(window->BoundsRect().Right, work.Right) << "kept on the screen";
        EXPECT_LE(window->BoundsRect().Bottom, work.Bottom) << "kept on the screen";
        window->Close();
    }
}

TEST_F(SecondaryWindowsTest, EveryCustomPanButtonShowsItsOwnPicture)
{
    // The picture's pixels, row by row, to tell pictures apart.
    auto pixels = [](TBitBtn* button) {
        TBitmap& glyph = button->Glyph();
        std::string bytes;
        for (int row = 0; row < glyph.Height(); ++row)
            bytes.append(reinterpret_cast<const char*>(glyph.ScanLine(row)), glyph.Width() * sizeof(TRGBQuad));
        return bytes;
    };
    std::set<std::string> pictures;
    for (const auto* pad : {&FrmCustomPan->SB1, &FrmCustomPan->SB2}) {
        for (TBitBtn* button : *pad) {
            ASSERT_FALSE(button->Glyph().Empty());
            EXPECT_EQ(button->Glyph().Width(), 24);
            EXPECT_EQ(button->Glyph().Height(), 24);
            pictures.insert(pixels(button));
        }
    }
    EXPECT_EQ(pictures.size(), 18u) << "eight directions and a centre, different on the two pads";
}

TEST_F(SecondaryWindowsTest, LanguagesListAndChoice)
{
    TStringGrid& grid = *FrmLanguages->SGLanguages;
    EXPECT_EQ(grid.RowCount(), 54);
    // Default first, then the languages by the names shown.
    EXPECT_EQ(grid.Cells(0, 0), "Default");
    for (int row = 1; row + 1 < grid.RowCount(); ++row)
        EXPECT_LT(AnsiCompareText(grid.Cells(0, row), grid.Cells(0, row + 1)), 0) << "row " << row;
    // In plain words, a country or script in brackets.
    EXPECT_EQ(grid.Cells(0, 7), "Chinese (Traditional)");
    EXPECT_EQ(grid.Cells(0, 14), "English (Great Britain)");
    EXPECT_EQ(grid.Cells(0, 53), "Vietnamese");
    EXPECT_EQ(FrmMain->Geolith1->MapOptions()->Language(), lnEnglish);
    for (auto [row, language] : {std::pair{0, lnDefault}, {12, lnEnglish}, {18, lnFrench}, {53, lnVietnamese}}) {
        grid.SetRow(row);
        FrmLanguages->SGLanguagesClick(nullptr);
        EXPECT_EQ(FrmMain->Geolith1->MapOptions()->Language(), language);
    }
}

TEST_F(SecondaryWindowsTest, LanguagesListMarksTheMapsLanguageAndAnswersHomeAndEnd)
{
    ShowAndGoLive();
    TStringGrid& grid = *FrmLanguages->SGLanguages;
    FrmMain->Geolith1->MapOptions()->SetLanguage(lnFrench);
    const size_t launches = Engine().Documents().size();
    FrmLanguages->Show();
    EXPECT_EQ(grid.Row(), 18) << "the current language is the current row";
    EXPECT_EQ(Engine().Documents().size(), launches) << "marking it is not choosing it: no reload";
    EXPECT_TRUE(grid.Options().Contains(goRowSelect)) << "the current row is drawn marked";
    // The keys move the mark; Enter chooses the marked language, which reloads the map.
    for (auto [key, row] : {std::pair{VK_END, 53}, {VK_HOME, 0}}) {
        backend::input::PressKey(*FrmLanguages, key);
        EXPECT_EQ(grid.Row(), row);
        EXPECT_EQ(FrmMain->Geolith1->MapOptions()->Language(), lnFrench);
    }
    EXPECT_EQ(Engine().Documents().size(), launches);
    backend::input::PressKey(*FrmLanguages, VK_RETURN);
    EXPECT_EQ(FrmMain->Geolith1->MapOptions()->Language(), lnDefault);
    EXPECT_EQ(Engine().Documents().size(), launches + 1);
    backend::input::PressKey(*FrmLanguages, VK_RETURN);
    EXPECT_EQ(Engine().Documents().size(), launches + 1) << "the language shown already is no change";
}

// Add File looks for marker files where they are: beside the last one listed, else
// beside the file the map shows, else in the marker folder; CSV files first, any file on request.
TEST_F(SecondaryWindowsTest, MergeAddFileStartsWhereTheMarkerFilesAre)
{
    std::filesystem::create_directories(dir / "shown");
    std::filesystem::create_directories(dir / "other");
    WriteFile(dir / "shown/map.csv", "");
    WriteFile(dir / "other/a.csv", "");
    WriteSettings("");
    ShowAndGoLive();
    frmmerge->Show();
    frmmerge->Memo1->Lines().Clear();
    frmmerge->Button1Click(nullptr);
    FrmMain->SetMarkerFileName(dir / "shown/map.csv");
    frmmerge->Button1Click(nullptr);
    AnswerFileDialog(dir / "other/a.csv");
    frmmerge->Button1Click(nullptr);
    frmmerge->Button1Click(nullptr);
    ASSERT_EQ(fileDialogs.size(), 4u);
    const std::string starts[] = {dir.Path(), dir / "shown/", dir / "shown/", dir / "other/"};
    for (size_t i = 0; i < fileDialogs.size(); ++i) {
        EXPECT_EQ(fileDialogs[i].InitialDir, starts[i]) << "Add File " << i + 1;
        ASSERT_EQ(fileDialogs[i].Filters.size(), 2u);
        EXPECT_EQ(fileDialogs[i].Filters[0].second, "*.csv");
        EXPECT_EQ(fileDialogs[i].Filters[1].second, "*");
        EXPECT_EQ(fileDialogs[i].FilterIndex, 1);
    }
}

TEST_F(SecondaryWindowsTest, MergeWindowReportsAndClosesOnlyWhenDone)
{
    WriteFile(dir / "a.csv", "A;1;2;;-1;-1;-1;0;-1;0;\r\n");
    WriteFile(dir / "b.csv", "B;1;2;;-1;-1;-1;0;-1;0;\r\n");
    frmmerge->Show();
    frmmerge->Memo1->Lines().Clear();
    frmmerge->Memo1->Lines().Add(dir / "a.csv");
    frmmerge->Memo1->Lines().Add(dir / "missing.csv");
    frmmerge->QuillEdit1->SetText(dir / "out.csv");
    frmmerge->Button2Click(nullptr);
    EXPECT_EQ(messages.back(), dir / "missing.csv" + " not found. Exiting merge; no changes made.");
    EXPECT_TRUE(frmmerge->Visible());

    frmmerge->Memo1->Lines().Delete(1);
    // A file already listed is not added again: its markers would be merged twice.
    for (const std::string& file : {dir / "b.csv", dir / "a.csv", dir / "b.csv"}) {
        AnswerFileDialog(file);
        frmmerge->Button1Click(nullptr);
    }
    EXPECT_EQ(frmmerge->Memo1->Lines().Count(), 2);
    EXPECT_EQ(messages.back(), dir / "b.csv" + " is already in the list of files to merge.");
    frmmerge->Button2Click(nullptr);
    EXPECT_EQ(messages.back(), "Merge complete.");
    EXPECT_EQ(ReadFile(dir / "out.csv"), "A;1;2;;-1;-1;-1;0;-1;0;\r\nB;1;2;;-1;-1;-1;0;-1;0;\r\n");
    EXPECT_FALSE(frmmerge->Visible());
    EXPECT_TRUE(questions.empty()) << "a new output file is written unasked";

    // An output that exists is replaced only when the user says so; the question
    // names the file the map shows.
    WriteFile(dir / "shown.csv", "Kept;5;6;;-1;-1;-1;0;-1;0;\r\n");
    FrmMain->SetMarkerFileName(dir / "shown.csv");
    frmmerge->Show();
    frmmerge->QuillEdit1->SetText(dir / "shown.csv");
    const size_t told = messages.size();
    questionAnswer = mrNo;
    frmmerge->Button2Click(nullptr);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions.back(), dir / "shown.csv" + " already exists.\n\nReplace it with the merged files? The markers it "
                                                   "holds now are lost, and it is the marker file the map shows.");
    EXPECT_EQ(enterAnswers.back(), mrNo) << "a stray Enter keeps the file";
    EXPECT_EQ(ReadFile(dir / "shown.csv"), "Kept;5;6;;-1;-1;-1;0;-1;0;\r\n");
    EXPECT_EQ(messages.size(), told) << "No says nothing more";
    EXPECT_TRUE(frmmerge->Visible());
    questionAnswer = mrYes;
    frmmerge->Button2Click(nullptr);
    EXPECT_EQ(messages.back(), "Merge complete.");
    EXPECT_EQ(ReadFile(dir / "shown.csv"), "A;1;2;;-1;-1;-1;0;-1;0;\r\nB;1;2;;-1;-1;-1;0;-1;0;\r\n");
    TMarkers& shown = *FrmMain->Geolith1->Markers();
    ASSERT_EQ(shown.Count(), 2) << "the map shows the merged file it names";
    EXPECT_EQ(shown.Items(1)->Title(), "B");
    EXPECT_FALSE(FrmMain->MarkersChanged());

    // Unsaved markers on the map are not thrown away by the merge, and the user
    // is told that saving them replaces the merged file.
    FrmMain->NoteMarkersChanged();
    frmmerge->Show();
    frmmerge->Button2Click(nullptr);
    EXPECT_EQ(messages.back(), "Merge complete.\n\nThe map keeps its own markers, not saved yet; saving them replaces "
                               "the merged file.");
    EXPECT_TRUE(FrmMain->MarkersChanged());
}

}  // namespace

// Every control of the program's windows lies whole inside the control that holds it:
// none is cut off by an edge or hidden under a status bar.
TEST_F(SecondaryWindowsTest, NoControlIsCutOffByItsWindow)
{
    WriteSettings("");
    ShowAndGoLive();
    std::string cut;
    for (TCustomForm* form : std::initializer_list<TCustomForm*>{FrmMain, FrmGrid1, FrmMarker, FrmSettings, FrmCustomPan,
                                                                 FrmLanguages, FrmMarkers, FrmEvent, frmmerge}) {
        form->Show();
        std::function<void(TWinControl*)> walk = [&](TWinControl* parent) {
            for (int i = 0; i < parent->ControlCount(); ++i) {
                TControl* c = parent->Controls(i);
                if (!c->Visible()) continue;
                if (c->Left() < 0 || c->Top() < 0 || c->Left() + c->Width() > parent->ClientWidth() ||
                    c->Top() + c->Height() > parent->ClientHeight())
                    cut += " " + form->Caption() + ": " + c->ClassName() + " \"" + c->Text() + "\" at " +
                           std::to_string(c->Left()) + "," + std::to_string(c->Top()) + " " + std::to_string(c->Width()) +
                           "x" + std::to_string(c->Height()) + " in " + std::to_string(parent->ClientWidth()) + "x" +
                           std::to_string(parent->ClientHeight()) + ";";
                if (auto* w = dynamic_cast<TWinControl*>(c)) walk(w);
            }
        };
        walk(form);
        form->Hide();
    }
    EXPECT_EQ(cut, "");
}

// The tool windows have no menu of their own: Alt+letter there opens the main
// window's menus, and the letter of an item then chooses it.
TEST_F(SecondaryWindowsTest, AltLetterInAToolWindowOpensTheMainWindowsMenu)
{
    WriteSettings("");
    ShowAndGoLive();
    for (TForm* tool : std::initializer_list<TForm*>{FrmMarkers, FrmEvent, FrmLanguages, FrmCustomPan, FrmMarker}) {
        SCOPED_TRACE(tool->Caption());
        tool->Show();
        tool->SetFocus();
        // Help › About by its letters, one key per turn of the menu's loop.
        bool chosen = false;
        Application->OnIdle = [&](TObject*, bool& done) {
            done = false;
            if (!ui::ActiveMenuTracker()) return;
            backend::input::PressKey(*tool, chosen ? VK_ESCAPE : 'A');
            chosen = true;
        };
        backend::input::PressKey(*tool, 'H', TShiftState{ssAlt});
        Application->OnIdle = nullptr;
        EXPECT_TRUE(FrmAboutBox->Visible());
        EXPECT_EQ(ui::ActiveMenuTracker(), nullptr);
        FrmAboutBox->Hide();
        tool->Hide();
    }
}

// Neither the markers list nor the geocoder's grid has a header row, and both
// keep their columns' widths: a text its column cuts shows whole while the
// pointer rests on it, and a column's line is dragged wider in any row.
TEST_F(SecondaryWindowsTest, CutTextsShowWholeInAHintAndColumnsWidenByDragging)
{
    WriteSettings("");
    ShowAndGoLive();
    const std::string title = "Sint-Niklaas, Grote Markt: the market square between the town hall and the church";
    Markers().Add(51.165, 4.144, title);
    FrmGrid1->grid1->SetCells(1, 1, title);
    FrmMarkers->Show();
    FrmGrid1->Show();
    struct Case {
        const char* name;
        TCustomGrid* grid;
        TGridCoord cut, fits;
        std::string whole;
        // The list has no sideways scrolling: its window widens with its columns.
        bool windowWidens;
    };
    const Case cases[] = {
        {"markers list", FrmMarkers->SGMarkers, {0, 1}, {1, 1}, "1 - " + title, true},
        {"geocoder grid", FrmGrid1->grid1, {1, 1}, {0, 1}, title, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCustomGrid& grid = *c.grid;
        auto centre = [&](TGridCoord cell) {
            const TRect r = grid.CellRect(cell.X, cell.Y);
            return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        };
        auto hintAfterRest = [&](TGridCoord cell) {
            backend::input::HandleMouseMove(grid, centre(cell));
            backend::input::AdvanceTime(Application->HintPause());
            THintWindow* hint = Application->HintWindow();
            return hint && hint->Visible() ? hint->Caption() : std::string("(none)");
        };
        EXPECT_EQ(hintAfterRest(c.cut), c.whole);
        EXPECT_EQ(hintAfterRest(c.fits), "(none)") << "moving to a cell that fits takes the hint away";
        EXPECT_EQ(hintAfterRest(c.cut), c.whole) << "and resting on the cut cell again brings it back";

        const int width = grid.ColWidths(c.cut.X);
        const TRect cell = grid.CellRect(c.cut.X, c.cut.Y);
        const TPoint line{cell.Right, (cell.Top + cell.Bottom) / 2};
        backend::input::HandleMouseDown(grid, line);
        backend::input::HandleMouseMove(grid, {line.X + 500, line.Y}, TShiftState{ssLeft});
        backend::input::HandleMouseUp(grid, {line.X + 500, line.Y});
        EXPECT_EQ(grid.ColWidths(c.cut.X), width + 500);
        if (c.windowWidens) {
            const TRect last = grid.CellRect(grid.ColCount() - 1, 0);
            EXPECT_TRUE(last.Right > 0 && last.Right <= grid.ClientWidth()) << "the last column stays in sight";
        }
        EXPECT_EQ(hintAfterRest(c.cut), "(none)") << "the widened column shows the text whole";
    }
    // The geocoder's output path, longer than its edit, likewise.
    TControl& saveAs = *FrmGrid1->QuillEdit4;
    const std::string path = dir.Path() + "a folder with a long name/and a longer one inside it/addresses-markers.csv";
    FrmGrid1->QuillEdit4->SetText(path);
    backend::input::HandleMouseMove(saveAs, {saveAs.Width() / 2, saveAs.Height() / 2});
    backend::input::AdvanceTime(Application->HintPause());
    ASSERT_TRUE(Application->HintWindow() && Application->HintWindow()->Visible());
    EXPECT_EQ(Application->HintWindow()->Caption(), path);
}
