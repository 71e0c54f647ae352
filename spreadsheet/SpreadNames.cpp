// Cell names, automatic spreadsheet headers, and the editor's hooks that hand help while a
// formula is typed to the grid's editing aids.
#include <algorithm>
#include <memory>

#include "grid/interact/QuillInplaceEdit.h"
#include "grid/model/CellGraphic.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/FormulaEditAids.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillSprd.h"

// Names.

std::string TQuillSpreadGrid::GetCellName(int c, int r)
{
    const TCellGraphic* graphic = FormulaGraphic(c, r);
    if (!graphic || graphic->CellAngle() <= 0) return {};
    TStringList& names = FGridFormula->CellNameList();
    const int index = graphic->CellAngle() - 1;
    return index < names.Count() ? names.Strings(index) : std::string();
}

void TQuillSpreadGrid::SetCellName(int c, int r, const std::string& Value)
{
    // Names pack the cell into 16 bits each way.
    if (c < 0 || r < 0 || c > 0xFFFE || r > 0xFFFE)
        throw EQuillGridError("Cell " + std::to_string(c) + "," + std::to_string(r) + " cannot be named");
    TStringList& names = FGridFormula->CellNameList();
    TCellGraphic* graphic = FormulaGraphic(c, r);
    if (graphic && graphic->CellAngle() > 0 && graphic->CellAngle() <= names.Count()) {
        names.SetStrings(graphic->CellAngle() - 1, Value);
        return;
    }
    if (!graphic) graphic = EnsureGraphic(c, r, ctNone);
    const int index = names.AddObject(Value, TGridFormula::PackedCellObject(c, r));
    graphic->SetCellAngle(index + 1);
}

TGridCoord TQuillSpreadGrid::FindCellName(const std::string& Value) const
{
    TStringList& names = FGridFormula->CellNameList();
    const int index = names.IndexOf(Value);
    if (index < 0) return {-1, -1};
    const auto packed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(names.Objects(index)));
    return {static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16)};
}

// Headers.

void TQuillSpreadGrid::AutoSpreadHeaders()
{
    if (!FAutoHeaders) return;
    const bool wasChanging = FInStructureChange;
    FInStructureChange = true;
    if (FixedCols() > 0) {
        for (int r = 0; r < FixedRows(); ++r) SetCellEx(0, r, {});
        for (int r = FixedRows(); r < RowCount(); ++r) SetCellEx(0, r, std::to_string(r - FixedRows() + 1));
    }
    if (FixedRows() > 0) {
        for (int c = FixedCols(); c < ColCount(); ++c) {
            std::string colPart, rowPart;
            CellToNameParts(c, FixedRows(), colPart, rowPart);
            SetCellEx(c, 0, FCellNameMode == nmRC ? std::to_string(c - FixedCols() + 1) : colPart);
        }
    }
    FInStructureChange = wasChanging;
}

void TQuillSpreadGrid::SetAutoHeaders(bool Value)
{
    FAutoHeaders = Value;
    if (ComponentState().Contains(csLoading)) return;
    if (Value) {
        AutoSpreadHeaders();
        return;
    }
    if (FixedRows() > 0) ClearRect(0, 0, ColCount() - 1, 0);
    if (FixedCols() > 0) ClearRect(0, 0, 0, RowCount() - 1);
}

void TQuillSpreadGrid::SetCellNameMode(TCellNameMode Value)
{
    FCellNameMode = Value;
    FGridFormula->SetUseRCNames(Value == nmRC);
    if (FAutoHeaders) {
        AutoSpreadHeaders();
        Invalidate();
    }
}

void TQuillSpreadGrid::SetColCount(int Value)
{
    TQuillStringGrid::SetColCount(Value);
    if (FAutoHeaders) AutoSpreadHeaders();
}

void TQuillSpreadGrid::SetRowCount(int Value)
{
    TQuillStringGrid::SetRowCount(Value);
    if (FAutoHeaders) AutoSpreadHeaders();
}

void TQuillSpreadGrid::SetFixedCols(int Value)
{
    TQuillStringGrid::SetFixedCols(Value);
    if (FAutoHeaders && Value == 0) ClearRect(0, 0, 0, RowCount() - 1);
    if (!ComponentState().Contains(csLoading)) AutoSpreadHeaders();
}

