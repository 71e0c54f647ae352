// The drop-down's open, accept and cancel routes, driven through the headless
// backend's key and mouse pipeline with a list as the hosted control.
#include <gtest/gtest.h>

#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/QuillListDropDown.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/ui/Forms.h"

using controls::TQuillCustomDropDown;
using controls::TQuillListDropDown;
namespace input = backend::input;

namespace {

// A shown form with a focused three-entry drop-down and a plain edit to take the focus away. Tests
// open the popup by key, button or call, close it along some route, and then look at the text and
// at DropUps, which logs for each closing whether it was a cancel.
class DropDownTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Drop = new TQuillListDropDown(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(10, 20, 150, 21);
        Drop->Items().Add("alpha");
        Drop->Items().Add("beta");
        Drop->Items().Add("gamma");
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 200, 100, 21);
        Drop->OnDropUp = [this](TObject*, bool cancelled) { DropUps.push_back(cancelled); };
        Form->Show();
        Drop->SetFocus();
    }
    void TearDown() override { delete Form; }

    // The drop-down's own state and the window's visibility must agree for the popup to count as
    // open.
    bool Open() const { return Drop->DroppedDown() && Drop->DropDownForm()->Visible(); }
    void ClickButton() { input::Click(*Drop->Button(), {5, 5}); }
    void Press(unsigned short vk, TShiftState shift = {}) { input::PressKey(*Form, vk, shift); }

    TForm* Form = nullptr;
    TQuillListDropDown* Drop = nullptr;
    TEdit* Other = nullptr;
    std::vector<bool> DropUps;
};

} // namespace

TEST_F(DropDownTest, TheButtonOpensThePopupBelowTheEditAndTheEditKeepsTheFocus)
{
    ClickButton();
    ASSERT_TRUE(Open());
    // The drop-down's corner in the form, turned into the screen coordinates the popup's bounds
    // use.
    TPoint edit = Form->ClientToScreen({10, 20});
    TRect popup = Drop->DropDownForm()->BoundsRect();
    EXPECT_EQ(popup.Left, edit.X);
    // Less 1, as the popup shares the edit's bottom row.
    EXPECT_EQ(popup.Top, edit.Y + Drop->Height() - 1);
    EXPECT_GE(popup.Width(), TQuillCustomDropDown::MinPopupWidth);
    EXPECT_GE(popup.Height(), TQuillCustomDropDown::MinPopupHeight);
    EXPECT_TRUE(Drop->Focused());
    EXPECT_EQ(ui::ActiveForm(), Form);
    // A click inside the popup keeps both the popup and the focus.
    input::HandleMouseDown(Drop->List(), {2, 200});
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Drop->Focused());
}

TEST_F(DropDownTest, KeysOpenMoveAcceptAndCancel)
{
    // One pair of opening and closing keys, with the text and the cancel flag the closing must
    // give.
    struct Route {
        const char* what;
        unsigned short open;
        TShiftState openShift;
        unsigned short close;
        std::string text;
        bool cancelled;
    };
    const Route routes[] = {
        {"F4 then Enter takes the entry", VK_F4, {}, VK_RETURN, "beta", false},
        {"Alt+Down then Esc returns to the text before", VK_DOWN, {ssAlt}, VK_ESCAPE, "alpha", true},
        {"Alt+Down then F4 keeps the entry", VK_DOWN, {ssAlt}, VK_F4, "beta", false},
        {"F4 then Alt+Up keeps the entry", VK_F4, {}, VK_UP, "beta", false},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        Drop->SetText("alpha");
        // Cleared for each route, so the check below also shows that one closing is reported just
        // once.
        DropUps.clear();
        Press(r.open, r.openShift);
        ASSERT_TRUE(Open());
        Press(VK_DOWN);
        EXPECT_EQ(Drop->Text(), "beta") << "the edit follows the list while open";
        // Up alone would move in the list, so Alt is added for that key; the other closing keys go
        // without a shift state.
        Press(r.close, r.close == VK_UP ? TShiftState{ssAlt} : TShiftState{});
        EXPECT_FALSE(Open());
        EXPECT_EQ(Drop->Text(), r.text);
        EXPECT_EQ(DropUps, std::vector<bool>{r.cancelled});
        EXPECT_TRUE(Drop->Focused());
    }
}

