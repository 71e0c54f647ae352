// The string grid's members over its row and column structure: the fixed
// lines, footers and right columns, the largest counts, what saving and
// clearing take in, the sizing limits, the headers, the ignored columns and
// the column order. Each forwards to the shape or the model's column map.
#include "grid/QuillGrid.h"

#include "grid/CellLayout.h"

#include "grid/face/GridRowReportAccess.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/GridModel.h"
#include "grid/model/GridShape.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/util/AuxLists.h"
#include "platform/classes/StringList.h"

// Fixed lines.

int TQuillStringGrid::FixedRows() const { return FShape->FixedRowLines().Shown(TCustomGrid::FixedRows()); }

// Value is replaced by what Allowed makes of it for the current row count, so the base grid and
// the remembered choice both receive the permitted number and not the raw request.
void TQuillStringGrid::SetFixedRows(int Value)
{
    Value = FShape->FixedRowLines().Allowed(Value, RowCount());
    TCustomGrid::SetFixedRows(Value);
    // While loading, the base count changes but the chosen one stays as it was.
    // RestoreChosenFixedRows therefore works only from counts set outside loading.
    if (!ComponentState().Contains(csLoading)) FShape->FixedRowLines().SetChosen(Value);
}

int TQuillStringGrid::FixedCols() const { return FShape->FixedColLines().Shown(TCustomGrid::FixedCols()); }

// Works as SetFixedRows does, with the column count as the measure: permit, apply to the base
// grid, then remember the choice unless the grid is loading.
void TQuillStringGrid::SetFixedCols(int Value)
{
    Value = FShape->FixedColLines().Allowed(Value, ColCount());
    TCustomGrid::SetFixedCols(Value);
    if (!ComponentState().Contains(csLoading)) FShape->FixedColLines().SetChosen(Value);
}

// Puts the chosen count back when Restores agrees for the present row count. The base grid's own
// count is compared, since FixedRows() passes through Shown and may give another number.
void TQuillStringGrid::RestoreChosenFixedRows()
{
    const grid::TFixedLines& lines = FShape->FixedRowLines();
    // Calls the base setter directly: the number is already the chosen one, so it is neither put
    // through Allowed nor recorded again.
    if (lines.Restores(RowCount(), TCustomGrid::FixedRows())) TCustomGrid::SetFixedRows(lines.Chosen());
}

// The column counterpart of RestoreChosenFixedRows, also reading and writing the base grid's count
// directly.
void TQuillStringGrid::RestoreChosenFixedCols()
{
    const grid::TFixedLines& lines = FShape->FixedColLines();
    if (lines.Restores(ColCount(), TCustomGrid::FixedCols())) TCustomGrid::SetFixedCols(lines.Chosen());
}

bool TQuillStringGrid::FixedRowAlways() const noexcept { return FShape->FixedRowLines().Always(); }
void TQuillStringGrid::SetFixedRowAlways(bool Value) noexcept { FShape->FixedRowLines().SetAlways(Value); }
bool TQuillStringGrid::FixedColAlways() const noexcept { return FShape->FixedColLines().Always(); }
void TQuillStringGrid::SetFixedColAlways(bool Value) noexcept { FShape->FixedColLines().SetAlways(Value); }

int TQuillStringGrid::FixedRowHeight() const noexcept { return FShape->FixedRowHeight(); }

// The shape takes the new height first and answers which heights of the grid have to follow: none,
// the default row height, or those of the fixed rows. It is told of loading and of the current
// default height because its answer may rest on them.
void TQuillStringGrid::SetFixedRowHeight(int Value)
{
    switch (FShape->SetFixedRowHeight(Value, ComponentState().Contains(csLoading), DefaultRowHeight())) {
    case grid::TFixedRowSizing::None: break;
    case grid::TFixedRowSizing::DefaultHeight: SetDefaultRowHeight(Value); break;
    case grid::TFixedRowSizing::FixedRows:
        // Runs over the base grid's fixed rows, not the count FixedRows() shows, so with a base
        // count of 2 rows 0 and 1 are set.
        for (int r = 0; r < TCustomGrid::FixedRows(); ++r) SetRowHeights(r, Value);
        break;
    }
}

int TQuillStringGrid::FixedFooters() const noexcept { return FShape->FixedFooters(); }

// The count is stored in the shape alone and no base setter runs, so the repaint has to be asked
// for here, after the new value is in place.
void TQuillStringGrid::SetFixedFooters(int Value)
{
    FShape->SetFixedFooters(Value);
    Invalidate();
}

int TQuillStringGrid::FixedRightCols() const noexcept { return FShape->FixedRightCols(); }

// Handled like the footers: the shape holds the count, and the repaint follows the change.
void TQuillStringGrid::SetFixedRightCols(int Value)
{
    FShape->SetFixedRightCols(Value);
    Invalidate();
}

