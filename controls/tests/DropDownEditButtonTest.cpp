// The drop-down's button window: where it stands, the text it leaves room
// for, its click, its looks, and the graphic children a control paints for
// another standing over it.
#include <gtest/gtest.h>

#include "controls/dropdown/DropDownEditButton.h"
#include "controls/dropdown/QuillListDropDown.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

using controls::CaseKey;
using controls::TDropDownEditButton;
using controls::TQuillDropDownSpeedButton;
using controls::TQuillListDropDown;
using controls::TWinCtrl;
namespace input = backend::input;

namespace {

class DropDownEditButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 320, 200);
        Drop = new TQuillListDropDown(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(20, 20, 150, 21);
        for (const char* s : {"alpha", "beta"}) Drop->Items().Add(s);
        Form->Show();
    }
    void TearDown() override { delete Form; }
    TDropDownEditButton& Button() const { return *Drop->Button(); }
    // The colour the form shows at a point of the button.
    TColor ButtonPixel(TPoint p)
    {
        input::Pump();
        const TPoint at = Form->ScreenToClient(Button().ClientToScreen(p));
        TBitmap copy;
        copy.Assign(&Form->Surface());
        return copy.Canvas()->Pixels(at.X, at.Y) & 0xFFFFFF;
    }

    TForm* Form = nullptr;
    TQuillListDropDown* Drop = nullptr;
};

TEST_F(DropDownEditButtonTest, TheButtonFillsTheRightEndAndTheTextStopsShortOfIt)
{
    ASSERT_EQ(Drop->ClientWidth(), 146) << "a single 3-D border of 2 pixels";
    EXPECT_EQ(Button().Parent(), Drop);
    EXPECT_EQ(Button().BoundsRect(), Rect(146 - 17, 0, 146, Drop->ClientHeight()));
    EXPECT_EQ(Drop->ButtonRect(), Rect(2 + 146 - 17, 2, 2 + 146, 2 + Drop->ClientHeight())) << "in window coordinates";
    EXPECT_EQ(Drop->EditRect(), Rect(1, 1, 146 - 17 - 3, Drop->ClientHeight() + 1));
    EXPECT_EQ(Button().FocusControl(), Drop);

    // A flat face keeps two pixels above the button; the width follows DropDownButtonWidth.
    Drop->SetFlat(true);
    Drop->SetDropDownButtonWidth(21);
    EXPECT_EQ(Button().BoundsRect(), Rect(150 - 21 - 3, 2, 150 - 3, 2 + 21 - 3));
    EXPECT_EQ(Drop->EditRect().Right, 146 - 21 - 3);
    // Without the 3-D look the button starts at the top and keeps clear of the 1-pixel frame.
    Drop->SetFlat(false);
    Drop->SetCtl3D(false);
    Drop->SetDropDownButtonWidth(17);
    EXPECT_EQ(Button().Left(), Drop->ClientWidth() + 2 - 17 - 2);
    EXPECT_EQ(Button().Top(), 1);

    // Whatever width is asked of the button window, it keeps the button width.
    Button().SetBounds(0, 0, 60, 15);
    EXPECT_EQ(Button().Width(), 17);
    EXPECT_EQ(Button().Button().Width(), 17);
    EXPECT_EQ(Button().Button().Height(), 15);
}

TEST_F(DropDownEditButtonTest, TheLeftReleaseOpensTheRightOneDoesNot)
{
    input::HandleMouseDown(Button(), {5, 5}, 1);
    input::HandleMouseUp(Button(), {5, 5}, 1);
    EXPECT_FALSE(Drop->DroppedDown());
    input::HandleMouseDown(Button(), {5, 5});
    EXPECT_FALSE(Drop->DroppedDown()) << "the press alone opens nothing";
    input::HandleMouseUp(Button(), {5, 5});
    EXPECT_TRUE(Drop->DroppedDown());
    EXPECT_TRUE(Drop->Focused()) << "the edit keeps the keys while the popup is open";
    Drop->HideDropDown(false);

    // A disabled or read-only face opens nothing from its button, which shows itself unusable.
    Drop->SetEnabled(false);
    EXPECT_FALSE(Button().Enabled());
    input::Click(Button(), {5, 5});
    EXPECT_FALSE(Drop->DroppedDown());
    Drop->SetEnabled(true);
    EXPECT_TRUE(Button().Enabled());
    Drop->Perform(EM_SETREADONLY, 1, 0);
    input::AdvanceTime(300);
    input::Click(Button(), {5, 5});
    EXPECT_FALSE(Drop->DroppedDown());
}

