// The date and time cell editors the grid opens itself: how a cell's text
// is loaded (the range, the application's own reading), the keys that end
// the edit, the calendar's events and settings, and what is stored.
#include "grid/interact/tests/GridEditingFixture.h"

#include <string>
#include <vector>

#include "grid/editcontrols/GridDatePicker.h"
#include "grid/editcontrols/SarnSpinEdit.h"
#include "grid/settings/MouseActions.h"
#include "grid/util/tests/LocaleScope.h"
#include "platform/rtl/DateTime.h"

namespace {

TDateTime Day(int y, int m, int d) { return EncodeDate(y, m, d); }

class GridDateEditorTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        Grid->OnGetEditorType = [this](TObject*, int, int, TEditorType& k) { k = Kind; };
        Grid->SetColWidths(1, 120);
    }
    grid::TGridDatePickerBase* OpenOn(const std::string& Text)
    {
        Grid->SetCells(1, 1, Text);
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        backend::input::Pump();
        return dynamic_cast<grid::TGridDatePickerBase*>(Grid->EditCtrl());
    }
    void Keys(std::initializer_list<unsigned short> Keys)
    {
        for (unsigned short k : Keys) {
            Press(k);
            backend::input::Pump();
        }
    }

    const grid::test::LocaleScope Locale{'.', ',', '/', ':', "dd/mm/yyyy"};
    TEditorType Kind = edDateEdit;
};

} // namespace

TEST_F(GridDateEditorTest, EachKindLoadsItsCellAsItsPickerShowsIt)
{
    // The range set by OnGetEditorProp holds when the cell is loaded: a date
    // outside it opens on the bound it passed.
    Grid->OnGetEditorProp = [this](TObject*, int, int, TEditLink*) {
        if (auto* picker = dynamic_cast<grid::TGridDatePickerBase*>(Grid->EditCtrl())) {
            picker->SetMinDate(Day(2026, 1, 1));
            picker->SetMaxDate(Day(2026, 12, 31));
        }
    };
    struct Case {
        TEditorType Kind;
        const char* Text;
        TDateTimeKind PickerKind;
        TDTDateMode Mode;
        TDateTime Value; // 0: the present moment
    };
    const Case cases[] = {
        {edDateEdit, "15/06/2026", dtkDate, dmComboBox, Day(2026, 6, 15)},
        {edDateEditUpDown, "15/06/2026", dtkDate, dmUpDown, Day(2026, 6, 15)},
        {edDateEdit, "15/06/2027", dtkDate, dmComboBox, Day(2026, 12, 31)},
        {edDateEdit, "01/01/2026", dtkDate, dmComboBox, Day(2026, 1, 1)},
        {edDateEdit, "31/12/2025", dtkDate, dmComboBox, Day(2026, 1, 1)},
        {edDateEdit, "abc", dtkDate, dmComboBox, 0},
        {edDateEdit, "", dtkDate, dmComboBox, ::Date()}, // today, at midnight
        {edTimeEdit, "08:30:00", dtkTime, dmComboBox, EncodeTime(8, 30, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " kind " + std::to_string(c.Kind));
        Kind = c.Kind;
        grid::TGridDatePickerBase* picker = OpenOn(c.Text);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->Kind(), c.PickerKind);
        if (c.PickerKind == dtkDate) {
            EXPECT_EQ(picker->DateMode(), c.Mode);
        }
        if (c.Value == 0) {
            EXPECT_NEAR(picker->DateTime(), Now(), 1.0 / 24);
        } else if (c.PickerKind == dtkTime) {
            EXPECT_NEAR(picker->Time(), c.Value, 1e-9);
        } else {
            EXPECT_EQ(picker->DateTime(), c.Value);
        }
        Press(VK_ESCAPE);
        EXPECT_EQ(Grid->Cells(1, 1), c.Text) << "Esc stores nothing";
    }

    // The application's own reading is taken as it is, range or not.
    Grid->OnCustomStrToDate = [](TObject*, const std::string& Value, TDateTime& ADate) {
        EXPECT_NEAR(ADate, Now(), 1.0 / 24);
        if (Value == "next year") ADate = Day(2027, 3, 1);
    };
    Kind = edDateEdit;
    EXPECT_EQ(OpenOn("next year")->DateTime(), Day(2027, 3, 1));
}