// Counts and the current row's reports.

int TQuillStringGrid::MaxRowCount() const noexcept { return FShape->MaxRowCount(); }
int TQuillStringGrid::MaxColCount() const noexcept { return FShape->MaxColCount(); }
void TQuillStringGrid::NoteRowCount(int Value) noexcept { FShape->NoteRowCount(Value); }
void TQuillStringGrid::NoteColCount(int Value) noexcept { FShape->NoteColCount(Value); }
void TQuillStringGrid::NoteRowsRemoved(int Count) noexcept { FShape->NoteRowsRemoved(Count); }

// The adaptor lives only for this call. The shape receives the current row and can ask through the
// adaptor whether anyone listens before it raises OnRowUpdate; the previous row is not passed in
// from here.
void TQuillStringGrid::ReportRowUpdate()
{
    TRowReportAccess access(*this);
    FShape->ReportRowUpdate(access, Row());
}

// Saving and clearing.

bool TQuillStringGrid::SaveFixedCells() const noexcept { return FShape->SaveFixedCells(); }
void TQuillStringGrid::SetSaveFixedCells(bool Value) noexcept { FShape->SetSaveFixedCells(Value); }
bool TQuillStringGrid::SaveFixedRows() const noexcept { return FShape->SaveFixedRows(); }
void TQuillStringGrid::SetSaveFixedRows(bool Value) noexcept { FShape->SetSaveFixedRows(Value); }
bool TQuillStringGrid::SaveFixedCols() const noexcept { return FShape->SaveFixedCols(); }
void TQuillStringGrid::SetSaveFixedCols(bool Value) noexcept { FShape->SetSaveFixedCols(Value); }
bool TQuillStringGrid::SaveHiddenCells() const noexcept { return FShape->SaveHiddenCells(); }
void TQuillStringGrid::SetSaveHiddenCells(bool Value) noexcept { FShape->SetSaveHiddenCells(Value); }
bool TQuillStringGrid::ClearTextOnly() const noexcept { return FShape->ClearTextOnly(); }
void TQuillStringGrid::SetClearTextOnly(bool Value) noexcept { FShape->SetClearTextOnly(Value); }

// Start, end and count are worked out by separate SaveCols calls over the same three counts, so
// they agree only as long as the grid's columns do not change between the calls. Nothing is
// cached.
int TQuillStringGrid::SaveStartCol() const { return FShape->SaveCols(ColCount(), FixedCols(), FixedRightCols()).Start; }
int TQuillStringGrid::SaveEndCol() const { return FShape->SaveCols(ColCount(), FixedCols(), FixedRightCols()).End; }
int TQuillStringGrid::SaveColCount() const { return FShape->SaveCols(ColCount(), FixedCols(), FixedRightCols()).Count; }
// The row range is found the same way, with the footers in the place the fixed right columns take
// for columns.
int TQuillStringGrid::SaveStartRow() const { return FShape->SaveRows(RowCount(), FixedRows(), FixedFooters()).Start; }
int TQuillStringGrid::SaveEndRow() const { return FShape->SaveRows(RowCount(), FixedRows(), FixedFooters()).End; }
int TQuillStringGrid::SaveRowCount() const { return FShape->SaveRows(RowCount(), FixedRows(), FixedFooters()).Count; }

// Sizing to contents.

int TQuillStringGrid::MinColWidth() const noexcept { return FShape->MinColWidth(); }
void TQuillStringGrid::SetMinColWidth(int Value) noexcept { FShape->SetMinColWidth(Value); }
int TQuillStringGrid::MaxColWidth() const noexcept { return FShape->MaxColWidth(); }
void TQuillStringGrid::SetMaxColWidth(int Value) noexcept { FShape->SetMaxColWidth(Value); }
int TQuillStringGrid::MinRowHeight() const noexcept { return FShape->MinRowHeight(); }
void TQuillStringGrid::SetMinRowHeight(int Value) noexcept { FShape->SetMinRowHeight(Value); }
int TQuillStringGrid::MaxRowHeight() const noexcept { return FShape->MaxRowHeight(); }
void TQuillStringGrid::SetMaxRowHeight(int Value) noexcept { FShape->SetMaxRowHeight(Value); }
bool TQuillStringGrid::SizeGrowOnly() const noexcept { return FShape->SizeGrowOnly(); }
void TQuillStringGrid::SetSizeGrowOnly(bool Value) noexcept { FShape->SetSizeGrowOnly(Value); }

// Stretching a column to fill the client width.

class TQuillStringGrid::TStretchAccess final : public grid::TStretchOwner {
public:
    // The base class is given the grid's layout object itself, so FLayout must be set before a
    // stretch is asked for.
    explicit TStretchAccess(TQuillStringGrid& AGrid) : TStretchOwner(*AGrid.FLayout), Grid(AGrid) {}

