// The calculator drop-down and its keypad: key sequences clicked on the
// keypad against the display they leave, keys typed into the closed edit,
// the memory, the keypad's layout and its press-and-release rule.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "controls/dropdown/DropDownForm.h"
#include "controls/pickers/QuillCalculatorDropdown.h"
#include "controls/tests/ControlShot.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Forms.h"
#include "testsupport/GoldenImage.h"

using controls::TButtonItem;
using controls::TCustomButtonPanel;
using controls::TQuillCalculatorDropdown;
using controls::plCustom;
namespace input = backend::input;

namespace {

class CalculatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Calc = new TQuillCalculatorDropdown(Form);
        Calc->SetParent(Form);
        Calc->SetBounds(10, 20, 150, 24);
        Form->Show();
        Calc->SetFocus();
    }
    void TearDown() override { delete Form; }

    TCustomButtonPanel& Pad() const { return *Calc->ButtonPanel(); }
    int ButtonOf(const std::string& caption) const
    {
        for (int i = 0; i < Pad().Buttons().Count(); ++i)
            if (Pad().Buttons().Items(i)->Caption == caption) return i;
        ADD_FAILURE() << "no key " << caption;
        return -1;
    }
    // Clicks the keys, separated by blanks, on the keypad with the mouse.
    void Keys(const std::string& sequence)
    {
        if (!Calc->DroppedDown()) Calc->ShowDropDown();
        std::istringstream in(sequence);
        for (std::string key; in >> key;) {
            const TRect r = Pad().Buttons().Items(ButtonOf(key))->Rect();
            input::Click(Pad(), {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        }
    }

    TForm* Form = nullptr;
    TQuillCalculatorDropdown* Calc = nullptr;
};

} // namespace

TEST_F(CalculatorTest, KeySequencesLeaveTheirResultOnTheDisplay)
{
    struct {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"1", "1.00"},
        {"1 2", "12.00"},
        {"1 2 .", "12.00"},
        {"1 2 . 5", "12.50"},
        {"1 2 * 7 =", "84.00"},
        {"7 + 3 =", "10.00"},
        {"7 + 3 = =", "10.00"},  // no repeat of the last operation
        {"1 / 3 =", "0.33"},
        {"1 / 3 = * 3 =", "0.99"},  // the running value is what was shown
        {"9 - 4 - 2 =", "3.00"},
        {"5 / 0 =", "Error"},
        {"5 / 0 = 2 + 2 =", "4.00"},
        {"5 +/-", "-5.00"},
        {"5 +/- 3", "-53.00"},
        {"1 . 5 CE 3", "3.00"},
        {"4 +/- sqrt", "Error"},
        {"9 sqrt", "3.00"},
        {"C 1/x", "Error"},
        {"4 1/x", "0.25"},
        {"2 0 0 + 1 0 %", "20.00"},
        {"2 0 0 + 1 0 % =", "220.00"},
        {"1 2 MS C MR", "12.00"},
        {"5 MS 3", "53.00"},  // MS does not end the entry
        {"5 MS C 3 M+ C MR", "8.00"},
        {"5 MS C 3 M+ MC MR", "0.00"},
        {"1 2 MS C MR 3", "3.00"},  // a recalled number is a result the next digit replaces
        {"1 2 MS C MR + 3 =", "15.00"},
        {"1 2 . 5 Back", "12.00"},
        {"7 + Back", "7.00"},  // Back does nothing while an operator is pending
        {"3 C", "0.00"},
        // A result past fifteen digits shows in scientific form with the digits a double holds,
        // and computes on from there (expected texts: Python's "%.15g" and "%.2f" of the result,
        // the exponent written as the program writes it, E15 for e+15).
        {"9 9 9 9 9 9 9 9 * 9 9 9 9 9 9 9 9 =", "9.9999998E15"},
        {"1 0 0 0 0 0 0 0 * 1 0 0 0 0 0 0 0 0 =", "1E15"},
        {"1 0 0 0 0 0 0 0 * 1 0 0 0 0 0 0 0 0 = / 1 0 0 0 =", "1000000000000.00"},
        {"1 0 2 4 * = * = * =", "1.20892581961463E24"},
        {"9 9 9 9 9 9 9 9 * 9 9 9 9 9 9 9 9 = C 2 + 2 =", "4.00"},
        // Fifteen digits are taken, a sixteenth is refused and the entry stays.
        {"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5", "123456789012345.00"},
        {"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7", "123456789012345.00"},
        {"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 + 1 =", "123456789012346.00"},
        // A second point while decimals are typed changes nothing.
        {"1 . 5 . 5", "1.55"},
        // The last operator pressed is the one used.
        {"3 + - 1 =", "2.00"},
        {"3 * + 1 =", "4.00"},
        {"6 / * 2 =", "12.00"},
        {"9 - 4 - + 2 =", "7.00"},
        // The memory keeps no "Error".
        {"5 MS 5 / 0 = MS C MR", "5.00"},
        {"5 MS 5 / 0 = M+ C MR", "5.00"},
    };
    // No key sequence raises an error into the program.
    std::vector<std::string> errors;
    Application->OnException = [&](TObject*, const Exception& E) { errors.push_back(E.Message()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Calc->HideDropDown(false);
        delete Calc;
        Calc = new TQuillCalculatorDropdown(Form);
        Calc->SetParent(Form);
        Keys(c.keys);
        EXPECT_EQ(Calc->Text(), c.shown);
        EXPECT_TRUE(errors.empty()) << errors.front();
        errors.clear();
    }
    Application->OnException = nullptr;
}

