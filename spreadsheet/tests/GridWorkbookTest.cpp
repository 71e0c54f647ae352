// The workbook: sheets saved and restored on a switch, tabs that follow the sheets.
#include <gtest/gtest.h>

#include <string>

#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "platform/rtl/Exceptions.h"
#include "platform/classes/ClassRegistry.h"

namespace {

class GridWorkbookTest : public testing::Test {
protected:
    void SetUp() override
    {
        Book = std::make_unique<TQuillGridWorkbook>(nullptr);
        Grid = Book->Grid();
        ASSERT_NE(Grid, nullptr);
    }
    std::string Tabs()
    {
        std::string all;
        for (int k = 0; k < Book->TabSet()->Tabs().Count(); ++k) all += Book->TabSet()->Tabs().Strings(k) + "|";
        return all;
    }

    std::unique_ptr<TQuillGridWorkbook> Book;
    TQuillStringGrid* Grid = nullptr;
};

} // namespace

TEST_F(GridWorkbookTest, SwitchingSheetsSavesAndRestoresEachSheet)
{
    EXPECT_EQ(Tabs(), "Sheet 1|Sheet 2|Sheet 3|");
    EXPECT_EQ(Book->ActiveSheet(), 0);
    EXPECT_EQ(Book->Version(), "3.3.1.0");
    const int cols = Grid->ColCount(), rows = Grid->RowCount();
    Grid->SetColCount(7);
    Grid->SetRowCount(9);
    Grid->SetCells(6, 8, "last");
    Grid->SetCells(1, 1, "first");
    Grid->SetColWidths(6, 111);
    Grid->SetRowHeights(8, 33);
    Grid->SetCol(2);
    Grid->SetRow(3);
    Book->SetActiveSheet(1);
    EXPECT_EQ(Grid->ColCount(), cols);
    EXPECT_EQ(Grid->RowCount(), rows);
    EXPECT_EQ(Grid->Cells(1, 1), "");
    EXPECT_EQ(Book->TabSet()->TabIndex(), 1);
    Book->SetActiveSheet(0);
    EXPECT_EQ(Grid->Cells(6, 8), "last");
    EXPECT_EQ(Grid->Cells(1, 1), "first");
    EXPECT_EQ(Grid->ColWidths(6), 111);
    EXPECT_EQ(Grid->RowHeights(8), 33);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    // A sheet shown for the first time, added or not, starts at its first cell.
    for (const bool added : {false, true}) {
        if (added) Book->AddSheet("x");
        else Book->SetActiveSheet(2);
        EXPECT_EQ(Grid->Col(), Grid->FixedCols()) << added;
        EXPECT_EQ(Grid->Row(), Grid->FixedRows()) << added;
        Book->SetActiveSheet(0);
    }
}

TEST_F(GridWorkbookTest, SheetsAreAddedRemovedAndRenamedWithTheirTabs)
{
    Grid->SetCells(1, 1, "kept");
    Book->AddSheet("x");
    EXPECT_EQ(Tabs(), "Sheet 1|Sheet 2|Sheet 3|x|");
    EXPECT_EQ(Book->ActiveSheet(), 3);
    Book->Sheets().GetItem(3)->SetName("Totals");
    EXPECT_EQ(Tabs(), "Sheet 1|Sheet 2|Sheet 3|Totals|");
    Book->RemoveSheet(99);
    EXPECT_EQ(Book->Sheets().Count(), 4);
    Book->RemoveSheet(3);
    EXPECT_EQ(Tabs(), "Sheet 1|Sheet 2|Sheet 3|");
    EXPECT_EQ(Book->ActiveSheet(), 0);
    EXPECT_EQ(Grid->Cells(1, 1), "kept");
    Book->InsertSheet(1, "Between");
    EXPECT_EQ(Tabs(), "Sheet 1|Between|Sheet 2|Sheet 3|");
    EXPECT_EQ(Book->ActiveSheet(), 1);
    Book->SetActiveSheet(0);
    EXPECT_EQ(Grid->Cells(1, 1), "kept");
}

TEST_F(GridWorkbookTest, ASheetChangeCanBeRefusedAndClearingLeavesNoSheet)
{
    int asked = 0;
    Book->OnSheetChange = [&](TObject*, int, bool& Allow) {
        ++asked;
        Allow = false;
    };
    Book->TabSet()->SetTabIndex(2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Book->ActiveSheet(), 0);
    EXPECT_EQ(Book->TabSet()->TabIndex(), 0);
    Book->OnSheetChange = nullptr;
    const int cols = Grid->ColCount();
    Grid->SetColCount(cols + 3);
    Book->Sheets().Clear();
    EXPECT_EQ(Book->Sheets().Count(), 0);
    EXPECT_EQ(Book->ActiveSheet(), -1);
    Book->Sheets().Add()->SetName("New");
    Book->SetActiveSheet(0);
    EXPECT_EQ(Grid->ColCount(), cols);
    EXPECT_EQ(Tabs(), "New|");
}

// A sheet's stream that does not read back (here cut short) is told by the sheet's name and
// the problem, the stream's place last.
TEST_F(GridWorkbookTest, ASheetThatDoesNotReadBackIsToldByItsName)
{
    Grid->SetCells(1, 1, "kept");
    Book->SetActiveSheet(1);
    TMemoryStream& data = Book->Sheets().GetItem(0)->Data();
    ASSERT_GT(data.Size(), 40);
    data.SetSize(data.Size() - 20);
    try {
        Book->SetActiveSheet(0);
        ADD_FAILURE() << "a cut stream loaded";
    } catch (const EReadError& e) {
        const std::string told = e.Message();
        EXPECT_EQ(told.rfind("Sheet \"Sheet 1\" cannot be shown: ", 0), 0u) << told;
        EXPECT_NE(told.find(" (Cell stream"), std::string::npos) << told;
        EXPECT_EQ(told.back(), ')') << told;
    }
}

