// The track-bar and memo drop-downs: stepping, dragging and clamping the
// value; the memo's first line on the face and the text's way in and out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/dropdown/DropDownForm.h"
#include "controls/pickers/QuillMemoDropDown.h"
#include "controls/pickers/QuillTrackBarDropDown.h"
#include "controls/tests/ControlShot.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/classes/StringList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "testsupport/GoldenImage.h"

using controls::TQuillMemoDropDown;
using controls::TQuillTrackBarDropDown;
namespace input = backend::input;

namespace {

// Puts a track-bar drop-down and a memo drop-down on one form and drives them with simulated keys
// and mouse input. Each test compares the text on the closed face with the value behind it, and
// with the control inside the popup while that is open. Keys go to the main form when the face
// keeps the focus, as with the track bar, and to the popup's form when the memo has it. Closing by
// Esc discards what was done in the popup, whereas a click elsewhere on the form accepts it.
class ValueDropDownTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Track = new TQuillTrackBarDropDown(Form);
        Track->SetParent(Form);
        Track->SetBounds(10, 20, 150, 24);
        Memo = new TQuillMemoDropDown(Form);
        Memo->SetParent(Form);
        Memo->SetBounds(10, 80, 150, 24);
        Form->Show();
    }
    void TearDown() override { delete Form; }
    void Press(unsigned short vk, TShiftState shift = {}) { input::PressKey(*Form, vk, shift); }

    TForm* Form = nullptr;
    TQuillTrackBarDropDown* Track = nullptr;
    TQuillMemoDropDown* Memo = nullptr;
};

} // namespace

TEST_F(ValueDropDownTest, TheTrackBarValueStepsDragsAndIsClamped)
{
    Track->SetFocus();
    int moves = 0;
    Track->OnTrackChange = [&](TObject*) { ++moves; };
    Track->SetPosition(50);
    EXPECT_EQ(Track->Position(), 10) << "clamped by the track bar's maximum";
    EXPECT_EQ(Track->Text(), "10");
    // On the face Down raises the value and Up lowers it, so at the maximum of 10 Down has no
    // effect.
    Press(VK_DOWN);
    EXPECT_EQ(Track->Position(), 10) << "Down stops at the maximum";
    Press(VK_UP);
    EXPECT_EQ(Track->Position(), 9);
    EXPECT_EQ(Track->Text(), "9");
    EXPECT_GT(moves, 0);

    Track->SetPosition(2);
    input::HandleMouseDown(*Track, {20, 5});
    // The drag runs from x = 20 to 25, which takes the value from 2 to 4.
    input::HandleMouseMove(*Track, {25, 5}, TShiftState{ssLeft});
    EXPECT_EQ(Track->Position(), 4) << "five pixels with page size 2 move by 2";
    input::HandleMouseMove(*Track, {26, 5}, TShiftState{ssLeft});
    EXPECT_EQ(Track->Position(), 4) << "one pixel moves nothing";
    input::HandleMouseUp(*Track, {26, 5});
    // The press may have left the popup open. It is closed here so that the next part begins with
    // a closed one.
    if (Track->DroppedDown()) Track->HideDropDown(true);

    // The popup's track bar writes its value into the face; Esc keeps it, a
    // click elsewhere closes accepting.
    Track->ShowDropDown();
    ASSERT_TRUE(Track->DroppedDown());
    Track->TrackBar()->SetPosition(7);
    EXPECT_EQ(Track->Text(), "7");
    // Opened by a key, the focus stays on the face: Left and Right move the popup's track bar.
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    Press(VK_LEFT);
    // Two steps right and one left take the value from 7 over 9 to 8.
    EXPECT_EQ(Track->Position(), 8);
    EXPECT_EQ(Track->TrackBar()->Position(), 8);
    EXPECT_EQ(Track->Text(), "8");
    Press(VK_LEFT);
    // The point lies outside both drop-downs, so the popup closes and keeps the last step, from 8
    // to 7.
    input::Click(*Form, {300, 250});
    EXPECT_FALSE(Track->DroppedDown());
    EXPECT_EQ(Track->Position(), 7);

    Track->SetEditorEnabled(true);
    Track->SetFocus();
    Track->SelectAll();
    // An empty face holds no number to read, so the value from before remains.
    input::PressKey(*Form, VK_BACK);
    EXPECT_EQ(Track->Position(), 7) << "an emptied face leaves the value";
    Track->SetText("3");
    EXPECT_EQ(Track->Position(), 3);
}

