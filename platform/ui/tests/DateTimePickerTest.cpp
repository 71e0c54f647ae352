// The date-time picker's fields (text, stepping, typed digits) and the
// picker by keyboard and mouse, its check box and its month calendar.
#include <cstdio>
#include <vector>

#include "UiFixture.h"

#include "platform/ui/Beep.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/PopupWatch.h"

using namespace backend;
using ui::TDateField;
using ui::TDateTimeFields;

namespace {

// Tests date and time entry on two levels. The DateTimeFields tests call static functions that
// take a value, a field and a buffer of typed digits and return the new value; the buffer holds
// digits that still wait, until the field is full or Commit takes them. The DateTimePickerTest
// cases send keys, pasted text and clicks to a focused picker and compare the text it shows with
// the value it holds, which differ while typing is unfinished or refused. Expected values are
// built by this helper, midnight unless a time is given.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return EncodeDateTime(y, mo, d, h, mi, s, 0); }

} // namespace

TEST(DateTimeFields, FormatsShowTheirFields)
{
    const TDateTime value = At(2026, 3, 7, 9, 5, 4);
    // The date alone is what a calendar's "Today:" line shows in the field's form.
    struct Case {
        const char* format;
        const char* text;
        // How many parts can be edited. Quoted text and separators do not count: "'day' d" has one
        // field, while a day name counts as one.
        size_t fields;
        // Time fields and quoted words drop out together with the separators next to them, so
        // "'day' d" leaves "7" and a format of time alone leaves nothing.
        const char* date;
    };
    const Case cases[] = {{"dd/MM/yyyy", "07/03/2026", 3, "07/03/2026"},
                          {"d.M.yy", "7.3.26", 3, "7.3.26"},
                          {"HH:mm:ss", "09:05:04", 3, ""},
                          {"h:mm", "9:05", 2, ""},
                          {"'day' d", "day 7", 1, "7"},
                          {"yyyy-MM-dd HH:mm", "2026-03-07 09:05", 5, "2026-03-07"},
                          {"HH:mm dddd d MMM", "09:05 Saturday 7 Mar", 5, "Saturday 7 Mar"}};
    for (const Case& c : cases) {
        TDateTimeFields fields(c.format);
        EXPECT_EQ(fields.Text(value), c.text) << c.format;
        EXPECT_EQ(fields.Editable().size(), c.fields) << c.format;
        EXPECT_EQ(fields.DateText(value), c.date) << c.format;
    }
}

TEST(DateTimeFields, SteppingWrapsInsideTheField)
{
    struct Case {
        const char* name;
        TDateTime from;
        TDateField field;
        int delta;
        TDateTime to;
    };
    // A step stays in its field and does not carry: 31 January plus a day is 1 January. Where the
    // new month or year lacks the day, the day is cut to the last one, as 31 January to 28
    // February.
    const Case cases[] = {
        {"day past the month's end", At(2026, 1, 31), TDateField::Day, 1, At(2026, 1, 1)},
        {"day below one", At(2026, 2, 1), TDateField::Day, -1, At(2026, 2, 28)},
        {"month past December keeps the year", At(2026, 12, 5), TDateField::Month, 1, At(2026, 1, 5)},
        {"month into a shorter one", At(2026, 1, 31), TDateField::Month, 1, At(2026, 2, 28)},
        {"hour past 23", At(2026, 1, 1, 23, 10), TDateField::Hour, 1, At(2026, 1, 1, 0, 10)},
        {"minute below zero", At(2026, 1, 1, 5, 0), TDateField::Minute, -1, At(2026, 1, 1, 5, 59)},
        {"leap day by year", At(2024, 2, 29), TDateField::Year, 1, At(2025, 2, 28)},
    };
    for (const Case& c : cases) EXPECT_EQ(TDateTimeFields::Step(c.from, c.field, c.delta), c.to) << c.name;
}

