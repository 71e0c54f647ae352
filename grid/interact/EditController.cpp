// The editor's life: choosing the kind and opening the editor, committing
// or dropping its value, closing it, and the balloon of a refused value.
#include "grid/interact/EditController.h"

#include <utility>

#include "grid/interact/EditLink.h"
#include "grid/base/BaseGrid.h"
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
#include "grid/model/GridModel.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

// Runs a cell's edit from opening to closing. CanEditShow chooses the editor kind, then either
// lets the platform grid show its normal text editor or has the grid open a special one, which
// comes back to OpenSpecialEditor. Commit validates the value and closes the editor, while Cancel
// closes it without validating. The flags in the shared TEditState tell each step which editor is
// open and whether the end of the edit is still to be reported. Many calls leave through Owner and
// may return here before they finish, so the order in which flags change matters.
TEditState::TEditState() = default;
TEditState::~TEditState() = default;

// The merged areas are kept by real column.
bool TEditCellPlace::IsMergedCell(int ACol, int ARow) const
{
    return FGrid.IsMergedCell(FGrid.RealColIndex(ACol), ARow);
}

bool TEditCellPlace::IsMergedNonBaseCell(int ACol, int ARow) const
{
    return FGrid.IsMergedNonBaseCell(FGrid.RealColIndex(ACol), ARow);
}

bool TEditCellPlace::IsBaseCell(int ACol, int ARow) const { return FGrid.IsBaseCell(FGrid.RealColIndex(ACol), ARow); }
TPoint TEditCellPlace::CellSpan(int ACol, int ARow) const { return FGrid.CellSpan(FGrid.RealColIndex(ACol), ARow); }

TEditController::TEditController(std::unique_ptr<TEditAnswers> AAnswers, const TGridViewState& AView)
    : TEditController(AAnswers->Roles(), AView)
{
    // Moved only after the delegated constructor has copied the roles out of the object. FAnswers
    // is declared ahead of the other members, so it is destroyed after them.
    FAnswers = std::move(AAnswers);
}

TEditController::TEditController(const TEditRoles& AOwner, const TGridViewState& AView)
    : Owner(AOwner), View(AView), FState(std::make_unique<TEditState>())
{
    // The factory is handed this controller while it is still being constructed: FState exists by
    // now, but Prefs may not be called until AdoptSettingsObjects has run.
    FState->Specials = Owner.Window.MakeSpecialEditors(*this);
    FState->FocusHelper = std::make_unique<TFocusHelper>(&Owner.Focus);
}

TEditController::~TEditController()
{
    if (FState->NormalEdit) FState->NormalEdit->DetachGrid();
    if (FState->Specials) FState->Specials->DetachGrid();
    if (FForms) WithdrawFilterPopup(FForms->FilterPopup);
}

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
// Wider than KillFocusBlocked: BlockFocus alone blocks here, while BlockKill blocks in both.
bool TEditController::FocusBlocked() const noexcept { return FState->BlockFocus || FState->BlockKill; }
void TEditController::SetForceSelect(bool Value) noexcept { FState->ForceSel = Value; }
void TEditController::ClearEditActive() noexcept { FState->EditActive = false; }
void TEditController::SetEditCell(int ACol, int ARow) noexcept
{
    // Closing the editor and checking for moved rows use this cell, not the view's current one,
    // which may differ by then.
    FState->OldCol = ACol;
    FState->OldRow = ARow;
}

