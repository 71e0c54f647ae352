// The special editor controls of the string grid and the one contract they
// keep with it.
#include "grid/interact/SpecialEditors.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

#include "grid/model/ControlLook.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/CellEditorFactory.h"
#include "grid/interact/CursorWalk.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"
#include "grid/interact/GridEditorWrappers.h"
#include "grid/interact/PointerController.h"
#include "grid/util/QuillUtilDates.h"
#include "grid/model/GridModel.h"
#include "grid/model/SortKey.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/MessageQueue.h"

namespace grid {

namespace {

bool IsSpinKind(TEditorType Kind) { return Kind == edSpinEdit || Kind == edFloatSpinEdit || Kind == edTimeSpinEdit || Kind == edDateSpinEdit; }
bool IsComboKind(TEditorType Kind) { return Kind == edComboEdit || Kind == edComboList; }
bool IsEditBtnKind(TEditorType Kind) { return Kind == edEditBtn || Kind == edNumericEditBtn || Kind == edFloatEditBtn; }
bool IsUnitKind(TEditorType Kind) { return Kind == edUnitEditBtn || Kind == edNumericUnitEditBtn || Kind == edFloatUnitEditBtn; }
// The date-and-time kind's editor comes from the library above the grid.
bool IsDateKind(TEditorType Kind) { return Kind == edDateEdit || Kind == edDateEditUpDown || Kind == edTimeEdit; }

// A cell text read as an integer: leading blanks and a sign, then the digits
// up to the first other character. The sign is kept ("-12x" reads -12).
int ReadInteger(const std::string& Text)
{
    return static_cast<int>(std::strtol(Text.c_str(), nullptr, 10));
}

// The dates of the shown column Col as the grid's sort and its saves read the column (the model
// counts hidden columns too): looked at once, as an editor of its dates opens; their shape asked
// for a date new to an empty cell (WithShape).
TColumnDates ColumnDatesOf(const TEditRoles& Owner, int Col, bool WithShape = false)
{
    const TGridLines& lines = Owner.Layout;
    const TRowStore& rows = Owner.Model.Rows();
    return ColumnDates({lines.TotalColCount(), lines.FixedRows(), lines.RowCount() - 1,
                        [&rows](int Real, int Row, std::string&) { return std::string_view(rows.DisplText(Real, Row)); }},
                       lines.RealColIndex(Col), WithShape);
}

// The date spin edit on a cell of a column that writes day and month the other way round than the
// locale: it shows and steps the date the column's text stands for (in the locale's order, as it
// writes its dates); what it returns tells how to write the date chosen back the column's way.
TCellDate LoadColumnDateSpin(TSarnSpinEdit& Spin, const std::string& Text, std::optional<TDateOrder> Order)
{
    TCellDate read = ReadCellDate(Text, Order);
    if (read.Text.empty()) {
        Spin.SetText(Text);
    } else {
        // The spin edit holds days: a time of day is kept while the day is.
        const TDateTime day = std::trunc(read.Value);
        Spin.SetDateValue(day);
        if (Spin.DateValue() != day) read.Text.clear();
    }
    read.Value = Spin.DateValue();
    return read;
}

// The grid's editor of a wrapper's class: one the program made with the grid
// as its owner is adopted; otherwise one is made.
template <class T> T* AdoptWrapper(TComponent& Grid, TSpecialEditors& Host)
{
    T* wrapper = OwnedUnadopted<T>(Grid);
    if (!wrapper) wrapper = new T(&Grid);
    wrapper->AttachHost(Host);
    return wrapper;
}

// MouseActions.DirectComboClose switched off while a key closes the list.
class TDirectCloseOff {
public:
    TDirectCloseOff(TMouseActions& Actions, bool Active) : FActions(Active ? &Actions : nullptr)
    {
        if (FActions) FActions->SetDirectComboClose(false);
    }
    ~TDirectCloseOff()
    {
        if (FActions) FActions->SetDirectComboClose(true);
    }
    TDirectCloseOff(const TDirectCloseOff&) = delete;
    TDirectCloseOff& operator=(const TDirectCloseOff&) = delete;

private:
    TMouseActions* FActions;
};

template <class T> void DetachWrapper(TWinControl* Control)
{
    if (auto* wrapper = dynamic_cast<grid::TGridWrapper<T>*>(Control)) wrapper->DetachHost();
}

} // namespace

TSpecialEditors::TSpecialEditors(const TEditRoles& Owner, TEditController& Controller)
    : FOwner(&Owner), FEdit(Controller)
{
}

TSpecialEditors::~TSpecialEditors() = default;

void TSpecialEditors::DetachGrid() noexcept
{
    FOwner = nullptr;
    // The controls are the grid's children and go with it, a moment later.
    DetachWrapper<TSarnSpinEdit>(FSpin);
    DetachWrapper<TSarnComboBox>(FCombo);
    DetachWrapper<TSarnEditBtn>(FEditBtn);
    DetachWrapper<TSarnUnitEditBtn>(FUnitEditBtn);
    if (auto* picker = dynamic_cast<TGridDatePicker*>(FDate)) picker->DetachGrid();
    DetachWrapper<TCheckBox>(FCheck);
    DetachWrapper<TButton>(FButton);
    for (auto& [kind, link] : FLinks) link->DetachGrid();
}

bool TSpecialEditors::WantsTab() const { return FOwner && FOwner->EditSettings.EditorWantsTab(); }

bool TSpecialEditors::WantsUpDown() const noexcept
{
    return WantsArrows() || IsSpinKind(FKind) || IsEditBtnKind(FKind) || IsUnitKind(FKind);
}

void TSpecialEditors::Hook(TWinControl& Control)
{
    // The date editor reports its value, its calendar dropping and closing
    // to the edit controller.
    if (auto* picker = dynamic_cast<TGridDatePickerBase*>(&Control)) {
        picker->OnChange = [this, &Control](TObject* Sender) {
            if (FOwner && !FLoading && FOpen == &Control) FEdit.DatePickerChange(Sender);
        };
        picker->OnDropDown = [this](TObject* Sender) {
            if (FOwner) FEdit.DatePickerDropDown(Sender);
        };
        picker->OnCloseUp = [this](TObject*) {
            if (FOwner) FEdit.DatePickerCloseUp();
        };
    } else if (auto* edit = dynamic_cast<TCustomEdit*>(&Control)) {
        edit->OnChange = [this, &Control](TObject*) { EditChanged(Control); };
    }
    if (auto* combo = dynamic_cast<TCustomComboBox*>(&Control)) {
        combo->OnSelect = [this, &Control](TObject*) { ComboSelected(Control); };
        combo->OnDropDown = [this](TObject*) {
            if (FOwner)
                FOwner->GridSteps.DoComboDropDown(FEdit.ViewState().Col(),
                                                  FOwner->Layout.RealRowIndex(FEdit.ViewState().Row()));
        };
        combo->OnCloseUp = [this, combo, &Control](TObject*) {
            if (!FOwner) return;
            // MouseActions.DirectComboClose: the item picked in the list is the
            // cell's value at once, and the editor closes.
            if (FEdit.Prefs().MouseActions.DirectComboClose() && FOpen == &Control && !FLoading) {
                if (combo->ItemIndex() >= 0) combo->SetText(combo->Items().Strings(combo->ItemIndex()));
                ComboSelected(Control);
                (void)FEdit.Commit();
                if (!FEdit.EditMode() && FOwner->Focus.CanFocus()) FOwner->Focus.SetFocus();
            }
            FOwner->GridSteps.DoComboCloseUp(FEdit.ViewState().Col(),
                                             FOwner->Layout.RealRowIndex(FEdit.ViewState().Row()));
        };
    }
}

void TSpecialEditors::EditChanged(TWinControl& Control)
{
    if (!FOwner || FLoading || FOpen != &Control) return;
    FOwner->Events.RaiseEditChange(FEdit.ViewState().Col(), FEdit.ViewState().Row(), Control.Text());
}

void TSpecialEditors::ComboSelected(TWinControl& Combo)
{
    auto* combo = dynamic_cast<TCustomComboBox*>(&Combo);
    if (!FOwner || FLoading || FOpen != &Combo || !combo) return;
    const int index = combo->ItemIndex();
    const std::string text = index >= 0 ? combo->Items().Strings(index) : combo->Text();
    FOwner->Events.RaiseComboChange(FOwner->Layout.RealColIndex(FEdit.ViewState().Col()), FEdit.ViewState().Row(),
                                    index, text, index >= 0 ? combo->Items().Objects(index) : nullptr);
}

void TSpecialEditors::SpinClicked(TWinControl& Spin, bool Up)
{
    auto* spin = dynamic_cast<TSarnSpinEdit*>(&Spin);
    if (!FOwner || !spin) return;
    const int col = FEdit.ViewState().Col(), row = FEdit.ViewState().Row();
    switch (spin->SpinType()) {
    case sptFloat:
        FOwner->Events.RaiseFloatSpinClick(col, row, spin->FloatValue(), Up);
        break;
    case sptDate:
        FOwner->Events.RaiseDateSpinClick(col, row, spin->DateValue(), Up);
        break;
    case sptTime:
        FOwner->Events.RaiseTimeSpinClick(col, row, spin->TimeValue(), Up);
        break;
    default:
        FOwner->Events.RaiseSpinClick(col, row, spin->Value(), Up);
        break;
    }
}

bool TSpecialEditors::SpinValueKey(TWinControl& Spin, unsigned short Key)
{
    auto* spin = dynamic_cast<TSarnSpinEdit*>(&Spin);
    if (!FOwner || !spin || (Key != VK_PRIOR && Key != VK_NEXT && Key != VK_HOME && Key != VK_END)) return false;
    // Page keys step by one increment within the range; Home and End go to
    // the greatest and the least value. Dates and times keep theirs.
    if (spin->SpinType() == sptNormal) {
        const int v = spin->Value();
        if (Key == VK_PRIOR && v + spin->Increment() <= spin->MaxValue()) spin->SetValue(v + spin->Increment());
        if (Key == VK_NEXT && v - spin->Increment() >= spin->MinValue()) spin->SetValue(v - spin->Increment());
        if (Key == VK_HOME) spin->SetValue(spin->MaxValue());
        if (Key == VK_END) spin->SetValue(spin->MinValue());
    } else if (spin->SpinType() == sptFloat) {
        const double v = spin->FloatValue();
        if (Key == VK_PRIOR && v + spin->IncrementFloat() <= spin->MaxFloatValue()) spin->SetFloatValue(v + spin->IncrementFloat());
        if (Key == VK_NEXT && v - spin->IncrementFloat() >= spin->MinFloatValue()) spin->SetFloatValue(v - spin->IncrementFloat());
        if (Key == VK_HOME) spin->SetFloatValue(spin->MaxFloatValue());
        if (Key == VK_END) spin->SetFloatValue(spin->MinFloatValue());
    }
    const TGridViewState& view = FEdit.ViewState();
    FOwner->Events.RaiseSpinClick(view.Col(), view.Row(), spin->Value(), Key == VK_PRIOR || Key == VK_HOME);
    return true;
}

TWinControl* TSpecialEditors::Control(TEditorType Kind) { return FOwner ? ControlFor(Kind) : nullptr; }

TWinControl* TSpecialEditors::ControlFor(TEditorType Kind)
{
    auto make = [this](TWinControl*& Slot, TWinControl* Made) {
        Hook(*Made);
        Slot = Made;
        Slot->SetVisible(false);
        Slot->SetParent(&FOwner->Focus);
        return Slot;
    };
    if (IsSpinKind(Kind)) return FSpin ? FSpin : make(FSpin, AdoptWrapper<TGridSpin>(FOwner->Focus, *this));
    // Hook() reports the combo's choices, drop-downs and close-ups.
    if (IsComboKind(Kind))
        return FCombo ? FCombo : make(FCombo, AdoptWrapper<TGridCombo>(FOwner->Focus, *this));
    if (IsEditBtnKind(Kind))
        return FEditBtn ? FEditBtn : make(FEditBtn, AdoptWrapper<TGridEditBtn>(FOwner->Focus, *this));
    if (IsUnitKind(Kind) && !FUnitEditBtn) {
        auto* unit = AdoptWrapper<TGridUnitEditBtn>(FOwner->Focus, *this);
        unit->OnUnitChanged = [this](TObject*, const std::string& NewUnit) {
            if (FOwner) FEdit.UnitEditChanged(NewUnit);
        };
        make(FUnitEditBtn, unit);
    }
    if (IsUnitKind(Kind)) return FUnitEditBtn;
    if (IsDateKind(Kind))
        return FDate ? FDate : make(FDate, AdoptWrapper<TGridDatePicker>(FOwner->Focus, *this));
    if (Kind == edCheckBox)
        return FCheck ? FCheck : make(FCheck, AdoptWrapper<TGridCheckBox>(FOwner->Focus, *this));
    if (Kind == edButton && !FButton) {
        make(FButton, AdoptWrapper<TGridButton>(FOwner->Focus, *this));
        FButton->OnClick = [this](TObject*) { ButtonClicked(); };
    }
    if (Kind == edButton) return FButton;
    // The grid's custom link and rich editor; their controls place themselves.
    if (ICellEditorLink* own = FEdit.OwnEditorLink(Kind)) return &(FLinks[Kind] = own)->Control();
    if (auto found = FLinks.find(Kind); found != FLinks.end()) return &found->second->Control();
    ICellEditorLink* link = FOwner->Window.MakeRegisteredEditor(Kind, *this);
    if (!link) return nullptr;
    FLinks[Kind] = link;
    TWinControl* control = &link->Control();
    return make(control, control);
}

ICellEditorLink* TSpecialEditors::OpenLink() const
{
    auto found = FLinks.find(FKind);
    return found != FLinks.end() && FOpen == &found->second->Control() ? found->second : nullptr;
}

void TSpecialEditors::Load(TEditorType Kind, const std::string& Text)
{
    if (ICellEditorLink* link = OpenLink()) {
        link->LoadCellText(Text);
    } else if (auto* spin = dynamic_cast<TSarnSpinEdit*>(FOpen)) {
        spin->SetExcelStyleDecimalSeparator(FEdit.Settings().ExcelStyleDecimalSeparator);
        switch (Kind) {
        case edFloatSpinEdit: spin->SetSpinType(sptFloat); spin->SetText(Text); break;
        case edTimeSpinEdit: spin->SetSpinType(sptTime); spin->SetText(Text); break;
        case edDateSpinEdit:
            spin->SetSpinType(sptDate);
            FDateLoaded = {};
            if (const auto order = ColumnDatesOf(*FOwner, FEdit.ViewState().Col()).Order)
                FDateLoaded = LoadColumnDateSpin(*spin, Text, order);
            else
                spin->SetText(Text);
            break;
        default: spin->SetSpinType(sptNormal); spin->SetValue(ReadInteger(Text)); break;
        }
    } else if (auto* combo = dynamic_cast<TSarnComboBox*>(FOpen)) {
        TEditState& s = FEdit.State();
        combo->Items().Assign(&s.ComboItems);
        combo->SetStyle(Kind == edComboList ? csDropDownList : csDropDown);
        combo->SetMaxLength(s.MaxComboLength);
        const int index = combo->Items().IndexOf(Text);
        if (index >= 0) combo->SetItemIndex(index);
        else if (s.ComboIdx >= 0 && s.ComboIdx < combo->Items().Count()) combo->SetItemIndex(s.ComboIdx);
        else if (Kind == edComboEdit) combo->SetText(Text);
        else {
            // A text that is not in the list opens on the first item, which
            // the program hears of once the editor shows.
            combo->SetItemIndex(combo->Items().Count() > 0 ? 0 : -1);
            FDefaultComboItem = combo->Items().Count() > 0;
        }
        // Typing completes from the items only where the grid looks items up.
        combo->SetAutoComplete(FEdit.Settings().Lookup);
        const TNavigation& navigation = FEdit.Prefs().Navigation;
        if (auto* grid = dynamic_cast<TGridCombo*>(combo); grid && navigation.AutoComboDropSize())
            grid->SizeDropDownWidth();
    } else if (auto* unit = dynamic_cast<TSarnUnitEditBtn*>(FOpen)) {
        unit->SetUnitID("");
        unit->SetText("");
        unit->SetTextAndUnit(Text);
    } else if (auto* picker = dynamic_cast<TGridDatePickerBase*>(FOpen)) {
        LoadDate(*picker, Kind, Text);
    } else if (auto* check = dynamic_cast<TCheckBox*>(FOpen)) {
        // The box shows the cell's value; the caption would only repeat it.
        check->SetCaption("");
        check->SetChecked(Text == FOwner->Model.CellTexts().CheckTrue);
        FCheckLoaded = Text;
    } else {
        FOpen->SetText(Text);
    }
}

void TSpecialEditors::LoadDate(TGridDatePickerBase& Picker, TEditorType Kind, const std::string& Text)
{
    // A text that is no date or time opens on the present moment.
    TDateTime value = Now();
    FDateLoaded = {};
    if (Kind == edTimeEdit) {
        Picker.SetKind(dtkTime);
        Picker.SetFormat(DateEditorFormat(FDateLoaded, Picker.Format()));
        if (TDateTime read = 0; !Text.empty() && TryStrToTime(Text, read)) value = read;
        else FDateLoaded.Unread = Text;
        Picker.SetDateTime(value);
        FDateLoaded.Value = Picker.DateTime();
        return;
    }
    Picker.SetKind(dtkDate);
    Picker.SetDateMode(Kind == edDateEditUpDown ? dmUpDown : dmComboBox);
    // An application that reads the text itself has its date taken as it is.
    const TColumnDates columnDates = ColumnDatesOf(*FOwner, FEdit.ViewState().Col(), Text.empty());
    // An empty cell opens on today: a date typed into it carries no clock time.
    if (Text.empty()) value = Date();
    if (Text.empty() || !FOwner->Events.RaiseCustomStrToDate(Text, value)) {
        TCellDate read = ReadCellDate(Text, columnDates.Order);
        if (!read.Text.empty()) {
            // A date outside the picker's range opens on the bound it passed.
            value = read.Value;
            if (Picker.MaxDate() != 0 && value > Picker.MaxDate()) value = Picker.MaxDate();
            if (Picker.MinDate() != 0 && value < Picker.MinDate()) value = Picker.MinDate();
        }
        FDateLoaded = std::move(read);
    }
    Picker.SetDateTime(value);
    // The cell keeps its own text while the picker holds the date it was read as; a date new to
    // an empty cell is written in the form of the column's dates.
    if (Text.empty()) {
        FDateLoaded.YearFirst = columnDates.YearFirst;
        FDateLoaded.ColumnFormat = columnDates.Format;
    }
    if (FDateLoaded.Value != value) FDateLoaded.Text.clear();
    FDateLoaded.Value = Picker.DateTime();
    Picker.SetFormat(DateEditorFormat(FDateLoaded, Picker.Format()));
    // A date is typed from its first field, whichever field the last edit ended in.
    Picker.SetFieldIndex(0);
}

bool TSpecialEditors::Open(TEditorType Kind, int ACol, int ARow, char32_t StartChar)
{
    if (!FOwner) return false;
    TWinControl* control = ControlFor(Kind);
    if (!control) return false;
    FKind = Kind;
    FOpen = control;
    // Every wrapper but the combo takes a fresh window for each cell.
    if (auto* wrapper = dynamic_cast<TEditorWrapper*>(control); wrapper && !IsComboKind(Kind)) wrapper->ReCreate();
    const TRect r = FOwner->Layout.CellRect(ACol, ARow);
    // The button covers the cell's lines too, so it looks like the cell.
    if (Kind == edButton) control->SetBoundsRect(Rect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1));
    else control->SetBoundsRect(Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1));
    // The editor takes the colour the cell is painted in.
    control->SetColor(FEdit.CellColor(ACol, ARow));
    ICellEditorLink* link = OpenLink();
    if (link) link->Opening();
    FDefaultComboItem = false;
    FEdit.GetEditorProp(FOwner->Layout.RealColIndex(ACol), ARow);
    {
        FLoading = true;
        const rtl::ScopeExit loaded([this] { FLoading = false; });
        Load(Kind, FEdit.EditText(ACol, ARow));
    }
    if (auto* edit = dynamic_cast<TCustomEdit*>(control);
        edit && FEdit.Settings().MaxEditLength > 0 && (IsEditBtnKind(Kind) || IsUnitKind(Kind)))
        edit->SetMaxLength(FEdit.Settings().MaxEditLength);
    control->SetEnabled(true);
    control->SetVisible(true);
    if (control->CanFocus()) control->SetFocus();
    // The calendar of a date cell may open at once.
    if ((Kind == edDateEdit || Kind == edDateEditUpDown) && FEdit.Prefs().MouseActions.DirectDateDrop())
        control->Perform(WM_KEYDOWN, VK_F4, 0);
    // Posted, so that it arrives after the control has the focus.
    if (StartChar != 0) PostMessage(control->Handle(), WM_CHAR, static_cast<WPARAM>(StartChar), 0);
    StepByPressedSpinButton();
    // MouseActions.DirectComboDrop opens a combo's list and a drop-down's
    // popup at once; a combo also shows its list open when the control look
    // keeps its button always visible.
    const bool directDrop = FEdit.Prefs().MouseActions.DirectComboDrop();
    if (auto* combo = dynamic_cast<TCustomComboBox*>(control); combo && IsComboKind(Kind)) {
        combo->SetDroppedDown(directDrop || FEdit.Prefs().ControlLook.DropDownAlwaysVisible());
        if (directDrop && FEdit.Prefs().MouseActions.DirectEdit()) FEdit.ReportSelection();
        if (FDefaultComboItem) ReportDefaultComboItem(*combo, ACol, ARow);
    } else if (link && directDrop) {
        link->DropDown();
    }
    return true;
}