TEST(DateTimeFields, TypedDigitsFillAFieldBeforeItTakesThem)
{
    struct Case {
        const char* name;
        TDateField field;
        const char* digits;
        TDateTime to;
    };
    const TDateTime from = At(2026, 6, 15, 10, 20, 30);
    // A digit is taken at once when no second could follow: 4 is a day, as 40 is none, but 1 waits
    // because 10 to 19 are days. In "19" for a month the 1 waits, 19 is too large, and the 9
    // starts over as September.
    const Case cases[] = {
        {"two day digits", TDateField::Day, "21", At(2026, 6, 21, 10, 20, 30)},
        {"a day digit no second can follow", TDateField::Day, "4", At(2026, 6, 4, 10, 20, 30)},
        {"one day digit waits", TDateField::Day, "1", from},
        {"a month too large starts over", TDateField::Month, "19", At(2026, 9, 15, 10, 20, 30)},
        {"a year needs four digits", TDateField::Year, "203", from},
        {"four year digits", TDateField::Year, "2031", At(2031, 6, 15, 10, 20, 30)},
        {"hours", TDateField::Hour, "23", At(2026, 6, 15, 23, 20, 30)},
    };
    for (const Case& c : cases) {
        // The buffer lives across the digits of one case and starts empty for the next; a digit
        // left over would join the next case's first.
        std::string typed;
        TDateTime value = from;
        for (const char* d = c.digits; *d; ++d) value = TDateTimeFields::TypeDigit(value, c.field, *d - '0', typed);
        EXPECT_EQ(value, c.to) << c.name;
    }
    // A waiting digit is lost to the value unless it is committed. Commit reads the 1 as the first
    // of the month and empties the buffer.
    std::string typed = "1";
    EXPECT_EQ(TDateTimeFields::Commit(from, TDateField::Day, typed), At(2026, 6, 1, 10, 20, 30));
    EXPECT_TRUE(typed.empty());
}

TEST(DateTimeFields, AYearOfOneOrTwoDigitsIsInItsCenturyOfThreeOrFourAsWritten)
{
    struct Case {
        const char* digits;
        int year;
    };
    const TDateTime from = At(2026, 6, 15);
    // The number of digits decides, not just their value: "26" is 2026 but "0026" is the year 26.
    // Between 45 and 80 the two-digit years change from this century to the last.
    const Case cases[] = {{"26", 2026}, {"45", 2045}, {"80", 1980}, {"5", 2005}, {"00", 2000},
                          {"045", 45}, {"0026", 26}};
    for (const Case& c : cases) {
        std::string typed = c.digits;
        // Commit reports through an optional pointer; other calls leave it out.
        bool refused = false;
        const TDateTime to = TDateTimeFields::Commit(from, TDateField::Year, typed, &refused);
        EXPECT_FALSE(refused) << c.digits;
        EXPECT_EQ(to, At(c.year, 6, 15)) << c.digits;
    }
}

TEST(DateTimeFields, ADayTheMonthLacksIsRefusedNotCutShort)
{
    struct Case {
        const char* name;
        TDateTime from;
        const char* digits;
        TDateTime to;
        bool refused;
    };
    const TDateTime february = At(2026, 2, 14);
    // A refused day returns the value it started from, with no cut to the month's end as stepping
    // does. The lone 3 in February is not refused: it waits, although 30 and 31 cannot follow
    // there.
    const Case cases[] = {
        {"30 February", february, "30", february, true},
        {"31 April", At(2026, 4, 9), "31", At(2026, 4, 9), true},
        {"day 0", february, "00", february, true},
        {"a 3 waits for a second digit in February", february, "3", february, false},
        {"28 February", february, "28", At(2026, 2, 28), false},
        {"29 February of a leap year", At(2024, 2, 14), "29", At(2024, 2, 29), false},
        {"31 May", At(2026, 5, 2), "31", At(2026, 5, 31), false},
    };
    for (const Case& c : cases) {
        std::string typed;
        bool refused = false;
        TDateTime value = c.from;
        for (const char* d = c.digits; *d; ++d)
            value = TDateTimeFields::TypeDigit(value, TDateField::Day, *d - '0', typed, &refused);
        EXPECT_EQ(value, c.to) << c.name;
        EXPECT_EQ(refused, c.refused) << c.name;
    }
    // A lone 3 is the 3rd once the field is left.
    std::string typed = "3";
    // The same 3 that waits above becomes 3 February when committed, and that counts as no
    // refusal.
    bool refused = false;
    EXPECT_EQ(TDateTimeFields::Commit(february, TDateField::Day, typed, &refused), At(2026, 2, 3));
    EXPECT_FALSE(refused);
}

