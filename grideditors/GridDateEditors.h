// The string grid's date-and-time cell editor: the input controls' picker
// with its companion time picker at its right end, so that a cell edits its
// day and its time of day. Enter stores the value through the grid's
// validation and moves on as the grid's Enter does, Tab does the same when
// the grid wants it (otherwise it goes between the day and the time), Esc
// leaves the cell as it was, and the focus leaving both parts stores.
#pragma once

#include <string>

#include "controls/QuillDateTimePicker.h"
#include "grid/interact/CellEditorFactory.h"
#include "grid/model/SortKey.h"
#include "grid/util/QuillUtilDates.h"

class TQuillStringGrid;

namespace grid {
class TSpecialEditors;
}

namespace grideditors {

// The dates of Grid's shown column ACol as the grid's sort and saves read the column: their order
// of day and month, year first or not, and, asked (WithShape), the shape most are written in.
grid::TColumnDates GridColumnDates(TQuillStringGrid& Grid, int ACol, bool WithShape = false);

class TGridDateTimePicker final : public TQuillDateTimePicker, public grid::ICellEditorLink {
    VISTRA_CLASS(TGridDateTimePicker, TQuillDateTimePicker)
public:
    // Made by the grid or by its class name: its grid is the owner when that
    // is a grid; it edits cells once that grid adopts it.
    explicit TGridDateTimePicker(TComponent* AOwner);
    void Adopt(TQuillStringGrid& Grid, grid::TSpecialEditors& Host) noexcept;
    bool Adopted() const noexcept { return FHost != nullptr; }

    TWinControl& Control() override { return *this; }
    // The cell's date and time; an empty text opens on today at midnight,
    // one that is no date on the present moment.
    void LoadCellText(const std::string& Text) override;
    // The day and the time in the locale's short formats, or as year-month-day
    // and hours:minutes when the cell held them so; the cell's own text when
    // the value did not change; empty when the check box is cleared.
    std::string CellValue() const override;
    void ShowRefused(const std::string& Text) override { LoadCellText(Text); }
    void DetachGrid() noexcept override;
    // The value the editor was loaded with when the edit began.
    TDateTime OriginalDateTime() const noexcept { return FOriginalDateTime; }

protected:
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void CMChildKey(TMessage& Message) override;
    void CMWantSpecialKey(TMessage& Message) override;
    void HandleKillFocus(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;

private:
    // Enter, Esc and (when the grid wants it) Tab end the edit, from the day
    // or from the time; true when the key was taken.
    bool EndsEdit(unsigned short Key, TShiftState Shift);
    // The focus left the day or the time for the window Target.
    void FocusLeft(HWND Target);
    bool HasFocusInside() const;

    TQuillStringGrid* FGrid;
    grid::TSpecialEditors* FHost;
    TDateTime FOriginalDateTime = 0;
    // The date the edit began with, and how the cell wrote it.
    TCellDate FRead;
    bool FLoadingValue = false;
    bool FSwallowChar = false;
};

} // namespace grideditors
