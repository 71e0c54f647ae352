// The spreadsheet grid: shown and saved texts, recalculation in dependency order,
// references that follow structure changes, names, headers and editing aids.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "grid/face/CellClearing.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/interact/FooterPanel.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/ModelEnums.h"
#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"
#include "grid/paint/GridLooks.h"
#include "grid/settings/MouseActions.h"
#include "platform/classes/Streams.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Forms.h"
#include "spreadsheet/FormulaText.h"
#include "testsupport/ShownPixels.h"
#include "testsupport/TempFolder.h"
#include "spreadsheet/FormulaRewriter.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"

namespace {

// A grid whose edits arrive as a person's would: the text stored, then the change reported.
class TEditedGrid : public TQuillSpreadGrid {
public:
    explicit TEditedGrid(TComponent* Owner = nullptr) : TQuillSpreadGrid(Owner) {}
    using TQuillSpreadGrid::PastedCells;
    using TQuillSpreadGrid::AfterPasteCells;
    using TQuillSpreadGrid::CellsChanged;
    using TQuillSpreadGrid::GetFormattedCell;
    using TQuillSpreadGrid::FitShownText;
    void Edit(int c, int r, const std::string& Text)
    {
        SetGridCell(c, r, Text);
        CellValueChanged(c, r);
    }
    std::string Shown(int c, int r)
    {
        std::string s;
        GetDisplayCellText(c, r, s);
        return s;
    }
    std::string Saved(int c, int r)
    {
        std::string s;
        GetSaveCellText(c, r, s);
        return s;
    }
};

// A shown 6 × 8 grid that edits, on a form of its own, the keyboard on its B2.
struct TEditingOnB2 {
    TForm Form{nullptr};
    TEditedGrid* Grid = new TEditedGrid(&Form);
    TEditingOnB2()
    {
        Form.SetBounds(0, 0, 500, 320);
        Grid->SetParent(&Form);
        Grid->SetBounds(0, 0, 480, 300);
        Grid->SetColCount(6);
        Grid->SetRowCount(8);
        TGridOptions options = Grid->Options();
        options.Include(goEditing);
        Grid->SetOptions(options);
        Form.Show();
        Grid->SetFocus();
        Grid->FocusCell(1 + ('B' - 'A'), 2, true); // after the row headers' column
    }
};

struct Reported {
    int Col, Row, Code;
};

// Puts each grid into a binder under its sheet name, as a workbook's sheets are, and takes them
// out again when it goes, before the grids do.
class TBoundSheets {
public:
    TBoundSheets(TGridBinder& Binder, std::initializer_list<std::pair<TQuillSpreadGrid*, const char*>> Sheets)
    {
        for (auto [grid, name] : Sheets) {
            TGridBinderItem* item = Binder.Grids().Add();
            item->SetGrid(grid);
            item->SetName(name);
            grid->SetBinder(&Binder);
            FGrids.push_back(grid);
        }
    }
    ~TBoundSheets()
    {
        for (TQuillSpreadGrid* grid : FGrids) grid->SetBinder(nullptr);
    }
    TBoundSheets(const TBoundSheets&) = delete;
    TBoundSheets& operator=(const TBoundSheets&) = delete;

private:
    std::vector<TQuillSpreadGrid*> FGrids;
};

class SpreadGridTest : public testing::Test {
protected:
    void SetUp() override { G = MakeGrid(); }

    std::unique_ptr<TEditedGrid> MakeGrid()
    {
        auto grid = std::make_unique<TEditedGrid>();
        grid->SetColCount(8);
        grid->SetRowCount(12);
        grid->SetFixedCols(1);
        grid->SetFixedRows(1);
        grid->OnFormulaErrorInfo = [this](TObject*, int c, int r, int code, int, int, const std::string&) {
            Errors.push_back({c, r, code});
        };
        return grid;
    }
    // Grid cell of a written name on G (one fixed row and column).
    static int C(char Letter) { return 1 + (Letter - 'A'); }

    std::unique_ptr<TEditedGrid> G;
    std::vector<Reported> Errors;
};

} // namespace

TEST_F(SpreadGridTest, ShowsResultsAndSavesFormulas)
{
    G->SetCells(1, 1, "=1+2");
    EXPECT_EQ(G->Shown(1, 1), "3.00");
    EXPECT_EQ(G->Cells(1, 1), "=1+2");
    EXPECT_EQ(G->Saved(1, 1), "=1+2");
    G->SetSaveFormula(false);
    EXPECT_EQ(G->Saved(1, 1), "3.00");
    G->SetShowFormula(true);
    EXPECT_EQ(G->Shown(1, 1), "=1+2");
    G->SetShowFormula(false);

    G->SetCells(2, 1, "=\"a b\"");
    EXPECT_EQ(G->Shown(2, 1), "a b");
    EXPECT_EQ(G->CellValue(2, 1).AsString(), "a b");
    G->SetCells(3, 1, "1.5");
    EXPECT_DOUBLE_EQ(G->CellValue(3, 1).AsDouble(), 1.5);
    EXPECT_THROW(G->CellValue(4, 1), EQuillGridError);
    EXPECT_EQ(G->ErrorToString(0), "");
    EXPECT_EQ(G->ErrorToString(18), "");
    EXPECT_EQ(G->ErrorToString(8), "Circular reference");
    EXPECT_EQ(G->ActiveCellColor(), TColor(0xFFFBF0));
    EXPECT_EQ(G->LookColors().ActiveCellColor, TColor(0xFFFBF0));
    G->SetActiveCellColor(0x123456);
    EXPECT_EQ(G->LookColors().ActiveCellColor, TColor(0x123456));
}

// A load ends with the grid's own after-change work: the formulas it brought are
// computed. The change is told by the load and by the recalculation it starts,
// which starts no further one.
TEST_F(SpreadGridTest, LoadedFormulasAreComputedByTheRecalculationTheLoadStarts)
{
    int told = 0;
    G->OnCellsChanged = [&](TObject*, TRect) { ++told; };
    TStringStream csv(",,\n,4,=A1*2\n,=B1+A1,\n");
    G->LoadFromCSVStream(csv);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(G->Shown(C('B'), 1), "8.00");
    EXPECT_EQ(G->Shown(C('A'), 2), "12.00");
    told = 0;
    G->Recalc();
    EXPECT_EQ(told, 1);
}

// A full recalculation computes the formulas of the fixed rows and columns too, in the same
// pass as the others, after the formulas they read however far right or down those are.
TEST_F(SpreadGridTest, RecalcComputesTheFormulasOfTheFixedCellsWithTheOthers)
{
    G->SetAutoRecalc(false);
    G->SetGridCell(C('A'), 1, "3");
    G->SetGridCell(C('B'), 0, "=A1*10");
    G->SetGridCell(0, 2, "=A1+2");
    G->SetGridCell(C('B'), 1, "=A1+1");
    G->SetGridCell(C('C'), 3, "=A1+2");
    G->SetGridCell(C('C'), 0, "=C3*10");
    G->SetGridCell(0, 1, "=B1+C3");
    G->Recalc();
    const struct {
        int Col, Row;
        double Value;
    } computed[] = {{C('B'), 0, 30}, {0, 2, 5}, {C('B'), 1, 4}, {C('C'), 3, 5}, {C('C'), 0, 50}, {0, 1, 9}};
    for (const auto& cell : computed) {
        EXPECT_EQ(G->GetCellState(cell.Col, cell.Row), 1) << cell.Col << "," << cell.Row;
        EXPECT_DOUBLE_EQ(G->GetStoredValue(cell.Col, cell.Row).AsDouble(), cell.Value) << cell.Col << "," << cell.Row;
    }
    EXPECT_TRUE(Errors.empty());
}

// The cell format event runs first, then the float format event, whose format is the one used;
// texts ask neither.
TEST_F(SpreadGridTest, NumericResultsTakeTheFormatTheEventsGive)
{
    std::string order;
    G->OnCellFormat = [&](TObject*, int, int, std::string& Format, bool&) {
        order += "cell ";
        Format = "%.1f";
    };
    G->OnGetFloatFormat = [&](TObject*, int c, int, bool& IsFloat, std::string& Format) {
        order += "float(" + Format + ") ";
        if (c == 2) Format = "%.3f";
        IsFloat = false;
    };
    G->SetCells(1, 1, "=1/3");
    G->SetCells(2, 1, "=1/3");
    G->SetCells(3, 1, "=\"t\"");
    order.clear();
    EXPECT_EQ(G->Shown(1, 1), "0.3");
    EXPECT_EQ(G->Shown(2, 1), "0.333");
    EXPECT_EQ(G->Shown(3, 1), "t");
    EXPECT_EQ(order, "cell float(%.1f) cell float(%.1f) ");
}

TEST_F(SpreadGridTest, AnEmptyFormulaIsReportedOnceAndShownByTheErrorDisplay)
{
    G->SetGridCell(1, 1, "=");
    EXPECT_EQ(G->Shown(1, 1), "=");
    EXPECT_EQ(G->Shown(1, 1), "=");
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].Code, 1);
    EXPECT_EQ(G->GetCellState(1, 1), 2);
    G->SetErrorDisplay(edErrorText);
    EXPECT_EQ(G->Shown(1, 1), "Error");
    G->SetCells(2, 1, "=1/0");
    EXPECT_EQ(G->Shown(2, 1), "Error");
    EXPECT_EQ(Errors.back().Code, 2);
}

// The red marker of a formula in error points into the formula, where the error lies, and
// goes once the formula computes.
TEST_F(SpreadGridTest, AFormulaInErrorIsMarkedWhereItsErrorLies)
{
    G->SetCells(C('A'), 1, "=2+3/0");
    int pos = 0, len = 0;
    G->GetMarker(C('A'), 1, pos, len);
    ASSERT_GT(len, 0);
    EXPECT_GE(pos, 2);
    EXPECT_LE(pos + len - 1, 6);
    G->SetCells(C('A'), 1, "=2+3/1");
    G->GetMarker(C('A'), 1, pos, len);
    EXPECT_EQ(len, 0);
}

// Under edErrorKind a cell in error shows which error it is: its own, the one of a cell it
// reads, or a reference to deleted cells; an error stored with no kind shows ErrorText.
TEST_F(SpreadGridTest, TheErrorKindDisplayShowsWhichErrorACellIsIn)
{
    G->SetErrorDisplay(edErrorKind);
    G->Edit(C('A'), 1, "10");
    G->Edit(C('A'), 2, "=A1*2");
    G->Edit(C('A'), 3, "=A2+A1");
    G->Edit(C('C'), 1, "=1/0");
    const struct {
        const char* Formula;
        const char* Shown;
    } cases[] = {
        {"=A1/0", "Division by zero"},
        {"=A2+", "Premature end of formula"},
        {"=A3*\"x\"", "Invalid value"},
        {"=", "No formula"},
        {"=B1+1", "Circular reference"},
        {"=C1+1", "Division by zero"},
        {"=FOO(1)", "Invalid qualifier: no function named FOO"},
        {"=SQRT(-1)", "Invalid value"},
        {"=#REF!*2", "Invalid cell reference"},
    };
    for (const auto& c : cases) {
        G->Edit(C('B'), 1, c.Formula);
        EXPECT_EQ(G->Shown(C('B'), 1), c.Shown) << c.Formula;
    }
    // Deleting the row a formula reads leaves a reference error, the formula kept.
    G->Edit(C('B'), 2, "=A1*2");
    G->RemoveRows(1, 1);
    EXPECT_EQ(G->Cells(C('B'), 1), "=#REF!*2");
    EXPECT_EQ(G->Shown(C('B'), 1), "Invalid cell reference");
    G->SetGridCell(C('D'), 5, "=1");
    G->StoreCellError(C('D'), 5, 1, 1);
    EXPECT_EQ(G->Shown(C('D'), 5), "Error");
    // The other displays stay as they were.
    G->SetErrorDisplay(edFormula);
    EXPECT_EQ(G->Shown(C('B'), 1), "=#REF!*2");
    G->SetErrorDisplay(edErrorText);
    EXPECT_EQ(G->Shown(C('B'), 1), "Error");
}

// Under edErrorValue a cell in error shows the workbook's error value of its kind, short enough
// for a narrow column and the same a saved workbook gives; an error stored with no kind shows
// ErrorText.
TEST_F(SpreadGridTest, TheErrorValueDisplayShowsTheWorkbooksErrorValue)
{
    G->SetErrorDisplay(edErrorValue);
    G->SetErrorText("#ERROR!");
    G->Edit(C('A'), 1, "10");
    G->Edit(C('A'), 2, "20");
    G->Edit(C('C'), 1, "=1/0");
    const struct {
        const char* Formula;
        const char* Shown;
    } cases[] = {
        {"=SUM(A1:A2)/0", "#DIV/0!"}, {"=C1+1", "#DIV/0!"},   {"=#REF!*2", "#REF!"},
        {"=FOO(1)", "#NAME?"},        {"=10^400", "#NUM!"},    {"=SQRT(-1)", "#VALUE!"},
        {"=B1+1", "#VALUE!"},         {"=A2+", "#VALUE!"},
    };
    for (const auto& c : cases) {
        G->Edit(C('B'), 1, c.Formula);
        EXPECT_EQ(G->Shown(C('B'), 1), c.Shown) << c.Formula;
    }
    // The kind's message stays for whoever wants to say more.
    G->Edit(C('B'), 1, "=A1/0");
    EXPECT_EQ(G->ErrorMessage(C('B'), 1), "Division by zero");
    G->SetGridCell(C('D'), 5, "=1");
    G->StoreCellError(C('D'), 5, 1, 1);
    EXPECT_EQ(G->Shown(C('D'), 5), "#ERROR!");
}

// A cell's hint says its error value and what went wrong in plain words: which call has a count
// of arguments its function does not take (nested or not, separated by "," or ";"), which name is
// unknown, which token the language has not and where it stands, counting from the "=" (the one
// after a number's digits, after an operator, within spaces, past the end); a formula that only
// reads a cell with such a token names none; a value read from a workbook is its error value alone.
TEST_F(SpreadGridTest, TheErrorHintSaysTheErrorValueAndWhatWentWrong)
{
    G->SetErrorDisplay(edErrorValue);
    G->Edit(C('A'), 1, "10");
    G->Edit(C('C'), 1, "=1+*");
    const struct {
        const char* Formula;
        const char* Hint;
    } cases[] = {
        {"=A1/0", "#DIV/0! Division by zero"},
        {"=ROUND(2.5,1,3)", "#VALUE! ROUND takes 1 or 2 arguments, got 3"},
        {"=SUM(1;ROUND())", "#VALUE! ROUND takes 1 or 2 arguments, got none"},
        {"=SUM()", "#VALUE! SUM takes at least 1 argument, got none"},
        {"=CHOOSE(1;2)*(A1+1)", "#VALUE! CHOOSE takes 3 arguments, got 2"},
        {"=POWER(2;3;4)", "#VALUE! POWER takes 2 arguments, got 3"},
        {"=LEN(\"a,b\";1)", "#VALUE! LEN takes 1 argument, got 2"},
        {"=STDEV(A1)", "#VALUE! Invalid nr. of parameters: a function was given too few values"},
        {"=FOO(1)", "#NAME? Unknown name: no function named FOO"},
        {"=1+2§", "#VALUE! Invalid token '§' at character 5"},
        {"=1+§+2", "#VALUE! Invalid token '§' at character 4"},
        {"=2>1", "#VALUE! Invalid token '>' at character 3"},
        {"=SUM(A1:A2>3)", "#VALUE! Invalid token '>' at character 11"},
        {"= 1 * ) ", "#VALUE! Invalid token ')' at character 7"},
        {"=12AB", "#VALUE! Invalid token 'AB' at character 4"},
        {"=-", "#VALUE! Invalid token at the end of the formula"},
        {"=C1+1", "#VALUE! Invalid token"},
        {"=SQRT(-1)",
         "#VALUE! Invalid value: a text where a number is needed, or a number the function does not take "
         "(SQRT(-1), LN(0))"},
        {"=#REF!*2", "#REF! Invalid cell reference: the formula names deleted cells or a deleted sheet"},
        {"=SUM('Q1 data'!#REF!)", "#REF! Invalid cell reference: the formula names the sheet Q1 data, which was deleted"},
        {"=H1*2", "#REF! Invalid cell reference: H1 is past the last column, G"},
        {"=SUM(A2:H2)", "#REF! Invalid cell reference: A2:H2 reaches past the last column, G"},
        {"=SUM(A2:AAAA2)", "#REF! Invalid cell reference: A2:AAAA2 reaches past the last column, G"},
        {"=SUM(ACOF1:ACOF3)", "#REF! Invalid cell reference: ACOF1:ACOF3 reaches past the last column, G"},
        {"=SUM(A12:A2)", "#REF! Invalid cell reference: A12:A2 reaches past the last row, 11"},
    };
    for (const auto& c : cases) {
        G->Edit(C('B'), 1, c.Formula);
        EXPECT_EQ(G->ErrorHint(C('B'), 1), c.Hint) << c.Formula;
        EXPECT_TRUE(G->HasError(C('B'), 1)) << c.Formula;
    }
    G->SetErrorText("#ERROR!");
    G->SetGridCell(C('D'), 5, "=1");
    G->StoreCellError(C('D'), 5, 1, 1);
    EXPECT_EQ(G->ErrorHint(C('D'), 5), "#ERROR!");
}

// A grid wider than the columns a formula's letters name (ZZZ) says that limit, not its own last
// column, which a formula cannot name.
TEST_F(SpreadGridTest, AReferencePastTheLettersOfAWideGridNamesTheLastColumnAFormulaNames)
{
    G->SetErrorDisplay(edErrorValue);
    G->SetColCount(20000);
    G->Edit(C('B'), 1, "=SUM(A2:ACOF2)");
    EXPECT_EQ(G->ErrorHint(C('B'), 1),
              "#REF! Invalid cell reference: A2:ACOF2 reaches past the last column, ZZZ, the last a formula names");
}