// The first tests leave the edit state alone; it is written only once the cell is known to be
// editable. A False answer can therefore mean that nothing opened, or that a special editor did,
// and EditMode tells the two apart.
bool TEditController::CanEditShow()
{
    TEditState& s = *FState;
    // While a value is being validated no editor may open.
    if (s.Validating || Owner.Destroying) return false;
    if (!Owner.BaseSteps.BaseCanEditShow()) return false;
    // Already open: the normal editor stays, a special one is the grid's.
    if (s.EditMode) return !s.SpecialEditor;
    // In a merged area the base cell stands for the whole. The permission and kind checks take its
    // real column, whereas storing the old value and opening the editor take the display column.
    const TPoint base = Owner.Layout.BaseCell(View.Col(), View.Row());
    const int col = Owner.Layout.RealColIndex(base.X);
    if (HasClickableControl(col, base.Y) || !IsCellEditable(col, base.Y)) return false;
    s.CellCache = Owner.CellValues.CurrentCell();
    // An editor opened by a click puts its caret where the pointer is, once
    // it has the focus, when MouseActions asks for it.
    s.LButFlg = Prefs().MouseActions.CaretPositioning() && GetKeyState(VK_LBUTTON) < 0;
    // The default kind stands unless the call below replaces it.
    s.EditControl = s.DefaultEditor;
    Owner.Kinds.GetEditorTypeForShow(col, base.Y, s.EditControl);
    if (s.EditControl == edNone || s.EditControl == edDataCheckBox) return false;
    Owner.GridSteps.StoreOldCellValue(base.X, base.Y);
    // The counts are kept for EditedCellUnmoved: an edit opened with 10 rows and committed with 11
    // is cancelled, not stored.
    s.OpenColCount = Owner.Layout.ColCount();
    s.OpenRowCount = Owner.Layout.RowCount();
    if (IsNormalEditorKind(s.EditControl)) {
        s.EditMode = true;
        s.Editing = true;
        s.StartEditChar = 0;
        ShowEditorGlow();
        return true;
    }
    // The call gives no answer, so EditMode shows afterwards whether an editor really opened.
    Owner.GridSteps.OpenCellEditor(base.X, base.Y);
    if (s.EditMode) ShowEditorGlow();
    // False even when a special editor is open, since True would bring up the normal one as well.
    return false;
}

void TEditController::OpenSpecialEditor(int ACol, int ARow)
{
    TEditState& s = *FState;
    // Clears the typed character on every way out, including a failed Open, so that it cannot turn
    // up in a later editor.
    const rtl::ScopeExit started([&s] { s.StartEditChar = 0; });
    // Kinds without a control here (drop-downs, rich text, custom links)
    // open nothing and leave the grid out of edit mode.
    if (!s.Specials->Open(s.EditControl, ACol, ARow, s.StartEditChar)) return;
    s.EditMode = true;
    s.Editing = true;
    s.SpecialEditor = true;
    // Marks that the end of this edit is still to be reported; HideSpecialEditor takes the mark
    // away when it does so.
    s.EditActive = true;
}

bool TEditController::EditedCellUnmoved()
{
    const TEditState& s = *FState;
    // Rows or columns came or went, or the cell's text was replaced by
    // another row's: the edit no longer belongs to the cell at its place.
    // A paste into the editor stored its text in the cell itself: that text
    // is the edit's own, and dropping it would put back the old one.
    if (Owner.Layout.ColCount() != s.OpenColCount || Owner.Layout.RowCount() != s.OpenRowCount) return false;
    // The remembered cell may be -1 or lie outside the grid, so it is checked before its text is
    // read.
    if (s.OldCol < 0 || s.OldCol >= Owner.Layout.ColCount() || s.OldRow < 0 || s.OldRow >= Owner.Layout.RowCount())
        return false;
    const std::string& text = Owner.Model.Rows().DisplText(Owner.Layout.RealColIndex(s.OldCol), s.OldRow);
    return text == s.OldCellText || (s.PastedCellText && text == *s.PastedCellText);
}

bool TEditController::ValidateText(const std::string& Text)
{
    // Utf8Decode moves i forward itself, which is why the loop has no step. "é" (U+00E9) stays
    // within 0xFF, whereas "Ω" (U+03A9) makes the text wide.
    auto wide = [](const std::string& T) {
        for (std::size_t i = 0; i < T.size();)
            if (rtl::Utf8Decode(T, i) > 0xFF) return true;
        return false;
    };
    // The old text counts too: replacing "Ω" with "O" still takes the wide path.
    return wide(Text) || wide(FState->OldCellText) ? Owner.CellValues.ValidateCellWide(Text)
                                                   : Owner.CellValues.ValidateCell(Text);
}

