// The masked edit: what each kind of position takes, fixed characters,
// case, Backspace and Delete, and the text with or without fixed characters.
#include "UiFixture.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/MaskEdit.h"

using namespace backend;

// Gives each test a fresh, unmasked and focused edit, so keys sent to the form land in it and a
// test only has to set its mask.
class MaskEditTest : public UiTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, ahead of the first use of Form.
        UiTest::SetUp();
        Edit = new TMaskEdit(Form);
        Edit->SetParent(Form);
        Form->Show();
        Edit->SetFocus();
    }
    TMaskEdit* Edit = nullptr;
};

TEST_F(MaskEditTest, TypedCharactersFillThePositionsTheyFit)
{
    // A mask has up to three parts: the positions, then 1 or 0 for keeping the fixed characters in
    // Text, then the blank sign. With "000-00;1;_" typing "1a2" refuses the letter and shows
    // "12_-__"; in Text the inner blank becomes a space and the trailing ones go, which leaves "12
    // -".
    const struct {
        const char* Mask;
        const char* Typed;
        const char* Shown;
        const char* Text;
    } cases[] = {
        {"000-00;1;_", "12345", "123-45", "123-45"},
        {"000-00;0;_", "12345", "123-45", "12345"},
        {"000-00;1;_", "1a2", "12_-__", "12 -"},
        {">LL-99;1;*", "ab7", "AB-7*", "AB-7"},
        {"<LL", "XY", "xy", "xy"},
        {"\\(000\\);1;_", "42", "(42_)", "(42 )"},
        {"#99;1;_", "-12", "-12", "-12"},
        {"AAA;1;_", "a1!", "a1_", "a1"},
        {"ccc;1;_", "a!b", "a!b", "a!b"},
    };
    for (const auto& c : cases) {
        Edit->SetEditMask(c.Mask);
        // Cleared after the mask is set, because a new mask takes over the text already there.
        Edit->SetText("");
        Edit->SetSelStart(0);
        input::TypeText(*Form, c.Typed);
        EXPECT_EQ(Edit->EditText(), c.Shown) << c.Mask << " " << c.Typed;
        EXPECT_EQ(Edit->Text(), c.Text) << c.Mask << " " << c.Typed;
    }
}

TEST_F(MaskEditTest, BackspaceAndDeleteEmptyPositionsAndKeepFixedCharacters)
{
    Edit->SetEditMask("00/00;1;_");
    Edit->SetText("12/34");
    EXPECT_EQ(Edit->EditText(), "12/34");
    EXPECT_TRUE(Edit->Complete());
    // The caret stands just after the '/', so Backspace has to pass over it and empty the '2'
    // before it.
    Edit->SetSelStart(3);
    input::PressKey(*Form, VK_BACK);
    EXPECT_EQ(Edit->EditText(), "1_/34") << "the fixed '/' is stepped over";
    EXPECT_FALSE(Edit->Complete());
    Edit->SetSelStart(3);
    input::PressKey(*Form, VK_DELETE);
    // Delete blanks the '3' in place; the '4' does not move up, as each position holds its own
    // character.
    EXPECT_EQ(Edit->EditText(), "1_/_4");
    // The caret is still at position 3, so the digit fills the gap just made.
    input::TypeText(*Form, "9");
    EXPECT_EQ(Edit->EditText(), "1_/94");
}

TEST_F(MaskEditTest, WithoutAMaskItIsAPlainEdit)
{
    input::TypeText(*Form, "12");
    EXPECT_EQ(Edit->Text(), "12");
    EXPECT_FALSE(Edit->IsMasked());
    Edit->SetEditMask("0-0;1;_");
    EXPECT_EQ(Edit->EditText(), "1-2") << "the text is laid into the new mask";
    // Removing the mask leaves the '-' behind as ordinary text.
    Edit->SetEditMask("");
    EXPECT_EQ(Edit->Text(), "1-2");
}

// Every change a person makes raises one change, with the text laid into the
// mask; a key that changes nothing raises none.
TEST_F(MaskEditTest, EachEditByKeyRaisesOneChangeAndOtherKeysNone)
{
    const struct {
        const char* Name;
        const char* Before;
        int Anchor, Caret;
        unsigned short Vk;
        TShiftState Shift;
        const char* After;
        int Changes;
    } cases[] = {
        {"typing over the whole text", "10", 0, 2, '5', {}, "5_", 1},
        {"typing over part of the text", "10", 1, 2, '5', {}, "15", 1},
        {"typing into an empty field", "", 0, 0, '5', {}, "5_", 1},
        {"Backspace over the whole text", "10", 0, 2, VK_BACK, {}, "__", 1},
        {"Delete over the whole text", "10", 0, 2, VK_DELETE, {}, "__", 1},
        {"Ctrl+V over the whole text", "10", 0, 2, 'V', {ssCtrl}, "7_", 1},
        {"Ctrl+X of the whole text", "10", 0, 2, 'X', {ssCtrl}, "__", 1},
        {"Backspace at the start", "10", 0, 0, VK_BACK, {}, "10", 0},
        {"Backspace on an empty position", "1", 2, 2, VK_BACK, {}, "1_", 0},
        {"a letter where digits go", "10", 0, 2, 'A', {}, "10", 0},
    };
    Edit->SetEditMask("00;1;_");
    int changes = 0;
    std::string seen;
    Edit->OnChange = [&](TObject*) {
        ++changes;
        // Reads the text at the moment of the event, to show that the mask has already been
        // applied when OnChange runs.
        seen = Edit->EditText();
    };
    for (const auto& c : cases) {
        Edit->SetText(c.Before);
        Edit->Perform(EM_SETSEL, static_cast<WPARAM>(c.Anchor), c.Caret);
        // Filled anew for each case, because Ctrl+X replaces the clipboard's content.
        Clipboard()->SetAsText("7");
        // Reset only after the text and selection are in place, so changes raised by the
        // preparation are not counted.
        changes = 0;
        seen.clear();
        input::PressKey(*Form, c.Vk, c.Shift);
        // A refused key must not remove the selection first: 'A' over the selected "10" leaves
        // "10", while '5' empties both positions and fills the first, giving "5_".
        EXPECT_EQ(Edit->EditText(), c.After) << c.Name;
        EXPECT_EQ(changes, c.Changes) << c.Name;
        if (c.Changes > 0) {
            EXPECT_EQ(seen, c.After) << c.Name << ": the change comes with the text laid out";
        }
    }
}
