// Row blocks, moves, insertion, removal, clearing and merging: cells, heights,
// hidden rows and columns, property objects and merged areas stay in step.
#include "grid/tests/QuillGridFixture.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridUndoRedo.h"
#include "testsupport/ShownPixels.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Heights of the shown rows, joined by single spaces. With two-digit heights, the first 8
// characters are exactly rows 0 to 2, which is what the tests cut out with substr.
std::string Heights(TQuillStringGrid& grid)
{
    std::string s;
    for (int r = 0; r < grid.RowCount(); ++r) s += (r ? " " : "") + std::to_string(grid.RowHeights(r));
    return s;
}

} // namespace

TEST_F(QuillGridTest, DeletingARowBlockMovesHeightsAndRenumbersHiddenRows)
{
    FillRows(10);
    for (int r = 0; r < 5; ++r) Grid->SetRowHeights(r, 20 + 10 * r);
    Grid->HideRow(8);
    // The second argument is a count: rows 2 and 3 go, with their heights 40 and 50. Row 4 and its
    // height 60 move up to row 2, and hidden row 8 moves up by two to 6.
    Grid->DeleteRowBlock(2, 2, true);
    EXPECT_EQ(ShownColumn(), "r0 r1 r4 r5 r6 r7 r9");
    EXPECT_EQ(Heights(*Grid).substr(0, 8), "20 30 60");
    EXPECT_TRUE(Grid->IsHiddenRow(6)) << "the hidden row 8 is now row 6";
    EXPECT_EQ(Grid->AllCells(0, 6), "r8");
}

TEST_F(QuillGridTest, RemovingRowsFreesTheirPropertiesAndKeepsHiddenRows)
{
    FillRows(11);
    for (int r = 0; r < 6; ++r) Grid->SetRowHeights(r, 20 + 10 * r);
    Grid->HideRow(9);
    // This cell lies inside the removed rows 2 to 4. Afterwards row 3 is the former row 6, which
    // never had a property object, so a leftover object there would mean that the objects did not
    // move with the rows.
    Grid->GetCellProperties(1, 3)->SetBrushColor(clRed);
    Grid->RemoveRows(2, 3);
    EXPECT_EQ(Heights(*Grid).substr(0, 8), "20 30 70");
    EXPECT_TRUE(Grid->IsHiddenRow(6));
    EXPECT_EQ(Grid->AllCells(0, 6), "r9");
    EXPECT_EQ(Grid->GetGridObject(1, 3), nullptr);
    EXPECT_EQ(ShownColumn(), "r0 r1 r5 r6 r7 r8 r10");
}

TEST_F(QuillGridTest, RemovingRowsAtTheEndKeepsTheViewOnTheRowsLeft)
{
    FillRows(60);
    Grid->SetTopRow(50);
    // The top row is read back instead of taken as 50, since the grid may settle on another one.
    // Removing rows 40 to 59 leaves 40 rows, so a view that stayed near row 50 would show rows
    // that no longer exist.
    const int top = Grid->TopRow();
    Grid->RemoveRows(40, 20);
    EXPECT_LT(Grid->TopRow(), top);
    EXPECT_LE(Grid->TopRow(), Grid->RowCount() + Grid->FixedRows() - Grid->VisibleRowCount() - 2)
        << "the last rows fill the view";
}

TEST_F(QuillGridTest, RemovedRowsComeBackByUndoWithTheirHeightsAndTexts)
{
    FillRows(8);
    for (int r = 0; r < 8; ++r) Grid->SetRowHeights(r, 40);
    Grid->SetRowHeights(3, 55);
    auto* undo = new TQuillGridUndoRedo(Form);
    Grid->SetUndoRedo(undo);
    // The removal is registered before it happens, while the texts and heights of rows 2 and 3 can
    // still be read from the grid. Registered afterwards, it would find other rows at those
    // numbers.
    undo->RegisterRowsRemoved(2, 2);
    Grid->RemoveRows(2, 2);
    undo->Undo();
    EXPECT_EQ(ShownColumn(), "r0 r1 r2 r3 r4 r5 r6 r7");
    // The odd height 55 belonged to row 3, so it shows that each restored row gets its own height
    // back and not its neighbour's.
    EXPECT_EQ(Heights(*Grid), "40 40 40 55 40 40 40 40");
    undo->Redo();
    EXPECT_EQ(ShownColumn(), "r0 r1 r4 r5 r6 r7");
    EXPECT_EQ(Heights(*Grid), "40 40 40 40 40 40");
}

