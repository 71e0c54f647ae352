// The browser control in a real form's window: the page shows at the control's place.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <functional>

#include "platform/backend/gtk/GtkWindow.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/testing/Patience.h"
#include "testsupport/GtkDisplay.h"

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t Green = 0x00ff00;
// How long a case waits for what it expects: generous, since the suite runs beside
// other tests on two cores; every wait returns as soon as it sees what it waits for.

class WebBrowserWindowTest : public testing::Test {
protected:
    // Skips when there is no usable display. Otherwise each test starts with a shown form whose
    // browser fills x 30 to 230 and y 40 to 160 with green. The page's variable kept lets a test
    // tell a surviving page from a reloaded one.
    void SetUp() override
    {
        std::string whyNot;
        if (!web::WebKitEngine::DisplayAvailable(&whyNot)) GTEST_SKIP() << whyNot;
        if (auto why = testsupport::UseGtkDisplay()) GTEST_SKIP() << *why;
        Form = new TForm(nullptr);
        Form->SetBounds(50, 50, 400, 300);
        Browser = new TWebBrowser(Form);
        Browser->SetParent(Form);
        Browser->SetBounds(30, 40, 200, 120);
        ASSERT_TRUE(Browser->LoadFromString("<html><body style='margin:0;background:#00ff00'>"
                                            "<script>var kept = 'still here';</script></body></html>",
                                            "http://localhost/")
                        .Ok)
            << Browser->EngineError();
        Form->Show();
    }
    // The form owns the browser, so deleting it is enough. After a skipped set-up Form is still
    // null, and deleting null does nothing.
    void TearDown() override { delete Form; }

    // The window's pixel as the X server shows it (0xRRGGBB), or -1 outside it.
    long ScreenPixel(int x, int y)
    {
        auto* window = static_cast<backend::gtk::TGtkWindow*>(Form->NativeWindow());
        GdkWindow* gdk = gtk_widget_get_window(static_cast<GtkWidget*>(window->Widget()));
        if (!gdk) return -1;
        // Reads a single pixel in the window's own coordinates; the caller gets a new pixbuf and
        // has to release it.
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk, x, y, 1, 1);
        if (!shot) return -1;
        const guchar* p = gdk_pixbuf_read_pixels(shot);
        long rgb = (long(p[0]) << 16) | (long(p[1]) << 8) | p[2];
        g_object_unref(shot);
        return rgb;
    }

    // Runs the main loop until the pixel has (or lacks) the colour, at most the patience.
    bool WaitForPixel(int x, int y, bool green)
    {
        // The condition repaints the form on each check, then samples the screen, because the
        // page's drawing arrives only while events are processed.
        web::WebKitEngine::ProcessEvents(web::testing::Patience, [&] {
            Form->PaintNow();
            return (ScreenPixel(x, y) == Green) == green;
        });
        // Sampled once more so that the result reflects the screen at the end, also when the
        // patience ran out. The -1 of a missing window counts as not green.
        return (ScreenPixel(x, y) == Green) == green;
    }

    TForm* Form = nullptr;
    TWebBrowser* Browser = nullptr;
};

}  // namespace

// The first two points lie inside the control, at its middle and near its top left corner. The
// other two lie just outside it: (20, 30) is above and to the left, and x 235 is past the right
// edge at 230.
TEST_F(WebBrowserWindowTest, PageShowsAtTheControlsPlaceAndFollowsIt)
{
    EXPECT_TRUE(WaitForPixel(30 + 100, 40 + 60, true));
    EXPECT_TRUE(WaitForPixel(30 + 2, 40 + 2, true));
    EXPECT_TRUE(WaitForPixel(20, 30, false));
    EXPECT_TRUE(WaitForPixel(30 + 200 + 5, 40 + 60, false));

    // The control now covers x 150 to 370 and y 100 to 250. Point (360, 240) is inside only the
    // new place, and (60, 60) was inside only the old one.
    Browser->SetBounds(150, 100, 220, 150);
    EXPECT_TRUE(WaitForPixel(150 + 210, 100 + 140, true));
    EXPECT_TRUE(WaitForPixel(60, 60, false));
    // The value comes back as JSON, hence the inner quotes. Finding it proves that the page moved
    // without being loaded again.
    EXPECT_EQ(Browser->ExecScript("kept").Value, "\"still here\"");
}

TEST_F(WebBrowserWindowTest, HidingTheControlOrTheFormGivesTheViewBackWithThePageAlive)
{
    ASSERT_TRUE(WaitForPixel(100, 100, true));
    Browser->SetVisible(false);
    EXPECT_TRUE(WaitForPixel(100, 100, false));
    // Scripts must keep working while the control is hidden, with the page's variables intact.
    EXPECT_EQ(Browser->ExecScript("kept").Value, "\"still here\"");
    Browser->SetVisible(true);
    EXPECT_TRUE(WaitForPixel(100, 100, true));

    Form->Hide();
    EXPECT_EQ(Browser->ExecScript("kept").Value, "\"still here\"");
    Form->Show();
    EXPECT_TRUE(WaitForPixel(100, 100, true));
}

