// The analogue watch, its preset looks and the time picker drop-down that
// shows it: geometry, clicks and keys, carries, animation, the masked face.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/dropdown/DropDownForm.h"
#include "controls/pickers/QuillTimePickerDropDown.h"
#include "controls/tests/ControlShot.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Forms.h"
#include "testsupport/GoldenImage.h"

using controls::TQuillTimePickerDropDown;
using controls::TQuillWatch;
using controls::TWatchAppearance;
using controls::TWatchStyle;
using controls::wsClassic;
using controls::wsSmooth;
using controls::wsSuperNova;
using controls::wsTower;
namespace input = backend::input;

namespace {

// Subtracting the floor drops the whole days, so the tests can compare the hour whatever date the
// value carries.
int HourOf(TDateTime T)
{
    int h, m, s, ms;
    DecodeTime(T - std::floor(T), h, m, s, ms);
    return h;
}

// Works as HourOf does: the date part is dropped first, and the seconds are decoded but ignored.
int MinuteOf(TDateTime T)
{
    int h, m, s, ms;
    DecodeTime(T - std::floor(T), h, m, s, ms);
    return m;
}

// Shows a 180 by 180 watch on a form with animation off, so a click or key has its result by the
// time the call returns. Changes counts the OnChange events; a test that counts after other steps
// must reset it first.
class WatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The backend has to be in place before the first form is made, since the form and the
        // simulated input both go through it.
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Watch = new TQuillWatch(Form);
        Watch->SetParent(Form);
        Watch->SetBounds(10, 10, 180, 180);
        // With animation on, a new hour or minute is reached tick by tick, and the checks right
        // after a click would still read the old time. The glide test turns it back on.
        Watch->SetAnimation(false);
        Watch->OnChange = [this](TObject*) { ++Changes; };
        Form->Show();
    }
    // The form is the owner passed to the watch, so deleting the form is enough.
    void TearDown() override { delete Form; }
    // X and Y are relative to the watch, not to the form.
    void ClickAt(int X, int Y) { input::Click(*Watch, {X, Y}); }

    TForm* Form = nullptr;
    TQuillWatch* Watch = nullptr;
    int Changes = 0;
};

} // namespace

