// Dependencies between cells and recalculation in dependency order: a change
// re-evaluates only the formulas that read it, each after the cells it reads,
// without recursion; formulas on a cycle are reported as circular.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "grid/model/CellGraphic.h"
#include "grid/model/FloatingFooter.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "grid/util/QuillUtilCellText.h"
#include "spreadsheet/FilledCells.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/TypedNumber.h"

// The reference list.

void TCellRefList::Add(const TCellRef& Value, int DstForm)
{
    const int index = Span();
    if (!Value.IsRange()) {
        if (Value.Src == Value.Dst && Value.SrcGrd == Value.DstGrd) return;
        // The entries of one formula are added together, so a cell it names twice
        // finds its first entry as the latest of that source.
        if (const int latest = FLatest.Find(nullptr, Value.Src); latest != TCellIndexMap::None) {
            const TCellRef& held = FItems[static_cast<size_t>(latest)];
            if (held.Dst == Value.Dst && held.DstGrd == Value.DstGrd && held.SrcGrd == Value.SrcGrd) return;
        }
    }
    ++FVersion;
    FItems.push_back(Value);
    FItems.back().Dirty = false;
    Counted(FItems.back(), 1);
    FDstForm.push_back(DstForm);
    FMarks.push_back(0);
    FEarlier.push_back(TCellIndexMap::None);
    FLater.push_back(TCellIndexMap::None);
    FDstEarlier.push_back(TCellIndexMap::None);
    Link(index);
}

void TCellRefList::Link(int Index)
{
    const auto at = static_cast<size_t>(Index);
    const TCellRef& ref = FItems[at];
    int& byDst = FByDst.Emplace(ref.DstGrd, ref.Dst, Index);
    if (byDst != Index) {
        FDstEarlier[at] = byDst;
        byDst = Index;
    }
    if (ref.IsRange()) {
        FRanges.Add({ref.Src.X, ref.Src.Y, ref.SrcTo.X, ref.SrcTo.Y}, Index);
        return;
    }
    int& latest = FLatest.Emplace(nullptr, ref.Src, Index);
    if (latest == Index) return;
    FEarlier[at] = latest;
    FLater[static_cast<size_t>(latest)] = Index;
    latest = Index;
}

void TCellRefList::Unlink(int Index)
{
    const auto at = static_cast<size_t>(Index);
    TCellRef& ref = FItems[at];
    ++FVersion;
    ++FHoles;
    if (ref.IsRange()) {
        ++FRangeHoles;
    } else {
        const int earlier = FEarlier[at];
        const int later = FLater[at];
        if (later != TCellIndexMap::None)
            FEarlier[static_cast<size_t>(later)] = earlier;
        else if (earlier != TCellIndexMap::None)
            FLatest.Emplace(nullptr, ref.Src, earlier) = earlier;
        else
            FLatest.Erase(nullptr, ref.Src);
        if (earlier != TCellIndexMap::None) FLater[static_cast<size_t>(earlier)] = later;
    }
    if (ref.DstGrd) Counted(ref, -1);
    ref.DstGrd = nullptr;
}

void TCellRefList::Counted(const TCellRef& Ref, int Delta)
{
    std::unordered_map<TQuillSpreadGrid*, int>& lists = Ref.DstGrd->FListsRead;
    int& count = lists[Ref.SrcGrd];
    count += Delta;
    if (count <= 0) lists.erase(Ref.SrcGrd);
}

void TCellRefList::Reindex()
{
    FLatest.Reset(FItems.size());
    FByDst.Reset(FItems.size());
    FRanges.Clear();
    FHoles = 0;
    FRangeHoles = 0;
    FEarlier.assign(FItems.size(), TCellIndexMap::None);
    FLater.assign(FItems.size(), TCellIndexMap::None);
    FDstEarlier.assign(FItems.size(), TCellIndexMap::None);
    for (int k = 0; k < Span(); ++k) Link(k);
}

void TCellRefList::Delete(int Index)
{
    if (!FItems.at(static_cast<size_t>(Index)).DstGrd) return;
    const TCellRef& ref = FItems[static_cast<size_t>(Index)];
    DeleteRef(ref.DstGrd, ref.Dst);
}

