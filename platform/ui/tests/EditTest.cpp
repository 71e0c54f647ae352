// The edit and the memo: typing, deleting, selection, limits, clipboard, undo
// and when change notifications arise.
#include "UiFixture.h"

#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ScrollBars.h"

using namespace backend;

namespace {

// An edit that reports which clipboard messages reach it.
class TWatchedEdit : public TEdit {
public:
    using TEdit::TEdit;
    using TEdit::PosFromChar;
    // Filled in order of arrival and not cleared by the class, so a test can compare the whole
    // sequence of messages with what it expects.
    std::vector<unsigned> ClipboardMessages;
    void WndProc(TMessage& m) override
    {
        // The message is noted before TEdit handles it, so it is recorded whatever the base class
        // then does with it.
        if (m.Msg == WM_COPY || m.Msg == WM_CUT || m.Msg == WM_PASTE) ClipboardMessages.push_back(m.Msg);
        TEdit::WndProc(m);
    }
};

// A memo that tells where its characters are drawn.
class TPointedMemo : public TMemo {
public:
    using TMemo::TMemo;
    using TMemo::PosFromChar;
};

} // namespace

// Each test starts with a shown form and a focused edit whose change notifications are counted.
// The input helpers are given the form, not the edit, so keys reach whichever control has the
// focus at that moment; a test that moves the focus also moves where its typing lands.
class EditTest : public UiTest {
protected:
    // The base set-up runs before Form is used as owner and parent, and the form is shown before
    // the edit is given the focus.
    void SetUp() override
    {
        UiTest::SetUp();
        Edit = new TWatchedEdit(Form);
        Edit->SetParent(Form);
        Edit->OnChange = [this](TObject*) { ++Changes; };
        Form->Show();
        Edit->SetFocus();
    }
    TWatchedEdit* Edit = nullptr;
    // Counts every OnChange, also those raised by SetText in a test's own preparation, so reset it
    // just before the step to be measured.
    int Changes = 0;
};

TEST_F(EditTest, TypingInsertsAndEachEditRaisesOneChange)
{
    input::TypeText(*Form, "héllo");
    EXPECT_EQ(Edit->Text(), "héllo");
    // In UTF-8 the é takes two bytes, so a position counted in bytes would be 6 here.
    EXPECT_EQ(Edit->SelStart(), 5) << "positions count characters";
    EXPECT_EQ(Changes, 5);
    EXPECT_TRUE(Edit->Modified());

    // SetText notifies like an edit but otherwise starts afresh: the caret returns to 0, Modified
    // goes off and the undo is emptied. Tests that need a caret or a selection must therefore set
    // it after the text.
    Edit->SetText("set by code");
    EXPECT_EQ(Changes, 6) << "a programmatic change notifies too";
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_FALSE(Edit->Modified());
    EXPECT_FALSE(Edit->CanUndo());
}