TEST(DateTimeFields, TwelveHourClockAmPmAndNames)
{
    // Saturday 7 March 2026, in the morning and in the afternoon.
    const TDateTime morning = At(2026, 3, 7, 9, 5, 4), afternoon = At(2026, 3, 7, 21, 5, 4);
    // The two hours where a 12-hour clock departs from hour modulo 12: both show as 12, and only
    // the AM or PM tells them apart.
    const TDateTime noon = At(2026, 3, 7, 12, 0, 0), midnight = At(2026, 3, 7, 0, 0, 0);
    struct Case {
        const char* format;
        TDateTime value;
        const char* text;
    };
    const Case cases[] = {
        {"hh:mm tt", morning, "09:05 AM"},  {"hh:mm tt", afternoon, "09:05 PM"}, {"h:mm t", afternoon, "9:05 P"},
        {"hh tt", noon, "12 PM"},           {"hh tt", midnight, "12 AM"},        {"HH:mm", afternoon, "21:05"},
        {"ddd d MMM yyyy", morning, "Sat 7 Mar 2026"}, {"dddd, d MMMM", morning, "Saturday, 7 March"},
    };
    for (const Case& c : cases) EXPECT_EQ(TDateTimeFields(c.format).Text(c.value), c.text) << c.format;
    EXPECT_EQ(TDateTimeFields("dddd MMMM").Editable().size(), 2u) << "names are fields";

    // The 12-hour hour steps through noon and, like the 24-hour one, wraps through midnight
    // inside the day; it takes digits inside its half of the day; the AM/PM field switches
    // the half by a step or by A and P.
    EXPECT_EQ(TDateTimeFields::Step(At(2026, 3, 7, 11, 30, 0), TDateField::Hour12, 1), At(2026, 3, 7, 12, 30, 0));
    // Going down from 12 PM crosses into the morning, so the step works on the hour of the day and
    // not on the number shown.
    EXPECT_EQ(TDateTimeFields::Step(noon, TDateField::Hour12, -1), At(2026, 3, 7, 11, 0, 0));
    // 21 plus 3 is 24, which wraps to 0 on the same 7 March; the date does not move on.
    EXPECT_EQ(TDateTimeFields::Step(afternoon, TDateField::Hour12, 3), At(2026, 3, 7, 0, 5, 4));
    EXPECT_EQ(TDateTimeFields::Step(midnight, TDateField::Hour12, -1), At(2026, 3, 7, 23, 0, 0));
    // Switching the half moves the time by 12 hours and keeps the minutes and seconds.
    EXPECT_EQ(TDateTimeFields::Step(morning, TDateField::AmPm, 1), afternoon);
    std::string typed;
    // In the afternoon half a typed 4 means 16. It is taken at once, as no hour of a 12-hour clock
    // starts with 4.
    EXPECT_EQ(TDateTimeFields::TypeDigit(afternoon, TDateField::Hour12, 4, typed), At(2026, 3, 7, 16, 5, 4));
    // The next call starts a field afresh, so nothing from the last one may be left in the buffer.
    typed.clear();
    TDateTime twelve = TDateTimeFields::TypeDigit(morning, TDateField::Hour12, 1, typed);
    twelve = TDateTimeFields::TypeDigit(twelve, TDateField::Hour12, 2, typed);
    EXPECT_EQ(twelve, At(2026, 3, 7, 0, 5, 4)) << "12 in the morning is midnight's hour";
    EXPECT_EQ(TDateTimeFields::TypeLetter(morning, TDateField::AmPm, U'p'), afternoon);
    // Letters count in either case: a small p above, a capital A here. Any other letter leaves the
    // value, and so does a P typed into a field other than AM/PM.
    EXPECT_EQ(TDateTimeFields::TypeLetter(afternoon, TDateField::AmPm, U'A'), morning);
    EXPECT_EQ(TDateTimeFields::TypeLetter(morning, TDateField::AmPm, U'x'), morning);
    EXPECT_EQ(TDateTimeFields::TypeLetter(morning, TDateField::Hour12, U'p'), morning);
    // A weekday steps the day.
    EXPECT_EQ(TDateTimeFields::Step(morning, TDateField::DayName, 1), At(2026, 3, 8, 9, 5, 4));
}

