// The spreadsheet grid as its calc engine's sheet: what its formulas read, told to the engine,
// and each formula computed when the engine asks; a change re-evaluates only the formulas that
// read it, each after the cells it reads, and the grids repaint what the engine gave back.
#include "spreadsheet/SpreadSheetSource.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "grid/model/FloatingFooter.h"
#include "platform/rtl/ScopeExit.h"
#include "spreadsheet/FilledCells.h"
#include "spreadsheet/FormulaRewriter.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillSprd.h"

namespace spreadsheet {

namespace {

// While it lives, formulas are evaluated one after another with nothing else in between:
// the evaluator keeps what it read of plain cells.
class TPlainReadsKept {
public:
    explicit TPlainReadsKept(TGridFormula& Formula) : FFormula(Formula), FWas(Formula.KeepPlainReads(true)) {}
    ~TPlainReadsKept() { FFormula.KeepPlainReads(FWas); }
    TPlainReadsKept(const TPlainReadsKept&) = delete;
    TPlainReadsKept& operator=(const TPlainReadsKept&) = delete;

private:
    TGridFormula& FFormula;
    bool FWas;
};

// Room for More formulas after those of Formulas: one grid's exactly, the grids of a workbook
// listed one after another growing as a vector grows, not copied again for every grid.
void RoomFor(std::vector<calc::TFormulaCell>& Formulas, std::size_t More)
{
    const std::size_t needed = Formulas.size() + More;
    if (needed > Formulas.capacity()) Formulas.reserve(std::max(needed, 2 * Formulas.capacity()));
}

} // namespace

TQuillSpreadGrid& TSpreadSheetSource::GridOf(calc::TCalcSheet* Sheet)
{
    return dynamic_cast<TSpreadSheetSource&>(*Sheet).Grid();
}

std::vector<TQuillSpreadGrid*> TSpreadSheetSource::BoundGrids() const
{
    std::vector<TQuillSpreadGrid*> grids;
    std::unordered_set<TQuillSpreadGrid*> seen;
    if (TGridBinder* binder = FGrid.Binder()) {
        TGridBinderItems& items = binder->Grids();
        for (int k = 0; k < items.Count(); ++k)
            if (auto* grid = dynamic_cast<TQuillSpreadGrid*>(items.GetItem(k)->Grid()))
                if (seen.insert(grid).second) grids.push_back(grid);
    }
    if (seen.insert(&FGrid).second) grids.push_back(&FGrid);
    return grids;
}

bool TSpreadSheetSource::BoundToOthers() const
{
    TGridBinder* binder = FGrid.Binder();
    if (!binder) return false;
    TGridBinderItems& items = binder->Grids();
    for (int k = 0; k < items.Count(); ++k)
        if (auto* grid = dynamic_cast<TQuillSpreadGrid*>(items.GetItem(k)->Grid()); grid && grid != &FGrid)
            return true;
    return false;
}

// Finding references.

int TSpreadSheetSource::AddFormulaRefs(int ACol, int ARow, const std::string& Stored, int Near, bool* Fragile)
{
    TQuillSpreadGrid* const self = &FGrid;
    const TGridCoord dst{ACol, ARow};
    // The form is kept under the text as stored, as the evaluation looks it up; a
    // wide-encoded formula is read from its wide text.
    const bool wide = IsWideCellText(Stored);
    const std::string decoded = wide ? PlainCellText(Stored) : std::string();
    const std::string& Formula = wide ? decoded : Stored;
    const TStringList& names = FGrid.GridFormula().CellNameList();
    // What was read is kept with the cell while the grid has no cell names; a name
    // can stand for any word, and then the text is read anew.
    TParsedFormula* parsed = names.Count() == 0 && FComputing == 0 ? &FParsed.At(Near, dst, Stored) : nullptr;
    const int form = parsed ? FParsed.IndexOf(*parsed) : -1;
    bool circular = false;
    auto add = [&](TQuillSpreadGrid* srcGrid, TGridCoord src) {
        if (src.X < 0 || src.Y < 0 || src.X >= srcGrid->ColCount() || src.Y >= srcGrid->RowCount()) return;
        if (srcGrid == self && src == dst) {
            circular = true;
            return;
        }
        FCalc.AddRead(srcGrid->SheetSource(), {src.X, src.Y, src.X, src.Y}, dst, form);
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
        // A range holding the formula's own cell is a cycle of that cell.
        if (target == self && dst.X >= r.Left && dst.X <= r.Right && dst.Y >= r.Top && dst.Y <= r.Bottom)
            circular = true;
        FCalc.AddRead(target->SheetSource(), r, dst, form);
    };
    const auto cellsOf = [](const TQuillSpreadGrid* target, const std::string& cells) {
        if (cells.find(':') != std::string::npos) return target->NameToRange(cells);
        const TGridCoord cell = target->NameToCell(cells);
        return TGridRect{cell.X, cell.Y, cell.X, cell.Y};
    };
    // The cells a formula names in its own grid are kept under the grid's shape; its words
    // are read again when that shape changed, and kept only when one names another grid.
    const bool cellsCurrent = parsed && parsed->HasCells && parsed->FixedCols == FGrid.FixedCols() &&
                              parsed->FixedRows == FGrid.FixedRows() && parsed->NameMode == FGrid.CellNameMode();
    std::vector<TFormulaWord> readWords;
    if (!parsed || (!cellsCurrent && !parsed->Words())) ReadFormulaWords(Formula, names, readWords);
    if (parsed && !cellsCurrent) {
        const std::vector<TFormulaWord>& from = parsed->Words() ? *parsed->Words() : readWords;
        parsed->Cells.Clear();
        for (const TFormulaWord& word : from) parsed->Cells.Add(cellsOf(self, word.Cells));
        parsed->HasCells = true;
        parsed->FixedCols = FGrid.FixedCols();
        parsed->FixedRows = FGrid.FixedRows();
        parsed->NameMode = FGrid.CellNameMode();
        if (!parsed->Words() &&
            std::any_of(readWords.begin(), readWords.end(), [](const TFormulaWord& w) { return !w.Grid.empty(); }))
            parsed->KeepWords(std::move(readWords));
    }
    if (parsed && !parsed->Words()) {
        for (std::size_t k = 0; k < parsed->Cells.Count(); ++k) addCells(self, parsed->Cells[k]);
    } else {
        const std::vector<TFormulaWord>& words = parsed ? *parsed->Words() : readWords;
        for (size_t k = 0; k < words.size(); ++k) {
            const TFormulaWord& word = words[k];
            if (word.NameIndex >= 0) {
                const auto packed =
                    static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(names.Objects(word.NameIndex)));
                add(self, {static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16)});
                continue;
            }
            TQuillSpreadGrid* target = self;
            // A grid's name may come to name another grid.
            if (!word.Grid.empty() && Fragile) *Fragile = true;
            if (!word.Grid.empty() && FGrid.Binder())
                if (auto* named = dynamic_cast<TQuillSpreadGrid*>(FGrid.Binder()->Grids().GetGridByName(word.Grid)))
                    target = named;
            if (target == self && parsed)
                addCells(target, parsed->Cells[k]);
            else
                addCells(target, cellsOf(target, word.Cells));
        }
    }
    if (Fragile && (circular || !parsed)) *Fragile = true;
    if (circular) {
        FGrid.StoreCellError(ACol, ARow, 1, 1, feCircularReference);
        FGrid.HandleError(ACol, ARow, feCircularReference, 1, 1);
    }
    return form;
}