// What a cell shows besides its text: its looks and its check box (a graphic the grid owns).
std::string CellLooks(TQuillStringGrid& Grid, int ACol, int ARow)
{
    // The cast gives null both for a cell without an object and for one holding some other kind of
    // object, so either is reported as plain.
    const auto* props = dynamic_cast<const TCellProperties*>(Grid.GetGridObject(ACol, ARow));
    if (!props) return Grid.Cells(ACol, ARow) + " plain";
    TCheckBoxState state = cbUnchecked;
    // The return value tells whether the cell has a check box at all. The state is printed only
    // then, so a cell without a box cannot pass for an unchecked one.
    const bool box = Grid.GetCheckBoxState(ACol, ARow, state);
    return Grid.Cells(ACol, ARow) + " align " + std::to_string(props->Alignment()) + " font " +
           std::to_string(props->FontColor()) + " box " + (box ? std::to_string(state) : "none");
}

std::string RowLooks(TQuillStringGrid& Grid)
{
    std::string s;
    for (int r = 0; r < Grid.RowCount(); ++r) s += CellLooks(Grid, 1, r) + " | " + CellLooks(Grid, 2, r) + "\n";
    return s;
}

// Undo brings rows back whole, not texts alone: a workbook's cell keeps its format, alignment and
// value in the objects beside its text, and a row undone without them read as other values.
TEST_F(QuillGridTest, RowsRemovedOrInsertedAndUndoneKeepTheirCellsLooksAndGraphics)
{
    // Each case changes the grid and registers the change with the undo object itself, because the
    // order differs: removals are registered before the call, insertions after it. Shown is the
    // text of column 0 once the change is made.
    struct TCase {
        const char* Name;
        std::function<void(TQuillStringGrid&, TQuillGridUndoRedo&)> Change;
        const char* Shown;
    };
    const TCase cases[] = {
        {"one row removed",
         [](TQuillStringGrid& G, TQuillGridUndoRedo& U) {
             U.RegisterRowsRemoved(2, 1);
             G.RemoveRows(2, 1);
         },
         "r0 r1 r3 r4 r5"},
        {"three rows removed",
         [](TQuillStringGrid& G, TQuillGridUndoRedo& U) {
             U.RegisterRowsRemoved(1, 3);
             G.RemoveRows(1, 3);
         },
         "r0 r4 r5"},
        {"a row inserted",
         [](TQuillStringGrid& G, TQuillGridUndoRedo& U) {
             // An inserted row holds nothing worth saving, so its place and count are enough and
             // can be registered once the row exists.
             G.InsertRows(2, 1);
             U.RegisterRowsInserted(2, 1);
         },
         "r0 r1  r2 r3 r4 r5"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts on a new grid, so no looks, check boxes or undo records carry over
        // from the case before. The fixture's own pointer is replaced, which lets its helpers work
        // on the new grid.
        delete Grid;
        Grid = new TQuillStringGrid(Form);
        Grid->SetParent(Form);
        FillRows(6);
        Grid->SetColCount(3);
        for (int r = 0; r < 6; ++r) {
            Grid->SetCells(1, r, "9" + std::to_string(r) + ".99");
            TCellProperties* props = Grid->GetCellProperties(1, r);
            // Alignment and check state alternate by row and the font colour differs in each, so a
            // row that came back with another row's looks would be noticed. Row 3, for instance,
            // is right-aligned with colour 0x300 and a checked box.
            props->SetAlignment(r % 2 ? taRightJustify : taCenter);
            props->SetFontColor(static_cast<TColor>(0x100 * r));
            Grid->AddCheckBox(2, r, r % 2 ? cbChecked : cbGrayed);
        }
        const std::string before = RowLooks(*Grid);
        auto* undo = new TQuillGridUndoRedo(Form);
        Grid->SetUndoRedo(undo);
        c.Change(*Grid, *undo);
        EXPECT_EQ(ShownColumn(), c.Shown);
        undo->Undo();
        EXPECT_EQ(RowLooks(*Grid), before);
        // Redone and undone again, the rows come back as whole a second time.
        undo->Redo();
        EXPECT_EQ(ShownColumn(), c.Shown);
        undo->Undo();
        EXPECT_EQ(RowLooks(*Grid), before);
        // The undo object is deleted before the next case deletes the grid it is attached to.
        delete undo;
    }
}

// A cell shown otherwise than it is held (a row number drawn in an empty header, a unit shown
// after a value) comes back holding what it held.
TEST_F(QuillGridTest, RemovedRowsComeBackHoldingTheirTextsNotTheirShownOnes)
{
    FillRows(4);
    Grid->SetCells(1, 2, "");
    // Both cells of the removed row now show something they do not hold: column 0 shows "r2 m" for
    // "r2", and column 1 shows "shown" for an empty text. Had undo saved the shown texts, those
    // would come back as data.
    Grid->OnGetDisplText = [](TObject*, int ACol, int, std::string& Value) { Value = ACol == 1 ? "shown" : Value + " m"; };
    auto* undo = new TQuillGridUndoRedo(Form);
    Grid->SetUndoRedo(undo);
    undo->RegisterRowsRemoved(2, 1);
    Grid->RemoveRows(2, 1);
    undo->Undo();
    EXPECT_EQ(Grid->AllGridCells(0, 2), "r2");
    EXPECT_EQ(Grid->AllGridCells(1, 2), "");
}

TEST_F(QuillGridTest, InsertingARowBlockGivesDefaultHeightsAndEmptyRows)
{
    FillRows(5);
    Grid->SetRowHeights(1, 50);
    Grid->HideRow(3);
    // Two empty rows go in before row 1, so the height 50 moves from row 1 to row 3 and the new
    // rows get the default 22. Hidden row 3 becomes real row 5, between r2 in row 4 and r4 in row
    // 6.
    Grid->InsertRowBlock(1, 2, true);
    EXPECT_EQ(ShownColumn(), "r0   r1 r2 r4");
    EXPECT_EQ(Heights(*Grid), "22 22 22 50 22 22");
    EXPECT_EQ(Grid->AllCells(0, 5), "r3") << "the hidden row stays between its neighbours";
    Grid->AddRow();
    EXPECT_EQ(Grid->RowCount(), 7);
    EXPECT_EQ(Grid->Cells(0, 6), "");
}

// A display-text event numbers the rows: whatever changes the rows shown, an insert, a row
// hidden or a row added while another is hidden and shown again, each row asks it.
TEST_F(QuillGridTest, EveryRowShownGetsItsDisplayTextWhateverChangedTheRows)
{
    FillRows(3);
    Grid->OnGetDisplText = [](TObject*, int ACol, int ARow, std::string& Value) {
        if (ACol == 1) Value = "#" + std::to_string(ARow);
    };
    // Reads each row through GetCellEx, which passes the text through the display handler. A row
    // that had missed the event would come out without its number.
    const auto numbers = [&] {
        std::string s;
        for (int r = 0; r < Grid->RowCount(); ++r) s += (r ? " " : "") + Grid->GetCellEx(1, r);
        return s;
    };
    Grid->InsertRowBlock(1, 2, true);
    EXPECT_EQ(numbers(), "#0 #1 #2 #3 #4") << "after an insert";
    Grid->HideRow(2);
    Grid->AddRow();
    Grid->UnHideRow(2);
    EXPECT_EQ(numbers(), "#0 #1 #2 #3 #4 #5") << "after a row came back";
    // An insert at the row count appends, so the new row gets the next number, 6, and the others
    // keep theirs.
    Grid->InsertRows(Grid->RowCount(), 1);
    EXPECT_EQ(numbers(), "#0 #1 #2 #3 #4 #5 #6") << "after a row appended";
}

TEST_F(QuillGridTest, DeletingEveryRowParksTheSelection)
{
    FillRows(4);
    Grid->SetFixedRows(1);
    Grid->DeleteRowBlock(1, 3, true);
    EXPECT_EQ(Grid->RowCount(), 1);
    EXPECT_TRUE(Grid->SelectionHidden());
    // Only the fixed row is left, so no row remains that could be selected. The hidden selection
    // is parked one row past the end, at row 1 of a one-row grid.
    EXPECT_EQ(Grid->Selection().Top, Grid->RowCount());
    Grid->UnHideSelection();
    EXPECT_FALSE(Grid->SelectionHidden());
}

TEST_F(QuillGridTest, MergesSurviveInsertsMovesAndRemovalsAroundThem)
{
    FillRows(10);
    // The area covers columns 1 and 2 and rows 4 and 5. Its rows then go to 6 and 7 after the
    // insert, 5 and 6 after the removal, 4 and 5 as shown rows while row 2 is hidden, and back to
    // 6 and 7 once row 9 has moved above it.
    Grid->MergeCells(1, 4, 2, 2);
    Grid->SetCellEx(1, 4, "merged");
    Grid->InsertRows(2, 2);
    EXPECT_TRUE(Grid->IsBaseCell(1, 6));
    // A span counts the cells beyond the base cell, so an area two rows high has a Y of 1.
    EXPECT_EQ(Grid->CellSpan(1, 6).Y, 1);
    EXPECT_EQ(Grid->GetCellEx(2, 7), "merged");
    Grid->RemoveRows(1, 1);
    EXPECT_EQ(Grid->GetCellEx(2, 6), "merged");
    Grid->HideRow(2);
    EXPECT_EQ(Grid->GetCellEx(1, 4), "merged");
    EXPECT_TRUE(Grid->IsMergedNonBaseCell(2, 5));
    Grid->UnHideRowsAll();
    Grid->MoveRow(9, 1);
    EXPECT_EQ(Grid->GetCellEx(2, 7), "merged");
    EXPECT_EQ(Grid->BaseCell(2, 7).Y, 6);
}

// Rows and columns inserted inside a merged area grow it, removed ones shrink
// it, as in a spreadsheet; a column moved past it takes it along, one moved out
// of it or into it splits it. Every covered cell keeps showing and writing its
// base cell, and no cell outside is left covered.
TEST_F(QuillGridTest, MergedAreasGrowAndShrinkWithRowsAndColumnsAcrossThem)
{
    // Every step starts from an area over columns 1 to 3 and rows 2 to 4. Area is the rectangle
    // expected afterwards, with right and bottom included; no value means that the step leaves no
    // merged cell.
    struct Case {
        const char* Step;
        std::function<void(TQuillStringGrid&)> Run;
        std::optional<TRect> Area;
    };
    const Case cases[] = {
        {"rows inserted inside", [](TQuillStringGrid& g) { g.InsertRows(3, 2); }, TRect{1, 2, 3, 6}},
        {"row inserted above", [](TQuillStringGrid& g) { g.InsertRows(2, 1); }, TRect{1, 3, 3, 5}},
        {"row inserted below", [](TQuillStringGrid& g) { g.InsertRows(5, 1); }, TRect{1, 2, 3, 4}},
        {"covered row removed", [](TQuillStringGrid& g) { g.RemoveRows(3, 1); }, TRect{1, 2, 3, 3}},
        {"base row removed", [](TQuillStringGrid& g) { g.RemoveRows(1, 2); }, TRect{1, 1, 3, 2}},
        {"every row removed", [](TQuillStringGrid& g) { g.RemoveRows(2, 3); }, std::nullopt},
        {"column inserted inside", [](TQuillStringGrid& g) { g.InsertCols(2, 1); }, TRect{1, 2, 4, 4}},
        {"base column removed", [](TQuillStringGrid& g) { g.RemoveCols(1, 1); }, TRect{1, 2, 2, 4}},
        {"columns removed to one", [](TQuillStringGrid& g) { g.RemoveCols(2, 2); }, TRect{1, 2, 1, 4}},
        {"column moved from after to before", [](TQuillStringGrid& g) { g.MoveColumn(4, 1); }, TRect{2, 2, 4, 4}},
        {"covered column moved out", [](TQuillStringGrid& g) { g.MoveColumn(2, 5); }, std::nullopt},
        {"column moved in", [](TQuillStringGrid& g) { g.MoveColumn(5, 2); }, std::nullopt},
        {"duplicate rows removed",
         [](TQuillStringGrid& g) {
             // Row 3 repeats the "a" of row 1 and row 6 repeats the "d" of row 5, so those two go.
             // Row 3 lies inside the area, which shrinks to rows 2 and 3; row 6 lies below it and
             // changes nothing.
             const char* keys[] = {"x", "a", "b", "a", "c", "d", "d", "e"};
             for (int r = 0; r < 8; ++r) g.SetCells(5, r, keys[r]);
             g.RemoveDuplicates(5, true);
         },
         TRect{1, 2, 3, 3}},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.Step);
        // The steps add and remove rows and columns, so both counts are set back before each one.
        Grid->SetColCount(6);
        Grid->SetRowCount(8);
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 8; ++r) Grid->SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
        Grid->MergeCells(1, 2, 3, 3);
        step.Run(*Grid);
        for (int c = 0; c < Grid->ColCount(); ++c)
            for (int r = 0; r < Grid->RowCount(); ++r) {
                const bool inside = step.Area && c >= step.Area->Left && c <= step.Area->Right &&
                                    r >= step.Area->Top && r <= step.Area->Bottom;
                // An area of a single cell is no merge, so such a cell is checked like those
                // outside: an ordinary base cell.
                const bool single = step.Area && *step.Area == TRect{step.Area->Left, step.Area->Top,
                                                                     step.Area->Left, step.Area->Top};
                if (inside && !single) {
                    EXPECT_EQ(Grid->FullCell(c, r), *step.Area) << c << "," << r;
                    EXPECT_EQ(Grid->GetCellEx(c, r), Grid->Cells(step.Area->Left, step.Area->Top)) << c << "," << r;
                } else {
                    EXPECT_FALSE(Grid->IsMergedCell(c, r)) << c << "," << r;
                    EXPECT_TRUE(Grid->IsBaseCell(c, r)) << c << "," << r;
                }
            }
        if (step.Area) {
            // The write goes to the corner farthest from the base cell, where a wrong way back to
            // the base would show first.
            Grid->SetCellEx(step.Area->Right, step.Area->Bottom, "typed");
            EXPECT_EQ(Grid->Cells(step.Area->Left, step.Area->Top), "typed") << "a covered cell writes its base cell";
        }
        // Splitting must leave no trace on any cell, and it also frees the grid from merged areas
        // before the next step fills it again.
        Grid->SplitAllCells();
        for (int c = 0; c < Grid->ColCount(); ++c)
            for (int r = 0; r < Grid->RowCount(); ++r) EXPECT_TRUE(Grid->IsBaseCell(c, r) && !Grid->IsMergedCell(c, r));
        Grid->Clear();
    }
}