// The covered cells of a merged area hold nothing of their own: counts take them as empty, as
// spreadsheets count them, also where a covered cell stores its base's text (as one read back
// from a file does) and where the grid's events compose what cells show (every cell read).
TEST_F(SpreadGridTest, CountsTakeTheCoveredCellsOfAMergedAreaAsEmpty)
{
    G->Edit(C('A'), 7, "5");
    G->MergeCells(C('A'), 7, 3, 2);
    G->SetGridCell(C('C'), 8, "5");
    const std::pair<const char*, double> cases[] = {
        {"=COUNTBLANK(A7:C8)", 5}, {"=COUNTA(A7:C8)", 1},      {"=COUNT(A7:C9)", 1},
        {"=COUNTIF(A7:C8;5)", 1},  {"=COUNTIF(A6:C8;\"\")", 8},
    };
    for (const bool composed : {false, true}) {
        if (composed) G->OnGetDisplText = [](TObject*, int, int, std::string&) {};
        for (const auto& [formula, expected] : cases) {
            G->Edit(C('E'), 1, formula);
            EXPECT_DOUBLE_EQ(G->CellValue(C('E'), 1).AsDouble(), expected) << formula << (composed ? " composed" : "");
        }
    }
    G->OnGetDisplText = nullptr;
}

// A range stands for one value nowhere but in a list: where one value is needed it is the range
// error, not the cell its letters and digits spell (A1:A2 is no A12), also on another sheet.
TEST_F(SpreadGridTest, ARangeWhereOneValueIsNeededIsAnError)
{
    TGridBinder binder(nullptr);
    TGridBinderItem* item = binder.Grids().Add();
    item->SetGrid(G.get());
    item->SetName("Data");
    G->SetBinder(&binder);
    const rtl::ScopeExit unbind([&] { G->SetBinder(nullptr); });
    G->SetErrorDisplay(edErrorKind);
    G->SetRowCount(20);
    G->Edit(C('A'), 1, "1");
    G->Edit(C('A'), 2, "2");
    G->Edit(C('A'), 12, "5");
    for (const char* formula : {"=A1:A2", "=A1:A2*2", "=1+A1:A2", "=Data!A1:A3", "=SQRT(A1:A2)", "=$A$1:A2"}) {
        G->Edit(C('C'), 1, formula);
        EXPECT_EQ(G->Shown(C('C'), 1), "Invalid range reference") << formula;
    }
    G->Edit(C('C'), 1, "=SUM(A1:A2)*2+Data!A1");
    EXPECT_EQ(G->Shown(C('C'), 1), "7.00");
}

// A formula naming a sheet the workbook lacks says which, as the formula spells it; a formula
// that only reads such a cell, or names sheets that exist, names none.
TEST_F(SpreadGridTest, AnErrorNamesTheSheetItsFormulaNamesThatIsMissing)
{
    TGridBinder binder(nullptr);
    auto other = MakeGrid();
    const TBoundSheets sheets(binder, {{G.get(), "Sheet1"}, {other.get(), "MyData"}});
    G->SetErrorDisplay(edErrorKind);
    const std::string missing = "Invalid grid reference: no sheet named ";
    const struct {
        char Col;
        const char* Formula;
        std::string Shown;
    } cases[] = {
        {'A', "=Nosuch!A1", missing + "Nosuch"},
        {'B', "=A1*2", "Invalid grid reference"},
        {'C', "=SUM(A1:B1)", "Invalid grid reference"},
        {'D', "='No such'!A1+1", missing + "No such"},
        {'E', "=SUM(MyData!A1;Other!A1:A3)", missing + "Other"},
        {'F', "=LEN(\"x!\")+'My Data'!A1+Sheet1!G9+ gone!B2", missing + "gone"},
        {'G', "=MyData!A1+'My Data'!A2", "0.00"},
    };
    for (const auto& c : cases) {
        G->Edit(C(c.Col), 1, c.Formula);
        EXPECT_EQ(G->Shown(C(c.Col), 1), c.Shown) << c.Formula;
        EXPECT_EQ(G->ErrorMessage(C(c.Col), 1), G->GetCellState(C(c.Col), 1) == 2 ? c.Shown : "Error") << c.Formula;
    }
}

// A formula calling a function the grid does not compute says which, as the formula spells
// it; an unknown name without parentheses, or a formula that only reads such a cell, names none.
TEST_F(SpreadGridTest, AnErrorNamesTheFunctionItsFormulaCallsThatIsUnknown)
{
    G->SetErrorDisplay(edErrorKind);
    const std::string unknown = "Invalid qualifier: no function named ";
    const struct {
        char Col;
        const char* Formula;
        std::string Shown;
    } cases[] = {
        {'A', "=IF(1;2;3)", unknown + "IF"},
        {'B', "=SQRT(4)+vlookup(1;A1:A2;1)", unknown + "vlookup"},
        {'C', "=LEN(\"IF(\")+FOO", "Invalid qualifier"},
        {'D', "=A1*2", "Invalid qualifier"},
    };
    for (const auto& c : cases) {
        G->Edit(C(c.Col), 1, c.Formula);
        EXPECT_EQ(G->Shown(C(c.Col), 1), c.Shown) << c.Formula;
        EXPECT_EQ(G->ErrorMessage(C(c.Col), 1), c.Shown) << c.Formula;
    }
}

// A diamond with a tail, readers of one cell reading each other, and a chain written against
// the reading order: every formula is computed after what it reads, with no false circular
// reference.
TEST_F(SpreadGridTest, ChangesRecalculateDependentsInOrder)
{
    G->Edit(C('A'), 1, "1");
    G->Edit(C('B'), 1, "=A1");
    G->Edit(C('C'), 1, "=A1*2");
    G->Edit(C('D'), 1, "=B1+C1");
    G->Edit(C('E'), 1, "=D1");
    G->Edit(C('A'), 1, "2");
    EXPECT_EQ(G->Shown(C('E'), 1), "6.00");
    // Two readers of the changed cell, the first in the sheet reading the second.
    G->Edit(C('A'), 3, "1");
    G->Edit(C('C'), 3, "=A3");
    G->Edit(C('B'), 3, "=A3+C3");
    G->Edit(C('A'), 3, "5");
    EXPECT_EQ(G->Shown(C('B'), 3), "10.00");

    G->SetGridCell(C('A'), 2, "=B2+1");
    G->SetGridCell(C('B'), 2, "=C2+1");
    G->SetGridCell(C('C'), 2, "=D2");
    G->SetGridCell(C('D'), 2, "5");
    G->Recalc();
    EXPECT_EQ(G->Shown(C('A'), 2), "7.00");
    EXPECT_TRUE(Errors.empty());
}

TEST_F(SpreadGridTest, ACycleIsReportedAsCircularAndEndsTheRecalculation)
{
    G->Edit(C('A'), 1, "=A1");
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors.back().Code, 8);
    Errors.clear();
    G->Edit(C('A'), 2, "=B2+1");
    G->Edit(C('B'), 2, "=A2+1");
    G->Edit(C('C'), 2, "=B2");
    G->Recalc();
    for (char col : {'A', 'B', 'C'}) EXPECT_EQ(G->GetCellState(C(col), 2), 2) << col;
    EXPECT_FALSE(Errors.empty());
    // Breaking the cycle brings the values back.
    G->Edit(C('B'), 2, "4");
    EXPECT_EQ(G->Shown(C('A'), 2), "5.00");
    EXPECT_EQ(G->Shown(C('C'), 2), "4.00");
}

// A change evaluates exactly the formulas that read it, however long the chain.
TEST_F(SpreadGridTest, OneChangeEvaluatesOnlyItsDependentsAndLongChainsDoNotRecurse)
{
    constexpr int rows = 100000;
    G->SetRowCount(rows + 1);
    G->SetAutoRecalc(false);
    G->SetGridCell(C('A'), 1, "1");
    for (int r = 2; r <= rows; ++r) G->SetGridCell(C('A'), r, "=A" + std::to_string(r - 1) + "+1");
    for (int r = 1; r <= 50; ++r) G->SetGridCell(C('B'), r, "=C1*" + std::to_string(r));
    G->Recalc();
    EXPECT_EQ(G->Shown(C('A'), rows), std::to_string(rows) + ".00");
    G->SetAutoRecalc(true);
    int evaluated = 0;
    G->OnCellFormat = [&](TObject*, int, int, std::string&, bool&) { ++evaluated; };
    G->Edit(C('C'), 1, "2");
    EXPECT_EQ(evaluated, 50);
    EXPECT_EQ(G->Shown(C('B'), 50), "100.00");
    evaluated = 0;
    G->Edit(C('A'), 1, "10");
    EXPECT_EQ(evaluated, rows - 1);
    G->OnCellFormat = nullptr;
    EXPECT_EQ(G->Shown(C('A'), rows), std::to_string(rows + 9) + ".00");
}

// A clear writes the sheet's cells: the copy stored before no longer holds them.
TEST_F(SpreadGridTest, AClearedSheetIsWrittenSinceItWasStored)
{
    G->SetCells(C('A'), 1, "5");
    G->MarkStored();
    G->Clear();
    EXPECT_TRUE(G->WrittenSinceStored());
}

TEST_F(SpreadGridTest, PlainValuesWrittenThroughCellsWaitForRecalc)
{
    G->SetCells(C('B'), 1, "=A1");
    G->SetCells(C('A'), 1, "5");
    EXPECT_EQ(G->Shown(C('B'), 1), "0.00");
    G->Recalc();
    EXPECT_EQ(G->Shown(C('B'), 1), "5.00");
}

// Results are kept by cell: once rows are sorted, each formula's result is its own again,
// read without a recalculation; a formula that moved with its row reads the cells as far from it
// as before, its own row's among them, as a row copied there would.
TEST_F(SpreadGridTest, ResultsFollowTheirFormulasWhenRowsAreSorted)
{
    G->SetAutoRecalc(false);
    G->SetRowCount(4);
    G->SetGridCell(C('A'), 1, "=10+20");
    G->SetGridCell(C('A'), 2, "=5+5");
    G->SetGridCell(C('A'), 3, "=4*5");
    G->SetGridCell(C('B'), 1, "=A1*2");
    G->Recalc();
    ASSERT_EQ(G->CalculatedValue(C('A'), 1).AsDouble(), 30.0);
    G->Sort(C('A'), sdAscending);
    ASSERT_EQ(G->Cells(C('A'), 1), "=5+5");
    EXPECT_EQ(G->GetCellState(C('A'), 1), 1);
    EXPECT_DOUBLE_EQ(G->CalculatedValue(C('A'), 1).AsDouble(), 10.0);
    EXPECT_DOUBLE_EQ(G->CalculatedValue(C('A'), 2).AsDouble(), 20.0);
    EXPECT_DOUBLE_EQ(G->CalculatedValue(C('A'), 3).AsDouble(), 30.0);
    EXPECT_EQ(G->Shown(C('A'), 3), "30.00");
    // The row of 30 took its reader along, which reads the 30 beside it.
    ASSERT_EQ(G->Cells(C('B'), 3), "=A3*2");
    EXPECT_DOUBLE_EQ(G->CalculatedValue(C('B'), 3).AsDouble(), 60.0);
}

// Rows sorted by their values, every way a sort is asked for, and the sort taken back: each
// row's formulas read the cells of their own row, and those of the rows as far from them.
TEST_F(SpreadGridTest, FormulasOfSortedRowsReadTheirOwnRows)
{
    const std::pair<const char*, std::function<void(TEditedGrid&)>> sorts[] = {
        {"Sort", [](TEditedGrid& g) { g.Sort(C('A'), sdAscending); }},
        {"QuickSort", [](TEditedGrid& g) {
             g.SortSettings().SetDirection(sdAscending);
             g.QuickSort(C('A'), 1, 3);
         }},
        {"QSortIndexed", [](TEditedGrid& g) {
             g.SortIndexes().AddIndex(C('A'), true);
             g.QSortIndexed();
         }},
    };
    for (const auto& [name, sort] : sorts) {
        auto g = MakeGrid();
        g->SetRowCount(4);
        const char* values[] = {"30", "10", "20"};
        for (int r = 1; r <= 3; ++r) {
            g->SetCells(C('A'), r, values[r - 1]);
            g->SetCells(C('B'), r, "=A" + std::to_string(r) + "*2");
        }
        g->SetCells(C('C'), 2, "=A1+A2+$A$1");
        sort(*g);
        std::vector<std::string> rows;
        for (int r = 1; r <= 3; ++r)
            rows.push_back(g->Cells(C('A'), r) + " " + g->Cells(C('B'), r) + " " + g->Shown(C('B'), r) + " " +
                           g->Cells(C('C'), r));
        EXPECT_THAT(rows, testing::ElementsAre("10 =A1*2 20.00 =#REF!+A1+$A$1", "20 =A2*2 40.00 ", "30 =A3*2 60.00 "))
            << name;
        g->QUnSort();
        EXPECT_EQ(g->Cells(C('B'), 1), "=A1*2") << name;
        EXPECT_EQ(g->Shown(C('B'), 1), "60.00") << name;
    }
    // Two rows put in order by SortLine, and taken back.
    auto g = MakeGrid();
    g->SetRowCount(4);
    const char* values[] = {"30", "10", "20"};
    for (int r = 1; r <= 3; ++r) {
        g->SetCells(C('A'), r, values[r - 1]);
        g->SetCells(C('B'), r, "=A" + std::to_string(r) + "*2");
    }
    g->SortSettings().SetDirection(sdAscending);
    ASSERT_TRUE(g->SortLine(C('A'), 1, 2));
    std::vector<std::string> rows;
    for (int r = 1; r <= 3; ++r) rows.push_back(g->Cells(C('A'), r) + " " + g->Cells(C('B'), r) + " " + g->Shown(C('B'), r));
    EXPECT_THAT(rows, testing::ElementsAre("10 =A1*2 20.00", "30 =A2*2 60.00", "20 =A3*2 40.00"));
    g->QUnSort();
    EXPECT_EQ(g->Cells(C('B'), 1), "=A1*2");
    EXPECT_EQ(g->Shown(C('B'), 1), "60.00");
}

struct RewriteCase {
    const char* Before;
    const char* After;
};

// With one fixed row and column, as in the sheets people see.
TEST_F(SpreadGridTest, ReferencesFollowInsertedAndRemovedRowsAndColumns)
{
    // Formulas sit in column G from row 5 on, below every changed row, so they
    // move with their rows and columns.
    const auto rewritten = [&](auto change, int RowShift, int ColShift, std::initializer_list<RewriteCase> cases) {
        int row = 5;
        for (const RewriteCase& c : cases) G->SetGridCell(C('G'), row++, c.Before);
        change();
        row = 5 + RowShift;
        for (const RewriteCase& c : cases) EXPECT_EQ(G->Cells(C('G') + ColShift, row++), c.After) << c.Before;
        G->ClearRect(1, 1, G->ColCount() - 1, G->RowCount() - 1);
    };
    G->SetColCount(10);
    rewritten([&] { G->InsertRows(2, 1); }, 1, 0,
              {{"=A2+A1", "=A3+A1"}, {"=SUM(A1:A3)", "=SUM(A1:A4)"}, {"=CONCATENATE(\"Q1\";B5)", "=CONCATENATE(\"Q1\";B6)"},
               {"=$A$2+A$1", "=$A$3+A$1"}, {"=LOG10(A2)", "=LOG10(A3)"}});
    rewritten([&] { G->RemoveRows(2, 1); }, -1, 0,
              {{"=A5", "=A4"}, {"=A2+A1", "=#REF!+A1"}, {"=SUM(A2:A4)", "=SUM(A2:A3)"}, {"=SUM(A1:A4)", "=SUM(A1:A3)"}});
    rewritten([&] { G->InsertCols(1, 1); }, 0, 1, {{"=$A$1+A$2+$B3", "=$B$1+B$2+$C3"}, {"=SUM(A1:C1)", "=SUM(B1:D1)"}});
    rewritten([&] { G->RemoveCols(2, 1); }, 0, -1, {{"=SUM(A1:C1)", "=SUM(A1:B1)"}, {"=B1+C1", "=#REF!+B1"}});
}

// A column deleted under the current cell leaves the cell where it was, on the column that moved
// in, and the view where it was; a cell right of it follows its column.
TEST(SpreadGridColumns, RemovingAColumnKeepsTheCurrentCellAndTheView)
{
    TEditingOnB2 sheet;
    TQuillSpreadGrid& g = *sheet.Grid;
    g.SetColCount(27);
    g.SetRowCount(40);
    struct Case {
        int Left, Current, Removed, ExpectedCol;
    };
    for (const Case c : {Case{1, 2, 2, 2}, Case{5, 7, 7, 7}, Case{5, 8, 6, 7}, Case{1, 26, 26, 25}}) {
        g.FocusCell(c.Current, 3, true);
        g.SetLeftCol(c.Left);
        g.RemoveCols(c.Removed, 1);
        EXPECT_EQ(g.Col(), c.ExpectedCol) << "column " << c.Removed << " removed under " << c.Current;
        EXPECT_EQ(g.Row(), 3);
        EXPECT_EQ(g.LeftCol(), std::min(c.Left, g.Col())) << "column " << c.Removed << " removed under " << c.Current;
        g.SetColCount(27);
    }
}

TEST_F(SpreadGridTest, AFormulaStillNamesItsCellAfterARowIsInsertedAbove)
{
    G->Edit(C('A'), 1, "21");
    G->Edit(C('B'), 1, "=A1*2");
    EXPECT_EQ(G->Shown(C('B'), 1), "42.00");
    G->InsertRows(1, 1);
    EXPECT_EQ(G->Cells(C('B'), 2), "=A2*2");
    EXPECT_EQ(G->Shown(C('B'), 2), "42.00");
    EXPECT_EQ(G->Cells(0, 2), "2");
    G->Edit(C('A'), 2, "5");
    EXPECT_EQ(G->Shown(C('B'), 2), "10.00");
    G->RemoveRows(2, 1);
    EXPECT_EQ(G->Cells(C('B'), 1), "");
}