TEST_F(DropDownTest, TextTypedWhileOpenSelectsTheEntryItBegins)
{
    Drop->SetText("alpha");
    Press(VK_F4);
    ASSERT_TRUE(Open());
    // Selected so that the typing replaces "alpha" instead of adding to it.
    Drop->SelectAll();
    input::TypeText(*Form, "Ga");
    EXPECT_EQ(Drop->List().ItemIndex(), 2) << "the entry the text begins, in any case";
    input::TypeText(*Form, "x");
    EXPECT_EQ(Drop->List().ItemIndex(), -1) << "no entry begins \"Gax\"";
    Press(VK_RETURN);
    EXPECT_EQ(Drop->Text(), "Gax") << "Enter keeps a text no entry begins";

    Press(VK_F4);
    Drop->SelectAll();
    input::TypeText(*Form, "b");
    Press(VK_RETURN);
    // "b" begins an entry, so Enter takes the whole entry, unlike "Gax" before.
    EXPECT_EQ(Drop->Text(), "beta");
}

TEST_F(DropDownTest, AClickOnAnEntryTakesIt)
{
    ClickButton();
    TListBox& list = Drop->List();
    // Two rows down and 2 pixels into the next gives the third entry, "gamma".
    input::Click(list, {5, list.ItemHeight() * 2 + 2});
    EXPECT_FALSE(Open());
    EXPECT_EQ(Drop->Text(), "gamma");
    EXPECT_EQ(DropUps, std::vector<bool>{false});
}

TEST_F(DropDownTest, AClickElsewhereCancelsAndTheButtonOfAnOpenPopupClosesIt)
{
    Drop->SetText("alpha");
    ClickButton();
    // Moves to "beta", so that "alpha" at the end shows a cancel and not a choice left alone.
    Press(VK_DOWN);
    input::Click(*Other);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Drop->Text(), "alpha");
    EXPECT_EQ(DropUps, std::vector<bool>{true});

    // Steps the clock past the time in which the button does not reopen a popup that has just
    // closed; the same is done before the last opening.
    input::AdvanceTime(TQuillCustomDropDown::ReopenGuardMs + 1);
    Drop->SetFocus();
    ClickButton();
    ASSERT_TRUE(Open());
    // The press closes it; the release must not open it again.
    ClickButton();
    EXPECT_FALSE(Open());
    input::AdvanceTime(TQuillCustomDropDown::ReopenGuardMs + 1);
    ClickButton();
    EXPECT_TRUE(Open());
}

TEST_F(DropDownTest, ABlockedPopupStaysOpenWhenTheActivationGoesElsewhere)
{
    Drop->SetDropDownShadow(false);
    ClickButton();
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Drop->DropDownForm()->Shadow()) << "the popup takes the shadow setting at each opening";
    Drop->DropDownForm()->SetBlockActivate(true);
    input::Click(*Other);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Drop->DropDownForm()->DeActivateTime(), 0u) << "no closing time is recorded";
    // The block is lifted and the focus brought back, so that the same click on Other now closes
    // the popup.
    Drop->DropDownForm()->SetBlockActivate(false);
    Drop->SetFocus();
    input::Click(*Other);
    EXPECT_FALSE(Open());
}

