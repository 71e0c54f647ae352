// The grid's clipboard text: every cell back as it was, text of other programs, smart fill.
#include "grid/files/ClipboardText.h"
#include "grid/files/GridClipboard.h"
#include "grid/files/HtmlCellMarkup.h"
#include "grid/files/tests/AwkwardCells.h"
#include "grid/tests/QuillGridFixture.h"

#include "grid/base/GridUndoRedo.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/FilterSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/util/QuillUtilCellText.h"
#include "platform/graphics/Colors.h"
#include "platform/ui/Clipboard.h"

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

using namespace gridfiles_test;

namespace {

// A grid that records the blocks it is told were pasted.
class TPasteRecordingGrid : public TQuillStringGrid {
public:
    using TQuillStringGrid::TQuillStringGrid;
    // Keeps the call and then passes it on, so the grid still does its own work after a paste.
    void PastedCells(TPoint Origin, TRect Target, TClipOperation LastOp) override
    {
        Pasted.push_back({Origin, Target, LastOp});
        TQuillStringGrid::PastedCells(Origin, Target, LastOp);
    }
    // Kept as state and row, "3@1" for state 3 at row 1, in the order told. The rowless states
    // come with row -1, or for a start with the first row pasted to.
    void ImportNotification(TImportState AState, int ARow) override
    {
        Notices.push_back(std::to_string(static_cast<int>(AState)) + "@" + std::to_string(ARow));
    }
    void ExportNotification(TExportState AState, int ARow) override
    {
        Exports.push_back(std::to_string(static_cast<int>(AState)) + "@" + std::to_string(ARow));
    }
    std::vector<std::string> Exports;
    std::vector<std::string> Notices;
    struct TPaste {
        TPoint Origin;
        TRect Target;
        TClipOperation Op;
    };
    std::vector<TPaste> Pasted;
};

// Works on a fixture grid of 5 x 5 ordinary cells and passes data through the one shared
// clipboard. What a test puts there by hand or by a copy stays until the next copy, cut or
// SetAsText, and several tests paste the same content more than once. Row and Column read cells
// back as one string.
class GridClipboardTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        // The base makes Grid and Form, so it has to run first.
        QuillGridTest::SetUp();
        MakeEditable(*Grid, 5);
    }
    // Normal cells only, Size x Size, editable, with range selection.
    static void MakeEditable(TQuillStringGrid& G, int Size)
    {
        G.SetFixedRows(0);
        G.SetFixedCols(0);
        G.SetColCount(Size);
        G.SetRowCount(Size);
        // The two options are added to those the grid has. Without range selection a test could
        // not select a block of cells.
        TGridOptions options = G.Options();
        options.Include(goEditing);
        options.Include(goRangeSelect);
        G.SetOptions(options);
    }
    // Both corners are included, and columns count as shown, while Cells counts real columns: with
    // column 1 hidden, Select(1, ...) picks real column 2.
    void Select(int Left, int Top, int Right, int Bottom) { Grid->SetSelection({Left, Top, Right, Bottom}); }
    // Empty cells stay visible as commas: an empty row of five columns reads ",,,,".
    std::string Row(int ARow)
    {
        std::string s;
        for (int c = 0; c < Grid->ColCount(); ++c) s += (c ? "," : "") + Grid->Cells(c, ARow);
        return s;
    }
    // A grid like the fixture's, copying and pasting its own cells format.
    std::unique_ptr<TPasteRecordingGrid> CellsGrid()
    {
        // Two grids of this kind exchange colours, check boxes and other looks. Tests that want
        // plain text between them turn the format off again.
        auto grid = std::make_unique<TPasteRecordingGrid>(Form);
        grid->SetParent(Form);
        MakeEditable(*grid, 3);
        grid->Navigation().SetAllowFmtClipboard(true);
        return grid;
    }
    std::string Column(int ACol)
    {
        std::string s;
        for (int r = 0; r < Grid->RowCount(); ++r) s += (r ? "," : "") + Grid->Cells(ACol, r);
        return s;
    }
};

} // namespace

TEST_F(GridClipboardTest, EveryTextSurvivesCopyAndPaste)
{
    auto source = std::make_unique<TQuillStringGrid>(Form);
    source->SetParent(Form);
    FillAwkward(*source);
    source->CopyToClipBoard();
    EXPECT_NE(Clipboard()->AsText().find("\"line1\r\nline2\""), std::string::npos) << "line breaks kept in quotes";
    // The fixture's grid shrinks to one cell, so the paste has to grow it to take all the texts.
    Grid->SetColCount(1);
    Grid->SetRowCount(1);
    Grid->PasteFromClipboard();
    ExpectAwkward(*Grid, "clipboard");
}

