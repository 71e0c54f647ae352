/*
 * Checks the look settings of a grid's controls and when they tell the grid about a change. A
 * fixture joins a TControlLook to a recording grid, which notes a repaint as "look" and a gradient
 * colour as "gradient" with its target number and colour. The setters fall into three groups:
 * those that repaint on a change, those that only store, and the gradient setters, which hand
 * their colour to the grid. Construction, Init and Assign write the values without telling the
 * grid, so the tests compare the recorded calls as well as the stored values.
 */
#include "grid/model/ControlLook.h"

#include "DefaultsTable.h"
#include "RecordingGridOwner.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

// The look keeps the address of the grid, so the grid is declared first: it is built before the
// look and destroyed after it.
struct ControlLookTest : testing::Test {
    TRecordingGridOwner grid;
    TControlLook look{&grid};
};

TEST_F(ControlLookTest, StartsAtItsDeclaredDefaults)
{
    ExpectValues({
        {"Color", look.Color(), clBlack},
        {"CommentColor", look.CommentColor(), clRed},
        {"FixedGradientFrom", look.FixedGradientFrom(), clNone},
        {"FixedGradientTo", look.FixedGradientTo(), clNone},
        {"FixedGradientMirrorFrom", look.FixedGradientMirrorFrom(), clNone},
        {"FixedGradientMirrorTo", look.FixedGradientMirrorTo(), clNone},
        {"FixedGradientHoverFrom", look.FixedGradientHoverFrom(), clWhite},
        {"FixedGradientHoverTo", look.FixedGradientHoverTo(), clGray},
        {"FixedGradientHoverMirrorFrom", look.FixedGradientHoverMirrorFrom(), clNone},
        {"FixedGradientHoverMirrorTo", look.FixedGradientHoverMirrorTo(), clNone},
        {"FixedGradientHoverBorder", look.FixedGradientHoverBorder(), clSilver},
        {"FixedGradientDownFrom", look.FixedGradientDownFrom(), clSilver},
        {"FixedGradientDownTo", look.FixedGradientDownTo(), clGray},
        {"FixedGradientDownMirrorFrom", look.FixedGradientDownMirrorFrom(), clNone},
        {"FixedGradientDownMirrorTo", look.FixedGradientDownMirrorTo(), clNone},
        {"FixedGradientDownBorder", look.FixedGradientDownBorder(), clGray},
        {"FixedDropDownButton", look.FixedDropDownButton(), false},
        {"CheckSize", look.CheckSize(), 15},
        {"CheckAlwaysActive", look.CheckAlwaysActive(), false},
        {"RadioSize", look.RadioSize(), 10},
        {"RadioAlwaysActive", look.RadioAlwaysActive(), false},
        {"ControlStyle", look.ControlStyle(), csTheme},
        {"DropDownAlwaysVisible", look.DropDownAlwaysVisible(), false},
        {"DropDownCount", look.DropDownCount(), 8},
        {"SpinButtonsAlwaysVisible", look.SpinButtonsAlwaysVisible(), false},
        {"FlatButton", look.FlatButton(), false},
        {"NoDisabledCheckRadioLook", look.NoDisabledCheckRadioLook(), false},
        {"NoDisabledButtonLook", look.NoDisabledButtonLook(), false},
        {"ProgressBorderColor", look.ProgressBorderColor(), clGray},
        {"ProgressMarginX", look.ProgressMarginX(), 2},
        {"ProgressMarginY", look.ProgressMarginY(), 2},
        {"ProgressXP", look.ProgressXP(), false},
    });
    // The glyph objects exist from the start and are merely empty, so callers test Empty and not
    // for null.
    EXPECT_TRUE(look.CheckedGlyph()->Empty());
    EXPECT_TRUE(look.RadioOffGlyph()->Empty());
    EXPECT_EQ(csTheme, 6) << "the control styles keep their stored ordinals";
    // Several hover and down gradient colours start at real colours such as clWhite and clSilver.
    // Set through their setters, they would have been recorded here as gradient calls.
    EXPECT_TRUE(grid.Calls.empty()) << "construction hands nothing to the grid";
}

// Init puts the colours back to their starting values and leaves the other settings, such as
// CheckSize, alone. Since the grid is not told, a gradient colour it was handed earlier is not
// replaced by this call.
TEST_F(ControlLookTest, InitRestoresTheColoursWithoutTellingTheGrid)
{
    look.SetColor(clBlue);
    look.SetCommentColor(clLime);
    look.SetProgressBorderColor(clAqua);
    look.SetFixedGradientDownBorder(clYellow);
    look.SetCheckSize(20);
    // The setters above repainted the grid and handed it a gradient colour. Dropping those calls
    // leaves only what Init itself might do.
    grid.Calls.clear();

    look.Init();

    EXPECT_EQ(look.Color(), clBlack);
    EXPECT_EQ(look.CommentColor(), clRed);
    EXPECT_EQ(look.ProgressBorderColor(), clGray);
    EXPECT_EQ(look.FixedGradientDownBorder(), clGray);
    EXPECT_EQ(look.CheckSize(), 20) << "Init resets colours only";
    EXPECT_TRUE(grid.Calls.empty());
}

