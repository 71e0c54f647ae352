// The calc engine over sheets held in memory: which formulas a change evaluates, in which
// order, what a full evaluation does with cycles, and formulas reading another sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "spreadsheet/calc/CalcEngine.h"

using spreadsheet::calc::TCalcEngine;
using spreadsheet::calc::TCalcSheet;
using spreadsheet::calc::TCalcValues;
using spreadsheet::calc::TFormulaCell;

namespace {

// A sheet of plain numbers and of formulas that add up the cells they read (every cell of a
// range), times a factor; it logs the formulas it computes and those it is told lie on a cycle.
class TMemorySheet : public TCalcSheet {
public:
    struct TRead {
        TMemorySheet* Sheet;
        TGridRect Cells;
    };
    struct TFormula {
        std::vector<TRead> Reads;
        double Factor = 1;
    };

    TCalcEngine& Engine() override { return FEngine; }

    void SetNumber(TGridCoord Cell, double Value) { FNumbers[Key(Cell)] = Value; }
    // Writes a formula: what it read before no longer counts.
    void SetFormula(TGridCoord Cell, TFormula Formula)
    {
        FEngine.RemoveReads(Cell);
        for (const TRead& read : Formula.Reads) FEngine.AddRead(*read.Sheet, read.Cells, Cell, -1);
        FFormulas[Key(Cell)] = std::move(Formula);
    }
    // A plain cell changes: the cells the engine evaluated for it, as it told them.
    std::vector<TFormulaCell> Change(TGridCoord Cell, double Value)
    {
        SetNumber(Cell, Value);
        std::vector<TFormulaCell> changed;
        FEngine.UpdateDependents(Cell, [&](const std::vector<TFormulaCell>& Cells) { changed = Cells; });
        return changed;
    }
    // Every formula of the sheet, listed in the order given, evaluated as a whole.
    void EvaluateAll(const std::vector<TGridCoord>& Cells)
    {
        std::vector<TFormulaCell> formulas;
        for (const TGridCoord cell : Cells) formulas.push_back({this, cell});
        FEngine.Evaluate(formulas, true, TCalcEngine::AnyReadByAnother(formulas));
    }
    double Read(TGridCoord Cell) const
    {
        if (const auto plain = FNumbers.find(Key(Cell)); plain != FNumbers.end()) return plain->second;
        double number = 0;
        FEngine.Values().Number(Cell, number);
        return number;
    }

    void Evaluate(TGridCoord Cell, int) override
    {
        Evaluated.push_back(Cell);
        const TFormula& formula = FFormulas.at(Key(Cell));
        double sum = 0;
        for (const TRead& read : formula.Reads)
            for (int c = read.Cells.Left; c <= read.Cells.Right; ++c)
                for (int r = read.Cells.Top; r <= read.Cells.Bottom; ++r) sum += read.Sheet->Read({c, r});
        FEngine.Values().Clear(Cell);
        FEngine.Values().SetValue(Cell, Variant(sum * formula.Factor));
    }
    void Circular(TGridCoord Cell, bool Report) override
    {
        EXPECT_TRUE(Report);
        Cycles.push_back(Cell);
        FEngine.Values().Clear(Cell);
        FEngine.Values().SetError(Cell, {1, 1, 8});
    }

    std::vector<TGridCoord> Evaluated;
    std::vector<TGridCoord> Cycles;

private:
    static std::pair<int, int> Key(TGridCoord Cell) { return {Cell.X, Cell.Y}; }

    TCalcEngine FEngine{*this};
    std::map<std::pair<int, int>, double> FNumbers;
    std::map<std::pair<int, int>, TFormula> FFormulas;
};

TGridRect One(int Col, int Row) { return {Col, Row, Col, Row}; }

std::size_t PlaceOf(const std::vector<TGridCoord>& Cells, TGridCoord Cell)
{
    return static_cast<std::size_t>(std::find(Cells.begin(), Cells.end(), Cell) - Cells.begin());
}

} // namespace