// Gives each test a focused picker showing 15/06/2026 with 08:30 as its hidden time, and a count
// of its change events.
class DateTimePickerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Picker = new TDateTimePicker(Form);
        Picker->SetParent(Form);
        Picker->SetBounds(10, 10, 150, 21);
        Picker->SetFormat("dd/MM/yyyy");
        Picker->SetDateTime(At(2026, 6, 15, 8, 30));
        // Attached after the first value is set, so that Changes starts from nothing for the
        // test's own input.
        Picker->OnChange = [this](TObject*) { ++Changes; };
        Form->Show();
        // The form must be showing first, as a control in a hidden window cannot take the focus.
        // Without the focus the keys that Press sends to the form would not reach the picker.
        Picker->SetFocus();
    }
    void Press(unsigned short vk, TShiftState shift = {}) { input::PressKey(*Form, vk, shift); }
    TDateTimePicker* Picker = nullptr;
    int Changes = 0;
};

TEST_F(DateTimePickerTest, KeysEditTheFieldUnderTheCaret)
{
    Press(VK_UP);
    EXPECT_EQ(Picker->DisplayText(), "16/06/2026");
    Press(VK_RIGHT);
    EXPECT_EQ(Picker->FieldIndex(), 1);
    Press(VK_DOWN);
    EXPECT_EQ(Picker->DisplayText(), "16/05/2026");
    input::TypeText(*Form, "12");
    EXPECT_EQ(Picker->DisplayText(), "16/12/2026");
    Press(VK_END);
    input::TypeText(*Form, "19");
    // ShownText is what stands in the fields, with the digits still waiting; DisplayText writes
    // out the value. After "19" the value is already 2019 while the field shows two digits.
    EXPECT_EQ(Picker->ShownText(), "16/12/19") << "a year waits for its four digits";
    EXPECT_EQ(Picker->DisplayText(), "16/12/2019") << "the value reads the digits shown, a two-digit year in its century";
    Press(VK_LEFT);
    EXPECT_EQ(Picker->ShownText(), "16/12/2019") << "moving on takes what was typed";
    // Up, Down, two month digits and two year digits make six. Leaving the year adds none, since
    // the value was 2019 already.
    EXPECT_EQ(Changes, 6) << "the steps and each digit";
    // Times are fractions of a day, so 1e-9 allows for rounding of less than a tenth of a
    // millisecond.
    EXPECT_NEAR(Picker->Time(), EncodeTime(8, 30, 0, 0), 1e-9) << "the time of day stays";
}

TEST_F(DateTimePickerTest, ASeparatorTypedAfterAFieldMovesToTheNext)
{
    input::TypeText(*Form, "3/7/2027");
    Press(VK_LEFT);
    EXPECT_EQ(Picker->DisplayText(), "03/07/2027") << "each separator took its field's digits";
    Press(VK_HOME);
    // 15 already fills the day. The slash after it must not count as a second move, which would
    // put the caret on the year at index 2.
    input::TypeText(*Form, "15/");
    EXPECT_EQ(Picker->FieldIndex(), 1) << "the separator after the day reaches the month";
    input::TypeText(*Form, "-");
    EXPECT_EQ(Picker->FieldIndex(), 1) << "a character that is no separator of the format stays";
    // A single 3 would wait for another digit; the separator commits it as March and goes on to
    // the year.
    input::TypeText(*Form, "3/");
    EXPECT_EQ(Picker->DisplayText(), "15/03/2027");
    EXPECT_EQ(Picker->FieldIndex(), 2);
}