// What the face shows and the value OnChange reports agree after every key: Esc brings back
// both; the open track bar's pages, Home and End move the value as the track bar's own keys do.
TEST_F(ValueDropDownTest, TheOpenTrackBarsKeysAndEscKeepTheFaceAndTheValueTogether)
{
    Track->SetPosition(4);
    Track->SetFocus();
    std::vector<int> reported;
    // The position is read inside the event, so the list holds the value as it stood at each
    // notification.
    Track->OnChange = [&](TObject*) { reported.push_back(Track->Position()); };
    Track->ShowDropDown();
    ASSERT_TRUE(Track->DroppedDown());
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(Track->Position(), 6);
    Press(VK_ESCAPE);
    EXPECT_FALSE(Track->DroppedDown());
    // Esc goes back to 4, the value at opening, although the keys had already moved it to 6.
    EXPECT_EQ(Track->Text(), "4");
    EXPECT_EQ(Track->Position(), 4);
    // Taking the last element of an empty vector is undefined, so the test stops here if nothing
    // was reported.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 4) << "OnChange reports the value the face shows";

    const struct {
        unsigned short Key;
        int Position;
    } keys[] = {{VK_NEXT, 6}, {VK_END, 10}, {VK_NEXT, 10}, {VK_PRIOR, 8}, {VK_HOME, 0}, {VK_PRIOR, 0}};
    Track->ShowDropDown();
    ASSERT_TRUE(Track->DroppedDown());
    for (const auto& k : keys) {
        SCOPED_TRACE(k.Key);
        Press(k.Key);
        EXPECT_EQ(Track->Position(), k.Position);
        EXPECT_EQ(Track->TrackBar()->Position(), k.Position);
        EXPECT_EQ(Track->Text(), std::to_string(k.Position));
    }
    Press(VK_RETURN);
    EXPECT_FALSE(Track->DroppedDown());
    Press(VK_END);
    // End would have moved the value to 10 had the popup still been open.
    EXPECT_EQ(Track->Position(), 0) << "the closed face keeps to Up and Down";
}

// Alt+Down and Alt+Up open and close the track bar as they do every drop-down, and as F4 does.
TEST_F(ValueDropDownTest, AltDownOpensTheTrackBarAndAltUpClosesIt)
{
    for (const bool typing : {true, false}) {
        SCOPED_TRACE(typing ? "typing allowed" : "no typing");
        Track->SetEditorEnabled(typing);
        // The value is put back to 4, away from both ends, so that an unwanted step would show.
        Track->SetPosition(4);
        Track->SetFocus();
        Press(VK_DOWN, TShiftState{ssAlt});
        EXPECT_TRUE(Track->DroppedDown());
        EXPECT_EQ(Track->Position(), 4) << "Alt+Down does not step the value";
        Press(VK_UP, TShiftState{ssAlt});
        EXPECT_FALSE(Track->DroppedDown());
        Press(VK_F4);
        EXPECT_TRUE(Track->DroppedDown());
        // The same key closes what it opened, so F4 is a toggle.
        Press(VK_F4);
        EXPECT_FALSE(Track->DroppedDown());
    }
}

