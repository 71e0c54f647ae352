// A form's GTK window on a real X display: the size the form asks last is the one it keeps.
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "testsupport/GtkDisplay.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

void PumpFor(int Ms)
{
    const auto until = Clock::now() + std::chrono::milliseconds(Ms);
    while (Clock::now() < until) Application->ProcessMessages();
}

} // namespace

// Sizes asked one after another before the window manager answers: the reports of
// the earlier ones arrive after the last was asked, and must not take the window back.
TEST(GtkWindowOnDisplay, TheLastSizeAskedIsKeptWhileReportsOfEarlierOnesArrive)
{
    if (auto why = testsupport::UseGtkDisplay()) GTEST_SKIP() << *why;

    TForm form(nullptr);
    form.SetBorderStyle(bsSizeToolWin);
    form.SetBounds(40, 40, 300, 200);
    form.Show();
    PumpFor(300);
    const int frame = form.Width() - form.ClientWidth();
    for (int width = 310; width < 600; width += 10) {
        form.SetClientWidth(width);
        // Reports that have come are handled before the next size is asked, as in a drag.
        PumpFor(2);
    }
    form.SetClientWidth(600);
    PumpFor(800);
    EXPECT_EQ(form.ClientWidth(), 600);
    EXPECT_EQ(form.Width(), 600 + frame);
}
