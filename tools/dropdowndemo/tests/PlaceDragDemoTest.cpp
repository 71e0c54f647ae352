// The multi-column drop-down's control settings on a real display: a place
// dragged onto the drop box with the X server's pointer, typing through the
// desktop's input method, bevels and right-to-left reading; a second list
// dragged off its dock site to float, and back, or home when its window closes.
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
    X->PressKey("Control_L");
    PressAndMove({from, {from.X + 20, from.Y + 8}, to});
    SettleUntil([&] { return place.Dragging() && Screen->Cursor() == crDrag; });
    EXPECT_TRUE(place.Dragging());
    EXPECT_EQ(Screen->Cursor(), crDrag) << "the box accepts the place";
    X->Release(1);
    X->ReleaseKey("Control_L");
    SettleUntil([&] { return !place.Dragging(); });
    EXPECT_FALSE(place.Dragging());
    EXPECT_EQ(box.Caption(), "Cork");
    EXPECT_EQ(Screen->Cursor(), crDefault);
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-place-dropped.png");

    // Dragged onto the form beside the box, the place is refused and nothing changes.
    place.SetItemIndex(1);
    X->PressKey("Control_L");
    PressAndMove({from, {from.X, from.Y + 60}});
    SettleUntil([&] { return place.Dragging() && Screen->Cursor() == crNoDrop; });
    EXPECT_EQ(Screen->Cursor(), crNoDrop) << "the form refuses the place";
    X->Release(1);
    X->ReleaseKey("Control_L");
    Settle(60);
    SettleUntil([&] { return !place.Dragging(); });
    EXPECT_EQ(box.Caption(), "Cork");
}

TEST_F(DropDownDemoTest, TheMultiColumnFaceTypesThroughTheInputMethodItAsksFor)
{
    controls::TQuillMultiColumnDropDown& place = *Form->DrpPlace;
    place.SetImeName("gtk-im-context-simple");
    // The input method's own key sequence for a character by its code: Ctrl+Shift+U, e9, space.
    auto composeCode = [&](const std::string& code) {
        X->PressKey("Control_L");
        X->PressKey("Shift_L");
        X->Key("u");
        X->ReleaseKey("Shift_L");
        X->ReleaseKey("Control_L");
        for (char digit : code) X->Key(std::string(1, digit));
    };
    auto typeByCode = [&](TImeMode mode) {
        place.SetImeMode(mode);
        place.SetFocus();
        place.SetText("");
        Settle();
        composeCode("e9");
        X->Key("space");
        Settle(80);
        return place.Text();
    };
    // While the code is typed, the face shows what the method composes, underlined.
    place.SetImeMode(imOpen);
    place.SetFocus();
    place.SetText("");
    Settle();
    composeCode("e9");
    SettleUntil([&] { return ui::PreeditText(&place).find("e9") != std::string::npos; });
    EXPECT_NE(ui::PreeditText(&place).find("e9"), std::string::npos) << ui::PreeditText(&place);
    EXPECT_EQ(place.Text(), "") << "nothing typed yet";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-place-composing.png");
    Keys("Escape");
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
void GrabScreen(xinput::TXSession& x, const std::string& name)
{
    const TPoint size = x.ScreenSize();
    x.Grab({0, 0, size.X, size.Y}).SavePng(name);
    std::cout << "screenshot: " << (std::filesystem::current_path() / name).string() << "\n";
}

// The X window of a form, found by the place and size of its client area on the screen (the test
// display runs no window manager to frame it); 0 when none shows it.
unsigned long WindowOf(xinput::TXSession& x, const TControl& form)
{
    const TPoint at = form.ClientToScreen({0, 0});
    const TRect client{at.X, at.Y, at.X + form.ClientWidth(), at.Y + form.ClientHeight()};
    for (const xinput::TXWindow& w : x.TopLevelWindows())
        if (w.Bounds == client) return w.Id;
    return 0;
}

// Whether the frame a dock drag shows where the list would land stands on the screen with the
// list's point `held` (from its outer top-left) at `at`: the frame's top edge, a window of its
// own, is there as the X server shows it.
bool DockFrameAt(xinput::TXSession& x, const TControl& list, TPoint held, TPoint at)
{
    const TRect land = Bounds(at.X - held.X, at.Y - held.Y, list.Width(), list.Height());
    for (const xinput::TXWindow& w : x.TopLevelWindows())
        if (w.Bounds.Left == land.Left && w.Bounds.Top == land.Top && w.Bounds.Right == land.Right) return true;
    return false;
}

} // namespace

