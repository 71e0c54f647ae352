// Menus: auto-check, radio groups, shortcuts, and popups by keyboard.
#include "UiFixture.h"

#include <tuple>
#include <vector>

#include "platform/ui/Buttons.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Menus.h"

using namespace backend;

namespace {
// Items appear in the order of these calls, as each is appended to its parent. The caption "-"
// makes a separator, and the letter after '&' is the access key.
TMenuItem* Item(TComponent* owner, TMenuItem* parent, const std::string& caption)
{
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}
} // namespace

TEST_F(UiTest, AutoCheckTogglesAndRadioItemsKeepOneChecked)
{
    TMainMenu menu(Form);
    TMenuItem* view = Item(Form, menu.Items(), "&View");
    TMenuItem* road = Item(Form, view, "&Road Map");
    TMenuItem* sat = Item(Form, view, "&Satellite View");
    TMenuItem* traffic = Item(Form, view, "Show &Traffic");
    for (TMenuItem* radio : {road, sat}) {
        radio->SetRadioItem(true);
        radio->SetAutoCheck(true);
    }
    // One radio item starts checked, so that choosing the other has something to uncheck.
    road->SetChecked(true);
    traffic->SetAutoCheck(true);

    sat->Click();
    EXPECT_TRUE(sat->Checked());
    EXPECT_FALSE(road->Checked());
    sat->Click();
    EXPECT_TRUE(sat->Checked()) << "choosing the checked radio item keeps it checked";
    traffic->Click();
    EXPECT_TRUE(traffic->Checked());
    traffic->Click();
    EXPECT_FALSE(traffic->Checked());
    EXPECT_FALSE(road->Checked()) << "toggles are outside the radio group";
    // Each item carries a command number, and looking that number up in the menu must lead back to
    // the same item, even one nested in a submenu.
    EXPECT_EQ(menu.FindItem(sat->Command(), fkCommand), sat);
}

TEST_F(UiTest, ShortcutOfTheMainMenuRunsBeforeTheControlSeesTheKey)
{
    TMainMenu menu(Form);
    Form->SetMenu(&menu);
    TMenuItem* file = Item(Form, menu.Items(), "&File");
    TMenuItem* save = Item(Form, file, "&Save");
    // ShortCut packs the key and its modifiers into one value, which ShortCutToText turns back
    // into "Ctrl+S" below.
    save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
    int saves = 0;
    save->OnClick = [&](TObject*) { ++saves; };
    auto* edit = AddControl("edit");
    bool editSaw = false;
    // Looks at S alone, so a key down for Ctrl itself would not count as the control having seen
    // the shortcut.
    edit->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) { editSaw |= key == 'S'; };
    Form->Show();
    edit->SetFocus();
    input::PressKey(*Form, 'S', TShiftState{ssCtrl});
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(editSaw);
    EXPECT_EQ(ShortCutToText(save->ShortCut()), "Ctrl+S");
}

