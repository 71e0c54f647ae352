// The styled menu bar: its window list and its look with a drop-down open.
#include "menus/MenuAppearance.h"
#include "menus/MenuStyler.h"
#include "menus/QuillMenuBar.h"
#include "menus/tests/PopupFixture.h"
#include "testsupport/GoldenImage.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Icon.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MDIClient.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Drives a styled menu bar on the fixture's form and checks the window list it keeps for MDI
// children, the child icon beside the first item, and the painted bar with a drop-down open. The
// two lookup helpers read menu items by caption, this one skipping hidden items so that a test
// compares what a user would see. A test that opens a drop-down puts its checks in
// Application->OnIdle, because the press or key that opens the menu returns only once the menu has
// closed. The bar is a local, so a test that gives it to the form takes it back with
// SetMenu(nullptr) before the bar is destroyed.
std::vector<std::string> Captions(const TMenuItem* Menu)
{
    std::vector<std::string> captions;
    for (int i = 0; i < Menu->Count(); ++i)
        if (Menu->Items(i)->Visible()) captions.push_back(Menu->Items(i)->Caption());
    return captions;
}

} // namespace

// Looks only at the direct items of Menu and returns the first match, or null when there is none.
// Unlike Captions it also finds hidden items. In the window list the number is part of the
// caption, so two children called "Events" can still be told apart as "&1 Events" and "&2 Events".
TMenuItem* ItemCaptioned(TMenuItem* Menu, const std::string& Caption)
{
    for (int i = 0; i < Menu->Count(); ++i)
        if (Menu->Items(i)->Caption() == Caption) return Menu->Items(i);
    return nullptr;
}

TEST_F(PopupTest, WindowListFollowsTheMDIChildrenAndActivatesOne)
{
    Form->SetCaption("Corvanta Vistra");
    Form->SetFormStyle(fsMDIForm);
    TQuillMainMenu bar(Form);
    TMenuItem* window = AddItem(bar.Items(), "&Window");
    AddItem(window, "&Arrange");
    Form->SetWindowMenu(window);
    Form->SetMenu(&bar);
    bar.UpdateItems();
    EXPECT_EQ(bar.HookedClient(), Form->ClientHandle());
    EXPECT_EQ(MDIClientOfMenu(&bar), Form->ClientHandle());
    EXPECT_EQ(FormOfWindow(Form->Handle()), Form);

    // Two children of the same caption both appear, numbered in sorted order.
    std::vector<std::unique_ptr<TForm>> children;
    // Creation order differs from sorted order on purpose of the checks below: children[0] is
    // "Markers", which sorts last and so is listed as "&3 Markers".
    for (const char* caption : {"Markers", "Events", "Events"}) {
        children.push_back(std::make_unique<TForm>(Form));
        children.back()->SetFormStyle(fsMDIChild);
        children.back()->SetCaption(caption);
        // The size is read after push_back, so the left edges are 10, 20 and 30.
        children.back()->SetBounds(10 * static_cast<int>(children.size()), 10, 200, 120);
        children.back()->Show();
    }
    EXPECT_EQ(Form->MDIChildCount(), 3);
    EXPECT_EQ(Form->ActiveMDIChild(), children[2].get()) << "the child shown last is active";
    const std::vector<std::string> expected{"&Arrange", "-", "&1 Events", "&2 Events", "&3 Markers"};
    EXPECT_EQ(Captions(window), expected);
    // Index 0 is the form's own "&Arrange", index 1 the separator that starts the list, and 2 to 4
    // are the children. The pointer is kept to show later that a rebuild leaves this very item in
    // place.
    TMenuItem* marker = window->Items(1);
    EXPECT_EQ(marker->ShortCut(), WindowListMarkerShortCut);
    EXPECT_EQ(window->Items(4)->GroupIndex(), WindowListGroupIndex);
    EXPECT_TRUE(window->Items(4)->RadioItem());
    // Looks up each expected caption and counts the checked items. The captions are all different,
    // so no item is counted twice, and exactly one may be checked: the active child.
    EXPECT_EQ(std::count_if(expected.begin(), expected.end(),
                            [&](const std::string& c) { auto* i = ItemCaptioned(window, c); return i && i->Checked(); }),
              1);

    // Choosing an item activates that child; the list is rebuilt after the marker only.
    ItemCaptioned(window, "&3 Markers")->Click();
    EXPECT_EQ(Form->ActiveMDIChild(), children[0].get());
    EXPECT_EQ(window->Items(1), marker);
    EXPECT_TRUE(ItemCaptioned(window, "&3 Markers")->Checked());

    // A child that goes leaves the list; the next one on top becomes active.
    children[0].reset();
    // The child destroyed here was the active one. The two left keep the numbers 1 and 2, since
    // "Markers" stood after them.
    EXPECT_EQ(Captions(window), (std::vector<std::string>{"&Arrange", "-", "&1 Events", "&2 Events"}));
    EXPECT_NE(Form->ActiveMDIChild(), nullptr);
    children.clear();
    EXPECT_EQ(Captions(window), (std::vector<std::string>{"&Arrange"})) << "no children: the marker hides";
    Form->SetMenu(nullptr);
}