TEST_F(WatchTest, ClicksOutsideTheFaceSetTheMinuteAndInsideItTheHour)
{
    // The face keeps 10 pixels clear on each side of the 180 pixel watch: 10 to 170 is 160 wide,
    // which gives the centre 90 and the radius 80 that the points below are worked out from.
    EXPECT_EQ(Watch->FaceRect(), (TRect{10, 10, 170, 170}));
    EXPECT_EQ(Watch->Center(), (TPoint{90, 90}));
    EXPECT_EQ(Watch->Radius(), 80);
    // The points lie beyond the radius of 80. The first four sit 85 from the centre, straight up,
    // right, down and left. The last is 84 right and 48 up, about 60 degrees past twelve; at 6
    // degrees a minute that is minute 10.
    struct {
        int x, y, minute;
    } minutes[] = {{90, 5, 0}, {175, 90, 15}, {90, 175, 30}, {5, 90, 45}, {174, 42, 10}};
    for (const auto& m : minutes) {
        SCOPED_TRACE(testing::Message() << m.x << "," << m.y);
        EXPECT_EQ(Watch->MinuteFromPoint(m.x, m.y), m.minute);
    }
    // Going from minute 20 back to 15 must leave the hour at 10. The count of 1 below also shows
    // that SetTime itself fires no OnChange here, only the click.
    Watch->SetTime(EncodeTime(10, 20, 0, 0));
    ClickAt(175, 90);
    EXPECT_EQ(MinuteOf(Watch->Time()), 15);
    EXPECT_EQ(HourOf(Watch->Time()), 10);
    EXPECT_EQ(Changes, 1) << "every click without animation fires once";

    // The point is 50 right and 2 up from the centre, about 88 degrees, which rounds to hour 3 at
    // 30 degrees an hour.
    ClickAt(140, 88);  // 3 o'clock inside the face
    EXPECT_EQ(HourOf(Watch->Time()), 3);
    // The dial has twelve hours, so a click keeps the half of the day already set: the same point
    // that gave 3 gives 15 when the time starts at 20:00.
    Watch->SetTime(EncodeTime(20, 0, 0, 0));
    ClickAt(140, 88);
    EXPECT_EQ(HourOf(Watch->Time()), 15) << "the PM half";
    ClickAt(92, 40);  // 12 o'clock, from either side
    EXPECT_EQ(HourOf(Watch->Time()), 12);
    // Back in the morning, twelve o'clock means hour 0 instead of 12. The point is 2 pixels left
    // of the centre line, so its angle of about 358 degrees must round up to twelve and not stay
    // at eleven.
    Watch->SetTime(EncodeTime(2, 0, 0, 0));
    ClickAt(88, 40);
    EXPECT_EQ(HourOf(Watch->Time()), 0);

    // The AM/PM box switches the half of the day.
    const TRect box = Watch->GetAMPMRect();
    // Switching the half adds 12 hours to 9:30 and keeps the minutes.
    Watch->SetTime(EncodeTime(9, 30, 0, 0));
    ClickAt((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    EXPECT_EQ(HourOf(Watch->Time()), 21);
    EXPECT_FALSE(Watch->AM());

    // The minute must be 0 to 59. The refused value leaves the time as it was, so minute 30 from
    // the step before is still there.
    EXPECT_THROW(Watch->SetMinute(60), Exception);
    EXPECT_EQ(MinuteOf(Watch->Time()), 30);
}

TEST_F(WatchTest, MinutesCarryForwardThroughTwelveAndKeysStep)
{
    // Each row gives a start, the keys and the wanted time. End moves the minute to 0: from 45
    // this runs forward into hour 11, from 15 it goes back to 10:00. Left borrows from the hour at
    // the sixth step from 10:05 and wraps 0:00 to 23:59. Page Up and Page Down step the hour and
    // wrap at midnight. Home takes the hour to twelve and keeps the minute, so 9:10 becomes 12:10.
    // P and A choose the half of the day, and A in the morning changes nothing.
    struct {
        int hour, minute;
        const char* keys;
        int wantHour, wantMinute;
    } cases[] = {
        {10, 45, "End", 11, 0}, {10, 15, "End", 10, 0},   {10, 5, "LLLLL", 10, 0}, {10, 5, "LLLLLL", 9, 59},
        {0, 0, "L", 23, 59},    {10, 59, "R", 11, 0},     {23, 10, "U", 0, 10},    {0, 10, "D", 23, 10},
        {9, 10, "H", 12, 10},   {9, 10, "P", 21, 10},     {21, 10, "A", 9, 10},    {9, 10, "A", 9, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << " " << c.keys);
        Watch->SetTime(EncodeTime(c.hour, c.minute, 0, 0));
        for (const char* k = c.keys; *k; ++k) {
            // A letter stands for one key press; A and P fall through to the last branch and are
            // sent as their own character codes.
            const unsigned short key = *k == 'L' ? VK_LEFT : *k == 'R' ? VK_RIGHT : *k == 'U' ? VK_PRIOR
                                     : *k == 'D' ? VK_NEXT : *k == 'H' ? VK_HOME : *k == 'E' ? VK_END
                                                                                                : static_cast<unsigned short>(*k);
            Watch->HandleWatchKey(key);
            // The word End is a single key, so the loop stops at its E; otherwise n and d would be
            // sent as further keys.
            if (*k == 'E') break;  // "End"
        }
        EXPECT_EQ(HourOf(Watch->Time()), c.wantHour);
        EXPECT_EQ(MinuteOf(Watch->Time()), c.wantMinute);
    }
}

TEST_F(WatchTest, HandsGlideOneStepPerTickAndRunningModeIgnoresInput)
{
    Watch->SetAnimation(true);
    // SetTime jumps straight to the time even with animation on; the glide is for SetHour and
    // SetMinute.
    Watch->SetTime(EncodeTime(1, 0, 0, 0));
    Changes = 0;
    Watch->SetHour(11);
    EXPECT_EQ(HourOf(Watch->Time()), 1) << "the hand glides";
    // The hand goes forward from 1 to 11 in ten ticks, although 11 is just two hours back on the
    // dial. Each hour on the way can be read from Time, so a caller sees values in between before
    // OnChange fires.
    for (int tick = 1; tick <= 10; ++tick) {
        input::AdvanceTime(1);
        EXPECT_EQ(HourOf(Watch->Time()), 1 + tick);
    }
    EXPECT_EQ(Changes, 1) << "OnChange fires once, on arrival";
    EXPECT_FALSE(Watch->Animating());

    // Minutes glide forward through 12 o'clock and carry.
    Watch->SetTime(EncodeTime(10, 50, 0, 0));
    Watch->SetMinute(0);
    // Ten steps lead from 10:50 to 11:00. The limit of 20 ticks ends the loop if the animation
    // does not stop, and the checks below then fail instead of the test hanging.
    for (int tick = 0; tick < 20 && Watch->Animating(); ++tick) input::AdvanceTime(1);
    EXPECT_EQ(HourOf(Watch->Time()), 11);
    EXPECT_EQ(MinuteOf(Watch->Time()), 0);

    Watch->Settings().SetAuto(true);
    // The time is read after the running mode is on and no time is advanced before the comparison,
    // so a difference could come only from the click or the key.
    const TDateTime shown = Watch->Time();
    ClickAt(175, 90);
    Watch->HandleWatchKey(VK_HOME);
    EXPECT_EQ(Watch->Time(), shown) << "the running clock takes no input";
}

TEST_F(WatchTest, StylesApplyOnceAndFollowTheWatchSize)
{
    Watch->SetStyle(wsSuperNova);
    EXPECT_EQ(Watch->Appearance().HourMarkLength(), 40);
    EXPECT_EQ(Watch->Appearance().MinuteMarkLength(), 60);
    // A length changed by hand shows whether the preset is applied again: a second application
    // would bring back 40.
    Watch->Appearance().SetHourMarkLength(3);
    Watch->SetStyle(wsSuperNova);
    EXPECT_EQ(Watch->Appearance().HourMarkLength(), 3) << "the same style again changes nothing";
    Watch->SetBounds(10, 10, 90, 90);
    // Setting the style already in use is ignored, so the watch has to pass through another style
    // for the preset to be computed for its new size. Half the size gives half the lengths: 40
    // becomes 20 and 60 becomes 30.
    Watch->SetStyle(wsClassic);
    Watch->SetStyle(wsSuperNova);
    EXPECT_EQ(Watch->Appearance().HourMarkLength(), 20);
    EXPECT_EQ(Watch->Appearance().MinuteMarkLength(), 30);

    Watch->SetShowAMPM(false);
    Watch->SetStyle(wsTower);
    EXPECT_FALSE(Watch->ShowAMPM()) << "the tower keeps the AM/PM setting";
    Watch->SetShowAMPM(true);
    // Leaving the tower and coming back applies it afresh, this time with the AM/PM box on, so
    // both values of the setting are tried.
    Watch->SetStyle(wsClassic);
    Watch->SetStyle(wsTower);
    EXPECT_TRUE(Watch->ShowAMPM());

    // ApplyComponentStyle works on a bare appearance, with no watch or form behind it.
    TWatchAppearance a;
    const TColor background = a.BackgroundColor();
    TQuillWatch::ApplyComponentStyle(a, tsCustom);
    EXPECT_EQ(a.CenterPointOuterBorderColor(), clBlack);
    EXPECT_EQ(a.HourFont().Color(), clBlack);
    EXPECT_EQ(a.BackgroundColor(), background) << "tsCustom only blackens the hub's border and the fonts";
    TQuillWatch::ApplyComponentStyle(a, tsWindows7);
    EXPECT_EQ(a.BackgroundColorTo(), TColor(0xFDF3EB));
    EXPECT_EQ(a.MinutePointer(), TColor(0xFBD6B8));
}

TEST_F(WatchTest, EveryStyleLooksAsItsGoldenImage)
{
    // Indexed by the style's value, so the names must stand in the order of TWatchStyle; a new
    // style needs its name at the same place.
    const char* names[] = {"classic", "tower", "fluorescent", "emerald", "bluestar", "fuchsia",
                           "black", "blackwhite", "gray", "supernova", "sports", "smooth"};
    Watch->SetTime(EncodeTime(14, 50, 0, 0));
    // Counting down puts classic last, after another style. Were it first, setting it on a watch
    // that already had it would be ignored, and its preset would not be tested.
    for (int s = wsSmooth; s >= wsClassic; --s) {
        SCOPED_TRACE(names[s]);
        Watch->SetStyle(static_cast<TWatchStyle>(s));
        testsupport::ExpectMatchesGolden(*Shot(*Form, *Watch), std::string("watch-") + names[s]);
    }
}

// ---- The time picker drop-down

namespace {

// Holds a focused picker with an editable field. TimeChanges counts OnTimeChange, which the
// field's step keys fire and typed digits do not.
class TimePickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 320);
        Drop = new TQuillTimePickerDropDown(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(10, 20, 150, 24);
        Drop->SetEditorEnabled(true);
        Drop->OnTimeChange = [this](TObject*) { ++TimeChanges; };
        Form->Show();
        Drop->SetFocus();
    }
    void TearDown() override { delete Form; }
    // Keys go in through the form, so they reach whatever has the focus; with the drop-down open
    // they steer its watch.
    void Press(unsigned short vk, TShiftState shift = {}) { input::PressKey(*Form, vk, shift); }

    TForm* Form = nullptr;
    TQuillTimePickerDropDown* Drop = nullptr;
    int TimeChanges = 0;
};

} // namespace

