// The editor's life: choosing the kind and opening the editor, committing
// or dropping its value, closing it, and the balloon of a refused value.
#include "grid/interact/EditController.h"

#include "grid/QuillGrid.h"
#include "grid/interact/EditLink.h"
#include "grid/editcontrols/GridDatePicker.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/CellEditorFactory.h"
#include "grid/interact/EditCharFilter.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"
#include "grid/interact/FormsState.h"
#include "grid/interact/GridBalloon.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/interact/SpecialEditors.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

TEditState::TEditState() = default;
TEditState::~TEditState() = default;

TEditController::TEditController(TQuillStringGrid& Grid, std::unique_ptr<TEditOwner> Owner)
    : G(Grid), FOwner(std::move(Owner)), FState(std::make_unique<TEditState>())
{
    FState->Specials = std::make_unique<TSpecialEditors>(Grid, *this);
    FState->FocusHelper = std::make_unique<TFocusHelper>(&Grid);
}

TEditController::~TEditController()
{
    if (FState->NormalEdit) FState->NormalEdit->DetachGrid();
    FState->Specials->DetachGrid();
    if (FForms) WithdrawFilterPopup(FForms->FilterPopup);
}

void TEditControllerDeleter::operator()(TEditController* Controller) const noexcept { delete Controller; }

TSpecialEditors& TEditController::Specials() noexcept { return *FState->Specials; }

TEditSettings& TEditController::Settings() noexcept { return *FState; }
TEditorType TEditController::EditControl() const noexcept { return FState->EditControl; }
bool TEditController::EditMode() const noexcept { return FState->EditMode; }
bool TEditController::SpecialEditorOpen() const noexcept { return FState->EditMode && FState->SpecialEditor; }
bool TEditController::Editing() const noexcept { return FState->Editing; }
bool TEditController::EditDisabled() const noexcept { return FState->EditDisable; }
TQuillInplaceEdit* TEditController::NormalEdit() const noexcept { return FState->NormalEdit; }
void TEditController::AdoptNormalEdit(TQuillInplaceEdit* Editor) noexcept { FState->NormalEdit = Editor; }
TStringList& TEditController::ComboItems() noexcept { return FState->ComboItems; }
void TEditController::SetComboIndex(int Index) noexcept { FState->ComboIdx = Index; }
const std::string& TEditController::SearchInc() const noexcept { return FState->SearchInc; }
TFocusHelper& TEditController::FocusHelper() noexcept { return *FState->FocusHelper; }
bool TEditController::InvokedFocusChange() const noexcept { return FState->InvokedFocusChange; }
void TEditController::SetInvokedFocusChange(bool Value) noexcept { FState->InvokedFocusChange = Value; }
bool TEditController::KillFocusBlocked() const noexcept { return FState->BlockKill; }
bool TEditController::FocusBlocked() const noexcept { return FState->BlockFocus || FState->BlockKill; }
void TEditController::SetForceSelect(bool Value) noexcept { FState->ForceSel = Value; }
void TEditController::SetEditCell(int ACol, int ARow) noexcept
{
    FState->OldCol = ACol;
    FState->OldRow = ARow;
}

bool TEditController::CanEditShow()
{
    TEditState& s = *FState;
    if (s.Validating || FOwner->Destroying()) return false;
    if (!FOwner->BaseCanEditShow()) return false;
    // Already open: the normal editor stays, a special one is the grid's.
    if (s.EditMode) return !s.SpecialEditor;
    const TPoint base = G.BaseCell(G.Col(), G.Row());
    const int col = G.RealColIndex(base.X);
    if (G.HasClickableControl(col, base.Y) || !G.IsCellEditable(col, base.Y)) return false;
    s.CellCache = G.CurrentCell();
    // An editor opened by a click puts its caret where the pointer is, once
    // it has the focus, when MouseActions asks for it.
    s.LButFlg = G.MouseActions().CaretPositioning() && GetKeyState(VK_LBUTTON) < 0;
    s.EditControl = s.DefaultEditor;
    G.GetEditorTypeForShow(col, base.Y, s.EditControl);
    if (s.EditControl == edNone || s.EditControl == edDataCheckBox) return false;
    FOwner->StoreOldCellValue(base.X, base.Y);
    s.OpenColCount = G.ColCount();
    s.OpenRowCount = G.RowCount();
    if (IsNormalEditorKind(s.EditControl)) {
        s.EditMode = true;
        s.Editing = true;
        s.StartEditChar = 0;
        ShowEditorGlow();
        return true;
    }
    FOwner->OpenCellEditor(base.X, base.Y);
    if (s.EditMode) ShowEditorGlow();
    return false;
}

void TEditController::OpenSpecialEditor(int ACol, int ARow)
{
    TEditState& s = *FState;
    const rtl::ScopeExit started([&s] { s.StartEditChar = 0; });
    // Kinds without a control here (drop-downs, rich text, custom links)
    // open nothing and leave the grid out of edit mode.
    if (!s.Specials->Open(s.EditControl, ACol, ARow, s.StartEditChar)) return;
    s.EditMode = true;
    s.Editing = true;
    s.SpecialEditor = true;
}