TEST_F(GridClipboardTest, TextOfOtherProgramsPastesCellForCell)
{
    using Rows = std::vector<std::vector<std::string>>;
    // The line end that closes the last row starts no further row. A doubled quote inside a quoted
    // field is one quote.
    EXPECT_EQ(grid::files::ParseClipboardText("a\tb\nc\td\n"), (Rows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(grid::files::ParseClipboardText("\"x\ny\"\t\"q\"\"q\"\r\n"), (Rows{{"x\ny", "q\"q"}}));
    // The second quote is followed by "x" and not by a tab or a line end, so the first one opens
    // no quoted field and the tab between them parts two cells.
    EXPECT_EQ(grid::files::ParseClipboardText("\"open\tquote\"x"), (Rows{{"\"open", "quote\"x"}}))
        << "a quote that closes nothing is text";
    // A tab at the end opens one more field, which is empty.
    EXPECT_EQ(grid::files::ParseClipboardText("a\t"), (Rows{{"a", ""}}));
}

// Cells changed by a paste are told by their real columns, the columns their texts are read at.
TEST_F(GridClipboardTest, APastePastAHiddenColumnTellsTheChangedCellsByRealColumn)
{
    // The shown columns are now the real ones 0, 2, 3 and 4.
    Grid->HideColumn(1);
    std::vector<TRect> told;
    Grid->OnCellsChanged = [&](TObject*, TRect R) { told.push_back(R); };
    Clipboard()->SetAsText("a\tb\r\nc\td");
    // Shown columns 1 and 2 are real columns 2 and 3.
    Select(1, 1, 1, 1);
    Grid->PasteSelectionFromClipboard();
    ASSERT_EQ(Grid->Cells(2, 1), "a");
    EXPECT_EQ(Grid->Cells(3, 2), "d");
    ASSERT_FALSE(told.empty());
    // The block is two cells each way from the selected cell, so in real columns it runs from (2,
    // 1) to (3, 2).
    EXPECT_EQ(told.front(), (TRect{2, 1, 3, 2}));
}

TEST_F(GridClipboardTest, CutEmptiesTheSelectionAndPasteGrowsTheGrid)
{
    // Rows are tracked as modified only once this is on.
    Grid->ShowModified().SetEnabled(true);
    Grid->SetCells(1, 1, "x");
    Grid->SetCells(2, 1, "y");
    Select(1, 1, 2, 1);
    Grid->CutSelectionToClipboard();
    EXPECT_EQ(Row(1), ",,,,");
    EXPECT_TRUE(Grid->RowModified(1)) << "the cut row is marked modified";
    // The last cell of the 5 x 5 grid: the second value of the block needs a sixth column.
    Select(4, 4, 4, 4);
    Grid->PasteSelectionFromClipboard();
    EXPECT_EQ(Grid->ColCount(), 6);
    EXPECT_EQ(Row(4), ",,,,x,y");
    EXPECT_TRUE(Grid->RowModified(4)) << "the pasted row is marked modified";
    for (const int untouched : {0, 2, 3}) EXPECT_FALSE(Grid->RowModified(untouched)) << "row " << untouched;
}

// With the smart clipboard on, a selection larger than the block is filled from it. Numbers go on
// by their difference; other texts repeat the block.
TEST_F(GridClipboardTest, SmartFillContinuesSeriesAndRepeatsBlocks)
{
    Grid->Navigation().SetAllowSmartClipboard(true);
    // Worked through: 3 and 5 step by 2 to 7, 9, 11. 1.5 and 2 step by 0.5, and the whole series,
    // pasted values too, is written with two decimals. "a" and "b" over five cells repeat twice
    // and break off after a third "a".
    struct Case {
        const char* Name;
        std::string Clip;
        TGridRect Target;
        bool Column;
        std::string Expected;
    } cases[] = {
        {"one value fills", "v", {0, 0, 4, 0}, false, "v,v,v,v,v"},
        {"integers", "3\r\n5\r\n", {0, 0, 0, 4}, true, "3,5,7,9,11"},
        {"decimals", "1.5\t2", {0, 0, 4, 0}, false, "1.50,2.00,2.50,3.00,3.50"},
        {"a row block repeats whole", "a\tb", {0, 0, 4, 0}, false, "a,b,a,b,a"},
        {"a column block repeats whole", "a\r\nb\r\n", {0, 0, 0, 4}, true, "a,b,a,b,a"},
    };
    for (const Case& c : cases) {
        // Cells left by one case would otherwise pass for filled ones in the next.
        Grid->ClearAll();
        Clipboard()->SetAsText(c.Clip);
        Select(c.Target.Left, c.Target.Top, c.Target.Right, c.Target.Bottom);
        Grid->PasteSelectionFromClipboard();
        EXPECT_EQ(c.Column ? Column(0) : Row(0), c.Expected) << c.Name;
    }
}

// The second date decides the unit of the step: the same day in another month steps by months, the
// same day and month by years, anything else by the plain difference.
TEST_F(GridClipboardTest, SmartFillContinuesDatesAndFillsASelectionWithOneValue)
{
    Grid->Navigation().SetAllowSmartClipboard(true);
    // The month-end series steps by two months and keeps day 31 in mind: February gives 28, and
    // April gives 30 again, not 28. Stepping by years keeps 2/28 even in 2028, a leap year. With
    // 13/45/2026 there is no step to take, so the two texts go in and the rest stays empty. Times
    // and date-times come out with seconds and AM or PM.
    struct Case {
        const char* Name;
        std::string Clip;
        std::string Expected;
    } cases[] = {
        {"by month", "1/15/2026\r\n2/15/2026\r\n", "1/15/2026,2/15/2026,3/15/2026,4/15/2026,5/15/2026"},
        {"by day", "12/30/2026\r\n12/31/2026\r\n", "12/30/2026,12/31/2026,1/1/2027,1/2/2027,1/3/2027"},
        {"by year", "2/28/2026\r\n2/28/2027\r\n", "2/28/2026,2/28/2027,2/28/2028,2/28/2029,2/28/2030"},
        {"a month's end stays after a shorter month", "8/31/2026\r\n10/31/2026\r\n",
         "8/31/2026,10/31/2026,12/31/2026,2/28/2027,4/30/2027"},
        {"times by their difference", "10:00\r\n10:30\r\n", "10:00:00 AM,10:30:00 AM,11:00:00 AM,11:30:00 AM,12:00:00 PM"},
        {"date-times keep their time", "1/1/2026 10:00\r\n1/2/2026 10:00\r\n",
         "1/1/2026 10:00:00 AM,1/2/2026 10:00:00 AM,1/3/2026 10:00:00 AM,1/4/2026 10:00:00 AM,1/5/2026 10:00:00 AM"},
        {"a date that is none ends the fill", "1/1/2026\r\n13/45/2026\r\n", "1/1/2026,13/45/2026,,,"},
    };
    for (const Case& c : cases) {
        Grid->ClearAll();
        Clipboard()->SetAsText(c.Clip);
        Select(0, 0, 0, 4);
        Grid->PasteSelectionFromClipboard();
        EXPECT_EQ(Column(0), c.Expected) << c.Name;
    }

    Grid->ClearAll();
    Clipboard()->SetAsText("v");
    // A selection that does not begin at (0, 0), so that filling outside it on any side would
    // show.
    Select(1, 1, 3, 3);
    Grid->PasteSelectionFromClipboard();
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Row(row), row >= 1 && row <= 3 ? ",v,v,v," : ",,,,") << "one value fills a 3 x 3 selection, row " << row;
}

TEST_F(GridClipboardTest, CellsFormatCarriesPropertiesAndTellsWhereTheBlockCameFrom)
{
    // Two grids, since a paste tells the grid whether the block is its own or comes from another.
    auto a = CellsGrid(), b = CellsGrid();
    a->SetCells(0, 0, "x");
    a->SetCells(1, 0, "y");
    a->SetCells(1, 1, "z");
    a->SetColors(1, 0, clRed);
    // The cell has no text of its own; the plain text on the clipboard gets the check text for its
    // state.
    a->AddCheckBox(0, 1, true, false);
    a->SetSelection({0, 0, 1, 1});
    a->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "x\ty\r\nY\tz\r\n") << "the text goes with the cells; a checked empty box as its check text";

    b->SetCells(2, 2, "kept");
    // A single selected cell is the top-left corner of the paste: the 2 x 2 block reaches (2, 2),
    // where "kept" stands.
    b->SetSelection({1, 1, 1, 1});
    b->PasteSelectionFromClipboard();
    EXPECT_EQ(b->Cells(1, 1), "x");
    EXPECT_EQ(b->Cells(2, 1), "y");
    EXPECT_EQ(b->Cells(2, 2), "z") << "the block's cells overwrite the target's";
    EXPECT_EQ(b->Colors(2, 1), clRed);
    // Starts false, so both the answer and the state have to come from the pasted cell.
    bool checked = false;
    EXPECT_TRUE(b->GetCheckBoxState(1, 2, checked) && checked);
    ASSERT_EQ(b->Pasted.size(), 1u);
    EXPECT_EQ(b->Pasted[0].Origin, (TPoint{-1, -1})) << "from another grid";
    EXPECT_EQ(b->Pasted[0].Target, (TRect{1, 1, 2, 2}));

    // The clipboard still holds the first copy. Pasted at (2, 2) of a 3 x 3 grid, the block ends
    // at (3, 3), hence four rows and columns below.
    a->SetSelection({2, 2, 2, 2});
    a->PasteSelectionFromClipboard();
    ASSERT_EQ(a->Pasted.size(), 1u);
    EXPECT_EQ(a->Pasted[0].Origin, (TPoint{0, 0})) << "from this grid: its copy's top-left cell";
    EXPECT_EQ(a->Cells(2, 2), "x");
    EXPECT_EQ(a->RowCount(), 4) << "the block grows the grid";
    EXPECT_EQ(a->ColCount(), 4);

    // The same clipboard content is now read as text, because this grid no longer takes the cells
    // format.
    b->Navigation().SetAllowFmtClipboard(false);
    b->SetSelection({0, 0, 0, 0});
    b->PasteSelectionFromClipboard();
    EXPECT_EQ(b->Colors(0, 0), clNone) << "without the cells format the text is pasted";
    EXPECT_EQ(b->Cells(0, 0), "x");

    a->SetSelection({1, 0, 1, 0});
    a->CutSelectionToClipboard();
    EXPECT_EQ(a->Cells(1, 0), "");
    EXPECT_EQ(a->Colors(1, 0), clNone) << "a cut takes the properties along";
    a->SetSelection({0, 2, 0, 2});
    // After a cut the paste tells the cell the block was cut from, (1, 0), and coCut as the
    // operation, so a grid can tell a move from a copy.
    a->PasteSelectionFromClipboard();
    EXPECT_EQ(a->Colors(0, 2), clRed);
    EXPECT_EQ(a->Pasted.back().Origin, (TPoint{1, 0}));
    EXPECT_EQ(a->Pasted.back().Op, coCut);
}

