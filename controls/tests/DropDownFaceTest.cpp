// The drop-down's edit face: the value's formatting by kind and precision,
// paste and cut, the border frames, the focused face without editor, the
// least height, the label and the version.
#include <gtest/gtest.h>

#include "controls/dropdown/QuillListDropDown.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

using controls::AdjustColorTone;
using controls::TQuillButtonAppearance;
using controls::TQuillListDropDown;
using controls::dpUp;
using controls::scCustom;
using controls::scWindows7;
using controls::scWindowsVista;
namespace input = backend::input;

namespace {

// Drives a list drop-down on a headless form through its properties and simulated keys, then
// checks the text it holds, the pixels it shows and the settings it reports. The fixture gives a
// test a fresh form with the drop-down and a second edit, which serves to take the focus away.
// Values arrive either whole, through SetText or the clipboard, or typed key by key into the
// focused control, and the kind and precision set beforehand decide what becomes of them. Pixel
// checks go through WindowPixel, which lets pending work finish before it reads the form's
// surface.
class DropDownFaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        // The expected texts, such as 1,234.50, hold these separators, so they are fixed here
        // instead of being left to the machine's locale.
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 320, 200);
        Drop = new TQuillListDropDown(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(80, 20, 150, 21);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(80, 120, 100, 21);
        Form->Show();
    }
    // The form owns the drop-down and the edit, so deleting it frees them too.
    void TearDown() override { delete Form; }
    // The colour the form shows at a point of the drop-down's window.
    TColor WindowPixel(TPoint p)
    {
        input::Pump();
        // The point counts from the window's corner but ClientToScreen expects client coordinates,
        // so the 2-pixel border comes off: {0, 10} becomes {-2, 8}, the outermost column of the
        // frame.
        const TRect m{2, 2, 0, 0};
        const TPoint at = Form->ScreenToClient(Drop->ClientToScreen({p.X - m.Left, p.Y - m.Top}));
        TBitmap copy;
        copy.Assign(&Form->Surface());
        return copy.Canvas()->Pixels(at.X, at.Y) & 0xFFFFFF;
    }

    TForm* Form = nullptr;
    TQuillListDropDown* Drop = nullptr;
    TEdit* Other = nullptr;
};

TEST_F(DropDownFaceTest, WrittenValuesFollowTheKindAndPrecision)
{
    struct Case {
        TQuillEditType type;
        int precision;
        const char* written;
        const char* shown;
    };
    // Text that is no number stays as written, while an empty number becomes 0 and an empty string
    // stays empty. Money with precision 0 is neither rounded nor grouped here.
    const Case cases[] = {
        {etFloat, 2, "3.14159", "3.14"}, {etFloat, 2, "Error", "Error"}, {etNumeric, 0, "", "0"},
        {etFloat, 0, "", "0"},           {etMoney, 2, "1234.5", "1,234.50"}, {etMoney, 0, "1234.5", "1234.5"},
        {etHex, 0, "1a", "1A"},          {etString, 3, "", ""},
    };
    for (const Case& c : cases) {
        // Kind and precision go in before the text, since they decide how it is formatted.
        Drop->SetEditType(c.type);
        Drop->SetPrecision(c.precision);
        Drop->SetText(c.written);
        EXPECT_EQ(Drop->Text(), c.shown) << c.written << " as kind " << c.type;
    }
    Drop->SetEditType(etFloat);
    Drop->SetPrecision(1);
    Drop->SetText("Error");
    // The text may stay "Error", but its numeric value reads as 0.
    EXPECT_EQ(Drop->FloatValue(), 0);
    // 2.25 is exact in binary, so this is a true half: it rounds up to 2.3, where rounding to even
    // would give 2.2.
    Drop->SetFloatValue(2.25);
    EXPECT_EQ(Drop->Text(), "2.3");
}