void TSpecialEditors::DropDownOpenEditor()
{
    if (auto* combo = dynamic_cast<TCustomComboBox*>(FOpen); combo && IsComboKind(FKind)) combo->SetDroppedDown(true);
    else if (auto* picker = dynamic_cast<TDateTimePicker*>(FOpen)) picker->DropDown();
    else if (ICellEditorLink* link = OpenLink()) link->DropDown();
}

void TSpecialEditors::ReportDefaultComboItem(TCustomComboBox& Combo, int ACol, int ARow)
{
    FDefaultComboItem = false;
    const std::string text = Combo.Items().Strings(0);
    FOwner->Events.RaiseComboChange(FOwner->Layout.RealColIndex(ACol), ARow, 0, text, Combo.Items().Objects(0));
}

void TSpecialEditors::StepByPressedSpinButton()
{
    // A press on a cell's always-visible spin button opened the editor: the
    // half it hit steps once, and only this opening.
    TPointerController& pointer = FEdit.Pointer();
    const bool up = pointer.FSpinUpClick, down = pointer.FSpinDnClick;
    pointer.FSpinUpClick = pointer.FSpinDnClick = false;
    auto* spin = dynamic_cast<TSarnSpinEdit*>(FOpen);
    if (!spin || !IsSpinKind(FKind)) return;
    if (up) spin->StepUp(false);
    else if (down) spin->StepDown(false);
}