TEST_F(SpreadGridTest, MovedFormulasShiftTheirRelativeParts)
{
    G->SetCells(C('B'), 2, "=A1+$A$1");
    G->MoveFormula({C('B'), 2}, {C('D'), 5});
    EXPECT_EQ(G->Cells(C('D'), 5), "=C4+$A$1");
    EXPECT_EQ(G->Cells(C('B'), 2), "=A1+$A$1");
}

// The paste has written the source texts; copied formulas then shift by the distance
// pasted, and names are copied or, for a cut, moved.
TEST_F(SpreadGridTest, PastedFormulasShiftAndNamesFollow)
{
    G->SetCells(C('B'), 2, "=A1+$A$1");
    G->SetCellName(C('B'), 2, "Price");
    G->SetGridCell(C('D'), 5, "=A1+$A$1");
    G->PastedCells({C('B'), 2}, {C('D'), 5, C('D'), 5}, coCopy);
    EXPECT_EQ(G->Cells(C('D'), 5), "=C4+$A$1");
    EXPECT_EQ(G->GetCellName(C('D'), 5), "Price");
    EXPECT_EQ(G->FindCellName("Price"), (TGridCoord{C('B'), 2}));
    G->SetGridCell(C('E'), 7, "=A1+$A$1");
    G->PastedCells({C('B'), 2}, {C('E'), 7, C('E'), 7}, coCut);
    EXPECT_EQ(G->Cells(C('E'), 7), "=A1+$A$1") << "a moved formula reads the cells it read";
    EXPECT_EQ(G->FindCellName("Price"), (TGridCoord{C('E'), 7}));
    EXPECT_EQ(G->GetCellName(C('B'), 2), "");
}

// Cut and pasted cells move, through the clipboard as a person moves them: a formula reading a
// moved cell, or a range all of whose cells moved, reads them where they went, on any sheet; a
// moved formula reads the cells it read. One undo step takes the paste back, rewritten
// formulas included, and a second paste of the same cut is a copy.
TEST_F(SpreadGridTest, CutCellsMoveAndTheFormulasReadingThemFollow)
{
    TGridBinder binder(nullptr);
    auto other = MakeGrid();
    const TBoundSheets sheets(binder, {{G.get(), "Sheet1"}, {other.get(), "Sheet2"}});
    TGridOptions options = G->Options();
    options.Include(goEditing);
    G->SetOptions(options);
    TQuillGridUndoRedo undo(nullptr);
    G->SetUndoRedo(&undo);
    const auto detach = rtl::ScopeExit([this] { G->SetUndoRedo(nullptr); });
    G->SetCells(C('A'), 1, "5");
    G->SetCells(C('A'), 2, "7");
    G->SetCells(C('B'), 1, "=A1*2");
    G->SetCells(C('B'), 2, "=SUM(A1:A2)+SUM(A1:A3)+$A$1");
    other->SetCells(C('A'), 1, "=Sheet1!A1+A1");
    G->Recalc();
    const auto move = [this](TGridRect From, TGridRect To) {
        G->SetSelection(From);
        G->CutSelectionToClipboard();
        G->SetSelection(To);
        const TUndoSequence step(G->UndoRedo());
        G->PasteSelectionFromClipboard();
    };
    move({C('A'), 1, C('A'), 2}, {C('D'), 4, C('D'), 4});
    EXPECT_EQ(G->Cells(C('D'), 4), "5");
    EXPECT_EQ(G->Cells(C('B'), 1), "=D4*2");
    EXPECT_EQ(G->Shown(C('B'), 1), "10.00");
    EXPECT_EQ(G->Cells(C('B'), 2), "=SUM(D4:D5)+SUM(A1:A3)+$D$4") << "a range partly moved stays";
    EXPECT_EQ(other->Cells(C('A'), 1), "=Sheet1!D4+A1") << "only the references to the moved sheet";

    move({C('B'), 1, C('B'), 1}, {C('B'), 7, C('B'), 7});
    EXPECT_EQ(G->Cells(C('B'), 7), "=D4*2");
    EXPECT_EQ(G->Shown(C('B'), 7), "10.00");
    EXPECT_EQ(G->Cells(C('B'), 1), "");
    G->SetSelection({C('C'), 8, C('C'), 8});
    {
        const TUndoSequence step(G->UndoRedo());
        G->PasteSelectionFromClipboard();
    }
    EXPECT_EQ(G->Cells(C('C'), 8), "=E11*2") << "pasted again, the cut is a copy";

    undo.Undo();
    EXPECT_EQ(G->Cells(C('C'), 8), "");
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(G->Cells(C('B'), 7), "");
    EXPECT_EQ(G->Cells(C('B'), 1), "=D4*2");
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(G->Cells(C('A'), 1), "5");
    EXPECT_EQ(G->Cells(C('D'), 4), "");
    EXPECT_EQ(G->Cells(C('B'), 1), "=A1*2");
    EXPECT_EQ(G->Cells(C('B'), 2), "=SUM(A1:A2)+SUM(A1:A3)+$A$1");
}

// A value a workbook stored for a formula not computed here reaches a grid whose cells never
// held an object (plain cells, as a CSV file read leaves them) through a sheet's stream: there
// it stands for its formula, and the formula typed anew over it is computed.
TEST_F(SpreadGridTest, AStoredValueStreamedIntoAGridOfPlainCellsStandsUntilTypedOver)
{
    static constexpr const char* Unknown = "=NOSUCHFUNCTION(1)";
    G->SetCells(C('B'), 2, Unknown);
    G->KeepStoredResult(C('B'), 2, Variant(12.5));
    TMemoryStream stream;
    G->SaveFormulasToBinStream(stream);

    auto plain = MakeGrid();
    plain->SetCells(C('A'), 1, "7");
    plain->SetCells(C('C'), 3, "text");
    ASSERT_FALSE(plain->MayHoldCellObjects());
    stream.SetPosition(0);
    plain->LoadFromBinStream(stream);
    plain->Recalc();
    EXPECT_EQ(plain->Cells(C('B'), 2), Unknown);
    EXPECT_FALSE(plain->HasError(C('B'), 2));
    EXPECT_EQ(plain->CellValue(C('B'), 2).AsDouble(), 12.5);

    plain->SetCells(C('B'), 2, Unknown);
    plain->Recalc();
    EXPECT_TRUE(plain->HasError(C('B'), 2)) << "typed anew, the formula is computed";
}

// Copied cells give other programs what they need: the text form, which a paste into a sheet
// reads back, the formulas; the table form the results shown. One copied cell pasted into a
// larger selection fills every cell of it, each formula reading from its own row.
TEST_F(SpreadGridTest, CopiedFormulasGoAsTextAndTheirResultsAsATableAndFillASelection)
{
    TGridOptions options = G->Options();
    options.Include(goEditing);
    G->SetOptions(options);
    G->Navigation().SetAllowSmartClipboard(true);
    G->SetCells(C('A'), 1, "2");
    G->SetCells(C('A'), 2, "=A1*3");
    G->SetCells(C('A'), 3, "x, \"y\"");
    G->Recalc();
    G->SetSelection({C('A'), 1, C('A'), 3});
    G->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "2\r\n=A1*3\r\nx, \"y\"\r\n");
    const std::string html = Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("");
    EXPECT_NE(html.find("<td>6.00</td>"), std::string::npos) << html;
    EXPECT_EQ(html.find("A1*3"), std::string::npos) << html;

    TQuillGridUndoRedo undo(nullptr);
    G->SetUndoRedo(&undo);
    const auto detach = rtl::ScopeExit([this] { G->SetUndoRedo(nullptr); });
    G->SetSelection({C('A'), 2, C('A'), 2});
    G->CopySelectionToClipboard();
    G->SetSelection({C('B'), 2, C('B'), 4});
    {
        const TUndoSequence step(G->UndoRedo());
        G->PasteSelectionFromClipboard();
    }
    const auto filled = [this] {
        EXPECT_EQ(G->Cells(C('B'), 2), "=B1*3");
        EXPECT_EQ(G->Cells(C('B'), 3), "=B2*3");
        EXPECT_EQ(G->Cells(C('B'), 4), "=B3*3");
    };
    filled();
    undo.Undo();
    EXPECT_EQ(G->Cells(C('B'), 3), "");
    undo.Redo();
    filled();
}

// The floating footer shows the sheet's last row. What it shows follows a switch to formulas
// and an edit whose change reaches a formula there, as a whole repaint would show it; an edit
// that reaches none leaves it alone.
TEST_F(SpreadGridTest, TheFloatingFooterFollowsTheFormulasOfTheLastRow)
{
    const auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    auto* grid = new TEditedGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 380, 260);
    grid->SetColCount(4);
    grid->SetRowCount(6);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    grid->FloatingFooter().SetVisible(true);
    form->Show();
    grid->SetCells(C('A'), 1, "2");
    grid->SetCells(C('B'), 1, "5");
    grid->SetCells(C('A'), 5, "=A1*10");
    grid->SetCells(C('B'), 4, "=B1+1");
    grid->Recalc();
    TControl& strip = *grid->FooterPanel();
    const auto shown = [&] { return testsupport::ShownPixels(*form, strip); };
    struct {
        const char* Name;
        std::function<void()> Change;
        bool Changes;
    } steps[] = {
        {"formulas shown", [&] { grid->SetShowFormula(true); }, true},
        {"results shown again", [&] { grid->SetShowFormula(false); }, true},
        {"a cell the footer's formula reads edited", [&] { grid->Edit(C('A'), 1, "3"); }, true},
        {"a cell only a row above reads edited", [&] { grid->Edit(C('B'), 1, "6"); }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        const std::vector<std::uint32_t> before = shown();
        step.Change();
        const std::vector<std::uint32_t> after = shown();
        strip.Invalidate();
        EXPECT_EQ(after, shown()) << "the footer shows what a whole repaint of it shows";
        EXPECT_EQ(after != before, step.Changes);
    }
    EXPECT_EQ(grid->Shown(C('A'), 5), "30.00");
}