TEST_F(PopupTest, MDIChildWithoutAFrameCannotBeShown)
{
    TForm child(nullptr);
    child.SetFormStyle(fsMDIChild);
    // Only Show is inside the expectation: setting the child style on a form without an owner must
    // pass, and the error comes when it is shown.
    EXPECT_THROW(child.Show(), EInvalidOperation);
}

TEST_F(PopupTest, BarItemsKnowTheLastOfTheirRowAndTheChildIconNeedsRoom)
{
    Form->SetFormStyle(fsMDIForm);
    TQuillMainMenu bar(Form);
    TMenuItem* file = AddItem(bar.Items(), "&File");
    TMenuItem* window = AddItem(bar.Items(), "&Window");
    AddItem(file, "&Open");
    Form->SetMenu(&bar);
    EXPECT_FALSE(IsLastBarItem(file));
    EXPECT_TRUE(IsLastBarItem(window));
    // "&Open" is the last item of its own menu, yet the answer is false because its parent is not
    // the bar.
    EXPECT_FALSE(IsLastBarItem(file->Items(0))) << "only bar items";

    TForm child(Form);
    child.SetFormStyle(fsMDIChild);
    child.Show();
    TBitmap glyph;
    glyph.SetSize(16, 16);
    // A plain red icon makes the drawing easy to find: a pixel that is red can be told from the
    // bar around it.
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect({0, 0, 16, 16});
    child.Icon()->Assign(&glyph);
    const TWindowIcon small = WindowIcon(child.Handle(), false);
    ASSERT_NE(small.Icon, nullptr);
    EXPECT_EQ(small.Size, (TSize{16, 16}));
    // The icon was assigned from a 16 by 16 picture, but the large icon is still reported as 32 by
    // 32.
    EXPECT_EQ(WindowIcon(child.Handle(), true).Size, (TSize{32, 32}));
    EXPECT_EQ(WindowIcon(Form->Handle(), false).Icon, nullptr) << "the frame has no icon";

    // Drawn into the gap left of the first item, and only when the gap holds it.
    auto pixelAt = [&](int x, int y) { return const_cast<TBitmap&>(Form->Surface()).Canvas()->Pixels(x, y); };
    // The rectangle is that of the first item, so its left edge is the width of the gap. The icon
    // is 16 wide: gaps of 4 and 12 must leave the sampled pixels untouched, while a gap of 24
    // holds it and pixel 16, left of the item, turns red.
    DrawMDIChildIcon(file, {4, 0, 40, 18});
    EXPECT_NE(pixelAt(30, 8), clRed) << "a first item at 4 pixels or less leaves no gap";
    DrawMDIChildIcon(file, {12, 0, 40, 18});
    EXPECT_NE(pixelAt(8, 8), clRed) << "a gap narrower than the icon stays empty";
    DrawMDIChildIcon(file, {24, 0, 60, 18});
    EXPECT_EQ(pixelAt(16, 8), clRed);
    Form->SetMenu(nullptr);
}

