// The string grid's footer values and column stretching.
#include "grid/tests/QuillGridFixture.h"
#include "grid/interact/FooterPanel.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/GridChangeNotifier.h"

#include "grid/model/BehaviourSettings.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "testsupport/ShownPixels.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each test fills a small table, gives cells of its last row a calculation, edits the grid and
// compares the footer's text with hand-worked values or with a full calculation. The calculation
// belongs to the footer cell's properties, so the rows must exist before SetCalc. CalcFooter(-1)
// works out all columns, while a SetCells on a counted cell is expected to update its own column's
// footer without that call.
class QuillGridFooterTest : public QuillGridTest {
protected:
    // One fixed row, eight normal rows holding 1..8 in column 1, a footer row.
    void FillWithFooter()
    {
        Grid->SetColCount(3);
        Grid->SetRowCount(10);
        Grid->SetFixedRows(1);
        Grid->FloatingFooter().SetVisible(true);
        for (int r = 1; r <= 8; ++r) Grid->SetCells(1, r, std::to_string(r));
        // Replaces the 4, which leaves the seven numbers 1, 2, 3, 5, 6, 7, 8 with the sum 32.
        Grid->SetCells(1, 4, "n/a");
    }
    // Row 9 is the footer of the ten-row table, so call this before hidden, inserted or removed
    // rows change where the footer stands.
    void SetCalc(int ACol, TColumnCalcType Type) { Grid->GetCellProperties(ACol, 9)->SetCalcType(Type); }
};

TEST_F(QuillGridFooterTest, FooterShowsEachCalculation)
{
    // The average is 32 / 7 = 4.57. The deviation divides by all seven numbers: their squares add
    // up to 188, and the root of 188 / 7 less 4.5714 squared is 2.44, where dividing by six would
    // give 2.64.
    struct Case {
        TColumnCalcType Type;
        const char* Shown;
    };
    // The text "n/a" is left out of every statistic; the count counts rows.
    const Case cases[] = {{acSUM, "32.00"}, {acAVG, "4.57"}, {acCOUNT, "8"},     {acMIN, "1.00"},
                          {acMAX, "8.00"},  {acDISTINCT, "8.00"}, {acSTDDEV, "2.44"}, {acNONE, "old"}};
    for (const Case& c : cases) {
        FillWithFooter();
        // A known text in the footer cell proves that acNONE writes nothing, and keeps the result
        // of the case before from passing for this one's.
        Grid->SetCells(1, 9, "old");
        SetCalc(1, c.Type);
        Grid->CalcFooter(-1);
        EXPECT_EQ(Grid->Cells(1, 9), c.Shown) << c.Type;
    }
}

TEST_F(QuillGridFooterTest, HiddenRowsCountAndCustomValuesComeFromTheEvent)
{
    FillWithFooter();
    SetCalc(1, acSUM);
    SetCalc(2, acCUSTOM);
    int askedRow = -1;
    Grid->OnFooterCalc = [&](TObject*, int, int ARow, std::string& Value) {
        askedRow = ARow;
        Value = "custom";
    };
    // Hiding row 8 moves the footer up to shown row 8, hence RowCount() - 1 below, yet the grid's
    // own event still gets 9, the footer's real row.
    Grid->HideRow(8);
    Grid->CalcFooter(-1);
    EXPECT_EQ(Grid->Cells(1, Grid->RowCount() - 1), "32.00") << "the hidden row still counts";
    EXPECT_EQ(Grid->Cells(2, Grid->RowCount() - 1), "custom");
    EXPECT_EQ(askedRow, 9);
}

