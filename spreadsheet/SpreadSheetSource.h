// The spreadsheet grid as the sheet its calc engine computes: it reads the grid's formulas,
// tells the engine what each one reads, computes one when the engine asks, keeps what reading
// and computing found, and has the grids repaint the cells the engine gives back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Variant.h"
#include "spreadsheet/calc/CalcEngine.h"
#include "spreadsheet/KeptRangeResults.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/ResultLooks.h"

class TQuillSpreadGrid;

namespace spreadsheet {

class TSpreadSheetSource final : public calc::TCalcSheet {
public:
    using TFormulaCell = calc::TFormulaCell;

    explicit TSpreadSheetSource(TQuillSpreadGrid& Grid) : FGrid(Grid) {}
    TSpreadSheetSource(const TSpreadSheetSource&) = delete;
    TSpreadSheetSource& operator=(const TSpreadSheetSource&) = delete;

    TQuillSpreadGrid& Grid() const noexcept { return FGrid; }
    // The grid of a sheet the engine meets: every one is a spreadsheet grid's source.
    static TQuillSpreadGrid& GridOf(calc::TCalcSheet* Sheet);

    calc::TCalcEngine& Engine() override { return FCalc; }
    // Computes a formula cell (Form: where its kept form was last found, or -1); its caller
    // repaints it.
    void Evaluate(TGridCoord Cell, int Form) override;
    void Circular(TGridCoord Cell, bool Report) override;

    // The grids bound with this one, itself included (last when the binder does not hold it).
    std::vector<TQuillSpreadGrid*> BoundGrids() const;
    // Whether the binder holds a grid other than this one.
    bool BoundToOthers() const;

    // Tells the engine what the cell's stored text (wide-encoded or not) reads; gives the index
    // of the form kept for the formula, or -1. Near is where that form may be found without a
    // search. Fragile is set when what was read may change without the text changing (a grid
    // name, a cell name) or was reported (a cycle).
    int AddFormulaRefs(int ACol, int ARow, const std::string& Stored, int Near = -1, bool* Fragile = nullptr);
    // Reads what every formula of the non-fixed area reads anew, appending them to Formulas
    // column by column, unless nothing they were read from changed since the last time.
    void RebuildCellRefs(std::vector<TFormulaCell>& Formulas);
    // The formula cells of the non-fixed area, with the form RebuildCellRefs found for them.
    void ListFormulas(std::vector<TFormulaCell>& Formulas);
    // The formula cells of the fixed rows and columns, column by column, to be computed after
    // the others (which cannot read them).
    void ListFixedFormulas(std::vector<TFormulaCell>& Formulas);
    // The engine evaluates Cells (formula cells of any grids, in any order) after the cells
    // they read, with the evaluator keeping what it read between them; the grids repaint them.
    void EvaluateFormulas(const std::vector<TFormulaCell>& Cells, bool ReadEachOther);
    // Re-evaluates the formulas that read the cell, and repaints them.
    void UpdateDependents(TGridCoord Cell);
    // Repaints cells evaluated together.
    static void RepaintEvaluated(const std::vector<TFormulaCell>& Cells);

    // Computes the formula (its text without "=") of the cell holding the text Cell
    // through the steps the evaluator compiled from it, compiling them first when the
    // cell's text or what its reading depends on changed; the evaluator reports what fails.
    // Parsed is where the kept form was last found, or -1.
    bool ComputeFormula(int ACol, int ARow, const std::string& Cell, std::string_view Formula, Variant& Value,
                        int Parsed = -1);
    // The steps compiled from the cell's formula while the cell holds the text Stored; none
    // before it is computed.
    const TFormulaCode* CompiledSteps(TGridCoord Cell, const std::string& Stored);
    // The value a formula reads from the cell: the result of a formula (its error, or its own
    // text while it is not computed); false for a plain cell, which is read as it is.
    bool StoredValueOf(int ACol, int ARow, Variant& Value);

    // What number-list functions gave over this grid's ranges.
    TKeptRangeResults& RangeResults() noexcept { return FRanges; }
    // The looks results are shown with.
    TResultLooks& Looks() noexcept { return FLooks; }

    // A recalculation of every formula starts: what moved or was kept is computed anew.
    void StartRecalc();
    // Cells moved (rows or columns inserted, removed, moved or sorted; cells cleared): the
    // results kept by cell go with the results of ranges, and the formulas are computed again
    // the first time a result is asked for (ComputeMovedResults).
    void ForgetMovedResults();
    void ComputeMovedResults();
    // Rows move for as long as it lives (a sort compares and swaps them): results computed
    // meanwhile belong to no row and go when it ends. The formulas of each row moved then read
    // the cells as far from them as before, as a row copied there would: a formula reading its
    // own row goes on reading it. A sort starts the grid's record of where rows came from unless
    // it covers them all (StartsRecord); putting rows back as they were keeps it as it is.
    class TMovingRows {
    public:
        TMovingRows(TSpreadSheetSource& Source, bool StartsRecord);
        ~TMovingRows();
        TMovingRows(const TMovingRows&) = delete;
        TMovingRows& operator=(const TMovingRows&) = delete;

    private:
        TSpreadSheetSource& FSource;
        // Where each row's cells came from, in the grid's record, when the rows started moving.
        std::vector<int> FOrigins;
    };

private:
    // Whether the references of the last rebuild are still those of the grid's formulas
    // (then they are appended to Formulas as the rebuild listed them).
    bool RefsStillRead(std::vector<TFormulaCell>& Formulas);

    TQuillSpreadGrid& FGrid;
    // The readers of this grid's cells, the evaluation order and the results.
    calc::TCalcEngine FCalc{*this};
    // What reading each formula found, kept while its cell holds the same text. Its steps
    // are neither read nor changed by a computation started while another one runs.
    TParsedFormulas FParsed;
    int FComputing = 0;
    TKeptRangeResults FRanges{FGrid};
    TResultLooks FLooks{FGrid, FParsed};
    // Set while the results of moved cells are still to be computed again.
    bool FResultsMoved = false;
    int FMovingRows = 0;
    // The number the last formula computed among formulas computed one after another;
    // it stands for the cell's stored result while the evaluator's epoch is the same.
    struct TLastResult {
        int Col = -1;
        int Row = -1;
        std::uint64_t Epoch = 0;
        double Number = 0;
    };
    TLastResult FLastResult;
    // What the last rebuild of the references read them from.
    struct TRefsRead {
        bool Valid = false;
        std::uint64_t ListVersion = 0;
        int FixedCols = 0;
        int FixedRows = 0;
        int ColCount = 0;
        int RowCount = 0;
        int NameMode = 0;
        // Where the formula cells, in reading order, have their kept forms (which know their cells).
        std::vector<int> Forms;
    };
    TRefsRead FRefsRead;
};

} // namespace spreadsheet
