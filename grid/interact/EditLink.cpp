// The custom editor link: which keys end editing, writing the value back,
// the popup form, the window procedure that asks for the keys the grid
// needs, and the opening of the link's control on a cell.
#include "grid/interact/EditLink.h"

#include "grid/base/BaseGrid.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditorHosts.h"
#include "grid/interact/EditState.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

// Carries one edit of a custom cell from opening to close. OpenOn keeps the edit controller, then
// dresses, places, fills, shows and focuses the descendant's control, in that order. EditKeyDown
// then sorts the keys that stay in the control from those that end the edit, and hands the latter
// to the controller as a commit or a cancel. Moving the focus can fire the control's exit handler,
// so FForcedExit is raised around the link's own focus moves and makes FormExit do nothing. Closed
// gives the control its window procedure back and hides the popup.
TEditLink::TEditLink(TComponent* AOwner) : TComponent(AOwner), FHost(grid::EditLinkHostOfOwner(AOwner))
{
    if (FHost) FGrid = FHost->Grid();
}

TEditLink::~TEditLink()
{
    if (FHost) FHost->ForgetLink(*this);
}

void TEditLink::SetGrid(TQuillStringGrid* Value)
{
    FHost = grid::EditLinkHostOf(Value);
    FGrid = Value;
    // The controller belongs to the previous grid; until the new one opens the editor,
    // SetCellValue writes straight to the cell.
    FEdit = nullptr;
}

void TEditLink::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    // Lets go of a grid that is freed before the link, so the later null checks on FHost stop any
    // call into it.
    if (Operation == opRemove && FHost && AComponent == &FHost->Base) SetGrid(nullptr);
    TComponent::HandleNotification(AComponent, Operation);
}

TWinControl* TEditLink::GetParent()
{
    if (EditStyle != esPopup) return FHost ? &FHost->Base : nullptr;
    // Made on the first request and reused afterwards; the link owns the form, which is therefore
    // freed with it.
    if (!FPopupForm) {
        FPopupForm = new TForm(this);
        FPopupForm->SetBorderStyle(bsNone);
        FPopupForm->SetFormStyle(fsStayOnTop);
    }
    return FPopupForm;
}

std::string TEditLink::GetCellValue()
{
    if (!FHost) return {};
    const TPoint cell = CurrentCell();
    return FHost->Base.GetGridCell(cell.X, cell.Y);
}

// Callers check FHost first, as it is dereferenced here unchecked.
TPoint TEditLink::CurrentCell() const
{
    const TBaseGrid& grid = FHost->Base;
    return {grid.RealColIndex(grid.Col()), grid.Row()};
}

void TEditLink::SetCellValue(const std::string& s)
{
    if (!FHost) return;
    // Through the grid's own (overridable) step once the grid opened the
    // editor; before that the text is the cell's as it is.
    const TPoint cell = CurrentCell();
    if (FEdit) FEdit->StoreEditorText(cell.X, cell.Y, s);
    else FHost->SetCellText(cell.X, cell.Y, s);
}

void TEditLink::SetFocus(bool Value)
{
    TWinControl* control = GetEditControl();
    if (!control || !FHost) return;
    if (Value) {
        control->SetVisible(true);
        control->SetEnabled(true);
    }
    // Hooked once until RestoreWinProc: a second pass would save the wrapper as the original
    // procedure, and it would then call itself without end.
    if (EditStyle == esInplace && !FSubclassed) {
        FSubclassed = true;
        FSubclassedControl = control;
        FOriginalWinProc = control->WindowProc;
        control->WindowProc = [this](TMessage& Message) {
            // Claims Tab, arrows and characters for the control; otherwise dialog navigation could
            // take Tab before EditKeyDown sees it.
            if (Message.Msg == WM_GETDLGCODE && FHost && FHost->Base.Options().Contains(goTabs)) {
                Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
                return;
            }
            FOriginalWinProc(Message);
        };
    }
    if (Value) {
        if (control->CanFocus()) control->SetFocus();
    } else {
        FHost->FocusGrid();
    }
}

void TEditLink::RestoreWinProc()
{
    // Works on the control that was hooked, not on what GetEditControl returns now; a repeated
    // call changes nothing.
    if (FSubclassed && FSubclassedControl) {
        FSubclassedControl->WindowProc = FOriginalWinProc;
        FSubclassedControl->SetVisible(false);
    }
    FSubclassed = false;
    FSubclassedControl = nullptr;
}

void TEditLink::SetRect(TRect R)
{
    TWinControl* control = GetEditControl();
    if (!control || !FHost) return;
    const int line = FHost->Base.GridLineWidth();
    // Leaves the grid line uncovered: a 100 by 20 cell with a line width of 1 gives a 99 by 19
    // control.
    control->SetBounds(R.Left, R.Top, R.Width() - line, R.Height() - line);
}

void TEditLink::SetVisible(bool Value)
{
    if (TWinControl* control = GetEditControl()) control->SetVisible(Value);
}

