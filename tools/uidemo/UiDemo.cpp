// The example program: one window with the standard controls, with --mdi a
// frame with document windows, or with --layered windows that show through.
#include "platform/ui/Application.h"
#include "platform/ui/DisplayCheck.h"
#include "tools/uidemo/DemoForm.h"
#include "tools/uidemo/LayeredDemoForm.h"
#include "tools/uidemo/MdiDemoForm.h"

#include <cstdio>
#include <string>

namespace {

// Accepts at most one option, opens the display, creates one of three forms and runs the message
// loop. Help and argument errors are settled before the display is opened, so they work without
// one. The exit code is 0 after help or a finished run, 1 without a display and 2 for bad
// arguments.
const char* const Usage = "usage: vistra_uidemo [--mdi | --layered | --help]\n"
                          "  (no option)  one window with the standard controls\n"
                          "  --mdi        a frame with document windows (File > New window, Window menu)\n"
                          "  --layered    a window under four layered windows that let clicks through or not\n";

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--help" || mode == "-h") {
        std::fputs(Usage, stdout);
        return 0;
    }
    const bool known = mode.empty() || mode == "--mdi" || mode == "--layered";
    if (!known || argc > 2) {
        // Names the argument at fault: "--mdi extra" has a known mode, so argv[2] is reported,
        // while "--other" is reported itself as argv[1].
        std::fprintf(stderr, "vistra_uidemo: unknown argument \"%s\"\n%s", known ? argv[2] : argv[1], Usage);
        return 2;
    }
    if (!ui::OpenDisplayOrSay("vistra_uidemo")) return 1;
    Application->Initialize();
    Application->SetTitle("Corvanta Vistra");
    if (mode == "--mdi") {
        TMdiDemoForm* frame = nullptr;
        Application->CreateForm(frame);
    } else if (mode == "--layered") {
        TLayeredDemoForm* form = nullptr;
        Application->CreateForm(form);
    } else {
        TDemoForm* form = nullptr;
        Application->CreateForm(form);
    }
    Application->Run();
    return 0;
}
