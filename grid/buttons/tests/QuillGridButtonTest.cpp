// The grid button driven by mouse input: states, clicks, groups, the drop-down
// part, the action link, and the property rules.
#include "ButtonsFixture.h"

#include "grid/buttons/QuillGridButton.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "render/QuillStyleIF.h"

using namespace backend;

namespace {

// Plays mouse, keyboard and action changes against live buttons and checks state, group and link
// afterwards. Every button made by AddButton is 40 x 22, belongs to the form and records its
// sender in one shared list, so a test can see both how often and by which button a click was
// raised. Some states settle only while painting, so tests take a throwaway snapshot before
// reading those.
class GridButtonTest : public ButtonsTest {
protected:
    TQuillGridButton* AddButton(int Left, int Group = 0)
    {
        auto* button = new TQuillGridButton(Form.get());
        button->SetParent(Form.get());
        button->SetBounds(Left, 10, 40, 22);
        button->SetGroupIndex(Group);
        button->OnClick = [this](TObject* Sender) { Clicks.push_back(Sender); };
        return button;
    }
    std::vector<TObject*> Clicks;
};

} // namespace

TEST_F(GridButtonTest, MouseMovesThroughHotDownAndUpAndClicksOnce)
{
    TQuillGridButton* button = AddButton(10);
    input::HandleMouseMove(*button, {5, 5});
    EXPECT_TRUE(button->MouseInControl());
    // Being hot is a flag of its own; State() stays bsUp until a press.
    EXPECT_EQ(button->State(), bsUp);

    input::HandleMouseDown(*button, {5, 5});
    EXPECT_EQ(button->State(), bsDown);
    // Dragging out shows the button up; back in, down again.
    input::HandleMouseMove(*button, {80, 5}, {ssLeft});
    EXPECT_EQ(button->State(), bsUp);
    input::HandleMouseMove(*button, {5, 5}, {ssLeft});
    EXPECT_EQ(button->State(), bsDown);
    input::HandleMouseUp(*button, {5, 5});
    EXPECT_EQ(button->State(), bsUp);
    EXPECT_EQ(Clicks, std::vector<TObject*>{button});
    // A plain button never stays down.
    EXPECT_FALSE(button->Down());
}

TEST_F(GridButtonTest, ReleaseOutsideAndDisabledButtonsDoNotClick)
{
    TQuillGridButton* button = AddButton(10);
    input::HandleMouseDown(*button, {5, 5});
    // The button is 40 wide, so x 80 is outside and the release ends the press without a click.
    input::HandleMouseUp(*button, {80, 5});
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(button->State(), bsUp);

    button->SetEnabled(false);
    input::Click(*button, {5, 5});
    EXPECT_TRUE(Clicks.empty());
    EXPECT_FALSE(button->MouseInControl());
    // The picture is not used. Taking it forces a paint, and only the paint turns the state to
    // bsDisabled.
    Snapshot({0, 0, 1, 1});
    EXPECT_EQ(button->State(), bsDisabled);
}

TEST_F(GridButtonTest, DoubleClicksFireOnlyWhileDown)
{
    TQuillGridButton* button = AddButton(10, 1);
    int doubles = 0;
    button->OnDblClick = [&](TObject*) { ++doubles; };
    input::DoubleClick(*button, {5, 5});
    // The first click put the grouped button down, so the second press is a double click of a down button.
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(doubles, 1);

    TQuillGridButton* plain = AddButton(60);
    plain->OnDblClick = [&](TObject*) { ++doubles; };
    input::DoubleClick(*plain, {5, 5});
    // A plain button is up again after its first click, so the second press finds nothing down and
    // the count stays at 1.
    EXPECT_EQ(doubles, 1);
}

TEST_F(GridButtonTest, CheckStyleButtonTogglesOnEveryClick)
{
    TQuillGridButton* button = AddButton(10);
    button->SetStyle(tasCheck);
    input::Click(*button, {5, 5});
    EXPECT_TRUE(button->Down());
    // The paint is what makes a checked button report bsDown.
    Snapshot({0, 0, 1, 1});
    EXPECT_EQ(button->State(), bsDown);
    input::Click(*button, {5, 5});
    EXPECT_FALSE(button->Down());
    // A press released outside is no click and keeps the state.
    input::HandleMouseDown(*button, {5, 5});
    input::HandleMouseUp(*button, {80, 5});
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(Clicks.size(), 2u);
}

