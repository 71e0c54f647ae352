// Buttons, check boxes, radio buttons, labels and the track bar.
#include "UiFixture.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/TabSet.h"

using namespace backend;

TEST_F(UiTest, EnterAndEscClickTheDefaultAndCancelButtons)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    auto* ok = new TButton(Form);
    ok->SetParent(Form);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = new TButton(Form);
    cancel->SetParent(Form);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    int okClicks = 0, cancelClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    cancel->OnClick = [&](TObject*) { ++cancelClicks; };
    Form->Show();
    edit->SetFocus();
    input::PressKey(*Form, VK_RETURN);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_EQ(edit->Text(), "") << "Enter taken by the default button makes no character";
    input::PressKey(*Form, VK_ESCAPE);
    EXPECT_EQ(cancelClicks, 1);
    // With the focus on another button, Enter clicks that one.
    cancel->SetFocus();
    input::PressKey(*Form, VK_RETURN);
    EXPECT_EQ(cancelClicks, 2);
    EXPECT_EQ(okClicks, 1);
    // Space clicks the focused button on release.
    input::PressKey(*Form, VK_SPACE);
    EXPECT_EQ(cancelClicks, 3);
}

TEST_F(UiTest, CheckBoxTogglesAndRadioButtonsExcludeEachOther)
{
    auto* check = new TCheckBox(Form);
    check->SetParent(Form);
    int clicks = 0;
    check->OnClick = [&](TObject*) { ++clicks; };
    auto* r1 = new TRadioButton(Form);
    r1->SetParent(Form);
    r1->SetTop(30);
    auto* r2 = new TRadioButton(Form);
    r2->SetParent(Form);
    r2->SetTop(60);
    Form->Show();
    input::Click(*check);
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(clicks, 1);
    check->SetAllowGrayed(true);
    input::Click(*check);
    input::Click(*check);
    EXPECT_EQ(check->State(), cbGrayed) << "checked, unchecked, grayed";
    EXPECT_EQ(clicks, 3);

    r1->SetChecked(true);
    input::Click(*r2);
    EXPECT_TRUE(r2->Checked());
    EXPECT_FALSE(r1->Checked());
    input::Click(*r2);
    EXPECT_TRUE(r2->Checked()) << "clicking a checked radio button keeps it checked";
}

TEST_F(UiTest, LabelAccessKeyFocusesItsControl)
{
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    label->SetCaption("&Name:");
    auto* first = new TEdit(Form);
    first->SetParent(Form);
    auto* target = new TEdit(Form);
    target->SetParent(Form);
    label->SetFocusControl(target);
    Form->Show();
    EXPECT_TRUE(first->Focused());
    input::PressKey(*Form, 'N', TShiftState{ssAlt});
    EXPECT_TRUE(target->Focused());
    EXPECT_EQ(target->Text(), "") << "the access key makes no character";
    EXPECT_GT(label->Width(), 0) << "the label sizes itself to its caption";
}

TEST_F(UiTest, TrackBarClampsAndMovesByLineAndPage)
{
    auto* bar = new TTrackBar(Form);
    bar->SetParent(Form);
    bar->SetRange(1, 21);
    bar->SetPageSize(5);
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    bar->SetPosition(11);
    EXPECT_EQ(changes, 1);
    bar->SetPosition(40);
    EXPECT_EQ(bar->Position(), 21) << "set it and take back the bar's value";
    bar->SetPosition(-3);
    EXPECT_EQ(bar->Position(), 1);
    bar->SetPosition(1);
    EXPECT_EQ(changes, 3) << "no change, no event";
    bar->SetMin(5);
    EXPECT_EQ(bar->Position(), 5);

    Form->Show();
    bar->SetFocus();
    input::PressKey(*Form, VK_RIGHT);
    EXPECT_EQ(bar->Position(), 6);
    input::PressKey(*Form, VK_NEXT);
    EXPECT_EQ(bar->Position(), 11);
    input::PressKey(*Form, VK_END);
    EXPECT_EQ(bar->Position(), 21);
    TRect thumb = bar->ThumbRect();
    input::HandleMouseDown(*bar, {thumb.Left + 5, thumb.Top + 5});
    input::HandleMouseMove(*bar, {8, thumb.Top + 5}, TShiftState{ssLeft});
    input::HandleMouseUp(*bar, {8, thumb.Top + 5});
    EXPECT_EQ(bar->Position(), 5) << "dragging the thumb to the start";
}

