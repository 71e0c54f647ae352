// The custom grid's dimensions, options, default hooks and editor control.
#include "platform/ui/grids/Grids.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/grids/InplaceEdit.h"

namespace {
constexpr int InitialCount = 5;
constexpr int InitialColWidth = 64;
constexpr int InitialRowHeight = 24;
} // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner), FCols(InitialCount, InitialColWidth, 1), FRows(InitialCount, InitialRowHeight, 1)
{
    SetTabStop(true);
    // Clicks are reported when the current cell moves (by mouse or key), not
    // on every mouse release.
    ControlStyle().Exclude(csClickEvents);
    SetColor(clWindow);
    SetBounds(0, 0, 320, 120);
    SpanWholeRows();
    UpdateScrollBars();
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::SetColCount(int Value)
{
    Value = std::max(Value, 1);
    if (Value == ColCount()) return;
    int oldCols = ColCount(), oldRows = RowCount();
    // Leaves at least one column that is not fixed: with 3 fixed columns, a count of 2 lowers them
    // to 1, and a count of 1 to 0. This has to come before the repair, whose std::clamp calls need
    // FFixedCols to be no greater than ColCount() - 1.
    if (FFixedCols >= Value) FFixedCols = Value - 1;
    FCols.SetCount(Value);
    SpanWholeRows();
    SizeChanged(oldCols, oldRows);
}

void TCustomGrid::SetRowCount(int Value)
{
    Value = std::max(Value, 1);
    if (Value == RowCount()) return;
    int oldCols = ColCount(), oldRows = RowCount();
    if (FFixedRows >= Value) FFixedRows = Value - 1;
    FRows.SetCount(Value);
    SizeChanged(oldCols, oldRows);
}

// Adds rows while repainting as little as possible. The top left cell and the client size are
// taken beforehand, because the repair may scroll the view or change the scroll bars; if neither
// happened, painting from the first changed row is enough. FirstChanged is limited to the old
// count, so the new rows are covered: with 10 old rows, 50 becomes 10.
void TCustomGrid::AppendRows(int ACount, int FirstChanged)
{
    if (ACount < 1) return;
    const int oldCols = ColCount(), oldRows = RowCount();
    const TGridCoord oldTopLeft = FView.TopLeft;
    const TSize client = ClientSize();
    FRows.SetCount(oldRows + ACount);
    const bool clientMoved = RepairAfterSizeChange(client);
    // A bar that came or went moved the client area and perhaps the view.
    if (FView.TopLeft == oldTopLeft && !clientMoved) InvalidateRowsFrom(std::clamp(FirstChanged, 0, oldRows), client);
    else Invalidate();
    HandleSizeChanged(oldCols, oldRows);
}

void TCustomGrid::SetFixedCols(int Value)
{
    // Bad values raise before anything is changed. Unlike SetColCount, which lowers the fixed
    // count to fit, this setter refuses a count that would leave no scrolling column.
    if (Value < 0) throw EInvalidOperation("Fixed column count cannot be negative");
    if (Value >= ColCount()) throw EInvalidOperation("Fixed column count must be less than column count");
    if (Value == FFixedCols) return;
    FFixedCols = Value;
    SpanWholeRows();
    RepairAfterSizeChange();
    Invalidate();
}

void TCustomGrid::SetFixedRows(int Value)
{
    if (Value < 0) throw EInvalidOperation("Fixed row count cannot be negative");
    if (Value >= RowCount()) throw EInvalidOperation("Fixed row count must be less than row count");
    if (Value == FFixedRows) return;
    FFixedRows = Value;
    RepairAfterSizeChange();
    Invalidate();
}

// The hook runs last, so it sees the view and the current cell already repaired.
void TCustomGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    RepairAfterSizeChange();
    Invalidate();
    HandleSizeChanged(OldColCount, OldRowCount);
}

