// The date-time picker: AutoTab across fields and into the companion time
// picker, the kinds and the companion, date and time parts, the check box's
// hold on the companion, the flat frame, the label, and the look.
#include <gtest/gtest.h>

#include "controls/QuillDateTimePicker.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "testsupport/GoldenImage.h"

namespace input = backend::input;

namespace {

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return EncodeDateTime(y, mo, d, h, mi, s, ms);
}

class QuillDateTimePickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 320, 160);
        Picker = new TQuillDateTimePicker(Form);
        Picker->SetParent(Form);
        Picker->SetBounds(80, 20, 200, 21);
        Picker->SetFormat("dd/MM/yyyy");
        Picker->SetDateTime(At(2026, 6, 15, 8, 30));
        Picker->SetAutoTab(true);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(80, 100, 100, 21);
        Form->Show();
        Picker->SetFocus();
    }
    void TearDown() override { delete Form; }
    // Each digit's own posted follow-up runs before the next key, as on a display.
    void Type(const char* digits)
    {
        for (const char* d = digits; *d; ++d) {
            input::TypeText(*Form, std::string_view(d, 1));
            input::Pump();
        }
    }

    TForm* Form = nullptr;
    TQuillDateTimePicker* Picker = nullptr;
    TEdit* Other = nullptr;
};

TEST_F(QuillDateTimePickerTest, AutoTabMovesOnAfterACompletedFieldAndIntoTheTime)
{
    Type("21");
    EXPECT_EQ(Picker->FieldIndex(), 1) << "a completed day moves to the month";
    Type("0");
    EXPECT_EQ(Picker->FieldIndex(), 1) << "the month waits for its second digit";
    Type("6");
    EXPECT_EQ(Picker->FieldIndex(), 2) << "a completed month moves on, though it is the month it was";
    Type("203");
    EXPECT_TRUE(Picker->Focused()) << "the year waits for its last digit";
    Type("1");
    ASSERT_NE(Picker->TimePicker(), nullptr);
    EXPECT_TRUE(Picker->TimePicker()->Focused()) << "the completed last field hands over to the time";
    EXPECT_EQ(Picker->Date(), At(2031, 6, 21));

    // In the companion, past the space that parts it from the date (a digit straight after the
    // year would be the year's fifth), the hours, then the minutes, move on as typed, also an
    // hour typed as it was.
    Type(" 08");
    EXPECT_EQ(Picker->TimePicker()->FieldIndex(), 1);
    Picker->TimePicker()->SetFieldIndex(0);
    Type("10");
    EXPECT_EQ(Picker->TimePicker()->FieldIndex(), 1);
    Type("45");
    EXPECT_NEAR(Picker->Time(), EncodeTime(10, 45, 0, 0), 1e-9);
}

TEST_F(QuillDateTimePickerTest, ADateTypedQuicklyWithItsSeparatorsKeepsItsFieldsAndTheTime)
{
    // The keys arrive together, as a fast typist's do: each digit finds the
    // field the one before it led to, and the separator after a field the
    // picker closed by itself is not a second move.
    Picker->SetFormat("MM/dd/yyyy");
    Picker->SetDateTime(At(2026, 1, 15, 10, 30));
    input::TypeText(*Form, "11/02/2023");
    input::Pump();
    EXPECT_EQ(Picker->Date(), At(2023, 11, 2));
    EXPECT_NEAR(Picker->Time(), EncodeTime(10, 30, 0, 0), 1e-9) << "the time is not typed into";
    EXPECT_TRUE(Picker->TimePicker()->Focused()) << "the completed year hands over to the time";
}

TEST_F(QuillDateTimePickerTest, WithoutAFormatTheYearHandsOverAndTheOtherFieldsMoveOn)
{
    FormatSettings().ShortDateFormat = "m/d/yyyy";
    Picker->SetFormat("");
    EXPECT_EQ(Picker->DisplayText(), "6/15/2026");
    Type("9");
    EXPECT_EQ(Picker->FieldIndex(), 1);
    Type("4");
    EXPECT_EQ(Picker->FieldIndex(), 2);
    Type("2027");
    EXPECT_TRUE(Picker->TimePicker()->Focused());
    EXPECT_EQ(Picker->Date(), At(2027, 9, 4));
}

