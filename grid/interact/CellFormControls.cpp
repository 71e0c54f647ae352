// Form controls and anchors in HTML cells answering a press: check boxes and
// radio buttons toggle in the cell's markup, buttons hold down, edits and
// combos get an editor whose text goes back into the control's VALUE, and
// anchors open (web and mail addresses only) or move to a cell.
#include "grid/interact/CellControlEditor.h"

#include "grid/QuillGrid.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/interact/CellLinks.h"
#include "grid/interact/EditState.h"
#include "grid/interact/FormsState.h"
#include "grid/paint/GridPainter.h"
#include "platform/classes/StringList.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ListControls.h"
#include "render/HTMLControls.h"
#include "render/HTMLRenderer.h"

namespace {

// The edit sits this far below the control's top and is this high.
constexpr int EditTopOffset = 8;
constexpr int EditHeight = 14;
constexpr int ComboTopOffset = 4;
constexpr int DefaultDropCount = 8;

bool IsEditType(const std::string& Type) { return Type == "EDIT" || Type == "PASSWORD" || Type == "MASK"; }

} // namespace

namespace grid {

TCellControlEditor::TCellControlEditor(TQuillStringGrid& Grid, TEditController& Controller)
    : FGrid(Grid), FController(Controller)
{
}
TCellControlEditor::~TCellControlEditor() = default;

TWinControl* TCellControlEditor::Shown() const
{
    if (!FEditing) return nullptr;
    if (FEdit && FEdit->Visible()) return FEdit.get();
    if (FCombo && FCombo->Visible()) return FCombo.get();
    return nullptr;
}

void TCellControlEditor::Open(const std::string& CellText, const std::string& Type, int ARow, int ACol, const TRect& R,
                              const std::string& Value, const std::string& ID)
{
    if (!IsEditType(Type) && Type != "COMBO") return;
    FCell = {ACol, ARow};
    FID = ID;
    FType = Type;
    FEditing = true;
    const int maxLength = ReadControlMaxLen(CellText, ID);
    TWinControl* shown = nullptr;
    if (IsEditType(Type)) {
        if (!FEdit) {
            FEdit = std::make_unique<TOverlayEditor<TControlEdit>>(FGrid, *this);
            FEdit->OnTab = [this] { TabOut(); };
        }
        TControlEdit& edit = *FEdit;
        edit.SetPasswordChar(Type == "PASSWORD" ? U'*' : 0);
        // A MASK control's PROP is its edit mask.
        edit.SetEditMask(Type == "MASK" ? ReadControlProp(CellText, ID) : std::string());
        edit.SetText(Value);
        edit.SetBorderStyle(bsNone);
        edit.SetBounds(R.Left + 1, R.Top + EditTopOffset, R.Right - R.Left - 4, EditHeight);
        edit.SetMaxLength(maxLength);
        shown = &edit;
    } else {
        if (!FCombo) {
            FCombo = std::make_unique<TOverlayEditor<TControlCombo>>(FGrid, *this);
            FCombo->OnTab = [this] { TabOut(); };
        }
        TControlCombo& combo = *FCombo;
        combo.Items().Clear();
        bool editable = true;
        int dropCount = DefaultDropCount;
        if (FGrid.OnControlComboList)
            FGrid.OnControlComboList(&FGrid, ARow, ACol, ID, Type, Value, &combo.Items(), editable, dropCount);
        combo.SetStyle(editable ? csDropDown : csDropDownList);
        combo.SetItemIndex(combo.Items().IndexOf(Value));
        combo.SetText(Value);
        combo.SetDropDownCount(dropCount);
        combo.SetMaxLength(maxLength);
        combo.SetBounds(R.Left - 1, R.Top + ComboTopOffset, R.Right - R.Left, combo.Height());
        combo.OnSelect = [this](TObject* Sender) { ControlComboSelect(Sender); };
        shown = &combo;
    }
    shown->Show();
    shown->BringToFront();
    if (shown->CanFocus()) shown->SetFocus();
    if (shown == FCombo.get()) FCombo->SetDroppedDown(true);
}

void TCellControlEditor::ControlComboSelect(TObject*)
{
    if (!FGrid.OnControlComboSelect || !FCombo) return;
    const int item = FCombo->ItemIndex();
    FGrid.OnControlComboSelect(&FGrid, FCell.Y, FCell.X, item, FID,
                               item >= 0 ? FCombo->Items().Strings(item) : FCombo->Text());
}

void TCellControlEditor::End()
{
    TWinControl* shown = Shown();
    if (!shown) return;
    FEditing = false;
    const std::string value = shown == FEdit.get() ? FEdit->Text() : FCombo->Text();
    std::string text = FGrid.Cells(FCell.X, FCell.Y);
    if (WriteControlValue(text, FID, value)) FGrid.SetCells(FCell.X, FCell.Y, text);
    Close();
    if (FGrid.OnControlEditDone) FGrid.OnControlEditDone(&FGrid, FCell.Y, FCell.X, FID, FType, value);
    FType.clear();
}

void TCellControlEditor::Close()
{
    FEditing = false;
    for (TWinControl* control : {static_cast<TWinControl*>(FEdit.get()), static_cast<TWinControl*>(FCombo.get())}) {
        if (!control || !control->Visible()) continue;
        if (FCombo && control == FCombo.get()) FCombo->SetDroppedDown(false);
        HideOverlay(*control, FGrid);
    }
}

bool TCellControlEditor::OverlayKey(unsigned short Key)
{
    // Enter keeps the text, Esc leaves the control as it was. Enter's
    // character follows to the grid, which must not take it as a key to
    // edit its current cell.
    if (Key == VK_RETURN) {
        End();
        FController.State().SwallowEnterChar = true;
    } else {
        Close();
    }
    return true;
}

void TCellControlEditor::OverlayFocusLost() { End(); }

void TCellControlEditor::TabOut()
{
    const TPoint cell = FCell;
    const std::string id = FID;
    End();
    if (FGrid.Navigation().AdvanceAuto()) FGrid.MoveToNextEditCell(FGrid.Col(), FGrid.Row(), false, true, true, true);
    else FGrid.FocusNextCellControl(cell.X, cell.Y, id);
}

TCellControlEditor& TEditController::ControlEditor()
{
    TFormsState& s = Forms();
    if (!s.ControlEditor) s.ControlEditor = std::make_unique<TCellControlEditor>(G, *this);
    return *s.ControlEditor;
}

TWinControl* TEditController::CellControlEditor()
{
    return FForms && FForms->ControlEditor ? FForms->ControlEditor->Shown() : nullptr;
}

void TEditController::EndCellControlEdit()
{
    if (FForms && FForms->ControlEditor) FForms->ControlEditor->End();
}

bool TEditController::PressCellControl(int X, int Y)
{
    const TGridCoord cell = G.MouseCoord(X, Y);
    if (cell.X < G.FixedCols() || cell.Y < G.FixedRows()) return false;
    const TPoint base = G.BaseCell(cell.X, cell.Y);
    const int col = G.RealColIndex(base.X);
    std::string text = G.Cells(col, base.Y);
    if (ClassifyCellText(text, true) != ctkHTML || !ContainsControlTag(text)) return false;
    THTMLRenderResult hit;
    if (!FOwner->HitTestHTMLCell(base.X, base.Y, X, Y, hit) || hit.ControlID.empty()) return false;
    // The press is the control's alone: the framework neither selects nor
    // opens the cell's own editor.
    bool editable = G.Options().Contains(goEditing) && !G.ReadOnly(col, base.Y);
    if (G.OnCanEditCell) G.OnCanEditCell(&G, base.Y, base.X, editable);
    if (!editable) {
        FOwner->OpenCellLink(base.X, base.Y, hit.LinkValue);
        return true;
    }
    EndCellControlEdit();
    if (base.X != G.Col() || base.Y != G.Row()) G.FocusCell(base.X, base.Y, true);
    text = G.Cells(col, base.Y);
    const std::string& type = hit.ControlType;
    if (type == "BUTTON") {
        TFormsState& s = Forms();
        s.CtrlDown = true;
        s.CtrlXY = {col, base.Y};
        s.CtrlPoint = {X, Y};
        G.RepaintCell(base.X, base.Y);
    } else if (type == "CHECK" || type == "RADIO") {
        // Only the exact text "TRUE" is on.
        if (type == "RADIO") text = ResetRadioControls(text);
        const bool on = type == "RADIO" || hit.ControlValue != "TRUE";
        if (WriteControlValue(text, hit.ControlID, on ? "TRUE" : "FALSE")) G.SetCells(col, base.Y, text);
    }
    if (G.OnControlClick) G.OnControlClick(&G, base.Y, base.X, hit.ControlID, type, hit.ControlValue);
    G.ShowCellControlEditor(text, type, base.Y, col, base.X, hit.ControlRect, hit.ControlValue, hit.ControlID);
    return true;
}

void TEditController::PressCellLink(int ACol, int ARow, int X, int Y)
{
    const std::string text = G.Cells(G.RealColIndex(ACol), ARow);
    std::string target;
    if (ClassifyCellText(text, true) != ctkHTML) {
        // A plain text that is an address is one link as a whole, while
        // addresses are shown as links.
        if (G.URLShow()) target = CellLinkTarget(text);
    } else {
        THTMLRenderResult hit;
        // Form controls answered the press before the framework did.
        if (FOwner->HitTestHTMLCell(ACol, ARow, X, Y, hit) && hit.ControlID.empty()) target = hit.LinkValue;
    }
    if (!target.empty()) FOwner->OpenCellLink(ACol, ARow, target);
}

void TEditController::FocusNextCellControl(int ACol, int ARow, const std::string& CurrentID)
{
    const std::string text = ACol >= 0 && ACol < G.AllColCount() && ARow >= 0 && ARow < G.RowCount()
                                 ? G.Cells(ACol, ARow)
                                 : std::string();
    const std::string next = NextEditControlID(text, CurrentID);
    const int displCol = G.DisplColIndex(ACol);
    if (next.empty() || displCol < 0 || G.CellRect(displCol, ARow).IsEmpty()) {
        if (G.CanFocus()) G.SetFocus();
        return;
    }
    // Where the control lies, as the cell's text is drawn.
    THTMLRenderParams params;
    params.ControlID = next;
    THTMLRenderResult found;
    FOwner->HitTestHTMLText(displCol, ARow, text, params, found);
    std::string value;
    ReadControlValue(text, next, value);
    const std::string type = found.ControlType.empty() ? std::string("EDIT") : found.ControlType;
    G.ShowCellControlEditor(text, type, ARow, ACol, displCol, found.ControlRect, value, next);
}

void TEditController::SetControlValue(int ACol, int ARow, const std::string& ID, const std::string& Value)
{
    // The stored text is rewritten: the shown one may carry anchors or counts
    // that are decoration, not data.
    const TPoint base = G.BaseCell(ACol, ARow);
    std::string text = G.GetGridCell(base.X, base.Y);
    if (WriteControlValue(text, ID, Value)) G.SetCellEx(ACol, ARow, text);
}

void TEditController::MarkHeldCellButton(TPaintMarks& Marks) const noexcept
{
    if (!FForms || !FForms->CtrlDown) return;
    Marks.HeldCellButton = FForms->CtrlXY;
    Marks.HeldCellButtonAt = FForms->CtrlPoint;
}

void TEditController::ReleaseCellButton()
{
    if (!FForms || !std::exchange(FForms->CtrlDown, false)) return;
    const TPoint cell = FForms->CtrlXY;
    if (cell.Y >= 0 && cell.Y < G.RowCount()) G.RepaintCell(G.DisplColIndex(cell.X), cell.Y);
}

} // namespace grid

void TQuillStringGrid::PressCellLink(int ACol, int ARow, int X, int Y)
{
    EditController().PressCellLink(ACol, ARow, X, Y);
}