// Keeps the view, the current cell and the anchor inside the grid after a
// count or fixed count changed. A selection parked outside the grid on
// purpose is brought back in too, since its cells no longer exist either way.
bool TCustomGrid::RepairAfterSizeChange(TSize Client)
{
    TGridCoord oldTopLeft = FView.TopLeft;
    // With 5 columns of which 1 is fixed, column 7 becomes 4 and column 0 becomes 1.
    auto clampCell = [&](TGridCoord c) {
        return TGridCoord{std::clamp(c.X, FFixedCols, ColCount() - 1), std::clamp(c.Y, FFixedRows, RowCount() - 1)};
    };
    bool editorShown = FInplaceEdit && FInplaceEdit->Visible();
    TGridCoord current = clampCell(FView.Current);
    if (!(current == FView.Current)) {
        // Must come before the current cell moves: HideEdit stores changed text through
        // UpdateText, which writes to FView.Current. Done later, the text would land in another
        // cell.
        if (editorShown) HideEdit();
        FView.Current = current;
    }
    FView.Anchor = clampCell(FView.Anchor);
    const TGridCoord maxTL = MaxTopLeft(Client);
    // The inner std::max keeps the upper limit from falling below the fixed count, which
    // std::clamp does not allow.
    FView.TopLeft = {std::clamp(FView.TopLeft.X, FFixedCols, std::max(maxTL.X, FFixedCols)),
                std::clamp(FView.TopLeft.Y, FFixedRows, std::max(maxTL.Y, FFixedRows))};
    const bool clientMoved = UpdateScrollBars(maxTL);
    if (!(oldTopLeft == FView.TopLeft)) HandleTopLeftChanged();
    // The cell may have moved or changed size, so an editor that is wanted is placed again, or
    // hidden if it can no longer show.
    if (FView.EditorMode) UpdateEdit();
    return clientMoved;
}

// There is no test for an equal value: each call repairs the view, repaints and runs the hook.
void TCustomGrid::SetDefaultColWidth(int Value)
{
    FCols.SetDefaultSize(Value);
    RepairAfterSizeChange();
    Invalidate();
    HandleColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value)
{
    FRows.SetDefaultSize(Value);
    RepairAfterSizeChange();
    Invalidate();
    HandleRowHeightsChanged();
}

void TCustomGrid::SetColWidths(int Index, int Value)
{
    if (FCols.Size(Index) == Value) return;
    FCols.SetSize(Index, Value);
    RepairAfterSizeChange();
    Invalidate();
    HandleColWidthsChanged();
}

void TCustomGrid::SetRowHeights(int Index, int Value)
{
    if (FRows.Size(Index) == Value) return;
    FRows.SetSize(Index, Value);
    RepairAfterSizeChange();
    Invalidate();
    HandleRowHeightsChanged();
}

void TCustomGrid::SetGridLineWidth(int Value)
{
    Value = std::max(Value, 0);
    if (Value == GridLineWidth()) return;
    // Both axes take the same width, since GridLineWidth() stands for the lines of columns and
    // rows alike.
    FCols.SetLineWidth(Value);
    FRows.SetLineWidth(Value);
    RepairAfterSizeChange();
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor Value)
{
    if (Value == FFixedColor) return;
    FFixedColor = Value;
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool Value)
{
    if (Value == FDefaultDrawing) return;
    FDefaultDrawing = Value;
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions Value)
{
    if (Value == FOptions) return;
    FOptions = Value;
    SpanWholeRows();
    // goRowSelect wins over goEditing. HideEditor also leaves editor mode, so giving goEditing
    // back later does not by itself reopen the editor.
    if (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect)) HideEditor();
    else if (FOptions.Contains(goAlwaysShowEditor) && IsActiveControl()) ShowEditor();
    UpdateScrollBars();
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value)
{
    if (Value == FScrollBars) return;
    FScrollBars = Value;
    UpdateScrollBars();
}

void TCustomGrid::InvalidateCell(int ACol, int ARow)
{
    TRect r = CellRect(ACol, ARow);
    // A cell that is out of view has an empty rectangle and needs no painting.
    if (r.IsEmpty()) return;
    // The lines after the cell belong to it too.
    if (MirroredLayout()) r.Left -= GridLineWidth();
    else r.Right += GridLineWidth();
    r.Bottom += GridLineWidth();
    InvalidateRect(&r, false);
}