// Pasted rows are marked modified as in every grid, whether the block came from this sheet
// (its formulas shifted) or from another one (the sheet recalculated).
TEST_F(SpreadGridTest, PastedRowsAreMarkedModified)
{
    auto other = MakeGrid();
    for (TEditedGrid* grid : {G.get(), other.get()}) {
        TGridOptions options = grid->Options();
        options.Include(goEditing);
        grid->SetOptions(options);
        grid->Navigation().SetAllowFmtClipboard(true);
    }
    G->ShowModified().SetEnabled(true);
    G->SetCells(C('A'), 1, "2");
    G->SetCells(C('A'), 2, "=A1*3");
    other->SetCells(C('A'), 1, "4");
    other->SetCells(C('A'), 2, "=A1*5");
    struct {
        const char* Name;
        TEditedGrid* From;
        int ToRow;
    } cases[] = {
        {"copied within the sheet", G.get(), 5},
        {"copied from another sheet", other.get(), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        G->ClearModifiedRows();
        c.From->SetSelection({C('A'), 1, C('A'), 2});
        c.From->CopySelectionToClipboard();
        G->SetSelection({C('C'), c.ToRow, C('C'), c.ToRow});
        G->PasteSelectionFromClipboard();
        EXPECT_EQ(G->Cells(C('C'), c.ToRow), c.From->Cells(C('A'), 1));
        for (int r = 1; r < G->RowCount(); ++r)
            EXPECT_EQ(G->RowModified(r), r == c.ToRow || r == c.ToRow + 1) << "row " << r;
    }
}

// Cells taken while the grid showed another sheet: a cut formula pasted goes on reading that
// sheet's cells, even where a copy's would fall off the sheet; a copied one reads the cells as
// far from it. The cells at their origin here are others, whose formulas and names stay.
TEST_F(SpreadGridTest, CellsFromAnotherSheetPastedReadThatSheetWhenCut)
{
    G->SetCells(C('B'), 3, "=A1*2");
    G->SetCellName(C('B'), 3, "Here");
    G->SetClipSheet("'My Data'");
    G->SetGridCell(C('B'), 1, "=A1*A2+Sheet3!B2+SUM($A$1:B2)+LOG10(100)");
    G->PastedCells({C('B'), 3}, {C('B'), 1, C('B'), 1}, coCut);
    EXPECT_EQ(G->Cells(C('B'), 1), "='My Data'!A1*'My Data'!A2+Sheet3!B2+SUM('My Data'!$A$1:B2)+LOG10(100)");
    EXPECT_EQ(G->Cells(C('B'), 3), "=A1*2");
    EXPECT_EQ(G->GetCellName(C('B'), 3), "Here");
    EXPECT_EQ(G->GetCellName(C('B'), 1), "");
    G->SetGridCell(C('C'), 5, "=A1*2");
    G->PastedCells({C('B'), 3}, {C('C'), 5, C('C'), 5}, coCopy);
    EXPECT_EQ(G->Cells(C('C'), 5), "=B3*2");
}

// Cells cut on another sheet and pasted here move: the formulas of every sheet that read them,
// that sheet's own included, read them here, by this sheet's name; references to other cells
// and other sheets stay.
TEST_F(SpreadGridTest, CellsCutOnAnotherSheetAndPastedHereAreFollowedByTheirReaders)
{
    TGridBinder binder(nullptr);
    auto data = MakeGrid();
    auto third = MakeGrid();
    const TBoundSheets sheets(binder, {{data.get(), "My Data"}, {G.get(), "Sheet2"}, {third.get(), "Sheet3"}});
    // Data's A3:A4 were cut: the formulas there read the empty cells.
    data->SetCells(C('A'), 2, "1");
    data->SetCells(C('B'), 1, "=A3*2+SUM(A3:A4)+SUM(A2:A3)+A2");
    G->SetCells(C('A'), 1, "='My Data'!A3*2+A3");
    third->SetCells(C('A'), 1, "='My Data'!$A$4+Sheet2!A3");
    G->SetClipSheet("'My Data'");
    G->SetGridCell(C('C'), 5, "5");
    G->SetGridCell(C('C'), 6, "7");
    G->PastedCells({C('A'), 3}, {C('C'), 5, C('C'), 6}, coCut);
    EXPECT_EQ(data->Cells(C('B'), 1), "=Sheet2!C5*2+SUM(Sheet2!C5:C6)+SUM(A2:A3)+A2");
    EXPECT_EQ(G->Cells(C('A'), 1), "=Sheet2!C5*2+A3");
    EXPECT_EQ(third->Cells(C('A'), 1), "=Sheet2!$C$6+Sheet2!A3");
    TQuillSpreadGrid::RecalcTogether({data.get(), G.get(), third.get()});
    EXPECT_EQ(data->Shown(C('B'), 1), "24.00");
    EXPECT_EQ(G->Shown(C('A'), 1), "10.00");
    EXPECT_EQ(third->Shown(C('A'), 1), "7.00");
}

// A copied formula reads the cells as far from it on every sheet it names, this one, another
// one or the one it is pasted on; an absolute part stays. Structure changes of one sheet still
// move only the references to it.
TEST_F(SpreadGridTest, PastedAndMovedFormulasShiftTheirReferencesToEverySheet)
{
    TGridBinder binder(nullptr);
    auto other = MakeGrid();
    other->SetFixedCols(0);
    const TBoundSheets sheets(binder, {{G.get(), "Sheet1"}, {other.get(), "Sheet2"}});
    const std::string formula = "=Sheet2!A1+Sheet2!$B1+SUM(Sheet1!A1:B2)+A3";
    G->SetCells(C('A'), 1, formula);
    G->SetGridCell(C('C'), 2, formula);
    G->PastedCells({C('A'), 1}, {C('C'), 2, C('C'), 2}, coCopy);
    EXPECT_EQ(G->Cells(C('C'), 2), "=Sheet2!C2+Sheet2!$B2+SUM(Sheet1!C2:D3)+C4");
    G->MoveFormula({C('A'), 1}, {C('B'), 1});
    EXPECT_EQ(G->Cells(C('B'), 1), "=Sheet2!B1+Sheet2!$B1+SUM(Sheet1!B1:C2)+B3");
    other->InsertCols(0, 1);
    EXPECT_EQ(G->Cells(C('A'), 1), "=Sheet2!B1+Sheet2!$C1+SUM(Sheet1!A1:B2)+A3");
}

// A formula reading a cell in error is in error too, never a number made of its text.
TEST_F(SpreadGridTest, ErrorsPassToTheFormulasThatReadThem)
{
    G->Edit(C('A'), 1, "=1/0");
    G->Edit(C('B'), 1, "=A1+1");
    G->Edit(C('C'), 1, "=SUM(A1:A2)");
    EXPECT_EQ(G->GetCellState(C('B'), 1), 2);
    EXPECT_EQ(G->GetCellState(C('C'), 1), 2);
    G->Edit(C('A'), 1, "=2");
    EXPECT_EQ(G->Shown(C('B'), 1), "3.00");
    EXPECT_EQ(G->Shown(C('C'), 1), "2.00");
}

TEST_F(SpreadGridTest, ReferencesAcrossGridsRecalculateAndFollowStructureChanges)
{
    TGridBinder binder(nullptr);
    auto other = MakeGrid();
    const TBoundSheets sheets(binder, {{G.get(), "Sheet1"}, {other.get(), "Sheet2"}});
    G->Edit(C('A'), 1, "3");
    other->Edit(C('A'), 1, "=Sheet1!A1*2");
    EXPECT_EQ(other->Shown(C('A'), 1), "6.00");
    G->Edit(C('A'), 1, "4");
    EXPECT_EQ(other->Shown(C('A'), 1), "8.00");
    // Asked beforehand, a structure change names the grids whose formulas it would rewrite, and
    // rewrites nothing yet: rows put in above A1 move the other grid's reference, rows below it none.
    using TGrids = std::vector<TQuillSpreadGrid*>;
    EXPECT_EQ(spreadsheet::TFormulaRewriter(*G).GridsRewrittenBy(0, 1, 0, 2), TGrids{other.get()});
    EXPECT_EQ(spreadsheet::TFormulaRewriter(*G).GridsRewrittenBy(0, 2, 0, -1), TGrids{});
    EXPECT_EQ(spreadsheet::TFormulaRewriter(*G).GridsRewrittenBy(C('B'), 0, 1, 0), TGrids{});
    EXPECT_EQ(other->Cells(C('A'), 1), "=Sheet1!A1*2");
    G->InsertRows(1, 2);
    EXPECT_EQ(other->Cells(C('A'), 1), "=Sheet1!A3*2");
    EXPECT_EQ(other->Shown(C('A'), 1), "8.00");
    G->Edit(C('A'), 3, "1");
    EXPECT_EQ(other->Shown(C('A'), 1), "2.00");
    // A sheet that leaves the workbook takes its formulas' references along: nothing is
    // left naming a grid that may be destroyed before the other recalculates.
    other->SetBinder(nullptr);
    const TCellRefList& refs = G->CellRefList();
    for (int k = 0; k < refs.Count(); ++k) EXPECT_NE(refs.Entry(k).DstGrd, &other->SheetSource());
    G->SetBinder(nullptr);
}

// Plain values written in bulk on one sheet (a paste, a load, a clear) reach the formulas of
// another sheet that read them when the written sheet recalculates.
TEST_F(SpreadGridTest, BulkWritesReachFormulasOfOtherSheetsReadingPlainValues)
{
    struct TCase {
        const char* Name;
        std::function<void(TEditedGrid&)> Write;
        const char* Expected;
    };
    const TCase cases[] = {
        {"paste", [](TEditedGrid& g) { g.SetGridCell(C('A'), 1, "5"); g.AfterPasteCells(); }, "10.00"},
        {"cells changed", [](TEditedGrid& g) { g.SetGridCell(C('A'), 1, "7"); g.CellsChanged({0, 0, 3, 3}); }, "14.00"},
        {"clear", [](TEditedGrid& g) { g.ClearRect(C('A'), 1, C('A'), 1); }, "0.00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGridBinder binder(nullptr);
        auto reader = MakeGrid();
        auto read = MakeGrid();
        const TBoundSheets sheets(binder, {{reader.get(), "Sheet1"}, {read.get(), "Sheet2"}});
        read->Edit(C('A'), 1, "3");
        reader->Edit(C('A'), 1, "=Sheet2!A1*2");
        ASSERT_EQ(reader->Shown(C('A'), 1), "6.00");
        c.Write(*read);
        EXPECT_EQ(reader->Shown(C('A'), 1), c.Expected);
    }
}

// Counts the formulas that read TICK, which is 1.
class TTickLib : public TMathLib {
public:
    using TMathLib::TMathLib;
    bool HandlesConstant(const std::string& Constant) override { return Constant == "TICK"; }
    double GetConstant(const std::string&) override
    {
        ++Ticks;
        return 1;
    }
    int Ticks = 0;
};

// A workbook of many sheets is computed as one: each formula once, after the sheet it reads,
// whichever order the sheets come in; a sum over the whole of another sheet reads what that
// sheet holds. Then a sheet reading another can go before it, and the other after it.
TEST_F(SpreadGridTest, AWorkbookOfManySheetsComputesEachFormulaOnce)
{
    constexpr int Sheets = 400;
    TComponent owner(nullptr);
    auto* ticks = new TTickLib(&owner);
    auto* libs = new TLibBinder(&owner);
    libs->Libs().Add()->SetMathLib(ticks);
    TGridBinder binder(nullptr);
    std::vector<std::unique_ptr<TEditedGrid>> grids;
    const rtl::ScopeExit unbind([&] {
        for (auto& grid : grids)
            if (grid) grid->SetBinder(nullptr);
    });
    for (int k = 0; k < Sheets; ++k) {
        auto& grid = grids.emplace_back(MakeGrid());
        grid->SetAutoRecalc(false);
        grid->SetLibs(libs);
        TGridBinderItem* item = binder.Grids().Add();
        item->SetGrid(grid.get());
        item->SetName("S" + std::to_string(k));
        grid->SetBinder(&binder);
        // Each sheet reads the one after it; the last holds the number.
        grid->SetGridCell(C('A'), 1, k + 1 == Sheets ? "1" : "=S" + std::to_string(k + 1) + "!A1+TICK");
    }
    grids[1]->SetColCount(257);
    grids[1]->SetRowCount(65537);
    grids.front()->SetGridCell(C('B'), 1, "=SUM(S1!A1:IV65536)");
    grids.front()->RecalcBoundGrids();
    EXPECT_EQ(ticks->Ticks, Sheets - 1);
    EXPECT_EQ(grids.front()->Shown(C('A'), 1), std::to_string(Sheets) + ".00");
    EXPECT_EQ(grids.front()->Shown(C('B'), 1), std::to_string(Sheets - 1) + ".00");
    // A change reaches the sheets that read it, each once.
    ticks->Ticks = 0;
    grids.back()->SetAutoRecalc(true);
    grids.back()->Edit(C('A'), 1, "2");
    EXPECT_EQ(ticks->Ticks, Sheets - 1);
    EXPECT_EQ(grids.front()->Shown(C('A'), 1), std::to_string(Sheets + 1) + ".00");
    // A sheet that goes takes what the others kept of it along.
    grids[Sheets / 2]->SetBinder(nullptr);
    binder.Grids().Delete(Sheets / 2);
    grids[Sheets / 2].reset();
    grids.front()->RecalcBoundGrids();
    EXPECT_EQ(grids.front()->GetCellState(C('A'), 1), 2);
}

// A grid whose name is no plain word is named in single quotes, and one with spaces also
// without them: such references read, follow changes and structure changes of that grid,
// and stay as they were written.
TEST_F(SpreadGridTest, GridsNamedInQuotesAreReadFollowedAndRewritten)
{
    TGridBinder binder(nullptr);
    auto other = MakeGrid();
    auto third = MakeGrid();
    const std::pair<TQuillSpreadGrid*, const char*> named[] = {
        {G.get(), "Sheet1"}, {other.get(), "My-Sheet"}, {other.get(), "Q1data"}, {other.get(), "Donn\xC3\xA9" "es"},
        {third.get(), "\xD0\x9B\xD0\xB8\xD1\x81\xD1\x82"}, {third.get(), "It's"}};
    for (auto [grid, name] : named) {
        TGridBinderItem* item = binder.Grids().Add();
        item->SetGrid(grid);
        item->SetName(name);
    }
    for (TQuillSpreadGrid* grid : {static_cast<TQuillSpreadGrid*>(G.get()), static_cast<TQuillSpreadGrid*>(other.get()),
                                   static_cast<TQuillSpreadGrid*>(third.get())})
        grid->SetBinder(&binder);
    other->Edit(C('A'), 1, "2");
    other->Edit(C('A'), 2, "3");
    third->Edit(C('B'), 1, "5");
    struct TCase {
        const char* Formula;
        const char* Shown;
    };
    const TCase cases[] = {
        {"='My-Sheet'!A1*10", "20.00"},
        {"='Q1 data'!A1+Q1 data!A2", "5.00"},
        {"=SUM('My-Sheet'!A1:A2)", "5.00"},
        {"='Donn\xC3\xA9" "es'!A2+Donn\xC3\xA9" "es!A1", "5.00"},
        {"='\xD0\x9B\xD0\xB8\xD1\x81\xD1\x82'!B1", "5.00"},
        {"='It''s'!B1*2", "10.00"},
        {"=MATCH(\">2\";'My-Sheet'!A1:A2)", "2.00"},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        G->Edit(C('A'), static_cast<int>(k) + 1, cases[k].Formula);
        EXPECT_EQ(G->Shown(C('A'), static_cast<int>(k) + 1), cases[k].Shown) << cases[k].Formula;
    }
    // A change in the named grid reaches the formulas that name it, however they name it.
    other->Edit(C('A'), 1, "12");
    EXPECT_EQ(G->Shown(C('A'), 1), "120.00");
    EXPECT_EQ(G->Shown(C('A'), 2), "15.00");
    EXPECT_EQ(G->Shown(C('A'), 3), "15.00");
    EXPECT_EQ(G->Shown(C('A'), 4), "15.00");
    // A column inserted before the cells named shifts the references and keeps their names as written.
    other->InsertCols(C('A'), 1);
    EXPECT_EQ(G->Cells(C('A'), 1), "='My-Sheet'!B1*10");
    EXPECT_EQ(G->Cells(C('A'), 2), "='Q1 data'!B1+Q1 data!B2");
    EXPECT_EQ(G->Cells(C('A'), 4), "='Donn\xC3\xA9" "es'!B2+Donn\xC3\xA9" "es!B1");
    EXPECT_EQ(G->Shown(C('A'), 2), "15.00");
    // A quoted name no grid carries is the grid reference error.
    Errors.clear();
    G->Edit(C('B'), 1, "='No such'!A1");
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors.front().Code, 6);
    // The named cells deleted, each such reference is the invalid cell reference.
    Errors.clear();
    other->RemoveCols(C('B'), 1);
    EXPECT_EQ(G->Cells(C('A'), 1), "='My-Sheet'!#REF!*10");
    EXPECT_EQ(G->Cells(C('A'), 2), "='Q1 data'!#REF!+Q1 data!#REF!");
    // The sheet is there: the hint names no sheet as deleted.
    EXPECT_EQ(G->ErrorHint(C('A'), 1), "#REF! Invalid cell reference: the formula names deleted cells or a deleted sheet");
    for (const int row : {1, 2})
        EXPECT_TRUE(std::any_of(Errors.begin(), Errors.end(), [&](const Reported& e) {
            return e.Col == C('A') && e.Row == row && e.Code == 4;
        })) << row;
    for (TQuillSpreadGrid* grid : {static_cast<TQuillSpreadGrid*>(G.get()), static_cast<TQuillSpreadGrid*>(other.get()),
                                   static_cast<TQuillSpreadGrid*>(third.get())})
        grid->SetBinder(nullptr);
}

// A text typed after an apostrophe stays a text: it shows without the apostrophe, formulas
// read it as that text and never as a number or a formula, and files keep the apostrophe.
TEST_F(SpreadGridTest, AnApostropheMakesWhatFollowsAText)
{
    G->Edit(C('A'), 1, "'123");
    G->Edit(C('A'), 2, "'=1+2");
    G->Edit(C('A'), 3, "5");
    G->Edit(C('B'), 1, "=A1");
    G->Edit(C('B'), 2, "=COUNT(A1:A3)");
    G->Edit(C('B'), 3, "=SUM(A1:A3)");
    EXPECT_EQ(G->Shown(C('A'), 1), "123");
    EXPECT_EQ(G->GetFormattedCell(C('A'), 1), "123");
    EXPECT_EQ(G->Shown(C('A'), 2), "=1+2");
    EXPECT_FALSE(G->HasFormula(C('A'), 2));
    EXPECT_EQ(G->CellValue(C('B'), 1).VarType(), varString);
    EXPECT_EQ(G->Shown(C('B'), 1), "123");
    EXPECT_EQ(G->Shown(C('B'), 2), "1.00");
    EXPECT_EQ(G->Shown(C('B'), 3), "5.00");
    EXPECT_EQ(G->Saved(C('A'), 1), "'123");
}

// The counts count what cells hold: a cell in error is something and no number, so COUNT leaves
// it out and COUNTA counts it, where a sum of the same cells fails with the cell's error.
TEST_F(SpreadGridTest, CountsTakeCellsInErrorAsTheyShow)
{
    G->SetErrorDisplay(edErrorText);
    G->Edit(C('A'), 1, "1");
    G->Edit(C('A'), 2, "=1/0");
    G->Edit(C('A'), 3, "abc");
    G->Edit(C('A'), 5, "5");
    const std::pair<const char*, const char*> cases[] = {
        {"=COUNT(A1:A5)", "2.00"}, {"=COUNTA(A1:A5)", "4.00"}, {"=COUNTBLANK(A1:A5)", "1.00"},
        {"=COUNT(A1:A5)+1", "3.00"}, {"=SUM(A1:A5)", "Error"}, {"=CONCATENATE(A1:A2)", "Error"}};
    for (const auto& [formula, shown] : cases) {
        G->Edit(C('B'), 1, formula);
        EXPECT_EQ(G->Shown(C('B'), 1), shown) << formula;
    }
}

TEST_F(SpreadGridTest, HeadersAndCellNames)
{
    auto g = std::make_unique<TEditedGrid>();
    g->SetColCount(4);
    g->SetRowCount(4);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    EXPECT_EQ(g->Cells(1, 0) + g->Cells(2, 0) + g->Cells(3, 0), "ABC");
    EXPECT_EQ(g->Cells(0, 1) + g->Cells(0, 2) + g->Cells(0, 3), "123");
    EXPECT_EQ(g->Cells(0, 0), "");
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    g->GetCellAlignment(1, 0, h, v);
    EXPECT_EQ(h, taCenter);
    g->SetCellNameMode(nmRC);
    EXPECT_EQ(g->Cells(3, 0), "3");
    EXPECT_EQ(g->CellToName(1 + 27, 1), "R1C28");
    g->SetCellNameMode(nmA1);
    EXPECT_EQ(g->CellToName(1 + 27, 1), "AB1");
    EXPECT_EQ(g->NameToCell("ab1"), (TGridCoord{28, 1}));
    EXPECT_EQ(g->NameToCell("ABCD1").X, -1);
    g->SetColCount(29);
    EXPECT_EQ(g->Cells(27, 0), "AA");
    g->SetAutoHeaders(false);
    EXPECT_EQ(g->Cells(1, 0), "");
    EXPECT_EQ(g->Cells(0, 1), "");

    G->Edit(2, 3, "7");
    G->SetCellName(2, 3, "Total");
    EXPECT_EQ(G->FindCellName("total"), (TGridCoord{2, 3}));
    G->Edit(C('A'), 1, "=TOTAL*2");
    EXPECT_EQ(G->Shown(C('A'), 1), "14.00");
    // A named cell holding a text, typed or computed, reads as 0; one in error passes it on.
    G->Edit(C('D'), 1, "words");
    G->SetCellName(C('D'), 1, "Label");
    G->Edit(C('D'), 2, "=CONCATENATE(\"a\";\"b\")");
    G->SetCellName(C('D'), 2, "Joined");
    G->Edit(C('D'), 3, "=1/0");
    G->SetCellName(C('D'), 3, "Broken");
    G->Edit(C('A'), 2, "=LABEL+1");
    G->Edit(C('A'), 3, "=JOINED*2+3");
    G->Edit(C('A'), 4, "=BROKEN+1");
    EXPECT_EQ(G->Shown(C('A'), 2), "1.00");
    EXPECT_EQ(G->Shown(C('A'), 3), "3.00");
    EXPECT_TRUE(G->HasError(C('A'), 4)) << G->Shown(C('A'), 4);
    G->Edit(2, 3, "8");
    EXPECT_EQ(G->Shown(C('A'), 1), "16.00");
    G->InsertRows(3, 1);
    EXPECT_EQ(G->FindCellName("Total"), (TGridCoord{2, 4}));
    EXPECT_EQ(G->GetCellName(2, 4), "Total");
    G->SetCellName(2, 4, "Sum");
    EXPECT_EQ(G->FindCellName("total").X, -1);
    G->RemoveRows(4, 1);
    EXPECT_EQ(G->FindCellName("Sum").X, 0xFFFF);
}

TEST_F(SpreadGridTest, FunctionHintsFollowTheTypedArgument)
{
    G->SetEditHint(true);
    G->ShowEditHint("=CHOOSE(", {0, 0}, 8);
    EXPECT_NE(G->EditHintText().find("<b>Selector</b>"), std::string::npos);
    G->ShowEditHint("=EQ(1;2", {0, 0}, 7);
    EXPECT_NE(G->EditHintText().find("<b>Value 2: Double</b>"), std::string::npos);
    G->ShowEditHint("=EQ(1)+2", {0, 0}, 8);
    EXPECT_EQ(G->EditHintText(), "");
    G->ShowEditHint("=SUM(A1;B", {0, 0}, 9);
    EXPECT_EQ(G->EditHintText(), "");
    EXPECT_EQ(G->GetFunctionHint("LT", 1).find("Lt(Value 1; <b>"), 0u);
    EXPECT_EQ(G->SetCellSelectMode(true), true);
    G->SetFormulaCellClick(false);
    EXPECT_EQ(G->SetCellSelectMode(true), false);
}

// The error a formula met goes with the formula: a plain value written back over it, as Undo
// writes a cell, shows no error mark under its text and reports no error for its hint.
TEST_F(SpreadGridTest, AFormulasErrorGoesWhenAPlainValueReplacesIt)
{
    for (const char* formula : {"=B2*2", "=1/0"}) {
        SCOPED_TRACE(formula);
        G->Edit(C('B'), 2, formula);
        int pos = 0, len = 0;
        G->GetMarker(C('B'), 2, pos, len);
        ASSERT_GT(len, 0) << "the formula's error has no mark";
        ASSERT_NE(G->CellErrorKind(C('B'), 2), 0);
        G->SetCellEx(C('B'), 2, "3.5");
        G->GetMarker(C('B'), 2, pos, len);
        EXPECT_EQ(len, 0) << "the mark outlived its formula";
        EXPECT_EQ(G->CellErrorKind(C('B'), 2), 0);
        EXPECT_FALSE(G->HasError(C('B'), 2));
    }
}

// A click on another cell while B2 is edited names that cell in the formula only where an
// operand may follow; on a plain value, or a formula that ends in an operand, the click ends
// the edit as usual: the text typed goes into B2 unchanged and the cell clicked is current.
// The click-to-name mode left on by an earlier formula changes nothing of that.
TEST_F(SpreadGridTest, AClickWhileEditingNamesTheCellOnlyWhereAnOperandMayFollow)
{
    const struct {
        const char* Typed;
        TShiftState Shift;
        const char* InB2;
        bool StillEditing;
    } cases[] = {
        {"=", {}, "=C4", true},
        {"=A1+", {ssShift}, "=A1+C4", true},
        {"=SUM(A1;", {}, "=SUM(A1;C4", true},
        {"=A1", {}, "=A1", false},
        {"1", {ssShift}, "1", false},
        {"1", {}, "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        TEditingOnB2 sheet;
        TForm& form = sheet.Form;
        TEditedGrid* grid = sheet.Grid;
        backend::input::TypeText(form, c.Typed);
        grid->SetCellSelectMode(true);
        const TRect target = grid->CellRect(C('C'), 4);
        const TPoint at{(target.Left + target.Right) / 2, (target.Top + target.Bottom) / 2};
        backend::input::HandleMouseDown(*grid, at, 0, c.Shift);
        backend::input::HandleMouseUp(*grid, at, 0, c.Shift);
        TQuillInplaceEdit* editor = grid->NormalEdit();
        const bool editing = editor && editor->Visible();
        EXPECT_EQ(editing, c.StillEditing);
        EXPECT_EQ(editing ? editor->Text() : grid->Cells(C('B'), 2), c.InB2);
        if (!c.StillEditing) { EXPECT_EQ(grid->Row(), 4) << "the click did not reach the cell"; }
    }
    backend::input::Pump();
}

// Pointing while a formula is typed into B2: a press names its cell, a drag stretches the name
// to a range and one Ctrl+Z takes the whole gesture back like typed text (a second puts it
// back); a press while the text still ends in the name a press put there renames it. A click
// that ends the entry keeps it as Enter would, though the pointing wrote the cell meanwhile.
TEST_F(SpreadGridTest, PointingNamesReplacesAndStretchesTheCellAndEndingTheEntryKeepsIt)
{
    TEditingOnB2 sheet;
    TForm& form = sheet.Form;
    TEditedGrid* grid = sheet.Grid;
    const auto at = [&](int ACol, int ARow) {
        const TRect r = grid->CellRect(ACol, ARow);
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    };
    const auto click = [&](int ACol, int ARow) {
        backend::input::HandleMouseDown(*grid, at(ACol, ARow));
        backend::input::HandleMouseUp(*grid, at(ACol, ARow));
    };
    const auto editorText = [&] {
        TQuillInplaceEdit* editor = grid->NormalEdit();
        return editor && editor->Visible() ? editor->Text() : std::string("<closed>");
    };
    backend::input::TypeText(form, "=SUM(");
    backend::input::HandleMouseDown(*grid, at(C('C'), 4));
    backend::input::HandleMouseMove(*grid, at(C('C'), 5), {ssLeft});
    backend::input::HandleMouseMove(*grid, at(C('D'), 6), {ssLeft});
    backend::input::HandleMouseUp(*grid, at(C('D'), 6));
    EXPECT_EQ(editorText(), "=SUM(C4:D6");
    backend::input::PressKey(form, 'Z', {ssCtrl});
    EXPECT_EQ(editorText(), "=SUM(") << "Ctrl+Z after the drag";
    backend::input::PressKey(form, 'Z', {ssCtrl});
    EXPECT_EQ(editorText(), "=SUM(C4:D6");
    click(C('E'), 3);
    EXPECT_EQ(editorText(), "=SUM(E3") << "a second press replaces the name the first put";
    backend::input::HandleMouseMove(*grid, at(C('E'), 7), {});
    EXPECT_EQ(editorText(), "=SUM(E3") << "a move without the button stretches nothing";
    backend::input::TypeText(form, ")");
    click(C('C'), 7);
    EXPECT_EQ(editorText(), "<closed>");
    EXPECT_EQ(grid->Cells(C('B'), 2), "=SUM(E3)") << "the click that ended the entry lost it";
    EXPECT_EQ(grid->Row(), 7);
    backend::input::Pump();
}

// A recalculated cell gives what the evaluator gives for the same text at the same
// place: the value, whether it failed and the error reported, whichever way the
// grid computes it. The cases hold the arithmetic a grid computes without reading
// the text again, what it must leave to the evaluator, and what fails.
TEST_F(SpreadGridTest, RecalculatedFormulasComputeAsTheEvaluatorDoes)
{
    const int col = C('D');
    G->SetCells(C('A'), 1, "3");
    G->SetCells(C('A'), 2, "abc");
    G->SetCells(C('A'), 4, "=1/0");
    G->SetCells(C('A'), 5, "1E300");
    G->SetCells(C('A'), 6, "2.5");
    G->SetCells(C('A'), 7, "-4");
    G->SetCells(C('B'), 1, "=A1+1");
    const char* const cases[] = {
        "1+2*3", "2^3^2", "-2^2", "2*-3^2", "(1+2)*-(3)", "7%2", "-7%2", "7%0.5", "1/0", "0^-1", "0^0",
        "A1*2", "$A$1+a1", "A$1-$A1", " A 1 + 1 ", "B1*B1", "A2+1", "A3+1", "A4+1", "A5*A5", "A6*2", "A7^0.5",
        "A1/A3", "2^-A1", "A1%A3", "1.5+1", "1.5.3+1", "A1.5", "1+", "1)", "((1)", "Z99+1", "AAA1+1",
        "A1(2)", "1E3+1", "+1", "--1", "1--1", "1+-A1", "\"x\"", "SUM(A1:A2)", "1/3*3", "0.1+0.2",
        "((((((((1))))))))", "99999999999999999999*10",
    };
    for (const char* formula : cases) {
        const std::string text = formula;
        TGridFormula& f = G->GridFormula();
        f.SetCol(C('H'));
        f.SetRow(11);
        f.SetExpression(text);
        Errors.clear();
        Variant want;
        const bool wantOk = f.Calc(want);
        const int wantCode = Errors.empty() ? 0 : Errors.front().Code;
        for (const bool full : {false, true}) {
            Errors.clear();
            G->SetGridCell(col, 1, "");
            if (full) {
                G->SetGridCell(col, 1, "=" + text);
                G->Recalc();
            } else {
                G->SetCells(col, 1, "=" + text);
            }
            const std::string where = text + (full ? " (full recalculation)" : " (one change)");
            int gotCode = 0;
            for (const Reported& e : Errors)
                if (e.Col == col && e.Row == 1 && gotCode == 0) gotCode = e.Code;
            EXPECT_EQ(gotCode, wantCode) << where;
            if (text.empty()) continue;
            EXPECT_EQ(G->GetCellState(col, 1) == 2, !wantOk || wantCode != 0) << where;
            if (!wantOk) continue;
            const Variant got = G->CalculatedValue(col, 1);
            ASSERT_EQ(got.VarType(), want.VarType()) << where;
            if (want.VarType() == varString)
                EXPECT_EQ(got.AsString(), want.AsString()) << where;
            else
                EXPECT_EQ(got.AsDouble(), want.AsDouble()) << where;
        }
    }
}

// The dependencies and the computation kept for a cell follow its text, the
// naming and the separators, never an earlier text.
TEST_F(SpreadGridTest, WhatIsKeptOfAFormulaFollowsItsTextNamingAndSeparators)
{
    G->SetCells(C('A'), 1, "3");
    G->SetCells(C('A'), 2, "5");
    G->SetCells(C('B'), 1, "=A1*2");
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 6);
    // Written behind the grid's back: the next recalculation reads the new text.
    G->SetGridCell(C('B'), 1, "=A2*2");
    G->Recalc();
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 10);
    G->Edit(C('A'), 2, "6");
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 12);
    G->Edit(C('A'), 1, "100");
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 12);

    // One fixed column less: the same text names the cell one column to the left.
    G->SetFixedCols(0);
    G->SetGridCell(0, 2, "7");
    G->Recalc();
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 14);
    G->Edit(0, 2, "8");
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 16);
    G->SetFixedCols(1);

    // R1C1 naming reads the same text as a name of another kind.
    G->SetGridCell(C('B'), 1, "=R2C1*2");
    G->SetCellNameMode(nmRC);
    G->Recalc();
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 12);
    G->SetCellNameMode(nmA1);

    // With "," as the decimal separator "1.5" is no number of one and a half.
    G->SetGridCell(C('B'), 1, "=1.5*2");
    G->Recalc();
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 3);
    TFormatSettings& settings = FormatSettings();
    const TFormatSettings saved = settings;
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    G->Recalc();
    const double withComma = G->CalculatedValue(C('B'), 1).AsDouble();
    settings = saved;
    EXPECT_EQ(withComma, 30);

    // A word that was no name becomes one: the formula reads the named cell.
    G->SetGridCell(C('B'), 1, "=TOTAL*2");
    G->Recalc();
    EXPECT_EQ(G->GetCellState(C('B'), 1), 2);
    G->SetCellName(C('A'), 2, "Total");
    G->Recalc();
    EXPECT_EQ(G->GetCellState(C('B'), 1), 1);
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 12);

    // A custom function assigned later is called by the formula that named it before.
    G->SetGridCell(C('B'), 1, "=TWICE(A2)+1");
    G->Recalc();
    EXPECT_EQ(G->GetCellState(C('B'), 1), 2);
    G->OnIsCustomFunction() = [](TGridFormula*, std::string& func, bool& match) { match = func == "TWICE"; };
    G->OnCalcCustomFunction() = [](TGridFormula*, std::string&, double& param) { param *= 2; };
    G->Recalc();
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 13);
    G->OnIsCustomFunction() = nullptr;
    G->Recalc();
    EXPECT_EQ(G->GetCellState(C('B'), 1), 2);
}