TEST_F(DropDownFaceTest, PasteTakesTheWholeTextWhenItFitsTheKindAndCutNeedsAnEditor)
{
    // The keys below are sent to the form and reach the drop-down through its focus.
    Drop->SetFocus();
    Drop->SetEditType(etHex);
    Drop->SetText("FF");
    // 1A is itself valid hexadecimal, so it is the kind and not the text that stops the paste.
    Clipboard()->SetAsText("1A");
    Drop->SelectAll();
    input::PressKey(*Form, 'V', {ssCtrl});
    EXPECT_EQ(Drop->Text(), "FF") << "hexadecimal pastes nothing";

    Drop->SetEditType(etNumeric);
    Drop->SetText("5");
    // The leading 12 would fit a number; the value staying 5 shows that no part of a rejected text
    // is taken.
    Clipboard()->SetAsText("12x");
    Drop->SelectAll();
    input::PressKey(*Form, 'V', {ssCtrl});
    EXPECT_EQ(Drop->Text(), "5");
    Clipboard()->SetAsText("42\r\n43");
    Drop->SelectAll();
    input::PressKey(*Form, 'V', {ssCtrl});
    EXPECT_EQ(Drop->Text(), "5") << "the whole clipboard text is judged, and two lines are no number";
    Clipboard()->SetAsText("42");
    Drop->SelectAll();
    input::PressKey(*Form, 'V', {ssCtrl});
    EXPECT_EQ(Drop->Text(), "42");

    // A marker that differs from the value 42, so a cut that copied would show on the clipboard.
    Clipboard()->SetAsText("kept");
    Drop->SetReadOnly(true);
    Drop->SelectAll();
    input::PressKey(*Form, 'X', {ssCtrl});
    EXPECT_EQ(Drop->Text(), "42");
    EXPECT_EQ(Clipboard()->AsText(), "kept") << "a read-only cut copies nothing";
}

TEST_F(DropDownFaceTest, BorderColoursFrameTheFaceByFocus)
{
    Drop->SetBorderColor(clRed);
    Drop->SetFocusBorderColor(clBlue);
    Other->SetFocus();
    // Column 0 is the frame's outer edge, and row 10 keeps clear of the corners.
    EXPECT_EQ(WindowPixel({0, 10}), clRed);
    Drop->SetFocus();
    ASSERT_TRUE(Drop->Focused());
    EXPECT_EQ(WindowPixel({0, 10}), clBlue);
    Drop->SetBorderColor(clNone);
    Other->SetFocus();
    EXPECT_NE(WindowPixel({0, 10}), clBlue) << "only the focus frame: none while unfocused";
}

TEST_F(DropDownFaceTest, AFaceWithoutEditorShowsItsValueHighlightedWhenFocused)
{
    Drop->Items().Add("alpha");
    Drop->SetText("alpha");
    Drop->SetEditorEnabled(false);
    Drop->SetFocus();
    // With a 17-pixel button this is x = 150 - 17 - 8 = 125, well right of the short word: the
    // highlight has to fill the face, not just surround the letters.
    EXPECT_EQ(WindowPixel({Drop->Width() - Drop->DropDownButtonWidth() - 8, 10}), ColorToRGB(clHighlight));
    // With the value selected, as focus by Tab or a closing popup leaves it, too.
    Drop->SelectAll();
    Drop->Invalidate();
    EXPECT_EQ(WindowPixel({Drop->Width() - Drop->DropDownButtonWidth() - 8, 10}), ColorToRGB(clHighlight));
    // The value is still selected here, so an accepted x would replace it and an accepted
    // Backspace would empty it.
    input::TypeText(*Form, "x");
    input::PressKey(*Form, VK_BACK);
    EXPECT_EQ(Drop->Text(), "alpha");
}

TEST_F(DropDownFaceTest, HeightLabelAndVersion)
{
    Drop->SetHeight(4);
    EXPECT_GT(Drop->Height(), 4);
    Drop->SetLabelCaption("Pick");
    ASSERT_NE(Drop->EditLabel(), nullptr);
    EXPECT_EQ(Drop->EditLabel()->Top(), Drop->Top());
    // The label starts out at the left of the face with a gap of 4 pixels: with Left at 80 it ends
    // at 76.
    EXPECT_EQ(Drop->EditLabel()->Left() + Drop->EditLabel()->Width() + 4, Drop->Left());
    Drop->SetLabelPosition(lpTopLeft);
    EXPECT_EQ(Drop->EditLabel()->Left(), Drop->Left());
    EXPECT_EQ(Drop->Version(), "1.2.1.1");
}

} // namespace

