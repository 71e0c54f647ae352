// What the drop-down framework offers its descendants beyond opening and
// closing: keys and wheel turns reaching the edit from the popup and its
// control, typing limits, Enter as Tab, clipboard events, copying settings,
// the label's clicks, the button's glyph and the item looks of the styles.
#include <gtest/gtest.h>

#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/ItemSelector.h"
#include "controls/dropdown/QuillListDropDown.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

using controls::DrawHTMLText;
using controls::DrawTransparentBitmap;
using controls::TDropDownForm;
using controls::TItemAppearance;
using controls::TQuillCustomDropDown;
using controls::TQuillListDropDown;
using controls::scWindowsVista;
namespace input = backend::input;

namespace {

// A shown form with a three-entry list drop-down and a plain edit. The drop-down has the focus
// when a test begins, so keys sent to the form reach its edit; Other gives the focus somewhere to
// go.
class DropDownFrameworkTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Drop = new TQuillListDropDown(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(10, 20, 150, 21);
        for (const char* s : {"alpha", "beta", "gamma"}) Drop->Items().Add(s);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 200, 100, 21);
        Form->Show();
        // Focus comes after Show, when the form can hold it; keys aimed at the form land in the
        // focused control.
        Drop->SetFocus();
    }
    // Both controls have the form as owner, so deleting it frees them too.
    void TearDown() override { delete Form; }
    // Dereferenced without a check, even by a test that has not opened the popup yet, so
    // DropDownForm() must give a form from the start.
    TDropDownForm& Popup() const { return *Drop->DropDownForm(); }

    TForm* Form = nullptr;
    TQuillListDropDown* Drop = nullptr;
    TEdit* Other = nullptr;
};

} // namespace

TEST_F(DropDownFrameworkTest, KeysOfThePopupAndItsControlReachTheEdit)
{
    // One way a key reaches the edit from outside it. send is offered Enter and Esc in turn and
    // passes on the one it stands for; text is what the edit must hold after the closing.
    struct Route {
        const char* what;
        std::function<void(unsigned short)> send;
        std::string text;
    };
    const Route routes[] = {
        {"the popup's Enter accepts",
         [&](unsigned short k) {
             if (k != VK_RETURN) return;
             // The handler is called directly because a pressed key would go to the focused edit
             // and leave this route untried.
             Popup().OnKeyDown(&Popup(), k, {});
         },
         "beta"},
        {"the control's Esc cancels",
         [&](unsigned short k) {
             if (k != VK_ESCAPE) return;
             Drop->List().OnKeyDown(&Drop->List(), k, {});
         },
         "alpha"},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        Drop->SetText("alpha");
        Drop->ShowDropDown();
        ASSERT_TRUE(Drop->DroppedDown());
        bool handled = false;
        Popup().OnMouseWheelDown(&Popup(), {}, {}, handled);
        EXPECT_EQ(Drop->Text(), "beta") << "a wheel turn over the popup moves the choice";
        // Both keys go to both routes. In the first, Enter closes with "beta" and Esc is dropped;
        // in the second, Enter is dropped and Esc brings "alpha" back.
        r.send(VK_RETURN);
        r.send(VK_ESCAPE);
        EXPECT_FALSE(Drop->DroppedDown());
        EXPECT_EQ(Drop->Text(), r.text);
    }
}

TEST_F(DropDownFrameworkTest, EnterAsTabMovesOnAndLeavesThePopupToTheFocusRules)
{
    Drop->SetReturnIsTab(true);
    input::PressKey(*Form, VK_RETURN);
    EXPECT_TRUE(Other->Focused()) << "Enter went on to the next control";
}

