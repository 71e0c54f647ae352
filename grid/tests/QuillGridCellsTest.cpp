// A new grid's defaults, copying, and cells as text and typed values.
#include "grid/tests/QuillGridFixture.h"

#include "platform/classes/StringList.h"

// Checks a new grid's starting sizes and texts, then writes cells as text, integers, floats, dates
// and times and reads them back. The typed setters store plain text that the typed getters parse
// again, so a test can look at both sides of a conversion. Hidden rows split the accessors in two:
// Cells counts only the rows shown, while AllCells, AllInts and AllGridCells count the real ones.
// The last test repeats reads and writes through a reference to the framework's grid type. Tests
// that need a second grid create it on Form.
TEST_F(QuillGridTest, NewGridHasItsDefaults)
{
    EXPECT_EQ(Grid->RowCount(), 10);
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_EQ(Grid->DefaultRowHeight(), 22);
    EXPECT_EQ(Grid->FixedRowHeight(), 22);
    EXPECT_EQ(Grid->Width(), 400);
    EXPECT_EQ(Grid->Height(), 250);
    EXPECT_EQ(Grid->FloatFormat(), "%.2f");
    EXPECT_EQ(Grid->CheckTrue(), "Y");
    EXPECT_EQ(Grid->CheckFalse(), "N");
    EXPECT_EQ(Grid->SelectionColor(), 0xEACAB6u);
    EXPECT_EQ(GridLinkCursor, -21);
}

TEST_F(QuillGridTest, IntsReadTrimmedDigitsAndRefuseAnythingElse)
{
    struct TCase {
        const char* Text;
        int Value;
    } good[] = {{" 42 ", 42}, {"", 0}, {"-", 0}, {"-17", -17}};
    for (const TCase& c : good) {
        Grid->SetCells(1, 1, c.Text);
        EXPECT_EQ(Grid->Ints(1, 1), c.Value) << '"' << c.Text << '"';
    }
    // A text that merely begins with digits is refused as a whole: "12abc" does not read as 12,
    // nor "1 000" as 1.
    for (const char* bad : {"4,2", "12abc", "1.5", "1 000"}) {
        Grid->SetCells(1, 1, bad);
        // Caught by hand instead of with EXPECT_THROW so that the message can be compared too; the
        // ADD_FAILURE line is reached only when the read did not throw.
        try {
            (void)Grid->Ints(1, 1);
            ADD_FAILURE() << bad << " read as an integer";
        } catch (const EQuillGridError& e) {
            EXPECT_EQ(e.Message(), "Cell does not contain integer value");
        }
        EXPECT_EQ(Grid->Cells(1, 1), bad) << "the cell stays as it was";
    }
}

TEST_F(QuillGridTest, FloatsReadNumbersAndWriteWithTheFloatFormat)
{
    // Parentheses around a number mean a negative one, as in bookkeeping.
    Grid->SetCells(1, 1, "(12.5)");
    EXPECT_DOUBLE_EQ(Grid->Floats(1, 1), -12.5);
    // The default format "%.2f" rounds on writing, so the cell holds 3.14 and the other digits are
    // gone.
    Grid->SetFloats(1, 2, 3.14159);
    EXPECT_EQ(Grid->Cells(1, 2), "3.14");
    Grid->SetCells(1, 3, "1.2.3");
    EXPECT_THROW((void)Grid->Floats(1, 3), EQuillGridError);
    EXPECT_EQ(Grid->Cells(1, 3), "1.2.3");
    // A bad format fails the write and leaves the cell alone.
    Grid->SetFloatFormat("%d%d");
    EXPECT_THROW(Grid->SetFloats(1, 2, 1.0), Exception);
    EXPECT_EQ(Grid->Cells(1, 2), "3.14");
}

TEST_F(QuillGridTest, DatesAndTimesUseTheShortFormats)
{
    const TDateTime day = EncodeDate(2011, 4, 30);
    Grid->SetDates(1, 1, day);
    EXPECT_EQ(Grid->Cells(1, 1), DateToStr(day));
    // A whole day has no time part to lose in the short format, so the value comes back exactly.
    EXPECT_DOUBLE_EQ(Grid->Dates(1, 1), day);
    // A date of 0 stands for no date: with this switch off it is written as an empty text, with it
    // on as some visible text.
    Grid->SetShowNullDates(false);
    Grid->SetDates(1, 1, 0);
    EXPECT_EQ(Grid->Cells(1, 1), "");
    Grid->SetShowNullDates(true);
    Grid->SetDates(1, 1, 0);
    EXPECT_NE(Grid->Cells(1, 1), "");
    // There is no month 31, so this text is invalid whether the locale puts the day or the month
    // first.
    Grid->SetCells(1, 2, "31/31/2011");
    EXPECT_THROW((void)Grid->Dates(1, 2), EConvertError);
    EXPECT_EQ(Grid->Cells(1, 2), "31/31/2011");
    Grid->SetTimes(1, 3, 0.5);
    EXPECT_DOUBLE_EQ(Grid->Times(1, 3), 0.5);
}

