// The multi-column drop-down's control settings on a real display: a place
// dragged onto the drop box with the X server's pointer, typing through the
// desktop's input method, bevels and right-to-left reading; a second list
// dragged off its dock site to float, and back, or home when its window closes.
#include <cstdio>

#include "controls/pickers/QuillCalculatorDropdown.h"
#include "controls/pickers/QuillMultiColumnDropDown.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Preedit.h"
#include "platform/ui/Screen.h"
#include "tools/dropdowndemo/tests/DemoDisplay.h"

using namespace demo_display;

TEST_F(DropDownDemoTest, APlaceDraggedWithCtrlOntoTheDropBoxLandsThere)
{
    controls::TQuillMultiColumnDropDown& place = *Form->DrpPlace;
    TPanel& box = *Form->PnlPlaceDrop;
    ASSERT_EQ(place.Text(), "Cork");
    const TPoint from = place.ClientToScreen({20, place.ClientHeight() / 2});
    const TPoint to = box.ClientToScreen({box.ClientWidth() / 2, box.ClientHeight() / 2});
    XDo("mousemove " + std::to_string(from.X) + " " + std::to_string(from.Y) +
        " keydown ctrl mousedown 1 sleep 0.2 mousemove " + std::to_string(from.X + 20) + " " +
        std::to_string(from.Y + 8) + " sleep 0.2 mousemove " + std::to_string(to.X) + " " + std::to_string(to.Y));
    SettleUntil([&] { return place.Dragging() && Screen->Cursor() == crDrag; });
    EXPECT_TRUE(place.Dragging());
    EXPECT_EQ(Screen->Cursor(), crDrag) << "the box accepts the place";
    XDo("mouseup 1 keyup ctrl");
    SettleUntil([&] { return !place.Dragging(); });
    EXPECT_FALSE(place.Dragging());
    EXPECT_EQ(box.Caption(), "Cork");
    EXPECT_EQ(Screen->Cursor(), crDefault);
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-place-dropped.png");

    // Dragged onto the form beside the box, the place is refused and nothing changes.
    place.SetItemIndex(1);
    XDo("mousemove " + std::to_string(from.X) + " " + std::to_string(from.Y) +
        " keydown ctrl mousedown 1 sleep 0.2 mousemove " + std::to_string(from.X) + " " + std::to_string(from.Y + 60) +
        " sleep 0.2 mouseup 1 keyup ctrl");
    Settle(60);
    SettleUntil([&] { return !place.Dragging(); });
    EXPECT_EQ(box.Caption(), "Cork");
}

TEST_F(DropDownDemoTest, TheMultiColumnFaceTypesThroughTheInputMethodItAsksFor)
{
    controls::TQuillMultiColumnDropDown& place = *Form->DrpPlace;
    place.SetImeName("gtk-im-context-simple");
    // The input method's own key sequence for a character by its code: Ctrl+Shift+U, e9, space.
    auto typeByCode = [&](TImeMode mode) {
        place.SetImeMode(mode);
        place.SetFocus();
        place.SetText("");
        Settle();
        XDo("key --delay 80 ctrl+shift+u e 9 space");
        Settle(80);
        return place.Text();
    };
    // While the code is typed, the face shows what the method composes, underlined.
    place.SetImeMode(imOpen);
    place.SetFocus();
    place.SetText("");
    Settle();
    XDo("key --delay 80 ctrl+shift+u e 9");
    SettleUntil([&] { return ui::PreeditText(&place).find("e9") != std::string::npos; });
    EXPECT_NE(ui::PreeditText(&place).find("e9"), std::string::npos) << ui::PreeditText(&place);
    EXPECT_EQ(place.Text(), "") << "nothing typed yet";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-place-composing.png");
    XDo("key Escape");
    SettleUntil([&] { return ui::PreeditText(&place).empty(); });
    EXPECT_EQ(ui::PreeditText(&place), "") << "dropped by Esc";
    EXPECT_EQ(typeByCode(imOpen), "\xC3\xA9") << "the input method made \"e9\" into its character";
    EXPECT_EQ(typeByCode(imDisable), "e9 ") << "without it the keys type themselves";
}

TEST_F(DropDownDemoTest, TheMultiColumnFaceShowsItsBevelAndReadsRightToLeft)
{
    controls::TQuillMultiColumnDropDown& place = *Form->DrpPlace;
    const int width = place.ClientWidth();
    place.SetBevelKind(bkFlat);
    place.SetBevelInner(bvNone);
    place.SetBevelWidth(2);
    place.SetBiDiMode(bdRightToLeft);
    place.SetText("Cork (IE).");
    Form->DrpCalc->SetFocus();
    Settle();
    EXPECT_EQ(place.ClientWidth(), width - 4);
    const int caret = static_cast<int>(place.Perform(EM_POSFROMCHAR, 0, 0) & 0xFFFF);
    EXPECT_GT(caret, place.ClientWidth() / 2) << "the text stands at the right";
    SaveScreenshot(*Form, "dropdowndemo-place-bevel-rtl.png");
}

