// Forms and the application: running and closing, hints, cursors, owner-drawn
// menu items and animated pictures.
#include "UiFixture.h"

#include "platform/graphics/GifImage.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Menus.h"

using namespace backend;

namespace {
class TMainWindow : public TForm {
public:
    // The handler is attached in the constructor so that it is in place when the application
    // raises OnCreate during CreateForm.
    explicit TMainWindow(TComponent* owner) : TForm(owner) { OnCreate = [this](TObject*) { Created = true; }; }
    bool Created = false;
};
} // namespace

TEST_F(UiTest, RunEndsWhenTheMainFormClosesAndCloseQueryCanRefuse)
{
    TMainWindow* main = nullptr;
    // CreateForm fills in the pointer, and the first form made this way becomes the application's
    // main form.
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    EXPECT_TRUE(main->Created) << "OnCreate runs when the form is created";
    int queries = 0;
    // The counter goes up before it is compared: the first query gives 1 > 1 and refuses, the
    // second 2 > 1 and allows the close.
    main->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries > 1; };
    int step = 0;
    // Run does not return until the application ends, so the closing has to come from inside its
    // loop, one attempt for each idle call.
    Application->OnIdle = [&](TObject*, bool& done) {
        ++step;
        main->Close();
        done = false; // did something: look at the queue again before waiting
    };
    Application->Run();
    EXPECT_EQ(queries, 2) << "the first close was refused";
    EXPECT_TRUE(Application->Terminated());
    // The form still exists after Run and is deleted here; the application must then forget it and
    // not keep a dangling pointer.
    delete main;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(UiTest, CaptionChangesReachTheHostWindowTitle)
{
    Form->SetCaption("First");
    Form->Show();
    auto* window = dynamic_cast<THeadlessWindow*>(Form->NativeWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Params().Caption, "First");
    // The caption set before Show went in when the window was made; this one must be handed on to
    // a window that already exists.
    Form->SetCaption("Corvanta Vistra - Markerfile: a.csv");
    EXPECT_EQ(window->Params().Caption, "Corvanta Vistra - Markerfile: a.csv");
}

TEST_F(UiTest, DialogShownFromAFormBelongsToItButOtherWindowsDoNot)
{
    Form->Show();
    struct TCase {
        TFormBorderStyle Style;
        bool BelongsToOpener;
    } cases[] = {{bsDialog, true}, {bsSizeable, false}, {bsToolWindow, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Style));
        // The form has no owner component, so a dialog owner found below can only come from the
        // form that was active when it was shown.
        TForm other(nullptr);
        other.SetBorderStyle(c.Style);
        other.Show();
        auto& window = dynamic_cast<THeadlessWindow&>(*other.NativeWindow());
        EXPECT_EQ(window.DialogOwner(), c.BelongsToOpener ? Form->NativeWindow() : nullptr);
        other.Hide();
        // Makes the first form active again, so that the next case also opens from it.
        ui::ActivateForm(Form);
    }
}

TEST_F(UiTest, HostWindowFollowsMovesAndKeepsTheMinimumSizeOnly)
{
    Form->Constraints().SetMinWidth(300);
    Form->Show();
    auto* window = dynamic_cast<THeadlessWindow*>(Form->NativeWindow());
    ASSERT_NE(window, nullptr);
    // The constraint limits the whole form while the host window's bounds leave out the frame. The
    // difference is taken off the 300 before the two are compared.
    int frameWidth = Form->Width() - window->Params().Bounds.Width();
    EXPECT_EQ(window->MinSize().X, 300 - frameWidth) << "the constraint, not the first size, is the minimum";
    // No minimum height was set, so none may be passed on, not even the form's present height.
    EXPECT_EQ(window->MinSize().Y, 0);
    int leftBefore = window->Params().Bounds.Left;
    // Left changes while width and height stay, so a host window updated only on a change of size
    // would miss this.
    Form->SetLeft(Form->Left() + 50);
    EXPECT_EQ(window->Params().Bounds.Left, leftBefore + 50) << "a move alone reaches the host window";
}

TEST_F(UiTest, CloseActionsHideOrFreeASecondaryForm)
{
    // Made with new because caFree lets the form delete itself; the pointer must not be used after
    // the pump below.
    auto* other = new TForm(nullptr);
    other->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    bool destroyed = false;
    other->OnDestroy = [&](TObject*) { destroyed = true; };
    other->Show();
    other->Close();
    // Close hides the form at once, while the freeing waits until the messages are pumped.
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(destroyed) << "freed only after the messages being handled";
    input::Pump();
    EXPECT_TRUE(destroyed);
}

