// The custom editor link: which keys end editing, writing the value back,
// the popup form, the window procedure that asks for the keys the grid
// needs, and the grid's side that opens the link's control on edCustom cells.
#include "grid/interact/EditLink.h"

#include "grid/QuillGrid.h"
#include "grid/face/GridEditorFactory.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

TEditLink::TEditLink(TComponent* AOwner) : TComponent(AOwner), FGrid(dynamic_cast<TQuillStringGrid*>(AOwner)) {}

TEditLink::~TEditLink()
{
    if (FGrid && FGrid->EditLink() == this) FGrid->SetEditLink(nullptr);
}

void TEditLink::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FGrid) SetGrid(nullptr);
    TComponent::HandleNotification(AComponent, Operation);
}

TWinControl* TEditLink::GetParent()
{
    if (EditStyle != esPopup) return FGrid;
    if (!FPopupForm) {
        FPopupForm = new TForm(this);
        FPopupForm->SetBorderStyle(bsNone);
        FPopupForm->SetFormStyle(fsStayOnTop);
    }
    return FPopupForm;
}

std::string TEditLink::GetCellValue()
{
    if (!FGrid) return {};
    return FGrid->GetGridCell(FGrid->RealCol(), FGrid->Row());
}

void TEditLink::SetCellValue(const std::string& s)
{
    if (!FGrid) return;
    // Through the grid's own (overridable) step once the grid opened the
    // editor; before that the text is the cell's as it is.
    if (FEdit) FEdit->StoreEditorText(FGrid->RealCol(), FGrid->Row(), s);
    else FGrid->SetCells(FGrid->RealCol(), FGrid->Row(), s);
}

void TEditLink::SetFocus(bool Value)
{
    TWinControl* control = GetEditControl();
    if (!control || !FGrid) return;
    if (Value) {
        control->SetVisible(true);
        control->SetEnabled(true);
    }
    if (EditStyle == esInplace && !FSubclassed) {
        FSubclassed = true;
        FSubclassedControl = control;
        FOriginalWinProc = control->WindowProc;
        TQuillStringGrid* grid = FGrid;
        control->WindowProc = [this, grid](TMessage& Message) {
            if (Message.Msg == WM_GETDLGCODE && grid->Options().Contains(goTabs)) {
                Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
                return;
            }
            FOriginalWinProc(Message);
        };
    }
    if (Value) {
        if (control->CanFocus()) control->SetFocus();
    } else if (FGrid->CanFocus()) {
        FGrid->SetFocus();
    }
}

void TEditLink::RestoreWinProc()
{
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
    if (!control || !FGrid) return;
    const int line = FGrid->GridLineWidth();
    control->SetBounds(R.Left, R.Top, R.Width() - line, R.Height() - line);
}

void TEditLink::SetVisible(bool Value)
{
    if (TWinControl* control = GetEditControl()) control->SetVisible(Value);
}

void TEditLink::HideEditor()
{
    if (!FGrid) return;
    // An edit under way goes through the grid's validation before it is
    // stored; otherwise the value is written as it is.
    if (FGrid->EditMode()) FGrid->HideInplaceEdit();
    else SetCellValue(GetEditorValue());
    RestoreWinProc();
}

void TEditLink::EditExit(TObject*)
{
    HideEditor();
    if (EditStyle == esPopup && FPopupForm) {
        DestroyEditor();
        FPopupForm->Hide();
    }
}

void TEditLink::FormExit(TObject* Sender)
{
    if (!FGrid) return;
    // The link moving the focus itself has committed already.
    if (FForcedExit) return;
    EditExit(Sender);
}

void TEditLink::FocusGridForced()
{
    FForcedExit = true;
    const rtl::ScopeExit done([this] { FForcedExit = false; });
    if (FGrid && FGrid->CanFocus()) FGrid->SetFocus();
}

void TEditLink::EditKeyDown(TObject*, unsigned short& Key, TShiftState Shift)
{
    if (!FGrid || !FEdit || !FGrid->EditMode()) return;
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
        FGrid->ShowInplaceEdit();
        return;
    }
    if (EditStyle == esPopup && FPopupForm) FPopupForm->Hide();
    FGrid->DoneInplaceEdit(key, Shift);
}

void TEditLink::PlacePopup(int ACol, int ARow)
{
    if (!FPopupForm || !FGrid) return;
    const TRect cell = FGrid->CellRect(ACol, ARow);
    const TPoint below = FGrid->ClientToScreen({cell.Left, cell.Bottom});
    const int width = AutoPopupWidth || PopupWidth <= 0 ? cell.Width() : PopupWidth;
    const int height = PopupHeight > 0 ? PopupHeight : cell.Height() * 4;
    FPopupForm->SetBounds(PopupLeft >= 0 ? PopupLeft : below.X, PopupTop >= 0 ? PopupTop : below.Y, width, height);
    if (TWinControl* control = GetEditControl()) control->SetBounds(0, 0, width, height);
    FPopupForm->Show();
}

void TEditLink::OpenOn(int ACol, int ARow, grid::TEditController& Edit)
{
    if (!FGrid) return;
    FEdit = &Edit;
    FEditCell = {FGrid->RealColIndex(ACol), ARow};
    SetProperties();
    TFont font;
    font.Assign(&FGrid->Font());
    SetCellProps(FGrid->Color(), &font);
    if (EditStyle == esPopup) PlacePopup(ACol, ARow);
    else SetRect(FGrid->CellRect(ACol, ARow));
    SetEditorValue(GetCellValue());
    SetVisible(true);
    SetFocus(true);
}

void TEditLink::Closed()
{
    FForcedExit = true;
    const rtl::ScopeExit done([this] { FForcedExit = false; });
    RestoreWinProc();
    if (EditStyle == esPopup && FPopupForm) FPopupForm->Hide();
}

// The grid's side: the special-editor machinery reaches the link's control
// through the editor-link interface it uses for every control of a library
// above the grid.

namespace grid {

namespace {

class TCustomEditorLink final : public ICellEditorLink {
public:
    TCustomEditorLink(TQuillStringGrid& Grid, TEditController& Edit) : FGrid(&Grid), FEdit(Edit) {}
    TWinControl& Control() override { return *Link().GetEditControl(); }
    void LoadCellText(const std::string&) override { Link().OpenOn(FGrid->Col(), FGrid->Row(), FEdit); }
    std::string CellValue() const override { return FGrid->EditLink()->GetEditorValue(); }
    void ShowRefused(const std::string& Text) override { Link().SetEditorValue(Text); }
    void DetachGrid() noexcept override { FGrid = nullptr; }
    void Closed() override
    {
        if (FGrid && FGrid->EditLink()) FGrid->EditLink()->Closed();
    }

private:
    TEditLink& Link() { return *FGrid->EditLink(); }
    TQuillStringGrid* FGrid;
    TEditController& FEdit;
};

} // namespace

std::shared_ptr<ICellEditorLink> MakeCustomEditorLink(TQuillStringGrid& Grid, TEditController& Edit)
{
    return std::make_shared<TCustomEditorLink>(Grid, Edit);
}

} // namespace grid