void TEditLink::HideEditor()
{
    if (!FHost) return;
    // An edit under way goes through the grid's validation before it is
    // stored; otherwise the value is written as it is.
    if (FHost->EditMode()) FHost->HideInplaceEdit();
    else SetCellValue(GetEditorValue());
    RestoreWinProc();
}

void TEditLink::EditExit(TObject*)
{
    // The value is read from the control here, so this comes before DestroyEditor.
    HideEditor();
    if (EditStyle == esPopup && FPopupForm) {
        DestroyEditor();
        FPopupForm->Hide();
    }
}

void TEditLink::FormExit(TObject* Sender)
{
    if (!FHost) return;
    // The link moving the focus itself has committed already.
    if (FForcedExit) return;
    EditExit(Sender);
}

void TEditLink::FocusGridForced()
{
    FForcedExit = true;
    // Lowers the flag even if the focus change throws; left raised, it would make FormExit ignore
    // every later exit.
    const rtl::ScopeExit done([this] { FForcedExit = false; });
    if (FHost) FHost->FocusGrid();
}

void TEditLink::EditKeyDown(TObject*, unsigned short& Key, TShiftState Shift)
{
    if (!FHost || !FEdit || !FHost->EditMode()) return;
    bool ends = false;
    switch (Key) {
    case VK_TAB: ends = true; break;
    case VK_RETURN: ends = !WantKeyReturn; break;
    case VK_ESCAPE: ends = !WantKeyEscape; break;
    case VK_PRIOR:
    case VK_NEXT: ends = !WantKeyPriorNext; break;
    case VK_END: ends = !WantKeyHomeEnd; break;
    case VK_LEFT:
    case VK_RIGHT: ends = !WantKeyLeftRight; break;
    case VK_UP:
    case VK_DOWN: ends = !WantKeyUpDown; break;
    default: break;
    }
    if (!ends) return;
    // Kept because Key is zeroed to mark it handled, while the tests below and DoneInplaceEdit
    // still need it.
    const unsigned short key = Key;
    Key = 0;
    if (key == VK_ESCAPE) {
        // The text from before the edit goes back, and nothing is stored.
        SetEditorValue(FEdit->State().OldCellText);
        FocusGridForced();
        FEdit->Cancel();
        if (EditStyle == esPopup && FPopupForm) FPopupForm->Hide();
        return;
    }
    FocusGridForced();
    if (!FEdit->Commit()) {
        // A refused value opens the editor again on the same cell.
        FEdit->State().LastValidation = true;
        FHost->ShowInplaceEdit();
        return;
    }
    if (EditStyle == esPopup && FPopupForm) FPopupForm->Hide();
    FHost->DoneInplaceEdit(key, Shift);
}

void TEditLink::PlacePopup(int ACol, int ARow)
{
    if (!FPopupForm || !FHost) return;
    const TRect cell = FHost->Base.CellRect(ACol, ARow);
    const TPoint below = FHost->Base.ClientToScreen({cell.Left, cell.Bottom});
    // With PopupWidth 0 and PopupHeight 0, an 80 by 20 cell gets a popup 80 wide and 20 * 4 = 80
    // high.
    const int width = AutoPopupWidth || PopupWidth <= 0 ? cell.Width() : PopupWidth;
    const int height = PopupHeight > 0 ? PopupHeight : cell.Height() * 4;
    // Left and top are chosen separately, so a program may fix one and leave the other to the
    // cell.
    FPopupForm->SetBounds(PopupLeft >= 0 ? PopupLeft : below.X, PopupTop >= 0 ? PopupTop : below.Y, width, height);
    if (TWinControl* control = GetEditControl()) control->SetBounds(0, 0, width, height);
    FPopupForm->Show();
}

void TEditLink::OpenOn(int ACol, int ARow, grid::TEditController& Edit)
{
    if (!FHost) return;
    FEdit = &Edit;
    FEditCell = {FHost->Base.RealColIndex(ACol), ARow};
    SetProperties();
    TFont font;
    // A local copy that dies when OpenOn returns, so SetCellProps must copy the font and not keep
    // the pointer.
    font.Assign(&FHost->Base.Font());
    SetCellProps(FHost->Base.Color(), &font);
    if (EditStyle == esPopup) PlacePopup(ACol, ARow);
    else SetRect(FHost->Base.CellRect(ACol, ARow));
    // Reads the grid's current cell, not ACol and ARow, so the cell being opened must already be
    // the current one.
    SetEditorValue(GetCellValue());
    SetVisible(true);
    SetFocus(true);
}

void TEditLink::Closed()
{
    // Hiding a focused control can fire its exit handler, which would otherwise write the value
    // again during the close.
    FForcedExit = true;
    const rtl::ScopeExit done([this] { FForcedExit = false; });
    RestoreWinProc();
    if (EditStyle == esPopup && FPopupForm) FPopupForm->Hide();
}