TEST_F(UiTest, HintShowsAfterThePauseAndGoesOnAPress)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetHint("Type a latitude");
    edit->SetShowHint(true);
    Form->Show();
    input::HandleMouseMove(*edit, {5, 5});
    // One millisecond short of the pause nothing may show yet; the single step below then
    // completes the pause exactly.
    input::AdvanceTime(Application->HintPause() - 1);
    // The hint window may not have been created at this point, so a null pointer is as good as a
    // hidden window.
    EXPECT_TRUE(!Application->HintWindow() || !Application->HintWindow()->Visible());
    input::AdvanceTime(1);
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_TRUE(Application->HintWindow()->Visible());
    EXPECT_EQ(Application->HintWindow()->Caption(), "Type a latitude");
    EXPECT_EQ(Screen->ActiveForm(), Form) << "the hint window never takes the activation";
    input::HandleMouseDown(*edit, {5, 5});
    EXPECT_FALSE(Application->HintWindow()->Visible());
}

TEST_F(UiTest, PointerShowsTheCursorOfTheControlUnderIt)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    Form->Show();
    auto* window = dynamic_cast<THeadlessWindow*>(Form->NativeWindow());
    ASSERT_NE(window, nullptr);
    input::HandleMouseMove(*edit, {3, 3});
    EXPECT_EQ(window->Cursor(), ui::TNativeCursor::IBeam);
    // A cursor set on the screen takes precedence over the one of the control under the pointer,
    // which the next move shows.
    Screen->SetCursor(crHourGlass);
    input::HandleMouseMove(*edit, {4, 3});
    EXPECT_EQ(window->Cursor(), ui::TNativeCursor::Wait);
    // Screen is global, so the cursor is put back instead of being left for whatever runs next.
    Screen->SetCursor(crDefault);
}

TEST_F(UiTest, OwnerDrawnItemsAreMeasuredAndDrawnThroughTheirEvents)
{
    TPopupMenu popup(Form);
    popup.SetOwnerDraw(true);
    std::vector<std::string> drawn;
    for (const char* caption : {"&One", "-", "&Two"}) {
        auto* item = new TMenuItem(Form);
        item->SetCaption(caption);
        item->OnMeasureItem = [](TObject* s, TCanvas*, int& w, int& h) {
            // A separator leaves both values untouched and so keeps its default height, seen as
            // the 8 in the last check.
            if (static_cast<TMenuItem*>(s)->IsLine()) return;
            w = 150;
            h = 30;
        };
        item->OnAdvancedDrawItem = [&drawn](TObject* s, TCanvas*, TRect r, TOwnerDrawState state) {
            auto* it = static_cast<TMenuItem*>(s);
            // An entry reads like "One* 150x30": the caption without its hotkey mark, a star when
            // drawn selected, then the size of the rectangle.
            drawn.push_back(StripHotkey(it->Caption()) + (state.Contains(odSelected) ? "*" : "") + " " +
                            std::to_string(r.Width()) + "x" + std::to_string(r.Height()));
        };
        popup.Items()->Add(item);
    }
    Form->Show();
    int step = 0;
    Application->OnIdle = [&](TObject*, bool&) {
        // Popup holds the test until the menu closes, so the keys are pressed from the idle
        // handler, and only on its first call.
        if (step++ == 0) {
            input::PressKey(*Form, VK_DOWN);
            // The menu has to be painted with "One" selected before Escape closes it, otherwise
            // the starred entry would not be recorded.
            input::Pump();
            input::PressKey(*Form, VK_ESCAPE);
        }
    };
    popup.Popup(100, 100);
    auto has = [&](const std::string& s) { return std::find(drawn.begin(), drawn.end(), s) != drawn.end(); };
    EXPECT_TRUE(has("One 150x30")) << "the measured size is used";
    EXPECT_TRUE(has("One* 150x30")) << "the hot item is drawn selected";
    EXPECT_TRUE(has("- 150x8")) << "a separator spans the popup's width at its default height";
}

TEST_F(UiTest, AnimatedGifStepsItsFramesOnTheTimer)
{
    TGIFImage gif;
    TBitmap red(4, 4), blue(4, 4);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 4, 4});
    blue.Canvas()->Brush()->SetColor(clBlue);
    blue.Canvas()->FillRect({0, 0, 4, 4});
    gif.AddFrame(red, 100);
    gif.AddFrame(blue, 200);
    auto* image = new TImage(Form);
    image->SetParent(Form);
    image->Picture().SetGraphic(&gif);
    Form->Show();
    // Frames are read from the graphic the picture holds, not from the local gif, since that is
    // the one being shown.
    auto* shown = dynamic_cast<TGIFImage*>(image->Picture().Graphic());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->CurrentFrame(), 0);
    // The first frame lasts 100 ms and the second 200. So the second comes at 100, still stands at
    // 299, and at 300 the picture is back at the first.
    input::AdvanceTime(100);
    EXPECT_EQ(shown->CurrentFrame(), 1);
    input::AdvanceTime(199);
    EXPECT_EQ(shown->CurrentFrame(), 1) << "the second frame stays its own delay";
    input::AdvanceTime(1);
    EXPECT_EQ(shown->CurrentFrame(), 0);
    image->SetAnimate(false);
    // 1000 ms are three rounds of 300 and 100 more, so a timer still running would show frame 1
    // here and the check would fail.
    input::AdvanceTime(1000);
    EXPECT_EQ(shown->CurrentFrame(), 0);
}

