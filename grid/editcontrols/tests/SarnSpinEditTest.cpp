// The spin edit: limits, stepping of each kind (dates by the caret's field,
// times through midnight), the stepping keys, the character filter of each
// kind, the buttons' auto-repeat, and the rendered looks.
#include <string>
#include <vector>

#include "EditorsFixture.h"
#include "grid/util/tests/LocaleScope.h"
#include "grid/editcontrols/SarnSpinEdit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlPainting.h"
#include "testsupport/GoldenImage.h"

using namespace backend;
using grid::test::LocaleScope;

namespace {

// Gives each test a spin edit that is visible, focused and still at its defaults, so keys sent
// through the form reach it without further preparation.
class SpinEditTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // LocaleScope is given the separators and a date format only, so the time format that the
        // texts in these tests rely on is set here.
        FormatSettings().LongTimeFormat = "hh:nn:ss";
        Spin = Add<TSarnSpinEdit>(10, 40, 121, 24);
        // The form is shown before the focus is set, since a window that is not visible cannot
        // take it.
        Form->Show();
        Spin->SetFocus();
    }
    // Clears the selection first, so the character is inserted at the caret and does not replace
    // anything. It goes in through the form, so the edit must have the focus.
    void TypeAt(int caret, char32_t ch)
    {
        Spin->SetSelStart(caret);
        Spin->SetSelLength(0);
        input::Char(*Form, ch);
    }

    // A member, so it is in force before SetUp creates the edit.
    LocaleScope Locale{'.', ',', '/', ':', "dd/mm/yyyy"};
    TSarnSpinEdit* Spin = nullptr;
};

} // namespace

TEST_F(SpinEditTest, IntegerLimitsApplyWhenLeavingUnlessTheBoundsAreEqual)
{
    EXPECT_EQ(Spin->Text(), "0");
    Spin->SetText("150");
    // The limit is applied on leaving, not when the text is set. With the default bounds 150 comes
    // down to 100.
    Other->SetFocus();
    EXPECT_EQ(Spin->Text(), "100");

    // MinValue is 0 by default, so this makes the two bounds equal and -4000 is accepted.
    Spin->SetMaxValue(0);
    Spin->SetValue(-4000);
    EXPECT_EQ(Spin->Text(), "-4000") << "equal bounds switch the limit off";
    Spin->SetText("abc");
    EXPECT_EQ(Spin->Value(), 0) << "an unreadable text reads as MinValue";
    Spin->SetText(" ");
    EXPECT_EQ(Spin->Value(), 0);
}

