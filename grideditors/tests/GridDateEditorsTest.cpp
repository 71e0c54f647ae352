// The date-and-time cell editor over a grid, by keys: the day and the time
// of day edited, the calendar, Enter, Esc, Tab and the focus leaving; and
// the colour and image editors' selected events.
#include <gtest/gtest.h>

#include <string>

#include "grid/QuillGrid.h"
#include "grid/face/GridEditorFactory.h"
#include "grid/settings/MouseActions.h"
#include "grid/util/tests/LocaleScope.h"
#include "grideditors/GridDateEditors.h"
#include "grideditors/GridDropDownEditors.h"
#include "grideditors/GridEditorRegistry.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/VirtualKeys.h"

namespace grideditors::testing {

namespace {

TDateTime At(int y, int m, int d, int h, int n) { return EncodeDateTime(y, m, d, h, n, 0, 0); }

std::string Stored(TDateTime Value) { return FormatDateTime("ddddd t", Value); }

} // namespace

class GridDateEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        ui::ResetKeyboardState();
        ui::ResetMessageQueue();
        FormatSettings().ShortTimeFormat = "hh:nn";
        RegisterGridEditors();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 700, 400);
        Grid = new TQuillStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 650, 300);
        Grid->SetColCount(3);
        Grid->SetRowCount(4);
        Grid->SetColWidths(1, 260);
        TGridOptions options = Grid->Options();
        options.Include(goEditing);
        Grid->SetOptions(options);
        Grid->OnGetEditorType = [this](TObject*, int ACol, int, TEditorType& Kind) {
            if (ACol == 1) Kind = FKind;
        };
        Form->Show();
        Grid->SetFocus();
    }
    void TearDown() override
    {
        delete Form;
        backend::input::Pump();
        grid::RegisterCellEditorFactory({});
    }
    void Press(unsigned short vk, TShiftState shift = {})
    {
        backend::input::PressKey(*Form, vk, shift);
        backend::input::Pump();
    }
    void Type(std::string_view Text)
    {
        for (char c : Text) {
            backend::input::TypeText(*Form, std::string(1, c));
            backend::input::Pump();
        }
    }
    TGridDateTimePicker* OpenOn(const std::string& Text)
    {
        Grid->SetCells(1, 1, Text);
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        return Grid->DateAndTimePicker();
    }

    const grid::test::LocaleScope Locale{'.', ',', '/', ':', "dd/mm/yyyy"};
    TForm* Form = nullptr;
    TQuillStringGrid* Grid = nullptr;
    TEditorType FKind = edDateTimeEdit;
};

TEST_F(GridDateEditorsTest, TheDayAndTheTimeOfDayAreEditedByKeysAndEnterStoresBoth)
{
    std::string changes;
    Grid->OnDateTimeChange = [&](TObject*, int ACol, int ARow, double Value) {
        changes += std::to_string(ACol) + "," + std::to_string(ARow) + "=" + Stored(Value) + " ";
    };
    TGridDateTimePicker* picker = OpenOn(Stored(At(2026, 6, 15, 8, 30)));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->Focused());
    EXPECT_EQ(picker->OriginalDateTime(), At(2026, 6, 15, 8, 30));
    ASSERT_NE(picker->TimePicker(), nullptr);
    EXPECT_TRUE(picker->TimePicker()->Visible()) << "the hour, minute and second fields";
    EXPECT_EQ(changes, "") << "loading is no change";

    Press(VK_UP);  // the day
    Press(VK_END); // the year
    Type("2027");  // a year typed moves on to the time
    ASSERT_TRUE(picker->TimePicker()->Focused());
    EXPECT_TRUE(Grid->EditMode());
    Type(" 14"); // past a space (a digit straight after the year is its fifth), the hour, then on to the minutes
    Press(VK_LEFT);
    Press(VK_UP);
    EXPECT_EQ(picker->CellValue(), Stored(At(2027, 6, 16, 15, 30)));
    // The value follows each digit as the field shows it: the hour is 1 before the 4 comes.
    EXPECT_EQ(changes, "1,1=" + Stored(At(2027, 6, 16, 1, 30)) + " 1,1=" + Stored(At(2027, 6, 16, 14, 30)) +
                           " 1,1=" + Stored(At(2027, 6, 16, 15, 30)) + " ");

    Press(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->Cells(1, 1), Stored(At(2027, 6, 16, 15, 30)));
    EXPECT_TRUE(Grid->Focused());
}