void TEditController::CloseEditor()
{
    // The answer is discarded, so a refused value leaves the editor open without the caller
    // hearing of it. Code that must know calls Commit.
    if (EditMode()) (void)Commit();
}

bool TEditController::Commit()
{
    TEditState& s = *FState;
    if (!s.EditMode) return true;
    // An edit whose cell has moved is dropped yet answers True, so the caller can go on as if
    // nothing were pending.
    if (!EditedCellUnmoved()) {
        Cancel();
        return true;
    }
    const std::string text = s.SpecialEditor ? s.Specials->Value() : NormalEdit()->Text();
    if (!ValidateText(text)) {
        if (s.SpecialEditor) s.Specials->ShowRefused(s.NewCellText);
        else NormalEdit()->ShowRefusedText(s.NewCellText);
        return false;
    }
    // Validation has dealt with the value by now, so only closing remains. A special editor closes
    // through the grid's CloseCellEditor, which leads to HideSpecialEditor; the normal one is
    // hidden by the platform grid.
    if (s.SpecialEditor) Owner.GridSteps.CloseCellEditor(s.OldCol, s.OldRow);
    else Owner.Base.HideEditor();
    return true;
}

void TEditController::Cancel()
{
    TEditState& s = *FState;
    // Cleared before either kind closes, so whatever runs during the closing finds no edit under
    // way.
    s.Editing = false;
    if (s.SpecialEditor) {
        Owner.GridSteps.CloseCellEditor(s.OldCol, s.OldRow);
        return;
    }
    // A paste into the editor has written the cell already: it gets back the
    // text it had when the edit began.
    RestoreCachedValue();
    Owner.Base.HideEditor();
}

void TEditController::HideSpecialEditor(int ACol, int ARow)
{
    TEditState& s = *FState;
    if (Owner.Destroying || !s.SpecialEditor) return;
    // Cleared before the control closes, so a second call arriving in the middle returns at the
    // test above. It also lets InplaceEditorHidden do its work when HideEditor is called below.
    s.SpecialEditor = false;
    s.StartEditChar = 0;
    s.BlockKill = true;
    // Focus messages caused by the closing must leave the edit alone, so the block lasts until the
    // method ends, the notice included, and is lifted even on an exception.
    const rtl::ScopeExit unblock([&s] { s.BlockKill = false; });
    HideRefusalBalloon();
    s.Specials->Close();
    // The grid leaves editing with its editor, as it does when the normal editor hides;
    // left on, any later refresh (a row inserted, a resize) would open the editor again on
    // whatever cell is current and store the value it starts with there.
    if (!Owner.Base.Options().Contains(goAlwaysShowEditor)) Owner.Base.HideEditor();
    Owner.Window.HideFocusWindow();
    s.EditMode = false;
    s.Editing = false;
    // The exchange clears the mark before the notice goes out, so one edit is reported once. After
    // ClearEditActive the editor closes with no notice at all.
    if (std::exchange(s.EditActive, false)) NotifyEditingDone(Owner.Layout.RealColIndex(ACol), ARow);
}

void TEditController::InplaceEditorHidden()
{
    TEditState& s = *FState;
    // With a special editor open, the hiding of the normal one does not end the edit.
    if (s.SpecialEditor) return;
    HideRefusalBalloon();
    s.Editing = false;
    s.EditMode = false;
    Owner.Window.HideFocusWindow();
}

// The end is told in two steps: the event fires at once, while the posted message arrives only
// after the current one has been handled and so finds the closing finished.
void TEditController::NotifyEditingDone(int ACol, int ARow)
{
    TEditState& s = *FState;
    Owner.Events.RaiseEditingDone();
    s.EditMode = false;
    s.Editing = false;
    // Without a window there is nothing to post to, and only the event is raised.
    if (Owner.Focus.HandleAllocated())
        PostMessage(Owner.Focus.Handle(), GridEditDoneMessage(), static_cast<WPARAM>(ACol), ARow);
}

