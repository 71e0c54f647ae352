// Facts about the user's locale that change how text is laid out.
#pragma once

struct TSysLocale {
    // The locale's language is written right to left (Arabic, Hebrew, Persian, Urdu and their kin).
    bool MiddleEast = false;
};

// The locale of this process as its environment gives it now (LC_ALL, then
// LC_CTYPE, then LANG).
TSysLocale SysLocale();