TEST_F(QuillGridTest, SplittingAllCellsClearsACoveredCellWhoseAreaIsGone)
{
    FillRows(6);
    // As a stored file may leave it: a covered cell whose base cell holds no area.
    TCellProperties& covered = *Grid->GetCellProperties(2, 4);
    // Only this cell is marked as covered, and no cell around it is given an area. Splitting that
    // merely walked the areas of base cells would miss it, so each cell's own mark has to be
    // reset.
    covered.SetIsBaseCell(false);
    covered.SetCellSpanX(1);
    covered.SetCellSpanY(1);
    Grid->SplitAllCells();
    EXPECT_TRUE(Grid->IsBaseCell(2, 4));
    EXPECT_EQ(Grid->BaseCell(2, 4), (TPoint{2, 4}));
}

TEST_F(QuillGridTest, RemovingDuplicatesKeepsFirstOccurrencesIgnoringCase)
{
    Grid->SetRowCount(5);
    const char* values[] = {"a", "A", "b", "a"};
    for (int r = 1; r <= 4; ++r) Grid->SetCells(1, r, values[r - 1]);
    Grid->RemoveDuplicates(1, true);
    EXPECT_EQ(ShownColumn(1), " a b");
}

TEST_F(QuillGridTest, InsertedColumnsShiftHiddenColumnsAndTheirCells)
{
    Grid->SetCells(3, 1, "three");
    Grid->HideColumn(3);
    Grid->InsertCols(1, 2);
    // Two columns inserted at 1 push hidden column 3 to 5. Cells takes the real column number, so
    // the hidden text is read there, while ColCount counts shown columns only: 4 before the insert
    // and 6 after it.
    EXPECT_TRUE(Grid->IsHiddenColumn(5));
    EXPECT_FALSE(Grid->IsHiddenColumn(3));
    EXPECT_EQ(Grid->Cells(5, 1), "three");
    EXPECT_EQ(Grid->ColCount(), 6);
    Grid->RemoveCols(1, 2);
    EXPECT_TRUE(Grid->IsHiddenColumn(3));
    EXPECT_EQ(Grid->Cells(3, 1), "three");
    EXPECT_EQ(Grid->ColCount(), 4);
}