// Every change a person makes raises one change; a key that changes nothing raises none.
TEST_F(EditTest, EachEditByKeyRaisesOneChangeAndOtherKeysNone)
{
    struct Key {
        unsigned short Vk;
        TShiftState Shift;
    };
    struct Case {
        const char* Name;
        const char* Before;
        // Character positions of the selection's fixed end and of its moving end. Equal values
        // mean a bare caret, and an anchor beyond the caret is a selection made backwards.
        int Anchor, Caret;
        Key Pressed;
        const char* After;
        // The expected number of notifications, compared with the fixture's counter of the same
        // name.
        int Changes;
    };
    // Replacing a selection must count as one change, not as a deletion followed by an insertion.
    // With "10", anchor 1 and caret 2, the key 5 replaces the "0" and gives "15" with one change.
    const Case cases[] = {
        {"typing over the whole text", "10", 0, 2, {'5', {}}, "5", 1},
        {"typing over the whole text selected backwards", "10", 2, 0, {'5', {}}, "5", 1},
        {"typing over part of the text", "10", 1, 2, {'5', {}}, "15", 1},
        {"typing into an empty field", "", 0, 0, {'5', {}}, "5", 1},
        {"Backspace over the whole text", "10", 0, 2, {VK_BACK, {}}, "", 1},
        {"Delete over the whole text", "10", 0, 2, {VK_DELETE, {}}, "", 1},
        {"Ctrl+V over the whole text", "10", 0, 2, {'V', {ssCtrl}}, "pasted", 1},
        {"Shift+Insert over the whole text", "10", 0, 2, {VK_INSERT, {ssShift}}, "pasted", 1},
        {"Ctrl+X of the whole text", "10", 0, 2, {'X', {ssCtrl}}, "", 1},
        {"Shift+Delete of the whole text", "10", 0, 2, {VK_DELETE, {ssShift}}, "", 1},
        {"Backspace at the start", "10", 0, 0, {VK_BACK, {}}, "10", 0},
        {"Delete at the end", "10", 2, 2, {VK_DELETE, {}}, "10", 0},
        {"Ctrl+X without a selection", "10", 1, 1, {'X', {ssCtrl}}, "10", 0},
        {"Ctrl+C of the whole text", "10", 0, 2, {'C', {ssCtrl}}, "10", 0},
        {"Ctrl+A", "10", 1, 1, {'A', {ssCtrl}}, "10", 0},
        {"an arrow", "10", 0, 2, {VK_LEFT, {}}, "10", 0},
        {"Enter in one line", "10", 0, 2, {VK_RETURN, {}}, "10", 0},
        {"Esc", "10", 0, 2, {VK_ESCAPE, {}}, "10", 0},
    };
    // The memo takes keys by the same road; Enter is a line break there.
    auto* memo = new TMemo(Form);
    memo->SetParent(Form);
    memo->SetTop(40);
    // The copied handler still refers to the fixture, so the memo counts into the same Changes as
    // the edit.
    memo->OnChange = Edit->OnChange;
    for (TCustomEdit* control : {static_cast<TCustomEdit*>(Edit), static_cast<TCustomEdit*>(memo)}) {
        control->SetFocus();
        for (const Case& c : cases) {
            // In the memo Enter would replace the selection with a line break, so the row that
            // expects "10" and no change holds for the edit alone.
            if (control == memo && c.Pressed.Vk == VK_RETURN) continue;
            // The text comes first because setting it moves the caret back to 0 and would lose a
            // selection made earlier.
            control->SetText(c.Before);
            control->Perform(EM_SETSEL, static_cast<WPARAM>(c.Anchor), c.Caret);
            // Filled again for each case because the cut and copy rows leave "10" on the
            // clipboard, which a later paste row would then insert instead of "pasted".
            Clipboard()->SetAsText("pasted");
            // Zeroed only now, since SetText above has raised a change of its own.
            Changes = 0;
            input::PressKey(*Form, c.Pressed.Vk, c.Pressed.Shift);
            EXPECT_EQ(control->Text(), c.After) << control->ClassName() << ": " << c.Name;
            EXPECT_EQ(Changes, c.Changes) << control->ClassName() << ": " << c.Name;
        }
    }
}

// A field entered by Tab has its text selected: the first key replaces it and is heard.
TEST_F(EditTest, AKeyTypedOverAFieldEnteredByTabRaisesAChange)
{
    auto* next = new TEdit(Form);
    next->SetParent(Form);
    next->SetTop(40);
    // Set before the handler is attached, so this change is not counted and the typed key alone
    // must bring the count to 1.
    next->SetText("10");
    int changes = 0;
    std::string seen;
    next->OnChange = [&](TObject*) {
        ++changes;
        // Read during the notification, so a handler called before the replacement was complete
        // would leave something other than "5" here.
        seen = next->Text();
    };
    input::PressKey(*Form, VK_TAB);
    // These two checks stop the test, because a key typed without the focus or the selection would
    // prove nothing about replacing.
    ASSERT_TRUE(next->Focused());
    ASSERT_EQ(next->SelText(), "10");
    input::TypeText(*Form, "5");
    EXPECT_EQ(next->Text(), "5");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, "5") << "the handler sees the new text";
}

