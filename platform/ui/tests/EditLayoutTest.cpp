// The edit's text rectangle, margins, alignment and transparency, seen in
// its pixels and in its hit-testing; and the caret it keeps while focused.
#include "UiFixture.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Caret.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/MessageQueue.h"

using namespace backend;

namespace {

// The first and last client columns of an edit holding pixels other than
// the background: where its text stands.
struct TInk {
    // Both columns are inclusive, and -1 in both means that no ink was found.
    int Left = -1, Right = -1;
};

// Puts two edits of equal size on a shown form that owns them. Edit holds the text under test;
// Other starts empty and serves to take the focus, and with it the caret, away from Edit.
class EditLayoutTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 200, 24);
        Edit->SetText("WWWW");
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(20, 80, 200, 24);
        Form->Show();
    }

    // Gives a copy, so a picture already taken does not follow later painting; take a new one
    // after a change.
    std::unique_ptr<TBitmap> Snapshot()
    {
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(&Form->Surface());
        return copy;
    }
    TColor ClientPixel(TBitmap& shot, TEdit* edit, int x, int y)
    {
        // The edits sit on the form; the surface holds the form's client area.
        TRect client = edit->WindowClientRect();
        return ColorToRGB(shot.Canvas()->Pixels(edit->Left() + client.Left + x, edit->Top() + client.Top + y));
    }
    // Scans the columns from the left, and one differing pixel is enough to count a column, so
    // Left is set once and Right moves along. With clNone the edit's own colour is the background;
    // a transparent edit needs the colour behind it passed in. A visible caret counts as ink too.
    TInk Ink(TEdit* edit, TColor background = clNone)
    {
        auto shot = Snapshot();
        TInk ink;
        background = ColorToRGB(background == clNone ? edit->Color() : background);
        for (int x = 0; x < edit->ClientWidth(); ++x)
            for (int y = 0; y < edit->ClientHeight(); ++y)
                if (ClientPixel(*shot, edit, x, y) != background) {
                    if (ink.Left < 0) ink.Left = x;
                    ink.Right = x;
                    break;
                }
        return ink;
    }
    // EM_CHARFROMPOS gives the character index in the low word; the line number in the high word
    // is masked off.
    int CharAt(TEdit* edit, int x, int y)
    {
        return static_cast<int>(edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(x, y)) & 0xFFFF);
    }
    // The message packs x and y into two 16-bit halves. The casts bring back the sign, which text
    // scrolled out to the left needs: 0xFFF6 reads as -10, not 65526.
    TPoint PosOf(TEdit* edit, int i)
    {
        LRESULT at = edit->Perform(EM_POSFROMCHAR, static_cast<WPARAM>(i), 0);
        return {static_cast<std::int16_t>(at & 0xFFFF), static_cast<std::int16_t>((at >> 16) & 0xFFFF)};
    }

    TEdit* Edit = nullptr;
    TEdit* Other = nullptr;
};

} // namespace

TEST_F(EditLayoutTest, MarginsMoveTheTextAndItsHitTesting)
{
    TInk plain = Ink(Edit);
    ASSERT_GE(plain.Left, 0) << "the text is drawn";
    int firstX = PosOf(Edit, 1).X;

    Edit->Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MakeLParam(30, 12));
    EXPECT_EQ(Edit->Perform(EM_GETMARGINS, 0, 0), MakeLParam(30, 12));
    TRect r;
    Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    // The 2 is the edit's own inset, which stays in addition to the margin of 12.
    EXPECT_EQ(r.Right, Edit->ClientWidth() - 2 - 12);
    EXPECT_EQ(Ink(Edit).Left, plain.Left + 30);
    EXPECT_EQ(PosOf(Edit, 1).X, firstX + 30);
    EXPECT_EQ(CharAt(Edit, firstX + 30, 5), 1) << "hit-testing moved with the text";
    // The second character has moved right by 30, so its old place no longer belongs to it.
    EXPECT_EQ(CharAt(Edit, firstX, 5), 0);

    // Only the right margin: the left one stays.
    Edit->Perform(EM_SETMARGINS, EC_RIGHTMARGIN, MakeLParam(99, 0));
    // The flags choose which half of the value counts: 99 is ignored, and 0 replaces the 12.
    EXPECT_EQ(Edit->Perform(EM_GETMARGINS, 0, 0), MakeLParam(30, 0));
}