void TSpecialEditors::PlaceCaretUnderPointer(TCustomEdit& Editor)
{
    if (FOwner && FOpen == &Editor && FEdit.State().LButFlg && PlaceCaretAtPointer(Editor)) FEdit.State().LButFlg = false;
}

std::string TSpecialEditors::Value() const
{
    if (!FOpen) return {};
    FValueTaken = true;
    if (ICellEditorLink* link = OpenLink()) return link->CellValue();
    if (auto* spin = dynamic_cast<TSarnSpinEdit*>(FOpen); spin && FKind == edSpinEdit) {
        // A cleared spin edit empties the cell rather than storing 0.
        if (spin->Text().find_first_not_of(" \t") == std::string::npos) return {};
        return std::to_string(spin->Value());
    }
    if (auto* spin = dynamic_cast<TSarnSpinEdit*>(FOpen);
        spin && FKind == edDateSpinEdit && FDateLoaded.ColumnOrder) {
        if (spin->Text().find_first_not_of(" \t") == std::string::npos) return {};
        const TDateTime value = spin->DateValue();
        const std::string columnWay = FormatDateTime("ddddd", value, CellDateSettings(FDateLoaded));
        return CellDateText(FDateLoaded, value, columnWay, "yyyy-mm-dd");
    }
    if (auto* unit = dynamic_cast<TSarnUnitEditBtn*>(FOpen)) return unit->Text() + unit->UnitID();
    // A date switched off by its check box empties the cell.
    if (auto* picker = dynamic_cast<TGridDatePickerBase*>(FOpen)) {
        if (!picker->Checked()) return {};
        // A date typed whole is decided before it is read: its day, or refused.
        picker->FinishTyping();
        // A typed day its month lacks left the picker on a date nobody typed: the cell keeps its own.
        const TDateTime value = picker->TypingRefused() ? FDateLoaded.Value : picker->DateTime();
        return CellDateText(FDateLoaded, value, picker->Text(), "yyyy-mm-dd");
    }
    if (auto* check = dynamic_cast<TCheckBox*>(FOpen)) {
        // A box left as it opened keeps the cell's own text, whatever it is.
        if (check->Checked() == (FCheckLoaded == FOwner->Model.CellTexts().CheckTrue)) return FCheckLoaded;
        return check->Checked() ? FOwner->Model.CellTexts().CheckTrue : FOwner->Model.CellTexts().CheckFalse;
    }
    return FOpen->Text();
}