// A modal window nobody placed opens centred over its owner (or, owned by no
// window, over the active one); a placed or centred-on-screen one keeps its place.
TEST_F(UiTest, UnplacedModalWindowOpensCentredOnItsOwner)
{
    Form->SetBounds(300, 200, 600, 400);
    Form->Show();
    struct Case {
        const char* what;
        TComponent* owner;
        TPosition position;
        // An unplaced dialog is one left at 0, 0 with poDesigned; any other designed position
        // counts as placed and must be kept.
        TPoint designed;
        TPoint expected;
    };
    // The dialog is 200 by 100 and the form 600 by 400 at 300, 200. Centring gives 300 + 200 = 500
    // and 200 + 150 = 350, the same point whether the form is the owner or just the active window.
    const Case cases[] = {
        {"owned by the window", Form, poDesigned, {0, 0}, {300 + (600 - 200) / 2, 200 + (400 - 100) / 2}},
        {"owned by nobody: the active window", nullptr, poDesigned, {0, 0}, {500, 350}},
        {"placed by its maker", Form, poDesigned, {40, 30}, {40, 30}},
    };
    for (const Case& c : cases) {
        TForm dialog(c.owner);
        dialog.SetPosition(c.position);
        dialog.SetBounds(c.designed.X, c.designed.Y, 200, 100);
        // A value no case expects, so a handler that never ran shows up as a failure.
        TPoint shown{-1, -1};
        Application->OnIdle = [&](TObject*, bool& done) {
            shown = {dialog.Left(), dialog.Top()};
            // The position is read while the dialog is open, then the modal result ends the loop
            // in ShowModal so that the test can go on.
            dialog.SetModalResult(mrOk);
            done = false;
        };
        dialog.ShowModal();
        EXPECT_EQ(shown.X, c.expected.X) << c.what;
        EXPECT_EQ(shown.Y, c.expected.Y) << c.what;
    }
    TForm shown(nullptr);
    shown.SetBounds(0, 0, 200, 100);
    shown.Show();
    EXPECT_EQ(shown.Left(), 0) << "a window shown modelessly keeps its designed place";
}

// A wheel turned over a hint scrolls the control beneath, as it would with no
// hint there, and the hint goes.
// The pointer gone from the window, a hint shown there goes, and one waiting to show never comes.
TEST_F(UiTest, HintGoesWhenThePointerLeavesTheWindow)
{
    auto* edit = AddControl("edit");
    edit->SetHint("Division by zero");
    edit->SetShowHint(true);
    Form->Show();
    // The events the host window reports to the form, called directly here to play the pointer
    // leaving the window.
    auto& window = dynamic_cast<THeadlessWindow*>(Form->NativeWindow())->Events();
    input::HandleMouseMove(*edit, {5, 5});
    input::AdvanceTime(Application->HintPause());
    ASSERT_NE(Application->HintWindow(), nullptr);
    ASSERT_TRUE(Application->HintWindow()->Visible());
    window.NativeMouseLeave();
    EXPECT_FALSE(Application->HintWindow()->Visible());
    // A new move starts the pause again and the leave follows before it ends, so even after a full
    // pause no hint may appear.
    input::HandleMouseMove(*edit, {6, 6});
    window.NativeMouseLeave();
    input::AdvanceTime(Application->HintPause());
    EXPECT_FALSE(Application->HintWindow()->Visible());
}

TEST_F(UiTest, WheelOverAHintReachesTheFocusedControl)
{
    auto* edit = AddControl("edit");
    edit->SetHint("a long text cut off by its cell");
    edit->SetShowHint(true);
    int wheels = 0;
    edit->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) {
        ++wheels;
        handled = true;
    };
    Form->Show();
    // The wheel message goes to the control with the focus, so the edit needs it before the hint
    // appears.
    edit->SetFocus();
    input::HandleMouseMove(*edit, {5, 5});
    input::AdvanceTime(Application->HintPause());
    ASSERT_NE(Application->HintWindow(), nullptr);
    ASSERT_TRUE(Application->HintWindow()->Visible());
    auto& hint = dynamic_cast<THeadlessWindow*>(Application->HintWindow()->NativeWindow())->Events();
    // Turned one notch down over the hint's own window, with the position given inside that
    // window. The edit must still receive it exactly once.
    hint.NativeWheel(-120, {4, 4}, {});
    EXPECT_EQ(wheels, 1);
    EXPECT_FALSE(Application->HintWindow()->Visible());
}