// A setter of this kind compares the new value with the stored one and repaints only on a
// difference.
TEST_F(ControlLookTest, LookOptionsRepaintOnceWhenTheyChange)
{
    look.SetCheckSize(20);
    look.SetCheckSize(20);
    look.SetControlStyle(csFlat);
    look.SetProgressXP(true);
    look.SetColor(clNavy);
    // Five setters ran but only four repaints are expected, because the second SetCheckSize(20)
    // changed nothing.
    EXPECT_EQ(grid.TakeCalls(), (std::vector<std::string>{"look", "look", "look", "look"}));

    // These five setters change their values too, yet record nothing. A caller that wants such a
    // change to show at once has to see to the repaint itself.
    look.SetFixedDropDownButton(true);
    look.SetCheckAlwaysActive(true);
    look.SetRadioAlwaysActive(true);
    look.SetDropDownCount(12);
    look.SetProgressBorderColor(clRed);
    EXPECT_TRUE(grid.Calls.empty()) << "stored-only options leave the grid alone";
    EXPECT_EQ(look.DropDownCount(), 12);
}

// The setter copies the picture, so the caller keeps ownership of the bitmap and may change or
// destroy it afterwards.
TEST_F(ControlLookTest, GlyphSettersCopyThePictureAndRepaint)
{
    TBitmap glyph(7, 5);
    look.SetCheckedGlyph(&glyph);
    // Shrinking the caller's bitmap after the call shows the difference between a copy and a
    // shared pointer: the look must still report 7 by 5.
    glyph.SetSize(1, 1);
    EXPECT_EQ(look.CheckedGlyph()->Width(), 7) << "the look keeps its own copy";
    EXPECT_EQ(look.CheckedGlyph()->Height(), 5);

    // A null pointer is allowed and clears the glyph. CheckedGlyph goes on returning an object,
    // only an empty one.
    look.SetCheckedGlyph(nullptr);
    EXPECT_TRUE(look.CheckedGlyph()->Empty()) << "no picture takes the glyph away";
    // One repaint is for setting the glyph and one for taking it away. Resizing the caller's
    // bitmap in between caused none.
    EXPECT_EQ(grid.TakeCalls(), (std::vector<std::string>{"look", "look"}));
}

// Each gradient colour goes to its own grid colour; clNone is kept from the grid except
// for the mirror colours, which pass it on.
TEST_F(ControlLookTest, GradientColoursGoToTheGridUnlessNoneIsKept)
{
    // One row ties a setter to its getter, to the gradient target the grid must be told, and to
    // whether clNone is passed on. A setter wired to the wrong target or field would fail on its
    // own row.
    struct Case {
        void (TControlLook::*Set)(TColor);
        TColor (TControlLook::*Get)() const noexcept;
        TFixedGradient Target;
        bool PassesNone;
    };
    // The six mirror colours have true in the last column, the other eight have false. A new
    // gradient colour needs a row here to be covered.
    const Case cases[] = {
        {&TControlLook::SetFixedGradientFrom, &TControlLook::FixedGradientFrom, fgFrom, false},
        {&TControlLook::SetFixedGradientTo, &TControlLook::FixedGradientTo, fgTo, false},
        {&TControlLook::SetFixedGradientMirrorFrom, &TControlLook::FixedGradientMirrorFrom, fgMirrorFrom, true},
        {&TControlLook::SetFixedGradientMirrorTo, &TControlLook::FixedGradientMirrorTo, fgMirrorTo, true},
        {&TControlLook::SetFixedGradientHoverFrom, &TControlLook::FixedGradientHoverFrom, fgHoverFrom, false},
        {&TControlLook::SetFixedGradientHoverTo, &TControlLook::FixedGradientHoverTo, fgHoverTo, false},
        {&TControlLook::SetFixedGradientHoverMirrorFrom, &TControlLook::FixedGradientHoverMirrorFrom,
         fgHoverMirrorFrom, true},
        {&TControlLook::SetFixedGradientHoverMirrorTo, &TControlLook::FixedGradientHoverMirrorTo, fgHoverMirrorTo,
         true},
        {&TControlLook::SetFixedGradientHoverBorder, &TControlLook::FixedGradientHoverBorder, fgHoverBorder, false},
        {&TControlLook::SetFixedGradientDownFrom, &TControlLook::FixedGradientDownFrom, fgDownFrom, false},
        {&TControlLook::SetFixedGradientDownTo, &TControlLook::FixedGradientDownTo, fgDownTo, false},
        {&TControlLook::SetFixedGradientDownMirrorFrom, &TControlLook::FixedGradientDownMirrorFrom,
         fgDownMirrorFrom, true},
        {&TControlLook::SetFixedGradientDownMirrorTo, &TControlLook::FixedGradientDownMirrorTo, fgDownMirrorTo,
         true},
        {&TControlLook::SetFixedGradientDownBorder, &TControlLook::FixedGradientDownBorder, fgDownBorder, false},
    };
    for (const Case& c : cases) {
        // Adds the target's number to a failure message, since all the rows share the same checks.
        SCOPED_TRACE(c.Target);
        (look.*c.Set)(clTeal);
        EXPECT_EQ((look.*c.Get)(), clTeal);
        // The call has to carry both the right target and the right colour. Taking it here also
        // empties the list before clNone is tried.
        EXPECT_EQ(grid.TakeCalls(), (std::vector<std::string>{"gradient " + std::to_string(c.Target) + "=" +
                                                              std::to_string(clTeal)}));

        (look.*c.Set)(clNone);
        EXPECT_EQ((look.*c.Get)(), clNone) << "the look itself always stores clNone";
        // Stays empty for colours that keep clNone from the grid, so the comparison below then
        // demands that no call was made at all.
        std::vector<std::string> expected;
        if (c.PassesNone)
            expected.push_back("gradient " + std::to_string(c.Target) + "=" + std::to_string(clNone));
        EXPECT_EQ(grid.TakeCalls(), expected);
    }
}