TEST_F(QuillDateTimePickerTest, TheCompanionComesAndGoesWithTheKind)
{
    TCustomDateTimePicker* companion = Picker->TimePicker();
    ASSERT_NE(companion, nullptr);
    EXPECT_TRUE(companion->Visible());
    EXPECT_EQ(companion->Parent(), Picker);
    const int w = companion->Width();
    EXPECT_EQ(companion->Left(), Picker->Width() - w - 23);
    EXPECT_EQ(companion->Height(), Picker->Height());

    Picker->SetKind(dkDate);
    EXPECT_EQ(Picker->TimePicker(), nullptr);
    Picker->SetFormat("");
    Picker->SetKind(dkTime);
    EXPECT_EQ(Picker->TimePicker(), nullptr);
    EXPECT_EQ(Picker->DisplayText().find('/'), std::string::npos) << "a time picker shows the time";
    Picker->SetKind(dkDateTime);
    EXPECT_NE(Picker->TimePicker(), nullptr);
}

TEST_F(QuillDateTimePickerTest, DateAndTimePartsReadBackAndMillisecondsDrop)
{
    Picker->SetTime(EncodeTime(17, 5, 9, 0));
    EXPECT_NEAR(Picker->Time(), EncodeTime(17, 5, 9, 0), 1e-9);
    EXPECT_NEAR(Picker->DateTime(), At(2026, 6, 15, 17, 5, 9), 1e-9);
    EXPECT_NEAR(Picker->TimePicker()->Time(), EncodeTime(17, 5, 9, 0), 1e-9);
    Picker->SetDate(At(2027, 1, 2, 3, 4, 5));
    EXPECT_NEAR(Picker->DateTime(), At(2027, 1, 2, 17, 5, 9), 1e-9) << "a new date keeps the time";
    Picker->SetDateTime(At(2026, 2, 3, 4, 5, 6, 789));
    EXPECT_NEAR(Picker->DateTime(), At(2026, 2, 3, 4, 5, 6), 1e-9);
}

TEST_F(QuillDateTimePickerTest, TheCheckBoxHoldsTheCompanion)
{
    Picker->SetShowCheckbox(true);
    input::PressKey(*Form, VK_SPACE);
    EXPECT_FALSE(Picker->Checked());
    EXPECT_FALSE(Picker->TimePicker()->Enabled());
    input::PressKey(*Form, VK_SPACE);
    EXPECT_TRUE(Picker->TimePicker()->Enabled());
    Picker->SetChecked(false);
    EXPECT_FALSE(Picker->TimePicker()->Enabled());
    Picker->SetChecked(true);
    Picker->SetEnabled(false);
    EXPECT_FALSE(Picker->TimePicker()->Enabled());
}

TEST_F(QuillDateTimePickerTest, TheFlatFrameShowsOnlyWithAColourOrWhenDisabled)
{
    Picker->SetCtl3D(false);
    Picker->SetMetroStyle(true);
    Picker->SetBorderColor(clNone);
    Other->SetFocus();
    auto corner = [&] {
        input::Pump();
        const TPoint at = Form->ScreenToClient(Picker->ClientToScreen({-1, -1}));
        TBitmap copy;
        copy.Assign(&Form->Surface());
        return copy.Canvas()->Pixels(at.X, at.Y) & 0xFFFFFF;
    };
    Picker->SetEnabled(false);
    EXPECT_EQ(corner(), TColor(0xB99D7F)) << "a disabled themed picker";
    Picker->SetEnabled(true);
    Picker->SetBorderColor(clRed);
    EXPECT_EQ(corner(), clRed);
}

TEST_F(QuillDateTimePickerTest, LabelAndVersion)
{
    Picker->SetLabelCaption("When");
    TLabel* label = Picker->PickerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Top(), Picker->Top());
    EXPECT_EQ(label->Left() + label->Width() + 4, Picker->Left());
    Picker->SetLabelPosition(lpTopLeft);
    EXPECT_EQ(label->Left(), Picker->Left());
    EXPECT_EQ(label->Top(), Picker->Top() - label->Height() - 4);
    EXPECT_EQ(Picker->Version(), "1.2.0.0");
}

TEST_F(QuillDateTimePickerTest, Look)
{
    Picker->SetLabelCaption("When");
    Picker->SetTimeFormat("HH:mm");
    auto* flat = new TQuillDateTimePicker(Form);
    flat->SetParent(Form);
    flat->SetBounds(80, 60, 200, 21);
    flat->SetKind(dkDate);
    flat->SetFormat("yyyy-MM-dd");
    flat->SetDateTime(At(2026, 12, 11));
    flat->SetCtl3D(false);
    flat->SetMetroStyle(true);
    flat->SetBorderColor(clNavy);
    flat->ButtonColor = TColor(0xF0D0B0);
    flat->ButtonTextColor = clNavy;
    Other->SetFocus();
    input::Pump();
    testsupport::ExpectMatchesGolden(Form->Surface(), "date-time-pickers");
}

} // namespace