bool TSpreadSheetSource::RefsStillRead(std::vector<TFormulaCell>& Formulas)
{
    const TRefsRead& read = FRefsRead;
    if (!read.Valid || read.ListVersion != FCalc.Readers().Version() || read.FixedCols != FGrid.FixedCols() ||
        read.FixedRows != FGrid.FixedRows() || read.ColCount != FGrid.ColCount() ||
        read.RowCount != FGrid.RowCount() || read.NameMode != FGrid.CellNameMode() ||
        FGrid.GridFormula().CellNameList().Count() != 0 || FComputing != 0 || BoundToOthers())
        return false;
    // The same cells hold the same formulas, in the same order.
    size_t k = 0;
    std::vector<TGridCoord> cells;
    FilledCells(FGrid, {FGrid.FixedCols(), FGrid.FixedRows(), FGrid.ColCount() - 1, FGrid.RowCount() - 1}, cells,
                TQuillSpreadGrid::IsFormulaText);
    for (const TGridCoord cell : cells) {
        if (k == read.Forms.size() || !FParsed.Holds(read.Forms[k], cell, FGrid.GetGridCell(cell.X, cell.Y)))
            return false;
        ++k;
    }
    if (k != read.Forms.size()) return false;
    RoomFor(Formulas, cells.size());
    for (k = 0; k < cells.size(); ++k) Formulas.push_back({this, cells[k], read.Forms[k]});
    // The references are those a rebuild would make, unmarked as new ones are.
    FCalc.Readers().ClearGrid(this);
    return true;
}