void TSpecialEditors::ShowRefused(const std::string& Text)
{
    FValueTaken = false;
    if (ICellEditorLink* link = OpenLink()) link->ShowRefused(Text);
    else if (auto* edit = dynamic_cast<TCustomEdit*>(FOpen)) {
        edit->SetText(Text);
        edit->SelectAll();
    } else if (auto* check = dynamic_cast<TCheckBox*>(FOpen)) {
        check->SetChecked(Text == FOwner->Model.CellTexts().CheckTrue);
        FCheckLoaded = Text;
    }
}

void TSpecialEditors::ButtonClicked()
{
    if (!FOwner || FOpen != FButton) return;
    std::string caption;
    FOwner->GridSteps.DoEllipsClick(FButton->Caption(), caption);
    FButton->SetCaption(caption);
    FOwner->CellValues.SetCurrentCell(caption);
    // The click wrote the cell: the edit goes on from its new text.
    TEditState& s = FEdit.State();
    FEdit.StoreOldCellValue(s.OldCol, s.OldRow);
}

void TSpecialEditors::EditButtonClicked(TWinControl& Editor)
{
    if (!FOwner || FOpen != &Editor) return;
    auto* edit = dynamic_cast<TCustomEdit*>(&Editor);
    if (!edit) return;
    std::string text;
    FOwner->GridSteps.DoEllipsClick(edit->Text(), text);
    edit->SetText(text);
    edit->SelectAll();
    edit->Invalidate();
    if (auto* button = dynamic_cast<TGridEditBtn*>(&Editor); button && button->StopEditAfterClick()) {
        (void)FEdit.Commit();
        if (FOwner->Focus.CanFocus()) FOwner->Focus.SetFocus();
    }
}