TEST_F(QuillGridFooterTest, TheFloatingFooterDecidesWhatIsCalculated)
{
    FillWithFooter();
    SetCalc(1, acSUM);
    SetCalc(2, acCUSTOM);
    int askedRow = -1;
    Grid->FloatingFooter().OnCalcFooter = [&](TObject* Sender, int, int ARow, std::string& Value) {
        EXPECT_EQ(Sender, Grid);
        askedRow = ARow;
        Value = "from the footer";
    };
    Grid->FloatingFooter().SetCalculateHiddenRows(false);
    Grid->HideRow(8);
    Grid->CalcFooter(-1);
    EXPECT_EQ(Grid->Cells(1, 8), "24.00") << "the hidden row is left out";
    EXPECT_EQ(Grid->Cells(2, 8), "from the footer");
    // This handler gets the footer's shown row after the hide, where the grid's own event in the
    // test above gets 9.
    EXPECT_EQ(askedRow, 8);
    Grid->SetCells(1, 1, "11");
    EXPECT_EQ(Grid->Cells(1, 8), "34.00");
    Grid->UnHideRow(8);
    // The footer is back at row 9, and the sum takes in this edit and the returned row: 34 - 2 +
    // 12 + 8 = 52.
    Grid->SetCells(1, 2, "12");
    EXPECT_EQ(Grid->Cells(1, 9), "52.00") << "a row shown again counts";
    // Without calculation, or with another style, the last row is left alone.
    Grid->FloatingFooter().SetEnableCalculation(false);
    // If it were counted, this edit would give 52 - 3 + 13 = 62, so a footer still at 52 was not
    // written.
    Grid->SetCells(1, 3, "13");
    EXPECT_EQ(Grid->Cells(1, 9), "52.00");
    Grid->FloatingFooter().SetEnableCalculation(true);
    Grid->FloatingFooter().SetFooterStyle(fsColumnPreview);
    Grid->CalcFooter(-1);
    EXPECT_EQ(Grid->Cells(1, 9), "52.00");
}

TEST_F(QuillGridFooterTest, EditsUpdateTheFooterAsAFullCalculationWould)
{
    // A number changed, a text turned into a number, a number cleared.
    const auto edit = [&] {
        // The edits leave 1, 2, 10, 5, 5, 6, 7 and an empty cell: the sum is 36, the old maximum 8
        // is gone and 5 occurs twice, so each kind of total has something to follow.
        Grid->SetCells(1, 3, "10");
        Grid->SetCells(1, 4, "5");
        Grid->SetCells(1, 8, "");
    };
    for (const TColumnCalcType type : {acSUM, acAVG, acCOUNT, acMIN, acMAX, acDISTINCT, acSTDDEV}) {
        FillWithFooter();
        SetCalc(1, type);
        Grid->CalcFooter(-1);
        edit();
        // Taken before CalcFooter runs again, as the text would otherwise come from the full
        // calculation and be compared with itself.
        const std::string updated = Grid->Cells(1, 9);
        Grid->CalcFooter(-1);
        EXPECT_EQ(updated, Grid->Cells(1, 9)) << type;
    }
    FillWithFooter();
    SetCalc(1, acSUM);
    Grid->CalcFooter(-1);
    edit();
    EXPECT_EQ(Grid->Cells(1, 9), "36.00");
    // 0.1 and 0.2 have no exact binary form, so adding and subtracting them one by one can leave a
    // tiny remainder, and a negative one would print as -0.00.
    for (int r = 1; r <= 8; ++r) Grid->SetCells(1, r, r % 2 ? "0.1" : "0.2");
    for (int r = 1; r <= 8; ++r) Grid->SetCells(1, r, "");
    EXPECT_EQ(Grid->Cells(1, 9), "0.00") << "no rounding left over once the column is empty";
}

TEST_F(QuillGridFooterTest, ASumThatOverflowedFollowsTheValuesOnceTheyAreEditedBack)
{
    for (const TColumnCalcType type : {acSUM, acAVG, acSTDDEV}) {
        SCOPED_TRACE(testing::Message() << "calculation " << type);
        FillWithFooter();
        SetCalc(1, type);
        Grid->CalcFooter(-1);
        const std::string finite = Grid->Cells(1, 9);
        // Two values of 1e308 pass the double limit of about 1.8e308, so a running sum turns
        // infinite and no subtraction brings it back. Even one of them swallows the small numbers
        // added to it. The totals must therefore be counted anew once the huge values are gone.
        Grid->SetCells(1, 2, "1e308");
        Grid->SetCells(1, 3, "1e308");
        const std::string overflowed = Grid->Cells(1, 9);
        EXPECT_NE(overflowed, finite);
        Grid->CalcFooter(-1);
        EXPECT_EQ(overflowed, Grid->Cells(1, 9)) << "as a full calculation shows the overflow";
        Grid->SetCells(1, 3, "3");
        Grid->SetCells(1, 2, "2");
        EXPECT_EQ(Grid->Cells(1, 9), finite) << "the huge values left the column";
    }
}