TEST_F(EditLayoutTest, TextRectanglePlacesAndClipsTheText)
{
    Edit->SetSelStart(0);
    // In client coordinates, with the right edge outside the rectangle, so text may fill columns
    // 40 to 59.
    TRect set{40, 6, 60, 20};
    Edit->Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&set));
    TRect got;
    Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got, set);
    EXPECT_EQ(PosOf(Edit, 0), (TPoint{40, 6}));
    EXPECT_EQ(CharAt(Edit, 0, 8), 0) << "left of the rectangle is the first character";

    Edit->SetText("a long line that cannot fit in twenty pixels");
    Edit->Invalidate();
    TInk ink = Ink(Edit);
    EXPECT_GE(ink.Left, 40);
    EXPECT_LT(ink.Right, 60) << "text outside the rectangle is not drawn";

    // No rectangle brings back the client area less the margins.
    Edit->Perform(EM_SETRECT, 0, 0);
    Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got, Edit->TextRect());
    EXPECT_EQ(got.Left, 2);
}

TEST_F(EditLayoutTest, AlignmentPlacesTextCaretAndHitTesting)
{
    const TRect r = Edit->TextRect();
    struct Case {
        TAlignment Align;
        const char* Name;
    };
    for (Case c : {Case{taLeftJustify, "left"}, Case{taRightJustify, "right"}, Case{taCenter, "centre"}}) {
        SCOPED_TRACE(c.Name);
        Edit->SetAlignment(c.Align);
        Edit->SetFocus();
        Edit->SetSelStart(4);
        // There is no character 4 to ask about, so the end is the last character's start plus the
        // width of the one before it, which holds because the four letters are alike.
        int start = PosOf(Edit, 0).X, end = PosOf(Edit, 3).X + (PosOf(Edit, 3).X - PosOf(Edit, 2).X);
        int width = end - start;
        // With a rectangle from 2 to 194 and a text 48 wide, the start would be 2 for left, 194 -
        // 48 = 146 for right and 2 + (192 - 48) / 2 = 74 for centre.
        int expected = c.Align == taLeftJustify ? r.Left : c.Align == taRightJustify ? r.Right - width
                                                                                     : r.Left + (r.Width() - width) / 2;
        EXPECT_NEAR(start, expected, 1);
        TPoint caret;
        ASSERT_TRUE(GetCaretPos(caret));
        EXPECT_NEAR(caret.X, end, 1) << "the caret stands after the last character";
        EXPECT_EQ(CharAt(Edit, start + 1, 5), 0);
        EXPECT_EQ(CharAt(Edit, end + 3, 5), 4);
        // For left-aligned text start - 20 falls below zero, so it is held at 0 to stay inside the
        // edit.
        EXPECT_EQ(CharAt(Edit, start - 20 < 0 ? 0 : start - 20, 5), 0);
        input::Click(*Edit, {end + 3, 5});
        EXPECT_EQ(Edit->CaretPos(), 4) << "a click right of the text";
        input::Click(*Edit, {start + 2, 5});
        EXPECT_EQ(Edit->CaretPos(), 0) << "a click on the first character's left half";
        // Takes the caret out of the picture, since Ink would count it as text.
        Other->SetFocus();
        TInk ink = Ink(Edit);
        EXPECT_NEAR(ink.Left, start, 2);
    }
}

TEST_F(EditLayoutTest, AlignmentAndWindowStyleAgree)
{
    // An edit that asks for centred text through its window style.
    class TCentredEdit : public TEdit {
    public:
        using TEdit::TEdit;

    protected:
        void CreateParams(TCreateParams& Params) override
        {
            TEdit::CreateParams(Params);
            // Added after the base class has filled in the style; Alignment has to follow it once
            // the window is made.
            Params.Style |= ES_CENTER;
        }
    };
    auto* centred = new TCentredEdit(Form);
    centred->SetParent(Form);
    centred->HandleNeeded();
    EXPECT_EQ(centred->Alignment(), taCenter);

    Edit->SetAlignment(taRightJustify);
    Edit->RecreateWnd();
    Edit->HandleNeeded();
    // Masking with both flags also shows that ES_CENTER is off.
    EXPECT_EQ(Edit->WindowParams().Style & (ES_CENTER | ES_RIGHT), ES_RIGHT);
    EXPECT_EQ(Edit->Alignment(), taRightJustify) << "recreating keeps the alignment";
}

TEST_F(EditLayoutTest, OverlongTextScrollsWhateverTheAlignment)
{
    Edit->SetAlignment(taRightJustify);
    Edit->SetFocus();
    Edit->SetText(std::string(80, 'w'));
    // Plain right alignment would push the start of the line out past the left edge.
    EXPECT_EQ(PosOf(Edit, 0).X, Edit->TextRect().Left) << "a line too wide starts at the left";
    Edit->SetSelStart(80);
    TPoint caret;
    ASSERT_TRUE(GetCaretPos(caret));
    EXPECT_LE(caret.X, Edit->TextRect().Right) << "the caret is scrolled into view";
    EXPECT_GE(caret.X, Edit->TextRect().Left);
}