TEST_F(GridButtonTest, GroupKeepsOneButtonDown)
{
    TQuillGridButton* first = AddButton(10, 1);
    TQuillGridButton* second = AddButton(60, 1);
    // A separate group number under the same parent, to show that groups do not disturb each
    // other.
    TQuillGridButton* other = AddButton(110, 2);
    input::Click(*first, {5, 5});
    input::Click(*other, {5, 5});
    EXPECT_TRUE(first->Down());
    EXPECT_TRUE(other->Down());

    // Down without AllowAllUp cannot be lifted, neither by the property nor by a click.
    first->SetDown(false);
    EXPECT_TRUE(first->Down());
    input::Click(*first, {5, 5});
    EXPECT_TRUE(first->Down());
    // A held group button rests in bsExclusive, not in the bsDown of a running press.
    EXPECT_EQ(first->State(), bsExclusive);

    input::Click(*second, {5, 5});
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down());
    EXPECT_EQ(first->State(), bsUp);
    EXPECT_TRUE(other->Down());
}

TEST_F(GridButtonTest, AllowAllUpSpreadsThroughTheGroupAndLetsTheDownButtonRise)
{
    TQuillGridButton* first = AddButton(10, 1);
    TQuillGridButton* second = AddButton(60, 1);
    // Set on one button only; the other must pick it up through the group.
    second->SetAllowAllUp(true);
    EXPECT_TRUE(first->AllowAllUp());
    input::Click(*first, {5, 5});
    // The first click puts the button down and the second lifts it, which a group without
    // AllowAllUp refuses.
    input::Click(*first, {5, 5});
    EXPECT_FALSE(first->Down());
    EXPECT_FALSE(second->Down());
}

TEST_F(GridButtonTest, DropDownPartFiresApartFromTheButton)
{
    TQuillGridButton* button = AddButton(10);
    button->SetDropDownButton(true);
    int dropDowns = 0;
    button->OnDropDown = [&](TObject*) { ++dropDowns; };
    auto* menu = new TPopupMenu(Form.get());
    button->SetDropDownMenu(menu);

    // The menu that drops runs until it is dismissed.
    Application->OnIdle = [&](TObject*, bool&) { input::PressKey(*Form, VK_ESCAPE); };
    // The drop-down part is the last 12 of 40 pixels, x 28 to 39, so 35 hits it and the 5 used
    // further down hits the button proper.
    input::Click(*button, {35, 5});
    // The handler must go before the test ends, since it would keep sending Escape and refers to
    // this test's form.
    Application->OnIdle = nullptr;
    EXPECT_EQ(dropDowns, 1);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(button->State(), bsUp);
    // The menu opens at the button's lower left corner, in screen coordinates.
    EXPECT_EQ(menu->PopupPoint(), button->ClientToScreen({0, button->Height()}));

    input::Click(*button, {5, 5});
    EXPECT_EQ(dropDowns, 1);
    EXPECT_EQ(Clicks.size(), 1u);

    delete menu;
    // The button does not own the menu, so it has to drop its pointer when the menu is destroyed.
    EXPECT_EQ(button->DropDownMenu(), nullptr);
}

TEST_F(GridButtonTest, ActionLinkCarriesCaptionEnabledHintAndRunsTheAction)
{
    TQuillGridButton* button = AddButton(10);
    // An OnClick handler takes precedence over the action, so it is removed to let the click reach
    // the action.
    button->OnClick = nullptr;
    grid::TGridAction action(nullptr);
    action.SetCaption("Find");
    action.SetHint("Find next");
    int executed = 0;
    action.OnExecute = [&](TObject*) { ++executed; };
    button->SetAction(&action);
    EXPECT_EQ(button->Caption(), "Find");
    EXPECT_EQ(button->Hint(), "Find next");

    action.SetCaption("Next");
    action.SetEnabled(false);
    action.SetHint("Go on");
    EXPECT_EQ(button->Caption(), "Next");
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(button->Hint(), "Go on");

    action.SetEnabled(true);
    input::Click(*button, {5, 5});
    EXPECT_EQ(executed, 1);

    // A caption changed on the button itself no longer follows the action.
    button->SetCaption("Own");
    action.SetCaption("Later");
    EXPECT_EQ(button->Caption(), "Own");
}