void TSpecialEditors::Close()
{
    if (!FOpen || FClosing) return;
    FClosing = true;
    const rtl::ScopeExit closed([this] { FClosing = false; });
    if (ICellEditorLink* link = OpenLink(); link && FValueTaken && FOwner) {
        const TEditState& s = FEdit.State();
        const TPoint base = FOwner->Layout.BaseCell(s.OldCol, s.OldRow);
        link->Stored(FOwner->Layout.RealColIndex(base.X), base.Y);
    }
    FValueTaken = false;
    TWinControl* control = FOpen;
    FOpen = nullptr;
    const bool hadFocus = control->Focused();
    control->SetVisible(false);
    control->SetEnabled(false);
    if (FOwner && hadFocus && FOwner->Focus.CanFocus()) FOwner->Focus.SetFocus();
    if (auto found = FLinks.find(FKind); found != FLinks.end()) found->second->Closed();
}

bool TSpecialEditors::EditorKey(unsigned short Key, TShiftState Shift)
{
    if (!FOwner || !FOpen) return false;
    // A dropped calendar takes every key: days, months, Enter and Esc.
    if (auto* picker = dynamic_cast<TDateTimePicker*>(FOpen); picker && picker->DroppedDown()) return false;
    FEdit.HideRefusalBalloon();
    if (FKind == edCheckBox) return CheckBoxKey(Key, Shift);
    if (FKind == edButton && ButtonKey(Key)) return true;
    // The page keys end an edit-field combo whose list is closed, and the
    // edits with a button, where they stand; End stays the text's own.
    bool pageKeysEnd = IsEditBtnKind(FKind) || IsUnitKind(FKind) || IsDateKind(FKind);
    bool directClose = false;
    if (IsComboKind(FKind)) {
        const auto* combo = dynamic_cast<const TCustomComboBox*>(FOpen);
        const bool list = FKind == edComboList || (combo && combo->DroppedDown());
        pageKeysEnd = !list;
        // Up and Down step through the items unless ComboGetUpDown gives them
        // to the grid; Left and Right leave a list.
        const bool arrowsStep = list || FEdit.Prefs().Navigation.ComboGetUpDown();
        if ((Key == VK_UP || Key == VK_DOWN) && arrowsStep) return false;
        // A list closed by the key that ends the edit picks nothing by itself:
        // what the key commits is the value.
        directClose = list && FEdit.Prefs().MouseActions.DirectComboClose();
        if ((Key == VK_LEFT || Key == VK_RIGHT) && list) {
            const TDirectCloseOff off(FEdit.Prefs().MouseActions, directClose);
            if (FEdit.Commit()) FEdit.DoneEdit(Key, Shift);
            return true;
        }
    }
    const TDirectCloseOff off(FEdit.Prefs().MouseActions, directClose);
    switch (Key) {
    case VK_ESCAPE:
        FEdit.Cancel();
        return true;
    case VK_RETURN:
    case VK_TAB:
        if (Key == VK_TAB && !FOwner->EditSettings.EditorWantsTab()) return false;
        // The item highlighted in a dropped list is the one the key commits.
        if (auto* combo = dynamic_cast<TCustomComboBox*>(FOpen)) combo->ChooseHighlighted();
        if (FEdit.Commit()) FEdit.DoneEdit(Key, Shift);
        return true;
    case VK_UP:
    case VK_DOWN:
        // Pickers step with these keys; the spin edit steps by its buttons
        // and Page Up and Down, and leaves by these.
        if (!IsEditBtnKind(FKind) && !IsUnitKind(FKind) && !IsSpinKind(FKind) && !IsComboKind(FKind) &&
            !WantsArrows())
            return false;
        if (FEdit.Commit()) FEdit.DoneEdit(Key, Shift);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        if (!WantsArrows()) return false;
        if (FEdit.Commit()) FEdit.DoneEdit(Key, Shift);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
        // End ends only a date edit.
        if (!pageKeysEnd || (Key == VK_END && !IsDateKind(FKind))) return false;
        if (FEdit.Commit()) FEdit.DoneEdit(Key, Shift);
        return true;
    default:
        return false;
    }
}