// A whole-grid block read as a file would clear the target and take over its size; pasted at a
// cell it is treated like any other block.
TEST_F(GridClipboardTest, AWholeGridPastedAtACellNeitherClearsNorResizesTheTarget)
{
    auto a = CellsGrid(), b = CellsGrid();
    a->SetCells(0, 0, "a");
    a->SetCells(2, 2, "c");
    a->CopyToClipBoard(); // every cell: a whole-grid block
    b->SetColCount(10);
    b->SetRowCount(10);
    b->SetCells(0, 0, "kept");
    b->Navigation().SetAllowClipboardRowGrow(false);
    b->Navigation().SetAllowClipboardColGrow(false);
    // From (8, 8) a 3 x 3 block would run to (10, 10). Columns and rows 8 and 9 exist; the third
    // of each, with "c" in it, has no place.
    b->SetSelection({8, 8, 8, 8});
    b->PasteSelectionFromClipboard();
    EXPECT_EQ(b->Cells(0, 0), "kept");
    EXPECT_EQ(b->Cells(8, 8), "a");
    EXPECT_EQ(b->ColCount(), 10);
    EXPECT_EQ(b->RowCount(), 10) << "cells past the edge are dropped when the grid may not grow";
}

TEST_F(GridClipboardTest, RichTextTravelsAsEightBitTextAndIsReadWithinItsData)
{
    // Registering a name again gives the same number, so this is the format the grid itself uses.
    const unsigned rtf = RegisterClipboardFormat("Rich Text Format");
    Grid->Navigation().SetAllowRTFClipboard(true);
    Grid->SetCells(0, 0, "{\\rtf1 caf\\'e9 \\b bold}");
    Grid->SetCells(1, 0, "next");
    Select(0, 0, 1, 0);
    Grid->CopySelectionToClipboard();
    // The rich text is the first cell's markup alone, while the plain text has both cells. It is
    // held as bytes and not as 16-bit text.
    EXPECT_EQ(Clipboard()->GetAsBytes(rtf), std::optional<std::string>("{\\rtf1 caf\\'e9 \\b bold}"));
    EXPECT_EQ(Clipboard()->AsText(), "{\\rtf1 caf\\'e9 \\b bold}\tnext");

    // In the zero-byte case the count of 18 covers the 9 letters of the text, the zero, the 7 of
    // "garbage" and the literal's own end. The byte 0xE9 alone is no valid UTF-8, so it is read as
    // an 8-bit character; valid UTF-8 is kept as it is.
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Expected;
    } cases[] = {
        {"odd length, no end mark", "{\\rtf1 abc}", "{\\rtf1 abc}"},
        {"a zero byte ends the text", std::string("{\\rtf1 a}\0garbage", 18), "{\\rtf1 a}"},
        {"8-bit bytes of another code page", "{\\rtf1 caf\xe9}", "{\\rtf1 caf\u00e9}"},
        {"UTF-8 stays", "{\\rtf1 \u00e9\u20ac}", "{\\rtf1 \u00e9\u20ac}"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        // Both formats are set between one Open and one Close, so that they stand on the clipboard
        // together and the paste has to choose.
        Clipboard()->Open();
        Clipboard()->SetAsText("text loses to rich text");
        Clipboard()->SetAsBytes(rtf, c.Bytes);
        Clipboard()->Close();
        // For the empty case the old text shows that the paste wrote an empty cell and did not
        // skip it.
        Grid->SetCells(2, 2, "old");
        Select(2, 2, 2, 2);
        Grid->PasteSelectionFromClipboard();
        EXPECT_EQ(Grid->Cells(2, 2), c.Expected) << c.Name;
    }
}

TEST_F(GridClipboardTest, APasteIsOneUndoStepAndPasteEventsMayRefuseOrChangeCells)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    Grid->SetCells(0, 0, "old0");
    Grid->SetCells(1, 0, "old1");
    Grid->SetCells(2, 0, "old2");
    std::vector<std::string> after;
    // The event may do two things to a cell: refuse it, here in column 1, or change the text about
    // to be written, here in column 2.
    Grid->OnClipboardBeforePasteCell = [](TObject*, int ACol, int, bool& Allow, std::string& Value) {
        if (ACol == 1) Allow = false;
        if (ACol == 2) Value += "!";
    };
    Grid->OnClipboardAfterPasteCell = [&](TObject*, int ACol, int ARow, const std::string& Value) {
        after.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + "=" + Value);
    };
    Clipboard()->SetAsText("a\tb\tc");
    Select(0, 0, 0, 0);
    Grid->PasteSelectionFromClipboard();
    EXPECT_EQ(Row(0), "a,old1,c!,,");
    // The event after a paste gets the text as written, "c!" and not "c", and is not raised for
    // the refused cell.
    EXPECT_EQ(after, (std::vector<std::string>{"0,0=a", "2,0=c!"}));
    undo.Undo();
    EXPECT_EQ(Row(0), "old0,old1,old2,,") << "one undo takes back the whole paste";
    // The undo object is a local and is destroyed before the grid, so the grid has to let go of it
    // first. The other tests here that attach one do the same.
    Grid->SetUndoRedo(nullptr);
}

// A check box that keeps its state in its text stores its check text for a pasted text; undone
// and redone, the cell holds the texts it held, never the clipboard's.
TEST_F(GridClipboardTest, APasteIntoDataCheckBoxesIsRedoneWithTheCheckTexts)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    Grid->SetCheckTrue("Y");
    Grid->SetCheckFalse("N");
    Grid->AddCheckBox(0, 0, false, true);
    Grid->AddCheckBox(1, 0, true, true);
    // Read after the check boxes are in, since these keep their state as text in the cell.
    const std::string before = Row(0);
    Clipboard()->SetAsText("Y\tno");
    Select(0, 0, 0, 0);
    Grid->PasteSelectionFromClipboard();
    const std::string pasted = Row(0);
    // "Y" is the check text and ticks the first box. "no" is not, so the second is cleared and
    // holds "N", not the pasted word.
    ASSERT_EQ(pasted, "Y,N,,,");
    undo.Undo();
    EXPECT_EQ(Row(0), before);
    undo.Redo();
    // A redo that wrote the clipboard's texts would leave "no" in the second cell.
    EXPECT_EQ(Row(0), pasted);
    Grid->SetUndoRedo(nullptr);
}

