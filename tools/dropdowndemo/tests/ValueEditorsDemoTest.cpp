// The demo's value editors on a real display, worked with the X server's
// pointer and keyboard.
#include <chrono>
#include <thread>

#include "controls/QuillDateTimePicker.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/DropDownPanels.h"
#include "controls/dropdown/QuillListDropDown.h"
#include "controls/pickers/QuillCalculatorDropdown.h"
#include "controls/pickers/QuillDetailDropDown.h"
#include "controls/pickers/QuillImagePickerDropDown.h"
#include "controls/pickers/QuillMemoDropDown.h"
#include "controls/pickers/QuillMultiColumnDropDown.h"
#include "controls/pickers/QuillTimePickerDropDown.h"
#include "controls/pickers/QuillTrackBarDropDown.h"
#include "platform/classes/StringList.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "tools/dropdowndemo/tests/DemoDisplay.h"

using namespace demo_display;

namespace {

// The centre of a keypad key on the screen.
TPoint KeyOnScreen(const controls::TCustomButtonPanel& Pad, const std::string& Caption)
{
    for (int i = 0; i < Pad.Buttons().Count(); ++i)
        if (Pad.Buttons().Items(i)->Caption == Caption) return CentreOf(Pad, Pad.Buttons().Items(i)->Rect());
    ADD_FAILURE() << "no key " << Caption;
    return {};
}

} // namespace

TEST_F(DropDownDemoTest, TheCalculatorComputesTwelveTimesSevenByMouseIntoItsFace)
{
    controls::TQuillCalculatorDropdown& calc = *Form->DrpCalc;
    ClickAt(ButtonOf(calc));
    SettleUntil([&] { return calc.DroppedDown(); });
    ASSERT_TRUE(calc.DroppedDown()) << "the button opens the keypad";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-calculator.png");
    const controls::TCustomButtonPanel& pad = *calc.ButtonPanel();
    for (const char* key : {"1", "2", "*", "7", "="}) {
        ClickAt(KeyOnScreen(pad, key));
        // Each click is its own press and release.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        Settle();
    }
    SettleUntil([&] { return calc.Text() == "84.00"; });
    EXPECT_EQ(calc.Text(), "84.00");
    EXPECT_EQ(Form->LblEditorValues[0]->Caption(), "84.00") << "the value beside the calculator";
    SaveScreenshot(*Form, "dropdowndemo-calculator-84.png");

    // A click elsewhere closes the keypad and keeps the result.
    ClickAt(Form->EdtNote->ClientToScreen({5, 5}));
    SettleUntil([&] { return !calc.DroppedDown(); });
    EXPECT_FALSE(calc.DroppedDown());
    EXPECT_EQ(calc.Text(), "84.00");

    // Keys typed into the closed face compute as well.
    ClickAt(calc.ClientToScreen({5, 5}));
    SettleUntil([&] { return calc.Focused(); });
    X->Type("/4=");
    SettleUntil([&] { return calc.Text() == "21.00"; });
    EXPECT_EQ(calc.Text(), "21.00");
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-calculator-typed.png");
}

