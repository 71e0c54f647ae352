// A workbook's sheets bound for their formulas: the sheet shown and a reader of every other one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/classes/Streams.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SheetReaders.h"

namespace {

// A grid whose edits arrive as a person's would: the text stored, then the change reported.
class TTypedGrid : public TQuillSpreadGrid {
public:
    using TQuillSpreadGrid::TQuillSpreadGrid;
    void Type(int c, int r, const std::string& Text)
    {
        SetGridCell(c, r, Text);
        CellValueChanged(c, r);
    }
};

// Sheets S1, S2 ... whose readers are counted as they are made; a switch rebinds.
class TBoundBook : public TQuillGridWorkbook {
public:
    explicit TBoundBook(int Sheets) : TQuillGridWorkbook(nullptr)
    {
        while (this->Sheets().Count() < Sheets) this->Sheets().Add();
        Readers.BindAll();
    }
    TTypedGrid& Shown() { return static_cast<TTypedGrid&>(*Grid()); }
    // Sheet Index's value of A1, shown or read.
    double A1(int Index)
    {
        auto* grid = Index == ActiveSheet() ? &Shown() : Readers.Reader(Index);
        return grid->GetCalculatedValue(1, 1).AsDouble();
    }

    int Made = 0;
    TSheetReaders Readers{*this,
                          [this](int Index) {
                              ++Made;
                              auto reader = std::make_unique<TQuillSpreadGrid>(nullptr);
                              TMemoryStream& data = Sheets().GetItem(Index)->Data();
                              if (data.Size() > 0) {
                                  data.SetPosition(0);
                                  reader->LoadFromBinStream(data);
                              }
                              return reader;
                          },
                          [](int Index) { return "S" + std::to_string(Index + 1); }, [](TQuillSpreadGrid&) {}};

protected:
    TQuillStringGrid* CreateGrid() override
    {
        auto* grid = new TTypedGrid(this);
        return grid;
    }
    void ActiveSheetLeaving() override { Readers.ShownLeaving(); }
    void ActiveSheetChanged() override { Readers.ShownChanged(); }
};

} // namespace

// A switch makes the reader of the sheet left and no other, and the formulas of every sheet
// still read the others: typed into the sheet entered, read through formulas of sheets not
// shown, and read from there by the sheet shown.
TEST(SheetReaders, ASwitchCostsTheTwoSheetsAndFormulasStillReadAcrossThem)
{
    TBoundBook book(4);
    EXPECT_EQ(book.Made, 3);
    book.Shown().Type(1, 1, "5");
    book.SetActiveSheet(1);
    book.Shown().Type(1, 1, "=S1!A1*2");
    book.SetActiveSheet(2);
    book.Shown().Type(1, 1, "=S2!A1+S1!A1");
    EXPECT_DOUBLE_EQ(book.A1(2), 15);
    book.SetActiveSheet(3);
    book.Shown().Type(1, 1, "=S3!A1*10");
    EXPECT_EQ(book.Made, 6) << "one reader a switch";
    EXPECT_DOUBLE_EQ(book.A1(3), 150);
    // Typed on the first sheet, the change reaches the sheets not shown, in order.
    book.SetActiveSheet(0);
    book.Shown().Type(1, 1, "7");
    EXPECT_DOUBLE_EQ(book.A1(1), 14);
    EXPECT_DOUBLE_EQ(book.A1(2), 21);
    EXPECT_DOUBLE_EQ(book.A1(3), 210);
    // Entered again, a sheet shows what its formulas computed, and a change typed there reaches
    // the sheets that read it, the one just left among them.
    book.SetActiveSheet(2);
    EXPECT_DOUBLE_EQ(book.A1(2), 21);
    book.Shown().Type(1, 1, "=S2!A1-S1!A1");
    EXPECT_DOUBLE_EQ(book.A1(3), 70);
    book.SetActiveSheet(1);
    book.Shown().Type(1, 1, "=S1!A1*3");
    EXPECT_DOUBLE_EQ(book.A1(2), 14);
    EXPECT_DOUBLE_EQ(book.A1(3), 140);
    EXPECT_EQ(book.Made, 9);
}

