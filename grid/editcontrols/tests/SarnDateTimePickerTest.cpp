// The date-time picker: its value and window text, and its metro button, flat
// border and frame painting.
#include "grid/buttons/tests/ButtonsFixture.h"

#include "grid/editcontrols/SarnDateTimePicker.h"
#include "grid/util/tests/LocaleScope.h"
#include "testsupport/GoldenImage.h"
#include "render/QuillStyleIF.h"

using namespace backend;
using grid::test::LocaleScope;

namespace {

// Left, top, right and bottom in form coordinates, so a picker placed here is 120 pixels wide and
// 21 high.
constexpr TRect kPickerArea{20, 20, 140, 41};

class PickerTest : public ButtonsTest {
protected:
    // The form is both owner and parent. A test that compares two pickers in the same place
    // deletes the first before adding the second, so the two do not overlap. The fixed date keeps
    // texts and pictures independent of the day the test runs.
    template <class Picker>
    Picker* AddPicker()
    {
        auto* picker = new Picker(Form.get());
        picker->SetParent(Form.get());
        picker->SetBoundsRect(kPickerArea);
        picker->SetDate(EncodeDate(2024, 3, 9));
        return picker;
    }

    // Whether two renderings of the picker's place are the same, pixel for pixel.
    static bool SamePixels(TBitmap& A, TBitmap& B)
    {
        // The loop bounds come from A alone, so B must be at least as large. The callers pass two
        // snapshots of equal size.
        for (int y = 0; y < A.Height(); ++y)
            for (int x = 0; x < A.Width(); ++x)
                if (A.Canvas()->Pixels(x, y) != B.Canvas()->Pixels(x, y)) return false;
        return true;
    }

    // Built with the fixture, before a test body runs, so 9 March 2024 reads as 09/03/2024
    // whatever the machine's own settings are.
    const LocaleScope Locale{'.', ',', '/', ':', "dd/mm/yyyy"};
};

// The platform facts for one test.
class OperatingSystemScope {
public:
    explicit OperatingSystemScope(int CommonControlsMajor)
    {
        // Starts from the current facts and changes one field, so the rest of the platform
        // description stays as it was.
        render::TOperatingSystemFacts facts = render::OperatingSystem();
        facts.CommonControlsMajorVersion = CommonControlsMajor;
        FSaved = render::SetOperatingSystemForTesting(facts);
    }
    // Hands back what the setter returned in the constructor, so the pretended version lasts no
    // longer than the enclosing block.
    ~OperatingSystemScope() { render::SetOperatingSystemForTesting(FSaved); }

private:
    render::TOperatingSystemFacts FSaved;
};

} // namespace

TEST_F(PickerTest, VersionIsFixed)
{
    TSarnDateTimePicker picker(nullptr);
    // The assignment has no effect on what is read back: the version stays 1.0.0.0.
    picker.SetVersion("2.0");
    EXPECT_EQ(picker.Version(), "1.0.0.0");
    EXPECT_EQ(picker.BorderStyle(), bsNone);
    EXPECT_TRUE(picker.Ctl3D());
}

TEST_F(PickerTest, TheWindowTextIsTheValueItsFieldsShowAndKeysEditThem)
{
    auto* picker = AddPicker<TSarnDateTimePicker>();
    int changes = 0;
    picker->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(picker->Text(), "09/03/2024");
    picker->SetFocus();
    // Editing starts in the day field. Up turns 9 into 10, Right moves on to the month, and the
    // digits 1 and 2 make it January and then December.
    input::PressKey(*Form, VK_UP);
    input::PressKey(*Form, VK_RIGHT);
    input::TypeText(*Form, "12");
    EXPECT_EQ(picker->Text(), "10/12/2024");
    EXPECT_EQ(picker->Date(), EncodeDate(2024, 12, 10));
    EXPECT_EQ(changes, 3) << "the step, then each month digit: the 1 made it January";
}

TEST_F(PickerTest, WithoutMetroAndWithTheThreeDLookItPaintsLikeThePlatformPicker)
{
    auto* plain = AddPicker<TDateTimePicker>();
    const auto expected = Snapshot(kPickerArea);
    delete plain;
    // The red border colour must not show here. With metro off and Ctl3D left at its default of
    // true, the colour is stored but not painted.
    AddPicker<TSarnDateTimePicker>()->SetBorderColor(clRed);
    const auto actual = Snapshot(kPickerArea);
    EXPECT_TRUE(SamePixels(*expected, *actual));
}