TEST_F(UiTest, AlignedControlsKeepTheirMarginsOnlyWhenAlignedWithMargins)
{
    Form->SetClientWidth(200);
    Form->SetClientHeight(100);
    auto add = [&](TAlign align, int size) {
        auto* p = new TPanel(Form);
        p->SetParent(Form);
        p->SetBounds(0, 0, size, size);
        p->SetAlign(align);
        return p;
    };
    TPanel* top = add(alTop, 20);
    TPanel* left = add(alLeft, 30);
    TPanel* right = add(alRight, 10);
    TPanel* client = add(alClient, 5);
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 20)) << "without the flag the margins are ignored";
    EXPECT_EQ(client->BoundsRect(), Rect(30, 20, 190, 100));

    EXPECT_EQ(top->Margins().Left(), 3) << "3 pixels on every side by default";
    top->SetAlignWithMargins(true);
    EXPECT_EQ(top->BoundsRect(), Rect(3, 3, 197, 23));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 26, 30, 100)) << "the rest starts below the top margin's bottom";

    left->Margins().SetBounds(1, 2, 4, 8);
    left->SetAlignWithMargins(true);
    EXPECT_EQ(left->BoundsRect(), Rect(1, 28, 31, 92)) << "a margin change realigns";
    right->SetAlignWithMargins(true);
    client->SetAlignWithMargins(true);
    EXPECT_EQ(right->BoundsRect(), Rect(187, 29, 197, 97));
    EXPECT_EQ(client->BoundsRect(), Rect(38, 29, 181, 97)) << "the client fills the rest less its own margins";

    TPanel copy(Form);
    copy.SetMargins(left->Margins());
    EXPECT_EQ(copy.Margins().Bottom(), 8);
}

// Tabs lie side by side, each sharing its left edge with the one before; a click picks the tab
// under it, and a click past the last tab picks none; a tab that does not exist has no place.
// The last of twenty thousand tabs, far past the window's edge, is still where the others end.
TEST_F(UiTest, TabSetTabsLieSideBySideAndAClickPicksTheOneUnderIt)
{
    auto* tabs = new TTabSet(Form);
    tabs->SetParent(Form);
    tabs->SetBounds(0, 0, 300, 21);
    for (const char* caption : {"Sheet1", "A much longer caption", "S3"}) tabs->Tabs().Add(caption);
    Form->Show();
    for (int k = 0; k + 1 < 3; ++k) EXPECT_EQ(tabs->TabRect(k).Right - 1, tabs->TabRect(k + 1).Left) << k;
    EXPECT_GT(tabs->TabRect(1).Width(), tabs->TabRect(2).Width());
    for (int k = 0; k < 3; ++k) {
        const TRect r = tabs->TabRect(k);
        EXPECT_EQ(tabs->TabAt((r.Left + r.Right) / 2, 5), k);
        input::Click(*tabs, {(r.Left + r.Right) / 2, 5});
        EXPECT_EQ(tabs->TabIndex(), k);
    }
    EXPECT_EQ(tabs->TabAt(tabs->TabRect(2).Right + 5, 5), -1);
    for (const int missing : {-1, 3}) EXPECT_TRUE(tabs->TabRect(missing).IsEmpty()) << missing;

    for (int k = 0; k < 20000; ++k) tabs->Tabs().Add("Sheet" + std::to_string(k + 4));
    const TRect last = tabs->TabRect(tabs->Tabs().Count() - 1);
    EXPECT_GT(last.Left, tabs->TabRect(2).Right);
    EXPECT_EQ(tabs->TabAt(last.Left + 1, 5), tabs->Tabs().Count() - 1);
    tabs->SetTabIndex(tabs->Tabs().Count() - 1);
    Form->Repaint();
    EXPECT_EQ(tabs->TabIndex(), tabs->Tabs().Count() - 1);
}

