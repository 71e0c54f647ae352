#include "app/WebPages.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Shell.h"

namespace app {

bool ShowWebPage(const std::string& Address, const std::string& What)
{
    // The shell's open answers 32 or less when it failed.
    if (ShellExecute(0, "open", Address, "", "", SW_SHOWNORMAL) > 32) return true;
    ShowMessage("No web browser could be started to show " + What + " at " + Address + ".");
    return false;
}

} // namespace app
