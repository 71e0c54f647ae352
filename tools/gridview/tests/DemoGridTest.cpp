// The demonstration grid as a paste meets it: what its typed cells take, and the rows and
// columns a paste adds; and the tags of its cells in the files of texts it is saved to.
#include <gtest/gtest.h>

#include <string>

#include "grid/QuillGrid.h"
#include "grid/files/GridFileFormats.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialogs.h"
#include "testsupport/TempFolder.h"
#include "tools/gridview/DemoGrid.h"
#include "tools/gridview/ExportedTags.h"
#include "tools/gridview/PastedValues.h"

namespace {

constexpr int Done = 3, Progress = 4, Amount = 6;

class DemoGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Grid = new TQuillStringGrid(Form);
        Grid->SetParent(Form);
        gridview::FillDemoGrid(*Grid);
        gridview::KeepDemoShape(*Grid);
        TGridOptions options = Grid->Options();
        options.Include(goEditing);
        Grid->SetOptions(options);
    }
    void TearDown() override { delete Form; }

    TForm* Form = nullptr;
    TQuillStringGrid* Grid = nullptr;
};

// A value pasted and the same value typed are held or refused alike.
TEST_F(DemoGridTest, ACellWithAControlHoldsOnlyWhatTheControlShows)
{
    gridview::CheckTypedValues(*Grid);
    struct Case {
        int Col;
        std::string Value;
        bool Holds;
    };
    const Case cases[] = {
        {Progress, "55", true},       {Progress, "0", true},      {Progress, "100", true},
        {Progress, "xyz", false},     {Progress, "150", false},   {Progress, "-1", false},
        {Done, Grid->CheckTrue(), true}, {Done, Grid->CheckFalse(), true}, {Done, "maybe", false},
        {1, "maybe", true}, // a name takes any text
    };
    for (const Case& c : cases) {
        std::string value = c.Value;
        EXPECT_EQ(gridview::CellCanHold(*Grid, c.Col, 2, value), c.Holds) << c.Value << " in column " << c.Col;
        std::string typed = c.Value;
        bool valid = true;
        Grid->OnCellValidate(Grid, c.Col, 2, typed, valid);
        EXPECT_EQ(valid, c.Holds) << c.Value << " typed into column " << c.Col;
    }
}

// An amount is a number, in a row a paste adds too: its editor is a number editor, and a value
// that is no number is not held.
TEST_F(DemoGridTest, AnAmountTakesANumberAlone)
{
    const int added = Grid->RowCount();
    Grid->SetRowCount(added + 1);
    for (const int row : {2, added}) {
        TEditorType kind = edNormal;
        Grid->GetEditorTypeForStore(Amount, row, kind);
        EXPECT_EQ(kind, edFloat) << "row " << row;
        for (const auto& [value, holds] : {std::pair{"7.25", true}, {"-3", true}, {"7.25xyz", false}, {"xyz", false}}) {
            std::string held = value;
            EXPECT_EQ(gridview::CellCanHold(*Grid, Amount, row, held), holds) << value << " in row " << row;
        }
    }
    TEditorType heading = edNormal;
    Grid->GetEditorTypeForStore(Amount, 0, heading);
    EXPECT_EQ(heading, edNormal) << "the heading is a text";
}

TEST_F(DemoGridTest, RowsAndColumnsAPasteAddsAreShapedAsTheOthers)
{
    const int rows = Grid->RowCount(), cols = Grid->ColCount();
    // Two lines pasted from the last row's Done on: a row and a column more.
    Clipboard()->SetAsText("Y\t40\tn\t1.00\t5\tx\r\nY\t30\tm\t2.00\t6\ty");
    Grid->SetSelection({Done, rows - 1, Done, rows - 1});
    Grid->PasteSelectionFromClipboard();
    ASSERT_EQ(Grid->RowCount(), rows + 1);
    ASSERT_EQ(Grid->ColCount(), cols + 1);
    EXPECT_EQ(Grid->Cells(Amount, rows), "2.00");
    EXPECT_EQ(Grid->GetCellEx(0, rows), std::to_string(rows)) << "the new row numbered after the others";
    EXPECT_EQ(Grid->Cells(cols, 0), "Column " + std::to_string(cols)) << "the new column headed";
    // The new row's Done is a ticked box and its Progress a bar, as in the rows above.
    EXPECT_TRUE(Grid->HasCheckBox(Done, rows));
    bool ticked = false;
    EXPECT_TRUE(Grid->GetCheckBoxState(Done, rows, ticked) && ticked);
    EXPECT_TRUE(Grid->HasProgress(Progress, rows));
    EXPECT_EQ(Grid->Cells(Progress, rows), "30");
    // Every amount lines up on the right, the pasted one too.
    for (int r = 1; r < Grid->RowCount(); ++r)
        EXPECT_EQ(Grid->ResolveCellAlignment(Amount, r).first, taRightJustify) << "row " << r;
    // A row given a name alone shows its bar at 0 %, and holds the 0 it shows, as a file written of
    // it says.
    Clipboard()->SetAsText("Zed\r\nYves");
    Grid->SetSelection({1, rows, 1, rows});
    Grid->PasteSelectionFromClipboard();
    ASSERT_EQ(Grid->RowCount(), rows + 2);
    EXPECT_EQ(Grid->Cells(Progress, rows + 1), "0");
}