TEST_F(GridDateEditorsTest, ACellWrittenYearFirstOpensAtItsDateAndKeepsItsForm)
{
    TGridDateTimePicker* picker = OpenOn("2024-02-28 10:30");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->DateTime(), At(2024, 2, 28, 10, 30)) << "not the time of now";
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "2024-02-28 10:30") << "an unchanged value keeps the cell's text";

    picker = OpenOn("2024-02-28 10:30");
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    Press(VK_UP); // the day, last as the cell writes it
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "2024-02-29 10:30") << "a changed value is written year first too";

    // Typed as the cell shows it, the date and the time are the ones stored.
    picker = OpenOn("2024-02-29 23:59");
    Type("2027-03-15 08:45");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "2027-03-15 08:45");

    picker = OpenOn(Stored(At(2026, 6, 15, 8, 30)));
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), Stored(At(2026, 6, 15, 8, 30)));
}

TEST_F(GridDateEditorsTest, ATextReadAsNoDateIsKeptUntilADateIsChosen)
{
    // The locale writes month first; the file wrote its days first.
    const grid::test::LocaleScope monthFirst{'.', ',', '/', ':', "mm/dd/yyyy"};
    for (const char* text : {"25/12/2024 09:30", "25/12/2024", "soon"}) {
        SCOPED_TRACE(text);
        ASSERT_NE(OpenOn(text), nullptr);
        Press(VK_RETURN);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), text) << "F2 and Enter chose nothing";

        OpenOn(text);
        Press(VK_UP);
        Press(VK_RETURN);
        EXPECT_NE(Grid->Cells(1, 1), text) << "a day chosen is stored";
    }
}

TEST_F(GridDateEditorsTest, ACellIsReadAndWrittenInTheOrderItsColumnWritesDayAndMonth)
{
    // The locale writes month first. A column whose dates show they were written day first is read
    // so by the grid's sort and saves, and so by the editor, which writes a chosen day back day
    // first; a column whose dates tell nothing takes the order the grid's other columns tell (as a
    // file comes from one place), else keeps the locale's, as one written month first does.
    const grid::test::LocaleScope monthFirst{'.', ',', '/', ':', "mm/dd/yyyy"};
    struct Case {
        const char* Column; // the text of the column's next row
        const char* Text;
        TDateTime Opens; // 0: the present moment
        const char* Stored; // after Up on the first field; nullptr: the day chosen, day first
        const char* Beside = ""; // the text of the next column's next row
    } cases[] = {
        {"25/12/2024 09:30", "03/04/2025 14:05", At(2025, 4, 3, 14, 5), "04/04/2025 14:05"},
        {"", "25/12/2024 09:30", At(2024, 12, 25, 9, 30), "26/12/2024 09:30"},
        {"25/12/2024 09:30", "", 0, nullptr},
        {"12/25/2024 09:30", "03/04/2025 14:05", At(2025, 3, 4, 14, 5), "04/04/2025 14:05"},
        {"05/06/2025 10:00", "03/04/2025 14:05", At(2025, 3, 4, 14, 5), "04/04/2025 14:05"},
        {"05/06/2025 10:00", "03/04/2025 14:05", At(2025, 4, 3, 14, 5), "04/04/2025 14:05", "26/12/2024"},
        {"05/06/2025 10:00", "03/04/2025 14:05", At(2025, 3, 4, 14, 5), "04/04/2025 14:05", "12/26/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " column " + c.Column + " beside " + c.Beside);
        Grid->SetCells(1, 2, c.Column);
        Grid->SetCells(2, 2, c.Beside);
        TGridDateTimePicker* picker = OpenOn(c.Text);
        ASSERT_NE(picker, nullptr);
        if (c.Opens == 0) EXPECT_NEAR(picker->DateTime(), Now(), 1);
        else EXPECT_EQ(picker->DateTime(), c.Opens);
        Press(VK_UP);
        const std::string chosen = FormatDateTime("dd/mm/yyyy hh:nn", picker->DateTime());
        Press(VK_RETURN);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), c.Stored ? c.Stored : chosen);
    }
}

