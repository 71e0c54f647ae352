// Opening the display at a program's start.
#include "platform/ui/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Backend.h"

namespace ui {

bool OpenDisplayOrSay(std::string_view Program)
{
    // Left to itself the backend falls back to drawing for nobody.
    if (const char* forced = std::getenv("VISTRA_BACKEND"); !forced || !*forced) setenv("VISTRA_BACKEND", "gtk", 1);
    try {
        Backend();
        return true;
    } catch (const Exception&) {
        const std::string program(Program);
        const char* display = std::getenv("DISPLAY");
        if (display && *display)
            std::fprintf(stderr, "%s: cannot open the display \"%s\".\n", program.c_str(), display);
        else
            std::fprintf(stderr, "%s: no display to show its windows on (DISPLAY is not set); "
                                 "start it from a desktop session.\n", program.c_str());
        return false;
    }
}

} // namespace ui