// A one-line edit given a text of several lines (a cell's, to edit) shows all of it on its
// line, each break as a mark, and keeps the breaks in its text.
TEST_F(EditLayoutTest, AOneLineEditShowsEveryLineOfItsTextOnItsLine)
{
    // The texts below also have four letters, so any extra width comes from the mark between them.
    const TInk four = Ink(Edit);
    for (const char* several : {"WW\nWW", "WW\r\nWW"}) {
        Edit->SetText(several);
        const TInk shown = Ink(Edit);
        EXPECT_GT(shown.Right, four.Right) << "both lines and the mark between them: " << several;
        // Index of the last W: 4 for the text with \n and 5 for the one with \r\n.
        const int last = static_cast<int>(std::string(several).size()) - 1;
        EXPECT_EQ(PosOf(Edit, last).Y, PosOf(Edit, 0).Y) << several;
        EXPECT_GT(PosOf(Edit, last).X, PosOf(Edit, 1).X) << several;
        EXPECT_EQ(Edit->Text(), several);
    }
}

TEST_F(EditLayoutTest, MultiLineEditsWithoutSidewaysScrollingWrapTheirLines)
{
    // ES_MULTILINE without ES_AUTOHSCROLL: the lines break at the width.
    class TWrappingEdit : public TCustomEdit {
    public:
        // FScrolls reaches the window through CreateParams, so it has to be set before the handle
        // is made.
        explicit TWrappingEdit(TComponent* AOwner, bool Scrolls) : TCustomEdit(AOwner), FScrolls(Scrolls)
        {
            SetMultiline(true);
        }

    protected:
        void CreateParams(TCreateParams& Params) override
        {
            TCustomEdit::CreateParams(Params);
            Params.Style |= ES_MULTILINE;
            if (FScrolls) Params.Style |= ES_AUTOHSCROLL;
        }

    private:
        bool FScrolls;
    };
    // Counts lines as they are shown, so wraps count as well as the breaks in the text.
    auto lines = [](TCustomEdit& E) { return static_cast<int>(E.Perform(EM_GETLINECOUNT, 0, 0)); };
    auto* wrapping = new TWrappingEdit(Form, false);
    wrapping->SetParent(Form);
    wrapping->SetBounds(20, 120, 60, 80);
    wrapping->HandleNeeded();
    wrapping->SetText("one two three four\nfive");
    EXPECT_GT(lines(*wrapping), 2) << "the first line breaks at blanks, the break starts one more";
    auto top = [&](int At) { return static_cast<int>(wrapping->Perform(EM_POSFROMCHAR, At, 0)) >> 16; };
    // In the text "one" starts at 0, "three" at 8 and "five" at 19, just after the break at 18.
    EXPECT_GT(top(8), top(0)) << "\"three\" stands below \"one\"";
    EXPECT_GT(top(19), top(8)) << "and \"five\" below both";
    const int narrow = lines(*wrapping);
    // The text is not set again: the resize alone has to wrap it anew.
    wrapping->SetBounds(20, 120, 400, 80);
    EXPECT_EQ(lines(*wrapping), 2) << "a wider edit breaks only at the line break";
    EXPECT_LT(lines(*wrapping), narrow);
    wrapping->SetBounds(20, 120, 20, 80);
    wrapping->SetText("wwwwwwwwww");
    EXPECT_GT(lines(*wrapping), 1) << "a word wider than the edit breaks inside";

    // As wide as the first edit was at 60, so the style makes the difference, not the room.
    auto* scrolling = new TWrappingEdit(Form, true);
    scrolling->SetParent(Form);
    scrolling->SetBounds(20, 120, 60, 80);
    scrolling->HandleNeeded();
    scrolling->SetText("one two three four");
    EXPECT_EQ(lines(*scrolling), 1) << "ES_AUTOHSCROLL scrolls instead";
}

TEST_F(EditLayoutTest, TransparentEditShowsItsParentsBackground)
{
    Form->SetColor(clYellow);
    Edit->SetColor(clAqua);
    auto shot = Snapshot();
    // Near the right edge, clear of the left-aligned letters, so the pixel shows background alone.
    const int x = Edit->ClientWidth() - 5, y = Edit->ClientHeight() / 2;
    EXPECT_EQ(ClientPixel(*shot, Edit, x, y), ColorToRGB(clAqua));
    Edit->SetTransparent(true);
    shot = Snapshot();
    EXPECT_EQ(ClientPixel(*shot, Edit, x, y), ColorToRGB(clYellow));
    // The edit's own colour is still aqua, so Ink has to be told to compare with yellow.
    EXPECT_NEAR(Ink(Edit, clYellow).Left, PosOf(Edit, 0).X, 1) << "the text is still drawn";
}