// What the open calculator shows is not taken until it closes accepting: Esc returns
// to the amount from before the opening, Enter and a click elsewhere keep the result.
TEST_F(DropDownDemoTest, EscOnTheOpenCalculatorReturnsToTheAmountBeforeItOpened)
{
    controls::TQuillCalculatorDropdown& calc = *Form->DrpCalc;
    calc.SetValue(36);
    ClickAt(calc.ClientToScreen({5, 5}));
    SettleUntil([&] { return calc.Focused(); });
    ASSERT_TRUE(calc.Focused());
    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return calc.DroppedDown(); });
    ASSERT_TRUE(calc.DroppedDown());
    X->Type("7+5");
    SettleUntil([&] { return calc.Text() == "5.00"; });
    EXPECT_EQ(calc.Text(), "5.00") << "the keypad shows the running number";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-calculator-before-esc.png");
    Keys("Escape");
    SettleUntil([&] { return !calc.DroppedDown(); });
    EXPECT_FALSE(calc.DroppedDown());
    EXPECT_EQ(calc.Text(), "36.00") << "Esc keeps what the typed number replaced";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-calculator-esc.png");

    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return calc.DroppedDown(); });
    ASSERT_TRUE(calc.DroppedDown());
    X->Type("*2=");
    SettleUntil([&] { return calc.Text() == "72.00"; });
    EXPECT_EQ(calc.Text(), "72.00") << "the cancelled sum is not carried into the next one";
    Keys("Return");
    SettleUntil([&] { return !calc.DroppedDown(); });
    EXPECT_EQ(calc.Text(), "72.00") << "Enter takes the result";

    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return calc.DroppedDown(); });
    ASSERT_TRUE(calc.DroppedDown());
    X->Type("+1=");
    SettleUntil([&] { return calc.Text() == "73.00"; });
    ClickAt(Form->EdtNote->ClientToScreen({5, 5}));
    SettleUntil([&] { return !calc.DroppedDown(); });
    EXPECT_EQ(calc.Text(), "73.00") << "a click elsewhere keeps the result";

    // "Error" is no amount: Enter on it keeps the one the keypad opened on, as Esc does.
    ClickAt(calc.ClientToScreen({5, 5}));
    SettleUntil([&] { return calc.Focused(); });
    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return calc.DroppedDown(); });
    ASSERT_TRUE(calc.DroppedDown());
    X->Type("5/0=");
    SettleUntil([&] { return calc.Text() == "Error"; });
    EXPECT_EQ(calc.Text(), "Error");
    Keys("Return");
    SettleUntil([&] { return !calc.DroppedDown(); });
    EXPECT_FALSE(calc.DroppedDown());
    EXPECT_EQ(calc.Text(), "73.00");
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-calculator-enter-on-error.png");
}

TEST_F(DropDownDemoTest, TheTimeIsSetByDraggingTheMinuteHandAndEscKeepsTheOldTime)
{
    controls::TQuillTimePickerDropDown& time = *Form->DrpTime;
    time.SetAnimation(false);
    ClickAt(ButtonOf(time));
    SettleUntil([&] { return time.DroppedDown(); });
    ASSERT_TRUE(time.DroppedDown()) << "the button opens the watch";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-time.png");
    const controls::TQuillWatch& watch = *time.Watch();
    const TPoint c = watch.Center();
    const int r = watch.Radius();
    // 09:10: the minute hand points at 2 o'clock; drag it round to 8 o'clock (minute 40).
    const TPoint grip = watch.ClientToScreen({c.X + r * 4 / 10 * 866 / 1000, c.Y - r * 4 / 10 / 2});
    const TPoint via = watch.ClientToScreen({c.X, c.Y + r / 2});
    const TPoint drop = watch.ClientToScreen({c.X - r * 4 / 10 * 866 / 1000, c.Y + r * 4 / 10 / 2});
    PressAndMove({grip, via, drop});
    X->Release(1);
    SettleUntil([&] { return time.Text() == "09:40:00"; });
    EXPECT_EQ(time.Text(), "09:40:00") << "the minute hand follows the drag";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-time-dragged.png");
    Keys("Return");
    SettleUntil([&] { return !time.DroppedDown(); });
    EXPECT_FALSE(time.DroppedDown());
    EXPECT_EQ(time.Text(), "09:40:00");

    // Keys on the open watch move it; Esc returns to the time before opening.
    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return time.DroppedDown(); });
    ASSERT_TRUE(time.DroppedDown());
    Keys("Right Right Prior");
    SettleUntil([&] { return time.Text() == "10:42:00"; });
    EXPECT_EQ(time.Text(), "10:42:00");
    Keys("Escape");
    SettleUntil([&] { return !time.DroppedDown(); });
    EXPECT_EQ(time.Text(), "09:40:00");

    // Up on the closed face steps the hour under the caret.
    Keys("Home Up");
    SettleUntil([&] { return time.Text() == "08:40:00"; });
    EXPECT_EQ(time.Text(), "08:40:00");
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-time-stepped.png");

    // After Ctrl+A a whole time typed lands whole, wherever the caret stood.
    Keys("Right Right Right Right");
    X->Chord("Control_L", "a");
    Settle();
    X->Type("14:35:20");
    SettleUntil([&] { return time.Text() == "14:35:20"; });
    EXPECT_EQ(time.Text(), "14:35:20");
    EXPECT_NEAR(time.Time(), EncodeTime(14, 35, 20, 0), 1e-9);

    // The digits of an impossible time are refused as they are typed: the field shows a time
    // of day after every key, the refusal shows red, and the digits after it land nowhere.
    Keys("Home");
    Settle();
    X->Type("256199");
    SettleUntil([&] { return time.Font().Color() == clRed; });
    EXPECT_EQ(time.Text(), "20:35:20") << "the 2 leads a 0; the 5 is refused and the rest with it";
    EXPECT_EQ(time.Font().Color(), clRed);
    EXPECT_NEAR(time.Time(), EncodeTime(20, 35, 20, 0), 1e-9);
    EXPECT_EQ(Form->LblEditorValues[1]->Caption(), "20:35:20") << "the value beside the time";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-time-refusing.png");
    std::string told;
    ui::DialogHook().MessageBox = [&](const ui::TMessageBoxRequest& Request) {
        told = Request.Text;
        return IDOK;
    };
    Keys("Tab");
    SettleUntil([&] { return !time.Focused(); });
    Settle();
    ui::DialogHook().MessageBox = nullptr;
    EXPECT_EQ(told, "") << "a time shown leaves without a word";
    EXPECT_EQ(time.Text(), "20:35:20");
    EXPECT_NE(time.Font().Color(), clRed) << "once left, the field shows its value plainly";
    EXPECT_EQ(Form->LblEditorValues[1]->Caption(), "20:35:20");
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-time-refused.png");
}