TEST_F(CalculatorTest, OperatorKeysComputeInTheClosedEdit)
{
    input::TypeText(*Form, "C2*3=");
    EXPECT_FALSE(Calc->DroppedDown());
    EXPECT_EQ(Calc->Text(), "6.00");
    input::TypeText(*Form, "+4");
    input::PressKey(*Form, VK_RETURN);
    EXPECT_EQ(Calc->Text(), "10.00");
    EXPECT_DOUBLE_EQ(static_cast<double>(Calc->Value()), 10.0);

    // Keys typed on the open popup compute as well; Enter is "=" and closes.
    Calc->ShowDropDown();
    input::TypeText(*Form, "*3");
    input::PressKey(*Form, VK_RETURN);
    EXPECT_FALSE(Calc->DroppedDown());
    EXPECT_EQ(Calc->Text(), "30.00");
}

// A character that is neither part of a number nor an operator is refused with a sound, open or
// closed; operators and the thousands separator are taken without one.
TEST_F(CalculatorTest, CharactersNoNumberHoldsAreRefusedAloud)
{
    const struct {
        const char* typed;
        int beeps;
    } cases[] = {{"C1e3", 1}, {"Cx", 1}, {"C1 2", 1}, {"C12", 0}, {"C1,234", 0}, {"C2*3=", 0}, {"C9/3-1+2%", 0}};
    for (const bool open : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (open ? " open" : " closed"));
            if (open && !Calc->DroppedDown()) Calc->ShowDropDown();
            const int before = ui::BeepCount();
            input::TypeText(*Form, c.typed);
            EXPECT_EQ(ui::BeepCount() - before, c.beeps);
        }
        input::PressKey(*Form, VK_ESCAPE);
    }
}

// C clears the closed edit as the person's own change: Ctrl+Z brings the number back.
TEST_F(CalculatorTest, CtrlZBringsBackWhatCTypedIntoTheClosedEditCleared)
{
    Calc->SetValue(12);
    ASSERT_EQ(Calc->Text(), "12.00");
    input::TypeText(*Form, "c");
    EXPECT_EQ(Calc->Text(), "0.00");
    input::PressKey(*Form, 'Z', TShiftState{ssCtrl});
    EXPECT_EQ(Calc->Text(), "12.00");
    input::TypeText(*Form, "+3=");
    EXPECT_EQ(Calc->Text(), "15.00") << "the number brought back computes";
}

TEST_F(CalculatorTest, TypedDecimalsCountWithEitherSeparator)
{
    struct {
        char decimal, thousand;
        const char* typed;
        const char* shown;
    } cases[] = {
        {'.', ',', "2.5+1.25=", "3.75"},
        {'.', ',', "C2.5+1.25=", "3.75"},
        {'.', ',', "3+.5=", "3.50"},     // a separator after an operator starts 0.
        {'.', ',', "1.5.2=", "1.52"},    // a second separator is no new number
        {',', '.', "2,5+1,25=", "3,75"},
        {',', '.', "2.5+1.25=", "3,75"},  // the key pad's point on a comma locale
    };
    const TFormatSettings saved = FormatSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FormatSettings().DecimalSeparator = c.decimal;
        FormatSettings().ThousandSeparator = c.thousand;
        delete Calc;
        Calc = new TQuillCalculatorDropdown(Form);
        Calc->SetParent(Form);
        Calc->SetFocus();
        input::TypeText(*Form, c.typed);
        EXPECT_EQ(Calc->Text(), c.shown);
    }
    // Typed on the open popup the same.
    FormatSettings() = saved;
    Calc->ShowDropDown();
    input::TypeText(*Form, "C1.5*1.5");
    input::PressKey(*Form, VK_RETURN);
    EXPECT_FALSE(Calc->DroppedDown());
    EXPECT_EQ(Calc->Text(), "2.25");
}