TEST_F(UiTest, PopupMenuWorksByKeyboard)
{
    TPopupMenu popup(Form);
    Item(Form, popup.Items(), "&Cut");
    TMenuItem* sep = Item(Form, popup.Items(), "-");
    (void)sep;
    TMenuItem* paste = Item(Form, popup.Items(), "&Paste");
    TMenuItem* more = Item(Form, popup.Items(), "&More");
    TMenuItem* deep = Item(Form, more, "&Deep");
    int pastes = 0, deeps = 0;
    paste->OnClick = [&](TObject*) { ++pastes; };
    deep->OnClick = [&](TObject*) { ++deeps; };
    Form->Show();

    // Down twice skips the separator and lands on Paste.
    int step = 0;
    // Popup runs its own loop and returns only once the menu has closed, so the keys must come
    // from the idle handler, set beforehand. The step counter sends them on the first idle call
    // only.
    Application->OnIdle = [&](TObject*, bool&) {
        if (step++ == 0) {
            input::PressKey(*Form, VK_DOWN);
            input::PressKey(*Form, VK_DOWN);
            input::PressKey(*Form, VK_RETURN);
        }
    };
    popup.Popup(200, 200);
    EXPECT_EQ(pastes, 1);

    // An access key inside a submenu, reached with Right.
    step = 0;
    // Up with nothing chosen yet goes to the last item, More; Right opens its submenu, where D is
    // the access key of Deep.
    Application->OnIdle = [&](TObject*, bool&) {
        if (step++ == 0) {
            input::PressKey(*Form, VK_UP);
            input::PressKey(*Form, VK_RIGHT);
            input::PressKey(*Form, 'D');
        }
    };
    popup.Popup(200, 200);
    EXPECT_EQ(deeps, 1);

    // End goes to the last item and Home to the first, wherever the hot item is.
    int cuts = 0;
    popup.Items()->Items(0)->OnClick = [&](TObject*) { ++cuts; };
    // The expected numbers are running totals, not counts per case: pastes is already 1 from the
    // first popup. End, Right, Enter runs Deep and changes neither; Down, Down, Home, Enter adds a
    // cut; End, Up, Enter steps back from More to Paste and makes pastes 2.
    for (const auto& [keys, expectedCuts, expectedPastes] :
         {std::tuple{std::vector<unsigned short>{VK_END, VK_RIGHT, VK_RETURN}, 0, 1},
          std::tuple{std::vector<unsigned short>{VK_DOWN, VK_DOWN, VK_HOME, VK_RETURN}, 1, 1},
          std::tuple{std::vector<unsigned short>{VK_END, VK_UP, VK_RETURN}, 1, 2}}) {
        step = 0;
        // The init-capture gives the lambda a proper reference named keys, since C++17 does not
        // let a lambda capture a structured binding directly.
        Application->OnIdle = [&, &keys = keys](TObject*, bool&) {
            if (step++ == 0)
                for (unsigned short key : keys) input::PressKey(*Form, key);
        };
        popup.Popup(200, 200);
        EXPECT_EQ(cuts, expectedCuts);
        EXPECT_EQ(pastes, expectedPastes);
    }
    EXPECT_EQ(deeps, 2) << "End reaches More, whose submenu Right opens";

    // Esc dismisses without choosing.
    step = 0;
    Application->OnIdle = [&](TObject*, bool&) {
        if (step++ == 0) input::PressKey(*Form, VK_ESCAPE);
    };
    popup.Popup(200, 200);
    // Two pastes and two deeps from the popups before; Esc has added nothing.
    EXPECT_EQ(pastes + deeps, 4);
}

TEST_F(UiTest, MenuBarOpensByMouseAndByAccessKey)
{
    TMainMenu menu(Form);
    TMenuItem* file = Item(Form, menu.Items(), "&File");
    TMenuItem* open = Item(Form, file, "&Open");
    TMenuItem* exit = Item(Form, file, "E&xit");
    Item(Form, menu.Items(), "&Help");
    int opens = 0, exits = 0;
    open->OnClick = [&](TObject*) { ++opens; };
    exit->OnClick = [&](TObject*) { ++exits; };
    auto* edit = AddControl("edit");
    Form->SetMenu(&menu);
    Form->Show();
    // The bar takes its height from the form, above the client area in which controls are placed.
    EXPECT_GT(Form->MenuBarHeight(), 0);
    int clientTop = Form->ClientOrigin().Y;
    EXPECT_EQ(edit->ClientOrigin().Y, clientTop) << "controls start below the menu bar";

    int step = 0;
    // Set before the press, because the press itself runs the menu's loop and comes back only when
    // the menu has closed. A menu opened by mouse has no item chosen, so the first Down lands on
    // Open.
    Application->OnIdle = [&](TObject*, bool&) {
        if (step++ == 0) {
            input::PressKey(*Form, VK_DOWN);
            input::PressKey(*Form, VK_RETURN);
        }
    };
    // The point counts from the corner of the window's surface, menu bar included, so {5, 5} hits
    // File, the first entry.
    input::SurfaceMouse(*Form, WM_LBUTTONDOWN, {5, 5});
    EXPECT_EQ(opens, 1);

    step = 0;
    Application->OnIdle = [&](TObject*, bool&) {
        if (step++ == 0) input::PressKey(*Form, 'X');
    };
    // With the edit focused, a character leaking out of the menu would show up in its log.
    edit->SetFocus();
    input::PressKey(*Form, 'F', TShiftState{ssAlt});
    EXPECT_EQ(exits, 1);
    // The log is not cleared in this test, so this covers the F and the X of the access keys
    // alike.
    EXPECT_EQ(Log.end(), std::find(Log.begin(), Log.end(), "edit:WM_CHAR")) << "menu keys make no characters";
}