TEST_F(GridDateEditorTest, ADateWrittenYearFirstOpensOnItsDayAndKeepsItsForm)
{
    // The locale writes day first; files often hold year-first dates.
    struct Case {
        const char* Text;
        std::initializer_list<unsigned short> Keys;
        TDateTime Opens;
        const char* Stored;
    } cases[] = {
        {"2024-03-01", {}, Day(2024, 3, 1), "2024-03-01"},
        {"2024-03-01", {VK_RIGHT, VK_RIGHT, VK_UP}, Day(2024, 3, 1), "2024-03-02"},
        {"15/06/2026", {VK_UP}, Day(2026, 6, 15), "16/06/2026"},
        {"1/6/2026", {}, Day(2026, 6, 1), "1/6/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        grid::TGridDatePickerBase* picker = OpenOn(c.Text);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->Date(), c.Opens);
        Keys(c.Keys);
        Keys({VK_RETURN});
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), c.Stored) << "a date left as it opened keeps the cell's text";
    }
}

TEST_F(GridDateEditorTest, ADateTypedInTheFormTheCellShowsIsTheDateStored)
{
    // The locale writes day first; the cells, and the empty cell's column, write year first.
    Grid->SetCells(1, 2, "2025-12-31");
    struct Case {
        const char* Text;
        const char* Typed;
        const char* Stored;
    } cases[] = {
        {"2024-02-29", "2027-03-15", "2027-03-15"},
        {"2024-03-01", "2024-03-15", "2024-03-15"}, // the year and month as they were
        {"", "2027-03-15", "2027-03-15"},
        {"15/06/2026", "17/08/2027", "17/08/2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " typed " + c.Typed);
        ASSERT_NE(OpenOn(c.Text), nullptr);
        for (const char* k = c.Typed; *k; ++k) {
            Type(std::string(1, *k));
            backend::input::Pump();
        }
        Keys({VK_RETURN});
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), c.Stored);
    }
    // A time editor opened after a year-first date shows the time of day.
    Kind = edTimeEdit;
    EXPECT_EQ(OpenOn("08:30:00")->DisplayText(), "08:30:00");
}

TEST_F(GridDateEditorTest, KeysEndTheEditOrStayWithThePickerAndItsCalendar)
{
    std::string log;
    Grid->OnEditChange = [&](TObject*, int, int, std::string Value) { log += "change " + Value + "; "; };
    Grid->OnDatePickerDropDown = [&](TObject*, int ARow, int ACol) {
        log += "drop " + std::to_string(ARow) + "," + std::to_string(ACol) + "; ";
    };
    Grid->OnDatePickerCloseUp = [&](TObject*, int ARow, int ACol) {
        log += "close " + std::to_string(ARow) + "," + std::to_string(ACol) + "; ";
    };
    char32_t lastKey = 0;
    Grid->OnKeyPress = [&](TObject* Sender, char32_t&) {
        EXPECT_EQ(Sender, Grid);
        lastKey = 1;
    };

    // Up steps the day; Page Down ends the edit where it stands and stores.
    grid::TGridDatePickerBase* picker = OpenOn("15/06/2026");
    picker->SetWeeknumbers(true);
    Keys({VK_UP, VK_NEXT});
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), "16/06/2026");
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(log, "change 16/06/2026; ");

    // With the calendar dropped, Page Down turns its month and Enter picks;
    // the calendar was given week numbers when it dropped.
    log.clear();
    picker = OpenOn("15/06/2026");
    Press(VK_DOWN, {ssAlt});
    ASSERT_TRUE(picker->DroppedDown());
    EXPECT_EQ(picker->CalendarStyle() & MCS_WEEKNUMBERS, MCS_WEEKNUMBERS);
    Keys({VK_NEXT, VK_RETURN});
    EXPECT_TRUE(Grid->EditMode()) << "the calendar's keys leave the edit open";
    EXPECT_EQ(log, "drop 1,1; change 15/07/2026; close 1,1; ");
    Keys({VK_END});
    EXPECT_EQ(Grid->Cells(1, 1), "15/07/2026");

    // A digit reaches the grid's OnKeyPress after the picker took it.
    picker = OpenOn("15/06/2026");
    backend::input::TypeText(*Form, "2");
    EXPECT_EQ(lastKey, 1);
    Press(VK_ESCAPE);

    // DirectDateDrop opens the calendar with the editor; DirectDateClose ends
    // the edit when it closes.
    Grid->MouseActions().SetDirectDateDrop(true);
    Grid->MouseActions().SetDirectDateClose(true);
    picker = OpenOn("15/06/2026");
    ASSERT_TRUE(picker->DroppedDown());
    Keys({VK_RIGHT, VK_RETURN});
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), "16/06/2026");
}