TEST_F(CalculatorTest, LimitsSeparatorsAndTextsThatAreNoNumber)
{
    Calc->SetShowThousandSeparator(true);
    Keys("1 2 3 4 MS C MR");
    EXPECT_DOUBLE_EQ(static_cast<double>(Calc->MemoryValue()), 1234.0);
    EXPECT_EQ(Calc->Text(), "1,234.00");
    Keys("+ 1 =");
    EXPECT_EQ(Calc->Text(), "1,235.00");
    Calc->HideDropDown(false);

    Calc->SetShowThousandSeparator(false);
    Keys("C 1");
    Calc->SetMaxLength(4);
    Keys("2");
    EXPECT_EQ(Calc->Text(), "1.00") << "the digit keys stop at the length limit";
    Keys("+ 1 =");
    EXPECT_EQ(Calc->Text(), "2.00") << "the operators still work";
    Calc->HideDropDown(false);

    // A display that is no number: the operators refuse it and change nothing,
    // while Value reads 0.
    Calc->SetMaxLength(0);
    Calc->SetEditType(etString);
    Calc->SetText("-");
    EXPECT_EQ(Calc->Value(), 0);
    EXPECT_THROW(Calc->CalcResult(), EConvertError);
    EXPECT_EQ(Calc->Text(), "-");
}

// Typed on the keyboard after MR, a digit starts a new number as after any result, also from an
// empty memory, where the display shows 0.00 with the caret in front.
TEST_F(CalculatorTest, ADigitTypedAfterMemoryRecallStartsANewNumber)
{
    for (const char* keys : {"C MR", "4 2 MS C MR"}) {
        SCOPED_TRACE(keys);
        Calc->HideDropDown(false);
        Calc->SetValue(0);
        input::PressKey(*Form, VK_F4);
        ASSERT_TRUE(Calc->DroppedDown());
        Keys(keys);
        input::TypeText(*Form, "7");
        EXPECT_EQ(Calc->Text(), "7.00");
    }
}

TEST_F(CalculatorTest, TheClipboardKeysCopyAndPasteTheDisplay)
{
    Calc->SetValue(12.5);
    Calc->SetSelLength(0);
    Clipboard()->SetAsText("");
    input::PressKey(*Form, 'A', TShiftState{ssCtrl});
    input::PressKey(*Form, 'C', TShiftState{ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), "12.50");
    Clipboard()->SetAsText("");
    Calc->SelectAll();
    input::PressKey(*Form, VK_INSERT, TShiftState{ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), "12.50");
    Clipboard()->SetAsText("42.5");
    input::PressKey(*Form, 'A', TShiftState{ssCtrl});
    input::PressKey(*Form, 'V', TShiftState{ssCtrl});
    EXPECT_DOUBLE_EQ(static_cast<double>(Calc->Value()), 42.5);
    input::TypeText(*Form, "+1=");
    EXPECT_EQ(Calc->Text(), "43.50") << "the pasted number computes";
}

// With the keypad open, Ctrl+C and Ctrl+Insert copy the number the display shows.
TEST_F(CalculatorTest, TheOpenKeypadCopiesTheDisplay)
{
    for (const unsigned short key : {static_cast<unsigned short>('C'), static_cast<unsigned short>(VK_INSERT)}) {
        SCOPED_TRACE(key);
        Calc->HideDropDown(false);
        Calc->SetValue(0);
        Keys("1 2 + 3 =");
        Clipboard()->SetAsText("");
        input::PressKey(*Form, key, TShiftState{ssCtrl});
        EXPECT_EQ(Clipboard()->AsText(), "15.00");
        EXPECT_EQ(Calc->Text(), "15.00") << "the copy changes nothing";
    }
}

TEST_F(CalculatorTest, AClickOutsideTheOpenPopupKeepsTheResult)
{
    Keys("6 * 7");
    input::Click(*Form, {300, 250});
    EXPECT_FALSE(Calc->DroppedDown());
    EXPECT_EQ(Calc->Text(), "7.00");
    input::PressKey(*Form, VK_ESCAPE);
    Keys("=");
    EXPECT_EQ(Calc->Text(), "42.00") << "the pending operator survives the closing";
    input::PressKey(*Form, VK_ESCAPE);
    EXPECT_FALSE(Calc->DroppedDown());
}

