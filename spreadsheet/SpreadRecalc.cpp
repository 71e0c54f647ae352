// The grid's dependency and recalculation members, handed to its sheet source and calc engine,
// and what starts them: a cell written or edited, cells pasted or changed.
#include <string>
#include <utility>
#include <vector>

#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/FormulaEditAids.h"
#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"
#include "spreadsheet/TypedInFormat.h"

// Finding references.

void TQuillSpreadGrid::AddCellRefs(int ACol, int ARow, const std::string& Formula)
{
    FSheet->AddFormulaRefs(ACol, ARow, Formula);
}

void TQuillSpreadGrid::RemoveCellRefs(int ACol, int ARow) { FSheet->Engine().RemoveReads({ACol, ARow}); }

void TQuillSpreadGrid::ReadCellsAgain(int ACol, int ARow)
{
    RemoveCellRefs(ACol, ARow);
    if (const std::string& text = GetGridCell(ACol, ARow); IsFormulaText(text)) AddCellRefs(ACol, ARow, text);
}

void TQuillSpreadGrid::RebuildCellRefs()
{
    std::vector<spreadsheet::calc::TFormulaCell> formulas;
    FSheet->RebuildCellRefs(formulas);
}

TCellRefList& TQuillSpreadGrid::CellRefList() noexcept { return FSheet->Engine().Readers(); }

void TQuillSpreadGrid::ClearRefFlags() { FSheet->Engine().ClearMarks(); }

// Recalculation.

void TQuillSpreadGrid::UpdateDependents(int ACol, int ARow) { FSheet->UpdateDependents({ACol, ARow}); }

void TQuillSpreadGrid::RecalcCell(int ACol, int ARow)
{
    if (HasFormula(ACol, ARow)) {
        FSheet->Evaluate({ACol, ARow}, -1);
        RepaintCell(ACol, ARow);
    }
    UpdateDependents(ACol, ARow);
}

void TQuillSpreadGrid::Recalc()
{
    DoBeforeRecalc();
    // Everything is read anew, and every formula computed.
    FSheet->StartRecalc();
    std::vector<spreadsheet::calc::TFormulaCell> formulas;
    FSheet->ListFormulas(formulas);
    // Formulas of other grids that read this grid's cells follow them; only bound grids can
    // hold such formulas.
    if (FSheet->BoundToOthers()) FSheet->Engine().AddReadersElsewhere(formulas, formulas.size());
    FSheet->ListFixedFormulas(formulas);
    ClearRefFlags();
    FSheet->EvaluateFormulas(formulas, spreadsheet::calc::TCalcEngine::AnyReadByAnother(formulas));
    RecalcDone();
}

void TQuillSpreadGrid::RecalcBoundGrids() { RecalcTogether(FSheet->BoundGrids()); }

void TQuillSpreadGrid::RecalcTogether(const std::vector<TQuillSpreadGrid*>& Grids)
{
    if (Grids.empty()) return;
    for (TQuillSpreadGrid* grid : Grids) {
        grid->DoBeforeRecalc();
        grid->FSheet->StartRecalc();
    }
    // Every formula of every grid, the references of each read anew before any is evaluated.
    std::vector<spreadsheet::calc::TFormulaCell> formulas;
    for (TQuillSpreadGrid* grid : Grids) grid->FSheet->ListFormulas(formulas);
    for (TQuillSpreadGrid* grid : Grids) grid->FSheet->ListFixedFormulas(formulas);
    for (TQuillSpreadGrid* grid : Grids) grid->ClearRefFlags();
    Grids.front()->FSheet->EvaluateFormulas(formulas, spreadsheet::calc::TCalcEngine::AnyReadByAnother(formulas));
    for (TQuillSpreadGrid* grid : Grids) grid->RecalcDone();
}

void TQuillSpreadGrid::RecalcDone()
{
    // The after-event tells that formulas read cells of the grid; with none it stays silent.
    if (CellRefList().Count() > 0) DoAfterRecalc();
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
        for (TQuillSpreadGrid* grid : FSheet->BoundGrids()) grid->ClearRefFlags();
        RecalcCell(c, r);
    }
}