void TEditController::EditCellDone(int ACol, int ARow)
{
    Owner.Events.RaiseEditCellDone(ACol, ARow);
    // In this mode each finished edit also takes goEditing away, so the next edit has to switch it
    // on again. The options are copied, changed and set back as a whole.
    if (!Prefs().MouseActions.EditOnDblClickOnly()) return;
    Owner.Base.HideEditor();
    TGridOptions options = Owner.Base.Options();
    options.Exclude(goEditing);
    Owner.Base.SetOptions(options);
}

void TEditController::ShowRefusalBalloon()
{
    TEditState& s = *FState;
    // Either a title or a text is enough for a balloon; with both empty none is shown.
    if (s.InvalidEntryTitle.empty() && s.InvalidEntryText.empty()) return;
    TWinControl* editor = s.SpecialEditor ? s.Specials->OpenControl() : NormalEdit();
    if (!editor || !editor->Visible()) return;
    // Made at the first refusal and kept for later ones. It has no owner, so RefusalBalloon alone
    // frees it.
    if (!s.RefusalBalloon) s.RefusalBalloon = std::make_unique<TBalloonWindow>(nullptr);
    TBalloonContent content;
    content.Title = s.InvalidEntryTitle;
    content.Text = s.InvalidEntryText;
    content.Icon = static_cast<int>(s.InvalidEntryIcon);
    s.RefusalBalloon->SetContent(content);
    // Under the editor's left edge.
    constexpr int MaxWidth = 300;
    TRect r = s.RefusalBalloon->CalcHintRect(MaxWidth, content.Text);
    // The hint rectangle is shifted by this screen point: an editor 20 high at (200, 100) gives a
    // shift of (200, 120).
    const TPoint at = editor->ClientToScreen({0, editor->Height()});
    OffsetRect(r, at.X, at.Y);
    s.RefusalBalloon->ActivateHint(r, content.Text);
}

void TEditController::ShowEditorGlow()
{
    if (FState->FocusHelper->Enabled()) Owner.Window.ShowFocusWindow(Owner.Layout.CellRect(View.Col(), View.Row()));
}

void TEditController::HideRefusalBalloon()
{
    // Only the window is released; the object stays for the next refusal.
    if (TBalloonWindow* balloon = FState->RefusalBalloon.get()) balloon->ReleaseHandle();
}

void TEditController::LoadCellLook(TWinControl& Editor) { Owner.GridSteps.LoadCellLook(Editor); }
TColor TEditController::CellColor(int ACol, int ARow) { return Owner.GridSteps.CellColor(ACol, ARow); }
void TEditController::ReportSelection() { Owner.GridSteps.ReportSelection(); }
void TEditController::EditorKeyDown(unsigned short& Key, TShiftState Shift)
{
    Owner.BaseSteps.EditorKeyDown(Key, Shift);
}
void TEditController::EditorWMKeyDown(TMessage& Message) { Owner.BaseSteps.EditorWMKeyDown(Message); }
void TEditController::CloseCellEditor(int ACol, int ARow) { Owner.GridSteps.CloseCellEditor(ACol, ARow); }
void TEditController::StoreOldCellValue(int ACol, int ARow) { Owner.GridSteps.StoreOldCellValue(ACol, ARow); }
void TEditController::StoreEditorText(int ACol, int ARow, const std::string& Value)
{
    Owner.GridSteps.StoreEditorText(ACol, ARow, Value);
}
void TEditController::RestoreCellFromCache() { Owner.GridSteps.RestoreCellFromCache(); }
void TEditController::GetEditorProp(int ACol, int ARow) { Owner.GridSteps.DoGetEditorProp(ACol, ARow); }
std::string TEditController::EditText(int ACol, int ARow) { return Owner.Base.ProvideEditText(ACol, ARow); }
void TEditController::ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart)
{
    Owner.GridSteps.ShowEditHint(Text, CaretPos, SelStart);
}
bool TEditController::SetCellSelectMode(bool Value)
{
    // Keeps what the grid answered, which need not be the value asked for.
    return FState->CellSelectMode = Owner.GridSteps.SetCellSelectMode(Value);
}
void TEditController::GridKeyPress(char32_t& Key) { Owner.Base.KeyPress(Key); }
ICellEditorLink* TEditController::OwnEditorLink(TEditorType Kind)
{
    // The rich text link is made on first use and needs no edit link from the grid. The caller
    // gets a plain pointer to an object this controller keeps.
    if (Kind == edRichEdit) {
        if (!FRichEditorLink) FRichEditorLink = Owner.Window.MakeRichEditorLink();
        return FRichEditorLink.get();
    }
    TEditLink* link = Owner.Window.OwnEditLink();
    if (Kind != edCustom || !link) return nullptr;
    // The edit link's control is created on demand. If there is still none afterwards, the answer
    // is null and no wrapper is made.
    if (!link->GetEditControl()) link->CreateEditor(link->GetParent());
    if (!link->GetEditControl()) return nullptr;
    if (!FCustomEditorLink) FCustomEditorLink = Owner.Window.MakeCustomEditorLink(*this);
    return FCustomEditorLink.get();
}
TPointerController& TEditController::Pointer() { return Owner.Pointer; }