void TCellRefList::DeleteRef(const TQuillSpreadGrid* AGrid, TGridCoord gc)
{
    int k = FByDst.Find(AGrid, gc);
    if (k == TCellIndexMap::None) return;
    FByDst.Erase(AGrid, gc);
    for (; k != TCellIndexMap::None; k = FDstEarlier[static_cast<size_t>(k)]) Unlink(k);
    // Holes are given up once they outnumber the entries.
    if (FHoles > 1024 && FHoles > Count()) RemoveIf([](const TCellRef&) { return false; });
}

void TCellRefList::DeleteGrid(const TQuillSpreadGrid* AGrid)
{
    RemoveIf([&](const TCellRef& r) { return r.DstGrd == AGrid; });
}

void TCellRefList::DeleteOtherGrids(const TQuillSpreadGrid* AGrid)
{
    RemoveIf([&](const TCellRef& r) { return r.DstGrd != AGrid; });
}

void TCellRefList::DeleteAll()
{
    for (const TCellRef& ref : FItems)
        if (ref.DstGrd) Counted(ref, -1);
    ++FVersion;
    FItems.clear();
    FDstForm.clear();
    FMarks.clear();
    FEarlier.clear();
    FLater.clear();
    FDstEarlier.clear();
    FLatest.Reset(0);
    FByDst.Reset(0);
    FRanges.Clear();
    FHoles = 0;
    FRangeHoles = 0;
}

void TCellRefList::Reserve(std::size_t Expected)
{
    FItems.reserve(Expected);
    FDstForm.reserve(Expected);
    FMarks.reserve(Expected);
    FEarlier.reserve(Expected);
    FLater.reserve(Expected);
    FDstEarlier.reserve(Expected);
    FLatest.Reserve(Expected);
}

void TCellRefList::ClearAll() noexcept
{
    // A new generation unmarks every entry; only when the count wraps are the marks reset.
    if (++FGeneration == 0) {
        std::fill(FMarks.begin(), FMarks.end(), 0u);
        FGeneration = 1;
    }
}

void TCellRefList::ClearGrid(const TQuillSpreadGrid* AGrid)
{
    for (size_t k = 0; k < FItems.size(); ++k)
        if (FItems[k].DstGrd == AGrid) FMarks[k] = 0;
}

void TCellRefList::ClearCell(int ACol, int ARow)
{
    for (size_t k = 0; k < FItems.size(); ++k)
        if (!FItems[k].Reads({ACol, ARow})) FMarks[k] = 0;
}

// Finding references.

std::vector<TQuillSpreadGrid*> TQuillSpreadGrid::BoundGrids()
{
    std::vector<TQuillSpreadGrid*> grids;
    std::unordered_set<TQuillSpreadGrid*> seen;
    if (FBinder) {
        TGridBinderItems& items = FBinder->Grids();
        for (int k = 0; k < items.Count(); ++k)
            if (auto* grid = dynamic_cast<TQuillSpreadGrid*>(items.GetItem(k)->Grid()))
                if (seen.insert(grid).second) grids.push_back(grid);
    }
    if (seen.insert(this).second) grids.push_back(this);
    return grids;
}

bool TQuillSpreadGrid::BoundToOthers() const
{
    if (!FBinder) return false;
    TGridBinderItems& items = FBinder->Grids();
    for (int k = 0; k < items.Count(); ++k)
        if (auto* grid = dynamic_cast<TQuillSpreadGrid*>(items.GetItem(k)->Grid()); grid && grid != this) return true;
    return false;
}

std::vector<TQuillSpreadGrid*> TQuillSpreadGrid::ListsRead() const
{
    std::vector<TQuillSpreadGrid*> grids;
    grids.reserve(FListsRead.size());
    for (const auto& [grid, count] : FListsRead) grids.push_back(grid);
    return grids;
}

void TQuillSpreadGrid::AddCellRefs(int ACol, int ARow, const std::string& Formula)
{
    AddFormulaRefs(ACol, ARow, Formula);
}

