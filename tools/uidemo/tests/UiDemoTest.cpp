// The example window on a real display through the GTK backend: input sent as
// X events reaches the controls, and the screen shows what the form painted.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/backend/Backends.h"
#include "platform/backend/gtk/GtkWindow.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/GLibWrappers.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/MessageQueue.h"
#include "tools/DisplayTestLoops.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "tools/uidemo/DemoForm.h"

namespace {

using tools::RunLoopsOnce;
using tools::Settle;
using tools::SettleUntil;

// Runs the example form on a real display and checks it from outside. The helpers build GDK events
// and hand them to GTK's dispatcher, aimed at the native window or at the drawing area inside it,
// which is found here by walking down from the native window. The fixture opens the backend and a
// fresh form for each test. Effects may come only after the event loops have run, so the tests
// wait with Settle or SettleUntil before they assert.
GtkWidget* DrawingAreaOf(TCustomForm& form)
{
    auto* native = dynamic_cast<backend::gtk::TGtkWindow*>(form.NativeWindow());
    if (!native) return nullptr;
    GtkWidget* overlay = gtk_bin_get_child(GTK_BIN(native->Widget()));
    return gtk_bin_get_child(GTK_BIN(overlay));
}

GdkDevice* Device(bool keyboard)
{
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    return keyboard ? gdk_seat_get_keyboard(seat) : gdk_seat_get_pointer(seat);
}

// Sends a press and a release of one key. Modifiers travel only in the state bits; no separate
// Shift or Ctrl key event is sent.
void SendKey(GtkWidget* toplevel, guint keyval, guint state = 0)
{
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* e = gdk_event_new(type);
        // gdk_event_free drops a reference to the event's window, so the event needs one of its
        // own.
        e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(toplevel)));
        e->key.send_event = TRUE;
        e->key.keyval = keyval;
        e->key.state = state;
        GdkKeymapKey* keys = nullptr;
        gint n = 0;
        // A key value may have no entry in the current keymap; the hardware code then keeps the
        // zero of a new event.
        if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &n) && n > 0)
            e->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
        g_free(keys);
        gdk_event_set_device(e, Device(true));
        gtk_main_do_event(e);
        gdk_event_free(e);
    }
}

// Clicks the middle of the control with the left button. The drawing area starts above the client
// area, at the top of the menu bar, hence the origin at minus the bar's height: with a bar 20
// high, a middle at client (50, 30) is sent as (50, 50).
void SendClick(GtkWidget* area, TControl& control)
{
    TCustomForm* form = control.GetParentForm();
    TPoint screen = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
    TPoint origin = form->ClientToScreen({0, -form->MenuBarHeight()});
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* e = gdk_event_new(type);
        e->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area)));
        e->button.send_event = TRUE;
        e->button.button = 1;
        e->button.x = screen.X - origin.X;
        e->button.y = screen.Y - origin.Y;
        gdk_event_set_device(e, Device(false));
        gtk_main_do_event(e);
        gdk_event_free(e);
    }
}

// Gives each test its own backend and a visible form, or skips the test when no display can be
// opened.
class UiDemoTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: the GTK backend needs one (tools/test runs under Xvfb)";
        auto gtk = backend::CreateGtkBackend();
        if (!gtk) GTEST_SKIP() << "GTK could not open the display " << display;
        ui::SetBackend(std::move(gtk));
        Form = new TDemoForm(nullptr);
        Form->SetBounds(40, 40, 480, 360);
        Form->Show();
        Settle();
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp has skipped; Form is then still null and the delete does
        // nothing.
        delete Form;
        // A test's hook captures that test's local variables by reference, so it must not outlive
        // the test.
        ui::DialogHook() = {};
        if (Form) Settle(5);
    }
    TDemoForm* Form = nullptr;
};

} // namespace

