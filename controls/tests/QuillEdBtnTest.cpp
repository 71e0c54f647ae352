// The edit with a button and the directory edit: the typing lock, F4 and the
// click on release, button placement and minimum height, the disabled button,
// the folder dialog and its place, folder validation, and the looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "controls/QuillDirectoryEdit.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/TempFolder.h"

namespace input = backend::input;

namespace {

// Drives an edit with a button, and the directory edit, on a headless form through simulated keys
// and mouse events, then reads back text, focus, geometry and event counts. The base fixture
// starts with the edit under test focused, keeps a plain edit at hand to take the focus away, and
// counts button clicks. The directory fixture builds on that setup and replaces the folder dialog
// with a hook that records each request and returns a prepared answer. The placement test calls a
// static function and needs no form.
class QuillEdBtnTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 320, 240);
        Edit = new TQuillEditBtn(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 150, 21);
        Edit->OnClickBtn = [this](TObject*) { ++Clicks; };
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 200, 100, 21);
        Form->Show();
        Edit->SetFocus();
    }
    void TearDown() override
    {
        delete Form;
        // The hook is shared beyond this fixture, and its lambda captures the fixture. Left set,
        // it would point at a destroyed object when a later test opens a folder dialog.
        ui::DialogHook().FolderDialog = nullptr;
    }
    void Press(unsigned short vk, TShiftState shift = {}) { input::PressKey(*Form, vk, shift); }
    // The mouse events go to the speed button nested inside the edit's button control, while size,
    // position and enabled state are read from the outer control.
    TSpeedButton& InnerButton() { return Edit->Button()->Button(); }
    // The edit fills the rectangle through the pointer passed as the message's LPARAM. Its right
    // side is where the text area ends, in client coordinates.
    TRect FormattingRect()
    {
        TRect r;
        Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }

    TForm* Form = nullptr;
    TQuillEditBtn* Edit = nullptr;
    TEdit* Other = nullptr;
    int Clicks = 0;
};

