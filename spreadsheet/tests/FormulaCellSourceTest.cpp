// The evaluator on cells that no grid holds: a small table answering what it reads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "spreadsheet/FormulaCellSource.h"
#include "spreadsheet/QuillPars.h"

namespace {

// Texts by column and row, no fixed cells, every row shown.
class TTableCells final : public spreadsheet::TFormulaCellSource {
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

private:
    int FCols;
    int FRows;
    std::map<std::pair<int, int>, std::string> FTexts;
};

struct Reported {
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
    std::vector<Reported> Errors;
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