TEST(CalcEngineTest, AChangeEvaluatesEachDependentOnceAfterWhatItReads)
{
    // A1 = 1, B1 = A1, C1 = A1 * 2, D1 = B1 + C1, E1 = D1; F1 = G1 reads nothing that changes.
    TMemorySheet sheet;
    sheet.SetNumber({0, 0}, 1);
    sheet.SetFormula({1, 0}, {{{&sheet, One(0, 0)}}});
    sheet.SetFormula({2, 0}, {{{&sheet, One(0, 0)}}, 2});
    sheet.SetFormula({3, 0}, {{{&sheet, One(1, 0)}, {&sheet, One(2, 0)}}});
    sheet.SetFormula({4, 0}, {{{&sheet, One(3, 0)}}});
    sheet.SetFormula({5, 0}, {{{&sheet, One(6, 0)}}});

    std::vector<TGridCoord> told;
    for (const TFormulaCell& cell : sheet.Change({0, 0}, 2)) told.push_back(cell.Cell);

    // The diamond's tail sees both sides changed: no stale value, no false cycle.
    EXPECT_DOUBLE_EQ(sheet.Read({4, 0}), 6.0);
    EXPECT_TRUE(sheet.Cycles.empty());
    ASSERT_EQ(sheet.Evaluated.size(), 4u);
    EXPECT_LT(PlaceOf(sheet.Evaluated, {1, 0}), PlaceOf(sheet.Evaluated, {3, 0}));
    EXPECT_LT(PlaceOf(sheet.Evaluated, {2, 0}), PlaceOf(sheet.Evaluated, {3, 0}));
    EXPECT_LT(PlaceOf(sheet.Evaluated, {3, 0}), PlaceOf(sheet.Evaluated, {4, 0}));
    // The cells told as changed are those evaluated, F1 not among them.
    std::vector<TGridCoord> evaluated = sheet.Evaluated;
    const auto byPlace = [](TGridCoord a, TGridCoord b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    std::sort(told.begin(), told.end(), byPlace);
    std::sort(evaluated.begin(), evaluated.end(), byPlace);
    EXPECT_EQ(told, evaluated);
    // A cell no formula reads changes nothing and tells nothing.
    sheet.Evaluated.clear();
    EXPECT_TRUE(sheet.Change({7, 7}, 1).empty());
    EXPECT_TRUE(sheet.Evaluated.empty());
}

TEST(CalcEngineTest, AChangeCostsItsDependentsOnly)
{
    // 1,000 formulas B = A * 2, each over its own row, and one sum over the first ten rows.
    constexpr int Rows = 1000;
    TMemorySheet sheet;
    for (int r = 0; r < Rows; ++r) {
        sheet.SetNumber({0, r}, r);
        sheet.SetFormula({1, r}, {{{&sheet, One(0, r)}}, 2});
    }
    sheet.SetFormula({2, 0}, {{{&sheet, {0, 0, 0, 9}}}});

    EXPECT_EQ(sheet.Change({0, 500}, 1).size(), 1u);
    EXPECT_DOUBLE_EQ(sheet.Read({1, 500}), 2.0);
    sheet.Evaluated.clear();
    // A cell inside the range is read by its own formula and by the sum, by no other.
    EXPECT_EQ(sheet.Change({0, 3}, 100).size(), 2u);
    EXPECT_EQ(sheet.Evaluated.size(), 2u);
    EXPECT_DOUBLE_EQ(sheet.Read({2, 0}), 45.0 - 3 + 100);
}

TEST(CalcEngineTest, ARunningTotalIsEvaluatedTopDownHoweverListed)
{
    // B1 = A1, Bn = B(n-1) + An, listed bottom up: the engine still puts each after the one above.
    constexpr int Rows = 2000;
    TMemorySheet sheet;
    std::vector<TGridCoord> listed;
    for (int r = 0; r < Rows; ++r) {
        sheet.SetNumber({0, r}, 1);
        TMemorySheet::TFormula total{{{&sheet, One(0, r)}}};
        if (r > 0) total.Reads.push_back({&sheet, One(1, r - 1)});
        sheet.SetFormula({1, r}, total);
        listed.insert(listed.begin(), TGridCoord{1, r});
    }
    sheet.EvaluateAll(listed);
    EXPECT_DOUBLE_EQ(sheet.Read({1, Rows - 1}), Rows);

    // A change at the top runs down the whole chain, each once, with no recursion.
    sheet.Evaluated.clear();
    EXPECT_EQ(sheet.Change({0, 0}, 11).size(), static_cast<std::size_t>(Rows));
    EXPECT_EQ(sheet.Evaluated.size(), static_cast<std::size_t>(Rows));
    EXPECT_DOUBLE_EQ(sheet.Read({1, Rows - 1}), Rows + 10);
}

TEST(CalcEngineTest, CellsOnACycleAndTheirReadersAreToldAndKeepNoValue)
{
    // A1 = B1, B1 = A1 form a cycle; C1 reads it; D1 = E1 * 3 does not; F1 is a range holding itself.
    TMemorySheet sheet;
    sheet.SetNumber({4, 0}, 2);
    sheet.SetFormula({0, 0}, {{{&sheet, One(1, 0)}}});
    sheet.SetFormula({1, 0}, {{{&sheet, One(0, 0)}}});
    sheet.SetFormula({2, 0}, {{{&sheet, One(0, 0)}}});
    sheet.SetFormula({3, 0}, {{{&sheet, One(4, 0)}}, 3});
    sheet.SetFormula({5, 0}, {{{&sheet, {5, 0, 5, 3}}}});
    sheet.EvaluateAll({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}});

    std::vector<TGridCoord> cycles = sheet.Cycles;
    std::sort(cycles.begin(), cycles.end(), [](TGridCoord a, TGridCoord b) { return a.X < b.X; });
    EXPECT_EQ(cycles, (std::vector<TGridCoord>{{0, 0}, {1, 0}, {2, 0}, {5, 0}}));
    for (const TGridCoord cell : cycles) EXPECT_EQ(sheet.Engine().Values().State(cell), TCalcValues::vsInError);
    EXPECT_DOUBLE_EQ(sheet.Read({3, 0}), 6.0);
}