// An edit that leaves the result as it was still writes it as the format,
// the number settings and the footer cell ask for now.
TEST_F(QuillGridFooterTest, AnUnchangedResultIsWrittenAsTheFormatAndTheCellNowAsk)
{
    FillWithFooter();
    SetCalc(1, acMAX);
    Grid->CalcFooter(-1);
    // Writes the 1 that is already there, so the maximum stays 8 and only a rewritten footer text
    // can show the new format.
    const auto keepMaximum = [&] { Grid->SetCells(1, 1, "1"); };
    Grid->SetFloatFormat("%.1f");
    keepMaximum();
    EXPECT_EQ(Grid->Cells(1, 9), "8.0");
    {
        const TFormatSettings saved = FormatSettings();
        // The settings are shared, so the guard puts them back at the end of this block; the last
        // check then sees the point again and no later test inherits the comma.
        const rtl::ScopeExit restore([&saved] { FormatSettings() = saved; });
        FormatSettings().DecimalSeparator = ',';
        keepMaximum();
        EXPECT_EQ(Grid->Cells(1, 9), "8,0");
    }
    Grid->SetCells(1, 9, "typed over");
    keepMaximum();
    EXPECT_EQ(Grid->Cells(1, 9), "8.0");
}

// The footer strip as the screen paints it after edits (only what they
// invalidated) is what a full repaint shows, edit after edit: changed
// values, an unchanged one, two edits before one paint.
TEST_F(QuillGridFooterTest, TheFooterOnScreenFollowsEveryEdit)
{
    FillWithFooter();
    SetCalc(1, acSUM);
    SetCalc(2, acMAX);
    Grid->CalcFooter(-1);
    const TControl& strip = *Grid->FooterPanel();
    const auto stripPixels = [&] { return testsupport::ShownPixels(*Form, strip); };
    ASSERT_GT(strip.Height(), 0);
    struct Edit {
        int Col, Row;
        const char* Text;
    };
    // Column 1 sums to 39, 39, 39, 62 and 52 after the five steps; the maximum of column 2 is 7
    // after the second and third and 40 after the last two. Only the third step changes nothing.
    const std::vector<std::vector<Edit>> steps = {
        {{1, 3, "10"}}, {{2, 5, "7"}}, {{2, 6, "3"}}, {{1, 2, "25"}, {2, 2, "40"}}, {{1, 3, ""}}};
    std::vector<std::uint32_t> before = stripPixels();
    for (const auto& step : steps) {
        for (const Edit& e : step) Grid->SetCells(e.Col, e.Row, e.Text);
        // Read before Repaint, since these pixels show what the edits alone invalidated and a full
        // repaint would cover up any part they missed.
        const std::vector<std::uint32_t> shown = stripPixels();
        Grid->Repaint();
        const std::vector<std::uint32_t> repainted = stripPixels();
        EXPECT_EQ(shown, repainted) << "after setting " << step.back().Text << " the footer shows "
                                    << Grid->Cells(1, 9) << " " << Grid->Cells(2, 9);
        // The text "3" marks the one step that must leave the strip as it was, so no other step
        // may end with that text.
        EXPECT_EQ(repainted != before, std::string(step.back().Text) != "3") << "the footer changed";
        before = repainted;
    }
    EXPECT_EQ(Grid->Cells(1, 9), "52.00");
    EXPECT_EQ(Grid->Cells(2, 9), "40.00");
}

