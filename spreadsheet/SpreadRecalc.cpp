// What the grid's formulas read, told to its calc engine, and recalculation through the
// engine: a change re-evaluates only the formulas that read it, each after the cells it
// reads; the grid computes each formula the engine asks for and repaints what it gave back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "grid/model/FloatingFooter.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "grid/util/QuillUtilCellText.h"
#include "spreadsheet/FilledCells.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/TypedNumber.h"

namespace {

// Every sheet a grid's engine meets is a spreadsheet grid.
TQuillSpreadGrid& GridOf(spreadsheet::calc::TCalcSheet* Sheet) { return dynamic_cast<TQuillSpreadGrid&>(*Sheet); }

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

} // namespace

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
        FCalc.AddRead(*srcGrid, {src.X, src.Y, src.X, src.Y}, dst, form);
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
        if (target == this && dst.X >= r.Left && dst.X <= r.Right && dst.Y >= r.Top && dst.Y <= r.Bottom)
            circular = true;
        FCalc.AddRead(*target, r, dst, form);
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
        parsed->Cells.Clear();
        for (const TFormulaWord& word : from) parsed->Cells.Add(cellsOf(this, word.Cells));
        parsed->HasCells = true;
        parsed->FixedCols = FixedCols();
        parsed->FixedRows = FixedRows();
        parsed->NameMode = FCellNameMode;
        if (!parsed->Words &&
            std::any_of(readWords.begin(), readWords.end(), [](const TFormulaWord& w) { return !w.Grid.empty(); }))
            parsed->Words = std::make_unique<std::vector<TFormulaWord>>(std::move(readWords));
    }
    if (parsed && !parsed->Words) {
        for (std::size_t k = 0; k < parsed->Cells.Count(); ++k) addCells(this, parsed->Cells[k]);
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
    FCalc.RemoveReads({ACol, ARow});
}

void TQuillSpreadGrid::ReadCellsAgain(int ACol, int ARow)
{
    RemoveCellRefs(ACol, ARow);
    if (const std::string& text = GetGridCell(ACol, ARow); IsFormulaText(text)) AddCellRefs(ACol, ARow, text);
}

void TQuillSpreadGrid::RebuildCellRefs()
{
    std::vector<TFormulaCell> formulas;
    RebuildCellRefs(formulas);
}

bool TQuillSpreadGrid::RefsStillRead(std::vector<TFormulaCell>& Formulas)
{
    const TRefsRead& read = FRefsRead;
    if (!read.Valid || read.ListVersion != FCalc.Readers().Version() || read.FixedCols != FixedCols() ||
        read.FixedRows != FixedRows() || read.ColCount != ColCount() || read.RowCount != RowCount() ||
        read.NameMode != FCellNameMode || FGridFormula->CellNameList().Count() != 0 || FComputing != 0 ||
        BoundToOthers())
        return false;
    // The same cells hold the same formulas, in the same order.
    size_t k = 0;
    std::vector<TGridCoord> cells;
    spreadsheet::FilledCells(*this, {FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1}, cells, IsFormulaText);
    for (const TGridCoord cell : cells) {
        if (k == read.Forms.size() || !FParsed.Holds(read.Forms[k], cell, GetGridCell(cell.X, cell.Y))) return false;
        ++k;
    }
    if (k != read.Forms.size()) return false;
    Formulas.clear();
    Formulas.reserve(cells.size());
    for (k = 0; k < cells.size(); ++k) Formulas.push_back({this, cells[k], read.Forms[k]});
    // The references are those a rebuild would make, unmarked as new ones are.
    FCalc.Readers().ClearGrid(this);
    return true;
}

