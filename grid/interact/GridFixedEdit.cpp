// Editing a fixed (header) cell in place: the edit or combo laid over the
// cell, and the presses that open it.
#include "grid/interact/FixedCellEditor.h"

#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/EditState.h"
#include "grid/interact/FormsState.h"
#include "grid/model/GridModel.h"
#include "platform/classes/StringList.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ListControls.h"

namespace grid {

// The name is registered with Windows once, on the first call; the static keeps the number for
// later calls. Registering the same string gives the same number throughout the session.
unsigned OverlayFocusLostMessage()
{
    static const unsigned message = RegisterWindowMessage("QuillGridOverlayFocusLost");
    return message;
}

TFixedCellEditor::TFixedCellEditor(const TEditRoles& AOwner, TEditController& Controller)
    : Owner(AOwner), FController(Controller)
{
}
TFixedCellEditor::~TFixedCellEditor() = default;

// The edit is asked before the combo, so if both were visible the edit would win. Open hides
// neither control, so whoever calls it must have finished the open one through Stop first, as
// ShowFixedCellEditor does.
TWinControl* TFixedCellEditor::Shown() const
{
    if (FEdit && FEdit->Visible()) return FEdit.get();
    if (FCombo && FCombo->Visible()) return FCombo.get();
    return nullptr;
}

std::string TFixedCellEditor::Text() const
{
    if (FEdit && FEdit->Visible()) return FEdit->Text();
    return FCombo ? FCombo->Text() : std::string();
}

// Built on first use and then kept: closing only hides the control, and the next Open refills it.
TGridTransEdit& TFixedCellEditor::EditControl()
{
    if (!FEdit) {
        FEdit = std::make_unique<TOverlayEditor<TGridTransEdit>>(Owner.Focus, *this);
        FEdit->OnStopEdit = [this] { return Stop(); };
    }
    return *FEdit;
}

TGridTransCombo& TFixedCellEditor::ComboControl()
{
    if (!FCombo) {
        FCombo = std::make_unique<TOverlayEditor<TGridTransCombo>>(Owner.Focus, *this);
        FCombo->OnStopEdit = [this] { return Stop(); };
    }
    return *FCombo;
}

// ACol is the column as displayed and serves for geometry and for DoFixedEdit. FCol is the real
// column behind it, used to read the text, validate and store, so the two must not be swapped when
// columns are reordered.
void TFixedCellEditor::Open(int ACol, int ARow)
{
    FCol = Owner.Layout.RealColIndex(ACol);
    FRow = ARow;
    const TMouseActions& actions = FController.Prefs().MouseActions;
    TGridFixedCellEditor kind = ACol == 0 ? actions.FixedColsEditor() : actions.FixedRowsEditor();
    // The combo is needed even when a plain edit ends up shown, because its item list is what
    // DoFixedEdit is handed.
    ComboControl();
    FCombo->Col = FCol;
    FCombo->Row = FRow;
    FCombo->Items().Assign(&actions.FixedComboValues());
    Owner.GridSteps.DoFixedEdit(ACol, ARow, kind, &FCombo->Items());
    TRect r = Owner.Layout.CellRect(ACol, ARow);
    InflateRect(r, -1, -1);
    const std::string text = Owner.Model.Rows().DisplText(FCol, FRow);
    auto changed = [this](TObject* Sender) { FixedEditChange(Sender); };
    TWinControl* shown = nullptr;
    if (kind == fceComboEdit || kind == fceComboList) {
        TGridTransCombo& combo = *FCombo;
        // For a cell from 10 to 74 across, r runs from 11 to 73 after the inset: the combo covers
        // 10 to 73, the plain edit below 11 to 73.
        combo.SetBounds(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top);
        combo.SetStyle(kind == fceComboEdit ? csDropDown : csDropDownList);
        // The handler is detached while the cell's text is loaded, so that filling the control is
        // not reported as an edit.
        combo.OnChange = nullptr;
        combo.SetItemIndex(combo.Items().IndexOf(text));
        combo.SetText(text);
        combo.OnChange = changed;
        shown = &combo;
    } else {
        EditControl();
        FEdit->Col = FCol;
        FEdit->Row = FRow;
        TGridTransEdit& edit = *FEdit;
        edit.SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        edit.OnChange = nullptr;
        edit.SetText(text);
        edit.OnChange = changed;
        shown = &edit;
    }
    shown->Show();
    shown->BringToFront();
    if (shown->CanFocus()) shown->SetFocus();
}

// True means nothing stands in the way of going on, including when no editor was open. False means
// the value was refused: the editor stays visible with its text and takes the focus back.
bool TFixedCellEditor::Stop()
{
    TWinControl* shown = Shown();
    // With FStopping set, a focus loss caused by storing or hiding comes back here and returns at
    // once, so the value is not stored twice.
    if (!shown || FStopping) return true;
    std::string value = Text();
    bool valid = true;
    Owner.Events.RaiseCellValidate(FCol, FRow, value, valid);
    if (!valid) {
        if (shown->CanFocus()) shown->SetFocus();
        return false;
    }
    // Storing may repaint and move the focus; the editor is closed by then.
    FStopping = true;
    Owner.Events.RaiseEditingDone();
    Owner.Steps.SetCells(FCol, FRow, value);
    Cancel();
    FStopping = false;
    return true;
}

// Hides the editor without validating or storing. Stop also ends with it, after the value has been
// stored.
void TFixedCellEditor::Cancel()
{
    TWinControl* shown = Shown();
    if (!shown) return;
    HideOverlay(*shown, Owner.Focus);
}

// Esc discards; whatever other key the overlay passes on tries to store. After a refused Enter the
// editor is still shown, so the swallow flag is left unset.
bool TFixedCellEditor::OverlayKey(unsigned short Key)
{
    if (Key == VK_ESCAPE) Cancel();
    else (void)Stop();
    // The key's character follows to the grid, which must not take it as
    // a key to edit its current cell.
    if (Key == VK_RETURN && !Shown()) FController.State().SwallowEnterChar = true;
    return true;
}

void TFixedCellEditor::OverlayFocusLost() { (void)Stop(); }

void TFixedCellEditor::FixedEditChange(TObject*) { Owner.Events.RaiseEditChange(FCol, FRow, Text()); }

TFixedCellEditor& TEditController::FixedEditor()
{
    TFormsState& s = Forms();
    if (!s.FixedEditor) s.FixedEditor = Owner.Window.MakeFixedEditor(*this);
    return *s.FixedEditor;
}

// Looks at FForms directly, so merely asking does not create the editor.
TWinControl* TEditController::FixedCellEditor()
{
    return FForms && FForms->FixedEditor ? FForms->FixedEditor->Shown() : nullptr;
}

void TEditController::ShowFixedCellEditor(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0 || ACol >= Owner.Layout.ColCount() || ARow >= Owner.Layout.RowCount()) return;
    TFixedCellEditor& editor = FixedEditor();
    // The open one is finished first; a refused value keeps it open.
    if (!editor.Stop()) return;
    (void)Commit();
    // Commit's result is ignored; what counts is whether the grid's own cell editor is still open,
    // in which case the fixed cell is not opened over it.
    if (EditMode()) return;
    bool canEdit = true;
    // This event takes the row before the column, unlike the calls around it.
    Owner.Events.RaiseCanEditCell(ARow, ACol, canEdit);
    if (canEdit) editor.Open(ACol, ARow);
}

