// The current cell and selection, keyboard navigation, mouse selection and
// the wheel.
#include "platform/ui/grids/Grids.h"
#include "platform/ui/grids/ColumnArrow.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/grids/InplaceEdit.h"

// Turns keys, wheel steps and mouse presses into a new current cell and keeps the anchor, the
// selection's opposite corner, in step with it. The handlers work out a target and pass it to
// MoveCurrent, which asks HandleSelectCell, closes the editor, stores the cell and ends with
// Click. SetSelection writes both corners directly, without asking. A left press also sets
// FGridState, which the move and release handlers read to tell selecting from sizing and moving.
void TCustomGrid::SpanWholeRows() noexcept
{
    // These are copies, so they go stale when goRowSelect, the fixed columns or the column count
    // changes, until this runs again. With 10 columns and 2 fixed, the range is 2 to 9.
    FView.WholeRows = FOptions.Contains(goRowSelect);
    FView.WholeRowFirstCol = FFixedCols;
    FView.WholeRowLastCol = ColCount() - 1;
}

void TCustomGrid::SetSelection(const TGridRect& Value)
{
    HideEdit();
    // The top left corner becomes the fixed end and the bottom right the current cell, so a later
    // extending move pivots on the top left. The values are stored without a range check.
    FView.Anchor = {Value.Left, Value.Top};
    FView.Current = {Value.Right, Value.Bottom};
    SelectionMoved();
    // Editor mode outlives this move, unlike in MoveCurrent, so the editor has to follow to the
    // new current cell.
    if (FView.EditorMode) UpdateEdit();
}

void TCustomGrid::SelectionMoved()
{
    // Repainting the whole grid is cheap next to working out the union of two
    // blocks that may be far apart, and painting only walks the cells in view.
    Invalidate();
}

void TCustomGrid::SetCol(int Value)
{
    // Setting the same column does nothing, so neither HandleSelectCell nor Click runs. Otherwise
    // the anchor moves along, and a refusal is dropped silently.
    if (Value != FView.Current.X) (void)MoveCurrent(Value, FView.Current.Y, true, true);
}

void TCustomGrid::SetRow(int Value)
{
    if (Value != FView.Current.Y) (void)MoveCurrent(FView.Current.X, Value, true, true);
}

TGridCoord TCustomGrid::ClampToScrolling(TGridCoord Cell) const
{
    // std::clamp needs its low bound not above its high one, so at least one scrolling column and
    // row must exist. With 2 fixed columns out of 10, column 0 becomes 2 and column 12 becomes 9.
    return {std::clamp(Cell.X, FFixedCols, ColCount() - 1), std::clamp(Cell.Y, FFixedRows, RowCount() - 1)};
}

bool TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        throw EInvalidOperation("Grid index out of range");
    // The question comes before any change, so a refusal leaves the current cell, anchor and
    // editor as they were.
    if (!HandleSelectCell(ACol, ARow)) return false;
    // The editor's text belongs to the cell being left.
    bool moved = ACol != FView.Current.X || ARow != FView.Current.Y;
    if (moved) {
        HideEdit();
        if (!FOptions.Contains(goAlwaysShowEditor)) FView.EditorMode = false;
    }
    FView.Current = {ACol, ARow};
    // An extending move leaves the anchor behind: from anchor (2, 2) to (4, 5) the two corners
    // span columns 2 to 4 and rows 2 to 5. Without goRangeSelect the anchor follows whatever the
    // caller asked.
    if (MoveAnchor || !FOptions.Contains(goRangeSelect)) FView.Anchor = FView.Current;
    if (Show) ClampInView(ACol, ARow);
    SelectionMoved();
    if (moved && FOptions.Contains(goAlwaysShowEditor)) ShowEditor();
    // Click comes last, so its handler finds the new cell in place. It runs even when the cell did
    // not change.
    Click();
    return true;
}

void TCustomGrid::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    // The inherited handler goes first and can take the key by setting it to 0.
    if (Key != 0) HandleKeyDown(Key, Shift);
}

void TCustomGrid::KeyPress(char32_t& Key)
{
    TCustomControl::KeyPress(Key);
    if (Key != 0) HandleKeyPress(Key);
}

namespace ui {

unsigned short ColumnArrow(const TControl& Grid, unsigned short Key) noexcept
{
    // In a mirrored grid the next column lies to the left, so the two arrows swap; other keys pass
    // through unchanged.
    if (!Grid.UseRightToLeftAlignment()) return Key;
    if (Key == VK_LEFT) return VK_RIGHT;
    if (Key == VK_RIGHT) return VK_LEFT;
    return Key;
}

} // namespace ui

