// Dragging between controls of this program; bevels, the 3-D look, reading
// order and the input method a focused control asks for.
#include "UiFixture.h"

#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Preedit.h"

using namespace backend;

namespace {

// Feeds pointer and key input to a headless form and checks what comes out: event strings,
// cursors, rectangles, pixels and the input method request. The fixture places a source, a target
// that accepts the source alone and a refuser at 100-pixel steps, and its handlers append to one
// Events list, so a test compares the order of the steps with their coordinates. Moves are sent to
// the source in its own coordinates even when the pointer lies over another control. The tests on
// the plain UiTest fixture build their edits themselves and pump the form before they read its
// surface.
class ControlDragTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Source = AddControl("source");
        Target = AddControl("target", 100);
        Refuser = AddControl("refuser", 200);
        // The position arrives in the target's own coordinates: a move to 105,7 of the source is
        // logged as 5,7. Accepting by identity of the source means a drag of any other object
        // would be refused here.
        Target->OnDragOver = [this](TObject*, TObject* src, int x, int y, TDragState s, bool& accept) {
            Events.push_back(std::string("over ") + DragStateName(s) + " " + std::to_string(x) + "," + std::to_string(y));
            accept = src == Source;
        };
        Target->OnDragDrop = [this](TObject*, TObject* src, int x, int y) {
            Events.push_back("drop " + std::to_string(x) + "," + std::to_string(y) + (src == Source ? " from source" : ""));
        };
        Refuser->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = false; };
        // The check for null comes before the comparison because a test deletes Target and sets
        // the member to null; a drag ending nowhere would otherwise match it and be logged as "on
        // target".
        Source->OnEndDrag = [this](TObject*, TObject* target, int x, int y) {
            Events.push_back(std::string("end ") + (target && target == Target ? "on target " : target ? "on ? " : "nowhere ") +
                             std::to_string(x) + "," + std::to_string(y));
        };
        // Logged so that tests can tell whether a press reached the control: an automatic drag
        // swallows it, a manual one lets it through.
        Source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Events.push_back("mouse down"); };
        Form->Show();
    }
    // The handlers above read these members when they run, not when they are set, so a test that
    // deletes Target must also null it.
    TRecordingControl *Source = nullptr, *Target = nullptr, *Refuser = nullptr;
    std::vector<std::string> Events;
};

} // namespace

TEST_F(ControlDragTest, AnAutomaticDragShowsItsCursorAndDropsOnTheControlThatAccepts)
{
    Source->SetDragMode(dmAutomatic);
    Source->SetDragCursor(crHandPoint);
    // In automatic mode the press alone begins the drag, so Dragging() is true before the pointer
    // has moved.
    input::HandleMouseDown(*Source, {5, 5});
    EXPECT_TRUE(Source->Dragging());
    // 205 in the source's coordinates is 5 inside the refuser, which stands 200 pixels to the
    // right.
    input::HandleMouseMove(*Source, {205, 6}); // over the refuser
    EXPECT_EQ(Screen->Cursor(), crNoDrop);
    input::HandleMouseMove(*Source, {105, 7}); // over the target
    EXPECT_EQ(Screen->Cursor(), crHandPoint);
    // A second move over the same target is reported as "move", not as another "enter".
    input::HandleMouseMove(*Source, {108, 9});
    input::HandleMouseUp(*Source, {108, 9});
    EXPECT_FALSE(Source->Dragging());
    EXPECT_EQ(Screen->Cursor(), crDefault) << "the cursor comes back after the drag";
    // The whole list is compared, so an extra event fails too: no "over leave" comes before the
    // drop, and no "mouse down" is logged.
    EXPECT_EQ(Events, (std::vector<std::string>{"over enter 5,7", "over move 8,9", "drop 8,9 from source",
                                                "end on target 8,9"}))
        << "the press starts the drag instead of reaching the control";
}

