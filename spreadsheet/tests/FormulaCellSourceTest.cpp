// The evaluator on cells that no grid holds: a small table answering what it reads.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "spreadsheet/FormulaCellSource.h"
#include "spreadsheet/QuillPars.h"

namespace {

// Texts by column and row, no fixed cells, every row shown.
class TTableCells : public spreadsheet::TFormulaCellSource {
public:
    TTableCells(int Cols, int Rows, std::map<std::pair<int, int>, std::string> Texts)
        : FCols(Cols), FRows(Rows), FTexts(std::move(Texts))
    {
    }

    TBaseGrid* Grid() const override { return nullptr; }
    int FixedCols() const override { return 0; }
    int FixedRows() const override { return 0; }
    int ColCount() const override { return FCols; }
    int RowCount() const override { return FRows; }
    int TotalRowCount() const override { return FRows; }
    int DisplRowIndex(int ARow) const override { return ARow; }
    std::string GetCellEx(int ACol, int ARow) const override
    {
        const auto found = FTexts.find({ACol, ARow});
        return found == FTexts.end() ? std::string() : found->second;
    }
    bool ComposesDisplayText() const override { return false; }
    const TFormulaCellSource* SourceOf(TBaseGrid*) const override { return nullptr; }

protected:
    int FCols;
    int FRows;
    std::map<std::pair<int, int>, std::string> FTexts;
};

// The table telling the cells it stores, as a grid does, and counting the cells read.
class TStoringTable final : public TTableCells {
public:
    using TTableCells::TTableCells;

    std::string GetCellEx(int ACol, int ARow) const override
    {
        ++Reads;
        return TTableCells::GetCellEx(ACol, ARow);
    }
    bool StoredCells(TGridRect Area, std::vector<TGridCoord>& Out) const override
    {
        Out.clear();
        // Kept by column, then row: the order a range is read in.
        for (const auto& [cell, text] : FTexts)
            if (cell.first >= Area.Left && cell.first <= Area.Right && cell.second >= Area.Top && cell.second <= Area.Bottom)
                Out.push_back({cell.first, cell.second});
        return true;
    }

    mutable int Reads = 0;
};

struct ReportedError {
    int Code;
    std::string Text;
};

class FormulaOnTableTest : public testing::Test {
protected:
    // A 3 × 4 table: A1 2, A2 3, A3 5, B1 "total", B2 "n/a", C4 7.
    FormulaOnTableTest()
        : Formula(std::make_unique<TTableCells>(
              3, 4,
              std::map<std::pair<int, int>, std::string>{
                  {{0, 0}, "2"}, {{0, 1}, "3"}, {{0, 2}, "5"}, {{1, 0}, "total"}, {{1, 1}, "n/a"}, {{2, 3}, "7"}}))
    {
        Formula.OnError = [this](TGridFormula*, int, int, int ErrType, int, int, const std::string& ErrStr) {
            Errors.push_back({ErrType, ErrStr});
        };
    }

    // Evaluates Expression as the formula of the cell at ACol, ARow.
    bool Eval(const std::string& Expression, int ACol = 2, int ARow = 0)
    {
        Errors.clear();
        Formula.SetCol(ACol);
        Formula.SetRow(ARow);
        Formula.SetExpression(Expression);
        return Formula.Calc(Value);
    }

    TGridFormula Formula;
    Variant Value;
    std::vector<ReportedError> Errors;
};

TEST_F(FormulaOnTableTest, ReadsCellsAndRangesOfTheTable)
{
    const std::pair<const char*, double> cases[] = {
        {"A1*A2", 6}, {"SUM(A1:A3)", 10}, {"SUM(A3:A1)+C4", 17}, {"AVERAGE(A1:A3)", 10.0 / 3}, {"COUNT(A1:B3)", 3},
    };
    for (const auto& [expression, expected] : cases) {
        ASSERT_TRUE(Eval(expression)) << expression;
        EXPECT_DOUBLE_EQ(Value.AsDouble(), expected) << expression;
        EXPECT_TRUE(Errors.empty()) << expression;
    }
    ASSERT_TRUE(Eval("B1"));
    EXPECT_EQ(Value.AsString(), "total");
}

// What the table cannot give is reported as a grid's cells would be (a cell outside reads as 0).
TEST_F(FormulaOnTableTest, ReportsCellsItCannotReach)
{
    const std::pair<const char*, int> cases[] = {
        {"A5", feInvalidCellReference},   {"D1", feInvalidCellReference},
        {"SUM(A1:A9)", feInvalidCellReference}, {"C1+1", feCircularReference},
        {"SUM(C1:C4)", feCircularReference},    {"SHEET2!A1", feInvalidGridReference},
    };
    for (const auto& [expression, code] : cases) {
        Eval(expression);
        ASSERT_FALSE(Errors.empty()) << expression;
        EXPECT_EQ(Errors.front().Code, code) << expression;
    }
}

// The value kept for a formula cell is asked for cells of no grid too, naming none.
TEST_F(FormulaOnTableTest, StoredValuesAreAskedWithNoGrid)
{
    std::vector<TBaseGrid*> asked;
    Formula.OnGetStoredValue = [&](TBaseGrid* Grid, int ACol, int ARow, Variant& Stored) {
        asked.push_back(Grid);
        if (ACol != 0 || ARow != 1) return false;
        Stored = Variant(40.0);
        return true;
    };
    ASSERT_TRUE(Eval("A1+A2"));
    EXPECT_DOUBLE_EQ(Value.AsDouble(), 42);
    EXPECT_EQ(asked, (std::vector<TBaseGrid*>{nullptr, nullptr}));
}

} // namespace