TEST_F(DropDownTest, TheFocusLeavingTheFormLosingTheActivationOrMovingCloses)
{
    Press(VK_F4);
    ASSERT_TRUE(Open());
    Other->SetFocus();
    EXPECT_FALSE(Open());

    Drop->SetFocus();
    Press(VK_F4);
    ASSERT_TRUE(Open());
    // No form is active any more, which must close the popup just as a change of focus does.
    ui::ActivateForm(nullptr);
    EXPECT_FALSE(Open());

    ui::ActivateForm(Form);
    Press(VK_F4);
    ASSERT_TRUE(Open());
    // The move is reported as the window's own event, as if the user had dragged the form.
    auto* window = static_cast<backend::THeadlessWindow*>(Form->NativeWindow());
    window->Events().NativeMoved({Form->Left() + 30, Form->Top() + 30});
    EXPECT_FALSE(Open()) << "the form moving leaves no popup behind";
}

TEST_F(DropDownTest, RefusedOpenings)
{
    bool before = false;
    Drop->OnBeforeDropDown = [&](TObject*) { before = true; };
    // Refuses the opening through accept; OnBeforeDropDown has been raised by then all the same.
    Drop->OnDropDown = [](TObject*, bool& accept) { accept = false; };
    Press(VK_F4);
    EXPECT_TRUE(before);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Drop->DroppedDown());
    // Taken off, so that the refusals below come from the read-only and disabled states alone.
    Drop->OnDropDown = nullptr;

    Drop->SetReadOnly(true);
    Press(VK_F4);
    ClickButton();
    Drop->ShowDropDown();
    EXPECT_FALSE(Open());
    Drop->SetReadOnly(false);
    Drop->SetEnabled(false);
    Drop->ShowDropDown();
    EXPECT_FALSE(Open());
}

TEST_F(DropDownTest, EscKeepsWhatTheUserTypedBeforeOpening)
{
    Drop->SetText("alpha");
    Drop->SelectAll();
    input::TypeText(*Form, "typed");
    // The text held at this moment is the one Esc goes back to: "typed", not the "alpha" set
    // earlier.
    Press(VK_F4);
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    EXPECT_EQ(Drop->Text(), "typed");
}

TEST_F(DropDownTest, TheWheelMovesTheSelectionOpenOrClosed)
{
    Drop->SetText("alpha");
    // -120 is one notch down, to the next entry, and 120 one notch back up.
    input::Wheel(*Drop, -120);
    EXPECT_EQ(Drop->Text(), "beta");
    ClickButton();
    input::Wheel(*Drop, 120);
    EXPECT_EQ(Drop->Text(), "alpha");
    EXPECT_TRUE(Open());
}

TEST_F(DropDownTest, AFaceWithoutEditorOpensOnAClickAndTakesOnlyEnterAndEsc)
{
    Drop->SetEditorEnabled(false);
    Drop->SetText("alpha");
    // Neither the letter nor Backspace may change the text while the editor is off.
    input::TypeText(*Form, "x");
    Press(VK_BACK);
    EXPECT_EQ(Drop->Text(), "alpha");
    input::Click(*Drop, {5, 5});
    ASSERT_TRUE(Open());
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Drop->Text(), "beta");
}

TEST_F(DropDownTest, TheRememberedSizeHoldsUntilANewSizeIsAsked)
{
    Press(VK_F4);
    // Stands in for the user resizing the popup. The size is remembered although Esc closes it.
    Drop->DropDownForm()->SetBounds(Drop->DropDownForm()->Left(), Drop->DropDownForm()->Top(), 250, 120);
    Press(VK_ESCAPE);
    Press(VK_F4);
    EXPECT_EQ(Drop->DropDownForm()->Width(), 250);
    EXPECT_EQ(Drop->DropDownForm()->Height(), 120);
    Press(VK_ESCAPE);
    // A new width replaces the remembered 250 alone; the height of 120 stays.
    Drop->SetDropDownWidth(300);
    Press(VK_F4);
    EXPECT_EQ(Drop->DropDownForm()->Width(), 300);
    EXPECT_EQ(Drop->DropDownForm()->Height(), 120);
}