TEST_F(TimePickerTest, UpAndDownStepTheFieldUnderTheCaret)
{
    EXPECT_EQ(Drop->Text(), "00:00:00");
    EXPECT_EQ(Drop->Time(), 0);
    EXPECT_EQ(Drop->EditMask(), "!90:00:00;1; ");
    // Up lowers the field and Down raises it, so Up at hour 00 wraps to 23 and Down brings it
    // back.
    Drop->SetSelStart(1);
    Press(VK_UP);
    EXPECT_EQ(Drop->Text(), "23:00:00");
    EXPECT_EQ(TimeChanges, 1);
    Press(VK_DOWN);
    EXPECT_EQ(Drop->Text(), "00:00:00");
    Drop->SetSelStart(4);
    Press(VK_DOWN);
    // Fields wrap by themselves: Up takes the seconds from 00 to 59 and the minute stays 01
    // instead of being borrowed from.
    Drop->SetSelStart(7);
    Press(VK_UP);
    EXPECT_EQ(Drop->Text(), "00:01:59");
    EXPECT_EQ(Drop->SelStart(), 7) << "the caret stays";

    Drop->SetShowSeconds(false);
    EXPECT_EQ(Drop->EditMask(), "!90:00;1; ");
    Drop->SetTime(EncodeTime(9, 30, 0, 0));
    EXPECT_EQ(Drop->Text(), "09:30");
    // Position 5 is the end of "09:30", behind the last digit.
    Drop->SetSelStart(5);
    Press(VK_DOWN);
    EXPECT_EQ(Drop->Text(), "09:31") << "past the last separator the minute steps";
}

