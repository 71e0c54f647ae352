// Form controls and anchors in HTML cells answering a press: check boxes and
// radio buttons toggle in the cell's markup, buttons hold down, edits and
// combos get an editor whose text goes back into the control's VALUE, and
// anchors open (web and mail addresses only) or move to a cell.
#include "grid/interact/CellControlEditor.h"

#include "grid/CellLayout.h"
#include "grid/CellLookOf.h"
#include "grid/base/CellProperties.h"

#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/PointerController.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/interact/CellLinks.h"
#include "grid/interact/EditState.h"
#include "grid/interact/FormsState.h"
#include "grid/paint/GridPainter.h"
#include "grid/files/FileSettings.h"
#include "grid/model/GridModel.h"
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
// The drop-down length offered to the combo list event; it stands unless a handler changes it.
constexpr int DefaultDropCount = 8;

// These three types share one edit overlay. With COMBO they are the types Open accepts, so a press
// on a BUTTON, CHECK or RADIO can be handed to Open without a check and nothing opens.
bool IsEditType(const std::string& Type) { return Type == "EDIT" || Type == "PASSWORD" || Type == "MASK"; }

// Whether the look a cell (real column) shows makes it read-only.
bool CellReadOnly(const grid::TEditRoles& Owner, int ACol, int ARow)
{
    return grid::TCellLookOf(Owner.Base, Owner.Layout, Owner.Model.ColumnLooks()).ReadOnly(ACol, ARow);
}

} // namespace

namespace grid {

TCellControlEditor::TCellControlEditor(const TEditRoles& Owner, TEditController& Controller)
    : FOwner(Owner), FController(Controller)
{
}
TCellControlEditor::~TCellControlEditor() = default;

// Answers null as soon as FEditing is cleared, even while an overlay window is still visible. End
// and Close rely on this to keep a focus loss during hiding from storing the text a second time.
TWinControl* TCellControlEditor::Shown() const
{
    if (!FEditing) return nullptr;
    if (FEdit && FEdit->Visible()) return FEdit.get();
    if (FCombo && FCombo->Visible()) return FCombo.get();
    return nullptr;
}

// Places the matching overlay over R, which is the control's rectangle and not the cell's. ACol is
// a real column here, and End later reads and writes the cell with it, so a display column would
// put the value into another cell once columns are moved or hidden.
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
        // The edit is made on first use and then reused for later controls, so each property below
        // is set again on every Open. That is why the password character goes back to 0 and the
        // mask to an empty string for a plain EDIT.
        if (!FEdit) {
            FEdit = std::make_unique<TOverlayEditor<TControlEdit>>(FOwner.Focus, *this);
            FEdit->OnTab = [this] { TabOut(); };
        }
        TControlEdit& edit = *FEdit;
        edit.SetPasswordChar(Type == "PASSWORD" ? U'*' : 0);
        // A MASK control's PROP is its edit mask.
        edit.SetEditMask(Type == "MASK" ? ReadControlProp(CellText, ID) : std::string());
        edit.SetText(Value);
        edit.SetBorderStyle(bsNone);
        // The edit is inset so that the drawn frame stays visible around it. For R from 10,20 to
        // 110,50 it starts at 11,28 and is 96 wide and 14 high; the bottom of R plays no part.
        edit.SetBounds(R.Left + 1, R.Top + EditTopOffset, R.Right - R.Left - 4, EditHeight);
        edit.SetMaxLength(maxLength);
        shown = &edit;
    } else {
        if (!FCombo) {
            FCombo = std::make_unique<TOverlayEditor<TControlCombo>>(FOwner.Focus, *this);
            FCombo->OnTab = [this] { TabOut(); };
        }
        TControlCombo& combo = *FCombo;
        combo.Items().Clear();
        bool editable = true;
        int dropCount = DefaultDropCount;
        // The handler fills the list and may change editable and dropCount, so the style, the item
        // index and the drop-down count can be set only after it.
        FOwner.Events.RaiseControlComboList(ARow, ACol, ID, Type, Value, &combo.Items(), editable, dropCount);
        combo.SetStyle(editable ? csDropDown : csDropDownList);
        // The index is -1 when the value is not in the list; the text set next still carries the
        // value then.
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
    // A combo drops its list at once, after it is shown and has been offered the focus, so one
    // press on the control is enough to choose an item.
    if (shown == FCombo.get()) FCombo->SetDroppedDown(true);
}

// Reports the choice by row, real column and control ID. With no item chosen (-1) the handler gets
// the combo's text instead of a list string. Nothing is stored in the cell here; that waits for
// End.
void TCellControlEditor::ControlComboSelect(TObject*)
{
    if (!FCombo) return;
    const int item = FCombo->ItemIndex();
    FOwner.Events.RaiseControlComboSelect(FCell.Y, FCell.X, item, FID,
                                          item >= 0 ? FCombo->Items().Strings(item) : FCombo->Text());
}