// Tab goes from the date to the companion's hour field and on to the next
// control; Shift+Tab comes back.
TEST_F(QuillDateTimePickerTest, TabReachesTheTimeFieldsAndLeavesThem)
{
    TCustomDateTimePicker* time = Picker->TimePicker();
    ASSERT_NE(time, nullptr);
    input::Pump();
    input::PressKey(*Form, VK_TAB);
    EXPECT_TRUE(time->Focused()) << "Tab from the date reaches the hour";
    input::PressKey(*Form, VK_UP);
    EXPECT_EQ(Picker->DateTime(), At(2026, 6, 15, 9, 30)) << "the hour field takes the arrow";
    input::PressKey(*Form, VK_TAB);
    EXPECT_TRUE(Other->Focused());
    input::PressKey(*Form, VK_TAB, TShiftState{ssShift});
    EXPECT_TRUE(time->Focused());
    input::PressKey(*Form, VK_TAB, TShiftState{ssShift});
    EXPECT_TRUE(Picker->Focused());
}

// Digits of a field left unfinished by Tab into the companion are taken then: the date shown
// after Tab is the value, and dropping the calendar later changes nothing.
TEST_F(QuillDateTimePickerTest, DigitsLeftInTheYearByTabAreTakenAsTheTimeGetsTheFocus)
{
    input::Pump();
    Type("0504");
    ASSERT_EQ(Picker->FieldIndex(), 2);
    Type("45");
    EXPECT_TRUE(Picker->Focused()) << "the year waits for its last digit";
    EXPECT_EQ(Picker->ShownText(), "05/04/45");
    EXPECT_EQ(Picker->Date(), At(2045, 4, 5)) << "the value reads the year shown";
    input::PressKey(*Form, VK_TAB);
    ASSERT_TRUE(Picker->TimePicker()->Focused());
    EXPECT_EQ(Picker->Date(), At(2045, 4, 5)) << "Tab takes the digits typed, a two-digit year in its century";
    EXPECT_EQ(Picker->DisplayText(), "05/04/2045");
    input::PressKey(*Form, VK_DOWN, TShiftState{ssAlt});
    ASSERT_TRUE(Picker->DroppedDown());
    input::PressKey(*Form, VK_ESCAPE);
    EXPECT_EQ(Picker->Date(), At(2045, 4, 5)) << "the calendar changed nothing";
    EXPECT_EQ(Picker->DateTime(), At(2045, 4, 5, 8, 30));
}

// A date typed key by key, and what the field shows and holds after each key: the value reads
// the digits shown as a date read from text would (a year of two digits is a year of the
// century); a lone 0, no month yet, shows the month there is; a day the month lacks waits, shown
// as typed, for the year that may give it, the value keeping the day of before; a year that does
// not give it refuses the date with a warning, the day marked, and a day typed again lands.
TEST_F(QuillDateTimePickerTest, EachTypedKeyLeavesTheFieldAndItsValueAgreeing)
{
    struct Step {
        const char* key;
        const char* shown;
        TDateTime date;
        int beeps;
    };
    Picker->SetFormat("MM/dd/yyyy");
    Picker->SetDateTime(At(2026, 12, 11, 9, 30));
    input::Pump();
    const int before = ui::BeepCount();
    const Step steps[] = {
        {"0", "12/11/2026", At(2026, 12, 11), 0},
        {"2", "02/11/2026", At(2026, 2, 11), 0},
        {"3", "02/3/2026", At(2026, 2, 3), 0},
        {"0", "02/30/2026", At(2026, 2, 11), 0},
        {"2", "02/30/2", At(2026, 2, 11), 0},
        {"0", "02/30/20", At(2026, 2, 11), 0},
        {"2", "02/30/202", At(2026, 2, 11), 0},
        {"4", "02/30/2024", At(2026, 12, 11), 1},
        {"2", "02/2/2024", At(2024, 2, 2), 1},
        {"9", "02/29/2024", At(2024, 2, 29), 1},
        {"Tab", "02/29/2024", At(2024, 2, 29), 1},
    };
    for (const Step& step : steps) {
        if (std::string_view(step.key) == "Tab") input::PressKey(*Form, VK_TAB);
        else Type(step.key);
        EXPECT_EQ(Picker->ShownText(), step.shown) << "after " << step.key;
        EXPECT_EQ(Picker->Date(), step.date) << "after " << step.key;
        EXPECT_EQ(ui::BeepCount() - before, step.beeps) << "after " << step.key;
    }
    EXPECT_EQ(Picker->DateTime(), At(2024, 2, 29, 9, 30));
    EXPECT_TRUE(Picker->TimePicker()->Focused());
}