TEST_F(DropDownEditButtonTest, TheButtonsLooks)
{
    // Colour tones: the face, the line in the frame colour at its left, and the arrow in the text colour.
    TColorTones tones;
    tones.Background = {TColor(0xF0E0D0), clNavy, clBlack};
    tones.Hover = {TColor(0xC0FFFF), clNone, clNone};
    tones.Selected = {TColor(0x80C0FF), clNone, clNone};
    Drop->SetColorTones(tones);
    Button().ButtonTextColor = clMaroon;
    Button().Button().Invalidate();
    EXPECT_EQ(ButtonPixel({12, 2}), TColor(0xF0E0D0));
    EXPECT_EQ(ButtonPixel({0, 8}), clNavy);
    EXPECT_EQ(ButtonPixel({8, 8}), clMaroon) << "the arrow";
    Button().ButtonColor = clNone;

    // A glyph stands on a plain face with a grey frame, its top-left colour see-through.
    TBitmap& glyph = Drop->DropDownButtonGlyph();
    glyph.SetSize(8, 8);
    glyph.Canvas()->Brush()->SetColor(clLime);
    glyph.Canvas()->FillRect({0, 0, 8, 8});
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect({2, 2, 6, 6});
    Button().Button().Invalidate();
    EXPECT_EQ(ButtonPixel({0, 12}), TColor(0x808080));
    EXPECT_EQ(ButtonPixel({3, 3}), clRed);
    EXPECT_EQ(ButtonPixel({1, 1}), ColorToRGB(clBtnFace));

    // A flat push button: an etched edge, the glyph three pixels in and the caption.
    TQuillDropDownSpeedButton& face = Button().Button();
    face.SetButtonStyle(bsButton);
    face.SetFlat(true);
    face.SetEtched(true);
    EXPECT_EQ(ButtonPixel({0, 5}), ColorToRGB(clBtnShadow)) << "the etched edge's outer line";
    EXPECT_EQ(ButtonPixel({1, 5}), ColorToRGB(clBtnHighlight)) << "and its inner one";
    EXPECT_EQ(ButtonPixel({3 + 3, 3 + 3}), clRed);
    EXPECT_EQ(ButtonPixel({3 + 1, 3 + 1}), ColorToRGB(clBtnFace));
    glyph.SetSize(0, 0);
    Button().SetButtonCaption("x");
    EXPECT_NE(ButtonPixel({8, 10}), ColorToRGB(clBtnFace)) << "the caption stands in the middle";
    Button().SetNumGlyphs(2);
    EXPECT_EQ(face.NumGlyphs(), 2);
}

TEST_F(DropDownEditButtonTest, AFreedFocusControlIsForgottenAndTheHintIsTheButtons)
{
    Drop->SetDropDownButtonHint("Open the list");
    EXPECT_EQ(Button().Button().Hint(), "Open the list") << "the pointer rests on the painted button";
    EXPECT_TRUE(Button().Button().ShowHint());

    auto* other = new TEdit(Form);
    Button().SetFocusControl(other);
    delete other;
    EXPECT_EQ(Button().FocusControl(), nullptr);
}

TEST(WinCtrl, PaintsTheGraphicChildrenFromTheFirstOneAsked)
{
    backend::InstallHeadlessBackend();
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto* host = new TPanel(&form);
    host->SetParent(&form);
    host->SetBounds(0, 0, 100, 50);
    TLabel* labels[2];
    for (int i = 0; i < 2; ++i) {
        labels[i] = new TLabel(&form);
        labels[i]->SetParent(host);
        labels[i]->SetAutoSize(false);
        labels[i]->SetBounds(10 + 40 * i, 10, 20, 20);
        labels[i]->SetColor(i == 0 ? clRed : clBlue);
    }
    auto* windowed = new TPanel(&form);
    windowed->SetParent(host);
    windowed->SetBounds(80, 30, 10, 10);
    windowed->SetColor(clLime);
    TBitmap picture(100, 50);
    picture.Canvas()->Brush()->SetColor(clWhite);
    picture.Canvas()->FillRect({0, 0, 100, 50});
    TWinCtrl::PaintCtrls(*host, picture.Canvas()->Handle(), labels[1]);
    EXPECT_EQ(picture.Canvas()->Pixels(20, 20) & 0xFFFFFF, clWhite) << "before the first one asked";
    EXPECT_EQ(picture.Canvas()->Pixels(60, 20) & 0xFFFFFF, clBlue);
    EXPECT_EQ(picture.Canvas()->Pixels(85, 35) & 0xFFFFFF, clWhite) << "windowed children paint themselves";
    TWinCtrl::PaintCtrls(*host, picture.Canvas()->Handle(), nullptr);
    EXPECT_EQ(picture.Canvas()->Pixels(20, 20) & 0xFFFFFF, clRed);
}

TEST(CaseKey, ComparesByTheTextOrItsUpperCase)
{
    EXPECT_EQ(CaseKey("Cork é", true), "Cork é");
    EXPECT_EQ(CaseKey("Cork é", false), "CORK É");
}

} // namespace
