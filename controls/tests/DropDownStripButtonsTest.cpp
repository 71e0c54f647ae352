// The strip buttons' collections and the checked list.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/dropdown/DropDownButtons.h"
#include "controls/dropdown/DropDownStripButtons.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/rtl/Exceptions.h"

using controls::TDbgList;
using controls::TFooterButton;
using controls::TFooterButtons;
using controls::THeaderButton;
using controls::THeaderButtons;
using controls::TQuillButton;
using controls::TQuillButtonAppearance;
using controls::absDisabled;
using controls::absDown;
using controls::absExclusive;
using controls::tasCheck;

TEST(DropDownStripButtonsTest, CaptionEnabledAndWidthNotifyTheHeightAndPictureDoNot)
{
    THeaderButtons buttons(nullptr);
    int changes = 0;
    // Connected before the first Add, so the notification of the adding itself is counted.
    buttons.OnChange = [&](TObject*) { ++changes; };
    THeaderButton* b = buttons.Add();
    EXPECT_EQ(changes, 1);
    struct Case {
        const char* name;
        std::function<void()> change;
        int raised;
    };
    // The rows run in order on the same button: "same caption" raises nothing because the row
    // before it already set "OK".
    for (const Case& c : {Case{"caption", [&] { b->SetCaption("OK"); }, 1},
                          Case{"same caption", [&] { b->SetCaption("OK"); }, 0},
                          Case{"enabled", [&] { b->SetEnabled(false); }, 1},
                          Case{"width", [&] { b->SetWidth(40); }, 1},
                          Case{"height", [&] { b->SetHeight(40); }, 0},
                          Case{"picture", [&] { b->SetImageIndex(3); }, 0}}) {
        SCOPED_TRACE(c.name);
        // Counts start afresh, so raised is what this one change causes.
        changes = 0;
        c.change();
        EXPECT_EQ(changes, c.raised);
    }
}

TEST(DropDownStripButtonsTest, FooterButtonsCopyTheirModalResultAndOnlyFromTheirOwnClass)
{
    TFooterButtons footer(nullptr);
    TFooterButton* ok = footer.Add();
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    ok->SetHeight(18);
    TFooterButtons copy(nullptr);
    // Assign carries over the items with their own fields: caption, modal result and height.
    copy.Assign(&footer);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Items(0)->Caption(), "OK");
    EXPECT_EQ(copy.Items(0)->ModalResult(), mrOk);
    EXPECT_EQ(copy.Items(0)->Height(), 18);

    THeaderButtons header(nullptr);
    THeaderButton* h = header.Add();
    h->SetCaption("Keep");
    // ok is a footer button, and the header button refuses it with an exception instead of copying
    // the fields they share.
    EXPECT_THROW(h->Assign(ok), Exception) << "a footer button is not a header button's kind";
}

TEST(DropDownStripButtonsTest, TheCheckedListRaisesAtOrPastTheEnd)
{
    int a = 1, b = 2;
    TList source;
    source.Add(&a);
    source.Add(&b);
    TDbgList list;
    list.Add(&b);
    // Replaces the contents: the one entry added before is gone, so the count is 2 and not 3.
    list.AssignList(source);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItemsEx(1), &b);
    list.SetItemsEx(0, &b);
    EXPECT_EQ(list.Items(0), &b);
    try {
        (void)list.GetItemsEx(2);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Index out of bounds in list read access");
    }
    try {
        // An index equal to the count is already out of range; writing there does not append.
        list.SetItemsEx(2, &a);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Index out of bounds in list write access");
    }
}

namespace {

// Three buttons side by side on a shown form, all made with the same Look. Their clicks are logged
// by index in Clicks. TearDown deletes the form and with it the buttons while Look, a member, is
// still alive.
class QuillButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        for (int i = 0; i < 3; ++i) {
            Buttons[i] = new TQuillButton(Form, Look);
            Buttons[i]->SetParent(Form);
            // Lefts of 10, 50 and 90 with a width of 30, so the buttons do not overlap.
            Buttons[i]->SetBounds(10 + 40 * i, 10, 30, 22);
            Buttons[i]->OnClick = [this, i](TObject*) { Clicks.push_back(i); };
        }
        Form->Show();
    }
    void TearDown() override { delete Form; }
    void ClickOn(int i) { backend::input::Click(*Buttons[i], {5, 5}); }
    // The down states in button order, to compare a whole group at once.
    std::vector<bool> Downs() const { return {Buttons[0]->Down(), Buttons[1]->Down(), Buttons[2]->Down()}; }

    TQuillButtonAppearance Look;
    TForm* Form = nullptr;
    TQuillButton* Buttons[3] = {};
    std::vector<int> Clicks;
};

} // namespace

TEST_F(QuillButtonTest, AGroupKeepsOneButtonDownAndAllowAllUpLetsTheLastOneUp)
{
    // The same index other than 0 on all three makes them one group.
    for (TQuillButton* b : Buttons) b->SetGroupIndex(1);
    ClickOn(1);
    EXPECT_EQ(Downs(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Buttons[1]->State(), absExclusive);
    ClickOn(2);
    EXPECT_EQ(Downs(), (std::vector<bool>{false, false, true}));
    ClickOn(2);
    EXPECT_TRUE(Buttons[2]->Down()) << "without AllowAllUp the down button stays down";
    // Set on the first button, yet it is the third that may now go up: the setting holds for the
    // whole group.
    Buttons[0]->SetAllowAllUp(true);
    ClickOn(2);
    EXPECT_EQ(Downs(), (std::vector<bool>{false, false, false})) << "the group took the setting";
    // The second click on button 2 changed no state but was still reported.
    EXPECT_EQ(Clicks, (std::vector<int>{1, 2, 2, 2}));
}

TEST_F(QuillButtonTest, OnlyACheckButtonStaysDownOutsideAGroup)
{
    // With no group and no check style the request to go down is ignored.
    Buttons[0]->SetDown(true);
    EXPECT_FALSE(Buttons[0]->Down());
    Buttons[1]->SetStyle(tasCheck);
    ClickOn(1);
    EXPECT_TRUE(Buttons[1]->Down());
    EXPECT_EQ(Buttons[1]->State(), absDown);
    ClickOn(1);
    EXPECT_FALSE(Buttons[1]->Down());
    Buttons[1]->SetEnabled(false);
    // The disabled state is looked at once the button has been painted again.
    Form->Repaint();
    EXPECT_EQ(Buttons[1]->State(), absDisabled);
}

TEST_F(QuillButtonTest, KeysClickWithoutTheClickEventButWithTheModalResult)
{
    // The ampersand makes A the accelerator, which Alt+A uses below.
    Buttons[0]->SetCaption("&Apply");
    Buttons[0]->SetModalResult(mrRetry, nullptr);
    Buttons[1]->SetModalResult(mrOk, nullptr);
    Buttons[1]->SetTabStop(true);
    // Space goes to the focused button, here the second.
    Buttons[1]->SetFocus();
    backend::input::PressKey(*Form, VK_SPACE);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    // Cleared, so that the next result must come from the accelerator. It reaches the first button
    // although the second has the focus.
    Form->SetModalResult(mrNone);
    backend::input::PressKey(*Form, 'A', TShiftState{ssAlt});
    EXPECT_EQ(Form->ModalResult(), mrRetry) << "the caption's accelerator";
    // Neither key raised OnClick, while the mouse click below does.
    EXPECT_TRUE(Clicks.empty());
    ClickOn(1);
    EXPECT_EQ(Clicks, (std::vector<int>{1}));
}