namespace {

// A workbook that counts the sheets it loads into its grid.
class TCountingBook : public TQuillGridWorkbook {
public:
    using TQuillGridWorkbook::TQuillGridWorkbook;
    int Loads = 0;

protected:
    void ActiveSheetChanged() override { ++Loads; }
};

} // namespace

// Clearing a workbook of many sheets ends as removing the first sheet until none is left does
// (the grid shows the last sheet, no sheet is active, no tab is left), loading one sheet at
// most, not every sheet in turn.
TEST(GridWorkbookClear, ClearingManySheetsLoadsOneSheetAndLeavesTheLastShown)
{
    TCountingBook book(nullptr);
    TQuillStringGrid* grid = book.Grid();
    while (book.Sheets().Count() < 500) book.Sheets().Add()->SetName("S" + std::to_string(book.Sheets().Count()));
    book.SetActiveSheet(499);
    grid->SetCells(1, 1, "last");
    book.SetActiveSheet(7);
    grid->SetCells(1, 1, "shown");
    book.Loads = 0;
    book.Sheets().Clear();
    EXPECT_EQ(book.Sheets().Count(), 0);
    EXPECT_EQ(book.ActiveSheet(), -1);
    EXPECT_EQ(book.TabSet()->Tabs().Count(), 0);
    EXPECT_EQ(grid->Cells(1, 1), "last");
    EXPECT_LE(book.Loads, 1);
}

namespace {

class TSpreadWorkbook : public TQuillGridWorkbook {
public:
    using TQuillGridWorkbook::TQuillGridWorkbook;

protected:
    TClass GetGridClass() override { return TQuillSpreadGrid::StaticClass(); }
};

class TNotAGrid : public TComponent {
    VISTRA_CLASS(TNotAGrid, TComponent)
    using TComponent::TComponent;
};

class TNotAGridBook : public TQuillGridWorkbook {
public:
    using TQuillGridWorkbook::TQuillGridWorkbook;

protected:
    TClass GetGridClass() override
    {
        if (!IsClassRegistered("TNotAGrid"))
            RegisterClass("TNotAGrid", [](TComponent* Owner) -> TComponent* { return new TNotAGrid(Owner); });
        return TNotAGrid::StaticClass();
    }
};

std::vector<TComponent*> ChildrenOf(TQuillGridWorkbook& Book, TComponent* Root)
{
    std::vector<TComponent*> children;
    Book.GetChildren([&](TComponent* Child) { children.push_back(Child); }, Root);
    return children;
}

} // namespace

// A sheet shown for the first time starts cleared, and a spreadsheet grid's headers come back.
TEST(GridWorkbookSpread, ANewSheetOfASpreadsheetGridHasItsHeaders)
{
    TSpreadWorkbook book(nullptr);
    auto* grid = dynamic_cast<TQuillSpreadGrid*>(book.Grid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Cells(1, 0), "A");
    book.AddSheet("New");
    EXPECT_EQ(grid->Cells(1, 0), "A");
    EXPECT_EQ(grid->Cells(0, 2), "2");
}

// The grid is made by its class through the class registry, and a stored form keeps
// it as the workbook's child only when the workbook made it; a grid found among the
// children is the form's own.
TEST(GridWorkbookSpread, TheGridIsMadeByItsClassAndStoredOnlyWhenTheWorkbookMadeIt)
{
    TComponent form(nullptr);
    auto* book = new TSpreadWorkbook(&form);
    EXPECT_EQ(ChildrenOf(*book, &form).size(), 0u);
    TQuillStringGrid* made = book->Grid();
    EXPECT_EQ(made->ClassType(), TQuillSpreadGrid::StaticClass());
    EXPECT_EQ(made->Owner(), book);
    EXPECT_EQ(ChildrenOf(*book, &form), std::vector<TComponent*>{made});

    auto* adopting = new TQuillGridWorkbook(&form);
    auto* stored = new TQuillSpreadGrid(&form);
    stored->SetParent(adopting);
    EXPECT_EQ(adopting->Grid(), stored);
    // The form keeps its own grid through the base enumeration, once.
    EXPECT_EQ(ChildrenOf(*adopting, &form), std::vector<TComponent*>{stored});
    EXPECT_EQ(ChildrenOf(*adopting, adopting).size(), 1u);

    TNotAGridBook wrong(nullptr);
    EXPECT_THROW(wrong.Grid(), EClassRegistryError);
    EXPECT_THROW(wrong.Grid(), EClassRegistryError);
}

// A workbook naming more sheets than a formula can name is refused before any sheet is read,
// saying how many it names; one at the bound is read.
TEST(WorkbookSheetCount, MoreSheetsThanAFormulaCanNameAreRefusedNamingTheCount)
{
    EXPECT_NO_THROW(spreadsheet::CheckWorkbookSheetCount(spreadsheet::WorkbookMostSheets));
    try {
        spreadsheet::CheckWorkbookSheetCount(40000);
        FAIL() << "40,000 sheets were taken";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "a .xls workbook holds at most 32,767 sheets, and this one names 40,000.");
    }
}