// Each value given to the source differs from the default of the target. A copied setting
// therefore shows the source's value and one passed over shows its default.
TEST_F(ControlLookTest, AssignCopiesTheListedSettingsWithoutTellingTheGrid)
{
    // The source has a grid of its own, so the calls its setters make are recorded there and
    // cannot be mistaken for calls made by Assign.
    TRecordingGridOwner otherGrid;
    TControlLook source(&otherGrid);
    source.SetCheckSize(21);
    source.SetRadioSize(13);
    source.SetControlStyle(csGlyph);
    TBitmap glyph(4, 3);
    // Only the width of this glyph is compared afterwards: 4 shows that Assign brought the picture
    // along, where an empty glyph would fail.
    source.SetRadioOnGlyph(&glyph);
    source.SetProgressMarginX(5);
    source.SetProgressMarginY(6);
    source.SetCommentColor(clBlue);
    source.SetColor(clMaroon);
    source.SetProgressBorderColor(clOlive);
    source.SetCheckAlwaysActive(true);
    source.SetRadioAlwaysActive(true);
    source.SetFixedGradientFrom(clRed);
    source.SetFixedGradientTo(clBlue);
    source.SetFixedGradientDownMirrorTo(clLime);
    source.SetDropDownAlwaysVisible(true);
    source.SetSpinButtonsAlwaysVisible(true);
    source.SetDropDownCount(3);
    // Settings that Assign leaves as they are.
    source.SetFixedDropDownButton(true);
    source.SetFlatButton(true);
    source.SetNoDisabledCheckRadioLook(true);
    source.SetNoDisabledButtonLook(true);
    source.SetProgressXP(true);

    // The same values set one by one would repaint the grid and hand it three gradient colours.
    // Assign stores them silently, so whoever calls it has to bring the grid up to date.
    look.Assign(&source);

    ExpectValues({
        {"CheckSize", look.CheckSize(), 21},
        {"RadioSize", look.RadioSize(), 13},
        {"ControlStyle", look.ControlStyle(), csGlyph},
        {"RadioOnGlyph width", look.RadioOnGlyph()->Width(), 4},
        {"ProgressMarginX", look.ProgressMarginX(), 5},
        {"ProgressMarginY", look.ProgressMarginY(), 6},
        {"CommentColor", look.CommentColor(), clBlue},
        {"Color", look.Color(), clMaroon},
        {"ProgressBorderColor", look.ProgressBorderColor(), clOlive},
        {"CheckAlwaysActive", look.CheckAlwaysActive(), true},
        {"RadioAlwaysActive", look.RadioAlwaysActive(), true},
        {"FixedGradientFrom", look.FixedGradientFrom(), clRed},
        {"FixedGradientTo", look.FixedGradientTo(), clBlue},
        {"FixedGradientDownMirrorTo", look.FixedGradientDownMirrorTo(), clLime},
        {"DropDownAlwaysVisible", look.DropDownAlwaysVisible(), true},
        {"SpinButtonsAlwaysVisible", look.SpinButtonsAlwaysVisible(), true},
        {"DropDownCount", look.DropDownCount(), 3},
        {"FixedDropDownButton", look.FixedDropDownButton(), false},
        {"FlatButton", look.FlatButton(), false},
        {"NoDisabledCheckRadioLook", look.NoDisabledCheckRadioLook(), false},
        {"NoDisabledButtonLook", look.NoDisabledButtonLook(), false},
        {"ProgressXP", look.ProgressXP(), false},
    });
    EXPECT_TRUE(grid.Calls.empty()) << "no repaint and no gradient colour handed to the grid";
}

// An object of another class and a null pointer are both passed over without an exception, and the
// settings stay as they were. This differs from TSizeWhileTyping, whose Assign throws
// EConvertError.
TEST_F(ControlLookTest, AssignIgnoresOtherClasses)
{
    TBitmap other;
    look.SetCheckSize(30);
    look.Assign(&other);
    look.Assign(nullptr);
    EXPECT_EQ(look.CheckSize(), 30);
}

} // namespace