TFormsState& TEditController::Forms()
{
    if (!FForms) FForms = std::make_unique<TFormsState>();
    return *FForms;
}

bool TEditController::ColumnFitByDoubleClick() const noexcept { return FForms && FForms->DblClk; }

void TEditController::SetColumnFitByDoubleClick(bool Value)
{
    // Clearing the mark when no forms state exists yet does nothing, which avoids creating the
    // state just to hold False.
    if (Value || FForms) Forms().DblClk = Value;
}

// --- The editors' reports, for the current cell.

void TEditController::UnitEditChanged(const std::string& NewUnit)
{
    // Reports carry the display column but the real row, so only the row is converted.
    Owner.Events.RaiseUnitChanged(View.Col(), Owner.Layout.RealRowIndex(View.Row()), NewUnit);
}

void TEditController::DateTimePickerChange(TObject* Sender)
{
    const auto* picker = dynamic_cast<const TDateTimePicker*>(Sender);
    if (picker) Owner.Events.RaiseDateTimeChange(View.Col(), Owner.Layout.RealRowIndex(View.Row()), picker->DateTime());
}

void TEditController::DatePickerChange(TObject* Sender)
{
    const auto* picker = dynamic_cast<const TDateTimePicker*>(Sender);
    if (!picker) return;
    const TDateTime value = picker->DateTime();
    // A picker set to times reports its value as a time text, any other as a date text.
    Owner.Events.RaiseEditChange(View.Col(), Owner.Layout.RealRowIndex(View.Row()),
                                 picker->Kind() == dtkTime ? TimeToStr(value) : DateToStr(value));
}

void TEditController::DatePickerCloseUp()
{
    // The row comes before the column here, the reverse of RaiseEditChange. The event also
    // precedes the commit, so its handler runs while the edit is still open.
    Owner.Events.RaiseDatePickerCloseUp(Owner.Layout.RealRowIndex(View.Row()), View.Col());
    if (!Prefs().MouseActions.DirectDateClose()) return;
    // An Enter that closed the calendar has done its work: its character
    // must not reopen the editor.
    FState->SwallowEnterChar = GetKeyState(VK_RETURN) < 0;
    (void)Commit();
}

void TEditController::DatePickerDropDown(TObject* Sender)
{
    // The calendar shows week numbers, today and its circle as the picker asks.
    if (auto* picker = dynamic_cast<TGridDatePickerBase*>(Sender))
        picker->SetCalendarStyle(picker->CalendarStyle() | picker->CalendarStylesWanted());
    // Raised after the style is set, and also when the sender is some other kind of picker.
    Owner.Events.RaiseDatePickerDropDown(Owner.Layout.RealRowIndex(View.Row()), View.Col());
}

} // namespace grid