TEST_F(QuillGridFooterTest, AnEditWithoutKeptTotalsCalculatesItsColumn)
{
    FillWithFooter();
    SetCalc(1, acAVG);
    // No CalcFooter has run, so there are no totals to adjust and the column is counted whole: (32
    // - 1 + 8) / 7 = 5.57.
    Grid->SetCells(1, 1, "8");
    EXPECT_EQ(Grid->Cells(1, 9), "5.57") << "before any calculation";
    // Edits while the column shows its maximum leave no stale sum behind.
    SetCalc(1, acMAX);
    Grid->SetCells(1, 2, "20");
    SetCalc(1, acSUM);
    // The sum has to include the 20 written while the column showed its maximum: 39 - 2 + 20 - 5 +
    // 6 = 58.
    Grid->SetCells(1, 5, "6");
    EXPECT_EQ(Grid->Cells(1, 9), "58.00");
}

// Every calculation kept by running totals, one per column, over eight
// normal rows holding numbers, a text and a repeated value.
class QuillGridFooterInStepTest : public QuillGridTest {
protected:
    // Each column takes the calculation at its own index. The order matters to the tests: they
    // name column 0 for the sum, column 2 for the minimum and column 6 for the count, and one of
    // them cuts the count off as the last word of the footer.
    static constexpr TColumnCalcType Calcs[] = {acSUM, acAVG, acMIN, acMAX, acSTDDEV, acDISTINCT, acCOUNT};
    static constexpr int Cols = 7;
    void SetUp() override
    {
        QuillGridTest::SetUp();
        Grid->SetColCount(Cols);
        Grid->SetRowCount(10);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        Grid->FloatingFooter().SetVisible(true);
        const char* texts[] = {"4", "-2.5", "x", "10", "4", "7", "", "1e3"};
        for (int c = 0; c < Cols; ++c) {
            // Each column gets the same eight texts, starting one further on, so an edit of one
            // row replaces a different value in each. Column 0 reads -2.5, x, 10, 4, 7, empty,
            // 1e3, 4 and sums to 1022.50.
            for (int r = 1; r <= 8; ++r) Grid->SetCells(c, r, texts[(r + c) % 8]);
            Grid->GetCellProperties(c, 9)->SetCalcType(Calcs[c]);
        }
        Grid->CalcFooter(-1);
    }
    std::string Footer() { return ShownRow(Grid->RowCount() - 1); }
    // The footer after the change must be what a full calculation shows.
    void ExpectInStep(const std::string& What)
    {
        // The kept text is read first. The calculation after it also starts the next step from
        // fresh totals, so an error is reported at the step that caused it.
        const std::string kept = Footer();
        Grid->CalcFooter(-1);
        EXPECT_EQ(kept, Footer()) << What;
    }
};

TEST_F(QuillGridFooterInStepTest, RowsInsertedAndRemovedMoveEveryFooter)
{
    struct Step {
        const char* What;
        std::function<void(TQuillStringGrid&)> Change;
    };
    const Step steps[] = {
        {"rows inserted", [](TQuillStringGrid& g) { g.InsertRows(3, 2); }},
        {"values typed into them",
         [](TQuillStringGrid& g) {
             for (int c = 0; c < Cols; ++c) g.SetCells(c, 3, "12");
         }},
        {"a row inserted just above the footer", [](TQuillStringGrid& g) { g.InsertRows(g.RowCount() - 1, 1); }},
        {"rows removed", [](TQuillStringGrid& g) { g.RemoveRows(2, 2); }},
        {"the first normal row removed", [](TQuillStringGrid& g) { g.RemoveRowRange(1, 1); }},
        {"a block deleted", [](TQuillStringGrid& g) { g.DeleteRowBlock(2, 2, true); }},
        {"a hidden row edited", [](TQuillStringGrid& g) {
             g.HideRow(2);
             // SetAllCells reaches row 2 while it is hidden; SetCells would write to the row now
             // shown in its place.
             for (int c = 0; c < Cols; ++c) g.SetAllCells(c, 2, "100");
         }},
        {"rows removed around a hidden row", [](TQuillStringGrid& g) { g.RemoveRows(1, 2); }},
    };
    for (const Step& step : steps) {
        step.Change(*Grid);
        ExpectInStep(step.What);
    }
    // Hidden rows still count; the 2 taken off are the fixed row and the footer itself.
    EXPECT_EQ(Grid->Cells(6, Grid->RowCount() - 1), std::to_string(Grid->RowCount() + Grid->NumHiddenRows() - 2));
}