// A command chosen from the menu bar runs after the menu has closed: the modal
// window it opens takes typed text, button clicks and Esc.
TEST_F(UiTest, ModalWindowOpenedFromTheMenuBarTakesKeysAndClicks)
{
    TMainMenu menu(Form);
    TMenuItem* options = Item(Form, menu.Items(), "&Options");
    TMenuItem* settings = Item(Form, options, "&Settings");
    Form->SetMenu(&menu);
    Form->Show();

    TForm dialog(nullptr);
    dialog.SetBounds(150, 150, 200, 120);
    auto* edit = new TEdit(&dialog);
    edit->SetParent(&dialog);
    edit->SetBounds(10, 10, 100, 21);
    auto* save = new TButton(&dialog);
    save->SetParent(&dialog);
    save->SetBounds(10, 50, 75, 25);
    int saves = 0;
    save->OnClick = [&](TObject*) { ++saves; };
    auto* cancel = new TButton(&dialog);
    cancel->SetParent(&dialog);
    cancel->SetBounds(100, 50, 75, 25);
    // Esc presses the cancel button, whose modal result then ends the dialog's loop with mrCancel.
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);

    TModalResult result = mrNone;
    bool trackerGone = false;
    settings->OnClick = [&](TObject*) {
        // Sampled inside the command, before the dialog opens; after the press has returned the
        // tracker would be gone in either case.
        trackerGone = ui::ActiveMenuTracker() == nullptr;
        int step = 0;
        // Replaces the outer idle handler, whose only step is used up, with one for the dialog's
        // loop. Its step counter is a local of this handler and stays alive while ShowModal runs.
        Application->OnIdle = [&](TObject*, bool&) {
            if (step++ != 0) return;
            input::Click(*edit);
            input::TypeText(dialog, "3");
            // Save has no modal result, so the dialog stays open after this click and Esc is still
            // needed to close it.
            input::Click(*save);
            input::PressKey(dialog, VK_ESCAPE);
        };
        result = dialog.ShowModal();
    };
    int step = 0;
    Application->OnIdle = [&](TObject*, bool&) {
        if (step++ == 0) {
            input::PressKey(*Form, VK_DOWN);
            input::PressKey(*Form, VK_RETURN);
        }
    };
    input::SurfaceMouse(*Form, WM_LBUTTONDOWN, {5, 5});
    EXPECT_TRUE(trackerGone) << "the menu still tracked while its command ran";
    EXPECT_EQ(edit->Text(), "3");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(result, mrCancel) << "Esc closes the modal window";
}

// A capture left behind by a control of another window (its release went
// elsewhere) does not keep the menu bar from opening on a press here.
TEST_F(UiTest, LeftoverCaptureOfAnotherWindowDoesNotBlockTheMenuBar)
{
    TMainMenu menu(Form);
    TMenuItem* file = Item(Form, menu.Items(), "&File");
    TMenuItem* open = Item(Form, file, "&Open");
    int opens = 0;
    open->OnClick = [&](TObject*) { ++opens; };
    Form->SetMenu(&menu);
    Form->Show();
    TForm list(nullptr);
    list.SetBounds(600, 100, 200, 200);
    auto* row = new TEdit(&list);
    row->SetParent(&list);
    list.Show();
    // Stands for a press on the row whose release never arrived: the capture stays with a control
    // of the other window.
    ui::SetCaptureControl(row);

    int step = 0;
    Application->OnIdle = [&](TObject*, bool&) {
        if (step++ == 0) {
            input::PressKey(*Form, VK_DOWN);
            input::PressKey(*Form, VK_RETURN);
        }
    };
    input::SurfaceMouse(*Form, WM_LBUTTONDOWN, {5, 5});
    EXPECT_EQ(opens, 1);
    // The press on the menu bar has also dropped the stale capture, so later mouse input does not
    // go to the row.
    EXPECT_EQ(ui::CaptureControl(), nullptr);
}

