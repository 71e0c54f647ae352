// The grid check box: toggling by mouse, Space and accelerator, read-only and
// grayed boxes, and its drawing.
#include "ButtonsFixture.h"

#include "grid/buttons/QuillCheckBox.h"
#include "testsupport/GoldenImage.h"

using namespace backend;

namespace {

// Drives real check boxes on the fixture's form with simulated mouse and keyboard input, then
// checks state, focus and the number of clicks. The boxes made by AddBox belong to the form, so
// the tests never delete them, and they share one click counter. That is why a test with several
// boxes can count clicks but not tell their source.
class CheckBoxTest : public ButtonsTest {
protected:
    TQuillCheckBox* AddBox(int Top, const std::string& Caption = "Match case")
    {
        auto* box = new TQuillCheckBox(Form.get());
        box->SetParent(Form.get());
        box->SetBounds(10, Top, 120, 22);
        box->SetTabStop(true);
        box->SetCaption(Caption);
        box->OnClick = [this](TObject*) { ++Clicks; };
        return box;
    }
    int Clicks = 0;
};

} // namespace

TEST_F(CheckBoxTest, ConstructorDefaults)
{
    // Built without owner or parent, so the values come from the constructor alone.
    TQuillCheckBox box(nullptr);
    EXPECT_EQ(box.Width(), 98);
    EXPECT_EQ(box.Height(), 20);
    EXPECT_EQ(box.Caption(), "TQuillCheckBox");
    EXPECT_EQ(box.State(), cbUnchecked);
    EXPECT_EQ(box.ButtonVertAlign(), tlTop);
    EXPECT_FALSE(box.ControlStyle().Contains(csClickEvents));
}

TEST_F(CheckBoxTest, ClickTogglesAndClicksOnce)
{
    TQuillCheckBox* box = AddBox(10);
    input::Click(*box, {5, 5});
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->Focused());
    EXPECT_FALSE(box->Down());
    EXPECT_EQ(Clicks, 1);
    input::Click(*box, {5, 5});
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(Clicks, 2);

    // Pressed and dragged off: down only while inside, no toggle on release outside.
    input::HandleMouseDown(*box, {5, 5});
    EXPECT_TRUE(box->Down());
    // The box is 120 wide, so x 300 lies well outside although the left button is still held.
    input::HandleMouseMove(*box, {300, 5}, {ssLeft});
    EXPECT_FALSE(box->Down());
    input::HandleMouseUp(*box, {300, 5});
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(Clicks, 2);
}

TEST_F(CheckBoxTest, SpaceTogglesOnRelease)
{
    TQuillCheckBox* box = AddBox(10);
    box->SetFocus();
    // Key down only presses the box; the toggle and the click wait for the release.
    input::KeyDown(*Form, VK_SPACE);
    EXPECT_TRUE(box->Down());
    EXPECT_FALSE(box->Checked());
    input::HandleKeyUp(*Form, VK_SPACE);
    EXPECT_FALSE(box->Down());
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(Clicks, 1);
}

TEST_F(CheckBoxTest, ReadOnlyBoxKeepsItsStateButStillClicks)
{
    TQuillCheckBox* box = AddBox(10);
    box->SetReadOnly(true);
    input::Click(*box, {5, 5});
    input::PressKey(*Form, VK_SPACE);
    EXPECT_FALSE(box->Checked());
    // One click from the mouse and one from Space: read-only blocks the change of state, not the
    // event.
    EXPECT_EQ(Clicks, 2);
}

TEST_F(CheckBoxTest, GrayedBoxIsNotCheckedAndTogglesToChecked)
{
    TQuillCheckBox* box = AddBox(10);
    box->SetState(cbGrayed);
    EXPECT_FALSE(box->Checked());
    box->Toggle();
    EXPECT_EQ(box->State(), cbChecked);
}

TEST_F(CheckBoxTest, AcceleratorTogglesAndFocuses)
{
    // A first box without an accelerator shows that Alt+M picks its target by caption, not by
    // position.
    AddBox(10, "First");
    TQuillCheckBox* box = AddBox(40, "&Match case");
    input::PressKey(*Form, 'M', {ssAlt});
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->Focused());
}

TEST_F(CheckBoxTest, StatesMatchTheirReference)
{
    TQuillCheckBox* unchecked = AddBox(10, "Plain");
    TQuillCheckBox* checked = AddBox(34, "Checked");
    checked->SetChecked(true);
    TQuillCheckBox* grayed = AddBox(58, "Grayed");
    grayed->SetState(cbGrayed);
    TQuillCheckBox* disabled = AddBox(82, "Disabled");
    disabled->SetEnabled(false);
    TQuillCheckBox* right = AddBox(106, "A long caption that ends early");
    right->SetAlignment(taRightJustify);
    right->SetEllipsis(true);
    right->SetChecked(true);
    // Focus goes to the first box, so the reference image shows one focused box among unfocused
    // ones.
    unchecked->SetFocus();
    testsupport::ExpectMatchesGolden(*Snapshot({0, 0, 140, 134}), "quill-check-box");
}

TEST_F(CheckBoxTest, TheBoxSitsLeftOrRightNeverCentred)
{
    TQuillCheckBox* box = AddBox(10, "Side");
    box->SetAlignment(taRightJustify);
    EXPECT_EQ(box->Alignment(), taRightJustify);
    // Starting from the right shows that a centre request really moves the box to the left rather
    // than being ignored.
    box->SetAlignment(taCenter);
    EXPECT_EQ(box->Alignment(), taLeftJustify);
}

TEST_F(CheckBoxTest, ReturnMovesOnLikeTabWhenAsked)
{
    TQuillCheckBox* first = AddBox(10, "First");
    TQuillCheckBox* second = AddBox(40, "Second");
    first->SetFocus();
    input::PressKey(*Form, VK_RETURN);
    EXPECT_TRUE(first->Focused());
    first->SetReturnIsTab(true);
    input::PressKey(*Form, VK_RETURN);
    // Lets queued messages run before the focus is checked.
    input::Pump();
    EXPECT_TRUE(second->Focused());
    // Return moves the focus without toggling the box it leaves.
    EXPECT_FALSE(first->Checked());
}