TEST_F(DropDownDemoTest, TheTrackBarAndTheMemoEditTheirValuesInTheirPopups)
{
    controls::TQuillTrackBarDropDown& level = *Form->DrpLevel;
    ASSERT_TRUE(DropByItsButton(level));
    Settle();
    const TTrackBar& bar = *level.TrackBar();
    const TRect thumb = bar.ThumbRect();
    const TPoint from = CentreOf(bar, thumb);
    PressAndMove({from, {bar.ClientToScreen({bar.ClientWidth() - 4, 0}).X, from.Y}});
    X->Release(1);
    SettleUntil([&] { return level.Position() == 10; });
    EXPECT_EQ(level.Position(), 10);
    EXPECT_EQ(level.Text(), "10");
    EXPECT_EQ(Form->LblEditorValues[2]->Caption(), "10") << "the value beside the track bar";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-trackbar.png");
    ClickAt(Form->EdtNote->ClientToScreen({5, 5}));
    SettleUntil([&] { return !level.DroppedDown(); });
    EXPECT_EQ(level.Position(), 10) << "a click elsewhere keeps the value";

    controls::TQuillMemoDropDown& note = *Form->DrpNote;
    EXPECT_EQ(note.Text(), "Bring the maps...");
    ASSERT_TRUE(DropByItsButton(note));
    SettleUntil([&] { return note.Memo()->Focused(); });
    X->Chord("Control_L", "Home");
    Settle();
    X->Type("Please ");
    SettleUntil([&] { return note.Memo()->Lines().Count() >= 1 && note.Memo()->Lines().Strings(0) == "Please Bring the maps"; });
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-memo.png");
    ClickAt(Form->EdtNote->ClientToScreen({5, 5}));
    SettleUntil([&] { return !note.DroppedDown(); });
    EXPECT_FALSE(note.DroppedDown());
    ASSERT_GE(note.MemoText().Count(), 2);
    EXPECT_EQ(note.MemoText().Strings(0), "Please Bring the maps");
    EXPECT_EQ(note.MemoText().Strings(1), "and the compass");
    EXPECT_EQ(note.Text(), "Please Bring the maps...");
    EXPECT_EQ(Form->LblEditorValues[3]->Caption(), "2 lines");
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-memo-closed.png");

    // Lines added below the first are taken by F4, and the value beside counts them.
    ClickAt(note.ClientToScreen({5, 5}));
    SettleUntil([&] { return note.Focused(); });
    Keys("F4");
    SettleUntil([&] { return note.DroppedDown() && note.Memo()->Focused(); });
    ASSERT_TRUE(note.DroppedDown());
    X->Chord("Control_L", "End");
    Settle();
    Keys("Return");
    Settle();
    X->Type("third");
    auto lastLine = [](const TStrings& Lines) { return Lines.Count() > 0 ? Lines.Strings(Lines.Count() - 1) : ""; };
    SettleUntil([&] { return lastLine(note.Memo()->Lines()) == "third"; });
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-memo-third.png");
    Keys("F4");
    SettleUntil([&] { return !note.DroppedDown(); });
    EXPECT_FALSE(note.DroppedDown());
    EXPECT_EQ(lastLine(note.MemoText()), "third");
    EXPECT_GT(note.MemoText().Count(), 2);
    EXPECT_EQ(Form->LblEditorValues[3]->Caption(), std::to_string(note.MemoText().Count()) + " lines")
        << "the value beside follows the text taken";
}