TEST_F(DateTimePickerTest, ATypedDateThatDoesNotExistIsRefusedWholeWithAWarning)
{
    Picker->SetFormat("MM/dd/yyyy");
    Picker->SetDateTime(At(2026, 1, 24));
    // The beep counter is shared by the whole program, so the test compares with its state before
    // the typing.
    const int beeps = ui::BeepCount();
    input::TypeText(*Form, "02/30/2026");
    // The month typed is held back as well: the value stays at 24 January and does not become 24
    // February.
    EXPECT_EQ(Picker->DisplayText(), "01/24/2026") << "30 February was neither taken nor turned into another day";
    EXPECT_TRUE(Picker->TypingRefused());
    EXPECT_EQ(Picker->ShownText(), "02/30/2026") << "the date shows as typed, its day marked";
    EXPECT_EQ(ui::BeepCount(), beeps + 1);
    EXPECT_EQ(Picker->FieldIndex(), 1) << "the caret is on the day at fault";
    // Only the day is typed again. The month 02 and the year 2026 come from the refused entry,
    // which the picker has kept.
    input::TypeText(*Form, "3/");
    EXPECT_EQ(Picker->DisplayText(), "02/03/2026") << "a day typed again is read with the month and year typed";
    EXPECT_EQ(ui::BeepCount(), beeps + 1);
}

// A whole date typed after Ctrl+A, in each order a format gives, its fields padded or not, lands on the date typed or is refused, the value left as it was. Whether each date exists is
// what Python's datetime.date says of it.
TEST_F(DateTimePickerTest, AWholeTypedDateLandsOnItsDayOrIsRefused)
{
    struct Typed {
        int y, m, d;
        bool exists;
    };
    // The set covers both century rules, 2000 being a leap year and 1900 not, and both ends of the
    // four-digit years.
    const Typed dates[] = {{2024, 2, 29, true},  {2023, 2, 29, false}, {2026, 4, 31, false}, {2026, 12, 31, true},
                           {2026, 2, 30, false}, {2025, 1, 31, true},  {2000, 2, 29, true},  {1900, 2, 29, false},
                           {9999, 12, 31, true}, {1, 1, 1, true}};
    const struct {
        const char* format;
        const char* order;
        char separator;
    } orders[] = {{"MM/dd/yyyy", "mdy", '/'}, {"dd/MM/yyyy", "dmy", '/'}, {"yyyy-MM-dd", "ymd", '-'}};
    // The value typed over matters. With the day first, 31/1/2025 over 15 June passes through a 31
    // June, so a day can be judged only once the month and year are in.
    const TDateTime starts[] = {At(2026, 12, 11, 9, 30), At(2026, 6, 15)};
    // Zero stands for no limit. Both starting values lie within the second pair, so setting them
    // does not run into it.
    const struct {
        TDateTime min, max;
    } limits[] = {{0, 0}, {At(2000, 1, 1), At(2030, 12, 31)}};
    for (const auto& order : orders)
        for (const TDateTime start : starts)
            for (const auto& limit : limits)
                for (const Typed& date : dates)
                    for (const bool padded : {false, true}) {
                        // A year of one or two digits is read in its century: typed loose, the
                        // year 1 is written with its four digits.
                        std::string text;
                        for (const char* c = order.order; *c; ++c) {
                            // The letters of order pick the parts, so the text is built in the
                            // same order as the format's fields.
                            const int n = *c == 'y' ? date.y : *c == 'm' ? date.m : date.d;
                            char field[8];
                            std::snprintf(field, sizeof field, padded || *c == 'y' ? (*c == 'y' ? "%04d" : "%02d") : "%d", n);
                            if (!text.empty()) text += order.separator;
                            text += field;
                        }
                        Picker->SetFormat(order.format);
                        // One picker serves all 240 combinations, so format, limits and value are
                        // set again each time before anything is typed.
                        Picker->SetMinDate(limit.min);
                        Picker->SetMaxDate(limit.max);
                        Picker->SetDateTime(start);
                        Press('A', TShiftState{ssCtrl});
                        input::TypeText(*Form, text);
                        // Takes what the last field still holds, as no key follows that would move
                        // the caret out of it.
                        Picker->FinishTyping();
                        int hour = 0, minute = 0, second = 0, msec = 0;
                        DecodeTime(start, hour, minute, second, msec);
                        // Typing a date keeps the time of day, so the expected value takes the
                        // start's hour and minute. A date that does not exist gets 0, since it
                        // cannot be encoded.
                        const TDateTime typed = date.exists ? At(date.y, date.m, date.d, hour, minute) : 0;
                        // The comparison includes the time of day. A date added on the last day of
                        // the limits itself, at 09:30, would come out as past it.
                        const bool inside = limit.min == 0 || (typed >= limit.min && typed <= limit.max);
                        const std::string name = std::string(order.format) + " " + text + " over " +
                                                 FormatDateTime("yyyy-mm-dd", start) + (limit.min ? " limited" : "");
                        if (date.exists && inside) {
                            EXPECT_EQ(Picker->DateTime(), typed) << name;
                            EXPECT_FALSE(Picker->TypingRefused()) << name;
                        } else {
                            EXPECT_EQ(Picker->DateTime(), start) << name;
                            EXPECT_TRUE(Picker->TypingRefused()) << name;
                        }
                    }
}

