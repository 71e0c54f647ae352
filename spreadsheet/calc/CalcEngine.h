// The calculation of one sheet's formulas: the readers of the sheet's cells (formulas of this
// sheet or of others), the order formulas are evaluated in after a change or in a full
// recalculation, and the results. The sheet computes one formula when asked; the engine
// gives back the cells it evaluated, and whoever shows them repaints those.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "spreadsheet/calc/CalcSheet.h"
#include "spreadsheet/calc/CalcValues.h"
#include "spreadsheet/calc/CellIndexMap.h"
#include "spreadsheet/calc/CellRefList.h"
#include "spreadsheet/calc/EvaluationOrder.h"

namespace spreadsheet::calc {

class TCalcEngine {
public:
    explicit TCalcEngine(TCalcSheet& Sheet) : FSheet(Sheet) {}
    // Lets go of every entry of this sheet's formulas in other sheets' lists, and of the
    // counts other sheets keep of the entries this sheet's list holds of theirs.
    ~TCalcEngine();
    TCalcEngine(const TCalcEngine&) = delete;
    TCalcEngine& operator=(const TCalcEngine&) = delete;

    TCalcValues& Values() noexcept { return FValues; }
    const TCalcValues& Values() const noexcept { return FValues; }
    // The readers of this sheet's cells.
    TCellRefList& Readers() noexcept { return FReaders; }
    const TCellRefList& Readers() const noexcept { return FReaders; }

    // Formula Dst of this sheet reads the cells of Cells in Source (this sheet or another);
    // Form is where this sheet keeps the formula's compiled form.
    void AddRead(TCalcSheet& Source, TGridRect Cells, TGridCoord Dst, int Form);
    // Forgets what the formula of Cell reads.
    void RemoveReads(TGridCoord Cell);
    // Forgets what every formula of this sheet reads, keeping room for as many entries again.
    void RemoveAllReads();
    // Forgets what is read between this sheet and every other one (this sheet leaves the
    // sheets it was bound with).
    void DetachFromOthers();
    // The sheets whose lists hold entries of this sheet's formulas.
    std::vector<TCalcSheet*> ListsRead() const;

    // Every formula cell reached from the readers of Cell, in this and other sheets, into
    // Found in the order reached; each entry is followed once and marked. True when a cell
    // found reads another one found.
    bool DependentsOf(TGridCoord Cell, std::vector<TFormulaCell>& Found);
    // The cells an evaluation changed, told to whoever shows them.
    using TChanged = std::function<void(const std::vector<TFormulaCell>& Cells)>;
    // Re-evaluates the formulas that depend on Cell, each after the cells it reads, and tells
    // Changed which they were (also when computing one of them failed); with no formula
    // reading Cell, nothing is evaluated or told.
    void UpdateDependents(TGridCoord Cell, const TChanged& Changed);
    // Evaluates Cells (formula cells of any sheets, in any order) after the cells they read;
    // cells on a cycle, or reading one, are told so. Without ReadEachOther, no cell of Cells
    // reads another and they are evaluated in the order given.
    void Evaluate(const std::vector<TFormulaCell>& Cells, bool ReportCycles, bool ReadEachOther);
    // Whether a formula of Cells may read another of them.
    static bool AnyReadByAnother(const std::vector<TFormulaCell>& Cells);
    // Appends the formulas of other sheets that read any cell of this one, with what depends
    // on them, each once; the first Own cells of Formulas are this sheet's and not taken again.
    void AddReadersElsewhere(std::vector<TFormulaCell>& Formulas, std::size_t Own);
    // Whether a reader of Cell was followed since the marks were last cleared.
    bool HasMarkedReader(TGridCoord Cell) const;
    void ClearMarks() noexcept { FReaders.ClearAll(); }

    // For the lists of other sheets: this sheet's formulas gained Delta entries in Source's list.
    void CountEntries(TCalcSheet* Source, int Delta);

private:
    TCalcSheet& FSheet;
    TCalcValues FValues;
    TCellRefList FReaders{&FSheet};
    // Per sheet whose list holds entries of this sheet's formulas, how many it holds.
    std::unordered_map<TCalcSheet*, int> FListsRead;
    // The evaluation order and its arrays, kept between evaluations for their room.
    struct TOrderScratch {
        TEvaluationOrder Order;
        std::vector<TEvaluationOrder::TCell> Cells;
        std::vector<int> Evaluate;
        std::vector<int> Circular;
    };
    TOrderScratch FOrderScratch;
    bool FOrderScratchInUse = false;
    // The dependents a propagation reached, kept likewise.
    std::vector<TFormulaCell> FDependents;
    bool FDependentsInUse = false;
    // The cells a search for dependents has met, empty between searches: its room stays for
    // the next one, which then does not take and fault in a table of its own.
    TCellIndexMap FDependentsMet;
};

} // namespace spreadsheet::calc