void TCustomGrid::HandleKeyDown(unsigned short& Key, TShiftState Shift)
{
    const bool rowSelect = FOptions.Contains(goRowSelect);
    const bool ctrl = Shift.Contains(ssCtrl);
    // Tab is left out because Shift reverses its direction there instead of extending the
    // selection.
    const bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect) && Key != VK_TAB;
    const int lastCol = ColCount() - 1, lastRow = RowCount() - 1;
    TGridCoord target = FView.Current;
    int newTop = FView.TopLeft.Y;
    bool paging = false;

    switch (ui::ColumnArrow(*this, Key)) {
    case VK_UP: target.Y -= 1; break;
    case VK_DOWN: target.Y += 1; break;
    case VK_LEFT:
        // With whole rows selected, left and right scroll the columns and leave the current cell
        // alone. This path returns before Key is cleared.
        if (rowSelect) {
            SetLeftCol(LeftCol() - 1);
            return;
        }
        target.X -= 1;
        break;
    case VK_RIGHT:
        if (rowSelect) {
            SetLeftCol(LeftCol() + 1);
            return;
        }
        target.X += 1;
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        // The cell and the top row shift by the same step, so the cell keeps its place on screen.
        // With 10 visible rows, top row 5 and current row 8, Page Down aims for row 18 and top row
        // 15.
        int page = VisibleRowCount();
        int step = Key == VK_NEXT ? page : -page;
        target.Y += step;
        // The inner max keeps the upper bound from falling below FFixedRows, which std::clamp
        // requires.
        newTop = std::clamp(FView.TopLeft.Y + step, FFixedRows, std::max(MaxTopLeft().Y, FFixedRows));
        paging = true;
        break;
    }
    case VK_HOME:
        if (ctrl) target = {FFixedCols, FFixedRows};
        else if (rowSelect) target.Y = FFixedRows;
        else target.X = FFixedCols;
        break;
    case VK_END:
        if (ctrl) target = {lastCol, lastRow};
        else if (rowSelect) target.Y = lastRow;
        else target.X = lastCol;
        break;
    case VK_TAB:
        // Without goTabs, or with Alt held, Key stays set and the grid does not move.
        if (!FOptions.Contains(goTabs) || Shift.Contains(ssAlt)) return;
        if (Shift.Contains(ssShift)) {
            // Tab wraps between rows: back from the first scrolling column goes to the last column
            // of the row above. At the very first or last cell the target stays put, yet the key
            // still counts as handled.
            if (target.X > FFixedCols) --target.X;
            else if (target.Y > FFixedRows) target = {lastCol, target.Y - 1};
        } else {
            if (target.X < lastCol) ++target.X;
            else if (target.Y < lastRow) target = {FFixedCols, target.Y + 1};
        }
        break;
    case VK_F2:
        if (FOptions.Contains(goEditing)) ShowEditor();
        // F2 is taken even when goEditing is off.
        Key = 0;
        return;
    default:
        return;
    }
    Key = 0;
    // A current cell parked outside the grid comes back in at the nearest cell.
    target = ClampToScrolling(target);
    // A page key can still scroll when the current cell is already at the end of the grid.
    if (target == FView.Current) {
        if (paging) SetTopRow(newTop);
        return;
    }
    // While paging, MoveCurrent must not scroll by itself, as the top row is set afterwards.
    // ClampInView then covers targets that were cut short at the grid's edge.
    if (!MoveCurrent(target.X, target.Y, !extend, !paging)) return;
    if (paging) {
        SetTopRow(newTop);
        ClampInView(FView.Current.X, FView.Current.Y);
    }
}

void TCustomGrid::HandleKeyPress(char32_t& Key)
{
    const bool editorShown = FInplaceEdit && FInplaceEdit->Visible();
    if (Key == U'\r') {
        // Enter toggles the editor. With goAlwaysShowEditor there is nothing to toggle, so the key
        // is left unhandled.
        if (FOptions.Contains(goEditing) && !FOptions.Contains(goAlwaysShowEditor)) {
            if (editorShown) HideEditor();
            else ShowEditor();
            Key = 0;
        }
        return;
    }
    if (Key == 27) {
        if (!editorShown) return;
        // Escape takes back what was typed since the editor opened.
        if (FInplaceEdit->Text() != FEditOriginal) ApplyEditText(FView.Current.X, FView.Current.Y, FEditOriginal);
        // The contents are refreshed after the cell has its old text back, and this also serves an
        // editor that stays open.
        FInplaceEdit->UpdateContents();
        if (!FOptions.Contains(goAlwaysShowEditor)) HideEditor();
        Key = 0;
        return;
    }
    if (editorShown || !FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect)) return;
    // Backspace and printable characters open the editor; other control characters and 127 pass
    // by.
    if (Key == U'\b' || (Key >= 32 && Key != 127)) {
        // The character is saved first because Key is cleared before the editor receives it.
        char32_t ch = Key;
        Key = 0;
        ShowEditorChar(ch);
    }
}

bool TCustomGrid::HandleWheelDown(TShiftState, TPoint)
{
    // The max brings a current cell parked in the fixed rows straight to the first scrolling row:
    // with 3 fixed rows, row 0 goes to 3, not 1. The result is true even on the last row, so the
    // wheel step counts as handled there too.
    if (FView.Current.Y < RowCount() - 1) SetRow(std::max(FView.Current.Y + 1, FFixedRows));
    return true;
}