// A fifth year digit is refused, typed or pasted, in a date alone and in a date with its time:
// the value stays and nothing goes on into the hour; a date with its time typed whole lands.
TEST_F(DateTimePickerTest, AFiveDigitYearIsRefusedNotCut)
{
    const struct {
        const char* format;
        const char* typed;
        const char* shows;
        // Zero marks a refused entry: the value must then stay at the start, with one beep.
        TDateTime lands;
    } cases[] = {{"M/d/yyyy", "1/1/10000", "1/1/10000", 0},
                 {"M/d/yyyy HH:mm", "1/1/10000", "1/1/10000 09:30", 0},
                 {"M/d/yyyy HH:mm", "1/1/10000 10:45", "1/1/10000 09:30", 0},
                 {"M/d/yyyy HH:mm", "2/29/2024 10:45", "2/29/2024 10:45", At(2024, 2, 29, 10, 45)}};
    const TDateTime start = At(2026, 12, 11, 9, 30);
    for (const auto& c : cases)
        for (const bool pasted : {false, true}) {
            const std::string name = std::string(c.format) + " " + c.typed + (pasted ? " pasted" : " typed");
            Picker->SetFormat(c.format);
            Picker->SetDateTime(start);
            const int beeps = ui::BeepCount();
            Press('A', TShiftState{ssCtrl});
            if (pasted) {
                Clipboard()->SetAsText(c.typed);
                // Pasting has to give the same result as typing the characters, so both ways share
                // the checks below.
                Press('V', TShiftState{ssCtrl});
            } else {
                input::TypeText(*Form, c.typed);
            }
            Picker->FinishTyping();
            // In the refused entry with a time, the field goes on showing 09:30: the 10:45 after
            // the bad year is not taken into the hour and minute.
            EXPECT_EQ(Picker->ShownText(), c.shows) << name;
            EXPECT_EQ(Picker->DateTime(), c.lands ? c.lands : start) << name;
            EXPECT_EQ(Picker->TypingRefused(), !c.lands) << name;
            // One beep for the whole entry, however many characters follow the digit that was
            // refused.
            EXPECT_EQ(ui::BeepCount(), beeps + (c.lands ? 0 : 1)) << name;
        }
    Picker->SetFormat("M/d/yyyy");
    Press('A', TShiftState{ssCtrl});
    input::TypeText(*Form, "1/1/10000");
    // The year alone is typed again; the day and month 1/1 are still those of the refused entry,
    // as the value itself was 29 February 2024.
    input::TypeText(*Form, "2027");
    EXPECT_EQ(Picker->DisplayText(), "1/1/2027") << "a year typed again completes the date";
}

TEST_F(DateTimePickerTest, BackspaceAndDeleteClearWhatTheyStandIn)
{
    Press(VK_END);
    input::TypeText(*Form, "21");
    // Leaves a 2 waiting in the year, so the three digits that follow complete 2019.
    Press(VK_BACK);
    input::TypeText(*Form, "019");
    EXPECT_EQ(Picker->DisplayText(), "15/06/2019") << "Backspace took back the 1";
    Press(VK_HOME);
    Press(VK_DELETE);
    // An emptied field is shown as blanks of its own width, two for the day here.
    EXPECT_EQ(Picker->ShownText(), "  /06/2019") << "Delete empties the day";
    input::TypeText(*Form, "3");
    Press(VK_RIGHT);
    EXPECT_EQ(Picker->DisplayText(), "03/06/2019");
    // The Right key has put the caret on the month, so it is the 06 that is emptied and then left
    // without new digits.
    Press(VK_BACK);
    Press(VK_LEFT);
    EXPECT_EQ(Picker->DisplayText(), "03/06/2019") << "an emptied field left keeps its value";
}