// Columns a paste added are taken away by its undo and added again by its redo, whatever
// columns were hidden then and shown since: no column of data is cut.
TEST_F(GridClipboardTest, UndoOfAPasteThatAddedColumnsKeepsColumnsShownSince)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    // The letters A to E name the real columns, so a lost or moved one shows at once.
    for (int c = 0; c < 5; ++c) Grid->SetCells(c, 0, std::string(1, static_cast<char>('A' + c)));
    Grid->HideColumn(1);
    Clipboard()->SetAsText("x\ty\tz");
    // With B hidden, shown column 3 is real column 4, the one with "E". Three values from there
    // need real columns 4 to 6, so two are added: seven in all, six of them shown.
    Select(3, 0, 3, 0);
    Grid->PasteSelectionFromClipboard();
    // Reads hidden columns too and adds how many are shown, so one string tells both the data and
    // the hiding.
    const auto everything = [&] {
        std::string s;
        for (int c = 0; c < Grid->TotalColCount(); ++c) s += (c ? "," : "") + Grid->AllGridCells(c, 0);
        return s + " (" + std::to_string(Grid->ColCount()) + " shown)";
    };
    const std::string pasted = everything();
    ASSERT_EQ(pasted, "A,B,C,D,x,y,z (6 shown)");
    undo.Undo();
    EXPECT_EQ(everything(), "A,B,C,D,E (4 shown)");
    // All columns are shown again between undo and redo, so the column numbers as shown are no
    // longer those of the paste.
    Grid->UnHideColumnsAll();
    EXPECT_EQ(everything(), "A,B,C,D,E (5 shown)");
    undo.Redo();
    // The values are back over "E", the real column they were pasted to. Going by the old shown
    // number 3 would have hit "D".
    EXPECT_EQ(everything(), "A,B,C,D,x,y,z (7 shown)");
    undo.Undo();
    EXPECT_EQ(everything(), "A,B,C,D,E (5 shown)");
    Grid->SetUndoRedo(nullptr);
}

TEST_F(GridClipboardTest, PastedLinesAreToldAsNewRowsOfTheGridOrRowsOfTheSelection)
{
    auto grid = CellsGrid();
    grid->Navigation().SetAllowFmtClipboard(false);
    Clipboard()->SetAsText("a\tb\r\nc\td");
    grid->PasteFromClipboard();
    // Builds the same "state@row" text as the recording grid does.
    const auto notice = [](TImportState State, int Row) { return std::to_string(int(State)) + "@" + std::to_string(Row); };
    // A paste into the whole grid starts at row 0 and tells each line as a new row. The end has no
    // row and gives -1.
    EXPECT_EQ(grid->Notices, (std::vector<std::string>{notice(isImportStart, 0), notice(isImportNewRow, 0),
                                                         notice(isImportNewRow, 1), notice(isImportDone, -1)}));
    grid->Notices.clear();
    grid->SetSelection({1, 1, 2, 2});
    grid->PasteSelectionFromClipboard();
    // Pasted at a selection, the start carries the selection's first row, 1, and the lines are
    // told as rows of the selection.
    EXPECT_EQ(grid->Notices, (std::vector<std::string>{notice(isImportStart, 1), notice(isImportSelRow, 1),
                                                         notice(isImportSelRow, 2), notice(isImportDone, -1)}));
}

TEST_F(GridClipboardTest, UndoOfAPasteThatGrewTheGridGivesBackItsSizeAndRedoGrowsItAgain)
{
    // Text of another program and this grid's own cells, each running past the last row and column.
    struct Case {
        const char* Name;
        bool Cells;
    } cases[] = {{"text", false}, {"cells format", true}};
    for (const Case& c : cases) {
        auto grid = CellsGrid();
        grid->Navigation().SetAllowFmtClipboard(c.Cells);
        TQuillGridUndoRedo undo(nullptr);
        grid->SetUndoRedo(&undo);
        grid->SetCells(2, 2, "last");
        // The second line is longer than the first, and the wider one counts: from (2, 2) three
        // columns and two rows make a grid of 5 x 4.
        Clipboard()->SetAsText("a\tb\nc\td\te");
        if (c.Cells) {
            // The source grid is gone before the paste, so what is pasted has to lie on the
            // clipboard itself.
            auto source = CellsGrid();
            source->SetColCount(3);
            source->SetCells(0, 0, "a");
            source->SetCells(1, 0, "b");
            source->SetCells(0, 1, "c");
            source->SetCells(1, 1, "d");
            source->SetCells(2, 1, "e");
            source->SetSelection({0, 0, 2, 1});
            source->CopySelectionToClipboard();
        }
        grid->SetSelection({2, 2, 2, 2});
        grid->PasteSelectionFromClipboard();
        ASSERT_EQ(grid->RowCount(), 4) << c.Name;
        ASSERT_EQ(grid->ColCount(), 5) << c.Name;
        ASSERT_EQ(grid->Cells(4, 3), "e") << c.Name;

        undo.Undo();
        EXPECT_EQ(grid->RowCount(), 3) << c.Name << ": the added rows go";
        EXPECT_EQ(grid->ColCount(), 3) << c.Name << ": the added columns go";
        EXPECT_EQ(grid->Cells(2, 2), "last") << c.Name;
        // The growth and the texts are undone together. The text set directly in the grid, after
        // the undo object was attached, is no step of its own.
        EXPECT_FALSE(undo.CanUndo()) << c.Name << ": the paste was one step";

        undo.Redo();
        EXPECT_EQ(grid->RowCount(), 4) << c.Name;
        EXPECT_EQ(grid->ColCount(), 5) << c.Name;
        EXPECT_EQ(grid->Cells(2, 2), "a") << c.Name;
        EXPECT_EQ(grid->Cells(4, 3), "e") << c.Name << ": redo grows the grid before writing the new cells";
        grid->SetUndoRedo(nullptr);
    }
}

TEST_F(GridClipboardTest, UndoOfAPasteThatInsertedRowsRemovesThemAndRedoInsertsThemAgain)
{
    struct Case {
        const char* Name;
        bool Cells;
    } cases[] = {{"text", false}, {"cells format", true}};
    for (const Case& c : cases) {
        auto grid = CellsGrid();
        grid->Navigation().SetAllowFmtClipboard(c.Cells);
        // With this the pasted lines push the rows from the selected one on downwards and
        // overwrite nothing.
        grid->Navigation().SetClipboardPasteAction(paInsert);
        TQuillGridUndoRedo undo(nullptr);
        grid->SetUndoRedo(&undo);
        for (int r = 0; r < 3; ++r) grid->SetCells(0, r, "row" + std::to_string(r));
        Clipboard()->SetAsText("a\tb\r\nc\td\r\n");
        if (c.Cells) {
            auto source = CellsGrid();
            source->SetCells(0, 0, "a");
            source->SetCells(1, 0, "b");
            source->SetCells(0, 1, "c");
            source->SetCells(1, 1, "d");
            source->SetSelection({0, 0, 1, 1});
            source->CopySelectionToClipboard();
        }
        // Puts the two columns of a row together, so "ab" is one pasted row and "row1" one that
        // was there before.
        const auto column = [&] {
            std::string s;
            for (int r = 0; r < grid->RowCount(); ++r) s += (r ? "," : "") + grid->Cells(0, r) + grid->Cells(1, r);
            return s;
        };
        grid->SetSelection({0, 1, 0, 1});
        grid->PasteSelectionFromClipboard();
        ASSERT_EQ(column(), "row0,ab,cd,row1,row2") << c.Name;

        undo.Undo();
        EXPECT_EQ(column(), "row0,row1,row2") << c.Name << ": one undo removes the inserted rows";
        EXPECT_FALSE(undo.CanUndo()) << c.Name;
        undo.Redo();
        EXPECT_EQ(column(), "row0,ab,cd,row1,row2") << c.Name;
        // A second undo after the redo: the redo must leave a step that removes the same two rows.
        undo.Undo();
        EXPECT_EQ(column(), "row0,row1,row2") << c.Name;
        grid->SetUndoRedo(nullptr);
    }
}