TEST_F(CalculatorTest, ClosingOnErrorKeepsTheValueItOpenedOn)
{
    // "Error" is no number: whichever way the keypad closes accepting, the edit keeps the value
    // it held before the keypad opened, as Esc does, and the refusal is heard.
    struct Close {
        const char* Name;
        std::function<void()> Run;
    };
    const std::vector<Close> closes = {
        {"Enter", [&] { input::PressKey(*Form, VK_RETURN); }},
        {"click outside", [&] { input::Click(*Form, {300, 250}); }},
        {"Esc", [&] { input::PressKey(*Form, VK_ESCAPE); }},
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.Name);
        Calc->SetFocus();
        Calc->SetValue(38);
        Keys("5 / 0 =");
        ASSERT_EQ(Calc->Text(), "Error");
        close.Run();
        EXPECT_FALSE(Calc->DroppedDown());
        EXPECT_EQ(Calc->Text(), "38.00");
        EXPECT_DOUBLE_EQ(Calc->FloatValue(), 38.0);
    }
}

TEST_F(CalculatorTest, KeypadLaysOutSixColumnsAndClicksOnlyOnARelease)
{
    TCustomButtonPanel pad(Form);
    pad.SetParent(Form);
    pad.SetBounds(0, 0, 214, 134);
    pad.InitButtons();
    ASSERT_EQ(pad.Buttons().Count(), 28);
    auto rect = [&](const std::string& caption) {
        for (int i = 0; i < pad.Buttons().Count(); ++i)
            if (pad.Buttons().Items(i)->Caption == caption) return pad.Buttons().Items(i)->Rect();
        return TRect{};
    };
    // Buttons area 198 x 118: w = 31, h = 22.
    EXPECT_EQ(pad.Buttons().Items(0)->Rect(), (TRect{8, 8, 39, 30}));
    EXPECT_EQ(rect("MC"), (TRect{8, 34, 39, 56}));
    EXPECT_EQ(rect("7"), (TRect{43, 34, 74, 56}));
    EXPECT_EQ(rect("8"), (TRect{73, 34, 104, 56}));
    EXPECT_EQ(rect("9"), (TRect{103, 34, 134, 56}));
    EXPECT_EQ(rect("/"), (TRect{138, 34, 169, 56}));
    EXPECT_EQ(rect("sqrt"), (TRect{168, 34, 199, 56}));
    EXPECT_EQ(rect("MR").Top, 55);
    EXPECT_EQ(rect("M+").Top, 97);
    EXPECT_EQ(rect("="), (TRect{168, 97, 199, 119}));
    EXPECT_EQ(rect("Back").Left, 43);
    EXPECT_EQ(rect("C").Right, 199);
    EXPECT_EQ(pad.Buttons().Items(5)->Name, "BTN_MR");

    std::vector<int> clicks;
    pad.OnButtonClick = [&](TObject*, int Index) { clicks.push_back(Index); };
    const TRect seven = rect("7"), eight = rect("8");
    input::HandleMouseDown(pad, {seven.Left + 5, seven.Top + 5});
    input::HandleMouseUp(pad, {eight.Right - 5, eight.Top + 5});
    EXPECT_TRUE(clicks.empty()) << "pressed on one key, released on another";
    input::Click(pad, {seven.Left + 5, seven.Top + 5});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(pad.Buttons().Items(clicks[0])->Tag, 7);

    pad.Buttons().Items(12)->Enabled = false;  // the 8
    input::HandleMouseMove(pad, {seven.Left + 5, seven.Top + 5});
    EXPECT_EQ(pad.Buttons().Items(pad.HotIndex())->Caption, "7");
    input::HandleMouseMove(pad, {eight.Right - 5, eight.Top + 5});
    EXPECT_EQ(pad.HotIndex(), -1) << "a disabled key is never hot";

    TCustomButtonPanel custom(Form);
    custom.SetButtonPanelType(plCustom);
    custom.InitButtons();
    EXPECT_EQ(custom.Buttons().Count(), 0);
    TButtonItem& own = *custom.Buttons().Add();
    own.Left = 3;
    own.Width = 9;
    custom.ArrangeButtons();
    EXPECT_EQ(own.Left, 3);
    EXPECT_EQ(own.Width, 9);
}

TEST_F(CalculatorTest, FaceAndKeypadLookAsTheirGoldenImages)
{
    Keys("1 2 * 7 =");
    TCustomButtonPanel& pad = Pad();
    const TRect five = pad.Buttons().Items(13)->Rect();
    input::HandleMouseMove(pad, {five.Left + 4, five.Top + 4});
    input::Pump();
    testsupport::ExpectMatchesGolden(Calc->DropDownForm()->Surface(), "calculator-popup");
    Calc->HideDropDown(false);
    testsupport::ExpectMatchesGolden(*Shot(*Form, *Calc), "calculator-face");
}