TEST_F(QuillGridTest, SwappingRowsTakesHiddenColumnsAlong)
{
    Grid->SetCells(3, 1, "h1");
    Grid->SetCells(3, 2, "h2");
    Grid->SetRowHeights(1, 44);
    Grid->HideColumn(3);
    // The swap has to cover real columns, not just the shown ones. Otherwise the texts in hidden
    // column 3 would stay behind and belong to the wrong rows once it is shown again.
    Grid->SwapRows(1, 2);
    EXPECT_EQ(Grid->Cells(3, 1), "h2");
    EXPECT_EQ(Grid->Cells(3, 2), "h1");
    EXPECT_EQ(Grid->RowHeights(2), 44);
}

TEST_F(QuillGridTest, ClearingTheWholeGridFreesEveryPropertyObject)
{
    FillRows(4);
    Grid->GetCellProperties(1, 1)->SetBrushColor(clRed);
    // Merging also leaves property objects in the cells, so the clear has to free these as well as
    // the one made for the colour.
    Grid->MergeCells(2, 2, 2, 1);
    TRect changed{};
    Grid->OnCellsChanged = [&](TObject*, TRect r) { changed = r; };
    Grid->Clear();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(Grid->GetGridObject(c, r), nullptr);
            EXPECT_EQ(Grid->Cells(c, r), "");
        }
    EXPECT_EQ(changed.Right, 4);
}