TEST_F(QuillGridTest, AllCellsReachHiddenRows)
{
    FillRows(10);
    Grid->HideRow(4);
    // With row 4 hidden, the fourth row shown is real row 5; AllCells still finds r4 under its
    // real number.
    EXPECT_EQ(Grid->Cells(0, 4), "r5");
    EXPECT_EQ(Grid->AllCells(0, 4), "r4");
    // Column 7 lies beyond the five default columns, yet the text is kept and can be read back.
    Grid->SetAllCells(7, 4, "far");
    EXPECT_EQ(Grid->AllGridCells(7, 4), "far");
    Grid->SetAllInts(1, 4, 12);
    EXPECT_EQ(Grid->AllInts(1, 4), 12);
    EXPECT_EQ(Grid->AllCells(-1, 4), "");
    Grid->UnHideRow(4);
    EXPECT_EQ(Grid->Cells(7, 4), "far");
    EXPECT_EQ(Grid->Ints(1, 4), 12);
}

TEST_F(QuillGridTest, UrlsAreAnchoredOnlyWhenAsked)
{
    Grid->SetCells(1, 1, "see www.example.com");
    EXPECT_EQ(Grid->GetCellEx(1, 1), "see www.example.com");
    Grid->SetURLShowInText(true);
    EXPECT_EQ(Grid->GetCellEx(1, 1), "see <a href=\"www.example.com\">www.example.com</a>");
    EXPECT_EQ(Grid->Cells(1, 1), "see www.example.com") << "the stored text keeps no anchor";
}

TEST_F(QuillGridTest, EditTextDropsMarkupUnlessTagsAreEdited)
{
    // Makes ProvideEditText public, so that the test can ask for the editor's text without opening
    // an editor.
    struct TEditGrid : TQuillStringGrid {
        using TQuillStringGrid::ProvideEditText;
        using TQuillStringGrid::TQuillStringGrid;
    };
    auto* grid = new TEditGrid(Form);
    grid->SetCells(1, 1, "<b>word</b>");
    EXPECT_EQ(grid->ProvideEditText(1, 1), "word");
    grid->SetEditWithTags(true);
    EXPECT_EQ(grid->ProvideEditText(1, 1), "<b>word</b>");
}

TEST_F(QuillGridTest, EditTextKeepsPlainTextThatOnlyLooksLikeMarkup)
{
    struct TEditGrid : TQuillStringGrid {
        using TQuillStringGrid::ProvideEditText;
        using TQuillStringGrid::TQuillStringGrid;
    };
    auto* grid = new TEditGrid(Form);
    // EditWithTags stays at its default here, so the texts come back whole because of what they
    // contain, not because tags are edited.
    for (const char* text : {"a<b and c>d", "<none>", "x <5 or >9", "<br>"}) {
        grid->SetCells(1, 1, text);
        EXPECT_EQ(grid->ProvideEditText(1, 1), text);
    }
    grid->SetCells(1, 1, "<B>word</B>");
    grid->SetEnableHTML(false);
    EXPECT_EQ(grid->ProvideEditText(1, 1), "<B>word</B>") << "a grid that draws no markup edits it as text";
}

TEST_F(QuillGridTest, AssignCopiesCellsAndHiddenStateButIgnoresOtherSources)
{
    FillRows(6);
    Grid->SetCells(3, 2, "x");
    Grid->HideRow(2);
    Grid->HideColumn(3);
    auto* copy = new TQuillStringGrid(Form);
    TStringList notAGrid;
    copy->Assign(&notAGrid);
    // Still the default row count: a source that is no grid changes nothing.
    EXPECT_EQ(copy->RowCount(), 10);
    copy->Assign(Grid);
    // Six rows were filled and one is hidden, so the copy counts five; row 2 as shown is then real
    // row 3.
    EXPECT_EQ(copy->RowCount(), 5);
    EXPECT_TRUE(copy->IsHiddenRow(2));
    EXPECT_TRUE(copy->IsHiddenColumn(3));
    EXPECT_EQ(copy->AllGridCells(3, 2), "x");
    EXPECT_EQ(copy->Cells(0, 2), "r3");
}

TEST_F(QuillGridTest, CellsAreTheSameThroughTheFrameworkGridType)
{
    TStringGrid& framework = *Grid;
    Grid->SetCells(1, 1, "quill");
    framework.SetCells(2, 1, "framework");
    EXPECT_EQ(framework.Cells(1, 1), "quill");
    EXPECT_EQ(Grid->Cells(2, 1), "framework");
    // Rows(1) is a list indexed by column and Cols(3) one indexed by row, so the write below lands
    // in column 3, row 2.
    EXPECT_EQ(framework.Rows(1)->Strings(2), "framework");
    framework.Cols(3)->SetStrings(2, "by column");
    EXPECT_EQ(Grid->Cells(3, 2), "by column");

    TObject marker;
    framework.SetObjects(1, 3, &marker);
    EXPECT_EQ(Grid->Objects(1, 3), &marker);
    EXPECT_EQ(framework.Objects(1, 3), &marker);
    // Takes the pointer out while marker still exists; it lives on the stack of this test.
    Grid->SetObjects(1, 3, nullptr);
    EXPECT_EQ(framework.Objects(1, 3), nullptr);

    // Every write went to the grid's model; the framework's own store holds nothing.
    EXPECT_EQ(framework.Store().Text(2, 1), "");
    EXPECT_TRUE(framework.Store().ObjectCells().empty());
}