TEST_F(UiDemoTest, KeysAndClicksFromTheDisplayReachTheControls)
{
    GtkWidget* area = DrawingAreaOf(*Form);
    ASSERT_NE(area, nullptr);
    GtkWidget* toplevel = gtk_widget_get_toplevel(area);
    // The wait's outcome is not looked at here, so the assertion after it is what decides.
    SettleUntil([&] { return Form->Edit1->Focused(); });
    ASSERT_TRUE(Form->Edit1->Focused()) << "the first control in tab order has the focus";

    SendKey(toplevel, GDK_KEY_H, GDK_SHIFT_MASK);
    SendKey(toplevel, GDK_KEY_i);
    SettleUntil([&] { return Form->Edit1->Text() == "Hi"; });
    EXPECT_EQ(Form->Edit1->Text(), "Hi");

    SendClick(area, *Form->BtnAdd);
    // Waits for both effects of the click, the line added to the memo and the emptied edit, since
    // both are checked next.
    SettleUntil([&] { return Form->Memo1->Text() == "Hi\n" && Form->Edit1->Text().empty(); });
    EXPECT_EQ(Form->Memo1->Text(), "Hi\n");
    EXPECT_EQ(Form->Edit1->Text(), "");

    // Enter clicks the default button.
    SendKey(toplevel, GDK_KEY_x);
    SendKey(toplevel, GDK_KEY_Return);
    SettleUntil([&] { return Form->Memo1->Lines().Count() == 2; });
    EXPECT_EQ(Form->Memo1->Lines().Count(), 2);

    // Tab goes from top to bottom: edit, button, the list, the track bar; Right moves it.
    SendKey(toplevel, GDK_KEY_Tab);
    SendKey(toplevel, GDK_KEY_Tab);
    SettleUntil([&] { return Form->Memo1->Focused(); });
    ASSERT_TRUE(Form->Memo1->Focused());
    SendKey(toplevel, GDK_KEY_Tab);
    SettleUntil([&] { return Form->TrbZoom->Focused(); });
    ASSERT_TRUE(Form->TrbZoom->Focused());
    SendKey(toplevel, GDK_KEY_Right);
    SettleUntil([&] { return Form->LblZoom->Caption() == "Zoom 12"; });
    EXPECT_EQ(Form->TrbZoom->Position(), 12);
    EXPECT_EQ(Form->LblZoom->Caption(), "Zoom 12");

    // The menu shortcut clears the memo once the question is answered Yes; No keeps it.
    int asked = 0;
    int answer = mrNo;
    // Stands in for the message box and answers at once. It reads answer by reference, so changing
    // the variable later changes the reply without a new hook.
    ui::DialogHook().MessageBox = [&](const ui::TMessageBoxRequest&) {
        ++asked;
        return answer;
    };
    SendKey(toplevel, GDK_KEY_l, GDK_CONTROL_MASK);
    // After No the memo stays as it was, so the counter is the only sign that the shortcut has
    // been handled.
    SettleUntil([&] { return asked == 1; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Form->Memo1->Lines().Count(), 2) << "No keeps the list";
    answer = mrYes;
    SendKey(toplevel, GDK_KEY_l, GDK_CONTROL_MASK);
    SettleUntil([&] { return Form->Memo1->Text().empty(); });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Form->Memo1->Text(), "");
}