TEST_F(GridClipboardTest, UndoOfAPasteThatAddedRowsTakesOnlyThoseRowsWhateverIsHidden)
{
    // Rows "b", "d" and "e" hidden by the filter, two of them below the last shown row; the paste
    // at the last shown row adds one row, by growing the grid or by inserting.
    struct Case {
        const char* Name;
        bool Filtered;
        bool Cells;
        bool Insert;
    } cases[] = {{"text grows", false, false, false},       {"text grows, filtered", true, false, false},
                 {"cells grow", false, true, false},        {"cells grow, filtered", true, true, false},
                 {"text inserts", false, false, true},      {"text inserts, filtered", true, false, true},
                 {"cells insert, filtered", true, true, true}};
    for (const Case& c : cases) {
        auto grid = CellsGrid();
        grid->SetColCount(2);
        grid->SetRowCount(5);
        grid->Navigation().SetAllowFmtClipboard(c.Cells);
        if (c.Insert) grid->Navigation().SetClipboardPasteAction(paInsert);
        const char* rows[] = {"a-keep", "b-hide", "c-keep", "d-hide", "e-hide"};
        for (int r = 0; r < 5; ++r) grid->SetCells(0, r, rows[r]);
        // Every row of the grid, hidden or not, as a save would write them.
        const auto everything = [&] {
            std::string s;
            for (int r = 0; r < grid->TotalRowCount(); ++r) s += grid->AllCells(0, r) + "|" + grid->AllCells(1, r) + " ";
            return s;
        };
        const std::string before = everything();
        Clipboard()->SetAsText("y1\r\ny2\r\n");
        if (c.Cells) {
            auto source = CellsGrid();
            source->SetCells(0, 0, "y1");
            source->SetCells(0, 1, "y2");
            source->SetSelection({0, 0, 0, 1});
            source->CopySelectionToClipboard();
        }
        // The condition keeps the rows whose first column ends in "keep", "a-keep" and "c-keep".
        TFilterData& keep = *grid->Filter().Add();
        keep.SetColumn(0);
        keep.SetCondition("*keep");
        grid->SetFilterActive(c.Filtered);
        // Attached after the rows and the filter are set up, so the paste is the one step it
        // holds.
        TQuillGridUndoRedo undo(nullptr);
        grid->SetUndoRedo(&undo);
        // Unfiltered this is row 4. Filtered, two rows are shown and it is shown row 1, which is
        // real row 2 with two hidden rows below it.
        const int last = grid->RowCount() - 1;
        // The paste goes to column 1, so the filtered column 0 keeps the texts that tell the rows
        // apart.
        grid->SetSelection({1, last, 1, last});
        grid->PasteSelectionFromClipboard();
        ASSERT_EQ(grid->Cells(1, last), "y1") << c.Name;
        ASSERT_EQ(grid->Cells(1, last + 1), "y2") << c.Name;
        const std::string pasted = everything();

        undo.Undo();
        // Cutting the grid back by a count of rows from its end would take "e-hide" in the
        // filtered cases and leave the added row.
        EXPECT_EQ(everything(), before) << c.Name << ": only the added row goes, hidden rows stay";
        undo.Redo();
        EXPECT_EQ(everything(), pasted) << c.Name << ": redo adds the row again";
        undo.Undo();
        EXPECT_EQ(everything(), before) << c.Name;
        grid->SetUndoRedo(nullptr);
    }
}

// One copy puts two forms on the clipboard: a table in which quotes, ampersands and unknown tags
// are escaped, and the plain text with its own rule for quoting.
TEST_F(GridClipboardTest, CopiedCellsGoAsAnHtmlTableOfTheirShownTexts)
{
    Grid->SetCells(0, 0, "say \"hi\" & <b>");
    Grid->SetCells(1, 0, "two\r\nlines");
    Grid->SetCells(0, 1, "<b>bold</b> and <i>it</i>");
    Grid->SetCells(1, 1, "<font color=\"clRed\">red</font><script>x</script>");
    Select(0, 0, 1, 1);
    Grid->CopySelectionToClipboard();
    // If the format is missing this is an empty string, and the searches below fail with it.
    const std::string html = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("");
    // Markup keeps its look in the table, written by the HTML export's safe rules.
    EXPECT_NE(html.find("<tr><td>say &quot;hi&quot; &amp; &lt;b&gt;</td><td>two<br>lines</td></tr>"
                        "<tr><td>" + CellMarkupAsHTML("<b>bold</b> and <i>it</i>", false) + "</td><td>" +
                        CellMarkupAsHTML("<font color=\"clRed\">red</font><script>x</script>", false) + "</td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<b>bold</b> and <i>it</i>"), std::string::npos) << html;
    // The script tag does not reach the table from a cell's markup.
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    // 14 characters of the first cell, the tab and two of the next. The quotes inside the first
    // text stay single and unquoted; the second text has a line break and so opens with a quote.
    EXPECT_EQ(Clipboard()->AsText().substr(0, 17), "say \"hi\" & <b>\t\"t")
        << "only a line break, a tab or a quote opening the text is quoted";
    EXPECT_NE(Clipboard()->AsText().find("<b>bold</b> and <i>it</i>\t"), std::string::npos)
        << "the text keeps the markup while the grid copies its tags";
    // Without the tags the text is what the cells show; the table keeps their look.
    Grid->Navigation().SetCopyHTMLTagsToClipboard(false);
    Grid->CopySelectionToClipboard();
    // Taking out the script tags leaves what stood between them, so the text is "redx".
    EXPECT_NE(Clipboard()->AsText().find("\r\nbold and it\tredx\r\n"), std::string::npos) << Clipboard()->AsText();
    EXPECT_NE(Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("").find("<i>it</i>"),
              std::string::npos);

    // Copy as HTML: the table under HTML, the cells as text.
    Grid->CopyToClipBoardAsHTML();
    // This command writes the export's table, which opens with a tag in capitals, while copying a
    // selection writes a small "<table>".
    EXPECT_NE(Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("").find("<TABLE"),
              std::string::npos);
    EXPECT_EQ(Clipboard()->AsText().find("<t"), std::string::npos) << Clipboard()->AsText();
    EXPECT_NE(Clipboard()->AsText().find("\t\"two\r\nlines\""), std::string::npos) << Clipboard()->AsText();
}