TEST_F(QuillGridFooterInStepTest, EditsOfCellsWithPropertiesAndMergedCellsMoveTheFooter)
{
    // A cell with properties takes its text through the merged-cell path.
    for (int c = 0; c < Cols; ++c) {
        Grid->SetColors(c, 2, clYellow);
        // In column 0 the 50 replaces the text "x", so the sum rises from 1022.50 to 1072.50.
        Grid->SetFloats(c, 2, 50);
    }
    ExpectInStep("typed value into a cell with properties");
    EXPECT_EQ(Grid->Cells(0, 9), "1072.50");
    // Cells under a merged area leave the statistics; writing to one writes its base cell.
    for (int c = 0; c < Cols; ++c) Grid->MergeCells(c, 4, 1, 2);
    ExpectInStep("merged");
    // Row 5 lies under the area that starts in row 4, so the -8 replaces the value of row 4 and
    // must be counted once, there.
    for (int c = 0; c < Cols; ++c) Grid->SetCellEx(c, 5, "-8");
    ExpectInStep("written through a covered cell");
    for (int c = 0; c < Cols; ++c) Grid->SplitCells(c, 4);
    for (int c = 0; c < Cols; ++c) Grid->SetCells(c, 5, "3");
    ExpectInStep("split and edited");
}

TEST_F(QuillGridFooterInStepTest, ChangesAroundTheFooterRowCalculateAfresh)
{
    // Rows after the footer make a new last row; the old footer becomes data.
    Grid->InsertRows(Grid->RowCount(), 1);
    Grid->GetCellProperties(0, Grid->RowCount() - 1)->SetCalcType(acSUM);
    Grid->SetCells(0, 1, "1");
    ExpectInStep("footer moved down");
    Grid->RemoveRows(Grid->RowCount() - 1, 1);
    Grid->SetCells(0, 2, "2");
    ExpectInStep("footer row removed");
    // A footer whose calculation changed is not moved by the old totals.
    Grid->GetCellProperties(1, Grid->RowCount() - 1)->SetCalcType(acMAX);
    Grid->SetCells(1, 1, "-50");
    ExpectInStep("calculation changed");
}

TEST_F(QuillGridFooterInStepTest, ChangesThatWriteNoCountedCellCountAfresh)
{
    for (int c = 0; c < Cols; ++c) Grid->SetCells(c, 0, "1000");
    // The fixed row trades places with a counted one.
    Grid->MoveRow(0, 3);
    ExpectInStep("fixed row moved among the counted rows");
    Grid->MoveRow(2, 4);
    ExpectInStep("counted rows moved among themselves");
    // The first row becomes counted: the next edit of a column with running
    // totals counts it; the row count waits for CalcFooter.
    Grid->SetFixedRows(0);
    for (int c = 0; c < Cols; ++c) Grid->SetCells(c, 2, "5");
    const std::string kept = Footer();
    Grid->CalcFooter(-1);
    // Leaves out the last word, the row count, which takes in the former fixed row only at
    // CalcFooter.
    EXPECT_EQ(kept.substr(0, kept.rfind(' ')), Footer().substr(0, Footer().rfind(' '))) << "fixed rows changed";
    // Shown texts the totals cannot see change: the caller counts afresh.
    Grid->OnGetDisplText = [](TObject*, int, int ARow, std::string& Value) {
        if (ARow == 3) Value = "-100";
    };
    Grid->CalcFooter(-1);
    EXPECT_EQ(Grid->Cells(2, 9), "-100.00") << "the minimum shown";
    // This edit must start from totals that hold the -100 shown in row 3, not the text stored
    // there.
    for (int c = 0; c < Cols; ++c) Grid->SetCells(c, 4, "6");
    ExpectInStep("edited after the shown texts changed");
}