// Ctrl+A selects the whole date, wherever the caret stood (here in the year, where a click past
// the text puts it): a date typed then is read from its first field on, with its separators.
TEST_F(QuillDateTimePickerTest, AfterCtrlATheTypedDateIsReadWhole)
{
    struct Step {
        const char* key;
        const char* shown;
        TDateTime date;
    };
    Picker->SetKind(dkDate);
    Picker->SetFormat("M/d/yyyy");
    Picker->SetDateTime(At(2026, 12, 24));
    Picker->SetFieldIndex(2);
    input::PressKey(*Form, 'A', TShiftState{ssCtrl});
    EXPECT_TRUE(Picker->AllSelected());
    const Step steps[] = {
        {"1", "1/24/2026", At(2026, 1, 24)}, {"/", "1/24/2026", At(2026, 1, 24)}, {"5", "1/5/2026", At(2026, 1, 5)},
        {"/", "1/5/2026", At(2026, 1, 5)},   {"2", "1/5/2", At(2002, 1, 5)},      {"7", "1/5/27", At(2027, 1, 5)},
    };
    for (const Step& step : steps) {
        Type(step.key);
        EXPECT_EQ(Picker->ShownText(), step.shown) << "after " << step.key;
        EXPECT_EQ(Picker->Date(), step.date) << "after " << step.key;
    }
    EXPECT_FALSE(Picker->AllSelected());
    input::PressKey(*Form, VK_TAB);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Picker->ShownText(), "1/5/2027");
    EXPECT_EQ(Picker->Date(), At(2027, 1, 5));
}

// A first field that cannot hold its digits (31 or 13 as a month, 32 as a day) refuses the date
// typed whole: the value stays, time too, the field is marked, and the rest of the date is not
// typed into the fields after it nor into the time, whether typed key by key, all at once or pasted.
TEST_F(QuillDateTimePickerTest, AFieldThatCannotHoldItsDigitsRefusesTheWholeDate)
{
    const struct {
        const char* format;
        const char* typed;
    } cases[] = {{"M/d/yyyy", "31/04/2026"}, {"M/d/yyyy", "13/05/2026"}, {"MM/dd/yyyy", "31/04/2026"},
                 {"M/d/yyyy", "4/32/2026"},  {"dd/MM/yyyy", "32/01/2026"}, {"dd/MM/yyyy", "15/13/2026"}};
    const TDateTime start = At(2026, 12, 11, 9, 30);
    for (const auto& c : cases)
        for (const int how : {0, 1, 2}) {
            const std::string name = std::string(c.format) + " " + c.typed + (how == 0 ? " by keys" : how == 1 ? " at once" : " pasted");
            Picker->SetTimeFormat("hh:mm tt");
            Picker->SetFormat(c.format);
            Picker->SetDateTime(start);
            Picker->SetFocus();
            input::PressKey(*Form, 'A', TShiftState{ssCtrl});
            if (how == 0) Type(c.typed);
            else if (how == 1) input::TypeText(*Form, c.typed);
            else {
                Clipboard()->SetAsText(c.typed);
                input::PressKey(*Form, 'V', TShiftState{ssCtrl});
            }
            input::Pump();
            EXPECT_EQ(Picker->DateTime(), start) << name;
            EXPECT_TRUE(Picker->TypingRefused()) << name;
            EXPECT_TRUE(Picker->Focused()) << name << ": nothing went on into the time";
        }
    // Once the focus leaves, the field shows the value it holds, unmarked.
    Other->SetFocus();
    EXPECT_FALSE(Picker->TypingRefused());
    EXPECT_EQ(Picker->ShownText(), Picker->DisplayText());
}