// A result changed by an event is what the formulas computed after the event read.
TEST_F(SpreadGridTest, AResultChangedByAnEventIsReadByTheFormulasComputedAfterIt)
{
    G->SetCells(C('A'), 1, "1");
    G->SetCells(C('B'), 1, "=A1+1");
    constexpr int Readers = 3;
    for (int k = 1; k <= Readers; ++k) G->SetCells(C('D'), k, "=B1*" + std::to_string(10 * k));
    // The reader written last is computed first.
    G->SetCells(C('C'), 1, "=Z99+B1");
    std::vector<bool> before(Readers + 1, false);
    bool changed = false;
    G->OnFormulaErrorInfo = [&](TObject*, int ACol, int ARow, int, int, int, const std::string&) {
        if (ACol != C('C') || ARow != 1 || changed) return;
        changed = true;
        for (int k = 1; k <= Readers; ++k) before[k] = G->CalculatedValue(C('D'), k).AsDouble() == 30 * k;
        G->StoreCellValue(C('B'), 1, Variant(50.0));
    };
    G->Edit(C('A'), 1, "2");
    ASSERT_TRUE(changed);
    for (int k = 1; k <= Readers; ++k)
        EXPECT_EQ(G->CalculatedValue(C('D'), k).AsDouble(), (before[k] ? 3 : 50) * 10 * k) << "D" << k;
    EXPECT_TRUE(std::find(before.begin() + 1, before.end(), false) != before.end());
}

// A formula stored wide-encoded is one formula to every part of the grid: its
// references count as soon as it is written, and recalculations reuse what reading it found.
TEST_F(SpreadGridTest, AWideEncodedFormulaIsReadOnceAndFollowsItsInputs)
{
    G->SetCells(C('A'), 1, "4");
    G->SetCells(C('B'), 1, EncodeWideCellText(u"=A1*2"));
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 8);
    G->Edit(C('A'), 1, "5");
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 10);

    // The evaluator is handed a formula's text only when it reads the formula anew.
    G->Recalc();
    G->GridFormula().SetExpression("unread");
    G->Recalc();
    G->Recalc();
    EXPECT_EQ(G->GridFormula().Expression(), "unread");
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 10);

    // A wide-encoded text read by a formula comes out as the text it encodes.
    G->SetCells(C('A'), 2, EncodeWideCellText(u"Z\u00FCrich \u4E2D"));
    G->SetCells(C('B'), 2, "=A2");
    G->Recalc();
    EXPECT_EQ(G->CellValue(C('B'), 2).AsString(), "Z\xC3\xBCrich \xE4\xB8\xAD");
}

// A recalculation reads the formulas the grid holds now, however they were written.
TEST_F(SpreadGridTest, RecalculationFollowsFormulasWrittenBehindTheGridsBack)
{
    G->SetCells(C('A'), 1, "1");
    G->SetCells(C('B'), 1, "=A1+1");
    G->SetCells(C('B'), 2, "=B1+1");
    G->Recalc();
    G->Recalc();
    struct Step {
        const char* What;
        int Col, Row;
        const char* Text;
        int Input;
        int ValueCol, ValueRow;
        double Expected;
    };
    const Step steps[] = {
        {"a formula becomes a number", C('B'), 2, "7", 5, C('B'), 2, 7},
        {"a number becomes a formula", C('C'), 1, "=B1*10", 2, C('C'), 1, 30},
        {"the same formula in another cell", C('C'), 2, "=B1*10", 3, C('C'), 2, 40},
        {"another formula in the same cell", C('C'), 2, "=A1*100", 4, C('C'), 2, 400},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        G->SetGridCell(step.Col, step.Row, step.Text);
        if (step.Col == C('C') && step.Row == 2) G->SetGridCell(C('C'), 1, "");
        G->Recalc();
        G->Edit(C('A'), 1, std::to_string(step.Input));
        EXPECT_EQ(G->CellValue(step.ValueCol, step.ValueRow).AsDouble(), step.Expected);
        EXPECT_EQ(G->CellValue(C('B'), 1).AsDouble(), step.Input + 1);
    }
    EXPECT_EQ(G->Cells(C('B'), 2), "7");
}

// Formulas reading one input each read it anew once an event ran: an event that
// changes the input is seen by every formula computed after it.
TEST_F(SpreadGridTest, AnEventChangingAnInputIsSeenByTheFormulasComputedAfterIt)
{
    for (const bool formatEvent : {false, true}) {
        SCOPED_TRACE(formatEvent ? "format event" : "error event");
        G = MakeGrid();
        G->SetCells(C('A'), 1, "1");
        constexpr int Fan = 6;
        // The formulas reading the input: the first half in column B, the rest in column D, and
        // between them, in column C, the formula whose event writes the input.
        const auto reader = [](int k) { return TGridCoord{k <= Fan / 2 ? C('B') : C('D'), k}; };
        for (int k = 1; k <= Fan; ++k) G->SetCells(reader(k).X, reader(k).Y, "=A1+" + std::to_string(k));
        G->SetCells(C('C'), 1, formatEvent ? "=A1*0" : "=Z99+A1");
        std::vector<bool> before(Fan + 1, false);
        auto changeInput = [&](int ACol, int ARow) {
            if (ACol != C('C') || ARow != 1 || G->Cells(C('A'), 1) == "100") return;
            // Which formulas this computation reached already.
            for (int k = 1; k <= Fan; ++k) before[k] = G->CalculatedValue(reader(k).X, reader(k).Y).AsDouble() == 2 + k;
            G->SetGridCell(C('A'), 1, "100");
        };
        if (formatEvent)
            G->OnCellFormat = [&](TObject*, int ACol, int ARow, std::string&, bool&) { changeInput(ACol, ARow); };
        else
            G->OnFormulaErrorInfo = [&](TObject*, int ACol, int ARow, int, int, int, const std::string&) {
                changeInput(ACol, ARow);
            };
        G->Edit(C('A'), 1, "2");
        ASSERT_EQ(G->Cells(C('A'), 1), "100");
        for (int k = 1; k <= Fan; ++k)
            EXPECT_EQ(G->CalculatedValue(reader(k).X, reader(k).Y).AsDouble(), (before[k] ? 2 : 100) + k) << k;
        // Some were computed before the event and some after.
        EXPECT_TRUE(std::find(before.begin() + 1, before.end(), false) != before.end());
        EXPECT_TRUE(std::find(before.begin() + 1, before.end(), true) != before.end());
    }
}

// An error event may write another formula into the grid while one is computed:
// the running computation carries on with its own formula and reports its own cell.
TEST_F(SpreadGridTest, AnEventStartingAComputationLeavesTheRunningOneIntact)
{
    G->SetCells(C('A'), 1, "2");
    bool written = false;
    G->OnFormulaErrorInfo = [&](TObject*, int ACol, int ARow, int ErrType, int, int, const std::string&) {
        Errors.push_back({ACol, ARow, ErrType});
        if (written) return;
        written = true;
        G->SetCells(C('C'), 1, "=A1*10+1/0");
    };
    Errors.clear();
    G->SetCells(C('B'), 1, "=Z99+A1*(3+SUM(A1;A1))");
    EXPECT_EQ(G->CalculatedValue(C('C'), 1).AsDouble(), 0);
    EXPECT_EQ(G->GetCellState(C('C'), 1), 2);
    ASSERT_GE(Errors.size(), 2u);
    EXPECT_EQ(Errors[0].Col, C('B'));
    EXPECT_EQ(Errors[0].Code, feInvalidCellReference);
    EXPECT_EQ(Errors[1].Col, C('C'));
    EXPECT_EQ(Errors[1].Code, feDivisionByZero);
    // The running formula went on past its bad reference: 2 * (3 + 4).
    EXPECT_EQ(G->CalculatedValue(C('B'), 1).AsDouble(), 14);
}

