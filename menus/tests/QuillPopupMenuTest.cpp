// The styled popup menu as a component: stylers, item binding, placement.
#include "menus/MenuStyler.h"
#include "menus/tests/PopupFixture.h"

namespace {

// Checks the styled popup menu as a component: which styler it uses, when its items are bound to
// styled drawing, where it opens and how its window is shaped. This helper asks the stored
// function for its target type, so only the styled handler counts and a user's own drawing
// function does not. The placement test replaces the display with a hook that records the final
// point, while the window tests run their checks inside WithPopupOpen, as the popup's geometry and
// region exist only while it is open.
bool BoundToStyledPainting(const TMenuItem* Item)
{
    return Item->OnAdvancedDrawItem.target<menus::TItemDrawHandler>() != nullptr && Item->OnMeasureItem != nullptr;
}

} // namespace

// MenuStyler tells only what was assigned and is null while the internal styler serves;
// CurrentMenuStyler gives the one in use and must not be null after an assignment, a deletion or a
// reset to null.
TEST_F(PopupTest, MenuSwitchesBetweenItsOwnStylerAndAnAssignedOne)
{
    TQuillPopupMenu menu(Form);
    TCustomQuillMenuStyler* internal = menu.CurrentMenuStyler();
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(internal->Name(), "InternalMenuStyler");
    EXPECT_EQ(menu.MenuStyler(), nullptr);

    auto* styler = new TCustomQuillMenuStyler(Form);
    menu.SetMenuStyler(styler);
    EXPECT_EQ(menu.MenuStyler(), styler);
    EXPECT_EQ(menu.CurrentMenuStyler(), styler);
    EXPECT_EQ(styler->Menu(), &menu);
    menu.SetMenuStyler(styler);
    EXPECT_EQ(menu.CurrentMenuStyler(), styler);

    // Freeing the assigned styler leaves a fresh internal one, never a dangling one.
    delete styler;
    ASSERT_NE(menu.CurrentMenuStyler(), nullptr);
    EXPECT_EQ(menu.MenuStyler(), nullptr);
    EXPECT_EQ(menu.CurrentMenuStyler()->Name(), "InternalMenuStyler");

    auto* other = new TCustomQuillMenuStyler(Form);
    menu.SetMenuStyler(other);
    menu.SetMenuStyler(nullptr);
    EXPECT_EQ(menu.MenuStyler(), nullptr);
    EXPECT_EQ(menu.CurrentMenuStyler()->Name(), "InternalMenuStyler");
    EXPECT_EQ(menu.CurrentMenuStyler()->Menu(), &menu);
    EXPECT_EQ(other->Menu(), &menu) << "the styler once assigned keeps its menu until it is given another";
    // The form owns this styler, so it outlives the local menu. Clearing the link here keeps it
    // from pointing at a menu that is gone.
    other->SetMenu(nullptr);
}

TEST_F(PopupTest, ItemsAreBoundOnceAndKeepTheirUsersDrawing)
{
    TQuillPopupMenu menu(Form);
    TMenuItem* plain = AddItem(menu.Items(), "Plain");
    TMenuItem* sub = AddItem(menu.Items(), "Sub");
    TMenuItem* deep = AddItem(sub, "Deep");
    EXPECT_TRUE(BoundToStyledPainting(plain));
    // Binding reaches into submenus, not just the first level.
    EXPECT_TRUE(BoundToStyledPainting(deep));

    auto* own = new TMenuItem(nullptr);
    int ownDraws = 0;
    // The user's handler is set before Add, so it is already there when the menu binds the new
    // item. The styled drawing then stays off this item.
    own->OnDrawItem = [&](TObject*, TCanvas*, TRect, bool) { ++ownDraws; };
    menu.Items()->Add(own);
    EXPECT_EQ(own->OnAdvancedDrawItem, nullptr);
    EXPECT_NE(own->OnMeasureItem, nullptr) << "measuring still follows the styled rules";

    // Nested updates bind only at the last EndUpdate.
    menu.BeginUpdate();
    menu.BeginUpdate();
    TMenuItem* late = AddItem(menu.Items(), "Late");
    // Two BeginUpdate calls need two EndUpdate calls: after this one the count is still one, so
    // the late item stays unbound.
    menu.EndUpdate();
    EXPECT_FALSE(BoundToStyledPainting(late));
    EXPECT_TRUE(menu.MenuUpdating());
    menu.EndUpdate();
    EXPECT_TRUE(BoundToStyledPainting(late));
    EXPECT_FALSE(menu.MenuUpdating());
    // An EndUpdate without BeginUpdate binds and leaves updating off.
    menu.EndUpdate();
    EXPECT_FALSE(menu.MenuUpdating());
}

TEST_F(PopupTest, VersionReadsTheSameAfterAWrite)
{
    TQuillPopupMenu menu(Form);
    EXPECT_EQ(menu.GetVersionNr(), 0x02050400u);
    menu.SetVersion("9.9.9.9");
    EXPECT_EQ(menu.Version(), "2.5.4.0");
}