TEST_F(PickerTest, FlatBorderTakesBorderColourThemedColourOrParentColour)
{
    struct Case {
        int CommonControls;
        TBorderStyle Style;
        TColor Outer;
    };
    // The border colour is set to red in each case, but only the first paints it. Version 6 paints
    // its own fixed colour, stored as blue, green, red, and without a border the edge takes the
    // face colour behind it.
    const Case cases[] = {
        {5, bsSingle, clRed},
        {6, bsSingle, 0xB99D7F},
        {5, bsNone, clBtnFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "common controls " << c.CommonControls << " style " << c.Style);
        // Set before the picker is created, so that creation and painting both see the chosen
        // version. The scope ends with each pass of the loop.
        OperatingSystemScope system(c.CommonControls);
        auto* picker = AddPicker<TSarnDateTimePicker>();
        picker->SetCtl3D(false);
        picker->SetBorderColor(clRed);
        picker->ApplyBorderStyle(c.Style);
        EXPECT_EQ(PixelAt(kPickerArea.Left, kPickerArea.Top + 5), ColorToRGB(c.Outer));
        // One pixel inside the outer line there is a second ring in the face colour, checked here
        // on the left side and below on the top.
        EXPECT_EQ(PixelAt(kPickerArea.Left + 1, kPickerArea.Top + 5), ColorToRGB(clBtnFace));
        EXPECT_EQ(PixelAt(kPickerArea.Left + 5, kPickerArea.Top + 1), ColorToRGB(clBtnFace));
        delete picker;
    }
}

TEST_F(PickerTest, MetroButtonTakesItsColoursByHoverAndPress)
{
    auto* picker = AddPicker<TSarnDateTimePicker>();
    picker->SetMetroStyle(true);
    picker->SetButtonColor(clBlue);
    picker->SetButtonColorHot(clLime);
    picker->SetButtonColorDown(clRed);
    picker->SetButtonTextColor(clWhite);
    // The button's middle, right of the arrow, in form coordinates.
    const int x = kPickerArea.Right - 4, y = kPickerArea.Top + 4;
    EXPECT_EQ(PixelAt(x, y), ColorToRGB(clBlue));
    // Mouse positions are relative to the picker, pixel positions to the form. Here 120 - 5 gives
    // 115, which is 135 on the form, next to the sampled column 136.
    const TPoint overButton{picker->Width() - 5, 5};
    input::HandleMouseMove(*picker, overButton);
    EXPECT_TRUE(picker->ButtonHover());
    EXPECT_EQ(PixelAt(x, y), ColorToRGB(clLime));
    input::HandleMouseDown(*picker, overButton);
    // The mouse is still over the button, so this also shows that the pressed colour wins over the
    // hover colour.
    EXPECT_EQ(PixelAt(x, y), ColorToRGB(clRed));
    input::HandleMouseUp(*picker, overButton);
    // The point lies over the text, outside the button, which ends the hover before the plain
    // colour is expected again.
    input::HandleMouseMove(*picker, {5, 5});
    EXPECT_FALSE(picker->ButtonHover());
    EXPECT_EQ(PixelAt(x, y), ColorToRGB(clBlue));

    // Without hot and down colours the button keeps its own colour.
    picker->SetButtonColorHot(clNone);
    picker->SetButtonColorDown(clNone);
    input::HandleMouseMove(*picker, overButton);
    input::HandleMouseDown(*picker, overButton);
    EXPECT_EQ(PixelAt(x, y), ColorToRGB(clBlue));
    input::HandleMouseUp(*picker, overButton);
}

TEST_F(PickerTest, MetroTimePickerKeepsItsUpDownAndGetsOnlyTheFrame)
{
    // One fixed time for both, so a second ticking between the two pictures changes nothing.
    const TDateTime shown = EncodeTime(10, 30, 15, 0);
    auto* plain = AddPicker<TDateTimePicker>();
    plain->SetKind(dtkTime);
    plain->SetTime(shown);
    // Leaving out two pixels on each side keeps the frame out of the comparison, since the frame
    // is the part that is meant to differ.
    const auto expected = Snapshot({kPickerArea.Left + 2, kPickerArea.Top + 2, kPickerArea.Right - 2, kPickerArea.Bottom - 2});
    delete plain;

    auto* picker = AddPicker<TSarnDateTimePicker>();
    picker->SetKind(dtkTime);
    picker->SetTime(shown);
    picker->SetMetroStyle(true);
    picker->SetBorderColor(clRed);
    const auto client = Snapshot({kPickerArea.Left + 2, kPickerArea.Top + 2, kPickerArea.Right - 2, kPickerArea.Bottom - 2});
    EXPECT_TRUE(SamePixels(*expected, *client));
    // The frame is red while the area inside it equals the plain picker's, so metro painting has
    // left the up-down alone.
    EXPECT_EQ(PixelAt(kPickerArea.Left, kPickerArea.Top + 5), ColorToRGB(clRed));
}

TEST_F(PickerTest, MetroLooksMatchTheirReference)
{
    auto* plainButton = AddPicker<TSarnDateTimePicker>();
    plainButton->SetMetroStyle(true);
    plainButton->SetBorderColor(clGray);
    auto* coloured = AddPicker<TSarnDateTimePicker>();
    // The second picker covers rows 50 to 70, below the first. The picture ends at 41 + 34 = 75,
    // which leaves the same four-pixel margin around the pair.
    coloured->SetTop(kPickerArea.Top + 30);
    coloured->SetMetroStyle(true);
    coloured->SetBorderColor(clNavy);
    coloured->SetButtonColor(0xE0C080);
    coloured->SetButtonBorderColor(clNavy);
    coloured->SetButtonTextColor(clNavy);
    testsupport::ExpectMatchesGolden(
        *Snapshot({kPickerArea.Left - 4, kPickerArea.Top - 4, kPickerArea.Right + 4, kPickerArea.Bottom + 34}),
        "sarn-date-time-picker-metro");
}