TEST_F(ControlDragTest, AManualDragWaitsForTheThresholdAndEndsNowhereWhenCancelledOrRefused)
{
    struct Case {
        const char* name;
        bool escape; // else released over the refuser
    };
    for (Case c : {Case{"Esc cancels over the target", true}, Case{"released where nothing accepts", false}}) {
        SCOPED_TRACE(c.name);
        // Both cases run on the same controls, so the events of the first must go before the
        // second checks fixed indexes.
        Events.clear();
        input::HandleMouseDown(*Source, {5, 5});
        // False asks for no immediate start; the drag waits until the pointer has gone 10 pixels
        // from the press.
        Source->BeginDrag(false, 10);
        input::HandleMouseMove(*Source, {12, 12}); // 7 pixels: not yet
        EXPECT_TRUE(Events == std::vector<std::string>{"mouse down"});
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // 100 pixels from the press is past the threshold, and the same move already lands on the
        // target at 5,5, so the first drag event is its "over enter".
        input::HandleMouseMove(*Source, {105, 5});
        EXPECT_EQ(Screen->Cursor(), crDrag);
        if (c.escape) {
            // The key goes to the form, not to the source: Esc has to end a drag whichever control
            // it came from. No button release follows in this case.
            input::PressKey(*Form, VK_ESCAPE);
        } else {
            input::HandleMouseMove(*Source, {203, 4});
            input::HandleMouseUp(*Source, {203, 4});
        }
        EXPECT_FALSE(Source->Dragging());
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // Stops the test here if events are missing, since the lines below index the list
        // directly.
        ASSERT_GE(Events.size(), 3u);
        EXPECT_EQ(Events[1], "over enter 5,5");
        // Leaving reports where the pointer is now, in the target's coordinates: 203,4 over the
        // refuser is 103,4 for the target, while Esc leaves it at the last place, 5,5.
        EXPECT_EQ(Events[2], "over leave " + std::string(c.escape ? "5,5" : "103,4"));
        // With no target the end is told in the source's coordinates, so 105,5 here stands for the
        // same point as 5,5 in the target.
        EXPECT_EQ(Events.back(), c.escape ? "end nowhere 105,5" : "end nowhere 203,4");
    }
}

TEST_F(ControlDragTest, AControlGoingAwayLeavesTheDrag)
{
    Source->SetDragMode(dmAutomatic);
    input::HandleMouseDown(*Source, {5, 5});
    input::HandleMouseMove(*Source, {105, 5});
    // The target goes while the drag is over it, having accepted. The next move passes over the
    // place where it stood, so the drag must have dropped its pointer by then.
    delete Target;
    Target = nullptr;
    input::HandleMouseMove(*Source, {150, 5});
    input::HandleMouseUp(*Source, {150, 5});
    EXPECT_EQ(Events.back(), "end nowhere 150,5");
    Source->SetDragMode(dmAutomatic);
    input::HandleMouseDown(*Source, {5, 5});
    // Now the source itself goes in the middle of its drag. Later input is sent to the form
    // because there is no source left to take it.
    delete Source;
    input::HandleMouseMove(*Form, {50, 50});
    input::HandleMouseUp(*Form, {50, 50});
    // Asked of the drag machinery as a whole, since the control that could answer Dragging() is
    // gone.
    EXPECT_FALSE(ui::ControlDragActive());
}

TEST_F(UiTest, BevelsNarrowTheClientAreaOnTheirEdgesAndAreDrawnThere)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetBorderStyle(bsNone);
    edit->SetBounds(10, 10, 100, 30);
    EXPECT_EQ(edit->ClientRect(), (TRect{0, 0, 100, 30})) << "bkNone draws no bevel";
    edit->SetBevelKind(bkFlat);
    // Two rings of one pixel on both sides take 4 from each dimension: 100 becomes 96 and 30
    // becomes 26. The rectangle still starts at 0,0, as client coordinates do.
    EXPECT_EQ(edit->ClientRect(), (TRect{0, 0, 96, 26})) << "outer and inner ring, one pixel each";
    edit->SetBevelEdges(TBevelEdges{beLeft, beTop});
    edit->SetBevelInner(bvNone);
    edit->SetBevelWidth(3);
    // One ring of 3 pixels on the left and top edges alone takes 3 once from each dimension,
    // leaving 97 by 27.
    EXPECT_EQ(edit->ClientRect(), (TRect{0, 0, 97, 27}));
    // The size alone would not show which edges are taken; the origin does, moving from 10,10 to
    // 13,13.
    EXPECT_EQ(edit->ClientOrigin(), Form->ClientToScreen({13, 13}));
    Form->Show();
    input::Pump();
    EXPECT_EQ(ColorToRGB(PixelAt(Form->Surface(), 10, 20)), ColorToRGB(clBtnShadow)) << "the flat ring on the left";
    // The edit covers columns 10 to 109, so 108 would lie inside a 3-pixel ring if the right edge
    // had one.
    EXPECT_EQ(ColorToRGB(PixelAt(Form->Surface(), 108, 20)), ColorToRGB(clWindow)) << "no ring on the right";
    edit->SetCtl3D(false);
    input::Pump();
    EXPECT_EQ(ColorToRGB(PixelAt(Form->Surface(), 10, 20)), ColorToRGB(clWindowFrame)) << "mono without the 3-D look";
}