// After a date typed whole, Backspace takes back the last digit of the year it completed, and
// the digits left wait for the next.
TEST_F(DateTimePickerTest, BackspaceAfterACompletedFieldTakesBackItsLastDigit)
{
    Picker->SetFormat("M/d/yyyy");
    Press('A', TShiftState{ssCtrl});
    input::TypeText(*Form, "3/15/2025");
    // The year was full and already taken, yet its digits must still be known so that 2025 goes
    // back to a waiting 202.
    Press(VK_BACK);
    EXPECT_EQ(Picker->ShownText(), "3/15/202");
    input::TypeText(*Form, "6");
    EXPECT_EQ(Picker->DisplayText(), "3/15/2026");
    Press(VK_DELETE);
    EXPECT_EQ(Picker->ShownText(), "3/15/    ") << "Delete empties the field";
}

TEST_F(DateTimePickerTest, CtrlVTypesTheClipboardsDateOverTheWholeDate)
{
    Clipboard()->SetAsText("29/02/2024");
    // No Ctrl+A comes first: pasting replaces the date from its first field, wherever the caret
    // stands.
    Press('V', TShiftState{ssCtrl});
    EXPECT_EQ(Picker->DisplayText(), "29/02/2024");
    Clipboard()->SetAsText("31/04/2026");
    Press('V', TShiftState{ssCtrl});
    // The value left standing is the one from the first paste, as April has no 31st.
    EXPECT_EQ(Picker->DisplayText(), "29/02/2024");
    EXPECT_TRUE(Picker->TypingRefused());
}

TEST_F(DateTimePickerTest, AYearTypedUnderAMinimumChangesTheValueOnlyToDatesWithinIt)
{
    Picker->SetMinDate(At(2020, 1, 1));
    std::vector<TDateTime> seen;
    // Takes the place of the fixture's counter and records the value at each change, so that
    // values passed through on the way can be checked too.
    Picker->OnChange = [&](TObject*) { seen.push_back(Picker->DateTime()); };
    Press(VK_END);
    input::TypeText(*Form, "2019");
    EXPECT_EQ(Picker->DisplayText(), "15/06/2026");
    EXPECT_TRUE(Picker->TypingRefused());
    // Strictly greater, because a year below the limit that was clamped would give the minimum
    // itself.
    for (const TDateTime value : seen) EXPECT_GT(value, At(2020, 1, 1)) << "no change through the clamped minimum";
    // Typed straight after the refusal, without a key to clear the field: the new digits replace
    // the refused year.
    input::TypeText(*Form, "2021");
    EXPECT_EQ(Picker->DisplayText(), "15/06/2021");
}

// From the whole date selected by Ctrl+A, the arrows go to its ends as in a text, and Up steps
// the first field.
TEST_F(DateTimePickerTest, CtrlASelectsTheWholeDateAndTheArrowsLeaveItAtItsEnds)
{
    const struct {
        unsigned short key;
        int field;
        const char* shown;
    } cases[] = {{VK_LEFT, 0, "15/06/2026"}, {VK_RIGHT, 2, "15/06/2026"}, {VK_UP, 0, "16/06/2026"}};
    for (const auto& c : cases) {
        Picker->SetDateTime(At(2026, 6, 15));
        // Starts from the middle field, so that landing on index 0 or 2 shows that the key moved
        // the caret. Up must step the day although the month was the field before.
        Picker->SetFieldIndex(1);
        Press('A', TShiftState{ssCtrl});
        ASSERT_TRUE(Picker->AllSelected());
        Press(c.key);
        EXPECT_FALSE(Picker->AllSelected()) << c.key;
        EXPECT_EQ(Picker->FieldIndex(), c.field) << c.key;
        EXPECT_EQ(Picker->ShownText(), c.shown) << c.key;
    }
}

TEST_F(DateTimePickerTest, TheCheckBoxSwitchesTheValueOff)
{
    Picker->SetShowCheckbox(true);
    Press(VK_SPACE);
    EXPECT_FALSE(Picker->Checked());
    Press(VK_UP);
    EXPECT_EQ(Picker->DisplayText(), "15/06/2026") << "an unchecked value takes no input";
    // Near the left edge, where the check box stands.
    input::Click(*Picker, {5, 8});
    EXPECT_TRUE(Picker->Checked());
    // Switching off and on again are the two changes; the Up in between was ignored and must not
    // be counted.
    EXPECT_EQ(Changes, 2);
}