namespace {

// What the whole screen shows, floating windows included.
void GrabScreen(const std::string& name)
{
    ASSERT_EQ(std::system(("scrot -o " + name).c_str()), 0);
    std::cout << "screenshot: " << (std::filesystem::current_path() / name).string() << "\n";
}

std::string At(TPoint p) { return std::to_string(p.X) + " " + std::to_string(p.Y); }

// The X window of a form, found by the place and size of its client area on the screen (the test
// display runs no window manager to frame it).
std::string WindowOf(const TControl& Form)
{
    const TPoint at = Form.ClientToScreen({0, 0});
    const std::string place = " " + std::to_string(Form.ClientWidth()) + "x" + std::to_string(Form.ClientHeight()) +
                              "+" + std::to_string(at.X) + "+" + std::to_string(at.Y) + " ";
    std::string id;
    if (FILE* out = popen(("xwininfo -root -children | grep -F -- '" + place + "' | awk '{print $1}'").c_str(), "r")) {
        char line[64] = {};
        if (fgets(line, sizeof line, out)) id = line;
        pclose(out);
    }
    // xwininfo names it in hexadecimal, close_window takes a decimal number.
    return id.empty() ? id : std::to_string(std::stoul(id, nullptr, 16));
}

// Asks the window to close as a window manager does for its close button (WM_DELETE_WINDOW):
// the test display runs no window manager.
void CloseWindow(const std::string& Window)
{
    // The build names source files relative to the build folder: the source tree's own path finds the steps.
    const auto steps = std::filesystem::path(VISTRA_SOURCE_DIR) / "tools" / "XDisplayTest.sh";
    ASSERT_EQ(std::system((". '" + steps.string() + "' && close_window " + Window).c_str()), 0);
}

} // namespace

TEST_F(DropDownDemoTest, AStopDraggedOffItsDockSiteFloatsAndDocksBackWhereItIsDropped)
{
    if (std::system("command -v scrot >/dev/null") != 0) GTEST_SKIP() << "scrot is not installed";
    controls::TQuillMultiColumnDropDown& stop = *Form->DrpStop;
    TPanel& site = *Form->PnlDock;
    ASSERT_EQ(stop.Parent(), &site);
    const int forms = Screen->FormCount();
    const TPoint grab{30, stop.ClientHeight() / 2};
    // The edit's frame: its client area starts this far inside its bounds.
    const TPoint inner = stop.ClientToScreen({0, 0}), outer = site.ClientToScreen({stop.Left(), stop.Top()});
    const TPoint frame{inner.X - outer.X, inner.Y - outer.Y};

    // Out to the bare screen right of the window: the list floats there in a window of its own.
    const TPoint from = stop.ClientToScreen(grab);
    const TPoint away{Form->Left() + Form->Width() + 60, Form->Top() + 120};
    XDo("mousemove " + At(from) + " mousedown 1 sleep 0.2 mousemove " + At({from.X + 30, from.Y + 10}) +
        " sleep 0.2 mousemove " + At(away) + " sleep 0.2 mouseup 1");
    SettleUntil([&] { return stop.Floating(); });
    ASSERT_TRUE(stop.Floating());
    EXPECT_FALSE(stop.Dragging());
    EXPECT_EQ(Screen->FormCount(), forms + 1);
    EXPECT_EQ(stop.ClientToScreen(grab), away) << "the point held stays under the pointer";
    EXPECT_EQ(Form->LblDock->Caption(), "Stop: floating (drag it back)");
    EXPECT_EQ(stop.Text(), "Hamburg");
    Settle(40);
    GrabScreen("dropdowndemo-dock-floating.png");

    // Back onto the site: docked where dropped, and the floating window goes.
    const TPoint onSite = site.ClientToScreen({45, 55});
    XDo("mousemove " + At(away) + " mousedown 1 sleep 0.2 mousemove " + At({away.X - 30, away.Y + 10}) +
        " sleep 0.2 mousemove " + At(onSite) + " sleep 0.2 mouseup 1");
    SettleUntil([&] { return stop.Parent() == &site && Screen->FormCount() == forms; });
    EXPECT_EQ(stop.Parent(), &site);
    EXPECT_EQ(stop.HostDockSite(), &site);
    EXPECT_FALSE(stop.Floating());
    EXPECT_EQ(stop.BoundsRect(), Bounds(45 - grab.X - frame.X, 55 - grab.Y - frame.Y, 170, 21));
    EXPECT_EQ(Screen->FormCount(), forms) << "the floating window is freed";
    EXPECT_EQ(Form->LblDock->Caption(), "Stop: docked (drag it out)");
    Settle(40);
    GrabScreen("dropdowndemo-dock-docked.png");

    // Floated again and its window closed as a window manager's close button asks: the list
    // goes home to its dock site instead of out of sight with the window.
    const TPoint again = stop.ClientToScreen(grab);
    XDo("mousemove " + At(again) + " mousedown 1 sleep 0.2 mousemove " + At({again.X + 30, again.Y + 10}) +
        " sleep 0.2 mousemove " + At(away) + " sleep 0.2 mouseup 1");
    SettleUntil([&] { return stop.Floating(); });
    ASSERT_TRUE(stop.Floating());
    Settle(20);
    ASSERT_NE(stop.HostDockSite(), nullptr);
    const std::string floating = WindowOf(*stop.HostDockSite());
    ASSERT_FALSE(floating.empty()) << "no window shows the floating list";
    CloseWindow(floating);
    SettleUntil([&] { return stop.Parent() == &site && Screen->FormCount() == forms; });
    EXPECT_EQ(stop.Parent(), &site);
    EXPECT_FALSE(stop.Floating());
    EXPECT_TRUE(stop.Visible());
    EXPECT_EQ(stop.BoundsRect(), Bounds(10, 10, 170, 21));
    EXPECT_EQ(Screen->FormCount(), forms) << "the floating window is freed";
    EXPECT_EQ(Form->LblDock->Caption(), "Stop: docked (drag it out)");
    Settle(40);
    GrabScreen("dropdowndemo-dock-closed.png");
}