bool TSpecialEditors::ButtonKey(unsigned short Key)
{
    if (Key == VK_ESCAPE) {
        FEdit.Cancel();
        FEdit.RestoreCellFromCache();
        FOwner->Focus.Perform(WM_KEYDOWN, VK_ESCAPE, 0);
        return true;
    }
    if (Key < VK_LEFT || Key > VK_DOWN) return false;
    // The grid moves first (its move validates and closes the editor); at
    // its edges it does not move, and the editor closes here.
    FOwner->Focus.Perform(WM_KEYDOWN, Key, 0);
    if (FOpen == FButton && !FEdit.Commit()) return true;
    if (FOwner->Focus.CanFocus()) FOwner->Focus.SetFocus();
    FOwner->Focus.Perform(WM_KEYUP, Key, 0);
    return true;
}

// The check box ends its edit with Enter, Page Up, Page Down, End and the
// arrows: Up and Down move the grid too, Enter moves on where AdvanceOnEnter
// says. Esc drops the edit; Home and Tab are the box's own.
bool TSpecialEditors::CheckBoxKey(unsigned short Key, TShiftState Shift)
{
    switch (Key) {
    case VK_ESCAPE:
        FEdit.Cancel();
        return true;
    case VK_RETURN: case VK_UP: case VK_DOWN:
        if (FEdit.Commit()) FEdit.DoneEdit(Key, Shift);
        return true;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_LEFT: case VK_RIGHT:
        if (FEdit.Commit() && FOwner->Focus.CanFocus()) FOwner->Focus.SetFocus();
        return true;
    default:
        return false;
    }
}

