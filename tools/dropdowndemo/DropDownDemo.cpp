// The drop-down example program.
#include <cstdio>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/DisplayCheck.h"
#include "tools/dropdowndemo/DropDownDemoForm.h"

namespace {

constexpr const char* UsageText =
    "usage: vistra_dropdowndemo [--help]\n"
    "Shows a form of the drop-down controls to try by mouse and keyboard: a city list, a typed\n"
    "lookup, folder and date edits, and the pickers (detail list, image, colours, calculator, time,\n"
    "memo, track bar and a multi-column list), each with its value beside it. Alt+Down or F4\n"
    "opens a drop-down, Enter takes its value (in the memo, where Enter breaks the line, F4 or a\n"
    "click outside), Esc closes it.\n";

} // namespace

int main(int argc, char** argv)
{
    // The first argument settles the run, since both branches return: --help or -h prints the
    // usage to stdout with status 0, anything else prints it to stderr with status 2. Only a run
    // without arguments gets past the loop to show the form.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(UsageText, stdout);
            return 0;
        }
        std::fputs(UsageText, stderr);
        return 2;
    }
    // Help is answered before this point, so it needs no display; when none can be opened the
    // program ends with status 1.
    if (!ui::OpenDisplayOrSay("vistra_dropdowndemo")) return 1;
    Application->Initialize();
    Application->SetTitle("Corvanta Vistra drop-down");
    TDropDownDemoForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    return 0;
}