// A grid drawing no markup shows its tags as text: the table copied holds them escaped, as its
// HTML page does, and the text holds them as they are; a grid drawing markup copies its look.
TEST_F(GridClipboardTest, CopiedTableTakesMarkupAsTheGridDrawsIt)
{
    const std::string cell = "<b>not html</b> & ampersand";
    // Copying tags is off in both cases. That strips the tags where the grid draws them as markup;
    // where it does not, they are part of the shown text and stay in it.
    const struct {
        bool drawsMarkup;
        std::string td;
        std::string text;
    } cases[] = {
        {true, "<td>" + CellMarkupAsHTML(cell, false) + "</td>", "not html & ampersand"},
        {false, "<td>&lt;b&gt;not html&lt;/b&gt; &amp; ampersand</td>", cell},
    };
    Grid->SetCells(0, 0, cell);
    Grid->Navigation().SetCopyHTMLTagsToClipboard(false);
    for (const auto& c : cases) {
        Grid->SetEnableHTML(c.drawsMarkup);
        Select(0, 0, 0, 0);
        Grid->CopySelectionToClipboard();
        const std::string html = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("");
        EXPECT_NE(html.find(c.td), std::string::npos) << c.drawsMarkup << ": " << html;
        EXPECT_EQ(Clipboard()->AsText(), c.text) << c.drawsMarkup;
    }
}

// Copy as HTML and Copy as Rich Text take the columns and rows the table exports write: the
// fixed ones only when the save settings take them, in every format they put on the clipboard.
TEST_F(GridClipboardTest, TableCopiesTakeTheColumnsTheExportsWrite)
{
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    // A 3 x 3 grid with one fixed row and one fixed column; the corner cell (0, 0) stays empty.
    for (const auto& [col, row, text] : std::vector<std::tuple<int, int, std::string>>{
             {1, 0, "A"}, {2, 0, "B"}, {0, 1, "no1"}, {0, 2, "no2"}, {1, 1, "a1"}, {2, 1, "b1"}, {1, 2, "a2"}, {2, 2, "b2"}})
        Grid->SetCells(col, row, text);
    // The rows are switched on after the general setting, so the headers A and B are saved
    // throughout and the cases differ in the fixed column alone.
    Grid->SetSaveFixedCells(false);
    Grid->SetSaveFixedRows(true);
    const auto html = [] { return Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or(""); };
    const auto rtf = [] { return Clipboard()->GetAsBytes(RegisterClipboardFormat("Rich Text Format")).value_or(""); };
    struct Case {
        const char* Name;
        void (TQuillStringGrid::*Copy)();
    };
    // The command is held as a pointer to a method, so both commands go through the same checks of
    // all three formats.
    for (const Case& c : {Case{"Copy as HTML", &TQuillStringGrid::CopyToClipBoardAsHTML},
                          Case{"Copy as Rich Text", &TQuillStringGrid::CopyToClipBoardAsRTF}}) {
        Grid->SetSaveFixedCols(false);
        (Grid->*c.Copy)();
        EXPECT_EQ(Clipboard()->AsText(), "A\tB\r\na1\tb1\r\na2\tb2\r\n") << c.Name;
        EXPECT_NE(html().find("a2"), std::string::npos) << c.Name;
        EXPECT_EQ(html().find("no1"), std::string::npos) << c.Name << ": " << html();
        EXPECT_EQ(rtf().find("no1"), std::string::npos) << c.Name;
        Grid->SetSaveFixedCols(true);
        (Grid->*c.Copy)();
        // The empty corner is a field too, so the first line opens with a tab.
        EXPECT_EQ(Clipboard()->AsText(), "\tA\tB\r\nno1\ta1\tb1\r\nno2\ta2\tb2\r\n") << c.Name;
        EXPECT_NE(html().find("no2"), std::string::npos) << c.Name;
    }
    Grid->CopyToClipBoardAsRTF();
    EXPECT_NE(rtf().find("no2"), std::string::npos) << "the document holds the row headers the save takes";
    // A document shows a cell's markup as the text the grid shows, not as tags.
    Grid->SetCells(1, 1, "<b>bold</b> and <font color=\"clRed\">red</font>");
    Grid->CopyToClipBoardAsRTF();
    // The closing word \cell ends a table cell in rich text: the whole content is the bare words,
    // with neither bold nor colour tags in front.
    EXPECT_NE(rtf().find(" bold and red\\cell"), std::string::npos) << rtf();
    EXPECT_EQ(rtf().find("<b>"), std::string::npos) << rtf();
}

TEST_F(GridClipboardTest, PickedRowsOrColumnsAreWhatCopyTakesAndCutEmpties)
{
    // Left is the whole grid after the cut, the header row first. Picked rows 1 and 3 lose their
    // cells but keep "r1" and "r3" in the fixed column; picked columns 1 and 3 keep their headers.
    struct Case {
        const char* Name;
        bool Rows;
        std::string Text;
        std::vector<std::string> Left; // the rows after the cut
    } cases[] = {
        {"picked rows", true, "a1\tb1\tc1\r\na3\tb3\tc3\r\n", {"h0,h1,h2", "r1,,,", "r2,a2,b2,c2", "r3,,,", "r4,a4,b4,c4"}},
        {"picked columns", false, "a1\tc1\r\na2\tc2\r\na3\tc3\r\na4\tc4\r\n",
         {"h0,h1,h2", "r1,,b1,", "r2,,b2,", "r3,,b3,", "r4,,b4,"}},
    };
    for (const Case& c : cases) {
        auto grid = CellsGrid();
        grid->Navigation().SetAllowFmtClipboard(false);
        grid->SetColCount(4);
        grid->SetRowCount(5);
        grid->SetFixedCols(1);
        grid->SetFixedRows(1);
        grid->ShowModified().SetEnabled(true);
        // Picked columns go in every saved row: the header row is not saved.
        grid->SetSaveFixedCells(false);
        for (int col = 1; col < 4; ++col) grid->SetCells(col, 0, "h" + std::to_string(col - 1));
        for (int row = 1; row < 5; ++row) {
            grid->SetCells(0, row, "r" + std::to_string(row));
            // Column letter and row number, so "b3" is column 2, row 3.
            for (int col = 1; col < 4; ++col) grid->SetCells(col, row, std::string(1, char('a' + col - 1)) + std::to_string(row));
        }
        const auto rows = [&] {
            std::vector<std::string> all;
            for (int r = 0; r < grid->RowCount(); ++r) {
                std::string s;
                for (int col = 0; col < grid->ColCount(); ++col) s += (col ? "," : "") + grid->Cells(col, r);
                // The corner is empty, so the header row would open with a comma, which is cut off
                // here.
                all.push_back(r == 0 ? s.substr(1) : s);
            }
            return all;
        };
        // The current cell is set first: it is no line picked.
        grid->SetSelection({2, 2, 2, 2});
        if (c.Rows) {
            grid->MouseActions().SetDisjunctRowSelect(true);
            grid->ClearRowSelect();
            grid->SetRowSelect(1, true);
            grid->SetRowSelect(3, true);
        } else {
            grid->MouseActions().SetDisjunctColSelect(true);
            grid->SetColSelect(1, true);
            grid->SetColSelect(3, true);
        }
        grid->CopySelectionToClipboard();
        EXPECT_EQ(Clipboard()->AsText(), c.Text) << c.Name;
        if (c.Rows) {
            // The start and the end have row -1. Between them come the picked rows 1 and 3 by
            // their own numbers, without row 2.
            EXPECT_EQ(grid->Exports, (std::vector<std::string>{"0@-1", "3@1", "3@3", "2@-1"}))
                << c.Name << ": a new row told before each copied row";
        }

        grid->CutSelectionToClipboard();
        EXPECT_EQ(Clipboard()->AsText(), c.Text) << c.Name;
        EXPECT_EQ(rows(), c.Left) << c.Name << ": the picked lines' cells emptied, the fixed cells kept";
        for (int r = 1; r < 5; ++r)
            EXPECT_EQ(grid->RowModified(r), c.Rows && r % 2 == 1) << c.Name << ": row " << r << " marked modified";

        // Pasted back at another row: the block goes there, its rows marked modified.
        grid->ClearModifiedRows();
        // Both kinds of picking go off, so that the paste goes by the single selected cell.
        grid->MouseActions().SetDisjunctRowSelect(false);
        grid->MouseActions().SetDisjunctColSelect(false);
        grid->SetSelection({1, 2, 1, 2});
        grid->PasteSelectionFromClipboard();
        EXPECT_EQ(grid->Cells(1, 2), "a1") << c.Name;
        // Picked lines close up on the clipboard. The second line is row 3 when rows were picked,
        // giving "b3"; when columns 1 and 3 were picked it is "a2" and "c2", giving "c2" in the
        // second place.
        EXPECT_EQ(grid->Cells(2, 3), c.Rows ? "b3" : "c2") << c.Name;
        EXPECT_TRUE(grid->RowModified(2) && grid->RowModified(3)) << c.Name << ": pasted rows marked modified";
        EXPECT_FALSE(grid->RowModified(1)) << c.Name;
    }
}