// Columns past ZZ are named with three letters and read back alike, in names,
// formulas and references shifted by a structure change.
TEST_F(SpreadGridTest, ColumnsPastZZAreWrittenAndReadAlike)
{
    for (const int offset : {0, 25, 26, 701, 702, 703, 728, 18277}) {
        const std::string name = G->CellToName(1 + offset, 1);
        EXPECT_EQ(G->NameToCell(name), (TGridCoord{1 + offset, 1})) << name;
    }
    EXPECT_EQ(G->CellToName(1 + 702, 1), "AAA1");
    G->SetColCount(1 + 705);
    G->Edit(1 + 702, 1, "5");
    G->Edit(C('A'), 2, "=AAA1*2+LOG10(100)");
    EXPECT_EQ(G->Shown(C('A'), 2), "12.00");
    G->Edit(1 + 701, 2, "=ZZ1+1");
    G->InsertCols(1 + 700, 1);
    EXPECT_EQ(G->Cells(1 + 702, 2), "=AAA1+1");
    EXPECT_EQ(G->Cells(C('A'), 2), "=AAB1*2+LOG10(100)");
    G->Edit(1 + 703, 1, "6");
    EXPECT_EQ(G->Shown(C('A'), 2), "14.00");
}

// Every error is the cell's error state and its events: a text the grammar does not
// read, an error read from another cell, a cell reading itself.
TEST_F(SpreadGridTest, ErrorsShowAsErrorsWhateverTheyComeFrom)
{
    G->SetErrorDisplay(edErrorText);
    G->Edit(C('A'), 1, "10");
    G->Edit(C('A'), 2, "=A1*2");
    const struct {
        const char* Formula;
        int Code;
    } cases[] = {
        {"=A1/0", 2},          {"=A2+", 11},   {"=\"x\"&A2", 14},     {"=A2)", 14},
        {"=CONCATENATE(B1;\"x\")", 0}, {"=SUM(B1:B3)", 8}, {"=AVERAGE(B1:B3)", 8}, {"=B3+1", 8},
    };
    G->Edit(C('B'), 1, "=1/0");
    for (const auto& c : cases) {
        Errors.clear();
        G->Edit(C('B'), 3, c.Formula);
        EXPECT_EQ(G->GetCellState(C('B'), 3), 2) << c.Formula;
        EXPECT_EQ(G->Shown(C('B'), 3), "Error") << c.Formula;
        ASSERT_FALSE(Errors.empty()) << c.Formula;
        if (c.Code) {
            EXPECT_EQ(Errors.front().Code, c.Code) << c.Formula;
        }
    }
}

// A range is one dependency however many cells it covers: a change inside it
// recalculates its readers, a change beside it nothing.
TEST_F(SpreadGridTest, ARangeIsOneDependencyFoundByAnyOfItsCells)
{
    G->SetRowCount(70000);
    G->SetAutoRecalc(false);
    for (int r = 1; r <= 65535; ++r) G->SetGridCell(C('A'), r, "1");
    for (int r = 1; r <= 20; ++r) G->SetGridCell(C('B'), r, "=SUM(A1:A65535)*2");
    G->SetGridCell(C('C'), 1, "=SUM(A2:A3)");
    G->SetAutoRecalc(true);
    G->Recalc();
    EXPECT_EQ(G->Shown(C('B'), 20), "131070.00");
    EXPECT_LT(G->CellRefList().Count(), 1000);
    int evaluated = 0;
    G->OnCellFormat = [&](TObject*, int, int, std::string&, bool&) { ++evaluated; };
    G->Edit(C('A'), 3, "2");
    EXPECT_EQ(evaluated, 21);
    evaluated = 0;
    G->Edit(C('A'), 65536, "2");
    EXPECT_EQ(evaluated, 0);
    G->Edit(C('A'), 65535, "3");
    EXPECT_EQ(evaluated, 20);
    G->OnCellFormat = nullptr;
    EXPECT_EQ(G->Shown(C('B'), 1), "131076.00");
    EXPECT_EQ(G->Shown(C('C'), 1), "3.00");
}

// Formulas over the same range computed in one pass share its value: each still follows every
// change of the range, a cell computed in the same pass included, reports the range's errors
// itself, and a formula inside the range is still circular.
TEST_F(SpreadGridTest, FormulasOverOneRangeShareItsValueAndFollowEveryChange)
{
    G->SetCells(C('A'), 1, "1");
    G->SetCells(C('A'), 2, "=A1*10");
    G->SetCells(C('A'), 3, "x");
    for (int r = 1; r <= 4; ++r) G->SetCells(C('B'), r, "=SUM(A1:A3)");
    G->SetCells(C('C'), 1, "=MAX(A1:A3)");
    G->SetCells(C('D'), 1, "=AVERAGE(A1:A3)");
    G->SetCells(C('A'), 4, "=SUM(A1:A4)");
    G->Edit(C('A'), 1, "2");
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(G->Shown(C('B'), r), "22.00") << "B" << r;
    EXPECT_EQ(G->Shown(C('C'), 1), "20.00");
    EXPECT_EQ(G->Shown(C('D'), 1), "11.00");
    G->Recalc();
    EXPECT_EQ(G->Shown(C('B'), 4), "22.00");
    Errors.clear();
    G->Edit(C('A'), 2, "=1/0");
    std::vector<int> failed;
    for (const Reported& e : Errors)
        if (e.Col == C('B')) failed.push_back(e.Row);
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(std::any_of(Errors.begin(), Errors.end(), [](const Reported& e) {
        return e.Col == C('A') && e.Row == 4 && e.Code == feCircularReference;
    }));
}

// A formula typed over a range that formulas summed before takes their sum only while
// nothing in the range changed: each way of changing it is seen by the next formula typed.
TEST_F(SpreadGridTest, AFormulaTypedOverASummedRangeSeesEveryChangeMadeSince)
{
    struct TCase {
        const char* Change;
        std::function<void(TEditedGrid&)> Make;
        const char* Sum; // what SUM(A1:A3) is afterwards; none: what a full recalculation gives
    };
    const TCase cases[] = {
        {"nothing", [](TEditedGrid&) {}, "6.00"},
        {"a cell written", [](TEditedGrid& g) { g.SetGridCell(C('A'), 2, "20"); }, "24.00"},
        {"a cell written through Cells", [](TEditedGrid& g) { g.SetCells(C('A'), 2, "20"); }, "24.00"},
        {"a cell edited", [](TEditedGrid& g) { g.Edit(C('A'), 1, "10"); }, "15.00"},
        {"a formula's input beside the range", [](TEditedGrid& g) { g.Edit(C('E'), 1, "7"); }, "13.00"},
        {"a row inserted", [](TEditedGrid& g) { g.InsertRows(1, 1); }, "3.00"},
        {"a sort", [](TEditedGrid& g) {
             g.SetGridCell(C('A'), 4, "100");
             g.Sort(C('A'), sdDescending);
         }, nullptr},
        {"a sort of some rows", [](TEditedGrid& g) {
             g.SetGridCell(C('A'), 4, "100");
             g.SortSettings().SetDirection(sdDescending);
             g.QuickSort(C('A'), 1, 4);
         }, nullptr},
        {"an indexed sort of some rows", [](TEditedGrid& g) {
             g.SetGridCell(C('A'), 4, "100");
             g.SortIndexes().AddIndex(C('A'), false);
             g.QuickSortIndexed(1, 4);
         }, nullptr},
        {"an indexed sort", [](TEditedGrid& g) {
             g.SetGridCell(C('A'), 4, "100");
             g.SortIndexes().AddIndex(C('A'), false);
             g.QSortIndexed();
         }, nullptr},
        {"two rows put in order", [](TEditedGrid& g) {
             g.SetGridCell(C('A'), 4, "100");
             g.SortSettings().SetDirection(sdDescending);
             g.SortLine(C('A'), 3, 4);
         }, nullptr},
        {"a sort undone", [](TEditedGrid& g) {
             g.SetGridCell(C('A'), 4, "100");
             g.Sort(C('A'), sdDescending);
             g.SetCells(C('D'), 1, "=SUM(A1:A3)");
             g.QUnSort();
         }, nullptr},
        {"a row hidden", [](TEditedGrid& g) { g.HideRow(2); }, nullptr},
        {"the range cleared", [](TEditedGrid& g) { g.ClearRect(C('A'), 1, C('A'), 3); }, "0.00"},
    };
    for (const TCase& c : cases) {
        auto g = MakeGrid();
        g->SetCells(C('A'), 1, "1");
        g->SetCells(C('A'), 2, "2");
        g->SetCells(C('A'), 3, "=E1+3");
        g->SetCells(C('B'), 1, "=SUM(A1:A3)");
        ASSERT_EQ(g->Shown(C('B'), 1), "6.00");
        c.Make(*g);
        g->SetCells(C('C'), 1, "=SUM(A1:A3)");
        const std::string typed = g->Shown(C('C'), 1);
        g->Recalc();
        EXPECT_EQ(typed, c.Sum ? c.Sum : g->Shown(C('C'), 1)) << c.Change;
    }
}

// A running total typed row by row gives, in each row, the sum of every row above it as
// a full recalculation computes it, to the last bit, and follows a change or an error above.
TEST_F(SpreadGridTest, ARunningTotalSumsEveryRowAboveIt)
{
    auto g = MakeGrid();
    g->SetRowCount(40);
    const char* const inputs[] = {"0.1", "0.2", "abc", "", "1e-3", "'5", "-7.25", "1,5", "3"};
    for (int r = 1; r < 39; ++r) g->SetCells(C('A'), r, inputs[static_cast<size_t>(r) % std::size(inputs)]);
    for (int r = 1; r < 39; ++r) g->SetCells(C('B'), r, "=SUM(A$1:A" + std::to_string(r) + ")");
    const auto sums = [&] {
        std::vector<double> out;
        for (int r = 1; r < 39; ++r) out.push_back(g->CalculatedValue(C('B'), r).AsDouble());
        return out;
    };
    const std::vector<double> typed = sums();
    g->Recalc();
    EXPECT_EQ(typed, sums());
    g->Edit(C('A'), 10, "100");
    const std::vector<double> edited = sums();
    g->Recalc();
    EXPECT_EQ(edited, sums());
    EXPECT_NEAR(edited[20] - typed[20], 100 - 0.2, 1e-9);
    Errors.clear();
    g->Edit(C('A'), 12, "=1/0");
    for (int r = 1; r < 39; ++r) EXPECT_EQ(g->GetCellState(C('B'), r) == 2, r >= 12) << r;
}

// A column of amounts totals as its digits do, also where adding them one by one from the
// top drifts (to 24868944.5499999, or 0.9999999999999999 for ten times 0.1): the full sum, the
// running total typed row by row and a recalculation of both agree to the last bit, and so
// does the average.
TEST_F(SpreadGridTest, AColumnOfAmountsTotalsAsItsDigitsDo)
{
    // Whole cents, spread by a fixed step, topped up to the total on the last row.
    const auto centsTo = [](long long Total) {
        std::vector<long long> cents;
        long long sum = 0;
        for (long long k = 1;; ++k) {
            const long long next = k * 215 % 999983 + 1;
            if (sum + next > Total) break;
            cents.push_back(next);
            sum += next;
        }
        cents.push_back(Total - sum);
        return cents;
    };
    const struct {
        const char* Column;
        std::vector<long long> Cents;
        const char* Total;
        double Average;
    } columns[] = {
        {"5875 amounts", centsTo(2486894455), "24868944.55", 24868944.55 / 5875},
        {"0.1 ten times", std::vector<long long>(10, 10), "1", 0.1},
    };
    for (const auto& column : columns) {
        const int rows = static_cast<int>(column.Cents.size());
        auto g = MakeGrid();
        g->SetRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            const long long cents = column.Cents[static_cast<size_t>(r - 1)];
            const std::string centsText = std::to_string(100 + cents % 100).substr(1);
            g->SetCells(C('A'), r, std::to_string(cents / 100) + "." + centsText);
            g->SetCells(C('B'), r, "=SUM(A$1:A" + std::to_string(r) + ")");
        }
        const std::string range = "A1:A" + std::to_string(rows);
        g->SetCells(C('C'), 1, "=SUM(" + range + ")");
        g->SetCells(C('D'), 1, "=AVERAGE(" + range + ")");
        const auto results = [&] {
            return std::tuple{spreadsheet::GeneralNumberText(g->CalculatedValue(C('B'), rows).AsDouble()),
                              spreadsheet::GeneralNumberText(g->CalculatedValue(C('C'), 1).AsDouble()),
                              g->CalculatedValue(C('D'), 1).AsDouble()};
        };
        const auto expected = std::tuple{std::string(column.Total), std::string(column.Total), column.Average};
        EXPECT_EQ(results(), expected) << column.Column << ", typed";
        g->Recalc();
        EXPECT_EQ(results(), expected) << column.Column << ", recalculated";
    }
    EXPECT_TRUE(Errors.empty());
}

// Totals of totals over formulas (B = A*2, C sums the Bs above, D the Cs above): a change
// of the first amount reaches every formula once, column by column and top down, so that each
// total adds its row to the one above, and gives what a full recalculation gives.
TEST_F(SpreadGridTest, AChangeUnderNestedRunningTotalsReachesEachTotalOnceTopDown)
{
    auto g = MakeGrid();
    constexpr int Rows = 30;
    g->SetRowCount(Rows + 1);
    for (int r = 1; r <= Rows; ++r) {
        const std::string n = std::to_string(r);
        g->SetCells(C('A'), r, std::to_string(r % 7) + ".5");
        g->SetCells(C('B'), r, "=A" + n + "*2");
        g->SetCells(C('C'), r, "=SUM(B$1:B" + n + ")");
        g->SetCells(C('D'), r, "=SUM(C$1:C" + n + ")");
    }
    std::vector<TGridCoord> evaluated;
    g->OnCellFormat = [&](TObject*, int c, int r, std::string&, bool&) { evaluated.push_back({c, r}); };
    g->Edit(C('A'), 1, "100");
    std::vector<TGridCoord> expected;
    expected.push_back({C('B'), 1});
    for (const char column : {'C', 'D'})
        for (int r = 1; r <= Rows; ++r) expected.push_back({C(column), r});
    EXPECT_EQ(evaluated, expected);
    std::vector<double> edited;
    for (int r = 1; r <= Rows; ++r) edited.push_back(g->CalculatedValue(C('D'), r).AsDouble());
    g->OnCellFormat = nullptr;
    g->Recalc();
    for (int r = 1; r <= Rows; ++r) EXPECT_EQ(edited[static_cast<size_t>(r - 1)], g->CalculatedValue(C('D'), r).AsDouble()) << r;
    EXPECT_TRUE(Errors.empty());
}

// A result shows the look of what it reads, taken once after it is computed: it follows an
// edit of a cell it reads, directly or through another formula, while showing it again reads
// nothing more (a cell written without recalculation changes neither its value nor its look).
TEST_F(SpreadGridTest, AResultsLookFollowsAChangeOfWhatItReads)
{
    G->Edit(C('A'), 1, "\u20AC5.00");
    G->Edit(C('B'), 1, "=A1+A1");
    G->Edit(C('C'), 1, "=B1+1");
    const auto shown = [&] { return std::vector<std::string>{G->Shown(C('B'), 1), G->Shown(C('C'), 1)}; };
    const struct {
        const char* Typed;
        std::vector<std::string> Shown;
    } steps[] = {
        {"\u20AC5.00", {"\u20AC10.00", "\u20AC11.00"}},
        {"50%", {"100%", "200%"}},
        {"5", {"10.00", "11.00"}},
        {"\u20AC5.00", {"\u20AC10.00", "\u20AC11.00"}},
    };
    for (const auto& step : steps) {
        G->Edit(C('A'), 1, step.Typed);
        EXPECT_EQ(shown(), step.Shown) << step.Typed;
        EXPECT_EQ(shown(), step.Shown) << step.Typed << ", shown again";
    }
    G->SetGridCell(C('A'), 1, "7%");
    EXPECT_EQ(shown(), (std::vector<std::string>{"\u20AC10.00", "\u20AC11.00"}));
    G->Recalc();
    EXPECT_EQ(shown(), (std::vector<std::string>{"14%", "114%"}));
}

// A total shows the look of the first number of the range it sums: a column of plain numbers
// stays plain whichever later cell holds a percentage, one of amounts under a heading shows them.
// A product is no percentage: twice 50% is 1.
TEST_F(SpreadGridTest, ATotalTakesTheLookOfTheFirstNumberItSums)
{
    for (const auto& [row, a, b] : {std::tuple{1, "-5", "Amount"}, {2, "50%", "\u20AC5.00"}, {3, "5", "\u20AC2.50"}}) {
        G->Edit(C('A'), row, a);
        G->Edit(C('B'), row, b);
    }
    const std::pair<const char*, const char*> cases[] = {
        {"=SUM(A1:A3)", "0.50"}, {"=SUM(A2:A3)", "550%"}, {"=A2*2", "1.00"}, {"=SUM(B1:B3)", "\u20AC7.50"}};
    for (const auto& [formula, shown] : cases) {
        G->Edit(C('C'), 1, formula);
        EXPECT_EQ(G->Shown(C('C'), 1), shown) << formula;
    }
}

// A result computed from times a formula scales or subtracts is a plain number (hours or days,
// the formula decides); a time or a date and time moved, or times summed, keep the look of a time
// (a sum as a duration); a date plus a time of day is that day at that time; a date alone still
// gives its look.
TEST_F(SpreadGridTest, AResultComputedFromTimesTakesATimesLookOnlyWhenMovedOrSummed)
{
    G->Edit(C('A'), 1, "2026-12-14 10:30");
    G->Edit(C('A'), 2, "2026-12-14");
    G->Edit(C('A'), 3, "12:30");
    G->Edit(C('A'), 4, "13:45");
    const std::pair<const char*, const char*> cases[] = {
        {"=A1-A2", "0.44"},         {"=A2+A3", "2026-12-14 12:30"},       {"=A3*24", "12.50"},
        {"=SUM(A3)", "12:30"},      {"=A2+1", "2026-12-15"},      {"=A1+1", "2026-12-15 10:30"},
        {"=A3+A4", "26:15"},        {"=SUM(A3:A4)", "26:15"},     {"=A4-A3", "0.05"}};
    for (const auto& [formula, shown] : cases) {
        G->Edit(C('B'), 1, formula);
        EXPECT_EQ(G->Shown(C('B'), 1), shown) << formula;
    }
}