TEST_F(EditTest, PunctuationIsTypedWithItsOwnKeys)
{
    // '.' shares its code with the Delete key and '$' with Home: typed text
    // must press the punctuation keys, not those.
    input::TypeText(*Form, "ab");
    input::TypeText(*Form, "$1.5-'x'");
    EXPECT_EQ(Edit->Text(), "ab$1.5-'x'");
}

TEST_F(EditTest, BackspaceDeletesOnTheCharacterAndDeleteOnTheKeyDown)
{
    Edit->SetText("abcd");
    // The caret stands between b and c. The Backspace that gets through removes the b, giving
    // "acd" with the caret at 1, and the Delete that gets through then removes the c, giving "ad".
    Edit->SetSelStart(2);
    // A Backspace whose character is swallowed deletes nothing.
    Edit->OnKeyPress = [](TObject*, char32_t& ch) {
        // Backspace arrives at OnKeyPress as character 8; setting the character to 0 through the
        // reference swallows it.
        if (ch == 8) ch = 0;
    };
    input::PressKey(*Form, VK_BACK);
    EXPECT_EQ(Edit->Text(), "abcd");
    // The same key is pressed again without the handler, which shows that the handler alone held
    // the deletion back.
    Edit->OnKeyPress = nullptr;
    input::PressKey(*Form, VK_BACK);
    EXPECT_EQ(Edit->Text(), "acd");

    // A Delete whose key-down is cleared deletes nothing.
    Edit->OnKeyDown = [](TObject*, unsigned short& key, TShiftState) {
        if (key == VK_DELETE) key = 0;
    };
    input::PressKey(*Form, VK_DELETE);
    EXPECT_EQ(Edit->Text(), "acd");
    Edit->OnKeyDown = nullptr;
    input::PressKey(*Form, VK_DELETE);
    EXPECT_EQ(Edit->Text(), "ad");
}

TEST_F(EditTest, CtrlBackspaceDeletesTheWordBeforeTheCaretAsOneUndoStep)
{
    struct Case {
        const char* Text;
        int Caret;
        const char* Left;
    };
    // Blanks just before the caret go together with the word before them: "foo bar  " at 9 loses
    // "bar" and both spaces. Text after the caret stays, so "foo bar" at 5 loses only the b.
    // Punctuation ends a word, so "path/to.csv" keeps its dot, and a caret at 0 deletes nothing.
    // The Japanese row shows that positions are characters and not bytes.
    for (const Case& c : {Case{"foo bar", 7, "foo "}, Case{"foo bar  ", 9, "foo "}, Case{"foo bar", 5, "foo ar"},
                          Case{"path/to.csv", 11, "path/to."}, Case{"one", 0, "one"}, Case{"日本 語", 4, "日本 "}}) {
        Edit->SetText(c.Text);
        Edit->SetSelStart(c.Caret);
        input::PressKey(*Form, VK_BACK, TShiftState{ssCtrl});
        EXPECT_EQ(Edit->Text(), c.Left) << c.Text << " with the caret at " << c.Caret;
    }
    Edit->SetText("keep this");
    Edit->SetSelStart(9);
    input::PressKey(*Form, VK_BACK, TShiftState{ssCtrl});
    input::PressKey(*Form, 'Z', TShiftState{ssCtrl});
    EXPECT_EQ(Edit->Text(), "keep this") << "one Undo brings the word back";
}