TEST_F(DateTimePickerTest, TheCalendarDropsAndChoosesADay)
{
    Press(VK_F4);
    ASSERT_TRUE(Picker->DroppedDown());
    // Right and Down move the day marked in the calendar, not the picker's value, which is why Esc
    // can drop them.
    Press(VK_RIGHT);
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->DisplayText(), "15/06/2026") << "Esc keeps the date";

    Press(VK_DOWN, {ssAlt});
    ASSERT_TRUE(Picker->DroppedDown());
    // Page Down goes a month on to 15 July, Left a day back to the 14th, and Enter takes that day
    // into the picker.
    Press(VK_NEXT);
    Press(VK_LEFT);
    Press(VK_RETURN);
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->DisplayText(), "14/07/2026");
    EXPECT_NEAR(Picker->Time(), EncodeTime(8, 30, 0, 0), 1e-9);

    // The button drops it; a click on a day takes that day. June 2026 starts
    // on a Monday, so the first row shows 31 May to 6 June.
    Picker->SetDateTime(At(2026, 6, 15));
    input::Click(*Picker, {Picker->ClientWidth() - 3, 5});
    ASSERT_TRUE(Picker->DroppedDown());
    // The popup is dereferenced in the next line, so the test stops here if none is open.
    ASSERT_NE(ui::OpenPopup(), nullptr);
    auto& calendar = const_cast<TCustomForm&>(*ui::OpenPopup()->PopupForm());
    EXPECT_EQ(calendar.Top(), Picker->ClientToScreen({0, Picker->Height()}).Y - 2);
    // Columns are 24 pixels wide after a 1-pixel edge, and 20 + 16 skips what stands above the day
    // rows. Column 3, counted from 0 at Sunday 31 May, is Wednesday 3 June.
    input::Click(calendar, {1 + 3 * 24 + 10, 20 + 16 + 5});
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->DisplayText(), "03/06/2026");

    // A press elsewhere closes it and keeps the date.
    Picker->DropDown();
    // A point on the form well outside the picker, which ends at 160,31.
    input::Click(*Form, {300, 250});
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->DisplayText(), "03/06/2026");
}

TEST_F(DateTimePickerTest, TimeModeStepsTheFieldFromTheButton)
{
    Picker->SetKind(dtkTime);
    Picker->SetFormat("HH:mm");
    EXPECT_EQ(Picker->DisplayText(), "08:30");
    Press(VK_F4);
    EXPECT_FALSE(Picker->DroppedDown()) << "no calendar for a time";
    const int x = Picker->ClientWidth() - 3;
    // The upper part of the button steps up and the lower part down. The caret is on the hour, so
    // 08:30 becomes 09:30, and two clicks below bring it to 07:30.
    input::Click(*Picker, {x, 2});
    EXPECT_EQ(Picker->DisplayText(), "09:30");
    input::Click(*Picker, {x, Picker->ClientHeight() - 2});
    input::Click(*Picker, {x, Picker->ClientHeight() - 2});
    EXPECT_EQ(Picker->DisplayText(), "07:30");
}

TEST_F(DateTimePickerTest, APressedPTurnsTheTimeToTheAfternoon)
{
    Picker->SetKind(dtkTime);
    Picker->SetFormat("hh:mm tt");
    EXPECT_EQ(Picker->DisplayText(), "08:30 AM");
    // Hour, minute and AM/PM are fields 0, 1 and 2; the letter counts only in the last.
    Picker->SetFieldIndex(2);
    input::TypeText(*Form, "p");
    EXPECT_EQ(Picker->DisplayText(), "08:30 PM");
    EXPECT_EQ(Changes, 1);
    Picker->SetFieldIndex(0);
    // Hours typed stay in the half of the day chosen before, so 11 becomes 23:30 and shows as
    // 11:30 PM.
    input::TypeText(*Form, "11");
    EXPECT_EQ(Picker->DisplayText(), "11:30 PM");
}
