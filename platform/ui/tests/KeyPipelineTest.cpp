// The key pipeline: the order of its stages and what each stage may consume.
#include "UiFixture.h"

using namespace backend;

namespace {

// Keeps the log's own order and matches by substring, so "WM_KEYDOWN" finds "edit:WM_KEYDOWN" but
// not "edit:WM_SYSKEYDOWN". An entry that contains two of the wanted strings is added twice, so
// strings passed together should not overlap.
std::vector<std::string> Filter(const std::vector<std::string>& log, std::initializer_list<std::string> keep)
{
    std::vector<std::string> out;
    for (const auto& e : log)
        for (const auto& k : keep)
            if (e.find(k) != std::string::npos) out.push_back(e);
    return out;
}

} // namespace

TEST_F(UiTest, KeyDownRunsDialogStageThenPreviewThenControlThenCharacter)
{
    // The form's and the control's handlers write into one list, which is what makes their
    // relative order checkable.
    std::vector<std::string> order;
    auto* edit = AddControl("edit");
    edit->OnKeyDown = [&](TObject*, unsigned short&, TShiftState) { order.push_back("control KeyDown"); };
    edit->OnKeyPress = [&](TObject*, char32_t& ch) { order.push_back(std::string("control KeyPress ") + char(ch)); };
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [&](TObject*, unsigned short&, TShiftState) { order.push_back("form KeyDown"); };
    Form->OnKeyPress = [&](TObject*, char32_t&) { order.push_back("form KeyPress"); };
    Form->Show();
    edit->SetFocus();
    // Showing and focusing may log messages too; the log compared below has to start with the key
    // press.
    Log.clear();

    // The key is given as the virtual key 'A'; without Shift the character that reaches KeyPress
    // is the lower case 'a'.
    input::PressKey(*Form, 'A');

    EXPECT_EQ(Filter(Log, {"CN_KEYDOWN", "WM_KEYDOWN", "CN_CHAR", "WM_CHAR", "WM_KEYUP"}),
              (std::vector<std::string>{"edit:CN_KEYDOWN", "edit:WM_KEYDOWN", "edit:CN_CHAR", "edit:WM_CHAR",
                                        "edit:WM_KEYUP"}));
    EXPECT_EQ(order, (std::vector<std::string>{"form KeyDown", "control KeyDown", "form KeyPress",
                                               "control KeyPress a"}));
}

TEST_F(UiTest, SpecialKeysAreOfferedToTheControlBeforeTheForm)
{
    struct Case {
        const char* name;
        unsigned short key;
        LRESULT dlgCode;
        // Set, the control claims the key through CM_WANTSPECIALKEY; the other way to claim it is
        // the answer to WM_GETDLGCODE in dlgCode. One of the two is enough.
        bool wantSpecial;
        bool reachesControl;
    } cases[] = {
        {"Tab, not wanted: form moves focus", VK_TAB, 0, false, false},
        {"Tab wanted by WM_GETDLGCODE", VK_TAB, DLGC_WANTTAB, false, true},
        {"Arrow wanted through CM_WANTSPECIALKEY", VK_LEFT, 0, true, true},
        {"Arrow wanted by WM_GETDLGCODE", VK_DOWN, DLGC_WANTARROWS, false, true},
        {"Esc with all keys wanted", VK_ESCAPE, DLGC_WANTALLKEYS, false, true},
    };
    // Each case gets its own pair of controls and deletes them at the end, so the next Tab finds
    // no leftovers to move to and no handler outlives the flags it captured by reference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* first = AddControl("first");
        auto* second = AddControl("second", 60);
        first->DlgCode = c.dlgCode;
        first->WantSpecial = c.wantSpecial;
        bool sawKey = false, sawChar = false;
        first->OnKeyDown = [&](TObject*, unsigned short&, TShiftState) { sawKey = true; };
        first->OnKeyPress = [&](TObject*, char32_t&) { sawChar = true; };
        Form->Show();
        first->SetFocus();
        input::PressKey(*Form, c.key);
        EXPECT_EQ(sawKey, c.reachesControl);
        // The character is checked only for a key the dialog stage took. For a key that reaches
        // the control it depends on the key, as an arrow makes none.
        if (!c.reachesControl) {
            EXPECT_FALSE(sawChar) << "a key consumed by the dialog stage makes no character";
        }
        if (c.key == VK_TAB && !c.reachesControl) {
            EXPECT_TRUE(second->Focused());
        }
        delete first;
        delete second;
    }
}

TEST_F(UiTest, ClearedKeyStopsDefaultProcessingButNotTheCharacter)
{
    auto* edit = AddControl("edit");
    // A key set to 0 counts as handled, yet the character message still follows, so KeyPress must
    // see the 'B'.
    edit->OnKeyDown = [](TObject*, unsigned short& key, TShiftState) { key = 0; };
    std::vector<char32_t> chars;
    edit->OnKeyPress = [&](TObject*, char32_t& ch) { chars.push_back(ch); };
    Form->Show();
    edit->SetFocus();
    input::PressKey(*Form, 'B', TShiftState{ssShift});
    EXPECT_EQ(chars, std::vector<char32_t>{U'B'});
}

TEST_F(UiTest, AltKeysArriveAsSystemKeysWithTheAltBit)
{
    auto* edit = AddControl("edit");
    TShiftState seen;
    edit->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState shift) {
        // Only the state that comes with X is kept, so a key down for another key cannot overwrite
        // it.
        if (key == 'X') seen = shift;
    };
    Form->Show();
    edit->SetFocus();
    Log.clear();
    input::PressKey(*Form, 'X', TShiftState{ssAlt});
    EXPECT_TRUE(seen.Contains(ssAlt));
    EXPECT_FALSE(Filter(Log, {"edit:WM_SYSKEYDOWN"}).empty());
}

// Keys typed ahead of a modal dialog, before the desktop moves the keyboard to it, arrive on the
// window it was opened from: they go to the dialog's focused control, never to the window behind.
TEST_F(UiTest, KeysTypedOnTheWindowBehindAModalDialogGoToTheDialog)
{
    auto* behind = AddControl("behind");
    Form->Show();
    behind->SetFocus();
    TForm dialog(Form);
    dialog.SetBounds(0, 0, 200, 100);
    auto* field = new TRecordingControl(&dialog, Log, "field");
    field->SetParent(&dialog);
    dialog.SetActiveControl(field);
    std::string typedBehind, typedInDialog;
    behind->OnKeyPress = [&](TObject*, char32_t& ch) { typedBehind += static_cast<char>(ch); };
    field->OnKeyPress = [&](TObject*, char32_t& ch) { typedInDialog += static_cast<char>(ch); };
    // ShowModal blocks until a modal result is set, so the typing has to happen from the idle
    // handler inside its loop. The keys are sent to Form on purpose, though the dialog is the
    // modal window.
    Application->OnIdle = [&](TObject*, bool& done) {
        input::TypeText(*Form, "8");
        input::PressKey(*Form, 'A', {ssCtrl});
        dialog.SetModalResult(mrOk);
        done = false;
    };

    dialog.ShowModal();

    // Ctrl+A arrives as the control character 1, the letter's place in the alphabet, so both the
    // plain and the Ctrl key are seen to be redirected.
    EXPECT_EQ(typedInDialog, "8\x01");
    EXPECT_EQ(typedBehind, "");
}