// A pasted value a cell's control cannot show is refused, and the message says what the control
// takes, as the balloon of a typed one does.
TEST_F(DemoGridTest, ARefusedPasteSaysWhatTheControlTakes)
{
    gridview::CheckPastedValues(*Grid);
    std::string told;
    ui::DialogHook().MessageBox = [&told](const ui::TMessageBoxRequest& Request) {
        told = Request.Text;
        return mrOk;
    };
    Clipboard()->SetAsText("yes\t150");
    Grid->SetSelection({Done, 2, Done, 2});
    bool allow = true;
    Grid->OnClipboardPaste(Grid, allow);
    ui::DialogHook().MessageBox = nullptr;
    EXPECT_NE(told.find("Done, row 2: yes (its check box takes " + Grid->CheckTrue() + " or " + Grid->CheckFalse() + ")"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("Progress, row 2: 150 (its bar takes a number from 0 to 100)"), std::string::npos) << told;
}

// A paste over the merged Note area (columns 5 and 6, rows 5 to 7) puts one value in it, its
// first cell's; the values for the cells it covers are refused and named, and nothing is lost
// without a word. A value the cell's editor or the program's own validation refuses is named
// with what the editor takes or what the validation said.
TEST_F(DemoGridTest, ARefusedPasteNamesWhatCannotLandAndWhy)
{
    constexpr int Note = 5, Rank = 7;
    Grid->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& Kind) {
        if (ACol == Amount) Kind = edFloat;
    };
    Grid->SetInvalidEntryText("Rank takes whole numbers only.");
    Grid->OnCellValidate = [](TObject*, int ACol, int, std::string& Value, bool& Valid) {
        if (ACol == Rank) Valid = Value.find_first_not_of("0123456789") == std::string::npos;
    };
    gridview::CheckPastedValues(*Grid);
    gridview::CheckTypedValues(*Grid);
    std::string told;
    ui::DialogHook().MessageBox = [&told](const ui::TMessageBoxRequest& Request) {
        told = Request.Text;
        return mrOk;
    };
    Clipboard()->SetAsText("a\tb\tfirst\r\nc\td\t2\r\nx\ty\t3\r\nnoted\tmany\t4");
    Grid->SetSelection({Note, 5, Note, 5});
    bool allow = true;
    Grid->OnClipboardPaste(Grid, allow);
    ui::DialogHook().MessageBox = nullptr;
    EXPECT_EQ(Grid->Cells(Note, 5), "a");
    for (const char* named : {"Amount, row 5: b (the cell lies under the merged cell Note, row 5, which holds one value)",
                              "Note, row 6: c (the cell lies under", "Amount, row 6: d (the cell lies under",
                              "Rank, row 5: first (Rank takes whole numbers only)",
                              "Amount, row 8: many (its editor takes a number)"})
        EXPECT_NE(told.find(named), std::string::npos) << named << "\n" << told;
    EXPECT_EQ(Grid->Cells(Rank, 6), "2") << "a value the cell takes lands";
    EXPECT_EQ(Grid->Cells(Note, 8), "noted");
}

} // namespace