bool TEditController::EditedCellUnmoved()
{
    const TEditState& s = *FState;
    // Rows or columns came or went, or the cell's text was replaced by
    // another row's: the edit no longer belongs to the cell at its place.
    if (G.ColCount() != s.OpenColCount || G.RowCount() != s.OpenRowCount) return false;
    if (s.OldCol < 0 || s.OldCol >= G.ColCount() || s.OldRow < 0 || s.OldRow >= G.RowCount()) return false;
    return G.GetGridCell(G.RealColIndex(s.OldCol), s.OldRow) == s.OldCellText;
}

bool TEditController::ValidateText(const std::string& Text)
{
    auto wide = [](const std::string& T) {
        for (std::size_t i = 0; i < T.size();)
            if (rtl::Utf8Decode(T, i) > 0xFF) return true;
        return false;
    };
    return wide(Text) || wide(FState->OldCellText) ? G.ValidateCellWide(Text) : G.ValidateCell(Text);
}

bool TEditController::Commit()
{
    TEditState& s = *FState;
    if (!s.EditMode) return true;
    if (!EditedCellUnmoved()) {
        Cancel();
        return true;
    }
    const std::string text = s.SpecialEditor ? s.Specials->Value() : G.NormalEdit()->Text();
    if (!ValidateText(text)) {
        if (s.SpecialEditor) s.Specials->ShowRefused(s.NewCellText);
        else G.NormalEdit()->ShowRefusedText(s.NewCellText);
        return false;
    }
    if (s.SpecialEditor) FOwner->CloseCellEditor(s.OldCol, s.OldRow);
    else G.HideEditor();
    return true;
}

void TEditController::Cancel()
{
    TEditState& s = *FState;
    s.Editing = false;
    if (s.SpecialEditor) {
        FOwner->CloseCellEditor(s.OldCol, s.OldRow);
        return;
    }
    // A paste into the editor has written the cell already: it gets back the
    // text it had when the edit began.
    RestoreCachedValue();
    G.HideEditor();
}

void TEditController::HideSpecialEditor(int ACol, int ARow)
{
    TEditState& s = *FState;
    if (FOwner->Destroying() || !s.SpecialEditor) return;
    s.SpecialEditor = false;
    s.StartEditChar = 0;
    s.BlockKill = true;
    const rtl::ScopeExit unblock([&s] { s.BlockKill = false; });
    HideRefusalBalloon();
    s.Specials->Close();
    G.HideFocusWindow();
    NotifyEditingDone(G.RealColIndex(ACol), ARow);
}

void TEditController::InplaceEditorHidden()
{
    TEditState& s = *FState;
    if (s.SpecialEditor) return;
    HideRefusalBalloon();
    s.Editing = false;
    s.EditMode = false;
    G.HideFocusWindow();
}

void TEditController::NotifyEditingDone(int ACol, int ARow)
{
    TEditState& s = *FState;
    if (G.OnEditingDone) G.OnEditingDone(&G);
    s.EditMode = false;
    s.Editing = false;
    if (G.HandleAllocated()) PostMessage(G.Handle(), GridEditDoneMessage(), static_cast<WPARAM>(ACol), ARow);
}

void TEditController::EditCellDone(int ACol, int ARow)
{
    if (G.OnEditCellDone) G.OnEditCellDone(&G, ACol, ARow);
    if (!G.MouseActions().EditOnDblClickOnly()) return;
    G.HideEditor();
    TGridOptions options = G.Options();
    options.Exclude(goEditing);
    G.SetOptions(options);
}

void TEditController::ShowRefusalBalloon()
{
    TEditState& s = *FState;
    if (s.InvalidEntryTitle.empty() && s.InvalidEntryText.empty()) return;
    TWinControl* editor = s.SpecialEditor ? s.Specials->OpenControl() : G.NormalEdit();
    if (!editor || !editor->Visible()) return;
    if (!s.RefusalBalloon) s.RefusalBalloon = std::make_unique<TBalloonWindow>(nullptr);
    TBalloonContent content;
    content.Title = s.InvalidEntryTitle;
    content.Text = s.InvalidEntryText;
    content.Icon = static_cast<int>(s.InvalidEntryIcon);
    s.RefusalBalloon->SetContent(content);
    // Under the editor's left edge.
    constexpr int MaxWidth = 300;
    TRect r = s.RefusalBalloon->CalcHintRect(MaxWidth, content.Text);
    const TPoint at = editor->ClientToScreen({0, editor->Height()});
    OffsetRect(r, at.X, at.Y);
    s.RefusalBalloon->ActivateHint(r, content.Text);
}