// Every cell of a 5 x 4 grid holds its place's name, "c,r".
void FillEveryCell(TQuillStringGrid& grid)
{
    grid.SetRowCount(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) grid.SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
}

// The texts of every real row, hidden ones too: one line a row.
std::string StoredTexts(TQuillStringGrid& grid)
{
    // Cells are read by real row and column, which lets the tests see what hidden cells hold
    // without showing them first.
    std::string s;
    for (int r = 0; r < grid.TotalRowCount(); ++r) {
        for (int c = 0; c < grid.TotalColCount(); ++c) s += (c ? " " : "") + grid.AllGridCells(c, r);
        s += "|";
    }
    return s;
}

TEST_F(QuillGridTest, ClearingAnAreaLeavesTheCellsAroundIt)
{
    // The fourth area ends at column 9 in a grid whose last column is 4, so a clear must stop at
    // the edge. The last one is a single cell.
    const TRect areas[] = {{0, 1, 2, 2}, {1, 0, 4, 1}, {0, 0, 4, 0}, {0, 3, 9, 3}, {3, 2, 3, 2}};
    for (const TRect& area : areas) {
        SCOPED_TRACE(testing::Message() << area.Left << "," << area.Top << " .. " << area.Right << "," << area.Bottom);
        FillEveryCell(*Grid);
        Grid->ClearRect(area.Left, area.Top, area.Right, area.Bottom);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) {
                const bool inside = c >= area.Left && c <= area.Right && r >= area.Top && r <= area.Bottom;
                EXPECT_EQ(Grid->Cells(c, r), inside ? "" : std::to_string(c) + "," + std::to_string(r)) << c << "," << r;
            }
    }
}