TEST_F(QuillEdBtnTest, WithTheEditorLockedOnlyTheButtonChangesTheValue)
{
    Edit->SetText("abc");
    Edit->SetEditorEnabled(false);
    Clipboard()->SetAsText("pasted");
    struct Step {
        const char* name;
        unsigned short key;
        TShiftState shift;
    };
    const Step steps[] = {{"letter", 'X', {}},       {"Backspace", VK_BACK, {}}, {"Delete", VK_DELETE, {}},
                          {"Ctrl+V", 'V', {ssCtrl}}, {"Ctrl+X", 'X', {ssCtrl}}, {"Shift+Delete", VK_DELETE, {ssShift}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // With everything selected again before each key, any key that got past the lock would
        // replace or remove the whole text, so a leak cannot go unnoticed.
        Edit->SelectAll();
        Press(s.key, s.shift);
        EXPECT_EQ(Edit->Text(), "abc");
    }
    // The lock stops changes, not reading: copying still replaces "pasted" on the clipboard with
    // the value.
    Edit->SelectAll();
    Press('C', {ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), "abc");

    Edit->SetEditType(etPassword);
    Edit->SetText("secret");
    Edit->SelectAll();
    Press('C', {ssCtrl});
    // The clipboard still holds "abc" from the copy before, which shows that copying from a
    // password edit put nothing there.
    EXPECT_EQ(Clipboard()->AsText(), "abc");

    // F4 and the mouse click count one each although the editor is still locked, which gives the
    // two clicks expected below.
    Press(VK_F4);
    input::Click(InnerButton(), {3, 3});
    EXPECT_EQ(Clicks, 2);
}

TEST_F(QuillEdBtnTest, F4ClicksOnlyWithoutCtrlAndAlt)
{
    // Both chords are checked against zero before the plain F4, so a click wrongly caused by one
    // of them cannot hide in the later count.
    Press(VK_F4, {ssCtrl});
    Press(VK_F4, {ssAlt});
    EXPECT_EQ(Clicks, 0);
    Press(VK_F4);
    EXPECT_EQ(Clicks, 1);
    // Typing still works with the editor enabled.
    Edit->SetText("");
    input::TypeText(*Form, "ok");
    EXPECT_EQ(Edit->Text(), "ok");
}

TEST_F(QuillEdBtnTest, TheButtonClicksOnReleaseAndHandsTheFocusToTheEdit)
{
    // The focus starts elsewhere, so finding it in the edit at the end can only come from the
    // click.
    Other->SetFocus();
    input::HandleMouseDown(InnerButton(), {3, 3});
    EXPECT_EQ(Clicks, 0);
    input::HandleMouseUp(InnerButton(), {3, 3});
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Edit->Focused());
    // A right release does nothing.
    input::HandleMouseDown(InnerButton(), {3, 3}, 1);
    input::HandleMouseUp(InnerButton(), {3, 3}, 1);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(QuillEdBtnTest, AReadOnlyOrDisabledEditRefusesButtonClicks)
{
    // The read-only state reaches the button as its enabled state, and taking it back enables the
    // button again. Disabling the edit has the same effect on the button.
    Edit->SetReadOnly(true);
    EXPECT_FALSE(Edit->Button()->Enabled());
    input::Click(InnerButton(), {3, 3});
    EXPECT_EQ(Clicks, 0);
    Edit->SetReadOnly(false);
    EXPECT_TRUE(Edit->Button()->Enabled());
    Edit->SetEnabled(false);
    EXPECT_FALSE(Edit->Button()->Enabled());
}

TEST_F(QuillEdBtnTest, TheButtonSitsInTheRightEndAndTheTextStopsBeforeIt)
{
    EXPECT_EQ(Edit->Button()->Width(), 16);
    Edit->SetButtonWidth(30);
    EXPECT_EQ(Edit->Button()->Width(), 30);
    // At a width of 150 the button starts at 150 - 30 - 4 = 116, and at a height of 21 it is 17
    // high. The text area ends 33 pixels before the client's right edge, the button's 30 and 3
    // more.
    EXPECT_EQ(Edit->Button()->Left(), Edit->Width() - 30 - 4);
    EXPECT_EQ(Edit->Button()->Height(), Edit->Height() - 4);
    EXPECT_EQ(FormattingRect().Right, Edit->ClientWidth() - 33);

    Edit->SetFlat(true);
    // The flat look moves the button one pixel to the right, to 150 - 30 - 3 = 117.
    EXPECT_EQ(Edit->Button()->Left(), Edit->Width() - 30 - 3);
    EXPECT_EQ(Edit->Button()->Top(), 2);

    // Too low for its font: raised to the font's height and a quarter.
    Edit->SetHeight(6);
    EXPECT_GT(Edit->Height(), Edit->Font().Size());
    // The minimum depends on the font, so it is measured here rather than written as a number. The
    // height of 40 in between shows that larger values are taken as given, and the request for 1
    // must land on the same minimum as 6 did.
    const int raised = Edit->Height();
    Edit->SetHeight(40);
    EXPECT_EQ(Edit->Height(), 40);
    Edit->SetHeight(1);
    EXPECT_EQ(Edit->Height(), raised);
}

TEST_F(QuillEdBtnTest, Looks)
{
    Form->SetBounds(100, 100, 200, 160);
    Edit->SetText("push");
    Edit->SetButtonCaption("...");
    Edit->SetButtonWidth(26);
    auto* arrow = new TQuillEditBtn(Form);
    arrow->SetParent(Form);
    arrow->SetBounds(10, 40, 150, 21);
    arrow->SetButtonStyle(bsDropDown);
    arrow->SetText("arrow");
    auto* custom = new TQuillEditBtn(Form);
    custom->SetParent(Form);
    custom->SetBounds(10, 70, 150, 21);
    custom->SetButtonStyle(bsDropDown);
    custom->SetBorderColor(clNavy);
    custom->Button()->ButtonColor = TColor(0xF0D0B0);
    custom->Button()->ButtonTextColor = clNavy;
    custom->SetText("colours");
    auto* folder = new TQuillDirectoryEdit(Form);
    folder->SetParent(Form);
    folder->SetBounds(10, 100, 150, 21);
    folder->SetText("/tmp");
    folder->SetEnabled(false);
    // This edit's top of 200 lies below the form's height of 160, so it takes the focus without
    // showing, and none of the pictured edits is drawn focused.
    Other->SetFocus();
    input::Pump();
    testsupport::ExpectMatchesGolden(Form->Surface(), "edit-buttons");
}

class QuillDirectoryEditTest : public QuillEdBtnTest {
protected:
    void SetUp() override
    {
        // The base setup has to run first because it creates the form that owns the directory
        // edit.
        QuillEdBtnTest::SetUp();
        Dir = new TQuillDirectoryEdit(Form);
        Dir->SetParent(Form);
        Dir->SetBounds(10, 60, 200, 21);
        Dir->OnDialogClose = [this](TObject*, const std::string& path, bool ok) { Closed.push_back({path, ok}); };
        ui::DialogHook().FolderDialog = [this](const ui::TFolderDialogRequest& r) {
            Request = r;
            ++Dialogs;
            return Answer;
        };
        // Press sends its keys to the form, so the directory edit must hold the focus for F4 to
        // reach it.
        Dir->SetFocus();
    }
    TQuillDirectoryEdit* Dir = nullptr;
    testsupport::TempFolder Folder{"direction"};
    // Without a value the dialog counts as cancelled; a path is the folder chosen.
    std::optional<std::string> Answer;
    ui::TFolderDialogRequest Request;
    int Dialogs = 0;
    std::vector<std::pair<std::string, bool>> Closed;
};

TEST_F(QuillDirectoryEditTest, TheDialogStartsAtTheValueOrTheCurrentFolder)
{
    Dir->ClickButton();
    EXPECT_EQ(Request.InitialDir, std::filesystem::current_path().string());
    EXPECT_EQ(Request.Title, "Select Directory");
    EXPECT_FALSE(Request.AllowNewFolder);
    Dir->SetText(Folder.Path());
    // The handler changes the start folder through the reference, which affects only the request:
    // after the cancelled dialog the edit's text is as before and no close event has fired.
    Dir->OnShowDirectoryDialog = [](TObject*, std::string& path) { path += "inner/"; };
    Press(VK_F4);
    EXPECT_EQ(Dialogs, 2);
    EXPECT_EQ(Request.InitialDir, Folder / "inner");
    EXPECT_TRUE(Closed.empty());
    EXPECT_EQ(Dir->Text(), Folder.Path());
}

TEST_F(QuillDirectoryEditTest, AChosenFolderBecomesTheValue)
{
    Dir->SetText(Folder.Path());
    // Choosing the folder already held still fires the close event with true, but does not mark
    // the edit as modified. A different folder does.
    Answer = Folder.Path();
    Dir->ClickButton();
    EXPECT_FALSE(Dir->Modified());
    ASSERT_EQ(Closed.size(), 1u);
    EXPECT_TRUE(Closed[0].second);

    Answer = "/";
    Dir->ClickButton();
    EXPECT_EQ(Dir->Text(), "/");
    EXPECT_TRUE(Dir->Modified());

    // A dialog that fails changes nothing.
    ui::DialogHook().FolderDialog = nullptr;
    Dir->ClickButton();
    EXPECT_EQ(Dir->Text(), "/");
    // Still the two closes from the successful choices; the failed dialog adds none.
    EXPECT_EQ(Closed.size(), 2u);
}

TEST_F(QuillDirectoryEditTest, TheValueIsValidWhenTheFolderExists)
{
    Dir->SetText(Folder.Path());
    EXPECT_TRUE(Dir->IsValidDirectory());
    EXPECT_FALSE(Dir->IsError());
    Dir->SetText(Folder / "missing");
    EXPECT_FALSE(Dir->IsValidDirectory());
    EXPECT_TRUE(Dir->IsError());
    EXPECT_FALSE(Dir->ValidateValue(Folder / "missing"));
    EXPECT_EQ(Dir->EditType(), etString);
}

TEST(QuillDirectoryEditPlacement, TheDialogStaysInsideTheWorkArea)
{
    const TRect work{0, 0, 1280, 1000};
    struct Case {
        const char* name;
        TPoint below;
        TPoint expected;
    };
    // The dialog is 400 by 300. At x 1000 it would end at 1400, past 1280, so it moves left by its
    // own width to 600, not merely to the edge. At y 800 it would end at 1100, so it goes to 1000
    // - 300 - 64 = 636. At y 700 it ends exactly at 1000, and touching the bottom already counts
    // as crossing it.
    const Case cases[] = {
        {"room below and right", {100, 200}, {100, 200}},
        {"crosses the right edge", {1000, 200}, {600, 200}},
        {"crosses the bottom", {100, 800}, {100, 1000 - 300 - 64}},
        {"touches the bottom", {100, 700}, {100, 1000 - 300 - 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPoint p = TQuillDirectoryEdit::PlaceDialog(c.below, 400, 300, work);
        EXPECT_EQ(p.X, c.expected.X);
        EXPECT_EQ(p.Y, c.expected.Y);
    }
}

} // namespace
