// The popup's header and footer strips, its size grip and its look.
#include <gtest/gtest.h>

#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/DropDownPanels.h"
#include "controls/dropdown/QuillListDropDown.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "testsupport/GoldenImage.h"

using controls::TDropDownForm;
using controls::TFooterButton;
using controls::TQuillButton;
using controls::TQuillCustomDropDown;
using controls::TQuillFooter;
using controls::TQuillHeader;
using controls::TQuillListDropDown;
namespace input = backend::input;

namespace {

// A shown form with a focused three-entry drop-down. Tests set up the strips through the
// drop-down's header and footer settings, open the popup, and then look at the strip controls and
// the painted surface of the popup itself.
class DropDownPopupTest : public testing::Test {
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
        Form->Show();
        Drop->SetFocus();
    }
    void TearDown() override { delete Form; }

    TDropDownForm& Popup() const { return *Drop->DropDownForm(); }
    // Reads one pixel of the popup in popup coordinates. Pending paints run first, or the surface
    // could still show an older state; the bytes of the quad are then put together as a TColor.
    TColor PopupPixel(TPoint p)
    {
        input::Pump();
        const TRGBQuad& q = Popup().Surface().ScanLine(p.Y)[p.X];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }

    TForm* Form = nullptr;
    TQuillListDropDown* Drop = nullptr;
};

} // namespace

TEST_F(DropDownPopupTest, HeaderControlAndFooterStackInsideTheBorder)
{
    Drop->ShowDropDown();
    TQuillHeader* header = Popup().Header();
    TQuillFooter* footer = Popup().Footer();
    ASSERT_TRUE(header && footer);
    // The strip is 22 high inside a border of one pixel, so it runs from 1 to 23 and the list
    // begins at 23.
    EXPECT_EQ(header->BoundsRect(), (TRect{1, 1, Popup().Width() - 1, 23}));
    EXPECT_EQ(Drop->List().Top(), 23);
    EXPECT_EQ(footer->Top(), Drop->List().Top() + Drop->List().Height());
    EXPECT_EQ(footer->Top() + footer->Height(), Popup().Height() - 1);
    // Border top and bottom, both strips, and the list.
    EXPECT_EQ(Popup().Height(), 2 + 22 + 22 + Drop->List().Height());
    Drop->HideDropDown(true);

    Drop->DropDownHeader().SetVisible(false);
    Drop->DropDownFooter().SetVisible(false);
    Drop->SetDropDownHeight(0);
    Drop->SetDropDownHeight(-1); // forgets the size the popup closed with
    Drop->ShowDropDown();
    EXPECT_FALSE(Popup().Header()->Visible());
    // Without the strips the list alone may be lower than the smallest popup, which then decides
    // the height.
    EXPECT_EQ(Popup().Height(), std::max(TQuillCustomDropDown::MinPopupHeight, 2 + Drop->List().Height()));
}

TEST_F(DropDownPopupTest, TheGripResizesThePopupAndTheNextOpeningKeepsTheSize)
{
    Drop->ShowDropDown();
    int sizings = 0;
    Popup().OnSizing = [&](TObject*) { ++sizings; };
    TQuillFooter& footer = *Popup().Footer();
    const int w = Popup().Width(), h = Popup().Height();
    // A point 5 pixels in from the footer's lower right corner, in the footer's own coordinates.
    TPoint grip{footer.Width() - 5, footer.Height() - 5};
    input::HandleMouseDown(footer, grip);
    // The mouse goes 40 right and 30 down, and the popup must grow by just that much.
    input::HandleMouseMove(footer, {grip.X + 40, grip.Y + 30});
    input::HandleMouseUp(footer, {grip.X + 40, grip.Y + 30});
    EXPECT_EQ(Popup().Width(), w + 40);
    EXPECT_EQ(Popup().Height(), h + 30);
    EXPECT_GE(sizings, 1) << "the sizing is reported while it runs";
    EXPECT_TRUE(Drop->DroppedDown()) << "pressing the grip is a press inside the popup";
    // The popup cannot shrink below its smallest size.
    input::HandleMouseDown(*Popup().Footer(), {Popup().Footer()->Width() - 5, Popup().Footer()->Height() - 5});
    // Far past the top left corner, which asks for a size well below the minimum; the popup must
    // stop at the minimum in both directions. The press before it works out the grip's place anew,
    // since the footer grew with the first drag.
    input::HandleMouseMove(*Popup().Footer(), {-500, -500});
    input::HandleMouseUp(*Popup().Footer(), {-500, -500});
    EXPECT_EQ(Popup().Width(), TQuillCustomDropDown::MinPopupWidth);
    EXPECT_EQ(Popup().Height(), TQuillCustomDropDown::MinPopupHeight);
    Drop->HideDropDown(false);
    Drop->ShowDropDown();
    EXPECT_EQ(Popup().Width(), TQuillCustomDropDown::MinPopupWidth);

    // Without a sizeable popup the footer shows no grip and a press there resizes nothing.
    Drop->HideDropDown(false);
    Drop->SetDropDownSizeable(false);
    Drop->ShowDropDown();
    // Taken after the reopening, as the drag below must leave this width unchanged.
    const int w2 = Popup().Width();
    input::HandleMouseDown(*Popup().Footer(), {Popup().Footer()->Width() - 5, Popup().Footer()->Height() - 5});
    input::HandleMouseMove(*Popup().Footer(), {Popup().Footer()->Width() + 40, 5});
    EXPECT_EQ(Popup().Width(), w2);
}