namespace {

// Choosing a style overwrites the colours of the popup's header and footer but not the popup's
// border colour. The custom style brings no colours of its own, so a header colour set by hand
// survives it.
TEST_F(DropDownFaceTest, ComponentStylesColourThePopupAndItsStrips)
{
    EXPECT_EQ(Drop->GetComponentStyle(), tsOffice2007Luna);
    EXPECT_EQ(Drop->DropDownColor(), TColor(0xF3E5DA));
    Drop->SetDropDownBorderColor(clRed);
    Drop->SetComponentStyle(tsOffice2003Blue);
    EXPECT_EQ(Drop->DropDownBorderColor(), clRed) << "the style keeps the popup's border";
    EXPECT_EQ(Drop->DropDownHeader().Color, TColor(0xFCE1CB));
    EXPECT_EQ(Drop->DropDownFooter().BorderColor, TColor(0x962D00));
    Drop->DropDownHeader().Color = clYellow;
    Drop->SetComponentStyle(tsCustom);
    EXPECT_EQ(Drop->DropDownHeader().Color, clYellow);

    Drop->SetSelectionColor(clLime);
    // The custom selection style leaves the colour set before it in place, whereas a named one
    // replaces it with its own pair.
    Drop->SetSelectionColorStyle(scCustom);
    EXPECT_EQ(Drop->SelectionColor(), clLime);
    Drop->SetSelectionColorStyle(scWindows7);
    EXPECT_EQ(Drop->SelectionColor(), TColor(0xFCEBDC));
    EXPECT_EQ(Drop->SelectionColorTo(), TColor(0xFCDBC1));
}

TEST_F(DropDownFaceTest, ColourTonesPaintTheButtonAndTheFrame)
{
    TColorTones tones;
    // The first colour ends up on the button's face and the second becomes the border colour.
    tones.Background = {TColor(0xF0E0D0), clNavy, clBlack};
    tones.Hover = {TColor(0xC0FFFF), clNone, clNone};
    tones.Selected = {TColor(0x80C0FF), clNone, clNone};
    Drop->SetColorTones(tones);
    // Focus goes elsewhere so that the plain border is read and not a focus frame.
    Other->SetFocus();
    EXPECT_EQ(Drop->BorderColor(), clNavy);
    EXPECT_EQ(WindowPixel({0, 10}), clNavy);
    const TRect button = Drop->ButtonRect();
    // Two pixels in from the button's top right corner, away from the arrow and from the line at
    // its left.
    EXPECT_EQ(WindowPixel({button.Right - 2, button.Top + 2}), TColor(0xF0E0D0));
}

} // namespace

namespace {

TEST_F(DropDownFaceTest, AssignCopiesTheSettingsOfAnotherDropDown)
{
    // The source gets no parent: copying settings does not need it to be shown. The form still
    // owns and frees it.
    auto* source = new TQuillListDropDown(Form);
    source->SetEditType(etFloat);
    source->SetPrecision(3);
    source->SetDropDownColor(clYellow);
    source->SetDropDownWidth(220);
    source->SetDropPosition(dpUp);
    source->SetEditorEnabled(false);
    source->SetDropDownButtonHint("Open the list");
    source->SetDropDownEnabled(true);
    source->SetSelectionColorStyle(scWindowsVista);
    source->DropDownHeader().Caption = "Names";
    Drop->Assign(source);
    EXPECT_EQ(Drop->EditType(), etFloat);
    EXPECT_EQ(Drop->Precision(), 3);
    EXPECT_EQ(Drop->DropDownColor(), clYellow);
    EXPECT_EQ(Drop->DropDownWidth(), 220);
    EXPECT_EQ(Drop->DropPosition(), dpUp);
    EXPECT_FALSE(Drop->EditorEnabled());
    EXPECT_EQ(Drop->DropDownButtonHint(), "Open the list");
    EXPECT_TRUE(Drop->DropDownEnabled());
    // The selection style is checked through the colour it yields.
    EXPECT_EQ(Drop->SelectionColor(), TColor(0xFDF8F1));
    EXPECT_EQ(Drop->DropDownHeader().Caption, "Names");
    Drop->Assign(Other);
    EXPECT_EQ(Drop->Precision(), 3) << "another kind of source is ignored";
}

} // namespace

namespace {

TEST_F(DropDownFaceTest, ComponentStylesColourTheStripButtons)
{
    EXPECT_EQ(Drop->ButtonAppearance().Color, TColor(0xFFEFE3)) << "Office 2007 Luna";
    Drop->SetComponentStyle(tsOffice2010Silver);
    EXPECT_EQ(Drop->ButtonAppearance().Color, TColor(0xFFFFFF));
    EXPECT_EQ(Drop->ButtonAppearance().ColorHot, TColor(0x8AE3FD)) << "as Office 2010 Blue";
    Drop->ButtonAppearance().Color = clYellow;
    // As with the header, the custom style keeps the yellow set by hand.
    Drop->SetComponentStyle(tsCustom);
    EXPECT_EQ(Drop->ButtonAppearance().Color, clYellow);
    TQuillButtonAppearance fresh;
    // The default checked colour derives from the hot one, with red and green 10 percent darker
    // and blue unchanged; a new default for ColorHot needs a matching ColorChecked.
    EXPECT_EQ(fresh.ColorChecked, AdjustColorTone(fresh.ColorHot, -10, -10, 0));
}

} // namespace

namespace {

// Focus coming back selects the whole value, so typing replaces it.
void Refocus(TWinControl& Away, TWinControl& Back)
{
    // The focus has to leave first: setting it on a control that already holds it would be no
    // change, and nothing would be selected.
    Away.SetFocus();
    Back.SetFocus();
}

} // namespace

