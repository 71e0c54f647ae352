// The set-up every test that shows windows on the X display shares: the reason
// it cannot run here (no display, GTK cannot open it, no real X input), or the
// GTK backend made the program's backend. The skip itself stays in the test's
// body, where GTEST_SKIP ends the test:
//
//     if (auto why = testsupport::UseGtkDisplay()) GTEST_SKIP() << *why;
#pragma once

#include <optional>
#include <string>

#include "testsupport/XSession.h"

namespace testsupport {

struct TGtkDisplayOptions {
    // The theme GTK draws with (GTK_THEME), for pictures that must not depend
    // on the desktop's; empty keeps the desktop's.
    std::string Theme;
};

// Nothing once the GTK backend on $DISPLAY is the program's backend; otherwise
// why the test cannot run.
std::optional<std::string> UseGtkDisplay(const TGtkDisplayOptions& options = {});

// The same for a test that drives its windows with real X input: session is
// opened first (settle as TXSession takes it).
std::optional<std::string> UseGtkDisplay(std::optional<xinput::TXSession>& session,
                                         xinput::TXSession::TSettle settle = {});

} // namespace testsupport