// F4, Alt+Down and Alt+Up drop the calendar from the time as from the date; its keys then pick a
// day and the time stays.
TEST_F(QuillDateTimePickerTest, TheCalendarKeysOpenItFromTheTime)
{
    TCustomDateTimePicker* time = Picker->TimePicker();
    ASSERT_NE(time, nullptr);
    const struct {
        unsigned short Key;
        TShiftState Shift;
    } keys[] = {{VK_F4, {}}, {VK_DOWN, TShiftState{ssAlt}}, {VK_UP, TShiftState{ssAlt}}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.Key);
        Picker->SetDateTime(At(2026, 6, 15, 8, 30));
        time->SetFocus();
        input::PressKey(*Form, k.Key, k.Shift);
        ASSERT_TRUE(Picker->DroppedDown());
        input::PressKey(*Form, VK_RIGHT);
        input::PressKey(*Form, VK_RETURN);
        EXPECT_FALSE(Picker->DroppedDown());
        EXPECT_EQ(Picker->DateTime(), At(2026, 6, 16, 8, 30));
    }
}

// A date with its time typed whole after Ctrl+A, key by key, all at once or pasted, the caret of
// the time left in its minutes by an earlier edit: the date lands and the time typed after it
// lands in the hour on; or the date is refused whole (a day its month lacks, a year of five
// digits), with a warning, the date and time staying and nothing typed into the time.
TEST_F(QuillDateTimePickerTest, ADateTypedWholeWithItsTimeLandsOrIsRefusedWhole)
{
    const struct {
        const char* typed;
        TDateTime lands;
        const char* refusedShows;
    } cases[] = {{"2/29/2024 10:45", At(2024, 2, 29, 10, 45), nullptr}, {"12/31/2026 23:59", At(2026, 12, 31, 23, 59), nullptr},
                 {"1/1/10000", 0, "1/1/10000"},       {"1/1/10000 10:45", 0, "1/1/10000"},
                 {"1/1/99999", 0, "1/1/99999"},       {"2/29/2023 10:45", 0, "2/29/2023"}};
    const TDateTime start = At(2026, 12, 11, 9, 30);
    Picker->SetTimeFormat("HH:mm");
    Picker->SetFormat("M/d/yyyy");
    for (const auto& c : cases)
        for (const int how : {0, 1, 2}) {
            const std::string name = std::string(c.typed) + (how == 0 ? " by keys" : how == 1 ? " at once" : " pasted");
            Picker->SetDateTime(start);
            Picker->TimePicker()->SetFieldIndex(1);
            Picker->SetFocus();
            const int beeps = ui::BeepCount();
            input::PressKey(*Form, 'A', TShiftState{ssCtrl});
            if (how == 0) Type(c.typed);
            else if (how == 1) input::TypeText(*Form, c.typed);
            else {
                Clipboard()->SetAsText(c.typed);
                input::PressKey(*Form, 'V', TShiftState{ssCtrl});
            }
            input::Pump();
            if (!c.refusedShows) {
                EXPECT_EQ(Picker->DateTime(), c.lands) << name;
                EXPECT_FALSE(Picker->TypingRefused()) << name;
                EXPECT_TRUE(Picker->TimePicker()->Focused()) << name;
                EXPECT_EQ(ui::BeepCount(), beeps) << name;
                continue;
            }
            EXPECT_EQ(Picker->DateTime(), start) << name;
            EXPECT_TRUE(Picker->TypingRefused()) << name;
            EXPECT_EQ(Picker->ShownText(), c.refusedShows) << name;
            EXPECT_TRUE(Picker->Focused()) << name << ": nothing went on into the time";
            EXPECT_EQ(ui::BeepCount(), beeps + 1) << name;
        }
    // A year typed again after a fifth digit completes the date typed and hands over to the time.
    input::PressKey(*Form, 'A', TShiftState{ssCtrl});
    Type("1/1/10000");
    Type("2027");
    EXPECT_EQ(Picker->DateTime(), At(2027, 1, 1, 9, 30));
    EXPECT_TRUE(Picker->TimePicker()->Focused());
}