// Stores the overlay's text in the control's VALUE, hides the overlay and then reports. Without an
// open overlay it does nothing, so callers may call it at any time.
void TCellControlEditor::End()
{
    TWinControl* shown = Shown();
    if (!shown) return;
    // Cleared before the cell is written and the overlay hidden: either may move the focus, which
    // calls End again through OverlayFocusLost, and that second call must find nothing shown.
    FEditing = false;
    const std::string value = shown == FEdit.get() ? FEdit->Text() : FCombo->Text();
    // The cell's text is read afresh rather than kept from Open, so changes made to its other
    // controls meanwhile survive. Only the control with ID FID is rewritten, and the cell is left
    // alone when WriteControlValue reports failure.
    std::string text = FOwner.Model.Rows().DisplText(FCell.X, FCell.Y);
    if (WriteControlValue(text, FID, value)) FOwner.Steps.SetCells(FCell.X, FCell.Y, text);
    Close();
    // Raised after the overlay is gone, and also when the value could not be written.
    FOwner.Events.RaiseControlEditDone(FCell.Y, FCell.X, FID, FType, value);
    FType.clear();
}

// Hides whichever overlay is visible without storing its text. FEditing goes first, so that the
// focus loss caused by hiding does not reach the writing part of End; this is what makes Esc
// discard the text.
void TCellControlEditor::Close()
{
    FEditing = false;
    for (TWinControl* control : {static_cast<TWinControl*>(FEdit.get()), static_cast<TWinControl*>(FCombo.get())}) {
        if (!control || !control->Visible()) continue;
        if (FCombo && control == FCombo.get()) FCombo->SetDroppedDown(false);
        HideOverlay(*control, FOwner.Focus);
    }
}

// Any key other than Enter is treated as a cancel, so the overlays must pass on only the keys
// meant to end the edit. The key always counts as handled.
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
    // Copied before End, because End raises an event, and a handler that opens another control
    // would overwrite both fields.
    const TPoint cell = FCell;
    const std::string id = FID;
    End();
    const TGridViewState& view = FController.ViewState();
    // With automatic advance Tab leaves for the next editable cell, counted from the grid's
    // current cell; otherwise it goes on to the next control within the same cell.
    if (FController.Prefs().Navigation.AdvanceAuto())
        FController.MoveToNextEditCell(view.Col(), view.Row(), false, true, true, true);
    else FController.FocusNextCellControl(cell.X, cell.Y, id);
}

// Creates the forms state and the editor on first need. The two methods below test for them
// instead, so that merely asking for or ending an edit creates nothing.
TCellControlEditor& TEditController::ControlEditor()
{
    TFormsState& s = Forms();
    if (!s.ControlEditor) s.ControlEditor = std::make_unique<TCellControlEditor>(Owner, *this);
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

// Returns true when the press belonged to a control and is used up, even if the cell is read-only.
// False means a fixed cell, a text without controls or a press beside them, and the caller goes on
// with its normal handling.
bool TEditController::PressCellControl(int X, int Y)
{
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < Owner.Layout.FixedCols() || cell.Y < Owner.Layout.FixedRows()) return false;
    // A merged area answers through its base cell. From here on base.X is the display column, used
    // for layout, focus, events and painting, while col is the real column, used for the cell's
    // text.
    const TPoint base = Owner.Layout.BaseCell(cell.X, cell.Y);
    const int col = Owner.Layout.RealColIndex(base.X);
    std::string text = Owner.Model.Rows().DisplText(col, base.Y);
    if (ClassifyCellText(text, Prefs().Paint.EnableHTML) != ctkHTML || !ContainsControlTag(text)) return false;
    THTMLRenderResult hit;
    if (!Owner.Queries.HitTestHTMLCell(base.X, base.Y, X, Y, hit) || hit.ControlID.empty()) return false;
    // The press is the control's alone: the framework neither selects nor
    // opens the cell's own editor.
    bool editable = Owner.Base.Options().Contains(goEditing) && !CellReadOnly(Owner, col, base.Y);
    // The handler has the last word: it can refuse an editable cell or allow a read-only one.
    Owner.Events.RaiseCanEditCell(base.Y, base.X, editable);
    // In a cell that may not be edited the control does not react, but a link at the pressed place
    // still opens.
    if (!editable) {
        Pointer().OpenCellLink(base.X, base.Y, hit.LinkValue);
        return true;
    }
    // An edit still open in another control is stored before the focus moves. It may belong to
    // this very cell, and focusing raises events too, so the text is read again below; toggling
    // the earlier copy would lose that edit.
    EndCellControlEdit();
    if (base.X != View.Col() || base.Y != View.Row()) Owner.Base.FocusCell(base.X, base.Y, true);
    text = Owner.Model.Rows().DisplText(col, base.Y);
    const std::string& type = hit.ControlType;
    if (type == "BUTTON") {
        TFormsState& s = Forms();
        // The button is only marked as held here. MarkHeldCellButton hands the mark to the painter
        // and ReleaseCellButton takes it away. CtrlXY keeps the real column, so it must be
        // converted back before repainting.
        s.CtrlDown = true;
        s.CtrlXY = {col, base.Y};
        s.CtrlPoint = {X, Y};
        Owner.Repaints.RepaintCell(base.X, base.Y);
    } else if (type == "CHECK" || type == "RADIO") {
        // Only the exact text "TRUE" is on.
        if (type == "RADIO") text = ResetRadioControls(text);
        // A radio button is always switched on, after the reset above, while a check box flips. A
        // CHECK with "TRUE" becomes "FALSE"; one with "true" or no value counts as off and becomes
        // "TRUE".
        const bool on = type == "RADIO" || hit.ControlValue != "TRUE";
        if (WriteControlValue(text, hit.ControlID, on ? "TRUE" : "FALSE")) Owner.Steps.SetCells(col, base.Y, text);
    }
    // The event carries the value found at the press, so for a check box it is the state before
    // the toggle.
    Owner.Events.RaiseControlClick(base.Y, base.X, hit.ControlID, type, hit.ControlValue);
    ControlEditor().Open(text, type, base.Y, col, hit.ControlRect, hit.ControlValue, hit.ControlID);
    return true;
}