TEST_F(GridClipboardTest, ASelectionEndingInAMergedAreaTakesTheWholeArea)
{
    // Two areas of 2 x 2 cells, at (1, 1) and (3, 3); the selection runs from inside one into the other.
    Grid->MergeCells(1, 1, 2, 2);
    // The top-left corner (2, 2) lies in the first area and the bottom-right (3, 3) in this one,
    // so the copy widens on both sides to (1, 1) to (4, 4).
    Grid->MergeCells(3, 3, 2, 2);
    Grid->SetCells(1, 1, "first");
    Grid->SetCells(3, 3, "second");
    Grid->SetCells(4, 1, "right");
    Grid->SetCells(1, 4, "below");
    Grid->SetCells(0, 1, "outside");
    Grid->SetCells(1, 0, "outside");
    Select(2, 2, 3, 3);
    Grid->CopySelectionToClipboard();
    const std::string text = Clipboard()->AsText();
    // "right" and "below" lie outside the four selected cells and come along through the widening;
    // the two cells marked "outside" lie beyond it.
    for (const char* inside : {"first", "second", "right", "below"})
        EXPECT_NE(text.find(inside), std::string::npos) << inside << " in " << text;
    EXPECT_EQ(text.find("outside"), std::string::npos) << text;
    // Each area is one value: its text goes once, at its base cell, its covered cells empty.
    EXPECT_EQ(text, "first\t\t\tright\r\n\t\t\t\r\n\t\tsecond\t\r\nbelow\t\t\t\r\n");
    // In the table each area is one cell spanning its columns and rows; the cells it covers have none.
    const auto table = [] {
        const std::string html = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("");
        // Takes the table out of the page around it; 8 is the length of the closing tag. Without a
        // table the whole page is returned, so a failed check shows what was there.
        const std::size_t start = html.find("<table>"), end = html.find("</table>");
        return start == std::string::npos || end == std::string::npos ? html : html.substr(start, end + 8 - start);
    };
    EXPECT_EQ(table(), "<table><tr><td colspan=\"2\" rowspan=\"2\">first</td><td></td><td>right</td></tr>"
                       "<tr><td colspan=\"2\"></td></tr>"
                       "<tr><td colspan=\"2\"></td><td colspan=\"2\" rowspan=\"2\">second</td></tr>"
                       "<tr><td>below</td><td></td></tr></table>");

    // A copy that takes part of an area gives its text once, at the first cell it takes.
    Select(2, 0, 2, 2);
    Grid->CopySelectionToClipboard();
    // The corner (2, 2) is already the area's last cell and (2, 0) lies in no area, so nothing
    // widens: one column, three rows. The area enters it at (2, 1), where the text is put although
    // its base is (1, 1).
    EXPECT_EQ(Clipboard()->AsText(), "\r\nfirst\r\n\r\n");
    // The span covers what was taken of the area, two rows of one column, so the last row has no
    // cell of its own.
    EXPECT_EQ(table(), "<table><tr><td></td></tr><tr><td rowspan=\"2\">first</td></tr><tr></tr></table>");
}

// A merged area shows its first cell's value alone: a paste that would put a value into one of
// the cells it covers (a block reaching in, or a one-row block the smart clipboard pastes again
// into each selected row) is refused before it writes anything, so that no value pasted
// vanishes. A block whose covered cells are empty (the area's own copy) and a value pasted into
// the area's first cell go in, one undo step each.
TEST_F(GridClipboardTest, APasteThatWouldHideAValueUnderAMergedAreaChangesNothing)
{
    TQuillGridUndoRedo undo(nullptr);
    Grid->SetUndoRedo(&undo);
    Grid->Navigation().SetAllowSmartClipboard(true);
    Grid->MergeCells(1, 1, 2, 2);
    Grid->SetCells(1, 1, "area");
    const std::string before = Row(0) + "/" + Row(1) + "/" + Row(2);
    // Covered is the cell a value would vanish under, and without one the paste goes in. In the
    // fourth case the block from (2, 0) puts "3" on (2, 1). In the sixth the one-row block repeats
    // down rows 0 to 2, and its third "q" falls on (1, 2). In the seventh "4" falls on the base
    // (1, 1), which is allowed.
    struct TCase {
        const char* Text;
        TGridRect Selection;
        std::optional<TPoint> Covered;
        const char* Rows; // rows 0 to 2 after the paste
    } cases[] = {
        {"x\ty", {1, 1, 1, 1}, TPoint{2, 1}, nullptr},
        {"x\ty", {1, 1, 2, 2}, TPoint{2, 1}, nullptr},
        {"1\t2\r\n3\t4\r\n", {1, 1, 1, 1}, TPoint{2, 1}, nullptr},
        {"1\t2\r\n3\t4\r\n", {2, 0, 2, 0}, TPoint{2, 1}, nullptr},
        {"\tz\r\n", {0, 2, 0, 2}, TPoint{1, 2}, nullptr},
        {"p\tq", {0, 0, 1, 2}, TPoint{1, 2}, nullptr},
        {"1\t2\r\n3\t4\r\n", {0, 0, 0, 0}, std::nullopt, "1,2,,,/3,4,,,/,,,,"},
        {"x\t\r\n\t\r\n", {1, 1, 1, 1}, std::nullopt, ",,,,/,x,,,/,,,,"},
        {"x", {1, 1, 1, 1}, std::nullopt, ",,,,/,x,,,/,,,,"},
    };
    for (const TCase& c : cases) {
        Clipboard()->SetAsText(c.Text);
        Grid->SetSelection(c.Selection);
        if (c.Covered) {
            try {
                Grid->PasteSelectionFromClipboard();
                ADD_FAILURE() << c.Text << ": pasted";
            } catch (const grid::files::EPasteIntoMergedArea& e) {
                // The error carries the cell and the whole area, so a caller can say where the
                // paste failed.
                EXPECT_EQ(e.Cell, *c.Covered) << c.Text;
                EXPECT_EQ(e.Area, (TRect{1, 1, 2, 2})) << c.Text;
            }
            EXPECT_EQ(Row(0) + "/" + Row(1) + "/" + Row(2), before) << c.Text;
            // Nothing was written, and no empty undo step was left behind either.
            EXPECT_FALSE(undo.CanUndo()) << c.Text;
            continue;
        }
        Grid->PasteSelectionFromClipboard();
        EXPECT_EQ(Row(0) + "/" + Row(1) + "/" + Row(2), c.Rows) << c.Text;
        // Takes the paste back, so each case starts from the same cells.
        undo.Undo();
        EXPECT_EQ(Row(0) + "/" + Row(1) + "/" + Row(2), before) << c.Text;
    }
    Grid->SetUndoRedo(nullptr);
}