// A time of 12 hours typed whole: an hour of 13 to 23 is that hour of the day; a half of the day
// contradicting it, or a number the minutes cannot hold, is refused with the time as it was.
TEST_F(QuillDateTimePickerTest, ATwelveHourTimeTypedWholeIsReadWholeOrRefused)
{
    const struct {
        const char* typed;
        TDateTime lands;
    } cases[] = {{"3/5/2027 22:15", At(2027, 3, 5, 22, 15)},   {"3/5/2027 10:15 PM", At(2027, 3, 5, 22, 15)},
                 {"3/5/2027 1:45 AM", At(2027, 3, 5, 1, 45)},   {"3/5/2027 12:05 AM", At(2027, 3, 5, 0, 5)},
                 {"3/5/2027 13:45", At(2027, 3, 5, 13, 45)},    {"3/5/2027 13:45 PM", 0},
                 {"3/5/2027 23:10 AM", 0},                      {"4/5/2027 13:99 AM", 0},
                 {"4/5/2027 1:99 PM", 0}};
    const TDateTime start = At(2026, 12, 11, 9, 30);
    Picker->SetTimeFormat("hh:mm tt");
    Picker->SetFormat("M/d/yyyy");
    for (const auto& c : cases)
        for (const bool byKeys : {true, false}) {
            const std::string name = std::string(c.typed) + (byKeys ? " by keys" : " at once");
            Picker->SetDateTime(start);
            Picker->SetFocus();
            const int beeps = ui::BeepCount();
            input::PressKey(*Form, 'A', TShiftState{ssCtrl});
            if (byKeys) Type(c.typed);
            else input::TypeText(*Form, c.typed);
            input::Pump();
            if (c.lands != 0) {
                EXPECT_EQ(Picker->DateTime(), c.lands) << name;
                EXPECT_FALSE(Picker->TimePicker()->TypingRefused()) << name;
                EXPECT_EQ(ui::BeepCount(), beeps) << name;
                continue;
            }
            EXPECT_NEAR(Picker->Time(), EncodeTime(9, 30, 0, 0), 1e-9) << name << ": the time stays";
            EXPECT_TRUE(Picker->TimePicker()->TypingRefused()) << name;
            EXPECT_GT(ui::BeepCount(), beeps) << name;
        }
}

// Backspace and Delete in each field of the date and of its time: Backspace takes back a date
// field's last digit (the value reads the digits left) and empties a time field, Delete empties
// the field, the value staying; digits typed then land in that field, and a field left empty
// keeps its value.
TEST_F(QuillDateTimePickerTest, BackspaceAndDeleteInEachFieldOfTheDateAndTheTime)
{
    const TDateTime start = At(2026, 12, 11, 9, 30);
    const struct {
        int field;
        unsigned short key;
        const char* shows;
        TDateTime value;
        const char* typed;
        TDateTime lands;
    } cases[] = {
        {0, VK_BACK, "1/11/2026", At(2026, 1, 11, 9, 30), "0", At(2026, 10, 11, 9, 30)},
        {0, VK_DELETE, " /11/2026", start, "3", At(2026, 3, 11, 9, 30)},
        {1, VK_BACK, "12/1/2026", At(2026, 12, 1, 9, 30), "5", At(2026, 12, 15, 9, 30)},
        {1, VK_DELETE, "12/ /2026", start, "5", At(2026, 12, 5, 9, 30)},
        {2, VK_BACK, "12/11/202", At(202, 12, 11, 9, 30), "7", At(2027, 12, 11, 9, 30)},
        {2, VK_DELETE, "12/11/    ", start, "2030", At(2030, 12, 11, 9, 30)},
        {2, VK_DELETE, "12/11/    ", start, "", start},
        {3, VK_BACK, "  :30", start, "14", At(2026, 12, 11, 14, 30)},
        {3, VK_DELETE, "  :30", start, "7", At(2026, 12, 11, 7, 30)},
        {3, VK_DELETE, "  :30", start, "", start},
        {4, VK_BACK, "09:  ", start, "45", At(2026, 12, 11, 9, 45)},
        {4, VK_DELETE, "09:  ", start, "5", At(2026, 12, 11, 9, 5)},
    };
    Picker->SetTimeFormat("HH:mm");
    Picker->SetFormat("M/d/yyyy");
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.field) + (c.key == VK_BACK ? " Backspace " : " Delete ") + c.typed;
        Picker->SetDateTime(start);
        TDateTimePicker* part = c.field < 3 ? static_cast<TDateTimePicker*>(Picker) : Picker->TimePicker();
        part->SetFocus();
        part->SetFieldIndex(c.field < 3 ? c.field : c.field - 3);
        input::PressKey(*Form, c.key);
        EXPECT_EQ(part->ShownText(), c.shows) << name;
        EXPECT_EQ(Picker->DateTime(), c.value) << name;
        Type(c.typed);
        input::PressKey(*Form, VK_TAB);
        EXPECT_EQ(Picker->DateTime(), c.lands) << name;
        EXPECT_EQ(part->ShownText(), part->DisplayText()) << name;
    }
}