int TQuillSpreadGrid::AddFormulaRefs(int ACol, int ARow, const std::string& Stored, int Near, bool* Fragile)
{
    const TGridCoord dst{ACol, ARow};
    // The form is kept under the text as stored, as the evaluation looks it up; a
    // wide-encoded formula is read from its wide text.
    const bool wide = spreadsheet::IsWideCellText(Stored);
    const std::string decoded = wide ? spreadsheet::PlainCellText(Stored) : std::string();
    const std::string& Formula = wide ? decoded : Stored;
    const TStringList& names = FGridFormula->CellNameList();
    // What was read is kept with the cell while the grid has no cell names; a name
    // can stand for any word, and then the text is read anew.
    TParsedFormula* parsed = names.Count() == 0 && FComputing == 0 ? &FParsed.At(Near, dst, Stored) : nullptr;
    const int form = parsed ? FParsed.IndexOf(*parsed) : -1;
    bool circular = false;
    auto add = [&](TQuillSpreadGrid* srcGrid, TGridCoord src) {
        if (src.X < 0 || src.Y < 0 || src.X >= srcGrid->ColCount() || src.Y >= srcGrid->RowCount()) return;
        if (srcGrid == this && src == dst) {
            circular = true;
            return;
        }
        srcGrid->FCellRefList.Add({src, dst, srcGrid, this, false}, form);
    };
    auto addCells = [&](TQuillSpreadGrid* target, TGridRect r) {
        if (r.Left == r.Right && r.Top == r.Bottom) {
            add(target, {r.Left, r.Top});
            return;
        }
        // Only the cells the grid has can be read; the range is one entry however many they are.
        r.Left = std::max(r.Left, 0);
        r.Top = std::max(r.Top, 0);
        r.Right = std::min(r.Right, target->ColCount() - 1);
        r.Bottom = std::min(r.Bottom, target->RowCount() - 1);
        if (r.Right < r.Left || r.Bottom < r.Top) return;
        TCellRef ref{{r.Left, r.Top}, dst, target, this, false, {r.Right, r.Bottom}};
        // A range holding the formula's own cell is a cycle of that cell.
        if (target == this && ref.Reads(dst)) circular = true;
        target->FCellRefList.Add(ref, form);
    };
    const auto cellsOf = [](const TQuillSpreadGrid* target, const std::string& cells) {
        if (cells.find(':') != std::string::npos) return target->NameToRange(cells);
        const TGridCoord cell = target->NameToCell(cells);
        return TGridRect{cell.X, cell.Y, cell.X, cell.Y};
    };
    // The cells a formula names in its own grid are kept under the grid's shape; its words
    // are read again when that shape changed, and kept only when one names another grid.
    const bool cellsCurrent = parsed && parsed->HasCells && parsed->FixedCols == FixedCols() &&
                              parsed->FixedRows == FixedRows() && parsed->NameMode == FCellNameMode;
    std::vector<TFormulaWord> readWords;
    if (!parsed || (!cellsCurrent && !parsed->Words)) ReadFormulaWords(Formula, names, readWords);
    if (parsed && !cellsCurrent) {
        const std::vector<TFormulaWord>& from = parsed->Words ? *parsed->Words : readWords;
        parsed->Cells.clear();
        for (const TFormulaWord& word : from) parsed->Cells.push_back(cellsOf(this, word.Cells));
        parsed->HasCells = true;
        parsed->FixedCols = FixedCols();
        parsed->FixedRows = FixedRows();
        parsed->NameMode = FCellNameMode;
        if (!parsed->Words &&
            std::any_of(readWords.begin(), readWords.end(), [](const TFormulaWord& w) { return !w.Grid.empty(); }))
            parsed->Words = std::make_unique<std::vector<TFormulaWord>>(std::move(readWords));
    }
    if (parsed && !parsed->Words) {
        for (const TGridRect& cells : parsed->Cells) addCells(this, cells);
    } else {
        const std::vector<TFormulaWord>& words = parsed ? *parsed->Words : readWords;
        for (size_t k = 0; k < words.size(); ++k) {
            const TFormulaWord& word = words[k];
            if (word.NameIndex >= 0) {
                const auto packed =
                    static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(names.Objects(word.NameIndex)));
                add(this, {static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16)});
                continue;
            }
            TQuillSpreadGrid* target = this;
            // A grid's name may come to name another grid.
            if (!word.Grid.empty() && Fragile) *Fragile = true;
            if (!word.Grid.empty() && FBinder)
                if (auto* named = dynamic_cast<TQuillSpreadGrid*>(FBinder->Grids().GetGridByName(word.Grid)))
                    target = named;
            if (target == this && parsed)
                addCells(target, parsed->Cells[k]);
            else
                addCells(target, cellsOf(target, word.Cells));
        }
    }
    if (Fragile && (circular || !parsed)) *Fragile = true;
    if (circular) {
        StoreCellError(ACol, ARow, 1, 1, feCircularReference);
        HandleError(ACol, ARow, feCircularReference, 1, 1);
    }
    return form;
}