TEST_F(DropDownDemoTest, AStopDraggedOffItsDockSiteFloatsAndDocksBackWhereItIsDropped)
{
    controls::TQuillMultiColumnDropDown& stop = *Form->DrpStop;
    TPanel& site = *Form->PnlDock;
    ASSERT_EQ(stop.Parent(), &site);
    const int forms = Screen->FormCount();
    const TPoint grab{30, stop.ClientHeight() / 2};
    // The edit's frame: its client area starts this far inside its bounds.
    const TPoint inner = stop.ClientToScreen({0, 0}), outer = site.ClientToScreen({stop.Left(), stop.Top()});
    const TPoint frame{inner.X - outer.X, inner.Y - outer.Y};
    const TPoint held{grab.X + frame.X, grab.Y + frame.Y};
    // The drag has followed the pointer to `at` and shows where the list would land.
    auto framedAt = [&](TPoint at) { return DockFrameAt(*X, stop, held, at); };

    // Out to the bare screen right of the window: the list floats there in a window of its own.
    const TPoint from = stop.ClientToScreen(grab);
    const TPoint away{Form->Left() + Form->Width() + 60, Form->Top() + 120};
    PressAndMove({from, {from.X + 30, from.Y + 10}, away});
    SettleUntil([&] { return framedAt(away); });
    EXPECT_TRUE(framedAt(away)) << "a frame shows where the list will float";
    X->Release(1);
    SettleUntil([&] { return stop.Floating(); });
    ASSERT_TRUE(stop.Floating());
    EXPECT_FALSE(stop.Dragging());
    EXPECT_EQ(Screen->FormCount(), forms + 1);
    EXPECT_EQ(stop.ClientToScreen(grab), away) << "the point held stays under the pointer";
    EXPECT_EQ(Form->LblDock->Caption(), "Stop: floating (drag it back)");
    EXPECT_EQ(stop.Text(), "Hamburg");
    Settle(40);
    GrabScreen(*X, "dropdowndemo-dock-floating.png");

    // Back onto the site: docked where dropped, and the floating window goes.
    const TPoint onSite = site.ClientToScreen({45, 55});
    PressAndMove({away, {away.X - 30, away.Y + 10}, onSite});
    SettleUntil([&] { return framedAt(onSite); });
    EXPECT_TRUE(framedAt(onSite)) << "a frame shows where the list will dock";
    X->Release(1);
    SettleUntil([&] { return stop.Parent() == &site && Screen->FormCount() == forms; });
    EXPECT_EQ(stop.Parent(), &site);
    EXPECT_EQ(stop.HostDockSite(), &site);
    EXPECT_FALSE(stop.Floating());
    EXPECT_EQ(stop.BoundsRect(), Bounds(45 - grab.X - frame.X, 55 - grab.Y - frame.Y, 170, 21));
    EXPECT_EQ(Screen->FormCount(), forms) << "the floating window is freed";
    EXPECT_EQ(Form->LblDock->Caption(), "Stop: docked (drag it out)");
    Settle(40);
    GrabScreen(*X, "dropdowndemo-dock-docked.png");

    // Floated again and its window closed as a window manager's close button asks: the list
    // goes home to its dock site instead of out of sight with the window.
    const TPoint again = stop.ClientToScreen(grab);
    PressAndMove({again, {again.X + 30, again.Y + 10}, away});
    SettleUntil([&] { return framedAt(away); });
    X->Release(1);
    SettleUntil([&] { return stop.Floating(); });
    ASSERT_TRUE(stop.Floating());
    Settle(20);
    ASSERT_NE(stop.HostDockSite(), nullptr);
    const unsigned long floating = WindowOf(*X, *stop.HostDockSite());
    ASSERT_NE(floating, 0u) << "no window shows the floating list";
    // As a window manager's close button asks (the test display runs none).
    X->RequestClose(floating);
    SettleUntil([&] { return stop.Parent() == &site && Screen->FormCount() == forms; });
    EXPECT_EQ(stop.Parent(), &site);
    EXPECT_FALSE(stop.Floating());
    EXPECT_TRUE(stop.Visible());
    EXPECT_EQ(stop.BoundsRect(), Bounds(10, 10, 170, 21));
    EXPECT_EQ(Screen->FormCount(), forms) << "the floating window is freed";
    EXPECT_EQ(Form->LblDock->Caption(), "Stop: docked (drag it out)");
    Settle(40);
    GrabScreen(*X, "dropdowndemo-dock-closed.png");
}