TEST(CalcEngineTest, AFormulaWrittenAnewLetsGoOfWhatItRead)
{
    TMemorySheet sheet;
    sheet.SetFormula({1, 0}, {{{&sheet, One(0, 0)}, {&sheet, {0, 5, 0, 9}}}});
    sheet.SetFormula({1, 0}, {{{&sheet, One(0, 1)}}});
    EXPECT_TRUE(sheet.Change({0, 0}, 5).empty());
    EXPECT_TRUE(sheet.Change({0, 7}, 5).empty());
    EXPECT_EQ(sheet.Change({0, 1}, 5).size(), 1u);
    EXPECT_EQ(sheet.Engine().Readers().Count(), 1);
}

TEST(CalcEngineTest, FormulasOfAnotherSheetFollowAChangeUntilTheyGo)
{
    TMemorySheet first;
    auto second = std::make_unique<TMemorySheet>();
    // Second!B1 = First!A1 * 10; Second!C1 = Second!B1 + First!A2:A3.
    second->SetFormula({1, 0}, {{{&first, One(0, 0)}}, 10});
    second->SetFormula({2, 0}, {{{second.get(), One(1, 0)}, {&first, {0, 1, 0, 2}}}});
    const std::vector<TFormulaCell> told = first.Change({0, 0}, 4);
    ASSERT_EQ(told.size(), 2u);
    for (const TFormulaCell& cell : told) EXPECT_EQ(cell.Sheet, second.get());
    EXPECT_DOUBLE_EQ(second->Read({1, 0}), 40.0);
    EXPECT_DOUBLE_EQ(second->Read({2, 0}), 40.0);
    ASSERT_EQ(second->Evaluated.size(), 2u);
    EXPECT_EQ(second->Evaluated.front(), (TGridCoord{1, 0}));

    // A sheet leaving its binding, or going, takes its entries out of the other sheet's list.
    EXPECT_EQ(first.Engine().Readers().Count(), 2);
    second.reset();
    EXPECT_EQ(first.Engine().Readers().Count(), 0);
    EXPECT_TRUE(first.Engine().ListsRead().empty());
}