// A date moved by days is a date, and the difference of two dates a number of days, whether the
// dates were typed or computed by other formulas.
TEST_F(SpreadGridTest, ADifferenceOfDatesIsDaysWhetherTheDatesWereTypedOrComputed)
{
    G->Edit(C('A'), 2, "2026-02-28");
    G->Edit(C('A'), 3, "=A2+1");
    G->Edit(C('A'), 4, "=A3+2");
    const std::pair<const char*, const char*> cases[] = {
        {"=A3-A2", "1.00"},  {"=A2-A3", "-1.00"},      {"=A3-A3", "0.00"},         {"=A4-A3", "2.00"},
        {"=A3+1", "2026-03-02"}, {"=A4-1", "2026-03-02"}, {"=A3", "2026-03-01"}};
    for (const auto& [formula, shown] : cases) {
        G->Edit(C('B'), 1, formula);
        EXPECT_EQ(G->Shown(C('B'), 1), shown) << formula;
    }
}

// A date before 1900 shows as the date it is, computed from a typed one or stored under a
// workbook's date format (a day before day 0 too, counted down from it as other spreadsheets
// count it), and so does one past 9999-12-31; only a day past the last other spreadsheets show
// (32767-12-31) is refused.
TEST_F(SpreadGridTest, DatesBefore1900ShowComputedOrStored)
{
    G->Edit(C('A'), 1, "1850-07-04");
    G->Edit(C('A'), 2, "-5");
    G->KeepNumberFormat(C('A'), 2, "dd/mm/yyyy");
    G->Edit(C('A'), 3, "-0.5");
    G->KeepNumberFormat(C('A'), 3, "yyyy-mm-dd hh:mm");
    G->Edit(C('A'), 4, "2958466");
    G->KeepNumberFormat(C('A'), 4, "yyyy-mm-dd");
    G->Edit(C('A'), 5, "9999-12-31");
    const std::pair<const char*, const char*> cases[] = {
        {"=A1+1", "1850-07-05"}, {"=A1-18076", "1801-01-06"}, {"=YEAR(A1+1)", "1850.00"}, {"=A1-A1", "0.00"},
        {"=A5+1", "10000-01-01"}, {"=A5+8315841", "32767-12-31"}, {"=A5+8315842", "##-##-##"}};
    for (const auto& [formula, shown] : cases) {
        G->Edit(C('B'), 1, formula);
        EXPECT_EQ(G->Shown(C('B'), 1), shown) << formula;
    }
    EXPECT_EQ(G->Shown(C('A'), 2), "25/12/1899");
    EXPECT_EQ(G->Shown(C('A'), 3), "1899-12-29 12:00");
    EXPECT_EQ(G->Shown(C('A'), 4), "10000-01-01");
}

// Corners written in any order name one rectangle, which recalculation follows and a deletion
// shrinks; a corner lacking its column or its row is an invalid reference, not the first
// column or the header row; rows alone name whole rows.
TEST_F(SpreadGridTest, RangeCornersInAnyOrderNameOneRectangle)
{
    G->SetErrorDisplay(edErrorKind);
    for (int row = 1; row <= 3; ++row) G->Edit(C('A'), row, std::to_string(row));
    G->Edit(C('B'), 2, "4");
    const std::pair<const char*, const char*> cases[] = {{"=SUM(A3:A1)", "6.00"},
                                                         {"=SUM(B2:A1)", "7.00"},
                                                         {"=AVERAGE($A$3:A1)", "2.00"},
                                                         {"=SUM(A2:3)", "Invalid cell reference"},
                                                         {"=SUM(A1:A)", "Invalid cell reference"},
                                                         {"=SUM(2:3)", "9.00"}};
    for (const auto& [formula, shown] : cases) {
        G->Edit(C('D'), 1, formula);
        EXPECT_EQ(G->Shown(C('D'), 1), shown) << formula;
    }
    G->Edit(C('D'), 1, "=SUM(A3:A1)");
    G->Edit(C('A'), 2, "20");
    EXPECT_EQ(G->Shown(C('D'), 1), "24.00");
    G->RemoveRows(2, 1);
    EXPECT_EQ(G->Cells(C('D'), 1), "=SUM(A1:A2)");
    EXPECT_EQ(G->Shown(C('D'), 1), "4.00");
}

// The after-event tells that formulas read cells: a recalculation of formulas that
// read none, or a change no formula reads, fires only the before-event.
TEST_F(SpreadGridTest, TheAfterRecalcEventFiresOnlyWhenAFormulaReadsTheCells)
{
    std::vector<std::string> events;
    G->OnBeforeRecalc = [&](TObject*) { events.push_back("before"); };
    G->OnAfterRecalc = [&](TObject*) { events.push_back("after"); };
    G->SetGridCell(C('A'), 1, "=1+2");
    G->Recalc();
    EXPECT_EQ(events, (std::vector<std::string>{"before"}));
    EXPECT_EQ(G->Shown(C('A'), 1), "3.00");
    events.clear();
    G->SetGridCell(C('B'), 1, "=C1*2");
    G->Recalc();
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
    // A validated edit of a cell whose dependents a propagation reached is bracketed by both.
    G->Edit(C('C'), 1, "4");
    events.clear();
    G->SetCol(C('C'));
    G->SetRow(1);
    G->ValidateCell("5");
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
    events.clear();
    G->SetCol(C('D'));
    G->ValidateCell("5");
    EXPECT_TRUE(events.empty());
}

// With row check boxes on, column 0 shows the grid's shared check box; a formula
// there keeps its result in the cell's own object and the check box stays unchanged.
TEST_F(SpreadGridTest, AFormulaInTheCheckColumnKeepsItsOwnResult)
{
    G->SetFixedCols(0);
    G->SetAutoHeaders(false);
    G->MouseActions().SetHotmailRowSelect(true);
    G->Edit(1, 1, "4");
    G->Edit(0, 1, "=B1*2");
    G->Edit(0, 2, "=B1*3");
    EXPECT_EQ(G->Shown(0, 1), "8.00");
    EXPECT_EQ(G->Shown(0, 2), "12.00");
    const TCellGraphic* check = G->GetCellGraphic(0, 1);
    ASSERT_NE(check, nullptr);
    EXPECT_NE(check->CellType(), ctValue);
}

// A row deleted under the formulas that read it leaves them formulas, rewritten, and a
// sheet saved into a stream and loaded again keeps its formulas.
TEST_F(SpreadGridTest, FormulasStayFormulasThroughDeletedRowsAndStreams)
{
    G->Edit(C('A'), 1, "10");
    G->Edit(C('A'), 2, "=A1*2");
    G->Edit(C('A'), 3, "=SUM(A1:A2)");
    EXPECT_EQ(G->Shown(C('A'), 3), "30.00");
    TMemoryStream stream;
    G->SetSaveFixedCells(true);
    G->SaveFormulasToBinStream(stream);
    auto loaded = MakeGrid();
    stream.SetPosition(0);
    loaded->LoadFromBinStream(stream);
    loaded->Recalc();
    EXPECT_EQ(loaded->Cells(C('A'), 2), "=A1*2");
    EXPECT_EQ(loaded->Shown(C('A'), 3), "30.00");
    G->RemoveRows(1, 1);
    EXPECT_EQ(G->Cells(C('A'), 1), "=#REF!*2");
    EXPECT_EQ(G->Cells(C('A'), 2), "=SUM(A1:A1)");
    EXPECT_EQ(G->GetCellState(C('A'), 1), 2);
    EXPECT_EQ(G->GetCellState(C('A'), 2), 2);
}

// A sheet's stream holds its formulas, not their results: read back, a formula is computed
// again when it is shown or read, not taken as computed with no result, and the grid saved
// keeps its own results.
TEST_F(SpreadGridTest, AFormulaReadBackFromAStreamIsComputedAgain)
{
    G->Edit(C('A'), 1, "10");
    G->Edit(C('A'), 2, "=A1*2");
    ASSERT_EQ(G->GetCellState(C('A'), 2), 1);
    TMemoryStream stream;
    G->SetSaveFixedCells(true);
    G->SaveFormulasToBinStream(stream);
    EXPECT_EQ(G->GetCellState(C('A'), 2), 1);
    auto loaded = MakeGrid();
    loaded->SetAutoRecalc(false);
    stream.SetPosition(0);
    loaded->LoadFromBinStream(stream);
    EXPECT_EQ(loaded->GetCellState(C('A'), 2), 0);
    EXPECT_EQ(loaded->Shown(C('A'), 2), "20.00");
    EXPECT_EQ(loaded->GetCellState(C('A'), 2), 1);
}

// With numbers aligned right, a formula's result aligns as its shown text does, whatever
// its cell's own alignment or the result object the cell keeps; other cells keep theirs,
// and a cell that was only looked at has none of its own.
TEST_F(SpreadGridTest, FormulaResultsAlignAsTheNumbersOrTextsTheyShow)
{
    G->SetAutoNumAlign(true);
    G->SetCells(C('A'), 1, "12.5");
    G->SetCells(C('B'), 1, "=A1*2");
    G->SetCells(C('C'), 1, "=CONCATENATE(\"x\";A1)");
    G->SetCells(C('D'), 1, "=B1+1");
    G->SetAlignments(C('D'), 1, taCenter);
    G->SetCells(C('E'), 1, "7");
    G->SetAlignments(C('E'), 1, taCenter);
    // Selecting a cell asks whether it is read-only: that leaves its number right.
    G->SetCells(C('F'), 1, "42");
    EXPECT_FALSE(G->ReadOnly(C('F'), 1));
    G->Recalc();
    const struct {
        char Col;
        TAlignment Expected;
    } cases[] = {{'A', taRightJustify}, {'B', taRightJustify}, {'C', taLeftJustify}, {'D', taRightJustify},
                 {'E', taCenter}, {'F', taRightJustify}};
    for (const auto& c : cases) EXPECT_EQ(G->ResolveCellAlignment(C(c.Col), 1).first, c.Expected) << c.Col;
}

// A number too wide for its cell shows rounded to the decimals that fit, or ### when not even
// its whole part does: cut digits would read as another number. Texts, errors, formulas shown
// as formulas and headers are cut as any text is.
TEST_F(SpreadGridTest, ANumberTooWideForItsCellIsRoundedNotCut)
{
    G->SetCellFormat("%g");
    const std::pair<const char*, const char*> cases[] = {
        {"1234567.89", "1234568"},
        {"=A1/7", "176366.8"},
        {"123456789012", "###"},
        {"2026-12-14 10:30", "###"},
        {"12.5", "12.5"},
        {"Savings rate 12345.678", "Savings rate 12345.678"},
        {"'123.456789", "123.456789"},
        {"=CONCATENATE(\"1.23\";\"456789\")", "1.23456789"},
        {"=1/0", "Division by zero"},
    };
    G->SetErrorDisplay(edErrorKind);
    G->SetColCount(static_cast<int>(std::size(cases)) + 1);
    for (int c = 0; c < static_cast<int>(std::size(cases)); ++c) G->SetCells(c + 1, 1, cases[c].first);
    G->Recalc();
    const auto characters = [](const std::string& Text) { return static_cast<int>(Text.size()); };
    const auto fitted = [&](int Col, int Row) {
        std::string text = G->Shown(Col, Row);
        G->FitShownText(Col, Row, text, 8, characters);
        return text;
    };
    for (int c = 0; c < static_cast<int>(std::size(cases)); ++c)
        EXPECT_EQ(fitted(c + 1, 1), cases[c].second) << cases[c].first;
    G->SetShowFormula(true);
    EXPECT_EQ(fitted(2, 1), "=A1/7");
    G->SetShowFormula(false);
    G->SetCells(0, 1, "123456789");
    EXPECT_EQ(fitted(0, 1), "123456789") << "a header";
}

namespace {

// A grid derived from the spreadsheet's that saves texts of its own.
class TShoutingGrid : public TQuillSpreadGrid {
public:
    using TQuillSpreadGrid::TQuillSpreadGrid;
    void GetSaveCellText(int ACol, int ARow, std::string& Value) override
    {
        TQuillSpreadGrid::GetSaveCellText(ACol, ARow, Value);
        Value = UpperCase(Value);
    }
};

// The CSV file a grid of one row of Texts writes.
std::string CsvOfRow(TQuillSpreadGrid& Grid, const std::vector<std::string>& Texts)
{
    Grid.SetFixedCols(0);
    Grid.SetFixedRows(0);
    Grid.SetColCount(static_cast<int>(Texts.size()));
    Grid.SetRowCount(1);
    for (std::size_t c = 0; c < Texts.size(); ++c) Grid.SetCells(static_cast<int>(c), 0, Texts[c]);
    const testsupport::TempFolder dir;
    Grid.SaveToCSV(dir / "row.csv", true);
    return testsupport::ReadFile(dir / "row.csv");
}

} // namespace

// Other programs read each cell of a CSV file as the cell gives it, its plain texts taken off
// the store or not: a formula as saved, a text after an apostrophe without it (one that would
// read as a formula is quoted, which marks a text), and a derived grid's own texts as it saves them.
TEST(SpreadGridCsvTest, EachCellIsWrittenAsItGivesItselfToOtherPrograms)
{
    const std::vector<std::string> texts = {"plain", "a,b", "'007", "'=1+2", "=1+2"};
    TQuillSpreadGrid sheet(nullptr);
    EXPECT_EQ(CsvOfRow(sheet, texts), "\xEF\xBB\xBFplain,\"a,b\",007,\"=1+2\",=1+2\r\n");
    // A file of the values shown holds the formula's result.
    TQuillSpreadGrid values(nullptr);
    values.SetSaveFormula(false);
    EXPECT_EQ(CsvOfRow(values, {"plain", "=1+2"}), "\xEF\xBB\xBFplain,3.00\r\n");
    TShoutingGrid shouting(nullptr);
    EXPECT_EQ(CsvOfRow(shouting, texts), "\xEF\xBB\xBFPLAIN,\"A,B\",007,\"=1+2\",=1+2\r\n");
}

// A cell's number format is its own: whatever a step does to a formatted cell (typed over,
// pasted over, filled, emptied, sorted away), Undo gives the cell back whole, its value shown in
// its format, and Redo gives back what the step left.
TEST_F(SpreadGridTest, UndoAndRedoGiveAFormattedCellBackWhole)
{
    static constexpr int Col = 2, Row = 2;
    // The cell's text, the text it shows and its format.
    const auto stateOf = [](TEditedGrid& Grid) {
        return Grid.Cells(Col, Row) + " | " + Grid.GetFormattedCell(Col, Row) + " | " +
               Grid.KeptNumberFormat(Col, Row).value_or("-");
    };
    const auto paste = [](TEditedGrid& Grid, TGridRect From, TGridRect To) {
        Grid.SetSelection(From);
        Grid.CopySelectionToClipboard();
        Grid.SetSelection(To);
        const TUndoSequence step(Grid.UndoRedo());
        Grid.PasteSelectionFromClipboard();
    };
    const std::pair<const char*, std::function<void(TEditingOnB2&)>> steps[] = {
        {"typed over", [](TEditingOnB2& S) {
             backend::input::TypeText(S.Form, "7");
             backend::input::PressKey(S.Form, VK_RETURN);
         }},
        {"pasted over", [&](TEditingOnB2& S) { paste(*S.Grid, {4, 4, 4, 4}, {Col, Row, Col, Row}); }},
        {"filled", [&](TEditingOnB2& S) { paste(*S.Grid, {4, 4, 4, 4}, {Col, Row - 1, Col, Row + 1}); }},
        {"emptied", [](TEditingOnB2& S) { grid::ClearCellTexts(*S.Grid, {Col, Row, Col, Row}); }},
        {"sorted", [](TEditingOnB2& S) {
             for (int r = 1; r < S.Grid->RowCount(); ++r)
                 if (r != Row) S.Grid->SetCells(Col, r, std::to_string(r));
             S.Grid->InitSortXRef();
             S.Grid->Sort(Col, sdDescending);
             S.Grid->UndoRedo()->RegisterRowOrder(0, S.Grid->SortOrigins());
         }},
    };
    for (const auto& [name, step] : steps) {
        TEditingOnB2 sheet;
        TEditedGrid& grid = *sheet.Grid;
        grid.Navigation().SetAllowSmartClipboard(true);
        grid.SetCells(Col, Row, "0.0009658564814814815");
        grid.KeepNumberFormat(Col, Row, "mm:ss.0");
        grid.SetCells(4, 4, "3");
        TQuillGridUndoRedo undo(nullptr);
        grid.SetUndoRedo(&undo);
        const auto detach = rtl::ScopeExit([&grid] { grid.SetUndoRedo(nullptr); });
        const std::string before = stateOf(grid);
        ASSERT_EQ(before, "0.0009658564814814815 | 01:23.5 | mm:ss.0");
        step(sheet);
        const std::string after = stateOf(grid);
        EXPECT_NE(grid.Cells(Col, Row), "0.0009658564814814815") << name;
        undo.Undo();
        EXPECT_EQ(stateOf(grid), before) << name << ", undone";
        undo.Redo();
        EXPECT_EQ(stateOf(grid), after) << name << ", redone";
    }
}

