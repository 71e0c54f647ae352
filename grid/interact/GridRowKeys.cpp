// Keys that change rows or jump to the grid's ends: Insert and Delete add
// and remove rows, Home and End go to the first and last column, row or
// cell as Navigation's HomeEndKey says.
#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/EditState.h"
#include "grid/model/FloatingFooter.h"

void TQuillStringGrid::DoCanInsertRow(int ARow, bool& CanInsert)
{
    if (OnCanInsertRow) OnCanInsertRow(this, ARow, CanInsert);
}

void TQuillStringGrid::DoCanAddRow(bool& CanAdd)
{
    if (OnCanAddRow) OnCanAddRow(this, CanAdd);
}

bool TQuillStringGrid::IsLastDataRow()
{
    return Row() == RowCount() - FFixedFooters - 1 || (Row() == RowCount() - 2 && FloatingFooter().Visible());
}

int TQuillStringGrid::EffectiveFixedCols() { return FixedCols() == 0 && HasNodes() ? 1 : FixedCols(); }

int TQuillStringGrid::VisibleFixedRightCols()
{
    if (NumHiddenColumns() == 0) return FFixedRightCols;
    int shown = 0;
    const int total = TotalColCount();
    for (int c = total - 1; c >= std::max(0, total - FFixedRightCols); --c)
        if (!IsHiddenColumn(c)) ++shown;
    return shown;
}

void TQuillStringGrid::EditorKeyDown(unsigned short&, TShiftState) {}
void TQuillStringGrid::EditorWMKeyDown(TMessage&) {}
void TQuillStringGrid::F2KeyPressed() {}
void TQuillStringGrid::AdjustSelectAll(TGridRect&) {}

bool TQuillStringGrid::InsertRowKey()
{
    bool canInsert = true;
    DoCanInsertRow(Row(), canInsert);
    if (!canInsert) return true;
    int inserted = Row();
    if (Navigation().InsertPosition() == pInsertAfter) {
        if (FixedRowAlways() && FixedRows() == RowCount()) {
            InsertGridRow(Row());
            inserted = 1;
        } else {
            inserted = Row() + 1;
            InsertGridRow(inserted);
        }
        if (inserted < RowCount()) StepToRow(inserted);
    } else {
        // The current row index holds the new row.
        InsertGridRow(inserted);
        if (Row() != inserted) StepToRow(inserted);
    }
    if (OnAutoInsertRow) OnAutoInsertRow(this, inserted);
    Edit().GridModified = true;
    CalcFooter(-1);
    return true;
}

bool TQuillStringGrid::DeleteRowKey()
{
    if (RowCount() - FFixedFooters - FixedRows() < 1) return false;
    bool canDelete = true;
    if (OnCanDeleteRow) OnCanDeleteRow(this, Row(), canDelete);
    if (!canDelete) return true;
    DoAutoDeleteRow(Row());
    if (FloatingFooter().Visible() && Row() == RowCount() - 1 && RowCount() > 1) StepToRow(RowCount() - 2);
    StoreOldCellValue(Col(), Row());
    Edit().GridModified = true;
    CalcFooter(-1);
    return true;
}

// True when Home or End was handled here; false leaves it to the platform.
bool TQuillStringGrid::HomeEndKey(unsigned short Key, TShiftState Shift)
{
    const bool home = Key == VK_HOME;
    const THomeEndAction action = Navigation().HomeEndKey();
    const bool rowSelect = Options().Contains(goRowSelect);
    if (action == heFirstLastColumn && rowSelect) return false;
    if (action != heFirstLastCell && FixedRowAlways() && RowCount() == 1) return false;
    const int lastDataRow = RowCount() - FFixedFooters - 1;
    if (action == heFirstLastCell) {
        FocusCell(home ? FixedCols() : ColCount() - 1, home ? FixedRows() : RowCount() - 1, true);
        SnapToBaseCell();
        return true;
    }
    if (action == heFirstLastRow) {
        const int oldRow = Row();
        const bool floating = FloatingFooter().Visible();
        const int target = home ? FixedRows() : (floating && RowCount() > 2 ? RowCount() - 2 : lastDataRow);
        if (Shift.Contains(ssShift)) {
            const int top = std::min(oldRow, target), bottom = std::max(oldRow, target);
            (void)MoveCurrent(Col(), target, false, true);
            SetSelection({FixedCols(), top, ColCount() - 1, bottom});
            if (MouseActions().DisjunctRowSelect()) UpdateRowSelectFromSelection(false);
        } else {
            FocusCell(Col(), target, true);
            if (MouseActions().DisjunctRowSelect()) {
                ClearRowSelect();
                UpdateRowSelectFromSelection(false);
            }
        }
        if (!home && (floating || FFixedFooters > 0)) SetTopRow(std::max(FixedRows(), RowCount() - VisibleRowCount()));
        SnapToBaseCell();
        return true;
    }
    if (Shift.Contains(ssShift)) {
        const int edge = home ? FixedCols() : ColCount() - FFixedRightCols - 1;
        SetSelection({std::min(Col(), edge), Row(), std::max(Col(), edge), Row()});
        RepaintRow(Row());
        return true;
    }
    if (home) {
        FocusCell(EffectiveFixedCols(), Row(), true);
        SetLeftCol(EffectiveFixedCols());
    } else {
        FocusCell(ColCount() - 1, Row(), true);
        SetLeftCol(std::max(FixedCols(), ColCount() - VisibleColCount()));
    }
    SnapToBaseCell();
    return true;
}