TEST_F(GridDateEditorTest, AnUncheckedDateEmptiesTheCell)
{
    grid::TGridDatePickerBase* picker = OpenOn("15/06/2026");
    picker->SetShowCheckbox(true);
    Keys({VK_SPACE, VK_RETURN});
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), "");
}

TEST_F(GridDateEditorTest, AnEditEndedByItsKeysLeavesNothingToStoreIntoARowInsertedLater)
{
    // The editor reopening on the new empty row would show today and store it there.
    Grid->Navigation().SetAllowInsertRow(true);
    OpenOn("15/06/2026");
    Keys({VK_UP, VK_RETURN});
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(Grid->EditorMode()) << "the grid is out of editing until asked again";
    Keys({VK_INSERT});
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->Cells(1, 1), "");
    EXPECT_EQ(Grid->Cells(1, 2), "16/06/2026");
    EXPECT_FALSE(Grid->EditMode());
}

TEST_F(GridDateEditorTest, ATextReadAsNoDateIsKeptUntilADateIsChosen)
{
    // The locale writes month first; the file wrote its days first.
    const grid::test::LocaleScope monthFirst{'.', ',', '/', ':', "mm/dd/yyyy"};
    struct Case {
        TEditorType Kind;
        const char* Text;
    } cases[] = {
        {edDateEdit, "25/12/2024"},
        {edDateEditUpDown, "25/12/2024"},
        {edDateEdit, "02/30/2024"},
        {edDateEdit, "soon"},
        {edTimeEdit, "25:99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " kind " + std::to_string(c.Kind));
        Kind = c.Kind;
        ASSERT_NE(OpenOn(c.Text), nullptr);
        Keys({VK_RETURN});
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), c.Text) << "F2 and Enter chose nothing";

        OpenOn(c.Text);
        Keys({VK_UP, VK_RETURN});
        EXPECT_NE(Grid->Cells(1, 1), c.Text) << "a value chosen is stored";
    }
}

TEST_F(GridDateEditorTest, ACellIsReadAndWrittenInTheOrderItsColumnWritesDayAndMonth)
{
    // The locale writes month first. A column whose dates show they were written day first
    // (25/12/2024) is read so by the grid's sort and saves, and so by its date editors, which write
    // a chosen date back day first; a column whose dates tell nothing, or disagree, keeps the
    // locale's order as the sort does.
    const grid::test::LocaleScope monthFirst{'.', ',', '/', ':', "mm/dd/yyyy"};
    const std::initializer_list<unsigned short> up = {VK_UP};
    const std::initializer_list<unsigned short> calendarNextDay = {VK_F4, VK_RIGHT, VK_RETURN};
    struct Case {
        std::vector<const char*> Column; // the texts of the column's other rows
        TEditorType Kind;
        const char* Text;
        std::initializer_list<unsigned short> Keys;
        TDateTime Opens; // 0: the present moment
        const char* Stored; // nullptr: the date chosen, day first
    } cases[] = {
        {{"25/12/2024"}, edDateEdit, "03/04/2025", up, Day(2025, 4, 3), "04/04/2025"},
        {{"25/12/2024"}, edDateEdit, "03/04/2025", calendarNextDay, Day(2025, 4, 3), "04/04/2025"},
        {{"25/12/2024"}, edDateEditUpDown, "03/04/2025", up, Day(2025, 4, 3), "04/04/2025"},
        {{"01/02/2024", "31/01/2024"}, edDateEdit, "3/4/25", up, Day(2025, 4, 3), "4/4/25"},
        {{"n/a"}, edDateEdit, "25/12/2024", up, Day(2024, 12, 25), "26/12/2024"},
        // The spin edit shows and steps the date in the locale's order: its first field, the month.
        {{"25/12/2024"}, edDateSpinEdit, "03/04/2025", {}, Day(2025, 4, 3), "03/05/2025"},
        {{"25/12/2024"}, edDateEdit, "", up, 0, nullptr},
        {{"25/12/2024"}, edDateSpinEdit, "", {}, 0, nullptr},
        {{"12/25/2024"}, edDateEdit, "03/04/2025", calendarNextDay, Day(2025, 3, 4), "03/05/2025"},
        {{"05/06/2025"}, edDateEdit, "03/04/2025", calendarNextDay, Day(2025, 3, 4), "03/05/2025"},
        {{"25/12/2024", "12/25/2024"}, edDateEdit, "03/04/2025", calendarNextDay, Day(2025, 3, 4), "03/05/2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " kind " + std::to_string(c.Kind) + " column " + c.Column.front());
        for (std::size_t k = 0; k + 2 < static_cast<std::size_t>(Grid->RowCount()); ++k)
            Grid->SetCells(1, static_cast<int>(k) + 2, k < c.Column.size() ? c.Column[k] : "");
        Kind = c.Kind;
        OpenOn(c.Text);
        auto* picker = dynamic_cast<grid::TGridDatePickerBase*>(Grid->EditCtrl());
        auto* spin = dynamic_cast<TSarnSpinEdit*>(Grid->EditCtrl());
        ASSERT_TRUE(picker || spin);
        const auto value = [&] { return picker ? picker->DateTime() : spin->DateValue(); };
        if (c.Opens == 0) EXPECT_NEAR(value(), Now(), 1);
        else EXPECT_EQ(value(), c.Opens);
        // The spin edit's arrows move to the next cell: its up button steps the field at the caret.
        if (spin) {
            spin->SetSelStart(0);
            spin->UpButtonClick(spin);
        } else {
            Keys(c.Keys);
        }
        const std::string chosen = FormatDateTime("dd/mm/yyyy", value());
        Keys({VK_RETURN});
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), c.Stored ? c.Stored : chosen);
    }
}

