// The date-and-time cell editor.
#include "grideditors/GridDateEditors.h"

#include "grid/QuillGrid.h"
#include "grid/interact/SpecialEditors.h"
#include "grid/model/SortKey.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/VirtualKeys.h"

namespace grideditors {

grid::TColumnDates GridColumnDates(TQuillStringGrid& Grid, int ACol, bool WithShape)
{
    // The grid's cells count hidden columns too.
    return grid::ColumnDates({Grid.AllColCount(), Grid.FixedRows(), Grid.RowCount() - 1,
                              [&Grid](int Real, int Row, std::string&) { return std::string_view(Grid.Cells(Real, Row)); }},
                             Grid.RealColIndex(ACol), WithShape);
}


TGridDateTimePicker::TGridDateTimePicker(TComponent* AOwner)
    : TQuillDateTimePicker(AOwner), FGrid(dynamic_cast<TQuillStringGrid*>(AOwner)), FHost(nullptr)
{
    SetVisible(false);
    SetEnabled(false);
    SetKind(dkDateTime);
    SetAutoTab(true);
    OnCloseUp = [this](TObject* Sender) {
        if (FGrid) FGrid->DatePickerCloseUp(Sender);
    };
    OnTimeChange = [this](TObject* Sender) {
        if (FGrid && !FLoadingValue) FGrid->DateTimePickerChange(Sender);
    };
    if (TCustomDateTimePicker* time = TimePicker()) {
        // The time part leaving for a window outside the editor ends the edit too.
        time->OnExit = [this](TObject*) { FocusLeft(ui::GetFocus()); };
    }
}

void TGridDateTimePicker::Adopt(TQuillStringGrid& Grid, grid::TSpecialEditors& Host) noexcept
{
    FGrid = &Grid;
    FHost = &Host;
}

void TGridDateTimePicker::DetachGrid() noexcept
{
    FGrid = nullptr;
    FHost = nullptr;
}

void TGridDateTimePicker::LoadCellText(const std::string& Text)
{
    FLoadingValue = true;
    const rtl::ScopeExit loaded([this] { FLoadingValue = false; });
    // The cell is read, and a date chosen written, in the order of day and month its column writes,
    // as the grid's sort and saves read the column; a date new to an empty cell is written in the
    // form of the column's dates.
    const grid::TColumnDates columnDates = FGrid ? GridColumnDates(*FGrid, FGrid->Col(), Text.empty()) : grid::TColumnDates{};
    FRead = ReadCellDate(Text, columnDates.Order);
    if (Text.empty()) {
        FRead.YearFirst = columnDates.YearFirst;
        FRead.ColumnFormat = columnDates.Format;
    }
    // An empty cell opens on today at midnight, so that a date typed into it carries no clock time.
    const TDateTime value = !FRead.Text.empty() ? FRead.Value : Text.empty() ? ::Date() : Now();
    FOriginalDateTime = value;
    SetFormat(DateEditorFormat(FRead, Format()));
    SetChecked(true);
    SetDateTime(value);
    // A text read as no date is kept until a date is chosen.
    if (FRead.Text.empty()) FRead.Value = DateTime();
    // A date and a time are typed from their first fields, the hour after the year, whichever
    // fields the last edit ended in.
    SetFieldIndex(0);
    if (TCustomDateTimePicker* time = TimePicker()) time->SetFieldIndex(0);
}

std::string TGridDateTimePicker::CellValue() const
{
    if (!Checked()) return {};
    return CellDateText(FRead, DateTime(), FormatDateTime("ddddd t", DateTime(), CellDateSettings(FRead)),
                        "yyyy-mm-dd hh:nn");
}

bool TGridDateTimePicker::HasFocusInside() const
{
    return Focused() || (TimePicker() && TimePicker()->Focused());
}

bool TGridDateTimePicker::EndsEdit(unsigned short Key, TShiftState Shift)
{
    if (!FGrid || !FHost || DroppedDown()) return false;
    if (Key == VK_TAB && FGrid->EditorWantsTab()) {
        // Stored, then on to the next cell, with or without the grid's Tab option.
        TQuillStringGrid* grid = FGrid;
        grid->HideInplaceEdit();
        if (grid->EditMode()) return true;
        if (grid->CanFocus()) grid->SetFocus();
        grid->MoveToNextTabCell(Shift.Contains(ssShift));
        return true;
    }
    if (Key != VK_RETURN && Key != VK_ESCAPE) return false;
    TQuillStringGrid* grid = FGrid;
    const bool taken = FHost->EditorKey(Key, Shift);
    // Closed from the time part, the grid takes the focus the time part had.
    if (!grid->EditMode() && !grid->Focused() && grid->CanFocus()) grid->SetFocus();
    return taken;
}

void TGridDateTimePicker::KeyDown(unsigned short& Key, TShiftState Shift)
{
    if (EndsEdit(Key, Shift)) {
        Key = 0;
        FSwallowChar = true;
        return;
    }
    TQuillDateTimePicker::KeyDown(Key, Shift);
}

void TGridDateTimePicker::KeyPress(char32_t& Key)
{
    // The character of a key that ended the edit is not typed.
    if (FSwallowChar && (Key == U'\r' || Key == U'\t' || Key == 27)) Key = 0;
    FSwallowChar = false;
    if (Key != 0) TQuillDateTimePicker::KeyPress(Key);
}

void TGridDateTimePicker::CMChildKey(TMessage& Message)
{
    // The time part's keys come here first.
    if (TimePicker() && reinterpret_cast<TWinControl*>(Message.LParam) == TimePicker() &&
        EndsEdit(static_cast<unsigned short>(Message.WParam), KeyboardStateToShiftState())) {
        Message.Result = 1;
        return;
    }
    TQuillDateTimePicker::CMChildKey(Message);
}

void TGridDateTimePicker::CMWantSpecialKey(TMessage& Message)
{
    TQuillDateTimePicker::CMWantSpecialKey(Message);
    if (!FGrid) return;
    const auto key = static_cast<unsigned short>(Message.WParam);
    if (key == VK_RETURN || key == VK_ESCAPE || (key == VK_TAB && FGrid->EditorWantsTab())) Message.Result = 1;
}

void TGridDateTimePicker::FocusLeft(HWND Target)
{
    if (!FHost) return;
    // Between the day and the time the edit goes on.
    if (TWinControl* to = FindControl(Target); to && (to == this || to == TimePicker())) return;
    FHost->EditorLostFocus(Target);
}

void TGridDateTimePicker::HandleKillFocus(TMessage& Message)
{
    TQuillDateTimePicker::HandleKillFocus(Message);
    FocusLeft(static_cast<HWND>(Message.WParam));
}

void TGridDateTimePicker::Dispatch(TMessage& Message)
{
    if (Message.Msg == grid::TSpecialEditors::CloseMessage()) {
        if (FHost && !HasFocusInside()) FHost->ClosePosted();
        return;
    }
    TQuillDateTimePicker::Dispatch(Message);
}

} // namespace grideditors