void TCustomGrid::InvalidateRow(int ARow)
{
    // Probes the row through a column that is on show, fixed column 0 or else the first scrolled
    // one, so an empty result speaks of the row and not of the column. The rectangle is then
    // widened to the whole client area.
    TRect r = CellRect(FFixedCols > 0 ? 0 : LeftCol(), ARow);
    if (r.IsEmpty()) return;
    r.Left = 0;
    r.Right = ClientWidth();
    r.Bottom += GridLineWidth();
    InvalidateRect(&r, false);
}

void TCustomGrid::InvalidateCol(int ACol)
{
    // As in InvalidateRow, a row on show serves as the probe. Just one line is added at the side,
    // on the left when the layout is mirrored.
    TRect r = CellRect(ACol, FFixedRows > 0 ? 0 : TopRow());
    if (r.IsEmpty()) return;
    r.Top = 0;
    r.Bottom = ClientHeight();
    if (MirroredLayout()) r.Left -= GridLineWidth();
    else r.Right += GridLineWidth();
    InvalidateRect(&r, false);
}

// Default hooks: the plain grid has no opinions.
bool TCustomGrid::HandleSelectCell(int, int) { return true; }
void TCustomGrid::HandleTopLeftChanged() {}
void TCustomGrid::HandleSizeChanged(int, int) {}
void TCustomGrid::HandleColWidthsChanged() {}
void TCustomGrid::HandleRowHeightsChanged() {}
void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}
void TCustomGrid::HandleDrawCell(int, int, const TRect&, TGridDrawState) {}
std::string TCustomGrid::ProvideEditText(int, int) { return {}; }
void TCustomGrid::ApplyEditText(int, int, const std::string&) {}
int TCustomGrid::ProvideEditLimit() { return 0; }
std::string TCustomGrid::ProvideEditMask(int, int) { return {}; }

// UpdateEdit calls this when an editor is first needed and keeps the result in FInplaceEdit for
// later cells.
TInplaceEdit* TCustomGrid::HandleCreateEditor() { return new TInplaceEdit(this); }

// An open editor takes the focus from the grid, so its focus counts as the grid's. Otherwise
// HandleCanEditShow would refuse the editor as soon as it was focused.
bool TCustomGrid::IsActiveControl() const
{
    return Focused() || (FInplaceEdit && FInplaceEdit->Focused());
}

// goAlwaysShowEditor lifts the need for focus, but not the need for goEditing and editor mode.
bool TCustomGrid::HandleCanEditShow()
{
    return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && FView.EditorMode &&
           (FOptions.Contains(goAlwaysShowEditor) || IsActiveControl());
}

void TCustomGrid::SetEditorMode(bool Value)
{
    if (Value) ShowEditor();
    else HideEditor();
}

// EditorMode records that an editor is wanted; UpdateEdit decides whether it can show. The flag
// may therefore be true with no editor visible.
void TCustomGrid::ShowEditor()
{
    FView.EditorMode = true;
    UpdateEdit();
}

// Opens the editor with the key that was typed into the grid. All text is selected first, so the
// character replaces the old content, and if the editor could not show the character is dropped.
void TCustomGrid::ShowEditorChar(char32_t Ch)
{
    ShowEditor();
    if (!FInplaceEdit || !FInplaceEdit->Visible()) return;
    FInplaceEdit->SelectAll();
    FInplaceEdit->Perform(WM_CHAR, static_cast<WPARAM>(Ch), 0);
}

// Ends editing, whereas HideEdit alone takes the editor off the screen and leaves the mode set for
// a later UpdateEdit to show it again.
void TCustomGrid::HideEditor()
{
    FView.EditorMode = false;
    HideEdit();
}

