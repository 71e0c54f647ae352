// Drives the whole program as a person does, through real X input on the
// display it runs on: opens every window from its menu item, types into its
// edits, presses its buttons and Esc, and checks what the screen shows.
//
//   CorvantaVistraXInput --data DIR [--shots DIR]
//
// DIR holds smoke.INI and smoke.csv (the settings and markers it starts with);
// --shots keeps screenshots of each step. Exits 0 when every check holds, 1
// with the failed checks on standard error; gives up after its time limit (TimeLimit).
#include "app/SettingsStore.h"
#include "app/UAboutBox.h"
#include "app/UCustomPan.h"
#include "app/UEvent.h"
#include "app/UGrid1.h"
#include "app/ULanguages.h"
#include "app/UMain.h"
#include "app/UMarker.h"
#include "app/UMarkers.h"
#include "app/USettings.h"
#include "app/VistraMain.h"
#include "app/msg.h"
#include "app/tests/xinput/UiThread.h"
#include "testsupport/XSession.h"
#include "app/umerge.h"
#include "controls/QuillEdit.h"
#include "spreadsheet/QuillSprd.h"
#include "map/UGeolith.h"
#include "map/UGeolithBrowser.h"
#include "map/UGeolithControls.h"
#include "map/UGeolithMarkers.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shell.h"
#include "platform/ui/Timer.h"
#include "platform/ui/grids/StringGrid.h"
#include "platform/web/testing/MapStandinServer.h"

#include <glib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using xinput::TShot;

// Some thirty windows and their steps, beside the rest of the suite on two cores: several
// minutes. The limit only ends a run that hangs.
constexpr auto TimeLimit = 540s;
// How long the program and its page may take to show what a step waits for: a
// two-core machine running other tests beside this one can take many seconds
// to draw. A step that passes returns as soon as it sees what it waits for.
constexpr auto Patience = 30s;

[[noreturn]] void Fail(const std::string& reason)
{
    std::cerr << "xinput: " << reason << "\n";
    std::cerr.flush();
    ::_exit(1);
}

// Everything the program reported as an error, for the final verdict.
std::mutex gReportedMutex;
std::vector<std::string> gReported;

class TDriver {
public:
    TDriver(xinput::TUiThread& ui, web::testing::MapStandinServer& standin, std::string shots, std::string data,
            std::string folder)
        : FUi(ui), FStandin(standin), FShots(std::move(shots)), FData(std::move(data)), FFolder(std::move(folder)),
          FX([&ui](int milliseconds) {
              ui.CatchUp();
              std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
          })
    {
    }

    // The last step ended the program through its own menu.
    bool ProgramEnded() const { return FProgramEnded; }

    // The checks, in the order a person would try them. Returns the failures.
    std::vector<std::string> Run()
    {
        Step("the title names the marker file", [&] { TitleNamesTheMarkerFile(); });
        Step("a menu over the map leaves the map as it was", [&] { MenuOverTheMapIsRepainted(); });
        Step("window sizes and places", [&] { SizesAndPlaces(); });
        Step("secondary windows open over the main window and Esc closes them", [&] { SecondaryWindowsOverTheMain(); });
        Step("every menu's access keys are its own", [&] { AccessKeysAreUnique(); });
        Step("Enter in the position and address edits, Esc in the boxes", [&] { EnterAndEscape(); });
        Step("settings window", [&] { SettingsWindow(); });
        Step("export screenshot: the program's folder, then where it went", [&] { ExportScreenshot(); });
        Step("markers saved to a typed path with one Enter; the settings file stays", [&] { MarkersToTypedPath(); });
        Step("every menu by keyboard", [&] { MenusByKeyboard(); });
        Step("settings by keyboard: centred, checked, Enter saves", [&] { SettingsByKeyboard(); });
        Step("a click on the map closes an open menu and stops there", [&] { MapClickClosesMenu(); });
        Step("merge window", [&] { MergeWindow(); });
        Step("a merge on a full disk keeps the old output and the program", [&] { MergeOnAFullDisk(); });
        Step("geocoding notes and grid windows", [&] { GeocodingWindows(); });
        Step("batch geocoder from a CSV to the grid and an .xls", [&] { BatchGeocoder(); });
        Step("batch geocoder: failed requests, no answer, a wider file", [&] { GeocoderFailures(); });
        Step("geocoder form: refused rows, Help, the single lookup's reason", [&] { GeocoderFormChecks(); });
        Step("message boxes: a button's letter answers, lines wrap evenly", [&] { MessageBoxKeys(); });
        Step("markers list leaves the mouse to the main window", [&] { MarkersList(); });
        Step("languages window", [&] { LanguagesWindow(); });
        Step("marker properties window", [&] { MarkerWindow(); });
        Step("marker properties: range checks, Enter, no second marker", [&] { MarkerWindowChecks(); });
        Step("custom pan window", [&] { CustomPanWindow(); });
        Step("custom pan by keyboard: Tab, Space, the edits follow the pan", [&] { CustomPanByKeyboard(); });
        Step("about box", [&] { AboutBox(); });
        Step("event viewer follows its newest line", [&] { EventViewer(); });
        Step("the map and its markers answer the mouse", [&] { MapAnswersTheMouse(); });
        Step("entering the map is logged where it happens, no move twice, leaving too; keys reach the page",
             [&] { MapKeysAndLeaving(); });
        Step("export screenshot: a name typed without .png asks before it replaces that picture",
             [&] { ScreenshotAsksBeforeReplacing(); });
        Step("settings: a marker file not there is refused; Reset Defaults names none", [&] { SettingsMarkerFile(); });
        Step("languages: the wheel scrolls the list, a click or Enter chooses, the map stays where it was",
             [&] { LanguagesWheelClickAndPlace(); });
        Step("markers list: headings, and the row picked is the marker Delete deletes", [&] { MarkersListPickAndDelete(); });
        Step("geocoder form: the line under the fields follows a key typed over EndRow", [&] { GeocoderRangeLine(); });
        Step("geocoding grid: Enter moves to the cell below, Tab leaves for the buttons", [&] { GeocodingGridEnter(); });
        Step("languages: the language in use carries a mark wherever the keys move", [&] { LanguageInUseMarked(); });
        Step("a marker file that does not load is named in a box off the map; the markers stay",
             [&] { MarkerFileThatDoesNotLoad(); });
        Step("unsaved markers: delete all and exit ask first", [&] { UnsavedMarkers(); });
        return FFailures;
    }

private:
    template <class F>
    void Step(const std::string& name, F body)
    {
        try {
            body();
            std::cerr << "xinput: ok   " << name << "\n";
        } catch (const std::exception& e) {
            std::cerr << "xinput: FAIL " << name << ": " << e.what() << "\n";
            FFailures.push_back(name + ": " + e.what());
            Shoot("failed-" + std::to_string(FFailures.size()));
            // Leave no modal window or menu behind for the next step.
            for (int i = 0; i < 3; ++i) FX.Key("Escape");
        }
    }

    static void Check(bool condition, const std::string& what)
    {
        if (!condition) throw std::runtime_error(what);
    }