TEST_F(PopupTest, MenuBarWithItsDropDownOpenMatchesItsReference)
{
    TQuillMainMenu bar(Form);
    TMenuItem* file = AddItem(bar.Items(), "&File");
    AddItem(bar.Items(), "&Markers");
    AddItem(file, "&Open", scCtrl | 'O');
    AddItem(file, "&Save", scCtrl | 'S')->SetChecked(true);
    AddItem(file, "-");
    AddItem(file, "E&xit");
    // Both root colours are set here, so the reference picture does not depend on the styler's
    // defaults for them. TColor keeps red in the low byte: 0xF0E0D0 is red D0, green E0, blue F0.
    bar.CurrentMenuStyler()->RootItem()->SetColor(0xF0E0D0);
    bar.CurrentMenuStyler()->RootItem()->SetColorTo(0xD0B090);
    Form->SetMenu(&bar);
    Form->Surface();

    // Idle can come round more than once while the menu is open. The flag is set before the checks
    // run, so they run once, and it also proves afterwards that the menu did open.
    bool seen = false;
    Application->OnIdle = [&](TObject*, bool&) {
        if (seen) return;
        seen = true;
        std::vector<TCustomForm*> popups = OpenPopups();
        ASSERT_EQ(popups.size(), 1u);
        const TBitmap& surface = Form->Surface();
        // Only the top 24 rows of the form, at full width, are compared, so the rest of the form
        // cannot affect the bar's reference.
        TBitmap top(surface.Width(), 24);
        top.Canvas()->CopyRect(Rect(0, 0, top.Width(), 24), *const_cast<TBitmap&>(surface).Canvas(),
                               Rect(0, 0, top.Width(), 24));
        testsupport::ExpectMatchesGolden(top, "menubar-open");
        testsupport::ExpectMatchesGolden(*Shot(*popups.front()), "menubar-dropdown");
        // Closes the drop-down; without it the mouse press below would not return.
        backend::input::PressKey(*Form, VK_ESCAPE);
    };
    backend::input::SurfaceMouse(*Form, WM_LBUTTONDOWN, {10, 8});
    // The handler holds references to locals of this test, so it has to go before they do.
    Application->OnIdle = nullptr;
    EXPECT_TRUE(seen);
    Form->SetMenu(nullptr);
}

TEST_F(PopupTest, WindowDropDownOpenedByKeyboardPaintsTheListAndEnterBringsTheFirstForward)
{
    Form->SetFormStyle(fsMDIForm);
    TQuillMainMenu bar(Form);
    AddItem(AddItem(bar.Items(), "&File"), "&Open");
    TMenuItem* window = AddItem(bar.Items(), "&Window");
    Form->SetMenu(&bar);
    Form->SetWindowMenu(window);
    bar.UpdateItems();
    std::vector<std::unique_ptr<TForm>> children;
    for (const char* caption : {"Document 1", "Document 2"}) {
        children.push_back(std::make_unique<TForm>(Form));
        children.back()->SetFormStyle(fsMDIChild);
        children.back()->SetCaption(caption);
        children.back()->Show();
    }
    ASSERT_EQ(Form->ActiveMDIChild(), children[1].get());
    // Samples the bar five pixels from its right end, in row 8. The colour is taken once while the
    // menu is closed and compared again while the last item is open, which shows whether
    // highlighting that item spills over the rest of the bar.
    auto barEnd = [&] { return const_cast<TBitmap&>(Form->Surface()).Canvas()->Pixels(Form->ClientWidth() - 5, 8); };
    const TColor closedBarEnd = barEnd();

    bool seen = false;
    Application->OnIdle = [&](TObject*, bool&) {
        if (seen) return;
        seen = true;
        std::vector<TCustomForm*> popups = OpenPopups();
        ASSERT_EQ(popups.size(), 1u);
        // Both documents' rows carry text: the popup is not one flat colour.
        const std::unique_ptr<TBitmap> shot = Shot(*popups.front());
        TCanvas* c = shot->Canvas();
        std::vector<TColor> seenColours;
        // Collects the distinct colours of every second pixel in both directions. Background,
        // frame and highlight alone give few; text adds more, hence the demand for more than four.
        for (int y = 0; y < shot->Height(); y += 2)
            for (int x = 0; x < shot->Width(); x += 2)
                if (std::find(seenColours.begin(), seenColours.end(), c->Pixels(x, y)) == seenColours.end())
                    seenColours.push_back(c->Pixels(x, y));
        EXPECT_GT(seenColours.size(), 4u);
        EXPECT_EQ(barEnd(), closedBarEnd) << "the bar keeps its gradient right of the open last item";
        // No arrow key goes first, so Enter takes whatever was selected when the menu opened. The
        // window menu has no items of its own here, which makes that the first document.
        backend::input::PressKey(*Form, VK_RETURN);
    };
    // Alt+W matches the "&W" in the bar item's caption. The second child is active at this point,
    // so the change to the first one can only come from the menu.
    backend::input::PressKey(*Form, 'W', TShiftState{ssAlt});
    Application->OnIdle = nullptr;
    EXPECT_TRUE(seen);
    EXPECT_EQ(Form->ActiveMDIChild(), children[0].get()) << "the first document is chosen when the menu opens";
    EXPECT_TRUE(ItemCaptioned(window, "&1 Document 1")->Checked());
    Form->SetMenu(nullptr);
}