    bool Destroying() const override { return Grid.FDestroying; }
    bool Stretches() const override { return Grid.ColumnSize().Stretch(); }
    void SetColWidth(int ACol, int Width) override { Grid.SetColWidths(ACol, Width); }
    int DefaultColWidth() const override { return Grid.DefaultColWidth(); }
    // True while the first scrolling column is the one right after the fixed ones: with 1 fixed
    // column, LeftCol 1 is the start and LeftCol 2 is not.
    bool ScrolledToStart() const override { return Grid.LeftCol() == Grid.FixedCols(); }

private:
    TQuillStringGrid& Grid;
};

// The shape does the work through a short-lived adaptor and reports a bad column by returning
// false, which becomes an EQuillGridError here.
void TQuillStringGrid::StretchColumn(int ACol)
{
    TStretchAccess access(*this);
    if (!FShape->StretchColumn(ACol, access)) throw EQuillGridError("Stretch column index out of range");
}

// Acts only if a column has been stretched before and the setting is still on, so switching
// Stretch off is enough to stop the repeats. The column is read from the settings each time.
void TQuillStringGrid::StretchAgain()
{
    if (FShape->Stretched() && ColumnSize().Stretch()) StretchColumn(ColumnSize().StretchColumn());
}

// Headers and ignored columns.

const TStringList& TQuillStringGrid::ColumnHeaders() const noexcept { return FShape->ColumnHeaders(); }

void TQuillStringGrid::SetColumnHeaders(const TStrings& Value)
{
    // The list's change handler shows the copied headers at once; the header
    // row is then cleared of older ones and written afresh.
    FShape->ColumnHeaders().Assign(&Value);
    // With no fixed rows there is no header row to clear, so the clearing is skipped.
    if (FixedRows() > 0) ClearColumnHeaders();
    ShowColumnHeaders();
}

const TStringList& TQuillStringGrid::RowHeaders() const noexcept { return FShape->RowHeaders(); }

void TQuillStringGrid::SetRowHeaders(const TStrings& Value)
{
    FShape->RowHeaders().Assign(&Value);
    ShowRowHeaders();
}

// Hands out the shape's own list by reference, so a caller's edits change it directly.
TIntList& TQuillStringGrid::IgnoreColumns() noexcept { return FShape->IgnoreColumns(); }
bool TQuillStringGrid::IsIgnoredColumn(int ACol) const { return FShape->IsIgnoredColumn(ACol); }

// The column order.

void TQuillStringGrid::SetColumnOrder() { FModel->Columns().TakeOrder(ColCount()); }

void TQuillStringGrid::MoveColumn(int FromIndex, int ToIndex)
{
    // The order has to be noted before the first move. Taken afterwards, it would record the moved
    // arrangement as the starting one, and ResetColumnOrder could not get back to the real one.
    if (FModel->Columns().Order().empty()) SetColumnOrder();
    TCustomGrid::MoveColumn(FromIndex, ToIndex);
}

// Hidden columns are brought back before ColCount() is read, so the restore works on the full set.
// The model then calls back into MoveColumn for each move it needs; if it returns false, the
// present arrangement is noted as the new order.
void TQuillStringGrid::ResetColumnOrder()
{
    UnHideColumnsAll();
    if (!FModel->Columns().RestoreOrder(ColCount(), [this](int From, int To) { MoveColumn(From, To); })) SetColumnOrder();
}

// Being const, it does not note an order when there is none, as ColumnAtPosition does. A negative
// result means no position was found, and OriginalCells checks for that.
int TQuillStringGrid::ColumnPosition(int ACol) const
{
    return FModel->Columns().OrderPosition(ACol, TotalColCount(), GroupColumn());
}

// Not const because the first use may have to note the order before looking a position up.
int TQuillStringGrid::ColumnAtPosition(int APos)
{
    if (FModel->Columns().Order().empty()) SetColumnOrder();
    return FModel->Columns().ColumnAtOrderPosition(APos, GroupColumn());
}

// Spreadsheet-like use.

bool TQuillStringGrid::SpreadSheet() const noexcept { return FShape->SpreadSheet(); }

void TQuillStringGrid::SetSpreadSheet(bool Value)
{
    FShape->SetSpreadSheet(Value);
    SetSelectionRectangle(true);
    SetSelectionResizer(true);
    Navigation().SetAllowSmartClipboard(true);
    // Both flags are added to a copy and handed over in one SetOptions call, so the other options
    // keep their values.
    TGridOptions options = Options();
    options.Include(goRangeSelect);
    options.Include(goEditing);
    SetOptions(options);
    MouseActions().SetRangeSelectAndEdit(true);
}