TEST_F(DropDownDemoTest, AMultiColumnItemIsFoundByItsFirstLettersAndChosenWithEnter)
{
    controls::TQuillMultiColumnDropDown& place = *Form->DrpPlace;
    ClickAt(place.ClientToScreen({5, 5}));
    SettleUntil([&] { return place.Focused(); });
    ASSERT_TRUE(place.Focused());
    // Typed into the closed face: the entry completes as the letters come.
    X->Chord("Control_L", "a");
    Keys("BackSpace");
    Settle();
    X->Type("Han");
    SettleUntil([&] { return place.Text() == "Hannover"; });
    EXPECT_EQ(place.Text(), "Hannover");
    Keys("Return");
    Settle();
    EXPECT_EQ(place.ItemIndex(), 5);

    // In the open list: its first letters find the row, Enter chooses it.
    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return place.DroppedDown(); });
    ASSERT_TRUE(place.DroppedDown());
    X->Type("be");
    SettleUntil([&] { return place.Grid()->Row() == 2; });
    EXPECT_EQ(place.Grid()->Row(), 2);
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-multicolumn.png");
    Keys("Return");
    SettleUntil([&] { return !place.DroppedDown(); });
    EXPECT_FALSE(place.DroppedDown());
    EXPECT_EQ(place.Text(), "Bergen");
    EXPECT_EQ(place.ItemIndex(), 1);
    EXPECT_EQ(Form->LblEditorValues[4]->Caption(), "Bergen") << "the value beside the list";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-multicolumn-chosen.png");
}

TEST_F(DropDownDemoTest, TheDateTimePickerIsSetToAnAfternoonTimeByKeysAndShowsItsAmPmField)
{
    TQuillDateTimePicker& when = *Form->DtpWhen;
    ASSERT_NE(when.TimePicker(), nullptr);
    TCustomDateTimePicker& time = *when.TimePicker();
    EXPECT_EQ(time.DisplayText(), "09:30 AM");
    ClickAt(time.ClientToScreen({4, time.ClientHeight() / 2}));
    SettleUntil([&] { return time.Focused(); });
    ASSERT_TRUE(time.Focused());
    Keys("Right Right p");
    SettleUntil([&] { return time.DisplayText() == "09:30 PM"; });
    EXPECT_EQ(time.DisplayText(), "09:30 PM");
    EXPECT_NEAR(when.Time(), EncodeTime(21, 30, 0, 0), 1e-9);
    // The hour by its digits keeps the afternoon.
    Keys("Left Left 1 1");
    SettleUntil([&] { return time.DisplayText() == "11:30 PM"; });
    EXPECT_EQ(time.DisplayText(), "11:30 PM");
    EXPECT_EQ(Form->LblFirstValues[1]->Caption(), "2026-12-11 23:30") << "the value beside the picker";
    EXPECT_NEAR(when.Time(), EncodeTime(23, 30, 0, 0), 1e-9);
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-datetime-pm.png");
}

// A popup shows its header strip only with something in it: City's caption; the memo, the
// multi-column list and the image picker, given none, open with their content right below the
// edit, not under an empty band.
TEST_F(DropDownDemoTest, APopupShowsAHeaderStripOnlyWithACaptionInIt)
{
    const struct {
        const char* Name;
        controls::TQuillCustomDropDown* Drop;
        bool Strip;
    } drops[] = {{"City", Form->DrpCity, true},
                 {"Note", Form->DrpNote, false},
                 {"Place", Form->DrpPlace, false},
                 {"Shape", Form->DrpShape, false}};
    for (const auto& [name, drop, strip] : drops) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(DropByItsButton(*drop));
        Settle();
        const controls::TQuillHeader* header = drop->DropDownForm()->Header();
        EXPECT_EQ(header && header->Visible(), strip);
        Keys("Escape");
        SettleUntil([&] { return !drop->DroppedDown(); });
        ASSERT_FALSE(drop->DroppedDown());
    }
}

