// Per-cell and per-row looks.
#include "grid/model/ColumnLooks.h"
#include "grid/tests/QuillGridFixture.h"
#include "platform/classes/Streams.h"

TEST_F(QuillGridTest, LooksReadDefaultsWithoutMakingPropertyObjects)
{
    EXPECT_EQ(Grid->Colors(2, 2), clNone);
    EXPECT_EQ(Grid->Alignments(2, 2), taLeftJustify);
    // Reading a look must answer with the default and leave the cell without a property object, or
    // merely painting or scanning a large grid would fill it with them.
    EXPECT_EQ(Grid->GetGridObject(2, 2), nullptr);
    EXPECT_FALSE(Grid->ReadOnly(2, 2));
    EXPECT_EQ(Grid->GetGridObject(2, 2), nullptr) << "reading ReadOnly makes none either";
    Grid->SetColors(1, 1, clRed);
    Grid->SetFontColors(1, 1, clBlue);
    Grid->SetAlignments(1, 1, taRightJustify);
    EXPECT_EQ(Grid->Colors(1, 1), clRed);
    EXPECT_EQ(Grid->FontColors(1, 1), clBlue);
    EXPECT_EQ(Grid->Alignments(1, 1), taRightJustify);
}

TEST_F(QuillGridTest, RowLooksCoverNormalColumnsAndSpareColouredCells)
{
    Grid->SetRowFontColor(2, clGreen);
    Grid->SetColors(1, 2, clNone);
    Grid->SetColors(3, 2, clYellow);
    // Cell (3, 2) has a colour of its own by now, so this call passes over it and it keeps the
    // green of the first call. Cell (1, 2) has none and is reset.
    Grid->SetRowFontColor(2, clNone);
    EXPECT_EQ(Grid->FontColors(1, 2), clNone);
    EXPECT_EQ(Grid->FontColors(3, 2), clGreen);
    EXPECT_EQ(Grid->FontColors(0, 2), clNone) << "the fixed column is left alone";
    // The rectangle takes in columns 1 and 2 of rows 1 and 2, so the yellow cell in column 3 lies
    // just outside it.
    Grid->ColorRect(1, 1, 2, 2, clAqua);
    EXPECT_EQ(Grid->Colors(2, 2), clAqua);
    EXPECT_EQ(Grid->Colors(3, 2), clYellow);

    // A row's colour is read back from its cells and is only given when they agree, otherwise
    // clNone.
    EXPECT_EQ(Grid->RowColor(3), clNone);
    Grid->SetRowColor(3, clRed);
    Grid->SetRowColorTo(3, clBlue);
    EXPECT_EQ(Grid->RowColor(3), clRed);
    EXPECT_EQ(Grid->RowColorTo(3), clBlue);
    Grid->SetColors(2, 3, clLime);
    EXPECT_EQ(Grid->RowColor(3), clNone) << "a cell of another colour: the row has no one colour";
    // Mixed as well: column 1 has no font colour while column 3 is still green.
    EXPECT_EQ(Grid->RowFontColor(2), clNone);
}

