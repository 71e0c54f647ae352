// Linked into every libFuzzer target: the font and text libraries keep their
// caches for the life of the process (fontconfig's font sets, the shared text
// context's font map), which the leak check at exit would report after every
// run of a target that draws or measures text. They are not ours to free.
#include <string>

// A target whose libraries keep more of their own on bad input defines this,
// with lines of the same form naming those libraries.
extern "C" __attribute__((weak)) const char* VistraFuzzTargetLeaks() { return ""; }

extern "C" const char* __lsan_default_suppressions()
{
    static const std::string suppressions = std::string("leak:libfontconfig.so\n"
                                                        "leak:FcConfig\n"
                                                        "leak:FcInit\n") +
                                            VistraFuzzTargetLeaks();
    return suppressions.c_str();
}