void TSpreadSheetSource::RebuildCellRefs(std::vector<TFormulaCell>& Formulas)
{
    const bool refs = !FGrid.ComponentState().Contains(csDestroying);
    // The references are kept while nothing they were read from changed.
    if (refs && RefsStillRead(Formulas)) return;
    FRefsRead.Valid = false;
    const std::size_t first = Formulas.size();
    bool fragile = false;
    if (refs) FCalc.RemoveAllReads();
    std::vector<TGridCoord> cells;
    FilledCells(FGrid, {FGrid.FixedCols(), FGrid.FixedRows(), FGrid.ColCount() - 1, FGrid.RowCount() - 1}, cells,
                TQuillSpreadGrid::IsFormulaText);
    // Room for every formula at once: a sheet's forms are not copied again and again as they come.
    RoomFor(Formulas, cells.size());
    if (refs) {
        FParsed.Reserve(cells.size());
        FCalc.Readers().Reserve(cells.size());
        FCalc.Values().Reserve(cells.size());
    }
    for (const TGridCoord cell : cells) {
        const std::string& text = FGrid.GetGridCell(cell.X, cell.Y);
        int parsed = -1;
        // Forms are kept in the order the formulas are read, so the next one is tried first.
        if (refs)
            parsed = AddFormulaRefs(cell.X, cell.Y, text,
                                    Formulas.size() == first || Formulas.back().Form < 0 ? -1 : Formulas.back().Form + 1,
                                    &fragile);
        Formulas.push_back({this, cell, parsed});
    }
    // Forms kept for cells that hold other texts now are given up once they outnumber the formulas.
    const std::size_t own = Formulas.size() - first;
    if (FParsed.Count() > 2 * own + 1024 && FComputing == 0) FParsed.Clear();
    // What the references were read from, for the next rebuild to compare; references
    // into other grids, names and reported cycles make every rebuild read anew.
    if (!refs || fragile || FComputing != 0 || FGrid.GridFormula().CellNameList().Count() != 0 || BoundToOthers())
        return;
    std::vector<int> forms;
    forms.reserve(own);
    for (std::size_t k = first; k < Formulas.size(); ++k) forms.push_back(Formulas[k].Form);
    FRefsRead = {true,
                 FCalc.Readers().Version(),
                 FGrid.FixedCols(),
                 FGrid.FixedRows(),
                 FGrid.ColCount(),
                 FGrid.RowCount(),
                 FGrid.CellNameMode(),
                 std::move(forms)};
}

void TSpreadSheetSource::ListFormulas(std::vector<TFormulaCell>& Formulas) { RebuildCellRefs(Formulas); }

