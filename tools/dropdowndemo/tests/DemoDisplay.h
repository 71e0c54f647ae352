// What the drop-down demo's tests on a real display share: the form shown
// alone on the display, the X server's pointer and keyboard driven through
// XTest, and screenshots of what the display shows.
#pragma once

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "controls/dropdown/QuillDropDown.h"
#include "controls/dropdown/QuillListDropDown.h"
#include "platform/ui/Application.h"
#include "testsupport/GtkDisplay.h"
#include "tools/DisplayTestLoops.h"
#include "tools/dropdowndemo/DropDownDemoForm.h"

namespace demo_display {

using tools::RunLoopsOnce;
using tools::Settle;
using tools::SettleUntil;

// Saves what the display shows of the form and the room below it.
inline std::string SaveScreenshot(const TForm& form, const std::string& name)
{
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), form.Left(), form.Top(), form.Width(),
                                                 form.Height() + 200);
    if (!shot) return {};
    std::string path = (std::filesystem::current_path() / name).string();
    gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(shot);
    std::cout << "screenshot: " << path << "\n";
    return path;
}

// Turns the program's and GTK's loops for that many milliseconds: the form runs
// on the test's thread, so the loops go on serving the display between the
// events of real input.
inline void RunLoopsFor(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do RunLoopsOnce();
    while (std::chrono::steady_clock::now() < until);
}

// The point of the picker's button on the screen.
inline TPoint ButtonOf(const controls::TQuillCustomDropDown& d)
{
    const TControl& b = *d.Button();
    return b.ClientToScreen({b.Width() / 2, b.Height() / 2});
}

class DropDownDemoTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (auto why = testsupport::UseGtkDisplay(X, RunLoopsFor)) GTEST_SKIP() << *why;
        Form = new TDropDownDemoForm(nullptr);
        Form->Show();
        Settle();
        Form->DrpCity->SetFocus();
        Settle();
    }
    void TearDown() override
    {
        delete Form;
        if (Form) Settle(5);
    }
    void ClickAt(TPoint screen) { X->Click(screen); }
    // Opens the picker by a click on its button, past the guard that keeps the click closing a
    // popup from opening it again (a time, with nothing on the screen to wait for); whether
    // it opened.
    bool DropByItsButton(const controls::TQuillCustomDropDown& drop)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ClickAt(ButtonOf(drop));
        SettleUntil([&] { return drop.DroppedDown(); });
        return drop.DroppedDown();
    }
    // Keys pressed one after another, by their X names separated by spaces ("Right Down Return").
    void Keys(const std::string& names)
    {
        std::istringstream list(names);
        for (std::string name; list >> name;) X->Key(name);
    }
    // Presses the left button at the path's first point and moves through the others, a
    // moment apart as a hand moves; the button stays down for the caller to release.
    void PressAndMove(std::initializer_list<TPoint> path)
    {
        X->MoveTo(*path.begin());
        X->Press(1);
        for (auto at = path.begin() + 1; at != path.end(); ++at) {
            X->Settle(200);
            X->MoveTo(*at);
        }
    }
    bool Open() const { return Form->DrpCity->DroppedDown(); }
    TPoint ButtonOnScreen() const
    {
        const TControl& b = *Form->DrpCity->Button();
        return b.ClientToScreen({b.Width() / 2, b.Height() / 2});
    }
    std::optional<xinput::TXSession> X;
    TDropDownDemoForm* Form = nullptr;
};

inline TPoint CentreOf(const TControl& c, const TRect& r)
{
    return c.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}


} // namespace demo_display