TEST_F(ValueDropDownTest, TheMemoShowsItsFirstLineAndTakesTypingAndItsPopupsText)
{
    Memo->MemoText().SetText("Short\nSecond line");
    EXPECT_EQ(Memo->Text(), "Short...");
    Memo->MemoText().SetText("Short");
    EXPECT_EQ(Memo->Text(), "Short");
    Memo->MemoText().SetText("A first line far wider than the edit that shows it");
    const std::string shown = Memo->Text();
    // The full line has 50 characters, so a shorter text, dots included, proves that it was cut to
    // fit.
    EXPECT_LT(shown.size(), 50u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");

    Memo->SetFocus();
    // With everything selected the typed text replaces the shortened line instead of being added
    // to it.
    Memo->SelectAll();
    input::TypeText(*Form, "typed");
    // The text comes back with a line end after every line, the last one included.
    EXPECT_EQ(Memo->MemoText().Text(), "typed\r\n");
    EXPECT_EQ(Memo->Text(), "typed");

    Memo->MemoText().SetText("one\ntwo");
    Memo->ShowDropDown();
    ASSERT_TRUE(Memo->DroppedDown());
    EXPECT_TRUE(Memo->Memo()->Focused()) << "the memo takes the keys";
    EXPECT_EQ(Memo->Memo()->Lines().Count(), 2);
    // The memo in the popup has the focus, so the keys are sent to the popup's form and not to the
    // main one.
    input::TypeText(*Memo->DropDownForm(), "zero ");
    input::PressKey(*Memo->DropDownForm(), VK_ESCAPE);
    EXPECT_FALSE(Memo->DroppedDown());
    EXPECT_TRUE(Memo->Focused()) << "the focus returns to the edit";
    EXPECT_EQ(Memo->MemoText().Text(), "one\r\ntwo\r\n") << "Esc keeps the text";

    Memo->ShowDropDown();
    // The caret is moved to the start so that the new line lands above "one"; the carriage return
    // at the end of the typed text makes the break.
    Memo->Memo()->SetSelStart(0);
    input::TypeText(*Memo->DropDownForm(), "zero\r");
    // The popup's picture has to be taken before the click below closes it.
    testsupport::ExpectMatchesGolden(Memo->DropDownForm()->Surface(), "memo-popup");
    input::Click(*Form, {300, 250});
    EXPECT_FALSE(Memo->DroppedDown());
    EXPECT_EQ(Memo->MemoText().Text(), "zero\r\none\r\ntwo\r\n") << "a click elsewhere keeps the memo's text";
    EXPECT_EQ(Memo->Text(), "zero...");
    testsupport::ExpectMatchesGolden(*Shot(*Form, *Memo), "memo-face");
}

// The popup's memo is sized only when it first opens: text put in before must
// not stay scrolled out of the memo's view.
TEST_F(ValueDropDownTest, TheMemoShowsItsTextAtItsFirstOpening)
{
    Memo->MemoText().SetText("Bring the maps\nand the compass");
    auto ink = [this] {
        backend::input::Pump();
        TBitmap popup;
        // The drawn popup is copied into a bitmap of its own, whose canvas then gives the single
        // pixels.
        popup.Assign(&Memo->DropDownForm()->Surface());
        const TRect memo = Memo->Memo()->BoundsRect();
        // Counts the pixels within the memo's bounds whose two lowest colour bytes are both below
        // 100, which takes in black text and leaves out a white background.
        int dark = 0;
        for (int y = memo.Top; y < memo.Bottom; ++y)
            for (int x = memo.Left; x < memo.Right; ++x)
                if (const TColor c = popup.Canvas()->Pixels(x, y); (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100) ++dark;
        return dark;
    };
    Memo->ShowDropDown();
    // The count is taken while the popup is open for the first time, since closing and reopening
    // it could hide a wrong scroll position.
    const int first = ink();
    Memo->HideDropDown(true);
    Memo->ShowDropDown();
    // Two blank memos would also give equal counts, so the first must hold a fair amount of dark
    // pixels.
    EXPECT_GT(first, 100) << "the two lines show";
    EXPECT_EQ(first, ink()) << "the first opening shows what the second shows";
}
