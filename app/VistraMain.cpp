// The main routine.
#include "app/VistraMain.h"

#include "app/UAboutBox.h"
#include "app/UCustomPan.h"
#include "app/UEvent.h"
#include "app/UGrid1.h"
#include "app/ULanguages.h"
#include "app/UMain.h"
#include "app/UMarker.h"
#include "app/UMarkers.h"
#include "app/USettings.h"
#include "app/msg.h"
#include "app/umerge.h"
#include "app/vrcommon.h"
#include "platform/ui/Application.h"
#include "platform/ui/DisplayCheck.h"
#include "platform/ui/Dialogs.h"
#include "spreadsheet/WorkbookApplication.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace app {

// Starts the program and takes its windows down again. RunVistra settles the arguments, tries the
// display, prepares the application and the fatal error report, and then has CreateWindows build
// the forms before the message loop runs. The forms are shared through global pointers such as
// FrmMain, which DestroyWindows frees in reverse order. The workbook engine is registered before
// the first form is created.
void CreateWindows(TApplication& application)
{
    // The grid window's sheets go through the program's own workbook engine.
    spreadsheet::RegisterWorkbookApplication();
    application.CreateForm(FrmMain);
    application.CreateForm(FrmEvent);
    application.CreateForm(FrmAboutBox);
    application.CreateForm(FrmMarkers);
    application.CreateForm(FrmCustomPan);
    application.CreateForm(FrmMarker);
    application.CreateForm(FrmLanguages);
    application.CreateForm(FrmSettings);
    application.CreateForm(FrmGrid1);
    application.CreateForm(FrmMsg);
    application.CreateForm(frmmerge);
}

void DestroyWindows()
{
    delete frmmerge;
    delete FrmMsg;
    delete FrmGrid1;
    delete FrmSettings;
    delete FrmLanguages;
    delete FrmMarker;
    delete FrmCustomPan;
    delete FrmMarkers;
    delete FrmAboutBox;
    delete FrmEvent;
    // The application must not go on naming FrmMain as its main window once it is deleted; a
    // different main window is left alone.
    if (Application && Application->MainForm() == FrmMain) Application->SetMainForm(nullptr);
    delete FrmMain;
}

void InstallFatalErrorReport()
{
    // std::exit does not unwind the stack, so RunVistra never gets past Run after a fatal error
    // and the message has to come first.
    SetFatalErrorHandler([](std::string_view text, std::string_view caption, std::uint16_t exitCode) {
        MessageBoxShort(text, caption, MB_OK | MB_ICONERROR);
        std::exit(exitCode);
    });
}

namespace {

constexpr std::string_view Usage =
    "usage: CorvantaVistra [--help]\n"
    "Shows the map with its markers in a window of the desktop; the program takes no other\n"
    "arguments. Its settings are CorvantaVistra.INI beside the program.\n";

}  // namespace

int RunVistra(int argc, char** argv)
{
    // The first argument decides the run, since both branches return: "--help extra" prints the
    // usage and gives 0.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fwrite(Usage.data(), 1, Usage.size(), stdout);
            return 0;
        }
        // A string_view need not end in a zero byte, so its length goes along as the precision,
        // which printf takes as an int.
        std::fprintf(stderr, "CorvantaVistra: unknown argument \"%s\"\n%.*s", argv[i], static_cast<int>(Usage.size()),
                     Usage.data());
        return 2;
    }
    if (!ui::OpenDisplayOrSay("CorvantaVistra")) return 1;
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->SetTitle("Corvanta Vistra");
    // Installed before the windows, so that a fatal error while they are being created is reported
    // too.
    InstallFatalErrorReport();
    CreateWindows(*Application);
    Application->Run();
    return 0;
}

}  // namespace app
