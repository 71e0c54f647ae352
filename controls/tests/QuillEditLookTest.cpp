// The edit's look and label: label placement, colours of the focus, error
// and disabled states, the address look and its click, and a rendered image
// of the edit with its label in its main states.
#include <string>
#include <vector>

#include "QuillEditFixture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsObjects.h"
#include "testsupport/GoldenImage.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Shell.h"

// Drives the fixture's edit through its setters, focus changes and mouse clicks, then reads the
// result from the edit, its label or the form's drawn surface. Geometry checks work in the form's
// coordinates, with the label's place computed from the edit's bounds and margin. Colour checks
// follow one edit through successive states, so the order of the setters is part of what is
// tested. Drawn output is either compared with a golden image or searched for pixels of a given
// shade, in both cases after the message queue has been pumped.
TEST_F(QuillEditTest, LabelPlacement)
{
    Edit->SetBounds(120, 60, 121, 21);
    Edit->SetLabelCaption("Name");
    TLabel& label = *Edit->EditLabel();
    EXPECT_EQ(label.Parent(), Form);
    EXPECT_EQ(label.FocusControl(), Edit);

    Edit->SetLabelMargin(2);
    Edit->SetLabelPosition(lpTopLeft);
    EXPECT_EQ(label.Top() + label.Height(), 60 - 2) << "bottom edge 2 pixels above the edit";
    EXPECT_EQ(label.Left(), 120);

    Edit->SetLabelPosition(lpLeftCenter);
    EXPECT_EQ(label.Top(), 60 + (21 - label.Height()) / 2);
    EXPECT_EQ(label.Left() + label.Width(), 120 - 2);

    Edit->SetLabelPosition(lpRightTop);
    // The right edge of the edit is 120 + 121 = 241, so with the margin of 2 the label starts at
    // 243.
    EXPECT_EQ(label.Left(), 120 + 121 + 2);
    EXPECT_EQ(label.Top(), 60);

    // A centred label wider than the edit sticks out on both sides alike.
    Edit->SetLabelPosition(lpTopCenter);
    Edit->SetLabelCaption("A caption much wider than the edit is");
    // The two overhang checks below mean something only if the label really is wider than the
    // edit.
    ASSERT_GT(label.Width(), 121);
    EXPECT_LT(label.Left(), 120);
    // The left overhang is compared with the one beyond the right edge at 241. An odd surplus
    // cannot be halved evenly, hence the tolerance of one pixel.
    EXPECT_LE(std::abs((120 - label.Left()) - (label.Left() + label.Width() - 241)), 1);

    // The label follows the edit's moves, visibility and enabled state.
    Edit->SetLabelPosition(lpBottomLeft);
    Edit->SetBounds(30, 20, 121, 21);
    EXPECT_EQ(label.Top(), 20 + 21 + 2);
    EXPECT_EQ(label.Left(), 30);
    Edit->SetVisible(false);
    EXPECT_FALSE(label.Visible());
    Edit->SetVisible(true);
    Edit->SetEnabled(false);
    EXPECT_FALSE(label.Enabled());
    // The edit itself is still disabled here, so the label's state now comes from this setting
    // alone.
    Edit->SetLabelAlwaysEnabled(true);
    EXPECT_TRUE(label.Enabled());

    // A change made to the label's font itself takes the label to the new size.
    Edit->SetLabelPosition(lpLeftTop);
    const int smallLeft = label.Left();
    Edit->LabelFont().SetSize(Edit->LabelFont().Size() * 2);
    EXPECT_EQ(label.Font().Size(), Edit->LabelFont().Size());
    EXPECT_LT(label.Left(), smallLeft);
    // With the label on the left its right edge is pinned at 30 - 2 = 28, so a larger font can
    // push only the left edge outwards.
    EXPECT_EQ(label.Left() + label.Width(), 30 - 2);
}

TEST_F(QuillEditTest, LabelIsFreedWithTheEdit)
{
    Edit->SetLabelCaption("Name");
    const int controls = Form->ControlCount();
    delete Edit;
    Edit = nullptr;
    // The count taken above includes the edit and its label, so both must be gone from the form.
    EXPECT_EQ(Form->ControlCount(), controls - 2);
}