// A date typed into a day-first column of a month-first locale is written as the column's other
// cells write theirs: an empty cell takes their shape with no clock time of its own (a time only
// where they have one), and a time typed after a cell's date is kept though the cell had none.
TEST_F(GridDateEditorsTest, ATypedDateIsWrittenInTheShapeOfItsColumn)
{
    const grid::test::LocaleScope monthFirst{'.', ',', '/', ':', "m/d/yyyy"};
    struct Case {
        const char* Column[2]; // the texts of the column's other rows
        const char* Cell;
        const char* Typed; // "|" goes on from the day to the time; a space parts the year from the hour
        const char* Stored;
    } cases[] = {
        {{"25/12/2024", "31/01/2025"}, "", "02032025", "02/03/2025"},
        {{"25/12/2024 09:30", "31/01/2025 10:00"}, "", "02032025", "02/03/2025 00:00"},
        {{"25/12/2024", "2/3/2025 4:52 AM"}, "", "02032025", "02/03/2025"},
        {{"25/12/2024", "31/01/2025"}, "15/03/2025", "|1430", "15/03/2025 14:30"},
        {{"25/12/2024", "31/01/2025"}, "15/03/2025", "16032025 1430", "16/03/2025 14:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Cell) + " typed " + c.Typed + " column " + c.Column[0] + ", " + c.Column[1]);
        Grid->SetCells(1, 2, c.Column[0]);
        Grid->SetCells(1, 3, c.Column[1]);
        TGridDateTimePicker* picker = OpenOn(c.Cell);
        ASSERT_NE(picker, nullptr);
        for (const char ch : std::string_view(c.Typed)) {
            if (ch == '|') Press(VK_TAB);
            else Type(std::string(1, ch));
        }
        Press(VK_RETURN);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), c.Stored);
    }
}

TEST_F(GridDateEditorsTest, WhenTheGridDoesNotKeepTabItGoesFromTheDayToTheHourAndBack)
{
    TGridDateTimePicker* picker = OpenOn(Stored(At(2026, 6, 15, 8, 30)));
    ASSERT_NE(picker, nullptr);
    Press(VK_TAB);
    ASSERT_TRUE(picker->TimePicker()->Focused());
    EXPECT_EQ(picker->TimePicker()->FieldIndex(), 0) << "the hour";
    Press(VK_UP);
    Press(VK_TAB, {ssShift});
    EXPECT_TRUE(picker->Focused());
    EXPECT_TRUE(Grid->EditMode());
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), Stored(At(2026, 6, 15, 9, 30)));
}

