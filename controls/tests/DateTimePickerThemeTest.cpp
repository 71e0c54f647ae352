// The flat date-time picker's drop-down button in the desktop's theme (Adwaita,
// set for the test): drawn by the theme in its normal, hot and disabled states,
// and by the classic look with no theme bound.
#include <gtest/gtest.h>

#include <memory>

#include "controls/QuillDateTimePicker.h"
#include "controls/tests/ControlShot.h"
#include "platform/ui/ExtCtrls.h"
#include "render/ThemeBinders.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/GtkDisplay.h"

namespace {

// Draws a date-time picker on a small white form, compares pictures of its button end between
// states, and checks where its time companion stands. The fixture builds the form, the picker and
// a second edit anew for a test and gives that edit the focus, so the picker starts unfocused.
// Button() cuts its picture out of what Shot returns, PointAt() changes the hover state, and
// Same() compares two pictures. The theme binding outlives a single picture, so a test that
// unbinds it has to bind it again.
class AdwaitaDateTimePicker : public testing::Test {
protected:
    void SetUp() override
    {
        // A returned reason skips the test and leaves SetUp here, with Form still null; TearDown
        // copes with that, as resetting an empty pointer does nothing.
        if (auto why = testsupport::UseGtkDisplay({.Theme = "Adwaita"})) GTEST_SKIP() << *why;
        // Unbinding first makes the next line bind afresh, after the display's theme has been
        // chosen.
        render::ControlsThemeBinder().UnbindThemeLibrary();
        render::ControlsThemeBinder().BindThemeLibrary();
        ASSERT_TRUE(render::ControlsThemeBinder().ThemeActive());
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(100, 100, 240, 80);
        Form->SetColor(clWhite);
        // The form is the owner and frees its controls, so Picker and Other must not be deleted
        // here or used after TearDown.
        Picker = new TQuillDateTimePicker(Form.get());
        Picker->SetParent(Form.get());
        Picker->SetBounds(10, 10, 200, 24);
        Picker->SetKind(dkDate);
        Picker->SetFormat("yyyy-MM-dd");
        Picker->SetDateTime(EncodeDate(2026, 12, 11));
        Picker->SetMetroStyle(true);
        Other = new TEdit(Form.get());
        Other->SetParent(Form.get());
        Other->SetBounds(10, 44, 100, 21);
        Form->Show();
        Other->SetFocus();
    }
    void TearDown() override { Form.reset(); }

    // The button end of the picker.
    std::unique_ptr<TBitmap> Button()
    {
        Picker->Invalidate();
        auto shot = Shot(*Form, *Picker);
        auto end = std::make_unique<TBitmap>();
        // Four pixels more than the button, so the cut also shows what stands directly at its
        // left.
        const int w = Picker->ButtonWidth() + 4;
        end->SetSize(w, Picker->Height());
        end->Canvas()->CopyRect({0, 0, w, Picker->Height()}, *shot->Canvas(),
                                {Picker->Width() - w, 0, Picker->Width(), Picker->Height()});
        return end;
    }
    void PointAt(int X)
    {
        // The message packs y into the high word and x into the low one: at height 24 and X = 20
        // it carries 12 << 16 | 20. X must therefore be non-negative and fit 16 bits.
        Picker->Perform(WM_MOUSEMOVE, 0, static_cast<LPARAM>((Picker->Height() / 2) << 16 | X));
    }

    std::unique_ptr<TForm> Form;
    TQuillDateTimePicker* Picker = nullptr;
    TEdit* Other = nullptr;
};

bool Same(TBitmap& A, TBitmap& B)
{
    // A's size bounds the loops, so the two pictures are expected to have equal sizes.
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            if (A.Canvas()->Pixels(x, y) != B.Canvas()->Pixels(x, y)) return false;
    return true;
}

TEST_F(AdwaitaDateTimePicker, TheThemeDrawsTheButtonInEachState)
{
    auto normal = Button();
    PointAt(Picker->ClientWidth() - 5);
    ASSERT_TRUE(Picker->ButtonHover());
    auto hot = Button();
    PointAt(20);
    EXPECT_FALSE(Picker->ButtonHover());
    EXPECT_TRUE(Same(*normal, *Button())) << "leaving the button does not bring the normal look back";
    Picker->SetEnabled(false);
    auto disabled = Button();
    Picker->SetEnabled(true);
    // The picker is enabled again before this, so the theme is what differs between the classic
    // picture and the normal one.
    render::ControlsThemeBinder().UnbindThemeLibrary();
    auto classic = Button();
    render::ControlsThemeBinder().BindThemeLibrary();

    EXPECT_FALSE(Same(*normal, *hot)) << "the hot button looks normal";
    EXPECT_FALSE(Same(*normal, *disabled)) << "the disabled button looks normal";
    EXPECT_FALSE(Same(*normal, *classic)) << "the theme does not draw the button";
    TBitmap strip;
    // Four equal cells from left to right: normal, hot, disabled, classic. Changing their order or
    // width changes the golden image.
    strip.SetSize(normal->Width() * 4, normal->Height());
    strip.Canvas()->Draw(0, 0, normal.get());
    strip.Canvas()->Draw(normal->Width(), 0, hot.get());
    strip.Canvas()->Draw(normal->Width() * 2, 0, disabled.get());
    strip.Canvas()->Draw(normal->Width() * 3, 0, classic.get());
    testsupport::ExpectMatchesGolden(strip, "date-time-picker-button-adwaita");
}

// The companion sits in the right end by the theme's rule: beside the themed
// button with the flat look, further left with the platform frame.
TEST_F(AdwaitaDateTimePicker, TheCompanionLeavesRoomForTheThemedButton)
{
    Picker->SetKind(dkDateTime);
    Picker->SetTimeFormat("HH:mm");
    TCustomDateTimePicker& time = *Picker->TimePicker();
    const int flatRight = time.Left() + time.Width();
    // With a width of 200 the companion ends at 179.
    EXPECT_EQ(flatRight, Picker->Width() - 21);
    EXPECT_EQ(time.Top(), 1);
    EXPECT_EQ(time.Height(), Picker->Height() - 2);
    Picker->SetMetroStyle(false);
    // The width of 201 instead of 200 makes this a real change of size; the companion's right edge
    // is then expected at 167.
    Picker->SetBounds(10, 10, 201, 24);
    EXPECT_EQ(time.Left() + time.Width(), Picker->Width() - 34);
    // A bevel takes four more pixels at the right and the bottom.
    Picker->SetBevelKind(bkFlat);
    Picker->SetBounds(10, 10, 200, 24);
    EXPECT_EQ(time.Left() + time.Width(), Picker->Width() - 38);
    // Two pixels as with the flat look and four for the bevel: 24 - 6 = 18.
    EXPECT_EQ(time.Height(), Picker->Height() - 6);
}

} // namespace