void TQuillSpreadGrid::RemoveCellRefs(int ACol, int ARow)
{
    for (TQuillSpreadGrid* grid : ListsRead()) grid->FCellRefList.DeleteRef(this, {ACol, ARow});
}

void TQuillSpreadGrid::ReadCellsAgain(int ACol, int ARow)
{
    RemoveCellRefs(ACol, ARow);
    if (const std::string& text = GetGridCell(ACol, ARow); IsFormulaText(text)) AddCellRefs(ACol, ARow, text);
}

void TQuillSpreadGrid::RebuildCellRefs()
{
    std::vector<TCellKey> formulas;
    RebuildCellRefs(formulas);
}

bool TQuillSpreadGrid::RefsStillRead(std::vector<TCellKey>& Formulas)
{
    const TRefsRead& read = FRefsRead;
    if (!read.Valid || read.ListVersion != FCellRefList.Version() || read.FixedCols != FixedCols() ||
        read.FixedRows != FixedRows() || read.ColCount != ColCount() || read.RowCount != RowCount() ||
        read.NameMode != FCellNameMode || FGridFormula->CellNameList().Count() != 0 || FComputing != 0 ||
        BoundToOthers())
        return false;
    // The same cells hold the same formulas, in the same order.
    size_t k = 0;
    std::vector<TGridCoord> cells;
    FilledCells({FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1}, cells, IsFormulaText);
    for (const TGridCoord cell : cells) {
        if (k == read.Forms.size() || !FParsed.Holds(read.Forms[k], cell, GetGridCell(cell.X, cell.Y))) return false;
        ++k;
    }
    if (k != read.Forms.size()) return false;
    Formulas.clear();
    Formulas.reserve(cells.size());
    for (k = 0; k < cells.size(); ++k) Formulas.push_back({this, cells[k], read.Forms[k]});
    // The references are those a rebuild would make, unmarked as new ones are.
    FCellRefList.ClearGrid(this);
    return true;
}

void TQuillSpreadGrid::RebuildCellRefs(std::vector<TCellKey>& Formulas)
{
    const bool refs = !ComponentState().Contains(csDestroying);
    // The references are kept while nothing they were read from changed.
    if (refs && RefsStillRead(Formulas)) return;
    FRefsRead.Valid = false;
    bool fragile = false;
    for (TQuillSpreadGrid* grid : refs ? ListsRead() : std::vector<TQuillSpreadGrid*>{}) {
        // The formulas read about as many cells as they did before.
        const auto held = static_cast<std::size_t>(grid->FCellRefList.Count());
        grid->FCellRefList.DeleteGrid(this);
        grid->FCellRefList.Reserve(held);
    }
    std::vector<TGridCoord> cells;
    FilledCells({FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1}, cells, IsFormulaText);
    // Room for every formula at once: a sheet's forms are not copied again and again as they come.
    Formulas.reserve(Formulas.size() + cells.size());
    if (refs) {
        FParsed.Reserve(cells.size());
        FCellRefList.Reserve(cells.size());
    }
    for (const TGridCoord cell : cells) {
        const std::string& text = GetGridCell(cell.X, cell.Y);
        int parsed = -1;
        // Forms are kept in the order the formulas are read, so the next one is tried first.
        if (refs)
            parsed = AddFormulaRefs(cell.X, cell.Y, text,
                                    Formulas.empty() || Formulas.back().Parsed < 0 ? -1 : Formulas.back().Parsed + 1,
                                    &fragile);
        Formulas.push_back({this, cell, parsed});
    }
    // Forms kept for cells that hold other texts now are given up once they outnumber the formulas.
    if (FParsed.Count() > 2 * Formulas.size() + 1024 && FComputing == 0) FParsed.Clear();
    // What the references were read from, for the next rebuild to compare; references
    // into other grids, names and reported cycles make every rebuild read anew.
    if (!refs || fragile || FComputing != 0 || FGridFormula->CellNameList().Count() != 0 || BoundToOthers())
        return;
    std::vector<int> forms;
    forms.reserve(Formulas.size());
    for (const TCellKey& formula : Formulas) forms.push_back(formula.Parsed);
    FRefsRead = {true, FCellRefList.Version(), FixedCols(), FixedRows(), ColCount(), RowCount(), FCellNameMode,
                 std::move(forms)};
}