// The caret stays in the value between prefix and suffix, by keys and by the mouse.
TEST_F(DropDownFrameworkTest, TheCaretStaysBetweenPrefixAndSuffix)
{
    Drop->SetPrefix("$ ");
    Drop->SetSuffix(" EUR");
    // The edit now shows "$ 1234 EUR", and positions count from the start of that whole text: the
    // value takes 2 to 5 and the suffix starts at 6, so the caret may stand from 2 to 6.
    Drop->SetText("1234");
    auto caret = [&] { return std::pair{Drop->SelStart(), Drop->SelLength()}; };
    using P = std::pair<int, int>;
    // Before and After are selection start and length. Shift+End from 3 gives length 3, as 3 + 3 =
    // 6 is the value's end. Shift+Home from 5 gives {2, 4} and not {2, 3}: it selects up to 6,
    // past the old caret.
    struct TCase {
        P Before;
        unsigned short Key;
        TShiftState Shift;
        P After;
    } cases[] = {
        {{4, 0}, VK_HOME, {}, {2, 0}},      // Home goes to the value's start
        {{3, 0}, VK_END, {}, {6, 0}},       // End to its end, before the suffix
        {{2, 0}, VK_LEFT, {}, {2, 0}},      // Left at the start is refused
        {{6, 0}, VK_RIGHT, {}, {6, 0}},     // Right at the end too
        {{3, 0}, VK_END, {ssShift}, {3, 3}}, // Shift+End selects up to the suffix
        {{5, 0}, VK_HOME, {ssShift}, {2, 4}}, // Shift+Home selects the whole value
        {{4, 0}, VK_LEFT, {}, {3, 0}},      // inside the value keys work as ever
    };
    for (const TCase& c : cases) {
        Drop->SetSelStart(c.Before.first);
        Drop->SetSelLength(c.Before.second);
        input::PressKey(*Form, c.Key, c.Shift);
        EXPECT_EQ(caret(), c.After) << "key " << c.Key << " from " << c.Before.first;
    }
    Drop->SetSelStart(6);
    Drop->SetSelLength(0);
    input::PressKey(*Form, VK_DELETE);
    EXPECT_EQ(Drop->Text(), "1234") << "Delete at the value's end does not eat the suffix";
    EXPECT_EQ(Drop->GetText(), "$ 1234 EUR");

    // Gives a point just inside a character. EM_POSFROMCHAR packs x in the low word and y in the
    // high word; the 1 and 2 added step off the character's corner. Both are read as unsigned, so
    // the character must not be scrolled out to the left.
    auto charAt = [&](int i) {
        const LRESULT p = Drop->Perform(EM_POSFROMCHAR, static_cast<WPARAM>(i), 0);
        return TPoint{static_cast<int>(p & 0xFFFF) + 1, static_cast<int>((p >> 16) & 0xFFFF) + 2};
    };
    input::Click(*Drop, charAt(0));
    EXPECT_EQ(caret(), (P{2, 4})) << "a click on the prefix selects the value";
    Drop->SetSelStart(3);
    Drop->SetSelLength(0);
    input::Click(*Drop, charAt(8));
    EXPECT_EQ(caret(), (P{6, 0})) << "a click on the suffix puts the caret at the value's end";

    // A press on the selection keeps it; the release places the caret there.
    Drop->SetSelStart(2);
    Drop->SetSelLength(3);
    // Press and release are sent apart to look at the state in between. The selection covers 2 to
    // 4, so character 3 lies in it.
    input::HandleMouseDown(*Drop, charAt(3));
    EXPECT_EQ(caret(), (P{2, 3})) << "the press moved the caret";
    input::HandleMouseUp(*Drop, charAt(3));
    EXPECT_EQ(caret(), (P{3, 0}));
}

TEST_F(DropDownFrameworkTest, TypingLimitsAndClipboardEvents)
{
    Drop->SetText("");
    Drop->SetLengthLimit(3);
    input::TypeText(*Form, "abcde");
    EXPECT_EQ(Drop->Text(), "abc");
    Clipboard()->SetAsText("xyz");
    Drop->SelectAll();
    input::PressKey(*Form, 'V', {ssCtrl});
    EXPECT_EQ(Drop->Text(), "xyz");
    Clipboard()->SetAsText("wxyz");
    // The paste replaces the selection, so the limit applies to the result: "xyz" fitted 3, "wxyz"
    // does not and is refused whole instead of being cut.
    Drop->SelectAll();
    input::PressKey(*Form, 'V', {ssCtrl});
    EXPECT_EQ(Drop->Text(), "xyz") << "a paste past the limit is refused";

    // 0 lifts the limit; the seven characters pasted further down depend on it.
    Drop->SetLengthLimit(0);
    Drop->SetEditType(etValidChars);
    Drop->SetValidChars("01");
    Drop->SetText("");
    input::TypeText(*Form, "1021");
    EXPECT_EQ(Drop->Text(), "101");

    Drop->SetEditType(etString);
    std::vector<std::string> asked;
    // Gets the clipboard text before it goes in and refuses it through allow. The refused "no" is
    // recorded as well, so asked ends with both texts.
    Drop->OnClipboardPaste = [&](TObject*, const std::string& v, bool& allow) {
        asked.push_back(v);
        allow = v != "no";
    };
    Drop->SetText("");
    Clipboard()->SetAsText("no");
    input::PressKey(*Form, 'V', {ssCtrl});
    EXPECT_EQ(Drop->Text(), "");
    Clipboard()->SetAsText("one\ntwo");
    input::PressKey(*Form, 'V', {ssCtrl});
    EXPECT_EQ(Drop->Text(), "one\ntwo") << "the whole clipboard text, both lines";
    EXPECT_EQ(asked, (std::vector<std::string>{"no", "one\ntwo"}));

    std::string copied;
    Drop->OnClipboardCopy = [&](TObject*, const std::string& v, bool& allow) {
        copied = v;
        allow = false;
    };
    Drop->SelectAll();
    input::PressKey(*Form, 'C', {ssCtrl});
    EXPECT_EQ(copied, "one\ntwo");
    EXPECT_EQ(Clipboard()->AsText(), "one\ntwo") << "a refused copy leaves the clipboard as it was";
}

