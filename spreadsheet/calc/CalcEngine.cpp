// Which formulas a change reaches and the order they are evaluated in: breadth first over
// the readers of the changed cell, then each formula after the cells it reads, without
// recursion; formulas on a cycle are told so and keep no value.
#include "spreadsheet/calc/CalcEngine.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

#include "platform/rtl/ScopeExit.h"

namespace spreadsheet::calc {

TCalcEngine::~TCalcEngine()
{
    for (TCalcSheet* sheet : ListsRead())
        if (sheet != &FSheet) sheet->Engine().FReaders.DeleteGrid(&FSheet);
    FReaders.DeleteAll();
}

void TCalcEngine::AddRead(TCalcSheet& Source, TGridRect Cells, TGridCoord Dst, int Form)
{
    TCellRef ref{{Cells.Left, Cells.Top}, Dst, &Source, &FSheet, false};
    if (Cells.Left != Cells.Right || Cells.Top != Cells.Bottom) ref.SrcTo = {Cells.Right, Cells.Bottom};
    Source.Engine().FReaders.Add(ref, Form);
}

void TCalcEngine::RemoveReads(TGridCoord Cell)
{
    for (TCalcSheet* sheet : ListsRead()) sheet->Engine().FReaders.DeleteRef(&FSheet, Cell);
}

void TCalcEngine::RemoveAllReads()
{
    for (TCalcSheet* sheet : ListsRead()) {
        TCellRefList& list = sheet->Engine().FReaders;
        // The formulas read about as many cells as they did before.
        const auto held = static_cast<std::size_t>(list.Count());
        list.DeleteGrid(&FSheet);
        list.Reserve(held);
    }
}

void TCalcEngine::DetachFromOthers()
{
    // Any of those sheets may go once it no longer reaches this one.
    for (TCalcSheet* sheet : ListsRead())
        if (sheet != &FSheet) sheet->Engine().FReaders.DeleteGrid(&FSheet);
    FReaders.DeleteOtherGrids(&FSheet);
}

std::vector<TCalcSheet*> TCalcEngine::ListsRead() const
{
    std::vector<TCalcSheet*> sheets;
    sheets.reserve(FListsRead.size());
    for (const auto& [sheet, count] : FListsRead) sheets.push_back(sheet);
    return sheets;
}

void TCalcEngine::CountEntries(TCalcSheet* Source, int Delta)
{
    int& count = FListsRead[Source];
    count += Delta;
    if (count <= 0) FListsRead.erase(Source);
}

bool TCalcEngine::HasMarkedReader(TGridCoord Cell) const
{
    bool marked = false;
    FReaders.ForEachReader(Cell.X, Cell.Y, [&](int index) { marked = marked || FReaders.CellRefs(index).Dirty; });
    return marked;
}

bool TCalcEngine::DependentsOf(TGridCoord Cell, std::vector<TFormulaCell>& Found)
{
    // Breadth first over the readers; the cells found are the queue.
    Found.clear();
    TCellIndexMap& seen = FDependentsMet;
    // Emptied for the next search at the cost of the cells this one found.
    const rtl::ScopeExit empty([&] { seen.Reset(Found.size()); });
    bool chained = false;
    // A range holding many of the cells followed is met once: the lists walked start a pass.
    std::vector<TCellRefList*> walked;
    const auto follow = [&](TCalcSheet* sheet, TGridCoord from, bool fromFound) {
        TCellRefList& list = sheet->Engine().FReaders;
        if (std::find(walked.begin(), walked.end(), &list) == walked.end()) {
            list.BeginPass();
            walked.push_back(&list);
        }
        list.ForEachNewReader(from.X, from.Y, [&](int index) {
            // The marks tell which references a propagation followed.
            list.SetDirty(index);
            const TCellRef& ref = list.Entry(index);
            // A range is met once in the pass, whichever of its cells is followed: one met at
            // all may hold a cell found, and the cells found are put in order.
            chained = chained || fromFound || ref.IsRange();
            // The entry knows where its reader keeps the form of its formula.
            if (seen.Insert(ref.DstGrd, ref.Dst, 0)) Found.push_back({ref.DstGrd, ref.Dst, list.DstForm(index)});
        });
    };
    follow(&FSheet, Cell, false);
    for (size_t next = 0; next < Found.size(); ++next) follow(Found[next].Sheet, Found[next].Cell, true);
    return chained;
}

void TCalcEngine::UpdateDependents(TGridCoord Cell, const TChanged& Changed)
{
    // The list of dependents is reused while no propagation runs inside another.
    std::vector<TFormulaCell> nested;
    std::vector<TFormulaCell>& found = FDependentsInUse ? nested : FDependents;
    const bool wasInUse = std::exchange(FDependentsInUse, true);
    const rtl::ScopeExit release([&] { FDependentsInUse = wasInUse; });
    const bool chained = DependentsOf(Cell, found);
    if (found.empty()) return;
    // In the sheet's order, column by column, as after a load: cells that do not read each
    // other are evaluated top down, so that a running total finds the sum above it kept.
    // The readers of one cell are met latest first, so that order is often the list reversed.
    const auto inSheetOrder = [](const TFormulaCell& a, const TFormulaCell& b) {
        return std::make_tuple(reinterpret_cast<std::uintptr_t>(a.Sheet), a.Cell.X, a.Cell.Y) <
               std::make_tuple(reinterpret_cast<std::uintptr_t>(b.Sheet), b.Cell.X, b.Cell.Y);
    };
    if (std::is_sorted(found.rbegin(), found.rend(), inSheetOrder))
        std::reverse(found.begin(), found.end());
    else
        std::sort(found.begin(), found.end(), inSheetOrder);
    const rtl::ScopeExit tell([&] { Changed(found); });
    // Cells of which none reads another (a fan of formulas over one input) need no ordering.
    Evaluate(found, true, chained);
}

void TCalcEngine::Evaluate(const std::vector<TFormulaCell>& Cells, bool ReportCycles, bool ReadEachOther)
{
    if (!ReadEachOther) {
        // The order given is one to evaluate them in.
        for (const TFormulaCell& cell : Cells) cell.Sheet->Evaluate(cell.Cell, cell.Form);
        return;
    }
    // The ordering room is reused while no evaluation runs inside another.
    TOrderScratch nestedScratch;
    TOrderScratch& work = FOrderScratchInUse ? nestedScratch : FOrderScratch;
    const bool wasInUse = std::exchange(FOrderScratchInUse, true);
    const rtl::ScopeExit release([&] { FOrderScratchInUse = wasInUse; });
    work.Cells.clear();
    for (const TFormulaCell& cell : Cells) work.Cells.push_back({cell.Sheet, cell.Cell});
    const auto reads = [&](int K, std::vector<TEvaluationOrder::TRead>& Out) {
        const TFormulaCell& cell = Cells[static_cast<size_t>(K)];
        // A formula's entries lie in the lists its sheet knows to hold them.
        // (The sheet is named outside the binding: clang 14 lets no lambda capture a binding.)
        for (const auto& listed : cell.Sheet->Engine().FListsRead) {
            TCalcSheet* const source = listed.first;
            const TCellRefList& list = source->Engine().FReaders;
            list.ForEachOfDst(cell.Sheet, cell.Cell, [&](int index) {
                const TCellRef& r = list.Entry(index);
                const TGridCoord to = r.IsRange() ? r.SrcTo : r.Src;
                Out.push_back({source, {r.Src.X, r.Src.Y, to.X, to.Y}});
            });
        }
    };
    work.Order.Compute(work.Cells, reads, work.Evaluate, work.Circular);
    // Cells that do not read each other come in the order given, so a running total is
    // summed top down and each sum finds the one above it kept.
    for (const int k : work.Evaluate) {
        const TFormulaCell& cell = Cells[static_cast<size_t>(k)];
        cell.Sheet->Evaluate(cell.Cell, cell.Form);
    }
    // What is left lies on a cycle or reads one: none of it has a value.
    for (const int k : work.Circular) {
        const TFormulaCell& cell = Cells[static_cast<size_t>(k)];
        cell.Sheet->Circular(cell.Cell, ReportCycles);
    }
}

bool TCalcEngine::AnyReadByAnother(const std::vector<TFormulaCell>& Cells)
{
    // A formula reading another is a reader of that one's cell in its sheet's list.
    bool read = false;
    for (const TFormulaCell& cell : Cells) {
        cell.Sheet->Engine().FReaders.ForEachReader(cell.Cell.X, cell.Cell.Y, [&](int) { read = true; });
        if (read) return true;
    }
    return false;
}

void TCalcEngine::AddReadersElsewhere(std::vector<TFormulaCell>& Formulas, std::size_t Own)
{
    // The cells taken are only tracked once there is such a formula.
    TCellIndexMap seen;
    const auto take = [&](TCalcSheet* Sheet, TGridCoord Cell) {
        if (seen.Count() == 0)
            for (size_t k = 0; k < Own; ++k) seen.Insert(Formulas[k].Sheet, Formulas[k].Cell, 0);
        if (!seen.Insert(Sheet, Cell, 0)) return false;
        Formulas.push_back({Sheet, Cell});
        return true;
    };
    // Any cell of this sheet may have changed, a plain value as well as a formula: every formula
    // elsewhere that reads one is computed again, after the cells it reads.
    std::vector<TFormulaCell> found;
    for (int e = 0; e < FReaders.Span(); ++e) {
        const TCellRef r = FReaders.Entry(e);
        if (!r.DstGrd || r.DstGrd == &FSheet) continue;
        // A formula taken before came with all that depends on it.
        if (!take(r.DstGrd, r.Dst)) continue;
        r.DstGrd->Engine().DependentsOf(r.Dst, found);
        for (const TFormulaCell& more : found) take(more.Sheet, more.Cell);
    }
}

} // namespace spreadsheet::calc