TEST_F(GridButtonTest, ActionCheckedStateFollowsOnlyForGroupedAllowAllUpButtons)
{
    TQuillGridButton* button = AddButton(10, 3);
    grid::TGridAction action(nullptr);
    // The group numbers must agree before linking, since the checked state follows only a button
    // whose group matches its action.
    action.SetGroupIndex(3);
    button->SetAction(&action);
    action.SetChecked(true);
    EXPECT_FALSE(button->Down()) << "AllowAllUp is off";

    // The action goes back to unchecked so that the next call is a real change, now with
    // AllowAllUp on.
    action.SetChecked(false);
    button->SetAllowAllUp(true);
    action.SetChecked(true);
    EXPECT_TRUE(button->Down());
    EXPECT_TRUE(button->ActionLink()->IsGroupIndexLinked());

    // Another button of the group going down unchecks the action.
    TQuillGridButton* other = AddButton(60, 3);
    // The change runs the other way here: the group lifts the linked button, and that has to reach
    // the action.
    other->SetDown(true);
    EXPECT_FALSE(button->Down());
    EXPECT_FALSE(action.Checked());
}

TEST_F(GridButtonTest, ActionGoneLeavesTheButtonUnlinked)
{
    TQuillGridButton* button = AddButton(10);
    auto action = std::make_unique<grid::TGridAction>(nullptr);
    button->SetAction(action.get());
    action.reset();
    EXPECT_EQ(button->Action(), nullptr);
    button->OnClick = nullptr;
    // With neither handler nor action left, the click has nothing to run; the test passes if it
    // returns normally.
    input::Click(*button, {5, 5});
}

TEST_F(GridButtonTest, LooksApplyTheirPresetAndIgnoreUnknownNumbers)
{
    TQuillGridButton* button = AddButton(10);
    // Border and flatness are changed first to show that a preset overwrites them. Look 0 is also
    // the initial value, so setting it must apply the colours even though the number does not
    // change.
    button->SetBorderColor(clRed);
    button->SetFlat(false);
    button->SetLook(0);
    EXPECT_TRUE(button->Rounded());
    EXPECT_TRUE(button->Flat());
    EXPECT_EQ(button->BorderColor(), clNone);
    EXPECT_EQ(button->Color(), 0xEDF1F1);
    EXPECT_EQ(button->BorderDownColor(), 0xAF987A);

    button->SetLook(6);
    EXPECT_FALSE(button->Rounded());
    EXPECT_EQ(button->ColorCheckedTo(), 0x9CDDED);
    button->SetLook(7);
    button->SetLook(-1);
    // Numbers just outside 0 to 6 leave both the look and its colours as they were.
    EXPECT_EQ(button->Look(), 6);
    EXPECT_EQ(button->ColorHot(), 0xA8F0FD);
}

TEST_F(GridButtonTest, ThemeAdaptationFollowsTheDesktopColourScheme)
{
    TQuillGridButton* button = AddButton(10);
    button->SetAutoThemeAdapt(true);
    EXPECT_EQ(button->Look(), 1) << "no theme library";

    std::string scheme;
    // The probe reads scheme by reference, so assigning a new name is enough to change what the
    // next theme message finds.
    render::SetThemeLibraryProbeForTesting(
        [&] { return std::optional<render::TThemeLibraryState>({true, scheme}); });
    const std::pair<const char*, int> cases[] = {{"Royale", 1}, {"NormalColor", 2}, {"HomeStead", 3}, {"Metallic", 4}};
    for (const auto& [name, look] : cases) {
        scheme = name;
        // The theme-change message makes the button look again.
        button->Perform(WM_THEMECHANGED);
        EXPECT_EQ(button->Look(), look) << name;
    }
    button->SetAutoThemeAdapt(false);
    scheme = "NormalColor";
    button->Perform(WM_THEMECHANGED);
    // The look stays at 4 from the last case; following NormalColor would have made it 2.
    EXPECT_EQ(button->Look(), 4);
    // The probe refers to a local string, so it must be removed before the test returns.
    render::SetThemeLibraryProbeForTesting(nullptr);
}

