// The locale facts from the process environment.
#include "platform/rtl/SysLocale.h"

#include <cstdlib>
#include <string_view>

namespace {

// The language part of a locale name: "ar" of "ar_EG.UTF-8".
std::string_view Language(std::string_view name)
{
    return name.substr(0, name.find_first_of("_.@"));
}

bool WrittenRightToLeft(std::string_view language)
{
    static constexpr std::string_view languages[] = {"ar", "he", "iw", "fa", "ur", "yi", "ps", "sd", "ug", "ckb", "dv"};
    for (std::string_view l : languages)
        if (language == l) return true;
    return false;
}

} // namespace

TSysLocale SysLocale()
{
    TSysLocale locale;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        locale.MiddleEast = WrittenRightToLeft(Language(value));
        break;
    }
    return locale;
}