TEST_F(DropDownPopupTest, Look)
{
    // Captions take markup.
    Drop->DropDownHeader().Caption = "Choose a <b>name</b>";
    Drop->DropDownFooter().Caption = "3 names";
    Drop->SetText("beta");
    Drop->ShowDropDown();
    // The paints must have run before the surface is compared with the stored picture.
    input::Pump();
    testsupport::ExpectMatchesGolden(Popup().Surface(), "dropdown-popup");
}

TEST_F(DropDownPopupTest, AnOwnerDrawnStripReplacesCaptionAndGrip)
{
    Drop->DropDownFooter().Caption = "never drawn";
    // Fills the whole strip, so a caption or grip painted as well would show up as pixels that are
    // not red.
    Drop->OnDrawFooter = [](TObject*, TCanvas& canvas, const TRect& r) {
        canvas.Brush()->SetColor(clRed);
        canvas.FillRect(r);
    };
    std::string asked;
    Drop->DropDownHeader().Caption = "plain";
    // The handler gets the caption as it was set and may replace it.
    Drop->OnGetHeaderText = [&](TObject*, std::string& text) {
        asked = text;
        text = "replaced";
    };
    Drop->ShowDropDown();
    TQuillFooter& footer = *Popup().Footer();
    // One point near the strip's start, where a caption would begin, and one in the corner where
    // the grip would be. Adding the footer's Left and Top turns them into popup coordinates.
    for (TPoint p : {TPoint{5, 5}, TPoint{footer.Width() - 4, footer.Height() - 4}})
        EXPECT_EQ(PopupPixel({footer.Left() + p.X, footer.Top() + p.Y}), clRed);
    EXPECT_EQ(asked, "plain");
}

TEST_F(DropDownPopupTest, AStripShowsItsPictureBeforeTheCaption)
{
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 16, 16});
    TImageList images;
    // The picture holds no fuchsia, so the mask makes none of it transparent.
    images.AddMasked(&red, clFuchsia);
    Drop->SetImages(&images);
    Drop->DropDownHeader().ImageIndex = 0;
    Drop->DropDownHeader().Caption = "With a picture";
    Drop->ShowDropDown();
    input::Pump();
    TBitmap shot;
    shot.Assign(&Popup().Surface());
    const TQuillHeader& header = *Popup().Header();
    const int border = Drop->DropDownHeader().BorderWidth;
    // The picture starts 4 pixels after the strip's border and is 16 wide, so 8 more reach its
    // middle; vertically the middle of the strip is taken.
    const TPoint middle{header.Left() + border + 4 + 8, header.Top() + header.Height() / 2};
    EXPECT_EQ(shot.Canvas()->Pixels(middle.X, middle.Y) & 0xFFFFFF, clRed);
    Drop->HideDropDown(false);
    // The image list lives on this test's stack and is gone before TearDown deletes the form, so
    // the drop-down must let go of it here.
    Drop->SetImages(nullptr);
}

TEST_F(DropDownPopupTest, StripButtonsLineUpAndClickAndFooterButtonsDecide)
{
    for (const char* caption : {"One", "Two", "Three"}) Drop->DropDownHeader().Buttons().Add()->SetCaption(caption);
    // The modal result is what decides how a footer button closes the popup.
    for (auto [caption, result] : {std::pair{"OK", mrOk}, std::pair{"Cancel", mrCancel}}) {
        TFooterButton* button = Drop->DropDownFooter().Buttons().Add();
        button->SetCaption(caption);
        button->SetModalResult(result);
    }
    std::vector<int> headerClicks, footerClicks;
    Drop->OnDropDownHeaderButtonClick = [&](TObject*, int index) { headerClicks.push_back(index); };
    Drop->OnDropDownFooterButtonClick = [&](TObject*, int index) { footerClicks.push_back(index); };
    Drop->SetText("alpha");
    Drop->ShowDropDown();
    const TQuillHeader& strip = *Popup().Header();
    // Stops the test here if the count is wrong, as the lines below index the buttons.
    ASSERT_EQ(strip.ButtonList().Count(), 3);
    const TQuillButton* header[] = {strip.ButtonAt(0), strip.ButtonAt(1), strip.ButtonAt(2)};
    // Right aligned: the first is the rightmost, and they touch.
    EXPECT_EQ(header[0]->Left() + header[0]->Width(), Popup().Header()->ClientWidth() - 2);
    EXPECT_EQ(header[1]->Left() + header[1]->Width(), header[0]->Left());
    EXPECT_EQ(header[2]->Left() + header[2]->Width(), header[1]->Left());
    // The index reported is the place in the collection, not the place on screen: "Two" is 1
    // although the buttons run from right to left.
    input::Click(*strip.ButtonAt(1), {3, 3});
    EXPECT_EQ(headerClicks, std::vector<int>{1});
    EXPECT_TRUE(Drop->DroppedDown()) << "a header button keeps the popup open";

    // Moves the choice off "alpha", so that Cancel has something to take back.
    input::PressKey(*Form, VK_DOWN);
    ASSERT_EQ(Drop->Text(), "beta");
    ASSERT_EQ(Popup().Footer()->ButtonList().Count(), 2);
    input::Click(*Popup().Footer()->ButtonAt(1), {3, 3});
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->Text(), "alpha") << "Cancel closes and cancels";
    EXPECT_EQ(footerClicks, std::vector<int>{1});

    Drop->ShowDropDown();
    // OK closes as well, and its index 0 is added after the 1 of Cancel.
    input::Click(*Popup().Footer()->ButtonAt(0), {3, 3});
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(footerClicks, (std::vector<int>{1, 0}));
}