void TQuillSpreadGrid::FilledCells(TGridRect Area, std::vector<TGridCoord>& Out,
                                   bool (*Texts)(std::string_view)) const
{
    spreadsheet::FilledCells(*this, Area, Out, Texts);
}

bool TQuillSpreadGrid::HasDirtyDependent(int ACol, int ARow) const
{
    bool dirty = false;
    FCellRefList.ForEachReader(ACol, ARow, [&](int index) { dirty = dirty || FCellRefList.CellRefs(index).Dirty; });
    return dirty;
}

// Evaluation order.

bool TQuillSpreadGrid::DependentsOf(int ACol, int ARow, std::vector<TCellKey>& Found)
{
    // Breadth first over the readers; the cells found are the queue.
    Found.clear();
    TCellIndexMap& seen = FDependentsMet;
    // Emptied for the next search at the cost of the cells this one found.
    const rtl::ScopeExit empty([&] { seen.Reset(Found.size()); });
    bool chained = false;
    // A range holding many of the cells followed is met once: the lists walked start a pass.
    std::vector<TCellRefList*> walked;
    const auto follow = [&](const TCellKey& from, bool fromFound) {
        TCellRefList& list = from.Grid->FCellRefList;
        if (std::find(walked.begin(), walked.end(), &list) == walked.end()) {
            list.BeginPass();
            walked.push_back(&list);
        }
        list.ForEachNewReader(from.Cell.X, from.Cell.Y, [&](int index) {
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
    follow({this, {ACol, ARow}}, false);
    for (size_t next = 0; next < Found.size(); ++next) follow(Found[next], true);
    return chained;
}

void TQuillSpreadGrid::EvaluateCell(int ACol, int ARow, int Parsed)
{
    // The cell's result changes: so may every range holding it.
    ForgetRangeResults(ACol, ARow);
    const std::string& text = GetGridCell(ACol, ARow);
    if (OnCellFormat || OnGetFloatFormat || text.size() < 2 || text[0] != '=') {
        // The format events see the text being composed; painting composes it anew.
        ClearCellState(ACol, ARow);
        std::string shown;
        GetDisplayCellText(ACol, ARow, shown);
        TGridFormula::ForgetPlainReads();
    } else {
        // Nobody would see the text: the value alone is computed, into the
        // cell's graphic object when it has one.
        TCellGraphic* graphic = FormulaGraphic(ACol, ARow);
        if (graphic) ClearState(*graphic);
        const std::string_view formula = std::string_view(text).substr(1);
        Variant v;
        if (ComputeFormula(ACol, ARow, text, formula, v, Parsed)) {
            // With no error reported, no event ran: the object found above is still the cell's.
            if (graphic && !FGridFormula->ErrorReported()) {
                StoreValue(*graphic, v);
                // The next formula of a chain reads it without looking the cell up.
                if (FGridFormula->KeepsPlainReads() && v.VarType() == varDouble) {
                    FLastResult.Col = ACol;
                    FLastResult.Row = ARow;
                    FLastResult.Epoch = TGridFormula::PlainReadsEpoch();
                    FLastResult.Number = v.AsDouble();
                }
            } else {
                StoreCellValue(ACol, ARow, v);
            }
        }
    }
    // The floating footer shows the last row: its totals follow their formulas.
    if (ARow == RowCount() - 1 && FloatingFooter().Visible()) FloatingFooter().Invalidate();
}

void TQuillSpreadGrid::EvaluateInOrder(const std::vector<TCellKey>& Cells, bool ReportCycles, bool ReadEachOther)
{
    // The grid's ordering room is reused while no evaluation runs inside another.
    TOrderScratch nestedScratch;
    TOrderScratch& work = FOrderScratchInUse ? nestedScratch : FOrderScratch;
    const bool wasInUse = std::exchange(FOrderScratchInUse, true);
    const rtl::ScopeExit release([&] { FOrderScratchInUse = wasInUse; });
    // The cells are evaluated one after another with nothing else in between.
    const bool wasKeeping = FGridFormula->KeepPlainReads(true);
    const rtl::ScopeExit keep([&] { FGridFormula->KeepPlainReads(wasKeeping); });
    const rtl::ScopeExit repaint([&] { RepaintEvaluated(Cells); });
    if (!ReadEachOther) {
        // The order given is one to evaluate them in.
        for (const TCellKey& cell : Cells) cell.Grid->EvaluateCell(cell.Cell.X, cell.Cell.Y, cell.Parsed);
        return;
    }
    work.Cells.clear();
    for (const TCellKey& cell : Cells) work.Cells.push_back({cell.Grid, cell.Cell});
    const auto reads = [&](int K, std::vector<TEvaluationOrder::TRead>& Out) {
        const TCellKey& cell = Cells[static_cast<size_t>(K)];
        // A formula's entries lie in the lists its grid knows to hold them.
        // (The grid is named outside the binding: clang 14 lets no lambda capture a binding.)
        for (const auto& listed : cell.Grid->FListsRead) {
            TQuillSpreadGrid* const source = listed.first;
            source->FCellRefList.ForEachOfDst(cell.Grid, cell.Cell, [&](int index) {
                const TCellRef& r = source->FCellRefList.Entry(index);
                const TGridCoord to = r.IsRange() ? r.SrcTo : r.Src;
                Out.push_back({source, {r.Src.X, r.Src.Y, to.X, to.Y}});
            });
        }
    };
    work.Order.Compute(work.Cells, reads, work.Evaluate, work.Circular);
    // Cells that do not read each other come in the order given, so a running total is
    // summed top down and each sum finds the one above it kept.
    for (const int k : work.Evaluate) {
        const TCellKey& cell = Cells[static_cast<size_t>(k)];
        cell.Grid->EvaluateCell(cell.Cell.X, cell.Cell.Y, cell.Parsed);
    }
    // What is left lies on a cycle or reads one: none of it has a value.
    for (const int k : work.Circular) {
        TQuillSpreadGrid* grid = Cells[static_cast<size_t>(k)].Grid;
        const TGridCoord c = Cells[static_cast<size_t>(k)].Cell;
        grid->ClearCellState(c.X, c.Y);
        grid->StoreCellError(c.X, c.Y, 1, 1, feCircularReference);
        if (ReportCycles) grid->HandleError(c.X, c.Y, feCircularReference, 1, 1);
    }
}

bool TQuillSpreadGrid::AnyReadByAnother(const std::vector<TCellKey>& Cells)
{
    // A formula reading another is a reader of that one's cell in its grid's list.
    bool read = false;
    for (const TCellKey& cell : Cells) {
        cell.Grid->FCellRefList.ForEachReader(cell.Cell.X, cell.Cell.Y, [&](int) { read = true; });
        if (read) return true;
    }
    return false;
}

void TQuillSpreadGrid::RepaintEvaluated(const std::vector<TCellKey>& Cells)
{
    // More cells than a screen shows: each grid is repainted once, not asked cell by cell.
    constexpr std::size_t ScreenfulOfCells = 4096;
    if (Cells.size() <= ScreenfulOfCells) {
        for (const TCellKey& cell : Cells) cell.Grid->RepaintCell(cell.Cell.X, cell.Cell.Y);
        return;
    }
    std::vector<TQuillSpreadGrid*> grids;
    for (const TCellKey& cell : Cells)
        if (std::find(grids.begin(), grids.end(), cell.Grid) == grids.end()) grids.push_back(cell.Grid);
    for (TQuillSpreadGrid* grid : grids) grid->Invalidate();
}

void TQuillSpreadGrid::UpdateDependents(int ACol, int ARow)
{
    // The grid's list of dependents is reused while no propagation runs inside another.
    std::vector<TCellKey> nested;
    std::vector<TCellKey>& dependents = FDependentsInUse ? nested : FDependents;
    const bool wasInUse = std::exchange(FDependentsInUse, true);
    const rtl::ScopeExit release([&] { FDependentsInUse = wasInUse; });
    const bool chained = DependentsOf(ACol, ARow, dependents);
    if (dependents.empty()) return;
    // In the sheet's order, column by column, as after a load: cells that do not read each
    // other are evaluated top down, so that a running total finds the sum above it kept.
    // The readers of one cell are met latest first, so that order is often the list reversed.
    const auto inSheetOrder = [](const TCellKey& a, const TCellKey& b) {
        return std::make_tuple(reinterpret_cast<std::uintptr_t>(a.Grid), a.Cell.X, a.Cell.Y) <
               std::make_tuple(reinterpret_cast<std::uintptr_t>(b.Grid), b.Cell.X, b.Cell.Y);
    };
    if (std::is_sorted(dependents.rbegin(), dependents.rend(), inSheetOrder))
        std::reverse(dependents.begin(), dependents.end());
    else
        std::sort(dependents.begin(), dependents.end(), inSheetOrder);
    // Cells of which none reads another (a fan of formulas over one input) need no ordering.
    EvaluateInOrder(dependents, true, chained);
}

void TQuillSpreadGrid::RecalcCell(int ACol, int ARow)
{
    if (HasFormula(ACol, ARow)) {
        EvaluateCell(ACol, ARow);
        RepaintCell(ACol, ARow);
    }
    UpdateDependents(ACol, ARow);
}

void TQuillSpreadGrid::ListFixedFormulas(std::vector<TCellKey>& Formulas)
{
    // No name reaches a fixed cell, so no formula reads one: they come after every formula
    // they may read, column by column.
    std::vector<TGridCoord> top;
    std::vector<TGridCoord> left;
    if (FixedRows() > 0) FilledCells({0, 0, ColCount() - 1, FixedRows() - 1}, top, IsFormulaText);
    if (FixedCols() > 0) FilledCells({0, FixedRows(), FixedCols() - 1, RowCount() - 1}, left, IsFormulaText);
    const auto columnByColumn = [](TGridCoord a, TGridCoord b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    std::vector<TGridCoord> fixed;
    std::merge(top.begin(), top.end(), left.begin(), left.end(), std::back_inserter(fixed), columnByColumn);
    for (const TGridCoord cell : fixed) Formulas.push_back({this, cell});
}

void TQuillSpreadGrid::Recalc()
{
    DoBeforeRecalc();
    // Everything is read anew.
    ForgetRangeResults();
    std::vector<TCellKey> formulas;
    RebuildCellRefs(formulas);
    // Formulas of other grids that read this grid's cells follow them; the
    // cells taken are only tracked once there is such a formula.
    TCellIndexMap seen;
    const size_t own = formulas.size();
    const auto take = [&](TQuillSpreadGrid* Grid, TGridCoord Cell) {
        if (seen.Count() == 0)
            for (size_t k = 0; k < own; ++k) seen.Insert(formulas[k].Grid, formulas[k].Cell, 0);
        if (seen.Insert(Grid, Cell, 0)) formulas.push_back({Grid, Cell});
    };
    // Only bound grids can hold such formulas.
    const bool bound = BoundToOthers();
    for (size_t k = 0; k < own && bound; ++k) {
        const TCellKey cell = formulas[k];
        FCellRefList.ForEachReader(cell.Cell.X, cell.Cell.Y, [&](int ref) {
            const TCellRef r = FCellRefList.CellRefs(ref);
            if (r.DstGrd == this) return;
            std::vector<TCellKey> found;
            r.DstGrd->DependentsOf(r.Dst.X, r.Dst.Y, found);
            for (const TCellKey& more : found) take(more.Grid, more.Cell);
            take(r.DstGrd, r.Dst);
        });
    }
    ListFixedFormulas(formulas);
    FCellRefList.ClearAll();
    EvaluateInOrder(formulas, true, AnyReadByAnother(formulas));
    RecalcDone();
}

void TQuillSpreadGrid::RecalcBoundGrids() { RecalcTogether(BoundGrids()); }

void TQuillSpreadGrid::RecalcTogether(const std::vector<TQuillSpreadGrid*>& Grids)
{
    if (Grids.empty()) return;
    for (TQuillSpreadGrid* grid : Grids) {
        grid->DoBeforeRecalc();
        grid->ForgetRangeResults();
    }
    // Every formula of every grid, the references of each read anew before any is evaluated.
    std::vector<TCellKey> formulas;
    for (TQuillSpreadGrid* grid : Grids) grid->RebuildCellRefs(formulas);
    for (TQuillSpreadGrid* grid : Grids) grid->ListFixedFormulas(formulas);
    for (TQuillSpreadGrid* grid : Grids) grid->FCellRefList.ClearAll();
    Grids.front()->EvaluateInOrder(formulas, true, AnyReadByAnother(formulas));
    for (TQuillSpreadGrid* grid : Grids) grid->RecalcDone();
}

void TQuillSpreadGrid::RecalcDone()
{
    // The after-event tells that formulas read cells of the grid; with none it stays silent.
    if (FCellRefList.Count() > 0) DoAfterRecalc();
    // The change is told without starting another recalculation.
    const bool wasChanging = std::exchange(FInStructureChange, true);
    DoCellsChanged({0, 0, ColCount() - 1, RowCount() - 1});
    FInStructureChange = wasChanging;
}

void TQuillSpreadGrid::DoBeforeRecalc()
{
    if (OnBeforeRecalc) OnBeforeRecalc(this);
}

void TQuillSpreadGrid::DoAfterRecalc()
{
    if (OnAfterRecalc) OnAfterRecalc(this);
}

// Triggers.

void TQuillSpreadGrid::SetCells(int c, int r, const std::string& Value)
{
    SetCellEx(c, r, Value);
    if (!IsFormulaText(Value)) return;
    ClearCellState(c, r);
    // A new formula's references count from now on, so that its dependents follow it.
    RemoveCellRefs(c, r);
    AddCellRefs(c, r, Value);
    if (FAutoRecalc) {
        for (TQuillSpreadGrid* grid : BoundGrids()) grid->FCellRefList.ClearAll();
        RecalcCell(c, r);
    }
}

void TQuillSpreadGrid::CellValueChanged(int ACol, int ARow)
{
    ForgetRangeResults(ACol, ARow);
    for (TQuillSpreadGrid* grid : BoundGrids()) grid->ClearRefFlags();
    RemoveCellRefs(ACol, ARow);
    TQuillStringGrid::CellValueChanged(ACol, ARow);
    const std::string& text = GetGridCell(ACol, ARow);
    if (IsFormulaText(text)) {
        AddCellRefs(ACol, ARow, text);
        EvaluateCell(ACol, ARow);
        RepaintCell(ACol, ARow);
    } else if (FormulaGraphic(ACol, ARow)) {
        // A plain value keeps no result of the formula it replaced.
        ClearCellState(ACol, ARow);
    }
    if (FAutoRecalc) UpdateDependents(ACol, ARow);
}

bool TQuillSpreadGrid::ValidateCell(const std::string& NewValue)
{
    const TPoint base = BaseCell(Col(), Row());
    const int col = RealColIndex(base.X);
    const int row = base.Y;
    const bool bracket = HasDirtyDependent(col, row);
    if (bracket) DoBeforeRecalc();
    bool valid = false;
    {
        // The validation's CellValueChanged recalculates the edited cell with its
        // dependents alone, not the whole grid.
        const bool wasEditing = FInEdit;
        FInEdit = true;
        valid = TQuillStringGrid::ValidateCell(InLookBeforeEdit(NewValue));
        FInEdit = wasEditing;
    }
    if (bracket) DoAfterRecalc();
    return valid;
}

bool TQuillSpreadGrid::ValidateCellWide(const std::string& NewValue)
{
    return TQuillStringGrid::ValidateCellWide(InLookBeforeEdit(NewValue));
}

std::string TQuillSpreadGrid::InLookBeforeEdit(const std::string& Typed) const
{
    // A number typed over a cell that showed a currency or a percentage keeps that look, as
    // the cell's format would in a workbook: the cell holds the text it shows.
    return spreadsheet::TypedInHeldLook(Typed, FTextBeforeEdit).value_or(Typed);
}

void TQuillSpreadGrid::AfterPasteCells() { Recalc(); }

void TQuillSpreadGrid::CellsChanged(TRect R)
{
    ForgetRangeResults();
    TQuillStringGrid::CellsChanged(R);
    if (FInStructureChange || FInEdit) return;
    const bool wasChanging = FInStructureChange;
    FInStructureChange = true;
    if (FAutoHeaders) AutoSpreadHeaders();
    FInStructureChange = wasChanging;
    if (FAutoRecalc) Recalc();
}