// Finds the link under a press on a cell given by its display column. In HTML the point decides
// which link is meant; in plain text the place within the cell does not matter.
void TEditController::PressCellLink(int ACol, int ARow, int X, int Y)
{
    const std::string text = Owner.Model.Rows().DisplText(Owner.Layout.RealColIndex(ACol), ARow);
    std::string target;
    if (ClassifyCellText(text, Prefs().Paint.EnableHTML) != ctkHTML) {
        // A plain text that is an address is one link as a whole, while
        // addresses are shown as links.
        if (Prefs().Files.URLShow) target = CellLinkTarget(text);
    } else {
        THTMLRenderResult hit;
        // Form controls answered the press before the framework did.
        if (Owner.Queries.HitTestHTMLCell(ACol, ARow, X, Y, hit) && hit.ControlID.empty()) target = hit.LinkValue;
    }
    if (!target.empty()) Pointer().OpenCellLink(ACol, ARow, target);
}

// Opens the edit control that follows CurrentID in the same cell, or gives the focus back to the
// grid when there is none. ACol is a real column; a cell outside the grid yields an empty text and
// so ends at the grid as well.
void TEditController::FocusNextCellControl(int ACol, int ARow, const std::string& CurrentID)
{
    const std::string text =
        ACol >= 0 && ACol < Owner.Layout.TotalColCount() && ARow >= 0 && ARow < Owner.Layout.RowCount()
            ? Owner.Model.Rows().DisplText(ACol, ARow)
            : std::string();
    const std::string next = NextEditControlID(text, CurrentID);
    const int displCol = Owner.Layout.DisplColIndex(ACol);
    // A hidden column or a cell with an empty rectangle offers no place for an overlay, so it is
    // treated like a cell without a next control.
    if (next.empty() || displCol < 0 || Owner.Layout.CellRect(displCol, ARow).IsEmpty()) {
        if (Owner.Focus.CanFocus()) Owner.Focus.SetFocus();
        return;
    }
    // Where the control lies, as the cell's text is drawn.
    THTMLRenderParams params;
    // The control is looked up by its ID instead of by a point, since no mouse position is
    // involved; the result supplies its rectangle and type.
    params.ControlID = next;
    THTMLRenderResult found;
    Owner.GridSteps.HitTestHTMLText(displCol, ARow, text, params, found);
    std::string value;
    ReadControlValue(text, next, value);
    // If the lookup reports no type, a plain edit is assumed.
    const std::string type = found.ControlType.empty() ? std::string("EDIT") : found.ControlType;
    ControlEditor().Open(text, type, ARow, ACol, found.ControlRect, value, next);
}

void TEditController::SetControlValue(int ACol, int ARow, const std::string& ID, const std::string& Value)
{
    // The stored text is rewritten: the shown one may carry anchors or counts
    // that are decoration, not data.
    const TPoint base = Owner.Layout.BaseCell(ACol, ARow);
    std::string text = Owner.Model.Rows().DisplText(base.X, base.Y);
    if (WriteControlValue(text, ID, Value)) Owner.Base.SetCellEx(ACol, ARow, text);
}

// Leaves Marks untouched unless a button is held, so it can be called for every paint.
void TEditController::MarkHeldCellButton(TPaintMarks& Marks) const noexcept
{
    if (!FForms || !FForms->CtrlDown) return;
    Marks.HeldCellButton = FForms->CtrlXY;
    Marks.HeldCellButtonAt = FForms->CtrlPoint;
}

void TEditController::ReleaseCellButton()
{
    // The exchange clears the mark while testing it, so a second release does nothing and the
    // repaint below already draws the button up.
    if (!FForms || !std::exchange(FForms->CtrlDown, false)) return;
    const TPoint cell = FForms->CtrlXY;
    // Handlers run between press and release and may have removed rows, so the remembered row is
    // checked again.
    if (cell.Y >= 0 && cell.Y < Owner.Layout.RowCount())
        Owner.Repaints.RepaintCell(Owner.Layout.DisplColIndex(cell.X), cell.Y);
}

} // namespace grid