TEST_F(QuillEditTest, ErrorAndDisabledColours)
{
    Edit->SetColor(clAqua);
    Edit->SetShowError(true);
    // The handler is installed before the text is set, so that the text is judged when it arrives.
    Edit->OnValueValidate = [](TObject*, const std::string& value, bool& valid) { valid = value != "bad"; };
    Edit->SetText("bad");
    EXPECT_TRUE(Edit->IsError());
    EXPECT_EQ(Edit->Color(), clRed);
    EXPECT_EQ(Edit->Font().Color(), clWhite);

    Edit->SetEnabled(false);
    // The value is still the rejected one, so the disabled colour takes precedence over the error
    // colour.
    EXPECT_EQ(Edit->Color(), clSilver);
    Edit->SetEnabled(true);
    EXPECT_EQ(Edit->Color(), clAqua) << "re-enabling restores the colour before the error look";

    Edit->SetText("good");
    EXPECT_FALSE(Edit->IsError());
    EXPECT_EQ(Edit->Color(), clAqua);
}

TEST_F(QuillEditTest, AddressLookAndClick)
{
    std::vector<std::string> opened;
    // The handler records each target instead of launching anything, and returns true to report it
    // as opened.
    ui::SetShellOpenHandler([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    Edit->SetShowURL(true);
    Edit->SetText("@home");
    EXPECT_FALSE(Edit->Font().Style().Contains(fsUnderline)) << "an @ in front is no address";
    Edit->SetText("www.example.org");
    EXPECT_TRUE(Edit->Font().Style().Contains(fsUnderline));
    EXPECT_EQ(Edit->Font().Color(), clBlue);

    Focus();
    backend::input::Click(*Edit, {5, 5});
    EXPECT_EQ(opened, (std::vector<std::string>{"http://www.example.org"}));

    bool offered = false;
    Edit->OnURLClick = [&](TObject*, const std::string&, bool& show) {
        offered = true;
        show = false;
    };
    backend::input::Click(*Edit, {5, 5});
    EXPECT_TRUE(offered);
    EXPECT_EQ(opened.size(), 1u) << "the event may keep the address from opening";

    // Addresses of local files and programs look like links but never open.
    Edit->OnURLClick = nullptr;
    Edit->SetText("file:///usr/bin/env");
    backend::input::Click(*Edit, {5, 5});
    Edit->SetText("ann@example.org");
    backend::input::Click(*Edit, {5, 5});
    // The click on the file address added nothing, while the mail address was opened with mailto:
    // in front.
    EXPECT_EQ(opened, (std::vector<std::string>{"http://www.example.org", "mailto:ann@example.org"}));

    Edit->SetText("plain");
    EXPECT_FALSE(Edit->Font().Style().Contains(fsUnderline));
    // The handler refers to the local vector, so it must be removed before the vector goes out of
    // scope.
    ui::SetShellOpenHandler(nullptr);
}

TEST_F(QuillEditTest, RenderedStates)
{
    Form->SetBounds(100, 100, 360, 240);
    // The fixture's neighbours would appear in the picture, so they are deleted and their pointers
    // cleared. The fixture's own edit is merely taken off the form further down.
    delete Before;
    delete After;
    Before = After = nullptr;
    auto add = [&](int left, int top, const char* caption) {
        auto* e = new TQuillEdit(Form);
        e->SetParent(Form);
        e->SetBounds(left, top, 150, 21);
        e->SetLabelMargin(2);
        e->SetLabelPosition(lpTopLeft);
        e->SetLabelCaption(caption);
        return e;
    };
    Edit->SetParent(nullptr);

    TQuillEdit* plain = add(10, 30, "Plain");
    plain->SetText("Corvanta");
    TQuillEdit* empty = add(190, 30, "Empty");
    empty->SetEmptyText("type here");
    TQuillEdit* marked = add(10, 90, "Error marker");
    marked->SetText("mispelled word");
    marked->SetErrorMarkerPos(0);
    // Position 0 and length 9 cover the first word, "mispelled", and stop before the space.
    marked->SetErrorMarkerLen(9);
    TQuillEdit* error = add(190, 90, "Error look");
    error->SetShowError(true);
    error->OnValueValidate = [](TObject*, const std::string&, bool& valid) { valid = false; };
    error->SetText("bad");
    TQuillEdit* disabled = add(10, 150, "Disabled");
    disabled->SetText("12.50");
    disabled->SetEnabled(false);
    TQuillEdit* flat = add(190, 150, "Flat, focused");
    flat->SetFlat(true);
    flat->SetFocusColor(clInfoBk);
    flat->SetText("focus");
    flat->SetFocus();
    flat->SetAutoSelect(false);

    backend::input::Pump();
    testsupport::ExpectMatchesGolden(Form->Surface(), "quill-edit-states");
}

namespace {

// How many pixels of the edit's client area show the grey of the empty text.
int GreyPixels(TForm& form, TQuillEdit& edit)
{
    backend::input::Pump();
    const TBitmap& surface = form.Surface();
    // The surface belongs to the whole form, so the edit's client origin is converted to the
    // form's coordinates first.
    const TPoint origin = edit.ClientToParent({0, 0}, &form);
    int count = 0;
    for (int y = origin.Y; y < origin.Y + edit.ClientHeight(); ++y)
        for (int x = origin.X; x < origin.X + edit.ClientWidth(); ++x) {
            const TRGBQuad& p = surface.ScanLine(y)[x];
            // A pixel counts when its three channels are equal and lie strictly between 0x60 and
            // 0xA0. 0x80 in all three counts; pure black and pure white do not. The comparison
            // adds 0 or 1.
            count += p.rgbRed < 0xA0 && p.rgbRed > 0x60 && p.rgbRed == p.rgbGreen && p.rgbGreen == p.rgbBlue;
        }
    return count;
}

} // namespace

TEST_F(QuillEditTest, FocusLook)
{
    Edit->SetEmptyText("hint");
    Edit->SetLabelCaption("Name");
    Edit->SetFocusLabel(true);
    Edit->SetFocusWidthInc(20);
    Edit->SetFocusFontColor(clNavy);
    EXPECT_GT(GreyPixels(*Form, *Edit), 0) << "the empty text shows while unfocused";

    Focus();
    EXPECT_EQ(GreyPixels(*Form, *Edit), 0) << "and hides on focus";
    EXPECT_TRUE(Edit->EditLabel()->Font().Style().Contains(fsBold));
    // The unfocused width of 150 grows by the increment of 20, and goes back to 150 when the focus
    // leaves.
    EXPECT_EQ(Edit->Width(), 170);
    EXPECT_EQ(Edit->Font().Color(), clNavy);

    After->SetFocus();
    EXPECT_FALSE(Edit->EditLabel()->Font().Style().Contains(fsBold));
    EXPECT_EQ(Edit->Width(), 150);
    EXPECT_EQ(Edit->Font().Color(), clWindowText);

    Edit->SetEmptyTextFocused(true);
    Focus();
    EXPECT_GT(GreyPixels(*Form, *Edit), 0) << "unless it is asked for while focused";
}

TEST_F(QuillEditTest, FocusSelectsAnAddressAfterItsScheme)
{
    Edit->SetShowURL(true);
    Edit->SetText("https://example.org");
    Focus();
    EXPECT_EQ(Edit->SelText(), "example.org");
}

TEST_F(QuillEditTest, ModifiedLook)
{
    Edit->SetShowModified(true);
    Edit->SetText("abc");
    Focus();
    Caret(3);
    Type("d");
    EXPECT_EQ(Edit->Font().Color(), clHighlight);
    // Text set from code counts as a fresh value: it clears the modified state and with it the
    // highlight colour that typing brought.
    Edit->SetText("fresh");
    EXPECT_EQ(Edit->Font().Color(), clWindowText);
    EXPECT_FALSE(Edit->Modified());
}