void TQuillSpreadGrid::RebuildCellRefs(std::vector<TFormulaCell>& Formulas)
{
    const bool refs = !ComponentState().Contains(csDestroying);
    // The references are kept while nothing they were read from changed.
    if (refs && RefsStillRead(Formulas)) return;
    FRefsRead.Valid = false;
    bool fragile = false;
    if (refs) FCalc.RemoveAllReads();
    std::vector<TGridCoord> cells;
    spreadsheet::FilledCells(*this, {FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1}, cells, IsFormulaText);
    // Room for every formula at once: a sheet's forms are not copied again and again as they come.
    Formulas.reserve(Formulas.size() + cells.size());
    if (refs) {
        FParsed.Reserve(cells.size());
        FCalc.Readers().Reserve(cells.size());
        FCalc.Values().Reserve(cells.size());
    }
    for (const TGridCoord cell : cells) {
        const std::string& text = GetGridCell(cell.X, cell.Y);
        int parsed = -1;
        // Forms are kept in the order the formulas are read, so the next one is tried first.
        if (refs)
            parsed = AddFormulaRefs(cell.X, cell.Y, text,
                                    Formulas.empty() || Formulas.back().Form < 0 ? -1 : Formulas.back().Form + 1,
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
    for (const TFormulaCell& formula : Formulas) forms.push_back(formula.Form);
    FRefsRead = {true, FCalc.Readers().Version(), FixedCols(), FixedRows(), ColCount(), RowCount(), FCellNameMode,
                 std::move(forms)};
}

void TQuillSpreadGrid::Evaluate(TGridCoord Cell, int Parsed)
{
    const int ACol = Cell.X;
    const int ARow = Cell.Y;
    // The cells it reads have their results before it has its own.
    ComputeMovedResults();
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
        // Nobody would see the text: the value alone is computed.
        ClearCellState(ACol, ARow);
        const std::string_view formula = std::string_view(text).substr(1);
        Variant v;
        if (ComputeFormula(ACol, ARow, text, formula, v, Parsed)) {
            StoreCellValue(ACol, ARow, v);
            // The next formula of a chain reads it without looking the cell up; an error
            // reported ran events, which may have changed the cell.
            if (!FGridFormula->ErrorReported() && FGridFormula->KeepsPlainReads() && v.VarType() == varDouble) {
                FLastResult.Col = ACol;
                FLastResult.Row = ARow;
                FLastResult.Epoch = TGridFormula::PlainReadsEpoch();
                FLastResult.Number = v.AsDouble();
            }
        }
    }
    // The floating footer shows the last row: its totals follow their formulas.
    if (ARow == RowCount() - 1 && FloatingFooter().Visible()) FloatingFooter().Invalidate();
}

void TQuillSpreadGrid::Circular(TGridCoord Cell, bool Report)
{
    ClearCellState(Cell.X, Cell.Y);
    StoreCellError(Cell.X, Cell.Y, 1, 1, feCircularReference);
    if (Report) HandleError(Cell.X, Cell.Y, feCircularReference, 1, 1);
}

void TQuillSpreadGrid::EvaluateFormulas(const std::vector<TFormulaCell>& Cells, bool ReadEachOther)
{
    const TPlainReadsKept kept(*FGridFormula);
    const rtl::ScopeExit repaint([&] { RepaintEvaluated(Cells); });
    FCalc.Evaluate(Cells, true, ReadEachOther);
}

void TQuillSpreadGrid::RepaintEvaluated(const std::vector<TFormulaCell>& Cells)
{
    // More cells than a screen shows: each grid is repainted once, not asked cell by cell.
    constexpr std::size_t ScreenfulOfCells = 4096;
    if (Cells.size() <= ScreenfulOfCells) {
        for (const TFormulaCell& cell : Cells) GridOf(cell.Sheet).RepaintCell(cell.Cell.X, cell.Cell.Y);
        return;
    }
    std::vector<spreadsheet::calc::TCalcSheet*> sheets;
    for (const TFormulaCell& cell : Cells)
        if (std::find(sheets.begin(), sheets.end(), cell.Sheet) == sheets.end()) sheets.push_back(cell.Sheet);
    for (spreadsheet::calc::TCalcSheet* sheet : sheets) GridOf(sheet).Invalidate();
}

void TQuillSpreadGrid::UpdateDependents(int ACol, int ARow)
{
    const TPlainReadsKept kept(*FGridFormula);
    FCalc.UpdateDependents({ACol, ARow}, RepaintEvaluated);
}

void TQuillSpreadGrid::RecalcCell(int ACol, int ARow)
{
    if (HasFormula(ACol, ARow)) {
        Evaluate({ACol, ARow}, -1);
        RepaintCell(ACol, ARow);
    }
    UpdateDependents(ACol, ARow);
}

void TQuillSpreadGrid::ListFormulas(std::vector<TFormulaCell>& Formulas)
{
    std::vector<TFormulaCell> read;
    RebuildCellRefs(read);
    Formulas.insert(Formulas.end(), read.begin(), read.end());
}

void TQuillSpreadGrid::ListFixedFormulas(std::vector<TFormulaCell>& Formulas)
{
    // No name reaches a fixed cell, so no formula reads one: they come after every formula
    // they may read, column by column.
    std::vector<TGridCoord> top;
    std::vector<TGridCoord> left;
    if (FixedRows() > 0) spreadsheet::FilledCells(*this, {0, 0, ColCount() - 1, FixedRows() - 1}, top, IsFormulaText);
    if (FixedCols() > 0)
        spreadsheet::FilledCells(*this, {0, FixedRows(), FixedCols() - 1, RowCount() - 1}, left, IsFormulaText);
    const auto columnByColumn = [](TGridCoord a, TGridCoord b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    std::vector<TGridCoord> fixed;
    std::merge(top.begin(), top.end(), left.begin(), left.end(), std::back_inserter(fixed), columnByColumn);
    for (const TGridCoord cell : fixed) Formulas.push_back({this, cell});
}

void TQuillSpreadGrid::Recalc()
{
    DoBeforeRecalc();
    // Everything is read anew, and every formula computed.
    ForgetRangeResults();
    FResultsMoved = false;
    std::vector<TFormulaCell> formulas;
    ListFormulas(formulas);
    // Formulas of other grids that read this grid's cells follow them; only bound grids can
    // hold such formulas.
    if (BoundToOthers()) FCalc.AddReadersElsewhere(formulas, formulas.size());
    ListFixedFormulas(formulas);
    FCalc.ClearMarks();
    EvaluateFormulas(formulas, spreadsheet::calc::TCalcEngine::AnyReadByAnother(formulas));
    RecalcDone();
}

void TQuillSpreadGrid::RecalcBoundGrids() { RecalcTogether(BoundGrids()); }

void TQuillSpreadGrid::RecalcTogether(const std::vector<TQuillSpreadGrid*>& Grids)
{
    if (Grids.empty()) return;
    for (TQuillSpreadGrid* grid : Grids) {
        grid->DoBeforeRecalc();
        grid->ForgetRangeResults();
        grid->FResultsMoved = false;
    }
    // Every formula of every grid, the references of each read anew before any is evaluated.
    std::vector<TFormulaCell> formulas;
    for (TQuillSpreadGrid* grid : Grids) grid->ListFormulas(formulas);
    for (TQuillSpreadGrid* grid : Grids) grid->ListFixedFormulas(formulas);
    for (TQuillSpreadGrid* grid : Grids) grid->FCalc.ClearMarks();
    Grids.front()->EvaluateFormulas(formulas, spreadsheet::calc::TCalcEngine::AnyReadByAnother(formulas));
    for (TQuillSpreadGrid* grid : Grids) grid->RecalcDone();
}

void TQuillSpreadGrid::RecalcDone()
{
    // The after-event tells that formulas read cells of the grid; with none it stays silent.
    if (FCalc.Readers().Count() > 0) DoAfterRecalc();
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
        for (TQuillSpreadGrid* grid : BoundGrids()) grid->FCalc.ClearMarks();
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
        Evaluate({ACol, ARow}, -1);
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
    const bool bracket = FCalc.HasMarkedReader({col, row});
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