void TSpecialEditors::WalkFromEditor(bool Forward)
{
    if (!FOwner || !FOpen) return;
    const int col = FEdit.ViewState().Col(), row = FEdit.ViewState().Row();
    if (FEdit.Commit()) FEdit.WalkFromCell(col, row, Forward);
}

unsigned TSpecialEditors::CloseMessage()
{
    static const unsigned message = RegisterWindowMessage("QuillGridEditorClose");
    return message;
}

void TSpecialEditors::EditorLostFocus(HWND Target)
{
    if (!FOwner || !FOpen || FClosing) return;
    const TCustomForm* form = FOwner->Focus.GetParentForm();
    if (form && form->ComponentState().Contains(csDestroying)) return;
    // The focus moving inside the editor (its drop-down) keeps it open.
    if (TWinControl* to = FindControl(Target); to && (to == FOpen || to->Parent() == FOpen)) return;
    // Leaving by the focus commits; a refused value is dropped, never stored.
    FValueTaken = FEdit.EditedCellUnmoved() && FEdit.ValidateText(Value());
    FEdit.State().Editing = false;
    // Closed once the focus has gone where the user sent it: hiding a
    // focused control would hand the focus on itself.
    PostMessage(FOpen->Handle(), CloseMessage(), 0, 0);
}

void TSpecialEditors::ClosePosted()
{
    if (FOwner && FOpen) FEdit.CloseCellEditor(FEdit.State().OldCol, FEdit.State().OldRow);
}

} // namespace grid