void TQuillSpreadGrid::SetFixedRows(int Value)
{
    TQuillStringGrid::SetFixedRows(Value);
    // A column's writing is found from its first row below the headers.
    if (FColumnWritings) FColumnWritings = std::make_unique<spreadsheet::TColumnWritings>(*this, FixedRows());
    if (FAutoHeaders && Value == 0) ClearRect(0, 0, ColCount() - 1, 0);
    if (!ComponentState().Contains(csLoading)) AutoSpreadHeaders();
}

void TQuillSpreadGrid::Group(int Colindex)
{
    TQuillStringGrid::Group(Colindex);
    AutoSpreadHeaders();
}

void TQuillSpreadGrid::UnGroup()
{
    TQuillStringGrid::UnGroup();
    AutoSpreadHeaders();
}

void TQuillSpreadGrid::GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    if (FAutoHeaders && (ACol == 0 || ARow == 0)) HAlign = taCenter;
    TQuillStringGrid::GetCellAlignment(ACol, ARow, HAlign, VAlign);
}

// Formula editing aids.

std::string TQuillSpreadGrid::GetFunctionHint(const std::string& Name, int ParamIndex)
{
    return FEditAids->FunctionHint(Name, ParamIndex);
}

void TQuillSpreadGrid::ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart)
{
    FEditAids->ShowHint(Text, CaretPos, SelStart);
}

const std::string& TQuillSpreadGrid::EditHintText() const noexcept { return FEditAids->ShownHint(); }

bool TQuillSpreadGrid::SetCellSelectMode(bool Value) { return FEditAids->SetCellSelectMode(Value); }

bool TQuillSpreadGrid::CellSelectMode() const noexcept { return FEditAids->CellSelectMode(); }

void TQuillSpreadGrid::EditCellClick(int ACol, int ARow)
{
    // A cell is named only where an operand may follow (or in place of the one a click just
    // named), whatever mode an earlier formula's editing left on; elsewhere (a plain value, a
    // formula ending in an operand already) the click ends the entry, kept as Enter keeps it,
    // and goes on as any click on the sheet.
    if (!FEditAids->PointAt(ACol, ARow)) HideInplaceEdit();
}

void TQuillSpreadGrid::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        const TGridCoord cell = MouseCoord(X, Y);
        TQuillInplaceEdit* editor = NormalEdit();
        const bool editing = editor && editor->Visible();
        // Ctrl+click while editing inserts the clicked cell's name at the editor's selection.
        if (editing && Shift.Contains(ssCtrl) && FEditAids->InsertCellName(cell.X, cell.Y)) return;
        if (editing && CellSelectMode() && cell.X >= FixedCols() && cell.Y >= FixedRows() &&
            !(cell.X == Col() && cell.Y == Row())) {
            EditCellClick(cell.X, cell.Y);
            if (EditMode()) return;
        }
    }
    TQuillStringGrid::HandleMouseDown(Button, Shift, X, Y);
}

void TQuillSpreadGrid::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    // A press that named a cell in the formula stretches the name over the cells dragged to.
    if (Shift.Contains(ssLeft) && FEditAids->PointerHeld()) {
        const TGridCoord cell = MouseCoord(X, Y);
        FEditAids->DragTo(cell.X, cell.Y);
        return;
    }
    TQuillStringGrid::HandleMouseMove(Shift, X, Y);
}

void TQuillSpreadGrid::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) FEditAids->PointerReleased();
    TQuillStringGrid::HandleMouseUp(Button, Shift, X, Y);
}

TInplaceEdit* TQuillSpreadGrid::HandleCreateEditor()
{
    TInplaceEdit* editor = TQuillStringGrid::HandleCreateEditor();
    if (TQuillInplaceEdit* normal = NormalEdit()) {
        TNotifyEvent previous = normal->OnChange;
        normal->OnChange = [this, previous](TObject* Sender) {
            if (previous) previous(Sender);
            FEditAids->EditorChanged();
        };
        // The hint belongs to the edit: it goes when the editor loses the focus.
        TNotifyEvent previousExit = normal->OnExit;
        normal->OnExit = [this, previousExit](TObject* Sender) {
            if (previousExit) previousExit(Sender);
            ShowEditHint({}, TPoint{-1, -1}, -1);
        };
    }
    return editor;
}

void TQuillSpreadGrid::ApplyEditText(int ACol, int ARow, const std::string& Value)
{
    TQuillStringGrid::ApplyEditText(ACol, ARow, Value);
    ClearCellState(RealColIndex(ACol), ARow);
}

void TQuillSpreadGrid::StoreOldCellValue(int ACol, int ARow)
{
    FEditAids->EditBegins(RealColIndex(ACol), ARow);
    TQuillStringGrid::StoreOldCellValue(ACol, ARow);
}
