// The combo box: its label at every position and in step with the combo,
// focus colours, button width, list width, list notifications, the flat
// look's colours, and the rendered looks.
#include <string>

#include "EditorsFixture.h"
#include "grid/editcontrols/SarnComboBox.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsObjects.h"
#include "testsupport/GoldenImage.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Screen.h"

using namespace backend;

namespace {

// The popup form holding the dropped list, or null.
TCustomForm* DroppedListForm(const TCustomForm& owner)
{
    // The first other visible form is taken without checking what it is, so a test using this must
    // keep further forms hidden.
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
        TCustomForm* form = Screen->Forms(i);
        if (form != &owner && form->Visible()) return form;
    }
    return nullptr;
}

} // namespace

// The expected places are worked out from the combo's bounds, the margin and the label's measured
// size, so the test does not depend on the font's metrics.
TEST_F(EditorsTest, ComboLabelStandsAtEachPosition)
{
    auto* combo = Add<TSarnComboBox>(120, 80, 121, 21);
    combo->SetLabelCaption("Country");
    TLabel& label = *combo->ComboLabel();
    // Sharing the combo's parent puts both in the same coordinates, which the sums below rely on.
    EXPECT_EQ(label.Parent(), Form);
    EXPECT_EQ(label.FocusControl(), combo);
    const int L = 120, T = 80, W = 121, H = 21, M = combo->LabelMargin();
    ASSERT_EQ(M, 4);
    const int lw = label.Width(), lh = label.Height();
    struct Case {
        TLabelPosition position;
        const char* name;
        // Top comes before left here, the other way round from SetBounds.
        int top, left;
    };
    // With a label 13 high, lpLeftCenter expects a top of 80 + (21 - 13) / 2 = 84. lpRightTop
    // expects a left of 120 + 121 + 4 = 245 whatever the label's size.
    const Case cases[] = {
        {lpLeftTop, "lpLeftTop", T, L - lw - M},
        {lpLeftCenter, "lpLeftCenter", T + (H - lh) / 2, L - lw - M},
        {lpLeftBottom, "lpLeftBottom", T + H - lh, L - lw - M},
        {lpTopLeft, "lpTopLeft", T - lh - M, L},
        {lpBottomLeft, "lpBottomLeft", T + H + M, L},
        {lpLeftTopLeft, "lpLeftTopLeft", T, L - M},
        {lpLeftCenterLeft, "lpLeftCenterLeft", T + (H - lh) / 2, L - M},
        {lpLeftBottomLeft, "lpLeftBottomLeft", T + H - lh, L - M},
        {lpTopCenter, "lpTopCenter", T - lh - M, L + (W - lw) / 2},
        {lpBottomCenter, "lpBottomCenter", T + H + M, L + (W - lw) / 2},
        {lpRightTop, "lpRightTop", T, L + W + M},
        {lpRightCenter, "lpRightCenter", T + (H - lh) / 2, L + W + M},
        {lpRighBottom, "lpRighBottom", T + H - lh, L + W + M},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        combo->SetLabelPosition(c.position);
        EXPECT_EQ(label.Top(), c.top);
        EXPECT_EQ(label.Left(), c.left);
    }

    // A centred label wider than the combo sticks out on both sides; halves round towards zero.
    combo->SetLabelCaption("A caption much wider than the combo box is");
    combo->SetLabelPosition(lpTopCenter);
    ASSERT_GT(label.Width(), W);
    // For a label 222 wide, (121 - 222) / 2 is -50 and the left 70; rounding down would give 69.
    EXPECT_EQ(label.Left(), L + (W - label.Width()) / 2);
    EXPECT_LT(label.Left(), L);

    // The label moves with the combo and with a new margin.
    combo->SetLabelPosition(lpBottomLeft);
    // Neither the margin nor the move is followed by another SetLabelPosition, so the label has to
    // place itself after each.
    combo->SetLabelMargin(2);
    combo->SetBounds(30, 20, 121, 21);
    EXPECT_EQ(label.Top(), 20 + 21 + 2);
    EXPECT_EQ(label.Left(), 30);
}