TEST_F(EditTest, AFocusedEditRingsItsTextAndLosesTheRingWithTheFocus)
{
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(10, 60, 100, 24);
    Edit->SetBounds(10, 10, 100, 24);
    // Lets the pending painting happen before pixels are read from the form's surface.
    input::Pump();
    // Reads one pixel from a copy of the form's surface. Both sides go through ColorToRGB because
    // clHighlight names a system colour and is not itself an RGB value.
    auto ringAt = [this](int x, int y) {
        TBitmap copy;
        copy.Assign(&Form->Surface());
        return ColorToRGB(copy.Canvas()->Pixels(x, y)) == ColorToRGB(clHighlight);
    };
    // The inner line of the sunken frame, one pixel in from the edit's edge.
    EXPECT_TRUE(ringAt(11, 20)) << "the focused edit";
    EXPECT_FALSE(ringAt(11, 70)) << "the other edit";
    other->SetFocus();
    input::Pump();
    EXPECT_FALSE(ringAt(11, 20)) << "the ring goes with the focus";
    EXPECT_TRUE(ringAt(11, 70));
}

TEST_F(EditTest, ShiftArrowsSelectAndTypingReplacesTheSelection)
{
    Edit->SetText("one two");
    input::PressKey(*Form, VK_END);
    // From the end, position 7, Ctrl+Shift+Left goes back one word to position 4, which selects
    // "two".
    input::PressKey(*Form, VK_LEFT, TShiftState{ssShift, ssCtrl});
    EXPECT_EQ(Edit->SelText(), "two");
    input::TypeText(*Form, "2");
    EXPECT_EQ(Edit->Text(), "one 2");
    // After the replacement the caret stands at 5, behind the "2", so Shift+Home selects all five
    // characters.
    input::PressKey(*Form, VK_HOME, TShiftState{ssShift});
    EXPECT_EQ(Edit->SelLength(), 5);
}

TEST_F(EditTest, MaxLengthReadOnlyAndPasswordAreHonoured)
{
    Edit->SetMaxLength(3);
    input::TypeText(*Form, "abcdef");
    EXPECT_EQ(Edit->Text(), "abc");
    Clipboard()->SetAsText("XYZ");
    Edit->SetSelStart(1);
    // Three characters already fill the limit of 3 and nothing is selected, so no room is left and
    // none of "XYZ" goes in.
    input::PressKey(*Form, 'V', TShiftState{ssCtrl});
    EXPECT_EQ(Edit->Text(), "abc") << "a paste is cut to the room left";

    // A maximum of 0 means no limit. It is lifted here so that read-only alone must stop the typed
    // z.
    Edit->SetMaxLength(0);
    Edit->SetReadOnly(true);
    input::TypeText(*Form, "z");
    input::PressKey(*Form, VK_BACK);
    EXPECT_EQ(Edit->Text(), "abc");
    Edit->SetReadOnly(false);

    Edit->SetPasswordChar(U'*');
    Edit->SelectAll();
    // A known text is put on the clipboard first, so that a copy made in spite of the password
    // character would show.
    Clipboard()->SetAsText("before");
    input::PressKey(*Form, 'C', TShiftState{ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), "before") << "a password is never copied";
}

TEST_F(EditTest, ControlCharactersBecomeClipboardMessagesAndUndoRestores)
{
    Edit->SetText("copy me");
    Edit->SelectAll();
    input::PressKey(*Form, 'C', TShiftState{ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), "copy me");
    input::PressKey(*Form, 'X', TShiftState{ssCtrl});
    EXPECT_EQ(Edit->Text(), "");
    input::PressKey(*Form, 'V', TShiftState{ssCtrl});
    // The second paste goes in at the caret the first one left. Each paste is its own undo step,
    // so the single Ctrl+Z below takes back only the second "copy me".
    input::PressKey(*Form, 'V', TShiftState{ssCtrl});
    EXPECT_EQ(Edit->Text(), "copy mecopy me");
    EXPECT_EQ(Edit->ClipboardMessages, (std::vector<unsigned>{WM_COPY, WM_CUT, WM_PASTE, WM_PASTE}));
    input::PressKey(*Form, 'Z', TShiftState{ssCtrl});
    EXPECT_EQ(Edit->Text(), "copy me");
}