// Digits left in the year when Tab goes on to the time are taken then: the date the field shows
// after Tab is its value, and dropping the calendar and leaving it with Esc changes nothing. A day
// the month lacks is refused as typed, so the digits after it do not slip into the year.
TEST_F(DropDownDemoTest, TheYearTypedBeforeTabIsTheValueAndTheCalendarKeepsIt)
{
    TQuillDateTimePicker& when = *Form->DtpWhen;
    ClickAt(when.ClientToScreen({6, when.ClientHeight() / 2}));
    SettleUntil([&] { return when.Focused(); });
    ASSERT_TRUE(when.Focused());
    ASSERT_EQ(when.FieldIndex(), 0) << "the click is on the month";
    X->Type("45");
    SettleUntil([&] { return when.FieldIndex() == 2; });
    ASSERT_EQ(when.FieldIndex(), 2) << "month and day typed, the year comes next";
    X->Type("45");
    Settle();
    Keys("Tab");
    SettleUntil([&] { return when.TimePicker()->Focused(); });
    ASSERT_TRUE(when.TimePicker()->Focused());
    SettleUntil([&] { return when.DisplayText() == "4/5/2045"; });
    EXPECT_EQ(when.DisplayText(), "4/5/2045") << "the two year digits typed are taken by Tab as a year of the century";
    EXPECT_EQ(Form->LblFirstValues[1]->Caption(), "2045-04-05 09:30") << "the value beside the picker";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-when-tab.png");
    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return when.DroppedDown(); });
    ASSERT_TRUE(when.DroppedDown());
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-when-calendar.png");
    EXPECT_EQ(when.DisplayText(), "4/5/2045") << "dropping the calendar changes nothing";
    Keys("Escape");
    SettleUntil([&] { return !when.DroppedDown(); });
    EXPECT_EQ(when.DisplayText(), "4/5/2045");
    EXPECT_EQ(Form->LblFirstValues[1]->Caption(), "2045-04-05 09:30");

    // A day February lacks waits for the year, which may mend it (29 February); a year that does
    // not refuses the date whole, with a warning: the value stays the date typed over, the caret
    // goes to the day, and the day typed again is read with the month and year typed.
    ClickAt(when.ClientToScreen({6, when.ClientHeight() / 2}));
    SettleUntil([&] { return when.Focused(); });
    ASSERT_TRUE(when.Focused());
    Keys("Home");
    const int beeps = ui::BeepCount();
    X->Type("0230");
    Settle();
    EXPECT_EQ(ui::BeepCount(), beeps) << "30 February waits for its year";
    X->Type("2045");
    SettleUntil([&] { return ui::BeepCount() > beeps; });
    EXPECT_EQ(ui::BeepCount(), beeps + 1) << "30 February 2045 is refused aloud";
    EXPECT_EQ(when.FieldIndex(), 1) << "the caret is on the day at fault";
    EXPECT_EQ(Form->LblFirstValues[1]->Caption(), "2045-04-05 09:30") << "the value stays the date typed over";
    X->Type("20");
    SettleUntil([&] { return when.DisplayText() == "2/20/2045"; });
    EXPECT_EQ(when.DisplayText(), "2/20/2045");
    EXPECT_EQ(Form->LblFirstValues[1]->Caption(), "2045-02-20 09:30");
    X->Type("26");
    Settle();
    Keys("Tab");
    SettleUntil([&] { return when.TimePicker()->Focused() && when.DisplayText() == "2/20/2026"; });
    EXPECT_EQ(when.DisplayText(), "2/20/2026");
    EXPECT_EQ(Form->LblFirstValues[1]->Caption(), "2026-02-20 09:30");
    EXPECT_EQ(ui::BeepCount(), beeps + 1);
}

// Both date pickers are typed field by field: a completed field moves on, also one typed as it
// was (12 over December), so the same keys give the same date in each.
TEST_F(DropDownDemoTest, BothDatePickersTakeADateTypedFieldByField)
{
    struct {
        TQuillDateTimePicker* Picker;
        TLabel* Value;
    } pickers[] = {{Form->DtpWhen, Form->LblFirstValues[1]}, {Form->DtpDue, Form->LblFirstValues[2]}};
    for (const auto& [picker, value] : pickers) {
        SCOPED_TRACE(picker->LabelCaption());
        ClickAt(picker->ClientToScreen({6, picker->ClientHeight() / 2}));
        SettleUntil([&] { return picker->Focused(); });
        ASSERT_TRUE(picker->Focused());
        ASSERT_EQ(picker->FieldIndex(), 0);
        X->Type("12252026");
        SettleUntil([&] { return picker->DisplayText() == "12/25/2026"; });
        EXPECT_EQ(picker->DisplayText(), "12/25/2026");
        EXPECT_EQ(value->Caption().substr(0, 10), "2026-12-25") << "the value beside the picker";
    }
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-dates-typed.png");
}