TEST_F(EditorsTest, ComboLabelFollowsVisibilityEnabledStateAndFocus)
{
    auto* combo = Add<TSarnComboBox>(120, 80, 121, 21);
    combo->SetLabelCaption("Country");
    TLabel& label = *combo->ComboLabel();
    combo->SetVisible(false);
    EXPECT_FALSE(label.Visible());
    combo->SetVisible(true);
    EXPECT_TRUE(label.Visible());
    combo->SetEnabled(false);
    EXPECT_FALSE(label.Enabled());
    // The setting must act at once on a combo that is already disabled, without waiting for the
    // next change of its state.
    combo->SetLabelAlwaysEnabled(true);
    EXPECT_TRUE(label.Enabled());
    combo->SetEnabled(true);
    // Taken back while the combo is enabled, so the following round trip shows the label no longer
    // stuck in either state.
    combo->SetLabelAlwaysEnabled(false);
    combo->SetEnabled(false);
    combo->SetEnabled(true);
    EXPECT_TRUE(label.Enabled());

    combo->SetFocusLabel(true);
    // The form has to be shown before a control on it can take the focus.
    Form->Show();
    combo->SetFocus();
    EXPECT_TRUE(label.Font().Style().Contains(fsBold));
    Other->SetFocus();
    EXPECT_FALSE(label.Font().Style().Contains(fsBold));

    // Counted before the delete: the combo and its label are both children of the form, hence two
    // fewer afterwards.
    const int controls = Form->ControlCount();
    delete combo;
    EXPECT_EQ(Form->ControlCount(), controls - 2) << "the label goes with the combo";
}

TEST_F(EditorsTest, ComboFocusColourComesAndGoes)
{
    // Both passes expect the same colours, so a combo made in code must remember its own colour
    // even if Init was never called.
    for (bool initialised : {true, false}) {
        SCOPED_TRACE(initialised ? "after Init" : "made in code without Init");
        auto* combo = Add<TSarnComboBox>(120, 80, 121, 21);
        combo->SetColor(clWhite);
        combo->SetFocusColor(clRed);
        if (initialised) combo->Init();
        Form->Show();
        combo->SetFocus();
        EXPECT_EQ(combo->Color(), clRed);
        Other->SetFocus();
        EXPECT_EQ(combo->Color(), clWhite);
        // Deleted so that the second pass starts with a new combo and no remembered colour.
        delete combo;
    }
}

TEST_F(EditorsTest, ComboWithAutoFocusTakesTheFocusWhenTheMouseEnters)
{
    // The plain combo is the counterpart: the same mouse move over it must leave the focus where
    // it was.
    auto* plain = Add<TSarnComboBox>(120, 40, 121, 21);
    auto* autoFocus = Add<TSarnComboBox>(120, 80, 121, 21);
    autoFocus->SetAutoFocus(true);
    Form->Show();
    Other->SetFocus();
    input::HandleMouseMove(*plain, {5, 5});
    EXPECT_TRUE(Other->Focused());
    input::HandleMouseMove(*autoFocus, {5, 5});
    EXPECT_TRUE(autoFocus->Focused());
}

TEST_F(EditorsTest, ComboButtonWidthTakesOnly14To32)
{
    auto* combo = Add<TSarnComboBox>(120, 80, 121, 21);
    EXPECT_EQ(combo->ButtonWidth(), 19);
    const int clientAt19 = combo->ClientWidth();
    struct Case {
        int value, expected;
    };
    // The order matters. A refused width keeps the one before it and is not moved to the nearest
    // bound, so 13 and 33 must come while the width is still 19; after 14 they would leave 14.
    for (const Case c : {Case{13, 19}, Case{33, 19}, Case{14, 14}, Case{32, 32}}) {
        SCOPED_TRACE(c.value);
        combo->SetButtonWidth(c.value);
        EXPECT_EQ(combo->ButtonWidth(), c.expected);
        // A button of 32 takes 13 pixels from the text area, one of 14 gives 5 back.
        EXPECT_EQ(combo->ClientWidth(), clientAt19 - (c.expected - 19)) << "the text area gives way to the button";
    }
}