void TSpreadSheetSource::ListFixedFormulas(std::vector<TFormulaCell>& Formulas)
{
    // No name reaches a fixed cell, so no formula reads one: they come after every formula
    // they may read, column by column.
    std::vector<TGridCoord> top;
    std::vector<TGridCoord> left;
    const int fixedCols = FGrid.FixedCols();
    const int fixedRows = FGrid.FixedRows();
    if (fixedRows > 0)
        FilledCells(FGrid, {0, 0, FGrid.ColCount() - 1, fixedRows - 1}, top, TQuillSpreadGrid::IsFormulaText);
    if (fixedCols > 0)
        FilledCells(FGrid, {0, fixedRows, fixedCols - 1, FGrid.RowCount() - 1}, left, TQuillSpreadGrid::IsFormulaText);
    const auto columnByColumn = [](TGridCoord a, TGridCoord b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    std::vector<TGridCoord> fixed;
    std::merge(top.begin(), top.end(), left.begin(), left.end(), std::back_inserter(fixed), columnByColumn);
    for (const TGridCoord cell : fixed) Formulas.push_back({this, cell});
}

// Evaluation.

void TSpreadSheetSource::Evaluate(TGridCoord Cell, int Parsed)
{
    const int ACol = Cell.X;
    const int ARow = Cell.Y;
    // The cells it reads have their results before it has its own.
    ComputeMovedResults();
    // The cell's result changes: so may every range holding it.
    FRanges.Forget(ACol, ARow);
    const std::string& text = FGrid.GetGridCell(ACol, ARow);
    if (FGrid.OnCellFormat || FGrid.OnGetFloatFormat || text.size() < 2 || text[0] != '=') {
        // The format events see the text being composed; painting composes it anew.
        FGrid.ClearCellState(ACol, ARow);
        std::string shown;
        FGrid.ComposeCellText(ACol, ARow, shown, FGrid.ShowFormula());
        TGridFormula::ForgetPlainReads();
    } else {
        // Nobody would see the text: the value alone is computed.
        FGrid.ClearCellState(ACol, ARow);
        const std::string_view formula = std::string_view(text).substr(1);
        Variant v;
        if (ComputeFormula(ACol, ARow, text, formula, v, Parsed)) {
            FGrid.StoreCellValue(ACol, ARow, v);
            // The next formula of a chain reads it without looking the cell up; an error
            // reported ran events, which may have changed the cell.
            const TGridFormula& formulas = FGrid.GridFormula();
            if (!formulas.ErrorReported() && formulas.KeepsPlainReads() && v.VarType() == varDouble)
                FLastResult = {ACol, ARow, TGridFormula::PlainReadsEpoch(), v.AsDouble()};
        }
    }
    // The floating footer shows the last row: its totals follow their formulas.
    if (ARow == FGrid.RowCount() - 1 && FGrid.FloatingFooter().Visible()) FGrid.FloatingFooter().Invalidate();
}

void TSpreadSheetSource::Circular(TGridCoord Cell, bool Report)
{
    FGrid.ClearCellState(Cell.X, Cell.Y);
    FGrid.StoreCellError(Cell.X, Cell.Y, 1, 1, feCircularReference);
    if (Report) FGrid.HandleError(Cell.X, Cell.Y, feCircularReference, 1, 1);
}

void TSpreadSheetSource::EvaluateFormulas(const std::vector<TFormulaCell>& Cells, bool ReadEachOther)
{
    const TPlainReadsKept kept(FGrid.GridFormula());
    const rtl::ScopeExit repaint([&] { RepaintEvaluated(Cells); });
    FCalc.Evaluate(Cells, true, ReadEachOther);
}

void TSpreadSheetSource::UpdateDependents(TGridCoord Cell)
{
    const TPlainReadsKept kept(FGrid.GridFormula());
    FCalc.UpdateDependents(Cell, RepaintEvaluated);
}

void TSpreadSheetSource::RepaintEvaluated(const std::vector<TFormulaCell>& Cells)
{
    // More cells than a screen shows: each grid is repainted once, not asked cell by cell.
    constexpr std::size_t ScreenfulOfCells = 4096;
    if (Cells.size() <= ScreenfulOfCells) {
        for (const TFormulaCell& cell : Cells) GridOf(cell.Sheet).RepaintCell(cell.Cell.X, cell.Cell.Y);
        return;
    }
    std::vector<calc::TCalcSheet*> sheets;
    for (const TFormulaCell& cell : Cells)
        if (std::find(sheets.begin(), sheets.end(), cell.Sheet) == sheets.end()) sheets.push_back(cell.Sheet);
    for (calc::TCalcSheet* sheet : sheets) GridOf(sheet).Invalidate();
}

bool TSpreadSheetSource::ComputeFormula(int ACol, int ARow, const std::string& Cell, std::string_view Formula,
                                        Variant& Value, int Parsed)
{
    if (const auto kept = FGrid.KeptResult(ACol, ARow)) {
        if (kept->VarType() != varError) {
            // A logical reads as the number the formulas' own TRUE and FALSE give; it shows as the
            // logical it is (FormatResult).
            Value = kept->VarType() == varBoolean ? Variant(kept->AsBoolean() ? 1.0 : 0.0) : *kept;
            return true;
        }
        FGrid.HandleFormulaError(ACol, ARow,
                                 TQuillGridExcelIO::FormulaErrorOfCode(static_cast<std::uint8_t>(kept->AsError())), 1,
                                 {});
        return false;
    }
    TGridFormula& f = FGrid.GridFormula();
    f.SetCol(ACol);
    f.SetRow(ARow);
    f.SetLibs(FGrid.Libs());
    f.SetBinder(FGrid.Binder());
    ++FComputing;
    const rtl::ScopeExit done([this] { --FComputing; });
    if (FComputing > 1) {
        // Started from an event of a running computation, whose kept steps stay as they are;
        // only the look kept for the cell is given up, as it may read otherwise now.
        if (TParsedFormula* kept = FParsed.Find({ACol, ARow}, Cell)) kept->LookKnown = false;
        f.SetExpression(std::string(Formula));
        return f.Calc(Value);
    }
    TParsedFormula& parsed = FParsed.At(Parsed, {ACol, ARow}, Cell);
    if (!parsed.Code || !f.IsCurrent(*parsed.Code)) {
        f.SetExpression(std::string(Formula));
        TFormulaCode code;
        f.Compile(code);
        parsed.Code = FParsed.Share(std::move(code));
    }
    // What it reads may have changed: the look it is shown with is taken again when next asked.
    parsed.LookKnown = false;
    // Kept forms stay as they are while a computation runs (see above): the steps are not
    // held once more, which would cost every evaluation a shared count's round trip.
    return f.Run(*parsed.Code, Value);
}

const TFormulaCode* TSpreadSheetSource::CompiledSteps(TGridCoord Cell, const std::string& Stored)
{
    const TParsedFormula* parsed = FParsed.Find(Cell, Stored);
    return parsed ? parsed->Code.get() : nullptr;
}

bool TSpreadSheetSource::StoredValueOf(int ACol, int ARow, Variant& Value)
{
    // The cell computed last, while nothing but formulas ran since: its text is the
    // formula and its result the value stored.
    if (FLastResult.Col == ACol && FLastResult.Row == ARow && FLastResult.Epoch == TGridFormula::PlainReadsEpoch()) {
        Value = Variant(FLastResult.Number);
        return true;
    }
    const std::string& text = FGrid.GetGridCell(ACol, ARow);
    if (!TQuillSpreadGrid::IsFormulaText(text)) return false;
    switch (FGrid.GetCellState(ACol, ARow)) {
    case calc::TCalcValues::vsInError: {
        // A formula in error passes its error on to the formulas that read it.
        const int kind = FGrid.CellErrorKind(ACol, ARow);
        Value = Variant::FromError(kind > 0 ? kind : feInvalidCellReference);
        return true;
    }
    case calc::TCalcValues::vsComputed: Value = FGrid.GetStoredValue(ACol, ARow); return true;
    default: break;
    }
    // A formula not computed yet reads as its own text.
    Value = Variant(text);
    return true;
}

// Results of cells that moved.

void TSpreadSheetSource::StartRecalc()
{
    FRanges.ForgetAll();
    FResultsMoved = false;
}

void TSpreadSheetSource::ForgetMovedResults()
{
    FRanges.ForgetAll();
    // Results are kept by cell, not with the cells' texts: the cells that hold them now hold
    // other formulas. A sort swaps rows one pair at a time, so computing waits for a reader.
    if (FCalc.Values().Count() == 0) return;
    FCalc.Values().ClearAll();
    FResultsMoved = true;
}

TSpreadSheetSource::TMovingRows::TMovingRows(TSpreadSheetSource& Source, bool StartsRecord) : FSource(Source)
{
    if (FSource.FMovingRows++ == 0)
        FOrigins = StartsRecord ? FSource.FGrid.SortOriginsForSort() : FSource.FGrid.SortOrigins();
}

TSpreadSheetSource::TMovingRows::~TMovingRows()
{
    if (--FSource.FMovingRows != 0) return;
    TQuillSpreadGrid& grid = FSource.FGrid;
    const std::vector<int> origins = grid.SortOrigins();
    if (origins.size() == FOrigins.size() && origins != FOrigins) {
        // Where each origin's row stood before.
        std::vector<int> stood(origins.size(), -1);
        for (std::size_t r = 0; r < FOrigins.size(); ++r)
            if (FOrigins[r] >= 0 && static_cast<std::size_t>(FOrigins[r]) < stood.size()) stood[FOrigins[r]] = static_cast<int>(r);
        const TFormulaRewriter rewriter(grid);
        std::vector<TGridCoord> formulas;
        FilledCells(grid, {grid.FixedCols(), grid.FixedRows(), grid.ColCount() - 1, grid.RowCount() - 1}, formulas,
                    TQuillSpreadGrid::IsFormulaText);
        for (const auto [c, r] : formulas) {
            const int origin = origins[static_cast<std::size_t>(r)];
            const int was = origin >= 0 && static_cast<std::size_t>(origin) < stood.size() ? stood[origin] : -1;
            if (was < 0 || was == r) continue;
            const std::string text = grid.GetGridCell(c, r);
            const std::string moved = rewriter.Translated(text, 0, r - was);
            if (moved != text) grid.RewriteKeepingResult(c, r, moved);
        }
    }
    FSource.ForgetMovedResults();
}

void TSpreadSheetSource::ComputeMovedResults()
{
    if (!FResultsMoved || FMovingRows > 0) return;
    FResultsMoved = false;
    // Every formula, each after what it reads, as the results it had would have followed it.
    std::vector<TFormulaCell> formulas;
    ListFormulas(formulas);
    ListFixedFormulas(formulas);
    EvaluateFormulas(formulas, calc::TCalcEngine::AnyReadByAnother(formulas));
}

} // namespace spreadsheet
