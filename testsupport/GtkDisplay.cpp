/*
 * Readies a test to show windows through GTK, reporting an obstacle as text instead of throwing.
 * Both entry points check DISPLAY first, then apply the theme or open the X input session, and
 * install the backend last. The program's backend is replaced only when GTK could open the
 * display.
 */
#include "testsupport/GtkDisplay.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/backend/Backends.h"
#include "platform/ui/Backend.h"

namespace testsupport {

namespace {

std::optional<std::string> NoDisplay()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "needs an X display (run under xvfb-run)";
    return std::nullopt;
}

std::optional<std::string> InstallGtkBackend()
{
    auto gtk = backend::CreateGtkBackend();
    if (!gtk) return "GTK cannot open the display " + std::string(std::getenv("DISPLAY"));
    ui::SetBackend(std::move(gtk));
    return std::nullopt;
}

} // namespace

std::optional<std::string> UseGtkDisplay(const TGtkDisplayOptions& options)
{
    if (auto why = NoDisplay()) return why;
    // Set before the backend is created, since GTK reads the variable when it starts; it stays set
    // for the rest of the process.
    if (!options.Theme.empty()) ::setenv("GTK_THEME", options.Theme.c_str(), 1);
    return InstallGtkBackend();
}

// If GTK then fails to open the display, session stays open and belongs to the caller.
std::optional<std::string> UseGtkDisplay(std::optional<xinput::TXSession>& session, xinput::TXSession::TSettle settle)
{
    if (auto why = NoDisplay()) return why;
    try {
        session.emplace(std::move(settle));
    } catch (const std::runtime_error& e) {
        return e.what() + std::string(" (") + std::getenv("DISPLAY") + ")";
    }
    return InstallGtkBackend();
}

} // namespace testsupport