// C typed into the closed calculator clears it, as a change Ctrl+Z takes back.
TEST_F(DropDownDemoTest, CtrlZBringsBackTheAmountCCleared)
{
    controls::TQuillCalculatorDropdown& calc = *Form->DrpCalc;
    calc.SetValue(12);
    ClickAt(calc.ClientToScreen({5, 5}));
    SettleUntil([&] { return calc.Focused(); });
    ASSERT_TRUE(calc.Focused());
    X->Type("c");
    SettleUntil([&] { return calc.Text() == "0.00"; });
    EXPECT_EQ(calc.Text(), "0.00");
    X->Chord("Control_L", "z");
    SettleUntil([&] { return calc.Text() == "12.00"; });
    EXPECT_EQ(calc.Text(), "12.00") << "Ctrl+Z brings the amount back";
    EXPECT_EQ(Form->LblEditorValues[0]->Caption(), "12.00") << "the value beside the calculator";
}

// What the track bar shows and the value beside it agree after every key: Esc puts both back,
// and the open track bar's pages, Home and End move both.
TEST_F(DropDownDemoTest, EscOnTheOpenTrackBarPutsBackItsValueAndItsKeysMoveIt)
{
    controls::TQuillTrackBarDropDown& level = *Form->DrpLevel;
    ASSERT_EQ(level.Position(), 4);
    ASSERT_TRUE(DropByItsButton(level));
    Keys("Escape");
    SettleUntil([&] { return !level.DroppedDown(); });
    ASSERT_TRUE(level.Focused());
    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return level.DroppedDown(); });
    ASSERT_TRUE(level.DroppedDown());
    Keys("Right Right");
    SettleUntil([&] { return level.Position() == 6; });
    EXPECT_EQ(Form->LblEditorValues[2]->Caption(), "6");
    Keys("Escape");
    SettleUntil([&] { return !level.DroppedDown(); });
    EXPECT_EQ(level.Text(), "4");
    EXPECT_EQ(level.Position(), 4);
    EXPECT_EQ(Form->LblEditorValues[2]->Caption(), "4") << "the value beside follows Esc";

    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return level.DroppedDown(); });
    ASSERT_TRUE(level.DroppedDown());
    const struct {
        const char* Key;
        const char* Value;
    } keys[] = {{"Next", "6"}, {"End", "10"}, {"Prior", "8"}, {"Home", "0"}};
    for (const auto& [key, value] : keys) {
        SCOPED_TRACE(key);
        Keys(key);
        SettleUntil([&] { return Form->LblEditorValues[2]->Caption() == value; });
        EXPECT_EQ(level.Text(), value);
        EXPECT_EQ(std::to_string(level.TrackBar()->Position()), value);
        EXPECT_EQ(Form->LblEditorValues[2]->Caption(), value);
    }
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-trackbar-keys.png");
    Keys("Return");
    SettleUntil([&] { return !level.DroppedDown(); });
    EXPECT_EQ(level.Position(), 0);
}

// The fruit chosen is the one the field shows: a text no fruit begins with chooses none, a
// completed one its fruit, and the value beside says which.
TEST_F(DropDownDemoTest, TheFruitsValueIsTheFruitItsFieldShows)
{
    controls::TQuillDetailDropDown& fruit = *Form->DrpFruit;
    ClickAt(fruit.ClientToScreen({5, 5}));
    SettleUntil([&] { return fruit.Focused(); });
    ASSERT_TRUE(fruit.Focused());
    X->Chord("Control_L", "a");
    X->Type("x");
    SettleUntil([&] { return fruit.Text() == "x"; });
    EXPECT_EQ(fruit.ItemIndex(), -1);
    EXPECT_EQ(Form->LblValues[0]->Caption(), "none") << "the value beside the fruit";
    Keys("Tab");
    SettleUntil([&] { return !fruit.Focused(); });
    EXPECT_EQ(fruit.Text(), "x");
    EXPECT_EQ(Form->LblValues[0]->Caption(), "none");

    ClickAt(fruit.ClientToScreen({5, 5}));
    SettleUntil([&] { return fruit.Focused(); });
    X->Chord("Control_L", "a");
    X->Type("b");
    SettleUntil([&] { return fruit.Text() == "banana"; });
    EXPECT_EQ(fruit.ItemIndex(), 2);
    EXPECT_EQ(Form->LblValues[0]->Caption(), "Banana");
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-fruit-typed.png");
}