// Brings the editor in line with the current cell and the editor mode. It can be called again at
// any time: an editor that is already visible is moved and not reloaded.
void TCustomGrid::UpdateEdit()
{
    bool inGrid = FView.Current.X >= FFixedCols && FView.Current.X < ColCount() && FView.Current.Y >= FFixedRows &&
                  FView.Current.Y < RowCount();
    if (!inGrid || !HandleCanEditShow()) {
        HideEdit();
        return;
    }
    if (!FInplaceEdit) FInplaceEdit = HandleCreateEditor();
    // A cell out of view has no rectangle to place the editor on, so the grid scrolls to it first.
    if (CellRect(FView.Current.X, FView.Current.Y).IsEmpty()) ClampInView(FView.Current.X, FView.Current.Y);
    bool wasShown = FInplaceEdit->Visible();
    // Contents are loaded just as the editor appears. Loading them on each call would wipe out
    // what the user is typing whenever a size change comes through here.
    if (!wasShown) {
        FInplaceEdit->UpdateContents();
        FEditOriginal = FInplaceEdit->Text();
    }
    FInplaceEdit->Move(CellRect(FView.Current.X, FView.Current.Y));
    // Hands the focus on only if the grid has it, so an editor that is always shown does not take
    // it from another control.
    if (Focused() && FInplaceEdit->CanFocus()) FInplaceEdit->SetFocus();
}

void TCustomGrid::HideEdit()
{
    if (!FInplaceEdit || !FInplaceEdit->Visible()) return;
    // Changed text is stored while the current cell is still the one being edited, so callers that
    // move the cell have to hide the editor first.
    if (FInplaceEdit->Modified()) UpdateText();
    // Hiding a focused editor can send the focus back to the grid. The flag keeps HandleSetFocus
    // from opening the editor again in the middle of hiding it when goAlwaysShowEditor is set.
    FHidingEdit = true;
    FInplaceEdit->Hide();
    FHidingEdit = false;
}

// Refreshes a visible editor in place without calling UpdateText first, so text not yet stored is
// not written to the cell.
void TCustomGrid::InvalidateEditor()
{
    if (!FInplaceEdit || !FInplaceEdit->Visible()) return;
    FInplaceEdit->UpdateContents();
    FInplaceEdit->Move(CellRect(FView.Current.X, FView.Current.Y));
}

void TCustomGrid::UpdateText()
{
    if (!FInplaceEdit) return;
    // The target is the current cell, not one remembered by the editor, so FView.Current must not
    // have moved since editing began.
    ApplyEditText(FView.Current.X, FView.Current.Y, FInplaceEdit->Text());
    // The cell now holds the text; hiding the editor need not store it again.
    FInplaceEdit->SetModified(false);
}

void TCustomGrid::HandleGetDlgCode(TMessage& Message)
{
    // Arrow keys are claimed in every mode. With goRowSelect that is all; otherwise goTabs adds
    // the Tab key and goEditing the characters, each independent of the other.
    Message.Result = DLGC_WANTARROWS;
    if (FOptions.Contains(goRowSelect)) return;
    if (FOptions.Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
    if (FOptions.Contains(goEditing)) Message.Result |= DLGC_WANTCHARS;
}

void TCustomGrid::HandleSetFocus(TMessage& Message)
{
    TCustomControl::HandleSetFocus(Message);
    InvalidateCell(FView.Current.X, FView.Current.Y);
    // A visible editor gets the focus passed on to it. Otherwise an always shown editor is opened,
    // unless the focus came back because HideEdit is at work.
    if (FInplaceEdit && FInplaceEdit->Visible()) FInplaceEdit->SetFocus();
    else if (!FHidingEdit && FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing)) ShowEditor();
}

void TCustomGrid::HandleKillFocus(TMessage& Message)
{
    TCustomControl::HandleKillFocus(Message);
    // The selection is drawn differently without the focus.
    Invalidate();
}

// TDrawGrid: the hooks raise the events.

bool TDrawGrid::HandleSelectCell(int ACol, int ARow)
{
    // Without a handler the cell may be selected; a handler refuses by setting can to false.
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
    return can;
}

void TDrawGrid::HandleTopLeftChanged()
{
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TDrawGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::RowMoved(int FromIndex, int ToIndex)
{
    if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::HandleDrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

std::string TDrawGrid::ProvideEditText(int ACol, int ARow)
{
    // Stays empty when no handler fills it, so the editor then starts with an empty text.
    std::string value;
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TDrawGrid::ApplyEditText(int ACol, int ARow, const std::string& Value)
{
    // Without a handler the edited text is dropped here.
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}
