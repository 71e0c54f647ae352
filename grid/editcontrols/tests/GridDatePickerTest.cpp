// The grid's date picker: the move to the next field after a digit, the
// calendar settings, the flat frame, and the limits of its value.
#include "grid/buttons/tests/ButtonsFixture.h"

#include "grid/editcontrols/GridDatePicker.h"
#include "grid/util/tests/LocaleScope.h"

using namespace backend;
using grid::test::LocaleScope;

namespace {

TDateTime At(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return EncodeDateTime(y, m, d, h, n, s, 0);
}

class GridDatePickerTest : public ButtonsTest {
protected:
    void SetUp() override
    {
        ButtonsTest::SetUp();
        Picker = new grid::TGridDatePickerBase(Form.get());
        Picker->SetParent(Form.get());
        Picker->SetBounds(20, 20, 140, 21);
        Picker->SetFocus();
    }
    // Each digit as its own keystroke, with what it posted delivered.
    void Type(std::string_view Digits)
    {
        for (char c : Digits) {
            input::TypeText(*Form, std::string(1, c));
            input::Pump();
        }
    }

    const LocaleScope Locale{'.', ',', '/', ':', "dd/mm/yyyy"};
    grid::TGridDatePickerBase* Picker = nullptr;
};

} // namespace

TEST_F(GridDatePickerTest, ADigitThatChangesAFieldMovesToTheNextOne)
{
    struct Case {
        const char* Name;
        TDateTimeKind Kind;
        const char* Format;
        int Field;
        const char* Digits;
        int FieldAfter;
        const char* Shown;
    };
    const Case cases[] = {
        {"two day digits move to the month", dtkDate, "dd/MM/yyyy", 0, "21", 1, "21/06/2026"},
        {"one day digit that cannot grow moves too", dtkDate, "dd/MM/yyyy", 0, "7", 1, "07/06/2026"},
        {"a first digit that may grow waits, the value reading it", dtkDate, "dd/MM/yyyy", 0, "2", 0, "02/06/2026"},
        {"the year ending the format stays", dtkDate, "dd/MM/yyyy", 2, "2031", 2, "15/06/2031"},
        {"the day ending the format stays", dtkDate, "yyyy-MM-dd", 2, "21", 2, "2026-06-21"},
        {"a year first moves on", dtkDate, "yyyy-MM-dd", 0, "2031", 1, "2031-06-15"},
        {"the default format: a year alone stays", dtkDate, "", 2, "2031", 2, "15/06/2031"},
        {"the default format: a month moves", dtkDate, "", 1, "11", 2, "15/11/2026"},
        {"an hour typed moves to the minutes", dtkTime, "HH:mm:ss", 0, "14", 1, "14:30:05"},
        {"the same hour typed stays", dtkTime, "HH:mm:ss", 0, "08", 0, "08:30:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Picker->SetKind(c.Kind);
        Picker->SetFormat(c.Format);
        Picker->SetDateTime(At(2026, 6, 15, 8, 30, 5));
        Picker->SetFieldIndex(c.Field);
        Type(c.Digits);
        EXPECT_EQ(Picker->FieldIndex(), c.FieldAfter);
        EXPECT_EQ(Picker->Text(), c.Shown);
    }
}

TEST_F(GridDatePickerTest, ADateTypedQuicklyWithItsSeparatorsLandsInItsFields)
{
    // The keys arrive together, as a fast typist's do: each must find the
    // field the one before it led to, and a separator typed after a field the
    // picker closed by itself is not a second move.
    struct Case {
        const char* Format;
        const char* Typed;
        TDateTime Date;
    };
    const Case cases[] = {
        {"MM/dd/yyyy", "11/02/2023", At(2023, 11, 2)},
        {"MM/dd/yyyy", "05202025", At(2025, 5, 20)},
        {"M/d/yyyy", "3/7/2027", At(2027, 3, 7)},
        {"dd/MM/yyyy", "15/06/2024", At(2024, 6, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Picker->SetKind(dtkDate);
        Picker->SetFormat(c.Format);
        Picker->SetDateTime(At(2026, 1, 15));
        Picker->SetFieldIndex(0);
        input::TypeText(*Form, c.Typed);
        input::Pump();
        EXPECT_EQ(Picker->DateTime(), c.Date);
    }
}

TEST_F(GridDatePickerTest, TheLimitsHoldWhateverTheKeysDo)
{
    Picker->SetFormat("dd/MM/yyyy");
    Picker->SetDateTime(At(2026, 6, 15));
    Picker->SetMinDate(At(2026, 6, 10));
    Picker->SetMaxDate(At(2026, 6, 20));
    struct Case {
        int Field;
        unsigned short Key;
        const char* Digits;
        const char* Shown;
    };
    const Case cases[] = {
        {1, VK_UP, "", "20/06/2026"},   // a month later is past the latest
        {1, VK_DOWN, "", "10/06/2026"}, // a month earlier before the earliest
        // A day typed outside the limits is refused, not moved to the nearest day inside.
        {0, 0, "25", "15/06/2026"},
        {0, 0, "05", "15/06/2026"},
        {0, 0, "12", "12/06/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        Picker->SetDateTime(At(2026, 6, 15));
        Picker->SetFieldIndex(c.Field);
        if (c.Key) input::PressKey(*Form, c.Key);
        Type(c.Digits);
        EXPECT_EQ(Picker->Text(), c.Shown);
    }
}

TEST_F(GridDatePickerTest, TheCalendarTakesTheWeekNumberAndTodaySettings)
{
    EXPECT_FALSE(Picker->Weeknumbers());
    EXPECT_TRUE(Picker->ShowToday());
    EXPECT_TRUE(Picker->ShowTodayCircle());
    EXPECT_EQ(Picker->CalendarStylesWanted(), 0u);
    Picker->DropDown();
    ASSERT_NE(Picker->CalendarForm(), nullptr);
    const int plainWidth = Picker->CalendarForm()->Width(), plainHeight = Picker->CalendarForm()->Height();
    Picker->SetWeeknumbers(true);
    Picker->SetShowToday(false);
    Picker->SetShowTodayCircle(false);
    EXPECT_EQ(Picker->CalendarStylesWanted(), MCS_WEEKNUMBERS | MCS_NOTODAY | MCS_NOTODAYCIRCLE);
    Picker->SetCalendarStyle(Picker->CalendarStylesWanted());
    EXPECT_GT(Picker->CalendarForm()->Width(), plainWidth) << "a column of week numbers";
    EXPECT_LT(Picker->CalendarForm()->Height(), plainHeight) << "no today line";
    Picker->CloseUp(false);

    // Up and down buttons step the date and drop nothing.
    Picker->SetDateMode(dmUpDown);
    Picker->SetDateTime(At(2026, 6, 15));
    input::PressKey(*Form, VK_F4);
    EXPECT_FALSE(Picker->DroppedDown());
    input::Click(*Picker, {Picker->ClientWidth() - 3, 2});
    EXPECT_EQ(Picker->Date(), At(2026, 6, 16));
}

TEST_F(GridDatePickerTest, ItsFrameIsPaintedInTheWindowColour)
{
    Picker->SetColor(clYellow);
    input::Pump();
    // The two outer rings of the picker, where its sunken border was.
    EXPECT_EQ(PixelAt(Picker->Left(), Picker->Top() + 5), ColorToRGB(clWindow));
    EXPECT_EQ(PixelAt(Picker->Left() + 1, Picker->Top() + 5), ColorToRGB(clWindow));
    EXPECT_EQ(PixelAt(Picker->Left() + 2, Picker->Top() + 5), ColorToRGB(clYellow));
}