TEST_F(WebBrowserWindowTest, PageOutlivesTheFormsWindow)
{
    ASSERT_TRUE(WaitForPixel(100, 100, true));
    // The native window is replaced while the control and its page have to live on. The script is
    // run before the form is shown again, so the page is reached without a visible window.
    Form->RecreateWnd();
    EXPECT_EQ(Browser->ExecScript("kept").Value, "\"still here\"");
    Form->Show();
    EXPECT_TRUE(WaitForPixel(100, 100, true));
}

TEST_F(WebBrowserWindowTest, ViewFollowsTheMenuBarAndParentsWithinTheForm)
{
    auto* menu = new TMainMenu(Form);
    auto* item = new TMenuItem(menu);
    item->SetCaption("File");
    menu->Items()->Add(item);
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(100, 50, 250, 200);
    Browser->SetParent(panel);
    Browser->SetBounds(20, 30, 100, 80);
    Form->SetMenu(menu);
    // Read after SetMenu, since the height is needed with the menu in place.
    const int menuBar = Form->MenuBarHeight();
    ASSERT_GT(menuBar, 0);

    // The panel's client starts inside its bevel; the window shows the menu bar above the client.
    TPoint origin = Browser->ClientToParent({0, 0}, Form);
    int left = origin.X, top = origin.Y + menuBar;
    // The browser is 100 by 80 here, so offsets 1, 1 and 98, 78 fall just inside two opposite
    // corners, while the two points after them lie 2 pixels outside the left and top edges.
    EXPECT_TRUE(WaitForPixel(left + 1, top + 1, true));
    EXPECT_TRUE(WaitForPixel(left + 98, top + 78, true));
    EXPECT_TRUE(WaitForPixel(left - 2, top + 40, false));
    EXPECT_TRUE(WaitForPixel(left + 40, top - 2, false));

    // Only the parent moves, from 100 to 20, which shifts the view 80 pixels left. It then spans
    // left - 80 to left + 20, so left - 30 is green and left + 90 is not.
    panel->SetLeft(20);
    EXPECT_TRUE(WaitForPixel(left - 80 + 50, top + 40, true));
    EXPECT_TRUE(WaitForPixel(left + 90, top + 40, false));
}

TEST_F(WebBrowserWindowTest, MouseOverThePageIsStillKnownToTheForm)
{
    ASSERT_TRUE(WaitForPixel(100, 100, true));
    auto* window = static_cast<backend::gtk::TGtkWindow*>(Form->NativeWindow());
    GdkWindow* gdk = gtk_widget_get_window(static_cast<GtkWidget*>(window->Widget()));
    int originX = 0, originY = 0;
    gdk_window_get_origin(gdk, &originX, &originY);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    // Warping takes screen coordinates: the window's origin, plus the control's place (30, 40),
    // plus the point (17, 23) inside the page.
    gdk_device_warp(pointer, gdk_screen_get_default(), originX + 30 + 17, originY + 40 + 23);
    web::WebKitEngine::ProcessEvents(web::testing::Patience, [&] { return Browser->ScreenToClient(Mouse->CursorPos()) == TPoint{17, 23}; });
    EXPECT_EQ(Browser->ScreenToClient(Mouse->CursorPos()), (TPoint{17, 23}));
}

TEST_F(WebBrowserWindowTest, APageCallServesTheProgramsTimersWithoutNestingThem)
{
    ASSERT_TRUE(WaitForPixel(100, 100, true));
    int ticks = 0, depth = 0, deepest = 0;
    // The timer is due every 20 ms, far more often than the page calls take, so there is ample
    // chance for it to fire during a wait.
    const std::uintptr_t timer = SetTimer(0, 0, 20, [&](HWND, unsigned, std::uintptr_t, std::uint64_t) {
        ++ticks;
        // Depth is above 1 only if this handler is entered again before it has returned; deepest
        // keeps the highest value seen.
        deepest = std::max(deepest, ++depth);
        // A page call from a handler the wait served waits without serving again.
        EXPECT_TRUE(Browser->ExecScript("var t = Date.now(); while (Date.now() - t < 100) {} 1").Ok);
        --depth;
    });
    // Keeps the page busy for 400 ms while the calling side waits, which is when the timer has to
    // be served.
    EXPECT_EQ(Browser->ExecScript("var t = Date.now(); while (Date.now() - t < 400) {} 'slow'").Value, "\"slow\"");
    // Stopped before the test ends because the callback refers to its local variables.
    KillTimer(0, timer);
    EXPECT_GT(ticks, 0) << "the program's timer waited for the page";
    EXPECT_EQ(deepest, 1) << "page waits nested inside served handlers";
}