bool TCustomGrid::HandleWheelUp(TShiftState, TPoint)
{
    // The min does the same for a current row beyond the end: with 10 rows, row 15 goes to 9.
    if (FView.Current.Y > FFixedRows) SetRow(std::min(FView.Current.Y - 1, RowCount() - 1));
    return true;
}

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // The inherited handler has first call; the grid moves its cell only if that returns false.
    return TCustomControl::DoMouseWheelDown(Shift, MousePos) || HandleWheelDown(Shift, MousePos);
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    return TCustomControl::DoMouseWheelUp(Shift, MousePos) || HandleWheelUp(Shift, MousePos);
}

void TCustomGrid::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && CanFocus() && !IsActiveControl()) SetFocus();
    if (Button != mbLeft) {
        TCustomControl::HandleMouseDown(Button, Shift, X, Y);
        return;
    }
    const TGridDrawInfo info = CalcDrawInfo();
    TGridState state = gsNormal;
    int index = -1, pos = 0, ofs = 0;
    // Sizing is tested before anything else, so a press on a border in the fixed cells sizes
    // rather than starting a move.
    HandleCalcSizingState(X, Y, state, index, pos, ofs, info);
    if (state != gsNormal) {
        HideEditor();
        FGridState = state;
        FSizingIndex = index;
        FSizingPos = pos;
        FSizingOfs = ofs;
        SetMouseCapture(true);
    } else {
        TGridCoord cell = MouseCoord(X, Y);
        const bool fixedCol = cell.X >= 0 && cell.X < FFixedCols;
        const bool fixedRow = cell.Y >= 0 && cell.Y < FFixedRows;
        if (cell.X < 0) {
            // Outside the cells: nothing to select.
        } else if (fixedRow && !fixedCol && FOptions.Contains(goColMoving)) {
            HideEditor();
            FGridState = gsColMoving;
            FMoveIndex = cell.X;
            SetMouseCapture(true);
        } else if (fixedCol && !fixedRow && FOptions.Contains(goRowMoving)) {
            HideEditor();
            FGridState = gsRowMoving;
            FMoveIndex = cell.Y;
            SetMouseCapture(true);
        } else if (!fixedCol && !fixedRow) {
            const bool onCurrent = cell == FView.Current;
            // A plain press on the current cell opens the editor and does not start a selection.
            if (onCurrent && FOptions.Contains(goEditing) && !Shift.Contains(ssShift)) {
                ShowEditor();
            } else {
                bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
                // Selecting starts before the move: the click handler it runs may
                // pump messages (a page script does) and handle the release,
                // which ends the selecting and must leave no capture behind.
                FGridState = gsSelecting;
                SetMouseCapture(true);
                // The state is tested again after a refusal, because a release handled in the
                // meantime has already ended the selecting.
                if (!MoveCurrent(cell.X, cell.Y, !extend, true) && FGridState == gsSelecting) {
                    FGridState = gsNormal;
                    SetMouseCapture(false);
                }
                if (Shift.Contains(ssDouble) && FOptions.Contains(goEditing)) ShowEditor();
            }
        }
    }
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
}

void TCustomGrid::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    if (FGridState == gsSelecting && FOptions.Contains(goRangeSelect)) {
        // Past the edge of the client area, the next cell that way comes into view.
        const int lx = LayoutX(X);
        // The point is first held inside the client area to find the edge cell, then moved one
        // cell outwards. In a 200 pixel wide area, a pointer at 230 looks up 199; if that is
        // column 6, the target becomes 7.
        int x = std::clamp(lx, 0, std::max(ClientWidth() - 1, 0));
        int y = std::clamp(Y, 0, std::max(ClientHeight() - 1, 0));
        TGridCoord cell = LayoutCoord(x, y);
        if (cell.X >= 0) {
            if (lx >= ClientWidth() && cell.X < ColCount() - 1) ++cell.X;
            if (Y >= ClientHeight() && cell.Y < RowCount() - 1) ++cell.Y;
            if (lx < 0 && cell.X > FFixedCols) --cell.X;
            if (Y < 0 && cell.Y > FFixedRows) --cell.Y;
            cell = ClampToScrolling(cell);
            // Moving only on a change of cell keeps small pointer movements from running Click
            // again. The anchor stays, so the selection stretches.
            if (!(cell == FView.Current)) (void)MoveCurrent(cell.X, cell.Y, false, true);
        }
    } else if (FGridState == gsColSizing || FGridState == gsRowSizing) {
        // Taking off the grab offset keeps this on the border instead of the pointer. The size
        // itself changes on release.
        FSizingPos = (FGridState == gsColSizing ? LayoutX(X) : Y) - FSizingOfs;
    }
    TCustomControl::HandleMouseMove(Shift, X, Y);
}

void TCustomGrid::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        // FinishSizing and FinishMoving read FGridState, so it may return to gsNormal only after
        // them. Releasing another button leaves the drag running.
        switch (FGridState) {
        case gsColSizing:
        case gsRowSizing: FinishSizing(X, Y); break;
        case gsColMoving:
        case gsRowMoving: FinishMoving(X, Y); break;
        default: break;
        }
        FGridState = gsNormal;
        SetMouseCapture(false);
    }
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
}