TEST_F(DropDownFaceTest, TypedCharactersFollowTheKind)
{
    // Characters that do not fit are dropped and typing goes on: 12a3 gives 123. A minus typed
    // last still lands in front when signs are allowed. A third decimal is refused at precision 2,
    // and at precision 0 the point itself is, so 3.1 becomes 31.
    struct Case {
        TQuillEditType type;
        int precision;
        bool isSigned;
        const char* typed;
        const char* value;
    } cases[] = {
        {etNumeric, 0, false, "12a3", "123"},
        {etNumeric, 0, false, "-5", "5"},
        {etNumeric, 0, true, "5-", "-5"},
        {etFloat, 2, false, "3.145", "3.14"},
        {etFloat, 0, false, "3.1", "31"},
        {etMoney, 0, false, "1234567", "1,234,567"},
        {etHex, 0, false, "1g2f", "12f"},
        {etUppercase, 0, false, "ab", "AB"},
        {etMixedCase, 0, false, "ronald mcdonald", "Ronald McDonald"},
    };
    for (const Case& c : cases) {
        Drop->SetEditType(c.type);
        Drop->SetPrecision(c.precision);
        Drop->SetSigned(c.isSigned);
        // A numeric kind turns the empty text into 0. Refocus then selects that 0, so the first
        // typed character replaces it instead of following it.
        Drop->SetText("");
        Refocus(*Other, *Drop);
        input::TypeText(*Form, c.typed);
        EXPECT_EQ(Drop->Text(), c.value) << c.typed;
    }
}

TEST_F(DropDownFaceTest, PrefixAndSuffixStayAroundTheTypedValue)
{
    Drop->SetEditType(etMoney);
    Drop->SetPrefix("$ ");
    Drop->SetSuffix(" USD");
    Drop->SetText("12");
    // GetText includes the prefix and suffix; Text is the bare value.
    EXPECT_EQ(Drop->GetText(), "$ 12 USD");
    EXPECT_EQ(Drop->Text(), "12");
    Refocus(*Other, *Drop);
    // The prefix "$ " has two characters, so the value 12 starts at 2 and is 2 long.
    EXPECT_EQ(Drop->SelStart(), 2) << "focus selects the value, not the prefix";
    EXPECT_EQ(Drop->SelLength(), 2);
    // Typing replaces the selected 12, and the grouping is applied to the typed value too.
    input::TypeText(*Form, "4500");
    EXPECT_EQ(Drop->GetText(), "$ 4,500 USD");
    input::PressKey(*Form, VK_HOME);
    input::PressKey(*Form, VK_BACK);
    EXPECT_EQ(Drop->GetText(), "$ 4,500 USD") << "Backspace at the value's start leaves the prefix";

    Drop->SetEditType(etNumeric);
    Drop->SetText("45");
    Refocus(*Other, *Drop);
    input::PressKey(*Form, VK_HOME);
    input::TypeText(*Form, "1");
    EXPECT_EQ(Drop->GetText(), "$ 145 USD") << "a character typed in the prefix goes into the value";
}

TEST_F(DropDownFaceTest, EscSelectsTheValueAndClearsModifiedWithoutRestoring)
{
    Drop->SetText("ab");
    Refocus(*Other, *Drop);
    // End drops the selection that focus made; without it the c would replace ab.
    input::PressKey(*Form, VK_END);
    input::TypeText(*Form, "c");
    EXPECT_TRUE(Drop->Modified());
    input::PressKey(*Form, VK_ESCAPE);
    // Esc keeps the typed c instead of going back to ab; it just selects the value and clears the
    // mark.
    EXPECT_EQ(Drop->Text(), "abc");
    EXPECT_FALSE(Drop->Modified());
    EXPECT_EQ(Drop->SelLength(), 3);

    Drop->SetCanUndo(false);
    // The value is still selected from the Esc before, so d replaces it and sets the mark again.
    input::TypeText(*Form, "d");
    input::PressKey(*Form, VK_ESCAPE);
    EXPECT_TRUE(Drop->Modified()) << "without undo Esc leaves the mark";
}

TEST_F(DropDownFaceTest, FocusWithoutAutoSelectPutsTheCaretBeforeTheDecimals)
{
    Drop->SetAutoSelect(false);
    Drop->SetEditType(etFloat);
    Drop->SetPrecision(2);
    Drop->SetText("12.5");
    Refocus(*Other, *Drop);
    EXPECT_EQ(Drop->Text(), "12.50");
    // The precision turned 12.5 into 12.50; position 2 lies after the 12 and before the point.
    EXPECT_EQ(Drop->SelStart(), 2);
    EXPECT_EQ(Drop->SelLength(), 0);
}