TEST_F(PopupTest, PlacementMakesRoomForTheClippedStripAndStaysOnTheDesktop)
{
    TQuillPopupMenu menu(Form);
    AddItem(menu.Items(), "Delete Row");
    int closes = 0;
    menu.OnClose = [&](TObject*) { ++closes; };
    TPoint shownAt;
    // Receives the menu after placement is done, so PopupPoint is the adjusted position and not
    // the one passed to Popup.
    ui::SetPopupMenuHook([&](TPopupMenu& shown) {
        shownAt = shown.PopupPoint();
        return nullptr;
    });
    const int desktop = Screen->DesktopWidth();
    struct Case {
        const char* Name;
        TPopupAlignment Alignment;
        int X, ExpectedX;
    };
    // Room for the strip is 17 pixels. A menu that extends to the left moves right by all of it
    // (300 to 317, desktop - 30 to desktop - 13), a centred one by half, rounded down (300 to
    // 308), and one that opens to the right not at all. A point past the desktop ends on its last
    // column, desktop - 1.
    const Case cases[] = {
        {"left, room to the right", paLeft, 300, 300},
        {"left, near the right edge", paLeft, desktop - 30, desktop - 13},
        {"right, room to the left", paRight, 300, 317},
        {"right, near the left edge", paRight, 5, 5},
        {"centre", paCenter, 300, 308},
        {"beyond the desktop", paLeft, desktop + 50, desktop - 1},
    };
    for (const Case& c : cases) {
        menu.SetAlignment(c.Alignment);
        menu.Popup(c.X, 40);
        EXPECT_EQ(shownAt, (TPoint{c.ExpectedX, 40})) << c.Name;
    }
    EXPECT_EQ(closes, static_cast<int>(std::size(cases)));

    // A menu without items goes to the platform unchanged and reports no closing.
    TQuillPopupMenu empty(Form);
    int emptyCloses = 0;
    empty.OnClose = [&](TObject*) { ++emptyCloses; };
    empty.Popup(desktop + 50, 40);
    EXPECT_EQ(empty.PopupPoint(), (TPoint{desktop + 50, 40}));
    EXPECT_EQ(emptyCloses, 0);
    // The handler is still in place, so the zero above means it was not called rather than that it
    // was lost.
    EXPECT_TRUE(static_cast<bool>(empty.OnClose));
    // The hook refers to a local of this test and must be removed before that goes.
    ui::SetPopupMenuHook(nullptr);
}

TEST_F(PopupTest, MenuAnimationIsOffForThisProcessWhileMenusAreLoaded)
{
    // Starts as true, so the check passes only if the call really writes false.
    bool animation = true;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETMENUANIMATION, 0, &animation, 0));
    EXPECT_FALSE(animation);
}

TEST_F(PopupTest, PopupWindowIsClippedFramedAndGivenBackWhenItCloses)
{
    TQuillPopupMenu menu(Form);
    AddItem(menu.Items(), "Delete Row");
    AddItem(menu.Items(), "Insert Row");
    HWND window = 0;
    WithPopupOpen(menu, 200, 150, [&](TCustomForm& popup) {
        window = popup.Handle();
        // GetWindowRgn copies into a region that already exists, so an empty one is made first and
        // deleted by the caller.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(window, region), ERROR_REGION);
        TRect box;
        GetRgnBox(region, box);
        DeleteObject(region);
        // Right and bottom are exclusive: the last visible column is Width - 19 and the last
        // visible row Height - 2, which is where the border is looked for below. Column 0 lies
        // outside the region and shows the desktop.
        EXPECT_EQ(box, Rect(1, 1, popup.Width() - 18, popup.Height() - 1));
        // The first level moves one pixel left and two up.
        EXPECT_EQ(popup.Left(), 199);
        EXPECT_EQ(popup.Top(), 148);
        auto shot = Shot(popup);
        const TColor border = menu.CurrentMenuStyler()->MenuBorderColor();
        EXPECT_EQ(shot->Canvas()->Pixels(1, 5), border);
        EXPECT_EQ(shot->Canvas()->Pixels(popup.Width() - 19, 5), border);
        EXPECT_EQ(shot->Canvas()->Pixels(5, popup.Height() - 2), border);
        EXPECT_EQ(shot->Canvas()->Pixels(0, 5), Desktop);
    });
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window, region), ERROR_REGION) << "closing removes the region";
    DeleteObject(region);
}

TEST_F(PopupTest, SubmenuWindowOpeningRightMovesOverItsParent)
{
    TQuillPopupMenu menu(Form);
    AddItem(menu.Items(), "Plain");
    TMenuItem* more = AddItem(menu.Items(), "More");
    AddItem(more, "Deep");
    WithPopupOpen(menu, 200, 150, [&](TCustomForm& popup) {
        // The first Down selects "Plain", the second "More", and Right opens its submenu.
        backend::input::PressKey(*Form, VK_DOWN);
        backend::input::PressKey(*Form, VK_DOWN);
        backend::input::PressKey(*Form, VK_RIGHT);
        std::vector<TCustomForm*> popups = OpenPopups();
        ASSERT_EQ(popups.size(), 2u);
        TCustomForm& sub = *popups.back();
        // Asking for the surface makes the submenu paint, and the shift happens in that first
        // paint, so this must come before Left is read. With a parent at 199 and 120 wide, the
        // submenu ends at 199 + 120 - 3 - 14 = 302.
        sub.Surface();
        // The tracker opened it at its parent item's right edge, three pixels
        // inside the parent window; the first paint moved it fourteen more.
        EXPECT_EQ(sub.Left(), popup.Left() + popup.Width() - 3 - 14);
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(GetWindowRgn(sub.Handle(), region), ERROR_REGION);
        DeleteObject(region);
        backend::input::PressKey(*Form, VK_ESCAPE);
    });
}