TEST_F(PopupTest, ChildStatesKeepTheirPlacesAndTheWindowListMarksTheChildInFront)
{
    Form->SetFormStyle(fsMDIForm);
    TQuillMainMenu bar(Form);
    TMenuItem* window = AddItem(bar.Items(), "&Window");
    Form->SetMenu(&bar);
    Form->SetWindowMenu(window);
    bar.UpdateItems();
    std::vector<std::unique_ptr<TForm>> children;
    for (const char* caption : {"Document 1", "Document 2"}) {
        children.push_back(std::make_unique<TForm>(Form));
        children.back()->SetFormStyle(fsMDIChild);
        children.back()->SetCaption(caption);
        children.back()->SetBounds(10 + 20 * static_cast<int>(children.size()), 10, 200, 120);
        children.back()->Show();
    }
    ui::TMDIClient& client = *Form->MDIClient();
    TForm& first = *children[0];
    // A copy taken before any state change; both ways back to normal, from maximised and from
    // minimised, are measured against it.
    const TRect normal = first.BoundsRect();

    // Maximised, the child's content covers the client area and its frame lies outside it,
    // also after the frame is resized; restored, it is back where it was.
    client.SetChildState(first, wsMaximized);
    EXPECT_EQ(first.WindowState(), wsMaximized);
    EXPECT_EQ(Form->ActiveMDIChild(), &first);
    EXPECT_TRUE(ItemCaptioned(window, "&1 Document 1")->Checked());
    // The child's client origin, not its window's, meets that of the workspace: the caption and
    // borders lie beyond the visible area.
    EXPECT_EQ(first.ClientOrigin(), client.ClientOrigin());
    // Resizing the frame while the child is maximised must resize the child too, without spoiling
    // the normal bounds it returns to below.
    Form->SetBounds(100, 100, 500, 360);
    EXPECT_EQ(first.ClientWidth(), client.ClientWidth());
    EXPECT_EQ(first.ClientHeight(), client.ClientHeight());
    client.SetChildState(first, wsNormal);
    EXPECT_EQ(first.BoundsRect(), normal);

    // Minimised, the other child comes to the front and the list marks it; chosen from the
    // list, the minimised child comes back where it was.
    client.SetChildState(first, wsMinimized);
    EXPECT_EQ(Form->ActiveMDIChild(), children[1].get());
    EXPECT_TRUE(ItemCaptioned(window, "&2 Document 2")->Checked());
    EXPECT_FALSE(ItemCaptioned(window, "&1 Document 1")->Checked());
    // Choosing a minimised child does two things: it restores the window to its old bounds and
    // activates it.
    ItemCaptioned(window, "&1 Document 1")->Click();
    EXPECT_EQ(first.WindowState(), wsNormal);
    EXPECT_EQ(first.BoundsRect(), normal);
    EXPECT_EQ(Form->ActiveMDIChild(), &first);

    // Maximised is the workspace's state: when the maximised child closes, the one that comes
    // to the front fills the workspace.
    client.SetChildState(first, wsMaximized);
    first.Close();
    EXPECT_EQ(Form->ActiveMDIChild(), children[1].get());
    // The second child was never maximised itself; it takes the state over from the one that
    // closed.
    EXPECT_EQ(children[1]->WindowState(), wsMaximized);
    Form->SetMenu(nullptr);
}