// The demonstration's notes take their looks from their tags, which their editor hides: every
// file of texts holds the text they show. A grid whose editor shows the tags (a file's cells,
// data and all) keeps them in every one. A page keeps its looks as markup either way.
TEST_F(DemoGridTest, FilesOfTextsHoldTagsOnlyWhereTheEditorShowsThem)
{
    const testsupport::TempFolder dir("exportedtags");
    struct Case {
        const char* Extension;
        bool TagsOfLooks;  // what a file of the demonstration holds
    } cases[] = {{".csv", false}, {".txt", false}, {".fixed", false}, {".xml", false}, {".html", true}};
    for (const bool editWithTags : {false, true}) {
        Grid->SetEditWithTags(editWithTags);
        for (const Case& c : cases) {
            const std::string file = dir / (std::string("demo") + c.Extension);
            gridview::SaveTagsAsEdited(*Grid, *Grid, file, [&] { grid::files::SaveGridFile(*Grid, file); });
            // The grid's own text file is UTF-16: its ASCII reads as such once the zero bytes go.
            std::string text = testsupport::ReadFile(file);
            std::erase(text, '\0');
            const bool tagged = text.find("<b>") != std::string::npos || text.find("&lt;b&gt;") != std::string::npos;
            EXPECT_NE(text.find("bold"), std::string::npos) << c.Extension;
            EXPECT_EQ(tagged, editWithTags || c.TagsOfLooks)
                << c.Extension << (editWithTags ? " of cells edited with their tags" : " of the demonstration");
            EXPECT_TRUE(Grid->SaveWithHTML()) << "the grid's own setting is back after " << c.Extension;
        }
    }
}

// A row header shows its row's place, whatever moved the rows (a sort undone moves whole rows,
// headers too) and however many are added; a row a filter hides keeps its place, so the rows
// after it show their file's numbers. The number is shown, never held: nothing changes to save.
// A header holding a name shows it, and a footer none.
TEST(RowNumbers, EachRowShowsItsPlaceWithoutHoldingIt)
{
    backend::InstallHeadlessBackend();
    TForm form(nullptr);
    auto* grid = new TQuillStringGrid(&form);
    grid->SetColCount(2);
    grid->SetRowCount(5);
    grid->SetCells(0, 4, "Total");
    for (int r = 1; r < 4; ++r) grid->SetCells(1, r, "row " + std::to_string(r));
    bool shown = true;
    gridview::ShowRowNumbers(*grid, [&shown] { return shown; });
    const auto headers = [grid] {
        std::string all;
        for (int r = 1; r < grid->RowCount(); ++r) all += grid->GetCellEx(0, r) + (r + 1 < grid->RowCount() ? "," : "");
        return all;
    };
    EXPECT_EQ(headers(), "1,2,3,Total");
    grid->MoveRow(3, 1);
    EXPECT_EQ(grid->GetCellEx(1, 1), "row 3");
    EXPECT_EQ(headers(), "1,2,3,Total") << "rows moved, numbers in their places";
    grid->SetRowCount(7);
    EXPECT_EQ(headers(), "1,2,3,Total,5,6") << "added rows";
    grid->HideRow(2);
    EXPECT_EQ(headers(), "1,3,Total,5,6") << "a row hidden";
    grid->UnHideRowsAll();
    for (int r = 1; r < 4; ++r) EXPECT_EQ(grid->AllGridCells(0, r), "") << "row " << r << " holds its number";
    grid->SetFixedFooters(1);
    EXPECT_EQ(headers(), "1,2,3,Total,5,") << "a footer";
    shown = false;
    EXPECT_EQ(headers(), ",,,Total,,") << "numbers asked not to show";
}

// A date copied from a column that writes day and month the other way round than the locale
// pastes back into it, as the column's date editors read it, and so does one into a column whose
// dates tell no order beside it; where the grid's dates tell the locale's order, and for a text
// that is no date, the locale's reading holds.
TEST(PastedDates, ADateIsReadInTheOrderItsColumnWritesDayAndMonth)
{
    backend::InstallHeadlessBackend();
    TForm form(nullptr);
    auto* grid = new TQuillStringGrid(&form);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetCells(1, 2, "03/01/2025");
    grid->SetCells(2, 1, "03/01/2025");
    struct Case {
        const char* Told; // the date that tells column 1's order
        int Col;
        const char* Value;
        bool Holds;
    };
    const Case cases[] = {
        {"25/12/2024", 1, "31/01/2025", true},  {"25/12/2024", 1, "12/31/2025", true},
        {"25/12/2024", 1, "31/13/2025", false}, {"25/12/2024", 1, "xyz", false},
        {"25/12/2024", 2, "31/01/2025", true},  {"12/25/2024", 1, "31/01/2025", false},
        {"12/25/2024", 2, "31/01/2025", false}, {"12/25/2024", 2, "01/31/2025", true},
    };
    for (const TEditorType kind : {edDateEdit, edDateTimeEdit}) {
        grid->OnGetEditorType = [kind](TObject*, int, int, TEditorType& Kind) { Kind = kind; };
        for (const Case& c : cases) {
            grid->SetCells(1, 1, c.Told);
            std::string value = c.Value;
            EXPECT_EQ(gridview::CellCanHold(*grid, c.Col, 3, value), c.Holds)
                << c.Value << " in column " << c.Col << " beside " << c.Told << ", editor kind " << kind;
        }
    }
}