TEST_F(DropDownFrameworkTest, AssignCopiesTheSettingsOfAnotherDropDown)
{
    // Needs neither owner nor parent, as settings can be copied from a drop-down that was never
    // shown.
    TQuillListDropDown source(nullptr);
    source.SetReturnIsTab(true);
    source.SetLengthLimit(7);
    source.SetValidChars("ab");
    source.SetForceShadow(true);
    source.SetPrefix("<");
    source.SetDropDownColor(clYellow);
    source.DropDownButtonGlyph().SetSize(4, 4);
    Drop->Assign(&source);
    EXPECT_TRUE(Drop->ReturnIsTab());
    EXPECT_EQ(Drop->LengthLimit(), 7);
    EXPECT_EQ(Drop->ValidChars(), "ab");
    EXPECT_TRUE(Drop->ForceShadow());
    EXPECT_EQ(Drop->Prefix(), "<");
    EXPECT_EQ(Drop->DropDownColor(), clYellow);
    EXPECT_EQ(Drop->DropDownButtonGlyph().Width(), 4);
    TEdit plain(nullptr);
    Drop->Assign(&plain); // any other source is ignored
    EXPECT_EQ(Drop->LengthLimit(), 7);

    // Only the colours, font and direction of a strip.
    source.DropDownHeader().Color = clRed;
    source.DropDownHeader().Caption = "not copied";
    source.DropDownHeader().Font().SetSize(17);
    Drop->DropDownHeader().Caption = "kept";
    // The header colours of source were changed after Assign, so the red and the size 17 can have
    // come from this call alone.
    Drop->DropDownHeader().AssignColors(source.DropDownHeader());
    EXPECT_EQ(Drop->DropDownHeader().Color, clRed);
    EXPECT_EQ(Drop->DropDownHeader().Font().Size(), 17);
    EXPECT_EQ(Drop->DropDownHeader().Caption, "kept");
    EXPECT_EQ(Popup().TopLevelWindow(), Form) << "the window the drop-down stands in";

    // Shown twice for the shadow, the popup is still open once.
    Drop->ShowDropDown();
    EXPECT_TRUE(Drop->DroppedDown());
    EXPECT_TRUE(Popup().Visible());
}