// An area counts shown rows: rows hidden above it, inside it and after the
// last shown row keep their cells.
TEST_F(QuillGridTest, ClearingAnAreaPastHiddenRowsClearsTheShownRowsItCovers)
{
    // Real rows 1, 4 and 6 hidden: display rows 0 .. 3 are real rows 0, 2, 3, 5.
    const int shownReal[] = {0, 2, 3, 5};
    // All rows here are shown rows. The third area, 2 to 3, means real rows 3 and 5 and must skip
    // hidden row 4; the fourth runs past the last shown row and must still leave hidden row 6
    // alone.
    const TRect areas[] = {{0, 0, 4, 3}, {0, 1, 4, 2}, {1, 2, 3, 3}, {0, 3, 4, 9}, {2, 0, 2, 0}};
    for (const TRect& area : areas) {
        SCOPED_TRACE(testing::Message() << area.Left << "," << area.Top << " .. " << area.Right << "," << area.Bottom);
        // The pass before left rows hidden. They are shown again first, so that the row numbers
        // used for filling are the real ones.
        Grid->UnHideRowsAll();
        Grid->SetRowCount(7);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c) Grid->SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
        // Hiding from the bottom up keeps each number pointing at the same row, whether or not
        // hidden rows above it are counted.
        for (const int real : {6, 4, 1}) Grid->HideRow(real);
        ASSERT_EQ(Grid->RowCount(), 4);
        Grid->ClearRect(area.Left, area.Top, area.Right, area.Bottom);
        for (int real = 0; real < 7; ++real)
            for (int c = 0; c < 5; ++c) {
                // For a hidden row the search ends at 4, the length of the list, and the test for
                // displ < 4 then treats it as outside. Real row 3 is found at 2, its shown row.
                const auto displ = std::find(std::begin(shownReal), std::end(shownReal), real) - std::begin(shownReal);
                const bool inside = displ < 4 && c >= area.Left && c <= area.Right && displ >= area.Top && displ <= area.Bottom;
                EXPECT_EQ(Grid->AllGridCells(c, real), inside ? "" : std::to_string(c) + "," + std::to_string(real))
                    << c << "," << real;
            }
    }
}

// A hidden row keeps its cells through a clear of the whole grid, and so does
// a hidden column while hidden cells are kept apart.
TEST_F(QuillGridTest, ClearingTheWholeGridPassesOverHiddenCells)
{
    for (const bool keepHidden : {true, false}) {
        SCOPED_TRACE(keepHidden ? "hidden cells kept" : "hidden cells not kept");
        Grid->UnHideRowsAll();
        Grid->UnHideColumnsAll();
        Grid->SetSaveHiddenCells(keepHidden);
        FillEveryCell(*Grid);
        Grid->HideRow(2);
        Grid->HideColumn(4);
        Grid->Clear();
        // The expected line of a cleared row: five empty texts joined by four spaces, with the
        // "4,r" of hidden column 4 at the end if hidden cells are kept. Hidden row 2 keeps all of
        // its texts either way.
        const auto cleared = [&](const char* Row) { return std::string("    ") + (keepHidden ? "4," : "") + (keepHidden ? Row : "") + "|"; };
        EXPECT_EQ(StoredTexts(*Grid), cleared("0") + cleared("1") + "0,2 1,2 2,2 3,2 4,2|" + cleared("3"));
    }
}

// An object the application put in a cell leaves it, not freed; with texts
// only cleared, the cells' properties stay.
TEST_F(QuillGridTest, ClearingTheWholeGridFreesOnlyTheGridsOwnObjects)
{
    // The destructor sets a flag that belongs to the test, which makes a delete by the grid
    // visible.
    struct TOwnedObject : TObject {
        explicit TOwnedObject(bool& AFreed) : Freed(AFreed) {}
        ~TOwnedObject() override { Freed = true; }
        bool& Freed;
    };
    // The flag is declared before the object that refers to it, so it still exists when the
    // destructor writes to it at the end of the test.
    bool freed = false;
    const auto owned = std::make_unique<TOwnedObject>(freed);
    FillEveryCell(*Grid);
    Grid->SetColors(1, 1, clRed);
    Grid->SetObjects(2, 3, owned.get());
    Grid->SetClearTextOnly(true);
    Grid->Clear();
    EXPECT_EQ(Grid->Cells(1, 1), "");
    EXPECT_EQ(Grid->Colors(1, 1), clRed);
    EXPECT_EQ(Grid->Objects(2, 3), owned.get());
    // The second clear takes the colour and the object's place in the cell, but the object still
    // belongs to the test's pointer; freeing it in the grid would delete it twice.
    Grid->SetClearTextOnly(false);
    Grid->Clear();
    EXPECT_EQ(Grid->Colors(1, 1), clNone);
    EXPECT_EQ(Grid->Objects(2, 3), nullptr);
    EXPECT_FALSE(freed);
}