void TQuillSpreadGrid::CellValueChanged(int ACol, int ARow)
{
    FSheet->RangeResults().Forget(ACol, ARow);
    for (TQuillSpreadGrid* grid : FSheet->BoundGrids()) grid->ClearRefFlags();
    RemoveCellRefs(ACol, ARow);
    TQuillStringGrid::CellValueChanged(ACol, ARow);
    const std::string& text = GetGridCell(ACol, ARow);
    if (IsFormulaText(text)) {
        AddCellRefs(ACol, ARow, text);
        FSheet->Evaluate({ACol, ARow}, -1);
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
    const bool bracket = FSheet->Engine().HasMarkedReader({col, row});
    if (bracket) DoBeforeRecalc();
    bool valid = false;
    {
        // The validation's CellValueChanged recalculates the edited cell with its
        // dependents alone, not the whole grid.
        const bool wasEditing = FInEdit;
        FInEdit = true;
        const std::string before = GetGridCell(col, row);
        bool readInFormat = false;
        valid = TQuillStringGrid::ValidateCell(TypedIntoCell(col, row, NewValue, readInFormat));
        ForgetFormatOfTyped(col, row, before, readInFormat);
        FInEdit = wasEditing;
    }
    if (bracket) DoAfterRecalc();
    return valid;
}

bool TQuillSpreadGrid::ValidateCellWide(const std::string& NewValue)
{
    const TPoint base = BaseCell(Col(), Row());
    const int col = RealColIndex(base.X);
    const std::string before = GetGridCell(col, base.Y);
    bool readInFormat = false;
    const bool valid = TQuillStringGrid::ValidateCellWide(TypedIntoCell(col, base.Y, NewValue, readInFormat));
    ForgetFormatOfTyped(col, base.Y, before, readInFormat);
    return valid;
}

std::string TQuillSpreadGrid::TypedIntoCell(int ACol, int ARow, const std::string& Typed, bool& ReadInFormat) const
{
    // A text typed into a cell showing a workbook's number, date or time is read under the cell's
    // format first, as a spreadsheet reads it (3/4/2025 is 3 April in a dd/mm/yyyy cell, 50:30 fifty
    // hours in an [h]:mm one, 7 seven days): the cell keeps its format and holds a text that reads
    // as that number (2025-04-03), which formulas read and the format shows.
    ReadInFormat = false;
    if (!IsFormulaText(Typed) && !Typed.starts_with('\''))
        if (const std::optional<std::string> format = KeptNumberFormat(ACol, ARow))
            if (const std::optional<double> number = spreadsheet::ReadTypedInFormat(Typed, *format)) {
                ReadInFormat = true;
                // A number typed over a currency or a percentage it showed keeps that look as text.
                if (std::string inLook = FEditAids->InLookBeforeEdit(Typed); inLook != Typed) return inLook;
                return spreadsheet::TextReadingAs(*number, Typed, *format);
            }
    return FEditAids->InLookBeforeEdit(Typed);
}

std::string TQuillSpreadGrid::ProvideEditText(int ACol, int ARow)
{
    // A negative duration is held in digits, which formulas read, and edited as it shows, as a
    // positive one is held (-1:30 beside 50:30).
    std::string text = TQuillStringGrid::ProvideEditText(ACol, ARow);
    const TPoint base = BaseCell(ACol, ARow);
    if (const std::optional<std::string> format = KeptNumberFormat(RealColIndex(base.X), base.Y))
        if (std::optional<std::string> edited = spreadsheet::NegativeDurationEditText(text, *format)) return *edited;
    return text;
}

void TQuillSpreadGrid::ForgetFormatOfTyped(int ACol, int ARow, const std::string& Before, bool ReadInFormat)
{
    // Any other text a person types shows as typed: a format the workbook gave the cell goes with
    // the text it formatted.
    if (ReadInFormat || GetGridCell(ACol, ARow) == Before) return;
    if (TCellGraphic* graphic = FormulaGraphic(ACol, ARow)) spreadsheet::ForgetFormatIn(*graphic);
}

void TQuillSpreadGrid::AfterPasteCells() { Recalc(); }

void TQuillSpreadGrid::CellsChanged(TRect R)
{
    FSheet->RangeResults().ForgetAll();
    // A recalculation tells its results as a change, which changes no text; a structure change
    // forgets the columns' writings itself.
    if (FColumnWritings && !FInStructureChange) FColumnWritings->ForgetAll();
    TQuillStringGrid::CellsChanged(R);
    if (FInStructureChange || FInEdit) return;
    const bool wasChanging = FInStructureChange;
    FInStructureChange = true;
    if (FAutoHeaders) AutoSpreadHeaders();
    FInStructureChange = wasChanging;
    if (FAutoRecalc) Recalc();
}