// A sheet filled from a file from elsewhere reads a cell's text as its column writes dates and
// decimals, in its formulas as in its save, under the locale's month-first dates and "." decimals;
// a column that tells nothing takes the order the other columns tell where they agree, else keeps
// the locale's reading as one whose texts disagree does, and so does a sheet a person types into.
TEST(SpreadGridCsvTest, FormulasReadATextAsItsColumnWritesIt)
{
    struct TCase {
        const char* What;
        bool ByColumn;
        std::vector<std::vector<std::string>> Rows;
        TGridCoord Formula;
        std::optional<double> Expected;  // none: the formula fails
    };
    // 25 Dec 2024 is 45651, 2 March 2024 45353, 3 February 2024 45325.
    const TCase cases[] = {
        {"day-first dates", true, {{"25/12/2024", "=A1+1"}, {"02/03/2024", "=A2"}}, {1, 0}, 45652},
        {"a day-first date read as its column writes it", true, {{"25/12/2024"}, {"02/03/2024", "=A2"}}, {1, 1}, 45353},
        {"decimal commas summed", true, {{"1,5", "2,5", "=SUM(A1:B1)"}}, {2, 0}, 4},
        {"grouped decimal commas", true, {{"1.000,25", "=A1*2"}, {"-3,75"}}, {1, 0}, 2000.5},
        {"decimal commas among words and whole numbers", true, {{"1,5", "=SUM(A1:A4)"}, {"abc"}, {"3"}, {"2,25"}},
         {1, 0}, 6.75},
        {"a column telling nothing is month-first", true, {{"02/03/2024", "=A1"}}, {1, 0}, 45325},
        {"a column of both orders is month-first", true, {{"25/12/2024", "=A2+1"}, {"12/24/2024"}}, {1, 0}, 45651},
        {"a column telling nothing beside a day-first one is day-first", true,
         {{"26/12/2024", "02/01/2025", "=B1"}}, {2, 0}, 45659},
        {"a column telling nothing beside columns that disagree is month-first", true,
         {{"26/12/2024", "02/01/2025", "=B1"}, {"", "", "12/26/2024"}}, {2, 0}, 45689},
        {"a sheet typed into reads as the locale", false, {{"25/12/2024", "=A1+1"}, {"02/03/2024"}}, {1, 0},
         std::nullopt},
    };
    for (const TCase& c : cases) {
        TQuillSpreadGrid sheet(nullptr);
        sheet.SetFixedRows(0);
        sheet.SetFixedCols(0);
        sheet.SetColCount(3);
        sheet.SetRowCount(4);
        sheet.SetAutoRecalc(false);
        sheet.SetTextsReadByColumn(c.ByColumn);
        for (size_t r = 0; r < c.Rows.size(); ++r)
            for (size_t col = 0; col < c.Rows[r].size(); ++col)
                sheet.SetCells(static_cast<int>(col), static_cast<int>(r), c.Rows[r][col]);
        sheet.Recalc();
        const auto [col, row] = c.Formula;
        if (!c.Expected) {
            EXPECT_EQ(sheet.GetCellState(col, row), 2) << c.What;
            continue;
        }
        if (sheet.GetCellState(col, row) == 2) {
            ADD_FAILURE() << c.What << ": " << sheet.ErrorHint(col, row);
            continue;
        }
        EXPECT_DOUBLE_EQ(sheet.CellValue(col, row).AsDouble(), *c.Expected) << c.What;
    }
}

// A column whose dates tell nothing takes the order the grid's other columns tell, and takes it
// again once a cell of another column changes: 02/01/2025 beside 26/12/2024 is 2 January, beside
// 12/26/2024 the locale's 1 February.
TEST(SpreadGridCsvTest, AColumnReadInTheOtherColumnsOrderIsReadAgainOnceTheirCellsChange)
{
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(3);
    sheet.SetRowCount(1);
    sheet.SetTextsReadByColumn(true);
    sheet.SetCells(0, 0, "26/12/2024");
    sheet.SetCells(1, 0, "02/01/2025");
    sheet.SetCells(2, 0, "=B1");
    sheet.Recalc();
    EXPECT_DOUBLE_EQ(sheet.CellValue(2, 0).AsDouble(), 45659);  // 2 January
    sheet.SetCells(0, 0, "12/26/2024");
    sheet.Recalc();
    EXPECT_DOUBLE_EQ(sheet.CellValue(2, 0).AsDouble(), 45689);  // 1 February
    sheet.SetCells(0, 0, "13/01/2025");
    sheet.Recalc();
    EXPECT_DOUBLE_EQ(sheet.CellValue(2, 0).AsDouble(), 45659);
}

// A column's writing is found again once one of its cells changes: a month-first date written into
// a day-first column makes it a column of both orders, read as the locale reads it, and a day-first
// date written over that makes it day-first again.
TEST(SpreadGridCsvTest, AColumnsWritingIsFoundAgainOnceItsCellsChange)
{
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(2);
    sheet.SetRowCount(2);
    sheet.SetTextsReadByColumn(true);
    sheet.SetCells(0, 0, "02/03/2024");
    sheet.SetCells(0, 1, "25/12/2024");
    sheet.SetCells(1, 0, "=A1");
    sheet.Recalc();
    EXPECT_DOUBLE_EQ(sheet.CellValue(1, 0).AsDouble(), 45353);  // 2 March
    sheet.SetCells(0, 1, "12/24/2024");
    sheet.Recalc();
    EXPECT_DOUBLE_EQ(sheet.CellValue(1, 0).AsDouble(), 45325);  // 3 February
    sheet.SetCells(0, 1, "13/01/2024");
    sheet.Recalc();
    EXPECT_DOUBLE_EQ(sheet.CellValue(1, 0).AsDouble(), 45353);
}

// A formula the grid does not compute, kept with the value its workbook stored, goes with that
// value when it is cut and pasted: on the sheet it was cut on, and onto another one, where it
// goes on reading the cells of its own. Undo gives the value back with the formula.
TEST_F(SpreadGridTest, ACutFormulaKeepsItsStoredValueWhereverItIsPasted)
{
    TGridBinder binder(nullptr);
    auto other = MakeGrid();
    const TBoundSheets sheets(binder, {{G.get(), "Sheet1"}, {other.get(), "Sheet2"}});
    TGridOptions options = G->Options();
    options.Include(goEditing);
    G->SetOptions(options);
    G->SetErrorDisplay(edErrorValue);
    other->SetErrorDisplay(edErrorValue);
    TQuillGridUndoRedo undo(nullptr);
    G->SetUndoRedo(&undo);
    const auto detach = rtl::ScopeExit([this] { G->SetUndoRedo(nullptr); });
    const std::string joined = "=A1&\" / \"&Sheet2!A5";
    G->SetCells(C('B'), 2, joined);
    G->KeepStoredResult(C('B'), 2, Variant(std::string("South / Bob")));
    G->Recalc();
    ASSERT_EQ(G->Shown(C('B'), 2), "South / Bob");

    G->SetSelection({C('B'), 2, C('B'), 2});
    G->CutSelectionToClipboard();
    G->SetSelection({C('D'), 5, C('D'), 5});
    {
        const TUndoSequence step(G->UndoRedo());
        G->PasteSelectionFromClipboard();
    }
    EXPECT_EQ(G->Cells(C('D'), 5), joined);
    EXPECT_EQ(G->Shown(C('D'), 5), "South / Bob");
    const std::optional<Variant> saved = G->KeptResult(C('D'), 5);
    ASSERT_TRUE(saved) << "a save writes the value";
    EXPECT_EQ(saved->AsString(), "South / Bob");

    G->SetRestoringCells(true);
    undo.Undo();
    undo.Undo();
    G->SetRestoringCells(false);
    EXPECT_EQ(G->Cells(C('D'), 5), "");
    EXPECT_EQ(G->Shown(C('B'), 2), "South / Bob");

    // Cut again and pasted while the other sheet is shown: the formula reads Sheet1's cells.
    G->SetSelection({C('B'), 2, C('B'), 2});
    G->CutSelectionToClipboard();
    other->SetClipSheet("Sheet1");
    other->SetGridCell(C('C'), 3, joined);
    other->PastedCells({C('B'), 2}, {C('C'), 3, C('C'), 3}, coCut);
    EXPECT_EQ(other->Cells(C('C'), 3), "=Sheet1!A1&\" / \"&Sheet2!A5");
    other->Recalc();
    EXPECT_EQ(other->Shown(C('C'), 3), "South / Bob");
}

// Two cells of one formula text keep each the value stored for it: a cut pasted, an erase
// undone and a sheet renamed give each cell its own value back, never the other's.
TEST_F(SpreadGridTest, CellsOfOneFormulaTextKeepEachItsOwnStoredValue)
{
    TGridBinder binder(nullptr);
    auto other = MakeGrid();
    const TBoundSheets sheets(binder, {{G.get(), "Sheet1"}, {other.get(), "Sheet2"}});
    TGridOptions options = G->Options();
    options.Include(goEditing);
    G->SetOptions(options);
    TQuillGridUndoRedo undo(nullptr);
    G->SetUndoRedo(&undo);
    const auto detach = rtl::ScopeExit([this] { G->SetUndoRedo(nullptr); });
    const std::string external = "=NOSUCH(Sheet2!A1)";
    G->SetCells(C('B'), 2, external);
    G->KeepStoredResult(C('B'), 2, Variant(10.0));
    G->SetCells(C('B'), 5, external);
    G->KeepStoredResult(C('B'), 5, Variant(20.0));
    G->Recalc();
    const auto kept = [this](int ACol, int ARow) {
        const std::optional<Variant> value = G->KeptResult(ACol, ARow);
        return value ? value->AsString() : std::string("none");
    };
    ASSERT_EQ(kept(C('B'), 2), "10");

    const auto restoring = [this, &undo](void (TQuillGridUndoRedo::*Step)()) {
        G->SetRestoringCells(true);
        (undo.*Step)();
        G->SetRestoringCells(false);
    };
    // As the Delete key erases a cell: one step of the history.
    const auto erase = [this, &undo](int ACol, int ARow) {
        const TUndoSequence step(G->UndoRedo());
        undo.RegisterChange(ACol, ARow, G->Cells(ACol, ARow), {});
        G->SetGridCell(ACol, ARow, {});
    };
    erase(C('B'), 2);
    erase(C('B'), 5);
    restoring(&TQuillGridUndoRedo::Undo);
    restoring(&TQuillGridUndoRedo::Undo);
    EXPECT_EQ(kept(C('B'), 2), "10") << "erases undone";
    EXPECT_EQ(kept(C('B'), 5), "20");
    restoring(&TQuillGridUndoRedo::Redo);
    restoring(&TQuillGridUndoRedo::Redo);
    restoring(&TQuillGridUndoRedo::Undo);
    restoring(&TQuillGridUndoRedo::Undo);
    EXPECT_EQ(kept(C('B'), 2), "10") << "erases redone and undone";
    EXPECT_EQ(kept(C('B'), 5), "20");

    G->SetSelection({C('B'), 2, C('B'), 2});
    G->CutSelectionToClipboard();
    erase(C('B'), 5);
    restoring(&TQuillGridUndoRedo::Undo);
    G->SetSelection({C('D'), 7, C('D'), 7});
    {
        const TUndoSequence step(G->UndoRedo());
        G->PasteSelectionFromClipboard();
    }
    EXPECT_EQ(kept(C('D'), 7), "10") << "a cut pasted";
    EXPECT_EQ(kept(C('B'), 5), "20");

    // The history's texts follow a sheet renamed, as do those results are known by.
    const auto renamed = [](const std::string& Text) { return spreadsheet::WithGridRenamed(Text, "Sheet2", "Data"); };
    erase(C('D'), 7);
    erase(C('B'), 5);
    G->RewriteStoredResultTexts(renamed);
    G->SetRestoringCells(true);
    G->SetGridCell(C('B'), 5, renamed(external));
    G->SetGridCell(C('D'), 7, renamed(external));
    G->SetRestoringCells(false);
    EXPECT_EQ(kept(C('B'), 5), "20") << "renamed formulas written back";
    EXPECT_EQ(kept(C('D'), 7), "10");
}

// A whole column, and a range down to a workbook's last row (as a workbook stores a whole
// column), read the column's cells to the grid's end, typed as opened, on this sheet or named;
// they follow a change of the column and keep reaching the last row when rows are inserted or
// removed above them.
TEST_F(SpreadGridTest, WholeColumnsAndRangesToTheLastRowReadTheWholeColumn)
{
    TGridBinder binder(nullptr);
    const TBoundSheets sheets(binder, {{G.get(), "Sheet1"}});
    G->SetErrorDisplay(edErrorValue);
    for (int r = 1; r <= 5; ++r) G->SetCells(C('A'), r, std::to_string(r * 2 - 1));
    const char* formulas[] = {"=SUM(Sheet1!A:A)", "=SUM(Sheet1!A1:A65536)", "=SUM(A:A)", "=SUM($A1:$A65536)",
                              "=COUNT(A:B)"};
    int row = 1;
    for (const char* formula : formulas) G->SetCells(C('C'), row++, formula);
    const auto shown = [this](int FirstRow) {
        std::vector<std::string> texts;
        for (int r = FirstRow; r < FirstRow + 5; ++r) texts.push_back(G->Cells(C('C'), r) + " " + G->Shown(C('C'), r));
        return texts;
    };
    EXPECT_THAT(shown(1), testing::ElementsAre("=SUM(Sheet1!A:A) 25.00", "=SUM(Sheet1!A1:A65536) 25.00",
                                               "=SUM(A:A) 25.00", "=SUM($A1:$A65536) 25.00", "=COUNT(A:B) 5.00"));
    G->Edit(C('A'), 5, "19");
    EXPECT_EQ(G->Shown(C('C'), 1), "35.00") << "a change of the column is followed";
    G->InsertRows(1, 1);
    EXPECT_THAT(shown(2), testing::ElementsAre("=SUM(Sheet1!A:A) 35.00", "=SUM(Sheet1!A2:A65536) 35.00",
                                               "=SUM(A:A) 35.00", "=SUM($A2:$A65536) 35.00", "=COUNT(A:B) 5.00"));
    G->RemoveRows(1, 1);
    EXPECT_EQ(G->Cells(C('C'), 2), "=SUM(Sheet1!A1:A65536)");
}

// Whole rows, and a range right to a workbook's last column (as a workbook stores whole rows),
// read the rows' cells to the grid's last column, on this sheet or named; rows inserted or removed
// above move them, columns inserted leave them whole.
TEST_F(SpreadGridTest, WholeRowsReadTheWholeRow)
{
    TGridBinder binder(nullptr);
    const TBoundSheets sheets(binder, {{G.get(), "Sheet1"}});
    G->SetErrorDisplay(edErrorValue);
    for (int c = 0; c < 5; ++c) G->SetCells(C('A') + c, 1, std::to_string(c + 1));
    G->SetCells(C('A'), 2, "10");
    G->SetCells(C('B'), 3, "20");
    const char* formulas[] = {"=SUM(1:1)", "=SUM(Sheet1!2:3)", "=SUM($1:$1)", "=SUM(A1:IV1)", "=COUNT(1:2)"};
    int row = 5;
    for (const char* formula : formulas) G->SetCells(C('G'), row++, formula);
    const auto shown = [this](int FirstRow, int Col) {
        std::vector<std::string> texts;
        for (int r = FirstRow; r < FirstRow + 5; ++r) texts.push_back(G->Cells(Col, r) + " " + G->Shown(Col, r));
        return texts;
    };
    EXPECT_THAT(shown(5, C('G')), testing::ElementsAre("=SUM(1:1) 15.00", "=SUM(Sheet1!2:3) 30.00", "=SUM($1:$1) 15.00",
                                                       "=SUM(A1:IV1) 15.00", "=COUNT(1:2) 6.00"));
    G->Edit(C('C'), 1, "13");
    EXPECT_EQ(G->Shown(C('G'), 5), "25.00") << "a change of the row is followed";
    G->Edit(C('C'), 1, "3");
    G->InsertRows(1, 1);
    EXPECT_THAT(shown(6, C('G')), testing::ElementsAre("=SUM(2:2) 15.00", "=SUM(Sheet1!3:4) 30.00", "=SUM($2:$2) 15.00",
                                                       "=SUM(A2:IV2) 15.00", "=COUNT(2:3) 6.00"));
    G->RemoveRows(1, 1);
    EXPECT_EQ(G->Cells(C('G'), 6), "=SUM(Sheet1!2:3)");
    G->InsertCols(C('A'), 1);
    EXPECT_THAT(shown(5, C('H')), testing::ElementsAre("=SUM(1:1) 15.00", "=SUM(Sheet1!2:3) 30.00", "=SUM($1:$1) 15.00",
                                                       "=SUM(B1:IV1) 15.00", "=COUNT(1:2) 6.00"));
    G->RemoveRows(2, 2);
    EXPECT_EQ(G->Cells(C('H'), 4), "=SUM(Sheet1!#REF!)") << "the rows named are gone";
}


// Clearing texts only, as the Delete key does, leaves each cell's number format for what is
// typed there next and takes the result a workbook stored for a formula; a full clear takes both.
TEST_F(SpreadGridTest, ClearingTextsOnlyKeepsTheCellsNumberFormats)
{
    for (const bool textOnly : {true, false}) {
        auto g = MakeGrid();
        g->SetCells(C('A'), 1, "1200.5");
        g->KeepNumberFormat(C('A'), 1, "0.000");
        g->SetCells(C('B'), 1, "=NOSUCH(1)");
        g->KeepNumberFormat(C('B'), 1, "0.0%");
        g->KeepStoredResult(C('B'), 1, Variant(0.5));
        ASSERT_EQ(g->Shown(C('A'), 1), "1200.500");
        g->SetClearTextOnly(textOnly);
        g->SetSelection({C('A'), 1, C('B'), 1});
        g->ClearSelection();
        g->SetClearTextOnly(false);
        EXPECT_FALSE(g->KeptResult(C('B'), 1));
        g->SetCells(C('A'), 1, "7");
        g->SetCells(C('B'), 1, "=NOSUCH(1)");
        EXPECT_EQ(g->Shown(C('A'), 1), textOnly ? "7.000" : "7") << textOnly;
        EXPECT_EQ(g->KeptNumberFormat(C('B'), 1).value_or("none"), textOnly ? "0.0%" : "none") << textOnly;
        EXPECT_FALSE(g->KeptResult(C('B'), 1)) << "a formula typed anew is computed";
    }
}