TEST_F(GridButtonTest, AcceleratorClicksAnEnabledButton)
{
    TQuillGridButton* button = AddButton(10);
    button->SetCaption("&Find");
    // Alt+F matches the letter after the ampersand and raises the same OnClick as the mouse.
    input::PressKey(*Form, 'F', {ssAlt});
    EXPECT_EQ(Clicks.size(), 1u);
    button->SetEnabled(false);
    input::PressKey(*Form, 'F', {ssAlt});
    EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(GridButtonTest, ConstructorDefaults)
{
    TQuillGridButton button(nullptr);
    EXPECT_EQ(button.Width(), 23);
    EXPECT_EQ(button.Height(), 22);
    EXPECT_EQ(button.Color(), clBtnFace);
    EXPECT_EQ(button.ColorHot(), 0xCAC7C7);
    EXPECT_EQ(button.ColorChecked(), 0x808080);
    EXPECT_TRUE(button.Flat());
    EXPECT_TRUE(button.Shaded());
    EXPECT_EQ(button.Margin(), -1);
    EXPECT_EQ(button.Spacing(), 4);
    EXPECT_FALSE(button.ControlStyle().Contains(csClickEvents));
    // Anything below -1 is dropped rather than clamped; the value happens to be -1 before and
    // after.
    button.SetMargin(-5);
    EXPECT_EQ(button.Margin(), -1);
}

TEST_F(GridButtonTest, GlyphMakesGreyDisabledGlyphOnlyWhenNoneIsSet)
{
    TBitmap glyph(2, 1);
    glyph.Canvas()->SetPixels(0, 0, RGB(30, 60, 90));
    glyph.Canvas()->SetPixels(1, 0, RGB(255, 255, 254));
    TQuillGridButton button(nullptr);
    button.SetGlyph(glyph);
    // (30 + 60 + 90) / 3 = 60, halved and lifted: 126; (764 / 3 rounded = 255) / 2 + 96 = 223.
    EXPECT_EQ(ColorToRGB(button.GlyphDisabled().Canvas()->Pixels(0, 0)), RGB(126, 126, 126));
    EXPECT_EQ(ColorToRGB(button.GlyphDisabled().Canvas()->Pixels(1, 0)), RGB(223, 223, 223));

    TBitmap own(1, 1);
    own.Canvas()->SetPixels(0, 0, clRed);
    TQuillGridButton keeps(nullptr);
    // The order matters: with a disabled glyph already set, SetGlyph must not replace it by the
    // grey copy.
    keeps.SetGlyphDisabled(own);
    keeps.SetGlyph(glyph);
    EXPECT_EQ(ColorToRGB(keeps.GlyphDisabled().Canvas()->Pixels(0, 0)), ColorToRGB(clRed));
}

TEST_F(GridButtonTest, ShadeIsAGreySilhouetteOfTheGlyph)
{
    TBitmap glyph(2, 2);
    glyph.Canvas()->Brush()->SetColor(clLime);
    glyph.Canvas()->FillRect({0, 0, 2, 2});
    // One pixel differs from the lime around it. That pixel turns mid grey whatever its own
    // colour, and the lime turns white.
    glyph.Canvas()->SetPixels(1, 0, clBlue);
    TQuillGridButton button(nullptr);
    button.SetGlyph(glyph);
    button.SetShaded(true);
    TBitmap shade;
    // GlyphShade hands out a const bitmap, so the pixels are read from a copy.
    shade.Assign(&button.GlyphShade());
    EXPECT_EQ(ColorToRGB(shade.Canvas()->Pixels(1, 0)), RGB(128, 128, 128));
    EXPECT_EQ(ColorToRGB(shade.Canvas()->Pixels(0, 1)), ColorToRGB(clWhite));
}