TEST_F(GridDateEditorTest, AColumnWhoseDatesTellNothingIsReadInTheOrderTheOtherColumnsTell)
{
    // The locale writes month first. A file comes from one place: where the grid's other columns
    // all tell day first (a Due column holding 26/12/2024), a Paid column whose dates read alike
    // either way (02/01/2025) is read day first by the grid's sort and saves, and so by its date
    // editors; where they disagree, or none tells, it keeps the locale's order.
    const grid::test::LocaleScope monthFirst{'.', ',', '/', ':', "mm/dd/yyyy"};
    ASSERT_GE(Grid->ColCount(), 3);
    struct Case {
        const char* Name;
        const char* Due;   // column 2, next row
        const char* Other; // column 0, next row
        TEditorType Kind;
        TDateTime Opens;
        const char* Stored; // after the next day is chosen, or the spin's first field stepped
    } cases[] = {
        {"beside a day-first column", "26/12/2024", "a", edDateEdit, Day(2025, 1, 2), "03/01/2025"},
        {"in the spin edit beside a day-first column", "26/12/2024", "a", edDateSpinEdit, Day(2025, 1, 2),
         "02/02/2025"},
        {"beside a month-first column", "12/26/2024", "a", edDateEdit, Day(2025, 2, 1), "02/02/2025"},
        {"beside columns that disagree", "26/12/2024", "12/26/2024", edDateEdit, Day(2025, 2, 1), "02/02/2025"},
        {"beside none that tells", "03/01/2025", "a", edDateEdit, Day(2025, 2, 1), "02/02/2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetCells(1, 2, "01/05/2027");
        Grid->SetCells(2, 2, c.Due);
        Grid->SetCells(0, 2, c.Other);
        Kind = c.Kind;
        OpenOn("02/01/2025");
        auto* picker = dynamic_cast<grid::TGridDatePickerBase*>(Grid->EditCtrl());
        auto* spin = dynamic_cast<TSarnSpinEdit*>(Grid->EditCtrl());
        ASSERT_TRUE(picker || spin);
        EXPECT_EQ(picker ? picker->DateTime() : spin->DateValue(), c.Opens);
        if (spin) {
            spin->SetSelStart(0);
            spin->UpButtonClick(spin);
        } else {
            Keys({VK_F4, VK_RIGHT, VK_RETURN});
        }
        Keys({VK_RETURN});
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), c.Stored);
    }
}

TEST_F(GridDateEditorTest, AColumnBehindAHiddenOneIsReadByItsOwnDates)
{
    // The locale writes month first; the hidden column's dates were written month first, the
    // shown one's day first: the editor of the shown column reads and writes its own order.
    const grid::test::LocaleScope monthFirst{'.', ',', '/', ':', "mm/dd/yyyy"};
    ASSERT_GE(Grid->ColCount(), 3);
    Grid->SetCells(1, 2, "12/25/2024");
    Grid->SetCells(2, 2, "25/12/2024");
    Grid->SetCells(2, 1, "03/04/2025");
    Grid->HideColumn(1);
    Grid->SetColWidths(1, 120);
    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    backend::input::Pump();
    auto* picker = dynamic_cast<grid::TGridDatePickerBase*>(Grid->EditCtrl());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->DateTime(), Day(2025, 4, 3));
    Keys({VK_UP, VK_RETURN});
    EXPECT_EQ(Grid->Cells(2, 1), "04/04/2025");
    EXPECT_EQ(Grid->Cells(1, 1), "");
}