TEST_F(UiTest, Ctl3DAndBiDiModeFollowTheParentUntilSetOnTheControl)
{
    auto* a = AddControl("a");
    Form->SetCtl3D(false);
    Form->SetBiDiMode(bdRightToLeft);
    EXPECT_FALSE(a->Ctl3D());
    EXPECT_EQ(a->BiDiMode(), bdRightToLeft);
    // Values taken from the parent leave both flags set, so later changes of the form still reach
    // the control.
    EXPECT_TRUE(a->ParentCtl3D() && a->ParentBiDiMode());
    // Setting a value on the control clears its parent flag, which is why the form's changes below
    // pass it by.
    a->SetBiDiMode(bdRightToLeftReadingOnly);
    a->SetCtl3D(true);
    Form->SetBiDiMode(bdLeftToRight);
    Form->SetCtl3D(false);
    EXPECT_EQ(a->BiDiMode(), bdRightToLeftReadingOnly);
    EXPECT_TRUE(a->Ctl3D());
    EXPECT_FALSE(a->ParentBiDiMode() || a->ParentCtl3D());
    EXPECT_TRUE(a->UseRightToLeftReading());
    EXPECT_FALSE(a->UseRightToLeftAlignment());
    // Turning the flag back on takes the parent's present value at once, without waiting for the
    // form to change again.
    a->SetParentBiDiMode(true);
    EXPECT_EQ(a->BiDiMode(), bdLeftToRight);
    // A control put on a parent takes its settings.
    auto* b = new TRecordingControl(nullptr, Log, "b");
    b->SetParent(Form);
    EXPECT_FALSE(b->Ctl3D());
    // Created without an owner, so the test frees it.
    delete b;
}

TEST_F(UiTest, RightToLeftMirrorsTheEditsAlignmentAndReadsRightToLeft)
{
    auto makeEdit = [&](int top, const char* text) {
        auto* edit = new TEdit(Form);
        edit->SetParent(Form);
        // Keeps both edits out of the tab order, so that showing the form does not put the focus,
        // and with it a caret, into one of the pictures compared.
        edit->SetTabStop(false);
        edit->SetBounds(10, top, 200, 24);
        edit->SetText(text);
        return edit;
    };
    // The reference reads left to right and holds the characters in the order that "ab." should
    // show when read right to left.
    TEdit* reference = makeEdit(10, ".ab");
    TEdit* edit = makeEdit(40, "ab.");
    Form->Show();
    input::Pump();
    // Turns the inside of an edit into a string of dots and hashes, one per pixel, leaving out a
    // 3-pixel margin. Positions count from the edit's own corner, so edits at different heights
    // compare equal when they show the same.
    auto shown = [&](const TEdit& e) {
        TBitmap shot;
        shot.Assign(&Form->Surface());
        std::string ink;
        for (int y = e.Top() + 3; y < e.Top() + 21; ++y)
            for (int x = e.Left() + 3; x < e.Left() + 197; ++x)
                ink += ColorToRGB(shot.Canvas()->Pixels(x, y)) == ColorToRGB(clWindow) ? '.' : '#';
        return ink;
    };
    EXPECT_NE(shown(*edit), shown(*reference));
    // ReadingOnly changes the order but not the side, so the picture can match the left-aligned
    // reference pixel for pixel.
    edit->SetBiDiMode(bdRightToLeftReadingOnly);
    input::Pump();
    EXPECT_EQ(shown(*edit), shown(*reference)) << "read right to left, the full stop goes before the letters";

    // The message answers with a packed point; the low word is x. Taken while the reading order is
    // already right to left, so the comparisons below differ by alignment alone.
    const int leftCaret = static_cast<int>(edit->Perform(EM_POSFROMCHAR, 0, 0) & 0xFFFF);
    edit->SetBiDiMode(bdRightToLeft);
    const int rightCaret = static_cast<int>(edit->Perform(EM_POSFROMCHAR, 0, 0) & 0xFFFF);
    EXPECT_GT(rightCaret, leftCaret + 150) << "left-justified text stands at the right";
    edit->SetBiDiMode(bdRightToLeftNoAlign);
    EXPECT_EQ(static_cast<int>(edit->Perform(EM_POSFROMCHAR, 0, 0) & 0xFFFF), leftCaret) << "NoAlign keeps the side";
}

TEST_F(UiTest, TheFocusedControlsInputMethodGoesToItsWindow)
{
    auto* a = AddControl("a");
    auto* b = AddControl("b", 60);
    b->SetImeMode(imHira);
    b->SetImeName("kana");
    a->SetImeMode(imAlpha);
    Form->Show();
    a->SetFocus();
    // The headless window keeps the last request it was given, which lets the test read it back. A
    // cast to a reference throws if the form has another kind of window.
    auto& window = dynamic_cast<THeadlessWindow&>(*Form->NativeWindow());
    EXPECT_EQ(window.InputMethod().Mode, ui::TInputMethodRequest::Alpha);
    b->SetFocus();
    EXPECT_EQ(window.InputMethod(), (ui::TInputMethodRequest{ui::TInputMethodRequest::FreeText, "kana"}));
    b->SetImeMode(imDisable);
    EXPECT_EQ(window.InputMethod().Mode, ui::TInputMethodRequest::Direct) << "a change on the focused control applies at once";
    a->SetFocus();
    // The name is compared as well, so that "kana" from the other control does not stay behind in
    // the request.
    EXPECT_EQ(window.InputMethod(), (ui::TInputMethodRequest{ui::TInputMethodRequest::Alpha, ""}));
}