// A row on no form (a workbook kept off screen) has nothing to measure its captions in:
// a tab is selected all the same.
TEST_F(UiTest, TabSetOnNoFormSelectsATab)
{
    TTabSet tabs(nullptr);
    for (const char* caption : {"Sheet1", "Sheet2", "Sheet3"}) tabs.Tabs().Add(caption);
    tabs.SetBounds(0, 0, 60, 21);
    tabs.HandleNeeded();
    EXPECT_NO_THROW(tabs.SetTabIndex(2));
    EXPECT_EQ(tabs.TabIndex(), 2);
}

// A row of more tabs than fit: the tab selected is scrolled into view wherever it lies (the
// last, one left of the first shown, one far right), and the arrows at the right end scroll
// the row a tab at a time, each only while it has somewhere to go; a press on them picks no
// tab and reaches no handler of the row's. Tabs that fit have no arrows.
TEST_F(UiTest, TabSetScrollsTheSelectedTabIntoViewAndItsArrowsScrollTheRow)
{
    auto* tabs = new TTabSet(Form);
    tabs->SetParent(Form);
    tabs->SetBounds(0, 0, 300, 21);
    for (const char* caption : {"Sheet1", "Sheet2"}) tabs->Tabs().Add(caption);
    Form->Show();
    EXPECT_TRUE(tabs->ScrollLeftRect().IsEmpty());
    EXPECT_TRUE(tabs->ScrollRightRect().IsEmpty());
    for (int k = 3; k <= 300; ++k) tabs->Tabs().Add("Sheet" + std::to_string(k));
    ASSERT_FALSE(tabs->ScrollRightRect().IsEmpty());
    const auto inView = [&](int Index) {
        const TRect r = tabs->TabRect(Index);
        return !r.IsEmpty() && r.Left >= 0 && r.Right <= tabs->ScrollLeftRect().Left &&
               tabs->TabAt((r.Left + r.Right) / 2, 5) == Index;
    };
    for (const int selected : {299, 150, 0, 14, 13}) {
        tabs->SetTabIndex(selected);
        EXPECT_TRUE(inView(selected)) << selected << " shown from " << tabs->FirstIndex();
    }
    EXPECT_GT(tabs->FirstIndex(), 0) << "tab 14 lies past the right edge of a row shown from 0";

    int pressesSeen = 0;
    tabs->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++pressesSeen; };
    const auto press = [&](const TRect& Arrow) { input::Click(*tabs, {(Arrow.Left + Arrow.Right) / 2, 10}); };
    tabs->SetTabIndex(0);
    press(tabs->ScrollLeftRect());
    EXPECT_EQ(tabs->FirstIndex(), 0) << "the row scrolled left of its first tab";
    press(tabs->ScrollRightRect());
    press(tabs->ScrollRightRect());
    EXPECT_EQ(tabs->FirstIndex(), 2);
    EXPECT_TRUE(tabs->TabRect(1).IsEmpty()) << "a tab scrolled off to the left still has a place";
    press(tabs->ScrollLeftRect());
    EXPECT_EQ(tabs->FirstIndex(), 1);
    EXPECT_EQ(tabs->TabIndex(), 0) << "a press on an arrow picked a tab";
    EXPECT_EQ(pressesSeen, 0) << "a press on an arrow went on to the row's handler";
    tabs->SetTabIndex(299);
    const int last = tabs->FirstIndex();
    press(tabs->ScrollRightRect());
    EXPECT_EQ(tabs->FirstIndex(), last) << "the row scrolled past its last tab";
    Form->Repaint();
}