TEST_F(GridDateEditorsTest, EscTabAndTheFocusLeaving)
{
    const std::string start = Stored(At(2026, 6, 15, 8, 30));
    struct Case {
        const char* Name;
        unsigned short Key;
        bool Validate; // an OnCellValidate makes the editor keep Tab
        std::string Cell;
        int Col;
    };
    const Case cases[] = {
        {"Esc leaves the day and the time as they were", VK_ESCAPE, false, start, 1},
        {"Tab kept for the validation stores and moves on", VK_TAB, true, Stored(At(2026, 6, 16, 9, 30)), 2},
        {"the focus leaving stores", 0, false, Stored(At(2026, 6, 16, 9, 30)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->OnCellValidate = nullptr;
        if (c.Validate) Grid->OnCellValidate = [](TObject*, int, int, std::string&, bool&) {};
        TGridDateTimePicker* picker = OpenOn(start);
        ASSERT_NE(picker, nullptr);
        Press(VK_UP);
        picker->TimePicker()->SetFocus();
        Press(VK_UP);
        if (c.Key) Press(c.Key);
        else Grid->SetFocus();
        backend::input::Pump();
        EXPECT_FALSE(picker->Visible());
        EXPECT_EQ(Grid->Cells(1, 1), c.Cell);
        EXPECT_EQ(Grid->Col(), c.Col);
    }
    // A text that is no date opens on the present moment.
    TGridDateTimePicker* picker = OpenOn("abc");
    EXPECT_NEAR(picker->DateTime(), Now(), 1.0 / 24);
}

TEST_F(GridDateEditorsTest, TheCalendarPicksTheDayAndDirectDateCloseEndsTheEdit)
{
    std::string closes;
    Grid->OnDatePickerCloseUp = [&](TObject*, int ARow, int ACol) {
        closes += std::to_string(ARow) + "," + std::to_string(ACol) + " ";
    };
    TGridDateTimePicker* picker = OpenOn(Stored(At(2026, 6, 15, 8, 30)));
    ASSERT_NE(picker, nullptr);
    Press(VK_DOWN, {ssAlt});
    ASSERT_TRUE(picker->DroppedDown());
    Press(VK_RIGHT);
    Press(VK_RETURN); // taken by the calendar
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_TRUE(Grid->EditMode());
    EXPECT_EQ(closes, "1,1 ");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), Stored(At(2026, 6, 16, 8, 30)));

    Grid->MouseActions().SetDirectDateClose(true);
    picker = OpenOn(Stored(At(2026, 6, 15, 8, 30)));
    Press(VK_F4);
    Press(VK_LEFT);
    Press(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode()) << "the close-up ended the edit";
    EXPECT_EQ(Grid->Cells(1, 1), Stored(At(2026, 6, 14, 8, 30)));
}

TEST_F(GridDateEditorsTest, TheColourAndImageEditorsLetTheirSelectedEventsChangeTheChoice)
{
    FKind = edColorPickerDropDown;
    Grid->OnColorSelected = [](TObject*, int ACol, int ARow, TColor& Color, std::string& Value) {
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        EXPECT_EQ(Color, clBlue);
        EXPECT_EQ(Value, "Blue");
        Color = clNavy;
        Value = "deep blue";
    };
    Grid->SetCells(1, 1, "Red");
    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    ASSERT_EQ(Grid->ColorPickerDropDown(), Grid->EditCtrl());
    Grid->ColorPickerDropDown()->SetSelectedColor(clBlue);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "deep blue");
    EXPECT_EQ(Grid->Colors(1, 1), clNavy);

    FKind = edImagePickerDropDown;
    Grid->OnImageSelected = [](TObject*, int, int, int& Index) {
        EXPECT_EQ(Index, -1) << "an image picker without images has none chosen";
        Index = 7;
    };
    Grid->SetCells(1, 2, "0");
    Grid->FocusCell(1, 2, true);
    Press(VK_F2);
    ASSERT_EQ(Grid->ImagePickerDropDown(), Grid->EditCtrl());
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 2), "7");

    // Every accessor gives its kind's editor, made on first use.
    EXPECT_NE(Grid->TrackbarDropDown(), nullptr);
    EXPECT_NE(Grid->MemoDropDown(), nullptr);
    EXPECT_NE(Grid->CalculatorDropDown(), nullptr);
    EXPECT_NE(Grid->TimePickerDropDown(), nullptr);
    EXPECT_NE(Grid->DetailPickerDropDown(), nullptr);
    EXPECT_NE(Grid->GridDropDown(), nullptr);
    EXPECT_NE(Grid->QuillGridDropDown(), nullptr);
    EXPECT_EQ(Grid->QuillGridDropDown(), Grid->QuillGridDropDown());
    EXPECT_FALSE(Grid->CalculatorDropDown()->Visible());
    // The date-and-time editor is made by its class name too.
    auto* made = dynamic_cast<TGridDateTimePicker*>(CreateRegisteredComponent("TGridDateTimePicker", Grid));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Kind(), dkDateTime);
    EXPECT_NE(made->TimePicker(), nullptr);
}

} // namespace grideditors::testing