TEST_F(UiTest, TheInputMethodsCompositionShowsAtTheCaretUntilItIsCommitted)
{
    auto makeEdit = [&](int top, const char* text) {
        auto* edit = new TEdit(Form);
        edit->SetParent(Form);
        edit->SetBounds(10, top, 200, 24);
        edit->SetText(text);
        return edit;
    };
    TEdit* edit = makeEdit(10, "ab");
    TEdit* reference = makeEdit(40, "axy");
    Form->Show();
    edit->SetFocus();
    edit->SetSelStart(1);
    edit->SetSelLength(0);
    // How many pixels of each row of an edit's text are ink.
    auto inkRows = [&](const TEdit& e) {
        input::Pump();
        TBitmap shot;
        shot.Assign(&Form->Surface());
        std::vector<int> rows;
        for (int y = e.Top() + 2; y < e.Top() + 22; ++y) {
            int ink = 0;
            for (int x = e.Left() + 2; x < e.Left() + 198; ++x)
                ink += ColorToRGB(shot.Canvas()->Pixels(x, y)) != ColorToRGB(clWindow);
            rows.push_back(ink);
        }
        return rows;
    };
    const std::vector<int> plain = inkRows(*edit);
    // The composition is handed to the window's own event receiver, so it has to find its way to
    // the focused edit as real input would.
    auto& host = dynamic_cast<ui::TPreeditSink&>(dynamic_cast<THeadlessWindow&>(*Form->NativeWindow()).Events());
    host.NativePreedit("xy");
    EXPECT_EQ(ui::PreeditText(edit), "xy");
    EXPECT_EQ(ui::PreeditText(reference), "") << "only the focused control composes";
    EXPECT_EQ(edit->Text(), "ab") << "nothing is typed before the method commits";
    // Against "axy" typed out, the composition adds a line under its letters
    // (the caret adds at most one pixel a row).
    const std::vector<int> composing = inkRows(*edit), typed = inkRows(*reference);
    int underlined = 0;
    // A row counts when it has at least 8 ink pixels more than the typed text, well over the one
    // pixel that a caret adds.
    for (size_t r = 0; r < composing.size(); ++r) underlined += composing[r] - typed[r] >= 8;
    EXPECT_GE(underlined, 1) << "the composition is underlined";

    host.NativePreedit("");
    EXPECT_EQ(inkRows(*edit), plain) << "committed or dropped, the composition goes";
    // Starts a new composition so that the edit is deleted while one is still open.
    host.NativePreedit("z");
    delete edit;
    EXPECT_EQ(ui::PreeditText(edit), "") << "a freed control composes nothing";
}

TEST_F(UiTest, ReadRightToLeftTheCaretFollowsTheVisualOrderOfTheRuns)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 10, 200, 24);
    edit->SetText("ab.");
    edit->SetBiDiMode(bdRightToLeftReadingOnly);
    Form->Show();
    // A one-pixel bitmap is enough to measure with: its canvas takes the edit's font, and the
    // widths then give the expected caret places without fixed numbers.
    TBitmap measure(1, 1);
    measure.Canvas()->Font()->Assign(&edit->Font());
    const int dot = measure.Canvas()->TextWidth("."), a = measure.Canvas()->TextWidth("a"),
              ab = measure.Canvas()->TextWidth("ab");
    auto caretX = [&](int index) {
        return static_cast<int>(edit->Perform(EM_POSFROMCHAR, static_cast<WPARAM>(index), 0) & 0xFFFF);
    };
    // The reverse of caretX: the point goes in packed, x low and y 5 high, and the low word of the
    // answer is the character index.
    auto charAt = [&](int x) {
        return static_cast<int>(edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(static_cast<unsigned short>(x), 5)) & 0xFFFF);
    };
    // Shown ".ab": the full stop, last in the text, stands leftmost, and the
    // Latin run keeps its own order to its right.
    const int beforeStop = caretX(2);
    EXPECT_EQ(caretX(1), beforeStop + a) << "between a and b";
    // Index 0 stands furthest right and index 2 at the left of the Latin run, so the caret's x
    // does not simply grow with the index.
    EXPECT_EQ(caretX(0), beforeStop + ab) << "the text's start is at the right edge";
    EXPECT_EQ(charAt(beforeStop - dot), 3) << "a click at the left edge puts the caret at the text's end";
    EXPECT_EQ(charAt(beforeStop + a), 1);
    edit->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(caretX(1), caretX(0) + a) << "left to right, widths add up from the left again";
}