// A column's look and the sheet's are what the normal cells without a look of their own show,
// read, save and start their own look from; they follow their columns and go with Clear.
TEST_F(QuillGridTest, CellsWithoutALookShowTheirColumnsElseTheSheets)
{
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    // Set before any column look is asked for, as ColumnLook makes a missing look from the sheet's
    // as it is at that moment. Column 3 therefore gets aqua below.
    Grid->SheetLook().SetBrushColor(clAqua);
    Grid->ColumnLook(2).SetBrushColor(clYellow);
    Grid->ColumnLook(2).SetReadOnly(true);
    EXPECT_EQ(Grid->ColumnLook(3).BrushColor(), clAqua) << "a new column look starts as the sheet's";
    Grid->ColumnLook(3).SetAlignment(taCenter);
    // The cell has no look of its own, so its column's is used, and the sheet's only where the
    // column has none, as for column 1.
    EXPECT_EQ(Grid->Colors(2, 4), clYellow);
    EXPECT_TRUE(Grid->ReadOnly(2, 4));
    EXPECT_EQ(Grid->Colors(1, 4), clAqua);
    EXPECT_FALSE(Grid->ReadOnly(1, 4));
    EXPECT_EQ(Grid->Colors(2, 0), clNone) << "a fixed row keeps the fixed look";
    EXPECT_EQ(Grid->Colors(0, 2), clNone) << "a fixed column too";
    EXPECT_EQ(Grid->GetGridObject(2, 4), nullptr) << "asking makes no property object";

    // The first setting of its own gives the cell a full look, copied from the column's: besides
    // the red font it takes over yellow and read-only. Later changes to the column no longer reach
    // it.
    Grid->SetFontColors(2, 3, clRed);
    EXPECT_EQ(Grid->Colors(2, 3), clYellow) << "a cell's own look starts from its column's";
    EXPECT_TRUE(Grid->ReadOnly(2, 3));
    Grid->ColumnLook(2).SetBrushColor(clLime);
    EXPECT_EQ(Grid->Colors(2, 3), clYellow) << "and is its own from then on";

    // A left-aligned look aligns numbers right, as a spreadsheet's general alignment does.
    EXPECT_EQ(Grid->InheritedAlignment(Grid->ColumnLook(2), "12.5"), taRightJustify);
    EXPECT_EQ(Grid->InheritedAlignment(Grid->ColumnLook(2), "Ghent"), taLeftJustify);
    EXPECT_EQ(Grid->InheritedAlignment(Grid->ColumnLook(3), "12.5"), taCenter);

    // The lime look is followed through three changes: the move takes it from 2 to 4, a column
    // inserted at 1 pushes it to 5, and removing columns 1 and 2 brings it back to 3.
    Grid->MoveColumn(2, 4);
    EXPECT_EQ(Grid->Colors(4, 1), clLime) << "the look moved with its column";
    // The former column 3 has moved up to here, with the aqua it took from the sheet.
    EXPECT_EQ(Grid->Colors(2, 1), clAqua);
    Grid->InsertCols(1, 1);
    EXPECT_EQ(Grid->Colors(5, 1), clLime);
    Grid->RemoveCols(1, 2);
    EXPECT_EQ(Grid->Colors(3, 1), clLime);

    // A saved cell that holds text keeps the look it showed.
    Grid->SetCells(3, 1, "kept");
    TMemoryStream stream;
    Grid->SaveToBinStream(stream);
    TQuillStringGrid other(Form);
    // Saving leaves the position at the end of the stream, so loading has to start from the
    // beginning again.
    stream.SetPosition(0);
    other.LoadFromBinStream(stream);
    EXPECT_EQ(other.Colors(3, 1), clLime);
    EXPECT_TRUE(other.ReadOnly(3, 1));
    // The column's look does not travel as such: only the cell with text brings lime and read-only
    // along, and the empty one below it shows the default.
    EXPECT_EQ(other.Colors(3, 2), clNone) << "an empty cell's look is not written";

    Grid->Clear();
    EXPECT_EQ(Grid->Colors(3, 2), clNone);
    // HasColumnLook asks without making a look, where ColumnLook would create the very one this
    // line expects to be gone.
    EXPECT_FALSE(Grid->HasColumnLook(3));
}

TEST_F(QuillGridTest, ACopyOfTheColumnLooksShowsAsThemAndStaysApart)
{
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    Grid->SheetLook().SetBrushColor(clAqua);
    Grid->ColumnLook(3).SetBrushColor(clYellow);
    Grid->ColumnLook(3).SetFontName("Times New Roman");
    // The looks taken here serve only as the source. Grid and the other grid each get a copy of
    // their own, so neither shares a look object with the other.
    const grid::TColumnLooks looks = Grid->TakeColumnLooks();
    Grid->PutColumnLooks(TQuillStringGrid::CopyOfColumnLooks(looks));
    TQuillStringGrid other(Form);
    other.SetColCount(5);
    other.SetRowCount(5);
    other.PutColumnLooks(TQuillStringGrid::CopyOfColumnLooks(looks));
    EXPECT_EQ(other.Colors(3, 2), clYellow);
    EXPECT_EQ(other.FontNames(3, 2), "Times New Roman");
    EXPECT_EQ(other.Colors(1, 2), clAqua) << "the sheet's look is copied too";
    EXPECT_FALSE(other.HasColumnLook(2)) << "a column of no look gets none";

    // Changes the copy only. Were the looks shared, column 3 of Grid would turn lime as well.
    other.ColumnLook(3).SetBrushColor(clLime);
    EXPECT_EQ(Grid->Colors(3, 2), clYellow) << "a copy's look changed leaves the grid's";
    // Copying a set without any looks must work too and give an empty set, not one with default
    // looks.
    EXPECT_TRUE(TQuillStringGrid::CopyOfColumnLooks(grid::TColumnLooks{}).Empty());
}