    template <class F>
    void WaitUntil(const std::string& what, F condition, std::chrono::milliseconds limit = Patience)
    {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!FUi.Ask(condition)) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("timed out waiting until " + what);
            std::this_thread::sleep_for(50ms);
        }
    }

    // Keeps the screen once it has settled: the step's effect drawn whole.
    void Shoot(const std::string& name)
    {
        if (FShots.empty()) return;
        const TPoint size = FX.ScreenSize();
        Settled({0, 0, size.X, size.Y}).SavePng(FShots + "/" + name + ".png");
    }

    // The part of a window's bounds on the screen: a grab past its edges fails.
    TRect OnScreen(const TRect& bounds)
    {
        const TPoint screen = FX.ScreenSize();
        return {std::max(bounds.Left, 0), std::max(bounds.Top, 0), std::min(bounds.Right, screen.X),
                std::min(bounds.Bottom, screen.Y)};
    }

    // The area's picture once it looks the same twice running with the program
    // caught up in between; the last one taken when it keeps changing (a caret
    // blinks, the map moves) for the whole patience.
    TShot Settled(const TRect& area)
    {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        TShot last = FX.Grab(area);
        for (;;) {
            FX.Settle(0);
            TShot now = FX.Grab(area);
            if (now.Pixels == last.Pixels || std::chrono::steady_clock::now() > deadline) return now;
            last = std::move(now);
        }
    }

    // Waits until the area's picture shows what holds says; fails with what
    // when it has not within the patience.
    TShot WaitForPicture(const TRect& area, const std::function<bool(const TShot&)>& holds, const std::string& what)
    {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        for (;;) {
            TShot shot = Settled(area);
            if (holds(shot)) return shot;
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(what);
            std::this_thread::sleep_for(50ms);
        }
    }

    // Waits until the program's window titled so has the keyboard: keys sent
    // before reach another window or nobody.
    void WaitForKeyboardIn(const std::string& title)
    {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        for (;;) {
            const auto window = XWindowTitled(title);
            if (window && FX.KeyboardWindow() == window->Id) return;
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the " + title + " window never had the keyboard");
            std::this_thread::sleep_for(50ms);
        }
    }
    void WaitForKeyboardIn(TCustomForm* form) { WaitForKeyboardIn(FUi.Ask([form] { return form->Caption(); })); }

    // The centre of a control on the screen.
    TPoint Centre(TControl* control)
    {
        return FUi.Ask([control] { return control->ClientToScreen({control->Width() / 2, control->Height() / 2}); });
    }
    TRect ScreenRect(TControl* control)
    {
        return FUi.Ask([control] {
            TPoint p = control->ClientToScreen({0, 0});
            return Bounds(p.X, p.Y, control->Width(), control->Height());
        });
    }

    // Opens a main-menu item as a person does: a click on the menu's title,
    // then Down to the item and Enter.
    void ChooseMenu(const std::string& menu, const std::string& item)
    {
        struct Where {
            TPoint Title;
            int Downs = -1;
        };
        Where where = FUi.Ask([&] {
            Where w;
            for (auto& [top, rect] : FrmMain->MenuBar()->Layout()) {
                if (StripHotkey(top->Caption()) != menu) continue;
                w.Title = FrmMain->ClientToScreen({(rect.Left + rect.Right) / 2, rect.Top + rect.Height() / 2 - FrmMain->MenuBarHeight()});
                int selectable = 0;
                for (int i = 0; i < top->Count(); ++i) {
                    TMenuItem* it = top->Items(i);
                    if (!it->Visible() || it->IsLine() || !it->Enabled()) continue;
                    ++selectable;
                    if (StripHotkey(it->Caption()) == item) w.Downs = selectable;
                }
            }
            return w;
        });
        Check(where.Downs > 0, "no menu item " + menu + " > " + item);
        FX.Click(where.Title);
        WaitUntil("a click on " + menu + " opens its menu", [] { return ui::ActiveMenuTracker() != nullptr; });
        for (int i = 0; i < where.Downs; ++i) FX.Key("Down");
        FX.Key("Return");
        WaitUntil("Enter on " + item + " closes the menu", [] { return ui::ActiveMenuTracker() == nullptr; });
    }

    // Types into an edit after a click into it; the caret goes to its end first.
    void TypeInto(TControl* edit, const std::string& text)
    {
        FX.Click(Centre(edit));
        FX.Key("End");
        FX.Type(text);
    }

    std::string TextOf(TControl* control)
    {
        return FUi.Ask([control] { return control->Text(); });
    }

    bool Showing(TCustomForm* const& form)
    {
        return FUi.Ask([&form] { return form && form->Visible(); });
    }

    std::optional<xinput::TXWindow> XWindowTitled(const std::string& title)
    {
        std::optional<xinput::TXWindow> found;
        for (auto& w : FX.TopLevelWindows())
            if (w.Title == title) found = w;
        return found;
    }

    void CheckCentred(const std::string& title)
    {
        auto window = XWindowTitled(title);
        Check(window.has_value(), "no " + title + " window on the screen");
        TPoint screen = FX.ScreenSize();
        Check(std::abs((window->Bounds.Left + window->Bounds.Right) / 2 - screen.X / 2) < 40 &&
                  std::abs((window->Bounds.Top + window->Bounds.Bottom) / 2 - screen.Y / 2) < 40,
              "the " + title + " window is not centred on the screen");
    }

    // ---- the checks

    void TitleNamesTheMarkerFile()
    {
        auto main = XWindowTitled("Corvanta Vistra - Markerfile: smoke.csv");
        std::string titles;
        for (auto& w : FX.TopLevelWindows()) titles += " \"" + w.Title + "\"";
        Check(main.has_value(), "no window titled \"Corvanta Vistra - Markerfile: smoke.csv\"; there are" + titles);
    }

    void MenuOverTheMapIsRepainted()
    {
        TRect map = ScreenRect(FrmMain->Geolith1);
        TRect area{map.Left, map.Top, map.Left + 220, map.Top + 200};
        // The program puts its markers on the page after the page has loaded.
        WaitUntil("the page draws the program's markers", [] {
            const int markers = FrmMain->Geolith1->Markers()->Count();
            return markers > 0 && PageAnswer("String(__standin.state().drawnMarkers)") == std::to_string(markers);
        });
        TShot before = Settled(area);
        Shoot("map-before-menu");
        Check(before.WhiteShare() < 0.9, "the map shows nothing before the menu opens");
        TPoint view = FUi.Ask([] {
            for (auto& [top, rect] : FrmMain->MenuBar()->Layout())
                if (StripHotkey(top->Caption()) == "View")
                    return FrmMain->ClientToScreen({rect.Left + 8, rect.Top + 8 - FrmMain->MenuBarHeight()});
            return TPoint{};
        });
        FX.Click(view);
        WaitForPicture(area, [&](const TShot& shot) { return shot.DifferenceFrom(before) > 0.05; },
                       "the View menu did not open over the map");
        Shoot("map-menu-open");
        FX.Key("Escape");
        WaitUntil("Esc closes the View menu", [] { return ui::ActiveMenuTracker() == nullptr; });
        TShot after = Settled(area);
        for (auto deadline = std::chrono::steady_clock::now() + Patience;
             after.DifferenceFrom(before) >= 0.02 && std::chrono::steady_clock::now() < deadline;)
            after = Settled(area);
        Shoot("map-after-menu");
        Check(after.DifferenceFrom(before) < 0.02,
              "where the menu was the map is not back (" + std::to_string(after.WhiteShare() * 100) + "% white)");
    }

    void SizesAndPlaces()
    {
        auto main = XWindowTitled(FUi.Ask([] { return FrmMain->Caption(); }));
        Check(main.has_value(), "the main window is not on the screen");
        Check(main->MinSize && main->MinSize->X <= 590, "the main window cannot be made 590 wide");
        TPoint screen = FX.ScreenSize();
        int centreX = (main->Bounds.Left + main->Bounds.Right) / 2;
        Check(std::abs(centreX - screen.X / 2) < 40, "the main window is not centred: left " + std::to_string(main->Bounds.Left));
        // Narrowed to 600 pixels, the bottom bar still shows the address box and its button.
        FX.Resize(main->Id, 600 - 16, main->Bounds.Height());
        WaitUntil("the main window is narrower", [] { return FrmMain->Width() <= 600; });
        Shoot("main-600-wide");
        TRect address = ScreenRect(FrmMain->EAddress);
        TRect go = ScreenRect(FrmMain->BGoToAddress);
        TRect client = ScreenRect(FrmMain);
        Check(go.Right <= client.Right && address.Right <= client.Right, "the address box or button is outside the window");
        Check(address.Width() >= 60, "the address box is too narrow to use");
        if (FUi.Ask([] { return FrmMain->ZoomPanel->Visible(); })) {
            TRect zoom = ScreenRect(FrmMain->ZoomPanel);
            Check(go.Right <= zoom.Left, "the zoom panel covers the address box or button");
        }
        FX.Resize(main->Id, main->Bounds.Width(), main->Bounds.Height());
        WaitUntil("the main window is wide again", [] { return FrmMain->Width() > 900; });
    }

    void SettingsWindow()
    {
        ChooseMenu("Options", "Settings");
        WaitUntil("the settings window shows", [] { return FrmSettings && FrmSettings->Visible() && FrmSettings->Modal(); });
        Shoot("settings");
        Check(FUi.Ask([] { return ui::ActiveMenuTracker() == nullptr; }), "the menu still tracks the keyboard");
        TypeInto(FrmSettings->ELatitude, "3");
        Check(TextOf(FrmSettings->ELatitude).ends_with("3"), "typing into Latitude did nothing");
        FX.Click(Centre(FrmSettings->Button1));  // Reset Defaults
        WaitUntil("Reset Defaults fills the edits", [] { return FrmSettings->ELatitude->Text() == "38.920346"; });
        TypeInto(FrmSettings->zoomlevel, "");
        FX.Key("BackSpace");
        FX.Key("BackSpace");
        FX.Type("11");
        FX.Click(Centre(FrmSettings->BSelectImage));  // Save Settings: a message box answers
        AnswerMessageBox("settings-saved-message");
        TIniFile ini(app::SettingsFileName());
        Check(ini.ReadString(app::SettingsSection, "opt5", "") == "11", "Save Settings wrote no zoom level 11");
        Check(ini.ReadString(app::SettingsSection, "opt1", "") == "38.920346", "Save Settings wrote no default latitude");
        // The box closed, the keyboard is back in the settings window.
        FX.MoveTo({2, 2});
        WaitForKeyboardIn(FrmSettings);
        // Path1 says what it is while the pointer rests on it.
        FX.MoveTo(Centre(FrmSettings->Path1));
        WaitUntil("Path1 shows its hint", [] {
            THintWindow* shown = Application->HintWindow();
            return shown && shown->Visible() && shown->Caption().starts_with("The folder of the marker icons");
        });
        Shoot("settings-path1-hint");
        // A marker folder that is not there (a copy of the program started afresh) is made on
        // saving once the user agrees: Enter on the question (a mistyped name) makes none and saves nothing.
        const std::string folder = TextOf(FrmSettings->Path1);
        const std::string mistyped = FFolder + "/copy/Files/MarkerFlies/";
        const std::string savedBefore = ReadText(app::SettingsFileName());
        FX.Click(Centre(FrmSettings->Path1));
        FX.Chord("Control_L", "a");
        FX.Type(mistyped);
        FX.Click(Centre(FrmSettings->BSelectImage));
        WaitForXWindow("Confirm");
        Shoot("settings-folder-question");
        FX.Key("Return");
        WaitForNoXWindow("Confirm");
        WaitUntil("Path1 has the focus again", [] { return FrmSettings->Path1->Focused(); });
        Check(!std::filesystem::exists(FFolder + "/copy"), "Enter on the question made the folder " + mistyped);
        Check(ReadText(app::SettingsFileName()) == savedBefore, "Enter on the folder's question saved the settings");
        const std::string fresh = FFolder + "/copy/Files/MarkerFiles/";
        FX.Chord("Control_L", "a");
        FX.Type(fresh);
        FX.Click(Centre(FrmSettings->BSelectImage));
        WaitForXWindow("Confirm");
        FX.Key("y");
        WaitForNoXWindow("Confirm");
        AnswerMessageBox("settings-saved-folder-made");
        Check(std::filesystem::is_directory(fresh), "saving did not make the marker folder " + fresh);
        Check(TIniFile(app::SettingsFileName()).ReadString(app::SettingsSection, "opt3", "") == fresh,
              "the folder made was not saved as Path1");
        FX.Click(Centre(FrmSettings->Path1));
        FX.Chord("Control_L", "a");
        FX.Type(folder);
        FX.Click(Centre(FrmSettings->BSelectImage));
        AnswerMessageBox("settings-saved-again");
        FX.MoveTo(Centre(FrmSettings->Panel1));
        FX.Key("Escape");
        WaitUntil("Esc closes the settings window", [] { return !FrmSettings->Visible(); });
        // A new settings window each time; its Cancel/Close button closes it.
        ChooseMenu("Options", "Settings");
        WaitUntil("the settings window shows again", [] { return FrmSettings && FrmSettings->Visible() && FrmSettings->Modal(); });
        FX.Click(Centre(FrmSettings->BitBtn1));
        WaitUntil("Cancel/Close closes the settings window", [] { return !FrmSettings->Visible(); });
    }

    bool MenuOpen() { return FUi.Ask([] { return ui::ActiveMenuTracker() != nullptr; }); }

    // Alt and the menu's letter, as a person opens a menu without the mouse.
    void OpenMenuByKey(const std::string& letter, const std::string& name)
    {
        FX.Chord("Alt_L", letter);
        WaitUntil("Alt+" + letter + " opens " + name, [] { return ui::ActiveMenuTracker() != nullptr; });
    }

    // Every menu of the bar by keyboard alone: Alt+letter opens it with its
    // first item chosen, so Enter runs that item; arrows move within and
    // across menus and into submenus; Esc closes.
    void MenusByKeyboard()
    {
        const TMapOptions* map = FrmMain->Geolith1->MapOptions();
        const TControlsOptions* controls = FrmMain->Geolith1->ControlsOptions();

        OpenMenuByKey("f", "File");
        Shoot("keys-file");
        FX.Key("Down");  // Exit: looked at, not chosen
        FX.Key("Right");  // on to View
        Check(MenuOpen(), "Right did not move on to the View menu");
        Shoot("keys-file-right-view");
        FX.Key("Escape");
        WaitUntil("Esc closes the menu", [] { return ui::ActiveMenuTracker() == nullptr; });

        // View: Enter runs the first item; Down and Enter the second.
        OpenMenuByKey("v", "View");
        Shoot("keys-view");
        FX.Key("Down");
        FX.Key("Return");
        WaitUntil("Down, Enter chooses Satellite View", [map] { return map->MapType() == mtSatellite; });
        OpenMenuByKey("v", "View");
        FX.Key("Return");
        WaitUntil("Enter on the first item chooses Road Map", [map] { return map->MapType() == mtDefault; });

        // Markers: Enter pans to the position edits.
        OpenMenuByKey("m", "Markers");
        Shoot("keys-markers");
        FX.Key("Return");
        WaitUntil("Enter closes the Markers menu", [] { return ui::ActiveMenuTracker() == nullptr; });

        // Controls: Right opens the first item's submenu, its first item chosen.
        OpenMenuByKey("c", "Controls");
        FX.Key("Right");
        Shoot("keys-controls-submenu");
        FX.Key("Down");
        FX.Key("Return");
        WaitUntil("Right, Down, Enter chooses the Android controls", [controls] { return controls->ControlsType() == ctAndroid; });
        OpenMenuByKey("c", "Controls");
        FX.Key("Return");  // the submenu opens on Default
        FX.Key("Return");
        WaitUntil("Enter, Enter chooses the Default controls", [controls] { return controls->ControlsType() == ctDefault; });

        // Options: Enter opens Settings; Esc closes it.
        OpenMenuByKey("o", "Options");
        Shoot("keys-options");
        FX.Key("Return");
        WaitUntil("Alt+O, Enter opens Settings", [] { return FrmSettings && FrmSettings->Visible() && FrmSettings->Modal(); });
        FX.Key("Escape");
        WaitUntil("Esc closes Settings", [] { return !FrmSettings->Visible(); });

        // Tools: Enter opens the geocoding notes, then the grid window.
        OpenMenuByKey("t", "Tools");
        Shoot("keys-tools");
        FX.Key("Return");
        WaitUntil("Alt+T, Enter shows the notes", [] { return FrmMsg && FrmMsg->Visible() && FrmMsg->Modal(); });
        FX.Key("Escape");
        WaitUntil("the grid window follows the notes", [] { return FrmGrid1 && FrmGrid1->Visible(); });
        auto grid = XWindowTitled("SpreadGrid");
        Check(grid.has_value(), "no SpreadGrid window on the screen");
        FX.RequestClose(grid->Id);
        WaitUntil("closing the grid window", [] { return !FrmGrid1 || !FrmGrid1->Visible(); });

        // Help: Down to About, Enter; the about box's default button takes Enter.
        OpenMenuByKey("h", "Help");
        Shoot("keys-help");
        FX.Key("Down");
        FX.Key("Return");
        WaitUntil("Alt+H, Down, Enter shows the about box", [] { return FrmAboutBox->Visible(); });
        FX.Key("Return");
        WaitUntil("Enter closes the about box", [] { return !FrmAboutBox->Visible(); });
    }

    // Until the guard it gives goes, each request of the program to show a file in the desktop's
    // viewer is answered with shown (true: a viewer took it) and no viewer starts.
    auto ShellOpenAnswering(bool shown)
    {
        FUi.Ask([shown] {
            ui::SetShellOpenHandler([shown](const std::string&) { return shown; });
            return 0;
        });
        return rtl::ScopeExit([this] {
            FUi.Ask([] {
                ui::SetShellOpenHandler(nullptr);
                return 0;
            });
        });
    }

    // File > Export screenshot proposes the program's screenshots folder; with no
    // program to show the picture, a box says where it was saved.
    void ExportScreenshot()
    {
        const auto viewerAgain = ShellOpenAnswering(false);
        ChooseMenu("File", "Export screenshot");
        WaitForXWindow("Save As");
        Shoot("screenshot-dialog");
        const std::string start = FUi.Ask([] { return FrmMain->SavePictureDialog1->InitialDir(); });
        Check(start == FUi.Ask([] { return FrmMain->GlobalPath() + "Files/Screenshots/"; }),
              "the screenshot dialog starts in " + start);
        const std::string picture = FFolder + "/map-shot.png";
        EnterPathInFileDialog("Save As", picture);
        AnswerMessageBox("screenshot-saved-where");
        Check(ReadText(picture).starts_with("\x89PNG"), "no PNG picture in " + picture);
        FX.MoveTo({2, 2});
        WaitForKeyboardIn(FrmMain);
    }

    // A marker save names its file by a path typed into the dialog (a folder other
    // than the one shown): one Enter saves. The settings file stays as it was.
    void MarkersToTypedPath()
    {
        const std::string settings = FFolder + "/CorvantaVistra.INI";
        const std::string before = ReadText(settings);
        std::filesystem::create_directories(FFolder + "/typed");
        ChooseMenu("Markers", "Save markers to CSV file");
        EnterPathInFileDialog("Save As", FFolder + "/typed/saved");
        WaitUntil("the markers are saved to typed/saved.csv", [&] { return std::filesystem::exists(FFolder + "/typed/saved.csv"); });
        Check(ReadText(settings) == before, "saving markers rewrote the settings file:\n" + ReadText(settings));
        // The marker file the later steps use is the window's again; it holds the same markers.
        FUi.Ask([this] {
            FrmMain->SetMarkerFileName(FFolder + "/smoke.csv");
            return 0;
        });
    }

    // Settings opened by keyboard sits over the main window; a zoom level the
    // next start could not use is refused by name; Enter saves what is good.
    void SettingsByKeyboard()
    {
        OpenMenuByKey("o", "Options");
        FX.Key("Return");
        WaitUntil("the settings window shows", [] { return FrmSettings && FrmSettings->Visible() && FrmSettings->Modal(); });
        auto settings = std::optional(WaitForXWindow("Settings"));
        Shoot("settings-by-keyboard");
        auto main = XWindowTitled(FUi.Ask([] { return FrmMain->Caption(); }));
        Check(settings && main, "the settings or the main window is not on the screen");
        const TPoint centre{(settings->Bounds.Left + settings->Bounds.Right) / 2, (settings->Bounds.Top + settings->Bounds.Bottom) / 2};
        const TPoint mainCentre{(main->Bounds.Left + main->Bounds.Right) / 2, (main->Bounds.Top + main->Bounds.Bottom) / 2};
        Check(std::abs(centre.X - mainCentre.X) < 40 && std::abs(centre.Y - mainCentre.Y) < 40,
              "the settings window is not centred on the main window");
        const std::string before = TIniFile(app::SettingsFileName()).ReadString(app::SettingsSection, "opt5", "");
        FX.Click(Centre(FrmSettings->zoomlevel));
        FX.Chord("Control_L", "a");
        FX.Type("abc");
        FX.Key("Return");
        AnswerMessageBox("settings-refused");
        Check(FUi.Ask([] { return FrmSettings->Visible(); }), "the refusal closed the settings window");
        Check(TIniFile(app::SettingsFileName()).ReadString(app::SettingsSection, "opt5", "") == before,
              "a zoom level of abc was saved");
        FX.Click(Centre(FrmSettings->zoomlevel));
        FX.Chord("Control_L", "a");
        FX.Type("13");
        FX.Key("Return");
        AnswerMessageBox("settings-saved-by-enter");
        Check(TIniFile(app::SettingsFileName()).ReadString(app::SettingsSection, "opt5", "") == "13",
              "Enter in the zoom field did not save 13");
        FX.Key("Escape");
        WaitUntil("Esc closes the settings window", [] { return !FrmSettings->Visible(); });
    }

    // An open menu over the map: a click on the map closes it, and the map
    // does not take the click.
    void MapClickClosesMenu()
    {
        TRect map = ScreenRect(FrmMain->Geolith1);
        TPoint empty{map.Left + map.Width() / 3, map.Top + map.Height() * 2 / 3};
        const std::string latitude = TextOf(FrmMain->ELatitude);
        const int from = LogCount();
        OpenMenuByKey("v", "View");
        FX.Click(empty);
        WaitUntil("a click on the map closes the menu", [] { return ui::ActiveMenuTracker() == nullptr; });
        Shoot("map-click-closed-menu");
        Check(TextOf(FrmMain->ELatitude) == latitude, "the click that closed the menu moved the position edits");
        // The next click is the map's again. The page takes clicks in turn, so once
        // this one is logged the first would have been too, had it reached the map.
        FX.Click(empty);
        WaitForLog(from, "LeftClick , Lat : ");
        const int clicks = FUi.Ask([from] {
            TStrings& lines = FrmEvent->MmEvents->Lines();
            int count = 0;
            for (int i = from; i < lines.Count(); ++i)
                if (lines.Strings(i).starts_with("LeftClick")) ++count;
            return count;
        });
        Check(clicks == 1, "the click that closed the menu reached the map");
    }

    void MergeWindow()
    {
        ChooseMenu("Markers", "MergeMarkerFiles");
        WaitUntil("the merge window shows", [] { return frmmerge && frmmerge->Visible() && frmmerge->Modal(); });
        Shoot("merge");
        std::string lines = FUi.Ask([] { return frmmerge->Memo1->Text(); });
        Check(lines.find("c:\\") == std::string::npos, "the merge window proposes c:\\ paths: " + lines);
        std::istringstream proposed(lines);
        for (std::string line; std::getline(proposed, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            Check(line.empty() || std::filesystem::exists(line), "the merge window proposes a file that does not exist: " + line);
        }
        // The merged file goes beside the marker file the map shows.
        Check(TextOf(frmmerge->QuillEdit1) == FFolder + "/vistra091new.csv",
              "the merge's output starts as " + TextOf(frmmerge->QuillEdit1));
        TypeInto(frmmerge->QuillEdit1, "x");
        Check(TextOf(frmmerge->QuillEdit1).ends_with("x"), "typing into the output file name did nothing");
        FX.Click(Centre(frmmerge->Button1));  // Add File: a file dialog, cancelled
        WaitForXWindow("Open");
        Shoot("merge-add-file");
        FX.Key("Escape");
        WaitForNoXWindow("Open");
        WaitForKeyboardIn(frmmerge);
        Check(FUi.Ask([] { return frmmerge && frmmerge->Visible(); }), "cancelling Add File closed the merge window");
        FX.MoveTo(Centre(frmmerge->Label1));
        FX.Key("Escape");
        WaitUntil("Esc closes the merge window", [] { return !frmmerge->Visible(); });
    }

    void GeocodingWindows()
    {
        ChooseMenu("Tools", "Geocode");
        WaitUntil("the notes window shows", [] { return FrmMsg && FrmMsg->Visible() && FrmMsg->Modal(); });
        WaitForXWindow("Info");
        Shoot("geocoding-notes");
        CheckCentred("Info");
        NotesStayInsideTheWindow();
        NotesAreProseWithTheirLink();
        NotesAreNotEdited();
        FX.MoveTo(Centre(FrmMsg));
        FX.Key("Escape");
        WaitUntil("the grid window follows the notes", [] { return FrmGrid1 && FrmGrid1->Visible(); });
        Shoot("spreadsheet-grid");
        auto grid = XWindowTitled("SpreadGrid");
        Check(grid.has_value(), "no SpreadGrid window on the screen");
        GridContextMenu();
        FX.RequestClose(grid->Id);
        WaitUntil("closing the grid window", [] { return !FrmGrid1 || !FrmGrid1->Visible(); });
        // The keyboard is back in the map's window, wherever the pointer rests.
        FX.MoveTo({2, 2});
        WaitForKeyboardIn(FrmMain);

        // Another program destroys the notes' window (a forced close): the notes close as by their close button.
        ChooseMenu("Tools", "Geocode");
        WaitUntil("the notes window shows again", [] { return FrmMsg && FrmMsg->Visible() && FrmMsg->Modal(); });
        auto notes = XWindowTitled("Info");
        Check(notes.has_value(), "no Info window on the screen");
        Check(std::system(("xdotool windowclose " + std::to_string(notes->Id)).c_str()) == 0, "xdotool windowclose failed");
        WaitUntil("the grid window follows the destroyed notes", [] { return FrmGrid1 && FrmGrid1->Visible(); });
        WaitForNoXWindow("Info");
        Shoot("notes-destroyed");
        (void)CloseGrid([&] { FX.Key("Escape"); });
    }

    // The notes are information: keys typed, Enter, the deleting keys, cutting and
    // undoing leave them as they are.
    void NotesAreNotEdited()
    {
        const std::string notes = FUi.Ask([] { return FrmMsg->Memo1->Lines().Text(); });
        FX.Click(Centre(FrmMsg->Memo1));
        WaitUntil("a click gives the notes the keyboard", [] { return FrmMsg->Memo1->Focused(); });
        FX.Type("typed");
        for (const char* key : {"Return", "BackSpace", "Delete"}) FX.Key(key);
        FX.Chord("Control_L", "a");
        FX.Chord("Control_L", "x");
        FX.Chord("Control_L", "z");
        Shoot("geocoding-notes-typed-into");
        Check(FUi.Ask([] { return FrmMsg->Memo1->Lines().Text(); }) == notes, "keys changed the notes");
    }

    // The grid's context menu, the program's styled popup, opens as a desktop's
    // context menus do: by a right click, and, once a click has given the grid
    // the keyboard, by Shift+F10 and by the Menu key.
    void GridContextMenu()
    {
        const auto opens = [&](const std::string& how, auto open) {
            open();
            WaitUntil(how + " opens the grid's context menu", [] { return ui::ActiveMenuTracker() != nullptr; });
            Shoot("grid-context-menu");
            FX.Key("Escape");
            WaitUntil("Esc closes the grid's context menu", [] { return ui::ActiveMenuTracker() == nullptr; });
        };
        opens("a right click", [&] { FX.Click(Centre(FrmGrid1->grid1), 3); });
        FX.Click(Centre(FrmGrid1->grid1));
        WaitUntil("a click gives the grid the keyboard", [] { return FrmGrid1->grid1->Focused(); });
        opens("Shift+F10", [&] { FX.Chord("Shift_L", "F10"); });
        opens("the Menu key", [&] { FX.Key("Menu"); });
    }

    // The notes wrap at the window's edge: no text reaches the memo's right
    // edge, whose strip beside the notes looks as it does below them, and
    // there is nothing to scroll sideways to.
    void NotesStayInsideTheWindow()
    {
        Check(!FUi.Ask([] { return FrmMsg->Memo1->HorzScrollBar().Visible(); }), "the notes scroll sideways");
        const TRect memo = ScreenRect(FrmMsg->Memo1);
        const int lines = FUi.Ask([] { return FrmMsg->Memo1->Lines().Count(); });
        const int lineHeight = FUi.Ask([] { return FrmMsg->Memo1->CellSize().H; });
        const TShot shot = FX.Grab({memo.Right - 10, memo.Top, memo.Right - 2, memo.Bottom - 2});
        const int below = std::min(shot.Area.Height() - 1, lines * lineHeight + 20);
        for (int x = 0; x < shot.Area.Width(); ++x)
            for (int y = 2; y < lines * lineHeight && y < below; ++y)
                Check(shot.ColorAt(x, y) == shot.ColorAt(x, below),
                      "text of the notes reaches the window's right edge at line " + std::to_string(y / lineHeight + 1));
    }

    // The notes are prose shown through the memo's HTML styler, as the info window
    // holds it: the first line's words and punctuation ("...") in the text's own
    // colour, not in a colour of code, and the web address in the link's colour.
    void NotesAreProseWithTheirLink()
    {
        const TRect memo = ScreenRect(FrmMsg->Memo1);
        const int lineHeight = FUi.Ask([] { return FrmMsg->Memo1->CellSize().H; });
        const auto coloured = [](const TShot& shot) {
            return std::any_of(shot.Pixels.begin(), shot.Pixels.end(), [](std::uint32_t pixel) {
                const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                return std::max({r, g, b}) - std::min({r, g, b}) >= 60;
            });
        };
        const int left = memo.Left + memo.Width() / 8;
        Check(!coloured(FX.Grab({left, memo.Top + 1, memo.Right - 2, memo.Top + lineHeight})),
              "the first note's words or punctuation show in a colour of code");
        Check(coloured(FX.Grab({left, memo.Top + 1, memo.Right - 2, memo.Bottom - 2})),
              "the notes' web address shows no link colour");
    }

    // The batch geocoder as a person runs it: a CSV of twenty addresses loaded
    // through its file dialog, the run over all rows (one address unknown to
    // the service), each result in the grid, then the grid saved as .xls.
    void BatchGeocoder()
    {
        ChooseMenu("Tools", "Geocode");
        WaitUntil("the notes window shows", [] { return FrmMsg && FrmMsg->Visible() && FrmMsg->Modal(); });
        FX.MoveTo(Centre(FrmMsg));
        FX.Key("Escape");
        WaitUntil("the grid window follows the notes", [] { return FrmGrid1 && FrmGrid1->Visible(); });
        auto window = XWindowTitled("SpreadGrid");
        Check(window.has_value(), "no SpreadGrid window on the screen");

        LoadCsvIntoGrid(std::filesystem::absolute(FData).string() + "/addresses20.csv", 21);
        Shoot("grid-csv-loaded");
        // A run started at once covers every row the file holds.
        Check(TextOf(FrmGrid1->QuillEdit3) == "20", "EndRow after loading 20 addresses is " + TextOf(FrmGrid1->QuillEdit3));
        // The fields count from 0 over a grid that shows no numbers: the line under them
        // names their column and rows as a person counts them on the screen.
        const auto range = [&] { return FUi.Ask([] { return FrmGrid1->LRange->Caption(); }); };
        Check(range() == "Column 1 (2nd), rows 1-20", "the fields' column and rows read \"" + range() + "\"");
        // Every field says what it holds; EndRow's hint shows while the pointer rests on it.
        for (TQuillEdit* field : {FrmGrid1->QuillEdit1, FrmGrid1->QuillEdit2, FrmGrid1->QuillEdit3,
                                  FrmGrid1->QuillEdit4, FrmGrid1->QuillEdit5, FrmGrid1->QuillEdit6})
            Check(!FUi.Ask([field] { return field->Hint(); }).empty(),
                  "the field " + FUi.Ask([field] { return field->LabelCaption(); }) + " has no hint");
        FX.MoveTo(Centre(FrmGrid1->QuillEdit3));
        const std::string endRowHint = FUi.Ask([] { return FrmGrid1->QuillEdit3->Hint(); });
        WaitUntil("EndRow shows its hint", [&endRowHint] {
            THintWindow* shown = Application->HintWindow();
            return shown && shown->Visible() && shown->Caption() == endRowHint;
        });
        Shoot("grid-endrow-hint");
        // The file's first line is the grid's top row, an ordinary one: no fixed rows, and Ctrl+Home
        // from a cell below reaches it.
        Check(FUi.Ask([] { return FrmGrid1->grid1->FixedRows(); }) == 0, "the grid has fixed rows");
        Check(FUi.Ask([] { return FrmGrid1->GridCell(0, 0); }) == "Name", "the top row is not the file's first line");
        FX.Click(Centre(FrmGrid1->grid1));
        FX.Chord("Control_L", "Home");
        WaitUntil("Ctrl+Home reaches the top row's first cell",
                  [] { return FrmGrid1->grid1->Row() == 0 && FrmGrid1->grid1->Col() == 0; });

        // Rows and columns count from 0: the form's first values take the addresses from column 1 and start
        // under the heading row; the run goes to the end.
        const std::string markers = FFolder + "/batch.csv";
        TypeInto(FrmGrid1->QuillEdit3, "");
        for (int i = 0; i < 4; ++i) FX.Key("BackSpace");
        FX.Type("all");
        WaitUntil("the line under the fields follows EndRow typed",
                  [] { return FrmGrid1->LRange->Caption() == "Column 1 (2nd), rows 1-end"; });
        ReplaceText(FrmGrid1->QuillEdit4, markers);
        // The run: the window keeps painting while it goes on, and "Done." ends it.
        const std::string boxTitle = FUi.Ask([] { return Application->Title(); });
        FX.Click(Centre(FrmGrid1->Button4));
        WaitUntil("the run is under way", [] { return FrmGrid1->Geocoding(); });
        Shoot("grid-geocoding");
        WaitForXWindow(boxTitle);
        Shoot("grid-geocoded");
        FX.Key("Return");
        WaitForNoXWindow(boxTitle);
        Check(!FUi.Ask([] { return FrmGrid1->Geocoding(); }), "the run goes on after \"Done.\"");
        const std::string summary = FUi.Ask([] { return FrmGrid1->StatusText(); });
        Check(summary == "Done: 19 of 20 rows geocoded, 1 not found", "the status bar ends with " + summary);
        // The results go into the two columns right of the loaded ones.
        const int resultCol = FUi.Ask([] { return FrmGrid1->ResultColumn(); });
        Check(resultCol == 2, "the results went into column " + std::to_string(resultCol));
        for (int row = 1; row <= 20; ++row) {
            const std::string lat = FUi.Ask([=] { return FrmGrid1->GridCell(resultCol, row); });
            const std::string want = row == 7 ? "not found" : std::to_string(50 + row) + ".250000";
            Check(lat == want, "row " + std::to_string(row) + " shows " + lat + " for " + want);
        }
        std::ifstream file(markers);
        std::string line;
        int lines = 0;
        while (std::getline(file, line)) ++lines;
        Check(lines == 19, "the marker file holds " + std::to_string(lines) + " lines");

        // Grid2XLS: the file name typed into the save dialog without an extension gets .xls; LibreOffice reads it.
        const std::string xls = FFolder + "/geocoded.xls";
        FX.Click(Centre(FrmGrid1->Grid2XLS));
        WaitForXWindow("Save As");
        FX.Chord("Control_L", "a");
        FX.Type(FFolder + "/geocoded");
        Shoot("grid-xls-dialog");
        ConfirmFileDialog("Save As");
        WaitUntil("the grid is saved as .xls", [&] { return std::filesystem::exists(xls); });

        // A second run stopped by the same button after a few rows: its summary says so and no "Done." shows;
        // the first run's marker file is replaced only when the person says so, and Enter says No.
        FX.Click(Centre(FrmGrid1->Button4));
        WaitUntil("the second run has geocoded a row", [] {
            return FrmGrid1->Geocoding() && !FrmGrid1->GridCell(FrmGrid1->ResultColumn(), 1).empty();
        });
        FX.Click(Centre(FrmGrid1->Button4));
        WaitUntil("the stopped run ends", [] { return !FrmGrid1->Geocoding(); }, 10s);
        WaitForXWindow("Confirm");
        Shoot("grid-stopped-asks");
        FX.Key("Return");
        WaitForNoXWindow("Confirm");
        Shoot("grid-stopped");
        const std::string stopped = FUi.Ask([] { return FrmGrid1->StatusText(); });
        Check(stopped.starts_with("Stopped: ") && stopped.ends_with("; " + markers + " was not written"),
              "Stop shows " + stopped);
        std::ifstream kept(markers);
        int keptLines = 0;
        while (std::getline(kept, line)) ++keptLines;
        Check(keptLines == 19, "the stopped run left the first run's file with " + std::to_string(keptLines) + " lines");
        // The second run wrote into the first run's columns, next to the loaded ones.
        Check(FUi.Ask([] { return FrmGrid1->ResultColumn(); }) == 2, "the second run moved its results");
        Check(FUi.Ask([] { return FrmGrid1->GridCell(1, 3); }) == "3 Main Street", "the second run wrote over the addresses");
        const std::string csv = ConvertWithLibreOffice(xls);
        Check(csv.find("Office 7,7 Nowhere Lane,not found") != std::string::npos, "LibreOffice reads no failed row: " + csv);
        Check(csv.find("Office 3,3 Main Street,53.25,5.5") != std::string::npos, "LibreOffice reads no result: " + csv);
        Check(CloseGrid([&] { FX.RequestClose(window->Id); }), "closing a grid with results not exported asks nothing");
    }

    // A window on the screen, watched through X alone (a dialog of the toolkit's
    // is none of the program's forms): it counts once it is drawn, for a window
    // not drawn yet is one flat box. A modal dialog takes the keys from the
    // moment it shows: the X focus stays with the program's window under it
    // and the toolkit hands them on.
    xinput::TXWindow WaitForXWindow(const std::string& title, std::chrono::milliseconds limit = Patience)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (auto window = XWindowTitled(title)) {
                WaitForPicture(OnScreen(window->Bounds), [](const TShot& shot) {
                    return std::any_of(shot.Pixels.begin(), shot.Pixels.end(), [&](std::uint32_t p) { return p != shot.Pixels.front(); });
                }, "the " + title + " window is never drawn");
                return *window;
            }
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("no " + title + " window appeared");
            std::this_thread::sleep_for(100ms);
        }
    }

    // Closes the grid window by a person's action; the question about changes not
    // exported, when it comes, is answered first by Enter, which must keep the
    // grid, then (closing again) by Yes. Says whether it came.
    bool CloseGrid(const std::function<void()>& close)
    {
        close();
        bool asked = false;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (FUi.Ask([] { return FrmGrid1 && FrmGrid1->Visible(); })) {
            if (!asked && XWindowTitled("Confirm")) {
                asked = true;
                Shoot("grid-close-question");
                FX.Key("Return");
                WaitForNoXWindow("Confirm");
                Check(FUi.Ask([] { return FrmGrid1 && FrmGrid1->Visible(); }), "Enter keeps the grid and its changes");
                // Closing again may be a key: it goes where the box left the keyboard.
                WaitForKeyboardIn(FrmGrid1);
                close();
                WaitForXWindow("Confirm");
                FX.Key("y");
                WaitForNoXWindow("Confirm");
            }
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the grid window stays open");
            std::this_thread::sleep_for(50ms);
        }
        return asked;
    }

    // Waits for the program's message box (titled as the program), keeps its picture as
    // SHOT, answers it with Enter and waits until it has gone.
    void AnswerMessageBox(const std::string& shot)
    {
        const std::string box = BoxTitle();
        WaitForXWindow(box);
        Shoot(shot);
        FX.Key("Return");
        WaitForNoXWindow(box);
    }

    void WaitForNoXWindow(const std::string& title)
    {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (XWindowTitled(title)) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the " + title + " window stays");
            std::this_thread::sleep_for(100ms);
        }
    }

    // Ctrl+L shows the file dialog's location entry (in place of its path bar),
    // which takes the keys then. A dialog still filling its list can let the
    // chord pass, so it is sent again until the dialog shows the change.
    void ShowLocationEntry(const std::string& title)
    {
        const xinput::TXWindow dialog = WaitForXWindow(title);
        const TRect area = OnScreen(dialog.Bounds);
        const TShot before = Settled(area);
        for (int attempt = 0; attempt < 5; ++attempt) {
            FX.Chord("Control_L", "l");
            const auto until = std::chrono::steady_clock::now() + 1s;
            while (std::chrono::steady_clock::now() < until)
                if (Settled(area).DifferenceFrom(before) > 0) return;
        }
        throw std::runtime_error("Ctrl+L showed no location entry in the " + title + " dialog");
    }

    // Clicks the dialog's accepting button (bottom right) and waits until the dialog is gone.
    void ConfirmFileDialog(const std::string& title)
    {
        const xinput::TXWindow dialog = WaitForXWindow(title);
        const TPoint button{dialog.Bounds.Right - 50, dialog.Bounds.Bottom - 24};
        // The button takes a click once the dialog has looked the typed name up,
        // in its own time, and enabled it: its label turns from grey to dark.
        WaitForPicture(OnScreen({button.X - 30, button.Y - 8, button.X + 30, button.Y + 8}), [](const TShot& shot) {
            return std::any_of(shot.Pixels.begin(), shot.Pixels.end(), [](std::uint32_t p) {
                return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
            });
        }, "the " + title + " dialog never enables its button");
        FX.Click(button);
        try {
            WaitForNoXWindow(title);
        } catch (const std::exception&) {
            Shoot("file-dialog-stays");
            FX.Key("Escape");
            throw;
        }
    }

    // Types PATH into the file dialog's name field (an open dialog shows it first) and
    // presses Enter once, as a person does: the dialog must take that one Enter.
    void EnterPathInFileDialog(const std::string& title, const std::string& path)
    {
        WaitForXWindow(title);
        if (title == "Open") ShowLocationEntry(title);
        FX.Chord("Control_L", "a");
        FX.Type(path);
        FX.Key("Return");
        try {
            WaitForNoXWindow(title);
        } catch (const std::exception&) {
            Shoot("file-dialog-took-no-enter");
            FX.Key("Escape");
            throw std::runtime_error("the " + title + " dialog did not take one Enter after " + path);
        }
    }

    // The first sheet of a workbook as LibreOffice reads it, as CSV.
    std::string ConvertWithLibreOffice(const std::string& xls)
    {
        const std::string out = FFolder + "/lo";
        const std::string command = "soffice -env:UserInstallation=file://" + FFolder +
                                    "/lo-profile --headless --convert-to csv --outdir " + out + " " + xls +
                                    " >/dev/null 2>&1";
        Check(std::system(command.c_str()) == 0, "LibreOffice could not convert " + xls);
        std::ifstream in(out + "/" + std::filesystem::path(xls).stem().string() + ".csv");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void MarkersList()
    {
        OpenToolWindow("Options", "Show Markers", FrmMarkers);
        TPoint row = FUi.Ask([] {
            TRect r = FrmMarkers->SGMarkers->CellRect(0, 2);
            return FrmMarkers->SGMarkers->ClientToScreen({r.Left + 20, (r.Top + r.Bottom) / 2});
        });
        FX.Click(row);
        WaitUntil("the row's position reaches the main window", [] { return FrmMain->ELatitude->Text() == "38.93"; });
        Shoot("markers-list");
        // A column's line is dragged in any row, the markers' as the headings'. A name
        // its column then cuts shows whole while the pointer rests on it.
        auto lineOfFirstColumn = [this] {
            return FUi.Ask([] {
                TRect r = FrmMarkers->SGMarkers->CellRect(0, 1);
                return FrmMarkers->SGMarkers->ClientToScreen({r.Right, (r.Top + r.Bottom) / 2});
            });
        };
        const int width = FUi.Ask([] { return FrmMarkers->SGMarkers->ColWidths(0); });
        TPoint line = lineOfFirstColumn();
        FX.Drag(line, {line.X - 240, line.Y});
        WaitUntil("dragging the first column's line narrows it", [width] { return FrmMarkers->SGMarkers->ColWidths(0) == width - 240; });
        FX.MoveTo(FUi.Ask([] {
            TRect r = FrmMarkers->SGMarkers->CellRect(0, 1);
            return FrmMarkers->SGMarkers->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        }));
        WaitUntil("the cut name shows whole in a hint", [] {
            THintWindow* hint = Application->HintWindow();
            return hint && hint->Visible() && hint->Caption() == "1 - Head office";
        });
        Shoot("markers-list-hint");
        line = lineOfFirstColumn();
        FX.Drag(line, {line.X + 240, line.Y});
        WaitUntil("dragging the line back widens the column", [width] { return FrmMarkers->SGMarkers->ColWidths(0) == width; });
        // The main window's menus answer their letters from the list too.
        OpenMenuByKey("h", "Help from the markers list");
        FX.Key("a");
        WaitUntil("Alt+H, A in the markers list shows the about box", [] { return FrmAboutBox->Visible(); });
        FX.Key("Escape");
        WaitUntil("Esc closes the about box", [] { return !FrmAboutBox->Visible(); });
        // The main window takes the mouse at once: its menu opens.
        ChooseMenu("Options", "Show Events");
        WaitUntil("the event viewer shows after a markers-list click", [] { return FrmEvent->Visible(); });
        CloseWindow(FrmMarkers);
    }

    void LanguagesWindow()
    {
        OpenToolWindow("Options", "Show Languages", FrmLanguages);
        Shoot("languages");
        const int englishRow = FUi.Ask([] { return FrmLanguages->RowOf(lnEnglish); });
        Check(FUi.Ask([] { return FrmLanguages->SGLanguages->Row(); }) == englishRow,
              "the map's language, English, is not marked");
        // The list reads in the order of its names, Default first.
        Check(FUi.Ask([] {
                  const TStringGrid& list = *FrmLanguages->SGLanguages;
                  return list.Cells(0, 0) == "Default" && list.Cells(0, 1) == "Arabic" &&
                         list.Cells(0, list.RowCount() - 1) == "Vietnamese";
              }),
              "the languages are not listed by name");
        // The list's keys: End reaches the last language, Home the first.
        FX.Key("End");
        WaitUntil("End reaches the last language", [] { return FrmLanguages->SGLanguages->Row() == 53; });
        Shoot("languages-end");
        FX.Key("Home");
        WaitUntil("Home reaches the first language", [] { return FrmLanguages->SGLanguages->Row() == 0; });
        TPoint english = FUi.Ask([] {
            TRect r = FrmLanguages->SGLanguages->CellRect(0, FrmLanguages->RowOf(lnEnglish));
            return FrmLanguages->SGLanguages->ClientToScreen({r.Left + 20, (r.Top + r.Bottom) / 2});
        });
        FX.Click(english);
        WaitUntil("the clicked row is current", [englishRow] { return FrmLanguages->SGLanguages->Row() == englishRow; });
        ChooseMenu("Help", "About");
        WaitUntil("the main menu works after a languages click", [] { return FrmAboutBox->Visible(); });
        FX.Click(Centre(FrmAboutBox->OKButton));
        WaitUntil("OK closes the about box", [] { return !FrmAboutBox->Visible(); });
        CloseWindow(FrmLanguages);
    }

    void MarkerWindow()
    {
        OpenToolWindow("Markers", "Add marker at Lat/Lon", FrmMarker);
        int before = FUi.Ask([] { return FrmMain->Geolith1->Markers()->Count(); });
        TypeInto(FrmMarker->EMText, "Typed");
        Check(TextOf(FrmMarker->EMText) == "...Typed", "typing into the title did nothing: " + TextOf(FrmMarker->EMText));
        FX.Click(Centre(FrmMarker->BCreateMarker));
        WaitForMarkerMade("Create Marker adds a marker", before + 1);
        // A position with all the digits the program writes shows whole, its
        // start still in the box with the caret after its last digit.
        for (TEdit* edit : {FrmMarker->ELatitude, FrmMarker->ELongitude}) {
            FX.Click(Centre(edit));
            FX.Chord("Control_L", "a");
            FX.Type("-179.999999999999");
            WaitUntil("the position typed reaches the box", [edit] { return edit->Text() == "-179.999999999999"; });
            const bool whole = FUi.Ask([edit] {
                TRect text;
                edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
                return static_cast<short>(edit->Perform(EM_POSFROMCHAR, 0, 0) & 0xFFFF) >= text.Left;
            });
            Check(whole, "the marker window's position box cuts the start of -179.999999999999");
        }
        Shoot("marker-properties");
        FX.Click(Centre(FrmMarker->BitBtn1));
        WaitUntil("the cancel button closes the marker properties", [] { return !FrmMarker->Visible(); });
    }

    void CustomPanWindow()
    {
        OpenToolWindow("Controls", "Custom Pan Control", FrmCustomPan);
        Shoot("custom-pan");
        FX.Click(Centre(FrmCustomPan->SB2[static_cast<std::size_t>(TPadPlace::Center)]));  // shows the marker properties
        WaitUntil("the centre button of the full-size pad shows the marker properties", [] { return FrmMarker->Visible(); });
        FX.Click(Centre(FrmMarker->BitBtn1));
        CloseWindow(FrmCustomPan);
    }

    // The pads by keyboard: Tab goes from button to button, Space pans, and the
    // position edits then show where the map went.
    void CustomPanByKeyboard()
    {
        OpenToolWindow("Controls", "Custom Pan Control", FrmCustomPan);
        const auto stepRight = FrmCustomPan->SB1[static_cast<std::size_t>(TPadPlace::CenterRight)];
        // Tab goes round the eighteen buttons, from whichever has the focus.
        for (int i = 0; i < 18 && !FUi.Ask([stepRight] { return stepRight->Focused(); }); ++i) {
            FX.Key("Tab");
        }
        WaitUntil("Tab reaches the step pad's right button", [stepRight] { return stepRight->Focused(); });
        const std::string before = TextOf(FrmMain->ELongitude);
        FX.Key("space");
        WaitUntil("the longitude edit follows the pan", [&] { return FrmMain->ELongitude->Text() != before; });
        Check(std::stod(TextOf(FrmMain->ELongitude)) > std::stod(before),
              "a pan to the right went west: " + before + " to " + TextOf(FrmMain->ELongitude));
        Shoot("custom-pan-keyboard");
        CloseWindow(FrmCustomPan);
    }

    void AboutBox()
    {
        ChooseMenu("Help", "About");
        WaitUntil("the about box shows", [] { return FrmAboutBox->Visible(); });
        Shoot("about");
        CheckCentred("About");
        // Window managers keep a dialog above the window it belongs to and that
        // window's tool windows only when it says so.
        auto about = XWindowTitled("About");
        auto main = XWindowTitled(FUi.Ask([] { return FrmMain->Caption(); }));
        Check(about && main && about->TransientFor == main->Id,
              "the about box does not belong to the main window (WM_TRANSIENT_FOR)");
        Check(about && about->Type == "_NET_WM_WINDOW_TYPE_DIALOG",
              "the about box is not typed as a dialog: " + (about ? about->Type : std::string("no window")));
        FX.MoveTo(Centre(FrmAboutBox->OKButton));
        FX.Key("Return");
        WaitUntil("Enter presses the about box's default button", [] { return !FrmAboutBox->Visible(); });
    }

    void EventViewer()
    {
        OpenToolWindow("Options", "Show Events", FrmEvent);
        auto viewer = XWindowTitled("Event viewer");
        Check(viewer && viewer->MinSize && viewer->MinSize->X < viewer->Bounds.Width(),
              "the event viewer cannot be made smaller than its first size");
        // Each delete logs one line; enough to scroll. The first deletes the marker picked
        // in the markers list; then it is gone, and a box says why nothing went and what to do.
        const int markers = MarkerCount();
        ChooseMenu("Markers", "Delete selected marker from View");
        WaitUntil("Delete removes the marker picked in the list", [markers] {
            return FrmMain->Geolith1->Markers()->Count() == markers - 1;
        });
        const std::string box = BoxTitle();
        for (int i = 0; i < 13; ++i) {
            ChooseMenu("Markers", "Delete selected marker from View");
            WaitForXWindow(box);
            FX.Key("Return");
            WaitForNoXWindow(box);
        }
        WaitUntil("each delete is logged", [] {
            TStrings& lines = FrmEvent->MmEvents->Lines();
            return lines.Count() >= 14 && lines.Strings(lines.Count() - 1) == "DeleteMarker , ID :1";
        });
        Shoot("event-viewer");
        bool follows = FUi.Ask([] {
            TMemo* memo = FrmEvent->MmEvents;
            return memo->SelStart() == static_cast<int>(memo->Text().size());
        });
        Check(follows, "the event viewer does not follow its newest line");
        CloseWindow(FrmEvent);
    }

    // Opens a window that stays beside the main window, and moves it to the
    // screen's bottom right corner, off the main window's menu bar.
    void OpenToolWindow(const std::string& menu, const std::string& item, TCustomForm* form)
    {
        ChooseMenu(menu, item);
        WaitUntil(item + " shows its window", [form] { return form->Visible(); });
        auto window = XWindowTitled(FUi.Ask([form] { return form->Caption(); }));
        Check(window.has_value(), "no window for " + item);
        TPoint screen = FX.ScreenSize();
        FX.Move(window->Id, screen.X - window->Bounds.Width(), screen.Y - window->Bounds.Height());
        WaitUntil(item + " moves", [form, screen] { return form->BoundsRect().Right >= screen.X - 8; });
    }

    // The centre of the first marker drawn in a colour on the map, found in the screen's pixels.
    // The page draws after a pan when it gets round to it, later on a busy machine: the
    // screen is looked at again until the marker shows or the step's patience runs out.
    TPoint MarkerOnScreen(std::uint32_t colour)
    {
        TRect map = ScreenRect(FrmMain->Geolith1);
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        for (;;) {
            TShot shot = FX.Grab(map);
            long sumX = 0, sumY = 0, count = 0;
            for (int y = 0; y < map.Height(); ++y)
                for (int x = 0; x < map.Width(); ++x)
                    if (shot.Pixels[static_cast<std::size_t>(y * map.Width() + x)] == colour) {
                        sumX += x;
                        sumY += y;
                        ++count;
                    }
            if (count > 0)
                return {map.Left + static_cast<int>(sumX / count), map.Top + static_cast<int>(sumY / count)};
            if (std::chrono::steady_clock::now() >= deadline)
                Check(false, "no marker drawn in the colour looked for; the event log ends with: " + LastLogLines(3) +
                                 PageMarkers());
            std::this_thread::sleep_for(100ms);
        }
    }

    // The page colours each marker by the order the markers were made in, and earlier steps
    // make and remove markers, so a marker's colour is asked of the page: the colour of the
    // marker of that title the page draws on top (the highest z-index, the last made among equals),
    // which is the one a person sees and clicks where markers of one title lie over each other.
    std::uint32_t PageMarkerColour(const std::string& title)
    {
        std::string colour = FUi.Ask([&title] {
            return FrmMain->Geolith1->WebBrowser()
                ->ExecScript("(function () { var top = null; __standin.state().markers.forEach(function (m) {"
                             " var z = Number(m.zIndex) || 0;"
                             " if (m.title === '" + title + "' && m.visible && (!top || z >= top.z)) top = { z: z, colour: m.colour };"
                             " }); return top ? top.colour : ''; })()")
                .Value;
        });
        std::erase(colour, '"');  // the page's answer comes as a JSON string
        Check(colour.size() == 7 && colour[0] == '#', "the page gives " + title + " no colour: " + colour + PageMarkers());
        return static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
    }

    // What the page holds: its maps and each marker's title, colour and whether it is shown, for
    // a failure's message.
    std::string PageMarkers()
    {
        return "; the page holds " + FUi.Ask([] {
            return FrmMain->Geolith1->WebBrowser()
                ->ExecScript("(function () { var s = __standin.state(); return s.maps + ' map(s), markers ' +"
                             " JSON.stringify(s.markers.map(function (m) { return [m.title, m.colour, m.visible, m.zIndex]; })); })()")
                .Value;
        });
    }

    std::string LastLogLines(int count)
    {
        return FUi.Ask([count] {
            TStrings& lines = FrmEvent->MmEvents->Lines();
            std::string last;
            for (int i = std::max(0, lines.Count() - count); i < lines.Count(); ++i) last += lines.Strings(i) + " | ";
            return last;
        });
    }

    int LogCount()
    {
        return FUi.Ask([] { return FrmEvent->MmEvents->Lines().Count(); });
    }

    // Waits for a line of the event log, after the first `from` lines, that starts with start.
    std::string WaitForLog(int from, const std::string& start)
    {
        std::string found;
        WaitUntil("the event viewer shows \"" + start + "\"", [&] {
            TStrings& lines = FrmEvent->MmEvents->Lines();
            for (int i = from; i < lines.Count(); ++i)
                if (lines.Strings(i).starts_with(start)) {
                    found = lines.Strings(i);
                    return true;
                }
            return false;
        });
        return found;
    }

    void MapAnswersTheMouse()
    {
        OpenToolWindow("Options", "Show Events", FrmEvent);
        TRect map = ScreenRect(FrmMain->Geolith1);
        TPoint empty{map.Left + map.Width() / 4, map.Top + map.Height() * 3 / 4};

        int from = LogCount();
        FX.Click(empty);
        std::string line = WaitForLog(from, "LeftClick , Lat : ");
        WaitUntil("a map click fills the position edits", [] { return FrmMain->ELatitude->Text() != "38.920346"; });

        from = LogCount();
        FX.Click(empty, 3);
        WaitForLog(from, "RightClick , Lat : ");

        from = LogCount();
        FX.Drag(empty, {empty.X + 80, empty.Y - 40});
        WaitForLog(from, "MapMoveStart , Lat : ");
        WaitForLog(from, "MapMoveEnd , Lat : ");
        Shoot("map-dragged");

        const std::uint32_t HeadOfficeColour = PageMarkerColour("Head office");
        TPoint marker = MarkerOnScreen(HeadOfficeColour);
        from = LogCount();
        FX.Click(marker);
        // Earlier steps make markers of their own, one of them titled as this one may be: the
        // click names the marker the page drew on top, whichever of them that is.
        const std::string clicked = WaitForLog(from, "MarkerLeftClick , Title :Head office, IdMarker :");
        const int id = std::stoi(clicked.substr(clicked.rfind(':') + 1));
        // The click is logged first; the marker is chosen once the page has shown its place.
        WaitUntil("a marker click selects it for deleting", [id] { return FrmMain->DeleteMarker == id; });

        double before = FUi.Ask([id] { return FrmMain->Geolith1->Markers()->Items(id)->Latitude(); });
        from = LogCount();
        FX.Drag(marker, {marker.X + 60, marker.Y + 50});
        WaitForLog(from, "MarkerDragStart , Lat : ");
        WaitForLog(from, "MarkerDragEnd , Lat : ");
        WaitUntil("the dragged marker keeps its new place",
                  [before, id] { return FrmMain->Geolith1->Markers()->Items(id)->Latitude() < before; });
        // The page draws the dropped marker when it gets round to it, later on a busy machine.
        const auto atDrop = [&](TPoint p) { return std::abs(p.X - (marker.X + 60)) <= 3 && std::abs(p.Y - (marker.Y + 50)) <= 3; };
        TPoint moved = MarkerOnScreen(HeadOfficeColour);
        for (auto deadline = std::chrono::steady_clock::now() + Patience; !atDrop(moved) && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(50ms);
            moved = MarkerOnScreen(HeadOfficeColour);
        }
        Shoot("marker-dragged");
        Check(atDrop(moved), "the marker is not drawn where it was dropped");
        // The position edits follow the marker to its new place (its info window with them).
        const double dropped = FUi.Ask([id] { return FrmMain->Geolith1->Markers()->Items(id)->Latitude(); });
        // To six places, shown whole: the page's place carries a dozen digits more.
        for (TEdit* edit : {FrmMain->ELatitude, FrmMain->ELongitude}) {
            const std::string shown = TextOf(edit);
            const size_t point = shown.find('.');
            Check(point == std::string::npos || shown.size() - point - 1 <= 6, "a position edit reads " + shown);
            Check(EndsInItsBox(edit), "a position edit cuts " + shown);
        }
        Check(std::abs(std::stod(TextOf(FrmMain->ELatitude)) - dropped) < 0.6e-6,
              "the latitude edit reads " + TextOf(FrmMain->ELatitude) + " after the drag");
        CloseWindow(FrmEvent);
    }

    // Whether an edit's text ends inside its box: its last character, as wide as its
    // characters are on average, stops short of the box's right side.
    bool EndsInItsBox(TEdit* edit)
    {
        return FUi.Ask([edit] {
            const int length = static_cast<int>(edit->Text().size());
            if (length < 2) return true;
            TRect text;
            edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
            const int first = static_cast<short>(edit->Perform(EM_POSFROMCHAR, 0, 0) & 0xFFFF);
            const int last = static_cast<short>(edit->Perform(EM_POSFROMCHAR, length - 1, 0) & 0xFFFF);
            return first >= text.Left && last + (last - first) / (length - 1) <= text.Right;
        });
    }

    // CSV2Grid: the path typed into the file dialog's location, then Enter.
    void LoadCsvIntoGrid(const std::string& path, int rows)
    {
        FX.Click(Centre(FrmGrid1->Button2));
        EnterPathInFileDialog("Open", path);
        // A grid holding what was not exported (the last run's results) is replaced only when the user agrees.
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!FUi.Ask([rows] { return FrmGrid1->GridRowCount() == rows; })) {
            if (XWindowTitled("Confirm")) {
                Shoot("grid-load-question");
                FX.Key("y");
                WaitForNoXWindow("Confirm");
            }
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the CSV does not fill the grid");
            std::this_thread::sleep_for(50ms);
        }
    }

    static TPoint CentreOf(const xinput::TXWindow& window)
    {
        return {(window.Bounds.Left + window.Bounds.Right) / 2, (window.Bounds.Top + window.Bounds.Bottom) / 2};
    }

    TPoint MainWindowCentre()
    {
        auto main = XWindowTitled(FUi.Ask([] { return FrmMain->Caption(); }));
        Check(main.has_value(), "the main window is not on the screen");
        return CentreOf(*main);
    }

    void ReplaceText(TControl* edit, const std::string& text)
    {
        FX.Click(Centre(edit));
        FX.Chord("Control_L", "a");
        FX.Type(text);
    }

    static void WriteText(const std::string& name, const std::string& text)
    {
        std::ofstream(name, std::ios::binary) << text;
    }

    static std::string ReadText(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Where the map's centre lies: a click there, read back from the event log.
    // What the page answers to a script, without the quotes of a JSON string.
    static std::string PageAnswer(const std::string& script)
    {
        std::string answer = FrmMain->Geolith1->WebBrowser()->ExecScript(script).Value;
        std::erase(answer, '"');
        return answer;
    }

    // The map's centre as the page holds it, asked on the program's thread.
    static std::pair<double, double> PageCentre()
    {
        std::istringstream centre(PageAnswer("(function () { var c = __standin.state().center; return c.lat + ' ' + c.lng; })()"));
        double lat = 0, lng = 0;
        centre >> lat >> lng;
        return {lat, lng};
    }

    std::pair<double, double> MapCentre()
    {
        TRect map = ScreenRect(FrmMain->Geolith1);
        const int from = LogCount();
        FX.Click({map.Left + map.Width() / 2, map.Top + map.Height() / 2});
        const std::string line = WaitForLog(from, "LeftClick , Lat : ");
        const size_t lng = line.find("Long :");
        return {std::stod(line.substr(std::string("LeftClick , Lat : ").size())), std::stod(line.substr(lng + 6))};
    }

    std::string BoxTitle() { return FUi.Ask([] { return Application->Title(); }); }

    void SecondaryWindowsOverTheMain()
    {
        const TPoint main = MainWindowCentre();
        struct TWindowItem {
            const char* Menu;
            const char* Item;
            TCustomForm* Form;
        };
        for (const TWindowItem& w : {TWindowItem{"Options", "Show Events", FrmEvent}, {"Options", "Show Markers", FrmMarkers},
                                     {"Options", "Show Languages", FrmLanguages}, {"Controls", "Custom Pan Control", FrmCustomPan},
                                     {"Markers", "Add marker at Lat/Lon", FrmMarker}}) {
            TCustomForm* form = w.Form;
            ChooseMenu(w.Menu, w.Item);
            WaitUntil(std::string(w.Item) + " shows its window", [form] { return form->Visible(); });
            const std::string caption = FUi.Ask([form] { return form->Caption(); });
            auto window = std::optional(WaitForXWindow(caption));
            Shoot("over-main-" + caption);
            const TPoint centre = CentreOf(*window);
            const std::string place = "the " + caption + " window opens at " + std::to_string(window->Bounds.Left) +
                                      "," + std::to_string(window->Bounds.Top);
            if (form == FrmMarkers || form == FrmCustomPan) {
                // Their pans put a place at the map's centre: they open over the main window, beside it.
                const TRect map = ScreenRect(FrmMain->Geolith1);
                const TPoint mapCentre{(map.Left + map.Right) / 2, (map.Top + map.Bottom) / 2};
                const TRect& r = window->Bounds;
                Check(std::abs(centre.Y - main.Y) < 40 && r.Left < map.Right && map.Left < r.Right,
                      place + ", not over the main window");
                Check(!r.Contains(mapCentre), place + ", over the map's centre " + std::to_string(mapCentre.X) + "," +
                                                  std::to_string(mapCentre.Y));
            } else {
                Check(std::abs(centre.X - main.X) < 40 && std::abs(centre.Y - main.Y) < 40,
                      place + ", not over the main window");
            }
            FX.MoveTo(centre);
            FX.Key("Escape");
            WaitUntil("Esc closes the " + caption + " window", [form] { return !form->Visible(); });
            // No window manager hands the keyboard on: the program gives it back to the
            // main window, wherever the pointer rests.
            FX.MoveTo({2, 2});
            WaitForKeyboardIn(FrmMain);
        }
    }

    void AccessKeysAreUnique()
    {
        const std::string clashes = FUi.Ask([] {
            std::string found;
            std::function<void(TMenuItem*)> walk = [&](TMenuItem* menu) {
                std::map<char, std::string> seen;
                for (int i = 0; i < menu->Count(); ++i) {
                    const std::string caption = menu->Items(i)->Caption();
                    const size_t amp = caption.find('&');
                    if (amp != std::string::npos && amp + 1 < caption.size()) {
                        const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
                        if (seen.count(key)) found += " \"" + seen[key] + "\" and \"" + caption + "\";";
                        seen[key] = caption;
                    }
                    walk(menu->Items(i));
                }
            };
            walk(FrmMain->MainMenu1->Items());
            return found;
        });
        Check(clashes.empty(), "access keys shared by" + clashes);
        // Alt+M, L reaches Load markers: its file dialog opens; Alt+M, T the marker properties.
        OpenMenuByKey("m", "Markers");
        FX.Key("l");
        WaitForXWindow("Open");
        Shoot("markers-load-by-key");
        FX.Key("Escape");
        WaitForNoXWindow("Open");
        OpenMenuByKey("m", "Markers");
        FX.Key("t");
        WaitUntil("Alt+M, T shows the marker properties", [] { return FrmMarker->Visible(); });
        FX.Key("Escape");
        WaitUntil("Esc closes the marker properties", [] { return !FrmMarker->Visible(); });
    }

    void EnterAndEscape()
    {
        // The longitude taken by Enter alone (no field left): the map's centre is there.
        ReplaceText(FrmMain->ELatitude, "45.5");
        ReplaceText(FrmMain->ELongitude, "7.25");
        FX.Key("Return");
        auto [lat, lng] = MapCentre();
        Check(std::abs(lat - 45.5) < 0.05 && std::abs(lng - 7.25) < 0.05,
              "Enter in Longitude did not pan: the centre is " + std::to_string(lat) + ", " + std::to_string(lng));
        // Enter in the address box geocodes and pans: 7 Main Street lies at 57.25, 7.5.
        ReplaceText(FrmMain->EAddress, "7 Main Street");
        FX.Key("Return");
        // The service answers in its own time; the page's centre shows when it has.
        WaitUntil("the map pans to the address", [this] {
            const auto [pageLat, pageLng] = PageCentre();
            return std::abs(pageLat - 57.25) < 0.05 && std::abs(pageLng - 7.5) < 0.05;
        });
        Shoot("address-by-enter");
        std::tie(lat, lng) = MapCentre();
        Check(std::abs(lat - 57.25) < 0.05 && std::abs(lng - 7.5) < 0.05,
              "Enter in the address box did not pan: the centre is " + std::to_string(lat) + ", " + std::to_string(lng));

        ChooseMenu("Help", "About");
        WaitUntil("the about box shows", [] { return FrmAboutBox->Visible(); });
        FX.Key("Escape");
        WaitUntil("Esc closes the about box", [] { return !FrmAboutBox->Visible(); });
        // The address box is wide enough for its whole title beside a title
        // bar's buttons (about 250 pixels under a window manager); Esc cancels it.
        ChooseMenu("Markers", "Add marker at Address");
        const xinput::TXWindow lookup = WaitForXWindow("Lookup address");
        Shoot("lookup-address");
        Check(lookup.Bounds.Width() >= 250, "the Lookup address box is " + std::to_string(lookup.Bounds.Width()) + " wide");
        FX.Key("Escape");
        WaitForNoXWindow("Lookup address");
        // The geocoding notes, then the grid window: Esc closes each.
        ChooseMenu("Tools", "Geocode");
        WaitUntil("the notes window shows", [] { return FrmMsg && FrmMsg->Visible() && FrmMsg->Modal(); });
        WaitForKeyboardIn(FrmMsg);
        FX.Key("Escape");
        WaitUntil("Esc closes the notes and the grid window follows", [] { return FrmGrid1 && FrmGrid1->Visible(); });
        WaitForKeyboardIn(FrmGrid1);
        (void)CloseGrid([&] { FX.Key("Escape"); });
    }

    // The merge's output on a file system with no room left: the old output
    // stays as it was, the error is told, and the program goes on.
    void MergeOnAFullDisk()
    {
        const std::string disk = FFolder + "/small-disk";
        std::filesystem::create_directories(disk);
        if (std::system(("mount -t tmpfs -o size=64k tmpfs " + disk + " 2>/dev/null").c_str()) != 0) {
            Check(::geteuid() != 0, "no small tmpfs could be mounted at " + disk);
            std::cerr << "xinput: skipped the full disk: mounting a tmpfs needs root\n";
            return;
        }
        const rtl::ScopeExit unmount([&] { (void)std::system(("umount " + disk).c_str()); });
        const std::string output = disk + "/merged.csv";
        const std::string old = "Old;1;2;;-1;-1;-1;0;-1;0;\r\n";
        WriteText(output, old);
        {
            std::ofstream fill(disk + "/fill", std::ios::binary);
            const std::string block(1024, 'x');
            while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {}
            fill.clear();
            while (fill.put('x') && fill.flush()) {}
        }
        std::string base;
        for (int i = 0; i < 200; ++i) base += "Base " + std::to_string(i) + ";1;2;;-1;-1;-1;0;-1;0;\r\n";
        WriteText(FFolder + "/base.csv", base);

        ChooseMenu("Markers", "MergeMarkerFiles");
        WaitUntil("the merge window shows", [] { return frmmerge && frmmerge->Visible() && frmmerge->Modal(); });
        ReplaceText(frmmerge->Memo1, FFolder + "/base.csv");
        ReplaceText(frmmerge->QuillEdit1, output);
        FX.Key("Return");  // Merge Files is the default button
        // The old output is replaced only when the user agrees.
        WaitForXWindow("Confirm");
        Shoot("merge-replace-question");
        FX.Key("y");
        WaitForNoXWindow("Confirm");
        const std::string box = BoxTitle();
        WaitForXWindow(box);
        Shoot("merge-full-disk");
        FX.Key("Return");
        WaitForNoXWindow(box);
        Check(FUi.Ask([] { return frmmerge && frmmerge->Visible(); }), "the merge window closed after the failure");
        Check(ReadText(output) == old, "the old output was changed: " + ReadText(output).substr(0, 80));
        for (auto& entry : std::filesystem::directory_iterator(disk))
            Check(entry.path().filename() == "fill" || entry.path().filename() == "merged.csv",
                  "the failed merge left " + entry.path().string());
        FX.Key("Escape");
        WaitUntil("Esc closes the merge window", [] { return !frmmerge || !frmmerge->Visible(); });
    }

    // Requests the service refuses, a service that does not answer, and a
    // wider file loaded after a first run.
    void GeocoderFailures()
    {
        WriteText(FFolder + "/small.csv", "Name,Address\r\nOffice 1,1 Main Street\r\nOffice 2,2 Main Street\r\n");
        WriteText(FFolder + "/wide.csv",
                  "Name,Address,Phone,Note\r\nA,1 Broken Road,555-1,first\r\nB,2 Broken Road,555-2,second\r\n"
                  "C,3 Broken Road,555-3,third\r\nD,4 Broken Road,555-4,fourth\r\n");
        const std::string old = "Old;1;2;;-1;-1;-1;0;-1;0;\r\n";
        WriteText(FFolder + "/wide-markers.csv", old);
        const std::string box = BoxTitle();

        OpenMenuByKey("t", "Tools");
        FX.Key("Return");
        WaitUntil("Alt+T, Enter shows the notes", [] { return FrmMsg && FrmMsg->Visible() && FrmMsg->Modal(); });
        FX.Key("Escape");
        WaitUntil("the grid window follows the notes", [] { return FrmGrid1 && FrmGrid1->Visible(); });
        // The marker file is proposed among the marker files, then beside the file loaded.
        const std::string markerFolder = FUi.Ask([] { return IncludeTrailingPathDelimiter(Settings().opt3); });
        Check(TextOf(FrmGrid1->QuillEdit4) == markerFolder + "vistra.csv",
              "SaveAs starts as " + TextOf(FrmGrid1->QuillEdit4));

        LoadCsvIntoGrid(FFolder + "/small.csv", 3);
        Check(TextOf(FrmGrid1->QuillEdit4) == FFolder + "/small-markers.csv",
              "SaveAs does not follow the loaded file: " + TextOf(FrmGrid1->QuillEdit4));
        ReplaceText(FrmGrid1->QuillEdit2, "1");  // the first row under the heading, typed
        FX.Key("Return");  // Start Geocoder is the default button
        WaitForXWindow(box);
        FX.Key("Return");
        WaitForNoXWindow(box);
        Check(FUi.Ask([] { return FrmGrid1->ResultColumn(); }) == 2, "the first run's results are not beside the file");

        // A wider file: the next run's results go right of its columns, never over them.
        LoadCsvIntoGrid(FFolder + "/wide.csv", 5);
        Check(TextOf(FrmGrid1->QuillEdit3) == "4", "EndRow after loading 4 addresses is " + TextOf(FrmGrid1->QuillEdit3));
        ReplaceText(FrmGrid1->QuillEdit3, "all");
        FX.Key("Return");
        WaitForXWindow("Warning");  // the first three requests failed: go on?
        Shoot("geocoder-failing-question");
        FX.Key("Escape");
        WaitForXWindow(box);
        Shoot("geocoder-nothing-geocoded");
        FX.Key("Return");
        WaitForNoXWindow(box);
        const std::string failed = FUi.Ask([] { return FrmGrid1->StatusText(); });
        Check(failed == "Failed: 0 of 3 rows geocoded, 0 not found, 3 failed", "the status bar ends with " + failed);
        Check(FUi.Ask([] { return FrmGrid1->ResultColumn(); }) == 4, "the run over a wider file wrote into its columns");
        Check(FUi.Ask([] { return FrmGrid1->GridCell(2, 1) + "|" + FrmGrid1->GridCell(4, 1); }) == "555-1|failed",
              "the wide file's row 1 reads " + FUi.Ask([] { return FrmGrid1->GridCell(2, 1) + "|" + FrmGrid1->GridCell(4, 1); }));
        Check(ReadText(FFolder + "/wide-markers.csv") == old, "a run with nothing geocoded replaced the marker file");

        // No answer at all: the service closes every connection.
        FStandin.Server().SetMode(net::testing::LoopbackMode::CloseAtOnce);
        const rtl::ScopeExit answerAgain([&] { FStandin.Server().SetMode(net::testing::LoopbackMode::Answer); });
        // A range that leaves the last address out says so before it starts: No starts nothing and
        // puts the focus on EndRow; Yes runs the rows asked for.
        ReplaceText(FrmGrid1->QuillEdit3, "3");
        FX.Key("Return");
        WaitForXWindow("Confirm");
        Shoot("geocoder-rows-left-out");
        FX.Key("n");
        WaitForNoXWindow("Confirm");
        WaitUntil("EndRow has the focus", [] { return FrmGrid1->QuillEdit3->Focused(); });
        Check(FUi.Ask([] { return FrmGrid1->StatusText(); }) == failed, "a run declined started");
        FX.Key("Return");
        WaitForXWindow("Confirm");
        FX.Key("y");
        WaitForNoXWindow("Confirm");
        WaitForXWindow(box);
        Shoot("geocoder-no-answer");
        FX.Key("Return");
        WaitForNoXWindow(box);
        const std::string silent = FUi.Ask([] { return FrmGrid1->StatusText(); });
        Check(silent == "Failed: 0 of 3 rows geocoded, 0 not found, 3 failed", "the status bar ends with " + silent);
        (void)CloseGrid([&] { FX.Key("Escape"); });
    }

    // The geocoder form refuses a range of no rows or the row above the grid's
    // first, says where Help's page is when no browser starts, and the single
    // lookup names the address and why it failed.
    void GeocoderFormChecks()
    {
        const std::string box = BoxTitle();
        OpenMenuByKey("t", "Tools");
        FX.Key("Return");
        WaitUntil("the notes show", [] { return FrmMsg && FrmMsg->Visible() && FrmMsg->Modal(); });
        FX.Key("Escape");
        WaitUntil("the grid window follows the notes", [] { return FrmGrid1 && FrmGrid1->Visible(); });
        const std::string output = FFolder + "/rows-markers.csv";
        WriteText(output, "Old;1;2;;-1;-1;-1;0;-1;0;\r\n");
        ReplaceText(FrmGrid1->QuillEdit4, output);
        // Each refusal names its field and puts the focus there.
        for (const auto& [start, end, field] : {std::tuple{"-1", "3", FrmGrid1->QuillEdit2},
                                                {"abc", "3", FrmGrid1->QuillEdit2},
                                                {"3", "2", FrmGrid1->QuillEdit3}}) {
            ReplaceText(FrmGrid1->QuillEdit2, start);
            ReplaceText(FrmGrid1->QuillEdit3, end);
            FX.Key("Return");  // Start Geocoder is the default button
            WaitForXWindow("Error");
            Shoot(std::string("geocoder-rows-") + start + "-" + end);
            FX.Key("Return");
            WaitForNoXWindow("Error");
            Check(FUi.Ask([] { return FrmGrid1->StatusText(); }) == "...", "the run over rows " + std::string(start) +
                                                                                  " to " + end + " started");
            WaitUntil("the refused field has the focus", [f = field] { return f->Focused(); });
        }
        Check(ReadText(output) == "Old;1;2;;-1;-1;-1;0;-1;0;\r\n", "a refused run changed the marker file");
        // Help with no browser to start: a box names the page.
        FUi.Ask([] {
            ui::SetShellOpenHandler([](const std::string&) { return false; });
            return 0;
        });
        const rtl::ScopeExit browserAgain([&] {
            FUi.Ask([] {
                ui::SetShellOpenHandler(nullptr);
                return 0;
            });
        });
        FX.Click(Centre(FrmGrid1->Button6));
        WaitForXWindow(box);
        Shoot("geocoder-help-no-browser");
        FX.Key("Return");
        WaitForNoXWindow(box);
        (void)CloseGrid([&] { FX.Key("Escape"); });

        // Markers > Add marker at Address with no answer from the service: the box names the address and why.
        FStandin.Server().SetMode(net::testing::LoopbackMode::CloseAtOnce);
        const rtl::ScopeExit answerAgain([&] { FStandin.Server().SetMode(net::testing::LoopbackMode::Answer); });
        const int before = MarkerCount();
        ChooseMenu("Markers", "Add marker at Address");
        WaitForXWindow("Lookup address");
        FX.Type("1600 Main Street, Lawrence");
        FX.Key("Return");
        const xinput::TXWindow lookup = WaitForXWindow(box);
        Shoot("lookup-no-answer");
        // Its reason wraps into even lines: the last is no lone word.
        std::vector<int> bands = DarkBandWidths(FX.Grab(lookup.Bounds));
        Check(bands.size() >= 4, "the lookup's box shows " + std::to_string(bands.size()) + " bands of text");
        Check(bands[bands.size() - 2] * 2 >= bands[bands.size() - 3], "the lookup's last line is much shorter than the one before");
        FX.Key("Return");
        WaitForNoXWindow(box);
        Check(MarkerCount() == before, "a failed lookup added a marker");

        // Go to Address with no answer: under the window's own line, the address and what failed.
        FX.Click(Centre(FrmMain->EAddress));
        FX.Chord("Control_L", "a");
        FX.Type("12 Nowhere Lane");
        FX.Click(Centre(FrmMain->BGoToAddress));
        const xinput::TXWindow go = WaitForXWindow(box);
        Shoot("go-to-address-no-answer");
        Check(DarkBandWidths(FX.Grab(go.Bounds)).size() >= 4, "the Go to Address box does not say what failed");
        FX.Key("Return");
        WaitForNoXWindow(box);
    }

    // Boxes opened on the program's thread a moment after they are asked for,
    // so that the driver answers them through X.
    std::vector<std::unique_ptr<TTimer>> FBoxTimers;
    void OpenBoxSoon(std::function<int()> open, std::atomic<int>& answer)
    {
        FUi.Ask([&, open] {
            auto timer = std::make_unique<TTimer>(nullptr);
            TTimer* t = timer.get();
            t->SetInterval(50);
            t->OnTimer = [t, open, &answer](TObject*) {
                t->SetEnabled(false);
                answer = open();
            };
            FBoxTimers.push_back(std::move(timer));
            return 0;
        });
    }

    // The dark pixels of each band of rows that holds some, as widths: the
    // lines of a box's text, then its buttons' labels.
    static std::vector<int> DarkBandWidths(const TShot& shot)
    {
        std::vector<int> widths;
        bool inBand = false;
        for (int y = 0; y < shot.Area.Height(); ++y) {
            int left = shot.Area.Width(), right = -1;
            for (int x = 0; x < shot.Area.Width(); ++x) {
                const TColor c = shot.ColorAt(x, y);
                if ((c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            if (right < 0) {
                inBand = false;
                continue;
            }
            if (!inBand) widths.push_back(0);
            inBand = true;
            widths.back() = std::max(widths.back(), right - left + 1);
        }
        return widths;
    }

    void MessageBoxKeys()
    {
        const rtl::ScopeExit dropTimers([&] { FUi.Ask([&] { FBoxTimers.clear(); return 0; }); });
        for (const auto& [key, want] : {std::pair{"n", mrNo}, {"c", mrCancel}, {"y", mrYes}}) {
            std::atomic<int> answer{-1};
            OpenBoxSoon([] { return MessageDlg("Save the markers first?", mtConfirmation,
                                               TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0); }, answer);
            WaitForXWindow("Confirm");
            if (std::string(key) == "n") Shoot("message-box-keys");
            FX.Key(key);
            WaitForNoXWindow("Confirm");
            WaitUntil("the box answers", [&] { return answer != -1; });
            Check(answer == want, std::string("the key ") + key + " answered " + std::to_string(answer.load()));
        }
        // A text a little longer than a line: two even lines, not one long line and a word or two alone.
        std::atomic<int> shown{-1};
        const std::string box = BoxTitle();
        OpenBoxSoon([] {
            ShowMessage("Marker file line 2: the line has 0 of the 10 fields of a marker, each ended by \";\".");
            return 1;
        }, shown);
        const xinput::TXWindow window = WaitForXWindow(box);
        Shoot("message-box-wrapped");
        std::vector<int> bands = DarkBandWidths(FX.Grab(window.Bounds));
        Check(bands.size() >= 3, "the box shows " + std::to_string(bands.size()) + " bands of text");
        bands.pop_back();  // the OK button's label
        std::string widths;
        for (int w : bands) widths += " " + std::to_string(w);
        Check(bands.back() * 2 >= bands.front(), "the box's last line is much shorter than its first:" + widths);
        FX.Key("Return");
        WaitForNoXWindow(box);
        WaitUntil("the box closes", [&] { return shown != -1; });
    }

    int MarkerCount() { return FUi.Ask([] { return FrmMain->Geolith1->Markers()->Count(); }); }

    // Waits until the marker properties have made the marker that brings the map to count markers
    // and have said so. The count alone is not the end of the window's work: adding a marker tells
    // the page while events go on being handled, and a question answered then finds the marker
    // counted but the window's button and line not yet changed.
    void WaitForMarkerMade(const std::string& what, int count)
    {
        const std::string said = "(" + std::to_string(count) + (count == 1 ? " marker" : " markers") + " on the map)";
        WaitUntil(what, [&] {
            return FrmMain->Geolith1->Markers()->Count() == count &&
                   FrmMarker->LCreated->Caption().find(said) != std::string::npos;
        });
    }

    void MarkerWindowChecks()
    {
        ChooseMenu("Markers", "Add marker at Lat/Lon");
        WaitUntil("the marker properties show", [] { return FrmMarker->Visible(); });
        WaitForKeyboardIn(FrmMarker);
        // Opened again, the title waits chosen whole: what is typed replaces the last one.
        FX.Type("Second");
        Check(TextOf(FrmMarker->EMText) == "Second", "typing after the second opening gave the title \"" +
                                                         TextOf(FrmMarker->EMText) + "\"");
        // Leaving the image field shows the address the marker will be given: the
        // bare name of an icon in the icon folder becomes that file's address.
        const std::string image = TextOf(FrmMarker->EIcon);
        FX.Click(Centre(FrmMarker->EIcon));
        FX.Key("Tab");
        const std::string address = "/Files/MarkerFiles/" + image;
        WaitUntil("leaving the image field shows the icon's address", [&] {
            const std::string shown = FrmMarker->EIcon->Text();
            return shown.rfind("file:///", 0) == 0 && shown.size() > address.size() &&
                   shown.compare(shown.size() - address.size(), address.size(), address) == 0;
        });
        // The image the window proposes is there to be shown: the map would show no marker otherwise.
        const std::string imageFile = TextOf(FrmMarker->EIcon).substr(std::string("file://").size());
        Check(std::filesystem::is_regular_file(imageFile), "the proposed image " + imageFile + " is not there");
        const int before = MarkerCount();
        const std::string box = BoxTitle();
        const std::string mainLatitude = TextOf(FrmMain->ELatitude);
        // A z-index of its own, which the marker file keeps (see the end of the run).
        FX.Click(Centre(FrmMarker->EZindex));
        FX.Key("End");
        for (int i = 0; i < 4; ++i) FX.Key("BackSpace");
        FX.Type("5");
        WaitUntil("the z-index typed reaches its field", [] { return FrmMarker->EZindex->Text() == "5"; });
        ReplaceText(FrmMarker->ELatitude, "200");
        FX.Key("Return");
        WaitForXWindow(box);
        Shoot("marker-latitude-200");
        FX.Key("Return");
        WaitForNoXWindow(box);
        Check(MarkerCount() == before, "a latitude of 200 made a marker");
        // The keyboard is back in the field in error, its text chosen.
        WaitForKeyboardIn(FrmMarker);
        FX.Type("45.25");
        Check(TextOf(FrmMarker->ELatitude) == "45.25", "after the message, typing gave the latitude \"" +
                                                           TextOf(FrmMarker->ELatitude) + "\"");
        Check(TextOf(FrmMain->ELatitude) == mainLatitude, "after the message, the keys went to the main window");
        FX.Key("Return");
        WaitForMarkerMade("Enter creates the marker", before + 1);
        // The marker made stays when the window goes: the button that closes it says so.
        Check(TextOf(FrmMarker->BitBtn1) == "Close", "after Create the window's button reads " + TextOf(FrmMarker->BitBtn1));
        // The window says what it made, the marker counted among those on the map.
        const std::string said = TextOf(FrmMarker->LCreated);
        Check(said.starts_with("Marker \"" + TextOf(FrmMarker->EMText) + "\" created at 45.25, ") &&
                  said.find("(" + std::to_string(before + 1) + " markers on the map)") != std::string::npos,
              "after Create the window said \"" + said + "\"");
        // More Enters and a click on the greyed button, as fast as they come, make no second marker.
        FX.Key("Return");
        FX.Key("Return");
        FX.Click(Centre(FrmMarker->BCreateMarker));
        FX.Key("Return");
        Shoot("marker-created-by-enter");
        Check(MarkerCount() == before + 1, "a second Enter made the same marker again");
        Check(!FUi.Ask([] { return FrmMarker->BCreateMarker->Enabled(); }), "Create Marker is offered for the same marker");
        FX.Key("Escape");
        WaitUntil("Esc closes the marker properties", [] { return !FrmMarker->Visible(); });

        // Opened again, it is for a new marker: no old title, and Enter creates it.
        ChooseMenu("Markers", "Add marker at Lat/Lon");
        WaitUntil("the marker properties show again", [] { return FrmMarker->Visible(); });
        WaitForKeyboardIn(FrmMarker);
        Shoot("marker-properties-reopened");
        Check(TextOf(FrmMarker->EMText) == "...", "reopened with the title \"" + TextOf(FrmMarker->EMText) + "\"");
        Check(FUi.Ask([] { return FrmMarker->BCreateMarker->Enabled(); }), "reopened with Create Marker greyed");
        Check(TextOf(FrmMarker->LCreated).empty(), "reopened still saying \"" + TextOf(FrmMarker->LCreated) + "\"");
        Check(TextOf(FrmMarker->BitBtn1) == "Cancel", "reopened with its button reading " + TextOf(FrmMarker->BitBtn1));
        FX.Type("Third");
        FX.Key("Return");
        WaitForMarkerMade("Enter creates the marker after reopening", before + 2);
        FX.Key("Escape");
        WaitUntil("Esc closes the marker properties", [] { return !FrmMarker->Visible(); });
    }

    // Pans the map by its position edits, as a person types a place, and waits until the page is there.
    void PanByTheEdits(double latitude, double longitude)
    {
        ReplaceText(FrmMain->ELatitude, FloatToStr(latitude));
        ReplaceText(FrmMain->ELongitude, FloatToStr(longitude));
        FX.Key("Tab");
        WaitUntil("the map pans to the place typed", [latitude, longitude] {
            const auto [lat, lng] = PageCentre();
            return std::abs(lat - latitude) < 1e-3 && std::abs(lng - longitude) < 1e-3;
        });
    }

    void MapKeysAndLeaving()
    {
        // The map's centre is taken where no marker or info window lies over it.
        PanByTheEdits(12.5, -30.25);
        TRect map = ScreenRect(FrmMain->Geolith1);
        const TPoint inside{map.Left + map.Width() / 2, map.Top + map.Height() / 2};
        const TPoint below{inside.X, map.Bottom + 12};
        // Entering the map is logged where the pointer entered it, and a
        // pointer resting there makes no stream of the same move.
        FX.MoveTo(below);
        const int entering = LogCount();
        FX.MoveTo(inside);
        const std::string enter = WaitForLog(entering, "MouseEnter , Lat : ");
        Check(enter.find(", X :0, Y :0") == std::string::npos, "entering the map is logged at 0, 0: " + enter);
        WaitForLog(entering, "MouseMove , Lat : ");
        std::this_thread::sleep_for(1s);
        const std::vector<std::string> lines = FUi.Ask([entering] {
            std::vector<std::string> all;
            TStrings& log = FrmEvent->MmEvents->Lines();
            for (int i = entering; i < log.Count(); ++i) all.push_back(log.Strings(i));
            return all;
        });
        for (size_t i = 1; i < lines.size(); ++i)
            Check(lines[i] != lines[i - 1] || !lines[i].starts_with("MouseMove"), "the event viewer repeats " + lines[i]);
        const int from = LogCount();
        FX.MoveTo(below);
        WaitForLog(from, "MouseExit , Lat : ");

        // A click gives the map the keyboard: Right pans it east.
        const auto [lat0, lng0] = MapCentre();
        // The centre is read by a click, which the page takes after the key.
        FX.Key("Right");
        const auto [lat1, lng1] = MapCentre();
        Check(lng1 > lng0 + 1e-4 && std::abs(lat1 - lat0) < 1e-6,
              "Right over the map did not pan east: " + std::to_string(lng0) + " then " + std::to_string(lng1));
        // Options > EnableKeyboard (the sixth item) unchecked: the keys pan no more.
        const auto toggleKeyboard = [&] {
            OpenMenuByKey("o", "Options");
            for (int i = 0; i < 5; ++i) FX.Key("Down");
            FX.Key("Return");
            WaitUntil("Enter closes the Options menu", [] { return ui::ActiveMenuTracker() == nullptr; });
            // Keys reach the page next: it holds the new setting first.
            WaitUntil("the page takes the keyboard setting", [] {
                const bool enabled = FrmMain->Geolith1->MapOptions()->EnableKeyboard();
                return PageAnswer("String(__standin.state().options.keyboardShortcuts !== false)") == (enabled ? "true" : "false");
            });
        };
        toggleKeyboard();
        Check(!FUi.Ask([] { return FrmMain->Geolith1->MapOptions()->EnableKeyboard(); }), "EnableKeyboard is still on");
        const double lng2 = MapCentre().second;
        FX.Key("Right");
        Check(std::abs(MapCentre().second - lng2) < 1e-6, "Right panned the map with EnableKeyboard off");
        toggleKeyboard();
        Check(FUi.Ask([] { return FrmMain->Geolith1->MapOptions()->EnableKeyboard(); }), "EnableKeyboard did not come back on");
    }

    // A question about the map's markers leaves the map in sight: the markers a load pans
    // to stand in its middle, where a box centred on the window would hide them.
    void CheckMapInSight(const xinput::TXWindow& question, const std::string& asked)
    {
        const TRect map = ScreenRect(FrmMain->Geolith1);
        const TRect box = question.Bounds;
        Check(IntersectRect(box, map).IsEmpty(),
              "the " + asked + " question covers the map: the box at " + std::to_string(box.Left) + "," +
                  std::to_string(box.Top) + " " + std::to_string(box.Width()) + "x" + std::to_string(box.Height()) +
                  ", the map at " + std::to_string(map.Left) + "," + std::to_string(map.Top) + " " +
                  std::to_string(map.Width()) + "x" + std::to_string(map.Height()));
    }

    void MarkerFileThatDoesNotLoad()
    {
        const std::string bad = FFolder + "/bad-markers.csv";
        WriteText(bad, "A;1;2;;-1;-1;-1;0;-1;0;\r\nB;1;2;;-1;-1;-1;0;-1;\r\n");
        const int before = MarkerCount();
        const std::string file = FUi.Ask([] { return FrmMain->MarkerFileName(); });
        ChooseMenu("Markers", "Load markers from CSV file");
        EnterPathInFileDialog("Open", bad);
        // Markers changed by earlier steps are kept on the map: No drops nothing yet.
        if (XWindowTitled("Confirm")) {
            FX.Key("n");
            WaitForNoXWindow("Confirm");
        }
        const std::string box = "Error";
        CheckMapInSight(WaitForXWindow(box), "marker file refusal");
        Shoot("marker-file-refused");
        Check(MarkerCount() == before, "the markers changed while the refusal is open: " + std::to_string(MarkerCount()));
        FX.Key("Return");
        WaitForNoXWindow(box);
        Check(FUi.Ask([] { return FrmMain->MarkerFileName(); }) == file, "the file that did not load became the window's");
        FX.MoveTo({2, 2});
        WaitForKeyboardIn(FrmMain);
    }

    void UnsavedMarkers()
    {
        // A marker made just before a question shows behind it: one at a
        // place the map shows, away from the question in the middle.
        const TRect map = ScreenRect(FrmMain->Geolith1);
        const TPoint spot{map.Left + map.Width() / 5, map.Top + map.Height() / 5};
        const TRect around{spot.X - 20, spot.Y - 20, spot.X + 40, spot.Y + 20};
        const int from = LogCount();
        FX.Click(spot);  // the position edits take the place
        WaitForLog(from, "LeftClick , Lat : ");
        const TShot empty = FX.Grab(around);
        ChooseMenu("Markers", "Add marker at Lat/Lon");
        WaitUntil("the marker properties show", [] { return FrmMarker->Visible(); });
        const int before = MarkerCount();
        FX.Key("Return");
        WaitForMarkerMade("Enter creates the marker", before + 1);
        FX.Key("Escape");
        // The keyboard goes to the main window: a click on its bottom bar.
        FX.Click(Centre(FrmMain->Label1));
        const int count = MarkerCount();
        Check(FUi.Ask([] { return FrmMain->MarkersChanged(); }), "markers added and moved do not count as unsaved");
        Check(XWindowTitled("*Corvanta Vistra - Markerfile: smoke.csv").has_value(),
              "the title does not mark the markers not saved: " + FUi.Ask([] { return FrmMain->Caption(); }));
        // Delete All asks; Esc keeps them.
        OpenMenuByKey("m", "Markers");
        FX.Key("v");
        CheckMapInSight(WaitForXWindow("Confirm"), "delete all");
        Shoot("delete-all-question");
        // The page draws the marker in its own time, later on a busy machine.
        const auto drawn = [&] { return FX.Grab(around).DifferenceFrom(empty) > 0.02; };
        for (auto deadline = std::chrono::steady_clock::now() + Patience; !drawn() && std::chrono::steady_clock::now() < deadline;)
            std::this_thread::sleep_for(50ms);
        Check(drawn(), "the new marker is not drawn behind the question");
        FX.Key("Escape");
        WaitForNoXWindow("Confirm");
        Check(MarkerCount() == count, "Esc on the question deleted the markers");
        // Exit asks: Cancel keeps the program; Yes saves to the marker file and ends it.
        OpenMenuByKey("f", "File");
        FX.Key("x");
        WaitForXWindow("Confirm");
        FX.Key("Escape");
        WaitForNoXWindow("Confirm");
        Check(FUi.Ask([] { return FrmMain->Visible(); }), "Cancel on the question ended the program");
        const std::string main = FUi.Ask([] { return FrmMain->Caption(); });
        OpenMenuByKey("f", "File");
        FX.Key("x");
        CheckMapInSight(WaitForXWindow("Confirm"), "exit");
        Shoot("exit-question");
        FX.Key("Return");
        WaitForNoXWindow(main);
        FProgramEnded = true;
        const std::string saved = ReadText(FFolder + "/smoke.csv");
        Check(saved.find("Second;45.25;") != std::string::npos, "Yes did not save the new marker: " + saved.substr(0, 200));
        // Every property typed is saved: the z-index typed, and the file's own one of a marker
        // a click brought to the front.
        std::istringstream lines(saved);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("Second;45.25;"))
                Check(line.ends_with(";5;\r"), "the typed z-index 5 was saved as: " + line);
            if (line.starts_with("Head office;"))
                Check(line.ends_with(";1;\r"), "the clicked marker's z-index 1 was saved as: " + line);
        }
    }

    // File > Export screenshot with "keep" typed over a folder holding keep.png: the picture
    // saved is keep.png, so the question names it; Enter keeps it, Yes replaces it.
    void ScreenshotAsksBeforeReplacing()
    {
        const auto viewerAgain = ShellOpenAnswering(true);
        const std::string keep = FFolder + "/keep.png";
        WriteText(keep, "kept");
        // File > Export screenshot, "keep" typed as the name, Enter: the question comes.
        const auto saveAsKeep = [this] {
            ChooseMenu("File", "Export screenshot");
            WaitForXWindow("Save As");
            FX.Chord("Control_L", "a");
            FX.Type(FFolder + "/keep");
            FX.Key("Return");
            WaitForXWindow("Confirm Save As");
        };
        saveAsKeep();
        Shoot("screenshot-replace-question");
        FX.Key("Return");  // No: the picture stays, the dialog comes back
        WaitForNoXWindow("Confirm Save As");
        WaitForXWindow("Save As");
        Check(ReadText(keep) == "kept", "Enter on the question replaced keep.png");
        FX.Key("Escape");
        WaitForNoXWindow("Save As");
        Check(ReadText(keep) == "kept", "the screenshot replaced keep.png without asking");
        saveAsKeep();
        FX.Key("y");
        WaitForNoXWindow("Confirm Save As");
        WaitUntil("Yes replaces keep.png with the map's picture", [&] { return ReadText(keep).starts_with("\x89PNG"); });
        FX.MoveTo({2, 2});
        WaitForKeyboardIn(FrmMain);
    }

    // The settings window names no marker file that is not there: Reset Defaults proposes
    // none where the program has none, and one typed is refused by name when saved.
    void SettingsMarkerFile()
    {
        ChooseMenu("Options", "Settings");
        WaitUntil("the settings window shows", [] { return FrmSettings && FrmSettings->Visible() && FrmSettings->Modal(); });
        const std::string before = ReadText(app::SettingsFileName());
        FX.Click(Centre(FrmSettings->Button1));  // Reset Defaults
        WaitUntil("Reset Defaults fills the edits", [] { return FrmSettings->ELatitude->Text() == "38.920346"; });
        Shoot("settings-reset-defaults");
        const std::string proposed = TextOf(FrmSettings->markerfile);
        Check(proposed.empty() || std::filesystem::exists(proposed),
              "Reset Defaults proposes the marker file " + proposed + ", which is not there");
        const std::string missing = FFolder + "/no-such-markers.csv";
        ReplaceText(FrmSettings->markerfile, missing);
        FX.Click(Centre(FrmSettings->BSelectImage));
        AnswerMessageBox("settings-marker-file-refused");
        Check(ReadText(app::SettingsFileName()) == before, "a marker file that is not there was saved");
        WaitUntil("the marker file field has the focus", [] { return FrmSettings->markerfile->Focused(); });
        FX.Key("Escape");
        WaitUntil("Esc closes the settings window", [] { return !FrmSettings->Visible(); });
    }

    // The page centre, once the page is loaded in the language asked for.
    std::pair<double, double> CentreOfPageIn(TLanguageName language)
    {
        WaitUntil("the map reloads in the language chosen", [language] {
            return FrmMain->Geolith1->MapOptions()->Language() == language && FrmMain->Geolith1->LaunchFinished();
        });
        return FUi.Ask([] { return PageCentre(); });
    }

    void LanguagesWheelClickAndPlace()
    {
        // The map is taken somewhere else than where the settings open it.
        PanByTheEdits(10.5, 20.25);
        const auto near = [](std::pair<double, double> c) { return std::abs(c.first - 10.5) < 1e-3 && std::abs(c.second - 20.25) < 1e-3; };
        OpenToolWindow("Options", "Show Languages", FrmLanguages);
        TStringGrid* list = FrmLanguages->SGLanguages;
        const TLanguageName first = FUi.Ask([] { return FrmMain->Geolith1->MapOptions()->Language(); });
        const int top = FUi.Ask([list] { return list->TopRow(); });
        // Two notches of the wheel scroll the list; the language stays.
        FX.MoveTo(Centre(list));
        FX.Click(5);
        FX.Click(5);
        WaitUntil("the wheel scrolls the languages", [list, top] { return list->TopRow() > top; });
        FX.Settle(200);
        Shoot("languages-wheel");
        Check(FUi.Ask([] { return FrmMain->Geolith1->MapOptions()->Language(); }) == first, "the wheel switched the language");
        // A click on a language chooses it: the map reloads where it was.
        const auto [row, point] = FUi.Ask([list] {
            const int r = list->TopRow() + 1;
            const TRect cell = list->CellRect(0, r);
            return std::pair{r, list->ClientToScreen({cell.Left + 20, (cell.Top + cell.Bottom) / 2})};
        });
        const TLanguageName clicked = LanguagesAsListed()[static_cast<size_t>(row)];
        FX.Click(point);
        const auto centre = CentreOfPageIn(clicked);
        Shoot("languages-clicked");
        Check(near(centre), "the map reloaded at " + std::to_string(centre.first) + ", " + std::to_string(centre.second) +
                                " instead of where it was");
        // Up moves the mark only; Enter chooses.
        FX.Key("Up");
        WaitUntil("Up moves the mark", [list, row] { return list->Row() == row - 1; });
        Check(FUi.Ask([] { return FrmMain->Geolith1->MapOptions()->Language(); }) == clicked, "Up switched the language");
        FX.Key("Return");
        Check(near(CentreOfPageIn(LanguagesAsListed()[static_cast<size_t>(row - 1)])), "Enter reloaded the map elsewhere");
        // Back to the language the steps began with.
        FX.Key("Home");
        const int firstRow = FUi.Ask([first] { return FrmLanguages->RowOf(first); });
        for (int i = 0; i < firstRow; ++i) FX.Key("Down");
        FX.Key("Return");
        (void)CentreOfPageIn(first);
        CloseWindow(FrmLanguages);
    }

    void MarkersListPickAndDelete()
    {
        OpenToolWindow("Options", "Show Markers", FrmMarkers);
        TStringGrid* list = FrmMarkers->SGMarkers;
        Check(FUi.Ask([list] { return list->Cells(0, 0) + "|" + list->Cells(1, 0) + "|" + list->Cells(2, 0); }) ==
                  "Marker|Latitude|Longitude",
              "the markers list has no column headings");
        Shoot("markers-list-headings");
        const int before = MarkerCount();
        const auto depot = FUi.Ask([list] {
            for (int r = 1; r < list->RowCount(); ++r)
                if (list->Cells(0, r).ends_with(" - Depot")) {
                    const TRect cell = list->CellRect(0, r);
                    return list->ClientToScreen({cell.Left + 20, (cell.Top + cell.Bottom) / 2});
                }
            return TPoint{-1, -1};
        });
        Check(depot.X >= 0, "the markers list shows no Depot");
        FX.Click(depot);
        WaitUntil("the picked row's position reaches the main window", [] { return FrmMain->ELatitude->Text() == "38.9"; });
        ChooseMenu("Markers", "Delete selected marker from View");
        const auto titles = [] {
            std::string all;
            for (int i = 0; i < FrmMain->Geolith1->Markers()->Count(); ++i) all += FrmMain->Geolith1->Markers()->Items(i)->Title() + ";";
            return all;
        };
        WaitUntil("Delete removes a marker", [before] { return FrmMain->Geolith1->Markers()->Count() == before - 1; });
        const std::string left = FUi.Ask(titles);
        Check(left.find("Depot;") == std::string::npos && left.find("Head office;") != std::string::npos,
              "Delete did not remove the marker picked in the list; left: " + left);
        // Picked again it is gone: a box says so and nothing else goes.
        ChooseMenu("Markers", "Delete selected marker from View");
        AnswerMessageBox("delete-picked-gone");
        Check(MarkerCount() == before - 1, "a second Delete removed another marker");
        CloseWindow(FrmMarkers);
    }

    void GeocoderRangeLine()
    {
        OpenMenuByKey("t", "Tools");
        FX.Key("Return");
        WaitUntil("the notes show", [] { return FrmMsg && FrmMsg->Visible() && FrmMsg->Modal(); });
        FX.Key("Escape");
        WaitUntil("the grid window follows the notes", [] { return FrmGrid1 && FrmGrid1->Visible(); });
        ReplaceText(FrmGrid1->QuillEdit3, "9");
        WaitUntil("the line follows EndRow 9", [] { return FrmGrid1->LRange->Caption() == "Column 1 (2nd), rows 1-9"; });
        // One key typed over the field's whole text.
        ReplaceText(FrmGrid1->QuillEdit3, "5");
        WaitUntil("EndRow reads 5", [] { return FrmGrid1->QuillEdit3->Text() == "5"; });
        FX.Settle(200);
        Shoot("geocoder-range-line");
        const std::string line = FUi.Ask([] { return FrmGrid1->LRange->Caption(); });
        Check(line == "Column 1 (2nd), rows 1-5", "after EndRow 5 the line under the fields reads \"" + line + "\"");
        (void)CloseGrid([&] { FX.Key("Escape"); });
    }

    // Addresses typed one under the other: each Enter takes the typed text and moves on to the
    // cell below, so that the next address does not replace it.
    void GeocodingGridEnter()
    {
        ChooseMenu("Tools", "Geocode");
        WaitUntil("the notes show", [] { return FrmMsg && FrmMsg->Visible() && FrmMsg->Modal(); });
        FX.Key("Escape");
        WaitUntil("the grid window follows the notes", [] { return FrmGrid1 && FrmGrid1->Visible(); });
        FX.Click(FUi.Ask([] {
            const TRect cell = FrmGrid1->grid1->CellRect(1, 1);
            return FrmGrid1->grid1->ClientToScreen({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
        }));
        WaitUntil("a click makes B2 current", [] { return FrmGrid1->grid1->Col() == 1 && FrmGrid1->grid1->Row() == 1; });
        FX.Type("1 Main Street");
        FX.Key("Return");
        FX.Type("2 High Street");
        FX.Key("Return");
        WaitUntil("the second address is entered", [] { return FrmGrid1->grid1->Cells(1, 2) == "2 High Street"; });
        Shoot("geocoding-grid-enter");
        const std::string first = FUi.Ask([] { return FrmGrid1->grid1->Cells(1, 1); });
        Check(first == "1 Main Street", "the first address reads \"" + first + "\" after the second was entered");
        Check(FUi.Ask([] { return FrmGrid1->grid1->Row() == 3; }), "the second Enter did not move on to B4");
        FX.Key("Escape");
        FX.Key("Tab");
        WaitUntil("Tab leaves the grid for a button",
                  [] { return dynamic_cast<TButton*>(FrmGrid1->ActiveControl()) != nullptr; });
        auto window = XWindowTitled("SpreadGrid");
        Check(window.has_value(), "no SpreadGrid window on the screen");
        (void)CloseGrid([&] { FX.RequestClose(window->Id); });
    }

    // After a language is chosen by Down and Enter, its row carries a mark at its right that the
    // other rows lack, also once Up has moved the current row away from it.
    void LanguageInUseMarked()
    {
        OpenToolWindow("Options", "Show Languages", FrmLanguages);
        TStringGrid* list = FrmLanguages->SGLanguages;
        const TLanguageName first = FUi.Ask([] { return FrmMain->Geolith1->MapOptions()->Language(); });
        const int row = FUi.Ask([first] { return FrmLanguages->RowOf(first); });
        Check(FUi.Ask([list] { return list->Row(); }) == row, "the language in use is not the current row");
        FX.Key("Down");
        FX.Key("Return");
        (void)CentreOfPageIn(LanguagesAsListed()[static_cast<size_t>(row + 1)]);
        FX.Key("Up");
        WaitUntil("Up moves the current row", [list, row] { return list->Row() == row; });
        FX.Settle(200);
        Shoot("languages-in-use");
        const auto strip = [&](int r) {
            const TRect area = FUi.Ask([list, r] {
                const TRect cell = list->CellRect(0, r);
                const TPoint at = list->ClientToScreen({cell.Right - 18, cell.Top + 1});
                return TRect{at.X, at.Y, at.X + 16, at.Y + cell.Height() - 2};
            });
            // The mark is drawn in the text's colour: dark pixels where the row's background is light.
            const TShot shot = FX.Grab(area);
            return std::count_if(shot.Pixels.begin(), shot.Pixels.end(), [](std::uint32_t pixel) {
                return std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}) < 96;
            });
        };
        Check(strip(row + 1) > 0, "the language in use shows no mark");
        Check(strip(row + 2) == 0, "a language not in use shows a mark");
        // Back to the language the step began with.
        FX.Key("Return");
        (void)CentreOfPageIn(first);
        CloseWindow(FrmLanguages);
    }

    void CloseWindow(TCustomForm* form)
    {
        auto window = XWindowTitled(FUi.Ask([form] { return form->Caption(); }));
        Check(window.has_value(), "no window for " + FUi.Ask([form] { return form->Caption(); }));
        FX.RequestClose(window->Id);
        WaitUntil("the window closes", [form] { return !form->Visible(); });
    }

    xinput::TUiThread& FUi;
    web::testing::MapStandinServer& FStandin;
    bool FProgramEnded = false;
    std::string FShots;
    std::string FData;
    std::string FFolder;
    xinput::TXSession FX;
    std::vector<std::string> FFailures;
};

std::string PrepareSettings(const std::string& data, const std::string& folder)
{
    const std::string copy = folder + "/CorvantaVistra.INI";
    std::filesystem::copy_file(data + "/smoke.INI", copy);
    std::filesystem::copy_file(data + "/smoke.csv", folder + "/smoke.csv");
    TIniFile(copy).WriteString(app::SettingsSection, "opt4", folder + "/smoke.csv");
    return copy;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data, shots;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--data") data = argv[i + 1];
        else if (name == "--shots") shots = argv[i + 1];
        else Fail("unknown option " + name);
    }
    if (data.empty()) Fail("--data DIR is required");
    if (!shots.empty()) std::filesystem::create_directories(shots);
    std::thread([] {
        std::this_thread::sleep_for(TimeLimit);
        Fail("not done after " + std::to_string(TimeLimit.count()) + " seconds");
    }).detach();

    char folderTemplate[] = "/tmp/vistra-xinput-XXXXXX";
    if (!::mkdtemp(folderTemplate)) Fail("cannot make a temporary folder");
    const std::string folder = folderTemplate;
    std::vector<std::string> failures;
    try {
        web::testing::MapStandinServer standin;
        // The geocoding service: "N Main Street" lies at 50 + N + 0.25, 4 + N / 2; Nowhere Lane is unknown.
        standin.SetFallback([](const net::testing::HttpRequest& request) {
            const std::string& path = request.Path;
            const size_t at = path.find("address=");
            const int number = at == std::string::npos ? 0 : std::atoi(path.c_str() + at + 8);
            const bool known = path.find("Nowhere") == std::string::npos && number > 0;
            // "Broken" addresses meet a service error.
            if (path.find("Broken") != std::string::npos) return net::testing::HttpResponse{500, {}, "Internal error"};
            // A service that takes its time, as a real one does: a run lasts long enough to stop it.
            std::this_thread::sleep_for(60ms);
            std::ostringstream xml;
            xml << "<GeocodeResponse><status>" << (known ? "OK" : "ZERO_RESULTS") << "</status>";
            if (known)
                xml << "<result><geometry><location><lat>" << 50 + number + 0.25 << "</lat><lng>" << 4 + number / 2.0
                    << "</lng></location><location_type>ROOFTOP</location_type></geometry></result>";
            xml << "</GeocodeResponse>";
            return net::testing::HttpResponse{200, {{"Content-Type", "text/xml"}}, xml.str()};
        });
        app::SetSettingsFileName(PrepareSettings(data, folder));
        // GTK's and GDK's criticals and warnings fail the run: each tells of a
        // widget used in a state it was not in (an event before it was
        // realized, a window taken down after another program destroyed it).
        g_log_set_default_handler(
            [](const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
                g_log_default_handler(domain, level, message, nullptr);
                const std::string from = domain ? domain : "";
                const bool toolkit = from == "Gtk" || from == "Gdk" || from.starts_with("GLib");
                if ((level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR)) || (toolkit && (level & G_LOG_LEVEL_WARNING))) {
                    std::lock_guard lock(gReportedMutex);
                    gReported.push_back(from + ": " + (message ? message : ""));
                }
            },
            nullptr);
        Application->Initialize();
        Application->SetMainFormOnTaskBar(true);
        Application->SetTitle("Corvanta Vistra");
        Application->OnException = [](TObject*, const Exception& e) {
            std::lock_guard lock(gReportedMutex);
            gReported.push_back(e.Message());
        };
        app::CreateWindows(*Application);
        xinput::TUiThread ui;

        std::atomic<bool> mapShown = false;
        TNotifyEvent logFinish = FrmMain->Geolith1->OnDownloadFinish;
        FrmMain->Geolith1->OnDownloadFinish = [&](TObject* sender) {
            if (logFinish) logFinish(sender);
            mapShown = true;
        };
        std::thread driver([&] {
            while (!mapShown) std::this_thread::sleep_for(50ms);
            try {
                TDriver d(ui, standin, shots, data, folder);
                failures = d.Run();
                if (d.ProgramEnded()) return;
            } catch (const std::exception& e) {
                failures.push_back(e.what());
            }
            ui.Ask([] {
                // A run that failed before its last step leaves markers unsaved: no question at the end.
                FrmMain->OnCloseQuery = nullptr;
                FrmMain->Close();
                return true;
            });
        });
        Application->Run();
        ui.LoopEnded();
        driver.join();
        app::DestroyWindows();
    } catch (const std::exception& e) {
        failures.push_back(e.what());
    }
    std::filesystem::remove_all(folder);
    {
        std::lock_guard lock(gReportedMutex);
        for (auto& r : gReported) failures.push_back("the program reported: " + r);
    }
    for (auto& f : failures) std::cerr << "xinput: failed: " << f << "\n";
    return failures.empty() ? 0 : 1;
}