TEST_F(TimePickerTest, TypedTimesAreTakenWhenCompleteAndValid)
{
    // Six digits fill the eight places, as the caret passes over the separators.
    Drop->SetSelStart(0);
    input::TypeText(*Form, "093015");
    EXPECT_EQ(Drop->Text(), "09:30:15");
    EXPECT_NEAR(Drop->Time(), EncodeTime(9, 30, 15, 0), 1e-9);
    EXPECT_EQ(TimeChanges, 0) << "typing sets the time silently";

    Drop->SetSelStart(0);
    input::TypeText(*Form, "1 0000");
    EXPECT_EQ(Drop->Text(), "10:00:00") << "a blank inside counts as a zero digit";
    EXPECT_NEAR(Drop->Time(), EncodeTime(10, 0, 0, 0), 1e-9);

    // Kept for an exact comparison: neither of the two inputs below may set the time at all.
    const TDateTime before = Drop->Time();
    Drop->SetSelStart(0);
    input::TypeText(*Form, "99");
    EXPECT_EQ(Drop->Time(), before) << "hour 99 leaves the time";
    Drop->SetSelStart(0);
    input::TypeText(*Form, " 7");
    EXPECT_EQ(Drop->Time(), before) << "a leading blank is no complete time";
}

// The field shows a time of day after every key: a digit no time can hold is refused as it is
// typed, and a first digit that fits only with a zero after it brings that zero.
TEST(TimeDigitTest, ADigitGoesInOnlyWhereItLeavesATimeOfDay)
{
    // A null After means the digit is refused. At place 0 a 2 turns 09 into 20, as 29 is no hour,
    // while 3 fits no hour at all. At place 1 after a 2, 3 gives 23 but 5 would give 25. Minutes
    // and seconds take 5 as their first digit but not 6. Place 2 is the separator. A blank may
    // stand before a single hour digit.
    const struct {
        const char* Before;
        int Pos;
        char Digit;
        const char* After;
    } cases[] = {
        {"09:30:15", 0, '1', "19:30:15"}, {"09:30:15", 0, '2', "20:30:15"}, {"09:30:15", 0, '3', nullptr},
        {"20:30:15", 1, '3', "23:30:15"}, {"20:30:15", 1, '5', nullptr},   {"09:30:15", 3, '5', "09:50:15"},
        {"09:30:15", 3, '6', nullptr},    {"09:30:15", 6, '6', nullptr},   {"09:30:15", 7, '9', "09:30:19"},
        {"09:30", 3, '9', nullptr},       {"09:30:15", 2, '1', nullptr},   {"09:30:15", 0, ' ', " 9:30:15"},
        {" 9:30:15", 1, '7', " 7:30:15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + " at " + std::to_string(c.Pos) + " " + c.Digit);
        std::string text = c.Before;
        EXPECT_EQ(controls::PlaceTimeDigit(text, c.Pos, c.Digit, ':'), c.After != nullptr);
        // The text is edited in place, so a refusal must also leave it untouched.
        EXPECT_EQ(text, c.After ? c.After : c.Before);
    }
}

TEST_F(TimePickerTest, DigitsOfAnImpossibleTimeAreRefusedAsTypedAndAPastedOneWhenLeft)
{
    // A second control is needed for the focus to move to, as the check of the whole text runs
    // when the picker loses it.
    auto* next = new TEdit(Form);
    next->SetParent(Form);
    next->SetBounds(10, 60, 100, 24);
    std::vector<std::string> reported;
    // The handler refers to the local list, while Application outlives the test, so it has to be
    // taken off before the test returns.
    Application->OnException = [&](TObject*, const Exception& e) { reported.push_back(e.Message()); };
    Drop->SetTime(EncodeTime(9, 30, 15, 0));
    Drop->SetSelStart(0);
    input::TypeText(*Form, "2");
    EXPECT_EQ(Drop->Text(), "20:30:15") << "the hour 29 is no time: the digit after the 2 becomes 0";
    EXPECT_NEAR(Drop->Time(), EncodeTime(20, 30, 15, 0), 1e-9);
    // The beep count runs on through the whole program, so only the difference counts.
    const int beeps = ui::BeepCount();
    // The caret stands behind the 2, where a 5 would make hour 25. The refusal then holds for the
    // rest of the run: even the 1, which would fit as 21, is dropped, and each of the five digits
    // beeps.
    input::TypeText(*Form, "56199");
    EXPECT_EQ(Drop->Text(), "20:30:15") << "the 5 is refused, and the digits after it land nowhere";
    EXPECT_EQ(Drop->Font().Color(), clRed) << "the refusal shows";
    EXPECT_EQ(ui::BeepCount() - beeps, 5);
    EXPECT_NEAR(Drop->Time(), EncodeTime(20, 30, 15, 0), 1e-9) << "the value is the time shown";
    // Besides ending the refusal, this moves the caret back to the first digit, so the 21 typed
    // next lands in the hour.
    Press(VK_LEFT);
    EXPECT_NE(Drop->Font().Color(), clRed) << "moving the caret ends the refusal";
    input::TypeText(*Form, "21");
    EXPECT_EQ(Drop->Text(), "21:30:15");
    next->SetFocus();
    EXPECT_TRUE(reported.empty()) << "a time shown leaves without a word";
    EXPECT_NEAR(Drop->Time(), EncodeTime(21, 30, 15, 0), 1e-9);

    // Pasted, an impossible time is refused when the field is left, and the time shown again.
    Clipboard()->SetAsText("25:61:99");
    Drop->SetFocus();
    Drop->SelectAll();
    // Pasting does not go through the check made for each typed digit, so the impossible text
    // stands until the focus leaves.
    Drop->PasteFromClipboard();
    EXPECT_EQ(Drop->Text(), "25:61:99");
    next->SetFocus();
    // Cleared ahead of the ASSERT below, which returns from the test when it fails and would leave
    // the handler with a dead list.
    Application->OnException = nullptr;
    ASSERT_EQ(reported.size(), 1u) << "leaving the field tells the person";
    EXPECT_NE(reported[0].find("\"25:61:99\" is not a time of day"), std::string::npos) << reported[0];
    EXPECT_NE(reported[0].find("the time stays 21:30:15"), std::string::npos) << reported[0];
    EXPECT_EQ(Drop->Text(), "21:30:15") << "the field shows the time it kept";
    EXPECT_NEAR(Drop->Time(), EncodeTime(21, 30, 15, 0), 1e-9);
}

// After Ctrl+A the digits typed are a whole time from its first digit, wherever the caret stood;
// a digit the time cannot hold refuses the whole of it, the time staying as it was.
TEST_F(TimePickerTest, ATimeTypedAfterCtrlAIsReadWholeOrRefusedWhole)
{
    // Refused rows show the starting time 21:35:20 even where the first fields fit: in 14:61:00
    // the accepted 14 is undone when the 6 is refused.
    const struct {
        const char* typed;
        const char* shows;
        bool refused;
    } cases[] = {{"14:35:20", "14:35:20", false}, {"143520", "14:35:20", false}, {"00:00:00", "00:00:00", false},
                 {"23:59:59", "23:59:59", false}, {"25:61:99", "21:35:20", true},  {"14:61:00", "21:35:20", true},
                 {"14:35:99", "21:35:20", true},  {"24:00:00", "21:35:20", true}};
    for (const auto& c : cases)
        for (const int caret : {0, 4, 7}) {
            SCOPED_TRACE(std::string(c.typed) + " with the caret at " + std::to_string(caret));
            Drop->SetTime(EncodeTime(21, 35, 20, 0));
            Press(VK_HOME);
            for (int i = 0; i < caret; ++i) Press(VK_RIGHT);
            const int beeps = ui::BeepCount();
            Press('A', TShiftState{ssCtrl});
            input::TypeText(*Form, c.typed);
            EXPECT_EQ(Drop->Text(), c.shows);
            EXPECT_EQ(Drop->Font().Color() == clRed, c.refused);
            EXPECT_EQ(ui::BeepCount() > beeps, c.refused);
            if (!c.refused) {
                int h = 0, m = 0, sec = 0, ms = 0;
                DecodeTime(Drop->Time(), h, m, sec, ms);
                // The time is formatted back and compared with the field, so text and value cannot
                // drift apart unnoticed.
                EXPECT_EQ(Drop->Text(), Drop->FormatTimeText(h, m, sec)) << "the value is the time shown";
            } else {
                EXPECT_NEAR(Drop->Time(), EncodeTime(21, 35, 20, 0), 1e-9);
            }
            // Moving the caret ends a refusal, so the next round does not start inside one.
            Press(VK_HOME);
        }
}

TEST_F(TimePickerTest, ThePopupsWatchSetsTheTimeAndEscKeepsTheOldOne)
{
    Drop->SetTime(EncodeTime(9, 10, 0, 0));
    // The popup's watch then sets the time at once, and the text can be checked right after a key
    // or click.
    Drop->SetAnimation(false);
    Drop->ShowDropDown();
    ASSERT_TRUE(Drop->DroppedDown());
    // The reference is used again after the popup closes and reopens, so the picker has to keep
    // the same watch.
    TQuillWatch& w = *Drop->Watch();
    EXPECT_NEAR(w.Time(), Drop->Time(), 1e-9);
    Press(VK_RIGHT);  // the watch's key: minute + 1
    EXPECT_EQ(Drop->Text(), "09:11:00");
    Press(VK_ESCAPE);
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->Text(), "09:10:00") << "Esc keeps the time from before the opening";

    Drop->ShowDropDown();
    // The right edge at half height lies outside the face, so the click sets the minute and leaves
    // the hour at 9.
    input::Click(w, {w.ClientWidth() - 2, w.ClientHeight() / 2});  // minute 15
    Press(VK_RETURN);
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->Text(), "09:15:00");

    // Dragging the minute hand.
    Drop->ShowDropDown();
    const TPoint c = w.Center();
    // Half a radius from the centre is inside the face, where a plain click would choose an hour;
    // here the press has to take hold of the hand.
    const TPoint grip{c.X + w.Radius() / 2, c.Y};  // on the minute hand at 15
    input::HandleMouseDown(w, grip);
    // The drag goes by way of 6 o'clock, 30 and then 45, and does not cross twelve, so no hour is
    // carried.
    input::HandleMouseMove(w, {c.X, c.Y + w.Radius() / 2});
    input::HandleMouseMove(w, {c.X - w.Radius() / 2, c.Y});
    input::HandleMouseUp(w, {c.X - w.Radius() / 2, c.Y});
    EXPECT_EQ(Drop->Text(), "09:45:00") << "the hand follows the drag; the release sets no hour";

    // With the time picker below the watch, each follows the other.
    Drop->HideDropDown(false);
    Drop->SetShowTimePicker(true);
    Drop->ShowDropDown();
    ASSERT_NE(Drop->TimePicker(), nullptr);
    // One key updates the watch, the time picker and the field, yet must be reported once; a
    // control echoing the change back would raise the count.
    TimeChanges = 0;
    Press(VK_RIGHT);
    EXPECT_EQ(MinuteOf(Drop->TimePicker()->DateTime()), 46);
    EXPECT_EQ(TimeChanges, 1);
    // Now the other direction: the picture has to show the watch's hands at 7:05, set through the
    // time picker.
    Drop->TimePicker()->SetDateTime(EncodeTime(7, 5, 0, 0));
    testsupport::ExpectMatchesGolden(Drop->DropDownForm()->Surface(), "timepicker-popup");
    Press(VK_RETURN);
    testsupport::ExpectMatchesGolden(*Shot(*Form, *Drop), "timepicker-face");
}