TEST_F(SpinEditTest, StepsOfEachKind)
{
    struct Case {
        const char* name;
        TSarnSpinType type;
        int precision;
        std::string text;
        int caret;
        bool up, page;
        std::string expected;
    };
    // The caret chooses the field of a date or time: in dd/mm/yyyy position 1 is the day, 4 the
    // month and 8 the year. A month step from 31 January lands on 28 February, and minutes carry
    // into the hour. MinValue is 5, yet 1.5 steps to 1.6, because it does not limit a real; it
    // only replaces a text that cannot be read, so "abc" gives 5 + 0.1 = 5.1.
    const Case cases[] = {
        {"integer up", sptNormal, 0, "5", 0, true, false, "6"},
        {"integer page makes no difference", sptNormal, 0, "7", 0, false, true, "6"},
        {"integer stops at the maximum", sptNormal, 0, "100", 0, true, false, "100"},
        {"real by its increment", sptFloat, 0, "1.5", 0, true, false, "1.6"},
        {"real page step", sptFloat, 2, "1.5", 0, false, true, "0.50"},
        {"real general format", sptFloat, 0, "1.005", 0, true, true, "2.005"},
        {"unreadable real starts from MinValue", sptFloat, 0, "abc", 0, true, false, "5.1"},
        {"day field", sptDate, 0, "31/01/2011", 1, true, false, "01/02/2011"},
        {"month field", sptDate, 0, "31/01/2011", 4, true, false, "28/02/2011"},
        {"year field", sptDate, 0, "31/01/2011", 8, false, false, "31/01/2010"},
        {"29 February into a common year", sptDate, 0, "29/02/2012", 8, true, false, "28/02/2013"},
        {"hour up through midnight", sptTime, 0, "23:30:00", 1, true, false, "00:30:00"},
        {"hour down through midnight", sptTime, 0, "00:10:00", 0, false, false, "23:10:00"},
        {"minute field", sptTime, 0, "10:59:00", 4, true, false, "11:00:00"},
        {"second field", sptTime, 0, "10:00:00", 7, false, false, "09:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spin->SetSpinType(c.type);
        Spin->SetMinValue(5);
        // Precision 2 writes two decimals, as in "0.50". Precision 0 means the general format,
        // which keeps the digits the value needs, as in "2.005".
        Spin->SetPrecision(c.precision);
        Spin->SetText(c.text);
        // The caret is placed after the text is set and directly before the step, as the step
        // reads the field from it.
        Spin->SetSelStart(c.caret);
        if (c.up) Spin->StepUp(c.page);
        else Spin->StepDown(c.page);
        EXPECT_EQ(Spin->Text(), c.expected);
        // Returns to the default, so the next case changes the type with MinValue at 0.
        Spin->SetMinValue(0);
    }

    // A real that fails to read is left alone on leaving when MinValue lies in the real range.
    Spin->SetSpinType(sptFloat);
    Spin->SetPrecision(0);
    Spin->SetMinValue(5);
    Spin->SetText("abc");
    Other->SetFocus();
    EXPECT_EQ(Spin->Text(), "abc");
}

// At the ends of what the value can hold a step stops there: no wrap round an integer's ends, no
// error from a date past 31/12/9999. A number written with thousand separators or too large for an
// integer is read as the number it is, not as the minimum.
TEST_F(SpinEditTest, StepsStopAtTheEndsOfTheValue)
{
    struct Case {
        const char* name;
        TSarnSpinType type;
        int min, max;
        std::string text;
        int caret;
        bool up;
        std::string expected;
    };
    // A number beyond an integer is first brought to the nearest end: 3000000000 counts as
    // 2147483647 and steps down to 2147483646. The bounds are applied after the step, which is why
    // the case with a maximum of 100 ends at 100 and not at 99. Grouped numbers are written back
    // without their separators.
    const Case cases[] = {
        {"the largest integer up", sptNormal, 0, 0, "2147483647", 0, true, "2147483647"},
        {"the smallest integer down", sptNormal, 0, 0, "-2147483648", 0, false, "-2147483648"},
        {"grouped up", sptNormal, 0, 0, "1,234", 0, true, "1235"},
        {"grouped down within bounds", sptNormal, 0, 5000, "1,234", 0, false, "1233"},
        {"past an integer down", sptNormal, 0, 0, "3000000000", 0, false, "2147483646"},
        {"past an integer down within bounds", sptNormal, 0, 100, "3000000000", 0, false, "100"},
        {"below an integer up", sptNormal, 0, 0, "-3000000000", 0, true, "-2147483647"},
        {"grouped real up", sptFloat, 0, 0, "1,234.5", 0, true, "1234.6"},
        {"the last day up", sptDate, 0, 0, "31/12/9999", 1, true, "31/12/9999"},
        {"the last month up", sptDate, 0, 0, "31/12/9999", 4, true, "31/12/9999"},
        {"the last year up", sptDate, 0, 0, "31/12/9999", 8, true, "31/12/9999"},
        {"the first day down", sptDate, 0, 0, "01/01/0001", 1, false, "01/01/0001"},
        {"the first month down", sptDate, 0, 0, "01/01/0001", 4, false, "01/01/0001"},
        {"the first year down", sptDate, 0, 0, "01/01/0001", 8, false, "01/01/0001"},
        {"the day before the last", sptDate, 0, 0, "30/12/9999", 1, true, "31/12/9999"},
    };
    std::vector<std::string> errors;
    // An exception raised while a key is handled goes to this handler and not to the test, so it
    // is collected here and checked after each step.
    Application->OnException = [&](TObject*, const Exception& E) { errors.push_back(E.Message()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spin->SetSpinType(c.type);
        Spin->SetMinValue(c.min);
        Spin->SetMaxValue(c.max);
        // Equal real bounds mean no limit, just as for integers, so the real case is free to reach
        // 1234.6.
        Spin->SetMinFloatValue(0);
        Spin->SetMaxFloatValue(0);
        Spin->SetText(c.text);
        Spin->SetSelStart(c.caret);
        input::PressKey(*Form, c.up ? VK_UP : VK_DOWN);
        EXPECT_EQ(Spin->Text(), c.expected);
        // The message is only built when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        errors.clear();
    }
    // The handler refers to the local list of errors, so it must be detached before that list is
    // gone.
    Application->OnException = nullptr;
}

TEST_F(SpinEditTest, MonthBeforeDayLocaleStepsTheMonthFirst)
{
    // Lies over the fixture's own locale for this test and ends before it, so the two are undone
    // in reverse order.
    LocaleScope us{'.', ',', '/', ':', "mm/dd/yyyy"};
    Spin->SetSpinType(sptDate);
    Spin->SetText("01/31/2011");
    // Position 0 is now in the month, so the step goes from January to February and 31 becomes 28.
    Spin->SetSelStart(0);
    Spin->StepUp(false);
    EXPECT_EQ(Spin->Text(), "02/28/2011") << "calendar month arithmetic ends at the month's last day";
    // Position 4 is in the day here, whereas in the fixture's locale it would be the month. One
    // day after 28 February 2011 is 1 March.
    Spin->SetSelStart(4);
    Spin->StepUp(false);
    EXPECT_EQ(Spin->Text(), "03/01/2011");
}

TEST_F(SpinEditTest, StepKeysAreUsedUpBeforeTheKeyEvent)
{
    int keyEvents = 0;
    Spin->OnKeyDown = [&](TObject*, unsigned short&, TShiftState) { ++keyEvents; };
    Spin->SetSpinType(sptFloat);
    Spin->SetText("10");
    Press(VK_UP);
    // Up and Down move a real by 0.1, the page keys by 1: 10 + 0.1 + 1 gives 11.1, and the three
    // keys below take off 0.1 + 1 + 1, which leaves 9.
    Press(VK_PRIOR);
    EXPECT_EQ(Spin->Text(), "11.1");
    Press(VK_DOWN);
    Press(VK_NEXT);
    Press(VK_NEXT);
    EXPECT_EQ(Spin->Text(), "9");
    // The edit uses the step keys itself, so a handler for OnKeyDown does not see any of the five
    // presses.
    EXPECT_EQ(keyEvents, 0);

    Spin->SetReadOnly(true);
    Press(VK_UP);
    EXPECT_EQ(Spin->Text(), "9") << "a read-only edit does not step";
}

TEST_F(SpinEditTest, TypedCharactersAreFilteredByKind)
{
    struct Case {
        const char* name;
        TSarnSpinType type;
        std::string text;
        int caret;
        char32_t key;
        std::string expected;
    };
    // A separator is accepted only in the kind that uses it. A real takes one decimal point and no
    // thousand separator, and a time takes at most two separators, so the third in "12:30:" is
    // refused. A minus must come at the start and only once.
    const Case cases[] = {
        {"digit", sptNormal, "12", 2, U'3', "123"},
        {"letter", sptNormal, "12", 2, U'a', "12"},
        {"minus in the middle", sptNormal, "12", 1, U'-', "12"},
        {"minus at the start", sptNormal, "12", 0, U'-', "-12"},
        {"second minus", sptNormal, "-12", 0, U'-', "-12"},
        {"decimal point in an integer", sptNormal, "12", 2, U'.', "12"},
        {"decimal point in a real", sptFloat, "12", 2, U'.', "12."},
        {"second decimal point", sptFloat, "1.2", 3, U'.', "1.2"},
        {"thousand separator in a real", sptFloat, "1000", 1, U',', "1000"},
        {"time separator in a real", sptFloat, "12", 2, U':', "12"},
        {"time separator in a time", sptTime, "12", 2, U':', "12:"},
        {"third time separator", sptTime, "12:30:", 6, U':', "12:30:"},
        {"date separator in a date", sptDate, "12", 2, U'/', "12/"},
        {"time separator in a date", sptDate, "12", 2, U':', "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spin->SetSpinType(c.type);
        Spin->SetText(c.text);
        TypeAt(c.caret, c.key);
        EXPECT_EQ(Spin->Text(), c.expected);
    }

    Spin->SetSpinType(sptFloat);
    Spin->SetPrecision(2);
    Spin->SetText("1.25");
    // The same digit is refused behind the two decimals but accepted in front, so the precision
    // limits the decimals and not the length of the number.
    TypeAt(4, U'7');
    EXPECT_EQ(Spin->Text(), "1.25") << "no third decimal";
    TypeAt(0, U'7');
    EXPECT_EQ(Spin->Text(), "71.25");

    // Locks the keyboard's editing only. The arrow key still adds 0.1 to 71.25.
    Spin->SetEditorEnabled(false);
    TypeAt(0, U'1');
    Press(VK_BACK);
    Press(VK_DELETE);
    EXPECT_EQ(Spin->Text(), "71.25") << "a locked edit takes no typing";
    Press(VK_UP);
    EXPECT_EQ(Spin->Text(), "71.35") << "but still steps";
}

TEST_F(SpinEditTest, KeypadDecimalKeyTypesTheLocaleSeparator)
{
    LocaleScope comma{',', '.', '/', ':', "dd/mm/yyyy"};
    Spin->SetSpinType(sptFloat);
    // With this on, the keypad's decimal key gives the locale's decimal separator, here a comma,
    // whatever character the message carries.
    Spin->SetExcelStyleDecimalSeparator(true);
    Spin->SetText("3");
    Spin->SetSelStart(1);
    // Bits 16 to 23 hold the key's scan code. The keypad's decimal key has 0x53, in which bit 22
    // is set, while the main full stop has 0x34, in which it is not. The second message below
    // differs in this bit alone.
    Spin->Perform(WM_CHAR, '.', LPARAM{1} << 22);
    EXPECT_EQ(Spin->Text(), "3,");
    Spin->SetText("3");
    Spin->SetSelStart(1);
    Spin->Perform(WM_CHAR, '.', 0);
    EXPECT_EQ(Spin->Text(), "3") << "the main full stop is the thousand separator here, refused in a real";
}

TEST_F(SpinEditTest, ReturnMovesTheFocusOnWhenAsked)
{
    Spin->SetReturnIsTab(true);
    Press(VK_RETURN);
    // Runs the messages still waiting, so that a focus change that was queued has taken place
    // before it is checked.
    input::Pump();
    EXPECT_FALSE(Spin->Focused());
}

TEST_F(SpinEditTest, HeldButtonRepeatsAfter400ThenEvery100Milliseconds)
{
    TQuillTimerSpeedButton& up = Spin->Button().UpButton();
    // A press alone does not step. It starts the wait, and the first step comes at 400
    // milliseconds, not at 399.
    input::HandleMouseDown(up, {3, 3});
    EXPECT_EQ(Spin->Text(), "0");
    input::AdvanceTime(399);
    EXPECT_EQ(Spin->Text(), "0");
    input::AdvanceTime(1);
    EXPECT_EQ(Spin->Text(), "1");
    input::AdvanceTime(100);
    EXPECT_EQ(Spin->Text(), "2");
    input::HandleMouseUp(up, {3, 3});
    // The release steps once more, so holding for 500 milliseconds gives three steps: at 400, at
    // 500 and on letting go.
    EXPECT_EQ(Spin->Text(), "3") << "the release clicks too";
    input::AdvanceTime(1000);
    EXPECT_EQ(Spin->Text(), "3") << "the timer stops with the release";

    // A short click ends before the first repeat, so only the release counts and 3 becomes 2.
    input::Click(Spin->Button().DownButton(), {3, 3});
    EXPECT_EQ(Spin->Text(), "2");
}

TEST_F(SpinEditTest, ButtonPairLayout)
{
    TSarnSpinButton& pair = Spin->Button();
    // The pair is 15 wide and stays 5 away from the right edge, which puts it at 121 - 15 - 5 =
    // 101.
    EXPECT_EQ(pair.Left(), 121 - 15 - 5);
    EXPECT_EQ(pair.Height(), 24 - 5);
    EXPECT_EQ(pair.UpButton().BoundsRect(), TRect(0, 0, 15, 9));
    // The upper half covers rows 0 to 8 and the lower one rows 8 to 18, so row 8 belongs to both.
    EXPECT_EQ(pair.DownButton().BoundsRect(), TRect(0, 8, 15, 19)) << "the halves overlap by one pixel";
    Spin->SetDirection(spHorizontal);
    // Side by side the pair grows from 15 to 20 pixels and keeps its height of 19. Down takes the
    // left half, columns 0 to 9, and up the right half, columns 11 to 19, which leaves column 10
    // between them.
    EXPECT_EQ(pair.Width(), 20);
    EXPECT_EQ(pair.DownButton().BoundsRect(), TRect(0, 0, 10, 19));
    EXPECT_EQ(pair.UpButton().BoundsRect(), TRect(11, 0, 20, 19));
    EXPECT_EQ(pair.UpButton().ButtonDirection(), bdRight);
}

TEST_F(SpinEditTest, SpinEditLooks)
{
    Spin->SetValue(42);
    auto* real = Add<TSarnSpinEdit>(180, 40, 121, 24);
    real->SetSpinType(sptFloat);
    // Two decimals, so 3.14159 is drawn as 3.14.
    real->SetPrecision(2);
    real->SetFloatValue(3.14159);
    real->SetEditAlign(grid::eaRight);
    auto* date = Add<TSarnSpinEdit>(10, 90, 121, 24);
    date->SetSpinType(sptDate);
    date->SetDateValue(EncodeDate(2026, 12, 10));
    auto* time = Add<TSarnSpinEdit>(180, 90, 121, 24);
    time->SetSpinType(sptTime);
    // The picture also covers a time shown without its seconds.
    time->SetShowSeconds(false);
    time->SetTimeValue(EncodeTime(9, 5, 0, 0));
    auto* horizontal = Add<TSarnSpinEdit>(10, 140, 121, 24);
    horizontal->SetDirection(spHorizontal);
    horizontal->SetValue(7);
    auto* coloured = Add<TSarnSpinEdit>(180, 140, 121, 24);
    coloured->Button().SetButtonColor(clSkyBlue);
    coloured->SetValue(99);
    // Moves the focus off the fixture's edit, so that none of the spin edits is pictured with it.
    Other->SetFocus();
    input::Pump();
    testsupport::ExpectMatchesGolden(Form->Surface(), "sarn-spin-edits");
}

TEST_F(SpinEditTest, ButtonGlyphsHoldOneImagePerState)
{
    TSarnSpinButton& pair = Spin->Button();
    EXPECT_EQ(pair.UpNumGlyphs(), 1);
    EXPECT_EQ(pair.DownNumGlyphs(), 1);
    EXPECT_EQ(pair.UpGlyph().Width(), 9) << "the small arrow by default";
    // Two images side by side on a see-through colour (the bottom-left pixel's):
    // a red square for enabled, a blue one for disabled.
    TBitmap glyph(8, 4);
    // Fills the whole bitmap, including the bottom-left pixel. The squares painted next stay in
    // rows 0 and 1, so they do not touch that pixel.
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(Rect(0, 0, 8, 4));
    glyph.Canvas()->Brush()->SetColor(clRed);
    // A square of two by two in the left image; the blue one below has the same size and place in
    // the right image. Four pixels of one colour therefore mean that one image was drawn in full.
    glyph.Canvas()->FillRect(Rect(1, 0, 3, 2));
    glyph.Canvas()->Brush()->SetColor(clBlue);
    glyph.Canvas()->FillRect(Rect(5, 0, 7, 2));
    pair.SetUpGlyph(glyph);
    // Divides the 8 by 4 bitmap into two images of 4 by 4, the first for enabled and the second
    // for disabled.
    pair.SetUpNumGlyphs(2);
    EXPECT_EQ(pair.UpNumGlyphs(), 2);
    // Paints the pair into a fresh bitmap and counts the pixels of exactly red and exactly blue,
    // which tells which of the two images was used.
    auto inks = [&] {
        TBitmap shot(pair.Width(), pair.Height());
        HDC dc = CreateBitmapDC(shot);
        ui::PaintControlTo(pair, dc, {0, 0});
        DeleteDC(dc);
        int red = 0, blue = 0;
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x) {
                const TColor c = shot.Canvas()->Pixels(x, y);
                red += c == clRed;
                blue += c == clBlue;
            }
        return std::pair{red, blue};
    };
    EXPECT_EQ(inks(), std::pair(4, 0));
    // Disabling the edit reaches its buttons as well: the next count finds the four blue pixels
    // and no red.
    Spin->SetEnabled(false);
    EXPECT_EQ(inks(), std::pair(0, 4));
}