TEST_F(EditTest, EditMessagesSelectAndReplace)
{
    Edit->SetText("abcdef");
    // The first position is the anchor and the second the caret, here the wrong way round.
    // SelStart still reports the smaller one, and the selection is "bcd", which the replacement
    // below turns into "aXYef".
    Edit->Perform(EM_SETSEL, 4, 1);
    EXPECT_EQ(Edit->SelStart(), 1);
    EXPECT_EQ(Edit->SelLength(), 3);
    EXPECT_EQ(Edit->CaretPos(), 1) << "the caret goes to the second position";
    std::string text = "XY";
    // LParam carries the address of a std::string here, not of a character array as in Win32, so a
    // caller must pass that type.
    Edit->Perform(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(Edit->Text(), "aXYef");
    EXPECT_EQ(Edit->Perform(EM_POSFROMCHAR, 99, 0), -1) << "past the end fails";
    LRESULT at = Edit->Perform(EM_POSFROMCHAR, 2, 0);
    // The answer packs x into the low 16 bits and y into the high 16. The casts to a signed 16-bit
    // type keep a negative coordinate negative.
    TPoint p{static_cast<std::int16_t>(at & 0xFFFF), static_cast<std::int16_t>((at >> 16) & 0xFFFF)};
    // A point slightly right of and below the character's top left corner lies inside it, so the
    // way back must give index 2 again, in the low word.
    EXPECT_EQ(Edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(p.X + 1, p.Y + 2)) & 0xFFFF, 2);
}

TEST_F(EditTest, MemoLinesFollowTheText)
{
    auto* memo = new TMemo(Form);
    memo->SetParent(Form);
    memo->Lines().Add("first");
    memo->Lines().Add("second");
    // Each added line ends with its own break, and the empty rest after the last break is not
    // counted as a line, hence two lines.
    EXPECT_EQ(memo->Text(), "first\nsecond\n");
    EXPECT_EQ(memo->Lines().Count(), 2);
    memo->SetFocus();
    // Ctrl+End puts the caret after the last break, so the typed text begins a third line instead
    // of lengthening "second".
    input::PressKey(*Form, VK_END, TShiftState{ssCtrl});
    input::TypeText(*Form, "third");
    input::PressKey(*Form, VK_RETURN);
    EXPECT_EQ(memo->Lines().Count(), 3);
    EXPECT_EQ(memo->Lines().Strings(2), "third");
    memo->Lines().Delete(0);
    EXPECT_EQ(memo->Text(), "second\nthird\n");
}

TEST_F(EditTest, MemoLinesAddedAtTheEndKeepTextLinesAndEventsInStep)
{
    auto* memo = new TMemo(Form);
    memo->SetParent(Form);
    int changes = 0;
    memo->OnChange = [&](TObject*) { ++changes; };
    memo->SetText("a\r\nb");
    // The SetText above has notified already; from here each Add must raise exactly one change,
    // even "d\ne", which adds two lines.
    changes = 0;
    memo->Lines().Add("c");
    memo->Lines().Add("d\ne");
    memo->Lines().Add("");
    EXPECT_EQ(memo->Text(), "a\r\nb\nc\nd\ne\n\n") << "a last line without a break gets one first";
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(memo->CanUndo());
    // This is the end of the text. "a\r\nb" has four characters, with \r and \n counted
    // separately; the missing break makes 5, "c\n" 7, "d\ne\n" 11 and the empty line's break 12.
    EXPECT_EQ(memo->SelStart(), 12) << "the caret follows the newest line";
    const std::vector<std::string> expected{"a", "b", "c", "d", "e", ""};
    ASSERT_EQ(memo->Lines().Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < memo->Lines().Count(); ++i) EXPECT_EQ(memo->Lines().Strings(i), expected[static_cast<std::size_t>(i)]) << i;
    // Six lines have the indexes 0 to 5, so 6 is the first one out of range.
    EXPECT_THROW(memo->Lines().Strings(6), EStringListError);

    // Typing after the added lines: the lines follow the edit.
    memo->SetFocus();
    input::PressKey(*Form, VK_END, TShiftState{ssCtrl});
    input::TypeText(*Form, "z");
    // The z stands after the final break and so forms a seventh line, though it has no break of
    // its own.
    EXPECT_EQ(memo->Lines().Count(), 7);
    EXPECT_EQ(memo->Lines().Strings(6), "z");
    memo->Lines().Clear();
    EXPECT_EQ(memo->Lines().Count(), 0);
    memo->Lines().Add("only");
    // An empty text needs no break put before the new line, unlike the "b" above.
    EXPECT_EQ(memo->Text(), "only\n");
}