TEST_F(EditLayoutTest, TheCaretFollowsTheFocus)
{
    Edit->SetFocus();
    auto caret = ui::CaretState();
    ASSERT_TRUE(caret);
    EXPECT_EQ(caret->Owner, Edit->Handle());
    EXPECT_TRUE(caret->Visible());
    Edit->SetSelStart(2);
    TPoint p;
    ASSERT_TRUE(GetCaretPos(p));
    EXPECT_EQ(p, PosOf(Edit, 2));

    const int height = caret->Bounds.Height();
    // The edit keeps the focus here, so it has to fit its caret to the new font by itself and
    // leave it showing.
    Edit->Font().SetSize(Edit->Font().Size() * 2);
    ASSERT_TRUE(ui::CaretState());
    EXPECT_GT(ui::CaretState()->Bounds.Height(), height) << "a larger font, a taller caret";
    EXPECT_TRUE(ui::CaretState()->Visible());

    Other->SetFocus();
    caret = ui::CaretState();
    ASSERT_TRUE(caret);
    EXPECT_EQ(caret->Owner, Other->Handle()) << "one caret, moved to the new focus";

    // Unlike Other, this control makes no caret of its own, so none is left after the move.
    auto* button = AddControl("plain");
    button->SetTop(150);
    button->SetFocus();
    EXPECT_FALSE(ui::CaretState()) << "destroyed when the focus leaves the edits";
}

TEST_F(EditLayoutTest, CaretIsDrawnBlinksAndHidesNest)
{
    // With no text in the edit, the pixel checked below shows either the caret or the background.
    Edit->SetText("");
    Edit->SetFocus();
    TPoint p;
    ASSERT_TRUE(GetCaretPos(p));
    auto shot = Snapshot();
    EXPECT_NE(ClientPixel(*shot, Edit, p.X, p.Y + 3), ColorToRGB(clWindow)) << "the caret is drawn";

    // Hides are counted, and a window of 0 hides the caret whoever owns it. After these two, the
    // first show leaves one hide in force, the second brings the caret back, and a third has
    // nothing to undo.
    ASSERT_TRUE(HideCaret(Edit->Handle()));
    ASSERT_TRUE(HideCaret(0));
    EXPECT_FALSE(HideCaret(Other->Handle())) << "only the owner hides it";
    EXPECT_TRUE(ShowCaret(Edit->Handle()));
    EXPECT_FALSE(ui::CaretState()->Visible()) << "one hide is still in force";
    shot = Snapshot();
    EXPECT_EQ(ClientPixel(*shot, Edit, p.X, p.Y + 3), ColorToRGB(clWindow));
    EXPECT_TRUE(ShowCaret(Edit->Handle()));
    EXPECT_FALSE(ShowCaret(Edit->Handle())) << "showing a shown caret fails";

    // The blink time is not tied to one window, so the old value is kept and put back at the end.
    const unsigned old = GetCaretBlinkTime();
    EXPECT_FALSE(SetCaretBlinkTime(0));
    ASSERT_TRUE(SetCaretBlinkTime(100));
    EXPECT_TRUE(ui::CaretState()->BlinkOn);
    // The first step reaches 60, short of the blink time of 100; the second reaches 120 and passes
    // it.
    input::AdvanceTime(60);
    EXPECT_TRUE(ui::CaretState()->BlinkOn);
    input::AdvanceTime(60);
    EXPECT_FALSE(ui::CaretState()->BlinkOn) << "the blink timer turns it off";
    shot = Snapshot();
    EXPECT_EQ(ClientPixel(*shot, Edit, p.X, p.Y + 3), ColorToRGB(clWindow)) << "and the dark half is not drawn";
    SetCaretBlinkTime(old);
}

TEST_F(EditLayoutTest, DestroyingTheFocusedEditTakesItsCaret)
{
    Edit->SetFocus();
    ASSERT_TRUE(ui::CaretState());
    delete Edit;
    // The fixture's member must not go on pointing at the deleted edit.
    Edit = nullptr;
    EXPECT_FALSE(ui::CaretState());
    // With no caret left there is nothing to move, so the call reports failure.
    EXPECT_FALSE(SetCaretPos(1, 1));
}