void TEditController::FixedCellPress(TMouseButton Button, int X, int Y)
{
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0) return;
    const bool fixedRow = cell.Y < Owner.Layout.FixedRows(), fixedCol = cell.X < Owner.Layout.FixedCols();
    if (!fixedRow && !fixedCol) return;
    const TMouseActions& actions = Prefs().MouseActions;
    // A corner cell is in both a fixed row and a fixed column, so either setting is enough to open
    // it.
    auto asks = [&](TGridFixedCellEdit How) {
        return (fixedRow && actions.FixedRowsEdit() == How) || (fixedCol && actions.FixedColsEdit() == How);
    };
    if (Button == mbRight) {
        if (asks(fceRightClick)) ShowFixedCellEditor(cell.X, cell.Y);
        return;
    }
    if (Button != mbLeft || !asks(fceLeftClick)) return;
    // Near a border that sizes, the press sizes instead.
    const TRect r = Owner.Layout.CellRect(cell.X, cell.Y);
    const bool sizing =
        (fixedRow && actions.FixedRowsEdit() == fceLeftClick && Owner.Base.Options().Contains(goColSizing)) ||
        (fixedCol && actions.FixedColsEdit() == fceLeftClick && Owner.Base.Options().Contains(goRowSizing));
    // In a cell from 100 to 180 across, X from 105 to 175 opens the editor, while 104 or 176 is
    // left to sizing. All four sides are tested, whichever sizing option is on.
    if (sizing && (X - r.Left <= 4 || r.Right - X <= 4 || Y - r.Top <= 4 || r.Bottom - Y <= 4)) return;
    ShowFixedCellEditor(cell.X, cell.Y);
}

} // namespace grid