// Opened by keyboard, a menu of the bar starts on its first command, so Enter
// runs it; opened by the mouse it starts with nothing chosen.
TEST_F(UiTest, MenuOpenedByKeyboardStartsOnItsFirstItem)
{
    TMainMenu menu(Form);
    TMenuItem* file = Item(Form, menu.Items(), "&File");
    TMenuItem* exit = Item(Form, file, "E&xit");
    TMenuItem* options = Item(Form, menu.Items(), "&Options");
    // Options begins with a separator and a disabled item. The first command that Enter can run is
    // therefore Settings, the third entry.
    Item(Form, options, "-");
    TMenuItem* disabled = Item(Form, options, "&Locked");
    disabled->SetEnabled(false);
    TMenuItem* settings = Item(Form, options, "&Settings");
    Item(Form, options, "&Draggable");
    std::vector<std::string> ran;
    // The item is captured by value because the loop variable changes with each turn; the list of
    // captions is shared by reference.
    for (TMenuItem* item : {exit, settings}) item->OnClick = [&, item](TObject*) { ran.push_back(item->Caption()); };
    Form->SetMenu(&menu);
    Form->Show();

    struct Case {
        const char* how;
        // Opening is kept as a function because the idle handler must be in place before it runs;
        // the call blocks until the menu has closed.
        std::function<void()> open;
        std::vector<unsigned short> keys;
        std::vector<std::string> expected;
    };
    // F10 opens the first menu, so Enter runs Exit. Right moves from File to Options, which also
    // starts on its first command. After a mouse press nothing is chosen, so Enter runs nothing.
    const Case cases[] = {
        {"Alt+O, Enter", [&] { input::PressKey(*Form, 'O', TShiftState{ssAlt}); }, {VK_RETURN}, {"&Settings"}},
        {"F10, Enter", [&] { input::PressKey(*Form, VK_F10, TShiftState{}); }, {VK_RETURN}, {"E&xit"}},
        {"Alt+F, Right, Enter", [&] { input::PressKey(*Form, 'F', TShiftState{ssAlt}); }, {VK_RIGHT, VK_RETURN},
         {"&Settings"}},
        {"Alt+O, Esc", [&] { input::PressKey(*Form, 'O', TShiftState{ssAlt}); }, {VK_ESCAPE}, {}},
        {"mouse, Enter", [&] { input::SurfaceMouse(*Form, WM_LBUTTONDOWN, {5, 5}); }, {VK_RETURN}, {}},
    };
    for (const Case& c : cases) {
        ran.clear();
        // One key per turn of the loop, as a person types them.
        std::size_t next = 0;
        Application->OnIdle = [&](TObject*, bool& done) {
            // When the keys are used up, Esc goes on being sent while a menu is tracked. A menu
            // that Enter did not close is thus shut, and the call that opened it can return.
            if (next < c.keys.size()) input::PressKey(*Form, c.keys[next++]);
            else if (ui::ActiveMenuTracker()) input::PressKey(*Form, VK_ESCAPE);
            done = false;
        };
        c.open();
        EXPECT_EQ(ran, c.expected) << c.how;
        EXPECT_EQ(ui::ActiveMenuTracker(), nullptr) << c.how;
    }
}

// A press on a native view in the window (the browser) while a menu is open
// closes the menu and is kept from the view; with no menu the view has it.
TEST_F(UiTest, PressOnAnEmbeddedViewClosesAnOpenMenuAndStopsThere)
{
    TPopupMenu popup(Form);
    TMenuItem* cut = Item(Form, popup.Items(), "&Cut");
    int cuts = 0;
    cut->OnClick = [&](TObject*) { ++cuts; };
    Form->Show();
    // The headless window's event interface lets the test play the platform's part and report a
    // press on the native view.
    auto& events = dynamic_cast<THeadlessWindow*>(Form->NativeWindow())->Events();
    bool taken = true;
    int step = 0;
    Application->OnIdle = [&](TObject*, bool& done) {
        // The result tells the platform whether the press was used up: true keeps it from the
        // view, false lets the view have it.
        if (step++ == 0) taken = events.NativeViewPress({150, 150});
        done = false;
    };
    // Returns without any key, because the press reported from the idle handler closes the menu.
    popup.Popup(200, 200);
    EXPECT_TRUE(taken) << "the press closed the menu and stays away from the view";
    EXPECT_EQ(ui::ActiveMenuTracker(), nullptr);
    EXPECT_EQ(cuts, 0);
    // Removes the handler, so the next press is reported directly and with no menu open.
    Application->OnIdle = nullptr;
    EXPECT_FALSE(events.NativeViewPress({150, 150})) << "with nothing open, the view has the press";
}