TEST_F(EditorsTest, ComboDropWidthAndListNotifications)
{
    auto* combo = Add<TSarnComboBox>(120, 80, 121, 21);
    for (const char* s : {"Belgium", "Canada"}) combo->Items().Add(s);
    int dropUps = 0;
    combo->OnDropUp = [&](TObject*) { ++dropUps; };
    Form->Show();

    combo->SetDroppedDown(true);
    // Asserted, as the next line dereferences the form.
    ASSERT_NE(DroppedListForm(*Form), nullptr);
    EXPECT_EQ(DroppedListForm(*Form)->Width(), 121) << "no drop width: as wide as the combo";
    EXPECT_EQ(dropUps, 0) << "opening fires nothing";
    combo->SetDroppedDown(false);
    EXPECT_EQ(dropUps, 1);
    input::Pump();

    combo->SetDropWidth(300);
    combo->SetDroppedDown(true);
    EXPECT_EQ(DroppedListForm(*Form)->Width(), 300);
    combo->SetDroppedDown(false);
    input::Pump();

    // Set after 300 was in use, so this checks that the wide list is undone and not just the
    // starting state.
    combo->SetDropWidth(0);
    combo->SetDroppedDown(true);
    EXPECT_EQ(DroppedListForm(*Form)->Width(), 121) << "0 gives the combo's width back";
    combo->SetDroppedDown(false);
    // Three openings and three closings so far, one event for each closing.
    EXPECT_EQ(dropUps, 3);
    input::Pump();

    // A width loaded with the combo applies once loading ends.
    auto* loaded = new TSarnComboBox(nullptr);
    // Loading begins before the width is set, so the width arrives in the state it would have when
    // read with a form.
    loaded->BeginLoading();
    loaded->SetParent(Form);
    loaded->SetBounds(120, 120, 121, 21);
    loaded->SetDropWidth(250);
    loaded->EndLoading();
    loaded->SetDroppedDown(true);
    EXPECT_EQ(DroppedListForm(*Form)->Width(), 250);
    loaded->SetDroppedDown(false);
    input::Pump();
    // Made without an owner, so the test frees it itself, while its parent form still exists.
    delete loaded;
}

TEST_F(EditorsTest, ComboSelectItemAndFlatColours)
{
    auto* combo = Add<TSarnComboBox>(120, 80, 121, 21);
    for (const char* s : {"Belgium", "Canada"}) combo->Items().Add(s);
    combo->SelectItem("Canada");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->SelectItem("Chile");
    EXPECT_EQ(combo->ItemIndex(), 1) << "a text not in the list changes nothing";

    // Set before the combo turns flat, so that there is a parent colour other than the default to
    // take over.
    Form->SetColor(clSilver);
    combo->SetFlat(true);
    EXPECT_EQ(combo->Color(), clSilver) << "a flat combo takes its parent's colour";
    // A colour set on a flat combo holds while it is enabled; disabling shows the parent's colour
    // without losing this one.
    combo->SetColor(clYellow);
    combo->SetEnabled(false);
    EXPECT_EQ(combo->Color(), clSilver);
    combo->SetEnabled(true);
    EXPECT_EQ(combo->Color(), clYellow) << "enabling brings back the colour it had";
    combo->SetFlat(false);
    // Leaving the flat look gives the window colour, not the yellow set while flat.
    EXPECT_EQ(combo->Color(), clWindow);
}

// One picture holds all the looks, so a change to any position, caption or colour here also needs
// a new stored image.
TEST_F(EditorsTest, ComboLooks)
{
    auto add = [&](int left, int top, const char* caption) {
        auto* combo = Add<TSarnComboBox>(left, top, 150, 21);
        combo->SetLabelPosition(lpTopLeft);
        combo->SetLabelMargin(2);
        combo->SetLabelCaption(caption);
        combo->SetText(caption);
        return combo;
    };
    // The fixture's edit spans 10 to 31 from the top and would overlap the first combo, which
    // starts at 25.
    Other->SetVisible(false);
    add(10, 25, "Platform look");
    add(190, 25, "Flat")->SetFlat(true);
    auto* line = add(10, 80, "Flat with line");
    line->SetFlat(true);
    line->SetFlatLineColor(clBlue);
    add(190, 80, "Border colour")->SetBorderColor(clGreen);
    auto* button = add(10, 135, "Button colours");
    button->SetButtonColor(clNavy);
    button->SetButtonTextColor(clWhite);
    button->SetButtonBorderColor(clBlack);
    auto* disabled = add(190, 135, "Flat, disabled");
    disabled->SetFlat(true);
    disabled->SetEnabled(false);
    auto* focused = add(10, 190, "Focused");
    focused->SetFocusColor(clInfoBk);
    focused->SetFocusBorderColor(clRed);
    focused->SetFocusLabel(true);
    // Without this, taking the focus could select the text and put the selection's colours into
    // the picture.
    focused->SetAutoSelect(false);
    Form->Show();
    // Focused last, after the form is shown, since the focus colours and the bold label appear
    // only on the combo holding the focus.
    focused->SetFocus();
    // Lets pending painting finish before the surface is compared.
    input::Pump();
    testsupport::ExpectMatchesGolden(Form->Surface(), "sarn-combo-boxes");
}