// A sheet added last makes the reader of the sheet left and no other, and a formula that named
// no sheet by its name reads it; the sheet shown removed makes none, and the formulas that read
// it are in error. A removal that renames the sheets after it binds every sheet anew.
TEST(SheetReaders, ASheetAddedOrRemovedCostsTheSheetsConcernedAndTheFormulasNamingIt)
{
    TBoundBook book(3);
    book.Shown().Type(1, 1, "=S4!A1+1");
    EXPECT_TRUE(book.Shown().HasError(1, 1)) << "no sheet S4 yet";
    book.SetActiveSheet(1);
    book.Shown().Type(1, 1, "=S1!A1*2");
    const int made = book.Made;
    book.AddSheet("S4");
    EXPECT_EQ(book.Made, made + 1) << "only the sheet left is read again";
    book.Shown().Type(1, 1, "5");
    EXPECT_DOUBLE_EQ(book.A1(0), 6) << "the formula naming the sheet added reads it";
    EXPECT_DOUBLE_EQ(book.A1(1), 12);
    book.RemoveSheet(3);
    EXPECT_EQ(book.Made, made + 1) << "removing the sheet shown reads no other sheet again";
    ASSERT_EQ(book.ActiveSheet(), 0);
    EXPECT_TRUE(book.Shown().HasError(1, 1)) << "the formula reading the sheet removed";
    EXPECT_TRUE(book.Readers.Reader(1)->HasError(1, 1)) << "and the one reading that formula";
    // The sheets after one removed are renamed here, by their places: every sheet is bound anew.
    book.SetActiveSheet(2);
    book.Shown().Type(1, 1, "7");
    book.SetActiveSheet(1);
    book.RemoveSheet(1);
    EXPECT_EQ(book.Made, made + 1 + 2 + 1) << "the two switches, then every sheet anew";
    EXPECT_DOUBLE_EQ(book.A1(1), 7);
}

// A change of one sheet's cells recalculates that sheet and the sheets whose formulas read it,
// directly or through another, and leaves the others alone however many there are.
TEST(SheetReaders, AChangedSheetIsRecalculatedWithItsReadersAlone)
{
    TBoundBook book(4);
    book.SetActiveSheet(1);
    book.Shown().Type(1, 1, "=S1!A1*2");
    book.SetActiveSheet(2);
    book.Shown().Type(1, 1, "=S2!A1+1");
    book.SetActiveSheet(3);
    book.Shown().Type(1, 1, "=3");
    book.SetActiveSheet(0);
    int alone = 0;
    book.Readers.Reader(3)->OnBeforeRecalc = [&](TObject*) { ++alone; };
    const std::vector<TQuillSpreadGrid*> grids = GridAndItsReaders(book.Shown());
    const std::vector<TQuillSpreadGrid*> expected{&book.Shown(), book.Readers.Reader(1), book.Readers.Reader(2)};
    EXPECT_EQ(grids, expected);
    // Written as a paste writes, with no recalculation of its own.
    book.Shown().SetGridCell(1, 1, "4");
    TQuillSpreadGrid::RecalcTogether(grids);
    EXPECT_DOUBLE_EQ(book.A1(2), 9);
    EXPECT_EQ(alone, 0) << "a sheet that reads none of them";
    EXPECT_EQ(GridAndItsReaders(*book.Readers.Reader(3)), std::vector<TQuillSpreadGrid*>{book.Readers.Reader(3)});
}

// A sum over a whole sheet, as workbooks write it, reads the cells the other sheet stores once
// the workbook is bound, and the empty ones past them as empty, wherever the formula lies.
TEST(SheetReaders, ARangeReachingTheSheetsEndReadsTheCellsStoredOnEverySheet)
{
    TBoundBook book(2);
    book.Shown().Type(1, 1, "=SUM(S2!A1:IV65536)");
    book.Shown().Type(2, 1, "4");
    book.SetActiveSheet(1);
    book.Shown().Type(1, 1, "5");
    book.Shown().Type(1, 3, "=SUM(S1!B1:B65536)*2");
    book.Readers.BindAll();
    EXPECT_DOUBLE_EQ(book.Shown().GetCalculatedValue(1, 3).AsDouble(), 8);
    book.SetActiveSheet(0);
    book.Readers.BindAll();
    EXPECT_FALSE(book.Shown().HasError(1, 1));
    EXPECT_DOUBLE_EQ(book.A1(0), 13) << "5 and 8 from the other sheet";
}
