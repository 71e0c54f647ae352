// Linked into every libFuzzer target: the font and text libraries keep their
// caches for the life of the process (fontconfig's font sets, the shared text
// context's font map), which the leak check at exit would report after every
// run of a target that draws or measures text. They are not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:FcConfig\n"
           "leak:FcInit\n";
}