// A merged area past a hidden column widens a copy or a cut over its shown columns, no
// further: from a corner in its first shown column as from one in its last.
TEST_F(GridClipboardTest, ASelectionInAMergedAreaPastAHiddenColumnTakesTheAreasShownColumns)
{
    Grid->MergeCells(2, 1, 2, 2);
    Grid->SetCells(2, 1, "first");
    Grid->SetCells(4, 1, "right");
    Grid->SetCells(1, 2, "left");
    Grid->SetCells(0, 1, "hidden");
    // The area's real columns 2 and 3 are now shown columns 1 and 2.
    Grid->HideColumn(0);
    // The area's lower row in its first shown column, display column 1.
    Select(1, 2, 1, 2);
    Grid->CopySelectionToClipboard();
    // Two columns and two rows: the text once at the area's first cell, the other three fields
    // empty. Neither "left", "right" nor "hidden" comes with it.
    EXPECT_EQ(Clipboard()->AsText(), "first\t\r\n\t\r\n");
    // Its last cell, at display column 2: the cut empties the area and nothing right of it.
    Select(2, 2, 2, 2);
    Grid->CutSelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "first\t\r\n\t\r\n");
    // The neighbours on both sides show that the widening was not shifted by the hidden column.
    EXPECT_EQ(Grid->Cells(4, 1), "right");
    EXPECT_EQ(Grid->Cells(1, 2), "left");
}

// A cut that takes the cells with their looks frees the looks of the cells it took, where
// they are kept: past a hidden column the cell beside keeps its own.
TEST_F(GridClipboardTest, ACutPastAHiddenColumnFreesTheLooksOfTheCellsItTook)
{
    Grid->Navigation().SetAllowFmtClipboard(true);
    Grid->SetColors(2, 0, clRed);
    Grid->SetColors(3, 0, clBlue);
    Grid->SetCells(3, 0, "cut");
    Grid->HideColumn(0);
    // With column 0 hidden, shown column 2 is real column 3. Freeing by the shown number would
    // have taken the red of real column 2.
    Select(2, 0, 2, 0);
    Grid->CutSelectionToClipboard();
    EXPECT_EQ(Grid->Cells(3, 0), "");
    EXPECT_EQ(Grid->Colors(3, 0), clNone) << "the cut cell's look went with it";
    EXPECT_EQ(Grid->Colors(2, 0), clRed) << "the cell left of it keeps its look";
}

// Every copied row has a field for each column, in the text and in the table, the empty
// rows and the empty cells that end a row too: a program reading the copy finds the columns
// where they are. A single row ending in an empty cell ends in a tab.
TEST_F(GridClipboardTest, EveryCopiedRowHasAFieldForEachColumnAndTheGridsOwnPasteGivesThemBack)
{
    Grid->SetCells(0, 0, "x");
    Grid->SetCells(1, 0, "y");
    Select(0, 0, 2, 0);
    Grid->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "x\ty\t");
    Grid->SetCells(0, 0, "");
    Grid->SetCells(1, 0, "");

    Grid->SetCells(1, 1, "a");
    Grid->SetCells(3, 3, "b");
    Select(0, 0, 4, 4);
    Grid->CopySelectionToClipboard();
    // Five fields make four tabs in each line, the empty ones included.
    EXPECT_EQ(Clipboard()->AsText(), "\t\t\t\t\r\n\ta\t\t\t\r\n\t\t\t\t\r\n\t\t\tb\t\r\n\t\t\t\t\r\n");
    const std::string html = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("");
    // In the table a run of empty cells is written as one cell spanning them, so an empty row of
    // five is a single cell.
    const std::string emptyRow = "<tr><td colspan=\"5\"></td></tr>";
    EXPECT_NE(html.find("<table>" + emptyRow + "<tr><td></td><td>a</td><td colspan=\"3\"></td></tr>" + emptyRow +
                        "<tr><td colspan=\"3\"></td><td>b</td><td></td></tr>" + emptyRow + "</table>"),
              std::string::npos)
        << html;

    // This grid's paste gives every copied cell back, the empty ones too, and
    // counts the block as it was: a selection of its size is no smart fill.
    Grid->Navigation().SetAllowSmartClipboard(true);
    // Texts where the block is empty: they have to be overwritten with nothing, not skipped.
    for (int r = 0; r < 5; ++r) Grid->SetCells(4, r, "gone");
    Grid->SetCells(0, 0, "gone");
    // The selection is still the 5 x 5 cells of the copy, as large as the block, so there is
    // nothing to continue or repeat.
    Grid->PasteSelectionFromClipboard();
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Row(r), r == 1 ? ",a,,," : r == 3 ? ",,,b," : ",,,,") << "row " << r;
}

TEST_F(GridClipboardTest, AWideEncodedValueIsPastedInItsOneEncodingToldAsSixteenBitTextAndCopiedAsText)
{
    std::vector<std::string> before, after;
    std::vector<std::u16string> wide;
    // The three events are noted apart, to show which of them a wide value raises.
    Grid->OnClipboardBeforePasteCell = [&](TObject*, int ACol, int, bool&, std::string&) {
        before.push_back(std::to_string(ACol));
    };
    Grid->OnClipboardAfterPasteCell = [&](TObject*, int ACol, int, const std::string&) {
        after.push_back(std::to_string(ACol));
    };
    Grid->OnClipboardAfterPasteWideCell = [&](TObject*, int ACol, int ARow, const std::u16string& Value) {
        // Adding the number to '0' gives one digit, enough for the columns and rows of this grid.
        wide.push_back(u"(" + std::u16string(1, char16_t('0' + ACol)) + u"," + std::u16string(1, char16_t('0' + ARow)) +
                       u")" + Value);
    };
    const std::string encoded = EncodeWideCellText(u"\u4e2dx");
    Clipboard()->SetAsText("plain\t" + encoded);
    Select(0, 1, 0, 1);
    Grid->PasteSelectionFromClipboard();
    // The cell holds the encoded text as it came: it was not encoded a second time.
    EXPECT_EQ(Grid->Cells(1, 1), encoded);
    EXPECT_EQ(before, (std::vector<std::string>{"0"})) << "a wide value skips the event before";
    EXPECT_EQ(after, (std::vector<std::string>{"0"}));
    // For the wide cell the wide event takes the place of the ordinary one and gets the decoded
    // text with the cell's column and row.
    EXPECT_EQ(wide, (std::vector<std::u16string>{u"(1,1)\u4e2dx"}));

    Select(1, 1, 1, 1);
    Grid->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "\u4e2dx") << "copied as the text it is";
}