// A grid that stores cells its own way hears each cleared cell written.
TEST_F(QuillGridTest, ClearingWritesEachCellThroughADerivedGridsStore)
{
    class TWriteLoggingGrid : public TQuillStringGrid {
    public:
        using TQuillStringGrid::TQuillStringGrid;
        void SetGridCell(int ACol, int ARow, const std::string& Value) override
        {
            // Notes the cell and then hands the text on, so the grid still stores it and the tests
            // can check both the calls and the result.
            Written.push_back({ACol, ARow});
            TQuillStringGrid::SetGridCell(ACol, ARow, Value);
        }
        std::vector<std::pair<int, int>> Written;
    };
    auto* grid = new TWriteLoggingGrid(Form);
    grid->SetParent(Form);
    grid->SetCells(1, 1, "a");
    grid->SetCells(3, 2, "b");
    // Drops whatever the setup above logged, leaving only the writes made by the clear.
    grid->Written.clear();
    grid->Clear();
    EXPECT_EQ(grid->Written, (std::vector<std::pair<int, int>>{{1, 1}, {3, 2}}));
    EXPECT_EQ(grid->Cells(3, 2), "");
    // Below a hidden row, the cells written are named by their shown rows.
    grid->SetCells(3, 3, "c");
    grid->HideRow(2);
    grid->Written.clear();
    grid->Clear();
    // Real row 3 is shown row 2 while the row above it is hidden, and the store hears the shown
    // number. Only the cell that held a text is written.
    EXPECT_EQ(grid->Written, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(grid->AllGridCells(3, 3), "");
}

TEST_F(QuillGridTest, ClearingRepaintsTheCellsThatHeldSomething)
{
    Grid->SetCells(1, 1, "a");
    Grid->SetColors(3, 2, clRed);
    // The same clear runs twice: the first time it meets a text in one cell and only a colour in
    // another, the second time nothing at all.
    const auto clear = [&] { Grid->ClearRect(0, 0, Grid->ColCount() - 1, 3); };
    const TCells repainted = RepaintedCells(clear);
    EXPECT_TRUE(repainted.contains({1, 1}));
    EXPECT_TRUE(repainted.contains({3, 2}));
    EXPECT_FALSE(repainted.contains({1, 4})) << "a row that held nothing is not repainted";
    EXPECT_EQ(RepaintedCells(clear), TCells{}) << "cells cleared already are not repainted";
}

TEST_F(QuillGridTest, MergingColumnCellsFollowsRunsOfEqualTexts)
{
    Grid->SetRowCount(6);
    const char* values[] = {"x", "x", "y", "y", "y"};
    for (int r = 1; r <= 5; ++r) Grid->SetCells(1, r, values[r - 1]);
    Grid->MergeColumnCells(1, true);
    EXPECT_TRUE(Grid->IsBaseCell(1, 1));
    // Rows 1 and 2 form the run of "x" with one cell beyond the base, rows 3 to 5 the run of "y"
    // with two. Row 4 is covered by the second run until the column is split.
    EXPECT_EQ(Grid->CellSpan(1, 1).Y, 1);
    EXPECT_EQ(Grid->CellSpan(1, 3).Y, 2);
    Grid->SplitColumnCells(1);
    EXPECT_FALSE(Grid->IsMergedCell(1, 4));
}

TEST_F(QuillGridTest, TrimmingAndJoiningColumnsUseStoredTexts)
{
    // With this setting a cell that looks like a web address may be shown with markup around it.
    // Trimming and joining must therefore work on the stored text, or the markup would be written
    // back.
    Grid->SetURLShowInText(true);
    Grid->SetCells(1, 1, "  www.a.com\t");
    Grid->SetCells(2, 1, "b");
    Grid->TrimRect(1, 1, 1, 1);
    EXPECT_EQ(Grid->Cells(1, 1), "www.a.com");
    // The text of column 2 is appended to column 1 after the separator and column 2 is then
    // removed, which takes the grid from five columns to four.
    Grid->MergeCols(1, 2, " ");
    EXPECT_EQ(Grid->Cells(1, 1), "www.a.com b") << "no anchor markup becomes data";
    EXPECT_EQ(Grid->ColCount(), 4);
}

TEST_F(QuillGridTest, ColumnOrderAndHeadersFollowMoves)
{
    for (int c = 0; c < 5; ++c) Grid->SetCells(c, 0, "H" + std::to_string(c));
    // The first move gives H0 H2 H3 H1 H4, the second brings H4 to the front. The column that
    // began as 1 now stands at 4, which is what ColumnPosition answers.
    Grid->MoveColumn(1, 3);
    Grid->MoveColumn(4, 0);
    EXPECT_EQ(ShownRow(0), "H4 H0 H2 H3 H1");
    EXPECT_EQ(Grid->ColumnPosition(1), 4);
    Grid->HideColumn(2);
    EXPECT_EQ(Grid->ColumnByHeader("H2"), 2) << "hidden columns are found too";
    // Headers are matched with their case, and -1 stands for not found.
    EXPECT_EQ(Grid->ColumnByHeader("h2"), -1);
    Grid->ResetColumnOrder();
    EXPECT_EQ(ShownRow(0), "H0 H1 H2 H3 H4");
    int c = -1, r = -1;
    EXPECT_TRUE(Grid->IsCell("H3", c, r));
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(Grid->IsCell("h3", c, r));
}

TEST_F(QuillGridTest, DimensionRules)
{
    Grid->SetFixedRowAlways(true);
    Grid->SetFixedRows(0);
    EXPECT_EQ(Grid->FixedRows(), 1);
    Grid->SetFixedRows(Grid->RowCount());
    // At least one row must stay outside the fixed ones, so asking for all of them gives one
    // fewer.
    EXPECT_EQ(Grid->FixedRows(), Grid->RowCount() - 1);
    Grid->SetFixedRows(1);
    Grid->SetTopRow(Grid->RowCount());
    EXPECT_LT(Grid->TopRow(), Grid->RowCount());
    Grid->SetFixedFooters(2);
    Grid->SetSaveFixedCells(false);
    // The last row index is the count less one, and the two footer rows are left out as well,
    // which makes the count less three.
    EXPECT_EQ(Grid->SaveEndRow(), Grid->RowCount() - 3);
    Grid->SetSelectionColorMixerFactor(150);
    EXPECT_EQ(Grid->SelectionColorMixerFactor(), 100);
    Grid->SetCells(3, 5, "only");
    const TRect used = Grid->UsedCells();
    // Both corners belong to the rectangle, so a single filled cell is its own left, top, right
    // and bottom.
    EXPECT_EQ(used, (TRect{3, 5, 3, 5}));
}

// Another fixed row height sizes the fixed rows alone; the default height
// sizes every row again.
TEST_F(QuillGridTest, TheFixedRowHeightSizesTheFixedRowsOrEveryRow)
{
    Grid->SetRowCount(4);
    Grid->SetFixedRows(2);
    Grid->SetRowHeights(3, 40);
    Grid->SetFixedRowHeight(30);
    EXPECT_EQ(Heights(*Grid), "30 30 22 40");
    // Going back to the default is a reset of every row, so the height of 40 set by hand for row 3
    // is lost too.
    Grid->SetFixedRowHeight(Grid->DefaultRowHeight());
    EXPECT_EQ(Heights(*Grid), "22 22 22 22");
}

// What a stored form sets while it loads is not applied as it comes: fixed
// heights and widths do not spread to the fixed rows and columns, and the
// fixed counts become the minimums only once the load ends.
TEST_F(QuillGridTest, LoadingSetsFixedCountsAndSizesWithoutApplyingThem)
{
    Grid->SetFixedRowAlways(true);
    Grid->SetFixedRows(2);
    Grid->BeginLoading();
    Grid->SetFixedRows(3);
    Grid->SetFixedRowHeight(40);
    Grid->SetFixedColWidth(90);
    Grid->EndLoading();
    EXPECT_EQ(Grid->FixedRowHeight(), 40);
    EXPECT_NE(Grid->RowHeights(0), 40);
    EXPECT_NE(Grid->ColWidths(0), 90);
    // Two rows cannot hold three fixed ones, so the count has to drop here. Growing again restores
    // it to the minimum, which is 3 from the load and no longer the 2 set before it.
    Grid->SetRowCount(2);
    Grid->SetRowCount(10);
    EXPECT_EQ(Grid->FixedRows(), 3) << "the fixed rows the loaded form had come back";
}

TEST_F(QuillGridTest, ARowAddedWhileShownIsPaintedAndOneBelowTheViewRepaintsNothing)
{
    Grid->SetBounds(0, 0, 400, 300);
    Grid->SetRowCount(3);
    // If the fourth row did not fit into the view, adding it would change no pixel and the
    // comparison below would prove nothing.
    ASSERT_LT(Grid->RowOffset(3) + Grid->DefaultRowHeight(), Grid->ClientHeight()) << "the new row shows";
    const std::vector<std::uint32_t> before = testsupport::ShownPixels(*Form, *Grid);
    Grid->AddRow();
    const std::vector<std::uint32_t> added = testsupport::ShownPixels(*Form, *Grid);
    EXPECT_NE(added, before) << "the new row was not painted";
    // Forces a full repaint, to compare with the picture left by painting only what the new row
    // changed.
    Grid->Invalidate();
    EXPECT_EQ(added, testsupport::ShownPixels(*Form, *Grid)) << "the grid looks as when painted whole";

    // A long grid grows below its view: nothing shown changes.
    Grid->SetRowCount(1000);
    (void)Form->Surface();
    // The form must have nothing left to paint at this point, or the repaint due to the new row
    // count would be blamed on AddRow.
    ASSERT_FALSE(Form->NeedsPaint());
    Grid->AddRow();
    EXPECT_EQ(Grid->RowCount(), 1001);
    EXPECT_FALSE(Form->NeedsPaint()) << "the grid was repainted whole";
}