TEST_F(EditTest, MemoVerticalScrollBarFollowsAndScrollsTheLines)
{
    auto* memo = new TMemo(Form);
    memo->SetParent(Form);
    memo->SetBounds(0, 40, 200, 100);
    memo->SetScrollBars(ssVertical);
    for (int i = 0; i < 30; ++i) memo->Lines().Add("line " + std::to_string(i));
    SCROLLINFO si;
    // The mask tells GetScrollInfo which fields to fill in, so it has to be set before the call.
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(memo->Handle(), SB_VERT, si));
    // nMax is the index of the last line, counted from 0, so 30 stands for 31 lines.
    EXPECT_EQ(si.nMax, 30) << "thirty lines and the empty one after the last break";
    EXPECT_GT(si.nPos, 0);
    // The first visible line plus a page reaches 31, the number of lines, which means the view is
    // at its very bottom.
    EXPECT_EQ(si.nPos + static_cast<int>(si.nPage), 31) << "adding lines follows the newest one";
    memo->Lines().Insert(0, "head");
    GetScrollInfo(memo->Handle(), SB_VERT, si);
    EXPECT_EQ(si.nPos, 0) << "an inserted line is shown too";
    // The caret lands behind "head" and its break, four characters and one, and the view has
    // followed it to the top.
    EXPECT_EQ(memo->SelStart(), 5);
    memo->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
    si.fMask = SIF_POS | SIF_PAGE;
    GetScrollInfo(memo->Handle(), SB_VERT, si);
    EXPECT_EQ(si.nPos, static_cast<int>(si.nPage));
    memo->SetFocus();
    input::PressKey(*Form, VK_HOME, TShiftState{ssCtrl});
    GetScrollInfo(memo->Handle(), SB_VERT, si);
    EXPECT_EQ(si.nPos, 0) << "moving the caret scrolls it into view";
}

// A double click chooses the word under the pointer, in the edit and in the memo.
TEST_F(EditTest, DoubleClickSelectsTheWordUnderThePointer)
{
    auto* memo = new TPointedMemo(Form);
    memo->SetParent(Form);
    memo->SetBounds(0, 40, 200, 80);
    memo->SetText("first line\r\nalpha beta gamma");
    Edit->SetText("alpha beta gamma");
    struct Case {
        TCustomEdit* control;
        TPoint at;
        // Index 8 is the t of "beta" and 1 the l of "alpha". In the memo "first line\r\n" takes 12
        // characters, and 13 further on is the first m of "gamma".
        const char* word;
    } cases[] = {{Edit, Edit->PosFromChar(8), "beta"}, {Edit, Edit->PosFromChar(1), "alpha"},
                 {memo, memo->PosFromChar(12 + 13), "gamma"}};
    for (const Case& c : cases) {
        // PosFromChar gives the character's corner; the small offset puts the pointer inside it.
        input::DoubleClick(*c.control, {c.at.X + 1, c.at.Y + 2});
        EXPECT_EQ(c.control->SelText(), c.word) << c.word;
        // Moves the clock on so that the next case's first press is not taken together with the
        // presses just made.
        HeadlessBackend().AdvanceClock(1000);
    }
}