void TEditController::ShowEditorGlow()
{
    if (FState->FocusHelper->Enabled()) G.ShowFocusWindow(G.CellRect(G.Col(), G.Row()));
}

void TEditController::HideRefusalBalloon()
{
    if (TBalloonWindow* balloon = FState->RefusalBalloon.get()) balloon->ReleaseHandle();
}

void TEditController::LoadCellLook(TWinControl& Editor) { FOwner->LoadCellLook(Editor); }
TColor TEditController::CellColor(int ACol, int ARow) { return FOwner->CellColor(ACol, ARow); }
void TEditController::ReportSelection() { FOwner->ReportSelection(); }
void TEditController::EditorKeyDown(unsigned short& Key, TShiftState Shift) { FOwner->EditorKeyDown(Key, Shift); }
void TEditController::EditorWMKeyDown(TMessage& Message) { FOwner->EditorWMKeyDown(Message); }
void TEditController::CloseCellEditor(int ACol, int ARow) { FOwner->CloseCellEditor(ACol, ARow); }
void TEditController::StoreOldCellValue(int ACol, int ARow) { FOwner->StoreOldCellValue(ACol, ARow); }
void TEditController::StoreEditorText(int ACol, int ARow, const std::string& Value)
{
    FOwner->StoreEditorText(ACol, ARow, Value);
}
void TEditController::RestoreCellFromCache() { FOwner->RestoreCellFromCache(); }
void TEditController::GetEditorProp(int ACol, int ARow) { FOwner->DoGetEditorProp(ACol, ARow); }
std::string TEditController::EditText(int ACol, int ARow) { return FOwner->ProvideEditText(ACol, ARow); }
void TEditController::ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart)
{
    FOwner->ShowEditHint(Text, CaretPos, SelStart);
}
bool TEditController::SetCellSelectMode(bool Value) { return FState->CellSelectMode = FOwner->SetCellSelectMode(Value); }
void TEditController::GridKeyPress(char32_t& Key) { FOwner->KeyPress(Key); }
ICellEditorLink* TEditController::OwnEditorLink(TEditorType Kind)
{
    if (Kind == edRichEdit) {
        if (!FRichEditorLink) FRichEditorLink = MakeRichEditorLink(G);
        return FRichEditorLink.get();
    }
    TEditLink* link = G.EditLink();
    if (Kind != edCustom || !link || link->Grid() != &G) return nullptr;
    if (!link->GetEditControl()) link->CreateEditor(link->GetParent());
    if (!link->GetEditControl()) return nullptr;
    if (!FCustomEditorLink) FCustomEditorLink = MakeCustomEditorLink(G, *this);
    return FCustomEditorLink.get();
}
TPointerController& TEditController::Pointer() { return FOwner->Pointer(); }

TFormsState& TEditController::Forms()
{
    if (!FForms) FForms = std::make_unique<TFormsState>();
    return *FForms;
}

bool TEditController::ColumnFitByDoubleClick() const noexcept { return FForms && FForms->DblClk; }

void TEditController::SetColumnFitByDoubleClick(bool Value)
{
    if (Value || FForms) Forms().DblClk = Value;
}

// --- The editors' reports, for the current cell.

void TEditController::UnitEditChanged(const std::string& NewUnit)
{
    if (G.OnUnitChanged) G.OnUnitChanged(&G, G.Col(), G.RealRow(), NewUnit);
}

void TEditController::DateTimePickerChange(TObject* Sender)
{
    const auto* picker = dynamic_cast<const TDateTimePicker*>(Sender);
    if (picker && G.OnDateTimeChange) G.OnDateTimeChange(&G, G.Col(), G.RealRow(), picker->DateTime());
}

void TEditController::DatePickerChange(TObject* Sender)
{
    const auto* picker = dynamic_cast<const TDateTimePicker*>(Sender);
    if (!picker || !G.OnEditChange) return;
    const TDateTime value = picker->DateTime();
    G.OnEditChange(&G, G.Col(), G.RealRow(), picker->Kind() == dtkTime ? TimeToStr(value) : DateToStr(value));
}

void TEditController::DatePickerCloseUp()
{
    if (G.OnDatePickerCloseUp) G.OnDatePickerCloseUp(&G, G.RealRow(), G.Col());
    if (!G.MouseActions().DirectDateClose()) return;
    // An Enter that closed the calendar has done its work: its character
    // must not reopen the editor.
    FState->SwallowEnterChar = GetKeyState(VK_RETURN) < 0;
    G.HideInplaceEdit();
}

void TEditController::DatePickerDropDown(TObject* Sender)
{
    // The calendar shows week numbers, today and its circle as the picker asks.
    if (auto* picker = dynamic_cast<TGridDatePickerBase*>(Sender))
        picker->SetCalendarStyle(picker->CalendarStyle() | picker->CalendarStylesWanted());
    if (G.OnDatePickerDropDown) G.OnDatePickerDropDown(&G, G.RealRow(), G.Col());
}

} // namespace grid