TEST_F(QuillGridFooterTest, FilteringRecalculatesTheFooter)
{
    FillWithFooter();
    SetCalc(1, acCOUNT);
    // Emptied so that the 8 can only come from the recalculation; no filter condition is set, and
    // all eight rows are still counted.
    Grid->SetCells(1, 9, "");
    Grid->SetFilterActive(true);
    EXPECT_EQ(Grid->Cells(1, Grid->RowCount() - 1), "8");
}

TEST_F(QuillGridFooterTest, RegisteredNotifiersHearOfChangedCellsBeforeTheFooterIsCalculated)
{
    struct TListener : TGridChangeNotifier {
        using TGridChangeNotifier::TGridChangeNotifier;
        void NotifyCellsChanged(const TRect& R) override { Heard.push_back(R.Top); }
        std::vector<int> Heard;
    };
    FillWithFooter();
    SetCalc(1, acSUM);
    TListener first(nullptr), second(nullptr);
    std::vector<std::string> order;
    Grid->OnCellsChanged = [&](TObject*, TRect) { order.push_back("event"); };
    Grid->RegisterNotifier(&first);
    Grid->RegisterNotifier(&first);
    Grid->RegisterNotifier(&second);
    Grid->RemoveRows(2, 1);
    EXPECT_EQ(first.Heard, std::vector<int>{2}) << "registered once";
    EXPECT_EQ(second.Heard, std::vector<int>{2});
    EXPECT_EQ(order, std::vector<std::string>{"event"});
    EXPECT_EQ(Grid->Cells(1, Grid->RowCount() - 1), "30.00");
    Grid->UnRegisterNotifier(&first);
    Grid->ClearRows(1, 1);
    EXPECT_EQ(first.Heard.size(), 1u);
    EXPECT_EQ(second.Heard.size(), 2u);
}

// A custom footer value is asked for after each cell's write, a clear's too,
// as the application may count the writes.
TEST_F(QuillGridFooterTest, ACustomFooterIsAskedAfterEachClearedCell)
{
    FillWithFooter();
    SetCalc(1, acCUSTOM);
    int asked = 0;
    Grid->OnFooterCalc = [&](TObject*, int, int, std::string&) { ++asked; };
    // The area spans several columns, but only column 1 has a custom value: its rows 2 and 3 ask
    // once each, and the closing calculation asks a third time.
    Grid->ClearRect(0, 2, 2, 3);
    EXPECT_EQ(asked, 3) << "two cleared cells, then the whole footer";
}

TEST_F(QuillGridFooterTest, StretchFillsTheClientWidth)
{
    Grid->SetColCount(4);
    for (int c = 0; c < 4; ++c) Grid->SetColWidths(c, 50);
    Grid->StretchColumn(-1);
    EXPECT_EQ(Grid->ColWidths(3), 50) << "nothing without ColumnSize.Stretch";
    Grid->ColumnSize().SetStretch(true);
    Grid->StretchColumn(-1);
    // The three other columns take 150 and one pixel stays free, so a client width of 400 would
    // give 249.
    EXPECT_EQ(Grid->ColWidths(3), Grid->ClientWidth() - 150 - 1);
    Grid->SetColWidths(0, Grid->ClientWidth());
    // Column 0 alone now fills the client width, so the remainder is negative and the default
    // width is used instead.
    Grid->StretchColumn(3);
    EXPECT_EQ(Grid->ColWidths(3), Grid->DefaultColWidth()) << "other columns already too wide";
    // With four columns, 0 to 3 and the -1 for the last column are accepted; the nearest values on
    // both sides must throw.
    EXPECT_THROW(Grid->StretchColumn(4), EQuillGridError);
    EXPECT_THROW(Grid->StretchColumn(-2), EQuillGridError);
    Grid->SetColCount(1);
    Grid->StretchRightColumn();
    // A lone column takes the whole client width, without the pixel kept free above.
    EXPECT_EQ(Grid->ColWidths(0), Grid->ClientWidth());
}

} // namespace