// Compares what the display shows with the bitmap the form painted, pixel by pixel.
TEST_F(UiDemoTest, ScreenShowsThePaintedForm)
{
    Form->Edit1->SetText("on the screen");
    Form->Memo1->Lines().Add("first line");
    Settle();
    GtkWidget* area = DrawingAreaOf(*Form);
    ASSERT_NE(area, nullptr);
    GdkWindow* window = gtk_widget_get_window(area);
    ASSERT_NE(window, nullptr);
    const TBitmap& surface = Form->Surface();
    int w = surface.Width(), h = surface.Height();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(window, 0, 0, w, h);
    ASSERT_NE(shot, nullptr);
    // Written beside the test program, for a person who wants to look.
    std::string path = (std::filesystem::current_path() / "uidemo-screenshot.png").string();
    // Saved before the comparison, so the picture is there to look at when pixels differ.
    gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr);

    // Pixels are read through the canvas of a copy, which leaves the form's const surface alone.
    TBitmap copy;
    copy.Assign(&surface);
    // Rows may be padded and pixels may have three or four bytes, so addresses use both values:
    // with stride 1440 and 3 channels, pixel (4, 2) starts at 2 * 1440 + 4 * 3 = 2892.
    int channels = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    long mismatches = 0;
    // Every second pixel in both directions is enough: a 480 by 360 surface gives 240 * 180 =
    // 43200 comparisons.
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            const guchar* p = pixels + y * stride + x * channels;
            TColor expected = copy.Canvas()->Pixels(x, y);
            TColor seen = RGB(p[0], p[1], p[2]);
            // Only the 24 colour bits count; whatever the top byte of a TColor holds is ignored.
            if ((expected & 0xFFFFFF) != (seen & 0xFFFFFF)) ++mismatches;
        }
    // The pixels pointer leads into this pixbuf, so it is released only after the last read.
    g_object_unref(shot);
    EXPECT_EQ(mismatches, 0) << "the display shows exactly the form's surface (screenshot: " << path << ")";
}

// While a file dialog waits for its answer, the program's timers keep firing,
// and Return (the dialog's default) accepts the chosen file.
TEST_F(UiDemoTest, FileDialogKeepsTimersRunningAndAcceptsOnReturn)
{
    const std::filesystem::path file = std::filesystem::current_path() / "uidemo-dialog-pick.txt";
    { std::FILE* f = std::fopen(file.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    // Finds the visible file chooser among GTK's top-level windows, or gives null while there is
    // none. Only the list is freed, as the windows in it are not the caller's.
    auto fileChooser = [] {
        GtkWindow* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* l = windows; l; l = l->next)
            if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data))) found = GTK_WINDOW(l->data);
        g_list_free(windows);
        return found;
    };
    // Should the program's timers stall, the dialog is cancelled after a while and the test fails.
    const guint rescue = g_timeout_add(8000, [](gpointer) -> gboolean {
        GList* windows = gtk_window_list_toplevels();
        for (GList* l = windows; l; l = l->next)
            if (GTK_IS_DIALOG(l->data)) gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_CANCEL);
        g_list_free(windows);
        return G_SOURCE_REMOVE;
    }, nullptr);
    int ticks = 0;
    bool returned = false;
    // The callback uses this test's locals by reference, so the timer has to be stopped before the
    // test returns.
    SetTimer(0, 7, 20, [&](HWND, unsigned, std::uintptr_t, std::uint64_t) {
        ++ticks;
        GtkWindow* dialog = fileChooser();
        // The folder loads in the background: Return once the file is chosen.
        const rtl::GCharPtr chosen(dialog ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)) : nullptr);
        // Three ticks must have passed first, which shows that the timer repeats. A failed
        // activation leaves returned false, so the next tick tries again; a successful one is not
        // repeated.
        if (!returned && chosen && ticks >= 3) returned = gtk_window_activate_default(dialog);
    });
    ui::TFileDialogRequest request;
    request.FileName = file.string();
    // Blocks until the dialog is answered, so the timer and the rescue must already be in place.
    const auto answer = ui::Backend().Dialogs().RunFileDialog(request);
    // All cleaning up comes before the assertions, because a failing ASSERT leaves the test at
    // once.
    KillTimer(0, 7);
    // The rescue removes itself once it has fired, so its source is looked up first and destroyed
    // only if it still exists.
    if (GSource* s = g_main_context_find_source_by_id(nullptr, rescue)) g_source_destroy(s);
    std::filesystem::remove(file);
    EXPECT_GE(ticks, 3) << "timers stood still while the dialog was up";
    EXPECT_TRUE(returned) << "the dialog has no default button for Return";
    ASSERT_TRUE(answer.has_value());
    ASSERT_EQ(answer->Files.size(), 1u);
    EXPECT_EQ(answer->Files[0], file.string());
}