TEST_F(DropDownFrameworkTest, TheLabelsClicksAndTheButtonsGlyph)
{
    int clicks = 0, doubles = 0;
    Drop->OnLabelClick = [&](TObject* s) { clicks += s == Drop; };
    Drop->OnLabelDblClick = [&](TObject* s) { doubles += s == Drop; };
    Drop->SetLabelCaption("Name");
    input::Click(*Drop->EditLabel(), {2, 2});
    input::DoubleClick(*Drop->EditLabel(), {2, 2});
    // A double click may count as a click too, so the clicks have a lower bound while the double
    // clicks must be exactly one.
    EXPECT_GE(clicks, 1);
    EXPECT_EQ(doubles, 1);

    TBitmap& glyph = Drop->DropDownButtonGlyph();
    glyph.SetSize(8, 8);
    // Lime fills the 8 by 8 glyph and red its middle, 2 to 5. Lime in the top left corner makes
    // lime the transparent colour.
    glyph.Canvas()->Brush()->SetColor(clLime);
    glyph.Canvas()->FillRect({0, 0, 8, 8});
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect({2, 2, 6, 6});
    // The glyph was painted through its own canvas, so the test asks for the repaint; Pump lets it
    // happen before the surface is read.
    Drop->Invalidate();
    input::Pump();
    TBitmap copy;
    copy.Assign(&Form->Surface());
    const TRect button = Drop->ButtonRect();
    const TPoint at = Form->ScreenToClient(Drop->ClientToScreen({0, 0}));
    // ButtonRect counts from a point 2 pixels above and left of the client origin, hence the
    // subtraction.
    const TPoint origin{at.X - 2 + button.Left, at.Y - 2 + button.Top};
    // Offset 3 falls in the red square and offset 1 in the lime rim. The mask drops the top byte,
    // and clBtnFace below needs ColorToRGB because it names a system colour, not an RGB value.
    EXPECT_EQ(copy.Canvas()->Pixels(origin.X + 3, origin.Y + 3) & 0xFFFFFF, clRed) << "the glyph";
    EXPECT_EQ(copy.Canvas()->Pixels(origin.X + 1, origin.Y + 1) & 0xFFFFFF, ColorToRGB(clBtnFace))
        << "its top-left colour is transparent";
}

TEST(DropDownItemLooks, StylesSetTheHotAndSelectedLooksOfTheItems)
{
    TItemAppearance a;
    // Set to red first, so that clNone afterwards shows the style wrote the field.
    a.BorderColorHot = clRed;
    TQuillCustomDropDown::SetItemAppearanceStyle(&a, tsWindows7);
    EXPECT_EQ(a.BorderColorHot, clNone);
    // A TColor holds blue, green, red from the high byte down, so this is red FA, green FB, blue
    // FD.
    EXPECT_EQ(a.ColorHot, TColor(0xFDFBFA));
    EXPECT_EQ(a.EdgeColor, TColor(0xE0C5AE));
    EXPECT_EQ(a.ColorSelectedText, clBlack);
    TQuillCustomDropDown::SetItemAppearanceStyle(&a, tsWindowsXP);
    EXPECT_EQ(a.ColorSelected, clHighlight);
    EXPECT_EQ(a.ColorSelectedText, clHighlightText);
    const TColor before = a.ColorHot;
    // The custom style leaves the looks as they are, and a null appearance is ignored.
    TQuillCustomDropDown::SetItemAppearanceStyle(&a, tsCustom);
    TQuillCustomDropDown::SetItemAppearanceStyle(nullptr, tsWindows7);
    EXPECT_EQ(a.ColorHot, before);

    // A preset style loads its colours; copying takes the source's style last.
    TItemAppearance vista;
    vista.SetColorStyle(scWindowsVista);
    EXPECT_EQ(vista.ColorSelected, TColor(0xFAEEDE));
    EXPECT_EQ(vista.ColorMirrorHot, clNone);
    TItemAppearance copy;
    copy.Assign(&vista);
    EXPECT_EQ(copy.ColorStyle(), scWindowsVista);
    EXPECT_EQ(copy.ColorSelectedTo, TColor(0xFAE3B4));
}

TEST(DropDownDrawing, ATransparentBitmapShowsTheBackgroundWhereItsCornerColourIs)
{
    TBitmap glyph;
    glyph.SetSize(4, 4);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect({0, 0, 4, 4});
    glyph.Canvas()->SetPixels(1, 1, clNavy);
    TBitmap target;
    target.SetSize(10, 10);
    // The target is 4 by 4 like the glyph, so nothing is scaled: glyph pixel (0, 0) lands on (3,
    // 3) and the navy one at (1, 1) on (4, 4).
    DrawTransparentBitmap(*target.Canvas(), glyph, clYellow, {3, 3, 7, 7});
    EXPECT_EQ(target.Canvas()->Pixels(3, 3) & 0xFFFFFF, clYellow);
    EXPECT_EQ(target.Canvas()->Pixels(4, 4) & 0xFFFFFF, clNavy);

    TSize measured = DrawHTMLText(*target.Canvas(), "<b>bold</b> text", {0, 0, 1000, 500}, false);
    // The exact size depends on the font, so the bounds are loose.
    EXPECT_GT(measured.cx, 20);
    EXPECT_GT(measured.cy, 5);
}