// A range costs the cells its source stores: a sum over a whole sheet of three filled cells
// reads those three. Where a function counts the empty cells (as 0, or as blanks), it gets
// what it would reading every cell.
TEST(FormulaOnStoredCellsTest, ARangeReadsTheCellsStoredAndCountsTheEmptyOnes)
{
    const std::map<std::pair<int, int>, std::string> texts{{{0, 0}, "2"}, {{0, 2}, "4"}, {{3, 1}, "x"}};
    const std::pair<const char*, double> cases[] = {
        {"SUM(A1:D4)", 6},       {"PRODUCT(A1:A3)", 0}, {"AND(A1:A3)", 0},       {"OR(A1:B4)", 0},
        {"VAR(A1:A3)", 4},       {"STDEVP(A1:A4)", std::sqrt(2.75)},              {"AVERAGE(A1:D4)", 3},
        {"COUNTA(A1:D4)", 3},    {"COUNTBLANK(A1:D4)", 13},                      {"MAX(A1:D4)", 4},
        {"SUM(A1:A2;A3:D4)", 6}, {"PRODUCT(A1)", 2},     {"COUNTIF(A1:D4;\"<>x\")", 15},
        {"COUNTIF(A1:D4;\"\")", 13}, {"COUNTIF(A2:D4)", 9},    {"MATCH(\"<>x\";D2:D4)", 2},
        {"MATCH(\"x\";A1:D4)", 14}, {"LOOKUP(\"\";D1:D4;A1:A4)", 2},
    };
    for (const auto& [expression, expected] : cases) {
        double told[2] = {};
        for (const bool storing : {false, true}) {
            std::unique_ptr<TTableCells> table = storing ? std::make_unique<TStoringTable>(256, 65536, texts)
                                                         : std::make_unique<TTableCells>(256, 65536, texts);
            TGridFormula formula(std::move(table));
            formula.SetCol(10);
            formula.SetRow(10);
            formula.SetExpression(expression);
            Variant value;
            formula.Calc(value);
            told[storing] = value.VarType() == varError ? -1 : value.AsDouble();
        }
        EXPECT_DOUBLE_EQ(told[true], expected) << expression;
        EXPECT_DOUBLE_EQ(told[false], told[true]) << expression;
    }
    auto table = std::make_unique<TStoringTable>(256, 65536, texts);
    const TStoringTable& cells = *table;
    TGridFormula formula(std::move(table));
    for (const char* whole : {"SUM(A1:IV65536)", "AVERAGE(A1:IV65536)"}) {
        cells.Reads = 0;
        formula.SetCol(300);
        formula.SetExpression(whole);
        Variant value;
        ASSERT_TRUE(formula.Calc(value)) << whole;
        EXPECT_DOUBLE_EQ(value.AsDouble(), whole[0] == 'S' ? 6 : 3) << whole;
        EXPECT_LE(cells.Reads, 3) << whole;
    }
}

// Counts and lookups over the largest sheet cost the cells stored: a run of empty cells is
// counted as a run, never listed cell by cell (a list of every cell would take more memory
// than any machine has).
TEST(FormulaOnStoredCellsTest, CountsAndLookupsTakeRunsOfEmptyCellsWhole)
{
    constexpr int cols = 16384;
    constexpr int rows = 1048576;
    const double cells = static_cast<double>(cols) * rows;
    const std::map<std::pair<int, int>, std::string> texts{
        {{0, 0}, "2"}, {{0, 2}, "x"}, {{1, 5}, "7"}, {{cols - 1, rows - 1}, "last"}};
    const std::pair<const char*, double> cases[] = {
        {"COUNTBLANK(A1:XFD1048576)", cells - 4},
        {"COUNTA(A1:XFD1048576)", 4},
        {"COUNT(A1:XFD1048576;B1:XFD1048576)", 3},
        {"COUNTIF(A1:XFD1048576;\"x\")", 1},
        {"COUNTIF(A1:XFD1048576;\"<>x\")", cells - 1},
        {"COUNTIF(A1:XFD1048576;\">5\")", 3},
        {"COUNTIF(A1:XFD1048576;\"\")", cells - 4},
        {"MATCH(\"x\";A1:XFD1048576)", 3},
        {"MATCH(\">6\";B1:XFD1048576)", 6},
        {"MATCH(\"last\";A1:XFD1048576)", cells},
        {"MATCH(\"<>x\";A3:XFD1048576)", 2},
        {"MATCH(\"none\";A1:XFD1048576)", -1},
    };
    auto table = std::make_unique<TStoringTable>(cols, rows, texts);
    const TStoringTable& stored = *table;
    TGridFormula formula(std::move(table));
    formula.SetCol(cols);
    for (const auto& [expression, expected] : cases) {
        stored.Reads = 0;
        formula.SetExpression(expression);
        Variant value;
        ASSERT_TRUE(formula.Calc(value)) << expression;
        EXPECT_DOUBLE_EQ(value.AsDouble(), expected) << expression;
        EXPECT_LE(stored.Reads, 8) << expression;
    }
    for (const auto& [expression, expected] : {std::pair{"LOOKUP(\"last\";A1:XFD1048576;A1:XFD1048576)", "last"},
                                               std::pair{"LOOKUP(\">6\";B1:XFD1048576;B1:XFD1048576)", "7"},
                                               std::pair{"LOOKUP(\"x\";A1:A3;B1:B3)", ""}}) {
        formula.SetExpression(expression);
        Variant value;
        ASSERT_TRUE(formula.Calc(value)) << expression;
        EXPECT_EQ(value.VarType() == varString ? value.AsString() : std::string(), expected) << expression;
    }
}
